#include "platform/db/ResultSet.h"

#include <QStringDecoder>
#include <algorithm>
#include <cstring>

namespace db {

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

std::uint64_t ResultSet::span(qsizetype offset, qsizetype size) {
    return (static_cast<std::uint64_t>(offset) << 32) | static_cast<std::uint32_t>(size);
}

void ResultSet::appendNull() {
    m_types.push_back(Type::Null);
    m_bits.push_back(0);
}

void ResultSet::appendInteger(qint64 value) {
    m_types.push_back(Type::Integer);
    m_bits.push_back(static_cast<std::uint64_t>(value));
}

void ResultSet::appendReal(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    m_types.push_back(Type::Real);
    m_bits.push_back(bits);
}

void ResultSet::appendAscii(QByteArrayView ascii) {
    const qsizetype offset = m_asciiTexts.size();
    m_asciiTexts.append(ascii);
    m_types.push_back(Type::AsciiText);
    m_bits.push_back(span(offset, ascii.size()));
}

void ResultSet::appendText(QByteArrayView utf8) {
    // Most stored texts are ASCII: kept as they stand, half the size of UTF-16, without
    // the decoder's set-up, which costs more than the copy for short cells.
    if (std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<uchar>(c) < 0x80; }))
        return appendAscii(utf8);
    const qsizetype offset = m_texts.size();
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless |
                                                       QStringConverter::Flag::ConvertInitialBom);
    m_texts.resize(offset + decoder.requiredSpace(utf8.size()));
    QChar* start = m_texts.data() + offset;
    const qsizetype size = decoder.appendToBuffer(start, utf8) - start;
    m_texts.resize(offset + size);
    m_types.push_back(Type::Text);
    m_bits.push_back(span(offset, size));
}

void ResultSet::appendText(QStringView text) {
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; }))
        return appendAscii(text.toLatin1());
    const qsizetype offset = m_texts.size();
    m_texts.append(text);
    m_types.push_back(Type::Text);
    m_bits.push_back(span(offset, text.size()));
}

void ResultSet::appendBlob(QByteArrayView bytes) {
    const qsizetype offset = m_blobs.size();
    m_blobs.append(bytes);
    m_types.push_back(Type::Blob);
    m_bits.push_back(span(offset, bytes.size()));
}

void ResultSet::squeeze() {
    m_types.shrink_to_fit();
    m_bits.shrink_to_fit();
    m_asciiTexts.squeeze();
    m_texts.squeeze();
    m_blobs.squeeze();
}

bool ResultSet::moveFirst() {
    if (!m_open || rowCount() == 0) return false;
    m_position = 0;
    return true;
}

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

QVariant ResultSet::cell(std::size_t row, int column) const {
    if (row >= rowCount() || column < 0 || column >= m_columns.size()) return {};
    const std::size_t index =
        row * static_cast<std::size_t>(m_columns.size()) + static_cast<std::size_t>(column);
    const std::uint64_t bits = m_bits[index];
    const auto offset = static_cast<qsizetype>(bits >> 32);
    const auto size = static_cast<qsizetype>(bits & 0xffffffffu);
    switch (m_types[index]) {
        case Type::Integer:
            return QVariant(static_cast<qlonglong>(bits));
        case Type::Real: {
            double value = 0;
            std::memcpy(&value, &bits, sizeof value);
            return QVariant(value);
        }
        // An empty text is a text, not NULL.
        case Type::AsciiText:
            return QVariant(QString::fromLatin1(m_asciiTexts.constData() + offset, size));
        case Type::Text:
            return QVariant(QString(m_texts.constData() + offset, size));
        case Type::Blob:
            return QVariant(QByteArray(m_blobs.constData() + offset, size));
        case Type::Null:
            break;
    }
    return {};
}

bool ResultSet::hasColumn(const QString& column) const {
    return m_columnIndex.contains(column.toLower());
}

void ResultSet::close() {
    m_open = false;
    m_types = {};
    m_bits = {};
    m_asciiTexts = QByteArray();
    m_texts = QString();
    m_blobs = QByteArray();
    m_position = 0;
}

}  // namespace db
