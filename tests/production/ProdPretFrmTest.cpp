// The cost estimate window headless over the sandbox: its defaults, the take-over of one recipe's purchases, the
// states of the materials and their purchases, the article filter, an equivalent's purchases, the saved state
// read back by a new window and a new session, and the approval's refusals and its result.
#include "production/costing/ProdPretFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/ArticoleDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Recipe 8851 makes product 1 of material 4 (bought at 10 in March and February, at 20 in January 2024) and of
// material 2 (never bought); object 6, of material 4's article, was bought at 3 (2 pieces) and 6 (1 piece) in
// March; a customs import of material 4 at 99 does not count. The working month is March 2024.
class ProdPretFrm : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        for (const char *s : {
                 "INSERT INTO prodcomp (codprodcomp, codobiect, obs, cant, tipreteta, operat, anulat) VALUES "
                 "(8851, 1, 'R8851', 1, 1, 1, 0)",
                 "INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip, cant) VALUES (88511, 8851, 4, 3, 1), "
                 "(88512, 8851, 2, 3, 1)",
                 "INSERT INTO intrari (codintr, tipdoc, operat, anulat, nrdoc, datadoc) VALUES (88500, 7, 1, 0, 1, "
                 "'2024-03-01'), (88501, 7, 1, 0, 2, '2024-03-01')",
                 "INSERT INTO nir (codnir, codintr, datadoc) VALUES (88500, 88500, '2024-03-01'), (88501, 88501, "
                 "'2024-03-01')",
                 "INSERT INTO dvi (coddvi, codintr, tipimport) VALUES (88501, 88501, 1)",
                 "INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantitate, pret, adaos, dataachiz) VALUES "
                 "(885001, 88500, 4, 2, 10, 0, '2024-03-10'), (885002, 88500, 4, 3, 12, 2, '2024-02-10'), "
                 "(885003, 88500, 4, 1, 20, 0, '2024-01-10'), (885004, 88500, 6, 2, 3, 0, '2024-03-05'), "
                 "(885005, 88500, 6, 1, 6, 0, '2024-03-06'), (885006, 88501, 4, 1, 99, 0, '2024-03-11')",
             })
            conn->ExecSQL(s);
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        Constanta("LuniAnalizaPret", 2);
        Constanta("LuniExclusePret", 0);
        Constanta("MarjaPret", 10);
        Constanta("TipEvaluarePret", 2);
        main = NewForm<TForm>(nullptr);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        f.reset();
        Application->SetMainForm(nullptr);
        delete main;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        KConst = nullptr;
        k.reset();
        DataFixture::TearDown();
    }
    void Constanta(const char *Simbol, int Valoare)
    {
        TConstObj *o = k->GetConstObj(Simbol, true);
        ASSERT_NE(o, nullptr) << Simbol;
        o->Valoare = IntToStr(Valoare);
        o->Virgina = false;
    }
    TFormProdPret *Deschide(int64_t Reteta, int32_t Modul = 1, bool Generica = false)
    {
        f = std::make_unique<TFormProdPret>(nullptr, Reteta, Generica, Modul, false);
        f->Mesaj = [this](const String &m, const String &, TMsgDlgType, TMsgDlgButtons)
        {
            mesaje.push_back(m);
            return raspuns;
        };
        f->Semnal = [this] { ++semnale; };
        return f.get();
    }
    bool Material(int64_t Obiect) { return f->PretTable->Locate("CODOBIECT", Variant(double(Obiect))); }
    double Pret() const { return f->PretTable->FieldByName("PRET")->AsFloat(); }
    int Stare() const { return int(f->PretTable->FieldByName("STARE")->AsInteger()); }
    std::vector<int> StariDetalii() const
    {
        std::vector<int> s;
        for (f->PretDTable->First(); !f->PretDTable->Eof(); f->PretDTable->Next())
            s.push_back(int(f->PretDTable->FieldByName("STARE")->AsInteger()));
        return s;
    }
    double Scalar(TQlvSQLConnection *c, const String &Sql) { return c->ExecSQLScalar(Sql).AsFloat(); }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    TForm *main = nullptr;
    std::unique_ptr<TFormProdPret> f;
    std::vector<String> mesaje;
    int raspuns = mrNo;
    int semnale = 0;
    Harness h;
};

TEST_F(ProdPretFrm, SettingsStartFromTheFirmsConstantsWithinBounds)
{
    const struct
    {
        int Luni, Excluse, Marja;
        int32_t Luni2, Excluse2, Marja2;
    } cazuri[] = {
        {5, 7, 0, 5, 4, 50},  // no margin: 50; more months left out than analysed: all but one
        {0, 0, 20, 1, 0, 20}, // no months: one
        {3, 1, 15, 3, 1, 15},
    };
    for (const auto &c : cazuri)
    {
        Constanta("LuniAnalizaPret", c.Luni);
        Constanta("LuniExclusePret", c.Excluse);
        Constanta("MarjaPret", c.Marja);
        Deschide(0);
        EXPECT_EQ(f->TManevra->FieldByName("Luni")->AsInteger(), c.Luni2) << c.Luni;
        EXPECT_EQ(f->TManevra->FieldByName("LuniExcluse")->AsInteger(), c.Excluse2) << c.Luni;
        EXPECT_EQ(f->TManevra->FieldByName("Marja")->AsInteger(), c.Marja2) << c.Luni;
        f->SaveCreated = true;
        f.reset();
    }
}

