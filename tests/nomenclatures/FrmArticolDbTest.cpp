// The article card over the stored article of the articles fixture, on the sandbox, offscreen: what its first
// pages lock and clear, the prices recomputed from the default row, the category and subunit choices, the
// objects generated from attribute values with their names, codes and group prices, and the copy of the prices to
// other subunits with the price-change documents that revalue their stock.
#include "nomenclatures/FrmArticol.h"

#include "documents/CSelAndMove.h"
#include "documents/DeschideDoc.h"
#include "documents/GenMiscariInterne.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/DefObjAtr.h"
#include "nomenclatures/NCategPretDB.h"
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NUmDB.h"
#include "nomenclatures/SelCPV.h"
#include "pricing/NTaxeDB.h"
#include "tools/DetailAnLuna.h"
#include "tools/Validatori.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/nomenclatures/ArticoleFixture.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "tests/support/SearchWindow.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/utils/FrameworkHooks.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Messages.h"

#include <QImage>

#include <gtest/gtest.h>

#include <tuple>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

// Exercises the article card over an article stored in the sandbox, mostly by calling its handlers
// directly and sometimes through shown windows and simulated keys or clicks. The base fixture
// seeds price categories; Deschide sets the session's subunit, makes the module, builds the card
// and puts the article in edit. A test then changes dataset fields or calls the card, and reads
// back datasets, control states, collected messages or database rows. Module, session and hooks
// are global state shared with the card, so the card goes first at teardown. Derived fixtures add
// attributes for generated objects, or stock for the price-change documents.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// int64_t is long on some platforms and long long on others; the cast gives the Variant
// constructor the same type on both.
Variant Cod(int64_t c) { return Variant(static_cast<long long>(c)); }

// Fixture whose three extra categories cover the cases of the price tests: 9602 brings a
// percentage of 110, 9603 is of kind 6, whose lei price is emptied, and 9604 has percentage 0 and
// so keeps a price of its own.
class CardArticol : public ArticoleFixture
{
public:
    void SetUp() override
    {
        // the search windows; the fixture's message hook comes after them
        InstallFrameworkHooks();
        ArticoleFixture::SetUp();
        Exec("INSERT INTO ncatpret (codcatpret, denumire, tip, procdinimplicit) VALUES (9602, 'Lista', 1, 110), "
             "(9603, 'Stoc', 6, 0), (9604, 'Angro', 1, 0)");
    }
    void TearDown() override
    {
        // The card is destroyed while the module its controls are bound to still exists; the base
        // teardown comes after it.
        card.reset();
        ArticoleFixture::TearDown();
    }
    // The module over the article, in edit, on object 9601, with the card bound to it.
    TArticoleDB *Deschide(int64_t Subunit)
    {
        // The session's subunit is set before the module and the card are made, so both start out
        // with it. The tests use 1 for the firm's own view and 2 for a subunit's.
        conn->VS.g_Subunitate = Subunit;
        TArticoleDB *m = Modul();
        card = std::make_unique<TFrmArticol>(nullptr);
        m->NArtTable->NetEdit();
        // Prices and partners are handled for the current object, so the helpers below count on
        // 9601 being located; a test about the other object locates 9602 itself.
        EXPECT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
        return m;
    }
    // A category row as the category search gives it.
    std::unique_ptr<TQlvDBSQLTable> Categorie(int64_t c)
    {
        // Runs a query whose aliases give the row the column names of the category search, so
        // OnChooseCateg can be called without a window. The caller owns the open query and must
        // keep it alive during the call.
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(conn);
        q->SetSQLText("SELECT CODCATPRET, DENUMIRE AS DEN_CATPRET, TIP, QLV_TIP_CATEG(TIP) AS TIP_CATEG, "
                      "PROCDINIMPLICIT FROM NCATPRET WHERE CODCATPRET = " +
                      IntToStr(c));
        q->Open();
        return q;
    }
    // Appends a price row of category c to the current object.
    void PretNou(int64_t c)
    {
        TDataSet *p = ArticoleDB->PRETM;
        // The row is appended before the choice because OnChooseCateg fills the current PRETM row.
        // A failing ASSERT below leaves only this helper, not the test that called it.
        p->Append();
        auto q = Categorie(c);
        ASSERT_TRUE(card->OnChooseCateg(q.get()));
    }
    double Lei(int64_t CodCatPret)
    {
        // The search runs on a cloned cursor with the filter off, so PRETM keeps its current row,
        // and the object is compared explicitly because rows of other objects are visible in the
        // clone.
        TMemTable k(nullptr);
        k.CloneCursor(*ArticoleDB->PRETM, true);
        k.SetFiltered(false);
        for (k.First(); !k.Eof(); k.Next())
            if (k.FieldByName("CODCATPRET")->AsLargeInt() == CodCatPret &&
                k.FieldByName("CODOBIECT")->AsLargeInt() == ArticoleDB->ObiectCurent)
                return k.FieldByName("LEI")->AsFloat();
        // Stands for "no such row", so a test can tell a missing price from a price of 0.
        return -1;
    }
    int64_t Numar(const String &sql) { return Scalar(conn, sql).toLongLong(); }
    // Counts every message collected so far that contains the text. The list grows through a test,
    // so a second refusal with the same text is expected as 2, not 1.
    size_t Mesaje(const String &text)
    {
        return size_t(std::count_if(mesaje.begin(), mesaje.end(), [&](const String &m) { return m.contains(text); }));
    }

    // Queues the answer for a coming search window. It must be called before the click that opens
    // the window, and several answers are used in the order they were queued.
    void LaCautare(std::function<void(TQlvDBSearchBaseForm &, TDataSet *)> Raspuns)
    {
        testsupport::LaCautare(h, std::move(Raspuns));
    }
    // Returns true when the choice closed the search. False means that the window stayed open,
    // either because the card refused the row or because the search collects several choices.
    bool Alege(TQlvDBSearchBaseForm &sf, const char *Camp, int64_t Valoare)
    {
        return testsupport::Alege(h, sf, Camp, Valoare);
    }

    std::unique_ptr<TFrmArticol> card;
    Harness h;
};

TEST_F(CardArticol, TheCardLocksAndClearsWhatItsFirstPagesRuleOn)
{
    QLVDB_UserCode = 96999; // a user without rights
    GetDrepturiUser(96999);
    // These two checks guard the test's premise: if the user did have the rights, the locked
    // controls below would prove nothing.
    ASSERT_FALSE(AccesGranted("ARTICOLETAB4"));
    ASSERT_FALSE(AccesGranted("MODIDENART"));
    Exec("INSERT INTO num (codum, den_um, tip, coef) VALUES (9601, 'g', 1, 1000)");
    TArticoleDB *m = Deschide(2);
    card->AplicaDrepturi();
    EXPECT_FALSE(card->PPreturi->Enabled()) << "prices without ARTICOLETAB4";
    EXPECT_TRUE(card->edDen->ReadOnly()) << "an existing article's name without MODIDENART";
    EXPECT_TRUE(card->pPreturiSubunit->Visible());
    EXPECT_FALSE(card->pPreturiFirma->Visible());
    // a mass unit of factor 1000: every object weighs a thousandth
    m->NArtTable->FieldByName("CODUM")->SetAsLargeInt(9601);
    // One unit is 1/1000 of the mass base, hence 0.001. Both objects are checked because the unit
    // belongs to the article and the mass must reach every object, not just the current one.
    for (int64_t o : {9601, 9602})
    {
        ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(o)));
        EXPECT_DOUBLE_EQ(m->NArtObj->FieldByName("MASA")->AsFloat(), 0.001) << o;
    }
    // no series: no mask
    m->NArtTable->FieldByName("TIPSERIE")->SetAsInteger(2);
    // The mask gets a code while a series type is set, so the 0 found after switching series off
    // is a cleared value and not one that was empty from the start.
    m->NArtTable->FieldByName("CODMASCA")->SetAsLargeInt(7);
    EXPECT_TRUE(card->bMasca->Visible());
    m->NArtTable->FieldByName("TIPSERIE")->SetAsInteger(0);
    EXPECT_FALSE(card->bMasca->Visible());
    EXPECT_EQ(m->NArtTable->FieldByName("CODMASCA")->AsLargeInt(), 0);
    // an inactive VAT type is refused with its message
    TMemTable tva(nullptr);
    // TvaValida reads the row it is handed, so a one-row memory table takes the place of the VAT
    // search. The same row is refused with ACTIV 0 and accepted with ACTIV 1.
    tva.FieldDefs().Add("CODTVA", ftLargeint);
    tva.FieldDefs().Add("ACTIV", ftInteger);
    tva.CreateDataSet();
    tva.AppendRecord({Cod(5), Variant(0)});
    EXPECT_FALSE(card->TvaValida(&tva));
    EXPECT_EQ(Mesaje("Aceasta cota de TVA nu este valabila in aceasta luna de lucru"), 1u);
    tva.Edit();
    tva.FieldByName("ACTIV")->SetAsInteger(1);
    tva.Post();
    EXPECT_TRUE(card->TvaValida(&tva));
    m->NArtTable->NetCancel();
    // a new article's name can be typed
    m->NArtTable->NetAppend();
    // The user still lacks MODIDENART here, so the editable name follows from the row being new
    // and not from a right.
    card->SetDenReadOnly();
    EXPECT_FALSE(card->edDen->ReadOnly());
    m->NArtTable->NetCancel();
    // The loaded rights and the user code are global, so both are put back for the tests that run
    // later.
    CloseDrepturiUser();
    QLVDB_UserCode = 0;
}

TEST_F(CardArticol, TheLookupsNameTheirCodesAsSoonAsTheCardShows)
{
    Deschide(2);
    card->Show();
    h.ProcessMessages();
    // The messages processed above let the shown card finish its pending work before the text is
    // read.
    EXPECT_EQ(card->bUM->Text(), "buc") << "the article's unit, before any click";
    card->Hide();
}

TEST_F(CardArticol, TheFirstPageAndThePricesPageAsShown)
{
    Deschide(2);
    card->Show();
    h.ProcessMessages();
    String why;
    // The window is compared with a stored picture; why receives the reason of a mismatch and is
    // printed only when the check fails.
    EXPECT_TRUE(h.MatchGolden(h.Grab(card.get()), String(TESTS_FIXTURES) + "/FrmArticol1.png", &why))
        << why.toStdString();
    card->tabArt->SetActivePage(card->pAlteCaract);
    card->tabInfo->SetActivePage(card->PPreturi);
    h.ProcessMessages();
    EXPECT_TRUE(h.MatchGolden(h.Grab(card.get()), String(TESTS_FIXTURES) + "/FrmArticolPreturi.png", &why))
        << why.toStdString();
    card->Hide();
}

