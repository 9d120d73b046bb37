/*
 * Reads and writes zip archives through libzip, turning its error codes into EZipError. The reader
 * lists the entries once, when it opens the archive, and unpacks data on request; the extracting
 * methods build on Read, which holds a whole entry in memory. The writer collects entries in an
 * archive beside the target, and libzip produces the data in Close, which then puts the result in
 * the target's place. A writer destroyed without Close discards its work.
 */
#include "platform/os/Zip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace platform {

namespace {

String ZipErrorText(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    // Copied into a String before zip_error_fini releases what the error object owns.
    const String text = String::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return text;
}

// a stored name that stays inside the target folder: no absolute path, drive or ".." part
bool SafeEntryName(const String& name)
{
    // A colon as the second character stands for a drive, as in "C:x", which would leave the
    // target folder even without a slash.
    if (name.isEmpty() || name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\')) ||
        (name.size() > 1 && name[1] == QLatin1Char(':')))
        return false;
    // Backslashes count as separators too, so "a\..\b" is split into "a", ".." and "b" and
    // refused. Whole parts are compared, so a name such as "a..b" passes.
    const QStringList parts = String(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

}

struct ZipReader::Impl
{
    zip_t* archive = nullptr;
};

ZipReader::ZipReader(const String& fileName) : d(std::make_unique<Impl>()), fileName_(fileName)
{
    if (!QFileInfo(fileName).isFile())
        throw EZipError(QStringLiteral("Zip archive \"%1\" not found").arg(fileName));
    int err = 0;
    d->archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_RDONLY, &err);
    if (!d->archive)
        throw EZipError(QStringLiteral("\"%1\" is not a readable zip archive: %2").arg(fileName, ZipErrorText(err)));
    const zip_int64_t n = zip_get_num_entries(d->archive, 0);
    for (zip_int64_t i = 0; i < n; ++i) {
        zip_stat_t st;
        if (zip_stat_index(d->archive, zip_uint64_t(i), ZIP_FL_ENC_GUESS, &st) != 0)
            continue;
        ZipEntry e;
        e.Name = String::fromUtf8(st.name);
        e.Size = st.size;
        e.CompressedSize = st.comp_size;
        // Zip archives mark a folder by a slash at the end of its name.
        e.IsFolder = e.Name.endsWith(QLatin1Char('/'));
        entries_.push_back(e);
    }
}

ZipReader::~ZipReader()
{
    if (d->archive)
        zip_discard(d->archive);
}

int ZipReader::IndexOf(const String& name, bool caseSensitive) const
{
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].Name.compare(name, caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

std::string ZipReader::Read(const String& name) const
{
    const int i = IndexOf(name);
    if (i < 0)
        throw EZipError(QStringLiteral("\"%1\" has no entry \"%2\"").arg(fileName_, name));
    return Read(i);
}

std::string ZipReader::Read(int index) const
{
    if (index < 0 || std::size_t(index) >= entries_.size())
        throw EZipError(QStringLiteral("\"%1\" has no entry number %2").arg(fileName_).arg(index));
    const ZipEntry& e = entries_[std::size_t(index)];
    zip_file_t* f = zip_fopen_index(d->archive, zip_uint64_t(index), 0);
    if (!f)
        throw EZipError(QStringLiteral("Cannot read \"%1\" in \"%2\": %3").arg(e.Name, fileName_, String::fromUtf8(zip_strerror(d->archive))));
    std::string data;
    data.resize(std::size_t(e.Size));
    zip_int64_t got = 0;
    // zip_fread may deliver less than was asked for, so reading goes on from got. Zero or a
    // negative result ends the loop early, and the size comparison below turns that into an error.
    while (std::uint64_t(got) < e.Size) {
        const zip_int64_t n = zip_fread(f, data.data() + got, e.Size - std::uint64_t(got));
        if (n <= 0)
            break;
        got += n;
    }
    // Fetched while the entry is still open, since zip_fclose releases the handle that holds the
    // error.
    const String error = String::fromUtf8(zip_file_strerror(f));
    zip_fclose(f);
    // a damaged entry fails its check sum at the end of the data
    if (std::uint64_t(got) != e.Size)
        throw EZipError(QStringLiteral("Entry \"%1\" of \"%2\" is damaged: %3").arg(e.Name, fileName_, error));
    return data;
}

void ZipReader::Extract(const String& name, const String& targetFile) const
{
    // Read before the target is opened, so an absent or damaged entry does not truncate an
    // existing file.
    const std::string data = Read(name);
    // The result is not looked at here: without the folder, opening the file fails and reports it.
    QDir().mkpath(QFileInfo(targetFile).absolutePath());
    QFile out(targetFile);
    if (!out.open(QIODevice::WriteOnly) || out.write(data.data(), qint64(data.size())) != qint64(data.size()))
        throw EZipError(QStringLiteral("Cannot write \"%1\" from \"%2\": %3").arg(targetFile, fileName_, out.errorString()));
}

std::vector<String> ZipReader::ExtractAll(const String& folder) const
{
    // check every name first, so a bad archive writes nothing
    for (const ZipEntry& e : entries_)
        if (!SafeEntryName(e.Name))
            throw EZipError(QStringLiteral("\"%1\" holds the entry \"%2\", which points outside the target folder").arg(fileName_, e.Name));
    const QDir root(folder);
    if (!root.mkpath(QStringLiteral(".")))
        throw EZipError(QStringLiteral("Cannot create the folder \"%1\"").arg(folder));
    std::vector<String> written;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const ZipEntry& e = entries_[i];
        // Uses the same reading of backslashes as SafeEntryName, so the path written has the parts
        // that were checked.
        const String target = root.filePath(String(e.Name).replace(QLatin1Char('\\'), QLatin1Char('/')));
        // Folder entries create their folder, even an empty one, but are left out of the returned
        // list of files.
        if (e.IsFolder) {
            root.mkpath(target);
            continue;
        }
        Extract(e.Name, target);
        written.push_back(target);
    }
    return written;
}

struct ZipWriter::Impl
{
    zip_t* archive = nullptr;
    // The strings are held by pointer so that their addresses stay valid when the vector grows.
    std::vector<std::unique_ptr<std::string>> buffers; // libzip reads the data only when the archive closes
    String tempName;
};

ZipWriter::ZipWriter(const String& fileName) : d(std::make_unique<Impl>()), fileName_(fileName)
{
    // written beside the target and moved over it at the end: a failed write keeps the old archive
    d->tempName = fileName + QStringLiteral(".part");
    // Removes what an interrupted earlier run may have left under this name.
    QFile::remove(d->tempName);
    int err = 0;
    d->archive = zip_open(QFile::encodeName(d->tempName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!d->archive)
        throw EZipError(QStringLiteral("Cannot create the zip archive \"%1\": %2").arg(fileName, ZipErrorText(err)));
}

ZipWriter::~ZipWriter()
{
    // zip_discard drops the archive without writing it. After a successful Close the pointer is
    // null and the temporary file has been renamed, so nothing is left to do here.
    if (d->archive)
        zip_discard(d->archive);
    QFile::remove(d->tempName);
}

void ZipWriter::AddData(const String& entryName, const std::string& data)
{
    if (!d->archive)
        throw EZipError(QStringLiteral("\"%1\" is already closed").arg(fileName_));
    if (entryName.isEmpty())
        throw EZipError(QStringLiteral("An entry of \"%1\" has no name").arg(fileName_));
    // Keeps a copy of its own, so the caller may change or free data before Close. The last
    // argument of zip_source_buffer, 0, tells libzip not to free it.
    d->buffers.push_back(std::make_unique<std::string>(data));
    const std::string& kept = *d->buffers.back();
    zip_source_t* src = zip_source_buffer(d->archive, kept.data(), kept.size(), 0);
    // The overwrite flag makes a second entry of the same name replace the first instead of
    // failing.
    if (!src || zip_file_add(d->archive, entryName.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        // libzip takes over the source when the add succeeds; after a failure it still belongs to
        // the caller and has to be freed.
        if (src)
            zip_source_free(src);
        throw EZipError(QStringLiteral("Cannot add \"%1\" to \"%2\": %3").arg(entryName, fileName_, String::fromUtf8(zip_strerror(d->archive))));
    }
}

void ZipWriter::AddFile(const String& entryName, const String& sourceFile)
{
    QFile f(sourceFile);
    if (!f.open(QIODevice::ReadOnly))
        throw EZipError(QStringLiteral("Cannot read \"%1\" for \"%2\": %3").arg(sourceFile, fileName_, f.errorString()));
    AddData(entryName, f.readAll().toStdString());
}

void ZipWriter::Close()
{
    // A second call does nothing, as the pointer is null after the first, whether that succeeded
    // or failed.
    if (!d->archive)
        return;
    if (zip_close(d->archive) != 0) {
        const String error = String::fromUtf8(zip_strerror(d->archive));
        // A failed zip_close leaves the archive open, so it is released here, after its error text
        // has been copied.
        zip_discard(d->archive);
        d->archive = nullptr;
        throw EZipError(QStringLiteral("Cannot write the zip archive \"%1\": %2").arg(fileName_, error));
    }
    d->archive = nullptr;
    // The copies can go now that zip_close has read them; any earlier, libzip would read freed
    // memory.
    d->buffers.clear();
    // an archive with no entries is not written by libzip; it is still an (empty) archive
    if (!QFile::exists(d->tempName)) {
        QFile empty(d->tempName);
        static const char eocd[22] = {'P', 'K', 5, 6};
        if (!empty.open(QIODevice::WriteOnly) || empty.write(eocd, 22) != 22)
            throw EZipError(QStringLiteral("Cannot write the zip archive \"%1\"").arg(fileName_));
    }
    // QFile::rename does not overwrite an existing file, so the target has to be out of the way
    // first.
    QFile::remove(fileName_);
    if (!QFile::rename(d->tempName, fileName_))
        throw EZipError(QStringLiteral("Cannot replace \"%1\"").arg(fileName_));
}

}
