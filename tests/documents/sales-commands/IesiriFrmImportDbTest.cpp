// The sales window's imports over the sandbox: the day files of the point-of-sale programs summed per product,
// section and price and resolved by the articles' external codes (a section naming a management unit moves the
// delivery there), and the spreadsheet imports of consumption and cash-register summaries.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "agent/Sincronizari.h"
#include "assets/CarnetMariri.h"
#include "documents/generator/LivrareNeoperata.h"
#include "documents/generator/SelGestIOArt.h"
#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/WinOpenDlg.h"
#include "lists/ListaExport.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "printing/MPrintDialog.h"
#include "lists/Lista.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Dbf.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

namespace
{
using doctests::Shown;

// the seed's bread, milk and coffee by their external codes
const char *const Paine = "5940000000011", *const Lapte = "5940000000028", *const Cafea = "5940000000042";

// Runs the imports against a temporary folder that also serves as the program folder, so the ini
// files they read and write stay in the test. Dialog answers must be queued with the helpers
// before the import is called, since it shows its dialogs from inside that call.
class IesiriImportDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriImportDb() : IesiriFrmDbBase(94870) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        vechi = ProgramFolder();
        // Must come before the import reads its ini files. The path is given with its closing
        // slash.
        platform::SetProgramFolder(dir.path() + "/");
    }
    void TearDown() override
    {
        platform::SetProgramFolder(vechi);
        IesiriFrmDbBase::TearDown();
    }
    // Goes through the global module at every call, so it follows the window opened last; a
    // pointer kept across Fereastra would not.
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    static TQlvDBDetailTable *G() { return IesiriDB->LivrTot; }
    void Fisier(const String &Nume, const String &Text)
    {
        QFile q(dir.filePath(Nume));
        // Truncate lets a test write the same name twice without remains of the longer text. A
        // failed ASSERT leaves this helper only, not the test that called it.
        ASSERT_TRUE(q.open(QIODevice::WriteOnly | QIODevice::Truncate));
        q.write(Text.toUtf8());
    }
    // The folder chooser answers with the test's folder.
    void AlegeDosar()
    {
        // The path is copied into the handler, which runs later, when the import shows its dialog.
        const String d = dir.path();
        h.ExpectModal(
            [d](TCustomForm &f)
            {
                auto &o = dynamic_cast<TQlvOpenDlg &>(f);
                o.EFileName->SetText(d);
                f.SetModalResult(mrOk);
            });
    }
    // A message box answered with OK (or No), its text kept.
    void Mesaj(std::vector<String> &Texte, bool Nu = false)
    {
        // Queues the answer to one box. Texte is held by reference and must outlive the import
        // call; the texts are added to it in the order in which the boxes are answered.
        h.ExpectModal(
            [this, &Texte, Nu](TCustomForm &form)
            {
                auto &f = dynamic_cast<TMessageForm &>(form);
                Texte.push_back(f.MsgLAbel->Caption());
                // Boxes with a visible OK are closed with it and question boxes with the yes
                // button, so one helper serves both kinds.
                h.Click(Nu ? f.BtnNu : (f.BtnOk && f.BtnOk->Visible() ? f.BtnOk : f.BtnDa));
            });
    }
    // product code -> (quantity, price) of the document's lines, one entry a line
    std::multimap<int64_t, std::pair<double, double>> Linii() const
    {
        // A multimap, because one product at two prices makes two lines. Entries of the same
        // product keep the order of the lines, and the comparison with the expected map checks
        // that order too.
        std::multimap<int64_t, std::pair<double, double>> r;
        for (L()->First(); !L()->Eof(); L()->Next())
            r.emplace(L()->Fields(fIESIRI1_Codobiect)->AsLargeInt(),
                      std::pair{L()->Fields(fIESIRI1_Cant)->AsFloat(), L()->Fields(fIESIRI1_Pu)->AsFloat()});
        return r;
    }
    QTemporaryDir dir;
    String vechi;
};

using TCantPret = std::pair<double, double>;

