/*
 * Gives the program its file, folder and path functions on a POSIX system while accepting names
 * written with backslashes or in another letter case. Functions that touch the disk generally pass
 * names through platform::ToNativePath, which turns the slashes and looks up the real case of
 * missing parts through a cache of folder listings; the Extract and Change functions work on the
 * text alone. The program folder and arguments are process-wide state under one mutex, and the
 * listing cache has its own. Most operations report failure by their result, while the whole-file
 * readers and WriteFileBytes throw.
 */
#include "platform/rtl/Files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <QHash>

#include <ctime>
#include <mutex>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// function-local so that static initialisers elsewhere may already use them
struct FileState
{
    // Guards both members below; each reader and setter of them takes it.
    std::mutex mutex;
    String programFolder;
    QStringList args;
};
FileState& State()
{
    static FileState s;
    return s;
}

String DetectProgramFile()
{
    // Qt knows the path only once an application object exists; before that the link the Linux
    // kernel keeps for the running process is read.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    const QFileInfo exe(QStringLiteral("/proc/self/exe"));
    return exe.symLinkTarget();
}

bool IsDelim(QChar c) { return c == u'/' || c == u'\\'; }

// Index of the last slash, backslash or drive colon, or -1. A colon counts only at index 1, so
// "C:a.txt" gives 1 and "ab:c" gives -1. Callers add 1, which turns -1 into an empty folder part
// and a whole file name.
int LastPathDelimiter(const String& s)
{
    for (int i = int(s.size()) - 1; i >= 0; --i) {
        if (IsDelim(s[i]))
            return i;
        if (s[i] == u':' && i == 1)
            return i;
    }
    return -1;
}

}

String ProgramFolder()
{
    auto& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
    // Detected at the first call and then kept, unless SetProgramFolder has already set it. The
    // result ends with a delimiter, so a name can be appended directly.
    if (st.programFolder.isEmpty())
        st.programFolder = IncludeTrailingPathDelimiter(QFileInfo(DetectProgramFile()).absolutePath());
    return st.programFolder;
}

String ParamStr(int index)
{
    if (index == 0)
        return DetectProgramFile();
    auto& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
    QStringList args = st.args;
    // Arguments stored by SetProgramArguments come first; Qt's list serves only when none were
    // stored. ParamCount follows the same order so that the two agree.
    if (args.isEmpty() && QCoreApplication::instance())
        args = QCoreApplication::arguments();
    return index > 0 && index < args.size() ? args[index] : String();
}

int ParamCount()
{
    auto& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
    QStringList args = st.args;
    if (args.isEmpty() && QCoreApplication::instance())
        args = QCoreApplication::arguments();
    // The program name at index 0 is not counted: three entries give 2, and the valid indexes are
    // then 1 and 2.
    return args.isEmpty() ? 0 : int(args.size()) - 1;
}

bool FileExists(const String& fileName)
{
    if (fileName.isEmpty())
        return false;
    return QFileInfo(platform::ToNativePath(fileName)).isFile();
}

bool DirectoryExists(const String& dir)
{
    if (dir.isEmpty())
        return false;
    return QFileInfo(platform::ToNativePath(dir)).isDir();
}

bool ForceDirectories(const String& dir)
{
    if (Trim(dir).isEmpty())
        return false;
    return QDir().mkpath(platform::ToNativePath(dir));
}

bool CreateDir(const String& dir) { return !dir.isEmpty() && QDir().mkdir(platform::ToNativePath(dir)); }
bool RemoveDir(const String& dir) { return !dir.isEmpty() && QDir().rmdir(platform::ToNativePath(dir)); }

bool DeleteFile(const String& fileName)
{
    return !fileName.isEmpty() && QFile::remove(platform::ToNativePath(fileName));
}

// Refuses an existing target, unlike ReplaceFile.
bool RenameFile(const String& oldName, const String& newName)
{
    const String to = platform::ToNativePath(newName);
    if (QFileInfo::exists(to))
        return false;
    return QFile::rename(platform::ToNativePath(oldName), to);
}

