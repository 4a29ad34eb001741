// The installer step: furrowmark-setup [--records-from EARLIER_FOLDER] PROGRAM_FOLDER
#include <QCoreApplication>
#include <QTextStream>

#include "tools/DatabaseSetup.h"

// Takes either one argument, the program folder to install into, or exactly three, with
// --records-from first, to copy an earlier folder's records; anything else prints the usage and
// exits with 2.
int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream err(stderr);
    const bool copy = arguments.size() == 4 && arguments.at(1) == QLatin1String("--records-from");
    if (arguments.size() != 2 && !copy) {
        err << "usage: furrowmark-setup [--records-from EARLIER_FOLDER] PROGRAM_FOLDER\n";
        return 2;
    }
    // The message goes to stdout on success and to stderr on failure; the exit status is 0 or 1.
    const setup::Outcome outcome = copy ? setup::copyRecords(arguments.at(2), arguments.at(3))
                                        : setup::installDatabase(arguments.at(1));
    QTextStream out(outcome.ok ? stdout : stderr);
    out << outcome.message << '\n';
    return outcome.ok ? 0 : 1;
}
