/*
 * Drives the main window's Reports menu and the MDI report windows it opens, and checks what the
 * user sees: captions, one window per report, fresh rows on reopening, failure messages, release
 * of the shared report connection, the preview's keys and zoom, file names, paper sizes and
 * printed output. Each slot builds a frmMain over the ReportFolder that init() creates and
 * cleanup() drops, triggers menu actions found by object name, and finds the resulting
 * ReportWindow by matching sub-windows on their widget's object name. ScriptedMessages collects
 * message boxes, so a slot can require that none, or exactly the expected ones, were shown. Modal
 * file and print dialogs are handled by zero-delay timers that run once the dialog's own event
 * loop starts, read or set its fields, and accept or reject it.
 */
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "platform/Installation.h"
#include "platform/report/Painter.h"
#include "platform/report/Preview.h"
#include "records/frmSupplier.h"
#include "reports/DataEnvironment.h"
#include "reports/ReportWindow.h"
#include "shell/frmMain.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/FormDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/PrintDialog.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "windowkit/modGlobal.h"

using namespace reports;
using testsupport::ScriptedMessages;

namespace {

// Looks the action up through the form driver by object name; callers dereference the result at
// once, so an unknown name crashes the slot instead of failing it.
QAction* menuItem(const frmMain& window, const QString& name) {
    return formdriver::menuItem(&window, name);
}

// Collects every sub-window of the main window's MDI area whose inner widget has the given object
// name; sub-windows with no widget are skipped, so the name lookup never dereferences null.
QList<QMdiSubWindow*> reportWindows(const frmMain& window, const QString& name) {
    QList<QMdiSubWindow*> found;
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) {
        if (sub->widget() && sub->widget()->objectName() == name) found << sub;
    }
    return found;
}

// Returns the report only when exactly one sub-window matches, so a QVERIFY on the result also
// catches a report opened twice; zero or several matches give nullptr.
ReportWindow* reportWindow(const frmMain& window, const QString& name) {
    const QList<QMdiSubWindow*> found = reportWindows(window, name);
    return found.size() == 1 ? qobject_cast<ReportWindow*>(found.first()->widget()) : nullptr;
}

// Shows the main window and makes it the active one, as the desktop does on starting.
bool shownActive(frmMain& window) {
    // Activation is set by hand and then awaited, because the keyboard checks send keys to
    // whatever has focus and need the main window to be the active one.
    window.show();
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}

// Keeps a copy of an artefact where FURROWMARK_KEEP_REPORTS_IN says, to look at by eye.
QString keptPath(const QString& fileName) {
    // An unset or empty variable yields an empty path, which callers take as "keep nothing".
    const QString folder = qEnvironmentVariable("FURROWMARK_KEEP_REPORTS_IN");
    return folder.isEmpty() ? QString() : QDir(folder).filePath(fileName);
}

}  // namespace

// The test class; each private slot is a QtTest case, run with init() before it and cleanup()
// after it, and a *_data slot feeds its namesake one row at a time.
class TestReportWindows : public QObject {
    Q_OBJECT

  private slots:
    // Set once before every case, so code that reads the application name sees it when the report
    // captions are built.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Furrowmark")); }

    void init() {
        // A new folder per case, so rows inserted, deleted or damaged by one case never reach the
        // next; isValid() must hold or the case stops here.
        m_folder = std::make_unique<testsupport::ReportFolder>();
        QVERIFY(m_folder->isValid());
        // Replaces the program-end action with one that does nothing before any main window is
        // built; shutDownReleasesTheReports then reads modGlobal::programEnded() after closing its
        // window.
        modGlobal::setProgramEnd([] {});
    }
    // Destroying the folder after each case undoes its data changes together with the files under
    // it.
    void cleanup() { m_folder.reset(); }

