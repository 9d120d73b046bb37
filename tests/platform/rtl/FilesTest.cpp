// Paths with either separator, names found whatever their case, marker files in the program folder, text
// files read by lines and files written in pieces.
#include "Printing.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Streams.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

TEST(Paths, ExtractPartsWithEitherSeparator)
{
    struct Case { const char* name; const char* path; const char* file; const char* ext; const char* dir; };
    // The path keeps its last separator and the folder drops it, except where it is the root "/"
    // or the drive "C:". An extension is looked for in the last part of the name only, so
    // "dir.x/file" has none, and "c.tar.gz" gives just ".gz".
    const Case cases[] = {
        {"C:\\Quelvar\\Tarvolin.ini", "C:\\Quelvar\\", "Tarvolin.ini", ".ini", "C:\\Quelvar"},
        {"/opt/tarvolin/Tarvolin.ini", "/opt/tarvolin/", "Tarvolin.ini", ".ini", "/opt/tarvolin"},
        {"NetPOST\\doc.dat", "NetPOST\\", "doc.dat", ".dat", "NetPOST"},
        {"Tarvolin.ini", "", "Tarvolin.ini", ".ini", ""},
        {"dir.x/file", "dir.x/", "file", "", "dir.x"},
        {"a/b\\c.tar.gz", "a/b\\", "c.tar.gz", ".gz", "a/b"},
        {"C:file.txt", "C:", "file.txt", ".txt", "C:"},
        {"/", "/", "", "", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFilePath(c.name), String(c.path)) << c.name;
        EXPECT_EQ(ExtractFileName(c.name), String(c.file)) << c.name;
        EXPECT_EQ(ExtractFileExt(c.name), String(c.ext)) << c.name;
        EXPECT_EQ(ExtractFileDir(c.name), String(c.dir)) << c.name;
    }
    EXPECT_EQ(ChangeFileExt("a\\b.fds", ".cds"), "a\\b.cds");
    // The dot belongs to the folder, so there is no extension to replace and the new one is
    // appended.
    EXPECT_EQ(ChangeFileExt("a.d/b", ".x"), "a.d/b.x");
    EXPECT_EQ(IncludeTrailingPathDelimiter("/opt"), "/opt/");
    EXPECT_EQ(IncludeTrailingPathDelimiter("C:\\Q\\"), "C:\\Q\\");
    // Repeated separators at the end are removed together.
    EXPECT_EQ(ExcludeTrailingPathDelimiter("/opt//"), "/opt");
}

TEST(Paths, NamesResolveWhateverTheirCase)
{
    QTemporaryDir tmp;
    const String root = tmp.path();
    ASSERT_TRUE(ForceDirectories(root + "\\NetPOST\\Arhiva"));
    WriteFileBytes(root + "/NetPOST/Arhiva/Doc1.DAT", "x");
    EXPECT_TRUE(DirectoryExists(root + "/netpost/arhiva"));
    EXPECT_TRUE(FileExists(root + "\\netpost\\ARHIVA\\doc1.dat"));
    EXPECT_FALSE(FileExists(root + "/netpost/arhiva")); // a folder is not a file
    // Each part of the path takes the spelling found on disk, and the backslashes become slashes.
    EXPECT_EQ(platform::ToNativePath(root + "\\netpost\\arhiva\\doc1.dat"), root + "/NetPOST/Arhiva/Doc1.DAT");
    // Parts that exist are corrected (netpost becomes NetPOST); from the first missing one on, the
    // name stays as asked, so that a new file can be made there.
    EXPECT_EQ(platform::ToNativePath(root + "\\netpost\\nou\\x.dat"), root + "/NetPOST/nou/x.dat");
    EXPECT_EQ(FileSize(root + "/netpost/arhiva/doc1.dat"), 1);
    EXPECT_TRUE(DeleteFile(root + "/NETPOST/ARHIVA/DOC1.DAT"));
    // The file went with the call before, so there is nothing left to delete and the result says
    // so.
    EXPECT_FALSE(DeleteFile(root + "/NETPOST/ARHIVA/DOC1.DAT"));
    EXPECT_FALSE(ForceDirectories(""));
    TStringList found;
    WriteFileBytes(root + "/ImportArtXLS.ini", "");
    WriteFileBytes(root + "/importpartxls.INI", "");
    WriteFileBytes(root + "/Other.ini", "");
    // The mask ignores case too: "importpartxls.INI" matches, and Other.ini does not.
    FindFiles(root, "Import*XLS.ini", found);
    EXPECT_EQ(found.Count(), 2);
}

