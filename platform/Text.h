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

// How `a` and `b` stand in the user's alphabetical order (below 0: `a` first; 0: alike),
// as the record lists sort their texts and the reports order names.
inline int alphabeticalOrder(QStringView a, QStringView b) {
    return QString::localeAwareCompare(a, b);
}

// A blank, or a no-break space (U+00A0, U+202F), as a locale writes one between the parts
// of a date or a number.
inline bool isGap(QChar c) {
    return c == QLatin1Char(' ') || c == QChar(0x00A0) || c == QChar(0x202F);
}

// The text with its control characters and line separators written out visibly (\r, \n,
// \t, \u001B, \u2028), so that a value quoted in a message or a log line stays on
// that one line.
inline QString visibleControls(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\r')
            result += QStringLiteral("\\r");
        else if (code == u'\n')
            result += QStringLiteral("\\n");
        else if (code == u'\t')
            result += QStringLiteral("\\t");
        else if (c.category() == QChar::Other_Control || code == 0x2028 || code == 0x2029)
            result += QStringLiteral("\\u") +
                      QString::number(uint(code), 16).toUpper().rightJustified(4, QLatin1Char('0'));
        else
            result += c;
    }
    return result;
}

}  // namespace platform
