#pragma once

#include <QObject>
#include <QString>
#include <cstddef>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "store/IFurrowmark.h"
#include "windowkit/ListRow.h"
#include "windowkit/RecordTableModel.h"

class QLabel;
class QTreeView;

// A record window's list of stored records: a view over a RecordTableModel of the store's
// rows, with the list's headings, widths and font. A header click makes that column the
// sort key, flips the list's one direction and sorts once by the cells' texts; a later fill
// comes in the store's order. A row clicked, or reached by the keys and taken with Enter or
// Space, is chosen.
class RecordList : public QObject {
    Q_OBJECT
  public:
    using LoadMember = crop::RecordSet (crop::IFurrowmark::*)();

    // Sets up `view` (headers, widths, alignments, the lists' font) for `columns`; column 0
    // holds the record number.
    RecordList(QTreeView* view, std::vector<ListColumn> columns);
    ~RecordList() override;

    // Shows the records that `load` gives through rsShared, in the store's order, with the
    // window's pointer busy meanwhile. Gives whether the read ran to its end: one that did
    // not leaves the rows as they are, and its reader has told why.
    [[nodiscard]] bool fill(LoadMember load);
    // The same for rows already read, which the list takes over.
    void setRows(db::ResultSet&& result);
    // Removes every row.
    void clear();
    // Every row again from the store: after a save or a delete, which stands whether or
    // not the rows could be read again (a failed read has told why).
    void refill(LoadMember load);

    // The selected row, held in itmShared while `copy` reads it; nothing happens when
    // no row is selected. Gives whether there was one.
    template <class Copy>
    bool readSelected(Copy&& copy);
    // What choosing a row does in a record window: with the window's pointer busy, the
    // selected row's record number goes into the window's hidden `recordNumber` label,
    // then `copy` copies the row into the fields. No row selected, nothing changes.
    void loadSelected(QLabel* recordNumber, const std::function<void(const ListRow& row)>& copy);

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
    std::optional<ListRow> selectedRow() const;

    QTreeView* m_view;
    RecordTableModel* m_model;
    int m_sortKey = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

#include "windowkit/modGlobal.h"

template <class Copy>
bool RecordList::readSelected(Copy&& copy) {
    std::optional<ListRow> row = selectedRow();
    if (!row) return false;
    modGlobal::itmShared = std::move(row);
    copy(*modGlobal::itmShared);
    modGlobal::itmShared.reset();
    return true;
}
