// The project card on the sandbox: levels moved and refused while nodes stand on them, nodes added level by
// level through the values lookup, used nodes deactivated with their subtree instead of deleted, and the free
// nodes of a project without levels.
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NAnalizaFrm.h"
#include "nomenclatures/NDescriptoriDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <vector>

// Drives the project card through the headless harness and checks the tree, the module's tables
// and the stored rows. Tests insert their data with SQL and work in a callback that runs while the
// card is modal; OnCard opens the card and saves after the callback, so later queries see stored
// data. Windows opened from the card block the caller, so their answers are registered beforehand
// with AlegeValori, Raspunde or ExpectModal. Levels are rows of Analiza1, nodes are rows of
// AnalizaNod, and a node points to its level by codanaliza1.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class AnalizaCard : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        // Set after InstallFrameworkHooks, so the recorder stays in place whatever hooks that call
        // installs.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        ScrieConstanta(conn, 98951, "ProiectAnaliza", "0");
        ScrieConstanta(conn, 98952, "ChooseAnaliza", "0");
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        // Built after the two constants are written, so their values are there to be read.
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1000, 760);
        Application->SetMainForm(main);
        // two descriptors with values, and two more for a deeper project
        conn->ExecSQL("INSERT INTO descriptori (coddescriptor, den_descriptor, simbol, tip) VALUES "
                      "(9601, 'Regiuni', 'R', 0), (9602, 'Orase', 'O', 0), (9603, 'Clienti', 'C', 0), "
                      "(9604, 'Produse', 'P', 0), (9605, 'Canale', 'K', 0)");
        conn->ExecSQL("INSERT INTO descriptori1 (coddescriptor1, coddescriptor, valoare, codasociat) VALUES "
                      "(960101, 9601, 'Nord', 0), (960102, 9601, 'Sud', 0), (960201, 9602, 'Iasi', 0), "
                      "(960202, 9602, 'Cluj', 0)");
        // The module and its view come last, once the connection, the constants and the working
        // month are in place.
        TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, conn);
        view.reset(AnalizaDB->ViewMare->GetView(1));
        view->Open();
    }
    void TearDown() override
    {
        // The view was obtained from the module, so it is freed before the module is released.
        view.reset();
        while (AnalizaDB)
            TQlvDBModule::ReleaseModule(AnalizaDB);
        // The application lets go of the main form before the form is deleted.
        Application->SetMainForm(nullptr);
        delete main;
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // A project with its root node (code cod * 100) and levels on the descriptors given, numbered in order.
    void Proiect(int cod, const std::vector<int> &Descriptori)
    {
        // The single arg fills both places of %1, so project 92 is named "Proiect 92", the text
        // its root node shows in the tree.
        conn->ExecSQL(QString("INSERT INTO analiza (codanaliza, den_analiza, inactiv, tip) VALUES (%1, 'Proiect %1', "
                              "0, 0)")
                          .arg(cod));
        conn->ExecSQL(QString("INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte, indexlocal, inactiv) "
                              "VALUES (%1, %2, 0, 1, 0)")
                          .arg(cod * 100)
                          .arg(cod));
        int i = 0;
        for (int d : Descriptori)
        {
            ++i;
            // Level codes are cod * 10 plus the position: project 91 gets 911, 912 and so on. More
            // than ten levels would run into the codes of project 92, which start at 921.
            conn->ExecSQL(QString("INSERT INTO analiza1 (codanaliza1, codanaliza, coddescriptor, indexlocal) VALUES "
                                  "(%1, %2, %3, %4)")
                              .arg(cod * 10 + i)
                              .arg(cod)
                              .arg(d)
                              .arg(i));
        }
    }
    // Runs body inside the card's modal loop with the project in edit and the tree loaded, then
    // saves and closes. EditOneRecord returns only after that, so a caller may query the database
    // on the next line. The table is passed to body, which may also post by itself.
    void OnCard(int64_t cod, const std::function<void(TFrmAnaliza *, TQlvDBMasterTable *)> &body)
    {
        bool seen = false;
        // Reopened so that the view has the projects inserted by SQL since it was last read.
        view->Close();
        view->Open();
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmAnaliza *>(&m);
                ASSERT_NE(f, nullptr) << m.ClassName().toStdString();
                TQlvDBMasterTable *t = AnalizaDB->Analiza;
                // NetEdit is called only from browsing, since the card may already have put the
                // project in edit.
                if (t->NetState() == dsNetBrowse)
                    t->NetEdit();
                f->InitTree();
                body(f, t);
                // Skipped when body has already saved or left the edit.
                if (t->NetState() != dsNetBrowse)
                    t->NetPost();
                m.SetModalResult(mrOk);
            });
        AnalizaDB->ViewMare->EditOneRecord(1, nullptr, 0, cod, true, false, nullptr);
        // If the card never opened, the first recorded message is printed as the likely reason.
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    }
    // The levels as descriptor:number, by descriptor.
    static String Niveluri()
    {
        TDataSet *d = AnalizaDB->Analiza1;
        std::vector<std::pair<int64_t, int64_t>> v;
        for (d->First(); !d->Eof(); d->Next())
            v.emplace_back(d->FieldByName("CodDescriptor")->AsLargeInt(), d->FieldByName("IndexLocal")->AsLargeInt());
        // Sorted here because the table's own order may change with the numbers; the expected
        // strings then differ only in the numbers.
        std::sort(v.begin(), v.end());
        String s;
        for (const auto &[k, i] : v)
            s += (s.isEmpty() ? "" : ",") + String::number(k) + ":" + String::number(i);
        return s;
    }
    // Moves the level of descriptor Descriptor to number Nou by typing the number, as the grid does.
    static void Muta(int Descriptor, int Nou)
    {
        TDataSet *l = AnalizaDB->Analiza1;
        ASSERT_TRUE(l->Locate("CodDescriptor", Variant(Descriptor)));
        l->Edit();
        l->FieldByName("IndexLocal")->SetAsInteger(Nou);
        // Writing the number can itself bring the table back to browsing, so Post is called only
        // while the row is still being edited.
        if (l->State() != dsBrowse)
            l->Post();
    }
    static TTreeNode *NodArbore(TFrmAnaliza *f, const String &Text)
    {
        // GetNext goes through the whole tree, children included, so a node is found at any depth.
        // The first node with this text wins; null means there is none.
        for (TTreeNode *n = f->tvAnaliza->Items()->GetFirstNode(); n; n = n->GetNext())
            if (n->Text() == Text)
                return n;
        return nullptr;
    }
    static TTreeNode *NodArbore(TFrmAnaliza *f, int64_t Cod)
    {
        // Null means that the node is not in the tree, which is how the tests recognise hidden and
        // deleted nodes.
        for (TTreeNode *n = f->tvAnaliza->Items()->GetFirstNode(); n; n = n->GetNext())
            if (TFrmAnaliza::CodNod(n) == Cod)
                return n;
        return nullptr;
    }
    // The values lookup answers by choosing the values given, one after another, then closes.
    void AlegeValori(const std::vector<String> &Valori, std::vector<String> *Oferite = nullptr)
    {
        // Only registers the answer: the callback runs later, when the window opens. The values
        // are therefore copied into it, while Oferite is a plain pointer and the caller's list
        // must live until then.
        h.ExpectModal(
            [this, Valori, Oferite](TCustomForm &m)
            {
                auto *s = dynamic_cast<TQlvSForm *>(&m);
                ASSERT_NE(s, nullptr) << m.ClassName().toStdString();
                // Pending messages are handled first, so the window has finished opening before
                // its table is read.
                h.ProcessMessages();
                TDataSet *d = s->Grid->GetTable();
                if (Oferite)
                    for (d->First(); !d->Eof(); d->Next())
                        Oferite->push_back(d->FieldByName("VALOARE")->AsString());
                for (const String &v : Valori)
                {
                    ASSERT_TRUE(d->Locate("VALOARE", Variant(v))) << v.toStdString();
                    // An accepted value does not close this lookup, so several can be chosen in
                    // turn and the Cancel below ends it. Values already chosen stay chosen.
                    h.Key(s->Grid, VK_RETURN);
                }
                m.SetModalResult(mrCancel);
            });
    }
    void Raspunde(bool Da, String *Intrebare = nullptr)
    {
        h.ExpectModal(
            [this, Da, Intrebare](TCustomForm &f)
            {
                // The cast to a reference throws if the window that opened is not a message form.
                auto &m = dynamic_cast<TMessageForm &>(f);
                // The question is copied before the click, which closes the window.
                if (Intrebare)
                    *Intrebare = m.MsgLAbel->Caption();
                h.Click(Da ? m.BtnDa : m.BtnNu);
            });
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TDataSet> view;
    std::unique_ptr<TKConst> k_;
    TForm *main = nullptr;
    std::vector<String> shown;
    Harness h;
};

