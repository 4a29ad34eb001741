#include <qpa/qwindowsysteminterface.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QWindow>
#include <QtTest>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

#include "platform/db/Connection.h"
#include "platform/db/LockWait.h"
#include "platform/ui/SingleInstance.h"
#include "shell/frmMain.h"
#include "shell/modMain.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/DamagedDatabase.h"
#include "tests/support/FileModes.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "windowkit/modGlobal.h"

using testsupport::ProgramFolder;
using testsupport::ScriptedMessages;

namespace {

const QString kClosingQuestion = QStringLiteral(
    "This form must be completed before Furrowmark can continue! \r\n\r\n"
    "Do you want to close the Furrowmark program now? ");

// The arguments with which this test program, started again, holds a program folder's
// lock as a second process would.
const char kHoldLock[] = "--hold-lock";

// How long the program waits for another program's lock in these tests: long enough for
// the timers that look at the wait to fire inside it.
constexpr std::chrono::milliseconds kShortLockWait{1000};
// How long a test waits at most for an event it expects; it goes on when the event comes.
constexpr int kLongestWaitMs = 60000;

// The windows shown, by object name, in the order they appeared.
class ShownWindows : public QObject {
  public:
    ShownWindows() { qApp->installEventFilter(this); }
    ~ShownWindows() override { qApp->removeEventFilter(this); }
    QStringList names;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* widget = qobject_cast<QWidget*>(watched);
            if (widget && widget->isWindow()) names << widget->objectName();
        }
        return false;
    }
};

// Closes any modal window that comes up while it lives, so that a form that should not
// have been shown fails the test instead of waiting for a user.
class ModalWindowsClosed {
  public:
    ModalWindowsClosed() {
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget()) modal->hide();
        });
        m_timer.start(0);
    }

  private:
    QTimer m_timer;
};

QWidget* topLevel(const QString& name) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == name) return widget;
    return nullptr;
}

QStringList visibleWindows() {
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible()) names << widget->objectName();
    return names;
}

// Runs `act` on the modal window once one is up (inside its exec()).
void whenModal(std::function<void(QWidget*)> act, int triesLeft = 200) {
    QTimer::singleShot(0, [act = std::move(act), triesLeft]() mutable {
        if (QWidget* modal = QApplication::activeModalWidget())
            act(modal);
        else if (triesLeft > 0)
            whenModal(std::move(act), triesLeft - 1);
        else
            qFatal("no modal window came up");
    });
}

QLineEdit* box(QWidget* form, int i) {
    auto* edit = form->findChild<QLineEdit*>(QStringLiteral("txtBox(%1)").arg(i));
    if (!edit) qFatal("no txtBox(%d)", i);
    return edit;
}

QPushButton* button(QWidget* form, const QString& name) {
    auto* result = form->findChild<QPushButton*>(name);
    if (!result) qFatal("no %s", qPrintable(name));
    return result;
}

QString startUpFailureText(int number, const QString& description) {
    return QStringLiteral(
               "ERROR #%1\r\n\r\n%2\r\nIn the: ModMain code module\r\nProcedure: SubMain Load "
               "Procedure")
        .arg(number)
        .arg(description);
}

// The file's content, read with its owner's read permission lent for the moment.
QByteArray fileHash(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat info {};
    if (::stat(name.constData(), &info) != 0) return {};
    ::chmod(name.constData(), info.st_mode | S_IRUSR);
    QFile file(path);
    const QByteArray hash =
        file.open(QIODevice::ReadOnly)
            ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256)
            : QByteArray();
    ::chmod(name.constData(), info.st_mode & 07777);
    return hash;
}

// Spoils an installed program folder.
using Damage = std::function<void(const ProgramFolder&)>;

const QString kDamagedBox = QStringLiteral(
    "The record database is damaged. Some records can't be read.\r\n\r\n"
    "Close Furrowmark and restore silo/yield.mgr and furrowmark.ini together from your "
    "backup.\r\n\r\n"
    "Until then Furrowmark will go on showing what it can read.");

// What a command says of its records once the damage has been told.
QString damagedLine(const QString& records) {
    return records + QStringLiteral(
                         " can't be read: the record database is damaged. See the message shown "
                         "before.");
}

// The error log's blocks, each from its frame line on; the header is left out.
QList<QStringList> logBlocks(const QString& log) {
    const QString frame = QLatin1Char('%') + QString(51, QLatin1Char(' ')) + QLatin1Char('%');
    QList<QStringList> blocks;
    QStringList lines = log.split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (const QString& line : lines) {
        if (line == frame) blocks.append(QStringList());
        if (!blocks.isEmpty()) blocks.last() << line;
    }
    return blocks;
}

void storeOwner(const ProgramFolder& folder) {
    folder.query(
        QStringLiteral("INSERT INTO tblOwner (OwnerID, LName, FName, FullName, FarmName) "
                       "VALUES ('F-1', 'Lee', 'Ann', 'Ann Lee', 'Lee''s Acres');"));
}

// An owner profile and suppliers whose notes fill most of the file.
void storeRecords(const ProgramFolder& folder) {
    storeOwner(folder);
    testsupport::storeSuppliersWithLongNotes(folder, 200);
}

// Spoils the pages of one table's records, as a disk or another program might.
using TableDamage = std::function<void(const ProgramFolder&, const QString& table)>;

// A kind of record whose menu items check for its records before they open a window that
// reads every column of them. (The telephone list reads no notes: the long notes' pages
// could be damaged and it still whole.)
struct CheckedKind {
    QString keyColumn;
    QString prefix;
    QString nameColumn;
    // The line each item gives once the damage has been told.
    QString damagedLine;
    // Each item and the warning it gives when there are no records.
    QList<QPair<QString, QString>> items;
};

CheckedKind checkedKind(const QString& table) {
    const QString noSupplier = QStringLiteral("No Supplier records were found! ");
    const QString supplierFirst = noSupplier + QStringLiteral(
                                                   "\r\n\r\nYou must add at least one Supplier "
                                                   "record before \r\n%1 any seed, chemical or "
                                                   "fertilizer records. ");
    const QString noExpense = QStringLiteral("No Expense records were found! ");
    if (table == QLatin1String("tblSupplier"))
        return {QStringLiteral("SupplierID"),
                QStringLiteral("S-"),
                QStringLiteral("Supplier"),
                damagedLine(QStringLiteral("The supplier records")),
                {{"mnuUtilsSuppliers", noSupplier},
                 {"mnuUtilsEditSeedChemFert", supplierFirst.arg("editing")},
                 {"mnuFileSeedChemicals", supplierFirst.arg("adding")},
                 {"mnuReportsSupplierList", noSupplier}}};
    return {QStringLiteral("ExpID"),
            QStringLiteral("EID-"),
            QStringLiteral("FieldName"),
            damagedLine(QStringLiteral("The expense records")),
            {{"mnuUtilsEditExpenses", noExpense},
             {"mnuReportsExpenses", noExpense},
             {"mnuReportsExpensesByCrop", noExpense}}};
}

// Start-up to the main window, and on until its page check has told what it found: on a
// loaded machine that may take longer than the default five seconds of a wait.
bool startedToMainWindow() {
    if (!modMain::Main() ||
        !QTest::qWaitFor([] { return !modMain::pageCheckRunning(); }, kLongestWaitMs))
        return false;
    // The user's first action comes after the events of start-up.
    QCoreApplication::processEvents();
    return true;
}

void choose(const QString& item) {
    auto* action = modMain::mainWindow()->findChild<QAction*>(item);
    if (!action) qFatal("no menu item %s", qPrintable(item));
    action->trigger();
    // The user's next action comes after the events of this one.
    QCoreApplication::processEvents();
}

// The box that says a sound file can't be read now, with the system's reason.
QString notReadNowBox(const QString& why, const QString& systemSays) {
    return QStringLiteral("The records could not be read now.\r\n\r\n") + why +
           QStringLiteral("\r\nThe system says: ") + systemSays +
           QStringLiteral("\r\n\r\nNothing has been changed.");
}

const QString kInUseBox = QStringLiteral(
    "The records are in use by another program.\r\n\r\n"
    "Close the other program that uses silo/yield.mgr, and try again.\r\n\r\n"
    "Nothing has been changed.");
const QString kNoLongerThereBox = QStringLiteral(
    "The record database is no longer at silo/yield.mgr in the program's folder.\r\n\r\n"
    "The database must reside in the folder where it was originally installed. Put it back "
    "there, and try again.\r\n\r\n"
    "Nothing has been changed.");

// Every menu item that reads before it opens its window: the guarded items first, then the
// add items whose windows read lists, then two reports; each with the window it opens.
const QList<QPair<QString, QString>> kReadingItems = {
    {"mnuFileSeedChemicals", "frmAddSeedChem"},  {"mnuUtilsEditSeedChemFert", "frmEditSeedChem"},
    {"mnuUtilsEditExpenses", "frmEditExpenses"}, {"mnuUtilsSuppliers", "frmSupplier"},
    {"mnuUtilsEditWeather", "frmEditWeather"},   {"mnuUtilsEditFarmProfile", "frmEditOwner"},
    {"mnuFileAddExpenses", "frmAddExpenses"},    {"mnuFileSuppliers", "frmSupplier"},
    {"mnuReportsSupplierList", "rptSuppliers"},  {"mnuReportsExpenses", "rptExpenses"},
};
constexpr int kGuardedItems = 6;

