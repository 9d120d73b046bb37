// The design program's structure import against the sandbox: the order's sheet (written by the project's own
// spreadsheet writer) in the shared folder, its sections, suffixes and stock values, the recipe and project it
// makes, what refuses it, the problems' window; and the check of the exchange files of the recipe window's menu.
#include "production/recipes/ImpProdDiverse.h"
#include "production/recipes/IncoerenteView.h"
#include "production/recipes/ProdCompFrm.h"

#include "tests/production/RecipeFixture.h"
#include "tests/support/Sandbox.h"

#include "tests/production/XlsFoaie.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>
#include <QTemporaryDir>

namespace
{
using Foaie = FoaieXls;

class StructureImport : public RecipeFixture
{
protected:
    static constexpr int64_t Serviciu = 542015, Operatie = 542031, SectieSec = 542022;
    void SetUp() override
    {
        RecipeFixture::SetUp();
        programVechi = ProgramFolder();
        platform::SetProgramFolder(dir.path() + "/");
        partajat = dir.path() + "/partajat";
        ForceDirectories(partajat);
        subunitVeche = g_SubunitateDoc;
        g_SubunitateDoc = 2;
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        Constanta("XDirImpSysProd", partajat);
        Constanta("InterfataBCS", "1");
        Constanta("BCSArtKey", "0");
        Ini("[KELTA]\r\nIDENTIF_COL=0\r\nCANT_COL=1\r\nSECTIE_SIMBOL=SEC1\r\nSUFIXE=1/2;1/4\r\n");
        Exec("UPDATE nartobj SET codextern = 'A' || (codobiect - 542011) WHERE codobiect IN (542012, 542013)");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codum) VALUES (542004, 'Balama', '0', 542091), "
             "(542005, 'Montaj', '1', 542091)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (542014, 542004, 'Balama', "
             "'A3'), (542015, 542005, 'Montaj', 'SV1')");
        // the service's list price: the default one of the document subunit, not another category's or subunit's
        Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, lei, implicit, subunitatea) VALUES (5420131, "
             "542013, 1, 4, 4, 1, 2), (5420151, 542015, 1, 50, 50, 1, 2), (5420152, 542015, 2, 99, 99, 0, 2), "
             "(5420153, 542015, 1, 77, 77, 1, 3)");
        Exec("INSERT INTO tarifeman (codtarif, denumire) VALUES (542032, 'Montaj')");
        Exec("INSERT INTO noper (codop, denumire, codserviciu, codtarif) VALUES (542031, 'Montare', 542015, 542032)");
        Exec("INSERT INTO ngest (codgest, den_gest, simbol, codsubunit) VALUES (542022, 'Sectia 1', 'SEC1', 2), "
             "(542023, 'Depozit', 'DEP', 2)");
        // two batches of the first material: 10 at 2, then 10 at 3 (their mark-up is not the purchase price)
        Exec("INSERT INTO nir (codnir, gest) VALUES (5420231, 542023)");
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, rest, pret, adaos, dataachiz) VALUES (5420232, "
             "5420231, 542012, 10, 2.5, 0.5, DATE '2024-01-10'), (5420233, 5420231, 542012, 10, 3, 0, DATE "
             "'2024-02-10'), (5420237, 5420231, 542012, 4, 9, 0, DATE '2024-03-10')");
        // the newest batch is reserved whole: nothing of it is available
        Exec("INSERT INTO rezervats (codrezervats, codnirstoc, rest) VALUES (5420238, 5420237, 4)");
    }
    void TearDown() override
    {
        KConst = nullptr;
        k.reset();
        g_SubunitateDoc = subunitVeche;
        platform::SetProgramFolder(programVechi);
        RecipeFixture::TearDown();
    }
    void Constanta(const char *Simbol, const String &Valoare)
    {
        TConstObj *o = k->GetConstObj(Simbol, true);
        o->Cod = 1;
        o->Valoare = Valoare;
        o->Virgina = false;
    }
    void Ini(const QByteArray &Text) { Scrie(dir.path() + "/ImportProd.ini", Text); }
    static void Scrie(const String &Cale, const QByteArray &Text)
    {
        QFile f(Cale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
    }
    void Xls(const String &Nume, const Foaie &Randuri) { ScrieFoaie(partajat + "/" + Nume, Randuri, "Structura"); }
    // The import of order 245 for the product; Fereastra: the problems' window is awaited, its lines kept; Poza: the
    // window is also compared with that picture.
    bool Preia(bool Fereastra = false, const char *Poza = nullptr)
    {
        TImpProdKELTA imp;
        imp.NrCmd = "245";
        imp.FCodObiect = Produs;
        mesaje.clear();
        probleme.clear();
        if (Fereastra)
            h.ExpectModal(
                [this, Poza](TCustomForm &form)
                {
                    auto &f = dynamic_cast<TIncoerenteFrm &>(form);
                    EXPECT_EQ(f.Caption(), "Incoerente import");
                    if (Poza)
                    {
                        h.ProcessMessages();
                        String why;
                        EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/" + Poza, &why))
                            << Poza << ": " << why.toStdString();
                    }
                    TStringList l;
                    f.Linii(l);
                    for (int i = 0; i < l.Count(); ++i)
                        probleme.push_back(l.Strings(i));
                    f.BOk->Click();
                });
        const bool r = imp.PreiaStructura();
        EXPECT_EQ(h.PendingExpectations(), 0);
        reteta = imp.CodReteta;
        proiect = imp.CodProiect;
        return r;
    }
    String Retete() { return Val("SELECT count(*) FROM prodcomp WHERE obs = '245' AND codobiect = 542011"); }

    QTemporaryDir dir;
    String programVechi, partajat;
    int64_t subunitVeche = 0, reteta = 0, proiect = 0;
    std::unique_ptr<TKConst> k;
    std::vector<String> probleme;
    platform::testing::Harness h;
};

