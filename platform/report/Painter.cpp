#include "platform/report/Painter.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QRawFont>
#include <QSaveFile>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <optional>
#include <utility>

#include "platform/report/Format.h"
#include "platform/report/PdfFile.h"

namespace report {
namespace {

long long g_paintedPages = 0;

// The default line style: one thin solid rule, a pixel of the screen (15 twips) wide.
constexpr double kRuleWidth = 15.0;

// A box at least this many lines high wraps its text at words; a lower one shows one line.
constexpr double kLinesOfAWrappedBox = 2.0;

// What every text leaves free at its box's sides, in twips: clear of the rule at a cell's
// edge, and apart from the text of the cell beside it, so that a reader of the PDF does not
// join the two into one word.
constexpr double kTextClearance = kRuleWidth;

// What a figure made smaller leaves free beside it on top of that, in twips.
constexpr double kFigureClearance = kRuleWidth;

enum class TextKind { Line, Wrapped, Figure };

// The resolution every text is laid out at, the PDF's. Other devices, the screen at each
// zoom among them, draw that layout scaled: the same lines, cut at the same letters, so
// that no zoom shows less than the page prints and none cuts a line a rounded pixel makes
// higher than its box.
constexpr int kLayoutDpi = 1200;

QPaintDevice* layoutDevice() {
    static QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(qRound(kLayoutDpi / 0.0254));
        image.setDotsPerMeterY(qRound(kLayoutDpi / 0.0254));
        return image;
    }();
    return &device;
}

// How far, in the layout's pixels, a line may reach below its box, or a glyph past its side, and
// still count as inside.
constexpr double kLineSlack = 1e-3;

// The paragraphs of `text`, split at its line breaks (CR LF, CR, LF, U+2028, U+2029), each
// tab a blank: a box has no tab stops, and a tab laid out as one pushes what follows it out
// of the box.
QStringList paragraphsOf(QString text) {
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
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

// The alignment a text of a direction takes in a box: a right-to-left text in a box aligned
// left begins at its right edge, where it begins to read.
Align alignOf(Align align, bool rightToLeft) {
    return align == Align::Left && rightToLeft ? Align::Right : align;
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

// The glyphs a line draws, each run with its glyphs' advances and the characters it stands
// for where its font's character map doesn't give them back, and how far they reach on the
// line from left to right: the extent of what shows, whichever run it begins with. The
// blanks at the line's end, where it wraps, are not drawn.
struct LineGlyphs {
    struct Run {
        QGlyphRun glyphs;
        QList<QPointF> advances;
        QString characters;
    };
    std::vector<Run> runs;
    double left = 0;
    double right = 0;

    double width() const { return right - left; }
};

// Whether a PDF reader gets `text` back from its glyphs through their font's character map:
// printable ASCII, each letter drawn by its own glyph.
bool readsBackByGlyph(QStringView text) {
    return std::all_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

// Whether `run`, drawing `characters`, draws each by its font's glyph for it alone.
bool drawsByCharacterMap(const QGlyphRun& run, const QString& characters) {
    return readsBackByGlyph(characters) && characters.size() == 1 &&
           run.glyphIndexes() == run.rawFont().glyphIndexesForString(characters);
}

// `run` with the glyph that reaches furthest right drawn last: a PDF reader spreads a run's
// characters from its first glyph's place to the end of its last one's, and a mark drawn
// last over its letter would leave them no room.
QGlyphRun reachingRightLast(QGlyphRun run) {
    const QList<quint32> indexes = run.glyphIndexes();
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(indexes);
    std::vector<qsizetype> order(static_cast<std::size_t>(indexes.size()));
    for (qsizetype i = 0; i < indexes.size(); ++i) order[static_cast<std::size_t>(i)] = i;
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        return positions[a].x() + advances[a].x() < positions[b].x() + advances[b].x();
    });
    QList<quint32> sortedIndexes;
    QList<QPointF> sortedPositions;
    for (const qsizetype i : order) {
        sortedIndexes << indexes[i];
        sortedPositions << positions[i];
    }
    run.setGlyphIndexes(sortedIndexes);
    run.setPositions(sortedPositions);
    return run;
}

// The glyphs that `line`, of a layout of `text`, draws.
LineGlyphs glyphsOf(const QTextLine& line, const QString& text) {
    int length = line.textLength();
    while (length > 0 && text.at(line.textStart() + length - 1).isSpace()) --length;
    LineGlyphs drawn;
    bool first = true;
    const auto add = [&](QGlyphRun run, QString characters) {
        QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
        const QList<QPointF> positions = run.positions();
        for (qsizetype i = 0; i < positions.size(); ++i) {
            const double x = positions[i].x();
            drawn.left = first ? x : std::min(drawn.left, x);
            drawn.right = first ? x + advances[i].x() : std::max(drawn.right, x + advances[i].x());
            first = false;
        }
        drawn.runs.push_back({std::move(run), std::move(advances), std::move(characters)});
    };
    const int from = line.textStart();
    if (readsBackByGlyph(QStringView(text).mid(from, length))) {
        for (QGlyphRun run : line.glyphRuns(from, length)) add(std::move(run), {});
        return drawn;
    }
    // Cluster by cluster, each the letters that give the same glyphs: a conjunct, a joined
    // form or a letter with its marks, drawn as a run that names its characters. A vowel
    // sign or mark that has glyphs of its own stays with its letter, as a reader joins a
    // lone mark to no letter.
    struct Cluster {
        QList<QGlyphRun> runs;
        QString characters;
    };
    std::vector<Cluster> clusters;
    for (int at = from; at < from + length;) {
        QList<QGlyphRun> runs = line.glyphRuns(at, 1);
        int end = at + 1;
        while (end < from + length && line.glyphRuns(end, 1) == runs) ++end;
        const QString characters = text.mid(at, end - at);
        const bool mark = text.at(at).isMark();
        if (mark && !clusters.empty() && clusters.back().runs.size() == 1 && runs.size() == 1 &&
            clusters.back().runs[0].rawFont() == runs[0].rawFont()) {
            // The mark's glyphs that its letter's cluster doesn't draw already.
            QGlyphRun& joined = clusters.back().runs[0];
            QList<quint32> indexes = joined.glyphIndexes();
            QList<QPointF> positions = joined.positions();
            const QList<quint32> markIndexes = runs[0].glyphIndexes();
            const QList<QPointF> markPositions = runs[0].positions();
            for (qsizetype i = 0; i < markIndexes.size(); ++i) {
                bool drawn = false;
                for (qsizetype j = 0; j < indexes.size() && !drawn; ++j)
                    drawn = indexes[j] == markIndexes[i] && positions[j] == markPositions[i];
                if (drawn) continue;
                indexes << markIndexes[i];
                positions << markPositions[i];
            }
            joined.setGlyphIndexes(indexes);
            joined.setPositions(positions);
            clusters.back().characters += characters;
        } else {
            clusters.push_back({std::move(runs), characters});
        }
        at = end;
    }
    for (const Cluster& cluster : clusters) {
        for (qsizetype i = 0; i < cluster.runs.size(); ++i) {
            const bool named = i == 0 && !drawsByCharacterMap(cluster.runs[i], cluster.characters);
            add(reachingRightLast(cluster.runs[i]), named ? cluster.characters : QString());
        }
    }
    return drawn;
}

// A text laid out in its box at the layout's resolution. A note is laid out paragraph by paragraph,
// each in its own direction (that of its first letter of a direction), and shows the lines that fit
// wholly inside the box. The first line always shows, clipped at the box's top and bottom where it
// is higher than the box: a fallback font's taller line, or a line a pixel taller at a screen's
// resolution, loses at most its edges, never its letters. A line too wide keeps its logical
// beginning: the longest leading part whose drawn line fits, laid out as a line of its own so that
// every run in it is whole, whatever its direction, and placed by the glyphs it draws. Only the
// glyphs that lie inside the box are kept and drawn, so that a PDF's text holds exactly what its
// page shows. A figure too wide prints smaller, around its baseline, until it fits with room to
// spare.
class BoxText {
  public:
    // `font` resolved for the layout's resolution, `box` in its pixels.
    BoxText(const QString& text, const QFont& font, const QRectF& box, Align align, TextKind kind)
        : m_font(font), m_outline(box), m_box(insideClearance(box)) {
        const QStringList paragraphs = paragraphsOf(text);
        if (kind == TextKind::Wrapped) {
            double y = 0;
            for (const QString& paragraph : paragraphs) {
                if (!addParagraph(paragraph, align, y)) break;
            }
            return;
        }
        const QString line = paragraphs.join(QLatin1Char(' '));
        if (kind == TextKind::Figure) {
            addFigure(line, align);
        } else {
            const bool rightToLeft = line.isRightToLeft();
            addLine(line, rightToLeft, alignOf(align, rightToLeft), 0);
        }
    }

    // What shows, at its places on the sheet, and the box it is clipped at, if any.
    ShownText shown() const { return m_shown; }

  private:
    // The part of `box` that a text may fill.
    static QRectF insideClearance(const QRectF& box) {
        const double clearance = std::min(kTextClearance * kLayoutDpi / 1440.0, box.width() / 2);
        return box.adjusted(clearance, 0, -clearance, 0);
    }

    void setUp(QTextLayout& layout, bool rightToLeft, QTextOption::WrapMode wrap) const {
        layout.setFont(m_font);
        QTextOption option;
        option.setWrapMode(wrap);
        // Widths as the font's own advances give them, which a PDF prints, not as hinting
        // rounds them to whole pixels.
        option.setUseDesignMetrics(true);
        option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);  // each line is placed below
        layout.setTextOption(option);
    }

    // Shows `line` of a layout of `text` where the box's alignment puts it.
    void showAligned(const QTextLine& line, const QString& text, Align align) {
        const LineGlyphs glyphs = glyphsOf(line, text);
        addGlyphs(line, glyphs, alignedLeft(glyphs.width(), m_box.width(), align) - glyphs.left);
    }

    // Shows `text` as one line at `y`: whole where it fits, else its longest leading part
    // that does, which a line wrapped anywhere holds, with the glyphs it draws begun at the
    // box's edge on the side of its direction.
    void addLine(const QString& text, bool rightToLeft, Align align, double y) {
        QTextLayout layout(text);
        setUp(layout, rightToLeft, QTextOption::WrapAnywhere);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (line.isValid()) {
            line.setLineWidth(m_box.width());
            line.setPosition(QPointF(0, y));
        }
        layout.endLayout();
        if (!line.isValid()) return;
        if (line.textStart() + line.textLength() >= text.size())
            return showAligned(line, text, align);
        // By its glyphs, not by a letter's cursor: a line that begins with a run of the
        // other direction (digits in a right-to-left text) begins at that run's far side.
        const LineGlyphs glyphs = glyphsOf(line, text);
        addGlyphs(line, glyphs, rightToLeft ? m_box.width() - glyphs.right : -glyphs.left);
    }

    // Wraps `paragraph` at words below `y`, showing the lines that fit wholly inside the
    // box, and moves `y` below them; false once a line no longer fits.
    bool addParagraph(const QString& paragraph, Align align, double& y) {
        const bool rightToLeft = paragraph.isRightToLeft();
        align = alignOf(align, rightToLeft);
        QTextLayout layout(paragraph);
        setUp(layout, rightToLeft, QTextOption::WordWrap);
        layout.beginLayout();
        bool fits = true;
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid()) break;
            line.setLineWidth(m_box.width());
            // Further lines show while they fit; the box's first line always shows.
            if (y > 0 && y + line.height() > m_box.height() + kLineSlack) {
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
            if (line.naturalTextWidth() <= m_box.width())
                showAligned(line, paragraph, align);
            else  // a word longer than the box: cut as a line of its own
                addLine(paragraph.mid(line.textStart(), line.textLength()), rightToLeft, align,
                        line.y());
        }
        return fits;
    }

