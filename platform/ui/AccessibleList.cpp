/*
 * Gives each QTreeView a screen-reader interface that reads it as a table. A factory, installed
 * once, answers for a tree view with an AccessibleList. That list's children are the column
 * headings, then the cells row by row, and they are made only when first asked for. Each child
 * made is registered with Qt and its id kept in a hash under its child index, so asking again
 * returns the same interface until a structural model change or the list's destruction deletes
 * them all. A heading or cell keeps only its view, row and column and reads the model on every
 * call, so a place whose row is gone reports itself invalid rather than stale text.
 */
#include "platform/ui/AccessibleList.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTreeView>
#include <utility>

namespace ui {
namespace {

// A place of a list, as its list's interface keeps it: the heading of a column (row -1) or
// the cell of a row and column. It reads what the place holds when asked, so that it never
// stands for a row that is gone.
class ListPlace : public QAccessibleInterface {
  public:
    // The view is held through a QPointer, so when the view is destroyed the place turns invalid
    // instead of dangling.
    ListPlace(QTreeView* view, int row, int column) : m_view(view), m_row(row), m_column(column) {}

    bool isValid() const override {
        const QAbstractItemModel* model = m_view ? m_view->model() : nullptr;
        // Valid only while the view and its model exist and the column and row fall within the
        // root's counts; a heading's row of -1 always passes the row test, even when the model has
        // no rows.
        return model && m_column >= 0 && m_column < model->columnCount(m_view->rootIndex()) &&
               m_row < model->rowCount(m_view->rootIndex());
    }
    QObject* object() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    // The parent is whatever interface Qt gives the view, which is an AccessibleList once
    // keepListCells has installed its factory.
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(m_view);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    int row() const { return m_row; }
    int column() const { return m_column; }

  protected:
    QTreeView* view() const { return m_view; }
    // Dereferences the view and its model unchecked, so callers test isValid first.
    QModelIndex index() const {
        return m_view->model()->index(m_row, m_column, m_view->rootIndex());
    }
    // What the model gives a screen reader in `t`: its own text for the reader, else the
    // one shown.
    template <class Read>
    static QString read(QAccessible::Text t, Read data) {
        // A Description comes only from AccessibleDescriptionRole, and any text kind other than
        // Name or Description is empty; a cell shown as "12" whose AccessibleTextRole is "twelve
        // degrees" is named "twelve degrees", and with an empty AccessibleTextRole it is named
        // "12".
        if (t == QAccessible::Description) return data(Qt::AccessibleDescriptionRole).toString();
        if (t != QAccessible::Name) return {};
        const QString own = data(Qt::AccessibleTextRole).toString();
        return own.isEmpty() ? data(Qt::DisplayRole).toString() : own;
    }

  private:
    QPointer<QTreeView> m_view;
    int m_row;
    int m_column;
};

class ListHeading : public ListPlace {
  public:
    // Row -1 puts a heading's child index, (row + 1) * columns + column, at just its column.
    ListHeading(QTreeView* view, int column) : ListPlace(view, -1, column) {}