TEST_F(CardArticol, TheDocumentLayerOpensTheArticleInItsCard)
{
    // Makes the card known to the document layer, which DeschideEditForm below goes through to
    // open the article.
    InregistreazaArticolDoc();
    TForm main(nullptr);
    main.SetBounds(0, 0, 900, 700);
    Application->SetMainForm(&main);
    k = std::make_unique<TKConst>(nullptr, conn);
    KConst = k.get();
    // Set only after the cast has succeeded, so the check after the call catches both a window
    // that never opened and one of another type.
    bool vazut = false;
    // The handler runs inside the modal loop started by DeschideEditForm. Setting a modal result
    // ends that loop; without it the call would not return.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto *c = dynamic_cast<TFrmArticol *>(&f);
            ASSERT_NE(c, nullptr);
            vazut = true;
            EXPECT_EQ(ArticoleDB->FrmArt, static_cast<TArticolCard *>(c));
            EXPECT_EQ(ArticoleDB->NArtTable->FieldByName("DEN_ARTICOL")->AsString(), "Cutie");
            EXPECT_EQ(c->edDen->Text(), "Cutie");
            f.SetModalResult(mrCancel);
        });
    // the browse list the card stands on
    TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, conn);
    TQlvDBDataViewInfo *v = ArticoleDB->ViewMare;
    TDataSet *d = v->GetView(1);
    // The test owns the dataset only when the view is not detailed. For a detailed view the
    // pointer stays empty, so nothing is deleted twice.
    std::unique_ptr<TDataSet> view(v->Detailed ? nullptr : d);
    // The dataset is closed first so that the filter text set below is part of the query run by
    // Open.
    d->Close();
    // a list filtered on the server shows nothing before the user's filter
    if (v->SQLFiltered)
        GetDataViewProps(d)->SetSQLFilterText("CODARTICOL = 9600");
    d->Open();
    ASSERT_TRUE(d->Locate("CODARTICOL", Cod(9600))) << d->RecordCount();
    DeschideEditForm(nullptr, 9600, 501);
    EXPECT_TRUE(vazut) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    view.reset();
    // main is a local form, so the application's pointer to it is cleared before it goes out of
    // scope.
    Application->SetMainForm(nullptr);
}

TEST_F(CardArticol, InactiveObjectsShowOnlyOnTheSecondPage)
{
    Exec("UPDATE nartobj SET inactiv = 1 WHERE codobiect = 9602");
    TArticoleDB *m = Deschide(2);
    card->ShowObiecte(true);
    EXPECT_EQ(m->NArtObj->RecordCount(), 1);
    card->tabArt->SetActivePage(card->pAlteCaract);
    // In the VCL, setting the active page from code raises no OnChange, so the handler that
    // switches the object filter is called by hand.
    card->tabArt->OnChange(card->tabArt);
    EXPECT_EQ(m->NArtObj->RecordCount(), 2) << "without \"HideInactive\"";
    card->tabArt->SetActivePage(card->pGenerale);
    card->tabArt->OnChange(card->tabArt);
    EXPECT_EQ(m->NArtObj->RecordCount(), 1);
}

TEST_F(CardArticol, PercentageRowsFollowTheDefaultPrice)
{
    TArticoleDB *m = Deschide(2);
    TDataSet *p = m->PRETM;
    // Both rows hang on the same default price: 9602 takes the 110 of its category as its
    // percentage, while 9604 has 0 there and is given a fixed price of 7.
    PretNou(9602); // 110 % of the default from its category
    PretNou(9604); // its own price
    p->Edit();
    p->FieldByName("LEI")->SetAsFloat(7);
    p->Post();
    ASSERT_TRUE(p->Locate("CODCATPRET", Cod(9600)));
    struct Caz
    {
        // Lei and currency are recomputed separately: 100 and 20 give 110 and 22 at 110 %, then a
        // lei price of 90 gives 99 while the unchanged 20 still gives 22.
        double lei, valuta, asteptatLei, asteptatValuta;
    } cazuri[] = {{100, 20, 110, 22}, {90, 20, 99, 22}};
    for (const Caz &c : cazuri)
    {
        // Posting the default row recomputes the percentage rows. The results are read through
        // clones, so p is still on the default row for the next pass.
        p->Edit();
        p->FieldByName("LEI")->SetAsFloat(c.lei);
        p->FieldByName("VALUTA")->SetAsFloat(c.valuta);
        p->Post();
        EXPECT_DOUBLE_EQ(Lei(9602), c.asteptatLei) << c.lei;
        EXPECT_DOUBLE_EQ(Lei(9604), 7) << "a row without percentage keeps its price";
        TMemTable k(nullptr);
        k.CloneCursor(*p, true);
        k.SetFiltered(false);
        ASSERT_TRUE(k.Locate("CODCATPRET", Cod(9602)));
        EXPECT_DOUBLE_EQ(k.FieldByName("VALUTA")->AsFloat(), c.asteptatValuta);
    }
    // before the save the module asks the card once more, from the stored default
    card->PUDefaultLei = 50;
    card->PUDefaultValuta = 0;
    // The recomputation starts from PUDefaultLei and not from the grid: 110 % of 50 is 55, while
    // the default row still holds 90 and would give 99.
    card->AplicaProcente(nullptr);
    EXPECT_DOUBLE_EQ(Lei(9602), 55);
}

TEST_F(CardArticol, AChangedPercentageAsksBeforeRepricingThePackagingPrices)
{
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, valuta, indexlocal, "
         "procent) VALUES (9641, 9601, 9602, 0, 0, 2, 11, 0, 2, 110)");
    Exec("UPDATE pretm SET valuta = 2 WHERE codpretm = 9601");
    // Packaging price 9641 belongs to the default price row and is the base, with 50 and 5.
    // Packaging price 9642 belongs to percentage row 9641 and starts at 1 and 1, values no
    // percentage would give, so any repricing shows.
    Exec("INSERT INTO pretmamb (codpretmamb, codobiect, codcatpret, pret, codpretm, codamb, lei, valuta) VALUES "
         "(9641, 9601, 9600, 0, 9601, 5, 50, 5), (9642, 9601, 9602, 0, 9641, 5, 1, 1)");
    TArticoleDB *m = Deschide(2);
    auto ambalaj = [&]
    {
        TMemTable k(nullptr);
        k.CloneCursor(*m->PRETMAMB, true);
        k.SetFiltered(false);
        EXPECT_TRUE(k.Locate("CODPRETMAMB", Cod(9642)));
        return std::make_pair(k.FieldByName("LEI")->AsFloat(), k.FieldByName("VALUTA")->AsFloat());
    };
    TDataSet *p = m->PRETM;
    ASSERT_TRUE(p->Locate("CODPRETM", Cod(9641)));
    struct Caz
    {
        int raspuns;
        // On No, 120 % turns the default 10 into 12 and the packaging price stays at 1 and 1. On
        // Yes, 130 % gives 13, and the packaging price becomes 130 % of the base: 65 and 6.5.
        double proc, lei, leiAmb, valutaAmb;
    } cazuri[] = {{mrNo, 120, 12, 1, 1}, {mrYes, 130, 13, 65, 6.5}};
    for (const Caz &c : cazuri)
    {
        int intrebari = 0;
        // The hook captures the pass's counter and case by reference, so each pass must install
        // its own. It answers for the user and counts only the question about packaging prices.
        qlvdata::Hooks().ShowMessage = [&](const String &t, const String &, qlvdata::TMsgDlgKind)
        {
            intrebari += t.contains("Aplic modificarea si la preturile pe UM ambalare ?");
            return c.raspuns;
        };
        p->Edit();
        p->FieldByName("PROCENT")->SetAsFloat(c.proc);
        p->Post();
        EXPECT_EQ(intrebari, 1) << c.proc;
        EXPECT_DOUBLE_EQ(p->FieldByName("LEI")->AsFloat(), c.lei) << c.proc;
        EXPECT_EQ(ambalaj(), std::make_pair(c.leiAmb, c.valutaAmb)) << c.proc;
    }
    // The last hook still refers to variables of the finished loop, so it is removed before
    // anything else can show a message.
    qlvdata::Hooks().ShowMessage = nullptr;
}

TEST_F(CardArticol, CategoryAndSubunitChoices)
{
    struct Caz
    {
        int64_t subunit;
        // The stored price in category 9600 belongs to subunit 2: choosing the category again is a
        // duplicate there, but a first choice at subunit 1.
        bool acceptat;
    } cazuri[] = {{2, false}, {1, true}};
    for (const Caz &c : cazuri)
    {
        // The whole fixture is rebuilt for each case, because the subunit is fixed when the module
        // is made and a row accepted in one pass must not be seen by the next.
        TearDown();
        SetUp();
        mesaje.clear();
        TArticoleDB *m = Deschide(c.subunit);
        m->PRETM->Append();
        auto q = Categorie(9600);
        EXPECT_EQ(card->OnChooseCateg(q.get()), c.acceptat) << c.subunit;
        EXPECT_EQ(Mesaje("Ai mai selectat aceasta categorie pentru acest obiect !"), c.acceptat ? 0u : 1u);
        if (!c.acceptat)
            m->PRETM->Cancel();
    }
    TearDown();
    SetUp();
    TArticoleDB *m = Deschide(2);
    // kind 6 loses its lei price and the column locks
    m->PRETM->Append();
    // A price is entered before the category, so the null found afterwards shows that the choice
    // cleared it.
    m->PRETM->FieldByName("LEI")->SetAsFloat(3);
    auto q = Categorie(9603);
    ASSERT_TRUE(card->OnChooseCateg(q.get()));
    EXPECT_TRUE(m->PRETM->FieldByName("LEI")->IsNull());
    bool blocat = false;
    // The column is found by field name, so the check does not depend on the order of the grid's
    // columns.
    for (int i = 0; i < card->GPretM->Columns()->Count(); ++i)
        if (card->GPretM->Columns()->Items(i)->FieldName() == "Lei")
            blocat = card->GPretM->Columns()->Items(i)->ReadOnly();
    EXPECT_TRUE(blocat) << "its lei column locks";
    // subunit defaults: a subunit twice refused, the row's own subunit accepted again
    TMemTable d(nullptr);
    d.FieldDefs().Add("CODOBJIMP", ftLargeint);
    d.FieldDefs().Add("CODSUBUNIT", ftLargeint);
    d.CreateDataSet();
    d.AppendRecord({Cod(1), Cod(3)});
    d.AppendRecord({Cod(2), Cod(4)});
    // The last argument is the key of the edited row, 0 for a new one. Subunit 3 is taken by row
    // 1, so it is refused for key 0 and accepted for key 1.
    EXPECT_FALSE(card->SelectieValidaSubunit(&d, 3, 0));
    EXPECT_EQ(Mesaje("Ai mai selectat aceasta subunitate !"), 1u);
    EXPECT_TRUE(card->SelectieValidaSubunit(&d, 3, 1)) << "the edited row's own subunit";
    // Subunit 0 means that nothing was chosen: it is refused, but without a message, so the count
    // below stays at 1.
    EXPECT_FALSE(card->SelectieValidaSubunit(&d, 0, 0)) << "silently";
    EXPECT_EQ(Mesaje("Ai mai selectat aceasta subunitate !"), 1u);
}

