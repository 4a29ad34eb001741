#include "platform/report/Painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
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

void setUpPrinter(QPrinter& printer, const Document& document) {
    printer.setFullPage(true);
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                      document.orientation == Orientation::Landscape
                                          ? QPageLayout::Landscape
                                          : QPageLayout::Portrait,
                                      QMarginsF(0, 0, 0, 0)));
    printer.setDocName(document.name);
}

bool print(const Document& document, QPrinter& printer) {
    int first = 1;
    int last = document.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    for (int page = first; page <= last; ++page) {
        if (page > first) printer.newPage();
        paintPage(painter, document, page - 1);
    }
    return painter.end();
}

bool writePdf(const Document& document, const QString& path) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    setUpPrinter(printer, document);
    return print(document, printer);
}

}  // namespace report
