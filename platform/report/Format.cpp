/*
 * Turns a stored value into the text a layout prints. formatValue returns nothing for null and the
 * value's own text for None; it sends Date to dateText, and hands the other formats a number read
 * by figures::stored, which fixed renders in the reports' locale or in C. isFigure applies the
 * same reading to tell which values print as figures.
 */
#include "platform/report/Format.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "platform/Figures.h"

namespace report {
namespace {

// VB's formats round a half away from zero, of the figures as they were written; every
// magnitude prints in digits, as the lists write it.
QString fixed(double number, int decimals, bool grouped) {
    // Only Currency asks for grouping; the C locale adds no thousands separators, so 1234.5 with
    // two decimals prints "1234.50".
    return figures::fixed(number, decimals, grouped ? figures::reportsLocale() : QLocale::c());
}

QString dateText(const QVariant& value, const DateReader& readDate) {
    QDate date;
    switch (value.typeId()) {
        case QMetaType::QDate:
            date = value.toDate();
            break;
        case QMetaType::QDateTime:
            date = value.toDateTime().date();
            break;
        default:
            // Any other stored value becomes a day only through readDate; without one, the date
            // stays invalid and the value prints as its own text.
            if (readDate) date = readDate(value);
    }
    if (!date.isValid()) return value.toString();
    // Month, day and year are unpadded: 7 March 2004 prints "3/7/2004".
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

}  // namespace

QString overflowMark() { return QStringLiteral("Overflow"); }

bool isFigure(const QVariant& value, Format format) {
    switch (format) {
        case Format::Currency:
        case Format::WholeNumber:
        case Format::TwoDecimals:
            return figures::stored(value).has_value();
        case Format::None:
            break;
        case Format::Date:
            return false;
    }
    // Unformatted, only a value stored as a number: a text of digits is a text.
    switch (value.typeId()) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return true;
        default:
            return false;
    }
}

QString formatValue(const QVariant& value, Format format, const DateReader& readDate) {
    if (value.isNull()) return {};
    if (format == Format::None) return value.toString();
    if (format == Format::Date) return dateText(value, readDate);
    const std::optional<double> number = figures::stored(value);
    if (!number) return value.toString();
    // Infinity or NaN, such as an overflowed sum, prints the mark rather than digits.
    if (!std::isfinite(*number)) return overflowMark();
    switch (format) {
        case Format::Currency: {
            const QString text = fixed(*number, 2, true);
            // The sign goes before the dollar: -5 gives "-5.00", then "-$5.00".
            return text.startsWith(QLatin1Char('-')) ? QStringLiteral("-$") + text.mid(1)
                                                     : QStringLiteral("$") + text;
        }
        case Format::WholeNumber:
            return fixed(*number, 0, false);
        case Format::TwoDecimals:
            return fixed(*number, 2, false);
        // None and Date already returned above; they are listed so the switch names every
        // enumerator.
        case Format::None:
        case Format::Date:
            break;
    }
    return value.toString();
}

}  // namespace report
