#include "platform/report/Preview.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariant>
#include <QWheelEvent>
#include <QtMath>
#include <algorithm>
#include <functional>
#include <vector>

#include "platform/report/Painter.h"
#include "platform/ui/AccessibleNames.h"
#include "platform/ui/CommandQueue.h"
#include "platform/ui/FocusReturn.h"
#include "platform/ui/MessageBox.h"

namespace report {

// The pages one under the other, each painted when it comes into view at the zoom it is
// seen at; the last few painted are kept for scrolling back and forth.
class PagesView : public QAbstractScrollArea {
  public:
    enum class Fit { None, Width, Page };

    explicit PagesView(QWidget* parent) : QAbstractScrollArea(parent) {
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);  // fitting never makes it come and go
        setFocusPolicy(Qt::StrongFocus);
        viewport()->setBackgroundRole(QPalette::Dark);
        viewport()->setAutoFillBackground(true);
        verticalScrollBar()->setSingleStep(20);
        horizontalScrollBar()->setSingleStep(20);
    }

    std::function<void(int page)> currentPageChanged;
    std::function<void(int steps)> ctrlWheel;

    void setDocument(const Document* document) {
        m_document = document;
        m_painted.clear();
        m_current = 1;
        relayout();
    }

    int currentPage() const { return m_current; }

    void setCurrentPage(int page) {
        m_current = std::clamp(page, 1, std::max(1, pageCount()));
        m_within = 0;
        scrollToCurrent();
        viewport()->update();
        if (currentPageChanged) currentPageChanged(m_current);
    }

