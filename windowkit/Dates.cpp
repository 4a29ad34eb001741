#include "windowkit/Dates.h"

#include <QLocale>
#include <QRegularExpression>

#include "platform/Text.h"

namespace dates {
namespace {

using platform::isGap;

QDate setDay;  // the day a test has made today; invalid: the clock's

// "AM", "p.m.", the locale's own texts: letters alone, in any case.
QString markerKey(const QString& text) {
    QString key;
    for (const QChar c : text)
        if (c.isLetter()) key += c;
    return key.toCaseFolded();
}

// A time of day: ISO's hh:mm[:ss[.fff]][zone], or as a clock writes it, h:mm[:ss] with an
// optional AM/PM; an hour also of one digit. A fraction of a second and a zone are dropped:
// the time of day is the one written.
std::optional<QTime> timeOfDay(const QString& text, bool iso) {
    static const QRegularExpression isoForm(QStringLiteral(
        "^(\\d{1,2}):(\\d{2})(?::(\\d{2})(?:[.,]\\d+)?)?(?:Z|[+-]\\d{2}(?::?\\d{2})?)?$"));
    static const QRegularExpression clockForm(QStringLiteral(
        "^(\\d{1,2})[:.](\\d{2})(?:[:.](\\d{2})(?:[.,]\\d+)?)?[ \\x{00A0}\\x{202F}]*(\\D*)$"));
    const QRegularExpressionMatch match = (iso ? isoForm : clockForm).match(text);
    if (!match.hasMatch()) return std::nullopt;
    int hour = match.captured(1).toInt();
    const int minute = match.captured(2).toInt();
    const int second = match.captured(3).isEmpty() ? 0 : match.captured(3).toInt();
    const QString marker = iso ? QString() : markerKey(match.captured(4));
    if (!marker.isEmpty()) {
        const QLocale locale;
        const bool am = marker == markerKey(locale.amText()) || marker == QStringLiteral("am");
        const bool pm = marker == markerKey(locale.pmText()) || marker == QStringLiteral("pm");
        if ((!am && !pm) || hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const QTime time(hour, minute, second);
    if (!time.isValid()) return std::nullopt;
    return time;
}

// The day and the time of day as the clock read, also where the local clock skipped or
// repeated them.
QDateTime stamp(const QDate& day, const QTime& time) { return QDateTime(day, time, Qt::UTC); }

std::optional<QDateTime> isoDate(const QString& text) {
    static const QRegularExpression form(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](.*))?$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QDate day(match.captured(1).toInt(), match.captured(2).toInt(),
                    match.captured(3).toInt());
    if (!day.isValid()) return std::nullopt;
    if (match.capturedStart(4) < 0) return forStore(day);
    const std::optional<QTime> time = timeOfDay(match.captured(4), true);
    if (!time) return std::nullopt;
    return stamp(day, *time);
}

// The user's short date, alone or followed by a time of day after a gap.
std::optional<QDateTime> localDate(const QString& text) {
    if (const std::optional<QDate> whole = readShort(text)) return forStore(*whole);
    for (qsizetype at = 1; at < text.size(); ++at) {
        if (!isGap(text.at(at)) || isGap(text.at(at - 1))) continue;
        const std::optional<QDate> day = readShort(text.left(at));
        if (!day) continue;
        qsizetype from = at;
        while (from < text.size() && isGap(text.at(from))) ++from;
        const std::optional<QTime> time = timeOfDay(text.mid(from), false);
        if (time) return stamp(*day, *time);
    }
    return std::nullopt;
}

}  // namespace

std::optional<QDateTime> read(const QVariant& stored) {
    switch (stored.typeId()) {
        case QMetaType::QDate:
            if (stored.toDate().isValid()) return forStore(stored.toDate());
            return std::nullopt;
        case QMetaType::QDateTime: {
            // The day and the time of day it holds, also a local one that names no instant.
            const QDateTime held = stored.toDateTime();
            if (held.date().isValid() && held.time().isValid())
                return stamp(held.date(), held.time());
            return std::nullopt;
        }
        case QMetaType::QString:
            break;
        default:
            return std::nullopt;  // Null, a number, bytes
    }
    const QString text = platform::trimBlanks(stored.toString());
    if (text.isEmpty()) return std::nullopt;
    if (std::optional<QDateTime> day = isoDate(text)) return day;
    return localDate(text);
}

int twoDigitYear(int digits) {
    const int thisYear = today().year();
    int year = thisYear - thisYear % 100 + digits;
    if (year > thisYear + 19) year -= 100;
    if (year < thisYear - 80) year += 100;
    return year;
}

std::optional<QDate> readShort(const QString& text) {
    const QLocale locale;
    const QString format = shortFormat();
    // Qt also reads a year of one or two digits for "yyyy", as a year of the first century.
    const QDate whole = locale.toDate(text, format);
    if (whole.isValid() && whole.year() >= 100) return whole;
    // The same form with "yy", which Qt reads as a year of the 1900s.
    static const QRegularExpression fullYear(QStringLiteral("y+"));
    QString shortYear = format;
    shortYear.replace(fullYear, QStringLiteral("yy"));
    const QDate day = locale.toDate(text, shortYear);
    if (day.isValid()) {
        const QDate read(twoDigitYear(day.year() % 100), day.month(), day.day());
        if (read.isValid()) return read;
    }
    // A day the 1900s lack (29 February 1900 for "2/29/00"): the year written out in full
    // by the century rule, tried at each run of two digits, in the four-digit form.
    static const QRegularExpression twoDigits(QStringLiteral("(?<![0-9])[0-9]{2}(?![0-9])"));
    for (auto found = twoDigits.globalMatch(text); found.hasNext();) {
        const QRegularExpressionMatch digits = found.next();
        const int year = twoDigitYear(digits.captured().toInt());
        QString written = text;
        written.replace(digits.capturedStart(), digits.capturedLength(), QString::number(year));
        const QDate full = locale.toDate(written, format);
        if (full.isValid() && full.year() == year) return full;
    }
    return std::nullopt;
}

WrittenMoment writtenMoment(const QDateTime& moment) {
    return {moment.date().toJulianDay(), moment.time().msecsSinceStartOfDay()};
}

QDate fromStored(const QVariant& value) {
    const std::optional<QDateTime> stored = read(value);
    return stored ? stored->date() : QDate();
}

QString shortFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    static const QRegularExpression shortYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(shortYear, QStringLiteral("yyyy"));
    return format;
}

QString shortText(const QDate& date) {
    if (!date.isValid()) return {};
    return QLocale().toString(date, shortFormat());
}

QString listText(const QVariant& stored) {
    const QDate day = fromStored(stored);
    return day.isValid() ? shortText(day) : stored.toString();
}

QDateTime forStore(const QDate& date) { return stamp(date, QTime(0, 0)); }

QDate today() { return setDay.isValid() ? setDay : QDate::currentDate(); }

void setToday(const QDate& day) { setDay = day; }

}  // namespace dates
