/*
 * Sets up a QTreeWidget as a sortable, single-selection record list and fills it from store result
 * sets. The constructor takes the columns, widths and alignment from ListColumn entries. fill()
 * loads through rsShared, and appendRows() turns each row into a RecordRow keyed by its first
 * column, so each key is listed once until clear(). Formatted cells keep their stored value and
 * format it on first read, and ColumnAlignment aligns cells by column. A header click sorts
 * through sortBy(), and a row click emits rowClicked().
 */
#include "shell/common/RecordList.h"

#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <memory>

#include "shell/common/Dates.h"
#include "shell/common/FormLayout.h"
#include "shell/common/Numbers.h"

namespace {

// The role under which a RecordRow gives back a cell's stored value.
constexpr int kStoredRole = Qt::UserRole;

// Alignment by column, so that twenty thousand rows need not carry it in every cell.
class ColumnAlignment : public QStyledItemDelegate {
  public:
    ColumnAlignment(const std::vector<ListColumn>& columns, QObject* parent)
        : QStyledItemDelegate(parent) {
        for (const ListColumn& column : columns) m_alignments.push_back(column.alignment);
    }

  protected:
    // Columns past the ListColumn list keep the default alignment; every listed column is also
    // centred vertically.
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

// A listed record. A formatted cell (an amount, a date) keeps its stored value and
// writes its text when it is first shown, sorted or read: twenty thousand rows need
// not format every amount up front, and a row click reads the value, not the text.
class RecordRow : public QTreeWidgetItem {
  public:
    using Formats = std::shared_ptr<const std::vector<CellFormat>>;

    RecordRow(const QStringList& texts, QVariantList stored, Formats formats)
        : QTreeWidgetItem(texts), m_stored(std::move(stored)), m_formats(std::move(formats)) {}

    // The stored role gives an invalid value for a text cell or for a column out of range, and
    // storedValue() turns that into the text.
    QVariant data(int column, int role) const override {
        if (role == kStoredRole) return m_stored.value(column);
        if ((role == Qt::DisplayRole || role == Qt::EditRole) && isFormatted(column)) {
            // The text cache is sized on the first formatted read, and each cell is then formatted
            // once. A null stored value keeps a null text and shows empty.
            if (m_texts.isEmpty()) m_texts.resize(m_stored.size());
            QString& text = m_texts[column];
            if (text.isNull() && !m_stored[column].isNull())
                text = cellText(m_stored[column], (*m_formats)[static_cast<std::size_t>(column)]);
            return text;
        }
        return QTreeWidgetItem::data(column, role);
    }

  private:
    bool isFormatted(int column) const {
        return column >= 0 && column < m_stored.size() &&
               (*m_formats)[static_cast<std::size_t>(column)] != CellFormat::Text;
    }

    QVariantList m_stored;  // by column; none where the cell is not formatted
    Formats m_formats;      // by column, shared by the rows of one fill
    mutable QStringList m_texts;
};

// Maps a stored value to its cell text; a format outside the four cases gives an empty string.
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
    // The view never sorts by itself; sortBy() sorts on a header click.
    m_view->setSortingEnabled(false);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setItemDelegate(new ColumnAlignment(m_columns, m_view));
    QHeaderView* header = m_view->header();
    header->setSectionsClickable(true);
    header->setStretchLastSection(false);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const int column = static_cast<int>(i);
        // Widths are given in twips and converted by modGlobal::twips before each section is
        // resized.
        header->resizeSection(column, modGlobal::twips(m_columns[i].widthTwips));
        m_view->headerItem()->setTextAlignment(column, m_columns[i].alignment | Qt::AlignVCenter);
    }
    connect(header, &QHeaderView::sectionClicked, this, &RecordList::sortBy);
    connect(m_view, &QTreeWidget::itemClicked, this, [this] { emit rowClicked(); });
}

RecordList::~RecordList() { forgetSharedRow(); }

QFont RecordList::defaultFont() { return formlayout::font(QStringLiteral("Verdana"), 8.25, true); }

// Shows the wait pointer on the form during the load. The earlier result in rsShared is replaced
// first, then load runs on the record store; with no store the result is an empty RecordSet.
void RecordList::fill(LoadMember load) {
    QWidget* form = modGlobal::formOf(m_view);
    form->setCursor(Qt::WaitCursor);
    modGlobal::rsShared = db::ResultSet{};
    modGlobal::rsShared =
        modGlobal::objRecordStore ? (modGlobal::objRecordStore.get()->*load)() : crop::RecordSet{};
    // No result set reads as one without rows.
    if (modGlobal::rsShared) appendRows(*modGlobal::rsShared);
    modGlobal::CloseRecordset();
    form->unsetCursor();
}

void RecordList::appendRows(db::ResultSet& result) {
    std::vector<int> sources;
    for (const ListColumn& column : m_columns) sources.push_back(result.columnIndex(column.source));
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(result.rowCount()));
    auto formats = std::make_shared<std::vector<CellFormat>>();
    for (const ListColumn& column : m_columns) formats->push_back(column.format);
    // Rows whose key is null, or whose key was already listed by this or an earlier fill since
    // clear(), are skipped, so filling twice with the same rows adds nothing the second time.
    for (result.moveFirst(); !result.eof(); result.moveNext()) {
        const QVariant number = result.valueAt(sources[0]);
        if (number.isNull()) continue;
        const QString key = number.toString();
        if (m_keys.contains(key)) continue;
        m_keys.insert(key);
        QStringList texts{key};
        // Each stored slot starts invalid. Only formatted columns get their value here, and their
        // text stays empty until first read.
        QVariantList stored(static_cast<qsizetype>(m_columns.size()));
        for (std::size_t i = 1; i < m_columns.size(); ++i) {
            const QVariant value = result.valueAt(sources[i]);
            if (m_columns[i].format == CellFormat::Text) {
                texts << (value.isNull() ? QString() : value.toString());
            } else {
                texts << QString();
                stored[static_cast<qsizetype>(i)] = value;
            }
        }
        // itmShared points at each row while the batch is built and is reset afterwards, before
        // the rows reach the view.
        auto* row = new RecordRow(texts, std::move(stored), formats);
        modGlobal::itmShared = row;
        rows << row;
    }
    modGlobal::itmShared = nullptr;
    // Added at once: one insertion into the model instead of one per row.
    m_view->addTopLevelItems(rows);
}

void RecordList::clear() {
    // The shared row pointer is cleared before the view deletes its rows, and emptying m_keys lets
    // the same keys be listed again.
    forgetSharedRow();
    m_view->clear();
    m_keys.clear();
}

QString RecordList::key(const QTreeWidgetItem* row) { return row ? row->text(0) : QString(); }

// A cell with no stored value, such as a text cell, gives its text as a QVariant; a null row gives
// an invalid value.
QVariant RecordList::storedValue(const QTreeWidgetItem* row, int column) {
    if (!row) return {};
    const QVariant stored = row->data(column, kStoredRole);
    return stored.isValid() ? stored : QVariant(row->text(column));
}

// Sorts the view by the clicked column's display text, which formats any formatted cell not yet
// shown, then marks the header with the column and direction.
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

// Single selection holds at most one row; with none selected this gives nullptr.
QTreeWidgetItem* RecordList::selectedRow() const {
    const QList<QTreeWidgetItem*> selected = m_view->selectedItems();
    return selected.isEmpty() ? nullptr : selected.constFirst();
}

void RecordList::forgetSharedRow() {
    // Never left pointing at a row that is about to go.
    modGlobal::itmShared = nullptr;
}