TEST_F(CardArticol, APartnerIsListedOnceForAnObject)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (9651, 'Alfa'), (9652, 'Beta')");
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart) VALUES (9651, 9601, 9651)");
    TArticoleDB *m = Deschide(2);
    TMemTable p(nullptr);
    p.FieldDefs().Add("CODPART", ftLargeint);
    p.FieldDefs().Add("DEN_PART", ftString, 50);
    p.CreateDataSet();
    p.AppendRecord({Cod(9651), Variant(String("Alfa"))});
    p.AppendRecord({Cod(9652), Variant(String("Beta"))});
    ASSERT_TRUE(m->NARTCLI->Locate("CODNARTCLI", Cod(9651)));
    p.First();
    // While flgSelMultiCli is off, a choice replaces the partner of the current NARTCLI row, so
    // that row is not counted as a duplicate of itself.
    EXPECT_TRUE(card->OnChooseCli(&p)) << "changing a row to its own partner";
    // With the flag on, each choice adds a row, and the partner already on the current row now
    // counts as a duplicate.
    card->flgSelMultiCli = true;
    EXPECT_FALSE(card->OnChooseCli(&p)) << "adding the partner a second time";
    EXPECT_EQ(Mesaje("Ai mai selectat aceast partener la acest obiect !"), 1u);
    p.Next();
    EXPECT_TRUE(card->OnChooseCli(&p));
    TMemTable k(nullptr);
    k.CloneCursor(*m->NARTCLI, true);
    k.SetFiltered(false);
    int randuri = 0;
    // The unfiltered clone shows partners of every object, so only those of 9601 are counted: the
    // stored one and the one just accepted.
    for (k.First(); !k.Eof(); k.Next())
        randuri += k.FieldByName("CODOBIECT")->AsLargeInt() == 9601;
    EXPECT_EQ(randuri, 2);
    EXPECT_TRUE(k.Locate("CODPART", Cod(9652)));
}

TEST_F(CardArticol, ANewDefaultClearsOnlyItsOwnSubunitsDefault)
{
    // Next to the stored default 9601 of subunit 2, this adds a default of subunit 3 and an
    // ordinary price of subunit 2, so a default cleared too widely would show on 9611.
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, indexlocal) VALUES "
         "(9611, 9601, 9604, 0, 1, 3, 30, 2), (9612, 9601, 9602, 0, 0, 2, 40, 3)");
    TArticoleDB *m = Deschide(1);
    TDataSet *p = m->PRETM;
    ASSERT_TRUE(p->Locate("CODPRETM", Cod(9612)));
    // Clicking the cell moves the default inside subunit 2, from 9601 to 9612, while 9611 remains
    // the default of subunit 3.
    card->GPretMEditButtonClick("Implicit");
    TMemTable k(nullptr);
    k.CloneCursor(*p, true);
    k.SetFiltered(false);
    for (auto [cod, implicit] : std::vector<std::pair<int64_t, int>>{{9601, 0}, {9611, 1}, {9612, 1}})
    {
        ASSERT_TRUE(k.Locate("CODPRETM", Cod(cod)));
        EXPECT_EQ(k.FieldByName("IMPLICIT")->AsInteger(), implicit) << cod;
    }
    // The card's remembered default follows the click; percentage prices are computed from this
    // value.
    EXPECT_DOUBLE_EQ(card->PUDefaultLei, 40);
    // the rounding code cycles through nine values
    p->Locate("CODPRETM", Cod(9612));
    p->Edit();
    // 8 is the last of the codes 0 to 8, so the next click has to wrap round to 0.
    p->FieldByName("ROTUNJIRE")->SetAsInteger(8);
    p->Post();
    card->GPretMEditButtonClick("Rotunjire");
    EXPECT_EQ(p->FieldByName("ROTUNJIRE")->AsInteger(), 0);
}

TEST_F(CardArticol, ACurrencyPriceGivesTheLeiPriceAtTodaysRate)
{
    Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (9680, 'EUR', 'Euro') ON CONFLICT DO NOTHING");
    // zile is a day number counted from 1899-12-30, the zero day of TDateTime, so this stores the
    // rate under today's number.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (9680, 9681, current_date - DATE "
         "'1899-12-30', 4.97)");
    // Names the bank whose rates are used for prices; it has to match the codbank of the rate
    // stored above, or no rate would be found.
    Constanta(96801, "BancaCursPUV", "9681");
    TArticoleDB *m = Deschide(2);
    TDataSet *p = m->PRETM;
    ASSERT_TRUE(p->Locate("CODCATPRET", Cod(9600)));
    p->Edit();
    p->FieldByName("MONEDA")->SetAsLargeInt(9680);
    // The currency is written before the amount, because writing VALUTA computes the lei price at
    // once: 10 * 4.97 = 49.70.
    p->FieldByName("VALUTA")->SetAsFloat(10);
    EXPECT_DOUBLE_EQ(p->FieldByName("LEI")->AsFloat(), 49.70);
    // no rate: lei stays
    p->FieldByName("MONEDA")->SetAsLargeInt(9682);
    // Currency 9682 has no stored rate, so the new amount of 20 leaves the lei price at 49.70
    // instead of emptying or zeroing it.
    p->FieldByName("VALUTA")->SetAsFloat(20);
    EXPECT_DOUBLE_EQ(p->FieldByName("LEI")->AsFloat(), 49.70);
    p->Post();
}

TEST_F(CardArticol, TheGenericObjectOfAnEquivalenceGroupIsNamedByTheServer)
{
    Exec("INSERT INTO grechiv (codgrechiv, denumire) VALUES (9690, 'Cutii'), (9691, 'Goala')");
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate, generic) VALUES (9690, 9601, 1, 0), (9690, 9602, 1, 1)");
    Deschide(2);
    // Of the two objects in group 9690 only 9602 is marked generic, so its name comes back. Group
    // 9691 has no members and gives an empty name.
    EXPECT_EQ(card->GetDenObiectGeneric(9690), "Cutie verde");
    EXPECT_EQ(card->GetDenObiectGeneric(9691), "") << "a group without a generic object";
}

// Attributes 9691 (colour: Rosu R, Verde V, Albastru A) and 9692 (size: S, M, L, XL) on the article.
class AtributeArticol : public CardArticol
{
public:
    void SetUp() override
    {
        CardArticol::SetUp();
        Exec("INSERT INTO natrib (codatribut, denumire) VALUES (9691, 'Culoare'), (9692, 'Marime')");
        Exec("INSERT INTO natrib1 (codvalatr, codatribut, valoare, codextern, grupa) VALUES "
             "(96911, 9691, 'Rosu', 'R', 'G1'), (96912, 9691, 'Verde', 'V', NULL), (96913, 9691, 'Albastru', 'A', NULL), "
             "(96921, 9692, 'S', 'S', NULL), (96922, 9692, 'M', 'M', NULL), (96923, 9692, 'L', 'L', NULL), "
             "(96924, 9692, 'XL', 'XL', 'G3')");
        Exec("INSERT INTO nartatr (codnartatr, codarticol, codatribut, activ, indexlocal) VALUES "
             "(9691, 9600, 9691, 1, 1), (9692, 9600, 9692, 1, 2)");
        // Object 9601 has no attributes and so acts as the article's generic object; its code A100
        // is the prefix used by one of the external code rules.
        Exec("UPDATE nartobj SET areatribute = 0, codextern = 'A100' WHERE codobiect = 9601");
        Exec("UPDATE nartobj SET areatribute = 1 WHERE codobiect = 9602");
        // Gives 9602 the values Rosu and XL. Through these rows both attributes of the article
        // count as used.
        Exec("INSERT INTO natrobj (codnatrobj, codobiect, codartatr, codvalatr, indexlocal) VALUES "
             "(9601, 9602, 9691, 96911, 1), (9602, 9602, 9692, 96924, 2)");
    }
    // Lists the names of the objects created during a test, leaving out the two stored ones.
    // Dataset order is kept, because the order of creation is part of what is checked.
    std::vector<String> Obiecte()
    {
        std::vector<String> r;
        TMemTable k(nullptr);
        k.CloneCursor(*ArticoleDB->NArtObj, true);
        k.SetFiltered(false);
        for (k.First(); !k.Eof(); k.Next())
            if (k.FieldByName("CODOBIECT")->AsLargeInt() != 9601 && k.FieldByName("CODOBIECT")->AsLargeInt() != 9602)
                r.push_back(k.FieldByName("DENOBIECT")->AsString());
        return r;
    }
};

TEST_F(AtributeArticol, ExternalCodesByTheFirmsRule)
{
    Exec("INSERT INTO nclasea (codclasea, den_clasea, simbol) VALUES (9690, 'Textile', 'TX')");
    Exec("UPDATE nart SET clasa = 9690 WHERE codarticol = 9600");
    Deschide(2);
    struct Caz
    {
        int regula;
        // For Rosu XL, rule 1 joins the value names with a blank, rule 2 puts the generic object's
        // code A100 before the value codes R and XL, and rule 4 puts the class symbol TX there
        // instead. Rules 0 and 3 give no code.
        const char *cod;
    } cazuri[] = {{1, "Rosu XL"}, {2, "A100RXL"}, {4, "TXRXL"}, {0, ""}, {3, ""}};
    for (const Caz &c : cazuri)
    {
        card->CodExternAtrib = c.regula;
        EXPECT_EQ(card->MakeCodExtern(9602), c.cod) << c.regula;
    }
    // an attribute already on the article is refused
    EXPECT_FALSE(card->DCAtribOnChoose(9691));
    EXPECT_EQ(Mesaje("Atribut deja selectat"), 1u);
    EXPECT_TRUE(card->DCAtribOnChoose(9693));
    // an attribute row that object values use cannot be deleted
    ArticoleDB->NArtAtr->SetFiltered(false);
    ASSERT_TRUE(ArticoleDB->NArtAtr->Locate("CODNARTATR", Cod(9691)));
    // Object 9602 holds a value of this attribute, so the button answers with a message instead of
    // deleting the row.
    card->btDelAtribClick();
    EXPECT_EQ(Mesaje("Nu poti sterge acest atribut"), 1u);
}

