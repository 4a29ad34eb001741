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
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "platform/report/Format.h"

namespace report {
namespace {

long long g_paintedPages = 0;

// The default line style: one thin solid rule, a pixel of the screen (15 twips) wide.
constexpr double kRuleWidth = 15.0;

// A box at least this many lines high wraps its text at words; a lower one shows one line.
constexpr double kLinesOfAWrappedBox = 2.0;

// What a figure made smaller leaves free beside it in its box, in twips, so that it stays
// clear of the rules at the box's edges.
constexpr double kFigureClearance = 2 * kRuleWidth;

enum class TextKind { Line, Wrapped, Figure };

// How far, in device pixels, a line may reach below its box and still count as inside.
constexpr double kLineSlack = 1e-3;

// The paragraphs of `text`, split at its line breaks (CR LF, CR, LF, U+2028, U+2029).
QStringList paragraphsOf(const QString& text) {
    QStringList paragraphs;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c != u'\r' && c != u'\n' && c != 0x2028 && c != 0x2029) continue;
        paragraphs << text.mid(from, i - from);
        if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n') ++i;
        from = i + 1;
    }
    paragraphs << text.mid(from);
    return paragraphs;
}

// Where a line `width` wide that fits a box `boxWidth` wide begins in it.
double alignedLeft(double width, double boxWidth, Align align) {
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

// A text laid out in its box on a device. A note is laid out paragraph by paragraph, each
// in its own direction (that of its first letter of a direction), and shows the lines that
// fit wholly inside the box. A line too wide keeps its logical beginning: the longest
// leading part whose drawn line fits, laid out as a line of its own so that every run in
// it is whole, whatever its direction. What does not show is not drawn, so that a PDF's
// text holds what its page shows. A figure too wide prints smaller, around its baseline,
// until it fits with room to spare.
class BoxText {
  public:
    // `font` resolved for `device`, as QFont(font, device) gives it.
    BoxText(const QString& text, const QFont& font, QPaintDevice* device, const QRectF& box,
            Align align, TextKind kind)
        : m_font(font), m_origin(box.topLeft()), m_figure(kind == TextKind::Figure) {
        const QStringList paragraphs = paragraphsOf(text);
        if (kind == TextKind::Wrapped) {
            double y = 0;
            for (const QString& paragraph : paragraphs) {
                if (!addParagraph(paragraph, box, align, y)) break;
            }
            return;
        }
        const QString line = paragraphs.join(QLatin1Char(' '));
        if (kind == TextKind::Figure)
            addFigure(line, device, box.width(), align);
        else
            addLine(line, line.isRightToLeft(), box.width(), align, 0);
    }

    void draw(QPainter& painter) const {
        for (const auto& [layout, line] : m_shown) layout->lineAt(line).draw(&painter, m_origin);
        for (const QGlyphRun& run : m_parts) painter.drawGlyphRun(QPointF(0, 0), run);
    }

    bool isFigure() const { return m_figure; }

    std::vector<QGlyphRun> glyphs() const {
        std::vector<QGlyphRun> glyphs = m_parts;
        for (const auto& [layout, line] : m_shown) {
            for (QGlyphRun run : layout->lineAt(line).glyphRuns()) {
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
    QTextLayout& newLayout(const QString& text, bool rightToLeft, QTextOption::WrapMode wrap) {
        m_layouts.push_back(std::make_unique<QTextLayout>(text, m_font));
        QTextLayout& layout = *m_layouts.back();
        QTextOption option;
        option.setWrapMode(wrap);
        option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);  // each line is placed below
        layout.setTextOption(option);
        return layout;
    }

    // Shows `line` of `layout`, laid out from the box's left edge, moved right by `dx`.
    void show(const QTextLayout& layout, QTextLine line, double dx) {
        line.setPosition(QPointF(line.x() + dx, line.y()));
        m_shown.emplace_back(&layout, line.lineNumber());
    }

    // Shows `line` where the box's alignment puts it.
    void showAligned(const QTextLayout& layout, const QTextLine& line, double width, Align align) {
        const QRectF natural = line.naturalTextRect();
        show(layout, line, alignedLeft(natural.width(), width, align) - natural.left());
    }

    // Shows `text` as one line at `y`: whole where it fits, else its longest leading part
    // that does, which a line wrapped anywhere holds, begun at the box's edge on the side
    // of its direction; nothing when not even its first letter fits.
    void addLine(const QString& text, bool rightToLeft, double width, Align align, double y) {
        QTextLayout& layout = newLayout(text, rightToLeft, QTextOption::WrapAnywhere);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
        }
        layout.endLayout();
        if (!line.isValid() || line.naturalTextWidth() > width) return;
        int start = line.textStart();
        if (start + line.textLength() >= text.size())
            return showAligned(layout, line, width, align);
        // Where its first letter begins, whatever the line's extent takes in beside it.
        show(layout, line, (rightToLeft ? width : 0.0) - line.cursorToX(&start));
    }

    // Wraps `paragraph` at words below `y`, showing the lines that fit wholly inside the
    // box, and moves `y` below them; false once a line no longer fits.
    bool addParagraph(const QString& paragraph, const QRectF& box, Align align, double& y) {
        const bool rightToLeft = paragraph.isRightToLeft();
        QTextLayout& layout = newLayout(paragraph, rightToLeft, QTextOption::WordWrap);
        layout.beginLayout();
        bool fits = true;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(box.width());
            if (y + line.height() > box.height() + kLineSlack) {
                fits = false;
                break;
            }
            line.setPosition(QPointF(0, y));
            y += line.height();
        }
        layout.endLayout();
        const int lines = fits ? layout.lineCount() : layout.lineCount() - 1;
        for (int i = 0; i < lines; ++i) {
            const QTextLine line = layout.lineAt(i);
            if (line.naturalTextWidth() <= box.width())
                showAligned(layout, line, box.width(), align);
            else  // a word longer than the box: cut as a line of its own
                addLine(paragraph.mid(line.textStart(), line.textLength()), rightToLeft,
                        box.width(), align, line.y());
        }
        return fits;
    }

    void addFigure(const QString& text, QPaintDevice* device, double width, Align align) {
        const bool rightToLeft = text.isRightToLeft();
        QTextLayout& layout = newLayout(text, rightToLeft, QTextOption::NoWrap);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid()) return;
        const QRectF natural = line.naturalTextRect();
        if (natural.width() <= width) return showAligned(layout, line, width, align);
        const double clearance = kFigureClearance * device->logicalDpiX() / 1440.0;
        const double scale = std::max(0.0, width - 2 * clearance) / natural.width();
        const double left = alignedLeft(natural.width() * scale, width, align);
        addScaledGlyphs(line, left - natural.left() * scale, scale);
    }

    // Adds the glyphs of `line` moved right by `left` and made `scale` times smaller around
    // its baseline.
    void addScaledGlyphs(const QTextLine& line, double left, double scale) {
        const double baseline = line.y() + line.ascent();
        for (QGlyphRun run : line.glyphRuns()) {
            QList<QPointF> positions = run.positions();
            for (QPointF& at : positions)
                at = m_origin +
                     QPointF(left + at.x() * scale, baseline + (at.y() - baseline) * scale);
            QRawFont rawFont = run.rawFont();
            rawFont.setPixelSize(rawFont.pixelSize() * scale);
            run.setRawFont(rawFont);
            run.setPositions(positions);
            run.setBoundingRect(QRectF());  // the line's, no more: made anew from the glyphs
            m_parts.push_back(std::move(run));
        }
    }

    QFont m_font;
    QPointF m_origin;
    bool m_figure;
    std::vector<std::unique_ptr<QTextLayout>> m_layouts;
    std::vector<std::pair<const QTextLayout*, int>> m_shown;  // the lines drawn as laid out
    std::vector<QGlyphRun> m_parts;                           // a figure made smaller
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
        // A figure fits its box whole; any other text shows only what lies inside its box.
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