TEST_F(AnalizaCard, LevelsMoveBetweenTheOthersUnlessNodesStandInTheWay)
{
    Proiect(91, {9601, 9602, 9603, 9604});
    OnCard(91,
           [&](TFrmAnaliza *, TQlvDBMasterTable *)
           {
               // Moving 9603 from 3 to 1 pushes 9601 and 9602 one place down; 9604, behind the old
               // place, keeps 4.
               Muta(9603, 1);
               EXPECT_EQ(Niveluri(), "9601:2,9602:3,9603:1,9604:4");
               // Number 9 is cut to 4, the count of levels. The three levels behind 9603 each move
               // up by one, so 9604 goes from 4 to 3.
               Muta(9603, 9);
               EXPECT_EQ(Niveluri(), "9601:1,9602:2,9603:4,9604:3") << "past the last level: the last";
               Muta(9601, 1);
               EXPECT_EQ(Niveluri(), "9601:1,9602:2,9603:4,9604:3") << "the same number";
           });
    EXPECT_EQ(Val("SELECT string_agg(coddescriptor || ':' || indexlocal, ',' ORDER BY coddescriptor) FROM analiza1 "
                  "WHERE codanaliza = 91"),
              "9601:1,9602:2,9603:4,9604:3");
    EXPECT_TRUE(shown.empty());

    // a node on the level of 9602 (number 2)
    conn->ExecSQL("INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte, codanaliza1, coddescriptor1, "
                  "indexlocal, inactiv) VALUES (9111, 91, 9100, (SELECT codanaliza1 FROM analiza1 WHERE codanaliza = "
                  "91 AND coddescriptor = 9602), 960201, 2, 0)");
    OnCard(91,
           [&](TFrmAnaliza *f, TQlvDBMasterTable *)
           {
               const char *folosit = "Aceasta inregistrare este folosita deja in proiectul de analiza !!!";
               // The first case moves the used level itself. The second moves an unused level onto
               // number 2, which would push the used one away. Both must leave the numbers as they
               // were and show one message.
               struct Caz
               {
                   int Descriptor, Nou;
                   const char *Mesaj;
               } const cazuri[] = {
                   {9602, 4, folosit},
                   {9604, 2, "Noua pozitie este deja rezervata pt. inregistrari deja folosite in proiectul de "
                             "analiza !!!"},
               };
               for (const Caz &c : cazuri)
               {
                   SCOPED_TRACE(c.Descriptor);
                   shown.clear();
                   Muta(c.Descriptor, c.Nou);
                   EXPECT_EQ(Niveluri(), "9601:1,9602:2,9603:4,9604:3");
                   ASSERT_EQ(shown.size(), 1u);
                   EXPECT_EQ(shown[0], c.Mesaj);
               }
               // a used level is neither deleted nor given another descriptor
               shown.clear();
               ASSERT_TRUE(AnalizaDB->Analiza1->Locate("CodDescriptor", Variant(9602)));
               f->bDelAnaliza1Click();
               // Counted beforehand because the card itself is already in the history.
               const size_t modale = h.ModalHistory().size();
               f->grdAnaliza1EditButtonClick();
               EXPECT_EQ(h.ModalHistory().size(), modale) << "no lookup opens";
               EXPECT_EQ(shown, (std::vector<String>{folosit, folosit}));
               // an unused one is deleted and the others renumbered
               ASSERT_TRUE(AnalizaDB->Analiza1->Locate("CodDescriptor", Variant(9601)));
               // Deleting an unused level is allowed even when it renumbers a used one: 9602 goes
               // from 2 to 1, 9604 from 3 to 2 and 9603 from 4 to 3.
               f->bDelAnaliza1Click();
               EXPECT_EQ(Niveluri(), "9602:1,9603:3,9604:2");
               // "+": every descriptor chosen is a new level, one already on a level is not added again
               h.ExpectModal(
                   [this](TCustomForm &m)
                   {
                       auto *s = dynamic_cast<TQlvSForm *>(&m);
                       ASSERT_NE(s, nullptr) << m.ClassName().toStdString();
                       h.ProcessMessages();
                       TDataSet *d = s->Grid->GetTable();
                       // 9602 already has a level and 9601 is chosen twice, so only one level is
                       // added, at the end with number 4.
                       for (int cod : {9602, 9601, 9601})
                       {
                           ASSERT_TRUE(d->Locate("CODDESCRIPTOR", Variant(cod)));
                           h.Key(s->Grid, VK_RETURN);
                       }
                       m.SetModalResult(mrCancel);
                   });
               h.Click(f->bAddAnaliza1);
               EXPECT_EQ(Niveluri(), "9601:4,9602:1,9603:3,9604:2");
               f->flgSelMulti = true;
               EXPECT_FALSE(f->OnChooseDescriptor(0, String()));
               // The flag is put back before the next step, where an accepted choice has to close
               // the lookup.
               f->flgSelMulti = false;
               // an unused level takes another descriptor; one already on a level is refused, the lookup open
               ASSERT_TRUE(AnalizaDB->Analiza1->Locate("CodDescriptor", Variant(9603)));
               h.ExpectModal(
                   [this](TCustomForm &m)
                   {
                       auto *s = dynamic_cast<TQlvSForm *>(&m);
                       ASSERT_NE(s, nullptr) << m.ClassName().toStdString();
                       h.ProcessMessages();
                       TDataSet *d = s->Grid->GetTable();
                       // 9604 already stands on level 2, so Enter is refused; 9605 is on no level,
                       // so the second Enter is accepted and closes the window.
                       ASSERT_TRUE(d->Locate("CODDESCRIPTOR", Variant(9604)));
                       h.Key(s->Grid, VK_RETURN);
                       EXPECT_EQ(m.ModalResult(), mrNone) << "refused: still open";
                       ASSERT_TRUE(d->Locate("CODDESCRIPTOR", Variant(9605)));
                       h.Key(s->Grid, VK_RETURN);
                       // Closes the window by hand after a failure, so the modal loop ends and the
                       // test fails instead of hanging.
                       if (m.ModalResult() == mrNone)
                       {
                           ADD_FAILURE() << "the lookup stayed open";
                           m.SetModalResult(mrCancel);
                       }
                   });
               f->grdAnaliza1EditButtonClick();
               // The row of 9603 is changed in place: 9605 takes over its number 3 and no level is
               // added.
               EXPECT_EQ(Niveluri(), "9601:4,9602:1,9604:2,9605:3");
               ASSERT_TRUE(AnalizaDB->Analiza1->Locate("CodDescriptor", Variant(9605)));
               EXPECT_EQ(AnalizaDB->Analiza1->FieldByName("Den_Descriptor")->AsString(), "Canale");
           });
    EXPECT_EQ(Val("SELECT string_agg(coddescriptor || ':' || indexlocal, ',' ORDER BY coddescriptor) FROM analiza1 "
                  "WHERE codanaliza = 91"),
              "9601:4,9602:1,9604:2,9605:3");
    // The level went from number 2 to 1 in between, and the node still leads to descriptor 9602
    // because it is tied to the level's code and not to its number.
    EXPECT_EQ(Val("SELECT l.coddescriptor FROM analizanod n JOIN analiza1 l ON l.codanaliza1 = n.codanaliza1 "
                  "WHERE n.codanalizanod = 9111"),
              "9602")
        << "the node keeps its level";
}

