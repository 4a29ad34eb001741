/*
 * Helpers shared by the shell tests: finding a child window of the main window's MDI area by its
 * form's object name, climbing from an inner widget to the combo box or spin box around it,
 * opening a record window from a menu item, and storing owner, supplier, expense and weather rows
 * through parameterized inserts. listWindows builds the table of windows that have a record list.
 * Each entry names the window's menu item, form, list, record-number label, text box, save and
 * delete buttons, and its table and key column. It also holds two keys with the value each should
 * show, and a store function that writes one such row before the window opens.
 */
#include "tests/shell/ListWindows.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QtTest>

#include "tests/fieldrecords/FieldRecordsFixture.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ReportFixture.h"

namespace shelltests {

// Only the MDI area's sub-windows are searched, matched by the object name of the widget each
// wraps. The first match wins; nullptr comes back when none matches or a sub-window holds no
// widget.
QMdiSubWindow* childWindow(const frmMain& window, const QString& name) {
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == name) return sub;
    return nullptr;
}

QWidget* controlOf(QWidget* widget) {
    // Climbs while the parent is a combo box or spin box, so the line edit inside a spin box
    // yields the spin box, the one control a Tab stop counts. A null widget comes back as null.
    while (widget && widget->parentWidget() &&
           (qobject_cast<QComboBox*>(widget->parentWidget()) ||
            qobject_cast<QAbstractSpinBox*>(widget->parentWidget())))
        widget = widget->parentWidget();
    return widget;
}

QWidget* openRecordWindow(std::unique_ptr<frmMain>& main, const char* item, const char* form) {
    // Assigning destroys any main window the caller already held.
    main = std::make_unique<frmMain>();
    main->resize(1400, 900);
    main->show();
    QApplication::setActiveWindow(main.get());
    // Fails before any menu is touched when the window never becomes active.
    if (!QTest::qWaitForWindowActive(main.get())) return nullptr;
    formdriver::menuItem(main.get(), QString::fromLatin1(item))->trigger();
    // Lets events posted by the triggered action run before the sub-window is looked up.
    QApplication::processEvents();
    QMdiSubWindow* sub = childWindow(*main, QString::fromLatin1(form));
    return sub ? sub->widget() : nullptr;
}

void storeOwner(const testsupport::ProgramFolder& folder) {
    folder.query(QStringLiteral("INSERT INTO tblOwner (OwnerID, LName, FName, Address, City, "
                                "State, Zip, Email, FullName, FarmName) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                 {QStringLiteral("F-1"), QStringLiteral("Hollis"), QStringLiteral("Marta"),
                  QStringLiteral("4 Mill Lane"), QStringLiteral("Ashby"), QStringLiteral("NE"),
                  QStringLiteral("68001"), QStringLiteral("marta@example.org"),
                  QStringLiteral("Marta Hollis"), testsupport::kReportFarm});
}

