/*
 * Tests the report engine end to end. layOut turns a Layout and its Data into a Document of pages,
 * whose texts and lines the tests read back by control name. formatValue and expandCaption are
 * checked row by row through QtTest data tables, paintPage draws one page into an image, and
 * Preview is driven through its buttons, zoom box and print dialog. The anonymous-namespace
 * helpers build a portrait Letter layout (page header, detail band and page footer, plus a grouped
 * variant), fill a three-column result set and view one page at a time. Every layout is printed
 * with the same date, so "%d" expands predictably, and all positions are in twips.
 */
#include <QApplication>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <cfloat>
#include <limits>
#include <map>

#include "platform/Figures.h"
#include "platform/report/Engine.h"
#include "platform/report/Format.h"
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "tests/support/PrintDialog.h"

using namespace report;

namespace {

// The one print date, passed to layOut through printedOn and to expandCaption directly; the tests
// expect it printed month first, as "3/7/2004".
const QDate kPrintDate(2004, 3, 7);

// A table of `count` rows: Item "R1".., Crop, Cost (row number × 10).
db::ResultSet rowsOf(int count, const std::function<QString(int)>& crop = {}) {
    // ResultSet takes its cells flat, row after row in the column order Item, Crop, Cost. For
    // count 2 the vector is R1, crop, 10.0, R2, crop, 20.0.
    std::vector<QVariant> cells;
    for (int i = 1; i <= count; ++i) {
        cells.emplace_back(QStringLiteral("R%1").arg(i));
        // Without a crop function every Crop cell holds QString().
        cells.emplace_back(crop ? crop(i) : QString());
        // Row i costs i × 10, so n rows total 10 × n(n+1)/2; three rows total 60, for example.
        cells.emplace_back(i * 10.0);
    }
    return db::ResultSet({QStringLiteral("Item"), QStringLiteral("Crop"), QStringLiteral("Cost")},
                         std::move(cells));
}

// Portrait Letter with 1000 twips of margin all round: the body between a page header of
// `headerHeight` and a page footer of `footerHeight` is 13840 - header - footer high.
Layout simpleLayout(int headerHeight = 1000, int detailHeight = 500, int footerHeight = 440) {
    Layout layout;
    layout.name = QStringLiteral("rptTest");
    layout.width = 10000;
    // With all four margins equal their order does not matter here; paperAndMarginsByOrientation
    // shows that the first is the top and the second the bottom.
    layout.margins = {1000, 1000, 1000, 1000};
    layout.title = QStringLiteral("Long Furrow Farm");
    // Section fields go name, height, keep-together flag, page break, controls. Label1 prints the
    // title through "%i", and Label8 prints the print date through "%d".
    layout.pageHeader = {
        QStringLiteral("Section2"),
        headerHeight,
        false,
        PageBreak::None,
        {label("Label1", "%i", 0, 0, 10000, 420).centred().withFont(boldFont(14.25)),
         label("Label8", "%d", 8000, 500, 1440, 300).rightAligned()}};
    // The texts sit 100 below the band's top, so the first row's txtItem top is 1000 + 1000 + 100
    // = 2100. LineLeft runs the band's full height, while LineBottom is a horizontal rule 432
    // down.
    layout.detail = {
        QStringLiteral("Section1"),
        detailHeight,
        false,
        PageBreak::None,
        {textBox("txtItem", "Item", 0, 100, 2000, 285),
         textBox("txtCost", "Cost", 2000, 100, 1000, 285)
             .rightAligned()
             .formatted(Format::Currency),
         line("LineLeft", 0, 0, 0, detailHeight), line("LineBottom", 0, 432, 10000, 0)}};
    // The four labels together print "Page %p of %P"; pageNumbers reads Label4 and Label6.
    layout.pageFooter = {QStringLiteral("Section3"),
                         footerHeight,
                         false,
                         PageBreak::After,
                         {label("Label3", "Page", 144, 144, 435, 285),
                          label("Label4", "%p", 576, 144, 285, 285).centred(),
                          label("Label5", "of", 864, 144, 285, 285).centred(),
                          label("Label6", "%P", 1152, 144, 435, 285)}};
    return layout;
}

// Each group starts after a page break and ends with one. txtCrop is marked ofGroup and reads the
// group's Crop value, and Function1 sums Cost over the group's rows.
Layout groupedLayout() {
    Layout layout = simpleLayout();
    layout.grouped = true;
    layout.groupHeader = {QStringLiteral("Section6"),
                          600,
                          false,
                          PageBreak::Before,
                          {label("lblCrop", "Crop:", 0, 144, 720, 300),
                           textBox("txtCrop", "Crop", 864, 144, 4000, 300).ofGroup()}};
    layout.groupFooter = {
        QStringLiteral("Section7"),
        435,
        false,
        PageBreak::After,
        {sumOf("Function1", "Cost", 1440, 144, 1440, 288).formatted(Format::Currency)}};
    return layout;
}

// Rows are grouped on their Crop column, keyed by its text.
Data groupedByCrop(db::ResultSet rows) {
    return Data::groupedBy(std::move(rows), QStringLiteral("Crop"),
                           [](const QVariant& value) { return value.toString(); });
}

// Every layOut call here gets the same Options, so "%d" always expands to kPrintDate.
Options printedOn() { return Options{kPrintDate}; }

// One page of a document, read by control names.
struct PageView {
    // A reference, so a PageView must not outlive the Document it reads.
    const Document& document;
    int index;
    QStringList textsOf(const QString& name) const { return document.textsOf(index, name); }
    const TextItem* find(const QString& name) const { return document.find(index, name); }
    std::vector<QLine> linesOf(const QString& name) const { return document.linesOf(index, name); }
    const std::vector<TextItem>& texts() const { return document.pages[index].texts; }
    // A TextItem keeps an index into document.controls, and its name is found through that index.
    QString nameOf(const TextItem& item) const { return document.controls[item.control].name; }
};

std::vector<PageView> pagesOf(const Document& document) {
    std::vector<PageView> views;
    // Views are built in page order, with indexes counted from 0.
    for (int i = 0; i < document.pageCount(); ++i) views.push_back({document, i});
    return views;
}

// Every page's "%p" and "%P" as "p/P".
QStringList pageNumbers(const Document& document) {
    QStringList numbers;
    for (const PageView& page : pagesOf(document))
        numbers << page.textsOf("Label4").join(',') + '/' + page.textsOf("Label6").join(',');
    return numbers;
}

QStringList allTextsOf(const Document& document, const QString& name) {
    // The texts come back in page order, as the comparisons with R1..Rn expect.
    return document.allTextsOf(name);
}

}  // namespace