// All twenty menu items that read, each with the window it opens.
const QList<QPair<QString, QString>> kEveryReadingItem = [] {
    QList<QPair<QString, QString>> items = {
        {"mnuFileSeedChemicals", "frmAddSeedChem"},
        {"mnuFileAddExpenses", "frmAddExpenses"},
        {"mnuFileSuppliers", "frmSupplier"},
        {"mnuFileAddWeather", "frmAddWeather"},
        {"mnuUtilsEditSeedChemFert", "frmEditSeedChem"},
        {"mnuUtilsEditExpenses", "frmEditExpenses"},
        {"mnuUtilsSuppliers", "frmSupplier"},
        {"mnuUtilsEditWeather", "frmEditWeather"},
        {"mnuUtilsEditFarmProfile", "frmEditOwner"},
    };
    for (const auto& [item, window] : testsupport::kReportItems)
        items.append(qMakePair(QString(item), QString(window)));
    return items;
}();

// A record of each kind the reading items check for.
void storeOneOfEach(const ProgramFolder& folder) {
    storeOwner(folder);
    folder.query(
        QStringLiteral("INSERT INTO tblSupplier (SupplierID, Supplier) VALUES "
                       "('S-1', 'Prairie Seed');"));
    folder.query(
        QStringLiteral("INSERT INTO tblExpense (ExpID, Crop, FieldName, Fuel) VALUES "
                       "('EID-1', 'Wheat', 'North', 12.5);"));
    folder.query(
        QStringLiteral("INSERT INTO tblWeather (WeatherID, ListDate) VALUES "
                       "('WID-1', '2024-04-10');"));
    for (const char* kind : {"Seed", "Chem", "Fert"})
        folder.query(QStringLiteral("INSERT INTO tbl%1 (%1ID, FieldName, Supplier, FieldCrop, "
                                    "AppDate) VALUES ('%1-1', 'North', 'Prairie Seed', 'Wheat', "
                                    "'2024-04-12');")
                         .arg(QLatin1String(kind)));
}

// The windows open in the main window's area, by object name.
QStringList openWindows() {
    QStringList names;
    for (QMdiSubWindow* window : modMain::mainWindow()->mdiArea()->subWindowList())
        if (window->widget()) names << window->widget()->objectName();
    return names;
}

// Moves a file or folder aside, and back.
bool setAside(const QString& path) { return QFile::rename(path, path + QStringLiteral(".aside")); }
bool putBack(const QString& path) {
    QFile::remove(path);
    return QFile::rename(path + QStringLiteral(".aside"), path);
}

// Runs `act` once, when the first child is added to `parent` while it lives: a record
// window is made there before its load reads anything.
class OnFirstChild : public QObject {
  public:
    OnFirstChild(QObject* parent, std::function<void()> act)
        : m_parent(parent), m_act(std::move(act)) {
        m_parent->installEventFilter(this);
    }
    ~OnFirstChild() override { m_parent->removeEventFilter(this); }
    bool ran() const { return !m_act; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_parent && event->type() == QEvent::ChildAdded && m_act) {
            const std::function<void()> act = std::move(m_act);
            m_act = nullptr;
            act();
        }
        return false;
    }

  private:
    QObject* m_parent;
    std::function<void()> m_act;
};

bool hourglassShown() {
    const QCursor* pointer = QGuiApplication::overrideCursor();
    return pointer && pointer->shape() == Qt::WaitCursor;
}

// What the user meets while a command waits for another program's lock, seen from timers
// armed before the command: the pointer, the painting, and a key and a click that the
// window system queues for the main window meanwhile, which wait for the command's end.
class LockWaitWatch : public QObject {
  public:
    explicit LockWaitWatch(QWidget* window) : m_window(window) {
        qApp->installEventFilter(this);
        QTimer::singleShot(100, this, [this] { duringTheWait(); });
    }
    ~LockWaitWatch() override { qApp->removeEventFilter(this); }

    bool firedDuringTheWait() const { return m_fired; }
    bool hourglassDuringTheWait() const { return m_hourglass; }
    bool paintedDuringTheWait() const { return m_painted; }
    bool inputTakenDuringTheWait() const { return m_inputDuring; }
    bool inputTakenAfterTheWait() const { return m_inputAfter; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_F13) inputTaken();
                break;
            case QEvent::MouseButtonPress:
                if (qobject_cast<QWindow*>(watched)) inputTaken();
                break;
            case QEvent::Paint:
                // The paint asked for once the wait had begun.
                if (watched == m_window && m_updateAsked && db::waitingForLock()) m_painted = true;
                break;
            default:
                break;
        }
        return false;
    }

  private:
    void duringTheWait() {
        m_fired = db::waitingForLock();
        m_hourglass = hourglassShown();
        using Queued = QWindowSystemInterface::AsynchronousDelivery;
        QWindow* window = m_window->windowHandle();
        QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyPress, Qt::Key_F13,
                                                       Qt::NoModifier);
        QWindowSystemInterface::handleKeyEvent<Queued>(window, QEvent::KeyRelease, Qt::Key_F13,
                                                       Qt::NoModifier);
        const QPointF middle(m_window->width() / 2.0, m_window->height() / 2.0);
        const QPointF onScreen = m_window->mapToGlobal(middle);
        QWindowSystemInterface::handleMouseEvent<Queued>(window, middle, onScreen, Qt::LeftButton,
                                                         Qt::LeftButton, QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent<Queued>(
            window, middle, onScreen, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease);
        m_updateAsked = true;
        m_window->update();
    }
    void inputTaken() { (db::waitingForLock() ? m_inputDuring : m_inputAfter) = true; }

    QWidget* m_window;
    bool m_updateAsked = false;
    bool m_fired = false;
    bool m_hourglass = false;
    bool m_painted = false;
    bool m_inputDuring = false;
    bool m_inputAfter = false;
};

}  // namespace

Q_DECLARE_METATYPE(Damage)
Q_DECLARE_METATYPE(TableDamage)

class TestStartup : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void init();
    void cleanup();

    void missingDatabase();
    void unreadableDatabase_data();
    void unreadableDatabase();
    void secondInstance();
    void lockCantBeMade();
    void lockCantBeMadeOnAFullDisk();
    void staleLockDoesNotStop();
    void lockFileIsTheOwnersAlone_data();
    void lockFileIsTheOwnersAlone();
    void recordStoreLibraryFails_data();
    void recordStoreLibraryFails();
    void startsToMainWindow_data();
    void startsToMainWindow();
    void closingQuestion_data();
    void closingQuestion();
    void damagedPages_data();
    void damagedPages();
    void cutShortWhileRunning_data();
    void cutShortWhileRunning();
    void failedCheckIsNoEmptyList_data();
    void failedCheckIsNoEmptyList();
    void emptyTableStillWarns_data();
    void emptyTableStillWarns();
    void everyCauseIsToldAsItself_data();
    void everyCauseIsToldAsItself();
    void everyItemAnswersAfterDamage_data();
    void everyItemAnswersAfterDamage();
    void oneBoxPerUserAction_data();
    void oneBoxPerUserAction();
    void aWindowOpensOnlyWithEveryListRead_data();
    void aWindowOpensOnlyWithEveryListRead();
    void aSaveGoesOnWhenTheLockIsReleased();

  private:
    // A fake clock for the splash screen's pauses; each sleep also notes the farm name
    // the splash screen shows.
    qint64 m_nowMs = 0;
    QStringList m_splashFarmNames;
    int m_ends = 0;
    QString m_startFolder;
    // Each case's program folder; it outlives the case's lock and windows.
    std::unique_ptr<ProgramFolder> m_folder;
    ProgramFolder& makeFolder(
        ProgramFolder::Database database = ProgramFolder::Database::Installed);
    // What the program's end leaves behind is gone; the case's folder stays.
    void endProgram();
};

ProgramFolder& TestStartup::makeFolder(ProgramFolder::Database database) {
    m_folder = std::make_unique<ProgramFolder>(database);
    if (!m_folder->isValid()) qFatal("program folder not made");
    modGlobal::programFolder() = m_folder->path();
    return *m_folder;
}

void TestStartup::initTestCase() {
    QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
    m_startFolder = QDir::currentPath();
    modGlobal::pauseClock() = {
        [this] { return m_nowMs; },
        [this](int ms) {
            m_nowMs += ms;
            if (auto* splash = topLevel(QStringLiteral("frmSplash"));
                splash && splash->isVisible()) {
                const QString name =
                    splash->findChild<QLabel*>(QStringLiteral("lblFarmName"))->text();
                if (m_splashFarmNames.isEmpty() || m_splashFarmNames.last() != name)
                    m_splashFarmNames << name;
            }
        }};
}

void TestStartup::init() {
    // Another program's lock is held past the wait on purpose: a second is wait enough.
    db::setLockWaitTotal(kShortLockWait);
    m_nowMs = 250;
    m_splashFarmNames.clear();
    m_ends = 0;
    modGlobal::setProgramEnd([this] { ++m_ends; });
    modGlobal::strFarmName.clear();
    modGlobal::strProcName.clear();
}