// Each case writes one file, runs one import and compares messages and lines. In the first, the
// row of the 14th is dropped, 1500 becomes 1.5, 250 becomes 2.5 and -450 becomes 4.5. For Novelli
// a value of 5 over quantity 2 gives price 2.5, and quantity 0 gives price 0 instead of a
// division.
TEST_F(IesiriImportDb, PointOfSaleFilesAreSummedPerProductSectionAndPrice)
{
    struct Caz
    {
        const char *nume;
        tTipImportPos tip;
        const char *fisier;
        String text;
        std::vector<String> mesaje;
        std::multimap<int64_t, TCantPret> linii;
    };
    // VisualStore: date in field 2, product 6, quantity 7 (thousandths), price 8 (hundredths)
    auto vs = [](const char *Zi, const char *Produs, const char *Cant, const char *Pret)
    { return String("1,2,\"") + Zi + "\",3,4,5,\"" + Produs + "\"," + Cant + "," + Pret + ",9\n"; };
    // Novelli: product 3, quantity 4, value 5, section 7
    auto nv = [](const char *Produs, const char *Cant, const char *Val, const char *Sectie)
    { return String("0;1;2;") + Produs + ";" + Cant + ";" + Val + ";6;" + Sectie + ";8;9\n"; };
    // Sapel: product 0, price 5 (hundredths), quantity 8 (thousandths)
    auto sp = [](const char *Produs, const char *Pret, const char *Cant)
    { return String(Produs) + ",1,2,3,4," + Pret + ",6,7," + Cant + ",9\n"; };
    const String structura = "Fisierul " + dir.path() + "\\Vanzari.txt nu respecta structura ceruta pentru acest tip "
                             "de import";
    // The short-line case has a good row on both sides of the empty line: bread from before it is
    // kept and milk from after it is missing, so the import neither undoes what it read nor skips
    // the bad line.
    const Caz cazuri[] = {
        {"other days skipped, thousandths and hundredths, a negative price positive", posVisualStore, "Vanzari.txt",
         vs("2024-01-14", Paine, "1000", "300") + vs("2024-01-15", Paine, "1500", "250") +
             vs("2024-01-15", Lapte, "2000", "-450"),
         {},
         {{1, {1.5, 2.5}}, {2, {2, 4.5}}}},
        {"one product at one price summed, at two prices two lines", posVisualStore, "Vanzari.txt",
         vs("2024-01-15", Paine, "1000", "250") + vs("2024-01-15", Paine, "2000", "250") +
             vs("2024-01-15", Paine, "1000", "300"),
         {},
         {{1, {3, 2.5}}, {1, {1, 3}}}},
        {"a short line stops the reading, the rows before kept", posVisualStore, "Vanzari.txt",
         vs("2024-01-15", Paine, "1000", "250") + "\n" + vs("2024-01-15", Lapte, "1000", "250"),
         {structura},
         {{1, {1, 2.5}}}},
        {"no sale of the day", posVisualStore, "Vanzari.txt", vs("2024-01-14", Paine, "1000", "250"),
         {"Nu gasesc vanzari la data selectata !"},
         {}},
        {"Novelli: price from value, quantity 0 gives price 0", posNovelli, "20240115.TXT",
         nv(Paine, "2", "5", "") + nv(Lapte, "0", "7", ""),
         {},
         {{1, {2, 2.5}}, {2, {0, 0}}}},
        {"Sapel: a header line skipped, every day taken", posSapel, "Vanzari.txt",
         String("Cod,a,b,c,d,e,f,g,h,i\n") + sp(Paine, "250", "3000") + sp(Lapte, "120", "500"),
         {},
         {{1, {3, 2.5}}, {2, {0.5, 1.2}}}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(16);
        Fisier(c.fisier, c.text);
        AlegeDosar();
        std::vector<String> mesaje;
        // One answer is queued for each expected message; an answer left over shows up in
        // PendingExpectations below.
        for (size_t i = 0; i < c.mesaje.size(); ++i)
            Mesaj(mesaje);
        f->DoImportVanzariPos(c.tip);
        EXPECT_EQ(h.PendingExpectations(), 0);
        // Guards the loop below, which indexes both lists by the same number.
        ASSERT_EQ(mesaje.size(), c.mesaje.size());
        for (size_t i = 0; i < mesaje.size(); ++i)
        {
            EXPECT_EQ(Shown(mesaje[i]), Shown(c.mesaje[i]));
        }
        EXPECT_EQ(Linii(), c.linii);
        // The import must lower its flag also after the cases that end in a message.
        EXPECT_FALSE(f->flgFromImport);
        // The next case chooses the same folder, so it must not find this file there.
        QFile::remove(dir.filePath(c.fisier));
    }
    // the folder is kept for the program's next import
    EXPECT_EQ(ReadDefaultValue("IMPORT_posSapel", "CaleImport", "Defaults.Ini"), dir.path());
}

// Yes skips the unknown code and brings in the two known products. No stops at once and leaves no
// line, since the unknown code is the first one resolved although it is second in the file.
TEST_F(IesiriImportDb, UnknownProductAsksAndNoKeepsTheLinesSoFar)
{
    // the sales table is kept in product order: the unknown code "1000" comes before both known ones
    for (const bool nu : {false, true})
    {
        SCOPED_TRACE(nu ? "No" : "Yes");
        Fereastra(16);
        Fisier("20240115.TXT", String("0;1;2;") + Paine + ";1;3;6;;8;9\n0;1;2;1000;1;3;6;;8;9\n0;1;2;" + Lapte +
                                   ";1;3;6;;8;9\n");
        AlegeDosar();
        std::vector<String> mesaje;
        Mesaj(mesaje, nu);
        f->DoImportVanzariPos(posNovelli);
        ASSERT_EQ(mesaje.size(), 1u);
        EXPECT_EQ(Shown(mesaje[0]), Shown("Nu gasesc in nomenclator articolul cu ID-ul 1000##Continui preluarea ?"));
        EXPECT_EQ(L()->RecordCount(), nu ? 0 : 2);
        EXPECT_FALSE(f->flgFromImport);
        // The count is 3 after both answers: the reading fills the table before any code is
        // resolved, and a refusal does not empty it.
        EXPECT_EQ(Val("SELECT count(*) FROM tmp_import_pos"), "3");
    }
}

TEST_F(IesiriImportDb, SectionNamingAManagementUnitMovesTheDelivery)
{
    // Gives unit 2 the symbol that the first row of the file carries as its section.
    Exec("UPDATE ngest SET simbol = 'DEP' WHERE codgest = 2");
    Fereastra(16);
    // NIMIC names no unit, so the second row shows the fallback: its delivery does not go to unit
    // 2.
    Fisier("20240115.TXT", String("0;1;2;") + Paine + ";2;6;6;DEP;8;9\n0;1;2;" + Lapte + ";1;3;6;NIMIC;8;9\n");
    AlegeDosar();
    f->DoImportVanzariPos(posNovelli);
    ASSERT_EQ(L()->RecordCount(), 2);
    for (L()->First(); !L()->Eof(); L()->Next())
    {
        const int64_t obiect = L()->Fields(fIESIRI1_Codobiect)->AsLargeInt();
        SCOPED_TRACE(obiect);
        // The unit is held by the line's delivery group and not by the line, so the group is
        // looked up through the line's key.
        ASSERT_TRUE(G()->Locate("CodIesInt1", Variant(static_cast<long long>(L()->Fields(fIESIRI1_Codies1)->AsLargeInt()))));
        if (obiect == 1)
        {
            EXPECT_EQ(G()->Fields(fLIVRTOT_Gest)->AsLargeInt(), 2);
            EXPECT_TRUE(G()->Fields(fLIVRTOT_DenGestIoArt)->AsString().startsWith("Depozit central\r"));
        }
        else
        {
            EXPECT_NE(G()->Fields(fLIVRTOT_Gest)->AsLargeInt(), 2);
        }
    }
}

TEST_F(IesiriImportDb, MedalionDayFileByNameAndStructure)
{
    // The name is tf, then two digits each for year, month and day, so 5 January 2025 gives
    // 250105. One-digit months and days are padded.
    EXPECT_EQ(TFrmIesiri::GetNameFromDate(EncodeDate(2025, 1, 5)), "tf250105.dbf");
    // Writes the file for 15 January 2024, the day whose sales are imported. Without CuFactor both
    // the field and its values are left out, so the rows still match the field list.
    auto tabel = [&](bool CuFactor)
    {
        platform::DbfTable t;
        t.Fields = {{"ITEMNUM1", 'C', 20}, {"DATE", 'D', 8}, {"UNITPRICE", 'N', 10, 2}, {"DEPT", 'C', 10}};
        if (CuFactor)
            t.Fields.push_back({"FACTOR", 'N', 10, 3});
        t.Rows = {{Paine, "20240115", "2.50", ""}, {Paine, "20240115", "2.50", ""}};
        if (CuFactor)
        {
            // The quantity is the last field, so it is appended after the four common values.
            t.Rows[0].push_back("1.500");
            t.Rows[1].push_back("2");
        }
        ASSERT_TRUE(platform::WriteDbfFile(dir.filePath("tf240115.dbf"), t));
    };
    {
        SCOPED_TRACE("summed per product, section and price");
        Fereastra(16);
        tabel(true);
        AlegeDosar();
        f->DoImportVanzariPos(posMEDALION);
        // Both rows share product, section and price, so 1.5 and 2 become one line of 3.5 at 2.5.
        EXPECT_EQ(Linii(), (std::multimap<int64_t, TCantPret>{{1, {3.5, 2.5}}}));
    }
    {
        SCOPED_TRACE("a table without the quantity field");
        Fereastra(16);
        tabel(false);
        AlegeDosar();
        std::vector<String> mesaje;
        Mesaj(mesaje);
        f->DoImportVanzariPos(posMEDALION);
        ASSERT_EQ(mesaje.size(), 1u);
        EXPECT_EQ(Shown(mesaje[0]), Shown("Fisierul cautat nu pare a fi un fisier care sa contina vanzari de la POS-uri"));
        // The file is refused as a whole: its two rows do name a known product and a price, yet no
        // line is made.
        EXPECT_EQ(L()->RecordCount(), 0);
    }
}

TEST_F(IesiriImportDb, PointOfSaleImportNeedsAnEditedHeaderWithADate)
{
    Fereastra(16);
    T()->Fields(fIESIRI_Datadoc)->Clear();
    std::vector<String> mesaje;
    Mesaj(mesaje);
    // No folder answer is queued: the refusal has to come before the folder chooser.
    f->DoImportVanzariPos(posVisualStore);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(Shown(mesaje[0]), Shown("Introdu mai intai data monetarului"));
    EXPECT_EQ(h.PendingExpectations(), 0);
}
} // namespace

