// The price setting of offer lines offscreen over the sandbox: the take-over of each row's chosen source with the
// currency rates, a selection column's title button, the purchase columns hidden from a blind user, the national
// currency's and a bank without a rate's rate 1.
#include "sales/offers/selPretOferta.h"

#include "tests/sales/OfferWindowFixture.h"

#include "session/ConstGlobals.h"
#include "tools/Preturi.h"

using offertests::OfferWindow;

namespace
{
// Each test fills an in-memory table through Rand, builds the dialog over that same table and
// reads the outcome back from it, so the dialog's work is judged by the rows it leaves. The table
// belongs to the fixture and the dialog gets a bare pointer to it; the dialogs are locals of the
// test bodies and therefore die first.
class OfferPriceSetting : public OfferWindow
{
protected:
    void SetUp() override
    {
        OfferWindow::SetUp();
        Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (0, 'LEI'), (2, 'EUR'), (3, 'USD') ON CONFLICT DO NOTHING");
        // The day is stored as a count from 30 December 1899, day zero of TDateTime, so 1 March
        // 2024 becomes 45352. The dialogs below ask for 15 March and still expect these rates, so
        // a rate holds past its own day.
        Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 95, DATE '2024-03-01' - DATE "
             "'1899-12-30', 5), (3, 95, DATE '2024-03-01' - DATE '1899-12-30', 4)");
        // The constant names the bank of the two rates above; without the match the dialog would
        // not start from 5 for the euro.
        K("BancaCursPUV", "95");
        pret = std::make_unique<TMemTable>(nullptr);
        const std::pair<const char *, TFieldType> campuri[] = {
            {"IndexLocal", ftFloat}, {"CodObiect", ftLargeint}, {"DenObiect", ftString}, {"CodIntern", ftString},
            {"CodExtern", ftString}, {"CantMin", ftFloat}, {"UMSec", ftInteger}, {"Paritate", ftFloat},
            {"Pret", ftFloat}, {"PretVanz", ftFloat}, {"SelPVanz", ftBoolean}, {"PretAchiz", ftFloat},
            {"SelPAchiz", ftBoolean}, {"PretFurn", ftFloat}, {"SelPFurn", ftBoolean}, {"MonPFurn", ftInteger},
            {"SimbFurn", ftString}, {"CatPret", ftInteger}, {"ProcAdaosNIR", ftFloat}, {"RotValuta", ftInteger},
            {"ProcTva", ftFloat}, {"CodVamal", ftString}, {"Producator", ftString}, {"ClasaArticol", ftString}};
        // Text columns need a length, here 100; the other types are declared with size 0.
        for (const auto &[n, t] : campuri)
            pret->FieldDefs().Add(n, t, t == ftString ? 100 : 0);
        pret->CreateDataSet();
    }
    // Adds one row with its candidate prices. Sel is the name of the flag column to tick; an empty
    // Sel ticks none, which makes a row without a source.
    void Rand(double Pret, double Vanz, double Achiz, double Furn, int MonFurn, int Rot, const char *Sel)
    {
        pret->Append();
        pret->FieldByName("IndexLocal")->SetAsFloat(pret->RecordCount() + 1);
        pret->FieldByName("CodObiect")->SetAsLargeInt(98011);
        pret->FieldByName("Paritate")->SetAsFloat(1);
        pret->FieldByName("Pret")->SetAsFloat(Pret);
        pret->FieldByName("PretVanz")->SetAsFloat(Vanz);
        pret->FieldByName("PretAchiz")->SetAsFloat(Achiz);
        pret->FieldByName("PretFurn")->SetAsFloat(Furn);
        pret->FieldByName("MonPFurn")->SetAsInteger(MonFurn);
        pret->FieldByName("RotValuta")->SetAsInteger(Rot);
        // Wrapping the name in String compares the texts; two bare char pointers would compare
        // addresses. As the three names differ, at most one flag ends up true.
        for (const char *c : {"SelPVanz", "SelPAchiz", "SelPFurn"})
            pret->FieldByName(c)->SetAsBoolean(String(c) == Sel);
        pret->Post();
    }
    // Reads the prices in table order, the order in which the tests list their expectations, and
    // leaves the cursor at the end.
    std::vector<double> Preturi()
    {
        std::vector<double> r;
        for (pret->First(); !pret->Eof(); pret->Next())
            r.push_back(pret->FieldByName("Pret")->AsFloat());
        return r;
    }
    std::unique_ptr<TMemTable> pret;
};
} // namespace

