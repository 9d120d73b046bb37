#pragma once
// Files, folders and paths. Paths may use '\' or '/'; both separate folders everywhere here.

#include "platform/rtl/Strings.h"

#include <QByteArray>
#include <cstdint>
#include <memory>
#include <vector>

class TStrings;
class TDateTime;

constexpr QChar PathDelim = u'/';
constexpr QChar DriveDelim = u':';
constexpr QChar PathSep = u':';

// The program's folder with a trailing '/'. Tests point it elsewhere with platform::SetProgramFolder.
String ProgramFolder();
String ParamStr(int index); // 0 = the program file
int ParamCount();

bool FileExists(const String& fileName);
bool DirectoryExists(const String& dir);
bool ForceDirectories(const String& dir); // false when it cannot be created
bool CreateDir(const String& dir);
bool RemoveDir(const String& dir);
bool DeleteFile(const String& fileName);
bool RenameFile(const String& oldName, const String& newName);
// Renames over an existing file of the new name in one step; false with the system's message in error.
bool ReplaceFile(const String& oldName, const String& newName, String* error = nullptr);
bool CopyFile(const String& from, const String& to, bool failIfExists);
int64_t FileSize(const String& fileName); // -1 when absent
// The file's last change in local time; 0 when there is no such file.
TDateTime FileAge(const String& fileName);
String GetCurrentDir();
bool SetCurrentDir(const String& dir);
String GetTempDir(); // with a trailing '/'
// A folder of this process under the temporary folder, made on first use, private to the user, removed when the
// process ends; empty when it cannot be made. With a trailing '/'.
String ProcessTempDir();
String GetEnvironmentVariable(const String& name);

String ExtractFilePath(const String& fileName);  // with the trailing delimiter: "C:\a\b.txt" -> "C:\a\"
String ExtractFileDir(const String& fileName);   // without it
String ExtractFileName(const String& fileName);
String ExtractFileExt(const String& fileName);   // ".txt"; "" without an extension
String ExtractFileDrive(const String& fileName); // "C:" or ""
String ChangeFileExt(const String& fileName, const String& ext);
String IncludeTrailingPathDelimiter(const String& path); // adds '/' unless it ends in '/' or '\'
String IncludeTrailingBackslash(const String& path);
String ExcludeTrailingPathDelimiter(const String& path);
String ExpandFileName(const String& fileName);
bool IsPathDelimiter(const String& s, int index);

// Reads or writes a whole file; EFOpenError / EFCreateError
QByteArray ReadFileBytes(const String& fileName);
void WriteFileBytes(const String& fileName, const QByteArray& bytes);
// Creates the file with its bytes only when no file of that name exists: of two racing processes one wins.
bool CreateFileExclusive(const String& fileName, const QByteArray& bytes);
// The file can be opened for reading now.
bool FileCanBeRead(const String& fileName);
// The entries of a folder matching a mask, hidden ones included, "." and ".." left out. A symbolic link is
// never a folder here, so that removing a tree does not follow one.
struct TFolderEntry
{
    String Name;
    bool Folder = false;
};
std::vector<TFolderEntry> FolderEntries(const String& dir, const String& mask = "*", bool withFolders = true);
// Removes a folder with everything in it; false when something is left.
bool RemoveFolderTree(const String& dir);
// The lines of a text file without their ends, as a text-mode read gives them: UTF-8 unless a byte-order
// mark says otherwise, every CR dropped; EFOpenError
std::vector<String> ReadTextLines(const String& fileName);
// Files matching a mask ("*.ini", "Import*XLS.ini") in a folder, names only, sorted; case-insensitive
void FindFiles(const String& dir, const String& mask, TStrings& names);
// The file that a name of a case-blind system means in a folder: "CashFile.inp" finds "CASHFILE.INP", and a
// name with folders in it ("out\Bon_7.pos") matches each of them without regard to case too. The path as it
// is on disk, or empty when there is no such file. Two entries of one folder whose names differ only in
// case are a mistake no case-blind system could make: EInOutError names both.
String FindFileAnyCase(const String& dir, const String& name);

namespace platform {
inline String ProgramFolder() { return ::ProgramFolder(); }
// This machine's name and the user running the process.
String ComputerName();
String UserNameOfProcess();
void SetProgramFolder(const String& dir);
void SetProgramArguments(int argc, char** argv);
// A name as the system writes it ("NetPOST\x.dat", "C:\Quelvar\a.ini") on this machine: '\' becomes '/',
// and an existing file or folder is found whatever the letter case of each part.
String ToNativePath(const String& path);
// A name without a folder lies in the program folder; otherwise as given.
String InProgramFolder(const String& fileName);
// A file written in pieces. Each Write reaches the system before it returns, so a full disk shows there;
// failures are returned, with the system's text and code for the caller's own message.
class FileWriter
{
public:
    FileWriter();
    ~FileWriter(); // closes
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    // Creates or truncates the file, or with append adds to its end (creating it when absent)
    bool Open(const String& fileName, bool append = false);
    bool Write(const QByteArray& bytes);
    bool Write(const char* data, int64_t size);
    void Close();
    bool IsOpen() const;
    String ErrorString() const;
    int ErrorCode() const; // 0 without a failure
private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
// A marker file in the program folder ("TestNetPost.dat"): present or not; deleteIt removes it after.
bool MarkerFileExists(const String& fileName, bool deleteIt = false);
}
