#pragma once

#include <unistd.h>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "tests/support/ProgramFolder.h"
#include "windowkit/modGlobal.h"

// The benchmarks' set-up: many records stored at once, and the main window over them as
// after start-up.
namespace testsupport {

// The process's resident memory now, in bytes; 0 where the system does not say.
inline long residentBytes() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * sysconf(_SC_PAGESIZE) : 0;
}

// How many records a list benchmark stores in each list: the budgets' 20,000, or the count
// FURROWMARK_BENCH_RECORDS names, to see how a figure grows with the records.
inline int benchRecords() {
    bool ok = false;
    const int records = qEnvironmentVariableIntValue("FURROWMARK_BENCH_RECORDS", &ok);
    return ok && records > 1 ? records : 20000;
}

// The benchmarks' sample records: each table's insert and the values of record i.
inline const QString kSupplierInsert = QStringLiteral(
    "INSERT INTO tblSupplier (SupplierID,Supplier,Address,City,State,"
    "Zip,Phone,FAX,Contact,Email,URL,Notes,AddDate) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?);");

inline QVariantList supplierValues(int i) {
    return {QStringLiteral("S-%1").arg(i),
            QStringLiteral("Prairie Seed %1").arg(i),
            QStringLiteral("%1 Elevator Road").arg(i),
            QStringLiteral("Minot"),
            QStringLiteral("ND"),
            QStringLiteral("58701"),
            QStringLiteral("701-555-0100"),
            QStringLiteral("701-555-0101"),
            QStringLiteral("Ann Lee"),
            QStringLiteral("ann@example.org"),
            QStringLiteral("www.example.org"),
            QStringLiteral("Bulk seed and fuel"),
            QStringLiteral("2026-04-15 08:00:00")};
}

inline const QString kExpenseInsert = QStringLiteral(
    "INSERT INTO tblExpense (ExpID,Crop,FieldName,Seed,Chem,Fert,Fuel,"
    "Labor,Maint,Repairs,Utils,Parts,Other,Notes,AddDate) "
    "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);");

inline QVariantList expenseValues(int i) {
    static const QStringList crops{"Wheat", "Barley", "Canola", "Oats", "Flax"};
    QVariantList values{QStringLiteral("EID-%1").arg(i), crops[i % crops.size()],
                        QStringLiteral("Quarter %1").arg(i % 97)};
    for (int cost = 0; cost < 10; ++cost) values << (i % 1000) * 10.25 + cost;
    values << QStringLiteral("Spring work on the quarter, fuel and parts")
           << QStringLiteral("2024-%1-%2")
                  .arg(i % 12 + 1, 2, 10, QLatin1Char('0'))
                  .arg(i % 28 + 1, 2, 10, QLatin1Char('0'));
    return values;
}

inline const QString kWeatherInsert = QStringLiteral(
    "INSERT INTO tblWeather (WeatherID,ListDate,LowTemp,HighTemp,"
    "WindDir,WindSpeed,Sky,Humidity,GeneralCond,Notes) "
    "VALUES (?,?,?,?,?,?,?,?,?,?);");

inline QVariantList weatherValues(int i) {
    return {QStringLiteral("W-%1").arg(i),
            QDate(2007, 1, 1).addDays(i).toString(Qt::ISODate),
            QStringLiteral("45"),
            QStringLiteral("72"),
            QStringLiteral("Southwest"),
            QStringLiteral("12"),
            QStringLiteral("Partly Cloudy"),
            QStringLiteral("30.1 rising"),
            QStringLiteral("Dry"),
            QStringLiteral("Light frost at dawn")};
}

// `kind` is the table's stem: Seed, Chem or Fert.
inline QString applicationInsert(const QString& kind) {
    return QStringLiteral(
               "INSERT INTO tbl%1 (%1ID,FieldName,%1Type,%1Number,Manufacturer,Supplier,"
               "%1Amount,%1AmountType,%1Cost,FieldCrop,Applicator,RatePerAcre,"
               "RatePerAcreQty,AcresCovered,Notes,AppDate,AddDate) "
               "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?);")
        .arg(kind);
}

inline QVariantList applicationValues(const QString& kind, int i) {
    return {QStringLiteral("%1ID-%2").arg(kind.left(1)).arg(i),
            QStringLiteral("Field %1").arg(i % 97),
            QStringLiteral("Hybrid"),
            QStringLiteral("P%1").arg(i),
            QStringLiteral("Pioneer"),
            QStringLiteral("Prairie Co-op"),
            i % 500,
            QStringLiteral("Pounds"),
            1234.56 + i,
            QStringLiteral("Corn"),
            QStringLiteral("Planter"),
            12.25,
            QStringLiteral("Pounds"),
            160,
            QStringLiteral("Dry spring, light wind"),
            QStringLiteral("2024-04-10"),
            QStringLiteral("2024-04-10 08:00:00")};
}

// Stores `rows` records through `insert` in one transaction, away from the record store;
// `valuesOf(i)` gives record i's values, i = 1 to rows.
template <class ValuesOf>
void storeRows(const ProgramFolder& folder, const QString& insert, int rows, ValuesOf valuesOf) {
    const auto connection = folder.connection();
    connection->open();
    connection->begin();
    for (int i = 1; i <= rows; ++i) connection->execute(insert, valuesOf(i));
    connection->commit();
    connection->close();
}

// What the field application windows list: `rows` records of each kind, and their
// supplier.
inline void storeFieldRecords(const ProgramFolder& folder, int rows) {
    folder.query(QStringLiteral(
        "INSERT INTO tblSupplier (SupplierID, Supplier) VALUES ('S-1', 'Prairie Co-op');"));
    for (const char* kind : {"Seed", "Chem", "Fert"}) {
        const QString name = QString::fromLatin1(kind);
        storeRows(folder, applicationInsert(name), rows,
                  [&name](int i) { return applicationValues(name, i); });
    }
}

// The main window over `folder`: shown and painted, the database key derived.
template <class MainWindow>
std::unique_ptr<MainWindow> startMainWindow(const ProgramFolder& folder) {
    modGlobal::programFolder() = folder.path();
    auto window = std::make_unique<MainWindow>();
    window->show();
    QCoreApplication::processEvents();
    modGlobal::objRecordStore->RefreshFarmProfile();
    return window;
}

// A benchmark program's fixture: made on first use, after the application object that its
// windows need, and let go by release() before that object goes.
template <class Fixture>
class LateFixture {
  public:
    static Fixture& get() {
        if (!made()) made() = std::make_unique<Fixture>();
        return *made();
    }
    static void release() { made().reset(); }

  private:
    static std::unique_ptr<Fixture>& made() {
        static std::unique_ptr<Fixture> instance;
        return instance;
    }
};

// Closes every window the main window holds, and lets them go.
template <class MainWindow>
void closeRecordWindows(MainWindow& window) {
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace testsupport
