// The recipe window's frame offscreen over the sandbox: what the rights and firm constants show, the print button
// against the edit state, the modification lock, the approval and the follow-ups of a save (the new recipe's name,
// the affected orders), the labour page's material filter and the commands without a structure or with the server.
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/NTarifeManDB.h"
#include "production/recipes/ListProdComp.h"
#include "lists/Lista.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"

#include "tests/production/RecipeFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "documents/DeschideDoc.h"
#include "documents/generator/AddNewDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvEditMemo.h"
#include "framework/controls/QlvDBActives.h"
#include "platform/testing/Harness.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/SelectArtObj.h"
#include "tests/production/XlsFoaie.h"
#include "printing/MPrintDialog.h"
#include "platform/vcl/Printers.h"
#include "PrintQueue.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <set>

FORMS_TEST_ENVIRONMENT;

namespace
{
// The articles search as the grids library plugs it in: the user picks the rows of the codes asked for, one after
// another, as a multiple choice does; what the search was opened with is kept.
class TCautareArticole : public TComponent, public IQlvDBSearchForm
{
public:
    explicit TCautareArticole(std::function<void(TCautareArticole &)> *LaArata) : TComponent(nullptr), laArata_(LaArata)
    {
    }
    void SetView(TQlvDBDataViewProps *p) override { props = p; }
    int ShowForm(TComponent *c, int, int) override
    {
        ++aratari;
        ancora = c;
        // a search shows its rows as they are now
        props->View()->Close();
        props->View()->Open();
        if (props->BeforeShowSearch)
            props->BeforeShowSearch(props->Info(), props->View());
        if (*laArata_)
            (*laArata_)(*this);
        return 0;
    }
    // The user chooses the row of that object (or of that code in Camp); false when the search would close.
    bool Alege(int64_t CodObiect, const char *Camp = "CodObiect")
    {
        EXPECT_TRUE(props->View()->Locate(Camp, Variant(static_cast<long long>(CodObiect)))) << Camp << CodObiect;
        QChar k(13);
        bool ok = true;
        props->OnChoose(k, props->View(), ok);
        return ok;
    }
    void SetSearchStart(QChar) override {}
    QChar SearchStart() const override { return QChar(13); }
    void SetHiddenColl(int) override {}
    void SetSearchInitCode(int64_t c) override { initCode = c; }
    int64_t SearchInitCode() const override { return -1; }
    int HelpContext() const override { return 0; }
    void SetHelpContext(int) override {}
    void SetCaption(const String &) override {}
    bool Visible() const override { return false; }
    String GetTextFromGrid() override { return String(); }
    void DoFiltru(const String &, const String &, const String &) override {}
    void SetCountText(const String &) override {}
    void ClearFilterCells(int) override {}

    TQlvDBDataViewProps *props = nullptr;
    TComponent *ancora = nullptr;
    int aratari = 0;
    int64_t initCode = -1;

private:
    std::function<void(TCautareArticole &)> *laArata_;
};

class RecipeWindow : public RecipeFixture
{
protected:
    void SetUp() override
    {
        RecipeFixture::SetUp();
        Drepturi({});
    }
    void TearDown() override
    {
        f.reset();
        qlvdata::ViewHooks().CreateSearchForm = nullptr;
        CloseDrepturiUser();
        RecipeFixture::TearDown();
    }
    // The user's rights Are, each with the access bits Acces (32: searches open empty until a filter is typed).
    void Drepturi(const std::set<String> &Are, int Acces = 63)
    {
        CloseDrepturiUser();
        QLVDB_UserCode = 1;
        DrepturiAccess = new TMemTable(nullptr);
        DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 40);
        DrepturiAccess->FieldDefs().Add("Acces", ftInteger, 0);
        DrepturiAccess->CreateDataSet();
        DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
        DrepturiAccess->SetIndexName("CodExternFunctie");
        for (const String &d : Are)
        {
            DrepturiAccess->Append();
            DrepturiAccess->Fields(0)->SetAsString(d);
            DrepturiAccess->Fields(1)->SetAsInteger(Acces);
            DrepturiAccess->Post();
        }
    }
    TFrmProdComp *Fereastra()
    {
        f.reset();
        f = std::make_unique<TFrmProdComp>(nullptr);
        f->Show();
        h.ProcessMessages();
        return f.get();
    }
    // The articles search answers through laArata.
    void Cautare()
    {
        Drepturi({"ARTICOLE"});
        // the materials have a VAT in the working month, as the articles search asks
        Exec("SELECT pkg_globals_setlunalucru(2024, 3)");
        Exec("INSERT INTO ntva (codtva, procent) VALUES (542081, 19)");
        Exec("INSERT INTO ntva1 (codntva1, codtva, anstart, lunastart, procent) VALUES (542081, 542081, 2000, 1, 19)");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (542002, 542002, 542081, 2000, "
             "1), (542003, 542003, 542081, 2000, 1)");
        qlvdata::ViewHooks().CreateSearchForm = [this](const String &, bool, bool, const String &) -> TComponent *
        { return new TCautareArticole(&laArata); };
    }
    // The next data panel: its field and title kept, the value typed and confirmed (or left).
    void Panou(const Variant &Valoare, bool Confirma = true)
    {
        h.ExpectModal(
            [this, Valoare, Confirma](TCustomForm &form)
            {
                auto &p = dynamic_cast<TQlvDataPanelFrm &>(form);
                panouri.push_back(p.MainFieldEdit->DataField() + "/" + p.Caption() + "/" +
                                  p.DataTextLabel->Caption());
                if (Confirma)
                {
                    TDataSet *d = p.MainFieldEdit->DataSource()->DataSet();
                    if (d->State() != dsEdit && d->State() != dsInsert)
                        d->Edit();
                    d->FieldByName(p.MainFieldEdit->DataField())->SetValue(Valoare);
                }
                p.SetModalResult(Confirma ? mrOk : mrCancel);
            });
    }
    bool Vizibila(TQlvDBGrid *g, const char *Camp)
    {
        TQlvDBColumn *c = g->GetColumnByFieldName(Camp);
        return c && c->Visible();
    }
    std::unique_ptr<TFrmProdComp> f;
    platform::testing::Harness h;
    std::function<void(TCautareArticole &)> laArata;
    std::vector<String> panouri;
};
} // namespace

TEST_F(RecipeWindow, TheFrameShowsItsPagesAndWhatTheFirmAsks)
{
    Deschide();
    struct Caz
    {
        int64_t tip;
        TPanel *TFrmProdComp::*panou;
    };
    for (const Caz &c : {Caz{1, &TFrmProdComp::PCoefProc}, Caz{2, &TFrmProdComp::PCoefLeiSpec},
                         Caz{3, &TFrmProdComp::PCoefLei}})
    {
        constante["TipCoefIndirecte"] = c.tip;
        constante["AfisareDurata"] = c.tip == 2 ? 2 : 1;
        Fereastra();
        for (TPanel *TFrmProdComp::*p : {&TFrmProdComp::PCoefProc, &TFrmProdComp::PCoefLeiSpec, &TFrmProdComp::PCoefLei})
            EXPECT_EQ((f.get()->*p)->Visible(), p == c.panou) << c.tip;
        EXPECT_EQ(f->LDurata->Caption(), c.tip == 2 ? "ore" : "minute");
    }
    EXPECT_EQ(f->Caption(), "Retete Articole compuse");
    std::vector<String> pagini;
    for (int i = 0; i < f->tabComp->PageCount(); ++i)
        pagini.push_back(f->tabComp->Pages(i)->Caption());
    EXPECT_EQ(pagini, (std::vector<String>{"&1. Articole consumate", "&2. Manopera", "&3.Fisa masuratori",
                                           "&4. Articole rezultate", "&5. Descriere", "&6. Observatii",
                                           "&7. Norme de aprov."}));
}

TEST_F(RecipeWindow, PricesFollowTheUsersRights)
{
    struct Caz
    {
        const char *nume;
        std::set<String> drepturi;
        bool pret, pretV, pretRef;
    };
    const Caz cazuri[] = {
        {"no rights", {}, false, false, false},
        {"the currency exception", {"EXCEPTIEBLINDPRETMONEDA"}, false, true, false},
        {"blind, without changing prices", {"BLIND"}, true, true, false},
        {"blind, changing prices", {"BLIND", "MODIFPRETRETETE"}, true, true, true},
    };
    Deschide();
    for (const Caz &c : cazuri)
    {
        Drepturi(c.drepturi);
        Fereastra();
        EXPECT_EQ(Vizibila(f->gMat, "Pret"), c.pret) << c.nume;
        EXPECT_EQ(Vizibila(f->gRez, "Pret"), c.pret) << c.nume;
        EXPECT_EQ(Vizibila(f->gMat, "PretV"), c.pretV) << c.nume;
        EXPECT_EQ(f->edPretValuta->PasswordChar() == u'*', !c.pretV) << c.nume;
        EXPECT_EQ(f->edPretValuta->Enabled(), c.pretV) << c.nume;
        EXPECT_EQ(f->edPretRef->Enabled(), c.pretRef) << c.nume;
    }
}

TEST_F(RecipeWindow, PrintingWaitsForTheEditAndALockedRecipeStaysClosed)
{
    Reteta(542951, "blocat = 1");
    Reteta(542952);
    constante["BlocareModifReteta"] = 1;
    ASSERT_TRUE(Deschide(nullptr, 542951));
    Fereastra();
    ASSERT_NE(f->Nav->BtnEdit(), nullptr);
    EXPECT_FALSE(f->Nav->BtnEdit()->Enabled()) << "locked";
    EXPECT_TRUE(f->BPrint->Enabled());
    m->ProdComp->NetEdit();
    h.ProcessMessages();
    EXPECT_FALSE(f->BPrint->Enabled()) << "while editing";
    m->ProdComp->NetCancel();
    f->NavAfterOperation(nopCancel);
    EXPECT_TRUE(f->BPrint->Enabled());
    EXPECT_FALSE(f->Nav->BtnEdit()->Enabled()) << "locked after every move";
    m->InhibaListare = true;
    f->BaseDSStateChange();
    EXPECT_FALSE(f->BPrint->Enabled());
    m->InhibaListare = false;
    ASSERT_TRUE(Deschide(nullptr, 542952));
    f->AfterMasterTableRecordChanged();
    EXPECT_TRUE(f->Nav->BtnEdit()->Enabled());
}

TEST_F(RecipeWindow, ASaveIsApprovedAndANewNamelessRecipeTakesItsCode)
{
    constante["ProdCompParolat"] = 1;
    // no approvers: the save goes through without a dialog
    Noua();
    PrimaSectiune();
    Material(Mat1, 2, 5);
    Fereastra();
    EXPECT_NO_THROW(f->NavBeforeOperation(nopPost));
    // an approver who refuses: the save is abandoned silently and the recipe stays in edit
    int cereri = 0;
    f->Aprobare = [&](const String &) { return ++cereri, false; };
    mesaje.clear();
    EXPECT_THROW(f->NavBeforeOperation(nopPost), EAbort);
    EXPECT_EQ(cereri, 1);
    EXPECT_TRUE(mesaje.empty());
    EXPECT_EQ(m->ProdComp->NetState(), dsNetInsert);
    m->ProdComp->NetCancel();
    constante["ProdCompParolat"] = 0;

    struct Caz
    {
        const char *nume;
        int64_t desen;
        const char *obs;
        bool codCaNume;
    };
    for (const Caz &c : {Caz{"2, nameless", 2, "", true}, Caz{"2, named", 2, "R9", false},
                         Caz{"1, nameless refused", 1, "", false}})
    {
        constante["RetetaDesenISO"] = c.desen;
        Noua();
        PrimaSectiune();
        Material(Mat1, 2, 5);
        m->ProdComp->FieldByName("Obs")->SetAsString(c.obs);
        Fereastra();
        f->NavBeforeOperation(nopPost);
        const String r = Salveaza();
        if (c.desen == 1)
        {
            EXPECT_EQ(r, "Introdu identificatorul Reteta/Desen/ISO ...") << c.nume;
            m->ProdComp->NetCancel();
            continue;
        }
        ASSERT_EQ(r, "") << c.nume;
        f->NavAfterOperation(nopPost);
        const String cod = Val("SELECT max(codprodcomp) FROM prodcomp WHERE codobiect = " + IntToStr(Produs));
        EXPECT_EQ(Val("SELECT obs FROM prodcomp WHERE codprodcomp = " + cod), c.codCaNume ? cod : String(c.obs))
            << c.nume;
    }
}

TEST_F(RecipeWindow, TheOrdersAffectedBySavingAreShownOnce)
{
    Deschide();
    Fereastra();
    int aratate = 0;
    f->ArataComenziAfectate = [&](TDataSet *d) { aratate += d->RecordCount(); };
    for (const bool cuComenzi : {false, true})
    {
        auto *q = new TQlvDBSQLTable(nullptr);
        q->SetConnection(conn);
        q->SetSQLText(cuComenzi ? "SELECT 1 coddoc, 53 tipdoc" : "SELECT 1 coddoc WHERE false");
        q->Open();
        m->CmdDocs.reset(q);
        f->NavAfterOperation(nopPost);
        EXPECT_EQ(m->CmdDocs, nullptr) << "the list goes with the showing";
    }
    EXPECT_EQ(aratate, 1);
}

TEST_F(RecipeWindow, TheLabourPageFiltersTheMaterialsAndTheMaterialsPageUnfiltersThem)
{
    Noua();
    PrimaSectiune();
    Material(Mat1, 2, 5);
    Fereastra();
    f->tabComp->SetActivePageIndex(1);
    f->tabCompChange();
    EXPECT_TRUE(m->ProdMat->Filtered());
    EXPECT_EQ(m->ProdMat->Filter(), "1 = 0") << "no labour lines";
    f->tabComp->SetActivePageIndex(0);
    f->tabCompChange();
    EXPECT_FALSE(m->ProdMat->Filtered());
    m->ProdComp->NetCancel();
}

TEST_F(RecipeWindow, TheCommandsOfTheFrame)
{
    Reteta(542961);
    ASSERT_TRUE(Deschide(nullptr, 542961));
    Exec("INSERT INTO proiect (codproiect, activ) VALUES (542971, 1)");
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, nodoriginal, codreteta, cant) VALUES "
         "(542981, 542971, 542011, 0, 542961, 1)");
    Exec("INSERT INTO prodman (codman, codprodcomp, nrop, decalaj, incepere) VALUES (5429611, 542961, 1, 2, 15)");
    Fereastra();
    std::vector<String> aratate;
    const auto vechi = qlvdata::Hooks().ShowMessage;
    qlvdata::Hooks().ShowMessage = [&](const String &s, const String &, qlvdata::TMsgDlgKind)
    {
        aratate.push_back(s);
        return 1;
    };
    f->QlvDBGlassButton1Click();
    EXPECT_EQ(Val("SELECT decalaj || '/' || incepere::float8::text FROM proiectnod WHERE codproiectnod = 542981"),
              "2/15");
    f->BExtProdCompClick();
    qlvdata::Hooks().ShowMessage = vechi;
    EXPECT_EQ(aratate, (std::vector<String>{"Gata !", "Nu ai definit fisiere cu structuri variabile pentru articole "
                                                      "compuse"}));
}

// The header's rules at a euro rate of 5: each case sets its fields in order and reads the results.
TEST_F(RecipeWindow, TheHeaderDerivesItsPricesCostsAndTotals)
{
    curs = 5;
    Exec("INSERT INTO num (codum, den_um) VALUES (542092, 'm')");
    struct Caz
    {
        const char *nume;
        std::vector<std::pair<const char *, double>> scrie;
        std::vector<std::pair<const char *, double>> citeste;
        int64_t moneda = 2;
        int64_t tipCoef = 0, afisare = 1;
    };
    const Caz cazuri[] = {
        {"a price in lei", {{"CoefIndirecte", 0.5}, {"Pret", 100}},
         {{"PretValuta", 20}, {"TotPretFix", 100.5}, {"TotPretCoef", 150}}},
        {"a price with the administration share", {{"ValAG", 8}, {"CoefIndirecte", 0.5}, {"Pret", 100}},
         {{"TotPretFix", 108.5}}},
        {"a price in the currency", {{"PretValuta", 30}}, {{"Pret", 150}}},
        {"no currency", {{"Pret", 100}}, {{"PretValuta", 100}}, 0},
        {"the administration share", {{"valman", 50}, {"valregieman", 30}, {"AG", 10}}, {{"ValAG", 8}}},
        {"the profit", {{"TotPretFix", 200}, {"profit", 20}}, {{"ValProfit", 40}, {"PretFinal", 240}}, 2, 1},
        {"disaggregation clears the price", {{"Pret", 100}, {"TipReteta", 2}}, {{"Pret", 0}}},
        {"the totals", {{"totalmat", 10}, {"totalman", 5}, {"totalrez", 3}}, {{"totalprod", 12}}},
        {"the duration in hours", {{"durataafis", 1.5}}, {{"Durata", 90}}, 2, 0, 2},
        {"the duration in minutes", {{"durataafis", 1.5}}, {{"Durata", 1.5}}, 2, 0, 1},
    };
    Deschide();
    Fereastra();
    for (const Caz &c : cazuri)
    {
        constante["TipCoefIndirecte"] = c.tipCoef;
        constante["AfisareDurata"] = c.afisare;
        Noua();
        TDataSet *h = m->ProdComp;
        h->FieldByName("CodMoneda")->SetAsLargeInt(c.moneda);
        for (const auto &[camp, v] : c.scrie)
            h->FieldByName(camp)->SetAsFloat(v);
        for (const auto &[camp, v] : c.citeste)
            EXPECT_NEAR(h->FieldByName(camp)->AsFloat(), v, 1e-9) << c.nume << ": " << camp;
        if (c.moneda == 0)
            for (const char *v : {"TotPretFixV", "TotPretCoefV"})
                EXPECT_NEAR(h->FieldByName(v)->AsFloat(), h->FieldByName(String(v).chopped(1))->AsFloat(), 1e-9)
                    << c.nume << ": " << v;
        m->ProdComp->NetCancel();
    }
}