void TestStartup::cleanup() {
    endProgram();
    QDir::setCurrent(m_startFolder);
    m_folder.reset();
}

void TestStartup::endProgram() {
    delete modMain::mainWindow();
    QList<QPointer<QWidget>> left;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!widget->parentWidget()) left << widget;
    qDeleteAll(left);
    modGlobal::instanceLock().reset();
    modGlobal::objRecordStore.reset();
    modGlobal::storeSession.reset();
    modGlobal::dataReport.reset();
    modGlobal::CloseRecordset();
}

void TestStartup::missingDatabase() {
    ProgramFolder& folder = makeFolder(ProgramFolder::Database::Missing);
    QDir::setCurrent(QDir::tempPath());
    ScriptedMessages messages;
    ShownWindows shown;

    QVERIFY(!modMain::Main());

    QCOMPARE(messages.shown().size(), 1);
    const ui::Message& box = messages.shown().first();
    QCOMPARE(box.text,
             QStringLiteral(
                 "Database Not Found.\r\n\r\n"
                 "The database must reside in the folder where it was originally installed."));
    QCOMPARE(box.title, QStringLiteral(" ERROR - DATABASE NOT FOUND"));
    QCOMPARE(box.icon, ui::Icon::Critical);
    QCOMPARE(box.buttons, ui::Buttons::Ok);
    QCOMPARE(m_ends, 1);
    QVERIFY2(shown.names.isEmpty(), qPrintable(shown.names.join(',')));
    QVERIFY(!topLevel(QStringLiteral("frmMain")));
    QVERIFY(!QFile::exists(folder.errorLogPath()));
    // The program never makes a database of its own.
    QVERIFY(!QFile::exists(folder.databasePath()));
    QCOMPARE(QDir(QDir::currentPath()).canonicalPath(), QDir(folder.path()).canonicalPath());
}

void TestStartup::unreadableDatabase_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("reason");
    // The record store's creation reports a missing password setting itself, first.
    QTest::addColumn<bool>("creationReports");

    const QString notOpened = QStringLiteral(
        "The password in furrowmark.ini does not open it, or the file is not a database or is "
        "damaged.");
    const auto overwrite = [](const ProgramFolder& folder, const QByteArray& content) {
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(content), content.size());
    };
    QTest::newRow("wrong password") << Damage([](const ProgramFolder& folder) {
        QVERIFY(installation::writeSettings(folder.path(), QStringLiteral("guessed1234"),
                                            installation::homePage(folder.path())));
    }) << -26 << notOpened << false;
    QTest::newRow("missing password setting") << Damage([](const ProgramFolder& folder) {
        QSettings(folder.settingsPath(), QSettings::IniFormat)
            .remove(installation::kPasswordSetting);
    }) << 53 << QStringLiteral("The settings file furrowmark.ini holds no database password.")
                                              << true;
    // A settings file that is gone or refused is told as itself, not as one without a
    // password.
    QTest::newRow("settings file missing")
        << Damage(
               [](const ProgramFolder& folder) { QVERIFY(QFile::remove(folder.settingsPath())); })
        << 53
        << QStringLiteral(
               "The settings file furrowmark.ini is missing from the program's folder. Put it "
               "back there together with silo/yield.mgr from your backup.")
        << true;
    QTest::newRow("settings file unreadable")
        << Damage([](const ProgramFolder& folder) {
               QVERIFY(QFile::setPermissions(folder.settingsPath(), QFileDevice::Permissions()));
           })
        << 75
        << QStringLiteral(
               "The settings file furrowmark.ini can't be read. The system says: Permission "
               "denied")
        << true;
    QTest::newRow("not a database") << Damage([=](const ProgramFolder& folder) {
        overwrite(folder, QByteArray("Field notes, not a database.\n").repeated(200));
    }) << -26 << notOpened << false;
    QTest::newRow("truncated") << Damage([](const ProgramFolder& folder) {
        QFile file(folder.databasePath());
        QVERIFY(file.resize(file.size() / 2));
    }) << -11 << QStringLiteral("The file is damaged.")
                               << false;
    QTest::newRow("zero-length") << Damage([=](const ProgramFolder& folder) {
        overwrite(folder, QByteArray());
    }) << -26 << notOpened << false;
    QTest::newRow("unreadable file") << Damage([](const ProgramFolder& folder) {
        QVERIFY(QFile::setPermissions(folder.databasePath(), QFileDevice::Permissions()));
    }) << -14 << QStringLiteral("The file can't be read.")
                                     << false;
    // Another program holds the lock past the busy wait: in use, which is no damage.
    const auto lockHolder = std::make_shared<std::unique_ptr<db::Connection>>();
    QTest::newRow("locked by another program")
        << Damage([lockHolder](const ProgramFolder& folder) {
               *lockHolder = folder.connection();
               QVERIFY((*lockHolder)->open());
               QVERIFY((*lockHolder)->execute(QStringLiteral("BEGIN EXCLUSIVE;")));
           })
        << -5
        << QStringLiteral(
               "The records are in use by another program. Close it, and start "
               "Furrowmark again.")
        << false;
}

void TestStartup::unreadableDatabase() {
    QFETCH(Damage, damage);
    QFETCH(int, number);
    QFETCH(QString, reason);
    QFETCH(bool, creationReports);

    ProgramFolder& folder = makeFolder();
    damage(folder);
    const QByteArray before = fileHash(folder.databasePath());
    QVERIFY(!before.isEmpty());
    const QFileInfo beforeInfo(folder.databasePath());
    ScriptedMessages messages;
    ShownWindows shown;

    {
        const testsupport::FileModesObeyed asTheFarmerWould;
        QVERIFY(asTheFarmerWould.obeyed());
        const ModalWindowsClosed unexpectedForms;
        QVERIFY(!modMain::Main());
    }

    // No first-use form, no splash screen, no main window: the program ended.
    QVERIFY2(shown.names.isEmpty(), qPrintable(shown.names.join(',')));
    QCOMPARE(m_ends, 1);
    QVERIFY(visibleWindows().isEmpty());

    QCOMPARE(messages.shown().size(), creationReports ? 2 : 1);
    const ui::Message& box = messages.shown().last();
    QCOMPARE(box.text, QStringLiteral("The record database can't be opened.\r\n\r\n") + reason +
                           QStringLiteral("\r\n\r\nNothing has been changed. Furrowmark will "
                                          "close now."));
    QCOMPARE(box.icon, ui::Icon::Critical);
    QCOMPARE(box.buttons, ui::Buttons::Ok);
    QCOMPARE(box.title, QStringLiteral("Furrowmark"));

    // One start-up block, the last in the log.
    const QString log = folder.errorLog();
    QCOMPARE(log.count(QStringLiteral("SubMain Load Procedure")), 1);
    QStringList lines = log.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.takeLast(), QString());
    QVERIFY(lines.size() >= 9);
    const QStringList block = lines.mid(lines.size() - 6);
    QCOMPARE(block.at(0), QLatin1Char('%') + QString(51, QLatin1Char(' ')) + QLatin1Char('%'));
    QVERIFY2(block.at(1).endsWith(QStringLiteral("Error:") + (number >= 0 ? " " : "") +
                                  QString::number(number)),
             qPrintable(block.at(1)));
    QCOMPARE(block.at(2), QStringLiteral("SubMain Load Procedure"));
    QCOMPARE(block.at(3), QStringLiteral("---"));
    QCOMPARE(block.at(4), reason);
    QCOMPARE(log.contains(QStringLiteral("Initialize Database Connection")), creationReports);
    QVERIFY(!log.contains(QString::fromUtf8(folder.password())) || folder.password().isEmpty());

    // The file is as it was, byte for byte, and nothing was left beside it.
    QCOMPARE(fileHash(folder.databasePath()), before);
    const QFileInfo after(folder.databasePath());
    QCOMPARE(after.size(), beforeInfo.size());
    QCOMPARE(after.lastModified(), beforeInfo.lastModified());
    QCOMPARE(after.permissions(), beforeInfo.permissions());
    QCOMPARE(QDir(installation::databaseFolder(folder.path())).entryList(QDir::Files),
             QStringList{"yield.mgr"});
}

void TestStartup::secondInstance() {
    ProgramFolder& folder = makeFolder();

    // The first instance is another process holding the folder's lock.
    QProcess first;
    first.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(kHoldLock), folder.path()});
    QVERIFY(first.waitForReadyRead(10000));
    QCOMPARE(first.readLine().trimmed(), QByteArray("held"));

    QGuiApplication::clipboard()->setText(QStringLiteral("copied before the start"));
    ScriptedMessages messages;
    ShownWindows shown;

    QVERIFY(!modMain::Main());

    QCOMPARE(messages.shown().size(), 1);
    const ui::Message& box = messages.shown().first();
    QCOMPARE(box.text, QStringLiteral("Furrowmark is already running on this computer! "));
    QCOMPARE(box.title, QStringLiteral("Furrowmark"));
    QCOMPARE(box.icon, ui::Icon::Exclamation);
    QCOMPARE(box.buttons, ui::Buttons::Ok);
    QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
    // Nothing else ran: no record store, no window, no file, no end routine.
    QVERIFY(!modGlobal::objRecordStore);
    QVERIFY(shown.names.isEmpty());
    QVERIFY(!QFile::exists(folder.errorLogPath()));
    QCOMPARE(m_ends, 0);
    QVERIFY(!modGlobal::instanceLock());

    // The running instance still holds its lock.
    first.closeWriteChannel();
    QVERIFY(first.waitForFinished(10000));
    QCOMPARE(first.exitCode(), 0);
}

