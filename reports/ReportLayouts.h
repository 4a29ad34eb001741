#pragma once

#include <QString>

#include "platform/report/Layout.h"

namespace reports {

// The eleven reports, each a layout bound to one command of the data environment.
enum class Report {
    rptSeedPlant,
    rptSeedByCrop,
    rptFert,
    rptFertByCrop,
    rptChem,
    rptChemByCrop,
    rptExpenses,
    rptExpByCrop,
    rptSuppliers,
    rptAddressBook,
    rptWeather,
};
inline constexpr int kReportCount = 11;

QString reportName(Report report);  // "rptSeedPlant"

// The report's layout as it is stored: its bands and controls, 1440 twips for every
// margin, no title yet. The page footers print the site of `homePage`, the maker's web
// address, as it stands. The report window gives the layout its page settings and title.
report::Layout storedLayout(Report report, const QString& homePage);

}  // namespace reports
