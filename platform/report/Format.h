#pragma once

#include <QString>
#include <QVariant>

#include "platform/report/Layout.h"

namespace report {

// `value` as the layouts print it through `format`, always in English (United States):
// Currency "$1,234.50" ("-$5.00" below zero), WholeNumber, TwoDecimals "2.50", each
// rounded as figures::fixed rounds, from a number or a text that figures::stored reads, Date
// "3/7/2004" from a date value or a stored value that `readDate` reads as that day (a time of day
// is dropped). Null prints nothing; a value the format can't read prints unchanged. Every
// magnitude prints in digits, as the lists write it ("$1,000,000,000,000,000.00"); a value beyond
// the largest number (a sum that overflowed) prints the overflow mark.
QString formatValue(const QVariant& value, Format format, const DateReader& readDate = {});

// Whether formatValue prints `value` through `format` as the figures of a number (or the
// overflow mark), which are never cut but made smaller: a value figures::stored reads
// through a number format, or a value stored as a number without a format. A text without
// a format is a text, digits and all, and is cut as any text.
bool isFigure(const QVariant& value, Format format);

// What a number beyond the largest prints in place of its figures.
QString overflowMark();

}  // namespace report
