/*
 * Points the program's windows at this folder and, when the folder is made and again when it goes,
 * releases the report data, its connection, the record store and the shared recordset.
 */
#include "tests/support/WindowFolder.h"

#include "windowkit/modGlobal.h"

namespace testsupport {
namespace {

void releaseWhatTheWindowsLeft() {
    modGlobal::dataReport.reset();
    modGlobal::cnReport.reset();
    modGlobal::objRecordStore.reset();
    modGlobal::CloseRecordset();
}

}  // namespace

WindowFolder::WindowFolder(Database database) : ProgramFolder(database) {
    // Set before the release, so any store made afterwards works on this folder's path.
    modGlobal::programFolder() = path();
    releaseWhatTheWindowsLeft();
}

WindowFolder::~WindowFolder() { releaseWhatTheWindowsLeft(); }

}  // namespace testsupport
