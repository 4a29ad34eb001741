#include "platform/Figures.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Text.h"
#include "platform/db/ResultSet.h"

namespace figures {
namespace {

// The bidirectional marks some locales write around a sign or a currency sign (U+061C
// before an Arabic minus, U+200E before a Persian one, U+200F after an Egyptian pound).
// They show nothing, so they mean nothing in a number.
bool isMark(QChar c) { return c == QChar(0x200E) || c == QChar(0x200F) || c == QChar(0x061C); }

QString withoutMarks(QString text) {
    text.removeIf(isMark);
    return text;
}

using platform::isGap;

// How one locale writes a number, as the reader takes it apart.
struct NumberForm {
    QLocale locale;
    QStringList negativeSigns;
    QStringList positiveSigns;
    QString currency;
    QString decimalPoint;
    QString groupSeparator;
    bool gapGroups = false;  // the locale groups with a blank of some kind
    char32_t zeroDigit = U'0';
    QStringList exponents;
    int firstGroup = 3;  // digits in the group before the decimal mark
    int otherGroups = 3;
    bool parenthesesNegative = false;

    explicit NumberForm(const QLocale& of) : locale(of) {
        negativeSigns = {QStringLiteral("-"), withoutMarks(of.negativeSign())};
        positiveSigns = {QStringLiteral("+"), withoutMarks(of.positiveSign())};
        currency = withoutMarks(of.currencySymbol());
        decimalPoint = of.decimalPoint();
        groupSeparator = of.groupSeparator();
        gapGroups = groupSeparator.size() == 1 && isGap(groupSeparator.front());
        const QList<uint> zero = of.zeroDigit().toUcs4();
        if (!zero.isEmpty()) zeroDigit = zero.front();
        exponents = {withoutMarks(of.exponential()), QStringLiteral("e")};
        // The group sizes as the locale writes a long number ("12,34,56,78,90,123").
        QLocale grouping = of;
        grouping.setNumberOptions(QLocale::DefaultNumberOptions);
        const QStringList groups = grouping.toString(1234567890123LL).split(groupSeparator);
        if (groups.size() > 2 && !groupSeparator.isEmpty()) {
            firstGroup = static_cast<int>(groups.back().toUcs4().size());
            otherGroups = static_cast<int>(groups.at(groups.size() - 2).toUcs4().size());
        }
        parenthesesNegative = platform::trimBlanks(withoutMarks(of.toCurrencyString(-1.0)))
                                  .startsWith(QLatin1Char('('));
    }

    // The value of a digit of the locale's or an ASCII digit; -1 for any other character.
    int digitAt(const QString& text, qsizetype& at) const {
        const QChar c = text.at(at);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            ++at;
            return c.unicode() - u'0';
        }
        char32_t code = c.unicode();
        qsizetype width = 1;
        if (c.isHighSurrogate() && at + 1 < text.size() && text.at(at + 1).isLowSurrogate()) {
            code = QChar::surrogateToUcs4(c, text.at(at + 1));
            width = 2;
        }
        if (code < zeroDigit || code > zeroDigit + 9) return -1;
        at += width;
        return static_cast<int>(code - zeroDigit);
    }

    bool groupSeparatorAt(const QString& text, qsizetype& at) const {
        if (gapGroups ? isGap(text.at(at)) : startsAt(text, at, groupSeparator)) {
            at += gapGroups ? 1 : groupSeparator.size();
            return true;
        }
        return false;
    }

    static bool startsAt(const QString& text, qsizetype at, const QString& part) {
        return !part.isEmpty() && QStringView(text).mid(at).startsWith(part, Qt::CaseInsensitive);
    }

    // Takes a sign at `at`: -1, +1, or 0 when there is none.
    int signAt(const QString& text, qsizetype& at) const {
        for (const QString& sign : negativeSigns)
            if (startsAt(text, at, sign)) {
                at += sign.size();
                return -1;
            }
        for (const QString& sign : positiveSigns)
            if (startsAt(text, at, sign)) {
                at += sign.size();
                return 1;
            }
        return 0;
    }

    // Whether a run of group sizes, from the first group of the number on, is grouped as
    // the locale groups: the group before the decimal mark firstGroup long, the others
    // otherGroups long but the first, which may be shorter.
    bool groupedAsWritten(const std::vector<int>& sizes) const {
        if (sizes.size() < 2) return true;
        if (sizes.back() != firstGroup) return false;
        for (std::size_t i = 1; i + 1 < sizes.size(); ++i)
            if (sizes[i] != otherGroups) return false;
        const int longestFirst =
            sizes.size() == 2 ? std::max(firstGroup, otherGroups) : otherGroups;
        return sizes.front() >= 1 && sizes.front() <= longestFirst;
    }

    // The number's digits, grouping, decimal mark and exponent, without a sign or a
    // currency sign, as the C form that std::from_chars reads.
    std::optional<std::string> body(const QString& text) const {
        std::string c;
        std::vector<int> groups{0};
        bool point = false;
        bool mantissaDigits = false;
        qsizetype at = 0;
        while (at < text.size()) {
            const int digit = digitAt(text, at);
            if (digit >= 0) {
                c += static_cast<char>('0' + digit);
                mantissaDigits = true;
                if (!point) ++groups.back();
                continue;
            }
            if (!point && groups.back() > 0 && groupSeparatorAt(text, at)) {
                groups.push_back(0);
                continue;
            }
            if (!point && startsAt(text, at, decimalPoint)) {
                at += decimalPoint.size();
                point = true;
                c += '.';
                continue;
            }
            for (const QString& exponent : exponents) {
                if (!mantissaDigits || !startsAt(text, at, exponent)) continue;
                qsizetype after = at + exponent.size();
                const int sign = signAt(text, after);
                std::string power;
                while (after < text.size()) {
                    const int d = digitAt(text, after);
                    if (d < 0) break;
                    power += static_cast<char>('0' + d);
                }
                if (power.empty() || after != text.size()) return std::nullopt;
                if (!groupedAsWritten(groups)) return std::nullopt;
                return c + (sign < 0 ? "e-" : "e") + power;
            }
            return std::nullopt;
        }
        if (!mantissaDigits || !groupedAsWritten(groups)) return std::nullopt;
        return c;
    }

