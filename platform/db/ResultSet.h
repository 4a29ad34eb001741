#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace db {

// A read-only snapshot of a query's rows, copied whole into memory and independent of
// the connection that produced it. It starts on its first row; a set that is at its end
// and at its beginning at once has no rows. NULL reads as a null QVariant, apart from
// the empty text.
class ResultSet {
  public:
    ResultSet() = default;
    // `cells` holds the rows one after the other, each with one value per column.
    ResultSet(QStringList columns, std::vector<QVariant> cells);

    bool eof() const { return !m_open || m_position >= m_rowCount; }
    bool bof() const { return !m_open || m_rowCount == 0; }
    bool isEmpty() const { return eof() && bof(); }

    // False when there is no row to move to.
    bool moveFirst();
    bool moveNext();

    // Field of the current row by column name, case-insensitive. A null QVariant when
    // the value is NULL, the column is unknown or there is no current row.
    QVariant value(const QString& column) const;
    bool hasColumn(const QString& column) const;
    // For reading many rows: a column's position once (-1 when unknown), then its
    // field of the current row by position.
    int columnIndex(const QString& column) const;
    QVariant valueAt(int column) const;
    // A field of any row by position, whatever the current row (the report engine walks
    // the rows of groups in its own order); null when out of range.
    const QVariant& cell(std::size_t row, int column) const;
    // The current row, for a reader that comes back to it later through cell().
    std::size_t position() const { return m_position; }

    const QStringList& columns() const { return m_columns; }
    std::size_t rowCount() const { return m_rowCount; }

    void close();
    bool isOpen() const { return m_open; }

  private:
    QStringList m_columns;
    QHash<QString, int> m_columnIndex;  // lower-cased name -> column
    std::vector<QVariant> m_cells;      // one flat block: a list of 20,000 rows is one allocation
    std::size_t m_rowCount = 0;
    std::size_t m_position = 0;
    bool m_open = true;
};

}  // namespace db
