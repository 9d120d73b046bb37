// The sales window's mark-up over the sandbox: the document's mark-up by what the deliveries cost (no cost, no
// value, a blind user), the mark-up list of the goods lines (no purchase price, under the article's minimum), the
// deliveries' totals, a value added to the current line, and sale prices from the registration
// value delivered.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

namespace
{
using doctests::Shown;

// Builds each test's data straight in the open sales module: Linie adds a document line and
// returns its code, then Livrare hangs a delivery with its cost on that code. Both helpers go
// through the global IesiriDB, so a test has to call Fereastra first.
class IesiriAdaosDb : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriAdaosDb() : IesiriFrmDbBase(95400) {}
    static int64_t Linie(const char *Tip, double Cant, double Pret)
    {
        // The VAT rate is 0, so the line's value is plain quantity times price: 2 at 100 gives
        // 200, which the expected mark-ups below start from.
        TDataSet *l = IesiriDB->Iesiri1;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(l->RecordCount() + 1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString(Tip);
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        l->Fields(fIESIRI1_Denobiect)->SetAsString("Paine");
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->Fields(fIESIRI1_Proctva)->SetAsFloat(0);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(Pret);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(Cant);
        l->Post();
        // The original price and a coefficient of 1 go in through a second edit, after the line is
        // first posted, so the line ends with an original price equal to its price and no discount
        // or mark-up.
        l->Edit();
        l->Fields(fIESIRI1_Pretorig)->SetAsFloat(Pret);
        l->Fields(fIESIRI1_Coefdiscmaj)->SetAsFloat(1);
        l->Post();
        return l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    }
    // A delivery group of the line and its stock position at a purchase price.
    static void Livrare(int64_t CodIes1, int64_t Cod, double Cant, double PretAchiz, double PretInreg)
    {
        // The group and its stock position share the key -Cod, and the position points to the
        // group through it. Two deliveries in the same window therefore need different values of
        // Cod.
        TDataSet *g = IesiriDB->LivrTot;
        g->Append();
        g->Fields(fLIVRTOT_CodLivrTot)->SetAsLargeInt(-Cod);
        g->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(CodIes1);
        g->Fields(fLIVRTOT_CodObiect)->SetAsLargeInt(1);
        g->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        g->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
        g->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(PretAchiz);
        g->Fields(fLIVRTOT_PretInreg)->SetAsFloat(PretInreg);
        g->Fields(fLIVRTOT_MG)->SetAsInteger(1);
        g->Post();
        // The position repeats the group's quantity and purchase price, so both levels tell the
        // same cost whichever one is read.
        TDataSet *d = IesiriDB->Livr1;
        d->Append();
        d->Fields(fLIVR1_CodLivr1)->SetAsLargeInt(-Cod);
        d->Fields(fLIVR1_CodLivrTot)->SetAsLargeInt(-Cod);
        d->Fields(fLIVR1_CodIes1)->SetAsLargeInt(CodIes1);
        d->Fields(fLIVR1_Cant)->SetAsFloat(Cant);
        d->Fields(fLIVR1_Paritate)->SetAsFloat(1);
        d->FieldByName("PretAchiz")->SetAsFloat(PretAchiz);
        d->Post();
    }
};

TEST_F(IesiriAdaosDb, DocumentMarkUpByWhatTheDeliveriesCost)
{
    struct Caz
    {
        const char *nume;
        double cant, pret, achiz;
        bool blind;
        String procent, valoare;
    };
    // At cost 80 the line sells for 200 and costs 160, so the mark-up is 40, and 40 / 160 is 25 %.
    // At cost 0 the value is the whole 200, but no percent can be formed.
    const Caz cazuri[] = {
        {"at cost 80", 2, 100, 80, false, FormatFloat("#,##0.00", 25), FormatFloat("#,##0.00##", 40)},
        {"cost 0", 2, 100, 0, false, "???", FormatFloat("#,##0.00##", 200)},
        {"nothing", 0, 0, 0, false, "0.00", FormatFloat("#,##0.00##", 0)},
        {"blind", 2, 100, 80, true, "***", "***"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(19);
        IesiriDB->KConstBlind = c.blind;
        const int64_t l = Linie("=", c.cant, c.pret);
        Livrare(l, 1, c.cant, c.achiz, 0);
        f->AdaosVanzare(false);
        EXPECT_EQ(f->tAdaosP->Caption().toStdString(), c.procent.toStdString());
        EXPECT_EQ(f->tAdaosN->Caption().toStdString(), c.valoare.toStdString());
        // The flag is put back at the end of the case, so the blind setting stays within the case
        // that asked for it.
        IesiriDB->KConstBlind = false;
    }
    // other kinds leave the fields as they are
    Fereastra(24);
    // The marker text would be overwritten by any result, so finding it unchanged shows that kind
    // 24 leaves the caption alone.
    f->tAdaosP->SetCaption("x");
    f->AdaosVanzare(false);
    EXPECT_EQ(f->tAdaosP->Caption(), "x");
}

TEST_F(IesiriAdaosDb, MarkUpListShowsLossesUnderTheMinimumAndNoInfinityWithoutCost)
{
    // The article's own minimum of 30 % is stored before the window opens; the list prints it as
    // %min.
    Exec("UPDATE nartobj SET adaosexceptie = 30 WHERE codobiect = 1");
    Fereastra(19);
    std::vector<String> texte;
    // The hook catches the texts the command would show. As long as it isn't called, texte stays
    // empty, which is how the test sees that no list came up.
    f->ArataAdaosValuta = [&](const std::vector<String> &t) { texte = t; };
    // no goods lines: no list at all
    Linie("S", 1, 10);
    f->BAdaosValutaClick(nullptr);
    EXPECT_TRUE(texte.empty());
    // This line gets no delivery, hence no cost: the list gives 0 % and counts its whole value of
    // 2 x 100 = 200 as mark-up.
    const int64_t l = Linie("=", 2, 100);
    (void)l;
    texte = f->TexteAdaosValuta();
    // One text for the goods line and one for the total; the S line adds none.
    ASSERT_EQ(texte.size(), 2u);
    // Pos gives 0 when the text isn't found, so a result above 0 means that it is contained.
    EXPECT_GT(Pos("Paine  0% (%min=30); Valoare = 200", texte[0]), 0) << texte[0].toStdString();
    // Sold at 110 and bought at 100, the line has 10 % and a value of 10, which is 20 points under
    // the minimum of 30, the loss printed.
    const int64_t sub = Linie("=", 1, 110);
    Livrare(sub, 2, 1, 100, 0);
    texte = f->TexteAdaosValuta();
    ASSERT_EQ(texte.size(), 3u);
    EXPECT_GT(Pos("  10% (%min=30); Valoare = 10  Pierdere 20%", texte[1]), 0) << texte[1].toStdString();
    EXPECT_GT(Pos("Total adaos ", texte[2]), 0);
    // a blind user sees nothing
    texte.clear();
    IesiriDB->KConstBlind = true;
    f->BAdaosValutaClick(nullptr);
    EXPECT_TRUE(texte.empty());
    IesiriDB->KConstBlind = false;
}

TEST_F(IesiriAdaosDb, DeliveryTotalsEqualTheSumsOfTheDeliveryRows)
{
    Fereastra(19);
    const int64_t a = Linie("=", 3, 10), b = Linie("=", 2, 10);
    // Six-decimal prices make a total that was rounded to two decimals on the way differ from the
    // expected text.
    Livrare(a, 1, 3, 4.123457, 5.5);
    Livrare(b, 2, 2, 1.25, 2.333333);
    // 3 x 4.123457 + 2 x 1.25 and 3 x 5.5 + 2 x 2.333333
    const String achiz = FormatFloat("#,##0.00#####", 14.870371), inreg = FormatFloat("#,##0.00#####", 21.166666);
    Mesaj m;
    ExpectMessage(m);
    f->TotalValLivrClick(nullptr);
    EXPECT_EQ(Shown(m.text).toStdString(),
              Shown("Total valoare achizitie : " + achiz + " ##Total valoare inregistrare : " + inreg).toStdString());
}

TEST_F(IesiriAdaosDb, ValueAddedToTheLineBecomesItsPercent)
{
    // The line is worth 2 x 100 = 200, so 50 makes 25 %. An added 300 would be 150 %, yet the line
    // is expected to carry 50.
    for (const auto &[valoare, procent] : {std::pair<const char *, double>{"50", 25}, {"300", 50}})
    {
        SCOPED_TRACE(valoare);
        Fereastra(19);
        Linie("=", 2, 100);
        // The answer to the value dialog is queued before the command runs, because the command
        // waits in that dialog until it closes.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                h.SetText(h.Find<TEdit>(&form, "MsgEdit"), valoare);
                h.Click(h.Find<TButton>(&form, "BtnOK"));
            });
        f->Adaosdiminuarevaloricapentruliniacurenta1Click(nullptr);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_NEAR(IesiriDB->Iesiri1->Fields(fIESIRI1_Addim)->AsFloat(), procent, 1e-9);
    }
}

TEST_F(IesiriAdaosDb, SalePriceFromTheRegistrationValueDelivered)
{
    Fereastra(19);
    // Only the first line gets a delivery, at a registration price of 6.5 that differs from its
    // purchase price 3 and its sale price 10, so a mix-up of the three would show.
    const int64_t cu = Linie("=", 2, 10), fara = Linie("=", 1, 7);
    Livrare(cu, 1, 2, 3, 6.5);
    f->PretvanzarePretinregistrare1Click(nullptr);
    TDataSet *l = IesiriDB->Iesiri1;
    // Lines are found by code, so the checks don't depend on where the command leaves the cursor.
    // The delivered value 2 x 6.5 = 13 over 2 pieces gives 6.5, and the undelivered line keeps its
    // 7.
    l->Locate("CodIes1", Variant(static_cast<long long>(cu)), {});
    EXPECT_NEAR(l->Fields(fIESIRI1_Pu)->AsFloat(), 6.5, 1e-9);
    l->Locate("CodIes1", Variant(static_cast<long long>(fara)), {});
    EXPECT_NEAR(l->Fields(fIESIRI1_Pu)->AsFloat(), 7, 1e-9);
}
} // namespace
