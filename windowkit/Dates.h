#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

// The store keeps dates as ISO text; the windows show them in the user's short date
// form. These are the only conversions between the two.
namespace dates {

// The day, and its time of day, that a stored date names; none for a Null, an empty text
// or any other text. Records from older versions and other programs spell a day in
// several ways, each read here, blanks aside:
// - ISO 8601's "YYYY-MM-DD" (a month and a day also of one digit), alone or with a time
//   of day after a blank or a "T": h:mm or h:mm:ss, with or without a fraction of a second
//   (dropped: the store keeps whole seconds) and a zone ("Z", +hh:mm, +hhmm), read as the
//   day and the time of day it writes;
// - the user's short date form with a four-digit or a two-digit year ("4/10/2024" or
//   "4/10/24" in en_US, "10.04.2024" in de_DE), alone or with a time of day, with or
//   without AM/PM.
// A day without a time of day is at midnight. The day and the time of day are those written,
// in Qt::UTC, which has every one of them: no local instant is made of them.
std::optional<QDateTime> read(const QVariant& stored);

// A moment that read() gives, as a key that orders by the day and the time of day it
// writes, whatever the zone of a QDateTime handed to read().
using WrittenMoment = std::pair<qint64, int>;
WrittenMoment writtenMoment(const QDateTime& moment);

// A day written in the user's short form, with a four-digit year or a two-digit one read
// by the century rule of twoDigitYear; none for any other text.
std::optional<QDate> readShort(const QString& text);
// The year a two-digit year stands for: the one of the years from 80 before this year to
// 19 after it that ends in those digits (24 is 2024, 99 is 1999).
int twoDigitYear(int digits);

// The day alone that a stored date names; an invalid date for a value that names none.
QDate fromStored(const QVariant& value);

// The user's short date form, always with a four-digit year (some locales' short form
// has two, which would make 1925 and 2025 one text).
QString shortFormat();
QString shortText(const QDate& date);
// A list's cell of a stored date: its day in the short form; a value that names no day
// as it is stored.
QString listText(const QVariant& stored);

// A picker's date as the store takes it: the day itself, at midnight in Qt::UTC, where every
// day has one (a local midnight is skipped or repeated on some days in some zones).
QDateTime forStore(const QDate& date);

// The windows' today: the system clock's day, or the day a test has set.
QDate today();
// Makes today() give `day`, for a test that needs today to be a given day; an invalid date
// gives the system clock's day again.
void setToday(const QDate& day);

}  // namespace dates
