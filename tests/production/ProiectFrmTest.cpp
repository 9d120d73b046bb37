// The production project window headless over the sandbox: the recipe choice of a project opened for an article
// on its first activation only, the product choice, the quantity followed down the tree, the labels and level
// colours, the start rules kept in step between nodes and labour lines, the flags, the quantity's editing rule and
// the lock of a used project; pictures of both tabs.
#include "production/costing/ProiectFrm.h"
#include "production/data/NProiectDB.h"
#include "tests/production/RecipeFixture.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvProgres.h"
#include "session/cContCon.h"

#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/NumCtrls.h"

#include <QImage>

// Drives a real TFrmProiect over a TProiectDB on the fixture's connection, with the dialogs
// replaced by callbacks that record a message or give a fixed answer. A test first builds its
// project, with Nou for an unsaved tree of four nodes or Stocat for rows put straight into the
// database, then opens the window with Fereastra and acts through its handlers. Results are read
// back from the module's data sets, the tree, grabbed pictures or SQL. The globals ProiectDB and
// KConst and the application's main form are shared state: SetUp sets them and TearDown clears
// them. ProiectRetete and ProiectImport add recipes and technology files to the same base.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Holds the module, the browse list, the constants and the window for one test. The window is
// created late, by Fereastra, so that a test can prepare the data first; the callbacks installed
// there write into informatii and alegeri, which the assertions read.
class ProiectFrm : public RecipeFixture
{
protected:
    void SetUp() override
    {
        RecipeFixture::SetUp();
        // Both recipes must exist before a project refers to them: Nou and Stocat give 542201 to
        // the root, while the part Mat1 has 542202 at hand.
        Reteta(542201, "cant = 1, durata = 5", Produs);
        Reteta(542202, "cant = 1, durata = 20", Mat1);
        p = std::make_unique<TProiectDB>(nullptr, conn);
        // A symbol absent from constante reads as 0, so a test has to name just the constants it
        // wants different. This is the module's own lookup; the Constanta method below writes to
        // the TKConst object instead.
        p->Constanta = [this](const String &s) -> int64_t
        {
            const auto it = constante.find(s);
            return it == constante.end() ? 0 : it->second;
        };
        // Answers a message at once with mrOk and keeps its text, so that no modal box waits for a
        // user in a headless run.
        p->Mesaj = [this](const String &s, int32_t, const String &) -> int32_t
        {
            mesaje.push_back(s);
            return mrOk;
        };
        p->Proiect->SetConnection(conn);
        // The global is a plain pointer to the object p owns. It has to be cleared before p is
        // destroyed, which TearDown does.
        ProiectDB = p.get();
        lista = std::make_unique<BrowseList>(conn, "SELECT codproiect FROM proiect ORDER BY codproiect", "PKG_PROIECT");
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        // Created without an owner, so TearDown deletes it by hand, after taking it away from
        // Application.
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1100, 800);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        // The window goes first because its controls sit on the module's data sets. Destroying the
        // module before it would leave them pointing at freed data.
        f.reset();
        // Nou leaves the project in insert state, and a test may end there. The pending row is
        // dropped before the module goes, so nothing unsaved is carried into the destruction.
        if (p->Proiect->Active() && p->Proiect->NetState() != dsNetBrowse)
            p->Proiect->NetCancel();
        // The module is detached from the list before lista is released further down; otherwise it
        // would hold a pointer to a dead view.
        p->Proiect->SetCurrentView(nullptr);
        ProiectDB = nullptr;
        p.reset();
        lista.reset();
        Application->SetMainForm(nullptr);
        delete main;
        KConst = nullptr;
        k.reset();
        RecipeFixture::TearDown();
    }
    // Writes the value into the TKConst object as text. The ASSERT inside returns from this helper
    // alone, so a calling test goes on after a missing symbol, although it is already marked as
    // failed.
    void Constanta(const char *Simbol, int Valoare)
    {
        TConstObj *o = k->GetConstObj(Simbol, true);
        ASSERT_NE(o, nullptr) << Simbol;
        o->Valoare = IntToStr(Valoare);
        o->Virgina = false;
    }
    // Reads the list again and reopens the header on it, so that rows inserted by SQL since the
    // last opening are seen. An already active header is closed first, which lets the method be
    // called more than once in a test, as when Nou follows Stocat.
    void DeschideModul()
    {
        lista->Reload();
        p->Proiect->SetCurrentView(lista.get());
        if (p->Proiect->Active())
            p->Proiect->Close();
        p->Proiect->Open();
    }
    // A new project of the product: root 1 (recipe 542201) with part Mat1 (2 pieces) under it, the part's
    // fixed material Mat2 (kind 5, 3 pieces) and the material's own child Mat2 (1 piece).
    void Nou()
    {
        DeschideModul();
        // The article has to be set before NetAppend, as the new project takes its product from
        // it. It goes back to 0 at the end, so that a window opened afterwards does not ask for
        // the root's recipe.
        p->CodObiect = Produs;
        p->Proiect->NetAppend();
        p->Proiect->FieldByName("Versiune")->SetAsString("V1");
        p->Proiect->FieldByName("DataProiect")->SetAsDateTime(EncodeDate(2024, 5, 2));
        TDataSet *n = p->ProiectNod;
        // NetAppend has already made the root node, so it is edited here rather than appended. Its
        // key is read after Post and becomes the parent of the part.
        n->First();
        n->Edit();
        n->FieldByName("CodReteta")->SetAsLargeInt(542201);
        n->FieldByName("Cant")->SetAsFloat(1);
        n->FieldByName("IndexParinte")->SetAsString(".00");
        n->Post();
        radacina = n->FieldByName("CodProiectNod")->AsLargeInt();
        // Each call hands its key to the next as the parent, giving the chain radacina, reper,
        // fix, sub on levels 0 to 3. The path grows by one ".00" group per level: ".00" for the
        // root, ".00.00.00.00" for sub.
        reper = Nod(radacina, 0, Mat1, 2, 2, 1, ".00.00");
        fix = Nod(reper, 0, Mat2, 5, 3, 2, ".00.00.00");
        sub = Nod(fix, 0, Mat2, 3, 1, 3, ".00.00.00.00");
        p->CodObiect = 0;
    }
    // Appends one node and returns its key, read after Post while the data set still stands on the
    // new row. The level and the path are taken as given and are not derived from the parent, so a
    // caller must keep them in agreement with Parinte. No recipe is set, which the quantity's
    // editing test relies on.
    int64_t Nod(int64_t Parinte, int Pozitie, int64_t Obiect, int Tip, double Cant, int Nivel, const String &Cale)
    {
        TDataSet *n = p->ProiectNod;
        n->Append();
        n->FieldByName("NodOriginal")->SetAsLargeInt(Parinte);
        n->FieldByName("Pozitie")->SetAsInteger(Pozitie);
        n->FieldByName("CodObiect")->SetAsLargeInt(Obiect);
        n->FieldByName("Tip")->SetAsInteger(Tip);
        n->FieldByName("Cant")->SetAsFloat(Cant);
        n->FieldByName("Nivel")->SetAsInteger(Nivel);
        n->FieldByName("Decalaj")->SetAsInteger(1);
        n->FieldByName("IndexParinte")->SetAsString(Cale);
        n->FieldByName("Denumire")->SetAsString("Nod" + Cale);
        n->Post();
        return n->FieldByName("CodProiectNod")->AsLargeInt();
    }
    // Stored project 542800 of the product with its root, the module standing on it.
    void Stocat()
    {
        Exec("INSERT INTO proiect (codproiect, versiune, dataproiect, activ, finalizat, codobiectprod, implicit, "
             "generic, ascuns) VALUES (542800, 'P1', DATE '2024-01-01', 1, 1, " +
             IntToStr(Produs) + ", 0, 0, 0)");
        Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, codreteta, nivel, "
             "pozitie, indexparinte) VALUES (5428000, 542800, " +
             IntToStr(Produs) + ", 1, 0, 1, 542201, 0, 0, '.00')");
        // The module is opened once so that the list is attached, then the list is moved to 542800
        // and the header closed and opened again; the second opening is what loads that project.
        // Go reports false when the key is not in the list, which stops the set-up here.
        DeschideModul();
        lista->Reload();
        ASSERT_TRUE(lista->Go(542800));
        p->Proiect->Close();
        p->Proiect->Open();
    }
    // The data set and the callbacks are in place before Show, so that whatever showing triggers
    // already finds them. AlegeRetetaNod is merely counted here, with no recipe chosen. The
    // returned pointer still belongs to f; a second call replaces the window.
    TFrmProiect *Fereastra()
    {
        f = std::make_unique<TFrmProiect>(nullptr);
        f->MainSource()->SetDataSet(p->Proiect);
        f->Informatie = [this](const String &m) { informatii.push_back(m); };
        f->AlegeRetetaNod = [this] { ++alegeri; };
        f->Show();
        return f.get();
    }
    // Moves the node data set to the asked node, so a caller must not count on the former row
    // afterwards. If the key is missing the check fails but the method still returns, with the
    // quantity of whatever row is current.
    double Cant(int64_t Nod)
    {
        EXPECT_TRUE(p->ProiectNod->Locate("CodProiectNod", Variant(static_cast<long long>(Nod))));
        return p->ProiectNod->FieldByName("Cant")->AsFloat();
    }
    // Selects through the tree, as a user would, so that the window's own selection handling runs;
    // moving the data set alone would not test that path.
    void Selecteaza(int64_t Nod)
    {
        TTreeNode *n = f->NodArbore(Nod);
        ASSERT_NE(n, nullptr) << Nod;
        f->tvProd->SetSelected(n);
    }

    std::unique_ptr<TProiectDB> p;
    std::unique_ptr<BrowseList> lista;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<TFrmProiect> f;
    TForm *main = nullptr;
    std::vector<String> informatii;
    int alegeri = 0;
    // Keys of the nodes made by Nou. They stay 0 in tests that use Stocat alone.
    int64_t radacina = 0, reper = 0, fix = 0, sub = 0;
    Harness h;
};