TEST_F(AtributeArticol, TheAttributesBoxChangesOnlyInEditAndStaysTickedWhileRowsExist)
{
    TArticoleDB *m = Deschide(2);
    ASSERT_TRUE(m->ArticolCuAtribute(9600));
    card->BaseDSRecordChanged();
    ASSERT_TRUE(card->ChkAtrib->Checked());
    // The argument is the state asked for and the result tells whether the box may change to it.
    // Unticking is refused while attribute rows exist, but ticking is allowed.
    EXPECT_FALSE(card->ChkAtribChanging(false)) << "the article has attribute rows";
    EXPECT_TRUE(card->Patribute->Visible());
    EXPECT_TRUE(card->ChkAtribChanging(true));
    m->NArtTable->NetCancel();
    // Cancelling has ended the edit, so the same request that was accepted above is now refused.
    EXPECT_FALSE(card->ChkAtribChanging(true)) << "outside edit";
}

TEST_F(AtributeArticol, CombinationsOfChosenValuesBecomeObjectsInNestedOrder)
{
    // Rule 1 builds the external code from the value names, which is why Verde XL is expected
    // below as the code as well as the name.
    Constanta(96901, "CodExternAtrib", "1");
    Deschide(2);
    TEDefObjAtr dlg(nullptr);
    dlg.ListaAtr = {{9691, 1, {96911, 96912, 96913}}, {9692, 2, {96921, 96922, 96923, 96924}}};
    // the object 9602 (Rosu XL) exists already
    dlg.ListaValidari = {{IntrareDescriere(9691, 96911), IntrareDescriere(9692, 96924)}};
    // The existing combination is sorted, so it does not matter in which order its two pairs are
    // written above.
    std::sort(dlg.ListaValidari[0].begin(), dlg.ListaValidari[0].end());
    // Three colours by four sizes make 12 combinations; Rosu XL is already taken by 9602, which
    // leaves 11.
    dlg.Combinatii = CombinaAtribute(dlg.ListaAtr, dlg.ListaValidari);
    ASSERT_EQ(dlg.Combinatii.size(), 11u);
    // With true the combinations become new objects. The redefinition test passes false, which
    // rewrites the values of the object named in the dialog.
    card->SeteazaAtribute(dlg, true);
    EXPECT_EQ(Mesaje("Se vor genera 11 combinatii de atribute"), 1u);
    // The first attribute changes slowest and the second fastest. The gap after Rosu L is the
    // combination that already exists.
    const std::vector<String> asteptat = {"Rosu S",     "Rosu M",     "Rosu L",     "Verde S",
                                          "Verde M",    "Verde L",    "Verde XL",   "Albastru S",
                                          "Albastru M", "Albastru L", "Albastru XL"};
    EXPECT_EQ(Obiecte(), asteptat);
    TMemTable k(nullptr);
    k.CloneCursor(*ArticoleDB->NArtObj, true);
    k.SetFiltered(false);
    ASSERT_TRUE(k.Locate("DENOBIECT", Variant(String("Verde XL"))));
    EXPECT_EQ(k.FieldByName("CODEXTERN")->AsString(), "Verde XL");
    EXPECT_EQ(k.FieldByName("AREATRIBUTE")->AsInteger(), 1);
    // the generic object's price row came along
    const int64_t nou = k.FieldByName("CODOBIECT")->AsLargeInt();
    TMemTable p(nullptr);
    p.CloneCursor(*ArticoleDB->PRETM, true);
    p.SetFiltered(false);
    int preturi = 0;
    for (p.First(); !p.Eof(); p.Next())
        if (p.FieldByName("CODOBIECT")->AsLargeInt() == nou)
        {
            ++preturi;
            EXPECT_DOUBLE_EQ(p.FieldByName("LEI")->AsFloat(), 10);
        }
    EXPECT_EQ(preturi, 1);
}

TEST_F(AtributeArticol, MarkupsOfAllValuesPriceTheRowOfTheBestRankedGroup)
{
    // The ranking is written with stray blanks and mixed case, as is the price row's group g3
    // below, so the test also covers that groups are matched without regard to either.
    Constanta(96902, "OrdineGrupePret", " g1 = 1 ; G3=3 ");
    Exec("INSERT INTO natrib2 (codnatrib2, codvalatr, codobiect, procmaj) VALUES (1, 96911, 9600, 10), "
         "(2, 96924, 9600, 20)");
    Exec("UPDATE pretm SET grupa = 'G1' WHERE codpretm = 9601");
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, valuta, indexlocal, "
         "grupa) VALUES (9621, 9601, 9604, 0, 0, 2, 100, 10, 2, 'g3')");
    TArticoleDB *m = Deschide(2);
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9602)));
    m->NArtObj->Edit();
    // The first argument is the object whose prices are the source and the second the one that
    // receives them. Its values belong to groups G1 and G3, and the one ranked 3 picks the source
    // row.
    card->AdaugaPretMultipluAferentGrupa(9601, 9602);
    TMemTable p(nullptr);
    p.CloneCursor(*m->PRETM, true);
    p.SetFiltered(false);
    int randuri = 0;
    for (p.First(); !p.Eof(); p.Next())
        if (p.FieldByName("CODOBIECT")->AsLargeInt() == 9602 && p.FieldByName("GRUPA")->AsString() == "G3")
        {
            ++randuri;
            EXPECT_EQ(p.FieldByName("CODCATPRET")->AsLargeInt(), 9604);
            // The group picks a single price row, but the markups of all the values apply, one on
            // top of the other: 100 * 1.10 * 1.20 = 132, and 10 becomes 13.2 in the same way. The
            // tolerance covers binary rounding.
            EXPECT_NEAR(p.FieldByName("LEI")->AsFloat(), 132, 1e-9);
            EXPECT_NEAR(p.FieldByName("VALUTA")->AsFloat(), 13.2, 1e-9);
        }
    EXPECT_EQ(randuri, 1);
}

TEST_F(AtributeArticol, RedefiningAnObjectsValuesRenamesItAndTakesTheGenericsPrices)
{
    TArticoleDB *m = Deschide(2);
    EXPECT_EQ(card->ObiectGeneric(), 9601);
    TEDefObjAtr dlg(nullptr);
    // The dialog is used without being shown: its keys are set and CreateManevra loads the
    // object's present values, so one can be changed while the others stay.
    dlg.CodArticol = 9600;
    dlg.CodObiect = 9602;
    dlg.CreateManevra(false);
    ASSERT_TRUE(dlg.ManAtribute->Locate("CODARTATR", Cod(9692)));
    dlg.ManAtribute->Edit();
    // Only the size changes, from XL to M. The colour row is left alone, which is why the new name
    // is Rosu M.
    dlg.ManAtribute->FieldByName("CODVALATR")->SetAsLargeInt(96922);
    dlg.ManAtribute->Post();
    card->SeteazaAtribute(dlg, false);
    TMemTable k(nullptr);
    k.CloneCursor(*m->NArtObj, true);
    k.SetFiltered(false);
    ASSERT_TRUE(k.Locate("CODOBIECT", Cod(9602)));
    EXPECT_EQ(k.FieldByName("DENOBIECT")->AsString(), "Rosu M");
    EXPECT_EQ(k.FieldByName("CODEXTERN")->AsString(), "") << "rule 0 empties the code";
    TMemTable p(nullptr);
    p.CloneCursor(*m->PRETM, true);
    p.SetFiltered(false);
    int preturi = 0;
    for (p.First(); !p.Eof(); p.Next())
        preturi += p.FieldByName("CODOBIECT")->AsLargeInt() == 9602;
    // A total of 2 shows that the rows were added: replacing the object's own price would have
    // left a different count.
    EXPECT_EQ(preturi, 2) << "the generic's rows are appended to the object's own";
    // the generic object is not deleted from the objects grid
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
    // The current row is the object without attributes, so the delete must leave it in place; the
    // next line finds it again.
    card->btDelAtribDelClick();
    EXPECT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9601)));
}

// Subunits 2 (the source), 3 and 4; at 3 two positions of object 9601 at the old selling price 8 with VAT in two
// warehouses, the second with three serials; at 4 a position whose serials claim more than its rest.
class PreturiSubunitati : public CardArticol
{
public:
    void SetUp() override
    {
        CardArticol::SetUp();
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (4, 'Punct') ON CONFLICT (codsubunit) DO UPDATE "
             "SET den_subunit = 'Punct'");
        Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (9681, 'G1', 3), (9682, 'G2', 3), "
             "(9683, 'G3', 4)");
        Exec("INSERT INTO ntva (codtva, denumire, procent) VALUES (9680, 'TVA 19', 19) ON CONFLICT DO NOTHING");
        Exec("UPDATE nart1 SET codtva = 9680 WHERE codarticol = 9600");
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (9680, 'Marfa la pret de vanzare')");
        Exec("INSERT INTO ioart1 (codioart1, codioart, difpret, aretvaneex, mg, anstart, lunastart) VALUES "
             "(9680, 9680, 1, 1, 1, 2020, 1)");
        Exec("INSERT INTO nir (codnir, gest) VALUES (9681, 9681), (9682, 9682), (9683, 9683)");
        // Price 8 includes a margin of 2, so the cost is 6. The rests of 4 and 6 at subunit 3 are
        // what its document has to move; subunit 4 has a rest of 1.
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, rest, pret, adaos, tipserie) "
             "VALUES (9681, 9681, 9681, 9601, 9680, 4, 8, 2, 0), (9682, 9682, 9682, 9601, 9680, 6, 8, 2, 1), "
             "(9683, 9683, 9683, 9601, 9680, 1, 8, 2, 1)");
        // For position 9682 the serial rests 1 + 2 + 3 equal its rest of 6. For 9683 they add up
        // to 2 against a rest of 1, which makes the server refuse the document of subunit 4.
        Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, rest) VALUES (96821, 9682, 1, 1), "
             "(96822, 9682, 2, 2), (96823, 9682, 3, 3), (96831, 9683, 4, 1), (96832, 9683, 5, 1)");
        Constanta(96811, "GenModifPretSubunit", "1");
        // the documents' journal is built by the transfer posting engine, whose messages need the text modules
        InitTextModules();
        // The main text modules are global and owned by Application, so they are created only by
        // the first test that needs them.
        if (!Ml)
            CreateMainTextModules(Application);
        // The export asks which subunits to copy to. The answer is queued here because each test
        // of this fixture runs the export once; it ticks every subunit offered and confirms.
        h.ExpectModal(
            [](TCustomForm &f)
            {
                auto *s = dynamic_cast<TESelAndMove *>(&f);
                ASSERT_NE(s, nullptr);
                for (int i = 0; i < s->ListaOptiuni->Items()->Count(); ++i)
                    s->ListaOptiuni->SetChecked(i, true);
                f.SetModalResult(mrOk);
            });
    }
};

