/*
 * Fills a ProgramFolder's database with fixed report records through the folder's query, so that
 * tests can check reports against known rows. ReportFolder holds a United States English default
 * locale for its lifetime and stores these records when it is valid. The store functions can fill
 * any folder, and the bulk ones add numbered rows.
 */
#include "tests/support/ReportFixture.h"

#include <QVariantList>

#include "windowkit/modGlobal.h"

namespace testsupport {
namespace {

// Builds one placeholder per column and binds `values` in order, so both lists must have the same
// length. Three columns give "INSERT INTO t (a,b,c) VALUES (?,?,?);".
void insert(const ProgramFolder& folder, const QString& table, const QStringList& columns,
            const QVariantList& values) {
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
    folder.query(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3);")
                     .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                 values);
}

// The three application tables share these 16 columns. Only the ones built from k carry the
// table's prefix, so "Seed" gives SeedID, SeedType, SeedNumber, SeedAmount, SeedAmountType and
// SeedCost.
const QStringList kApplicationColumns(const QString& k) {
    return {k + "ID",         "FieldName",    k + "Type",   k + "Number",
            "Manufacturer",   "Supplier",     k + "Amount", k + "AmountType",
            k + "Cost",       "FieldCrop",    "Applicator", "RatePerAcre",
            "RatePerAcreQty", "AcresCovered", "Notes",      "AppDate"};
}

// These are 15 columns: ID, crop, field, ten amounts from Seed to Other, notes and date.
const QStringList kExpenseColumns = {"ExpID", "Crop",  "FieldName", "Seed",  "Chem",
                                     "Fert",  "Fuel",  "Labor",     "Maint", "Repairs",
                                     "Utils", "Parts", "Other",     "Notes", "AddDate"};

}  // namespace

ReportFolder::ReportFolder() {
    // The locale is set before the validity check, so the destructor's restore also applies to a
    // folder left empty.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    if (!isValid()) return;
    storeReportRecords(*this);
    modGlobal::strFarmName = kReportFarm;
}

ReportFolder::~ReportFolder() { QLocale::setDefault(m_locale); }