// A product of relation kind 1 (length by D1): the batch and its specific quantity follow each other.
TEST_F(RecipeWindow, TheBatchAndItsSpecificQuantityFollowEachOther)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (542092, 'm')");
    Deschide();
    Fereastra();
    Noua();
    TDataSet *h = m->ProdComp;
    h->FieldByName("UM")->SetAsLargeInt(542091);
    h->FieldByName("UM1")->SetAsLargeInt(542092);
    h->FieldByName("RelatieUM1")->SetAsInteger(1);
    h->FieldByName("D1")->SetAsFloat(2.5);
    struct Caz
    {
        const char *nume, *camp;
        double valoare;
        const char *rezultat;
        double asteptat;
    };
    constante["BCSISLOTO"] = 1;
    m->ProdMan->Append();
    m->ProdMan->FieldByName("CodOp")->SetAsInteger(1);
    m->ProdMan->Post();
    for (const Caz &c : {Caz{"the batch", "Cant", 10, "CantUM1", 4}, Caz{"the specific quantity", "CantUM1", 6, "Cant", 15},
                         Caz{"a batch of 0", "Cant", 0, "CantUM1", 0}})
    {
        h->FieldByName(c.camp)->SetAsFloat(c.valoare);
        EXPECT_NEAR(h->FieldByName(c.rezultat)->AsFloat(), c.asteptat, 1e-9) << c.nume;
        m->ProdMan->First();
        EXPECT_NEAR(m->ProdMan->FieldByName("BPS")->AsFloat(), h->FieldByName("Cant")->AsFloat(), 1e-9)
            << c.nume << ": the operations process the batch together";
    }
    constante["BCSISLOTO"] = 0;
    h->FieldByName("Cant")->SetAsFloat(10);
    f->SkipRelatieUM = true;
    h->FieldByName("CantUM1")->SetAsFloat(99);
    f->SkipRelatieUM = false;
    EXPECT_NEAR(h->FieldByName("Cant")->AsFloat(), 10, 1e-9) << "a write under the flag runs no rule";
    h->FieldByName("D2")->SetAsFloat(7);
    EXPECT_NEAR(h->FieldByName("CantUM1")->AsFloat(), 4, 1e-9) << "D2 on kind 1 still recomputes";
    m->ProdComp->NetCancel();
}

// The line grids' editable columns follow the line's relation, kind and the firm's dimensions lock.
TEST_F(RecipeWindow, TheLineGridsLockWhatTheLineCannotChange)
{
    struct Caz
    {
        const char *nume;
        int64_t duriReadOnly;
        int tip, relatie;
        std::set<String> drepturi;
        bool dimensiuni, cantUM1, reteta, pret;
    };
    const Caz cazuri[] = {
        {"a simple line of kind 0", 0, 3, 0, {}, false, false, true, true},
        {"a complex line", 0, 1, 0, {}, false, false, false, true},
        {"an item line", 0, 2, 0, {}, false, false, false, true},
        {"an unknown relation", 0, 3, 13, {}, false, true, true, true},
        {"dimensions locked by the firm", 1, 3, 1, {}, true, false, true, true},
        {"prices changed by right", 0, 3, 1, {"MODIFPRETRETETE"}, false, false, true, false},
    };
    for (const Caz &c : cazuri)
    {
        constante["DuriReadOnly"] = c.duriReadOnly;
        Drepturi(c.drepturi);
        Noua();
        PrimaSectiune();
        Material(Mat1, 2, 5, c.tip);
        m->ProdMat->Edit();
        m->ProdMat->FieldByName("RelatieUM1")->SetAsInteger(c.relatie);
        m->ProdMat->Post();
        Fereastra();
        f->ShowForMatRez(f->gMat, f->DSProdMat, f->LDimMat, f->UMSpecObjMat);
        const auto ro = [&](TQlvDBGrid *g, const char *camp) { return g->GetColumnByFieldName(camp)->ReadOnly(); };
        for (TQlvDBGrid *g : {f->gMat, f->gRez, f->gNormeMat})
            EXPECT_EQ(ro(g, "D2"), c.dimensiuni) << c.nume << " " << g->Name().toStdString();
        EXPECT_EQ(ro(f->gMat, "CantUM1"), c.cantUM1) << c.nume;
        EXPECT_EQ(ro(f->gMat, "Reteta"), c.reteta) << c.nume;
        EXPECT_EQ(ro(f->gMat, "Pret"), c.pret) << c.nume;
        EXPECT_EQ(ro(f->gMat, "PretV"), c.pret) << c.nume;
        m->ProdComp->NetCancel();
    }
}

// The relation dialog shows the line and writes back its quantities by the parity, under the firm's lock.
TEST_F(RecipeWindow, TheRelationDialogWritesTheLinesQuantitiesByTheParity)
{
    constante["DuriReadOnly"] = 1;
    Noua();
    PrimaSectiune();
    Material(Mat1, 4, 5);
    m->ProdMat->Edit();
    m->ProdMat->FieldByName("RelatieUM1")->SetAsInteger(1);
    m->ProdMat->FieldByName("Paritate")->SetAsFloat(2);
    m->ProdMat->FieldByName("D1")->SetAsFloat(3);
    m->ProdMat->Post();
    Fereastra();
    double aratat = -1;
    bool blocat = false;
    f->ArataRelatiiUM = [&](TFrmRelatieUMSpec *d)
    {
        d->Manevra->Append();
        d->FOnInitData(d);
        aratat = d->Manevra->FieldByName("Cant")->AsFloat();
        blocat = d->D_uri_ReadOnly;
        d->Manevra->FieldByName("Cant")->SetAsFloat(10);
        d->Manevra->FieldByName("CantUM1")->SetAsFloat(8);
        d->Manevra->FieldByName("D1")->SetAsFloat(1.25);
        d->Manevra->Post();
        d->FOnSaveData(d);
    };
    f->GetCantMatFromRelatiiUM();
    EXPECT_DOUBLE_EQ(aratat, 4);
    EXPECT_TRUE(blocat);
    EXPECT_DOUBLE_EQ(m->ProdMat->FieldByName("Cant")->AsFloat(), 5);
    EXPECT_DOUBLE_EQ(m->ProdMat->FieldByName("CantUM1")->AsFloat(), 4);
    EXPECT_DOUBLE_EQ(m->ProdMat->FieldByName("D1")->AsFloat(), 1.25);
    EXPECT_FALSE(f->SkipRelatieUM);
    m->ProdComp->NetCancel();
}

// What depends on the product: the results page's caption by method, the dimensions by the relation's kind.
TEST_F(RecipeWindow, TheProductDecidesTheResultsCaptionAndTheDimensionsShown)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (542092, 'm')");
    Deschide();
    Fereastra();
    Noua();
    TDataSet *h = m->ProdComp;
    struct Caz
    {
        const char *nume;
        int tip, relatie;
        int64_t um1;
        const char *pagina;
        bool dim, d2, d3;
    };
    for (const Caz &c : {Caz{"aggregation, no relation", 1, 0, 542092, "&4. Produse reziduale", false, false, false},
                         Caz{"disaggregation", 2, 0, 542092, "&4. Articole rezultate", false, false, false},
                         Caz{"kind 2", 1, 2, 542092, "&4. Produse reziduale", true, true, false},
                         Caz{"kind 6", 1, 6, 542092, "&4. Produse reziduale", true, true, true},
                         Caz{"kind 6 without a specific unit", 1, 6, 0, "&4. Produse reziduale", false, false, false}})
    {
        f->SkipRelatieUM = true;
        h->FieldByName("TipReteta")->SetAsInteger(c.tip);
        h->FieldByName("RelatieUM1")->SetAsInteger(c.relatie);
        h->FieldByName("UM1")->SetAsLargeInt(c.um1);
        f->SkipRelatieUM = false;
        f->ShowForComp();
        EXPECT_EQ(f->pRez->Caption(), String(c.pagina)) << c.nume;
        EXPECT_EQ(f->pDim->Visible(), c.dim) << c.nume;
        if (c.dim)
        {
            EXPECT_EQ(f->edD2->Visible(), c.d2) << c.nume;
            EXPECT_EQ(f->edD3->Visible(), c.d3) << c.nume;
        }
    }
    EXPECT_EQ(f->bProdus->Caption(), "Scaun");
    h->FieldByName("Den_Obiect")->SetAsString(String());
    f->ShowForComp();
    EXPECT_EQ(f->bProdus->Caption(), "...nedefinit...") << "a product without a name";
    m->ProdComp->NetCancel();
}

// The attributes' search of the material lines offers only the attributes of the product's article.
TEST_F(RecipeWindow, TheAttributesSearchOffersTheProductsArticlesAttributes)
{
    Exec("INSERT INTO natrib (codatribut, denumire) VALUES (542971, 'Culoare'), (542972, 'Lungime')");
    Exec("INSERT INTO nartatr (codnartatr, codatribut, codarticol) VALUES (5429711, 542971, 542001), "
         "(5429721, 542972, 542002)");
    Noua();
    Fereastra();
    ASSERT_TRUE(f->DCAtrib->EnsureConnected());
    TDataSet *v = f->DCAtrib->DataSet();
    TQlvDBDataViewProps *p = GetDataViewProps(v);
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(bool(p->BeforeShowSearch));
    p->BeforeShowSearch(nullptr, v);
    std::set<int64_t> atribute;
    for (v->First(); !v->Eof(); v->Next())
        atribute.insert(v->FieldByName("CodAtribut")->AsLargeInt());
    EXPECT_EQ(atribute, (std::set<int64_t>{0, 542971}));
    m->ProdComp->NetCancel();
}

// The supply norms: the first one default, one default at a time, retiring for good, deletion with the materials,
// the recipe's materials taken once, a capital first letter.
TEST_F(RecipeWindow, TheSupplyNormsKeepOneDefaultAndFollowTheRecipesMaterials)
{
    Noua();
    PrimaSectiune();
    for (int i = 0; i < 5; ++i)
        Material(i % 2 ? Mat2 : Mat1, i + 1, 1);
    Fereastra();
    std::vector<String> intrebari;
    std::deque<bool> da;
    f->Intreaba = [&](const String &s)
    {
        intrebari.push_back(s);
        const bool r = da.empty() || da.front();
        if (!da.empty())
            da.pop_front();
        return r;
    };
    TDataSet *n = m->ProdNorme;
    const auto marci = [&]
    {
        String s;
        TMemTable *c = m->ProdNorme->Clone();
        for (c->First(); !c->Eof(); c->Next())
            s += IntToStr(c->FieldByName("Implicit")->AsInteger()) + IntToStr(c->FieldByName("Activ")->AsInteger()) + " ";
        return s.trimmed();
    };
    f->bAddNormaClick();
    f->bAddNormaClick();
    EXPECT_EQ(marci(), "11 01") << "the first norm is the default, the second not";
    EXPECT_FALSE(f->gNormeMat->GetColumnByFieldName("Cant")->ReadOnly()) << "a norm not default is edited by hand";
    f->gNormeEditButtonClick("Implicit");
    EXPECT_EQ(marci(), "01 11") << "making norm 2 default clears norm 1";
    EXPECT_TRUE(f->gNormeMat->GetColumnByFieldName("Cant")->ReadOnly()) << "the default norm's materials are locked";
    // the recipe's materials, twice: the same five
    f->bPrelMatClick();
    EXPECT_TRUE(intrebari.empty()) << "an empty norm is filled without asking";
    f->bPrelMatClick();
    EXPECT_EQ(intrebari, std::vector<String>{"Materialele existente vor fi sterse ##Preiau din materialele retetei ?"});
    EXPECT_EQ(m->NormeMat->RecordCount(), 5);
    TMemTable *toate = m->NormeMat->Clone();
    toate->SetFiltered(false);
    EXPECT_EQ(toate->RecordCount(), 5);
    // retiring the default norm: asked, dated, no longer default, both marks locked
    intrebari.clear();
    da = {false};
    f->gNormeEditButtonClick("Activ");
    EXPECT_EQ(marci(), "01 11") << "No leaves it";
    f->gNormeEditButtonClick("Activ");
    EXPECT_EQ(intrebari.size(), 2u);
    EXPECT_EQ(intrebari[0], "Atentie! O norma bifata ca INACTIVA nu se mai poate activa ulterior !## Continui ?");
    EXPECT_EQ(marci(), "01 00");
    EXPECT_EQ(n->FieldByName("DATAINACTIV")->AsDateTime(), Date());
    EXPECT_TRUE(f->gNorme->GetColumnByFieldName("Implicit")->ReadOnly());
    EXPECT_TRUE(f->gNorme->GetColumnByFieldName("Activ")->ReadOnly());
    f->gNormeEditButtonClick("Activ");
    EXPECT_EQ(marci(), "01 00") << "a retired norm stays retired";
    // deleting the norm with its five materials
    f->gNormeDeleteRecord();
    EXPECT_EQ(n->RecordCount(), 1);
    TMemTable *ramase = m->NormeMat->Clone();
    ramase->SetFiltered(false);
    EXPECT_EQ(ramase->RecordCount(), 0);
    // the name's first letter
    struct Caz
    {
        const char *text;
        bool tot;
        char16_t tasta, rezultat;
    };
    for (const Caz &c : {Caz{"", false, u'a', u'A'}, Caz{"xyz", true, u'b', u'B'}, Caz{"xyz", false, u'c', u'c'},
                         Caz{"", false, u'1', u'1'}})
    {
        char16_t k = c.tasta;
        f->gNormeKeyPress("Norma", c.text, c.tot, k);
        EXPECT_EQ(k, c.rezultat) << c.text;
    }
    m->ProdComp->NetCancel();
}

// The material line's rules, each case on a fresh line of quantity 2 and price 5.
TEST_F(RecipeWindow, AMaterialLineDerivesItsShareValueAndPrice)
{
    Exec("UPDATE nart SET tiparticol = '1' WHERE codarticol = 542003");
    struct Caz
    {
        const char *nume;
        std::vector<std::pair<const char *, double>> scrie;
        std::vector<std::pair<const char *, double>> citeste;
        int64_t moneda = 0;
    };
    const Caz cazuri[] = {
        {"a quantity at a full share", {{"ProcReal", 100}, {"Cant", 4}}, {{"CantT", 4}, {"Valoare", 20}}},
        {"a quantity at a share of 80", {{"CantT", 5}, {"ProcReal", 80}, {"Cant", 2}}, {{"ProcReal", 40}}},
        {"a price with additions", {{"ADDDIM", 10}, {"ADDDIM_TRANSP", 5}, {"Pret", 10}},
         {{"PRETORIG", 10}, {"Pret", 11.5}, {"Valoare", 23}}},
        {"a currency price without currency", {{"PretV", 30}}, {{"Pret", 5}, {"PretV", 30}}},
        {"a currency price at a rate of 4", {{"PretV", 3}}, {{"Pret", 12}, {"Valoare", 24}}, 2},
        {"a share of the theoretical quantity", {{"CantT", 10}, {"ProcReal", 30}}, {{"Cant", 3}}},
    };
    curs = 4;
    Deschide();
    for (const Caz &c : cazuri)
    {
        Noua();
        PrimaSectiune();
        m->ProdComp->FieldByName("CodMoneda")->SetAsLargeInt(c.moneda);
        Material(Mat1, 2, 5);
        Fereastra();
        TDataSet *l = m->ProdMat;
        for (const auto &[camp, v] : c.scrie)
        {
            l->Edit();
            l->FieldByName(camp)->SetAsFloat(v);
            l->Post();
        }
        for (const auto &[camp, v] : c.citeste)
            EXPECT_NEAR(l->FieldByName(camp)->AsFloat(), v, 1e-9) << c.nume << ": " << camp;
        m->ProdComp->NetCancel();
    }
    // a service line takes the kind of outsourced work
    Noua();
    PrimaSectiune();
    Material(Mat2, 1, 1, 6);
    Fereastra();
    mesaje.clear();
    m->ProdMat->Edit();
    m->ProdMat->FieldByName("Tip")->SetAsInteger(3);
    m->ProdMat->Post();
    EXPECT_EQ(m->ProdMat->FieldByName("Tip")->AsInteger(), 6);
    EXPECT_EQ(mesaje, std::vector<String>{"Pe liniile cu servicii se poate selecta doar tip \"Serviciu tert\"! "});
    m->ProdComp->NetCancel();
}

// A line's operation: by number, by the list of the recipe's operations, or none.
TEST_F(RecipeWindow, AMaterialLinesOperationComesFromTheRecipesLabour)
{
    Noua();
    PrimaSectiune();
    Material(Mat1, 2, 5);
    Fereastra();
    for (int i = 1; i <= 30; ++i)
    {
        m->ProdMan->Append();
        m->ProdMan->FieldByName("CodOp")->SetAsInteger(1);
        m->ProdMan->FieldByName("Den_Operatie")->SetAsString("Op" + IntToStr(i));
        // a new number normalises the start rules and the Gantt, which post the line
        m->ProdMan->FieldByName("NrOp")->SetAsInteger(i * 10);
        if (m->ProdMan->State() == dsInsert)
            m->ProdMan->Post();
    }
    m->ProdMat->Edit();
    m->ProdMat->FieldByName("NrOp")->SetAsInteger(20);
    m->ProdMat->Post();
    EXPECT_EQ(m->ProdMat->FieldByName("Oper")->AsString(), "Op2");
    EXPECT_NE(m->ProdMat->FieldByName("CodMan")->AsLargeInt(), 0);
    m->ProdMat->Edit();
    m->ProdMat->FieldByName("NrOp")->SetAsInteger(25);
    m->ProdMat->Post();
    EXPECT_EQ(m->ProdMat->FieldByName("CodMan")->AsLargeInt(), 0) << "an unknown number clears the operation";
    EXPECT_TRUE(m->ProdMat->FieldByName("Oper")->IsNull());
    size_t elemente = 0;
    int randuri = 0;
    String primul;
    f->ArataListaOperatii = [&](const std::vector<std::pair<String, int64_t>> &items, int64_t, int r)
    {
        elemente = items.size();
        randuri = r;
        primul = items.front().first;
        return 3;
    };
    int64_t ales = 0;
    EXPECT_TRUE(f->AlegeOperatia(ales));
    EXPECT_EQ(elemente, 31u);
    EXPECT_EQ(randuri, 12) << "30 operations scroll in 12 rows";
    EXPECT_EQ(primul, "...nedefinita...");
    EXPECT_NE(ales, 0);
    m->ProdComp->NetCancel();
}

