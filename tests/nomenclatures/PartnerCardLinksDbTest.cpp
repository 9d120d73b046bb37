// The partner card's pickers driven through their search forms, and what the card reaches in other modules: the
// bank row's currency, frame contracts, price categories, campaigns and opportunities, the partner's documents and
// balances, transaction volumes with their currencies, the F3 key; the location form's lookups and the delegate
// card's vehicles. On the sandbox, through the headless driver.
#include "accounting/treasury/CSitDatorii.h"
#include "navigator/EDocPart.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/FrmAgenda.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NAgendaDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "tools/Validatori.h"
#include "documents/DeschideDoc.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"
#include "tests/support/Sandbox.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/controls/QlvPanels.h"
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
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Drives the real partner card against a sandbox database. The forms are modal, so each step is
// written backwards: a test first registers what to do inside the next modal form, then makes the
// click that opens it. The click returns once the form has closed, and the checks that follow see
// the result. Codes from 98000 up mark rows the tests put in themselves.
class PartCardLinks : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        oldUnattended_ = MsgDlgUnattended;
        // With this flag down, a message box is shown as a form, which is how the location test
        // can read the text of the blocked partner message. TearDown puts the earlier value back.
        MsgDlgUnattended = false;
        conn = NewConnection();
        conn->Open();
        // User 1 is set in three places that have to agree: the connection's VS, the server
        // session through pkg_globals_setuserid, and QLVDB_UserCode. Drepturi grants its rights to
        // group 1 and loads them for the same user.
        conn->VS.g_UserID = 1;
        conn->VS.AnInitial = 2023;
        conn->VS.LunaInitiala = 1;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        // March 2024 is the working month here and again in g_AnLuna below. Tests depend on it: a
        // monthly record of February 2024 is the one in force, and one of January 2023 applies
        // only where no later one exists.
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        // DOMENIIACT and TRASEELIVR are not in this list, so the tests that open those searches
        // call Drepturi again with lists of their own.
        Drepturi({"PARTENERI", "NPARTTAB1", "NPARTTAB2_5", "NPARTTAB6", "NPARTBANCI", "NOMPARTDISC", "NPARTCATPRET",
                  "PARCAUTO", "CATPRET", "DISCOUNT", "CONTRCLI", "CONCURENTI", "DELEGATI", "MONEDE", "PERSONAL"});
        InstallFrameworkHooks();
        QlvSearchFormsInstall();
        InregistreazaPartDoc();
        // Messages sent through the hook are collected in shown and answered with 1, without
        // opening a form. The lambda holds this, so TearDown has to clear the hook before the
        // fixture goes away.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        g_AnLuna = new TAnLunaObj;
        // Raised before the months are set on the object. The server session already has its
        // working month from the SQL above.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2023, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetMaxim({2024, 3});
        Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (0, 'LEI', 'Lei'), (98001, 'EUR', 'Euro'), "
             "(98002, 'USD', 'Dolar')");
        // 98001 is the EUR row inserted above, and it is why the volume labels on the card end in
        // (EUR) while the credit label says (LEI).
        ScrieConstanta(conn, 98101, "MonedaSitV", "98001");
        ScrieConstanta(conn, 98102, "LansCmdExt", "0");
        // k_ owns the object and KConst only borrows it, so TearDown sets KConst to null before it
        // resets k_.
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
        Exec("INSERT INTO nlocalit (codlocalit, den_localit) VALUES (98001, 'Sibiu') ON CONFLICT DO NOTHING");
        // 98001 is the partner whose card is opened. 98002 serves as the other partner, whose
        // locations and documents must stay out of the first one's lists.
        Exec("INSERT INTO npart (codpart, den_part, persoanafizica, tippartener, dataadaugarii) VALUES "
             "(98001, 'Alfa Distributie SRL', 0, 2, DATE '2024-01-10'), (98002, 'Beta SRL', 0, 2, DATE '2024-01-10')");
        // The only monthly record of the partner, valid from January 2023. With nothing newer, its
        // volumes 1250 and 40 still show in March 2024, as 1.250,00 and 40,00.
        Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, codiopart, creditclient, volumtranzc, "
             "volumtranzf) VALUES (98001, 98001, 2023, 1, 101, 1000, 1250, 40)");
        // Types matter here: 98001 has type 7 and 98002 type 1, both of partner 98001. 98003 also
        // has type 7 but belongs to partner 98002, so it shows whether a list filters by partner
        // as well as by type.
        Exec("INSERT INTO nagenda (codagenda, codpart, obs, sediusocial, codlocalit, tip) VALUES "
             "(98001, 98001, 'Sediu central', 7, 98001, 0), (98002, 98001, 'Depozit', 1, 98001, 0), "
             "(98003, 98002, 'Beta sediu', 7, 98001, 0)");
        // The account starts without a currency, so a value found there later came from the
        // picker.
        Exec("INSERT INTO npartb (codpartb, codpart, contbanca, implicit) VALUES (98001, 98001, 'RO49AAAA1', 1)");
        // Partner 0 marks the firm's own delegates. 98003 is inactive and must not be offered by
        // the card's picker.
        Exec("INSERT INTO nparttr (codparttr, codpart, delegat, activ) VALUES (98002, 0, 'Sofer firma', 1), "
             "(98003, 0, 'Sofer plecat', 0)");
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1100, 800);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        delete main;
        // A test that stopped halfway can leave the module allocated, so it is released until the
        // pointer becomes null. The connection must still be there at this point, which is why the
        // base TearDown comes last.
        while (DBPart)
            TQlvDBModule::ReleaseModule(DBPart);
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        MsgDlgUnattended = oldUnattended_;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    // Replaces the rights of group 1 instead of adding to them: a code missing from the new list
    // is lost, which is how a test takes a right away. Numbers follow the position in the list, so
    // CATPRET is 98008 in SetUp's list but 98004 in the shorter one of the price category test.
    void Drepturi(const std::vector<const char *> &Coduri)
    {
        std::string sql = "DELETE FROM qlvadmin.grupfunctie WHERE codgrupuser = 1 AND codfunctie >= 98000;";
        int i = 0;
        for (const char *c : Coduri)
        {
            const std::string cod = std::to_string(98000 + i++);
            // Rows in functie are not deleted, so a second call meets numbers it has already used
            // and leaves the old rows in place. The grupfunctie row below carries the external
            // code itself and is written anew on each call.
            sql += "INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie) VALUES (" + cod + ", '" + c +
                   "', '" + c + "') ON CONFLICT DO NOTHING;";
            sql += "INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) VALUES (1, " +
                   cod + ", '" + c + "', 63);";
        }
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql);
        // The rights in memory are dropped and read again for user 1. Without this, a call in the
        // middle of a test would change the tables while the card went on with the old rights.
        CloseDrepturiUser();
        GetDrepturiUser(1);
    }
    // Opens partner cod in the card, in edit, and runs the answer inside it; the card is then left unsaved.
    void Card(int64_t cod, const std::function<void(TFrmPart &)> &answer)
    {
        // Proves that the card really opened. If it was refused, the handler never runs, the
        // checks inside answer are skipped, and without this flag the test would pass having
        // tested nothing.
        bool seen = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmPart *>(&m);
                ASSERT_NE(f, nullptr);
                // The pickers write into the partner's record and its detail rows, so the card is
                // put in edit before the answer runs.
                T()->NetEdit();
                answer(*f);
                // An answer may have saved the card itself, as the price category test does with
                // NetPost. The record is then back in browse and there is nothing to cancel.
                if (T()->NetState() == dsNetInsert || T()->NetState() == dsNetEdit)
                    T()->NetCancel();
                m.SetModalResult(mrOk);
            });
        // The module comes first because the view is obtained from DBPart. Its detail tables are
        // what the answers inspect.
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, conn);
        std::unique_ptr<TDataSet> view(DBPart->ViewMare->GetView(1));
        view->Open();
        // Emptied just before opening, so that the first message quoted in the failure below is
        // one raised by the card.
        shown.clear();
        DeschideEditForm(nullptr, cod, 500);
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
        // The view came from the module's ViewMare, so it is destroyed before the module is
        // released.
        view.reset();
        TQlvDBModule::ReleaseModule(DBPart);
    }
    // The next modal form is a search form: the answer works in it, then it is closed unless a choice closed it.
    // Returns where the caller can see whether a choice closed it.
    std::shared_ptr<TModalResult> Cauta(std::function<void(TQlvSForm &)> answer)
    {
        // Cauta returns before the search exists, and the handler runs later, during the click.
        // The result therefore lives in a shared pointer held by both the handler and the caller.
        // It reads mrNone until the search has been handled.
        auto rezultat = std::make_shared<TModalResult>(mrNone);
        h.ExpectModal(
            [this, answer, rezultat](TCustomForm &m)
            {
                auto *f = dynamic_cast<TQlvSForm *>(&m);
                if (!f)
                {
                    // When something else opens, such as a refusal message, its text goes into the
                    // failure and the form is cancelled so that the click can return.
                    auto *mf = dynamic_cast<TMessageForm *>(&m);
                    ADD_FAILURE() << "not a search: " << (mf ? mf->MsgLAbel->Caption().toStdString() : "");
                    m.SetModalResult(mrCancel);
                    return;
                }
                // Lets messages still waiting from the opening run before the answer touches the
                // grid.
                h.ProcessMessages();
                answer(*f);
                *rezultat = f->ModalResult();
                // The result was copied out before this forced cancel. The caller therefore sees
                // mrOk when a choice closed the search and mrNone when the answer left it open,
                // never the mrCancel set here.
                if (f->ModalResult() == mrNone)
                    f->SetModalResult(mrCancel);
            });
        return rezultat;
    }
    // Enter on the row whose field has the code.
    void Alege(TQlvSForm &f, const char *Camp, int64_t Cod)
    {
        // If the code is not listed, the helper stops here, so Enter is not pressed on whatever
        // row happens to be current.
        ASSERT_TRUE(f.Grid->GetTable()->Locate(Camp, Variant(static_cast<long long>(Cod))))
            << Camp << " " << Cod;
        h.Key(f.Grid, VK_RETURN);
    }
    // The codes the search lists in a field.
    static std::vector<int64_t> Coduri(TQlvSForm &f, const char *Camp)
    {
        // Reads the table behind the grid, so the result is what the search offers, in its order.
        // The cursor is left past the last row; Alege locates its own row afterwards, so the two
        // can follow each other.
        std::vector<int64_t> r;
        TDataSet *t = f.Grid->GetTable();
        for (t->First(); !t->Eof(); t->Next())
            r.push_back(t->FieldByName(Camp)->AsLargeInt());
        return r;
    }
    // The edit button of a grid's column.
    static void ButonColoana(TQlvDBGrid *g, const char *Camp)
    {
        TField *f = g->DataSource()->DataSet()->FieldByName(Camp);
        // The click handler receives only the grid, so the column has to be selected first. The
        // row is whichever one the dataset stands on, which is why callers use Locate beforehand
        // when it matters.
        g->SetSelectedField(f);
        g->OnEditButtonClick(g);
    }
    // Valid only while DBPart is allocated, which in these tests means inside the answer given to
    // Card.
    static TQlvDBMasterTable *T() { return DBPart->NPartTable; }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    TForm *main = nullptr;
    Harness h;
    // Messages caught by the hook, oldest first. Tests compare the whole list, so they clear it
    // right before the action they are checking.
    std::vector<String> shown;
    bool oldUnattended_ = false;
};
} // namespace

