// The offer window's discounts offscreen over the sandbox: the extra discount as a percentage or an amount kept on
// the discount article's line, that line following a later price, the partner's discount into the column its
// partner record names, and a line's markup copied to the lines below it.
#include "tests/sales/OfferWindowFixture.h"

#include "framework/utils/QlvMessage.h"

using offertests::OfferWindow;

namespace
{
// Fixture for the discount tests. Two articles are added that differ in type, '1' for 98002 and
// '0' for 98003, because the sign of the discount line depends on it. The number dialogs are
// replaced by a queue of answers, and their prompts are kept so that a test can check what was
// asked and in which order.
class OfferDiscounts : public OfferWindow
{
protected:
    void SetUp() override
    {
        OfferWindow::SetUp();
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98002, 'Discount', '1'), "
             "(98003, 'Discount marfa', '0')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98012, 98002, 'Discount acordat'), "
             "(98013, 98003, 'Discount marfa')");
        Drepturi({"EXTRADISCOUNTOFCLI"});
    }
    // Posts with the line reactions on, unlike the tests that raise fSkipFromPost first. The net
    // value is Cant times PU, so 10 at 100 gives 1000.
    void LiniePU(double Cant, double PU)
    {
        L()->Append();
        PuneL("CodObiect", Variant(int64_t(98011)));
        PuneL("DenObiect", Variant(String("Profil 40")));
        PuneL("Paritate", Variant(1.0));
        PuneL("CantMin", Variant(Cant));
        PuneL("PU", Variant(PU));
        L()->Post();
    }
    // A client offer with net lines of 1000 and 500, the discount article set; the number dialogs answered in turn.
    void Oferta(int64_t ArtDisc, std::deque<std::pair<bool, double>> Raspunsuri, int64_t Part = 98100)
    {
        Fereastra(tipofe::Client);
        Antet(Part);
        LiniePU(10, 100);
        LiniePU(5, 100);
        f->CodArtDisc = ArtDisc;
        numere = std::move(Raspunsuri);
        f->CereNumar = [this](const String &, const String &p, double &v, double, double)
        {
            // The prompt is recorded before the queue is looked at, so a question nobody prepared
            // an answer for still shows up in prompturi. An empty queue then counts as a cancelled
            // dialog.
            prompturi.push_back(p);
            if (numere.empty())
                return false;
            const auto [ok, x] = numere.front();
            numere.pop_front();
            v = x;
            return ok;
        };
    }
    double Disc(const char *Camp)
    {
        // A second cursor over the same rows does the search, so reading the discount line does
        // not move the offer's current line, which the tests rely on afterwards.
        TMemTable c(nullptr);
        c.CloneCursor(*L(), true);
        EXPECT_TRUE(c.Locate("CodObiect", Variant(f->CodArtDisc)));
        return c.FieldByName(Camp)->AsFloat();
    }
    std::deque<std::pair<bool, double>> numere;
    std::vector<String> prompturi;
};
} // namespace

// The base is 1000 + 500 = 1500, so -5% gives -75. The service article carries it as quantity -1
// at price 75, the goods article as quantity 1 at price -75. In the amount case the percentage
// dialog is cancelled, which leads to the second question; -200 is then kept and the percentage
// stays 0.
TEST_F(OfferDiscounts, TheExtraDiscountIsALineOfTheDiscountArticle)
{
    struct Caz
    {
        const char *nume;
        int64_t articol;
        std::deque<std::pair<bool, double>> raspunsuri;
        double valoare, cant, pu, procDisc;
    };
    for (const Caz &c : {Caz{"a percentage on a service article", 98012, {{true, -5}}, -75, -1, 75, -5},
                         Caz{"a percentage on a goods article", 98013, {{true, -5}}, -75, 1, -75, -5},
                         Caz{"an amount", 98012, {{false, 0}, {true, -200}}, -200, -1, 200, 0}})
    {
        SCOPED_TRACE(c.nume);
        Oferta(c.articol, c.raspunsuri);
        f->bDiscountClick();
        EXPECT_EQ(L()->RecordCount(), 3);
        EXPECT_DOUBLE_EQ(Disc("Valoare"), c.valoare);
        EXPECT_DOUBLE_EQ(Disc("CantMin"), c.cant);
        EXPECT_DOUBLE_EQ(Disc("PU"), c.pu);
        EXPECT_DOUBLE_EQ(H()->FieldByName("ProcDisc")->AsFloat(), c.procDisc);
    }
    // prompturi is not cleared between cases: one prompt from each percentage case and two from
    // the amount case make four.
    EXPECT_EQ(prompturi, (std::vector<String>{"proc(%)", "proc(%)", "proc(%)", "valoare"}));

    // 0 entered: the percentage goes, the line stays as it was
    numere = {{true, 0}};
    f->bDiscountClick();
    EXPECT_DOUBLE_EQ(Disc("Valoare"), -200);
    EXPECT_EQ(L()->RecordCount(), 3);
}

