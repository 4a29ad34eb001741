#include "windowkit/RecordList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTreeView>

#include "windowkit/FormLayout.h"

namespace {

// Headings that are wider than their column are cut at their end, as the cells are: Qt's
// own header draws them whole, so that a centred one loses both ends. The whole text is the
// tooltip's and the screen reader's (the model's header data).
class EndCutHeader : public QHeaderView {
  public:
    explicit EndCutHeader(const QHeaderView* before)
        : QHeaderView(Qt::Horizontal, before->parentWidget()) {
        setSectionsMovable(before->sectionsMovable());
        setDefaultAlignment(before->defaultAlignment());
    }

  protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override {
        QHeaderView::initStyleOptionForIndex(option, logicalIndex);
        // The label's room within the section, as the style lays it out when it paints.
        QStyleOptionHeader placed = *option;
        placed.rect =
            QRect(sectionViewportPosition(logicalIndex), 0, sectionSize(logicalIndex), height());
        const int room = style()->subElementRect(QStyle::SE_HeaderLabel, &placed, this).width();
        option->text = option->fontMetrics.elidedText(option->text, Qt::ElideRight, room);
    }
};

}  // namespace

RecordList::RecordList(QTreeView* view, std::vector<ListColumn> columns)
    : QObject(view), m_view(view), m_model(new RecordTableModel(columns, this)) {
    m_view->setHeader(new EndCutHeader(m_view->header()));
    m_view->setModel(m_model);
    const QFont font = formlayout::font(QStringLiteral("Verdana"), 8.25, true);
    m_view->setFont(font);
    m_view->header()->setFont(font);
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSortingEnabled(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QHeaderView* header = m_view->header();
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    for (std::size_t i = 0; i < columns.size(); ++i)
        header->resizeSection(static_cast<int>(i), modGlobal::twips(columns[i].widthTwips));
    connect(header, &QHeaderView::sectionClicked, this, &RecordList::sortBy);
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this](const QItemSelection&, const QItemSelection& deselected) {
                selectionMoved(deselected);
            });
    // Enter and Space, and the mouse's presses and releases, come through the filter.
    m_view->installEventFilter(this);
    m_view->viewport()->installEventFilter(this);
}

bool RecordList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_view && event->type() == QEvent::KeyPress)
        return keyPressed(*static_cast<const QKeyEvent*>(event));
    if (watched == m_view->viewport() && (event->type() == QEvent::MouseButtonPress ||
                                          event->type() == QEvent::MouseButtonDblClick ||
                                          event->type() == QEvent::MouseButtonRelease))
        mouseEvent(*static_cast<const QMouseEvent*>(event));
    return QObject::eventFilter(watched, event);
}

bool RecordList::keyPressed(const QKeyEvent& key) {
    const bool choosing =
        key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.key() == Qt::Key_Space;
    // With a modifier the view keeps the key.
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    const QModelIndex current = m_view->currentIndex();
    if (!choosing || held != Qt::NoModifier || !current.isValid()) return false;
    // The row the keys are on, selected as a click selects it, however the view got there,
    // and chosen once.
    {
        const QScopedValueRollback<bool> itself(m_movingSelection, true);
        m_view->setCurrentIndex(current.siblingAtColumn(0));
    }
    chooseSelected();
    return true;
}

void RecordList::mouseEvent(const QMouseEvent& mouse) {
    const int row = m_view->indexAt(mouse.position().toPoint()).row();
    if (mouse.type() != QEvent::MouseButtonRelease) {
        if (!m_pressed) {
            m_pressed = true;
            m_pressedRow = row;
            m_movedWhilePressed = false;
        }
        return;
    }
    if (!m_pressed || mouse.buttons() != Qt::NoButton) return;
    m_pressed = false;
    // Chosen once the buttons are let go: the row a click pressed and let go on, or where
    // a press dragged the selection to, however many rows it passed on the way.
    if (m_movedWhilePressed || (row >= 0 && row == m_pressedRow)) chooseSelected();
}

