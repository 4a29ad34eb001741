#include <QApplication>

#include "shell/modMain.h"
#include "windowkit/modGlobal.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    modMain::setUpApplication();
    modGlobal::programFolder() = QCoreApplication::applicationDirPath();
    if (!modMain::Main()) return 0;
    const int code = app.exec();
    // The main window's close ends the program; should the event loop stop otherwise,
    // the program still ends in order.
    modGlobal::CloseAllAndEnd();
    return code;
}