TEST_F(PartCardLinks, PickersAddThroughTheirSearchesAndRefuseRepeats)
{
    // Two criteria are prepared to separate the rules for the kind. Criterion 8 has a point, which
    // gives kind 5. Criterion 5 has no points but its own offinvoice 2, which gives 2. Criterion 3
    // is left as the sandbox has it and falls to 4.
    Exec("UPDATE criteriidisc SET puncte = 1 WHERE codcriteriu = 8");
    Exec("UPDATE criteriidisc SET offinvoice = 2, puncte = 0 WHERE codcriteriu = 5");
    Exec("INSERT INTO concurenti (codconcurent, denconcurent) VALUES (98001, 'Delta'), (98002, 'Omega')");
    Exec("INSERT INTO npart1crm (codpart1crm, codpart, datastart) VALUES (98001, 98001, DATE '2024-01-01')");
    Card(98001,
         [&](TFrmPart &f)
         {
             // discount criteria: several in one search, a repeat refused, the kind from the criterion
             Cauta(
                 [&](TQlvSForm &s)
                 {
                     Alege(s, "CODCRITERIU", 8);
                     Alege(s, "CODCRITERIU", 5);
                     Alege(s, "CODCRITERIU", 3);
                     // The three first choices are behind us, so what is collected from here on
                     // belongs to the repeat alone.
                     shown.clear();
                     Alege(s, "CODCRITERIU", 8);
                     EXPECT_EQ(shown, std::vector<String>{"Ai mai selectat acest criteriu !!"});
                     EXPECT_EQ(s.ModalResult(), mrNone) << "the search stays open";
                 });
             h.Click(f.btCAdd);
             TDataSet *d = DBPart->NPartDisc;
             ASSERT_EQ(d->RecordCount(), 3);
             std::map<int64_t, int> tip;
             // Keyed by criterion, so the comparison does not depend on the order in which the
             // rows were added.
             for (d->First(); !d->Eof(); d->Next())
                 tip[d->FieldByName("CODCATEGDISC")->AsLargeInt()] = int(d->FieldByName("OFFINVOICE")->AsInteger());
             EXPECT_EQ(tip, (std::map<int64_t, int>{{3, 4}, {5, 2}, {8, 5}})) << "points 5, own kind, else 4";

             // competitors: "+" adds several, a repeat is ignored; the row's button replaces and closes
             TQlvGlassButton *plus = h.Find<TQlvGlassButton>(&f, "bConcurentiAdd");
             ASSERT_NE(plus, nullptr);
             Cauta(
                 [&](TQlvSForm &s)
                 {
                     Alege(s, "CODCONCURENT", 98001);
                     Alege(s, "CODCONCURENT", 98002);
                     shown.clear();
                     Alege(s, "CODCONCURENT", 98001);
                     EXPECT_TRUE(shown.empty()) << "silently";
                 });
             h.Click(plus);
             TDataSet *c = DBPart->NPartConcurenti;
             EXPECT_EQ(c->RecordCount(), 2);
             // The multiple selection flag must be down again once this search has closed, because
             // the row's button opens a search for competitors next and there one choice has to
             // replace and close.
             EXPECT_FALSE(f.flgSelMulti);
             // Puts the cursor on the row to be replaced. Sigma is added only now, so that there
             // is a competitor not yet on the card; choosing Delta would have been a repeat.
             c->Locate("CODCONCURENT", Variant(98002LL));
             Exec("INSERT INTO concurenti (codconcurent, denconcurent) VALUES (98003, 'Sigma')");
             auto inchis = Cauta([&](TQlvSForm &s) { Alege(s, "CODCONCURENT", 98003); });
             ButonColoana(f.gConcurenti, "DENCONCURENT");
             EXPECT_EQ(*inchis, mrOk) << "replacing closes the search";
             // Still two rows, with Sigma on the current one: Omega was overwritten and no third
             // row was added.
             EXPECT_EQ(c->RecordCount(), 2);
             EXPECT_EQ(c->FieldByName("DENCONCURENT")->AsString(), "Sigma");

             // the firm's active delegates; the empty choice links nobody, a second choice of one warns
             f.tabPart->SetActivePage(f.Tab4);
             f.PCDelegati->SetActivePage(f.TabDelegatiFirma);
             Cauta(
                 [&](TQlvSForm &s)
                 {
                     const auto coduri = Coduri(s, "CODPARTTR");
                     // Only the absence of the inactive delegate is checked, not the full list,
                     // since the list also holds the empty choice with code 0.
                     EXPECT_EQ(std::count(coduri.begin(), coduri.end(), 98003), 0) << "no inactive one";
                     shown.clear();
                     Alege(s, "CODPARTTR", 0);
                     Alege(s, "CODPARTTR", 98002);
                     Alege(s, "CODPARTTR", 98002);
                     EXPECT_EQ(shown, std::vector<String>{"ai mai selectat acest delegat !"});
                 });
             h.Click(f.BDClAdd);
             // Three presses of Enter leave one row. Code 0 adds none and raises no message, the
             // first 98002 adds its row, and the second is answered with the warning.
             ASSERT_EQ(DBPart->NPartTr_Lnk->RecordCount(), 1);
             EXPECT_EQ(DBPart->NPartTr_Lnk->FieldByName("DELEGAT")->AsString(), "Sofer firma");
         });
}

