// The stock and last-price block of the article chooser: its lines, the markup and the masked prices.
#include "tools/SelectArtObj.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"

#include <gtest/gtest.h>

// Checks the text that ScrieInfoStocArticol writes into a rich edit from one article row and a set
// of prices. SetUp builds both by hand, so no database is needed; each case adjusts the prices,
// calls the function and reads the result through Line.
FORMS_TEST_ENVIRONMENT;

namespace
{
class InfoStoc : public ::testing::Test
{
protected:
    TMemTable row;
    TForm form{nullptr};
    TRichEdit *lista = nullptr;
    TInfoPreturiObiect preturi;

    void SetUp() override
    {
        lista = new TRichEdit(&form);
        lista->SetParent(&form);
        row.FieldDefs().Add("CodObiect", ftLargeint);
        row.FieldDefs().Add("ProcTVA", ftFloat);
        row.FieldDefs().Add("Paritate", ftFloat);
        row.FieldDefs().Add("DenUM", ftString, 10);
        row.FieldDefs().Add("TipPretMax", ftInteger);
        row.CreateDataSet();
        row.Append();
        row.FieldByName("CodObiect")->SetAsLargeInt(5);
        row.FieldByName("ProcTVA")->SetAsFloat(19);
        // The stock of 25 is divided by this parity, which gives the 12,5 bax expected below.
        row.FieldByName("Paritate")->SetAsFloat(2);
        row.FieldByName("DenUM")->SetAsString("bax");
        row.FieldByName("TipPretMax")->SetAsInteger(1);
        row.Post();
        preturi.Stoc = 25;
        preturi.PretAchiz = 10;
        preturi.PretInreg = 14.28;
        preturi.PretMax = 15.5;
    }
    String Line(int i) { return lista->Lines()->Strings(i); }
};

TEST_F(InfoStoc, LinesOfStockPurchaseMarkupAndMaximum)
{
    TStringList custom;
    // The bar separates label from value and comes out as a tab.
    custom.Add("Furnizor|Alfa SRL");
    ScrieInfoStocArticol(&row, lista, preturi, true, false, &custom);
    ASSERT_EQ(lista->Lines()->Count(), 4);
    EXPECT_EQ(Line(0), "Stoc : 12,5 bax");
    // net 14.28 / 1.19 = 12.00; (12 - 10) / 10 = 20 %
    EXPECT_EQ(Line(1), "Ultima achizitie :\tPret : 10 lei\tAdaos : 20,00%");
    EXPECT_EQ(Line(2), "\tPret max: 15,5 lei");
    EXPECT_EQ(Line(3), "Furnizor\tAlfa SRL");
    EXPECT_EQ(lista->Paragraph()->Tab(0), 100);
}

// Masking hides the amounts and the markup but leaves the currency symbol readable.
TEST_F(InfoStoc, PricesMaskedWhenBlindNoMarkupWithoutAPurchasePrice)
{
    preturi.PretAchizVal = 2.5;
    preturi.SimbolMoneda = "EUR";
    ScrieInfoStocArticol(&row, lista, preturi, true, true, nullptr);
    EXPECT_EQ(Line(0), "Stoc : 12,5 bax"); // the stock is not a price (the process formats with a decimal comma)
    EXPECT_EQ(Line(1), "Ultima achizitie :\t" + String(13, '*') + "\tAdaos : *****% ( *** EUR)");
    EXPECT_EQ(Line(2), "\t" + String(18, '*'));

    // A markup is a share of the purchase price, so with 0 there is nothing to divide by and that
    // part is dropped, as is the currency part.
    preturi.PretAchiz = 0;
    preturi.PretAchizVal = 0;
    ScrieInfoStocArticol(&row, lista, preturi, false, false, nullptr);
    // With the stock switched off its line stays empty, so the purchase line keeps index 1.
    EXPECT_EQ(Line(0), "");
    EXPECT_EQ(Line(1), "Ultima achizitie :\tPret : 0 lei");
}
} // namespace
