#include "platform/db/ResultSet.h"

namespace db {

ResultSet::ResultSet(QStringList columns, std::vector<QVariant> cells)
    : m_columns(std::move(columns)),
      m_cells(std::move(cells)),
      m_rowCount(
          m_columns.isEmpty() ? 0 : m_cells.size() / static_cast<std::size_t>(m_columns.size())) {
    m_columnIndex.reserve(m_columns.size());
    // Walk backwards so that the first of two equally named columns wins.
    for (int i = m_columns.size() - 1; i >= 0; --i) m_columnIndex[m_columns.at(i).toLower()] = i;
}

bool ResultSet::moveFirst() {
    if (!m_open || m_rowCount == 0) return false;
    m_position = 0;
    return true;
}

bool ResultSet::moveNext() {
    if (eof()) return false;
    ++m_position;
    return true;
}

QVariant ResultSet::value(const QString& column) const { return valueAt(columnIndex(column)); }

int ResultSet::columnIndex(const QString& column) const {
    return m_columnIndex.value(column.toLower(), -1);
}

QVariant ResultSet::valueAt(int column) const {
    if (eof() || column < 0 || column >= m_columns.size()) return {};
    return m_cells[m_position * static_cast<std::size_t>(m_columns.size()) +
                   static_cast<std::size_t>(column)];
}

const QVariant& ResultSet::cell(std::size_t row, int column) const {
    static const QVariant none;
    if (row >= m_rowCount || column < 0 || column >= m_columns.size()) return none;
    return m_cells[row * static_cast<std::size_t>(m_columns.size()) +
                   static_cast<std::size_t>(column)];
}

bool ResultSet::hasColumn(const QString& column) const {
    return m_columnIndex.contains(column.toLower());
}

void ResultSet::close() {
    m_open = false;
    m_cells.clear();
    m_rowCount = 0;
    m_position = 0;
}

}  // namespace db
