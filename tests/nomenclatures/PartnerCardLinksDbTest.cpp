// The partner card's pickers driven through their search forms, and what the card reaches in other modules: the
// bank row's currency, frame contracts, price categories, campaigns and opportunities, the partner's documents and
// balances, transaction volumes with their currencies, the F3 key; the location form's lookups and the delegate
// card's vehicles. On the sandbox, through the headless driver.
#include "accounting/SitDatorii.h"
#include "navigator/EDocPart.h"
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/FrmAgenda.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NAgendaDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NProiectSecDB.h"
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

class PartCardLinks : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        oldUnattended_ = MsgDlgUnattended;
        MsgDlgUnattended = false;
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        Drepturi({"PARTENERI", "NPARTTAB1", "NPARTTAB2_5", "NPARTTAB6", "NPARTBANCI", "NOMPARTDISC", "NPARTCATPRET",
                  "PARCAUTO", "CATPRET", "DISCOUNT", "CONTRCLI", "CONCURENTI", "DELEGATI", "MONEDE", "PERSONAL"});
        InstallFrameworkHooks();
        QlvSearchFormsInstall();
        InregistreazaPartDoc();
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2023, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetMaxim({2024, 3});
        Exec("INSERT INTO nmonede (codmoneda, simbol, den_moneda) VALUES (0, 'LEI', 'Lei'), (98001, 'EUR', 'Euro'), "
             "(98002, 'USD', 'Dolar')");
        ScrieConstanta(conn, 98101, "MonedaSitV", "98001");
        ScrieConstanta(conn, 98102, "LansCmdExt", "0");
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
        Exec("INSERT INTO nlocalit (codlocalit, den_localit) VALUES (98001, 'Sibiu') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO npart (codpart, den_part, persoanafizica, tippartener, dataadaugarii) VALUES "
             "(98001, 'Alfa Distributie SRL', 0, 2, DATE '2024-01-10'), (98002, 'Beta SRL', 0, 2, DATE '2024-01-10')");
        Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, codiopart, creditclient, volumtranzc, "
             "volumtranzf) VALUES (98001, 98001, 2023, 1, 101, 1000, 1250, 40)");
        Exec("INSERT INTO nagenda (codagenda, codpart, obs, sediusocial, codlocalit, tip) VALUES "
             "(98001, 98001, 'Sediu central', 7, 98001, 0), (98002, 98001, 'Depozit', 1, 98001, 0), "
             "(98003, 98002, 'Beta sediu', 7, 98001, 0)");
        Exec("INSERT INTO npartb (codpartb, codpart, contbanca, implicit) VALUES (98001, 98001, 'RO49AAAA1', 1)");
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
    void Drepturi(const std::vector<const char *> &Coduri)
    {
        std::string sql = "DELETE FROM qlvadmin.grupfunctie WHERE codgrupuser = 1 AND codfunctie >= 98000;";
        int i = 0;
        for (const char *c : Coduri)
        {
            const std::string cod = std::to_string(98000 + i++);
            sql += "INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie) VALUES (" + cod + ", '" + c +
                   "', '" + c + "') ON CONFLICT DO NOTHING;";
            sql += "INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) VALUES (1, " +
                   cod + ", '" + c + "', 63);";
        }
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql);
        CloseDrepturiUser();
        GetDrepturiUser(1);
    }
    // Opens partner cod in the card, in edit, and runs the answer inside it; the card is then left unsaved.
    void Card(int64_t cod, const std::function<void(TFrmPart &)> &answer)
    {
        bool seen = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmPart *>(&m);
                ASSERT_NE(f, nullptr);
                T()->NetEdit();
                answer(*f);
                if (T()->NetState() == dsNetInsert || T()->NetState() == dsNetEdit)
                    T()->NetCancel();
                m.SetModalResult(mrOk);
            });
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, conn);
        std::unique_ptr<TDataSet> view(DBPart->ViewMare->GetView(1));
        view->Open();
        shown.clear();
        DeschideEditForm(nullptr, cod, 500);
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
        view.reset();
        TQlvDBModule::ReleaseModule(DBPart);
    }
    // The next modal form is a search form: the answer works in it, then it is closed unless a choice closed it.
    // Returns where the caller can see whether a choice closed it.
    std::shared_ptr<TModalResult> Cauta(std::function<void(TQlvSForm &)> answer)
    {
        auto rezultat = std::make_shared<TModalResult>(mrNone);
        h.ExpectModal(
            [this, answer, rezultat](TCustomForm &m)
            {
                auto *f = dynamic_cast<TQlvSForm *>(&m);
                if (!f)
                {
                    auto *mf = dynamic_cast<TMessageForm *>(&m);
                    ADD_FAILURE() << "not a search: " << (mf ? mf->MsgLAbel->Caption().toStdString() : "");
                    m.SetModalResult(mrCancel);
                    return;
                }
                h.ProcessMessages();
                answer(*f);
                *rezultat = f->ModalResult();
                if (f->ModalResult() == mrNone)
                    f->SetModalResult(mrCancel);
            });
        return rezultat;
    }
    // Enter on the row whose field has the code.
    void Alege(TQlvSForm &f, const char *Camp, int64_t Cod)
    {
        ASSERT_TRUE(f.Grid->GetTable()->Locate(Camp, Variant(static_cast<long long>(Cod))))
            << Camp << " " << Cod;
        h.Key(f.Grid, VK_RETURN);
    }
    // The codes the search lists in a field.
    static std::vector<int64_t> Coduri(TQlvSForm &f, const char *Camp)
    {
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
        g->SetSelectedField(f);
        g->OnEditButtonClick(g);
    }
    static TQlvDBMasterTable *T() { return DBPart->NPartTable; }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    TForm *main = nullptr;
    Harness h;
    std::vector<String> shown;
    bool oldUnattended_ = false;
};
} // namespace

