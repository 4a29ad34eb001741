/*
 * Checks how the farm reports lay out and print. Each test lays a report out, either with laidOut
 * for the stored report or with report::layOut over a layout and data it builds itself, and
 * compares the resulting Document page by page: the texts of named controls, their boxes, and the
 * ruled lines. The helpers in the anonymous namespace read a page's texts by control name, build
 * data holding the largest amounts, and add up printed figures. Many tests first change the stored
 * records through the per-test report folder's SQL, and reset modGlobal::dataReport before laying
 * a report out a second time. Tests that depend on the locale set a default QLocale and restore
 * en_US through a scope guard, and several compare a RecordList's cell text with the report's text
 * for the same amount.
 */
#include <QAbstractItemView>
#include <QDate>
#include <QGlyphRun>
#include <QImage>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

#include "platform/Figures.h"
#include "platform/report/Document.h"
#include "platform/report/Engine.h"
#include "platform/report/Format.h"
#include "platform/report/Painter.h"
#include "reports/DataEnvironment.h"
#include "reports/ReportWindow.h"
#include "store/Amounts.h"
#include "tests/support/FormDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/StoredValues.h"
#include "windowkit/RecordList.h"
#include "windowkit/modGlobal.h"

using namespace reports;
using report::Document;
using testsupport::laidOut;