// A lock file that can't be made says nothing of another copy: start-up says so and opens
// nothing, rather than open the records beside a copy that may run.
void TestStartup::lockCantBeMade() {
    ProgramFolder& folder = makeFolder();
    const QFileDevice::Permissions writable = QFile::permissions(folder.path());
    QVERIFY(QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    ScriptedMessages messages;
    ShownWindows shown;
    bool started = true;
    {
        const testsupport::FileModesObeyed asTheFarmerWould;
        QVERIFY(asTheFarmerWould.obeyed());
        started = modMain::Main();
    }
    QVERIFY(QFile::setPermissions(folder.path(), writable));

    QVERIFY(!started);
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral(
                 "Furrowmark can't make its lock file Furrowmark.lock in the program's folder, "
                 "so it can't tell whether it is already running on this computer.\r\n"
                 "The system says: Permission denied\r\n\r\n"
                 "Nothing has been changed. Let Furrowmark write to its folder, and start it "
                 "again.")});
    QCOMPARE(messages.shown().first().icon, ui::Icon::Exclamation);
    QVERIFY(!modGlobal::objRecordStore);
    QVERIFY(shown.names.isEmpty());
    QVERIFY(!modGlobal::instanceLock());
    QVERIFY(!QFile::exists(ui::SingleInstance::lockPath(folder.path())));
}

// A full disk is told as itself, not as a folder that can't be written, and what was
// tried to find it out leaves nothing behind. Run in a child on a small file system of its
// own, filled to the last byte.
void TestStartup::lockCantBeMadeOnAFullDisk() {
    if (!testsupport::onFileSystemOfItsOwn(16 << 20)) return;
    ProgramFolder& folder = makeFolder();
    QVERIFY(testsupport::fillFileSystem(folder.path()));
    const QStringList files = QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden);
    ScriptedMessages messages;
    ShownWindows shown;

    QVERIFY(!modMain::Main());

    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral(
                 "Furrowmark can't make its lock file Furrowmark.lock in the program's folder, "
                 "so it can't tell whether it is already running on this computer.\r\n"
                 "The system says: No space left on device\r\n\r\n"
                 "Nothing has been changed. Make room on the disk that holds its folder, and "
                 "start it again.")});
    QCOMPARE(messages.shown().first().icon, ui::Icon::Exclamation);
    QVERIFY(!modGlobal::objRecordStore);
    QVERIFY(shown.names.isEmpty());
    QVERIFY(!modGlobal::instanceLock());
    QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden), files);
}

void TestStartup::staleLockDoesNotStop() {
    ProgramFolder& folder = makeFolder(ProgramFolder::Database::Missing);

    // An instance that was killed leaves its lock file behind.
    QProcess killed;
    killed.start(QCoreApplication::applicationFilePath(),
                 {QString::fromLatin1(kHoldLock), folder.path()});
    QVERIFY(killed.waitForReadyRead(10000));
    QCOMPARE(killed.readLine().trimmed(), QByteArray("held"));
    killed.kill();
    QVERIFY(killed.waitForFinished(10000));
    QVERIFY(QFile::exists(ui::SingleInstance::lockPath(folder.path())));

    ScriptedMessages messages;
    QVERIFY(!modMain::Main());
    // Start-up got past the lock to the database check.
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.shown().first().title, QStringLiteral(" ERROR - DATABASE NOT FOUND"));
}

void TestStartup::lockFileIsTheOwnersAlone_data() {
    QTest::addColumn<bool>("leftBehind");
    QTest::newRow("made by this start") << false;
    QTest::newRow("left by an older instance, readable by all") << true;
}

// The lock file names the host, the machine and its boot: its owner's alone, as the records
// are, under the umask most desktops give, also where an older instance left one open to all.
void TestStartup::lockFileIsTheOwnersAlone() {
    QFETCH(bool, leftBehind);
    ProgramFolder& folder = makeFolder();
    storeOwner(folder);
    const QString lock = ui::SingleInstance::lockPath(folder.path());
    // In octal, as a reader of a listing knows it.
    const auto modeOf = [](const QString& path) {
        struct stat info {};
        if (::stat(QFile::encodeName(path).constData(), &info) != 0) return QStringLiteral("none");
        return QString::number(info.st_mode & 07777, 8);
    };
    const mode_t umask = ::umask(022);
    if (leftBehind) {
        QProcess killed;
        killed.start(QCoreApplication::applicationFilePath(),
                     {QString::fromLatin1(kHoldLock), folder.path()});
        QVERIFY(killed.waitForReadyRead(10000));
        QCOMPARE(killed.readLine().trimmed(), QByteArray("held"));
        QCOMPARE(modeOf(lock), QStringLiteral("600"));
        killed.kill();
        QVERIFY(killed.waitForFinished(10000));
        QVERIFY(::chmod(QFile::encodeName(lock).constData(), 0644) == 0);
    }
    ScriptedMessages messages;
    const bool started = startedToMainWindow();
    ::umask(umask);
    QVERIFY(started);
    QVERIFY(modGlobal::instanceLock()->holdsLock());
    QCOMPARE(modeOf(lock), QStringLiteral("600"));
    // Nothing of the taking is left beside it.
    QCOMPARE(QDir(folder.path())
                 .entryList({QStringLiteral("Furrowmark.lock*")}, QDir::AllEntries | QDir::Hidden),
             QStringList{QStringLiteral("Furrowmark.lock")});
    QCOMPARE(messages.texts(), QStringList());
}

void TestStartup::recordStoreLibraryFails_data() {
    QTest::addColumn<QByteArray>("library");  // what lies at libCrop.so; empty: nothing
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("describes");

    QFile platform(QDir(QStringLiteral(FURROWMARK_STAGE_DIR))
                       .filePath(QStringLiteral("libFurrowmarkPlatform.so")));
    QVERIFY(platform.open(QIODevice::ReadOnly));
    QTest::newRow("missing") << QByteArray() << 429 << QStringLiteral("Can't create object");
    QTest::newRow("not a library") << QByteArray("this is not a shared library\n") << 429
                                   << QStringLiteral("Can't create object");
    QTest::newRow("library without the record store")
        << platform.readAll() << 430 << QStringLiteral("Class does not support");
}

void TestStartup::recordStoreLibraryFails() {
    QFETCH(QByteArray, library);
    QFETCH(int, number);
    QFETCH(QString, describes);

    ProgramFolder& folder = makeFolder();
    const QString libraryPath = folder.filePath(QStringLiteral("libCrop.so"));
    QVERIFY(QFile::remove(libraryPath));
    if (!library.isEmpty()) {
        QFile replacement(libraryPath);
        QVERIFY(replacement.open(QIODevice::WriteOnly));
        replacement.write(library);
    }
    ScriptedMessages messages;
    ShownWindows shown;

    QVERIFY(!modMain::Main());

    // One start-up block in a new log.
    const QStringList lines = folder.errorLog().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 10);  // nine lines, each ending in a line break
    QCOMPARE(lines[1],
             QString(11, QLatin1Char(' ')) + QStringLiteral("The Furrowmark - Error Log"));
    QVERIFY2(lines[4].endsWith(QStringLiteral(" Error: %1").arg(number)), qPrintable(lines[4]));
    QCOMPARE(lines[5], QStringLiteral("SubMain Load Procedure"));
    QCOMPARE(lines[6], QStringLiteral("---"));
    const QString description = lines[7];
    QVERIFY2(description.startsWith(describes), qPrintable(description));

    QCOMPARE(messages.shown().size(), 1);
    const ui::Message& box = messages.shown().first();
    QCOMPARE(box.text, startUpFailureText(number, description));
    QCOMPARE(box.icon, ui::Icon::Critical);
    QCOMPARE(box.title, QStringLiteral("Furrowmark"));
    QCOMPARE(modGlobal::strProcName, QStringLiteral("SubMain Load Procedure"));

    // The program ended with no window left.
    QCOMPARE(m_ends, 1);
    QVERIFY(shown.names.isEmpty());
    QVERIFY(visibleWindows().isEmpty());
    QVERIFY(!topLevel(QStringLiteral("frmMain")));
    QVERIFY(!modMain::mainWindow());
}

void TestStartup::startsToMainWindow_data() {
    QTest::addColumn<QString>("storedFarmName");  // null: no profile stored; "<null>": NULL
    QTest::addColumn<QStringList>("windows");
    QTest::addColumn<QString>("farmName");

    const QStringList firstUse{"frmAddOwner", "frmSplash", "frmMain"};
    const QStringList later{"frmSplash", "frmMain"};
    QTest::newRow("first use") << QString() << firstUse << QStringLiteral("Ridge Farm");
    QTest::newRow("stored profile")
        << QStringLiteral("Lee's Acres") << later << QStringLiteral("Lee's Acres");
    QTest::newRow("stored farm name null") << QStringLiteral("<null>") << later << QString();
}