TEST_F(ProiectFrm, AProjectOpenedForAnArticleChoosesItsRootsRecipeOnTheFirstActivationOnly)
{
    Nou();
    // Nou ended by setting the article to 0, so it is given again here; this is the state that
    // makes the first activation ask for the recipe.
    p->CodObiect = Produs;
    Fereastra();
    f->Activate();
    EXPECT_EQ(alegeri, 1);
    f->Activate();
    EXPECT_EQ(alegeri, 1) << "reactivated: not again";
    EXPECT_EQ(f->Caption(), "Proiect productie");
}

TEST_F(ProiectFrm, TheSameProductChangesNothingAnotherLeavesASingleRoot)
{
    Nou();
    Fereastra();
    // Captured by reference, so changing it between the two clicks changes the dialog's answer:
    // first the present product, then Mat1.
    int64_t ales = Produs;
    f->AlegeProdus = [&](int64_t Vechi, int64_t &Cod, String &Den, int64_t &UM)
    {
        EXPECT_EQ(Vechi, Produs);
        Cod = ales;
        Den = ales == Produs ? "Scaun" : "Scandura";
        UM = 542091;
        return true;
    };
    f->bProdusClick();
    // The dialog was accepted, but with the product the project already has, so the four nodes of
    // Nou survive and no recipe is asked for.
    EXPECT_EQ(p->ProiectNod->RecordCount(), 4);
    EXPECT_EQ(alegeri, 0);
    ales = Mat1;
    f->bProdusClick();
    TDataSet *n = p->ProiectNod;
    // Another product makes the old structure meaningless: the part, the fixed material and its
    // child are gone and the root alone is left, reset to kind 1, level 0 and position 0.
    ASSERT_EQ(n->RecordCount(), 1);
    n->First();
    EXPECT_EQ(n->FieldByName("Tip")->AsInteger(), 1);
    EXPECT_EQ(n->FieldByName("Nivel")->AsInteger(), 0);
    EXPECT_EQ(n->FieldByName("Pozitie")->AsInteger(), 0);
    EXPECT_EQ(n->FieldByName("Decalaj")->AsInteger(), 3);
    EXPECT_EQ(n->FieldByName("NodOriginal")->AsLargeInt(), 0);
    EXPECT_EQ(n->FieldByName("Denumire")->AsString(), "Scandura");
    // The callback returned just the unit's key, 542091; its name is looked up on the way into the
    // node.
    EXPECT_EQ(n->FieldByName("DenUM")->AsString(), "buc");
    EXPECT_EQ(p->Proiect->FieldByName("CodObiectProd")->AsLargeInt(), Mat1);
    EXPECT_EQ(alegeri, 1) << "the root's recipe choice opens";
    EXPECT_EQ(f->tvProd->Items()->Count(), 1);
}

TEST_F(ProiectFrm, ChoosingTheProductWhileBrowsingChangesNothing)
{
    Nou();
    ASSERT_EQ(p->Proiect->NetState(), dsNetInsert);
    // Stocat closes and reopens the header, so the insert begun by Nou is given up first. The
    // stored project is then open for browsing, which is the state under test.
    p->Proiect->NetCancel();
    Stocat();
    Fereastra();
    bool intrebat = false;
    // Records that the product dialog was reached. The handler must stop before it, so returning
    // false is no more than a neutral answer.
    f->AlegeProdus = [&](int64_t, int64_t &, String &, int64_t &)
    {
        intrebat = true;
        return false;
    };
    f->bProdusClick();
    EXPECT_FALSE(intrebat);
}

