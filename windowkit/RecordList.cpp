#include "windowkit/RecordList.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <memory>

#include "windowkit/Dates.h"
#include "windowkit/FormLayout.h"
#include "windowkit/Numbers.h"

namespace {

constexpr int kStoredRole = Qt::UserRole;

// Alignment by column, so that twenty thousand rows need not carry it in every cell.
class ColumnAlignment : public QStyledItemDelegate {
  public:
    ColumnAlignment(const std::vector<ListColumn>& columns, QObject* parent)
        : QStyledItemDelegate(parent) {
        for (const ListColumn& column : columns) m_alignments.push_back(column.alignment);
    }

  protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const auto column = static_cast<std::size_t>(index.column());
        if (column < m_alignments.size())
            option->displayAlignment = m_alignments[column] | Qt::AlignVCenter;
    }

  private:
    std::vector<Qt::Alignment> m_alignments;
};

QString cellText(const QVariant& value, CellFormat format);

// The rows of one fill: the store's result, kept by the list's rows instead of copied
// into them. A formatted cell (an amount, a date) writes its text when it is first
// shown, sorted or read, and keeps its stored value for a row click: twenty thousand
// rows cost little more than their read.
struct KeptRows {
    db::ResultSet result;
    std::vector<int> sources;         // by list column: the result's column
    std::vector<CellFormat> formats;  // by list column
    std::vector<int> places;          // by list column: its place among a row's formatted cells
    int placesPerRow = 0;
    mutable std::vector<QString> texts;  // the formatted cells' texts, row after row
    mutable std::vector<bool> written;
};

class RecordRow : public QTreeWidgetItem {
  public:
    RecordRow(std::shared_ptr<const KeptRows> rows, std::size_t row)
        : m_rows(std::move(rows)), m_row(row) {}

    QVariant data(int column, int role) const override {
        const KeptRows& rows = *m_rows;
        if (column < 0 || static_cast<std::size_t>(column) >= rows.formats.size() ||
            (column < 32 && (m_setByHand & (1u << column))))
            return QTreeWidgetItem::data(column, role);
        const auto index = static_cast<std::size_t>(column);
        const QVariant value = rows.result.cell(m_row, rows.sources[index]);
        const int place = rows.places[index];
        if (role == kStoredRole) return place < 0 ? QVariant() : value;
        if (role != Qt::DisplayRole && role != Qt::EditRole)
            return QTreeWidgetItem::data(column, role);
        if (place < 0) return value.isNull() ? QString() : value.toString();
        const std::size_t cell =
            m_row * static_cast<std::size_t>(rows.placesPerRow) + static_cast<std::size_t>(place);
        if (!rows.written[cell]) {
            if (!value.isNull()) rows.texts[cell] = cellText(value, rows.formats[index]);
            rows.written[cell] = true;
        }
        return rows.texts[cell];
    }

    void setData(int column, int role, const QVariant& value) override {
        // A text set by hand stands in place of the kept one.
        if (column >= 0 && column < 32 && (role == Qt::DisplayRole || role == Qt::EditRole))
            m_setByHand |= 1u << column;
        QTreeWidgetItem::setData(column, role, value);
    }

  private:
    std::shared_ptr<const KeptRows> m_rows;
    std::size_t m_row;
    quint32 m_setByHand = 0;
};

QString cellText(const QVariant& value, CellFormat format) {
    switch (format) {
        case CellFormat::Text:
            return value.toString();
        case CellFormat::Grouped:
            return numbers::grouped(value.toDouble());
        case CellFormat::Plain:
            return numbers::plain(value.toDouble());
        case CellFormat::ShortDate:
            return dates::shortText(dates::fromStored(value));
    }
    return {};
}

}  // namespace

