#include "windowkit/Numbers.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "platform/Text.h"

namespace numbers {

std::optional<double> parse(const QString& text) {
    const QString trimmed = platform::trimBlanks(text);
    if (trimmed.isEmpty()) return std::nullopt;
    bool ok = false;
    const double value = QLocale().toDouble(trimmed, &ok);
    // The locale reads "inf" and "nan" too; neither is a number anyone can store.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<int> wholeNumber(const QString& text) {
    const std::optional<double> value = parse(text);
    if (!value) return std::nullopt;
    // nearbyint rounds half to even in the default rounding mode; qRound does not.
    const double whole = std::nearbyint(*value);
    if (whole < static_cast<double>(std::numeric_limits<int>::min()) ||
        whole > static_cast<double>(std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(whole);
}

std::optional<double> amount(const QString& text) {
    const std::optional<double> value = parse(text);
    if (!value || std::fabs(*value) > kLargestAmount) return std::nullopt;
    return value;
}

QString grouped(double value) { return QLocale().toString(value, 'f', 2); }

QString plain(double value) {
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    return locale.toString(value, 'f', 2);
}

}  // namespace numbers
