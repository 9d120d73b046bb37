// The contract window offscreen over the sandbox: its layout by contract kind, land lease, rent-a-car, framework
// contracts, the user's rights and the leasing lock of the currency; a contract from an opportunity takes over the
// older contract's data at its first activation only; pictures of each kind as opened; lines chosen, priced,
// picked and deleted as the user does.
#include "sales/contracts/ContractFrm.h"
#include "sales/contracts/ContrToWord.h"
#include "sales/contracts/ListContract.h"

#include "documents/linesources/SelArtContract.h"
#include "documents/QlvDBDocObj.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "sales/orders/NComandDB.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "lists/Lista.h"
#include "sales/contracts/NContractDB.h"
#include "integrations/packing/PackingFrm.h"
#include "documents/CfgTableEdit.h"
#include "session/cContCon.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/rtl/DateTime.h"
#include "sales/contracts/SelContrTermene.h"
#include "sales/offers/SelArtOferta.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/sales/LookupTestSupport.h"
#include "tests/framework/data/DataFixture.h"
#include "tests/support/Sandbox.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/controls/QlvConst.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvGridTitleCtrl.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/NGestDB.h"
#include "tools/Validatori.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsDocArticole.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "lists/ListaExport.h"
#include "retail/bcs/InterfataBCS.h"
#include "platform/os/HttpServer.h"
#include "platform/os/Zip.h"
#include "platform/testing/Harness.h"
#include "tools/QlvTools.h"
#include "tools/Trace2Intf.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

#include <QTemporaryDir>
#include "framework/data/QlvDBSQLTable.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <vector>

namespace
{
// Module() hands this factory to AllocModule together with the global ContractDB. The window's
// constructor takes no data module, so the global is what joins the two: the module has to be
// allocated before a TFrmContract is built and released after the window is gone.
const TQlvDBModuleClass ContractClass = &TContractDB::Make;

// Base of the window tests. Fereastra builds the whole stack for a new contract in a fixed order:
// module, header opened and appended, header fields, window object, test seams, Show. Inchide
// takes it down in the reverse order. Tests that look at a stored contract do the same steps by
// hand, with list->Go in place of NetAppend. The seams are std::function members, and most of them
// note the call in a member that the test then reads.
class ContractWindow : public DataFixture
{
protected:
    // User 1 and subunit 2 are written into the connection's own variables, and the user also into
    // the server's session by pkg_globals_setuserid. A test that opens a second session for a
    // window has to repeat these three steps, since neither setting comes over from the first one.
    void SetUp() override
    {
        DataFixture::SetUp();
        // The program folder is an empty temporary directory, so a settings file looked up there
        // exists just when a test has written it, as the spreadsheet import test does with its ini
        // file.
        platform::SetProgramFolder(programDir.path() + "/");
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        // This global connection is separate from the one given to the module. Tests that move to
        // a second session set it as well, and one that goes back to the first session restores it
        // before closing the second.
        Qlv32_MainSQLConnection = conn;
        // The hook is global and outlives the fixture, while the lambda set below captures this.
        // The old value is kept so that TearDown can put it back; otherwise a later message would
        // write into a destroyed object.
        vechiMesaj = qlvdata::Hooks().ShowMessage;
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return 1;
        };
        // BLIND is granted by default because without it a supplier contract hides its unit and
        // standard prices. Tests about rights call Drepturi again with their own set before they
        // open the window.
        Drepturi({"BLIND"});
        // These codes are used all through the file: partner 98200 with site 98210, and two
        // objects, 98011 and 98012, of the one article 98001. Rows added by the tests stay in the
        // same high range, so a query on a code finds the test's own row.
        Exec("INSERT INTO npart (codpart, den_part) VALUES (98200, 'Client contracte')");
        Exec("INSERT INTO nagenda (codagenda, codpart, obs) VALUES (98210, 98200, 'Sediu central')");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98001, 'Abonament', '1')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98011, 98001, 'Abonament lunar'), "
             "(98012, 98001, 'Abonament anual')");
        // The list is the position from which the module opens a stored contract. It has read its
        // codes by now, so a contract inserted or saved later is found by Go just after Reload.
        list = std::make_unique<BrowseList>(conn, "SELECT codcontract FROM contract ORDER BY codcontract",
                                            "PKG_CONTRACT");
    }
    // The order matters. Window and module close first, while the list and the connection they use
    // still exist; then the list goes; then the rights, the message hook and the program folder
    // are put back; the base class, which owns the database, comes last.
    void TearDown() override
    {
        Inchide();
        list.reset();
        CloseDrepturiUser();
        qlvdata::Hooks().ShowMessage = vechiMesaj;
        platform::SetProgramFolder(String());
        DataFixture::TearDown();
    }
    void Exec(const String &s) { conn->ExecSQL(s); }
    // Runs on the fixture's own session, so it also sees what lives just in that session, such as
    // tmp_contract1, tmp_manevra_liste or a current_setting written through the window. Tests that
    // ask what was really saved use a second connection with Scalar.
    String Val(const String &s) { return Scalar(conn, s); }
    // The session user holds these rights.
    void Drepturi(std::set<String> Are)
    {
        // The previous set is closed before the global pointer is overwritten a few lines below.
        // This lets a test call the method in a loop, each time with another set of rights.
        CloseDrepturiUser();
        QLVDB_UserCode = 1;
        DrepturiAccess = new TMemTable(nullptr);
        DrepturiAccess->FieldDefs().Add("CodExternFunctie", ftString, 40);
        DrepturiAccess->FieldDefs().Add("Acces", ftInteger, 0);
        DrepturiAccess->CreateDataSet();
        // The rows are indexed by the right's code, and the index is made current before any row
        // is added, so the dataset is ordered by code whatever the order of insertion.
        DrepturiAccess->IndexDefs().Add("CodExternFunctie", "CodExternFunctie");
        DrepturiAccess->SetIndexName("CodExternFunctie");
        // A granted right is a row and a withheld one is no row at all. Each granted right gets
        // the same access value, so the tests tell apart having and not having a right, and no
        // finer levels. An empty set gives an empty dataset, not a missing one.
        for (const String &d : Are)
        {
            DrepturiAccess->Append();
            DrepturiAccess->Fields(0)->SetAsString(d);
            DrepturiAccess->Fields(1)->SetAsInteger(63);
            DrepturiAccess->Post();
        }
    }
    // Builds the data module with its session services replaced: constants come from a map, the
    // working month is March 2024, today is 15 March 2024 and the subunit is 2. The results then
    // depend neither on the clock nor on the firm's settings.
    void Module(int32_t Tip, bool Arenda)
    {
        TQlvDBModule::AllocModule(ContractDB, ContractClass, conn);
        m = ContractDB;
        // The tag carries the document kind: 10 supplier, 25 leasing, 27 client, 34 subscription.
        // A land lease has no number of its own; it is kind 10 with isArenda set, so tests pass
        // the pair.
        m->SetTag(Tip);
        m->isArenda = Arenda;
        // The map is searched at each call, so a test may change constante after the window
        // exists, and the next read sees it. A name that is not in the map reads as 0, which
        // stands for a constant the firm has not set.
        m->Constanta = [this](const String &s) -> int64_t
        {
            const auto it = constante.find(s);
            return it == constante.end() ? 0 : it->second;
        };
        m->ConstantaText = [](const String &) { return String(); };
        m->LunaLucru = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        m->SubunitateDoc = []() -> int64_t { return 2; };
        m->SubunitateSesiune = []() -> int64_t { return 2; };
        m->AreClaseDedicate = []() { return false; };
        // Fixed inside the working month. A test that needs another current moment for the window
        // itself replaces f->Acum, which is a seam of its own.
        m->Acum = []() { return EncodeDate(2024, 3, 15); };
        // Notes the text and answers yes, so a question asked by the module never stops a test.
        // The window has a Mesaj of its own with another signature; tests that need its texts or a
        // No replace that one too.
        m->Mesaj = [this](const String &s, const String &, int32_t, bool)
        {
            mesaje.push_back(s);
            return true;
        };
        // Every partner passes the credit check here. The test of the check replaces this function
        // after the window is open to count the calls.
        m->ValidareCredit = [](TDataSet *, bool) { return true; };
        m->Contract->SetConnection(conn);
        // Ties the header table to the list's position: list->Go(code) followed by
        // Contract->Open() loads that contract, while Open followed by NetAppend starts a new one.
        // Inchide has to undo the tie before the list is destroyed.
        m->Contract->SetCurrentView(list.get());
    }
    // The window over a new contract of the kind; Antet fills the header before the window shows.
    TFrmContract *Fereastra(int32_t Tip, bool Arenda = false, const std::function<void(TDataSet *)> &Antet = {},
                            const std::function<void(TContractDB *)> &Inainte = {})
    {
        // Closing whatever is open first makes the method safe to call in a loop, one window per
        // case. Pointers a test took from the earlier window or module are dead after this line.
        Inchide();
        Module(Tip, Arenda);
        // Runs before the header opens. Module flags such as FromOportunitate and OldCodContract
        // belong here, since the window already acts on them at its first activation.
        if (Inainte)
            Inainte(m);
        m->Contract->Open();
        // Puts the header in the network insert state, which is what later makes the navigator's
        // Post store a new contract and NetCancel drop it without a trace.
        m->Contract->NetAppend();
        TDataSet *h = m->Contract;
        // The default validity runs from 1 March 2024 to 28 February 2025. Tests of delivery dates
        // count on these limits. Antet runs after them, so a test can give its own dates and they
        // stay.
        h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 1));
        h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2024, 3, 1));
        h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2025, 2, 28));
        if (Antet)
            Antet(h);
        f = std::make_unique<TFrmContract>(nullptr);
        // The seams go in between construction and Show. Show runs the first activation, which may
        // already take over an older contract's data, so a seam set after it would miss that call.
        f->Constanta = m->Constanta;
        // A monthly constant has no stored value in the tests: the function gives back the default
        // with which the window asked for it.
        f->ConstantaLunara = [](const String &, int64_t implicit) { return implicit; };
        f->Drept = [](const String &d) { return AccesGranted(d); };
        // By default the take-over from an older contract is recorded in preluate and not carried
        // out. With preluareServer set the window keeps its own function and the server really
        // copies the rows.
        if (!preluareServer)
            f->PreiaDatePeTemp = [this](int64_t cod) { preluate.push_back(cod); };
        f->Show();
        // Show just queues part of the work; pumping the messages lets activation and layout
        // finish, so that the assertions see the window as the user would.
        h_.ProcessMessages();
        return f.get();
    }
    // Undoes Fereastra and may be called when nothing is open: f is then empty and ContractDB
    // null, so both steps do nothing.
    void Inchide()
    {
        // The window goes before the module, as its grids and lookups are bound to the module's
        // datasets.
        f.reset();
        // Runs until the global itself is null, so the module is gone even if it was allocated
        // more than once. ContractDB is read again at each turn because ReleaseModule changes it.
        while (ContractDB)
        {
            TQlvDBMasterTable *t = ContractDB->Contract;
            if (t->Active())
            {
                // A header still being added or edited is cancelled before Close, so that a test's
                // unsaved contract cannot be posted while it is being closed.
                if (t->NetState() == dsNetInsert || t->NetState() == dsNetEdit)
                    t->NetCancel();
                t->Close();
            }
            // The table lets go of the browse list here; TearDown destroys the list right after
            // this method.
            t->SetCurrentView(nullptr);
            TQlvDBModule::ReleaseModule(ContractDB);
        }
        m = nullptr;
    }
    // Looks in the commercial lines grid LArtDoc alone. A column missing from the grid and one
    // that is hidden both give false, so a test that expects false does not show that the column
    // exists.
    bool Vizibila(const char *Camp) const
    {
        TQlvDBColumn *c = f->Col(f->LArtDoc, Camp);
        return c && c->Visible();
    }

    QTemporaryDir programDir;
    platform::testing::Harness h_;
    TQlvSQLConnection *conn = nullptr;
    // The same object as the global ContractDB, kept as a short name and not owned: Inchide
    // releases the global and then clears this.
    TContractDB *m = nullptr;
    std::unique_ptr<TFrmContract> f;
    std::unique_ptr<BrowseList> list;
    // The firm's constants as the module and the window see them. They stay from one window to the
    // next inside a test, so a table of cases has to set or clear each name it uses.
    std::map<String, int64_t> constante;
    // Collects from several places: the global message hook, the module's Mesaj and, where a test
    // installs it, the window's Mesaj. Tests clear it before the step they look at and then read
    // its last or first entry.
    std::vector<String> mesaje;
    // Codes of the older contracts whose data the window asked for, in the order of the calls. An
    // entry per call lets a test tell one take-over from two.
    std::vector<int64_t> preluate;
    // the server's own take-over of an older contract, not the recorded one
    bool preluareServer = false;
    std::function<int(const String &, const String &, qlvdata::TMsgDlgKind)> vechiMesaj;
};
} // namespace

// Every row opens a window of its own, so nothing set up for one kind can stay behind in the next.
// The supplier and land lease rows share kind 10 and differ by the arenda flag alone, which shows
// that the flag is what chooses the captions, the panel width and the tabs.
TEST_F(ContractWindow, EachKindHasItsCaptionsPanelsAndTabs)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool arenda;
        const char *caption, *partener;
        // Expected width of the payment panel: 900 for the land lease and 400 for the other four.
        int plata;
        bool comercial, abonament, leasing, tab2, tab3;
        // The captions carry the tab's number as its shortcut. A land lease hides the commercial
        // conditions, so its documents tab is numbered 2; the other kinds keep 3 on that tab even
        // where it is hidden, as for leasing.
        const char *tab2Caption, *tab3Caption;
    } const cazuri[] = {
        {"supplier", 10, false, "Contracte comerciale furnizori", "Furnizor", 400, true, false, false, true, true,
         "&2.Conditii comerciale", "&3.Documente asociate"},
        {"land lease", 10, true, "ARENDA", "Proprietar", 900, true, false, false, false, true,
         "&2.Conditii comerciale", "&2.Documente asociate"},
        {"leasing", 25, false, "Contracte leasing achizitie", "Furnizor", 400, false, false, true, true, false,
         "&2.Grafic de facturare", "&3.Documente asociate"},
        {"client", 27, false, "Contracte comerciale clienti", "Client", 400, true, false, false, true, true,
         "&2.Conditii comerciale", "&3.Documente asociate"},
        {"subscription", 34, false, "Contracte clienti de tip abonament", "&Client", 400, false, true, false, true,
         false, "&2.Grafic de facturare", "&3.Documente asociate"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip, c.arenda);
        EXPECT_EQ(f->Caption().toStdString(), c.caption);
        EXPECT_EQ(f->BPart->Caption().toStdString(), c.partener);
        EXPECT_EQ(f->PPlata->Width(), c.plata);
        EXPECT_EQ(f->PCli1->Visible(), c.comercial);
        EXPECT_EQ(f->PCliA1->Visible(), c.abonament);
        EXPECT_EQ(f->PCliL1->Visible(), c.leasing);
        EXPECT_EQ(f->Tab2->TabVisible(), c.tab2);
        EXPECT_EQ(f->Tab3->TabVisible(), c.tab3);
        EXPECT_EQ(f->Tab2->Caption().toStdString(), c.tab2Caption);
        EXPECT_EQ(f->Tab3->Caption().toStdString(), c.tab3Caption);
        EXPECT_EQ(f->LTabDoc->ActivePage(), f->Tab1) << "the first tab is current";
        EXPECT_EQ(f->T4->Caption().toStdString(), "Trimestrul 4");
    }
    // The loop leaves a subscription open, so the land lease is opened again for the checks that
    // concern it alone.
    Fereastra(10, true);
    EXPECT_EQ(f->Tab2->PageIndex(), 2) << "the commercial conditions move to the third place";
    EXPECT_FALSE(f->BMoneda->Visible());
    EXPECT_TRUE(f->LPlataArenda->Visible());
    // The name under which a grid stores its column layout ends in _10_3 for a land lease. Without
    // a name of its own the lease would share its stored columns with the supplier contracts of
    // the same kind 10, which is why the supplier's name is checked afterwards too.
    for (TQlvDBGrid *g : {f->LArtDoc, f->gLivr})
        EXPECT_TRUE(g->SaveName.endsWith("_10_3")) << g->SaveName.toStdString() << ": a land lease's own layouts";
    Fereastra(10);
    EXPECT_FALSE(f->LArtDoc->SaveName.endsWith("_10_3")) << f->LArtDoc->SaveName.toStdString();
}

// A client or subscription contract whose explanation is the rent-a-car marker in any letter case is a rent-a-car
// contract; a supplier contract is not, whatever its explanation.
TEST_F(ContractWindow, TheRentACarMarkerCountsForClientContractsInAnyCase)
{
    // The cases separate the two conditions: kinds 27 and 34 accept the marker in any letter case,
    // "rent a car" with spaces is not the marker, and kind 10 is refused even with the right text.
    struct Caz
    {
        int32_t tip;
        const char *explicatii;
        bool rac;
    } const cazuri[] = {
        {27, "RENTACAR", true}, {27, "rentacar", true}, {34, "RentaCar", true},
        {27, "rent a car", false}, {10, "rentacar", false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.tip) + " " + c.explicatii);
        // The explanation is set before the window shows, so this tests the state as opened. The
        // change of an explanation in an open window is covered by the test of the header columns.
        Fereastra(c.tip, false, [&c](TDataSet *h) { h->Fields(hc::Explicatii)->SetAsString(c.explicatii); });
        EXPECT_EQ(m->IsRAC, c.rac);
        EXPECT_EQ(f->PRac->Visible(), c.rac);
        EXPECT_EQ(f->PRac1->Visible(), c.rac);
        // The delivery grid and the two rent-a-car panels exclude each other: exactly when the
        // panels show, the grid is hidden.
        EXPECT_EQ(f->gLivr->Visible(), !c.rac);
        if (c.tip != 10)
            EXPECT_EQ(f->Tab2->Caption() == "&2.Conditii facturare", c.rac);
    }
}

// Without the right BLIND a supplier contract hides its unit and standard prices, and the user cannot bring them
// back; a client contract keeps them.
TEST_F(ContractWindow, WithoutTheBlindRightASupplierContractsPricesStayHidden)
{
    // Three of the four combinations are enough: the supplier with and without the right shows
    // that the right matters, and the client without it shows that it matters for suppliers alone.
    struct Caz
    {
        int32_t tip;
        bool drept, vizibile;
    } const cazuri[] = {{10, true, true}, {10, false, false}, {27, false, true}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.tip) + (c.drept ? " with BLIND" : " without BLIND"));
        // The rights are replaced before the window is opened, because the columns are hidden
        // while it is being set up; a later change of the rights would not be what this test
        // measures.
        Drepturi(c.drept ? std::set<String>{"BLIND"} : std::set<String>{});
        Fereastra(c.tip);
        for (const char *col : {"PU", "PretStandard"})
        {
            EXPECT_EQ(Vizibila(col), c.vizibile) << col;
            // A hidden column could still be brought back from the grid's layout dialog. CanSelect
            // false closes that way, so both properties are checked for each price column.
            EXPECT_EQ(f->Col(f->LArtDoc, col)->CanSelect(), c.vizibile) << col << ": the layout cannot show it";
        }
        // The object that chooses articles for the lines gets the same state as a flag of its own,
        // so its lists follow the rule of the grid.
        EXPECT_EQ(f->DocArtObj->Blind, !c.drept && c.tip == 10);
    }
}

TEST_F(ContractWindow, AFrameworkContractHidesThePartnerAndShowsItsThreeButtons)
{
    // Both values are tried so that each control is seen in both states. Partner panel and balance
    // button go together, and the caption CADRU and the three buttons take the opposite state.
    for (int cadru : {0, 1})
    {
        SCOPED_TRACE(cadru);
        Fereastra(27, false, [cadru](TDataSet *h) { h->Fields(hc::Cadru)->SetAsInteger(cadru); });
        EXPECT_EQ(f->PPart->Visible(), cadru == 0);
        EXPECT_EQ(f->BSold->Visible(), cadru == 0);
        EXPECT_EQ(f->lPanel20->Caption().toStdString(), cadru == 1 ? "CADRU" : "");
        // The buttons are cast to TControl because the braces of a range loop need elements of one
        // type.
        for (TControl *b : {static_cast<TControl *>(f->bUpdCfCadru), static_cast<TControl *>(f->bAddLinDinCadru),
                            static_cast<TControl *>(f->bDelLinDinCadru)})
            EXPECT_EQ(b->Visible(), cadru == 1) << b->Name().toStdString();
    }
}

// From an opportunity: only editing, partner, contact and currency locked, and the older contract's data taken over
// once, at the first activation.
TEST_F(ContractWindow, FromAnOpportunityOnlyEditAndTheOlderDataOnceAtTheFirstActivation)
{
    // The header function is left empty, and the flags go in through Inainte, that is before the
    // table opens. 98777 exists nowhere in the database, which is harmless here since the
    // take-over is just recorded.
    Fereastra(27, false, {},
              [](TContractDB *x)
              {
                  x->FromOportunitate = true;
                  x->OldCodContract = 98777;
              });
    // The navigator is left with editing as its single operation; the comparison is of the whole
    // set, so an insert or delete still allowed would fail it too.
    EXPECT_EQ(f->Nav->NavigateOptions(), TQlvDBNavigateOptions({noEdit}));
    for (TControl *c : {static_cast<TControl *>(f->BPart), static_cast<TControl *>(f->BContact),
                        static_cast<TControl *>(f->BMoneda)})
        EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
    EXPECT_EQ(preluate, std::vector<int64_t>{98777}) << "the window's first activation";
    // The activation handler is called twice by hand, as when the user switches to another window
    // and back. A repeated take-over would copy the older lines over what has been typed since.
    f->QlvDBEditFormActivate(f.get());
    f->QlvDBEditFormActivate(f.get());
    EXPECT_EQ(preluate, std::vector<int64_t>{98777}) << "later activations take nothing again";

    // The vector belongs to the fixture and survives the window, so it is emptied before the
    // ordinary contract is opened.
    preluate.clear();
    Fereastra(27);
    f->QlvDBEditFormActivate(f.get());
    EXPECT_TRUE(f->BPart->Enabled());
    EXPECT_TRUE(preluate.empty()) << "an ordinary contract takes nothing over";
}

// A leasing contract whose first accounting line is invoiced keeps its currency and rate.
TEST_F(ContractWindow, ALeasingContractWithAnInvoicedFirstAccountingLineLocksItsCurrency)
{
    // Each value gets a new window, so that the posted row is the first and only one. With two
    // rows in one window the second value would not be the first line's.
    for (int facturat : {0, 1})
    {
        SCOPED_TRACE(facturat);
        Fereastra(25);
        TDataSet *c0 = m->Contract0;
        if (!c0->Active())
            c0->Open();
        // The accounting line is written by field position: 6 holds the invoiced mark, the one
        // value that differs between the two passes.
        c0->Append();
        c0->Fields(2)->SetAsInteger(1);
        c0->Fields(3)->SetAsDateTime(EncodeDate(2024, 3, 1));
        c0->Fields(6)->SetAsInteger(facturat);
        c0->Post();
        // Called directly after the row is posted, so that the currency controls are worked out
        // from the row just added. The currency, the rate and the bank are then locked or free
        // together.
        f->SetVisibleMoneda();
        EXPECT_EQ(f->BMoneda->Enabled(), facturat == 0);
        EXPECT_EQ(f->RCurs->Enabled(), facturat == 0);
        EXPECT_EQ(f->BBanca->Enabled(), facturat == 0);
    }
}

// The lines' buttons take a bar of their own: none covers a visible lines grid (and so the grid's column titles).
TEST_F(ContractWindow, TheLineButtonsSitAboveTheLinesGridsOfEachKind)
{
    // The test measures rectangles on screen instead of comparing parents, so it holds whatever
    // panels the buttons and grids are placed on.
    for (int32_t tip : {10, 25, 27, 34})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        f->LTabDoc->SetActivePage(f->Tab1);
        h_.ProcessMessages();
        // Turns a control into its rectangle in screen coordinates. Left and Top are relative to
        // the parent, and the buttons and grids have different parents, so their own positions
        // cannot be compared.
        auto ecran = [](TControl *c)
        {
            const TPoint o = c->ClientToScreen(TPoint(0, 0));
            return TRect(o.X, o.Y, o.X + c->Width(), o.Y + c->Height());
        };
        int grile = 0;
        for (TQlvDBGrid *g : {f->LArtDoc, f->LArtDocA, f->LArtDocClasa, f->GLeasing, f->grdContract1})
        {
            // Of the five grids each kind shows its own; the others are skipped, and so is a grid
            // the window does not have. The counter below makes sure that the check has not passed
            // merely because no grid was on screen.
            if (!g || !g->Showing())
                continue;
            ++grile;
            const TRect rg = ecran(g);
            for (TControl *b : std::initializer_list<TControl *>{f->bAddArt, f->BDelArt, f->packingBtn, f->Optionale,
                                                                 f->bAddSpec})
            {
                if (!b->Showing())
                    continue;
                const TRect rb = ecran(b);
                // Two rectangles overlap when each begins before the other ends on both axes. The
                // comparisons are strict, so a button that ends at 30 above a grid that starts at
                // 30 does not count as covering it: 30 < 30 is false.
                const bool acopera = rb.Left < rg.Right && rg.Left < rb.Right && rb.Top < rg.Bottom && rg.Top < rb.Bottom;
                EXPECT_FALSE(acopera) << b->Name().toStdString() << " over " << g->Name().toStdString();
            }
        }
        EXPECT_GT(grile, 0);
        // Leasing, kind 25, is exempt: the test does not ask for an add button there.
        EXPECT_TRUE(f->bAddArt->Showing() || tip == 25) << "the add button is on screen";
    }
}

// Compares each window with a stored picture. Six cases cover the five kinds and the rent-a-car
// form of a subscription; a wanted change of layout means new pictures for the cases it touches.
TEST_F(ContractWindow, PicturesOfEachKindAsOpened)
{
    struct Caz
    {
        int32_t tip;
        bool arenda;
        const char *explicatii, *fisier;
    } const cazuri[] = {
        {10, false, "", "contract_supplier.png"},       {10, true, "", "contract_land_lease.png"},
        {25, false, "", "contract_leasing.png"},        {27, false, "", "contract_client.png"},
        {34, false, "", "contract_subscription.png"},   {34, false, "rentacar", "contract_rent_a_car.png"},
    };
    for (const Caz &c : cazuri)
    {
        Fereastra(c.tip, c.arenda,
                  [&c](TDataSet *h)
                  {
                      // The number is given by hand so that the pictured header shows a known
                      // value. Together with the fixed dates of Fereastra it keeps the picture the
                      // same from run to run.
                      h->Fields(hc::NrDoc)->SetAsLargeInt(77);
                      h->Fields(hc::Explicatii)->SetAsString(c.explicatii);
                  });
        // The messages are pumped once more right before the grab, so that pending paint and
        // layout work is done when the picture is taken.
        h_.ProcessMessages();
        String why;
        // MatchGolden writes the reason of a difference into why, and the message names the file,
        // as the loop has no trace of its own.
        EXPECT_TRUE(h_.MatchGolden(h_.Grab(f.get()), String(TESTS_FIXTURES) + "/" + c.fisier, &why))
            << c.fisier << ": " << why.toStdString();
    }
}

namespace
{
// Three periods (key, Data, Suma, Sel), the given ones ticked, in the picker.
struct Termene
{
    // The constructor fills the dataset before it makes the picker, which is given the address of
    // t and works on these same rows. Keys count from 1, so three marks give keys 1 to 3, dates
    // 01.03.2024 to 03.03.2024 and sums 100 to 300. The leading "0" of the date is fixed, so up to
    // nine rows make sense.
    explicit Termene(std::initializer_list<bool> Bife)
    {
        t.FieldDefs().Add("CodContract2", ftFloat, 0);
        t.FieldDefs().Add("Data", ftString, 30);
        t.FieldDefs().Add("Suma", ftString, 30);
        t.FieldDefs().Add("Sel", ftBoolean, 0);
        t.CreateDataSet();
        int i = 0;
        for (bool b : Bife)
        {
            ++i;
            t.Append();
            t.Fields(0)->SetAsFloat(i);
            t.Fields(1)->SetAsString("0" + IntToStr(i) + ".03.2024");
            t.Fields(2)->SetAsString(IntToStr(100 * i));
            t.Fields(3)->SetAsBoolean(b);
            t.Post();
        }
        p = std::make_unique<TSelContrTermeneFrm>(&t);
    }
    // Shows the ticks as text, x for ticked and - for not: true, false, true reads "x-x". It walks
    // the dataset to its end, so a test that needs a current row has to place the cursor again
    // afterwards.
    String Bife()
    {
        String r;
        for (t.First(); !t.Eof(); t.Next())
            r += t.Fields(3)->AsBoolean() ? "x" : "-";
        return r;
    }
    // Declared before the picker on purpose: members are destroyed in reverse order, so the picker
    // goes while the dataset it points to still exists.
    TMemTable t;
    std::unique_ptr<TSelContrTermeneFrm> p;
};
} // namespace

// The picker is driven through its handlers, without being shown. What it changes is the caller's
// dataset, so the results are read from there.
TEST(ContractTermPicker, TheTickTitleTicksAllOrClearsAllAndOnlyTheTickCellToggles)
{
    {
        Termene doua({true, false, true});
        EXPECT_EQ(doua.p->Caption().toStdString(), "Facturare multipla");
        EXPECT_EQ(doua.p->DSSursa->DataSet(), &doua.t) << "the caller's dataset itself";
        // The title button looks at all rows first: if at least one is not ticked it ticks them
        // all, and just when all are ticked does it clear them. Hence the same click gives "xxx"
        // from "x-x" and then "---" from "xxx".
        doua.p->grdSelectieColumns2TitleButtonClick(nullptr);
        EXPECT_EQ(doua.Bife().toStdString(), "xxx") << "two of three ticked: all";
        doua.p->grdSelectieColumns2TitleButtonClick(nullptr);
        EXPECT_EQ(doua.Bife().toStdString(), "---") << "all ticked: none";
    }
    {
        Termene gol({});
        gol.p->grdSelectieColumns2TitleButtonClick(nullptr);
        EXPECT_EQ(gol.t.RecordCount(), 0) << "an empty list stays empty";
    }

    // All three cases start from "-x-" with the first row current. A click in the date or sum cell
    // leaves that, and a click in the tick cell turns the first row, giving "xx-".
    struct Caz
    {
        const char *camp, *bife;
    } const cazuri[] = {{"Data", "-x-"}, {"Suma", "-x-"}, {"Sel", "xx-"}};
    for (const Caz &c : cazuri)
    {
        Termene t({false, true, false});
        // The handler toggles the current row, and the constructor of Termene left the cursor on
        // the last one added.
        t.t.First();
        t.p->grdSelectie->SetSelectedField(t.t.FieldByName(c.camp));
        t.p->grdSelectieEditButtonClick(nullptr);
        EXPECT_EQ(t.Bife().toStdString(), c.bife) << c.camp;
    }
}

// The user's path from an opportunity: the older contract's lines and schedule come into the new contract at the
// first activation; saved, the new contract holds rows of its own (read back by SQL on a new connection), without
// the older contract's invoice, and the older contract keeps its rows; a new window shows it again.
TEST_F(ContractWindow, AnOpportunitysContractTakesOverTheOlderLinesSavesThemAsItsOwnAndReopens)
{
    // The older contract is written straight into the tables, saved, operated and partly invoiced,
    // so that the test can tell what is copied from what has to stay behind.
    Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
         "partener, codlocatie, subunitatea) VALUES (98777, 27, 0, 1, 1, 5, DATE '2024-01-10', DATE '2024-01-01', "
         "DATE '2024-12-31', 98200, 98210, 2)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, indexlocal, sediulivrare) VALUES "
         "(987771, 98777, 98011, 3, 12.5, 1, 98210), (987772, 98777, 98012, 2, 7, 2, 98210)");
    // The period's sum is that of the two lines, 3 x 12.5 + 2 x 7 = 51.5. It carries invoice 4242
    // and the invoiced mark, neither of which may reach the new contract.
    Exec("INSERT INTO contract2 (codcontract2, codcontract, data, datastop, suma, coddoc, tipdoc, facturat, "
         "sediulivrare) VALUES (987773, 98777, DATE '2024-03-01', DATE '2025-02-28', 51.5, 4242, 19, 1, 98210)");
    // Has to be set before Fereastra, which otherwise replaces the take-over by the recording
    // function; the copy is made at the first activation, inside Show.
    preluareServer = true;
    Fereastra(27, false,
              [](TDataSet *h)
              {
                  h->Fields(hc::Partener)->SetAsLargeInt(98200);
                  h->Fields(hc::CodLocatie)->SetAsLargeInt(98210);
                  h->Fields(hc::NrDoc)->SetAsLargeInt(78);
              },
              [](TContractDB *x)
              {
                  x->FromOportunitate = true;
                  x->OldCodContract = 98777;
              });
    EXPECT_EQ(m->ContractL->RecordCount(), 2) << "the older contract's lines";
    // A refused save raises EAbort, which has no text for the user by itself: the reason was shown
    // as a message before. The catch turns it into a failure that prints the last message, so the
    // log says why the contract was refused. The other saving tests use the same form.
    try
    {
        f->Nav->DoOperation(nopPost);
    }
    catch (const EAbort &)
    {
        ADD_FAILURE() << (mesaje.empty() ? std::string("refused") : mesaje.back().toStdString());
    }
    // Back in the browse state means the post went through. The later checks read the database, so
    // there is no point in going on when this fails.
    ASSERT_EQ(m->Contract->NetState(), dsNetBrowse) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    // A separate connection sees just what has been committed. Reading over the fixture's own
    // session could show rows that are still pending there.
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    // The code of the new contract is given when it is saved, so it is found through the number 78
    // set in the header, which the older contract, number 5, does not have. No row would give an
    // empty text, caught by the next line.
    const String cod = Scalar(b, "SELECT max(codcontract) FROM contract WHERE nrdoc = '78'");
    ASSERT_NE(cod.toStdString(), "");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(cant::float8 || '@' || pret::float8, ',' ORDER BY indexlocal) FROM "
                        "contract1 WHERE codcontract = " + cod)
                  .toStdString(),
              "3@12.5,2@7");
    // The same quantities and prices could also come from the older rows being moved. Counting the
    // old keys under the new contract, and further down the rows still held by 98777, tells a copy
    // from a move.
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM contract1 WHERE codcontract = " + cod +
                        " AND codcontract1 IN (987771, 987772)")
                  .toStdString(),
              "0")
        << "rows of its own";
    // COALESCE turns a null document into "-" so that the whole text does not become null. The
    // amount is kept, while the document and the invoiced mark are not.
    EXPECT_EQ(Scalar(b, "SELECT suma::float8 || '/' || COALESCE(coddoc::text, '-') || '/' || COALESCE(facturat, 0) "
                        "FROM contract2 WHERE codcontract = " + cod)
                  .toStdString(),
              "51.5/-/0")
        << "the period without the older invoice";
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM contract1 WHERE codcontract = 98777").toStdString(), "2");
    EXPECT_EQ(Scalar(b, "SELECT coddoc FROM contract2 WHERE codcontract = 98777").toStdString(), "4242");
    b->Close();

    // reopened in a new window, as an ordinary contract
    Inchide();
    // The list was read before this contract was saved; without the reload Go would not find its
    // code.
    list->Reload();
    Module(27, false);
    ASSERT_TRUE(list->Go(StrToInt64(cod)));
    m->Contract->Open();
    // Opened without any seam, so the window runs with its own functions here, and the module no
    // longer has the opportunity flags, since Module has just made a new one.
    f = std::make_unique<TFrmContract>(nullptr);
    f->Show();
    h_.ProcessMessages();
    EXPECT_EQ(f->Caption().toStdString(), "Contracte comerciale clienti");
    EXPECT_EQ(m->Contract->Fields(hc::NrDoc)->AsString().toStdString(), "78");
    EXPECT_EQ(m->ContractL->RecordCount(), 2);
    EXPECT_TRUE(f->BPart->Enabled()) << "no longer an opportunity's";
}

// The filter's methods are called directly, no Word is needed. In COM a rejection of type 2 asks
// the caller to try later, and an answer from 0 to 99 means repeat the call at once, while -1
// gives up. So the filter insists while Word is busy and stops on an outright refusal.
TEST(ContractWordFilter, TheMessageFiltersAnswers)
{
    struct Caz
    {
        int32_t tipRespingere, raspuns;
    } const cazuri[] = {{2, 99}, {1, -1}, {0, -1}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(IOleMessageFilter::RetryRejectedCall(0, 500, c.tipRespingere), c.raspuns) << c.tipRespingere;
    // The values of the COM contract: 0 says that an incoming call is handled, and 2 says to go on
    // waiting with the default treatment of the pending messages.
    EXPECT_EQ(IOleMessageFilter::HandleInComingCall(1, 0, 0), 0);
    EXPECT_EQ(IOleMessageFilter::MessagePending(0, 0, 1), 2);
}

// A three-line contract of a natural person without delivery terms into a template: both "<NRDOC>" are replaced,
// "<CANT_3>" by the third line's quantity, "<CANT_4>" stays; the firm is the session's; the natural person has no
// trade-register number nor first name of a contact; the total has a decimal comma and dots between thousands.
TEST_F(ContractWindow, AContractIntoAWordTemplate)
{
    // The partner has a trade-register number in the database on purpose: the empty brackets in
    // the result then show that the rule for natural persons removed it, and not that there was
    // nothing to print.
    Exec("UPDATE npart SET persoanafizica = 1, regcom = 'J40/1/2020' WHERE codpart = 98200");
    Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
         "partener, codlocatie, subunitatea, tiplivrare, an, luna) VALUES (98778, 27, 0, 1, 1, 9, DATE '2024-03-01', "
         "DATE '2024-03-01', DATE '2025-02-28', 98200, 98210, 2, 12, 2024, 3)");
    // The sum is 3 x 12.5 + 2 x 7 + 1 x 1000 = 1051.5, just over a thousand, so that the printed
    // total 1.051,50 shows both the thousands' dot and the decimal comma.
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, indexlocal) VALUES "
         "(987781, 98778, 98011, 3, 12.5, 1), (987782, 98778, 98012, 2, 7, 2), (987783, 98778, 98011, 1, 1000, 3)");
    QTemporaryDir dir;
    const String sablon = dir.filePath("Contract.docx");
    // A tag such as <NRDOC> stands in the XML of a document with its angle brackets escaped, and
    // this is the form to be found and replaced. The square brackets around three tags make an
    // empty replacement visible as [].
    const std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><w:document xmlns:w=\"x\"><w:body><w:p><w:r>"
                            "<w:t>&lt;NRDOC&gt;/&lt;NRDOC&gt; &lt;CANT_3&gt; &lt;CANT_4&gt; [&lt;RCPART&gt;] "
                            "[&lt;PRENUMEPART&gt;] [&lt;INCOTERMS&gt;] &lt;TOTAL&gt; &lt;DENFIRMA&gt;</w:t>"
                            "</w:r></w:p></w:body></w:document>";
    {
        // A docx is a zip; these two entries are all that the code under test needs from it: the
        // list of content types and the main document part.
        platform::ZipWriter z(sablon);
        z.AddData("[Content_Types].xml", "<Types/>");
        z.AddData("word/document.xml", doc);
        z.Close();
    }
    // The object gets just the contract's code and reads the rest itself, including the kind 27
    // that the test checks through FTipContr.
    TEContrToWord w(98778);
    EXPECT_EQ(w.Caption().toStdString(), "Completare document word din Contract");
    EXPECT_EQ(w.FTipContr, 27);
    w.FolderDocumente = dir.path();
    String deschis;
    // Takes the path of the finished document in place of opening it in Word. An empty path means
    // that nothing was generated, which the first click without a chosen template relies on.
    w.DeschideDocument = [&](const String &f) { deschis = f; };
    w.ListeazaSabloane(dir.path());
    w.BGenerareClick(nullptr);
    EXPECT_TRUE(deschis.isEmpty()) << "no template chosen: nothing happens";
    ASSERT_EQ(w.TemplateListBox->Items()->Count(), 1);
    w.TemplateListBox->SetItemIndex(0);
    w.BGenerareClick(nullptr);
    ASSERT_FALSE(deschis.isEmpty());
    platform::ZipReader r(deschis);
    const std::string xml = r.Read("word/document.xml");
    const std::string firma = w.Contract->FieldByName("DENFIRMA")->AsString().toStdString();
    // CANT_3 is the third line's quantity 1, printed 1,00. CANT_4 has no line, so the tag stays,
    // still escaped. The leading > and the closing < tie the text to the whole run, so nothing
    // else may have slipped in.
    EXPECT_NE(xml.find(">9/9 1,00 &lt;CANT_4&gt; [] [] [] 1.051,50 " + firma + "<"), std::string::npos) << xml;
    EXPECT_EQ(firma, SysNumeFirma().toStdString()) << "the session's firm";
}

