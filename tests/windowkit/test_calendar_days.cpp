// A day the user picks is a calendar day, also where a zone's clocks skip or repeat its
// midnight: over every zone Qt knows, every such day from 1970 to 2037 is stored by an add
// and by an update through a date picker, read back into the list and the picker, and
// printed in the report, unchanged. Each zone is the process's own local time while its
// days run: Qt's local time follows TZ as the C library reads it after tzset, which the
// table checks of every zone before it trusts it.
#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTimeZone>
#include <QtTest>
#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <optional>

#include "platform/report/Format.h"
#include "reports/ReportLayouts.h"
#include "store/IFurrowmark.h"
#include "store/RecordLayouts.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/WindowFolder.h"
#include "windowkit/DatePicker.h"
#include "windowkit/Dates.h"
#include "windowkit/RecordTableModel.h"

namespace {

// The days of one zone whose local midnight its clocks skip or repeat.
struct MidnightDays {
    QList<QDate> skipped;
    QList<QDate> repeated;
};

// From the zone's transitions: where its clocks go forward over a midnight, that midnight is
// skipped; where they go back over one, it comes twice.
MidnightDays midnightDays(const QTimeZone& zone) {
    const QDateTime from(QDate(1970, 1, 1), QTime(0, 0), Qt::UTC);
    const QDateTime to(QDate(2038, 1, 2), QTime(0, 0), Qt::UTC);
    MidnightDays days;
    int before = zone.offsetFromUtc(from.addSecs(-1));
    for (const QTimeZone::OffsetData& transition : zone.transitions(from, to)) {
        const int after = transition.offsetFromUtc;
        // The wall clock just before and just after the change, as written.
        const QDateTime at(transition.atUtc.date(), transition.atUtc.time(), Qt::UTC);
        const QDateTime clockBefore = at.addSecs(before);
        const QDateTime clockAfter = at.addSecs(after);
        const QDateTime first = std::min(clockBefore, clockAfter);
        const QDateTime last = std::max(clockBefore, clockAfter);
        QDate day = first.time() == QTime(0, 0) ? first.date() : first.date().addDays(1);
        for (; QDateTime(day, QTime(0, 0), Qt::UTC) < last; day = day.addDays(1)) {
            if (day.year() < 1970 || day.year() > 2037) continue;
            (after > before ? days.skipped : days.repeated) << day;
        }
        before = after;
    }
    return days;
}

// Whether the local clock reads midnight on `day`. Where the zone skips it, Qt makes the
// local midnight invalid, or moves it on to the first time the clock reads.
bool localMidnightExists(const QDate& day) {
    const QDateTime midnight(day, QTime(0, 0));
    return midnight.isValid() && midnight.date() == day && midnight.time() == QTime(0, 0);
}

// Makes `zone` the process's local time.
void setLocalZone(const QByteArray& zone) {
    qputenv("TZ", zone);
    tzset();
}

// Days whose midnight the zone's clocks skip: at 00:00 they went on to 01:00 (Apia skipped
// the whole day).
const QList<std::pair<const char*, QDate>> kReported{
    {"America/Santiago", QDate(2022, 9, 11)}, {"America/Havana", QDate(2019, 3, 10)},
    {"Asia/Beirut", QDate(2020, 3, 29)},      {"America/Asuncion", QDate(2019, 10, 6)},
    {"Asia/Tehran", QDate(2022, 3, 22)},      {"America/Sao_Paulo", QDate(2018, 11, 4)},
    {"Pacific/Apia", QDate(2011, 12, 30)},
};

// The locales the days are written in, one zone after another.
const QList<QLocale> kLocales{QLocale(QLocale::English, QLocale::UnitedStates),
                              QLocale(QLocale::English, QLocale::UnitedKingdom),
                              QLocale(QLocale::German, QLocale::Germany)};

// The picker's line edit, where the user types.
QLineEdit* textBox(const DatePicker& picker) { return picker.findChild<QLineEdit*>(); }

// The report's writing of a day.
QString printed(const QDate& day) {
    return QStringLiteral("%1/%2/%3").arg(day.month()).arg(day.day()).arg(day.year());
}

}  // namespace