// Equivalents of a material: each article once, numbered by priority.
TEST_F(RecipeWindow, AnEquivalentIsTakenOnceAndNumberedByPriority)
{
    Noua();
    PrimaSectiune();
    Material(Mat1, 2, 5);
    Fereastra();
    TMemTable art(nullptr);
    art.FieldDefs().Add("CodObiect", ftLargeint, 0);
    art.FieldDefs().Add("DenObiect", ftString, 100);
    art.FieldDefs().Add("UM", ftLargeint, 0);
    art.CreateDataSet();
    art.Open();
    art.AppendRecord({Variant(static_cast<long long>(Mat2)), Variant(String("Surub")), Variant(542091LL)});
    art.AppendRecord({Variant(542014LL), Variant(String("Cui")), Variant(542091LL)});
    art.First();
    mesaje.clear();
    Panou(2);
    EXPECT_TRUE(f->OnSelectArt(&art));
    EXPECT_FALSE(f->OnSelectArt(&art));
    EXPECT_EQ(mesaje, std::vector<String>{"Ai mai selectat acest articol !"});
    art.Next();
    Panou(0, false);
    EXPECT_TRUE(f->OnSelectArt(&art));
    EXPECT_EQ(panouri, (std::vector<String>{"Paritate/Paritate/Paritate", "Paritate/Paritate/Paritate"}));
    std::vector<std::pair<int64_t, double>> ordine;
    TMemTable *e = m->ProdMatEchiv->Clone();
    for (e->First(); !e->Eof(); e->Next())
        ordine.emplace_back(e->FieldByName("Ordine")->AsLargeInt(), e->FieldByName("Paritate")->AsFloat());
    ASSERT_EQ(ordine.size(), 2u);
    EXPECT_EQ(ordine[0], (std::pair<int64_t, double>{1, 2})) << "the parity typed";
    EXPECT_EQ(ordine[1].first, 2);
    m->ProdComp->NetCancel();
}

// The residue balance of specific quantities (kind 1, D1 1: a specific quantity equals the quantity).
TEST_F(RecipeWindow, TheResidueBalanceWeighsTheProductAgainstTheLines)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (542092, 'kg'), (542093, 'm')");
    Exec("UPDATE nartobj SET greutspecifica = 7.85 WHERE codobiect = 542011");
    struct Caz
    {
        const char *nume;
        int tip;
        double d1Reziduu;
        int64_t umSpecLinie;
        bool douaReziduuri;
        double cant, d1;
    };
    const Caz cazuri[] = {
        {"aggregation", 1, 1, 542092, false, 3, 1},
        {"disaggregation over the product", 2, 1, 542092, false, -3, 1},
        {"two residues", 1, 1, 542092, true, 0, 1},
        {"a line of another specific unit", 1, 1, 542093, false, 0, 1},
        {"a residue without D1", 1, 0, 542092, false, 3 * 7.85, 7.85},
    };
    Deschide();
    for (const Caz &c : cazuri)
    {
        Noua(12);
        TDataSet *h = m->ProdComp;
        h->FieldByName("TipReteta")->SetAsInteger(c.tip);
        for (const auto &[camp, v] : {std::pair{"UM", 542091.0}, std::pair{"RelatieUM1", 1.0}, std::pair{"D1", 1.0}})
            h->FieldByName(camp)->SetAsFloat(v);
        PrimaSectiune();
        const auto linie = [&](TDataSet *t, int64_t obiect, double cant, int64_t umSpec, double d1, int reziduu)
        {
            t->Append();
            t->FieldByName("CodObiect")->SetAsLargeInt(obiect);
            t->FieldByName("Cant")->SetAsFloat(cant);
            t->FieldByName("CodUM")->SetAsLargeInt(542091);
            t->FieldByName("CodUMSpec")->SetAsLargeInt(umSpec);
            t->FieldByName("RelatieUM1")->SetAsInteger(1);
            t->FieldByName("D1")->SetAsFloat(d1);
            if (reziduu >= 0)
                t->FieldByName("Reziduu")->SetAsInteger(reziduu);
            t->Post();
        };
        if (c.tip == 1)
        {
            linie(m->ProdMat, Mat1, 10, 542092, 1, -1);
            linie(m->ProdMat, Mat2, 5, c.umSpecLinie, 1, -1);
        }
        else
        {
            linie(m->ProdRez, Mat1, 10, 542092, 1, 0);
            linie(m->ProdRez, Mat2, 5, c.umSpecLinie, 1, 0);
        }
        linie(m->ProdRez, 542012, 0, 542092, c.d1Reziduu, 1);
        if (c.douaReziduuri)
            linie(m->ProdRez, 542013, 0, 542092, 1, 1);
        Fereastra();
        f->grdRezColumns2TitleButtonClick();
        TMemTable *r = m->ProdRez->Clone();
        r->SetFiltered(false);
        for (r->First(); !r->Eof() && r->FieldByName("Reziduu")->AsInteger() != 1; r->Next())
        {
        }
        EXPECT_NEAR(r->FieldByName("Cant")->AsFloat(), c.cant, 1e-6) << c.nume;
        EXPECT_NEAR(r->FieldByName("D1")->AsFloat(), c.d1, 1e-9) << c.nume;
        m->ProdComp->NetCancel();
    }
}

// A recipe built in the window (a route line, three materials, a result, a norm from the materials) is saved and
// read back on a new connection: its lines, and its totals equal to the sums of what is stored.
TEST_F(RecipeWindow, ARecipeBuiltInTheWindowIsStoredWithItsTotals)
{
    constante["RetetaDesenISO"] = 2;
    Noua(10);
    PrimaSectiune();
    Fereastra();
    f->Intreaba = [](const String &) { return true; };
    const auto material = [&](int64_t obiect, double cant, double pret)
    {
        m->ProdMat->Append();
        m->ProdMat->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        m->ProdMat->FieldByName("Tip")->SetAsInteger(3);
        m->ProdMat->Post();
        for (const auto &[camp, v] : {std::pair{"Cant", cant}, std::pair{"Pret", pret}})
        {
            m->ProdMat->Edit();
            m->ProdMat->FieldByName(camp)->SetAsFloat(v);
            m->ProdMat->Post();
        }
    };
    material(Mat1, 2.5, 4.1);
    material(Mat2, 3, 0.333);
    material(542012, 1.25, 7);
    m->ProdRez->Append();
    m->ProdRez->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
    m->ProdRez->Post();
    for (const auto &[camp, v] : {std::pair{"Cant", 0.5}, std::pair{"Pret", 2.0}})
    {
        m->ProdRez->Edit();
        m->ProdRez->FieldByName(camp)->SetAsFloat(v);
        m->ProdRez->Post();
    }
    m->SetTotalRez();
    f->bAddNormaClick();
    m->ProdNorme->Edit();
    m->ProdNorme->FieldByName("Norma")->SetAsString("Standard");
    m->ProdNorme->Post();
    f->bPrelMatClick();
    f->NavBeforeOperation(nopPost);
    ASSERT_EQ(Salveaza(), "");
    f->NavAfterOperation(nopPost);
    const String cod = Val("SELECT max(codprodcomp) FROM prodcomp WHERE codobiect = " + IntToStr(Produs));
    EXPECT_EQ(Val("SELECT string_agg(codobiect || ':' || cant::float8::text || ':' || pret::float8::text, ',' ORDER "
                  "BY indexlocal) FROM prodmat WHERE codprodcomp = " +
                  cod),
              "542012:2.5:4.1,542013:3:0.333,542012:1.25:7");
    EXPECT_EQ(Val("SELECT (round(p.totalmat, 2) = round((SELECT sum(m.cant * m.pret) FROM prodmat m WHERE "
                  "m.codprodcomp = p.codprodcomp), 2))::text || ' ' || (round(p.totalrez, 2) = round((SELECT "
                  "sum(r.cant * r.pret) FROM prodrez r WHERE r.codprodcomp = p.codprodcomp), 2))::text || ' ' || "
                  "(round(p.totalprod, 2) = round(p.totalmat + COALESCE(p.totalman, 0) - p.totalrez, 2))::text FROM "
                  "prodcomp p WHERE p.codprodcomp = " +
                  cod),
              "true true true");
    EXPECT_EQ(Val("SELECT round(totalmat, 2)::text FROM prodcomp WHERE codprodcomp = " + cod), "20.00");
    EXPECT_EQ(Val("SELECT obs FROM prodcomp WHERE codprodcomp = " + cod), "R1") << "a named recipe keeps its name";
    EXPECT_EQ(Val("SELECT string_agg(n.codobiect || ':' || n.cant::float8::text, ',' ORDER BY n.indexlocal) FROM "
                  "normemat n JOIN prodnorme p ON p.codnorma = n.codnorma WHERE p.implicit = 1 AND p.codprodcomp = " +
                  cod),
              "542012:2.5,542013:3,542012:1.25")
        << "the default norm's materials are the recipe's";
}

// An article chosen for new material lines: the line takes the article, and with "DoNormaImp" 1 each added
// article asks once whether the other norms follow; a change typed later asks again after a key.
TEST_F(RecipeWindow, ChosenArticlesReachTheLineAndTheNormsAskOncePerArticle)
{
    constante["DoNormaImp"] = 1;
    Noua();
    PrimaSectiune();
    Fereastra();
    TMemTable art(nullptr);
    for (const auto &[c, t] : {std::pair{"CodObiect", ftLargeint}, std::pair{"UM", ftLargeint},
                               std::pair{"UM1", ftLargeint}, std::pair{"RelatieUM1", ftInteger},
                               std::pair{"D1", ftFloat}})
        art.FieldDefs().Add(c, t, 0);
    art.FieldDefs().Add("TipArticol", ftString, 2);
    art.CreateDataSet();
    art.Open();
    art.AppendRecord({Variant(static_cast<long long>(Mat2)), Variant(542091LL), Variant(0LL), Variant(0),
                      Variant(2.5), Variant(String("1"))});
    int intrebari = 0;
    std::vector<int> norme;
    f->Intreaba = [&](const String &s)
    {
        intrebari += s == "Actualizez si normele de aprovizionare neimplicite ?" ? 1 : 0;
        return intrebari % 2 == 0;
    };
    f->AdaugaInNormeMat = [&](int n) { norme.push_back(n); };
    f->DoNormaImp = 1;
    f->NewMat = true;
    // the user leaves each quantity prompt
    f->CereValoare = [](TDataSet *, const String &, const String &) { return false; };
    for (int i = 0; i < 5; ++i)
    {
        m->ProdMat->Append();
        m->ProdMat->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
        m->ProdMat->Post();
        f->AfterMatSelectat(&art);
    }
    f->NewMat = false;
    EXPECT_EQ(intrebari, 5) << "one question per article";
    EXPECT_EQ(norme, (std::vector<int>{1, 2, 1, 2, 1}));
    EXPECT_EQ(m->ProdMat->FieldByName("Tip")->AsInteger(), 6) << "a service";
    EXPECT_DOUBLE_EQ(m->ProdMat->FieldByName("ProcReal")->AsFloat(), 100);
    EXPECT_DOUBLE_EQ(m->ProdMat->FieldByName("D1")->AsFloat(), 2.5);
    EXPECT_EQ(m->ProdMat->FieldByName("CodUM")->AsLargeInt(), 542091);
    // later changes: asked until a Yes, then again only after a key
    intrebari = 0;
    f->Intreaba = [&](const String &) { return ++intrebari, true; };
    for (double cant : {3.0, 4.0})
    {
        m->ProdMat->Edit();
        m->ProdMat->FieldByName("Cant")->SetAsFloat(cant);
        m->ProdMat->Post();
    }
    EXPECT_EQ(intrebari, 1);
    f->gMatKeyPress();
    m->ProdMat->Edit();
    m->ProdMat->FieldByName("Cant")->SetAsFloat(5);
    m->ProdMat->Post();
    EXPECT_EQ(intrebari, 2);
    m->ProdComp->NetCancel();
}

// The document layer opens a recipe by its type, 504, in the recipe window, with its caption.
TEST_F(RecipeWindow, TheDocumentLayerOpensARecipeInTheWindow)
{
    InregistreazaRetete();
    Drepturi({"ARTCOMPUSE"}, 31);
    Reteta(542991);
    ProdCompDB = nullptr;
    mesaje.clear();
    String forma, titlu;
    int64_t cod = 0;
    h.ExpectModal(
        [&](TCustomForm &x)
        {
            forma = x.ClassName();
            titlu = x.Caption();
            if (ProdCompDB && ProdCompDB->ProdComp->Active())
                cod = ProdCompDB->ProdComp->FieldByName("CodProdComp")->AsLargeInt();
            x.SetModalResult(mrCancel);
        });
    DeschideEditForm(nullptr, 542991, 504);
    EXPECT_EQ(forma, "TFrmProdComp") << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    EXPECT_EQ(titlu, "Retete Articole compuse");
    EXPECT_EQ(cod, 542991);
    ProdCompDB = m;
}

// The stock information of the equivalents' views describes the row's own object, and nothing for a row without one.
TEST_F(RecipeWindow, TheEquivalentsInformationDescribesTheRowsObject)
{
    const bool vechi = Qlv_TestViews;
    Qlv_TestViews = true;
    auto k = std::make_unique<TKConst>(nullptr, conn);
    Qlv_TestViews = vechi;
    KConst = k.get();
    g_AnLuna = new TAnLunaObj;
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 3});
    TForm form(nullptr);
    auto *prin = new TRichEdit(&form);
    auto *direct = new TRichEdit(&form);
    for (TRichEdit *e : {prin, direct})
        e->SetParent(&form);
    TMemTable rand(nullptr);
    rand.FieldDefs().Add("CodObiect", ftLargeint, 0);
    rand.CreateDataSet();
    rand.Open();
    rand.AppendRecord({Variant(static_cast<long long>(Mat1))});
    ASSERT_TRUE(bool(m->ViewMicEchiv->OnInfo));
    const TDateTime data = EncodeDate(2024, 3, 15);
    m->ViewMicEchiv->OnInfo(&rand, prin, data, true, true, false, false, 0, 0);
    String den;
    double par = 1;
    GetInfoStoc(data, Mat1, 0, 1.0, String(), direct, den, par, true, true, false, false, 0, 0);
    EXPECT_FALSE(direct->Text().isEmpty());
    EXPECT_EQ(prin->Text(), direct->Text());
    TMemTable fara(nullptr);
    fara.FieldDefs().Add("Altceva", ftInteger, 0);
    fara.CreateDataSet();
    fara.Open();
    fara.AppendRecord({Variant(1)});
    prin->SetText("neatins");
    m->ShowStocInfo(&fara, prin, data, true, true, false, false, 0, 0);
    EXPECT_EQ(prin->Text(), "neatins");
    KConst = nullptr;
    k.reset();
    delete g_AnLuna;
    g_AnLuna = nullptr;
}

// The materials grid's commands: the main mark, the operation from the list, the sub-recipe, the deletion.
TEST_F(RecipeWindow, TheMaterialsGridsCommands)
{
    Reteta(542995);
    Noua();
    PrimaSectiune();
    for (int i = 0; i < 3; ++i)
        Material(Mat1, i + 1, 1, 1);
    Fereastra();
    for (const char *op : {"Debitare", "Taiere"})
    {
        m->ProdMan->Append();
        m->ProdMan->FieldByName("CodOp")->SetAsInteger(1);
        m->ProdMan->FieldByName("Den_Operatie")->SetAsString(op);
        m->ProdMan->Post();
    }
    TDataSet *l = m->ProdMat;
    l->First();
    const int64_t principal = l->FieldByName("PRINCIPAL")->AsInteger();
    f->gMatEditButtonClick("PRINCIPAL");
    EXPECT_EQ(l->FieldByName("PRINCIPAL")->AsInteger(), principal == 1 ? 0 : 1);
    int raspuns = 2;
    f->ArataListaOperatii = [&](const std::vector<std::pair<String, int64_t>> &, int64_t, int) { return raspuns; };
    f->gMatEditButtonClick("OPER");
    EXPECT_NE(l->FieldByName("CodMan")->AsLargeInt(), 0);
    EXPECT_EQ(l->FieldByName("Oper")->AsString(), "Taiere") << l->FieldByName("NrOp")->AsString().toStdString();
    raspuns = -1;
    f->gMatEditButtonClick("OPER");
    EXPECT_EQ(l->FieldByName("Oper")->AsString(), "Taiere") << "closed without a choice";
    raspuns = 0;
    f->gMatEditButtonClick("OPER");
    EXPECT_EQ(l->FieldByName("CodMan")->AsLargeInt(), 0) << "the first item clears the operation";
    TMemTable r(nullptr);
    r.FieldDefs().Add("CODPRODCOMP", ftLargeint, 0);
    r.FieldDefs().Add("OBS", ftString, 50);
    r.CreateDataSet();
    r.Open();
    r.AppendRecord({Variant(542995LL), Variant(String("R542995"))});
    f->AfterChooseReteta(&r);
    EXPECT_EQ(l->FieldByName("CodReteta")->AsLargeInt(), 542995);
    EXPECT_EQ(l->FieldByName("Reteta")->AsString(), "R542995");
    // deleting the first line renumbers the others
    l->First();
    f->btDelMatClick();
    std::vector<int> numere;
    TMemTable *c = m->ProdMat->Clone();
    c->SetFiltered(false);
    for (c->First(); !c->Eof(); c->Next())
        numere.push_back(c->FieldByName("IndexLocal")->AsInteger());
    EXPECT_EQ(numere, (std::vector<int>{1, 2}));
    EXPECT_NEAR(m->ProdComp->FieldByName("TotalMat")->AsFloat(), 5, 1e-9);
    m->ProdComp->NetCancel();
}

// A currency given after the prices: the header's currency columns at the rate, the materials' on request; and
// "BCSISLOTO" 1 gives every operation the batch as its pieces processed together.
TEST_F(RecipeWindow, ACurrencyGivenLaterAndTheBatchForTheOperations)
{
    curs = 5;
    Deschide();
    Noua();
    PrimaSectiune();
    Material(Mat1, 2, 10);
    Fereastra();
    TDataSet *h = m->ProdComp;
    h->FieldByName("Pret")->SetAsFloat(100);
    h->FieldByName("TotPretFix")->SetAsFloat(200);
    int intrebari = 0;
    f->Intreaba = [&](const String &s) { return ++intrebari, s == "Actualizez pretul in valuta a materialelor ?``"; };
    h->FieldByName("CodMoneda")->SetAsLargeInt(2);
    EXPECT_NEAR(h->FieldByName("PretValuta")->AsFloat(), 20, 1e-9);
    // the currency price written runs its own rule: the cost is the price's again
    EXPECT_NEAR(h->FieldByName("TotPretFixV")->AsFloat(), 20, 1e-9);
    EXPECT_EQ(intrebari, 1);
    TMemTable *c = m->ProdMat->Clone();
    c->First();
    EXPECT_NEAR(c->FieldByName("PretV")->AsFloat(), 2, 1e-9) << "the material's price at the rate";
    constante["BCSISLOTO"] = 1;
    m->ProdMan->Append();
    m->ProdMan->FieldByName("CodOp")->SetAsInteger(1);
    m->ProdMan->Post();
    h->FieldByName("Cant")->SetAsFloat(7);
    m->ProdMan->First();
    EXPECT_NEAR(m->ProdMan->FieldByName("BPS")->AsFloat(), 7, 1e-9);
    m->ProdComp->NetCancel();
}

