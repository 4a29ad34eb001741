#pragma once

#include <QWidget>
#include <functional>

#include "platform/report/Document.h"
#include "platform/report/Painter.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QToolButton;

namespace report {

class PagesView;

// The preview of a laid-out report: its pages at a chosen zoom, paging, Print through
// the print dialog (which also prints to a PDF file) and Save as PDF. It paints a page
// only when it comes into view, at the zoom it is seen at, and keeps a few painted pages
// at most, so a report of thousands of pages opens as fast as one of a few. The controls are
// named for tests: cmdFirstPage, cmdPreviousPage, txtPage (a page number typed there
// and Enter go to that page, one beyond the end to the last; after what is no page the
// box shows the page seen again), lblPage, cmdNextPage, cmdLastPage, cboZoom (labelled
// lblZoom, Alt+Z), cmdPrint, cmdSavePdf (Alt+P); the page view is `preview`, the
// preview's focus widget. Tab goes through the controls in the order they stand, then the
// page view. Page Up, Page Down, Home and End page; Ctrl+wheel, Ctrl++ and Ctrl+- zoom;
// Ctrl+P prints and Ctrl+S saves as PDF.
class Preview : public QWidget {
    Q_OBJECT
  public:
    explicit Preview(QWidget* parent = nullptr);
    ~Preview() override;

    void setDocument(Document document);
    const Document& document() const { return m_document; }
    // The default file name of Save as PDF and Print to File: the document's caption and
    // the date, "Weather Diary 2026-05-01.pdf".
    QString defaultFileName() const;

    // The page shown, counting from 1.
    int currentPage() const;
    void setCurrentPage(int page);
    // Zoom factors are 1 for the paper's real size.
    double zoomFactor() const;
    void setZoomFactor(double factor);
    // The next zoom of the zoom box's list up or down (Ctrl++ and Ctrl+-, Ctrl+wheel).
    void zoomIn();
    void zoomOut();
    void fitToWidth();
    void fitPage();

    // Asks the print dialog, then prints. False when cancelled or when printing failed.
    bool printWithDialog();
    // Asks for a file name, then writes the PDF. False when cancelled or failed.
    bool saveAsPdfWithDialog();

  signals:
    void currentPageChanged(int page);

  private:
    enum class Printed { Done, Cancelled, Failed };
    // Runs a printing job with its progress, "Printing page %1 of %2", shown in a dialog
    // that can cancel it.
    Printed withProgress(const QString& pageOfPages,
                         const std::function<bool(const Progress&)>& job);
    // Says that the PDF file at `path` could not be written, and the system's reason.
    static void pdfRefused(const QString& path, const QString& failure);
    void updatePageControls();
    void applyZoomChoice(int index);
    void showZoomChoice();
    void goToTypedPage();

    Document m_document;
    PagesView* m_view = nullptr;
    QToolButton* m_first = nullptr;
    QToolButton* m_previous = nullptr;
    QToolButton* m_next = nullptr;
    QToolButton* m_last = nullptr;
    QLineEdit* m_pageBox = nullptr;
    QLabel* m_page = nullptr;
    QComboBox* m_zoom = nullptr;
};

}  // namespace report
