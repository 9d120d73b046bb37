// The barcode-terminal exchange handler over the sandbox: folders by kind and direction, the files menu and the
// renaming of processed files, the export of a line table, the exchange file's check, and the import of exchange
// lines into a memory line table with the articles resolved, warned about or made.
#include "retail/bcs/InterfataBCS.h"
#include "retail/bcs/NumeFisierBCS.h"

#include "tests/documents/linesources/ScanareFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvSQLConnection.h"
#include "lists/ListaExport.h"
#include "nomenclatures/NDescriptoriDB.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Strings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QFile>

#include <functional>
#include <memory>
#include <vector>

// Exercises the exchange between document lines and text files or spreadsheets in both directions.
// A handler is built with a kind, a direction and a line table, is told the positions of the
// columns it works on, and takes its folder from firm constants set beforehand. An import by file
// name goes through a check or a conversion to exchange text before rows are written, while
// several tests hand lines straight to the row step. Messages and lists are modal, so an expected
// one is registered before the call that raises it. Processed files are renamed in a separate
// step.
FORMS_TEST_ENVIRONMENT;

using platform::testing::Harness;

namespace
{
// the line table's columns, in this order (the handler gets their positions)
enum Col
{
    // Positions count from 0 and have to match the order in which SetUp defines the fields; a new
    // column needs its place in both lists.
    cTipLinie,
    cCodObiect,
    cCant,
    cPret,
    cParitate,
    cDenObiect,
    cUmSec,
    cDenUM,
    cAdDim,
    cProcDisc,
    cObsLinie,
    cCodCentru,
    cTG,
    cCodAuto,
    cInfoMF,
    cCodComanda1,
    cD1,
    cD2,
    cD3
};

// Holds the in-memory line table that handlers read from or write to, with helpers for files,
// lines and expected windows. Each test starts with the exchange switched on and the article key
// at 0, and changes these constants itself where it needs others.
class BCSDb : public ScanareFixture
{
protected:
    void SetUp() override
    {
        ScanareFixture::SetUp();
        Constanta("InterfataBCS", "1");
        Constanta("BCSArtKey", "0");
        linii = std::make_unique<TMemTable>();
        const std::pair<const char *, TFieldType> c[] = {
            {"TipLinie", ftString}, {"CodObiect", ftLargeint}, {"Cant", ftFloat},     {"Pret", ftFloat},
            {"Paritate", ftFloat},  {"DenObiect", ftString},   {"UmSec", ftLargeint}, {"DenUM", ftString},
            {"AdDim", ftFloat},     {"ProcDisc", ftFloat},     {"ObsLinie", ftString}, {"CodCentru", ftLargeint},
            {"TG", ftFloat},        {"CodAuto", ftLargeint},   {"InfoMF", ftString},  {"CodComanda1", ftLargeint},
            {"D1", ftFloat},        {"D2", ftFloat},           {"D3", ftFloat}};
        for (const auto &[n, t] : c)
            linii->FieldDefs().Add(n, t, t == ftString ? 100 : 0);
        linii->CreateDataSet();
    }
    void TearDown() override
    {
        linii.reset();
        ScanareFixture::TearDown();
    }
    // Creates the folder as it names it, so a test that needs a missing folder builds the path by
    // hand.
    String Dir(const String &Sub = String())
    {
        const String d = dir.path() + "/" + Sub;
        ForceDirectories(d);
        return d;
    }
    // Replaces a file already there, which lets a test rewrite a layout or exchange file between
    // runs. The file is closed when f goes out of scope, so its content is on disk before a
    // handler opens it.
    static void Scrie(const String &Cale, const QByteArray &Continut)
    {
        QFile f(Cale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Continut);
    }
    // A file that cannot be opened reads as empty, so a missing export fails the comparison
    // instead of stopping the test.
    static QByteArray Citeste(const String &Cale)
    {
        QFile f(Cale);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // An import handler over the line table with every column it can write.
    std::unique_ptr<TBCS> Import(int32_t Tip, tTipFisierBCS Fel = tBCSText, const String &Sectiune = String())
    {
        // The handler gets a bare pointer to linii, so it must not be used after the fixture's
        // table is gone. The order-line and dimension columns are left unset here; tests that need
        // them set them.
        auto b = std::make_unique<TBCS>(Tip, TImportBCS, linii.get(), Fel, Sectiune);
        b->fld_TipLinie = cTipLinie;
        b->fld_CodObiect = cCodObiect;
        b->fld_Cant = cCant;
        b->fld_Pret = cPret;
        b->fld_Paritate = cParitate;
        b->fld_DenObiect = cDenObiect;
        b->fld_UmSec = cUmSec;
        b->fld_DenUM = cDenUM;
        b->fld_AdDim = cAdDim;
        b->fld_ProcDisc = cProcDisc;
        b->fld_ObsLinie = cObsLinie;
        b->fld_CodCentru = cCodCentru;
        b->fld_TG = cTG;
        b->fld_CodAuto = cCodAuto;
        b->fld_InfoMF = cInfoMF;
        return b;
    }
    void Linie(const char *Tip, int64_t Obiect, double Cant, double Pret, double Paritate = 1)
    {
        linii->Append();
        linii->Fields(cTipLinie)->SetAsString(Tip);
        linii->Fields(cCodObiect)->SetAsLargeInt(Obiect);
        linii->Fields(cCant)->SetAsFloat(Cant);
        linii->Fields(cPret)->SetAsFloat(Pret);
        linii->Fields(cParitate)->SetAsFloat(Paritate);
        linii->Post();
    }
    // An exchange line of the article: the positions given over "<id>,0,<quantity>".
    static String Rand(const String &Id, const String &Cant, std::initializer_list<std::pair<int, String>> Alte = {})
    {
        // A full record has 45 fields, so 44 commas. A position in Alte must be below 45, and one
        // given there replaces the default, the first three included.
        std::vector<String> c(45);
        c[0] = Id;
        c[1] = "0";
        c[2] = Cant;
        for (const auto &[p, v] : Alte)
            c[size_t(p)] = v;
        String r;
        for (size_t i = 0; i < c.size(); ++i)
            r += (i ? "," : "") + c[i];
        return r;
    }
    // Enters at the row step, past the folder, the file and its check, so lines that the check
    // would refuse can be tried too.
    void Importa(TBCS &b, std::initializer_list<String> Randuri)
    {
        TStringList l;
        for (const String &r : Randuri)
            l.Add(r);
        b.DoImportaDate(&l);
    }
    // The message list shown at the end of a run, answered by closing it.
    void LaNeidentificate(String &Text)
    {
        // Text is filled when the window opens, so the caller's string must still exist during the
        // import and is worth reading only after it.
        h.ExpectModal(
            [&Text](TCustomForm &f)
            {
                auto &w = dynamic_cast<TEartNeidentif &>(f);
                Text = w.Memo1->Lines()->Text();
                w.SetModalResult(mrCancel);
            });
    }

    Harness h;
    std::unique_ptr<TMemTable> linii;
};

// ---- folders, key, layout settings

TEST_F(BCSDb, TheFolderOfAKindAndDirectionAndWhatAnUnsetOneSays)
{
    const String exista = Dir("contracte");
    // Each case starts with vechi as the message, a marker that shows whether the handler wrote
    // one. A valid folder, a kind without that direction and an unknown kind leave it alone; an
    // unset constant or a folder that does not exist replaces it.
    struct Caz
    {
        const char *nume;
        int32_t tip;
        tOpBCS op;
        const char *constanta;
        String valoare;
        bool valid;
        String mesaj;
    } cazuri[] = {
        {"contracts export", 10, TExportBCS, "DirImpContracteF", exista, true, "vechi"},
        {"inputs on receipt have no export", 3, TExportBCS, "DirImportChitIntr", exista, false, "vechi"},
        {"a kind not in the table", 99, TImportBCS, "DirImportCmdCl", exista, false, "vechi"},
        {"client orders' import unset", 18, TImportBCS, "DirImportCmdCl", "", false,
         "Nu ai setat in constante directorul pentru import comenzi clienti"},
        {"a folder that is not there", 18, TImportBCS, "DirImportCmdCl", exista + "/lipsa", false,
         "Nu exista directorul \"" + exista + "/lipsa\""},
        {"management units' orders: no backquotes", 43, TImportBCS, "DirImportCmdGest", "", false,
         "Nu ai setat in constante directorul pentru import comenzi de la gestiuni"},
        {"production inputs' export", 7, TExportBCS, "DirExportGenNP", "", false,
         "Nu ai setat in constante directorul de export NP"},
        {"hand-over notes' export", 555, TExportBCS, "DirExportGenNP", "", false,
         "Nu ai setat in constante directorul de export NP din ##Raportare realizare productie"},
    };
    for (const Caz &c : cazuri)
    {
        Constanta(c.constanta, c.valoare);
        TBCS b(c.tip, c.op, linii.get(), tBCSText);
        String mesaj = "vechi";
        EXPECT_EQ(b.DirectorBCSValid(mesaj), c.valid) << c.nume;
        EXPECT_EQ(mesaj, c.mesaj) << c.nume;
        EXPECT_EQ(b.DirectorLucruBCS, c.valid ? c.valoare : String()) << c.nume;
    }
    // the exchange switched off: no folder and no message
    Constanta("InterfataBCS", "0");
    Constanta("DirImpContracteF", exista);
    TBCS b(10, TExportBCS, linii.get(), tBCSText);
    String mesaj = "vechi";
    EXPECT_FALSE(b.DirectorBCSValid(mesaj));
    EXPECT_EQ(mesaj, "vechi");
    // With no folder to list, the menu still gets one entry, a notice without a click handler.
    TMenuItem meniu(nullptr);
    b.CheckFilesToImport(&meniu);
    ASSERT_EQ(meniu.Count(), 1);
    EXPECT_EQ(meniu.Items(0)->Caption(), "!!! Cale fisiere import negasita  !!!");
    EXPECT_FALSE(bool(meniu.Items(0)->OnClick));
}

TEST_F(BCSDb, TheFilesKeyColumnAndTheSimpleSpreadsheetsQuantityRule)
{
    // Keys 0, 1 and 4 give the external code, 2 the internal code and 3 the name. The last pass
    // leaves the constant at 3, which is why the sections below without IDENTIF_NAME expect
    // Denumire.
    for (const auto &[cheie, coloana] : std::vector<std::pair<const char *, const char *>>{
             {"0", "CodExtern"}, {"1", "CodExtern"}, {"4", "CodExtern"}, {"2", "CodIntern"}, {"3", "Denumire"}})
    {
        Constanta("BCSArtKey", cheie);
        TBCS b(1, TImportBCS, linii.get(), tBCSText);
        EXPECT_EQ(b.NumeCampIdArt(), coloana) << cheie;
    }
    Scrie(dir.path() + "/ImportXLS.ini", "[S1]\r\nTIP_CALCUL=SUMMAX\r\nIDENTIF_NAME=CodCNAS\r\nUM_CANT=bax\r\n"
                                         "[S2]\r\nTIP_CALCUL=med\r\nFORCE_APPEND=0\r\n[S3]\r\nTIP_CALCUL=x\r\n");
    // S2 gives the calculation in small letters, S3 an unknown one, and lipsa is no section at
    // all. An unknown or absent calculation falls back to the first quantity, an absent unit to
    // BUC, and appending stays on unless FORCE_APPEND is 0. The unit bax comes back in capitals.
    struct Caz
    {
        const char *sectiune;
        tTipPreluareCant calcul;
        String cheie, um;
        bool adauga;
    } cazuri[] = {{"S1", tSumaCant1Cant2, "CodCNAS", "BAX", true},
                  {"S2", tMedCant1Cant2, "Denumire", "BUC", false},
                  {"S3", tNumaiCant1, "Denumire", "BUC", true},
                  {"lipsa", tNumaiCant1, "Denumire", "BUC", true}};
    for (const Caz &c : cazuri)
    {
        TBCS b(18, TImportBCS, linii.get(), tBCSXLS, c.sectiune);
        EXPECT_EQ(b.TipPreluareCant, c.calcul) << c.sectiune;
        EXPECT_EQ(b.NumeCampIdArt(), c.cheie) << c.sectiune << ": a forced name wins over the constant";
        EXPECT_EQ(b.UMCant, c.um) << c.sectiune;
        EXPECT_EQ(b.ForceAppend, c.adauga) << c.sectiune;
        EXPECT_EQ(b.PretCol, -1);
        EXPECT_EQ(b.Cant1Col, 1);
    }
}

// ---- the files menu, the file-name dialog, processed files

TEST_F(BCSDb, TheMenuListsTheKindsFilesByNameWhateverTheirCase)
{
    const String d = Dir("cl");
    // The mix tries letter case and extension: c.TX~ has the form of a file already processed and
    // sub has no extension, so neither appears in a list.
    for (const char *n : {"b.txt", "A.TXT", "c.TX~", "d.xls", "E.xlsx", "f.csv", "sub"})
        Scrie(d + "/" + n, "");
    Constanta("DirImportCmdCl", d + "/");
    // fixe tells whether the two standing entries, search and scanning, come before the files.
    // Names sort without regard to case: by character code E.xlsx would come before d.xls.
    struct Caz
    {
        tTipFisierBCS fel;
        std::vector<String> fisiere;
        bool fixe;
    } cazuri[] = {{tBCSText, {"A.TXT", "b.txt"}, true},
                  {tBCSXLS, {"d.xls", "E.xlsx"}, true},
                  {tBCSCSV_OMV, {"f.csv"}, true},
                  {tBCSXLSIesSub, {"d.xls", "E.xlsx"}, false}};
    for (const Caz &c : cazuri)
    {
        TBCS b(18, TImportBCS, linii.get(), c.fel);
        TMenuItem meniu(nullptr);
        b.CheckFilesToImport(&meniu);
        b.CheckFilesToImport(&meniu); // rebuilt, not added to
        std::vector<String> r;
        for (int i = 0; i < meniu.Count(); ++i)
            r.push_back(meniu.Items(i)->Caption());
        std::vector<String> asteptat = c.fisiere;
        if (c.fixe)
            asteptat.insert(asteptat.begin(), {"Cauta fisier ", "Import BCS prin scanare coduri 2D "});
        EXPECT_EQ(r, asteptat) << int(c.fel);
        if (c.fixe)
        {
            EXPECT_EQ(meniu.Items(1)->Tag(), -1100);
        }
    }
}

TEST_F(BCSDb, AFileImportedIsMarkedProcessedOnlyWhenTheDocumentIsSaved)
{
    const String d = Dir("t");
    Constanta("DirImportCmdCl", d);
    Scrie(d + "/a.txt", Rand("5940000000011", "1").toUtf8() + "\r\n");
    // cancelled: nothing renamed, the list forgotten
    {
        auto b = Import(18);
        b->DoImportBCS("&a.txt");
        EXPECT_EQ(linii->RecordCount(), 1) << "the accelerator mark is not part of the name";
        b->EmptyListaFisiereImportate();
        b->RenameFisiereImportate();
        EXPECT_TRUE(FileExists(d + "/a.txt"));
        String nr;
        // The document number comes from the imported file's name without its extension, and is
        // still known after the list is emptied.
        b->ExtractNrDoc(nr);
        EXPECT_EQ(nr, "a");
    }
    // saved: the file's name in capitals with .TX~, the folder as it is
    auto b = Import(18);
    b->DoImportBCS("a.txt");
    // The import by itself leaves the file alone; this call renames it, by the list that the
    // import filled.
    b->RenameFisiereImportate();
    EXPECT_FALSE(FileExists(d + "/a.txt"));
    EXPECT_TRUE(FileExists(d + "/A.TX~"));
    // a simple spreadsheet and the text converted from it
    Scrie(d + "/Q.xlsx", "x");
    Scrie(d + "/Q.TXTX", "x");
    TBCS x(18, TImportBCS, linii.get(), tBCSXLS);
    // The list is filled by hand, without an import. Only Q.xlsx is named, and Q.TXTX is renamed
    // along with it. The third letter of the extension becomes ~, so xlsx gives XL~X and TXTX
    // gives TX~X.
    x.FFisiereImportate->Add(d + "/Q.xlsx");
    x.FFisiereImportate->Add(d); // a scanned run's folder entry is no file
    x.RenameFisiereImportate();
    EXPECT_TRUE(FileExists(d + "/Q.XL~X"));
    EXPECT_TRUE(FileExists(d + "/Q.TX~X"));
    EXPECT_TRUE(DirectoryExists(d));
    EXPECT_EQ(x.FFisiereImportate->Count(), 0);
}

TEST_F(BCSDb, TheFileNameDialogRefusesAnEmptyNameAndImportsTheTypedOne)
{
    const String d = Dir("dlg");
    Constanta("DirImportCmdCl", d);
    // The two files differ in quantity, 2 here and 1 in 09.txt, so the row shows which one was
    // read. The name typed below, 17, has no extension.
    Scrie(d + "/17.TXT", Rand("5940000000011", "2").toUtf8());
    Scrie(d + "/09.txt", Rand("5940000000011", "1").toUtf8());
    auto b = Import(18);
    std::vector<String> listate;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &w = dynamic_cast<TEFileNameBCS &>(f);
            EXPECT_EQ(w.Caption(), "Import BCS");
            String text;
            Mesaj(h, text);
            h.Click(w.BOk);
            EXPECT_EQ(text, "Introdu nume fisier importat");
            EXPECT_EQ(w.ModalResult(), mrNone);
            w.EFileName->SetText("17");
            h.Click(w.BOk);
        });
    b->CereNumeFisier(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(linii->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(linii->Fields(cCant)->AsFloat(), 2);
    // cancelled: nothing imported
    h.ExpectModalResult("TEFileNameBCS", mrCancel);
    b->CereNumeFisier(nullptr);
    EXPECT_EQ(linii->RecordCount(), 1);
}

// ---- export

TEST_F(BCSDb, ExportedLinesAndTheFilesNameByKind)
{
    const String d = Dir("exp");
    Constanta("DirExportFactInt", d);
    Constanta("DirImpContracteF", d);
    // In the file the quantity is multiplied by the ratio and the price divided by it: 2 * 1000 =
    // 2000 and 3500 / 1000 = 3.5.
    Linie("=", 1, 2, 3500, 1000);
    // Shows the rounding: 1.234567 is written as 1.23457 and a price of 0.000004 as 0.
    Linie("S", 2, 1.234567, 0.000004);
    // Type T is left out when the handler knows the type column; with -1 in its place nothing is
    // filtered and all four lines are written.
    Linie("T", 1, 9, 9);
    Linie("=", 2, -1.5, 10);
    auto exporta = [&](int32_t Tip, int TipLinie, const String &Nr, const String &Sub = String())
    {
        TBCS b(Tip, TExportBCS, linii.get(), tBCSText);
        b.fld_TipLinie = TipLinie;
        b.fld_CodObiect = cCodObiect;
        b.fld_Cant = cCant;
        b.fld_Pret = cPret;
        b.fld_Paritate = cParitate;
        b.ExtensieDir = Sub;
        String m;
        // internal orders have no export folder of their own: the owner hands the folder
        if (Tip == 53)
            b.DirectorLucruBCS = d;
        else
            EXPECT_TRUE(b.DirectorBCSValid(m)) << m.toStdString();
        EXPECT_TRUE(b.DoExportBCS(Nr, false));
    };
    exporta(1, cTipLinie, "123");
    // Splitting at the line feed leaves an empty last piece, so three lines make four pieces, and
    // each of the three still ends in a carriage return.
    const QList<QByteArray> r = Citeste(d + "/F_123.TXT").split('\n');
    ASSERT_EQ(r.size(), 4) << "three lines, each ended by CR LF";
    // Six fields with five commas and 39 commas more make 44, the full 45 fields of a record.
    EXPECT_EQ(r[0], "5940000000011,0,2000,3.5,Paine 500g,bucata" + QByteArray(39, ',') + "\r");
    EXPECT_TRUE(r[1].startsWith("5940000000028,0,1.23457,0,Lapte 1L,")) << r[1].toStdString();
    EXPECT_TRUE(r[2].startsWith("5940000000028,0,-1.5,10,")) << r[2].toStdString();
    EXPECT_EQ(r[3], "");
    // every line whatever its type, and a kind without a prefix
    exporta(10, -1, "123");
    // Four line feeds for four lines, in a file named 123.TXT: kind 10 puts nothing before the
    // number where kind 1 puts F_.
    EXPECT_EQ(Citeste(d + "/123.TXT").count('\n'), 4);
    // a management unit's subfolder made on the spot
    exporta(53, cTipLinie, "7", "Depozit 1/");
    EXPECT_TRUE(FileExists(d + "/Depozit 1/CI_7.TXT"));
}

TEST_F(BCSDb, AnExportHandlerWritesTheLinesTheOwnerBuildsAndAnEmptyRecordKeepsItsPositions)
{
    const String d = Dir("own");
    Constanta("DirExportFactIes", d);
    Linie("=", 1, 1, 1);
    TBCS b(19, TExportBCS, linii.get(), tBCSText);
    b.fld_TipLinie = cTipLinie;
    b.fld_CodObiect = cCodObiect;
    b.fld_Cant = cCant;
    b.fld_Pret = cPret;
    b.fld_Paritate = cParitate;
    // The owner's handler takes over the line: it fills Structura and adds it to the list itself,
    // here twice for one table row. Without the second Clear the next record would repeat the
    // article of the first.
    b.FOnProcessDocLine = [](TBCS *s, TStringList *l, TDataSet *, TDataSet *o)
    {
        s->Structura.Clear();
        s->Structura.IDArt = o->FieldByName("CodIntern")->AsString();
        s->Structura.DenArt = "Pâine";
        s->AddStructuraToList(l);
        s->Structura.Clear();
        s->AddStructuraToList(l);
    };
    String m;
    ASSERT_TRUE(b.DirectorBCSValid(m));
    b.DoExportBCS("5", false);
    const QByteArray f = Citeste(d + "/F_5.TXT");
    // Both records have 44 commas: four in the first text plus 40, one in the second plus 43. A
    // cleared record still carries 0 at position 1.
    EXPECT_EQ(f, QByteArray("P001,0,,,P\xE2ine") + QByteArray(40, ',') + "\r\n" + ",0" + QByteArray(43, ',') + "\r\n")
        << "windows-1250, CR LF";
}

// ---- the exchange file's check

TEST_F(BCSDb, AFileIsImportedWhollyOrNotAtAll)
{
    const String d = Dir("chk");
    Constanta("DirImportCmdCl", d);
    // linii is the number of rows expected. In the file with a trailing comma the first line is
    // good and is still not imported. The UTF-16 text is 19 characters long, so 38 bytes follow
    // its mark.
    struct Caz
    {
        const char *nume;
        QByteArray continut;
        int linii;
        String mesaj;
    } cazuri[] = {
        {"three values", "5940000000011,0,5\r\n", 1, ""},
        {"a point as decimal separator", "5940000000011,0,1.5\r\n", 1, ""},
        {"four values: quantity and price", "5940000000011,0,1,5\r\n", 1, ""},
        {"a negative quantity", "5940000000011,0,-2\r\n", 1, ""},
        {"a trailing comma leaves two values", "5940000000011,0,5\r\nA,0,\r\n", 0,
         "Fisierul selectat nu respecta structura pentru acest gen de import\r\rVezi a 2-a linie ID Articol = A"},
        {"letters at position 1", "A,x,5\r\n", 0,
         "Fisierul selectat nu respecta structura pentru acest gen de import\r\rVezi a 1-a linie ID Articol = A"},
        {"a sign after the digits", "A,0,2-\r\n", 0,
         "Fisierul selectat nu respecta structura pentru acest gen de import\r\rVezi a 1-a linie ID Articol = A"},
        {"an empty file", "", 0, "Fisierul selectat nu contine date"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "5940000000011,0,5\r\n", 1, ""},
        {"UTF-16 with its mark", QByteArray("\xFF\xFE", 2) + QByteArray(reinterpret_cast<const char *>(u"5940000000011,0,5\r\n"), 38), 1, ""},
    };
    for (const Caz &c : cazuri)
    {
        linii->EmptyDataSet();
        Scrie(d + "/f.txt", c.continut);
        auto b = Import(18);
        String text;
        // An expectation is set only where a message is due; one that was not met would show up in
        // the pending count below.
        if (!c.mesaj.isEmpty())
            Mesaj(h, text);
        b->DoImportBCS("f.txt");
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
        EXPECT_EQ(text, c.mesaj) << c.nume;
        EXPECT_EQ(linii->RecordCount(), c.linii) << c.nume;
        // An accepted case has one line and one file, so the same number serves for the rows and
        // for the list of files to rename.
        EXPECT_EQ(b->FFisiereImportate->Count(), c.linii) << c.nume << ": a refused file is not listed to rename";
    }
    // the first data row of the layout last used counts the lines
    Scrie(d + "/f.txt", "5940000000011,0,1\r\n5940000000011,0,1\r\n5940000000011,0,1\r\n5940000000011,0,1\r\nB,0,x\r\n");
    auto b = Import(18);
    // The bad line is the fifth of the file; with an offset of 3 it is reported as 5 - 3 = 2.
    b->OffsetLinie = 3;
    String text;
    Mesaj(h, text);
    b->DoImportBCS("f.txt");
    EXPECT_EQ(text,
              "Fisierul selectat nu respecta structura pentru acest gen de import\r\rVezi a 2-a linie ID Articol = B");
    String lipsa;
    Mesaj(h, lipsa);
    b->DoImportBCS("nu.txt");
    EXPECT_EQ(lipsa, "Nu pot deschide fisierul " + d + "/nu.txt");
}

// ---- the import

TEST_F(BCSDb, TheRunsEventsComeInOrderWithTheirFlagsAlsoWhenABadQuantityEndsIt)
{
    auto b = Import(18);
    std::vector<String> ev;
    // Writes down each event with the flags as they stand at that moment: P for InProcesareImport,
    // L for InImportLinie.
    auto nota = [&](const char *Nume)
    {
        ev.push_back(String(Nume) + (b->InProcesareImport ? " P" : "") + (b->InImportLinie ? " L" : ""));
    };
    b->FBeforeImportStart = [&](TObject *) { nota("start"); };
    b->FBeforeLinieImportata = [&](TDataSet *) { nota("inainte"); };
    b->FAfterArtSelected = [&](TDataSet *) { nota("articol"); };
    b->FBeforeImportPret = [&](double) { nota("pret"); };
    b->FAfterLinieImportata = [&](TDataSet *) { nota("dupa"); };
    b->FAfterImportDone = [&](TObject *) { nota("gata"); };
    Importa(*b, {Rand("5940000000011", "2", {{3, "4.5"}})});
    // L is on from the choice of the article to the event after the line, but not yet in the event
    // before it. P covers the whole run, the closing event included.
    EXPECT_EQ(ev, (std::vector<String>{"start P", "inainte P", "articol P L", "pret P L", "dupa P L", "gata P"}));
    EXPECT_FALSE(b->InProcesareImport);
    EXPECT_FALSE(b->InImportLinie);
    EXPECT_EQ(b->FFisiereImportate->Count(), 1);
    // a quantity that is no number ends the run: the rows so far stay, the closing steps run, nothing to rename
    ev.clear();
    // The first line is whole and gives a row; 1.2.3 in the second throws out of the run. The
    // closing event and the flags are then checked as after a normal end.
    EXPECT_ANY_THROW(Importa(*b, {Rand("5940000000011", "1"), Rand("5940000000011", "1.2.3")}));
    EXPECT_EQ(ev.back(), "gata P");
    EXPECT_FALSE(b->InProcesareImport);
    EXPECT_FALSE(b->InImportLinie);
    EXPECT_EQ(b->DateLinie->Count(), 0);
    linii->Cancel(); // the line the error stopped in is left unposted
    // One row from the first run and one from the good line of the second, once the unfinished one
    // is cancelled.
    EXPECT_EQ(linii->RecordCount(), 2);
    EXPECT_EQ(b->FFisiereImportate->Count(), 1);
}

TEST_F(BCSDb, WhatEachLineWritesIntoItsRow)
{
    Sql("UPDATE num1 SET paritate = 6 WHERE codum1 = 4");
    Sql("INSERT INTO centrecost (codcentru, simbol, denumire) VALUES (71, 'CC1', 'Centru 1')");
    Sql("INSERT INTO nparcaut (codnparcaut, nrinreg, denumire) VALUES (81, 'B01ABC', 'Duba')");
    // verifica looks at the first row alone and is null where the number of rows says enough.
    struct Caz
    {
        const char *nume;
        int32_t tip;
        tTipFisierBCS fel;
        bool adauga;
        std::vector<String> randuri;
        int linii;
        std::function<void(TDataSet *)> verifica;
    };
    const std::vector<Caz> cazuri = {
        {"one article twice, not appended: summed, the second's price", 18, tBCSText, false,
         {Rand("5940000000011", "2", {{3, "5"}}), Rand("5940000000011", "3", {{3, "7"}})}, 1,
         [](TDataSet *l)
         {
             // 2 + 3 in the one row; the price is the later line's 7, not an average.
             EXPECT_DOUBLE_EQ(l->Fields(cCant)->AsFloat(), 5);
             EXPECT_DOUBLE_EQ(l->Fields(cPret)->AsFloat(), 7);
         }},
        {"appended: a row a line", 18, tBCSText, true,
         {Rand("5940000000011", "2", {{3, "5"}}), Rand("5940000000011", "3", {{3, "7"}})}, 2, nullptr},
        {"a secondary unit's name: its unit, the text as written, its ratio", 18, tBCSText, true,
         {Rand("5940000000011", "1", {{5, "BAX 6 buc"}})}, 1,
         [](TDataSet *l)
         {
             EXPECT_EQ(l->Fields(cUmSec)->AsLargeInt(), 4);
             EXPECT_EQ(l->Fields(cDenUM)->AsString(), "BAX 6 buc");
             EXPECT_DOUBLE_EQ(l->Fields(cParitate)->AsFloat(), 6);
         }},
        {"an unknown unit's name: ratio 1", 18, tBCSText, true, {Rand("5940000000011", "1", {{5, "cutie"}})}, 1,
         [](TDataSet *l) { EXPECT_DOUBLE_EQ(l->Fields(cParitate)->AsFloat(), 1); }},
        {"a spreadsheet's quantity 0 is no line", 18, tBCSXLS, true, {Rand("5940000000011", "0")}, 0, nullptr},
        {"a terminal's quantity 0 is a line", 18, tBCSText, true, {Rand("5940000000011", "0")}, 1, nullptr},
        {"a price that is no number writes none", 18, tBCSText, true,
         {Rand("5940000000011", "1", {{3, "abc"}})}, 1,
         [](TDataSet *l) { EXPECT_TRUE(l->Fields(cPret)->IsNull()); }},
        {"inputs: a markup of 0 takes the discount", 1, tBCSText, true,
         {Rand("5940000000011", "1", {{8, "0"}, {9, "12.5"}})}, 1,
         [](TDataSet *l)
         {
             // Position 8 holds a markup of 0 and position 9 a discount of 12.5. For kind 1 the
             // discount fills both columns, while kind 19 in the next case leaves the markup at 0.
             EXPECT_DOUBLE_EQ(l->Fields(cAdDim)->AsFloat(), 12.5);
             EXPECT_DOUBLE_EQ(l->Fields(cProcDisc)->AsFloat(), 12.5);
         }},
        {"outputs: the markup stays 0", 19, tBCSText, true, {Rand("5940000000011", "1", {{8, "0"}, {9, "12.5"}})},
         1, [](TDataSet *l) { EXPECT_DOUBLE_EQ(l->Fields(cAdDim)->AsFloat(), 0); }},
        {"a guarantee day count, a cost centre in other letters, a vehicle", 18, tBCSText, true,
         {Rand("5940000000011", "1", {{24, "45000"}, {21, " cc1 "}, {13, "B01ABC"}})}, 1,
         [](TDataSet *l)
         {
             // 45000 is stored as the number given; the next case shows that a text which is
             // neither a number nor a date leaves the column null.
             EXPECT_DOUBLE_EQ(l->Fields(cTG)->AsFloat(), 45000);
             // The symbol is matched without the spaces around it and whatever its letter case, so
             // cc1 finds CC1, stored as 71.
             EXPECT_EQ(l->Fields(cCodCentru)->AsLargeInt(), 71);
             EXPECT_EQ(l->Fields(cCodAuto)->AsLargeInt(), 81);
             EXPECT_EQ(l->Fields(cInfoMF)->AsString(), "B01ABC");
         }},
        {"an unknown cost centre writes 0, a text that is no date nothing", 18, tBCSText, true,
         {Rand("5940000000011", "1", {{24, "ieri"}, {21, "CC9"}})}, 1,
         [](TDataSet *l)
         {
             EXPECT_TRUE(l->Fields(cTG)->IsNull());
             EXPECT_EQ(l->Fields(cCodCentru)->AsLargeInt(), 0);
         }},
    };
    for (const Caz &c : cazuri)
    {
        linii->EmptyDataSet();
        auto b = Import(c.tip, c.fel);
        b->ForceAppend = c.adauga;
        TStringList l;
        for (const String &r : c.randuri)
            l.Add(r);
        b->DoImportaDate(&l);
        // The run can end with the last row still in edit, so it is posted before the rows are
        // counted and read.
        TryToPost(linii.get());
        EXPECT_EQ(linii->RecordCount(), c.linii) << c.nume;
        linii->First();
        if (c.verifica && linii->RecordCount() > 0)
        {
            SCOPED_TRACE(c.nume);
            c.verifica(linii.get());
        }
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
    }
    // the price given to the owner alone; the vehicle not in the register reported
    linii->EmptyDataSet();
    auto b = Import(18);
    double dat = 0;
    b->FOnImportPret = [&](double p) { dat = p; };
    String lista;
    // B12XYZ is not in the register, and the run ends with a list that names it; the window needs
    // this answer waiting, or nothing would close it.
    LaNeidentificate(lista);
    Importa(*b, {Rand("5940000000011", "1", {{3, "9.5"}, {13, "B12XYZ"}})});
    TryToPost(linii.get());
    EXPECT_DOUBLE_EQ(dat, 9.5);
    EXPECT_TRUE(linii->Fields(cPret)->IsNull());
    EXPECT_EQ(lista, "Vehicol negasit in nomenclator ... B12XYZ\r\n");
}

TEST_F(BCSDb, TwoLinesOfTheSameRemarkAddItOnceAndOrderLinesAreMatchedByTheirCode)
{
    Sql("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc) VALUES (9901, 18, 1, DATE '2024-03-01')");
    Sql("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantcomandat) VALUES (99011, 9901, 1, 1), "
        "(99012, 9901, 1, 1)");
    auto b = Import(18);
    // With this set, lines are matched by the order line's code at position 25, so the article
    // identifier can be empty.
    b->IdentComanda1 = true;
    b->fld_CodComanda1 = cCodComanda1;
    // 99011 comes twice and is summed, 2 + 4 = 6, while 99012 gives 1. 12345 is no order line and
    // adds nothing, with no message expected. The remark at position 18 is compared without regard
    // to case and kept as first written.
    Importa(*b, {Rand("", "2", {{25, "99011"}, {18, "Livrare"}}), Rand("", "1", {{25, "99012"}, {18, "LIVRARE"}}),
                 Rand("", "4", {{25, "99011"}}), Rand("", "1", {{25, "12345"}})});
    TryToPost(linii.get());
    EXPECT_EQ(b->ObsDoc->Text(), "Livrare\r\n");
    ASSERT_EQ(linii->RecordCount(), 2) << "an unknown order line is passed over";
    linii->First();
    std::map<int64_t, double> cant;
    for (linii->First(); !linii->Eof(); linii->Next())
        cant[linii->Fields(cCodComanda1)->AsLargeInt()] = linii->Fields(cCant)->AsFloat();
    EXPECT_EQ(cant, (std::map<int64_t, double>{{99011, 6}, {99012, 1}}));
    // a run starts with no remarks of the one before
    Importa(*b, {Rand("", "1", {{25, "99012"}, {18, "Alta"}})});
    TryToPost(linii.get());
    EXPECT_EQ(b->ObsDoc->Text(), "Alta\r\n");
}

// ---- the article of a line

TEST_F(BCSDb, AnIdentifierResolvesByTheKeyThenByTheAlternativeCodes)
{
    // Two articles share DUBLU, so the key alone cannot choose between them. The alternative codes
    // below all belong to article 2, and DUBLU is not among them, which leaves that case
    // unresolved.
    Sql("UPDATE nartobj SET codextern = 'DUBLU' WHERE codobiect IN (4, 6)");
    Sql("UPDATE nartobj SET codextern = 'ALT' WHERE codobiect = 5");
    Sql("DELETE FROM codextalt");
    Sql("INSERT INTO codextalt (codcodextalt, codobiect, codextern) VALUES (1, 2, '5940000000011'), "
        "(2, 2, 'ALT2'), (3, 2, 'DUBLU2')");
    // An obiect of 0 means that no row is expected. In the first case 5940000000011 belongs to
    // article 1 by the key and to article 2 as an alternative code.
    struct Caz
    {
        const char *nume;
        const char *cheie, *id;
        int64_t obiect;
        String mesaj;
    } cazuri[] = {
        {"one by the key wins over an alternative code", "0", "5940000000011", 1, ""},
        {"the alternative code alone", "0", "ALT2", 2, ""},
        {"twice by the key and nowhere else: not found", "0", "DUBLU", 0,
         "Nu gasesc in baza de date articolul cu CodExtern=DUBLU\r\n"},
        {"by name, twice: every candidate listed", "3", "Cafea 250g", 0, ""},
        {"by name there is no alternative look-up", "3", "ALT2", 0,
         "Nu gasesc in baza de date articolul cu Denumire=ALT2\r\n"},
    };
    // Gives article 6 a name that another article already has, which is what makes the look-up by
    // name find two.
    Sql("UPDATE nartobj SET denumire = 'Cafea 250g' WHERE codobiect = 6");
    for (const Caz &c : cazuri)
    {
        linii->EmptyDataSet();
        Constanta("BCSArtKey", c.cheie);
        auto b = Import(18);
        String lista;
        // The list for this name has its own form, a heading and then a line for each candidate,
        // so it is compared apart from mesaj.
        const bool doi = String(c.id) == "Cafea 250g";
        if (!c.mesaj.isEmpty() || doi)
            LaNeidentificate(lista);
        Importa(*b, {Rand(c.id, "1")});
        TryToPost(linii.get());
        EXPECT_EQ(linii->RecordCount(), c.obiect ? 1 : 0) << c.nume;
        if (c.obiect)
        {
            EXPECT_EQ(linii->Fields(cCodObiect)->AsLargeInt(), c.obiect) << c.nume;
        }
        if (doi)
            EXPECT_EQ(lista, "Denumire = Cafea 250g pentru mai multe articole!\r\n - (Cafea 250g) Cafea 250g\r\n"
                             " - (Cafea 250g) Cafea 250g\r\n")
                << c.nume;
        else
            EXPECT_EQ(lista, c.mesaj) << c.nume;
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
    }
}

TEST_F(BCSDb, ABlockedOrInactiveArticleIsWarnedAboutByDocumentKindAndStillImported)
{
    // Each of the block values 2, 3 and 4 warns for one kind and is silent for another: 2 warns
    // for kind 2 but not 14, 4 for 19 but not 51, 3 for 20 but not 1. With both flags at 1 the
    // inactive warning is given.
    struct Caz
    {
        int blocat, inactiv;
        int32_t tip;
        String avertizare;
    } cazuri[] = {{2, 0, 2, "Articol blocat !"}, {2, 0, 14, ""},  {4, 0, 19, "Articol blocat !"},
                  {4, 0, 51, ""},                {3, 0, 20, "Articol blocat !"}, {3, 0, 1, ""},
                  {1, 1, 51, "Articol inactiv !"}, {0, 0, 2, ""}};
    for (const Caz &c : cazuri)
    {
        linii->EmptyDataSet();
        Sql("UPDATE nartobj SET blocat = " + IntToStr(int64_t(c.blocat)) + ", inactiv = " +
            IntToStr(int64_t(c.inactiv)) + " WHERE codobiect = 1");
        auto b = Import(c.tip);
        String text;
        if (!c.avertizare.isEmpty())
            Mesaj(h, text);
        Importa(*b, {Rand("5940000000011", "1")});
        EXPECT_EQ(h.PendingExpectations(), 0) << c.blocat << "/" << c.tip;
        EXPECT_EQ(text, c.avertizare.isEmpty() ? String() : c.avertizare + "\r\rPaine 500g") << c.blocat << "/" << c.tip;
        EXPECT_EQ(linii->RecordCount(), 1) << "only a warning";
    }
}

TEST_F(BCSDb, AnEmptyIdentifierIsAnErrorAtOnceAndRefusedDimensionsSkipTheLine)
{
    auto b = Import(18);
    String text;
    Mesaj(h, text);
    Importa(*b, {Rand("", "1"), Rand("5940000000011", "1")});
    // The line number in the message counts from 0. The run goes on after it, so the second line
    // is imported.
    EXPECT_EQ(text, "ID articol neprecizat la linia 0");
    EXPECT_EQ(linii->RecordCount(), 1);
    // dimensions the article does not accept
    Sql("INSERT INTO nartdim (codnartdim, codarticol, tip, d1, d2, d3) VALUES (97701, 1, 0, 10, 0, 0)");
    linii->EmptyDataSet();
    b->ValidareDim = true;
    b->fld_D1 = cD1;
    b->fld_D2 = cD2;
    b->fld_D3 = cD3;
    String lista;
    LaNeidentificate(lista);
    Importa(*b, {Rand("5940000000011", "1", {{15, "7"}, {16, "0"}, {17, "0"}}),
                 Rand("5940000000011", "2", {{15, "10"}, {16, "0"}, {17, "0"}}), "5940000000011,0,3,,,,,,,,,,,,,,7"});
    TryToPost(linii.get());
    EXPECT_EQ(lista, "Dimensiuni invalide : ID articol 5940000000011. Dimensiuni : 7 , 0 , 0\r\n");
    EXPECT_EQ(linii->RecordCount(), 2) << "a line of 17 fields is not checked";
}

TEST_F(BCSDb, ANewArticleFromAnInputsTerminalFileIsSeenByAnotherSessionWithItsOtherData)
{
    Sql("INSERT INTO npart (codpart, den_part, codintern) VALUES (9801, 'Producator', 'PR1')");
    // cerut says whether the server is asked for a new article, nou whether one is made. They
    // differ for galon: the request is made, the unit is unknown, and the line ends in the list of
    // articles not found.
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *permis;
        String den, um;
        bool cerut, nou;
    } cazuri[] = {{"another kind of document", 18, "1", "Suc", "buc", false, false},
                  {"not allowed", 1, "0", "Suc", "buc", false, false},
                  {"without a unit", 1, "1", "Suc", "", false, false},
                  {"without a name", 1, "1", "", "buc", false, false},
                  {"an unknown unit", 1, "1", "Suc", "galon", true, false},
                  {"name and unit", 1, "1", "Suc", "BUCATA", true, true}};
    for (const Caz &c : cazuri)
    {
        linii->EmptyDataSet();
        // the server is asked only when the firm allows it and the line names the article and its unit: every
        // session's article caches are then told to reload
        Sql("UPDATE luna_records_flags SET nartobj_flg = 1, nart_flg = 1");
        Constanta("ArtNouIntrariBCS", c.permis);
        auto b = Import(c.tip);
        String lista;
        if (!c.nou)
            LaNeidentificate(lista);
        // The apostrophe in EXT'9 tries the quoting of the text sent to the server. The code at
        // position 22 is stored as the external code instead of the identifier NOU1.
        Importa(*b, {Rand("NOU1", "2", {{4, c.den}, {5, c.um}, {22, "EXT'9"}, {35, "DCI-1"}, {23, "PR1"}})});
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
        EXPECT_EQ(linii->RecordCount(), c.nou ? 1 : 0) << c.nume;
        EXPECT_EQ(Scalar(conn, "SELECT nartobj_flg || '/' || nart_flg FROM luna_records_flags LIMIT 1"),
                  c.cerut ? "0/0" : "1/1")
            << c.nume;
        if (!c.nou)
        {
            EXPECT_EQ(lista, "Nu gasesc in baza de date articolul cu CodExtern=NOU1\r\n") << c.nume;
        }
    }
    // another session sees the article, its external code from position 22, its producer and its DCI
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    // Reads the row left by the last case, the only one that makes an article, so that case must
    // stay at the end of the list.
    const int64_t cod = linii->Fields(cCodObiect)->AsLargeInt();
    EXPECT_GT(cod, 0);
    EXPECT_EQ(Scalar(alta, "SELECT o.codextern || '|' || o.denumire || '|' || o.codproducator || '|' || a.dci || '|' || "
                           "a.codum FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol WHERE o.codobiect = " +
                               IntToStr(cod)),
              "EXT'9|Suc|9801|DCI-1|1");
    EXPECT_EQ(Scalar(alta, "SELECT nartobj_flg || '/' || nart_flg FROM luna_records_flags LIMIT 1"), "0/0");
}

// ---- spreadsheets and statements

using Foaie = std::vector<std::vector<String>>;

// Points the folder constants of the kinds used here at one folder, and switches the decimal
// separator to a comma, so that cells such as 12,5 are read as numbers.
class BCSXlsDb : public BCSDb
{
protected:
    void SetUp() override
    {
        BCSDb::SetUp();
        // The setting is shared by the whole process, so the old character is kept and put back in
        // TearDown; otherwise later tests would run with the comma.
        zecimal = FormatSettings().DecimalSeparator;
        FormatSettings().DecimalSeparator = u',';
        d = Dir("xls");
        Constanta("DirImportCmdCl", d);
        Constanta("DirImpOferte", d);
        Constanta("DirImpContracteF", d);
        Constanta("DirImportAESub", d);
        Constanta("DirImportFactInt", d);
    }
    void TearDown() override
    {
        FormatSettings().DecimalSeparator = zecimal;
        BCSDb::TearDown();
    }
    // The sheet from row and column 0, as .xlsx or .xls.
    void Xls(const String &Nume, const Foaie &Randuri)
    {
        auto w = Nume.endsWith(".xls") ? ListaExport::NewBiff8Writer(d + "/" + Nume)
                                       : ListaExport::NewXlsxWriter(d + "/" + Nume);
        w->AddSheet("Foaie");
        for (size_t r = 0; r < Randuri.size(); ++r)
            for (size_t c = 0; c < Randuri[r].size(); ++c)
                if (!Randuri[r][c].isEmpty())
                    w->WriteString(0, int(c), int(r), -1, Randuri[r][c]);
        w->Save();
    }
    // Layout files go beside the folder d, not into it: the handler looks for them in the
    // directory above the spreadsheets.
    void Ini(const char *Nume, const QByteArray &Text) { Scrie(dir.path() + "/" + Nume, Text); }
    // The lines of the exchange file a reader wrote.
    QList<QByteArray> Convertit(const String &Nume)
    {
        // The empty piece after the last line feed is dropped, so the size is the number of lines.
        // A missing file reads as empty and gives an empty list.
        QList<QByteArray> r = Citeste(d + "/" + Nume).split('\n');
        if (!r.isEmpty() && r.back().isEmpty())
            r.removeLast();
        for (QByteArray &l : r)
            l.chop(l.endsWith('\r') ? 1 : 0);
        return r;
    }
    String d;
    QChar zecimal;
};

TEST_F(BCSXlsDb, TheSimpleSpreadsheetsRowsBecomeExchangeLines)
{
    Sql("UPDATE num1 SET paritate = 12, den_um1 = 'BAX' WHERE codum1 = 4");
    Ini("ImportXLS.ini", "[MAX]\r\nTIP_CALCUL=MAX\r\nDIVIZOR=2\r\nPU_COL=3\r\nD1_COL=4\r\n"
                         "[SEC]\r\nUSE_UM_SEC=1\r\nUM_CANT=bax\r\n");
    Xls("a.xlsx", {{"5940000000011", "4", "6", "12,5", "2,5"},
                   {"5940000000028", "2", "8", "litere", "lat"},
                   {"", "9", "9"},
                   {"5940000000042", "0", "0"}});
    TBCS b(18, TImportBCS, linii.get(), tBCSXLS, "MAX");
    b.fld_CodObiect = cCodObiect;
    b.fld_Cant = cCant;
    b.fld_Pret = cPret;
    b.fld_Paritate = cParitate;
    b.fld_D1 = cD1;
    b.fld_D2 = cD2;
    b.fld_D3 = cD3;
    b.DoImportBCS("a.xlsx");
    // The converted text sits beside the spreadsheet, its name in capitals, with the extension
    // TXTX for an .xlsx file and TXT for an .xls file.
    const QList<QByteArray> r = Convertit("A.TXTX");
    ASSERT_EQ(r.size(), 2) << "an empty identifier and a quantity of 0 give no line";
    EXPECT_TRUE(r[0].startsWith("5940000000011,0,3,12.5,")) << r[0].toStdString();
    EXPECT_EQ(r[0].split(',')[15], "2.5");
    EXPECT_TRUE(r[1].startsWith("5940000000028,0,4,0,")) << r[1].toStdString();
    EXPECT_EQ(r[1].split(',')[15], "") << "a dimension of letters is left out";
    EXPECT_EQ(linii->RecordCount(), 2);
    // quantities in the secondary unit: 2 boxes of 12
    Xls("b.xlsx", {{"5940000000011", "2"}});
    auto s = Import(18, tBCSXLS, "SEC");
    s->DoImportBCS("b.xlsx");
    EXPECT_TRUE(Convertit("B.TXTX").value(0).startsWith("5940000000011,0,24,0,"));
    // an article with the box twice: its row is not taken, the message says why
    Sql("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (94, 1, 'BAX', 10)");
    String text, gol;
    // Two messages come one after the other, the article's and then the file's, and the
    // expectations are met in the order they are registered.
    Mesaj(h, text);
    Mesaj(h, gol);
    s->DoImportBCS("b.xlsx");
    EXPECT_EQ(text, "Articolul Paine 500g\rare mai multe UM=BAX\r Nu pot sa-l import");
    EXPECT_EQ(gol, "Nu am preluat nici o linie din fisierul b.xlsx");
}

TEST_F(BCSXlsDb, TheOffersReaderTakesItsLayoutsFormat)
{
    // The first column of the sheets is empty and columns count from 0, so Col_IDArt=1 is the
    // second cell. Linie_Start=1 passes over the heading row.
    Ini("ImportOferteXLS.ini", "[InfoGeneral]\r\nNumarFormate=1\r\n[Format_1]\r\nNumeFormat=Furnizor\r\n"
                               "Linie_Start=1\r\nCol_IDArt=1\r\nCol_Pret=3\r\nCol_CantMin=2\r\n"
                               "Col_CodExtern=4\r\nKeyIDArt=CodExtern\r\n");
    Xls("o.xls", {{"", "Cod", "Cant", "Pret", "Extern"},
                  {"", "5940000000011", "5", "7,25", "X1"},
                  {"", "5940000000028", "1", "3", "X2"}});
    auto b = Import(51, tBCSXLSOferte);
    int inceput = 0;
    b->FBeforeImportStart = [&](TObject *) { ++inceput; };
    b->DoImportBCS("o.xls");
    const QList<QByteArray> r = Convertit("O.TXT");
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith("5940000000011,0,5,7.25,")) << r[0].toStdString();
    EXPECT_EQ(r[0].split(',')[22], "") << "the external-code column is not read with an external-code key";
    // The layout's first data row and its key stay on the handler after the run; line numbers in
    // the check's messages are counted from this offset.
    EXPECT_EQ(b->OffsetLinie, 1);
    EXPECT_EQ(b->KeyIdArt, "CodExtern");
    EXPECT_EQ(inceput, 2) << "before the reader and before the run";
    EXPECT_EQ(linii->RecordCount(), 2);
    // neither the files' key nor the layout's names the external code: its column is read
    Constanta("BCSArtKey", "2");
    Ini("ImportOferteXLS.ini", "[InfoGeneral]\r\nNumarFormate=1\r\n[Format_1]\r\nLinie_Start=1\r\nCol_IDArt=1\r\n"
                               "Col_Pret=3\r\nCol_CantMin=2\r\nCol_CodExtern=4\r\n");
    Xls("i.xls", {{"", "Cod", "Cant", "Pret", "Extern"}, {"", "P001", "5", "7", "X1"}});
    auto bi = Import(51, tBCSXLSOferte);
    bi->DoImportBCS("i.xls");
    EXPECT_EQ(Convertit("I.TXT").value(0).split(',').value(22), "X1");
    // Now the layout names the external code while the constant still says internal, and that is
    // enough to leave position 22 empty.
    Ini("ImportOferteXLS.ini", "[InfoGeneral]\r\nNumarFormate=1\r\n[Format_1]\r\nLinie_Start=1\r\nCol_IDArt=1\r\n"
                               "Col_Pret=3\r\nCol_CantMin=2\r\nCol_CodExtern=4\r\nKeyIDArt=CodExtern\r\n");
    bi->DoImportBCS("i.xls");
    EXPECT_EQ(Convertit("I.TXT").value(0).split(',').value(22), "") << "the layout's key alone";
    Constanta("BCSArtKey", "0");
    // two formats: both names offered
    Ini("ImportOferteXLS.ini", "[InfoGeneral]\r\nNumarFormate=2\r\n[Format_1]\r\nNumeFormat=Unu\r\n"
                               "[Format_2]\r\nNumeFormat=Doi\r\nCol_IDArt=1\r\nCol_Pret=3\r\n");
    std::vector<String> oferite;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &l = dynamic_cast<TQlvListDialogFrm &>(f);
            EXPECT_EQ(l.Dlg->Caption(), "Alege format import oferte");
            for (int i = 0; i < l.Dlg->Count(); ++i)
                oferite.push_back(l.Dlg->GetItem(i)->Display);
            l.SetModalResult(mrCancel);
        });
    linii->EmptyDataSet();
    b->DoImportBCS("o.xls");
    EXPECT_EQ(oferite, (std::vector<String>{"Unu", "Doi"}));
    EXPECT_EQ(linii->RecordCount(), 0) << "a cancelled choice stops silently";
    // no layout file
    DeleteFile(dir.path() + "/ImportOferteXLS.ini");
    String text;
    Mesaj(h, text);
    // The same handler has read a layout before and still fails here, so the layout file is looked
    // up at each import and not kept from the last one.
    b->DoImportBCS("o.xls");
    EXPECT_EQ(text, "Nu gasesc fisierul\r" + dir.path() + "/ImportOferteXLS.ini");
}