void storeReportRecords(const ProgramFolder& folder) {
    // Corn seed costs add up to 1314.5 over SID-1 and SID-3, and all four seed rows come to
    // 1584.99.
    const QStringList seed = kApplicationColumns("Seed");
    insert(folder, "tblSeed", seed,
           {"SID-1", "North 40", "Hybrid", "P1151", "Prairie Seeds", "S-1", 40, "Bags", 1234.5,
            "Corn", "Planter", 2.5, "Bags", 12, "Early", "2004-03-07"});
    insert(folder, "tblSeed", seed,
           {"SID-2", "River Bottom", "Hybrid", "P0987", "Prairie Seeds", "S-1", 20, "Bags", 250.5,
            "Soybeans", "Drill", 1.25, "Bags", 80, "", "2004-04-20"});
    insert(folder, "tblSeed", seed,
           {"SID-3", "The long east quarter beyond the creek crossing", "Open", "W-12",
            "Dakota Growers", "S-2", 10, "Bushels", 80.0, "Corn", "Drill", 1.5, "Bushels", 40, "",
            "2004-05-02"});
    // SID-4 leaves the crop empty, as EID-4 does below.
    insert(folder, "tblSeed", seed,
           {"SID-4", "Home Quarter", "Open", "G-1", "Dakota Growers", "S-2", 1, "Bags", 19.99, "",
            "Hand", 1.0, "Bags", 1, "", "2004-05-09"});

    const QStringList chem = kApplicationColumns("Chem");
    insert(folder, "tblChem", chem,
           {"CID-1", "North 40", "Glyphosate", "EPA-524", "AgriChem", "S-2", 5, "Gallons", 310.75,
            "Corn", "Sprayer", 0.5, "Gallons", 10, "", "2004-06-01"});
    insert(folder, "tblChem", chem,
           {"CID-2", "River Bottom", "Atrazine", "EPA-100", "AgriChem", "S-2", 3, "Gallons", 89.5,
            "Soybeans", "Sprayer", 0.25, "Gallons", 12, "", "2004-06-15"});

    const QStringList fert = kApplicationColumns("Fert");
    insert(folder, "tblFert", fert,
           {"FID-1", "North 40", "Nitrogen", "28-0-0", "Plains Fert", "S-3", 2, "Tons", 1500.0,
            "Corn", "Spreader", 150.0, "Pounds", 12, "", "2004-04-01"});
    insert(folder, "tblFert", fert,
           {"FID-2", "West Field", "Potash", "0-0-60", "Plains Fert", "S-3", 1, "Tons", 480.25,
            "Wheat", "Spreader", 100.0, "Pounds", 30, "", "2004-04-10"});

    const QStringList& expense = kExpenseColumns;
    // The ten amounts of this row add up to 541 (100 + 20 + … + 90 + 1), while the other expense
    // rows have only a Seed amount.
    insert(folder, "tblExpense", expense,
           {"EID-1", "Corn", "North 40", 100.0, 20.0, 30.0, 40.0, 50.0, 60.0, 70.0, 80.0, 90.0, 1.0,
            "", "2004-03-01"});
    insert(folder, "tblExpense", expense,
           {"EID-2", "Corn", "River Bottom", 250.5, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "",
            "2004-05-01"});
    insert(folder, "tblExpense", expense,
           {"EID-3", "Wheat", "West Field", 80.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "",
            "2004-04-01"});
    insert(
        folder, "tblExpense", expense,
        {"EID-4", "", "Yard", 5.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, "", "2004-02-01"});

    const QStringList supplier = {"SupplierID", "Supplier", "Address", "City",  "State", "Zip",
                                  "Phone",      "FAX",      "Contact", "Email", "URL",   "Notes"};
    // The Supplier values S-1 to S-3 in the application rows above match these three SupplierIDs.
    // S-2 leaves FAX, Email, URL and Notes empty.
    insert(folder, "tblSupplier", supplier,
           {"S-1", "Prairie Seeds", "12 Elevator Rd", "Minot", "ND", "58701", "701-555-0100",
            "701-555-0101", "Ann Berg", "ann@prairie.example", "www.prairie.example",
            "Bulk seed, delivered in spring."});
    insert(folder, "tblSupplier", supplier,
           {"S-2", "AgriChem Supply", "4 Depot St", "Williston", "ND", "58801", "701-555-0200", "",
            "Bo Lind", "", "", ""});
    insert(
        folder, "tblSupplier", supplier,
        {"S-3", "Dakota Fuel & Fert", "90 Highway 2", "Stanley", "ND", "58784", "701-555-0300",
         "701-555-0301", "Cy Moe", "cy@dakota.example", "www.dakota.example", "Fuel on account."});

    // Every weather value goes in as text, including a signed "-3" and "10 mph".
    const QStringList weather = {"WeatherID", "ListDate", "LowTemp",  "HighTemp",    "WindDir",
                                 "WindSpeed", "Sky",      "Humidity", "GeneralCond", "Notes"};
    insert(folder, "tblWeather", weather,
           {"W-1", "2004-05-01", "41", "72.5", "NW", "10 mph", "Clear", "30.12", "Dry",
            "Good planting weather."});
    insert(folder, "tblWeather", weather,
           {"W-2", "2004-05-02", "-3", "55", "N", "25 mph", "Overcast", "29.80", "Frost",
            "Late frost."});
    // W-10 bears the earliest date, yet compared as text its ID falls between W-1 and W-2, so
    // ordering by date and ordering by ID differ.
    insert(folder, "tblWeather", weather,
           {"W-10", "2004-04-30", "38.4", "60", "SW", "5 mph", "Fair", "30.01", "Damp", ""});
}

void storeSeedRecords(const ProgramFolder& folder, int count, const QString& crop, int first) {
    const QStringList seed = kApplicationColumns("Seed");
    // IDs run upward from SID-`first`, but field names restart at Field 0 on every call. With
    // count 3 and first 5, the rows are SID-5 to SID-7 on Field 0 to Field 2.
    for (int i = 0; i < count; ++i) {
        insert(folder, "tblSeed", seed,
               {QStringLiteral("SID-%1").arg(first + i), QStringLiteral("Field %1").arg(i),
                "Hybrid", "P1", "Prairie Seeds", "S-1", 1, "Bags", 10.0, crop, "Planter", 1.0,
                "Bags", 1, "", "2004-03-07"});
    }
}

void storeExpenseRecords(const ProgramFolder& folder, int count, const QString& crop, double amount,
                         int first) {
    for (int i = 0; i < count; ++i) {
        QVariantList values = {QStringLiteral("EID-%1").arg(first + i), crop,
                               QStringLiteral("Field %1").arg(i)};
        // All ten amount columns get `amount`, so each row totals ten times it: amount 2.5 gives
        // 25 per row.
        for (int column = 0; column < 10; ++column) values << amount;
        values << QString() << QStringLiteral("2004-06-01");
        insert(folder, "tblExpense", kExpenseColumns, values);
    }
}

}  // namespace testsupport
