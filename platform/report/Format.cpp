#include "platform/report/Format.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <cmath>

#include "platform/Text.h"
#include "platform/db/ResultSet.h"

namespace report {
namespace {

const QLocale& english() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

// From here on a double holds no cents, and its figures past the fifteenth are noise:
// such amounts print in the exponent form.
constexpr double kExponentFrom = 1e15;

// VB's formats round a half away from zero, as std::round does.
double roundTo(double number, int decimals) {
    if (std::fabs(number) >= kExponentFrom) return number;
    const double scale = std::pow(10.0, decimals);
    return std::round(number * scale) / scale;
}

QString fixed(double number, int decimals, bool grouped) {
    if (std::fabs(number) >= kExponentFrom) return english().toString(number, 'G', 15);
    number = roundTo(number, decimals);
    if (number == 0.0) number = 0.0;  // no "-0.00"
    QString text = grouped ? english().toString(std::fabs(number), 'f', decimals)
                           : QString::number(std::fabs(number), 'f', decimals);
    return number < 0 ? QLatin1Char('-') + text : text;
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
            if (readDate) date = readDate(value);
    }
    if (!date.isValid()) return value.toString();
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

}  // namespace

QString overflowMark() { return QStringLiteral("Overflow"); }

bool toNumber(const QVariant& value, double& number) {
    // A yes/no is stored as a whole number but is no figure.
    if (value.typeId() == QMetaType::Bool) return false;
    switch (db::storageClass(value)) {
        case db::StorageClass::Integer:
        case db::StorageClass::Real:
            number = value.toDouble();
            return true;
        case db::StorageClass::Text: {
            if (value.typeId() != QMetaType::QString) return false;
            const QString text = platform::trimBlanks(value.toString());
            bool ok = false;
            number = QLocale::c().toDouble(text, &ok);
            if (!ok) number = english().toDouble(text, &ok);
            return ok && std::isfinite(number);
        }
        case db::StorageClass::Null:
        case db::StorageClass::Blob:
            break;
    }
    return false;
}

bool isFigure(const QVariant& value, Format format) {
    double number = 0;
    return format != Format::Date && toNumber(value, number);
}

QString formatValue(const QVariant& value, Format format, const DateReader& readDate) {
    if (value.isNull()) return {};
    double number = 0;
    switch (format) {
        case Format::None:
            return value.toString();
        case Format::Date:
            return dateText(value, readDate);
        case Format::Currency:
            if (!toNumber(value, number)) return value.toString();
            if (!std::isfinite(number)) return overflowMark();
            number = roundTo(number, 2);
            return (number < 0 ? QStringLiteral("-$") : QStringLiteral("$")) +
                   fixed(std::fabs(number), 2, true);
        case Format::WholeNumber:
            if (!toNumber(value, number)) return value.toString();
            if (!std::isfinite(number)) return overflowMark();
            return fixed(number, 0, false);
        case Format::TwoDecimals:
            if (!toNumber(value, number)) return value.toString();
            if (!std::isfinite(number)) return overflowMark();
            return fixed(number, 2, false);
    }
    return value.toString();
}

}  // namespace report
