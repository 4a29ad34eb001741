#pragma once

#include <QString>
#include <QtGlobal>

#include "platform/Error.h"

namespace com {

// Loads the shared library at `absolutePath` and resolves its exported factory `symbol`.
// Only an absolute path is accepted: a library is never looked up through a search path
// or the current folder. The library stays loaded for the rest of the process.
// Gives nullptr and sets `error` (429: cannot be loaded, 430: no such factory) on failure.
QFunctionPointer resolveFactory(const QString& absolutePath, const char* symbol,
                                platform::Error& error);

}  // namespace com