// rows of quantity 0 (a service's, an empty material cell) make no line
const Foaie Structura = {{"Comanda 245"}, {"SERVICII"}, {"SV1", "2"}, {"SV1", "0"}, {"MATERIAL"}, {"A1_1/2", "30"},
                         {"A1", ""},      {"", ""},     {"FERONERIE"}, {"A2", "3"}};
} // namespace

// The sheet's three sections: the service at its article's list price, the suffixed material at half its quantity
// valued over the batches, the material without batches at its list price (one problem: not shown). The recipe has
// the order's number, the section, labour and materials numbered from 1 and a project; its price is the sum of the
// rows' values to the cent in a new session. A second run replaces it, and a recipe that only shares the number
// stays.
TEST_F(StructureImport, TheOrdersSheetBecomesOneRecipeWithItsProject)
{
    Reteta(542991, "obs = '245'", Mat2);
    Xls("245.xlsx", Structura);
    ASSERT_TRUE(Preia());
    EXPECT_EQ(mesaje, std::vector<String>{});
    ASSERT_GT(reteta, 0);
    EXPECT_GT(proiect, 0);
    const String r = IntToStr(reteta);
    EXPECT_EQ(Val("SELECT cant::float8 || ' ' || tipreteta || ' ' || operat || ' ' || obs FROM prodcomp WHERE "
                  "codprodcomp = " +
                  r),
              "1 1 1 245");
    EXPECT_EQ(Val("SELECT string_agg(g.codgest::text, ',') FROM prodgest g WHERE g.codprodcomp = " + r), "542022");
    EXPECT_EQ(Val("SELECT string_agg(nrop || ':' || codop || ':' || tu::float8 || ':' || valoare::float8 || ':' || "
                  "dsv::float8 || ':' || bps::float8 || ':' || detalii || ':' || codtarif, ' ') FROM prodman WHERE "
                  "codprodcomp = " +
                  r),
              "1:542031:2:100:1:1:1:542032");
    EXPECT_EQ(Val("SELECT (data = current_date)::text FROM prodcomp WHERE codprodcomp = " + r), "true");
    EXPECT_EQ(Val("SELECT string_agg(indexlocal || ':' || codobiect || ':' || cant::float8 || ':' || tip, ' ' ORDER "
                  "BY indexlocal) FROM prodmat WHERE codprodcomp = " +
                  r),
              "1:542012:15:3 2:542013:3:3");
    EXPECT_EQ(Val("SELECT (SELECT count(*) FROM prodman m JOIN prodgest g ON g.codprodgest = m.codprodgest WHERE "
                  "m.codprodcomp = " + r + ") || ' ' || (SELECT count(*) FROM prodmat m JOIN prodgest g ON "
                  "g.codprodgest = m.codprodgest WHERE m.codprodcomp = " + r + ")"),
              "1 2")
        << "the lines on the route line";
    EXPECT_EQ(Val("SELECT count(*) FROM proiect WHERE codproiect = " + IntToStr(proiect)), "1");
    // a new session reads the recipe's price: 2 x 50 + (10 x 2 + 5 x 3) + 3 x 4
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    double cant = 0, cantUM1 = 0, pret = 0;
    NProdCompDB::GetCantPretReteta(reteta, cant, cantUM1, pret, Date(), alta);
    EXPECT_EQ(Val("SELECT (round(" + String::number(pret, 'f', 6) +
                  ", 2) = round((SELECT sum(valoare) FROM prodman WHERE codprodcomp = " + r +
                  ") + (SELECT sum(cant * pret) FROM prodmat WHERE codprodcomp = " + r + "), 2))::text"),
              "true");
    EXPECT_DOUBLE_EQ(pret, 147);

    const int64_t primul = proiect;
    ASSERT_TRUE(Preia());
    EXPECT_EQ(Retete(), "1") << "the first is replaced";
    EXPECT_EQ(Val("SELECT count(*) FROM prodcomp WHERE codprodcomp = " + r), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM proiect WHERE codproiect = " + IntToStr(primul)), "0")
        << "with its project";
    EXPECT_EQ(Val("SELECT count(*) FROM proiect WHERE codproiect = " + IntToStr(proiect)), "1");
    EXPECT_EQ(Val("SELECT count(*) FROM prodcomp WHERE codprodcomp = 542991"), "1")
        << "another product's recipe named after the order stays";

    // a recipe the server refuses: the error is shown, nothing is deleted or made
    for (const char *sql : {"CREATE FUNCTION demo.refuza_linia() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE "
                            "EXCEPTION 'linie refuzata'; END $$",
                            "CREATE TRIGGER refuza_linia BEFORE INSERT ON demo.prodmat FOR EACH ROW EXECUTE FUNCTION "
                            "demo.refuza_linia()"})
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql);
    const String ramas = IntToStr(reteta), proiectRamas = IntToStr(proiect);
    EXPECT_FALSE(Preia());
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_TRUE(mesaje[0].startsWith("Reteta nu a putut fi salvata !#")) << mesaje[0].toStdString();
    EXPECT_EQ(reteta, 0);
    EXPECT_EQ(Val("SELECT string_agg(codprodcomp::text, ',') FROM prodcomp WHERE obs = '245' AND codobiect = "
                  "542011"),
              ramas);
    EXPECT_EQ(Val("SELECT count(*) FROM proiect WHERE codproiect = " + proiectRamas), "1");
    EXPECT_EQ(Scalar(conn, "SELECT current_setting('PKG_PRODCOMP.DO_COMMIT', true)"), "1");
}

