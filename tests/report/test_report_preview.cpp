#include <QAbstractScrollArea>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

#include "platform/report/Painter.h"
#include "platform/report/Preview.h"

using namespace report;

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
        preview.resize(1000, 700);
        long long painted = paintedPageCount();
        preview.setDocument(numberedPages(1000));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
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

    // The page seen is the page painted: its number at its top left, at the zoom chosen.
    void showsThePageAtItsZoom() {
        Preview preview;
        preview.resize(1000, 700);
        preview.setDocument(numberedPages(3));
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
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

    // A report without pages shows none and pages nowhere.
    void anEmptyReportShowsNoPage() {
        Preview preview;
        preview.resize(600, 400);
        preview.setDocument(Document{});
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QCOMPARE(preview.findChild<QLabel*>("lblPage")->text(), QStringLiteral("Page 0 of 0"));
        QVERIFY(!preview.findChild<QToolButton*>("cmdNextPage")->isEnabled());
        preview.findChild<QToolButton*>("cmdLastPage")->click();
        QCOMPARE(preview.currentPage(), 0);
    }
};

QTEST_MAIN(TestReportPreview)
#include "test_report_preview.moc"
