#include "reports/ReportWindow.h"

#include <QCloseEvent>
#include <QVBoxLayout>

#include "platform/Installation.h"
#include "platform/report/Engine.h"
#include "platform/report/Preview.h"
#include "windowkit/FormLayout.h"
#include "windowkit/modGlobal.h"

namespace reports {
namespace {

struct ReportSettings {
    Command command;
    const char* captionSuffix;
    report::Orientation orientation;
};

const ReportSettings kSettings[kReportCount] = {
    {Command::cmdSeed, "  -  Seeding / Planting", report::Orientation::Landscape},
    {Command::cmdCropSeed_Grouping, "  -  Seeding / Planting By Crop",
     report::Orientation::Landscape},
    {Command::cmdFert, "  -  Fertilizer", report::Orientation::Landscape},
    {Command::cdmCropFert_Grouping, "  -  Fertilizer By Crop", report::Orientation::Landscape},
    {Command::cmdChem, "  -  Chemicals", report::Orientation::Landscape},
    {Command::cmdCropChem_Grouping, "  -  Chemicals By Crop", report::Orientation::Landscape},
    {Command::cmdExpenses, "  -  Expenses", report::Orientation::Landscape},
    {Command::cmdExpCrop_Grouping, "  -  Expenses By Crop", report::Orientation::Landscape},
    {Command::cmdSupply, "  -  Supplier List", report::Orientation::Portrait},
    {Command::cmdAddressBook, "  -  Supplier Phone Book", report::Orientation::Portrait},
    {Command::cmdWeather, "  -  Weather Diary", report::Orientation::Landscape},
};

const ReportSettings& settingsOf(Report report) { return kSettings[static_cast<int>(report)]; }

}  // namespace

Command commandOf(Report report) { return settingsOf(report).command; }

ReportWindow::ReportWindow(Report report, const report::Data& rows, QWidget* parent)
    : QWidget(parent), m_report(report) {
    setObjectName(reportName(report));
    m_preview = new report::Preview(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_preview);
    DataReport_Initialize();
    m_preview->setDocument(report::layOut(m_layout, rows));
}

ReportWindow::~ReportWindow() { DataReport_Terminate(); }

void ReportWindow::closeEvent(QCloseEvent* event) {
    // At once, not when the closed window is deleted later: a report opened next puts
    // its own connection object in place, which this one must not release.
    DataReport_Terminate();
    QWidget::closeEvent(event);
}

void ReportWindow::DataReport_Terminate() {
    if (m_terminated) return;
    m_terminated = true;
    modGlobal::cnReport.reset();
}

const report::Document& ReportWindow::document() const { return m_preview->document(); }

QSize ReportWindow::sizeHint() const {
    // About the size the stored report designs give their windows.
    return QSize(modGlobal::twips(12000), modGlobal::twips(7800));
}

void ReportWindow::DataReport_Initialize() {
    setWindowTitle(modGlobal::kProgramTitle +
                   QString::fromLatin1(settingsOf(m_report).captionSuffix));
    // A missing icon leaves the window without one; the report still opens.
    formlayout::setProgramIcon(this);
    m_layout = reportLayout(m_report, modGlobal::strFarmName,
                            installation::homePage(modGlobal::programFolder()));
    // A new, unopened connection object: never opened, nothing reads through it, so it is
    // given no password.
    modGlobal::cnReport =
        std::make_unique<db::Connection>(installation::databasePath(modGlobal::programFolder()),
                                         QByteArray(), db::OpenMode::ReadOnly);
}

report::Layout reportLayout(Report report, const QString& title, const QString& homePage,
                            QSize paper) {
    report::Layout layout = storedLayout(report, homePage);
    const report::Orientation orientation = settingsOf(report).orientation;
    const bool landscape = orientation == report::Orientation::Landscape;
    layout.width = landscape ? 14595 : 10620;
    // A4 and Letter alike: across, 16838 or 15840 twips, of which the report takes 14595
    // and the sides 1000; up, 11906 or 12240, of which the report takes 10620 and the
    // sides 800.
    layout.paper = paper;
    layout.margins.top = 1000;
    layout.orientation = orientation;
    layout.title = title;
    // Its PDF and files are named after the report: "Seeding / Planting" without "  -  ".
    layout.caption = QString::fromLatin1(settingsOf(report).captionSuffix).mid(5);
    layout.margins.bottom = landscape ? 400 : 600;
    layout.margins.left = 500;
    layout.margins.right = landscape ? 500 : 300;
    return layout;
}

}  // namespace reports