// QtTest runs each private slot as a test, feeding a slot ending in _data as rows to the slot of
// the same name without it.
class TestReportEngine : public QObject {
    Q_OBJECT

  private slots:
    // expandCaption is always called as page 2 of 3. The codes are %i (the title), %d (the date),
    // %p (the page) and %P (the count). A title holding codes is not expanded again, and an
    // unknown code or a lone % prints as written.
    void captionCodes_data() {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("printed");
        QTest::newRow("title") << "%i"
                               << "Long Furrow Farm"
                               << "Long Furrow Farm";
        QTest::newRow("empty title") << "%i"
                                     << ""
                                     << "";
        QTest::newRow("a title with codes prints as it stands") << "%i"
                                                                << "100%P %p %d %i"
                                                                << "100%P %p %d %i";
        QTest::newRow("date") << "%d"
                              << ""
                              << "3/7/2004";
        QTest::newRow("page and count") << "%p"
                                        << ""
                                        << "2";
        QTest::newRow("count") << "%P"
                               << ""
                               << "3";
        QTest::newRow("codes inside a caption") << "Page %p of %P"
                                                << ""
                                                << "Page 2 of 3";
        QTest::newRow("not a code") << "50%x %"
                                    << ""
                                    << "50%x %";
        QTest::newRow("plain") << "Crop:"
                               << "x"
                               << "Crop:";
    }
    void captionCodes() {
        QFETCH(QString, caption);
        QFETCH(QString, title);
        QFETCH(QString, printed);
        // The page number 2 and the count 3 here are what the "%p" and "%P" rows expect.
        QCOMPARE(expandCaption(caption, title, kPrintDate, 2, 3), printed);
    }

    // Only the layout's own captions are expanded: a caption taken from a setting, and
    // every value of the data, print as they stand.
    void storedTextsPrintLiterally() {
        Layout layout = simpleLayout();
        // The title, a caption marked literal and a data value each carry codes; only captions
        // written in the layout may expand.
        layout.title = QStringLiteral("100%P Farm %d");
        layout.pageFooter.controls.push_back(
            label("Label14", "www.example.org/%p", 8000, 144, 1860, 285).literal());
        // A single row whose Item text holds codes.
        db::ResultSet rows({"Item", "Crop", "Cost"},
                           {QVariant("%i %p"), QVariant(), QVariant(1.0)});
        const Document document = layOut(layout, Data(std::move(rows)), printedOn());
        QCOMPARE(document.textsOf(0, "Label1"), QStringList{"100%P Farm %d"});
        QCOMPARE(document.textsOf(0, "Label14"), QStringList{"www.example.org/%p"});
        QCOMPARE(document.textsOf(0, "txtItem"), QStringList{"%i %p"});
        // Label4 still expands to "1", so the footer's own codes go on working beside the literal
        // label.
        QCOMPARE(document.textsOf(0, "Label4"), QStringList{"1"});
    }