TEST_F(ProdPretFrm, ThePriceColumnFollowsTheEvaluationKind)
{
    const struct
    {
        int Tip;
        const char *Titlu;
    } cazuri[] = {{1, "Pret maxim"}, {2, "Pret mediu"}, {3, "Pret minim"}, {0, "Pret mediu"}, {4, "Pret mediu"}};
    for (const auto &c : cazuri)
    {
        Constanta("TipEvaluarePret", c.Tip);
        Deschide(0)->Show();
        EXPECT_EQ(f->ColoanaPret()->Title()->Caption(), c.Titlu) << c.Tip;
        EXPECT_EQ(f->TipEvaluarePret, c.Tip >= 1 && c.Tip <= 3 ? c.Tip : 2);
        f->SaveCreated = true;
        f->Hide();
        f.reset();
    }
}

TEST_F(ProdPretFrm, OneRecipeTakesOverItsPurchasesOfTheIntervalAtOnce)
{
    Deschide(8851)->Show();
    EXPECT_EQ(f->IntervalStart(), 2024 * 12 + 2);
    EXPECT_EQ(f->IntervalEnd(), 2024 * 12 + 3);
    ASSERT_TRUE(Material(4));
    // February's 12 less its 2 of mark-up and March's 10: all equal, the customs import and January left out
    EXPECT_DOUBLE_EQ(Pret(), 10);
    EXPECT_EQ(Stare(), 1);
    EXPECT_EQ(f->PretDTable->RecordCount(), 2);
    EXPECT_EQ(StariDetalii(), (std::vector<int>{4, 4}));
    f->PretDTable->First();
    EXPECT_EQ(f->PretDTable->FieldByName("CODNIRSTOC")->AsLargeInt(), 885001) << "the latest first";
    ASSERT_TRUE(Material(2));
    EXPECT_DOUBLE_EQ(Pret(), 0);
    EXPECT_EQ(Stare(), 3);
    EXPECT_EQ(f->PretDTable->RecordCount(), 0);
}

TEST_F(ProdPretFrm, AnInvalidMonthCountStopsTheTakeOver)
{
    Deschide(0)->Show();
    for (const auto &[luni, excluse] : {std::pair{0, 0}, std::pair{2, -1}})
    {
        mesaje.clear();
        f->TManevra->Edit();
        f->TManevra->FieldByName("Luni")->SetAsInteger(luni);
        f->TManevra->FieldByName("LuniExcluse")->SetAsInteger(excluse);
        f->TManevra->Post();
        f->PreluarePreturi();
        EXPECT_EQ(mesaje, (std::vector<String>{"Numar invalid de luni incluse in analiza !"})) << luni << excluse;
        EXPECT_TRUE(f->PretTable->IsEmpty());
    }
    f->SaveCreated = true;
}

TEST_F(ProdPretFrm, AChangedPurchasePriceRecalculatesTheMaterialAndItsStates)
{
    Deschide(8851)->Show();
    ASSERT_TRUE(Material(4));
    // a price beyond the margin: the material deviates, the purchase farther from the reference is red
    f->PretDTable->First();
    f->PretDTable->Edit();
    f->PretDTable->FieldByName("PRET")->SetAsFloat(15);
    f->PretDTable->Post();
    EXPECT_DOUBLE_EQ(Pret(), 12.5);
    EXPECT_EQ(Stare(), 2);
    EXPECT_EQ(StariDetalii(), (std::vector<int>{2, 4})) << "among equal counts the last purchase is the reference";
    // a purchase at 0 makes the material 3 without marking deviations
    f->PretDTable->First();
    f->PretDTable->Edit();
    f->PretDTable->FieldByName("PRET")->SetAsFloat(0);
    f->PretDTable->Post();
    EXPECT_DOUBLE_EQ(Pret(), 5);
    EXPECT_EQ(Stare(), 3);
    EXPECT_EQ(StariDetalii(), (std::vector<int>{3, 4})) << "the other keeps its state";
    // the server's states agree once the edits are written
    f->StariServer();
    ASSERT_TRUE(Material(4));
    EXPECT_EQ(Stare(), 3);
    EXPECT_EQ(StariDetalii(), (std::vector<int>{3, 4}));
    f->SaveCreated = true;
}

TEST_F(ProdPretFrm, GenericPricesFollowTheArticleOtherwiseTheObjectOrItsEquivalent)
{
    Deschide(8851)->Show();
    ASSERT_TRUE(Material(4));
    EXPECT_EQ(f->PretDTable->Filter(), "CodObiect = 4");
    f->TManevra->Edit();
    f->TManevra->FieldByName("PUGeneric")->SetAsInteger(1);
    f->TManevra->Post();
    f->FiltreazaDetalii();
    EXPECT_EQ(f->PretDTable->Filter(), "CodArticol = 4");
    f->SaveCreated = true;
}

