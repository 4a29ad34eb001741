#include "platform/report/Painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>

#include "platform/report/Format.h"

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

// A figure too wide for its box is made smaller down to this size, then runs past the
// box's edge: a number is never cut.
constexpr double kSmallestFigurePoints = 6.0;

// `text` laid out in lines as drawText lays it out on `device`.
struct TextLines {
    QTextLayout layout;

    TextLines(const QString& text, const QFont& font, QPaintDevice* device, double width, bool wrap)
        : layout(QString(text).replace(QLatin1Char('\n'), QChar::LineSeparator), font, device) {
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        layout.setTextOption(option);
        layout.beginLayout();
        for (double y = 0;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
    }

    // The characters of `line` that begin inside `width`.
    QString beginning(const QTextLine& line, double width) const {
        const int start = line.textStart();
        const int end = start + line.textLength();
        int shown = line.xToCursor(width, QTextLine::CursorOnCharacter);
        if (shown < end && line.cursorToX(shown) < width) shown = layout.nextCursorPosition(shown);
        QString part = layout.text().mid(start, std::clamp(shown, start, end) - start);
        if (part.endsWith(QChar::LineSeparator)) part.chop(1);
        return part;
    }
};

// What shows of a one-line `text` cut at the right edge of a box `width` wide: the
// characters that begin inside it. What is cut off is not drawn, so that a PDF's text
// holds only what its page shows.
QString visibleBeginning(const QString& text, const QFont& font, QPaintDevice* device,
                         double width) {
    const TextLines lines(text, font, device, width, false);
    if (lines.layout.lineCount() == 0) return text;
    return lines.beginning(lines.layout.lineAt(0), width);
}

// What shows of a `text` wrapped at words in a box of `size`: the lines that begin above
// its bottom, each cut as above.
QString visibleLines(const QString& text, const QFont& font, QPaintDevice* device,
                     const QSizeF& size) {
    const TextLines lines(text, font, device, size.width(), true);
    QStringList shown;
    for (int i = 0; i < lines.layout.lineCount(); ++i) {
        const QTextLine line = lines.layout.lineAt(i);
        if (line.y() >= size.height()) break;
        shown << lines.beginning(line, size.width());
    }
    return shown.join(QLatin1Char('\n'));
}

// Draws a figure `width` wide that does not fit its box: smaller, down to the smallest
// size, and past the box's edge by what is still too wide, on the side its alignment
// leaves free. Leaves the painter's font changed.
void paintFigure(QPainter& painter, const QRectF& box, int flags, const QString& text,
                 double width) {
    QFont smaller = painter.font();
    smaller.setPointSizeF(
        std::max(kSmallestFigurePoints, smaller.pointSizeF() * box.width() / width));
    painter.setFont(smaller);
    const double needed = QFontMetricsF(painter.fontMetrics()).horizontalAdvance(text);
    QRectF room = box;
    if (needed > box.width()) {
        const double over = needed - box.width();
        if (flags & Qt::AlignRight)
            room.setLeft(box.left() - over);
        else if (flags & Qt::AlignHCenter)
            room.adjust(-over / 2, 0, over / 2, 0);
        else
            room.setRight(box.right() + over);
    }
    painter.setClipRect(room);
    painter.drawText(room, flags, text);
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
        const int flags = Qt::AlignTop | horizontalFlag(control.align);
        if (box.height() >= 2 * spacing) {
            painter.setClipRect(box);
            painter.drawText(box, flags | Qt::TextWordWrap,
                             visibleLines(text, painter.font(), painter.device(), box.size()));
            continue;
        }
        const double width = QFontMetricsF(painter.fontMetrics()).horizontalAdvance(text);
        if (width <= box.width()) {
            painter.setClipRect(box);
            painter.drawText(box, flags, text);
        } else if (isFigure(document.value(item), control.format)) {
            paintFigure(painter, box, flags, text, width);
            currentFont = -1;
        } else {
            painter.setClipRect(box);
            painter.drawText(box, Qt::AlignTop | Qt::AlignLeft,
                             visibleBeginning(text, painter.font(), painter.device(), box.width()));
        }
    }
    painter.restore();
}

long long paintedPageCount() { return g_paintedPages; }

QSize paperOf(const QLocale& locale) {
    // Where Letter is the custom: the United States and Canada, Mexico, Central America,
    // Chile, Colombia, Venezuela and the Philippines. A4 everywhere else.
    static const QLocale::Territory letter[] = {
        QLocale::UnitedStates, QLocale::PuertoRico, QLocale::Canada,     QLocale::Mexico,
        QLocale::Belize,       QLocale::CostaRica,  QLocale::ElSalvador, QLocale::Guatemala,
        QLocale::Honduras,     QLocale::Nicaragua,  QLocale::Panama,     QLocale::Chile,
        QLocale::Colombia,     QLocale::Venezuela,  QLocale::Philippines};
    const bool isLetter =
        std::find(std::begin(letter), std::end(letter), locale.territory()) != std::end(letter) ||
        locale.measurementSystem() == QLocale::ImperialUSSystem;
    return isLetter ? QSize(kLetterShortSide, kLetterLongSide) : QSize(kA4ShortSide, kA4LongSide);
}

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
    printer.setDocName(document.caption);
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
                  const QString& path, const Progress& progress, QString* failure) {
    QSaveFile file(path);
    const auto refused = [&] {
        if (failure) *failure = file.errorString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return refused();
    bool whole = false;
    {
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        writer.setPageLayout(layout);
        writer.setTitle(document.caption);
        writer.setCreator(QStringLiteral("Furrowmark"));
        QPainter painter;
        if (painter.begin(&writer)) {
            whole = paintPages(painter, writer, document, first, last, progress);
            whole = painter.end() && whole;
        }
    }
    if (whole) return file.commit() || refused();
    file.cancelWriting();
    return false;
}

}  // namespace

bool print(const Document& document, QPrinter& printer, const Progress& progress,
           QString* failure) {
    int first = 1;
    int last = document.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage());
        last = std::min(last, printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdfFile(document, printer.pageLayout(), first, last, printer.outputFileName(),
                            progress, failure);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    if (!paintPages(painter, printer, document, first, last, progress)) {
        printer.abort();
        painter.end();
        return false;
    }
    return painter.end();
}

bool writePdf(const Document& document, const QString& path, const Progress& progress,
              QString* failure) {
    return writePdfFile(document, pageLayoutOf(document), 1, document.pageCount(), path, progress,
                        failure);
}

}  // namespace report
