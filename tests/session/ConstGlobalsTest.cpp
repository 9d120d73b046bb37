// The shared vocabulary: invoice-kind names, label tables, the cash-register model names and payment modes, the
// e-mail text of the destination list and the colouring rules of grid rows.
#include "session/ConstGlobals.h"

#include "framework/text/TextModules.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Graphics.h"

#include <gtest/gtest.h>

#include <iterator>

TEST(ConstGlobals, InvoiceKindNames)
{
    // The text modules are set up before the first name is looked up.
    InitTextModules();
    struct Caz
    {
        int tip;
        bool arenda;
        const char *text;
    };
    // Kind 20 appears twice because its name depends on the second argument: true gives "~ARENDA"
    // and false gives "~Plata in natura". Kind 0 has an empty name, which is not the same as the
    // "~?" of an unknown kind.
    const Caz cazuri[] = {{0, false, ""},           {1, false, "~Abonament"},       {2, false, "~Leasing"},
                          {3, true, "~Leasing"},    {5, false, "~Nota credit"},     {7, false, "~Casa marcat"},
                          {14, false, "~Custodie"}, {15, false, "~Majorari"},       {19, false, "~Garantii contract"},
                          {20, true, "~ARENDA"},    {20, false, "~Plata in natura"}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(GetTipFactura(c.tip, c.arenda), String::fromUtf8(c.text)) << c.tip;
    // Gaps inside the range (4, 6, 10, 17), the first value past 20 and a negative one must all
    // fall through to "~?".
    for (int tip : {4, 6, 10, 17, 21, -1})
        EXPECT_EQ(GetTipFactura(tip, false), "~?") << tip;
}

TEST(ConstGlobals, TablesAndStartValues)
{
    // Entries 5 and 7 read the same, and each keeps its own place between neighbours that differ.
    const char *const tva[] = {"",
                               "taxare normala",
                               "taxare inversa",
                               "tranzactie triunghiulara",
                               "locul livrarii/prestarii in afara Romaniei",
                               "intracom.,scutit",
                               "cu drept de ded.(lit.a/d)",
                               "intracom.,scutit",
                               "cu drept de ded.(lit.b/c)"};
    // The sizes are asserted, not just expected, because the loop below indexes both tables with
    // the same i.
    ASSERT_EQ(std::size(TipTVAFactIes), std::size(tva));
    for (size_t i = 0; i < std::size(tva); ++i)
        EXPECT_EQ(TipTVAFactIes[i], tva[i]) << i;
    EXPECT_EQ(TipOperatieMF[12], "Punere in functiune");
    EXPECT_EQ(TipuriPlati[7], "Majorari");
    EXPECT_EQ(ModeleCasaEuro[9], "................. nealocat ......................");
    EXPECT_EQ(TG_Color[0].R, 225);
    EXPECT_EQ(TipCasaName(DatecsJurnalElectronic), "DatecsJurnalElectronic");
    EXPECT_EQ(TipCasaName(26), "");
    EXPECT_EQ(DocATASATE_LastTipDoc, -1);
    EXPECT_EQ(g_ProcTVADoc, -1.0);
    ASSERT_NE(ListaGestiuni, nullptr);
    EXPECT_EQ(ListaGestiuni->Count(), 0);
    TAnLuna m{2024, 3};
    // 24291 is 2024 * 12 + 3, a running count of months, so December and the following January
    // differ by one.
    EXPECT_EQ(m.Cod(), 24291);
    EXPECT_FALSE(TAnLuna{}.IsSet());
}

TEST(ConstGlobals, PaymentModesOfEveryRegisterModel)
{
    ASSERT_NE(ModuriPlataCase, nullptr);
    // The list is indexed by the TTipCasa value itself, so it needs exactly one entry for each
    // model, in enum order. The assertion also keeps the loops below inside the list.
    ASSERT_EQ(ModuriPlataCase->Count(), TTipCasaCount);
    for (int t = 0; t < TTipCasaCount; ++t)
        EXPECT_EQ(ModuriPlataCase->Strings(t), TipCasaName(t)) << t;
    // Each entry's object is that model's own string list of payment modes. The cast is unchecked,
    // so an entry without such a list would fail here.
    auto moduri = [](int t) { return static_cast<TStringList *>(ModuriPlataCase->Objects(t)); };
    auto text = [&](int t)
    {
        String s;
        for (int i = 0; i < moduri(t)->Count(); ++i)
            s += (i ? "|" : "") + moduri(t)->Strings(i);
        return s;
    };
    struct Caz
    {
        TTipCasa tip;
        int count;
        const char *moduri; // all of them, or the first ones
    };
    // Sapel has 14 modes but only its first five are spelled out, so the count and the prefix are
    // checked together. The other rows list their modes in full.
    const Caz cazuri[] = {
        {Nedefinita, 4, "Cash|CEC|Card|Bon Valoric"},
        {Sapel, 14, "Cash|CEC|CarteCredit|BonValoric|Mod plata 01"},
        {RomPos2000, 4, "Cash|Credit|CEC|CarteCredit"},
        {PosuriAnzi, 1, "Cash"},
        {Partner, 3, "Cash|Cec|Credit"},
        {XKube, 7, "Cash|Cec|CreditCard|TicheteMasa|BonValoric|DebitCard|TicheteCadou"},
        {Partner600, 3, "Cash|Card|Tichet"},
        {SuccesM, 11, "Cash|CEC|Card|Tichet|Voucher|BonValoric|Credit|MetodeModerne|CardAN|AlteMetode1|AlteMetode2"},
        {DatecsJurnalElectronic, 9,
         "Cash|Card|Credit|TicheteMasa|TicheteValorice|Voucher|PlatiModerne|AvansNumerar|AlteMetode"},
        {KubeJE, 8, "Cash|Card|TicheteMasa|TicheteValorice|Voucher|Credit|Metode noi|Alte forme"},
        {TremolPrint, 9, "Cash|Card|Tichete|Bonuri|Voucher|Credit|Moderne|Alte forme|Euro"},
    };
    for (const Caz &c : cazuri)
    {
        EXPECT_EQ(moduri(c.tip)->Count(), c.count) << TipCasaName(c.tip).toStdString();
        EXPECT_TRUE(text(c.tip).startsWith(c.moduri)) << text(c.tip).toStdString();
    }
    // The literal 20 pins the position of this model, which a check through the enum name alone
    // would not notice moving.
    EXPECT_EQ(ModuriPlataCase->Strings(20), "DatecsJurnalElectronic");
    EXPECT_EQ(text(ServerTremol), text(TremolPrint));
    // "CEC" and "Cec" are different modes; the payment type is the position in the model's list
    EXPECT_EQ(moduri(Datecs)->Strings(1), "CEC");
    EXPECT_EQ(moduri(Partner)->Strings(1), "Cec");
    EXPECT_NE(moduri(Datecs)->Strings(1), moduri(Partner)->Strings(1));
}

TEST(ConstGlobals, EmailTextOfTheDestinationList)
{
    // The list is global, so the test empties it first and again at the end.
    Clear_g_ListaMailuri_SMS();
    EXPECT_EQ(GetEmailuriFromLista(), "");
    auto add = [](const char *nume, const char *email)
    {
        auto *d = new tInfoAgenda;
        d->Nume = nume;
        d->email = email;
        g_ListaMailuri_SMS->AddObject(d->Nume, d);
    };
    add("Part: A", "a@x.example");
    add("Contact: B", "b@x.example;c@x.example");
    // Each address comes out followed by one ";". An entry may hold several addresses, split by
    // ";" or by a line break, and one that already ends in ";" gets no second one.
    EXPECT_EQ(GetEmailuriFromLista(), "a@x.example;b@x.example;c@x.example;");
    add("Gest: C", "d@x.example\ne@x.example;");
    EXPECT_EQ(GetEmailuriFromLista(), "a@x.example;b@x.example;c@x.example;d@x.example;e@x.example;");
    Clear_g_ListaMailuri_SMS();
    EXPECT_EQ(g_ListaMailuri_SMS->Count(), 0);
}

TEST(ConstGlobals, RowColourByDaysLeft)
{
    const double azi = 46000; // any day
    struct Caz
    {
        double zile;
        int index;
    };
    // whole days, then halves rounded to the even number of days
    const Caz cazuri[] = {{-3, -1}, {0, -1},  {1, 0},    {29, 0},   {30, 1},   {45, 1},   {59, 1},  {60, 2}, {200, 6},
                          {181, 6}, {179, 5}, {5000, 6}, {29.5, 1}, {30.5, 1}, {89.5, 3}, {0.4, 0}, {0.6, 0}};
    // The expected values follow whole 30-day bands capped at 6: 59 days give 1, 179 give 5, 5000
    // give 6. Nothing left gives -1. 29.5 rounds to 30 and gives 1, and 89.5 rounds to 90 and
    // gives 3. 0.4 rounds to 0 days yet gives 0 and not -1, so the expiry test looks at the
    // unrounded difference.
    for (const Caz &c : cazuri)
        EXPECT_EQ(TGColorIndex(azi + c.zile, azi), c.index) << c.zile;

    TCanvas canvas;
    // Both colours are reset to green before each call, so green afterwards means that SetTGColors
    // left them alone.
    auto paint = [&](double aTG)
    {
        canvas.Brush()->SetColor(clGreen);
        canvas.Font()->SetColor(clGreen);
        SetTGColors(&canvas, aTG);
        return std::pair{canvas.Brush()->Color(), canvas.Font()->Color()};
    };
    const double today = double(Date());
    auto tg = [](int i) { return RGB(TG_Color[i].R, TG_Color[i].G, TG_Color[i].B); };
    // A zero date means no date and changes nothing, while today's date already counts as expired
    // and turns the row black.
    EXPECT_EQ(paint(0), std::pair(clGreen, clGreen));
    EXPECT_EQ(paint(today), std::pair(clBlack, clWhite));
    EXPECT_EQ(paint(today + 1), std::pair(tg(0), clWhite));
    EXPECT_EQ(paint(today + 45), std::pair(tg(1), clWhite));
    // 130 / 30 gives band 4, where the text is black; bands 0 and 1 above use white text.
    EXPECT_EQ(paint(today + 130), std::pair(tg(4), clBlack));
    EXPECT_EQ(paint(today + 200), std::pair(tg(6), clBlack));

    // The paint helper left its last colours on the canvas, so green is put back by hand before
    // the flag functions are tried with false.
    canvas.Brush()->SetColor(clGreen);
    canvas.Font()->SetColor(clGreen);
    SetRestrictColors(&canvas, false);
    SetBlocatColors(&canvas, false);
    EXPECT_EQ(canvas.Brush()->Color(), clGreen);
    EXPECT_EQ(canvas.Font()->Color(), clGreen);
    SetRestrictColors(&canvas, true);
    EXPECT_EQ(canvas.Brush()->Color(), RGB(252, 133, 133));
    EXPECT_EQ(canvas.Font()->Color(), clBlack);
    // Called after SetRestrictColors, the blocked colours replace both the background and the text
    // colour it set.
    SetBlocatColors(&canvas, true);
    EXPECT_EQ(canvas.Brush()->Color(), RGB(255, 0, 0));
    EXPECT_EQ(canvas.Font()->Color(), clWhite);
}