bool ReplaceFile(const String& oldName, const String& newName, String* error)
{
    const QByteArray from = QFile::encodeName(platform::ToNativePath(oldName));
    const QByteArray to = QFile::encodeName(platform::ToNativePath(newName));
    // POSIX rename replaces an existing target file in one step, so other processes see either the
    // old file or the new one. It does not work across file systems.
    if (std::rename(from.constData(), to.constData()) == 0)
        return true;
    if (error)
        *error = String::fromLocal8Bit(std::strerror(errno));
    return false;
}

bool CopyFile(const String& from, const String& to, bool failIfExists)
{
    const String dst = platform::ToNativePath(to);
    if (QFileInfo::exists(dst)) {
        if (failIfExists)
            return false;
        // QFile::copy does not overwrite, so an existing target has to go first.
        QFile::remove(dst);
    }
    return QFile::copy(platform::ToNativePath(from), dst);
}

int64_t FileSize(const String& fileName)
{
    const QFileInfo fi(platform::ToNativePath(fileName));
    // -1 stands for a missing file or a folder, which keeps it apart from an empty file's 0.
    return fi.isFile() ? fi.size() : -1;
}

TDateTime FileAge(const String& fileName)
{
    const QFileInfo fi(platform::ToNativePath(fileName));
    return fi.isFile() ? platform::FromQDateTime(fi.lastModified()) : TDateTime(0);
}

String GetCurrentDir() { return QDir::currentPath(); }
bool SetCurrentDir(const String& dir) { return QDir::setCurrent(platform::ToNativePath(dir)); }
String GetTempDir() { return IncludeTrailingPathDelimiter(QDir::tempPath()); }

String ProcessTempDir()
{
    // made once, readable only by this user, gone with the process
    static QTemporaryDir dir(QDir::tempPath() + "/tarvolin-XXXXXX");
    // An empty result means the folder could not be made; callers must test for it before joining
    // a name.
    return dir.isValid() ? IncludeTrailingPathDelimiter(dir.path()) : String();
}
String GetEnvironmentVariable(const String& name) { return qEnvironmentVariable(name.toLocal8Bit().constData()); }

String ExtractFilePath(const String& fileName) { return fileName.left(LastPathDelimiter(fileName) + 1); }

// Drops the delimiter except at a root: "/a/b.txt" gives "/a", "/b.txt" gives "/", and "C:\b.txt"
// gives "C:\" because the delimiter at index 2 follows a drive colon.
String ExtractFileDir(const String& fileName)
{
    int i = LastPathDelimiter(fileName);
    // keep the root: "/" and "C:\"
    if (i > 0 && IsDelim(fileName[i]) && !(i == 2 && fileName[1] == u':'))
        return fileName.left(i);
    return fileName.left(i + 1);
}

String ExtractFileName(const String& fileName) { return fileName.mid(LastPathDelimiter(fileName) + 1); }

String ExtractFileExt(const String& fileName)
{
    const int d = LastPathDelimiter(fileName);
    const int p = int(fileName.lastIndexOf(u'.'));
    // The dot must come after the last delimiter, so "a.b/c" has no extension. The result includes
    // the dot, and a name such as ".conf" is all extension.
    return p > d ? fileName.mid(p) : String();
}

String ExtractFileDrive(const String& fileName)
{
    if (fileName.size() >= 2 && fileName[1] == u':' && fileName[0].isLetter())
        return fileName.left(2);
    return String();
}

// The new extension must bring its own dot. An empty one removes the old extension, and a name
// without an extension just gets the new one appended.
String ChangeFileExt(const String& fileName, const String& ext)
{
    const int d = LastPathDelimiter(fileName);
    const int p = int(fileName.lastIndexOf(u'.'));
    return (p > d ? fileName.left(p) : fileName) + ext;
}

String IncludeTrailingPathDelimiter(const String& path)
{
    if (!path.isEmpty() && IsDelim(path[path.size() - 1]))
        return path;
    // An empty path also comes here and becomes the delimiter alone.
    return path + PathDelim;
}

String IncludeTrailingBackslash(const String& path) { return IncludeTrailingPathDelimiter(path); }

String ExcludeTrailingPathDelimiter(const String& path)
{
    String r = path;
    // Stops at one character so that "/" remains the root and does not become empty.
    while (r.size() > 1 && IsDelim(r[r.size() - 1]))
        r.chop(1);
    return r;
}