// The folder listings a missing name's case is looked up in are kept: what changes the folder after a look is seen
TEST(Paths, NamesAnyCaseSeeWhatChangedSinceTheLastLook)
{
    QTemporaryDir tmp;
    const String root = tmp.path();
    const QByteArray folder = QFile::encodeName(root);
    const auto age = [&] { // the folder last changed long ago: its listing is trusted from now on
        // One billion seconds after 1970 falls in 2001, far enough back for the folder to count as
        // unchanged. The ASSERT inside returns from the lambda alone, not from the test.
        const timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, folder.constData(), times, 0), 0);
    };
    // The same steps run for a folder that has just changed and for an old one. A separate name
    // for each round keeps the first from helping the second.
    for (bool aged : {false, true}) {
        SCOPED_TRACE(aged ? "an old folder" : "a folder just changed");
        const String name = aged ? "Aged.lay" : "Fresh.lay";
        // Ageing has to come before the look, so that the listing kept from that look belongs to
        // an old folder and the change after it is the thing to be noticed.
        if (aged)
            age();
        EXPECT_FALSE(FileExists(root + "/" + name.toLower()));
        EXPECT_FALSE(FileExists(root + "/" + name.toLower())); // a second look, from what was kept
        WriteFileBytes(root + "/" + name, "x");
        EXPECT_TRUE(FileExists(root + "/" + name.toLower()));
        EXPECT_EQ(platform::ToNativePath(root + "/" + name.toUpper()), root + "/" + name);
        // renamed to another case
        if (aged)
            age();
        EXPECT_TRUE(FileExists(root + "/" + name.toLower()));
        // Renamed through Qt and not through the platform's own functions, so the change can be
        // learned only from the folder itself.
        ASSERT_TRUE(QFile::rename(root + "/" + name, root + "/" + name.toUpper()));
        EXPECT_EQ(platform::ToNativePath(root + "/" + name.toLower()), root + "/" + name.toUpper());
        // removed
        if (aged)
            age();
        EXPECT_TRUE(FileExists(root + "/" + name.toLower()));
        ASSERT_TRUE(DeleteFile(root + "/" + name.toUpper()));
        EXPECT_FALSE(FileExists(root + "/" + name.toLower()));
    }
}

TEST(Paths, MarkerFilesInTheProgramFolder)
{
    QTemporaryDir tmp;
    // The program folder is shared by the whole process, so it is put back at the end for the
    // tests that follow.
    const String saved = ProgramFolder();
    platform::SetProgramFolder(tmp.path());
    // The folder is set without a trailing separator and is given back with one.
    EXPECT_EQ(ProgramFolder(), tmp.path() + "/");
    EXPECT_FALSE(platform::MarkerFileExists("TestNetPost.dat"));
    WriteFileBytes(tmp.path() + "/testnetpost.DAT", "");
    EXPECT_TRUE(platform::MarkerFileExists("TestNetPost.dat"));
    // With true as the second argument the marker is used up: it is reported once and deleted,
    // which is why the next check finds nothing.
    EXPECT_TRUE(platform::MarkerFileExists("TestNetPost.dat", true));
    EXPECT_FALSE(platform::MarkerFileExists("TestNetPost.dat"));
    EXPECT_EQ(platform::InProgramFolder("Defaults.Ini"), tmp.path() + "/Defaults.Ini");
    // A name that already carries its own folder is returned untouched, backslashes included.
    EXPECT_EQ(platform::InProgramFolder("C:\\x\\Defaults.Ini"), "C:\\x\\Defaults.Ini");
    platform::SetProgramFolder(saved);
    EXPECT_FALSE(platform::ComputerName().isEmpty());
}