    void addFigure(const QString& text, Align align) {
        QTextLayout layout(text);
        setUp(layout, text.isRightToLeft(), QTextOption::NoWrap);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        if (!line.isValid()) return;
        const LineGlyphs glyphs = glyphsOf(line, text);
        const double width = m_box.width();
        const double scale =
            glyphs.width() <= width
                ? 1.0
                : std::max(0.0, width - 2 * kFigureClearance * kLayoutDpi / 1440.0) /
                      glyphs.width();
        if (scale <= 0) return;  // a box with no room inside its clearance
        addGlyphs(line, glyphs,
                  alignedLeft(glyphs.width() * scale, width, align) - glyphs.left * scale, scale);
    }

    // Keeps the glyphs of `line` moved right by `dx` and made `scale` times smaller around
    // its baseline that lie inside the box's sides, every line's alike; a line that reaches
    // below the box is clipped at it.
    void addGlyphs(const QTextLine& line, const LineGlyphs& glyphs, double dx, double scale = 1.0) {
        if (line.y() + line.height() > m_box.height() + kLineSlack) m_shown.clip = m_outline;
        const double baseline = line.y() + line.ascent();
        for (const LineGlyphs::Run& run : glyphs.runs) {
            const QList<quint32> indexes = run.glyphs.glyphIndexes();
            const QList<QPointF> positions = run.glyphs.positions();
            QList<quint32> keptIndexes;
            QList<QPointF> keptPositions;
            for (qsizetype i = 0; i < indexes.size(); ++i) {
                const double left = dx + positions[i].x() * scale;
                const double right = left + run.advances[i].x() * scale;
                if (left < -kLineSlack || right > m_box.width() + kLineSlack) continue;
                keptIndexes << indexes[i];
                keptPositions << m_box.topLeft() +
                                     QPointF(left,
                                             baseline + (positions[i].y() - baseline) * scale);
            }
            if (keptIndexes.isEmpty()) continue;
            QGlyphRun kept = run.glyphs;
            if (scale != 1.0) {
                QRawFont rawFont = kept.rawFont();
                rawFont.setPixelSize(rawFont.pixelSize() * scale);
                kept.setRawFont(rawFont);
            }
            kept.setGlyphIndexes(keptIndexes);
            kept.setPositions(keptPositions);
            kept.setBoundingRect(QRectF());  // the line's, no more: made anew from the glyphs
            m_shown.glyphs.push_back(std::move(kept));
            m_shown.characters.push_back(run.characters);
        }
    }

