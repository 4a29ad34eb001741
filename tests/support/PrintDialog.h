#pragma once

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>

// The print dialog of a test prints to Qt's own PDF file output only, never to a printer of
// the machine's, whatever its name.
namespace testsupport {

// What keeps an open print dialog from printing to Qt's own PDF file output, for a failed
// check; empty when that is what it prints to. Qt adds that output itself as the last entry
// of the dialog's printers, "Print to File (PDF)", a name that no print queue can have (it
// holds blanks), and choosing it turns the dialog's printer to a PDF file.
inline QString notOwnPdfOutput(const QPrintDialog& dialog) {
    const auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    if (!printers) return QStringLiteral("the print dialog has no list of printers");
    const QString own = QPrintDialog::tr("Print to File (PDF)");
    const int last = printers->count() - 1;
    if (last < 0 || printers->itemText(last) != own)
        return QStringLiteral("the print dialog does not offer Qt's own \"%1\"").arg(own);
    if (printers->currentIndex() != last || dialog.printer()->outputFormat() != QPrinter::PdfFormat)
        return QStringLiteral("the print dialog prints to \"%1\", a printer of the machine's")
            .arg(printers->currentText());
    return QString();
}

// Chooses Qt's own PDF file output in an open print dialog and `path`, a file in the
// temporary folder, as its file; what stands in the way, for a failed check, and then the
// dialog is left to be rejected.
inline QString chooseOwnPdfOutput(QPrintDialog& dialog, const QString& path) {
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !file) return QStringLiteral("the print dialog has no printers or no file");
    printers->setCurrentIndex(printers->count() - 1);
    if (const QString why = notOwnPdfOutput(dialog); !why.isEmpty()) return why;
    const QFileInfo wanted(path);
    if (!wanted.isAbsolute() || !wanted.absolutePath().startsWith(QDir::tempPath() + '/'))
        return QStringLiteral("%1 is not a file in the temporary folder").arg(path);
    file->setText(path);
    if (!file->isEnabled() || file->text() != path)
        return QStringLiteral("the print dialog's file is not %1").arg(path);
    return QString();
}

}  // namespace testsupport