void RecordList::selectionMoved(const QItemSelection& deselected) {
    if (m_movingSelection) return;
    // The user never empties the list's one selection, which would leave a record in the
    // fields that no row shows chosen (a Ctrl+click or Ctrl+Space on the chosen row, a press
    // on it let go below the rows): it stays on its row.
    if (!m_view->selectionModel()->hasSelection()) {
        const QScopedValueRollback<bool> itself(m_movingSelection, true);
        m_view->selectionModel()->select(deselected, QItemSelectionModel::Select);
        return;
    }
    if (m_pressed) {
        m_movedWhilePressed = true;
        return;
    }
    chooseSelected();
}

void RecordList::chooseSelected() {
    if (m_view->selectionModel()->hasSelection()) emit rowChosen();
}

// Never left holding a row of a list that is about to go.
RecordList::~RecordList() { modGlobal::itmShared.reset(); }

bool RecordList::fill(LoadMember load) {
    QWidget* form = modGlobal::formOf(m_view);
    form->setCursor(Qt::WaitCursor);
    // The list keeps the rows it was given when there are none to take.
    db::ResultSet* result = modGlobal::readShared(load);
    if (result) setRows(std::move(*result));
    modGlobal::CloseRecordset();
    form->unsetCursor();
    return result != nullptr;
}

void RecordList::setRows(db::ResultSet&& result) {
    const QScopedValueRollback<bool> itself(m_movingSelection, true);
    modGlobal::itmShared.reset();
    m_model->setRows(std::move(result));
    // In the store's order, whatever the last sort: no arrow on the header, which keeps the
    // sort key and the direction for the next click; and from the first row.
    m_view->header()->setSortIndicatorShown(false);
    m_view->scrollToTop();
}

void RecordList::clear() { setRows(db::ResultSet()); }

void RecordList::refill(LoadMember load, const QString& chosen) {
    // One reset of the rows, to the rows read or, where the read failed, to none.
    if (!fill(load)) clear();
    // The record in the fields, not another that took its number since it was loaded.
    const int row = chosen.isEmpty() ? -1 : m_model->rowOf(chosen, m_loadedRow);
    if (row < 0) return;
    const QScopedValueRollback<bool> itself(m_movingSelection, true);
    m_view->setCurrentIndex(m_model->index(row, 0));
    m_view->scrollToTop();
}

void RecordList::clearChoice() {
    const QScopedValueRollback<bool> itself(m_movingSelection, true);
    m_view->selectionModel()->clearSelection();
}

void RecordList::loadSelected(QLabel* recordNumber,
                              const std::function<void(const ListRow& row)>& copy) {
    QWidget* form = modGlobal::formOf(m_view);
    form->setCursor(Qt::WaitCursor);
    readSelected([&](const ListRow& row) {
        recordNumber->setText(row.key());
        m_loadedRow = row.storedRow();
        copy(row);
    });
    form->setCursor(Qt::ArrowCursor);
}

std::size_t RecordList::formattedCells() const { return m_model->formattedCells(); }

void RecordList::sortBy(int column) {
    QWidget* form = modGlobal::formOf(m_view);
    form->setCursor(Qt::WaitCursor);
    m_sortKey = column;
    // The direction belongs to the list and flips on every header click.
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Sorted once, by what the column holds; a later fill is not sorted in.
    m_view->header()->setSortIndicatorShown(true);
    m_view->header()->setSortIndicator(m_sortKey, m_sortOrder);
    {
        const QScopedValueRollback<bool> itself(m_movingSelection, true);
        m_model->sort(m_sortKey, m_sortOrder);
    }
    form->unsetCursor();
}

std::optional<ListRow> RecordList::selectedRow() const {
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    if (selected.isEmpty()) return std::nullopt;
    return m_model->row(selected.constFirst().row());
}