TEST_F(PartCardLinks, TheBankRowsCurrencyTheFrameContractAndThePriceCategoryComeFromTheirSearches)
{
    ScrieConstanta(conn, 98103, "TipContrIesiri", "1");
    ScrieConstanta(conn, 98104, "IntrContrAllSubunit", "0");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (0, 'Fara partener') ON CONFLICT DO NOTHING");
    // Contract 98001 is written on partner 0. Contract 98002 is written on 98001, the very partner
    // whose card is open, and is still not offered: only the contracts of partner 0 qualify as
    // frame contracts here.
    Exec("INSERT INTO contract (codcontract, tipdoc, activ, nrdoc, partener, moneda, subunitatea) VALUES "
         "(98001, 27, 1, 501, 0, 0, 1), (98002, 27, 1, 502, 98001, 0, 1)");
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (98001, 'En gros', 1)");
    Card(98001,
         [&](TFrmPart &f)
         {
             // the account's currency: code and symbol, the row posted
             f.tabPart->SetActivePage(f.Tab4);
             auto inchis = Cauta([&](TQlvSForm &s) { Alege(s, "CODMONEDA", 98002); });
             ButonColoana(f.grdBank, "SIMBOL");
             EXPECT_EQ(*inchis, mrOk);
             TDataSet *b = DBPart->NPartB;
             // Browse state shows that the picker posted the account row itself. That is also why
             // the test has to call Edit on it again before setting the bank.
             EXPECT_EQ(b->State(), dsBrowse);
             EXPECT_EQ(b->FieldByName("CODMONEDA")->AsLargeInt(), 98002);
             EXPECT_EQ(b->FieldByName("SIMBOL")->AsString(), "USD");

             // frame contracts of no partner only
             f.tabPart->SetActivePage(f.Tab2);
             Cauta(
                 [&](TQlvSForm &s)
                 {
                     const auto coduri = Coduri(s, "CODCONTRACT");
                     EXPECT_EQ(std::count(coduri.begin(), coduri.end(), 98001), 1);
                     EXPECT_EQ(std::count(coduri.begin(), coduri.end(), 98002), 0) << "another partner's";
                     Alege(s, "CODCONTRACT", 98001);
                 });
             h.Click(f.lkContract);
             EXPECT_EQ(T()->FieldByName("CODCONTRACTCADRU")->AsLargeInt(), 98001);

             // the price category opens for a user with the right
             Cauta([&](TQlvSForm &s) { Alege(s, "CODCATPRET", 98001); });
             h.Click(f.lkCatPret);
             EXPECT_EQ(T()->FieldByName("CODCATEGPRET")->AsLargeInt(), 98001);
             // saved, it is the category the partner lists show and the one its sales are priced in
             // the account's bank, as its lookup gives it
             b->Edit();
             b->FieldByName("CODBANK")->SetAsLargeInt(1);
             b->Post();
             shown.clear();
             // A refused save ends in EAbort. It is swallowed so that the check on the state below
             // can fail with the last message shown, which says why.
             try
             {
                 T()->NetPost();
             }
             catch (const EAbort &)
             {
             }
             // Back in browse means the save went through. Card then skips its cancel, and the
             // queries after it find the category in the database.
             EXPECT_EQ(T()->NetState(), dsNetBrowse) << (shown.empty() ? "" : shown.back().toStdString());
         });
    EXPECT_EQ(Scalar(conn, "SELECT codcatpret || ':' || den_catpret FROM v_npart WHERE codpart = 98001"),
              "98001:En gros");
    // an article priced in two categories, sold in subunit 2
    Exec("SELECT pkg_globals_setsubunitate(2)");
    // Article 1 has its implicit price in category 1 and another price in 98001. The query must
    // answer 98001, so the partner's own category wins over the implicit one. Both prices belong
    // to subunit 2, set for the session just above.
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, lei, implicit, subunitatea) VALUES "
         "(98001, 1, 1, 10, 10, 1, 2), (98002, 1, 98001, 9, 9, 0, 2)");
    EXPECT_EQ(Scalar(conn, "SELECT quelvar_result FROM pkg_preturi_getcatpretvanzare(NULL, 1, 98001, 0)"), "98001");
    // and only shows the refusal to one without it
    Drepturi({"PARTENERI", "NPARTTAB1", "NPARTTAB2_5", "NPARTTAB6", "CATPRET"});
    Card(98001,
         [&](TFrmPart &f)
         {
             shown.clear();
             // No search is registered before this click. The refusal comes through the hook, and
             // exactly one message is expected.
             h.Click(f.lkCatPret);
             EXPECT_EQ(shown.size(), 1u);
             EXPECT_EQ(T()->FieldByName("CODCATEGPRET")->AsLargeInt(), 98001) << "the category stays";
         });
}

