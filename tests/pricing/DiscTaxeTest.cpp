// The customs taxes engine over a memory table of import lines. The form's change handler is played by the
// fixture: raised on an article line it recomputes value and VAT from the unit price.
#include "pricing/DiscUnit.h"

#include "session/ConstGlobals.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

// Drives the engine through in-memory rows and checks the prices, values and VAT it writes back. A
// test fills the table, which also builds a fresh engine and tells it the column positions, then
// sets the document inputs and starts the calculation. While it runs, the engine calls back into
// the fixture, which refreshes article lines in the same table. Results are read back by record
// number, so tests, engine and callback all share one cursor. Dialog answers must be queued before
// the call that opens the dialog.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// These values serve as field indexes, so their order must match the names array in SetUp. A new
// column needs its name there at the same position and must stand before cNrCol, which is the loop
// bound.
enum Col
{
    cCod,
    cTip,
    cDen,
    cUM,
    cCont,
    cSimbol,
    cPU,
    cCant,
    cValoare,
    cTVA,
    cPretOrig,
    cAdDim,
    cProcTVA,
    cMasa,
    cVolum,
    cParitate,
    cNrCol
};

// Rows are written as positional braces, so reordering members silently changes the test data.
// {"=", 2, 300, 7, 0, 5} is quantity 2, list price 300, mass 7, no surcharge and parity 5; {"X",
// 10} is a 10 percent charge with the defaults for the rest.
struct Linie
{
    const char *tip;
    double cant; // the percentage on a charge line
    double pretOrig = 0;
    double masa = 0;
    double adDim = 0;
    double paritate = 1;
};

class DiscTaxe : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        // The desktop flag is global, so its old value is kept for TearDown. Unattended message
        // mode goes off because the tests answer the dialogs themselves; TearDown turns it back
        // on.
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        const char *names[] = {"CodLinie", "TipLinie", "DenDiscount", "DenUM",   "Cont",     "SimbolCont",
                               "PU",       "Cant",     "Valoare",     "TVA",     "PretOrig", "AdDim",
                               "ProcTVA",  "Masa",     "Volum",       "Paritate"};
        for (int i = 0; i < cNrCol; ++i)
        {
            const bool text = i == cTip || i == cDen || i == cUM || i == cSimbol;
            const bool intreg = i == cCod || i == cCont;
            lines.FieldDefs().Add(names[i], text ? ftString : intreg ? ftInteger : ftFloat, text ? 100 : 0);
        }
        lines.CreateDataSet();
        src.SetDataSet(&lines);
    }
    void TearDown() override
    {
        // The engine holds a pointer to src and a callback into this fixture, so it goes before
        // the shared state is put back.
        eng.reset();
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        ModuleFixture::TearDown();
    }
    // Tells charge and discount lines from article lines; "=" and "S" give false and count as
    // articles.
    static bool Taxa(const String &t) { return t == "X" || t == "A" || t == "C" || t == "G" || t == "T"; }
    // Charge lines return untouched, so the value and VAT found on them are the engine's own. An
    // article at 4 x 110 with 19 percent VAT gets value 440 and VAT 83.6. The record is put in
    // edit state when needed but not posted here, which leaves the Post to the caller.
    void Handler(TObject *, TField *)
    {
        if (Taxa(lines.Fields(cTip)->AsString()))
            return;
        if (lines.State() != dsEdit && lines.State() != dsInsert)
            lines.Edit();
        const double v = lines.Fields(cCant)->AsFloat() * lines.Fields(cPU)->AsFloat();
        lines.Fields(cValoare)->SetAsFloat(v);
        lines.Fields(cTVA)->SetAsFloat(v * lines.Fields(cProcTVA)->AsFloat() / 100);
    }
    // Replaces both the rows and the engine, so settings such as SetValDoc or SetTaxeIncluse must
    // come after it. Codes run from 1 in row order and therefore equal the record numbers that At
    // expects.
    void Fill(const std::vector<Linie> &ls)
    {
        lines.EmptyDataSet();
        int cod = 1;
        for (const Linie &l : ls)
        {
            const bool taxa = Taxa(l.tip);
            lines.Append();
            lines.Fields(cCod)->SetAsInteger(cod++);
            lines.Fields(cTip)->SetAsString(l.tip);
            lines.Fields(cCant)->SetAsFloat(l.cant);
            lines.Fields(cPretOrig)->SetAsFloat(l.pretOrig);
            // The price starts at the list price even when the row has a surcharge, so a raised
            // price can only come from a calculation.
            lines.Fields(cPU)->SetAsFloat(l.pretOrig);
            lines.Fields(cAdDim)->SetAsFloat(l.adDim);
            lines.Fields(cMasa)->SetAsFloat(l.masa);
            lines.Fields(cParitate)->SetAsFloat(l.paritate);
            lines.Fields(cProcTVA)->SetAsFloat(taxa ? 0 : 19);
            // Charge lines start at zero value and VAT; a nonzero amount found there later was
            // calculated.
            const double v = taxa ? 0 : l.cant * l.pretOrig;
            lines.Fields(cValoare)->SetAsFloat(v);
            lines.Fields(cTVA)->SetAsFloat(v * 0.19);
            lines.Post();
        }
        eng = std::make_unique<TTaxeAccizeObj>(&src, [this](TObject *s, TField *f) { Handler(s, f); });
        eng->fld_TipLinie = cTip;
        eng->fld_DenDiscount = cDen;
        eng->fld_DenUM = cUM;
        eng->fld_Cont = cCont;
        eng->fld_SimbolCont = cSimbol;
        eng->fld_PU = cPU;
        eng->fld_Cant = cCant;
        eng->fld_Valoare = cValoare;
        eng->fld_TVA = cTVA;
        eng->fld_PretOrig = cPretOrig;
        eng->fld_AdDim = cAdDim;
        eng->fld_ProcTVA = cProcTVA;
        eng->fld_Masa = cMasa;
        eng->fld_Volum = cVolum;
        eng->fld_Paritate = cParitate;
        // Called last, once the column positions above are assigned.
        eng->FilterManDataSets();
    }
    // Moves the shared cursor to the 1-based record and leaves it there; some checks rely on that
    // for their next field access.
    double At(int rec, Col c)
    {
        lines.SetRecNo(rec);
        return lines.Fields(c)->AsFloat();
    }

    // Members are destroyed in reverse order, so the engine goes before the data source and the
    // table it works on.
    TMemTable lines;
    TDataSource src;
    std::unique_ptr<TTaxeAccizeObj> eng;
    bool oldDesk_ = false;
    Harness h;
};