// The tags of the places and banks: the firm's and the partner's localities, the partner's default account with its
// bank and branch, the floors of the lines' warehouses each once; a line's warehouse with its capacity less the places
// its article's running contracts hold there (a cancelled one and one ended before do not count), and the article's
// attributes of the working month.
TEST_F(ContractWindow, TheWordTagsOfLocalitiesBanksWarehousesAndAttributes)
{
    // The working month is set on the connection itself here, because the object reads its data
    // without the module and its LunaLucru function. March falls between the two dated records of
    // the article, January and April.
    conn->VS.AnLucru = 2024;
    conn->VS.LunaLucru = 3;
    Exec("INSERT INTO nlocalit (codlocalit, den_localit) VALUES (98701, 'Brasov'), (98702, 'Sibiu')");
    // Subunit 2 may already have its address row in the test database, so the row is added just
    // when it is missing, and the update that follows gives it the locality in either case.
    Exec("INSERT INTO nagenda (codagenda, codsubunit) SELECT 98700, 2 WHERE NOT EXISTS (SELECT 1 FROM nagenda WHERE "
         "codsubunit = 2)");
    Exec("UPDATE nagenda SET codlocalit = 98701 WHERE codsubunit = 2");
    Exec("UPDATE nagenda SET codlocalit = 98702 WHERE codagenda = 98210");
    Exec("INSERT INTO nbank (codbank, simbol, denumire) VALUES (98701, 'BTX', 'Banca X'), (98702, 'BY', 'Banca Y')");
    // The default account is entered second and has the higher code, so a query that simply takes
    // the first account of the partner would give RO01 and fail.
    Exec("INSERT INTO npartb (codpartb, codpart, codbank, contbanca, implicit, sucursala) VALUES (98701, 98200, 98702, "
         "'RO01', 0, 'Centru'), (98702, 98200, 98701, 'RO02', 1, 'Nord')");
    Exec("INSERT INTO ngest (codgest, den_gest, cantitate) VALUES (98701, 'Camera 1', 10), (98702, 'Camera 2', NULL)");
    // Two warehouses on floor 2 and one of them on floor 3 as well: floor 2 occurs twice in the
    // data and has to be printed once, as "2,3".
    Exec("INSERT INTO nagenda (codagenda, codgest, etaj) VALUES (98711, 98701, '2'), (98712, 98702, '2'), (98713, "
         "98702, '3')");
    Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, pretmaximal, umiditate, boabe_toxice, "
         "rezervat9) VALUES (98701, 98011, 2024, 1, 14.5, 13.8, 0.25, 1), (98702, 98011, 2024, 4, 99, 20, 1, 0)");
    // Makes one subscription contract with the given state and validity; the rest is the same for
    // the four, so they differ just by what decides whether their places count.
    auto contract = [this](int64_t cod, int anulat, const char *start, const char *stop)
    {
        Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
             "partener, codlocatie, subunitatea, an, luna) VALUES (" +
             IntToStr(cod) + ", 34, " + IntToStr(anulat) + ", 1, 1, 9, DATE '2024-03-01', DATE '" + start +
             "', DATE '" + stop + "', 98200, 98210, 2, 2024, 3)");
    };
    contract(98779, 0, "2024-03-01", "2025-02-28");
    // Starts after the working month and still counts: its 2 places are taken off the free ones.
    // What excludes a contract is being cancelled, as 98781, or having ended, as 98782.
    contract(98780, 0, "2024-06-01", "2024-12-31");
    contract(98781, 1, "2024-03-01", "2025-02-28");
    contract(98782, 0, "2023-01-01", "2023-12-31");
    // Warehouse 98701 holds 10. Article 98011 takes 3 in the printed contract and 2 in the June
    // one, which leaves 5. The 5 of the cancelled contract and the 1 of the ended one do not
    // count, nor do the 4 places in the same warehouse that belong to article 98012.
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, indexlocal, gestact) VALUES "
         "(987791, 98779, 98011, 3, 10, 1, 98701), (987792, 98779, 98012, 1, 10, 2, 98702), "
         "(987801, 98780, 98011, 2, 10, 1, 98701), (987802, 98780, 98012, 4, 10, 2, 98701), "
         "(987811, 98781, 98011, 5, 10, 1, 98701), (987821, 98782, 98011, 1, 10, 1, 98701)");
    {
        TEContrToWord w(98779);
        auto antet = [&w](const char *c) { return w.Contract->FieldByName(c)->AsString().toStdString(); };
        EXPECT_EQ(antet("LOCFIRMA"), "Brasov");
        EXPECT_EQ(antet("LOCPART"), "Sibiu");
        // The four bank tags are read as one text, so a mix of the default account's number with
        // the other account's branch or bank would show.
        EXPECT_EQ(antet("CONTBANCAPART") + "/" + antet("SUCURSALAPART") + "/" + antet("DENBANCAPART") + "/" +
                      antet("SIMBBANCAPART"),
                  "RO02/Nord/Banca X/BTX")
            << "the default account, not the first";
        EXPECT_EQ(antet("GEST_ETAJ"), "2,3");
        TDataSet *l = w.Contract1;
        l->First();
        EXPECT_EQ(l->FieldByName("DEN_GEST")->AsString().toStdString(), "Camera 1");
        EXPECT_EQ(l->FieldByName("GEST_CANT")->AsString().toStdString(), "10,00");
        EXPECT_EQ(l->FieldByName("LOC_LIBERE")->AsString().toStdString(), "5,00") << "10 less this line's 3 and 2";
        EXPECT_EQ(l->FieldByName("OBJ1_PRETMAXIMAL")->AsString().toStdString(), "14,50") << "the description of March";
        // OBJ1_COMPENSAT comes from the column rezervat9, which is 1 in the January record and 0
        // in the April one; the value 1,00 therefore also shows which record was read.
        EXPECT_EQ(l->FieldByName("OBJ1_UMIDITATE")->AsString().toStdString() + "/" +
                      l->FieldByName("OBJ1_BOABE_TOXICE")->AsString().toStdString() + "/" +
                      l->FieldByName("OBJ1_COMPENSAT")->AsString().toStdString(),
                  "13,80/0,25/1,00")
            << "the grain's quality and the compensation mark of March's record";
        // The second line has the warehouse without a capacity and an article without monthly
        // records. A missing capacity counts as 0, so the line's own place gives 0 - 1 = -1, while
        // the capacity itself prints empty.
        l->Next();
        EXPECT_EQ(l->FieldByName("GEST_CANT")->AsString().toStdString(), "");
        EXPECT_EQ(l->FieldByName("LOC_LIBERE")->AsString().toStdString(), "-1,00") << "no capacity, one place held";
        EXPECT_EQ(l->FieldByName("OBJ1_PRETMAXIMAL")->AsString().toStdString(), "");
        // The attribute columns have to exist even when the article has no record, since a tag
        // without its column could not be emptied in the document.
        for (const char *c : {"OBJ1_PROCADAOSMAXIMAL", "OBJ1_UMIDITATE", "OBJ1_BOABE_TOXICE", "OBJ1_CODMONEDA"})
            EXPECT_NE(l->FindField(c), nullptr) << c;
    }
    // in April the later record holds
    conn->VS.LunaLucru = 4;
    // A second object is made after the month was changed to April; the record of April with
    // humidity 20 is in force then, in place of January's 13.8.
    TEContrToWord aprilie(98779);
    aprilie.Contract1->First();
    EXPECT_EQ(aprilie.Contract1->FieldByName("OBJ1_UMIDITATE")->AsString().toStdString(), "20,00");
}

// Each monthly record of an article object holds from its start to the month before the object's next record,
// whoever writes the records and however: added before, between and after, moved, deleted.
TEST_F(ContractWindow, AnArticlesMonthlyRecordsHoldFromTheirStartToTheNextOnesStart)
{
    // Reads the interval of every record as code:start-stop in the order of the codes. The test
    // writes the tables with plain SQL, so the intervals can come from nothing but the database
    // itself.
    auto intervale = [this]
    {
        return Scalar(conn, "SELECT string_agg(codnartobj1 || ':' || alstart || '-' || alstop, ' ' ORDER BY "
                            "codnartobj1) FROM nartobj1 WHERE codobiect IN (98011, 98012)")
            .toStdString();
    };
    // month codes: January 2024 is 24289, April 24292, October 24298
    Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart) VALUES (98701, 98011, 2024, 4)");
    // The month code is year x 12 + month: 2024 x 12 + 4 = 24292. 99999 is the open end of a
    // record that no later one follows.
    EXPECT_EQ(intervale(), "98701:24292-99999") << "the only record holds from its start on";
    Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart) VALUES (98702, 98011, 2024, 1), "
         "(98703, 98011, 2024, 10), (98704, 98012, 2024, 1)");
    // October's record starts at 24298, so April's now ends at 24297; the new January record ends
    // at 24291, the month before April. Three rows of two objects come in one statement, so the
    // neighbours have to be worked out per object and not per row written.
    EXPECT_EQ(intervale(), "98701:24292-24297 98702:24289-24291 98703:24298-99999 98704:24289-99999")
        << "one before, one after; another object's record stands alone";
    Exec("UPDATE nartobj1 SET lunastart = 6 WHERE codnartobj1 = 98701");
    // April moved to June is 24294, and January's record now reaches 24293. The record moved keeps
    // its own end, as its follower has not changed.
    EXPECT_EQ(intervale(), "98701:24294-24297 98702:24289-24293 98703:24298-99999 98704:24289-99999")
        << "a start moved: the record before it follows";
    // The two columns are derived, so a value written into them directly must not last: the next
    // reading has to be the same as before the update.
    Exec("UPDATE nartobj1 SET alstart = 1, alstop = 2 WHERE codnartobj1 = 98703");
    EXPECT_EQ(intervale(), "98701:24294-24297 98702:24289-24293 98703:24298-99999 98704:24289-99999")
        << "an interval written by hand is made again";
    Exec("DELETE FROM nartobj1 WHERE codnartobj1 = 98701");
    // Without the June record the January one reaches up to the month before October, 24297, so no
    // month between the two is left without a record.
    EXPECT_EQ(intervale(), "98702:24289-24297 98703:24298-99999 98704:24289-99999")
        << "a record deleted: the one before holds until the next";
}

namespace
{
// A supplier contract in the window with one line of 10 at 100 and its delivery row.
class ContractLines : public ContractWindow
{
protected:
    // The line is posted once, with all its values, and its delivery row comes with it. Kind 10 is
    // used since a supplier contract shows all the columns these tests write.
    void SetUp() override
    {
        ContractWindow::SetUp();
        Fereastra(10);
        TDataSet *l = m->ContractL;
        if (!l->Active())
            l->Open();
        l->Append();
        l->Fields(lc::CodObiect)->SetAsLargeInt(98011);
        l->Fields(lc::DenObiect)->SetAsString("Abonament lunar");
        l->Fields(lc::Cant)->SetAsFloat(10);
        l->Fields(lc::Pret)->SetAsFloat(100);
        l->Post();
    }
    TDataSet *L() const { return m->ContractL; }
    // The delivery rows follow the current line: moving the cursor of L() changes what R() shows.
    // A test has to stand on the right line before it writes a row.
    TDataSet *R() const { return m->Contract1; }
    // One column per edit and post, as a user leaves a cell. The window's change handlers then run
    // for that column alone, which a write of several fields at once would blur.
    void Linie(int Coloana, const Variant &v)
    {
        L()->Edit();
        L()->Fields(Coloana)->SetValue(v);
        L()->Post();
    }
    // The same for the current delivery row. With f->SkipChanges set the value is written without
    // the window's reactions, which the tests use to prepare a starting state.
    void Rand(int Coloana, const Variant &v)
    {
        R()->Edit();
        R()->Fields(Coloana)->SetValue(v);
        R()->Post();
    }
    double LF(int Coloana) const { return L()->Fields(Coloana)->AsFloat(); }
};
} // namespace

// The surcharge is a percentage on the price: 100 with 10 gives 110. Typing 120 as the unit price
// makes 120 the price itself and leaves the 10 in place without adding it again, which would give
// 132.
TEST_F(ContractLines, ThePriceFollowsTheSurchargeAndATypedUnitPriceBecomesThePrice)
{
    Linie(lc::AdDim, Variant(10.0));
    EXPECT_DOUBLE_EQ(LF(lc::PU), 110);
    EXPECT_DOUBLE_EQ(R()->Fields(lc::PU)->AsFloat(), 110) << "the delivery row follows";
    Linie(lc::PU, Variant(120.0));
    EXPECT_DOUBLE_EQ(LF(lc::Pret), 120);
    EXPECT_DOUBLE_EQ(LF(lc::AdDim), 10) << "the surcharge applies again only when the price or it changes";
}

// Three quantities are tied together: quantity = hectares x quantity per hectare. Whichever the
// user types, one of the others is worked out again, and the cases go through all three.
TEST_F(ContractLines, TheHectaresKeepTheQuantityInStep)
{
    // Positions of the two columns in the lines' table: the hectares of the line, and the quantity
    // owed for one hectare.
    constexpr int global = 39, unitar = 68;
    struct Caz
    {
        const char *nume;
        double global, unitar;
        int schimbat;
        // Expected values after the one change. Traced: quantity 100 over 4 hectares gives 25
        // each; 2 hectares at 25 give 50; 30 a hectare over 4 gives 120; 100 over 3 is kept as
        // 33.33333, rounded to five decimals while the quantity stays at 100.
        double valoare, cant, globalDupa, unitarDupa;
    } const cazuri[] = {
        {"a quantity over 4 hectares", 4, 0, lc::Cant, 100, 100, 4, 25},
        {"hectares at 25 a hectare", 0, 25, global, 2, 50, 2, 25},
        {"a quantity per hectare over 4 hectares", 4, 0, unitar, 30, 120, 4, 30},
        {"neither: the quantity alone", 0, 0, lc::Cant, 70, 70, 0, 0},
        {"a third of a hectare, to five decimals", 3, 0, lc::Cant, 100, 100, 3, 33.33333},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The starting values are written with the window's reactions switched off; otherwise
        // setting the hectares would already recompute the quantity and the case would not start
        // from the numbers given.
        f->SkipChanges = true;
        L()->Edit();
        L()->Fields(global)->SetAsFloat(c.global);
        L()->Fields(unitar)->SetAsFloat(c.unitar);
        L()->Fields(lc::Cant)->SetAsFloat(10);
        L()->Post();
        f->SkipChanges = false;
        // The single change the window may react to. The quantity was reset to 10 above, so a
        // quantity left over from the previous case cannot pass for a computed one.
        Linie(c.schimbat, Variant(c.valoare));
        EXPECT_DOUBLE_EQ(LF(lc::Cant), c.cant);
        EXPECT_DOUBLE_EQ(LF(global), c.globalDupa);
        EXPECT_DOUBLE_EQ(LF(unitar), c.unitarDupa);
    }
}

// Each term typed on the line clears the other of its pair on the delivery row.
TEST_F(ContractLines, TheExclusivePairsAreClearedOnTheDeliveryRow)
{
    constexpr int sumaFixa = 28;
    struct Caz
    {
        const char *nume;
        // The term already present on the delivery row, which the new one has to clear. It is set
        // on the row and the other on the line, so each case also shows that the line's change
        // reaches the row.
        int pusPeRand;
        Variant valoareRand;
        int pusPeLinie;
        Variant valoareLinie;
    } const cazuri[] = {
        {"delivery days clear the delivery date", lc::DataLivr, Variant(EncodeDate(2024, 5, 1)), lc::ZileL,
         Variant(5.0)},
        {"a delivery date clears the delivery days", lc::ZileL, Variant(5.0), lc::DataLivr,
         Variant(EncodeDate(2024, 5, 1))},
        {"payment days clear the fixed payment date", lc::TermenFix, Variant(EncodeDate(2024, 6, 1)), lc::ZileC,
         Variant(30.0)},
        {"a fixed payment date clears the payment days", lc::ZileC, Variant(30.0), lc::TermenFix,
         Variant(EncodeDate(2024, 6, 1))},
        {"a discount clears the fixed sum", sumaFixa, Variant(3.0), lc::ProcDisc, Variant(-5.0)},
        {"a fixed sum clears the discount", lc::ProcDisc, Variant(-5.0), sumaFixa, Variant(3.0)},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The first term is placed silently: written as a user's change it might clear its pair or
        // be copied before the real step of the test.
        f->SkipChanges = true;
        Rand(c.pusPeRand, c.valoareRand);
        f->SkipChanges = false;
        Linie(c.pusPeLinie, c.valoareLinie);
        TField *x = R()->Fields(c.pusPeRand);
        // A cleared date is null while a cleared number may be 0, so either counts as cleared.
        EXPECT_TRUE(x->IsNull() || x->AsFloat() == 0) << x->AsString().toStdString();
        // The term just typed is removed from both the row and the line, again silently, so that
        // the next case, often the same pair the other way round, starts with neither set.
        f->SkipChanges = true;
        Rand(c.pusPeLinie, Variant());
        Linie(c.pusPeLinie, Variant());
        f->SkipChanges = false;
    }
}

// Two rules of the delivery rows. A date outside the interval is moved to its nearest end: June
// 2025 becomes 28 February 2025 and January 2024 becomes 1 March 2024. And the line's quantity is
// the sum of its rows, whatever was typed on the line before.
TEST_F(ContractLines, AScheduleDateStaysWithinTheValidityAndItsQuantityMakesTheLines)
{
    Rand(lc::DataLivr, Variant(EncodeDate(2025, 6, 1)));
    EXPECT_EQ(R()->Fields(lc::DataLivr)->AsDateTime(), EncodeDate(2025, 2, 28)) << "after the stop: the stop";
    Rand(lc::DataLivr, Variant(EncodeDate(2024, 1, 1)));
    EXPECT_EQ(R()->Fields(lc::DataLivr)->AsDateTime(), EncodeDate(2024, 3, 1)) << "before the start: the start";
    // a row of a line with an annex keeps to its own interval
    f->SkipChanges = true;
    // With an annex the row's own interval replaces the contract's: 1 September lies inside the
    // contract but after 30 June, so it is brought back to 30 June.
    R()->Edit();
    R()->Fields(lc::Anexa)->SetAsInteger(1);
    R()->Fields(lc::DataStart)->SetAsDateTime(EncodeDate(2024, 4, 1));
    R()->Fields(lc::DataStop)->SetAsDateTime(EncodeDate(2024, 6, 30));
    R()->Post();
    f->SkipChanges = false;
    Rand(lc::DataLivr, Variant(EncodeDate(2024, 9, 1)));
    EXPECT_EQ(R()->Fields(lc::DataLivr)->AsDateTime(), EncodeDate(2024, 6, 30));

    Rand(lc::Cant, Variant(4.0));
    // The second row is tied to the line by the line's IndexLocal, copied by hand. It gets 7
    // beside the first row's 4, and the line, which had 10, becomes 11.
    R()->Append();
    R()->Fields(lc::IndexLocal)->SetValue(L()->Fields(lc::IndexLocal)->Value());
    R()->Post();
    Rand(lc::Cant, Variant(7.0));
    EXPECT_DOUBLE_EQ(LF(lc::Cant), 11) << "the sum of its schedule rows";
}

// The quantity target's kind resets the other column of its steps; a special price (3) leaves both.
TEST_F(ContractLines, TheQuantityTargetsKindResetsTheStepsOtherColumn)
{
    // Position of the column that holds the kind of the quantity target on the delivery row.
    constexpr int tipDiscountC = 27;
    struct Caz
    {
        int tip;
        // What should be left of a discount of 5 and a value of 7 set on the step: kinds 0 and 2
        // keep the percentage, kind 1 keeps the value, kind 3 keeps both.
        double discount, valDiscount;
    } const cazuri[] = {{0, 5, 0}, {2, 5, 0}, {1, 0, 7}, {3, 5, 7}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        TDataSet *t = m->ContractC;
        if (!t->Active())
            t->Open();
        // The steps of the earlier case are removed, so that First below stands on the step of
        // this case.
        while (!t->IsEmpty())
            t->Delete();
        // both written by the program (a typed percentage would clear the value)
        f->SkipChanges = true;
        t->Append();
        t->FieldByName("CodContract1")->SetValue(R()->Fields(lc::CodContract1)->Value());
        t->FieldByName("Discount")->SetAsFloat(5);
        t->FieldByName("ValDiscount")->SetAsFloat(7);
        t->Post();
        // The row first gets a kind different from the one tested: 3 before 0, and 0 before the
        // others. Writing the value a field already has would be no change, and the reaction would
        // not be seen.
        Rand(tipDiscountC, Variant(c.tip == 0 ? 3 : 0));
        f->SkipChanges = false;
        Rand(tipDiscountC, Variant(c.tip));
        t->First();
        EXPECT_DOUBLE_EQ(t->FieldByName("Discount")->AsFloat(), c.discount);
        EXPECT_DOUBLE_EQ(t->FieldByName("ValDiscount")->AsFloat(), c.valDiscount);
    }
}

// The printout: one row per line, in line order, with the partner's names of the article; printed from the window
// over "Anulat" for a cancelled contract and over "Neoperat" for one not operated when the firm asks for it.
TEST_F(ContractWindow, TheContractsPrintoutAndItsBackgroundText)
{
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, codextern, denumire, codlaclient) VALUES "
         "(98801, 98011, 98200, 'PC-1', 'Abonament la client', 'X1')");
    Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
         "partener, codlocatie, subunitatea) VALUES (98779, 27, 0, 1, 1, 10, DATE '2024-03-01', DATE '2024-03-01', "
         "DATE '2025-02-28', 98200, 98210, 2)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, procdisc, zilec, indexlocal) VALUES "
         "(987792, 98779, 98012, 2, 7, 0, 15, 2), (987791, 98779, 98011, 3, 12.5, -5, 30, 1)");
    {
        // The list is built without a window, from the contract's code. MakeStructure fills
        // Lista->FDataSet, so it has to succeed before the rows are read.
        TListContract l(98779, nullptr, 145, true);
        ASSERT_TRUE(l.MakeStructure());
        ASSERT_NE(l.Lista->FDataSet, nullptr);
        TDataSet *d = l.Lista->FDataSet;
        String r;
        for (d->First(); !d->Eof(); d->Next())
            r += d->FieldByName("ART")->AsString() + "/" + d->FieldByName("CANT")->AsString() + "/" +
                 d->FieldByName("DISC")->AsString() + "/" + d->FieldByName("ZileC")->AsString() + "/" +
                 d->FieldByName("DenLaCli")->AsString() + "/" + d->FieldByName("CodListat")->AsString() + ";";
        // The partner's name and code appear for article 98011 alone, since 98012 has no record
        // with the partner; its two fields are empty and not missing.
        EXPECT_EQ(r.toStdString(), "Abonament lunar/3/-5/30/Abonament la client/X1;Abonament anual/2/0/15//;");
    }
    // where it may be sent: the location first, then the contact person
    Exec("UPDATE nagenda SET email = 'sediu@client.example' WHERE codagenda = 98210");
    Exec("INSERT INTO nperscontact (codpersc, codpart, nume, prenume, email) VALUES (98790, 98200, 'Pop', 'Ana', "
         "'ana@client.example')");
    {
        TListContract l(98779, nullptr, 145, true);
        // The location, partner and contact are given by the caller and not read from the stored
        // contract here; each address found comes with the kind and name of its owner in front.
        l.CodLocatie = 98210;
        l.CodPart = 98200;
        l.CodContact = 98790;
        ASSERT_TRUE(l.MakeStructure());
        // The list of addresses is global and MakeStructure fills it. Its entries hold tInfoAgenda
        // objects, so it is emptied by its own function at the end of the block, before another
        // printout uses it.
        ASSERT_NE(g_ListaMailuri_SMS, nullptr);
        String adrese;
        for (int i = 0; i < g_ListaMailuri_SMS->Count(); ++i)
            adrese += g_ListaMailuri_SMS->Strings(i) + "=" +
                      static_cast<tInfoAgenda *>(g_ListaMailuri_SMS->Objects(i))->email + ";";
        EXPECT_EQ(adrese.toStdString(), "Part: Client contracte=sediu@client.example;Contact: Pop Ana=ana@client.example;");
        Clear_g_ListaMailuri_SMS();
    }
    struct Caz
    {
        const char *nume;
        // The three values that decide the background text. Being cancelled comes first; a
        // contract not operated is marked just when the firm's constant asks for it; an operated
        // one has no text even with that constant on.
        int anulat, operat, printNeoperat;
        const char *fundal;
    } const cazuri[] = {
        {"cancelled", 1, 1, 0, "Anulat"},
        {"not operated, the firm asks for it", 0, 0, 1, "Neoperat"},
        {"not operated, the firm does not", 0, 0, 0, ""},
        {"operated", 0, 1, 1, ""},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        constante["PrintNeoperat"] = c.printNeoperat;
        Fereastra(27, false,
                  [&c](TDataSet *h)
                  {
                      h->Fields(hc::Partener)->SetAsLargeInt(98200);
                      h->Fields(hc::CodLocatie)->SetAsLargeInt(98210);
                      h->Fields(hc::Anulat)->SetAsInteger(c.anulat);
                      h->Fields(hc::Operat)->SetAsInteger(c.operat);
                  });
        // Starts as "-", which no case expects. If printing never reached the recording function,
        // the test would fail instead of passing for an empty background.
        String fundal = "-";
        int64_t part = 0, sediu = 0;
        // The version of the list is accepted for the number 145 alone, the same that the lists
        // above were built with.
        f->CereVersiuneLista = [](int64_t Id, TComponent *) { return Id == 145; };
        f->TiparesteLista = [&](TListContract &l)
        {
            fundal = l.WallPaper;
            part = l.CodPart;
            sediu = l.CodLocatie;
        };
        f->BPrintClick();
        EXPECT_EQ(fundal.toStdString(), c.fundal);
        EXPECT_EQ(part, 98200);
        EXPECT_EQ(sediu, 98210);
    }
}

namespace
{
// The credit-note schedule of a client contract over its validity: "start-stop" of each period, in order.
std::string Perioade(TDataSet *r)
{
    // Writes each period as day.month-day.month, with a star after an invoiced one. The cursor
    // ends past the last row, so callers that go on with the dataset call First.
    std::string s;
    for (r->First(); !r->Eof(); r->Next())
        s += FormatDateTime("dd.mm", r->Fields(sc::Data)->AsDateTime()).toStdString() + "-" +
             FormatDateTime("dd.mm", r->Fields(sc::DataStop)->AsDateTime()).toStdString() +
             (r->Fields(sc::Facturat)->AsInteger() == 1 ? "*" : "") + " ";
    return s;
}
} // namespace

TEST_F(ContractWindow, TheCreditNoteScheduleFollowsThePeriodAndTheBillingDay)
{
    // Opens a client contract from 15 January to 31 December 2024 with the given billing period
    // and presses the generating button. A billing day of 0 means not chosen, and the button takes
    // the day of the start, 15.
    auto fereastra = [this](int perFact)
    {
        Fereastra(27, false,
                  [perFact](TDataSet *h)
                  {
                      h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2024, 1, 15));
                      h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2024, 12, 31));
                      h->Fields(hc::PerFact)->SetAsInteger(perFact);
                      h->Fields(hc::ZiFact)->SetAsInteger(0);
                  });
        f->BGENNoteCreditClick(nullptr);
        // The periods are read without the filter, so rows that the window does not show at the
        // moment are counted as well.
        m->Contract2->SetFiltered(false);
    };
    fereastra(1);
    EXPECT_EQ(m->Contract->Fields(hc::ZiFact)->AsInteger(), 15) << "the start's day";
    // Each period ends on the billing day and the next starts a day later: 15.01-15.02, then
    // 16.02-15.03. The last would end on 15 January 2025 and is cut at the contract's stop, 31.12.
    EXPECT_EQ(Perioade(m->Contract2), "15.01-15.02 16.02-15.03 16.03-15.04 16.04-15.05 16.05-15.06 16.06-15.07 "
                                      "16.07-15.08 16.08-15.09 16.09-15.10 16.10-15.11 16.11-15.12 16.12-31.12 ");
    // two periods credited: they stay, the rest is rebuilt after them
    TDataSet *r = m->Contract2;
    r->First();
    // The loop moves on itself with Next after each post, so the first two periods, up to 15.03,
    // become the credited ones.
    for (int i = 0; i < 2; ++i, r->Next())
    {
        r->Edit();
        r->Fields(sc::Facturat)->SetAsInteger(1);
        r->Post();
    }
    m->Contract->Fields(hc::PerFact)->SetAsInteger(3);
    f->BGENNoteCreditClick(nullptr);
    m->Contract2->SetFiltered(false);
    // With a period of three months the rebuilding goes on from the day after the last credited
    // period: 16.03-15.06, 16.06-15.09, 16.09-15.12 and the rest up to 31.12. The two starred
    // periods are the same as before.
    EXPECT_EQ(Perioade(m->Contract2), "15.01-15.02* 16.02-15.03* 16.03-15.06 16.06-15.09 16.09-15.12 16.12-31.12 ");

    // A period of 0 months gives one row over the whole validity.
    fereastra(0);
    EXPECT_EQ(Perioade(m->Contract2), "15.01-31.12 ") << "the whole validity";
}

// A subscription line moved from one site to another takes its value off the open periods of the first and adds it
// to those of the second, each by its coefficient; an invoiced period keeps its amount.
TEST_F(ContractWindow, ASubscriptionLineMovedToAnotherSiteMovesItsValueInTheOpenPeriods)
{
    Exec("INSERT INTO nagenda (codagenda, codpart, obs) VALUES (98211, 98200, 'Sediu 2')");
    Fereastra(34, false,
              [](TDataSet *h)
              {
                  h->Fields(hc::Partener)->SetAsLargeInt(98200);
                  h->Fields(hc::CodLocatie)->SetAsLargeInt(98210);
                  h->Fields(hc::PerFact)->SetAsInteger(1);
              });
    TDataSet *l = m->ContractL, *r2 = m->Contract2;
    if (!l->Active())
        l->Open();
    // The line is worth 1 x 100 and belongs to site 98210; this value is what has to move between
    // the periods.
    l->Append();
    l->Fields(lc::CodObiect)->SetAsLargeInt(98011);
    l->Fields(lc::Cant)->SetAsFloat(1);
    l->Fields(lc::Pret)->SetAsFloat(100);
    l->Fields(lc::TipPret)->SetAsInteger(5);
    l->Fields(lc::SediuLivrare)->SetAsLargeInt(98210);
    l->Post();
    if (!r2->Active())
        r2->Open();
    // The schedule is read and written unfiltered, as the window may otherwise show the rows of
    // one site alone. The filter is taken off again after the change for the same reason.
    r2->SetFiltered(false);
    struct Perioada
    {
        int luna;
        int64_t sediu;
        double suma;
        int facturat;
    };
    // Three periods of the first site, the last of them invoiced, and one of the second site with
    // nothing yet. The second site has a March period and no other.
    for (const Perioada &p : {Perioada{3, 98210, 100, 0}, Perioada{4, 98210, 100, 0}, Perioada{5, 98210, 100, 1},
                              Perioada{3, 98211, 0, 0}})
    {
        r2->Append();
        r2->Fields(sc::Data)->SetAsDateTime(EncodeDate(2024, p.luna, 1));
        // The last day is 30 for April and 31 for March and May, the only months used.
        r2->Fields(sc::DataStop)->SetAsDateTime(EncodeDate(2024, p.luna, p.luna == 4 ? 30 : 31));
        r2->Fields(sc::SediuLivrare)->SetAsLargeInt(p.sediu);
        r2->Fields(sc::Suma)->SetAsFloat(p.suma);
        r2->Fields(sc::Facturat)->SetAsInteger(p.facturat);
        r2->Post();
    }
    // The handler notes the current line's site in OldSediuL. The window needs it later to know
    // from which site the value is taken away, so the note has to be made before the site is
    // changed.
    f->DsContractLRecordChanged(nullptr);
    ASSERT_EQ(m->OldSediuL, 98210);
    l->Edit();
    l->Fields(lc::SediuLivrare)->SetAsLargeInt(98211);
    l->Post();
    r2->SetFiltered(false);
    std::set<std::string> perioade;
    // Codes 98210 and 98211 are shortened to 10 and 11 by the remainder to 100. A set is used, so
    // the order of the rows does not matter.
    for (r2->First(); !r2->Eof(); r2->Next())
        perioade.insert(std::to_string(r2->Fields(sc::SediuLivrare)->AsLargeInt() % 100) + "/" +
                        FormatDateTime("mm", r2->Fields(sc::Data)->AsDateTime()).toStdString() + ":" +
                        std::to_string(int(r2->Fields(sc::Suma)->AsFloat())));
    // The first site's open periods lose their 100, the invoiced May keeps it, and the second
    // site's March rises from 0 to 100. A row that did not exist before, such as April of the
    // second site, is not added.
    EXPECT_EQ(perioade, (std::set<std::string>{"10/03:0", "10/04:0", "10/05:100", "11/03:100"}))
        << "March and April of the first site to the second, the invoiced May kept";
}

// The first value chooses between days and a fixed date, the second between percentage and value,
// the third turns on the cumulated form, which hides the Discount column and shows the panel with
// the discount typed once. One window serves all cases, as the method sets every property in both
// directions.
TEST_F(ContractWindow, ThePaymentTermGridFollowsItsKindValueKindAndApplication)
{
    Fereastra(27);
    struct Caz
    {
        int tip, tip1, cumulat;
        bool zileRO, termenRO, discVizibil, discRO, valRO, procVizibil, rDisc, lSuma, lProc;
    } const cazuri[] = {
        {0, 0, 0, false, true, true, false, true, false, false, false, false},
        {1, 0, 0, true, false, true, false, true, false, false, false, false},
        {0, 1, 0, false, true, true, true, false, false, false, false, false},
        {0, 0, 1, false, true, false, false, true, true, true, false, true},
        {0, 1, 1, false, true, false, true, false, true, true, true, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.tip) + std::to_string(c.tip1) + std::to_string(c.cumulat));
        // Called directly with the three values, so the test does not depend on how the header's
        // fields lead to them.
        f->SetContextVisualTermene(c.tip, c.tip1, c.cumulat);
        EXPECT_EQ(f->Col(f->GTermen, "Zile")->ReadOnly(), c.zileRO);
        EXPECT_EQ(f->Col(f->GTermen, "TermenFix")->ReadOnly(), c.termenRO);
        EXPECT_EQ(f->Col(f->GTermen, "Discount")->Visible(), c.discVizibil);
        EXPECT_EQ(f->Col(f->GTermen, "Discount")->ReadOnly(), c.discRO);
        EXPECT_EQ(f->Col(f->GTermen, "ValDiscount")->ReadOnly(), c.valRO);
        // The percentage of the document's value has its column in one case alone: the cumulated
        // form with a percentage. With a value in its place the column stays hidden.
        EXPECT_EQ(f->Col(f->GTermen, "ProcValDoc")->Visible(), c.procVizibil);
        EXPECT_EQ(f->rDiscT->Visible(), c.rDisc);
        EXPECT_EQ(f->lDiscTSumaFixa->Visible(), c.lSuma);
        EXPECT_EQ(f->LDiscTPj->Visible(), c.lProc);
    }
}

TEST_F(ContractWindow, ThePurchasePaymentDaysValidInTheWorkingMonth)
{
    // The working month as the window's own code reads it, a global object that the fixture does
    // not make. SkipPropagarePeServer is set before SetLucru, so that setting the month stays on
    // the client.
    g_AnLuna = new TAnLunaObj;
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 3});
    // A local guard: it frees the global at the end of the test even if an assertion returns
    // early. Later tests must not find a pointer left from this one.
    struct TFaraLuna
    {
        ~TFaraLuna()
        {
            delete g_AnLuna;
            g_AnLuna = nullptr;
        }
    } faraLuna;
    Exec("UPDATE npart SET scadentac = 30 WHERE codpart = 98200");
    Exec("INSERT INTO npart (codpart, den_part, scadentac) VALUES (98202, 'Cu termene datate', 10)");
    // Two dated records, from January with 45 days and from June with 60. In March the first is in
    // force, so 45 is taken and not the partner's base value of 10.
    Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, scadentac) VALUES (98901, 98202, 2024, 1, 45), "
         "(98902, 98202, 2024, 6, 60)");
    Fereastra(10);
    EXPECT_EQ(f->GetScadentaC(98200), 30) << "no dated setting: the base one";
    EXPECT_EQ(f->GetScadentaC(98202), 45) << "the dated setting valid in March, not the later one";
    EXPECT_EQ(f->GetScadentaC(98299), 0) << "an unknown partner";
}