TEST_F(PartCardLinks, TheLeadsCampaignAndTheOpportunityBehindARow)
{
    Exec("INSERT INTO campanii (codcampanie, denumire, inactiv) VALUES (98001, 'Targ de toamna', 0), "
         "(98002, 'Campanie veche', 1)");
    Exec("INSERT INTO oportunitati (codoportunitate, denumire, nrdoc, codpartener) VALUES (98001, 'Linie noua', 7, "
         "98001)");
    Exec("INSERT INTO npart1crm (codpart1crm, codpart, datastart) VALUES (98001, 98001, DATE '2024-01-01')");
    // The row starts with a placeholder name and no opportunity code, so both values checked at
    // the end must have come from the search.
    Exec("INSERT INTO npartoportunitati (codnpartoportunitati, codpart, denumire) VALUES (98001, 98001, '?')");
    Card(98001,
         [&](TFrmPart &f)
         {
             f.tabPart->SetActivePage(f.Tab6);
             Cauta(
                 [&](TQlvSForm &s)
                 {
                     // The whole list is compared, so this also relies on the sandbox having no
                     // other active campaign.
                     EXPECT_EQ(Coduri(s, "CODCAMPANIE"), std::vector<int64_t>{98001}) << "no inactive campaign";
                     Alege(s, "CODCAMPANIE", 98001);
                 });
             h.Click(f.lkSursaLead);
             EXPECT_EQ(DBPart->NPart1CRM->FieldByName("SURSALEAD")->AsString(), "98001");

             auto inchis = Cauta([&](TQlvSForm &s) { Alege(s, "CODOPORTUNITATE", 98001); });
             ButonColoana(f.gOportunitati, "DENUMIRE");
             EXPECT_EQ(*inchis, mrOk);
             TDataSet *o = DBPart->NPartOportunitati;
             EXPECT_EQ(o->FieldByName("CODOPORTUNITATE")->AsLargeInt(), 98001);
             EXPECT_EQ(o->FieldByName("DENUMIRE")->AsString(), "Linie noua");
         });
}