TEST_F(AnalizaCard, NodesTakeTheValuesOfTheNextLevelsDescriptorEachOnceUnderAParent)
{
    Proiect(92, {9601, 9602});
    OnCard(92,
           [&](TFrmAnaliza *f, TQlvDBMasterTable *)
           {
               // the node table reopened under the tree keeps the module's indexes
               TDataSet *noduri = AnalizaDB->AnalizaNod;
               noduri->Close();
               noduri->Open();
               EXPECT_EQ(noduri->IndexName(), "Index");
               // The tree was built before the table was closed, so it is loaded again from the
               // reopened rows.
               f->InitTree();
               TTreeNode *root = NodArbore(f, 9200);
               ASSERT_NE(root, nullptr);
               EXPECT_EQ(root->Text(), "Proiect 92");
               // The selected node is the parent of what the button adds, and its depth decides
               // which level's values are offered.
               f->tvAnaliza->SetSelected(root);
               std::vector<String> oferite;
               // The second "Nord" must add nothing, so three key presses give two children.
               AlegeValori({"Nord", "Nord", "Sud"}, &oferite);
               h.Click(f->tvAnaliza->ImplaceButton());
               std::sort(oferite.begin(), oferite.end());
               EXPECT_EQ(oferite, (std::vector<String>{"Nord", "Sud"})) << "the first level's values";
               ASSERT_EQ(root->Count(), 2) << "Nord once";
               TTreeNode *nord = NodArbore(f, "Nord");
               ASSERT_NE(nord, nullptr);
               f->tvAnaliza->SetSelected(nord);
               // AlegeValori appends to the list, so the values of the first lookup are removed.
               oferite.clear();
               AlegeValori({"Iasi"}, &oferite);
               h.Click(f->tvAnaliza->ImplaceButton());
               std::sort(oferite.begin(), oferite.end());
               EXPECT_EQ(oferite, (std::vector<String>{"Cluj", "Iasi"})) << "the second level's values";
               TTreeNode *iasi = NodArbore(f, "Iasi");
               ASSERT_NE(iasi, nullptr);
               EXPECT_EQ(iasi->Parent(), nord);
               // the last level has no children: no lookup
               f->tvAnaliza->SetSelected(iasi);
               const size_t modale = h.ModalHistory().size();
               f->tvAnalizaImplaceBtnClick();
               EXPECT_EQ(h.ModalHistory().size(), modale);
           });
    // Each node is written as value<parent's value@descriptor of its level, with "root" where the
    // parent has no value. The root itself drops out, because the inner join needs a
    // coddescriptor1.
    EXPECT_EQ(Val("SELECT string_agg(v.valoare || '<' || COALESCE(p.coddescriptor1::text, 'root') || '@' || "
                  "l.coddescriptor, ',' ORDER BY v.valoare) FROM analizanod n JOIN descriptori1 v ON "
                  "v.coddescriptor1 = n.coddescriptor1 JOIN analizanod p ON p.codanalizanod = n.nodparinte "
                  "JOIN analiza1 l ON l.codanaliza1 = n.codanaliza1 WHERE n.codanaliza = 92")
                  .toStdString(),
              "Iasi<960101@9602,Nord<root@9601,Sud<root@9601");
}

