// The measurement sheet from the offer window, offscreen over the sandbox: the main-unit quantity asked per piece,
// one line per piece at parity 1 and value 0 through the window's article handler, the price asked of a client
// offer only under "CerePret", nothing accepted under "AcceptZero", a break counted twice deleted under
// "OfeValidareDuplicat", an unsaleable article refused and OK without an article kept open.
#include "tests/sales/OfferWindowFixture.h"

#include "sales/offers/FisaMasFrm.h"

#include "framework/controls/QlvButtons.h"

#include "platform/vcl/ExtCtrls.h"

using offertests::OfferWindow;

namespace
{
// Runs the measurement sheet with its article search and value prompts answered by hooks, then
// compares the lines it left in the offer. Fisa plays a whole session: it picks the article,
// answers one quantity per piece until the list is empty, and closes with OK. Constants are set
// before the window is opened, and the window before Fisa is called. The last test builds the
// sheet directly on the window's lines to check its refusals.
class OfferMeasurement : public OfferWindow
{
protected:
    // The article row the sheet's search answers: the offer fixture's article in its base unit, no specific unit.
    static std::unique_ptr<TMemTable> Articol(int64_t Nevandabil = 0)
    {
        auto a = std::make_unique<TMemTable>(nullptr);
        a->FieldDefs().Add("CodObiect", ftLargeint, 0);
        a->FieldDefs().Add("DenObiect", ftString, 100);
        a->FieldDefs().Add("UM", ftLargeint, 0);
        a->FieldDefs().Add("UM1", ftLargeint, 0);
        a->FieldDefs().Add("RelatieUM1", ftInteger, 0);
        a->FieldDefs().Add("ProcTVA", ftFloat, 0);
        a->FieldDefs().Add("TipArticol", ftInteger, 0);
        a->FieldDefs().Add("Nevandabil", ftInteger, 0);
        a->CreateDataSet();
        // Values go in by position and must follow the field order above; the last one decides
        // whether the article may be sold.
        a->AppendRecord({int64_t(98011), String("Profil 40"), int64_t(98901), int64_t(0), 0, 19.0, 0, Nevandabil});
        return a;
    }
    // The window's sheet run over those pieces; Pret: the price typed when asked (none: not asked).
    void Fisa(std::vector<double> Piese, double Pret = 0)
    {
        auto articol = Articol();
        // The hook keeps its own copy of the pieces and uses it up, but refers to the local
        // article row. It is valid until Fisa returns, so each call installs a new one.
        f->RuleazaFisaMas = [&, Piese, Pret](TFrmFisaMas &s) mutable
        {
            EXPECT_TRUE(f->flgFromImport) << "the window's import flag is up while the sheet is open";
            s.AlegeArticol = [&]() -> TDataSet * { return articol.get(); };
            s.AlegeCatPret = [] { return int64_t(0); };
            s.CereValoare = [&, Pret](TDataSet *t, const String &Camp, const String &Text)
            {
                if (Camp == "Pret")
                {
                    cerutPret = true;
                    // The price may be asked while the row is merely browsed, and writing a field
                    // needs edit or insert state.
                    if (t->State() != dsEdit && t->State() != dsInsert)
                        t->Edit();
                    t->FieldByName(Camp)->SetAsFloat(Pret);
                    return 1;
                }
                EXPECT_EQ(Camp, "Cant");
                EXPECT_EQ(Text.left(9), "Comandat|");
                // Returning 0 declines the prompt and ends the series of pieces; without it the
                // sheet would have no end to its questions.
                if (Piese.empty())
                    return 0;
                t->FieldByName(Camp)->SetAsFloat(Piese.front());
                Piese.erase(Piese.begin());
                return 1;
            };
            s.bArticolClick();
            // Inside the lambda a failed ASSERT leaves just the lambda: DupaOk is skipped, and the
            // flag check after the command still runs.
            ASSERT_TRUE(s.PoateInchide());
            s.DupaOk();
        };
        f->Adaugaredinfisademasuratori1Click();
        EXPECT_FALSE(f->flgFromImport);
    }
    std::vector<String> Linii()
    {
        std::vector<String> r;
        // A line reads as article, quantity, p with the parity, unit price, z with ZileL. Decimals
        // come out with a comma here, hence 3,5 in the expected texts.
        for (L()->First(); !L()->Eof(); L()->Next())
            r.push_back(L()->FieldByName("CodObiect")->AsString() + " " + FloatToStr(L()->FieldByName("CantMin")->AsFloat()) +
                        " p" + FloatToStr(L()->FieldByName("Paritate")->AsFloat()) + " " +
                        FloatToStr(L()->FieldByName("PU")->AsFloat()) + " z" +
                        L()->FieldByName("ZileL")->AsString());
        return r;
    }
    bool cerutPret = false;
};

TEST_F(OfferMeasurement, EachPieceBecomesALineOfTheOffer)
{
    struct Caz
    {
        const char *nume;
        const char *acceptZero, *cerePret;
        bool pretCerut;
        std::vector<String> linii;
    };
    // The same pieces, 2 and 3.5, go into each case. AcceptZero turns both quantities into 0 but
    // still leaves two lines.
    const Caz cazuri[] = {
        {"as measured", "0", "0", false, {"98011 2 p1 0 z0", "98011 3,5 p1 0 z0"}},
        {"nothing accepted", "1", "0", false, {"98011 0 p1 0 z0", "98011 0 p1 0 z0"}},
        {"the price asked", "0", "1", true, {"98011 2 p1 7 z0", "98011 3,5 p1 7 z0"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        K("AcceptZero", c.acceptZero);
        K("CerePret", c.cerePret);
        K("OfeValidareDuplicat", "0");
        Fereastra(tipofe::Client);
        Antet();
        // The flag belongs to the fixture and would otherwise stay true from an earlier case.
        cerutPret = false;
        // The price 7 is offered in each case, yet it reaches PU just where the sheet asks for it;
        // elsewhere PU stays 0.
        Fisa({2, 3.5}, 7);
        EXPECT_EQ(cerutPret, c.pretCerut);
        EXPECT_EQ(Linii(), c.linii);
        for (L()->First(); !L()->Eof(); L()->Next())
            EXPECT_EQ(L()->FieldByName("DenObiect")->AsString(), String("Profil 40"));
    }
}

TEST_F(OfferMeasurement, ABreakCountedTwiceIsDeletedWhenDuplicatesAreValidated)
{
    for (const char *validare : {"0", "1"})
    {
        SCOPED_TRACE(validare);
        K("AcceptZero", "0");
        K("CerePret", "0");
        K("OfeValidareDuplicat", validare);
        Fereastra(tipofe::Client);
        Antet();
        // The second 2 repeats the first break: validated, it is removed and 2 and 5 remain;
        // otherwise all three lines stay.
        Fisa({2, 2, 5});
        if (String(validare) == "1")
            EXPECT_EQ(Linii(), (std::vector<String>{"98011 2 p1 0 z0", "98011 5 p1 0 z0"}));
        else
            EXPECT_EQ(Linii().size(), 3u);
    }
}

TEST_F(OfferMeasurement, AnUnsaleableArticleIsRefusedAndOKWithoutAnArticleStays)
{
    Fereastra(tipofe::Client);
    TFrmFisaMas s(L(), tipofe::Client, 0, false, EncodeDate(2024, 3, 1), 98100, 0);
    Mesaj inexistent;
    ExpectMessage(inexistent);
    // No article has been chosen yet, so OK must be refused with the message.
    EXPECT_FALSE(s.PoateInchide());
    EXPECT_EQ(inexistent.text, doctests::Shown("Articol inexistent !"));
    auto articol = Articol(1);
    Mesaj nevandabil;
    ExpectMessage(nevandabil);
    EXPECT_FALSE(s.AfterChooseArt(articol.get()));
    EXPECT_EQ(nevandabil.text, doctests::Shown("Articol nevandabil !``"));
    // The refused article must leave no trace: the sheet's own row still has code 0.
    EXPECT_EQ(s.Baza->FieldByName("CodObiect")->AsLargeInt(), 0);
}
} // namespace
