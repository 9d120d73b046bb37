// The two read-only windows over a document's lines, headless over the sandbox: "Continut document" with its totals
// and the price mask, and "Detalii masa articole" with the mass, volume, specific weight and pallets of the article
// lines; a picture of each.
#include "documents/linesources/CMasaDoc.h"
#include "documents/linesources/InfoFact.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <functional>
#include <memory>
#include <string>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

class FerestreDoc : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        oldRights = DrepturiAccess;
        oldUser = QLVDB_UserCode;
        Drepturi(true);
    }
    void TearDown() override
    {
        DrepturiAccess = oldRights;
        QLVDB_UserCode = oldUser;
        DocTests::TearDown();
    }
    void Drepturi(bool Blind)
    {
        rights = std::make_unique<TMemTable>();
        rights->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        rights->FieldDefs().Add("ACCES", ftInteger);
        rights->CreateDataSet();
        rights->AppendRecord({String("BLIND"), Blind ? 1 : 0});
        rights->SetIndexFieldNames("CODEXTERNFUNCTIE");
        DrepturiAccess = rights.get();
        QLVDB_UserCode = 1;
    }
    // The lines of a document as the content window's opener gives them: two lines, the document's value and VAT.
    std::unique_ptr<TMemTable> LiniiFactura(double ValDoc, double TVADoc)
    {
        auto t = std::make_unique<TMemTable>();
        for (const char *c : {"Nr", "Cant", "PU", "Valoare", "ProcDisc", "TVA", "ValDoc", "TVADoc"})
            t->FieldDefs().Add(c, ftFloat);
        for (const char *c : {"Denumire", "CodIntern", "CodExtern", "DEN_UM1", "DEN_GEST"})
            t->FieldDefs().Add(c, ftString, 60);
        t->CreateDataSet();
        t->AppendRecord({1, 2, 25.5, 51, 0, 9.69, ValDoc, TVADoc, String("Paine 500g"), String("P1"), String("EX1"),
                         String("buc"), String("Magazin - raft")});
        t->AppendRecord({2, 1, 33.04, 33.04, 5, 6.28, ValDoc, TVADoc, String("Lapte 1L"), String("L1"), String("EX2"),
                         String("l"), String("Magazin - raft")});
        t->First();
        return t;
    }
    // The content window shown over the lines; the check runs while it is open.
    void ArataInfo(TDataSet *Linii, const std::function<void(TEInfoFact &)> &Verifica)
    {
        bool vazut = false;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                vazut = true;
                Verifica(dynamic_cast<TEInfoFact &>(f));
                f.SetModalResult(mrCancel);
            });
        TEInfoFact f(nullptr);
        f.DataSource1->SetDataSet(Linii);
        f.ShowModal();
        EXPECT_TRUE(vazut);
    }
    static std::string Text(TLabel *l) { return l->Caption().toStdString(); }

    std::unique_ptr<TMemTable> rights;
    TMemTable *oldRights = nullptr;
    int64_t oldUser = 0;
};

TEST_F(FerestreDoc, TheContentTotalsAddUpAndThePricesAreMaskedWithoutTheRight)
{
    auto linii = LiniiFactura(100.005, 15.966);
    ArataInfo(linii.get(),
              [&](TEInfoFact &f)
              {
                  EXPECT_EQ(f.Caption(), "Continut document");
                  // The total is the sum of the rounded parts.
                  EXPECT_EQ(Text(f.TotDoc), FormatFloat("#,##0.##", 84.04).toStdString());
                  EXPECT_EQ(Text(f.TVADoc), FormatFloat("#,##0.##", 15.97).toStdString());
                  EXPECT_EQ(Text(f.ValDoc), FormatFloat("#,##0.##", 100.01).toStdString());
                  for (const char *c : {"PU", "Valoare", "TVA"})
                      EXPECT_TRUE(f.GDoc->GetColumnByFieldName(c)->Visible()) << c;
                  String why;
                  EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/InfoFact.png", &why))
                      << why.toStdString();
              });
    Drepturi(false);
    ArataInfo(linii.get(),
              [&](TEInfoFact &f)
              {
                  for (const char *c : {"PU", "Valoare", "TVA"})
                      EXPECT_FALSE(f.GDoc->GetColumnByFieldName(c)->Visible()) << c;
                  for (const auto &[l, n] : std::vector<std::pair<TLabel *, double>>{
                           {f.TotDoc, 84.04}, {f.TVADoc, 15.97}, {f.ValDoc, 100.01}})
                      EXPECT_EQ(Text(l), std::string(size_t(FormatFloat("#,##0.##", n).length()), '*'));
                  EXPECT_TRUE(f.GDoc->GetColumnByFieldName("Cant")->Visible());
              });
}

