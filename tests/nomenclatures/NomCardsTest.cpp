// The cost centre and location type cards on the sandbox through the headless driver, and the address editor's
// locality lookup bound to the localities module's lookup view: a cost centre opened by code (document type 517) refuses a
// project listed twice and has no extension fields without their table; a new location type starts unrestricted
// and either box, when checked, empties both lists.
#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/FrmAdresa.h"
#include "nomenclatures/CursuriFrm.h"
#include "nomenclatures/NCentreCostDB.h"
#include "nomenclatures/NCursuriDB.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NTipSediiDB.h"
#include "nomenclatures/TipSediiFrm.h"

#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/utils/FrameworkHooks.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"
#include "session/ConstGlobals.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include <QImage>
#include <QTemporaryDir>

#include <set>
#include <vector>

// Opens the nomenclature cards and the address editor as modal windows and checks them from
// inside. In the card tests a module is allocated into its global pointer, its wide view is
// opened, and a handler is registered with the harness before the call that shows the card. The
// handler examines the form and the module's tables, then sets a modal result so that the opening
// call can return. What was stored is read afterwards with plain SQL. A flag set by the handler
// shows that the window appeared, since a handler that did not run would check nothing.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Prepares the process-wide state that forms and modules read, namely the main connection, user
// code, rights, message hook and main form. The modules live in globals that outlast a test, so
// TearDown has to let go of each one a test here may have caused to load.
class NomCards : public DataFixture
{
protected:
    // Order matters: the connection is opened and published as the main one, and the user code
    // set, before the rights are loaded, because GetDrepturiUser receives just the user number.
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        // Set after InstallFrameworkHooks so that this handler is the one left in place. Messages
        // are collected instead of displayed and answered with 1, so an unexpected one does not
        // stop the run and can be quoted when a test fails.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
    }
    // Takes things down from the outside in: main form, view, modules, hook, rights, then the base
    // fixture. The main form is detached before it is deleted, so Application is not left pointing
    // at freed memory.
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        delete main;
        // The view was made by a module's ViewMare, so it is destroyed while that module still
        // exists.
        view.reset();
        // Released in a loop until the global is null: a module can be allocated more than once,
        // by the test and by code it runs, and a single release would then leave it loaded for the
        // next test. The same holds for the loops below.
        while (CentreCostDB)
            TQlvDBModule::ReleaseModule(CentreCostDB);
        while (TipSediiDB)
            TQlvDBModule::ReleaseModule(TipSediiDB);
        while (DBLocalit)
            TQlvDBModule::ReleaseModule(DBLocalit);
        while (DBDescriptori)
            TQlvDBModule::ReleaseModule(DBDescriptori);
        while (CursuriDB)
            TQlvDBModule::ReleaseModule(CursuriDB);
        while (TemeDB)
            TQlvDBModule::ReleaseModule(TemeDB);
        while (DBPers)
            TQlvDBModule::ReleaseModule(DBPers);
        // The hook captures this fixture object; left in place, a later message would call into a
        // destroyed object.
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    // QTemporaryDir removes the folder with its contents when the fixture is destroyed; SetUp
    // points the application data path into it.
    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    // A member and not a local, so that TearDown can destroy it before the module is released,
    // even when an ASSERT ends the test early.
    std::unique_ptr<TDataSet> view;
    TForm *main = nullptr;
    Harness h;
    // Message texts in the order they came. A test clears the list before a step whose messages it
    // compares exactly.
    std::vector<String> shown;
};