// root 9300 > 9301 > 9302 > 9303 (on a sales line); 9304 > 9305 beside them, unused
TEST_F(AnalizaCard, AUsedNodeIsDeactivatedWithItsSubtreeAndAnUnusedOneDeleted)
{
    // No descriptors are given, so the project has no levels and its nodes are free ones.
    Proiect(93, {});
    conn->ExecSQL("INSERT INTO analizanod (codanalizanod, codanaliza, nodparinte, simbolnod, dennod, indexlocal, "
                  "inactiv) VALUES (9301, 93, 9300, 'A', 'A', 2, 0), (9302, 93, 9301, 'A.B', 'B', 3, 0), "
                  "(9303, 93, 9302, 'A.B.C', 'C', 4, 0), (9304, 93, 9300, 'D', 'D', 5, 0), "
                  "(9305, 93, 9304, 'D.E', 'E', 6, 0)");
    conn->ExecSQL("INSERT INTO iesiri (codies, nrdoc) VALUES (9390, 'F1')");
    // Only the deepest node, 9303, is on a sales line. Deleting 9301 must still raise the
    // question, so use is looked for in the whole subtree.
    conn->ExecSQL("INSERT INTO iesiri1 (codies1, codies, codanalizanod) VALUES (93901, 9390, 9303)");
    OnCard(93,
           [&](TFrmAnaliza *f, TQlvDBMasterTable *)
           {
               ASSERT_NE(NodArbore(f, 9301), nullptr);
               // No keeps the node
               f->tvAnaliza->SetSelected(NodArbore(f, 9301));
               String intrebare;
               Raspunde(false, &intrebare);
               h.Click(f->bDelNod);
               EXPECT_TRUE(intrebare.contains("Vrei sa dezactivez nodul?")) << intrebare.toStdString();
               ASSERT_NE(NodArbore(f, 9301), nullptr);
               // Nodes are looked up by code before each use, so the test does not depend on tree
               // pointers surviving a rebuild.
               f->tvAnaliza->SetSelected(NodArbore(f, 9301));
               Raspunde(true);
               h.Click(f->bDelNod);
               for (int cod : {9301, 9302, 9303})
                   EXPECT_EQ(NodArbore(f, cod), nullptr) << "hidden: " << cod;
               // Deactivated nodes are left out of the tree until this button is clicked, so the
               // same three codes are found only after it.
               h.Click(f->BAscunse);
               for (int cod : {9301, 9302, 9303})
               {
                   TTreeNode *n = NodArbore(f, cod);
                   ASSERT_NE(n, nullptr) << cod;
                   // An inactive node is silver when the second flag is off. For an active node
                   // that flag decides between white and black, as the two checks below show.
                   EXPECT_EQ(TFrmAnaliza::CuloareNod(TFrmAnaliza::NodInactiv(n), false), clSilver);
               }
               EXPECT_EQ(TFrmAnaliza::CuloareNod(false, true), clWhite);
               EXPECT_EQ(TFrmAnaliza::CuloareNod(false, false), clBlack);
               // unused: gone with its child, no question asked
               f->tvAnaliza->SetSelected(NodArbore(f, 9304));
               // Neither 9304 nor its child 9305 is on a sales line, so no answer is registered
               // and the window count must not change.
               const size_t modale = h.ModalHistory().size();
               h.Click(f->bDelNod);
               EXPECT_EQ(h.ModalHistory().size(), modale);
               EXPECT_EQ(NodArbore(f, 9304), nullptr);
               EXPECT_EQ(NodArbore(f, 9305), nullptr);
               // the root is never changed
               f->tvAnaliza->SetSelected(NodArbore(f, 9300));
               // A Yes is put ready, and still the root stays in the tree and keeps inactiv 0 in
               // the query below.
               Raspunde(true);
               h.Click(f->bDelNod);
               ASSERT_NE(NodArbore(f, 9300), nullptr);
           });
    // 9304 and 9305 are missing from the expected list because their rows were deleted, while 9301
    // to 9303 are kept with inactiv 1.
    EXPECT_EQ(Val("SELECT string_agg(codanalizanod || ':' || inactiv, ',' ORDER BY codanalizanod) FROM analizanod "
                  "WHERE codanaliza = 93"),
              "9300:0,9301:1,9302:1,9303:1");
    OnCard(93,
           [&](TFrmAnaliza *f, TQlvDBMasterTable *)
           {
               // The card is opened anew and hides inactive nodes again, so without this click
               // 9302 would not be found.
               h.Click(f->BAscunse);
               f->tvAnaliza->SetSelected(NodArbore(f, 9302));
               Raspunde(true);
               h.Click(f->QlvDBButton1);
           });
    // Activating 9302 takes its child 9303 with it but not its parent: 9301 stays inactive.
    EXPECT_EQ(Val("SELECT string_agg(codanalizanod || ':' || inactiv, ',' ORDER BY codanalizanod) FROM analizanod "
                  "WHERE codanaliza = 93"),
              "9300:0,9301:1,9302:0,9303:0");
}