TEST_F(PreturiSubunitati, EachSubunitGetsTheCopiedPricesAndOneDocumentRevaluingItsStock)
{
    // a second category priced 0: the zero-price question, once
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, indexlocal) VALUES "
         "(9631, 9601, 9604, 0, 0, 2, 0, 2)");
    Deschide(2);
    // Copying the prices and making the documents succeed or fail separately: subunit 4 receives
    // its prices below even though its document is refused.
    card->ExportPretAlteSubunit();
    EXPECT_EQ(Mesaje("PRETUL ZERO"), 1u);
    for (int s : {3, 4})
    {
        EXPECT_EQ(Scalar(conn, "SELECT lei::text FROM pretm WHERE codobiect = 9601 AND codcatpret = 9600 AND subunitatea = " +
                                   IntToStr(s)),
                  "10.0000")
            << s;
        // Both categories arrive at each subunit, the one priced 0 included.
        EXPECT_EQ(Numar("SELECT count(*) FROM pretm WHERE codobiect = 9601 AND subunitatea = " + IntToStr(s)), 2);
    }
    // subunit 3: one document, one line of the summed rests, one delivery and receipt row per stock row
    EXPECT_EQ(Numar("SELECT count(*) FROM transf WHERE tipdoc = 13 AND subunitatea = 3"), 1);
    EXPECT_EQ(Numar("SELECT count(*) FROM transf1 t JOIN transf h ON h.codtransf = t.codtransf WHERE h.subunitatea = 3"),
              1);
    // One line carries the object's whole quantity at the subunit, 4 + 6 over the two warehouses.
    EXPECT_EQ(Scalar(conn, "SELECT t.cant::text FROM transf1 t JOIN transf h ON h.codtransf = t.codtransf "
                           "WHERE h.subunitatea = 3"),
              "10.000");
    // Four rows come from two positions: one for the position without serials, and one for each of
    // the three serials of the other.
    EXPECT_EQ(Numar("SELECT count(*) FROM livr1 l JOIN livr v ON v.codlivr = l.codlivr JOIN transf h ON "
                    "h.codtransf = v.codtransf WHERE h.subunitatea = 3"),
              4);
    // The stock is received back per warehouse, so warehouses 9681 and 9682 give two receipts.
    EXPECT_EQ(Numar("SELECT count(*) FROM nir n JOIN transf h ON h.codtransf = n.codtransf WHERE h.subunitatea = 3"), 2);
    // Revaluing keeps the cost: 8 - 2 before and 10 - 4 after are both 6, so the whole rise of 2
    // goes into the margin.
    EXPECT_EQ(Numar("SELECT count(*) FROM nirstoc s JOIN nir n ON n.codnir = s.codnir JOIN transf h ON "
                    "h.codtransf = n.codtransf WHERE h.subunitatea = 3 AND s.pret = 10 AND s.adaos = 4"),
              4);
    EXPECT_EQ(Numar("SELECT count(*) FROM nirser r JOIN nirstoc s ON s.codnirstoc = r.codnirstoc JOIN nir n ON "
                    "n.codnir = s.codnir JOIN transf h ON h.codtransf = n.codtransf WHERE h.subunitatea = 3"),
              3);
    // The old positions are emptied completely; the quantity now stands on the rows received at
    // the new price.
    EXPECT_EQ(Numar("SELECT sum(rest) FROM nirstoc WHERE codnirstoc IN (9681, 9682)"), 0);
    // current_setting with true gives NULL instead of an error when the setting was never made,
    // and COALESCE turns that into the empty text compared here.
    EXPECT_EQ(Scalar(conn, "SELECT COALESCE(current_setting('pkg_miscari_interne.carnet_i', true), '')"), "")
        << "no number book: no initial number set";
    // the result: the generated document and the refused one with the server's reason
    // the working month is not the calendar month: the last day of the working month
    const String data = "31.03.2024";
    // back() on an empty vector is undefined behaviour, so the test stops here if no message was
    // shown.
    ASSERT_FALSE(titluri.empty());
    EXPECT_EQ(titluri.back(), "Documente generate");
    // One message reports both outcomes: the document numbered 1 for Depozit, and for Punct the
    // reason why none was made.
    EXPECT_TRUE(mesaje.back().contains("1/" + data + " - Depozit")) << mesaje.back().toStdString();
    EXPECT_TRUE(mesaje.back().contains("Punct: ")) << mesaje.back().toStdString();
    EXPECT_TRUE(mesaje.back().contains("Stoc insuficient")) << mesaje.back().toStdString();
    // The refusal leaves no header behind for subunit 4.
    EXPECT_EQ(Numar("SELECT count(*) FROM transf WHERE tipdoc = 13 AND subunitatea = 4"), 0);
    // the journal comes from the transfer posting engine: this firm's accounting type carries no accounts, so it
    // builds none; whatever it builds is dated as the header
    EXPECT_EQ(Numar("SELECT count(*) FROM jurnal j JOIN transf h ON h.codtransf = j.coddoc WHERE j.tipdoc = 13 "
                    "AND (j.an <> 2024 OR j.luna <> 3 OR j.datadoc <> DATE '2024-03-31')"),
              0);
}

TEST_F(PreturiSubunitati, WithoutADefaultPriceThePricesAreCopiedAndNoDocumentMade)
{
    // Without a default price among the source prices the export still copies, but makes no
    // price-change document.
    Exec("UPDATE pretm SET implicit = 0 WHERE codpretm = 9601");
    Deschide(2);
    card->ExportPretAlteSubunit();
    EXPECT_EQ(Scalar(conn, "SELECT lei::text FROM pretm WHERE codobiect = 9601 AND subunitatea = 3"), "10.0000");
    EXPECT_EQ(Numar("SELECT count(*) FROM transf WHERE tipdoc = 13"), 0);
    // "Documente generate" is the title of the result message, so its absence is looked for among
    // the titles as well as in the texts.
    EXPECT_EQ(Mesaje("Documente generate"), 0u);
    EXPECT_TRUE(std::find(titluri.begin(), titluri.end(), "Documente generate") == titluri.end());
}
// With number books of subunit 3 the document and its delivery take their numbers, and the numbers are used.
TEST_F(PreturiSubunitati, TheDocumentTakesItsNumbersFromTheSubunitsBooks)
{
    // Book 9691 is linked to document kind 13, the price change itself, and 9692 to kind 40, its
    // delivery. Each has the numbers 5 to 99 free.
    for (auto [carte, macheta, serie] : {std::tuple{9691, 13, "MP"}, std::tuple{9692, 40, "AV"}})
    {
        // arg() replaces every occurrence of the lowest placeholder left, so carte fills all the
        // %1 and serie then fills %2.
        Exec(QString("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                     "VALUES (%1, 'S%1', 'Carnet %1', '%2', 5, 99, 0, 3)")
                 .arg(carte)
                 .arg(serie));
        Exec(QString("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (%1, %1, %2)").arg(carte).arg(macheta));
        Exec(QString("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), %1, 5, "
                     "99)")
                 .arg(carte));
    }
    Deschide(2);
    card->ExportPretAlteSubunit();
    // The document takes the first free number of its book, 5, together with the book's series and
    // code.
    EXPECT_EQ(Scalar(conn, "SELECT seriadoc || nrdoc || '/' || carnetdoc FROM transf WHERE tipdoc = 13 AND subunitatea = 3"),
              "MP5/9691");
    EXPECT_EQ(Scalar(conn, "SELECT v.carnetlivr || '/' || v.nrlivr FROM livr v JOIN transf h ON h.codtransf = v.codtransf "
                           "WHERE h.subunitatea = 3"),
              "9692/5");
    // nrcurent has moved to the number just taken in both books, so the next document cannot get 5
    // again.
    EXPECT_EQ(Numar("SELECT count(*) FROM doccarnete WHERE codcarnet IN (9691, 9692) AND nrcurent = 5"), 2)
        << "both numbers are used";
}

// The card's lookups, monthly panels, navigator hooks, object-grid colours and code pickers.
class LegaturiArticol : public CardArticol
{
};

TEST_F(LegaturiArticol, LookupsAllocateTheirModulesOnFirstUseAndGiveThemBack)
{
    Deschide(2);
    ASSERT_EQ(DBUm, nullptr);
    EXPECT_EQ(card->DCUM->DataSet(), nullptr) << "nothing is allocated before the lookup opens";
    // Conecteaza does what the first opening of the lookup does, allocating the module and
    // attaching its dataset, without showing a window.
    static_cast<TCardLookup<TDBUm> *>(card->DCUM)->Conecteaza();
    ASSERT_NE(DBUm, nullptr);
    EXPECT_NE(card->DCUM->DataSet(), nullptr);
    // the account lookup brings its validator once
    EXPECT_FALSE(card->ValidareCont);
    static_cast<TCardLookup<TDBNCont> *>(card->DCCont)->Conecteaza();
    EXPECT_TRUE(card->ValidareCont);
    // choices of the price-category and attribute searches go through the card's own checks
    static_cast<TCardLookup<TNCategPretDB> *>(card->DsCatPret)->Conecteaza();
    ASSERT_NE(card->DsCatPret->Props(), nullptr);
    // If OnChoose were not set, a choice made in the search would skip the duplicate check of
    // OnChooseCateg.
    EXPECT_TRUE(card->DsCatPret->Props()->OnChoose != nullptr);
    // a class with subclasses is refused with its message
    TMemTable clasa(nullptr);
    clasa.FieldDefs().Add("CODCLASA", ftLargeint);
    clasa.FieldDefs().Add("NRANALITICE", ftInteger);
    clasa.CreateDataSet();
    // NRANALITICE holds the number of subclasses: 2 makes the class a parent and it is refused,
    // while 0 makes it a leaf that can be chosen.
    clasa.AppendRecord({Cod(9601), Variant(2)});
    EXPECT_FALSE(card->BClasaValidate(&clasa));
    EXPECT_EQ(Mesaje("Nu poti selecta o clasa care are subclase !"), 1u);
    clasa.Edit();
    clasa.FieldByName("NRANALITICE")->SetAsInteger(0);
    clasa.Post();
    EXPECT_TRUE(card->BClasaValidate(&clasa));
    ArticoleDB->NArtTable->NetCancel();
    // The card is destroyed inside the test so that the release can be observed; the reset at
    // teardown then finds nothing to do.
    card.reset();
    EXPECT_EQ(DBUm, nullptr) << "the card's lookups gave their uses back";
}

TEST_F(LegaturiArticol, F3SlidesTheIntervalsOfThePageShown)
{
    TArticoleDB *m = Deschide(2);
    ASSERT_TRUE(m->Art1_DetailObj && m->ArtObj1_DetailObj);
    card->Show();
    h.ProcessMessages();
    // 114 is the key code of F3. The running timer of a detail object shows that its interval has
    // started to slide.
    h.Key(card->edDen, 114);
    EXPECT_TRUE(m->Art1_DetailObj->Timer()->Enabled()) << "page 1: the taxes";
    EXPECT_FALSE(m->ArtObj1_DetailObj->Timer()->Enabled());
    // Moves the harness clock on before the other page is tried, so the first slide does not run
    // into the second.
    h.Advance(1000);
    card->tabArt->SetActivePage(card->pAlteCaract);
    card->tabInfo->SetActivePage(card->pLunare);
    h.ProcessMessages();
    h.Key(card->edDen, 114);
    EXPECT_TRUE(m->ArtObj1_DetailObj->Timer()->Enabled()) << "page 8: the object's descriptions";
    h.Advance(1000);
    m->NArtTable->NetCancel();
    card->Hide();
}

TEST_F(LegaturiArticol, TheNavigatorCarriesTheArticleDefaultsAndTheObjectFollowsItsOrigin)
{
    TArticoleDB *m = Deschide(2);
    m->NArtTable->Edit();
    m->NArtTable->FieldByName("GESTIMPLICITA")->SetAsLargeInt(77);
    // Before a post the card hands the article's warehouse and unit to the module as defaults. The
    // warehouse is the 77 just typed, the unit the stored 9600.
    card->ArtNavigatorBeforeOperation(nopPost);
    EXPECT_EQ(m->GestImplicita, 77);
    EXPECT_EQ(m->UMImplicita, 9600);
    // The test moves to the second object first, so that being on 9601 after the cancel is a real
    // move back.
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9602)));
    card->ArtNavigatorAfterOperation(nopCancel);
    EXPECT_EQ(m->NArtObj->FieldByName("CODOBIECT")->AsLargeInt(), 9601) << "back on the first object";
    EXPECT_EQ(card->PAddDelPretM->Caption(), "Preturi pe buc");
    // a producer and an origin only for what is bought
    for (const auto &[propriu, activ] : {std::pair{0, true}, std::pair{1, false}, std::pair{2, false}})
    {
        m->NArtObj->Edit();
        m->NArtObj->FieldByName("PRODUSPROPRIU")->SetAsInteger(propriu);
        m->NArtObj->Post();
        card->DSVNArtObjRecordChanged();
        // Only 0 leaves the producer and the country of origin open; 1 and 2 both lock them. The
        // open case comes first, so the locking is seen to happen.
        EXPECT_EQ(card->bProd->Enabled(), activ) << propriu;
        EXPECT_EQ(card->bTaraOrig->Enabled(), activ) << propriu;
    }
    m->NArtTable->NetCancel();
}