TEST_F(BCSXlsDb, DocumentLayoutsContractsExactlyAndOutputsToSubunitsOnlyWithAQuantity)
{
    Ini("ImportContracteXLS.ini", "[InfoGeneral]\r\nNumarFormate=1\r\n[Format_1]\r\nCol_IDArt=1\r\n"
                                  "Col_Cant=2\r\nCol_Pret=3\r\nCol_Discount=4\r\nCol_ZilePlata=5\r\n"
                                  "Col_Gest=6\r\nCol_CentruCost=7\r\n");
    Xls("c.xlsx", {{"", "X", "2", "10", "5", "30", "G1", "CC"}});
    TBCS c(10, TImportBCS, linii.get(), tBCSXLSContracte);
    String ignorat;
    LaNeidentificate(ignorat); // X is no article of the firm
    c.DoImportBCS("c.xlsx");
    // Cells land at fixed positions whatever their order in the sheet: the discount at 9, the
    // payment days at 10, G1 at 19 and the cost centre at 21. The line ends at its last value and
    // is not filled up to 45 fields.
    EXPECT_EQ(Convertit("C.TXTX"), (QList<QByteArray>{"X,0,2,10,,,,,,5,30,,,,,,,,,G1,,CC"}));
    // outputs to subunits: a quantity of 0 or letters drops the row, a decimal comma becomes a point
    Ini("ImportIesSubXLS.ini", "[InfoGeneral]\r\nNumarFormate=1\r\n[Format_1]\r\nLinie_Start=1\r\n"
                               "Col_IDArt=1\r\nCol_Cant=2\r\nCol_Pret=3\r\nCol_TG=4\r\n");
    Xls("s.xlsx", {{"", "Cod", "Cant", "Pret", "TG"},
                   {"", "5940000000011", "2,5", "3", "15.03.2024"},
                   {"", "5940000000028", "0", "3"},
                   {"", "5940000000042", "doi", "3"}});
    auto b = Import(23, tBCSXLSIesSub);
    b->DoImportBCS("s.xlsx");
    const QList<QByteArray> r = Convertit("S.TXTX");
    ASSERT_EQ(r.size(), 1);
    EXPECT_TRUE(r[0].startsWith("5940000000011,0,2.5,3,")) << r[0].toStdString();
    EXPECT_EQ(r[0].split(',')[24], "15.03.2024");
    // a layout whose first row and identifier column are both 0 is refused
    Ini("ImportIesSubXLS.ini", "[InfoGeneral]\r\nNumarFormate=1\r\n[Format_1]\r\nCol_Cant=2\r\n");
    String text;
    Mesaj(h, text);
    b->DoImportBCS("s.xlsx");
    EXPECT_EQ(text, "Eroare in descrierea structurii fisierului excel");
}

