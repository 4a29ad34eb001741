// A platform theme plugin that hands out Qt's own KDE theme (QKdeTheme, built into QtGui),
// which reads the desktop's colours from kdeglobals. Qt asks theme plugins first for the
// theme that QT_QPA_PLATFORMTHEME names; without one, only the platforms that make the
// generic Unix themes themselves (xcb, Wayland) make the KDE theme, and offscreen never does.
#include <QtGui/private/qgenericunixthemes_p.h>
#include <QtGui/qpa/qplatformthemeplugin.h>

class KdeThemePlugin : public QPlatformThemePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QPlatformThemeFactoryInterface_iid FILE "KdeThemePlugin.json")

  public:
    QPlatformTheme* create(const QString& key, const QStringList& /*parameters*/) override {
        return QGenericUnixTheme::createUnixTheme(key);
    }
};

#include "KdeThemePlugin.moc"