TEST_F(OfferDiscounts, ExtraDiscountNeedsTheRightAndTheArticle)
{
    // Article 0 stands for no discount article set. The message has to come before any number is
    // asked for, so the queued answer stays unused.
    Oferta(0, {{true, -5}});
    f->bDiscountClick();
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), "Nu ai setat articolul de tip discount pe oferte !``");
    EXPECT_TRUE(prompturi.empty());

    Drepturi({});
    Oferta(98012, {{true, -5}});
    // The refusal opens a modal form, so its answer has to be queued before the click.
    h.ExpectModal([](TCustomForm &form) { form.SetModalResult(mrOk); });
    f->bDiscountClick();
    EXPECT_TRUE(prompturi.empty()) << "refused by the rights layer";
    EXPECT_EQ(L()->RecordCount(), 2);
}

TEST_F(OfferDiscounts, APercentageDiscountFollowsALaterPrice)
{
    Oferta(98012, {{true, -5}});
    f->bDiscountClick();
    // The header total is put by hand to 1500 - 75 = 1425, the starting point for the difference
    // checked below.
    Pune("Valoare", Variant(1425.0));
    // the first line's price doubled, past its reactions, then the discount line recomputed
    L()->First();
    f->fSkipFromPost = true;
    PuneL("PU", Variant(200.0));
    L()->Post();
    f->fSkipFromPost = false;
    f->RecalculDiscLinie();
    // The lines are now 10 x 200 + 500 = 2500, so -5% is -125. The header moves only by the change
    // of the discount, -125 - (-75) = -50, from 1425 to 1375; the price rise itself is not in it
    // because the reactions were off.
    EXPECT_DOUBLE_EQ(Disc("Valoare"), -125);
    EXPECT_DOUBLE_EQ(H()->FieldByName("Valoare")->AsFloat(), 1375) << "changed by the difference";
    EXPECT_EQ(L()->FieldByName("CodObiect")->AsLargeInt(), 98011) << "back on the line it started from";

    // an amount is not recomputed
    Oferta(98012, {{false, 0}, {true, -200}});
    f->bDiscountClick();
    L()->First();
    PuneL("PU", Variant(300.0));
    // This post runs with the reactions on, so the unchanged -200 shows that they leave an amount
    // alone.
    L()->Post();
    EXPECT_DOUBLE_EQ(Disc("Valoare"), -200);
}

// A coldiscount of 1 sends the 7 percent to ProcAdaos; 2 and NULL both send it to ProcDiscount.
// The other column must stay 0 on every line.
TEST_F(OfferDiscounts, ThePartnersDiscountGoesIntoTheColumnItsRecordNames)
{
    struct Caz
    {
        const char *nume;
        int64_t part;
        double adaos, discount;
    };
    Exec("INSERT INTO npart (codpart, den_part, codmoneda, coldiscount) VALUES (98101, 'Col 1', 0, 1), "
         "(98102, 'Col nul', 0, NULL), (98103, 'Col 2', 0, 2)");
    for (const Caz &c : {Caz{"the markup column", 98101, 7, 0}, Caz{"empty: the discount column", 98102, 0, 7},
                         Caz{"2: the discount column", 98103, 0, 7}})
    {
        SCOPED_TRACE(c.nume);
        Oferta(0, {}, c.part);
        Pune("DiscountPart", Variant(7.0));
        f->BDiscPartClick();
        for (L()->First(); !L()->Eof(); L()->Next())
        {
            EXPECT_DOUBLE_EQ(L()->FieldByName("ProcAdaos")->AsFloat(), c.adaos);
            EXPECT_DOUBLE_EQ(L()->FieldByName("ProcDiscount")->AsFloat(), c.discount);
        }
    }
}

TEST_F(OfferDiscounts, TheMarkupOfALineIsCopiedToTheLinesBelowIt)
{
    Fereastra(tipofe::Client);
    Antet();
    for (int i = 1; i <= 5; ++i)
        LiniePU(i, 10);
    // Which lines are below is decided by this order, so the index is set before moving. MoveBy(2)
    // from the first line lands on the third, and the button works from there.
    L()->SetIndexName("IndexLocal");
    L()->First();
    L()->MoveBy(2);
    f->fSkipFromPost = true;
    PuneL("ProcAdaos", Variant(10.0));
    L()->Post();
    f->fSkipFromPost = false;
    String intrebare;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &mf = dynamic_cast<TMessageForm &>(form);
            intrebare = mf.MsgLAbel->Caption();
            h.Click(mf.BtnDa);
        });
    f->ProcAdaosTitleButtonClick();
    EXPECT_EQ(intrebare, doctests::Shown("Pun procentul de marire 10 la toate articolele care urmeaza ?"));
    String adaosuri;
    for (L()->First(); !L()->Eof(); L()->Next())
        adaosuri += FloatToStr(L()->FieldByName("ProcAdaos")->AsFloat()) + " ";
    EXPECT_EQ(adaosuri, "0 0 10 10 10 ");
}