// A line an invoice of the contract already holds keeps its delivery site: the change is refused with its message
// and the site put back; a line no document holds moves.
TEST_F(ContractWindow, ALineUsedByTheContractsInvoiceKeepsItsSite)
{
    Exec("INSERT INTO nagenda (codagenda, codpart, obs) VALUES (98211, 98200, 'Sediu 2')");
    // The contract is stored by SQL with an invoice line that refers to its first line, 987801.
    // The second line has no such reference, so both answers can be tested on one contract.
    Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
         "partener, codlocatie, subunitatea) VALUES (98780, 27, 0, 1, 1, 11, DATE '2024-03-01', DATE '2024-03-01', "
         "DATE '2025-02-28', 98200, 98210, 2)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, indexlocal, sediulivrare) VALUES "
         "(987801, 98780, 98011, 3, 12.5, 1, 98210), (987802, 98780, 98012, 2, 7, 2, 98210)");
    Exec("INSERT INTO contract2 (codcontract2, codcontract, data, datastop, suma, coddoc, tipdoc, facturat, "
         "sediulivrare) VALUES (987803, 98780, DATE '2024-03-01', DATE '2025-02-28', 37.5, 98781, 19, 1, 98210)");
    Exec("INSERT INTO iesiri (codies, tipdoc) VALUES (98781, 19)");
    // This reference from the invoice line to the contract line is what makes the line used; the
    // period in contract2 alone concerns the contract as a whole.
    Exec("INSERT INTO iesiri1 (codies1, codies, codcontract1) VALUES (987811, 98781, 987801)");
    Inchide();
    list->Reload();
    Module(27, false);
    ASSERT_TRUE(list->Go(98780));
    m->Contract->Open();
    // A stored contract opens in the browse state. It is put into edit before the window shows,
    // since the lines have to be changeable.
    m->Contract->NetEdit();
    f = std::make_unique<TFrmContract>(nullptr);
    f->Mesaj = [this](const String &s, int32_t, bool)
    {
        mesaje.push_back(s);
        return true;
    };
    f->Show();
    h_.ProcessMessages();
    struct Caz
    {
        int64_t linie;
        bool refuzat;
    } const cazuri[] = {{987801, true}, {987802, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.linie);
        TDataSet *l = m->ContractL;
        // Standing on the line comes first, and the messages are cleared after it, so a message
        // caused by moving is not counted as the refusal.
        ASSERT_TRUE(l->Locate("CodContract1", Variant(static_cast<long long>(c.linie))));
        mesaje.clear();
        bool oprit = false;
        try
        {
            l->Edit();
            l->Fields(lc::SediuLivrare)->SetAsLargeInt(98211);
            l->Post();
        }
        catch (const EAbort &)
        {
            oprit = true;
        }
        EXPECT_EQ(oprit, c.refuzat);
        // After the refusal the field itself has to hold the old site again, not merely the
        // database. The line that no document holds keeps the new site.
        EXPECT_EQ(l->Fields(lc::SediuLivrare)->AsLargeInt(), c.refuzat ? 98210 : 98211);
        EXPECT_EQ(!mesaje.empty() && mesaje.back().contains("nu poate fi schimbat sediul de livrare"), c.refuzat);
        // A refused post leaves the line in edit. It is cancelled here so that the next case can
        // move to another line without posting the first one again.
        if (l->State() == dsEdit)
            l->Cancel();
    }
}

namespace
{
// A client contract of partner 98200 with two lines of one article and one of another, each with its delivery row.
class ContractPartner : public ContractWindow
{
protected:
    void SetUp() override
    {
        ContractWindow::SetUp();
        // 98203 has one site and one contact, which can be filled in without asking; 98204 has two
        // of each, so the user has to choose.
        Exec("INSERT INTO npart (codpart, den_part) VALUES (98203, 'Alt client'), (98204, 'Client cu doua sedii')");
        Exec("INSERT INTO nagenda (codagenda, codpart, obs) VALUES (98230, 98203, 'Sediul altui client'), "
             "(98240, 98204, 'A'), (98241, 98204, 'B')");
        Exec("INSERT INTO nperscontact (codpersc, codpart, nume) VALUES (98231, 98203, 'Ion'), (98242, 98204, 'A'), "
             "(98243, 98204, 'B')");
        // Just article 98011 has a name with partner 98203. The lines of 98012 show what happens
        // without such a record.
        Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, codextern, denumire, codlaclient) VALUES "
             "(98802, 98011, 98203, 'AC-1', 'Abonament la alt client', 'Y1')");
        Fereastra(27, false,
                  [](TDataSet *h)
                  {
                      h->Fields(hc::Partener)->SetAsLargeInt(98200);
                      h->Fields(hc::CodLocatie)->SetAsLargeInt(98210);
                      h->Fields(hc::CodGeneric)->SetAsLargeInt(98777);
                  });
        // Notes the button's name and opens nothing, as a lookup on screen would wait for the
        // user.
        f->DeschideLookup = [this](TQlvDBLookup *b) { deschise.push_back(b->Name().toStdString()); };
        f->Testare = [this] { return testare; };
        TDataSet *l = m->ContractL;
        if (!l->Active())
            l->Open();
        // Article 98011 comes twice with another between, so that a change made per article has to
        // reach lines that are not next to each other.
        for (int64_t obiect : {98011, 98012, 98011})
        {
            l->Append();
            l->Fields(lc::CodObiect)->SetAsLargeInt(obiect);
            l->Fields(lc::Cant)->SetAsFloat(1);
            l->Fields(lc::Pret)->SetAsFloat(10);
            l->Fields(lc::SediuLivrare)->SetAsLargeInt(98210);
            l->Post();
        }
    }
    // Another partner chosen in the header, as the partner lookup leaves it.
    void Partener(int64_t Part)
    {
        // The site and the contact are set to 0 as the choice of a partner leaves them, and then
        // the window's routine is run; it decides from the partner's records what to fill in and
        // what to ask.
        TDataSet *h = m->Contract;
        h->Fields(hc::Partener)->SetAsLargeInt(Part);
        h->Fields(hc::CodLocatie)->SetAsLargeInt(0);
        h->Fields(hc::CodPersC)->SetAsLargeInt(0);
        f->DoAfterPartSelectat(nullptr);
    }
    // Gathers the sites of all rows of a table. The delivery rows are filtered to the current
    // line, so the filter is taken off for the walk and put back to what it was.
    std::set<int64_t> Sedii(TDataSet *t)
    {
        std::set<int64_t> r;
        const bool filtrat = t->Filtered();
        t->SetFiltered(false);
        for (t->First(); !t->Eof(); t->Next())
            r.insert(t->Fields(lc::SediuLivrare)->AsLargeInt());
        t->SetFiltered(filtrat);
        return r;
    }
    // Names of the lookups in the order they were opened; tests clear it before each step.
    std::vector<std::string> deschise;
    bool testare = false;
};
} // namespace

TEST_F(ContractPartner, AnotherPartnerSetsEveryLinesSiteToTheHeadersTheSameTouchesNone)
{
    // OldPart equal to the header's partner means that nothing has changed. The header's site is
    // altered first, so if the lines were touched here they would show 98211.
    f->OldPart = 98200;
    m->Contract->Fields(hc::CodLocatie)->SetAsLargeInt(98211);
    f->DoAfterPartSelectat(nullptr);
    EXPECT_EQ(Sedii(m->ContractL), std::set<int64_t>{98210}) << "the same partner";
    Partener(98203);
    EXPECT_EQ(m->Contract->Fields(hc::CodLocatie)->AsLargeInt(), 98230) << "its only site";
    EXPECT_EQ(m->Contract->Fields(hc::CodPersC)->AsLargeInt(), 98231) << "its only contact";
    // Both the three lines and their delivery rows take the new site. The rows are checked apart,
    // since they are records of their own.
    EXPECT_EQ(Sedii(m->ContractL), std::set<int64_t>{98230});
    EXPECT_EQ(Sedii(m->Contract1), std::set<int64_t>{98230});
    EXPECT_EQ(m->Contract->Fields(hc::CodGeneric)->AsLargeInt(), 0) << "a new partner drops the framework link";
    EXPECT_EQ(f->bCadru->Text().toStdString(), "?");
    EXPECT_TRUE(deschise.empty());
}

TEST_F(ContractPartner, SeveralSitesOrContactsOpenTheirLookupsAndTheTestModeNeither)
{
    struct Caz
    {
        int64_t part;
        bool testare;
        std::vector<std::string> deschise;
    } const cazuri[] = {
        {98204, false, {"BSediu"}}, {98204, true, {}}, {98203, true, {}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::to_string(c.part) + (c.testare ? " in test mode" : ""));
        deschise.clear();
        testare = c.testare;
        Partener(c.part);
        EXPECT_EQ(deschise, c.deschise);
        EXPECT_EQ(m->Contract->Fields(hc::CodLocatie)->AsLargeInt(), 0);
    }
    testare = false;
    deschise.clear();
    // The second half: the site is chosen and its routine run, and now the two contacts lead to
    // the contact lookup.
    m->Contract->Fields(hc::Partener)->SetAsLargeInt(98204);
    m->Contract->Fields(hc::CodLocatie)->SetAsLargeInt(98240);
    f->AfterLocatieChoosen();
    EXPECT_EQ(deschise, std::vector<std::string>{"BContact"}) << "two contacts";
}

TEST_F(ContractPartner, ThePartnersNamesOfAnArticleGoToEachOfItsLines)
{
    Partener(98203);
    // The lines are read in order, so the two of article 98011 on either side of 98012 show that
    // all lines of an article get the name, and that a line without a record gets two empty texts.
    std::string s;
    TDataSet *l = m->ContractL;
    for (l->First(); !l->Eof(); l->Next())
        s += l->FieldByName("DenArtCli")->AsString().toStdString() + "/" +
             l->FieldByName("CodExtCli")->AsString().toStdString() + ";";
    EXPECT_EQ(s, "Abonament la alt client/AC-1;/;Abonament la alt client/AC-1;")
        << "an article without a record has no names";
    ASSERT_TRUE(f->dsArtCli->Locate("CodObiect", Variant(static_cast<long long>(98011))));
    // The helper table has one row per article with the number of its lines. The other tests of
    // the lines check that adding and deleting keep this number right.
    EXPECT_EQ(f->dsArtCli->FieldByName("Count")->AsInteger(), 2);
}

TEST_F(ContractPartner, TheBalanceButtonAsksForTheDateAndThePartner)
{
    // Stays empty while nothing is shown, so one vector tells both whether the balance was opened
    // and for whom.
    std::vector<int64_t> aratat;
    f->SituatieDatorii = [&](int64_t part, int32_t moneda, TDateTime) { aratat = {part, moneda}; };
    f->Mesaj = [this](const String &s, int32_t, bool)
    {
        mesaje.push_back(s);
        return true;
    };
    TDataSet *h = m->Contract;
    struct Caz
    {
        bool data;
        int64_t part;
        // The date is asked for before the partner, and the balance opens just when both are
        // there. The last case expects no message.
        const char *mesaj;
    } const cazuri[] = {{false, 98200, "Introdu data document !!"}, {true, 0, "Nu ai selectat partenerul ..."},
                        {true, 98200, ""}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.mesaj);
        mesaje.clear();
        aratat.clear();
        if (c.data)
            h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 1));
        else
            h->Fields(hc::DataDoc)->Clear();
        h->Fields(hc::Partener)->SetAsLargeInt(c.part);
        f->BSoldClick();
        EXPECT_EQ(mesaje.empty() ? std::string() : mesaje.back().toStdString(), c.mesaj);
        EXPECT_EQ(aratat.empty(), c.part == 0 || !c.data);
    }
}

// The partner chosen becomes the current one of its fiscal codes, sites and contacts (on the server too); the header
// keeps its own site and loses another partner's fiscal code and contact.
TEST_F(ContractPartner, TheChosenPartnerIsCurrentForItsLookupsAndTheHeaderKeepsOnlyItsOwnCodes)
{
    // The sites and contacts get the kinds that the lookups list; both partners' rows are treated
    // alike, so a row missing later is missing because of its partner.
    Exec("UPDATE nagenda SET tip = 0, sediusocial = 1 WHERE codagenda IN (98240, 98241, 98230)");
    Exec("UPDATE nperscontact SET tip = 1 WHERE codpersc IN (98231, 98242, 98243)");
    Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, cod_codfiscal, principal) VALUES "
         "(98250, 98204, 'RO204', 98250, 1), (98251, 98203, 'RO203', 98251, 1)");
    TDataSet *h = m->Contract;
    // The header is given one code of the chosen partner, site 98240, and two of another, the
    // fiscal code and the contact. The routine has to judge each by its owner, not clear all of
    // them.
    h->Fields(hc::Partener)->SetAsLargeInt(98204);
    h->Fields(hc::CodLocatie)->SetAsLargeInt(98240);
    h->Fields(hc::CodFiscal)->SetAsLargeInt(98251);
    h->Fields(hc::CodPersC)->SetAsLargeInt(98231);
    f->DoAfterPartSelectat(nullptr);
    EXPECT_EQ(h->Fields(hc::CodLocatie)->AsLargeInt(), 98240) << "its own site stays";
    EXPECT_EQ(h->Fields(hc::CodFiscal)->AsLargeInt(), 0) << "another partner's fiscal code goes";
    EXPECT_EQ(h->Fields(hc::CodPersC)->AsLargeInt(), 0) << "another partner's contact goes";
    // The three session variables are what the server's views filter by. The second argument of
    // current_setting makes an unset variable read as null instead of raising an error.
    for (const char *v : {"PKG_NOMPART.PART_CURENT", "PKG_NOMPART.PART_CURENT_CF", "PKG_NOMPART.PART_CURENT_LOCATII"})
        EXPECT_EQ(Val(String("SELECT current_setting('") + v + "', true)").toStdString(), "98204") << v;
    TDataSet *cf = f->DSCodFiscal->DataSet();
    ASSERT_NE(cf, nullptr);
    EXPECT_EQ(cf->RecordCount(), 1);
    EXPECT_EQ(cf->FieldByName("Cod_CodFiscal")->AsLargeInt(), 98250);
    TDataSet *sedii = f->DsLocatii->DataSet();
    ASSERT_NE(sedii, nullptr);
    // Both directions are checked: the partner's second site can be found in the lookup, and the
    // other partner's cannot.
    EXPECT_TRUE(sedii->Locate("CodAgenda", Variant(98241LL)));
    EXPECT_FALSE(sedii->Locate("CodAgenda", Variant(98230LL)));
}

// "Constante  Quelvar" of the button "..." searches the firm's constants there.
TEST_F(ContractWindow, TheConstantsMenuSearchesTheFirmsConstantsAtItsButton)
{
    Fereastra(27);
    TQlvDBDataConnection *sursa = nullptr;
    TControl *ancora = nullptr;
    // Takes the place of the search window and keeps its two arguments: the source to search in
    // and the control by which to open.
    f->CautaConstante = [&](TQlvDBDataConnection *s, TControl *a)
    {
        sursa = s;
        ancora = a;
    };
    EXPECT_TRUE(f->BMaketa->Visible());
    EXPECT_EQ(f->Constante1->Caption().toStdString(), "Constante  Quelvar");
    f->Constante1->Click();
    EXPECT_EQ(sursa, f->DCConst);
    EXPECT_EQ(ancora, f->BMaketa);
    // The seam never opened the source, so it is connected here to show that it really has a view
    // behind it.
    ASSERT_TRUE(f->DCConst->EnsureConnected());
    EXPECT_NE(f->DCConst->DataSet(), nullptr) << "the constants' view";
}

// A client contract with a packing list keeps it in step when a line's article, quantity or ratio changes; one
// without, or another kind, does not.
TEST_F(ContractWindow, ALinesChangeKeepsTheClientContractsPackingListInStep)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool packing;
        // The added line sets article, quantity, ratio and price. The first three call the packing
        // update once each and the price does not, hence 3 for the one case where the update
        // applies.
        int apeluri;
    } const cazuri[] = {
        {"client contract with a packing list", 27, true, 3},
        {"client contract without", 27, false, 0},
        {"subscription", 34, true, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(c.tip);
        int apeluri = 0;
        // Counts the calls in place of the real update, which has its own test. It is installed
        // before the packing row and the line are added.
        f->CreateUpdatePacking = [&apeluri] { ++apeluri; };
        // A packing list exists for the window when the table PACKING has a row; a row with a
        // provisional key is enough.
        if (c.packing)
        {
            if (!m->PACKING->Active())
                m->PACKING->Open();
            m->PACKING->Append();
            m->PACKING->Fields(0)->SetAsLargeInt(-1);
            m->PACKING->Post();
        }
        TDataSet *l = m->ContractL;
        if (!l->Active())
            l->Open();
        l->Append();
        l->Fields(lc::CodObiect)->SetAsLargeInt(98011);
        l->Fields(lc::Cant)->SetAsFloat(4);
        l->Fields(lc::Paritate)->SetAsFloat(2);
        l->Fields(lc::Pret)->SetAsFloat(5);
        l->Post();
        EXPECT_EQ(apeluri, c.apeluri);
    }
}

// The site lookup of supplier and client contracts lists the sites with their default agents; the others' the
// partner's own sites.
TEST_F(ContractWindow, TheSiteLookupsViewFollowsTheKind)
{
    for (int32_t tip : {10, 25, 27, 34})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        // A lookup gets its view when it is first used. Without this call Props would not yet be
        // there to be compared.
        ASSERT_TRUE(f->DsLocatii->EnsureConnected());
        ASSERT_NE(f->DsLocatii->Props(), nullptr);
        TQlvDBDataViewInfo *v = f->DsLocatii->Props()->Info();
        EXPECT_EQ(v, tip == 10 || tip == 27 ? DBPart->ViewPromoOf : DBPart->ViewMicLocatiiPart);
    }
}

// A saved contract shown: its value without discount, the discount panels by whether it has lines, and its first
// delivery row's documents on the land-lease buttons.
TEST_F(ContractWindow, AContractShownTakesItsValueItsLinesAndItsFirstRowsDocuments)
{
    // The shown value is the stored value less the stored discount: 100 - 12.5 = 87.50. The second
    // contract has neither value nor lines, so each property is seen in both states.
    Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
         "partener, codlocatie, subunitatea, valoare, valdisc, explicatii, tipcontract) VALUES "
         "(98791, 10, 0, 1, 1, 13, DATE '2024-03-01', DATE '2024-03-01', DATE '2025-02-28', 98200, 98210, 2, 100, "
         "12.5, 'ARENDA', 3), "
         "(98792, 10, 0, 1, 1, 14, DATE '2024-03-01', DATE '2024-03-01', DATE '2025-02-28', 98200, 98210, 2, 0, 0, "
         "'ARENDA', 3)");
    // The receipt code 5 on the first delivery row is what lights the receipt button; no receipt
    // with this code is needed for that.
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, codobiectsec, cant, pret, indexlocal, codintr) "
         "VALUES (987911, 98791, 98011, 0, 3, 1, 1, 5)");
    struct Caz
    {
        int64_t cod;
        const char *valoare;
        bool linii, bon;
    } const cazuri[] = {{98791, "87,50", true, true}, {98792, "0,00", false, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.cod);
        Inchide();
        list->Reload();
        Module(10, true);
        ASSERT_TRUE(list->Go(c.cod));
        m->Contract->Open();
        f = std::make_unique<TFrmContract>(nullptr);
        f->Show();
        h_.ProcessMessages();
        EXPECT_EQ(f->PValoare->Caption().toStdString(), c.valoare);
        // The discount grid is open for use just when the contract has lines to which its terms
        // could apply.
        EXPECT_EQ(f->GTermen->Enabled(), c.linii);
        EXPECT_EQ(f->BArendaIn->Selectat(), c.bon);
    }
}

// The taxes withheld from a natural person's rent have their lookups on a supplier contract with one only; a stored
// contract reopened knows its partner's kind, and the kind chosen in the window shows or hides them at once.
TEST_F(ContractWindow, ANaturalPersonsSupplierContractShowsItsWithholdingTaxLookups)
{
    Exec("INSERT INTO ntaxe (codtaxa, den_taxa) VALUES (98501, 'Impozit arenda'), (98502, 'CASS arenda')");
    // Both taxes are valid from January 2024. The two procedures called next set the server's
    // working month and build the list of that month's taxes; without them the lookup would have
    // nothing to offer.
    Exec("INSERT INTO ntaxe1 (codntaxe1, codtaxa, valoare, laceaplic, facturabil, anstart, lunastart) VALUES "
         "(98501, 98501, 10, 6, 1, 2024, 1), (98502, 98502, 10, 6, 1, 2024, 1)");
    Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    Exec("SELECT pkg_nomtaxe_make_taxe_luna()");
    Exec("UPDATE npart SET persoanafizica = 1 WHERE codpart = 98200");
    Exec("INSERT INTO npart (codpart, den_part, persoanafizica) VALUES (98201, 'Firma arendasa', 0)");
    // Three contracts that differ in one condition each: a natural person's lease, a firm's lease
    // and a natural person's client contract. The lookups belong to the first alone.
    Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
         "partener, codlocatie, subunitatea, explicatii, tipcontract, stopaj, cass) VALUES "
         "(98793, 10, 0, 1, 1, 15, DATE '2024-03-01', DATE '2024-03-01', DATE '2025-02-28', 98200, 98210, 2, "
         "'ARENDA', 3, 98501, 98502), "
         "(98794, 10, 0, 1, 1, 16, DATE '2024-03-01', DATE '2024-03-01', DATE '2025-02-28', 98201, NULL, 2, "
         "'ARENDA', 3, 0, 0), "
         "(98795, 27, 0, 1, 1, 17, DATE '2024-03-01', DATE '2024-03-01', DATE '2025-02-28', 98200, 98210, 2, "
         "NULL, 0, 0, 0)");
    struct Caz
    {
        const char *nume;
        int64_t cod;
        int32_t tip;
        bool vizibile;
    } const cazuri[] = {{"a natural person's land lease", 98793, 10, true},
                        {"a firm's land lease", 98794, 10, false},
                        {"a natural person's client contract", 98795, 27, false}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Inchide();
        list->Reload();
        Module(c.tip, c.tip == 10);
        ASSERT_TRUE(list->Go(c.cod));
        m->Contract->Open();
        f = std::make_unique<TFrmContract>(nullptr);
        f->Show();
        h_.ProcessMessages();
        EXPECT_EQ(f->BStopaj->Visible(), c.vizibile);
        EXPECT_EQ(f->BCASS->Visible(), c.vizibile);
    }
    // The last case left a client contract open, so the natural person's lease is opened again for
    // its captions and stored values.
    Inchide();
    list->Reload();
    Module(10, true);
    ASSERT_TRUE(list->Go(98793));
    m->Contract->Open();
    f = std::make_unique<TFrmContract>(nullptr);
    f->Show();
    h_.ProcessMessages();
    EXPECT_EQ(f->BStopaj->Caption().toStdString() + "/" + f->BCASS->Caption().toStdString(),
              "Impozit stopaj/CASS stopaj");
    EXPECT_EQ(f->BStopaj->KeyValue(), 98501);
    EXPECT_EQ(f->BCASS->KeyValue(), 98502);
    // the lookup offers the taxes withheld on payment with the undefined one
    TQlvDBDataConnection *dc = f->BStopaj->Get_Source();
    ASSERT_NE(dc, nullptr);
    ASSERT_TRUE(dc->EnsureConnected());
    TDataSet *v = dc->DataSet();
    if (!v->Active())
        v->Open();
    // The names are gathered in a set: the two taxes and the row for none, without which the user
    // could not take a tax off again.
    std::set<std::string> taxe;
    for (v->First(); !v->Eof(); v->Next())
        taxe.insert(v->FieldByName("DEN_TAXA")->AsString().toStdString());
    EXPECT_EQ(taxe, (std::set<std::string>{"..nedefinit..", "CASS arenda", "Impozit arenda"}));
    // another partner's kind shows and hides them at once
    m->Contract->NetEdit();
    // The partner's kind is written straight into the header. The lookups have to react to the
    // field itself and not just when a contract is opened.
    m->Contract->Fields(hc::PF)->SetAsInteger(0);
    EXPECT_FALSE(f->BStopaj->Visible());
    m->Contract->Fields(hc::PF)->SetAsInteger(1);
    EXPECT_TRUE(f->BStopaj->Visible());
    EXPECT_TRUE(f->BCASS->Visible());
    // The edit is abandoned, so the stored contract is not changed and closing has nothing
    // pending.
    m->Contract->NetCancel();
}

// Each header column changed reaches what follows it, and only through its own change.
TEST_F(ContractWindow, EachHeaderColumnChangedReachesWhatDependsOnIt)
{
    // All cases run one after the other in this one window, so their order matters. The value of
    // 100 set here is what the discount case works on, and the rent-a-car case prepares the one
    // after it.
    Fereastra(27);
    TDataSet *h = m->Contract;
    h->Fields(hc::Valoare)->SetAsFloat(100);
    struct Caz
    {
        const char *nume;
        std::function<void()> schimba;
        std::function<std::string()> efect;
        // An empty inainte means that the state before is not checked. dupa is compared every
        // time. Traced: 1 March to 31 May 2024 makes 3 months, and 100 less 12.5 shows as 87,50.
        const char *inainte, *dupa;
    } const cazuri[] = {
        {"the stop date gives the months", [h] { h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2024, 5, 31)); },
         [h] { return h->Fields(hc::NrLuni)->AsString().toStdString(); }, "", "3"},
        {"the discount gives the value without it", [h] { h->Fields(75)->SetAsFloat(12.5); },
         [this] { return f->PValoare->Caption().toStdString(); }, "", "87,50"},
        {"the standard periods show their list",
         [h] { h->Fields(hc::TipPerFact)->SetAsInteger(1); },
         [this] { return std::string(f->cboPerFactA->Visible() ? "lista" : "luni"); }, "luni", "lista"},
        {"a currency offers the billing in lei", [h] { h->Fields(hc::Moneda)->SetAsLargeInt(2); },
         [this] { return std::string(f->chkFactLei->Visible() ? "lei" : "-"); }, "-", "lei"},
        {"articles by class show the classes' lines", [h] { h->Fields(hc::TipArticol)->SetAsInteger(1); },
         [this] { return std::string(f->PLArtDocClasa->Visible() ? "clase" : "articole"); }, "articole", "clase"},
        {"monthly rentals show no day outside rent-a-car", [h] { h->Fields(hc::Stopaj)->SetAsInteger(2); },
         [this] { return std::string(f->PZi->Visible() ? "zi" : "-"); }, "-", "-"},
        {"the explanation makes a rent-a-car contract",
         [h] { h->Fields(hc::Explicatii)->SetAsString("RentACar"); },
         [this] { return std::string(m->IsRAC ? "rac" : "-"); }, "-", "rac"},
        {"a rent-a-car's monthly rentals show their day",
         [h]
         {
             // An earlier case has left this field at 2. It is set to 1 and back, because writing
             // 2 again would be no change and the day's panel would not be worked out for the new
             // kind of contract.
             h->Fields(hc::Stopaj)->SetAsInteger(1);
             h->Fields(hc::Stopaj)->SetAsInteger(2);
         },
         [this] { return std::string(f->PZi->Visible() ? "zi" : "-"); }, "", "zi"},
        {"the analysis code is the expertise's", [h] { h->Fields(65)->SetAsLargeInt(98765); },
         [] { return std::to_string(EXPERT_CodAnaliza); }, "", "98765"},
        {"a half-year period has no quarterly credit notes", [h] { h->Fields(hc::PerFact)->SetAsInteger(6); },
         [this] { return std::string(f->Col(f->GridOblig, "FacturatT")->Visible() ? "nc" : "-"); }, "", "-"},
        {"a monthly period has them, corrected each quarter", [h] { h->Fields(hc::PerFact)->SetAsInteger(1); },
         [this] { return std::string(f->Col(f->GridOblig, "FacturatT")->Visible() ? "nc" : "-"); }, "-", "nc"},
        {"not with a target per article", [h] { h->Fields(hc::TipTargetV)->SetAsInteger(2); },
         [this] { return std::string(f->Col(f->GridOblig, "FacturatT")->Visible() ? "nc" : "-"); }, "nc", "-"},
        {"the partner is the server's current one", [h] { h->Fields(hc::Partener)->SetAsLargeInt(98200); },
         [this] { return Val("SELECT current_setting('PKG_NOMPART.PART_CURENT', true)").toStdString(); }, "",
         "98200"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // The effect is measured before the change as well, so a control that had already been in
        // the expected state would show up in the cases that give inainte.
        const std::string inainte = c.efect();
        if (*c.inainte)
            EXPECT_EQ(inainte, c.inainte);
        c.schimba();
        EXPECT_EQ(c.efect(), c.dupa);
    }
    // The value was set by the second case. Still the same after a dozen other changes, it shows
    // that none of them recomputes it.
    EXPECT_EQ(f->PValoare->Caption().toStdString(), "87,50") << "no later change touched it";
}

TEST_F(ContractPartner, TheSubscriptionsSitesAreTheLinesOnesAnUnusedOneKeptUnflagged)
{
    Exec("UPDATE nagenda SET strada = 'Lunga', nr1 = '5' WHERE codagenda = 98230");
    TDataSet *s = m->ContractSedii;
    if (!s->Active())
        s->Open();
    // A site that no line uses, marked as in order. The routine should take the mark off but leave
    // the row.
    s->Append();
    s->FieldByName("SediuLivrare")->SetAsLargeInt(98299);
    s->FieldByName("SediuOk")->SetAsInteger(1);
    s->Post();
    TDataSet *l = m->ContractL;
    // The fourth line brings a second site. The three lines of the fixture share 98210, so four
    // lines have to make two rows.
    l->Append();
    l->Fields(lc::CodObiect)->SetAsLargeInt(98012);
    l->Fields(lc::SediuLivrare)->SetAsLargeInt(98230);
    l->Post();
    f->SolveSediuA();
    std::set<std::string> r;
    for (s->First(); !s->Eof(); s->Next())
        r.insert(std::to_string(s->FieldByName("SediuLivrare")->AsLargeInt()) + ":" +
                 s->FieldByName("SediuOk")->AsString().toStdString());
    EXPECT_EQ(r, (std::set<std::string>{"98210:1", "98230:1", "98299:0"})) << "one row a site, the unused one kept";
    ASSERT_TRUE(s->Locate("SediuLivrare", Variant(static_cast<long long>(98230))));
    // The address is put together from locality, street and number. This site has no locality, and
    // its place before the first comma stays empty.
    EXPECT_EQ(s->FieldByName("Adresa")->AsString().toStdString(), ", Lunga, Nr. 5") << "no locality, its address";
}

// A land lease's receipt recorded on the schedule: on the current row only, on the rows similar to it, or on every
// row of the contract, each with the receipt's number.
TEST_F(ContractWindow, ALandLeaseReceiptIsRecordedOnTheRowsItCovers)
{
    Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
         "partener, codlocatie, subunitatea) VALUES (98782, 10, 0, 1, 1, 12, DATE '2024-03-01', DATE '2024-03-01', "
         "DATE '2025-02-28', 98200, 98210, 2)");
    // the lines of the harvest shown
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, codobiectsec, cant, pret, indexlocal, anexa) "
         "VALUES (987821, 98782, 98011, 0, 3, 1, 1, '2024'), (987822, 98782, 98011, 0, 2, 1, 1, '2024'), "
         "(987823, 98782, 98012, 0, 2, 1, 2, '2024')");
    Exec("INSERT INTO intrari (codintr, tipdoc, prefixdoc, nrdoc) VALUES (98790, 3, 'BA', 15)");
    struct Caz
    {
        const char *nume;
        int centralizat;
        const char *randuri;
    } const cazuri[] = {
        {"the current row", 0, "987821:98790:BA 15,987822:-:-,987823:-:-"},
        {"the rows similar to it", 1, "987821:98790:BA 15,987822:98790:BA 15,987823:-:-"},
        {"the whole contract", 2, "987821:98790:BA 15,987822:98790:BA 15,987823:98790:BA 15"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Every case loads the stored contract again, so receipts written in the case before are
        // not there. The stored rows themselves have no receipt.
        Inchide();
        list->Reload();
        Module(10, true);
        ASSERT_TRUE(list->Go(98782));
        m->Contract->Open();
        f = std::make_unique<TFrmContract>(nullptr);
        f->Show();
        h_.ProcessMessages();
        // 0, 1 and 2 stand for the current row, the rows similar to it and the whole contract.
        f->DocCentralizat->SetItemIndex(c.centralizat);
        f->codObiectArenda = 98011;
        // The current row is the starting point for the first two ways, so it is placed explicitly
        // and not left to the order of opening.
        ASSERT_TRUE(m->Contract1->Locate("CodContract1", Variant(static_cast<long long>(987821))));
        f->UpdateContract1("CodIntr", 98790, 0, 0);
        // Read from the session's working table, where the window keeps the rows until the
        // contract is saved. NULLIF turns an empty receipt number into null, so both forms of none
        // print as "-".
        EXPECT_EQ(Val("SELECT string_agg(codcontract1 || ':' || COALESCE(codintr::text, '-') || ':' || "
                      "COALESCE(NULLIF(nrdocintr, ''), '-'), ',' ORDER BY codcontract1) FROM tmp_contract1")
                      .toStdString(),
                  c.randuri);
    }
}

namespace
{
// A stored subscription of partner 98200 (known to the service as 5001) with five lines: 1 running since March,
// 2 ended in 2020, 3 of an article the service does not know, 4 starting in 2099, 5 of order kind 2; the service
// answered by the test.
class ContractTrace2 : public ContractWindow
{
protected:
    // The stored subscription has one line for each rule of the export. Most of the seams are
    // installed after Show, since nothing is exported until DoExportTrace2 is called.
    void SetUp() override
    {
        ContractWindow::SetUp();
        // The partners' extension table is made by the superuser, as it stands for a structure
        // that the firm's administrator adds; the rights granted let the ordinary session use it.
        Super("CREATE TABLE demo.npartdet (codpartdet numeric, codpart numeric, idtrace2 numeric);"
              "GRANT ALL ON demo.npartdet TO PUBLIC");
        Exec("INSERT INTO npartdet VALUES (1, 98200, 5001)");
        Exec("INSERT INTO nartobjext (codnartobjext, codobiect, idtrace2) VALUES (98011, 98011, 7001)");
        // The street contains quotes on purpose; the test of the lines expects them to be gone
        // from what is sent.
        Exec("UPDATE nagenda SET strada = 'Str. \"Mare\"', nr1 = '7' WHERE codagenda = 98210");
        Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
             "partener, codlocatie, subunitatea) VALUES (98783, 34, 0, 1, 1, 13, DATE '2024-03-01', DATE "
             "'2024-03-01', DATE '2099-12-31', 98200, 98210, 2)");
        Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, indexlocal, sediulivrare, "
             "datastart, datastop) VALUES (987831, 98783, 98011, 3, 1, 1, 98210, DATE '2024-03-01', NULL), "
             "(987832, 98783, 98011, 1, 1, 2, 98210, DATE '2020-01-01', DATE '2020-12-31'), "
             "(987833, 98783, 98012, 1, 1, 3, 98210, NULL, NULL), "
             "(987834, 98783, 98011, 4, 1, 4, 98210, DATE '2099-01-01', NULL), "
             "(987835, 98783, 98011, 5, 1, 5, 98210, NULL, NULL)");
        Exec("INSERT INTO contractc1 (codcontractc1, codcontract1, ordertype) VALUES (98791, 987831, 0), "
             "(98795, 987835, 2)");
        Inchide();
        list->Reload();
        Module(34, false);
        EXPECT_TRUE(list->Go(98783));
        m->Contract->Open();
        f = std::make_unique<TFrmContract>(nullptr);
        f->Show();
        h_.ProcessMessages();
        f->Mesaj = [this](const String &s, int32_t, bool)
        {
            mesaje.push_back(s);
            return true;
        };
        // The two credentials are read from user and parola at each call, so a test can empty or
        // change them after the window is open. Any other constant reads as empty text.
        f->ConstantaText = [this](const String &s) { return s == "Trace2_User" ? user : s == "Trace2_Password" ? parola : String(); };
        // The window's own session start is kept before it is replaced, so that the test which
        // talks to a real loopback server can put it back.
        porneste = f->PornesteTrace2;
        f->PornesteTrace2 = [this](const String &, const String &, String &e)
        {
            e = "refuzat";
            return sesiune;
        };
        f->TrimiteLinieTrace2 = [this](const std::map<String, String> &l, String &id, String &e)
        {
            trimise.push_back(l);
            if (l.at("posNR") == "4")
            {
                e = "HTTP 500";
                return false;
            }
            // A line that already brings its OrderID is an update, and its id is left as it is.
            if (!l.count("OrderID"))
                id = "10" + l.at("posNR");
            return true;
        };
    }
    // One field of all the lines sent, in order, each closed by a comma. A key that is missing
    // prints "-", while an empty value prints nothing, so the two can be told apart.
    std::string Trimise(const char *Camp)
    {
        std::string r;
        for (const auto &l : trimise)
            r += (l.count(Camp) ? l.at(Camp).toStdString() : std::string("-")) + ",";
        return r;
    }
    void Super(const std::string &Sql) { testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), Sql); }
    std::vector<std::map<String, String>> trimise;
    String user = "u", parola = "p";
    // What the replaced session start answers. False gives the refusal, with the reason set by the
    // seam.
    bool sesiune = true;
    // the window's own session start, over the service's client
    std::function<bool(const String &, const String &, String &)> porneste;
};
} // namespace

