#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtMath>
#include <QtTest>
#include <algorithm>
#include <map>

#include "platform/report/Document.h"
#include "platform/report/Painter.h"
#include "tests/support/PdfText.h"

using namespace report;

namespace {

// The resolution of the PDF files and of a preview at 100%.
constexpr int kPdfDpi = 1200;
constexpr int kScreenDpi = 96;

// A paint device that only gives its resolution, for laying texts out.
QImage deviceAt(int dpi) {
    QImage image(1, 1, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    return image;
}

// A sheet of Letter with one text in one box.
Document oneText(const QString& text, const QRect& box, Align align) {
    Document document;
    document.paper = QSize(kLetterShortSide, kLetterLongSide);
    document.fonts = {Font{}};
    document.controls = {{"txt", 0, align, kDefaultColour, Format::None, -1}};
    document.values = {QVariant(text)};
    Page page;
    page.texts.push_back({static_cast<std::int16_t>(box.x()), static_cast<std::int16_t>(box.y()),
                          static_cast<std::int16_t>(box.width()),
                          static_cast<std::int16_t>(box.height()), 0, -1});
    document.pages.push_back(page);
    return document;
}

QRectF boxOnDevice(const QRect& box, int dpi) {
    const double scale = dpi / 1440.0;
    return QRectF(box.x() * scale, box.y() * scale, box.width() * scale, box.height() * scale);
}

// What of `box` a text fills: all but a rule's width (15 twips) at either side, where the
// rule at a cell's edge is drawn.
QRectF textRoomOnDevice(const QRect& box, int dpi) {
    return boxOnDevice(box.adjusted(15, 0, -15, 0), dpi);
}

// Reads glyphs back as characters through their font's character map, as a PDF reader
// does: a joining form of an Arabic letter reads as the letter.
class GlyphReader {
  public:
    QString charactersOf(const QRawFont& font, quint32 glyph) {
        const QString key = font.familyName() + '/' + font.styleName();
        auto found = m_maps.find(key);
        if (found == m_maps.end()) found = m_maps.emplace(key, characterMap(font)).first;
        return found->second.value(glyph, QStringLiteral("?"));
    }

  private:
    static QHash<quint32, QString> characterMap(const QRawFont& font) {
        static const std::pair<char16_t, char16_t> ranges[] = {
            {0x20, 0x7E}, {0xA0, 0x17F}, {0x590, 0x6FF}, {0xFB1D, 0xFDFF}, {0xFE70, 0xFEFC}};
        QHash<quint32, QString> map;
        for (const auto& [first, last] : ranges) {
            for (char16_t c = first; c <= last; ++c) {
                const QString character(QChar{c});
                const QList<quint32> glyphs = font.glyphIndexesForString(character);
                if (glyphs.size() == 1 && glyphs.front() != 0 && !map.contains(glyphs.front()))
                    map.insert(glyphs.front(), character.normalized(QString::NormalizationForm_KC));
            }
        }
        return map;
    }

    std::map<QString, QHash<quint32, QString>> m_maps;
};

// One line of glyphs as it shows: its characters read left to right, and its extent.
struct ShownLine {
    double baseline = 0;
    double left = 0;
    double right = 0;
    QString visual;
};

std::vector<ShownLine> linesOf(const std::vector<QGlyphRun>& runs) {
    struct Glyph {
        double x, right, baseline;
        QString characters;
    };
    static GlyphReader reader;
    std::vector<Glyph> glyphs;
    for (const QGlyphRun& run : runs) {
        const QList<quint32> indexes = run.glyphIndexes();
        const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(indexes);
        for (qsizetype i = 0; i < indexes.size(); ++i) {
            const QPointF at = run.positions()[i];
            glyphs.push_back({at.x(), at.x() + advances[i].x(), at.y(),
                              reader.charactersOf(run.rawFont(), indexes[i])});
        }
    }
    std::sort(glyphs.begin(), glyphs.end(), [](const Glyph& a, const Glyph& b) {
        return qRound(a.baseline) != qRound(b.baseline) ? a.baseline < b.baseline : a.x < b.x;
    });
    std::vector<ShownLine> lines;
    for (const Glyph& glyph : glyphs) {
        if (lines.empty() || qAbs(lines.back().baseline - glyph.baseline) > 1)
            lines.push_back({glyph.baseline, glyph.x, glyph.right, {}});
        ShownLine& line = lines.back();
        line.left = std::min(line.left, glyph.x);
        line.right = std::max(line.right, glyph.right);
        line.visual += glyph.characters;
    }
    return lines;
}

QString reversed(const QString& text) {
    QString result = text;
    std::reverse(result.begin(), result.end());
    return result;
}

// The words of `text` in no order, without their punctuation, which a PDF reader may
// put beside the next word of a right-to-left line.
QStringList sortedWords(const QString& text) {
    QString letters = text.normalized(QString::NormalizationForm_KC);
    letters.removeIf([](QChar c) { return c.isPunct(); });
    QStringList words = letters.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    words.sort();
    return words;
}

QStringList sortedWords(const std::vector<ShownLine>& lines) {
    QStringList words;
    for (const ShownLine& line : lines) {
        for (const QString& word : line.visual.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            words << (word.isRightToLeft() ? reversed(word) : word);
    }
    return sortedWords(words.join(QLatin1Char(' ')));
}

// The lines the one text of `document` shows on a device of `dpi`.
std::vector<ShownLine> shownLines(const Document& document, int dpi) {
    QImage device = deviceAt(dpi);
    return linesOf(shownText(document, document.pages[0].texts[0], &device).glyphs);
}

// The words of the PDF file of `document`, in no order.
QStringList pdfWordsOf(const Document& document) {
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("text.pdf"));
    if (!writePdf(document, path)) return {QStringLiteral("(no PDF)")};
    return sortedWords(testsupport::pdfWords(path).join(QLatin1Char(' ')));
}

// The characters of a right-to-left run as they show, left to right.
QString rtl(const QString& run) { return reversed(run.normalized(QString::NormalizationForm_KC)); }

// The words of the PDF file of `document`, in no order, once every word that a reader finds
// in it with its place (a letter of a right-to-left word on its own) is found to lie inside
// `box` and to show ink there on the page as a reader draws it, and no ink shows outside
// the box.
QStringList pdfWordsShownIn(const Document& document, const QRect& box) {
    QTemporaryDir out;
    const QString path = out.filePath(QStringLiteral("text.pdf"));
    if (!writePdf(document, path)) return {QStringLiteral("(no PDF)")};
    constexpr int dpi = 300;
    const QImage page = testsupport::pdfPageImage(path, 0, dpi);
    if (page.isNull()) return {QStringLiteral("(no page drawn)")};
    // In the page's pixels, a dot of the PDF's resolution to spare.
    const auto pixels = [&](const QRectF& points) {
        const double scale = dpi / 72.0;
        return QRectF(points.x() * scale, points.y() * scale, points.width() * scale,
                      points.height() * scale);
    };
    const auto inked = [&](const QRectF& area, bool inside) {
        const QRect within = area.toAlignedRect() & page.rect();
        for (int y = 0; y < page.height(); ++y) {
            for (int x = 0; x < page.width(); ++x) {
                if (within.contains(x, y) != inside) continue;
                if (qGray(page.pixel(x, y)) < 128) return true;
            }
        }
        return false;
    };
    const QRectF room =
        pixels(QRectF(box.x() / 20.0, box.y() / 20.0, box.width() / 20.0, box.height() / 20.0));
    for (const testsupport::PdfWord& word : testsupport::pdfWordBoxes(path)) {
        const QRectF at = pixels(word.box);
        if (!room.adjusted(-0.5, -0.5, 0.5, 0.5).contains(at))
            return {word.text + QStringLiteral(" outside its box")};
        if (!inked(at, true)) return {word.text + QStringLiteral(" shows no ink")};
    }
    if (inked(room.adjusted(-1, -1, 1, 1), false)) return {QStringLiteral("ink outside the box")};
    return sortedWords(testsupport::pdfWords(path).join(QLatin1Char(' ')));
}

// The part of the sheet around `box` (an inch on every side) as paintPage paints
// `document` at `dpi`, and where the box lies in it.
struct PaintedBox {
    QImage image;
    QRect box;
};
PaintedBox paintedAround(const Document& document, const QRect& box, int dpi) {
    const QRect area = box.adjusted(-1440, -1440, 1440, 1440);
    const double scale = dpi / 1440.0;
    QImage image(qCeil(area.width() * scale), qCeil(area.height() * scale), QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.translate(-area.x() * scale, -area.y() * scale);
        paintPage(painter, document, 0);
    }
    const QRectF at = boxOnDevice(box.translated(-area.topLeft()), dpi);
    return {image, at.toAlignedRect()};
}

// How many pixels of `painted` are dark inside its box, and outside it.
std::pair<int, int> inkInAndOut(const PaintedBox& painted) {
    int in = 0;
    int out = 0;
    for (int y = 0; y < painted.image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(painted.image.constScanLine(y));
        for (int x = 0; x < painted.image.width(); ++x) {
            if (qGray(row[x]) >= 160) continue;
            ++(painted.box.contains(x, y) ? in : out);
        }
    }
    return {in, out};
}

int glyphCount(const std::vector<QGlyphRun>& runs) {
    int count = 0;
    for (const QGlyphRun& run : runs) count += int(run.glyphIndexes().size());
    return count;
}

const QString kHebrew = QStringLiteral("שלום עולם");
const QString kArabic = QStringLiteral("مرحبا بالعالم");
const QString kHebrewName = QStringLiteral("שדה צפוני ליד הנהר הגדול");
const QString kArabicName = QStringLiteral("مزرعة الوادي الشمالي الكبيرة");
// Right-to-left texts that begin with a number.
const QString kHouseNumber = QStringLiteral("12 רחוב הרצל תל אביב יפו ישראל");
const QString kYear = QStringLiteral("2024 גשם ראשון בעמק יזרעאל הגדול");
const QString kDecimal = QStringLiteral("3.5 دونم قمح في الحقل الشمالي الكبير");
const QString kArabicDigits = QStringLiteral("١٢٣ مزرعة الوادي الشمالي الكبيرة");
const QString kNumbered = QStringLiteral("12) مزرعة الوادي الشمالي الكبيرة");
const QString kLongDigits = QStringLiteral("1234567890123456789012345 ירושלים");
// Scripts that fallback fonts draw, with lines higher than Liberation Sans's.
const QString kChinese = QStringLiteral("玉米 小麦");
const QString kDevanagari = QStringLiteral("गेहूं मक्का");

}  // namespace

class TestReportText : public QObject {
    Q_OBJECT

