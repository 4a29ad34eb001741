#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/report/Engine.h"
#include "platform/report/Format.h"
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "reports/DataEnvironment.h"
#include "reports/ReportWindow.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportFixture.h"
#include "windowkit/modGlobal.h"

using namespace reports;
using report::TextItem;
using testsupport::keepCopy;
using testsupport::laidOut;
using testsupport::pdfInfo;
using testsupport::pdfText;

namespace {

// How far, in points, a word's place in a PDF may reach past its box: a dot at 1200 dpi.
constexpr double kPdfSlack = 72.0 / 1200;

// A device of one pixel at `dpi` dots an inch, to measure and lay out texts for.
QImage deviceAt(int dpi) {
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(qRound(dpi / 0.0254));
    device.setDotsPerMeterY(qRound(dpi / 0.0254));
    return device;
}

// A row for each report, by its name.
void everyReportTable() {
    QTest::addColumn<int>("report");
    for (int which = 0; which < kReportCount; ++which)
        QTest::newRow(qPrintable(reportName(Report(which)))) << which;
}

}  // namespace

class TestReportPdf : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        m_folder = std::make_unique<testsupport::ReportFolder>();
        QVERIFY(m_folder->isValid());
    }
    void cleanup() { m_folder.reset(); }

    // Each report printed to a PDF file: Letter paper in the report's orientation, and
    // its texts readable in the file as the page model holds them.
    void printsToPdf_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("pageSize");
        QTest::addColumn<QStringList>("texts");
        const QString across = QStringLiteral("792 x 612 pts (letter)");
        const QString up = QStringLiteral("612 x 792 pts (letter)");
        QTest::newRow("rptSeedPlant") << int(Report::rptSeedPlant) << across
                                      << QStringList{"Seeding / Planting Report", "$1,234.50",
                                                     "3/7/2004", "2.50", "Page 1 of 1"};
        QTest::newRow("rptSeedByCrop") << int(Report::rptSeedByCrop) << across
                                       << QStringList{"Seeding / Planting  By Crop Report",
                                                      "Cost Per Crop", "$1,314.50", "Page 3 of 3"};
        QTest::newRow("rptFert") << int(Report::rptFert) << across
                                 << QStringList{"Fertilizer Application Report", "$1,500.00"};
        QTest::newRow("rptFertByCrop")
            << int(Report::rptFertByCrop) << across
            << QStringList{"Fertilizer Application  By Crop Report", "Cost Per Crop:", "$480.25"};
        QTest::newRow("rptChem") << int(Report::rptChem) << across
                                 << QStringList{"Chemical Application Report", "Glyphosate"};
        QTest::newRow("rptChemByCrop")
            << int(Report::rptChemByCrop) << across
            << QStringList{"Chemical Application By Crop Report", "$310.75"};
        QTest::newRow("rptExpenses")
            << int(Report::rptExpenses) << across
            << QStringList{"Expenses  Report", "Summary", "Chenicals", "$435.50", "The Furrowmark"};
        QTest::newRow("rptExpByCrop") << int(Report::rptExpByCrop) << across
                                      << QStringList{"Expenses  By Crop Report", "$350.50"};
        QTest::newRow("rptSuppliers")
            << int(Report::rptSuppliers) << up
            << QStringList{"Supplier Information List", "Prairie Seeds", "State/Prov"};
        QTest::newRow("rptAddressBook")
            << int(Report::rptAddressBook) << up
            << QStringList{"Supplier Telephone List", "FAX Phone", "701-555-0300"};
        QTest::newRow("rptWeather") << int(Report::rptWeather) << across
                                    << QStringList{"Weather Conditions Diary", "Barometer", "73"};
    }
    void printsToPdf() {
        QFETCH(int, report);
        QFETCH(QString, pageSize);
        QFETCH(QStringList, texts);
        const auto which = Report(report);
        const report::Data* rows = dataReport().run(commandOf(which)).rows;
        QVERIFY(rows);
        ReportWindow window(which, *rows);

        QTemporaryDir out;
        const QString path = out.filePath(reportName(which) + QStringLiteral(".pdf"));
        QVERIFY(report::writePdf(window.document(), path));
        keepCopy(path);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
        file.close();

        const QString info = pdfInfo(path);
        QVERIFY2(info.contains(pageSize), qPrintable(info));
        // Titled as the window is, without the program's name; made by the program.
        const auto field = [&info](const char* name) {
            return QRegularExpression(QStringLiteral("^%1:\\s+(.*)$").arg(QLatin1String(name)),
                                      QRegularExpression::MultilineOption)
                .match(info)
                .captured(1);
        };
        QCOMPARE(field("Title"),
                 window.windowTitle().mid(QStringLiteral("Furrowmark  -  ").size()));
        QCOMPARE(field("Creator"), QStringLiteral("Furrowmark"));

        // pdftotext spaces words by their places on the page: compare words, not blanks
        // (the page model tests hold the exact texts).
        const QString text = pdfText(path).simplified();
        QVERIFY(text.contains(testsupport::kReportFarm));
        QVERIFY(text.contains(QStringLiteral("Furrowmark")));
        for (const QString& expected : texts) {
            QVERIFY2(text.contains(expected.simplified()),
                     qPrintable(expected + QStringLiteral(" in\n") + text));
        }
    }

    // Enough Corn expenses to fill the first page to a little above its footer (295 twips
    // on Letter, 411 on A4): the crop's totals block is cut there, and every one of its
    // rows moves to the next page by the same amount, at the distances of the layout.
    void aCropsTotalsCutByThePageKeepTheirRows_data() {
        QTest::addColumn<QSize>("paper");
        QTest::addColumn<int>("cornRows");
        QTest::addColumn<QString>("pageSize");
        QTest::newRow("Letter") << QSize(report::kLetterShortSide, report::kLetterLongSide) << 16
                                << "792 x 612 pts (letter)";
        QTest::newRow("A4") << QSize(report::kA4ShortSide, report::kA4LongSide) << 15
                            << "842 x 595 pts (A4)";
    }
    void aCropsTotalsCutByThePageKeepTheirRows() {
        QFETCH(QSize, paper);
        QFETCH(int, cornRows);
        QFETCH(QString, pageSize);
        testsupport::storeExpenseRecords(*m_folder, cornRows - 2, QStringLiteral("Corn"));
        const report::Data* rows = dataReport().run(commandOf(Report::rptExpByCrop)).rows;
        QVERIFY(rows);
        const report::Document document =
            report::layOut(reportLayout(Report::rptExpByCrop, modGlobal::strFarmName,
                                        QStringLiteral("www.example.org"), paper),
                           *rows);
        // The cut falls into the block: its first row (top 144) was on the first page.
        const int footerTop = document.paper.height() - 400 - 435;
        const report::TextItem* lastRow = nullptr;
        for (const report::TextItem& item : document.pages[0].texts) {
            if (document.controls[item.control].name == QLatin1String("txtExpID")) lastRow = &item;
        }
        QVERIFY(lastRow);
        QVERIFY(footerTop - (lastRow->y - 144 + 450) < 144 + 285);

        QVERIFY(document.textsOf(0, QStringLiteral("Text2")).isEmpty());
        QCOMPARE(document.textsOf(1, QStringLiteral("Text2")), QStringList{"Corn"});
        const int top = document.find(1, QStringLiteral("Text2"))->y;
        for (int i = 0; i < 10; ++i) {
            const auto* caption = document.find(1, QStringLiteral("Label%1").arg(25 + i));
            const auto* sum = document.find(1, QStringLiteral("Function%1").arg(i + 1));
            QVERIFY(caption && sum);
            QCOMPARE(caption->y - top, 288 * (i % 5));
            QCOMPARE(sum->y, caption->y);
        }
        QCOMPARE(document.textsOf(1, QStringLiteral("Label25")), QStringList{"Seed"});
        QCOMPARE(document.textsOf(1, QStringLiteral("Function1")),
                 QStringList{QStringLiteral("$%1.50").arg(350 + 10 * (cornRows - 2))});

        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("rptExpByCrop-cut-%1.pdf")
                                              .arg(QString::fromLatin1(QTest::currentDataTag())));
        QVERIFY(report::writePdf(document, path));
        keepCopy(path);
        QVERIFY2(pdfInfo(path).contains(pageSize), qPrintable(pdfInfo(path)));
        const QString text = pdfText(path);
        // Each added row adds 10 to every total.
        const auto total = [&](double base) {
            return QRegularExpression::escape(
                QStringLiteral("$%1").arg(base + 10 * (cornRows - 2), 0, 'f', 2));
        };
        for (const QString& row : {"Seed +" + total(350.5) + " +Maintenance +" + total(60),
                                   "Chenicals +" + total(20) + " +Repairs +" + total(70)})
            QVERIFY2(text.contains(QRegularExpression(row)), qPrintable(row + "\n" + text));
    }

    // The field name of SID-3 is longer than its cell: the PDF's text ends where the cell
    // cuts it.
    void aCutFieldNameLeavesNoHiddenWordsInThePdf() {
        const report::Document document = laidOut(Report::rptSeedPlant);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("rptSeedPlant.pdf"));
        QVERIFY(report::writePdf(document, path));
        const QString text = pdfText(path).simplified();
        QVERIFY2(text.contains(QStringLiteral("The long east")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("crossing")), qPrintable(text));
    }

    // One text on a page, written to a PDF: the file's text holds what the page shows of
    // it, and nothing that its box hides; a number prints whole.
    void pdfHoldsWhatThePageShows_data() {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("align");
        QTest::addColumn<QRect>("box");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        const QVariant name("North field by the river crossing");
        const QVariant notes(
            "Ask at www.prairieseedgrowerscooperative.example about the hybrid for the north "
            "field before the ground is warm enough to plant, and again before the harvest");
        const int none = int(report::Format::None);
        const int currency = int(report::Format::Currency);
        const int left = int(report::Align::Left);
        const int right = int(report::Align::Right);
        const int centre = int(report::Align::Center);
        QTest::newRow("a name cut at its box")
            << name << none << left << QRect(1440, 1440, 1440, 285) << QStringList{"North"}
            << QStringList{"river", "crossing"};
        QTest::newRow("a right-aligned name shows its beginning")
            << name << none << right << QRect(1440, 1440, 1440, 285) << QStringList{"North"}
            << QStringList{"river", "crossing"};
        // Two lines fit wholly: the third, which begins inside the box, is not drawn.
        QTest::newRow("notes cut at the bottom of their box")
            << notes << none << left << QRect(1440, 1440, 1440, 500)
            << QStringList{"Ask at", "www.prairieseed"}
            << QStringList{"cooperative", "example", "about", "harvest"};
        QTest::newRow("a number too wide for its box")
            << QVariant(1000000.0) << currency << right << QRect(1440, 1440, 795, 285)
            << QStringList{"$1,000,000.00"} << QStringList{};
        QTest::newRow("a centred number too wide for its box")
            << QVariant(1234567.5) << currency << centre << QRect(1440, 1440, 500, 285)
            << QStringList{"$1,234,567.50"} << QStringList{};
        QTest::newRow("the largest number")
            << QVariant(DBL_MAX) << currency << right << QRect(8640, 1440, 795, 285)
            << QStringList{QStringLiteral("$179,769,313,486,231,570") +
                           QString(",000").repeated(97) + ".00"}
            << QStringList{};
    }
    void pdfHoldsWhatThePageShows() {
        QFETCH(QVariant, value);
        QFETCH(int, format);
        QFETCH(int, align);
        QFETCH(QRect, box);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        report::Document document;
        document.paper = QSize(report::kLetterShortSide, report::kLetterLongSide);
        document.fonts = {report::Font{}};
        document.controls = {
            {"txt", 0, report::Align(align), report::kDefaultColour, report::Format(format), -1}};
        document.values = {value};
        report::Page page;
        page.texts.push_back({static_cast<std::int16_t>(box.x()),
                              static_cast<std::int16_t>(box.y()),
                              static_cast<std::int16_t>(box.width()),
                              static_cast<std::int16_t>(box.height()), 0, -1});
        document.pages.push_back(page);

        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("text.pdf"));
        QVERIFY(report::writePdf(document, path));
        const QString text = pdfText(path).simplified();
        for (const QString& word : shown) QVERIFY2(text.contains(word), qPrintable(text));
        for (const QString& word : hidden) {
            QVERIFY2(!text.contains(QRegularExpression("\\b" + word + "\\b")), qPrintable(text));
        }
    }

    // A supplier that another program stored with a line break in its address, a Hebrew
    // name and an Arabic contact: the supplier list's PDF holds the address on one line and
    // the names whole.
    void aSupplierInOtherScriptsPrintsWhole() {
        m_folder->query(QStringLiteral("UPDATE tblSupplier SET Address = ?, Supplier = ?, "
                                       "Contact = ? WHERE SupplierID = 'S-1';"),
                        {QStringLiteral("Line one\r\nLine two"), QStringLiteral("שדות הצפון"),
                         QStringLiteral("مزرعة الوادي")});
        const report::Document document = laidOut(Report::rptSuppliers);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("rptSuppliers-scripts.pdf"));
        QVERIFY(report::writePdf(document, path));
        keepCopy(path);

        bool oneLine = false;
        for (const QString& line : pdfText(path).split(QLatin1Char('\n')))
            oneLine = oneLine || line.simplified().contains(QStringLiteral("Line one Line two"));
        QVERIFY2(oneLine, qPrintable(pdfText(path)));
        const QStringList words = testsupport::pdfWords(path);
        for (const char* word : {"שדות", "הצפון", "مزرعة", "الوادي"})
            QVERIFY2(words.contains(QString::fromUtf8(word)), qPrintable(words.join(' ')));
    }

    // A weather note in Hebrew and Arabic, long enough to wrap: the diary's PDF holds every
    // word of it.
    void aWeatherNoteInOtherScriptsPrintsWhole() {
        const QString note = QStringLiteral(
            "גשם קל בבוקר ורוח חזקה מצפון אחרי הצהריים. "
            "أمطار خفيفة في الصباح ورياح قوية من الشمال بعد الظهر.");
        m_folder->query(QStringLiteral("UPDATE tblWeather SET Notes = ? WHERE WeatherID = 'W-1';"),
                        {note});
        const report::Document document = laidOut(Report::rptWeather);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("rptWeather-scripts.pdf"));
        QVERIFY(report::writePdf(document, path));
        keepCopy(path);

        const QStringList words = testsupport::pdfWords(path);
        for (QString word : note.split(QLatin1Char(' '))) {
            word.remove(QLatin1Char('.'));
            QVERIFY2(words.contains(word), qPrintable(word + ": " + words.join(' ')));
        }
    }

    // A note of one line more than its box holds, stored with CR LF between its lines: the
    // PDF holds the lines the box shows whole and not the one below, and no word of the
    // notes reaches out of the box.
    void aNoteLongerThanItsBoxShowsItsWholeLines_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("key");
        QTest::newRow("supplier list") << int(Report::rptSuppliers) << "tblSupplier"
                                       << "SupplierID = 'S-1'";
        QTest::newRow("weather diary") << int(Report::rptWeather) << "tblWeather"
                                       << "WeatherID = 'W-1'";
    }
    void aNoteLongerThanItsBoxShowsItsWholeLines() {
        QFETCH(int, report);
        QFETCH(QString, table);
        QFETCH(QString, key);
        const auto which = Report(report);
        const report::Document empty = laidOut(which);
        const report::TextItem* box = empty.find(0, QStringLiteral("txtNotes"));
        QVERIFY(box);
        // How many lines of the notes' font the box holds at the PDF's 1200 dots an inch.
        QImage device = deviceAt(1200);
        const QFontMetricsF metrics(
            QFont(report::printedFont(empty.fonts[empty.controls[box->control].font]), &device));
        const int lines =
            int(box->height * 1200.0 / 1440 / std::ceil(metrics.ascent() + metrics.descent()));
        QVERIFY(lines >= 2);

        QStringList note;
        for (int line = 1; line <= lines + 1; ++line)
            note << QStringLiteral("row%1 of the notes").arg(line);
        m_folder->query(QStringLiteral("UPDATE %1 SET Notes = ? WHERE %2;").arg(table, key),
                        {note.join(QStringLiteral("\r\n"))});
        const report::Document document = laidOut(which);
        QTemporaryDir out;
        const QString path = out.filePath(reportName(which) + QStringLiteral("-long-note.pdf"));
        QVERIFY(report::writePdf(document, path));
        keepCopy(path);

        const TextItem* notes = document.find(0, QStringLiteral("txtNotes"));
        const QRectF room(notes->x / 20.0, notes->y / 20.0, notes->width / 20.0,
                          notes->height / 20.0);
        QStringList rows;
        for (const testsupport::PdfWord& word : testsupport::pdfWordBoxes(path)) {
            if (word.page != 0 || !word.box.intersects(room)) continue;
            QVERIFY2(room.adjusted(-kPdfSlack, -kPdfSlack, kPdfSlack, kPdfSlack).contains(word.box),
                     qPrintable(word.text));
            if (word.text.startsWith(QLatin1String("row"))) rows << word.text;
        }
        QStringList shown;
        for (int line = 1; line <= lines; ++line) shown << QStringLiteral("row%1").arg(line);
        QCOMPARE(rows, shown);
    }

    // Numbers that another program stored, wider than any the forms take, in every number
    // box of the chemical list and the weather diary: each prints every figure, smaller
    // where it must, inside its box.
    void aWideNumberPrintsEveryFigureInItsBox_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QStringList>("boxes");
        QTest::addColumn<QVariant>("value");
        const QStringList chemColumns{"ChemAmount", "ChemCost", "RatePerAcre", "AcresCovered"};
        const QStringList chemBoxes{"txtSeedAmount", "txtSeedCost", "txtRatePerAcre",
                                    "txtAcresCovered"};
        // The weather's values are stored as text: the temperatures' boxes format them as
        // whole numbers, the wind speed's and the barometer's print a text as a text.
        const QStringList weatherColumns{"LowTemp", "HighTemp"};
        const QStringList weatherBoxes{"txtLowTemp", "txtHighTemp"};
        QTest::newRow("chemical list, lowest 32-bit")
            << int(Report::rptChem) << "tblChem" << chemColumns << chemBoxes
            << QVariant(qlonglong(-2147483648LL));
        QTest::newRow("chemical list, cents beyond a double's whole numbers")
            << int(Report::rptChem) << "tblChem" << chemColumns << chemBoxes
            << QVariant(90071992547409.92);
        QTest::newRow("weather diary, lowest 32-bit")
            << int(Report::rptWeather) << "tblWeather" << weatherColumns << weatherBoxes
            << QVariant(QStringLiteral("-2147483648"));
        QTest::newRow("weather diary, cents beyond a double's whole numbers")
            << int(Report::rptWeather) << "tblWeather" << weatherColumns << weatherBoxes
            << QVariant(QStringLiteral("90071992547409.92"));
    }
    void aWideNumberPrintsEveryFigureInItsBox() {
        QFETCH(int, report);
        QFETCH(QString, table);
        QFETCH(QStringList, columns);
        QFETCH(QStringList, boxes);
        QFETCH(QVariant, value);
        QStringList sets;
        for (const QString& column : columns) sets << column + QStringLiteral(" = ?");
        m_folder->query(QStringLiteral("UPDATE %1 SET %2;").arg(table, sets.join(", ")),
                        QVariantList(columns.size(), value));
        const auto which = Report(report);
        const report::Document document = laidOut(which);
        QTemporaryDir out;
        const QString path = out.filePath(reportName(which) + QStringLiteral("-wide-numbers.pdf"));
        QVERIFY(report::writePdf(document, path));
        keepCopy(path);

        const std::vector<testsupport::PdfWord> words = testsupport::pdfWordBoxes(path);
        int checked = 0;
        for (int page = 0; page < document.pageCount(); ++page) {
            for (const TextItem& item : document.pages[page].texts) {
                const report::PrintedControl& control = document.controls[item.control];
                const bool numberBox = boxes.contains(control.name);
                if (!numberBox && !report::isFigure(document.value(item), control.format)) continue;
                const QString figures = document.text(item);
                const QRectF room =
                    QRectF(item.x / 20.0, item.y / 20.0, item.width / 20.0, item.height / 20.0)
                        .adjusted(-kPdfSlack, -kPdfSlack, kPdfSlack, kPdfSlack);
                const bool found = std::any_of(words.cbegin(), words.cend(), [&](const auto& w) {
                    return w.page == page && w.text == figures && room.contains(w.box);
                });
                QVERIFY2(found, qPrintable(control.name + QStringLiteral(": ") + figures));
                if (numberBox) ++checked;
            }
        }
        QCOMPARE(checked,
                 int(boxes.size() * dataReport().run(commandOf(which)).rows->rows().rowCount()));
    }

    // Texts that mix directions and begin in every way, among them right-to-left texts that
    // begin with a number, in every text field of every record (the record keys kept apart
    // by their number), the dates and amounts as they were: in all eleven reports every word
    // of the PDF, as a reader finds it with its place, lies inside the box of the text it
    // belongs to, and so does every figure and caption.
    void everyPdfWordLiesInsideItsOwnBox_data() { everyReportTable(); }
    void everyPdfWordLiesInsideItsOwnBox() {
        QFETCH(int, report);
        storeMixedTexts();
        const auto which = Report(report);
        const report::Document document = laidOut(which);
        QTemporaryDir out;
        const QString path = out.filePath(reportName(which) + QStringLiteral("-mixed.pdf"));
        QVERIFY(report::writePdf(document, path));
        keepCopy(path);

        // A word's letters, in no order: a reader puts the letters of a right-to-left word,
        // or the sign before a number in one, in the order they show. Mirrored brackets
        // read alike; the marks of direction are no letters.
        const auto letters = [](QString text) {
            text = text.normalized(QString::NormalizationForm_KC);
            text.remove(
                QRegularExpression(QStringLiteral("[\\s\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
            text.replace(QLatin1Char(')'), QLatin1Char('('));
            std::sort(text.begin(), text.end());
            return text;
        };
        // Whether every letter of `word` is one of `text`'s, each as often.
        const auto among = [](const QString& word, const QString& text) {
            return std::includes(text.cbegin(), text.cend(), word.cbegin(), word.cend());
        };
        const std::vector<testsupport::PdfWord> words = testsupport::pdfWordBoxes(path);
        QVERIFY(words.size() > 100);
        for (const testsupport::PdfWord& word : words) {
            const QString shown = letters(word.text);
            if (shown.isEmpty()) continue;
            QVERIFY(word.page < document.pageCount());
            const auto& texts = document.pages[static_cast<std::size_t>(word.page)].texts;
            const bool inItsBox =
                std::any_of(texts.cbegin(), texts.cend(), [&](const TextItem& item) {
                    const QRectF room =
                        QRectF(item.x / 20.0, item.y / 20.0, item.width / 20.0, item.height / 20.0)
                            .adjusted(-kPdfSlack, -kPdfSlack, kPdfSlack, kPdfSlack);
                    return room.contains(word.box) && among(shown, letters(document.text(item)));
                });
            QVERIFY2(inItsBox, qPrintable(QStringLiteral("page %1: \"%2\" at %3, %4 to %5, %6")
                                              .arg(word.page + 1)
                                              .arg(word.text)
                                              .arg(word.box.left())
                                              .arg(word.box.top())
                                              .arg(word.box.right())
                                              .arg(word.box.bottom())));
        }
    }

    // Texts in Latin, with accents (one of them a letter and its combining mark), Chinese,
    // Devanagari with conjuncts and vowel signs, Hebrew and Arabic with joined letters, in
    // every text field of every record: in all eleven reports the PDF's text, as pdftotext
    // reads it, holds each text its box shows whole as stored, in its logical order and
    // without the presentation forms its glyphs are drawn with.
    void everyScriptReadsBackFromThePdf_data() { everyReportTable(); }
    void everyScriptReadsBackFromThePdf() {
        QFETCH(int, report);
        const QStringList texts{QStringLiteral("North field"),
                                QStringLiteral("Cr\u00e8me Caf\u00e9 Cafe\u0301"),
                                QStringLiteral("Zo\u00eb \u00d6d\u00f6n"),
                                QStringLiteral("\u7389\u7c73 \u5927\u8c46"),
                                QStringLiteral("\u0916\u0947\u0924 \u0909\u0924\u094d\u0924"
                                               "\u0930 \u092d\u093e\u0917"),
                                QStringLiteral("\u05e9\u05d3\u05d4 \u05e6\u05e4\u05d5\u05e0"
                                               "\u05d9"),
                                QStringLiteral("\u062d\u0642\u0644 \u0634\u0645\u0627\u0644"
                                               "\u064a")};
        storeMixedTexts(texts);
        const auto which = Report(report);
        const report::Document document = laidOut(which);
        QTemporaryDir out;
        const QString path = out.filePath(reportName(which) + QStringLiteral("-read-back.pdf"));
        QVERIFY(report::writePdf(document, path));
        keepCopy(path);

        QString read = pdfText(path, false);
        read.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")));
        read = read.simplified();
        for (const QChar c : std::as_const(read)) {
            QVERIFY2(!(c.unicode() >= 0xFB50 && c.unicode() <= 0xFDFF) &&
                         !(c.unicode() >= 0xFE70 && c.unicode() <= 0xFEFF),
                     qPrintable(QStringLiteral("U+%1 in: ").arg(c.unicode(), 4, 16) + read));
        }
        // Each text whose box shows it whole, which is every text in the wider boxes.
        QImage device = deviceAt(1200);
        QSet<QString> found;
        for (int page = 0; page < document.pageCount(); ++page) {
            for (const TextItem& item : document.pages[page].texts) {
                QString text = document.text(item);
                text.remove(QStringLiteral(" #"))
                    .remove(QRegularExpression(QStringLiteral("\\d+$")));
                if (!texts.contains(text)) continue;
                const QFontMetricsF metrics(
                    QFont(report::printedFont(document.fonts[document.controls[item.control].font]),
                          &device));
                const double room = item.width * 1200.0 / 1440 - 2 * 15 * 1200.0 / 1440;
                if (metrics.horizontalAdvance(document.text(item)) * 1.1 > room) continue;
                QVERIFY2(read.contains(text), qPrintable(text + QStringLiteral(" in: ") + read));
                found << text;
            }
        }
        QVERIFY2(found.size() >= 6, qPrintable(QStringList(found.values()).join(" | ")));
    }

    // Texts in Latin, Chinese (which a fallback font draws, with a higher line), Devanagari
    // and Hebrew, and a tab, in every text field of every record: in all eleven reports
    // every box with a value shows ink inside it on the PDF's page as a reader draws it,
    // and on the preview's page at Fit Width in windows of two sizes, at 50%, 100% and
    // 200%; and the preview cuts every text at the letters the PDF cuts it at.
    void everyBoxShowsInkAtEveryZoom_data() { everyReportTable(); }
    void everyBoxShowsInkAtEveryZoom() {
        QFETCH(int, report);
        storeMixedTexts({QStringLiteral("Corn 玉米 North field by the river crossing"),
                         QStringLiteral("玉米"), QStringLiteral("Wheat गेहूं by the river"),
                         QStringLiteral("שדה צפוני ליד הנהר הגדול"),
                         QStringLiteral("a\tb tab\tx by the river crossing"),
                         QStringLiteral("12345678901234567890123456789012345678901234")});
        const auto which = Report(report);
        const report::Document document = laidOut(which);
        report::Document rules = document;  // the same pages without their texts
        for (report::Page& page : rules.pages) page.texts.clear();

        // The preview's resolutions: whole dots per inch at each zoom.
        std::vector<int> dpis;
        report::Preview preview;
        preview.setDocument(document);
        for (const QSize size : {QSize(1000, 700), QSize(1400, 900)}) {
            preview.resize(size);
            preview.show();
            QVERIFY(QTest::qWaitForWindowExposed(&preview));
            preview.fitToWidth();
            dpis.push_back(qRound(preview.logicalDpiX() * preview.zoomFactor()));
        }
        for (const double zoom : {0.5, 1.0, 2.0})
            dpis.push_back(qRound(preview.logicalDpiX() * zoom));
        QVERIFY2(dpis[0] != dpis[1], "two sizes, two zooms");

        // Which boxes of `page` show no ink on `inked` beyond what `bare` has there.
        const auto blankBoxes = [&](int page, const QImage& inked, const QImage& bare, int dpi) {
            QStringList blank;
            const double scale = dpi / 1440.0;
            for (const TextItem& item : document.pages[page].texts) {
                if (document.text(item).trimmed().isEmpty()) continue;
                const QRect box =
                    QRectF(item.x * scale, item.y * scale, item.width * scale, item.height * scale)
                        .toAlignedRect() &
                    inked.rect();
                bool ink = false;
                for (int y = box.top(); y <= box.bottom() && !ink; ++y)
                    for (int x = box.left(); x <= box.right() && !ink; ++x)
                        ink = qGray(inked.pixel(x, y)) < 160 && qGray(bare.pixel(x, y)) >= 160;
                if (!ink)
                    blank << document.controls[item.control].name + ": " + document.text(item);
            }
            return blank;
        };
        const auto painted = [](const report::Document& pages, int page, int dpi) {
            QImage image(pages.paper.width() * dpi / 1440, pages.paper.height() * dpi / 1440,
                         QImage::Format_RGB32);
            image.setDotsPerMeterX(qRound(dpi / 0.0254));
            image.setDotsPerMeterY(qRound(dpi / 0.0254));
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            report::paintPage(painter, pages, page);
            return image;
        };
        // The glyphs a text shows, in order: where it is cut.
        const auto glyphsOf = [&](const TextItem& item, int dpi) {
            QImage device = deviceAt(dpi);
            QList<quint32> glyphs;
            for (const QGlyphRun& run : report::shownText(document, item, &device).glyphs)
                glyphs << run.glyphIndexes();
            return glyphs;
        };

        QTemporaryDir out;
        const QString path = out.filePath(reportName(which) + QStringLiteral("-scripts.pdf"));
        const QString barePath = out.filePath(QStringLiteral("rules.pdf"));
        QVERIFY(report::writePdf(document, path));
        QVERIFY(report::writePdf(rules, barePath));
        keepCopy(path);
        constexpr int pdfDpi = 150;
        for (int page = 0; page < document.pageCount(); ++page) {
            const QImage pdfPage = testsupport::pdfPageImage(path, page, pdfDpi);
            const QImage barePage = testsupport::pdfPageImage(barePath, page, pdfDpi);
            QVERIFY(!pdfPage.isNull() && !barePage.isNull());
            const QStringList blank = blankBoxes(page, pdfPage, barePage, pdfDpi);
            QVERIFY2(blank.isEmpty(), qPrintable("PDF: " + blank.join(" | ")));
            for (const int dpi : dpis) {
                const QStringList blank =
                    blankBoxes(page, painted(document, page, dpi), painted(rules, page, dpi), dpi);
                QVERIFY2(blank.isEmpty(),
                         qPrintable(QStringLiteral("%1 dpi: ").arg(dpi) + blank.join(" | ")));
                for (const TextItem& item : document.pages[page].texts)
                    QVERIFY2(glyphsOf(item, dpi) == glyphsOf(item, 1200),
                             qPrintable(document.controls[item.control].name +
                                        QStringLiteral(" at %1 dpi").arg(dpi)));
            }
        }
    }

    // On the screen, at 100%, the rules where one band's closing rule meets the next band's
    // opening one, a rule's width or less apart, print as one rule: as much ink as a lone
    // rule, the last band's closing one, through a column of pixels across them.
    void rulesWhereBandsMeetPrintAsOne_data() {
        QTest::addColumn<int>("report");
        QTest::addColumn<QString>("meeting");  // a rule that another meets
        QTest::addColumn<QString>("alone");    // the last of these meets none
        // Each row closes at 432 and the next opens at 435; the first opens on the
        // header's closing rule.
        QTest::newRow("telephone list") << int(Report::rptAddressBook) << "Line9"
                                        << "Line16";
        // The header's rule at 1440 of its 1455, the first card's at its top.
        QTest::newRow("supplier list") << int(Report::rptSuppliers) << "Line6"
                                       << "Line4";
    }
    void rulesWhereBandsMeetPrintAsOne() {
        QFETCH(int, report);
        QFETCH(QString, meeting);
        QFETCH(QString, alone);
        const report::Document document = laidOut(Report(report));
        const std::vector<QLine> meetings = document.linesOf(0, meeting);
        const std::vector<QLine> lone = document.linesOf(0, alone);
        QVERIFY(!meetings.empty() && !lone.empty());
        constexpr int dpi = 96;
        QImage page(document.paper.width() * dpi / 1440, document.paper.height() * dpi / 1440,
                    QImage::Format_RGB32);
        page.setDotsPerMeterX(qRound(dpi / 0.0254));
        page.setDotsPerMeterY(qRound(dpi / 0.0254));
        page.fill(Qt::white);
        {
            QPainter painter(&page);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            report::paintPage(painter, document, 0);
        }
        // The ink of the rule near `y` (twips), in a column where no text or upright rule is.
        const int x = (lone.back().x1() + 90) * dpi / 1440;
        const auto inkNear = [&](int y) {
            double ink = 0;
            const int at = y * dpi / 1440;
            for (int row = at - 3; row <= at + 3; ++row) ink += 255 - qGray(page.pixel(x, row));
            return ink;
        };
        const double one = inkNear(lone.back().y1());
        QVERIFY(one > 100);
        for (const QLine& rule : meetings) {
            const double ink = inkNear(rule.y1());
            QVERIFY2(qAbs(ink - one) <= 0.15 * one,
                     qPrintable(QStringLiteral("%1 at %2 twips: %3, a lone rule %4")
                                    .arg(meeting)
                                    .arg(rule.y1())
                                    .arg(ink)
                                    .arg(one)));
        }
    }

  private:
    // Puts the mixed texts, or `texts`, into every text field of the report records, each
    // record and field another one in turn.
    void storeMixedTexts() const {
        storeMixedTexts({
            QStringLiteral("12 רחוב הרצל תל אביב יפו ישראל"),
            QStringLiteral("2024 גשם ראשון בעמק יזרעאל הגדול"),
            QStringLiteral("3.5 دونم قمح في الحقل الشمالي الكبير"),
            QStringLiteral("١٢٣ مزرعة الوادي الشمالي الكبيرة"),
            QStringLiteral("12) مزرعة الوادي الشمالي الكبيرة"),
            QStringLiteral("12345678901234567890 ירושלים"),
            QStringLiteral("(12) חוות הצפון הגדולה"),
            QStringLiteral("-5.5 מעלות בלילה בעמק"),
            QStringLiteral("Green Valley שדה הצפון הגדול של משפחת כהן ליד הנחל"),
            QStringLiteral("חלקה 1234567890123456789012345"),
            QStringLiteral("North שדה הצפון by the river crossing"),
            QStringLiteral("שורה ראשונה.\r\nSecond line, 12 acres."),
        });
    }
    void storeMixedTexts(const QStringList& texts) const {
        const auto applied = [](const QString& k) {
            return QStringList{k + "ID",       "FieldName",      k + "Type",       k + "Number",
                               "Manufacturer", "Supplier",       k + "AmountType", "FieldCrop",
                               "Applicator",   "RatePerAcreQty", "Notes"};
        };
        const std::pair<QString, QStringList> tables[] = {
            {"tblSeed", applied("Seed")},
            {"tblChem", applied("Chem")},
            {"tblFert", applied("Fert")},
            {"tblExpense", {"ExpID", "Crop", "FieldName", "Notes"}},
            {"tblSupplier",
             {"SupplierID", "Supplier", "Address", "City", "State", "Zip", "Phone", "FAX",
              "Contact", "Email", "URL", "Notes"}},
            {"tblWeather",
             {"WeatherID", "LowTemp", "HighTemp", "WindDir", "WindSpeed", "Sky", "Humidity",
              "GeneralCond", "Notes"}},
        };
        int turn = 0;
        for (const auto& [table, columns] : tables) {
            db::ResultSet ids =
                m_folder->query(QStringLiteral("SELECT ID FROM %1 ORDER BY ID;").arg(table));
            QVariantList rows;
            for (std::size_t row = 0; row < ids.rowCount(); ++row) {
                rows << ids.valueAt(0);
                ids.moveNext();
            }
            for (const QVariant& id : rows) {
                QStringList sets;
                QVariantList values;
                for (qsizetype i = 0; i < columns.size(); ++i) {
                    sets << columns[i] + QStringLiteral(" = ?");
                    const QString& text = texts[turn++ % texts.size()];
                    // The key stays one record's own.
                    values << (i == 0 ? text + QStringLiteral(" #") + id.toString() : text);
                }
                values << id;
                m_folder->query(
                    QStringLiteral("UPDATE %1 SET %2 WHERE ID = ?;").arg(table, sets.join(", ")),
                    values);
            }
        }
    }

    std::unique_ptr<testsupport::ReportFolder> m_folder;
};

QTEST_MAIN(TestReportPdf)
#include "test_report_pdf.moc"