// The window's session start talks to the service on loopback: a refused logon says the service's reason and sends
// nothing; an accepted one logs on with the firm's user and password and goes on to the lines.
TEST_F(ContractTrace2, TheSessionIsStartedWithTheServiceWithTheFirmsCredentials)
{
    // The server answers on a thread of its own, so the list of requests is guarded. The name
    // hides the fixture's module m inside this test, which does not use the module directly.
    std::mutex m;
    std::vector<String> cereri;
    bool refuza = true;
    // The same server first refuses and then accepts, by the flag refuza. It returns the service's
    // two shapes of answer, an error with its description and a success with a session key.
    platform::LoopbackHttpServer server{[&](const platform::HttpServerRequest &r)
                                        {
                                            std::lock_guard<std::mutex> g(m);
                                            cereri.push_back(r.Target);
                                            platform::HttpServerResponse resp;
                                            resp.Body = refuza ? R"([{"answer":"ERROR","descr":"Login gresit"}])"
                                                               : R"([{"answer":"OK","content":{"skey":"K9"}}])";
                                            return resp;
                                        }};
    // The service's address is global, so the old one is kept and put back before the last checks.
    const String vechi = Trace2ServiceUrl;
    Trace2ServiceUrl = server.BaseUrl();
    f->PornesteTrace2 = porneste;
    user = "contracte";
    parola = "s3cret";
    // First run: the service refuses, its own text has to reach the user's message, and no line
    // may have been sent.
    f->DoExportTrace2(false);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back().toStdString(), "``Nu ma pot conecta la serverul TRACE2.####Login gresit");
    EXPECT_TRUE(trimise.empty());
    refuza = false;
    mesaje.clear();
    f->DoExportTrace2(false);
    EXPECT_EQ(Trimise("posNR"), "1,4,5,") << "the lines go once the service let us in";
    Trace2ServiceUrl = vechi;
    std::lock_guard<std::mutex> g(m);
    // Two runs, two requests. The lines do not appear here, as the sending function is still the
    // recording one.
    ASSERT_EQ(cereri.size(), 2u) << "one logon a run; the lines went through the recording seam";
    for (const String &c : cereri)
    {
        // The request target is searched for its parts and not compared whole, so other parameters
        // may be added without touching this test.
        EXPECT_GT(Pos("function=trace2.startSession", c), 0) << c.toStdString();
        EXPECT_GT(Pos("loginuser=contracte&loginpassword=s3cret", c), 0) << c.toStdString();
    }
}

TEST_F(ContractTrace2, AMissingExtensionCredentialsOrSessionSendNothing)
{
    struct Caz
    {
        const char *nume;
        // Each case breaks one condition and repairs it again after its check. The conditions
        // share one window, so a condition left broken would hide the next one's message.
        std::function<void()> pregateste, reface;
        const char *mesaj;
    } const cazuri[] = {
        {"no partners' extension",
         [this] { f->TabelaExista = [](const String &t) { return !SameText(t, "NPARTDET"); }; },
         [this] { f->TabelaExista = [](const String &) { return true; }; },
         "``Nu ai definit structuri variabile pentru nomenclatorul de parteneri"},
        {"a lines' extension column missing",
         [this] { Super("ALTER TABLE demo.contractc1 RENAME COLUMN rhythmid TO rhythm_x"); },
         [this] { Super("ALTER TABLE demo.contractc1 RENAME COLUMN rhythm_x TO rhythmid"); },
         "``In tabela cu structuri variabile pentru linii de contracte trebuie sa definesti coloanele :"},
        {"no credentials", [this] { parola = String(); }, [this] { parola = "p"; },
         "``Verifica in constante datele de autentificare pentru sistemul TRACE2"},
        {"a refused session", [this] { sesiune = false; }, [this] { sesiune = true; },
         "``Nu ma pot conecta la serverul TRACE2.####refuzat"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        mesaje.clear();
        trimise.clear();
        c.pregateste();
        f->DoExportTrace2(false);
        ASSERT_FALSE(mesaje.empty());
        // Just the beginning is compared, up to the length of the expected text, because the
        // message about missing columns goes on with their names.
        EXPECT_EQ(mesaje.back().toStdString().substr(0, std::string(c.mesaj).size()), c.mesaj);
        EXPECT_TRUE(trimise.empty());
        c.reface();
    }
}

// The running lines of known articles go, a failing one says so and the others still go; the first run keeps the
// new ids, the second updates the same order lines.
TEST_F(ContractTrace2, TheRunningLinesGoAsOrderLinesInsertedOnceThenUpdated)
{
    f->DoExportTrace2(false);
    EXPECT_EQ(Trimise("posNR"), "1,4,5,") << "not the ended line nor the unknown article";
    EXPECT_EQ(Trimise("ordertype"), ",,2,") << "order kind 0 goes empty";
    EXPECT_EQ(Trimise("deliveredDate"), "2024-03-01,1899-12-31,1899-12-31,") << "a start not yet come is not delivered";
    EXPECT_EQ(Trimise("street"), "Str. Mare,Str. Mare,Str. Mare,") << "without the quotes";
    EXPECT_EQ(Trimise("OrderID"), "-,-,-,");
    EXPECT_EQ(Trimise("orderDate"), "2024-03-01,2024-03-01,2024-03-01,");
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0].toStdString(), "``Eroare la transmiterea pe server a liniei 4####HTTP 500");
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codcontract1 || '=' || idtrace2, ',' ORDER BY codcontract1) FROM "
                        "contractc1 WHERE idtrace2 IS NOT NULL")
                  .toStdString(),
              "987831=101,987835=105");
    b->Close();

    trimise.clear();
    mesaje.clear();
    f->DoExportTrace2(false);
    EXPECT_EQ(Trimise("OrderID"), "101,-,105,") << "the same order lines updated, the failed one inserted again";
}

namespace
{
// A client contract of partner 98203, whose record of article 98011 names it "Abonament la alt client"; lines
// are added as the article chooser leaves them.
class ContractLineChoice : public ContractWindow
{
protected:
    // The partner is 98203, whose one record names article 98011. Windows are opened by the tests
    // themselves through Deschide, because they need different kinds and constants.
    void SetUp() override
    {
        ContractWindow::SetUp();
        Exec("INSERT INTO npart (codpart, den_part) VALUES (98203, 'Alt client')");
        Exec("INSERT INTO nagenda (codagenda, codpart, obs) VALUES (98230, 98203, 'Sediul altui client')");
        Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, codextern, denumire, codlaclient) VALUES "
             "(98802, 98011, 98203, 'AC-1', 'Abonament la alt client', 'Y1')");
    }
    void Deschide(int32_t Tip)
    {
        Fereastra(Tip, false,
                  [](TDataSet *h)
                  {
                      h->Fields(hc::Partener)->SetAsLargeInt(98203);
                      h->Fields(hc::CodLocatie)->SetAsLargeInt(98230);
                      h->Fields(hc::NrDoc)->SetAsLargeInt(79);
                  });
        // The window's own questions are noted and answered by raspuns, which a test sets to false
        // to play a user who says No.
        f->Mesaj = [this](const String &s, int32_t, bool)
        {
            mesaje.push_back(s);
            return raspuns;
        };
        // Stands for the search of the selling price. An article missing from preturi has no
        // price: the function gives false and leaves pu as it was.
        f->PretVanzareLinie = [this](double &pu)
        {
            const auto it = preturi.find(m->ContractL->Fields(lc::CodObiect)->AsLargeInt());
            if (it == preturi.end())
                return false;
            pu = it->second;
            return true;
        };
        // Notes which value is asked for, with its default after the bar, and answers false as a
        // user does who closes the panel without typing.
        f->CereValoareLinie = [this](const String &, const String &Text)
        {
            cerute.push_back(Text.toStdString());
            return false;
        };
        if (!m->ContractL->Active())
            m->ContractL->Open();
    }
    // The article chosen for a new line, or for the current one.
    void Alege(int64_t Obiect, bool LinieNoua = true)
    {
        TMemTable ales(nullptr);
        ales.FieldDefs().Add("CODOBIECT", ftFloat, 0);
        ales.CreateDataSet();
        ales.Append();
        ales.Fields(0)->SetAsLargeInt(Obiect);
        ales.Post();
        f->DocArtObj->ScrieArticol(&ales, LinieNoua);
        TDataSet *l = m->ContractL;
        // Writing the article may leave the line in edit or insert. It is posted here, so after
        // Alege the line and its delivery row are complete.
        if (l->State() == dsEdit || l->State() == dsInsert)
            l->Post();
    }
    // The partner's names of all rows of a table, read without the filter so that the delivery
    // rows of every line are seen; the filter's state is put back at the end.
    std::string Nume(TDataSet *t)
    {
        std::string s;
        const bool filtrat = t->Filtered();
        t->SetFiltered(false);
        for (t->First(); !t->Eof(); t->Next())
            s += std::to_string(t->Fields(lc::CodObiect)->AsLargeInt()) + ":" +
                 t->FieldByName("DenArtCli")->AsString().toStdString() + "/" +
                 t->FieldByName("CodExtCli")->AsString().toStdString() + ";";
        t->SetFiltered(filtrat);
        return s;
    }
    // How many lines use the article, by the helper table. No row for the article counts as 0.
    int Count(int64_t Obiect)
    {
        return f->dsArtCli->Locate("CodObiect", Variant(static_cast<long long>(Obiect)))
                   ? f->dsArtCli->FieldByName("Count")->AsInteger()
                   : 0;
    }
    std::map<int64_t, double> preturi;
    std::vector<std::string> cerute;
    bool raspuns = true;
};
} // namespace

TEST_F(ContractLineChoice, ChosenArticlesTakeThePartnersNamesAndPriceAndAreSavedAndReadBack)
{
    Deschide(27);
    preturi[98011] = 110;
    Alege(98011);
    EXPECT_DOUBLE_EQ(m->ContractL->Fields(lc::PU)->AsFloat(), 110) << "the resolver's selling price";
    // the user renames the article on the first line: a later line of it takes that name, not the record's
    m->ContractL->Edit();
    m->ContractL->FieldByName("DenArtCli")->SetAsString("Numele meu");
    m->ContractL->Post();
    Alege(98012);
    Alege(98011);
    // The third line takes "Numele meu", the name changed on the first, while AC-1 comes from the
    // partner's record. 98012 has no record, so its part is empty.
    EXPECT_EQ(Nume(m->ContractL), "98011:Numele meu/AC-1;98012:/;98011:Numele meu/AC-1;");
    EXPECT_EQ(Nume(m->Contract1), Nume(m->ContractL)) << "the delivery rows follow";
    EXPECT_EQ(Count(98011), 2);
    EXPECT_EQ(Count(98012), 1);
    ASSERT_TRUE(m->ContractL->Locate("CodObiect", Variant(static_cast<long long>(98012))));
    // Deleting the only line of 98012 takes its count to 0. The next delete acts on whichever line
    // became current, one of the two of 98011, and leaves 1.
    f->BDelArtClick(nullptr);
    EXPECT_EQ(Count(98012), 0) << "its last line deleted";
    f->BDelArtClick(nullptr);
    EXPECT_EQ(Count(98011), 1) << "one of two deleted";
    // the contract keeps one line of an article in a period: another article to save
    Alege(98012);
    EXPECT_EQ(Nume(m->ContractL), "98011:Numele meu/AC-1;98012:/;");
    try
    {
        f->Nav->DoOperation(nopPost);
    }
    catch (const EAbort &)
    {
        ADD_FAILURE() << (mesaje.empty() ? std::string("refused") : mesaje.back().toStdString());
    }
    ASSERT_EQ(m->Contract->NetState(), dsNetBrowse) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String cod = Scalar(b, "SELECT max(codcontract) FROM contract WHERE nrdoc = '79'");
    ASSERT_NE(cod.toStdString(), "");
    // The article without a price is stored as well; COALESCE makes a null unit price read as 0.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codobiect || ':' || COALESCE(pu, 0)::float8, ',' ORDER BY codobiect) "
                        "FROM contract1 WHERE codcontract = " + cod)
                  .toStdString(),
              "98011:110,98012:0");
    b->Close();
}

// The two offer menus run the chooser over the contract's lines: "de pe oferte" on the contract's own kind and
// partner with every object kind, "de pe oferte clienti" on client contracts' offers of any partner, of object kind 3;
// the take-over runs with the quick input off. Without a partner nothing runs.
TEST_F(ContractLineChoice, TheOfferMenusRunTheChooserOnTheContractsKindOrOnAnyClientsOffers)
{
    struct Caz
    {
        int32_t Tip;
        // Specifice chooses between the two menu items. The last three values are what the chooser
        // should receive: for the clients' offers kind 27, partner 0 for any and object kind 3,
        // even though the contract itself is a supplier's.
        bool Specifice;
        int64_t TipDoc, Part, TipObiect;
    };
    for (const Caz &c : {Caz{10, true, 10, 98203, 0}, Caz{27, true, 27, 98203, 0}, Caz{34, true, 34, 98203, 0},
                         Caz{10, false, 27, 0, 3}})
    {
        SCOPED_TRACE(std::to_string(c.Tip) + (c.Specifice ? " specifice" : " clienti"));
        Deschide(c.Tip);
        int rulari = 0;
        // Replaces the run of the chooser by checks on how it was set up. flgFromImport has to be
        // on while it runs, since it keeps the quick input silent, and off again once it has
        // returned.
        f->RuleazaSelArtOferta = [&](TESelArtOferta &s)
        {
            ++rulari;
            EXPECT_EQ(s.FTipDoc, c.TipDoc);
            EXPECT_EQ(s.FPart, c.Part);
            EXPECT_EQ(s.FTipObiect, c.TipObiect);
            EXPECT_EQ(s.DocTbl, static_cast<TDataSet *>(m->ContractL));
            EXPECT_EQ(s.MasterTbl, static_cast<TDataSet *>(m->Contract));
            EXPECT_EQ(s.FDataRef, EncodeDate(2024, 3, 1));
            EXPECT_TRUE(s.FDoDeleteDocRecord && s.FAfterArtSelected);
            EXPECT_TRUE(f->flgFromImport);
        };
        (c.Specifice ? f->PreArtDePeOfe : f->Preluarearticoledepeoferteclienti1)->Click();
        EXPECT_EQ(rulari, 1);
        EXPECT_FALSE(f->flgFromImport);
    }
    Deschide(27);
    // Without a partner the menu gives a message and the chooser is not run, so the counter stays
    // 0.
    m->Contract->Fields(hc::Partener)->SetAsLargeInt(0);
    int rulari = 0;
    f->RuleazaSelArtOferta = [&](TESelArtOferta &) { ++rulari; };
    mesaje.clear();
    f->PreArtDePeOfe->Click();
    EXPECT_EQ(rulari, 0);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), String("Nu ai selectat partenerul ..."));
}

// Lines of the partner's client offer taken into a client contract: the offer's article, price and line at the
// quantities typed, another partner's offer not listed; saved and read back in another session.
TEST_F(ContractLineChoice, LinesTakenFromThePartnersOfferAreSavedWithTheirOfferLines)
{
    // Two offers with the same articles and validity but different partners. The line of the other
    // partner has price 99, which would be easy to recognise if it were taken.
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, subunitatea, toatesubunit, ofertat, operat, anulat, moneda, "
         "datastart, dataend, nrdoc) VALUES "
         "(98601, 50, 98203, 2, 1, 1, 1, 0, 0, DATE '2024-02-01', DATE '2024-03-31', '1'), "
         "(98602, 50, 98200, 2, 1, 1, 1, 0, 0, DATE '2024-02-01', DATE '2024-03-31', '2')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin) VALUES "
         "(986011, 98601, 98011, 120, 0, 0, 0), (986012, 98601, 98012, 1300, 0, 0, 0), "
         "(986021, 98602, 98011, 99, 0, 0, 0)");
    Deschide(27);
    std::vector<int64_t> listate;
    // Just the showing of the dialog is replaced; the real chooser lists the offers and makes the
    // lines. In the dialog the quantities are typed, 3 for 98011 and 1 for 98012, and true stands
    // for OK.
    f->RuleazaSelArtOferta = [&](TESelArtOferta &s)
    {
        s.ArataDialog = [&](TESelArtOferta &d)
        {
            for (d.Oferte->First(); !d.Oferte->Eof(); d.Oferte->Next())
            {
                listate.push_back(d.Oferte->FieldByName("CodSursa")->AsLargeInt());
                d.Oferte->Edit();
                d.Oferte->FieldByName("CANT")->SetAsFloat(d.Oferte->FieldByName("CODOBIECT")->AsLargeInt() == 98011 ? 3 : 1);
                d.Oferte->Post();
            }
            return true;
        };
        s.DoSelectArtOfe();
    };
    f->PreArtDePeOfe->Click();
    // The codes are sorted because the order in which the offers are listed is not what this test
    // is about.
    std::sort(listate.begin(), listate.end());
    EXPECT_EQ(listate, (std::vector<int64_t>{986011, 986012})) << "only the partner's offer";
    TDataSet *l = m->ContractL;
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    ASSERT_EQ(l->RecordCount(), 2);
    try
    {
        f->Nav->DoOperation(nopPost);
    }
    catch (const EAbort &)
    {
        ADD_FAILURE() << (mesaje.empty() ? std::string("refused") : mesaje.back().toStdString());
    }
    ASSERT_EQ(m->Contract->NetState(), dsNetBrowse) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String cod = Scalar(b, "SELECT max(codcontract) FROM contract WHERE nrdoc = '79'");
    ASSERT_NE(cod.toStdString(), "");
    // Each saved line keeps the code of the offer line it came from, beside its quantity and the
    // price of the offer.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codobiect || ':' || cant::float8 || ':' || COALESCE(pu, 0)::float8 || ':' || "
                        "COALESCE(codoferta1, 0), ',' ORDER BY codobiect) FROM contract1 WHERE codcontract = " + cod)
                  .toStdString(),
              "98011:3:120:986011,98012:1:1300:986012");
    b->Close();
}

// A client contract with a header extension takes, with "ContrPrelExtOferta" 1, the extension values of the first
// offer it took lines from; the contract is saved with them.
TEST_F(ContractLineChoice, AClientContractTakesTheFirstOffersExtensionValues)
{
    int cod = 98690;
    // The same field, CULOARE, is described for the contract's and the offer's extension table,
    // and checkStructExtensie then makes the tables fit the description. A value can pass from one
    // to the other because both have the field.
    for (auto [tabela, cheie] : {std::pair{"CONTRACTEXT", "CODCONTRACT"}, std::pair{"OFERTAEXT", "CODOFERTA"}})
    {
        ++cod;
        Exec(QString("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (%1, '%2')").arg(cod).arg(tabela));
        Exec(QString("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, "
                     "obligatoriu, hastotal, indexlocal) VALUES (%1, %1, 'CULOARE', 'Culoare', 'A', 20, 0, 0, 0, 1)")
                 .arg(cod));
        checkStructExtensie(tabela, cheie);
    }
    // the session's working extension takes the new field when it is made again
    Exec("DROP TABLE IF EXISTS pg_temp.tmp_contractext");
    Exec("CALL create_qlv_temp('tmp_contractext')");
    Exec("INSERT INTO oferta (codoferta, tipdoc, partener, subunitatea, toatesubunit, ofertat, operat, anulat, moneda, "
         "datastart, dataend, nrdoc) VALUES (98611, 50, 98203, 2, 1, 1, 1, 0, 0, DATE '2024-02-01', "
         "DATE '2024-03-31', '1')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, procdiscount, procadaos, cantmin) VALUES "
         "(986111, 98611, 98011, 120, 0, 0, 0)");
    Exec("INSERT INTO ofertaext (codofertaext, codoferta, culoare) VALUES (98611, 98611, 'verde')");
    // The constant that turns the take-over of extension values on; unset it would read as 0. It
    // is set before the window opens.
    constante["ContrPrelExtOferta"] = 1;
    Deschide(27);
    // Tells whether the contract has an extension to fill. Without it the rest of the test would
    // have nothing to look at.
    ASSERT_TRUE(m->NeedExtensieContract);
    f->RuleazaSelArtOferta = [&](TESelArtOferta &s)
    {
        s.ArataDialog = [&](TESelArtOferta &d)
        {
            d.Oferte->First();
            d.Oferte->Edit();
            d.Oferte->FieldByName("CANT")->SetAsFloat(2);
            d.Oferte->Post();
            return true;
        };
        s.DoSelectArtOfe();
    };
    f->PreArtDePeOfe->Click();
    // The extension row exists as soon as the line has been taken over, before the contract is
    // saved.
    ASSERT_EQ(m->ContractExt->RecordCount(), 1);
    EXPECT_EQ(m->ContractExt->FieldByName("CULOARE")->AsString(), String("verde"));
    TDataSet *l = m->ContractL;
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    try
    {
        f->Nav->DoOperation(nopPost);
    }
    catch (const EAbort &)
    {
        ADD_FAILURE() << (mesaje.empty() ? std::string("refused") : mesaje.back().toStdString());
    }
    ASSERT_EQ(m->Contract->NetState(), dsNetBrowse) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    // The join on the number 79 shows that the extension row was stored under the new contract's
    // own code, which is given at saving.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(e.culoare, ',') FROM contractext e JOIN contract c ON c.codcontract = "
                        "e.codcontract WHERE c.nrdoc = '79'")
                  .toStdString(),
              "verde");
    b->Close();
}

// A client contract saved with two lines (price 100, surcharge 10 and 30 pieces; price 7.35 and 4 pieces) is offered in
// a new session by the orders' contract-article chooser line by line at its unit price with its payment days,
// discount and rest; its totals equal independent sums.
TEST_F(ContractLineChoice, ASavedContractsLinesAreOfferedToAnOrderInANewSessionAtTheirUnitPricesAndRests)
{
    Exec("UPDATE nart SET codum = 1 WHERE codarticol = 98001");
    Deschide(27);
    TDataSet *l = m->ContractL;
    // The values are lists of column and value, written in this order, the unit before the price
    // and the quantity. CantOptim differs from Cant, so the two totals of the contract cannot be
    // confused.
    const std::vector<std::pair<int, Variant>> linii[] = {
        {{lc::UMSec, Variant(1LL)},
         {lc::Pret, Variant(100.0)},
         {lc::AdDim, Variant(10.0)},
         {lc::Cant, Variant(30.0)},
         {lc::ZileC, Variant(30LL)},
         {lc::ProcDisc, Variant(-5.0)},
         {lc::CantOptim, Variant(25.0)}},
        {{lc::UMSec, Variant(1LL)},
         {lc::Pret, Variant(7.35)},
         {lc::Cant, Variant(4.0)},
         {lc::ZileC, Variant(15LL)},
         {lc::ProcDisc, Variant(-2.5)},
         {lc::CantOptim, Variant(3.0)}}};
    const int64_t articole[] = {98011, 98012};
    for (int i = 0; i < 2; ++i)
    {
        Alege(articole[i]);
        for (const auto &[c, v] : linii[i])
        {
            // Each value is posted alone, as a user typing cell after cell, so the window's
            // reactions to one column are finished before the next is written.
            l->Edit();
            l->Fields(c)->SetValue(v);
            l->Post();
        }
    }
    l->First();
    // 100 with a surcharge of 10 percent. The window has worked it out, since no unit price was
    // typed.
    EXPECT_DOUBLE_EQ(l->Fields(lc::PU)->AsFloat(), 110);
    try
    {
        f->Nav->DoOperation(nopPost);
    }
    catch (const EAbort &)
    {
        ADD_FAILURE() << (mesaje.empty() ? std::string("refused") : mesaje.back().toStdString());
    }
    ASSERT_EQ(m->Contract->NetState(), dsNetBrowse) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    // The window and module of the first session are closed before the main connection is
    // switched; the order's chooser is then on its own.
    Inchide();

    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->VS.g_UserID = 1;
    b->VS.g_Subunitate = 2;
    const String cod = Scalar(b, "SELECT max(codcontract) FROM contract WHERE nrdoc = '79'");
    ASSERT_NE(cod.toStdString(), "");
    // The totals are taken over the price without surcharge: 100 x 30 + 7.35 x 4 = 3029.40, and
    // for the optimal quantities 100 x 25 + 7.35 x 3 = 2522.05. The query compares them with sums
    // over the stored lines and also prints the numbers.
    EXPECT_EQ(Scalar(b, "SELECT (valsimplu = (SELECT round(sum(pret * cant)::numeric, 2) FROM contract1 WHERE "
                        "codcontract = c.codcontract))::text || '/' || (valoptim = (SELECT round(sum(pret * "
                        "cantoptim)::numeric, 2) FROM contract1 WHERE codcontract = c.codcontract))::text || '/' || "
                        "valsimplu::float8 || '/' || valoptim::float8 FROM contract c WHERE codcontract = " + cod)
                  .toStdString(),
              "true/true/3029.4/2522.05");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codobiect || ':' || pu::float8 || '/' || zilec || '/' || procdisc::float8, "
                        "',' ORDER BY codobiect) FROM contract1 WHERE codcontract = " + cod)
                  .toStdString(),
              "98011:110/30/-5,98012:7.35/15/-2.5");

    Qlv32_MainSQLConnection = b;
    TMemTable antet(nullptr), linii2(nullptr);
    // An order header with its 44 fields and one empty row, and a table of 90 line fields. The
    // chooser reads and writes them by position, so their number and the places of the text fields
    // have to fit an order.
    for (int i = 0; i < 44; ++i)
        antet.FieldDefs().Add("F" + IntToStr(i), ftFloat, 0);
    antet.CreateDataSet();
    antet.Append();
    antet.Post();
    // an order line's layout: its texts where the order keeps them
    const std::set<int> texte{3, 22, 46, 80, 81, 86};
    for (int i = 0; i < 90; ++i)
        linii2.FieldDefs().Add("F" + IntToStr(i), texte.count(i) ? ftString : ftFloat, texte.count(i) ? 200 : 0);
    linii2.CreateDataSet();
    {
        // The chooser is made for an order of the same partner and location, on a day within the
        // contract's validity. InitContext loads the contracts and CalculeazaRest then works out
        // what is left of each line.
        TESelArtContract s(18, 98203, 98230, EncodeDate(2024, 3, 15), &antet, &linii2, 0);
        s.InitContext();
        s.CalculeazaRest();
        TDataSet *c = s.Contracte;
        // The numbers are written with a point whatever decimal sign the session uses, so that the
        // expected texts hold everywhere.
        auto nr = [c](const char *Camp)
        { return FloatToStr(c->FieldByName(Camp)->AsFloat()).replace(",", ".").toStdString(); };
        std::vector<std::string> oferite;
        for (c->First(); !c->Eof(); c->Next())
            oferite.push_back(c->FieldByName("CodContract")->AsString().toStdString() + ":" +
                              c->FieldByName("CodObiect")->AsString().toStdString() + ":" +
                              nr("PU") + "/" +
                              nr("PRET") + "/" +
                              c->FieldByName("ZILEC")->AsString().toStdString() + "/" +
                              nr("PROCDISC") + "/" +
                              nr("REST"));
        std::sort(oferite.begin(), oferite.end());
        const std::string k = cod.toStdString();
        // Each line offers its unit price, its price, the payment days, the discount and the rest.
        // Nothing has been ordered yet, so the rest equals the quantities, 30 and 4.
        EXPECT_EQ(oferite, (std::vector<std::string>{k + ":98011:110/100/30/-5/30", k + ":98012:7.35/7.35/15/-2.5/4"}));
    }
    // The global connection has to point to the fixture's session again before b is closed, or
    // whatever runs next would use a closed connection.
    Qlv32_MainSQLConnection = conn;
    b->Close();
}

// The questions depend on three things: the kind, the firm's constants and whether a price was
// found. The discount is asked on client contracts in every case, the quantity when its constant
// is on and the kind is not a supplier's.
TEST_F(ContractLineChoice, TheQuickInputAsksByKindAndTheFirmsConstants)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        std::map<String, int64_t> constante;
        bool arePret;
        std::vector<std::string> cerute;
    } const cazuri[] = {
        {"client, nothing asked of the firm", 27, {}, true, {"Discount (%)|0"}},
        {"client, its quantity", 27, {{"CereCantitate", 1}}, true, {"Cantitate|", "Discount (%)|0"}},
        {"supplier: no quantity, no discount", 10, {{"CereCantitate", 1}}, true, {}},
        {"leasing: the quantity, no discount", 25, {{"CereCantitate", 1}}, true, {"Cantitate|"}},
        {"client without a price", 27, {{"CerePret", 1}}, false, {"Pret|", "Discount (%)|0"}},
        {"client with a price", 27, {{"CerePret", 1}}, true, {"Discount (%)|0"}},
        {"the price excluded", 27, {{"CerePret", 1}, {"ExclCerePretIes", 3}}, false, {"Discount (%)|0"}},
        {"supplier: no price resolved", 10, {{"CerePret", 1}}, true, {"Pret|"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        constante = c.constante;
        Deschide(c.tip);
        preturi.clear();
        if (c.arePret)
            preturi[98011] = 110;
        cerute.clear();
        Alege(98011);
        std::vector<std::string> r;
        // Each question is cut after its bar and keeps its default just for the discount. The
        // defaults of the quantity and the price are left out of the comparison.
        for (const std::string &s : cerute)
            r.push_back(s.substr(0, s.find('|') + 1) + (s.rfind("Discount", 0) == 0 ? s.substr(s.find('|') + 1) : ""));
        EXPECT_EQ(r, c.cerute);
        // The price found reaches the line on client contracts alone; on the other kinds, or
        // without a price, the unit price stays 0.
        EXPECT_DOUBLE_EQ(m->ContractL->Fields(lc::PU)->AsFloat(), c.arePret && c.tip == 27 ? 110 : 0);
    }
    constante.clear();
    Deschide(27);
    // The flag is set by hand, as a take-over sets it while it runs.
    f->flgFromImport = true;
    cerute.clear();
    Alege(98011);
    EXPECT_TRUE(cerute.empty()) << "lines taken over ask nothing";
}

// The question is asked when an article without a price replaces one on a line that has a price. A
// line that has no price, and a new line, become 0 without a question.
TEST_F(ContractLineChoice, AnArticleWithoutPriceZeroesTheLineAsTheUserSays)
{
    struct Caz
    {
        const char *nume;
        bool schimbare;
        double pu;
        bool raspuns;
        bool intreaba;
        double puDupa;
    } const cazuri[] = {
        {"another article, the user keeps the price", true, 50, false, true, 50},
        {"another article, the user zeroes it", true, 50, true, true, 0},
        {"another article on a line without price", true, 0, false, false, 0},
        {"a new line", false, 50, false, false, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Deschide(27);
        // The first article is chosen with the case's price and the prices are then emptied, so
        // the second choice finds none.
        preturi = {{98011, c.pu}};
        Alege(98011);
        preturi.clear();
        mesaje.clear();
        raspuns = c.raspuns;
        // For a change the other article goes on the current line; for a new line the same article
        // is added again, and the price read afterwards is that of the new line.
        Alege(c.schimbare ? 98012 : 98011, !c.schimbare);
        EXPECT_EQ(mesaje.size(), c.intreaba ? 1u : 0u);
        EXPECT_DOUBLE_EQ(m->ContractL->Fields(lc::PU)->AsFloat(), c.puDupa);
    }
}

TEST_F(ContractLineChoice, TheEditButtonsToggleTheFlagsAndThePickersPreselectTheCurrentValue)
{
    Deschide(27);
    Alege(98011);
    TDataSet *l = m->ContractL;
    // Presses the button of a column and posts what it wrote, then reads the column back. A
    // cancelled choice leaves the line out of edit, and nothing is posted.
    auto buton = [&](int Poz)
    {
        f->ButonColoanaLinie(Poz, f->LArtDoc);
        if (l->State() == dsEdit)
            l->Post();
        return l->Fields(Poz)->AsInteger();
    };
    l->Edit();
    l->Fields(lc::Lansare)->SetAsInteger(0);
    l->Post();
    // The launch mark goes 0, 2, 1, 2: after the first press it moves between 2 and 1 and does not
    // return to 0. The three columns that follow are plain switches between 0 and 1.
    EXPECT_EQ(buton(lc::Lansare), 2) << "0 becomes 2";
    EXPECT_EQ(buton(lc::Lansare), 1);
    EXPECT_EQ(buton(lc::Lansare), 2);
    for (int poz : {41, 53, lc::Sel})
    {
        SCOPED_TRACE(poz);
        EXPECT_EQ(buton(poz), 1);
        EXPECT_EQ(buton(poz), 0);
    }
    struct Caz
    {
        int poz;
        int32_t actual;
        int alege;
        const char *titlu;
        // The position in the list need not be the stored value: the price type 5 opens the list
        // at position 1. An answer of -1 means closed without a choice, and the value stays.
        int preselectat;
        int32_t dupa;
    } const cazuri[] = {
        {lc::TipObiect, 0, 3, "Tip linie", 0, 3},
        {lc::TipObiect, 4, -1, "Tip linie", 4, 4},
        {lc::TipPret, 5, 2, "Tip pret", 1, 2},
        {lc::TipPret, 3, -1, "Tip pret", 3, 3},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.titlu) + " " + std::to_string(c.actual));
        l->Edit();
        l->Fields(c.poz)->SetAsInteger(c.actual);
        l->Post();
        String titlu;
        // Starts at -2, which the window has no reason to pass, so a list that never opened cannot
        // be taken for one without a preselection.
        int pre = -2;
        std::vector<String> texte;
        f->AlegeDinLista = [&](const String &t, const std::vector<String> &x, int p, TControl *)
        {
            titlu = t;
            pre = p;
            texte = x;
            return c.alege;
        };
        EXPECT_EQ(buton(c.poz), c.dupa);
        EXPECT_EQ(titlu.toStdString(), c.titlu);
        EXPECT_EQ(pre, c.preselectat);
        ASSERT_FALSE(texte.empty());
        if (c.poz == lc::TipObiect)
            EXPECT_EQ(texte.front().toStdString(), "Scop contract");
    }
}

// The line controls on screen, pressed as the user does: the line buttons, the grid cells' edit buttons
// (Ctrl+Enter in the cell) and the "Verif.UMA" title button.
TEST_F(ContractLineChoice, TheLineButtonsAndColumnsOnScreenRunTheirHandlers)
{
    // Goes to the cell as a user would: the column made current, the focus on the grid, the cell's
    // editor opened, then Ctrl+Enter in it. The column has to be visible, so this also tests that
    // it is on screen.
    auto tasta = [this](TQlvDBGrid *g, const char *Camp)
    {
        TQlvDBColumn *c = f->Col(g, Camp);
        ASSERT_TRUE(c && c->Visible()) << Camp;
        g->SetSelectedIndex(c->Index());
        g->SetFocus();
        g->SetEditorMode(true);
        h_.ProcessMessages();
        ASSERT_TRUE(g->InplaceEditor()) << Camp;
        // The key is sent to the cell's own editor and not to the grid, because the editor has the
        // focus while a cell is being edited.
        h_.Key(g->InplaceEditor(), VK_RETURN, TShiftState{ssCtrl});
        TDataSet *l = m->ContractL;
        if (l->State() == dsEdit || l->State() == dsInsert)
            l->Post();
    };
    Deschide(27);
    Alege(98011);
    Alege(98012);
    TDataSet *l = m->ContractL;
    ASSERT_TRUE(f->bAddArt->Visible() && f->BDelArt->Visible());
    EXPECT_EQ(f->bAddArt->Caption().toStdString(), "&+");
    EXPECT_EQ(f->BDelArt->Caption().toStdString(), "&-");
    h_.Click(f->BDelArt);
    EXPECT_EQ(l->RecordCount(), 1) << "the current line deleted";
    // Two lines less one; the counts of both articles together have to agree with the one line
    // left, whichever it was.
    EXPECT_EQ(Count(98012) + Count(98011), 1);

    struct Caz
    {
        const char *camp;
        int poz;
        int32_t inainte, dupa;
    } const cazuri[] = {
        {"Stare", 41, 0, 1},
        {"VerifUMA", 53, 1, 0},
        {"TipObiect", lc::TipObiect, 0, 5},
    };
    // The list answers 5 whatever it offers, and the line type takes this value as it is.
    f->AlegeDinLista = [](const String &, const std::vector<String> &, int, TControl *) { return 5; };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.camp);
        l->Edit();
        l->Fields(c.poz)->SetAsInteger(c.inainte);
        l->Post();
        tasta(f->LArtDoc, c.camp);
        EXPECT_EQ(l->Fields(c.poz)->AsInteger(), c.dupa);
    }

    // the title button copies the line's check into every line once the user confirms
    Alege(98012);
    l->First();
    l->Edit();
    l->Fields(53)->SetAsInteger(1);
    l->Post();
    // The title's control is made by the column's title object, hence the cast. The click goes to
    // the real control and so also shows that it is connected.
    TQlvDBColumn *v = f->Col(f->LArtDoc, "VerifUMA");
    TQlvDBColumnTitleCtrl *t = static_cast<TQlvDBColumnTitle *>(v->Title())->Ctrl();
    ASSERT_TRUE(t && t->Control());
    m->Contract->NetEdit();
    mesaje.clear();
    h_.Click(t->Control());
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0].toStdString(), "Completare Verificare in UM alterntiva !##Continui ?");
    std::string verif;
    for (l->First(); !l->Eof(); l->Next())
        verif += l->Fields(53)->AsString().toStdString();
    // The first line had 1 and the second did not; after the yes both have it.
    EXPECT_EQ(verif, "11");

    // the subscription's price type and equipment, in its own grid
    Deschide(34);
    Alege(98011);
    f->AlegeDinLista = [](const String &, const std::vector<String> &, int, TControl *) { return 2; };
    // A subscription has its own lines grid, LArtDocA, with its own columns; the helper takes the
    // grid as an argument for this reason.
    tasta(f->LArtDocA, "TipPret");
    EXPECT_EQ(m->ContractL->Fields(lc::TipPret)->AsInteger(), 2) << "the third price type";
    f->AlegeUtilaj = [](std::map<String, String> &u)
    {
        u = {{"CodUtilaj", "77"}, {"Denumire", "Pompa"}, {"Model", "P2"}, {"SerieF", "S-7"},
             {"Tip_Index", "3"}, {"DenContor", "Contor apa"}, {"PlafonCantF", "12"}};
        return true;
    };
    tasta(f->LArtDocA, "Utilaj");
    // The text joins name, model, series with the index of the meter after a slash, and the name
    // of the meter: Pompa;P2;S-7/3;Contor apa.
    EXPECT_EQ(m->ContractL->Fields(71)->AsString().toStdString(), "Pompa;P2;S-7/3;Contor apa");

    // "&+" posts the line being typed before the choice (a contract by classes opens nothing yet)
    m->Contract->Fields(hc::TipArticol)->SetAsInteger(1);
    // The quantity is typed but not posted. Pressing the add button has to post it first, or
    // opening a choice would lose it.
    m->ContractL->Edit();
    m->ContractL->Fields(lc::Cant)->SetAsFloat(7);
    h_.Click(f->bAddArt);
    EXPECT_EQ(m->ContractL->State(), dsBrowse);
    EXPECT_DOUBLE_EQ(m->ContractL->Fields(lc::Cant)->AsFloat(), 7);
}

