// Linked into every test and benchmark: the process gets a home and a configuration folder
// of its own before anything reads them, so that nothing it does (the file dialog keeps
// its history in the configuration folder) writes into the user's.
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

constexpr char kOwnHome[] = "FURROWMARK_OWN_HOME";

void useOwnHome() {
    // A child process that a test starts, and may kill, uses its parent's folder, which the
    // parent removes when it ends.
    if (qEnvironmentVariableIsSet(kOwnHome)) return;
    static QTemporaryDir home;
    if (!home.isValid()) qFatal("No home folder of the process's own could be made");
    const QByteArray path = QFile::encodeName(home.path());
    qputenv("HOME", path);
    qputenv("XDG_CONFIG_HOME", path + "/.config");
    qputenv(kOwnHome, path);
}

}  // namespace

Q_CONSTRUCTOR_FUNCTION(useOwnHome)
