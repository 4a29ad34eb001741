/*
 * Loads the record store library from the program folder by its absolute path and asks the
 * library's exported factory for an instance of the current interface version; any failure comes
 * back as nullptr with error set.
 */
#include "store/CropClient.h"

#include <QDir>

#include "platform/com/ClassFactory.h"

namespace crop {

QString cropLibraryPath(const QString& programFolder) {
    return QDir(programFolder).absoluteFilePath(QStringLiteral("libCrop.so"));
}

std::unique_ptr<IFurrowmark> createFurrowmark(const QString& programFolder, platform::Error& error,
                                              std::shared_ptr<StoreSession> session) {
    const auto factory = reinterpret_cast<CreateFurrowmarkFunction>(
        com::resolveFactory(cropLibraryPath(programFolder), kCreateFurrowmarkSymbol, error));
    if (!factory) return nullptr;
    std::unique_ptr<IFurrowmark> instance(factory(kInterfaceVersion, std::move(session)));
    // The library's entry point gives nullptr for an interface version other than its own, which
    // is reported here as an unsupported interface.
    if (!instance) {
        error = {platform::errors::InterfaceNotSupported,
                 QStringLiteral("Class does not support the expected interface")};
    }
    return instance;
}

}  // namespace crop