TEST_F(ProdPretFrm, AnEquivalentsPurchasesReplaceTheDetailsAtTheirWeightedAverage)
{
    Deschide(8851)->Show();
    ASSERT_TRUE(Material(4));
    f->AlegeEchivalent = [](int64_t Obiect, int64_t &Ekiv, String &Den)
    {
        EXPECT_EQ(Obiect, 4);
        Ekiv = 6;
        Den = "Cafea 250g decofeinizata";
        return true;
    };
    f->MaterialEchivalent();
    ASSERT_TRUE(Material(4));
    EXPECT_EQ(f->PretTable->FieldByName("CODOBIECTEKIV")->AsLargeInt(), 6);
    EXPECT_EQ(f->PretTable->FieldByName("DENUMIREEKIV")->AsString(), "Cafea 250g decofeinizata");
    EXPECT_EQ(f->PretDTable->Filter(), "CodObiect = 4") << "the equivalent's purchases stand under the material";
    EXPECT_EQ(f->PretDTable->RecordCount(), 2);
    const double sql = Scalar(conn, "SELECT round(sum(cantitate * pret) / sum(cantitate), 7) FROM nirstoc "
                                    "WHERE codobiect = 6");
    EXPECT_DOUBLE_EQ(Pret(), sql);
    EXPECT_DOUBLE_EQ(Pret(), 4) << "(2 x 3 + 1 x 6) / 3, not the plain average 4.5";
    // choosing nothing leaves the row as it is
    f->AlegeEchivalent = [](int64_t, int64_t &, String &) { return false; };
    f->MaterialEchivalent();
    EXPECT_DOUBLE_EQ(Pret(), 4);
    f->SaveCreated = true;
}

// The equivalents view of the articles module shows the stock of its row's object and the purchase prices while
// the window is open, and keeps none of the window's handlers after it.
TEST_F(ProdPretFrm, TheEquivalentsViewShowsTheRowsStockWhileTheWindowIsOpen)
{
    TQlvDBModule::AllocModule(ArticoleDB, TArticoleDB::Make, conn);
    ASSERT_NE(ArticoleDB, nullptr);
    TQlvDBDataViewInfo *v = ArticoleDB->ViewObiecteEchivalente;
    ASSERT_NE(v, nullptr);
    v->UseDate = v->UseInfo = v->UseEkiv = false;
    Deschide(8851)->Show();
    EXPECT_TRUE(v->UseDate && v->UseInfo && v->UseEkiv);
    ASSERT_TRUE(v->OnInfo && v->OnEkiv && v->OnShowPretIntrare);
    TMemTable rand;
    rand.FieldDefs().Add("CODOBIECT", ftLargeint, 0);
    rand.FieldDefs().Add("CODGRUPA", ftLargeint, 0);
    rand.CreateDataSet();
    rand.Open();
    rand.AppendRecord({Variant(int64_t(4)), Variant(int64_t(0))});
    TRichEdit panou(main);
    panou.SetParent(main);
    v->OnInfo(&rand, &panou, EncodeDate(2024, 3, 31), false, false, false, false, 0, 0);
    EXPECT_FALSE(panou.Lines()->Text().isEmpty()) << "the stock of object 4";
    v->OnEkiv(&rand);
    EXPECT_EQ(f->CodObiectEkiv, 4) << "the equivalents button keeps the row's object";
    f->SaveCreated = true;
    f.reset();
    EXPECT_FALSE(v->OnInfo) << "the window's handlers go with it";
    EXPECT_FALSE(v->OnEkiv);
}

// Only the zero-prices filter fills the price column from its title's button; every filter clears the filter row.
TEST_F(ProdPretFrm, OnlyTheZeroPricesFilterCompletesThePriceColumn)
{
    Deschide(8851)->Show();
    auto *col = dynamic_cast<TQlvDBColumn *>(f->ColoanaPret());
    ASSERT_NE(col, nullptr);
    const struct
    {
        TSpeedButton *Buton;
        bool Completare;
        int Randuri;
    } cazuri[] = {{f->BZero, true, 1}, {f->BAbateri, false, 0}, {f->BZero, true, 1}, {f->BToate, false, 2}};
    for (const auto &c : cazuri)
    {
        c.Buton->Click();
        EXPECT_EQ(col->IsAutoComplete(), c.Completare) << c.Buton->Caption().toStdString();
        EXPECT_EQ(f->PretTable->RecordCount(), c.Randuri) << c.Buton->Caption().toStdString();
    }
    f->SaveCreated = true;
}

TEST_F(ProdPretFrm, ClosingUnsavedAsksAndASavedStateReloadsInANewWindowAndSession)
{
    const struct
    {
        int32_t Modul;
        const char *Tabela, *Alta;
    } cazuri[] = {{1, "manevra_preturi", "manevra_preturi_p"}, {2, "manevra_preturi_p", "manevra_preturi"}};
    for (const auto &c : cazuri)
    {
        conn->ExecSQL("DELETE FROM manevra_preturi");
        conn->ExecSQL("DELETE FROM manevra_preturi_p");
        Deschide(8851, c.Modul)->Show();
        ASSERT_TRUE(Material(4));
        f->PretTable->Edit();
        f->PretTable->FieldByName("PRET")->SetAsFloat(11.25);
        f->PretTable->Post();
        mesaje.clear();
        raspuns = mrYes;
        f->Close();
        EXPECT_EQ(mesaje, (std::vector<String>{"Datele se vor pierde#Salvez pentru o prelucrarea ulterioara ?"}));
        EXPECT_TRUE(f->SaveCreated);
        f.reset();
        TQlvSQLConnection *alta = NewConnection();
        alta->Open();
        EXPECT_DOUBLE_EQ(Scalar(alta, String("SELECT pret FROM ") + c.Tabela + " WHERE codobiect = 4"), 11.25);
        EXPECT_DOUBLE_EQ(Scalar(alta, String("SELECT count(*) FROM ") + c.Alta), 0) << c.Modul;
        EXPECT_DOUBLE_EQ(Scalar(alta, String("SELECT count(*) FROM manevra_prodcomp_clona") +
                                          (c.Modul == 1 ? "" : "_p") + " WHERE codprodcomp = 8851"),
                         1);
        alta->Close();
        // a new window of the same module starts from the saved state
        Deschide(0, c.Modul);
        ASSERT_TRUE(Material(4));
        EXPECT_DOUBLE_EQ(Pret(), 11.25);
        // closed without saving, the saved state goes
        raspuns = mrNo;
        f->Show();
        f->Close();
        f.reset();
        EXPECT_DOUBLE_EQ(Scalar(conn, String("SELECT count(*) FROM ") + c.Tabela), 0);
    }
}