namespace
{
using Foaie = std::vector<std::vector<String>>;

// Sets a decimal comma for the whole run, so the sheets can hold both 12.5 and 12,5 and show that
// either is read the same way. The old separator is put back in TearDown, because the setting is
// shared by the process.
class IesiriImportXlsDb : public IesiriImportDb
{
protected:
    void SetUp() override
    {
        IesiriImportDb::SetUp();
        zecimal = FormatSettings().DecimalSeparator;
        FormatSettings().DecimalSeparator = u',';
    }
    void TearDown() override
    {
        FormatSettings().DecimalSeparator = zecimal;
        IesiriImportDb::TearDown();
    }
    // The sheet written from row and column 0 as .xlsx or .xls.
    String Scrie(const String &Nume, const Foaie &Randuri)
    {
        const String fisier = dir.filePath(Nume);
        // A name ending in .xlsx does not end in .xls, so this one test is enough to pick the
        // format.
        auto w = Nume.endsWith(".xls") ? ListaExport::NewBiff8Writer(fisier) : ListaExport::NewXlsxWriter(fisier);
        w->AddSheet("Foaie");
        // Row and column numbers are those of the nested lists, counted from 0. Empty texts are
        // not written at all, so the import meets a missing cell there, not an empty string.
        for (size_t r = 0; r < Randuri.size(); ++r)
            for (size_t c = 0; c < Randuri[r].size(); ++c)
                if (!Randuri[r][c].isEmpty())
                    w->WriteString(0, int(c), int(r), -1, Randuri[r][c]);
        // The file has to be saved before its path is handed to AlegeFisier.
        w->Save();
        return fisier;
    }
    void AlegeFisier(const String &Fisier)
    {
        // Returning true means that the user confirmed the dialog; the file name must be set
        // before that.
        h.ExpectCommonDialog(
            [Fisier](TCommonDialog &d)
            {
                dynamic_cast<TOpenDialog &>(d).SetFileName(Fisier);
                return true;
            });
    }
    // The final list of unidentified articles, its lines kept.
    void ListaFinala(String &Text)
    {
        // The text is copied while the form is open, as the memo belongs to the form.
        h.ExpectModal(
            [&Text](TCustomForm &m)
            {
                Text = dynamic_cast<TEartNeidentif &>(m).Memo1->Lines()->Text();
                m.SetModalResult(mrOk);
            });
    }
    QChar zecimal;
};

// The sheet covers every way a row can go: both decimal signs, an unknown code, letters as a
// quantity, and an empty identifier with a good row below it. The unknown code costs its own row
// only, while the empty identifier ends the reading.
TEST_F(IesiriImportXlsDb, ConsumptionRowsDownToTheFirstEmptyIdentifier)
{
    for (const char *ext : {".xlsx", ".xls"})
    {
        SCOPED_TRACE(ext);
        Fereastra(24);
        const Foaie foaie = {{"Nr", "Cod", "Cantitate"},
                             {"1", Paine, "12.5"},
                             {"2", Lapte, "12,5"},
                             {"3", "NUEXISTA", "1"},
                             {"4", Cafea, "litere"},
                             {"5", "", "9"},
                             {"6", Paine, "7"}};
        AlegeFisier(Scrie(String("consum") + ext, foaie));
        std::vector<String> mesaje;
        // An unknown identifier is reported twice: once in a box when it is met and once in the
        // closing list, so two answers are queued.
        Mesaj(mesaje);
        String lista;
        ListaFinala(lista);
        f->ImportConsumXLS();
        EXPECT_EQ(h.PendingExpectations(), 0);
        const String text = "Identificatorul CodExtern : NUEXISTA nu se regaseste in baza de date !";
        ASSERT_EQ(mesaje.size(), 1u);
        EXPECT_EQ(Shown(mesaje[0]), Shown(text));
        // Lines()->Text ends with a line break, which Trim takes off before the comparison.
        EXPECT_EQ(Trim(lista), text);
        // the row below the empty identifier is not read; letters give quantity 0 and still a line
        std::map<int64_t, double> cant;
        for (L()->First(); !L()->Eof(); L()->Next())
            cant[L()->Fields(fIESIRI1_Codobiect)->AsLargeInt()] += L()->Fields(fIESIRI1_Cant)->AsFloat();
        // Bread would be 19.5 had the last row been read. Coffee appears with 0 because its
        // letters do not drop the line.
        EXPECT_EQ(cant, (std::map<int64_t, double>{{1, 12.5}, {2, 12.5}, {4, 0}}));
        ASSERT_TRUE(L()->Locate("CodObiect", Variant(2LL)));
        EXPECT_EQ(L()->Fields(fIESIRI1_Denobiect)->AsString(), "Lapte 1L");
        EXPECT_EQ(L()->Fields(fIESIRI1_Tiplinie)->AsString(), "=");
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Proctva)->AsFloat(), 9);
    }
}

TEST_F(IesiriImportXlsDb, ConsumptionLayoutFromTheIniAndAnUnreadableFile)
{
    // The ini moves the layout: columns count from 0, so the identifier is in the first column and
    // the quantity in the second, and reading starts at the first row, since this sheet has no
    // header.
    Fisier("ImportXLS.ini", "[BONCONSUM]\nIDENTIF_NAME=CodIntern\nIDENTIF_COL=0\nCANT_COL=1\nLINIE_START=0\n");
    Fereastra(24);
    AlegeFisier(Scrie("intern.xlsx", {{"P001", "3"}, {"c001", "4"}}));
    std::vector<String> mesaje;
    Mesaj(mesaje);
    String lista;
    ListaFinala(lista);
    f->ImportConsumXLS();
    // the identifying value matches as written: another letter case is unknown
    ASSERT_EQ(L()->RecordCount(), 1);
    EXPECT_EQ(L()->Fields(fIESIRI1_Codobiect)->AsLargeInt(), 1);
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 3);
    ASSERT_EQ(mesaje.size(), 1u);

    Fereastra(24);
    // Plain text under a spreadsheet name: the choice of file succeeds and the reading fails.
    Fisier("rau.xlsx", "nu este un registru");
    AlegeFisier(dir.filePath("rau.xlsx"));
    // The list still holds the unknown-code message of the first import, which would spoil the
    // count below.
    mesaje.clear();
    Mesaj(mesaje);
    f->ImportConsumXLS();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(Shown(mesaje[0]), Shown("Nu pot citi fisierul selectat"));
    EXPECT_EQ(L()->RecordCount(), 0);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// Sheet columns count from 0: remark 7 and cost centre 8 come from the ini, the others from the
// import's own layout. The four rows differ in what they leave out, so each optional column is
// seen both filled and empty.
TEST_F(IesiriImportXlsDb, CashSummaryRowsCarryPriceDiscountVatAndCostCentre)
{
    Exec("INSERT INTO centrecost (codcentru, simbol, denumire) VALUES (94871, 'CC1', 'Centru 1') ON CONFLICT DO "
         "NOTHING");
    // This section names only the two columns given here; the columns not listed still have to be
    // found, since identifier, quantity and price are checked below.
    Fisier("ImportXLS.ini", "[MONETAR]\nOBSERVATII_COL=7\nCENTRUCOST_COL=8\n");
    Fereastra(16);
    // identifier, quantity, price, discount, VAT value, VAT rate, remark, cost centre
    AlegeFisier(Scrie("monetar.xlsx", {{"Nr", "Cod", "Cant", "PU", "Disc", "TVA", "Proc", "Obs", "CC"},
                                       {"1", Paine, "2", "10", "11.9", "", "19", "prima", "cc1"},
                                       {"2", Lapte, "1", "5", "11,9", "0", "19", "", "CC1"},
                                       {"3", Cafea, "1", "4", "", "0.5", "", "", ""},
                                       {"4", Cafea, "1", "4", "", "", "", "", "NUEXISTA"}}));
    f->ImportMonetarXLS();
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_EQ(L()->RecordCount(), 4);
    struct Rand
    {
        double pu, disc, proc;
        bool tvaZero;
        String obs;
        int64_t centru;
    };
    // The cost centre is found whatever its letter case, so cc1 and CC1 both give 94871, and an
    // unknown symbol gives 0. A missing VAT rate ends up as 19, and a missing discount as 0.
    const Rand rand[] = {{10, 11.9, 19, false, "prima", 94871},
                         {5, 11.9, 19, true, "", 94871},
                         {4, 0, 19, false, "", 0},
                         {4, 0, 19, false, "", 0}};
    int i = 0;
    for (L()->First(); !L()->Eof(); L()->Next(), ++i)
    {
        SCOPED_TRACE(i);
        const Rand &r = rand[i];
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Pu)->AsFloat(), r.pu);
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Valdiscpret)->AsFloat(), r.disc);
        EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Proctva)->AsFloat(), i == 2 ? 19 : r.proc);
        // A VAT value of 0 in the sheet is kept as 0, although the row has a price and a rate of
        // 19; it is not taken for an empty cell to be calculated.
        if (r.tvaZero)
        {
            EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Tva)->AsFloat(), 0);
        }
        EXPECT_EQ(L()->Fields(fIESIRI1_Obs)->AsString(), r.obs);
        EXPECT_EQ(L()->Fields(fIESIRI1_Codcentru)->AsLargeInt(), r.centru);
    }
    // the third row's VAT value is taken as it stands
    L()->First();
    L()->Next();
    L()->Next();
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Tva)->AsFloat(), 0.5);
    // the header's discount and the VAT it holds, two rows of 11.9 at 19 %
    EXPECT_DOUBLE_EQ(T()->FieldByName("ValDiscount")->AsFloat(), StrToFloat(Val("SELECT 2 * 11.9")));
    // Two discounts of 11.9 make 23.8 with VAT inside: 23.8 / 1.19 = 20, and 20 x 0.19 = 3.8. The
    // expected values are worked out in SQL so that they follow its decimal arithmetic.
    EXPECT_DOUBLE_EQ(T()->FieldByName("TVADiscount")->AsFloat(),
                     StrToFloat(Val("SELECT round(2 * 11.9 / 1.19 * 0.19, 4)")));
}
} // namespace

