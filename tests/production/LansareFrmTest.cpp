// The production launch window headless over the sandbox: opened by type 62 on a saved launch, the buttons and
// panels that follow the master's scenario, the firm constant and the generated rows, what each navigator
// operation refreshes, the internal-order book remembered per subunit and user, the work-team check, a section
// change of an internal-order row, the tree's node marks and colours; pictures of the three pages.
#include "production/launch/LansareFrm.h"
#include "tests/production/LansareFrmFixture.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "production/data/NProiectDB.h"
#include "session/cContCon.h"

#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

#include <QImage>

// Drives the launch window as a whole: opening and deleting through the document layer, the
// visibility rules, the navigator operations, remembered choices, and the drawing of the tree and
// pages. Most tests create a launch, save it if it must exist in the database, and then open the
// window over the fixture's module. The two document-layer tests clear LansareDB instead, so that
// the layer works with a module other than the fixture's. The rules of a node's caption are tested
// directly on a static method, and the finished look by comparing pictures.
FORMS_TEST_ENVIRONMENT;

namespace
{
using namespace launchfix;
using platform::testing::Harness;

// Adds a main form to the launch window fixture, and helpers that fill and read the project tree.
class LansareFrm : public LaunchWindowFixture
{
protected:
    void SetUp() override
    {
        LaunchWindowFixture::SetUp();
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1200, 900);
        Application->SetMainForm(main);
    }
    // The launch window is closed while the main form still exists, and Application lets go of the
    // main form before it is deleted. The base TearDown comes last because it releases the
    // constants and the launch.
    void TearDown() override
    {
        f.reset();
        Application->SetMainForm(nullptr);
        delete main;
        LaunchWindowFixture::TearDown();
    }
    // The size is fixed so that the pictures come out with the same dimensions on each run.
    TFrmLansare *Fereastra()
    {
        Arata();
        f->SetBounds(0, 0, 1100, 760);
        h.ProcessMessages();
        return f.get();
    }
    // A node of the current line in the working table.
    void NodLucru(int64_t Cod, int64_t Parinte, int Tip, const char *Den, const char *Cale, int Pozitie, double Necesar)
    {
        // The node joins the line that is current in Lansare0, so that line must be positioned
        // first.
        TDataSet *n = l->ProiectNod;
        n->Append();
        n->FieldByName("CodLansare0")->SetAsLargeInt(l->Lansare0->FieldByName("CodLansare0")->AsLargeInt());
        n->FieldByName("CodProiectNod")->SetAsLargeInt(Cod);
        n->FieldByName("NodOriginal")->SetAsLargeInt(Parinte);
        n->FieldByName("Tip")->SetAsInteger(Tip);
        n->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
        n->FieldByName("Denumire")->SetAsString(Den);
        n->FieldByName("IndexParinte")->SetAsString(Cale);
        n->FieldByName("Pozitie")->SetAsInteger(Pozitie);
        n->FieldByName("Necesar")->SetAsFloat(Necesar);
        n->FieldByName("DenUM")->SetAsString("buc");
        n->Post();
    }
    // The caption drawn for a node of the tree, after a paint.
    String Text(int64_t Cod)
    {
        // Tree nodes without data are skipped. An unknown code gives "?", which matches none of
        // the expected endings and shows up in the failure text.
        for (int i = 0; i < f->tvProd->Items()->Count(); ++i)
        {
            TTreeNode *n = f->tvProd->Items()->Item(i);
            if (auto *d = static_cast<NProiectDB::TItemData *>(n->Data()); d && d->CodProiectNod == Cod)
                return n->Text();
        }
        return "?";
    }
    // Salveaza returns the error text, empty when the launch was saved; the callers also require
    // the returned code to be above 0 where they go on to use the document layer.
    int64_t Salveaza0()
    {
        EXPECT_EQ(Salveaza(), String());
        return Salvata();
    }

    // Created without an owner, so the fixture deletes it itself.
    TForm *main = nullptr;
};
} // namespace