void TestStartup::startsToMainWindow() {
    QFETCH(QString, storedFarmName);
    QFETCH(QStringList, windows);
    QFETCH(QString, farmName);

    ProgramFolder& folder = makeFolder();
    if (!storedFarmName.isNull()) {
        folder.query(
            QStringLiteral("INSERT INTO tblOwner (OwnerID, LName, FName, FullName, FarmName) "
                           "VALUES ('F-1', 'Lee', 'Ann', 'Ann Lee', ?);"),
            {storedFarmName == QStringLiteral("<null>") ? QVariant() : QVariant(storedFarmName)});
    }
    QDir::setCurrent(QDir::tempPath());
    ScriptedMessages messages;
    ShownWindows shown;

    bool formSeen = false;
    if (storedFarmName.isNull()) {
        whenModal([&](QWidget* form) {
            formSeen = true;
            QCOMPARE(form->objectName(), QStringLiteral("frmAddOwner"));
            // Before the profile is stored nothing else of the program exists.
            QVERIFY(!topLevel(QStringLiteral("frmMain")));
            const QStringList values{"Last",    "First", "12 Mill Road", "Brandon", "MB",
                                     "R7A 5Y1", "",      "Ridge Farm"};
            for (int i = 0; i < values.size(); ++i) QTest::keyClicks(box(form, i), values[i]);
            QTest::mouseClick(button(form, QStringLiteral("cmdSave")), Qt::LeftButton);
        });
    }

    QVERIFY(startedToMainWindow());

    QCOMPARE(formSeen, storedFarmName.isNull());
    QCOMPARE(shown.names, windows);
    QCOMPARE(modGlobal::strFarmName, farmName);
    QCOMPARE(m_splashFarmNames, QStringList{farmName});
    QVERIFY(!topLevel(QStringLiteral("frmSplash")));
    QCOMPARE(m_ends, 0);

    frmMain* window = modMain::mainWindow();
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QCOMPARE(window->windowTitle(), QStringLiteral("Furrowmark  -  4.2.2"));
    QCOMPARE(visibleWindows(), QStringList{"frmMain"});
    QCOMPARE(QDir(QDir::currentPath()).canonicalPath(), QDir(folder.path()).canonicalPath());
    QVERIFY(!QFile::exists(folder.errorLogPath()));
    QVERIFY(modGlobal::instanceLock() && modGlobal::instanceLock()->holdsLock());

    QCOMPARE(folder.count(QStringLiteral("tblOwner")), 1);
    if (storedFarmName.isNull()) {
        QCOMPARE(messages.texts(), QStringList{"Profile Information Saved! "});
        auto row =
            folder.query(QStringLiteral("SELECT OwnerID, FullName, FarmName FROM tblOwner;"));
        QCOMPARE(row.value(QStringLiteral("OwnerID")).toString(), QStringLiteral("F-1"));
        QCOMPARE(row.value(QStringLiteral("FullName")).toString(), QStringLiteral("First Last"));
        QCOMPARE(row.value(QStringLiteral("FarmName")).toString(), QStringLiteral("Ridge Farm"));
    } else {
        QVERIFY(messages.shown().isEmpty());
    }
}

void TestStartup::closingQuestion_data() {
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Exit button") << false;
    QTest::newRow("Esc key") << true;
}

void TestStartup::closingQuestion() {
    QFETCH(bool, byEscape);

    ProgramFolder& folder = makeFolder();
    ScriptedMessages messages;
    messages.answer(ui::Answer::No);
    messages.answer(ui::Answer::Yes);
    ShownWindows shown;

    auto leave = [byEscape](QWidget* form) {
        if (byEscape)
            QTest::keyClick(box(form, 0), Qt::Key_Escape);
        else
            QTest::mouseClick(button(form, QStringLiteral("cmdExit")), Qt::LeftButton);
    };
    bool keptOnNo = false;
    whenModal([&](QWidget* form) {
        QTest::keyClicks(box(form, 0), QStringLiteral("Last"));
        leave(form);
        // No: the form stays as it was, with its entry.
        keptOnNo =
            form->isVisible() && box(form, 0)->text() == QStringLiteral("Last") && m_ends == 0;
        leave(form);  // Yes ends the program
    });

    QVERIFY(!modMain::Main());

    QVERIFY(keptOnNo);
    QCOMPARE(messages.texts(), (QStringList{kClosingQuestion, kClosingQuestion}));
    const ui::Message& question = messages.shown().first();
    QCOMPARE(question.title, QStringLiteral("Continue or Exit"));
    QCOMPARE(question.icon, ui::Icon::Question);
    QCOMPARE(question.buttons, ui::Buttons::YesNo);
    QCOMPARE(question.defaultButton, 2);
    QCOMPARE(m_ends, 1);
    // Ended without a main window or a splash screen, and nothing stored.
    QCOMPARE(shown.names, QStringList{"frmAddOwner"});
    QVERIFY(!topLevel(QStringLiteral("frmMain")));
    QVERIFY(visibleWindows().isEmpty());
    QCOMPARE(folder.count(QStringLiteral("tblOwner")), 0);
}

void TestStartup::damagedPages_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<bool>("checkFails");
    // The reader that reads the damaged pages: the whole rows of the suppliers, or their
    // keys, which the engine reads from the key's index.
    QTest::addColumn<bool>("keysOnly");
    QTest::addColumn<bool>("unreadable");

    QTest::newRow("healthy") << Damage([](const ProgramFolder&) {}) << false << false << false;
    QTest::newRow("flipped byte in a table's page") << Damage([](const ProgramFolder& folder) {
        QVERIFY(testsupport::flipByteInRootPage(folder, QStringLiteral("tblSupplier")));
    }) << true << false << true;
    QTest::newRow("flipped byte in an index page") << Damage([](const ProgramFolder& folder) {
        QVERIFY(testsupport::flipByteInRootPage(folder, QStringLiteral("uxSupplierID")));
    }) << true << true << true;
    QTest::newRow("1 KB of random bytes in the middle") << Damage([](const ProgramFolder& folder) {
        QVERIFY(testsupport::scrambleMiddleKilobyte(folder));
    }) << true << false << true;
}

// Damaged pages inside a database that opens: start-up says so once, logs the check's
// first lines and goes on to the main window; the file is left as it is. Its box is the
// session's: a read that fails on the damage later logs, and says in a line that its
// records can't be read.
void TestStartup::damagedPages() {
    QFETCH(Damage, damage);
    QFETCH(bool, checkFails);
    QFETCH(bool, keysOnly);
    QFETCH(bool, unreadable);
    const auto reader =
        keysOnly ? &crop::IFurrowmark::RefreshSuppliers : &crop::IFurrowmark::LoadSuppliers;
    const QString readerLabel =
        (keysOnly ? QStringLiteral("RefreshSuppliers") : QStringLiteral("LoadSuppliers")) +
        QStringLiteral(" - DLL Function");

    ProgramFolder& folder = makeFolder();
    storeRecords(folder);
    damage(folder);
    const QByteArray before = fileHash(folder.databasePath());
    ScriptedMessages messages;
    ShownWindows shown;

    QVERIFY(startedToMainWindow());

    QCOMPARE(shown.names, (QStringList{"frmSplash", "frmMain"}));
    QCOMPARE(modGlobal::strFarmName, QStringLiteral("Lee's Acres"));
    frmMain* window = modMain::mainWindow();
    QVERIFY(window && window->isVisible());
    QCOMPARE(m_ends, 0);
    if (!checkFails) {
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(!QFile::exists(folder.errorLogPath()));
    } else {
        QCOMPARE(messages.texts(), QStringList{kDamagedBox});
        QCOMPARE(messages.shown().first().icon, ui::Icon::Exclamation);
        QCOMPARE(messages.shown().first().buttons, ui::Buttons::Ok);
        QCOMPARE(messages.shown().first().title, QStringLiteral("Furrowmark"));
        const QList<QStringList> blocks = logBlocks(folder.errorLog());
        QCOMPARE(blocks.size(), 1);
        const QStringList& block = blocks.first();
        QVERIFY2(block.size() >= 7, qPrintable(block.join('|')));
        const QString number = block.at(1).section(QStringLiteral("Error:"), -1);
        QVERIFY2(testsupport::isDamageNumber(number.toInt()), qPrintable(block.at(1)));
        QCOMPARE(block.at(2), QStringLiteral("SubMain Load Procedure"));
        QCOMPARE(block.at(3), QStringLiteral("---"));
        QCOMPARE(block.at(4),
                 QStringLiteral("The record database is damaged; its page check reports:"));
        // The check's first lines, each on its own, then the closing line.
        const QStringList checkLines = block.mid(5, block.size() - 6);
        QVERIFY2(checkLines.size() >= 2 && checkLines.size() <= 10, qPrintable(block.join('|')));
        QCOMPARE(checkLines.first(), QStringLiteral("*** in database main ***"));
        QVERIFY2(checkLines.at(1).contains(QStringLiteral("age ")), qPrintable(checkLines.at(1)));
        QCOMPARE(block.last(), QLatin1Char('%') + QString(51, QLatin1Char('-')) + QLatin1Char('%'));
    }

    // Three reads of the damaged list, the last by the instance a window load makes.
    messages.clear();
    const QString logBefore = folder.errorLog();
    const bool firstRead = (modGlobal::objRecordStore.get()->*reader)().ran();
    const bool secondRead = (modGlobal::objRecordStore.get()->*reader)().ran();
    platform::Error error;
    QVERIFY(modGlobal::newRecordStore(error));
    const auto thirdRead = (modGlobal::objRecordStore.get()->*reader)();
    QCOMPARE(firstRead, !unreadable);
    QCOMPARE(secondRead, !unreadable);
    QCOMPARE(thirdRead.ran(), !unreadable);
    const QList<QStringList> readBlocks = logBlocks(folder.errorLog().mid(logBefore.size()));
    if (unreadable) {
        // Told already: one line for the three reads of this one action.
        QCOMPARE(messages.texts(),
                 QStringList{damagedLine(QStringLiteral("The supplier records"))});
        QCOMPARE(readBlocks.size(), 3);
        for (const QStringList& block : readBlocks) QCOMPARE(block.at(2), readerLabel);
    } else {
        QVERIFY(messages.shown().isEmpty());
        QVERIFY(readBlocks.isEmpty());
        QCOMPARE(thirdRead.rows().rowCount(), std::size_t(200));
    }

    QCOMPARE(fileHash(folder.databasePath()), before);
    QCOMPARE(QDir(installation::databaseFolder(folder.path())).entryList(QDir::Files),
             QStringList{"yield.mgr"});
}