    QFont m_font;
    QRectF m_outline;   // the box
    QRectF m_box;       // what of its box the text may fill
    ShownText m_shown;  // what shows, at its places on the sheet
};

// The rules of a page as they print. Two horizontal rules that meet along the page and lie
// within one rule's width of each other print as one, at the upper one's place and over
// both, so that a grid whose rows each close and open with a rule prints its rows alike at
// every resolution.
std::vector<QLine> rulesOf(const std::vector<LineItem>& lines) {
    std::vector<QLine> rules;
    std::vector<QLine> across;
    for (const LineItem& item : lines) {
        if (item.y1 != item.y2)
            rules.push_back(item.line());
        else
            across.emplace_back(std::min(item.x1, item.x2), item.y1, std::max(item.x1, item.x2),
                                item.y1);
    }
    std::sort(across.begin(), across.end(), [](const QLine& a, const QLine& b) {
        return a.y1() != b.y1() ? a.y1() < b.y1() : a.x1() < b.x1();
    });
    const std::size_t first = rules.size();
    for (const QLine& rule : across) {
        // The rules already kept lie above, the nearest last.
        auto joined = rules.end();
        for (auto kept = rules.end(); kept != rules.begin() + static_cast<std::ptrdiff_t>(first);) {
            --kept;
            if (rule.y1() - kept->y1() > kRuleWidth) break;
            if (rule.x1() <= kept->x2() && rule.x2() >= kept->x1()) {
                joined = kept;
                break;
            }
        }
        if (joined == rules.end()) {
            rules.push_back(rule);
        } else {
            joined->setP1(QPoint(std::min(joined->x1(), rule.x1()), joined->y1()));
            joined->setP2(QPoint(std::max(joined->x2(), rule.x2()), joined->y1()));
        }
    }
    return rules;
}

