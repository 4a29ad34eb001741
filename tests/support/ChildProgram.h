#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace testsupport {

// Runs this test program again with `arguments` in `environment`, for a setting that Qt
// reads only as it starts (TZ, QT_SCALE_FACTOR, the locale, the platform and its theme), and
// fails the calling test unless the child ends normally with exit status 0. What the child
// said is written out whole first, which a failure's message would cut short.
void expectChildPasses(const QProcessEnvironment& environment, const QStringList& arguments);

// Runs the current test function and data row again, in a child that has a user and mount
// namespace of its own in which its temporary folder (TMPDIR) is a new file system in
// memory of `bytes` bytes, private to it and gone with it, over which it is root, so that
// root meets the file system's limits too. Gives true in that child, where the test goes
// on; false in the test that started it, which has then failed when the child did, or
// skipped where the machine allows no such namespace or mount, with the system's reason.
bool onFileSystemOfItsOwn(qint64 bytes);

// Fills the file system that holds `folder` with a file there until the system says that
// no space is left (ENOSPC), then removes nothing; false when it never says so.
bool fillFileSystem(const QString& folder);

}  // namespace testsupport
