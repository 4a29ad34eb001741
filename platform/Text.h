#pragma once

#include <QString>

namespace platform {

// Drops leading and trailing blanks (U+0020) only; tabs and line breaks stay.
// QString::trimmed() would strip every kind of white space.
inline QString trimBlanks(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' ')) ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' ')) --last;
    return text.mid(first, last - first);
}

}  // namespace platform