TEST_F(LegaturiArticol, ObjectRowsArePaintedByCurrentAndMemorisedObject)
{
    Deschide(2);
    TMemTable memo(nullptr);
    memo.FieldDefs().Add("CODOBIECT", ftLargeint);
    memo.CreateDataSet();
    memo.AppendRecord({Cod(9602)});
    card->MemoBuffer = &memo;
    struct Caz
    {
        // Being current decides the background and being memorised the font: a current row is
        // black with yellow text if memorised and white if not. A memorised row that is not
        // current is grey, and a row that is neither is not painted, so its colours are not
        // compared.
        int64_t obiect;
        bool curent, pictat;
        uint32_t fundal, font;
    };
    for (const Caz &c : {Caz{9602, true, true, 0, 0xFFFF}, Caz{9601, true, true, 0, 0xFFFFFF},
                         Caz{9602, false, true, 0x808080, 0xFFFF}, Caz{9601, false, false, 0, 0}})
    {
        uint32_t b = 0, f = 0;
        EXPECT_EQ(card->GObjCulori(c.obiect, c.curent, b, f), c.pictat) << c.obiect << c.curent;
        if (c.pictat)
        {
            EXPECT_EQ(b, c.fundal) << c.obiect << c.curent;
            EXPECT_EQ(f, c.font) << c.obiect << c.curent;
        }
    }
    // MemoBuffer is a raw pointer to the local table, so it is cleared before that table goes out
    // of scope.
    card->MemoBuffer = nullptr;
    // The font starts at 1, so the 0 expected below must have been written by the call.
    uint32_t b = 0, f = 1;
    EXPECT_TRUE(TFrmArticol::GObjImpCulori(2, b, f)) << "the session's subunit";
    EXPECT_EQ(b, 0xD6F5FEu);
    EXPECT_EQ(f, 0u);
    EXPECT_FALSE(TFrmArticol::GObjImpCulori(3, b, f));
    ArticoleDB->NArtTable->NetCancel();
}

TEST_F(LegaturiArticol, TheCodePickersWriteTheChosenLeafIntoTheObject)
{
    // The codes form a tree: cod names the parent and frunza marks a leaf. Both leaves share the
    // parent 03100000. The table is in the qlvadmin schema and is filled here through the
    // superuser helper.
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "INSERT INTO qlvadmin.cpv (codcpv, denumire, frunza, cod) VALUES "
                                 "('03000000', 'Agricultura', 0, '00000000'), "
                                 "('03100000', 'Produse agricole', 0, '03000000'), "
                                 "('03110000', 'Cereale', 1, '03100000'), ('03120000', 'Flori', 1, '03100000')");
    TArticoleDB *m = Deschide(2);
    m->NArtObj->Edit();
    m->NArtObj->FieldByName("CODCPV")->SetAsString("03110000");
    m->NArtObj->Post();
    String tabel;
    int32_t nivel = 0;
    // Queues the answer for the next code picker. The handler runs after this lambda has returned,
    // so cod and ok are captured by value, while the other variables belong to the test and
    // outlive it.
    auto alege = [&](const char *cod, bool ok)
    {
        h.ExpectModal(
            [&, cod, ok](TCustomForm &w)
            {
                auto *sel = dynamic_cast<TESelCodArt *>(&w);
                ASSERT_NE(sel, nullptr);
                // Table and level are noted before the cancel branch, so they can also be checked
                // for a picker that is closed without a choice.
                tabel = sel->Tbl;
                nivel = sel->MinNivel;
                if (!ok)
                {
                    w.SetModalResult(mrCancel);
                    return;
                }
                // Puts the picker's buffer on the wanted code, because Ok takes the current row.
                for (sel->Buffer->First(); !sel->Buffer->Eof(); sel->Buffer->Next())
                    if (sel->Buffer->FieldByName("CODX")->AsString() == cod)
                        break;
                EXPECT_TRUE(sel->Ok()) << cod;
            });
    };
    alege("03120000", true);
    card->BCPVClick();
    EXPECT_EQ(tabel, "CPV");
    EXPECT_EQ(nivel, 2);
    EXPECT_EQ(m->NArtObj->FieldByName("CODCPV")->AsString(), "03120000") << "a sibling leaf of the current code";
    alege("", false);
    card->BCPVClick();
    EXPECT_EQ(m->NArtObj->FieldByName("CODCPV")->AsString(), "03120000") << "cancel keeps the code";
    alege("", false);
    card->bIntrastatClick();
    EXPECT_EQ(tabel, "NC");
    EXPECT_EQ(nivel, 1);
    // The object may still be in edit after the picker, so its own edit is cancelled before that
    // of the article.
    if (m->NArtObj->State() == dsEdit)
        m->NArtObj->Cancel();
    m->NArtTable->NetCancel();
}
TEST_F(LegaturiArticol, TheTaxLookupsWriteTheChosenTaxesIntoTheInterval)
{
    Exec("INSERT INTO ntaxe (codtaxa, den_taxa, activ) VALUES (9661, 'Accize bere', 1), (9662, 'Taxa mediu', 1), "
         "(9663, 'Timbru verde', 1)");
    TArticoleDB *m = Deschide(2);
    ASSERT_EQ(DBTaxe, nullptr);
    // The first two lookups take the same tax 9661, which shows that one tax may stand in several
    // fields of an interval.
    const std::tuple<TQlvDBLookup *, const char *, int64_t> cazuri[] = {{card->bAccize, "CODACCIZE", 9661},
                                                                       {card->bAccizeDVI, "CODACCIZEDVI", 9661},
                                                                       {card->bTaxa1, "CODTAXA1", 9662},
                                                                       {card->bTaxa2, "CODTAXA2", 9663}};
    for (const auto &[buton, camp, cod] : cazuri)
    {
        ASSERT_NE(buton, nullptr) << camp;
        // The answer is queued before the click. A structured binding cannot be captured directly
        // in C++17, so cod is copied into a capture of the same name.
        LaCautare([&, cod = cod](TQlvDBSearchBaseForm &sf, TDataSet *) { EXPECT_TRUE(Alege(sf, "CODTAXA", cod)); });
        buton->Click();
        EXPECT_EQ(m->NArt1->FieldByName(camp)->AsLargeInt(), cod) << camp;
    }
    EXPECT_NE(DBTaxe, nullptr);
    m->NArtTable->NetCancel();
    card.reset();
    EXPECT_EQ(DBTaxe, nullptr) << "the taxes module goes with the card";
}