void TestStartup::cutShortWhileRunning_data() {
    QTest::addColumn<qint64>("keptBytes");  // -1: half the file
    QTest::newRow("emptied") << qint64(0);
    QTest::newRow("cut to half") << qint64(-1);
}

// The file emptied or cut short in place while the program runs is damage, not an empty
// database: a read tells the session, a save fails with the file's own fault.
void TestStartup::cutShortWhileRunning() {
    QFETCH(qint64, keptBytes);

    ProgramFolder& folder = makeFolder();
    storeRecords(folder);
    ScriptedMessages messages;
    QVERIFY(startedToMainWindow());
    QVERIFY(messages.shown().isEmpty());
    QVERIFY(modGlobal::objRecordStore->LoadSuppliers().ran());

    QFile file(folder.databasePath());
    QVERIFY(file.resize(keptBytes < 0 ? file.size() / 2 : keptBytes));

    QVERIFY(!modGlobal::objRecordStore->LoadSuppliers().ran());
    QVERIFY(!modGlobal::objRecordStore->LoadSuppliers().ran());
    QCOMPARE(messages.texts(), QStringList{kDamagedBox});
    const QList<QStringList> blocks = logBlocks(folder.errorLog());
    QCOMPARE(blocks.size(), 2);
    QCOMPARE(blocks.at(1).at(2), QStringLiteral("LoadSuppliers - DLL Function"));
    QVERIFY2(!blocks.at(1).at(4).contains(QStringLiteral("no such table")),
             qPrintable(blocks.at(1).at(4)));

    QStringList supplier{"S-900", "Late Seed", "", "", "", "", "", "", "", "", "", "", ""};
    QVERIFY(!modGlobal::objRecordStore->AddSupplier(supplier));
    QCOMPARE(messages.shown().size(), 2);
    const QStringList box = messages.shown().last().text.split(QStringLiteral("\r\n"));
    QCOMPARE(messages.shown().last().title, QStringLiteral("Crop"));
    QVERIFY2(testsupport::isDamageNumber(box.at(0).section(QLatin1Char(' '), -1).toInt()),
             qPrintable(box.join('|')));
    QVERIFY2(!box.at(2).contains(QStringLiteral("no such table")), qPrintable(box.at(2)));
}

void TestStartup::failedCheckIsNoEmptyList_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<TableDamage>("damage");
    QTest::addColumn<bool>("beforeStartUp");

    const QList<QPair<const char*, TableDamage>> damages = {
        {"a table page",
         [](const ProgramFolder& folder, const QString& table) {
             QVERIFY(testsupport::flipByteInRootPage(folder, table));
         }},
        {"an index page",
         [](const ProgramFolder& folder, const QString& table) {
             QVERIFY(testsupport::flipByteInRootPage(
                 folder, QStringLiteral("ux") + checkedKind(table).keyColumn));
         }},
        {"the last page", [](const ProgramFolder& folder,
                             const QString&) { QVERIFY(testsupport::flipByteInLastPage(folder)); }},
        {"random bytes mid-file",
         [](const ProgramFolder& folder, const QString&) {
             QVERIFY(testsupport::scrambleMiddleKilobyte(folder));
         }},
    };
    for (const char* table : {"tblSupplier", "tblExpense"})
        for (const auto& [name, damage] : damages)
            for (const bool before : {true, false})
                QTest::addRow("%s, %s, %s", table, name,
                              before ? "before start-up" : "during the session")
                    << QString::fromLatin1(table) << damage << before;
}

// A check or a window's list that could not be read on damage is not an empty one: no
// "No ... records" warning, no window, and one damaged-database box in the session,
// start-up's own when its page check found the damage first; every later choice says in a
// line of its own that its records can't be read.
void TestStartup::failedCheckIsNoEmptyList() {
    QFETCH(QString, table);
    QFETCH(TableDamage, damage);
    QFETCH(bool, beforeStartUp);
    const CheckedKind kind = checkedKind(table);

    ProgramFolder& folder = makeFolder();
    storeOwner(folder);
    testsupport::storeRowsWithLongNotes(folder, table, kind.keyColumn, kind.prefix, kind.nameColumn,
                                        200);
    if (beforeStartUp) damage(folder, table);
    ScriptedMessages messages;
    QVERIFY(startedToMainWindow());
    QCOMPARE(messages.texts(), beforeStartUp ? QStringList{kDamagedBox} : QStringList());
    if (!beforeStartUp) damage(folder, table);
    const QByteArray damaged = fileHash(folder.databasePath());
    const int blocksBefore = logBlocks(folder.errorLog()).size();

    QStringList expected{kDamagedBox};
    for (int round = 0; round < 2; ++round) {
        for (const auto& item : kind.items) {
            choose(item.first);
            if (beforeStartUp || round > 0 || item != kind.items.first())
                expected << kind.damagedLine;
        }
    }
    QCOMPARE(messages.texts(), expected);
    QVERIFY(modMain::mainWindow()->mdiArea()->subWindowList().isEmpty());
    // Each choice met the damage in a read of its own, and logged it.
    QVERIFY(logBlocks(folder.errorLog()).size() - blocksBefore >= 2 * kind.items.size());
    QCOMPARE(fileHash(folder.databasePath()), damaged);
}

void TestStartup::emptyTableStillWarns_data() {
    QTest::addColumn<QString>("table");
    QTest::newRow("no suppliers") << QStringLiteral("tblSupplier");
    QTest::newRow("no expenses") << QStringLiteral("tblExpense");
}

// A sound file whose table has no rows keeps each item's own warning, exactly.
void TestStartup::emptyTableStillWarns() {
    QFETCH(QString, table);
    const CheckedKind kind = checkedKind(table);
    ProgramFolder& folder = makeFolder();
    storeOwner(folder);
    ScriptedMessages messages;
    QVERIFY(startedToMainWindow());

    QStringList warnings;
    for (const auto& item : kind.items) {
        choose(item.first);
        warnings << item.second;
    }
    QCOMPARE(messages.texts(), warnings);
    for (const ui::Message& box : messages.shown()) QCOMPARE(box.icon, ui::Icon::Exclamation);
    QVERIFY(modMain::mainWindow()->mdiArea()->subWindowList().isEmpty());
    QVERIFY(!QFile::exists(folder.errorLogPath()));
}