// Lays out the texts of one document at the layout's resolution, each font resolved once,
// and gives what they show on one device.
class TextSetter {
  public:
    TextSetter(const Document& document, QPaintDevice* device)
        : m_document(document),
          m_device(device),
          m_sx(double(device->logicalDpiX()) / kLayoutDpi),
          m_sy(double(device->logicalDpiY()) / kLayoutDpi) {
        m_fonts.reserve(document.fonts.size());
        for (const Font& font : document.fonts)
            m_fonts.push_back(QFont(printedFont(font), layoutDevice()));
        m_lineSpacing.assign(m_fonts.size(), -1.0);
    }

    // What the text of `item` shows on the device; none when it prints nothing.
    std::optional<ShownText> textOf(const TextItem& item) {
        const QString text = m_document.text(item);
        if (text.isEmpty()) return std::nullopt;
        const PrintedControl& control = m_document.controls[static_cast<std::size_t>(item.control)];
        const auto fontIndex = static_cast<std::size_t>(control.font);
        constexpr double scale = kLayoutDpi / 1440.0;
        const QRect r = item.rect();
        const QRectF box(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
        double& spacing = m_lineSpacing[fontIndex];
        if (spacing < 0) spacing = QFontMetricsF(m_fonts[fontIndex]).lineSpacing();
        const TextKind kind = isFigure(m_document.value(item), control.format) ? TextKind::Figure
                              : box.height() >= kLinesOfAWrappedBox * spacing  ? TextKind::Wrapped
                                                                               : TextKind::Line;
        return onDevice(BoxText(text, m_fonts[fontIndex], box, control.align, kind).shown());
    }

  private:
    // `shown`, laid out at the layout's resolution, scaled to the device.
    ShownText onDevice(ShownText shown) {
        if (m_sx == 1.0 && m_sy == 1.0) return shown;
        for (QGlyphRun& run : shown.glyphs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& at : positions) at = QPointF(at.x() * m_sx, at.y() * m_sy);
            run.setRawFont(scaled(run.rawFont()));
            run.setPositions(positions);
            run.setBoundingRect(QRectF());
        }
        const QRectF& clip = shown.clip;
        if (!clip.isEmpty())
            shown.clip =
                QRectF(clip.x() * m_sx, clip.y() * m_sy, clip.width() * m_sx, clip.height() * m_sy);
        return shown;
    }

