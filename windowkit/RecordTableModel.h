#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/db/ResultSet.h"
#include "windowkit/ListRow.h"

// What a list column holds: how its cells show the stored values, and how a header click
// orders them. The record numbers of column 0 order by their prefix, then their number.
enum class CellFormat {
    Text,       // as stored, a number in the user's format without grouping; alphabetical
    Number,     // a count, a temperature, a speed: shown as Text, ordered by its value
    Grouped,    // an amount, two decimals, digits grouped: 1,234.56; ordered by its value
    Plain,      // an amount or a rate, two decimals: 1234.56; ordered by its value
    ShortDate,  // the user's short date form (a value that names no day as stored); ordered
                // by its day and time of day
};

struct ListColumn {
    QString header;
    int widthTwips = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString source;  // column of the store's result
    CellFormat format = CellFormat::Text;
};

// The rows of a record list over the store's result: one row per record, keyed by the
// record number in column 0, cells from a table of columns. It keeps the result as the
// store gave it and the order the rows are shown in, and writes a formatted cell's text
// when the cell is first asked for: a list that shows a screenful formats a screenful.
class RecordTableModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // What a field takes from a cell (ListRow::stored), and a row's record number.
    static constexpr int StoredRole = Qt::UserRole;
    static constexpr int RecordNumberRole = Qt::UserRole + 1;

    explicit RecordTableModel(std::vector<ListColumn> columns, QObject* parent = nullptr);
    ~RecordTableModel() override;

    // Shows `result`'s records in its order, in place of the rows before. A record whose
    // number is Null or listed already adds no row; a Null value leaves its cell empty.
    void setRows(db::ResultSet&& result);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    // Sorts the shown rows by what the cells of `column` hold (CellFormat), keeping the
    // order of rows that stand alike; a cell that holds no value of its column's kind (an
    // empty one, an amount or a date that can't be read) comes after those that do, either
    // way. A selection follows its row. The values are read for the sort and kept by none
    // of the cells.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Row `row` as a form copies it; none where the list has no such row.
    std::optional<ListRow> row(int row) const;
    // The row that lists record number `key`, and where `storedRow` is given, the stored row
    // of that `ID` too; -1: none.
    int rowOf(const QString& key, qint64 storedRow = 0) const;
    // How many cells have had their text formatted since the rows were set.
    std::size_t formattedCells() const { return m_formatted; }

  private:
    QString text(std::uint32_t record, std::size_t column) const;
    // The cell's text written from its stored value, which nothing keeps.
    QString writtenText(std::uint32_t record, std::size_t column) const;
    QVariant stored(std::uint32_t record, std::size_t column) const;
    const QString& formattedText(std::uint32_t record, std::size_t column) const;
    // The places of the shown rows in the order of `column`.
    std::vector<std::uint32_t> sortedPlaces(std::size_t column, Qt::SortOrder order) const;

    std::vector<ListColumn> m_columns;
    std::vector<int> m_sources;  // by list column: the result's column
    int m_storedRowSource = -1;  // the result's `ID` column
    std::vector<int> m_places;   // by list column: its place among a row's formatted cells
    int m_placesPerRow = 0;
    db::ResultSet m_result;
    std::vector<std::uint32_t> m_shown;  // the result's rows, in the order shown

    // The formatted texts in chunks of the result's rows, each made when one of its cells
    // is first asked for.
    struct Chunk;
    mutable std::vector<std::unique_ptr<Chunk>> m_chunks;
    mutable std::size_t m_formatted = 0;
};
