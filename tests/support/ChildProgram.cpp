#include "tests/support/ChildProgram.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>

namespace testsupport {
namespace {

void expectChildPassesWith(const QProcessEnvironment& environment, const QStringList& arguments,
                           const std::function<void()>& inChild) {
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    if (inChild) child.setChildProcessModifier(inChild);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    const bool finished = child.waitForFinished(240000);
    const bool passed =
        finished && child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    if (!passed) std::fputs(child.readAll().constData(), stderr);
    QVERIFY2(finished, "the child did not finish in four minutes; what it said is above");
    QVERIFY2(passed, "the child's checks failed; what it said is above");
}

// What a child does, between fork and exec, to have a file system of its own: every text
// made before the fork, since the child of a process with threads may only make system
// calls.
struct OwnFileSystem {
    QByteArray setGroups = "deny";
    QByteArray uidMap;
    QByteArray gidMap;
    QByteArray folder;
    QByteArray options;

    OwnFileSystem(const QString& at, qint64 bytes)
        : uidMap("0 " + QByteArray::number(::geteuid()) + " 1"),
          gidMap("0 " + QByteArray::number(::getegid()) + " 1"),
          folder(QFile::encodeName(at)),
          options("size=" + QByteArray::number(bytes) + ",mode=0700") {}

    // 0, or the errno of the step that failed.
    int enter() const {
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return errno;
        // Needed before a gid map by a user without the right to set groups; refused, where
        // the kernel lacks it, with no harm.
        writeProcFile("/proc/self/setgroups", setGroups);
        if (!writeProcFile("/proc/self/uid_map", uidMap) ||
            !writeProcFile("/proc/self/gid_map", gidMap))
            return errno;
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return errno;
        if (::mount("tmpfs", folder.constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                    options.constData()) != 0)
            return errno;
        return 0;
    }

  private:
    static bool writeProcFile(const char* path, const QByteArray& text) {
        const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
        if (fd < 0) return false;
        const bool written =
            ::write(fd, text.constData(), static_cast<size_t>(text.size())) == text.size();
        ::close(fd);
        return written;
    }
};

// Why this machine lets no child of the test have a user and mount namespace of its own
// with a file system mounted in it, as the system says; empty when it lets one.
QString whyNoFileSystemOfItsOwn() {
    static const QString why = [] {
        QTemporaryDir folder;
        if (!folder.isValid()) return QStringLiteral("no temporary folder to mount one on");
        const OwnFileSystem own(folder.path(), 1 << 20);
        const pid_t child = ::fork();
        if (child < 0) return QString::fromLocal8Bit(std::strerror(errno));
        if (child == 0) ::_exit(own.enter());
        int status = 0;
        if (::waitpid(child, &status, 0) != child || !WIFEXITED(status))
            return QStringLiteral("the child that tried did not end normally");
        if (WEXITSTATUS(status) == 0) return QString();
        return QStringLiteral(
                   "this machine refuses the tests a user and mount namespace with a "
                   "file system of its own: %1")
            .arg(QString::fromLocal8Bit(std::strerror(WEXITSTATUS(status))));
    }();
    return why;
}

// Set in a child that has a file system of its own: the folder it is mounted on.
constexpr char kOnFileSystemOfItsOwn[] = "FURROWMARK_TEST_OWN_FILE_SYSTEM";

}  // namespace

void expectChildPasses(const QProcessEnvironment& environment, const QStringList& arguments) {
    expectChildPassesWith(environment, arguments, {});
}

bool onFileSystemOfItsOwn(qint64 bytes) {
    if (qEnvironmentVariableIsSet(kOnFileSystemOfItsOwn)) return true;
    if (const QString why = whyNoFileSystemOfItsOwn(); !why.isEmpty()) {
        QTest::qSkip(qPrintable(why), __FILE__, __LINE__);
        return false;
    }
    QTemporaryDir disk;
    if (!disk.isValid()) qFatal("no folder to mount the child's file system on");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kOnFileSystemOfItsOwn), disk.path());
    environment.insert(QStringLiteral("TMPDIR"), disk.path());
    QString test = QString::fromLatin1(QTest::currentTestFunction());
    if (const char* row = QTest::currentDataTag())
        test += QLatin1Char(':') + QString::fromLocal8Bit(row);
    const OwnFileSystem own(disk.path(), bytes);
    // A child that can't have its own ends before it runs the test, and fails.
    expectChildPassesWith(environment, {test}, [own] {
        if (const int refused = own.enter(); refused != 0) ::_exit(100 + refused);
    });
    return false;
}

bool fillFileSystem(const QString& folder) {
    QFile filler(QDir(folder).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return false;
    const int fd = filler.handle();
    // In large pieces while they fit, then byte by byte, so that not a byte is left.
    for (qsizetype piece = 1 << 16; piece > 0; piece /= 2) {
        const QByteArray bytes(piece, 'x');
        while (::write(fd, bytes.constData(), static_cast<size_t>(piece)) == piece) {
        }
    }
    const bool full = ::write(fd, "x", 1) < 0 && errno == ENOSPC;
    return full;
}

}  // namespace testsupport