TEST_F(DiscTaxe, TransportAndInsuranceBecomeSurcharges)
{
    // One distribution key with its amounts, rows and the surcharge percentage expected on each
    // row; a charge line expects 0.
    struct Caz
    {
        const char *nume;
        TTipDistribTransp cheie;
        double transport, asigurare;
        std::vector<Linie> doc;
        std::vector<double> adDim;
    } cazuri[] = {
        {"valoric", tDistribValoric, 100, 0, {{"=", 4, 100}, {"X", 10}, {"S", 6, 100}}, {10, 0, 10}},
        // insurance by value (5%), the transport by the 30/70 mass shares of values 400 and 600
        {"masa",
         tDistribMasa,
         100,
         50,
         {{"=", 4, 100, 7.5}, {"=", 2, 300, 7, 0, 5}},
         {5 + 0.3 * 100 * 100 / 400, 5 + 0.7 * 100 * 100 / 600}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fill(c.doc);
        eng->SetValDoc(1000);
        eng->SetValTransport(c.transport);
        eng->SetValAsigurare(c.asigurare);
        eng->SetTipDistribuire(c.cheie);
        // By value, 100 on a document of 1000 gives each article 10 percent. By mass, the weights
        // are quantity x mass x parity: 4 x 7.5 x 1 = 30 and 2 x 7 x 5 = 70. The second line thus
        // carries 70 of the transport on its value of 600, about 11.67 percent, plus 5 for
        // insurance.
        eng->CalculDiscountTotal(true);
        for (int i = 0; i < int(c.adDim.size()); ++i)
        {
            SCOPED_TRACE(i + 1);
            EXPECT_NEAR(At(i + 1, cAdDim), c.adDim[size_t(i)], 1e-9);
            // Reads the record that At has just selected, so this test must stay after the check
            // above.
            if (!Taxa(lines.Fields(cTip)->AsString()))
            {
                EXPECT_NEAR(At(i + 1, cPU), At(i + 1, cPretOrig) * (100 + c.adDim[size_t(i)]) / 100, 1e-9);
            }
        }
        EXPECT_FALSE(eng->FForceCalculDiscount);
    }

    // nothing left to spread: every surcharge goes
    eng->SetValTransport(0);
    // The rows and the document value of the last case are still in place; only the two amounts to
    // spread become zero.
    eng->SetValAsigurare(0);
    eng->CalculDiscountTotal(true);
    EXPECT_EQ(At(1, cAdDim), 0);
    EXPECT_EQ(At(2, cAdDim), 0);
    EXPECT_NEAR(At(2, cPU), 300, 1e-9);

    // a document without value leaves the surcharges alone
    lines.SetRecNo(1);
    lines.Edit();
    // A surcharge of 3 could not come from the inputs below, so finding it again shows that the
    // line was not rewritten.
    lines.Fields(cAdDim)->SetAsFloat(3);
    lines.Post();
    eng->SetValDoc(0);
    eng->SetValTransport(100);
    eng->CalculDiscountTotal(true);
    EXPECT_EQ(At(1, cAdDim), 3);
}

TEST_F(DiscTaxe, ALineWithoutMassStopsEverythingBeforeAnyChange)
{
    // The first line has a mass and could be calculated. Its surcharge of 2 and price of 100 must
    // survive all the same, which proves that the masses are checked before the first write.
    Fill({{"=", 4, 100, 7.5, 2}, {"=", 2, 300, 0, 2}});
    eng->SetValDoc(1000);
    eng->SetValTransport(100);
    eng->SetTipDistribuire(tDistribMasa);
    String mesaj;
    // The handler has to be queued first, because the message opens inside the calculation and
    // EAbort follows once it is closed.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &m = dynamic_cast<TMessageForm &>(f);
            mesaj = m.MsgLAbel->Caption();
            f.SetModalResult(mrOk);
        });
    EXPECT_THROW(eng->CalculDiscountTotal(true), EAbort);
    EXPECT_TRUE(mesaj.contains("Sunt articole la care nu s-a introdus")) << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains("masa")) << mesaj.toStdString();
    EXPECT_EQ(At(1, cAdDim), 2);
    EXPECT_EQ(At(2, cAdDim), 2);
    EXPECT_EQ(At(1, cPU), 100);
}

