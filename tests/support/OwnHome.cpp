// Linked into every test and benchmark: the process gets a home and a configuration folder
// of its own before anything reads them, so that nothing it does (the file dialog keeps
// its history in the configuration folder) writes into the user's, and it is kept off the
// machine's print system.
#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace {

constexpr char kOwnHome[] = "FURROWMARK_OWN_HOME";

// Qt finds its printers through libcups, which asks the print server named by CUPS_SERVER
// and takes a default from PRINTER, LPDEST and ~/.cups. A server that is not there finds
// none (libcups then reads no lpoptions either), so every print dialog offers Qt's own PDF
// file only, and nothing a test prints can reach a printer.
void keepOffThePrintSystem(const QByteArray& home) {
    qputenv("CUPS_SERVER", home + "/no-print-server");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
}

void useOwnHome() {
    // A child process that a test starts, and may kill, uses its parent's folder, which the
    // parent removes when it ends.
    QByteArray path = qgetenv(kOwnHome);
    if (path.isEmpty()) {
        static QTemporaryDir home;
        if (!home.isValid()) qFatal("No home folder of the process's own could be made");
        path = QFile::encodeName(home.path());
        qputenv("HOME", path);
        qputenv("XDG_CONFIG_HOME", path + "/.config");
        qputenv(kOwnHome, path);
    }
    keepOffThePrintSystem(path);
}

}  // namespace

Q_CONSTRUCTOR_FUNCTION(useOwnHome)