void TestStartup::everyCauseIsToldAsItself_data() {
    QTest::addColumn<Damage>("cause");
    QTest::addColumn<Damage>("mend");
    QTest::addColumn<QString>("box");
    // Damage's box comes once a session, then a line of each item's own; the others' box
    // once a user action.
    QTest::addColumn<bool>("onceASession");
    // Root searches every folder: the program then reads as the farmer would.
    QTest::addColumn<bool>("obeyFileModes");
    // Each item waits for the lock before its box.
    QTest::addColumn<bool>("waitsForLock");

    const auto database = [](const ProgramFolder& folder) { return folder.databasePath(); };
    const auto silo = [](const ProgramFolder& folder) {
        return installation::databaseFolder(folder.path());
    };
    const auto flipFirstPageByte = [](const ProgramFolder& folder) {
        QFile file(folder.databasePath());
        QVERIFY(file.open(QIODevice::ReadWrite) && file.seek(600));
        const char byte = file.read(1).at(0);
        QVERIFY(file.seek(600) && file.write(QByteArray(1, static_cast<char>(~byte))) == 1);
    };
    const auto lockHolder = std::make_shared<std::unique_ptr<db::Connection>>();
    const QString notOpened = QStringLiteral(
        "The password in furrowmark.ini does not open silo/yield.mgr, or it was replaced by "
        "another file.");
    const QString cantBeRead = QStringLiteral("The file silo/yield.mgr can't be read.");

    QTest::newRow("locked by another program past the busy wait")
        << Damage([lockHolder](const ProgramFolder& folder) {
               *lockHolder = folder.connection();
               QVERIFY((*lockHolder)->open());
               QVERIFY((*lockHolder)->execute(QStringLiteral("BEGIN EXCLUSIVE;")));
           })
        << Damage([lockHolder](const ProgramFolder&) { lockHolder->reset(); }) << kInUseBox << false
        << false << true;
    QTest::newRow("file renamed away")
        << Damage([=](const ProgramFolder& folder) { QVERIFY(setAside(database(folder))); })
        << Damage([=](const ProgramFolder& folder) { QVERIFY(putBack(database(folder))); })
        << kNoLongerThereBox << false << false << false;
    QTest::newRow("folder moved away")
        << Damage([=](const ProgramFolder& folder) { QVERIFY(setAside(silo(folder))); })
        << Damage([=](const ProgramFolder& folder) { QVERIFY(putBack(silo(folder))); })
        << kNoLongerThereBox << false << false << false;
    QTest::newRow("folder made unsearchable")
        << Damage([=](const ProgramFolder& folder) {
               QVERIFY(QFile::setPermissions(silo(folder),
                                             QFileDevice::ReadOwner | QFileDevice::WriteOwner));
           })
        << Damage([=](const ProgramFolder& folder) {
               QVERIFY(QFile::setPermissions(silo(folder), QFileDevice::ReadOwner |
                                                               QFileDevice::WriteOwner |
                                                               QFileDevice::ExeOwner));
           })
        << notReadNowBox(cantBeRead,
                         QStringLiteral("unable to open database file (Permission denied)"))
        << false << true << false;
    QTest::newRow("journal path blocked") << Damage([](const ProgramFolder& folder) {
        QVERIFY(QDir().mkdir(installation::journalPath(folder.path())));
    }) << Damage([](const ProgramFolder& folder) {
        QVERIFY(QDir().rmdir(installation::journalPath(folder.path())));
    }) << notReadNowBox(cantBeRead, QStringLiteral("disk I/O error (Is a directory)"))
                                          << false << false << false;
    QTest::newRow("replaced by another installation's")
        << Damage([=](const ProgramFolder& folder) {
               const ProgramFolder other(ProgramFolder::Installation::Own);
               QVERIFY(setAside(database(folder)));
               QVERIFY(QFile::copy(other.databasePath(), database(folder)));
           })
        << Damage([=](const ProgramFolder& folder) { QVERIFY(putBack(database(folder))); })
        << notReadNowBox(notOpened, QStringLiteral("file is encrypted or is not a database"))
        << false << false << false;
    // A copy of this file given another password keeps its salt: another file all the same.
    QTest::newRow("replaced by another installation's with the same salt")
        << Damage([=](const ProgramFolder& folder) {
               const QString copy = folder.path() + QStringLiteral("/other.mgr");
               QVERIFY(QFile::copy(database(folder), copy));
               {
                   db::Connection other(copy, folder.password());
                   QVERIFY(other.open());
                   QVERIFY(other.execute(QStringLiteral("PRAGMA rekey = 'another1234';")));
               }
               QFile original(database(folder));
               QFile replacement(copy);
               QVERIFY(original.open(QIODevice::ReadOnly) && replacement.open(QIODevice::ReadOnly));
               QCOMPARE(replacement.read(16), original.read(16));
               QVERIFY(setAside(database(folder)));
               QVERIFY(QFile::rename(copy, database(folder)));
           })
        << Damage([=](const ProgramFolder& folder) { QVERIFY(putBack(database(folder))); })
        << notReadNowBox(notOpened, QStringLiteral("file is encrypted or is not a database"))
        << false << false << false;
    QTest::newRow("password changed")
        << Damage([](const ProgramFolder& folder) {
               QVERIFY(QFile::copy(folder.settingsPath(),
                                   folder.settingsPath() + QStringLiteral(".aside")));
               QVERIFY(installation::writeSettings(folder.path(), QStringLiteral("changed1234"),
                                                   installation::homePage(folder.path())));
           })
        << Damage([](const ProgramFolder& folder) { QVERIFY(putBack(folder.settingsPath())); })
        << notReadNowBox(notOpened, QStringLiteral("file is encrypted or is not a database"))
        << false << false << false;
    QTest::newRow("damaged first page") << Damage(flipFirstPageByte) << Damage(flipFirstPageByte)
                                        << kDamagedBox << true << false << false;
}

// Whatever stops a read, it is told as itself and never as "no records": each item that
// reads shows its cause's box (damage's once a session), opens no window and logs a block,
// and the file is left as it was. Once the cause is gone the same items open their windows,
// with no new start.
void TestStartup::everyCauseIsToldAsItself() {
    QFETCH(Damage, cause);
    QFETCH(Damage, mend);
    QFETCH(QString, box);
    QFETCH(bool, onceASession);
    QFETCH(bool, obeyFileModes);
    QFETCH(bool, waitsForLock);

    ProgramFolder& folder = makeFolder();
    storeOneOfEach(folder);
    ScriptedMessages messages;
    QVERIFY(startedToMainWindow());
    QVERIFY(messages.shown().isEmpty());
    const QByteArray sound = fileHash(folder.databasePath());
    cause(folder);
    const QByteArray before = fileHash(folder.databasePath());

    QStringList expected;
    {
        std::optional<testsupport::FileModesObeyed> asTheFarmerWould;
        if (obeyFileModes) {
            asTheFarmerWould.emplace();
            QVERIFY(asTheFarmerWould->obeyed());
        }
        for (const auto& [item, window] : kReadingItems) {
            const int blocksBefore = logBlocks(folder.errorLog()).size();
            const LockWaitWatch watch(modMain::mainWindow());
            choose(item);
            // While it waits the window paints and runs its timers under the hourglass, and
            // keeps the user's keys and clicks for after; the box comes with the pointer back.
            if (waitsForLock) {
                QVERIFY2(watch.firedDuringTheWait(), qPrintable(item));
                QVERIFY2(watch.hourglassDuringTheWait(), qPrintable(item));
                QVERIFY2(watch.paintedDuringTheWait(), qPrintable(item));
                QVERIFY2(!watch.inputTakenDuringTheWait(), qPrintable(item));
                QVERIFY2(watch.inputTakenAfterTheWait(), qPrintable(item));
                QVERIFY2(!QGuiApplication::overrideCursor(), qPrintable(item));
            }
            // Damage is told in its box once, then in a line that names what was not read.
            if (onceASession && !expected.isEmpty())
                QVERIFY2(messages.texts().size() == expected.size() + 1 &&
                             messages.texts().last().endsWith(damagedLine(QString())),
                         qPrintable(item + QStringLiteral(": ") + messages.texts().join('|')));
            expected << (expected.isEmpty() || !onceASession ? box : messages.texts().last());
            QVERIFY2(messages.texts() == expected,
                     qPrintable(item + QStringLiteral(": ") + messages.texts().join('|')));
            QVERIFY2(openWindows().isEmpty(), qPrintable(item + ": " + openWindows().join(',')));
            QVERIFY2(logBlocks(folder.errorLog()).size() > blocksBefore, qPrintable(item));
        }
    }
    for (const ui::Message& shown : messages.shown()) {
        QCOMPARE(shown.icon, ui::Icon::Exclamation);
        QCOMPARE(shown.title, QStringLiteral("Furrowmark"));
    }
    QCOMPARE(fileHash(folder.databasePath()), before);

    // Mended is mended: the next command reads the settings and the file as they are now.
    mend(folder);
    QCOMPARE(fileHash(folder.databasePath()), sound);
    messages.clear();
    for (const auto& [item, window] : kEveryReadingItem) {
        choose(item);
        QVERIFY2(openWindows().contains(window), qPrintable(item + ": " + openWindows().join(',')));
    }
    QCOMPARE(messages.texts(), QStringList());
}

void TestStartup::everyItemAnswersAfterDamage_data() {
    QTest::addColumn<QString>("damagedPage");
    QTest::newRow("a table page") << QStringLiteral("tblSupplier");
    QTest::newRow("an index page") << QStringLiteral("uxSupplierID");
}

// After the session's damage box every item that reads still answers: with its window,
// or with one box that says why not, never with nothing and never with "no records".
void TestStartup::everyItemAnswersAfterDamage() {
    QFETCH(QString, damagedPage);

    ProgramFolder& folder = makeFolder();
    storeOneOfEach(folder);
    ScriptedMessages messages;
    QVERIFY(startedToMainWindow());
    QVERIFY(testsupport::flipByteInRootPage(folder, damagedPage));
    const QByteArray damaged = fileHash(folder.databasePath());
    choose(QStringLiteral("mnuUtilsSuppliers"));
    QCOMPARE(messages.texts(), QStringList{kDamagedBox});

    int answeredByBox = 0;
    for (const auto& [item, window] : kEveryReadingItem) {
        const qsizetype boxesBefore = messages.shown().size();
        choose(item);
        const bool opened = openWindows().contains(window);
        const qsizetype boxes = messages.shown().size() - boxesBefore;
        QVERIFY2(opened != (boxes == 1), qPrintable(QStringLiteral("%1: %2 boxes, windows %3")
                                                        .arg(item)
                                                        .arg(boxes)
                                                        .arg(openWindows().join(','))));
        if (!opened) {
            ++answeredByBox;
            QCOMPARE(messages.shown().last().text,
                     damagedLine(QStringLiteral("The supplier records")));
        }
        modMain::mainWindow()->mdiArea()->closeAllSubWindows();
        QCoreApplication::processEvents();
    }
    // The items that read the suppliers met the damage.
    QVERIFY(answeredByBox >= 3);
    QCOMPARE(fileHash(folder.databasePath()), damaged);
}

