#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <utility>

#include "platform/report/Document.h"
#include "reports/DataEnvironment.h"
#include "reports/ReportWindow.h"
#include "tests/support/WindowFolder.h"

namespace testsupport {

// The farm whose name every report page prints.
inline const QString kReportFarm = QStringLiteral("Long Furrow Farm");

// The report tests' program folder: the fixed records below stored, the program pointed
// at it for the farm kReportFarm, and Letter paper (en_US), which the expected figures are
// on.
class ReportFolder : public WindowFolder {
  public:
    ReportFolder();
    ~ReportFolder();

  private:
    QLocale m_locale;  // the default before, given back
};

// The small fixed database of the report tests, stored beside the installed pick lists:
// - seeding: SID-1 Corn $1,234.50 (40 Bags, 12 acres, 2.50 Bags per acre, 3/7/2004),
//   SID-2 Soybeans $250.50, SID-3 Corn $80.00 with a field name longer than its cell,
//   SID-4 without a crop $19.99;
// - chemical: CID-1 Corn Glyphosate $310.75, CID-2 Soybeans Atrazine $89.50;
// - fertilizer: FID-1 Corn $1,500.00, FID-2 Wheat $480.25;
// - expenses: EID-1 Corn 3/1/2004 (Seed $100 and every other amount), EID-2 Corn
//   5/1/2004 (Seed $250.50), EID-3 Wheat 4/1/2004 (Seed $80), EID-4 without a crop
//   2/1/2004 (Seed $5);
// - suppliers: S-1 Prairie Seeds, S-2 AgriChem Supply (no fax, e-mail or web site),
//   S-3 Dakota Fuel & Fert;
// - weather: W-1 (5/1/2004, 41 to 72.5), W-2 (5/2/2004, -3 to 55), W-10 (4/30/2004, 38.4
//   to 60).
void storeReportRecords(const ProgramFolder& folder);

// `count` more seeding records of one crop at $10.00 each, numbered on from SID-`first`.
void storeSeedRecords(const ProgramFolder& folder, int count, const QString& crop, int first = 100);

// `count` more expense records of one crop, each with every amount `amount`, numbered on
// from EID-`first`.
void storeExpenseRecords(const ProgramFolder& folder, int count, const QString& crop,
                         double amount = 10.0, int first = 100);

// The report `which` laid out as its window lays it out, over what its command reads now.
// Inline: only the tests that link the report windows call it.
inline report::Document laidOut(reports::Report which) {
    const auto run = reports::dataReport().run(reports::commandOf(which));
    if (!run.rows) qFatal("the command failed: %s", qPrintable(run.failure.error.description));
    reports::ReportWindow window(which, *run.rows);
    return window.document();
}

// Each report's menu item and the window it opens, in the Reports menu's order.
inline const QList<std::pair<const char*, const char*>> kReportItems{
    {"mnuReportsSeed", "rptSeedPlant"},
    {"mnuReportsSeedByCrop", "rptSeedByCrop"},
    {"mnuReportsChemical", "rptChem"},
    {"mnuReportsChemByCrop", "rptChemByCrop"},
    {"mnuReportsFertilizer", "rptFert"},
    {"mnuReportsFertByCrop", "rptFertByCrop"},
    {"mnuReportsExpenses", "rptExpenses"},
    {"mnuReportsExpensesByCrop", "rptExpByCrop"},
    {"mnuReportsSupplierList", "rptSuppliers"},
    {"mnuReportsSuppliersTelephoneList", "rptAddressBook"},
    {"mnuReportsWeatherDiary", "rptWeather"},
};

}  // namespace testsupport