// Starts with centre 51 holding project 61, adds project 62 through the card and expects both in
// the table. The two projects have different descriptors on level 1, 71 'Zona' and 72 'Produs', so
// a grid that read the levels of the wrong project would show the wrong name.
TEST_F(NomCards, CostCentreOpenedByCodeRefusesAProjectListedTwice)
{
    // The whole table is emptied, not just the rows of centre 51, because the row inserted below
    // uses the fixed key 1, which a row of another centre could already hold.
    conn->ExecSQL("DELETE FROM centrecosta");
    conn->ExecSQL("DELETE FROM centrecost WHERE codcentru = 51");
    conn->ExecSQL("INSERT INTO centrecost (codcentru, simbol, denumire, tipchelt, tipaloc, inactiv) VALUES "
                  "(51, 'ATL', 'Atelier', 12, 1, 0)");
    conn->ExecSQL("DELETE FROM analiza WHERE codanaliza IN (61, 62)");
    conn->ExecSQL("INSERT INTO analiza (codanaliza, den_analiza) VALUES (61, 'Proiect A'), (62, 'Proiect B')");
    // The last value is a level number, not a descriptor code: it is matched with indexlocal in
    // analiza1, so level 1 of project 61 leads to descriptor 71.
    conn->ExecSQL("INSERT INTO centrecosta (codcentrecosta, codcentru, codanaliza, coddescriptor) VALUES "
                  "(1, 51, 61, 1)");
    // level 1 is a different descriptor in each project
    conn->ExecSQL("DELETE FROM analiza1 WHERE codanaliza IN (61, 62)");
    conn->ExecSQL("DELETE FROM descriptori WHERE coddescriptor IN (71, 72)");
    conn->ExecSQL("INSERT INTO descriptori (coddescriptor, den_descriptor, simbol) VALUES (71, 'Zona', 'Z'), "
                  "(72, 'Produs', 'P')");
    conn->ExecSQL("INSERT INTO analiza1 (codanaliza1, codanaliza, coddescriptor, indexlocal) VALUES "
                  "(61001, 61, 71, 1), (62001, 62, 72, 1)");
    TQlvDBModule::AllocModule(CentreCostDB, &TCentreCostDB::Make, conn);
    view.reset(CentreCostDB->ViewMare->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmCentreCost *>(&m);
            // A failed ASSERT returns from this lambda only, not from the test; it guards the uses
            // of f that follow.
            ASSERT_NE(f, nullptr);
            TQlvDBMasterTable *t = CentreCostDB->CentreCost;
            EXPECT_EQ(t->FieldByName("SIMBOL")->AsString(), "ATL");
            // the cost type at firm level and the allocation show as chosen
            EXPECT_EQ(f->rgTipCheltFirma->ItemIndex(), 2) << t->FieldByName("TIPCHELT")->Text().toStdString();
            EXPECT_EQ(f->rgTipCheltGest->ItemIndex(), -1);
            EXPECT_EQ(f->rgTipAloc->ItemIndex(), 1) << t->FieldByName("TIPALOC")->Text().toStdString();
            EXPECT_FALSE(f->chkInactiv->Checked());
            EXPECT_EQ(f->DSProiecte->DataSet(), CentreCostDB->CentreA);
            EXPECT_EQ(CentreCostDB->CentreA->RecordCount(), 1);
            // The card may already be in edit when the handler starts, so NetEdit is called just
            // from the browse state.
            if (t->NetState() == dsNetBrowse)
                t->NetEdit();
            // a second row may not take the project of the first
            f->Adauga();
            EXPECT_FALSE(f->AlegeProiect(61));
            EXPECT_TRUE(f->AlegeProiect(62));
            // The row is filled by field position: 2 takes the project code, 3 the level number.
            // Level 1 of project 62 is descriptor 72, which is why the grid is expected to show
            // 'Produs' below.
            CentreCostDB->CentreA->Fields(2)->SetAsLargeInt(62);
            CentreCostDB->CentreA->Fields(3)->SetAsLargeInt(1);
            CentreCostDB->CentreA->Post();
            // the grid names the project and the level of each row's own project
            TQlvDBColumn *proiect = f->GProiecte->Column(0), *nivel = f->GProiecte->Column(1);
            CentreCostDB->CentreA->Last();
            EXPECT_EQ(f->GProiecte->CellText(proiect), "Proiect B");
            EXPECT_EQ(f->GProiecte->CellText(nivel), "Produs");
            // the first row may keep its own project
            CentreCostDB->CentreA->First();
            EXPECT_EQ(f->GProiecte->CellText(proiect), "Proiect A");
            EXPECT_EQ(f->GProiecte->CellText(nivel), "Zona");
            // drawn while the first row is current, each row names the level of its own project
            {
                // Moving the link's active record changes which buffered row the grid reads
                // without moving the dataset itself. The level text therefore has to come from the
                // row being drawn; text taken from the current row would give 'Zona' twice. The
                // old position is put back because the next steps work on the first row.
                TGridDataLink *link = f->GProiecte->DataLink();
                const int curent = link->ActiveRecord();
                std::vector<String> niveluri;
                for (int r = 0; r < link->RecordCount(); ++r)
                {
                    link->SetActiveRecord(r);
                    niveluri.push_back(f->GProiecte->CellText(nivel));
                }
                link->SetActiveRecord(curent);
                EXPECT_EQ(niveluri, (std::vector<String>{"Zona", "Produs"}));
            }
            // The duplicate check has to leave out the current row: 61 was refused to the new row
            // earlier, yet is accepted here, on the row that already holds it.
            EXPECT_TRUE(f->AlegeProiect(61));
            CentreCostDB->CentreA->Post();
            shown.clear();
            f->InformatiiSuplimentare();
            EXPECT_EQ(shown, (std::vector<String>{
                                 "Nu ai definit structura tabelelor configurabile pentru acest tip de document"}));
            // Focus is put on a known control and pending messages are handled before the grab, so
            // the picture does not depend on where the earlier steps left the focus.
            f->rgTipAloc->SetFocus();
            h.ProcessMessages();
            String why;
            EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/FrmCentreCost.png", &why))
                << why.toStdString();
            // Has to come before the card closes, since the query at the end of the test expects
            // to find the new row stored.
            t->NetPost();
            m.SetModalResult(mrOk);
        });
    CentreCostDB->ShowRecord(51, "CODCENTRU");
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    // Joining the codes in order gives one text to compare: a lost, extra or repeated project
    // would change "61,62".
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codanaliza::text, ',' ORDER BY codanaliza) FROM centrecosta "
                           "WHERE codcentru = 51"),
              "61,62");
}