// The partner's name and codes typed on a line stay with the saved contract and come back in another session.
TEST_F(ContractLineChoice, ThePartnersArticleNameTypedOnALineIsSavedAndShownOnReopening)
{
    Deschide(27);
    Alege(98011);
    TDataSet *l = m->ContractL;
    l->Edit();
    l->FieldByName("DenArtCli")->SetAsString("Abonament numit de client");
    l->FieldByName("CodExtCli")->SetAsString("EXT-9");
    // The names are columns of the line itself and not a change of the partner's record, and that
    // is why they are looked for in contract1 after saving.
    l->FieldByName("CodLaClient")->SetAsString("CL-4");
    l->Post();
    try
    {
        f->Nav->DoOperation(nopPost);
    }
    catch (const EAbort &)
    {
        ADD_FAILURE() << (mesaje.empty() ? std::string("refused") : mesaje.back().toStdString());
    }
    ASSERT_EQ(m->Contract->NetState(), dsNetBrowse) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String cod = Scalar(b, "SELECT max(codcontract) FROM contract WHERE nrdoc = '79'");
    ASSERT_NE(cod.toStdString(), "");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(denartcli || '|' || codextcli || '|' || codlaclient, ',') FROM contract1 "
                        "WHERE codcontract = " + cod)
                  .toStdString(),
              "Abonament numit de client|EXT-9|CL-4");

    // reopened in a window of a new session
    Inchide();
    // The fixture moves to the new session: Module uses conn, so the window opened below works
    // over it, with none of the first session's temporary tables.
    conn = b;
    conn->VS.g_UserID = 1;
    conn->VS.g_Subunitate = 2;
    conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
    Qlv32_MainSQLConnection = conn;
    // The old list belonged to the first session. The new one is read after the contract was
    // saved, so no Reload is needed.
    list = std::make_unique<BrowseList>(conn, "SELECT codcontract FROM contract ORDER BY codcontract",
                                        "PKG_CONTRACT");
    Module(27, false);
    ASSERT_TRUE(list->Go(StrToInt64(cod)));
    m->Contract->Open();
    f = std::make_unique<TFrmContract>(nullptr);
    f->Show();
    h_.ProcessMessages();
    l = m->ContractL;
    ASSERT_EQ(l->RecordCount(), 1);
    EXPECT_EQ(l->FieldByName("DenArtCli")->AsString().toStdString(), "Abonament numit de client");
    EXPECT_EQ(l->FieldByName("CodExtCli")->AsString().toStdString(), "EXT-9");
    EXPECT_EQ(l->FieldByName("CodLaClient")->AsString().toStdString(), "CL-4");
    EXPECT_EQ(Nume(m->Contract1), "98011:Abonament numit de client/EXT-9;") << "its delivery row";
    EXPECT_TRUE(Vizibila("DenArtCli"));
    m->Contract->NetEdit();
    // The helper table is filled again in edit from the saved lines. It has to hold the typed name
    // and not the one in the partner's record, or the next line of the article would get another
    // name.
    ASSERT_TRUE(f->dsArtCli->Locate("CodObiect", Variant(static_cast<long long>(98011))));
    EXPECT_EQ(f->dsArtCli->FieldByName("DenArtCli")->AsString().toStdString(), "Abonament numit de client")
        << "a further line of the article takes it";
}

// The same equipment gives two texts: a subscription adds the meter's index and name, another kind
// stops at the series and stores index 0. The equipment's code is kept in both.
TEST_F(ContractLineChoice, TheEquipmentTextOfASubscriptionLineAndOfOthers)
{
    struct Caz
    {
        int32_t tip;
        const char *text;
        const char *index;
    } const cazuri[] = {
        {34, "Pompa;P2;S-7/3;Contor apa", "3"},
        {27, "Pompa;P2;S-7", "0"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        Deschide(c.tip);
        Alege(98011);
        f->AlegeUtilaj = [](std::map<String, String> &u)
        {
            u = {{"CodUtilaj", "77"}, {"Denumire", "Pompa"}, {"Model", "P2"}, {"SerieF", "S-7"},
                 {"Tip_Index", "3"}, {"DenContor", "Contor apa"}, {"PlafonCantF", "12"}};
            return true;
        };
        // The handler is called with the column's position, for both kinds with the subscription's
        // grid, which is merely the place by which a list would open.
        f->ButonColoanaLinie(71, f->LArtDocA);
        TDataSet *l = m->ContractL, *r = m->Contract1;
        if (l->State() == dsEdit)
            l->Post();
        EXPECT_EQ(l->Fields(71)->AsString().toStdString(), c.text);
        EXPECT_EQ(l->Fields(52)->AsString().toStdString(), c.index);
        EXPECT_EQ(l->Fields(44)->AsLargeInt(), 77);
        // The line and its delivery row are separate records, so the text has to be written to
        // both.
        EXPECT_EQ(r->Fields(71)->AsString().toStdString(), c.text) << "the delivery row too";
    }
}

// The equipment text chosen on a line is kept with it: stored with the delivery row and shown when reopened.
TEST_F(ContractLineChoice, TheEquipmentTextIsSavedWithTheLineAndShownOnReopening)
{
    Deschide(27);
    Alege(98011);
    f->AlegeUtilaj = [](std::map<String, String> &u)
    {
        // Just the fields that a client contract uses are given here; the text then ends after the
        // series.
        u = {{"CodUtilaj", "77"}, {"Denumire", "Pompa"}, {"Model", "P2"}, {"SerieF", "S-7"}};
        return true;
    };
    f->ButonColoanaLinie(71, f->LArtDoc);
    if (m->ContractL->State() == dsEdit)
        m->ContractL->Post();
    try
    {
        f->Nav->DoOperation(nopPost);
    }
    catch (const EAbort &)
    {
        ADD_FAILURE() << (mesaje.empty() ? std::string("refused") : mesaje.back().toStdString());
    }
    ASSERT_EQ(m->Contract->NetState(), dsNetBrowse) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String cod = Scalar(b, "SELECT max(codcontract) FROM contract WHERE nrdoc = '79'");
    ASSERT_NE(cod.toStdString(), "");
    // The code and the text are both stored. The text is what the user sees after reopening,
    // without the equipment being looked up again.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codutilaj || '|' || utilaj, ',') FROM contract1 WHERE codcontract = " + cod)
                  .toStdString(),
              "77|Pompa;P2;S-7");

    Inchide();
    conn = b;
    conn->VS.g_UserID = 1;
    conn->VS.g_Subunitate = 2;
    conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
    Qlv32_MainSQLConnection = conn;
    list = std::make_unique<BrowseList>(conn, "SELECT codcontract FROM contract ORDER BY codcontract",
                                        "PKG_CONTRACT");
    Module(27, false);
    ASSERT_TRUE(list->Go(StrToInt64(cod)));
    m->Contract->Open();
    f = std::make_unique<TFrmContract>(nullptr);
    f->Show();
    h_.ProcessMessages();
    ASSERT_EQ(m->ContractL->RecordCount(), 1);
    EXPECT_EQ(m->ContractL->Fields(71)->AsString().toStdString(), "Pompa;P2;S-7");
    EXPECT_EQ(m->Contract1->Fields(71)->AsString().toStdString(), "Pompa;P2;S-7");
}

// Two lines of one article, so that the delete which is allowed in the end leaves one, and the
// count can be seen to go from 2 to 1 and not to 0.
TEST_F(ContractLineChoice, ALineUsedByAssociatedDocumentsIsNotDeleted)
{
    Deschide(27);
    Alege(98011);
    Alege(98011);
    // Answers for the check whether documents use the current line, so no invoice has to be made.
    // The refusal is raised as EAbort after its message, and neither the lines nor the count may
    // have changed.
    f->LinieFacturata = [] { return true; };
    EXPECT_THROW(f->BDelArtClick(nullptr), EAbort);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back().toStdString(),
              "``Linie folosita in tranzactii asociate contractului, nu poate fi stearsa!!!");
    EXPECT_EQ(m->ContractL->RecordCount(), 2);
    EXPECT_EQ(Count(98011), 2);
    f->LinieFacturata = [] { return false; };
    f->BDelArtClick(nullptr);
    EXPECT_EQ(m->ContractL->RecordCount(), 1);
    EXPECT_EQ(Count(98011), 1) << "one of two deleted keeps the article";
}

// The handler is called directly here, without the click of the other test, and the contract is a
// new one, which can be changed.
TEST_F(ContractLineChoice, TheCheckInTheAlternativeUnitGoesToEveryLineOnlyInEdit)
{
    Deschide(27);
    Alege(98011);
    Alege(98012);
    TDataSet *l = m->ContractL;
    l->Edit();
    l->Fields(53)->SetAsInteger(1);
    l->Post();
    raspuns = true;
    f->LArtDocVerifUMATitleButtonClick(nullptr);
    std::string s;
    for (l->First(); !l->Eof(); l->Next())
        s += l->Fields(53)->AsString().toStdString();
    EXPECT_EQ(s, "11");
    EXPECT_EQ(mesaje.back().toStdString(), "Completare Verificare in UM alterntiva !##Continui ?");
}

namespace
{
// A land lease with two lines of article 98011, 100 and 50, each with its one schedule row.
class ContractLandLease : public ContractWindow
{
protected:
    // Wheat and maize are added as articles in which the rent can be paid. The lease itself is
    // made by Deschide, which tests call again to start over with untouched lines.
    void SetUp() override
    {
        ContractWindow::SetUp();
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98013, 98001, 'Grau'), "
             "(98014, 98001, 'Porumb')");
        Deschide();
    }
    // A new land lease of two lines of the article, 100 and 50.
    void Deschide()
    {
        Fereastra(10, true);
        f->Mesaj = [this](const String &s, int32_t, bool)
        {
            mesaje.push_back(s);
            return true;
        };
        TDataSet *l = m->ContractL;
        if (!l->Active())
            l->Open();
        // The two quantities are 100 and 50, so their sum is 150 and their shares are two thirds
        // and one third; the expected numbers of the schedule tests come from these.
        for (double cant : {100.0, 50.0})
        {
            l->Append();
            l->Fields(lc::CodObiect)->SetAsLargeInt(98011);
            l->Fields(lc::DenObiect)->SetAsString("Abonament lunar");
            l->Fields(lc::Cant)->SetAsFloat(cant);
            l->Post();
        }
    }
    // Each line's rows as "quantity/in-kind article/in-kind quantity", lines split by "|".
    std::string Randuri()
    {
        // The outer walk moves the line and with it the rows shown in the inner one. Field 21 is
        // the quantity in kind. Each line leaves its rows in the order of the delivery table.
        TDataSet *l = m->ContractL, *r = m->Contract1;
        std::string s;
        for (l->First(); !l->Eof(); l->Next())
        {
            if (!s.empty())
                s += "|";
            for (r->First(); !r->Eof(); r->Next())
                s += FloatToStr(r->Fields(lc::Cant)->AsFloat()).toStdString() + "/" +
                     std::to_string(r->Fields(lc::CodObiectSec)->AsLargeInt()) + "/" +
                     FloatToStr(r->Fields(21)->AsFloat()).toStdString() + ";";
        }
        return s;
    }
};
} // namespace

// The harvest years of a land lease run from its start's year to its stop's, not beyond the working year; the last
// is the current one and new lines belong to it. Without a year no line is added; another kind shows no list.
TEST_F(ContractWindow, ALandLeaseListsItsHarvestYearsUpToTheWorkingOne)
{
    // The list ends with the smaller of the stop's year and the working year: 2022 to 2025 while
    // working in 2024 gives 2022, 2023, 2024. A start after the working year gives an empty list
    // that is still shown.
    struct Caz
    {
        const char *nume;
        bool arenda;
        int startAn, stopAn;
        const char *ani;
        int64_t curenta;
        bool lista;
    } const cazuri[] = {
        {"from 2022 to 2025, working in 2024", true, 2022, 2025, "2022,2023,2024", 2024, true},
        {"starting after the working year", true, 2025, 2026, "", 2024, true},
        {"a supplier contract", false, 2022, 2025, "", 0, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(10, c.arenda,
                  [&c](TDataSet *h)
                  {
                      h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(c.startAn, 3, 1));
                      h->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(c.stopAn, 2, 28));
                  });
        std::string ani;
        for (int i = 0; i < f->Recolte->Items()->Count(); ++i)
            ani += (i ? "," : "") + f->Recolte->Items()->Strings(i).toStdString();
        EXPECT_EQ(ani, c.ani);
        EXPECT_EQ(f->Recolte->Visible(), c.lista);
        // The current harvest is the working year 2024 even when the list is empty, so it cannot
        // be used to tell whether there is a harvest to choose.
        EXPECT_EQ(f->RecoltaCurenta, c.curenta);
        if (!c.arenda)
            continue;
        TDataSet *l = m->ContractL;
        if (!l->Active())
            l->Open();
        l->Append();
        // A new line is numbered and gets the harvest's year just when the list has years. With an
        // empty list the number stays null, and this is how the refusal to add shows.
        if (c.curenta && *c.ani)
        {
            EXPECT_EQ(l->Fields(lc::Anexa)->AsLargeInt(), c.curenta) << "a new line is of the current harvest";
            EXPECT_GT(l->Fields(lc::IndexLocal)->AsLargeInt(), 0);
        }
        else
            EXPECT_TRUE(l->Fields(lc::IndexLocal)->IsNull()) << "no harvest: the line is not numbered";
        l->Cancel();
    }
    // the stop date moved back into 2023: the list follows the header
    Fereastra(10, true);
    m->Contract->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2022, 3, 1));
    // The dates are changed in the open window. The list has to follow to 2022 and 2023, with the
    // last of them current, although the working year is 2024.
    m->Contract->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2023, 2, 28));
    EXPECT_EQ(f->Recolte->Items()->Count(), 2);
    EXPECT_EQ(f->RecoltaCurenta, 2023);
}

// A land-lease row's quantity typed in the delivery grid: the row takes its article in kind from the equivalents
// (or money when the search is closed) and what the line's rows leave goes on a new row paid in money.
TEST_F(ContractLandLease, ARowsQuantityTakesItsArticleInKindAndTheRestGoesOnANewRow)
{
    struct Caz
    {
        const char *nume;
        bool ales;
        int64_t echivalent;
        double cant;
        // The rows after the change, as quantity, article, name and quantity in kind. Traced: 60
        // of 100 in wheat at 0.5 gives 30 in kind and a new row of 40 in money. The whole quantity
        // leaves nothing over, and no row is added.
        const char *randuri;
    } const cazuri[] = {
        {"wheat at half", true, 98013, 60, "60/98013/Grau/30;40/0/...Plata numerar.../0;"},
        {"the search closed", false, 0, 60, "60/0/...Plata numerar.../60;40/0/...Plata numerar.../0;"},
        {"money chosen", true, 0, 60, "60/0/...Plata numerar.../30;40/0/...Plata numerar.../0;"},
        {"the whole quantity", true, 98013, 100, "100/98013/Grau/50;"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Deschide();
        // The window's current moment, later than the module's; the row added for the rest is
        // dated by it, 20 March.
        f->Acum = [] { return EncodeDateTime(2024, 3, 20, 10, 0, 0, 0); };
        // Plays the search for an equivalent. It returns the code, name and ratio of the case, and
        // false means closed. The first two checks make sure that the search starts from the row's
        // own article.
        f->AlegeEchivalentArenda = [&c](int64_t Obiect, const String &, int64_t Curent, int64_t &Cod, String &Den,
                                        double &Paritate)
        {
            EXPECT_EQ(Obiect, 98011);
            EXPECT_EQ(Curent, 98011) << "no article in kind yet: the row's own";
            Cod = c.echivalent;
            Den = c.echivalent ? "Grau" : "";
            Paritate = 0.5;
            return c.ales;
        };
        TDataSet *l = m->ContractL, *r = m->Contract1;
        l->First();
        r->First();
        r->Edit();
        r->Fields(lc::Cant)->SetAsFloat(c.cant);
        // The reaction to the quantity may already have posted the row while it added the one for
        // the rest, so the state is asked before posting.
        if (r->State() == dsEdit)
            r->Post();
        std::string s;
        for (r->First(); !r->Eof(); r->Next())
            s += FloatToStr(r->Fields(lc::Cant)->AsFloat()).toStdString() + "/" +
                 std::to_string(r->Fields(lc::CodObiectSec)->AsLargeInt()) + "/" +
                 r->Fields(lc::DenObiectSec)->AsString().toStdString() + "/" +
                 FloatToStr(r->Fields(21)->AsFloat()).toStdString() + ";";
        EXPECT_EQ(s, c.randuri);
        r->Last();
        if (r->RecordCount() > 1)
            EXPECT_EQ(FormatDateTime("dd.mm.yyyy", r->Fields(lc::DataLivr)->AsDateTime()).toStdString(), "20.03.2024");
        EXPECT_EQ(l->Fields(lc::Cant)->AsFloat(), 100) << "the line keeps its quantity";
    }
}

// "&+" on a commercial contract's delivery rows: a row without a date refuses; else a row dated at the line's
// stop is asked its date and quantity, and dropped when either is not given.
TEST_F(ContractWindow, ANewDeliveryRowOfACommercialContractIsAskedItsDateAndQuantity)
{
    // Goes through three attempts on one line: no date on the existing row, the question refused,
    // and both questions answered. The number of rows after each shows that a row which was not
    // completed does not stay.
    Fereastra(27);
    f->Mesaj = [this](const String &s, int32_t, bool)
    {
        mesaje.push_back(s);
        return true;
    };
    TDataSet *l = m->ContractL, *r = m->Contract1;
    if (!l->Active())
        l->Open();
    l->Append();
    l->Fields(lc::CodObiect)->SetAsLargeInt(98011);
    l->Fields(lc::Cant)->SetAsFloat(10);
    l->Fields(lc::DenUM)->SetAsString("buc");
    l->Post();
    ASSERT_EQ(r->RecordCount(), 1);
    std::vector<std::string> cerute;
    bool raspuns = false;
    // Notes the column and the text of each question. For the quantity it also writes 4 into the
    // row, as the panel would, and raspuns decides whether the user gave a value.
    f->CereValoareRand = [&](const String &Camp, const String &Text)
    {
        cerute.push_back(Camp.toStdString() + "=" + Text.toStdString());
        if (raspuns && Camp == "Cant")
            r->Fields(lc::Cant)->SetAsFloat(4);
        return raspuns;
    };
    f->BAddArendaClick(nullptr);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back().toStdString(), "Stabileste termen fix!``");
    EXPECT_EQ(r->RecordCount(), 1);
    r->Edit();
    r->Fields(lc::DataLivr)->SetAsDateTime(EncodeDate(2024, 4, 1));
    r->Post();
    f->BAddArendaClick(nullptr);
    EXPECT_EQ(r->RecordCount(), 1) << "the date refused";
    raspuns = true;
    f->BAddArendaClick(nullptr);
    ASSERT_EQ(r->RecordCount(), 2);
    // The date is asked before the quantity, so it is last but one in the list. The quantity's
    // question carries the unit of the line, buc, after the bar.
    EXPECT_EQ(cerute.back(), "Cant=Cantitate|buc");
    EXPECT_EQ(cerute[cerute.size() - 2], "DataLivr=Livrare la data|");
    r->Last();
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy", r->Fields(lc::DataLivr)->AsDateTime()).toStdString(), "28.02.2025")
        << "the contract's stop: the line has none";
    EXPECT_EQ(r->Fields(lc::Cant)->AsFloat(), 4);
}

// A land-lease row shows which of its documents exist on their buttons, and one with a document keeps its
// quantities; another row's buttons are plain again.
TEST_F(ContractLandLease, ARowsDocumentsLightTheirButtonsAndLockItsQuantities)
{
    // Positions 72, 73 and 74 of the delivery row hold its receipt, its invoice and its delivery
    // note. A code other than 0 means that the document exists.
    TDataSet *l = m->ContractL, *r = m->Contract1;
    l->First();
    ASSERT_FALSE(r->IsEmpty());
    r->Edit();
    r->Fields(72)->SetAsLargeInt(5);
    r->Fields(74)->SetAsLargeInt(7);
    r->Post();
    // The handler is called by hand because the row was changed in place and the cursor has not
    // moved.
    f->DsContract1RecordChanged(nullptr);
    EXPECT_TRUE(f->BArendaIn->Selectat());
    EXPECT_TRUE(f->BArendaIesAE->Selectat());
    EXPECT_FALSE(f->BArendaIesF->Selectat());
    // A column that the grid does not have is skipped; those it has must be locked, since the
    // documents were made with these quantities.
    for (const char *c : {"CANT", "DENOBIECTSEC", "LIMITACADOUSEC"})
        if (TQlvDBColumn *x = f->Col(f->gLivr, c))
            EXPECT_TRUE(x->ReadOnly()) << c;
    // Moving to the second line brings its row without documents. Buttons and columns have to be
    // reset and not just set, or the lock would stay on every row visited later.
    l->Next();
    f->DsContract1RecordChanged(nullptr);
    EXPECT_FALSE(f->BArendaIn->Selectat());
    EXPECT_FALSE(f->BArendaIesAE->Selectat());
    if (TQlvDBColumn *x = f->Col(f->gLivr, "CANT"))
        EXPECT_FALSE(x->ReadOnly());
}

TEST_F(ContractLandLease, TheSchedulesAreRebuiltInProportionToTheParts)
{
    EXPECT_EQ(Randuri(), "100/0/0;|50/0/0;");
    // the user gives two thirds of the rent in wheat, one third in maize, the rest in money
    f->AlegeEchivalentArenda = [](int64_t, const String &, int64_t, int64_t &Cod, String &Den, double &Paritate)
    {
        Cod = 98013;
        Den = "Grau";
        Paritate = 2;
        return true;
    };
    m->ContractL->First();
    // Closing the dialog with cancel has to come before the warning, so neither a question nor a
    // change may follow.
    f->ArataArendaCentr = [](TESetArendaCentr &) { return false; };
    mesaje.clear();
    f->LPlataArendaClick(nullptr);
    EXPECT_TRUE(mesaje.empty()) << "cancelled: nothing asked";
    EXPECT_EQ(Randuri(), "100/0/0;|50/0/0;") << "cancelled: nothing changes";
    // Plays the whole dialog. Its table starts with one part for the total of 150. Setting it to
    // 50 makes a wheat part and a new one of 100 in money, and that one set to 50 takes maize and
    // leaves 50 in money, three equal parts.
    f->ArataArendaCentr = [this](TESetArendaCentr &d)
    {
        TMemTable *t = d.manevraArenda.get();
        EXPECT_EQ(t->RecordCount(), 1);
        EXPECT_DOUBLE_EQ(d.totalCantitateContr, 150);
        d.bDelArendaClick(nullptr);
        EXPECT_EQ(t->RecordCount(), 1) << "the only part is kept";
        t->First();
        t->Edit();
        t->FieldByName("CantContract")->SetAsFloat(50);
        t->Post();
        EXPECT_EQ(t->RecordCount(), 2) << "the rest goes to a new part";
        EXPECT_DOUBLE_EQ(d.getRest(), 0);
        // the new cash part halved in turn: maize and money
        f->AlegeEchivalentArenda = [](int64_t, const String &, int64_t, int64_t &Cod, String &Den, double &Paritate)
        {
            Cod = 98014;
            Den = "Porumb";
            Paritate = 1;
            return true;
        };
        // The dialog holds its own copy of the choosing function, taken when it was opened, so
        // replacing the window's function is not enough.
        d.AlegeEchivalent = f->AlegeEchivalentArenda;
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("CodObiectSec")->AsLargeInt() == 0)
                break;
        EXPECT_EQ(t->FieldByName("DenObiectSec")->AsString().toStdString(), "...Plata numerar...");
        t->Edit();
        t->FieldByName("CantContract")->SetAsFloat(50);
        t->Post();
        EXPECT_EQ(t->RecordCount(), 3);
        d.Eroare = [this](const String &s) { mesaje.push_back(s); };
        for (t->First(); !t->Eof(); t->Next())
            if (t->FieldByName("CodObiectSec")->AsLargeInt() == 0)
                break;
        // The money part can be deleted now, as it is no longer the only one. The parts then make
        // 100 of 150 and OK refuses; adding a part takes up the missing 50 and OK accepts.
        d.bDelArendaClick(nullptr);
        EXPECT_FALSE(d.OkButtonClick(nullptr)) << "50 left";
        EXPECT_EQ(mesaje.back().toStdString(), "Suma totala din contract nu corespunde cu suma liniilor!");
        d.bAddArendaClick(nullptr);
        return d.OkButtonClick(nullptr);
    };
    mesaje.clear();
    f->LPlataArendaClick(nullptr);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back().toStdString(), "Plata centralizata va sterge valorile din grila de plati si le va "
                                           "recalcula.# Esti sigur ca vrei sa continui?");
    // 100 of 150: 33.33 a part, the missing cent on the first row (the cash one); 50: 16.67 a part, the cent
    // over taken off the row paid as the one adjusted before (in cash); the in-kind quantities in proportion
    EXPECT_EQ(Randuri(), "33,34/0/0;33,33/98013/66,67;33,33/98014/33,33;|16,66/0/0;16,67/98013/33,33;16,67/98014/16,67;");
}

// Both rows have a receipt, so nothing is left to divide: the dialog gets a total of 0 and no
// part. Even an accepted dialog must then leave the schedule as it was.
TEST_F(ContractLandLease, ReceivedRowsAreNeverTouched)
{
    TDataSet *r = m->Contract1;
    m->ContractL->First();
    r->First();
    r->Edit();
    r->Fields(72)->SetAsLargeInt(555);
    r->Post();
    // The second line has to be current before its row can be marked, because the rows shown
    // follow the line.
    m->ContractL->Last();
    r->First();
    r->Edit();
    r->Fields(72)->SetAsLargeInt(556);
    r->Post();
    bool aratat = false;
    f->ArataArendaCentr = [&](TESetArendaCentr &d)
    {
        aratat = true;
        EXPECT_DOUBLE_EQ(d.totalCantitateContr, 0);
        EXPECT_EQ(d.manevraArenda->RecordCount(), 0);
        return true;
    };
    f->LPlataArendaClick(nullptr);
    EXPECT_TRUE(aratat);
    EXPECT_EQ(Randuri(), "100/0/0;|50/0/0;");
}

// The three documents depend on each other: the receipt comes first, and then either a delivery
// note or an invoice, not both. Each button opens its document if there is one, makes it if it is
// allowed, and otherwise does nothing.
TEST_F(ContractLandLease, ARowsDocumentsOpenOrAreMadeOnlyAfterItsReceipt)
{
    enum Buton
    {
        Bon,
        Aviz,
        Factura
    };
    struct Caz
    {
        const char *nume;
        Buton buton;
        int64_t intr, ies, ae;
        // What the press should lead to: "open" with the document's code and kind, or F or C for
        // the two making functions with their arguments; empty when nothing may happen.
        const char *facut;
    } const cazuri[] = {
        {"a receipt made", Bon, 0, 0, 0, "F0/4"},
        {"its receipt opened", Bon, 7, 0, 0, "open 7/4"},
        {"a delivery note after the receipt", Aviz, 7, 0, 0, "C20/20"},
        {"no delivery note before the receipt", Aviz, 0, 0, 0, ""},
        {"no delivery note beside an invoice", Aviz, 7, 9, 0, ""},
        {"its delivery note opened", Aviz, 7, 0, 8, "open 8/20"},
        {"an invoice after the receipt", Factura, 7, 0, 0, "C20/19"},
        {"no invoice before the receipt", Factura, 0, 0, 0, ""},
        {"no invoice beside a delivery note", Factura, 7, 0, 8, ""},
        {"its invoice opened", Factura, 7, 9, 0, "open 9/19"},
    };
    std::string facut;
    // The three seams write into one text. Returning 0 from the two making functions stands for no
    // document made, so the row's codes stay as the case set them.
    f->DeschideDoc = [&](int64_t cod, int32_t tip) { facut = "open " + std::to_string(cod) + "/" + std::to_string(tip); };
    f->DoDocEmiseF = [&](int32_t k, int32_t t) -> int64_t
    {
        facut = "F" + std::to_string(k) + "/" + std::to_string(t);
        return 0;
    };
    f->DoDocEmiseC = [&](int32_t k, int32_t t) -> int64_t
    {
        facut = "C" + std::to_string(k) + "/" + std::to_string(t);
        return 0;
    };
    // in force in the working month
    m->Contract->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2024, 3, 1));
    m->Contract->Fields(hc::DataStop)->SetAsDateTime(EncodeDate(2025, 2, 28));
    TDataSet *r = m->Contract1;
    m->ContractL->First();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        r->First();
        // All three codes are written in every case, zeros included, so nothing stays from the
        // case before.
        r->Edit();
        r->Fields(72)->SetAsLargeInt(c.intr);
        r->Fields(73)->SetAsLargeInt(c.ies);
        r->Fields(74)->SetAsLargeInt(c.ae);
        r->Post();
        facut.clear();
        // The buttons are pressed by mouse and have to be visible for that, which is the condition
        // asserted just before the click.
        TQlvGlassButton *b = c.buton == Bon ? f->BArendaIn : c.buton == Aviz ? f->BArendaIesAE : f->BArendaIesF;
        ASSERT_TRUE(b->Visible());
        h_.Click(b);
        EXPECT_EQ(facut, c.facut);
    }
    // a lease starting after the working month issues nothing and says why
    m->Contract->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2024, 4, 1));
    facut.clear();
    mesaje.clear();
    r->Edit();
    r->Fields(72)->SetAsLargeInt(7);
    r->Fields(73)->SetAsLargeInt(0);
    r->Fields(74)->SetAsLargeInt(0);
    r->Post();
    // After the lease's start was moved to April the row has a receipt and no other document, so
    // the month alone can stop the invoice and the delivery note. Each handler gives its own
    // message, two in all.
    f->BArendaIesFClick(nullptr);
    f->BArendaIesAEClick(nullptr);
    EXPECT_EQ(facut, "") << "outside the working month";
    ASSERT_EQ(mesaje.size(), 2u);
    EXPECT_EQ(mesaje[0].toStdString(), "Contractul nu este activ in luna de lucru!``");
}

TEST_F(ContractLandLease, LinesInOtherUnitsAreConvertedByTheirRowsRatioAndBack)
{
    // the second line owes half a hundredweight: 50 in the article's own unit
    TDataSet *l = m->ContractL, *r = m->Contract1;
    // The second line's unit and ratio are written with the window's reactions off, as these would
    // otherwise recompute the quantities that are being prepared.
    f->SkipChanges = true;
    l->Last();
    l->Edit();
    l->Fields(lc::UMSec)->SetAsLargeInt(2);
    l->Fields(lc::Paritate)->SetAsFloat(100);
    l->Fields(lc::Cant)->SetAsFloat(0.5);
    l->Post();
    r->First();
    r->Edit();
    r->Fields(lc::Paritate)->SetAsFloat(100);
    r->Fields(lc::Cant)->SetAsFloat(0.5);
    r->Post();
    l->First();
    l->Edit();
    l->Fields(lc::UMSec)->SetAsLargeInt(1);
    l->Post();
    f->SkipChanges = false;
    f->AlegeEchivalentArenda = [](int64_t, const String &, int64_t, int64_t &Cod, String &Den, double &Paritate)
    {
        Cod = 98013;
        Den = "Grau";
        Paritate = 1;
        return true;
    };
    // The dialog has to work in the article's own unit, since the lines have different ones: 100
    // and 0.5 x 100 = 50 make the total of 150. 90 of it are given in wheat.
    f->ArataArendaCentr = [](TESetArendaCentr &d)
    {
        EXPECT_TRUE(d.useUMPrincipala);
        EXPECT_DOUBLE_EQ(d.totalCantitateContr, 150);
        TMemTable *t = d.manevraArenda.get();
        t->First();
        t->Edit();
        t->FieldByName("CantContract")->SetAsFloat(90);
        t->Post();
        return d.OkButtonClick(nullptr);
    };
    f->LPlataArendaClick(nullptr);
    // 90 in wheat and 60 in money: 60 and 40 on the first line, 0.3 and 0.2 hundredweight on the second
    EXPECT_EQ(Randuri(), "40/0/0;60/98013/60;|0,2/0/0;0,3/98013/0,3;");
}

namespace
{
// A client contract of partner 98200 and its framework contracts: 98900 (number 55, one line) is the partner's own;
// another partner's, one already derived from 98900 and a supplier contract of the partner are not offered.
class ContractFramework : public ContractWindow
{
protected:
    void SetUp() override
    {
        ContractWindow::SetUp();
        Drepturi({"BLIND", "CONTRCLI"});
        Exec("INSERT INTO npart (codpart, den_part) VALUES (98203, 'Alt client')");
        // Four contracts, of which one can be offered: the others belong to another partner, are
        // already derived from 98900, or are of the supplier kind. All are valid and operated, so
        // no other reason keeps them out.
        Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
             "partener, codlocatie, subunitatea, codgeneric) VALUES "
             "(98900, 27, 0, 1, 1, 55, DATE '2024-01-10', DATE '2024-01-01', DATE '2025-12-31', 98200, 98210, 2, 0), "
             "(98910, 27, 0, 1, 1, 56, DATE '2024-01-10', DATE '2024-01-01', DATE '2025-12-31', 98203, 0, 2, 0), "
             "(98920, 27, 0, 1, 1, 57, DATE '2024-01-10', DATE '2024-01-01', DATE '2025-12-31', 98200, 98210, 2, "
             "98900), "
             "(98930, 10, 0, 1, 1, 58, DATE '2024-01-10', DATE '2024-01-01', DATE '2025-12-31', 98200, 98210, 2, 0)");
        Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, umsec, cant, pret, indexlocal, "
             "sediulivrare) VALUES (98901, 98900, 98012, 1, 4, 9, 1, 98210)");
    }
    // A partner of 0 opens a contract without partner and site, which the test of the refused link
    // needs.
    void Deschide(int64_t Part)
    {
        Fereastra(27, false,
                  [Part](TDataSet *h)
                  {
                      h->Fields(hc::Partener)->SetAsLargeInt(Part);
                      h->Fields(hc::CodLocatie)->SetAsLargeInt(Part ? 98210 : 0);
                      h->Fields(hc::NrDoc)->SetAsLargeInt(81);
                  });
        f->Mesaj = [this](const String &s, int32_t, bool)
        {
            mesaje.push_back(s);
            return true;
        };
        // Plays the search over the framework contracts: it notes the codes offered, the partner
        // that the search is limited to and the link it opens on, then gives the code in ales. A
        // value of -1 stands for a cancelled search and 0 for the undefined row.
        f->AlegeCadru = [this](TQlvDBDataConnection *Sursa, TControl *, int64_t Curent) -> int64_t
        {
            oferite.clear();
            TDataSet *v = Sursa->DataSet();
            // the search grid's filter, as the user leaves it open to every row
            GetDataViewProps(v)->SetSQLFilterText("CODCONTRACT >= 0");
            for (v->First(); !v->Eof(); v->Next())
                oferite.insert(v->FieldByName("CODCONTRACT")->AsLargeInt());
            // Read while the search is open. The variable is shared with other lists, so it has to
            // be set now and back at 0 afterwards, which the test checks.
            partenerCautare = ProiectSecDB->CodPart();
            curent = Curent;
            ++cautari;
            return ales;
        };
        // the user takes 3 of every line of the framework contract and closes with OK
        f->RuleazaSelArtContract = [this](TESelArtContract &s)
        {
            // Keeps the setup as numbers: the contract chosen, the framework form, the window's
            // own source of locations, and the import flag that silences the quick input. The real
            // chooser then runs on the lines with 3 taken from each.
            alegere = {s.FCodContr, s.Cadru ? 1 : 0, s.DsLocatiiPart == f->DsLocatii ? 1 : 0, f->flgFromImport ? 1 : 0};
            s.InitContext();
            for (s.Contracte->First(); !s.Contracte->Eof(); s.Contracte->Next())
            {
                s.Contracte->Edit();
                s.Contracte->FieldByName("PRELUAT")->SetAsFloat(3);
                s.Contracte->Post();
            }
            s.GenereazaInregistrari();
        };
    }
    std::set<int64_t> oferite;
    int64_t partenerCautare = -1, curent = -1, ales = 98900;
    int cautari = 0;
    std::vector<int64_t> alegere;
};
} // namespace

// The partner's framework contract chosen: the header derives from it, its line is taken over as a framework line,
// and both are saved; a new session's window shows its number.
TEST_F(ContractFramework, TheChosenFrameworkContractsLinesAreTakenOverAndTheLinkIsSavedAndShownOnReopening)
{
    // The test runs the real chooser behind the replaced dialog, so the line, its link to the
    // framework line and its delivery row are made by the application's own code.
    Deschide(98200);
    EXPECT_TRUE(f->PCadru->Visible());
    EXPECT_EQ(f->bCadru->Text().toStdString(), "?");
    f->bCadru->Click();
    EXPECT_EQ(oferite, (std::set<int64_t>{0, 98900})) << "the partner's own of the kind, not yet derived";
    EXPECT_EQ(partenerCautare, 98200);
    EXPECT_EQ(curent, 0) << "the search opens on the current link";
    EXPECT_EQ(ProiectSecDB->CodPart(), 0) << "the partner variable is reset after the search";
    EXPECT_EQ(m->Contract->Fields(hc::CodGeneric)->AsLargeInt(), 98900);
    EXPECT_EQ(f->bCadru->Text().toStdString(), "55");
    EXPECT_EQ(f->bCadru->KeyValue(), 98900);
    // The contract's code and three marks that all have to be 1. The import flag is 1 during the
    // run and is false again in the next check.
    EXPECT_EQ(alegere, (std::vector<int64_t>{98900, 1, 1, 1})) << "the chooser over it, as a framework take-over";
    EXPECT_FALSE(f->flgFromImport);
    // The datasets are cut off from the grids while the lines are taken over. A disable without
    // its enable would leave the grids frozen.
    EXPECT_FALSE(m->ContractL->ControlsDisabled() || m->Contract1->ControlsDisabled()) << "the grids follow again";
    TDataSet *l = m->ContractL;
    ASSERT_EQ(l->RecordCount(), 1);
    EXPECT_EQ(l->Fields(lc::CodObiect)->AsLargeInt(), 98012);
    // The line remembers the framework line it came from; the quantity is the 3 that was typed and
    // not the 4 of the framework, while the price 9 is the framework's.
    EXPECT_EQ(l->FieldByName("CodContr1Cadru")->AsLargeInt(), 98901);
    EXPECT_EQ(l->Fields(lc::Cant)->AsFloat(), 3);
    EXPECT_EQ(l->Fields(lc::Pret)->AsFloat(), 9);
    EXPECT_EQ(m->Contract1->RecordCount(), 1) << "its delivery row";
    try
    {
        f->Nav->DoOperation(nopPost);
    }
    catch (const EAbort &)
    {
        ADD_FAILURE() << (mesaje.empty() ? std::string("refused") : mesaje.back().toStdString());
    }
    ASSERT_EQ(m->Contract->NetState(), dsNetBrowse) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String cod = Scalar(b, "SELECT max(codcontract) FROM contract WHERE nrdoc = '81'");
    ASSERT_NE(cod.toStdString(), "");
    EXPECT_EQ(Scalar(b, "SELECT codgeneric FROM contract WHERE codcontract = " + cod).toStdString(), "98900");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codobiect || ':' || cant::float8 || '@' || pret::float8 || '/' || "
                        "codcontr1cadru, ',') FROM contract1 WHERE codcontract = " + cod)
                  .toStdString(),
              "98012:3@9/98901");
    b->Close();

    Inchide();
    list->Reload();
    Module(27, false);
    ASSERT_TRUE(list->Go(StrToInt64(cod)));
    m->Contract->Open();
    f = std::make_unique<TFrmContract>(nullptr);
    // The search is replaced before Show and just counts its calls. The stored contract is
    // browsed, so a click on the link must not lead to a search.
    f->AlegeCadru = [this](TQlvDBDataConnection *, TControl *, int64_t) -> int64_t
    {
        ++cautari;
        return 0;
    };
    f->Show();
    h_.ProcessMessages();
    EXPECT_EQ(f->bCadru->Text().toStdString(), "55");
    cautari = 0;
    f->bCadru->Click();
    EXPECT_EQ(cautari, 0) << "a contract not being edited is not linked";
    EXPECT_EQ(m->Contract->Fields(hc::CodGeneric)->AsLargeInt(), 98900);
}

