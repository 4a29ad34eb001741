#pragma once

#include <QFont>
#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "store/IFurrowmark.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// How a list cell shows the stored value of its column.
enum class CellFormat {
    Text,       // as stored; a number in the user's format, without grouping
    Grouped,    // two decimals, digits grouped: 1,234.56
    Plain,      // two decimals: 1234.56
    ShortDate,  // the user's short date form; a value that names no day as stored
};

struct ListColumn {
    QString header;
    int widthTwips = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString source;  // column of the store's result
    CellFormat format = CellFormat::Text;
};

// A record window's list of stored records: one row per record, keyed by the record
// number in column 0, cells from a table of columns. The list keeps the store's result
// of its fill and makes a cell's text when it is first shown or read. The list keeps its
// own sort state: a header click makes that column the sort key, flips the list's
// direction and sorts once by the cells' texts; later fills append in the store's order.
class RecordList : public QObject {
    Q_OBJECT
  public:
    using LoadMember = crop::RecordSet (crop::IFurrowmark::*)();

    // Sets up `view` (headers, widths, alignments, font) for `columns`; column 0 holds
    // the record number.
    RecordList(QTreeWidget* view, std::vector<ListColumn> columns,
               const QFont& font = defaultFont());
    ~RecordList() override;

    static QFont defaultFont();

    QTreeWidget* view() const { return m_view; }
    const std::vector<ListColumn>& columns() const { return m_columns; }

    // Appends one row per record that `load` gives through rsShared, in the store's
    // order, with the window's pointer busy meanwhile. A record whose number is Null or
    // already listed adds no row; a Null value leaves its cell empty.
    void fill(LoadMember load);
    // The same for rows already read; the list keeps a copy of them, or takes them over.
    void appendRows(db::ResultSet& result);
    void appendRows(db::ResultSet&& result);
    // Removes every row.
    void clear();
    // Every row again from the store: after a save or a delete.
    void refill(LoadMember load);

    // The selected row, held in itmShared while `copy` reads it; nothing happens when
    // no row is selected. Gives whether there was one.
    template <class Copy>
    bool readSelected(Copy&& copy);
    // What choosing a row does in a record window: with the window's pointer busy, the
    // selected row's record number goes into the window's hidden `recordNumber` label,
    // then `copy` copies the row into the fields. No row selected, nothing changes.
    void loadSelected(QLabel* recordNumber,
                      const std::function<void(const QTreeWidgetItem* row)>& copy);

    // A row's record number, and the stored value behind a formatted cell (a number or a
    // date), so a row click never reads a value back from its shown text.
    static QString key(const QTreeWidgetItem* row);
    static QVariant storedValue(const QTreeWidgetItem* row, int column);

    // How many cells of the rows listed now have had their text formatted: a list that
    // shows a screenful formats a screenful.
    std::size_t formattedCells() const;

    int sortKey() const { return m_sortKey; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // What a click on the header of `column` does.
    void sortBy(int column);

  signals:
    // A row chosen: clicked, or reached by the keys and taken with Enter or Space, which
    // select it first. The arrows and the other moving keys only select.
    void rowChosen();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QTreeWidgetItem* selectedRow() const;
    void forgetSharedRow();

    QTreeWidget* m_view;
    std::vector<ListColumn> m_columns;
    class ListedKeys;
    std::unique_ptr<ListedKeys> m_keys;
    int m_sortKey = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

#include "windowkit/modGlobal.h"

template <class Copy>
bool RecordList::readSelected(Copy&& copy) {
    QTreeWidgetItem* row = selectedRow();
    if (!row) return false;
    modGlobal::itmShared = row;
    copy(row);
    modGlobal::itmShared = nullptr;
    return true;
}
