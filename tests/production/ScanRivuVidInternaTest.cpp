// The internal order scan against the sandbox: a material line's code gives the producing section, the article and
// unit to move by the line's consumption kind and the order's references; a series with a quantity, returns, and
// the quantity an input document needs.
#include "production/programmes/ScanRivuVidInterna.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDataEnv.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Feeds codes to the internal order scan form and checks the row it fills in Man, the description
// it writes and the messages it gives. Scaneaza types a code and calls the key handler, which
// looks up the material line and fills the row; the series and return steps then change the
// quantity in that same row, and CloseQuery decides on it. The tests therefore scan 22895 first
// and continue from its row. Messages go to a list instead of a dialog, so a refusal can be
// compared as text.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Owns the form under test and the messages it raised; mesaje grows through a test unless it is
// cleared.
class ScanInterna : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        // The hook captures this fixture, so TearDown must clear it, or a later message would
        // write into a destroyed object. Returning 1 answers the message at once and no dialog
        // waits.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return 1;
        };
        // an order of the reserve's section: bread made of flour, launched as number 4
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codtva, codum, tipserie) VALUES (22890, 'Faina', "
             "'0', 1, 2, 1)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (22890, 22890, 'Faina')");
        Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc, codgest, obs) VALUES (22890, 53, 12, DATE "
             "'2024-01-12', 3, 'Comanda sectie')");
        // The two order lines differ in consum, 0 and 2, which decides whether the product or the
        // material is moved.
        Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, obs, consum) VALUES (22891, 22890, 1, 'Paine "
             "alba', 0), (22892, 22890, 1, 'Paine din faina', 2)");
        // The scanned codes are the keys of these rows: 22895 belongs to the first order line with
        // 7 left, 22896 to the second with 3.
        Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, rest) VALUES (22895, 22891, 22890, 7), "
             "(22896, 22892, 22890, 3)");
        Exec("INSERT INTO lansare (codlansare, nrdoc) VALUES (22890, 4)");
        Exec("INSERT INTO lansare0 (codlansare0) VALUES (22890)");
        Exec("INSERT INTO lansare1 (codlansare1, codlansare0, codcmd1, codlansare) VALUES (22890, 22890, 22891, "
             "22890)");
        d = std::make_unique<TEScanRivuVidInterna>(nullptr);
    }
    void TearDown() override
    {
        d.reset();
        qlvdata::Hooks().ShowMessage = nullptr;
        DocTests::TearDown();
    }
    // The code typed and Enter pressed in its box.
    void Scaneaza(const String &Cod)
    {
        d->ECodBare->SetText(Cod);
        uint16_t k = VK_RETURN;
        d->ECodBare->OnKeyDown(d->ECodBare, k, TShiftState());
    }
    // Reads the current row of Man as text; an empty field and an empty text look the same here.
    String M(const char *Camp) { return d->Man->FieldByName(Camp)->AsString(); }
    std::unique_ptr<TEScanRivuVidInterna> d;
    std::vector<String> mesaje;
};
} // namespace

TEST_F(ScanInterna, ACodeGivesTheSectionTheArticleToMoveByTheConsumptionKindAndTheOrdersReferences)
{
    // This line has consum 0: CodMaterial names the flour, 22890, while CodObiect and the unit are
    // those of the bread, 1 and "buc".
    Scaneaza("22895");
    ASSERT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
    EXPECT_EQ(M("CodMaterial"), "22890");
    EXPECT_EQ(M("CodGest"), "3");
    EXPECT_EQ(M("TipSerie"), "1");
    EXPECT_EQ(M("Rest"), "7");
    EXPECT_EQ(M("CodCmdProdMat"), "22895");
    EXPECT_EQ(M("NrDoc"), "12");
    EXPECT_EQ(M("ObsDoc"), "Comanda sectie");
    EXPECT_EQ(M("ObsArticol"), "Paine alba");
    EXPECT_EQ(M("CodComanda1"), "22891");
    EXPECT_EQ(M("NrDocLans"), "4");
    EXPECT_EQ(M("CodObiect"), "1") << "the product moves";
    EXPECT_EQ(M("UMSec"), "1");
    EXPECT_EQ(M("DenUM"), "buc");
    TStrings *m = d->RivuVidInterna->Lines();
    ASSERT_EQ(m->Count(), 4);
    EXPECT_EQ((*m)[0], "Gestiune producatoare : Magazin - rezerva");
    EXPECT_EQ((*m)[1], "Comanda interna : 12/12.01.2024");
    EXPECT_EQ((*m)[2], "Produs   : Paine 500g");
    EXPECT_EQ((*m)[3], "Material : Faina");
    EXPECT_EQ(d->ECodBare->Text(), String()) << "ready for the next code";

    // a line that consumes its material moves the material in its unit; its order line has no launch
    Scaneaza("22896");
    EXPECT_EQ(M("CodObiect"), "22890");
    EXPECT_EQ(M("UMSec"), "2");
    EXPECT_EQ(M("DenUM"), "kg");
    EXPECT_EQ(M("CodCmdProdMat"), "22896");
    EXPECT_EQ(M("ObsArticol"), "Paine din faina");
    EXPECT_EQ(M("NrDocLans"), "4") << "the earlier launch's number stays";
    EXPECT_EQ(d->RivuVidInterna->Lines()->Count(), 4) << "the description of the new line only";
    EXPECT_TRUE(d->RivuVidInterna->ReadOnly());
    // another key does not look the code up
    d->ECodBare->SetText("22895");
    uint16_t k = VK_TAB;
    d->ECodBare->OnKeyDown(d->ECodBare, k, TShiftState());
    EXPECT_EQ(M("CodCmdProdMat"), "22896");
}

