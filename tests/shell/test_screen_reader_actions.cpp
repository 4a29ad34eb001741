#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "platform/db/LockWait.h"
#include "platform/ui/BusyPointer.h"
#include "shell/frmMain.h"
#include "tests/fieldrecords/FieldRecordsFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "windowkit/modGlobal.h"

using fieldtests::FormFixture;
using testsupport::ScriptedMessages;

namespace {

// What a screen reader does to `accessible`: its press action, which arrives over the
// accessibility bus, past a modal box and past the input a lock wait holds back.
bool pressAsAScreenReader(QAccessibleInterface* accessible) {
    if (!accessible || !accessible->actionInterface()) return false;
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

bool pressAsAScreenReader(QWidget* control) {
    return pressAsAScreenReader(QAccessible::queryAccessibleInterface(control));
}

// A menu item as a screen reader finds it: a child of its menu's accessible interface.
QAccessibleInterface* accessibleItem(const QWidget* window, const QString& name) {
    QAction* action = formdriver::menuItem(window, name);
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(menu);
        for (int i = 0; accessible && i < accessible->childCount(); ++i)
            if (accessible->child(i)->object() == action) return accessible->child(i);
    }
    return nullptr;
}

QWidget* openByMenu(FormFixture& fixture, const char* item, const char* form) {
    formdriver::menuItem(&fixture.window(), QString::fromLatin1(item))->trigger();
    return fixture.window().findChild<QWidget*>(QString::fromLatin1(form));
}

void fillSupplier(QWidget* form) {
    for (int i = 0; i < 10; ++i)
        formdriver::type(formdriver::control<QLineEdit>(form, QStringLiteral("txtAdd(%1)").arg(i)),
                         QStringLiteral("v%1").arg(i));
}

int rows(const FormFixture& fixture, const QString& table) {
    return fixture.folder()
        .query(QStringLiteral("SELECT COUNT(*) FROM %1;").arg(table))
        .valueAt(0)
        .toInt();
}

// A record window that asks "add another?" after a save: how it opens and is filled.
struct AddWindow {
    std::function<QWidget*(FormFixture&)> open;
    std::function<void(const FormFixture&, QWidget* form)> fill;
    const char* save;
    const char* exit;
    QString table;
};

}  // namespace
Q_DECLARE_METATYPE(AddWindow)

class ScreenReaderActionsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        ui::showLockWaits();
    }

    // The program's end asked for while a supplier's save waits for another program's
    // lock: by a screen reader's File > Exit, or by the window system closing the main
    // window. The save ends as it would have (stored and its question asked, or its box
    // saying it was not, when the lock outlasts the wait), and only then does the program
    // end, with no box after it.
    void theProgramEndsAfterTheSaveThatWaits_data() {
        QTest::addColumn<bool>("byScreenReader");
        QTest::addColumn<bool>("lockReleased");
        QTest::newRow("File > Exit, the lock released") << true << true;
        QTest::newRow("the main window closed, the lock released") << false << true;
        QTest::newRow("File > Exit, the lock outlasting the wait") << true << false;
    }
    void theProgramEndsAfterTheSaveThatWaits() {
        QFETCH(bool, byScreenReader);
        QFETCH(bool, lockReleased);
        FormFixture fixture;
        QVERIFY(fixture.isValid());
        bool ended = false;
        modGlobal::setProgramEnd([&ended] { ended = true; });
        ScriptedMessages messages;
        int boxesBeforeTheEnd = 0;
        messages.onShow([&](const ui::Message&) { boxesBeforeTheEnd += ended ? 0 : 1; });
        const QPointer<QWidget> form = openByMenu(fixture, "mnuFileSuppliers", "frmSupplier");
        QVERIFY(form);
        fillSupplier(form);
        const int before = rows(fixture, QStringLiteral("tblSupplier"));

        std::unique_ptr<db::Connection> holder = fixture.folder().connection();
        QVERIFY(holder->open());
        QVERIFY(holder->execute(QStringLiteral("BEGIN EXCLUSIVE;")));
        bool askedDuringTheWait = false;
        bool endedAtOnce = true;
        QTimer::singleShot(200, this, [&] {
            askedDuringTheWait = db::waitingForLock();
            if (byScreenReader)
                QVERIFY(pressAsAScreenReader(accessibleItem(&fixture.window(), "mnuFileExit")));
            else
                fixture.window().close();
            endedAtOnce = ended;
        });
        QTimer::singleShot(500, this, [&] {
            if (lockReleased) holder.reset();
        });
        formdriver::click(form, "cmdSaveAdd");
        holder.reset();

        QVERIFY(askedDuringTheWait);
        QVERIFY(!endedAtOnce);
        QTRY_VERIFY(ended);
        QCOMPARE(boxesBeforeTheEnd, messages.shown().size());
        const int stored = fixture.folder()
                               .query(QStringLiteral("SELECT COUNT(*) FROM tblSupplier "
                                                     "WHERE Supplier = 'v0';"))
                               .valueAt(0)
                               .toInt();
        if (lockReleased) {
            QCOMPARE(messages.texts(),
                     QStringList{QStringLiteral("New Supplier Record Saved! \r\n\r\nDo you want "
                                                "to add another Supplier record? ")});
            QCOMPARE(stored, 1);
            QCOMPARE(rows(fixture, QStringLiteral("tblSupplier")), before + 1);
        } else {
            QVERIFY(!messages.texts().isEmpty());
            QCOMPARE(messages.texts().last(), QStringLiteral("Supplier Record was NOT Saved! "));
            QCOMPARE(stored, 0);
        }
    }

    // Save pressed by a screen reader a second time while the first save waits for another
    // program's lock: it waits for the first, whose window then closes, and is not run; the
    // record is stored once.
    void aSecondSaveWaitsForTheFirst() {
        FormFixture fixture;
        QVERIFY(fixture.isValid());
        ScriptedMessages messages;
        const QPointer<QWidget> form = openByMenu(fixture, "mnuFileSuppliers", "frmSupplier");
        QVERIFY(form);
        fillSupplier(form);
        const int before = rows(fixture, QStringLiteral("tblSupplier"));
        auto* save = formdriver::control<QAbstractButton>(form, "cmdSaveAdd");
        int clicks = 0;
        connect(save, &QAbstractButton::clicked, this, [&clicks] { ++clicks; });

        std::unique_ptr<db::Connection> holder = fixture.folder().connection();
        QVERIFY(holder->open());
        QVERIFY(holder->execute(QStringLiteral("BEGIN EXCLUSIVE;")));
        bool pressedDuringTheWait = false;
        QTimer::singleShot(200, this, [&] {
            pressedDuringTheWait = db::waitingForLock() && pressAsAScreenReader(save);
        });
        QTimer::singleShot(600, this, [&] { holder.reset(); });
        formdriver::click(form, "cmdSaveAdd");
        holder.reset();

        QVERIFY(pressedDuringTheWait);
        QCOMPARE(clicks, 2);
        QTRY_VERIFY(form.isNull());
        QCOMPARE(rows(fixture, QStringLiteral("tblSupplier")), before + 1);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("New Supplier Record Saved! \r\n\r\nDo you want "
                                            "to add another Supplier record? ")});
    }

    // Commands chosen while a supplier's save waits for another program's lock run once the
    // save has returned, in the order they were chosen: none while the save then waits
    // again, for the answer to its "add another?" question, and none after one chosen as
    // the save returns.
    void commandsChosenDuringASaveRunAfterItInTurn() {
        FormFixture fixture;
        QVERIFY(fixture.isValid());
        ScriptedMessages messages;
        const QPointer<QWidget> form = openByMenu(fixture, "mnuFileSuppliers", "frmSupplier");
        QVERIFY(form);
        fillSupplier(form);
        const auto opened = [&fixture] {
            QStringList names;
            for (const QMdiSubWindow* child :
                 fixture.window().mdiArea()->subWindowList(QMdiArea::CreationOrder))
                names << child->widget()->objectName();
            return names;
        };

        std::unique_ptr<db::Connection> holder = fixture.folder().connection();
        QVERIFY(holder->open());
        QVERIFY(holder->execute(QStringLiteral("BEGIN EXCLUSIVE;")));
        // Once the save waits, a screen reader chooses File > Add Weather, and the other
        // program lets its lock go.
        bool chosenDuringTheWait = false;
        QTimer whileWaiting;
        connect(&whileWaiting, &QTimer::timeout, this, [&] {
            if (!db::waitingForLock()) return;
            whileWaiting.stop();
            chosenDuringTheWait =
                pressAsAScreenReader(accessibleItem(&fixture.window(), "mnuFileAddWeather"));
            holder.reset();
        });
        whileWaiting.start(0);
        QStringList openDuringTheQuestion;
        messages.onShow([&](const ui::Message&) {
            // The question's own event loop turns while the user reads it.
            QCoreApplication::processEvents();
            openDuringTheQuestion = opened();
        });
        messages.answer(ui::Answer::Yes);  // another one: the window stays
        formdriver::click(form, "cmdSaveAdd");
        // Chosen as the save returns, before the program is back in its event loop.
        formdriver::menuItem(&fixture.window(), QStringLiteral("mnuFileSeedChemicals"))->trigger();

        QVERIFY(chosenDuringTheWait);
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("New Supplier Record Saved! \r\n\r\nDo you want "
                                            "to add another Supplier record? ")});
        QCOMPARE(openDuringTheQuestion, QStringList{QStringLiteral("frmSupplier")});
        QTRY_COMPARE(opened(),
                     (QStringList{QStringLiteral("frmSupplier"), QStringLiteral("frmAddWeather"),
                                  QStringLiteral("frmAddSeedChem")}));
        QCOMPARE(messages.shown().size(), 1);
    }

    // Close This Page pressed by a screen reader while the window's "add another?" question
    // is up, then No: the window stays while it asks and is gone after the answer, the
    // record stored once.
    void closeDuringTheQuestionClosesAfterIt_data() {
        QTest::addColumn<AddWindow>("window");
        const auto byMenu = [](const char* item, const char* form) {
            return [item, form](FormFixture& fixture) { return openByMenu(fixture, item, form); };
        };
        QTest::newRow("supplier") << AddWindow{
            byMenu("mnuFileSuppliers", "frmSupplier"),
            [](const FormFixture&, QWidget* form) { fillSupplier(form); }, "cmdSaveAdd", "cmdExit",
            QStringLiteral("tblSupplier")};
        QTest::newRow("expense") << AddWindow{
            byMenu("mnuFileAddExpenses", "frmAddExpenses"),
            [](const FormFixture&, QWidget* form) {
                formdriver::type(formdriver::control<QComboBox>(form, "cboBox")->lineEdit(),
                                 QStringLiteral("Barley"));
                formdriver::type(formdriver::control<QLineEdit>(form, "txtBox(0)"),
                                 QStringLiteral("North 40"));
            },
            "cmdSave", "cmdExit", QStringLiteral("tblExpense")};
        QTest::newRow("weather") << AddWindow{
            byMenu("mnuFileAddWeather", "frmAddWeather"),
            [](const FormFixture&, QWidget* form) {
                for (int i = 0; i < 3; ++i)
                    formdriver::type(
                        formdriver::control<QLineEdit>(form, QStringLiteral("txtBox(%1)").arg(i)),
                        QStringLiteral("4%1").arg(i));
                for (int i = 0; i < 3; ++i) {
                    auto* box =
                        formdriver::control<QComboBox>(form, QStringLiteral("cboBox(%1)").arg(i));
                    if (box->isEditable())
                        formdriver::type(box->lineEdit(), QStringLiteral("Fair"));
                    else
                        box->setCurrentIndex(1);
                }
            },
            "cmdSave", "cmdExit", QStringLiteral("tblWeather")};
        QTest::newRow("seeding") << AddWindow{
            [](FormFixture& fixture) { return fixture.open(fieldtests::Form::Add); },
            [](const FormFixture& fixture, QWidget*) { fixture.fillValid(fieldtests::Kind::Seed); },
            "cmdSaveSeed", "cmdExit", QStringLiteral("tblSeed")};
    }
    void closeDuringTheQuestionClosesAfterIt() {
        QFETCH(AddWindow, window);
        FormFixture fixture;
        QVERIFY(fixture.isValid());
        ScriptedMessages messages;
        const QPointer<QWidget> form = window.open(fixture);
        QVERIFY(form);
        window.fill(fixture, form);
        const int before = rows(fixture, window.table);
        auto* exit = formdriver::control<QAbstractButton>(form, QString::fromLatin1(window.exit));
        bool exitClicked = false;
        connect(exit, &QAbstractButton::clicked, this, [&exitClicked] { exitClicked = true; });
        bool asked = false;
        bool clickedDuringTheQuestion = false;
        bool openDuringTheQuestion = false;
        messages.onShow([&](const ui::Message& message) {
            if (message.buttons != ui::Buttons::YesNo || asked) return;
            asked = true;
            if (!pressAsAScreenReader(exit)) return;
            // The press clicks a moment later, while the question waits for its answer.
            clickedDuringTheQuestion = QTest::qWaitFor([&exitClicked] { return exitClicked; });
            openDuringTheQuestion = form && form->isVisible();
        });
        messages.answer(ui::Answer::No);
        formdriver::click(form, window.save);

        QVERIFY2(asked, qPrintable(messages.texts().join(" | ")));
        QVERIFY(clickedDuringTheQuestion);
        QVERIFY(openDuringTheQuestion);
        QTRY_VERIFY(form.isNull());
        QCOMPARE(rows(fixture, window.table), before + 1);
        QCOMPARE(messages.shown().size(), 1);
    }
};

QTEST_MAIN(ScreenReaderActionsTest)
#include "test_screen_reader_actions.moc"