    // Each Reports item opens its report in a resizable window with its own caption,
    // showing the first of its pages; the child windows are cascaded.
    void eachItemOpensItsReport_data() {
        // Columns: the menu action's object name, the report's object name (also the document's
        // name), and the caption the window must show.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("caption");
        QTest::newRow("seed") << "mnuReportsSeed"
                              << "rptSeedPlant"
                              << "Furrowmark  -  Seeding / Planting";
        QTest::newRow("seed by crop") << "mnuReportsSeedByCrop"
                                      << "rptSeedByCrop"
                                      << "Furrowmark  -  Seeding / Planting By Crop";
        QTest::newRow("fertilizer") << "mnuReportsFertilizer"
                                    << "rptFert"
                                    << "Furrowmark  -  Fertilizer";
        QTest::newRow("fertilizer by crop") << "mnuReportsFertByCrop"
                                            << "rptFertByCrop"
                                            << "Furrowmark  -  Fertilizer By Crop";
        QTest::newRow("chemical") << "mnuReportsChemical"
                                  << "rptChem"
                                  << "Furrowmark  -  Chemicals";
        QTest::newRow("chemical by crop") << "mnuReportsChemByCrop"
                                          << "rptChemByCrop"
                                          << "Furrowmark  -  Chemicals By Crop";
        QTest::newRow("expenses") << "mnuReportsExpenses"
                                  << "rptExpenses"
                                  << "Furrowmark  -  Expenses";
        QTest::newRow("expenses by crop") << "mnuReportsExpensesByCrop"
                                          << "rptExpByCrop"
                                          << "Furrowmark  -  Expenses By Crop";
        QTest::newRow("supplier list") << "mnuReportsSupplierList"
                                       << "rptSuppliers"
                                       << "Furrowmark  -  Supplier List";
        QTest::newRow("telephone list") << "mnuReportsSuppliersTelephoneList"
                                        << "rptAddressBook"
                                        << "Furrowmark  -  Supplier Phone Book";
        QTest::newRow("weather") << "mnuReportsWeatherDiary"
                                 << "rptWeather"
                                 << "Furrowmark  -  Weather Diary";
    }
    // For each row: triggering the item must show no message, leave the arrow cursor, open exactly
    // one window with the caption and an icon, and show the preview's page label for page 1.
    void eachItemOpensItsReport() {
        QFETCH(QString, item);
        QFETCH(QString, report);
        QFETCH(QString, caption);
        ScriptedMessages messages;
        frmMain window;
        window.show();
        menuItem(window, item)->trigger();
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        ReportWindow* shown = reportWindow(window, report);
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), caption);
        QVERIFY(!shown->windowIcon().isNull());
        // The report widget's parent is its MDI sub-window; a maximize button and a minimum size
        // that differs from the maximum size mean the user can resize it.
        auto* sub = qobject_cast<QMdiSubWindow*>(shown->parentWidget());
        QVERIFY(sub->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(sub->minimumSize() != sub->maximumSize());
        // A resize by 40 by 30 pixels must go through without disturbing the document compared
        // next.
        sub->resize(sub->width() + 40, sub->height() + 30);
        QCOMPARE(shown->document().name, report);
        // The label is built from the document's own page count, e.g. a three-page report must
        // read "Page 1 of 3".
        QCOMPARE(shown->preview()->findChild<QLabel*>("lblPage")->text(),
                 QStringLiteral("Page 1 of %1").arg(shown->document().pageCount()));
        // A fresh, unopened connection object for the report windows.
        QVERIFY(modGlobal::cnReport);
        QVERIFY(!modGlobal::cnReport->isOpen());
    }

    // Choosing a report again closes its window and shows the records added in between;
    // the plain and the by-crop report of a kind stay open side by side.
    void choosingAReportAgainShowsFreshRows() {
        // The weather diary and the seeding-by-crop report are opened first, so the reopening
        // below runs with another report in the MDI area.
        ScriptedMessages messages;
        frmMain window;
        window.show();
        menuItem(window, "mnuReportsWeatherDiary")->trigger();
        menuItem(window, "mnuReportsSeedByCrop")->trigger();
        // A QPointer, so the old window's deletion can be observed as it turning null.
        const QPointer<ReportWindow> first = reportWindow(window, "rptWeather");
        QVERIFY(first);
        QCOMPARE(first->document().allTextsOf("txtListDate").size(), 3);

        // Adds one weather row after the report was built; the second open must show it, proving
        // the report reads its rows again rather than reusing the first result.
        m_folder->query(
            QStringLiteral("INSERT INTO tblWeather (WeatherID, ListDate) VALUES (?, ?);"),
            {QStringLiteral("W-11"), QStringLiteral("2004-06-01")});
        menuItem(window, "mnuReportsWeatherDiary")->trigger();
        // Old report windows are removed with deferred deletion; flushing DeferredDelete events
        // here makes the QPointer check deterministic.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        ReportWindow* second = reportWindow(window, "rptWeather");
        QVERIFY(second);
        // The new row comes last, after the three earlier dates in their existing order (5/1, 5/2,
        // then 4/30), so the report keeps the rows' order as read, not a date sort.
        QCOMPARE(second->document().allTextsOf("txtListDate"),
                 (QStringList{"5/1/2004", "5/2/2004", "4/30/2004", "6/1/2004"}));
        // Reopening the weather diary closed only its own window; opening the plain seeding report
        // next must leave the by-crop one open too.
        QVERIFY(reportWindow(window, "rptSeedByCrop"));
        menuItem(window, "mnuReportsSeed")->trigger();
        QVERIFY(reportWindow(window, "rptSeedPlant"));
        QVERIFY(reportWindow(window, "rptSeedByCrop"));
        QCOMPARE(messages.texts(), QStringList());
    }

    // With every record of its kind deleted, the report warns and leaves the open window
    // and its rows as they were.
    void noRecordsLeftWarnsAndKeepsTheOpenReport() {
        ScriptedMessages messages;
        frmMain window;
        // The window is never shown here; triggering the action alone must open the report.
        menuItem(window, "mnuReportsExpenses")->trigger();
        ReportWindow* shown = reportWindow(window, "rptExpenses");
        QVERIFY(shown);
        // Empties the expense table after the first report was built, so the second trigger finds
        // no records.
        m_folder->query(QStringLiteral("DELETE FROM tblExpense;"));
        menuItem(window, "mnuReportsExpenses")->trigger();
        // Exactly one warning with this text, trailing space included.
        QCOMPARE(messages.texts(), QStringList{"No Expense records were found! "});
        // The same window object must still be the only rptExpenses window, showing its four
        // earlier rows.
        QCOMPARE(reportWindow(window, "rptExpenses"), shown);
        // The expense command's earlier result stays open, as the rows on screen were read from
        // it.
        QVERIFY(dataReport().result(Command::cmdExpenses).isOpen());
        QCOMPARE(shown->document().allTextsOf("txtExpID").size(), 4);
    }

    // A command that can't read its records shows why and opens no window, never an
    // empty report as if there were nothing to print.
    void aFailingCommandShowsTheFailureAndOpensNoWindow() {
        ScriptedMessages messages;
        frmMain window;
        window.show();
        // The check reads the suppliers' keys from their index; the report, their damaged
        // rows.
        QVERIFY(testsupport::flipByteInRootPage(*m_folder, QStringLiteral("tblSupplier")));
        // The damaged table makes reading the supplier rows fail, which must end in one message
        // box and no window.
        menuItem(window, "mnuReportsSupplierList")->trigger();
        QCOMPARE(messages.shown().size(), 1);
        const ui::Message& box = messages.shown().first();
        // The message starts with a fixed line and a blank line; the reason follows.
        QVERIFY(box.text.startsWith(
            QStringLiteral("The report can't be shown: its records could not be read.\r\n\r\n")));
        // The fixed prefix is 61 characters (57 of text plus two CR LF pairs), so a length above
        // 62 requires at least two characters of reason after it.
        QVERIFY(box.text.size() > 62);
        // The reason must not carry the database password, even though the failure came from a
        // connection opened with it.
        QVERIFY(!box.text.contains(QString::fromUtf8(m_folder->password())));
        QCOMPARE(box.icon, ui::Icon::Critical);
        QVERIFY(window.mdiArea()->subWindowList().isEmpty());
        // The failed supplier command leaves no open result behind, and the cursor is back to the
        // arrow.
        QVERIFY(!dataReport().result(Command::cmdSupply).isOpen());
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
    }

    // Every report puts a new connection object in cnReport; closing any report releases
    // it, and the other reports stay open.
    void closingAReportReleasesTheConnectionObject() {
        ScriptedMessages messages;
        frmMain window;
        menuItem(window, "mnuReportsSeed")->trigger();
        // Keeps the raw pointer only to compare identities; the object it points to may be gone
        // after the next report opens.
        const db::Connection* firstObject = modGlobal::cnReport.get();
        QVERIFY(firstObject);
        menuItem(window, "mnuReportsFertilizer")->trigger();
        QVERIFY(modGlobal::cnReport);
        // Each report opening replaces cnReport with a different connection object.
        QVERIFY(modGlobal::cnReport.get() != firstObject);
        reportWindows(window, "rptSeedPlant").first()->close();
        // Closing the seeding window clears cnReport even though the fertilizer report, which made
        // the current object, is still open.
        QVERIFY(!modGlobal::cnReport);
        QVERIFY(reportWindow(window, "rptFert"));
        reportWindows(window, "rptFert").first()->close();
        QVERIFY(!modGlobal::cnReport);
    }

    // Ctrl+F4, as well as Ctrl+W, closes the report window and ends the report.
    void theKeysCloseTheReportWindow_data() {
        // Both key sequences are expected to close the active report window.
        QTest::addColumn<QKeySequence>("keys");
        QTest::newRow("Ctrl+F4") << QKeySequence(Qt::CTRL | Qt::Key_F4);
        QTest::newRow("Ctrl+W") << QKeySequence(Qt::CTRL | Qt::Key_W);
    }
    void theKeysCloseTheReportWindow() {
        QFETCH(QKeySequence, keys);
        ScriptedMessages messages;
        frmMain window;
        QVERIFY(shownActive(window));
        // Two reports are opened so that the seeding report, opened last, is the active
        // sub-window, and the weather diary shows that only one window closes.
        menuItem(window, "mnuReportsWeatherDiary")->trigger();
        menuItem(window, "mnuReportsSeed")->trigger();
        QVERIFY(modGlobal::cnReport);
        // A null widget sends the keys to the focus widget, as a user's typing would.
        QTest::keySequence(static_cast<QWidget*>(nullptr), keys);
        // The closed sub-window is deleted later; flushing DeferredDelete makes the check of the
        // MDI area's list exact.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(reportWindows(window, "rptSeedPlant").isEmpty());
        QVERIFY(!modGlobal::cnReport);
        QVERIFY(reportWindow(window, "rptWeather"));
        QCOMPARE(messages.texts(), QStringList());
    }

    // Report windows open inside the main window's client area, so that every edge can be
    // grabbed, at its full size or at a smaller one.
    void reportWindowsFitTheArea_data() {
        // An invalid QSize keeps the main window's own starting state; a valid one makes it a
        // normal window of that size.
        QTest::addColumn<QSize>("size");
        QTest::newRow("full screen") << QSize();
        QTest::newRow("small") << QSize(640, 480);
    }
    void reportWindowsFitTheArea() {
        QFETCH(QSize, size);
        ScriptedMessages messages;
        frmMain window;
        if (size.isValid()) {
            // The state is set to normal before the resize, so the size given actually takes
            // effect.
            window.setWindowState(Qt::WindowNoState);
            window.resize(size);
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The visible area in viewport coordinates, the same frame that sub-window geometries use.
        const QRect area(QPoint(0, 0), window.mdiArea()->viewport()->size());
        for (const char* item :
             {"mnuReportsSeed", "mnuReportsSupplierList", "mnuReportsWeatherDiary"}) {
            menuItem(window, item)->trigger();
            // Every open sub-window, not just the newest, is checked after each opening, so a
            // later cascade step cannot push an earlier window off the area.
            for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
                QVERIFY2(area.contains(sub->geometry()), qPrintable(sub->widget()->objectName()));
        }
        QCOMPARE(messages.texts(), QStringList());
    }

    // Closing the main window ends the program: the data environment and cnReport go.
    void shutDownReleasesTheReports() {
        ScriptedMessages messages;
        frmMain window;
        menuItem(window, "mnuReportsChemical")->trigger();
        QVERIFY(modGlobal::dataReport);
        QVERIFY(modGlobal::cnReport);
        // Closing the main window must set programEnded() and clear the data environment, cnReport
        // and the record store together.
        window.close();
        QVERIFY(modGlobal::programEnded());
        QVERIFY(!modGlobal::dataReport);
        QVERIFY(!modGlobal::cnReport);
        QVERIFY(!modGlobal::objRecordStore);
    }

    // A missing icon leaves the window without one; the report still opens.
    void aMissingIconStillOpensTheReport() {
        // The icon file is removed before the main window exists, so the report opens without ever
        // having had it.
        QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("images/quillfen.png"))));
        ScriptedMessages messages;
        frmMain window;
        menuItem(window, "mnuReportsWeatherDiary")->trigger();
        ReportWindow* shown = reportWindow(window, "rptWeather");
        QVERIFY(shown);
        QCOMPARE(shown->windowTitle(), QStringLiteral("Furrowmark  -  Weather Diary"));
        QCOMPARE(shown->document().pageCount(), 1);
        QCOMPARE(shown->layout().width, 14595);
        QCOMPARE(shown->layout().title, testsupport::kReportFarm);
    }

    // The preview's keys page and zoom; a page number typed into the page box and Enter
    // go to that page; paging to the end paints only the pages seen.
    void previewKeysAndPageBox() {
        // Stores 80 seeding rows for one crop, which the check below expects to fill five pages.
        testsupport::storeSeedRecords(*m_folder, 80, QStringLiteral("Corn"));
        ScriptedMessages messages;
        frmMain window;
        window.resize(1200, 800);
        QVERIFY(shownActive(window));
        menuItem(window, "mnuReportsSeed")->trigger();
        ReportWindow* shown = reportWindow(window, "rptSeedPlant");
        QVERIFY(shown);
        report::Preview* preview = shown->preview();
        QCOMPARE(shown->document().pageCount(), 5);
        auto* view = preview->findChild<QAbstractScrollArea*>("preview");
        auto* box = preview->findChild<QLineEdit*>("txtPage");
        auto* label = preview->findChild<QLabel*>("lblPage");
        auto* zoom = preview->findChild<QComboBox*>("cboZoom");
        QVERIFY(view && box && label && zoom);
        // Keys go to the preview's scroll area, so it must have the focus before the clicks.
        view->setFocus();
        QCOMPARE(box->text(), QStringLiteral("1"));

        // Counter of pages painted so far, read before paging so that only the pages drawn during
        // paging are counted.
        const long long painted = report::paintedPageCount();
        struct Key {
            Qt::Key key;
            int page;
        };
        // Each pair is a key and the page it must lead to: PageDown past the last page and PageUp
        // before the first stay on page 5 and page 1.
        for (const Key& key :
             {Key{Qt::Key_PageDown, 2}, Key{Qt::Key_PageDown, 3}, Key{Qt::Key_PageUp, 2},
              Key{Qt::Key_End, 5}, Key{Qt::Key_PageDown, 5}, Key{Qt::Key_Home, 1},
              Key{Qt::Key_PageUp, 1}}) {
            QTest::keyClick(view, key.key);
            QCOMPARE(preview->currentPage(), key.page);
            QCOMPARE(label->text(), QStringLiteral("Page %1 of 5").arg(key.page));
            QCOMPARE(box->text(), QString::number(key.page));
        }
        // Lets pending paints run before counting; the pages shown were 2, 3, 5 and 1, so at most
        // four new paints means page 4, skipped by End, need not be drawn.
        QCoreApplication::processEvents();
        QVERIFY(report::paintedPageCount() - painted <= 4);

        // Typed: a page of the report, one beyond its end, and an empty box.
        struct Typed {
            const char* text;
            int page;
        };
        // 4 goes to page 4; 99 is past the end and lands on page 5; an empty box keeps page 5; 2
        // goes back to page 2.
        for (const Typed& typed : {Typed{"4", 4}, Typed{"99", 5}, Typed{"", 5}, Typed{"2", 2}}) {
            box->setFocus();
            // Selecting all first makes the typed text replace the box's contents instead of
            // adding to them.
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(typed.text));
            QTest::keyClick(box, Qt::Key_Return);
            QCOMPARE(preview->currentPage(), typed.page);
            QCOMPARE(label->text(), QStringLiteral("Page %1 of 5").arg(typed.page));
        }
        // In the box, Home and End move its cursor, not the page; leaving it without Enter
        // shows the page seen again.
        box->setFocus();
        // With the box focused, End and Home are taken by the line edit, so the page stays at 2.
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClick(box, Qt::Key_Home);
        QCOMPARE(preview->currentPage(), 2);
        QTest::keyClicks(box, QStringLiteral("3"));
        // Leaving the box after typing "3" without Enter discards the edit: the box shows the
        // current page, 2, again.
        view->setFocus();
        QCOMPARE(box->text(), QStringLiteral("2"));
        QCOMPARE(preview->currentPage(), 2);

        // Ctrl++ and Ctrl+- step through the zoom box's list; Ctrl+wheel does too.
        QCOMPARE(zoom->currentText(), QStringLiteral("Fit Width"));
        // Starting at 100% makes the zoom steps below land on known list entries.
        preview->setZoomFactor(1.0);
        QCOMPARE(zoom->currentText(), QStringLiteral("100%"));
        // Ctrl+Plus and Ctrl+Equal both step in one entry: 100% to 125% to 150%; two Ctrl+Minus
        // return to 100%.
        QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(preview->zoomFactor(), 1.25);
        QCOMPARE(zoom->currentText(), QStringLiteral("125%"));
        QTest::keyClick(view, Qt::Key_Equal, Qt::ControlModifier);
        QCOMPARE(preview->zoomFactor(), 1.5);
        QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(preview->zoomFactor(), 1.0);
        // The wheel event is aimed at the viewport's centre, in local and global coordinates, with
        // Ctrl held.
        const QPointF middle = QRectF(view->viewport()->rect()).center();
        const auto wheel = [&](int delta) {
            QWheelEvent event(middle, view->viewport()->mapToGlobal(middle), QPoint(),
                              QPoint(0, delta), Qt::NoButton, Qt::ControlModifier,
                              Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(view->viewport(), &event);
        };
        // One notch out (-120) steps 100% to 75%; two notches in (+240) step 75% to 125%.
        wheel(-120);
        QCOMPARE(preview->zoomFactor(), 0.75);
        wheel(240);
        QCOMPARE(preview->zoomFactor(), 1.25);
        // Fifty steps out end at the smallest zoom of the list.
        for (int i = 0; i < 50; ++i) QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(zoom->currentText(), QStringLiteral("50%"));
        QCOMPARE(preview->currentPage(), 2);
        QCOMPARE(messages.texts(), QStringList());
    }

    // A report opened from its menu item takes the keyboard focus: its paging and zoom
    // keys work at once, with no click first, whether the menu was used with the keyboard
    // (Alt+R, Enter, Enter) or the mouse.
    void theKeysWorkAsTheReportOpens_data() {
        // True opens the report through the menus with keys, false with mouse clicks.
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("keyboard") << true;
        QTest::newRow("mouse") << false;
    }
    void theKeysWorkAsTheReportOpens() {
        QFETCH(bool, byKeyboard);
        testsupport::storeSeedRecords(*m_folder, 80, QStringLiteral("Corn"));
        ScriptedMessages messages;
        frmMain window;
        window.resize(1200, 800);
        QVERIFY(shownActive(window));
        auto* reports = window.findChild<QMenu*>("mnuReports");
        auto* seeding = window.findChild<QMenu*>("mnuReportsSeedPlant");
        if (byKeyboard) {
            // Alt+R must open the Reports menu; Enter on its first entry opens the seeding
            // submenu, and Enter there triggers its first item.
            QTest::keyClick(&window, Qt::Key_R, Qt::AltModifier);
            QCOMPARE(QApplication::activePopupWidget(), reports);
            QTest::keyClick(reports, Qt::Key_Return);
            QCOMPARE(QApplication::activePopupWidget(), seeding);
            QTest::keyClick(seeding, Qt::Key_Return);
        } else {
            QMenuBar* bar = window.menuBar();
            // Each click goes to the centre of the entry's geometry; the submenu opens after a
            // delay, hence QTRY_COMPARE for it.
            QTest::mouseClick(bar, Qt::LeftButton, {},
                              bar->actionGeometry(reports->menuAction()).center());
            QCOMPARE(QApplication::activePopupWidget(), reports);
            QTest::mouseClick(reports, Qt::LeftButton, {},
                              reports->actionGeometry(seeding->menuAction()).center());
            QTRY_COMPARE(QApplication::activePopupWidget(), seeding);
            QTest::mouseClick(seeding, Qt::LeftButton, {},
                              seeding->actionGeometry(menuItem(window, "mnuReportsSeed")).center());
        }
        // Triggering the item must close every menu popup.
        QVERIFY(!QApplication::activePopupWidget());
        // The closed menu gives the activation back to the main window, as the desktop
        // does (the headless platform leaves it with the menu once its events are in).
        QCoreApplication::processEvents();
        QApplication::setActiveWindow(&window);
        ReportWindow* shown = reportWindow(window, "rptSeedPlant");
        QVERIFY(shown);
        report::Preview* preview = shown->preview();
        // The preview's scroll area must already have the focus, with no click on the report.
        QCOMPARE(QApplication::focusWidget(), preview->findChild<QAbstractScrollArea*>("preview"));
        // As typed: to whatever has the focus.
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_End);
        QCOMPARE(preview->currentPage(), 5);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_PageUp);
        QCOMPARE(preview->currentPage(), 4);
        preview->setZoomFactor(1.0);
        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Plus, Qt::ControlModifier);
        QCOMPARE(preview->zoomFactor(), 1.25);
        QCOMPARE(messages.texts(), QStringList());
    }

    // Save as PDF and Print to File offer the report's caption and the date as the file.
    void theFilesAreNamedAfterTheReport_data() {
        // Columns: menu item, report name and the file name stem; the stem is the caption's report
        // part with "/" turned into "-", e.g. "Seeding / Planting" becomes "Seeding - Planting".
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("name");
        QTest::newRow("seed") << "mnuReportsSeed"
                              << "rptSeedPlant"
                              << "Seeding - Planting";
        QTest::newRow("weather") << "mnuReportsWeatherDiary"
                                 << "rptWeather"
                                 << "Weather Diary";
        QTest::newRow("telephone list") << "mnuReportsSuppliersTelephoneList"
                                        << "rptAddressBook"
                                        << "Supplier Phone Book";
    }
    void theFilesAreNamedAfterTheReport() {
        QFETCH(QString, item);
        QFETCH(QString, report);
        QFETCH(QString, name);
        ScriptedMessages messages;
        frmMain window;
        window.show();
        menuItem(window, item)->trigger();
        ReportWindow* shown = reportWindow(window, report);
        QVERIFY(shown);
        // The stem, a space, today's date in ISO form and ".pdf".
        const QString expected =
            name + QLatin1Char(' ') + QDate::currentDate().toString(Qt::ISODate) + ".pdf";
        QCOMPARE(shown->preview()->defaultFileName(), expected);

        QString offered;
        // Runs once the file dialog's modal loop is up; it records the offered file and rejects,
        // so saving returns false and writes nothing.
        QTimer::singleShot(0, [&offered] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            offered = dialog->selectedFiles().value(0);
            dialog->reject();
        });
        // A rejected dialog makes the save report failure.
        QVERIFY(!shown->preview()->saveAsPdfWithDialog());
        QCOMPARE(QFileInfo(offered).fileName(), expected);

        offered.clear();
        // The sentinel stays if the timer found no print dialog; notOwnPdfOutput returns empty
        // text when satisfied, otherwise the reason that becomes the failure message.
        QString printer = QStringLiteral("no print dialog opened");
        QTimer::singleShot(0, [&offered, &printer] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            printer = testsupport::notOwnPdfOutput(*dialog);
            // The file name field is read by its object name inside the print dialog; if it is
            // absent, offered stays empty and the comparison below fails.
            if (auto* file = dialog->findChild<QLineEdit*>("filename")) offered = file->text();
            dialog->reject();
        });
        QVERIFY(!shown->preview()->printWithDialog());
        QVERIFY2(printer.isEmpty(), qPrintable(printer));
        QCOMPARE(QFileInfo(offered).fileName(), expected);
        QCOMPARE(messages.texts(), QStringList());
    }

    // Every report prints on the paper of the user's locale, A4 or Letter, in the
    // preview, the print dialog and the PDF file alike, and fits on either.
    void everyReportIsOnThePaperOfTheLocale_data() {
        // Columns: the default locale, the portrait paper size in document units, and the paper
        // name the PDF's info must mention.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QSize>("paper");
        QTest::addColumn<QString>("pdfPaper");
        const QSize letter(report::kLetterShortSide, report::kLetterLongSide);
        const QSize a4(report::kA4ShortSide, report::kA4LongSide);
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << letter
                               << "(letter)";
        QTest::newRow("en_CA") << QLocale(QLocale::English, QLocale::Canada) << letter
                               << "(letter)";
        QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom) << a4 << "(A4)";
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany) << a4 << "(A4)";
    }
    void everyReportIsOnThePaperOfTheLocale() {
        QFETCH(QLocale, locale);
        QFETCH(QSize, paper);
        QFETCH(QString, pdfPaper);
        // The locale is set before any report is built, so the paper comes from it; US and Canada
        // use Letter, the UK and Germany A4.
        QLocale::setDefault(locale);
        // Thirty stored seeding rows give the seeding reports more than a token amount of content
        // to lay out.
        testsupport::storeSeedRecords(*m_folder, 30, QStringLiteral("Corn"));
        ScriptedMessages messages;
        frmMain window;
        for (const char* item :
             {"mnuReportsSeed", "mnuReportsSeedByCrop", "mnuReportsFertilizer",
              "mnuReportsFertByCrop", "mnuReportsChemical", "mnuReportsChemByCrop",
              "mnuReportsExpenses", "mnuReportsExpensesByCrop", "mnuReportsSupplierList",
              "mnuReportsSuppliersTelephoneList", "mnuReportsWeatherDiary"})
            menuItem(window, item)->trigger();
        // Eleven items opened, eleven windows: no report replaced another.
        QCOMPARE(window.mdiArea()->subWindowList().size(), 11);
        for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) {
            auto* shown = qobject_cast<ReportWindow*>(sub->widget());
            const report::Document& document = shown->document();
            const bool landscape = document.orientation == report::Orientation::Landscape;
            // Landscape documents must hold the same paper turned, so width and height swap.
            QCOMPARE(document.paper, landscape ? paper.transposed() : paper);
            // Everything printed lies within the margins: right 500 (portrait 300),
            // bottom 400 (portrait 600).
            const QRect within(0, 0, document.paper.width() - (landscape ? 500 : 300),
                               document.paper.height() - (landscape ? 400 : 600));
            for (const report::Page& page : document.pages) {
                for (const report::TextItem& text : page.texts)
                    QVERIFY2(within.contains(text.rect()), qPrintable(document.name));
                for (const report::LineItem& line : page.lines) {
                    // Both ends of every line must lie within the printable rectangle, not only
                    // the text boxes.
                    QVERIFY(within.contains(line.line().p1()));
                    QVERIFY(within.contains(line.line().p2()));
                }
            }
        }

        ReportWindow* shown = reportWindow(window, "rptWeather");
        // The page size id the print dialog must offer, picked by the paper's short side.
        const QPageSize::PageSizeId id =
            paper.width() == report::kA4ShortSide ? QPageSize::A4 : QPageSize::Letter;
        QPageSize::PageSizeId asked = QPageSize::Custom;
        QPageLayout::Orientation turned = QPageLayout::Portrait;
        QString printer = QStringLiteral("no print dialog opened");
        // Captures the print dialog's page size and orientation, then rejects it, so nothing
        // prints.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            printer = testsupport::notOwnPdfOutput(*dialog);
            asked = dialog->printer()->pageLayout().pageSize().id();
            turned = dialog->printer()->pageLayout().orientation();
            dialog->reject();
        });
        shown->preview()->printWithDialog();
        QVERIFY2(printer.isEmpty(), qPrintable(printer));
        QCOMPARE(asked, id);
        // The weather diary must reach the dialog in landscape.
        QCOMPARE(turned, QPageLayout::Landscape);

        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("weather.pdf"));
        // Writes the weather report to a PDF directly, without a dialog, to read its paper name
        // back.
        QVERIFY(report::writePdf(shown->document(), pdf));
        const QString said = testsupport::pdfInfo(pdf);
        QVERIFY2(said.contains(pdfPaper), qPrintable(said));
        QCOMPARE(messages.texts(), QStringList());
    }

    // The chemical list, a landscape report, printed through the print dialog to a file on
    // portrait paper, two copies: the file holds each page twice, every column of it on
    // the paper (the dates of the right-hand column among them), and the words of each
    // page are those of the report's page.
    void printingToPortraitPaperKeepsEveryColumn() {
        // Zero extra seeding rows: the chemical report's rows come from the folder as made.
        testsupport::storeSeedRecords(*m_folder, 0, QStringLiteral("Corn"));
        ScriptedMessages messages;
        frmMain window;
        window.resize(1200, 800);
        QVERIFY(shownActive(window));
        menuItem(window, "mnuReportsChemical")->trigger();
        ReportWindow* shown = reportWindow(window, "rptChem");
        QVERIFY(shown);
        const report::Document& document = shown->document();
        QCOMPARE(document.orientation, report::Orientation::Landscape);
        QTemporaryDir out;
        const QString path = out.filePath(QStringLiteral("chemicals.pdf"));
        QString refused = QStringLiteral("no print dialog opened");
        // Picks PDF output to the path, two copies and portrait paper, then accepts; any reason to
        // refuse, including no copies box, rejects the dialog instead and is reported below.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            refused = testsupport::chooseOwnPdfOutput(*dialog, path);
            auto* copies = dialog->findChild<QSpinBox*>("copies");
            if (!copies) refused = QStringLiteral("the print dialog has no copies box");
            if (!refused.isEmpty()) {
                dialog->reject();
                return;
            }
            copies->setValue(2);
            // Forces portrait on a report laid out in landscape, so the output must fit the
            // landscape pages onto portrait paper.
            dialog->printer()->setPageOrientation(QPageLayout::Portrait);
            dialog->accept();
        });
        const bool done = shown->preview()->printWithDialog();
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        QVERIFY(done);
        QCOMPARE(messages.texts(), QStringList());

        const QString info = testsupport::pdfInfo(path);
        // 612 by 792 points is Letter in portrait; two copies mean twice the report's page count
        // in the file.
        QVERIFY2(info.contains(QStringLiteral("612 x 792 pts")), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(
                     QStringLiteral("Pages:\\s+%1\\n").arg(2 * document.pageCount()))),
                 qPrintable(info));
        // Each page's words, on the paper, as the report's own PDF holds them.
        const QString own = out.filePath(QStringLiteral("own.pdf"));
        QVERIFY(report::writePdf(document, own));
        // Collects each page's words, sorted so that order on the page does not matter; on
        // portrait paper a single word outside the 612 by 792 point page yields an empty result,
        // which fails the size check.
        const auto wordsOf = [](const QString& pdf, int pageCount, bool onPortrait) {
            std::vector<QStringList> pages(static_cast<std::size_t>(pageCount));
            for (const testsupport::PdfWord& word : testsupport::pdfWordBoxes(pdf)) {
                if (onPortrait && !QRectF(0, 0, 612, 792).contains(word.box))
                    return std::vector<QStringList>();
                // Words on pages beyond the count are ignored, so they never index past the
                // vector.
                if (word.page < pageCount) pages[word.page] << word.text;
            }
            for (QStringList& words : pages) words.sort();
            return pages;
        };
        const std::vector<QStringList> expected = wordsOf(own, document.pageCount(), false);
        // The report's own first page must hold words, among them the "Manufacturer" heading, or
        // the comparison would pass on empty pages.
        QVERIFY(!expected.front().isEmpty());
        QVERIFY(expected.front().contains(QStringLiteral("Manufacturer")));
        const std::vector<QStringList> printed = wordsOf(path, 2 * document.pageCount(), true);
        QCOMPARE(printed.size(), 2 * expected.size());
        // Page i is compared with report page i modulo n, so the copies must come collated: for a
        // three-page report, printed pages 3, 4 and 5 match pages 0, 1 and 2.
        for (std::size_t page = 0; page < printed.size(); ++page)
            QCOMPARE(printed[page], expected[page % expected.size()]);
    }

    // The by-crop reports open at Fit Width with every group's line: "Crop:" and the
    // crop's name show on the screen above their group, for a crop in Latin letters and
    // one in Chinese, which a fallback font with a higher line draws, in windows of two
    // sizes.
    void theGroupLinesShowAtFitWidth_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("report");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("cropLabel");
        QTest::addColumn<QString>("cropBox");
        QTest::addColumn<QSize>("size");
        // Each report is run at two window sizes, and the width is put in the row name to keep
        // rows apart.
        for (const QSize size : {QSize(1200, 800), QSize(900, 700)}) {
            const QByteArray at = QByteArray::number(size.width());
            QTest::newRow("seeding by crop, " + at) << "mnuReportsSeedByCrop"
                                                    << "rptSeedByCrop"
                                                    << "tblSeed"
                                                    << "Label3"
                                                    << "Text1" << size;
            QTest::newRow("fertilizer by crop, " + at) << "mnuReportsFertByCrop"
                                                       << "rptFertByCrop"
                                                       << "tblFert"
                                                       << "Label3"
                                                       << "txtFieldCrop" << size;
            QTest::newRow("chemical by crop, " + at) << "mnuReportsChemByCrop"
                                                     << "rptChemByCrop"
                                                     << "tblChem"
                                                     << "Label1"
                                                     << "txtFieldCrop" << size;
        }
    }
    void theGroupLinesShowAtFitWidth() {
        QFETCH(QString, item);
        QFETCH(QString, report);
        QFETCH(QString, table);
        QFETCH(QString, cropLabel);
        QFETCH(QString, cropBox);
        QFETCH(QSize, size);
        const QStringList crops{QStringLiteral("Corn"), QStringLiteral("玉米")};
        // Sets every row's crop to the first name, then only the row with the smallest ID to the
        // second, so the report has two crop groups.
        m_folder->query(QStringLiteral("UPDATE %1 SET FieldCrop = ?;").arg(table), {crops[0]});
        m_folder->query(
            QStringLiteral("UPDATE %1 SET FieldCrop = ? WHERE ID = (SELECT MIN(ID) FROM %1);")
                .arg(table),
            {crops[1]});
        ScriptedMessages messages;
        frmMain window;
        window.resize(size);
        QVERIFY(shownActive(window));
        menuItem(window, item)->trigger();
        ReportWindow* shown = reportWindow(window, report);
        QVERIFY(shown);
        // Maximizing the sub-window gives the preview the whole MDI area at Fit Width.
        shown->parentWidget()->showMaximized();
        report::Preview* preview = shown->preview();
        QCOMPARE(preview->findChild<QComboBox*>("cboZoom")->currentText(),
                 QStringLiteral("Fit Width"));
        auto* view = preview->findChild<QAbstractScrollArea*>("preview");
        QVERIFY(view);
        const report::Document& document = shown->document();
        QStringList seen;
        for (int page = 0; page < document.pageCount(); ++page) {
            for (const report::TextItem& group : document.pages[page].texts) {
                // Each crop box on a page is paired with the label of the group caption on the
                // same line, found by equal control name and y position.
                if (document.controls[group.control].name != cropBox) continue;
                const report::TextItem* caption = nullptr;
                for (const report::TextItem& other : document.pages[page].texts)
                    if (document.controls[other.control].name == cropLabel && other.y == group.y)
                        caption = &other;
                QVERIFY(caption);
                // The page at its whole dots per inch, 10 pixels apart and from the top.
                preview->setCurrentPage(page + 1);
                QCoreApplication::processEvents();
                const int dpi = qRound(view->logicalDpiX() * preview->zoomFactor());
                // Document units are 1/1440 inch: at 96 dpi and 100% zoom a unit is 96/1440
                // pixels, so x = 1440 lands 96 pixels right of the page edge.
                const double pixels = dpi / 1440.0;
                // Pages are stacked with 10 pixels between them and 10 above the first, so a
                // page's top is 10 plus its index times this pitch, less the scroll position.
                const int pitch = document.paper.height() * dpi / 1440 + 10;
                const int top = 10 + page * pitch - view->verticalScrollBar()->value();
                // A page narrower than the viewport is centred; otherwise it keeps a 10-pixel
                // margin at the left.
                const int left = std::max(
                    10, (view->viewport()->width() - document.paper.width() * dpi / 1440) / 2);
                const QImage screen = view->viewport()->grab().toImage();
                const auto inked = [&](const report::TextItem& text) {
                    const QRect box(left + qRound(text.x * pixels), top + qRound(text.y * pixels),
                                    qRound(text.width * pixels), qRound(text.height * pixels));
                    // A box partly off the grabbed image counts as not inked, so the pixel reads
                    // stay inside the image.
                    if (!screen.rect().contains(box)) return false;
                    for (int py = box.top(); py <= box.bottom(); ++py)
                        for (int px = box.left(); px <= box.right(); ++px)
                            if (qGray(screen.pixel(px, py)) < 128) return true;
                    return false;
                };
                QVERIFY2(inked(*caption), qPrintable(document.text(group)));
                QVERIFY2(inked(group), qPrintable(document.text(group)));
                seen << document.text(group);
            }
        }
        // Both crops must have been found as group lines on some page.
        for (const QString& crop : crops) QVERIFY2(seen.contains(crop), qPrintable(seen.join(',')));
        QCOMPARE(messages.texts(), QStringList());
    }

    // The preview pages through a report and saves it as a PDF file.
    void previewPagesAndSavesAsPdf() {
        testsupport::storeSeedRecords(*m_folder, 40, QStringLiteral("Corn"));
        ScriptedMessages messages;
        frmMain window;
        window.resize(1200, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        menuItem(window, "mnuReportsSeed")->trigger();
        ReportWindow* shown = reportWindow(window, "rptSeedPlant");
        QVERIFY(shown);
        // Shrinks the report to 90% of the area, so the window is not maximized while the buttons
        // are clicked.
        shown->parentWidget()->resize(window.mdiArea()->viewport()->size() * 9 / 10);
        report::Preview* preview = shown->preview();
        QCOMPARE(shown->document().pageCount(), 3);
        preview->findChild<QToolButton*>("cmdNextPage")->click();
        QCOMPARE(preview->currentPage(), 2);
        QCOMPARE(preview->findChild<QLabel*>("lblPage")->text(), QStringLiteral("Page 2 of 3"));
        preview->findChild<QToolButton*>("cmdFirstPage")->click();
        // Gives pending paints time before the optional screenshot of the whole main window.
        QTest::qWait(50);
        if (const QString path = keptPath("preview.png"); !path.isEmpty()) window.grab().save(path);

        QTemporaryDir out;
        const QString pdf = out.filePath(QStringLiteral("seeding.pdf"));
        // Selects the temporary path and accepts, so the save runs for real and must return true.
        QTimer::singleShot(0, [pdf] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog) return;
            dialog->selectFile(pdf);
            static_cast<QDialog*>(dialog)->accept();
        });
        QVERIFY(preview->saveAsPdfWithDialog());
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // A PDF file begins with the bytes "%PDF-".
        QCOMPARE(file.read(5), QByteArray("%PDF-"));
    }

    // Suppliers named in mixed case and with accents: the telephone list prints them in the
    // order the supplier list sorts them by name, namesakes in the order stored; the supplier
    // cards in the order the list shows them before a sort, the order stored.
    void theSupplierReportsListNamesAsTheSupplierListSortsThem() {
        const QStringList names{
            "Zed Farms",       "\u00e9clair Seeds", "Verylong Co",
            "Barley Co",       "barley Co",         "Prairie Seeds",
            "\u00c9clat Fuel", "agri Supply",       "\u00dcn\u00efc\u00f6d\u00e9 Farms"};
        // Inserts names 4 to 9 as S-4 to S-9; the update after it renames the rows keyed S-1 to
        // S-3 to the first three names, so the stored order is the order of the list.
        for (qsizetype i = 3; i < names.size(); ++i) {
            m_folder->query(QStringLiteral("INSERT INTO tblSupplier (SupplierID, Supplier) "
                                           "VALUES (?, ?);"),
                            {QStringLiteral("S-%1").arg(i + 1), names[i]});
        }
        m_folder->query(QStringLiteral("UPDATE tblSupplier SET Supplier = CASE SupplierID "
                                       "WHEN 'S-1' THEN ? WHEN 'S-2' THEN ? ELSE ? END "
                                       "WHERE SupplierID IN ('S-1', 'S-2', 'S-3');"),
                        {names[0], names[1], names[2]});
        frmSupplier form;
        form.show();
        // The supplier form's list shows rows in stored order before any sort; column 1 holds the
        // name.
        QAbstractItemView* list = formdriver::control<QAbstractItemView>(&form, "lvSupplier");
        QStringList stored;
        for (int row = 0; row < formdriver::rowCount(list); ++row)
            stored << formdriver::text(list, row, 1);
        QCOMPARE(stored, names);
        formdriver::clickHeader(list, 1);  // descending first
        formdriver::clickHeader(list, 1);
        QStringList sorted;
        for (int row = 0; row < formdriver::rowCount(list); ++row)
            sorted << formdriver::text(list, row, 1);
        // As a reader of the language orders them, not by their bytes.
        QVERIFY2(sorted.indexOf(QStringLiteral("\u00e9clair Seeds")) <
                         sorted.indexOf(QStringLiteral("Zed Farms")) &&
                     sorted.indexOf(QStringLiteral("\u00dcn\u00efc\u00f6d\u00e9 Farms")) <
                         sorted.indexOf(QStringLiteral("Verylong Co")),
                 qPrintable(sorted.join(" | ")));

        // The telephone list must match the sorted column exactly, namesakes in stored order,
        // while the supplier list must match the stored order.
        QCOMPARE(testsupport::laidOut(Report::rptAddressBook).allTextsOf("txtSupplier"), sorted);
        QCOMPARE(testsupport::laidOut(Report::rptSuppliers).allTextsOf("txtSupplier"), stored);
    }

  private:
    // The data folder of the current case, replaced in init() and released in cleanup().
    std::unique_ptr<testsupport::ReportFolder> m_folder;
};

// Creates the application object and runs every private slot of the class as a test case.
QTEST_MAIN(TestReportWindows)
#include "test_report_windows.moc"
