#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QLocale>
#include <QPageLayout>
#include <QRectF>
#include <QSize>
#include <QString>
#include <functional>
#include <vector>

#include "platform/report/Document.h"

class QPainter;
class QPaintDevice;
class QPrinter;

// The one painter of the page model: the preview, the printer and PDF files all draw
// through paintPage.
namespace report {

// The font that prints for a layout's font: Liberation Sans, the metric twin of Arial,
// in place of Arial.
QFont printedFont(const Font& font);

// Draws page `index` with `painter`, whose device shows the whole sheet from its top-left
// corner at the device's resolution. Every text is laid out once at the PDF's resolution,
// with the widths of the font that prints, and drawn scaled on any other device: the
// screen at every zoom shows the lines and the cuts that the PDF prints. Each text is laid
// out in its own direction, the
// direction of its first letter that has one, whatever its scripts, and leaves a rule's
// width free at its box's sides:
// - a tab prints as a blank; a box of one line shows one line, each line break as a blank;
//   a box of several lines lays its text out paragraph by paragraph, split at its line
//   breaks, each paragraph in its own direction, wraps them at words in reading order and
//   shows the lines that fit wholly inside it, descenders included;
// - a box with a text always shows its first line, whatever its height: a line higher than
//   its box (a fallback font's, or at a screen's resolution) is clipped at the box's top
//   and bottom, never dropped;
// - a line that fits its box keeps the box's alignment, but a right-to-left line in a box
//   aligned left begins at its right edge; a line too wide keeps its logical beginning, the
//   longest leading part whose drawn line fits, drawn whole from the box's edge on the side
//   it begins (the right for a right-to-left line, whatever run it begins with) and cut at
//   its end;
// - only the glyphs that lie inside their box are drawn, and a PDF file's runs name the
//   characters they draw, so that the PDF's text holds exactly what its page shows, in
//   every script;
// - a number too wide for its box, formatted or not, is never cut: it prints in a smaller
//   font until it fits, clear of the box's edges;
// - two horizontal rules that meet along the page, a rule's width apart or less, print as
//   one.
void paintPage(QPainter& painter, const Document& document, int index);
// How many pages paintPage has painted in this process: the preview's tests and
// benchmarks count by it that only the pages seen are painted.
long long paintedPageCount();

// The glyphs paintPage draws for `item` of `document` on `device`, at their places on the
// sheet in the device's coordinates, and the box they are clipped at: empty where the text's
// lines fit their box, else the box, at whose top and bottom its first line is cut. Each run
// comes with the characters it stands for in a PDF's text, where its glyphs don't give them
// back through their font's character map (a conjunct, a joined form, any letter beyond
// ASCII), else none.
struct ShownText {
    std::vector<QGlyphRun> glyphs;
    std::vector<QString> characters;  // one per run
    QRectF clip;
};
ShownText shownText(const Document& document, const TextItem& item, QPaintDevice* device);

// The paper of `locale`, upright in twips: Letter where it is the custom, else A4.
QSize paperOf(const QLocale& locale = QLocale());

// The document's paper in its orientation, the whole sheet addressable.
QPageLayout pageLayoutOf(const Document& document);
void setUpPrinter(QPrinter& printer, const Document& document);

// Told after each page printed: how many are done of how many; false cancels the rest.
using Progress = std::function<bool(int done, int total)>;

// Odd or even pages, as the print dialog offers them, counted in the document.
enum class PageSet { All, Odd, Even };

// What of a document a printout holds, as the print dialog asked: a page range, all or the
// odd or even pages of it, in reverse order or not, and how many copies, collated or not.
struct PrintedPages {
    int first = 1;
    int last = 0;  // 0: to the end
    PageSet pageSet = PageSet::All;
    bool reverse = false;
    int copies = 1;
    bool collate = true;

    // The pages (from 1) of a document of `pageCount` pages, in the order they print.
    std::vector<int> sequence(int pageCount) const;
};

// What `printer` was asked to print: its page range, its page order and, where the program
// makes the copies itself (a printer that can't, a PDF file), its copies and collation. A
// printer that makes its copies and picks odd or even pages itself is given each page once.
PrintedPages printedPagesOf(const QPrinter& printer);

// Prints `pages` of the document, each page painted straight onto the printer in the order
// they print. A page larger than the printer's paper, in its orientation (a landscape report
// on portrait paper), prints smaller until it fits, never cut. A printer that prints to a
// PDF file writes it as writePdf does. False when the printer could not start (e.g. a PDF
// file that can't be written) or when cancelled.
bool print(const Document& document, QPrinter& printer, const PrintedPages& pages,
           const Progress& progress = {}, QString* failure = nullptr);

// Writes the document to a PDF file at `path`, page by page, titled with the document's
// caption. The file appears under its name only once it is whole: a cancelled or failed
// writing leaves any file of that name as it was, and nothing beside it. A file that can't
// be written puts the system's reason into `failure` ("Permission denied").
bool writePdf(const Document& document, const QString& path, const Progress& progress = {},
              QString* failure = nullptr);

}  // namespace report
