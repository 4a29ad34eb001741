#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProgressDialog>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <memory>

#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "tests/support/FileModes.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScriptedMessages.h"

using namespace report;
using testsupport::ScriptedMessages;

namespace {

// A report of `count` landscape Letter pages, each with its number in a box at the top
// left and a rule under it.
Document numberedPages(int count) {
    Document document;
    document.name = QStringLiteral("rptNumbered");
    document.orientation = Orientation::Landscape;
    document.paper = QSize(kLetterLongSide, kLetterShortSide);
    document.fonts = {boldFont(24)};
    document.controls = {{"txtNumber", 0, Align::Left, kDefaultColour, Format::None, -1},
                         {"rule", 0, Align::Left, kDefaultColour, Format::None, -1}};
    for (int i = 1; i <= count; ++i) {
        document.values.emplace_back(QStringLiteral("Page %1").arg(i));
        Page page;
        page.texts.push_back({1000, 1000, 6000, 600, 0, -i});
        page.lines.push_back({1000, 1700, 14000, 1700, 1});
        document.pages.push_back(std::move(page));
    }
    return document;
}

// Shows `document` in `preview` at `size`, once the preview is on the screen.
bool shown(Preview& preview, Document document, QSize size) {
    preview.resize(size);
    preview.setDocument(std::move(document));
    preview.show();
    return QTest::qWaitForWindowExposed(&preview);
}

// Whether any pixel of `image` within `area` is dark.
bool inked(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 100) return true;
    return false;
}

}  // namespace

class TestReportPreview : public QObject {
    Q_OBJECT

  private slots:
    // Opening a long report, paging to its end and zooming paint only the pages seen:
    // the window does not wait for a thousand pages it does not show.
    void paintsOnlyThePagesSeen() {
        Preview preview;
        long long painted = paintedPageCount();
        QVERIFY(shown(preview, numberedPages(1000), QSize(1000, 700)));
        QCoreApplication::processEvents();
        auto* page = preview.findChild<QLabel*>("lblPage");
        QCOMPARE(page->text(), QStringLiteral("Page 1 of 1000"));
        const long long onOpening = paintedPageCount() - painted;
        QVERIFY2(onOpening >= 1 && onOpening <= 2, qPrintable(QString::number(onOpening)));

        painted = paintedPageCount();
        preview.findChild<QToolButton*>("cmdLastPage")->click();
        QCoreApplication::processEvents();
        QCOMPARE(preview.currentPage(), 1000);
        QCOMPARE(page->text(), QStringLiteral("Page 1000 of 1000"));
        const long long onPaging = paintedPageCount() - painted;
        QVERIFY2(onPaging >= 1 && onPaging <= 2, qPrintable(QString::number(onPaging)));

        // Back to the first page: painted again, since only a few pages are kept.
        painted = paintedPageCount();
        preview.findChild<QToolButton*>("cmdFirstPage")->click();
        preview.setZoomFactor(0.5);
        QCoreApplication::processEvents();
        QCOMPARE(preview.currentPage(), 1);
        QVERIFY(paintedPageCount() - painted <= 5);

        // A resize to the same zoom paints nothing anew.
        preview.fitToWidth();
        QCoreApplication::processEvents();
        painted = paintedPageCount();
        preview.resize(1000, 720);
        QCoreApplication::processEvents();
        QCOMPARE(paintedPageCount(), painted);
    }

    // Every preview's paging buttons show the same icons, not new ones each: Qt keeps the
    // names of a new icon's scaled pictures for the rest of the run.
    void previewsShareTheirButtonsIcons() {
        const QStringList buttons{"cmdFirstPage", "cmdPreviousPage", "cmdNextPage", "cmdLastPage"};
        auto first = std::make_unique<Preview>();
        QList<qint64> keys;
        for (const QString& name : buttons) {
            const QIcon icon = first->findChild<QToolButton*>(name)->icon();
            QVERIFY2(!icon.isNull(), qPrintable(name));
            keys << icon.cacheKey();
        }
        first.reset();
        Preview second;
        for (int i = 0; i < buttons.size(); ++i)
            QCOMPARE(second.findChild<QToolButton*>(buttons[i])->icon().cacheKey(), keys[i]);
    }

