// A day whose local midnight the zone's clocks skip, typed into the real windows and saved
// with their Save buttons, and today such a day: the record is saved with the day shown.
// The zone must be the local time from the start, as the user's desktop sets it, so each
// zone runs in a process of its own, started with TZ set.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTimeZone>
#include <QtTest>

#include "shell/frmMain.h"
#include "store/RecordLayouts.h"
#include "tests/fieldrecords/FieldRecordsFixture.h"
#include "tests/support/ChildProgram.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "windowkit/Dates.h"
#include "windowkit/modGlobal.h"

namespace {

constexpr char kChild[] = "--gap-day-child";

// Each zone with a day on which its clocks went from 00:00 to 01:00 (Apia skipped the
// whole day).
const QList<std::pair<const char*, QDate>> kZones{
    {"America/Santiago", QDate(2022, 9, 11)}, {"America/Havana", QDate(2019, 3, 10)},
    {"Asia/Beirut", QDate(2020, 3, 29)},      {"America/Asuncion", QDate(2019, 10, 6)},
    {"Asia/Tehran", QDate(2022, 3, 22)},      {"America/Sao_Paulo", QDate(2018, 11, 4)},
    {"Pacific/Apia", QDate(2011, 12, 30)},
};

const QString kCrlf = QStringLiteral("\r\n");

using fieldtests::FormFixture;
using fieldtests::Kind;
using formdriver::control;
using testsupport::ScriptedMessages;

// The stored text of `column` of the record `key` in `table`.
QString storedDate(const testsupport::ProgramFolder& folder, const QString& table,
                   const QString& keyColumn, const QString& key, const QString& column) {
    const db::ResultSet rows = folder.query(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3=?;").arg(column, table, keyColumn), {key});
    return rows.rowCount() == 1 ? rows.cell(0, 0).toString() : QString();
}

QWidget* openFrom(frmMain& window, const char* item, const char* form) {
    formdriver::menuItem(&window, QString::fromLatin1(item))->trigger();
    QApplication::processEvents();
    return window.findChild<QWidget*>(QString::fromLatin1(form));
}

// Chooses the first entry of a pick list with the keyboard.
void chooseFirst(QComboBox* list) {
    list->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(list, Qt::Key_Down);
    if (list->currentIndex() < 0) list->setCurrentIndex(0);
}

// What the child checks, in the zone it was started in, of the day it was given.
class GapDayChild : public QObject {
    Q_OBJECT

  public:
    explicit GapDayChild(QDate day) : m_day(day) {}

  private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        modGlobal::setProgramEnd([] {});
        // The zone took: the process's local time is the zone's on that day.
        const QByteArray zone = qgetenv("TZ");
        QCOMPARE(QTimeZone::systemTimeZoneId(), zone);
        const QDateTime noon(m_day, QTime(12, 0), Qt::UTC);
        QCOMPARE(noon.toLocalTime().offsetFromUtc(), QTimeZone(zone).offsetFromUtc(noon));
    }
    void init() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void cleanup() { dates::setToday({}); }

    // Typed in the expense add form and saved; typed in the edit form over another stored
    // day and saved; listed and shown again as that day.
    void expenseForms_data() { locales(); }
    void expenseForms() {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        messages.answer(ui::Answer::No);
        QWidget* add = openFrom(f.window(), "mnuFileAddExpenses", "frmAddExpenses");
        QVERIFY(add);
        formdriver::type(control<QComboBox>(add, QStringLiteral("cboBox"))->lineEdit(),
                         QStringLiteral("Corn"));
        formdriver::type(control<QLineEdit>(add, QStringLiteral("txtBox(0)")),
                         QStringLiteral("North"));
        formdriver::typeDate(control<QDateEdit>(add, QStringLiteral("datBox")),
                             dates::shortText(m_day));
        formdriver::click(add, "cmdSave");
        QCOMPARE(messages.texts(), QStringList{"New Expense Record Saved! " + kCrlf + kCrlf +
                                               "Do you want to add another Expense record? "});
        QCOMPARE(storedDate(f.folder(), "tblExpense", "ExpID", "EID-1", "AddDate"), iso());
        formdriver::click(add, "cmdExit");

        f.folder().query(QStringLiteral("INSERT INTO tblExpense (ExpID, Crop, FieldName, "
                                        "AddDate) VALUES ('EID-2', 'Oats', 'West', ?);"),
                         {m_day.addDays(-2).toString(Qt::ISODate)});
        messages.clear();
        // Another to edit: the window stays, its list filled again from the store.
        messages.answer(ui::Answer::Yes);
        QWidget* edit = openFrom(f.window(), "mnuUtilsEditExpenses", "frmEditExpenses");
        QVERIFY(edit);
        auto* list = control<QAbstractItemView>(edit, QStringLiteral("lvExp"));
        formdriver::clickRow(list, formdriver::row(list, QStringLiteral("EID-2")));
        auto* picker = control<QDateEdit>(edit, QStringLiteral("datBox"));
        QCOMPARE(picker->date(), m_day.addDays(-2));
        formdriver::typeDate(picker, dates::shortText(m_day));
        formdriver::click(edit, "cmdSave");
        QCOMPARE(messages.texts(), QStringList{"Expense Record Updated! " + kCrlf + kCrlf +
                                               "Do you want to edit another Expense record? "});
        QCOMPARE(storedDate(f.folder(), "tblExpense", "ExpID", "EID-2", "AddDate"), iso());

        // Listed as the day, and shown as the day again from the list.
        for (const char* key : {"EID-1", "EID-2"}) {
            const int row = formdriver::row(list, QString::fromLatin1(key));
            QVERIFY2(row >= 0, key);
            QCOMPARE(formdriver::text(list, row, crop::ExpenseColumn::Date),
                     dates::shortText(m_day));
            formdriver::clickRow(list, row);
            QCOMPARE(picker->date(), m_day);
        }
    }

    // Typed in the chemical panel of the add form and saved; typed in the edit form's over
    // another stored day and saved.
    void chemicalPanel_data() { locales(); }
    void chemicalPanel() {
        QFETCH(QLocale, locale);
        QLocale::setDefault(locale);
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        messages.answer(ui::Answer::No);
        QVERIFY(f.open(fieldrecords::Form::Add));
        f.fillValid(Kind::Chem);
        formdriver::typeDate(f.dat(Kind::Chem), dates::shortText(m_day));
        f.click(f.button("cmdSave", Kind::Chem));
        QCOMPARE(messages.texts(), QStringList{"New Chemical Record Saved! " + kCrlf + kCrlf +
                                               "Do you want to add another Chemical record? "});
        QCOMPARE(storedDate(f.folder(), "tblChem", "ChemID", "CID-1", "AppDate"), iso());
        formdriver::click(f.form(), "cmdExit");

        fieldtests::storeRecord(
            f.folder(), Kind::Chem, QStringLiteral("CID-2"),
            {{QStringLiteral("AppDate"), m_day.addDays(-2).toString(Qt::ISODate)}});
        messages.clear();
        messages.answer(ui::Answer::Yes);
        QVERIFY(f.open(fieldrecords::Form::Edit));
        QVERIFY(f.clickRow(Kind::Chem, QStringLiteral("CID-2")));
        QCOMPARE(f.dat(Kind::Chem)->date(), m_day.addDays(-2));
        formdriver::typeDate(f.dat(Kind::Chem), dates::shortText(m_day));
        f.click(f.button("cmdSave", Kind::Chem));
        QCOMPARE(messages.texts().size(), 1);
        QVERIFY2(messages.texts().first().startsWith(QStringLiteral("Chemical Record Updated! ")),
                 qPrintable(messages.texts().first()));
        QCOMPARE(storedDate(f.folder(), "tblChem", "ChemID", "CID-2", "AppDate"), iso());
        for (const char* key : {"CID-1", "CID-2"}) {
            QVERIFY2(f.clickRow(Kind::Chem, QString::fromLatin1(key)), key);
            QCOMPARE(f.dat(Kind::Chem)->date(), m_day);
        }
    }

    // Today is the day: every add window shows it by itself and saves it.
    void todayInTheAddWindows() {
        dates::setToday(m_day);
        FormFixture f;
        QVERIFY(f.isValid());
        ScriptedMessages messages;
        messages.answer(ui::Answer::No);

        QWidget* expense = openFrom(f.window(), "mnuFileAddExpenses", "frmAddExpenses");
        QVERIFY(expense);
        QCOMPARE(control<QDateEdit>(expense, QStringLiteral("datBox"))->date(), m_day);
        formdriver::type(control<QComboBox>(expense, QStringLiteral("cboBox"))->lineEdit(),
                         QStringLiteral("Corn"));
        formdriver::type(control<QLineEdit>(expense, QStringLiteral("txtBox(0)")),
                         QStringLiteral("North"));
        formdriver::click(expense, "cmdSave");
        QCOMPARE(messages.texts().size(), 1);
        QCOMPARE(storedDate(f.folder(), "tblExpense", "ExpID", "EID-1", "AddDate"), iso());
        formdriver::click(expense, "cmdExit");

        messages.clear();
        messages.answer(ui::Answer::No);
        QWidget* weather = openFrom(f.window(), "mnuFileAddWeather", "frmAddWeather");
        QVERIFY(weather);
        QCOMPARE(control<QDateEdit>(weather, QStringLiteral("datBox"))->date(), m_day);
        const QStringList numbers{"45", "72", "12"};
        for (int i = 0; i < 3; ++i)
            formdriver::type(control<QLineEdit>(weather, QStringLiteral("txtBox(%1)").arg(i)),
                             numbers[i]);
        for (int i = 0; i < 3; ++i)
            chooseFirst(control<QComboBox>(weather, QStringLiteral("cboBox(%1)").arg(i)));
        formdriver::click(weather, "cmdSave");
        QCOMPARE(messages.texts(), QStringList{"New Weather Record Saved! " + kCrlf + kCrlf +
                                               "Do you want to add another Weather record? "});
        QCOMPARE(storedDate(f.folder(), "tblWeather", "WeatherID", "W-1", "ListDate"), iso());
        formdriver::click(weather, "cmdExit");

        QVERIFY(f.open(fieldrecords::Form::Add));
        const QStringList keys{"SID-1", "CID-1", "FID-1"};
        int number = 0;
        for (Kind kind : fieldrecords::kKinds) {
            messages.clear();
            messages.answer(ui::Answer::No);
            QCOMPARE(f.dat(kind)->date(), m_day);
            // The fixture's valid record picks a day of its own: the day the form showed is
            // put back.
            f.fillValid(kind);
            f.dat(kind)->setDate(m_day);
            f.click(f.button("cmdSave", kind));
            QCOMPARE(messages.texts().size(), 1);
            QVERIFY2(messages.texts().first().startsWith(QStringLiteral("New ")),
                     qPrintable(messages.texts().first()));
            QCOMPARE(storedDate(f.folder(), fieldtests::table(kind), fieldtests::keyColumn(kind),
                                keys[number++], QStringLiteral("AppDate")),
                     iso());
        }
    }

  private:
    static void locales() {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("en_GB") << QLocale(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
    }
    QString iso() const { return m_day.toString(Qt::ISODate); }

    QDate m_day;
};

}  // namespace

class GapDayWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void typedAndTodayInEachZone_data() {
        QTest::addColumn<QString>("zone");
        QTest::addColumn<QDate>("day");
        for (const auto& [zone, day] : kZones)
            QTest::newRow(zone) << QString::fromLatin1(zone) << day;
    }
    void typedAndTodayInEachZone() {
        QFETCH(QString, zone);
        QFETCH(QDate, day);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TZ"), zone);
        testsupport::expectChildPasses(environment,
                                       {QString::fromLatin1(kChild), day.toString(Qt::ISODate)});
    }
};

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() >= 3 && arguments[1] == QLatin1String(kChild)) {
        GapDayChild child(QDate::fromString(arguments[2], Qt::ISODate));
        QStringList rest{arguments[0]};
        rest << arguments.mid(3);
        return QTest::qExec(&child, rest);
    }
    GapDayWindowsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_gap_day_windows.moc"