// Follows one new, unsaved type through two clicks. ICLASA starts at 1 with the class list closed,
// the first click turns it to 0 and opens the list, and the second click sets CONTRONLY and closes
// it again.
TEST_F(NomCards, LocationTypeCardEmptiesTheListsWhenABoxIsChecked)
{
    TQlvDBModule::AllocModule(TipSediiDB, &TTipSediiDB::Make, conn);
    view.reset(TipSediiDB->ViewMare->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TETipSediiFrm *>(&m);
            ASSERT_NE(f, nullptr);
            // a new type sells without restriction: no class list
            EXPECT_EQ(TipSediiDB->NTipSedii->FieldByName("ICLASA")->AsInteger(), 1);
            EXPECT_FALSE(f->grdClaseA->Enabled());
            EXPECT_FALSE(f->btCArtAdd->Enabled());
            h.Click(f->chkIClasa);
            EXPECT_EQ(TipSediiDB->NTipSedii->FieldByName("ICLASA")->AsInteger(), 0);
            EXPECT_TRUE(f->grdClaseA->Enabled());
            // One row is put in each list so that the emptiness checked after the next click is
            // the work of that click and not the starting state.
            EXPECT_TRUE(TipSediiDB->AlegeClasa(5, "C5", false));
            EXPECT_TRUE(TipSediiDB->AlegeArticol(9, "Art"));
            // ordering only under a contract empties both lists, as the unrestricted box does
            h.Click(f->chkContrOnly);
            EXPECT_EQ(TipSediiDB->NTipSedii->FieldByName("CONTRONLY")->AsInteger(), 1);
            EXPECT_TRUE(TipSediiDB->NTipSedii1->IsEmpty());
            EXPECT_TRUE(TipSediiDB->NTipSedii2->IsEmpty());
            // The contract box closes the class grid but leaves GObiecte usable, so the two are
            // not switched together.
            EXPECT_FALSE(f->grdClaseA->Enabled());
            EXPECT_TRUE(f->GObiecte->Enabled());
            // The record is cancelled and not posted, so the card closes with no edit pending.
            TipSediiDB->NTipSedii->NetCancel();
            m.SetModalResult(mrOk);
        });
    TipSediiDB->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
}

