#pragma once

#include <QString>
#include <memory>

#include "platform/db/Connection.h"

namespace installation {

// The one way to the installation's record database: a connection, not yet open, to the
// database of the program folder by its absolute path, keyed with the installation's
// password setting; read-write for the record store, read-only for every reader. None
// when the settings hold no password. The password stays inside the connection.
std::unique_ptr<db::Connection> databaseConnection(const QString& programFolder, db::OpenMode mode);

}  // namespace installation
