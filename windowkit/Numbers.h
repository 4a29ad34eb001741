#pragma once

#include <QString>
#include <QVariant>
#include <optional>

#include "store/Amounts.h"

// The one way the windows read numbers typed by the user and write numbers into lists:
// the user's own number format, nothing depending on it once a value leaves a form.
namespace numbers {

// Reads `text` as one number in the user's number format: an optional sign, digits
// (optionally grouped), at most one decimal separator, an optional exponent, the
// currency sign where the user's format writes it ("$1,234.56", "1.234,56 €"), blanks
// around it. None for anything else, and for a number that is not finite.
std::optional<double> parse(const QString& text);

// A quantity or an acreage: rounded half to even to a whole number that fits the
// store's 32-bit field. None when `text` is not a number or the number does not fit.
std::optional<int> wholeNumber(const QString& text);

// An amount of money or a rate: none when `text` is not a number or lies beyond
// crop::kLargestAmount either way.
std::optional<double> amount(const QString& text);

// The number a stored amount stands for: a stored number as it is, a text as parse reads
// it ("1,234.50", "$12.50" in en_US). None for any other text and for a blob.
std::optional<double> storedAmount(const QVariant& stored);

// A stored value as a list writes it in a plain cell: a number in the user's format with the
// decimals it has and no digit grouping ("12,5" in de_DE), anything else as its text.
QString listed(const QVariant& stored);

// Two decimals with digit grouping, "###,#0.#0": 1,234.56.
QString grouped(double value);
// Two decimals without digit grouping, "##0.#0": 1234.56.
QString plain(double value);

}  // namespace numbers
