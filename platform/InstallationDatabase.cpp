#include "platform/InstallationDatabase.h"

#include <QDir>

#include "platform/Installation.h"

namespace installation {

std::unique_ptr<db::Connection> databaseConnection(const QString& programFolder,
                                                   db::OpenMode mode) {
    const auto password = databasePassword(programFolder);
    if (!password) return nullptr;
    // Absolute, so a later change of the current folder can't point it at another file.
    return std::make_unique<db::Connection>(databasePath(QDir(programFolder).absolutePath()),
                                            password->toUtf8(), mode);
}

}  // namespace installation