namespace {

// Builds month/day/year without leading zeros, the form the report's date box is compared against;
// on 7 March 2004 it would give "3/7/2004". The current date is read at each call.
QString today() {
    const QDate date = QDate::currentDate();
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

// "p/P" of every page, from the footer's page number and page count.
QStringList pageNumbers(const Document& document, const QString& number, const QString& count) {
    // One entry per page. Where a page holds several number or count boxes, their texts are joined
    // with commas, so a doubled footer shows up as "1,1/3" and does not match a single "1/3".
    QStringList numbers;
    for (int page = 0; page < document.pageCount(); ++page) {
        numbers << document.textsOf(page, number).join(',') + '/' +
                       document.textsOf(page, count).join(',');
    }
    return numbers;
}

// The texts of one record's row: the named boxes, in the order given.
QStringList row(const Document& document, int page, int index, const QStringList& boxes) {
    // Each named box gives its index-th text on the page. value() yields an empty string where the
    // page holds fewer texts for that box, so a missing cell compares as "" and never reads out of
    // range.
    QStringList values;
    for (const QString& box : boxes) values << document.textsOf(page, box).value(index);
    return values;
}

// Only these three formats count as figures here. Unformatted boxes are left out, and that
// includes the page number and count.
bool printsAFigure(const report::Control& control) {
    return control.format == report::Format::Currency ||
           control.format == report::Format::WholeNumber ||
           control.format == report::Format::TwoDecimals;
}

// Two rows of one crop for `layout`: every figure the largest amount the forms take, every
// date 3/7/2004, the notes a note in Hebrew and Arabic, every other field "Pounds".
report::Data largestAmounts(const report::Layout& layout) {
    // Each field is collected once, in band order and then in each band's control order. The first
    // control that names a field decides whether it is a figure, and the last control with the
    // Group member names the group field.
    QStringList fields;
    QStringList figures;
    QString groupField;
    for (const report::Band* band : {&layout.pageHeader, &layout.groupHeader, &layout.detail,
                                     &layout.groupFooter, &layout.reportFooter}) {
        for (const report::Control& control : band->controls) {
            if (control.field.isEmpty() || fields.contains(control.field)) continue;
            fields << control.field;
            if (printsAFigure(control)) figures << control.field;
            if (control.member == report::Member::Group) groupField = control.field;
        }
    }
    // The cells are filled row after row, each row holding one value per collected field in the
    // order collected. The result set therefore gets two identical records made of 2 ×
    // fields.size() values.
    std::vector<QVariant> cells;
    for (int row = 0; row < 2; ++row) {
        for (const QString& field : fields) {
            // Fields whose names end in "Date" get an ISO date string, which the date boxes are
            // expected to print as 3/7/2004. The notes mix right-to-left text with a Latin tail
            // and a number. The group field gets the same crop in both rows, so a grouped layout
            // gets one group holding both records.
            if (figures.contains(field))
                cells.emplace_back(crop::kLargestAmount);
            else if (field.endsWith(QLatin1String("Date")))
                cells.emplace_back(QStringLiteral("2004-03-07"));
            else if (field == QLatin1String("Notes"))
                cells.emplace_back(QStringLiteral(
                    "גשם קל בבוקר ורוח חזקה מצפון, השדה רטוב מדי לזריעה עד יום שלישי. أمطار "
                    "خفيفة في الصباح ورياح قوية من الشمال بعد الظهر. Rain 12 mm."));
            else if (field == groupField)
                cells.emplace_back(QStringLiteral("Corn"));
            else
                cells.emplace_back(QStringLiteral("Pounds"));
        }
    }
    // The field names give the columns, and the flat cell vector is split into rows of
    // fields.size() values.
    db::ResultSet rows(fields, std::move(cells));
    // A layout with no group member gets ungrouped data. Otherwise the rows are grouped on the
    // group field, keyed by its value read as a string.
    if (groupField.isEmpty()) return report::Data(std::move(rows));
    return report::Data::groupedBy(std::move(rows), groupField,
                                   [](const QVariant& value) { return value.toString(); });
}

// A list's amount as the reports print it in the currency format.
QString asCurrency(const QString& listed) {
    // A leading minus goes in front of the dollar sign: "-1,234.50" becomes "-$1,234.50", and
    // "0.50" becomes "$0.50".
    return listed.startsWith(QLatin1Char('-')) ? QStringLiteral("-$") + listed.mid(1)
                                               : QStringLiteral("$") + listed;
}

// The sum of the printed texts that read as figures.
double sumOfFigures(const QStringList& printed) {
    double sum = 0;
    // value_or(0) makes every text that figures::read gives no value for, such as "" or "n/a", add
    // nothing. For {"$5.00", "n/a"} the sum is whatever "$5.00" reads as.
    for (const QString& text : printed) sum += figures::read(text).value_or(0);
    return sum;
}

QRectF inkOf(const std::vector<QGlyphRun>& runs) {
    // A default QRectF is null, and united() with a null rectangle returns the other one. The
    // result is therefore exactly the union of the runs' bounding rectangles, or a null rectangle
    // when there are no runs.
    QRectF ink;
    for (const QGlyphRun& run : runs) ink = ink.united(run.boundingRect());
    return ink;
}

}  // namespace

// Each private slot is a Qt Test function. A function with a _data twin runs once per row of that
// table and fetches its columns by name. The report folder is made before each function and
// destroyed after it, and the functions that insert, delete or update records go through it before
// laying a report out.
class TestReportLayouts : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // A new folder is made for each test function. QVERIFY ends init, and so fails that
        // function, if the folder is not valid.
        m_folder = std::make_unique<testsupport::ReportFolder>();
        QVERIFY(m_folder->isValid());
    }
    // Resetting the pointer destroys the folder after every function, before the next init makes
    // another.
    void cleanup() { m_folder.reset(); }

    // What every page of every report prints: the farm name, the heading, the date and
    // "Page n of m" with the product name and the maker's web site.
    void everyPageHeaderAndFooter_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QStringList>("names");  // title, heading, date, %p, %P, product, web
        QTest::addColumn<QString>("product");
        QTest::addColumn<QStringList>("pages");
        QTest::addColumn<bool>("landscape");
        // The seven names shared by the reports whose header and footer boxes carry them. The
        // other rows give their own seven names in the same order of roles.
        const QStringList list{"Label1", "Label2", "Label8", "Label4",
                               "Label6", "Label7", "Label14"};
        // The pages column lists "number/count" for every page the report is expected to take with
        // the folder's records, for example three pages for the seeding by crop report. The last
        // column chooses the expected sheet orientation.
        QTest::newRow("rptSeedPlant") << int(Report::rptSeedPlant) << "Seeding / Planting Report"
                                      << list << "Furrowmark" << QStringList{"1/1"} << true;
        QTest::newRow("rptFert") << int(Report::rptFert) << "Fertilizer Application Report" << list
                                 << "Furrowmark" << QStringList{"1/1"} << true;
        QTest::newRow("rptChem") << int(Report::rptChem) << "Chemical Application Report" << list
                                 << "Furrowmark" << QStringList{"1/1"} << true;
        QTest::newRow("rptSeedByCrop")
            << int(Report::rptSeedByCrop) << "Seeding / Planting  By Crop Report"
            << QStringList{"Label1", "Label2", "Label8", "Label5", "Label7", "Label14", "Label23"}
            << "Furrowmark" << QStringList{"1/3", "2/3", "3/3"} << true;
        QTest::newRow("rptFertByCrop")
            << int(Report::rptFertByCrop) << "Fertilizer Application  By Crop Report"
            << QStringList{"Label1", "Label2", "Label24", "Label5", "Label7", "Label8", "Label14"}
            << "Furrowmark" << QStringList{"1/2", "2/2"} << true;
        QTest::newRow("rptChemByCrop")
            << int(Report::rptChemByCrop) << "Chemical Application By Crop Report"
            << QStringList{"Label2", "Label3", "Label8", "Label5", "Label7", "Label14", "Label23"}
            << "Furrowmark" << QStringList{"1/2", "2/2"} << true;
        QTest::newRow("rptExpenses") << int(Report::rptExpenses) << "Expenses  Report" << list
                                     << "The Furrowmark" << QStringList{"1/1"} << true;
        QTest::newRow("rptExpByCrop")
            << int(Report::rptExpByCrop) << "Expenses  By Crop Report" << list << "Furrowmark"
            << QStringList{"1/3", "2/3", "3/3"} << true;
        QTest::newRow("rptSuppliers")
            << int(Report::rptSuppliers) << "Supplier Information List"
            << QStringList{"Label1", "Label2", "Label8", "Label18", "Label20", "Label3", "Label16"}
            << "Furrowmark" << QStringList{"1/1"} << false;
        QTest::newRow("rptAddressBook")
            << int(Report::rptAddressBook) << "Supplier Telephone List"
            << QStringList{"Label1", "Label2", "Label8", "Label18", "Label20", "Label9", "Label16"}
            << "Furrowmark" << QStringList{"1/1"} << false;
        QTest::newRow("rptWeather")
            << int(Report::rptWeather) << "Weather Conditions Diary"
            << QStringList{"Label1", "Label2", "Label8", "Label14", "Label16", "Label17", "Label18"}
            << "Furrowmark" << QStringList{"1/1"} << true;
    }
    void everyPageHeaderAndFooter() {
        QFETCH(int, report);
        QFETCH(QString, heading);
        QFETCH(QStringList, names);
        QFETCH(QString, product);
        QFETCH(QStringList, pages);
        QFETCH(bool, landscape);
        const Document document = laidOut(Report(report));
        // Paper sizes are in twips, 1440 to the inch. 15840 × 12240 is an 11 × 8.5 inch sheet
        // lying landscape, and 12240 × 15840 is the same sheet upright.
        QCOMPARE(document.paper, landscape ? QSize(15840, 12240) : QSize(12240, 15840));
        // Comparing the whole list checks the page count and the numbering of every page at once.
        QCOMPARE(pageNumbers(document, names[3], names[4]), pages);
        // On every page the heading's top must be the top margin of 1000 plus 720 twips, or plus
        // 864 in the telephone list.
        for (int page = 0; page < document.pageCount(); ++page) {
            QCOMPARE(document.textsOf(page, names[0]), QStringList{testsupport::kReportFarm});
            QCOMPARE(document.textsOf(page, names[1]), QStringList{heading});
            QCOMPARE(document.textsOf(page, names[2]), QStringList{today()});
            QCOMPARE(document.textsOf(page, names[5]), QStringList{product});
            QCOMPARE(document.textsOf(page, names[6]), QStringList{"www.quillfen.example"});
            // The header starts on the top margin; the footer ends on the bottom one.
            QCOMPARE(document.find(page, names[1])->rect().top(),
                     1000 + (Report(report) == Report::rptAddressBook ? 864 : 720));
            const int bottom = document.paper.height() - (landscape ? 400 : 600);
            QVERIFY(document.find(page, names[3])->rect().bottom() < bottom);
            QVERIFY(document.find(page, names[3])->rect().top() > bottom - 447);
        }
    }

    // The three lists: one ruled row per record with its columns in their formats.
    void applicationListsPrintTheirColumns_data() {
        // The first column holds the first record's texts for the thirteen boxes, in the order the
        // test's box list names them. The rows column holds how many records page 0 is expected to
        // print.
        QTest::addColumn<int>("report");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<int>("rows");
        QTest::newRow("rptSeedPlant")
            << int(Report::rptSeedPlant)
            << QStringList{"SID-1",   "North 40",      "Corn",    "P1151", "40",
                           "Bags",    "$1,234.50",     "12",      "2.50",  "Bags",
                           "Planter", "Prairie Seeds", "3/7/2004"}
            << 4;
        QTest::newRow("rptFert") << int(Report::rptFert)
                                 << QStringList{"FID-1",   "North 40", "Corn",      "28-0-0",
                                                "2",       "Tons",     "$1,500.00", "12",
                                                "150.00",  "Pounds",   "Spreader",  "Plains Fert",
                                                "4/1/2004"}
                                 << 2;
        // The chemical type prints under "Chemical"; the chemical number nowhere.
        QTest::newRow("rptChem") << int(Report::rptChem)
                                 << QStringList{"CID-1",   "North 40", "Corn",    "Glyphosate",
                                                "5",       "Gallons",  "$310.75", "10",
                                                "0.50",    "Gallons",  "Sprayer", "AgriChem",
                                                "6/1/2004"}
                                 << 2;
    }
    void applicationListsPrintTheirColumns() {
        QFETCH(int, report);
        QFETCH(QStringList, first);
        QFETCH(int, rows);
        const Document document = laidOut(Report(report));
        // The fertilizer and chemical lists reuse the seeding list's box names, so one list of
        // names reads all three reports.
        const QStringList boxes{"txtSeedID",         "txtFieldName",    "txtFieldCrop",
                                "txtSeedNumber",     "txtSeedAmount",   "txtSeedAmountType",
                                "txtSeedCost",       "txtAcresCovered", "txtRatePerAcre",
                                "txtRatePerAcreQty", "txtApplicator",   "txtManufacturer",
                                "txtAppDate"};
        QCOMPARE(row(document, 0, 0, boxes), first);
        // Page 0 prints one ID box per record, so counting them counts the records printed there.
        QCOMPARE(document.textsOf(0, "txtSeedID").size(), rows);
        // No text on the first page may equal this chemical number.
        for (const report::TextItem& item : document.pages[0].texts)
            QVERIFY(document.text(item) != QLatin1String("EPA-524"));
        // Captions: the seeding words in every list, the kind's own in three places.
        const QStringList captions =
            row(document, 0, 0, {"Label9", "Label12", "Label19", "Label21"});
        // The captions are read at index 0 of the caption boxes. The first two words are the same
        // in every list, and the rest depend on the kind of application.
        if (Report(report) == Report::rptSeedPlant)
            QCOMPARE(captions, (QStringList{"ID", "Seed #", "Applicator Type", "Planted"}));
        if (Report(report) == Report::rptFert)
            QCOMPARE(captions, (QStringList{"ID", "Fert No.", "Application Type", "Applied"}));
        if (Report(report) == Report::rptChem)
            QCOMPARE(captions, (QStringList{"ID", "Chemical", "Application Type", "Applied"}));
    }

    // A value longer than its box keeps the box's size, and the row keeps its height.
    void aLongValueKeepsItsBox() {
        const Document document = laidOut(Report::rptSeedPlant);
        // Collects the rectangle of every field name box on page 0, in the order the page holds
        // them.
        std::vector<QRect> boxes;
        for (const report::TextItem& item : document.pages[0].texts) {
            if (document.controls[item.control].name == QLatin1String("txtFieldName"))
                boxes.push_back(item.rect());
        }
        // The folder holds four seeding records, and the third of them has the long field name.
        QCOMPARE(boxes.size(), std::size_t(4));
        QCOMPARE(document.textsOf(0, "txtFieldName")[2],
                 QStringLiteral("The long east quarter beyond the creek crossing"));
        // Every box keeps the same 2448 × 285 size and sits 450 twips below the previous one. For
        // the first record, x = 500 + 864 = 1364 and y = 1000 + 2175 + 144 = 3319; for the fourth,
        // y = 3319 + 3 × 450 = 4669. A long value thus neither widens its box nor pushes the next
        // row down.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            QCOMPARE(boxes[i], QRect(500 + 864, 1000 + 2175 + 450 * int(i) + 144, 2448, 285));
    }

    // Each crop on a page of its own with its caption row and its cost; records without a
    // crop form their own group, so the crops' costs add up to every record's.
    void byCropReportsGroupAndSum_data() {
        QTest::addColumn<int>("report");
        // cropBox is the crop box in the group header and detailCropBox the one in each row. The
        // seeding report uses the two names Text1 and txtFieldCrop the other way round from the
        // fertilizer and chemical reports.
        QTest::addColumn<QString>("cropBox");
        QTest::addColumn<QString>("detailCropBox");
        QTest::addColumn<QStringList>("crops");
        QTest::addColumn<QStringList>("sums");
        QTest::addColumn<QStringList>("labels");  // crop label, sum label
        // The seeding data has a third group for records with an empty crop, which prints as ""
        // and gets a page and a cost of its own.
        QTest::newRow("rptSeedByCrop") << int(Report::rptSeedByCrop) << "Text1"
                                       << "txtFieldCrop" << QStringList{"Corn", "Soybeans", ""}
                                       << QStringList{"$1,314.50", "$250.50", "$19.99"}
                                       << QStringList{"Crop:", "Cost Per Crop"};
        QTest::newRow("rptFertByCrop")
            << int(Report::rptFertByCrop) << "txtFieldCrop"
            << "Text1" << QStringList{"Corn", "Wheat"} << QStringList{"$1,500.00", "$480.25"}
            << QStringList{"Crop", "Cost Per Crop:"};
        QTest::newRow("rptChemByCrop")
            << int(Report::rptChemByCrop) << "txtFieldCrop"
            << "Text1" << QStringList{"Corn", "Soybeans"} << QStringList{"$310.75", "$89.50"}
            << QStringList{"Crop:", "Cost Per Crop:"};
    }
    void byCropReportsGroupAndSum() {
        QFETCH(int, report);
        QFETCH(QString, cropBox);
        QFETCH(QString, detailCropBox);
        QFETCH(QStringList, crops);
        QFETCH(QStringList, sums);
        QFETCH(QStringList, labels);
        const Document document = laidOut(Report(report));
        // There is one page per group, so the number of crops must equal the number of pages.
        QCOMPARE(document.pageCount(), crops.size());
        // The crop caption is Label1 in the chemical report and Label3 in the other two.
        const QString cropLabel = Report(report) == Report::rptChemByCrop ? "Label1" : "Label3";
        for (int page = 0; page < document.pageCount(); ++page) {
            QCOMPARE(document.textsOf(page, cropBox), QStringList{crops[page]});
            QCOMPARE(document.textsOf(page, cropLabel), QStringList{labels[0]});
            // Function1 is the crop's cost and Label9 the caption row's first heading, both
            // expected on every group page.
            QCOMPARE(document.textsOf(page, "Function1"), QStringList{sums[page]});
            QCOMPARE(document.textsOf(page, "Label9"), QStringList{"ID"});
            // Every row's crop on a page must match the page's group, so no record lands on
            // another crop's page.
            for (const QString& crop : document.textsOf(page, detailCropBox))
                QCOMPARE(crop, crops[page]);
        }
        // The cost label is Label23 in the fertilizer report and Label24 in the others, and it
        // appears once for each crop across the document.
        QCOMPARE(
            document.allTextsOf(Report(report) == Report::rptFertByCrop ? "Label23" : "Label24"),
            QStringList(crops.size(), labels[1]));
    }

    // A crop whose records fill more than a page goes on under the page header alone;
    // its cost prints after its last record, and no page is left blank.
    void aLongCropContinuesOnTheNextPage() {
        // Twenty Barley records are added to the folder's records, forming a crop of their own
        // that sorts before the others.
        testsupport::storeSeedRecords(*m_folder, 20, QStringLiteral("Barley"));
        const Document document = laidOut(Report::rptSeedByCrop);
        // 16 records of 450 fit under the crop line and captions; Barley sorts first.
        QCOMPARE(pageNumbers(document, "Label5", "Label7"),
                 (QStringList{"1/5", "2/5", "3/5", "4/5", "5/5"}));
        QCOMPARE(document.textsOf(0, "Text1"), QStringList{"Barley"});
        // Page 0 holds the first 16 Barley rows and no cost, because Barley goes on to the next
        // page.
        QCOMPARE(document.textsOf(0, "txtSeedID").size(), 16);
        QVERIFY(document.textsOf(0, "Function1").isEmpty());
        // The continuation page carries neither the crop line (Text1) nor the caption row
        // (Label9).
        QVERIFY(document.textsOf(1, "Text1").isEmpty());
        QVERIFY(document.textsOf(1, "Label9").isEmpty());
        QCOMPARE(document.textsOf(1, "txtSeedID").size(), 4);
        // The remaining four rows are followed by Barley's cost for all twenty records.
        QCOMPARE(document.textsOf(1, "Function1"), QStringList{"$200.00"});
        // With no group header above it, the first row starts 1590 twips below the top margin of
        // 1000, and its boxes sit 144 inside it: 1000 + 1590 + 144 = 2734.
        QCOMPARE(document.find(1, "txtSeedID")->rect().top(), 1000 + 1590 + 144);
        // Corn's group begins on a new page after Barley's cost.
        QCOMPARE(document.textsOf(2, "Text1"), QStringList{"Corn"});
    }

    // Rows fill a page to its footer; one row more starts a second page, and the
    // footer's page break adds none.
    void listRowsFillPagesWithoutABlankOne() {
        // Fourteen Corn records join the folder's four, making 18 rows, which is exactly one page.
        testsupport::storeSeedRecords(*m_folder, 14, QStringLiteral("Corn"));
        Document document = laidOut(Report::rptSeedPlant);
        QCOMPARE(pageNumbers(document, "Label4", "Label6"), QStringList{"1/1"});
        QCOMPARE(document.textsOf(0, "txtSeedID").size(), 18);
        // The shared data report is reset before a record is added and the list is laid out again,
        // so the second layout must include the nineteenth record.
        modGlobal::dataReport.reset();
        // One more Corn record, which the test expects to print as SID-200.
        testsupport::storeSeedRecords(*m_folder, 1, QStringLiteral("Corn"), 200);
        document = laidOut(Report::rptSeedPlant);
        QCOMPARE(pageNumbers(document, "Label4", "Label6"), (QStringList{"1/2", "2/2"}));
        // Page 2 holds only that row, and the column caption Label10 prints again above it, so the
        // captions repeat on every page.
        QCOMPARE(document.textsOf(1, "txtSeedID"), QStringList{"SID-200"});
        QCOMPARE(document.textsOf(1, "Label10"), QStringList{"Field Name / Location"});
    }

    void expenseListPrintsNewestFirstAndGrandTotals() {
        // The folder's four expenses are dated in February to May 2004 and print newest first.
        // EID-2, of May, comes first and EID-4, of February, last.
        const Document document = laidOut(Report::rptExpenses);
        QCOMPARE(document.textsOf(0, "txtExpID"),
                 (QStringList{"EID-2", "EID-3", "EID-1", "EID-4"}));
        QCOMPARE(document.textsOf(0, "txtAddDate"),
                 (QStringList{"5/1/2004", "4/1/2004", "3/1/2004", "2/1/2004"}));
        // Index 2 is EID-1, dated March, whose row is compared in the order crop, field, then
        // three cost columns.
        QCOMPARE(row(document, 0, 2, {"txtCrop", "txtFieldName", "txtSeed", "txtChem", "txtOther"}),
                 (QStringList{"Corn", "North 40", "$100.00", "$20.00", "$1.00"}));
        // EID-4 has no crop and prints an empty crop box in its place.
        QCOMPARE(document.textsOf(0, "txtCrop")[3], QString());
        QCOMPARE(document.textsOf(0, "Label34"), QStringList{"Summary"});
        // In the expense list the ten total captions start at Label24.
        QCOMPARE(totals(document, 0, 24), kGrandTotals);
    }

    // The summary moves whole to a new page when the rest of the page is too short.
    void expenseSummaryIsKeptTogether() {
        storeExpenses(11);  // 15 rows leave 1765 twips: the summary's 1728 fit
        Document document = laidOut(Report::rptExpenses);
        QCOMPARE(document.pageCount(), 1);
        // Reset before the second store, so the next layout runs the query again.
        modGlobal::dataReport.reset();
        storeExpenses(1, 200);  // 16 rows leave 1315
        document = laidOut(Report::rptExpenses);
        QCOMPARE(pageNumbers(document, "Label4", "Label6"), (QStringList{"1/2", "2/2"}));
        // The summary leaves page 0 as a whole rather than being split across the break.
        QVERIFY(document.textsOf(0, "Label34").isEmpty());
        QCOMPARE(document.textsOf(1, "Label34"), QStringList{"Summary"});
        // Page 2 holds only the summary, with no expense rows.
        QVERIFY(document.textsOf(1, "txtExpID").isEmpty());
        QCOMPARE(document.textsOf(1, "Label24"), QStringList{"Seed"});
        // The seed total is the grand total of 435.50 plus the twelve added expenses of 1 each:
        // 435.50 + 12 = 447.50.
        QCOMPARE(document.textsOf(1, "Function1"), QStringList{"$447.50"});
    }

    // One crop per page, each with its ten totals; together they are the grand totals.
    void expensesByCropTotalEachCrop() {
        const Document document = laidOut(Report::rptExpByCrop);
        // Three groups, Corn, Wheat and the empty crop, each named in both Text1 and Text2 and
        // each on its own page.
        QCOMPARE(document.allTextsOf("Text1"), (QStringList{"Corn", "Wheat", ""}));
        QCOMPARE(document.allTextsOf("Text2"), (QStringList{"Corn", "Wheat", ""}));
        QCOMPARE(document.textsOf(0, "Label9"), QStringList{"Crop:"});
        QCOMPARE(document.textsOf(0, "txtExpID"), (QStringList{"EID-1", "EID-2"}));
        // In this report the totals block starts at Label25, one label later than in the expense
        // list.
        QCOMPARE(totals(document, 0, 25),
                 (QStringList{"Seed",        "$350.50", "Chenicals", "$20.00", "Fertilizer",
                              "$30.00",      "Fuel",    "$40.00",    "Labor",  "$50.00",
                              "Maintenance", "$60.00",  "Repairs",   "$70.00", "Utilities",
                              "$80.00",      "Parts",   "$90.00",    "Other",  "$1.00"}));
        // Wheat's seed total is $80.00 and the empty crop's is $5.00. With Corn's $350.50 they
        // make the grand seed total of 435.50, and the empty crop's Other total is $0.00.
        QCOMPARE(document.textsOf(1, "Function1"), QStringList{"$80.00"});
        QCOMPARE(document.textsOf(2, "Function1"), QStringList{"$5.00"});
        QCOMPARE(document.textsOf(2, "Function10"), QStringList{"$0.00"});
    }

    // Whatever the number of a crop's records, on A4 and on Letter, no page holds only the
    // page header and footer, and the crop's totals print on the page of its last record
    // wherever there is room for them there.
    void noPageHoldsOnlyItsHeaderAndFooter() {
        // All expenses are deleted, so the Oats records added one per pass are the only ones.
        m_folder->query(QStringLiteral("DELETE FROM tblExpense;"));
        // Built for Letter, this layout only supplies the names of the page header and footer
        // controls and the height the group totals take. Any control not named in those two bands
        // counts as body.
        const report::Layout letter = reportLayout(Report::rptExpByCrop, {}, {});
        QSet<QString> pageBands;
        for (const report::Band* band : {&letter.pageHeader, &letter.pageFooter}) {
            for (const report::Control& control : band->controls) pageBands << control.name;
        }
        int totalsBottom = 0;
        // totalsBottom is the lowest bottom edge among the visible group footer controls, the
        // height the crop's totals need below a row.
        for (const report::Control& control : letter.groupFooter.controls) {
            if (control.visible)
                totalsBottom = std::max(totalsBottom, control.top + control.height);
        }
        const QStringList sums{"Function1", "Function2", "Function3", "Function4", "Function5",
                               "Function6", "Function7", "Function8", "Function9", "Function10"};
        // Each pass adds one Oats record of 10.0 whose ID number is 100 + rows, so pass n lays out
        // n records on each sheet.
        for (int rows = 1; rows <= 40; ++rows) {
            testsupport::storeExpenseRecords(*m_folder, 1, QStringLiteral("Oats"), 10.0,
                                             100 + rows);
            modGlobal::dataReport.reset();
            // The data is run once per pass and shared by both paper sizes.
            const report::Data* data = dataReport().run(commandOf(Report::rptExpByCrop)).rows;
            QVERIFY(data);
            for (const bool a4 : {false, true}) {
                // Both sheets are given upright from the report:: constants.
                const QSize paper = a4 ? QSize(report::kA4ShortSide, report::kA4LongSide)
                                       : QSize(report::kLetterShortSide, report::kLetterLongSide);
                const report::Layout layout =
                    reportLayout(Report::rptExpByCrop, testsupport::kReportFarm, {}, paper);
                const Document document = report::layOut(layout, *data);
                const QString where =
                    QStringLiteral("%1 rows on %2").arg(rows).arg(a4 ? "A4" : "Letter");
                // A control is body when its name is not among the page header's and footer's.
                const auto ofBody = [&](std::int32_t control) {
                    return !pageBands.contains(document.controls[control].name);
                };
                for (int page = 0; page < document.pageCount(); ++page) {
                    const report::Page& printed = document.pages[page];
                    // A page passes when any of its texts or lines belongs to a body control.
                    const bool holdsBody =
                        std::any_of(printed.texts.cbegin(), printed.texts.cend(),
                                    [&](const report::TextItem& t) { return ofBody(t.control); }) ||
                        std::any_of(printed.lines.cbegin(), printed.lines.cend(),
                                    [&](const report::LineItem& l) { return ofBody(l.control); });
                    QVERIFY2(holdsBody,
                             qPrintable(where + QStringLiteral(", page %1").arg(page + 1)));
                }
                // Every record prints exactly once across all pages.
                QCOMPARE(document.allTextsOf("txtExpID").size(), rows);
                // Walks back from the last page past pages holding no expense row, such as a page
                // carrying only the totals. Since rows ≥ 1 records print, the walk stops at the
                // page of the last record.
                int lastPage = document.pageCount() - 1;
                while (document.textsOf(lastPage, "txtExpID").isEmpty()) --lastPage;
                const report::TextItem* lastRow = nullptr;
                // The last ID box on that page belongs to the last record, because pages keep
                // their texts in printing order.
                for (const report::TextItem& t : document.pages[lastPage].texts) {
                    if (document.controls[t.control].name == QLatin1String("txtExpID"))
                        lastRow = &t;
                }
                // The detail row is 450 high, its boxes 144 below its top.
                const int room = document.paper.height() - layout.margins.bottom -
                                 layout.pageFooter.height - (lastRow->y - 144 + 450);
                // room is the space between the last row's bottom and the page footer's top. Where
                // it is less than totalsBottom, the totals may move to the next page, so they are
                // not checked on this page.
                if (room < totalsBottom) continue;
                // The test expects each of the ten sums to be rows × 10 in currency form. For
                // example, seven records give "$70.00" in every sum box on the last record's page.
                for (const QString& sum : sums)
                    QVERIFY2(document.textsOf(lastPage, sum) ==
                                 QStringList{"$" + QString::number(rows * 10) + ".00"},
                             qPrintable(where + ", " + sum));
            }
        }
    }

    // The seeding list's four records on a sheet whose page body ends exactly below the
    // fourth, or a twip above that: the record's rules stay with its row of cells, on the
    // first page or all of them on the second.
    void theSeedingRowsRulesAreKeptWithTheirRow_data() {
        QTest::addColumn<int>("shortBy");  // twips less than the four rows need
        QTest::addColumn<int>("firstPageRows");
        QTest::newRow("filling the page") << 0 << 4;
        QTest::newRow("one twip short") << 1 << 3;
    }
    void theSeedingRowsRulesAreKeptWithTheirRow() {
        QFETCH(int, shortBy);
        QFETCH(int, firstPageRows);
        // The folder's four seeding records are used without change.
        const report::Data* rows = dataReport().run(commandOf(Report::rptSeedPlant)).rows;
        QVERIFY(rows);
        QCOMPARE(rows->rows().rowCount(), std::size_t(4));
        report::Layout layout = reportLayout(Report::rptSeedPlant, testsupport::kReportFarm, {});
        QCOMPARE(layout.orientation, report::Orientation::Landscape);
        // The page height is exactly what the margins, the page header, four detail rows and the
        // page footer need, less shortBy twips.
        const int pageHeight = layout.margins.top + layout.pageHeader.height +
                               4 * layout.detail.height + layout.pageFooter.height +
                               layout.margins.bottom - shortBy;
        // The layout is landscape, so the width given here becomes the printed page's height, as
        // the next check confirms.
        layout.paper = QSize(pageHeight, report::kLetterLongSide);  // upright: across is high
        const Document document = report::layOut(layout, *rows);
        QCOMPARE(document.paper.height(), pageHeight);
        // When the page is filled exactly, everything stays on one page. One twip short pushes the
        // fourth row to a second page.
        QCOMPARE(document.pageCount(), firstPageRows == 4 ? 1 : 2);

        QStringList ruleNames;
        // Every visible line in the detail band is one of the row's rules.
        for (const report::Control& control : layout.detail.controls) {
            if (control.kind == report::Control::Kind::Line && control.visible)
                ruleNames << control.name;
        }
        // More than ten rules must be found, so the checks below cannot pass with nothing to
        // check.
        QVERIFY(ruleNames.size() > 10);
        for (int page = 0; page < document.pageCount(); ++page) {
            const int rowsHere = page == 0 ? firstPageRows : 4 - firstPageRows;
            QCOMPARE(document.textsOf(page, "txtSeedID").size(), rowsHere);
            // The page's first ID box is 144 twips below its row's top.
            const int rowTop = document.find(page, "txtSeedID")->y - 144;
            for (const QString& name : ruleNames) {
                const std::vector<QLine> rules = document.linesOf(page, name);
                // Each rule prints once for every row on the page, none of them left behind on the
                // other page.
                QCOMPARE(int(rules.size()), rowsHere);
                // Whole, and where the last row on the page puts them.
                const report::Control& control =
                    *std::find_if(layout.detail.controls.cbegin(), layout.detail.controls.cend(),
                                  [&](const report::Control& c) { return c.name == name; });
                const QLine& last = rules.back();
                // The last rule keeps its full height, so it was not cut at the page's foot. It
                // starts at the row top plus the rows above it plus the rule's offset within the
                // band.
                QCOMPARE(last.dy(), control.height);
                QCOMPARE(last.y1(), rowTop + (rowsHere - 1) * layout.detail.height + control.top);
            }
        }
    }

    void supplierCardsPrintEveryField() {
        const Document document = laidOut(Report::rptSuppliers);
        // The three supplier cards print in the folder's order, which is not by name.
        QCOMPARE(document.textsOf(0, "txtSupplier"),
                 (QStringList{"Prairie Seeds", "AgriChem Supply", "Dakota Fuel & Fert"}));
        const QStringList card{"txtAddress", "txtCity",    "txtState", "txtZip", "txtPhone",
                               "txtFAX",     "txtContact", "txtEmail", "txtURL", "txtNotes"};
        // The first card's ten fields are compared in the order of the card's box list.
        QCOMPARE(row(document, 0, 0, card),
                 (QStringList{"12 Elevator Rd", "Minot", "ND", "58701", "701-555-0100",
                              "701-555-0101", "Ann Berg", "ann@prairie.example",
                              "www.prairie.example", "Bulk seed, delivered in spring."}));
        // Without fax, e-mail or web site the card keeps its captions and its size.
        QCOMPARE(row(document, 0, 1, {"txtFAX", "txtEmail", "txtURL"}), (QStringList{"", "", ""}));
        // The captions repeat on each of the three cards.
        QCOMPARE(document.textsOf(0, "Label7"), (QStringList(3, "State/Prov")));
        QCOMPARE(document.textsOf(0, "Label14"), (QStringList(3, "Notes")));
    }

    void telephoneListIsInNameOrder() {
        const Document document = laidOut(Report::rptAddressBook);
        // The caption row of the telephone list, read at index 0.
        QCOMPARE(row(document, 0, 0, {"Label3", "Label6", "Label4", "Label5", "Label7"}),
                 (QStringList{"Supplier Name", "Contact Name", "Telephone", "FAX Phone", "City"}));
        // Unlike the supplier cards, this list sorts the suppliers alphabetically by name.
        QCOMPARE(document.textsOf(0, "txtSupplier"),
                 (QStringList{"AgriChem Supply", "Dakota Fuel & Fert", "Prairie Seeds"}));
        // The first row, for AgriChem Supply, has no fax and prints an empty box for it.
        QCOMPARE(row(document, 0, 0, {"txtContact", "txtPhone", "txtFAX", "txtCity"}),
                 (QStringList{"Bo Lind", "701-555-0200", "", "Williston"}));
    }

    // The diary in the order of the record numbers' numbers, temperatures as whole numbers.
    void weatherDiaryIsInRecordNumberOrder() {
        const Document document = laidOut(Report::rptWeather);
        // Ordering by record number puts 4/30/2004 after 5/2/2004, so the order is not by date.
        QCOMPARE(document.textsOf(0, "txtListDate"),
                 (QStringList{"5/1/2004", "5/2/2004", "4/30/2004"}));
        // -3 shows that negative temperatures keep their sign as whole numbers.
        QCOMPARE(document.textsOf(0, "txtLowTemp"), (QStringList{"41", "-3", "38"}));
        QCOMPARE(document.textsOf(0, "txtHighTemp"), (QStringList{"73", "55", "60"}));
        QCOMPARE(row(document, 0, 0,
                     {"txtWindDir", "txtWindSpeed", "txtSky", "txtHumidity", "txtGeneralCond",
                      "txtNotes"}),
                 (QStringList{"NW", "10 mph", "Clear", "30.12", "Dry", "Good planting weather."}));
        // Every record shows the Barometer caption. Below, each line's right end must stay within
        // 500 + 14595 = 15095 twips.
        QCOMPARE(document.textsOf(0, "Label10"), (QStringList(3, "Barometer")));
        // The diary is printed 14595 wide: nothing reaches beyond its right edge.
        for (const report::LineItem& item : document.pages[0].lines)
            QVERIFY(item.line().x2() <= 500 + 14595);
    }

    // The title is the farm name as it stands, codes and all; an empty one prints nothing.
    void theTitleIsTheFarmNameAsItStands() {
        // A farm name with percent codes, which must print literally rather than be filled in like
        // page number codes.
        modGlobal::strFarmName = QStringLiteral("100%P Acres %d");
        Document document = laidOut(Report::rptSeedPlant);
        QCOMPARE(document.textsOf(0, "Label1"), QStringList{"100%P Acres %d"});
        // An empty farm name prints as one empty text, and the heading stays 720 twips below the
        // top margin of 1000.
        modGlobal::strFarmName.clear();
        document = laidOut(Report::rptSeedPlant);
        QCOMPARE(document.textsOf(0, "Label1"), QStringList{QString()});
        QCOMPARE(document.find(0, "Label2")->rect().top(), 1000 + 720);
    }

    // The largest amount the forms take, in every figure box of every layout, on the
    // screen and in a PDF: each figure shows whole inside its box, smaller where it must,
    // clear of the rules, and no two texts of a page overlap.
    void theLargestAmountFitsEveryFigureBox_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<int>("dpi");
        // One row for each report index from 0 below kReportCount, at a screen resolution and a
        // printer resolution.
        for (int report = 0; report < kReportCount; ++report) {
            for (const int dpi : {96, 1200}) {
                const QString tag =
                    reportName(Report(report)) + QStringLiteral(" at %1 dpi").arg(dpi);
                QTest::newRow(qPrintable(tag)) << report << dpi;
            }
        }
    }
    void theLargestAmountFitsEveryFigureBox() {
        QFETCH(int, report);
        QFETCH(int, dpi);
        const auto which = Report(report);
        // The layout is built for Letter with an example web address. Its data comes from
        // largestAmounts, not from the folder.
        const report::Layout layout =
            reportLayout(which, testsupport::kReportFarm, QStringLiteral("www.example.org"),
                         QSize(report::kLetterShortSide, report::kLetterLongSide));
        const Document document = report::layOut(layout, largestAmounts(layout));
        // A 1 × 1 image serves only as a paint device whose resolution the glyph layout uses. Dots
        // per metre are dpi / 0.0254, about 3780 at 96 dpi.
        QImage device(1, 1, QImage::Format_RGB32);
        device.setDotsPerMeterX(qRound(dpi / 0.0254));
        device.setDotsPerMeterY(qRound(dpi / 0.0254));
        // Converts twips to device pixels: 96 / 1440 ≈ 0.067 and 1200 / 1440 ≈ 0.83 pixels per
        // twip.
        const double scale = dpi / 1440.0;
        const double slack = 1.0;  // a device pixel

        // Counts only figure boxes with a format, so the page numbers do not affect the comparison
        // with hasFigures.
        int formattedFigures = 0;  // of the figure boxes, not the page numbers
        for (int page = 0; page < document.pageCount(); ++page) {
            std::vector<std::pair<QString, QRectF>> inks;
            for (const report::TextItem& item : document.pages[page].texts) {
                const report::PrintedControl& control = document.controls[item.control];
                // A text whose glyphs have no ink, such as an empty one, is skipped and takes no
                // part in the overlap check.
                const QRectF ink = inkOf(report::shownText(document, item, &device).glyphs);
                if (ink.isEmpty()) continue;
                const QRectF box(item.x * scale, item.y * scale, item.width * scale,
                                 item.height * scale);
                const QString where =
                    control.name + QStringLiteral(" \"%1\"").arg(document.text(item));
                // Only texts that read as figures in their control's format face the box, rule and
                // glyph checks.
                if (report::isFigure(document.value(item), control.format)) {
                    // The ink may pass the box by one device pixel on each side.
                    QVERIFY2(box.adjusted(-slack, -slack, slack, slack).contains(ink),
                             qPrintable(where));
                    // Clear of every rule of the page, a rule 15 twips wide.
                    for (const report::LineItem& rule : document.pages[page].lines) {
                        // A rule is drawn 15 twips wide, so it reaches 7.5 twips to either side of
                        // its line, scaled to pixels.
                        const double half = 7.5 * scale;
                        const QRectF drawn = QRectF(QPointF(rule.x1 * scale, rule.y1 * scale),
                                                    QPointF(rule.x2 * scale, rule.y2 * scale))
                                                 .normalized()
                                                 .adjusted(-half, -half, half, half);
                        QVERIFY2(!drawn.intersects(ink), qPrintable(where));
                    }
                    // Each figure and sign a glyph: nothing cut.
                    int glyphs = 0;
                    // The same shownText call is made again so its glyph runs can be counted.
                    for (const QGlyphRun& run : report::shownText(document, item, &device).glyphs)
                        glyphs += run.glyphIndexes().size();
                    // There must be one glyph for each character, so a figure such as "$1,234.50"
                    // needs nine glyphs and nothing can have been elided.
                    QCOMPARE(glyphs, document.text(item).size());
                    // Figures whose format is None still face the checks but are not counted.
                    if (control.format != report::Format::None) ++formattedFigures;
                }
                // Each earlier ink on the page is shrunk by one pixel on every side before the
                // overlap test, so texts that only touch pass.
                for (const auto& [other, otherInk] : inks) {
                    QVERIFY2(!otherInk.adjusted(slack, slack, -slack, -slack).intersects(ink),
                             qPrintable(where + QStringLiteral(" over ") + other));
                }
                inks.emplace_back(where, ink);
            }
        }
        // Only the detail, group footer and report footer bands are searched, not the page header
        // or footer.
        bool hasFigures = false;
        for (const report::Band* band : {&layout.detail, &layout.groupFooter, &layout.reportFooter})
            for (const report::Control& control : band->controls)
                hasFigures = hasFigures || printsAFigure(control);
        // A layout with figure controls must print formatted figures, and one without them must
        // print none.
        QCOMPARE(formattedFigures > 0, hasFigures);

        // The PDF is written into a temporary directory that is removed when the function returns,
        // and writePdf must report success.
        QTemporaryDir out;
        const QString path = out.filePath(reportName(which) + QStringLiteral("-largest.pdf"));
        QVERIFY(report::writePdf(document, path));
        testsupport::keepCopy(path);
    }

    // A stored date prints as the day the windows read in it, in the reports' own form;
    // what names no day prints as stored.
    void storedDatesPrintAsTheirDay_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("printed");
        const QString us = QStringLiteral("en_US");
        // Each stored form that names a day prints as month/day/year, whatever time it carries.
        QTest::newRow("ISO date") << us << QVariant("2024-04-10") << "4/10/2024";
        QTest::newRow("T stamp with fraction")
            << us << QVariant("2024-04-10T08:30:00.000") << "4/10/2024";
        QTest::newRow("hours and minutes") << us << QVariant("2024-04-10 08:30") << "4/10/2024";
        QTest::newRow("short form") << us << QVariant("4/10/2024") << "4/10/2024";
        QTest::newRow("short form with time")
            << us << QVariant("4/10/2024 8:30:00 AM") << "4/10/2024";
        // Read under de_DE, the day-first short form still prints in the reports' US form.
        QTest::newRow("German short form")
            << QStringLiteral("de_DE") << QVariant("10.04.2024 08:30:00") << "4/10/2024";
        // Strings that name no day print exactly as stored, and so does a valid day followed by
        // other characters.
        QTest::newRow("not a date") << us << QVariant("not a date") << "not a date";
        QTest::newRow("something after the day") << us << QVariant("2024-04-10x") << "2024-04-10x";
    }
    void storedDatesPrintAsTheirDay() {
        QFETCH(QString, locale);
        QFETCH(QVariant, stored);
        // The default locale changes for this function only. The scope guard restores en_US on
        // every exit, including a failed check that returns early.
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard(
            [] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        m_folder->query(QStringLiteral("DELETE FROM tblWeather;"));
        // One weather record, with the stored value bound as a parameter, so a string stays a
        // string.
        m_folder->query(
            QStringLiteral("INSERT INTO tblWeather (WeatherID, ListDate) VALUES ('W-1', ?);"),
            {stored});
        // QTEST compares the first printed date with the row's "printed" column.
        QTEST(laidOut(Report::rptWeather).textsOf(0, "txtListDate").value(0), "printed");
    }

    // A value at the half of a cent, stored as the forms store it (a REAL) and as text,
    // prints the same digits in a record list and in every report that shows it: rounded a
    // half away from zero as it was written, whatever its binary error.
    void halfValuesPrintAsTheListsShowThem_data() {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("grouped");
        QTest::addColumn<QString>("plain");
        // Each half amount gives two rows: its double stored as a REAL, and its written text
        // stored as TEXT. Both must print the same grouped and plain digits.
        for (const storedvalues::HalfAmount& half : storedvalues::halfAmounts()) {
            QTest::addRow("%s REAL", half.written)
                << QVariant(half.stored) << half.grouped << half.plain;
            QTest::addRow("%s TEXT", half.written)
                << QVariant(QString::fromLatin1(half.written)) << half.grouped << half.plain;
        }
    }
    void halfValuesPrintAsTheListsShowThem() {
        QFETCH(QVariant, stored);
        QFETCH(QString, grouped);
        QFETCH(QString, plain);
        // The record lists: the amount columns grouped, the rate per acre plain.
        QTreeView view;
        // Three columns: an ID, the cost in grouped form and the rate per acre in plain form.
        RecordList list(&view, {{QStringLiteral("ID"), 800, Qt::AlignLeft, QStringLiteral("ID")},
                                {QStringLiteral("Cost"), 1000, Qt::AlignRight,
                                 QStringLiteral("Cost"), CellFormat::Grouped},
                                {QStringLiteral("UPA"), 1000, Qt::AlignHCenter,
                                 QStringLiteral("Rate"), CellFormat::Plain}});
        // Both value columns get the same stored value.
        list.setRows(db::ResultSet({"ID", "Cost", "Rate"}, {QVariant("K-1"), stored, stored}));
        QCOMPARE(formdriver::text(&view, 0, 1), grouped);
        QCOMPARE(formdriver::text(&view, 0, 2), plain);

        // Every report of the value: one record of each kind holds it.
        for (const char* table : {"tblSeed", "tblFert", "tblChem"}) {
            // "tblSeed" gives k = "Seed" and the prefix "S". All seed records except SID-1 are
            // deleted, and the remaining one gets the value as both its SeedCost and its
            // RatePerAcre. The same is done for tblFert and tblChem.
            const QString k = QString::fromLatin1(table).mid(3);
            m_folder->query(QStringLiteral("DELETE FROM %1 WHERE %2ID <> '%3ID-1';")
                                .arg(QString::fromLatin1(table), k, k.left(1)));
            m_folder->query(
                QStringLiteral("UPDATE %1 SET %2Cost = ?, RatePerAcre = ?;").arg(table, k),
                {stored, stored});
        }
        // Only EID-1 remains, holding the value in both its Seed and its Other column.
        m_folder->query(QStringLiteral("DELETE FROM tblExpense WHERE ExpID <> 'EID-1';"));
        m_folder->query(QStringLiteral("UPDATE tblExpense SET Seed = ?, Other = ?;"),
                        {stored, stored});
        // The fertilizer and chemical reports reuse the box names txtSeedCost and txtRatePerAcre,
        // so one pair of checks serves all six.
        for (const Report report :
             {Report::rptSeedPlant, Report::rptSeedByCrop, Report::rptFert, Report::rptFertByCrop,
              Report::rptChem, Report::rptChemByCrop}) {
            const Document document = laidOut(report);
            const QString name = reportName(report);
            QVERIFY2(document.textsOf(0, "txtSeedCost") == QStringList{asCurrency(grouped)},
                     qPrintable(name));
            QVERIFY2(document.textsOf(0, "txtRatePerAcre") == QStringList{plain}, qPrintable(name));
            // Only the by-crop reports print a crop total. With a single record left, that total
            // must print the same digits as its cell.
            if (name.endsWith(QLatin1String("ByCrop")))
                QVERIFY2(document.textsOf(0, "Function1") == QStringList{asCurrency(grouped)},
                         qPrintable(name));
        }
        for (const Report report : {Report::rptExpenses, Report::rptExpByCrop}) {
            const Document document = laidOut(report);
            // With one expense, the Seed total Function1 and the Other total Function10 each equal
            // their cell.
            for (const char* box : {"txtSeed", "txtOther", "Function1", "Function10"})
                QVERIFY2(document.textsOf(0, box) == QStringList{asCurrency(grouped)},
                         qPrintable(reportName(report) + QLatin1Char(' ') + box));
        }
    }

    // Amounts beyond the cents a form takes, stored by another program, print the same digits
    // in a record list and on the reports, never in an exponent form, and their total keeps
    // every digit of its sum: 1000123456789012.345 is 1000123456789012.375 in binary, which
    // prints as that exact value rounded, not as its shortest form 1000123456789012.4.
    void largeAmountsPrintAsTheListsShowThem() {
        const QVariant large(1e15);
        const QVariant precise(123456789012.345);
        // The list must print 1e15 with cents, and 123456789012.345 rounded up to .35.
        const QStringList listed{"1,000,000,000,000,000.00", "123,456,789,012.35"};
        QTreeView view;
        RecordList list(&view, {{QStringLiteral("ID"), 800, Qt::AlignLeft, QStringLiteral("ID")},
                                {QStringLiteral("Cost"), 1000, Qt::AlignRight,
                                 QStringLiteral("Cost"), CellFormat::Grouped}});
        list.setRows(
            db::ResultSet({"ID", "Cost"}, {QVariant("K-1"), large, QVariant("K-2"), precise}));
        QCOMPARE((QStringList{formdriver::text(&view, 0, 1), formdriver::text(&view, 1, 1)}),
                 listed);

        m_folder->query(QStringLiteral("DELETE FROM tblExpense;"));
        m_folder->query(QStringLiteral("DELETE FROM tblSeed;"));
        // Each amount goes into one expense and one seed record, both in Corn.
        for (const QVariant& amount : {large, precise}) {
            // n is 1 for the large amount and 2 for the precise one, which gives the IDs EID-1 and
            // SID-1, EID-2 and SID-2, and the dates 2004-01-01 and 2004-01-02.
            const QString n = QString::number(amount == large ? 1 : 2);
            m_folder->query(QStringLiteral("INSERT INTO tblExpense (ExpID, Crop, Seed, AddDate) "
                                           "VALUES (?, 'Corn', ?, ?);"),
                            {QStringLiteral("EID-") + n, amount, QStringLiteral("2004-01-0") + n});
            m_folder->query(QStringLiteral("INSERT INTO tblSeed (SeedID, FieldCrop, SeedCost) "
                                           "VALUES (?, 'Corn', ?);"),
                            {QStringLiteral("SID-") + n, amount});
        }
        QStringList printed;
        // The expected cells are the listed texts with a dollar sign in front.
        for (const QString& cell : listed) printed << asCurrency(cell);
        const QString total = QStringLiteral("$1,000,123,456,789,012.38");
        for (const auto& [report, cell] :
             {std::pair{Report::rptExpenses, "txtSeed"}, std::pair{Report::rptExpByCrop, "txtSeed"},
              std::pair{Report::rptSeedByCrop, "txtSeedCost"}}) {
            const Document document = laidOut(report);
            QStringList cells = document.textsOf(0, cell);
            // Both lists are sorted, so the order in which each report prints its two rows does
            // not matter.
            cells.sort();
            QStringList expected = printed;
            expected.sort();
            QVERIFY2(cells == expected, qPrintable(reportName(report)));
            // On failure the message carries the total that actually printed.
            QVERIFY2(document.textsOf(0, "Function1") == QStringList{total},
                     qPrintable(reportName(report) + QLatin1Char(' ') +
                                document.textsOf(0, "Function1").value(0)));
        }
    }

    // Amounts from 10^15 that a double holds to the cent print their cents in a list, in the
    // reports' cells and in their totals, though their shortest forms have fewer digits.
    void centsBeyondTenToTheFifteenthPrint_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("listed");
        // Both amounts lie beyond 10^15 with a quarter of a dollar, which a double holds exactly
        // there.
        QTest::newRow("2000012345678901.25") << 2000012345678901.25 << "2,000,012,345,678,901.25";
        QTest::newRow("1000000000000000.25") << 1000000000000000.25 << "1,000,000,000,000,000.25";
    }
    void centsBeyondTenToTheFifteenthPrint() {
        QFETCH(double, amount);
        QFETCH(QString, listed);
        QTreeView view;
        RecordList list(&view, {{QStringLiteral("ID"), 800, Qt::AlignLeft, QStringLiteral("ID")},
                                {QStringLiteral("Cost"), 1000, Qt::AlignRight,
                                 QStringLiteral("Cost"), CellFormat::Grouped}});
        list.setRows(db::ResultSet({"ID", "Cost"}, {QVariant("K-1"), QVariant(amount)}));
        QCOMPARE(formdriver::text(&view, 0, 1), listed);

        m_folder->query(QStringLiteral("DELETE FROM tblExpense;"));
        m_folder->query(QStringLiteral("DELETE FROM tblSeed;"));
        // One expense and one seed record hold the amount, so each report's cell and its total
        // must both print it with its cents.
        m_folder->query(QStringLiteral("INSERT INTO tblExpense (ExpID, Crop, Seed, AddDate) "
                                       "VALUES ('EID-1', 'Corn', ?, '2004-01-01');"),
                        {amount});
        m_folder->query(QStringLiteral("INSERT INTO tblSeed (SeedID, FieldCrop, SeedCost) "
                                       "VALUES ('SID-1', 'Corn', ?);"),
                        {amount});
        const QStringList printed{asCurrency(listed)};
        for (const auto& [report, cell] :
             {std::pair{Report::rptExpenses, "txtSeed"}, std::pair{Report::rptExpByCrop, "txtSeed"},
              std::pair{Report::rptSeedByCrop, "txtSeedCost"}}) {
            const Document document = laidOut(report);
            QCOMPARE(document.textsOf(0, cell), printed);
            QCOMPARE(document.textsOf(0, "Function1"), printed);
        }
    }

    // A temperature typed with the user's decimal comma, stored as the form stores it
    // (the text typed), prints rounded to a whole number; the C form reads too.
    void weatherFiguresReadTheUsersFormat_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("low");
        QTest::addColumn<QString>("high");
        QTest::addColumn<QStringList>("printed");
        // Halves round away from zero: -3.5 becomes -4 and 72.5 becomes 73.
        QTest::newRow("de_DE") << "de_DE"
                               << "-3,5"
                               << "72,5" << QStringList{"-4", "73"};
        QTest::newRow("de_DE, C form") << "de_DE"
                                       << "-3.5"
                                       << "72.5" << QStringList{"-4", "73"};
        QTest::newRow("en_US") << "en_US"
                               << "-3.5"
                               << "72.5" << QStringList{"-4", "73"};
        // Stored under another locale: read as its user typed it, whatever the locale now.
        for (const char* locale : {"en_US", "de_CH", "ar_EG", "fa_IR"}) {
            // Values typed with a decimal comma are read the same under four other current
            // locales: "2,5" prints 3 and "-1,5" prints -2. The digit rows are expected to print 3
            // and 12.
            QTest::addRow("de_DE comma, %s", locale) << locale << "2,5"
                                                     << "-1,5" << QStringList{"3", "-2"};
            QTest::addRow("Arabic-Indic and Persian digits, %s", locale)
                << locale << "\u0662\u066B\u0665"
                << "\u06F1\u06F2" << QStringList{"3", "12"};
        }
        // A text that reads as no number prints as stored, and an empty one prints empty.
        QTest::newRow("no number") << "de_DE"
                                   << "frost"
                                   << "" << QStringList{"frost", ""};
    }
    void weatherFiguresReadTheUsersFormat() {
        QFETCH(QString, locale);
        QFETCH(QString, low);
        QFETCH(QString, high);
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard(
            [] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        m_folder->query(QStringLiteral("DELETE FROM tblWeather;"));
        // The temperatures are bound as strings, as typed, not converted to numbers first.
        m_folder->query(QStringLiteral("INSERT INTO tblWeather (WeatherID, ListDate, LowTemp, "
                                       "HighTemp) VALUES ('W-1', '2004-05-01', ?, ?);"),
                        {low, high});
        const Document document = laidOut(Report::rptWeather);
        // The low and high readings of the single record, compared with "printed" together.
        QTEST((QStringList{document.textsOf(0, "txtLowTemp").value(0),
                           document.textsOf(0, "txtHighTemp").value(0)}),
              "printed");
    }

    // The expense list is ordered by the day and the time of day each stored date names,
    // however it is spelled, newest first (a day alone at midnight); expenses of one moment
    // by their ID, and what names no day last.
    void expensesPrintInTheOrderOfTheirDays_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("dates");  // of EID-1, EID-2, ... in ID order
        QTest::addColumn<QStringList>("printed");
        // Trace: 2026-11-22 (EID-2) is newest, then 1/3/2020 (EID-7). 9/12/2019 and 2019-09-12
        // name the same day, so EID-1 precedes EID-4. Then come 2018 (EID-5) and 2004 (EID-6), and
        // last the two that name no day, in ID order: EID-3 and EID-8.
        QTest::newRow("ISO and US short dates")
            << "en_US" << QStringList{"9/12/2019",
                                      "2026-11-22",
                                      "not a day",
                                      "2019-09-12",
                                      "11/22/2018 8:30:00 AM",
                                      "2004-05-01 08:30:00",
                                      "1/3/2020",
                                      ""}
            << QStringList{"EID-2", "EID-7", "EID-1", "EID-4", "EID-5", "EID-6", "EID-3", "EID-8"};
        // The same days spelled in de_DE short forms give the same order.
        QTest::newRow("ISO and de_DE short dates")
            << "de_DE"
            << QStringList{"12.09.2019",          "2026-11-22", "not a day",  "2019-09-12",
                           "22.11.2018 08:30:00", "2004-05-01", "03.01.2020", ""}
            << QStringList{"EID-2", "EID-7", "EID-1", "EID-4", "EID-5", "EID-6", "EID-3", "EID-8"};
        // Trace: 17:00 (EID-2) is the newest, then 12:00Z (EID-4). 8:30 AM and 08:30 are the same
        // moment, so EID-3 precedes EID-6. The day alone counts as midnight (EID-1), and the
        // previous day's 23:59:59 (EID-5) comes last.
        QTest::newRow("one day at different times")
            << "en_US"
            << QStringList{"2024-04-10",           "2024-04-10 17:00:00", "4/10/2024 8:30 AM",
                           "2024-04-10T12:00:00Z", "2024-04-09 23:59:59", "2024-04-10 08:30"}
            << QStringList{"EID-2", "EID-4", "EID-3", "EID-6", "EID-1", "EID-5"};
    }
    void expensesPrintInTheOrderOfTheirDays() {
        QFETCH(QString, locale);
        QFETCH(QStringList, dates);
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard(
            [] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
        m_folder->query(QStringLiteral("DELETE FROM tblExpense;"));
        // An empty date is stored as NULL, not as an empty string.
        for (int i = 0; i < dates.size(); ++i)
            m_folder->query(QStringLiteral("INSERT INTO tblExpense (ExpID, Seed, AddDate) "
                                           "VALUES (?, 1, ?);"),
                            {QStringLiteral("EID-%1").arg(i + 1),
                             dates[i].isEmpty() ? QVariant() : QVariant(dates[i])});
        QTEST(laidOut(Report::rptExpenses).textsOf(0, "txtExpID"), "printed");
    }

    // A total adds exactly the values its cells print as figures: a cost another program
    // stored as "$5.00" among them; a text that reads as no number prints as stored and
    // adds nothing.
    void totalsAddWhatTheirCellsPrint_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("printed");
        // Each total is the folder's Corn total plus the added "$5.00": 1314.50 + 5 = 1319.50 for
        // seeding, 1500 + 5 for fertilizer, 310.75 + 5 for chemicals, 350.50 + 5 for Corn's
        // expenses, and 435.50 + 5 for the whole expense list.
        QTest::newRow("rptSeedByCrop") << int(Report::rptSeedByCrop) << "txtSeedCost"
                                       << "Function1"
                                       << "$1,319.50";
        QTest::newRow("rptFertByCrop") << int(Report::rptFertByCrop) << "txtSeedCost"
                                       << "Function1"
                                       << "$1,505.00";
        QTest::newRow("rptChemByCrop") << int(Report::rptChemByCrop) << "txtSeedCost"
                                       << "Function1"
                                       << "$315.75";
        QTest::newRow("rptExpByCrop") << int(Report::rptExpByCrop) << "txtSeed"
                                      << "Function1"
                                      << "$355.50";
        QTest::newRow("rptExpenses") << int(Report::rptExpenses) << "txtSeed"
                                     << "Function1"
                                     << "$440.50";
    }
    void totalsAddWhatTheirCellsPrint() {
        QFETCH(int, report);
        QFETCH(QString, cell);
        QFETCH(QString, total);
        // Each kind gets two Corn records whose cost is the text "$5.00" or "n/a", with the cost
        // in the ID, such as "SID-$5.00" and "SID-n/a".
        for (const char* k : {"Seed", "Fert", "Chem"}) {
            const QString kind = QString::fromLatin1(k);
            for (const char* cost : {"$5.00", "n/a"})
                m_folder->query(QStringLiteral("INSERT INTO tbl%1 (%1ID, FieldCrop, %1Cost) "
                                               "VALUES (?, 'Corn', ?);")
                                    .arg(kind),
                                {kind.left(1) + QStringLiteral("ID-") + QString::fromLatin1(cost),
                                 QString::fromLatin1(cost)});
        }
        // The expense tables get the same two texts as Seed, in Corn and dated 2004-01-01.
        for (const char* cost : {"$5.00", "n/a"})
            m_folder->query(
                QStringLiteral("INSERT INTO tblExpense (ExpID, Crop, Seed, AddDate) "
                               "VALUES (?, 'Corn', ?, '2004-01-01');"),
                {QStringLiteral("EID-") + QString::fromLatin1(cost), QString::fromLatin1(cost)});
        const Document document = laidOut(Report(report));
        const QStringList cells = document.textsOf(0, cell);
        // Both texts must print as stored in the cells.
        QVERIFY(cells.contains(QStringLiteral("$5.00")));
        QVERIFY(cells.contains(QStringLiteral("n/a")));
        QTEST(document.textsOf(0, total).value(0), "printed");
        // The printed total, read back as a figure, must equal the sum of the cells that read as
        // figures, so "n/a" adds nothing.
        QCOMPARE(figures::read(document.textsOf(0, total).value(0)), sumOfFigures(cells));
    }

  private:
    // The totals block as "label, sum" pairs, first column then second.
    static QStringList totals(const Document& document, int page, int firstLabel) {
        // Pairs caption Label(firstLabel + i) with sum Function(i + 1). From 24 that is Label24 to
        // Label33 with Function1 to Function10, and a missing text gives "".
        QStringList pairs;
        for (int i = 0; i < 10; ++i) {
            pairs << document.textsOf(page, QStringLiteral("Label%1").arg(firstLabel + i)).value(0)
                  << document.textsOf(page, QStringLiteral("Function%1").arg(i + 1)).value(0);
        }
        return pairs;
    }

    // Adds count Oats expenses with Seed 1, dated 2003-01-01, numbered from first. For example,
    // storeExpenses(1, 200) adds EID-200.
    void storeExpenses(int count, int first = 100) {
        for (int i = 0; i < count; ++i) {
            m_folder->query(QStringLiteral("INSERT INTO tblExpense (ExpID, Crop, Seed, AddDate) "
                                           "VALUES (?, 'Oats', 1, '2003-01-01');"),
                            {QStringLiteral("EID-%1").arg(first + i)});
        }
    }

    // The expense list's ten totals for the folder's stored expenses, as caption and sum pairs.
    const QStringList kGrandTotals{"Seed",        "$435.50", "Chenicals", "$20.00", "Fertilizer",
                                   "$30.00",      "Fuel",    "$40.00",    "Labor",  "$50.00",
                                   "Maintenance", "$60.00",  "Repairs",   "$70.00", "Utilities",
                                   "$80.00",      "Parts",   "$90.00",    "Other",  "$1.00"};
    // Made by init and destroyed by cleanup for each test function.
    std::unique_ptr<testsupport::ReportFolder> m_folder;
};

// QTEST_MAIN provides main() for the test class. The moc include supplies the meta-object code
// that a Q_OBJECT class defined in a .cpp file needs.
QTEST_MAIN(TestReportLayouts)
#include "test_report_layouts.moc"