// Each refusal leaves no recipe; one problem is not shown, two are. A suffix applies only in "MATERIAL" and only
// when configured; a quantity that is not a number refuses its row.
TEST_F(StructureImport, ARefusedRowMakesNoRecipe)
{
    struct Caz
    {
        const char *nume;
        Foaie foaie;
        std::vector<String> probleme;
    };
    const Caz cazuri[] = {
        {"an unknown material", {{"MATERIAL"}, {"A9", "1"}}, {}},
        {"an unknown service", {{"SERVICII"}, {"SV9", "1"}, {"MATERIAL"}, {"A1", "1"}}, {}},
        {"a suffix not configured", {{"MATERIAL"}, {"A1_1/3", "2"}}, {}},
        {"a suffix outside MATERIAL", {{"CANT"}, {"A1_1/2", "2"}}, {}},
        {"a quantity of letters", {{"MATERIAL"}, {"A1", "doi"}}, {}},
        {"two problems",
         {{"MATERIAL"}, {"A9", "1"}, {"A8", "2"}},
         {"A9 - 1 - 2 - Identificatorul CodExtern: A9 nu se regaseste in baza de date !",
          "A8 - 2 - 3 - Identificatorul CodExtern: A8 nu se regaseste in baza de date !"}},
    };
    for (const Caz &c : cazuri)
    {
        Xls("245.xlsx", c.foaie);
        EXPECT_FALSE(Preia(!c.probleme.empty())) << c.nume;
        EXPECT_EQ(Retete(), "0") << c.nume;
        // the window lists code, quantity, row and message
        EXPECT_EQ(probleme, c.probleme) << c.nume;
    }
    // the suffixed code is looked up without its suffix, the others as written
    Xls("245.xlsx", {{"MATERIAL"}, {"A1_1/4", "8"}, {"CANT"}, {"A1", "1"}});
    ASSERT_TRUE(Preia());
    EXPECT_EQ(Val("SELECT string_agg(cant::float8::text, ' ' ORDER BY indexlocal) FROM prodmat WHERE codprodcomp = " +
                  IntToStr(reteta)),
              "2 1");
}