// Runs GetAdresa on a hand-built memory table, once with a known locality code and once with an
// unknown one. The test does not allocate the localities module itself; it has to be loaded by the
// time the editor is open, and TearDown releases it.
TEST_F(NomCards, AddressEditorLooksUpTheLocalitiesModule)
{
    // Both codes are deleted but only 7001 is inserted again, which makes 7002 certain to be
    // unknown.
    conn->ExecSQL("DELETE FROM nlocalit WHERE codlocalit IN (7001, 7002)");
    conn->ExecSQL("INSERT INTO nlocalit (codlocalit, den_localit) VALUES (7001, 'Turda')");
    // the server-filtered view is empty until searched: the lookup decodes the code on the server, and an
    // unknown code decodes to no text
    struct Caz
    {
        int Cod;
        const char *Text;
    } cazuri[] = {{7001, "Turda"}, {7002, ""}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Cod);
        TMemTable ds(nullptr);
        const char *nume[] = {"CODAGENDA", "TIP", "CODLOCALIT", "C3",   "C4",    "C5",        "C6",    "SECTOR", "STRADA",
                              "NR1",       "NR2", "BLOC",       "SCARA", "ETAJ", "APART", "CODPOSTAL", "ADRESA"};
        for (int i = 0; i < 17; ++i)
        {
            // Text columns are chosen by position in the list above: 8 is STRADA, 10 to 12 are
            // NR2, BLOC and SCARA, 15 and 16 are CODPOSTAL and ADRESA. The others are integers. A
            // name added in the middle would shift these positions.
            const bool text = i == 8 || (i >= 10 && i <= 12) || i >= 15;
            ds.FieldDefs().Add(nume[i], text ? ftString : ftInteger, text ? 200 : 0);
        }
        ds.CreateDataSet();
        ds.Append();
        ds.FieldByName("CODLOCALIT")->SetAsInteger(c.Cod);
        ds.FieldByName("STRADA")->SetAsString("Lunga");
        ds.Post();
        String adresa;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                auto *a = dynamic_cast<TFrmAdresa *>(&m);
                ASSERT_NE(a, nullptr);
                auto *dc = dynamic_cast<TQlvDBDataConnection *>(a->BLocalit->LookupSource());
                ASSERT_NE(dc, nullptr);
                ASSERT_NE(DBLocalit, nullptr);
                ASSERT_NE(dc->Props(), nullptr);
                // Being bound to the module's own view object is the point of the test: a lookup
                // with a private query could show the same text and still fail here.
                EXPECT_EQ(dc->Props()->Info(), DBLocalit->DBVLocalit1);
                EXPECT_EQ(a->BLocalit->KeyValue(), c.Cod);
                EXPECT_EQ(a->BLocalit->Text().toStdString(), c.Text);
                // the view keeps its own rows
                ASSERT_NE(dc->DataSet(), nullptr);
                // A closed dataset is accepted too. If decoding 7001 had loaded its row into the
                // shared view, an open dataset would no longer be empty.
                if (dc->DataSet()->Active())
                {
                    EXPECT_TRUE(dc->DataSet()->IsEmpty());
                }
                for (const String &s : shown)
                    ADD_FAILURE() << s.toStdString();
                h.Click(a->BSalvez);
            });
        adresa = GetAdresa(&ds, nullptr, String(), true);
        // The code has to come back unchanged even when it could not be decoded, and since the row
        // was posted before the call, dsBrowse shows that the editor left no edit open.
        EXPECT_EQ(ds.FieldByName("CODLOCALIT")->AsInteger(), c.Cod);
        EXPECT_EQ(ds.State(), dsBrowse);
        if (c.Cod == 7001)
        {
            EXPECT_TRUE(adresa.startsWith("Turda")) << adresa.toStdString();
        }
    }
}
// Adds a value to descriptor 73 through the card's add button and checks that it is stored beside
// the seeded one.
TEST_F(NomCards, DescriptorCardEditsItsValues)
{
    conn->ExecSQL("DELETE FROM descriptori1 WHERE coddescriptor = 73");
    conn->ExecSQL("DELETE FROM descriptori WHERE coddescriptor = 73");
    conn->ExecSQL("INSERT INTO descriptori (coddescriptor, den_descriptor, simbol, tip) VALUES (73, 'Zona', 'Z', 0)");
    conn->ExecSQL("INSERT INTO descriptori1 (coddescriptor1, coddescriptor, valoare) VALUES (7301, 73, 'Nord')");
    TQlvDBModule::AllocModule(DBDescriptori, &TDBDescriptori::Make, conn);
    view.reset(DBDescriptori->ViewMare->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmDescriptori *>(&m);
            ASSERT_NE(f, nullptr);
            TQlvDBMasterTable *t = DBDescriptori->Descriptori;
            EXPECT_EQ(f->DSValori->DataSet(), DBDescriptori->Descriptori1);
            EXPECT_EQ(DBDescriptori->Descriptori1->RecordCount(), 1);
            if (t->NetState() == dsNetBrowse)
                t->NetEdit();
            // The click has to start a new row, which the next two lines fill and post. If it did
            // not, 'Sud' could not end up beside 'Nord' in the final query.
            h.Click(f->BAdd);
            DBDescriptori->Descriptori1->FieldByName("VALOARE")->SetAsString("Sud");
            DBDescriptori->Descriptori1->Post();
            t->NetPost();
            m.SetModalResult(mrOk);
        });
    DBDescriptori->ViewMare->EditOneRecord(1, nullptr, 0, 73, true, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(valoare, ',' ORDER BY valoare) FROM descriptori1 WHERE coddescriptor = 73"),
              "Nord,Sud");
}
// Opens the card on a new course, checks that its two sources point to the module's detail tables
// and that deleting from an empty theme list does no harm, then cancels.
TEST_F(NomCards, CourseCardShowsItsThemesAndTrainees)
{
    TQlvDBModule::AllocModule(CursuriDB, &TCursuriDB::Make, conn);
    view.reset(CursuriDB->ViewMare->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmCursuri *>(&m);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->DSTeme->DataSet(), CursuriDB->Cursuri1);
            EXPECT_EQ(f->DSCursanti->DataSet(), CursuriDB->NPersCursX);
            EXPECT_NE(f->DCTeme, nullptr);
            f->StergeTema(); // nothing to delete on a new course
            CursuriDB->Cursuri->NetCancel();
            m.SetModalResult(mrOk);
        });
    CursuriDB->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
}

