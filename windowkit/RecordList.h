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

class QItemSelection;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QTreeView;

// A record window's list of stored records: a view over a RecordTableModel of the store's
// rows, with the list's headings, widths and font. A header click makes that column the
// sort key, flips the list's one direction and sorts once by what the column holds; a later fill
// comes in the store's order. The row the selection moves to is chosen, so that the row the
// list shows chosen is the record in the fields: at once where the keys move it (the arrows,
// Page Up and Down, Home, End, type-ahead, Enter, Space), and where the mouse does, when the
// button is let go, as a click chooses its row, on the row a drag ends on.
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
    // not the rows could be read again (a failed read has told why). The row of `chosen`,
    // the record the fields still hold, if any, shows chosen: the stored row they were loaded
    // from, not another record that has taken its number since.
    void refill(LoadMember load, const QString& chosen = {});
    // The fields hold no record any more: no row shows chosen, and the keys go on from the
    // row they are on.
    void clearChoice();

    // The selected row, held in itmShared while `copy` reads it; nothing happens when
    // no row is selected. Gives whether there was one.
    template <class Copy>
    bool readSelected(Copy&& copy);
    // What choosing a row does in a record window: with the window's pointer busy, the
    // selected row's record number goes into the window's hidden `recordNumber` label,
    // then `copy` copies the row into the fields. No row selected, nothing changes.
    void loadSelected(QLabel* recordNumber, const std::function<void(const ListRow& row)>& copy);
    // The `ID` of the stored row that loadSelected last copied into the fields, which an
    // update or a delete of the record in `recordNumber` names beside its number.
    qint64 loadedRow() const { return m_loadedRow; }

    // How many cells of the rows listed now have had their text formatted: a list that
    // shows a screenful formats a screenful.
    std::size_t formattedCells() const;

    int sortKey() const { return m_sortKey; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    // What a click on the header of `column` does.
    void sortBy(int column);

  signals:
    // A row chosen, which is selected.
    void rowChosen();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::optional<ListRow> selectedRow() const;
    bool keyPressed(const QKeyEvent& key);
    void mouseEvent(const QMouseEvent& mouse);
    void selectionMoved(const QItemSelection& deselected);
    void chooseSelected();

    QTreeView* m_view;
    RecordTableModel* m_model;
    qint64 m_loadedRow = 0;
    int m_sortKey = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // The list itself moves the selection (new rows, a sort, Enter): it chooses by itself.
    bool m_movingSelection = false;
    // A mouse button is down on the list: the row it pressed on, and whether the selection
    // has moved since.
    bool m_pressed = false;
    int m_pressedRow = -1;
    bool m_movedWhilePressed = false;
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