namespace
{
// Seeds an invoice of client 7001 with its obligation 94882 of 100, all still to collect, then
// drives the collections command through replaced dialogs. The command's results are read from the
// ObligPIF, Stingere and General tables of the current module and from the document's lines.
class IesiriIncasariDb : public IesiriImportDb
{
protected:
    void SetUp() override
    {
        IesiriImportDb::SetUp();
        // an operated invoice of the client with 100 still to collect
        for (const char *s :
             {"INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, prefixdoc, subunitatea, an, luna, operat, "
              "anulat) VALUES (94880, 19, '88', '2024-01-05', 7001, 'FF', 1793, 2024, 1, 1, 0)",
              "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES (94881, 19, 94880, "
              "0, 1, 200)",
              "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, rest, "
              "resttva, termen, majorari, contbanktranzactie) VALUES (94882, 94881, 7001, 200, 3, 100, 0, 100, 0, "
              "NULL, 0, 0)"})
            Exec(s);
    }
    // The collections command over the client 7001: the amount typed into the dialog's row of the invoice.
    void Incaseaza(double Suma, double *RestVazut = nullptr, double *PreluatVazut = nullptr)
    {
        // Both hooks are set again at each call, because the second one refers to variables of
        // this call and must not be used after it returns.
        f->AlegePartenerIncasare = [] { return int64_t(7001); };
        bool vazut = false;
        f->RuleazaObligPIF = [&](TDataSet *v)
        {
            vazut = true;
            // Reached when the command lists other obligations than the seeded one; cancelling
            // ends the command without writing an amount to a wrong row.
            if (!v->Locate("CODOBLIGPIF", Variant(94882LL)))
            {
                ADD_FAILURE() << "the invoice is not listed";
                return int(mrCancel);
            }
            // The two values are read before the edit, so they are what the command offered and
            // not what the test typed.
            if (RestVazut)
                *RestVazut = v->FieldByName("REST")->AsFloat();
            if (PreluatVazut)
                *PreluatVazut = v->FieldByName("PRELUAT")->AsFloat();
            v->Edit();
            v->FieldByName("PRELUAT")->SetAsFloat(Suma);
            v->Post();
            return int(mrOk);
        };
        f->BAddIncasareClick(nullptr);
        // Fails the test if the command ended before it showed the list.
        EXPECT_TRUE(vazut);
    }
    // The filter is lifted so that rows hidden in the window are counted too, and it stays lifted
    // afterwards.
    static int Randuri(TDataSet *d)
    {
        d->SetFiltered(false);
        return d->RecordCount();
    }
};

// Follows one collection through its life: 40 creates the four records, 25 changes them in place
// and 0 takes them away. The counts after each step matter as much as the amounts, since a second
// set of rows would mean a duplicate collection.
TEST_F(IesiriIncasariDb, ACollectionIsAnObligationALinkAndALine)
{
    // The setting names the article put on the collection's line; with 0 no line is made, as a
    // later test shows.
    Seteaza("ArtIncasUlterior", "3");
    Fereastra(16);
    TIesiriDB *m = IesiriDB;
    Incaseaza(40);
    ASSERT_EQ(Randuri(m->ObligPIF), 1);
    ASSERT_EQ(Randuri(m->Stingere), 1);
    ASSERT_EQ(Randuri(m->General), 1);
    EXPECT_EQ(m->General->FieldByName("Semnificatie")->AsInteger(), 400);
    EXPECT_EQ(m->ObligPIF->FieldByName("Semnificatie")->AsInteger(), 400);
    EXPECT_DOUBLE_EQ(m->ObligPIF->FieldByName("Valoare")->AsFloat(), 40);
    // The direction of the link matters: the invoice is the one settled, and the obligation made
    // by the collection is the one that settles it.
    EXPECT_EQ(m->Stingere->FieldByName("CodStinsPIF")->AsLargeInt(), 94882);
    EXPECT_EQ(m->Stingere->FieldByName("CodStingatorPIF")->AsLargeInt(),
              m->ObligPIF->FieldByName("CodObligPIF")->AsLargeInt());
    ASSERT_EQ(L()->RecordCount(), 1);
    // The line carries the key of the collection's obligation, which ties it to the amounts
    // changed and removed below.
    EXPECT_EQ(L()->FieldByName("CodObligMonetar")->AsLargeInt(), m->ObligPIF->FieldByName("CodObligPIF")->AsLargeInt());
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Pu)->AsFloat(), 40);
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 1);
    const String simbol = L()->Fields(fIESIRI1_Simbolcontserv)->AsString();
    EXPECT_TRUE(simbol.startsWith("(") && simbol.endsWith(")")) << simbol.toStdString();

    // a changed amount: obligation, link and price; the first amount stays shown and as the original price
    double preluat = 0;
    Incaseaza(25, nullptr, &preluat);
    // Opening the list again offers the 40 already taken as the starting amount.
    EXPECT_DOUBLE_EQ(preluat, 40);
    EXPECT_DOUBLE_EQ(m->ObligPIF->FieldByName("Valoare")->AsFloat(), 25);
    // Valoare follows the change to 25 while ValoareAfisata keeps 40; the line does the same with
    // its price and Pretorig.
    EXPECT_DOUBLE_EQ(m->ObligPIF->FieldByName("ValoareAfisata")->AsFloat(), 40);
    EXPECT_DOUBLE_EQ(m->Stingere->FieldByName("Valoare")->AsFloat(), 25);
    L()->First();
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Pu)->AsFloat(), 25);
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Pretorig)->AsFloat(), 40);

    // 0 removes the four
    Incaseaza(0);
    EXPECT_EQ(Randuri(m->ObligPIF), 0);
    EXPECT_EQ(Randuri(m->Stingere), 0);
    EXPECT_EQ(Randuri(m->General), 0);
    EXPECT_EQ(L()->RecordCount(), 0);
}

// Both ways of removing a collection must meet the same refusal once another transaction settles
// it. The test then counts the records, because a refusal after a partial delete would leave a
// link or a line without its obligation.
TEST_F(IesiriIncasariDb, ACollectionThatCashSettlesIsNotTakenApart)
{
    Seteaza("ArtIncasUlterior", "3");
    for (const bool prinDialog : {false, true})
    {
        SCOPED_TRACE(prinDialog ? "amount set back to 0" : "delete button");
        Fereastra(16);
        TIesiriDB *m = IesiriDB;
        Incaseaza(40);
        ASSERT_EQ(Randuri(m->ObligPIF), 1);
        // The window's own key is used for the server rows below, so that the command's search for
        // settlements finds them.
        const int64_t cod = m->ObligPIF->FieldByName("CodObligPIF")->AsLargeInt();
        // a cash receipt's obligation settles the collection (the server sees the collection under its key)
        Exec("DELETE FROM stingere WHERE codstingere = 94883");
        Exec("DELETE FROM obligpif WHERE codobligpif = " + IntToStr(cod));
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, valoare, rest) VALUES (" +
             IntToStr(cod) + ", 94881, 7001, 400, 40, 0)");
        // Here the collection stands on the settled side, the opposite of its part in the link to
        // the invoice. This is the row that forbids the removal.
        Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (94883, " +
             IntToStr(cod) + ", 94882, 40)");
        std::vector<String> mesaje;
        Mesaj(mesaje);
        if (prinDialog)
            Incaseaza(0);
        else
            f->BDelIncasareClick(nullptr);
        ASSERT_EQ(mesaje.size(), 1u);
        EXPECT_EQ(Shown(mesaje[0]),
                  Shown("Sunt tranzactii CASA/BANCA care sting aceasta obligatie de plata !## Nu o poti sterge !"));
        // obligation, group, link and line all kept
        EXPECT_EQ(Randuri(m->ObligPIF), 1);
        EXPECT_EQ(Randuri(m->General), 1);
        EXPECT_EQ(Randuri(m->Stingere), 1);
        EXPECT_EQ(L()->RecordCount(), 1);
        // The next pass inserts the same link key, so the rows have to go.
        Exec("DELETE FROM stingere WHERE codstingere = 94883");
        Exec("DELETE FROM obligpif WHERE codobligpif = " + IntToStr(cod));
    }
}

