// The equivalents dialog of a taken line offscreen: what the first equivalent covers, a quantity edited leaving the
// rest for the next, a unit parity of 0, the same article twice, a line covered already, and the close refused
// only beyond the quantity to 3 decimals.
#include "sales/offers/CEchivArtCmd.h"

#include "tests/tools/DocTestsFixture.h"

#include "platform/db/MemTable.h"

namespace
{
// Fixture that drives the dialog without showing it. Three memory tables surround it: echiv
// receives the equivalents, linie holds the one taken line, and ales plays the list the user picks
// from. The dialog works on raw pointers to the first two, so they have to outlive it.
class OfferEquivalents : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        echiv = std::make_unique<TMemTable>(nullptr);
        for (const char *c : {"CodLinieStinsa", "IndexLocal", "CodObiectEchiv", "UMSec", "ContServiciu", "CodTVA",
                              "CodAccize", "CodTaxa1", "CodTaxa2", "GestImplicita"})
            echiv->FieldDefs().Add(c, ftLargeint, 0);
        for (const char *c : {"CantEchivalata", "Cant", "Paritate", "ProcTVA", "D1", "D2", "D3"})
            echiv->FieldDefs().Add(c, ftFloat, 0);
        echiv->FieldDefs().Add("DenObiectEchiv", ftString, 100);
        echiv->FieldDefs().Add("TipLinie", ftString, 1);
        echiv->FieldDefs().Add("DenUM", ftString, 20);
        echiv->CreateDataSet();
        linie = std::make_unique<TMemTable>(nullptr);
        linie->FieldDefs().Add("CodSursa", ftLargeint, 0);
        linie->FieldDefs().Add("CodObiect", ftLargeint, 0);
        linie->CreateDataSet();
        linie->Append();
        // This key is expected back in CodLinieStinsa of each equivalent, which ties the row to
        // the taken line.
        linie->FieldByName("CodSursa")->SetAsLargeInt(501);
        linie->FieldByName("CodObiect")->SetAsLargeInt(1);
        linie->Post();
        ales = std::make_unique<TMemTable>(nullptr);
        ales->FieldDefs().Add("CodObiect", ftLargeint, 0);
        ales->FieldDefs().Add("DenObiect", ftString, 100);
        ales->FieldDefs().Add("Paritate", ftFloat, 0);
        ales->FieldDefs().Add("TipArticol", ftString, 1);
        ales->CreateDataSet();
        d = std::make_unique<TEEchivArtCmd>(nullptr, TEchivLink{echiv.get(), linie.get(), "CodSursa"});
        d->CantDeEchivalat = 10;
        // Replaces the interactive choice: the dialog takes the current record of ales, which
        // Adauga fills just before the click.
        d->AlegeEchivalent = [this]() -> TDataSet * { return ales.get(); };
        d->QlvTitleFormShow();
    }
    void TearDown() override
    {
        // The dialog goes before the base class tears down and while its tables still exist.
        d.reset();
        DocTests::TearDown();
    }
    // The article the list of equivalents gives next.
    void Adauga(int64_t Cod, double Paritate)
    {
        // Emptied first, so the list offers exactly one record and there is no doubt which one is
        // chosen.
        ales->EmptyDataSet();
        ales->Append();
        ales->FieldByName("CodObiect")->SetAsLargeInt(Cod);
        ales->FieldByName("DenObiect")->SetAsString("Echivalent " + IntToStr(Cod));
        ales->FieldByName("Paritate")->SetAsFloat(Paritate);
        ales->FieldByName("TipArticol")->SetAsString("0");
        ales->Post();
        d->bAddArtClick();
    }
    void Tasteaza(const char *Camp, double v)
    {
        echiv->Edit();
        echiv->FieldByName(Camp)->SetAsFloat(v);
        // Posts only if the row is still being edited, so a reaction that has already posted it
        // does not lead to a second Post.
        if (echiv->State() == dsEdit)
            echiv->Post();
    }
    double V(const char *Camp) { return echiv->FieldByName(Camp)->AsFloat(); }
    // The expectation is registered before the action runs, since the message is answered while
    // the action is still in progress. Returns the text that was shown.
    String UnMesaj(const std::function<void()> &Actiune)
    {
        Mesaj m;
        ExpectMessage(m);
        Actiune();
        return m.text;
    }
    std::unique_ptr<TMemTable> echiv, linie, ales;
    std::unique_ptr<TEEchivArtCmd> d;
};
} // namespace

