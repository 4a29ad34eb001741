#include "platform/report/Preview.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/report/Painter.h"
#include "platform/ui/MessageBox.h"

namespace report {
namespace {

struct ZoomChoice {
    const char* caption;
    double factor;  // 0: fit the width, -1: fit the whole page
};
constexpr ZoomChoice kZoomChoices[] = {
    {"Fit Width", 0}, {"Whole Page", -1}, {"50%", 0.5},  {"75%", 0.75},
    {"100%", 1.0},    {"125%", 1.25},     {"150%", 1.5}, {"200%", 2.0},
};

QToolButton* button(QWidget* parent, const char* name, const QString& caption, const QString& tip,
                    QStyle::StandardPixmap icon = QStyle::SP_CustomBase) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(caption);
    b->setToolTip(tip);
    b->setAccessibleName(tip);
    b->setAutoRaise(true);
    if (icon != QStyle::SP_CustomBase) b->setIcon(parent->style()->standardIcon(icon));
    b->setToolButtonStyle(b->icon().isNull() ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    return b;
}

}  // namespace

Preview::Preview(QWidget* parent)
    : QWidget(parent), m_printer(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    // A preview printer has no paper until it is given one.
    setUpPrinter(*m_printer, m_document);

    m_first = button(this, "cmdFirstPage", QStringLiteral("|<"), QStringLiteral("First page"),
                     QStyle::SP_MediaSkipBackward);
    m_previous = button(this, "cmdPreviousPage", QStringLiteral("<"),
                        QStringLiteral("Previous page"), QStyle::SP_MediaSeekBackward);
    m_page = new QLabel(this);
    m_page->setObjectName(QStringLiteral("lblPage"));
    m_page->setTextFormat(Qt::PlainText);
    m_page->setMinimumWidth(
        m_page->fontMetrics().horizontalAdvance(QStringLiteral("Page 0000 of 0000")));
    m_page->setAlignment(Qt::AlignCenter);
    m_next = button(this, "cmdNextPage", QStringLiteral(">"), QStringLiteral("Next page"),
                    QStyle::SP_MediaSeekForward);
    m_last = button(this, "cmdLastPage", QStringLiteral(">|"), QStringLiteral("Last page"),
                    QStyle::SP_MediaSkipForward);

    m_zoom = new QComboBox(this);
    m_zoom->setObjectName(QStringLiteral("cboZoom"));
    m_zoom->setAccessibleName(QStringLiteral("Zoom"));
    for (const ZoomChoice& choice : kZoomChoices)
        m_zoom->addItem(QString::fromLatin1(choice.caption));

    QToolButton* print =
        button(this, "cmdPrint", QStringLiteral("Print..."), QStringLiteral("Print"));
    QToolButton* pdf =
        button(this, "cmdSavePdf", QStringLiteral("Save as PDF..."), QStringLiteral("Save as PDF"));

    m_view = new QPrintPreviewWidget(m_printer.get(), this);
    m_view->setObjectName(QStringLiteral("preview"));
    m_view->setViewMode(QPrintPreviewWidget::SinglePageView);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    for (QWidget* w : {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_previous),
                       static_cast<QWidget*>(m_page), static_cast<QWidget*>(m_next),
                       static_cast<QWidget*>(m_last)})
        bar->addWidget(w);
    bar->addSpacing(12);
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

    connect(m_view, &QPrintPreviewWidget::paintRequested, this,
            [this](QPrinter* printer) { report::print(m_document, *printer); });
    connect(m_view, &QPrintPreviewWidget::previewChanged, this, &Preview::updatePageLabel);
    connect(m_first, &QToolButton::clicked, this, [this] { setCurrentPage(1); });
    connect(m_previous, &QToolButton::clicked, this, [this] { setCurrentPage(currentPage() - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setCurrentPage(currentPage() + 1); });
    connect(m_last, &QToolButton::clicked, this,
            [this] { setCurrentPage(m_document.pageCount()); });
    connect(m_zoom, &QComboBox::activated, this, &Preview::applyZoomChoice);
    connect(print, &QToolButton::clicked, this, &Preview::printWithDialog);
    connect(pdf, &QToolButton::clicked, this, &Preview::saveAsPdfWithDialog);

    const auto shortcut = [this](QKeySequence keys, auto slot) {
        connect(new QShortcut(keys, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut),
                &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { setCurrentPage(currentPage() + 1); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { setCurrentPage(currentPage() - 1); });
    shortcut(QKeySequence::Print, [this] { printWithDialog(); });

    m_zoom->setCurrentIndex(0);
    m_view->fitToWidth();
    updatePageLabel();
}

Preview::~Preview() = default;

void Preview::setDocument(Document document) {
    m_document = std::move(document);
    setUpPrinter(*m_printer, m_document);
    m_view->updatePreview();
    setCurrentPage(1);
    updatePageLabel();
}

int Preview::currentPage() const { return m_view->currentPage(); }

void Preview::setCurrentPage(int page) {
    page = std::clamp(page, 1, std::max(1, m_document.pageCount()));
    m_view->setCurrentPage(page);
    updatePageLabel();
}

double Preview::zoomFactor() const { return m_view->zoomFactor(); }

void Preview::setZoomFactor(double factor) {
    m_view->setZoomMode(QPrintPreviewWidget::CustomZoom);
    m_view->setZoomFactor(factor);
}

void Preview::fitToWidth() { m_view->fitToWidth(); }

void Preview::fitPage() { m_view->fitInView(); }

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

void Preview::updatePageLabel() {
    const int count = m_document.pageCount();
    const int page = count == 0 ? 0 : std::clamp(currentPage(), 1, count);
    m_page->setText(QStringLiteral("Page %1 of %2").arg(page).arg(count));
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    m_next->setEnabled(page < count);
    m_last->setEnabled(page < count);
    emit currentPageChanged(page);
}

bool Preview::printWithDialog() {
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, m_document);
    printer.setFromTo(1, m_document.pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setMinMax(1, std::max(1, m_document.pageCount()));
    if (dialog.exec() != QDialog::Accepted) return false;
    if (print(m_document, printer)) return true;
    ui::critical(QStringLiteral("The report could not be printed."));
    return false;
}

bool Preview::saveAsPdfWithDialog() {
    const QString suggested = QDir::home().filePath(m_document.name + QStringLiteral(".pdf"));
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save as PDF"), suggested, QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty()) return false;
    if (writePdf(m_document, path)) return true;
    ui::critical(QStringLiteral("The PDF file could not be written:\n%1")
                     .arg(QDir::toNativeSeparators(path)));
    return false;
}

}  // namespace report
