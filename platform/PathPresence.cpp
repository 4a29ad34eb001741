/*
 * Looks at a path once with stat and sorts a failure's errno into Missing or Refused.
 */
#include "platform/PathPresence.h"

#include <sys/stat.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace platform {

QString PathPresence::reason() const { return QString::fromLocal8Bit(std::strerror(systemError)); }

PathPresence pathPresence(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) return {};
    const int error = errno;
    // ENOTDIR means a folder on the way is not a folder, so nothing can be there.
    return {error == ENOENT || error == ENOTDIR ? PathPresence::Missing : PathPresence::Refused,
            error};
}

}  // namespace platform