    double zoom() const { return m_zoom; }
    Fit fit() const { return m_fit; }
    void setZoom(double factor) {
        m_fit = Fit::None;
        m_zoom = std::clamp(factor, 0.1, 8.0);
        relayout();
    }
    void setFit(Fit fit) {
        m_fit = fit;
        relayout();
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        if (pageCount() == 0) return;
        QPainter painter(viewport());
        const QSize size = pageSize();
        const int left = pageLeft() - horizontalScrollBar()->value();
        const int top = verticalScrollBar()->value();
        const QRect seen = event->rect().translated(0, top);
        const int first = std::max(0, (seen.top() - kGap) / pitch());
        const int last = std::min(pageCount() - 1, seen.bottom() / pitch());
        for (int index = first; index <= last; ++index) {
            const QRect page(left, kGap + index * pitch() - top, size.width(), size.height());
            painter.fillRect(page.translated(3, 3), palette().shadow());
            painter.drawImage(page.topLeft(), paintedPage(index, last - first + 1));
        }
    }

    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        relayout();
    }

    void scrollContentsBy(int dx, int dy) override {
        QAbstractScrollArea::scrollContentsBy(dx, dy);
        if (m_scrolling || dy == 0 || pageCount() == 0) return;
        // Scrolled by the user: the current page is the one that fills most of the view.
        const int top = verticalScrollBar()->value();
        const int bottom = top + viewport()->height();
        int best = m_current;
        int bestSeen = -1;
        for (int index = std::max(0, top / pitch()); index < pageCount(); ++index) {
            const int pageTop = kGap + index * pitch();
            if (pageTop >= bottom) break;
            const int seen =
                std::min(bottom, pageTop + pageSize().height()) - std::max(top, pageTop);
            if (seen > bestSeen) {
                bestSeen = seen;
                best = index + 1;
            }
        }
        m_within = double(top - (best - 1) * pitch()) / pitch();
        if (best != m_current) {
            m_current = best;
            if (currentPageChanged) currentPageChanged(m_current);
        }
    }

    void wheelEvent(QWheelEvent* event) override {
        if (event->modifiers() & Qt::ControlModifier) {
            m_wheel += event->angleDelta().y();
            const int steps = m_wheel / QWheelEvent::DefaultDeltasPerStep;
            m_wheel -= steps * QWheelEvent::DefaultDeltasPerStep;
            if (steps != 0 && ctrlWheel) ctrlWheel(steps);
            event->accept();
            return;
        }
        QAbstractScrollArea::wheelEvent(event);
    }

  private:
    static constexpr int kGap = 10;  // pixels around and between the pages

    int pageCount() const { return m_document ? m_document->pageCount() : 0; }
    QSize paper() const {
        return m_document && !m_document->paper.isEmpty()
                   ? m_document->paper
                   : QSize(kLetterShortSide, kLetterLongSide);
    }
    // The page's resolution on the screen at the zoom: whole dots per inch, so that the
    // painted page and its place on the screen agree to the pixel.
    int dotsPerInch() const { return std::max(1, qRound(logicalDpiX() * m_zoom)); }
    QSize pageSize() const {
        const int dpi = dotsPerInch();
        return QSize(std::max(1, paper().width() * dpi / 1440),
                     std::max(1, paper().height() * dpi / 1440));
    }
    int pitch() const { return pageSize().height() + kGap; }
    int pageLeft() const {
        return std::max(
            kGap, (viewport()->width() - pageSize().width()) / 2 + horizontalScrollBar()->value());
    }

    void relayout() {
        const QSize room = viewport()->size() - QSize(2 * kGap, 2 * kGap);
        const double inchesWide = paper().width() / 1440.0;
        const double inchesHigh = paper().height() / 1440.0;
        if (m_fit != Fit::None && room.width() > 0 && room.height() > 0) {
            // The page's whole dots per inch rounded down, so that it never needs more room
            // than it has.
            int dpi = static_cast<int>(room.width() / inchesWide);
            if (m_fit == Fit::Page)
                dpi = std::min(dpi, static_cast<int>(room.height() / inchesHigh));
            m_zoom = std::max(0.05, double(dpi) / logicalDpiX());
        }
        const QSize size = pageSize();
        m_scrolling = true;
        horizontalScrollBar()->setRange(0,
                                        std::max(0, size.width() + 2 * kGap - viewport()->width()));
        horizontalScrollBar()->setPageStep(viewport()->width());
        verticalScrollBar()->setRange(
            0, std::max(0, kGap + pageCount() * pitch() - viewport()->height()));
        verticalScrollBar()->setPageStep(viewport()->height());
        m_scrolling = false;
        scrollToCurrent();
        viewport()->update();
    }

    // Keeps the current page where it was in the view when the zoom or the size changes.
    void scrollToCurrent() {
        m_scrolling = true;
        verticalScrollBar()->setValue((m_current - 1) * pitch() + qRound(m_within * pitch()));
        m_scrolling = false;
    }

    // The page painted at the zoom, from those kept or painted now; keeps `seen` pages
    // and one more, the ones most recently shown.
    const QImage& paintedPage(int index, int seen) {
        const int dpi = dotsPerInch();
        const auto kept = std::find_if(m_painted.begin(), m_painted.end(), [&](const Painted& p) {
            return p.index == index && p.dotsPerInch == dpi;
        });
        if (kept != m_painted.end()) {
            std::rotate(m_painted.begin(), kept, kept + 1);
            return m_painted.front().image;
        }
        const qreal ratio = devicePixelRatioF();
        const QSize size = pageSize();
        QImage image(QSize(qCeil(size.width() * ratio), qCeil(size.height() * ratio)),
                     QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.setDotsPerMeterX(qRound(dpi / 0.0254));
        image.setDotsPerMeterY(qRound(dpi / 0.0254));
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
            paintPage(painter, *m_document, index);
        }
        m_painted.insert(m_painted.begin(), Painted{index, dpi, std::move(image)});
        const std::size_t keep = static_cast<std::size_t>(std::max(2, seen + 1));
        if (m_painted.size() > keep)
            m_painted.erase(m_painted.begin() + static_cast<std::ptrdiff_t>(keep), m_painted.end());
        return m_painted.front().image;
    }

    struct Painted {
        int index;
        int dotsPerInch;
        QImage image;
    };

    const Document* m_document = nullptr;
    std::vector<Painted> m_painted;  // the most recently shown first
    int m_current = 1;
    double m_within = 0;  // how far the view's top is below its page's place, in pages
    double m_zoom = 1;
    Fit m_fit = Fit::Width;
    bool m_scrolling = false;
    int m_wheel = 0;
};