    void formats_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("printed");
        // The column is of type int, so each Format is cast to int here and cast back in
        // formats().
        const int currency = int(Format::Currency);
        const int whole = int(Format::WholeNumber);
        const int two = int(Format::TwoDecimals);
        const int date = int(Format::Date);
        const int none = int(Format::None);
        QTest::newRow("currency thousands") << QVariant(1234.5) << currency << "$1,234.50";
        QTest::newRow("currency zero") << QVariant(0.0) << currency << "$0.00";
        QTest::newRow("currency millions") << QVariant(1234567.891) << currency << "$1,234,567.89";
        QTest::newRow("currency negative") << QVariant(-5.0) << currency << "-$5.00";
        QTest::newRow("currency integer") << QVariant(qlonglong(80)) << currency << "$80.00";
        // Text that reads as a number is formatted as that number, while text that does not, and a
        // bool, print as written.
        QTest::newRow("currency from text") << QVariant("12.5") << currency << "$12.50";
        QTest::newRow("currency null") << QVariant() << currency << "";
        QTest::newRow("currency not a number") << QVariant("n/a") << currency << "n/a";
        QTest::newRow("currency yes/no is no figure") << QVariant(true) << currency << "true";
        QTest::newRow("currency large")
            << QVariant(123456789012.345) << currency << "$123,456,789,012.35";
        // Every magnitude prints in digits, as a list writes it.
        QTest::newRow("currency a thousand billion")
            << QVariant(1e15) << currency << "$1,000,000,000,000,000.00";
        QTest::newRow("currency just below a thousand billion")
            << QVariant(999999999999999.0) << currency << "$999,999,999,999,999.00";
        // 1.8e306 has 307 digits: the four of "1,800" plus 101 groups of three.
        const QString hugeDollars =
            QStringLiteral("$1,800") + QString(",000").repeated(101) + ".00";
        // DBL_MAX has 309 integer digits; the expected text is its 17 significant digits,
        // 17976931348623157, followed by zeros (18 + 97 × 3 = 309).
        const QString largest =
            QStringLiteral("179,769,313,486,231,570") + QString(",000").repeated(97) + ".00";
        QTest::newRow("currency huge") << QVariant(1.8e306) << currency << hugeDollars;
        QTest::newRow("currency largest") << QVariant(DBL_MAX) << currency << "$" + largest;
        QTest::newRow("currency lowest") << QVariant(-DBL_MAX) << currency << "-$" + largest;
        QTest::newRow("currency huge text") << QVariant("1.8e306") << currency << hugeDollars;
        // Infinity prints "Overflow" instead of digits, in the two-decimal format as well.
        QTest::newRow("currency beyond the largest")
            << QVariant(std::numeric_limits<double>::infinity()) << currency << "Overflow";
        // Whole numbers have no thousands separators: "-18" and then 305 zeros.
        QTest::newRow("whole huge") << QVariant(-1.8e306) << whole << "-18" + QString(305, '0');
        QTest::newRow("two decimals largest")
            << QVariant(DBL_MAX) << two << "17976931348623157" + QString(292, '0') + ".00";
        QTest::newRow("two decimals beyond the largest")
            << QVariant(-std::numeric_limits<double>::infinity()) << two << "Overflow";
        // Halves round away from zero (72.5 to 73, -3.5 to -4), and -0.4 prints "0", not "-0".
        QTest::newRow("whole half up") << QVariant(72.5) << whole << "73";
        QTest::newRow("whole half below zero") << QVariant(-3.5) << whole << "-4";
        QTest::newRow("whole text with decimals") << QVariant("68.4") << whole << "68";
        QTest::newRow("whole negative text") << QVariant("-12") << whole << "-12";
        QTest::newRow("whole small negative") << QVariant(-0.4) << whole << "0";
        // Empty text stays empty, just as a null value does.
        QTest::newRow("whole empty text") << QVariant("") << whole << "";
        QTest::newRow("two decimals") << QVariant(2.5) << two << "2.50";
        QTest::newRow("two decimals no grouping") << QVariant(1234.567) << two << "1234.57";
        // Dates print as month/day/year with no leading zeros, and a time of day is dropped.
        QTest::newRow("date value") << QVariant(QDate(2026, 1, 2)) << date << "1/2/2026";
        QTest::newRow("date and time value")
            << QVariant(QDateTime(QDate(2004, 11, 23), QTime(13, 45))) << date << "11/23/2004";
        // Stored text is read by the layout's reader; without one it prints as stored.
        QTest::newRow("date text without a reader")
            << QVariant("2004-03-07") << date << "2004-03-07";
        QTest::newRow("text as stored") << QVariant("  Corn %P ") << none << "  Corn %P ";
        QTest::newRow("number as stored") << QVariant(qlonglong(12)) << none << "12";
    }
    void formats() {
        QFETCH(QVariant, value);
        QFETCH(int, format);
        QFETCH(QString, printed);
        // The int column is converted back to Format before formatting.
        QCOMPARE(formatValue(value, Format(format)), printed);
    }

    // A Date field's stored text prints as the day that the layout's reader reads in it.
    void dateFieldsReadThroughTheLayoutsReader() {
        Layout layout = simpleLayout();
        // txtDay reads the Crop column in the Date format, beside the detail band's other texts.
        layout.detail.controls.push_back(
            textBox("txtDay", "Crop", 3000, 100, 1440, 285).formatted(Format::Date));
        // The reader returns a real date only for "R2 day" and a null QDate otherwise; for R1 the
        // stored text prints unchanged.
        layout.readDate = [](const QVariant& stored) {
            return stored.toString() == QLatin1String("R2 day") ? QDate(2004, 3, 7) : QDate();
        };
        const Document document =
            layOut(layout, Data(rowsOf(2, [](int i) { return QStringLiteral("R%1 day").arg(i); })),
                   printedOn());
        // Row 1 keeps its stored text, and row 2 prints the date the reader returned.
        QCOMPARE(document.textsOf(0, "txtDay"), (QStringList{"R1 day", "3/7/2004"}));
    }

    // Body 13840 - 1000 - 440 = 12400 high: 24 rows of 500 per page.
    void pagesFillAndNumber_data() {
        // Rows of 500 in a 12400 body: 24 fit a page, 25 need two, and 60 make 24 + 24 + 12 over
        // three pages. Even no rows gives one numbered page.
        QTest::addColumn<int>("rows");
        QTest::addColumn<QStringList>("numbers");
        QTest::newRow("one row") << 1 << QStringList{"1/1"};
        QTest::newRow("one full page") << 24 << QStringList{"1/1"};
        QTest::newRow("one row more") << 25 << QStringList{"1/2", "2/2"};
        QTest::newRow("three pages") << 60 << QStringList{"1/3", "2/3", "3/3"};
        QTest::newRow("no rows") << 0 << QStringList{"1/1"};
    }
    void pagesFillAndNumber() {
        QFETCH(int, rows);
        QFETCH(QStringList, numbers);
        Layout layout = simpleLayout();
        // Kept together, no row is split, so the rows per page come out as exact multiples of 24.
        layout.detail.keepTogether = true;
        const Document document = layOut(layout, Data(rowsOf(rows)), printedOn());
        QCOMPARE(pageNumbers(document), numbers);

        QStringList expected;
        for (int i = 1; i <= rows; ++i) expected << QStringLiteral("R%1").arg(i);
        QCOMPARE(allTextsOf(document, "txtItem"), expected);
        for (const PageView& page : pagesOf(document)) {
            QCOMPARE(page.textsOf("Label1"), QStringList{"Long Furrow Farm"});
            QCOMPARE(page.textsOf("Label8"), QStringList{"3/7/2004"});
            QCOMPARE(page.textsOf("Label3"), QStringList{"Page"});
            // Header at the top margin, footer on the bottom margin, rows in between.
            QCOMPARE(page.find("Label1")->rect(), QRect(1000, 1000, 10000, 420));
            // The footer band starts at 15840 - 1000 - 440 = 14400, and Label3 sits 144 below
            // that, at 14544.
            QCOMPARE(page.find("Label3")->rect().top(), 15840 - 1000 - 440 + 144);
            const QStringList items = page.textsOf("txtItem");
            QVERIFY(items.size() <= 24);
            for (const TextItem& text : page.texts()) {
                if (page.nameOf(text) != "txtItem") continue;
                // The body starts below the 1000-high header, at 1000 + 1000 = 2000.
                QVERIFY(text.rect().top() >= 2000);
                QVERIFY(text.rect().bottom() < 15840 - 1000 - 440);
            }
        }
    }

    void paperAndMarginsByOrientation() {
        Layout layout = simpleLayout();
        // Landscape swaps the Letter paper to 15840 wide by 12240 high.
        layout.orientation = Orientation::Landscape;
        // With these margins the asserts pin the top at 1000, the bottom at 400 and the left at
        // 500.
        layout.margins = {1000, 400, 500, 500};
        const Document document = layOut(layout, Data(rowsOf(1)), printedOn());
        QCOMPARE(document.paper, QSize(15840, 12240));
        const PageView page{document, 0};
        QCOMPARE(page.find("Label1")->rect().topLeft(), QPoint(500, 1000));
        // The footer's top is 12240 - 400 - 440 = 11400, so Label3 sits at x 500 + 144 and y 11400
        // + 144.
        QCOMPARE(page.find("Label3")->rect().topLeft(), QPoint(644, 12240 - 400 - 440 + 144));
        QCOMPARE(page.find("txtItem")->rect(), QRect(500, 2000 + 100, 2000, 285));
    }

    void rowsFollowOneAnotherAndLongValuesKeepTheirBox() {
        // The first Item is 300 W's, far wider than its 2000-wide box.
        db::ResultSet rows({"Item", "Crop", "Cost"},
                           {QVariant(QString(300, 'W')), QVariant(), QVariant(1.0), QVariant("R2"),
                            QVariant(), QVariant(2.0)});
        const Document document = layOut(simpleLayout(), Data(std::move(rows)), printedOn());
        const PageView page{document, 0};
        // Two header labels, four footer labels, and two texts (txtItem, txtCost) for each of the
        // two rows.
        QCOMPARE(page.texts().size(), std::size_t(2 + 4 + 4));
        std::vector<QRect> boxes;
        for (const TextItem& text : page.texts()) {
            if (page.nameOf(text) == "txtItem") boxes.push_back(text.rect());
        }
        QCOMPARE(boxes.size(), std::size_t(2));
        // The second row follows 500 below the first, and the long value keeps its 2000 × 285 box.
        QCOMPARE(boxes[0], QRect(1000, 2100, 2000, 285));
        QCOMPARE(boxes[1], QRect(1000, 2600, 2000, 285));
    }

    // The 25th row of 500 finds 400 of room left on the first page.
    void keepTogetherMovesWholeElseSplits() {
        // Kept together, row 25 moves whole to the second page and prints at 2000 + 100. Split,
        // its text (100 to 385) fits inside the 400 that is left, and only its rules are cut.
        for (const bool keep : {true, false}) {
            Layout layout = simpleLayout();
            layout.detail.keepTogether = keep;
            const Document document = layOut(layout, Data(rowsOf(25)), printedOn());
            QCOMPARE(document.pageCount(), 2);
            const PageView first{document, 0};
            const PageView second{document, 1};
            if (keep) {
                QCOMPARE(first.textsOf("txtItem").size(), 24);
                QCOMPARE(second.textsOf("txtItem"), QStringList{"R25"});
                QCOMPARE(second.find("txtItem")->rect().top(), 2000 + 100);
                QCOMPARE(first.linesOf("LineLeft").size(), std::size_t(24));
                QCOMPARE(second.linesOf("LineLeft"),
                         std::vector<QLine>{QLine(1000, 2000, 1000, 2500)});
            } else {
                // The split row's text goes where it fits whole; its rule is cut in two.
                QCOMPARE(first.textsOf("txtItem").size(), 25);
                QVERIFY(second.textsOf("txtItem").isEmpty());
                // Row 25's band begins at 2000 + 24 × 500 = 14000, so the first page shows its
                // rule from 14000 to the body's end at 14400.
                QCOMPARE(first.linesOf("LineLeft").back(), QLine(1000, 14000, 1000, 14400));
                QCOMPARE(second.linesOf("LineLeft"),
                         std::vector<QLine>{QLine(1000, 2000, 1000, 2100)});
                // LineBottom, 432 down the band, lands 432 - 400 = 32 below the second page's body
                // top.
                QCOMPARE(second.linesOf("LineBottom"),
                         std::vector<QLine>{QLine(1000, 2032, 11000, 2032)});
            }
        }
    }

    // The page's end, one twip either side. Under a page header of `headerHeight` the
    // 25th row of 500 finds 1400 - headerHeight of room: a band that exactly fills it
    // stays on the page, rule along its bottom edge and all; one twip more moves a band
    // kept together whole and splits one that may split.
    void aBandThatFillsTheRestOfThePageStays_data() {
        // Under a 900 header the body starts at 1900 and 24 rows end at 13900, leaving exactly 500
        // for row 25; under a 901 header only 499 is left.
        QTest::addColumn<bool>("keep");
        QTest::addColumn<int>("headerHeight");
        QTest::addColumn<int>("pages");
        QTest::addColumn<int>("firstPageRows");
        QTest::addColumn<QLine>("lastRuleOnFirstPage");
        QTest::addColumn<std::vector<QLine>>("rulesOnSecondPage");
        QTest::newRow("kept together, filling the page")
            << true << 900 << 1 << 25 << QLine(1000, 13900, 1000, 14400) << std::vector<QLine>{};
        QTest::newRow("kept together, one twip more")
            << true << 901 << 2 << 24 << QLine(1000, 13401, 1000, 13901)
            << std::vector<QLine>{QLine(1000, 1901, 1000, 2401)};
        QTest::newRow("may split, filling the page")
            << false << 900 << 1 << 25 << QLine(1000, 13900, 1000, 14400) << std::vector<QLine>{};
        QTest::newRow("may split, one twip more")
            << false << 901 << 2 << 25 << QLine(1000, 13901, 1000, 14400)
            << std::vector<QLine>{QLine(1000, 1901, 1000, 1902)};
    }
    void aBandThatFillsTheRestOfThePageStays() {
        QFETCH(bool, keep);
        QFETCH(int, headerHeight);
        QFETCH(int, pages);
        QFETCH(int, firstPageRows);
        QFETCH(QLine, lastRuleOnFirstPage);
        QFETCH(std::vector<QLine>, rulesOnSecondPage);
        Layout layout = simpleLayout(headerHeight);
        layout.detail.keepTogether = keep;
        // LineEnd lies on the band's bottom edge, 500 down, so it falls exactly on the cut.
        layout.detail.controls.push_back(line("LineEnd", 0, 500, 10000, 0));
        const Document document = layOut(layout, Data(rowsOf(25)), printedOn());
        QCOMPARE(document.pageCount(), pages);
        const PageView first{document, 0};
        QCOMPARE(first.textsOf("txtItem").size(), firstPageRows);
        QCOMPARE(first.linesOf("LineLeft").back(), lastRuleOnFirstPage);
        // A split band's LineEnd stays on the first page only when the band fits whole; at one
        // twip more it moves on, leaving 24 there.
        const int endsOnFirstPage = keep ? firstPageRows : 24 + (pages == 1 ? 1 : 0);
        QCOMPARE(first.linesOf("LineEnd").size(), std::size_t(endsOnFirstPage));
        if (pages == 1) return;
        const PageView second{document, 1};
        QCOMPARE(second.textsOf("txtItem").size(), 25 - firstPageRows);
        QCOMPARE(second.linesOf("LineLeft"), rulesOnSecondPage);
        // Either way, one LineEnd prints on the second page.
        QCOMPARE(second.linesOf("LineEnd").size(), std::size_t(1));
    }

    // A band that may split, cut by the page 400 below the 25th row's top: a low text
    // below the row's others that ends exactly at the cut stays on the first page, one
    // that ends a twip below it starts the second.
    void aTextEndingAtTheCutStaysAbove_data() {
        // txtLow is 10 high, so a top of 390 ends at 400, exactly at the cut, while 391 ends at
        // 401.
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("onFirstPage");
        QTest::newRow("ending at the cut") << 390 << 25;
        QTest::newRow("ending a twip below the cut") << 391 << 24;
    }
    void aTextEndingAtTheCutStaysAbove() {
        QFETCH(int, top);
        QFETCH(int, onFirstPage);
        Layout layout = simpleLayout();
        layout.detail.controls.push_back(textBox("txtLow", "Item", 4000, top, 2000, 10));
        const Document document = layOut(layout, Data(rowsOf(25)), printedOn());
        QCOMPARE(document.pageCount(), 2);
        QCOMPARE(document.textsOf(0, "txtLow").size(), onFirstPage);
        QCOMPARE(document.textsOf(1, "txtLow").size(), 25 - onFirstPage);
        // Whatever happens to txtLow, txtItem (100 to 385) stays on the first page in every case.
        QCOMPARE(document.textsOf(0, "txtItem").size(), 25);
        // Cut above it, it begins the second page's body.
        if (onFirstPage < 25) QCOMPARE(document.find(1, "txtLow")->y, 2000);
    }

    void groupsPrintTheirValueRowsAndSums() {
        // R1 and R2 are Corn and R3 is Oats, so each group sums to 30: 10 + 20 and 30.
        const auto crop = [](int i) {
            return i <= 2 ? QStringLiteral("Corn") : QStringLiteral("Oats");
        };
        const Document document =
            layOut(groupedLayout(), groupedByCrop(rowsOf(3, crop)), printedOn());
        // A break before the first group and after the last one add no page.
        QCOMPARE(pageNumbers(document), (QStringList{"1/2", "2/2"}));
        QCOMPARE(document.textsOf(0, "txtCrop"), QStringList{"Corn"});
        QCOMPARE(document.textsOf(0, "txtItem"), (QStringList{"R1", "R2"}));
        QCOMPARE(document.textsOf(0, "Function1"), QStringList{"$30.00"});
        QCOMPARE(document.textsOf(1, "txtCrop"), QStringList{"Oats"});
        QCOMPARE(document.textsOf(1, "txtItem"), QStringList{"R3"});
        QCOMPARE(document.textsOf(1, "Function1"), QStringList{"$30.00"});
        // The first group starts under the page header, not on a page of its own.
        QCOMPARE(document.find(0, "lblCrop")->rect().top(), 1000 + 1000 + 144);
    }

    void groupContinuesUnderThePageHeaderAlone() {
        // Thirty Corn rows form one group running onto a second page, with a sum of 10 × 465 =
        // 4650.
        const Document document = layOut(
            groupedLayout(), groupedByCrop(rowsOf(30, [](int) { return QStringLiteral("Corn"); })),
            printedOn());
        QCOMPARE(document.pageCount(), 2);
        QCOMPARE(allTextsOf(document, "txtCrop"), QStringList{"Corn"});
        // The second page repeats the page header (Label1) but not the group header.
        QVERIFY(document.textsOf(1, "lblCrop").isEmpty());
        QCOMPARE(document.textsOf(1, "Function1"), QStringList{"$4,650.00"});
        QCOMPARE(document.textsOf(1, "Label1"), QStringList{"Long Furrow Farm"});
    }

    void reportFooterSumsAllRowsAndMovesWholeWhenKeptTogether() {
        Layout layout = simpleLayout();
        // A 1728-high report footer kept together, summing Cost over every row.
        layout.reportFooter = {QStringLiteral("Section5"),
                               1728,
                               true,
                               PageBreak::After,
                               {label("Label34", "Summary", 144, 144, 1584, 432),
                                sumOf("Function1", "Cost", 3024, 144, 1155, 285)
                                    .rightAligned()
                                    .formatted(Format::Currency)}};
        // 21 rows leave 1900 of room: the footer fits. 22 rows leave 1400: it moves.
        for (const int rows : {21, 22}) {
            // 21 × 500 = 10500 leaves 12400 - 10500 = 1900 ≥ 1728; 22 rows leave 1400, which is
            // too little.
            const Document document = layOut(layout, Data(rowsOf(rows)), printedOn());
            QCOMPARE(document.pageCount(), rows == 21 ? 1 : 2);
            const PageView last{document, document.pageCount() - 1};
            // The expected total is built with US English grouping: 21 rows give "$2,310.00" and
            // 22 give "$2,530.00".
            const QString total = QStringLiteral("$") +
                                  QLocale(QLocale::English, QLocale::UnitedStates)
                                      .toString(rows * (rows + 1) / 2 * 10) +
                                  QStringLiteral(".00");
            QCOMPARE(last.textsOf("Function1"), QStringList{total});
            // The footer prints once, whether or not it moved.
            QCOMPARE(allTextsOf(document, "Label34").size(), 1);
        }
    }

    void breaksNeverMakeABlankPage() {
        Layout layout = simpleLayout();
        // An empty, zero-high report footer that breaks after itself, and a detail band breaking
        // after every row; neither break may leave an empty page at the end.
        layout.reportFooter = {QStringLiteral("Section5"), 0, false, PageBreak::After, {}};
        layout.detail.pageBreak = PageBreak::After;
        const Document document = layOut(layout, Data(rowsOf(3)), printedOn());
        QCOMPARE(pageNumbers(document), (QStringList{"1/3", "2/3", "3/3"}));
        for (const PageView& page : pagesOf(document)) QCOMPARE(page.textsOf("txtItem").size(), 1);

        // Breaking before each row must not put an empty first page ahead of row 1: 2 rows give 2
        // pages.
        layout.detail.pageBreak = PageBreak::Before;
        QCOMPARE(pageNumbers(layOut(layout, Data(rowsOf(2)), printedOn())),
                 (QStringList{"1/2", "2/2"}));
    }

    // Kept together or not, a band taller than a page can only continue over pages.
    void aBandTallerThanAPageContinuesOverPages() {
        Layout layout = simpleLayout();
        // At 30000 the band is taller than the 12400 body, so it runs over 12400 + 12400 + 5200,
        // across three pages.
        layout.detail.height = 30000;
        layout.detail.keepTogether = true;
        layout.detail.controls = {line("LineTall", 0, 0, 0, 30000),
                                  textBox("txtEnd", "Item", 100, 29000, 500, 500),
                                  textBox("txtItem", "Item", 0, 20000, 2000, 285)};
        const Document document = layOut(layout, Data(rowsOf(1)), printedOn());
        QCOMPARE(pageNumbers(document), (QStringList{"1/3", "2/3", "3/3"}));
        int length = 0;
        for (const PageView& page : pagesOf(document)) {
            for (const QLine& part : page.linesOf("LineTall")) {
                QVERIFY(part.y1() >= 2000 && part.y2() <= 14400);
                length += part.dy();
            }
        }
        // The rule's pieces add back up to the band's full height.
        QCOMPARE(length, 30000);
        // 12400 of the band on each of the first two pages: 20000 lies on the second.
        QCOMPARE(document.textsOf(1, "txtItem"), QStringList{"R1"});
        // Offset 20000 lies 20000 - 12400 = 7600 into the second page's body, which puts it at
        // 9600.
        QCOMPARE(document.find(1, "txtItem")->rect().top(), 2000 + 20000 - 12400);
        QCOMPARE(document.textsOf(2, "txtEnd"), QStringList{"R1"});
        // Offset 29000 lies 29000 - 24800 = 4200 into the third page's body; x is 1000 + 100.
        QCOMPARE(document.find(2, "txtEnd")->rect(), QRect(1100, 2000 + 29000 - 24800, 500, 500));
    }

    // A band of five rows, not kept together, put after a spacer of every height that
    // makes a page break cut it: each text prints once, whole on one page, at its band's
    // distances from the others, and no two texts of a page overlap.
    void aSplitBandKeepsItsRowsApart() {
        // The row texts sit at 144, 432, 720, 1008 and 1296, alternating between x 0 and 2000; at
        // 285 high and 288 apart, they leave a 3-twip gap between rows.
        constexpr int kRows = 5;
        constexpr int kBandHeight = 1728;
        constexpr int kBody = 12400;
        Layout layout = simpleLayout();
        layout.grouped = true;
        // The group footer is cleared, and the group header serves as a spacer of varying height
        // ahead of the two bands.
        layout.groupFooter = {};
        layout.detail = {QStringLiteral("Section1"), kBandHeight, false, PageBreak::None, {}};
        std::vector<int> tops;
        for (int row = 0; row < kRows; ++row) {
            tops.push_back(144 + row * 288);
            layout.detail.controls.push_back(textBox(QStringLiteral("txtRow%1").arg(row), "Item",
                                                     2000 * (row % 2), tops.back(), 1500, 285));
        }
        layout.detail.controls.push_back(line("LineLeft", 0, 0, 0, kBandHeight));
        const Data data = groupedByCrop(rowsOf(2, [](int) { return QStringLiteral("Corn"); }));

        // At the lowest spacer the two bands are one twip too long for the first page; at the
        // highest the spacer fills the whole body.
        for (int spacer = kBody - 2 * kBandHeight - 1; spacer <= kBody; ++spacer) {
            layout.groupHeader = {QStringLiteral("Section6"), spacer, false, PageBreak::None, {}};
            const Document document = layOut(layout, data, printedOn());
            QStringList printed;
            int ruled = 0;
            for (const PageView& page : pagesOf(document)) {
                // Keyed by the row's value (R1 or R2): every text of one band on a page must share
                // the same band top.
                std::map<QString, int> origins;  // a band's top on this page, by its row
                const std::vector<TextItem>& texts = page.texts();
                for (std::size_t i = 0; i < texts.size(); ++i) {
                    for (std::size_t j = i + 1; j < texts.size(); ++j) {
                        // (The page footer's own labels touch by a few twips.)
                        if (!page.nameOf(texts[i]).startsWith("txtRow") &&
                            !page.nameOf(texts[j]).startsWith("txtRow"))
                            continue;
                        QVERIFY2(!texts[i].rect().intersects(texts[j].rect()),
                                 qPrintable(QStringLiteral("spacer %1: %2 and %3 on page %4")
                                                .arg(spacer)
                                                .arg(page.nameOf(texts[i]), page.nameOf(texts[j]))
                                                .arg(page.index + 1)));
                    }
                    const QString name = page.nameOf(texts[i]);
                    if (!name.startsWith("txtRow")) continue;
                    const QString value = document.text(texts[i]);
                    printed << value + name;
                    QVERIFY(texts[i].rect().top() >= 2000);
                    QVERIFY(texts[i].rect().bottom() < 15840 - 1000 - 440);
                    // mid(6) removes "txtRow" to leave the row index, so the band's top is the
                    // text's y minus that row's offset.
                    const int origin = texts[i].y - tops[name.mid(6).toInt()];
                    // emplace keeps the first origin seen for a value, and each later text of that
                    // value must match it.
                    const auto known = origins.emplace(value, origin).first;
                    QVERIFY2(known->second == origin,
                             qPrintable(QStringLiteral("spacer %1: %2 of %3 moved apart")
                                            .arg(spacer)
                                            .arg(name, value)));
                }
                for (const QLine& part : page.linesOf("LineLeft")) ruled += part.dy();
            }
            // Sorting makes the page order irrelevant: each of the ten texts must print exactly
            // once.
            printed.sort();
            QStringList expected;
            for (const char* value : {"R1", "R2"})
                for (int row = 0; row < kRows; ++row)
                    expected << QLatin1String(value) + "txtRow" + QString::number(row);
            QCOMPARE(printed, expected);
            // The LineLeft pieces on all pages must add up to exactly two full bands.
            QCOMPARE(ruled, 2 * kBandHeight);
        }
    }

    // A sum of amounts each within the largest number, but not their total.
    void aSumBeyondTheLargestNumberPrintsTheOverflowMark() {
        // Each cost fits in a double, but the total is 1.25 × DBL_MAX.
        db::ResultSet rows(
            {"Item", "Crop", "Cost"},
            {QVariant("R1"), QVariant(), QVariant(DBL_MAX), QVariant("R2"), QVariant(),
             QVariant(DBL_MAX / 2), QVariant("R3"), QVariant(), QVariant(-DBL_MAX / 4)});
        Layout layout = simpleLayout();
        layout.reportFooter = {QStringLiteral("Section5"),
                               435,
                               false,
                               PageBreak::None,
                               {sumOf("Function1", "Cost", 3024, 144, 1155, 285)
                                    .rightAligned()
                                    .formatted(Format::Currency)}};
        const Document document = layOut(layout, Data(std::move(rows)), printedOn());
        const QStringList cells = document.textsOf(0, "txtCost");
        QCOMPARE(cells.size(), 3);
        const double values[] = {DBL_MAX, DBL_MAX / 2, -DBL_MAX / 4};
        // Each cell must read back, through figures::read, to exactly the value stored, so none of
        // them prints the overflow mark.
        for (int i = 0; i < 3; ++i) QVERIFY(figures::read(cells[i]) == values[i]);
        QCOMPARE(document.textsOf(0, "Function1"), QStringList{"Overflow"});
    }

    void hiddenControlsDoNotPrint() {
        Layout layout = simpleLayout();
        // A hidden line and a hidden label are added to the detail band.
        layout.detail.controls.push_back(line("Line35", 1440, 1728, 8640, 0).hidden());
        layout.detail.controls.push_back(label("Hidden", "secret", 0, 0, 100, 100).hidden());
        const Document document = layOut(layout, Data(rowsOf(2)), printedOn());
        QVERIFY(document.linesOf(0, "Line35").empty());
        QVERIFY(document.textsOf(0, "Hidden").isEmpty());
    }

    void arialPrintsAsLiberationSans() {
        // QFontInfo reports the family actually resolved, so this test depends on Liberation Sans
        // being installed. The default Font prints at 8.25 points.
        const QFont font = printedFont(Font{});
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
        QCOMPARE(font.pointSizeF(), 8.25);
        QVERIFY(printedFont(boldFont(12)).bold());
    }

    // A value wider than its box is cut at the box's edges.
    void painterCutsTextAtItsBox() {
        // A Document built by hand: one text control with an 80-character value, and one rule
        // control at index 1.
        Document document;
        document.paper = QSize(1440 * 2, 1440);
        document.fonts = {Font{}};
        document.controls = {{"txt", 0, Align::Left, kDefaultColour, Format::None, -1},
                             {"rule", 0, Align::Left, kDefaultColour, Format::None, -1}};
        document.values = {QVariant(QString(80, 'W'))};
        Page page;
        // A 720 × 285 box at (144, 144).
        page.texts.push_back({144, 144, 720, 285, 0, -1});
        // A horizontal rule at y 720, from x 144 to 1440, drawn by control 1.
        page.lines.push_back({144, 720, 1440, 720, 1});
        document.pages.push_back(page);

        // 288 × 144 pixels covers the 2 × 1 inch paper at 144 dots per inch, set here in dots per
        // metre (144 / 0.0254).
        QImage image(2 * 144, 144, QImage::Format_RGB32);  // 144 dots per inch
        image.setDotsPerMeterX(qRound(144 / 0.0254));
        image.setDotsPerMeterY(qRound(144 / 0.0254));
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPage(painter, document, 0);
        painter.end();

        const auto inked = [&image](int x0, int y0, int x1, int y1) {
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x)
                    if (qGray(image.pixel(x, y)) < 128) return true;
            return false;
        };
        // Twips / 10 are pixels here: the box spans x 14..86, y 14..43.
        QVERIFY(inked(14, 14, 86, 43));
        // x 88 leaves a two-pixel gap past the box's right edge at 86.
        QVERIFY(!inked(88, 0, 288, 60));  // nothing right of the box
        // 720 twips is pixel row 72, and rows 71 and 72 are scanned.
        QVERIFY(inked(20, 71, 140, 73));  // the rule at 720 twips
    }

    // Print goes through the print dialog, here to Qt's own PDF file output.
    void previewPrintsThroughThePrintDialog() {
        // The document has 30 rows, which is enough for more than one page.
        Preview preview;
        preview.setDocument(layOut(simpleLayout(), Data(rowsOf(30)), printedOn()));
        QTemporaryDir out;
        const QString path = out.filePath("printed.pdf");
        // refused keeps this message if the timer finds no modal dialog, so the test fails with
        // it.
        QString refused = QStringLiteral("no print dialog opened");
        // A zero timer fires once printWithDialog's modal loop is running, while the dialog is the
        // active modal widget.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            // An empty result means the dialog was set to write the PDF file at path; any other
            // text is the reason it could not be.
            refused = testsupport::chooseOwnPdfOutput(*dialog, path);
            if (refused.isEmpty())
                dialog->accept();
            else
                dialog->reject();
        });
        const bool done = preview.printWithDialog();
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        QVERIFY(done);
        QFile printed(path);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        // Any PDF file begins with "%PDF-".
        QCOMPARE(printed.read(5), QByteArray("%PDF-"));
    }

    void previewPagesAndZooms() {
        // Kept together, 60 rows make three pages, as in pagesFillAndNumber.
        Layout layout = simpleLayout();
        layout.detail.keepTogether = true;
        Preview preview;
        preview.resize(900, 700);
        preview.setDocument(layOut(layout, Data(rowsOf(60)), printedOn()));
        preview.show();
        // The window must be shown and exposed before the buttons are clicked.
        QVERIFY(QTest::qWaitForWindowExposed(&preview));

        auto* page = preview.findChild<QLabel*>("lblPage");
        const auto click = [&preview](const char* name) {
            auto* button = preview.findChild<QToolButton*>(name);
            QVERIFY(button);
            QVERIFY(button->isEnabled());
            button->click();
        };
        QCOMPARE(page->text(), QStringLiteral("Page 1 of 3"));
        // On the first page, the previous-page button is disabled.
        QVERIFY(!preview.findChild<QToolButton*>("cmdPreviousPage")->isEnabled());
        click("cmdNextPage");
        QCOMPARE(preview.currentPage(), 2);
        QCOMPARE(page->text(), QStringLiteral("Page 2 of 3"));
        click("cmdLastPage");
        QCOMPARE(preview.currentPage(), 3);
        // On the last page, the next-page button is disabled.
        QVERIFY(!preview.findChild<QToolButton*>("cmdNextPage")->isEnabled());
        click("cmdPreviousPage");
        QCOMPARE(preview.currentPage(), 2);
        click("cmdFirstPage");
        QCOMPARE(page->text(), QStringLiteral("Page 1 of 3"));

        auto* zoom = preview.findChild<QComboBox*>("cboZoom");
        const int twice = zoom->findText("200%");
        QVERIFY(twice >= 0);
        zoom->setCurrentIndex(twice);
        // setCurrentIndex does not emit activated, which is sent only for user choices, so the
        // test emits it itself.
        emit zoom->activated(twice);
        QCOMPARE(preview.zoomFactor(), 2.0);
        const int half = zoom->findText("50%");
        zoom->setCurrentIndex(half);
        emit zoom->activated(half);
        QCOMPARE(preview.zoomFactor(), 0.5);
    }
};

// QTEST_MAIN creates the QApplication and runs every private slot; the moc include is needed
// because the class uses Q_OBJECT in a .cpp file.
QTEST_MAIN(TestReportEngine)
#include "test_report_engine.moc"