TEST_F(ProdPretFrm, KeepingPricesOrRemovingExtremesWithoutACountOnlyBeeps)
{
    Deschide(8851)->Show();
    f->PastreazaUltimele();
    EXPECT_EQ(semnale, 1);
    f->TManevra->Edit();
    f->TManevra->FieldByName("Marja")->SetAsInteger(0);
    f->TManevra->Post();
    f->EliminaExtreme();
    EXPECT_EQ(semnale, 2);
    EXPECT_TRUE(mesaje.empty());
    // the last price kept: only March's purchase stays
    f->TManevra->Edit();
    f->TManevra->FieldByName("Cate")->SetAsInteger(1);
    f->TManevra->Post();
    raspuns = mrYes;
    f->PastreazaUltimele();
    EXPECT_EQ(mesaje.back(), "Pastrez preturi cu nr.ordime = maxim 1 ?");
    ASSERT_TRUE(Material(4));
    EXPECT_EQ(f->PretDTable->RecordCount(), 1);
    f->SaveCreated = true;
}

TEST_F(ProdPretFrm, ApprovalRefusesWithoutAMethodOrWithZeroPricesAndOtherwiseGivesItsAction)
{
    Deschide(8851)->Show();
    f->Aprobare();
    EXPECT_EQ(mesaje, (std::vector<String>{"Selectati macar o metoda de lucru !"}));
    f->CBPretNom->SetChecked(true);
    mesaje.clear();
    f->Aprobare();
    EXPECT_EQ(mesaje, (std::vector<String>{"Preturi zero !"})) << "material 2 was never bought";
    EXPECT_EQ(f->Actiune, 0);
    // with zero prices allowed: the problems, then the confirmation, then the action
    Constanta("AntecalculCuZero", 1);
    mesaje.clear();
    raspuns = mrYes;
    int aratate = 0;
    f->ArataProbleme = [&](TDataSet *p)
    {
        ++aratate;
        EXPECT_TRUE(p->Locate("Tip", Variant(3))) << "the zero price of material 2";
        return int(mrOk);
    };
    f->Aprobare();
    EXPECT_EQ(aratate, 1);
    EXPECT_EQ(mesaje, (std::vector<String>{"Ai lansat optiunea \"Actualizare preturi\".##Continui ?"}));
    EXPECT_EQ(f->Actiune, 2);
    EXPECT_TRUE(f->FaraSalvare);
}
} // namespace

