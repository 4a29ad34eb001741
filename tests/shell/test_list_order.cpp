// Each of the six record lists, each column: a click on its header, with the mouse on the
// header itself, orders the rows by what the column holds in the list's flipped direction
// (dates across years and within a day, amounts of different lengths, record numbers 2 and
// 10, temperatures below zero), the cells that hold no value of their kind after the rest,
// rows that stand alike in the order they had.
#include <QAbstractItemView>
#include <QApplication>
#include <QtTest>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "shell/frmMain.h"
#include "tests/shell/ListWindows.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedMessages.h"
#include "tests/support/WindowFolder.h"
#include "windowkit/RecordList.h"
#include "windowkit/modGlobal.h"

using testsupport::ScriptedMessages;
using testsupport::WindowFolder;

namespace {

// What a list column holds.
enum class Holds { RecordNumber, Text, Count, Amount, Date };

constexpr int kRecords = 8;

// A column's stored values from the first in its order to the last, then those that hold
// no value of its kind; kRecords in all.
struct Values {
    QVariantList ordered;
    QVariantList none;
};

Values values(Holds holds, const QString& prefix) {
    switch (holds) {
        case Holds::RecordNumber: {
            QVariantList numbers;
            for (const int n : {1, 2, 9, 10, 20, 100, 1000}) numbers << prefix + QString::number(n);
            // A prefix that comes later in every alphabet.
            return {numbers << QStringLiteral("Z-3"), {}};
        }
        case Holds::Text:
            return {{"Barley", "Canola", "Flax", "Oats", "Rye", "Wheat"}, {QString(), QVariant()}};
        case Holds::Count:
            // As the weather window stores its temperatures and wind speeds: as typed.
            return {{"-12", "-1", "9", "9.5", "20", "100"}, {QVariant(), QString()}};
        case Holds::Amount:
            return {{-5.5, qlonglong(7), 99.0, 988.9, QStringLiteral("1234.5"), 12345.67},
                    {QVariant(), QStringLiteral("n/a")}};
        case Holds::Date:
            return {{"2024-12-31", "2025-01-02", "2025-09-09", "2025-09-09T14:30:00", "2026-09-09",
                     "2027-03-01 06:00:00"},
                    {QStringLiteral("someday"), QVariant()}};
    }
    return {};
}

struct Column {
    QString source;  // of the store's table
    Holds holds;
};

struct SortedList {
    const char* list;
    const char* item;
    const char* form;
    const char* table;
    const char* prefix;
    std::vector<Column> columns;  // in the list's order
};

std::vector<Column> applicationColumns(const QString& k) {
    return {{k + "ID", Holds::RecordNumber}, {"FieldName", Holds::Text},
            {k + "Type", Holds::Text},       {k + "Number", Holds::Text},
            {"Manufacturer", Holds::Text},   {"Supplier", Holds::Text},
            {k + "Amount", Holds::Count},    {k + "AmountType", Holds::Text},
            {k + "Cost", Holds::Amount},     {"FieldCrop", Holds::Text},
            {"Applicator", Holds::Text},     {"RatePerAcre", Holds::Amount},
            {"RatePerAcreQty", Holds::Text}, {"AcresCovered", Holds::Count},
            {"AppDate", Holds::Date},        {"Notes", Holds::Text}};
}

const QList<SortedList>& lists() {
    static const QList<SortedList> all{
        {"lvSeed", "mnuUtilsEditSeedChemFert", "frmEditSeedChem", "tblSeed", "SID-",
         applicationColumns("Seed")},
        {"lvChem", "mnuUtilsEditSeedChemFert", "frmEditSeedChem", "tblChem", "CID-",
         applicationColumns("Chem")},
        {"lvFert", "mnuUtilsEditSeedChemFert", "frmEditSeedChem", "tblFert", "FID-",
         applicationColumns("Fert")},
        {"lvExp",
         "mnuUtilsEditExpenses",
         "frmEditExpenses",
         "tblExpense",
         "EID-",
         {{"ExpID", Holds::RecordNumber},
          {"Crop", Holds::Text},
          {"FieldName", Holds::Text},
          {"Seed", Holds::Amount},
          {"Chem", Holds::Amount},
          {"Fert", Holds::Amount},
          {"Fuel", Holds::Amount},
          {"Labor", Holds::Amount},
          {"Maint", Holds::Amount},
          {"Repairs", Holds::Amount},
          {"Utils", Holds::Amount},
          {"Parts", Holds::Amount},
          {"Other", Holds::Amount},
          {"Notes", Holds::Text},
          {"AddDate", Holds::Date}}},
        {"lvSupplier",
         "mnuUtilsSuppliers",
         "frmSupplier",
         "tblSupplier",
         "S-",
         {{"SupplierID", Holds::RecordNumber},
          {"Supplier", Holds::Text},
          {"Address", Holds::Text},
          {"City", Holds::Text},
          {"State", Holds::Text},
          {"Zip", Holds::Text},
          {"Phone", Holds::Text},
          {"FAX", Holds::Text},
          {"Contact", Holds::Text},
          {"Email", Holds::Text},
          {"URL", Holds::Text},
          {"Notes", Holds::Text}}},
        {"lvWeather",
         "mnuUtilsEditWeather",
         "frmEditWeather",
         "tblWeather",
         "W-",
         {{"WeatherID", Holds::RecordNumber},
          {"ListDate", Holds::Date},
          {"LowTemp", Holds::Count},
          {"HighTemp", Holds::Count},
          {"WindDir", Holds::Text},
          {"WindSpeed", Holds::Count},
          {"Sky", Holds::Text},
          {"Humidity", Holds::Text},
          {"GeneralCond", Holds::Text},
          {"Notes", Holds::Text}}},
    };
    return all;
}

// Record r's place among the values of column c: every column takes its values in another
// order of the records, so that no column's order follows another's.
int valueOf(int record, int column) { return (3 * record + column) % kRecords; }

}  // namespace

