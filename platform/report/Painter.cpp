#include "platform/report/Painter.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRawFont>
#include <QSaveFile>
#include <QTextLayout>
#include <algorithm>
#include <optional>

#include "platform/report/Format.h"

namespace report {
namespace {

long long g_paintedPages = 0;

// The default line style: one thin solid rule, a pixel of the screen (15 twips) wide.
constexpr double kRuleWidth = 15.0;

// A box at least this many lines high wraps its text at words; a lower one shows one line.
constexpr double kLinesOfAWrappedBox = 2.0;

// How far, in device pixels, a glyph may reach past its box's edge and still count as
// inside: glyph places are kept in 64ths of a pixel.
constexpr double kGlyphSlack = 0.5;

// What a figure made smaller leaves free beside it in its box, in twips, so that it stays
// clear of the rules at the box's edges.
constexpr double kFigureClearance = 2 * kRuleWidth;

enum class TextKind { Line, Wrapped, Figure };

// The text with each line break (CR LF, CR, LF, U+2028, U+2029) as `shownAs`.
QString withLineBreaksAs(const QString& text, QChar shownAs) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const bool crBeforeLf = c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n';
        if (crBeforeLf) continue;
        if (c == u'\r' || c == u'\n' || c == 0x2028 || c == 0x2029)
            result += shownAs;
        else
            result += text.at(i);
    }
    return result;
}

// Where a line `width` wide begins in a box `boxWidth` wide: where the box's alignment
// puts it when it fits; else at its own beginning, so that it is cut at its end (the left
// for a right-to-left line).
double lineLeft(double width, double boxWidth, Align align, bool rightToLeft) {
    if (width > boxWidth) return rightToLeft ? boxWidth - width : 0.0;
    switch (align) {
        case Align::Right:
            return boxWidth - width;
        case Align::Center:
            return (boxWidth - width) / 2;
        case Align::Left:
            break;
    }
    return 0.0;
}

// A text laid out in its box on a device, in logical order in its own direction (that of
// its first letter of a direction), each line placed by its visual extent. A line too
// wide keeps only the glyphs wholly inside the box: what is cut off is not drawn, so that
// a PDF's text holds what its page shows. A figure too wide prints smaller, around its
// baseline, until it fits with room to spare.
class BoxText {
  public:
    // `font` resolved for `device`, as QFont(font, device) gives it.
    BoxText(const QString& text, const QFont& font, QPaintDevice* device, const QRectF& box,
            Align align, TextKind kind)
        : m_layout(withLineBreaksAs(
                       text, kind == TextKind::Wrapped ? QChar(QChar::LineSeparator) : QChar(u' ')),
                   font),
          m_origin(box.topLeft()),
          m_figure(kind == TextKind::Figure) {
        const bool rightToLeft = m_layout.text().isRightToLeft();
        QTextOption option;
        option.setWrapMode(kind == TextKind::Wrapped ? QTextOption::WordWrap : QTextOption::NoWrap);
        option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);  // each line is placed below
        m_layout.setTextOption(option);
        m_layout.beginLayout();
        for (double y = 0; y < box.height();) {  // the lines that begin inside the box
            QTextLine line = m_layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(box.width());
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        m_layout.endLayout();

        const double clearance = kFigureClearance * device->logicalDpiX() / 1440.0;
        for (int i = 0; i < m_layout.lineCount(); ++i) {
            QTextLine line = m_layout.lineAt(i);
            const QRectF natural = line.naturalTextRect();
            const bool tooWide = natural.width() > box.width();
            const double scale = kind == TextKind::Figure && tooWide
                                     ? std::max(0.0, box.width() - 2 * clearance) / natural.width()
                                     : 1.0;
            const double left = lineLeft(natural.width() * scale, box.width(), align, rightToLeft);
            if (!tooWide) {
                line.setPosition(QPointF(line.x() + left - natural.left(), line.y()));
                m_whole.push_back(i);
            } else if (kind == TextKind::Figure) {
                addGlyphs(line, left - natural.left() * scale, scale, box.width(), false);
            } else {
                addGlyphs(line, left - natural.left(), 1.0, box.width(), true);
            }
        }
    }

    void draw(QPainter& painter) const {
        for (int line : m_whole) m_layout.lineAt(line).draw(&painter, m_origin);
        for (const QGlyphRun& run : m_parts) painter.drawGlyphRun(QPointF(0, 0), run);
    }

    bool isFigure() const { return m_figure; }

    std::vector<QGlyphRun> glyphs() const {
        std::vector<QGlyphRun> glyphs = m_parts;
        for (int line : m_whole) {
            for (QGlyphRun run : m_layout.lineAt(line).glyphRuns()) {
                QList<QPointF> positions = run.positions();
                for (QPointF& at : positions) at += m_origin;
                run.setPositions(positions);
                run.setBoundingRect(QRectF());  // made anew from the glyphs
                glyphs.push_back(std::move(run));
            }
        }
        return glyphs;
    }

