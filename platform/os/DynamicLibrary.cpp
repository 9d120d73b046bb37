/*
 * Loads a shared library with dlopen and looks up its procedures with dlsym. The constructor
 * either ends with a valid handle or throws ELibraryError, whose Kind tells the caller which step
 * failed. The handle lives as long as the object, so addresses obtained through Procedure,
 * FindProcedure or Bind must not be used after it is destroyed.
 */
#include "platform/os/DynamicLibrary.h"

#include "platform/rtl/Files.h"

#include <QFile>

#include <dlfcn.h>

namespace platform {

bool DynamicLibrary::IsWindowsLibrary(const String& fileName)
{
    // A file that cannot be opened or is shorter than two bytes gives false.
    QFile f(ToNativePath(fileName));
    return f.open(QIODevice::ReadOnly) && f.read(2) == "MZ";
}

DynamicLibrary::DynamicLibrary(const String& fileName) : fileName_(fileName)
{
    using Kind = ELibraryError::Kind;
    const String full = InProgramFolder(fileName);
    String path;
    try {
        path = FindFileAnyCase(ExtractFilePath(full), ExtractFileName(full));
    } catch (const EInOutError& e) {
        throw ELibraryError(Kind::NotLoaded, fileName, String(), QStringLiteral("Cannot load the library \"%1\": %2").arg(fileName, e.Message()));
    }
    if (path.isEmpty())
        throw ELibraryError(Kind::Missing, fileName, String(), QStringLiteral("The library \"%1\" does not exist").arg(fileName));
    // Tested before dlopen, so the caller gets a Kind of its own and not a general loader message.
    if (IsWindowsLibrary(path))
        throw ELibraryError(Kind::WindowsLibrary, fileName, String(),
                            QStringLiteral("\"%1\" is a Windows library and cannot be loaded on this system").arg(fileName));
    // a path with a folder in it: the loader takes this file and searches nowhere else
    const QByteArray native = QFile::encodeName(path.contains(u'/') ? path : QStringLiteral("./") + path);
    dlerror();
    // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
    // and not a later call. RTLD_LOCAL keeps its symbols from serving libraries loaded afterwards.
    handle_ = dlopen(native.constData(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        throw ELibraryError(Kind::NotLoaded, fileName, String(),
                            QStringLiteral("Cannot load the library \"%1\": %2").arg(fileName, why ? String::fromLocal8Bit(why) : String()));
    }
}

DynamicLibrary::~DynamicLibrary()
{
    if (handle_)
        dlclose(handle_);
}

void* DynamicLibrary::FindProcedure(const String& name) const noexcept
{
    if (!handle_ || name.isEmpty())
        return nullptr;
    return dlsym(handle_, name.toLatin1().constData());
}

void* DynamicLibrary::Procedure(const String& name) const
{
    if (void* p = FindProcedure(name))
        return p;
    throw ELibraryError(ELibraryError::Kind::MissingProcedure, fileName_, name,
                        QStringLiteral("The library \"%1\" has no procedure \"%2\"").arg(fileName_, name));
}

}