TEST_F(LansareFrm, TheDocumentLayerOpensASavedLaunchByItsTypeWithTheLinesTree)
{
    Noua();
    const int64_t cod = Salveaza0();
    ASSERT_GT(cod, 0);
    InregistreazaLansari();
    String forma, titlu;
    // The -1 values remain if the window never appears or is of another class, which keeps that
    // apart from an empty tree.
    int noduri = -1, linii = -1;
    // The handler is set up before the opening call, since that call is held by the modal window
    // until the handler sets a modal result. Everything to be checked is copied out while the
    // window is alive.
    h.ExpectModal(
        [&](TCustomForm &x)
        {
            forma = x.ClassName();
            titlu = x.Caption();
            if (auto *w = dynamic_cast<TFrmLansare *>(&x))
            {
                noduri = w->tvProd->Items()->Count();
                linii = LansareDB ? LansareDB->Lansare0->RecordCount() : -1;
            }
            x.SetModalResult(mrCancel);
        });
    // With the pointer cleared, the line count read in the handler can only come from a module
    // that the opening itself has put there.
    LansareDB = nullptr;
    DeschideEditForm(nullptr, cod, 62);
    EXPECT_EQ(forma, "TFrmLansare") << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    EXPECT_EQ(titlu, "Lansare comenzi client in executie");
    EXPECT_EQ(linii, 1);
    EXPECT_EQ(noduri, 3) << "the line's product with its two parts";
}

