#pragma once
// A library loaded by its file name with its procedures bound by name, as drivers of outside devices come.
// A vendor's Windows library (".dll") is not a library of this system: loading one fails with a message that
// says so, and the caller takes its own path for a driver it cannot use.

#include "platform/rtl/Exceptions.h"

namespace platform {

class ELibraryError : public Exception
{
public:
    enum class Kind { Missing, WindowsLibrary, NotLoaded, MissingProcedure };
    ELibraryError(Kind kind, const String& library, const String& procedure, const String& msg)
        : Exception(msg), ErrorKind(kind), Library(library), Procedure(procedure) {}
    Kind ErrorKind;
    String Library;   // the file as given
    String Procedure; // the missing procedure's name; empty for the other kinds
};

class DynamicLibrary final
{
public:
    // A name without a folder lies in the program folder; the letter case of the name does not matter.
    // ELibraryError when the file is missing, is a Windows library, or does not load (the loader's reason,
    // or two files whose names differ only in case).
    explicit DynamicLibrary(const String& fileName);
    ~DynamicLibrary(); // releases the library; the bound addresses are no longer valid
    DynamicLibrary(const DynamicLibrary&) = delete;
    DynamicLibrary& operator=(const DynamicLibrary&) = delete;

    const String& FileName() const { return fileName_; }
    // The procedure's address; ELibraryError naming the library and the procedure when it has none of that name
    void* Procedure(const String& name) const;
    // The address, or null when the library has no procedure of that name
    void* FindProcedure(const String& name) const noexcept;
    // Binds a procedure variable: lib.Bind("InitEcr", InitECR)
    template <class F>
    void Bind(const String& name, F*& procedure) const
    {
        procedure = reinterpret_cast<F*>(Procedure(name));
    }

    // Whether the file is a program or library of Windows (it begins with "MZ")
    static bool IsWindowsLibrary(const String& fileName);

private:
    String fileName_;
    void* handle_ = nullptr;
};

}