// A changed material line brings the recipe's value per unit up to date, unless lines are being added.
TEST_F(RecipeWindow, AChangedMaterialUpdatesTheValuesPerUnitUnlessLinesAreBeingAdded)
{
    Noua(2);
    PrimaSectiune();
    Material(Mat1, 2, 5);
    Fereastra();
    for (const bool adaugare : {true, false})
    {
        f->NewMat = adaugare;
        m->ProdComp->FieldByName("ValMat")->SetAsFloat(0);
        m->ProdMat->Edit();
        m->ProdMat->FieldByName("Cant")->SetAsFloat(adaugare ? 3 : 4);
        m->ProdMat->Post();
        EXPECT_NEAR(m->ProdComp->FieldByName("ValMat")->AsFloat(), adaugare ? 0 : 10, 1e-9) << adaugare;
    }
    f->NewMat = false;
    m->ProdComp->NetCancel();
}

// A material of relation kind 1 (length by D1): its quantity and specific quantity follow each other; kind 0 does not.
TEST_F(RecipeWindow, AMaterialsQuantityAndSpecificQuantityFollowEachOther)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (542092, 'm')");
    struct Caz
    {
        const char *nume;
        int relatie;
        const char *camp;
        double valoare;
        const char *rezultat;
        double asteptat;
    };
    const Caz cazuri[] = {
        {"the quantity", 1, "Cant", 10, "CantUM1", 4},
        {"the specific quantity", 1, "CantUM1", 6, "Cant", 15},
        {"kind 0: the specific quantity alone", 0, "CantUM1", 6, "Cant", 2},
        {"kind 12: three dimensions multiplied", 12, "Cant", 10, "CantUM1", 150},
        {"kind 13: no relation", 13, "Cant", 10, "CantUM1", 0},
    };
    for (const Caz &c : cazuri)
    {
        f.reset();
        Noua();
        PrimaSectiune();
        Material(Mat1, 2, 5);
        TDataSet *l = m->ProdMat;
        l->Edit();
        l->FieldByName("CodUM")->SetAsLargeInt(542091);
        l->FieldByName("CodUMSpec")->SetAsLargeInt(542092);
        l->FieldByName("RelatieUM1")->SetAsInteger(c.relatie);
        l->FieldByName("D1")->SetAsFloat(2.5);
        l->FieldByName("D2")->SetAsFloat(2);
        l->FieldByName("D3")->SetAsFloat(3);
        l->FieldByName("CantUM1")->SetAsFloat(0);
        l->Post();
        Fereastra();
        l->Edit();
        l->FieldByName(c.camp)->SetAsFloat(c.valoare);
        EXPECT_EQ(l->State(), dsBrowse) << c.nume << ": the rules post the line";
        if (l->State() != dsBrowse)
            l->Post();
        EXPECT_NEAR(l->FieldByName(c.rezultat)->AsFloat(), c.asteptat, 1e-9) << c.nume;
        m->ProdComp->NetCancel();
    }
}

// Materials chosen in the articles search through the materials' engine: each new line takes its article's unit,
// kind and share and asks its quantity; the "only own products" flag is off while the search is open; the button
// of "Materiale pe operatie" puts the lines under the current operation; deleting goes through the engine.
TEST_F(RecipeWindow, TheAddButtonsBringChosenArticlesThroughTheEngine)
{
    Exec("UPDATE nart SET tiparticol = '1' WHERE codarticol = 542003");
    Noua();
    PrimaSectiune();
    Fereastra();
    ASSERT_NE(f->DocArtObjM, nullptr);
    ASSERT_NE(ArticoleDB, nullptr);
    ArticoleDB->DoarProduseProprii = true;
    Cautare();
    bool propriiInCautare = true;
    laArata = [&](TCautareArticole &c)
    {
        propriiInCautare = ArticoleDB->DoarProduseProprii;
        EXPECT_TRUE(f->NewMat);
        Panou(4);
        EXPECT_FALSE(c.Alege(Mat1)) << "a multiple choice stays open";
        Panou(0, false);
        c.Alege(Mat2);
    };
    ASSERT_EQ(f->DocArtObjM->DocTable, m->ProdMat);
    f->btAddMatClick(f->btAddMat);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_FALSE(propriiInCautare);
    EXPECT_TRUE(ArticoleDB->DoarProduseProprii) << "restored";
    EXPECT_FALSE(f->NewMat);
    EXPECT_EQ(panouri, (std::vector<String>{"Cant/Cantitate/Cant", "Cant/Cantitate/Cant"}));
    TDataSet *l = m->ProdMat;
    ASSERT_EQ(l->State(), dsBrowse);
    std::vector<std::string> linii;
    for (l->First(); !l->Eof(); l->Next())
        linii.push_back(l->FieldByName("CodObiect")->AsString().toStdString() + " " +
                        l->FieldByName("Den_Obiect")->AsString().toStdString() + " um" +
                        l->FieldByName("CodUM")->AsString().toStdString() + " tip" +
                        l->FieldByName("Tip")->AsString().toStdString() + " " +
                        l->FieldByName("Cant")->AsString().toStdString() + " " +
                        l->FieldByName("ProcReal")->AsString().toStdString() + "% op" +
                        IntToStr(l->FieldByName("CodMan")->AsLargeInt()).toStdString());
    EXPECT_EQ(linii, (std::vector<std::string>{"542012 Scandura um542091 tip3 4 100% op0",
                                               "542013 Surub um542091 tip6  100% op0"}))
        << "a service is a third-party service; a prompt left keeps no quantity";
    // the labour page's button: the lines of the current operation
    m->ProdMan->Append();
    m->ProdMan->FieldByName("CodOp")->SetAsInteger(1);
    m->ProdMan->Post();
    const int64_t op = m->ProdMan->FieldByName("CodMan")->AsLargeInt();
    laArata = [&](TCautareArticole &c)
    {
        Panou(1);
        c.Alege(Mat1);
    };
    f->btAddMatClick(f->btAddMatMan);
    EXPECT_FALSE(m->flgMatDinMan);
    l->Last();
    EXPECT_EQ(l->FieldByName("CodMan")->AsLargeInt(), op);
    // the engine remembers the current line's values
    l->First();
    EXPECT_DOUBLE_EQ(f->DocArtObjM->OldCant, 4);
    l->Last();
    EXPECT_DOUBLE_EQ(f->DocArtObjM->OldCant, 1);
    // the grid deletes through the engine: one line less
    l->First();
    f->gMatDeleteRecord();
    TMemTable *c = m->ProdMat->Clone();
    c->SetFiltered(false);
    int n = 0;
    for (c->First(); !c->Eof(); c->Next())
        ++n;
    EXPECT_EQ(n, 2);
    m->ProdComp->NetCancel();
}