// A saved cash summary whose collection settled 40 of the invoice: reopened, the invoice is offered with the 40
// back in its rest and as the amount taken; the invoice left with 60, or with nothing when the 40 was its rest.
TEST_F(IesiriIncasariDb, ASavedCollectionReopenedOffersBackWhatItSettled)
{
    Seteaza("ArtIncasUlterior", "0");
    // With 100 the invoice is left with 60 and with 40 it is left with 0. In the second case the
    // invoice has no rest on the server, yet the command still has to list it.
    for (const double valoare : {100.0, 40.0})
    {
        SCOPED_TRACE(valoare);
        Inchide();
        Exec("UPDATE obligpif SET valoare = " + FloatToStr(valoare) + ", rest = " + FloatToStr(valoare - 40) +
             " WHERE codobligpif = 94882");
        // Rows are deleted from the link back to the document and inserted the other way round, so
        // a row is not written before the one it refers to.
        for (const char *s :
             {"DELETE FROM stingere WHERE codstingere = 94887", "DELETE FROM obligpif WHERE codobligpif = 94886",
              "DELETE FROM general WHERE codgeneral = 94885", "DELETE FROM iesiri WHERE codies = 94884",
              "INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, prefixdoc, subunitatea, an, luna, operat, anulat) "
              "VALUES (94884, 16, '89', '2024-01-15', 'MS', 1793, 2024, 1, 1, 0)",
              "INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, semnificatie) VALUES (94885, 16, 94884, "
              "0, 1, 400)",
              "INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, rest, "
              "resttva, termen, majorari, contbanktranzactie) VALUES (94886, 94885, 7001, 400, 3, 40, 0, 0, 0, NULL, "
              "0, 0)",
              "INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (94887, 94882, 94886, "
              "40)"})
            Exec(s);
        ASSERT_TRUE(DeschideIesire(94884, 16));
        Raspunsuri(IesiriDB);
        T()->NetEdit();
        // The document already exists, so the window is built over the module opened above instead
        // of through Fereastra, which the other tests use to start a document.
        f = std::make_unique<TFrmIesiri>(nullptr);
        f->Show();
        h.ProcessMessages();
        TIesiriDB *m = IesiriDB;
        ASSERT_EQ(Randuri(m->Stingere), 1);
        // Starting at -1 keeps a value that was not filled in apart from a true 0.
        double rest = -1, preluat = -1;
        Incaseaza(25, &rest, &preluat);
        // The offered rest is the server's rest plus the 40 of this document: 60 + 40 = 100, or 0
        // + 40 = 40.
        EXPECT_DOUBLE_EQ(rest, valoare);
        EXPECT_DOUBLE_EQ(preluat, 40);
        // the saved collection changed, no second one made
        ASSERT_EQ(Randuri(m->ObligPIF), 1);
        EXPECT_EQ(m->ObligPIF->FieldByName("CodObligPIF")->AsLargeInt(), 94886);
        EXPECT_DOUBLE_EQ(m->ObligPIF->FieldByName("Valoare")->AsFloat(), 25);
        ASSERT_EQ(Randuri(m->Stingere), 1);
        EXPECT_DOUBLE_EQ(m->Stingere->FieldByName("Valoare")->AsFloat(), 25);
        EXPECT_EQ(Randuri(m->General), 1);
        Inchide();
    }
}

TEST_F(IesiriIncasariDb, WithoutTheCollectionArticleNoLineAndNoBalanceSaysSo)
{
    Seteaza("ArtIncasUlterior", "0");
    Fereastra(16);
    Incaseaza(40);
    // The obligation is made all the same; only the document's line depends on the article.
    EXPECT_EQ(Randuri(IesiriDB->ObligPIF), 1);
    EXPECT_EQ(L()->RecordCount(), 0);

    Exec("UPDATE obligpif SET rest = 0 WHERE codobligpif = 94882");
    Fereastra(16);
    // The hooks are set by hand because Incaseaza would fail when its list is not shown, which is
    // what is expected here.
    f->AlegePartenerIncasare = [] { return int64_t(7001); };
    f->RuleazaObligPIF = [](TDataSet *)
    {
        ADD_FAILURE() << "no dialog expected";
        return int(mrCancel);
    };
    std::vector<String> mesaje;
    Mesaj(mesaje);
    f->BAddIncasareClick(nullptr);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(Shown(mesaje[0]), Shown("Clientul selectat nu are solduri de stins"));
}
} // namespace

namespace
{
// Builds document lines and their delivery groups in chosen states for the commands on unresolved
// groups. Linie has to come first, since Grup takes over the group made for the line or appends
// another one to it.
class IesiriNerezolvateDb : public IesiriImportDb
{
protected:
    static int64_t Linie(int64_t Obiect, double Cant, double PU, const char *Tip = "=", double Paritate = 1)
    {
        L()->Append();
        L()->Fields(fIESIRI1_Indexlocal)->SetAsInteger(L()->RecordCount() + 1);
        L()->Fields(fIESIRI1_Tiplinie)->SetAsString(Tip);
        L()->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(Obiect);
        L()->Fields(fIESIRI1_Paritate)->SetAsFloat(Paritate);
        L()->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        L()->Fields(fIESIRI1_Proctva)->SetAsFloat(19);
        // The value is written along with quantity and price, so a test can check that it follows
        // when the quantity changes.
        L()->Fields(fIESIRI1_Valoare)->SetAsFloat(Cant * PU);
        L()->Post();
        return L()->Fields(fIESIRI1_Codies1)->AsLargeInt();
    }
    // A delivery group of the line: the one the engine made first, then new ones.
    static int64_t Grup(int64_t CodIes1, double Cant, int Rezolvat, bool Nou = false, const char *Den = "Articol",
                        double Paritate = 1)
    {
        // Without Nou the line's existing group is edited; appending there would leave one group
        // more than the test describes.
        if (!Nou && G()->Locate("CodIesInt1", Variant(static_cast<long long>(CodIes1))))
            G()->Edit();
        else
        {
            G()->Append();
            // A new group has to name its line; the edited one already does.
            G()->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(CodIes1);
        }
        G()->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        G()->Fields(fLIVRTOT_Paritate)->SetAsFloat(Paritate);
        G()->Fields(fLIVRTOT_Gest)->SetAsLargeInt(1);
        G()->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(1);
        G()->Fields(fLIVRTOT_DenObiect)->SetAsString(Den);
        G()->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(Rezolvat);
        G()->Post();
        // The key is taken after Post and lets a test find the group again when it has been moved
        // to another line.
        return G()->Fields(fLIVRTOT_CodLivrTot)->AsLargeInt();
    }
    static bool Pe(TDataSet *d, const char *Camp, int64_t Cod)
    {
        return d->Locate(Camp, Variant(static_cast<long long>(Cod)));
    }
};

// Four lines cover the outcomes: partly unresolved, wholly unresolved, wholly resolved, and a
// service. The first holds 2 x 2 = 4 resolved stock units, and at the line's own parity of 2 that
// makes a quantity of 2, down from 5.
TEST_F(IesiriNerezolvateDb, DeletedUnresolvedGroupsAreKeptAndTheLinesBalanced)
{
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsInteger(7001); });
    // two groups, one unresolved: the line keeps the resolved stock units over its parity
    const int64_t doua = Linie(1, 5, 2, "=", 2);
    Grup(doua, 2, 1, false, "Paine", 2);
    Grup(doua, 3, 0, true, "Paine d'acasa", 1);
    // its only group unresolved: the line goes
    const int64_t goala = Linie(2, 4, 3);
    Grup(goala, 4, 0);
    // resolved: untouched
    const int64_t buna = Linie(4, 1, 8);
    Grup(buna, 1, 1);
    // a service line is never balanced
    const int64_t serviciu = Linie(3, 1, 50, "S");
    // With false the lines are balanced one by one; true is the variant that drops whole orders.
    f->StergereArticoleNerezolvate(nullptr, false);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // 2 groups x 2 parity = 4 stock units: quantity 4 / 2
    ASSERT_TRUE(Pe(L(), "CodIes1", doua));
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 2);
    EXPECT_FALSE(Pe(L(), "CodIes1", goala));
    ASSERT_TRUE(Pe(L(), "CodIes1", buna));
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 1);
    ASSERT_TRUE(Pe(L(), "CodIes1", serviciu));
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 1);
    // Groups of the other lines may be hidden by the filter, and the check has to see them all.
    G()->SetFiltered(false);
    for (G()->First(); !G()->Eof(); G()->Next())
    {
        EXPECT_NE(G()->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 0);
    }
    // the deleted groups (the second one's quantity as the line's engine keeps it), the apostrophe made a blank
    EXPECT_EQ(Val("SELECT string_agg(denobiect || ':' || cant || ':' || client, ',' ORDER BY cant) FROM "
                  "tmp_livr_nerezolvate"),
              "Articol:4:Client SRL,Paine d acasa:6:Client SRL");
}