// The link asked only in edit with a partner; a cancelled search changes nothing, the undefined row drops the link
// and takes no line over; only client contracts show it.
TEST_F(ContractFramework, TheLinkNeedsAPartnerACancelChangesNothingAndTheUndefinedRowDropsIt)
{
    struct Caz
    {
        const char *nume;
        int64_t part, ales;
        int cautari;
        // The link after the click. It starts at 98777 in every case, so a link that is kept, one
        // that is replaced and one that is dropped give three different values.
        int64_t codGeneric;
        const char *text;
        bool alegere;
    } const cazuri[] = {
        {"linked", 98200, 98900, 1, 98900, "55", true},
        {"no partner", 0, 98900, 0, 98777, "?", false},
        {"cancelled", 98200, -1, 1, 98777, "?", false},
        {"the undefined row", 98200, 0, 1, 0, "?", false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Deschide(c.part);
        // Set after the window is open and after the partner, since choosing a partner drops the
        // link.
        m->Contract->Fields(hc::CodGeneric)->SetAsLargeInt(98777);
        ales = c.ales;
        cautari = 0;
        alegere.clear();
        f->bCadru->Click();
        EXPECT_EQ(cautari, c.cautari);
        EXPECT_EQ(m->Contract->Fields(hc::CodGeneric)->AsLargeInt(), c.codGeneric);
        EXPECT_EQ(f->bCadru->Text().toStdString(), c.text);
        // The lines are taken over just for a real framework contract; dropping the link or
        // cancelling must not run the chooser.
        EXPECT_EQ(!alegere.empty(), c.alegere);
    }
    for (int32_t tip : {10, 25, 34})
    {
        SCOPED_TRACE(tip);
        Fereastra(tip);
        EXPECT_FALSE(f->PCadru->Visible());
    }
}

// Quality thresholds of a rule: one per step from its start to its stop value (downwards when the stop is lower),
// the price correction and percentage counted from their own start values; the mark of the rule follows.
TEST_F(ContractLines, TheQualityRuleGivesOneThresholdPerStepCountedFromItsStartValues)
{
    struct Caz
    {
        const char *nume;
        // Start, stop and step of the thresholds, then the correction and the percentage, each
        // with the value from which it counts.
        double start, stop, pas, corectie, dela, proc, delaProc;
        // value:correction:percentage, "-" empty; a percentage of 0 from 0 counts as 0 on every threshold
        const char *praguri;
    };
    // A threshold has a correction when its value is not below the correction's start, and each
    // further one adds the correction once more: from 15 with 2 gives 15:2, 15.5:4 and 16:6. The
    // span from 14 to 15.2 has 2.4 steps of 0.5, so the thresholds are 14, 14.5 and 15, and 15.2
    // is not one.
    const Caz cazuri[] = {
        {"14 to 16 step 0.5, 2 from 15", 14, 16, 0.5, 2, 15, 0, 0,
         "14:-:0 14.5:-:0 15:2:0 15.5:4:0 16:6:0"},
        {"78 down to 74, 1 from 76 and 0.5 % from 0", 78, 74, 1, 1, 76, 0.5, 0,
         "78:1:0.5 77:2:1 76:3:1.5 75:-:2 74:-:2.5"},
        {"a span of 2.4 steps", 14, 15.2, 0.5, 2, 0, 0, 0, "14:2:0 14.5:4:0 15:6:0"},
    };
    TDataSet *r = m->ContractXX, *x = m->ContractX;
    if (!r->Active())
        r->Open();
    if (!x->Active())
        x->Open();
    // Writes the thresholds as value:correction:percentage, with "-" for null. Null and 0 have to
    // be told apart: the first means that the rule does not reach this threshold, the second that
    // it gives nothing there.
    auto praguri = [x]
    {
        String s;
        auto v = [](TField *f) { return f->IsNull() ? String("-") : QString::number(f->AsFloat(), 'g', 10); };
        for (x->First(); !x->Eof(); x->Next())
            s += (s.isEmpty() ? String() : String(" ")) + v(x->FieldByName("ValMin")) + ":" +
                 v(x->FieldByName("CorectiePU")) + ":" + v(x->FieldByName("ProcPU"));
        return s;
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        r->Append();
        // The rule has to be tied to the current delivery row by hand; the thresholds made from it
        // are read for the same row.
        r->FieldByName("CodContract1")->SetAsLargeInt(R()->Fields(lc::CodContract1)->AsLargeInt());
        r->FieldByName("Parametru")->SetAsInteger(1);
        r->FieldByName("ValStart")->SetAsFloat(c.start);
        r->FieldByName("ValStop")->SetAsFloat(c.stop);
        r->FieldByName("Abatere")->SetAsFloat(c.pas);
        r->FieldByName("Corectie")->SetAsFloat(c.corectie);
        r->FieldByName("StartCorectie")->SetAsFloat(c.dela);
        r->FieldByName("Proc")->SetAsFloat(c.proc);
        r->FieldByName("StartProc")->SetAsFloat(c.delaProc);
        r->Post();
        // Generates the thresholds. The rule is then marked, and its colour differs from the one
        // for no colour; deleting all thresholds takes both away again.
        f->GContrXXEditButtonClick(nullptr);
        EXPECT_EQ(praguri().toStdString(), c.praguri);
        EXPECT_EQ(r->FieldByName("Generare")->AsInteger(), 1);
        EXPECT_NE(TFrmContract::CuloareRegulaCalitate(r), clNone) << "a rule with thresholds stands out";
        f->BDelAllClick(nullptr);
        EXPECT_TRUE(x->IsEmpty());
        EXPECT_EQ(r->FieldByName("Generare")->AsInteger(), 0);
        EXPECT_EQ(TFrmContract::CuloareRegulaCalitate(r), clNone);
        // The rule is removed after its case, so that each case works with a single rule.
        r->Delete();
    }
    // a rule without a step, or without a correction and a percentage, leaves the thresholds as they are
    r->Append();
    r->FieldByName("CodContract1")->SetAsLargeInt(R()->Fields(lc::CodContract1)->AsLargeInt());
    r->FieldByName("Parametru")->SetAsInteger(2);
    r->FieldByName("ValStart")->SetAsFloat(14);
    r->FieldByName("ValStop")->SetAsFloat(16);
    r->FieldByName("Abatere")->SetAsFloat(0.5);
    r->FieldByName("Corectie")->SetAsFloat(2);
    r->Post();
    f->GContrXXEditButtonClick(nullptr);
    // The thresholds of a valid rule are kept as text and must not change when the same rule, now
    // without a step or a correction, is generated again. They are asserted to exist, or the
    // comparison of two empty texts would prove nothing.
    const String inainte = praguri();
    ASSERT_FALSE(inainte.isEmpty());
    for (const char *c : {"Abatere", "Corectie"})
    {
        r->Edit();
        r->FieldByName(c)->SetAsFloat(0);
        r->Post();
        f->GContrXXEditButtonClick(nullptr);
        EXPECT_EQ(praguri(), inainte) << c;
    }
}

// The dates of a delivery schedule: the next weekdays from the start, and a month's days with "30" and "31"
// standing for the day before the last and the last.
TEST(ContractDeliveryDates, TheWeeklyAndMonthlyDatesOfASchedule)
{
    auto text = [](const std::vector<TDateTime> &d)
    {
        String s;
        for (const TDateTime &z : d)
            s += (s.isEmpty() ? String() : String(" ")) + FormatDateTime("dd.mm", z);
        return s.toStdString();
    };
    // Index 0 is Monday. From Wednesday 6 March 2024 up to the 20th there are the Mondays 11 and
    // 18.
    std::vector<bool> luni(7, false);
    luni[0] = true;
    // a Wednesday to 14 days later: the next two Mondays
    EXPECT_EQ(text(TFrmContract::DateGraficLivrare(1, EncodeDate(2024, 3, 6), EncodeDate(2024, 3, 20), luni)),
              "11.03 18.03");
    // Index 30 stands for day 31 and index 29 for day 30. Day 31 gives the last day of each month,
    // 29.02, 31.03 and 30.04. February 2023 has 28 days, so day 30 gives the day before the last
    // there, 27.02.
    std::vector<bool> z31(31, false), z30(31, false);
    z31[30] = true;
    z30[29] = true;
    EXPECT_EQ(text(TFrmContract::DateGraficLivrare(2, EncodeDate(2024, 2, 1), EncodeDate(2024, 4, 30), z31)),
              "29.02 31.03 30.04");
    EXPECT_EQ(text(TFrmContract::DateGraficLivrare(2, EncodeDate(2023, 2, 1), EncodeDate(2023, 4, 30), z30)),
              "27.02 30.03 29.04 30.04");
    // Kind 0 is daily: it takes every day with both ends included and needs no list of days, so
    // the list may be empty.
    EXPECT_EQ(text(TFrmContract::DateGraficLivrare(0, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 3), {})),
              "01.03 02.03 03.03");
}

// The daily schedule of a line: its quantity spread over the days at its unit's decimals, the rest on the last day;
// no kind chosen, nothing; the line's last row is not deleted.
TEST_F(ContractLines, TheDailyScheduleSpreadsTheQuantityAndTheRestGoesOnTheLastDay)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (98901, 'buc') ON CONFLICT DO NOTHING");
    // Two units that differ in their decimals: 98906 has two and 98907 none. The schedule rounds
    // each day's quantity to the decimals of the line's unit.
    Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate, zecimale, secundara) VALUES (98906, 98901, 'kg', 1, 2, "
         "1), (98907, 98901, 'buc', 1, 0, 1)");
    // The flag is turned on just while the constants object is made and then put back, so the rest
    // of the test runs in the usual state.
    const bool vechi = Qlv_TestViews;
    Qlv_TestViews = true;
    auto k = std::make_unique<TKConst>(nullptr, conn);
    Qlv_TestViews = vechi;
    KConst = k.get();
    // the units' decimals as the session caches them
    k->ResetNUM1();
    // Declared after k, so it is destroyed before it: the global is cleared first and never points
    // to a freed object.
    struct TFara
    {
        ~TFara() { KConst = nullptr; }
    } fara;
    // Hides the fixture's list of the same name. The window's messages go here, and the module's
    // still go to the fixture's.
    std::vector<String> mesaje;
    f->Mesaj = [&](const String &s, int32_t, bool) { mesaje.push_back(s); return true; };
    TDataSet *h = m->Contract;
    // Ten days, 1 to 10 March, both included; the expected rows are ten for this reason.
    h->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2024, 3, 1));
    h->FieldByName("DATASTOP")->SetAsDateTime(EncodeDate(2024, 3, 10));
    // Pressed before any kind of schedule was chosen, so the button has to ask for one and make no
    // rows.
    f->BGenClick(nullptr);
    EXPECT_EQ(mesaje.back(), "Alege modul de generare");
    f->TipGrafic->SetItemIndex(0);
    f->TipGraficAfterChange(nullptr);
    EXPECT_FALSE(f->ZileS->Visible());
    struct Caz
    {
        int64_t um;
        double cant;
        const char *randuri;
    };
    // 100 over ten days gives 10 a day. 7 over ten is 0.7, which a unit without decimals rounds to
    // 1: nine days take 9, and the last day gets 7 - 9 = -2, so that the sum still agrees.
    for (const Caz &c : {Caz{98906, 100, "10 10 10 10 10 10 10 10 10 10"}, Caz{98907, 7, "1 1 1 1 1 1 1 1 1 -2"}})
    {
        SCOPED_TRACE(c.cant);
        // The unit is set before the quantity, since the rounding of the schedule goes by the
        // unit.
        Linie(lc::UMSec, Variant(c.um));
        Linie(lc::Cant, Variant(c.cant));
        f->BGenClick(nullptr);
        String s;
        double suma = 0;
        TDataSet *r = R();
        for (r->First(); !r->Eof(); r->Next())
        {
            s += (s.isEmpty() ? String() : String(" ")) + QString::number(r->Fields(lc::Cant)->AsFloat(), 'g', 10);
            suma += r->Fields(lc::Cant)->AsFloat();
        }
        EXPECT_EQ(s.toStdString(), c.randuri);
        EXPECT_DOUBLE_EQ(suma, c.cant) << "the rows add up to the line";
        r->Last();
        EXPECT_EQ(DateToStr(r->Fields(lc::DataLivr)->AsDateTime()), DateToStr(EncodeDate(2024, 3, 10)));
    }
    // deleting rows: down to the line's last one
    TDataSet *r = R();
    // Twelve presses on ten rows: the presses beyond the ninth have to leave the last row alone,
    // as a line needs at least one delivery row.
    for (int i = 0; i < 12; ++i)
    {
        r->First();
        f->QlvDBButton8Click(nullptr);
    }
    EXPECT_EQ(r->RecordCount(), 1);
}

// The packing lines follow the delivery rows: a quantity 10 → 12 changes the line in place, a replaced article gets
// a new line, a deleted row loses its line; a contract only browsed opens the packing as it is.
TEST_F(ContractWindow, ThePackingLinesFollowTheDeliveryRows)
{
    Fereastra(27);
    TDataSet *l = m->ContractL, *r = m->Contract1, *p = m->PACKING1;
    if (!l->Active())
        l->Open();
    l->Append();
    l->Fields(lc::CodObiect)->SetAsLargeInt(98011);
    l->Fields(lc::Cant)->SetAsFloat(10);
    l->Fields(lc::Pret)->SetAsFloat(5);
    l->Post();
    ASSERT_FALSE(r->IsEmpty()) << "the line's delivery row";
    int aratat = 0;
    bool citire = true;
    // The packing window is not shown; its read-only state is kept. citire starts as true, so the
    // false found afterwards was really set.
    f->ArataPacking = [&](TFrmPacking &w)
    {
        ++aratat;
        citire = w.readOnly;
    };
    // The first opening on a contract that can be changed makes the packing header and a packing
    // line for each delivery row.
    f->packingBtnClick(nullptr);
    EXPECT_EQ(aratat, 1);
    EXPECT_FALSE(citire);
    EXPECT_EQ(m->PACKING->RecordCount(), 1) << "the packing header made";
    // Writes the packing lines as article:quantity, by the positions 3 and 24 of the packing
    // table.
    auto linii = [p]
    {
        String s;
        for (p->First(); !p->Eof(); p->Next())
            s += (s.isEmpty() ? String() : String(" ")) + IntToStr(p->Fields(3)->AsLargeInt()) + ":" +
                 QString::number(p->Fields(24)->AsFloat(), 'g', 10);
        return s.toStdString();
    };
    EXPECT_EQ(linii(), "98011:10");
    p->First();
    p->Edit();
    // A mark typed into the packing line. If the update deleted the line and made a new one the 7
    // would be lost, so it shows that the change of quantity was made in place.
    p->Fields(5)->SetAsLargeInt(7);
    p->Post();
    r->First();
    r->Edit();
    r->Fields(lc::Cant)->SetAsFloat(12);
    r->Post();
    f->createUpdatePacking();
    EXPECT_EQ(linii(), "98011:12");
    p->First();
    EXPECT_EQ(p->Fields(5)->AsLargeInt(), 7) << "the packages of the line stay";
    r->First();
    r->Edit();
    // Another article on the same delivery row. The packing data typed for the old article would
    // be wrong for the new one, so a new line is expected in place of an update.
    r->Fields(lc::CodObiect)->SetAsLargeInt(98012);
    r->Post();
    f->createUpdatePacking();
    EXPECT_EQ(linii(), "98012:12") << "a new line for the new article, the old one gone";
    r->First();
    r->Delete();
    f->createUpdatePacking();
    EXPECT_EQ(linii(), "") << "no row, no packing line";
}

// A framework contract pushes its lines into the unsigned contracts made from it, not into the signed ones; a
// refused command shows the server's reason instead of an empty message.
TEST_F(ContractWindow, AFrameworkContractsChangesReachOnlyItsUnsignedContracts)
{
    // 98800 is the framework contract; 98810 and 98820 are made from it, the first unsigned and
    // the second signed. Both start with price 4, so the line that was updated is easy to tell.
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, partener, cadru, semnat) VALUES (98800, 27, 1, 98200, 1, "
         "1), (98810, 27, 2, 98200, 0, 0), (98820, 27, 3, 98200, 0, 1)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, procdisc) VALUES (98801, 98800, "
         "98011, 5, 10, -3), (98802, 98800, 98012, 1, 7, 0), (98811, 98810, 98011, 5, 4, 0), (98821, 98820, 98011, 5, "
         "4, 0)");
    Exec("UPDATE contract1 SET codcontr1cadru = 98801 WHERE codcontract1 IN (98811, 98821)");
    Fereastra(27);
    // The command returns the server's own text with the number of contracts reached: 1 of the
    // two. The unsigned contract's line takes price 10 and discount -3, the signed one keeps 4 and
    // 0.
    EXPECT_EQ(f->RuleazaCadru("PKG_CONTRACT.UPD_CONTRACTEDINCADRU", 98800), "Au fost actualizate 1 contracte");
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codcontract1 || ':' || pret::float8 || '/' || procdisc::float8, ' ' "
                           "ORDER BY codcontract1) FROM contract1 WHERE codcontract1 IN (98811, 98821)")
                  .toStdString(),
              "98811:10/-3 98821:4/0");
    // Adding a line gives the unsigned contract a copy tied to 98802, and the delete that follows
    // removes it by the same link, which leaves both contracts without it.
    EXPECT_EQ(f->RuleazaCadru("PKG_CONTRACT.ADD_LINIEDINCADRU", 98802), "Linia a fost adaugata in 1 contracte");
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(codcontract::text, ',' ORDER BY codcontract) FROM contract1 WHERE "
                           "codcontr1cadru = 98802")
                  .toStdString(),
              "98810");
    EXPECT_EQ(f->RuleazaCadru("PKG_CONTRACT.DEL_LINIEDINCADRU", 98802), "Linia a fost stearsa din 1 contracte");
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM contract1 WHERE codcontr1cadru = 98802").toStdString(), "0");
    // the window's own new contract is no framework one: the server says so
    std::vector<String> aratate;
    f->Informeaza = [&](const String &t) { aratate.push_back(t); };
    // The button is pressed on the window's own contract, which is not a framework one. The
    // refusal comes from the server and has to appear with its text.
    f->bUpdCfCadruClick(nullptr);
    ASSERT_EQ(aratate.size(), 1u);
    EXPECT_TRUE(aratate[0].contains("Contractul nu este un contract cadru !")) << aratate[0].toStdString();
}

// The term grid's two columns share their width a third to two thirds; lines 48 apart share their colour.
TEST_F(ContractLines, TheTermColumnsShareTheirWidthAndLinesShareColoursByTheirIndex)
{
    TQlvDBColumn *proc = f->Col(f->GTermen, "ProcValDoc"), *disc = f->Col(f->GTermen, "Discount"),
                 *val = f->Col(f->GTermen, "ValDiscount");
    ASSERT_TRUE(proc && disc && val);
    // The percentage-of-value column is hidden first, so that the widths are shared between the
    // other two alone: 70 + 80 = 150 becomes 50 and 100.
    proc->SetVisible(false);
    disc->SetWidth(70);
    val->SetWidth(80);
    f->RefaDimColTermen();
    EXPECT_EQ(disc->Width(), 50);
    EXPECT_EQ(val->Width(), 100);
    EXPECT_EQ(f->vSizeTPj + f->vSizeTVal, 150);
    // 51 is 3 + 48, so both lines get the same colour, while the neighbours 3 and 4 have to
    // differ.
    EXPECT_EQ(TFrmContract::CuloareLinie(3), TFrmContract::CuloareLinie(51));
    EXPECT_NE(TFrmContract::CuloareLinie(3), TFrmContract::CuloareLinie(4));
}

// The percentage title buttons do nothing to the lines of a contract only browsed: the hint to edit shows.
TEST_F(ContractLines, TheDiscountTitleButtonsAskToEditABrowsedContract)
{
    TDataSet *l = L();
    // A second line without a discount. After the buttons were pressed it still has to have 0 and
    // not the first line's -4.
    l->Append();
    l->Fields(lc::CodObiect)->SetAsLargeInt(98012);
    l->Fields(lc::Cant)->SetAsFloat(1);
    l->Fields(lc::Pret)->SetAsFloat(5);
    l->Post();
    l->First();
    Linie(lc::ProcDisc, Variant(-4.0));
    std::vector<String> indicii;
    f->IndicaEditare = [&](const String &t) { indicii.push_back(t); };
    // Posting the header ends the insert state, and the contract is then merely browsed. Each of
    // the two buttons has to show the hint once.
    m->Contract->NetPost();
    f->LArtDocDiscTitleButtonClick(nullptr);
    f->LArtDocAdDimTitleButtonClick(nullptr);
    EXPECT_EQ(indicii, (std::vector<String>{"Editare", "Editare"}));
    l->Last();
    EXPECT_EQ(l->Fields(lc::ProcDisc)->AsFloat(), 0);
}

// A client contract only browsed opens its packing read-only, without making the header or touching the lines.
TEST_F(ContractWindow, ABrowsedContractsPackingOpensReadOnlyAndUnchanged)
{
    Fereastra(27);
    TDataSet *l = m->ContractL;
    if (!l->Active())
        l->Open();
    l->Append();
    l->Fields(lc::CodObiect)->SetAsLargeInt(98011);
    l->Fields(lc::Cant)->SetAsFloat(10);
    l->Fields(lc::Pret)->SetAsFloat(5);
    l->Post();
    // The contract is posted and thus browsed. The same line in a contract being added would get a
    // packing header and line, as the test of the packing lines shows.
    m->Contract->NetPost();
    ASSERT_EQ(m->Contract->NetState(), dsNetBrowse) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    bool citire = false;
    f->ArataPacking = [&](TFrmPacking &w) { citire = w.readOnly; };
    f->packingBtnClick(nullptr);
    EXPECT_TRUE(citire);
    // A table that was never opened counts as unchanged, as does one opened and found empty.
    EXPECT_TRUE(!m->PACKING->Active() || m->PACKING->IsEmpty()) << "no header made";
    EXPECT_TRUE(!m->PACKING1->Active() || m->PACKING1->IsEmpty()) << "no line made";
}

// The in-kind article of a land-lease part is chosen among the equivalents of the contract's article, by the
// recipes module's list: its code, name and parity come back; a closed search chooses nothing.
TEST_F(ContractLandLease, TheInKindArticleIsChosenAmongTheArticlesEquivalents)
{
    QlvSearchFormsInstall();
    Drepturi({"BLIND", "ARTICOLE"});
    // The ratio returned is that of the chosen article to the contract's own within their group:
    // wheat 1 / 2 = 0.5 and maize 3 / 2 = 1.5. The second group holds maize too, but not article
    // 98011, so it must not add anything to the list.
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate) VALUES (98901, 98011, 2), (98901, 98013, 1), "
         "(98901, 98014, 3), (98902, 98012, 1), (98902, 98014, 1)");
    struct Caz
    {
        const char *nume;
        int64_t alege; // 0: the search closed
        bool ales;
        int64_t cod;
        double paritate;
    };
    for (const Caz &c : {Caz{"closed", 0, false, 0, 0}, Caz{"wheat", 98013, true, 98013, 0.5},
                         Caz{"maize", 98014, true, 98014, 1.5}})
    {
        std::set<int64_t> oferite;
        String titlu;
        int64_t start = 0;
        // Registered before the call that opens the search, since a modal form blocks until it is
        // closed. The function then runs inside the form and closes it with a result.
        h_.ExpectModal(
            [&](TCustomForm &form)
            {
                h_.ProcessMessages();
                titlu = form.Caption();
                auto *sf = dynamic_cast<IQlvDBSearchForm *>(&form);
                auto *g = sf ? dynamic_cast<TQlvDBCustomGrid *>(sf->SearchGrid()) : nullptr;
                TDataSet *v = g && g->DataSource() ? g->DataSource()->DataSet() : nullptr;
                // If the form is not the expected search it is cancelled at once; the checks after
                // it fail, and the test does not hang on an open dialog.
                if (!v)
                    return form.SetModalResult(mrCancel);
                // The current row is read before the walk over the list moves it. It shows on
                // which article the search opened, here maize, given as the current one.
                start = v->Fields(0)->AsLargeInt();
                for (v->First(); !v->Eof(); v->Next())
                    oferite.insert(v->Fields(0)->AsLargeInt());
                if (c.alege && v->Locate(v->Fields(0)->FieldName(), Variant(static_cast<long long>(c.alege)), {}))
                    form.SetModalResult(mrOk);
                else
                    form.SetModalResult(mrCancel);
            });
        int64_t cod = -1;
        String den;
        double paritate = -1;
        // The real function runs here, with its real search form. The outputs start at -1 and are
        // compared just when something was chosen.
        const bool ales = f->AlegeEchivalentArenda(98011, "Abonament lunar", 98014, cod, den, paritate);
        EXPECT_EQ(ales, c.ales) << c.nume;
        EXPECT_EQ(oferite, (std::set<int64_t>{98013, 98014})) << c.nume;
        EXPECT_EQ(start, 98014) << c.nume;
        EXPECT_TRUE(titlu.contains("Echivalente Abonament lunar")) << c.nume << " " << titlu.toStdString();
        if (!c.ales)
            continue;
        EXPECT_EQ(cod, c.cod) << c.nume;
        EXPECT_EQ(den, c.cod == 98013 ? String("Grau") : String("Porumb")) << c.nume;
        EXPECT_DOUBLE_EQ(paritate, c.paritate) << c.nume;
    }
}

// The contract's explanation: chosen among those used, or typed anew only with the right, and stored upper case;
// nothing chosen keeps the old one.
TEST_F(ContractWindow, TheExplanationIsChosenOrTypedAndStoredUpperCase)
{
    // One explanation is stored in mixed case and one in upper case; the list shows both in upper
    // case and in alphabetical order.
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, partener, explicatii) VALUES (98830, 27, 1, 98200, "
         "'Servicii'), (98831, 27, 2, 98200, 'ARENDA')");
    Fereastra(27);
    TDataSet *h = m->Contract;
    h->FieldByName("EXPLICATII")->SetAsString("SERVICII");
    struct Caz
    {
        const char *nume;
        bool drept;
        int alege; // index in the offered list, -1 none
        const char *tastat;
        // With the right the list has one more entry at the top for a new explanation, so position
        // 0 means typing there and the first used one without the right.
        const char *oferite, *rezultat;
    };
    // The cases build on each other: the first leaves ARENDA, and the second, where nothing is
    // chosen, has to find it still there.
    const Caz cazuri[] = {
        {"without the right: only the used ones", false, 0, "", "ARENDA|SERVICII", "ARENDA"},
        {"nothing chosen keeps it", false, -1, "", "ARENDA|SERVICII", "ARENDA"},
        {"with the right a new one typed in lower case", true, 0, "marfa noua", "...inregistrare noua|ARENDA|SERVICII",
         "MARFA NOUA"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        String oferite;
        f->AreVoieExplicatii = [&c] { return c.drept; };
        f->AlegeExplicatieLista = [&](const std::vector<String> &v, const String &)
        {
            for (const String &t : v)
                oferite += (oferite.isEmpty() ? String() : String("|")) + t;
            return c.alege;
        };
        // Plays the input panel. It gives the typed text in lower case, and the header then has to
        // hold it in upper case.
        f->CereText = [&c](const String &, const String &, String &t)
        {
            t = c.tastat;
            return true;
        };
        f->DBText1Click(nullptr);
        EXPECT_EQ(oferite.toStdString(), c.oferite);
        EXPECT_EQ(h->FieldByName("EXPLICATII")->AsString().toStdString(), c.rezultat);
    }
}

// The templates describe the header, its delivery rows and its lines; a saved contract takes no template.
TEST_F(ContractWindow, TheTemplatesDescribeTheContractsTablesAndASavedContractTakesNone)
{
    // The text names the three tables of a template and for each the levels it belongs to. It is
    // compared whole, line ends included, because the template's reader takes it as it is.
    EXPECT_EQ(TFrmContract::TabeleSablon().toStdString(), "CONTRACT;M0;\r\nCONTRACT1;U0;M1;\r\nCONTRACTL;U0;U1;");
    Fereastra(27);
    m->Contract->NetPost();
    ASSERT_EQ(m->Contract->NetState(), dsNetBrowse);
    f->ImportdinSABLON1Click(nullptr);
    // No dialog was expected, so one that opened would show as a failure of the harness. The
    // header is in the browse state, where the command has to return without asking.
    EXPECT_EQ(h_.PendingExpectations(), 0) << "no template chooser for a saved contract";
}

// The additional information shows the objects the firm configured: the demo firm's lines' columns alone.
TEST_F(ContractWindow, TheAdditionalInformationShowsWhatTheFirmConfigured)
{
    Fereastra(27);
    size_t obiecte = 0;
    // Keeps the number of objects the editor was given and does not show it. Starting from 0 it
    // also tells if the editor never opened.
    f->ArataExtensii = [&](TECfgEditor &e) { obiecte = e.ListaObiecte.size(); };
    std::vector<String> erori;
    f->Mesaj = [&](const String &s, int32_t, bool)
    {
        erori.push_back(s);
        return true;
    };
    f->BExtContrClick(nullptr);
    EXPECT_EQ(obiecte, 1u) << "the lines' object alone";
    EXPECT_TRUE(erori.empty());
}

namespace
{
// A base article with three options of location types 0, 5 and 3 and a fourth not standard, another base with three
// options of type 0; the contract's location is of type 5.
class ContractOptionals : public ContractLineChoice
{
protected:
    void SetUp() override
    {
        ContractLineChoice::SetUp();
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98002, 'Echipament', '0')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98031, 98001, 'Router'), "
             "(98032, 98002, 'Antena'), (98033, 98001, 'Cablu')");
        // Options of 98011: location type null, 5, 0 and 3. The contract's location is of type 5,
        // so null and 0, which hold for any location, and 5 are offered, and type 3 is not.
        // Options of 98012 are of type 0 and differ in being standard or not.
        Exec("INSERT INTO nartopt (codnartopt, codobiect, codobiectopt, standard, cant, codtiplocatie) VALUES "
             "(98511, 98011, 98012, 1, 3, NULL), (98512, 98011, 98031, 1, 1, 5), (98513, 98011, 98032, 0, 2, 0), "
             "(98514, 98011, 98033, 1, 4, 3), (98515, 98012, 98031, 1, 1, 0), (98516, 98012, 98032, 0, 2, 0), "
             "(98517, 98012, 98033, 1, 5, 0)");
        Exec("UPDATE nagenda SET codtipsediu = 5 WHERE codagenda = 98230");
        const bool vechi = Qlv_TestViews;
        // The constants object has to exist before the window is opened in this fixture. The flag
        // is on just while it is being made.
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = vechi;
        KConst = k.get();
        Deschide(27);
        // Plays the question for the base's quantity and notes the name of the article it asks
        // about. A negative cantBaza stands for a cancelled question.
        f->CereNumar = [this](const String &, const String &den, double &v, double, double)
        {
            denBaza = den;
            v = cantBaza;
            return cantBaza >= 0;
        };
        f->AlegeArticolCuOptionale = [](int64_t &cod, String &den)
        {
            cod = 98011;
            den = "Abonament lunar";
            return true;
        };
    }
    // The window is closed before the constants object it may still use is freed. The inherited
    // TearDown closes again, which does nothing the second time.
    void TearDown() override
    {
        Inchide();
        KConst = nullptr;
        k.reset();
        ContractLineChoice::TearDown();
    }
    // The dialog confirmed after Schimba changed the offered rows (Confirma false: cancelled).
    void Dialog(bool Confirma, const std::function<void(TDataSet *)> &Schimba = {})
    {
        // The rows offered are noted as option:ticked, before Schimba alters them, so oferite is
        // what the window proposed and not what the user made of it.
        f->AlegeOptionale = [this, Confirma, Schimba](TDataSet *o, const String &)
        {
            oferite.clear();
            for (o->First(); !o->Eof(); o->Next())
                oferite += std::to_string(o->FieldByName("CODOBIECTOPT")->AsLargeInt()) + ":" +
                           std::to_string(o->FieldByName("Selectat")->AsLargeInt()) + " ";
            if (Schimba)
                Schimba(o);
            return Confirma;
        };
    }
    // Each line as object x quantity ^ parent (its own IndexLocal in brackets) and its type.
    std::string Linii()
    {
        std::string s;
        // Works on a clone of the lines, ordered by their number. Walking the table itself would
        // move the window's current line, on which the next step of the test depends.
        TMemTable c(nullptr);
        c.CloneCursor(*m->ContractL, true);
        c.SetIndexFieldNames("IndexLocal");
        for (c.First(); !c.Eof(); c.Next())
            s += std::to_string(c.Fields(lc::CodObiect)->AsLargeInt()) + "x" +
                 QString::number(c.Fields(lc::Cant)->AsFloat()).toStdString() + "^" +
                 std::to_string(c.FieldByName("IndexParinte")->AsLargeInt()) + "[" +
                 std::to_string(c.Fields(lc::IndexLocal)->AsLargeInt()) + "]" +
                 c.Fields(lc::TipLinie)->AsString().toStdString() + " ";
        return s;
    }
    std::unique_ptr<TKConst> k;
    std::string oferite;
    String denBaza;
    double cantBaza = 2;
};
} // namespace

// A base of 2 with the options of its location's types: the standard ones ticked; confirming adds the base and the
// ticked options with their own quantities, tied to the base line; from the current line only its options come.
TEST_F(ContractOptionals, TheBaseAndItsTickedOptionsAreAddedTiedToTheBaseLine)
{
    Dialog(true);
    f->ArtCuOptionaleClick(f->ArtCuOptionale);
    // 98012 and 98031 are standard and come ticked, 98032 is not. 98033 is of location type 3 and
    // does not appear.
    EXPECT_EQ(oferite, "98012:1 98031:1 98032:0 ") << "types 0 and 5 only";
    EXPECT_EQ(Linii(), "98011x2^0[1]S 98012x3^1[2]S 98031x1^1[3]S ");
    EXPECT_EQ(f->SpeedBtnObj->SpeedBTN_LastMenuItem, f->ArtCuOptionale);
    // The two work variables are back at 0, so a line added later by hand does not become an
    // option of this base.
    EXPECT_EQ(f->CodOptionale, 0);
    EXPECT_EQ(f->IndexParinte, 0);

    // the current line (the second) as base: its options alone; a stock article's line is "=", a quantity of 0 or a
    // row left unticked adds none
    ASSERT_TRUE(m->ContractL->Locate("IndexLocal", Variant(2LL)));
    // The user's changes: 98031 is unticked, and 98033 is ticked but with quantity 0. Of the three
    // options just 98032 is left to become a line, with parent 2.
    Dialog(true,
           [](TDataSet *o)
           {
               for (o->First(); !o->Eof(); o->Next())
               {
                   o->Edit();
                   const int64_t cod = o->FieldByName("CODOBIECTOPT")->AsLargeInt();
                   o->FieldByName("Selectat")->SetAsInteger(cod == 98031 ? 0 : 1);
                   if (cod == 98033)
                       o->FieldByName("CANT")->SetAsFloat(0);
                   o->Post();
               }
           });
    f->OptionalePtLiniaCurentaClick(nullptr);
    EXPECT_EQ(Linii(), "98011x2^0[1]S 98012x3^1[2]S 98031x1^1[3]S 98032x2^2[4]= ");
    EXPECT_EQ(denBaza, "Abonament anual");

    // the lines and their parents are saved with the contract
    try
    {
        f->Nav->DoOperation(nopPost);
    }
    catch (const EAbort &)
    {
        ADD_FAILURE() << (mesaje.empty() ? std::string("refused") : mesaje.back().toStdString());
    }
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    // The parents are numbers of lines within the contract, not keys of rows, so they can be
    // compared directly with the order of the lines.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codobiect || '^' || COALESCE(indexparinte, 0), ' ' ORDER BY indexlocal) "
                        "FROM contract1 WHERE codcontract = (SELECT max(codcontract) FROM contract WHERE nrdoc = '79')")
                  .toStdString(),
              "98011^0 98012^1 98031^1 98032^2");
    b->Close();
}

// Cancelling the quantity or the options dialog, or a contract location without a type, as the cases say.
TEST_F(ContractOptionals, ACancelAddsNothingAndALocationWithoutTypeOffersTypeZeroOnly)
{
    // The quantity comes first: when it is cancelled the options are not even offered, and oferite
    // stays empty.
    cantBaza = -1;
    Dialog(true);
    f->ArtCuOptionaleClick(nullptr);
    EXPECT_EQ(Linii(), "") << "the quantity cancelled";
    EXPECT_EQ(oferite, "");
    cantBaza = 2;
    Dialog(false);
    f->ArtCuOptionaleClick(nullptr);
    EXPECT_EQ(Linii(), "") << "the options cancelled";
    EXPECT_EQ(f->CodOptionale, 0);
    // With location type 0 the option of type 5 is no longer offered. 98012, whose type is null,
    // still is, as null counts as 0.
    Exec("UPDATE nagenda SET codtipsediu = 0 WHERE codagenda = 98230");
    f->ArtCuOptionaleClick(nullptr);
    EXPECT_EQ(oferite, "98012:1 98032:0 ");
}

