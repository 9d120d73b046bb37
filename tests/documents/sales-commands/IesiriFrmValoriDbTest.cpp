// The sales window's value and VAT tools over the sandbox: a cash-register VAT row, the net prices of a margin
// document from final prices, forcing and rounding leaving packaging and tax lines out while price rounding takes
// every line, VAT taken out of prices, and a full recalculation writing nothing on a consistent document.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>
#include <memory>

namespace
{
class IesiriValoriDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriValoriDb() : IesiriFrmDbBase(95300) {}
    static int64_t Linie(const char *Tip, double Cant, double PU, double ProcTVA)
    {
        TDataSet *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(l->RecordCount() + 1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(Tip);
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        l->Fields(fIESIRI1_Denobiect)->SetAsString("Articol");
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(ProcTVA);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(PU);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        l->Post();
        return l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    }
    static double N(int64_t CodIes1, int Camp)
    {
        TDataSet *l = IesiriDB->Iesiri1;
        EXPECT_TRUE(l->Locate("CodIes1", Variant(static_cast<long long>(CodIes1)), {}));
        return l->Fields(Camp)->AsFloat();
    }
    // The next percent dialog answered with a value.
    void Procent(const String &Valoare)
    {
        h.ExpectModal(
            [this, Valoare](TCustomForm &form)
            {
                h.SetText(h.Find<TEdit>(&form, "MsgEdit"), Valoare);
                h.Click(h.Find<TButton>(&form, "BtnOK"));
            });
    }
};

TEST_F(IesiriValoriDb, CashRegisterVatRowTakesTheVatOutOfItsValue)
{
    Fereastra(16);
    TMemTable t(nullptr);
    t.FieldDefs().Add("Valoare", ftFloat, 0);
    t.FieldDefs().Add("TVA", ftFloat, 0);
    t.FieldDefs().Add("Procent", ftFloat, 0);
    t.CreateDataSet();
    t.Open();
    t.Append();
    t.FieldByName("Procent")->SetAsFloat(19);
    t.FieldByName("Valoare")->SetAsFloat(119);
    f->DsTVAMonetarDataChange(nullptr, t.FieldByName("Procent"));
    EXPECT_DOUBLE_EQ(t.FieldByName("TVA")->AsFloat(), 0) << "only a change of the value";
    f->DsTVAMonetarDataChange(nullptr, t.FieldByName("Valoare"));
    EXPECT_NEAR(t.FieldByName("TVA")->AsFloat(), 19, 1e-9);
}

TEST_F(IesiriValoriDb, MarginCommandTurnsFinalPricesIntoNetOnes)
{
    // the demo firm's standard rate, 19, is offered
    Fereastra(19);
    const int64_t zero = Linie("=", 1, 50, 0), fara = Linie("=", 2, 119, 0), ambalaj = Linie("G", 1, 10, 9);
    Procent("19");
    f->RecalculpretvanzaresiTVAaplicatlamarjaClick(nullptr);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // every line but packaging takes 19 %; a line without deliveries has a purchase price of 0 (the line engine
    // keeps prices at two decimals)
    EXPECT_NEAR(N(zero, fIESIRI1_Pu), 50 / 1.19, 0.005);
    EXPECT_NEAR(N(fara, fIESIRI1_Pu), 100, 1e-9);
    // packaging keeps its own percent and is still rewritten with it
    EXPECT_DOUBLE_EQ(N(ambalaj, fIESIRI1_Proctva), 9);
    EXPECT_NEAR(N(ambalaj, fIESIRI1_Pu), 10 / 1.09, 0.005);
    // a percent of 0 keeps the price
    Procent("0");
    f->RecalculpretvanzaresiTVAaplicatlamarjaClick(nullptr);
    EXPECT_NEAR(N(fara, fIESIRI1_Pu), 100, 1e-9);
}

TEST_F(IesiriValoriDb, ForcingAndVatRoundingLeavePackagingAndTaxesPriceRoundingTakesAll)
{
    Seteaza("ProcTVAReg", "19");
    Fereastra(19);
    const int64_t art = Linie("=", 3, 10.3333, 9), g = Linie("G", 3, 10.3333, 9), t = Linie("T", 3, 10.3333, 9);
    f->FortareTVA1Click(f->Meniu("FortareTVA1"));
    EXPECT_DOUBLE_EQ(N(art, fIESIRI1_Proctva), 19);
    EXPECT_DOUBLE_EQ(N(g, fIESIRI1_Proctva), 9);
    EXPECT_DOUBLE_EQ(N(t, fIESIRI1_Proctva), 9);
    // a menu item that forces nothing, and a sender that is no menu item
    TMenuItem alt(nullptr);
    f->FortareTVA1Click(&alt);
    f->FortareTVA1Click(f.get());
    EXPECT_DOUBLE_EQ(N(g, fIESIRI1_Proctva), 9);

    TDataSet *l = IesiriDB->Iesiri1;
    for (int64_t c : {art, g, t})
    {
        l->Locate("CodIes1", Variant(static_cast<long long>(c)), {});
        l->Edit();
        l->Fields(fIESIRI1_Tva)->SetAsFloat(1.23456);
        l->Post();
    }
    f->RotunjireTVAladouazecimale1Click(nullptr);
    EXPECT_NEAR(N(art, fIESIRI1_Tva), 1.23, 1e-9);
    EXPECT_NEAR(N(g, fIESIRI1_Tva), 1.23456, 1e-9);
    EXPECT_NEAR(N(t, fIESIRI1_Tva), 1.23456, 1e-9);
    f->Rotunjirepreturiladouazecimale1Click(nullptr);
    for (int64_t c : {art, g, t})
        EXPECT_NEAR(N(c, fIESIRI1_Pu), 10.33, 1e-9);
}

TEST_F(IesiriValoriDb, VatComesOutOfThePricesOfLinesWithVat)
{
    Fereastra(19);
    const int64_t cu = Linie("=", 1, 119, 19), fara = Linie("=", 1, 50, 0);
    f->ExtragereTVAdinpretarticole1Click(nullptr);
    EXPECT_NEAR(N(cu, fIESIRI1_Pu), 100, 1e-9);
    EXPECT_NEAR(N(fara, fIESIRI1_Pu), 50, 1e-9);
}

TEST_F(IesiriValoriDb, FullRecalculationWritesNothingOnAConsistentDocument)
{
    Fereastra(19);
    Linie("=", 3, 10.5, 19);
    Linie("S", 1, 7.25, 9);
    f->ScrieriRecalcul = 0;
    const double val = T()->Fields(fIESIRI_Valdoc)->AsFloat(), tva = T()->Fields(fIESIRI_Tvadoc)->AsFloat();
    f->DoRecalculValoriDocument();
    EXPECT_EQ(f->ScrieriRecalcul, 0);
    EXPECT_DOUBLE_EQ(T()->Fields(fIESIRI_Valdoc)->AsFloat(), val);
    EXPECT_DOUBLE_EQ(T()->Fields(fIESIRI_Tvadoc)->AsFloat(), tva);
}
} // namespace