String ExpandFileName(const String& fileName)
{
    return QDir::cleanPath(QFileInfo(platform::ToNativePath(fileName)).absoluteFilePath());
}

// The index counts from 1, and one outside the text gives false.
bool IsPathDelimiter(const String& s, int index) { return index >= 1 && index <= s.size() && IsDelim(s[index - 1]); }

QByteArray ReadFileBytes(const String& fileName)
{
    QFile f(platform::ToNativePath(fileName));
    if (!f.open(QIODevice::ReadOnly))
        throw EFOpenError(Format("Cannot open file \"%s\". %s", {fileName, f.errorString()}));
    return f.readAll();
}

void WriteFileBytes(const String& fileName, const QByteArray& bytes)
{
    QFile f(platform::ToNativePath(fileName));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFCreateError(Format("Cannot create file \"%s\". %s", {fileName, f.errorString()}));
    if (f.write(bytes) != bytes.size())
        throw EWriteError(Format("Cannot write file \"%s\". %s", {fileName, f.errorString()}));
}

bool CreateFileExclusive(const String& fileName, const QByteArray& bytes)
{
    QFile f(platform::ToNativePath(fileName));
    // NewOnly makes the open fail when the file exists, with test and creation in one step, so
    // only one of several competing callers succeeds. False can also mean a short write, when the
    // file has already been created.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    return f.write(bytes) == bytes.size();
}

bool FileCanBeRead(const String& fileName)
{
    // Really opens the file, so the answer covers permissions and locks on the path as the system
    // applies them, not just the mode bits.
    QFile f(platform::ToNativePath(fileName));
    return f.open(QIODevice::ReadOnly);
}

std::vector<TFolderEntry> FolderEntries(const String& dir, const String& mask, bool withFolders)
{
    std::vector<TFolderEntry> out;
    QDir d(platform::ToNativePath(dir));
    if (!d.exists())
        return out;
    const QDir::Filters filters = QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot |
                                  (withFolders ? QDir::Dirs : QDir::Filters());
    // A link to a folder is listed as not being a folder, so a caller that descends into folders
    // will not follow links or loop through them. The mask applies to folder names as well.
    for (const QFileInfo& e : d.entryInfoList(QStringList{mask}, filters))
        out.push_back({e.fileName(), e.isDir() && !e.isSymLink()});
    return out;
}

bool RemoveFolderTree(const String& dir)
{
    // The empty check is vital: QDir takes an empty path as the current folder, which would then
    // be deleted with its contents.
    return !dir.isEmpty() && QDir(platform::ToNativePath(dir)).removeRecursively();
}

std::vector<String> ReadTextLines(const String& fileName)
{
    QFile f(platform::ToNativePath(fileName));
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        throw EFOpenError(Format("Cannot open file \"%s\". %s", {fileName, f.errorString()}));
    std::vector<String> lines;
    QTextStream in(&f);
    while (!in.atEnd())
        lines.push_back(in.readLine());
    return lines;
}

void FindFiles(const String& dir, const String& mask, TStrings& names)
{
    QDir d(platform::ToNativePath(dir.isEmpty() ? QStringLiteral(".") : dir));
    const QStringList found =
        d.entryList(QStringList{mask.isEmpty() ? QStringLiteral("*") : mask}, QDir::Files | QDir::Hidden, QDir::Name);
    // Names are added after whatever the list already holds; the update bracket groups the
    // additions into one change.
    names.BeginUpdate();
    for (const String& f : found)
        names.Add(f);
    names.EndUpdate();
}

