// The shared vocabulary: invoice-kind names, label tables and the cash-register model names.
#include "session/ConstGlobals.h"

#include "framework/text/TextModules.h"

#include <gtest/gtest.h>

#include <iterator>

TEST(ConstGlobals, InvoiceKindNames)
{
    InitTextModules();
    struct Caz
    {
        int tip;
        bool arenda;
        const char *text;
    };
    const Caz cazuri[] = {{0, false, ""},           {1, false, "~Abonament"},       {2, false, "~Leasing"},
                          {3, true, "~Leasing"},    {5, false, "~Nota credit"},     {7, false, "~Casa marcat"},
                          {14, false, "~Custodie"}, {15, false, "~Majorari"},       {19, false, "~Garantii contract"},
                          {20, true, "~ARENDA"},    {20, false, "~Plata in natura"}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(GetTipFactura(c.tip, c.arenda), String::fromUtf8(c.text)) << c.tip;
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
    EXPECT_EQ(m.Cod(), 24291);
    EXPECT_FALSE(TAnLuna{}.IsSet());
}
