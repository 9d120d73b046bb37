// Libraries bound by name: a driver built for the tests is loaded by its file name whatever the letter case and
// its procedures are called; a missing library, a missing procedure, a Windows library and a file that is no
// library each fail with their own message.
#include "platform/os/DynamicLibrary.h"
#include "platform/rtl/Files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct ProgramFolderGuard
{
    explicit ProgramFolderGuard(const String& dir) { SetProgramFolder(dir); }
    ~ProgramFolderGuard() { SetProgramFolder(String()); }
};

ELibraryError LoadFailure(const String& fileName)
{
    try {
        DynamicLibrary lib(fileName);
    } catch (const ELibraryError& e) {
        return e;
    }
    ADD_FAILURE() << "loaded " << fileName.toStdString();
    return ELibraryError(ELibraryError::Kind::Missing, String(), String(), String());
}

}

TEST(DynamicLibrary, DriverIsBoundByNameAndCalled)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QFile::copy(TEST_DRIVER, dir.filePath("Driver.so")));
    ProgramFolderGuard folder(dir.path());
    // the name as the caller spells it, in the program folder
    DynamicLibrary lib("DRIVER.SO");
    int (*initEcr)(int, int) = nullptr;
    int (*sendData)(int, int, int, void*, void*) = nullptr;
    int (*getStatus)(int*) = nullptr;
    lib.Bind("InitEcr", initEcr);
    lib.Bind("SendData", sendData);
    lib.Bind("GetStatus", getStatus);
    EXPECT_EQ(initEcr(1, 23), 0);
    EXPECT_EQ(initEcr(0, 23), 1);
    char data[100] = {};
    EXPECT_EQ(sendData(18, 0, 3, data, data), 0);
    int percent = 0;
    EXPECT_EQ(getStatus(&percent), 3);
    EXPECT_EQ(percent, 100);

    // names are matched exactly, as the loader exports them
    EXPECT_EQ(lib.FindProcedure("initecr"), nullptr);
    try {
        void (*closeComm)() = nullptr;
        lib.Bind("CloseComm", closeComm);
        ADD_FAILURE() << "bound a procedure the library lacks";
    } catch (const ELibraryError& e) {
        EXPECT_EQ(e.ErrorKind, ELibraryError::Kind::MissingProcedure);
        EXPECT_EQ(e.Procedure, "CloseComm");
        EXPECT_EQ(e.Message(), "The library \"DRIVER.SO\" has no procedure \"CloseComm\"");
    }
}

TEST(DynamicLibrary, EachFailureToLoadNamesTheLibraryAndWhy)
{
    QTemporaryDir dir;
    ProgramFolderGuard folder(dir.path());
    // a vendor's Windows library: present, but not of this system
    QFile dll(dir.filePath("EURO.DLL"));
    ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
    dll.write(QByteArray("MZ\x90\x00", 4) + QByteArray(200, '\0'));
    dll.close();
    QFile text(dir.filePath("notes.so"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("not a library\n");
    text.close();
    struct Case
    {
        const char* file;
        ELibraryError::Kind kind;
        const char* message;
    };
    const Case cases[] = {
        {"Lipsa.dll", ELibraryError::Kind::Missing, "The library \"Lipsa.dll\" does not exist"},
        {"euro.dll", ELibraryError::Kind::WindowsLibrary, "\"euro.dll\" is a Windows library and cannot be loaded on this system"},
        {"notes.so", ELibraryError::Kind::NotLoaded, "Cannot load the library \"notes.so\": "},
    };
    for (const Case& c : cases) {
        const ELibraryError e = LoadFailure(c.file);
        EXPECT_EQ(e.ErrorKind, c.kind) << c.file;
        EXPECT_EQ(e.Library, c.file);
        EXPECT_TRUE(e.Message().startsWith(c.message)) << e.Message().toStdString();
    }
    // a second spelling of the same name: which one the vendor meant cannot be told
    ASSERT_TRUE(QFile::copy(dir.filePath("notes.so"), dir.filePath("NOTES.SO")));
    const ELibraryError twice = LoadFailure("Notes.so");
    EXPECT_EQ(twice.ErrorKind, ELibraryError::Kind::NotLoaded);
    EXPECT_TRUE(twice.Message().contains("\"NOTES.SO\", \"notes.so\"")) << twice.Message().toStdString();
    EXPECT_TRUE(DynamicLibrary::IsWindowsLibrary(dir.filePath("EURO.DLL")));
    EXPECT_FALSE(DynamicLibrary::IsWindowsLibrary(TEST_DRIVER));
}
