// The discount engine over a memory table of document lines. The form's change handler is played by the
// fixture: raised for the unit price, value or VAT it recomputes value and VAT from the line's unit price.
#include "pricing/DiscUnit.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "nomenclatures/NContDB.h"
#include "tools/Validatori.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/controls/QlvPanels.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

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
    cProcDisc,
    cCoef,
    cProcTVA,
    cPromotie,
    cCodCriteriu
};

struct Linie
{
    const char *tip;
    double cant; // the percentage on a discount line
    double pretOrig = 0;
    int cont = 0;
    double adDim = 0;
    double procDisc = 0;
    int promotie = 0;
};

class DiscUnit : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        oldDesk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        MsgDlgUnattended = false;
        const char *names[] = {"CodLinie", "TipLinie", "DenDiscount", "DenUM", "Cont", "SimbolCont", "PU", "Cant",
                               "Valoare", "TVA", "PretOrig", "AdDim", "ProcDisc", "Coef", "ProcTVA", "Promotie",
                               "CodCriteriu"};
        for (int i = 0; i < 17; ++i)
        {
            const bool text = i == cTip || i == cDen || i == cUM || i == cSimbol;
            const bool intreg = i == cCod || i == cCont || i == cPromotie || i == cCodCriteriu;
            lines.FieldDefs().Add(names[i], text ? ftString : intreg ? ftInteger : ftFloat, text ? 100 : 0);
        }
        lines.CreateDataSet();
        src.SetDataSet(&lines);
    }
    void TearDown() override
    {
        eng.reset();
        MsgDlgUnattended = true;
        Quelvar_DeskTopApp = oldDesk_;
        ModuleFixture::TearDown();
    }
    // The form's handler: value and VAT from quantity and unit price of an article line.
    void Handler(TObject *, TField *f)
    {
        raised.push_back(f ? f->Index() : -1);
        if (String(lines.Fields(cTip)->AsString()) == "G" || lines.Fields(cTip)->AsString() == "T")
            return;
        if (lines.State() != dsEdit && lines.State() != dsInsert)
            lines.Edit();
        const double v = lines.Fields(cCant)->AsFloat() * lines.Fields(cPU)->AsFloat();
        lines.Fields(cValoare)->SetAsFloat(v);
        lines.Fields(cTVA)->SetAsFloat(v * lines.Fields(cProcTVA)->AsFloat() / 100);
    }
    void Fill(const std::vector<Linie> &ls)
    {
        int cod = 1;
        for (const Linie &l : ls)
        {
            const bool disc = String(l.tip) == "G" || String(l.tip) == "T";
            lines.Append();
            lines.Fields(cCod)->SetAsInteger(cod++);
            lines.Fields(cTip)->SetAsString(l.tip);
            lines.Fields(cCant)->SetAsFloat(l.cant);
            lines.Fields(cCont)->SetAsInteger(l.cont);
            lines.Fields(cPretOrig)->SetAsFloat(l.pretOrig);
            lines.Fields(cPU)->SetAsFloat(l.pretOrig);
            lines.Fields(cAdDim)->SetAsFloat(l.adDim);
            lines.Fields(cProcDisc)->SetAsFloat(l.procDisc);
            lines.Fields(cProcTVA)->SetAsFloat(disc ? 0 : 19);
            lines.Fields(cPromotie)->SetAsInteger(l.promotie);
            lines.Fields(cValoare)->SetAsFloat(l.cant * l.pretOrig);
            lines.Post();
        }
        eng = std::make_unique<TDiscountObj>(&src, [this](TObject *s, TField *f) { Handler(s, f); });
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
        eng->fld_ProcDisc = cProcDisc;
        eng->fld_CoefDiscMaj = cCoef;
        eng->fld_ProcTVA = cProcTVA;
        eng->FilterManDataSets();
    }
    double At(int rec, Col c)
    {
        lines.SetRecNo(rec);
        return lines.Fields(c)->AsFloat();
    }

    TMemTable lines;
    TDataSource src;
    std::unique_ptr<TDiscountObj> eng;
    std::vector<int> raised;
    bool oldDesk_ = false;
    Harness h;
};

// A1 = 2 x 100, A2 = 1 x 50, a group discount, A3 = 1 x 200, an all-articles discount.
std::vector<Linie> Document(int contG, double g2 = 0)
{
    std::vector<Linie> d = {{"=", 2, 100}, {"=", 1, 50}, {"G", -10, 0, contG}};
    if (g2 != 0)
        d.push_back({"G", g2});
    d.push_back({"S", 1, 200});
    d.push_back({"T", -5});
    return d;
}