namespace {

constexpr int kPageDigits = 6;    // the page box takes page numbers up to 999999
constexpr int kPageLabelGap = 6;  // pixels beside "Page n of m"

struct ZoomChoice {
    const char* caption;
    double factor;  // 0: fit the width, -1: fit the whole page
};
constexpr ZoomChoice kZoomChoices[] = {
    {"Fit Width", 0}, {"Whole Page", -1}, {"50%", 0.5},  {"75%", 0.75},
    {"100%", 1.0},    {"125%", 1.25},     {"150%", 1.5}, {"200%", 2.0},
};

// The odd or even pages asked for in the print dialog. A printer is told them with the job,
// and picks them itself; a PDF file has no job, and the dialog tells them to no one but its
// own page-set box (All, Odd, Even Pages), which it offers where it can.
PageSet pageSetAsked(const QPrintDialog& dialog) {
    const auto* box = dialog.findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
    if (!box || !box->isEnabled()) return PageSet::All;
    switch (box->currentIndex()) {
        case 1:
            return PageSet::Odd;
        case 2:
            return PageSet::Even;
        default:
            return PageSet::All;
    }
}

// The style's standard icon `which`, asked of it once and kept with it: the style makes a
// new icon on every call, and Qt keeps the names of each new icon's scaled pictures in its
// pixmap cache for the rest of the run, so that every preview opened would leave its own.
QIcon styleIcon(QStyle* style, QStyle::StandardPixmap which) {
    static const char* const kKept = "previewIcons";
    QVariantHash icons = style->property(kKept).toHash();
    const QString key = QString::number(which);
    if (!icons.contains(key)) {
        icons.insert(key, style->standardIcon(which));
        style->setProperty(kKept, icons);
    }
    return icons.value(key).value<QIcon>();
}

QToolButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip,
                    QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    if (icon != QStyle::SP_CustomBase) b->setIcon(styleIcon(parent->style(), icon));
    b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    return b;
}

}  // namespace

