#pragma once

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace testsupport {

// The text of a PDF file as pdftotext reads it, in its layout when `layout` is set.
QString pdfText(const QString& path, bool layout = true);

// What pdfinfo says of a PDF file: its page size among the rest.
QString pdfInfo(const QString& path);

// The words of a PDF file's text as a reader finds them, in the order read, the marks of
// direction that pdftotext puts around right-to-left runs dropped.
QStringList pdfWords(const QString& path);

// A word of a PDF file's text and where its letters lie on its page (from 0), in points
// from the page's top-left corner, their font's ascent and descent included.
struct PdfWord {
    int page = 0;
    QRectF box;
    QString text;
};

// Every word of a PDF file as pdftotext finds it, with its place.
std::vector<PdfWord> pdfWordBoxes(const QString& path);

// Page `page` (from 0) of a PDF file as a reader draws it, in shades of grey at `dpi` dots
// an inch; a null image when it can't be drawn.
QImage pdfPageImage(const QString& path, int page, int dpi);

// Keeps a copy of the PDF file at `path` in the folder that FURROWMARK_KEEP_REPORTS_IN
// names, to look at by eye; nothing when it names none.
void keepCopy(const QString& path);

}  // namespace testsupport
