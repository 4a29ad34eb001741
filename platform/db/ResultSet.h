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
    using Row = std::vector<QVariant>;

    ResultSet() = default;
    ResultSet(QStringList columns, std::vector<Row> rows);

    bool eof() const { return !m_open || m_position >= m_rows.size(); }
    bool bof() const { return !m_open || m_rows.empty(); }
    bool isEmpty() const { return eof() && bof(); }

    // False when there is no row to move to.
    bool moveFirst();
    bool moveNext();

    // Field of the current row by column name, case-insensitive. A null QVariant when
    // the value is NULL, the column is unknown or there is no current row.
    QVariant value(const QString& column) const;
    bool hasColumn(const QString& column) const;

    const QStringList& columns() const { return m_columns; }
    std::size_t rowCount() const { return m_rows.size(); }

    void close();
    bool isOpen() const { return m_open; }

private:
    QStringList m_columns;
    QHash<QString, int> m_columnIndex;  // lower-cased name -> column
    std::vector<Row> m_rows;
    std::size_t m_position = 0;
    bool m_open = true;
};

}  // namespace db