TEST_F(PartCardLinks, PickersAddThroughTheirSearchesAndRefuseRepeats)
{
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
                     shown.clear();
                     Alege(s, "CODCRITERIU", 8);
                     EXPECT_EQ(shown, std::vector<String>{"Ai mai selectat acest criteriu !!"});
                     EXPECT_EQ(s.ModalResult(), mrNone) << "the search stays open";
                 });
             h.Click(f.btCAdd);
             TDataSet *d = DBPart->NPartDisc;
             ASSERT_EQ(d->RecordCount(), 3);
             std::map<int64_t, int> tip;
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
             EXPECT_FALSE(f.flgSelMulti);
             c->Locate("CODCONCURENT", Variant(98002LL));
             Exec("INSERT INTO concurenti (codconcurent, denconcurent) VALUES (98003, 'Sigma')");
             auto inchis = Cauta([&](TQlvSForm &s) { Alege(s, "CODCONCURENT", 98003); });
             ButonColoana(f.gConcurenti, "DENCONCURENT");
             EXPECT_EQ(*inchis, mrOk) << "replacing closes the search";
             EXPECT_EQ(c->RecordCount(), 2);
             EXPECT_EQ(c->FieldByName("DENCONCURENT")->AsString(), "Sigma");

             // the firm's active delegates; the empty choice links nobody, a second choice of one warns
             f.tabPart->SetActivePage(f.Tab4);
             f.PCDelegati->SetActivePage(f.TabDelegatiFirma);
             Cauta(
                 [&](TQlvSForm &s)
                 {
                     const auto coduri = Coduri(s, "CODPARTTR");
                     EXPECT_EQ(std::count(coduri.begin(), coduri.end(), 98003), 0) << "no inactive one";
                     shown.clear();
                     Alege(s, "CODPARTTR", 0);
                     Alege(s, "CODPARTTR", 98002);
                     Alege(s, "CODPARTTR", 98002);
                     EXPECT_EQ(shown, std::vector<String>{"ai mai selectat acest delegat !"});
                 });
             h.Click(f.BDClAdd);
             ASSERT_EQ(DBPart->NPartTr_Lnk->RecordCount(), 1);
             EXPECT_EQ(DBPart->NPartTr_Lnk->FieldByName("DELEGAT")->AsString(), "Sofer firma");
         });
}