struct Caz
{
    const char *nume;
    std::vector<Linie> doc;
    bool brut;
    // per line: unit price, coefficient (article) or value (discount line)
    std::vector<std::pair<double, double>> asteptat;
};

TEST_F(DiscUnit, PricesCoefficientsAndValuesOfTheDiscountLines)
{
    const double grup = 250, g = -25;
    const std::vector<Caz> cazuri = {
        // the group is lowered by 10%, everything by 5% more; the "T" line acts on the running value
        {"fara cont",
         Document(0),
         false,
         {{85.5, 0.855}, {42.75, 0.855}, {0, g}, {190, 0.95}, {0, -0.05 * (grup + g + 200)}}},
        // a group line with an account stands alone: prices see only the "T" line, coefficients both
        {"G cu cont",
         Document(4711),
         false,
         {{95, 0.855}, {47.5, 0.855}, {0, g}, {190, 0.95}, {0, -0.05 * (grup + g + 200)}}},
        // running: the second group line acts on the value the first already lowered
        {"doua G curent",
         Document(0, -5),
         false,
         {{81.225, 0.81225}, {40.6125, 0.81225}, {0, g}, {0, -0.05 * (grup + g)}, {190, 0.95},
          {0, -0.05 * (grup + g - 0.05 * (grup + g) + 200)}}},
        // gross: every line of the block on the same base
        {"doua G brut", Document(0, -5), true,
         {{81.225, 0.81225}, {40.6125, 0.81225}, {0, g}, {0, -12.5}, {190, 0.95}, {0, -0.05 * (grup + 200)}}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        lines.EmptyDataSet();
        Fill(c.doc);
        eng->FDiscManualBrut = c.brut;
        eng->CalculDiscountTotal();
        ASSERT_EQ(lines.RecordCount(), int(c.asteptat.size()));
        for (int i = 0; i < int(c.asteptat.size()); ++i)
        {
            SCOPED_TRACE(i + 1);
            lines.SetRecNo(i + 1);
            if (String(lines.Fields(cTip)->AsString()) == "G" || lines.Fields(cTip)->AsString() == "T")
                EXPECT_NEAR(At(i + 1, cValoare), c.asteptat[size_t(i)].second, 1e-9);
            else
            {
                EXPECT_NEAR(At(i + 1, cPU), c.asteptat[size_t(i)].first, 1e-9);
                EXPECT_NEAR(At(i + 1, cCoef), c.asteptat[size_t(i)].second, 1e-9);
                // the form recomputed the line from its new price
                EXPECT_NEAR(At(i + 1, cValoare), At(i + 1, cCant) * At(i + 1, cPU), 1e-9);
            }
        }
        EXPECT_FALSE(eng->inProcess);
        EXPECT_FALSE(eng->SkipPretOrig);
    }
}

TEST_F(DiscUnit, NothingToDoWithoutDiscountsAndASurchargeRaisesThePrice)
{
    Fill({{"=", 1, 100, 0, 20}, {"=", 3, 10}});
    EXPECT_FALSE(eng->SuntLiniiDiscount());
    eng->CalculDiscountTotal();
    EXPECT_EQ(At(1, cPU), 100);
    EXPECT_TRUE(raised.empty());

    eng->ModificaPreturi();
    EXPECT_NEAR(At(1, cPU), 120, 1e-9);
    EXPECT_NEAR(At(1, cCoef), 1.2, 1e-9);
    EXPECT_EQ(At(2, cPU), 10);
    // a line's own discount percentage counts as work for the engine
    lines.SetRecNo(2);
    lines.Edit();
    lines.Fields(cProcDisc)->SetAsFloat(-3);
    lines.Post();
    EXPECT_TRUE(eng->SuntLiniiDiscount());
}

TEST_F(DiscUnit, EmulationLowersThePriceWhateverTheSign)
{
    Fill({{"=", 2, 50, 0, 0, 10}, {"=", 1, 80, 0, 0, -10}, {"=", 1, 30}});
    lines.SetRecNo(3);
    lines.Edit();
    lines.Fields(cPU)->SetAsFloat(27); // a discount just removed from line 3
    lines.Post();
    eng->DiscountEmulare = true;
    eng->CalculDiscountTotal();
    EXPECT_NEAR(At(1, cPU), 45, 1e-9);
    EXPECT_NEAR(At(2, cPU), 72, 1e-9);
    EXPECT_EQ(At(3, cPU), 27); // not the line named as changed

    eng->ModificareDiscount = true;
    eng->LinieModificareDiscount = 3;
    eng->CalculDiscountTotal();
    EXPECT_EQ(At(3, cPU), 30);
}

TEST_F(DiscUnit, WritingDiscountLinesAndTheValueTheyActOn)
{
    Fill(Document(0));
    eng->CalculDiscountTotal();
    lines.SetRecNo(3);
    EXPECT_NEAR(eng->GetValTotGrup(), 250, 1e-9); // its own group, at list prices
    lines.SetRecNo(5);
    EXPECT_NEAR(eng->GetValTotGrup(), 250 - 25 + 200, 1e-9); // everything before it

    // asked for a group discount on the all-articles line: there is no group between them; the new line has
    // no code yet and takes the negative of its position
    eng->SetLinieDiscount("G", 0, "", true, 0);
    EXPECT_EQ(lines.Fields(cTip)->AsString(), "T");
    EXPECT_EQ(lines.Fields(cCod)->AsInteger(), -6);
    EXPECT_EQ(lines.Fields(cUM)->AsString(), "%");
    EXPECT_EQ(lines.Fields(cDen)->AsString(), "Discount distribuit pe toate articolele precedente");

    lines.SetRecNo(3);
    eng->SetLinieDiscount("G", 4711, "6xx", false, 0);
    EXPECT_EQ(lines.Fields(cTip)->AsString(), "G");
    EXPECT_EQ(lines.Fields(cDen)->AsString(), "Discount pe grupul de articole precedente");
    EXPECT_EQ(lines.Fields(cCont)->AsInteger(), 4711);
    EXPECT_EQ(lines.Fields(cSimbol)->AsString(), "(6xx)");
    EXPECT_EQ(lines.Fields(cCant)->AsFloat(), -10); // an existing line keeps its percentage

    // the sign of the percentage names the line
    lines.Edit();
    lines.Fields(cCant)->SetAsFloat(7);
    eng->SetDenDiscount();
    lines.Post();
    EXPECT_EQ(lines.Fields(cDen)->AsString(), "Majorare pe grupul de articole precedente");
}

TEST_F(DiscUnit, CopyingAPercentageSkipsDiscountAndPromotionalLines)
{
    Fill({{"=", 1, 10, 0, 15}, {"=", 1, 20}, {"G", -5}, {"=", 1, 30, 0, 0, 0, 1}, {"S", 1, 40}});
    lines.SetRecNo(1);
    String intrebare;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &m = dynamic_cast<TMessageForm &>(f);
            intrebare = m.MsgLAbel->Caption();
            EXPECT_TRUE(eng->PrelucrareGlobala() == false);
            h.Click(m.BtnDa);
        });
    eng->Multiplica_AdDim(cAdDim, "marire", "diminuare");
    EXPECT_EQ(intrebare, "Pun procentul de marire 15 la toate articolele care urmeaza ?");
    EXPECT_EQ(At(2, cAdDim), 15);
    EXPECT_EQ(At(3, cAdDim), 0);
    EXPECT_EQ(At(4, cAdDim), 0);
    EXPECT_EQ(At(5, cAdDim), 15);
    EXPECT_FALSE(eng->PrelucrareGlobala());
}

