/*
 * Finds a named factory function in a library given by absolute path; on a relative path, a failed
 * load or a missing symbol it sets `error` and gives null.
 */
#include "platform/com/ClassFactory.h"

#include <QFileInfo>
#include <QLibrary>

namespace com {

QFunctionPointer resolveFactory(const QString& absolutePath, const char* symbol,
                                platform::Error& error) {
    if (!QFileInfo(absolutePath).isAbsolute()) {
        error = {platform::errors::CannotCreateObject,
                 QStringLiteral("Can't create object: the library path is not absolute")};
        return nullptr;
    }
    // QLibrary's destructor leaves the library loaded, so the resolved pointer stays valid after
    // this returns.
    QLibrary library(absolutePath);
    if (!library.load()) {
        error = {platform::errors::CannotCreateObject,
                 QStringLiteral("Can't create object: %1").arg(library.errorString())};
        return nullptr;
    }
    QFunctionPointer factory = library.resolve(symbol);
    if (!factory) {
        error = {platform::errors::InterfaceNotSupported,
                 QStringLiteral("Class does not support the expected interface: %1")
                     .arg(QString::fromLatin1(symbol))};
    }
    return factory;
}

}  // namespace com