TEST_F(ProiectFrm, ADoubledQuantityDoublesTheDescendantsButAFixedNodeKeepsItsOwn)
{
    Nou();
    Fereastra();
    Selecteaza(reper);
    // OldCant is the selected node's quantity before the edit, and the factor for the descendants
    // comes from it: 4 against 2 gives 2.
    EXPECT_DOUBLE_EQ(f->OldCant, 2);
    p->ProiectNod->Edit();
    p->ProiectNod->FieldByName("Cant")->SetAsFloat(4);
    // The factor passes through the fixed node without touching it: fix stays at 3, while sub
    // below it goes from 1 to 2. The root lies above the changed node and keeps its 1.
    EXPECT_DOUBLE_EQ(Cant(fix), 3) << "kind 5 keeps its quantity";
    EXPECT_DOUBLE_EQ(Cant(sub), 2) << "its own children follow";
    EXPECT_DOUBLE_EQ(Cant(radacina), 1);
    // The new quantity has become the base for a next change; with the old 2 left in place, a
    // second edit would scale by the wrong factor.
    EXPECT_DOUBLE_EQ(f->OldCant, 4);
    // SkipChanges suspends the change handling while the window itself writes to other nodes. Left
    // set, later edits by the user would have no effect on the tree.
    EXPECT_FALSE(f->SkipChanges);
}

TEST_F(ProiectFrm, LabelsEndWithTheKeyAndTheTrackBarsEndKeepsNormalRows)
{
    Nou();
    Fereastra();
    Selecteaza(reper);
    h.Grab(f.get());
    TTreeNode *n = f->NodArbore(reper);
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(n->Text().endsWith("(Cod=" + IntToStr(reper) + ")   ")) << n->Text().toStdString();
    // Position plus level gives the colour's index, starting over at 48: 0 + 1 gives 1, 5 + 1
    // gives 6, 47 + 2 = 49 gives 1, and 48 + 1 = 49 gives 1 as well.
    for (const auto &[pozitie, nivel, culoare] : {std::tuple{0, 1, CuloriCmd[1]}, std::tuple{5, 1, CuloriCmd[6]},
                                                  std::tuple{47, 2, CuloriCmd[1]}, std::tuple{48, 1, CuloriCmd[1]}})
    {
        f->TrackBar->SetPosition(pozitie);
        EXPECT_EQ(f->CuloareNivel(nivel), culoare) << pozitie;
    }
    // at the end the tree keeps its own colour behind the rows
    f->TrackBar->SetPosition(48);
    f->tvProd->SetColor(clWhite);
    const QImage arbore = h.Grab(f->tvProd);
    // The point lies 30 pixels from the right edge and 6 down, inside the first row but away from
    // its text, so it shows the row's background and not a letter.
    EXPECT_EQ(h.Pixel(arbore, f->tvProd->Width() - 30, 6), clWhite);
    f->TrackBar->SetPosition(0);
    const QImage colorat = h.Grab(f->tvProd);
    // The root is on level 0 and the bar at 0, so the index is 0 + 0.
    EXPECT_EQ(h.Pixel(colorat, f->tvProd->Width() - 30, 6), CuloriCmd[0]) << "the root's level colour";
}

TEST_F(ProiectFrm, AStartRuleChangedOnANodeOrItsLabourLineFollowsOnTheOther)
{
    Nou();
    // Makes the labour lines from the nodes. Without it ProiectMan would have no line for the root
    // and there would be nothing to keep in step.
    p->UmpleMan();
    Fereastra();
    TDataSet *m = p->ProiectMan;
    ASSERT_TRUE(m->Locate("CodProiectNod", Variant(static_cast<long long>(radacina))));
    ASSERT_TRUE(p->ProiectNod->Locate("CodProiectNod", Variant(static_cast<long long>(radacina))));
    p->ProiectNod->Edit();
    // The node is left unposted: the labour line has to follow the field's change, not wait for
    // the row to be saved.
    p->ProiectNod->FieldByName("Decalaj")->SetAsInteger(2);
    // Located again, so that the check does not depend on where the synchronisation left the data
    // set.
    ASSERT_TRUE(m->Locate("CodProiectNod", Variant(static_cast<long long>(radacina))));
    EXPECT_EQ(m->FieldByName("Decalaj")->AsInteger(), 2);
    EXPECT_FALSE(f->SkipChanges);
    // Now the other way round, from the line to its node. Each side's handler writes to the other,
    // so without the SkipChanges guard one change could set off the next in a circle.
    m->Edit();
    m->FieldByName("Decalaj")->SetAsInteger(1);
    m->Post();
    ASSERT_TRUE(p->ProiectNod->Locate("CodProiectNod", Variant(static_cast<long long>(radacina))));
    EXPECT_EQ(p->ProiectNod->FieldByName("Decalaj")->AsInteger(), 1);
    // a node without labour line changes nothing else
    ASSERT_TRUE(p->ProiectNod->Locate("CodProiectNod", Variant(static_cast<long long>(sub))));
    // The count is taken before the edit, to show that a node without a line does not get one made
    // for it.
    const int linii = m->RecordCount();
    p->ProiectNod->Edit();
    p->ProiectNod->FieldByName("Decalaj")->SetAsInteger(2);
    p->ProiectNod->Post();
    EXPECT_EQ(m->RecordCount(), linii);
    EXPECT_FALSE(f->SkipChanges);
}

TEST_F(ProiectFrm, UncheckingActiveClearsGeneric)
{
    Nou();
    Fereastra();
    TDataSet *h0 = p->Proiect;
    // No Edit is needed, as the header is still in insert state from Nou.
    h0->FieldByName("Generic")->SetAsInteger(1);
    h0->FieldByName("Activ")->SetAsInteger(0);
    EXPECT_EQ(h0->FieldByName("Generic")->AsInteger(), 0);
    // Setting the active flag again does not bring the generic one back; the clearing runs in one
    // direction.
    h0->FieldByName("Activ")->SetAsInteger(1);
    EXPECT_EQ(h0->FieldByName("Generic")->AsInteger(), 0) << "not restored";
}

TEST_F(ProiectFrm, OnlyRecipeLessQuantitiesOpenAndOnlyWithTheConstant)
{
    Nou();
    Fereastra();
    const struct
    {
        int Constanta;
        int64_t Nod;
        bool Citire;
    } cazuri[] = {{1, sub, false}, {1, radacina, true}, {0, sub, true}};
    // Two conditions must hold for the quantity to open. With the constant at 1, sub has no recipe
    // and opens, while the root has recipe 542201 and stays read-only; with the constant at 0, sub
    // is closed too.
    for (const auto &c : cazuri)
    {
        Constanta("CanModifCantPrj", c.Constanta);
        ASSERT_TRUE(p->ProiectNod->Locate("CodProiectNod", Variant(static_cast<long long>(c.Nod))));
        // Called by hand because a change of the constant alone raises no record event, and the
        // field would keep the state worked out for the former case.
        f->DSProiectNodRecordChanged();
        EXPECT_EQ(f->edCant->ReadOnly(), c.Citire) << c.Constanta << " " << c.Nod;
    }
    // The loop's last case left the data set on sub, so this looks at a node that has a parent.
    // The root is located next for the opposite answer.
    EXPECT_TRUE(f->PNodParinte->Visible()) << "the material has a parent";
    ASSERT_TRUE(p->ProiectNod->Locate("CodProiectNod", Variant(static_cast<long long>(radacina))));
    f->DSProiectNodRecordChanged();
    EXPECT_TRUE(f->PRetetaNod->Visible());
    EXPECT_FALSE(f->PNodParinte->Visible());
}