namespace
{
TEST_F(ProdPretFrm, ARecipeInEditStopsTheApprovalAndRollsBackOtherwiseItsLocksStayWithTheOpener)
{
    Constanta("AntecalculCuZero", 1);
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->StartTransaction();
    b->ExecSQL("SELECT codprodcomp FROM prodcomp WHERE codprodcomp = 8851 FOR UPDATE");
    f = std::make_unique<TFormProdPret>(nullptr, 8851, false, 1, true);
    f->Mesaj = [this](const String &m, const String &, TMsgDlgType, TMsgDlgButtons)
    {
        mesaje.push_back(m);
        return int(mrYes);
    };
    f->ArataProbleme = [](TDataSet *) { return int(mrOk); };
    f->Show();
    f->CBPretRef->SetChecked(true);
    conn->StartTransaction();
    f->Aprobare();
    EXPECT_EQ(mesaje, (std::vector<String>{"Reteta:#R8851#cu codul: 8851## se afla in editare !``"}));
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(f->Actiune, 0);
    b->Rollback();
    // free again: the approval locks the recipes for the opener until it ends its transaction
    mesaje.clear();
    conn->StartTransaction();
    f->Aprobare();
    EXPECT_EQ(f->Actiune, 1);
    b->StartTransaction();
    EXPECT_THROW(b->ExecSQL("SELECT codprodcomp FROM prodcomp WHERE codprodcomp = 8851 FOR UPDATE NOWAIT"), Exception);
    b->Rollback();
    conn->Rollback();
}

TEST_F(ProdPretFrm, TheNomenclatureMethodAloneLocksNoRecipe)
{
    Constanta("AntecalculCuZero", 1);
    Deschide(8851)->Show();
    f->ArataProbleme = [](TDataSet *) { return int(mrOk); };
    raspuns = mrYes;
    f->CBPretNom->SetChecked(true);
    conn->StartTransaction();
    f->Aprobare();
    EXPECT_EQ(f->Actiune, 2);
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->StartTransaction();
    EXPECT_NO_THROW(b->ExecSQL("SELECT codprodcomp FROM prodcomp WHERE codprodcomp = 8851 FOR UPDATE NOWAIT"));
    b->Rollback();
    conn->Rollback();
}

TEST_F(ProdPretFrm, TheProblemWindowRetriesIgnoresOrEndsTheApproval)
{
    Constanta("AntecalculCuZero", 1);
    const struct
    {
        std::vector<int> Raspunsuri;
        int32_t Actiune;
    } cazuri[] = {{{mrRetry, mrOk}, 1}, {{mrRetry, mrCancel}, 0}, {{mrCancel}, 0}};
    for (const auto &c : cazuri)
    {
        Deschide(8851)->Show();
        raspuns = mrYes;
        size_t aratate = 0;
        f->ArataProbleme = [&](TDataSet *p)
        {
            EXPECT_FALSE(p->IsEmpty());
            return c.Raspunsuri[aratate++];
        };
        f->CBPretRef->SetChecked(true);
        mesaje.clear();
        f->Aprobare();
        EXPECT_EQ(aratate, c.Raspunsuri.size());
        EXPECT_EQ(f->Actiune, c.Actiune);
        EXPECT_EQ(mesaje.size(), c.Actiune ? 1u : 0u) << "the confirmation only after the problems are passed";
        f->SaveCreated = true;
        f.reset();
    }
}

TEST_F(ProdPretFrm, RemovingExtremesDropsThePurchasesBeyondTheMargin)
{
    Deschide(8851)->Show();
    ASSERT_TRUE(Material(4));
    f->PretDTable->First();
    f->PretDTable->Edit();
    f->PretDTable->FieldByName("PRET")->SetAsFloat(15);
    f->PretDTable->Post();
    raspuns = mrYes;
    // the margin of the take-over: the server is told to keep its own
    f->EliminaExtreme();
    EXPECT_EQ(mesaje.back(), "Pastrez preturi cu depasire marja de maxim 10 ?");
    ASSERT_TRUE(Material(4));
    EXPECT_EQ(f->PretDTable->RecordCount(), 1);
    EXPECT_DOUBLE_EQ(Pret(), 10);
    EXPECT_EQ(f->OldMarja, 10);
    f->SaveCreated = true;
}

// Removing the extremes again with the same margin keeps what is within it; a new margin is the server's from then
// on; the purchases kept are numbered again from 1.
TEST_F(ProdPretFrm, RemovingExtremesKeepsWhatIsWithinTheMarginAndNumbersTheRestAgain)
{
    Deschide(8851)->Show();
    raspuns = mrYes;
    const auto latest = [this](double Pret)
    {
        ASSERT_TRUE(Material(4));
        f->PretDTable->First();
        f->PretDTable->Edit();
        f->PretDTable->FieldByName("PRET")->SetAsFloat(Pret);
        f->PretDTable->Post();
    };
    // 10.6 is within 10% of 10
    latest(10.6);
    f->EliminaExtreme();
    ASSERT_TRUE(Material(4));
    EXPECT_EQ(f->PretDTable->RecordCount(), 2);
    // beyond a new margin of 5% it goes, and the February purchase left is the first
    f->TManevra->Edit();
    f->TManevra->FieldByName("Marja")->SetAsInteger(5);
    f->TManevra->Post();
    f->EliminaExtreme();
    EXPECT_EQ(f->OldMarja, 5);
    ASSERT_TRUE(Material(4));
    ASSERT_EQ(f->PretDTable->RecordCount(), 1);
    f->PretDTable->First();
    EXPECT_EQ(f->PretDTable->FieldByName("CODNIRSTOC")->AsLargeInt(), 885002);
    EXPECT_EQ(f->PretDTable->FieldByName("ORDINE")->AsInteger(), 1);
    f->SaveCreated = true;
}
} // namespace

#include "lists/ListaExport.h"
#include "platform/rtl/Files.h"

#include <QTemporaryDir>

