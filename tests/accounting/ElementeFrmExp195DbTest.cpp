// The element window's kinds, base descriptor, projects with their levels and document templates over the
// sandbox, shown headless, each chosen through its search and saved back to the server.
#include "accounting/expertise/ElementeFrm.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"
#include "tests/support/SearchWindow.h"

#include "accounting/payments/NElementeDB.h"
#include "nomenclatures/NDescriptoriDB.h"

#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"

#include <memory>
#include <vector>

namespace
{
// Each test opens the window on element 100 and makes its choices through real search windows,
// then compares the datasets and, after NetPost, the rows on the server. Alege queues the answer
// for the next search, so it has to come before the call that opens that search. Proiect sets the
// line a choice applies to, and Proiecte and Val give the result as one comparable string. Only
// the browse list is positioned in SetUp; a test that changes something calls NetEdit itself.
class ElementeExp195 : public LunaLucru
{
protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        unattended_ = MsgDlgUnattended;
        MsgDlgUnattended = true;
        desk_ = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        QlvSearchFormsInstall();
        // every right granted, checked against a synchronised session
        sincron_ = Qlv32_DataSincron;
        Qlv32_DataSincron = true;
        userCode_ = QLVDB_UserCode;
        QLVDB_UserCode = 0;
        Exec("INSERT INTO analiza (codanaliza, den_analiza) VALUES (7, 'P7'), (8, 'P8'), (9, 'P9')");
        Exec("INSERT INTO descriptori (coddescriptor, den_descriptor, tip) VALUES (1, 'Subunitati', 70), "
             "(2, 'Gestiuni', 86)");
        // the levels of project 8, and one of project 9
        Exec("INSERT INTO analiza1 (codanaliza1, codanaliza, coddescriptor, indexlocal) VALUES (1, 8, 1, 1), "
             "(2, 8, 2, 2), (3, 9, 1, 5)");
        Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (35, 'Nota contabila'), (36, 'Mijloace fixe') "
             "ON CONFLICT DO NOTHING");
        Exec("INSERT INTO elemente (codelement, den_element, tip, cv) VALUES (100, 'Materiale', 1, 1)");
        // The element starts with projects 7 and 9, both at level 0, so Proiecte would give "7:0
        // 9:0". Project 8 is left free to be chosen.
        Exec("INSERT INTO elementea (codelementa, codanaliza, codelement, nodmaximanaliza1) VALUES (1, 7, 100, 0), "
             "(2, 9, 100, 0)");
        Exec("INSERT INTO elementem (codelementm, codelement, tipdoc) VALUES (1, 100, 35)");
        TQlvDBModule::AllocModule(ElementeDB, &TElementeDB::Make, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codelement FROM elemente ORDER BY 1", "PKG_ELEMENTE");
        // The browse list must stand on element 100 before it becomes the current view, since Open
        // loads the element the list points to.
        EXPECT_TRUE(list->Go(100));
        ElementeDB->Elemente->SetConnection(conn);
        ElementeDB->Elemente->SetCurrentView(list.get());
        ElementeDB->Elemente->Open();
        frm = std::make_unique<TFrmElemente>(nullptr);
        frm->Show();

    }
    void TearDown() override
    {
        frm.reset();
        TQlvDBMasterTable *e = ElementeDB->Elemente;
        // A test that stops at a failed assertion leaves the element in edit, so the edit is
        // cancelled while the view is still attached.
        if (e->NetState() == dsNetEdit || e->NetState() == dsNetInsert)
            e->NetCancel();
        e->SetCurrentView(nullptr);
        while (ElementeDB)
            TQlvDBModule::ReleaseModule(ElementeDB);
        // SetUp does not allocate this module; it comes into being while the window is used, and
        // is released here so that its CodAnaliza does not reach the next test.
        while (DBDescriptori)
            TQlvDBModule::ReleaseModule(DBDescriptori);
        list.reset();
        MsgHolderLineListener = nullptr;
        MsgDlgUnattended = unattended_;
        Quelvar_DeskTopApp = desk_;
        Qlv32_DataSincron = sincron_;
        QLVDB_UserCode = userCode_;
        LunaLucru::TearDown();
    }
    // The search that opens next picks the row whose Camp is Valoare (0: closed without a choice), after
    // noting the codes it offered.
    void Alege(const char *Camp, int64_t Valoare, std::vector<int64_t> *Oferite = nullptr)
    {
        // The handler runs later, inside the search, so the arguments are captured by copy.
        // Oferite is copied as a pointer only, and its vector must live until the search has
        // closed.
        testsupport::LaCautare(h,
                               [=, this](TQlvDBSearchBaseForm &sf, TDataSet *v)
                               {
                                   // The walk leaves the cursor at the end, so the codes are noted
                                   // before the choice moves it to the wanted row.
                                   if (Oferite)
                                       for (v->First(); !v->Eof(); v->Next())
                                           Oferite->push_back(v->FieldByName(Camp)->AsLargeInt());
                                   if (Valoare)
                                       testsupport::Alege(h, sf, Camp, Valoare);
                               });
    }
    // The assertion ends only this helper, not the test that called it.
    void Proiect(int64_t Cod)
    {
        ASSERT_TRUE(ElementeDB->ElementeA->Locate("CODANALIZA", Variant(static_cast<long long>(Cod))));
    }
    // The element's projects as "project:level" in their order.
    String Proiecte()
    {
        String r;
        TDataSet *a = ElementeDB->ElementeA;
        // The walk leaves the cursor after the last line, so a test has to call Proiect again
        // before its next choice.
        for (a->First(); !a->Eof(); a->Next())
            r += (r.isEmpty() ? "" : " ") + a->FieldByName("CODANALIZA")->AsString() + ":" +
                 a->FieldByName("NODMAXIMANALIZA1")->AsString();
        return r;
    }
    String Val(const String &sql) { return Scalar(conn, sql); }