TEST_F(ProiectFrm, AProjectUsedByALaunchOrAnOrderLineLocksWhenEdited)
{
    const struct
    {
        const char *Caz, *Sql;
    } cazuri[] = {{"launch", "INSERT INTO lansare (codlansare, codproiect) VALUES (542901, 542800)"},
                  {"order line", "INSERT INTO comanda1 (codcomanda1, codcomanda, codproiect) VALUES (542902, 542903, "
                                 "542800)"},
                  {"free", nullptr}};
    Stocat();
    // The header of the order whose line the second case inserts, under the same key 542903. It is
    // inserted once and stays through the loop, as it does not itself refer to the project.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat) VALUES (542903, 53, 0, 1)");
    for (const auto &c : cazuri)
    {
        // Clears what the former case inserted; otherwise the free case would still find the
        // launch or the order line.
        Exec("DELETE FROM lansare WHERE codproiect = 542800");
        Exec("DELETE FROM comanda1 WHERE codproiect = 542800");
        if (c.Sql)
            Exec(c.Sql);
        // A window per case, with the messages emptied before it, so that the count of 1 or 0
        // belongs to this case alone.
        informatii.clear();
        Fereastra();
        f->DisableProiectUtilizat();
        const bool folosit = c.Sql != nullptr;
        EXPECT_EQ(informatii.size(), folosit ? 1u : 0u) << c.Caz;
        if (folosit)
            EXPECT_EQ(informatii[0], "Acest proiect este implicat in lansari sau comenzi.");
        EXPECT_EQ(f->PBloc->Visible(), folosit) << c.Caz;
        EXPECT_EQ(f->bProdus->Enabled(), !folosit) << c.Caz;
        EXPECT_EQ(f->tvProd->HasButton(), !folosit) << c.Caz;
        // The constant would allow editing by itself; for a used project the lock has to win over
        // it.
        Constanta("CanModifCantPrj", 1);
        f->DSProiectNodRecordChanged();
        if (folosit)
            EXPECT_TRUE(f->edCant->ReadOnly()) << c.Caz;
        f.reset();
    }
}

// The schedule button carries the project's start rules, starts, labour lines and duration onto the hidden copy an
// order line keeps, matched node to node; the lookup view never lists that copy.
TEST_F(ProiectFrm, TheScheduleFollowsOntoTheHiddenCopyOrderLinesUse)
{
    Stocat();
    // Gives the root two children of the same article at positions 1 and 2, and the second child
    // one of its own, again at position 1. Article and position alone therefore cannot tell the
    // nodes apart when the copy is matched.
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, nivel, pozitie, "
         "indexparinte) VALUES (5428001, 542800, " +
         IntToStr(Mat1) + ", 2, 5428000, 2, 1, 1, '.00.01'), (5428002, 542800, " + IntToStr(Mat1) +
         ", 2, 5428000, 2, 1, 2, '.00.02'), (5428003, 542800, " + IntToStr(Mat2) +
         ", 3, 5428002, 1, 2, 1, '.00.02.01')");
    // the root's row written again after its children, so that its copy is not the copy's first key
    Exec("CREATE TEMP TABLE radacina_noua AS SELECT * FROM proiectnod WHERE codproiectnod = 5428000");
    Exec("DELETE FROM proiectnod WHERE codproiectnod = 5428000");
    Exec("INSERT INTO proiectnod SELECT * FROM radacina_noua");
    // The hidden copy is made here, before the starts, the duration and the labour lines are
    // written, so whatever the copy shows of them later was carried over by the button. Val
    // returns its key as text, ready to be joined into the queries below.
    const String copie = Val("SELECT x.pcodascuns FROM pkg_proiect_genprjascuns(542800, NULL::numeric) x");
    ASSERT_FALSE(copie.isEmpty());
    Exec("UPDATE proiectnod SET decalaj = 2, incepere = 15 WHERE codproiectnod = 5428002");
    Exec("UPDATE proiectnod SET decalaj = 3, incepere = 0 WHERE codproiectnod = 5428001");
    Exec("UPDATE proiectnod SET decalaj = 2, incepere = 40 WHERE codproiectnod = 5428003");
    Exec("UPDATE proiect SET durata = 45 WHERE codproiect = 542800");
    // One line per node below the root: 15 from 0, 30 from 15 and 5 from 45. The third hangs on
    // 5428002 and not on the root, which checks that parent keys are translated too.
    Exec("INSERT INTO proiectman (codproiectman, codproiectnod, codproiect, nodoriginal, durata, incepere, decalaj) "
         "VALUES (5428101, 5428001, 542800, 5428000, 15, 0, 3), (5428102, 5428002, 542800, 5428000, 30, 15, 2), "
         "(5428103, 5428003, 542800, 5428002, 5, 45, 1)");
    Fereastra();
    f->QlvDBGlassButton2Click();
    Exec("COMMIT");
    // Position 2 occurs once in the tree, so it picks out the copy of 5428002 without knowing its
    // new key.
    const String nod2 = "(SELECT codproiectnod FROM proiectnod WHERE codproiect = " + copie + " AND pozitie = 2)";
    // each copy node takes its own node's start: the first child and the second's child share a position
    EXPECT_EQ(Val("SELECT string_agg(nivel || ':' || pozitie || '=' || decalaj || '/' || incepere, ';' ORDER BY nivel, "
                  "pozitie) FROM proiectnod WHERE codproiect = " +
                  copie + " AND nivel > 0"),
              "1:1=3/0.0000000;1:2=2/15.0000000;2:1=2/40.0000000");
    // Ordering by the start gives a fixed text to compare, whatever order the lines were inserted
    // in.
    EXPECT_EQ(Val("SELECT string_agg(durata || '@' || incepere, ';' ORDER BY incepere) FROM proiectman WHERE "
                  "codproiect = " +
                  copie),
              "15.0000000@0.0000000;30.0000000@15.0000000;5.0000000@45.0000000");
    EXPECT_EQ(Val("SELECT count(*) FROM proiectman m WHERE m.codproiect = " + copie + " AND m.codproiectnod = " + nod2 +
                  " AND m.nodoriginal = (SELECT codproiectnod FROM proiectnod WHERE codproiect = " + copie +
                  " AND nodoriginal = 0)"),
              "1")
        << "the lines hang on the copy's own nodes";
    EXPECT_EQ(Val("SELECT CAST(durata AS varchar) FROM proiect WHERE codproiect = " + copie), "45.0000");
    // Both keys are asked for, and the single row found is the project itself.
    EXPECT_EQ(Val("SELECT count(*) FROM v_proiect WHERE codproiect IN (542800, " + copie + ")"), "1");
    // a second run makes the lines again rather than adding to them
    f->QlvDBGlassButton2Click();
    Exec("COMMIT");
    EXPECT_EQ(Val("SELECT count(*) FROM proiectman WHERE codproiect = " + copie), "3");
}

