#pragma once

#include "tests/support/ProgramFolder.h"

namespace testsupport {

// A program folder that the program's windows work on: the program points at it, with no
// record store made yet. Going, it lets go of what the windows left: the record store, the
// shared result, the report data environment and its connection.
class WindowFolder : public ProgramFolder {
  public:
    explicit WindowFolder(Database database = Database::Installed);
    ~WindowFolder();
};

}  // namespace testsupport