// Criteria 9671 (by object) and 9672 (by class) with their categories linked to object 9601 and to the class.
TEST_F(CardArticol, TheDiscountPageShowsTheObjectsCategoriesAndBreaksItsOwnLink)
{
    Exec("UPDATE nart SET clasa = 9670 WHERE codarticol = 9600");
    Exec("INSERT INTO criteriidisc (codcriteriu, dencriteriu, peclase) VALUES (9671, 'Fidelitate', 0), "
         "(9672, 'Pe clasa', 1)");
    Exec("INSERT INTO discount (coddiscount, codcriteriu) VALUES (96711, 9671), (96721, 9672)");
    Exec("INSERT INTO discinterval (coddiscinterval, coddiscount, liminf, procent) VALUES (96711, 96711, 0, 5), "
         "(96712, 96711, 100, 7.5), (96721, 96721, 0, 3)");
    // For a criterion by class, codobiect holds a class code: the last row points to class 9670,
    // which the article was given above. The second row links the other object to the same
    // discount as the first.
    Exec("INSERT INTO discart (coddiscart, coddiscount, codobiect) VALUES (96711, 96711, 9601), "
         "(96712, 96711, 9602), (96721, 96721, 9670)");
    TArticoleDB *m = Deschide(2);
    TDataSet *c = m->CriteriiDisc;
    struct Caz
    {
        int64_t criteriu;
        // The text joins the percentages of the discount's intervals, 5 and 7.5 for the first.
        // Only a link of the object itself can be removed here; one that comes through the class
        // cannot.
        const char *info;
        bool minus;
    } cazuri[] = {{9671, "5%; 7.5%", true}, {9672, "3%", false}};
    for (const Caz &k : cazuri)
    {
        ASSERT_TRUE(c->Locate("CODCRITERIU", Cod(k.criteriu))) << k.criteriu;
        EXPECT_EQ(c->FieldByName("CODOBIECT")->AsLargeInt(), 9601) << "the current object's rows";
        EXPECT_EQ(c->FieldByName("INFODISCOUNTCURENT")->AsString(), k.info) << k.criteriu;
        // The button is switched on by hand first, so finding it off for the class criterion shows
        // that the handler switched it off.
        card->BDelDiscount->SetEnabled(true);
        card->DsCriteriiDiscRecordChanged();
        EXPECT_EQ(card->BDelDiscount->Enabled(), k.minus) << k.criteriu;
    }
    // the object's own link goes; the other object's and the class's stay
    ASSERT_TRUE(c->Locate("CODCRITERIU", Cod(9671)));
    card->BDelDiscountClick();
    EXPECT_EQ(c->FieldByName("CODDISCOUNTCURENT")->AsLargeInt(), 0);
    EXPECT_EQ(c->FieldByName("INFODISCOUNTCURENT")->AsString(), "");
    std::vector<int64_t> legaturi;
    for (m->DiscArt->First(); !m->DiscArt->Eof(); m->DiscArt->Next())
        legaturi.push_back(m->DiscArt->FieldByName("CODDISCART")->AsLargeInt());
    std::sort(legaturi.begin(), legaturi.end());
    // Only 96711, the link of object 9601, is gone. The rows are sorted because the order in the
    // dataset is not part of the check.
    EXPECT_EQ(legaturi, (std::vector<int64_t>{96712, 96721}));
    m->NArtTable->NetCancel();
}

TEST_F(CardArticol, ThePlusOfThePricesAddsOneCategoryPerSearchUntilOneClosesEmpty)
{
    TArticoleDB *m = Deschide(2);
    const int inainte = m->PRETM->RecordCount();
    int64_t pe = -1;
    // Two searches are answered: this one takes a category and closes, and the next is refused the
    // same category and then closes empty, which ends the adding.
    LaCautare([&](TQlvDBSearchBaseForm &sf, TDataSet *) { EXPECT_TRUE(Alege(sf, "CODCATPRET", 9604)); });
    // the same category again is refused and the search stays open; it is closed without a choice
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *v)
        {
            pe = v->FieldByName("CODCATPRET")->AsLargeInt();
            EXPECT_FALSE(Alege(sf, "CODCATPRET", 9604));
        });
    // Each round appends a price row and opens a search for its category. The row appended for the
    // search that closes empty is cancelled, so two searches add just one row.
    card->QlvDBButton5Click();
    EXPECT_EQ(pe, 9604) << "the next search starts on the last chosen category";
    EXPECT_EQ(Mesaje("Ai mai selectat aceasta categorie pentru acest obiect !"), 1u);
    EXPECT_EQ(m->PRETM->RecordCount(), inainte + 1) << "the row the closed search left empty is cancelled";
    EXPECT_NE(m->PRETM->State(), dsInsert);
    // Lei gives -1 when the object has no row in the category, so this shows that the new row
    // exists, whatever its price.
    EXPECT_GT(Lei(9604), -1);
    m->NArtTable->NetCancel();
}

TEST_F(AtributeArticol, ThePlusOfTheAttributesAddsSeveralInOneSearch)
{
    Exec("INSERT INTO natrib (codatribut, denumire) VALUES (9693, 'Material'), (9694, 'Stil')");
    TArticoleDB *m = Deschide(2);
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *)
        {
            // False comes back for accepted and refused choices alike, because the window stays
            // open after each. Which ones were accepted is seen from the message count and the
            // rows below.
            EXPECT_FALSE(Alege(sf, "CODATRIBUT", 9693)) << "the search stays open";
            EXPECT_FALSE(Alege(sf, "CODATRIBUT", 9691));
            EXPECT_FALSE(Alege(sf, "CODATRIBUT", 9694));
        });
    card->btAddAtribClick();
    EXPECT_EQ(Mesaje("Atribut deja selectat"), 1u);
    TDataSet *a = m->NArtAtr;
    EXPECT_NE(a->State(), dsInsert) << "the row left without an attribute is cancelled";
    std::vector<int64_t> atribute;
    for (a->First(); !a->Eof(); a->Next())
        atribute.push_back(a->FieldByName("CODATRIBUT")->AsLargeInt());
    std::sort(atribute.begin(), atribute.end());
    // Attribute 9691 appears once although it was chosen again; a second row for it would show as
    // a repeated code in the sorted list.
    EXPECT_EQ(atribute, (std::vector<int64_t>{9691, 9692, 9693, 9694}));
    m->NArtTable->NetCancel();
}
TEST_F(LegaturiArticol, TheShownCardColoursTheNameCaptionsThePricesAndFollowsRightsAndConstants)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (9601, 'kg')");
    Constanta(96821, "AfiseazaSimbol", "2");
    Constanta(96822, "InterfataVUZ", "1");
    QLVDB_UserCode = 96999; // a user without rights
    GetDrepturiUser(96999);
    TArticoleDB *m = Deschide(2);
    m->SetTag(1);
    card->CompleteazaAfisare();
    EXPECT_EQ(uint32_t(card->edDen->Color()), 13619152u) << "no colour of its own";
    EXPECT_EQ(card->PAddDelPretM->Caption(), "Preturi pe buc");
    EXPECT_EQ(card->BClasa->LookupDisplay(), "SIMBOL");
    EXPECT_FALSE(card->rgTip->Enabled()) << "the module's tag locks the article type";
    // Controls are looked up by component name, so a renamed control gives null at run time; the
    // ASSERT in the loop stops the test before it is used.
    auto control = [&](const char *n) { return dynamic_cast<TControl *>(card->FindComponent(n)); };
    struct Caz
    {
        const char *nume;
        // The missing rights lock three of the controls. CInactiv stays enabled, which shows that
        // the locking is not applied to the whole card.
        bool activ;
    } cazuri[] = {{"CFaraCmdFurn", false}, {"CFaraNivelAprob", false}, {"rgBlocat", false}, {"CInactiv", true}};
    for (const Caz &c : cazuri)
    {
        ASSERT_NE(control(c.nume), nullptr) << c.nume;
        EXPECT_EQ(control(c.nume)->Enabled(), c.activ) << c.nume;
    }
    EXPECT_TRUE(control("CExportVUZ")->Visible());
    // the article's colour and a new principal unit
    m->NArtTable->FieldByName("CULOARE")->SetAsInteger(255);
    // The name box takes the colour as soon as the field is written, before any post.
    EXPECT_EQ(uint32_t(card->edDen->Color()), 255u);
    m->NArtTable->FieldByName("CODUM")->SetAsLargeInt(9601);
    EXPECT_EQ(card->PAddDelPretM->Caption(), "Preturi pentru 1 kg");
    m->NArtTable->NetCancel();
    m->SetTag(0);
    CloseDrepturiUser();
    QLVDB_UserCode = 0;
}
TEST_F(CardArticol, ThePlusOfThePartnersAddsEachChoiceAndWithoutOneOffersThePartnerClasses)
{
    Exec("INSERT INTO npart (codpart, den_part) VALUES (9651, 'Alfa'), (9652, 'Beta'), (9653, 'Gama')");
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart) VALUES (9651, 9601, 9651)");
    TArticoleDB *m = Deschide(2);
    LaCautare(
        [&](TQlvDBSearchBaseForm &sf, TDataSet *)
        {
            EXPECT_FALSE(Alege(sf, "CODPART", 9652)) << "the search stays open";
            EXPECT_FALSE(Alege(sf, "CODPART", 9651));
            EXPECT_FALSE(Alege(sf, "CODPART", 9653));
        });
    card->QlvDBButton1Click();
    EXPECT_EQ(Mesaje("Ai mai selectat aceast partener la acest obiect !"), 1u);
    // One stored partner and two accepted choices make 3; the repeated 9651 added none.
    EXPECT_EQ(card->RanduriParteneri(), 3);
    // The flag must be off again after the search, or the next choice would add a partner where it
    // should replace one.
    EXPECT_FALSE(card->flgSelMultiCli);
    // a search closed without a partner: the classes' search follows
    String urmatoarea;
    LaCautare([&](TQlvDBSearchBaseForm &, TDataSet *) {});
    // The first search is closed without a choice, so this second one opens. A SIMBOL column in
    // its dataset is taken as the mark of the classes' search.
    LaCautare([&](TQlvDBSearchBaseForm &, TDataSet *v) { urmatoarea = v->FindField("SIMBOL") ? "clase" : "alta"; });
    card->QlvDBButton1Click();
    EXPECT_EQ(urmatoarea, "clase");
    EXPECT_EQ(card->RanduriParteneri(), 3);
    card->QlvDBButton2Click();
    EXPECT_EQ(card->RanduriParteneri(), 2);
    m->NArtTable->NetCancel();
}
TEST_F(LegaturiArticol, ThePackagingViewsNeedThePrincipalUnitAndFollowIt)
{
    TArticoleDB *m = Deschide(2);
    static_cast<TCardLookup<TDBUm> *>(card->DSUMAmbalare)->Conecteaza();
    ASSERT_NE(DBUm, nullptr);
    // Accepting the click also hands the article's unit to DBUm, where the packaging views take
    // their principal unit from; the next line reads it back.
    EXPECT_TRUE(card->BUMAmbalareClick());
    EXPECT_EQ(DBUm->UMPrincipala(), 9600);
    m->NArtTable->FieldByName("CODUM")->SetAsLargeInt(0);
    EXPECT_FALSE(card->BUMAmbalareClick());
    EXPECT_EQ(Mesaje("Selecteaza mai intai unitatea de masura principala !"), 1u);
    // the currency choice of the monthly data stops there too, without a search
    card->lkbMoneda->Click();
    // Both refusals share one text and the count runs over the whole test, hence 2.
    EXPECT_EQ(Mesaje("Selecteaza mai intai unitatea de masura principala !"), 2u);
    m->NArtTable->NetCancel();
    // The cancel above has restored the article's stored unit 9600. Zeroing the module's copy
    // shows that the navigator handler writes it again.
    DBUm->SetUMPrincipala(0);
    card->ArtNavigatorAfterOperation(nopNext);
    EXPECT_EQ(DBUm->UMPrincipala(), 9600) << "moving to an article refreshes the packaging views";
}
} // namespace

