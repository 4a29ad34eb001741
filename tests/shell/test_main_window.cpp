/*
 * Tests that drive the main window through loading, its menus, the record checks behind the File,
 * Utilities and Reports items, arranging child windows, the Window menu's list, help, the About
 * box and exit. Before each test, init gives it a fresh WindowFolder, a program-end hook that only
 * counts into m_ended, and a URL opener that records into m_opened; cleanup clears the opener and
 * drops the folder. The helpers in the anonymous namespace write rows into the folder's store,
 * render menus as text lines, add plain child windows and read the Window menu's list. Each test
 * makes its own frmMain, and most read any message boxes through ScriptedMessages.
 */
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "platform/ui/DesktopOpener.h"
#include "shell/frmEditOwner.h"
#include "shell/frmMain.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WindowFolder.h"
#include "windowkit/modGlobal.h"

using testsupport::ProgramFolder;
using testsupport::ScriptedMessages;
using testsupport::WindowFolder;

namespace {

// Line break used inside the expected multi-line warnings, so they must match the window's texts
// character for character.
const QString kCrlf = QStringLiteral("\r\n");

// Each kind of record and the key column its check reads.
QString keyColumn(const QString& table) {
    // Only the seven tables listed here have a key column; storeRecord builds its INSERT from this
    // value, so recordItems can only check tables that appear here.
    static const QHash<QString, QString> keys = {
        {QStringLiteral("tblOwner"), QStringLiteral("OwnerID")},
        {QStringLiteral("tblSupplier"), QStringLiteral("SupplierID")},
        {QStringLiteral("tblExpense"), QStringLiteral("ExpID")},
        {QStringLiteral("tblSeed"), QStringLiteral("SeedID")},
        {QStringLiteral("tblChem"), QStringLiteral("ChemID")},
        {QStringLiteral("tblFert"), QStringLiteral("FertID")},
        {QStringLiteral("tblWeather"), QStringLiteral("WeatherID")},
    };
    return keys.value(table);
}

// A complete owner profile with key F-1. exitEndsProgram reads its ModDate back to show that
// closing wrote nothing to it.
void storeOwner(const ProgramFolder& folder) {
    folder.query(
        QStringLiteral(
            "INSERT INTO tblOwner (OwnerID, LName, FName, Address, City, State, Zip, Email, "
            "FullName, FarmName, AddDate, ModDate) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
        {QStringLiteral("F-1"), QStringLiteral("Hollis"), QStringLiteral("Marta"),
         QStringLiteral("4 Mill Lane"), QStringLiteral("Ashby"), QStringLiteral("NE"),
         QStringLiteral("68001"), QStringLiteral("marta@example.org"),
         QStringLiteral("Marta Hollis"), QStringLiteral("Long Furrow Farm"),
         QStringLiteral("2024-03-01 08:00:00"), QStringLiteral("2024-03-01 08:00:00")});
}

// One row of the kind `table` holds, with nothing but its key.
void storeRecord(const ProgramFolder& folder, const QString& table) {
    // The single placeholder binds K-1 to the table's key column, and no other column is given a
    // value. One such row is enough to get past an item's check.
    folder.query(QStringLiteral("INSERT INTO %1 (%2) VALUES (?);").arg(table, keyColumn(table)),
                 {QStringLiteral("K-1")});
}

// Takes the window by reference so that tests can call menuItem(window, name); the action is
// looked up by its object name.
QAction* menuItem(const frmMain& window, const QString& name) {
    return formdriver::menuItem(&window, name);
}

// The menu bar as lines: a menu "name|title", its entries indented below it, a separator "-".
void describeMenu(const QMenu* menu, const QString& indent, QStringList& lines) {
    // A top-level menu is described with an empty indent, which gives "mnuFile|&File"; its entries
    // are indented by two more spaces.
    lines << indent + menu->objectName() + QLatin1Char('|') + menu->title();
    for (const QAction* action : menu->actions()) {
        // A separator becomes "-". A submenu recurses with two more spaces, which is why the
        // report entries in menus() have four spaces of indent.
        if (action->isSeparator())
            lines << indent + QStringLiteral("  -");
        else if (action->menu())
            describeMenu(action->menu(), indent + QStringLiteral("  "), lines);
        else
            lines << indent + QStringLiteral("  ") + action->objectName() + QLatin1Char('|') +
                         action->text();
    }
}

// A plain, resizable child window for arranging.
QMdiSubWindow* addDummy(QMdiArea* area, const QString& caption) {
    // The body's window title becomes the caption that the child window and the Window menu list
    // show.
    auto* body = new QWidget;
    body->setWindowTitle(caption);
    QMdiSubWindow* window = area->addSubWindow(body);
    // Every dummy gets the same 220×160 size, so that tile and arrangeIcons can compare positions
    // and widths across windows.
    window->resize(220, 160);
    window->show();
    return window;
}

// Samples every third pixel in each direction and ignores alpha through the 0xFFFFFF mask. It
// returns false at the first pixel that is not black, so an image with no pixels counts as all
// black.
bool allBlack(const QImage& image) {
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if ((image.pixel(x, y) & 0xFFFFFF) != 0) return false;
    return true;
}

// The fixed items of the Window menu, then its window list.
QList<QAction*> windowList(const frmMain& window) {
    // Emitting aboutToShow makes the menu rebuild its window list the same way opening it would,
    // so the actions read below are current.
    auto* menu = window.findChild<QMenu*>(QStringLiteral("mnuWindow"));
    emit menu->aboutToShow();
    QList<QAction*> list;
    bool afterFixed = false;
    for (QAction* action : menu->actions()) {
        // This runs before the check on the next line, so mnuWindowArrangeIcons itself never
        // enters the list; only the non-separator actions after it do.
        if (afterFixed && !action->isSeparator()) list << action;
        if (action->objectName() == QLatin1String("mnuWindowArrangeIcons")) afterFixed = true;
    }
    return list;
}

}  // namespace

// The fixtures are set in init and released in cleanup, so no test sees files, URLs or end calls
// left by another.
class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    // Set once for the whole run; the title and message-box titles below depend on it.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Furrowmark")); }

