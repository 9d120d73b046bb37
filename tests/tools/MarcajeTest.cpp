// Depreciation of a month, scanned codes, the markup of a receipt stock line, cash-register rights and the
// sides of a partner's account positions: computations without the server.
#include "tools/QlvTools.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

namespace
{
TEST(AmortizareLuna, MethodsKindsAndMonthsGiveTheWorkedAmounts)
{
    // amo is the amount already depreciated, durataf the months still to run and duratan the
    // normal duration in years. The two arguments after the price are 1 in all the cases of the
    // table.
    struct Caz
    {
        const char *nume;
        int an, luna;
        double amo;
        int durataf;
        double pret;
        int anIntr, lunaIntr, metoda, duratan;
        const char *tip;
        double rezultat;
    };
    // Linear spreads what is left over the months left: 12000 / 60 = 200. Accelerated takes half
    // the price in the first twelve months, 6000 / 12 = 500, then (12000 - 6000) / 48 = 125. In
    // the 14-month case 4000 is 10000 less the 6000 already depreciated, and 2500 / 12 = 208.333.
    // The expected values show results rounded to three decimals.
    const Caz cazuri[] = {
        {"linear, 12000 over 60 months", 2024, 5, 0, 60, 12000, 2024, 1, 1, 5, "MF", 200.0},
        {"accelerated, entry month", 2024, 3, 0, 60, 12000, 2024, 3, 2, 5, "MF", 500.0},
        {"accelerated, twelfth month", 2025, 2, 5500, 49, 12000, 2024, 3, 2, 5, "MF", 500.0},
        {"accelerated, thirteenth month is linear", 2025, 3, 6000, 48, 12000, 2024, 3, 2, 5, "MF", 125.0},
        {"accelerated inventory object, entry month", 2024, 3, 0, 12, 900, 2024, 3, 2, 1, "OB", 900.0},
        {"accelerated inventory object, later", 2024, 4, 0, 12, 900, 2024, 3, 2, 1, "OB", 0.0},
        {"degressive 5 years: 1.5 x 10000 / 5 / 12", 2024, 1, 0, 60, 10000, 2024, 1, 3, 5, "MF", 250.0},
        // 10 years, 120 months left: 2.0 / 10 x 10000 = 2000 > 1000
        {"degressive 10 years", 2024, 1, 0, 120, 10000, 2024, 1, 3, 10, "MF", 166.667},
        // 11 years: 2.5 / 11 x 11000 = 2500 > 1000
        {"degressive 11 years", 2024, 1, 0, 132, 11000, 2024, 1, 3, 11, "MF", 208.333},
        // 14 months round up to 2 remaining years, so 1 of 3 is gone: 10000 - 5000, then 2500 > 4000 / 2
        {"degressive, 14 months are 2 remaining years", 2024, 1, 6000, 14, 10000, 2023, 1, 3, 3, "MF", 208.333},
        {"degressive, 1 year left is linear", 2024, 1, 0, 12, 1200, 2024, 1, 3, 1, "MF", 100.0},
        {"degressive inventory object, entry month", 2023, 6, 0, 24, 1000, 2023, 6, 3, 2, "OB", 500.0},
        {"degressive inventory object, after its years", 2025, 6, 0, 24, 1000, 2023, 6, 3, 2, "OB", 1000.0},
        {"degressive inventory object, other month", 2024, 6, 0, 24, 1000, 2023, 6, 3, 2, "OB", 0.0},
        {"before the entry month", 2024, 2, 0, 60, 12000, 2024, 3, 1, 5, "MF", 0.0},
        {"no remaining duration", 2024, 5, 0, 0, 12000, 2024, 1, 1, 5, "MF", 0.0},
        {"degressive without a normal duration", 2024, 5, 0, 60, 12000, 2024, 1, 3, 0, "MF", 0.0},
        {"unknown method", 2024, 5, 0, 60, 12000, 2024, 1, 7, 5, "MF", 0.0},
    };
    for (const Caz &c : cazuri)
        EXPECT_DOUBLE_EQ(GetAmoLunaLocal(c.an, c.luna, c.amo, c.durataf, c.pret, 1, 1, c.anIntr, c.lunaIntr, c.metoda,
                                         c.duratan, c.tip),
                         c.rezultat)
            << c.nume;
    // half use halves the linear amount
    EXPECT_DOUBLE_EQ(GetAmoLunaLocal(2024, 5, 0, 60, 6000, 2, 0.5, 2024, 1, 1, 5, "MF"), 100.0);
}

TEST(CodHIBC, HealthIndustryAndGs1CodesGiveTheProductCode)
{
    // The first form drops the flag and four labeller characters, then cuts at "/" and removes the
    // unit digit: BJC5D6E71 gives BJC5D6E7. The second form takes the 14 digits after 01, but only
    // when 10 or 17 follows with data behind it; 21 or a bare 10 leaves the code as it was.
    const std::pair<const char *, const char *> cazuri[] = {
        {"+A123BJC5D6E71/", "BJC5D6E7"},     // flag, labeller A123, product, unit digit 1
        {"=A123PROD91/$$3", "PROD9"},        // "=" instead of "+"
        {"+A12/", ""},                       // too short for the labeller code
        {"X/+A123BC5", "X/+A123BC5"},        // "/" before the flag: not a health-industry code
        {"5941234567890", "5941234567890"},  // neither: unchanged
        {"0105941234567890101234", "05941234567890"}, // GS1 with a batch
        {"0105941234567890171231", "05941234567890"}, // GS1 with an expiry date
        {"0105941234567890211234", "0105941234567890211234"}, // serial number: unchanged
        {"010594123456789010", "010594123456789010"},         // 18 characters: unchanged
    };
    for (const auto &[cod, rezultat] : cazuri)
        EXPECT_EQ(PrelucrareCodHIBC(cod), String(rezultat)) << cod;
}

class AdaosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The receipt line is read by column position, up to index 52 for the VAT rate, so all 53
        // columns must exist.
        for (int i = 0; i < 53; ++i)
            t.FieldDefs().Add("F" + IntToStr(i), ftFloat);
        t.CreateDataSet();
        // The settings are global and decide how the markup text is written. They are saved before
        // being changed, so that TearDown can give other tests their own separators back.
        saved = FormatSettings();
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ThousandSeparator = u'.';
    }
    void TearDown() override { FormatSettings() = saved; }
    // Replaces the table's content with a single line. All columns are set to 0 first, so that
    // none of those left out is null, and then the seven that count are filled.
    void Linie(double flag, double pret, double achiz, double cant, double suma, double tva, double mod)
    {
        t.EmptyDataSet();
        t.Append();
        for (int i = 0; i < 53; ++i)
            t.Fields(i)->SetAsFloat(0);
        t.Fields(46)->SetAsFloat(flag);
        t.Fields(10)->SetAsFloat(pret);
        t.Fields(51)->SetAsFloat(achiz);
        t.Fields(6)->SetAsFloat(cant);
        t.Fields(17)->SetAsFloat(suma);
        t.Fields(52)->SetAsFloat(tva);
        t.Fields(48)->SetAsFloat(mod);
        t.Post();
    }
    TMemTable t;
    TFormatSettings saved;
};

