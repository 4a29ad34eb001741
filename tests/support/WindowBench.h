#pragma once

#include <QCoreApplication>
#include <QDate>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariantList>
#include <memory>

#include "platform/db/Connection.h"
#include "tests/support/ProgramFolder.h"
#include "windowkit/modGlobal.h"

// The window benchmarks' set-up: many records stored at once, and the main window over
// them as after start-up.
namespace testsupport {

// The benchmarks' sample records: each table's insert and the values of record i.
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
    db::Connection connection(folder.databasePath(), folder.password());
    connection.open();
    connection.begin();
    for (int i = 1; i <= rows; ++i) connection.execute(insert, valuesOf(i));
    connection.commit();
    connection.close();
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

// Closes every window the main window holds, and lets them go.
template <class MainWindow>
void closeRecordWindows(MainWindow& window) {
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace testsupport