// Every column but the key and name is fixed; City is always "Minot", the value the tests compare
// against after edits.
void storeSupplier(const testsupport::ProgramFolder& folder, const QString& key,
                   const QString& name) {
    folder.query(
        QStringLiteral("INSERT INTO tblSupplier (SupplierID, Supplier, Address, City, "
                       "State, Zip, Phone, FAX, Contact, Email, URL, Notes) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
        {key, name, QStringLiteral("12 Elevator Rd"), QStringLiteral("Minot"), QStringLiteral("ND"),
         QStringLiteral("58701"), QStringLiteral("701-555-0100"), QString(),
         QStringLiteral("Ada Lund"), QString(), QString(), QStringLiteral("Seed and feed")});
}

namespace {

// Only the key and FieldName vary; the ten cost columns take 10 through 100 in steps of 10.
void storeExpense(const testsupport::ProgramFolder& folder, const QString& key,
                  const QString& field) {
    folder.query(QStringLiteral("INSERT INTO tblExpense (ExpID, Crop, FieldName, Seed, Chem, "
                                "Fert, Fuel, Labor, Maint, Repairs, Utils, Parts, Other, Notes, "
                                "AddDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
                 {key, QStringLiteral("Barley"), field, 10.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0,
                  80.0, 90.0, 100.0, QStringLiteral("first note"), QStringLiteral("2024-06-01")});
}

// `low` fills LowTemp, the column the weather entry shows; every other column is fixed.
void storeWeather(const testsupport::ProgramFolder& folder, const QString& key,
                  const QString& low) {
    folder.query(
        QStringLiteral("INSERT INTO tblWeather (WeatherID, ListDate, LowTemp, HighTemp, "
                       "WindDir, WindSpeed, Sky, Humidity, GeneralCond, Notes) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?);"),
        {key, QStringLiteral("2025-05-03"), low, QStringLiteral("72"), QStringLiteral("Southwest"),
         QStringLiteral("12"), QStringLiteral("Partly Cloudy"), QStringLiteral("30.1 rising"),
         QStringLiteral("Dry"), QStringLiteral("Frost")});
}

// The three lists share one menu item and form and differ in control names, table, key column and
// key prefix. The prefix "SID-" gives the keys "SID-1" and "SID-2". Each shows FieldName.
ListWindow applicationWindow(fieldrecords::Kind kind, const char* list, const char* recordNumber,
                             const char* box, const char* table, const char* keyColumn,
                             const char* save, const char* remove, const QString& prefix) {
    return {
        "mnuUtilsEditSeedChemFert",
        "frmEditSeedChem",
        list,
        recordNumber,
        box,
        table,
        keyColumn,
        "FieldName",
        save,
        remove,
        {prefix + "1", prefix + "2"},
        {QStringLiteral("North 40"), QStringLiteral("Creek flat")},
        [kind](const testsupport::ProgramFolder& folder, const QString& key, const QString& field) {
            // `kind` is captured by value, so the function stays valid after this call returns;
            // only FieldName is passed to the record store.
            fieldtests::storeRecord(folder, kind, key, {{"FieldName", field}});
        }};
}

}  // namespace

const QList<ListWindow>& listWindows() {
    using fieldrecords::Kind;
    // A function-local static, built once on the first call and kept for the program's life. The
    // data-driven tests use each entry's position as their row index, so reordering changes what a
    // row tests.
    static const QList<ListWindow> windows{
        applicationWindow(Kind::Seed, "lvSeed", "lblIDSeed", "txtSeed(0)", "tblSeed", "SeedID",
                          "cmdSaveSeed", "cmdDeleteSeed", "SID-"),
        applicationWindow(Kind::Chem, "lvChem", "lblIDChem", "txtChem(0)", "tblChem", "ChemID",
                          "cmdSaveChem", "cmdDeleteChem", "CID-"),
        applicationWindow(Kind::Fert, "lvFert", "lblIDFert", "txtFert(0)", "tblFert", "FertID",
                          "cmdSaveFert", "cmdDeleteFert", "FID-"),
        {"mnuUtilsEditExpenses",
         "frmEditExpenses",
         "lvExp",
         "lblID",
         "txtBox(0)",
         "tblExpense",
         "ExpID",
         "FieldName",
         "cmdSave",
         "cmdDelete",
         {"EID-1", "EID-2"},
         {"Home quarter", "Creek flat"},
         storeExpense},
        {"mnuUtilsSuppliers",
         "frmSupplier",
         "lvSupplier",
         "lblID",
         "txtEdit(0)",
         "tblSupplier",
         "SupplierID",
         "Supplier",
         "cmdSaveEdit",
         "cmdDeleteEdit",
         {"S-1", "S-2"},
         {"Prairie Seed Co", "Dakota Fuel"},
         storeSupplier},
        {"mnuUtilsEditWeather",
         "frmEditWeather",
         "lvWeather",
         "lblID",
         "txtBox(0)",
         "tblWeather",
         "WeatherID",
         "LowTemp",
         "cmdSave",
         "cmdDelete",
         {"W-1", "W-2"},
         {"41", "38"},
         storeWeather},
    };
    return windows;
}

}  // namespace shelltests
