/*
 * Sends web addresses and local files to one opener, a test's when installed, else the desktop's;
 * each entry point checks its argument first and returns false without opening anything.
 */
#include "platform/ui/DesktopOpener.h"

#include <QDesktopServices>
#include <QFileInfo>

namespace ui {
namespace {

std::function<bool(const QUrl&)>& installedOpener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

bool open(const QUrl& url) {
    // An empty std::function tests false, so an opener set back to empty falls through to
    // QDesktopServices.
    if (const auto& opener = installedOpener()) return opener(url);
    return QDesktopServices::openUrl(url);
}

}  // namespace

bool openWebPage(const QUrl& url) {
    if (url.isEmpty() || !url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return false;
    if (url.host().isEmpty()) return false;
    return open(url);
}

bool openLocalFile(const QString& path) {
    const QFileInfo file(path);
    if (path.isEmpty() || file.isRelative() || !file.isFile()) return false;
    // absoluteFilePath gives fromLocalFile a full path for the file: URL.
    return open(QUrl::fromLocalFile(file.absoluteFilePath()));
}

void setUrlOpener(std::function<bool(const QUrl&)> opener) {
    installedOpener() = std::move(opener);
}

}  // namespace ui
