// The edit form of seeding, chemical and fertilizer records: an application date the user
// did not change is saved as its day, through the picker's keys and a notes edit alike, a
// day later than today included.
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

class EditFormDatesKeptTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Furrowmark")); }
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Enter along the chain from the acres and Tab through the picker choose no date: the
    // stored date, its time of day and a day before the first included, stays.
    void keysThroughThePickerKeepStoredDate_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("day");
        QTest::addColumn<int>("pressed");
        for (Kind kind : fieldrecords::kKinds)
            for (const QString& day : storedvalues::datesKeptThroughKeys())
                for (const storedvalues::PickerKey& key : storedvalues::keysChoosingNoDate())
                    QTest::newRow(qPrintable(kindName(kind) + ", " + day + ", " + key.name))
                        << kind << day << int(key.key);
    }
    void keysThroughThePickerKeepStoredDate() {
        QFETCH(Kind, kind);
        QFETCH(QString, day);
        QFETCH(int, pressed);
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1), {{"AppDate", day}});
        ScriptedMessages messages;
        QWidget* form = f.open(Form::Edit);
        QVERIFY(form);
        QVERIFY(f.clickRow(kind, key(kind, 1)));
        f.txt(kind, 7)->setFocus();
        QTest::keyClick(f.txt(kind, 7), Qt::Key_Return);
        QCOMPARE(form->focusWidget(), f.dat(kind));
        QTest::keyClick(f.dat(kind), Qt::Key_Return);
        QTest::keyClick(f.dat(kind), Qt::Key(pressed));
        f.click(f.button("cmdSave", kind));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().first().title, QStringLiteral("Record Updated Successfully"));
        QCOMPARE(storedRecord(f.folder(), kind, key(kind, 1)).value("AppDate").toString(), day);
    }

    // Every spelling of a day is listed and shown as that day, and an unchanged update
    // stores it back byte for byte, as it does a value that names no day.
    void unchangedDateSavedAsItsDay_data() {
        storedvalues::storedDatesColumns();
        QTest::addColumn<Kind>("kind");
        for (Kind kind : fieldrecords::kKinds)
            for (const storedvalues::Date& date : storedvalues::storedDates())
                storedvalues::newDateRow(kindName(kind) + QStringLiteral(": ") + date.name, date)
                    << kind;
    }
    void unchangedDateSavedAsItsDay() {
        QFETCH(Kind, kind);
        const storedvalues::Date date = storedvalues::fetchedDate();
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1), {{"AppDate", date.stored}});
        saveUnchangedKeepsRecord(f, kind, key(kind, 1), date);
    }

    // After an edit of the notes, every stored date goes back byte for byte, whatever its
    // spelling (the chemical panel: the three are one panel class).
    void dateKeptThroughANotesEdit_data() { storedvalues::storedDatesTable(); }
    void dateKeptThroughANotesEdit() {
        const Kind kind = Kind::Chem;
        const storedvalues::Date date = storedvalues::fetchedDate();
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1), {{"AppDate", date.stored}});
        ScriptedMessages messages;
        storedvalues::expectDateKeptThroughANotesEdit(
            f.folder(), messages, storedRow(kind, key(kind, 1)), rowClicked(f, kind, key(kind, 1)),
            "rt" + kindName(kind), "Notes", date);
    }

    // A day later than today here, which a program in a zone ahead of this one stored, goes
    // back as it was through a notes edit, also typed away and back; typed over another day,
    // it is refused with the panel's message.
    void laterDayKeptUnlessChosen_data() {
        storedvalues::laterDaysColumns();
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<QString>("later");
        for (Kind kind : fieldrecords::kKinds)
            for (const storedvalues::LaterDay& day : storedvalues::laterDays())
                storedvalues::newLaterDayRow(kindName(kind) + QStringLiteral(": ") + day.name, day)
                    << kind
                    << (kind == Kind::Seed ? "Planted On Date is later than current date! "
                                           : "Applied On Date is later than current date! ");
    }
    void laterDayKeptUnlessChosen() {
        QFETCH(QVariant, stored);
        QFETCH(Kind, kind);
        QFETCH(QString, later);
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1), {{"AppDate", stored}});
        ScriptedMessages messages;
        storedvalues::expectLaterDayKeptOrRefused(
            f.folder(), messages, storedRow(kind, key(kind, 1)), rowClicked(f, kind, key(kind, 1)),
            "rt" + kindName(kind), "Notes", later);
    }
};

QTEST_MAIN(EditFormDatesKeptTest)
#include "test_field_edit_dates_kept.moc"