TEST(Streams, FileAndMemoryStreams)
{
    QTemporaryDir tmp;
    const String name = tmp.path() + "/s.bin";
    {
        // The inner block closes the file before it is opened again below.
        TFileStream f(name, fmCreate);
        f.WriteBytes("hello world");
        EXPECT_EQ(f.Size(), 11);
    }
    {
        TFileStream f(name, fmOpenReadWrite | fmShareDenyNone);
        // Offset 6 is the W after "hello ", so the five bytes written replace the word and leave
        // the length at 11.
        f.Seek(6, soBeginning);
        f.WriteBytes("WORLD");
        f.SetPosition(0);
        EXPECT_EQ(f.ReadAll(), "hello WORLD"); // opening for writing keeps the contents
    }
    TMemoryStream m;
    m.LoadFromFile(name);
    char buf[5];
    m.ReadBuffer(buf, 5);
    EXPECT_EQ(QByteArray(buf, 5), "hello");
    EXPECT_THROW(m.ReadBuffer(buf, 100), EReadError);
    TStringStream s(QStringLiteral("ș"));
    // Size counts bytes, not letters: this letter takes two in UTF-8.
    EXPECT_EQ(s.Size(), 2);
    EXPECT_EQ(s.DataString(), QStringLiteral("ș"));
    EXPECT_THROW(TFileStream(tmp.path() + "/missing", fmOpenRead), EFOpenError);
}

// Positions and sizes past 2 GB and 4 GB (a sparse file), as a 32-bit build must keep them.
TEST(Streams, FileOffsetsPastFourGigabytes)
{
    QTemporaryDir tmp;
    const String name = tmp.path() + "/big.bin";
    const int64_t big = (int64_t(1) << 32) + 5; // past both the signed and the unsigned 32-bit range
    {
        TFileStream f(name, fmCreate);
        try
        {
            // Growing the file writes no data, so on a file system with sparse files it costs
            // almost no space. Where such a size is refused the test is skipped, not failed.
            f.SetSize(big);
        }
        catch (const EStreamError&)
        {
            GTEST_SKIP() << "this file system keeps no file of 4 GB";
        }
        EXPECT_EQ(f.Size(), big);
        // Seek returns the new position measured from the start, whichever origin the offset
        // counts from.
        EXPECT_EQ(f.Seek(-2, soEnd), big - 2);
        f.WriteBytes("xy");
        EXPECT_EQ(f.Position(), big);
        // A step back of more than 2 GB, which a signed 32-bit offset cannot hold. It goes from
        // 4294967301 to 2147483651, still past the signed 32-bit range.
        EXPECT_EQ(f.Seek(-(int64_t(1) << 31) - 2, soCurrent), big - (int64_t(1) << 31) - 2);
        f.WriteBytes("m");
    }
    EXPECT_EQ(FileSize(name), big);
    // Reopened and read at both places: an offset cut to 32 bits would have put the bytes
    // elsewhere in the file.
    TFileStream f(name, fmOpenRead | fmShareDenyNone);
    char buf[2] = {};
    f.SetPosition(big - 2);
    f.ReadBuffer(buf, 2);
    EXPECT_EQ(QByteArray(buf, 2), "xy");
    f.SetPosition(big - (int64_t(1) << 31) - 2);
    f.ReadBuffer(buf, 1);
    EXPECT_EQ(buf[0], 'm');
}

TEST(Folders, ExclusiveCreateHasOneWinner)
{
    QTemporaryDir tmp;
    const String lock = tmp.path() + "/a.txt$$$";
    EXPECT_TRUE(CreateFileExclusive(lock, "WS1\r\n"));
    EXPECT_FALSE(CreateFileExclusive(lock, "WS2\r\n")); // the second one loses and changes nothing
    EXPECT_EQ(ReadFileBytes(lock), QByteArray("WS1\r\n"));
    EXPECT_TRUE(FileCanBeRead(lock));
    EXPECT_FALSE(FileCanBeRead(tmp.path() + "/none"));
    // A missing folder is a failure like any other; it is not created on the way.
    EXPECT_FALSE(CreateFileExclusive(tmp.path() + "/no/such/folder/x", "x"));
}