// Under "ListareNerezolvate" 1 the deleted groups are offered for printing: declined, nothing is printed; accepted,
// the list of unresolved deliveries is printed over what the run deleted.
TEST_F(IesiriNerezolvateDb, TheDeletedGroupsArePrintedWhenTheUserAsks)
{
    Seteaza("ListareNerezolvate", "1");
    std::vector<int64_t> tiparite;
    // OnPrint takes the place of real printing and notes which list was asked for. It belongs to
    // the class and not to this window, so it is cleared at the end of the test, before the vector
    // it refers to is gone.
    TMPrintDialog::OnPrint = [&tiparite](TMPrintDialog &d, bool)
    {
        tiparite.push_back(d.Lista()->FID);
        return true;
    };
    Fereastra(19, [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsInteger(7001); });
    // Declining comes first, so the empty print list proves something; the second pass then
    // expects exactly one entry.
    for (const bool da : {false, true})
    {
        SCOPED_TRACE(da);
        const int64_t linie = Linie(2, 4, 3);
        Grup(linie, 4, 0, false, da ? "Cui" : "Surub");
        std::vector<String> intrebari;
        Mesaj(intrebari, !da);
        // The print dialog is queued only when the question is answered with yes; after a no it
        // must not appear.
        if (da)
            h.ExpectModal([this](TCustomForm &form) { h.Click(dynamic_cast<TMPrintDialog &>(form).OKButton); });
        f->StergereArticoleNerezolvate(nullptr, false);
        EXPECT_EQ(h.PendingExpectations(), 0);
        ASSERT_EQ(intrebari.size(), 1u);
        EXPECT_EQ(Shown(intrebari[0]), Shown("Listezi articolele sterse ?"));
        EXPECT_EQ(tiparite, da ? std::vector<int64_t>{396} : std::vector<int64_t>{});
        // The second run leaves Cui alone and not both names, so the table holds the last run's
        // groups and does not collect them.
        EXPECT_EQ(Val("SELECT string_agg(denobiect, ',') FROM tmp_livr_nerezolvate"), da ? "Cui" : "Surub");
    }
    TMPrintDialog::OnPrint = nullptr;
}

// Order 94895 has two lines and loses both, although the second is fully resolved. Order 94896
// also has an unresolved group, but that group names no order line, so its line is only lowered
// from 6 to 4.
TEST_F(IesiriNerezolvateDb, TheOrderVariantDropsEveryLineOfAnOrderThatLostAGroup)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (94895, 52), (94896, 52) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (94890, 94895), (94891, 94895), (94892, 94896) ON "
         "CONFLICT DO NOTHING");
    Fereastra(19);
    // Ties a document line to an order line with a quantity, which has to follow the line when it
    // is balanced.
    auto legatura = [](int64_t Linie, int64_t LinieCmd, double Cant)
    {
        IesiriDB->IesLink->Append();
        IesiriDB->IesLink->FieldByName("CodIes1")->SetAsLargeInt(Linie);
        IesiriDB->IesLink->FieldByName("CodLinieComanda")->SetAsLargeInt(LinieCmd);
        IesiriDB->IesLink->FieldByName("Cant")->SetAsFloat(Cant);
        IesiriDB->IesLink->Post();
    };
    // order 94895: one line loses a group, its other line is resolved; order 94896 only balanced
    const int64_t pierde = Linie(1, 5, 2), intreaga = Linie(2, 3, 2), alta = Linie(4, 6, 1);
    legatura(pierde, 94890, 5);
    legatura(intreaga, 94891, 3);
    legatura(alta, 94892, 6);
    Grup(pierde, 2, 1);
    const int64_t g = Grup(pierde, 3, 0, true);
    ASSERT_TRUE(Pe(G(), "CodLivrTot", g));
    G()->Edit();
    // This field on the deleted group is what marks the order as incomplete.
    G()->Fields(fLIVRTOT_CodLinieComanda)->SetAsLargeInt(94890);
    G()->Post();
    Grup(intreaga, 3, 1);
    Grup(alta, 4, 1);
    Grup(alta, 2, 0, true);
    f->StergereArticoleNerezolvate(nullptr, true);
    EXPECT_FALSE(Pe(L(), "CodIes1", pierde));
    EXPECT_FALSE(Pe(L(), "CodIes1", intreaga));
    ASSERT_TRUE(Pe(L(), "CodIes1", alta));
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 4);
    // the order link follows the balanced quantity
    ASSERT_TRUE(Pe(IesiriDB->IesLink, "CodIes1", alta));
    // Left at 6, the link would claim more of the order than the line now delivers.
    EXPECT_DOUBLE_EQ(IesiriDB->IesLink->FieldByName("Cant")->AsFloat(), 4);
}

TEST_F(IesiriNerezolvateDb, SplittingMovesExactlyTheUnresolvedQuantityToANewLine)
{
    Fereastra(19);
    const int64_t linie = Linie(1, 5, 2);
    Grup(linie, 3, 1);
    const int64_t g = Grup(linie, 2, 0, true);
    // a group covering its whole line is not split off
    const int64_t toata = Linie(2, 4, 3);
    const int64_t gt = Grup(toata, 4, 0);
    // The highest index is noted before the split, since the new line has to get the next one.
    int64_t index = 0;
    for (L()->First(); !L()->Eof(); L()->Next())
        index = std::max(index, L()->Fields(fIESIRI1_Indexlocal)->AsLargeInt());
    f->GenerareLiniiNerezolvate();
    // Two lines became three: one split and not two.
    ASSERT_EQ(L()->RecordCount(), 3);
    ASSERT_TRUE(Pe(L(), "CodIes1", linie));
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Valoare)->AsFloat(), 6);
    ASSERT_TRUE(Pe(G(), "CodLivrTot", g));
    // The group itself is moved, keeping its key; the line it now names is the new one.
    const int64_t noua = G()->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt();
    EXPECT_NE(noua, linie);
    ASSERT_TRUE(Pe(L(), "CodIes1", noua));
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Cant)->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(L()->Fields(fIESIRI1_Valoare)->AsFloat(), 4);
    EXPECT_EQ(L()->Fields(fIESIRI1_Codobiect)->AsLargeInt(), 1);
    EXPECT_EQ(L()->Fields(fIESIRI1_Indexlocal)->AsLargeInt(), index + 1);
    // The group repeats its line's index, so it has to change together with the line key.
    EXPECT_EQ(G()->Fields(fLIVRTOT_IndexMaster)->AsLargeInt(), index + 1);
    ASSERT_TRUE(Pe(G(), "CodLivrTot", gt));
    EXPECT_EQ(G()->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt(), toata);
}

// Group ga starts without unit and type, gb without type only. The unit command fills ga and
// leaves gb in unit 1; the type command then fills both but resolves only ga, and value honouring
// finally resolves gb.
TEST_F(IesiriNerezolvateDb, UnitAndTypeGoOnlyToGroupsWithoutThem)
{
    Fereastra(19);
    const int64_t a = Linie(1, 1, 2), b = Linie(2, 1, 2);
    const int64_t ga = Grup(a, 1, 0), gb = Grup(b, 1, 0);
    ASSERT_TRUE(Pe(G(), "CodLivrTot", ga));
    G()->Edit();
    G()->Fields(fLIVRTOT_Gest)->SetAsLargeInt(0);
    G()->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(0);
    // The two groups get different MG values, and it is the one with 5 that the type command
    // resolves later.
    G()->Fields(fLIVRTOT_MG)->SetAsInteger(5);
    G()->Post();
    ASSERT_TRUE(Pe(G(), "CodLivrTot", gb));
    G()->Edit();
    G()->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(0);
    G()->Fields(fLIVRTOT_MG)->SetAsInteger(1);
    G()->Post();
    // One row serves as the answer to both choosers: it holds a unit with its name and a type. The
    // table must outlive both commands, since the hook returns its address.
    TMemTable ales(nullptr);
    ales.FieldDefs().Add("CodGest", ftInteger);
    ales.FieldDefs().Add("Den_Gest", ftString, 40);
    ales.FieldDefs().Add("CodIoArt", ftInteger);
    ales.CreateDataSet();
    ales.Append();
    ales.Fields(0)->SetAsInteger(2);
    ales.Fields(1)->SetAsString("Depozit central");
    ales.Fields(2)->SetAsInteger(1);
    ales.Post();
    f->AlegeDinCautare = [&ales](TQlvDBDataConnection *) { return static_cast<TDataSet *>(&ales); };
    f->SetGestLivrFaraGest();
    ASSERT_TRUE(Pe(G(), "CodLivrTot", ga));
    EXPECT_EQ(G()->Fields(fLIVRTOT_Gest)->AsLargeInt(), 2);
    // A unit alone does not resolve the group; the type is still missing.
    EXPECT_EQ(G()->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 0);
    ASSERT_TRUE(Pe(G(), "CodLivrTot", gb));
    EXPECT_EQ(G()->Fields(fLIVRTOT_Gest)->AsLargeInt(), 1);
    // the type resolves only the value-only group
    f->SetCodIoArtLivrFaraGest();
    ASSERT_TRUE(Pe(G(), "CodLivrTot", ga));
    EXPECT_EQ(G()->Fields(fLIVRTOT_CodIoArt)->AsLargeInt(), 1);
    EXPECT_EQ(G()->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 1);
    EXPECT_TRUE(G()->Fields(fLIVRTOT_DenGestIoArt)->AsString().startsWith("Depozit central\r"));
    ASSERT_TRUE(Pe(G(), "CodLivrTot", gb));
    EXPECT_EQ(G()->Fields(fLIVRTOT_CodIoArt)->AsLargeInt(), 1);
    EXPECT_EQ(G()->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 0);
    // value honouring with no type set does nothing
    Seteaza("CodIoArtVal", "0");
    f->Setaretipcontabilonorarevaloriclaarticolelenerezolvate1Click(nullptr);
    EXPECT_EQ(G()->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 0);
    Seteaza("CodIoArtVal", "1");
    f->Setaretipcontabilonorarevaloriclaarticolelenerezolvate1Click(nullptr);
    ASSERT_TRUE(Pe(G(), "CodLivrTot", gb));
    EXPECT_EQ(G()->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 1);
}
} // namespace

