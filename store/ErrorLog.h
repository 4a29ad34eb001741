#pragma once

#include <QString>
#include <QStringList>

#include "platform/Error.h"
#include "platform/InstallationDatabase.h"
#include "platform/db/Connection.h"

namespace crop {

// The three forms of block that the writers of error.log append.
enum class ErrorLogBlock { StoreMember, ClassInitialize, StartUp };

struct ErrorLogWriter {
    ErrorLogBlock block;
    QString label;
    int titleIndent;  // blanks before the title when this writer creates the file
};

// Appends one block for `error` to error.log in `folder`, writing the header first when
// the file does not exist or is empty; `details` follow the description, a line each.
// The block and the header it needs are written whole or not at all. Gives false when the
// file can't be written; it is left as it was then (none is left behind), and the caller
// goes on with its own failure path.
bool appendErrorLogEntry(const QString& folder, const ErrorLogWriter& writer,
                         const platform::Error& error, const QStringList& details = {});

// A read of `what` (installation::recordsOf) that did not run to its end, told as every
// reader tells it (the store's readers, the report commands, start-up's page check): its
// block in error.log, then the session's notice of its fault.
void tellFailedRead(const QString& folder, const ErrorLogWriter& writer, const db::Failure& failure,
                    const QString& what, installation::ReadNotices& notices,
                    const QStringList& details = {});

}  // namespace crop
