#include "shell/frmMain.h"

#include "shell/modGlobal.h"

#include <QCloseEvent>
#include <QMdiArea>

frmMain::frmMain(QWidget* parent) : QMainWindow(parent), m_mdiArea(new QMdiArea(this)) {
    setObjectName(QStringLiteral("frmMain"));
    setCentralWidget(m_mdiArea);
}

frmMain::~frmMain() = default;

void frmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    modGlobal::CloseAllAndEnd();
}