Preview::Preview(QWidget* parent) : QWidget(parent) {
    m_first = button(this, "cmdFirstPage", QStringLiteral("|<"), QStringLiteral("First page"),
                     QStyle::SP_MediaSkipBackward);
    m_previous = button(this, "cmdPreviousPage", QStringLiteral("<"),
                        QStringLiteral("Previous page"), QStyle::SP_MediaSeekBackward);
    m_pageBox = new QLineEdit(this);
    m_pageBox->setObjectName(QStringLiteral("txtPage"));
    m_pageBox->setAccessibleName(QStringLiteral("Page number"));
    m_pageBox->setToolTip(QStringLiteral("Type a page number and press Enter"));
    // Digits only, but any of them: Enter on what is no page shows the page seen again.
    m_pageBox->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kPageDigits)), m_pageBox));
    m_pageBox->setAlignment(Qt::AlignRight);
    m_pageBox->setMaximumWidth(
        m_pageBox->fontMetrics().horizontalAdvance(QString(kPageDigits + 1, QLatin1Char('0'))) +
        12);
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("lblPage"));
    m_page->setTextFormat(Qt::PlainText);
    m_page->setAlignment(Qt::AlignCenter);
    m_next = button(this, "cmdNextPage", QStringLiteral(">"), QStringLiteral("Next page"),
                    QStyle::SP_MediaSeekForward);
    m_last = button(this, "cmdLastPage", QStringLiteral(">|"), QStringLiteral("Last page"),
                    QStyle::SP_MediaSkipForward);

    // Named as what it is, its choice its value; its label gives it an access key.
    ui::nameComboBoxes();
    auto* zoomLabel = new QLabel(QStringLiteral("&Zoom:"), this);
    zoomLabel->setObjectName(QStringLiteral("lblZoom"));
    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cboZoom"));
    m_zoom->setAccessibleName(QStringLiteral("Zoom"));
    zoomLabel->setBuddy(m_zoom);
    for (const ZoomChoice& choice : kZoomChoices)
        m_zoom->addItem(QString::fromLatin1(choice.caption));

    QToolButton* print =
        button(this, "cmdPrint", QStringLiteral("Print..."), QStringLiteral("Print"));
    QToolButton* pdf = button(this, "cmdSavePdf", QStringLiteral("Save as &PDF..."),
                              QStringLiteral("Save as PDF"));

    m_view = new PagesView(this);
    m_view->setObjectName(QStringLiteral("preview"));
    m_view->setAccessibleName(QStringLiteral("Pages"));
    // The viewport has the focus whenever the view has it: a reader names it too.
    m_view->viewport()->setAccessibleName(m_view->accessibleName());
    m_view->currentPageChanged = [this](int) { updatePageControls(); };
    m_view->ctrlWheel = [this](int steps) {
        for (; steps > 0; --steps) zoomIn();
        for (; steps < 0; ++steps) zoomOut();
    };

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_previous),
                       static_cast<QWidget*>(m_pageBox), static_cast<QWidget*>(m_page),
                       static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_last)})
        bar->addWidget(w);
    bar->addSpacing(12);
    bar->addWidget(zoomLabel);
    bar->addWidget(m_zoom);
    bar->addSpacing(12);
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addStretch();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(bar);
    column->addWidget(m_view, 1);

    connect(m_first, &QToolButton::clicked, this, [this] { setCurrentPage(1); });
    connect(m_previous, &QToolButton::clicked, this, [this] { setCurrentPage(currentPage() - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setCurrentPage(currentPage() + 1); });
    connect(m_last, &QToolButton::clicked, this,
            [this] { setCurrentPage(m_document.pageCount()); });
    connect(m_pageBox, &QLineEdit::returnPressed, this, &Preview::goToTypedPage);
    // Left without Enter, the box shows the page seen again.
    connect(m_pageBox, &QLineEdit::editingFinished, this, &Preview::updatePageControls);
    connect(m_zoom, &QComboBox::activated, this, &Preview::applyZoomChoice);
    // Each opens a dialog of its own: pressed by a screen reader while another command
    // waits, it waits for it.
    connect(print, &QToolButton::clicked, this,
            [this] { ui::runCommand(this, [this] { printWithDialog(); }); });
    connect(pdf, &QToolButton::clicked, this,
            [this] { ui::runCommand(this, [this] { saveAsPdfWithDialog(); }); });

    const auto shortcut = [this](QKeySequence keys, auto slot) {
        connect(new QShortcut(keys, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
                &QShortcut::activated, this, slot);
    };
    // Home and End stay the page box's own while it is being typed in.
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { setCurrentPage(currentPage() + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { setCurrentPage(currentPage() - 1); });
    shortcut(QKeySequence(Qt::Key_Home), [this] { setCurrentPage(1); });
    shortcut(QKeySequence(Qt::Key_End), [this] { setCurrentPage(m_document.pageCount()); });
    shortcut(QKeySequence::ZoomIn, [this] { zoomIn(); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomIn(); });  // + unshifted
    shortcut(QKeySequence::ZoomOut, [this] { zoomOut(); });
    shortcut(QKeySequence::Print, [this] { printWithDialog(); });
    shortcut(QKeySequence::Save, [this] { saveAsPdfWithDialog(); });

    // No focus proxy: Tab goes from the page view through the controls in the order they
    // stand and back, where a proxy would send it back into the view. The view is the
    // preview's focus widget, which its window gives the focus to.
    m_view->setFocus(Qt::OtherFocusReason);
    m_zoom->setCurrentIndex(0);
    setDocument(Document{});
}

Preview::~Preview() = default;

void Preview::setDocument(Document document) {
    m_document = std::move(document);
    m_view->setDocument(&m_document);
    // Wide enough for the largest page number, with a gap to the page box, so that
    // paging never moves the toolbar.
    const QString widest =
        QString(QString::number(std::max(1000, m_document.pageCount())).size(), QLatin1Char('0'));
    m_page->setFixedWidth(
        m_page->fontMetrics().horizontalAdvance(QStringLiteral("Page %1 of %1").arg(widest)) +
        2 * kPageLabelGap);
    updatePageControls();
}

int Preview::currentPage() const { return m_document.pageCount() == 0 ? 0 : m_view->currentPage(); }

void Preview::setCurrentPage(int page) {
    page = std::clamp(page, 1, std::max(1, m_document.pageCount()));
    m_view->setCurrentPage(page);
}

double Preview::zoomFactor() const { return m_view->zoom(); }

void Preview::setZoomFactor(double factor) {
    m_view->setZoom(factor);
    showZoomChoice();
}

void Preview::zoomIn() {
    for (const ZoomChoice& choice : kZoomChoices) {
        if (choice.factor > zoomFactor() * 1.01) {
            setZoomFactor(choice.factor);
            return;
        }
    }
}

void Preview::zoomOut() {
    for (auto choice = std::rbegin(kZoomChoices); choice != std::rend(kZoomChoices); ++choice) {
        if (choice->factor > 0 && choice->factor < zoomFactor() / 1.01) {
            setZoomFactor(choice->factor);
            return;
        }
    }
}

void Preview::fitToWidth() {
    m_view->setFit(PagesView::Fit::Width);
    showZoomChoice();
}

void Preview::fitPage() {
    m_view->setFit(PagesView::Fit::Page);
    showZoomChoice();
}

void Preview::showZoomChoice() {
    for (int i = 0; i < static_cast<int>(std::size(kZoomChoices)); ++i) {
        const double factor = kZoomChoices[i].factor;
        const bool shown = factor == 0  ? m_view->fit() == PagesView::Fit::Width
                           : factor < 0 ? m_view->fit() == PagesView::Fit::Page
                                        : m_view->fit() == PagesView::Fit::None &&
                                              qFuzzyCompare(factor, zoomFactor());
        if (shown) {
            m_zoom->setCurrentIndex(i);
            return;
        }
    }
    m_zoom->setCurrentIndex(-1);  // a zoom of no choice
}

void Preview::goToTypedPage() {
    const int typed = m_pageBox->text().toInt();
    if (typed >= 1) setCurrentPage(typed);  // beyond the end: the last page
    updatePageControls();
    m_pageBox->selectAll();
}

QString Preview::defaultFileName() const {
    QString name = m_document.caption;
    for (QChar& c : name) {
        if (QStringLiteral("/\\:*?\"<>|").contains(c)) c = QLatin1Char('-');
    }
    return name.simplified() + QLatin1Char(' ') + QDate::currentDate().toString(Qt::ISODate) +
           QStringLiteral(".pdf");
}

void Preview::applyZoomChoice(int index) {
    if (index < 0 || index >= static_cast<int>(std::size(kZoomChoices))) return;
    const double factor = kZoomChoices[index].factor;
    if (factor == 0)
        fitToWidth();
    else if (factor < 0)
        fitPage();
    else
        setZoomFactor(factor);
}

void Preview::updatePageControls() {
    const int count = m_document.pageCount();
    const int page = count == 0 ? 0 : std::clamp(currentPage(), 1, count);
    m_page->setText(QStringLiteral("Page %1 of %2").arg(page).arg(count));
    m_pageBox->setText(count == 0 ? QString() : QString::number(page));
    m_pageBox->setEnabled(count > 0);
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < count);
    m_last->setEnabled(page < count);
    emit currentPageChanged(page);
}

bool Preview::printWithDialog() {
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, m_document);
    // Print to File offers the report's own name: from the document's name on desktops
    // that take it from there, and as the file itself when a file is all there is.
    const QString fileName = defaultFileName();
    printer.setDocName(QFileInfo(fileName).completeBaseName());
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(QDir::home().filePath(fileName));
    printer.setFromTo(1, m_document.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, m_document.pageCount()));
    if (const ui::FocusReturn focus; dialog.exec() != QDialog::Accepted) return false;
    PrintedPages pages = printedPagesOf(printer);
    if (printer.outputFormat() == QPrinter::PdfFormat) pages.pageSet = pageSetAsked(dialog);
    QString failure;
    const Printed printed =
        withProgress(QStringLiteral("Printing page %1 of %2"), [&](const Progress& progress) {
            return print(m_document, printer, pages, progress, &failure);
        });
    if (printed == Printed::Failed) {
        if (failure.isEmpty())
            ui::critical(QStringLiteral("The report could not be printed."));
        else
            pdfRefused(printer.outputFileName(), failure);
    }
    return printed == Printed::Done;
}