    QAccessible::Role role() const override { return QAccessible::ColumnHeader; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        return read(t, [this](int role) {
            return view()->model()->headerData(column(), Qt::Horizontal, role);
        });
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) return {};
        const QHeaderView* header = view()->header();
        // The header viewport's global origin plus the section's position in that viewport, so a
        // header scrolled sideways moves its heading rectangles with it.
        const QPoint at = header->viewport()->mapToGlobal(QPoint(0, 0));
        return {at.x() + header->sectionViewportPosition(column()), at.y(),
                header->sectionSize(column()), header->height()};
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        // A heading with no view left counts as invisible, and it is disabled only while a view
        // exists and its header is disabled.
        s.invisible = !view() || view()->header()->isHidden();
        s.disabled = view() && !view()->header()->isEnabled();
        return s;
    }
};

class ListCell : public ListPlace,
                 public QAccessibleTableCellInterface,
                 public QAccessibleActionInterface {
  public:
    using ListPlace::ListPlace;

    // Screen readers reach the table-cell and action interfaces through this cast; any other
    // interface type gives null.
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QAccessible::Role role() const override { return QAccessible::TreeItem; }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        const QModelIndex at = index();
        return read(t, [&at](int role) { return at.data(role); });
    }
    // Only editable cells take text, written through setData with its default edit role; other
    // writes are ignored.
    void setText(QAccessible::Text, const QString& text) override {
        if (isValid() && (index().flags() & Qt::ItemIsEditable))
            view()->model()->setData(index(), text);
    }
    QRect rect() const override {
        if (!isValid()) return {};
        // A cell not shown has a null visual rectangle, which is returned as is rather than moved
        // to screen coordinates.
        const QRect shown = view()->visualRect(index());
        return shown.isNull() ? shown
                              : shown.translated(view()->viewport()->mapToGlobal(QPoint(0, 0)));
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) return s;
        const QModelIndex at = index();
        const QRect listed(view()->mapToGlobal(QPoint(0, 0)), view()->size());
        // A cell is invisible when its screen rectangle misses the view's whole widget; the null
        // rectangle of an unshown cell meets nothing, so it counts as invisible.
        s.invisible = !listed.intersects(rect());
        s.selected = view()->selectionModel()->isSelected(at);
        s.focused = view()->selectionModel()->currentIndex() == at;
        // Selectable and focusable come only from the item's ItemIsSelectable flag, and the multi
        // and extended flags mirror the view's selection mode.
        if (at.flags() & Qt::ItemIsSelectable) {
            s.selectable = true;
            s.focusable = true;
            s.multiSelectable = view()->selectionMode() == QAbstractItemView::MultiSelection;
            s.extSelectable = view()->selectionMode() == QAbstractItemView::ExtendedSelection;
        }
        return s;
    }

    // The cell's heading is the list's own, kept with its cells.
    QList<QAccessibleInterface*> columnHeaderCells() const override {
        QAccessibleInterface* list = table();
        // The heading is child number `column` of the list, so it is the same kept interface the
        // list hands out.
        QAccessibleInterface* heading = list ? list->child(column()) : nullptr;
        return heading ? QList<QAccessibleInterface*>{heading} : QList<QAccessibleInterface*>{};
    }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column(); }
    int rowIndex() const override { return row(); }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    bool isSelected() const override {
        return isValid() && view()->selectionModel()->isSelected(index());
    }
    QAccessibleInterface* table() const override { return parent(); }

    // Toggling a cell selects or leaves its row, as a click does.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& action) override {
        QAccessibleInterface* list = table();
        // Acts only on the toggle action and only while the cell and the list's table interface
        // exist, passing the whole row to the list so that its selection-mode rules apply.
        if (action != toggleAction() || !isValid() || !list || !list->tableInterface()) return;
        if (isSelected())
            list->tableInterface()->unselectRow(row());
        else
            list->tableInterface()->selectRow(row());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A list as a screen reader reads it: a tree of rows whose children are the headings, then