    // The page seen is the page painted: its number at its top left, at the zoom chosen.
    void showsThePageAtItsZoom() {
        Preview preview;
        QVERIFY(shown(preview, numberedPages(3), QSize(1000, 700)));
        preview.setCurrentPage(2);
        preview.setZoomFactor(1.0);
        auto* view = preview.findChild<QAbstractScrollArea*>("preview");
        QVERIFY(view);
        const QImage shown = view->viewport()->grab().toImage();
        // At 100% a twip is dpi / 1440 pixels; the page's top is 10 pixels down.
        const double pixels = view->logicalDpiX() / 1440.0;
        const int top = 10;
        const int left =
            std::max(10, (view->viewport()->width() - qRound(kLetterLongSide * pixels)) / 2);
        QVERIFY(!inked(
            shown, QRect(left + 5, top + 5, qRound(900 * pixels) - 10, qRound(900 * pixels) - 10)));
        QVERIFY(inked(shown, QRect(left + qRound(1000 * pixels), top + qRound(1000 * pixels),
                                   qRound(3000 * pixels), qRound(600 * pixels))));
        QCOMPARE(preview.findChild<QLabel*>("lblPage")->text(), QStringLiteral("Page 2 of 3"));

        // Scrolling by hand makes the page that fills the view the current one.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
        QCOMPARE(preview.currentPage(), 3);
        QCOMPARE(preview.findChild<QLabel*>("lblPage")->text(), QStringLiteral("Page 3 of 3"));
    }

