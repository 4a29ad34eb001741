// The edit form of seeding, chemical and fertilizer records: its load, its lists, the row
// click and the keys that copy a row, the update and its failures, deleting, sorting and
// Close. The values stored back and the dates are tested by test_field_edit_*.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextEdit>
#include <QtTest>
#include <tuple>

#include "shell/frmMain.h"
#include "store/Amounts.h"
#include "store/RecordLayouts.h"
#include "tests/fieldrecords/EditFormSteps.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/StoreFixture.h"
#include "tests/support/StoredValues.h"
#include "windowkit/DatePicker.h"
#include "windowkit/Dates.h"
#include "windowkit/TextLimit.h"
#include "windowkit/modGlobal.h"

using namespace fieldtests;
using testsupport::ScriptedMessages;

// Each slot below builds its own FormFixture and store, stores the records it needs, opens the
// form through the main window and then checks widgets, the message boxes shown and the stored
// rows. Slots named with _data feed one row at a time to the slot of the same name.
class EditFormTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before any slot. Several boxes later compare their title with the name set here,
    // and the form's window title at the load check begins with it.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Furrowmark")); }
    // Runs before every slot and every data row. It puts back US English because
    // rowClickTakesStoredDate switches the default locale partway through. Cell texts such as
    // 4/10/2024, read month first, and the grouped 1,234.56 depend on this locale.
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The Utilities item opens the form; its load lists every stored record of each
    // kind, fills the pick lists (suppliers as stored, duplicates too) and leaves every
    // field empty, no unit chosen and no record selected.
    void loadState() {
        // The fixture is checked before any use, so a store that failed to set up stops the test
        // at once instead of failing later on empty lists.
        FormFixture f;
        QVERIFY(f.isValid());
        // Adds a fourth supplier whose name repeats one already stored. The expected entries at
        // the end of this test show it appended last, in stored order, with both copies kept.
        f.folder().query(QStringLiteral(
            "INSERT INTO tblSupplier (SupplierID, Supplier) VALUES ('S-4', 'Ag Partners');"));
        // Three records of each kind, keyed key(kind, 1) to key(kind, 3), so each list must show
        // exactly these three keys.
        for (Kind kind : fieldrecords::kKinds)
            for (int i = 1; i <= 3; ++i) storeRecord(f.folder(), kind, key(kind, i));
        // The ScriptedMessages object records every box shown while it lives. Its empty texts()
        // after opening the form proves that loading asks nothing.
        ScriptedMessages messages;
        // Leaves text on the clipboard so the check that follows the open can show that loading
        // the form emptied it.
        QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
        QWidget* form = f.open(Form::Edit);
        QVERIFY(form);
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QCOMPARE(form->windowTitle(), QStringLiteral("Furrowmark  -  4.2.2"));
        // Integer division gives the expected pixel size: 14670 / 15 = 978 wide and 8295 / 15 =
        // 553 high.
        QCOMPARE(form->size(), QSize(14670 / 15, 8295 / 15));
        // After the load, the shared record set has not run and no shared item is left set.
        QVERIFY(!modGlobal::rsShared.ran());
        QVERIFY(!modGlobal::itmShared);
        // The crop entries are compared with the crop table's column as returned by sortedColumn,
        // and not with the order the rows were inserted.
        const QStringList crops =
            sortedColumn(f.folder(), QStringLiteral("SELECT CropType FROM tblCropType;"));
        for (Kind kind : fieldrecords::kKinds) {
            QCOMPARE(formdriver::keys(f.lv(kind)),
                     (QStringList{key(kind, 1), key(kind, 2), key(kind, 3)}));
            // Each panel starts empty, and the label holding the selected key stays hidden even
            // though it exists on the form.
            QVERIFY(panelEmpty(f, kind));
            QVERIFY(!f.lblID(kind)->isVisibleTo(form));
            QCOMPARE(entries(f.cbo(kind, 1)), crops);
            QCOMPARE(entries(f.cbo(kind, 2)),
                     (QStringList{"Prairie Co-op", "Ag Partners", "Midland Seed", "Ag Partners"}));
        }
        // The chemical and fertilizer type lists have fixed entry counts that do not depend on
        // stored records.
        QCOMPARE(f.cbo(Kind::Chem, 0)->count(), 70);
        QCOMPARE(f.cbo(Kind::Fert, 0)->count(), 21);
    }

    // Sixteen columns each, their headers and widths by kind.
    void listColumns_data() {
        // Each row gives a kind, its sixteen header texts and its sixteen expected widths. The
        // widths are in the units the test later converts section sizes into, by multiplying by
        // 15.
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QStringList>("headers");
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("seeding") << Kind::Seed
                                 << QStringList{"ID",           "Field Name / Location",
                                                "Type",         "Seed No",
                                                "Manufacturer", "Supplier",
                                                "Units",        "Units Type",
                                                "Cost",         "Crop",
                                                "Applicator",   "UPA",
                                                "UPA Qty",      "Acres",
                                                "App Date",     "Notes"}
                                 << QList<int>{800,  2000, 1440, 1200, 1500, 1500, 1000, 1200,
                                               1000, 1500, 1500, 1000, 1100, 1000, 1200, 1200};
        QTest::newRow("chemical") << Kind::Chem
                                  << QStringList{"ID",      "Field",        "Chemical",
                                                 "Number",  "Manufacturer", "Supplier",
                                                 "Units",   "Unit Type",    "Cost",
                                                 "Crop",    "Applicator",   "UPA",
                                                 "UPA Qty", "Acres",        "App Date",
                                                 "Notes"}
                                  << QList<int>{800,  2000, 1440, 1000, 1500, 1500, 1000, 1200,
                                                1000, 1500, 1500, 1000, 1100, 1000, 1200, 1200};
        QTest::newRow("fertilizer")
            << Kind::Fert << QStringList{"ID",           "Field",    "Type",       "Number",
                                         "Manufacturer", "Supplier", "Units",      "Units Type",
                                         "Cost",         "Crop",     "Applicator", "UPA",
                                         "UPA Qty",      "Acres",    "App Date",   "Notes"}
            << QList<int>{800,  2000, 1500, 1000, 1500, 1500, 1000, 1200,
                          1000, 1500, 1500, 1000, 1100, 1000, 1200, 1200};
    }
    // The section sizes are multiplied by 15, and each expected width is first rounded down to a
    // multiple of 15. For example, 2000 / 15 * 15 = 1995, 1100 becomes 1095, 800 becomes 795 and
    // 1000 becomes 990, while 1440, 1500 and 1200 stay as they are.
    void listColumns() {
        QFETCH(Kind, kind);
        QFETCH(QStringList, headers);
        QFETCH(QList<int>, widths);
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(Form::Edit));
        QAbstractItemView* list = f.lv(kind);
        // A list with more or fewer than sixteen columns fails here, before the loop reads headers
        // by index.
        QCOMPARE(formdriver::columnCount(list), 16);
        QStringList shown;
        QList<int> twips;
        for (int i = 0; i < 16; ++i) {
            shown << list->model()->headerData(i, Qt::Horizontal).toString();
            twips << formdriver::header(list)->sectionSize(i) * 15;
        }
        QCOMPARE(shown, headers);
        QList<int> expected;
        for (int width : widths) expected << width / 15 * 15;
        QCOMPARE(twips, expected);
        // The headers must take clicks, because columnSorting sorts by clicking them.
        QCOMPARE(formdriver::header(list)->sectionsClickable(), true);
    }

    // A row's cells: the stored texts, the cost grouped and the rate plain to two
    // decimals, the date in the short form with its four-digit year; Null stays empty.
    void listCells_data() {
        // Each row's map overrides the values storeRecord would otherwise store; keys written with
        // %1 name the kind's own column. The empty map of the complete row stores the defaults,
        // whose cells are listed in full.
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("complete") << QVariantMap{}
                                  << QStringList{
                                         "CID-1",    "North 40",      "Roundup",   "P1197",
                                         "Pioneer",  "Prairie Co-op", "40",        "Gals",
                                         "1,234.56", "Corn",          "Planter",   "12.25",
                                         "Qts",      "160",           "4/10/2024", "Dry spring"};
        // Worked cells: a cost of 1234.567 rounds and groups to 1,234.57; a rate of 1234.5 shows
        // as 1234.50, with two decimals but no grouping; an amount of 7 shows as 7.
        QTest::newRow("rounded and plain")
            << QVariantMap{{"%1Cost", 1234.567}, {"RatePerAcre", 1234.5}, {"%1Amount", 7}}
            << QStringList{"CID-1",    "North 40",      "Roundup",   "P1197",
                           "Pioneer",  "Prairie Co-op", "7",         "Gals",
                           "1,234.57", "Corn",          "Planter",   "1234.50",
                           "Qts",      "160",           "4/10/2024", "Dry spring"};
        // A cost below one keeps its leading zero, 0.05. A year from the 1920s is shown with all
        // four digits, so it cannot be read as a year of this century.
        QTest::newRow("small cost")
            << QVariantMap{{"%1Cost", 0.05}, {"AppDate", "1925-01-02"}}
            << QStringList{"CID-1", "North 40", "Roundup",  "P1197",     "Pioneer", "Prairie Co-op",
                           "40",    "Gals",     "0.05",     "Corn",      "Planter", "12.25",
                           "Qts",   "160",      "1/2/1925", "Dry spring"};
        // Null notes, cost, date and manufacturer each give an empty cell, not a zero or a
        // placeholder text.
        QTest::newRow("nulls") << QVariantMap{{"Notes", QVariant()},
                                              {"%1Cost", QVariant()},
                                              {"AppDate", QVariant()},
                                              {"Manufacturer", QVariant()}}
                               << QStringList{"CID-1", "North 40",      "Roundup", "P1197",
                                              "",      "Prairie Co-op", "40",      "Gals",
                                              "",      "Corn",          "Planter", "12.25",
                                              "Qts",   "160",           "",        ""};
    }
    // One chemical record is stored per row, and its cells are read by key, so the test does not
    // depend on row position.
    void listCells() {
        QFETCH(QVariantMap, values);
        QFETCH(QStringList, cells);
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), Kind::Chem, QStringLiteral("CID-1"), values);
        QVERIFY(f.open(Form::Edit));
        const QStringList shown = f.cells(Kind::Chem, QStringLiteral("CID-1"));
        // An empty list means no row carried the key; checking this first gives a clearer failure
        // than the comparison that follows.
        QVERIFY(!shown.isEmpty());
        QCOMPARE(shown, cells);
    }

    // A row click copies the record into the panel and selects it; the label stays
    // hidden.
    void rowClickCopiesRecord() {
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), Kind::Chem, QStringLiteral("CID-1"));
        // The second record differs from the first in field, type, both units, cost and date, so
        // every panel value checked later can only have come from the clicked row. Its type text
        // is missing from the type list's entries, yet the combo still shows it.
        storeRecord(f.folder(), Kind::Chem, QStringLiteral("CID-2"),
                    {{"FieldName", "Creek flat"},
                     {"%1Type", "Not in the list"},
                     {"%1AmountType", "Pts"},
                     {"RatePerAcreQty", "Gals"},
                     {"%1Cost", 98765.4},
                     {"AppDate", "2023-05-02"}});
        QVERIFY(f.open(Form::Edit));
        // clickRow returns false when no row holds the key, which stops the test before the panel
        // is read.
        QVERIFY(f.clickRow(Kind::Chem, QStringLiteral("CID-2")));
        QCOMPARE(f.lblID(Kind::Chem)->text(), QStringLiteral("CID-2"));
        QVERIFY(!f.lblID(Kind::Chem)->isVisibleTo(f.form()));
        QCOMPARE(f.txt(Kind::Chem, 0)->text(), QStringLiteral("Creek flat"));
        QCOMPARE(f.cbo(Kind::Chem, 0)->currentText(), QStringLiteral("Not in the list"));
        QCOMPARE(f.txt(Kind::Chem, 1)->text(), QStringLiteral("P1197"));
        QCOMPARE(f.txt(Kind::Chem, 2)->text(), QStringLiteral("Pioneer"));
        QCOMPARE(f.cbo(Kind::Chem, 2)->currentText(), QStringLiteral("Prairie Co-op"));
        QCOMPARE(f.txt(Kind::Chem, 3)->text(), QStringLiteral("40"));
        // For a chemical record, the stored amount type Pts leaves the first unit button checked
        // and the rate unit Gals leaves the third rate button checked.
        QVERIFY(f.opt(Kind::Chem, 0)->isChecked());
        // The cost is put back into the text box in the same grouped two-decimal form as the list:
        // 98765.4 becomes 98,765.40.
        QCOMPARE(f.txt(Kind::Chem, 4)->text(), QStringLiteral("98,765.40"));
        QCOMPARE(f.cbo(Kind::Chem, 1)->currentText(), QStringLiteral("Corn"));
        QCOMPARE(f.txt(Kind::Chem, 5)->text(), QStringLiteral("Planter"));
        QCOMPARE(f.txt(Kind::Chem, 6)->text(), QStringLiteral("12.25"));
        QVERIFY(f.optRate(Kind::Chem, 2)->isChecked());
        QCOMPARE(f.txt(Kind::Chem, 7)->text(), QStringLiteral("160"));
        QCOMPARE(f.dat(Kind::Chem)->date(), QDate(2023, 5, 2));
        QCOMPARE(f.rt(Kind::Chem)->toPlainText(), QStringLiteral("Dry spring"));
        // After the click, the form is left with the plain arrow cursor.
        QCOMPARE(f.form()->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(!modGlobal::itmShared);
        // The other panels are untouched.
        QVERIFY(panelEmpty(f, Kind::Seed));
        QVERIFY(panelEmpty(f, Kind::Fert));
    }

    // The arrows on a list copy the row they move to, as a click does; Enter, the keypad's
    // Enter and Space copy the row they are on again, and so does a double-click.
    void theKeysCopyTheRowTheyAreOn_data() {
        // Each data row names one of the three keys that copy the current row again.
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void theKeysCopyTheRowTheyAreOn() {
        QFETCH(int, key);
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), Kind::Fert, QStringLiteral("FID-1"));
        storeRecord(f.folder(), Kind::Fert, QStringLiteral("FID-2"), {{"FieldName", "Creek flat"}});
        QVERIFY(f.open(Form::Edit));
        QAbstractItemView* list = f.lv(Kind::Fert);
        // Gives the list the focus so the key clicks that follow reach it.
        list->setFocus(Qt::TabFocusReason);
        // With no current row, the first Down lands on the top row and the second on the next one,
        // which in stored order is FID-2.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(formdriver::currentRow(list), f.row(Kind::Fert, QStringLiteral("FID-2")));
        QCOMPARE(f.lblID(Kind::Fert)->text(), QStringLiteral("FID-2"));
        // Typing into the field name makes the panel differ from the record, so the check after
        // the key press proves that the row was copied again.
        f.type(f.txt(Kind::Fert, 0), QStringLiteral("Typed"));
        QTest::keyClick(list, static_cast<Qt::Key>(key));
        QCOMPARE(f.lblID(Kind::Fert)->text(), QStringLiteral("FID-2"));
        QCOMPARE(f.txt(Kind::Fert, 0)->text(), QStringLiteral("Creek flat"));
        // Up moves the current row to the one above and copies it, just as a click would.
        QTest::keyClick(list, Qt::Key_Up);
        QCOMPARE(f.lblID(Kind::Fert)->text(), QStringLiteral("FID-1"));
        QCOMPARE(f.txt(Kind::Fert, 0)->text(), QStringLiteral("North 40"));
        // Clear empties the panel, so the double-click further down has to fill it again on its
        // own.
        f.click(f.button("cmdClear", Kind::Fert));
        QVERIFY(panelEmpty(f, Kind::Fert));

        // Aims at the middle of the visible part of FID-2's row. The intersection with the
        // viewport keeps the point inside even when the row is partly scrolled out of view.
        const QPoint place = formdriver::rowRect(list, f.row(Kind::Fert, QStringLiteral("FID-2")))
                                 .intersected(list->viewport()->rect())
                                 .center();
        // A user's double-click: a click, then the second press that makes it double.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, place);
        QCOMPARE(f.lblID(Kind::Fert)->text(), QStringLiteral("FID-2"));
        QCOMPARE(f.txt(Kind::Fert, 0)->text(), QStringLiteral("Creek flat"));
    }

    // A row click first unsets the units: a unit text that matches no button leaves
    // none chosen rather than the last record's, and the update asks for one.
    void rowClickResetsUnits() {
        FormFixture f;
        QVERIFY(f.isValid());
        // FID-1 uses the exact unit text Tons for both units. FID-2 has a lower-case unit and a
        // Null rate unit, and neither matches any button, so only a reset can leave no button
        // checked.
        storeRecord(f.folder(), Kind::Fert, QStringLiteral("FID-1"),
                    {{"%1AmountType", "Tons"}, {"RatePerAcreQty", "Tons"}});
        storeRecord(f.folder(), Kind::Fert, QStringLiteral("FID-2"),
                    {{"%1AmountType", "tons"}, {"RatePerAcreQty", QVariant()}});
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(Kind::Fert, QStringLiteral("FID-1")));
        // The second unit button and the second rate button stand for Tons.
        QVERIFY(f.opt(Kind::Fert, 1)->isChecked());
        QVERIFY(f.optRate(Kind::Fert, 1)->isChecked());
        QVERIFY(f.clickRow(Kind::Fert, QStringLiteral("FID-2")));
        QVERIFY(noUnitChosen(f, Kind::Fert));
        // With no unit chosen, Save warns with exactly this text. The Null ModDate shows the
        // warning stopped the update before anything was stored.
        f.click(f.button("cmdSave", Kind::Fert));
        QCOMPARE(messages.texts(),
                 QStringList{QStringLiteral("Select Ferterlizer Units Type (Pounds or Tons)! ")});
        QVERIFY(storedRecord(f.folder(), Kind::Fert, QStringLiteral("FID-2"))
                    .value(QStringLiteral("ModDate"))
                    .isNull());
    }

    // A row click takes the record's stored date, never its shown text: read back under
    // another locale, 4/10/2024 would become the 4th of October. A day before the picker's
    // first day is shown, the range reaching back to it for that record only; a row with
    // no day after one with a day shows today, marked, and never the other record's date.
    void rowClickTakesStoredDate_data() {
        // One data row per kind, named by kindName, so every kind's picker is checked.
        QTest::addColumn<Kind>("kind");
        for (Kind kind : fieldrecords::kKinds) QTest::newRow(qPrintable(kindName(kind))) << kind;
    }
    void rowClickTakesStoredDate() {
        QFETCH(Kind, kind);
        FormFixture f;
        QVERIFY(f.isValid());
        // Four records: an ordinary day, a day earlier than the picker's usual first day, a Null
        // date and a text that is no date at all.
        storeRecord(f.folder(), kind, key(kind, 1), {{"AppDate", "2024-04-10"}});
        storeRecord(f.folder(), kind, key(kind, 2), {{"AppDate", "2001-06-30"}});
        storeRecord(f.folder(), kind, key(kind, 3), {{"AppDate", QVariant()}});
        storeRecord(f.folder(), kind, key(kind, 4), {{"AppDate", "not a date"}});
        QVERIFY(f.open(Form::Edit));
        // Under the US locale set by init, the date cell reads month first.
        QCOMPARE(f.cells(kind, key(kind, 1)).value(14), QStringLiteral("4/10/2024"));
        // The default locale is switched only after the list is filled. A click that parsed the
        // shown text would now read it day first and land on the wrong day.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        DatePicker* picker = qobject_cast<DatePicker*>(f.dat(kind));
        QVERIFY(picker);
        // The picker's usual earliest day, to which its minimum returns after a record with an
        // earlier day has been left.
        const QDate first(2006, 12, 31);
        QVERIFY(f.clickRow(kind, key(kind, 1)));
        QCOMPARE(picker->date(), QDate(2024, 4, 10));
        QVERIFY(!picker->standsIn());
        QVERIFY(f.clickRow(kind, key(kind, 2)));
        QCOMPARE(picker->date(), QDate(2001, 6, 30));
        // The minimum moves back to the record's own day, so the picker can show it.
        QCOMPARE(picker->minimumDate(), QDate(2001, 6, 30));
        // Records 3 and 4 are each clicked right after record 1, so a date is already on show. The
        // picker must then change to today, marked, with its usual minimum, rather than keep
        // record 1's date.
        for (int row : {3, 4}) {
            QVERIFY(f.clickRow(kind, key(kind, 1)));
            QVERIFY(f.clickRow(kind, key(kind, row)));
            QCOMPARE(picker->date(), QDate::currentDate());
            QVERIFY(picker->standsIn());
            QCOMPARE(picker->minimumDate(), first);
        }
        // Record 2 first lowers the minimum; Clear then restores today, the usual minimum and an
        // unmarked picker.
        QVERIFY(f.clickRow(kind, key(kind, 2)));
        f.click(f.button("cmdClear", kind));
        QCOMPARE(picker->date(), QDate::currentDate());
        QCOMPARE(picker->minimumDate(), first);
        QVERIFY(!picker->standsIn());
    }

    // The round trip: a row, its click, a change, the update. The record keeps its
    // number and AddDate and gets a ModDate; the list shows the new values; whichever
    // answer, the panel is empty and nothing is selected.
    void updateRoundTrip_data() {
        // The flag is the scripted answer to the update-another question; either answer must leave
        // the same state.
        QTest::addColumn<bool>("another");
        QTest::newRow("update another: yes") << true;
        QTest::newRow("update another: no") << false;
    }
    void updateRoundTrip() {
        QFETCH(bool, another);
        FormFixture f;
        QVERIFY(f.isValid());
        for (int i = 1; i <= 3; ++i) storeRecord(f.folder(), Kind::Chem, key(Kind::Chem, i));
        ScriptedMessages messages;
        // This answer is given to the first question box the form shows, which here is the
        // update-another question.
        messages.answer(another ? ui::Answer::Yes : ui::Answer::No);
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(Kind::Chem, QStringLiteral("CID-2")));
        // The cost is typed with a group separator, and the stored value checked below is the
        // plain number 2000.75.
        f.type(f.txt(Kind::Chem, 4), QStringLiteral("2,000.75"));
        f.type(f.txt(Kind::Chem, 3), QStringLiteral("2.5"));
        // The first unit button and the third rate button are chosen; the stored texts checked
        // below, Pts and Gals, follow from them.
        f.click(f.opt(Kind::Chem, 0));
        f.click(f.optRate(Kind::Chem, 2));
        formdriver::pickDate(f.dat(Kind::Chem), QDate(2024, 5, 1));
        f.typeCombo(f.cbo(Kind::Chem, 1), QStringLiteral("Oats"));
        // Taken one second early because ModDate is stored without fractions of a second. A stamp
        // cut down to whole seconds could otherwise fall just before a time taken in the middle of
        // that same second.
        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);

        f.click(f.button("cmdSave", Kind::Chem));
        // The success box joins its two sentences with two line breaks and asks whether to update
        // another record.
        QCOMPARE(messages.texts(), QStringList{"Chemical Record Updated! " + kCrlf + kCrlf +
                                               "Do you want to update another Chemical record? "});
        const ui::Message& box = messages.shown().first();
        QCOMPARE(box.title, QStringLiteral("Record Updated Successfully"));
        QCOMPARE(box.buttons, ui::Buttons::YesNo);
        QCOMPARE(box.icon, ui::Icon::Question);
        QCOMPARE(box.defaultButton, 2);

        const QVariantMap stored = storedRecord(f.folder(), Kind::Chem, QStringLiteral("CID-2"));
        QCOMPARE(stored.value(QStringLiteral("ChemCost")).toDouble(), 2000.75);
        QCOMPARE(stored.value(QStringLiteral("ChemAmount")).toInt(), 2);
        QCOMPARE(stored.value(QStringLiteral("ChemAmountType")).toString(), QStringLiteral("Pts"));
        QCOMPARE(stored.value(QStringLiteral("RatePerAcreQty")).toString(), QStringLiteral("Gals"));
        QCOMPARE(stored.value(QStringLiteral("FieldCrop")).toString(), QStringLiteral("Oats"));
        QCOMPARE(stored.value(QStringLiteral("AppDate")).toString(), QStringLiteral("2024-05-01"));
        // AddDate keeps the value storeRecord gave it; only ModDate is written by the update.
        QCOMPARE(stored.value(QStringLiteral("AddDate")).toString(),
                 QStringLiteral("2024-04-10 08:00:00"));
        const QDateTime modified =
            QDateTime::fromString(stored.value(QStringLiteral("ModDate")).toString(),
                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(modified.isValid());
        QVERIFY(modified >= before && modified <= QDateTime::currentDateTime());
        // Only the chosen record gets a ModDate. The unchanged row count shows the update changed
        // an existing row instead of adding a new one.
        for (int other : {1, 3})
            QVERIFY(storedRecord(f.folder(), Kind::Chem, key(Kind::Chem, other))
                        .value(QStringLiteral("ModDate"))
                        .isNull());
        QCOMPARE(f.folder().count(QStringLiteral("tblChem")), 3);

        QVERIFY(panelEmpty(f, Kind::Chem));
        // After the update, focus goes back to the chemical field-name box.
        QCOMPARE(f.focusName(), QStringLiteral("txtChem(0)"));
        // The list is filled again in key order, and its cells show the new cost, grouped, and the
        // new crop.
        QCOMPARE(formdriver::keys(f.lv(Kind::Chem)), (QStringList{"CID-1", "CID-2", "CID-3"}));
        QCOMPARE(f.cells(Kind::Chem, QStringLiteral("CID-2")).value(8), QStringLiteral("2,000.75"));
        QCOMPARE(f.cells(Kind::Chem, QStringLiteral("CID-2")).value(9), QStringLiteral("Oats"));
        QVERIFY(!modGlobal::itmShared);
    }

    // What the farmer types goes into a stored note as typed: Enter gives the note's own
    // line break, a no-break space stays one.
    void typedNotesStoredAsTyped() {
        FormFixture f;
        QVERIFY(f.isValid());
        // The existing note already holds a CR LF line break.
        storeRecord(f.folder(), Kind::Chem, key(Kind::Chem, 1), {{"Notes", "Old\r\nnote"}});
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(Kind::Chem, key(Kind::Chem, 1)));
        QTextEdit* notes = f.rt(Kind::Chem);
        // The cursor is moved to the end so the Return key adds a line after the existing text
        // rather than splitting it.
        notes->setFocus();
        notes->moveCursor(QTextCursor::End);
        QTest::keyClick(notes, Qt::Key_Return);
        QTest::keyClicks(notes, QStringLiteral("40\u00A0acres"));
        f.click(f.button("cmdSave", Kind::Chem));
        QCOMPARE(messages.shown().size(), 1);
        // The typed Return is stored as the same CR LF as the existing break, and the no-break
        // space is stored as itself, not as a plain space.
        QCOMPARE(storedRecord(f.folder(), Kind::Chem, key(Kind::Chem, 1)).value("Notes").toString(),
                 QStringLiteral("Old\r\nnote\r\n40\u00A0acres"));
    }

    // A seeding record's per-acre unit is always pounds.
    void seedingRateIsPounds() {
        FormFixture f;
        QVERIFY(f.isValid());
        // The stored rate unit is Bushels, but saving writes Pounds in its place.
        storeRecord(f.folder(), Kind::Seed, QStringLiteral("SID-1"),
                    {{"RatePerAcreQty", "Bushels"}, {"%1AmountType", "Pounds"}});
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(Kind::Seed, QStringLiteral("SID-1")));
        // For seeding, the first unit button stands for Pounds.
        QVERIFY(f.opt(Kind::Seed, 0)->isChecked());
        f.click(f.button("cmdSave", Kind::Seed));
        QCOMPARE(messages.shown().size(), 1);
        const QVariantMap stored = storedRecord(f.folder(), Kind::Seed, QStringLiteral("SID-1"));
        QCOMPARE(stored.value(QStringLiteral("RatePerAcreQty")).toString(),
                 QStringLiteral("Pounds"));
        QCOMPARE(stored.value(QStringLiteral("SeedAmountType")).toString(),
                 QStringLiteral("Pounds"));
    }

    // Texts with apostrophes and statement fragments go in through the add form, show in
    // the edit form's list and come back through its update unchanged.
    void quotedTextsRoundTrip() {
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        // The records are entered through the add form, so the texts pass through both forms'
        // saves. cmdExit then closes the add form before the edit form is opened.
        QVERIFY(f.open(Form::Add));
        f.fillValid(Kind::Fert);
        const QString field = QStringLiteral("O'Brien's back forty");
        // Text shaped like a statement. The single remaining row and the unchanged stored text
        // show it was stored as data and never run.
        const QString injected = QStringLiteral("x'); DELETE FROM tblFert; --");
        f.type(f.txt(Kind::Fert, 0), field);
        f.type(f.txt(Kind::Fert, 2), injected);
        // The doubled apostrophe must come back doubled, not merged into one.
        f.typeCombo(f.cbo(Kind::Fert, 0), QStringLiteral("Farmer's own '' blend"));
        f.click(f.button("cmdSave", Kind::Fert));
        QCOMPARE(messages.shown().size(), 1);
        f.click(f.control<QPushButton>(QStringLiteral("cmdExit")));

        QVERIFY(f.open(Form::Edit));
        const QStringList row = f.cells(Kind::Fert, QStringLiteral("FID-1"));
        QVERIFY(!row.isEmpty());
        QCOMPARE(row.at(1), field);
        QCOMPARE(row.at(4), injected);
        QVERIFY(f.clickRow(Kind::Fert, QStringLiteral("FID-1")));
        QCOMPARE(f.txt(Kind::Fert, 0)->text(), field);
        f.rt(Kind::Fert)->setPlainText(QStringLiteral("can't ' OR 1=1 --"));
        // Clears the add form's box from the record, so only the update's box is counted.
        messages.clear();
        f.click(f.button("cmdSave", Kind::Fert));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().title, QStringLiteral("Record Updated Successfully"));

        const QVariantMap stored = storedRecord(f.folder(), Kind::Fert, QStringLiteral("FID-1"));
        QCOMPARE(stored.value(QStringLiteral("FieldName")).toString(), field);
        QCOMPARE(stored.value(QStringLiteral("Manufacturer")).toString(), injected);
        QCOMPARE(stored.value(QStringLiteral("FertType")).toString(),
                 QStringLiteral("Farmer's own '' blend"));
        QCOMPARE(stored.value(QStringLiteral("Notes")).toString(),
                 QStringLiteral("can't ' OR 1=1 --"));
        QCOMPARE(f.folder().count(QStringLiteral("tblFert")), 1);
        QCOMPARE(f.cells(Kind::Fert, QStringLiteral("FID-1")).value(1), field);
    }

    // Save with no record selected warns and changes nothing, not even blanks.
    void updateWithoutSelection_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("first");
        // The first line of the warning differs by kind; the rest of the text is shared.
        QTest::newRow("seeding") << Kind::Seed << "No Seeding/Planting Record Selected! ";
        QTest::newRow("chemical") << Kind::Chem << "No Chemical Record Selected! ";
        QTest::newRow("fertilizer") << Kind::Fert << "No Fertilizer Record Selected! ";
    }
    void updateWithoutSelection() {
        QFETCH(Kind, kind);
        QFETCH(QString, first);
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1));
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        // Clicked, then cleared: the row stays highlighted, nothing is selected.
        QVERIFY(f.clickRow(kind, key(kind, 1)));
        f.click(f.button("cmdClear", kind));
        // The panel is filled with valid values, so a missing selection is the only reason left to
        // refuse.
        f.fillValid(kind);
        // The padded text is still padded after the refusal, so the warning comes before any
        // trimming.
        f.txt(kind, 0)->setText(QStringLiteral("  spaced  "));

        f.click(f.button("cmdSave", kind));
        QCOMPARE(messages.texts(),
                 QStringList{first + kCrlf + "Use the Add Seed/Chemical/Fertilizer Records " +
                             kCrlf + "option to add new records. "});
        const ui::Message& box = messages.shown().first();
        QCOMPARE(box.icon, ui::Icon::Exclamation);
        QCOMPARE(box.buttons, ui::Buttons::Ok);
        QCOMPARE(box.title, QStringLiteral("Furrowmark"));
        QCOMPARE(f.txt(kind, 0)->text(), QStringLiteral("  spaced  "));
        QVERIFY(storedRecord(f.folder(), kind, key(kind, 1)).value("ModDate").isNull());
    }

    // An update trims the text boxes of the other panels too.
    void updateTrimsEveryPanel() {
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), Kind::Chem, QStringLiteral("CID-1"));
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(Kind::Chem, QStringLiteral("CID-1")));
        // Padded text in the chemical panel and in the two other panels. The save trims all three,
        // though only the chemical record is stored.
        f.txt(Kind::Chem, 1)->setText(QStringLiteral(" P-77 "));
        f.txt(Kind::Fert, 0)->setText(QStringLiteral("  Lot 9  "));
        f.txt(Kind::Seed, 5)->setText(QStringLiteral(" Drill"));
        f.click(f.button("cmdSave", Kind::Chem));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(storedRecord(f.folder(), Kind::Chem, QStringLiteral("CID-1"))
                     .value(QStringLiteral("ChemNumber"))
                     .toString(),
                 QStringLiteral("P-77"));
        // The fertilizer and seeding boxes are trimmed in place even though those panels were not
        // saved.
        QCOMPARE(f.txt(Kind::Fert, 0)->text(), QStringLiteral("Lot 9"));
        QCOMPARE(f.txt(Kind::Seed, 5)->text(), QStringLiteral("Drill"));
    }

    // A failing update: the store's box and its log block, then the form's; the entries
    // and the selection stay, the list still shows the stored values, and the same
    // update can be made again.
    void failedUpdateKeepsEntries() {
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), Kind::Chem, QStringLiteral("CID-1"));
        // The trigger aborts every update on tblChem, so the form's update fails inside the store.
        f.folder().query(
            QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON tblChem "
                           "BEGIN SELECT RAISE(ABORT, 'forced failure'); END;"));
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(Kind::Chem, QStringLiteral("CID-1")));
        f.type(f.txt(Kind::Chem, 4), QStringLiteral("55.5"));

        f.click(f.button("cmdSave", Kind::Chem));
        // Two boxes: first the store's, whose title is Crop and whose text ends with the function
        // name, then the form's own error box.
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().at(0).title, QStringLiteral("Crop"));
        QVERIFY(messages.shown().at(0).text.endsWith(QLatin1String("Function: UpdateChemical")));
        const ui::Message& box = messages.shown().at(1);
        QCOMPARE(box.text, QStringLiteral("Chemical Record was NOT updated! "));
        QCOMPARE(box.title, QStringLiteral(" ERROR"));
        QCOMPARE(box.icon, ui::Icon::Critical);
        // The typed cost, the other entries, the chosen unit button and the selected key all stay
        // as they were.
        QCOMPARE(f.txt(Kind::Chem, 4)->text(), QStringLiteral("55.5"));
        QCOMPARE(f.txt(Kind::Chem, 0)->text(), QStringLiteral("North 40"));
        QVERIFY(f.opt(Kind::Chem, 2)->isChecked());
        QCOMPARE(f.lblID(Kind::Chem)->text(), QStringLiteral("CID-1"));
        // The list still shows the stored cost, since the failed update did not fill it again.
        QCOMPARE(f.cells(Kind::Chem, QStringLiteral("CID-1")).value(8), QStringLiteral("1,234.56"));
        QCOMPARE(storedRecord(f.folder(), Kind::Chem, QStringLiteral("CID-1"))
                     .value(QStringLiteral("ChemCost"))
                     .toDouble(),
                 1234.56);
        // The error log gets the function name and the store's own message.
        const QString log = f.folder().errorLog();
        QVERIFY(log.contains(QLatin1String("UpdateChemical - DLL Function")));
        QVERIFY(log.contains(QLatin1String("forced failure")));

        // Once the trigger is gone, the same Save works without clicking the row again, which
        // shows the selection was kept.
        f.folder().query(QStringLiteral("DROP TRIGGER refuse;"));
        messages.clear();
        f.click(f.button("cmdSave", Kind::Chem));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(storedRecord(f.folder(), Kind::Chem, QStringLiteral("CID-1"))
                     .value(QStringLiteral("ChemCost"))
                     .toDouble(),
                 55.5);
        // The new cost 55.5 shows in the list as 55.50.
        QCOMPARE(f.cells(Kind::Chem, QStringLiteral("CID-1")).value(8), QStringLiteral("55.50"));
    }

    // Delete with nothing selected warns, also after Clear has emptied the fields of a
    // chosen row, which then shows chosen no more.
    void deleteWithoutSelection_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("message");
        QTest::newRow("seeding") << Kind::Seed << "No Seeding/Planting Record Selected! ";
        QTest::newRow("chemical") << Kind::Chem << "No Chemical Record Selected! ";
        QTest::newRow("fertilizer") << Kind::Fert << "No Fertilizer Record Selected! ";
    }
    void deleteWithoutSelection() {
        QFETCH(Kind, kind);
        QFETCH(QString, message);
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1));
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        // The first Delete comes before any click; the second comes after a click followed by
        // Clear. Both must give the same warning.
        f.click(f.button("cmdDelete", kind));
        QVERIFY(f.clickRow(kind, key(kind, 1)));
        f.click(f.button("cmdClear", kind));
        // Clear also drops the list's selection, so no row shows as chosen.
        QCOMPARE(f.lv(kind)->selectionModel()->selectedRows().size(), 0);
        f.click(f.button("cmdDelete", kind));
        QCOMPARE(messages.texts(), (QStringList{message, message}));
        for (const ui::Message& box : messages.shown()) {
            QCOMPARE(box.icon, ui::Icon::Exclamation);
            QCOMPARE(box.title, QStringLiteral("Furrowmark"));
        }
        // Neither attempt deleted anything.
        QCOMPARE(f.folder().count(table(kind)), 1);
    }

    // Declining the store's question keeps the record, in the store and in the list,
    // and empties the panel; the message's icon differs by kind.
    void deleteDeclined_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QString>("message");
        QTest::addColumn<ui::Icon>("icon");
        // The first message is the question the form asks, the second the notice shown once the
        // deletion has been declined.
        QTest::newRow("seeding") << Kind::Seed << "Delete this Seed Record?"
                                 << "Selected Seeding/Planting Record was NOT Deleted"
                                 << ui::Icon::Exclamation;
        QTest::newRow("chemical") << Kind::Chem << "Delete this Chemical Record?"
                                  << "Selected Chemical Record was NOT Deleted" << ui::Icon::None;
        QTest::newRow("fertilizer")
            << Kind::Fert << "Delete this Fertilizer Record?"
            << "Selected Fertilizer Record was NOT Deleted" << ui::Icon::None;
    }
    void deleteDeclined() {
        QFETCH(Kind, kind);
        QFETCH(QString, question);
        QFETCH(QString, message);
        QFETCH(ui::Icon, icon);
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1));
        storeRecord(f.folder(), kind, key(kind, 2));
        ScriptedMessages messages;
        // No is given to the confirmation question.
        messages.answer(ui::Answer::No);
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(kind, key(kind, 2)));
        f.click(f.button("cmdDelete", kind));
        QCOMPARE(messages.texts(),
                 (QStringList{question + kCrlf + kCrlf + "Once deleted it can't be recovered!",
                              message}));
        QCOMPARE(messages.shown().at(0).title, QStringLiteral("** WARNING **"));
        const ui::Message& box = messages.shown().at(1);
        // The notice uses an exclamation icon for seeding and no icon for the other two kinds.
        QCOMPARE(box.icon, icon);
        QCOMPARE(box.buttons, ui::Buttons::Ok);
        QCOMPARE(box.title, QStringLiteral("Furrowmark"));
        QCOMPARE(f.folder().count(table(kind)), 2);
        QCOMPARE(formdriver::keys(f.lv(kind)), (QStringList{key(kind, 1), key(kind, 2)}));
        QVERIFY(panelEmpty(f, kind));
    }

    // An accepted deletion: the record is gone from the store and the list, and either
    // answer to "another?" leaves the panel empty with the cursor in its field name.
    void deleteAccepted_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("another");
        QTest::addColumn<QString>("message");
        // Rows cover both answers to delete-another, for seeding, chemical and fertilizer.
        QTest::newRow("seeding, another")
            << Kind::Seed << true
            << "Selected Seeding/Planting Record Deleted" + kCrlf + kCrlf +
                   "Do you want to delete another Seeding/Planting "
                   "record? ";
        QTest::newRow("chemical, no more") << Kind::Chem << false
                                           << "Selected Chemical Record Deleted" + kCrlf + kCrlf +
                                                  "Do you want to delete another Chemical record? ";
        QTest::newRow("fertilizer, another")
            << Kind::Fert << true
            << "Selected Fertilizer Record Deleted" + kCrlf + kCrlf +
                   "Do you want to delete another Fertilizer record? ";
        QTest::newRow("fertilizer, no more")
            << Kind::Fert << false
            << "Selected Fertilizer Record Deleted" + kCrlf + kCrlf +
                   "Do you want to delete another Fertilizer record? ";
    }
    void deleteAccepted() {
        QFETCH(Kind, kind);
        QFETCH(bool, another);
        QFETCH(QString, message);
        FormFixture f;
        QVERIFY(f.isValid());
        for (int i = 1; i <= 3; ++i) storeRecord(f.folder(), kind, key(kind, i));
        ScriptedMessages messages;
        // The first answer confirms the deletion; the second answers the delete-another question.
        messages.answer(ui::Answer::Yes);
        messages.answer(another ? ui::Answer::Yes : ui::Answer::No);
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(kind, key(kind, 2)));
        f.click(f.button("cmdDelete", kind));
        QCOMPARE(messages.shown().size(), 2);
        const ui::Message& box = messages.shown().at(1);
        QCOMPARE(box.text, message);
        QCOMPARE(box.title, QStringLiteral("Record Deleted Successfully"));
        QCOMPARE(box.buttons, ui::Buttons::YesNo);
        QCOMPARE(box.icon, ui::Icon::Question);
        QCOMPARE(box.defaultButton, 2);
        // The deleted record can no longer be read, and the two other records remain in the store
        // and in the list.
        QVERIFY(storedRecord(f.folder(), kind, key(kind, 2)).isEmpty());
        QCOMPARE(f.folder().count(table(kind)), 2);
        QCOMPARE(formdriver::keys(f.lv(kind)), (QStringList{key(kind, 1), key(kind, 3)}));
        QVERIFY(panelEmpty(f, kind));
        // Focus ends up in the field-name box of the kind just deleted from, for example
        // txtChem(0).
        QCOMPARE(f.focusName(), QStringLiteral("txt%1(0)").arg(kindName(kind)));
        QVERIFY(!modGlobal::itmShared);
    }

    // The record chosen in the edit form removed by another program, and its number given
    // to a new record saved through the add form beside it: Update and Delete leave the new
    // record, which the edit form never showed, and every row as they were, and say why.
    void aNumberUsedAgainByTheAddFormIsChangedNowhere_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("notUpdated");
        QTest::addColumn<QString>("remove");
        QTest::addColumn<QString>("notDeleted");
        QTest::newRow("seeding") << Kind::Seed << "UpdateSeed"
                                 << "Planting Record was NOT updated! "
                                 << "DeleteSeed"
                                 << "Selected Seeding/Planting Record was NOT Deleted";
        QTest::newRow("chemical") << Kind::Chem << "UpdateChemical"
                                  << "Chemical Record was NOT updated! "
                                  << "DeleteChemical"
                                  << "Selected Chemical Record was NOT Deleted";
        QTest::newRow("fertilizer") << Kind::Fert << "UpdateFertilizer"
                                    << "Fertilizer Record was NOT updated! "
                                    << "DeleteFertilizer"
                                    << "Selected Fertilizer Record was NOT Deleted";
    }
    void aNumberUsedAgainByTheAddFormIsChangedNowhere() {
        QFETCH(Kind, kind);
        QFETCH(QString, update);
        QFETCH(QString, notUpdated);
        QFETCH(QString, remove);
        QFETCH(QString, notDeleted);
        FormFixture f;
        QVERIFY(f.isValid());
        // Record 3 is chosen in the edit form and then deleted straight from the store, behind the
        // form's back.
        for (int i = 1; i <= 3; ++i) storeRecord(f.folder(), kind, key(kind, i));
        ScriptedMessages messages;
        QWidget* edit = f.open(Form::Edit);
        QVERIFY(edit);
        const QString used = key(kind, 3);
        QVERIFY(f.clickRow(kind, used));
        QCOMPARE(f.lblID(kind)->text(), used);
        f.folder().query(
            QStringLiteral("DELETE FROM %1 WHERE %2=?;").arg(table(kind), keyColumn(kind)), {used});

        // This Yes goes to the add form's add-another question.
        messages.answer(ui::Answer::Yes);  // another one
        QVERIFY(f.open(Form::Add));
        f.fillValid(kind);
        f.type(f.txt(kind, 0), QStringLiteral("Creek flat"));
        f.click(f.button("cmdSave", kind));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().icon, ui::Icon::Question);
        // Reading the new record under the number used shows that the add form gave it the number
        // freed a moment ago.
        const QVariantMap added = storedRecord(f.folder(), kind, used);
        QCOMPARE(added.value(QStringLiteral("FieldName")).toString(), QStringLiteral("Creek flat"));
        // A snapshot of every row in the three record tables and the supplier table, read through
        // quotedRows, so any change at all is caught.
        QStringList tables;
        for (Kind each : fieldrecords::kKinds) tables << table(each);
        tables << QStringLiteral("tblSupplier");
        const auto everyRow = [&] {
            QStringList rows;
            for (const QString& name : tables) rows << storedvalues::quotedRows(f.folder(), name);
            return rows;
        };
        const QStringList stored = everyRow();

        // The expected first box: the store's error text naming the number used, with the function
        // name appended for each attempt.
        const QString why = QStringLiteral("ERROR # 3021") + kCrlf + kCrlf +
                            QStringLiteral(
                                "Another program has changed or removed the record "
                                "\"%1\" since it was chosen; choose it again.")
                                .arg(used) +
                            kCrlf + QStringLiteral("In the Dynamic Link Library") + kCrlf +
                            QStringLiteral("Function: ");
        // Save and Delete are each tried, paired with their function name and their not-changed
        // notice.
        const struct {
            const char* button;
            QString function;
            QString notChanged;
        } attempts[] = {{"cmdSave", update, notUpdated}, {"cmdDelete", remove, notDeleted}};
        for (const auto& attempt : attempts) {
            messages.clear();
            // The expected texts contain no question, which shows the refusal comes before any
            // confirmation would be asked.
            messages.answer(ui::Answer::Yes);  // were it asked, the deletion confirmed
            // Buttons are looked up on the edit form by name plus kind, for example cmdSaveChem,
            // because the add form beside it has buttons of the same names.
            f.click(formdriver::control<QPushButton>(
                edit, QString::fromLatin1(attempt.button) + kindName(kind)));
            QCOMPARE(messages.texts(), (QStringList{why + attempt.function, attempt.notChanged}));
            // After each attempt every row is exactly as it was, including the new record.
            QCOMPARE(everyRow(), stored);
        }
    }

    // A header click sorts once by what the column holds, the direction flipping on every
    // click whichever column; a refill comes in the store's order.
    void columnSorting() {
        FormFixture f;
        QVERIFY(f.isValid());
        // The costs 950, 1234.56 and 80 order one way as numbers and another way as texts; the
        // crops Wheat, Corn and Barley sort in reverse key order.
        storeRecord(f.folder(), Kind::Chem, QStringLiteral("CID-1"),
                    {{"%1Cost", 950.0}, {"FieldCrop", "Wheat"}});
        storeRecord(f.folder(), Kind::Chem, QStringLiteral("CID-2"),
                    {{"%1Cost", 1234.56}, {"FieldCrop", "Corn"}});
        storeRecord(f.folder(), Kind::Chem, QStringLiteral("CID-3"),
                    {{"%1Cost", 80.0}, {"FieldCrop", "Barley"}});
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        QAbstractItemView* list = f.lv(Kind::Chem);
        // The first header click sorts the cost column descending by value: 1234.56, then 950,
        // then 80.
        formdriver::clickHeader(list, 8);
        // By value, where the texts would give "950.00" > "80.00" > "1,234.56".
        QCOMPARE(formdriver::keys(list), (QStringList{"CID-2", "CID-1", "CID-3"}));
        // Clicking a different column still flips the direction, giving Barley, Corn, Wheat
        // ascending; each further click flips it again.
        formdriver::clickHeader(list, 9);
        QCOMPARE(formdriver::keys(list), (QStringList{"CID-3", "CID-2", "CID-1"}));
        formdriver::clickHeader(list, 9);
        QCOMPARE(formdriver::keys(list), (QStringList{"CID-1", "CID-2", "CID-3"}));
        formdriver::clickHeader(list, 9);
        QCOMPARE(formdriver::keys(list), (QStringList{"CID-3", "CID-2", "CID-1"}));
        // The other lists keep their own order and direction.
        formdriver::clickHeader(f.lv(Kind::Seed), 0);
        QCOMPARE(formdriver::header(f.lv(Kind::Seed))->sortIndicatorOrder(), Qt::DescendingOrder);

        // The update fills the list again in the store's key order, losing the header sort.
        QVERIFY(f.clickRow(Kind::Chem, QStringLiteral("CID-2")));
        f.click(f.button("cmdSave", Kind::Chem));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(formdriver::keys(list), (QStringList{"CID-1", "CID-2", "CID-3"}));
    }

    // Close asks nothing and stores nothing.
    void closeAsksNothing() {
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), Kind::Seed, QStringLiteral("SID-1"));
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(Kind::Seed, QStringLiteral("SID-1")));
        f.type(f.txt(Kind::Seed, 0), QStringLiteral("Changed"));
        // cmdExit is clicked while a changed record is in the panel.
        f.click(f.control<QPushButton>(QStringLiteral("cmdExit")));
        // Lets pending events run, so the sub-window is gone before the MDI area's list is read.
        QApplication::processEvents();
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(f.window().mdiArea()->subWindowList().isEmpty());
        // The typed field name was never stored; the default stays.
        QCOMPARE(storedRecord(f.folder(), Kind::Seed, QStringLiteral("SID-1"))
                     .value(QStringLiteral("FieldName"))
                     .toString(),
                 QStringLiteral("North 40"));
        QVERIFY(!modGlobal::itmShared);
    }

    // Eight records per kind, with costs 310 * i + 0.25, that is 310.25 up to 2480.25, acres 20 *
    // i and field names taken in order from the list below. A row is then clicked in two panels
    // before the form is grabbed.
    void screenshot() {
        FormFixture f;
        QVERIFY(f.isValid());
        const QStringList fields{"North 40", "Creek flat", "Home quarter", "Bottom land",
                                 "Hill 12",  "East 80",    "Sand pit",     "Old orchard"};
        for (Kind kind : fieldrecords::kKinds)
            for (int i = 1; i <= 8; ++i)
                storeRecord(f.folder(), kind, key(kind, i),
                            {{"%1Cost", 310.0 * i + 0.25},
                             {"FieldName", fields.at(i - 1)},
                             {"AcresCovered", 20 * i}});
        QVERIFY(f.open(Form::Edit));
        QVERIFY(f.clickRow(Kind::Chem, QStringLiteral("CID-2")));
        QVERIFY(f.clickRow(Kind::Fert, QStringLiteral("FID-5")));
        const QImage image = f.form()->grab().toImage();
        // The grabbed image must have the form's own size before it is kept under the given name.
        QCOMPARE(image.size(), f.form()->size());
        keepScreenshot(f.form(), QStringLiteral("frmEditSeedChem"));
    }
};

// QTEST_MAIN supplies main, creating the application and running every private slot. The moc
// include is needed because the class with Q_OBJECT is declared in this .cpp file.
QTEST_MAIN(EditFormTest)
#include "test_field_edit.moc"