// Both the launch and its lines must be gone from the database, not just the master row.
TEST_F(LansareFrm, ALaunchDeletedFromAListGoesThroughTheSameView)
{
    Noua();
    const int64_t cod = Salveaza0();
    ASSERT_GT(cod, 0);
    InregistreazaLansari();
    LansareDB = nullptr;
    StergeDocument(cod, 62);
    EXPECT_EQ(Val("SELECT count(*) FROM lansare WHERE codlansare = " + IntToStr(cod)), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM lansare0 WHERE codlansare = " + IntToStr(cod)), "0");
}

// What the master's scenario, CalculLansari and the generated rows show: each case changes one of them.
TEST_F(LansareFrm, TheButtonsAndPanelsFollowTheScenarioTheFirmConstantAndTheGeneratedRows)
{
    Exec("INSERT INTO scenariilivr (codscenariu, denumire) VALUES (543700, 'Scenariu A')");
    // The flags stand for BAddSpec, for bAddCmd and BDelCmd together, for PCalcul, and for
    // PLansare being enabled. An existing scenario hides all three buttons, a code not found in
    // scenariilivr acts like none, the forecast hides only BAddSpec, and a generated row disables
    // PLansare without hiding it.
    struct Caz
    {
        const char *nume;
        int64_t scenariu;
        int calcul;
        bool generat;
        bool adaug, plus, calculVizibil, generare;
    } cazuri[] = {
        {"plain", 0, 0, false, true, true, false, true},
        {"a scenario", 543700, 0, false, false, false, false, true},
        {"an unknown scenario", 543799, 0, false, true, true, false, true},
        {"forecast", 0, 1, false, false, true, true, true},
        {"internal orders generated", 0, 0, true, true, true, false, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Noua();
        Constanta("CalculLansari", c.calcul);
        // The new launch is still being edited, so the field can be set without calling Edit.
        l->Lansare->FieldByName("CodScenariu")->SetAsLargeInt(c.scenariu);
        if (c.generat)
        {
            ASSERT_TRUE(Nod(l, NodMat1));
            LinieNod(l->Lansare1, 3, LinieInt, CmdInt);
        }
        // The window is opened after the scenario, the constant and the rows are in place, so the
        // checks see the state set up on opening.
        Fereastra();
        EXPECT_EQ(f->BAddSpec->Visible(), c.adaug);
        EXPECT_EQ(f->bAddCmd->Visible(), c.plus);
        EXPECT_EQ(f->BDelCmd->Visible(), c.plus);
        EXPECT_EQ(f->PCalcul->Visible(), c.calculVizibil);
        EXPECT_EQ(f->PLansare->Enabled(), c.generare);
        EXPECT_EQ(f->Pagini->ActivePage(), f->TSGenerare);
        f.reset();
        l->ComandaLibera = [](int64_t) { return true; };
        l->Lansare->NetCancel();
    }
}

// A row left in the centralisation table marks whether the master's state was rebuilt.
TEST_F(LansareFrm, PostAndEditOnlySwitchTheTreesButtonModeCancelAndMovesRebuildTheMasterState)
{
    Noua();
    const int64_t cod = Salveaza0();
    Deschide(l, cod);
    Fereastra();
    // The table gets a structure of a single column, enough for a marker row: a count of 1 later
    // means nothing was rebuilt, 0 means it was emptied.
    f->LansCentr->FieldDefs().Clear();
    f->LansCentr->FieldDefs().Add("Cod", ftInteger, 0);
    f->LansCentr->CreateDataSet();
    const auto marcheaza = [this]
    {
        f->LansCentr->Append();
        f->LansCentr->FieldByName("Cod")->SetAsInteger(1);
        f->LansCentr->Post();
    };
    // The marker is put back after each operation that clears it; where it should survive, the
    // same row serves the next check.
    marcheaza();
    f->Navigator->DoOperation(nopEdit);
    EXPECT_TRUE(f->tvProd->HasButton()) << "edited: the tree's in-place button";
    EXPECT_EQ(f->LansCentr->RecordCount(), 1) << "Edit does not rebuild";
    l->ComandaLibera = [](int64_t) { return true; };
    f->Navigator->DoOperation(nopCancel);
    // Pending messages are handled before the check, so work queued by the operation is included.
    h.ProcessMessages();
    EXPECT_FALSE(f->tvProd->HasButton());
    EXPECT_EQ(f->LansCentr->RecordCount(), 0) << "Cancel rebuilds";
    marcheaza();
    f->Navigator->DoOperation(nopEdit);
    l->Lansare->FieldByName("Obs")->SetAsString("dupa");
    f->Navigator->DoOperation(nopPost);
    h.ProcessMessages();
    EXPECT_FALSE(f->tvProd->HasButton());
    EXPECT_EQ(f->LansCentr->RecordCount(), 1) << "Post does not rebuild";
    f->Navigator->DoOperation(nopNext);
    EXPECT_EQ(f->LansCentr->RecordCount(), 0) << "a move rebuilds";
    marcheaza();
    // The handler is called directly, so no record is really appended and only its own effect is
    // seen.
    f->QlvDBDefNavigatorToolbar1AfterOperation(nopAppend);
    EXPECT_EQ(f->LansCentr->RecordCount(), 1) << "Append only sends the subunit";
    // A second connection sees only committed data, so finding the text there shows that Post
    // reached the database.
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT obs FROM lansare WHERE codlansare = " + IntToStr(cod)), "dupa");
}

TEST_F(LansareFrm, TheChosenInternalOrderBookIsRememberedForTheSubunitAndUserOnly)
{
    // The user code is part of the key, CarneteDoc_<subunit>_<user>, so it is set before the
    // window is opened. Another user's value is stored beforehand to show that the choice does not
    // overwrite it.
    conn->VS.g_UserID = 54371;
    WriteDefaultValue("CarneteDoc_2_54372", "Macheta_53", "77", "Defaults.Ini");
    Noua();
    Fereastra();
    l->Lansare->FieldByName("CarnetDocComInt")->SetAsLargeInt(543123);
    f->AfterCarnetChoose();
    EXPECT_EQ(ReadDefaultValue("CarneteDoc_2_54371", "Macheta_53", "Defaults.Ini"), "543123");
    EXPECT_EQ(ReadDefaultValue("CarneteDoc_2_54372", "Macheta_53", "Defaults.Ini"), "77") << "another user's choice";
    // The values live in an ini file and not in the sandbox database, so they are blanked by hand.
    WriteDefaultValue("CarneteDoc_2_54371", "Macheta_53", "", "Defaults.Ini");
    WriteDefaultValue("CarneteDoc_2_54372", "Macheta_53", "", "Defaults.Ini");
}

// The first half checks the need row: without a section the team list is refused with a message,
// with one it opens silently. The second half checks an internal-order row, where a new section
// drops the team chosen for the old one.
TEST_F(LansareFrm, AWorkTeamNeedsTheNeedRowsSectionAndASectionChangeClearsTheTeam)
{
    Noua();
    Fereastra();
    ASSERT_TRUE(Nod(l, Radacina));
    TDataSet *n = l->Lansare4;
    n->Append();
    n->FieldByName("Cant")->SetAsFloat(5);
    n->Post();
    EXPECT_FALSE(f->BeforeOpenFormatii());
    EXPECT_EQ(mesaje, std::vector<String>{"Selecteaza sectia producatoare !!"});
    n->Edit();
    n->FieldByName("CodGest")->SetAsLargeInt(Sectie);
    n->Post();
    mesaje.clear();
    EXPECT_TRUE(f->BeforeOpenFormatii());
    EXPECT_TRUE(mesaje.empty());

    TDataSet *i = l->Lansare1;
    LinieNod(i, 2);
    i->Edit();
    // The team is posted on its own first, so that the later section change is what clears it.
    i->FieldByName("CodFormatie")->SetAsLargeInt(9);
    i->Post();
    i->Edit();
    i->FieldByName("CodGest")->SetAsLargeInt(Sectie);
    i->Post();
    EXPECT_EQ(i->FieldByName("CodFormatie")->AsLargeInt(), 0);
}

TEST_F(LansareFrm, ANodesMarkColourAndWeightFollowItsKindItsEquivalentAndItsChildren)
{
    // Childless nodes of kind 1 and 2 get the marks "++" and " +". Equivalents of kind 1 and 2
    // turn the text red and one of kind 3 leaves it black; on a selected node white wins over the
    // red of its equivalent.
    struct Caz
    {
        const char *nume;
        int tip, echiv;
        bool selectat, copii;
        const char *text;
        TColor culoare;
        bool gros;
    } cazuri[] = {
        {"kind 1 with children", 1, 0, false, true, "N", clBlack, true},
        {"kind 1 childless", 1, 0, false, false, "N++", clBlack, true},
        {"kind 2 childless", 2, 0, false, false, "N +", clBlack, true},
        {"kind 3", 3, 0, false, false, "N |", clBlack, false},
        {"equivalent of kind 1", 2, 1, false, true, "N", clRed, true},
        {"equivalent of kind 2", 2, 2, false, true, "N", clRed, true},
        {"equivalent of kind 3", 2, 3, false, true, "N", clBlack, true},
        {"selected", 3, 1, true, false, "N", clWhite, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Both outputs start with values that differ from the expected ones, so a result left
        // unset fails.
        TColor culoare = clNone;
        bool gros = !c.gros;
        EXPECT_EQ(TFrmLansare::TextNod(c.tip, c.echiv, "N", c.selectat, c.copii, culoare, gros), c.text);
        EXPECT_EQ(culoare, c.culoare);
        EXPECT_EQ(gros, c.gros);
    }
}

// The tree of a line with nodes of kinds 1, 2 and 3 and an equivalent of kind 1; pictures of the three pages, the
// forecast panel with and without CalculLansari 1.
TEST_F(LansareFrm, PicturesOfThePagesAndTheTreeOfKinds)
{
    Noua();
    // The extra nodes and the equivalent are added before the window opens, so they are in the
    // tree when it is filled: 3 nodes of the launch plus 2 make 5.
    NodLucru(5432004, Radacina, 1, "Subansamblu", ".00.03", 3, 4);
    NodLucru(5432005, Radacina, 3, "Operatie", ".00.04", 4, 1);
    TDataSet *e = l->NodEchiv;
    e->Append();
    e->FieldByName("CodComanda1")->SetAsLargeInt(Linie);
    e->FieldByName("CodProiectNod")->SetAsLargeInt(NodMat1);
    e->FieldByName("CodObiect")->SetAsLargeInt(Mat2);
    e->FieldByName("Tip")->SetAsInteger(1);
    e->FieldByName("Paritate")->SetAsFloat(2);
    e->Post();
    Fereastra();
    ASSERT_EQ(f->tvProd->Items()->Count(), 5);
    // The root is selected so that the nodes checked below are drawn in their unselected form.
    f->tvProd->SetSelected(f->tvProd->Items()->Item(0));
    f->Pagini->SetActivePage(f->TSInfo);
    h.ProcessMessages();
    // Grabbing the window makes it paint, and the captions read by Text are those set while
    // drawing.
    h.Grab(f.get());
    EXPECT_TRUE(Text(5432004).endsWith("++")) << Text(5432004).toStdString();
    EXPECT_TRUE(Text(5432005).endsWith(" |")) << Text(5432005).toStdString();
    EXPECT_TRUE(Text(NodMat2).endsWith(" +")) << Text(NodMat2).toStdString();
    EXPECT_TRUE(Text(NodMat1).contains(" » ")) << Text(NodMat1).toStdString();
    for (bool calcul : {false, true})
    {
        Constanta("CalculLansari", calcul ? 1 : 0);
        // Applies the changed constant to the window already open, so both states are pictured
        // without reopening it.
        f->ShowForComp();
        // Pages are held as member pointers, so the table pairs each page with its picture. Over
        // both passes four pictures are compared.
        const struct
        {
            TTabSheet *TFrmLansare::*Pagina;
            const char *Fisier;
        } poze[] = {{&TFrmLansare::TSInfo, "lansare_info.png"},
                    {&TFrmLansare::TSGenerare, calcul ? "lansare_generare_calcul.png" : "lansare_generare.png"},
                    {&TFrmLansare::TSLansate, "lansare_lansate.png"}};
        for (const auto &x : poze)
        {
            // The constant is pictured only on the generation page; the other two pages are
            // compared once, in the first pass.
            if (calcul && x.Pagina != &TFrmLansare::TSGenerare)
                continue;
            f->Pagini->SetActivePage(f.get()->*x.Pagina);
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/" + x.Fisier, &why))
                << x.Fisier << ": " << why.toStdString();
        }
    }
}
