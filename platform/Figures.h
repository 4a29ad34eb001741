#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

// The one reader of a number written as text and the one rounding of a number to the
// places a list or a report shows: whatever reads or prints a figure goes through here,
// so that a value reads, rounds and adds up the same in every window and on every page.
namespace figures {

// The number `text` stands for, read first in the user's number format, then in the C
// form ("1234.5", "1,234.5"). The user's format is read as the program writes it (the
// locale's digits, grouping, decimal mark and sign, with its bidirectional marks) and as
// a user of that locale writes it by hand: the locale's currency sign before or after the
// number, a sign of the number before or after that currency sign, blanks or no-break
// spaces around the currency sign, a blank or either no-break space where the locale
// groups with one, and the whole in parentheses where the locale writes a negative amount
// so. Blanks around the whole are dropped. None for anything else and for a number that is
// not finite.
std::optional<double> read(const QString& text);

// The number a stored value stands for: an INTEGER or a REAL as it is, a text as read
// reads it; none for Null, a yes/no, bytes and any other text.
std::optional<double> stored(const QVariant& value);

// `value` rounded to `decimals` places, a half away from zero, and written in `locale`
// with its digits, decimal mark and sign, grouped unless the locale omits the group
// separator. The rounding starts from the shortest decimal form that gives the value back
// (2.675, not the binary 2.67499999...), so a value rounds as it was written. Zero has no
// sign. Figures beyond the cents a double can hold (from 1E+19 up) are written as the
// locale writes them.
QString fixed(double value, int decimals, const QLocale& locale);

}  // namespace figures