namespace
{
TEST_F(IesiriNerezolvateDb, TypeCommandsRefusedWithoutTheirRights)
{
    // A type is set so that a group left unresolved comes from the refused right, since value
    // honouring does nothing without one.
    Seteaza("CodIoArtVal", "1");
    Fereastra(19);
    const int64_t g = Grup(Linie(1, 1, 2), 1, 0);
    struct Caz
    {
        const char *nume, *drept;
        std::function<void()> comanda;
    };
    const Caz cazuri[] = {
        {"value honouring", "TIPCONTNEDESC",
         [this] { f->Setaretipcontabilonorarevaloriclaarticolelenerezolvate1Click(nullptr); }},
        {"accounting type of the unresolved", "TIPCONTNEDESC",
         [this] { f->Setaretipcontabillaarticolelenerezolvate1Click(nullptr); }},
        {"intermediate type", "TIPCONTINTERM",
         [this] { f->Setaretipcontabilintermediarlaarticolelenevalorice1Click(nullptr); }},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The rights table holds just the right under test with access 0, so each command is
        // refused for its own right.
        TMemTable drepturi(nullptr);
        drepturi.FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        drepturi.FieldDefs().Add("ACCES", ftInteger);
        drepturi.CreateDataSet();
        drepturi.AppendRecord({String(c.drept), 0});
        drepturi.SetIndexFieldNames("CODEXTERNFUNCTIE");
        TMemTable *vechi = DrepturiAccess;
        const int64_t user = QLVDB_UserCode;
        DrepturiAccess = &drepturi;
        QLVDB_UserCode = 1;
        std::vector<String> mesaje;
        Mesaj(mesaje);
        c.comanda();
        // The globals are put back right after the command and before the checks, because the
        // table is local to this pass.
        DrepturiAccess = vechi;
        QLVDB_UserCode = user;
        // One message and an unchanged group together show that the command stopped at the
        // refusal.
        EXPECT_EQ(mesaje.size(), 1u);
        EXPECT_EQ(h.PendingExpectations(), 0);
        ASSERT_TRUE(Pe(G(), "CodLivrTot", g));
        EXPECT_EQ(G()->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 0);
    }
}
} // namespace

namespace
{
// A type of goods of its own (the month's configuration takes it), positions of bread in it, and the window's
// groups of three lines of that type in one unit: a's first and c's resolved, the rest open.
class IesiriNerezolvateStocDb : public IesiriNerezolvateDb
{
protected:
    void SetUp() override
    {
        IesiriNerezolvateDb::SetUp();
        // The type, its account and the monthly rows are valid from January 2020, so they are in
        // force in January 2024, the month of the documents here.
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (94901, 'Marfa')");
        Exec("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (94901, '371', 0)");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (94901, 94901, 2020, 1)");
        Exec("INSERT INTO ioart1 (codioart1, codioart, cont, mg, anstart, lunastart) VALUES (94901, 94901, 94901, 0, "
             "2020, 1)");
    }
    // Two positions in unit Gest: 4 at 7 (94911), then 6 at 8 (94912).
    void Pozitii(int64_t Gest)
    {
        Exec("INSERT INTO nir (codnir, gest, operat, datanir) VALUES (94910, " + IntToStr(Gest) + ", 1, '2024-01-02')");
        // The two positions differ in price and date, so the stored values show which one was used
        // first and how much of it was taken.
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest, pret, adaos, dataachiz, "
             "umsec) VALUES (94911, 94910, 1, 94901, 4, 4, 7, 0, '2024-01-02', 1), (94912, 94910, 1, 94901, 6, 6, 8, 0, "
             "'2024-01-03', 1)");
    }
    // The window's groups in unit Gest; what the open ones hold (quantity times parity).
    double Grupuri(int64_t Gest)
    {
        const int64_t a = Linie(1, 5, 10), b = Linie(1, 2, 12), c = Linie(1, 1, 9);
        Grup(a, 2, 1);
        Grup(a, 1.5, 0, true, "Paine", 2);
        Grup(b, 2, 0);
        Grup(c, 1, 1);
        G()->SetFiltered(false);
        for (G()->First(); !G()->Eof(); G()->Next())
        {
            G()->Edit();
            G()->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(1);
            G()->Fields(fLIVRTOT_Gest)->SetAsLargeInt(Gest);
            G()->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(94901);
            G()->Fields(fLIVRTOT_MG)->SetAsInteger(0);
            G()->Post();
        }
        // the type set reopens the groups: the resolved ones are set again after it
        bool primul = true;
        // What is open is added up from the stored groups and not from the arguments above,
        // because the window may restate a quantity when a group is posted.
        double deschis = 0;
        for (G()->First(); !G()->Eof(); G()->Next())
        {
            const int64_t l = G()->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt();
            // Line a has two groups and only the first one met is resolved, which is why the flag
            // is lowered at the first row of a.
            const bool rezolvat = l == c || (l == a && primul);
            if (l == a)
                primul = false;
            G()->Edit();
            G()->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(rezolvat ? 1 : 0);
            G()->Post();
            if (!rezolvat)
                deschis += G()->Fields(fLIVRTOT_Cant)->AsFloat() * G()->Fields(fLIVRTOT_Paritate)->AsFloat();
        }
        return deschis;
    }
    // The generators' session logs in with the application account; what the journal says is answered.
    static void CaAplicatia(const std::function<void()> &Comanda)
    {
        const char *parola = std::getenv("QLV_APP_PASSWORD");
        SetAppAccount({"qlvapp", parola && *parola ? parola : "qlvapp"});
        MsgDlgUnattended = true;
        Comanda();
        MsgDlgUnattended = false;
        SetAppAccount({});
    }
};

// The transfer command over the window's open groups: the source unit and type chosen in the picker, the transfer
// written in the generators' own session; the quantities of the unresolved groups (times their parity) go out of
// the source and into their destination units, equal at three decimals to the SQL sums of the stored rows, and the
// document's value is the SQL sum of its receipts' positions.
TEST_F(IesiriNerezolvateStocDb, TheTransferTakesTheUnresolvedQuantitiesFromTheChosenSource)
{
    // The goods lie in unit 3 while the groups ask for them in unit 1. If 5 are open, the first
    // position gives 4 at 7 and the second 1 at 8, a value of 36.
    Pozitii(3);
    Fereastra(19);
    const double deschis = Grupuri(1);
    ASSERT_GT(deschis, 0);
    // More than 4 + 6 = 10 could not be covered from the two positions, and the sums below would
    // no longer hold.
    ASSERT_LE(deschis, 10) << "the source holds 10";
    // The highest key is noted first, so a transfer posted by this run can be told from older
    // ones.
    const String inainte = Val("SELECT COALESCE(max(codtransf), 0) FROM transf");
    h.ExpectModal(
        [this](TCustomForm &form)
        {
            auto &p = dynamic_cast<TFrmSelGestIOArt &>(form);
            p.bGest->SetKeyValue(3);
            p.bIOArt->SetKeyValue(94901);
            h.Click(p.BOk);
        });
    CaAplicatia([this] { f->Generaretransferpentruarticolelenerezolvate1Click(nullptr); });
    EXPECT_EQ(h.PendingExpectations(), 0);
    const String id = Val("SELECT COALESCE(max(codtransf), 0) FROM transf");
    ASSERT_NE(id, inainte) << "no transfer posted";
    EXPECT_EQ(Val("SELECT tipdoc || ':' || operat FROM transf WHERE codtransf = " + id), "12:1");
    // what the open groups hold (quantity times parity) out of the source, oldest position first
    const String q = FloatToStr(deschis).replace(',', '.');
    EXPECT_EQ(Val("SELECT sum(l1.cant)::numeric(12, 3)::text FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr "
                  "WHERE l.codtransf = " + id),
              Val("SELECT (" + q + ")::numeric(12, 3)::text"));
    // The older position is emptied before the newer is touched: with 5 open the rests are 0 and
    // 5, as greatest(4 - 5, 0) and least(6, 10 - 5) give.
    EXPECT_EQ(Val("SELECT string_agg(rest::numeric(12, 3)::text, ',' ORDER BY codnirstoc) FROM nirstoc WHERE "
                  "codnirstoc IN (94911, 94912)"),
              Val("SELECT greatest(4 - " + q + ", 0)::numeric(12, 3) || ',' || least(6, 10 - " + q +
                  ")::numeric(12, 3)"));
    EXPECT_EQ(Val("SELECT sum(cant)::numeric(12, 3)::text FROM transf1 WHERE codtransf = " + id),
              Val("SELECT sum(s.cantnir)::numeric(12, 3)::text FROM nirstoc s JOIN nir n ON n.codnir = s.codnir WHERE "
                  "n.codtransf = " + id));
    // The receipts of the transfer carry the groups' unit and type, not the source unit.
    EXPECT_EQ(Val("SELECT string_agg(DISTINCT n.gest || ':' || s.codioart, ',') FROM nirstoc s JOIN nir n ON "
                  "n.codnir = s.codnir WHERE n.codtransf = " + id),
              "1:94901");
    EXPECT_EQ(Val("SELECT valdoc::numeric(12, 2)::text FROM transf WHERE codtransf = " + id),
              Val("SELECT round(sum(s.cantnir * s.pret), 2)::text FROM nirstoc s JOIN nir n ON n.codnir = s.codnir "
                  "WHERE n.codtransf = " + id));
    // 7 for what the first position gives, 8 after
    EXPECT_EQ(Val("SELECT round(sum(s.cantnir * s.pret), 2)::text FROM nirstoc s JOIN nir n ON n.codnir = s.codnir "
                  "WHERE n.codtransf = " + id),
              Val("SELECT round(7 * least(" + q + ", 4) + 8 * greatest(" + q + " - 4, 0), 2)::text"));
}
} // namespace