class MasaDoc : public FerestreDoc
{
protected:
    // The lines table of a document being edited: type, article, name, unit name, quantity, parity, unit code.
    std::unique_ptr<TMemTable> Linii(const std::vector<std::tuple<const char *, int, double, double, int>> &Randuri)
    {
        auto t = std::make_unique<TMemTable>();
        t->FieldDefs().Add("TipLinie", ftString, 2);
        t->FieldDefs().Add("CodObiect", ftLargeint);
        t->FieldDefs().Add("DenObiect", ftString, 60);
        t->FieldDefs().Add("DenUM", ftString, 15);
        t->FieldDefs().Add("Cant", ftFloat);
        t->FieldDefs().Add("Paritate", ftFloat);
        t->FieldDefs().Add("UmSec", ftLargeint);
        t->CreateDataSet();
        for (const auto &[tip, art, cant, par, um] : Randuri)
            t->AppendRecord(
                {String(tip), art, String("Articol ") + IntToStr(art), String("u") + IntToStr(um), cant, par, um});
        return t;
    }
    std::unique_ptr<TEMasaDoc> Fereastra(TDataSet *d, int32_t TipLinie = 0)
    {
        return std::make_unique<TEMasaDoc>(d, TipLinie, 1, 2, 3, 4, 5, -1, 6);
    }
    static std::vector<std::string> Coloana(TEMasaDoc &f, const char *Camp)
    {
        std::vector<std::string> r;
        TDataSet *ds = f.ds.get();
        for (ds->First(); !ds->Eof(); ds->Next())
            r.push_back(ds->FieldByName(Camp)->IsNull() ? "-"
                                                        : FloatToStr(ds->FieldByName(Camp)->AsFloat()).toStdString());
        return r;
    }
};

TEST_F(MasaDoc, MassVolumeAndPalletsOfTheArticleLines)
{
    // Article 1: 0.5 kg and 100 cc a unit; its "bax" unit (4) is packed at 2.5 kg, 10x10x20 cc, specific weight
    // 1.2; a "PALET" unit of 48. Article 2 has no data but a volume; article 4 no pallet unit.
    Exec("UPDATE nartobj SET masa = 0.5, volum = 100 WHERE codobiect = 1");
    Exec("UPDATE nartobj SET masa = 0, volum = 3 WHERE codobiect = 2");
    Exec("UPDATE nartobj SET masa = 2 WHERE codobiect = 4");
    Exec("INSERT INTO num1 (codum1, codum, den_um1, raport, paritate, codextern) VALUES (9, 1, 'palet', 48, 48, "
         "'Palet')");
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, masa, lungime, latime, inaltime, greutspecifica) VALUES "
         "(1, 1, 4, 2.5, 10, 10, 20, 1.2), (2, 1, 9, 0, 0, 0, 0, 0)");
    auto d = Linii({{"=", 1, 4, 6, 4},   // packaging mass: 2.5 x 4, whatever the parity
                    {"=", 1, 4, 6, 1},   // the article's mass by the parity: 0.5 x 6 x 4
                    {"S", 3, 1, 1, 1},   // a service: not listed
                    {"=", 1, 16, 6, 1},  // 16 x 6 / 48 pallets
                    {"=", 2, 0, 1, 1},   // quantity 0: unit values are the line's
                    {"X", 1, 1, 1, 1},   // a discount line: not listed
                    {"=", 4, 3, 1, 1}}); // no pallet unit
    d->First();
    d->Next();
    auto f = Fereastra(d.get());
    EXPECT_EQ(f->Caption(), "Detalii masa articole");
    EXPECT_EQ(Coloana(*f, "Masa"), (std::vector<std::string>{"10", "12", "48", "0", "6"}));
    EXPECT_EQ(Coloana(*f, "MasaU"), (std::vector<std::string>{"2,5", "3", "3", "0", "2"}));
    EXPECT_EQ(Coloana(*f, "Volum"), (std::vector<std::string>{"8000", "2400", "9600", "0", "0"}));
    EXPECT_EQ(Coloana(*f, "VolumU"), (std::vector<std::string>{"2000", "600", "600", "0", "0"}));
    EXPECT_EQ(Coloana(*f, "Paleti"), (std::vector<std::string>{"0,5", "0,5", "2", "-", "-"}));
    EXPECT_EQ(Coloana(*f, "GSPTotal"), (std::vector<std::string>{"4,8", "0", "0", "0", "0"}));
    EXPECT_DOUBLE_EQ(f->Total, 76);
    EXPECT_DOUBLE_EQ(f->TotalPaleti, 3);
    EXPECT_EQ(f->lTotal->Caption(), "Total (kg): 76 / Greut.specifica : 4,8 / Paleti : 3 / Volum : 20.000");
    // The caller's lines are back where they were.
    EXPECT_EQ(d->FieldByName("DenUM")->AsString(), "u1");
    EXPECT_EQ(d->FieldByName("Cant")->AsFloat(), 4);

    bool vazut = false;
    h.ExpectModal(
        [&](TCustomForm &x)
        {
            vazut = true;
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(&x), String(TESTS_FIXTURES) + "/MasaDoc.png", &why)) << why.toStdString();
            h.Click(f->BClose);
        });
    f->DoMasaDoc();
    EXPECT_TRUE(vazut);
}

TEST_F(MasaDoc, ADocumentOfServicesOpensNoWindowAndLinesWithoutTypeAllCount)
{
    auto servicii = Linii({{"S", 3, 1, 1, 1}, {"V", 3, 2, 1, 1}});
    auto f = Fereastra(servicii.get());
    EXPECT_TRUE(f->ds->IsEmpty());
    f->DoMasaDoc(); // no modal window is expected: showing one would fail the harness
    f.reset();
    // An offer's lines have no type: every line counts.
    auto g = Fereastra(servicii.get(), -1);
    EXPECT_EQ(g->ds->RecordCount(), 2);
}

} // namespace
