// INI files: a hand-written windows-1250 file with comments, mixed-case keys, Windows paths and Romanian text.
#include "Printing.h"
#include "platform/rtl/Encodings.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/IniFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Gives each test its own copy of the sample file in a temporary folder, which is removed with the
// fixture, so tests can write freely without changing the shared test data.
class IniFixture : public ::testing::Test
{
protected:
    // A failed ASSERT here also keeps the test body from running, so no test works on a path in a
    // folder that was not created.
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.path() + "/Tarvolin.ini";
        original_ = ReadFileBytes(String(RTL_TEST_DATA) + "/Tarvolin.ini");
        WriteFileBytes(path_, original_);
    }
    // Splits at LF only, so each CR stays at the end of its line and a changed line break shows up
    // as a changed line.
    QList<QByteArray> Lines(const QByteArray& b) const { return b.split('\n'); }

    QTemporaryDir dir_;
    String path_;
    // The bytes before any write, kept so that a test can compare the file line by line
    // afterwards.
    QByteArray original_;
};

}

TEST_F(IniFixture, ReadsTheHandWrittenFile)
{
    TMemIniFile ini(path_);
    struct Case { const char* section; const char* key; const char* expected; };
    // "<default>" stands for a failed lookup, so a key that is absent cannot be mistaken for one
    // with an empty value.
    const Case cases[] = {
        {"Configurari", "DBRetail", "192.168.1.20:5433"},
        {"CONFIGURARI", "dbretail", "192.168.1.20:5433"},      // sections and keys ignore case
        {"Configurari", "IntervalVerificare", "5"},            // blanks around key and value dropped
        {"Configurari", "key_case", "lower"},                  // the first of duplicate keys wins
        {"Configurari", "Cale", "C:\\Program Files\\Tarvolin\\new\\bin"}, // backslashes literal
        {"Configurari", "Inline", "abc ; nu e comentariu"},     // no inline comments
        {"Configurari", "Lista", "a,b,c"},
        {"Configurari", "Quoted", "\"  spaced  \""},            // quotes kept in memory files
        {"Configurari", "UserName", "Ştefan Ţăranu"},           // windows-1250 decoded
        {"Configurari", "Magazin", "Brânză şi îngheţată"},
        {"Configurari", "Later", "din a doua copie"},           // a repeated header continues the section
        {"POSTGRESQL", "CENTRAL", "server.local:5432"},
        {"POSTGRESQL", "FaraEgal", "<default>"},                 // a line without '=' is no key
        {"Configurari", "; Setari post de lucru - scrise de mana", "<default>"},
        {"Lipsa", "DBRetail", "<default>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.ReadString(c.section, c.key, "<default>"), String::fromUtf8(c.expected)) << c.section << "/" << c.key;
    EXPECT_EQ(ini.ReadInteger("Configurari", "IntervalVerificare", 1), 5);
    EXPECT_EQ(ini.ReadInteger("Configurari", "SkemaRetail", 1), 1);
    // The default passed is the opposite of the expected result, so true can only come from the
    // file. The next two calls ask for one key with both defaults, to show that there the default
    // decides.
    EXPECT_TRUE(ini.ReadBool("Configurari", "Postgres", false));
    EXPECT_TRUE(ini.ReadBool("Configurari", "SincronPromotii", true)); // not a number: the default
    EXPECT_FALSE(ini.ReadBool("Configurari", "SincronPromotii", false));
    EXPECT_TRUE(ini.SectionExists("postgresql"));
    EXPECT_FALSE(ini.SectionExists("Lipsa"));
    EXPECT_TRUE(ini.ValueExists("Configurari", "CALE"));
    TStringList sections;
    ini.ReadSections(sections);
    // Sections come in file order with the spelling of the file, and the repeated header is listed
    // only once.
    EXPECT_EQ(sections.ToStringList(), QStringList({"Configurari", "POSTGRESQL"}));
    TStringList keys;
    ini.ReadSection("Configurari", keys);
    // "Later" stands under the repeated header yet is number 12 of the same list, so indexes run
    // on across both parts of the section.
    EXPECT_EQ(keys.Count(), 13);
    EXPECT_EQ(keys[3], "key_case");
    EXPECT_EQ(keys[12], "Later");
    TStringList values;
    ini.ReadSectionValues("POSTGRESQL", values);
    EXPECT_EQ(values.Values("central"), "server.local:5432");
    EXPECT_EQ(ini.Encoding(), TEncoding::ANSI());
}

TEST_F(IniFixture, WritingOneValueChangesOnlyItsLine)
{
    {
        TMemIniFile ini(path_);
        // Section and key are spelled differently from the file on purpose: the write must find
        // the existing line and not append a second one.
        ini.WriteString("configurari", "INTERVALVERIFICARE", "10");
        ini.WriteString("Configurari", "UserName", QStringLiteral("Ion Ţuţu"));
        ini.UpdateFile();
    }
    const QList<QByteArray> before = Lines(original_), after = Lines(ReadFileBytes(path_));
    // ASSERT, because the loop below indexes both lists with one counter and needs them equally
    // long.
    ASSERT_EQ(before.size(), after.size());
    int changed = 0;
    for (int i = 0; i < before.size(); ++i) {
        if (before[i] == after[i])
            continue;
        ++changed;
        // The old line tells which of the two edits to expect. The key keeps its own spelling and
        // the blanks around it, and the new value follows the equals sign directly.
        if (before[i].contains("IntervalVerificare"))
            EXPECT_EQ(after[i], QByteArray("  IntervalVerificare  =10\r"));
        else
            EXPECT_EQ(after[i], QByteArray("UserName=Ion \xDE" "u\xFE" "u\r")); // still windows-1250, CRLF kept
    }
    EXPECT_EQ(changed, 2);
}

// A new key goes right after the last key of its section and before a comment that follows it; a
// new section goes to the end of the file.
TEST_F(IniFixture, NewKeysAndSectionsGoAtTheEndOfTheirPlace)
{
    TMemIniFile ini(path_);
    ini.WriteString("POSTGRESQL", "MAGAZIN2", "10.0.0.2");
    ini.WriteString("Noua", "Cheie", QStringLiteral("valoare cu ș"));
    ini.UpdateFile();
    const QByteArray bytes = ReadFileBytes(path_);
    EXPECT_TRUE(bytes.contains("CENTRAL=server.local:5432\r\nMAGAZIN2=10.0.0.2\r\n; cheie fara valoare"));
    // The comma-below ș has no place in windows-1250 and is stored as byte BA, the cedilla form.
    // That is why the second reader below gets ş back and not the letter that was written.
    EXPECT_TRUE(bytes.endsWith("[Noua]\r\nCheie=valoare cu \xBA\r\n"));
    TMemIniFile again(path_);
    EXPECT_EQ(again.ReadString("noua", "cheie", ""), QStringLiteral("valoare cu ş"));
    again.DeleteKey("Configurari", "KEY_CASE"); // both copies go, so no older value shows through
    EXPECT_EQ(again.ReadString("Configurari", "key_case", "none"), "none");
    // Erasing takes both parts of the section, so "Later" from under the repeated header is gone
    // too, while POSTGRESQL stays.
    again.EraseSection("configurari");
    EXPECT_FALSE(again.SectionExists("Configurari"));
    EXPECT_EQ(again.ReadString("Configurari", "Later", "none"), "none");
    EXPECT_EQ(again.ReadString("POSTGRESQL", "CENTRAL", ""), "server.local:5432");
}

TEST_F(IniFixture, Utf8FilesStayUtf8)
{
    const String utf = dir_.path() + "/utf.ini";
    // No byte order mark here: the encoding has to be recognised from the bytes of Ș alone, and
    // the added line must then be written in UTF-8 as well.
    WriteFileBytes(utf, QStringLiteral("[Sectiune]\nNume=Ștefan\n").toUtf8());
    TMemIniFile ini(utf);
    EXPECT_EQ(ini.ReadString("sectiune", "nume", ""), QStringLiteral("Ștefan"));
    ini.WriteString("Sectiune", "Oras", QStringLiteral("Brașov"));
    ini.UpdateFile();
    EXPECT_EQ(ReadFileBytes(utf), QStringLiteral("[Sectiune]\nNume=Ștefan\nOras=Brașov\n").toUtf8()); // LF kept
}

// Opening a path that cannot be read raises nothing; callers just get their defaults. Only writing
// reports a failure.
TEST_F(IniFixture, MissingOrUnreadableFilesReadAsEmpty)
{
    TMemIniFile missing(dir_.path() + "/nu-exista.ini");
    EXPECT_EQ(missing.ReadString("A", "B", "def"), "def");
    EXPECT_EQ(missing.ReadInteger("A", "B", 180), 180);
    TMemIniFile folder(dir_.path()); // a folder is no file
    EXPECT_EQ(folder.ReadString("A", "B", "def"), "def");
    TIniFile ini(dir_.path() + "/nu-exista.ini");
    EXPECT_EQ(ini.ReadString("A", "B", "?"), "?");

    TMemIniFile cannot(dir_.path() + "/no/such/folder/x.ini");
    // The write itself succeeds because it changes memory only. The missing folder is noticed
    // first in UpdateFile.
    cannot.WriteString("A", "B", "C");
    try {
        cannot.UpdateFile();
        FAIL();
    } catch (const EIniFileException& e) {
        EXPECT_TRUE(e.Message().startsWith("Unable to write to "));
    }
}

// Each of these would read back as something else: a line break in the value starts a new line
// that counts as a key, "A=B" would become key A with value "B=1", and a bracket would close the
// section header after "Conf".
TEST_F(IniFixture, ValuesThatWouldBreakTheFileAreRefused)
{
    TMemIniFile ini(path_);
    EXPECT_THROW(ini.WriteString("Configurari", "X", "a\r\nInjected=1"), EIniFileException);
    EXPECT_THROW(ini.WriteString("Configurari", "A=B", "1"), EIniFileException);
    EXPECT_THROW(ini.WriteString("Conf]x", "A", "1"), EIniFileException);
    EXPECT_THROW(ini.WriteString("Configurari", "", "1"), EIniFileException);
    EXPECT_EQ(ini.ReadString("Configurari", "Injected", "none"), "none");
    // The refusal comes before anything is recorded, so a later UpdateFile has no half-made change
    // to save.
    EXPECT_FALSE(ini.Modified());
}

// Unlike TMemIniFile, TIniFile needs no UpdateFile: its writes are in the file when the call
// returns. It also drops the quotes around a value on reading, which the memory variant keeps.
TEST_F(IniFixture, IniFileWritesThroughStripsQuotesAndSeesOtherWriters)
{
    TIniFile ini(path_);
    EXPECT_EQ(ini.ReadString("Configurari", "Quoted", ""), "  spaced  ");
    ini.WriteInteger("Configurari", "ListVer", 3);
    ini.WriteBool("Configurari", "Postgres", false);
    {
        // Created after the two writes, so what it reads must already be on disk. A bool is stored
        // as the digit 0.
        TMemIniFile reader(path_);
        EXPECT_EQ(reader.ReadString("Configurari", "ListVer", ""), "3");
        EXPECT_EQ(reader.ReadString("Configurari", "Postgres", ""), "0");
        reader.WriteString("Configurari", "SkemaRetail", "FIRMA02-LONGER");
        reader.UpdateFile();
    }
    // This value was written by the other object while ini stayed open, so ini must not answer
    // from what it read earlier.
    EXPECT_EQ(ini.ReadString("Configurari", "SkemaRetail", ""), "FIRMA02-LONGER");
    EXPECT_EQ(ini.ReadString("configurari", "cale", ""), "C:\\Program Files\\Tarvolin\\new\\bin");
}

// Works on lines in memory without a file. The comment line survives the round trip, and the new
// key is added after the last one although the source text has no final line break.
TEST(IniInMemory, StringsInAndOut)
{
    TStringList text;
    text.SetText("[Import]\r\nColoana1=Cod\r\n;x\r\nColoana2=Denumire");
    TMemIniFile ini("");
    ini.SetStrings(text);
    EXPECT_EQ(ini.ReadString("IMPORT", "coloana2", ""), "Denumire");
    ini.WriteString("Import", "Coloana3", "Pret");
    TStringList out;
    ini.GetStrings(out);
    EXPECT_EQ(out.ToStringList(), QStringList({"[Import]", "Coloana1=Cod", ";x", "Coloana2=Denumire", "Coloana3=Pret"}));
    ini.UpdateFile(); // no file name: nothing to write
}
