#include "windowkit/Numbers.h"

#include <QLocale>
#include <cmath>
#include <limits>

#include "platform/Text.h"

namespace numbers {

namespace {

// A blank between the currency sign and the number: the one typed, or the no-break
// space the locale itself writes there ("12,50 €").
bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QChar(0x00A0); }

// `text` without the locale's currency sign, where the locale writes it: before the number
// ("$12.50", "-$12.50") or after it ("12,50 €"), with or without a blank between; a sign
// of the number comes first. The text as it stands when it holds no currency sign there;
// none when the currency sign stands alone or a second sign of the number follows it.
std::optional<QString> withoutCurrencySign(const QString& text, const QLocale& locale) {
    const QString currency = locale.currencySymbol();
    if (currency.isEmpty()) return text;
    const auto leadingSign = [&locale](const QString& s) {
        for (const QString& sign : {locale.negativeSign(), locale.positiveSign()})
            if (!sign.isEmpty() && s.startsWith(sign)) return sign;
        return QString();
    };
    const QString sign = leadingSign(text);
    QString number = text.mid(sign.size());
    if (locale.toCurrencyString(1.0).startsWith(currency)) {
        if (!number.startsWith(currency)) return text;
        number.remove(0, currency.size());
        while (!number.isEmpty() && isBlank(number.front())) number.remove(0, 1);
    } else {
        if (!number.endsWith(currency)) return text;
        number.chop(currency.size());
        while (!number.isEmpty() && isBlank(number.back())) number.chop(1);
    }
    if (number.isEmpty() || !leadingSign(number).isEmpty()) return std::nullopt;
    return sign + number;
}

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

}  // namespace

std::optional<double> parse(const QString& text) {
    const QString trimmed = platform::trimBlanks(text);
    if (trimmed.isEmpty()) return std::nullopt;
    const QLocale locale;
    const std::optional<QString> number = withoutCurrencySign(trimmed, locale);
    if (!number) return std::nullopt;
    bool ok = false;
    const double value = locale.toDouble(*number, &ok);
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
    if (!value || std::fabs(*value) > crop::kLargestAmount) return std::nullopt;
    return value;
}

std::optional<double> storedAmount(const QVariant& stored) {
    if (isNumber(stored)) return stored.toDouble();
    if (stored.typeId() != QMetaType::QString) return std::nullopt;
    return parse(stored.toString());
}

QString listed(const QVariant& stored) {
    if (!isNumber(stored)) return stored.toString();
    const QLocale locale = ungrouped();
    if (stored.typeId() == QMetaType::Double)
        return locale.toString(stored.toDouble(), 'f', QLocale::FloatingPointShortest);
    return locale.toString(stored.toLongLong());
}

QString grouped(double value) { return QLocale().toString(value, 'f', 2); }

QString plain(double value) { return ungrouped().toString(value, 'f', 2); }

}  // namespace numbers
