#include "tests/support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtGlobal>

namespace testsupport {

QString pdfText(const QString& path, bool layout) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) qFatal("pdftotext (poppler-utils) is needed to read the PDF back");
    QStringList arguments;
    if (layout) arguments << QStringLiteral("-layout");
    arguments << path << QStringLiteral("-");
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList pdfWords(const QString& path) {
    QString text = pdfText(path, false).normalized(QString::NormalizationForm_KC);
    // U+200E, U+200F and U+202A to U+202E: the embeddings and marks of direction, which
    // pdftotext may put in place of the blank between a run and the next.
    text.replace(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")),
                 QStringLiteral(" "));
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

void keepCopy(const QString& path) {
    const QString folder = qEnvironmentVariable("FURROWMARK_KEEP_REPORTS_IN");
    if (folder.isEmpty()) return;
    const QString copy = QDir(folder).filePath(QFileInfo(path).fileName());
    QFile::remove(copy);
    QFile::copy(path, copy);
}

}  // namespace testsupport
