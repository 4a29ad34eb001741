#include "windowkit/RecordList.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/Figures.h"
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

    // The formatted texts in chunks of rows, each made when one of its cells is first
    // needed: a list that shows a screenful holds a screenful of texts.
    static constexpr std::size_t kChunkRows = 256;
    struct Chunk {
        std::vector<QString> texts;
        std::vector<bool> written;
    };
    mutable std::vector<std::unique_ptr<Chunk>> chunks;
    mutable std::size_t formatted = 0;

    QString key(std::size_t row) const { return result.cell(row, sources[0]).toString(); }

    const QString& formattedText(std::size_t row, std::size_t column, const QVariant& value) const {
        std::unique_ptr<Chunk>& chunk = chunks[row / kChunkRows];
        const std::size_t cellsPerChunk = kChunkRows * static_cast<std::size_t>(placesPerRow);
        if (!chunk) {
            chunk = std::make_unique<Chunk>();
            chunk->texts.resize(cellsPerChunk);
            chunk->written.resize(cellsPerChunk);
        }
        const std::size_t cell = row % kChunkRows * static_cast<std::size_t>(placesPerRow) +
                                 static_cast<std::size_t>(places[column]);
        if (!chunk->written[cell]) {
            if (!value.isNull()) chunk->texts[cell] = cellText(value, formats[column]);
            chunk->written[cell] = true;
            ++formatted;
        }
        return chunk->texts[cell];
    }
};

class RecordRow : public QTreeWidgetItem {
  public:
    RecordRow(std::shared_ptr<const KeptRows> rows, std::uint32_t row)
        : m_rows(std::move(rows)), m_row(row) {}

    QVariant data(int column, int role) const override {
        const KeptRows& rows = *m_rows;
        // A view asks for a dozen roles per painted cell: only these read the kept cell.
        const bool keptRole =
            role == Qt::DisplayRole || role == Qt::EditRole || role == kStoredRole;
        if (!keptRole || column < 0 || static_cast<std::size_t>(column) >= rows.formats.size() ||
            (column < 32 && (m_setByHand & (1u << column))))
            return QTreeWidgetItem::data(column, role);
        const auto index = static_cast<std::size_t>(column);
        const QVariant value = rows.result.cell(m_row, rows.sources[index]);
        const bool formatted = rows.places[index] >= 0;
        if (role == kStoredRole) return formatted ? value : QVariant();
        if (!formatted) return value.isNull() ? QString() : numbers::listed(value);
        return rows.formattedText(m_row, index, value);
    }

    void setData(int column, int role, const QVariant& value) override {
        // A text set by hand stands in place of the kept one.
        if (column >= 0 && column < 32 && (role == Qt::DisplayRole || role == Qt::EditRole))
            m_setByHand |= 1u << column;
        QTreeWidgetItem::setData(column, role, value);
    }

  private:
    std::shared_ptr<const KeptRows> m_rows;
    std::uint32_t m_row;
    quint32 m_setByHand = 0;
};

}  // namespace

// The record numbers listed so far, across fills, in an open-addressed table of row
// places found by a hash of the number's text. A place's text is read back from its kept
// rows only when two hashes meet: twenty thousand numbers cost a few bytes each instead
// of a copy of their text in a set.
class RecordList::ListedKeys {
  public:
    // Lists the row `row` of `rows` under `key`; false when `key` is listed already.
    bool add(const QString& key, const std::shared_ptr<const KeptRows>& rows, std::uint32_t row) {
        if ((m_count + 1) * 4 > m_slots.size() * 3) grow();
        const std::uint32_t hash = hashOf(key);
        const std::size_t mask = m_slots.size() - 1;
        std::size_t at = hash & mask;
        for (; m_slots[at].fill != kEmpty; at = (at + 1) & mask) {
            const Slot& slot = m_slots[at];
            if (slot.hash == hash && m_fills[slot.fill]->key(slot.row) == key) return false;
        }
        if (m_fills.empty() || m_fills.back() != rows) m_fills.push_back(rows);
        m_slots[at] = {hash, static_cast<std::uint32_t>(m_fills.size() - 1), row};
        ++m_count;
        return true;
    }

    std::size_t formattedCells() const {
        std::size_t cells = 0;
        for (const std::shared_ptr<const KeptRows>& rows : m_fills) cells += rows->formatted;
        return cells;
    }

