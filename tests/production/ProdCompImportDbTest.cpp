// A recipe's materials imported from a spreadsheet laid out by "ImportXLS.ini", saved through the recipe generator
// and read back on a new connection.
#include "tests/production/RecipeFixture.h"

#include "lists/ListaExport.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "session/cContCon.h"

#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace
{
// Imports a recipe's materials from a spreadsheet built on the spot and checks the rows it leaves
// in the database. SetUp must come first: it points the program folder at a temporary directory,
// gives the articles external codes and writes the layout file the import reads. A test then
// writes its rows with Foaie, runs the import for the fixture's product and section, and compares
// the recipe's lines, or the list of unidentified articles, with the sheet. TearDown puts the
// former program folder back.
class ImportReteta : public RecipeFixture
{
protected:
    void SetUp() override
    {
        RecipeFixture::SetUp();
        // a program folder of this process: the layout file is the program's
        vechi = ProgramFolder();
        ASSERT_TRUE(dir.isValid());
        platform::SetProgramFolder(dir.path() + "/");
        fisier = dir.path() + "/reteta_import.xlsx";
        // Object 542012 gets the external code "SC-542012", which is how the sheets below name it.
        Exec("UPDATE nartobj SET codextern = 'SC-' || codobiect");
        QFile f(ProgramFolder() + "ImportXLS.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Columns count from 0, in the order of the sheets below. LINIE_START=1 passes over row 0,
        // the headings. The local file object closes on leaving SetUp, so the text is on disk
        // before a test starts.
        f.write("[MATERIALE]\nID_ART=0\nCANT=1\nPRET=2\nLINIE_START=1\n");
    }
    void TearDown() override
    {
        platform::SetProgramFolder(vechi);
        RecipeFixture::TearDown();
    }
    void Foaie(const std::vector<std::vector<String>> &Randuri)
    {
        auto x = ListaExport::NewXlsxWriter(fisier);
        x->AddSheet("Foaie");
        int r = 0;
        for (const auto &rand : Randuri)
        {
            // Quantities and prices are written as text too, so the import has to turn "12.5" into
            // a number itself.
            for (size_t c = 0; c < rand.size(); ++c)
                x->WriteString(0, int(c), r, -1, rand[c]);
            ++r;
        }
        x->Save();
    }
    QTemporaryDir dir;
    String vechi, fisier;
    TStringList neidentificate;
};
} // namespace

TEST_F(ImportReteta, TheSheetsMaterialsBecomeANewRecipeInOneSectionInSheetOrder)
{
    Foaie({{"Cod", "Cant", "Pret"}, {"SC-542012", "2", "12.5"}, {"SC-542013", "4", "1.25"}, {"SC-542012", "1", "3"}});
    const int64_t cod =
        NProdCompDB::ImportMatXLSDinFisier(fisier, Produs, 0, Sectie, EncodeDate(2024, 3, 1), neidentificate);
    ASSERT_GT(cod, 0);
    EXPECT_EQ(neidentificate.Count(), 0);
    // Another connection sees committed rows only, so a save left in an open transaction would
    // fail here.
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String c = IntToStr(cod);
    EXPECT_EQ(Scalar(b, "SELECT codobiect || ':' || obs FROM prodcomp WHERE codprodcomp = " + c),
              "542011:reteta_import.xlsx");
    // Article 542012 stands on two rows of the sheet and must stay two lines, 1 and 3, with their
    // own prices.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(indexlocal || ':' || codobiect || ':' || pret::float8 || ':' || "
                        "pretv::float8, ' ' ORDER BY indexlocal) FROM prodmat WHERE codprodcomp = " +
                            c),
              "1:542012:12.5:12.5 2:542013:1.25:1.25 3:542012:3:3");
    EXPECT_EQ(Scalar(b, "SELECT count(*) || ':' || min(codgest) FROM prodgest WHERE codprodcomp = " + c),
              "1:" + IntToStr(Sectie));
    // 2 x 12.5 + 4 x 1.25 + 1 x 3 = 33.00, which proves the quantities as well as the prices.
    EXPECT_EQ(Scalar(b, "SELECT ROUND(SUM(cant * pret), 2)::text FROM prodmat WHERE codprodcomp = " + c), "33.00");
}

TEST_F(ImportReteta, OneUnknownIdentifierSavesNothingAndIsListed)
{
    Foaie({{"Cod", "Cant", "Pret"}, {"SC-542012", "2", "1"}, {"NU-EXISTA", "1", "1"}, {"SC-542013", "1", "1"}});
    // The unknown code stands between two good rows, so a save made row by row would change this
    // count.
    const String inainte = Val("SELECT count(*) FROM prodcomp");
    EXPECT_EQ(NProdCompDB::ImportMatXLSDinFisier(fisier, Produs, 0, Sectie, EncodeDate(2024, 3, 1), neidentificate), 0);
    ASSERT_EQ(neidentificate.Count(), 1);
    EXPECT_EQ(neidentificate[0], "Identificatorul CodExtern : NU-EXISTA nu se regaseste in baza de date !");
    EXPECT_EQ(Val("SELECT count(*) FROM prodcomp"), inainte);
}

TEST_F(ImportReteta, TheFirmsKeyChoosesTheArticleColumnAndTheFirstRowCountsWithoutASkip)
{
    TKConst k(nullptr, conn);
    TConstObj *o = k.GetConstObj("BCSArtKey", true);
    o->Cod = 1;
    // Under this value the first column is matched by texts such as "Scandura", no longer by the
    // "SC-" codes.
    o->Valoare = "3";
    o->Virgina = false;
    KConst = &k;
    struct Revenire
    {
        // Runs on a failed ASSERT too. Being declared after k, the guard is destroyed before it,
        // so KConst does not outlive the object it points to.
        ~Revenire() { KConst = nullptr; }
    } revenire;
    QFile f(ProgramFolder() + "ImportXLS.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[MATERIALE]\nID_ART=0\nCANT=1\nPRET=2\nLINIE_START=0\n");
    // The file object lives to the end of the test, so it is closed by hand to put the text on
    // disk before the import reads it.
    f.close();
    Foaie({{"Scandura", "2", "1"}, {"Surub", "1", "1"}});
    const int64_t cod =
        NProdCompDB::ImportMatXLSDinFisier(fisier, Produs, 0, Sectie, EncodeDate(2024, 3, 1), neidentificate);
    ASSERT_GT(cod, 0) << (neidentificate.Count() ? neidentificate[0].toStdString() : std::string());
    EXPECT_EQ(Val("SELECT string_agg(codobiect::text, ' ' ORDER BY indexlocal) FROM prodmat WHERE codprodcomp = " +
                  IntToStr(cod)),
              "542012 542013");
}