TEST(Folders, EntriesAndTreesNeverFollowALink)
{
    QTemporaryDir tmp, outside;
    const String root = tmp.path() + "/";
    ASSERT_TRUE(ForceDirectories(root + "sub/deeper"));
    WriteFileBytes(root + "a.txt", "a");
    WriteFileBytes(root + ".hidden.txt", "h");
    WriteFileBytes(root + "b.dat", "b");
    WriteFileBytes(root + "sub/deeper/c.txt", "c");
    WriteFileBytes(outside.path() + "/keep.txt", "k");
    ASSERT_TRUE(QFile::link(outside.path(), root + "link"));

    auto names = [](const std::vector<TFolderEntry>& l) {
        // Entries are sorted here, so the checks do not depend on the order in which the system
        // lists them, and folders are marked with a slash.
        QStringList out;
        for (const auto& e : l)
            out << e.Name + (e.Folder ? "/" : "");
        out.sort();
        return out.join(' ');
    };
    // The link points to a folder yet is listed without the slash: it does not count as a folder
    // that could be entered. Hidden files are listed as well.
    EXPECT_EQ(names(FolderEntries(root)), ".hidden.txt a.txt b.dat link sub/");
    EXPECT_EQ(names(FolderEntries(root, "*.txt")), ".hidden.txt a.txt");
    // With false as the last argument folders are left out, and the link goes with them.
    EXPECT_EQ(names(FolderEntries(root, "*", false)), ".hidden.txt a.txt b.dat");
    EXPECT_TRUE(FolderEntries(root + "none").empty());

    EXPECT_TRUE(RemoveFolderTree(root + "sub"));
    EXPECT_FALSE(DirectoryExists(root + "sub"));
    EXPECT_TRUE(FileExists(outside.path() + "/keep.txt"));
    // An empty name is refused and not taken for some default folder.
    EXPECT_FALSE(RemoveFolderTree(String()));
}

TEST(TextFiles, LinesAsATextModeReadGivesThem)
{
    QTemporaryDir tmp;
    struct Case { QByteArray bytes; const char* lines; };
    // The UTF-16 case gives its length of 8 because it contains zero bytes, which would end a
    // plain literal early. Its literal is split after \xFE, or the "a" would be read as another
    // hex digit.
    const Case cases[] = {
        {"a\r\nb\nc", "a|b|c"},                               // either line end, the last one optional
        {"a\n\n b \n", "a|| b "},                              // empty lines stay, spaces are the caller's
        {"\xEF\xBB\xBF\xC8\x99ir\n", "\xC8\x99ir"},            // UTF-8, its mark dropped
        {QByteArray("\xFF\xFE" "a\0\n\0b\0", 8), "a|b"},      // UTF-16 by its mark
        {"x\ry\n", "xy"},                                     // a lone CR goes too
        {"", ""},
    };
    for (const Case& c : cases) {
        WriteFileBytes(tmp.path() + "/Istoric.TXT", c.bytes);
        const std::vector<String> lines = ReadTextLines(tmp.path() + "/istoric.txt"); // the name in any case
        EXPECT_EQ(QStringList(lines.begin(), lines.end()).join(u'|'), String::fromUtf8(c.lines))
            << c.bytes.toHex().constData();
    }
    // The last case left the file empty: an empty file gives no lines, while a missing one throws.
    EXPECT_TRUE(ReadTextLines(tmp.path() + "/Istoric.TXT").empty());
    EXPECT_THROW(ReadTextLines(tmp.path() + "/none.txt"), EFOpenError);
}