TEST_F(OfferEquivalents, TheFirstCoversTheQuantityAndAnEditLeavesTheRestForTheNext)
{
    // With nothing covered yet the first equivalent takes all 10, and at parity 2 its own quantity
    // is 10 x 2 = 20. Lowering the covered part to 4 makes that 8 and leaves 10 - 4 = 6 for the
    // next article.
    Adauga(7, 2);
    EXPECT_DOUBLE_EQ(V("CantEchivalata"), 10);
    EXPECT_DOUBLE_EQ(V("Cant"), 20);
    EXPECT_EQ(echiv->FieldByName("CodLinieStinsa")->AsLargeInt(), 501);
    Tasteaza("CantEchivalata", 4);
    EXPECT_DOUBLE_EQ(V("Cant"), 8);
    Adauga(8, 1);
    EXPECT_DOUBLE_EQ(V("CantEchivalata"), 6);
    EXPECT_DOUBLE_EQ(d->TotalEchivalat(), 10);

    // covered already: refused, and the same article twice too
    EXPECT_EQ(UnMesaj([&] { Adauga(9, 1); }), doctests::Shown("Ai echivalat intreaga cantitate preluata"));
    // The current row is article 8; taking it from 6 to 5 brings the total to 9. With 1 left to
    // cover, the refusal of article 7 can only come from the duplicate check.
    Tasteaza("CantEchivalata", 5);
    EXPECT_EQ(UnMesaj([&] { Adauga(7, 1); }), doctests::Shown("Ai mai selectat acest articol !"));
    EXPECT_EQ(echiv->RecordCount(), 2);

    // a row removed gives its part back
    d->BDelArtClick();
    EXPECT_DOUBLE_EQ(d->TotalEchivalat(), 4);
}

// With parity 0 the covered quantity cannot be derived by dividing, so a typed Cant of 3 is taken
// over as it is.
TEST_F(OfferEquivalents, AParityOfZeroCopiesTheTypedQuantity)
{
    Adauga(7, 0);
    EXPECT_DOUBLE_EQ(V("Cant"), 0);
    Tasteaza("Cant", 3);
    EXPECT_DOUBLE_EQ(V("CantEchivalata"), 3);
}

TEST_F(OfferEquivalents, TheCloseIsRefusedOnlyBeyondTheQuantityToThreeDecimals)
{
    Adauga(7, 1);
    // 10.0004 is 10.000 at three decimals and passes; 10.01 is still above 10 after rounding and
    // is refused.
    Tasteaza("CantEchivalata", 10.0004);
    EXPECT_TRUE(d->CloseQuery());
    Tasteaza("CantEchivalata", 10.01);
    EXPECT_EQ(UnMesaj([&] { EXPECT_FALSE(d->CloseQuery()); }),
              doctests::Shown("Cantitatea echivalata o depaseste pe cea preluata !"));
}

TEST_F(OfferEquivalents, ACompositeMaterialOffersItsRecipeLinesEquivalentsNotTheArticles)
{
    // the article has group equivalents; the recipe line it stands for has none
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate) VALUES (880501, 1, 1), (880501, 2, 1)");
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, cant) VALUES (880511, 2, 1)");
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, cant) VALUES (880521, 880511, 1, 1)");
    TMemTable material(nullptr);
    material.FieldDefs().Add("CodSursa", ftLargeint, 0);
    material.FieldDefs().Add("CodObiect", ftLargeint, 0);
    material.FieldDefs().Add("MatEchiv", ftLargeint, 0);
    material.CreateDataSet();
    material.AppendRecord({Variant(501LL), Variant(1LL), Variant(880521LL)});
    // Reset explicitly, because a plain assignment would build the new dialog while the old one
    // was still attached to echiv.
    d.reset();
    d = std::make_unique<TEEchivArtCmd>(nullptr, TEchivLink{echiv.get(), &material, "CodSursa"});
    d->CantDeEchivalat = 10;
    // AlegeEchivalent is left unset on this dialog, so the answer comes from its own lookup and
    // not from ales.
    d->QlvTitleFormShow();
    EXPECT_EQ(UnMesaj([&] { d->bAddArtClick(); }), doctests::Shown("Nu au fost definite echivalente pentru acest articol."));
    EXPECT_EQ(echiv->RecordCount(), 0);
    // The dialog points to the local material table, so it must go before that table does; waiting
    // for TearDown would be too late.
    d.reset();
}