// Saving the extension row keeps one row for the project, the newest; a project not saved (or of another version)
// is refused. Without a defined extension structure the editor does not open; the tables viewer shows the module.
TEST_F(ProiectFrm, TheExtensionCheckKeepsOneRowAndTheEditorNeedsAStructure)
{
    Stocat();
    // Two rows for the project and one for project 1. After saving, 542952 is left of the pair and
    // 542953 is untouched, which shows that the clean-up stays within the project.
    Exec("INSERT INTO proiectext (codproiectext, codproiect) VALUES (542951, 542800), (542952, 542800), (542953, 1)");
    std::vector<String> erori;
    std::vector<String> ferestre;
    Fereastra();
    f->Eroare = [&](const String &m) { erori.push_back(m); };
    // Keeps the class name of a form instead of showing it, so a modal window neither blocks the
    // run nor goes unnoticed.
    f->ArataModal = [&](TForm *x) { ferestre.push_back(x->ClassName()); };
    f->SalvareExt();
    Exec("COMMIT");
    EXPECT_EQ(Val("SELECT string_agg(CAST(codproiectext AS varchar), ',' ORDER BY 1) FROM proiectext"),
              "542952,542953");
    // Changes the version on the server while the open header still holds the earlier one, which
    // is the disagreement SalvareExt must refuse.
    Exec("UPDATE proiect SET codversiune = 7 WHERE codproiect = 542800");
    EXPECT_THROW(f->SalvareExt(), Exception) << "the row shows another version";
    Exec("ROLLBACK");
    f->BExtPrjClick();
    EXPECT_EQ(erori, (std::vector<String>{"Nu ai definit structura tabelelor configurabile pentru acest tip de "
                                          "document"}));
    EXPECT_TRUE(ferestre.empty());
    f->bTableClick();
    EXPECT_EQ(ferestre, (std::vector<String>{"TFormViewTables"}));
}

TEST_F(ProiectFrm, WithoutDurationTheGanttColumnStaysEmpty)
{
    Nou();
    p->UmpleMan();
    Fereastra();
    // The grid stands on this tab, which has to be the active one for the pictures to show it.
    f->Pagini->SetActivePage(f->TSDurata);
    // Looked up by field name, so the test does not depend on the order of the columns.
    TColumn *bara = nullptr;
    for (int i = 0; i < f->GMan->Columns()->Count(); ++i)
        if (SameText(f->GMan->Columns()->Items(i)->FieldName(), "Bara"))
            bara = f->GMan->Columns()->Items(i);
    ASSERT_NE(bara, nullptr);
    EXPECT_EQ(bara->Title()->Caption(), "GANTT ");
    // The two pictures differ in the duration alone. With 0 there is no scale to draw against and
    // the column stays empty; with 100 the bars appear.
    p->Proiect->FieldByName("Durata")->SetAsFloat(0);
    const QImage gol = h.Grab(f->GMan);
    p->Proiect->FieldByName("Durata")->SetAsFloat(100);
    // Asks for a repaint, so that the second picture cannot be the first one left over.
    f->GMan->Invalidate();
    const QImage plin = h.Grab(f->GMan);
    EXPECT_NE(gol, plin) << "a duration draws the bars";
}
} // namespace

namespace
{
// Adds recipes with known lines to the base fixture, chooses them through the tree's own button,
// and compares the children a node ends up with. Copii reads them as plain values in path order,
// so a whole set can be checked in one comparison.
class ProiectRetete : public ProiectFrm
{
protected:
    void SetUp() override
    {
        ProiectFrm::SetUp();
        // recipe 542210 of the product, lot 0: a part (kind 2), a fixed material (5), a lohn line (4), a material (3)
        Reteta(542210,
               "cant = 0, obs = 'Reteta cu lot zero', tipreteta = 2, identificator = 'D-10', arhiva = 'A7', "
               "proiectant = 'Ionescu', datadocumentatie = DATE '2024-02-01'",
               Produs);
        // One line for each kind the conversion treats differently, with quantities 2, 7, 3 and 1
        // that make it visible which of them were scaled.
        Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip, cant, indexlocal, codmat) VALUES "
             "(5422101, 542210, 542012, 2, 2, 1, 71), (5422102, 542210, 542013, 5, 7, 2, 72), "
             "(5422103, 542210, 542013, 4, 3, 3, 73), (5422104, 542210, 542012, 3, 1, 4, 74)");
        // recipe 542211 of the part: three lines; 542212 of the part: none
        Reteta(542211, "cant = 1, obs = 'Reper'", Mat1);
        Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip, cant, indexlocal) VALUES "
             "(5422111, 542211, 542013, 3, 1, 1), (5422112, 542211, 542013, 3, 1, 2), (5422113, 542211, 542013, 3, 1, "
             "3)");
        Reteta(542212, "cant = 1, obs = 'Gol'", Mat1);
    }
    // The recipe chosen for the selected node.
    void Alege(int64_t Reteta)
    {
        f->AlegeReteta = [Reteta](int64_t, int64_t, int64_t &Cod)
        {
            Cod = Reteta;
            return true;
        };
        f->tvProdImplaceBtnClick();
    }
    struct Copil
    {
        int64_t Obiect;
        int Tip;
        double Cant;
        String Cale;
        int Decalaj;
        bool operator==(const Copil &) const = default;
    };
    // Walks through the whole node data set and takes the direct children of Parinte, leaving the
    // cursor at the end. They are sorted by path as text, so from 100 children on the order is no
    // longer numeric: ".00.00.100" comes before ".00.00.11".
    std::vector<Copil> Copii(int64_t Parinte)
    {
        std::vector<Copil> r;
        TDataSet *n = p->ProiectNod;
        for (n->First(); !n->Eof(); n->Next())
            if (n->FieldByName("NodOriginal")->AsLargeInt() == Parinte)
                r.push_back({n->FieldByName("CodObiect")->AsLargeInt(), int(n->FieldByName("Tip")->AsInteger()),
                             n->FieldByName("Cant")->AsFloat(), n->FieldByName("IndexParinte")->AsString(),
                             int(n->FieldByName("Decalaj")->AsInteger())});
        std::sort(r.begin(), r.end(), [](const Copil &a, const Copil &b) { return a.Cale < b.Cale; });
        return r;
    }
};

