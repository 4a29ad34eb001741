#include "tests/support/PdfText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QtGlobal>

#include "tests/support/OutsideTool.h"

namespace testsupport {

namespace {

// What the outside program `name` writes on its output for `options`.
QByteArray toolOutput(const QString& name, const QStringList& options) {
    QProcess process;
    process.start(outsideTool(name), options);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return process.readAllStandardOutput();
}

// What pdftotext writes of the PDF file at `path` with `options`.
QString pdftotext(const QString& path, QStringList options) {
    options << path << QStringLiteral("-");
    return QString::fromUtf8(toolOutput(QStringLiteral("pdftotext"), options));
}

}  // namespace

QString pdfText(const QString& path, bool layout) {
    return pdftotext(path, layout ? QStringList{QStringLiteral("-layout")} : QStringList{});
}

QString pdfInfo(const QString& path) {
    return QString::fromUtf8(toolOutput(QStringLiteral("pdfinfo"), {path}));
}

QStringList pdfWords(const QString& path) {
    QString text = pdfText(path, false);
    // U+200E, U+200F and U+202A to U+202E: the embeddings and marks of direction, which
    // pdftotext may put in place of the blank between a run and the next.
    text.replace(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}]")),
                 QStringLiteral(" "));
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

std::vector<PdfWord> pdfWordBoxes(const QString& path) {
    // The -bbox output is XHTML: a <page> element per page, a <word> element per word.
    static const QRegularExpression element(
        QStringLiteral("<page |<word xMin=\"([^\"]+)\" yMin=\"([^\"]+)\" xMax=\"([^\"]+)\" "
                       "yMax=\"([^\"]+)\">([^<]*)</word>"));
    std::vector<PdfWord> words;
    int page = -1;
    const QString text = pdftotext(path, {QStringLiteral("-bbox")});
    for (auto found = element.globalMatch(text); found.hasNext();) {
        const QRegularExpressionMatch match = found.next();
        if (match.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        QString word = match.captured(5);
        word.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        words.push_back(
            {page,
             QRectF(QPointF(match.captured(1).toDouble(), match.captured(2).toDouble()),
                    QPointF(match.captured(3).toDouble(), match.captured(4).toDouble())),
             word});
    }
    return words;
}

QImage pdfPageImage(const QString& path, int page, int dpi) {
    const QString number = QString::number(page + 1);
    return QImage::fromData(
        toolOutput(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-gray"), QStringLiteral("-r"), QString::number(dpi),
                    QStringLiteral("-f"), number, QStringLiteral("-l"), number, path}));
}

void keepCopy(const QString& path) {
    const QString folder = qEnvironmentVariable("FURROWMARK_KEEP_REPORTS_IN");
    if (folder.isEmpty()) return;
    const QString copy = QDir(folder).filePath(QFileInfo(path).fileName());
    QFile::remove(copy);
    QFile::copy(path, copy);
}

}  // namespace testsupport