bool Preview::saveAsPdfWithDialog() {
    const QString suggested = QDir::home().filePath(defaultFileName());
    QString path;
    {
        const ui::FocusReturn focus;
        path = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"), suggested,
                                            QStringLiteral("PDF files (*.pdf)"));
    }
    if (path.isEmpty()) return false;
    QString failure;
    const Printed printed = withProgress(
        QStringLiteral("Saving page %1 of %2"),
        [&](const Progress& progress) { return writePdf(m_document, path, progress, &failure); });
    if (printed == Printed::Failed) pdfRefused(path, failure);
    return printed == Printed::Done;
}

void Preview::pdfRefused(const QString& path, const QString& failure) {
    QString text = QStringLiteral("The PDF file could not be written:\n%1")
                       .arg(QDir::toNativeSeparators(path));
    if (!failure.isEmpty()) text += QStringLiteral(" (%1)").arg(failure);
    ui::critical(text);
}

Preview::Printed Preview::withProgress(const QString& pageOfPages,
                                       const std::function<bool(const Progress&)>& job) {
    // Shown once printing takes long enough to wait for; Cancel stops after the page.
    QProgressDialog dialog(QString(), QStringLiteral("Cancel"), 0,
                           std::max(1, m_document.pageCount()), this);
    dialog.setObjectName(QStringLiteral("dlgPrinting"));
    dialog.setWindowTitle(window()->windowTitle());
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setMinimumDuration(500);
    dialog.setAutoReset(false);
    dialog.setValue(0);
    const bool done = job([&](int printed, int total) {
        if (dialog.maximum() != total) dialog.setMaximum(total);
        dialog.setLabelText(pageOfPages.arg(printed).arg(total));
        dialog.setValue(printed);  // lets the window answer, Cancel included
        return !dialog.wasCanceled();
    });
    if (done) return Printed::Done;
    return dialog.wasCanceled() ? Printed::Cancelled : Printed::Failed;
}

}  // namespace report