TEST_F(OfferPriceSetting, EachRowTakesItsChosenSourceAtTheRates)
{
    struct Caz
    {
        const char *nume;
        int monedaOferta;
        // Taking the euro at 5 lei and the dollar at 4: the 40 lei purchase price gives 40 / 5 = 8
        // in euro and 40 / 4 = 10 in dollars, and the 3 euro supplier price gives 15 lei, 3 euro
        // or 3 * 5 / 4 = 3.75 dollars. The sale price 12 is taken unconverted in every case.
        std::vector<double> asteptat;
    };
    // rows: the sale price; the purchase price (lei); a euro supplier price; a price in the offer's currency; a
    // row without a source
    for (const Caz &c : {Caz{"a lei offer", 0, {12, 40, RoundPret(3 * 5.0, 5), RoundPret(7, 5), 99}},
                         Caz{"a euro offer", 2, {12, 8, RoundPret(3 * 5.0 / 5, 5), RoundPret(7 * 5.0 / 5, 5), 99}},
                         Caz{"a dollar offer", 3, {12, 10, RoundPret(3 * 5.0 / 4, 5), RoundPret(7, 5), 99}}})
    {
        SCOPED_TRACE(c.nume);
        // The table outlives the case, so the previous case's rows have to go before the new ones
        // are added.
        pret->EmptyDataSet();
        Rand(1, 12, 0, 0, 0, 5, "SelPVanz");
        Rand(1, 0, 40, 0, 0, 5, "SelPAchiz");
        Rand(1, 0, 0, 3, 2, 5, "SelPFurn");
        // The supplier's currency is the offer's own here, so 7 must come out as 7 whatever the
        // rate.
        Rand(1, 0, 0, 7, c.monedaOferta, 5, "SelPFurn");
        // Every source has a price of 5 but none is ticked, so the row must keep its 99.
        Rand(99, 5, 5, 5, 0, 5, "");
        TESelPretOferta d(pret.get(), 98100, c.monedaOferta, EncodeDate(2024, 3, 15));
        // The third row's supplier price is in euro, so the euro's rate must be among the dialog's
        // rates even when the offer is in lei or dollars. This has to come before the prices are
        // updated.
        d.AdaugaMoneda(2);
        d.ActualizeazaPret();
        const std::vector<double> p = Preturi();
        // Stops on a different row count, since the loop below indexes both lists with one
        // counter.
        ASSERT_EQ(p.size(), c.asteptat.size());
        for (size_t i = 0; i < p.size(); ++i)
            EXPECT_NEAR(p[i], c.asteptat[i], 1e-9) << i;
    }
}

// The last row starts with the sale price already ticked, which tells setting from flipping:
// flipping row by row would give 110, while the title must give 111.
TEST_F(OfferPriceSetting, ASelectionTitleSetsEveryRowThenClearsThem)
{
    Rand(1, 1, 1, 1, 0, 5, "SelPAchiz");
    Rand(1, 1, 1, 1, 0, 5, "");
    Rand(1, 1, 1, 1, 0, 5, "SelPVanz");
    TESelPretOferta d(pret.get(), 98100, 0, EncodeDate(2024, 3, 15));
    // Writes a flag column as one digit per row, so a single comparison covers the whole table.
    auto coloana = [this](const char *c)
    {
        String s;
        for (pret->First(); !pret->Eof(); pret->Next())
            s += pret->FieldByName(c)->AsBoolean() ? "1" : "0";
        return s;
    };
    d.TitleSel(TESelPretOferta::fSelPVanz);
    EXPECT_EQ(coloana("SelPVanz"), "111");
    EXPECT_EQ(coloana("SelPAchiz"), "000") << "a source chosen clears the row's others";
    // Now that every row is ticked, the same title clears the column.
    d.TitleSel(TESelPretOferta::fSelPVanz);
    EXPECT_EQ(coloana("SelPVanz"), "000");
}

// The right called BLIND is the one that lets the user see: with it in the user's set both columns
// are visible, without it both are hidden. That is why visibility is compared with areBlind
// directly and not with its opposite.
TEST_F(OfferPriceSetting, ABlindUserSeesNoPurchasePriceNorTheTakeOverColumn)
{
    Rand(1, 1, 1, 1, 0, 5, "");
    for (bool areBlind : {true, false})
    {
        SCOPED_TRACE(areBlind);
        Drepturi(areBlind ? std::set<String>{"BLIND"} : std::set<String>{});
        TESelPretOferta d(pret.get(), 98100, 0, EncodeDate(2024, 3, 15));
        // The dialog is never shown in this test, so its show handler is called by hand, after the
        // rights are in place.
        d.QlvDBEditFormShow();
        for (const char *c : {"PretAchiz", "Pret"})
            EXPECT_EQ(d.grdOfe->GetColumnByFieldName(c)->Visible(), areBlind) << c;
    }
}