TEST_F(ProiectRetete, ARecipeReplacesTheNodesChildrenScaledToItsQuantity)
{
    Nou();
    // An empty version is filled from the recipe's remark. The next test keeps "V1" to show the
    // opposite.
    p->Proiect->FieldByName("Versiune")->SetAsString("");
    Fereastra();
    f->AlegeRetetaNod = nullptr;
    Selecteaza(radacina);
    Alege(542210);
    // the root takes the recipe's lot (0) as its quantity: lines scale as for a lot of 1 times 0, kind 5 keeps its own
    EXPECT_EQ(p->Proiect->FieldByName("Versiune")->AsString(), "Reteta cu lot zero");
    EXPECT_EQ(p->Proiect->FieldByName("Procesare")->AsInteger(), 2);
    // The columns are article, kind, quantity, path and start rule. The part arrives as kind 1
    // with 2 x 0 = 0, the fixed material keeps 7, and the lohn line becomes kind 3 with 3 x 0 = 0.
    EXPECT_EQ(Copii(radacina), (std::vector<Copil>{{542012, 1, 0, ".00.01", 3},
                                                   {542013, 5, 7, ".00.02", 1},
                                                   {542013, 3, 0, ".00.03", 1},
                                                   {542012, 3, 0, ".00.04", 1}}));
    // The root and the four lines of the recipe; reper, fix and sub no longer exist.
    EXPECT_EQ(p->ProiectNod->RecordCount(), 5) << "the former subtree is gone";
    ASSERT_TRUE(p->ProiectNod->Locate("CodProiectNod", Variant(static_cast<long long>(radacina))));
    EXPECT_EQ(p->ProiectNod->FieldByName("Identificator")->AsString(), "D-10") << "the recipe's documentation";
    EXPECT_EQ(p->ProiectNod->FieldByName("ARHIVA")->AsString(), "A7");
    EXPECT_EQ(p->ProiectNod->FieldByName("PROIECTANT")->AsString(), "Ionescu");
    EXPECT_EQ(p->ProiectNod->FieldByName("DATADOCUMENTATIE")->AsDateTime(), EncodeDate(2024, 2, 1));
    ASSERT_TRUE(f->tvProd->Selected());
    // The tree node's Data points at the item's record, from which the selected position is read.
    EXPECT_EQ(static_cast<NProiectDB::TItemData *>(f->tvProd->Selected()->Data())->Pozitie, 1) << "the first child";
}

TEST_F(ProiectRetete, ANonRootNodesRecipeScalesByTheLotAndKeepsTheVersion)
{
    Nou();
    Fereastra();
    Selecteaza(reper);
    Alege(542211);
    EXPECT_EQ(p->Proiect->FieldByName("Versiune")->AsString(), "V1");
    const auto c = Copii(reper);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_DOUBLE_EQ(c[0].Cant, 2) << "1 per lot of 1, the node's 2";
    EXPECT_EQ(c[2].Cale, ".00.00.03");
    // a recipe without lines leaves the node childless and selected
    Selecteaza(reper);
    Alege(542212);
    EXPECT_TRUE(Copii(reper).empty());
    EXPECT_EQ(static_cast<NProiectDB::TItemData *>(f->tvProd->Selected()->Data())->CodProiectNod, reper);
}

TEST_F(ProiectRetete, ANodeOfAnotherKindTakesNoRecipe)
{
    Nou();
    Fereastra();
    Selecteaza(fix);
    bool intrebat = false;
    // Would accept if it were asked, so a missing kind check would show both in the flag and in
    // the absent message.
    f->AlegeReteta = [&](int64_t, int64_t, int64_t &) { return intrebat = true; };
    f->tvProdImplaceBtnClick();
    EXPECT_FALSE(intrebat);
    EXPECT_EQ(informatii, (std::vector<String>{"Tipul nodului trebuie sa fie Complex !"}));
}

TEST_F(ProiectRetete, TheHundredthChildKeepsAllItsDigits)
{
    Reteta(542213, "cant = 1, obs = 'Suta'", Mat1);
    Exec("INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip, cant, indexlocal) SELECT 5422130 + g, 542213, "
         "542013, 3, 1, g FROM generate_series(1, 100) g");
    Nou();
    Fereastra();
    Selecteaza(reper);
    Alege(542213);
    const auto c = Copii(reper);
    ASSERT_EQ(c.size(), 100u);
    // Numbers are padded to two digits but not cut to them: 9 gives "09" and 100 gives "100". The
    // paths are counted by value because their text order does not follow the position.
    EXPECT_EQ(std::count_if(c.begin(), c.end(), [](const Copil &x) { return x.Cale == ".00.00.100"; }), 1);
    EXPECT_EQ(std::count_if(c.begin(), c.end(), [](const Copil &x) { return x.Cale == ".00.00.09"; }), 1);
}

TEST_F(ProiectRetete, AnImportedProjectsNodesAreCopiedUnderNegatedKeysAndTheRootTakesTheCurrentProduct)
{
    Stocat();
    // These rows are stored without a path. The ".00.01.02" found after the import must therefore
    // be worked out from the positions 1 and 2 along the chain of parents.
    Exec("INSERT INTO proiectnod (codproiectnod, codproiect, codobiect, tip, nodoriginal, cant, nivel, pozitie) VALUES "
         "(5428001, 542800, " +
         IntToStr(Mat1) + ", 2, 5428000, 4, 1, 1), (5428002, 542800, " + IntToStr(Mat2) + ", 3, 5428001, 8, 2, 2)");
    // the source is a project of the part
    Exec("UPDATE proiect SET procesare = 2, obs3 = 'din sursa', codobiectprod = " + IntToStr(Mat1) +
         " WHERE codproiect = 542800");
    Exec("UPDATE proiectnod SET codobiect = " + IntToStr(Mat1) + " WHERE codproiectnod = 5428000");
    Exec("UPDATE prodcomp SET identificator = 'D-1' WHERE codprodcomp = 542201");
    Nou();
    Fereastra();
    // Choosing the open project itself as the source is refused with a message and nothing is
    // copied.
    EXPECT_FALSE(f->OnSelectProiect(p->Proiect->FieldByName("CodProiect")->AsLargeInt()));
    EXPECT_EQ(informatii, (std::vector<String>{"Nu se poate selecta acelasi produs !"}));
    f->AlegeProiect = [](int64_t &Cod)
    {
        Cod = 542800;
        return true;
    };
    f->bImpPrjClick();
    TDataSet *n = p->ProiectNod;
    ASSERT_EQ(n->RecordCount(), 3);
    // The negated keys keep the copied nodes apart from the stored ones, and the links are negated
    // with them: node 5428002 under 5428001 becomes -5428002 under -5428001.
    ASSERT_TRUE(n->Locate("CodProiectNod", Variant(static_cast<long long>(-5428002))));
    EXPECT_EQ(n->FieldByName("NodOriginal")->AsLargeInt(), -5428001);
    EXPECT_EQ(n->FieldByName("IndexParinte")->AsString(), ".00.01.02");
    EXPECT_EQ(n->FieldByName("Decalaj")->AsInteger(), 1);
    ASSERT_TRUE(n->Locate("CodProiectNod", Variant(static_cast<long long>(-5428000))));
    EXPECT_EQ(n->FieldByName("NodOriginal")->AsLargeInt(), 0);
    EXPECT_EQ(n->FieldByName("CodObiect")->AsLargeInt(), Produs) << "the current product";
    // The root's recipe key is negated like the node keys: 542201 in the source, -542201 here.
    EXPECT_EQ(n->FieldByName("CodReteta")->AsLargeInt(), -542201);
    EXPECT_EQ(n->FieldByName("Denumire")->AsString(), "Scaun");
    EXPECT_EQ(n->FieldByName("Identificator")->AsString(), "D-1") << "the source recipe's documentation";
    EXPECT_EQ(p->Proiect->FieldByName("Procesare")->AsInteger(), 2);
    EXPECT_EQ(p->Proiect->FieldByName("Obs3")->AsString(), "din sursa");
    EXPECT_EQ(p->Proiect->FieldByName("CodObiectProd")->AsLargeInt(), Produs) << "a set product stays";
    EXPECT_EQ(f->tvProd->Items()->Count(), 3);
}
} // namespace

