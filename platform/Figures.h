#pragma once

#include <QLocale>
#include <QString>
#include <QVariant>
#include <optional>

// The one reader of a number written as text, the one writer of a figure and the program's
// two roundings: whatever reads, rounds or prints a figure goes through here, so that a
// value reads, rounds and adds up the same in every window and on every page.
namespace figures {

// The locale the reports print in, English (United States), whatever the user's; its form
// holds the C form ("1234.5", "1,234.5").
const QLocale& reportsLocale();

// The number `text` stands for, read first in the user's number format, then in the form
// the reports print, which holds the C form ("1234.5", "1,234.5"). A form is what a locale
// writes (its marks, signs, digits and grouping), not its name: where LC_NUMERIC differs
// from LANG, the user's form is the one of LC_NUMERIC, and the reports' stays English.
// Whatever `fixed` writes in a locale reads back here under that locale. The user's format
// is read as Qt writes it (the locale's digits, grouping with its minimum grouping digits,
// decimal mark and sign, with its bidirectional marks) and as a user of that locale writes
// it by hand:
// - ASCII digits as well as the locale's, and an ASCII point for the decimal mark where
//   the locale groups with something else ("١٢.٥" in ar_EG);
// - a blank or either no-break space between groups in every locale, an apostrophe where
//   the locale groups with U+2019 (de_CH "1'234.5"), a hyphen for the locale's minus;
// - groups as the locale sizes them, or all of the last group's size where the two differ
//   (Western grouping in hi_IN), the first no longer than Qt writes it, or shorter;
// - the locale's currency sign before or after the number, a sign of the number before or
//   after that currency sign, blanks or no-break spaces around the currency sign, and the
//   whole in parentheses where the locale writes a negative amount so.
// Where a text could mean two numbers ("1,234" where the comma is the decimal mark) the
// user's locale decides. A first group of zeros is never a group ("0.500" is a half where
// the point is a decimal mark, and nothing where it is not), and the reports' form takes a
// lone comma for a group separator only before a decimal point ("1,234.50", "1,234,567",
// not "1,500"). Blanks around the whole are dropped. None for anything else and for a
// number that is not finite.
std::optional<double> read(const QString& text);

// The number a stored value stands for: an INTEGER or a REAL as it is, a text as read
// reads it or, failing that, as any locale's user may have typed it without grouping (the
// digits of one script, a decimal point, comma or Arabic decimal mark: "2,5" stored under
// de_DE reads as 2.5 everywhere); none for Null, a yes/no, bytes and any other text.
std::optional<double> stored(const QVariant& value);

// The program's two roundings of a figure stand side by side here:
// - a number typed for a whole-number field goes to the nearest whole number, a half to
//   the even neighbour (12.5 gives 12, 13.5 gives 14, -2.5 gives -2): toEven;
// - a figure shown in a list, a box or on a report goes to its places, a half away from
//   zero (2.675 gives 2.68, -2.675 gives -2.68): fixed.

// `value` to the nearest whole number, a half to the even one.
double toEven(double value);

// `value` rounded to `decimals` places, a half away from zero, and written in `locale`
// with its digits, decimal mark and sign, grouped as Qt groups in that locale unless the
// locale omits the group separator. The rounding starts from the double's exact decimal
// value to one place more, which gives the value back where it was written so (2.675, not
// the binary 2.67499999...), so a value rounds as it was written and every cent of a large
// one stands (2000012345678901.25); a whole number from 2^53 on, which is all a double holds
// there, as its shortest form writes it (1.8e306). Every magnitude is written out in digits, never
// in an exponent form, so a list, a box and a report print the same digits. Zero has no sign.
QString fixed(double value, int decimals, const QLocale& locale);

}  // namespace figures
