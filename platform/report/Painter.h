#pragma once

#include <QFont>
#include <QString>

#include "platform/report/Document.h"

class QPainter;
class QPrinter;

// The one painter of the page model: the preview, the printer and PDF files all draw
// through paintPage.
namespace report {

// The font that prints for a layout's font: Liberation Sans, the metric twin of Arial,
// in place of Arial.
QFont printedFont(const Font& font);

// Draws page `index` with `painter`, whose device shows the whole sheet from its top-left
// corner at the device's resolution. Texts are cut at their boxes' edges; a text too wide
// for a box of one line shows its beginning; a box of several lines wraps at words.
void paintPage(QPainter& painter, const Document& document, int index);
// How many pages paintPage has painted in this process: the preview's tests and
// benchmarks count by it that only the pages seen are painted.
long long paintedPageCount();

// Letter paper in the document's orientation, the whole sheet addressable.
void setUpPrinter(QPrinter& printer, const Document& document);

// Prints the printer's page range, or every page when none was chosen. False when the
// printer could not start (e.g. a PDF file that can't be written).
bool print(const Document& document, QPrinter& printer);

// Writes the document to a PDF file at `path`.
bool writePdf(const Document& document, const QString& path);

}  // namespace report
