#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// The store keeps dates as ISO text; the windows show them in the user's short date
// form. These are the only conversions between the two.
namespace dates {

// A stored date, "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS", as a calendar date; an invalid
// date for a Null or anything else.
QDate fromStored(const QVariant& value);

// The user's short date form, always with a four-digit year (some locales' short form
// has two, which would make 1925 and 2025 one text).
QString shortFormat();
QString shortText(const QDate& date);

// A stored date that the store writes back the same: "YYYY-MM-DD" as the day at midnight,
// "YYYY-MM-DD HH:MM:SS" (not midnight) as that time; none for anything else.
std::optional<QDateTime> asWritten(const QVariant& value);

// A picker's date as the store takes it: the day itself, at midnight.
QDateTime forStore(const QDate& date);

}  // namespace dates