RecordList::RecordList(QTreeWidget* view, std::vector<ListColumn> columns, const QFont& font)
    : QObject(view), m_view(view), m_columns(std::move(columns)) {
    QStringList headers;
    for (const ListColumn& column : m_columns) headers << column.header;
    m_view->setColumnCount(static_cast<int>(m_columns.size()));
    m_view->setHeaderLabels(headers);
    m_view->setFont(font);
    m_view->header()->setFont(font);
    m_view->setRootIsDecorated(false);
    m_view->setUniformRowHeights(true);
    m_view->setAllColumnsShowFocus(true);
    m_view->setSortingEnabled(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setItemDelegate(new ColumnAlignment(m_columns, m_view));
    QHeaderView* header = m_view->header();
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const int column = static_cast<int>(i);
        header->resizeSection(column, modGlobal::twips(m_columns[i].widthTwips));
        m_view->headerItem()->setTextAlignment(column, m_columns[i].alignment | Qt::AlignVCenter);
    }
    connect(header, &QHeaderView::sectionClicked, this, &RecordList::sortBy);
    // A click (the first of a double-click too); Enter on a row copies nothing.
    connect(m_view, &QTreeWidget::itemClicked, this, [this] { emit rowClicked(); });
}

RecordList::~RecordList() { forgetSharedRow(); }

QFont RecordList::defaultFont() { return formlayout::font(QStringLiteral("Verdana"), 8.25, true); }

void RecordList::fill(LoadMember load) {
    QWidget* form = modGlobal::formOf(m_view);
    form->setCursor(Qt::WaitCursor);
    // No result set reads as one without rows. The list keeps the rows it was given.
    if (db::ResultSet* result = modGlobal::readShared(load)) appendRows(std::move(*result));
    modGlobal::CloseRecordset();
    form->unsetCursor();
}

void RecordList::appendRows(db::ResultSet& result) { appendRows(db::ResultSet(result)); }

void RecordList::appendRows(db::ResultSet&& result) {
    auto kept = std::make_shared<KeptRows>();
    for (const ListColumn& column : m_columns) {
        kept->sources.push_back(result.columnIndex(column.source));
        kept->formats.push_back(column.format);
        kept->places.push_back(column.format == CellFormat::Text ? -1 : kept->placesPerRow++);
    }
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(result.rowCount()));
    for (result.moveFirst(); !result.eof(); result.moveNext()) {
        const QVariant number = result.valueAt(kept->sources[0]);
        if (number.isNull()) continue;
        const QString key = number.toString();
        if (m_keys.contains(key)) continue;
        m_keys.insert(key);
        rows << new RecordRow(kept, result.position());
        modGlobal::itmShared = rows.constLast();
    }
    modGlobal::itmShared = nullptr;
    const std::size_t cells = result.rowCount() * static_cast<std::size_t>(kept->placesPerRow);
    kept->texts.resize(cells);
    kept->written.resize(cells);
    kept->result = std::move(result);
    // Added at once: one insertion into the model instead of one per row.
    m_view->addTopLevelItems(rows);
}

void RecordList::clear() {
    forgetSharedRow();
    m_view->clear();
    m_keys.clear();
}

void RecordList::refill(LoadMember load) {
    clear();
    fill(load);
}

QString RecordList::key(const QTreeWidgetItem* row) { return row ? row->text(0) : QString(); }

QVariant RecordList::storedValue(const QTreeWidgetItem* row, int column) {
    if (!row) return {};
    const QVariant stored = row->data(column, kStoredRole);
    return stored.isValid() ? stored : QVariant(row->text(column));
}

void RecordList::sortBy(int column) {
    QWidget* form = modGlobal::formOf(m_view);
    form->setCursor(Qt::WaitCursor);
    m_sortKey = column;
    // The direction belongs to the list and flips on every header click.
    m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    // Sorted once, by text; rows added later are not sorted in.
    m_view->sortItems(m_sortKey, m_sortOrder);
    m_view->header()->setSortIndicatorShown(true);
    m_view->header()->setSortIndicator(m_sortKey, m_sortOrder);
    form->unsetCursor();
}

QTreeWidgetItem* RecordList::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = m_view->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

void RecordList::forgetSharedRow() {
    // Never left pointing at a row that is about to go.
    modGlobal::itmShared = nullptr;
}