// The articles of the outputs issued to the partner: each pick adds a line that starts and ends on its delivery's
// date (a land lease's keeps no dates) and the search stays open; without a partner nothing opens.
TEST_F(ContractOptionals, ThePartnersDeliveredArticlesBecomeLinesOnTheirDeliveryDates)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (98901, 'buc') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate, raport, zecimale, secundara) VALUES (98908, 98901, "
         "'cutie', 6, 6, 0, 1)");
    // Three outputs, two to the contract's partner and one to another. The third must not be
    // offered.
    Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, subunitatea) VALUES (98791, 19, 501, "
         "'2024-02-05', 98203, 2), (98792, 19, 502, '2024-02-20', 98203, 2), (98793, 19, 503, '2024-02-21', 98200, 2)");
    Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, umsec, cant, pretorig, tiplinie) VALUES "
         "(987911, 98791, 98031, 98908, 2, 12.5, '='), (987921, 98792, 98032, 98908, 1, 40, 'S'), "
         "(987922, 98792, 98031, 98908, 3, 13, '='), (987931, 98793, 98033, 98908, 1, 9, '=')");
    std::vector<bool> ramaneDeschisa;
    std::string oferit;
    // the search form's rows: the view's query without the empty filter a search starts from
    f->CautaArticoleDoc = [&](TDataSet *view, const std::function<void(TDataSet *, bool &)> &alegere)
    {
        // The window's view opens with a filter that gives no rows until the user searches. The
        // query is taken over into a table of its own without that condition, so that all rows
        // come.
        view->Open();
        auto *t = dynamic_cast<TQlvDBSQLTable *>(view);
        ASSERT_NE(t, nullptr);
        TQlvDBSQLTable v(nullptr);
        v.SetConnection(conn);
        v.SetSQLText(String(t->SQL().Text()).replace("WHERE 1=0", ""));
        v.Open();
        for (v.First(); !v.Eof(); v.Next())
            oferit += std::to_string(v.FieldByName("NRDOC")->AsLargeInt()) + ":" +
                      std::to_string(v.FieldByName("CODOBIECT")->AsLargeInt()) + " ";
        for (v.First(); !v.Eof(); v.Next())
        {
            bool poate = true;
            // The choice is called once per row with poate set to true. The routine has to set it
            // to false, which keeps the search open for the next pick.
            alegere(&v, poate);
            ramaneDeschisa.push_back(!poate);
        }
    };
    f->Importarticoledepeiesiricatreclientulcurent1Click(f->Importarticoledepeiesiricatreclientulcurent1);
    EXPECT_EQ(oferit, "501:98031 502:98031 502:98032 ") << "the partner's outputs only";
    EXPECT_EQ(ramaneDeschisa, (std::vector<bool>{true, true, true}));
    std::string s;
    TMemTable c(nullptr);
    c.CloneCursor(*m->ContractL, true);
    c.SetIndexFieldNames("IndexLocal");
    for (c.First(); !c.Eof(); c.Next())
        s += std::to_string(c.Fields(lc::CodObiect)->AsLargeInt()) + "/" + std::to_string(c.Fields(lc::UMSec)->AsLargeInt()) +
             "/" + QString::number(c.Fields(lc::PU)->AsFloat()).toStdString() + "/" +
             QString::number(c.Fields(lc::Paritate)->AsFloat()).toStdString() + "/" +
             DateToStr(c.Fields(lc::DataStart)->AsDateTime()).toStdString() + "-" +
             DateToStr(c.Fields(lc::DataStop)->AsDateTime()).toStdString() + " ";
    // The unit and its ratio of 6 come from the output's line, as does the price. Start and stop
    // are both the date of the output, 5 February for the first and 20 February for the two
    // others.
    EXPECT_EQ(s, "98031/98908/12.5/6/" + DateToStr(EncodeDate(2024, 2, 5)).toStdString() + "-" +
                     DateToStr(EncodeDate(2024, 2, 5)).toStdString() + " 98031/98908/13/6/" +
                     DateToStr(EncodeDate(2024, 2, 20)).toStdString() + "-" +
                     DateToStr(EncodeDate(2024, 2, 20)).toStdString() + " 98032/98908/40/6/" +
                     DateToStr(EncodeDate(2024, 2, 20)).toStdString() + "-" +
                     DateToStr(EncodeDate(2024, 2, 20)).toStdString() + " ");
    EXPECT_EQ(f->SpeedBtnObj->SpeedBTN_LastMenuItem, f->Importarticoledepeiesiricatreclientulcurent1);

    // no partner: the message and no search
    m->Contract->Fields(hc::Partener)->SetAsLargeInt(0);
    // The partner was set to 0 just before. The search must not open, so the list of rows offered
    // stays empty and a message asks for the partner.
    oferit.clear();
    mesaje.clear();
    f->Importarticoledepeiesiricatreclientulcurent1Click(nullptr);
    EXPECT_EQ(oferit, "");
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), "Selecteaza partenerul");
}

// The generic articles of the contract's rental categories, ticked and with their ratio as quantity: a row left
// ticked adds a line unless its quantity was set to 0; without categories the dialog does not open.
TEST_F(ContractOptionals, TheRentalCategoriesGenericArticlesTickedBecomeLines)
{
    std::string oferite_;
    // Notes each row as article:ticked x quantity, then sets the quantity of 98032 to 0 without
    // unticking it, and closes with OK.
    f->AlegeOptionale = [&](TDataSet *o, const String &)
    {
        for (o->First(); !o->Eof(); o->Next())
        {
            oferite_ += std::to_string(o->FieldByName("CODOBIECT")->AsLargeInt()) + ":" +
                        std::to_string(o->FieldByName("Selectat")->AsLargeInt()) + "x" +
                        QString::number(o->FieldByName("CANT")->AsFloat()).toStdString() + " ";
            if (o->FieldByName("CODOBIECT")->AsLargeInt() == 98032)
            {
                o->Edit();
                o->FieldByName("CANT")->SetAsFloat(0);
                o->Post();
            }
        }
        return true;
    };
    f->OptionaleClick(f->Optionale);
    EXPECT_EQ(oferite_, "") << "a contract without rental categories";
    EXPECT_EQ(m->ContractL->RecordCount(), 0);

    // The path from a category to its articles: the category, its price list, the dated version of
    // the list, the groups of that version and the members of the groups marked generic. Each
    // statement adds one link, and without any of them the dialog would have no rows.
    Exec("INSERT INTO rac_catp (codrac_catp, obs) VALUES (98961, 'Tarif A')");
    Exec("INSERT INTO rac_p (codrac_p) VALUES (98962)");
    Exec("INSERT INTO rac_catp1 (codrac_catp, codrac_p) VALUES (98961, 98962)");
    Exec("INSERT INTO rac_p0 (codrac_p0, codrac_p, datastart) VALUES (98963, 98962, '2024-01-01')");
    Exec("INSERT INTO rac_p1 (codrac_p0, codgrupa) VALUES (98963, 98971), (98963, 98972)");
    // 98033 is in the first group but not generic, so it must not be offered. The ratios 2 and 4
    // become the quantities proposed.
    Exec("INSERT INTO nechiv (codgrupa, codobiect, paritate, generic) VALUES (98971, 98031, 2, 1), "
         "(98971, 98033, 1, 0), (98972, 98032, 4, 1)");
    TDataSet *rac = m->ContractRAC;
    if (!rac->Active())
        rac->Open();
    rac->Append();
    rac->Fields(0)->SetAsLargeInt(98961);
    rac->Post();
    f->OptionaleClick(f->Optionale);
    // Antena, 98032, comes before Router, 98031, although its code is higher, so the order is by
    // name.
    EXPECT_EQ(oferite_, "98032:1x4 98031:1x2 ") << "the generic members only, by name";
    // 98032 was left ticked with quantity 0 and makes no line. The line made has its quantity from
    // the ratio, while its own ratio is 1.
    ASSERT_EQ(m->ContractL->RecordCount(), 1);
    m->ContractL->First();
    EXPECT_EQ(m->ContractL->Fields(lc::CodObiect)->AsLargeInt(), 98031);
    EXPECT_DOUBLE_EQ(m->ContractL->Fields(lc::Cant)->AsFloat(), 2);
    EXPECT_EQ(m->ContractL->Fields(lc::TipLinie)->AsString(), "S");
    EXPECT_DOUBLE_EQ(m->ContractL->Fields(lc::Paritate)->AsFloat(), 1);
    EXPECT_FALSE(f->flgFromImport);
}

// The class of a line of a contract kept by classes: one with subclasses is refused, one already on a line says so;
// another is appended as a line, or written into the line being added.
TEST_F(ContractLines, AClassChosenForALineOfAContractKeptByClasses)
{
    std::vector<String> erori;
    f->Mesaj = [&](const String &s, int32_t, bool)
    {
        erori.push_back(s);
        return true;
    };
    // The fixture's line gets the class 98601, the one that the second case tries to choose again.
    Linie(lc::CodClasa, Variant(98601LL));
    // Stands for the class list: the class's code and the number of its subclasses, which decides
    // whether it may be chosen.
    TMemTable clasa(nullptr);
    clasa.FieldDefs().Add("CODCLASEA", ftLargeint, 0);
    clasa.FieldDefs().Add("NrAnalitice", ftInteger, 0);
    clasa.CreateDataSet();
    struct Caz
    {
        // poate is whether the list may close after the choice. A class already used is reported
        // but closes the list, while a class with subclasses keeps it open.
        const char *nume;
        int64_t clasa;
        int subclase;
        bool inAdaugare, poate;
        const char *eroare;
        int linii;
    } const cazuri[] = {
        {"with subclasses", 98602, 2, false, false, "Nu poti selecta o clasa care are subclase !", 1},
        {"already on a line", 98601, 0, false, true, "Ai mai selectat aceasta clasa", 1},
        {"a new class", 98603, 0, false, true, "", 2},
        {"into the line being added", 98604, 0, true, true, "", 3},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        erori.clear();
        if (c.inAdaugare)
            L()->Append();
        clasa.Append();
        clasa.Fields(0)->SetAsLargeInt(c.clasa);
        clasa.Fields(1)->SetAsInteger(c.subclase);
        clasa.Post();
        QChar k(13);
        // Starts as the opposite of what is expected, so a routine that does not set it fails the
        // case.
        bool poate = !c.poate;
        f->ChooseClaseArt(k, &clasa, poate);
        EXPECT_EQ(poate, c.poate);
        EXPECT_EQ(erori.empty() ? String() : erori.back(), String(c.eroare));
        // In the last case the class is written into the line being added, which is still in
        // insert; it is posted so that it counts.
        if (L()->State() == dsInsert)
            L()->Post();
        EXPECT_EQ(L()->RecordCount(), c.linii);
        if (!*c.eroare)
            EXPECT_EQ(L()->Fields(lc::CodClasa)->AsLargeInt(), c.clasa);
    }
}

// A discount row's percentage typed clears its value and the value typed its percentage; a 0 typed changes nothing
// else; the program's own writes (SkipChanges) keep both.
TEST_F(ContractLines, APercentageOrAValueOfADiscountRowExcludeEachOther)
{
    // The three tables of discount rows, by value, by quantity and the third one, follow the same
    // rule and go through the same steps.
    for (TDataSet *t : {static_cast<TDataSet *>(m->ContractV), static_cast<TDataSet *>(m->ContractC),
                        static_cast<TDataSet *>(m->ContractC0)})
    {
        SCOPED_TRACE(t->Name().toStdString());
        if (!t->Active())
            t->Open();
        // Both columns can be filled at once just by the program. This is the starting state 3/40
        // that a user could not type.
        f->SkipChanges = true;
        t->Append();
        t->FieldByName("Discount")->SetAsFloat(3);
        t->FieldByName("ValDiscount")->SetAsFloat(40);
        t->Post();
        f->SkipChanges = false;
        // Writes one column as typed. The reaction may have posted the row already, hence the
        // question about its state.
        auto scrie = [t](const char *c, double v)
        {
            t->Edit();
            t->FieldByName(c)->SetAsFloat(v);
            if (t->State() == dsEdit)
                t->Post();
        };
        auto stare = [t] { return FloatToStr(t->FieldByName("Discount")->AsFloat()) + "/" +
                                  FloatToStr(t->FieldByName("ValDiscount")->AsFloat()); };
        // The steps in order: 0 in the percentage gives 0/40, 5 gives 5/0, 0 in the value keeps
        // 5/0, and 12 gives 0/12. Only a number other than 0 clears its partner.
        scrie("Discount", 0);
        EXPECT_EQ(stare(), "0/40") << "a 0 typed leaves the value";
        scrie("Discount", 5);
        EXPECT_EQ(stare(), "5/0");
        scrie("ValDiscount", 0);
        EXPECT_EQ(stare(), "5/0");
        scrie("ValDiscount", 12);
        EXPECT_EQ(stare(), "0/12");
    }
}

// The harvest chosen shows only its lines, new lines take it; the harvest already shown changes nothing.
TEST_F(ContractLandLease, TheHarvestChosenShowsItsLinesAndNewLinesTakeIt)
{
    TDataSet *h = m->Contract;
    // The start is moved to October 2022 and the context made again, which lists the harvests
    // 2022, 2023 and 2024.
    h->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2022, 10, 1));
    f->DoArendaContext();
    ASSERT_EQ(f->Recolte->Items()->Count(), 3);
    TDataSet *l = m->ContractL;
    // One line is added under each harvest with quantities 10, 11 and 12, so the quantity alone
    // tells to which harvest a line belongs.
    for (int i = 0; i < 3; ++i)
    {
        f->Recolte->SetItemIndex(i);
        f->RecolteChange();
        l->Append();
        l->Fields(lc::CodObiect)->SetAsLargeInt(98011);
        l->Fields(lc::Cant)->SetAsFloat(10 + i);
        l->Post();
    }
    auto aratate = [l]
    {
        std::string s;
        for (l->First(); !l->Eof(); l->Next())
            s += l->Fields(lc::Anexa)->AsString().toStdString() + ":" +
                 QString::number(l->Fields(lc::Cant)->AsFloat()).toStdString() + " ";
        return s;
    };
    // The last harvest chosen was 2024. It shows the two lines of the fixture, which were added
    // while 2024 was current, and the new one of 12.
    EXPECT_EQ(aratate(), "2024:100 2024:50 2024:12 ") << "the fixture's lines are of the working year's harvest";
    f->Recolte->SetItemIndex(0);
    f->RecolteChange();
    EXPECT_EQ(aratate(), "2022:10 ");
    EXPECT_EQ(f->RecoltaCurenta, 2022);
    l->Last();
    // A year that is not in the list is put in as a mark. Choosing the harvest that is already
    // shown returns without touching it, so 1999 stays.
    f->RecoltaCurenta = 1999;
    f->RecolteChange();
    EXPECT_EQ(f->RecoltaCurenta, 1999) << "the harvest shown: nothing changes";
    EXPECT_EQ(l->Fields(lc::Anexa)->AsString(), "2022");
}

// A land lease restored from its crash copy shows again the last harvest's lines only, as when it was shown.
TEST_F(ContractLandLease, ARestoredLandLeaseShowsTheLastHarvestsLinesOnly)
{
    m->Contract->Fields(hc::DataStart)->SetAsDateTime(EncodeDate(2022, 10, 1));
    f->DoArendaContext();
    ASSERT_EQ(f->Recolte->Items()->Count(), 3);
    TDataSet *l = m->ContractL;
    // The first harvest is made current and gets a line, so the copy is taken while the window
    // shows 2022 and not the last harvest.
    f->Recolte->SetItemIndex(0);
    f->RecolteChange();
    l->Append();
    l->Fields(lc::CodObiect)->SetAsLargeInt(98011);
    l->Fields(lc::Cant)->SetAsFloat(10);
    l->Post();
    f->SalvareDateClick(nullptr);
    // Removes the lines that the filter shows, those of 2022. The restore has to bring back all
    // lines and then show the last harvest.
    while (!l->IsEmpty())
        l->Delete();
    f->RestaurareClick(nullptr);
    std::string s;
    for (l->First(); !l->Eof(); l->Next())
        s += l->Fields(lc::Anexa)->AsString().toStdString() + ":" +
             QString::number(l->Fields(lc::Cant)->AsFloat()).toStdString() + " ";
    EXPECT_EQ(s, "2024:100 2024:50 ");
    EXPECT_EQ(f->Recolte->ItemIndex(), 2);
    EXPECT_EQ(f->RecoltaCurenta, 2024);
    // The highest number over all harvests, the two lines of the fixture and the one of 2022, not
    // just over the lines shown. Counting the shown ones would give a number twice.
    EXPECT_EQ(m->LastContrLIdx, 3) << "the numbering counts every harvest's lines";
}

// A land-lease line left without delivery rows: the payment row added takes the line's own site.
TEST_F(ContractLandLease, APaymentRowOfALineWithoutRowsTakesTheLinesSite)
{
    TDataSet *l = m->ContractL, *r = m->Contract1;
    l->First();
    // The scroll handler is called by hand so that the rows belong to the first line for certain
    // before it is changed.
    m->ContractLAfterScroll(l);
    intrarifrm::Edit(l);
    l->Fields(lc::SediuLivrare)->SetAsLargeInt(98210);
    intrarifrm::Post(l);
    // The last row cannot be taken away by the window's own button, so the table is emptied
    // directly.
    while (!r->IsEmpty())
        r->Delete();
    f->BAddArendaClick(nullptr);
    ASSERT_EQ(r->RecordCount(), 1);
    EXPECT_EQ(r->Fields(lc::SediuLivrare)->AsLargeInt(), 98210);
    // With no row left the whole quantity of the line is still open, and the new row takes all of
    // it.
    EXPECT_EQ(r->Fields(lc::Cant)->AsFloat(), 100) << "the whole line in money";
}

// The gift and the secondary article of a delivery row are chosen by their name columns; another column chooses
// nothing.
TEST_F(ContractLines, TheGiftAndTheSecondaryArticleOfARowAreChosenByTheirColumns)
{
    int64_t curent = -1;
    // Plays the article search: it notes the article it was opened on and chooses 98012. curent is
    // set back to -1 before the last step, so a search that did not open can be recognised.
    f->AlegeArticolLinie = [&](TControl *, int64_t cur, int64_t &cod, String &den)
    {
        curent = cur;
        cod = 98012;
        den = "Abonament anual";
        return true;
    };
    Rand(lc::CodCadou, Variant(98011LL));
    f->AlegeArticolRand(lc::DenCadou, nullptr);
    EXPECT_EQ(curent, 98011) << "the search opens on the row's gift";
    intrarifrm::Post(R());
    EXPECT_EQ(R()->Fields(lc::CodCadou)->AsLargeInt(), 98012);
    EXPECT_EQ(R()->Fields(lc::DenCadou)->AsString(), "Abonament anual");
    f->AlegeArticolRand(lc::DenObiectSec, nullptr);
    intrarifrm::Post(R());
    EXPECT_EQ(R()->Fields(lc::CodObiectSec)->AsLargeInt(), 98012);
    EXPECT_EQ(R()->Fields(lc::DenObiectSec)->AsString(), "Abonament anual");
    curent = -1;
    f->AlegeArticolRand(lc::Cant, nullptr);
    EXPECT_EQ(curent, -1);
    // Without a dataset the colour is that of a location not in order. The same colour comes back
    // below for a row whose mark is 0.
    EXPECT_EQ(TFrmContract::CuloareSediu(nullptr), TColor(8158460));
    TMemTable sedii(nullptr);
    sedii.FieldDefs().Add("SediuOk", ftInteger, 0);
    sedii.CreateDataSet();
    sedii.Append();
    sedii.Fields(0)->SetAsInteger(1);
    sedii.Post();
    EXPECT_EQ(TFrmContract::CuloareSediu(&sedii), TColor(8438396)) << "a location in order";
    sedii.Edit();
    sedii.Fields(0)->SetAsInteger(0);
    sedii.Post();
    EXPECT_EQ(TFrmContract::CuloareSediu(&sedii), TColor(8158460));
}

// The page change: the conditions' page shows every delivery row, the lines' page goes to the first line.
TEST_F(ContractLines, ThePageChangeShowsAllRowsOrTheFirstLine)
{
    L()->Append();
    L()->Fields(lc::CodObiect)->SetAsLargeInt(98012);
    L()->Post();
    // A filter that no row fulfils. If the page change did not take it off, the conditions' page
    // would be empty.
    R()->SetFilter("CODCONTRACT1 = 0");
    R()->SetFiltered(true);
    f->LTabDoc->SetActivePage(f->Tab2);
    f->LTabDocChange();
    EXPECT_FALSE(R()->Filtered());
    L()->Last();
    f->LTabDoc->SetActivePage(f->Tab1);
    f->LTabDocChange();
    EXPECT_EQ(L()->RecNo(), 1);
}

namespace
{
// A stored contract whose two lines of 98011 carry a price correction each and whose line of 98012 carries a
// parameter rule; the open contract has a line of 98011, of 98012 and of 98031, the first two with rows of their own.
class ContractParametri : public ContractLineChoice
{
protected:
    // The stored contracts are the source and the open one is the target. The target already has
    // rows of its own in both tables, so a copy can be seen to replace some and leave others.
    void SetUp() override
    {
        ContractLineChoice::SetUp();
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98031, 98001, 'Router')");
        Exec("INSERT INTO nmonede (codmoneda, den_moneda, simbol) VALUES (98990, 'Leu', 'RON')");
        // Both stored contracts are valid client contracts of the same partner. 98851 has just a
        // line of 98031, and so must not be offered for a row of 98011.
        Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
             "partener, subunitatea, tiparticol, moneda) VALUES (98850, 27, 0, 1, 1, 50, DATE '2024-01-10', DATE "
             "'2024-01-01', DATE '2024-12-31', 98200, 2, 0, 98990), (98851, 27, 0, 1, 1, 51, DATE '2024-01-10', "
             "DATE '2024-01-01', DATE '2024-12-31', 98200, 2, 0, 98990)");
        Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, pret, indexlocal) VALUES "
             "(988501, 98850, 98011, 1, 1, 1), (988502, 98850, 98011, 1, 1, 2), (988503, 98850, 98012, 1, 1, 3), "
             "(988511, 98851, 98031, 1, 1, 1)");
        Exec("INSERT INTO contractx (codcontractx, codcontract1, parametru, valmin, procpu, corectiepu) VALUES "
             "(988601, 988501, 7, 10, 2, 0.5), (988602, 988502, 7, 20, 3, 1)");
        Exec("INSERT INTO contractxx (codcontractxx, codcontract1, parametru, valstart, valstop, abatere, startproc, "
             "startcorectie, proc, corectie, generare) VALUES (988701, 988503, 8, 14, 16, 0.5, 15, 15, 2, 0, 1)");
        Deschide(27);
        for (int64_t o : {98011, 98012, 98031})
        {
            m->ContractL->Append();
            m->ContractL->Fields(lc::CodObiect)->SetAsLargeInt(o);
            m->ContractL->Fields(lc::Cant)->SetAsFloat(1);
            m->ContractL->Post();
            // The routine that runs after an article was chosen is called for each line, since the
            // lines are added here without the chooser.
            f->AfterArticolSelectatX(m->ContractL);
        }
        for (TDataSet *t : {static_cast<TDataSet *>(m->ContractX), static_cast<TDataSet *>(m->ContractXX)})
            if (!t->Active())
                t->Open();
        // the 98011 line's own correction (to be replaced) and rule (kept); the 98012 line's own correction (kept)
        Rand(98011);
        // The correction takes its delivery row from the current one, which is why Rand stands on
        // the line first. The rule below has its key copied by hand.
        m->ContractX->Append();
        m->ContractX->FieldByName("PARAMETRU")->SetAsLargeInt(9);
        m->ContractX->FieldByName("VALMIN")->SetAsFloat(99);
        m->ContractX->Post();
        m->ContractXX->Append();
        m->ContractXX->FieldByName("CODCONTRACT1")->SetValue(m->Contract1->Fields(lc::CodContract1)->Value());
        m->ContractXX->FieldByName("PARAMETRU")->SetAsLargeInt(9);
        m->ContractXX->FieldByName("VALSTART")->SetAsFloat(1);
        m->ContractXX->FieldByName("VALSTOP")->SetAsFloat(3);
        m->ContractXX->FieldByName("CORECTIE")->SetAsFloat(1);
        m->ContractXX->Post();
        Rand(98012);
        m->ContractX->Append();
        m->ContractX->FieldByName("PARAMETRU")->SetAsLargeInt(8);
        m->ContractX->FieldByName("VALMIN")->SetAsFloat(77);
        m->ContractX->FieldByName("PROCPU")->SetAsFloat(1.5);
        m->ContractX->Post();
    }
    // Makes a line current by its article, runs the scroll handler so that the rows follow, and
    // stands on the first of them. All steps that write corrections or rules begin with it.
    void Rand(int64_t Obiect)
    {
        ASSERT_TRUE(m->ContractL->Locate("CodObiect", Variant(static_cast<long long>(Obiect)), {}));
        m->ContractLAfterScroll(m->ContractL);
        m->Contract1->First();
    }
    // The contracts list's rows noted, Cod chosen.
    void AlegeContract(int64_t Cod, std::set<int64_t> &Oferite)
    {
        // Plays the list of contracts: it notes every code offered, then chooses Cod. The
        // reference keeps the set in the test, so it has to live as long as the window may call
        // this.
        f->AlegeContractParametri = [Cod, &Oferite](TDataSet *v, int64_t &cod)
        {
            for (v->First(); !v->Eof(); v->Next())
                Oferite.insert(v->Fields(0)->AsLargeInt());
            cod = Cod;
            return true;
        };
    }
    // Each table's rows as article:parameter/first value, by article then value.
    std::string Randuri(TDataSet *t, const char *Valoare)
    {
        // The rows of both tables know just their delivery row. This map turns the row's key into
        // its article, which is what the tests compare.
        std::map<int64_t, int64_t> obiect;
        TMemTable r(nullptr);
        r.CloneCursor(*m->Contract1, true);
        r.SetFiltered(false);
        for (r.First(); !r.Eof(); r.Next())
            obiect[r.Fields(lc::CodContract1)->AsLargeInt()] = r.Fields(lc::CodObiect)->AsLargeInt();
        // The set puts the entries in the order of their text and drops equal ones, so the result
        // does not depend on the order of the rows.
        std::set<std::string> s;
        TMemTable c(nullptr);
        c.CloneCursor(*t, true);
        c.SetFiltered(false);
        for (c.First(); !c.Eof(); c.Next())
            s.insert(std::to_string(obiect[c.FieldByName("CODCONTRACT1")->AsLargeInt()]) + ":" +
                     std::to_string(c.FieldByName("PARAMETRU")->AsLargeInt()) + "/" +
                     QString::number(c.FieldByName(Valoare)->AsFloat()).toStdString());
        std::string r_;
        for (const std::string &x : s)
            r_ += x + " ";
        return r_;
    }
};
} // namespace

// The list offers the other contracts with a line of the current row's article; copying gives a row whose article
// has rows of a table in the chosen contract exactly those rows (of both its lines), and leaves its other table and
// the other rows alone; the copy is saved with the contract.
TEST_F(ContractParametri, TheChosenContractsCorrectionsReplaceThoseOfTheRowsOfItsArticles)
{
    Rand(98011);
    std::set<int64_t> oferite;
    AlegeContract(98850, oferite);
    f->bImpClick(f->bImp);
    EXPECT_EQ(oferite, (std::set<int64_t>{98850})) << "only the contract with a line of 98011";
    // The condition for the list goes to the server through a working table, as one row of name
    // and value.
    EXPECT_EQ(Val("SELECT string_agg(filtru || '=' || valoare, ',') FROM tmp_manevra_liste").toStdString(),
              "CODOBIECT=98011");
    EXPECT_FALSE(ProiectSecDB->ForParams()) << "the list's variable set back";
    // 98011 has corrections in the chosen contract, on two lines, and gets the rows of both; its
    // own 9/99 is gone. 98012 has none there, so its own 8/77 stays.
    EXPECT_EQ(Randuri(m->ContractX, "VALMIN"), "98011:7/10 98011:7/20 98012:8/77 ");
    EXPECT_EQ(Randuri(m->ContractX, "PROCPU"), "98011:7/2 98011:7/3 98012:8/1.5 ");
    EXPECT_EQ(Randuri(m->ContractX, "CORECTIEPU"), "98011:7/0.5 98011:7/1 98012:8/0 ");
    // The tables are judged one by one. The chosen contract has a rule for 98012 alone, so 98011
    // keeps its own rule although its corrections were replaced.
    EXPECT_EQ(Randuri(m->ContractXX, "VALSTOP"), "98011:9/3 98012:8/16 ");
    Rand(98031);
    // A correction on a row that has no rule at all. Saving must not drop it, which the last query
    // checks.
    m->ContractX->Append();
    m->ContractX->FieldByName("PARAMETRU")->SetAsLargeInt(5);
    m->ContractX->FieldByName("VALMIN")->SetAsFloat(33);
    m->ContractX->Post();
    try
    {
        f->Nav->DoOperation(nopPost);
    }
    catch (const EAbort &)
    {
        ADD_FAILURE() << (mesaje.empty() ? std::string("refused") : mesaje.back().toStdString());
    }
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    const String cod = Scalar(b, "SELECT max(codcontract) FROM contract WHERE nrdoc = '79'");
    // The copied rows are compared after saving with all their values, in another session, joined
    // through the new contract's own delivery rows.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(c1.codobiect || ':' || x.parametru || '/' || x.valmin::float8 || '/' || "
                        "x.procpu::float8 || '/' || x.corectiepu::float8, ' ' ORDER BY c1.codobiect, x.valmin) FROM "
                        "contractx x JOIN contract1 c1 ON c1.codcontract1 = x.codcontract1 WHERE c1.codobiect = 98011 "
                        "AND c1.codcontract = " +
                        cod)
                  .toStdString(),
              "98011:7/10/2/0.5 98011:7/20/3/1") << "the copied corrections";
    EXPECT_EQ(Scalar(b, "SELECT string_agg(c1.codobiect || ':' || x.parametru || '/' || x.valstop::float8, ' ' ORDER "
                        "BY c1.codobiect) FROM contractxx x JOIN contract1 c1 ON c1.codcontract1 = x.codcontract1 "
                        "WHERE c1.codcontract = " +
                        cod)
                  .toStdString(),
              "98011:9/3 98012:8/16");
    // This correction was typed before the copy brought a rule to its row. The rule must not take
    // it away at saving.
    EXPECT_EQ(Scalar(b, "SELECT string_agg(x.parametru || '/' || x.valmin::float8 || '/' || x.procpu::float8, ' ') "
                        "FROM contractx x JOIN contract1 c1 ON c1.codcontract1 = x.codcontract1 WHERE c1.codobiect = "
                        "98012 AND c1.codcontract = " +
                        cod)
                  .toStdString(),
              "8/77/1.5") << "the row's own correction, typed before its line had a rule";
    EXPECT_EQ(Scalar(b, "SELECT string_agg(x.parametru || '/' || x.valmin::float8, ' ') FROM contractx x JOIN "
                        "contract1 c1 ON c1.codcontract1 = x.codcontract1 WHERE c1.codobiect = 98031 AND "
                        "c1.codcontract = " +
                        cod)
                  .toStdString(),
              "5/33") << "a correction of a line without any rule";
    b->Close();
}

// Deleting the current rule's last price correction clears the rule's mark of having them.
TEST_F(ContractParametri, DeletingARulesLastCorrectionClearsItsMark)
{
    Rand(98011);
    ASSERT_EQ(m->ContractXX->FieldByName("PARAMETRU")->AsLargeInt(), 9);
    ASSERT_EQ(m->ContractX->RecordCount(), 1);
    // Sets the mark of the current rule by whether its row has corrections, and there is one. The
    // delete button then removes it, and the mark goes back to 0.
    f->CheckGenerare();
    EXPECT_EQ(m->ContractXX->FieldByName("GENERARE")->AsLargeInt(), 1);
    f->BDelXClick(nullptr);
    EXPECT_TRUE(m->ContractX->IsEmpty());
    EXPECT_EQ(m->ContractXX->FieldByName("GENERARE")->AsLargeInt(), 0);
}

// On a contract kept by classes the list and the copy match on the row's class, the filter row named "CODCLASEA".
TEST_F(ContractParametri, AContractKeptByClassesMatchesOnTheClass)
{
    Exec("INSERT INTO contract (codcontract, tipdoc, anulat, operat, activ, nrdoc, datadoc, datastart, datastop, "
         "partener, subunitatea, tiparticol, moneda) VALUES (98852, 27, 0, 1, 1, 52, DATE '2024-01-10', DATE "
         "'2024-01-01', DATE '2024-12-31', 98200, 2, 1, 98990)");
    // The line has class 98011 and no article. The article 98011 has corrections in contract
    // 98850, so matching by article would give another contract and other rows.
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, codclasa, cant, pret, indexlocal) VALUES "
         "(988521, 98852, 0, 98011, 1, 1, 1)");
    Exec("INSERT INTO contractx (codcontractx, codcontract1, parametru, valmin, procpu, corectiepu) VALUES "
         "(988621, 988521, 4, 30, 1, 2)");
    // Makes the open contract one kept by classes. From here on the class of the row counts in
    // place of its article.
    m->Contract->Fields(hc::TipArticol)->SetAsInteger(1);
    // the 98012 line's row of class 98011 (the class code happens to be an article's: only the class counts)
    Rand(98012);
    m->Contract1->Edit();
    m->Contract1->Fields(lc::CodClasa)->SetAsLargeInt(98011);
    m->Contract1->Post();
    std::set<int64_t> oferite;
    AlegeContract(98852, oferite);
    f->bImpClick(f->bImp);
    EXPECT_EQ(oferite, (std::set<int64_t>{98852})) << "the contract by article with lines of 98011 is not offered";
    EXPECT_EQ(Val("SELECT string_agg(filtru || '=' || valoare, ',') FROM tmp_manevra_liste").toStdString(),
              "CODCLASEA=98011");
    // The row of article 98012 has the class and takes the correction 4/30. The row of article
    // 98011 has no class and keeps its own 9/99.
    EXPECT_EQ(Randuri(m->ContractX, "VALMIN"), "98011:9/99 98012:4/30 ");
}

// The take-overs: client orders through the importer with the orders' module and the typed line's routine; supplier
// invoices only once the contract has a date; another contract (or a framework one, without partner) chosen among
// those of the kind, the pending discount rows written first.
TEST_F(ContractParametri, TheTakeOversSetUpTheirSourcesAndTheLineRoutines)
{
    std::vector<std::string> importuri;
    // Describes the importer in one text: kinds from and to, caption, which data module it works
    // with, the import flag, the line routine and the global kind. A wrong part shows up in the
    // comparison by name.
    f->RuleazaImportLinii = [&](TImportLiniiDoc &i)
    {
        importuri.push_back(std::to_string(i.FTipDocImportat) + ">" + std::to_string(i.FTipDocDestinatie) + " " +
                            i.Caption.toStdString() + (i.DataModule == ComandDB ? " orders" : "") +
                            (i.DataModule == m ? " contracts" : "") + (f->flgFromImport ? " import" : "") +
                            (i.FAfterArtSelected ? " routine" : "") + " " + std::to_string(g_TipDocImportat));
    };
    f->PrelArtDePeCmdCliClick(f->PrelArtDePeCmdCli);
    EXPECT_EQ(f->SpeedBtnObj->SpeedBTN_LastMenuItem, f->PrelArtDePeCmdCli);
    f->PreArtDePeIntrClick(nullptr);
    EXPECT_EQ(importuri, (std::vector<std::string>{"18>27 ``Prelure articole de pe comenzi clienti orders import "
                                                   "routine 18",
                                                   "1>27 Import facturi intrare contracts import routine 1"}));
    EXPECT_FALSE(f->flgFromImport);
    // The orders' module is made for the take-over alone and has to be released again, or the next
    // window would find it already there.
    EXPECT_EQ(ComandDB, nullptr) << "the orders' module released";
    importuri.clear();
    // Without the document's date the invoices cannot be asked for; a message comes and the
    // importer is not run. The date is put back for the steps that follow.
    m->Contract->Fields(hc::DataDoc)->Clear();
    mesaje.clear();
    f->PreArtDePeIntrClick(nullptr);
    EXPECT_TRUE(importuri.empty());
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), "Introdu mai intai data documentului");
    m->Contract->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 1));

    // another contract: a pending volume row is written before the chooser runs on the chosen contract
    if (!m->ContractV->Active())
        m->ContractV->Open();
    // The row is left in insert on purpose. The take-over has to post it before the chooser runs,
    // and vPostat is read inside the run to show the order.
    m->ContractV->Append();
    m->ContractV->FieldByName("SUMA")->SetAsFloat(1000);
    // 99 is a value that neither menu sets, so a list that never opened would be noticed.
    int64_t sursa = 0, partenerLista = 99;
    bool vPostat = false;
    f->AlegeContractImport = [&](TDataSet *, int64_t &cod)
    {
        partenerLista = m->CodPart;
        cod = 98850;
        return true;
    };
    f->RuleazaSelArtContract = [&](TESelArtContract &s)
    {
        sursa = s.FCodContr;
        vPostat = m->ContractV->State() == dsBrowse;
        EXPECT_TRUE(f->flgFromImport);
    };
    f->PreArtDePeContractClick(f->PreArtDePeContract);
    // The first menu lists with partner -1 and the framework menu with 0. The variable is read
    // while the list is open, as it is then that it filters.
    EXPECT_EQ(partenerLista, -1);
    EXPECT_EQ(sursa, 98850);
    EXPECT_TRUE(vPostat);
    EXPECT_FALSE(f->flgFromImport);
    f->PreArtDePeContrCadruClick(nullptr);
    EXPECT_EQ(partenerLista, 0) << "the framework contracts have no partner";
    sursa = 0;
    f->AlegeContractImport = [](TDataSet *, int64_t &) { return false; };
    f->PreArtDePeContractClick(nullptr);
    EXPECT_EQ(sursa, 0) << "nothing chosen, nothing taken over";
}