// The problems' window as the user sees it: two unknown materials, one a line, code, quantity and row beside the
// message that takes half the width.
TEST_F(StructureImport, PictureOfTheProblemsWindow)
{
    Xls("245.xlsx", {{"MATERIAL"}, {"A9", "1"}, {"A8", "2"}});
    EXPECT_FALSE(Preia(true, "incoerente_import.png"));
    EXPECT_EQ(probleme.size(), 2u);
}

// The stock value: over the batches oldest first, a quantity above what they hold wholly at the newest price;
// without batches the list price with its problems.
TEST_F(StructureImport, TheStockValueOfAMaterial)
{
    TImpProdKELTA imp;
    imp.AduNomenclatoare();
    EXPECT_DOUBLE_EQ(imp.GetValoareDinStoc(Mat1, 15), 35);
    EXPECT_DOUBLE_EQ(imp.GetValoareDinStoc(Mat1, 25), 75);
    EXPECT_DOUBLE_EQ(imp.GetValoareDinStoc(Mat1, 20), 10 * 2 + 10 * 3) << "exactly what is available";
    // what is reserved on a batch is not available
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, rest) VALUES (5420234, 5420232, 6)");
    EXPECT_DOUBLE_EQ(imp.GetValoareDinStoc(Mat1, 10), 4 * 2 + 6 * 3);
    // nothing available at all: the oldest batch's price
    Exec("INSERT INTO rezervats (codrezervats, codnirstoc, rest) VALUES (5420235, 5420232, 4), (5420236, 5420233, "
         "10)");
    EXPECT_DOUBLE_EQ(imp.GetValoareDinStoc(Mat1, 5), 5 * 2);
    EXPECT_EQ(imp.Incoerente->RecordCount(), 0);
    EXPECT_DOUBLE_EQ(imp.GetValoareDinStoc(Mat2, 3), 12);
    EXPECT_DOUBLE_EQ(imp.GetValoareDinStoc(542014, 3), 0);
    std::vector<String> m;
    for (imp.Incoerente->First(); !imp.Incoerente->Eof(); imp.Incoerente->Next())
        m.push_back(imp.Incoerente->FieldByName("Mesaj")->AsString());
    EXPECT_EQ(m, (std::vector<String>{
                     "Articolul: " + GetDenObiectEXT(Mat2) +
                         " nu are intrari in stoc ! Pretul va fi preluat din Nomenclator !",
                     "Articolul: " + GetDenObiectEXT(542014) +
                         " nu are intrari in stoc ! Pretul va fi preluat din Nomenclator !",
                     "Articol: " + GetDenObiectEXT(542014) + " Pret zero in Nomenclator !"}));
}

// The folder and the file: unset, missing, no sheet of the order; an unreadable one.
TEST_F(StructureImport, TheSharedFolderAndTheOrdersFile)
{
    struct Caz
    {
        const char *nume, *folder;
        bool foaie;
        String mesaj;
    };
    const Caz cazuri[] = {
        {"unset", "", true, "Nu ai setat in constanta directorul pentru import date !"},
        {"missing", "/lipsa", true, "Nu exista directorul \"" + partajat + "/lipsa\""},
        {"no sheet of the order", "", false, "Fisier de import inexistent !"},
    };
    for (const Caz &c : cazuri)
    {
        QFile::remove(partajat + "/245.xlsx");
        QFile::remove(partajat + "/245.xls");
        if (c.foaie)
            Xls("245.xlsx", Structura);
        Constanta("XDirImpSysProd", String(c.nume) == String("unset") ? String() : partajat + c.folder);
        EXPECT_FALSE(Preia()) << c.nume;
        EXPECT_EQ(mesaje, std::vector<String>{c.mesaj}) << c.nume;
    }
    Constanta("XDirImpSysProd", partajat);
    Scrie(partajat + "/245.xls", "nu este o foaie");
    EXPECT_FALSE(Preia());
    EXPECT_EQ(mesaje, std::vector<String>{"Nu pot citi fisierul selectat"});
    EXPECT_EQ(Retete(), "0");
}