  private slots:
    // Hebrew prints in Liberation Sans itself, Arabic in DejaVu Sans beside it, Chinese and
    // Devanagari in fallback fonts of their own, whose lines are higher.
    void fontsOfEveryScript_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("family");
        QTest::newRow("Hebrew") << kHebrew << "Liberation Sans";
        QTest::newRow("Arabic") << kArabic << "DejaVu Sans";
        QTest::newRow("Chinese") << kChinese << "WenQuanYi Micro Hei";
        QTest::newRow("Devanagari") << kDevanagari << "Lohit Devanagari";
    }
    void fontsOfEveryScript() {
        QFETCH(QString, text);
        QFETCH(QString, family);
        QImage device = deviceAt(kPdfDpi);
        const QRect box(1440, 1440, 4320, 285);
        const Document document = oneText(text, box, Align::Left);
        const std::vector<QGlyphRun> runs =
            shownText(document, document.pages[0].texts[0], &device).glyphs;
        QVERIFY(!runs.empty());
        for (const QGlyphRun& run : runs) {
            const QString used = run.rawFont().familyName();
            QVERIFY2(used == family || (used == "Liberation Sans" && !run.glyphIndexes().isEmpty()),
                     qPrintable(used));
            QVERIFY(!run.glyphIndexes().contains(0));
        }
        QVERIFY(std::any_of(runs.cbegin(), runs.cend(), [&](const QGlyphRun& run) {
            return run.rawFont().familyName() == family;
        }));
    }

