// The sales window's imports over the sandbox: the day files of the point-of-sale programs summed per product,
// section and price and resolved by the articles' external codes (a section naming a management unit moves the
// delivery there), and the spreadsheet imports of consumption and cash-register summaries.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/WinOpenDlg.h"
#include "lists/ListaExport.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Dbf.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <map>
#include <tuple>
#include <vector>

namespace
{
using doctests::Shown;

// the seed's bread, milk and coffee by their external codes
const char *const Paine = "5940000000011", *const Lapte = "5940000000028", *const Cafea = "5940000000042";

class IesiriImportDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriImportDb() : IesiriFrmDbBase(94870) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        vechi = ProgramFolder();
        platform::SetProgramFolder(dir.path() + "/");
    }
    void TearDown() override
    {
        platform::SetProgramFolder(vechi);
        IesiriFrmDbBase::TearDown();
    }
    static TQlvDBDetailTable *L() { return IesiriDB->Iesiri1; }
    static TQlvDBDetailTable *G() { return IesiriDB->LivrTot; }
    void Fisier(const String &Nume, const String &Text)
    {
        QFile q(dir.filePath(Nume));
        ASSERT_TRUE(q.open(QIODevice::WriteOnly | QIODevice::Truncate));
        q.write(Text.toUtf8());
    }
    // The folder chooser answers with the test's folder.
    void AlegeDosar()
    {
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
        h.ExpectModal(
            [this, &Texte, Nu](TCustomForm &form)
            {
                auto &f = dynamic_cast<TMessageForm &>(form);
                Texte.push_back(f.MsgLAbel->Caption());
                h.Click(Nu ? f.BtnNu : (f.BtnOk && f.BtnOk->Visible() ? f.BtnOk : f.BtnDa));
            });
    }
    // product code -> (quantity, price) of the document's lines, one entry a line
    std::multimap<int64_t, std::pair<double, double>> Linii() const
    {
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
        for (size_t i = 0; i < c.mesaje.size(); ++i)
            Mesaj(mesaje);
        f->DoImportVanzariPos(c.tip);
        EXPECT_EQ(h.PendingExpectations(), 0);
        ASSERT_EQ(mesaje.size(), c.mesaje.size());
        for (size_t i = 0; i < mesaje.size(); ++i)
        {
            EXPECT_EQ(Shown(mesaje[i]), Shown(c.mesaje[i]));
        }
        EXPECT_EQ(Linii(), c.linii);
        EXPECT_FALSE(f->flgFromImport);
        QFile::remove(dir.filePath(c.fisier));
    }
    // the folder is kept for the program's next import
    EXPECT_EQ(ReadDefaultValue("IMPORT_posSapel", "CaleImport", "Defaults.Ini"), dir.path());
}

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
        EXPECT_EQ(Val("SELECT count(*) FROM tmp_import_pos"), "3");
    }
}

TEST_F(IesiriImportDb, SectionNamingAManagementUnitMovesTheDelivery)
{
    Exec("UPDATE ngest SET simbol = 'DEP' WHERE codgest = 2");
    Fereastra(16);
    Fisier("20240115.TXT", String("0;1;2;") + Paine + ";2;6;6;DEP;8;9\n0;1;2;" + Lapte + ";1;3;6;NIMIC;8;9\n");
    AlegeDosar();
    f->DoImportVanzariPos(posNovelli);
    ASSERT_EQ(L()->RecordCount(), 2);
    for (L()->First(); !L()->Eof(); L()->Next())
    {
        const int64_t obiect = L()->Fields(fIESIRI1_Codobiect)->AsLargeInt();
        SCOPED_TRACE(obiect);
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
    EXPECT_EQ(TFrmIesiri::GetNameFromDate(EncodeDate(2025, 1, 5)), "tf250105.dbf");
    auto tabel = [&](bool CuFactor)
    {
        platform::DbfTable t;
        t.Fields = {{"ITEMNUM1", 'C', 20}, {"DATE", 'D', 8}, {"UNITPRICE", 'N', 10, 2}, {"DEPT", 'C', 10}};
        if (CuFactor)
            t.Fields.push_back({"FACTOR", 'N', 10, 3});
        t.Rows = {{Paine, "20240115", "2.50", ""}, {Paine, "20240115", "2.50", ""}};
        if (CuFactor)
        {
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
        EXPECT_EQ(L()->RecordCount(), 0);
    }
}

TEST_F(IesiriImportDb, PointOfSaleImportNeedsAnEditedHeaderWithADate)
{
    Fereastra(16);
    T()->Fields(fIESIRI_Datadoc)->Clear();
    std::vector<String> mesaje;
    Mesaj(mesaje);
    f->DoImportVanzariPos(posVisualStore);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(Shown(mesaje[0]), Shown("Introdu mai intai data monetarului"));
    EXPECT_EQ(h.PendingExpectations(), 0);
}
} // namespace