// Walks from dir one part at a time, matching names whatever their case, and returns the file's
// path or an empty text. Two entries that differ only in case raise EInOutError even when one
// matches exactly, so the choice is never silent. A leading slash in name is dropped, which keeps
// the name relative to dir.
String FindFileAnyCase(const String& dir, const String& name)
{
    String cur = ExcludeTrailingPathDelimiter(platform::ToNativePath(dir.isEmpty() ? QStringLiteral(".") : dir));
    if (cur.isEmpty())
        cur = QStringLiteral("/");
    String rel = name;
    rel.replace(u'\\', u'/');
    const QStringList parts = rel.split(u'/', Qt::SkipEmptyParts);
    for (int i = 0; i < parts.size(); ++i) {
        const bool last = i == parts.size() - 1;
        if (parts[i] == u"." || parts[i] == u"..") {
            cur += u'/' + parts[i];
            continue;
        }
        const QDir d(cur);
        // Only the last part may be a file; the parts before it must be folders.
        const QStringList entries = d.entryList((last ? QDir::Files : QDir::Dirs) | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QStringList same;
        for (const String& e : entries)
            if (e.compare(parts[i], Qt::CaseInsensitive) == 0)
                same << e;
        if (same.isEmpty())
            return String();
        if (same.size() > 1) {
            same.sort(Qt::CaseSensitive);
            throw EInOutError(Format("%s in \"%s\" differ only in the case of their names: \"%s\"",
                                     {last ? String("Files") : String("Folders"), d.path(), same.join(QStringLiteral("\", \""))}));
        }
        cur = (cur.endsWith(u'/') ? cur : cur + u'/') + same.first();
    }
    // Checked again because a name ending in "." or ".." skips the lookup and leads to a folder.
    return parts.isEmpty() || !QFileInfo(cur).isFile() ? String() : cur;
}

namespace platform {

String ComputerName() { return QSysInfo::machineHostName(); }

String UserNameOfProcess()
{
    // The environment wins over the password database, so the name can differ from the account
    // that owns the process.
    const QByteArray env = qgetenv("USER");
    if (!env.isEmpty())
        return String::fromLocal8Bit(env);
    if (const passwd* pw = getpwuid(getuid()))
        return String::fromLocal8Bit(pw->pw_name);
    return String();
}

void SetProgramFolder(const String& dir)
{
    auto& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
    // An empty dir clears the stored value, and the next ProgramFolder call detects it again.
    st.programFolder = dir.isEmpty() ? String() : IncludeTrailingPathDelimiter(ToNativePath(dir));
}

void SetProgramArguments(int argc, char** argv)
{
    auto& st = State();
    std::lock_guard<std::mutex> lock(st.mutex);
    st.args.clear();
    for (int i = 0; i < argc; ++i)
        st.args << String::fromLocal8Bit(argv[i]);
}

namespace {

// A folder's names by their case-folded form, kept while the folder is unchanged: finding a missing name's case
// would otherwise list a big working folder at every look. A folder's change time moves with every entry added,
// removed or renamed, but only by the clock's tick, so a listing is trusted only once it was taken well after the
// folder's last change.
struct FolderNames
{
    timespec changed{};
    timespec listedAt{};
    // When several names fold to the same key, the first one listed is kept.
    QHash<String, String> byFolded;
};

struct FolderNamesCache
{
    std::mutex mutex;
    QHash<String, FolderNames> folders;
};

FolderNamesCache& NamesCache()
{
    static FolderNamesCache c;
    return c;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

// the listing was taken at least two seconds after the folder's change it saw
bool Settled(const FolderNames& f) { return f.listedAt.tv_sec - f.changed.tv_sec >= 2; }

// The name in folder `dir` equal to `part` whatever its case (the first in name order), or empty
String NameAnyCase(const String& dir, const String& part)
{
    const String folder = dir.isEmpty() ? QStringLiteral(".") : dir;
    // The absolute path is the key, so an entry for a relative folder stays right after the
    // current directory changes.
    const String key = QDir(folder).absolutePath();
    struct stat st{};
    const bool known = ::stat(QFile::encodeName(key).constData(), &st) == 0;
    auto& cache = NamesCache();
    const String folded = part.toCaseFolded();
    if (known) {
        // The lock covers only the cache lookup and the later insert, not the disk listing. Two
        // threads may list the same folder at once, and the later insert simply replaces the
        // other.
        std::lock_guard<std::mutex> lock(cache.mutex);
        const auto it = cache.folders.constFind(key);
        if (it != cache.folders.constEnd() && SameTime(it->changed, st.st_mtim) && Settled(*it))
            return it->byFolded.value(folded);
    }
    FolderNames names;
    // Both times are taken before the listing. A change during it then moves the folder's time
    // past the stored one, and the next call lists again. With a change at second 100, a listing
    // at 101 is not reused, while one at 102 is.
    names.changed = st.st_mtim;
    clock_gettime(CLOCK_REALTIME, &names.listedAt);
    const QDir d(folder);
    const QStringList entries = d.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const String& e : entries) {
        const String f = e.toCaseFolded();
        if (!names.byFolded.contains(f))
            names.byFolded.insert(f, e);
    }
    // Must be read before names is moved into the cache.
    String found = names.byFolded.value(folded);
    if (known) {
        std::lock_guard<std::mutex> lock(cache.mutex);
        // Bounds the memory by dropping the whole cache at 64 folders; lost entries are just
        // listed again when needed.
        if (cache.folders.size() >= 64)
            cache.folders.clear();
        cache.folders.insert(key, std::move(names));
    }
    return found;
}

} // namespace

// Returns the path with forward slashes and the case found on disk. With a folder "data" that
// holds no "lists", "Data\Lists\a.dbf" becomes "data/Lists/a.dbf": the known part is corrected and
// the rest stays as written, so the result also serves for files yet to be created.
String ToNativePath(const String& path)
{
    String p = path;
    p.replace(u'\\', u'/');
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;
    // find each missing part whatever its letter case, as the files were named on a case-blind system
    const bool absolute = p.startsWith(u'/');
    const QStringList parts = p.split(u'/', Qt::KeepEmptyParts);
    String cur = absolute ? QStringLiteral("/") : String();
    for (int i = 0; i < parts.size(); ++i) {
        const String& part = parts[i];
        if (part.isEmpty()) {
            continue;
        }
        String next = cur.isEmpty() ? part : (cur.endsWith(u'/') ? cur + part : cur + u'/' + part);
        // An exact name wins, and the folder is searched only when it is missing. "." and ".." are
        // not in the listings, so they are passed on unchanged.
        if (!QFileInfo::exists(next) && part != u"." && part != u"..") {
            const String e = NameAnyCase(cur, part);
            if (!e.isEmpty())
                next = cur.isEmpty() ? e : (cur.endsWith(u'/') ? cur + e : cur + u'/' + e);
            else {
                // the rest does not exist: keep it as written
                for (int k = i + 1; k < parts.size(); ++k)
                    next += u'/' + parts[k];
                return next;
            }
        }
        cur = next;
    }
    // Splitting lost the trailing slash, so it is put back for callers that append a name.
    if (p.endsWith(u'/') && !cur.endsWith(u'/'))
        cur += u'/';
    return cur;
}

String InProgramFolder(const String& fileName)
{
    // A name with any delimiter is taken as a path already and returned unchanged, so a relative
    // one still depends on the current directory.
    if (fileName.contains(u'/') || fileName.contains(u'\\'))
        return fileName;
    return ProgramFolder() + fileName;
}

bool MarkerFileExists(const String& fileName, bool deleteIt)
{
    const String path = InProgramFolder(fileName);
    const bool exists = FileExists(path);
    if (exists && deleteIt)
        DeleteFile(path);
    // Tells whether the marker was there before the call, whether or not deleting it succeeded.
    return exists;
}

struct FileWriter::Impl
{
    QFile file;
};

FileWriter::FileWriter() : d(std::make_unique<Impl>()) {}
FileWriter::~FileWriter() { Close(); }

bool FileWriter::Open(const String& fileName, bool append)
{
    // Lets one writer be reused for several files. After a false result, ErrorString and ErrorCode
    // hold the reason.
    Close();
    d->file.setFileName(ToNativePath(fileName));
    // unbuffered: a failure shows in the Write that meets it, never in a silent flush at the close
    const QIODevice::OpenMode mode =
        QIODevice::WriteOnly | QIODevice::Unbuffered | (append ? QIODevice::Append : QIODevice::Truncate);
    return d->file.open(mode);
}

bool FileWriter::Write(const char* data, int64_t size)
{
    // A partial write counts as failure, though some of the bytes may already be in the file.
    return d->file.write(data, size) == size;
}

bool FileWriter::Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }

void FileWriter::Close()
{
    if (d->file.isOpen())
        d->file.close();
}

bool FileWriter::IsOpen() const { return d->file.isOpen(); }
String FileWriter::ErrorString() const { return d->file.errorString(); }
// This is Qt's file error number, not errno, so it does not fit RaiseLastOSError.
int FileWriter::ErrorCode() const { return int(d->file.error()); }

}
