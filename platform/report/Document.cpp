/*
 * Answers what a laid-out item prints and which items a named control left on a page. A text's
 * value comes from the shared rows or from the values list, then passes through its control's
 * format.
 */
#include "platform/report/Document.h"

#include "platform/report/Format.h"

namespace report {

QVariant Document::value(const TextItem& item) const {
    if (item.value < 0) {
        // A negative value counts back into values: -1 is index 0, -3 is index 2. An index past
        // the list reads null.
        const auto index = static_cast<std::size_t>(-1 - static_cast<qint64>(item.value));
        return index < values.size() ? values[index] : QVariant();
    }
    if (!rows) return {};
    return rows->cell(static_cast<std::size_t>(item.value),
                      controls[static_cast<std::size_t>(item.control)].column);
}

QString Document::text(const TextItem& item) const {
    return formatValue(value(item), controls[static_cast<std::size_t>(item.control)].format,
                       readDate);
}

QStringList Document::textsOf(int page, const QString& name) const {
    QStringList found;
    // A page outside 0 to pageCount() - 1 gives an empty list.
    if (page < 0 || page >= pageCount()) return found;
    for (const TextItem& item : pages[static_cast<std::size_t>(page)].texts) {
        // Every matching item counts, in the order it was printed.
        if (controls[static_cast<std::size_t>(item.control)].name == name) found << text(item);
    }
    return found;
}

const TextItem* Document::find(int page, const QString& name) const {
    if (page < 0 || page >= pageCount()) return nullptr;
    for (const TextItem& item : pages[static_cast<std::size_t>(page)].texts) {
        if (controls[static_cast<std::size_t>(item.control)].name == name) return &item;
    }
    return nullptr;
}

std::vector<QLine> Document::linesOf(int page, const QString& name) const {
    std::vector<QLine> found;
    if (page < 0 || page >= pageCount()) return found;
    for (const LineItem& item : pages[static_cast<std::size_t>(page)].lines) {
        if (controls[static_cast<std::size_t>(item.control)].name == name)
            found.push_back(item.line());
    }
    return found;
}

QStringList Document::allTextsOf(const QString& name) const {
    QStringList found;
    for (int page = 0; page < pageCount(); ++page) found << textsOf(page, name);
    return found;
}

}  // namespace report