TEST_F(DiscTaxe, ChargeLinesRaiseThePricesOfTheirGroup)
{
    // A1 = 4 x 100, A2 = 6 x 100 (surcharge 10), then the charges; A3 below the block keeps its price
    // the VAT of the lines as the form recomputed it from their new prices
    const double g = 400 + 660, gv = g * 0.19;
    struct Caz
    {
        const char *nume;
        std::vector<Linie> doc;
        bool incluse;
        double coef;                     // of A1 and A2 when included
        std::vector<double> valori, tva; // of the charge lines in order
    } cazuri[] = {
        {"accize dupa taxa",
         {{"=", 4, 100}, {"=", 6, 100, 0, 10}, {"X", 10}, {"C", 2}, {"A", 5}, {"=", 1, 50}},
         true,
         (1 + 0.10 + 0.02) * 1.05,
         {g * 0.10, g * 0.02, (g * 1.12) * 0.05},
         {0, 0, 0}},
        {"accize inainte de taxa",
         {{"=", 4, 100}, {"=", 6, 100, 0, 10}, {"A", 5}, {"X", 10}, {"=", 1, 50}},
         true,
         1.05 + 0.10,
         {g * 0.05, g * 0.10},
         {0, 0}},
        {"neincluse",
         {{"=", 4, 100}, {"=", 6, 100, 0, 10}, {"X", 10}, {"A", 5}, {"=", 1, 50}},
         false,
         1,
         {g * 0.10, g * 1.10 * 0.05},
         {gv * 0.10, (gv + gv * 0.10) * 0.05}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fill(c.doc);
        eng->SetTaxeIncluse(c.incluse);
        eng->CalculDiscountTotal();
        EXPECT_NEAR(At(1, cPU), 100 * c.coef, 1e-9);
        EXPECT_NEAR(At(2, cPU), 110 * c.coef, 1e-9);
        EXPECT_NEAR(At(2, cValoare), 6 * 110 * c.coef, 1e-9);
        EXPECT_NEAR(At(lines.RecordCount(), cPU), 50, 1e-9);
        for (int i = 0; i < int(c.valori.size()); ++i)
        {
            // Two articles come first in each case, so the charges start at record 3.
            SCOPED_TRACE(i + 3);
            EXPECT_NEAR(At(i + 3, cValoare), c.valori[size_t(i)], 1e-9);
            EXPECT_NEAR(At(i + 3, cTVA), c.tva[size_t(i)], 1e-9);
        }
    }
}

TEST_F(DiscTaxe, ABlockAtTheTopChangesNoPrice)
{
    // No article stands above the charge, so its base is zero; the article below it is not drawn
    // in.
    Fill({{"X", 10}, {"=", 2, 100}});
    eng->SetTaxeIncluse(true);
    eng->CalculDiscountTotal();
    EXPECT_EQ(At(2, cPU), 100);
    EXPECT_EQ(At(1, cValoare), 0);
}

TEST_F(DiscTaxe, TheValueAChargeLineActsOn)
{
    Fill({{"=", 1, 500}, {"=", 4, 100}, {"X", 10}, {"C", 2}, {"A", 5}, {"=", 1, 30}, {"X", 1}});
    eng->CalculDiscountTotal();
    // Both getters work from the current record, so the cursor must be placed before each pair of
    // checks.
    lines.SetRecNo(5);
    EXPECT_NEAR(eng->GetValTotGrup(), 900, 1e-9);
    // On the excise line the base is the articles, 500 + 400, plus 10 percent duty and 2 percent
    // commission, both taken on 900: 1008 in total.
    EXPECT_NEAR(eng->GetValTotGrupPtrAccize(), 900 + 90 + 18, 1e-9);
    lines.SetRecNo(7); // its block is A3 alone
    EXPECT_NEAR(eng->GetValTotGrup(), 30, 1e-9);
    lines.SetRecNo(6); // an article line: everything above it
    EXPECT_NEAR(eng->GetValTotGrup(), 900, 1e-9);
    EXPECT_NEAR(eng->GetValTotGrupPtrAccize(), 900 + 90 + 18 + 0.05 * 1008, 1e-9);
}

TEST_F(DiscTaxe, ChoosingAChargeLineNamesItAndTakesItsPercentage)
{
    // the month's default accounts of the three kinds
    TAnLunaObj luna;
    luna.SetLucru({2024, 6});
    g_AnLuna = &luna;
    ScrieConstanta(conn, 97901, "CTaxaVama", "97446");
    ScrieConstanta(conn, 97902, "CAccizeVama", "97447");
    Fill({{"=", 1, 500}});
    // The pointer refers to a local object and must not outlive it. The account getters below have
    // to answer with no current month set.
    g_AnLuna = nullptr;
    EXPECT_EQ(eng->ContTaxaVama(), 97446);
    EXPECT_EQ(eng->ContAccizeVama(), 97447);
    // No constant was written for the commission account, so it stays 0.
    EXPECT_EQ(eng->ContComisionVama(), 0);
    EXPECT_EQ(eng->ContDiscount(), 0); // the discount account is not the engine's
    int oferit = -1;
    std::vector<String> texte;
    String eticheta;
    // The two handlers are used in the order they are queued: first the list of kinds, then the
    // percentage panel.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &f = dynamic_cast<TQlvListDialogFrm &>(m);
            h.ProcessMessages();
            // Read before the row is changed, to catch the kind offered by default.
            oferit = f.Grid->Row();
            for (int r = 0; r < f.Grid->RowCount(); ++r)
            {
                String t;
                for (int c = 0; c < f.Grid->ColCount(); ++c)
                    t += f.Grid->Cells(c, r);
                texte.push_back(t);
            }
            f.Grid->SetRow(1);
            h.Key(f.Grid, VK_RETURN);
        });
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &p = dynamic_cast<TQlvDataPanelFrm &>(m);
            eticheta = p.DataTextLabel->Caption();
            h.SetText(p.MainFieldEdit, "5");
            h.Key(p.MainFieldEdit, VK_RETURN);
        });
    ASSERT_TRUE(eng->SelectTipDiscount(nullptr, nullptr, true));
    EXPECT_EQ(oferit, 0);
    EXPECT_EQ(texte, (std::vector<String>{"Taxa vamala", "Accize in vama", "Comision vamal"}));
    EXPECT_EQ(eticheta, "Accize in vama");
    lines.Last();
    EXPECT_EQ(lines.Fields(cTip)->AsString(), "A");
    EXPECT_EQ(lines.Fields(cDen)->AsString(), "Accize");
    EXPECT_EQ(lines.Fields(cUM)->AsString(), "%");
    EXPECT_EQ(lines.Fields(cCant)->AsFloat(), 5);
    EXPECT_EQ(lines.Fields(cCont)->AsInteger(), 97447);

    // a kind changed on an existing line renames it
    lines.Edit();
    lines.Fields(cTip)->SetAsString("C");
    // The name is derived from the line type just set, and it is written to the record while it is
    // still being edited, before the Post.
    eng->SetDenDiscount();
    lines.Post();
    EXPECT_EQ(lines.Fields(cDen)->AsString(), "Comision vamal");
}
} // namespace
