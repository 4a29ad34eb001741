#include "tests/support/ChildProgram.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>
#include <cstdio>

namespace testsupport {

void expectChildPasses(const QProcessEnvironment& environment, const QStringList& arguments) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = child.waitForFinished(240000);
    const bool passed =
        finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!passed) std::fputs(child.readAll().constData(), stderr);
    QVERIFY2(finished, "the child did not finish in four minutes; what it said is above");
    QVERIFY2(passed, "the child's checks failed; what it said is above");
}

}  // namespace testsupport