TEST_F(AnalizaCard, AFreeNodeShowsItsSymbolAndNameAndHandsItsTypeToItsSubtree)
{
    Proiect(94, {});
    OnCard(94,
           [&](TFrmAnaliza *f, TQlvDBMasterTable *)
           {
               TDataSet *n = AnalizaDB->AnalizaNod;
               f->tvAnaliza->SetSelected(NodArbore(f, 9400));
               // In a project without levels the button adds an empty node at once, with no
               // lookup, and selects it.
               h.Click(f->tvAnaliza->ImplaceButton());
               TTreeNode *nou = f->tvAnaliza->Selected();
               ASSERT_NE(nou, nullptr);
               EXPECT_EQ(nou->Text(), "? = ?");
               n->Edit();
               n->FieldByName("SimbolNod")->SetAsString("A1");
               n->FieldByName("DenNod")->SetAsString("Materiale");
               n->Post();
               // The tree node found before the edit is still the same one; its text follows the
               // saved symbol and name.
               EXPECT_EQ(nou->Text(), "A1 = Materiale");
               // a child and a grandchild under it
               h.Click(f->tvAnaliza->ImplaceButton());
               h.Click(f->tvAnaliza->ImplaceButton());
               // Each click selects the node it adds, so the second goes one step deeper. Counting
               // the root as 0, the new node is at 1, its child at 2 and the grandchild at 3.
               ASSERT_EQ(f->tvAnaliza->Selected()->Level(), 3);
               // The type is set on the upper node only; the 1 expected on the other two rows
               // below has to be passed down.
               f->tvAnaliza->SetSelected(nou);
               n->Edit();
               n->FieldByName("Tip")->SetAsInteger(1);
               if (n->State() != dsBrowse)
                   n->Post();
               // Pending messages are handled before the picture is taken, so the form is drawn in
               // its final state.
               h.ProcessMessages();
               String why;
               EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/FrmAnaliza.png", &why))
                   << why.toStdString();
           });
    // The two nodes added below got the symbol of their parent, A1, and the name "?". The
    // condition on nodparinte leaves out the root.
    EXPECT_EQ(Val("SELECT string_agg(COALESCE(simbolnod, '') || '=' || COALESCE(dennod, '') || ':' || tip, ',' "
                  "ORDER BY indexlocal) FROM analizanod WHERE codanaliza = 94 AND nodparinte <> 0"),
              "A1=Materiale:1,A1=?:1,A1=?:1");
}
} // namespace

namespace
{
TEST_F(AnalizaCard, ANodeOpensTheCardOfItsProject)
{
    Proiect(95, {9601});
    // Called before ShowRecord, which has to find the project card starting from a node field.
    InregistreazaAnalizaDoc();
    view->Close();
    view->Open();
    int64_t deschis = 0;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            ASSERT_NE(dynamic_cast<TFrmAnaliza *>(&m), nullptr) << m.ClassName().toStdString();
            // Read while the card is open, when the master table holds the record it shows.
            deschis = AnalizaDB->Analiza->FieldByName("CodAnaliza")->AsLargeInt();
            m.SetModalResult(mrCancel);
        });
    // 9500 is the root node of project 95, by the cod * 100 rule in Proiect, so the node's code
    // has to be turned into its project's before the card opens.
    AnalizaDB->ShowRecord(9500, "CODANALIZANOD");
    EXPECT_EQ(deschis, 95) << (shown.empty() ? std::string() : shown[0].toStdString());
}
} // namespace
