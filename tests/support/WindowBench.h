#pragma once

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <memory>

#include "platform/db/Connection.h"
#include "tests/support/ProgramFolder.h"
#include "windowkit/modGlobal.h"

// The window benchmarks' set-up: many records stored at once, and the main window over
// them as after start-up.
namespace testsupport {

// Stores `rows` records through `insert` in one transaction, away from the record store;
// `valuesOf(i)` gives record i's values, i = 1 to rows.
template <class ValuesOf>
void storeRows(const ProgramFolder& folder, const QString& insert, int rows, ValuesOf valuesOf) {
    db::Connection connection(folder.databasePath(), folder.password());
    connection.open();
    connection.begin();
    for (int i = 1; i <= rows; ++i) connection.execute(insert, valuesOf(i));
    connection.commit();
    connection.close();
}

// The main window over `folder`: shown and painted, the database key derived.
template <class MainWindow>
std::unique_ptr<MainWindow> startMainWindow(const ProgramFolder& folder) {
    modGlobal::programFolder() = folder.path();
    auto window = std::make_unique<MainWindow>();
    window->show();
    QCoreApplication::processEvents();
    modGlobal::objRecordStore->RefreshFarmProfile();
    return window;
}

// Closes every window the main window holds, and lets them go.
template <class MainWindow>
void closeRecordWindows(MainWindow& window) {
    for (QMdiSubWindow* sub : window.mdiArea()->subWindowList()) sub->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

}  // namespace testsupport