namespace
{
// One supplier offer in euro (rate 5) for two materials: material 4 at 2 per secondary unit of parity 3 with 10%
// mark-up, material 2 at 4 in the base unit.
TEST_F(ProdPretFrm, OneOfferPricesEveryMaterialItListsAtItsRealPriceInLei)
{
    for (const char *s : {
             "INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (88590, 'EUR', 'Euro')",
             "INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (88591, 1, 'bax', 3)",
             "INSERT INTO oferta (codoferta, tipdoc, operat, anulat, moneda) VALUES (88590, 51, 1, 0, 88590)",
             "INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procadaos, umsec) VALUES "
             "(885901, 88590, 4, 2, 10, 88591), (885902, 88590, 2, 4, NULL, NULL)",
         })
        conn->ExecSQL(s);
    Deschide(8851)->Show();
    f->TManevra->Edit();
    f->TManevra->FieldByName("OfertaUnica")->SetAsInteger(1);
    f->TManevra->Post();
    f->AlegeOferta = [](TDataSet *Oferte, int64_t &Cod, int64_t &Moneda, String &Den)
    {
        EXPECT_EQ(Oferte, nullptr) << "the current offers' search";
        Cod = 88590;
        Moneda = 88590;
        Den = "Euro";
        return true;
    };
    f->CursMoneda = [](int64_t) { return 5.0; };
    String titlu;
    f->EditeazaCurs = [&](TDataSource *, const String &, const String &t) { titlu = t; };
    f->PreluarePretOferta();
    EXPECT_EQ(titlu, "Curs Euro");
    EXPECT_DOUBLE_EQ(f->TManevra->FieldByName("Curs")->AsFloat(), 5);
    ASSERT_TRUE(Material(4));
    EXPECT_NEAR(Pret(), 2 * 3 * 1.1 * 5, 1e-9);
    EXPECT_DOUBLE_EQ(f->PretTable->FieldByName("CURS")->AsFloat(), 5);
    ASSERT_TRUE(Material(2));
    EXPECT_DOUBLE_EQ(Pret(), 20) << "a line without a secondary unit at its base price";
    // nothing chosen: nothing changes
    f->AlegeOferta = [](TDataSet *, int64_t &, int64_t &, String &) { return false; };
    f->PreluarePretOferta();
    EXPECT_DOUBLE_EQ(Pret(), 20);
    f->SaveCreated = true;
}

// Material 4 with one more March purchase at 30, each case varying one condition of what counts: a purchase
// that is all mark-up or of no quantity is left out, one of a third entry document counts once; a recipe line
// of a complex product is no material, and the material shows its article's class.
TEST_F(ProdPretFrm, WhatPurchasesAndLinesCountForTheMaterials)
{
    conn->ExecSQL("INSERT INTO intrari (codintr, tipdoc, operat, anulat, nrdoc, datadoc) VALUES (88502, 7, 1, 0, 3, "
                  "'2024-03-01')");
    conn->ExecSQL("INSERT INTO nir (codnir, codintr, datadoc) VALUES (88502, 88502, '2024-03-01')");
    conn->ExecSQL("INSERT INTO nclaseas (codclaseas, den_claseas) VALUES (88590, 'Lemn'), (88591, 'Alta')");
    conn->ExecSQL("UPDATE nart SET clasas = 88590 WHERE codarticol = (SELECT codarticol FROM nartobj WHERE "
                  "codobiect = 4)");
    conn->ExecSQL("UPDATE nart SET clasas = 88591 WHERE codarticol <> (SELECT codarticol FROM nartobj WHERE "
                  "codobiect = 4)");
    const struct
    {
        const char *Caz, *Cumparare;
        int Detalii;
        double Pret;
    } cazuri[] = {
        {"all mark-up", "(885010, 88500, 4, 1, 30, 30, '2024-03-12')", 2, 10},
        {"no quantity", "(885010, 88500, 4, 0, 30, 0, '2024-03-12')", 2, 10},
        {"a third entry document", "(885010, 88502, 4, 1, 30, 0, '2024-03-12')", 3, 50.0 / 3},
    };
    for (const auto &c : cazuri)
    {
        conn->ExecSQL(String("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantitate, pret, adaos, dataachiz) "
                             "VALUES ") +
                      c.Cumparare);
        Deschide(8851)->Show();
        ASSERT_TRUE(Material(4)) << c.Caz;
        EXPECT_EQ(f->PretDTable->RecordCount(), c.Detalii) << c.Caz;
        EXPECT_NEAR(Pret(), c.Pret, 1e-6) << c.Caz;
        f->SaveCreated = true;
        f.reset();
        conn->ExecSQL("DELETE FROM nirstoc WHERE codnirstoc = 885010");
    }
    // generic materials priced from their descendants take the purchases of their article's objects alone:
    // material 4 those of object 6 too, material 2 its own March purchase at 7
    conn->ExecSQL("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantitate, pret, adaos, dataachiz) VALUES "
                  "(885011, 88500, 2, 1, 7, 0, '2024-03-12')");
    Deschide(8851)->Show();
    f->TManevra->Edit();
    f->TManevra->FieldByName("PUGeneric")->SetAsInteger(1);
    f->TManevra->Post();
    f->PreluarePreturi();
    ASSERT_TRUE(Material(4));
    f->FiltreazaDetalii();
    EXPECT_EQ(f->PretDTable->RecordCount(), 4);
    EXPECT_NEAR(Pret(), (10 + 10 + 3 + 6) / 4.0, 1e-6);
    ASSERT_TRUE(Material(2));
    EXPECT_NEAR(Pret(), 7, 1e-6);
    f->SaveCreated = true;
    f.reset();
    conn->ExecSQL("DELETE FROM nirstoc WHERE codnirstoc = 885011");
    // a line of a complex product (kind 1) is no material
    conn->ExecSQL("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip, cant) VALUES (88513, 8851, 6, 1, 1)");
    Deschide(8851)->Show();
    EXPECT_EQ(f->PretTable->RecordCount(), 2) << "materials 4 and 2 alone";
    ASSERT_TRUE(Material(4));
    EXPECT_EQ(f->PretTable->FieldByName("DEN_CLASEAS")->AsString(), "Lemn");
    f->SaveCreated = true;
}

// The materials without price take the average of the current supplier offers' lines of their object, per base
// unit with the line's mark-up, in state 4; a priced material keeps its price. Each case adds one more offer
// line at 100 for material 2, varying one condition: only those it names count.
TEST_F(ProdPretFrm, ZeroPricesTakeTheAverageOfTheCurrentSupplierOffers)
{
    for (const char *s : {
             "INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (88591, 1, 'bax', 3)",
             "INSERT INTO oferta (codoferta, tipdoc, operat, anulat) VALUES (88600, 51, 1, 0)",
             "INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procadaos, umsec) VALUES "
             "(886001, 88600, 2, 10, NULL, NULL), (886002, 88600, 2, 5, 100, 88591), (886003, 88600, 4, 50, 0, NULL)",
         })
        conn->ExecSQL(s);
    const struct
    {
        const char *Caz, *Oferta;
        double Pret;
    } cazuri[] = {
        {"none more", nullptr, 20},
        {"a current offer", "51, 0, NULL, NULL", 140.0 / 3},
        {"a client offer", "50, 0, NULL, NULL", 20},
        {"a cancelled offer", "51, 1, NULL, NULL", 20},
        {"an offer from today", "51, 0, current_date, NULL", 140.0 / 3},
        {"an offer from tomorrow", "51, 0, current_date + 1, NULL", 20},
        {"an offer until today", "51, 0, NULL, current_date", 140.0 / 3},
        {"an offer ended yesterday", "51, 0, NULL, current_date - 1", 20},
    };
    for (const auto &c : cazuri)
    {
        if (c.Oferta)
        {
            conn->ExecSQL(String("INSERT INTO oferta (codoferta, operat, tipdoc, anulat, datastart, dataend) VALUES "
                                 "(88601, 1, ") +
                          c.Oferta + ")");
            conn->ExecSQL("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret) VALUES (886011, 88601, 2, 100)");
        }
        Deschide(8851)->Show();
        f->PreturiZeroDinOferte();
        ASSERT_TRUE(Material(2)) << c.Caz;
        EXPECT_NEAR(Pret(), c.Pret, 1e-6) << c.Caz;
        EXPECT_EQ(Stare(), 4) << c.Caz;
        ASSERT_TRUE(Material(4));
        EXPECT_DOUBLE_EQ(Pret(), 10) << c.Caz << ": a priced material keeps its price";
        f->SaveCreated = true;
        f.reset();
        conn->ExecSQL("DELETE FROM oferta1 WHERE codoferta = 88601");
        conn->ExecSQL("DELETE FROM oferta WHERE codoferta = 88601");
    }
    // a line without price does not count
    conn->ExecSQL("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret) VALUES (886004, 88600, 2, 0)");
    Deschide(8851)->Show();
    f->PreturiZeroDinOferte();
    ASSERT_TRUE(Material(2));
    EXPECT_NEAR(Pret(), 20, 1e-6);
    // the server's states leave a price from an offer in its state
    f->StariServer();
    ASSERT_TRUE(Material(2));
    EXPECT_EQ(Stare(), 4);
    f->SaveCreated = true;
    f.reset();
    // for a generic recipe a material without attribute takes the offer lines of its article, whatever their object
    conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) SELECT 88620, codarticol, 'Alt obiect' "
                  "FROM nartobj WHERE codobiect = 2");
    conn->ExecSQL("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, codarticol, pret) SELECT 886005, 88600, "
                  "88620, codarticol, 100 FROM nartobj WHERE codobiect = 88620");
    Deschide(8851, 1, true)->Show();
    f->PreturiZeroDinOferte();
    ASSERT_TRUE(Material(2));
    EXPECT_NEAR(Pret(), 100, 1e-6);
    f->SaveCreated = true;
}