    std::vector<String> mesaje;
    std::unique_ptr<BrowseList> list;
    std::unique_ptr<TFrmElemente> frm;
    platform::testing::Harness h;
    bool unattended_ = true, desk_ = false, sincron_ = false;
    int64_t userCode_ = 0;
};

TEST_F(ElementeExp195, TheKindsAndTheBaseDescriptorAreShownAndSaved)
{
    // browsed, then in edit
    EXPECT_EQ(frm->RTip->ItemIndex(), 1) << "Element de venit";
    // The item index equals the stored value, 1 in both groups here. The same check is repeated
    // after NetEdit because the change of state must not lose the selection.
    EXPECT_EQ(frm->RCV->ItemIndex(), 1) << "Venit";
    ElementeDB->Elemente->NetEdit();
    EXPECT_EQ(frm->RTip->ItemIndex(), 1);
    EXPECT_EQ(frm->RCV->ItemIndex(), 1);
    EXPECT_EQ(frm->RTip->Items()->Strings(2), String("Element bifunctional"));
    EXPECT_EQ(frm->RCV->Items()->Strings(0), String("Cheltuiala"));
    ASSERT_TRUE(frm->DCDescript->EnsureConnected());
    TDataSet *d = frm->DCDescript->DataSet();
    if (!d->Active())
        d->Open();
    EXPECT_TRUE(d->Locate("CODDESCRIPTOR", Variant(2LL))) << "the base descriptor is chosen among the descriptors";
    // The clicks must reach the fields: radio 2 gives TIP 2 and radio 0 gives CV 0, both different
    // from the 1 they started with.
    h.Click(frm->RTip->RadioByIndex(2));
    h.Click(frm->RCV->RadioByIndex(0));
    TDataSet *e = ElementeDB->Elemente;
    // The clicks may already have put the dataset in edit, so Edit is called only when it is not.
    if (e->State() != dsEdit)
        e->Edit();
    e->FieldByName("CODDESCRIPTORBAZA")->SetAsLargeInt(2);
    EXPECT_EQ(e->FieldByName("TIP")->AsInteger(), 2);
    EXPECT_EQ(e->FieldByName("CV")->AsInteger(), 0);
    ElementeDB->Elemente->NetPost();
    // One string covers the three columns: kind 2, CV 0, base descriptor 2. It is read with SQL,
    // so it shows what NetPost wrote and not what the dataset holds.
    EXPECT_EQ(Val("SELECT tip || ' ' || cv || ' ' || coddescriptorbaza FROM elemente WHERE codelement = 100"),
              String("2 0 2"));
}