    // `font` at the device's size, each made once.
    QRawFont scaled(const QRawFont& font) {
        for (const auto& [from, to] : m_scaledFonts) {
            if (from == font) return to;
        }
        QRawFont to = font;
        to.setPixelSize(font.pixelSize() * m_sy);
        m_scaledFonts.emplace_back(font, to);
        return to;
    }

    const Document& m_document;
    QPaintDevice* m_device;
    double m_sx;  // device pixels to a pixel of the layout
    double m_sy;
    std::vector<QFont> m_fonts;
    std::vector<double> m_lineSpacing;
    std::vector<std::pair<QRawFont, QRawFont>> m_scaledFonts;
};

void draw(QPainter& painter, const ShownText& text) {
    if (!text.clip.isEmpty()) {
        painter.save();
        painter.setClipRect(text.clip, Qt::IntersectClip);
    }
    for (std::size_t i = 0; i < text.glyphs.size(); ++i)
        drawGlyphRun(painter, text.glyphs[i], text.characters[i]);
    if (!text.clip.isEmpty()) painter.restore();
}

}  // namespace

QFont printedFont(const Font& font) {
    const bool arial = font.family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0;
    QFont printed(arial ? QStringLiteral("Liberation Sans") : font.family);
    printed.setStyleHint(QFont::SansSerif);
    printed.setPointSizeF(font.points);
    printed.setBold(font.bold);
    // Its shapes as the font draws them, at every size alike: the screen shows the page.
    printed.setHintingPreference(QFont::PreferNoHinting);
    return printed;
}