// Results and tools come through their engines: a result asks its quantity, the article views lose their
// equivalents button meanwhile; tools need a labour line and ask the quantity, then the price.
TEST_F(RecipeWindow, ResultsAndToolsComeThroughTheirEngines)
{
    Noua();
    PrimaSectiune();
    Fereastra();
    Cautare();
    ASSERT_NE(ArticoleDB, nullptr);
    ArticoleDB->ViewMic_Obj_Art->UseEkiv = true;
    bool ekiv = true;
    laArata = [&](TCautareArticole &c)
    {
        ekiv = ArticoleDB->ViewMic_Obj_Art->UseEkiv;
        Panou(3);
        c.Alege(Mat2);
    };
    f->btAddRezClick(f->btAddRez);
    EXPECT_FALSE(ekiv);
    EXPECT_TRUE(ArticoleDB->ViewMic_Obj_Art->UseEkiv) << "restored";
    TDataSet *r = m->ProdRez;
    ASSERT_FALSE(r->IsEmpty());
    EXPECT_EQ(r->State(), dsBrowse);
    EXPECT_EQ(r->FieldByName("CodObiect")->AsLargeInt(), Mat2);
    EXPECT_EQ(r->FieldByName("CodUM")->AsLargeInt(), 542091);
    EXPECT_EQ(r->FieldByName("DenUM")->AsString(), "buc");
    EXPECT_DOUBLE_EQ(r->FieldByName("Cant")->AsFloat(), 3);
    EXPECT_DOUBLE_EQ(r->FieldByName("Paritate")->AsFloat(), 1);
    // no labour line: no search opens
    int aratari = 0;
    laArata = [&](TCautareArticole &) { ++aratari; };
    f->bAddSDVClick(f->bAddSDV);
    EXPECT_EQ(aratari, 0);
    m->ProdMan->Append();
    m->ProdMan->FieldByName("CodOp")->SetAsInteger(1);
    m->ProdMan->Post();
    panouri.clear();
    laArata = [&](TCautareArticole &c)
    {
        Panou(2);
        Panou(7.5);
        c.Alege(Mat1);
    };
    f->bAddSDVClick(f->bAddSDV);
    EXPECT_EQ(panouri, (std::vector<String>{"Cant/Cantitate/Cant", "Pret/Pret/Pret"}));
    TDataSet *s = m->ProdSDV;
    ASSERT_FALSE(s->IsEmpty());
    EXPECT_EQ(s->FieldByName("CodProdMan")->AsLargeInt(), m->ProdMan->FieldByName("CodMan")->AsLargeInt());
    EXPECT_EQ(s->FieldByName("Denumire")->AsString(), "Scandura");
    EXPECT_DOUBLE_EQ(s->FieldByName("Cant")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(s->FieldByName("Pret")->AsFloat(), 7.5);
    EXPECT_EQ(s->FieldByName("DenUM")->AsString(), "buc");
    // the engines remember their current lines
    r->First();
    s->First();
    EXPECT_DOUBLE_EQ(f->DocArtObjR->OldCant, 3);
    EXPECT_DOUBLE_EQ(f->DocArtObjSDV->OldCant, 2);
    m->ProdComp->NetCancel();
}

// The remarks of a material and of a result are edited in a memo; its lines are kept apart by vertical bars.
TEST_F(RecipeWindow, RemarksAreEditedInAMemo)
{
    Noua();
    PrimaSectiune();
    Material(Mat1, 1, 1);
    m->ProdRez->Append();
    m->ProdRez->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
    m->ProdRez->Post();
    Fereastra();
    for (TDataSet *l : {static_cast<TDataSet *>(m->ProdMat), static_cast<TDataSet *>(m->ProdRez)})
    {
        h.ExpectModal(
            [](TCustomForm &x)
            {
                auto &e = dynamic_cast<TEditMemo &>(x);
                e.Memo->SetText("prima\r\na doua");
                e.SetModalResult(mrOk);
            });
        if (l == m->ProdMat)
            f->gMatEditButtonClick("OBS");
        else
            f->gRezEditButtonClick("OBS");
        EXPECT_EQ(l->FieldByName("OBS")->AsString(), "prima|a doua");
        EXPECT_EQ(l->State(), dsBrowse);
    }
    m->ProdComp->NetCancel();
}

// The norm materials come through the norms' engine: nothing without a norm, else a line of the current norm.
TEST_F(RecipeWindow, ANormsMaterialsComeThroughTheNormsEngine)
{
    Noua();
    PrimaSectiune();
    Fereastra();
    Cautare();
    int aratari = 0;
    laArata = [&](TCautareArticole &c)
    {
        ++aratari;
        Panou(6);
        c.Alege(Mat1);
    };
    f->bAddMatNormaClick(f->bAddMatNorma);
    EXPECT_EQ(aratari, 0) << "no norm";
    f->bAddNormaClick();
    f->bAddMatNormaClick(f->bAddMatNorma);
    EXPECT_EQ(aratari, 1);
    TDataSet *nm = m->NormeMat;
    ASSERT_FALSE(nm->IsEmpty());
    EXPECT_EQ(nm->FieldByName("CodNorma")->AsLargeInt(), m->ProdNorme->FieldByName("CodNorma")->AsLargeInt());
    EXPECT_EQ(nm->FieldByName("CodObiect")->AsLargeInt(), Mat1);
    EXPECT_EQ(nm->FieldByName("CodUM")->AsLargeInt(), 542091);
    EXPECT_DOUBLE_EQ(nm->FieldByName("Cant")->AsFloat(), 6);
    m->ProdComp->NetCancel();
}

// Pictures of the window: the general page, the materials with an equivalent, the results and the supply norms.
TEST_F(RecipeWindow, PicturesOfThePages)
{
    Noua(2);
    m->ProdComp->FieldByName("Data")->SetAsDateTime(EncodeDate(2024, 3, 1));
    PrimaSectiune();
    Material(Mat1, 2, 5);
    Material(Mat2, 3, 1.5);
    for (m->ProdMat->First(); !m->ProdMat->Eof(); m->ProdMat->Next())
    {
        m->ProdMat->Edit();
        m->ProdMat->FieldByName("Den_Obiect")->SetAsString(m->ProdMat->FieldByName("IndexLocal")->AsInteger() == 1
                                                                ? "Scandura"
                                                                : "Surub");
        m->ProdMat->Post();
    }
    m->ProdMat->First();
    m->ProdMatEchiv->Append();
    m->ProdMatEchiv->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
    m->ProdMatEchiv->FieldByName("Den_Obiect")->SetAsString("Surub");
    m->ProdMatEchiv->FieldByName("Ordine")->SetAsInteger(1);
    m->ProdMatEchiv->FieldByName("Paritate")->SetAsFloat(2);
    m->ProdMatEchiv->Post();
    m->ProdRez->Append();
    m->ProdRez->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
    m->ProdRez->FieldByName("Den_Obiect")->SetAsString("Surub");
    m->ProdRez->FieldByName("Cant")->SetAsFloat(0.5);
    m->ProdRez->FieldByName("Reziduu")->SetAsInteger(1);
    m->ProdRez->Post();
    Fereastra();
    f->bAddNormaClick();
    m->ProdNorme->Edit();
    m->ProdNorme->FieldByName("DATAACTIV")->SetAsDateTime(EncodeDate(2024, 3, 1));
    m->ProdNorme->FieldByName("Norma")->SetAsString("Norma 1");
    m->ProdNorme->Post();
    f->PreiaNormeMatDinMat();
    const struct
    {
        const char *fisier;
        int pagina, detaliu;
    } poze[] = {{"reteta_general.png", 0, -1},
                {"reteta_materiale.png", 1, 0},
                {"reteta_rezultate.png", 1, 3},
                {"reteta_norme.png", 1, 6}};
    for (const auto &p : poze)
    {
        f->PC->SetActivePageIndex(p.pagina);
        if (p.detaliu >= 0)
        {
            f->tabComp->SetActivePageIndex(p.detaliu);
            f->tabCompChange();
        }
        m->ProdMat->First();
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/" + p.fisier, &why))
            << p.fisier << ": " << why.toStdString();
    }
    m->ProdComp->NetCancel();
}

// The sub-recipe of a material chosen among its article's recipes, the search opened on the line's own; deleting the
// current equivalent.
TEST_F(RecipeWindow, TheMaterialsSubRecipeAndEquivalentButtons)
{
    Reteta(542996, String(), Mat1);
    Noua();
    PrimaSectiune();
    Material(Mat1, 2, 5);
    Fereastra();
    Cautare();
    Drepturi({"ARTICOLE", "ARTCOMPUSE"}, 31);
    TDataSet *l = m->ProdMat;
    l->First();
    l->Edit();
    l->FieldByName("CodReteta")->SetAsLargeInt(542996);
    l->Post();
    int64_t pe = 0;
    laArata = [&](TCautareArticole &c)
    {
        pe = c.initCode;
        c.Alege(542996, "CODPRODCOMP");
    };
    f->gMatEditButtonClick("RETETA");
    EXPECT_EQ(pe, 542996) << "opened on the line's recipe";
    EXPECT_EQ(l->FieldByName("Reteta")->AsString(), "R542996");
    TDataSet *e = m->ProdMatEchiv;
    e->Append();
    e->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
    e->Post();
    f->QlvDBButton2Click();
    EXPECT_TRUE(e->IsEmpty()) << "the current equivalent deleted";
    m->ProdComp->NetCancel();
}

// A recipe filled through the add buttons (two materials, a result, a tool under a labour line) is stored with
// what the engines and prompts wrote, as another session reads it.
TEST_F(RecipeWindow, ARecipeFilledThroughTheAddButtonsIsStored)
{
    Noua(2);
    PrimaSectiune();
    Operatie(10);
    Fereastra();
    Cautare();
    laArata = [&](TCautareArticole &c)
    {
        Panou(2);
        c.Alege(Mat1);
        Panou(5);
        c.Alege(Mat2);
    };
    f->btAddMatClick(f->btAddMat);
    TDataSet *l = m->ProdMat;
    l->First();
    l->Edit();
    l->FieldByName("Pret")->SetAsFloat(4);
    if (l->State() != dsBrowse)
        l->Post();
    laArata = [&](TCautareArticole &c)
    {
        Panou(0.5);
        c.Alege(Mat2);
    };
    f->btAddRezClick(f->btAddRez);
    laArata = [&](TCautareArticole &c)
    {
        Panou(1);
        Panou(12);
        c.Alege(Mat1);
    };
    f->bAddSDVClick(f->bAddSDV);
    EXPECT_EQ(h.PendingExpectations(), 0);
    m->ProdComp->FieldByName("Durata")->SetAsFloat(20);
    ASSERT_EQ(Salveaza(), "");
    const String cod = Val("SELECT max(codprodcomp) FROM prodcomp WHERE codobiect = " + IntToStr(Produs));
    EXPECT_EQ(Val("SELECT string_agg(codobiect || ':' || cant::float8::text || ':' || COALESCE(pret, 0)::float8::text "
                  "|| ':' || tip, ',' ORDER BY indexlocal) FROM prodmat WHERE codprodcomp = " +
                  cod),
              "542012:2:4:3,542013:5:0:3");
    EXPECT_EQ(Val("SELECT codobiect || ':' || cant::float8::text FROM prodrez WHERE codprodcomp = " + cod),
              "542013:0.5");
    EXPECT_EQ(Val("SELECT s.codobiect || ':' || s.codum || ':' || s.denumire || ':' || s.cant::float8::text || ':' || "
                  "s.pret::float8::text || ':' || (s.codprodman = m.codman)::text FROM prodsdv s JOIN prodman m ON "
                  "m.codprodcomp = s.codprodcomp WHERE s.codprodcomp = " +
                  cod),
              "542012:542091:Scandura:1:12:true");
    // another session's module reads the lines back with their articles' units
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    alta->VS.g_UserID = 1;
    TProdCompDB *x = Modul(alta);
    ASSERT_TRUE(Deschide(x, StrToInt64(cod)));
    for (TDataSet *t : {static_cast<TDataSet *>(x->ProdMat), static_cast<TDataSet *>(x->ProdRez),
                        static_cast<TDataSet *>(x->ProdSDV)})
    {
        ASSERT_FALSE(t->IsEmpty());
        t->First();
        EXPECT_EQ(t->FieldByName("CodUM")->AsLargeInt(), 542091) << t->Name().toStdString();
        EXPECT_EQ(t->FieldByName("DenUM")->AsString(), "buc") << t->Name().toStdString();
    }
    x->ProdComp->Close();
}

// Closing the window gives the articles' object lists back the handlers they had before it opened.
TEST_F(RecipeWindow, ClosingTheWindowGivesTheArticleListsBackTheirHandlers)
{
    TQlvDBModule::AllocModule(ArticoleDB, TArticoleDB::Make, conn);
    int inainte = 0;
    ArticoleDB->ViewMicNartObj->OnObj = [&](TDataSet *) { ++inainte; };
    Noua();
    Fereastra();
    f.reset();
    ASSERT_NE(ArticoleDB, nullptr);
    ASSERT_TRUE(bool(ArticoleDB->ViewMicNartObj->OnObj));
    ArticoleDB->ViewMicNartObj->OnObj(nullptr);
    EXPECT_EQ(inainte, 1);
    ArticoleDB->ViewMicNartObj->OnObj = nullptr;
    TQlvDBModule::ReleaseModule(ArticoleDB);
    m->ProdComp->NetCancel();
}

// Line lists read as text in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace
{
// A stored recipe of 4 pieces to copy from: one route line with two operations (the first with a tool), two
// materials (the first on the first operation, its list price not kept), a result, a measurement line numbered 7
// and a default norm of two materials, the second pointing at a material that is not the recipe's. The working
// month is March 2024: the first operation's tariff has a row before, in and after it, the second's only after.
class RecipeImport : public RecipeWindow
{
protected:
    static constexpr int64_t Sursa = 542970;
    void SetUp() override
    {
        RecipeWindow::SetUp();
        Exec("SELECT pkg_globals_setlunalucru(2024, 3)");
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        Reteta(Sursa, "cant = 4, implicit = 1, pret = 50, cantum1 = 8, durata = 2", Mat2);
        Exec("INSERT INTO prodgest (codprodgest, codprodcomp, indexlocal, codgest, coefmat, coefman) VALUES "
             "(5429701, 542970, 1, 542021, 1.1, 1.2)");
        Exec("INSERT INTO noper (codop, denumire) VALUES (542971, 'Taiere'), (542975, 'Slefuire')");
        Exec("INSERT INTO locmunca (codloc, denumire) VALUES (542972, 'Banc')");
        Exec("INSERT INTO tarifeman (codtarif, denumire) VALUES (542973, 'T1'), (542974, 'T2')");
        Exec("INSERT INTO tarifeman1 (codtarif1, codtarif, tarif, anstart, lunastart) VALUES (5429731, 542973, 10, "
             "2024, 1), (5429732, 542973, 20, 2024, 3), (5429733, 542973, 30, 2024, 5), (5429734, 542974, 40, 2024, "
             "4)");
        Exec("INSERT INTO prodman (codman, codop, codprodcomp, nrop, codloc, codtarif, tu, valoare, codprodgest, dsv, "
             "bps, tpi, detalii, fix, decalaj, incepere, indexlocal, obs) VALUES (5429711, 542971, 542970, 10, 542972, "
             "542973, 90, 30, 5429701, 1, 1, 12, 1, 0, 4, 0, 1, 'prima'), (5429712, 542975, 542970, 20, 542972, "
             "542974, 30, 5, 5429701, 1, 1, 0, 1, 1, 1, 90, 2, NULL)");
        Exec("INSERT INTO prodsdv (codsdv, codprodman, codprodcomp, indexlocal, codobiect, cant, pret) VALUES "
             "(5429721, 5429711, 542970, 3, 542013, 2, 3)");
        Exec("INSERT INTO prodmat (codprodmat, codmat, codprodcomp, codobiect, cant, pret, pretorig, adddim, "
             "adddim_transp, codprodgest, indexlocal, tip, codman, cantum1) VALUES (5429741, 5429741, 542970, 542012, "
             "2, 11.5, 0, 10, 5, 5429701, 1, 3, 5429711, 2), (5429742, 5429742, 542970, 542013, 1, 4, 4, 0, 0, "
             "5429701, 2, 3, NULL, 1)");
        Exec("INSERT INTO prodrez (codrez, codprodcomp, codobiect, cant, pret, codprodgest, indexlocal, cantum1) "
             "VALUES (5429751, 542970, 542013, 0.4, 1, 5429701, 1, 0.4)");
        Exec("INSERT INTO prodmas (codprodmas, codprodcomp, indexlocal, descriere, codobiect) VALUES (5429761, "
             "542970, 7, 'Lungime', 542012)");
        Exec("INSERT INTO prodnorme (codnorma, codprodcomp, implicit, indexlocal, activ, norma) VALUES (5429781, "
             "542970, 1, 1, 1, 'N1')");
        Exec("INSERT INTO normemat (codnormemat, codnorma, codprodcomp, codobiect, cant, indexlocal, codmat) VALUES "
             "(5429791, 5429781, 542970, 542012, 2, 1, 5429741), (5429792, 5429781, 542970, 542013, 1, 2, 5429999)");
    }
    // The rows of a working table as "field:value" lists, one per row, in the table's order.
    std::vector<String> Linii(TDataSet *d, std::initializer_list<const char *> Campuri)
    {
        d->SetFiltered(false);
        std::vector<String> r;
        for (d->First(); !d->Eof(); d->Next())
        {
            String s;
            for (const char *c : Campuri)
            {
                TField *f = d->FieldByName(c);
                const bool numar = !f->IsNull() && (f->DataType() == ftFloat || f->DataType() == ftBCD ||
                                                    f->DataType() == ftFMTBcd);
                s += (s.isEmpty() ? String() : String(" ")) + (numar ? String::number(f->AsFloat(), 'g', 12) : f->AsString());
            }
            r.push_back(s);
        }
        return r;
    }
    int64_t CodManNrOp(int nrop)
    {
        TMemTable *c = m->ProdMan->Clone();
        c->SetFiltered(false);
        for (c->First(); !c->Eof(); c->Next())
            if (c->FieldByName("NrOp")->AsInteger() == nrop)
                return c->FieldByName("CodMan")->AsLargeInt();
        return 0;
    }
};
} // namespace

// Replacing: the edited recipe's lines give way to the source's with their numbers, the edited recipe takes the
// source's quantity and never its default mark; labour takes the month's tariffs, the tool follows its operation,
// a material its operation, and a norm material its copied material; a material without list price gets it from
// its additions. Saved, another session reads the copy with its links.
TEST_F(RecipeImport, ReplacingTakesTheSourcesLinesWithTheirNumbersAndLinks)
{
    Noua(1);
    PrimaSectiune(0);
    Material(Mat2, 7, 1);
    Fereastra();
    f->ImportaDinReteta(Sursa);
    EXPECT_EQ(H("Cant"), 4);
    EXPECT_EQ(H("Implicit"), 0);
    EXPECT_EQ(m->ProdComp->FieldByName("CodObiect")->AsLargeInt(), Produs) << "a chosen product stays";
    EXPECT_EQ(H("CantUM1"), 8);
    EXPECT_EQ(Linii(m->ProdGest, {"IndexLocal", "CodGest", "CoefMat"}), (std::vector<String>{"1 542021 1.1"}));
    EXPECT_EQ(Linii(m->ProdMan, {"NrOp", "TU", "tuh", "Tarif", "Dificultate", "Decalaj", "Incepere", "Fix", "Valoare"}),
              (std::vector<String>{"10 90 1.5 20 T1 4 0 0 30", "20 30 0.5 0  1 90 1 5"}))
        << "no tariff in the month: no rate, no name";
    const int64_t op10 = CodManNrOp(10);
    EXPECT_EQ(Linii(m->ProdSDV, {"IndexLocal", "CodObiect", "Cant", "Pret", "CodProdMan"}),
              (std::vector<String>{"3 542013 2 3 " + IntToStr(op10)}));
    EXPECT_EQ(Linii(m->ProdMat, {"CodObiect", "Cant", "CantT", "Pret", "PretOrig", "Valoare", "CodMan"}),
              (std::vector<String>{"542012 2 2 11.5 10 23 " + IntToStr(op10), "542013 1 1 4 4 4 "}));
    EXPECT_EQ(Linii(m->ProdRez, {"IndexLocal", "CodObiect", "Cant"}), (std::vector<String>{"1 542013 0.4"}));
    EXPECT_EQ(Linii(m->ProdMas, {"IndexLocal", "Descriere", "Denumire"}),
              (std::vector<String>{"7 Lungime Scandura"}));
    EXPECT_EQ(Linii(m->ProdNorme, {"IndexLocal", "Norma", "Implicit"}), (std::vector<String>{"1 N1 1"}));
    m->ProdMat->First();
    EXPECT_EQ(Linii(m->NormeMat, {"CodObiect", "Cant", "CodMat"}),
              (std::vector<String>{"542012 2 " + IntToStr(m->ProdMat->FieldByName("CodMat")->AsLargeInt()), "542013 1 "}));

    f->NavBeforeOperation(nopPost);
    ASSERT_EQ(Salveaza(), "");
    const String cod = Val("SELECT max(codprodcomp) FROM prodcomp WHERE codobiect = " + IntToStr(Produs));
    EXPECT_EQ(Val("SELECT string_agg(m.codobiect || ':' || o.nrop, ',' ORDER BY m.indexlocal) FROM prodmat m JOIN "
                  "prodman o ON o.codman = m.codman WHERE m.codprodcomp = " +
                  cod),
              "542012:10");
    EXPECT_EQ(Val("SELECT string_agg(s.codobiect || ':' || o.nrop, ',') FROM prodsdv s JOIN prodman o ON o.codman = "
                  "s.codprodman WHERE s.codprodcomp = " +
                  cod),
              "542013:10");
    EXPECT_EQ(Val("SELECT count(*) || ' ' || count(n.codmat) || ' ' || count(m.codmat) FROM normemat n LEFT JOIN "
                  "prodmat m ON m.codmat = n.codmat AND m.codprodcomp = n.codprodcomp WHERE n.codprodcomp = " +
                  cod),
              "2 1 1");
}

// Weighing by the edited quantity: 10 against 4 scales materials, results and norm materials by 2.5, not labour,
// tools or prices; an edited quantity of 0 takes the source's and copies as it is.
TEST_F(RecipeImport, WeighingScalesTheQuantitiesByTheEditedBatch)
{
    constante["ImpRetPonderat"] = 1;
    struct TCaz
    {
        double lot, cant, mat, rez, norma;
    };
    for (const TCaz &c : {TCaz{10, 10, 5, 1, 5}, TCaz{0, 4, 2, 0.4, 2}})
    {
        Noua(c.lot);
        Fereastra();
        f->ImportaDinReteta(Sursa);
        EXPECT_EQ(H("Cant"), c.cant) << c.lot;
        EXPECT_NEAR(H("CantUM1"), 8 * c.mat / 2, 1e-9) << c.lot;
        m->ProdMat->SetFiltered(false);
        m->ProdMat->First();
        EXPECT_NEAR(m->ProdMat->FieldByName("Cant")->AsFloat(), c.mat, 1e-9) << c.lot;
        EXPECT_NEAR(m->ProdMat->FieldByName("CantUM1")->AsFloat(), c.mat, 1e-9) << c.lot;
        EXPECT_EQ(m->ProdMat->FieldByName("Pret")->AsFloat(), 11.5) << c.lot;
        m->ProdRez->First();
        EXPECT_NEAR(m->ProdRez->FieldByName("Cant")->AsFloat(), c.rez, 1e-9) << c.lot;
        m->NormeMat->SetFiltered(false);
        m->NormeMat->First();
        EXPECT_NEAR(m->NormeMat->FieldByName("Cant")->AsFloat(), c.norma, 1e-9) << c.lot;
        EXPECT_EQ(Linii(m->ProdMan, {"TU"}), (std::vector<String>{"90", "30"})) << c.lot;
        EXPECT_EQ(Linii(m->ProdSDV, {"Cant"}), (std::vector<String>{"2"})) << c.lot;
        m->ProdComp->NetCancel();
    }
}

// Adding: the section already routed takes the source's lines, numbered after the edited recipe's; of two
// placeholder route lines only the first goes.
TEST_F(RecipeImport, AddingJoinsTheRoutedSectionAndNumbersAfterTheEditedLines)
{
    constante["ImpCumulRet"] = 1;
    Noua(1);
    PrimaSectiune();
    Operatie(10);
    Material(Mat1, 1, 1);
    Sectiune(0);
    Sectiune(0);
    m->ProdMas->Append();
    m->ProdMas->FieldByName("Descriere")->SetAsString("Latime");
    m->ProdMas->Post();
    Fereastra();
    f->ImportaDinReteta(Sursa);
    EXPECT_EQ(Linii(m->ProdGest, {"CodGest"}), (std::vector<String>{"542021", "0"}));
    m->ProdGest->First();
    const String sectie = IntToStr(m->ProdGest->FieldByName("CodProdGest")->AsLargeInt());
    EXPECT_EQ(Linii(m->ProdMan, {"NrOp", "TU", "CodProdGest"}),
              (std::vector<String>{"1 10 " + sectie, "2 90 " + sectie, "3 30 " + sectie}));
    EXPECT_EQ(Linii(m->ProdMat, {"CodObiect", "CodProdGest"}),
              (std::vector<String>{"542012 " + sectie, "542012 " + sectie, "542013 " + sectie}));
    EXPECT_EQ(Linii(m->ProdMas, {"IndexLocal", "Descriere"}), (std::vector<String>{"1 Latime", "2 Lungime"}));
    m->ProdComp->NetCancel();
}

// The measurement sheet alone goes after the edited lines; the labour alone replaces the edited labour, all on the
// current route line with the source's numbers and remarks, and its start times follow.
TEST_F(RecipeImport, TheSheetIsAppendedAndTheLabourReplaced)
{
    Noua(1);
    PrimaSectiune();
    Sectiune(542022);
    Operatie(5);
    for (const char *d : {"A", "B"})
    {
        m->ProdMas->Append();
        m->ProdMas->FieldByName("Descriere")->SetAsString(d);
        m->ProdMas->Post();
    }
    Fereastra();
    f->ImportaFisaDinReteta(Sursa);
    EXPECT_EQ(Linii(m->ProdMas, {"IndexLocal", "Descriere"}),
              (std::vector<String>{"1 A", "2 B", "3 Lungime"}));
    m->ProdGest->Last();
    const String curenta = IntToStr(m->ProdGest->FieldByName("CodProdGest")->AsLargeInt());
    f->ImportManReteta(Sursa);
    EXPECT_EQ(Linii(m->ProdMan, {"NrOp", "TU", "tuh", "Tarif", "Obs", "CodProdGest"}),
              (std::vector<String>{"10 90 1.5 20 prima " + curenta, "20 30 0.5 0  " + curenta}));
    EXPECT_FALSE(m->ProdMan->ControlsDisabled());
    m->ProdComp->NetCancel();
}

// The import button: the recipe chosen in the all-recipes search is copied, the current page shown again; a search
// left without a choice copies nothing.
TEST_F(RecipeImport, TheButtonCopiesTheRecipeChosenInTheSearch)
{
    qlvdata::ViewHooks().CreateSearchForm = [this](const String &, bool, bool, const String &) -> TComponent *
    { return new TCautareArticole(&laArata); };
    int cautari = 0;
    laArata = [&cautari](TCautareArticole &) { ++cautari; };
    ASSERT_TRUE(Deschide(nullptr, Sursa));
    Fereastra();
    Drepturi({"ARTCOMPUSE"}, 31);
    f->btImportClick();
    EXPECT_EQ(cautari, 0) << "a recipe not in edit takes no copy";
    Noua(1);
    Fereastra();
    Drepturi({"ARTCOMPUSE"}, 31);
    f->btImportClick();
    EXPECT_EQ(cautari, 1);
    EXPECT_EQ(Linii(m->ProdMat, {"CodObiect"}), std::vector<String>{}) << "nothing chosen, nothing copied";
    TComponent *ancora = nullptr;
    // the search opens empty until the user types a filter: the row chosen stands for the one the user would find
    laArata = [&ancora](TCautareArticole &c)
    {
        ancora = c.ancora;
        TMemTable rand(nullptr);
        rand.FieldDefs().Add("CODPRODCOMP", ftLargeint, 0);
        rand.CreateDataSet();
        rand.Append();
        rand.Fields(0)->SetAsLargeInt(Sursa);
        rand.Post();
        QChar k(13);
        bool ok = true;
        c.props->OnChoose(k, &rand, ok);
    };
    f->btImportClick();
    EXPECT_EQ(ancora, f->btImport) << "the search opens at the button";
    EXPECT_EQ(Linii(m->ProdMat, {"CodObiect"}), (std::vector<String>{"542012", "542013"}));
    EXPECT_EQ(H("Cant"), 4);
    m->ProdComp->NetCancel();
}

namespace
{
class RecipeLabour : public RecipeWindow
{
protected:
    void SetUp() override
    {
        RecipeWindow::SetUp();
        Exec("SELECT pkg_globals_setlunalucru(2024, 3)");
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
    }
    // Stored recipe 542971 with a consumed article, a result and an operation, and the right to print its sheet.
    void DeTiparit()
    {
        Reteta(542971);
        Exec("INSERT INTO noper (codop, denumire) VALUES (542972, 'Taiere')");
        Exec("INSERT INTO prodmat (codprodmat, codmat, codprodcomp, codobiect, cant, pret, valoare, indexlocal) "
             "VALUES (5429711, 5429711, 542971, 542012, 2, 5, 10, 1)");
        Exec("INSERT INTO prodrez (codrez, codprodcomp, codobiect, cant, pret, indexlocal) VALUES "
             "(5429712, 542971, 542013, 0.5, 1, 1)");
        Exec("INSERT INTO prodman (codman, codprodcomp, codop, nrop, tu, valoare, dsv, bps, detalii, indexlocal) "
             "VALUES (5429713, 542971, 542972, 1, 90, 30, 1, 1, 1, 1)");
        Drepturi({"LISTE_147"});
    }
    // A new recipe in the window, its first section routed.
    void Deschisa(double lot = 1)
    {
        Noua(lot);
        PrimaSectiune();
        Fereastra();
        f->tabComp->SetActivePageIndex(1);
        f->tabCompChange();
    }
    // A labour line typed in the grid: its fields set one after the other, as the user does, then posted.
    void Linie(std::initializer_list<std::pair<const char *, Variant>> Campuri)
    {
        TDataSet *l = m->ProdMan;
        l->Append();
        for (const auto &[c, v] : Campuri)
        {
            if (l->State() != dsInsert && l->State() != dsEdit)
                l->Edit();
            l->FieldByName(c)->SetValue(v);
        }
        if (l->State() == dsInsert || l->State() == dsEdit)
            l->Post();
    }
    // Changes one field of the current line as the user does; the message shown, empty when none.
    String Schimba(const char *Camp, const Variant &v)
    {
        mesaje.clear();
        TDataSet *l = m->ProdMan;
        try
        {
            if (l->State() != dsInsert && l->State() != dsEdit)
                l->Edit();
            l->FieldByName(Camp)->SetValue(v);
            if (l->State() == dsInsert || l->State() == dsEdit)
                l->Post();
        }
        catch (const EAbort &)
        {
            if (l->State() == dsEdit || l->State() == dsInsert)
                l->Cancel();
        }
        return mesaje.empty() ? String() : mesaje.back();
    }
    // The lines as "NrOp.Detalii/DSV", in the grid's order.
    std::vector<String> Grup()
    {
        std::vector<String> r;
        TDataSet *l = m->ProdMan;
        for (l->First(); !l->Eof(); l->Next())
            r.push_back(l->FieldByName("NrOp")->AsString() + "." + l->FieldByName("Detalii")->AsString() + "/" +
                        l->FieldByName("DSV")->AsString());
        return r;
    }
    bool PeDetalii(int64_t Detalii)
    {
        TDataSet *l = m->ProdMan;
        for (l->First(); !l->Eof(); l->Next())
            if (l->FieldByName("Detalii")->AsLargeInt() == Detalii)
                return true;
        return false;
    }
};
} // namespace

// A unit time gives its hours and value at the tariff, in lei at the recipe currency's rate, and the labour total;
// hours give the minutes back.
TEST_F(RecipeLabour, TheTimeGivesTheValueAndTheHoursTheMinutes)
{
    curs = 4.975;
    Noua(2);
    m->ProdComp->FieldByName("CodMoneda")->SetAsInteger(2);
    PrimaSectiune();
    Fereastra();
    f->Intreaba = [](const String &) { return false; };
    Linie({{"Tarif", 20.0}, {"TU", 90.0}});
    TDataSet *l = m->ProdMan;
    EXPECT_DOUBLE_EQ(l->FieldByName("tuh")->AsFloat(), 1.5);
    EXPECT_DOUBLE_EQ(l->FieldByName("Valoare")->AsFloat(), 30);
    EXPECT_NEAR(l->FieldByName("ValoareLei")->AsFloat(), 149.25, 1e-9);
    EXPECT_NEAR(H("TotalMan"), 149.25, 1e-9);
    EXPECT_EQ(Schimba("tuh", 0.25), "");
    EXPECT_DOUBLE_EQ(l->FieldByName("TU")->AsFloat(), 15);
    EXPECT_DOUBLE_EQ(l->FieldByName("Valoare")->AsFloat(), 5);
    // the execution duration: the longest of time x batch + start
    Linie({{"TU", 10.0}, {"Decalaj", 1}});
    EXPECT_DOUBLE_EQ(l->FieldByName("Incepere")->AsFloat(), 15);
    f->CalculDurata();
    EXPECT_DOUBLE_EQ(H("durataafis"), 35);
    m->ProdComp->NetCancel();
}

// Servicing: a count of 3 adds the group's lines 2 and 3 right after the first; only the group's last line may be
// deleted, the others then count one less; a count not whole or not positive is refused; a chosen work place
// sets the count back to 1 and keeps the duplicates.
TEST_F(RecipeLabour, ServicingDuplicatesTheLineAndOnlyTheLastGoes)
{
    Deschisa();
    Linie({{"TU", 10.0}, {"Den_Operatie", String("Taiere")}});
    Linie({{"TU", 5.0}});
    m->ProdMan->First();
    EXPECT_EQ(Schimba("DSV", 3), "");
    EXPECT_EQ(Grup(), (std::vector<String>{"1.1/3", "1.2/3", "1.3/3", "2.1/1"}));
    m->ProdMan->Locate("Detalii;NrOp", VarArrayOf({2, 1}));
    EXPECT_EQ(m->ProdMan->FieldByName("Den_Operatie")->AsString(), "Taiere");
    for (const Variant &rau : {Variant(2.5), Variant(0)})
    {
        m->ProdMan->First();
        EXPECT_EQ(Schimba("DSV", rau), "Deservire invalida !") << rau.AsString().toStdString();
    }
    EXPECT_EQ(Grup(), (std::vector<String>{"1.1/3", "1.2/3", "1.3/3", "2.1/1"}));
    ASSERT_TRUE(PeDetalii(2));
    mesaje.clear();
    f->gManDeleteRecord();
    EXPECT_EQ(mesaje, std::vector<String>{"Stergere imposibila !"});
    ASSERT_TRUE(PeDetalii(3));
    f->gManDeleteRecord();
    EXPECT_EQ(Grup(), (std::vector<String>{"1.1/2", "1.2/2", "2.1/1"}));
    TMemTable loc(nullptr);
    loc.FieldDefs().Add("CodLoc", ftInteger, 0);
    loc.FieldDefs().Add("Denumire", ftString, 50);
    loc.CreateDataSet();
    loc.AppendRecord({Variant(7), Variant(String("Banc"))});
    m->ProdMan->First();
    f->AfterChooseLocMunca(&loc);
    EXPECT_EQ(Grup(), (std::vector<String>{"1.1/1", "1.2/2", "2.1/1"}));
    m->ProdComp->NetCancel();
}

// The start rules: the first line accepts only "first of the recipe", a later line refuses it; a number taken by
// another line of the route line is set back with a beep.
TEST_F(RecipeLabour, StartRulesAndOperationNumbersAreSetBackWhenRefused)
{
    Deschisa();
    Linie({{"TU", 10.0}});
    Linie({{"TU", 5.0}});
    struct Caz
    {
        int linie, decalaj;
        const char *mesaj;
        int ramane;
    };
    const Caz cazuri[] = {
        {1, 1, "Pe prima operatie se poare selecta doar: # Prima din reteta !", 4},
        {2, 4, "Optiunea:  Prima din reteta # se poate selecta numai pe prima operatie !", 1},
        {2, 2, "", 2},
    };
    for (const Caz &c : cazuri)
    {
        m->ProdMan->First();
        m->ProdMan->MoveBy(c.linie - 1);
        EXPECT_EQ(Schimba("Decalaj", c.decalaj), String(c.mesaj)) << c.linie << "/" << c.decalaj;
        EXPECT_EQ(m->ProdMan->FieldByName("Decalaj")->AsInteger(), c.ramane) << c.linie << "/" << c.decalaj;
    }
    const int bipuri = platform::BeepCount();
    m->ProdMan->Last();
    EXPECT_EQ(Schimba("NrOp", 1), "");
    EXPECT_EQ(m->ProdMan->FieldByName("NrOp")->AsInteger(), 2);
    EXPECT_EQ(platform::BeepCount(), bipuri + 1);
    EXPECT_EQ(Schimba("NrOp", 5), "");
    EXPECT_EQ(Grup(), (std::vector<String>{"1.1/1", "5.1/1"}));
    m->ProdComp->NetCancel();
}

// Adding: with "OpImplicit" one line of that operation and its default tariff "TarifImplicit"; without it the search
// reopens after each choice until closed; the section's one work place of kind 0 is taken, with two none.
TEST_F(RecipeLabour, TheAddButtonFillsLinesFromTheOperationsAndTheSection)
{
    Exec("INSERT INTO tarifeman (codtarif, denumire, codmoneda) VALUES (542981, 'Categoria 2', 0)");
    Exec("INSERT INTO tarifeman1 (codtarif1, codtarif, tarif, anstart, lunastart) VALUES (5429811, 542981, 30, 2024, 1)");
    Exec("SELECT qlv_tarifeman_perioade(542981)");
    Exec("INSERT INTO noper (codop, codextern, denumire, activ, codtarif) VALUES (542982, 'T', 'Taiere', 1, 542981), "
         "(542983, 'S', 'Slefuire', 1, NULL)");
    Exec("INSERT INTO locmunca (codloc, denumire, tip) VALUES (542984, 'Banc', 0), (542985, 'Masina', 1)");
    Exec("INSERT INTO locmunca1 (codloc1, codloc, codgest) VALUES (5429841, 542984, " + IntToStr(Sectie) +
         "), (5429851, 542985, " + IntToStr(Sectie) + ")");
    Drepturi({"OPERTEHN", "DIFICULTATIOP"});
    struct Caz
    {
        const char *nume;
        int64_t implicita, tarif;
        std::vector<int64_t> alese;
        std::vector<String> linii;
    };
    const Caz cazuri[] = {
        {"the default operation", 542983, 542981, {}, {"Slefuire/Categoria 2/30/Banc"}},
        {"searched until closed", 0, 0, {542982, 542983}, {"Taiere/Categoria 2/30/Banc", "Slefuire//0/Banc"}},
    };
    for (const Caz &c : cazuri)
    {
        constante["OpImplicit"] = c.implicita;
        constante["TarifImplicit"] = c.tarif;
        Deschisa();
        size_t pas = 0;
        f->CautaOperatie = [&](TControl *)
        {
            if (pas >= c.alese.size())
                return false;
            TQlvDBSQLTable op(nullptr);
            op.SetConnection(conn);
            op.SetSQLText("SELECT o.codop, o.codextern, o.denumire, o.codtarif, t.tarif, t.denumire dentarif FROM noper o "
                          "LEFT JOIN v_tarifeman t ON t.codtarif = o.codtarif WHERE o.codop = " +
                          IntToStr(c.alese[pas++]));
            op.Open();
            f->AfterChooseOperatie(&op);
            return true;
        };
        f->btAddManClick();
        std::vector<String> r;
        TDataSet *l = m->ProdMan;
        for (l->First(); !l->Eof(); l->Next())
            r.push_back(l->FieldByName("Den_Operatie")->AsString() + "/" + l->FieldByName("Dificultate")->AsString() +
                        "/" + IntToStr(int64_t(l->FieldByName("Tarif")->AsFloat())) + "/" +
                        l->FieldByName("Den_LocMunca")->AsString());
        EXPECT_EQ(r, c.linii) << c.nume;
        m->ProdComp->NetCancel();
    }
    // a second work place of kind 0: the section no longer decides
    Exec("UPDATE locmunca SET tip = 0 WHERE codloc = 542985");
    constante["OpImplicit"] = 542983;
    Deschisa();
    f->btAddManClick();
    EXPECT_EQ(m->ProdMan->FieldByName("Den_LocMunca")->AsString(), "");
    m->ProdComp->NetCancel();
}

// The tariffs offered are those of the recipe's currency; importing labour needs a route line.
TEST_F(RecipeLabour, TariffsOfTheRecipesCurrencyAndTheImportNeedsASection)
{
    Exec("INSERT INTO tarifeman (codtarif, denumire, codmoneda) VALUES (542986, 'Lei', 0), (542987, 'Euro', 2)");
    Drepturi({"DIFICULTATIOP"});
    Noua();
    m->ProdComp->FieldByName("CodMoneda")->SetAsInteger(2);
    Fereastra();
    f->Intreaba = [](const String &) { return false; };
    TQlvDBModule::AllocModule(TarifeManDB, &TTarifeManDB::Make, conn);
    std::unique_ptr<TDataSet> v(TarifeManDB->ViewMic->GetView(7));
    f->BeforeShowTarife(v.get());
    std::set<int64_t> coduri;
    for (v->First(); !v->Eof(); v->Next())
        coduri.insert(v->FieldByName("CodTarif")->AsLargeInt());
    EXPECT_TRUE(coduri.count(542987));
    EXPECT_FALSE(coduri.count(542986));
    v.reset();
    TQlvDBModule::ReleaseModule(TarifeManDB);
    // the new recipe's route line removed: nothing to import into
    m->ProdGest->First();
    while (!m->ProdGest->IsEmpty())
        m->ProdGest->Delete();
    mesaje.clear();
    f->bAddSpecManClick();
    EXPECT_EQ(mesaje, std::vector<String>{"Selecteaza cel putin o sectie de executie !"});
    m->ProdComp->NetCancel();
}

// The labour grid with three operations started by the rules 4, 1 and 2, their bars on the Gantt column, and the
// palette off at the track bar's end.
TEST_F(RecipeLabour, PicturesOfTheLabourGrid)
{
    Deschisa(1);
    Linie({{"Den_Operatie", String("Debitare")}, {"TU", 30.0}, {"BPS", 1.0}});
    Linie({{"Den_Operatie", String("Gaurire")}, {"TU", 20.0}, {"BPS", 1.0}, {"Decalaj", 1}});
    Linie({{"Den_Operatie", String("Lustruire")}, {"TU", 10.0}, {"BPS", 1.0}, {"Decalaj", 2}});
    std::vector<String> starturi;
    TDataSet *l = m->ProdMan;
    for (l->First(); !l->Eof(); l->Next())
        starturi.push_back(IntToStr(int64_t(l->FieldByName("Incepere")->AsFloat())));
    EXPECT_EQ(starturi, (std::vector<String>{"0", "30", "30"}));
    EXPECT_DOUBLE_EQ(H("Durata"), 50);
    f->SetBounds(0, 0, 1500, 600);
    f->PC->SetActivePageIndex(1);
    for (const auto &[pozitie, fisier] : {std::pair{0, "reteta_manopera.png"}, std::pair{48, "reteta_manopera_fara_culori.png"}})
    {
        f->TrackBar->SetPosition(pozitie);
        l->First();
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(f->gMan), String(TESTS_FIXTURES) + "/" + fisier, &why)) << fisier << ": "
                                                                                               << why.toStdString();
    }
    m->ProdComp->NetCancel();
}