#include "platform/rtl/Classes.h"

#include <QTemporaryDir>

namespace
{
// A technology file: the chair (CodExtern "P"), two components, the first (the plank "C1") with three materials
// and one operation, of sections S1 and S2; the second (the screw "C2") alone.
class ProiectImport : public ProiectFrm
{
protected:
    void SetUp() override
    {
        ProiectFrm::SetUp();
        // The file speaks in external codes, so the sandbox's articles, stores and operations get
        // the ones used in it. A code without a match here would be reported as missing.
        Exec("UPDATE nartobj SET codextern = 'P' WHERE codobiect = " + IntToStr(Produs));
        Exec("UPDATE nartobj SET codextern = 'C1' WHERE codobiect = " + IntToStr(Mat1));
        Exec("UPDATE nartobj SET codextern = 'C2' WHERE codobiect = " + IntToStr(Mat2));
        // Makes the codes M2, M4 and M5; an M code in a file therefore stands for the article
        // whose key is its number.
        Exec("UPDATE nartobj SET codextern = 'M' || codobiect WHERE codobiect IN (2, 4, 5)");
        Exec("UPDATE ngest SET simbol = 'S' || codgest WHERE codgest IN (1, 2)");
        // OP2 exists but is not active, which the test of missing identifiers needs.
        Exec("INSERT INTO noper (codop, denumire, activ, codextern) VALUES (542990, 'Taiere', 1, 'OP1'), "
             "(542991, 'Veche', 0, 'OP2')");
        Constanta("BCSArtKey", 1);
    }
    // Writes the lines to a file in the test's own temporary directory, which is deleted together
    // with the fixture. The name is fixed, so a second call in one test overwrites the first file.
    // The local f hides the window member of that name.
    String Fisier(const std::vector<const char *> &Linii)
    {
        TStringList l;
        for (const char *x : Linii)
            l.Add(x);
        const String f = dir.path() + "/tehnologie.csv";
        l.SaveToFile(f);
        return f;
    }
    // A row's level places it under the nearest earlier row one level up, so M2, M4, M5 and OP1
    // belong to C1, and C2 goes back to P. Seven rows after the heading give six items and one
    // operation.
    static const std::vector<const char *> &Tehnologie()
    {
        static const std::vector<const char *> l = {"Nivel;Cod;UM;Cant;Tip;Sectie",
                                                    "0;P;buc;1;;S1",
                                                    "1;C1;buc;2;;S1",
                                                    "2;M2;buc;3;;S1",
                                                    "2;M4;buc;1;;S2",
                                                    "2;M5;buc;1.5;;S1",
                                                    "2;OP1;MIN;15;;S1",
                                                    "1;C2;buc;4;;S1"};
        return l;
    }
    String Val2(const String &Sql) { return Val(Sql); }
    QTemporaryDir dir;
    std::vector<String> erori;
};

// The take-over of a file's structure runs under a progress window over the header; when it ends the window goes
// and the header is usable again.
TEST_F(ProiectImport, TheProgressOverTheHeaderGoesWithTheTakeOver)
{
    // The flag is global to the process, so its former value is kept here and put back right after
    // the import, before the results are checked.
    const bool desktop = Quelvar_DeskTopApp;
    Quelvar_DeskTopApp = true;
    Nou();
    Fereastra();
    f->Eroare = [this](const String &m) { erori.push_back(m); };
    auto *antet = static_cast<TWinControl *>(f->FindComponent("PAntet"));
    ASSERT_NE(antet, nullptr);
    f->ImportTehnologie(Fisier(Tehnologie()));
    Quelvar_DeskTopApp = desktop;
    EXPECT_TRUE(erori.empty());
    EXPECT_EQ(p->ProiectNod->RecordCount(), 6);
    // Two separate traces of the progress window are checked: no progress is still registered, and
    // the header it covered accepts input again.
    EXPECT_FALSE(AllreadyProgress());
    EXPECT_TRUE(antet->Enabled());
}

TEST_F(ProiectImport, ATechnologyFileGivesRecipesForItsMadeItemsAndNodesForTheRest)
{
    Nou();
    Fereastra();
    f->Eroare = [this](const String &m) { erori.push_back(m); };
    f->ImportTehnologie(Fisier(Tehnologie()));
    EXPECT_TRUE(erori.empty()) << (erori.empty() ? "" : erori[0].toStdString());
    TDataSet *n = p->ProiectNod;
    // P, C1, M2, M4, M5 and C2 make the six nodes; OP1 goes into the recipe of C1 instead.
    ASSERT_EQ(n->RecordCount(), 6) << "the operation makes no node";
    int materiale = 0;
    int64_t radacinaReteta = 0, componentaReteta = 0;
    for (n->First(); !n->Eof(); n->Next())
    {
        if (n->FieldByName("Tip")->AsInteger() == 3)
            ++materiale;
        if (n->FieldByName("NodOriginal")->AsLargeInt() == 0)
        {
            radacinaReteta = n->FieldByName("CodReteta")->AsLargeInt();
            EXPECT_DOUBLE_EQ(n->FieldByName("Cant")->AsFloat(), 1);
        }
        if (n->FieldByName("CodObiect")->AsLargeInt() == Mat1)
        {
            componentaReteta = n->FieldByName("CodReteta")->AsLargeInt();
            EXPECT_EQ(n->FieldByName("Tip")->AsInteger(), 1);
        }
    }
    // M2, M4 and M5, and also C2: with nothing below it, it counts as a material although it
    // stands on level 1.
    EXPECT_EQ(materiale, 4);
    ASSERT_GT(radacinaReteta, 0);
    ASSERT_GT(componentaReteta, 0);
    // the recipes are on the server already, seen by another session
    EXPECT_EQ(Val2("SELECT string_agg(tip::text, ',' ORDER BY tip) FROM prodmat WHERE codprodcomp = " +
                   IntToStr(radacinaReteta)),
              "1,3");
    EXPECT_EQ(Val2("SELECT count(*) FROM prodmat WHERE codprodcomp = " + IntToStr(componentaReteta)), "3");
    // The file's 15 minutes arrive unchanged as the time of operation 542990, which is OP1.
    EXPECT_EQ(Val2("SELECT string_agg(m.codop::text || '/' || (m.tu::float8)::text, ',') FROM prodman m WHERE "
                   "m.codprodcomp = " +
                   IntToStr(componentaReteta)),
              "542990/15");
    // two sections, each with its materials numbered from 1
    EXPECT_EQ(Val2("SELECT string_agg(g.codgest::text || ':' || m.indexlocal::text, ',' ORDER BY g.codgest, "
                   "m.indexlocal) FROM prodmat m JOIN prodgest g ON g.codprodgest = m.codprodgest WHERE "
                   "m.codprodcomp = " +
                   IntToStr(componentaReteta)),
              "1:1,1:2,2:1");
    // cancelled, the project leaves the recipes stored
    p->Proiect->NetCancel();
    EXPECT_EQ(Val2("SELECT count(*) FROM prodcomp WHERE codprodcomp IN (" + IntToStr(radacinaReteta) + ", " +
                   IntToStr(componentaReteta) + ")"),
              "2");
}

TEST_F(ProiectImport, MissingIdentifiersAreListedFourToALineAndNothingChanges)
{
    Nou();
    Fereastra();
    f->Eroare = [this](const String &m) { erori.push_back(m); };
    // P is known and is not reported. OP2 is reported although it exists, since an inactive
    // operation does not count. One unknown code is enough to refuse the whole file, so the four
    // nodes made by Nou remain.
    f->ImportTehnologie(Fisier({"0;P;buc;1;;S1", "1;A;buc;1;;S1", "1;B;buc;1;;S1", "1;C;buc;1;;S1", "1;D;buc;1;;S1",
                                "1;E;buc;1;;S1", "1;OP2;MIN;1;;S1"}));
    EXPECT_EQ(erori, (std::vector<String>{"Urmatorii identificatori nu exista in nomenclator : #A, #B, C, D, E, "
                                          "#OP2(operatie teh.)"}));
    EXPECT_EQ(p->ProiectNod->RecordCount(), 4);
}

TEST_F(ProiectImport, WithoutAProjectDateNothingIsImported)
{
    Nou();
    p->Proiect->FieldByName("DataProiect")->Clear();
    Fereastra();
    f->Eroare = [this](const String &m) { erori.push_back(m); };
    bool intrebat = false;
    // Would accept if it were asked; the flag shows that the date is checked before a file is
    // chosen.
    f->AlegeFisierCSV = [&](String &) { return intrebat = true; };
    f->btImportClick();
    EXPECT_FALSE(intrebat);
    EXPECT_EQ(erori, (std::vector<String>{"Introduceti data proiectului !"}));
}

TEST_F(ProiectImport, EqualChildrenTakeDifferentRecipeLinesAndAThirdNone)
{
    Nou();
    Fereastra();
    f->Eroare = [this](const String &m) { erori.push_back(m); };
    // the made component's two equal children: its new recipe has two equal lines, one for each child
    f->ImportTehnologie(Fisier({"0;P;buc;1;;S1", "1;C1;buc;1;;S1", "2;M2;buc;1;;S1", "2;M2;buc;1;;S1"}));
    TDataSet *n = p->ProiectNod;
    std::vector<int64_t> coduri;
    // Article 2 is the one given the code M2 in SetUp, so this collects the two equal children
    // with the recipe line each was tied to.
    for (n->First(); !n->Eof(); n->Next())
        if (n->FieldByName("CodObiect")->AsLargeInt() == 2)
            coduri.push_back(n->FieldByName("CodProdMat")->AsLargeInt());
    ASSERT_EQ(coduri.size(), 2u);
    EXPECT_GT(coduri[0], 0);
    EXPECT_GT(coduri[1], 0);
    // A search by article alone would return the same line twice; a line already taken has to be
    // passed over.
    EXPECT_NE(coduri[0], coduri[1]) << "two lines for two equal children";
}

// An item two levels below the one before it, with no item one level up before it, hangs under the root one level
// down, as the parent search ends on the file's first row; the saved project keeps it there, and a later item
// takes its own parent again.
TEST_F(ProiectImport, AnItemThatSkipsALevelHangsUnderTheRootAndIsSavedThere)
{
    Nou();
    Fereastra();
    f->Eroare = [this](const String &m) { erori.push_back(m); };
    // M2 on level 3 looks for a row of level 2 above it, finds none and ends on P, so it becomes a
    // level 1 node. M4 on level 2 then finds C1 in the usual way.
    f->ImportTehnologie(Fisier({"0;P;buc;1;;S1", "1;C1;buc;2;;S1", "3;M2;buc;3;;S1", "2;M4;buc;1;;S2"}));
    ASSERT_TRUE(erori.empty()) << erori[0].toStdString();
    EXPECT_EQ(f->tvProd->Items()->Count(), 4) << "every node is in the tree";
    // Saved first, because the check below reads the stored rows and their parent keys, not the
    // data set in memory.
    p->Proiect->NetPost();
    const String proiect = IntToStr(p->Proiect->FieldByName("CodProiect")->AsLargeInt());
    // One entry per node below the root, written as code>parent:level x quantity; "M2>P:1x3" is M2
    // under P on level 1 with 3 pieces. The question mark would show a node whose parent was not
    // stored.
    EXPECT_EQ(Val2("SELECT string_agg(o.codextern || '>' || COALESCE(t.codextern, '?') || ':' || n.nivel::text || 'x' || "
                   "(n.cant::float8)::text, ',' "
                   "ORDER BY o.codextern) FROM proiectnod n JOIN nartobj o ON o.codobiect = n.codobiect "
                   "LEFT JOIN proiectnod u ON u.codproiectnod = n.nodoriginal "
                   "LEFT JOIN nartobj t ON t.codobiect = u.codobiect "
                   "WHERE n.codproiect = " +
                   proiect + " AND n.nodoriginal <> 0")
                  .toStdString(),
              "C1>P:1x2,M2>P:1x3,M4>C1:2x1");
}
} // namespace

namespace
{
// Both tabs of a new project of four nodes with its labour lines.
TEST_F(ProiectFrm, PicturesOfTheStructureAndScheduleTabs)
{
    Nou();
    // The lines must exist before the bars and the total duration can be worked out from them, so
    // the three calls keep this order, before the window is shown.
    p->UmpleMan();
    p->RecalculGant();
    p->RecalculDurata();
    Fereastra();
    // A fixed size, as the picture is compared with a stored one and another size would not match
    // it.
    f->SetBounds(0, 0, 1000, 700);
    Selecteaza(reper);
    const struct
    {
        // A pointer to member lets the table name the tabs without holding a window; it is applied
        // to the open one in the loop.
        TTabSheet *TFrmProiect::*Pagina;
        const char *Fisier;
    } poze[] = {{&TFrmProiect::TSDesfasurare, "proiect_desfasurare.png"},
                {&TFrmProiect::TSDurata, "proiect_durata.png"}};
    for (const auto &x : poze)
    {
        f->Pagini->SetActivePage(f.get()->*x.Pagina);
        // Lets the events caused by the change of tab be handled before the picture is taken.
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/" + x.Fisier, &why)) << why.toStdString();
    }
}
} // namespace
