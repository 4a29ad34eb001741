/*
 * Holds a read result set and shows it as a table: one listed row per distinct record number, in
 * the order the store gave them, with cell texts formatted when first read. setRows resets
 * everything: it maps each column to its source column, picks the listed rows with listedRows and
 * drops the chunk cache. Text and Number columns are written afresh on every read. Each other
 * format gets a place in every row's slice of a chunk of 256 rows, allocated on first use, so only
 * cells that have been read are formatted and counted. sort reorders only the listed row indices,
 * through sortedPlaces and orderedPlaces, and moves persistent indexes to the rows' new places.
 */
#include "windowkit/RecordTableModel.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <optional>
#include <string_view>
#include <utility>

#include "platform/Figures.h"
#include "platform/Text.h"
#include "windowkit/Dates.h"
#include "windowkit/Numbers.h"

namespace {

// Rows per cache chunk; a chunk holds kChunkRows times m_placesPerRow cells.
constexpr std::size_t kChunkRows = 256;

// An amount the user's reader can't take from its stored text is listed as that text.
QString amountText(const QVariant& value, QString (*write)(double)) {
    // figures::stored gives no value when the stored text cannot be read as a number; the cell
    // then shows value.toString() unchanged.
    const std::optional<double> amount = figures::stored(value);
    return amount ? write(*amount) : value.toString();
}

// Text and Number both go through numbers::listed; only Grouped and Plain are read as amounts.
QString cellText(const QVariant& value, CellFormat format) {
    switch (format) {
        case CellFormat::Text:
        case CellFormat::Number:
            return numbers::listed(value);
        case CellFormat::Grouped:
            return amountText(value, numbers::grouped);
        case CellFormat::Plain:
            return amountText(value, numbers::plain);
        case CellFormat::ShortDate:
            return dates::listText(value);
    }
    // Reached only for a value outside the enumerators; the cell is then empty.
    return {};
}

// Hashes the UTF-16 code units in place, without building a std::u16string.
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
    // The table starts at 64 slots and doubles until count is at most three quarters of it, so
    // linear probing always meets an empty slot, and a power of two lets mask replace a modulo.
    // For 100 rows: 192 < 400 gives 128, 384 < 400 gives 256, and 768 stops the loop.
    std::size_t size = 64;
    while (size * 3 < count * 4) size *= 2;
    std::vector<Slot> table(size);
    const std::size_t mask = size - 1;
    for (std::size_t row = 0; row < count; ++row) {
        const QVariant number = result.cell(row, keyColumn);
        // A row with a null record number is never listed.
        if (number.isNull()) continue;
        const QString key = number.toString();
        const std::size_t hash = hashOf(key);
        std::size_t at = hash & mask;
        bool repeated = false;
        // Probes forward from the hash's slot; an equal hash is confirmed against the key text of
        // the row already stored, so a collision never drops a distinct number.
        for (; table[at].row != 0; at = (at + 1) & mask) {
            if (table[at].hash == hash &&
                result.cell(table[at].row - 1, keyColumn).toString() == key) {
                repeated = true;
                break;
            }
        }
        if (repeated) continue;
        // Stores row + 1 because 0 marks an empty slot.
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
        // Text i runs from the end of text i - 1, or 0 for the first, to its own end, so an empty
        // text has equal begin and end.
        const std::size_t begin = i == 0 ? 0 : m_ends[i - 1];
        return {m_characters.data() + begin, static_cast<qsizetype>(m_ends[i] - begin)};
    }

  private:
    std::vector<char16_t> m_characters;
    std::vector<std::size_t> m_ends;  // of each text in m_characters
};

