// The library's one exported entry point: the class factory of the record store.
#include <dlfcn.h>

#include <QFileInfo>
#include <QtGlobal>

#include "store/Furrowmark.h"

namespace {

// The record store finds the database, the settings and the log beside its own file.
QString libraryFolder() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&libraryFolder), &info) == 0 || !info.dli_fname) return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).canonicalPath();
}

}  // namespace

extern "C" Q_DECL_EXPORT crop::IFurrowmark* CropCreateFurrowmark(
    int interfaceVersion, std::shared_ptr<crop::StoreSession> session) {
    if (interfaceVersion != crop::kInterfaceVersion) return nullptr;
    return new crop::Furrowmark(libraryFolder(), std::move(session));
}