// the cells row by row, as Qt's own tree has them.
class AccessibleList : public QAccessibleWidget, public QAccessibleTableInterface {
  public:
    explicit AccessibleList(QTreeView* view) : QAccessibleWidget(view, QAccessible::Tree) {}
    ~AccessibleList() override { forget(); }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // One heading row plus one row per model row, each columnCount wide: 3 rows of 4 columns give
    // 16 children, 0 to 3 being the headings. With no columns there are no children, whatever the
    // row count.
    int childCount() const override { return columnCount() ? (rowCount() + 1) * columnCount() : 0; }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // A kept id whose interface has since been deleted yields null, and then a new place is
        // made and its id replaces the old one.
        if (const auto kept = m_kept.constFind(index); kept != m_kept.constEnd())
            if (QAccessibleInterface* place = QAccessible::accessibleInterface(*kept)) return place;
        // With 4 columns, index 9 is row 9 / 4 - 1 = 1, column 1, a cell; index 2 is row -1, the
        // heading of column 2.
        const int row = index / columnCount() - 1;
        const int column = index % columnCount();
        QAccessibleInterface* made =
            row < 0 ? static_cast<QAccessibleInterface*>(new ListHeading(view(), column))
                    : new ListCell(view(), row, column);
        // Registering hands the interface to Qt and gives it the id that the hash keeps.
        m_kept.insert(index, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* place = dynamic_cast<const ListPlace*>(child);
        // Only this list's own places that are still valid have an index, found by reversing the
        // formula of child.
        if (!place || child->parent() != this || !place->isValid()) return -1;
        return (place->row() + 1) * columnCount() + place->column();
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        // The global point is mapped into the viewport, so only cells can be found; a point with
        // no model index there gives null.
        const QPoint at = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(at);
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        // The focused child is the cell of the view's current index, if there is one.
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    QAccessibleInterface* cellAt(int row, int column) const override {
        // Out-of-range rows or columns give null rather than a child from another row.
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return nullptr;
        return child((row + 1) * columnCount() + column);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        return model() ? model()->headerData(column, Qt::Horizontal).toString() : QString();
    }
    QString rowDescription(int) const override { return {}; }
    // Counts are taken under the view's root index, so a view showing a subtree counts only that
    // subtree's rows.
    int columnCount() const override { return model() ? model()->columnCount(root()) : 0; }
    int rowCount() const override { return model() ? model()->rowCount(root()) : 0; }

    // Each count builds the full list and takes its size.
    int selectedCellCount() const override { return int(selectedCells().size()); }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        // A selected index whose row or column lies beyond this list's has no cell and is left
        // out.
        for (const QModelIndex& index :
             (selection() ? selection()->selectedIndexes() : QModelIndexList()))
            if (QAccessibleInterface* cell = cellAt(index.row(), index.column())) cells << cell;
        return cells;
    }
    QList<int> selectedColumns() const override {
        QList<int> columns;
        for (const QModelIndex& index :
             (selection() ? selection()->selectedColumns() : QModelIndexList()))
            columns << index.column();
        return columns;
    }
    QList<int> selectedRows() const override {
        QList<int> rows;
        for (const QModelIndex& index :
             (selection() ? selection()->selectedRows() : QModelIndexList()))
            rows << index.row();
        return rows;
    }
    bool isColumnSelected(int column) const override {
        return selection() && selection()->isColumnSelected(column, root());
    }
    bool isRowSelected(int row) const override {
        return selection() && selection()->isRowSelected(row, root());
    }
    // A list selects rows, as a click does: one in a list of one selection.
    bool selectRow(int row) override {
        // Refused when there is no selection model, the row is out of range, or the view selects
        // nothing or only columns.
        if (!selection() || row < 0 || row >= rowCount() ||
            view()->selectionMode() == QAbstractItemView::NoSelection ||
            view()->selectionBehavior() == QAbstractItemView::SelectColumns)
            return false;
        // In single selection the old row is cleared first, so one row stays selected, as after a
        // click.
        if (view()->selectionMode() == QAbstractItemView::SingleSelection) view()->clearSelection();
        // Selecting column 0 with the Rows flag takes in the whole row.
        selection()->select(model()->index(row, 0, root()),
                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return true;
    }
    bool selectColumn(int) override { return false; }
    // The one selected row of a list of one selection stays, as the user can't empty it.
    bool unselectRow(int row) override {
        // Refused while single selection has exactly one selected row, whichever row is asked for.
        if (!selection() || row < 0 || row >= rowCount() ||
            (view()->selectionMode() == QAbstractItemView::SingleSelection &&
             selectedRowCount() == 1))
            return false;
        selection()->select(model()->index(row, 0, root()),
                            QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
        return true;
    }
    bool unselectColumn(int) override { return false; }
    // Told only while a reader listens; a cell reads its place as it is in any case.
    void modelChange(QAccessibleTableModelChangeEvent* event) override {
        // Rows or columns added, removed or reset can move what a child index means, so every kept
        // place is deleted and made afresh when next asked for; a data change leaves them, as they
        // read the model live.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged) forget();
    }

  private:
    // object() is the QTreeView given to the constructor.
    QTreeView* view() const { return static_cast<QTreeView*>(object()); }
    QAbstractItemModel* model() const { return view()->model(); }
    QItemSelectionModel* selection() const { return view()->selectionModel(); }
    QModelIndex root() const { return view()->rootIndex(); }
    void forget() const {
        // The hash is swapped empty before the deletions, so nothing can look up an id that is
        // being deleted.
        const QHash<int, QAccessible::Id> kept = std::exchange(m_kept, {});
        for (const QAccessible::Id id : kept) QAccessible::deleteAccessibleInterface(id);
    }

    // The places made so far, by their index among the children.
    mutable QHash<int, QAccessible::Id> m_kept;
};

QAccessibleInterface* lists(const QString& className, QObject* object) {
    // Answers only for the class name QTreeView and only if the object really is one; otherwise it
    // returns null and Qt's other factories are asked.
    if (className != QLatin1String("QTreeView")) return nullptr;
    auto* view = qobject_cast<QTreeView*>(object);
    return view ? new AccessibleList(view) : nullptr;
}

}  // namespace

void keepListCells() {
    // The factory installed last is asked first, before Qt's own.
    static const bool installed = [] {
        QAccessible::installFactory(lists);
        return true;
    }();
    Q_UNUSED(installed);
}

}  // namespace ui