template <typename T>
int threeWay(const T& a, const T& b) {
    // Needs only operator<, so it also works for bool, where false comes before true.
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// A record number as its prefix, then its number ("EID-2" before "EID-10", "S-01" beside
// "S-1"); one without a number after those of its prefix that have one.
int recordNumberOrder(QStringView a, QStringView b) {
    // numberAt gives where the trailing run of digits begins, or size() when the text does not end
    // in a digit.
    const auto numberAt = [](QStringView text) {
        qsizetype at = text.size();
        while (at > 0 && isDigit(text[at - 1])) --at;
        return at;
    };
    const qsizetype aAt = numberAt(a);
    const qsizetype bAt = numberAt(b);
    if (const int prefixes = platform::alphabeticalOrder(a.left(aAt), b.left(bAt))) return prefixes;
    QStringView aDigits = a.mid(aAt);
    QStringView bDigits = b.mid(bAt);
    // threeWay on the emptiness flags puts the one without digits after the one with them; two
    // without digits compare equal.
    if (aDigits.isEmpty() || bDigits.isEmpty())
        return threeWay(aDigits.isEmpty(), bDigits.isEmpty());
    // Compared as digits, so that no number is too long for it.
    while (aDigits.size() > 1 && aDigits.front() == QLatin1Char('0')) aDigits = aDigits.mid(1);
    while (bDigits.size() > 1 && bDigits.front() == QLatin1Char('0')) bDigits = bDigits.mid(1);
    // Once leading zeros are gone, a longer run is the greater number: "10" after "2". Runs of
    // equal length compare character by character, so "01" and "1" are equal, and the stable sort
    // keeps their order.
    if (aDigits.size() != bDigits.size()) return threeWay(aDigits.size(), bDigits.size());
    // compare may return any sign value; threeWay against 0 narrows it to -1, 0 or 1.
    return threeWay(aDigits.compare(bDigits), 0);
}

// The places 0 to count - 1 in `order` of `compare` (below 0: the first place comes first
// ascending), stably; the places that `holds` no value come last, in the order they had.
template <typename Holds, typename Compare>
std::vector<std::uint32_t> orderedPlaces(std::size_t count, Holds holds, Compare compare,
                                         Qt::SortOrder order) {
    std::vector<std::uint32_t> places(count);
    std::iota(places.begin(), places.end(), std::uint32_t(0));
    // Places that hold a value move to the front in their old order, and only that run is sorted,
    // so places without a value stay last in both directions.
    const auto valued = std::stable_partition(places.begin(), places.end(), holds);
    std::stable_sort(places.begin(), valued, [&](std::uint32_t a, std::uint32_t b) {
        const int compared = compare(a, b);
        // Descending reverses the test rather than the sorted result, so equal values keep their
        // original order either way.
        return order == Qt::AscendingOrder ? compared < 0 : compared > 0;
    });
    return places;
}

}  // namespace

struct RecordTableModel::Chunk {
    std::vector<QString> texts;
    std::vector<bool> written;
};

RecordTableModel::RecordTableModel(std::vector<ListColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)) {
    // Each cached format takes the next place in a row's slice. For columns Text, Grouped, Number,
    // ShortDate the places are -1, 0, -1, 1, and m_placesPerRow ends at 2.
    for (const ListColumn& column : m_columns)
        m_places.push_back(column.format == CellFormat::Text || column.format == CellFormat::Number
                               ? -1
                               : m_placesPerRow++);
}

RecordTableModel::~RecordTableModel() = default;

void RecordTableModel::setRows(db::ResultSet&& result) {
    beginResetModel();
    m_result = std::move(result);
    m_sources.clear();
    for (const ListColumn& column : m_columns)
        m_sources.push_back(m_result.columnIndex(column.source));
    // The ID column gives each row its stored row, which row() and rowOf read.
    m_storedRowSource = m_result.columnIndex(QStringLiteral("ID"));
    // m_sources.front() is column 0's source, the record number; with no columns, -1 is passed.
    m_shown = listedRows(m_result, m_sources.empty() ? -1 : m_sources.front());
    m_chunks.clear();
    // One empty chunk slot per 256 rows of the whole result, since chunks are indexed by result
    // row and not by listed row: 600 rows give (600 + 255) / 256 = 3.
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
    // The view's row becomes the result's row through m_shown.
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
            // Gives column 0's text, whichever column of the row is asked.
            return text(record, 0);
        default:
            return {};
    }
}

QVariant RecordTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const ListColumn& column = m_columns[static_cast<std::size_t>(section)];
    // A heading cut to its column's width shows whole in its tooltip.
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole) return column.header;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.alignment | Qt::AlignVCenter);
    return {};
}