TEST_F(PartCardLinks, HistoryBalancesVolumesAndTheIntervalKey)
{
    // One document for each rule: 12 belongs to the partner and is valid, 13 is cancelled, 14
    // belongs to partner 98002. Only 12 may reach the history.
    Exec("INSERT INTO iesiri (codies, partener, seriadoc, nrdoc, datadoc, valdoc, anulat) VALUES "
         "(98001, 98001, 'FV', '12', DATE '2024-02-10', 500, 0), (98002, 98001, 'FV', '13', DATE '2024-02-11', 70, 1), "
         "(98003, 98002, 'FV', '14', DATE '2024-02-12', 90, 0)");
    // Dated 1 March, after the invoice of 10 February, so it must come first. This shows that
    // orders and sales are sorted together by date and not one kind after the other.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, partener, seriadoc, nrdoc, datadoc, valoare, anulat) VALUES "
         "(98001, 36, 98001, 'CMD', 3, DATE '2024-03-01', 40, 0)");
    Card(98001,
         [&](TFrmPart &f)
         {
             // the partner's documents, cancelled and other partners' left out, newest first
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     auto *e = dynamic_cast<TEDocPart *>(&m);
                     ASSERT_NE(e, nullptr) << m.ClassName().toStdString();
                     EXPECT_EQ(e->Caption(), "Istoric partener");
                     std::vector<String> r;
                     for (e->Docs->First(); !e->Docs->Eof(); e->Docs->Next())
                         r.push_back(e->Docs->FieldByName("TIP")->AsString() + " " +
                                     e->Docs->FieldByName("NRDOC")->AsString());
                     EXPECT_EQ(r, (std::vector<String>{"Comenzi 3", "Iesiri 12"}));
                     m.SetModalResult(mrOk);
                 });
             h.Click(f.bIstoric);

             // the debt situation of the partner and of a location, as the firm's constants ask for it
             auto sold = [&](TQlvGlassButton *b, int64_t locatie)
             {
                 h.ExpectModal(
                     [&](TCustomForm &m)
                     {
                         auto *s = dynamic_cast<TESitutiiDatorii *>(&m);
                         ASSERT_NE(s, nullptr) << m.ClassName().toStdString();
                         EXPECT_EQ(s->Caption(), "Situatia datoriilor partenerului Alfa Distributie SRL");
                         EXPECT_EQ(s->CodPart, 98001);
                         EXPECT_EQ(s->CodLocatie, locatie);
                         EXPECT_EQ(s->TipDatorie, tdClient);
                         m.SetModalResult(mrOk);
                     });
                 h.Click(b);
             };
             sold(f.soldPartenerBtn, 0);
             // The location button takes the current row of the locations table, so the cursor is
             // moved to 98002 before the click.
             DBPart->NAgenda->Locate("CODAGENDA", Variant(98002LL));
             sold(f.soldSediuBtn, 98002);

             // volumes and their currencies
             EXPECT_EQ(f.EVolTranzC->Text(), "1.250,00") << "from the initial month's record";
             EXPECT_EQ(f.EVolTranzF->Text(), "40,00");
             EXPECT_EQ(f.LVolTranzC->Caption(), "Volumul tranzactiilor - Client (EUR)");
             EXPECT_EQ(f.LVolTranzF->Caption(), "Volumul tranzactiilor - Furnizor (EUR)");
             auto *credit = dynamic_cast<TLabel *>(f.FindComponent("LCreditClient"));
             ASSERT_NE(credit, nullptr);
             EXPECT_EQ(credit->Caption(), "Credit acordat la vanzare (LEI)");

             // F3 folds the intervals of pages 1 and 5, elsewhere it does nothing
             f.tabPart->SetActivePage(f.Tab1);
             // The block starts folded with its flag up, so a single F3 unfolds it and the flag
             // goes down.
             h.Key(f.edDenPart, VK_F3);
             EXPECT_FALSE(f.Last0Hide);
             // Page 5 has its own block and its own flag, so the key pressed on page 1 has not
             // touched it.
             f.tabPart->SetActivePage(f.Tab5);
             h.Key(f.edCreditClient, VK_F3);
             EXPECT_FALSE(f.Last1Hide);
             f.tabPart->SetActivePage(f.Tab2);
             // Called directly because the return value is what counts: on a page without an
             // interval the method reports that it did not use the key.
             EXPECT_FALSE(f.IntervalF3());

             // the grids keep their layouts under the card's name
             EXPECT_EQ(f.gAgendaSS->SaveName, "FrmPart_gAgendaSS_0");
         });
}

TEST_F(PartCardLinks, TheLocationFormListsItsPartnersBillingLocationsAndNoBlockedPartner)
{
    Exec("INSERT INTO npart (codpart, den_part, blocat) VALUES (98003, 'Blocat SRL', 1)");
    TQlvDBModule::AllocModule(DBAgenda, &TDBAgenda::Make, conn);
    BrowseList l(conn, "SELECT codagenda FROM nagenda ORDER BY codagenda", "PKG_AGENDA");
    TQlvDBMasterTable *a = DBAgenda->AgendaTable;
    a->SetConnection(conn);
    // The table follows the browse list, so it gets the connection and the view first, is placed
    // on location 98002, and only then is opened and read.
    a->SetCurrentView(&l);
    ASSERT_TRUE(l.Go(98002));
    a->Open();
    a->NetRefresh();
    {
        // The form lives in its own block so that it is destroyed before the view is detached and
        // the module released.
        TFrmAgenda f(main);
        f.MainSource()->SetDataSet(a);
        a->NetEdit();
        Cauta(
            [&](TQlvSForm &s)
            {
                // 98002 is the location being edited and has type 1. 98003 has the same type as
                // 98001 but another partner, so a single row is left.
                EXPECT_EQ(Coduri(s, "CODAGENDA"), std::vector<int64_t>{98001}) << "billing, of the same partner";
                Alege(s, "CODAGENDA", 98001);
            });
        h.Click(f.BFacturare);
        EXPECT_EQ(a->FieldByName("CODCORESP")->AsLargeInt(), 98001);
        // a blocked partner is refused and the search stays open
        String mesaj;
        auto rezultat = Cauta(
            [&](TQlvSForm &s)
            {
                // Registered from inside the search because the message comes up on top of it,
                // during the Enter below. The search is already open by then, so this is the next
                // modal form.
                h.ExpectModal(
                    [&](TCustomForm &m)
                    {
                        auto *mf = dynamic_cast<TMessageForm *>(&m);
                        ASSERT_NE(mf, nullptr);
                        mesaj = mf->MsgLAbel->Caption();
                        m.SetModalResult(mrOk);
                    });
                Alege(s, "CODPART", 98003);
                EXPECT_EQ(s.ModalResult(), mrNone);
            });
        h.Click(h.Find<TQlvDBLookup>(&f, "BPart"));
        // The value was taken before Cauta closed the search, so mrNone confirms that the refused
        // choice left it open.
        EXPECT_EQ(*rezultat, mrNone);
        EXPECT_TRUE(mesaj.startsWith("Acest partener figureaza ca \"BLOCAT\" !")) << mesaj.toStdString();
        // The location still belongs to its first partner: the refused one was not written even
        // for a moment that would outlast the search.
        EXPECT_EQ(a->FieldByName("CODPART")->AsLargeInt(), 98001);
        ASSERT_NE(f.ValidarePart, nullptr);
        EXPECT_FALSE(f.ValidarePart->CanChooseBlocked);
        // The edit is given up and the form is unbound from the table while both still exist.
        a->NetCancel();
        f.MainSource()->SetDataSet(nullptr);
    }
    // The browse list is a local variable, while the table belongs to the module. Detaching it
    // here keeps the table from holding on to a list that is about to disappear.
    a->SetCurrentView(nullptr);
    while (DBAgenda)
        TQlvDBModule::ReleaseModule(DBAgenda);
}