    void clear() {
        m_slots.clear();
        m_fills.clear();
        m_count = 0;
    }

  private:
    static constexpr std::uint32_t kEmpty = std::numeric_limits<std::uint32_t>::max();
    struct Slot {
        std::uint32_t hash = 0;
        std::uint32_t fill = kEmpty;  // index into m_fills
        std::uint32_t row = 0;
    };

    static std::uint32_t hashOf(const QString& key) {
        const std::u16string_view units(reinterpret_cast<const char16_t*>(key.utf16()),
                                        static_cast<std::size_t>(key.size()));
        return static_cast<std::uint32_t>(std::hash<std::u16string_view>{}(units));
    }

    void grow() {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(std::max<std::size_t>(64, old.size() * 2), Slot{});
        const std::size_t mask = m_slots.size() - 1;
        for (const Slot& slot : old) {
            if (slot.fill == kEmpty) continue;
            std::size_t at = slot.hash & mask;
            while (m_slots[at].fill != kEmpty) at = (at + 1) & mask;
            m_slots[at] = slot;
        }
    }

    std::vector<Slot> m_slots;  // a power of two, at most three quarters full
    std::size_t m_count = 0;
    std::vector<std::shared_ptr<const KeptRows>> m_fills;
};

namespace {

// An amount the user's reader can't take from its stored text is listed as that text.
QString amountText(const QVariant& value, QString (*write)(double)) {
    const std::optional<double> amount = figures::stored(value);
    return amount ? write(*amount) : value.toString();
}

QString cellText(const QVariant& value, CellFormat format) {
    switch (format) {
        case CellFormat::Text:
            return numbers::listed(value);
        case CellFormat::Grouped:
            return amountText(value, numbers::grouped);
        case CellFormat::Plain:
            return amountText(value, numbers::plain);
        case CellFormat::ShortDate:
            return dates::listText(value);
    }
    return {};
}

}  // namespace

RecordList::RecordList(QTreeWidget* view, std::vector<ListColumn> columns, const QFont& font)
    : QObject(view),
      m_view(view),
      m_columns(std::move(columns)),
      m_keys(std::make_unique<ListedKeys>()) {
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
    // A click (the first of a double-click too); Enter and Space come through the filter.
    connect(m_view, &QTreeWidget::itemClicked, this, [this] { emit rowChosen(); });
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
    QTreeWidgetItem* row = m_view->currentItem();
    if (!choosing || held != Qt::NoModifier || !row) return false;
    // The row the keys are on, selected as a click selects it, however the view got there.
    m_view->setCurrentItem(row);
    emit rowChosen();
    return true;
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
    kept->result = std::move(result);
    const db::ResultSet& records = kept->result;
    const std::size_t count = records.rowCount();
    kept->chunks.resize((count + KeptRows::kChunkRows - 1) / KeptRows::kChunkRows);
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(count));
    for (std::size_t row = 0; row < count; ++row) {
        const QVariant number = records.cell(row, kept->sources[0]);
        if (number.isNull()) continue;
        const auto place = static_cast<std::uint32_t>(row);
        if (!m_keys->add(number.toString(), kept, place)) continue;
        rows << new RecordRow(kept, place);
        modGlobal::itmShared = rows.constLast();
    }
    modGlobal::itmShared = nullptr;
    // Added at once: one insertion into the model instead of one per row.
    m_view->addTopLevelItems(rows);
}

void RecordList::clear() {
    forgetSharedRow();
    m_view->clear();
    m_keys->clear();
}

void RecordList::refill(LoadMember load) {
    clear();
    fill(load);
}

void RecordList::loadSelected(QLabel* recordNumber,
                              const std::function<void(const QTreeWidgetItem* row)>& copy) {
    QWidget* form = modGlobal::formOf(m_view);
    form->setCursor(Qt::WaitCursor);
    readSelected([&](const QTreeWidgetItem* row) {
        recordNumber->setText(key(row));
        copy(row);
    });
    form->setCursor(Qt::ArrowCursor);
}

QString RecordList::key(const QTreeWidgetItem* row) { return row ? row->text(0) : QString(); }

QVariant RecordList::storedValue(const QTreeWidgetItem* row, int column) {
    if (!row) return {};
    const QVariant stored = row->data(column, kStoredRole);
    return stored.isValid() ? stored : QVariant(row->text(column));
}

std::size_t RecordList::formattedCells() const { return m_keys->formattedCells(); }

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