// The exchange files: the menu lists the folder's "*.exd" by name; a check lists unknown codes and quantities that
// are not numbers up to a "SAW" line; a name with "&" is looked for without it.
TEST_F(StructureImport, TheExchangeFilesAreListedAndChecked)
{
    // the code at position 1 and the quantity at 2, as the settings' columns 0 and 1 say
    Scrie(partajat + "/a.exd", "0,A1,2\r\n0,A9,1\r\n0,A2,doi\r\n0,A1,1.5\r\n0,saw,0\r\n0,A7,1\r\n");
    Scrie(partajat + "/B.EXD", "0,A1,1\r\n");
    Scrie(partajat + "/c.txt", "0,A9,1\r\n");
    TImpProdKELTA imp;
    TMenuItem meniu(nullptr);
    const auto fisiere = [&meniu]
    {
        std::vector<String> r;
        for (int i = 0; i < meniu.Count(); ++i)
            r.push_back(meniu.Items(i)->Caption());
        return r;
    };
    Constanta("InterfataBCS", "0");
    imp.CheckFilesToImport(&meniu);
    EXPECT_EQ(fisiere(), std::vector<String>{}) << "the interface off";
    Constanta("InterfataBCS", "1");
    imp.CheckFilesToImport(&meniu);
    imp.CheckFilesToImport(&meniu);
    EXPECT_EQ(fisiere(), (std::vector<String>{"a.exd", "B.EXD"})) << "by name, letter case ignored";
    std::vector<String> lista;
    // the unidentified codes' window awaited, its lines kept
    const auto neidentificate = [&]
    {
        lista.clear();
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &d = dynamic_cast<TEartNeidentif &>(form);
                for (int i = 0; i < d.Memo1->Lines()->Count(); ++i)
                    lista.push_back(d.Memo1->Lines()->Strings(i));
                d.SetModalResult(mrOk);
            });
    };
    neidentificate();
    meniu.Items(0)->Click();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(lista, (std::vector<String>{"A9 - Identificator articol inexistent in baza de date !",
                                          "A2 - cantitate invalida!"}))
        << "up to the SAW line";
    mesaje.clear();
    EXPECT_FALSE(imp.ImportaDateDinFisiere("B&.EXD"));
    EXPECT_EQ(mesaje, std::vector<String>{}) << "B.EXD is checked and has nothing wrong";
    EXPECT_FALSE(imp.ImportaDateDinFisiere("a&b.exd"));
    EXPECT_EQ(mesaje, std::vector<String>{"Nu pot deschide fisierul " + partajat + "/ab.exd"});
    Scrie(partajat + "/gol.exd", "");
    mesaje.clear();
    EXPECT_FALSE(imp.ImportaDateDinFisiere("gol.exd"));
    EXPECT_EQ(mesaje, std::vector<String>{"Fisierul selectat nu contine date"});
    // a line without the quantity's position stops the check; what was found before it is still listed
    Scrie(partajat + "/scurt.exd", "0,A9,1\r\n0,A1\r\n0,A8,1\r\n");
    neidentificate();
    EXPECT_THROW(imp.ImportaDateDinFisiere("scurt.exd"), EListError);
    EXPECT_EQ(lista, std::vector<String>{"A9 - Identificator articol inexistent in baza de date !"});

    // the recipe window's add menu lists them each time it opens
    ProdCompDB = m;
    TFrmProdComp f(nullptr);
    h.ExpectPopup([](TPopupMenu &) { return nullptr; });
    f.BAddSpecClick();
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(f.ImportBCS->Count(), 4);
    EXPECT_EQ(f.ImportBCS->Items(0)->Caption(), "a.exd");
}
