// Zip archives written and read back, extraction kept inside its folder; XML trees built, found, saved and
// loaded, with the declaration where the caller asks for one.
#include "platform/os/Process.h"
#include "platform/os/Xml.h"
#include "platform/os/Zip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {
// Returns void because ASSERT_TRUE leaves the function with a plain return. The file is closed
// when f goes out of scope, so callers can read it at once.
void WriteFile(const String& path, const QByteArray& data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
}
}

TEST(Zip, WrittenArchiveReadsBackHereAndWithUnzipTools)
{
    QTemporaryDir dir;
    const String zip = dir.filePath("nomenclator.zip");
    std::string binary;
    // Steps of 7 modulo 256 pass through all byte values, zero included, so the content cannot be
    // handled as a C string. 70000 bytes also exceed what a 16-bit length can hold.
    for (int i = 0; i < 70000; ++i)
        binary.push_back(char(i * 7 % 256));
    WriteFile(dir.filePath("src.xml"), "<?xml version=\"1.0\"?><a>ţ</a>");
    {
        // One entry with a folder and a non-ASCII name, one binary and one taken from disk. The
        // reader must list them in the order they were added.
        ZipWriter w(zip);
        w.AddData("medicamente/lista ş.csv", "cod;denumire\n1;Paracetamol\n");
        w.AddData("date.bin", binary);
        w.AddFile("src.xml", dir.filePath("src.xml"));
        w.Close();
    }
    ZipReader r(zip);
    ASSERT_EQ(r.Entries().size(), 3u);
    EXPECT_EQ(r.Entries()[0].Name, "medicamente/lista ş.csv");
    EXPECT_EQ(r.Read("medicamente/lista ş.csv"), "cod;denumire\n1;Paracetamol\n");
    EXPECT_EQ(r.Read("date.bin"), binary);
    EXPECT_EQ(r.Entries()[1].Size, 70000u);
    // src.xml was added third, so its index is 2. Case counts unless the caller passes false, and
    // then the same name gives -1.
    EXPECT_EQ(r.IndexOf("SRC.XML", false), 2);
    EXPECT_EQ(r.IndexOf("SRC.XML"), -1);
    // Creates the target folder and the folder inside the archive's entry name, and returns one
    // path for each file written.
    const auto files = r.ExtractAll(dir.filePath("out"));
    ASSERT_EQ(files.size(), 3u);
    QFile x(dir.filePath("out/medicamente/lista ş.csv"));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), "cod;denumire\n1;Paracetamol\n");
    // another program reads it too
    EXPECT_EQ(Process::Run("python3", {"-c", "import sys,zipfile; z=zipfile.ZipFile(sys.argv[1]); print(z.testzip(), len(z.namelist()))", zip}, 20000),
              "None 3\n");
}

TEST(Zip, ArchiveFromElsewhereAndItsFaults)
{
    QTemporaryDir dir;
    const String evil = dir.filePath("evil.zip");
    // made by another program: one good entry and one that climbs out of the target folder
    Process::Run("python3", {"-c", "import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w',zipfile.ZIP_DEFLATED)\n"
                                   "z.writestr('ok.txt','bine')\nz.writestr('../../escaped.txt','rau')\nz.close()", evil}, 20000);
    ZipReader r(evil);
    // Reading a single entry into memory works even though another entry has a bad path; only
    // extraction to disk is refused.
    EXPECT_EQ(r.Read("ok.txt"), "bine");
    try {
        // ok.txt comes before the bad entry, so the names must be checked before the first file is
        // written; checking them one by one would leave ok.txt behind.
        r.ExtractAll(dir.filePath("out"));
        ADD_FAILURE() << "no error";
    } catch (const EZipError& e) {
        EXPECT_TRUE(e.Message().contains("../../escaped.txt")) << e.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("out/ok.txt"))); // nothing written from a bad archive
    // From the folder "out", two steps up lead to the parent of the temporary folder, which is
    // where the bad entry would have landed.
    EXPECT_FALSE(QFile::exists(dir.filePath("../escaped.txt")));

    WriteFile(dir.filePath("not.zip"), "this is not an archive at all");
    // Each run must throw EZipError with the file or entry at fault in its message. The lambdas
    // hold references to dir and r, so they run only inside this test.
    struct Case { const char* name; std::function<void()> run; const char* expected; };
    const std::vector<Case> cases{
        {"missing", [&] { ZipReader z(dir.filePath("none.zip")); }, "none.zip"},
        {"not a zip", [&] { ZipReader z(dir.filePath("not.zip")); }, "not.zip"},
        {"missing entry", [&] { r.Read("absent.txt"); }, "absent.txt"},
        {"unwritable", [&] { ZipWriter w("/no/such/folder/a.zip"); w.AddData("a", "b"); w.Close(); }, "/no/such/folder/a.zip"},
        {"missing source", [&] { ZipWriter w(dir.filePath("b.zip")); w.AddFile("x", dir.filePath("nofile")); }, "nofile"},
    };
    for (const Case& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const EZipError& e) {
            EXPECT_TRUE(e.Message().contains(c.expected)) << c.name << ": " << e.Message().toStdString();
        }
    }
}

