#include "platform/Figures.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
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

// What a locale writes a number with: its marks, signs, digits, currency and grouping, as
// texts it writes. Two locales of one name can differ in them (Qt takes the language from
// LANG and the marks from LC_NUMERIC), and two of different names can agree.
struct Marks {
    QStringList texts;

    explicit Marks(const QLocale& of) {
        QLocale grouping = of;
        grouping.setNumberOptions(QLocale::DefaultNumberOptions);
        texts = {of.decimalPoint(),
                 of.groupSeparator(),
                 of.negativeSign(),
                 of.positiveSign(),
                 of.zeroDigit(),
                 of.exponential(),
                 of.toCurrencyString(-1.0),
                 grouping.toString(1234567890123LL),
                 grouping.toString(1000LL),
                 grouping.toString(10000LL),
                 grouping.toString(100000LL)};
    }
    bool operator==(const Marks& other) const { return texts == other.texts; }
};

// How the reader takes a text apart: as the user's own form, or as the English fallback,
// which a user of another locale may have meant otherwise.
enum class Reading { Own, Fallback };

// How one locale writes a number, as the writer puts it together and the reader takes it
// apart.
struct NumberForm {
    QStringList negativeSigns;
    QStringList positiveSigns;
    QString currency;
    QStringList decimalPoints;  // the locale's, then an ASCII point where that means nothing else
    QString groupSeparator;
    QString apostrophe;  // typed for the locale's U+2019
    char32_t zeroDigit = U'0';
    std::array<QString, 10> digits;  // as the locale writes them
    QStringList exponents;
    // Where Qt puts the group separators of a whole number: `least` digits in the group
    // before the decimal mark, `higher` in each group before that, and no group at all
    // that would leave fewer than `fewest` digits in front (the locale's minimum grouping
    // digits: pl_PL writes 1000 and 1000 000, en_US 1,000 and 1,000,000). No grouping
    // where `least` is 0.
    int least = 0;
    int higher = 0;
    int fewest = 1;
    bool parenthesesNegative = false;

    explicit NumberForm(const QLocale& of) {
        negativeSigns = {QStringLiteral("-"), withoutMarks(of.negativeSign())};
        positiveSigns = {QStringLiteral("+"), withoutMarks(of.positiveSign())};
        currency = withoutMarks(of.currencySymbol());
        groupSeparator = of.groupSeparator();
        decimalPoints = {of.decimalPoint()};
        if (groupSeparator != QLatin1String(".") && !decimalPoints.contains(QStringLiteral(".")))
            decimalPoints << QStringLiteral(".");
        if (groupSeparator == QString(QChar(0x2019))) apostrophe = QStringLiteral("'");
        const QList<uint> zero = of.zeroDigit().toUcs4();
        if (!zero.isEmpty()) zeroDigit = zero.front();
        for (std::size_t d = 0; d < digits.size(); ++d) {
            const char32_t code = zeroDigit + static_cast<char32_t>(d);
            digits[d] = QString::fromUcs4(&code, 1);
        }
        exponents = {withoutMarks(of.exponential()), QStringLiteral("e")};
        learnGrouping(of);
        parenthesesNegative = platform::trimBlanks(withoutMarks(of.toCurrencyString(-1.0)))
                                  .startsWith(QLatin1Char('('));
    }

    // The group sizes and the minimum grouping digits, from numbers as Qt writes them.
    void learnGrouping(const QLocale& of) {
        if (groupSeparator.isEmpty()) return;
        QLocale grouping = of;
        grouping.setNumberOptions(QLocale::DefaultNumberOptions);
        const QStringList groups = grouping.toString(1234567890123LL).split(groupSeparator);
        if (groups.size() < 3) return;
        least = static_cast<int>(groups.back().toUcs4().size());
        higher = static_cast<int>(groups.at(groups.size() - 2).toUcs4().size());
        qlonglong power = 1;
        for (int digits = 1; digits <= least + higher; ++digits, power *= 10) {
            if (grouping.toString(power).contains(groupSeparator)) {
                fewest = digits - least;
                break;
            }
        }
    }

    // The places, counted in digits from the left of a whole number of `digits` digits,
    // where Qt puts a group separator.
    std::vector<int> groupCuts(int digits) const {
        std::vector<int> cuts;
        if (least <= 0) return cuts;
        for (int at = digits - least; at >= fewest; at -= higher) {
            cuts.push_back(at);
            if (higher <= 0) break;
        }
        std::reverse(cuts.begin(), cuts.end());
        return cuts;
    }

    // The whole number of `ascii` digits in the locale's digits, grouped as Qt groups it.
    QString whole(const std::string& ascii, bool grouped) const {
        const std::vector<int> cuts =
            grouped ? groupCuts(static_cast<int>(ascii.size())) : std::vector<int>();
        QString text;
        text.reserve(
            static_cast<qsizetype>(2 * ascii.size() + cuts.size() * groupSeparator.size()));
        auto cut = cuts.begin();
        for (std::size_t i = 0; i < ascii.size(); ++i) {
            if (cut != cuts.end() && static_cast<std::size_t>(*cut) == i) {
                text += groupSeparator;
                ++cut;
            }
            text += localDigit(ascii[i] - '0');
        }
        return text;
    }