TEST_F(PartCardLinks, AnOwnDelegateTakesAFleetVehicleOrTheDriversOwn)
{
    Exec("INSERT INTO npers (codpers, nume, prenume) VALUES (98001, 'Pop', 'Ion'), (98002, 'Dan', 'Vlad') "
         "ON CONFLICT DO NOTHING");
    // Each vehicle has its part. 98001 is the only one of employee 98001, 98003 and 98004 both
    // belong to employee 98002, and 98002 is a trailer with no motor and no driver.
    Exec("INSERT INTO nparcaut (codnparcaut, nrinreg, denumire, motorizat, codpers) VALUES "
         "(98001, 'SB01AAA', 'Duba', 1, 98001), (98002, 'SB02REM', 'Remorca', 0, NULL), "
         "(98003, 'SB03BBB', 'Camion', 1, 98002), (98004, 'SB04CCC', 'Autoturism', 1, 98002)");
    TQlvDBModule::AllocModule(DelegatiDB, &TDelegatiDB::Make, conn);
    BrowseList l(conn, "SELECT codparttr FROM nparttr WHERE codpart = 0 ORDER BY codparttr", "PKG_DELEGATI");
    TQlvDBMasterTable *t = DelegatiDB->NPartTRTable;
    t->SetConnection(conn);
    t->SetCurrentView(&l);
    // Places the table on the firm's active delegate; the list holds only delegates of partner 0.
    ASSERT_TRUE(l.Go(98002));
    t->Open();
    t->NetRefresh();
    {
        TFrmDelegati f(main);
        f.MainSource()->SetDataSet(t);
        t->NetEdit();
        // the fleet's motorised vehicles
        Cauta(
            [&](TQlvSForm &s)
            {
                const auto coduri = Coduri(s, "CODNPARCAUT");
                EXPECT_EQ(std::count(coduri.begin(), coduri.end(), 98002), 0) << "no trailer";
                Alege(s, "CODNPARCAUT", 98003);
            });
        h.Click(f.BtnAuto);
        // One choice fills three fields: the vehicle's code, the means of transport and the
        // registration number.
        EXPECT_EQ(t->FieldByName("CODAUTO")->AsLargeInt(), 98003);
        EXPECT_EQ(t->FieldByName("MIJLTRANSP")->AsString(), "AUTO");
        EXPECT_EQ(t->FieldByName("NRAUTO")->AsString(), "SB03BBB");
        // an employee with one vehicle brings it; one with two is asked
        SetPersoanaCurenta(98001);
        // With a single vehicle no search may open, so none is registered. The delegate still
        // carries 98003 from the step above, and the new values show that it was overwritten.
        f.AutoSofer();
        EXPECT_EQ(t->FieldByName("CODAUTO")->AsLargeInt(), 98001);
        EXPECT_EQ(t->FieldByName("NRAUTO")->AsString(), "SB01AAA");
        SetPersoanaCurenta(98002);
        Cauta(
            [&](TQlvSForm &s)
            {
                EXPECT_EQ(Coduri(s, "CODNPARCAUT"), (std::vector<int64_t>{98003, 98004}));
                // 98003 was already used earlier in this test, so picking 98004 makes sure that
                // the number checked below comes from this search.
                Alege(s, "CODNPARCAUT", 98004);
            });
        f.AutoSofer();
        EXPECT_EQ(t->FieldByName("NRAUTO")->AsString(), "SB04CCC");
        t->NetCancel();
        f.MainSource()->SetDataSet(nullptr);
    }
    t->SetCurrentView(nullptr);
    while (DelegatiDB)
        TQlvDBModule::ReleaseModule(DelegatiDB);
}

