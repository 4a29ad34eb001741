#pragma once

#include <QString>
#include <memory>

#include "platform/Error.h"
#include "store/IFurrowmark.h"

namespace crop {

// The record store library's file in a program folder.
QString cropLibraryPath(const QString& programFolder);

// Creates a record store instance through the library of `programFolder`, loaded by its
// absolute path, in `session` (none: its reads fail silently). Gives nullptr and sets
// `error` when the library is missing or broken.
std::unique_ptr<IFurrowmark> createFurrowmark(const QString& programFolder, platform::Error& error,
                                              std::shared_ptr<StoreSession> session = {});

}  // namespace crop