class CalendarDaysTest : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::WindowFolder> m_folder;
    std::unique_ptr<crop::IFurrowmark> m_store;
    QByteArray m_zoneBefore;
    bool m_hadZone = false;

    // A picker as the windows make one, its range reaching back before 1970.
    static std::unique_ptr<DatePicker> newPicker(QWidget* parent) {
        auto picker = std::make_unique<DatePicker>(dates::today(), parent);
        picker->setDateRange(QDate(1900, 1, 1), QDate(9999, 12, 31));
        picker->setObjectName(QStringLiteral("datBox"));
        return picker;
    }

    // `day` through the picker into the store: an add of `key` with the day picked, and an
    // update of `neighbour`, stored a day before, with the day typed over the stored one.
    void store(DatePicker& picker, const QDate& day, const QString& key, const QString& neighbour) {
        std::vector<double> amounts(crop::ExpenseAmount::kLength, 0.0);
        const QByteArray where = qgetenv("TZ") + ' ' + day.toString(Qt::ISODate).toLatin1();
        picker.showToday();
        picker.setDate(day);
        const std::optional<QDateTime> added = picker.storeDate();
        QVERIFY2(added && added->isValid(), where.constData());
        QStringList texts{key, QStringLiteral("Corn"), QStringLiteral("North"), {}, {}};
        QVERIFY2(m_store->AddExpenses(texts, amounts, *added), where.constData());

        picker.showStored(day.addDays(-1).toString(Qt::ISODate));
        textBox(picker)->setText(dates::shortText(day));
        const std::optional<QDateTime> updated = picker.storeDate();
        QVERIFY2(updated && updated->isValid(), where.constData());
        texts = QStringList{neighbour, QStringLiteral("Corn"), QStringLiteral("North"), {}, {}};
        QVERIFY2(m_store->UpdateExpenses(texts, amounts, *updated,
                                         m_folder->storedRow("tblExpense", "ExpID", neighbour)),
                 where.constData());
    }

  private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        m_hadZone = qEnvironmentVariableIsSet("TZ");
        m_zoneBefore = qgetenv("TZ");
        m_folder = std::make_unique<testsupport::WindowFolder>();
        QVERIFY(m_folder->isValid());
        m_store = m_folder->createStore();
        QVERIFY(m_store);
    }
    void cleanupTestCase() {
        m_store.reset();
        m_folder.reset();
        if (m_hadZone)
            setLocalZone(m_zoneBefore);
        else
            qunsetenv("TZ");
        tzset();
        dates::setToday({});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // The days are found from the zones' own transitions: the reported ones among them.
    void reportedDaysAreFound() {
        for (const auto& [zone, day] : kReported) {
            const MidnightDays days = midnightDays(QTimeZone(zone));
            QVERIFY2(days.skipped.contains(day), zone);
            setLocalZone(zone);
            // The fault's own condition: the local midnight of that day is no instant.
            QVERIFY2(!localMidnightExists(day), zone);
        }
    }

    // Every zone's skipped and repeated midnights, through the store and the windows' date
    // path: picked and typed in a picker, added and updated, listed, shown again in the
    // picker as the stored day unchanged, and printed in the expense report in its order.
    void everyZonesDaysComeBackUnchanged() {
        QWidget window;
        std::unique_ptr<DatePicker> picker = newPicker(&window);
        window.show();
        int zones = 0;
        for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
            const QTimeZone zone(id);
            const MidnightDays found = midnightDays(zone);
            QList<QDate> days = found.skipped + found.repeated;
            if (days.isEmpty()) continue;
            std::sort(days.begin(), days.end());
            days.erase(std::unique(days.begin(), days.end()), days.end());
            const QLocale& locale = kLocales[zones++ % kLocales.size()];
            QLocale::setDefault(locale);
            picker->setDisplayFormat(dates::shortFormat());

            setLocalZone(id);
            // The process's local time is the zone's, on these very days.
            for (const QDate& day : found.skipped)
                QVERIFY2(!localMidnightExists(day),
                         qPrintable(QString::fromLatin1(id) + u' ' + day.toString(Qt::ISODate)));
            for (const QDate& day : days) {
                const QDateTime instant(day, QTime(12, 0), Qt::UTC);
                QVERIFY2(instant.toLocalTime().offsetFromUtc() == zone.offsetFromUtc(instant),
                         qPrintable(QString::fromLatin1(id) + u' ' + day.toString(Qt::ISODate)));
            }

            m_folder->query(QStringLiteral("DELETE FROM tblExpense;"));
            for (qsizetype i = 0; i < days.size(); ++i)
                m_folder->query(
                    QStringLiteral("INSERT INTO tblExpense (ExpID, Crop, AddDate) VALUES (?,?,?);"),
                    {QStringLiteral("U-%1").arg(i), QStringLiteral("Corn"),
                     days[i].addDays(-1).toString(Qt::ISODate)});
            for (qsizetype i = 0; i < days.size(); ++i) {
                store(*picker, days[i], QStringLiteral("A-%1").arg(i),
                      QStringLiteral("U-%1").arg(i));
                if (QTest::currentTestFailed()) return;
            }

            // In the database: each day as its ISO text, by the add and by the update.
            std::map<QString, QString> stored;
            const db::ResultSet rows =
                m_folder->query(QStringLiteral("SELECT ExpID, AddDate FROM tblExpense;"));
            for (std::size_t row = 0; row < rows.rowCount(); ++row)
                stored[rows.cell(row, 0).toString()] = rows.cell(row, 1).toString();
            for (qsizetype i = 0; i < days.size(); ++i) {
                const QString iso = days[i].toString(Qt::ISODate);
                QCOMPARE(stored[QStringLiteral("A-%1").arg(i)], iso);
                QCOMPARE(stored[QStringLiteral("U-%1").arg(i)], iso);
            }

            // In the list, and back in the picker from the list's row: the stored day, which
            // goes back unchanged.
            crop::RecordSet listed = m_store->LoadExpenses();
            QVERIFY(listed.ran());
            RecordTableModel list({{QStringLiteral("Expense #"), 1000, Qt::AlignLeft,
                                    QStringLiteral("ExpID"), CellFormat::Text},
                                   {QStringLiteral("Date"), 1000, Qt::AlignLeft,
                                    QStringLiteral("AddDate"), CellFormat::ShortDate}});
            list.setRows(std::move(listed.rows()));
            QCOMPARE(list.rowCount(), static_cast<int>(days.size() * 2));
            for (int row = 0; row < list.rowCount(); ++row) {
                const QString key = list.index(row, 0).data().toString();
                const qsizetype i = key.mid(2).toLongLong();
                const QDate& day = days[i];
                const QString where =
                    QString::fromLatin1(id) + u' ' + key + u' ' + day.toString(Qt::ISODate);
                QVERIFY2(list.index(row, 1).data().toString() == dates::shortText(day),
                         qPrintable(where));
                QVERIFY2(dates::readShort(list.index(row, 1).data().toString()) == day,
                         qPrintable(where));
                picker->showStored(list.index(row, 1).data(RecordTableModel::StoredRole));
                QVERIFY2(picker->date() == day, qPrintable(where));
                QVERIFY2(picker->text() == dates::shortText(day), qPrintable(where));
                const std::optional<QDateTime> kept = picker->storeDate();
                QVERIFY2(kept && kept->isNull(), qPrintable(where));
            }

            // In the report, newest first, each day twice.
            const report::Document document = testsupport::laidOut(reports::Report::rptExpenses);
            QStringList texts;
            for (int page = 0; page < document.pageCount(); ++page)
                texts << document.textsOf(page, QStringLiteral("txtAddDate"));
            QStringList expected;
            for (auto day = days.crbegin(); day != days.crend(); ++day)
                expected << printed(*day) << printed(*day);
            QVERIFY2(texts == expected, id.constData());
        }
        QVERIFY(zones > 0);
    }

    // The picker on a skipped day: set, stepped onto, picked from the calendar and typed,
    // it holds the day and hands it to the store as a valid date at its midnight. (Qt 6's
    // date box keeps its value in UTC, which has every midnight.)
    void pickerTakesASkippedDay_data() {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<QDate>("day");
        for (const auto& [zone, day] : kReported) QTest::newRow(zone) << QByteArray(zone) << day;
    }
    void pickerTakesASkippedDay() {
        QFETCH(QByteArray, zone);
        QFETCH(QDate, day);
        setLocalZone(zone);
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        QWidget window;
        std::unique_ptr<DatePicker> picker = newPicker(&window);
        picker->setDisplayFormat(dates::shortFormat());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto storesTheDay = [&picker, &day](const char* how) {
            QVERIFY2(picker->date() == day, how);
            QVERIFY2(picker->text() == dates::shortText(day), how);
            const std::optional<QDateTime> date = picker->storeDate();
            QVERIFY2(date && date->isValid(), how);
            QVERIFY2(date->date() == day && date->time() == QTime(0, 0), how);
            QVERIFY2(picker->checkedStoreDate() == *date, how);
        };

        picker->showToday();
        picker->setDate(day);
        storesTheDay("set");

        // Up on the day part, from the day before; Down from the day after.
        picker->setDate(day.addDays(-1));
        picker->setFocus(Qt::OtherFocusReason);
        // The day part of M/d/yyyy.
        const auto dayPart = [&picker] {
            return static_cast<int>(picker->text().indexOf(u'/')) + 1;
        };
        textBox(*picker)->setCursorPosition(dayPart());
        QTest::keyClick(picker.get(), Qt::Key_Up);
        if (day.addDays(-1).month() == day.month()) storesTheDay("stepped up");
        picker->setDate(day.addDays(1));
        textBox(*picker)->setCursorPosition(dayPart());
        QTest::keyClick(picker.get(), Qt::Key_Down);
        if (day.addDays(1).month() == day.month()) storesTheDay("stepped down");

        picker->setDate(day.addDays(-3));
        formdriver::pickDate(picker.get(), day);
        storesTheDay("picked from the calendar");

        picker->setDate(day.addDays(5));
        formdriver::typeDate(picker.get(), day.toString(QStringLiteral("M/d/yyyy")));
        storesTheDay("typed");

        // Shown from the store, and read back from its text: the day itself.
        picker->showStored(day.toString(Qt::ISODate));
        QCOMPARE(picker->date(), day);
        const std::optional<QDateTime> read = dates::read(day.toString(Qt::ISODate));
        QVERIFY(read && read->isValid());
        QCOMPARE(read->date(), day);
        QCOMPARE(read->time(), QTime(0, 0));
        // A local midnight that Qt holds as no instant, handed as such, still names its day.
        const QDateTime local(day, QTime(0, 0));
        if (!local.isValid()) {
            const std::optional<QDateTime> held = dates::read(local);
            QVERIFY(held && held->isValid());
            QCOMPARE(held->date(), day);
            QCOMPARE(held->time(), QTime(0, 0));
        }
        QCOMPARE(dates::listText(day.toString(Qt::ISODate)), dates::shortText(day));
        QCOMPARE(
            report::formatValue(day.toString(Qt::ISODate), report::Format::Date, dates::fromStored),
            printed(day));
    }

    // The windows' today is the day a test sets, and the clock's again once it is unset; a
    // picker for a new record shows it.
    void todayIsTheDaySet() {
        const QDate day(2022, 9, 11);
        dates::setToday(day);
        QCOMPARE(dates::today(), day);
        QWidget window;
        std::unique_ptr<DatePicker> picker = newPicker(&window);
        picker->showToday();
        QCOMPARE(picker->date(), day);
        dates::setToday({});
        QCOMPARE(dates::today(), QDate::currentDate());
    }
};

QTEST_MAIN(CalendarDaysTest)
#include "test_calendar_days.moc"