TEST_F(PartCardLinks, ACompetitorOnceForThePartnerAFieldOfActivityOncePerCrmRecord)
{
    // This list replaces the one from SetUp, adding the right for fields of activity and keeping
    // the one for competitors.
    Drepturi({"PARTENERI", "NPARTTAB1", "NPARTTAB2_5", "NPARTTAB6", "CONCURENTI", "DOMENIIACT"});
    Exec("INSERT INTO concurenti (codconcurent, denconcurent) VALUES (98001, 'Delta')");
    Exec("INSERT INTO domeniiact (coddomeniuact, denumire, codcaen) VALUES (98001, 'Comert', '4690')");
    // Two CRM records of the same partner. The competitor and the field of activity inserted below
    // hang on the January one, while the card opens on the June one.
    Exec("INSERT INTO npart1crm (codpart1crm, codpart, datastart) VALUES (98001, 98001, DATE '2024-01-01'), "
         "(98002, 98001, DATE '2024-06-01')");
    Exec("INSERT INTO npartconcurenti (codnpartconcurenti, codpart, codconcurent, codpart1crm) VALUES "
         "(98001, 98001, 98001, 98001)");
    Exec("INSERT INTO npartdomact (codnpartdomact, codpart, coddomeniuact, codpart1crm) VALUES (98001, 98001, 98001, "
         "98001)");
    Card(98001,
         [&](TFrmPart &f)
         {
             f.tabPart->SetActivePage(f.Tab6);
             ASSERT_EQ(DBPart->NPart1CRM->FieldByName("CODPART1CRM")->AsLargeInt(), 98002) << "on the last record";
             Cauta(
                 [&](TQlvSForm &s)
                 {
                     shown.clear();
                     Alege(s, "CODCONCURENT", 98001);
                     EXPECT_TRUE(shown.empty());
                 });
             h.Click(h.Find<TQlvGlassButton>(&f, "bConcurentiAdd"));
             // No rows on the June record: the competitor is unique for the partner as a whole, so
             // having it in January is enough for the choice to be ignored, without a message.
             EXPECT_EQ(DBPart->NPartConcurenti->RecordCount(), 0) << "already a competitor in January";
             Cauta(
                 [&](TQlvSForm &s)
                 {
                     // The first choice is accepted quietly even though the January record has the
                     // same field, since here only the current CRM record counts. The second one
                     // finds the row just added and is refused with a message.
                     shown.clear();
                     Alege(s, "CODDOMENIUACT", 98001);
                     EXPECT_TRUE(shown.empty());
                     Alege(s, "CODDOMENIUACT", 98001);
                     EXPECT_EQ(shown, std::vector<String>{"Domeniu de activitate duplicat !``"});
                 });
             h.Click(h.Find<TQlvGlassButton>(&f, "bAddDom"));
             TDataSet *d = DBPart->NPartDomAct;
             ASSERT_EQ(d->RecordCount(), 1) << "another record's field may come again";
             // The code comes from the nomenclature row along with the choice, and the new row is
             // tied to the June record.
             EXPECT_EQ(d->FieldByName("CODCAEN")->AsString(), "4690");
             EXPECT_EQ(d->FieldByName("CODPART1CRM")->AsLargeInt(), 98002);
         });
}

TEST_F(PartCardLinks, EachPageBindsItsMonthlyBlockWhichUnfoldsAsTheUserLeftIt)
{
    // Two monthly records for location 98001. The working month is March 2024, so page 3 must show
    // the one that starts in February 2024 and not the older one.
    Exec("INSERT INTO nagenda1 (codagenda1, codagenda, anstart, lunastart, creditclient) VALUES "
         "(98001, 98001, 2023, 1, 500), (98002, 98001, 2024, 2, 700)");
    Card(98001,
         [&](TFrmPart &f)
         {
             // Unfolded: the details panel starts exactly where the interval panel ends, and the
             // interval can be used.
             auto deschis = [](TQlvPaintedPanel *i, TQlvPaintedPanel *d)
             { return d->Top() == i->Top() + i->Height() && i->Enabled(); };
             // Folded: the details panel has moved up over the interval, 4 below its top, and the
             // interval is disabled so that the keyboard cannot reach what is covered.
             auto inchis = [](TQlvPaintedPanel *i, TQlvPaintedPanel *d) { return d->Top() == i->Top() + 4 && !i->Enabled(); };
             auto pagina = [&](TTabSheet *t)
             {
                 f.tabPart->SetActivePage(t);
                 // Changing the page from code does not raise OnChange, so the handler is called
                 // by hand, as a click on the tab would. The time advanced afterwards lets the
                 // panels finish moving before their positions are compared.
                 f.tabPart->OnChange(f.tabPart);
                 h.Advance(30 * 30);
             };
             auto detalii = [&](TQlvGlassButton *b)
             {
                 h.Click(b);
                 h.Advance(30 * 30);
             };
             // on show page 1's block is bound, folded under the details
             EXPECT_EQ(f.PInterval0->Top(), f.PTitlu0->Top() + f.PTitlu0->Height());
             EXPECT_TRUE(inchis(f.PInterval0, f.PDetalii0));
             detalii(f.BViewInterval0);
             EXPECT_FALSE(f.Last0Hide);
             EXPECT_TRUE(deschis(f.PInterval0, f.PDetalii0));

             // page 5 moves its own block, not page 1's
             pagina(f.Tab5);
             EXPECT_TRUE(inchis(f.PInterval1, f.PDetalii1)) << "folded while its flag says so";
             detalii(f.BViewInterval1);
             EXPECT_FALSE(f.Last1Hide);
             EXPECT_TRUE(deschis(f.PInterval1, f.PDetalii1));
             // Page 1's block keeps its place while page 5's moves, which shows that the button
             // works on the block bound to the current page.
             EXPECT_TRUE(deschis(f.PInterval0, f.PDetalii0));

             // back on page 1 the block is bound again and unfolds, as the user left it; folded, it stays so
             pagina(f.Tab1);
             EXPECT_TRUE(deschis(f.PInterval0, f.PDetalii0));
             detalii(f.BViewInterval0);
             EXPECT_TRUE(f.Last0Hide);
             EXPECT_TRUE(inchis(f.PInterval0, f.PDetalii0));
             pagina(f.Tab5);
             EXPECT_TRUE(deschis(f.PInterval1, f.PDetalii1));
             pagina(f.Tab1);
             EXPECT_TRUE(inchis(f.PInterval0, f.PDetalii0));

             // page 3: the current location's monthly records
             ASSERT_TRUE(DBPart->NAgenda->Locate("CODAGENDA", Variant(98001LL)));
             pagina(f.Tab3);
             EXPECT_TRUE(inchis(f.PInterval2, f.PDetalii2));
             EXPECT_EQ(f.LPerioada2->Caption(), "Incepand cu Februarie 2024...");
             detalii(f.BViewInterval2);
             EXPECT_FALSE(f.Last2Hide);
             EXPECT_TRUE(deschis(f.PInterval2, f.PDetalii2));
             // Leaving and coming back binds the block again. It must come up unfolded because its
             // flag was left down.
             pagina(f.Tab4);
             pagina(f.Tab3);
             EXPECT_TRUE(deschis(f.PInterval2, f.PDetalii2));

             // page 4 puts the delegates grid on the personal code
             pagina(f.Tab4);
             ASSERT_NE(f.grdDelegat->SelectedField(), nullptr);
             EXPECT_EQ(f.grdDelegat->SelectedField()->FieldName().toUpper(), "CNP");

             // page 1 starts the summary grids at their first rows
             DBPart->NAgenda->Last();
             pagina(f.Tab1);
             EXPECT_EQ(DBPart->NAgenda->RecNo(), 1);
         });
}

