/*
 * Keeps a query's rows in one growing byte block, each cell stored as a kind byte followed by its
 * value, and turns a cell into a QVariant only when it is read. Every append goes through
 * beginCell, which grows the block, counts cells and records where each row starts. Cells must
 * therefore arrive row by row, one per column. skipCell and cell() walk that same layout. The
 * cursor (m_position, m_open) serves value() and valueAt(), while cell() reads any row; reorder()
 * rebuilds the block and close() releases it.
 */
#include "platform/db/ResultSet.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace db {

// Null is tested before the type, so a null of any type is Null. Bool and every integer width are
// Integer, and any type not listed (a string, a date) falls to Text.
StorageClass storageClass(const QVariant& value) {
    if (value.isNull()) return StorageClass::Null;
    switch (value.typeId()) {
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            return StorageClass::Integer;
        case QMetaType::Double:
        case QMetaType::Float:
            return StorageClass::Real;
        case QMetaType::QByteArray:
            return StorageClass::Blob;
        default:
            return StorageClass::Text;
    }
}

ResultSet::ResultSet(QStringList columns) : m_columns(std::move(columns)) {
    m_columnIndex.reserve(m_columns.size());
    // Walk backwards so that the first of two equally named columns wins.
    for (int i = m_columns.size() - 1; i >= 0; --i) m_columnIndex[m_columns.at(i).toLower()] = i;
}

// Each value goes in by its storage class, so a Text value is stored as its toString() form; the
// cells fill each row column by column.
ResultSet::ResultSet(QStringList columns, const std::vector<QVariant>& cells)
    : ResultSet(std::move(columns)) {
    for (const QVariant& value : cells) {
        switch (storageClass(value)) {
            case StorageClass::Null:
                appendNull();
                break;
            case StorageClass::Integer:
                appendInteger(value.toLongLong());
                break;
            case StorageClass::Real:
                appendReal(value.toDouble());
                break;
            case StorageClass::Blob:
                appendBlob(value.toByteArray());
                break;
            case StorageClass::Text:
                appendText(value.toString());
        }
    }
    squeeze();
}

namespace {

// Integers as zigzag varints: small ones of either sign take one or two bytes.
std::uint64_t zigzag(qint64 value) {
    // 0, -1, 1 and -2 become 0, 1, 2 and 3. The arithmetic shift by 63 gives all ones for a
    // negative value, which flips the shifted bits.
    return (static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63);
}

qint64 unzigzag(std::uint64_t bits) {
    return static_cast<qint64>(bits >> 1) ^ -static_cast<qint64>(bits & 1);
}

// Reads seven bits per byte, low bits first, and a set high bit means another byte follows: 0xAC
// 0x02 gives 44 + 2 * 128 = 300. Leaves `at` past the last byte.
std::uint64_t readSize(const char*& at) {
    std::uint64_t value = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<uchar>(*at++);
        value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
        if (byte < 0x80) return value;
    }
}

// Must match what writeSize writes, since beginCell reserves exactly this room: 127 takes one
// byte, 128 and 300 take two.
qsizetype sizeBytes(std::uint64_t size) {
    qsizetype bytes = 1;
    for (; size >= 0x80; size >>= 7) ++bytes;
    return bytes;
}

char* writeSize(char* at, std::uint64_t size) {
    for (; size >= 0x80; size >>= 7) *at++ = static_cast<char>((size & 0x7f) | 0x80);
    *at++ = static_cast<char>(size);
    return at;
}

// Room enough for a row or two of a short answer.
constexpr qsizetype kFirstBlockBytes = 256;

// Eight bytes at a time: most cells of a long list are ASCII texts.
bool isAscii(QByteArrayView bytes) {
    const char* at = bytes.data();
    const char* const end = at + bytes.size();
    constexpr std::uint64_t kHighBits = 0x8080808080808080u;
    // memcpy loads the word whatever the pointer's alignment.
    for (std::uint64_t word = 0; end - at >= qsizetype(sizeof word); at += sizeof word) {
        std::memcpy(&word, at, sizeof word);
        if (word & kHighBits) return false;
    }
    return std::all_of(at, end, [](char c) { return static_cast<uchar>(c) < 0x80; });
}

}  // namespace

char* ResultSet::beginCell(Type type, qsizetype valueBytes) {
    // One kind byte precedes the value. When the cell doesn't fit, the block grows to at least
    // twice its size. An empty block needing 10 bytes becomes 256; at 256 with 250 used, it
    // becomes max(512, 250 + 256) = 512.
    const qsizetype bytes = 1 + valueBytes;
    // The cells' end is kept apart from the array's size, so a cell costs the array no
    // call; the array grows in steps that double.
    if (m_cells.size() - m_used < bytes)
        m_cells.resize(std::max(2 * m_cells.size(), m_used + std::max(bytes, kFirstBlockBytes)));
    // The first cell of each row records the row's offset, where cell() and reorder() start;
    // m_cellInRow wraps to 0 after the last column.
    if (m_cellInRow == 0) m_rowStarts.push_back(static_cast<std::uint64_t>(m_used));
    if (++m_cellInRow == m_columns.size()) m_cellInRow = 0;
    ++m_cellCount;
    // The pointer is taken after the resize, which may move the block.
    char* cell = m_cells.data() + m_used;
    m_used += bytes;
    *cell = static_cast<char>(type);
    return cell + 1;
}