    // Save as PDF paints each page once, in order, and tells how far it is.
    void aPdfIsWrittenPageByPage() {
        const Document document = numberedPages(40);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("numbered.pdf"));
        QList<QPair<int, int>> told;
        const long long before = paintedPageCount();
        QVERIFY(writePdf(document, path, [&told](int done, int total) {
            told << qMakePair(done, total);
            return true;
        }));
        QCOMPARE(paintedPageCount() - before, 40);
        QCOMPARE(told.size(), 40);
        QCOMPARE(told.first(), qMakePair(1, 40));
        QCOMPARE(told.last(), qMakePair(40, 40));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files), QStringList{"numbered.pdf"});
    }

    // A cancelled or failed PDF leaves no half-written file under its name, and a file
    // that had the name keeps what it held.
    void aCancelledPdfLeavesNoHalfWrittenFile_data() {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new name") << false;
        QTest::newRow("name of an earlier file") << true;
    }
    void aCancelledPdfLeavesNoHalfWrittenFile() {
        QFETCH(bool, existing);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("Weather Diary.pdf"));
        if (existing) {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            earlier.write("the earlier file");
        }
        int pages = 0;
        QVERIFY(!writePdf(numberedPages(40), path, [&pages](int done, int) {
            pages = done;
            return done < 3;
        }));
        QCOMPARE(pages, 3);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files),
                 existing ? QStringList{"Weather Diary.pdf"} : QStringList());
        if (existing) {
            QFile earlier(path);
            QVERIFY(earlier.open(QIODevice::ReadOnly));
            QCOMPARE(earlier.readAll(), QByteArray("the earlier file"));
        }
        // A folder that is not there: nothing is written, and false says so.
        QVERIFY(!writePdf(numberedPages(2), out.filePath(QStringLiteral("none/x.pdf"))));
    }

    // A PDF the system refuses says why, beside the file's name, and writes nothing.
    void aRefusedPdfNamesTheReason() {
        QTemporaryDir out;
        QVERIFY(QDir(out.path()).mkdir(QStringLiteral("locked")));
        QVERIFY(QFile::setPermissions(out.filePath(QStringLiteral("locked")),
                                      QFileDevice::ReadOwner | QFileDevice::ExeOwner));
        const testsupport::FileModesObeyed asTheFarmerWould;
        QVERIFY(asTheFarmerWould.obeyed());
        const QString locked = out.filePath(QStringLiteral("locked/Weather Diary.pdf"));
        for (const auto& [path, reason] :
             {std::pair{locked, QStringLiteral("Permission denied")},
              std::pair{out.filePath(QStringLiteral("none/Weather Diary.pdf")),
                        QStringLiteral("No such file or directory")}}) {
            QString failure;
            QVERIFY(!writePdf(numberedPages(2), path, {}, &failure));
            QCOMPARE(failure, reason);
        }

        ScriptedMessages messages;
        Preview preview;
        preview.setDocument(numberedPages(2));
        QTimer::singleShot(0, [locked] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialog->selectFile(locked);
            static_cast<QDialog*>(dialog)->accept();
        });
        QVERIFY(!preview.saveAsPdfWithDialog());
        QCOMPARE(messages.texts(),
                 QStringList{"The PDF file could not be written:\n" +
                             QDir::toNativeSeparators(locked) + " (Permission denied)"});
        QVERIFY(QDir(out.filePath(QStringLiteral("locked"))).isEmpty());
    }

    // A printer printing to a PDF file prints its page range the same way.
    void printingToAFilePrintsItsRange() {
        QTemporaryDir out;
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(out.filePath(QStringLiteral("range.pdf")));
        const Document document = numberedPages(10);
        setUpPrinter(printer, document);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(3, 5);
        QList<QPair<int, int>> told;
        const long long before = paintedPageCount();
        QVERIFY(print(document, printer, printedPagesOf(printer), [&told](int done, int total) {
            told << qMakePair(done, total);
            return true;
        }));
        QCOMPARE(paintedPageCount() - before, 3);
        QCOMPARE(told, (QList<QPair<int, int>>{{1, 3}, {2, 3}, {3, 3}}));
        QVERIFY(QFileInfo(out.filePath(QStringLiteral("range.pdf"))).size() > 0);
    }

    // A landscape report printed to a file on portrait paper, two copies of its odd pages,
    // collated or not, or in reverse: every column of every page is in the file, on the
    // paper asked for, and the pages are those asked for, in the order asked for.
    void printingToAFileGivesWhatWasAsked_data() {
        QTest::addColumn<bool>("collate");
        QTest::addColumn<bool>("reverse");
        QTest::addColumn<int>("pageSet");
        QTest::addColumn<QList<int>>("printed");
        const int odd = int(PageSet::Odd);
        QTest::newRow("two copies of the odd pages, collated")
            << true << false << odd << QList<int>{1, 3, 5, 7, 1, 3, 5, 7};
        QTest::newRow("two copies of the odd pages, not collated")
            << false << false << odd << QList<int>{1, 1, 3, 3, 5, 5, 7, 7};
        QTest::newRow("two copies of the even pages, last first")
            << true << true << int(PageSet::Even) << QList<int>{6, 4, 2, 6, 4, 2};
    }
    void printingToAFileGivesWhatWasAsked() {
        QFETCH(bool, collate);
        QFETCH(bool, reverse);
        QFETCH(int, pageSet);
        QFETCH(QList<int>, printed);
        Document document = numberedPages(7);
        // A column at the landscape page's right edge, as the chemical list's dates are.
        for (int i = 0; i < document.pageCount(); ++i) {
            document.values.emplace_back(QStringLiteral("Applied%1").arg(i + 1));
            document.pages[i].texts.push_back(
                {12600, 1000, 3000, 600, 0, static_cast<std::int32_t>(-(8 + i))});
        }
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("portrait.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        setUpPrinter(printer, document);
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setCopyCount(2);
        printer.setCollateCopies(collate);
        printer.setPageOrder(reverse ? QPrinter::LastPageFirst : QPrinter::FirstPageFirst);
        PrintedPages pages = printedPagesOf(printer);
        pages.pageSet = PageSet(pageSet);
        QVERIFY(print(document, printer, pages));

        QVERIFY2(testsupport::pdfInfo(path).contains("612 x 792 pts"),
                 qPrintable(testsupport::pdfInfo(path)));
        QList<int> numbers(qsizetype(printed.size()), 0);
        QList<int> columns(qsizetype(printed.size()), 0);
        for (const testsupport::PdfWord& word : testsupport::pdfWordBoxes(path)) {
            QVERIFY2(word.page < printed.size(), qPrintable(word.text));
            QVERIFY2(QRectF(0, 0, 612, 792).contains(word.box), qPrintable(word.text));
            if (word.text.startsWith("Applied"))
                columns[word.page] = word.text.mid(7).toInt();
            else if (word.text != "Page")
                numbers[word.page] = word.text.toInt();
        }
        QCOMPARE(numbers, printed);
        QCOMPARE(columns, printed);
    }

    // A long Save as PDF shows its progress in the window; Cancel there stops it and
    // leaves no file.
    void savingShowsItsProgressAndCancels() {
        ScriptedMessages messages;
        Preview preview;
        QVERIFY(shown(preview, numberedPages(20000), QSize(800, 600)));
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("long.pdf"));
        QTimer::singleShot(0, [path] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();
        });
        QString shown;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* progress = preview.findChild<QProgressDialog*>("dlgPrinting");
            if (!progress || !progress->isVisible()) return;
            shown = progress->labelText();
            progress->cancel();
        });
        poll.start(20);
        QVERIFY(!preview.saveAsPdfWithDialog());
        QVERIFY2(shown.startsWith(QStringLiteral("Saving page ")), qPrintable(shown));
        QVERIFY(shown.endsWith(QStringLiteral(" of 20000")));
        QVERIFY(QDir(out.path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(messages.texts(), QStringList());  // cancelled is no failure
    }

    // Fit Width never needs a horizontal scrollbar, whatever the width of the window.
    void fitWidthNeedsNoScrollbar() {
        Preview preview;
        QVERIFY(shown(preview, numberedPages(3), QSize(500, 500)));
        preview.fitToWidth();
        auto* view = preview.findChild<QAbstractScrollArea*>("preview");
        for (int width = 500; width <= 700; ++width) {
            preview.resize(width, 500);
            QCoreApplication::processEvents();
            QVERIFY2(view->horizontalScrollBar()->maximum() == 0,
                     qPrintable(QString::number(width)));
        }
        QCOMPARE(preview.findChild<QComboBox*>("cboZoom")->currentText(),
                 QStringLiteral("Fit Width"));
    }

    // What is typed into the page box and is no page goes nowhere, and the box shows the
    // page seen again; a number beyond the end goes to the last page.
    void thePageBoxComesBackToThePageShown_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("page");
        QTest::newRow("a page") << "7" << 7;
        QTest::newRow("nought") << "0" << 12;
        QTest::newRow("noughts") << "000" << 12;
        QTest::newRow("empty") << "" << 12;
        QTest::newRow("beyond the end") << "99" << 12;
    }
    void thePageBoxComesBackToThePageShown() {
        QFETCH(QString, typed);
        QFETCH(int, page);
        Preview preview;
        QVERIFY(shown(preview, numberedPages(12), QSize(800, 600)));
        preview.setCurrentPage(12);
        auto* box = preview.findChild<QLineEdit*>("txtPage");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, typed);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(preview.currentPage(), page);
        QCOMPARE(box->text(), QString::number(page));
        QCOMPARE(preview.findChild<QLabel*>("lblPage")->text(),
                 QStringLiteral("Page %1 of 12").arg(page));
    }

    // Paging through five-digit page numbers moves nothing on the toolbar, and the page
    // label keeps clear of the page box.
    void theToolbarHasRoomForTheLargestPageNumber() {
        Preview preview;
        QVERIFY(shown(preview, numberedPages(12345), QSize(900, 400)));
        auto* box = preview.findChild<QLineEdit*>("txtPage");
        auto* label = preview.findChild<QLabel*>("lblPage");
        auto* next = preview.findChild<QToolButton*>("cmdNextPage");
        const QRect labelPlace = label->geometry();
        const QRect nextPlace = next->geometry();
        for (const int page : {12345, 10000, 1}) {
            preview.setCurrentPage(page);
            QCoreApplication::processEvents();
            QCOMPARE(label->geometry(), labelPlace);
            QCOMPARE(next->geometry(), nextPlace);
            const int textWidth = label->fontMetrics().horizontalAdvance(label->text());
            const int textLeft = label->x() + (label->width() - textWidth) / 2;
            QVERIFY2(textLeft - box->geometry().right() >= 6, qPrintable(label->text()));
            QVERIFY(textLeft + textWidth < next->x());
        }
    }

    // A report without pages shows none and pages nowhere.
    void anEmptyReportShowsNoPage() {
        Preview preview;
        QVERIFY(shown(preview, Document{}, QSize(600, 400)));
        QCOMPARE(preview.findChild<QLabel*>("lblPage")->text(), QStringLiteral("Page 0 of 0"));
        QVERIFY(!preview.findChild<QToolButton*>("cmdNextPage")->isEnabled());
        preview.findChild<QToolButton*>("cmdLastPage")->click();
        QCOMPARE(preview.currentPage(), 0);
    }
};

QTEST_MAIN(TestReportPreview)
#include "test_report_preview.moc"