// The server's states of the take-over against the margin of 10%: the reference is the purchase the fewest
// others of the same material deviate from by more than the margin, the oldest among equal counts; a deviation
// of exactly the margin is none; one material's deviating purchase marks no other material.
TEST_F(ProdPretFrm, TheReferencePurchaseAndTheMarginDecideTheStates)
{
    const struct
    {
        const char *Caz, *Schimbare, *Inapoi;
        std::vector<int> Stari;
        int Stare;
    } cazuri[] = {
        // 11 in March, 10 in February: no count differs, February is the reference, 11 is just within
        {"exactly the margin", "UPDATE nirstoc SET pret = 11 WHERE codnirstoc = 885001",
         "UPDATE nirstoc SET pret = 10 WHERE codnirstoc = 885001", {1, 4}, 1},
        // 10 and 10, then 20 the oldest: 20 deviates from both, the others from it alone: 10 is the reference
        {"the fewest deviations", "UPDATE nirstoc SET dataachiz = '2024-02-05' WHERE codnirstoc = 885003",
         "UPDATE nirstoc SET dataachiz = '2024-01-10' WHERE codnirstoc = 885003", {4, 4, 2}, 2},
        // object 6 of the recipe too, bought at 3 and at 6: it deviates, material 4 does not
        {"another material deviates",
         "INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip, cant) VALUES (88513, 8851, 6, 3, 1)",
         "DELETE FROM prodmat WHERE codprodmat = 88513", {4, 4}, 1},
    };
    for (const auto &c : cazuri)
    {
        conn->ExecSQL(c.Schimbare);
        Deschide(8851)->Show();
        ASSERT_TRUE(Material(4)) << c.Caz;
        EXPECT_EQ(StariDetalii(), c.Stari) << c.Caz;
        EXPECT_EQ(Stare(), c.Stare) << c.Caz;
        f->SaveCreated = true;
        f.reset();
        conn->ExecSQL(c.Inapoi);
    }
}

class ProdPretXls : public ProdPretFrm
{
protected:
    void SetUp() override
    {
        ProdPretFrm::SetUp();
        vechi = ProgramFolder();
        platform::SetProgramFolder(program.path() + "/");
    }
    void TearDown() override
    {
        platform::SetProgramFolder(vechi);
        ProdPretFrm::TearDown();
    }
    void Ini(const String &LinieStart)
    {
        TStringList ini;
        ini.Add("[ANTECALCUL]");
        ini.Add("IDENTIF_NAME=codobiect");
        ini.Add("IDENTIF_COL=0");
        ini.Add("PU_COL=1");
        ini.Add("LINIE_START=" + LinieStart);
        ini.Add("NR_COL=0");
        ini.SaveToFile(program.path() + "/ImportXLS.ini");
    }
    String Foaie(const std::vector<std::pair<String, String>> &Randuri)
    {
        const String fisier = program.path() + "/preturi.xlsx";
        auto w = ListaExport::NewXlsxWriter(fisier);
        w->AddSheet("Preturi");
        w->WriteString(0, 0, 0, -1, "Cod");
        w->WriteString(0, 1, 0, -1, "Pret");
        int r = 1;
        for (const auto &[id, pret] : Randuri)
        {
            w->WriteString(0, 0, r, -1, id);
            w->WriteString(0, 1, r, -1, pret);
            ++r;
        }
        w->Save();
        return fisier;
    }
    std::vector<String> neidentificate;
    QTemporaryDir program;
    String vechi;
};

