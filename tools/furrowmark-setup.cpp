// The installer step: furrowmark-setup PROGRAM_FOLDER
#include <QCoreApplication>
#include <QTextStream>

#include "tools/DatabaseSetup.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    QTextStream err(stderr);
    if (arguments.size() != 2) {
        err << "usage: furrowmark-setup PROGRAM_FOLDER\n";
        return 2;
    }
    const setup::Outcome outcome = setup::installDatabase(arguments.at(1));
    QTextStream out(outcome.ok ? stdout : stderr);
    out << outcome.message << '\n';
    return outcome.ok ? 0 : 1;
}
