#pragma once

#include <QProcessEnvironment>
#include <QStringList>

namespace testsupport {

// Runs this test program again with `arguments` in `environment`, for a setting that Qt
// reads only as it starts (TZ, QT_SCALE_FACTOR, the locale, the platform and its theme), and
// fails the calling test unless the child ends normally with exit status 0. What the child
// said is written out whole first, which a failure's message would cut short.
void expectChildPasses(const QProcessEnvironment& environment, const QStringList& arguments);

}  // namespace testsupport