TEST_F(ProdPretXls, ASpreadsheetPricesItsMaterialsTheLaterRowWinsAndUnknownIdentifiersAreListed)
{
    Ini("1");
    Deschide(8851)->Show();
    f->ArataNeidentificate = [this](TStrings &m)
    {
        for (int i = 0; i < m.Count(); ++i)
            neidentificate.push_back(m.Strings(i));
    };
    raspuns = mrYes;
    f->ImportXLSDinFisier(Foaie({{"4", "7.5"}, {"999999", "3"}, {"4", "8.25"}, {"2", "1.5"}, {"", "9"}, {"1", "6"}}));
    const String lipsa = "Identificatorul codobiect : 999999 nu se regaseste in baza de date !";
    EXPECT_EQ(neidentificate, (std::vector<String>{lipsa}));
    EXPECT_EQ(std::count(mesaje.begin(), mesaje.end(), lipsa), 1) << "and one warning on its row";
    ASSERT_TRUE(Material(4));
    EXPECT_DOUBLE_EQ(Pret(), 8.25);
    ASSERT_TRUE(Material(2));
    EXPECT_DOUBLE_EQ(Pret(), 1.5);
    EXPECT_FALSE(Material(1)) << "the empty cell ended the import before the product's row";
    EXPECT_FALSE(f->SkipChanges);
    f->SaveCreated = true;
}

TEST_F(ProdPretXls, NoStartRowOrAnEmptyFirstCellImportsNothingButTheTablesAreRebuilt)
{
    const struct
    {
        const char *Caz, *LinieStart;
        std::vector<std::pair<String, String>> Randuri;
    } cazuri[] = {{"no start row", "50", {{"4", "7.5"}}}, {"empty first cell", "1", {{"", "7.5"}, {"4", "7.5"}}}};
    for (const auto &c : cazuri)
    {
        Ini(c.LinieStart);
        Deschide(8851)->Show();
        raspuns = mrYes;
        f->ImportXLSDinFisier(Foaie(c.Randuri));
        ASSERT_TRUE(Material(4)) << c.Caz;
        EXPECT_DOUBLE_EQ(Pret(), 0) << c.Caz << ": the materials again, without prices";
        EXPECT_EQ(f->PretDTable->RecordCount(), 0) << c.Caz;
        f->SaveCreated = true;
        f.reset();
    }
}

TEST_F(ProdPretXls, AnUnreadableFileIsRefused)
{
    Ini("1");
    Deschide(8851)->Show();
    TStringList nu;
    nu.Add("nu este un registru");
    nu.SaveToFile(program.path() + "/rau.xlsx");
    f->ImportXLSDinFisier(program.path() + "/rau.xlsx");
    EXPECT_EQ(mesaje, (std::vector<String>{"Nu pot citi fisierul selectat"}));
    ASSERT_TRUE(Material(4));
    EXPECT_DOUBLE_EQ(Pret(), 10) << "the prices stay";
    f->SaveCreated = true;
}
} // namespace

#include "lists/ListUtils.h"

namespace
{
TEST_F(ProdPretFrm, TheManualChoiceLimitsTheTakeOverOrOnCancelKeepsTheFormerChoice)
{
    conn->ExecSQL("INSERT INTO prodcomp (codprodcomp, codobiect, obs, cant, tipreteta, operat, anulat) VALUES "
                  "(8852, 3, 'R8852', 1, 1, 1, 0)");
    conn->ExecSQL("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip, cant) VALUES (88521, 8852, 5, 3, 1)");
    Deschide(0)->Show();
    auto alege = [this](const char *Reteta)
    {
        f->SelectieProduse = [this, Reteta]
        {
            CleanTemp(conn, false, false);
            SetFiltre(conn, "CODPRODCOMP", Reteta, String(), String(), String(), String(), false);
            return true;
        };
        f->bPrelProd->Click();
    };
    alege("8852");
    EXPECT_EQ(f->PretTable->RecordCount(), 1);
    EXPECT_TRUE(Material(5));
    alege("8851");
    EXPECT_EQ(f->PretTable->RecordCount(), 2);
    EXPECT_TRUE(Material(4));
    // cancelled after changing the rows: the former choice is written back
    f->SelectieProduse = [this]
    {
        CleanTemp(conn, false, false);
        SetFiltre(conn, "CODPRODCOMP", "8852", String(), String(), String(), String(), false);
        return false;
    };
    f->bPrelProd->Click();
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM tmp_manevra_liste WHERE filtru = 'CODPRODCOMP' AND valoare = '8851'"),
              1);
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM tmp_manevra_liste"), 1);
    EXPECT_EQ(f->PretTable->RecordCount(), 2) << "the materials stay as they were";
    f->SaveCreated = true;
}
} // namespace

namespace
{
// The estimate of recipe 8851 as the window shows it after its take-over: the materials with their states' colours
// and the purchases of the current material.
TEST_F(ProdPretFrm, PictureOfTheEstimateAfterTheTakeOver)
{
    Deschide(8851);
    f->SetBounds(0, 0, 1000, 700);
    f->Show();
    ASSERT_TRUE(Material(4));
    EXPECT_FALSE(f->CBPUGeneric->Checked());
    EXPECT_FALSE(f->CBOfertaUnica->Checked());
    h.ProcessMessages();
    String why;
    EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/antecalcul_preluare.png", &why))
        << why.toStdString();
    f->SaveCreated = true;
}
} // namespace