  private:
    // Adds the glyphs of `line` moved right by `left` and made `scale` times smaller around
    // its baseline; when `cut`, only those wholly inside a box `width` wide.
    void addGlyphs(const QTextLine& line, double left, double scale, double width, bool cut) {
        const double baseline = line.y() + line.ascent();
        for (QGlyphRun run : line.glyphRuns()) {
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            QRawFont rawFont = run.rawFont();
            const QList<QPointF> advances =
                cut ? rawFont.advancesForGlyphIndexes(indexes) : QList<QPointF>();
            QList<quint32> shownIndexes;
            QList<QPointF> shownPositions;
            for (qsizetype g = 0; g < indexes.size(); ++g) {
                const double x = left + positions[g].x() * scale;
                if (cut && (x < -kGlyphSlack || x + advances[g].x() > width + kGlyphSlack))
                    continue;
                shownIndexes << indexes[g];
                shownPositions << m_origin +
                                      QPointF(x, baseline + (positions[g].y() - baseline) * scale);
            }
            if (shownIndexes.isEmpty()) continue;
            if (scale != 1.0) rawFont.setPixelSize(rawFont.pixelSize() * scale);
            run.setRawFont(rawFont);
            run.setGlyphIndexes(shownIndexes);
            run.setPositions(shownPositions);
            run.setBoundingRect(QRectF());  // the line's, no more: made anew from the glyphs
            m_parts.push_back(std::move(run));
        }
    }

    QTextLayout m_layout;
    QPointF m_origin;
    bool m_figure;
    std::vector<int> m_whole;        // the lines that show whole, drawn as laid out
    std::vector<QGlyphRun> m_parts;  // what shows of the other lines
};

// Lays out the texts of one document on one device, each font resolved once.
class TextSetter {
  public:
    TextSetter(const Document& document, QPaintDevice* device)
        : m_document(document), m_device(device) {
        m_fonts.reserve(document.fonts.size());
        for (const Font& font : document.fonts) m_fonts.push_back(QFont(printedFont(font), device));
        m_lineSpacing.assign(m_fonts.size(), -1.0);
    }

    // The text of `item` in its box; none when it prints nothing.
    std::optional<BoxText> textOf(const TextItem& item) {
        const QString text = m_document.text(item);
        if (text.isEmpty()) return std::nullopt;
        const PrintedControl& control = m_document.controls[static_cast<std::size_t>(item.control)];
        const auto fontIndex = static_cast<std::size_t>(control.font);
        const QRectF box = toDevice(item.rect());
        double& spacing = m_lineSpacing[fontIndex];
        if (spacing < 0) spacing = QFontMetricsF(m_fonts[fontIndex]).lineSpacing();
        const TextKind kind = isFigure(m_document.value(item), control.format) ? TextKind::Figure
                              : box.height() >= kLinesOfAWrappedBox * spacing  ? TextKind::Wrapped
                                                                               : TextKind::Line;
        return std::optional<BoxText>(std::in_place, text, m_fonts[fontIndex], m_device, box,
                                      control.align, kind);
    }

    QRectF toDevice(const QRect& r) const {
        const double sx = m_device->logicalDpiX() / 1440.0;
        const double sy = m_device->logicalDpiY() / 1440.0;
        return QRectF(r.x() * sx, r.y() * sy, r.width() * sx, r.height() * sy);
    }

  private:
    const Document& m_document;
    QPaintDevice* m_device;
    std::vector<QFont> m_fonts;
    std::vector<double> m_lineSpacing;
};

}  // namespace

QFont printedFont(const Font& font) {
    const bool arial = font.family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0;
    QFont printed(arial ? QStringLiteral("Liberation Sans") : font.family);
    printed.setStyleHint(QFont::SansSerif);
    printed.setPointSizeF(font.points);
    printed.setBold(font.bold);
    return printed;
}

std::vector<QGlyphRun> shownGlyphs(const Document& document, const TextItem& item,
                                   QPaintDevice* device) {
    const std::optional<BoxText> text = TextSetter(document, device).textOf(item);
    return text ? text->glyphs() : std::vector<QGlyphRun>();
}

void paintPage(QPainter& painter, const Document& document, int index) {
    if (index < 0 || index >= document.pageCount()) return;
    ++g_paintedPages;
    const Page& page = document.pages[static_cast<std::size_t>(index)];
    TextSetter setter(document, painter.device());
    const double sx = painter.device()->logicalDpiX() / 1440.0;
    const double sy = painter.device()->logicalDpiY() / 1440.0;

    painter.save();
    QPen rule(Qt::black, std::max(1.0, kRuleWidth * sx));
    rule.setCapStyle(Qt::SquareCap);
    painter.setPen(rule);
    for (const LineItem& item : page.lines) {
        painter.drawLine(QLineF(item.x1 * sx, item.y1 * sy, item.x2 * sx, item.y2 * sy));
    }
    painter.setBrush(Qt::NoBrush);
    for (const RectItem& item : page.rects) painter.drawRect(setter.toDevice(item.rect()));

    // Pens change seldom between texts: set one only on change.
    QRgb currentColour = 0;
    bool penSet = false;
    for (const TextItem& item : page.texts) {
        const std::optional<BoxText> text = setter.textOf(item);
        if (!text) continue;
        const PrintedControl& control = document.controls[static_cast<std::size_t>(item.control)];
        if (!penSet || control.colour != currentColour) {
            currentColour = control.colour;
            penSet = true;
            painter.setPen(QColor::fromRgba(currentColour));
        }
        // A figure fits its box whole; any other text is cut at its box's edges, the
        // bottom of its last line included.
        if (text->isFigure())
            painter.setClipping(false);
        else
            painter.setClipRect(setter.toDevice(item.rect()));
        text->draw(painter);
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