void RecordTableModel::sort(int column, Qt::SortOrder order) {
    // An out-of-range column leaves the order untouched and signals no layout change.
    if (column < 0 || column >= columnCount()) return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::size_t count = m_shown.size();
    const std::vector<std::uint32_t> places = sortedPlaces(static_cast<std::size_t>(column), order);
    std::vector<std::uint32_t> shown(count);
    std::vector<int> newPlace(count);
    for (std::size_t i = 0; i < count; ++i) {
        shown[i] = m_shown[places[i]];
        // newPlace maps each old view row to its new one, so the persistent indexes can be moved
        // below.
        newPlace[places[i]] = static_cast<int>(i);
    }
    m_shown = std::move(shown);
    // Persistent indexes, which the view's selection and current index use, move to where their
    // rows went, so the selection stays on its record through the sort.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after << this->index(newPlace[static_cast<std::size_t>(index.row())], index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<std::uint32_t> RecordTableModel::sortedPlaces(std::size_t column,
                                                          Qt::SortOrder order) const {
    const std::size_t count = m_shown.size();
    const auto valueAt = [&](std::size_t place) {
        return m_result.cell(m_shown[place], m_sources[column]);
    };
    // Column 0 always sorts as record numbers, whatever its format.
    switch (column == 0 ? CellFormat::Text : m_columns[column].format) {
        case CellFormat::Text: {
            // Each row's text once, as the cell shows it.
            ColumnTexts texts(count);
            // writtenText, not text, so a sort fills no chunk and leaves the formatted count
            // unchanged.
            for (const std::uint32_t record : m_shown) texts.append(writtenText(record, column));
            // An empty text counts as no value and goes last.
            const auto holds = [&](std::uint32_t place) { return !texts[place].isEmpty(); };
            if (column == 0)
                return orderedPlaces(
                    count, holds,
                    [&](std::uint32_t a, std::uint32_t b) {
                        return recordNumberOrder(texts[a], texts[b]);
                    },
                    order);
            return orderedPlaces(
                count, holds,
                [&](std::uint32_t a, std::uint32_t b) {
                    return platform::alphabeticalOrder(texts[a], texts[b]);
                },
                order);
        }
        case CellFormat::ShortDate: {
            // A value that dates::read cannot read has no moment and goes last.
            std::vector<std::optional<dates::WrittenMoment>> moments(count);
            for (std::size_t place = 0; place < count; ++place)
                if (const std::optional<QDateTime> read = dates::read(valueAt(place)))
                    moments[place] = dates::writtenMoment(*read);
            return orderedPlaces(
                count, [&](std::uint32_t place) { return moments[place].has_value(); },
                [&](std::uint32_t a, std::uint32_t b) {
                    return threeWay(*moments[a], *moments[b]);
                },
                order);
        }
        case CellFormat::Number:
        case CellFormat::Grouped:
        case CellFormat::Plain:
            // These three formats leave the switch for the numeric sort below.
            break;
    }
    // A value that figures::stored cannot read has no number and goes last.
    std::vector<std::optional<double>> values(count);
    for (std::size_t place = 0; place < count; ++place)
        values[place] = figures::stored(valueAt(place));
    return orderedPlaces(
        count, [&](std::uint32_t place) { return values[place].has_value(); },
        [&](std::uint32_t a, std::uint32_t b) { return threeWay(*values[a], *values[b]); }, order);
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
    // The ListRow's key is column 0's text; its stored row is the ID column's value as a 64-bit
    // integer.
    return ListRow(texts.value(0), m_result.cell(record, m_storedRowSource).toLongLong(), texts,
                   values);
}

// Scans the listed rows for the first whose record number is key; a nonzero storedRow must also
// match that row's ID, while 0 accepts the first row with the number. Gives -1 when none matches.
int RecordTableModel::rowOf(const QString& key, qint64 storedRow) const {
    for (std::size_t row = 0; row < m_shown.size(); ++row) {
        const std::uint32_t record = m_shown[row];
        if (text(record, 0) != key) continue;
        if (storedRow != 0 && m_result.cell(record, m_storedRowSource).toLongLong() != storedRow)
            continue;
        return static_cast<int>(row);
    }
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
    // For an uncached column the stored value is the written text itself; a cached column gives
    // the raw cell.
    if (m_places[column] < 0) return text(record, column);
    return m_result.cell(record, m_sources[column]);
}

const QString& RecordTableModel::formattedText(std::uint32_t record, std::size_t column) const {
    // The chunk is the record's result row divided by 256, and the cell is the row's place in the
    // chunk times the places per row, plus the column's place. With 2 places per row, record 513
    // at place 1 is in chunk 2, cell 1 × 2 + 1 = 3.
    std::unique_ptr<Chunk>& chunk = m_chunks[record / kChunkRows];
    const std::size_t cellsPerChunk = kChunkRows * static_cast<std::size_t>(m_placesPerRow);
    if (!chunk) {
        chunk = std::make_unique<Chunk>();
        chunk->texts.resize(cellsPerChunk);
        chunk->written.resize(cellsPerChunk);
    }
    const std::size_t cell = record % kChunkRows * static_cast<std::size_t>(m_placesPerRow) +
                             static_cast<std::size_t>(m_places[column]);
    // written tells a cell not yet formatted from one whose text is empty, so each cell is
    // formatted and counted in m_formatted once.
    if (!chunk->written[cell]) {
        chunk->texts[cell] = writtenText(record, column);
        chunk->written[cell] = true;
        ++m_formatted;
    }
    // The reference stays valid until setRows drops the chunks, since a chunk's texts are never
    // resized after it is made.
    return chunk->texts[cell];
}
