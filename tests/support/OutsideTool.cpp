/*
 * Looks up an outside program that a test starts, and ends the test program unless the build lists
 * it and the search path holds it.
 */
#include "tests/support/OutsideTool.h"

#include <QStandardPaths>
#include <QStringList>
#include <QtGlobal>

namespace testsupport {

QString outsideTool(const QString& name) {
    // The build's list is separated by blanks, and doubled blanks leave no empty names.
    const QStringList listed =
        QStringLiteral(FURROWMARK_TEST_TOOLS).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (!listed.contains(name))
        qFatal("%s is not among FURROWMARK_TEST_TOOLS in tests/CMakeLists.txt", qPrintable(name));
    const QString path = QStandardPaths::findExecutable(name);
    if (path.isEmpty())
        qFatal("%s is not on the search path: ./build.sh test installs its package",
               qPrintable(name));
    return path;
}

}  // namespace testsupport