TEST_F(OfferPriceSetting, TheNationalCurrencyAndABankWithoutARateCountAsOne)
{
    TESelPretOferta d(pret.get(), 98100, 2, EncodeDate(2024, 3, 15));
    // Also puts the cursor on the euro row, which the rate checks below read without searching
    // again.
    ASSERT_TRUE(d.ManCursuri->Locate("CodMoneda", Variant(int64_t(2))));
    EXPECT_DOUBLE_EQ(d.ManCursuri->FieldByName("Curs")->AsFloat(), 5);
    // No rate was stored for this bank. The fallback is 1 and not the previous 5, so a rate from
    // the bank chosen before cannot linger.
    d.SeteazaCurs(12345);
    EXPECT_DOUBLE_EQ(d.ManCursuri->FieldByName("Curs")->AsFloat(), 1) << "no rate at that bank";
    d.SeteazaCurs(95);
    EXPECT_DOUBLE_EQ(d.ManCursuri->FieldByName("Curs")->AsFloat(), 5);
    // The national currency gets a row of its own, and the cursor stays on it for the check after
    // the rates are set again.
    d.ManCursuri->Append();
    d.ManCursuri->FieldByName("CodMoneda")->SetAsInteger(0);
    d.ManCursuri->Post();
    d.SeteazaCurs(95);
    EXPECT_DOUBLE_EQ(d.ManCursuri->FieldByName("Curs")->AsFloat(), 1);
}

// The run over an offer's lines: the dialog's chosen price becomes the line's base price with its markup on top; a
// kind-4 category raises it by the category's percentage unless the sale price was chosen; Cancel changes nothing.
TEST_F(OfferPriceSetting, TheRunTakesTheChosenPricesIntoTheLines)
{
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (98951, 'Adaos', 4)");
    // The 10 in the lei column is the percentage that the kind-4 case applies. The subunit written
    // here is provisional: the loop sets it to the document's before the run.
    Exec("INSERT INTO pretm (codobiect, codcatpret, pret, lei, subunitatea) VALUES (98011, 98951, 0, 10, 2)");
    struct Caz
    {
        const char *nume;
        int64_t tipCat;
        // Whether the sale price is ticked in the dialog, and whether the dialog is closed with OK
        // or with Cancel.
        bool vanzare, ok;
        double pret, pu;
    };
    // The dialog always proposes 20. Taken plainly, it gives 20 * 1.1 = 22 with the markup; a
    // kind-4 category first makes it 20 * 1.1 = 22 and the markup then 24.2. Cancel keeps the 10
    // and 11 the line started with.
    for (const Caz &c : {Caz{"taken", 0, false, true, 20, 22}, Caz{"cancelled", 0, false, false, 10, 11},
                         Caz{"a kind-4 category", 4, false, true, 22, 24.2},
                         Caz{"a kind-4 category, the sale price chosen", 4, true, true, 20, 22}})
    {
        SCOPED_TRACE(c.nume);
        Fereastra(tipofe::Client);
        Antet();
        // The flag is up just while the line is posted with hand-set values, and it is lowered
        // again before the run.
        f->fSkipFromPost = true;
        L()->Append();
        PuneL("CodObiect", Variant(int64_t(98011)));
        PuneL("Paritate", Variant(1.0));
        PuneL("CantMin", Variant(1.0));
        PuneL("Pret", Variant(10.0));
        PuneL("ProcAdaos", Variant(10.0));
        PuneL("PU", Variant(11.0));
        // The category's code is the same in all the cases; what differs is the kind on the line,
        // so a line of kind 0 must ignore the percentage even though the category has one.
        PuneL("TipCatPret", Variant(c.tipCat));
        PuneL("CodCatPret", Variant(int64_t(98951)));
        L()->Post();
        f->fSkipFromPost = false;
        // the category's prices of the document's subunit
        Exec("UPDATE pretm SET subunitatea = " + IntToStr(g_SubunitateDoc) + " WHERE codcatpret = 98951");
        // Must be registered before the title button is pressed: the dialog runs modally inside
        // that call, and this handler plays the user.
        h.ExpectModal(
            [&c](TCustomForm &form)
            {
                // The cast to a reference throws if some other form opens, so a wrong dialog
                // cannot pass unnoticed.
                auto &d = dynamic_cast<TESelPretOferta &>(form);
                d.ds->First();
                d.ds->Edit();
                d.ds->FieldByName("Pret")->SetAsFloat(20);
                d.ds->FieldByName("SelPVanz")->SetAsBoolean(c.vanzare);
                d.ds->Post();
                d.SetModalResult(c.ok ? mrOk : mrCancel);
            });
        f->LArtDocPUTitleButtonClick();
        L()->First();
        EXPECT_DOUBLE_EQ(L()->FieldByName("Pret")->AsFloat(), c.pret);
        EXPECT_NEAR(L()->FieldByName("PU")->AsFloat(), c.pu, 1e-9);
    }
}
