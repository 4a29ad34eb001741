#include "windowkit/Numbers.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "platform/Figures.h"

namespace numbers {

namespace {

// The user's number format without digit grouping.
QLocale ungrouped() {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale;
}

// A value the store keeps as a number: INTEGER or REAL.
bool isNumber(const QVariant& value) {
    return value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int ||
           value.typeId() == QMetaType::Double;
}

// The whole number nearest to `value`, a half to the even one, where it fits the store's
// 32-bit field.
std::optional<int> fittingWholeNumber(const std::optional<double>& value) {
    if (!value) return std::nullopt;
    const double whole = figures::toEven(*value);
    if (whole < static_cast<double>(std::numeric_limits<int>::min()) ||
        whole > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(whole);
}

}  // namespace

std::optional<int> wholeNumber(const QString& text) {
    return fittingWholeNumber(figures::read(text));
}

std::optional<int> storedWholeNumber(const QString& text) {
    return fittingWholeNumber(figures::stored(QVariant(text)));
}

std::optional<double> amount(const QString& text) {
    const std::optional<double> value = figures::read(text);
    if (!value || std::fabs(*value) > crop::kLargestAmount) return std::nullopt;
    return value;
}

QString listed(const QVariant& stored) {
    if (!isNumber(stored)) return stored.toString();
    const QLocale locale = ungrouped();
    if (stored.typeId() == QMetaType::Double)
        return locale.toString(stored.toDouble(), 'f', QLocale::FloatingPointShortest);
    return locale.toString(stored.toLongLong());
}

QString grouped(double value) { return figures::fixed(value, 2, QLocale()); }

QString plain(double value) { return figures::fixed(value, 2, ungrouped()); }

}  // namespace numbers