// Statement lines are joined when car, product, country and price all agree. The first two give 10
// + 15 = 25, because 7,50 and 7.50 count as the same price; the third differs in country and stays
// apart.
TEST_F(BCSXlsDb, AFuelStatementsLinesOfOneCarProductCountryAndPriceAreSummed)
{
    auto rand = [](const char *Nr, const char *Produs, const char *Tara, const char *Pret, const char *Cant)
    {
        QStringList v;
        for (int i = 0; i < 36; ++i)
            v << "x";
        v[0] = Nr;
        v[1] = Produs;
        v[2] = Tara;
        v[3] = Pret;
        v[4] = Cant;
        return v.join(";");
    };
    // These five headings name the columns that rand fills, in the same order; the ones added
    // below are filler up to the width.
    QStringList antet;
    antet << "Numar de Inmatriculare" << "Produs_INV" << "TARA_DE_LIVRARE" << "Pret_Unitar_SC" << "Cantitate";
    for (int i = 5; i < 36; ++i)
        antet << QString("C%1").arg(i);
    antet << "C36"; // a header longer than the lines
    const QByteArray f = (antet.join(";") + "\r\n" + rand("B12XYZ", "5940000000011", "RO", "7,50", "10") + "\r\n" +
                          rand("B12XYZ", "5940000000011", "RO", "7.50", "15") + "\r\n" +
                          rand("B12XYZ", "5940000000011", "AT", "7,50", "1") + "\r\n")
                             .toUtf8();
    Scrie(d + "/omv.csv", f);
    auto b = Import(1, tBCSCSV_OMV);
    String lista;
    LaNeidentificate(lista); // the car is not in the register
    b->DoImportBCS("omv.csv");
    const QList<QByteArray> r = Convertit("OMV.TXT");
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith("5940000000011,0,25,7.5,")) << r[0].toStdString();
    EXPECT_EQ(r[0].split(',')[13], "B12XYZ");
    EXPECT_EQ(r[0].split(',')[31], "RO");
    EXPECT_EQ(r[1].split(',')[31], "AT");
    // a header of 35 columns
    antet.removeLast();
    // Two headings go, 37 - 2 = 35, and the file is refused although the five named columns are
    // still there.
    antet.removeLast();
    Scrie(d + "/scurt.csv", (antet.join(";") + "\r\n" + rand("B1", "P", "RO", "1", "1") + "\r\n").toUtf8());
    String text;
    Mesaj(h, text);
    b->DoImportBCS("scurt.csv");
    EXPECT_EQ(text, "Fisierul nu respecta structura asteptata");
}
} // namespace