// A longer text raises the sheet's row height, a shorter one does not lower it, the one-line display ignores it; a
// device that is not a product is ignored; a new line follows the highest number even after deletions.
TEST_F(RecipeLabour, TheMeasurementSheetsRowsDevicesAndNumbers)
{
    Deschisa();
    f->tabComp->SetActivePageIndex(2);
    TDataSet *l = m->ProdMas;
    for (int i = 0; i < 7; ++i)
    {
        f->BAddMasClick();
        l->FieldByName("Descriere")->SetAsString("Masura " + IntToStr(i + 1));
        l->Post();
    }
    for (int nr : {3, 5})
    {
        ASSERT_TRUE(l->Locate("IndexLocal", Variant(nr)));
        l->Delete();
    }
    f->BAddMasClick();
    EXPECT_EQ(l->FieldByName("IndexLocal")->AsInteger(), 8);
    l->Post();
    for (const auto &[linii, factor] : {std::pair{5, 5}, std::pair{2, 5}})
    {
        f->EditeazaText = [linii = linii](TWinControl *, TField *c)
        {
            TDataSet *d = c->DataSet();
            if (d->State() != dsEdit && d->State() != dsInsert)
                d->Edit();
            String t;
            for (int i = 0; i < linii; ++i)
                t += (i ? "\n" : "") + IntToStr(i);
            c->SetAsString(t);
            return linii;
        };
        f->gMasEditButtonClick("Descriere");
        EXPECT_EQ(m->ProdComp->FieldByName("HFactor")->AsInteger(), factor) << linii;
        EXPECT_EQ(f->gMas->HeightFactor(), factor) << linii;
    }
    m->ProdComp->FieldByName("noHFactor")->SetAsInteger(1);
    EXPECT_EQ(f->gMas->HeightFactor(), 1);
    TMemTable art(nullptr);
    art.FieldDefs().Add("CodObiect", ftLargeint, 0);
    art.FieldDefs().Add("Denumire", ftString, 50);
    art.FieldDefs().Add("TipArticol", ftInteger, 0);
    art.CreateDataSet();
    art.AppendRecord({Variant(static_cast<long long>(Mat2)), Variant(String("Serviciu")), Variant(1)});
    f->OnSelectMas(&art);
    EXPECT_EQ(l->FieldByName("CodObiect")->AsLargeInt(), 0) << "a service is no device";
    art.Edit();
    art.FieldByName("TipArticol")->SetAsInteger(0);
    art.FieldByName("Denumire")->SetAsString("Subler");
    art.Post();
    f->OnSelectMas(&art);
    EXPECT_EQ(l->FieldByName("CodObiect")->AsLargeInt(), Mat2);
    EXPECT_EQ(l->FieldByName("Denumire")->AsString(), "Subler");
    m->ProdComp->NetCancel();
}

// Propagating the sheet to the recipes chosen in the selection replaces their sheets with this one's, read back by
// another session; without lines or without a choice nothing is asked or changed.
TEST_F(RecipeLabour, TheSheetIsPropagatedToTheChosenRecipes)
{
    Reteta(542961);
    Reteta(542962);
    Exec("INSERT INTO prodmas (codprodmas, codprodcomp, indexlocal, descriere, frecventa, codobiect) VALUES "
         "(5429611, 542961, 1, 'Lungime', 'Zilnic', 542012), (5429612, 542961, 2, 'Latime', 'Lunar', NULL), "
         "(5429621, 542962, 1, 'Veche', NULL, NULL)");
    Editeaza(542962);
    Fereastra();
    int intrebari = 0;
    f->AlegeRetetePropagare = [&] { return ++intrebari, false; };
    mesaje.clear();
    f->bFisaToClick();
    EXPECT_EQ(intrebari, 1);
    EXPECT_TRUE(mesaje.empty());
    m->ProdComp->NetCancel();
    Editeaza(542961);
    Fereastra();
    f->AlegeRetetePropagare = [&]
    {
        Exec("DELETE FROM tmp_prodcomp_man");
        Exec("INSERT INTO tmp_prodcomp_man (codprodcomp, codobiect, cant, pret, userid) VALUES (542962, " +
             IntToStr(Produs) + ", 1, 0, 1)");
        return true;
    };
    mesaje.clear();
    f->bFisaToClick();
    EXPECT_EQ(mesaje, std::vector<String>{"Gata !"});
    EXPECT_EQ(Val("SELECT string_agg(indexlocal || ':' || descriere || ':' || COALESCE(frecventa, '-') || ':' || "
                  "COALESCE(codobiect, 0), ',' ORDER BY indexlocal) FROM prodmas WHERE codprodcomp = 542962"),
              "1:Lungime:Zilnic:542012,2:Latime:Lunar:0");
    EXPECT_EQ(Val("SELECT count(*) FROM prodmas WHERE codprodcomp = 542961"), "2");
    m->ProdComp->NetCancel();
    // a recipe without a sheet asks nothing
    Reteta(542963);
    Editeaza(542963);
    Fereastra();
    intrebari = 0;
    f->AlegeRetetePropagare = [&] { return ++intrebari, true; };
    f->bFisaToClick();
    EXPECT_EQ(intrebari, 0);
    m->ProdComp->NetCancel();
}