TEST(Zip, UnclosedWriterKeepsTheOldArchive)
{
    QTemporaryDir dir;
    const String zip = dir.filePath("a.zip");
    {
        ZipWriter w(zip);
        w.AddData("vechi.txt", "1");
        w.Close();
    }
    {
        // Opens the same path again and is destroyed without Close. The old archive must stay as
        // it was, and the unfinished ".part" file must be gone too.
        ZipWriter w(zip);
        w.AddData("nou.txt", "2");
    } // no Close
    ZipReader r(zip);
    ASSERT_EQ(r.Entries().size(), 1u);
    EXPECT_EQ(r.Entries()[0].Name, "vechi.txt");
    EXPECT_FALSE(QFile::exists(zip + ".part"));
}

TEST(Xml, BuildFindSaveAndLoad)
{
    QTemporaryDir dir;
    XmlDocument doc;
    XmlNode root = doc.CreateElement("XML");
    doc.AppendChild(root);
    // The declaration is made after the root but inserted before it, because XML allows it only at
    // the very start of the file.
    doc.InsertBefore(doc.CreateProcessingInstruction("xml", "version=\"1.0\" encoding=\"utf-8\""), root);
    XmlNode first = root.AppendElement("Linie");
    // "&" and "<" are markup in XML, so they must be escaped on saving and come back unchanged
    // after loading.
    first.AppendText("fără atribut & <semne>");
    // Differs from the first element only in case, so the searches below can tell exact matching
    // from the default, which returns the first match in document order.
    XmlNode second = root.AppendElement("LINIE");
    // A value with both kinds of quotes cannot be written between either without escaping one of
    // them.
    second.SetAttribute("Cod", "A\"1'");
    // AppendElement returns the new child, so the calls nest: the text lies in Valoare, which lies
    // in Total.
    root.AppendElement("Total").AppendElement("Valoare").AppendText("10,5");
    EXPECT_EQ(root.FindChild("linie"), first);        // case ignored
    EXPECT_TRUE(root.FindChild("Linie", true) == first);
    EXPECT_TRUE(root.FindChild("LINIE", true) == second);
    EXPECT_TRUE(root.FindChild("Valoare").IsNull()); // grandchildren are not direct children
    EXPECT_FALSE(first.HasAttribute("Cod"));
    EXPECT_EQ(second.AttributeNode("Cod").Value(), "A\"1'");
    EXPECT_TRUE(second.AttributeNode("cod").IsNull()); // attribute names are exact

    const String file = dir.filePath("comanda.xml");
    doc.SaveToFile(file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>"));

    // A second document, so the checks below see what the file holds and not the tree built above.
    XmlDocument back;
    back.LoadFromFile(file);
    const XmlNode r = back.DocumentElement();
    EXPECT_EQ(r.Name(), "XML");
    EXPECT_EQ(r.FindChild("linie").Text(), "fără atribut & <semne>");
    EXPECT_EQ(r.FindChild("LINIE", true).Attribute("Cod"), "A\"1'");
    EXPECT_EQ(r.FindChild("Total").FindChild("Valoare").Text(), "10,5");
}

TEST(Xml, BadInputNamesWhereAndLeavesTheDocument)
{
    QTemporaryDir dir;
    XmlDocument doc;
    doc.LoadFromText("<a><b/></a>");
    WriteFile(dir.filePath("rupt.xml"), "<a>\n  <b>\n</a>");
    try {
        doc.LoadFromFile(dir.filePath("rupt.xml"));
        ADD_FAILURE() << "no error";
    } catch (const EXmlError& e) {
        EXPECT_TRUE(e.Message().contains("rupt.xml")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains("line 3")) << e.Message().toStdString();
    }
    EXPECT_EQ(doc.DocumentElement().Name(), "a"); // the old document stays
    // A file that cannot be read gives the same kind of error as one that cannot be parsed.
    EXPECT_THROW(doc.LoadFromFile(dir.filePath("missing.xml")), EXmlError);
    // A text node can have neither children nor attributes, so both calls must throw.
    XmlNode text = doc.CreateText("t");
    EXPECT_THROW(text.AppendElement("x"), EXmlError);
    EXPECT_THROW(text.SetAttribute("a", "b"), EXmlError);
    EXPECT_THROW(doc.DocumentElement().SetAttribute("", "b"), EXmlError);
    EXPECT_THROW(doc.SaveToFile("/no/such/folder/x.xml"), EXmlError);
}
