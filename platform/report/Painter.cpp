#include "platform/report/Painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <algorithm>

namespace report {
namespace {

long long g_paintedPages = 0;

// The default line style: one thin solid rule, a pixel of the screen (15 twips) wide.
constexpr double kRuleWidth = 15.0;

int horizontalFlag(Align align) {
    switch (align) {
        case Align::Center:
            return Qt::AlignHCenter;
        case Align::Right:
            return Qt::AlignRight;
        case Align::Left:
            break;
    }
    return Qt::AlignLeft;
}

}  // namespace

QFont printedFont(const Font& font) {
    const bool arial = font.family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0;
    QFont printed(arial ? QStringLiteral("Liberation Sans") : font.family);
    printed.setStyleHint(QFont::SansSerif);
    printed.setPointSizeF(font.points);
    printed.setBold(font.bold);
    return printed;
}

void paintPage(QPainter& painter, const Document& document, int index) {
    if (index < 0 || index >= document.pageCount()) return;
    ++g_paintedPages;
    const Page& page = document.pages[static_cast<std::size_t>(index)];
    QPaintDevice* device = painter.device();
    const double sx = device->logicalDpiX() / 1440.0;
    const double sy = device->logicalDpiY() / 1440.0;
    const auto toDevice = [sx, sy](const QRect& r) {
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    };

    painter.save();
    std::vector<QFont> fonts;
    fonts.reserve(document.fonts.size());
    for (const Font& font : document.fonts) fonts.push_back(printedFont(font));

    QPen rule(Qt::black, std::max(1.0, kRuleWidth * sx));
    rule.setCapStyle(Qt::SquareCap);
    painter.setPen(rule);
    for (const LineItem& item : page.lines) {
        painter.drawLine(QLineF(item.x1 * sx, item.y1 * sy, item.x2 * sx, item.y2 * sy));
    }
    painter.setBrush(Qt::NoBrush);
    for (const RectItem& item : page.rects) painter.drawRect(toDevice(item.rect()));

    // Fonts, their metrics and pens change seldom between texts: set each only on change.
    std::vector<double> lineSpacing(fonts.size(), -1);
    int currentFont = -1;
    QRgb currentColour = 0;
    bool penSet = false;
    for (const TextItem& item : page.texts) {
        const QString text = document.text(item);
        if (text.isEmpty()) continue;
        const PrintedControl& control = document.controls[static_cast<std::size_t>(item.control)];
        if (control.font != currentFont) {
            currentFont = control.font;
            painter.setFont(fonts[static_cast<std::size_t>(currentFont)]);
        }
        if (!penSet || control.colour != currentColour) {
            currentColour = control.colour;
            penSet = true;
            painter.setPen(QColor::fromRgba(currentColour));
        }
        // The painter's metrics are those of its device (a printer's resolution), which
        // QFontMetricsF(font, device) does not give for every device.
        double& spacing = lineSpacing[static_cast<std::size_t>(currentFont)];
        if (spacing < 0) spacing = painter.fontMetrics().lineSpacing();
        const QRectF box = toDevice(item.rect());
        int flags = Qt::AlignTop | horizontalFlag(control.align);
        if (box.height() >= 2 * spacing)
            flags |= Qt::TextWordWrap;
        else if (control.align != Align::Left &&
                 QFontMetricsF(painter.fontMetrics()).horizontalAdvance(text) > box.width())
            flags = Qt::AlignTop | Qt::AlignLeft;  // too wide: its beginning shows
        painter.setClipRect(box);
        painter.drawText(box, flags, text);
    }
    painter.restore();
}

long long paintedPageCount() { return g_paintedPages; }

QPageLayout pageLayoutOf(const Document& document) {
    const QSize paper =
        document.paper.isEmpty() ? QSize(kLetterShortSide, kLetterLongSide) : document.paper;
    const bool landscape = document.orientation == Orientation::Landscape;
    // The paper's own size, upright: A4 and Letter are told by it, whatever the orientation.
    const QSizeF upright(std::min(paper.width(), paper.height()) / 20.0,
                         std::max(paper.width(), paper.height()) / 20.0);
    return QPageLayout(QPageSize(upright, QPageSize::Point),
                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}

void setUpPrinter(QPrinter& printer, const Document& document) {
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(document));
    printer.setDocName(document.name);
}

namespace {

// Paints pages `first` to `last` (from 1) one after the other straight onto the painter's
// device, keeping none; false when `progress` cancelled.
bool paintPages(QPainter& painter, QPagedPaintDevice& device, const Document& document, int first,
                int last, const Progress& progress) {
    for (int page = first; page <= last; ++page) {
        if (page > first) device.newPage();
        paintPage(painter, document, page - 1);
        if (progress && !progress(page - first + 1, last - first + 1)) return false;
    }
    return true;
}

// A PDF file is written beside its name and put in its place only once whole, so that a
// cancelled or failed one leaves nothing half-written, nor spoils a file of that name.
bool writePdfFile(const Document& document, const QPageLayout& layout, int first, int last,
                  const QString& path, const Progress& progress) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    bool whole = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(layout);
        writer.setTitle(document.name);
        writer.setCreator(QStringLiteral("Furrowmark"));
        QPainter painter;
        if (painter.begin(&writer)) {
            whole = paintPages(painter, writer, document, first, last, progress);
            whole = painter.end() && whole;
        }
    }
    if (whole) return file.commit();
    file.cancelWriting();
    return false;
}

}  // namespace

bool print(const Document& document, QPrinter& printer, const Progress& progress) {
    int first = 1;
    int last = document.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdfFile(document, printer.pageLayout(), first, last, printer.outputFileName(),
                            progress);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    if (!paintPages(painter, printer, document, first, last, progress)) {
        printer.abort();
        painter.end();
        return false;
    }
    return painter.end();
}

bool writePdf(const Document& document, const QString& path, const Progress& progress) {
    return writePdfFile(document, pageLayoutOf(document), 1, document.pageCount(), path, progress);
}

}  // namespace report