TEST_F(AdaosTest, MarkupOfTheVatModesSpreadAmountAndZeroCost)
{
    struct Caz
    {
        const char *nume;
        double flag, pret, achiz, cant, suma, tva, mod, rezultat;
    };
    // The markup is (price - cost) / cost in percent. With VAT included, 119 / 1.19 = 100 against
    // 80 gives 25. A spread amount raises the cost: 90 + 100 / 10 = 100, so 150 gives 50. Cost 0
    // gives a fixed 100 and flag 0 gives 0.
    const Caz cazuri[] = {
        {"price without VAT", 1, 150, 100, 10, 0, 19, 0, 50},
        {"price with VAT", 1, 119, 80, 10, 0, 19, 1, 25},
        {"amount spread over the quantity", 1, 150, 90, 10, 100, 19, 0, 50},
        {"quantity 0: nothing spread", 1, 150, 100, 0, 100, 19, 0, 50},
        // P - (P - B) / 1.19 = 219 - 119/1.19 = 119 -> 19 %
        {"third VAT mode", 1, 219, 100, 1, 0, 19, 2, 19},
        {"purchase cost 0", 1, 150, 0, 1, 0, 19, 0, 100},
        {"flag 0", 0, 150, 100, 1, 0, 19, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        Linie(c.flag, c.pret, c.achiz, c.cant, c.suma, c.tva, c.mod);
        // Dividing by 1.19 is not exact in binary, hence the tolerance.
        EXPECT_NEAR(GetProcAdaos(&t), c.rezultat, 1e-9) << c.nume;
    }
    Linie(0, 150, 100, 1, 0, 19, 0);
    EXPECT_EQ(GetSAdaos(&t), "Adaos 0,00 %");
    // Cost 0 again, now for the text: two decimals and the comma chosen in SetUp.
    Linie(1, 150, 0, 1, 0, 19, 0);
    EXPECT_EQ(GetSAdaos(&t), "Adaos 100,00 %");
    // A table that is not open gives 0 and raises no error.
    t.Close();
    EXPECT_EQ(GetProcAdaos(&t), 0) << "a closed line";
}

TEST(DrepturiCasaMarcat, ModelKindsGiveTheirFunctionCodes)
{
    // Several models may share a function code, as 5 and 15 or 12 and 17 do. Numbers without a
    // code of their own, here 0, 7 and -1, fall back to CasaM.
    const std::pair<int, const char *> cazuri[] = {
        {1, "EMULARESAPEL"},     {2, "EMULAREOPTIMA"},     {3, "EMULAREOPTIMUS"},   {4, "EMULAREDATECS"},
        {5, "EMULAREEURO"},      {15, "EMULAREEURO"},      {6, "EMULAREOPTIMA715"}, {9, "EMULAREACTIVA"},
        {11, "EMULAREACLAS"},    {12, "EMULAREPARTNER"},   {17, "EMULAREPARTNER"},  {13, "EMULAREXKUBE"},
        {14, "EMULAREDATECSPOS"}, {18, "EMULARESUCCESM"},  {20, "EMULAREDATECSDUDE"}, {21, "EMULARECUSTOM"},
        {23, "EMULAREKUBEJE"},   {0, "CasaM"},             {7, "CasaM"},            {-1, "CasaM"},
    };
    for (const auto &[tip, cod] : cazuri)
        EXPECT_EQ(GetCMPermissionName(tip), String(cod)) << tip;
}

TEST(PozitiiContPartener, CreditAndDebitSides)
{
    // The blanks around the marker are part of the result: it is the ending seen after the account
    // symbol in the partner's list, as in "401 (C) ".
    for (int i : {2, 6, 8, 9, 15, 16, 17, 19, 21, 22, 25, 29, 35, 59})
        EXPECT_EQ(InfoContPart(i), " (C) ") << i;
    // Positions 3 and 10, used in the account choice tests, are on the debit side, while position
    // 2 is on the credit side.
    for (int i : {3, 4, 5, 7, 10, 18, 20, 23, 24, 30, 34})
        EXPECT_EQ(InfoContPart(i), " (D) ") << i;
}
} // namespace