class ListOrderTest : public QObject {
    Q_OBJECT

    std::unique_ptr<WindowFolder> m_folder;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<frmMain> m_main;

    void store(const SortedList& list) {
        QStringList names;
        QStringList marks;
        for (const Column& column : list.columns) {
            names << column.source;
            marks << QStringLiteral("?");
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                                   .arg(QLatin1String(list.table), names.join(QLatin1Char(',')),
                                        marks.join(QLatin1Char(',')));
        for (int r = 0; r < kRecords; ++r) {
            QVariantList row;
            for (std::size_t c = 0; c < list.columns.size(); ++c) {
                const Values all = values(list.columns[c].holds, QString::fromLatin1(list.prefix));
                const int at = valueOf(r, static_cast<int>(c));
                row << (at < all.ordered.size() ? all.ordered[at]
                                                : all.none[at - all.ordered.size()]);
            }
            m_folder->query(insert, row);
        }
    }

  private slots:
    void initTestCase() {
        QCoreApplication::setApplicationName(QStringLiteral("Furrowmark"));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    void init() {
        m_folder = std::make_unique<WindowFolder>();
        QVERIFY(m_folder->isValid());
        modGlobal::programFolder() = m_folder->path();
        modGlobal::setProgramEnd([] {});
        m_messages = std::make_unique<ScriptedMessages>();
    }

    void cleanup() {
        m_main.reset();
        m_messages.reset();
        m_folder.reset();
    }

    void headerClicksOrderByWhatTheColumnHolds_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("column");
        for (int i = 0; i < lists().size(); ++i)
            for (int c = 0; c < static_cast<int>(lists()[i].columns.size()); ++c)
                QTest::addRow("%s/%s", lists()[i].list,
                              qPrintable(lists()[i].columns[std::size_t(c)].source))
                    << i << c;
    }
    // The header twice: the list's one direction flips at every click, the first descending.
    void headerClicksOrderByWhatTheColumnHolds() {
        QFETCH(int, which);
        QFETCH(int, column);
        const SortedList& sorted = lists()[which];
        store(sorted);
        // The field application windows open once a supplier is stored.
        if (qstrcmp(sorted.table, "tblSupplier") != 0)
            shelltests::storeSupplier(*m_folder, QStringLiteral("S-1"),
                                      QStringLiteral("Prairie Seed Co"));
        QWidget* form = shelltests::openRecordWindow(m_main, sorted.item, sorted.form);
        QVERIFY(form);
        auto* list = formdriver::control<QAbstractItemView>(form, QString::fromLatin1(sorted.list));
        QVERIFY(QTest::qWaitForWindowExposed(list));
        const auto* records = list->findChild<RecordList*>();
        QVERIFY(records);
        QCOMPARE(formdriver::rowCount(list), kRecords);

        const QString prefix = QString::fromLatin1(sorted.prefix);
        std::map<QString, int> recordOf;
        for (int r = 0; r < kRecords; ++r)
            recordOf[values(Holds::RecordNumber, prefix).ordered[valueOf(r, 0)].toString()] = r;
        const int valued = static_cast<int>(
            values(sorted.columns[std::size_t(column)].holds, prefix).ordered.size());
        for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
            // The rows as they stand, ordered by their values, those without after them,
            // each in the order it had.
            QStringList expected = formdriver::keys(list);
            const auto place = [&](const QString& key) {
                const int at = valueOf(recordOf.at(key), column);
                if (at >= valued) return kRecords;
                return order == Qt::AscendingOrder ? at : valued - 1 - at;
            };
            std::stable_sort(
                expected.begin(), expected.end(),
                [&](const QString& a, const QString& b) { return place(a) < place(b); });
            formdriver::clickHeader(list, column);
            QCOMPARE(records->sortKey(), column);
            QCOMPARE(records->sortOrder(), order);
            QStringList shown;
            for (int row = 0; row < kRecords; ++row) shown << formdriver::text(list, row, column);
            QVERIFY2(formdriver::keys(list) == expected,
                     qPrintable(QStringLiteral("%1: %2").arg(order == Qt::AscendingOrder
                                                                 ? QStringLiteral("ascending")
                                                                 : QStringLiteral("descending"),
                                                             shown.join(QStringLiteral(" | ")))));
        }
        QCOMPARE(m_messages->texts(), QStringList());
    }
};

QTEST_MAIN(ListOrderTest)
#include "test_list_order.moc"
