/*
 * Checks that a database with no suppliers blocks seeding until a supplier is added, then records
 * a seeding with that supplier. The test drives the main window through its menu actions and reads
 * the MDI area to see which forms are open. `WindowFolder` supplies the database that is counted
 * and queried. `ScriptedMessages` records the text of every message box and hands out queued
 * answers, so each `answer` call must come before the click that asks the question.
 */
#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTextEdit>
#include <QtTest>
#include <memory>

#include "shell/frmMain.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WindowFolder.h"
#include "windowkit/modGlobal.h"

using formdriver::click;
using formdriver::control;
using formdriver::type;
using testsupport::ScriptedMessages;
using testsupport::WindowFolder;

namespace {

// Compared whole, with its CR LF pairs and trailing space, so any change to the form's wording
// fails the first check.
const QString kNoSupplierForSeeding = QStringLiteral(
    "No Supplier records were found! \r\n\r\nYou must add at least one Supplier record before "
    "\r\nadding any seed, chemical or fertilizer records. ");

// Returns the inner widget of the first sub-window with that object name, or nullptr; the test
// uses nullptr to confirm a form has closed.
QWidget* openedWindow(const frmMain& window, const QString& name) {
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name) return sub->widget();
    return nullptr;
}

// Finds a menu action by object name and triggers it the way a menu click would.
void choose(const frmMain& window, const char* item) {
    control<QAction>(&window, QString::fromLatin1(item))->trigger();
}

}  // namespace

// What the supplier window opens up: starting from a database without suppliers, the
// first supplier is added through its window, and a seeding can then be recorded with it.
class TestSupplierRoad : public QObject {
    Q_OBJECT

  private slots:
    // Runs once, before every test function.
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        // The main window's end would end the test program.
        modGlobal::setProgramEnd([] {});
    }

    void firstSupplierThenASeeding() {
        WindowFolder folder;
        QVERIFY(folder.isValid());
        // An empty supplier table is what makes the seeding menu refuse below.
        QCOMPARE(folder.count(QStringLiteral("tblSupplier")), 0);
        // Created before the first menu choice so that the refusal message is captured.
        ScriptedMessages messages;
        auto window = std::make_unique<frmMain>();
        window->show();

        // Without a supplier the seeding form does not open.
        choose(*window, "mnuFileSeedChemicals");
        QCOMPARE(messages.texts(), QStringList{kNoSupplierForSeeding});
        // The refusal opens no form, so the MDI area stays empty.
        QVERIFY(window->mdiArea()->subWindowList().isEmpty());

        // Cleared so that each later comparison sees only the messages from its own step.
        messages.clear();
        choose(*window, "mnuFileSuppliers");
        QWidget* suppliers = openedWindow(*window, QStringLiteral("frmSupplier"));
        QVERIFY(suppliers);
        const QStringList supplier{"Prairie Co-op",
                                   "12 Elevator Rd",
                                   "Minot",
                                   "ND",
                                   "58701",
                                   "701-555-0100",
                                   "",
                                   "Ann Lee",
                                   "",
                                   ""};
        // Fills txtAdd(0) through txtAdd(9) from the ten entries by index; an empty entry leaves
        // its box blank.
        for (int i = 0; i < 10; ++i)
            type(control<QLineEdit>(suppliers, QStringLiteral("txtAdd(%1)").arg(i)), supplier[i]);
        messages.answer(ui::Answer::No);  // no other supplier: the window closes
        click(suppliers, "cmdSaveAdd");
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("New Supplier Record Saved! \r\n\r\nDo you want to add "
                                            "another Supplier record? ")});
        // QTRY_VERIFY polls while events are processed, because the form may close only after the
        // click returns.
        QTRY_VERIFY(!openedWindow(*window, QStringLiteral("frmSupplier")));
        db::ResultSet stored = folder.query(QStringLiteral("SELECT * FROM tblSupplier;"));
        QCOMPARE(stored.rowCount(), std::size_t{1});
        // The first supplier is numbered S-1.
        QCOMPARE(stored.value("SupplierID").toString(), QStringLiteral("S-1"));
        QCOMPARE(stored.value("Supplier").toString(), QStringLiteral("Prairie Co-op"));

        // Now the seeding form opens and offers the new supplier.
        messages.clear();
        choose(*window, "mnuFileSeedChemicals");
        // With a supplier stored, no message is shown this time.
        QCOMPARE(messages.texts(), QStringList());
        QWidget* seeding = openedWindow(*window, QStringLiteral("frmAddSeedChem"));
        QVERIFY(seeding);
        // findText returns -1 when the new supplier is not in this list, which fails the next
        // check.
        auto* supplierList = control<QComboBox>(seeding, "cboSeed(2)");
        const int offered = supplierList->findText(QStringLiteral("Prairie Co-op"));
        QVERIFY(offered >= 0);
        supplierList->setCurrentIndex(offered);
        const auto box = [&](int i) {
            return control<QLineEdit>(seeding, QStringLiteral("txtSeed(%1)").arg(i));
        };
        type(box(0), QStringLiteral("North 40"));
        control<QComboBox>(seeding, "cboSeed(0)")->setEditText(QStringLiteral("Hybrid"));
        type(box(1), QStringLiteral("P1197"));
        type(box(2), QStringLiteral("Pioneer"));
        type(box(3), QStringLiteral("40"));
        // Clicking this option button is what gives the "Pounds" amount type checked below.
        QTest::mouseClick(control<QAbstractButton>(seeding, "optSeed(0)"), Qt::LeftButton);
        type(box(4), QStringLiteral("1234.56"));
        control<QComboBox>(seeding, "cboSeed(1)")->setEditText(QStringLiteral("Corn"));
        type(box(5), QStringLiteral("Planter"));
        type(box(6), QStringLiteral("32"));
        type(box(7), QStringLiteral("160"));
        control<QDateEdit>(seeding, "datSeed")->setDate(QDate(2025, 5, 3));
        type(control<QTextEdit>(seeding, "rtSeed"), QStringLiteral("First planting"));
        // Yes keeps the seeding form open, so the only message is the question itself.
        messages.answer(ui::Answer::Yes);
        click(seeding, "cmdSaveSeed");
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("New Planting Record Saved! \r\n\r\nDo you want to add "
                                            "another Planting record? ")});

        db::ResultSet seed = folder.query(QStringLiteral("SELECT * FROM tblSeed;"));
        QCOMPARE(seed.rowCount(), std::size_t{1});
        QCOMPARE(seed.value("SeedID").toString(), QStringLiteral("SID-1"));
        QCOMPARE(seed.value("Supplier").toString(), QStringLiteral("Prairie Co-op"));
        QCOMPARE(seed.value("FieldName").toString(), QStringLiteral("North 40"));
        QCOMPARE(seed.value("SeedAmountType").toString(), QStringLiteral("Pounds"));
        QCOMPARE(seed.value("SeedCost").toDouble(), 1234.56);
        // The picked date is stored as ISO text, 2025-05-03.
        QCOMPARE(seed.value("AppDate").toString(), QStringLiteral("2025-05-03"));

        // Destroys the main window while the folder and the scripted messages still exist.
        window.reset();
    }
};

// Creates the application object and runs the private slots in declaration order.
QTEST_MAIN(TestSupplierRoad)
#include "test_supplier_road.moc"