    // A text that fits its box shows whole, in its own direction, where the box's
    // alignment puts it, a right-to-left one in a box aligned left at the right; the PDF
    // holds its words.
    void aTextThatFitsShowsWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("visual");  // left to right as it shows
        QTest::addColumn<int>("dpi");
        const int left = int(Align::Left);
        const int right = int(Align::Right);
        const int centre = int(Align::Center);
        for (const int dpi : {kPdfDpi, kScreenDpi}) {
            const QByteArray at = dpi == kPdfDpi ? " (PDF)" : " (screen)";
            QTest::newRow("Hebrew" + at) << kHebrew << left << "םלוע םולש" << dpi;
            QTest::newRow("Hebrew, right-aligned" + at) << kHebrew << right << "םלוע םולש" << dpi;
            QTest::newRow("Hebrew, centred" + at) << kHebrew << centre << "םלוע םולש" << dpi;
            QTest::newRow("Arabic" + at) << kArabic << left << reversed(kArabic) << dpi;
            QTest::newRow("Arabic, centred" + at) << kArabic << centre << reversed(kArabic) << dpi;
            QTest::newRow("Hebrew with Latin and digits" + at)
                << QStringLiteral("שדה Corn 12") << left << "Corn 12 הדש" << dpi;
            QTest::newRow("Hebrew with a number" + at)
                << QStringLiteral("חוות 12 דונם") << right << "םנוד 12 תווח" << dpi;
            QTest::newRow("Arabic with Latin" + at)
                << QStringLiteral("حقل Corn") << centre << "Corn لقح" << dpi;
            QTest::newRow("Latin with Hebrew" + at)
                << QStringLiteral("North שדה") << right << "North הדש" << dpi;
        }
    }
    void aTextThatFitsShowsWhole() {
        QFETCH(QString, text);
        QFETCH(int, align);
        QFETCH(QString, visual);
        QFETCH(int, dpi);
        const QRect box(1440, 1440, 2880, 285);
        const Document document = oneText(text, box, Align(align));
        const std::vector<ShownLine> lines = shownLines(document, dpi);
        QCOMPARE(lines.size(), std::size_t(1));
        const ShownLine& line = lines.front();
        QCOMPARE(line.visual, visual.normalized(QString::NormalizationForm_KC));

        const QRectF room = textRoomOnDevice(box, dpi);
        const double slack = 1.0;
        QVERIFY(line.left >= room.left() - slack && line.right <= room.right() + slack);
        // A right-to-left text in a box aligned left begins at the right, where it reads from.
        const bool fromTheRight = Align(align) == Align::Left && text.isRightToLeft();
        switch (fromTheRight ? Align::Right : Align(align)) {
            case Align::Left:
                QVERIFY2(qAbs(line.left - room.left()) <= slack,
                         qPrintable(QString::number(line.left)));
                break;
            case Align::Right:
                QVERIFY2(qAbs(line.right - room.right()) <= slack,
                         qPrintable(QString::number(line.right)));
                break;
            case Align::Center:
                QVERIFY(qAbs((line.left + line.right) / 2 - room.center().x()) <= slack);
                break;
        }
        if (dpi == kPdfDpi) QCOMPARE(pdfWordsOf(document), sortedWords(text));
    }

    // A text too long for its box shows its beginning, placed at the box's edge where it
    // begins, and is cut at its end: for a right-to-left text, the end on the left. The
    // PDF holds what shows and nothing more.
    void aTextTooLongIsCutAtItsEnd_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("align");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("hidden");
        const int left = int(Align::Left);
        const int right = int(Align::Right);
        const int centre = int(Align::Center);
        QTest::newRow("a Hebrew name") << kHebrewName << left << 1290 << "הגדול";
        QTest::newRow("a centred Hebrew name") << kHebrewName << centre << 1290 << "הגדול";
        QTest::newRow("a right-aligned Hebrew name") << kHebrewName << right << 1290 << "הגדול";
        QTest::newRow("an Arabic contact slightly too wide")
            << kArabicName << left << 2000 << "الكبيرة";
        QTest::newRow("a narrow Arabic name") << kArabicName << centre << 700 << "الوادي";
        QTest::newRow("a Latin name")
            << QStringLiteral("North field by the river crossing") << right << 1440 << "crossing";
    }
    void aTextTooLongIsCutAtItsEnd() {
        QFETCH(QString, text);
        QFETCH(int, align);
        QFETCH(int, width);
        QFETCH(QString, hidden);
        const QRect box(1440, 1440, width, 285);
        const Document document = oneText(text, box, Align(align));
        const std::vector<ShownLine> lines = shownLines(document, kPdfDpi);
        QCOMPARE(lines.size(), std::size_t(1));
        const ShownLine& line = lines.front();
        const bool rightToLeft = text.isRightToLeft();
        const QString shown = rightToLeft ? reversed(line.visual) : line.visual;

        const QString whole = text.normalized(QString::NormalizationForm_KC);
        QVERIFY2(whole.startsWith(shown) && shown.size() < whole.size(), qPrintable(shown));
        QVERIFY2(shown.size() >= 3, qPrintable(shown));  // at least the first letters
        QVERIFY(!shown.contains(hidden.normalized(QString::NormalizationForm_KC)));
        const QRectF room = textRoomOnDevice(box, kPdfDpi);
        const double slack = 1.0;
        QVERIFY(line.left >= room.left() - slack && line.right <= room.right() + slack);
        // It begins at the edge where its direction begins, and fills the box but for
        // less than a letter at its end.
        const double begin = rightToLeft ? room.right() - line.right : line.left - room.left();
        const double end = rightToLeft ? line.left - room.left() : room.right() - line.right;
        QVERIFY2(qAbs(begin) <= slack, qPrintable(QString::number(begin)));
        QVERIFY2(end < room.height(), qPrintable(QString::number(end)));

        QCOMPARE(pdfWordsOf(document), sortedWords(lines));
    }

    // A text that mixes directions shows the beginning of its stored text in reading
    // order, each run in it whole from its own beginning: too long for its box, it is cut
    // at its end in its own direction, and begins at the box's edge where it begins to
    // read, whatever run it begins with; a note's paragraphs each take their own direction.
    // Each line is checked as it shows, left to right, so in its reading order. The PDF
    // holds the words of that beginning and no others, each inside the box, and a reader
    // drawing the page shows ink where the PDF's text places each of them.
    void aTextShowsItsLogicalBeginning_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<int>("align");
        QTest::addColumn<QStringList>("words");   // what shows, in reading order
        QTest::addColumn<QStringList>("visual");  // each line left to right as it shows
        QTest::addColumn<QString>("sides");       // each line's place: L, R or C(entred)
        const int left = int(Align::Left);
        const int right = int(Align::Right);
        const int centre = int(Align::Center);
        const QRect city(8352, 1440, 2016, 285);  // the telephone list's cells
        const QRect contact(2880, 1440, 2160, 285);
        const QRect notes(1440, 1440, 3591, 1872);         // the weather diary's notes
        const QRect narrowNotes(10656, 1440, 1440, 1872);  // a narrow weather notes box
        QTest::newRow("a Latin name with a long Hebrew one")
            << QStringLiteral(
                   "Green Valley שדה הצפון הגדול של משפחת כהן ליד הנחל הישן בעמק "
                   "יזרעאל מול הר תבור")
            << city << centre << QStringList{"Green", "Valley", "שדה", "הצפון", "הג"}
            << QStringList{"Green Valley " + rtl("שדה הצפון הג")} << "L";
        QTest::newRow("a Hebrew name with a long number")
            << QStringLiteral("חלקה 1234567890123456789012345") << city << centre
            << QStringList{"חלקה", "1234567890123456"}
            << QStringList{"1234567890123456 " + rtl("חלקה")} << "R";
        QTest::newRow("a Hebrew contact with a Latin name and a year")
            << QStringLiteral("מגדלי תבואה Green Valley 2024 בע\"מ סניף הצפון") << contact << centre
            << QStringList{"מגדלי", "תבואה", "Green", "Valley", "2"}
            << QStringList{"Green Valley 2 " + rtl("מגדלי תבואה")} << "R";
        QTest::newRow("a number inside a Hebrew text")
            << QStringLiteral("חוות הצפון 1234567890123456 דונם של חיטה") << contact << centre
            << QStringList{"חוות", "הצפון", "12345678901234"}
            << QStringList{"12345678901234 " + rtl("חוות הצפון")} << "R";
        QTest::newRow("a Hebrew run inside a long Latin text")
            << QStringLiteral("North שדה הצפון הגדול של משפחת כהן by the river") << contact
            << centre << QStringList{"North", "שדה", "הצפון", "הגדול", "של", "מ"}
            << QStringList{"North " + rtl("שדה הצפון הגדול של מ")} << "L";
        QTest::newRow("a Hebrew paragraph, then a Latin one")
            << QStringLiteral("שורה ראשונה.\r\nSecond line, 12 acres.") << notes << right
            << QStringList{"שורה", "ראשונה.", "Second", "line,", "12", "acres."}
            << QStringList{rtl("שורה ראשונה."), "Second line, 12 acres."} << "RR";
        QTest::newRow("a Latin paragraph, then a Hebrew one")
            << QStringLiteral("First line, 12 acres.\nשורה שנייה.") << notes << left
            << QStringList{"First", "line,", "12", "acres.", "שורה", "שנייה."}
            << QStringList{"First line, 12 acres.", rtl("שורה שנייה.")} << "LR";
        QTest::newRow("a Hebrew text that fits, in a box aligned left")
            << QStringLiteral("חוות 12 דונם") << contact << left
            << QStringList{"חוות", "12", "דונם"} << QStringList{rtl("דונם") + " 12 " + rtl("חוות")}
            << "R";
        // Right-to-left texts that begin with a number, cut in a cell and wrapped in a note:
        // the number, a run of digits that reads left to right, stands at the line's right
        // end, where the line begins, and the rest reads on to its left.
        QTest::newRow("a house number, cut")
            << kHouseNumber << city << left
            << QStringList{"12", "רחוב", "הרצל", "תל", "אביב", "יפו", "י"}
            << QStringList{rtl(" רחוב הרצל תל אביב יפו י") + "12"} << "R";
        QTest::newRow("a house number, in a note")
            << kHouseNumber << narrowNotes << left << kHouseNumber.split(' ')
            << QStringList{rtl(" רחוב הרצל תל") + "12", rtl("אביב יפו ישראל")} << "RR";
        QTest::newRow("a year, cut")
            << kYear << city << left << QStringList{"2024", "גשם", "ראשון", "בעמק", "יזרע"}
            << QStringList{rtl(" גשם ראשון בעמק יזרע") + "2024"} << "R";
        QTest::newRow("a year, in a note")
            << kYear << narrowNotes << left << kYear.split(' ')
            << QStringList{rtl(" גשם ראשון") + "2024", rtl("בעמק יזרעאל הגדול")} << "RR";
        QTest::newRow("a decimal, cut")
            << kDecimal << city << left << QStringList{"3.5", "دونم", "قمح", "في", "الحقل", "الش"}
            << QStringList{rtl(" دونم قمح في الحقل الش") + "3.5"} << "R";
        QTest::newRow("a decimal, in a note")
            << kDecimal << narrowNotes << left << kDecimal.split(' ')
            << QStringList{rtl(" دونم قمح في") + "3.5", rtl("الحقل الشمالي"), rtl("الكبير")}
            << "RRR";
        QTest::newRow("Arabic-Indic digits, cut")
            << kArabicDigits << city << left
            << QStringList{"١٢٣", "مزرعة", "الوادي", "الشمالي", "ا"}
            << QStringList{rtl(" مزرعة الوادي الشمالي ا") + "١٢٣"} << "R";
        QTest::newRow("Arabic-Indic digits, in a note")
            << kArabicDigits << narrowNotes << left << kArabicDigits.split(' ')
            << QStringList{rtl(" مزرعة الوادي") + "١٢٣", rtl("الشمالي الكبيرة")} << "RR";
        // The closing parenthesis shows mirrored, as a right-to-left text draws it.
        QTest::newRow("a numbered item, cut")
            << kNumbered << city << left << QStringList{"12)", "مزرعة", "الوادي", "الشمالي", "ال"}
            << QStringList{rtl(" مزرعة الوادي الشمالي ال") + "(12"} << "R";
        QTest::newRow("a numbered item, in a note")
            << kNumbered << narrowNotes << left << kNumbered.split(' ')
            << QStringList{rtl(" مزرعة الوادي") + "(12", rtl("الشمالي الكبيرة")} << "RR";
        // Only digits fit: they begin at the right edge and are cut at their end.
        QTest::newRow("digits wider than the box, cut")
            << kLongDigits << city << left << QStringList{"123456789012345678901"}
            << QStringList{"123456789012345678901"} << "R";
        QTest::newRow("digits wider than the box, in a note")
            << kLongDigits << narrowNotes << left << QStringList{"123456789012345", "ירושלים"}
            << QStringList{"123456789012345", rtl("ירושלים")} << "RR";
    }
    void aTextShowsItsLogicalBeginning() {
        QFETCH(QString, text);
        QFETCH(QRect, box);
        QFETCH(int, align);
        QFETCH(QStringList, words);
        QFETCH(QStringList, visual);
        QFETCH(QString, sides);
        const Document document = oneText(text, box, Align(align));
        const std::vector<ShownLine> lines = shownLines(document, kPdfDpi);
        QStringList shown;
        for (const ShownLine& line : lines) shown << line.visual;
        QCOMPARE(shown, visual);
        QCOMPARE(sortedWords(lines), sortedWords(words.join(QLatin1Char(' '))));

        const QRectF room = textRoomOnDevice(box, kPdfDpi);
        const double slack = 1.0;
        QCOMPARE(sides.size(), qsizetype(lines.size()));
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const ShownLine& line = lines[i];
            QVERIFY2(line.left >= room.left() - slack && line.right <= room.right() + slack,
                     qPrintable(line.visual));
            const char side = sides.at(qsizetype(i)).toLatin1();
            const double off = side == 'L'   ? line.left - room.left()
                               : side == 'R' ? room.right() - line.right
                                             : (line.left + line.right) / 2 - room.center().x();
            QVERIFY2(qAbs(off) <= slack, qPrintable(line.visual + ": " + QString::number(off)));
        }
        QCOMPARE(pdfWordsShownIn(document, box), sortedWords(words.join(QLatin1Char(' '))));
    }

    // Every glyph run the painter draws for a text lies inside the text's box: each glyph
    // from its place to its advance, its line's ascent and descent included, whatever the
    // text, the box, its alignment and the device.
    void everyDrawnGlyphLiesInsideItsBox_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("format");
        const int none = int(Format::None);
        const QString texts[] = {kHouseNumber,
                                 kYear,
                                 kDecimal,
                                 kArabicDigits,
                                 kNumbered,
                                 kLongDigits,
                                 QStringLiteral("(12) מזרעה הצפון הגדולה"),
                                 QStringLiteral("-5.5 מעלות בלילה בעמק"),
                                 kHebrewName,
                                 kArabicName,
                                 QStringLiteral("Green Valley שדה הצפון הגדול של משפחת כהן"),
                                 QStringLiteral("North field by the river crossing"),
                                 QStringLiteral("שורה ראשונה.\r\nSecond line, 12 acres."),
                                 QStringLiteral("Corn 玉米 North field by the river"),
                                 QStringLiteral("Wheat गेहूं by the river crossing"),
                                 QStringLiteral("a\tb tab\tx North field by the river")};
        for (const QString& text : texts) {
            QTest::newRow(qPrintable(QString(text).replace(QStringLiteral("\r\n"), " / ")))
                << QVariant(text) << none;
        }
        QTest::newRow("a number") << QVariant(12345678.9) << int(Format::Currency);
        QTest::newRow("a number stored as text") << QVariant("-2147483648") << none;
    }
    void everyDrawnGlyphLiesInsideItsBox() {
        QFETCH(QVariant, value);
        QFETCH(int, format);
        // The first box is narrower than a letter, the last two lower than a line: their
        // one line is clipped at their top and bottom, and no glyph past their sides is
        // drawn.
        const QRect boxes[] = {QRect(1440, 1440, 60, 285),     QRect(1440, 1440, 300, 285),
                               QRect(1440, 1440, 1440, 285),   QRect(8352, 1440, 2016, 285),
                               QRect(10656, 1440, 1440, 1872), QRect(1440, 1440, 3591, 500),
                               QRect(1440, 1440, 1440, 150),   QRect(1440, 1440, 60, 150)};
        for (const int dpi : {kPdfDpi, kScreenDpi, 77}) {
            QImage device = deviceAt(dpi);
            for (const QRect& box : boxes) {
                for (const Align align : {Align::Left, Align::Center, Align::Right}) {
                    Document document = oneText(QString(), box, align);
                    document.values = {value};
                    document.controls[0].format = Format(format);
                    const QRectF room = boxOnDevice(box, dpi).adjusted(-0.01, -0.01, 0.01, 0.01);
                    const ShownText shown =
                        shownText(document, document.pages[0].texts[0], &device);
                    const std::vector<QGlyphRun>& runs = shown.glyphs;
                    QVERIFY(!runs.empty() || box.width() < 100);
                    QVERIFY(shown.clip.isEmpty() || shown.clip == boxOnDevice(box, dpi));
                    for (const QGlyphRun& run : runs) {
                        const QRawFont font = run.rawFont();
                        const QList<QPointF> advances =
                            font.advancesForGlyphIndexes(run.glyphIndexes());
                        for (qsizetype i = 0; i < advances.size(); ++i) {
                            const QPointF at = run.positions()[i];
                            // A mark has no advance; of a clipped line, what the clip keeps.
                            double top = at.y() - font.ascent();
                            double bottom = at.y() + font.descent();
                            if (!shown.clip.isEmpty()) {
                                top = std::max(top, shown.clip.top());
                                bottom = std::min(bottom, shown.clip.bottom());
                            }
                            const double right = at.x() + advances[i].x();
                            QVERIFY2(bottom > top && top >= room.top() && bottom <= room.bottom() &&
                                         at.x() >= room.left() && right <= room.right(),
                                     qPrintable(QStringLiteral("%1 dpi, %2 wide: glyph at %3")
                                                    .arg(dpi)
                                                    .arg(box.width())
                                                    .arg(at.x())));
                        }
                    }
                }
            }
        }
    }

    // Two horizontal rules that meet along the page and lie within one rule's width (15
    // twips) of each other print as one, over both, at the upper one's place, so that the
    // rows of a grid print alike on the screen; rules farther apart, or side by side, print
    // as they are.
    void rulesThatMeetPrintAsOne_data() {
        QTest::addColumn<QList<QLine>>("rules");
        QTest::addColumn<QList<QLine>>("printed");
        const QLine row(1440, 2880, 5760, 2880);
        QTest::newRow("3 twips apart")
            << QList<QLine>{row, row.translated(0, 3)} << QList<QLine>{row};
        QTest::newRow("the lower one first")
            << QList<QLine>{row.translated(0, 3), row} << QList<QLine>{row};
        QTest::newRow("one on the other") << QList<QLine>{row, row} << QList<QLine>{row};
        QTest::newRow("a rule's width apart")
            << QList<QLine>{row, row.translated(0, 15)} << QList<QLine>{row};
        QTest::newRow("a twip more")
            << QList<QLine>{row, row.translated(0, 16)} << QList<QLine>{row, row.translated(0, 16)};
        QTest::newRow("overlapping in part") << QList<QLine>{row, QLine(4320, 2883, 7200, 2883)}
                                             << QList<QLine>{QLine(1440, 2880, 7200, 2880)};
        QTest::newRow("side by side") << QList<QLine>{row, QLine(7200, 2883, 8640, 2883)}
                                      << QList<QLine>{row, QLine(7200, 2883, 8640, 2883)};
        QTest::newRow("upright rules 3 twips apart")
            << QList<QLine>{QLine(1440, 1440, 1440, 2880), QLine(1443, 1440, 1443, 2880)}
            << QList<QLine>{QLine(1440, 1440, 1440, 2880), QLine(1443, 1440, 1443, 2880)};
        QTest::newRow("three in a row, then the next row")
            << QList<QLine>{row, row.translated(0, 3), row.translated(0, 12),
                            row.translated(0, 435)}
            << QList<QLine>{row, row.translated(0, 435)};
    }
    void rulesThatMeetPrintAsOne() {
        QFETCH(QList<QLine>, rules);
        QFETCH(QList<QLine>, printed);
        // A strip of the sheet around the rules at `dpi`, as the preview paints it, with the
        // rules of each list in `pages` painted as one page, one page over the other.
        const auto painted = [](const QList<QList<QLine>>& pages, int dpi) {
            QImage image(9000 * dpi / 1440, 3600 * dpi / 1440, QImage::Format_RGB32);
            image.setDotsPerMeterX(qRound(dpi / 0.0254));
            image.setDotsPerMeterY(qRound(dpi / 0.0254));
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            for (const QList<QLine>& lines : pages) {
                Document document = oneText(QString(), QRect(0, 0, 0, 0), Align::Left);
                document.pages[0].texts.clear();
                for (const QLine& line : lines) {
                    document.pages[0].lines.push_back({static_cast<std::int16_t>(line.x1()),
                                                       static_cast<std::int16_t>(line.y1()),
                                                       static_cast<std::int16_t>(line.x2()),
                                                       static_cast<std::int16_t>(line.y2()), 0});
                }
                paintPage(painter, document, 0);
            }
            return image;
        };
        // Each printed rule painted alone, so that nothing joins it to another.
        QList<QList<QLine>> alone;
        for (const QLine& line : printed) alone.push_back({line});
        for (const int dpi : {kScreenDpi, kPdfDpi / 4})
            QVERIFY2(painted({rules}, dpi) == painted(alone, dpi),
                     qPrintable(QString::number(dpi)));
    }

    // A note wraps between words in reading order; every line shows whole, the first
    // words on the first line; the PDF holds the note's words.
    void aWrappedNoteShowsWholeAndInOrder_data() {
        QTest::addColumn<QString>("note");
        QTest::addColumn<bool>("readsBack");  // every word right to left
        QTest::newRow("Hebrew") << QStringLiteral(
                                       "גשם קל בבוקר ורוח חזקה מצפון אחר הצהריים, השדה רטוב מדי "
                                       "לזריעה עד יום שלישי")
                                << true;
        QTest::newRow("Arabic")
            << QStringLiteral("أمطار خفيفة في الصباح ورياح قوية من الشمال بعد الظهر والحقل رطب جدا")
            << true;
        QTest::newRow("Hebrew and Arabic")
            << QStringLiteral("גשם קל בבוקר أمطار خفيفة في الصباح ורוח חזקה מצפון رياح قوية")
            << true;
        QTest::newRow("Hebrew with Latin and digits")
            << QStringLiteral("גשם 12 מ\"מ בשדה North לפני 3 ימים, Corn 2024 נזרע אחרי הגשם")
            << false;
        QTest::newRow("Latin with Arabic")
            << QStringLiteral("Rain 12 mm on the north field حقل الشمال before seeding the corn")
            << false;
    }
    void aWrappedNoteShowsWholeAndInOrder() {
        QFETCH(QString, note);
        QFETCH(bool, readsBack);
        const QRect box(10656, 1440, 1440, 1872);  // a narrow weather notes box
        const Document document = oneText(note, box, Align::Left);
        const std::vector<ShownLine> lines = shownLines(document, kPdfDpi);
        QVERIFY(lines.size() >= 3);
        const QRectF room = boxOnDevice(box, kPdfDpi);
        for (const ShownLine& line : lines) {
            QVERIFY2(line.left >= room.left() - 1 && line.right <= room.right() + 1,
                     qPrintable(line.visual));
            QVERIFY2(line.visual.size() > 2, qPrintable(line.visual));  // not a letter a line
        }
        // Every word shows, whole.
        QCOMPARE(sortedWords(lines), sortedWords(note));
        if (readsBack) {
            QStringList read;
            for (const ShownLine& line : lines) read << reversed(line.visual).simplified();
            QCOMPARE(read.join(' '), note.normalized(QString::NormalizationForm_KC));
        }
        QCOMPARE(pdfWordsOf(document), sortedWords(note));
    }

    // A box with a text shows its first line, whatever the line's height against the box:
    // the by-crop reports' group line (bold 12 points in a box 285 twips high) at the
    // resolutions of the PDF and of the preview's zooms, in Latin and in the scripts whose
    // fallback fonts have higher lines, and a box a pixel lower than its line. The line
    // shows every glyph that it shows in a box high enough, with ink inside the box and
    // none outside.
    void aBoxAlwaysShowsItsFirstLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("height");  // twips; 0: a pixel lower than the line
        QTest::addColumn<int>("dpi");
        const QString texts[] = {QStringLiteral("Corn"), QStringLiteral("玉米"),
                                 QStringLiteral("Corn 玉米"), QStringLiteral("Wheat ग्रेहूं")};
        for (const QString& text : texts) {
            for (const int dpi : {kPdfDpi, kScreenDpi, 48, 77, 83, 91, 120, 144, 192})
                QTest::addRow("%s, group line at %d dpi", qPrintable(text), dpi)
                    << text << 285 << dpi;
            QTest::addRow("%s, a pixel lower than its line", qPrintable(text))
                << text << 0 << kPdfDpi;
            QTest::addRow("%s, half a line high", qPrintable(text)) << text << 140 << kScreenDpi;
        }
    }
    void aBoxAlwaysShowsItsFirstLine() {
        QFETCH(QString, text);
        QFETCH(int, height);
        QFETCH(int, dpi);
        QImage device = deviceAt(dpi);
        if (height == 0) {
            QTextLayout layout(text, QFont(printedFont(boldFont(12)), &device), &device);
            layout.beginLayout();
            QTextLine first = layout.createLine();
            first.setLineWidth(4320.0 * dpi / 1440);
            const double line = first.height();
            layout.endLayout();
            height = int((line - 1) * 1440 / dpi);
        }
        const QRect box(1440, 1440, 4320, height);
        QVERIFY(boxOnDevice(box, dpi).height() > 0);
        Document document = oneText(text, box, Align::Left);
        document.fonts = {boldFont(12)};
        Document ample = oneText(text, box.adjusted(0, 0, 0, 1440), Align::Left);
        ample.fonts = document.fonts;

        const ShownText shown = shownText(document, document.pages[0].texts[0], &device);
        const int whole = glyphCount(shownText(ample, ample.pages[0].texts[0], &device).glyphs);
        QVERIFY(whole >= text.size() / 2);
        QCOMPARE(glyphCount(shown.glyphs), whole);
        const auto [in, out] = inkInAndOut(paintedAround(document, box, dpi));
        QVERIFY2(in > 0, "no ink in the box");
        QCOMPARE(out, 0);
    }

    // A text as wide as its box's room, as a PDF prints it (the reader's own measure of
    // the word, from the widths of the font it embeds), prints whole: the layout measures
    // with the font that prints, not with widths that hinting rounds at a resolution.
    void aTextThatFillsItsRoomPrintsWhole_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        for (const char* word : {"Manufacturer", "Glyphosate", "Applicator", "Fertilizer",
                                 "RatePerAcre", "Chenicals", "illegibility"}) {
            QTest::addRow("%s", word) << QString::fromLatin1(word) << false;
            QTest::addRow("%s, bold", word) << QString::fromLatin1(word) << true;
        }
    }
    void aTextThatFillsItsRoomPrintsWhole() {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        const Font font = bold ? boldFont(8.25) : Font{};
        Document wide = oneText(text, QRect(1440, 1440, 7200, 285), Align::Left);
        wide.fonts = {font};
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("wide.pdf"));
        QVERIFY(writePdf(wide, path));
        const std::vector<testsupport::PdfWord> words = testsupport::pdfWordBoxes(path);
        QCOMPARE(words.size(), std::size_t(1));
        // Its room: the printed width, rounded up to a twip, and the clearance either side.
        const int width = qCeil(words.front().box.width() * 20) + 2 * 15;
        Document filled = oneText(text, QRect(1440, 1440, width, 285), Align::Left);
        filled.fonts = {font};
        for (const int dpi : {kPdfDpi, kScreenDpi, 144}) {
            const std::vector<ShownLine> lines = shownLines(filled, dpi);
            QCOMPARE(lines.size(), std::size_t(1));
            QCOMPARE(lines.front().visual, text);
        }
        QCOMPARE(pdfWordsShownIn(filled, filled.pages[0].texts[0].rect()), QStringList{text});
    }

    // A text of digits only in a text box is a text: it prints as stored, at its box's font
    // size, cut at the box where it is too long. Only a number formatted by its box, or
    // stored as a number, is a figure, which prints whole and is made smaller to fit.
    void digitsInATextBoxAreAText_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("fullSize");
        const QString forty = QStringLiteral("1234567890").repeated(4);
        const int none = int(Format::None);
        QTest::newRow("40 digits as text, cut") << QVariant(forty) << none << 1440 << false << true;
        QTest::newRow("digits as text that fit")
            << QVariant("12345") << none << 1440 << true << true;
        QTest::newRow("a signed number as text, cut")
            << QVariant("-2147483648") << none << 500 << false << true;
        QTest::newRow("a number stored as a number")
            << QVariant(qlonglong(-2147483648LL)) << none << 500 << true << false;
        QTest::newRow("a real stored as a number")
            << QVariant(1234567890.25) << none << 500 << true << false;
        QTest::newRow("digits as text in a currency box")
            << QVariant("1234567890") << int(Format::Currency) << 500 << true << false;
        QTest::newRow("digits as text in a whole number box")
            << QVariant(forty.left(15)) << int(Format::WholeNumber) << 500 << true << false;
    }
    void digitsInATextBoxAreAText() {
        QFETCH(QVariant, value);
        QFETCH(int, format);
        QFETCH(int, width);
        QFETCH(bool, whole);
        QFETCH(bool, fullSize);
        Document document = oneText(QString(), QRect(1440, 1440, width, 285), Align::Left);
        document.values = {value};
        document.controls[0].format = Format(format);
        const QString printed = document.text(document.pages[0].texts[0]);
        for (const int dpi : {kPdfDpi, kScreenDpi}) {
            QImage device = deviceAt(dpi);
            const std::vector<ShownLine> lines = shownLines(document, dpi);
            QCOMPARE(lines.size(), std::size_t(1));
            const QString shown = lines.front().visual;
            if (whole)
                QCOMPARE(shown, printed);
            else
                QVERIFY2(
                    shown.size() >= 5 && shown.size() < printed.size() && printed.startsWith(shown),
                    qPrintable(shown));
            const double pixels = QFontInfo(QFont(printedFont(Font{}), &device)).pixelSize();
            const std::vector<QGlyphRun> runs =
                shownText(document, document.pages[0].texts[0], &device).glyphs;
            for (const QGlyphRun& run : runs) {
                const double size = run.rawFont().pixelSize();
                QVERIFY2(fullSize ? qAbs(size - pixels) < 0.5 : size < pixels - 0.5,
                         qPrintable(QString::number(size) + " of " + QString::number(pixels)));
            }
        }
        QCOMPARE(pdfWordsOf(document),
                 whole ? sortedWords(printed) : sortedWords(shownLines(document, kPdfDpi)));
    }

    // A box of one line shows one line: its line breaks and tabs print as blanks, and the
    // line is cut at the box as any text is.
    void aOneLineFieldShowsOneLine_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("visual");
        QTest::newRow("LF") << QStringLiteral("Line one\nLine two") << 4320 << "Line one Line two";
        QTest::newRow("CR LF") << QStringLiteral("Line one\r\nLine two") << 4320
                               << "Line one Line two";
        QTest::newRow("CR") << QStringLiteral("Line one\rLine two") << 4320 << "Line one Line two";
        QTest::newRow("line separator")
            << QStringLiteral("Line one\u2028Line two") << 4320 << "Line one Line two";
        QTest::newRow("paragraph separator")
            << QStringLiteral("Line one\u2029Line two") << 4320 << "Line one Line two";
        QTest::newRow("two breaks")
            << QStringLiteral("Line one\n\nLine two") << 4320 << "Line one  Line two";
        QTest::newRow("cut") << QStringLiteral("Line one\nLine two") << 1000 << "Line one";
        QTest::newRow("tabs") << QStringLiteral("a\tb tab\tx") << 4320 << "a b tab x";
        QTest::newRow("tab and break")
            << QStringLiteral("Line\tone\r\nLine two") << 4320 << "Line one Line two";
        QTest::newRow("Hebrew") << QStringLiteral("שורה אחת\nשורה שתיים") << 4320
                                << reversed(QStringLiteral("שורה אחת שורה שתיים"));
    }
    void aOneLineFieldShowsOneLine() {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QString, visual);
        const QRect box(1440, 1440, width, 285);
        const Document document = oneText(text, box, Align::Left);
        const std::vector<ShownLine> lines = shownLines(document, kPdfDpi);
        QCOMPARE(lines.size(), std::size_t(1));
        if (QTest::currentDataTag() == QByteArray("cut"))
            QVERIFY2(
                lines.front().visual.startsWith(visual) && !lines.front().visual.contains("two"),
                qPrintable(lines.front().visual));
        else
            QCOMPARE(lines.front().visual, visual);
        QCOMPARE(pdfWordsOf(document), sortedWords(lines));
    }
};

QTEST_MAIN(TestReportText)
#include "test_report_text.moc"
