#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "store/Amounts.h"

// The one way the windows read numbers typed by the user and write numbers into lists:
// the user's own number format, nothing depending on it once a value leaves a form. A text
// is read by figures::read, a stored value by figures::stored (platform/Figures.h).
namespace numbers {

// A quantity or an acreage: rounded as figures::toEven rounds, a half to the even
// neighbour, to a whole number that fits the store's 32-bit field. None when `text` is not a number
// or the number does not fit.
std::optional<int> wholeNumber(const QString& text);
// The same for a stored text, read as figures::stored reads one: in any locale's form.
std::optional<int> storedWholeNumber(const QString& text);

// An amount of money or a rate: none when `text` is not a number or lies beyond
// crop::kLargestAmount either way.
std::optional<double> amount(const QString& text);

// A stored value as a list writes it in a plain cell: a number in the user's format with the
// decimals it has and no digit grouping ("12,5" in de_DE), anything else as its text.
QString listed(const QVariant& stored);

// Two decimals with digit grouping, "###,#0.#0": 1,234.56; rounded as figures::fixed rounds,
// as the reports round.
QString grouped(double value);
// Two decimals without digit grouping, "##0.#0": 1234.56.
QString plain(double value);

}  // namespace numbers
