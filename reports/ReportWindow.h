#pragma once

#include <QWidget>

#include "platform/report/Document.h"
#include "platform/report/Layout.h"
#include "platform/report/Painter.h"
#include "reports/DataEnvironment.h"
#include "reports/ReportLayouts.h"

namespace report {
class Preview;
}

namespace reports {

// The command whose rows a report prints.
Command commandOf(Report report);

// The report's stored layout with the page settings its window gives it: `paper` (the
// user's, A4 or Letter) in its orientation, its width, its margins, `title` for "%i", and
// its caption ("Seeding / Planting"), which names its PDF and files.
report::Layout reportLayout(Report report, const QString& title, const QString& homePage,
                            QSize paper = report::paperOf());

// A report object: one of the eleven layouts laid out over its command's rows, shown in
// a preview from which it is printed. Its objectName is the report's name
// ("rptSeedPlant"); it belongs in a resizable window of its own.
class ReportWindow : public QWidget {
    Q_OBJECT
  public:
    // Sets the window and the layout up (DataReport_Initialize), then lays out `rows`,
    // the rows that the report's command read.
    ReportWindow(Report report, const report::Data& rows, QWidget* parent = nullptr);
    // Closing the window, or destroying it unclosed, ends the report (DataReport_Terminate).
    ~ReportWindow() override;

    Report report() const { return m_report; }
    const report::Layout& layout() const { return m_layout; }
    const report::Document& document() const;
    report::Preview* preview() const { return m_preview; }

    QSize sizeHint() const override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void DataReport_Initialize();
    // Releases the report windows' connection object, once.
    void DataReport_Terminate();

    Report m_report;
    report::Layout m_layout;
    report::Preview* m_preview = nullptr;
    bool m_terminated = false;
};

}  // namespace reports