TEST_F(ScanInterna, ACodeThatFindsNoLineIsRefusedAndKeepsTheRow)
{
    Scaneaza("22895");
    // One code is not a number and the other is a number with no row. Both must end in the same
    // message, with the row of the earlier scan untouched and the box emptied.
    for (const char *cod : {"abc", "22899"})
    {
        SCOPED_TRACE(cod);
        mesaje.clear();
        Scaneaza(cod);
        EXPECT_EQ(mesaje, std::vector<String>{"Nu gasesc informatii privind aceasta comanda interna !"});
        EXPECT_EQ(M("CodCmdProdMat"), "22895");
        EXPECT_EQ(d->ECodBare->Text(), String());
    }
}

TEST_F(ScanInterna, ASeriesWithAQuantitySplitsAndAReturnCountsBelowZero)
{
    Scaneaza("22895");
    struct Caz
    {
        const char *text;
        bool retur;
        const char *serie, *cant;
    };
    // The underscore separates series from quantity: "LOT7_12.5" gives LOT7 and 12.5, or -12.5
    // with the return box checked. Without an underscore, or with a part after it that is no
    // number, as in "LOT9_x", the series is still taken and the quantity is 0.
    const Caz cazuri[] = {{"LOT7_12.5", false, "LOT7", "12.5"},
                          {"LOT7_12.5", true, "LOT7", "-12.5"},
                          {"LOT8", false, "LOT8", "0"},
                          {"LOT6_3", false, "LOT6", "3"},
                          {"LOT9_x", false, "LOT9", "0"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.text);
        d->CRetur->SetChecked(false);
        // Zeroing the quantity keeps the cases independent: otherwise the -12.5 of the second case
        // could still be in the row when "LOT8", which brings no quantity, is checked.
        d->Man->Edit();
        d->Man->FieldByName("Cant")->SetAsFloat(0);
        d->Man->Post();
        d->CRetur->SetChecked(c.retur);
        d->ESerie->SetText(c.text);
        d->DecodificaSerie();
        EXPECT_EQ(M("Serie"), c.serie);
        EXPECT_DOUBLE_EQ(d->Man->FieldByName("Cant")->AsFloat(), String(c.cant).toDouble());
    }
    // the return box turns the quantity's sign, twice back
    d->CRetur->SetChecked(false);
    d->Man->Edit();
    d->Man->FieldByName("Cant")->SetAsFloat(4);
    d->Man->Post();
    // The click handler is called by hand after the box is set. It works on the quantity already
    // in the row: 4 becomes -4 when checked and 4 again when unchecked.
    d->CRetur->SetChecked(true);
    d->CReturClick();
    EXPECT_DOUBLE_EQ(d->Man->FieldByName("Cant")->AsFloat(), -4);
    d->CRetur->SetChecked(false);
    d->CReturClick();
    EXPECT_DOUBLE_EQ(d->Man->FieldByName("Cant")->AsFloat(), 4);
}

TEST_F(ScanInterna, AnInputDocumentNeedsAQuantityToCloseWithOk)
{
    Scaneaza("22895");
    d->BSalvez->Click();
    EXPECT_EQ(d->ModalResult(), mrOk) << "Salvez confirms";
    d->SetModalResult(mrOk);
    EXPECT_TRUE(d->CloseQuery()) << "a stock pick takes whatever the stock allows";
    // The same row without a quantity passed a moment ago; this flag alone turns it into a
    // refusal. The exact comparison of mesaje also shows that the earlier CloseQuery raised no
    // message.
    d->FromNotaPredare = true;
    EXPECT_FALSE(d->CloseQuery());
    EXPECT_EQ(mesaje, std::vector<String>{"Introdu cantitate !"});
    d->SetModalResult(mrCancel);
    EXPECT_TRUE(d->CloseQuery()) << "cancelled";
    // Back to OK with a quantity of 2, so the close now passes because of the quantity and not
    // because of a cancel.
    d->SetModalResult(mrOk);
    d->Man->Edit();
    d->Man->FieldByName("Cant")->SetAsFloat(2);
    d->Man->Post();
    EXPECT_TRUE(d->CloseQuery());
}