    void init() {
        // Each test starts from a new folder of program files, so a test that deletes a picture,
        // the library or the help page affects no other test.
        m_folder = std::make_unique<WindowFolder>();
        QVERIFY(m_folder->isValid());
        m_ended = 0;
        // The program-end hook only counts calls, so Exit and the close box can be tested without
        // ending the test process.
        modGlobal::setProgramEnd([this] { ++m_ended; });
        m_opened.clear();
        // Records each URL and reports success. helpThatCantBeOpenedSaysSo replaces this with an
        // opener that reports failure.
        ui::setUrlOpener([this](const QUrl& url) {
            m_opened << url;
            return true;
        });
    }

    void cleanup() {
        // The opener is reset before the folder goes, so that no opener holding this test object
        // outlives the test.
        ui::setUrlOpener({});
        m_folder.reset();
    }

    void loadSetsCaptionPointerAndClipboard() {
        // A left-over clipboard text and a wait cursor are set up first, so the checks below can
        // show that loading clears both.
        QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ScriptedMessages messages;
        frmMain window;
        QCOMPARE(window.windowTitle(), QStringLiteral("Furrowmark  -  4.2.2"));
        QVERIFY(window.windowState() & Qt::WindowMaximized);
        QCOMPARE(window.centralWidget(), window.mdiArea());
        // With the default folder, the client area's background brush is black.
        QCOMPARE(window.mdiArea()->background().color(), QColor(Qt::black));
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QVERIFY(!QGuiApplication::overrideCursor());
        // A successful load leaves a record store instance behind, and loadFailed stays false.
        QVERIFY(modGlobal::objRecordStore);
        QVERIFY(!window.loadFailed());
        QVERIFY(messages.shown().isEmpty());
    }