// Unhooked, the propagation opens the recipe selection form and the price command the cost estimation window of
// this recipe; each closed without a choice changes nothing.
TEST_F(RecipeLabour, TheSelectionAndEstimationWindowsOpenWhenNothingIsHooked)
{
    Drepturi({"MODIFPRETRETETE"});
    Reteta(542964);
    Exec("INSERT INTO prodmas (codprodmas, codprodcomp, indexlocal, descriere) VALUES (5429641, 542964, 1, 'Lungime')");
    Editeaza(542964);
    Fereastra();
    std::vector<String> deschise;
    platform::SetModalHook(
        [&](TCustomForm *w)
        {
            deschise.push_back(w->ClassName());
            w->SetModalResult(mrCancel);
        });
    mesaje.clear();
    f->bFisaToClick();
    f->ConfirmaPret = [](const String &) { return true; };
    f->bPretClick();
    platform::SetModalHook(nullptr);
    EXPECT_EQ(deschise, (std::vector<String>{"TFrmListArtComp", "TFormProdPret"}));
    EXPECT_TRUE(mesaje.empty());
    EXPECT_EQ(Val("SELECT count(*) FROM prodmas WHERE codprodcomp = 542964"), "1");
    m->ProdComp->NetCancel();
}

// The title buttons copy the current line's work place or tariff to every line once confirmed, only while the
// recipe is edited; the current line shows its own materials, and a duplicated line keeps its number and work
// place locked.
TEST_F(RecipeLabour, TitleButtonsAndTheCurrentLinesMaterials)
{
    Deschisa();
    Material(Mat1, 2, 5);
    Linie({{"TU", 10.0}, {"CodLoc", 7}, {"Den_LocMunca", String("Banc")}, {"CodTarif", 3},
           {"Dificultate", String("Cat. 2")}, {"Tarif", 12.0}});
    Linie({{"TU", 5.0}, {"CodLoc", 8}, {"Den_LocMunca", String("Presa")}});
    TDataSet *l = m->ProdMan;
    const auto locuri = [&]
    {
        std::vector<String> r;
        for (l->First(); !l->Eof(); l->Next())
            r.push_back(l->FieldByName("Den_LocMunca")->AsString() + "/" + l->FieldByName("Dificultate")->AsString() +
                        "/" + IntToStr(int64_t(l->FieldByName("Tarif")->AsFloat())));
        return r;
    };
    bool raspuns = false;
    int intrebari = 0;
    f->Confirma = [&](const String &q)
    {
        EXPECT_EQ(q, "``Multiplici valoarea curenta ?");
        return ++intrebari, raspuns;
    };
    l->First();
    f->LocMuncaTitleButtonClick();
    EXPECT_EQ(locuri(), (std::vector<String>{"Banc/Cat. 2/12", "Presa//0"})) << "not confirmed";
    raspuns = true;
    l->First();
    f->LocMuncaTitleButtonClick();
    l->First();
    f->CategDificultateTitleButtonClick();
    EXPECT_EQ(locuri(), (std::vector<String>{"Banc/Cat. 2/12", "Banc/Cat. 2/12"}));
    EXPECT_EQ(intrebari, 3);
    // the current line's materials: the first line's, after the material is given to it
    l->First();
    const int64_t prima = l->FieldByName("CodMan")->AsLargeInt();
    m->ProdMat->SetFiltered(false);
    m->ProdMat->First();
    m->ProdMat->Edit();
    m->ProdMat->FieldByName("CodMan")->SetAsLargeInt(prima);
    m->ProdMat->Post();
    l->Last();
    f->DSProdManRecordChanged();
    EXPECT_EQ(m->ProdMat->RecordCount(), 0);
    l->First();
    f->DSProdManRecordChanged();
    EXPECT_EQ(m->ProdMat->RecordCount(), 1);
    EXPECT_FALSE(f->gMan->GetColumnByFieldName("NrOp")->ReadOnly());
    Schimba("DSV", 2);
    l->First();
    f->DSProdManRecordChanged();
    EXPECT_TRUE(f->gMan->GetColumnByFieldName("NrOp")->ReadOnly());
    EXPECT_TRUE(f->gMan->GetColumnByFieldName("Den_LocMunca")->ReadOnly());
    // outside edit the title buttons ask nothing
    m->ProdComp->NetCancel();
    intrebari = 0;
    f->LocMuncaTitleButtonClick();
    EXPECT_EQ(intrebari, 0);
}

// Material prices from a chosen source: with rows selected only those change; a price category changes every
// material it prices; the add-ons lift the price and the currency divides it by the rate; a closed dialog changes
// nothing; outside edit nothing is asked.
TEST_F(RecipeLabour, MaterialPricesFromTheChosenSource)
{
    Drepturi({"MODIFPRETRETETE"});
    Exec("INSERT INTO ncatpret (codcatpret, denumire) VALUES (542901, 'Vanzare'), (542902, 'Alta')");
    Exec("INSERT INTO pretm (codobiect, subunitatea, codcatpret, lei, pret) VALUES (542012, 2, 542901, 100, 100), "
         "(542013, 2, 542902, 40, 40)");
    curs = 5;
    Noua();
    m->ProdComp->FieldByName("CodMoneda")->SetAsInteger(2);
    PrimaSectiune();
    Fereastra();
    f->Intreaba = [](const String &) { return false; };
    Material(Mat1, 2, 7);
    Material(Mat2, 1, 9);
    Material(Mat1, 3, 8);
    TDataSet *l = m->ProdMat;
    l->First();
    for (const auto &[camp, v] : {std::pair{"ADDDIM", 10.0}, std::pair{"ADDDIM_TRANSP", 5.0}})
    {
        if (l->State() != dsEdit)
            l->Edit();
        l->FieldByName(camp)->SetAsFloat(v);
        if (l->State() == dsEdit)
            l->Post();
    }
    const auto preturi = [&]
    {
        std::vector<String> r;
        l->SetFiltered(false);
        for (l->First(); !l->Eof(); l->Next())
            r.push_back(String::number(l->FieldByName("PRETORIG")->AsFloat()) + "/" +
                        String::number(l->FieldByName("Pret")->AsFloat()) + "/" +
                        String::number(l->FieldByName("PRETV")->AsFloat()));
        return r;
    };
    int32_t sursa = -1;
    int64_t categorie = 0;
    int dialoguri = 0;
    f->AlegeSursaPret = [&](uint8_t Tip, TControl *)
    {
        EXPECT_EQ(Tip, 1);
        return ++dialoguri, sursa;
    };
    f->AlegeCategoriePret = [&](TControl *) { return categorie; };
    const std::vector<String> inainte = preturi();
    f->grdMatColumns4TitleButtonClick();
    EXPECT_EQ(preturi(), inainte) << "closed without a source";
    // "Din categorie de pret": every material with a price row of the subunit and category
    sursa = 7;
    categorie = 542901;
    f->grdMatColumns4TitleButtonClick();
    EXPECT_EQ(preturi(), (std::vector<String>{"100/115/23", "9/9/1.8", "100/100/20"}));
    EXPECT_NEAR(H("TotalMat"), 115 * 2 + 9 + 100 * 3, 1e-9);
    // the preset price (none kept for the month) on the two selected rows only
    sursa = 6;
    l->First();
    f->gMat->SelectedRows()->SetCurrentRowSelected(true);
    l->Last();
    f->gMat->SelectedRows()->SetCurrentRowSelected(true);
    f->grdMatColumns4TitleButtonClick();
    EXPECT_EQ(preturi(), (std::vector<String>{"0/0/0", "9/9/1.8", "0/0/0"}));
    m->ProdComp->NetCancel();
    dialoguri = 0;
    f->grdMatColumns4TitleButtonClick();
    EXPECT_EQ(dialoguri, 0) << "outside edit";
}

// The estimation: nothing to update rolls back and reloads; updates call the package and report zero prices after
// the success; an error rolls back and is reported; the package's commits are on again on every way out.
TEST_F(RecipeLabour, TheEstimationCommitsOrRollsBackAsOneTransaction)
{
    Drepturi({"MODIFPRETRETETE"});
    Reteta(542941, "pret = 10");
    Exec("INSERT INTO prodmat (codprodmat, codmat, codprodcomp, codobiect, cant, pret) VALUES "
         "(5429411, 5429411, 542941, 542012, 1, 0)");
    ASSERT_TRUE(Deschide(nullptr, 542941));
    Fereastra();
    f->ConfirmaPret = [](const String &q)
    {
        EXPECT_EQ(q, "Pret de referinta =#PU semifabricate (din reteta) + PU materiale (din stoc)##Continui?");
        return true;
    };
    const auto comutator = [&] { return Scalar(conn, "SELECT current_setting('PKG_PRODCOMP.DO_COMMIT', true)"); };
    struct Caz
    {
        const char *nume;
        int32_t actiune;
        bool eroare;
        std::vector<String> mesaje;
        const char *obs;
    };
    const Caz cazuri[] = {
        {"nothing to update", 0, false, {}, "R542941"},
        {"both updates", 3, false, {"Procedura de actualizare s-a incheiat cu succes !", "Preturi zero !"}, "schimbat 3"},
        {"a failure", 1, true, {"Eroare la actualizare !"}, "R542941"},
    };
    for (const Caz &c : cazuri)
    {
        Exec("UPDATE prodcomp SET obs = 'R542941' WHERE codprodcomp = 542941");
        f->EstimeazaPret = [&](int64_t Cod, bool)
        {
            EXPECT_EQ(Cod, 542941);
            EXPECT_EQ(comutator(), "0") << c.nume;
            Exec("UPDATE prodcomp SET obs = 'schimbat " + IntToStr(c.actiune) + "' WHERE codprodcomp = 542941");
            if (c.eroare)
                throw EDatabaseError("retea");
            return c.actiune;
        };
        mesaje.clear();
        bool aruncat = false;
        try
        {
            f->bPretClick();
        }
        catch (const EDatabaseError &)
        {
            aruncat = true;
        }
        EXPECT_EQ(aruncat, c.eroare) << c.nume;
        EXPECT_EQ(mesaje, c.mesaje) << c.nume;
        EXPECT_EQ(Val("SELECT obs FROM prodcomp WHERE codprodcomp = 542941"), String(c.obs)) << c.nume;
        EXPECT_EQ(comutator(), "1") << c.nume;
    }
}

// The approved estimate applied: the reference prices into every recipe using a priced material (the material at
// its estimated price with its add-ons, the recipe's totals and reference price after it), or the materials' preset
// prices into the catalogue; a material the estimate leaves at 0 changes nowhere, a recipe without estimated
// materials neither. Another session reads the results.
TEST_F(RecipeLabour, TheApprovedEstimateReachesTheRecipesOrTheCatalogue)
{
    Drepturi({"MODIFPRETRETETE"});
    struct Caz
    {
        const char *nume;
        int32_t actiune, tipPretDin;
        bool manual;
        const char *retete, *catalog;
    };
    // 542942's line of a compound product (kind 1) keeps its price; the estimate's 0 for the screws changes nothing
    const Caz cazuri[] = {
        {"the recipes' reference prices", 1, 0, false, "542941:5:5.5:14:14:14 542942:5:5:17:8.5:8.5 542943:9:9:9:9:0",
         ""},
        {"only the recipes chosen by hand", 1, 0, true, "542941:5:5.5:14:14:14 542942:1:1:2:3:0 542943:9:9:9:9:0",
         ""},
        {"the catalogue's preset prices", 2, 0, false, "542941:1:1:2:1:0 542942:1:1:2:3:0 542943:9:9:9:9:0",
         "542011:8 542012:5"},
        {"the generic recipe's product after", 2, 1, false, "542941:1:1:2:1:0 542942:1:1:2:3:0 542943:9:9:9:9:0",
         "542011:1 542012:5"},
    };
    for (const Caz &c : cazuri)
    {
        Exec("DELETE FROM prodmat WHERE codprodcomp IN (542941, 542942, 542943)");
        Exec("DELETE FROM prodcomp WHERE codprodcomp IN (542941, 542942, 542943)");
        Exec("DELETE FROM nartobj1 WHERE codobiect IN (542011, 542012, 542013)");
        Reteta(542941, "pret = 1, totalmat = 2, generic = 1");
        Reteta(542942, "cant = 2, pret = 3, totalmat = 2");
        Reteta(542943, "pret = 9, totalmat = 9", Mat2);
        Exec("INSERT INTO prodmat (codprodmat, codmat, codprodcomp, codobiect, cant, pret, pretorig, adddim, tip) "
             "VALUES (5429411, 5429411, 542941, 542012, 2, 1, 1, 10, 3), (5429412, 5429412, 542941, 542013, 1, 3, 3, "
             "0, 3), (5429421, 5429421, 542942, 542012, 2, 1, 1, 0, 3), (5429422, 5429422, 542942, 542011, 1, 7, 7, "
             "0, 1), (5429431, 5429431, 542943, 542013, 1, 9, 9, 0, 3)");
        ASSERT_TRUE(Deschide(nullptr, 542941));
        Fereastra();
        f->ConfirmaPret = [](const String &) { return true; };
        // the estimation window leaves its prices in the session's working table
        f->EstimeazaPret = [&](int64_t, bool)
        {
            Exec("DELETE FROM tmp_manevra_preturi");
            Exec("INSERT INTO tmp_manevra_preturi (codobiect, pret, stare) VALUES (542012, 5, 1), (542013, 0, 3), "
                 "(542011, 8, 1)");
            Exec("SELECT pkg_prodcomp_settippretdin(" + IntToStr(c.tipPretDin) + ")");
            Exec("DELETE FROM tmp_manevra_liste");
            if (c.manual)
                Exec("INSERT INTO tmp_manevra_liste (filtru, valoare) VALUES ('CODPRODCOMP', '542941')");
            return c.actiune;
        };
        mesaje.clear();
        f->bPretClick();
        EXPECT_EQ(mesaje, std::vector<String>{"Procedura de actualizare s-a incheiat cu succes !"}) << c.nume;
        EXPECT_EQ(Val("SELECT string_agg(p.codprodcomp || ':' || m.pretorig::float8 || ':' || m.pret::float8 || ':' || "
                      "p.totalmat::float8 || ':' || p.pret::float8 || ':' || p.valmat::float8, ' ' "
                      "ORDER BY p.codprodcomp) FROM prodcomp p JOIN prodmat m ON m.codprodcomp = p.codprodcomp AND "
                      "m.codobiect = CASE WHEN p.codprodcomp = 542943 THEN 542013 ELSE 542012 END WHERE p.codprodcomp "
                      "IN (542941, 542942, 542943)"),
                  String(c.retete))
            << c.nume;
        EXPECT_EQ(Val("SELECT COALESCE(string_agg(codobiect || ':' || pretreferinta::float8, ' ' ORDER BY codobiect), "
                      "'') FROM nartobj1 WHERE codobiect IN (542011, 542012, 542013)"),
                  String(c.catalog))
            << c.nume;
        f.reset();
        m->ProdComp->Close();
    }
}

// The export writes the product as the one-row filter and its preset price and cost of the working month, which
// another session reads back; the package's commits are on again.
TEST_F(RecipeLabour, TheExportWritesThePresetPriceAndCostOfTheProduct)
{
    Drepturi({"MODIFPRETRETETE"});
    Reteta(542951, "pret = 12.5");
    ASSERT_TRUE(Deschide(nullptr, 542951));
    Fereastra();
    f->ConfirmaPret = [](const String &q)
    {
        EXPECT_EQ(q, "Export in nomenclator articole ca#\"pret referinta prestabilit\"##Continui?");
        return true;
    };
    m->ProdComp->NetEdit();
    m->ProdComp->FieldByName("TotPretFix")->SetAsFloat(7.25);
    mesaje.clear();
    f->bExportPretClick();
    m->ProdComp->NetCancel();
    EXPECT_EQ(mesaje, std::vector<String>{"Nomenclatorul a fost actualizat cu succes !"});
    EXPECT_EQ(Scalar(conn, "SELECT filtru || '=' || valoare FROM tmp_manevra_liste"), "CODOBIECT=" + IntToStr(Produs));
    EXPECT_EQ(Val("SELECT pretreferinta::float8 || '/' || cost::float8 || '/' || anstart || '/' || lunastart FROM "
                  "nartobj1 WHERE codobiect = " +
                  IntToStr(Produs)),
              "12.5/7.25/2024/3");
    EXPECT_EQ(Scalar(conn, "SELECT current_setting('PKG_PRODCOMP.DO_COMMIT', true)"), "1");
    // a new session of the working month reads the product's preset price from the catalogue
    TQlvSQLConnection *alta = NewConnection();
    alta->Open();
    alta->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3)");
    alta->ExecSQL("CALL create_qlv_temps()");
    alta->ExecSQL("SELECT pkg_stoc_generare_facturi_make_config_luna()");
    TQlvSQLConnection *principala = Qlv32_MainSQLConnection;
    Qlv32_MainSQLConnection = alta;
    int64_t moneda = 55;
    double pretV = 0;
    const double pret = GetPretRefMon(Produs, moneda, pretV);
    Qlv32_MainSQLConnection = principala;
    EXPECT_DOUBLE_EQ(pret, 12.5);
}

// The labour grid's cell buttons: "Aplica BPS" toggles; an operation search left without a choice drops the line
// being added, and keeps a line that has its operation.
TEST_F(RecipeLabour, TheLabourCellButtons)
{
    Deschisa();
    Linie({{"TU", 10.0}, {"CodOp", 5}});
    TDataSet *l = m->ProdMan;
    for (int asteptat : {1, 0})
    {
        f->gManEditButtonClick("CoefBPS");
        EXPECT_EQ(l->FieldByName("CoefBPS")->AsInteger(), asteptat);
    }
    f->CautaOperatie = [](TControl *) { return false; };
    f->gManEditButtonClick("Den_Operatie");
    EXPECT_EQ(l->RecordCount(), 1) << "a line with its operation stays";
    l->Append();
    f->gManEditButtonClick("Den_Operatie");
    EXPECT_EQ(l->State(), dsBrowse);
    EXPECT_EQ(l->RecordCount(), 1) << "the new line without an operation goes";
    m->ProdComp->NetCancel();
}