TEST_F(PartCardLinks, EachRouteLookupOfALocationListsItsOwnKindOfRoutes)
{
    Drepturi({"PARTENERI", "NPARTTAB1", "NPARTTAB2_5", "TRASEELIVR"});
    // The route without a type belongs with those of type 0, so the delivery lookup must list both
    // 98001 and 98003.
    Exec("INSERT INTO traseulivr (codtraseulivr, dentraseu, tip) VALUES (98001, 'Livrare nord', 0), "
         "(98002, 'Vizite centru', 1), (98003, 'Livrare sud', NULL)");
    Card(98001,
         [&](TFrmPart &f)
         {
             f.tabPart->SetActivePage(f.Tab3);
             ASSERT_TRUE(DBPart->NAgenda->Locate("CODAGENDA", Variant(98002LL)));
             // Each case names a lookup, the routes it must list, the one to choose and the field
             // that receives it.
             struct Caz
             {
                 TQlvDBLookup *lookup;
                 std::vector<int64_t> lista;
                 int64_t ales;
                 const char *camp;
             } cazuri[] = {
                 {f.lkTraseuLivr, {98001, 98003}, 98003, "CODTRASEU"},
                 {f.lkTraseuViz, {98002}, 98002, "CODTRASEU1"},
                 {f.lkTraseuLivr, {98001, 98003}, 98001, "CODTRASEU"}, // switched back
             };
             // The delivery lookup is used first and last, with the visits one between them. The
             // third pass fails if a list kept from the other lookup were shown, and it also
             // changes CODTRASEU from 98003 to 98001.
             for (const Caz &c : cazuri)
             {
                 Cauta(
                     [&](TQlvSForm &s)
                     {
                         auto coduri = Coduri(s, "CODTRASEULIVR");
                         // Sorted because the order in which the search lists the routes is not
                         // being tested.
                         std::sort(coduri.begin(), coduri.end());
                         EXPECT_EQ(coduri, c.lista) << c.camp;
                         Alege(s, "CODTRASEULIVR", c.ales);
                     });
                 h.Click(c.lookup);
                                  EXPECT_EQ(DBPart->NAgenda->FieldByName(c.camp)->AsLargeInt(), c.ales) << c.camp;
             }
             // The last case rewrote CODTRASEU, so this confirms that the two route fields are
             // filled independently.
             EXPECT_EQ(DBPart->NAgenda->FieldByName("CODTRASEU1")->AsLargeInt(), 98002) << "the other route stays";
         });
}

TEST_F(PartCardLinks, TheLocationTypesOfferedFollowTheFilter)
{
    // Adds a location of type 9, a type that is missing from the base rows of SetUp and is offered
    // only under filter 2.
    Exec("INSERT INTO nagenda (codagenda, codpart, obs, sediusocial, codlocalit, tip) VALUES "
         "(98004, 98001, 'Client final', 9, 98001, 0)");
    Card(98001,
         [&](TFrmPart &f)
         {
             f.tabPart->SetActivePage(f.Tab3);
             // Each case pairs an index of the filter with the types expected in the list. Filter
             // 0 offers 1 to 7, and filter 2 offers the same plus 9.
             struct Caz
             {
                 int filtru;
                 std::vector<int64_t> tipuri; // empty: no list opens
             } cazuri[] = {
                 {0, {1, 2, 3, 4, 5, 6, 7}},
                 {2, {1, 2, 3, 4, 5, 6, 7, 9}},
                 {1, {}}, // a beneficiary address keeps its type
             };
             for (const Caz &c : cazuri)
             {
                 f.TipSediu->SetItemIndex(c.filtru);
                 // Setting the index from code does not stand in for the user's click, so the
                 // handler that applies the filter is called directly.
                 f.TipSediuClick();
                 TDataSet *a = DBPart->NAgenda;
                 ASSERT_FALSE(a->IsEmpty());
                 // Remembered before the list opens. It is compared with the entry selected in the
                 // list, and again at the end, when the row must be unchanged.
                 const int64_t era = a->FieldByName("SEDIUSOCIAL")->AsInteger();
                 std::vector<int64_t> oferite;
                 int64_t preselectat = -1;
                 bool deschis = false;
                 // A handler is registered only when a list should open. For filter 1 nothing is
                 // expected, so oferite stays empty and deschis stays false, which is exactly what
                 // the case describes.
                 if (!c.tipuri.empty())
                     h.ExpectModal(
                         [&](TCustomForm &m)
                         {
                             deschis = true;
                             auto *l = dynamic_cast<TQlvListDialogFrm *>(&m);
                             ASSERT_NE(l, nullptr);
                             for (int i = 0; i < l->Dlg->Count(); ++i)
                                 oferite.push_back(static_cast<TQlvDBListDlgItem *>(l->Dlg->GetItem(i))->Cod);
                             preselectat = static_cast<TQlvDBListDlgItem *>(l->Dlg->GetItem(l->Dlg->SelectedIndex()))->Cod;
                             // The list is cancelled, so the check on the type after it shows that
                             // merely opening the list writes nothing to the row.
                             m.SetModalResult(mrCancel);
                         });
                 ButonColoana(f.gAgendaSS, "SEDIUSOCIAL");
                 EXPECT_EQ(oferite, c.tipuri) << c.filtru;
                 EXPECT_EQ(deschis, !c.tipuri.empty()) << c.filtru;
                 if (deschis)
                 {
                     EXPECT_EQ(preselectat, era);
                 }
                 EXPECT_EQ(a->FieldByName("SEDIUSOCIAL")->AsInteger(), era);
             }
         });
}