// Nests two modal handlers: the outer one answers the course card, and the inner one answers the
// search window that AdaugaTeme opens from it.
TEST_F(NomCards, CourseCardAddsSeveralThemesInARowAndNamesThem)
{
    // Teme is emptied last, after the tables cleared with it. The search must list just the two
    // themes inserted next, because the keys below choose rows by position.
    for (const char *t : {"cursuri1", "nperscursx", "nperscursy", "functii1", "teme"})
        conn->ExecSQL(String("DELETE FROM ") + t);
    conn->ExecSQL("INSERT INTO teme (codtema, den_tema) VALUES (11, 'Siguranta'), (12, 'Calitate')");
    TQlvDBModule::AllocModule(CursuriDB, &TCursuriDB::Make, conn);
    view.reset(CursuriDB->ViewMare->GetView(1));
    view->Open();
    bool seen = false;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            seen = true;
            auto *f = dynamic_cast<TFrmCursuri *>(&m);
            ASSERT_NE(f, nullptr);
            CursuriDB->Cursuri->FieldByName("DEN_CURS")->SetAsString("Curs nou");
            // the search stays open after each choice; a theme chosen twice is listed once
            int searches = 0;
            h.ExpectModal(
                [&](TCustomForm &s)
                {
                    ++searches;
                    auto *sf = dynamic_cast<TQlvSForm *>(&s);
                    ASSERT_NE(sf, nullptr) << s.ClassName().toStdString();
                    h.ProcessMessages();
                    // From the first row, Enter takes one theme, Down and Enter the other, Up and
                    // Enter the first again. With two rows this covers both themes whatever order
                    // the search lists them in.
                    sf->Grid->GetTable()->First();
                    h.Key(sf->Grid, VK_RETURN);
                    EXPECT_EQ(sf->ModalResult(), mrNone);
                    h.Key(sf->Grid, VK_DOWN);
                    h.Key(sf->Grid, VK_RETURN);
                    h.Key(sf->Grid, VK_UP);
                    h.Key(sf->Grid, VK_RETURN);
                    // Closing with cancel ends the search but must not take back the choices
                    // already made, as the two rows counted below show.
                    if (sf->ModalResult() == mrNone)
                        sf->SetModalResult(mrCancel);
                });
            f->AdaugaTeme();
            EXPECT_EQ(searches, 1);
            EXPECT_FALSE(f->AdaugareMultipla);
            TDataSet *l = CursuriDB->Cursuri1;
            ASSERT_EQ(l->RecordCount(), 2);
            // Names go into a set because their order depends on the search; numbers go into a
            // vector because they must run 1, 2 with no gap after the repeated choice.
            std::set<String> nume;
            std::vector<int64_t> nr;
            for (l->First(); !l->Eof(); l->Next())
            {
                nume.insert(f->GTeme->CellText(f->GTeme->Column(1)));
                nr.push_back(l->FieldByName("INDEXLOCAL")->AsLargeInt());
            }
            EXPECT_EQ(nume, (std::set<String>{"Siguranta", "Calitate"}));
            EXPECT_EQ(nr, (std::vector<int64_t>{1, 2}));
            CursuriDB->Cursuri->NetPost();
            m.SetModalResult(mrOk);
        });
    CursuriDB->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
    EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(c.codtema::text, ',' ORDER BY c.codtema) FROM cursuri1 c "
                           "JOIN cursuri k ON k.codcurs = c.codcurs WHERE k.den_curs = 'Curs nou'"),
              "11,12");
}
} // namespace