// Stores the kind byte, the length as a varint, then the bytes; an empty value stores only its
// length 0.
void ResultSet::appendBytes(Type type, QByteArrayView bytes) {
    const auto size = static_cast<std::uint64_t>(bytes.size());
    char* value = writeSize(beginCell(type, sizeBytes(size) + bytes.size()), size);
    if (!bytes.isEmpty()) std::memcpy(value, bytes.data(), static_cast<std::size_t>(bytes.size()));
}

void ResultSet::appendNull() { beginCell(Type::Null, 0); }

void ResultSet::appendInteger(qint64 value) {
    const std::uint64_t bits = zigzag(value);
    writeSize(beginCell(Type::Integer, sizeBytes(bits)), bits);
}

void ResultSet::appendReal(double value) {
    std::memcpy(beginCell(Type::Real, sizeof value), &value, sizeof value);
}

void ResultSet::appendText(QByteArrayView utf8) {
    // Most stored texts are ASCII: kept as they stand, half the size of UTF-16, without
    // the decoder's set-up, which costs more than the copy for short cells.
    if (isAscii(utf8)) return appendBytes(Type::AsciiText, utf8);
    // With ConvertInitialBom a leading byte order mark is decoded as a character instead of being
    // dropped.
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    const QString text = decoder.decode(utf8);
    appendText(QStringView(text));
}

void ResultSet::appendText(QStringView text) {
    // If every code unit is below 0x80, toLatin1 stores one byte each. Otherwise the raw UTF-16
    // units are stored, so "é" takes a length of 2.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return appendBytes(Type::AsciiText, text.toLatin1());
    appendBytes(Type::Text, QByteArrayView(reinterpret_cast<const char*>(text.utf16()),
                                           text.size() * qsizetype(sizeof(char16_t))));
}

void ResultSet::appendBlob(QByteArrayView bytes) { appendBytes(Type::Blob, bytes); }

void ResultSet::squeeze() {
    m_cells.resize(m_used);
    m_cells.squeeze();
    m_rowStarts.shrink_to_fit();
}

// Copies each listed row's bytes, from its start to the next row's start (or m_used for the last
// row), into a new block and records the new starts. The cell count is left as it was, so `rows`
// must name every row once.
void ResultSet::reorder(const std::vector<std::size_t>& rows) {
    QByteArray cells;
    cells.reserve(m_used);
    std::vector<std::uint64_t> starts;
    starts.reserve(rows.size());
    for (const std::size_t row : rows) {
        const std::uint64_t from = m_rowStarts[row];
        const std::uint64_t to = row + 1 < m_rowStarts.size() ? m_rowStarts[row + 1]
                                                              : static_cast<std::uint64_t>(m_used);
        starts.push_back(static_cast<std::uint64_t>(cells.size()));
        cells.append(m_cells.constData() + from, static_cast<qsizetype>(to - from));
    }
    m_cells = std::move(cells);
    m_used = m_cells.size();
    m_rowStarts = std::move(starts);
    m_position = 0;
}

bool ResultSet::moveFirst() {
    if (!m_open || rowCount() == 0) return false;
    m_position = 0;
    return true;
}

// From the last row this still returns true and lands on the end; only a cursor already at the end
// gets false, so loops test eof().
bool ResultSet::moveNext() {
    if (eof()) return false;
    ++m_position;
    return true;
}

QVariant ResultSet::value(const QString& column) const { return valueAt(columnIndex(column)); }

int ResultSet::columnIndex(const QString& column) const {
    return m_columnIndex.value(column.toLower(), -1);
}

QVariant ResultSet::valueAt(int column) const {
    if (eof()) return {};
    return cell(m_position, column);
}

void ResultSet::skipCell(const char*& at) {
    switch (static_cast<Type>(*at++)) {
        case Type::Null:
            return;
        case Type::Integer:
            readSize(at);
            return;
        case Type::Real:
            at += sizeof(double);
            return;
        case Type::AsciiText:
        case Type::Text:
        case Type::Blob:
            at += readSize(at);
            return;
    }
}

QVariant ResultSet::cell(std::size_t row, int column) const {
    if (row >= rowCount() || column < 0 || column >= m_columns.size()) return {};
    const char* at = m_cells.constData() + m_rowStarts[row];
    // Each earlier column of the row is skipped in turn before the wanted one is read.
    for (int skipped = 0; skipped < column; ++skipped) skipCell(at);
    const auto type = static_cast<Type>(*at++);
    switch (type) {
        case Type::Null:
            return {};
        case Type::Integer:
            return QVariant(static_cast<qlonglong>(unzigzag(readSize(at))));
        case Type::Real: {
            double value = 0;
            std::memcpy(&value, at, sizeof value);
            return QVariant(value);
        }
        case Type::AsciiText:
        case Type::Text:
        case Type::Blob:
            break;
    }
    const auto size = static_cast<qsizetype>(readSize(at));
    // An empty text is a text, not NULL.
    if (type == Type::AsciiText) return QVariant(QString::fromLatin1(at, size));
    if (type == Type::Blob) return QVariant(QByteArray(at, size));
    // A Text cell's length counts bytes, so 6 bytes give 3 UTF-16 units.
    QString text(size / qsizetype(sizeof(char16_t)), Qt::Uninitialized);
    std::memcpy(text.data(), at, static_cast<std::size_t>(size));
    return QVariant(text);
}

bool ResultSet::hasColumn(const QString& column) const {
    return m_columnIndex.contains(column.toLower());
}

// The column names stay, so hasColumn() still answers, while rowCount() becomes 0 and eof() and
// bof() become true.
void ResultSet::close() {
    m_open = false;
    m_cells = QByteArray();
    m_used = 0;
    m_rowStarts = {};
    m_cellCount = 0;
    m_cellInRow = 0;
    m_position = 0;
}

}  // namespace db
