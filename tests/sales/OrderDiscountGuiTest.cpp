// Discounts of all an order's lines over the sandbox, offscreen: the automatic discounts only after promotions when
// the firm says so; the partner's discount (its monthly record only once it started) into the column it names, on
// article and service lines; a value discount as one percent over every line; gifts priced 0.01; the commands on
// an order without lines and taxes on a browsed order.
#include "tests/sales/OrderWindowFixture.h"

#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
class OrderDiscount : public OrderWindow
{
protected:
    void LiniePret(const char *Tip, double Pu, double Cant)
    {
        Linie(
            [&](TDataSet *d)
            {
                d->FieldByName("TipLinie")->SetAsString(Tip);
                d->FieldByName("Paritate")->SetAsFloat(1);
                d->FieldByName("CantComandat")->SetAsFloat(Cant);
                d->FieldByName("CantAcceptat")->SetAsFloat(Cant);
                d->FieldByName("PretOrig")->SetAsFloat(Pu);
                d->FieldByName("PU")->SetAsFloat(Pu);
            });
    }
    std::vector<double> Coloana(const char *Camp)
    {
        std::vector<double> r;
        for (L()->First(); !L()->Eof(); L()->Next())
            r.push_back(L()->FieldByName(Camp)->AsFloat());
        return r;
    }
};
} // namespace

TEST_F(OrderDiscount, AutomaticDiscountsWaitForThePromotionsWhenTheFirmSays)
{
    Fereastra(18);
    LiniePret("=", 10, 1);
    f->DiscDupaPromo = true;
    f->PromotiiAplicate = false;
    Mesaj m1;
    ExpectMessage(m1);
    f->BDiscountClick(nullptr);
    EXPECT_EQ(m1.text, Shown("Trebuie sa aplici mai intai promotiile"));
}

// The partner's discount: the latest monthly record only when it started by the working month (January 2024).
TEST_F(OrderDiscount, ThePartnersDiscountGoesIntoItsColumnOnArticleAndServiceLines)
{
    struct Caz
    {
        const char *nume;
        const char *lunar;
        int coloana;
        double asteptat;
        const char *camp;
    };
    for (const Caz &c : {Caz{"monthly record started", "(97101, 7001, -7, 2023, 12)", 1, -7, "AdDim"},
                         Caz{"monthly record after the working month", "(97101, 7001, -7, 2024, 2)", 1, -3, "AdDim"},
                         Caz{"into the discount column", "(97101, 7001, -7, 2023, 12)", 2, -7, "ProcDisc"}})
    {
        SCOPED_TRACE(c.nume);
        Exec("DELETE FROM npart1 WHERE codpart = 7001");
        Exec(String("INSERT INTO npart1 (codnpart1, codpart, discount, anstart, lunastart) VALUES ") + c.lunar);
        Exec("UPDATE npart SET discount = -3, coldiscount = " + IntToStr(c.coloana) + " WHERE codpart = 7001");
        Fereastra(18);
        Pune("Partener", Variant(7001LL));
        LiniePret("=", 10, 1);
        LiniePret("S", 20, 1);
        LiniePret("T", 5, 1);
        f->BDiscPartClick(nullptr);
        EXPECT_DOUBLE_EQ(H()->FieldByName("DiscountPart")->AsFloat(), c.asteptat);
        EXPECT_EQ(H()->FieldByName("ColDiscPart")->AsLargeInt(), c.coloana);
        EXPECT_EQ(Coloana(c.camp), (std::vector<double>{c.asteptat, c.asteptat, 0}));
    }
}

TEST_F(OrderDiscount, AValueDiscountIsOnePercentOverEveryLine)
{
    Fereastra(18);
    Mesaj zero;
    ExpectMessage(zero);
    f->BvalDiscClick(nullptr);
    EXPECT_EQ(zero.text, Shown("Nu poti da discount valoric  la o comanda cu valoare zero"));

    LiniePret("=", 100, 6);
    LiniePret("S", 400, 1);
    // the order's value after its discounts were removed
    Pune("Valoare", Variant(1000.0));
    f->DistribuieDiscountValoric(100);
    EXPECT_EQ(Coloana("ProcDisc"), (std::vector<double>{-10, -10})) << "100 of 1000 on every line, whatever its kind";
}

TEST_F(OrderDiscount, GiftsArePricedACentAndTheCommandsNeedLines)
{
    Fereastra(18);
    Mesaj fara;
    ExpectMessage(fara);
    f->BPretPromoClick(nullptr);
    EXPECT_EQ(fara.text, Shown("Nu ai nici un articol pe document !!"));

    Seteaza("PretCadouZero", "3");
    LiniePret("=", 10, 1);
    f->GetPretArtCadou();
    EXPECT_DOUBLE_EQ(L()->FieldByName("PU")->AsFloat(), 0.01);
    EXPECT_DOUBLE_EQ(L()->FieldByName("PretOrig")->AsFloat(), 0.01);

    // a browsed order gets no tax lines
    Stocata(18);
    const int linii = L()->RecordCount();
    f->BTaxeClick(nullptr);
    EXPECT_EQ(L()->RecordCount(), linii);
}