TEST_F(DiscUnit, OneLineAsksNothing)
{
    Fill({{"=", 1, 10, 0, 15}});
    eng->Multiplica_AdDim(cAdDim, "marire", "diminuare"); // a question here would find no answer
    EXPECT_EQ(At(1, cAdDim), 15);
    EXPECT_DOUBLE_EQ(TDiscountObj::GetUnitar(-10), 0.9);
    EXPECT_DOUBLE_EQ(TDiscountObj::GetUnitar(25), 1.25);
}
// The kind chooser of a discount line and the percentage panel that follows it.
TEST_F(DiscUnit, TheKindDialogThenThePercentage)
{
    Fill(Document(4711));
    std::vector<String> oferite;
    int preselectat = -1;
    auto alege = [&](int rand)
    {
        h.ExpectModal(
            [&, rand](TCustomForm &m)
            {
                auto &f = dynamic_cast<TQlvListDialogFrm &>(m);
                h.ProcessMessages();
                EXPECT_EQ(f.Caption(), "Tip discount / majorare");
                oferite.clear();
                for (int i = 0; i < 2; ++i)
                    oferite.push_back(f.Grid->Cells(1, i));
                preselectat = f.Grid->Row();
                if (rand < 0)
                    h.Key(f.Grid, VK_ESCAPE);
                else
                {
                    f.Grid->SetRow(rand);
                    h.Key(f.Grid, VK_RETURN);
                }
            });
    };
    auto procent = [&](const char *typed)
    {
        h.ExpectModal(
            [&, typed](TCustomForm &m)
            {
                auto &p = dynamic_cast<TQlvDataPanelFrm &>(m);
                EXPECT_EQ(p.DataTextLabel->Caption(), "Procent");
                if (!typed)
                {
                    h.Click(p.BClose);
                    return;
                }
                h.SetText(p.MainFieldEdit, typed);
                h.Click(p.BOk);
            });
    };

    // added after the last line: "all preceding" gives a "T" line with the percentage typed
    lines.Last();
    alege(1);
    procent("-3");
    EXPECT_TRUE(eng->SelectTipDiscount(nullptr, nullptr, true, -1));
    EXPECT_EQ(oferite, (std::vector<String>{"Discount / Majorare (distribuit) pe grupul de articole precedente",
                                            "Discount / Majorare (distribuit) pe toate articolele precedente"}));
    EXPECT_EQ(preselectat, 0);
    ASSERT_EQ(lines.RecordCount(), 6);
    EXPECT_EQ(lines.Fields(cTip)->AsString(), "T");
    EXPECT_DOUBLE_EQ(lines.Fields(cCant)->AsFloat(), -3);

    // the group line posted on an account, chosen again without one: the account goes, the percentage stays
    lines.SetRecNo(3);
    alege(0);
    procent(nullptr);
    EXPECT_TRUE(eng->SelectTipDiscount(nullptr, nullptr, false, -1));
    EXPECT_EQ(preselectat, 0);
    lines.SetRecNo(3);
    EXPECT_EQ(lines.Fields(cTip)->AsString(), "G");
    EXPECT_EQ(lines.Fields(cCont)->AsInteger(), 0);
    EXPECT_EQ(lines.Fields(cSimbol)->AsString(), "");
    EXPECT_DOUBLE_EQ(lines.Fields(cCant)->AsFloat(), -10);

    // the all-articles line is offered as such; a cancelled dialog writes nothing
    lines.SetRecNo(5);
    alege(-1);
    EXPECT_FALSE(eng->SelectTipDiscount(nullptr, nullptr, false, -1));
    EXPECT_EQ(preselectat, 1);
    EXPECT_EQ(lines.RecordCount(), 6);
    EXPECT_EQ(h.PendingExpectations(), 0);
}
// A discount posted on an account: the chart's search opens on the discount account, the account picked goes on
// the line with its symbol, then the percentage.
TEST_F(DiscUnit, AnAccountPostedDiscountTakesTheAccountPickedInTheChart)
{
    conn->ExecSQL("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (97667, '667', 'Sconturi acordate', 0), "
                  "(97609, '609', 'Reduceri primite', 1)");
    QlvSearchFormsInstall();
    const int64_t oldUser = QLVDB_UserCode;
    QLVDB_UserCode = 0; // every right for the chart
    TQlvDBModule::AllocModule(DBNCont, &TDBNCont::Make, conn);
    std::unique_ptr<TDataSet> plan(DBNCont->ViewMic->GetView(1));
    {
        TValidareCont val(plan.get());
        val.BeforeChooseCont = [](TDataSet *, bool &c) { c = true; }; // the account checks are the validator's own
        Fill(Document(0));
        eng->SetContDiscount(97667);
        lines.SetRecNo(3);
        int64_t pozitionat = 0;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                auto *sf = dynamic_cast<TQlvSForm *>(&m);
                ASSERT_NE(sf, nullptr) << m.ClassName().toStdString();
                h.ProcessMessages();
                TDataSet *d = sf->Grid->GetTable();
                pozitionat = d->FieldByName("CODCONT")->AsLargeInt();
                ASSERT_TRUE(d->Locate("CODCONT", Variant(97609LL), {}));
                h.Key(sf->Grid, VK_RETURN);
            });
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                auto &p = dynamic_cast<TQlvDataPanelFrm &>(m);
                h.SetText(p.MainFieldEdit, "-4");
                h.Click(p.BOk);
            });
        // the group kind with an account (2) is asked for without the dialog
        EXPECT_TRUE(eng->SelectTipDiscount(nullptr, &val, false, 2));
        EXPECT_EQ(pozitionat, 97667) << "the search opens on the discount account";
        lines.SetRecNo(3);
        EXPECT_EQ(lines.Fields(cTip)->AsString(), "G");
        EXPECT_EQ(lines.Fields(cCont)->AsInteger(), 97609);
        EXPECT_EQ(lines.Fields(cSimbol)->AsString(), "(609)");
        EXPECT_DOUBLE_EQ(lines.Fields(cCant)->AsFloat(), -4);
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
    plan.reset();
    TQlvDBModule::ReleaseModule(DBNCont);
    QLVDB_UserCode = oldUser;
}
} // namespace
