// The edit form of seeding, chemical and fertilizer records: an application date the user
// changed, chose or typed is stored as that day, or refused.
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

class EditFormDatesChangedTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Furrowmark")); }
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Whatever way the picker comes to show another day, that day is stored; back on the
    // stored day, the stored date stays as it was; a day it can't take is refused.
    void changedDateStored_data() {
        storedvalues::changedDatesColumns();
        QTest::addColumn<Kind>("kind");
        for (Kind kind : fieldrecords::kKinds)
            for (const storedvalues::ChangedDate& date : storedvalues::changedDates())
                storedvalues::newChangedDateRow(kindName(kind) + QStringLiteral(": ") + date.name,
                                                date)
                    << kind;
    }
    void changedDateStored() {
        QFETCH(Kind, kind);
        const storedvalues::ChangedDate date = storedvalues::fetchedChangedDate();
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1), {{"AppDate", date.stored}});
        ScriptedMessages messages;
        storedvalues::expectChangedDateStored(f.folder(), messages, storedRow(kind, key(kind, 1)),
                                              rowClicked(f, kind, key(kind, 1)), date);
    }

    // A stored value that names no day goes back as stored through a save of another edit,
    // and the date the farmer then picks from the calendar or types is stored; the day
    // already shown, which stands in for the stored value, keeps it.
    void dateChosenForNoDayStored_data() {
        QTest::addColumn<Kind>("kind");
        QTest::addColumn<bool>("typed");
        QTest::addColumn<QDate>("chosen");
        for (Kind kind : fieldrecords::kKinds) {
            const QString name = kindName(kind);
            QTest::newRow(qPrintable(name + ": calendar, the day shown"))
                << kind << false << QDate::currentDate();
            QTest::newRow(qPrintable(name + ": calendar, another day"))
                << kind << false << QDate(2024, 5, 2);
            QTest::newRow(qPrintable(name + ": typed, the day shown"))
                << kind << true << QDate::currentDate();
        }
    }
    void dateChosenForNoDayStored() {
        QFETCH(Kind, kind);
        QFETCH(bool, typed);
        QFETCH(QDate, chosen);
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), kind, key(kind, 1), {{"AppDate", "not a date"}});
        ScriptedMessages messages;
        QWidget* form = f.open(Form::Edit);
        QVERIFY(form);
        QVERIFY(f.clickRow(kind, key(kind, 1)));
        f.rt(kind)->setFocus(Qt::OtherFocusReason);
        f.rt(kind)->moveCursor(QTextCursor::End);
        QTest::keyClicks(f.rt(kind), QStringLiteral(" again"));
        f.click(f.button("cmdSave", kind));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.shown().last().title, QStringLiteral("Record Updated Successfully"));
        QVariantMap stored = storedRecord(f.folder(), kind, key(kind, 1));
        QCOMPARE(stored.value("AppDate"), QVariant(QStringLiteral("not a date")));
        QCOMPARE(stored.value("Notes"), QVariant(QStringLiteral("Dry spring again")));

        QVERIFY(f.clickRow(kind, key(kind, 1)));
        if (typed)
            formdriver::typeDate(f.dat(kind), dates::shortText(chosen));
        else
            formdriver::pickDate(f.dat(kind), chosen);
        f.click(f.button("cmdSave", kind));
        QCOMPARE(messages.shown().size(), 2);
        QCOMPARE(messages.shown().last().title, QStringLiteral("Record Updated Successfully"));
        const bool standIn = chosen == QDate::currentDate();
        QCOMPARE(storedRecord(f.folder(), kind, key(kind, 1)).value("AppDate"),
                 QVariant(standIn ? QStringLiteral("not a date") : chosen.toString(Qt::ISODate)));
    }

    // Typed over the whole text of the chemical panel's picker, also after an Up: a day of
    // the range, or the stored day, is stored as typed; any other text is shown as typed and
    // the save refused, with the range named.
    void typedDateStoredOrRefused_data() { storedvalues::typedDatesTable(); }
    void typedDateStoredOrRefused() {
        const storedvalues::ChangedDate date = storedvalues::fetchedChangedDate();
        FormFixture f;
        QVERIFY(f.isValid());
        storeRecord(f.folder(), Kind::Chem, key(Kind::Chem, 1), {{"AppDate", date.stored}});
        ScriptedMessages messages;
        storedvalues::expectChangedDateStored(f.folder(), messages,
                                              storedRow(Kind::Chem, key(Kind::Chem, 1)),
                                              rowClicked(f, Kind::Chem, key(Kind::Chem, 1)), date);
    }
};

QTEST_MAIN(EditFormDatesChangedTest)
#include "test_field_edit_dates_changed.moc"