TEST(TextFiles, WriterInPiecesAndItsFailures)
{
    QTemporaryDir tmp;
    const String name = tmp.path() + "/w.txt";
    {
        platform::FileWriter w;
        ASSERT_TRUE(w.Open(name));
        EXPECT_TRUE(w.Write("ab"));
        // The length counts, not the end of the text: two of the three characters are written.
        EXPECT_TRUE(w.Write("cde", 2));
        EXPECT_TRUE(w.Write(QByteArray()));
        EXPECT_EQ(ReadFileBytes(name), "abcd"); // on disk before the close
    }
    platform::FileWriter w;
    ASSERT_TRUE(w.Open(name)); // truncates
    EXPECT_TRUE(w.Write("x"));
    // Opened for appending, so the "x" stays and "y" follows it. Without the second argument the
    // file would start empty again, as it did two lines above.
    ASSERT_TRUE(w.Open(name, true)); // reopening closes first
    EXPECT_TRUE(w.Write("y"));
    w.Close();
    EXPECT_FALSE(w.IsOpen());
    // Writing after the close reports failure and leaves the file as it was.
    EXPECT_FALSE(w.Write("z"));
    EXPECT_EQ(ReadFileBytes(name), "xy");
    ASSERT_TRUE(w.Open(tmp.path() + "/new.txt", true)); // appending creates
    w.Close();
    EXPECT_EQ(FileSize(tmp.path() + "/new.txt"), 0);

    EXPECT_FALSE(w.Open(tmp.path() + "/no/such/folder/x"));
    EXPECT_NE(w.ErrorCode(), 0);
    EXPECT_FALSE(w.ErrorString().isEmpty());
    // This Linux device refuses each write as if the disk were full. The check stands last because
    // the skip ends the test, and what comes before must have run by then.
    if (!QFile::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    // a full disk shows in the small write itself, not in a flush nobody checks
    ASSERT_TRUE(w.Open("/dev/full"));
    EXPECT_FALSE(w.Write("x"));
    EXPECT_NE(w.ErrorCode(), 0);
    EXPECT_TRUE(w.ErrorString().contains("space", Qt::CaseInsensitive)) << w.ErrorString().toStdString();
}

TEST(Paths, ReplaceFileRenamesOverAnExistingFileOrSaysWhyNot)
{
    QTemporaryDir dir;
    const String a = dir.filePath("a.CDS"), b = dir.filePath("a.DONE");
    // The two files differ in content, so the text read at the end shows which of them survived
    // under the target name.
    for (const auto &[f, t] : {std::pair{a, "nou"}, std::pair{b, "vechi"}})
    {
        QFile q(f);
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write(t);
    }
    EXPECT_FALSE(RenameFile(a, b)) << "the plain rename keeps an existing target";
    String eroare;
    ASSERT_TRUE(ReplaceFile(a, b, &eroare)) << eroare.toStdString();
    EXPECT_FALSE(QFile::exists(a));
    QFile q(b);
    ASSERT_TRUE(q.open(QIODevice::ReadOnly));
    EXPECT_EQ(q.readAll(), QByteArray("nou"));
    // The first replacement moved the source away, so a repeat must fail and fill in the reason.
    EXPECT_FALSE(ReplaceFile(a, b, &eroare)) << "the source is gone";
    EXPECT_FALSE(eroare.isEmpty());
}

TEST(Paths, FileWhateverItsCaseIsTheOneOnDisk)
{
    QTemporaryDir tmp;
    const String root = tmp.path();
    // Dublu.txt and DUBLU.TXT, and the folders In and IN, differ by case alone and can exist side
    // by side only on a case-sensitive file system. "Erori.log/x" makes Erori.log a folder.
    for (const char* f : {"CASHFILE.INP", "cashfile.out", "out/BON_7.POS", "BONURI/cashfile.inp", "Erori.log/x", "In/a", "IN/b",
                          "Dublu.txt", "DUBLU.TXT"}) {
        // made as named: the platform's own writers would find the first spelling again
        const String path = root + "/" + f;
        ASSERT_TRUE(QDir().mkpath(ExtractFileDir(path)));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << f;
    }
    // BON_7.TXT exists in In but not in IN, so what is ambiguous about it is the folder and not
    // the file.
    QFile(root + "/In/BON_7.TXT").open(QIODevice::WriteOnly);
    struct Case { const char* name; const char* onDisk; };
    const Case cases[] = {
        {"CashFile.inp", "CASHFILE.INP"},
        {"CASHFILE.OUT", "cashfile.out"},
        {"OUT\\Bon_7.pos", "out/BON_7.POS"},       // the folder as well
        {"Bonuri\\CashFile.inp", "BONURI/cashfile.inp"},
        {"Erori.txt", ""},                         // none
        {"erori.LOG", ""},                         // a folder is not the file
        {"BONURI", ""},
        {"", ""},
    };
    // An empty expected name stands for "not found", for which the function returns an empty
    // string and does not throw.
    for (const Case& c : cases)
        EXPECT_EQ(FindFileAnyCase(root, c.name), *c.onDisk ? root + "/" + c.onDisk : String()) << c.name;
    EXPECT_EQ(FindFileAnyCase(root + "\\", "cashfile.INP"), root + "/CASHFILE.INP");
    // two names one case-blind system would take for one: whichever spelling is asked for
    for (const char* name : {"dublu.txt", "Dublu.txt", "In\\Bon_7.txt"}) {
        try {
            FindFileAnyCase(root, name);
            ADD_FAILURE() << name << " was taken";
        } catch (const EInOutError& e) {
            const bool folders = String(name).startsWith("In");
            // The message lists the competing names in a fixed order, capitals first, at the level
            // where they clash: the folders for In\Bon_7.txt, the files for the other two.
            EXPECT_TRUE(e.Message().contains(folders ? "\"IN\", \"In\"" : "\"DUBLU.TXT\", \"Dublu.txt\"")) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(root)) << e.Message().toStdString();
        }
    }
}