namespace
{
// The stock-increase command: refused without a document date; with one, its number books are asked of their
// dialog: cancelling it posts nothing; confirming it with a typed number posts the note under that number: its
// quantity is what the open groups hold (an SQL sum of its lines, at three decimals), its value the SQL sum of its
// lines, and the window's open groups and delivery rows are tied to the position it delivered from.
TEST_F(IesiriNerezolvateStocDb, TheStockIncreaseCoversTheOpenGroupsFromTheirPosition)
{
    // This time the positions lie in unit 1, the groups' own unit, since the note delivers from
    // where the goods are needed.
    Pozitii(1);
    Fereastra(19);
    const double deschis = Grupuri(1);
    ASSERT_GT(deschis, 0);
    const String note = "SELECT count(*) FROM iesiri WHERE tipdoc = 15";
    // Compared after the cancelled run and again after the confirmed one, so it must be read
    // before either.
    const String inainte = Val(note);
    T()->Fields(fIESIRI_Datadoc)->Clear();
    std::vector<String> mesaje;
    Mesaj(mesaje);
    f->Generaremariredestocpentruarticolelenerezolvate1Click(nullptr);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(Shown(mesaje[0]), Shown("Introdu data document !!"));
    T()->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 15));
    h.ExpectModal(
        [this](TCustomForm &form)
        {
            auto &d = dynamic_cast<TECarneteMarireStoc &>(form);
            EXPECT_EQ(ECarneteMarireStoc, &d) << "the dialog is known while shown";
            EXPECT_EQ(d.Caption(), "Carnete pentru marire de stoc");
            h.Click(d.BRenunt);
        });
    // The dialog comes from inside the command, so its answer was queued above; cancelling there
    // has to end the run before anything is written.
    CaAplicatia([this] { f->Generaremariredestocpentruarticolelenerezolvate1Click(nullptr); });
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Val(note), inainte) << "cancelled: nothing posted";
    EXPECT_EQ(ECarneteMarireStoc, nullptr);

    double numar = 0;
    h.ExpectModal(
        [this, &numar](TCustomForm &form)
        {
            auto &d = dynamic_cast<TECarneteMarireStoc &>(form);
            TDataSet *r = d.Ds->DataSet();
            ASSERT_NE(r, nullptr);
            // The proposed number is kept, as it is both the value to return to and the base of
            // the number typed later.
            const double propus = r->FieldByName("NrDoc")->AsFloat();
            ASSERT_GT(r->FieldByName("CarnetDoc")->AsLargeInt(), 0) << "the user's book of stock increases";
            ASSERT_GT(propus, 0) << "with its next free number";
            if (r->State() != dsEdit && r->State() != dsInsert)
                r->Edit();
            // a number the book does not hold free: its proposal declined brings the previous number back
            std::vector<String> intrebari;
            Mesaj(intrebari);
            Mesaj(intrebari, true);
            // CaAplicatia has boxes answered without a user; this is switched off so that the
            // questions raised by the number field reach the two queued answers.
            MsgDlgUnattended = false;
            // Setting the field starts the check at once: the first question is accepted, the
            // proposal that follows is declined, and the old number is back before the next
            // statement.
            r->FieldByName("NrDoc")->SetAsFloat(987654321);
            EXPECT_EQ(r->FieldByName("NrDoc")->AsFloat(), propus);
            ASSERT_EQ(intrebari.size(), 2u);
            EXPECT_EQ(Shown(intrebari[0]), Shown("Modifici numar document ?"));
            // a free one, confirmed, is taken; the series is the user's to type
            Mesaj(intrebari);
            numar = propus + 3;
            r->FieldByName("NrDoc")->SetAsFloat(numar);
            // Switched on again before the command goes on, since no answers are queued for the
            // boxes that may follow the dialog.
            MsgDlgUnattended = true;
            // The list keeps growing across both attempts: two questions for the refused number
            // and one for the free number.
            EXPECT_EQ(intrebari.size(), 3u);
            EXPECT_EQ(r->FieldByName("NrDoc")->AsFloat(), numar);
            r->FieldByName("SeriaDoc")->SetAsString("MS");
            h.Click(d.BStart);
        });
    CaAplicatia([this] { f->Generaremariredestocpentruarticolelenerezolvate1Click(nullptr); });
    EXPECT_EQ(h.PendingExpectations(), 0);
    const String id = Val("SELECT COALESCE(max(codies), 0) FROM iesiri WHERE tipdoc = 15");
    // Exactly one more than before: the cancelled attempt added nothing, and all open groups share
    // a single note.
    ASSERT_EQ(Val(note), IntToStr(StrToInt64(inainte) + 1)) << "confirmed: one note";
    EXPECT_EQ(Val("SELECT nrdoc || ':' || seriadoc || ':' || prefixdoc FROM iesiri WHERE codies = " + id),
              FloatToStr(numar) + ":MS:PV");
    const String q = FloatToStr(deschis).replace(',', '.');
    // The open quantity is measured in stock units, quantity times parity, and the note's lines
    // have to add up to it.
    EXPECT_EQ(Val("SELECT sum(cant)::numeric(12, 3)::text FROM iesiri1 WHERE codies = " + id),
              Val("SELECT (" + q + ")::numeric(12, 3)::text"));
    EXPECT_EQ(Val("SELECT valdoc::numeric(12, 2)::text FROM iesiri WHERE codies = " + id),
              Val("SELECT round(sum(pu * cant), 2)::text FROM iesiri1 WHERE codies = " + id));
    // the oldest position takes it
    EXPECT_EQ(Val("SELECT string_agg(DISTINCT l1.codnirstoc::text, ',') FROM livr1 l1 JOIN livr l ON l.codlivr = "
                  "l1.codlivr WHERE l.codies = " + id),
              "94911");
    G()->SetFiltered(false);
    for (G()->First(); !G()->Eof(); G()->Next())
    {
        // The filter is off, so this covers the groups of all three lines, including those that
        // were open before the command.
        EXPECT_EQ(G()->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 1);
    }
    // The delivery rows are a separate table under the groups; a resolved group without a row on
    // position 94911 would not be tied to any stock.
    TDataSet *l1 = IesiriDB->Livr1;
    l1->SetFiltered(false);
    int legate = 0;
    for (l1->First(); !l1->Eof(); l1->Next())
        if (l1->Fields(fLIVR1_CodNirStoc)->AsLargeInt() == 94911)
            ++legate;
    EXPECT_GT(legate, 0) << "the window's delivery rows tied to the position";
}
} // namespace