TEST_F(ElementeExp195, AProjectIsChosenOnceAndItsLevelFromItsOwnLevels)
{
    ElementeDB->Elemente->NetEdit();
    // project 7 becomes 8; on 9, project 8 cannot be taken again
    Proiect(7);
    Alege("CODANALIZA", 8);
    frm->AlegeProiect();
    // Nothing pending means that the search really opened; without this check a call that did
    // nothing would go unnoticed.
    EXPECT_EQ(h.PendingExpectations(), 0);
    ASSERT_NE(DBDescriptori, nullptr);
    EXPECT_EQ(DBDescriptori->CodAnaliza, 8) << "the levels follow the line's project";
    EXPECT_EQ(ElementeDB->ElementeA->FieldByName("DEN_ANALIZA")->AsString(), String("P8"));
    EXPECT_EQ(Proiecte(), String("8:0 9:0"));
    Proiect(9);
    // Project 8 is already on the other line, so the choice is made in the search but the line
    // must keep project 9.
    Alege("CODANALIZA", 8);
    frm->AlegeProiect();
    EXPECT_EQ(Proiecte(), String("8:0 9:0"));
    // the level of project 8's line: only its own levels are offered
    Proiect(8);
    std::vector<int64_t> niveluri;
    // Project 9's only level is 5, so a search not limited to the line's project would offer 1, 2
    // and 5.
    Alege("INDEXLOCAL", 2, &niveluri);
    frm->AlegeNivel();
    EXPECT_EQ(niveluri, (std::vector<int64_t>{1, 2}));
    // The level chosen is stored as its INDEXLOCAL, and only on the line of project 8.
    EXPECT_EQ(Proiecte(), String("8:2 9:0"));
    ElementeDB->Elemente->NetPost();
    EXPECT_EQ(Val("SELECT string_agg(codanaliza || ':' || nodmaximanaliza1, ' ' ORDER BY codanaliza) FROM elementea "
                  "WHERE codelement = 100"),
              String("8:2 9:0"));
}

TEST_F(ElementeExp195, ATemplateIsAddedOnceAndOnlyWhileEditing)
{
    TDataSet *m = ElementeDB->ElementeM;
    // Linii is the number of templates expected after the case. The cases share one element and
    // run in order, so each count builds on the one before.
    struct Caz
    {
        const char *Ce;
        bool Editare;
        int64_t Macheta;
        int Linii;
    };
    const Caz cazuri[] = {
        {"not being edited: the stop sign only", false, 36, 1},
        {"a template already there", true, 35, 1},
        {"a new template", true, 36, 2},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Ce);
        // The first case must find the element only browsed; the second puts it in edit, and the
        // third goes on in the same edit.
        if (c.Editare && ElementeDB->Elemente->NetState() != dsNetEdit)
            ElementeDB->Elemente->NetEdit();
        Alege("CODMACHETA", c.Macheta);
        frm->AlegeMacheta(frm->bAddM);
        // The search is expected to open even when the element is not being edited; it is the
        // adding of the chosen template that is held back.
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(m->RecordCount(), c.Linii);
        if (!c.Editare)
            EXPECT_NE(W, nullptr) << "the stop sign is shown";
    }
    // A new template is added at the end, after 35.
    m->Last();
    EXPECT_EQ(m->FieldByName("TIPDOC")->AsLargeInt(), 36);
    // The name column is compared trimmed, so padding of the stored text does not matter.
    EXPECT_EQ(Trim(m->Fields(3)->AsString()), String("Mijloace fixe"));
    ElementeDB->Elemente->NetPost();
    EXPECT_EQ(Val("SELECT string_agg(tipdoc::text, ' ' ORDER BY tipdoc) FROM elementem WHERE codelement = 100"),
              String("35 36"));
}
} // namespace
