#include "windowkit/RecordList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeView>

#include "windowkit/FormLayout.h"

RecordList::RecordList(QTreeView* view, std::vector<ListColumn> columns)
    : QObject(view), m_view(view), m_model(new RecordTableModel(columns, this)) {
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
    // A click (the first of a double-click too); Enter and Space come through the filter.
    connect(m_view, &QAbstractItemView::clicked, this, [this] { emit rowChosen(); });
    m_view->installEventFilter(this);
}

bool RecordList::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_view || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<const QKeyEvent*>(event);
    const bool choosing =
        key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
    // With a modifier the view keeps the key: Ctrl+Space toggles the selection.
    const Qt::KeyboardModifiers held =
        key->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    const QModelIndex current = m_view->currentIndex();
    if (!choosing || held != Qt::NoModifier || !current.isValid()) return false;
    // The row the keys are on, selected as a click selects it, however the view got there.
    m_view->setCurrentIndex(current.siblingAtColumn(0));
    emit rowChosen();
    return true;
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

void RecordList::setRows(db::ResultSet&& result) { m_model->setRows(std::move(result)); }

void RecordList::clear() {
    modGlobal::itmShared.reset();
    m_model->clear();
}

void RecordList::refill(LoadMember load) {
    clear();
    static_cast<void>(fill(load));
}

void RecordList::loadSelected(QLabel* recordNumber,
                              const std::function<void(const ListRow& row)>& copy) {
    QWidget* form = modGlobal::formOf(m_view);
    form->setCursor(Qt::WaitCursor);
    readSelected([&](const ListRow& row) {
        recordNumber->setText(row.key());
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
    // Sorted once, by text; a later fill is not sorted in.
    m_view->header()->setSortIndicatorShown(true);
    m_view->header()->setSortIndicator(m_sortKey, m_sortOrder);
    m_model->sort(m_sortKey, m_sortOrder);
    form->unsetCursor();
}

std::optional<ListRow> RecordList::selectedRow() const {
    const QModelIndexList selected = m_view->selectionModel()->selectedRows();
    if (selected.isEmpty()) return std::nullopt;
    return m_model->row(selected.constFirst().row());
}
