#pragma once

#include <QDate>

#include "platform/report/Data.h"
#include "platform/report/Document.h"
#include "platform/report/Layout.h"

namespace report {

struct Options {
    QDate date;  // what "%d" prints; today when not set
};

// Lays `data` out through `layout` into pages of the layout's paper in its
// orientation:
// - the report header once, then on every page the page header at the top and the page
//   footer at the bottom; between them the report's rows (group header, detail rows and
//   group footer per group when the layout and the data are grouped), then the report
//   footer;
// - a band kept together that does not fit on the rest of a page starts the next page;
//   any other band prints as far as the page allows and continues on the next page, cut
//   above the first text or box that would cross the page's end, so that each prints
//   whole and everything below the cut moves to the next page by the same amount; a rest
//   that prints nothing (a band's empty bottom) is left off and starts no page;
// - a page break before or after a band starts a new page only when the page already
//   holds something and something is left to print, so no page is ever blank;
// - a label's caption codes "%i" (the title), "%d" (the date), "%p" (this page's number)
//   and "%P" (the number of pages) are replaced once; what they print, every value of
//   the data and a caption marked literal (one that comes from outside the layout) print
//   as they stand;
// - a function prints the sum of its field over its group's rows in a group band, else
//   over all rows.
Document layOut(const Layout& layout, const Data& data, const Options& options = {});

// The caption a label prints, with the codes replaced as above.
QString expandCaption(const QString& caption, const QString& title, const QDate& date, int page,
                      int pageCount);

}  // namespace report
