#pragma once

#include <QString>

namespace testsupport {

// Where `name`, a program from outside that a test starts, lies on the search path. It must
// be one of FURROWMARK_TEST_TOOLS in tests/CMakeLists.txt, whose packages build.sh
// installs; an unlisted or missing one ends the test program.
QString outsideTool(const QString& name);

}  // namespace testsupport