    // A missing picture or icon is no failure to report: the window loads, the client
    // area stays black, and the load still leaves a record store behind.
    void loadWithoutPictures_data() {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("icon");
        QTest::newRow("both present") << true << true;
        QTest::newRow("no background picture") << false << true;
        QTest::newRow("no icon") << true << false;
        QTest::newRow("neither") << false << false;
    }
    void loadWithoutPictures() {
        QFETCH(bool, picture);
        QFETCH(bool, icon);
        // Each data row removes one or both image files from this test's folder before the window
        // is made.
        if (!picture)
            QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("images/fm-001.png"))));
        if (!icon)
            QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("images/quillfen.png"))));
        ScriptedMessages messages;
        frmMain window;
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), modGlobal::windowCaption());
        // The icon is null exactly when its file was removed.
        QCOMPARE(window.windowIcon().isNull(), !icon);
        QVERIFY(modGlobal::objRecordStore);
        QVERIFY(!window.loadFailed());
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(m_folder->errorLog().isEmpty());
        // Grabs what the client area shows. allBlack is then true only for the rows without a
        // background picture.
        const QImage area = window.mdiArea()->viewport()->grab().toImage();
        QVERIFY(!area.isNull());
        QCOMPARE(allBlack(area), !picture);
        // Black around the picture.
        QCOMPARE(area.pixel(1, area.height() - 2) & 0xFFFFFF, 0u);
    }

    // Without the library the second instance fails too: the load stops quietly and
    // leaves the failure to start-up.
    void loadWithoutLibraryLeavesFailureToStartUp() {
        // Without the library the load fails without showing a box or writing to the error log;
        // loadError keeps the failure for start-up to deal with.
        QVERIFY(QFile::remove(m_folder->filePath(QStringLiteral("libCrop.so"))));
        ScriptedMessages messages;
        frmMain window;
        QVERIFY(window.loadFailed());
        QVERIFY(window.loadError().isSet());
        QVERIFY(!modGlobal::objRecordStore);
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(m_folder->errorLog().isEmpty());
    }

    // Compares the whole menu bar as text lines, so the order of menus, entries and separators
    // matters as well as their names and captions.
    void menus() {
        frmMain window;
        const QStringList expected = {
            QStringLiteral("mnuFile|&File"),
            QStringLiteral("  mnuFileSeedChemicals|Add Seed / Chemical / Fertilizer Records"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuFileAddExpenses|Add Expense Records"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuFileSuppliers|Add Supplier Records"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuFileAddWeather|Add Weather Observation"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuFileExit|Exit"),
            QStringLiteral("mnuUtils|&Utilities"),
            QStringLiteral("  mnuUtilsEditSeedChemFert|Edit Seed / Chemical / Fertilizer Records"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuUtilsEditExpenses|Edit Expense Records"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuUtilsSuppliers|Edit Supplier Records"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuUtilsEditWeather|Edit Weather Observations"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuUtilsEditFarmProfile|Edit Owner Profile"),
            QStringLiteral("mnuReports|&Reports"),
            QStringLiteral("  mnuReportsSeedPlant|Seeding / Planting"),
            QStringLiteral("    mnuReportsSeed|Seeding / Planting Report"),
            QStringLiteral("    -"),
            QStringLiteral("    mnuReportsSeedByCrop|Seeding / Planting By Crop Report"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuReportsChemApps|Chemical Applications"),
            QStringLiteral("    mnuReportsChemical|Chemical Report"),
            QStringLiteral("    -"),
            QStringLiteral("    mnuReportsChemByCrop|Chemical by Crop Report"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuReportsFertApps|Fertilizer Applications"),
            QStringLiteral("    mnuReportsFertilizer|Fertilizer Report"),
            QStringLiteral("    -"),
            QStringLiteral("    mnuReportsFertByCrop|Fertilizer By Crop Report"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuReportsExpApps|Expenses"),
            QStringLiteral("    mnuReportsExpenses|Expenses Report"),
            QStringLiteral("    -"),
            QStringLiteral("    mnuReportsExpensesByCrop|Expenses By Crop Report"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuReportsSuppliers|Suppliers"),
            QStringLiteral("    mnuReportsSupplierList|Supplier List"),
            QStringLiteral("    -"),
            QStringLiteral("    mnuReportsSuppliersTelephoneList|Supplier Telephone List"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuReportsWeatherDiary|Weather Diary Report"),
            QStringLiteral("mnuWindow|&Window"),
            QStringLiteral("  mnuWindowCascade|Cascade"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuWindowH|Tile Horizontally"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuWindowV|Tile Vertically"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuWindowArrangeIcons|Arrange Icons"),
            QStringLiteral("mnuHelp|&Help"),
            QStringLiteral("  mnuHelpShowHelp|Furrowmark Help"),
            QStringLiteral("  -"),
            QStringLiteral("  mnuHelpAbout|About Furrowmark"),
        };
        QStringList actual;
        for (const QAction* action : window.menuBar()->actions()) {
            // Every top-level action of the menu bar must carry a menu; describeMenu is only
            // called on those.
            QVERIFY(action->menu());
            describeMenu(action->menu(), QString(), actual);
        }
        QCOMPARE(actual, expected);
    }

    // Every File, Utilities and Reports item on a database holding only the owner
    // profile: the items with a check warn; a record of the kind the check reads lets the
    // item through without a warning and opens its window, where it exists yet; every
    // report opens its window.
    void recordItems_data() {
        // Each row gives the item's object name, the table its check reads, the exact warning and
        // the object name of the window that should open.
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>(
            "checks");  // the table whose records the item needs; empty: no check
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("opens");  // the window that opens once there are records
        const QString noSupplier = QStringLiteral("No Supplier records were found! ");
        // The warnings are built from pieces joined by CR LF, and the trailing spaces are part of
        // the expected text.
        QTest::newRow("add seed") << "mnuFileSeedChemicals"
                                  << "tblSupplier"
                                  << noSupplier + kCrlf + kCrlf +
                                         "You must add at least one Supplier record before " +
                                         kCrlf + "adding any seed, chemical or fertilizer records. "
                                  << "frmAddSeedChem";
        // Rows with an empty check and warning stand for items that open their window straight
        // away, even on a database holding only the owner profile.
        QTest::newRow("add expenses") << "mnuFileAddExpenses"
                                      << ""
                                      << ""
                                      << "frmAddExpenses";
        QTest::newRow("add suppliers") << "mnuFileSuppliers"
                                       << ""
                                       << ""
                                       << "frmSupplier";
        QTest::newRow("add weather") << "mnuFileAddWeather"
                                     << ""
                                     << ""
                                     << "frmAddWeather";
        QTest::newRow("edit seed")
            << "mnuUtilsEditSeedChemFert"
            << "tblSupplier"
            << noSupplier + kCrlf + kCrlf + "You must add at least one Supplier record before " +
                   kCrlf + "editing any seed, chemical or fertilizer records. "
            << "frmEditSeedChem";
        QTest::newRow("edit expenses") << "mnuUtilsEditExpenses"
                                       << "tblExpense"
                                       << "No Expense records were found! "
                                       << "frmEditExpenses";
        QTest::newRow("edit suppliers") << "mnuUtilsSuppliers"
                                        << "tblSupplier" << noSupplier << "frmSupplier";
        QTest::newRow("edit weather") << "mnuUtilsEditWeather"
                                      << "tblWeather"
                                      << "No Weather records were found! "
                                      << "frmEditWeather";
        // The only row where the owner profile is not stored beforehand, because the owner table
        // is the one this item checks.
        QTest::newRow("edit owner, none stored") << "mnuUtilsEditFarmProfile"
                                                 << "tblOwner"
                                                 << "No Farm Profile was found to update! "
                                                 << "frmEditOwner";
        const QString noSeed = QStringLiteral("No Seeding / Planting records were found! ");
        const QString noChem = QStringLiteral("No Chemical records were found! ");
        const QString noFert = QStringLiteral("No Fertilizer records were found! ");
        const QString noExpense = QStringLiteral("No Expense records were found! ");
        const QString noWeather = QStringLiteral("No Weather records were found! ");
        // Every report item checks the table it reports on and, once that table has a row, opens
        // its rpt window.
        QTest::newRow("report seed") << "mnuReportsSeed"
                                     << "tblSeed" << noSeed << "rptSeedPlant";
        QTest::newRow("report seed by crop") << "mnuReportsSeedByCrop"
                                             << "tblSeed" << noSeed << "rptSeedByCrop";
        QTest::newRow("report chemical") << "mnuReportsChemical"
                                         << "tblChem" << noChem << "rptChem";
        QTest::newRow("report chemical by crop") << "mnuReportsChemByCrop"
                                                 << "tblChem" << noChem << "rptChemByCrop";
        QTest::newRow("report fertilizer") << "mnuReportsFertilizer"
                                           << "tblFert" << noFert << "rptFert";
        QTest::newRow("report fertilizer by crop") << "mnuReportsFertByCrop"
                                                   << "tblFert" << noFert << "rptFertByCrop";
        QTest::newRow("report expenses") << "mnuReportsExpenses"
                                         << "tblExpense" << noExpense << "rptExpenses";
        QTest::newRow("report expenses by crop") << "mnuReportsExpensesByCrop"
                                                 << "tblExpense" << noExpense << "rptExpByCrop";
        QTest::newRow("report suppliers") << "mnuReportsSupplierList"
                                          << "tblSupplier" << noSupplier << "rptSuppliers";
        QTest::newRow("report telephone list") << "mnuReportsSuppliersTelephoneList"
                                               << "tblSupplier" << noSupplier << "rptAddressBook";
        QTest::newRow("report weather") << "mnuReportsWeatherDiary"
                                        << "tblWeather" << noWeather << "rptWeather";
    }
    // The first trigger runs on an empty table and expects the warning. Then a row of the checked
    // kind is stored and a second trigger must pass silently and open the window.
    void recordItems() {
        QFETCH(QString, item);
        QFETCH(QString, checks);
        QFETCH(QString, warning);
        QFETCH(QString, opens);
        // The owner profile is the one record stored, except where its own check is tried.
        if (checks != QLatin1String("tblOwner")) storeOwner(*m_folder);
        ScriptedMessages messages;
        frmMain window;
        window.show();
        // Starts at WaitCursor, so that if no box is shown the value stays WaitCursor. onShow
        // overwrites it with the window's cursor at the moment the box appears, which must already
        // be the arrow.
        Qt::CursorShape pointerDuringBox = Qt::WaitCursor;
        messages.onShow([&](const ui::Message&) { pointerDuringBox = window.cursor().shape(); });

        // First trigger: the checked table is still empty, apart from the owner row stored above
        // when the owner table is not the one checked.
        menuItem(window, item)->trigger();
        if (warning.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList());
        } else {
            QCOMPARE(messages.texts(), QStringList{warning});
            const ui::Message& box = messages.shown().first();
            QCOMPARE(box.icon, ui::Icon::Exclamation);
            QCOMPARE(box.buttons, ui::Buttons::Ok);
            QCOMPARE(box.title, QStringLiteral("Furrowmark"));
            QCOMPARE(pointerDuringBox, Qt::ArrowCursor);
        }
        // Whether or not a warning was shown, the pointer ends as the arrow.
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!modGlobal::rsShared.ran());
        // Shared by both paths: with no expected window the area must stay empty; otherwise there
        // must be exactly one child window, whose widget has the expected object name.
        const auto expectOpened = [&] {
            const QList<QMdiSubWindow*> windows = window.mdiArea()->subWindowList();
            if (opens.isEmpty()) {
                QVERIFY(windows.isEmpty());
            } else {
                QCOMPARE(windows.size(), 1);
                QCOMPARE(windows.first()->widget()->objectName(), opens);
            }
        };
        // An item without a check opens its window at once.
        if (checks.isEmpty()) {
            expectOpened();
            return;
        }
        // After the warning nothing has opened yet; the next lines store a record so the same item
        // gets through.
        QVERIFY(window.mdiArea()->subWindowList().isEmpty());
        if (checks == QLatin1String("tblOwner"))
            storeOwner(*m_folder);
        else
            storeRecord(*m_folder, checks);
        // Cleared so that the comparison after the second trigger sees only boxes shown by that
        // trigger.
        messages.clear();
        menuItem(window, item)->trigger();
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(window.cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!modGlobal::rsShared.ran());
        expectOpened();
    }

    // Without a record store instance the check did not run: that is no sign that there
    // are no records, so no warning says so, and no window opens.
    void recordItemWithoutStoreOpensNothing() {
        storeOwner(*m_folder);
        ScriptedMessages messages;
        frmMain window;
        // Resetting the global store right after the load leaves the check nothing to run on; the
        // owner row stored above shows that the silence does not come from an empty table.
        modGlobal::objRecordStore.reset();
        menuItem(window, QStringLiteral("mnuUtilsEditFarmProfile"))->trigger();
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(window.mdiArea()->subWindowList().isEmpty());
    }

    // The owner profile window opens once, in a fixed child window, and every open child
    // window is cascaded each time the item is chosen.
    void editOwnerProfileOpensOnce() {
        storeOwner(*m_folder);
        ScriptedMessages messages;
        frmMain window;
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMdiArea* area = window.mdiArea();
        // The dummy is placed at a known spot, so that a change of position after the trigger
        // shows the cascade reached windows other than the owner window.
        QMdiSubWindow* dummy = addDummy(area, QStringLiteral("Field notes"));
        dummy->move(300, 200);

        menuItem(window, QStringLiteral("mnuUtilsEditFarmProfile"))->trigger();
        QCOMPARE(messages.texts(), QStringList());
        // Two child windows: the dummy and the newly opened owner profile.
        QCOMPARE(area->subWindowList().size(), 2);
        auto* form = window.findChild<frmEditOwner*>(QStringLiteral("frmEditOwner"));
        QVERIFY(form);
        // A QPointer turns null when the child window is deleted, which the check after
        // closeChildWindow below waits for.
        QPointer<QMdiSubWindow> owner = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        QVERIFY(owner);
        QVERIFY(owner->isVisible());
        QCOMPARE(area->activeSubWindow(), owner.data());
        QVERIFY(owner->testAttribute(Qt::WA_DeleteOnClose));
        // No maximize button but a close button, as a fixed window gets.
        QVERIFY(!(owner->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(owner->windowFlags() & Qt::WindowCloseButtonHint);
        // A fixed border: the window keeps its size.
        const QSize fixed = owner->size();
        // Asking for a size 120 by 80 larger must leave the size unchanged.
        owner->resize(fixed + QSize(120, 80));
        QCOMPARE(owner->size(), fixed);
        QVERIFY(dummy->pos() != QPoint(300, 200));
        QVERIFY(dummy->pos() != owner->pos());
        // A cascade: each window down and to the right of the one below it.
        const QPoint step = owner->pos() - dummy->pos();
        QVERIFY(step.x() > 0 && step.y() > 0);

        // Minimized it shrinks to its title bar all the same.
        owner->showMinimized();
        // Even a fixed-size window shrinks to less than its full height when minimized.
        QVERIFY(owner->height() < fixed.height());

        // Chosen again: the same window comes forward, nothing new is made, all cascade.
        area->setActiveSubWindow(dummy);
        dummy->move(300, 200);
        menuItem(window, QStringLiteral("mnuUtilsEditFarmProfile"))->trigger();
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(area->subWindowList().size(), 2);
        // Still exactly one owner form: choosing the item again reuses the open window.
        QCOMPARE(window.findChildren<frmEditOwner*>().size(), 1);
        QVERIFY(owner);
        QCOMPARE(owner->widget(), form);
        // The second trigger also restores the minimized window to its fixed size.
        QVERIFY(!owner->isMinimized());
        QCOMPARE(owner->size(), fixed);
        QCOMPARE(area->activeSubWindow(), owner.data());
        QVERIFY(dummy->pos() != QPoint(300, 200));

        // Its own close removes it.
        modGlobal::closeChildWindow(form);
        // Polls through the event loop until the QPointer reads null, then one child window is
        // left.
        QTRY_VERIFY(!owner);
        QCOMPARE(area->subWindowList().size(), 1);
    }

    void cascade() {
        frmMain window;
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMdiArea* area = window.mdiArea();
        QList<QMdiSubWindow*> windows;
        for (const char* caption : {"One", "Two", "Three"})
            windows << addDummy(area, QString::fromLatin1(caption));
        // Three scattered starting places, so that no window is already where the cascade puts it.
        windows[0]->move(200, 40);
        windows[1]->move(20, 220);
        windows[2]->move(120, 120);
        menuItem(window, QStringLiteral("mnuWindowCascade"))->trigger();
        QList<QPoint> places;
        for (const QMdiSubWindow* w : windows) places << w->pos();
        // Sorted by x because the test does not assume which window the cascade puts first. The
        // first window must land at the origin, and each later one one fixed step down and right,
        // e.g. (0,0), (s,s), (2s,2s).
        std::sort(places.begin(), places.end(), [](QPoint a, QPoint b) { return a.x() < b.x(); });
        QCOMPARE(places.first(), QPoint(0, 0));
        const QPoint step = places[1] - places[0];
        QVERIFY(step.x() > 0 && step.y() > 0);
        QCOMPARE(places[2] - places[1], step);
    }

    // Tiling fills the client area (above a row of icons, if any) with the open windows,
    // one above the other or side by side, without gaps or overlaps.
    void tile_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("horizontal");
        QTest::addColumn<bool>("withIcon");
        QTest::newRow("horizontally") << "mnuWindowH" << true << false;
        QTest::newRow("vertically") << "mnuWindowV" << false << false;
        QTest::newRow("horizontally above an icon") << "mnuWindowH" << true << true;
        QTest::newRow("vertically above an icon") << "mnuWindowV" << false << true;
    }
    void tile() {
        QFETCH(QString, item);
        QFETCH(bool, horizontal);
        QFETCH(bool, withIcon);
        frmMain window;
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMdiArea* area = window.mdiArea();
        QList<QMdiSubWindow*> windows;
        for (const char* caption : {"One", "Two", "Three"})
            windows << addDummy(area, QString::fromLatin1(caption));
        QMdiSubWindow* icon = nullptr;
        if (withIcon) {
            icon = addDummy(area, QStringLiteral("Minimized"));
            icon->showMinimized();
            ::menuItem(window, QStringLiteral("mnuWindowArrangeIcons"))->trigger();
        }
        // Tiling should fill the viewport. When an icon row exists, its top edge (roomBottom) is
        // the lower limit of the tiles instead of the viewport's bottom.
        const QSize room = area->viewport()->size();
        const int roomBottom = withIcon ? icon->y() : room.height();

        ::menuItem(window, item)->trigger();
        QList<QRect> tiles;
        for (const QMdiSubWindow* w : windows) tiles << w->geometry();
        // Horizontal tiles are stacked, so they are sorted by top; vertical tiles sit side by
        // side, so they are sorted by left.
        std::sort(tiles.begin(), tiles.end(), [horizontal](const QRect& a, const QRect& b) {
            return horizontal ? a.top() < b.top() : a.left() < b.left();
        });
        if (horizontal) {
            // Say the viewport is 600 high: the first tile's top is 0, the last tile's bottom + 1
            // is 600, and each tile's top is the previous tile's bottom + 1. The tiles' heights
            // are not required to be equal.
            QCOMPARE(tiles.first().top(), 0);
            QCOMPARE(tiles.last().bottom() + 1, roomBottom);
            for (int i = 0; i < tiles.size(); ++i) {
                QCOMPARE(tiles[i].left(), 0);
                QCOMPARE(tiles[i].width(), room.width());
                if (i > 0) QCOMPARE(tiles[i].top(), tiles[i - 1].bottom() + 1);
            }
        } else {
            QCOMPARE(tiles.first().left(), 0);
            // Side by side: the tiles run from 0 to the viewport's width and each starts one pixel
            // after the previous tile's right edge. Every tile is as tall as the room above the
            // icons.
            QCOMPARE(tiles.last().right() + 1, room.width());
            for (int i = 0; i < tiles.size(); ++i) {
                QCOMPARE(tiles[i].top(), 0);
                QCOMPARE(tiles[i].height(), roomBottom);
                if (i > 0) QCOMPARE(tiles[i].left(), tiles[i - 1].right() + 1);
            }
        }
        // Tiling leaves the minimized window as an icon.
        if (icon) QVERIFY(icon->isMinimized());
    }

    void arrangeIcons() {
        frmMain window;
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMdiArea* area = window.mdiArea();
        QMdiSubWindow* open = addDummy(area, QStringLiteral("Open"));
        open->move(50, 50);
        QList<QMdiSubWindow*> icons;
        for (const char* caption : {"First", "Second"}) {
            QMdiSubWindow* icon = addDummy(area, QString::fromLatin1(caption));
            icon->showMinimized();
            icons << icon;
        }
        // The icons are moved off the bottom row first, so the arrangement has to bring them back.
        icons[0]->move(40, 10);
        icons[1]->move(300, 120);
        menuItem(window, QStringLiteral("mnuWindowArrangeIcons"))->trigger();
        const int bottom = area->viewport()->height();
        // Both icons end up sitting on the viewport's bottom edge.
        QCOMPARE(icons[0]->geometry().bottom() + 1, bottom);
        QCOMPARE(icons[1]->geometry().bottom() + 1, bottom);
        QList<int> lefts = {icons[0]->x(), icons[1]->x()};
        std::sort(lefts.begin(), lefts.end());
        QCOMPARE(lefts[0], 0);
        // The second icon starts where the first ends; this relies on both icons having the same
        // width, as icons[0]'s width is used for either.
        QCOMPARE(lefts[1], icons[0]->width());
        // Arrange Icons leaves a window that is not minimized where it was.
        QCOMPARE(open->pos(), QPoint(50, 50));
        QVERIFY(icons[0]->isMinimized() && icons[1]->isMinimized());
    }

    // Arrange Icons lines the minimized windows up from the bottom left corner in their
    // present order: a lower one first, then left to right. Used again, it keeps them so.
    void arrangeIconsKeepsTheirOrder_data() {
        // Each row gives the starting places of A, B and C in that order, and the letters in the
        // order they should appear from the left after arranging.
        QTest::addColumn<QList<QPoint>>("places");  // of A, B and C before
        QTest::addColumn<QString>("order");         // from the left after
        QTest::newRow("in a row") << QList<QPoint>{{20, 100}, {200, 100}, {380, 100}}
                                  << QStringLiteral("ABC");
        QTest::newRow("in a row, not in their opening order")
            << QList<QPoint>{{380, 100}, {20, 100}, {200, 100}} << QStringLiteral("BCA");
        // Here x is 50, 60 and 40, so left to right the order is C, A, B, even though the icons
        // overlap.
        QTest::newRow("overlapping")
            << QList<QPoint>{{50, 100}, {60, 100}, {40, 100}} << QStringLiteral("CAB");
        // C at y 200 is lower than A and B at y 40, so C comes first; A and B follow by x.
        QTest::newRow("a lower one first")
            << QList<QPoint>{{20, 40}, {200, 40}, {300, 200}} << QStringLiteral("CAB");
    }
    void arrangeIconsKeepsTheirOrder() {
        QFETCH(QList<QPoint>, places);
        QFETCH(QString, order);
        frmMain window;
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMdiArea* area = window.mdiArea();
        QMap<QChar, QMdiSubWindow*> icons;
        for (int i = 0; i < places.size(); ++i) {
            // Captions A, B, C… in opening order; the map lets the expected order string pick
            // icons by letter.
            const QChar caption(u'A' + i);
            icons[caption] = addDummy(area, QString(caption));
            icons[caption]->showMinimized();
        }
        // The area lines new icons up by itself first; then the user moves them.
        QCoreApplication::processEvents();
        // The user's moves are made after processEvents, so they are not overridden by the area's
        // own arrangement of new icons.
        for (int i = 0; i < places.size(); ++i) icons[QChar(u'A' + i)]->move(places[i]);
        const int bottom = area->viewport()->height();
        // Arranged twice: the second pass starts from the first pass's result and must give the
        // same order.
        for (int use = 1; use <= 2; ++use) {
            menuItem(window, QStringLiteral("mnuWindowArrangeIcons"))->trigger();
            int left = 0;
            for (const QChar caption : order) {
                const QMdiSubWindow* icon = icons[caption];
                QVERIFY(icon->isMinimized());
                // The caption and pass number are put into both strings, so a failure names the
                // icon and the pass along with the wrong x.
                QCOMPARE(QStringLiteral("%1 %2: %3").arg(caption).arg(use).arg(icon->x()),
                         QStringLiteral("%1 %2: %3").arg(caption).arg(use).arg(left));
                QCOMPARE(icon->geometry().bottom() + 1, bottom);
                // Each icon's left edge is the sum of the widths of the icons to its left.
                left += icon->width();
            }
        }
    }

    void windowListShowsAndActivates() {
        frmMain window;
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QMdiArea* area = window.mdiArea();
        // With no child windows, only fixed items exist and the list is empty.
        QVERIFY(windowList(window).isEmpty());
        QMdiSubWindow* north = addDummy(area, QStringLiteral("North Field"));
        QMdiSubWindow* south = addDummy(area, QStringLiteral("South Field"));
        // An ampersand of a caption is shown, not taken for an access key.
        QMdiSubWindow* barn = addDummy(area, QStringLiteral("Barn & Shed"));
        area->setActiveSubWindow(south);

        QList<QAction*> list = windowList(window);
        QStringList captions;
        QStringList checked;
        for (const QAction* action : list) {
            captions << action->text();
            if (action->isChecked()) checked << action->text();
        }
        // Numbered, so that the number chooses a window, as in other MDI programs.
        QCOMPARE(captions, (QStringList{"&1 North Field", "&2 South Field", "&3 Barn && Shed"}));
        // Only the active window's entry is checked.
        QCOMPARE(checked, QStringList{"&2 South Field"});

        list.first()->trigger();
        QCOMPARE(area->activeSubWindow(), north);
        // A minimized window chosen from the list comes back.
        barn->showMinimized();
        // Barn is last in the list; triggering its entry activates it and restores it from
        // minimized.
        windowList(window).last()->trigger();
        QCOMPARE(area->activeSubWindow(), barn);
        QVERIFY(!barn->isMinimized());

        // The list follows the windows that are open.
        delete south;
        list = windowList(window);
        captions.clear();
        for (const QAction* action : list) captions << action->text();
        QCOMPARE(captions, (QStringList{"&1 North Field", "&2 Barn && Shed"}));
        // After south is deleted, barn, still active, is the checked last entry.
        QCOMPARE(list.last()->isChecked(), true);
    }

    void helpOpensOurPageByAbsolutePath() {
        ScriptedMessages messages;
        frmMain window;
        menuItem(window, QStringLiteral("mnuHelpShowHelp"))->trigger();
        QCOMPARE(m_opened.size(), 1);
        const QUrl url = m_opened.first();
        // The opener gets a local-file URL for an absolute path. Comparing canonical paths makes
        // both sides resolve to the same file in this test's folder.
        QVERIFY(url.isLocalFile());
        const QString page = url.toLocalFile();
        QVERIFY(QFileInfo(page).isAbsolute());
        QCOMPARE(
            QFileInfo(page).canonicalFilePath(),
            QFileInfo(m_folder->filePath(QStringLiteral("help/index.html"))).canonicalFilePath());
        QVERIFY(QFileInfo(page).isFile());
        QVERIFY(messages.shown().isEmpty());
    }

    // Without a program to open it, or without the page, the help item says so and names
    // the file.
    void helpThatCantBeOpenedSaysSo_data() {
        // Each row gives the text before and after the page path in the expected warning; with the
        // page missing, nothing follows the path.
        QTest::addColumn<bool>("pageThere");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("no opener") << true
                                   << "No program on this desktop opens the help page. Open the "
                                      "file "
                                   << " with a web browser.";
        QTest::newRow("no page") << false << "The help page is missing: "
                                 << "";
    }
    void helpThatCantBeOpenedSaysSo() {
        QFETCH(bool, pageThere);
        QFETCH(QString, before);
        QFETCH(QString, after);
        // The absolute path of the help page, which the expected warning quotes in full.
        const QString page =
            QFileInfo(m_folder->filePath(QStringLiteral("help/index.html"))).absoluteFilePath();
        if (!pageThere) QVERIFY(QFile::remove(page));
        // This opener records the URL but reports that nothing opened it.
        ui::setUrlOpener([this](const QUrl& url) {
            m_opened << url;
            return false;
        });
        ScriptedMessages messages;
        frmMain window;
        menuItem(window, QStringLiteral("mnuHelpShowHelp"))->trigger();
        // With the page missing, the opener is never called; with the page present it is tried
        // exactly once.
        QCOMPARE(m_opened.size(), pageThere ? 1 : 0);
        QCOMPARE(messages.texts(), QStringList{before + page + after});
        QCOMPARE(messages.shown().first().icon, ui::Icon::Exclamation);
        QCOMPARE(messages.shown().first().title, QStringLiteral("Furrowmark"));
    }

    void aboutIsModal() {
        ScriptedMessages messages;
        frmMain window;
        window.show();
        QString shown;
        bool modal = false;
        QWidget* owner = nullptr;
        // Queued with zero delay so it runs once the About box's modal loop is processing events.
        // It records the box's name, modality and parent, then closes it with cmdOK or done() so
        // the trigger returns; if no modal widget is up, nothing is recorded and the comparisons
        // below fail.
        QTimer::singleShot(0, this, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box) return;
            // Falls back to the class name when the box has no object name, so the comparison
            // still reports what appeared.
            shown = box->objectName().isEmpty()
                        ? QString::fromLatin1(box->metaObject()->className())
                        : box->objectName();
            modal = box->isModal();
            owner = box->parentWidget();
            if (auto* ok = box->findChild<QPushButton*>(QStringLiteral("cmdOK")))
                ok->click();
            else if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->done(QDialog::Accepted);
        });
        menuItem(window, QStringLiteral("mnuHelpAbout"))->trigger();
        QCOMPARE(shown, QStringLiteral("frmAbout"));
        QVERIFY(modal);
        QCOMPARE(owner, &window);
    }

    // Exit and the close box end the program through the shut-down routine; nothing is
    // asked and the open record windows store nothing more.
    void exitEndsProgram_data() {
        QTest::addColumn<bool>("byMenu");
        QTest::newRow("Exit") << true;
        QTest::newRow("close box") << false;
    }
    void exitEndsProgram() {
        QFETCH(bool, byMenu);
        storeOwner(*m_folder);
        ScriptedMessages messages;
        frmMain window;
        window.showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // An owner profile window is open when the program ends, so the test can show that ending
        // stores nothing from it.
        menuItem(window, QStringLiteral("mnuUtilsEditFarmProfile"))->trigger();
        QCOMPARE(window.mdiArea()->subWindowList().size(), 1);
        // The owner's ModDate before ending, compared afterwards to show that no save touched the
        // row.
        const QString before = m_folder->query(QStringLiteral("SELECT ModDate FROM tblOwner;"))
                                   .value(QStringLiteral("ModDate"))
                                   .toString();
        QCOMPARE(m_ended, 0);
        if (byMenu)
            menuItem(window, QStringLiteral("mnuFileExit"))->trigger();
        else
            QVERIFY(window.close());
        // Exactly one call of the end hook, whether Exit or the close box ended the program.
        QCOMPARE(m_ended, 1);
        QVERIFY(!window.isVisible());
        // Ending releases the global record store.
        QVERIFY(!modGlobal::objRecordStore);
        QVERIFY(messages.shown().isEmpty());
        QCOMPARE(m_folder->query(QStringLiteral("SELECT ModDate FROM tblOwner;"))
                     .value(QStringLiteral("ModDate"))
                     .toString(),
                 before);
    }

  private:
    // Replaced by init before each test and dropped by cleanup after it.
    std::unique_ptr<WindowFolder> m_folder;
    // Counts the calls that reach the program-end hook set in init.
    int m_ended = 0;
    // The URLs handed to the opener, in call order; init clears the list.
    QList<QUrl> m_opened;
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