// The fixture is declared in the unnamed namespace closed above, whose names remain visible to the
// end of this source file.
TEST_F(CardArticol, TheSubunitsLimitsCarryTheirPercentagesAndANewRowItsSubunitsName)
{
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (2, 'Centru') ON CONFLICT (codsubunit) DO UPDATE "
         "SET den_subunit = 'Centru'");
    Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, stocmin, stocmax, procstocmin, "
         "procstocmed, procstocmax) VALUES (9611, 9601, 2, 4, 40, 10, 20, 30)");
    TArticoleDB *m = Deschide(2);
    card->AplicaDrepturi();
    TDataSet *t = m->NARTOBJSUBUNIT;
    ASSERT_TRUE(t->Locate("CODNARTOBJSUBUNIT", Cod(9611)));
    const std::tuple<TQlvDBActiveEdit *, const char *, double> procente[] = {
        {card->edProcMin, "PROCSTOCMIN", 10}, {card->edProcMed, "PROCSTOCMED", 20}, {card->edProcMax, "PROCSTOCMAX", 30}};
    for (const auto &[e, camp, valoare] : procente)
    {
        ASSERT_NE(e->Field(), nullptr) << camp;
        EXPECT_EQ(e->Field()->FieldName().toUpper(), camp);
        EXPECT_DOUBLE_EQ(e->Field()->AsFloat(), valoare) << camp;
        EXPECT_TRUE(e->Enabled()) << camp;
    }
    // a new row of the session's subunit: its name lands in the name, the percentages stay free
    t->Append();
    // Appending fills the subunit from the session and the object from the current row. The
    // percentages stay null, which is different from a percentage of 0.
    EXPECT_EQ(t->FieldByName("SUBUNITATE")->AsLargeInt(), 2);
    EXPECT_EQ(t->FieldByName("CODOBIECT")->AsLargeInt(), 9601);
    EXPECT_EQ(t->FieldByName("DENSUBUNIT")->AsString(), "Centru");
    EXPECT_TRUE(t->FieldByName("PROCSTOCMIN")->IsNull());
    // Writing through the edit's field and reading it back from the dataset shows that the edit is
    // bound to the row just added.
    card->edProcMin->Field()->SetAsFloat(12.5);
    t->Post();
    EXPECT_DOUBLE_EQ(t->FieldByName("PROCSTOCMIN")->AsFloat(), 12.5);
    m->NArtTable->NetCancel();
    // Deschide builds the new card before the assignment destroys the old one; the reset keeps two
    // cards from existing over the same module.
    card.reset();
    // the firm's own limits have no percentages to adjust
    Deschide(1);
    card->AplicaDrepturi();
    for (TQlvDBActiveEdit *e : {card->edProcMin, card->edProcMed, card->edProcMax})
        EXPECT_FALSE(e->Enabled()) << e->Name().toStdString();
    ArticoleDB->NArtTable->NetCancel();
}

TEST_F(CardArticol, TheMonthlyValuesAreBoundByNameAndTheMaxPriceKindIsCopiedFromItsCombo)
{
    Exec("UPDATE nartobj1 SET grupa = 3, uplift = 1.5, punctesectie = 8, tippret = 2, valmat = 2, valman = 3, "
         "valregie = 4, cost = 9, d390exclus = 1, cantservauto = 6, rezervat9 = 1 WHERE codnartobj1 = 9601");
    TArticoleDB *m = Deschide(2);
    TDataSet *l = m->NArtObj1;
    ASSERT_FALSE(l->IsEmpty());
    struct Caz
    {
        const char *control, *camp;
        double valoare;
    } cazuri[] = {{"EGrupa", "GRUPA", 3},        {"EUplift", "UPLIFT", 1.5},    {"EPuncteSectie", "PUNCTESECTIE", 8},
                  {"ETipPret", "TIPPRET", 2},    {"EValMat", "VALMAT", 2},      {"EValMan", "VALMAN", 3},
                  {"EValRegie", "VALREGIE", 4},  {"ECost", "COST", 9},          {"ECantServAuto", "CANTSERVAUTO", 6}};
    for (const Caz &c : cazuri)
    {
        auto *e = dynamic_cast<TQlvDBActiveEdit *>(card->FindComponent(c.control));
        ASSERT_NE(e, nullptr) << c.control;
        ASSERT_NE(e->Field(), nullptr) << c.control;
        // The field name is compared as well as the value, because TIPPRET and VALMAT both hold 2
        // and swapped bindings would pass a check of values alone.
        EXPECT_EQ(e->Field()->FieldName().toUpper(), c.camp);
        EXPECT_DOUBLE_EQ(e->Field()->AsFloat(), c.valoare) << c.control;
    }
    auto *d390 = dynamic_cast<TQlvDBActiveCheckBox *>(card->FindComponent("CD390Exclus"));
    ASSERT_NE(d390, nullptr);
    EXPECT_EQ(d390->Field()->AsInteger(), 1);
    // This field is reached by index, so a column inserted before it would move it and fail the
    // check.
    EXPECT_EQ(l->Fields(9)->AsInteger(), 1) << "the compensation flag keeps its place";
    // a right click on the max-price kind offers to copy it to every object
    ASSERT_NE(card->cmbTipPretMax->Field(), nullptr);
    l->Edit();
    card->cmbTipPretMax->Field()->SetAsInteger(2);
    String oferit;
    // The hook answers for the user: it notes which menu was about to open and returns its first
    // item as the one clicked, or null for none.
    platform::SetPopupHook(
        [&](TPopupMenu *p) -> TMenuItem *
        {
            oferit = p == card->PopUpInfoLuna ? String("info luna") : String();
            return p->Items()->Count() > 0 ? p->Items()->Items(0) : nullptr;
        });
    h.MouseDown(card->cmbTipPretMax, mbRight, 5, 5);
    platform::SetPopupHook(nullptr);
    EXPECT_EQ(oferit, "info luna");
    EXPECT_EQ(card->FieldInfoLuna, "TIPPRETMAX");
    // The changed row is posted before the menu appears, so the copy to the other objects starts
    // from a stored value.
    EXPECT_EQ(l->State(), dsBrowse) << "posted before the menu";
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9602)));
    EXPECT_EQ(m->NArtObj1->FieldByName("TIPPRETMAX")->AsInteger(), 2);
    m->NArtTable->NetCancel();
    // a browsed article offers nothing
    bool meniu = false;
    // This hook chooses nothing and only records whether a menu was offered, since a click on an
    // article that is not in edit must open none.
    platform::SetPopupHook([&](TPopupMenu *) -> TMenuItem * { meniu = true; return nullptr; });
    h.MouseDown(card->cmbTipPretMax, mbRight, 5, 5);
    platform::SetPopupHook(nullptr);
    EXPECT_FALSE(meniu);
}

TEST_F(CardArticol, TheOfferCodeIsListedForPartnersOnlyWhileTheFirmRecodesByIt)
{
    Deschide(2);
    TColumn *tip = nullptr;
    for (int i = 0; i < card->GNArtCli->Columns()->Count(); ++i)
        if (card->GNArtCli->Columns()->Items(i)->FieldName().toUpper() == "TIPCODAFISAT")
            tip = card->GNArtCli->Columns()->Items(i);
    ASSERT_NE(tip, nullptr);
    // The entry has to come and go: it is absent for 0, takes position 6 of 8 for 1, and
    // disappears again for x, which is not a number and counts as off.
    const std::pair<const char *, int> cazuri[] = {{"0", -1}, {"1", 6}, {"x", -1}};
    Constanta(96831, "RecodificArtCodOfe", "0");
    for (const auto &[valoare, pozitie] : cazuri)
    {
        Exec(String("UPDATE constval SET valoare = '") + valoare + "' WHERE codconstluna = 96831");
        // The constant is changed directly in the database, so the values already read by the
        // constants object are dropped before the card asks again.
        k->ResetValues();
        card->AplicaRecodificareCodOferta();
        EXPECT_EQ(tip->PickList()->IndexOf("cod oferta"), pozitie) << valoare;
        EXPECT_EQ(tip->PickList()->Count(), pozitie < 0 ? 7 : 8) << valoare;
        EXPECT_EQ(tip->PickList()->Strings(0), "cod grupa echiv.") << valoare;
    }
    ArticoleDB->NArtTable->NetCancel();
}

TEST_F(CardArticol, TheTranslatedDescriptionAndWarningAreEditableOnlyWhileTheArticleIs)
{
    Exec("INSERT INTO nlimba (codlimba, denlimba) VALUES (9691, 'Engleza') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nartobjtrad (codnartobjtrad, codobiect, codlimba, denumire, descriere, avertizare) VALUES "
         "(9691, 9601, 9691, 'Red box', 'A red box', 'Fragile')");
    TArticoleDB *m = Deschide(2);
    card->DSVNArtObjRecordChanged();
    ASSERT_FALSE(m->LangTrad->IsEmpty());
    EXPECT_EQ(card->RObs->Field()->AsString(), "A red box");
    EXPECT_EQ(card->RAv->Field()->AsString(), "Fragile");
    m->NArtTable->Edit();
    EXPECT_FALSE(card->RObs->ReadOnly());
    EXPECT_FALSE(card->RAv->ReadOnly());
    // Cancel ends the edit of the dataset and NetCancel that of the article as a whole; the boxes
    // are checked after both.
    m->NArtTable->Cancel();
    m->NArtTable->NetCancel();
    EXPECT_TRUE(card->RObs->ReadOnly()) << "browsed";
    EXPECT_TRUE(card->RAv->ReadOnly()) << "browsed";
}