ShownText shownText(const Document& document, const TextItem& item, QPaintDevice* device) {
    return TextSetter(document, device).textOf(item).value_or(ShownText());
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
    for (const QLine& rule : rulesOf(page.lines)) {
        painter.drawLine(QLineF(rule.x1() * sx, rule.y1() * sy, rule.x2() * sx, rule.y2() * sy));
    }

    // Pens change seldom between texts: set one only on change.
    QRgb currentColour = 0;
    bool penSet = false;
    for (const TextItem& item : page.texts) {
        const std::optional<ShownText> text = setter.textOf(item);
        if (!text) continue;
        const PrintedControl& control = document.controls[static_cast<std::size_t>(item.control)];
        if (!penSet || control.colour != currentColour) {
            currentColour = control.colour;
            penSet = true;
            painter.setPen(QColor::fromRgba(currentColour));
        }
        draw(painter, *text);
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

std::vector<int> PrintedPages::sequence(int pageCount) const {
    std::vector<int> pages;
    const int to = last > 0 ? std::min(last, pageCount) : pageCount;
    for (int page = std::max(1, first); page <= to; ++page) {
        if (pageSet == PageSet::Odd && page % 2 == 0) continue;
        if (pageSet == PageSet::Even && page % 2 == 1) continue;
        pages.push_back(page);
    }
    if (reverse) std::reverse(pages.begin(), pages.end());
    std::vector<int> printed;
    printed.reserve(pages.size() * static_cast<std::size_t>(std::max(1, copies)));
    if (collate) {
        for (int copy = 0; copy < copies; ++copy)
            printed.insert(printed.end(), pages.begin(), pages.end());
    } else {
        for (int page : pages)
            printed.insert(printed.end(), static_cast<std::size_t>(std::max(1, copies)), page);
    }
    return printed;
}

PrintedPages printedPagesOf(const QPrinter& printer) {
    PrintedPages pages;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        pages.first = printer.fromPage();
        pages.last = std::max(printer.fromPage(), printer.toPage());
    }
    pages.reverse = printer.pageOrder() == QPrinter::LastPageFirst;
    if (!printer.supportsMultipleCopies()) {
        pages.copies = std::max(1, printer.copyCount());
        pages.collate = printer.collateCopies();
    }
    return pages;
}

namespace {

// How much smaller the document's pages print on the paper of `paper` so that the whole
// sheet fits it; 1 where it fits as it is.
double fitScale(const Document& document, const QPageLayout& paper) {
    const QSizeF sheet = pageLayoutOf(document).fullRectPoints().size();
    const QSizeF room = paper.fullRectPoints().size();
    if (sheet.isEmpty() || room.isEmpty()) return 1.0;
    return std::min({1.0, room.width() / sheet.width(), room.height() / sheet.height()});
}

// Paints `pages` (from 1) one after the other straight onto the painter's device, which
// `newPage` turns to a new page, `scale` times smaller, keeping none; false when
// `progress` cancelled.
bool paintPages(QPainter& painter, const std::function<void()>& newPage, const Document& document,
                const std::vector<int>& pages, double scale, const Progress& progress) {
    const int total = static_cast<int>(pages.size());
    if (scale != 1.0) painter.scale(scale, scale);
    for (int i = 0; i < total; ++i) {
        if (i > 0) newPage();
        paintPage(painter, document, pages[static_cast<std::size_t>(i)] - 1);
        if (progress && !progress(i + 1, total)) return false;
    }
    return true;
}

// A PDF file is written beside its name and put in its place only once whole, so that a
// cancelled or failed one leaves nothing half-written, nor spoils a file of that name.
bool writePdfFile(const Document& document, const QPageLayout& layout,
                  const std::vector<int>& pages, const QString& path, const Progress& progress,
                  QString* failure) {
    QSaveFile file(path);
    const auto refused = [&] {
        if (failure) *failure = file.errorString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return refused();
    bool whole = false;
    {
        PdfFile pdf(&file, layout, 1200, document.caption, QStringLiteral("Furrowmark"));
        QPainter painter;
        if (painter.begin(&pdf)) {
            whole = paintPages(
                painter, [&pdf] { pdf.newPage(); }, document, pages, fitScale(document, layout),
                progress);
            whole = painter.end() && whole;
        }
    }
    if (whole) return file.commit() || refused();
    file.cancelWriting();
    return false;
}

}  // namespace

bool print(const Document& document, QPrinter& printer, const PrintedPages& pages,
           const Progress& progress, QString* failure) {
    const std::vector<int> sequence = pages.sequence(document.pageCount());
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return writePdfFile(document, printer.pageLayout(), sequence, printer.outputFileName(),
                            progress, failure);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    if (!paintPages(
            painter, [&printer] { printer.newPage(); }, document, sequence,
            fitScale(document, printer.pageLayout()), progress)) {
        printer.abort();
        painter.end();
        return false;
    }
    return painter.end();
}

bool writePdf(const Document& document, const QString& path, const Progress& progress,
              QString* failure) {
    return writePdfFile(document, pageLayoutOf(document),
                        PrintedPages().sequence(document.pageCount()), path, progress, failure);
}

}  // namespace report
