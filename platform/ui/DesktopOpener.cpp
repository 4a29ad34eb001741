#include "platform/ui/DesktopOpener.h"

#include <QDesktopServices>

namespace ui {
namespace {

std::function<bool(const QUrl&)>& installedOpener() {
    static std::function<bool(const QUrl&)> opener;
    return opener;
}

bool allowedScheme(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
           scheme == QLatin1String("file");
}

}  // namespace

bool openUrl(const QUrl& url) {
    if (url.isEmpty() || !url.isValid() || !allowedScheme(url)) return false;
    // A web address needs a host; a local file needs a path.
    if (url.isLocalFile() ? url.path().isEmpty() : url.host().isEmpty()) return false;
    if (const auto& opener = installedOpener()) return opener(url);
    return QDesktopServices::openUrl(url);
}

void setUrlOpener(std::function<bool(const QUrl&)> opener) {
    installedOpener() = std::move(opener);
}

}  // namespace ui