// Result prices from the stock receipts: the kind chosen among the three stock ones, rounded, then the results'
// total; a material's mean stock price is weighed by the quantities received.
TEST_F(RecipeLabour, ResultAndMaterialPricesFromStock)
{
    Drepturi({"MODIFPRETRETETE"});
    Exec("INSERT INTO ngest (codgest, den_gest, tip) VALUES (542931, 'Depozit', 0)");
    Exec("INSERT INTO nir (codnir, gest, operat, datanir) VALUES (542932, 542931, 1, DATE '2024-02-01'), "
         "(542933, 542931, 1, DATE '2024-02-10')");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, pret, adaos, cantnir) VALUES "
         "(5429321, 542932, 542013, 12, 2, 1), (5429331, 542933, 542013, 20, 0, 3)");
    Deschisa();
    m->ProdRez->Append();
    m->ProdRez->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
    m->ProdRez->FieldByName("Cant")->SetAsFloat(2);
    m->ProdRez->Post();
    Material(Mat2, 1, 1);
    for (const auto &[sursa, pret] : {std::pair{0, 10.0}, std::pair{1, 17.5}, std::pair{2, 20.0}})
    {
        f->AlegeSursaPret = [sursa = sursa](uint8_t Tip, TControl *)
        {
            EXPECT_EQ(Tip, 0);
            return sursa;
        };
        f->grdRezColumns4TitleButtonClick();
        m->ProdRez->First();
        EXPECT_DOUBLE_EQ(m->ProdRez->FieldByName("Pret")->AsFloat(), pret) << sursa;
        EXPECT_DOUBLE_EQ(H("TotalRez"), pret * 2) << sursa;
    }
    f->AlegeSursaPret = [](uint8_t, TControl *) { return 1; };
    f->grdMatColumns4TitleButtonClick();
    m->ProdMat->First();
    EXPECT_DOUBLE_EQ(m->ProdMat->FieldByName("Pret")->AsFloat(), 17.5);
    m->ProdComp->NetCancel();
}

// The centralisation from the additional-actions menu: materials of one object and dimensions become one line with
// the summed quantities and values, the larger price and its value; equal results become one; the lines are
// numbered from 1; a recipe without lines stays as it is.
TEST_F(RecipeLabour, TheCentralisationMergesLinesOfTheSameObjectAndDimensions)
{
    Deschisa();
    f->tabComp->SetActivePageIndex(0);
    f->tabCompChange();
    platform::SetPopupHook([this](TPopupMenu *p) -> TMenuItem *
                           {
                               EXPECT_EQ(p, f->PopUpAdd);
                               return f->CentralizareMatRez;
                           });
    f->BAddSpecClick();
    EXPECT_TRUE(m->ProdMat->IsEmpty());
    struct Linie
    {
        double d1, cant, pret, valmat;
    };
    // the lines as stored, their dimensions without the quantity rules
    f->SkipRelatieUM = true;
    for (const Linie &x : {Linie{10, 1, 4, 1}, Linie{12, 2, 3, 2}, Linie{10, 3, 6, 4}})
    {
        Material(Mat1, x.cant, x.pret);
        TDataSet *l = m->ProdMat;
        for (const auto &[camp, v] : {std::pair{"D1", x.d1}, std::pair{"ValMat", x.valmat},
                                      std::pair{"CantT", x.cant * 2}, std::pair{"CantUM1", x.cant},
                                      std::pair{"Valoare", x.cant * x.pret}})
        {
            if (l->State() != dsEdit)
                l->Edit();
            l->FieldByName(camp)->SetAsFloat(v);
            if (l->State() == dsEdit)
                l->Post();
        }
    }
    f->SkipRelatieUM = false;
    for (double cant : {0.5, 1.5})
    {
        m->ProdRez->Append();
        m->ProdRez->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
        m->ProdRez->FieldByName("Cant")->SetAsFloat(cant);
        m->ProdRez->FieldByName("Pret")->SetAsFloat(cant * 2);
        m->ProdRez->Post();
    }
    f->BAddSpecClick();
    platform::SetPopupHook(nullptr);
    const auto N = [](TDataSet *d, const char *c) { return d->FieldByName(c)->AsFloat(); };
    std::vector<String> r;
    TDataSet *l = m->ProdMat;
    for (l->First(); !l->Eof(); l->Next())
        r.push_back(l->FieldByName("IndexLocal")->AsString() + ": D1 " + String::number(N(l, "D1")) + " cant " +
                    String::number(N(l, "Cant")) + "/" + String::number(N(l, "CantUM1")) + "/" +
                    String::number(N(l, "CantT")) + " pret " + String::number(N(l, "Pret")) + " valoare " +
                    String::number(N(l, "Valoare")) + " valmat " + String::number(N(l, "ValMat")));
    EXPECT_EQ(r, (std::vector<String>{"1: D1 10 cant 4/4/8 pret 6 valoare 24 valmat 5",
                                      "2: D1 12 cant 2/2/4 pret 3 valoare 6 valmat 2"}));
    ASSERT_EQ(m->ProdRez->RecordCount(), 1);
    m->ProdRez->First();
    EXPECT_DOUBLE_EQ(N(m->ProdRez, "Cant"), 2);
    EXPECT_DOUBLE_EQ(N(m->ProdRez, "Pret"), 3);
    EXPECT_EQ(m->ProdRez->FieldByName("IndexLocal")->AsInteger(), 1);
    m->ProdComp->NetCancel();
}

// Printing: no version, nothing; with one, the sheet of the recipe, named "Fisa articol compus", whose working table
// the server fills with the consumed articles, the results and the labour.
TEST_F(RecipeLabour, TheSheetPrintsTheRecipesLinesThroughList147)
{
    DeTiparit();
    ASSERT_TRUE(Deschide(nullptr, 542971));
    Fereastra();
    int cereri = 0, tiparite = 0;
    f->CereVersiuneLista = [&](int64_t Id, TComponent *)
    {
        EXPECT_EQ(Id, 147);
        return ++cereri, false;
    };
    f->TiparesteLista = [&](TListProdComp &) { return ++tiparite, true; };
    f->BPrintClick();
    EXPECT_EQ(cereri, 1);
    EXPECT_EQ(tiparite, 0) << "no version, nothing";
    std::vector<String> randuri;
    f->CereVersiuneLista = [](int64_t, TComponent *) { return true; };
    f->TiparesteLista = [&](TListProdComp &l)
    {
        EXPECT_EQ(l.CodProdComp, 542971);
        EXPECT_TRUE(l.MakeStructure());
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT tip, COALESCE(denart, operatie), COALESCE(cant, tu), valoare FROM pg_temp." +
                     l.Lista->Internal_FTmpTable);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            randuri.push_back(q.Fields(0)->AsString() + "/" + q.Fields(1)->AsString() + "/" +
                              String::number(q.Fields(2)->AsFloat()) + "/" + String::number(q.Fields(3)->AsFloat()));
        return true;
    };
    f->BPrintClick();
    EXPECT_EQ(randuri, (std::vector<String>{"Articol consumat/Scandura/2/10", "Articol rezultat/Surub/0.5/0",
                                            "Manopera/Taiere/90/30"}));
}

// On the user's path: the one version of list 147 taken without asking, the print dialog named "Fisa articol
// compus", the sheet printed on the machine's printer (a PDF queue) with the recipe's lines.
TEST_F(RecipeLabour, TheSheetReachesThePrinter)
{
    DeTiparit();
    ASSERT_TRUE(Deschide(nullptr, 542971));
    Fereastra();
    TPrinter::ClearFilePrinters();
    testsupport::PrintQueue queue;
    String nume;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            auto &d = dynamic_cast<TMPrintDialog &>(w);
            nume = d.DocPrint()->NumeLista;
            w.SetModalResult(mrOk);
        });
    f->BPrintClick();
    EXPECT_EQ(h.PendingExpectations(), 0) << "no question about the version";
    EXPECT_EQ(nume, "Fisa articol compus");
    const std::vector<std::string> jobs = queue.Jobs(1);
    ASSERT_EQ(jobs.size(), 1u);
    const String text = String::fromStdString(testsupport::PdfText(jobs[0]));
    for (const char *t : {"Scandura", "Surub", "Taiere"})
        EXPECT_TRUE(text.contains(t)) << t << "\n" << text.toStdString();
}

namespace
{
// The consumed articles from a spreadsheet written by the project's own writer, laid out by the program folder's
// "ImportXLS.ini"; the user's decimal separator is ",".
class RecipeXls : public RecipeWindow
{
protected:
    using Foaie = FoaieXls;
    void SetUp() override
    {
        RecipeWindow::SetUp();
        programVechi = ProgramFolder();
        platform::SetProgramFolder(dir.path() + "/");
        zecimal = FormatSettings().DecimalSeparator;
        FormatSettings().DecimalSeparator = u',';
        Exec("UPDATE nartobj SET codextern = 'S' || (codobiect - 542011) WHERE codobiect IN (542012, 542013)");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codum) VALUES (542004, 'Blat', '0', 542091)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (542014, 542004, 'Blat', 'S3')");
        Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate, secundara) VALUES (542092, 542091, 'CUT', 10, 1)");
        Reteta(542981, "pret = 1", 542014);
        Reteta(542982);
        Exec("INSERT INTO prodgest (codprodgest, codprodcomp, indexlocal, codgest) VALUES (5429821, 542982, 1, "
             "542021)");
        Exec("INSERT INTO prodmat (codprodmat, codmat, codprodcomp, codobiect, cant, pret, codprodgest, indexlocal, "
             "tip) VALUES (5429822, 5429822, 542982, 542013, 7, 1, 5429821, 1, 3)");
        Ini("[MAT]\r\nUMSEC_COL=6\r\nOBS_COL=3\r\n");
    }
    void TearDown() override
    {
        FormatSettings().DecimalSeparator = zecimal;
        platform::SetProgramFolder(programVechi);
        RecipeWindow::TearDown();
    }
    void Ini(const QByteArray &Text)
    {
        QFile f(dir.path() + "/ImportXLS.ini");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Text);
    }
    String Xls(const Foaie &Randuri)
    {
        const String nume = dir.path() + "/materiale.xlsx";
        ScrieFoaie(nume, Randuri);
        return nume;
    }
    // The stored recipe opened for editing in the window, the file chosen in its dialog; Lista: the unidentified
    // codes' window is awaited; Inainte: what the user did in the window first.
    void Importa(const String &Fisier, bool Lista = false, const std::function<void()> &Inainte = {})
    {
        Editeaza(542982);
        Fereastra();
        if (Inainte)
            Inainte();
        f->AlegeFisierXLS = [Fisier](String &Nume)
        {
            Nume = Fisier;
            return true;
        };
        mesaje.clear();
        neidentificate.clear();
        if (Lista)
            h.ExpectModal(
                [this](TCustomForm &form)
                {
                    auto &d = dynamic_cast<TEartNeidentif &>(form);
                    neidentificate = d.Memo1->Lines()->Text();
                    d.SetModalResult(mrOk);
                });
        conversie = false;
        try
        {
            f->ImportXLS->Click();
        }
        catch (const EConvertError &)
        {
            conversie = true;
        }
        EXPECT_EQ(h.PendingExpectations(), 0);
    }
    String Materiale()
    {
        TMemTable *c = m->ProdMat->Clone();
        c->SetFiltered(false);
        String s;
        for (c->First(); !c->Eof(); c->Next())
            s += (s.isEmpty() ? String() : String(" ")) + c->FieldByName("CodObiect")->AsString() + ":" +
                 String::number(c->FieldByName("Cant")->AsFloat(), 'g', 10) + ":" +
                 String::number(c->FieldByName("Pret")->AsFloat(), 'g', 10) + ":" + c->FieldByName("Tip")->AsString();
        return s;
    }
    QTemporaryDir dir;
    String programVechi, neidentificate;
    QChar zecimal;
    bool conversie = false;
};
} // namespace

// The header row read as data is reported and skipped; "." and "," quantities; a lower-case unit of parity 10
// turns 25 at 2 into 2.5 at 20; an article with its own operated recipe is of kind 1; the first empty "NR_COL"
// cell ends the rows. The earlier material goes; saved, a new session reads the lines.
TEST_F(RecipeXls, TheRowsReplaceTheConsumedArticlesOfTheRouteLine)
{
    Importa(Xls({{"Nr", "Nr", "Cod", "Obs", "Cant", "Pret", "UM"},
                 {"1", "1", "S1", "lung", "25", "2", "cut"},
                 {"2", "2", "S2", "", "1.5", "3"},
                 {"3", "3", "S3", "", "2,5", "4"},
                 {"4", "", "S2", "", "9", "9"},
                 {"5", "5", "S1", "", "9", "9"}}),
            true,
            [this]
            {
                // the page shows none of the stored materials: they go all the same
                m->ProdMat->SetFilter("CodObiect = 0");
                m->ProdMat->SetFiltered(true);
            });
    const std::vector<String> cod{"Identificatorul CodExtern : Cod nu se regaseste in baza de date !"};
    EXPECT_EQ(mesaje, cod) << "shown at once";
    EXPECT_EQ(Trim(neidentificate), cod[0]) << "and listed at the end";
    EXPECT_EQ(Materiale(), "542012:2.5:20:3 542013:1.5:3:3 542014:2.5:4:1");
    EXPECT_TRUE(m->ProdMat->Filtered()) << "the page's filter is back";
    m->ProdMat->SetFiltered(false);
    m->ProdMat->First();
    EXPECT_EQ(m->ProdMat->FieldByName("Obs")->AsString(), "lung");
    EXPECT_EQ(m->ProdMat->FieldByName("CodUM")->AsLargeInt(), 542091);
    EXPECT_DOUBLE_EQ(m->ProdMat->FieldByName("CantT")->AsFloat(), 2.5);
    EXPECT_DOUBLE_EQ(m->ProdMat->FieldByName("ProcReal")->AsFloat(), 100);
    EXPECT_EQ(m->ProdMat->FieldByName("Den_Obiect")->AsString(), "Scandura");
    EXPECT_EQ(m->ProdMat->FieldByName("CodProdGest")->AsLargeInt(), 5429821);
    EXPECT_DOUBLE_EQ(H("TotalMat"), 2.5 * 20 + 1.5 * 3 + 2.5 * 4);
    f->NavBeforeOperation(nopPost);
    ASSERT_EQ(Salveaza(), "");
    EXPECT_EQ(Val("SELECT string_agg(codobiect || ':' || cant::float8 || ':' || pret::float8 || ':' || tip || ':' || "
                  "codprodgest, ' ' ORDER BY indexlocal) FROM prodmat WHERE codprodcomp = 542982"),
              "542012:2.5:20:3:5429821 542013:1.5:3:3:5429821 542014:2.5:4:1:5429821");
}

// The identifier field by "BCSArtKey" 3: the trimmed name, case-sensitively; the start row past the sheet keeps the
// materials, a start row with an empty "NR_COL" cell deletes them and adds none; an unreadable file changes nothing.
TEST_F(RecipeXls, TheStartRowTheNameKeyAndAnUnreadableFile)
{
    constante["BCSArtKey"] = 3;
    struct Caz
    {
        const char *nume;
        QByteArray ini;
        Foaie foaie;
        const char *materiale;
        std::vector<String> mesaje;
    };
    const Caz cazuri[] = {
        {"the name, trimmed, in its own case", "[MAT]\r\n",
         {{"x", "1", " Scandura ", "", "2", "1"}, {"x", "2", "scandura", "", "3", "1"}}, "542012:2:1:3",
         {"Identificatorul Denumire : scandura nu se regaseste in baza de date !"}},
        {"a start row past the sheet", "[MAT]\r\nLINIE_START=5\r\n", {{"x", "1", "Scandura", "", "2", "1"}},
         "542013:7:1:3", {}},
        {"a start row without its mark", "[MAT]\r\nLINIE_START=1\r\n",
         {{"x", "1", "Scandura", "", "2", "1"}, {"x", "", "Scandura", "", "2", "1"}}, "", {}},
        // column A empty on every row: the columns count from B, so the identifier is read from D
        {"columns from the first used one", "[MAT]\r\n", {{"", "1", "x", "Scandura", "", "2", "1"}},
         "542012:2:1:3", {}},
    };
    for (const Caz &c : cazuri)
    {
        Ini(c.ini);
        Importa(Xls(c.foaie), !c.mesaje.empty());
        EXPECT_EQ(Materiale(), String(c.materiale)) << c.nume;
        EXPECT_EQ(mesaje, c.mesaje) << c.nume;
        m->ProdComp->NetCancel();
    }
    QFile x(dir.path() + "/stricat.xlsx");
    ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    x.write("nu este o foaie");
    x.close();
    Importa(dir.path() + "/stricat.xlsx");
    EXPECT_EQ(mesaje, std::vector<String>{"Nu pot citi fisierul selectat"});
    EXPECT_EQ(Materiale(), "542013:7:1:3");
    m->ProdComp->NetCancel();
    // a quantity of letters stops the import: the lines before it stay, and what was not found is still listed
    Ini("[MAT]\r\n");
    Importa(Xls({{"x", "1", "Scandura", "", "2", "1"}, {"x", "2", "Usa", "", "1", "1"}, {"x", "3", "Surub", "", "doi", "1"},
                 {"x", "4", "Surub", "", "1", "1"}}),
            true);
    EXPECT_TRUE(conversie);
    EXPECT_EQ(Materiale(), "542012:2:1:3");
    EXPECT_EQ(Trim(neidentificate), "Identificatorul Denumire : Usa nu se regaseste in baza de date !");
}

// A row in the article's special unit (relation kind 1 over its default length 2): quantity and price converted
// into the main unit, the price then made to keep the row's value; a quantity of 0 keeps the converted price.
TEST_F(RecipeXls, ASpecialUnitRowKeepsItsValueInTheMainUnit)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (542093, 'm')");
    Exec("UPDATE nart SET relatieum1 = 1, um1 = 542093, d1 = 2 WHERE codarticol = 542002");
    Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate, secundara) VALUES (542094, 542093, 'ML', 1, 0)");
    Ini("[MAT]\r\nUMSPEC_COL=6\r\n");
    Importa(Xls({{"x", "1", "S1", "", "10", "2", "ml"}, {"x", "2", "S1", "", "0", "2", "ml"}}));
    EXPECT_EQ(Materiale(), "542012:20:1:3 542012:0:4:3");
    m->ProdMat->SetFiltered(false);
    m->ProdMat->First();
    EXPECT_EQ(m->ProdMat->FieldByName("CodUMSpec")->AsLargeInt(), 542093);
    EXPECT_DOUBLE_EQ(m->ProdMat->FieldByName("D1")->AsFloat(), 2) << "the article's length, the row giving none";
}
