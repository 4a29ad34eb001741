#include "windowkit/RecordTableModel.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

#include "platform/Figures.h"
#include "platform/Text.h"
#include "windowkit/Dates.h"
#include "windowkit/Numbers.h"

namespace {

constexpr std::size_t kChunkRows = 256;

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

std::size_t hashOf(const QString& key) {
    return std::hash<std::u16string_view>{}(std::u16string_view(
        reinterpret_cast<const char16_t*>(key.utf16()), static_cast<std::size_t>(key.size())));
}

// The result's rows that are listed: the first of each record number, in the store's
// order. The numbers are found again through a table of row places by their hash, which
// goes when the rows are set, instead of a set of their texts.
std::vector<std::uint32_t> listedRows(const db::ResultSet& result, int keyColumn) {
    const std::size_t count = result.rowCount();
    std::vector<std::uint32_t> listed;
    listed.reserve(count);
    struct Slot {
        std::size_t hash = 0;
        std::uint32_t row = 0;  // the row's place + 1; 0: empty
    };
    std::size_t size = 64;
    while (size * 3 < count * 4) size *= 2;
    std::vector<Slot> table(size);
    const std::size_t mask = size - 1;
    for (std::size_t row = 0; row < count; ++row) {
        const QVariant number = result.cell(row, keyColumn);
        if (number.isNull()) continue;
        const QString key = number.toString();
        const std::size_t hash = hashOf(key);
        std::size_t at = hash & mask;
        bool repeated = false;
        for (; table[at].row != 0; at = (at + 1) & mask) {
            if (table[at].hash == hash &&
                result.cell(table[at].row - 1, keyColumn).toString() == key) {
                repeated = true;
                break;
            }
        }
        if (repeated) continue;
        table[at] = {hash, static_cast<std::uint32_t>(row + 1)};
        listed.push_back(static_cast<std::uint32_t>(row));
    }
    listed.shrink_to_fit();
    return listed;
}

// The texts of one column in one buffer of characters, written for a sort and gone with it:
// a sort keeps no string per cell.
class ColumnTexts {
  public:
    explicit ColumnTexts(std::size_t count) { m_ends.reserve(count); }
    void append(const QString& text) {
        m_characters.insert(m_characters.end(), text.utf16(), text.utf16() + text.size());
        m_ends.push_back(m_characters.size());
    }
    QStringView operator[](std::size_t i) const {
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return {m_characters.data() + begin, static_cast<qsizetype>(m_ends[i] - begin)};
    }

  private:
    std::vector<char16_t> m_characters;
    std::vector<std::size_t> m_ends;  // of each text in m_characters
};

}  // namespace

struct RecordTableModel::Chunk {
    std::vector<QString> texts;
    std::vector<bool> written;
};

RecordTableModel::RecordTableModel(std::vector<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {
    for (const ListColumn& column : m_columns)
        m_places.push_back(column.format == CellFormat::Text ? -1 : m_placesPerRow++);
}

RecordTableModel::~RecordTableModel() = default;

void RecordTableModel::setRows(db::ResultSet&& result) {
    beginResetModel();
    m_result = std::move(result);
    m_sources.clear();
    for (const ListColumn& column : m_columns)
        m_sources.push_back(m_result.columnIndex(column.source));
    m_storedRowSource = m_result.columnIndex(QStringLiteral("ID"));
    m_shown = listedRows(m_result, m_sources.empty() ? -1 : m_sources.front());
    m_chunks.clear();
    m_chunks.resize((m_result.rowCount() + kChunkRows - 1) / kChunkRows);
    m_formatted = 0;
    endResetModel();
}

void RecordTableModel::clear() { setRows(db::ResultSet()); }

int RecordTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int RecordTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RecordTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount()) return {};
    const std::uint32_t record = m_shown[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    switch (role) {
        case Qt::DisplayRole:
            return text(record, column);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(m_columns[column].alignment | Qt::AlignVCenter);
        case StoredRole:
            return stored(record, column);
        case RecordNumberRole:
            return text(record, 0);
        default:
            return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const ListColumn& column = m_columns[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return column.header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    return {};
}

void RecordTableModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount()) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each row's text once, compared as the user's locale orders them, as Qt's item views do.
    const std::size_t count = m_shown.size();
    ColumnTexts texts(count);
    for (const std::uint32_t record : m_shown)
        texts.append(writtenText(record, static_cast<std::size_t>(column)));
    std::vector<std::uint32_t> places(count);
    for (std::size_t i = 0; i < count; ++i) places[i] = static_cast<std::uint32_t>(i);
    std::stable_sort(places.begin(), places.end(), [&](std::uint32_t a, std::uint32_t b) {
        const int compared = platform::alphabeticalOrder(texts[a], texts[b]);
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    std::vector<std::uint32_t> shown(count);
    std::vector<int> newPlace(count);
    for (std::size_t i = 0; i < count; ++i) {
        shown[i] = m_shown[places[i]];
        newPlace[places[i]] = static_cast<int>(i);
    }
    m_shown = std::move(shown);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after << this->index(newPlace[static_cast<std::size_t>(index.row())], index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::optional<ListRow> RecordTableModel::row(int row) const {
    if (row < 0 || row >= rowCount()) return std::nullopt;
    const std::uint32_t record = m_shown[static_cast<std::size_t>(row)];
    QStringList texts;
    QVariantList values;
    for (std::size_t column = 0; column < m_columns.size(); ++column) {
        texts << text(record, column);
        values << stored(record, column);
    }
    return ListRow(texts.value(0), m_result.cell(record, m_storedRowSource).toLongLong(), texts,
                   values);
}

int RecordTableModel::rowOf(const QString& key) const {
    for (std::size_t row = 0; row < m_shown.size(); ++row)
        if (text(m_shown[row], 0) == key) return static_cast<int>(row);
    return -1;
}

QString RecordTableModel::text(std::uint32_t record, std::size_t column) const {
    return m_places[column] >= 0 ? formattedText(record, column) : writtenText(record, column);
}

QString RecordTableModel::writtenText(std::uint32_t record, std::size_t column) const {
    const QVariant value = m_result.cell(record, m_sources[column]);
    return value.isNull() ? QString() : cellText(value, m_columns[column].format);
}

QVariant RecordTableModel::stored(std::uint32_t record, std::size_t column) const {
    if (m_places[column] < 0) return text(record, column);
    return m_result.cell(record, m_sources[column]);
}

const QString& RecordTableModel::formattedText(std::uint32_t record, std::size_t column) const {
    std::unique_ptr<Chunk>& chunk = m_chunks[record / kChunkRows];
    const std::size_t cellsPerChunk = kChunkRows * static_cast<std::size_t>(m_placesPerRow);
    if (!chunk) {
        chunk = std::make_unique<Chunk>();
        chunk->texts.resize(cellsPerChunk);
        chunk->written.resize(cellsPerChunk);
    }
    const std::size_t cell = record % kChunkRows * static_cast<std::size_t>(m_placesPerRow) +
                             static_cast<std::size_t>(m_places[column]);
    if (!chunk->written[cell]) {
        chunk->texts[cell] = writtenText(record, column);
        chunk->written[cell] = true;
        ++m_formatted;
    }
    return chunk->texts[cell];
}