    // The digit `value` as the locale writes it.
    const QString& localDigit(int value) const { return digits[static_cast<std::size_t>(value)]; }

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

    // The locale's group separator, its look-alike, or a blank or either no-break space,
    // which no locale writes with another meaning between digits.
    bool groupSeparatorAt(const QString& text, qsizetype& at) const {
        if (isGap(text.at(at))) {
            ++at;
            return true;
        }
        for (const QString& separator : {groupSeparator, apostrophe}) {
            if (startsAt(text, at, separator)) {
                at += separator.size();
                return true;
            }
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
    // Qt groups in the locale: the group before the decimal mark `least` long, the others
    // `higher` long, or all `least` long where the two differ (the Western grouping beside
    // the Indian one), but the first, which is as long as Qt writes it or shorter.
    bool groupedAsWritten(const std::vector<int>& sizes) const {
        if (sizes.size() < 2) return true;
        if (least <= 0 || sizes.back() != least) return false;
        for (const int size : {higher, least}) {
            const bool middles = std::all_of(sizes.begin() + 1, sizes.end() - 1,
                                             [size](int group) { return group == size; });
            if (middles && sizes.front() >= 1 && sizes.front() <= fewest + size - 1) return true;
        }
        return false;
    }

    // The number's digits, grouping, decimal mark and exponent, without a sign or a
    // currency sign, as the C form that std::from_chars reads.
    //
    // No locale writes a first group of zeros ("0.500", "00,500", "0 500"), so a mark after
    // one is never a group separator: it is a decimal mark or nothing. The English fallback
    // takes a lone comma for a group separator only before a decimal point ("1,234.50"):
    // "1,500" typed where the user's marks are others may mean one and a half.
    std::optional<std::string> body(const QString& text, Reading reading) const {
        std::string c;
        std::vector<int> groups{0};
        int marksBetweenGroups = 0;  // the locale's group separator or its look-alike
        bool point = false;
        bool mantissaDigits = false;
        const auto grouped = [&] {
            if (reading == Reading::Fallback && marksBetweenGroups == 1 && !point) return false;
            return groupedAsWritten(groups);
        };
        qsizetype at = 0;
        while (at < text.size()) {
            const int digit = digitAt(text, at);
            if (digit >= 0) {
                c += static_cast<char>('0' + digit);
                mantissaDigits = true;
                if (!point) ++groups.back();
                continue;
            }
            const bool leadingZeros = c.find_first_not_of('0') == std::string::npos;
            if (!point && groups.back() > 0 && !leadingZeros) {
                const bool gap = isGap(text.at(at));
                if (groupSeparatorAt(text, at)) {
                    if (!gap) ++marksBetweenGroups;
                    groups.push_back(0);
                    continue;
                }
            }
            if (!point) {
                const auto mark =
                    std::find_if(decimalPoints.begin(), decimalPoints.end(),
                                 [&](const QString& point) { return startsAt(text, at, point); });
                if (mark != decimalPoints.end()) {
                    at += mark->size();
                    point = true;
                    c += '.';
                    continue;
                }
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
                if (power.empty() || after != text.size() || !grouped()) return std::nullopt;
                return c + (sign < 0 ? "e-" : "e") + power;
            }
            return std::nullopt;
        }
        if (!mantissaDigits || !grouped()) return std::nullopt;
        return c;
    }

    std::optional<double> read(const QString& written, Reading reading) const {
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
        const std::optional<std::string> c = body(text.mid(at, end - at), reading);
        if (!c) return std::nullopt;
        double value = 0;
        const auto [last, fault] = std::from_chars(c->data(), c->data() + c->size(), value);
        if (fault != std::errc() || last != c->data() + c->size() || !std::isfinite(value))
            return std::nullopt;
        return (sign < 0 || parenthesised) ? -value : value;
    }
};

// The form a locale writes, kept for the few in use (the user's, the reports', the C form)
// so that a list of thousands of figures makes each once. A form is found by what its
// locale writes, never by the locale's name; a locale object asked for again (the same data
// and options) finds its form without writing its marks.
const NumberForm& formOf(const QLocale& locale) {
    struct Kept {
        QLocale locale;
        Marks marks;
        std::shared_ptr<const NumberForm> form;
    };
    thread_local std::vector<Kept> kept;
    for (const Kept& k : kept)
        if (k.locale == locale) return *k.form;
    Marks marks(locale);
    std::shared_ptr<const NumberForm> form;
    for (const Kept& k : kept)
        if (k.marks == marks) form = k.form;
    if (!form) form = std::make_shared<const NumberForm>(locale);
    if (kept.size() >= 8) kept.erase(kept.begin());
    kept.push_back({locale, std::move(marks), std::move(form)});
    return *kept.back().form;
}

// A number as any locale's user may have typed it, ungrouped, for a stored text that the
// user's own form and the reports' do not read: the digits of one script, a decimal point,
// comma or Arabic decimal mark, and a sign before them ("2,5" stored under de_DE,
// "٢٫٥" under ar_EG).
std::optional<double> readUngroupedInAnyLocale(const QString& written) {
    const QString text = withoutMarks(platform::trimBlanks(written));
    std::string c;
    qsizetype at = 0;
    if (at < text.size() && (text.at(at) == QLatin1Char('-') || text.at(at) == QChar(0x2212))) {
        c += '-';
        ++at;
    } else if (at < text.size() && text.at(at) == QLatin1Char('+')) {
        ++at;
    }
    int zero = -1;  // the script's zero
    bool point = false;
    bool digits = false;
    for (; at < text.size(); ++at) {
        const QChar ch = text.at(at);
        const int value = ch.digitValue();
        if (value >= 0 && ch.category() == QChar::Number_DecimalDigit) {
            const int itsZero = ch.unicode() - value;
            if (zero >= 0 && itsZero != zero) return std::nullopt;
            zero = itsZero;
            c += static_cast<char>('0' + value);
            digits = true;
        } else if (!point &&
                   (ch == QLatin1Char('.') || ch == QLatin1Char(',') || ch == QChar(0x066B))) {
            point = true;
            c += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!digits) return std::nullopt;
    double value = 0;
    const auto [last, fault] = std::from_chars(c.data(), c.data() + c.size(), value);
    if (fault != std::errc() || last != c.data() + c.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The decimal digits of `magnitude` that `fixed` rounds to `places`, in the C form.
// - Below 2^53, where a double can hold a fraction, its exact value to one place more than
//   shown, where that reads back as the double: the value as written (2.675, not the binary
//   2.67499999...; every cent of 2000012345678901.25, whose shortest form stops at .2).
//   Where it does not read back, no half of the last place lies within the double's reach,
//   and its exact value to the places shown is the figure.
// - From 2^53 on every double is a whole number: its shortest form written out in digits,
//   as it was written (1.8e306, not the binary 18000000000000001245...).
std::string decimalDigits(double magnitude, std::size_t places) {
    constexpr double kWholeFrom = 9007199254740992.0;  // 2^53
    std::string buffer(std::numeric_limits<double>::max_exponent10 + places + 8, '\0');
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    if (magnitude >= kWholeFrom) {
        const auto written = std::to_chars(first, last, magnitude, std::chars_format::scientific);
        const std::string scientific(first, written.ptr);
        const std::size_t e = scientific.find('e');
        std::string digits = scientific.substr(0, e);
        digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
        const auto wholeDigits = static_cast<std::size_t>(std::stoi(scientific.substr(e + 1)) + 1);
        if (wholeDigits > digits.size()) digits.append(wholeDigits - digits.size(), '0');
        return digits;
    }
    const auto exact = [&](std::size_t decimals) {
        const auto written = std::to_chars(first, last, magnitude, std::chars_format::fixed,
                                           static_cast<int>(decimals));
        return std::string(first, written.ptr);
    };
    std::string digits = exact(places + 1);
    double back = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), back);
    return back == magnitude ? digits : exact(places);
}

}  // namespace

const QLocale& reportsLocale() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

std::optional<double> read(const QString& text) {
    const QString trimmed = platform::trimBlanks(text);
    if (trimmed.isEmpty()) return std::nullopt;
    if (const std::optional<double> own = formOf(QLocale()).read(trimmed, Reading::Own)) return own;
    return formOf(reportsLocale()).read(trimmed, Reading::Fallback);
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
            if (const std::optional<double> number = read(value.toString())) return number;
            return readUngroupedInAnyLocale(value.toString());
        case db::StorageClass::Null:
        case db::StorageClass::Blob:
            break;
    }
    return std::nullopt;
}

double toEven(double value) {
    // nearbyint rounds half to even in the default rounding mode; qRound does not.
    return std::nearbyint(value);
}

QString fixed(double value, int decimals, const QLocale& locale) {
    if (!std::isfinite(value)) return locale.toString(value, 'f', decimals);
    const auto places = static_cast<std::size_t>(std::max(decimals, 0));
    const std::string digits = decimalDigits(std::fabs(value), places);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : digits.substr(point + 1);
    const bool up = fraction.size() > places && fraction[places] >= '5';
    fraction.resize(places, '0');
    if (up) {
        // A half or more of the last place shown: one more in it, carried leftwards.
        std::string shown = whole + fraction;
        std::size_t at = shown.size();
        while (at > 0 && shown[at - 1] == '9') shown[--at] = '0';
        if (at == 0)
            shown.insert(shown.begin(), '1');
        else
            ++shown[at - 1];
        whole = shown.substr(0, shown.size() - places);
        fraction = shown.substr(shown.size() - places);
    }
    const NumberForm& form = formOf(locale);
    QString text = form.whole(whole, !locale.numberOptions().testFlag(QLocale::OmitGroupSeparator));
    if (places > 0) {
        text += locale.decimalPoint();
        for (const char digit : fraction) text += form.localDigit(digit - '0');
    }
    const bool nonZero = whole.find_first_not_of('0') != std::string::npos ||
                         fraction.find_first_not_of('0') != std::string::npos;
    if (value < 0 && nonZero) text.prepend(locale.negativeSign());
    return text;
}

}  // namespace figures
