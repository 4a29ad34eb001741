#include "platform/db/ResultSet.h"

namespace db {

ResultSet::ResultSet(QStringList columns, std::vector<Row> rows)
    : m_columns(std::move(columns)), m_rows(std::move(rows)) {
    m_columnIndex.reserve(m_columns.size());
    // Walk backwards so that the first of two equally named columns wins.
    for (int i = m_columns.size() - 1; i >= 0; --i) m_columnIndex[m_columns.at(i).toLower()] = i;
}

bool ResultSet::moveFirst() {
    if (!m_open || m_rows.empty()) return false;
    m_position = 0;
    return true;
}

bool ResultSet::moveNext() {
    if (eof()) return false;
    ++m_position;
    return true;
}

QVariant ResultSet::value(const QString& column) const {
    if (eof()) return {};
    const auto found = m_columnIndex.constFind(column.toLower());
    if (found == m_columnIndex.cend()) return {};
    return m_rows[m_position][static_cast<std::size_t>(*found)];
}

bool ResultSet::hasColumn(const QString& column) const {
    return m_columnIndex.contains(column.toLower());
}

void ResultSet::close() {
    m_open = false;
    m_rows.clear();
    m_position = 0;
}

}  // namespace db