    std::optional<double> read(const QString& written) const {
        QString text = withoutMarks(written);
        qsizetype from = 0;
        qsizetype to = text.size();
        while (from < to && isGap(text.at(from))) ++from;
        while (to > from && isGap(text.at(to - 1))) --to;
        bool parenthesised = false;
        if (parenthesesNegative && to - from >= 2 && text.at(from) == QLatin1Char('(') &&
            text.at(to - 1) == QLatin1Char(')')) {
            parenthesised = true;
            ++from;
            --to;
        }
        text = text.mid(from, to - from);
        qsizetype at = 0;
        qsizetype end = text.size();
        int sign = signAt(text, at);
        bool currencyFirst = false;
        qsizetype afterSign = at;
        while (afterSign < end && isGap(text.at(afterSign))) ++afterSign;
        if (startsAt(text, afterSign, currency)) {
            currencyFirst = true;
            at = afterSign + currency.size();
            while (at < end && isGap(text.at(at))) ++at;
            if (sign == 0) sign = signAt(text, at);
        }
        if (!currencyFirst && !currency.isEmpty() && end - at > currency.size() &&
            QStringView(text).mid(end - currency.size()).compare(currency, Qt::CaseInsensitive) ==
                0) {
            end -= currency.size();
            while (end > at && isGap(text.at(end - 1))) --end;
        }
        if (parenthesised && sign != 0) return std::nullopt;
        if (at >= end) return std::nullopt;
        const std::optional<std::string> c = body(text.mid(at, end - at));
        if (!c) return std::nullopt;
        double value = 0;
        const auto [last, fault] = std::from_chars(c->data(), c->data() + c->size(), value);
        if (fault != std::errc() || last != c->data() + c->size() || !std::isfinite(value))
            return std::nullopt;
        return (sign < 0 || parenthesised) ? -value : value;
    }
};

// The user's form, made again only when the user's locale has changed.
const NumberForm& usersForm() {
    thread_local std::optional<NumberForm> form;
    const QLocale locale;
    if (!form || !(form->locale == locale)) form.emplace(locale);
    return *form;
}

const NumberForm& cForm() {
    thread_local const NumberForm form(QLocale::c());
    return form;
}

// The digit `digit` as `locale` writes it.
QString localDigit(const QList<uint>& zero, int digit) {
    if (zero.isEmpty()) return QString(QChar(u'0' + digit));
    const char32_t code = zero.front() + static_cast<char32_t>(digit);
    return QString::fromUcs4(&code, 1);
}

}  // namespace

std::optional<double> read(const QString& text) {
    const QString trimmed = platform::trimBlanks(text);
    if (trimmed.isEmpty()) return std::nullopt;
    if (const std::optional<double> local = usersForm().read(trimmed)) return local;
    return cForm().read(trimmed);
}

std::optional<double> stored(const QVariant& value) {
    // A yes/no is kept as a whole number but is no figure.
    if (value.typeId() == QMetaType::Bool) return std::nullopt;
    switch (db::storageClass(value)) {
        case db::StorageClass::Integer:
        case db::StorageClass::Real:
            return value.toDouble();
        case db::StorageClass::Text:
            if (value.typeId() != QMetaType::QString) return std::nullopt;
            return read(value.toString());
        case db::StorageClass::Null:
        case db::StorageClass::Blob:
            break;
    }
    return std::nullopt;
}

QString fixed(double value, int decimals, const QLocale& locale) {
    // The shortest decimal form that reads back as `value`, written out without an
    // exponent: at most 309 digits before the point and 327 after it.
    std::array<char, 700> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                       std::fabs(value), std::chars_format::fixed);
    if (written.ec != std::errc() || !std::isfinite(value))
        return locale.toString(value, 'f', decimals);
    const std::string shortest(buffer.data(), written.ptr);
    const std::size_t point = shortest.find('.');
    std::string whole = shortest.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : shortest.substr(point + 1);
    const auto places = static_cast<std::size_t>(std::max(decimals, 0));
    const bool up = fraction.size() > places && fraction[places] >= '5';
    fraction.resize(places, '0');
    if (up) {
        // A half or more of the last place shown: one more in it, carried leftwards.
        std::string digits = whole + fraction;
        std::size_t at = digits.size();
        while (at > 0 && digits[at - 1] == '9') digits[--at] = '0';
        if (at == 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[at - 1];
        whole = digits.substr(0, digits.size() - places);
        fraction = digits.substr(digits.size() - places);
    }
    unsigned long long wholeNumber = 0;
    const auto [end, fault] =
        std::from_chars(whole.data(), whole.data() + whole.size(), wholeNumber);
    // Beyond the largest whole number a double holds to the unit there is nothing to round.
    if (fault != std::errc() || end != whole.data() + whole.size())
        return locale.toString(value, 'f', decimals);
    QString text = locale.toString(wholeNumber);
    if (places > 0) {
        text += locale.decimalPoint();
        const QList<uint> zero = locale.zeroDigit().toUcs4();
        for (const char digit : fraction) text += localDigit(zero, digit - '0');
    }
    const bool nonZero = wholeNumber != 0 || fraction.find_first_not_of('0') != std::string::npos;
    if (value < 0 && nonZero) text.prepend(locale.negativeSign());
    return text;
}

}  // namespace figures