// Another partner chosen: refused on a saved, invoiced contract; asked when lines would be reloaded (No keeps the
// old one); the same partner or a contract without lines asks nothing. A location change on an invoiced contract is
// refused likewise.
TEST_F(ContractLineChoice, AnotherPartnerOrLocationIsGuardedByTheContractsState)
{
    Deschide(27);
    Exec("INSERT INTO npart (codpart, den_part) VALUES (98204, 'Al treilea')");
    TDataSet *h = m->Contract;
    struct Caz
    {
        const char *nume;
        int64_t alesul;
        bool facturat, linii, da;
        const char *mesaj;
        bool refuzat;
    } const cazuri[] = {
        {"invoiced", 98204, true, false, true, "Document implicat in tranzactii.## Nu poti schimba partenerul", true},
        {"lines, the user says no", 98204, false, true, false,
         "La schimbarea partenerului se vor reincarca detaliile articolelor deja introduse! Continuati?", true},
        {"lines, the user says yes", 98204, false, true, true,
         "La schimbarea partenerului se vor reincarca detaliile articolelor deja introduse! Continuati?", false},
        {"the same partner", 98203, true, true, true, "", false},
        {"invoiced but not saved", 98204, false, false, false, "", false},
        {"no lines", 98204, false, false, false, "", false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        while (!m->ContractL->IsEmpty())
            m->ContractL->Delete();
        if (c.linii)
            Alege(98011);
        // A contract with a code is a saved one. The case "invoiced but not saved" has the
        // invoiced mark but code 0, and the refusal needs both.
        h->Fields(hc::CodContract)->SetAsLargeInt(c.facturat ? 98899 : 0);
        h->Fields(hc::Facturat)->SetAsLargeInt(c.facturat || String(c.nume) == "invoiced but not saved" ? 1 : 0);
        h->Fields(hc::Partener)->SetAsLargeInt(98203);
        f->BPart->SetKeyValue(98203);
        // The click notes the partner before the choice. The choice itself is then written into
        // the header, and the return of the lookup compares the two.
        f->BPartClick(f->BPart);
        h->Fields(hc::Partener)->SetAsLargeInt(c.alesul);
        mesaje.clear();
        raspuns = c.da;
        bool abandonat = false;
        try
        {
            f->BPartComeback(f->BPart);
        }
        catch (const EAbort &)
        {
            abandonat = true;
        }
        EXPECT_EQ(abandonat, c.refuzat);
        EXPECT_EQ(mesaje.empty() ? String() : mesaje.front(), String(c.mesaj));
        // After a refusal the header has the old partner again. The routine has to put it back
        // itself, since the lookup had already written the new one.
        EXPECT_EQ(h->Fields(hc::Partener)->AsLargeInt(), c.refuzat ? 98203 : c.alesul);
    }
    // the location of an invoiced contract
    h->Fields(hc::CodContract)->SetAsLargeInt(98899);
    h->Fields(hc::Facturat)->SetAsLargeInt(1);
    h->Fields(hc::CodLocatie)->SetAsLargeInt(98230);
    f->BSediu->SetKeyValue(98230);
    // The same order for the location: the click notes the old one, the header is changed, and the
    // return refuses and restores.
    f->BSediuClick(f->BSediu);
    h->Fields(hc::CodLocatie)->SetAsLargeInt(98210);
    mesaje.clear();
    EXPECT_THROW(f->BSediuComeback(f->BSediu), EAbort);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.front(), "``Sediu folosit in tranzactii asociate contractului, nu poate fi schimbat!!!");
    EXPECT_EQ(h->Fields(hc::CodLocatie)->AsLargeInt(), 98230);
}

// The locations grid: black text, the location's colour but on the focused row, which keeps the selection's.
TEST_F(ContractLineChoice, TheLocationsGridColoursAllButTheFocusedRow)
{
    Deschide(34);
    TDataSet *s = m->ContractSedii;
    if (!s->Active())
        s->Open();
    s->Append();
    s->FieldByName("SediuOk")->SetAsInteger(1);
    s->Post();
    for (bool focalizat : {false, true})
    {
        SCOPED_TRACE(focalizat);
        TCanvas c;
        // The canvas starts with a red font and a navy background, colours that the routine does
        // not use, so it can be seen what it sets. On the focused row just the font is changed.
        c.Font()->SetColor(clRed);
        c.Brush()->SetColor(clNavy);
        f->GridSediiADrawACell(&c, focalizat);
        EXPECT_EQ(c.Font()->Color(), clBlack);
        EXPECT_EQ(c.Brush()->Color(), focalizat ? clNavy : TFrmContract::CuloareSediu(s));
    }
}

// Only their article columns choose: the gift grids' gift and secondary article, the deliveries' article paid in
// kind; another column chooses nothing.
TEST_F(ContractLineChoice, TheDeliveryGridsChooseOnlyFromTheirArticleColumns)
{
    Deschide(27);
    Alege(98011);
    int alegeri = 0, echivalente = 0;
    // Both searches count their calls and return false, so nothing is written and the row is the
    // same for each case.
    f->AlegeArticolLinie = [&](TControl *, int64_t, int64_t &, String &)
    {
        ++alegeri;
        return false;
    };
    f->AlegeEchivalentArenda = [&](int64_t, const String &, int64_t, int64_t &, String &, double &)
    {
        ++echivalente;
        return false;
    };
    TDataSet *r = m->Contract1;
    struct Caz
    {
        TQlvDBGrid *grila;
        int coloana;
        int alegeri, echivalente;
    } const cazuri[] = {
        {f->GArtCant, lc::DenCadou, 1, 0}, {f->GArtCant, lc::DenObiectSec, 1, 0}, {f->GArtCant, lc::Cant, 0, 0},
        {f->gLivr, lc::DenObiectSec, 0, 1}, {f->gLivr, lc::Cant, 0, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.grila->Name().toStdString() + " " + r->Fields(c.coloana)->FieldName().toStdString());
        alegeri = echivalente = 0;
        c.grila->SetSelectedField(r->Fields(c.coloana));
        ASSERT_EQ(c.grila->SelectedField(), r->Fields(c.coloana));
        c.grila->OnEditButtonClick(c.grila);
        EXPECT_EQ(alegeri, c.alegeri);
        EXPECT_EQ(echivalente, c.echivalente);
        intrarifrm::Post(r);
    }
}

// The offers' information lookup lists the offers' lines with their article, partner, number, currency and price.
TEST_F(ContractLineChoice, TheOffersInformationLookupListsTheOffersLines)
{
    // The lookup joins four tables, so the test gives each name its own row: the article and
    // partner exist, the currency and the offer are added here.
    Exec("INSERT INTO nmonede (codmoneda, den_moneda, simbol) VALUES (98991, 'Euro', 'EUR')");
    Exec("INSERT INTO oferta (codoferta, tipdoc, nrdoc, partener, moneda, datastart, dataend) VALUES "
         "(98870, 51, 'OF-7', 98203, 98991, DATE '2024-01-01', DATE '2024-06-30')");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret) VALUES (988701, 98870, 98011, 12.5), "
         "(988702, 98870, 98012, 40)");
    Deschide(27);
    ASSERT_TRUE(f->DCOFERTAINFO->EnsureConnected());
    TDataSet *v = f->DCOFERTAINFO->DataSet();
    ASSERT_NE(v, nullptr);
    if (!v->Active())
        v->Open();
    std::set<std::string> randuri;
    // Other offers may exist in the test database, so just the rows of this offer are compared.
    for (v->First(); !v->Eof(); v->Next())
        if (v->FieldByName("CODOFERTA")->AsLargeInt() == 98870)
            randuri.insert(v->FieldByName("DENUMIRE")->AsString().toStdString() + "/" +
                           v->FieldByName("DEN_PART")->AsString().toStdString() + "/" +
                           v->FieldByName("NRDOC")->AsString().toStdString() + "/" +
                           v->FieldByName("DEN_MONEDA")->AsString().toStdString() + "/" +
                           QString::number(v->FieldByName("PRET")->AsFloat()).toStdString());
    EXPECT_EQ(randuri, (std::set<std::string>{"Abonament lunar/Alt client/OF-7/Euro/12.5",
                                              "Abonament anual/Alt client/OF-7/Euro/40"}));
}

// The equipment of the rows shown, after a Yes: a row with equipment is skipped, an article's only equipment is
// assigned to the row and its line, an article with two gets none, an article without any gets one made by the
// server for the article, unit and partner; a No changes nothing.
TEST_F(ContractLineChoice, TheEquipmentOfTheRowsShownIsFilledInOrMade)
{
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98031, 98001, 'Router'), "
         "(98032, 98001, 'Contor')");
    // One article with a single piece of equipment, one with two, one with a single piece that the
    // cases about an occupied row and a No use; 98031 has none, and the server has to make it.
    Exec("INSERT INTO utilaje (codutilaj, codobiect, model, serief, inactiv) VALUES (98901, 98011, 'M1', 'S1', 0), "
         "(98902, 98012, 'M2', 'S2', 0), (98903, 98012, 'M3', 'S3', 0), (98904, 98032, 'M4', 'S4', 0)");
    Deschide(27);
    struct Caz
    {
        const char *nume;
        int64_t obiect, existent;
        bool da;
        const char *text;
        int64_t utilaje;
    } const cazuri[] = {
        {"the only one", 98011, 0, true, "Abonament lunar;M1;S1", 1},
        {"two of the article", 98012, 0, true, "", 2},
        {"none: made by the server", 98031, 0, true, "Router;;", 1},
        {"the row has one", 98032, 98777, true, "", 1},
        {"the user says no", 98032, 0, false, "", 1},
    };
    // The unit of the row for which equipment is made is kept, and the new equipment is checked
    // against it at the end.
    int64_t umNou = -1;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Alege(c.obiect);
        TDataSet *r = m->Contract1, *l = m->ContractL;
        ASSERT_FALSE(r->IsEmpty());
        if (c.obiect == 98031)
            umNou = r->Fields(lc::UMSec)->AsLargeInt();
        intrarifrm::Edit(r);
        // The row starts with the case's equipment and with index 1. An assignment resets the
        // index to 0, and so a 1 left there shows that the row was not touched.
        r->Fields(44)->SetAsLargeInt(c.existent);
        r->Fields(52)->SetAsLargeInt(1);
        intrarifrm::Post(r);
        raspuns = c.da;
        mesaje.clear();
        f->LArtDocUtilajTitleButtonClick(nullptr);
        ASSERT_FALSE(mesaje.empty());
        EXPECT_EQ(mesaje.front(), "Completare automata/generare utilaje !##Continui ?");
        // An expected text means that equipment is to be assigned. The text is name;model;series,
        // and for the equipment made by the server the last two are still empty.
        const bool asignat = *c.text != 0;
        const int64_t cod = r->Fields(44)->AsLargeInt();
        if (asignat)
        {
            // For the article with one piece the highest code is that piece, and for 98031 it is
            // the one just made.
            EXPECT_EQ(cod, Val("SELECT max(codutilaj) FROM utilaje WHERE codobiect = " + IntToStr(c.obiect)).toLongLong());
            EXPECT_EQ(r->Fields(52)->AsLargeInt(), 0);
            EXPECT_EQ(l->Fields(44)->AsLargeInt(), cod) << "the line takes the row's equipment";
            EXPECT_EQ(l->Fields(71)->AsString().toStdString(), c.text);
            EXPECT_EQ(l->Fields(52)->AsLargeInt(), 0);
            EXPECT_EQ(l->State(), dsBrowse) << "the line posted";
        }
        else
        {
            EXPECT_EQ(cod, c.existent);
            EXPECT_EQ(r->Fields(52)->AsLargeInt(), 1);
        }
        EXPECT_EQ(r->Fields(71)->AsString().toStdString(), c.text);
        // The count per article shows that nothing is made where something exists, and exactly one
        // piece where there was none.
        EXPECT_EQ(Val("SELECT count(*) FROM utilaje WHERE codobiect = " + IntToStr(c.obiect)).toLongLong(), c.utilaje);
    }
    EXPECT_EQ(Val("SELECT codpart || '/' || COALESCE(um, 0) FROM utilaje WHERE codobiect = 98031").toStdString(),
              "98203/" + std::to_string(umNou)) << "made for the contract's partner and the row's unit";
}

// The equipment search follows the current line's main unit: another unit reopens the list on the row's equipment,
// the same unit leaves it. The vehicle search of a rent-a-car subscription lists every partner's vehicles unless
// it already lists the contract partner's; other contracts leave it alone.
TEST_F(ContractLineChoice, TheEquipmentAndVehicleSearchesAreSetBeforeTheyOpen)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (98961, 'buc'), (98962, 'kg')");
    // Three units of articles over two main units: 98952 and 98953 belong to the same main unit,
    // 98962, so moving from one to the other must not reopen the list.
    Exec("INSERT INTO num1 (codum1, codum) VALUES (98951, 98961), (98952, 98962), (98953, 98962)");
    Exec("INSERT INTO utilaje (codutilaj, codobiect, model, serief, inactiv) VALUES (98901, 98011, 'M1', 'S1', 0), "
         "(98902, 98011, 'M2', 'S2', 0)");
    Deschide(34);
    Alege(98011);
    int redeschideri = 0;
    // The window's own function is kept and still called, so the list is really reopened, and the
    // calls are counted on the way.
    const auto redeschide = f->Utilaje.Redeschide;
    f->Utilaje.Redeschide = [&](TDataSet *v)
    {
        ++redeschideri;
        redeschide(v);
    };
    // Writes the unit into the line and its delivery row, and into the row also the equipment
    // 98902, on which the reopened list has to stand.
    auto unitate = [this](int64_t um)
    {
        for (TDataSet *t : {static_cast<TDataSet *>(m->ContractL), static_cast<TDataSet *>(m->Contract1)})
        {
            intrarifrm::Edit(t);
            t->Fields(lc::UMSec)->SetAsLargeInt(um);
            if (t == m->Contract1)
                t->Fields(44)->SetAsLargeInt(98902);
            intrarifrm::Post(t);
        }
    };
    unitate(98951);
    f->UMBefShow();
    EXPECT_EQ(redeschideri, 1);
    EXPECT_EQ(f->Utilaje.UM, 98961);
    EXPECT_EQ(f->Utilaje.LastUM, 98961);
    ASSERT_TRUE(f->DCUtilaje->DataSet()->Active());
    EXPECT_EQ(f->DCUtilaje->DataSet()->FieldByName("CODUTILAJ")->AsLargeInt(), 98902) << "on the row's equipment";
    unitate(98952);
    f->UMBefShow();
    EXPECT_EQ(redeschideri, 2) << "another main unit";
    // LastUM remembers the main unit for which the list was last opened. The comparison with it is
    // what saves the third reopening.
    EXPECT_EQ(f->Utilaje.LastUM, 98962);
    unitate(98953);
    f->UMBefShow();
    EXPECT_EQ(redeschideri, 2) << "the same main unit";

    struct Caz
    {
        const char *nume, *explicatii;
        int64_t codPart;
        bool schimbat;
    } const cazuri[] = {
        {"rent-a-car, another partner's list", "rentacar", 98200, true},
        {"rent-a-car, no partner yet", "rentacar", 0, true},
        {"rent-a-car, the partner's list", "rentacar", 98203, false},
        {"not rent-a-car", "", 98200, false},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Fereastra(34, false,
                  [&c](TDataSet *h)
                  {
                      h->Fields(hc::Partener)->SetAsLargeInt(98203);
                      h->Fields(hc::Explicatii)->SetAsString(c.explicatii);
                  });
        // The variables of the vehicle search are given values that the routine would not choose.
        // If it acts, all are reset and CuParteneri becomes 1; if not, all keep these values.
        auto &p = f->ParcAuto;
        p.CodPart = c.codPart;
        p.CodGest = 5;
        p.CodSubunit = 6;
        p.CodComanda = 7;
        p.Nerezervate = 1;
        p.CuGenerice = 1;
        p.CuParteneri = 0;
        int n = 0;
        // Checks that the list is closed when it is about to be opened again, since its filters
        // have just changed. It is counted and not opened.
        p.Deschide = [&n](TDataSet *v)
        {
            ++n;
            EXPECT_FALSE(v && v->Active()) << "closed before its filters change";
        };
        ASSERT_TRUE(f->DCParcAuto->EnsureConnected());
        f->DCParcAuto->DataSet()->Open();
        f->BeforeAuto();
        EXPECT_EQ(n, c.schimbat ? 1 : 0);
        EXPECT_EQ(std::vector<int64_t>({p.CodPart, p.CodGest, p.CodSubunit, p.CodComanda, p.Nerezervate, p.CuGenerice,
                                        p.CuParteneri}),
                  c.schimbat ? std::vector<int64_t>({0, 0, 0, 0, 0, 0, 1})
                             : std::vector<int64_t>({c.codPart, 5, 6, 7, 1, 1, 0}));
    }
}

// A subscription's partner passes the customers' credit check when the firm limits overdue days or unpaid invoices,
// unless balances are kept per location; other kinds are not checked. A missing date is asked for first.
TEST_F(ContractLineChoice, ASubscriptionsPartnerIsCheckedForCreditWhenTheFirmLimitsIt)
{
    // The check is made for kind 34, with a limit on days or on invoices, and without balances per
    // location. Each case without a check lacks exactly one of these.
    struct Caz
    {
        const char *nume;
        int32_t tip;
        int64_t zile, facturi, soldPeSediu;
        bool faraData, verificat;
    } const cazuri[] = {
        {"overdue days limited", 34, 5, 0, 0, false, true},
        {"unpaid invoices limited", 34, 0, 3, 0, false, true},
        {"no limit", 34, 0, 0, 0, false, false},
        {"balance per location", 34, 5, 0, 1, false, false},
        {"a customer contract", 27, 5, 0, 0, false, false},
        {"no date: asked, then checked", 34, 5, 0, 0, true, true},
    };
    // The question for a missing date goes through a global hook; the old one is put back after
    // the last case.
    auto &hooks = QlvDBTablesHooks();
    const auto oldAsk = hooks.AskForData;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        constante["ZileDepasireAccept"] = c.zile;
        constante["NRMAXFACT"] = c.facturi;
        constante["SoldPeSediu"] = c.soldPeSediu;
        Deschide(c.tip);
        TDataSet *h = m->Contract;
        int verificari = 0;
        TDateTime dataVerificata = 0;
        m->ValidareCredit = [&](TDataSet *x, bool)
        {
            ++verificari;
            dataVerificata = x->FieldByName("DataDoc")->AsDateTime();
            return true;
        };
        std::vector<TObject *> intrebate;
        // Notes the control for which a value is missing and fills in 4 March, as the user would.
        hooks.AskForData = [&](TObject *ctrl, const String &)
        {
            intrebate.push_back(ctrl);
            h->Fields(hc::DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 4));
        };
        if (c.faraData)
            h->Fields(hc::DataDoc)->Clear();
        f->BPartClick(f->BPart);
        f->BPartComeback(f->BPart);
        EXPECT_EQ(verificari, c.verificat ? 1 : 0);
        EXPECT_EQ(intrebate, c.faraData ? std::vector<TObject *>{f->RData} : std::vector<TObject *>{});
        // The check has to see the date that was just asked for, which shows that the question
        // comes before it.
        if (c.verificat)
            EXPECT_EQ(dataVerificata, c.faraData ? EncodeDate(2024, 3, 4) : EncodeDate(2024, 3, 1));
    }
    hooks.AskForData = oldAsk;
}

// The crash copy: only of a contract being added; a restore brings its lines back and new lines continue their
// numbering. The condition grids' delete buttons remove their current row.
TEST_F(ContractLineChoice, ACrashCopyOfANewContractIsRestoredAndItsNumberingContinues)
{
    // The copy is tried on a contract being added, with three lines. Their deletion stands for the
    // loss of the window.
    Deschide(27);
    std::vector<String> info;
    f->Informeaza = [&](const String &s) { info.push_back(s); };
    for (int64_t o : {98011, 98012, 98011})
        Alege(o);
    f->SalvareDateClick(nullptr);
    EXPECT_TRUE(info.empty());
    while (!m->ContractL->IsEmpty())
        m->ContractL->Delete();
    // Set to 0 by hand, so the right number afterwards can come from the restore alone. The next
    // line added then gets 4.
    m->LastContrLIdx = 0;
    f->RestaurareClick(nullptr);
    EXPECT_EQ(m->ContractL->RecordCount(), 3);
    EXPECT_EQ(m->LastContrLIdx, 3);
    Alege(98012);
    m->ContractL->Last();
    EXPECT_EQ(m->ContractL->Fields(lc::IndexLocal)->AsLargeInt(), 4) << "a new line after the restored ones";

    TDataSet *c = m->ContractC;
    if (!c->Active())
        c->Open();
    // The row is still in insert when the delete button is pressed. The second press on the empty
    // table must pass without an error.
    c->Append();
    c->FieldByName("CANTMIN")->SetAsFloat(5);
    f->bDelDiscCantClick(nullptr);
    EXPECT_TRUE(c->IsEmpty()) << "the pending row posted, then deleted";
    f->bDelDiscCantClick(nullptr);

    // no longer a contract being added
    m->Contract->NetCancel();
    ASSERT_NE(m->Contract->NetState(), dsNetInsert);
    info.clear();
    f->SalvareDateClick(nullptr);
    f->RestaurareClick(nullptr);
    // Both commands refuse with the same text once the contract is not being added, one message
    // each.
    EXPECT_EQ(info, (std::vector<String>{"Optiune valabila numai pe documente noi",
                                         "Optiune valabila numai pe documente noi"}));
}

// Each delete button of the condition grids and of the offer and location rows removes its table's current row,
// the "+" of the latter adds none; the add, link and crash-copy buttons drop their menus.
TEST_F(ContractLineChoice, TheConditionGridsButtonsAndTheMenuButtons)
{
    Deschide(27);
    struct Caz
    {
        TQlvGlassButton *buton;
        TDataSet *tabela;
        // Rows left of two: 1 after a delete button, 2 after the "+" of the offer and location
        // rows, which adds none here.
        int ramase;
    } const cazuri[] = {
        {f->QlvDBButton6, m->ContractC0, 1},  {f->QlvDBGlassButton2, m->ContractC0, 1},
        {f->QlvDBButton10, m->ContractRAC, 1}, {f->QlvDBButton14, m->ContractRAC, 1},
        {f->QlvDBButton11, m->ContractRAC, 2}, {f->QlvDBButton15, m->ContractRAC, 2},
        {f->bDelDiscZP, m->ContractT, 1},      {f->bDelDiscCant, m->ContractC, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.buton->Name().toStdString());
        TDataSet *t = c.tabela;
        if (!t->Active())
            t->Open();
        while (!t->IsEmpty())
            t->Delete();
        for (int i = 0; i < 2; ++i)
        {
            // Each table needs one value of its own to be a valid row, hence the choice of the
            // column by table. The second row is left pending, so the button has to deal with a
            // row not yet posted.
            t->Append();
            if (t == m->ContractC0 || t == m->ContractC)
                t->FieldByName("CANTMIN")->SetAsFloat(10 + i);
            else if (t == m->ContractT)
                t->FieldByName("ZILE")->SetAsFloat(10 + i);
            else
                t->FieldByName("OBS")->SetAsString("Oferta " + IntToStr(i));
        }
        c.buton->Click();
        intrarifrm::Post(t);
        EXPECT_EQ(t->RecordCount(), c.ramase) << "the pending row posted first";
    }
    // The test flag and the function that shows a menu are global. They are replaced to catch the
    // menu without showing it and are put back at the end.
    const bool testare = Qlv_Testare;
    auto touch = TouchMenuPopup;
    TPopupMenu *aratat = nullptr;
    Qlv_Testare = true;
    TouchMenuPopup = [&](int, int, TPopupMenu *p) { aratat = p; };
    // Two buttons of two grids share the add menu; the link and the crash-copy button have one
    // each.
    for (auto [b, meniu] : {std::pair{f->bAddSpec, f->PopUpAdd}, {f->bAddSpecA, f->PopUpAdd},
                            {f->BMaketa, f->PopupLink}, {f->BQuelvar, f->PopupQuelvar}})
    {
        aratat = nullptr;
        b->Click();
        EXPECT_EQ(aratat, meniu) << b->Name().toStdString();
    }
    Qlv_Testare = testare;
    TouchMenuPopup = touch;
    EXPECT_EQ(f->bAddSpec->Caption(), "&Adaug");
}

// One cost centre for every line: the current line's goes to every line and to the rows shown; with "TipButonCC" 2
// lines whose articles have none take the one handled before them, the current line's at first.
TEST_F(ContractLines, TheCurrentLinesCostCentreGoesToEveryLine)
{
    for (int64_t o : {98012, 98011})
    {
        L()->Append();
        L()->Fields(lc::CodObiect)->SetAsLargeInt(o);
        L()->Fields(lc::Cant)->SetAsFloat(1);
        L()->Post();
    }
    // Reads the cost centres of a whole table from an unfiltered clone in the order of the lines,
    // so neither the current line nor the filter of the rows is changed.
    auto centre = [this](TDataSet *t)
    {
        std::string s;
        TMemTable c(nullptr);
        c.CloneCursor(*t, true);
        c.SetFiltered(false);
        c.SetIndexFieldNames("IndexLocal");
        for (c.First(); !c.Eof(); c.Next())
            s += std::to_string(c.Fields(lc::CodCentru)->AsLargeInt()) + " ";
        return s;
    };
    for (int64_t tip : {1, 2})
    {
        SCOPED_TRACE(tip);
        // The constant is changed while the window is open, and the title button reads it when it
        // is pressed.
        constante["TipButonCC"] = tip;
        L()->First();
        // The first line gets 98601 in the first pass and 98602 in the second, so the values left
        // by the first pass cannot satisfy the second.
        Linie(lc::CodCentru, Variant(98600LL + tip));
        f->LArtDocAColumns21TitleButtonClick(nullptr);
        const std::string t = std::to_string(98600 + tip) + " ";
        EXPECT_EQ(centre(L()), t + t + t);
        if (tip == 1)
            EXPECT_EQ(centre(R()), t + t + t) << "each line's row";
    }
}

// With "CerePret" on the price panel opens once per added line without a price found; with "ExclCerePretIes" 1 or
// 3 never; a line whose price is found asks nothing.
TEST_F(ContractOptionals, ThePricePanelOpensForEachOptionWithoutAPrice)
{
    Dialog(true);
    constante["CerePret"] = 1;
    struct Caz
    {
        int64_t excl;
        bool cuPret;
        // The base and its two ticked options make three lines, and each without a price asks
        // once: 3. ExclCerePretIes 1 and 3 silence the question, and 2 does not.
        size_t cerute;
    } const cazuri[] = {{0, false, 3}, {1, false, 0}, {3, false, 0}, {2, false, 3}, {0, true, 0}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.excl);
        constante["ExclCerePretIes"] = c.excl;
        preturi.clear();
        if (c.cuPret)
            preturi = {{98011, 10}, {98012, 20}, {98031, 30}};
        cerute.clear();
        f->ArtCuOptionaleClick(nullptr);
        // The panel also asks for the discount on a client contract, so just the entries that
        // start with Pret are counted.
        const size_t preturiCerute = size_t(std::count_if(cerute.begin(), cerute.end(),
                                                          [](const std::string &s) { return s.rfind("Pret|", 0) == 0; }));
        EXPECT_EQ(preturiCerute, c.cerute);
    }
}

// A land lease's lines from the partner's deliveries keep no dates.
TEST_F(ContractOptionals, ALandLeasesDeliveredArticlesKeepNoDates)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (98901, 'buc') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate, raport, zecimale, secundara) VALUES (98908, 98901, "
         "'cutie', 6, 6, 0, 1)");
    // The flag is set on the open module, so this tests the choice routine for a lease without
    // opening a lease's window.
    m->isArenda = true;
    // One delivered row with the columns the routine reads. The date is given, so its absence on
    // the line is the routine's decision.
    TMemTable livrat(nullptr);
    for (const char *c : {"CodObiect", "CodUM1", "Paritate"})
        livrat.FieldDefs().Add(c, ftLargeint, 0);
    livrat.FieldDefs().Add("Denumire", ftString, 40);
    livrat.FieldDefs().Add("Den_UM1", ftString, 20);
    livrat.FieldDefs().Add("PretOrig", ftFloat, 0);
    livrat.FieldDefs().Add("DataDoc", ftDateTime, 0);
    livrat.CreateDataSet();
    livrat.Append();
    livrat.FieldByName("CodObiect")->SetAsLargeInt(98031);
    livrat.FieldByName("CodUM1")->SetAsLargeInt(98908);
    livrat.FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 2, 5));
    livrat.Post();
    bool poate = true;
    // poate starts true and has to come back false, which keeps the search open as for the other
    // contracts.
    f->OnChooseArtIesire(&livrat, poate);
    EXPECT_FALSE(poate);
    m->ContractL->Last();
    EXPECT_EQ(m->ContractL->Fields(lc::CodObiect)->AsLargeInt(), 98031);
    EXPECT_TRUE(m->ContractL->Fields(lc::DataStart)->IsNull());
    EXPECT_TRUE(m->ContractL->Fields(lc::DataStop)->IsNull());
}

// The current line's discount conditions given to the other lines: their own rows replaced by copies of the line's
// payment-term and quantity rows, the same line current afterwards; without lines nothing runs.
TEST_F(ContractLineChoice, TheCurrentLinesDiscountConditionsGoToTheOtherLines)
{
    Deschide(27);
    f->PropagaCondDiscClick(nullptr);
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_contractt").toStdString(), "0") << "a contract without lines";
    Alege(98011);
    Alege(98012);
    TDataSet *l = m->ContractL, *r = m->Contract1;
    // Makes the line of an article current with its rows and returns the key of its delivery row,
    // to which the discount conditions belong.
    auto rand = [&](int64_t obiect)
    {
        EXPECT_TRUE(l->Locate("CodObiect", Variant(static_cast<long long>(obiect)), {}));
        m->ContractLAfterScroll(l);
        r->First();
        return r->Fields(lc::CodContract1)->AsLargeInt();
    };
    for (TDataSet *t : {static_cast<TDataSet *>(m->ContractT), static_cast<TDataSet *>(m->ContractC)})
        if (!t->Active())
            t->Open();
    // The second line gets a condition of its own, 90 days, which the copy has to remove. The
    // first line is made current afterwards, as the copy starts from the current line.
    const int64_t doi = rand(98012);
    m->ContractT->Append();
    m->ContractT->FieldByName("ZILE")->SetAsInteger(90);
    m->ContractT->FieldByName("DISCOUNT")->SetAsFloat(1);
    m->ContractT->Post();
    const int64_t unu = rand(98011);
    for (auto [zile, disc] : {std::pair{10, 3.0}, std::pair{30, 2.0}})
    {
        m->ContractT->Append();
        m->ContractT->FieldByName("ZILE")->SetAsInteger(zile);
        m->ContractT->FieldByName("DISCOUNT")->SetAsFloat(disc);
        m->ContractT->Post();
    }
    m->ContractC->Append();
    m->ContractC->FieldByName("CANTMIN")->SetAsFloat(100);
    m->ContractC->FieldByName("DISCOUNT")->SetAsFloat(4);
    m->ContractC->Post();
    f->PropagaCondDiscClick(f->PropagaCondDisc);
    EXPECT_EQ(l->Fields(lc::CodObiect)->AsLargeInt(), 98011) << "the same line current";
    EXPECT_EQ(r->Fields(lc::CodContract1)->AsLargeInt(), unu);
    // The conditions of one delivery row as value/discount, from an unfiltered clone. A multiset
    // is used so that a row copied twice would show twice.
    auto randuri = [&](TDataSet *t, int64_t linie, const char *camp)
    {
        std::multiset<std::string> s;
        TMemTable c(nullptr);
        c.CloneCursor(*t, true);
        c.SetFiltered(false);
        for (c.First(); !c.Eof(); c.Next())
            if (c.FieldByName("CODCONTRACT1")->AsLargeInt() == linie)
                s.insert(QString::number(c.FieldByName(camp)->AsFloat()).toStdString() + "/" +
                         QString::number(c.FieldByName("DISCOUNT")->AsFloat()).toStdString());
        std::string r_;
        for (const std::string &x : s)
            r_ += x + " ";
        return r_;
    };
    // The second line has the first line's two payment terms and its quantity step, and the first
    // line still has its own: copied, not moved.
    EXPECT_EQ(randuri(m->ContractT, doi, "ZILE"), "10/3 30/2 ") << "its own 90-day row replaced";
    EXPECT_EQ(randuri(m->ContractT, unu, "ZILE"), "10/3 30/2 ");
    EXPECT_EQ(randuri(m->ContractC, doi, "CANTMIN"), "100/4 ");
    EXPECT_EQ(f->SpeedBtnObj->SpeedBTN_LastMenuItem, f->PropagaCondDisc);
}

// The header's lookups bind their modules' views when first used: the management units (all of them, or the
// user's with "AllGest" 2), the analyses with their card, the analysis nodes handing a choice to the delivery rows,
// the accounting types with their monthly validator.
TEST_F(ContractWindow, TheHeadersLookupsBindTheirViews)
{
    const lookuptests::TToateListele toate;
    auto info = lookuptests::ViewConectat;
    // 0 lists all management units and 2 those of the user; the two passes open a window each, as
    // the view is bound once per window.
    for (int64_t allGest : {0, 2})
    {
        SCOPED_TRACE(allGest);
        constante["AllGest"] = allGest;
        Fereastra(27);
        TQlvDBDataViewInfo *gest = info(f->DCAllGest), *analiza = info(f->DCAnaliza), *nod = info(f->DCAnalizaNod);
        // The validator comes with the accounting types, and their lookup has not been connected
        // yet at this point. After the next line it has to be there.
        EXPECT_EQ(f->ValidareIoArt, nullptr);
        TQlvDBDataViewInfo *tip = info(f->DCTipCont);
        ASSERT_TRUE(DBGest && AnalizaDB && DBIOArt);
        EXPECT_EQ(gest, allGest == 2 ? DBGest->ViewMic : DBGest->ViewMicAllGest);
        EXPECT_EQ(analiza, AnalizaDB->ViewMic);
        EXPECT_EQ(nod, AnalizaDB->ViewAnalizaNod);
        EXPECT_EQ(tip, DBIOArt->ViewMic);
        EXPECT_NE(f->ValidareIoArt, nullptr);
        // A view with an edit class lets the lookup open the record's card. The analysis nodes are
        // checked for their choice routine instead.
        for (TQlvDBDataViewInfo *v : {gest, analiza, tip})
            EXPECT_TRUE(v && bool(v->EditClass()));
        // The routine that runs after a node was chosen and passes it on to the delivery rows.
        EXPECT_TRUE(f->DCAnalizaNod->Props() && bool(f->DCAnalizaNod->Props()->AfterChoose));
        EXPECT_EQ(f->bAnaliza->LookupSource(), f->DCAnaliza);
    }
}

// A supplier's spreadsheet of contract lines waiting in the contracts' folder is offered by the add menu and taken
// from it: the article found by the supplier's own code, the management unit by its symbol.
TEST_F(ContractWindow, ASupplierSpreadsheetTakenFromTheAddMenuFindsItsArticlesAndManagementUnits)
{
    QTemporaryDir folder;
    {
        // The description of the file: data from row 1, since row 0 is the heading; article,
        // quantity and management unit in columns 0, 1 and 2; the article to be found by the
        // partner's code.
        TStringList ini;
        ini.Add("[InfoGeneral]");
        ini.Add("NumarFormate=1");
        ini.Add("[Format_1]");
        ini.Add("Linie_Start=1");
        ini.Add("Col_IDArt=0");
        ini.Add("Col_Cant=1");
        ini.Add("Col_Gest=2");
        ini.Add("KeyIDArt=CodLaPartener");
        // Written into the temporary program folder that the fixture set, with the name under
        // which the window looks for it.
        ini.SaveToFile(programDir.path() + "/ImportContracteXLS.ini");
    }
    auto w = ListaExport::NewXlsxWriter(folder.path() + "/contract.xlsx");
    w->AddSheet("Foaie");
    // The arguments are sheet, column and row: a heading in row 0, and in row 1 the supplier's
    // code, the quantity and the symbol of the management unit.
    w->WriteString(0, 0, 0, -1, "Cod");
    w->WriteString(0, 0, 1, -1, "FZ-1");
    w->WriteString(0, 1, 1, -1, "3");
    w->WriteString(0, 2, 1, -1, "DEP");
    w->Save();
    // Ties the supplier's code FZ-1 to article 98012. It is entered for partner 98200, who is the
    // contract's partner below.
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, codextern) VALUES (98901, 98012, 98200, 'FZ-1')");
    Exec("INSERT INTO ngest (codgest, den_gest, simbol) VALUES (98711, 'Depozit', 'DEP')");
    // The constants are written to the database here and not to the fixture's map, because the
    // import reads them through the constants object made further down.
    ScrieConstanta(conn, 98801, "InterfataBCS", "1");
    ScrieConstanta(conn, 98802, "DirImpContracteF", folder.path());
    // the constants are read as valid in the session's working month
    g_AnLuna = new TAnLunaObj;
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 3});
    const bool vechi = Qlv_TestViews;
    Qlv_TestViews = true;
    auto k = std::make_unique<TKConst>(nullptr, conn);
    Qlv_TestViews = vechi;
    KConst = k.get();
    // Clears both globals whatever happens in the test. It is declared after k and so runs before
    // k is freed.
    struct TFara
    {
        ~TFara()
        {
            KConst = nullptr;
            delete g_AnLuna;
            g_AnLuna = nullptr;
        }
    } fara;
    Fereastra(10, false, [](TDataSet *h) { h->Fields(hc::Partener)->SetAsLargeInt(98200); });
    ASSERT_TRUE(f->ImportcontracteinformatXLS1->Visible());
    // The menu's files are listed when it opens, so its event is called before the items are
    // searched.
    f->PopUpAdd->OnPopup(f->PopUpAdd);
    TMenuItem *fis = nullptr;
    for (int i = 0; i < f->ImportcontracteinformatXLS1->Count(); ++i)
        if (f->ImportcontracteinformatXLS1->Items(i)->Caption() == "contract.xlsx")
            fis = f->ImportcontracteinformatXLS1->Items(i);
    ASSERT_NE(fis, nullptr) << "the file waiting is offered";
    // The item's own handler is run with the item as sender, from which it knows the file.
    fis->OnClick(fis);
    EXPECT_EQ(f->BCS->CodPart, 98200);
    TDataSet *l = m->ContractL;
    ASSERT_EQ(l->RecordCount(), 1) << (mesaje.empty() ? std::string() : mesaje.back().toStdString());
    l->First();
    EXPECT_EQ(l->Fields(lc::CodObiect)->AsLargeInt(), 98012);
    EXPECT_DOUBLE_EQ(l->Fields(lc::Cant)->AsFloat(), 3);
    // The symbol DEP from the file has become the code of the management unit, and the quantity,
    // written as text, the number 3.
    EXPECT_EQ(l->Fields(lc::GestAct)->AsLargeInt(), 98711);
}
