#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

namespace db {

// The engine's kind of a value: what a bound value is stored as, and a cell is kept as.
enum class StorageClass { Null, Integer, Real, Blob, Text };
StorageClass storageClass(const QVariant& value);

// A read-only snapshot of a query's rows, copied whole into memory and independent of
// the connection that produced it. It starts on its first row; a set that is at its end
// and at its beginning at once has no rows. NULL reads as a null QVariant, apart from
// the empty text.
//
// The cells are kept compactly, for lists of tens of thousands of records: the rows one
// after the other in one block of bytes, each cell as its kind and its value (an integer
// in as few bytes as it needs, a double's eight bytes, an ASCII text as its bytes, any
// other text as its UTF-16, a blob as its bytes), so a cell costs two or three bytes
// beyond its value. A cell is found by walking its row and becomes a QVariant only when
// it is read.
class ResultSet {
  public:
    ResultSet() = default;
    // Without rows; the rows are appended cell by cell, one value per column each.
    explicit ResultSet(QStringList columns);
    // `cells` holds the rows one after the other, each with one value per column.
    ResultSet(QStringList columns, const std::vector<QVariant>& cells);

    void appendNull();
    void appendInteger(qint64 value);
    void appendReal(double value);
    // Decoded from UTF-8 as it stands: a byte order mark at the start stays a character.
    void appendText(QByteArrayView utf8);
    void appendText(QStringView text);
    void appendBlob(QByteArrayView bytes);
    // Gives back the room the blocks grew beyond their rows.
    void squeeze();
    // Puts the rows in the order `rows` gives, which names every row once; the first of
    // them is the current row.
    void reorder(const std::vector<std::size_t>& rows);

    bool eof() const { return !m_open || m_position >= rowCount(); }
    bool bof() const { return !m_open || rowCount() == 0; }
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
    QVariant cell(std::size_t row, int column) const;
    // The current row, for a reader that comes back to it later through cell().
    std::size_t position() const { return m_position; }

    const QStringList& columns() const { return m_columns; }
    std::size_t rowCount() const {
        return m_columns.isEmpty() ? 0 : m_cellCount / static_cast<std::size_t>(m_columns.size());
    }

    void close();
    bool isOpen() const { return m_open; }

  private:
    enum class Type : std::uint8_t { Null, Integer, Real, AsciiText, Text, Blob };
    // Appends a cell of `type` with room for `valueBytes` after its kind; gives that room.
    char* beginCell(Type type, qsizetype valueBytes);
    void appendBytes(Type type, QByteArrayView bytes);
    // Moves `at` from a cell's kind past its value.
    static void skipCell(const char*& at);

    QStringList m_columns;
    QHash<QString, int> m_columnIndex;  // lower-cased name -> column
    QByteArray m_cells;                 // every cell, row after row, then room to grow
    qsizetype m_used = 0;               // the bytes of m_cells that hold cells
    std::vector<std::uint64_t> m_rowStarts;
    std::size_t m_cellCount = 0;
    qsizetype m_cellInRow = 0;
    std::size_t m_position = 0;
    bool m_open = true;
};

}  // namespace db
