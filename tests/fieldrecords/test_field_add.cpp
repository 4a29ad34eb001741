// The add form of seeding, chemical and fertilizer records: its load, pick lists, the
// seed type's crop, record numbers, saving and its failures, Clear and Close.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

#include "shell/frmMain.h"
#include "tests/fieldrecords/FieldRecordsFixture.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/StoreFixture.h"
#include "tests/support/StoredValues.h"
#include "windowkit/modGlobal.h"

using namespace fieldtests;
using testsupport::ScriptedMessages;

Q_DECLARE_METATYPE(fieldrecords::Kind)

namespace {

const QString kCrlf = QStringLiteral("\r\n");

QStringList entries(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    return items;
}

// The panel as the user left it, to compare before and after.
QStringList panelState(const FormFixture& f, Kind kind) {
    QStringList state;
    for (int i = 0; i < 8; ++i) state << f.txt(kind, i)->text();
    for (int i = 0; i < 3; ++i) state << f.cbo(kind, i)->currentText();
    state << f.rt(kind)->toPlainText() << f.dat(kind)->date().toString(Qt::ISODate);
    for (int i = 0; i < (kind == Kind::Chem ? 3 : 2); ++i) {
        state << QString::number(f.opt(kind, i)->isChecked());
        if (kind != Kind::Seed) state << QString::number(f.optRate(kind, i)->isChecked());
    }
    return state;
}

bool panelEmpty(const FormFixture& f, Kind kind) {
    for (int i = 0; i < 8; ++i)
        if (!f.txt(kind, i)->text().isEmpty()) return false;
    for (int i = 0; i < 3; ++i)
        if (!f.cbo(kind, i)->currentText().isEmpty() || f.cbo(kind, i)->currentIndex() != -1)
            return false;
    for (int i = 0; i < (kind == Kind::Chem ? 3 : 2); ++i) {
        if (f.opt(kind, i)->isChecked()) return false;
        if (kind != Kind::Seed && f.optRate(kind, i)->isChecked()) return false;
    }
    return f.rt(kind)->toPlainText().isEmpty() && f.dat(kind)->date() == QDate::currentDate();
}

}  // namespace

class AddFormTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The File item opens the form in a fixed child window; its load empties the
    // clipboard, sets caption and icon, makes a record store of its own, and leaves
    // every field empty with today's date and no unit, asking nothing.
    void loadState() {
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        QGuiApplication::clipboard()->setText(QStringLiteral("left over"));
        const crop::IFurrowmark* before = modGlobal::objRecordStore.get();
        QWidget* form = f.open(Form::Add);
        QVERIFY(form);
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());
        QCOMPARE(form->windowTitle(), QStringLiteral("Furrowmark  -  4.2.2"));
        QVERIFY(!form->windowIcon().isNull());
        QVERIFY(modGlobal::objRecordStore);
        QVERIFY(modGlobal::objRecordStore.get() != before);
        QVERIFY(!modGlobal::rsShared.ran());
        QCOMPARE(form->size(), QSize(14670 / 15, 6795 / 15));
        auto* window = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        QVERIFY(window);
        QVERIFY(!(window->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(window->windowFlags() & Qt::WindowMinimizeButtonHint);

        for (Kind kind : fieldrecords::kKinds) {
            QVERIFY2(panelEmpty(f, kind), qPrintable(kindName(kind)));
            QCOMPARE(f.dat(kind)->minimumDate(), QDate(2006, 12, 31));
            QCOMPARE(f.dat(kind)->maximumDate(), QDate(9999, 12, 31));
            // A four-digit year, whatever the locale's short form has.
            QCOMPARE(f.dat(kind)->text(),
                     QDate::currentDate().toString(QStringLiteral("M/d/yyyy")));
        }
        QCOMPARE(f.focusName(), QStringLiteral("txtSeed(0)"));
    }

    // The chemical and fertilizer types are the fixed lists in their own order; seed
    // types, crops and suppliers come from the store, each list in alphabetical order.
    void pickLists() {
        FormFixture f;
        QVERIFY(f.isValid());
        f.folder().query(QStringLiteral("INSERT INTO tblCropType (CropType) VALUES ('corn');"));
        // A supplier without a name adds no entry.
        f.folder().query(QStringLiteral("INSERT INTO tblSupplier (SupplierID) VALUES ('S-8');"));
        QVERIFY(f.open(Form::Add));
        const QStringList chemicals = entries(f.cbo(Kind::Chem, 0));
        QCOMPARE(chemicals.size(), 70);
        QCOMPARE(chemicals.first(), QStringLiteral("2 4-D"));
        QCOMPARE(chemicals.mid(33, 3),
                 (QStringList{"Harness Xtra", "Harness 20G", "Honcho"}));  // not sorted
        QCOMPARE(chemicals.mid(58, 4), (QStringList{"Round Up Ultra", "Round Up Ultra Max",
                                                    "Round Up Weathermax", "Roundup"}));
        QCOMPARE(chemicals.last(), QStringLiteral("Other"));
        QCOMPARE(entries(f.cbo(Kind::Fert, 0)), (QStringList{"10-26-26",
                                                             "15-11-25-5-Corn Starter",
                                                             "28% Nitrogen",
                                                             "32% Nitrogen",
                                                             "5-14-42 (Soybeans)",
                                                             "7-18-6-2 (Sulfur)-1(Zinc)",
                                                             "7-18-36-Corn Starter",
                                                             "7-21-7",
                                                             "9-23-30-Corn Starter",
                                                             "Ammonium Sulphate",
                                                             "Anhydrous Ammonia",
                                                             "Boron",
                                                             "Crop Booster for Beans",
                                                             "Croppush",
                                                             "Dap 18-46-0",
                                                             "Lime",
                                                             "Potash 0-0-60",
                                                             "Sulfur",
                                                             "Urea 46-0-0",
                                                             "Zinc Sulphate",
                                                             "Other"}));
        const QStringList seeds =
            sortedColumn(f.folder(), QStringLiteral("SELECT SeedType FROM tblSeedType;"));
        QVERIFY(seeds.size() > 3);
        QCOMPARE(entries(f.cbo(Kind::Seed, 0)), seeds);
        const QStringList crops =
            sortedColumn(f.folder(), QStringLiteral("SELECT CropType FROM tblCropType;"));
        QVERIFY(crops.contains(QStringLiteral("corn")) && crops.contains(QStringLiteral("Corn")));
        for (Kind kind : fieldrecords::kKinds) {
            QCOMPARE(entries(f.cbo(kind, 1)), crops);
            QCOMPARE(entries(f.cbo(kind, 2)),
                     (QStringList{"Ag Partners", "Midland Seed", "Prairie Co-op"}));
        }
    }

    // Picking the n-th seed type picks the n-th crop; picking a chemical picks nothing.
    // A crop list shorter than the seed types leaves the crop.
    void seedTypePicksCrop() {
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(Form::Add));
        QComboBox* seed = f.cbo(Kind::Seed, 0);
        QComboBox* crop = f.cbo(Kind::Seed, 1);
        seed->setFocus();
        QTest::keyClick(seed, Qt::Key_Down);
        QTest::keyClick(seed, Qt::Key_Down);
        QCOMPARE(seed->currentIndex(), 1);
        QCOMPARE(crop->currentIndex(), 1);
        QCOMPARE(crop->currentText(), crop->itemText(1));

        QTest::keyClick(f.cbo(Kind::Chem, 0), Qt::Key_Down);
        QCOMPARE(f.cbo(Kind::Chem, 1)->currentIndex(), -1);
    }
    // Qt reports a typed text equal to an entry as chosen when editing ends; the crop
    // stays as it was all the same, and a pick from the list afterwards still picks it.
    void typedSeedTypePicksNoCrop_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("key");
        QTest::newRow("still typing") << "Certified" << 0;
        QTest::newRow("Enter") << "Certified" << int(Qt::Key_Return);
        QTest::newRow("Enter on the keypad") << "Certified" << int(Qt::Key_Enter);
        QTest::newRow("Tab") << "Certified" << int(Qt::Key_Tab);
    }
    void typedSeedTypePicksNoCrop() {
        QFETCH(QString, typed);
        QFETCH(int, key);
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(Form::Add));
        QComboBox* seed = f.cbo(Kind::Seed, 0);
        QComboBox* crop = f.cbo(Kind::Seed, 1);
        QVERIFY(seed->findText(QStringLiteral("Certified")) > 0);
        seed->setFocus();
        f.typeCombo(seed, typed);
        if (key != 0) QTest::keyClick(seed->lineEdit(), Qt::Key(key));
        QCOMPARE(crop->currentIndex(), -1);
        QCOMPARE(crop->currentText(), QString());
        if (key != 0) QVERIFY(!seed->lineEdit()->hasFocus());

        // Back in the box, the arrow keys pick again.
        seed->setFocus();
        QTest::keyClick(seed, Qt::Key_Down);
        QVERIFY(seed->currentIndex() >= 0);
        QCOMPARE(crop->currentIndex(), seed->currentIndex());
    }
    // A click on an entry of the open list picks it, even one equal to the typed text.
    void seedTypePickedWithTheMouse() {
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(Form::Add));
        QComboBox* seed = f.cbo(Kind::Seed, 0);
        QComboBox* crop = f.cbo(Kind::Seed, 1);
        const int certified = seed->findText(QStringLiteral("Certified"));
        seed->setFocus();
        f.typeCombo(seed, QStringLiteral("Certified"));
        seed->showPopup();
        QAbstractItemView* view = seed->view();
        QVERIFY(QTest::qWaitForWindowExposed(view->window()));
        const QRect entry = view->visualRect(view->model()->index(certified, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, entry.center());
        QTRY_VERIFY(!view->isVisible());
        QCOMPARE(seed->currentIndex(), certified);
        QCOMPARE(crop->currentIndex(), certified);
    }
    void seedTypeBeyondTheCrops() {
        FormFixture f;
        QVERIFY(f.isValid());
        f.folder().query(QStringLiteral("DELETE FROM tblCropType WHERE ID > 2;"));
        QVERIFY(f.open(Form::Add));
        QComboBox* seed = f.cbo(Kind::Seed, 0);
        QVERIFY(seed->count() > 3);
        seed->setFocus();
        for (int i = 0; i < 4; ++i) QTest::keyClick(seed, Qt::Key_Down);
        QCOMPARE(seed->currentIndex(), 3);
        QCOMPARE(f.cbo(Kind::Seed, 1)->currentIndex(), 1);  // where the second pick left it
        QTest::keyClick(seed, Qt::Key_Up);
        QCOMPARE(f.cbo(Kind::Seed, 1)->currentIndex(), 1);
    }

    // A saved record is numbered one above the highest ID of its own table, 1 for an
    // empty one, and stored field by field; the box asks whether to add another, and
    // either answer leaves the form open with that panel empty and the others as they
    // were.
    void saveNumbersAndStores_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("highest");  // 0: an empty table
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("another");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("rateUnit");
        QTest::newRow("seeding, empty table") << Kind::Seed << 0 << "SID-1" << true
                                              << "New Planting Record Saved! " + kCrlf + kCrlf +
                                                     "Do you want to add another Planting record? "
                                              << "Tons"
                                              << "Pounds";
        QTest::newRow("seeding, highest 41") << Kind::Seed << 41 << "SID-42" << false
                                             << "New Planting Record Saved! " + kCrlf + kCrlf +
                                                    "Do you want to add another Planting record? "
                                             << "Tons"
                                             << "Pounds";
        QTest::newRow("chemical, empty table") << Kind::Chem << 0 << "CID-1" << false
                                               << "New Chemical Record Saved! " + kCrlf + kCrlf +
                                                      "Do you want to add another Chemical record? "
                                               << "Qts"
                                               << "Pts";
        QTest::newRow("chemical, highest 41") << Kind::Chem << 41 << "CID-42" << true
                                              << "New Chemical Record Saved! " + kCrlf + kCrlf +
                                                     "Do you want to add another Chemical record? "
                                              << "Qts"
                                              << "Pts";
        QTest::newRow("fertilizer, empty table")
            << Kind::Fert << 0 << "FID-1" << true
            << "New Fertilizer Record Saved! " + kCrlf + kCrlf +
                   "Do you want to add another Fertilzer record? "
            << "Tons"
            << "Pounds";
        QTest::newRow("fertilizer, highest 41")
            << Kind::Fert << 41 << "FID-42" << false
            << "New Fertilizer Record Saved! " + kCrlf + kCrlf +
                   "Do you want to add another Fertilzer record? "
            << "Tons"
            << "Pounds";
    }
    void saveNumbersAndStores() {
        QFETCH(Kind, kind);
        QFETCH(int, highest);
        QFETCH(QString, number);
        QFETCH(bool, another);
        QFETCH(QString, message);
        QFETCH(QString, unit);
        QFETCH(QString, rateUnit);
        FormFixture f;
        QVERIFY(f.isValid());
        // The other kinds' tables hold higher IDs: each kind is numbered on its own.
        for (Kind other : fieldrecords::kKinds)
            if (other != kind)
                storeRecord(f.folder(), other, QStringLiteral("X-90"),
                            {{QStringLiteral("ID"), 90}});
        if (highest > 0)
            storeRecord(f.folder(), kind, QStringLiteral("X-41"),
                        {{QStringLiteral("ID"), highest}});
        ScriptedMessages messages;
        messages.answer(another ? ui::Answer::Yes : ui::Answer::No);
        QVERIFY(f.open(Form::Add));
        const Kind neighbour = kind == Kind::Seed ? Kind::Fert : Kind::Seed;
        f.fillValid(neighbour);
        const QStringList neighbourBefore = panelState(f, neighbour);
        f.fillValid(kind);

        f.click(f.button("cmdSave", kind));
        QCOMPARE(messages.texts(), QStringList{message});
        const ui::Message& box = messages.shown().first();
        QCOMPARE(box.title, QStringLiteral("Record Saved Successfully"));
        QCOMPARE(box.buttons, ui::Buttons::YesNo);
        QCOMPARE(box.icon, ui::Icon::Question);
        QCOMPARE(box.defaultButton, 2);

        const QVariantMap stored = storedRecord(f.folder(), kind, number);
        QVERIFY2(!stored.isEmpty(), qPrintable(number));
        QCOMPARE(stored.value(QStringLiteral("ID")).toInt(), highest + 1);
        const auto value = [&](const char* pattern) {
            return stored.value(column(kind, QString::fromLatin1(pattern)));
        };
        QCOMPARE(value("FieldName").toString(), QStringLiteral("North 40"));
        QCOMPARE(value("%1Type").toString(), QStringLiteral("Hybrid"));
        QCOMPARE(value("%1Number").toString(), QStringLiteral("P1197"));
        QCOMPARE(value("Manufacturer").toString(), QStringLiteral("Pioneer"));
        QCOMPARE(value("Supplier").toString(), QStringLiteral("Prairie Co-op"));
        QCOMPARE(value("%1Amount").toInt(), 40);
        QCOMPARE(value("%1AmountType").toString(), unit);
        QCOMPARE(value("%1Cost").toDouble(), 1234.56);
        QCOMPARE(value("FieldCrop").toString(), QStringLiteral("Corn"));
        QCOMPARE(value("Applicator").toString(), QStringLiteral("Planter"));
        QCOMPARE(value("RatePerAcre").toDouble(), 12.25);
        QCOMPARE(value("RatePerAcreQty").toString(), rateUnit);
        QCOMPARE(value("AcresCovered").toInt(), 160);
        QCOMPARE(value("Notes").toString(), QStringLiteral("Dry spring"));
        QCOMPARE(value("AppDate").toString(), QStringLiteral("2024-04-10"));
        QVERIFY(testsupport::kDateAndTime.match(value("AddDate").toString()).hasMatch());
        QVERIFY(value("ModDate").isNull());

        QVERIFY(panelEmpty(f, kind));
        QCOMPARE(f.focusName(), QStringLiteral("txt%1(0)").arg(kindName(kind)));
        QCOMPARE(panelState(f, neighbour), neighbourBefore);
        QVERIFY(f.form()->isVisible());
        QCOMPARE(f.cbo(kind, 1)->count(), f.folder().count(QStringLiteral("tblCropType")));
    }

    // An editable combo box reached by Enter is entered as by Tab, its text selected: what
    // is typed there replaces the entry it held (on the seeding panel, the crop that the
    // seed type picked with Down filled in).
    void comboReachedByEnterTakesTheTypedText_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<int>("combo");
        QTest::addColumn<int>("before");  // the box from which Enter leads to it
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        for (Kind kind : fieldrecords::kKinds) {
            const QString name = kindName(kind);
            QTest::newRow(qPrintable(name + ": type")) << kind << 0 << 0 << "%1Type"
                                                       << "Early";
            QTest::newRow(qPrintable(name + ": supplier")) << kind << 2 << 2 << "Supplier"
                                                           << "Ag Partners";
            QTest::newRow(qPrintable(name + ": crop")) << kind << 1 << 4 << "FieldCrop"
                                                       << "Corn";
        }
    }
    void comboReachedByEnterTakesTheTypedText() {
        QFETCH(Kind, kind);
        QFETCH(int, combo);
        QFETCH(int, before);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        messages.answer(ui::Answer::No);
        QVERIFY(f.open(Form::Add));
        f.form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form()->window()));
        f.fillValid(kind);
        if (kind == Kind::Seed) {
            // Down picks a seed type and fills in the crop at its place in the list.
            QComboBox* seed = f.cbo(kind, 0);
            seed->setFocus(Qt::OtherFocusReason);
            QTest::keyClick(seed, Qt::Key_Down);
            QVERIFY(!f.cbo(kind, 1)->currentText().isEmpty());
        }
        QComboBox* box = f.cbo(kind, combo);
        QVERIFY(!box->currentText().isEmpty());
        f.txt(kind, before)->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(f.txt(kind, before), Qt::Key_Return);
        QVERIFY(box->hasFocus());
        QTest::keyClicks(box, typed);
        QCOMPARE(box->currentText(), typed);

        f.click(f.button("cmdSave", kind));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().title, QStringLiteral("Record Saved Successfully"));
        const QVariantMap stored = storedRecord(f.folder(), kind, key(kind, 1));
        QCOMPARE(stored.value(fieldtests::column(kind, column)).toString(), typed);
    }

    // The record store binds every text: apostrophes and statement fragments are stored
    // exactly as typed, and every table is still there.
    void textsStoredAsTyped() {
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Add));
        f.fillValid(Kind::Seed);
        const QString field = QStringLiteral("O'Brien's back forty");
        const QString injected = QStringLiteral("x'); DROP TABLE tblSeed; --");
        const QString supplier = QStringLiteral("Smith's Feed ''n'' Seed");
        f.type(f.txt(Kind::Seed, 0), field);
        f.type(f.txt(Kind::Seed, 2), injected);
        f.typeCombo(f.cbo(Kind::Seed, 2), supplier);
        f.rt(Kind::Seed)->setPlainText(QStringLiteral("it's dry; ' OR '1'='1"));

        f.click(f.button("cmdSave", Kind::Seed));
        QCOMPARE(messages.shown().size(), 1);
        const QVariantMap stored = storedRecord(f.folder(), Kind::Seed, QStringLiteral("SID-1"));
        QCOMPARE(stored.value(QStringLiteral("FieldName")).toString(), field);
        QCOMPARE(stored.value(QStringLiteral("Manufacturer")).toString(), injected);
        QCOMPARE(stored.value(QStringLiteral("Supplier")).toString(), supplier);
        QCOMPARE(stored.value(QStringLiteral("Notes")).toString(),
                 QStringLiteral("it's dry; ' OR '1'='1"));
        QCOMPARE(f.folder().count(QStringLiteral("tblSeed")), 1);
    }

    // A save trims the text boxes of every panel, never a combo box: a supplier typed
    // with a trailing blank keeps it on the form, and the store drops it.
    void saveTrimsEveryPanel() {
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Add));
        f.fillValid(Kind::Seed);
        f.cbo(Kind::Seed, 2)->setEditText(QStringLiteral("Prairie Co-op "));
        f.txt(Kind::Seed, 1)->setText(QStringLiteral("  P1197 "));
        f.txt(Kind::Chem, 0)->setText(QStringLiteral("  Lot 9  "));
        f.txt(Kind::Fert, 5)->setText(QStringLiteral(" Spinner"));
        f.rt(Kind::Fert)->setPlainText(QStringLiteral("  windy  "));
        f.cbo(Kind::Chem, 2)->setEditText(QStringLiteral("  Ag Partners "));

        f.click(f.button("cmdSave", Kind::Seed));
        QCOMPARE(messages.shown().size(), 1);
        const QVariantMap stored = storedRecord(f.folder(), Kind::Seed, QStringLiteral("SID-1"));
        QCOMPARE(stored.value(QStringLiteral("SeedNumber")).toString(), QStringLiteral("P1197"));
        QCOMPARE(stored.value(QStringLiteral("Supplier")).toString(),
                 QStringLiteral("Prairie Co-op"));
        QCOMPARE(f.txt(Kind::Chem, 0)->text(), QStringLiteral("Lot 9"));
        QCOMPARE(f.txt(Kind::Fert, 5)->text(), QStringLiteral("Spinner"));
        QCOMPARE(f.rt(Kind::Fert)->toPlainText(), QStringLiteral("windy"));
        QCOMPARE(f.cbo(Kind::Chem, 2)->currentText(), QStringLiteral("  Ag Partners "));
    }

    // A failing add: the store's own box and its error log block, then the form's
    // failure box; the entries stay, so the same record can be saved again.
    void failedAddKeepsEntries() {
        FormFixture f;
        QVERIFY(f.isValid());
        f.folder().query(
            QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON tblChem "
                           "BEGIN SELECT RAISE(ABORT, 'forced failure'); END;"));
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Add));
        f.fillValid(Kind::Chem);
        const QStringList entered = panelState(f, Kind::Chem);

        f.click(f.button("cmdSave", Kind::Chem));
        QCOMPARE(messages.shown().size(), 2);
        const ui::Message& storeBox = messages.shown().at(0);
        QCOMPARE(storeBox.title, QStringLiteral("Crop"));
        QVERIFY(storeBox.text.contains(QLatin1String("forced failure")));
        QVERIFY(storeBox.text.endsWith(QLatin1String("Function: AddChemical")));
        const ui::Message& formBox = messages.shown().at(1);
        QCOMPARE(formBox.text, QStringLiteral("Chemical Record was NOT Saved! "));
        QCOMPARE(formBox.title, QStringLiteral(" ERROR"));
        QCOMPARE(formBox.icon, ui::Icon::Critical);
        QCOMPARE(formBox.buttons, ui::Buttons::Ok);
        QCOMPARE(panelState(f, Kind::Chem), entered);
        QCOMPARE(f.folder().count(QStringLiteral("tblChem")), 0);
        const QString log = f.folder().errorLog();
        QVERIFY(log.contains(QLatin1String("AddChemical - DLL Function")));
        QVERIFY(log.contains(QLatin1String("forced failure")));

        f.folder().query(QStringLiteral("DROP TRIGGER refuse;"));
        messages.clear();
        f.click(f.button("cmdSave", Kind::Chem));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().title, QStringLiteral("Record Saved Successfully"));
        QCOMPARE(storedRecord(f.folder(), Kind::Chem, QStringLiteral("CID-1"))
                     .value(QStringLiteral("FieldName"))
                     .toString(),
                 QStringLiteral("North 40"));
    }

    // Without the highest ID there is no record number: nothing is added (no add call,
    // no log block of one), the form says so, and the entries stay.
    void noNumberNoRecord() {
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), Kind::Fert, QStringLiteral("FID-7"), {{QStringLiteral("ID"), 7}});
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Add));
        f.folder().query(QStringLiteral("ALTER TABLE tblFert RENAME TO tblFertAside;"));
        f.fillValid(Kind::Fert);
        const QStringList entered = panelState(f, Kind::Fert);

        f.click(f.button("cmdSave", Kind::Fert));
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().at(0).title, QStringLiteral("Crop"));
        QVERIFY(messages.shown().at(0).text.endsWith(QLatin1String("Function: GetNewFertID")));
        QCOMPARE(messages.shown().at(1).text, QStringLiteral("Fertilizer Record was NOT Saved! "));
        QCOMPARE(messages.shown().at(1).title, QStringLiteral(" ERROR"));
        QVERIFY(!f.folder().errorLog().contains(QLatin1String("AddFertilizer")));
        QCOMPARE(panelState(f, Kind::Fert), entered);

        f.folder().query(QStringLiteral("ALTER TABLE tblFertAside RENAME TO tblFert;"));
        messages.clear();
        f.click(f.button("cmdSave", Kind::Fert));
        QCOMPARE(messages.shown().size(), 1);
        QVERIFY(!storedRecord(f.folder(), Kind::Fert, QStringLiteral("FID-8")).isEmpty());
        QCOMPARE(f.folder().count(QStringLiteral("tblFert")), 2);
    }

    // A date box emptied, or given a text that names no day, with the keys: the save says
    // why and which days the box takes, the box keeps the text, and nothing is stored.
    void unreadableDateRefused_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        for (Kind kind : fieldrecords::kKinds)
            for (const auto& date : storedvalues::unreadableDates(QStringLiteral("12/31/2006")))
                QTest::addRow("%s: %s", qPrintable(kindName(kind)), date.name)
                    << kind << date.typed << date.message;
    }
    void unreadableDateRefused() {
        QFETCH(Kind, kind);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Add));
        f.form()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.form()->window()));
        f.fillValid(kind);
        formdriver::typeDate(f.dat(kind), typed);
        f.click(f.button("cmdSave", kind));
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.shown().first().icon, ui::Icon::Critical);
        QCOMPARE(f.dat(kind)->text(), typed);
        QCOMPARE(f.focusName(), QStringLiteral("dat") + kindName(kind));
        QCOMPARE(f.folder().count(table(kind)), 0);
    }

    // Clear empties its own panel only: both unit groups off, today's date, the cursor
    // in the field name; the lists keep their entries.
    void clearEmptiesItsPanel() {
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(Form::Add));
        f.fillValid(Kind::Seed);
        f.fillValid(Kind::Chem);
        f.cbo(Kind::Chem, 0)->setCurrentIndex(5);
        const QStringList seed = panelState(f, Kind::Seed);
        f.click(f.button("cmdClear", Kind::Chem));
        QVERIFY(panelEmpty(f, Kind::Chem));
        QCOMPARE(f.focusName(), QStringLiteral("txtChem(0)"));
        QCOMPARE(f.cbo(Kind::Chem, 0)->count(), 70);
        QCOMPARE(panelState(f, Kind::Seed), seed);
    }

    // Close drops what was entered without a question; the store instance stays.
    void closeAsksNothing() {
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        QVERIFY(f.open(Form::Add));
        f.fillValid(Kind::Fert);
        QPointer<QWidget> form = f.form();
        f.click(f.control<QPushButton>(QStringLiteral("cmdExit")));
        QApplication::processEvents();
        QCOMPARE(messages.texts(), QStringList());
        QVERIFY(f.window().mdiArea()->subWindowList().isEmpty());
        QVERIFY(modGlobal::objRecordStore);
        QCOMPARE(f.folder().count(QStringLiteral("tblFert")), 0);
    }

    // Chosen again while open, the form comes forward as it is: its load does not run
    // again, so entries and lists stay.
    void openedOnce() {
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(Form::Add));
        QWidget* first = f.form();
        f.fillValid(Kind::Seed);
        f.folder().query(QStringLiteral(
            "INSERT INTO tblSupplier (SupplierID, Supplier) VALUES ('S-9', 'Late');"));
        QCOMPARE(f.open(Form::Add), first);
        QCOMPARE(f.window().mdiArea()->subWindowList().size(), 1);
        QCOMPARE(f.txt(Kind::Seed, 0)->text(), QStringLiteral("North 40"));
        QCOMPARE(f.cbo(Kind::Seed, 2)->count(), 3);
    }

    void screenshot() {
        FormFixture f;
        QVERIFY(f.isValid());
        QVERIFY(f.open(Form::Add));
        f.fillValid(Kind::Chem);
        f.txt(Kind::Seed, 0)->setText(QStringLiteral("Home quarter"));
        const QImage image = f.form()->grab().toImage();
        QCOMPARE(image.size(), f.form()->size());
        keepScreenshot(f.form(), QStringLiteral("frmAddSeedChem"));
    }
};

QTEST_MAIN(AddFormTest)
#include "test_field_add.moc"