void TestStartup::oneBoxPerUserAction_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<Damage>("cause");
    QTest::addColumn<Damage>("mend");
    QTest::addColumn<QString>("box");
    const auto setDatabaseAside = [](const ProgramFolder& folder) {
        QVERIFY(setAside(folder.databasePath()));
    };
    const auto putDatabaseBack = [](const ProgramFolder& folder) {
        QVERIFY(putBack(folder.databasePath()));
    };
    for (int i = 0; i < kGuardedItems; ++i)
        QTest::newRow(qPrintable(kReadingItems.at(i).first))
            << kReadingItems.at(i).first << kReadingItems.at(i).second << Damage(setDatabaseAside)
            << Damage(putDatabaseBack) << kNoLongerThereBox;
    // Each of the load's reads waits for the lock: the events processed meanwhile are still
    // the action's.
    const auto lockHolder = std::make_shared<std::unique_ptr<db::Connection>>();
    QTest::newRow("mnuUtilsEditExpenses, locked")
        << QStringLiteral("mnuUtilsEditExpenses") << QStringLiteral("frmEditExpenses")
        << Damage([lockHolder](const ProgramFolder& folder) {
               *lockHolder = folder.connection();
               QVERIFY((*lockHolder)->open());
               QVERIFY((*lockHolder)->execute(QStringLiteral("BEGIN EXCLUSIVE;")));
           })
        << Damage([lockHolder](const ProgramFolder&) { lockHolder->reset(); }) << kInUseBox;
}

// A guarded item whose check found records, and whose window's load then can't read its
// lists, says so in one box for the whole action, and opens nothing.
void TestStartup::oneBoxPerUserAction() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(Damage, cause);
    QFETCH(Damage, mend);
    QFETCH(QString, box);

    ProgramFolder& folder = makeFolder();
    storeOneOfEach(folder);
    ScriptedMessages messages;
    QVERIFY(startedToMainWindow());
    const QByteArray sound = fileHash(folder.databasePath());
    {
        // The cause comes once the check has found records, as the window is made.
        const OnFirstChild whenTheWindowIsMade(modMain::mainWindow()->mdiArea(),
                                               [&] { cause(folder); });
        choose(item);
        QVERIFY(whenTheWindowIsMade.ran());
    }
    QCOMPARE(messages.texts(), QStringList{box});
    QVERIFY2(openWindows().isEmpty(), qPrintable(openWindows().join(',')));
    QVERIFY(!logBlocks(folder.errorLog()).isEmpty());

    mend(folder);
    QCOMPARE(fileHash(folder.databasePath()), sound);
    messages.clear();
    choose(item);
    QCOMPARE(openWindows(), QStringList{window});
    QCOMPARE(messages.texts(), QStringList());
}

void TestStartup::aWindowOpensOnlyWithEveryListRead_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("table");
    // Each list a window's load reads beyond its item's check, in the order it reads them.
    const QList<std::tuple<const char*, const char*, QStringList>> windows = {
        {"mnuFileSeedChemicals", "frmAddSeedChem", {"tblSeedType", "tblCropType"}},
        {"mnuUtilsEditSeedChemFert",
         "frmEditSeedChem",
         {"tblSeedType", "tblCropType", "tblSeed", "tblChem", "tblFert"}},
        {"mnuFileAddExpenses", "frmAddExpenses", {"tblCropType"}},
        {"mnuUtilsEditExpenses", "frmEditExpenses", {"tblCropType"}},
        {"mnuFileSuppliers", "frmSupplier", {"tblSupplier"}},
    };
    for (const auto& [item, window, tables] : windows)
        for (const QString& table : tables)
            QTest::addRow("%s, %s", window, qPrintable(table))
                << QString::fromLatin1(item) << QString::fromLatin1(window) << table;
}

// A window's load reads all its lists, and one list that can't be read, first, last or
// between others that were, keeps the window shut: its reader's one box says why.
void TestStartup::aWindowOpensOnlyWithEveryListRead() {
    QFETCH(QString, item);
    QFETCH(QString, window);
    QFETCH(QString, table);

    ProgramFolder& folder = makeFolder();
    storeOneOfEach(folder);
    ScriptedMessages messages;
    QVERIFY(startedToMainWindow());
    folder.query(QStringLiteral("ALTER TABLE %1 RENAME TO %1Away;").arg(table));
    choose(item);
    QCOMPARE(messages.texts(),
             QStringList{notReadNowBox(QStringLiteral("The file silo/yield.mgr can't be read."),
                                       QStringLiteral("no such table: ") + table)});
    QVERIFY2(openWindows().isEmpty(), qPrintable(openWindows().join(',')));

    folder.query(QStringLiteral("ALTER TABLE %1Away RENAME TO %1;").arg(table));
    messages.clear();
    choose(item);
    QCOMPARE(openWindows(), QStringList{window});
    QCOMPARE(messages.texts(), QStringList());
}

// A save that meets another program's lock waits for it under the hourglass, and is stored
// once the lock is released within the wait, with the pointer back. What timers do
// meanwhile leaves it sound: its window, closed, goes only after the save, and a window
// chosen from the menu then opens once the save has returned, taking nothing from it.
void TestStartup::aSaveGoesOnWhenTheLockIsReleased() {
    // The lock is released within the program's own wait.
    db::setLockWaitTotal(db::kLockWaitTotal);
    ProgramFolder& folder = makeFolder();
    storeOneOfEach(folder);
    ScriptedMessages messages;
    QVERIFY(startedToMainWindow());
    choose(QStringLiteral("mnuFileSuppliers"));
    const QPointer<QMdiSubWindow> shown = modMain::mainWindow()->mdiArea()->activeSubWindow();
    QVERIFY(shown && shown->widget()->objectName() == QLatin1String("frmSupplier"));
    const QPointer<QWidget> form = shown->widget();
    for (int i = 0; i < 10; ++i)
        formdriver::type(formdriver::control<QLineEdit>(form, QStringLiteral("txtAdd(%1)").arg(i)),
                         QStringLiteral("v%1").arg(i));

    std::unique_ptr<db::Connection> holder = folder.connection();
    QVERIFY(holder->open());
    QVERIFY(holder->execute(QStringLiteral("BEGIN EXCLUSIVE;")));
    bool closedUnderHourglass = false;
    bool formKeptThroughTheWait = false;
    bool hourglassKeptAfterTheMenuCommand = false;
    const auto whileWaiting = [](int ms, std::function<void()> act) {
        auto timer = std::make_unique<QTimer>();
        timer->setSingleShot(true);
        QObject::connect(timer.get(), &QTimer::timeout, std::move(act));
        timer->start(ms);
        return timer;
    };
    const auto closing = whileWaiting(1000, [&] {
        closedUnderHourglass = db::waitingForLock() && hourglassShown();
        if (shown) shown->close();
    });
    // The menu command waits for the save; the wait goes on under the hourglass.
    const auto opening = whileWaiting(1300, [&] {
        formKeptThroughTheWait = db::waitingForLock() && !form.isNull();
        formdriver::menuItem(modMain::mainWindow(), QStringLiteral("mnuFileAddExpenses"))
            ->trigger();
        hourglassKeptAfterTheMenuCommand = db::waitingForLock() && hourglassShown();
    });
    const auto releasing = whileWaiting(1600, [&] { holder.reset(); });
    QElapsedTimer clock;
    clock.start();
    formdriver::click(form, "cmdSaveAdd");

    QVERIFY(closedUnderHourglass);
    QVERIFY(formKeptThroughTheWait);
    QVERIFY(hourglassKeptAfterTheMenuCommand);
    QVERIFY(clock.elapsed() < db::lockWaitTotal().count());
    QCOMPARE(messages.texts(),
             QStringList{QStringLiteral("New Supplier Record Saved! \r\n\r\nDo you want to add "
                                        "another Supplier record? ")});
    QVERIFY(!QGuiApplication::overrideCursor());
    QTRY_VERIFY(form.isNull());
    QCOMPARE(openWindows(), QStringList{QStringLiteral("frmAddExpenses")});
    const std::unique_ptr<db::Connection> reader = folder.connection();
    QVERIFY(reader->open());
    // Nothing of the save holds the file: it can be locked again at once.
    QVERIFY(reader->execute(QStringLiteral("BEGIN EXCLUSIVE;")));
    const std::optional<db::ResultSet> stored = reader->execute(
        QStringLiteral("SELECT Supplier FROM tblSupplier WHERE SupplierID = 'S-2';"));
    QVERIFY(stored && stored->rowCount() == 1);
    QCOMPARE(stored->value(QStringLiteral("Supplier")).toString(), QStringLiteral("v0"));
}

int main(int argc, char* argv[]) {
    if (argc == 3 && qstrcmp(argv[1], kHoldLock) == 0) {
        // A stand-in for a running instance: holds the lock until its input closes.
        ui::SingleInstance lock(QString::fromLocal8Bit(argv[2]));
        std::puts(lock.holdsLock() ? "held" : "not held");
        std::fflush(stdout);
        while (std::getchar() != EOF) {
        }
        return 0;
    }
    QApplication app(argc, argv);
    TestStartup test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_startup.moc"
