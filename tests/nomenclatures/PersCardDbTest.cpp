// The personnel card on the sandbox through the headless driver: the first page as a user without the
// personal-data right sees it, the sex and birth date from the personal code, the shifts of the team's warehouse,
// the user link held by another person, an agent added from the agent picker, the agent's limits dropped with the
// flag, a currency twice in one interval and the copy of the limits to other persons.
#include "documents/DeschideDoc.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/PersFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/utils/FrameworkHooks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class PersCard : public DataFixture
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
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        QlvSearchFormsInstall();
        InregistreazaPersDoc();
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
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
        Exec("INSERT INTO iopers1 (codiopers1, codiopers, anstart, lunastart) VALUES (97801, 101, 2020, 1)");
        Exec("INSERT INTO npers (codpers, nume, prenume, marca, cnp, biseria, binr, iban, activ, agent) VALUES "
             "(97901, 'Popa', 'Elena', 97901, '2850315400012', 'RX', '123456', 'RO49AAAA1B31007593840000', 1, 0)");
        Exec("INSERT INTO npers1 (codnpers1, codpers, anstart, lunastart, codiopers) VALUES (97901, 97901, 2023, 1, 101)");
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        Application->SetMainForm(nullptr);
        delete main;
        while (DBPers)
            TQlvDBModule::ReleaseModule(DBPers);
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Opens person cod in his card and runs the answer inside it; the card is then left with OK.
    void Card(int64_t cod, const std::function<void(TFrmPers &)> &answer)
    {
        bool seen = false;
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmPers *>(&m);
                ASSERT_NE(f, nullptr);
                answer(*f);
                m.SetModalResult(mrOk);
            });
        // the browse list the card stands on
        TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, conn);
        std::unique_ptr<TDataSet> view(DBPers->ViewMare->GetView(1));
        view->Open();
        shown.clear();
        if (cod)
            DeschideEditForm(nullptr, cod, 502);
        else
        {
            DBPers->ViewMare->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmPers(o); });
            DBPers->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
        }
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
        view.reset();
        TQlvDBModule::ReleaseModule(DBPers);
    }
    static TQlvDBMasterTable *T() { return DBPers->PersTable; }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    TForm *main = nullptr;
    Harness h;
    std::vector<String> shown;
};
} // namespace

TEST_F(PersCard, WithoutThePersonalDataRightThePersonalFieldsAreMasked)
{
    ASSERT_FALSE(AccesGranted("PERSGDPR"));
    Card(97901,
         [&](TFrmPers &f)
         {
             EXPECT_EQ(T()->FieldByName("NUME")->AsString(), "Popa");
             EXPECT_EQ(f.edCNP->Text(), "*************");
             EXPECT_FALSE(f.edCNP->Enabled());
             EXPECT_EQ(f.edIBAN->Text(), String(24, '*'));
             EXPECT_EQ(f.edBISeria->Text(), "**");
             EXPECT_EQ(f.bTaraN->Text(), "***");
             EXPECT_FALSE(f.bLocNastere->Enabled());
             EXPECT_FALSE(f.cbCetatenie->Visible());
             EXPECT_TRUE(f.LCetatenieAscuns->Visible());
             EXPECT_EQ(f.LSex->Caption(), "femeiesc");
             EXPECT_EQ(f.LDataNasterii->Caption(), "***");
             EXPECT_EQ(f.PC->ActivePage(), f.TS1);
             EXPECT_FALSE(f.PLimite->Visible()) << "not an agent";
             h.ProcessMessages();
             String why;
             EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/FrmPers.png", &why)) << why.toStdString();
         });
}

TEST_F(PersCard, SexAndBirthDateComeFromThePersonalCode)
{
    struct Caz
    {
        const char *cnp, *sex;
    } cazuri[] = {{"1850315400019", "barbatesc"}, {"2850315400012", "femeiesc"}, {"5010203400010", "barbatesc"},
                  {"6010203400013", "femeiesc"}, {"7850315400019", ""},        {"9850315400019", ""},
                  {"", ""}};
    for (const Caz &c : cazuri)
        EXPECT_EQ(TFrmPers::SexDinCNP(c.cnp), c.sex) << c.cnp;
    TFrmPers f(nullptr);
    f.AfiseazaCNP("1850315400019");
    EXPECT_EQ(f.LDataNasterii->Caption(), "15.03.1985");
    f.AfiseazaCNP("5010203400010");
    EXPECT_EQ(f.LDataNasterii->Caption(), "03.02.2001");
    f.AfiseazaCNP("1850");
    EXPECT_EQ(f.LDataNasterii->Caption(), "") << "fewer than 5 characters clear both";
    EXPECT_EQ(f.LSex->Caption(), "");
}

TEST_F(PersCard, TheTeamsWarehouseShiftsArePickedFromAListOfFourLines)
{
    Exec("INSERT INTO ngest (codgest, den_gest, nrschimburi) VALUES (97901, 'Hala', 6) ON CONFLICT (codgest) DO UPDATE "
         "SET nrschimburi = 6");
    Exec("INSERT INTO formatii (codformatie, den_formatie, codgest) VALUES (97901, 'Echipa', 97901)");
    Exec("UPDATE npers1 SET codformatie = 97901 WHERE codpers = 97901");
    EXPECT_EQ(TFrmPers::LiniiSchimb(2), 3);
    EXPECT_EQ(TFrmPers::LiniiSchimb(6), 4);
    Card(97901,
         [&](TFrmPers &f)
         {
             T()->NetEdit();
             EXPECT_EQ(f.NumarSchimburi(), 6);
             EXPECT_EQ(f.bSchimb->Caption(), "?");
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     EXPECT_EQ(m.Caption(), "Alege schimb");
                     auto *l = h.Find<TListBox>(&m, "Lista");
                     ASSERT_NE(l, nullptr);
                     EXPECT_EQ(l->Items()->Count(), 6);
                     EXPECT_EQ(l->Items()->Strings(5), "6");
                     EXPECT_EQ((l->Height() - 4) / l->ItemHeight(), 4) << "four lines show";
                     l->SetItemIndex(2);
                     m.SetModalResult(mrOk);
                 });
             f.AlegeSchimb();
             EXPECT_EQ(DBPers->NPers1->FieldByName("SCHIMB")->AsInteger(), 3);
             EXPECT_EQ(f.bSchimb->Caption(), "3");
             // cancelled: no shift
             h.ExpectModal([&](TCustomForm &m) { m.SetModalResult(mrCancel); });
             f.AlegeSchimb();
             EXPECT_EQ(f.bSchimb->Caption(), "?");
             T()->NetCancel();
         });
}

TEST_F(PersCard, AUserHeldByAnotherPersonIsRefusedAndCitizenshipFollowsTheCountry)
{
    Exec("INSERT INTO ntari (codtara, den_tara, statcomunitar) VALUES (97902, 'Italia', 1)");
    Card(97901,
         [&](TFrmPers &f)
         {
             T()->NetEdit();
             shown.clear();
             EXPECT_FALSE(f.AlegeUser(2));
             EXPECT_EQ(shown, std::vector<String>{"Acest nume a mai fost asignat unei alte persoane #( IONESCU ANA)"});
             EXPECT_TRUE(T()->FieldByName("LOGONNAME")->IsNull());
             EXPECT_TRUE(f.AlegeUser(0));
             Exec("UPDATE npers SET logonname = NULL WHERE codpers = 2");
             EXPECT_TRUE(f.AlegeUser(2));
             EXPECT_EQ(T()->FieldByName("LOGONNAME")->AsInteger(), 2);
             // citizenship and nationality follow each other
             T()->FieldByName("CETATENIE")->SetAsInteger(-1);
             EXPECT_EQ(T()->FieldByName("TARAN")->AsInteger(), 101);
             T()->FieldByName("TARAN")->SetAsInteger(97902);
             EXPECT_EQ(T()->FieldByName("CETATENIE")->AsInteger(), 1);
             T()->FieldByName("CETATENIE")->SetAsInteger(0);
             EXPECT_EQ(T()->FieldByName("TARAN")->AsInteger(), 0) << "a country of another class is dropped";
             T()->NetCancel();
         });
}

TEST_F(PersCard, AnAgentFromThePickerKeepsLimitsUntilTheFlagIsCleared)
{
    TQlvDBModule::AllocModule(DBPers, &TDBPers::Make, conn);
    DBPers->Agent = 1;
    Card(0,
         [&](TFrmPers &f)
         {
             EXPECT_EQ(T()->FieldByName("AGENT")->AsInteger(), 1);
             EXPECT_TRUE(f.PLimite->Visible());
             EXPECT_TRUE(f.PAgent->Visible());
             ASSERT_TRUE(DBPers->AdaugaInterval(EncodeDate(2024, 1, 1), false));
             f.AdaugaValoare(1, "RON");
             shown.clear();
             f.AdaugaValoare(1, "RON");
             EXPECT_EQ(shown, std::vector<String>{"Moneda duplicat !``"});
             EXPECT_EQ(DBPers->NAgentiVal->RecordCount(), 1);
             h.Click(f.chkAgent);
             EXPECT_EQ(T()->FieldByName("AGENT")->AsInteger(), 0);
             EXPECT_TRUE(DBPers->NAgenti1->IsEmpty()) << "every interval goes with the flag";
             DBPers->NAgentiVal->SetFiltered(false);
             EXPECT_TRUE(DBPers->NAgentiVal->IsEmpty());
             EXPECT_FALSE(f.PLimite->Visible());
             T()->NetCancel();
         });
    DBPers->Agent = 0;
    TQlvDBModule::ReleaseModule(DBPers);
}

TEST_F(PersCard, LimitsAreCopiedToThePersonsPicked)
{
    Exec("UPDATE npers SET agent = 1 WHERE codpers = 97901");
    Exec("INSERT INTO nagenti1 (codagent1, codpers, datastart) VALUES (97901, 97901, DATE '2024-01-01')");
    Exec("INSERT INTO nagentival (codagentival, codagent1, codpers, codmoneda, valmax) VALUES (97901, 97901, 97901, 1, 50)");
    Exec("INSERT INTO npers (codpers, nume, prenume, marca) VALUES (97902, 'Alt', 'Unu', 97902), "
         "(97903, 'Alt', 'Doi', 97903)");
    Card(97901,
         [&](TFrmPers &f)
         {
             EXPECT_TRUE(f.PLimite->Visible());
             EXPECT_EQ(f.LInterval->Caption(), "Incepand cu 01.01.2024");
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     auto &c = dynamic_cast<TChooseFrm &>(m);
                     for (int i = 0; i < c.Count(); ++i)
                         if (c.Optiunea(i)->Cod1 == 97902 || c.Optiunea(i)->Cod1 == 97903)
                             c.Optiuni->SetChecked(i, true);
                     h.Click(c.BOK);
                 });
             shown.clear();
             f.ExportLimite();
             EXPECT_EQ(shown, std::vector<String>{"Gata!"});
         });
    EXPECT_EQ(Val("SELECT string_agg(codpers || ':' || valmax, ' ' ORDER BY codpers) FROM nagentival WHERE codpers IN "
                  "(97902, 97903)"),
              "97902:50.00 97903:50.00");
}

TEST_F(PersCard, APercentageTakesAnArticleClassThenAPartnerClassThenItsValue)
{
    Exec("UPDATE npers SET agent = 1 WHERE codpers = 97901");
    Exec("INSERT INTO nagenti1 (codagent1, codpers, datastart) VALUES (97901, 97901, DATE '2024-01-01')");
    Exec("INSERT INTO nclasea (codclasea, den_clasea) VALUES (97901, 'Lactate') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO nclasep (codclasep, den_clasep) VALUES (97901, 'Distribuitori') ON CONFLICT DO NOTHING");
    // the user may look up both kinds of classes
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, "
                                 "tipfunctie) VALUES (7801, 'CLASEART', 'Clase articole', 7801, 0, 0), "
                                 "(7802, 'CLASEPART', 'Clase parteneri', 7802, 0, 0) ON CONFLICT DO NOTHING; "
                                 "INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, acces) "
                                 "VALUES (1, 7801, 'CLASEART', 63), (1, 7802, 'CLASEPART', 63)");
    CloseDrepturiUser();
    GetDrepturiUser(1);
    Card(97901,
         [&](TFrmPers &f)
         {
             T()->NetEdit();
             ASSERT_NE(f.dcClaseA, nullptr);
             ASSERT_NE(f.dcClaseP, nullptr);
             ASSERT_NE(f.dcClaseA->DataSet(), nullptr);
             ASSERT_NE(f.dcClaseA->Props(), nullptr);
             ASSERT_FALSE(DBPers->NAgenti1->IsEmpty());
             auto alege = [&](TQlvDBDataConnection *dc, const char *camp)
             {
                 h.ExpectModal(
                     [&, dc, camp](TCustomForm &m)
                     {
                         ASSERT_TRUE(dc->DataSet()->Locate(camp, Variant(97901LL), {}));
                         m.SetModalResult(mrOk);
                     });
             };
             alege(f.dcClaseA, "CODCLASEA");
             alege(f.dcClaseP, "CODCLASEP");
             h.ExpectModal(
                 [&](TCustomForm &m)
                 {
                     DBPers->NAgentiProc->FieldByName("PROC")->SetAsFloat(-15);
                     m.SetModalResult(mrOk);
                 });
             shown.clear();
             f.AdaugaProcent();
             EXPECT_EQ(h.PendingExpectations(), 0) << (shown.empty() ? std::string() : shown[0].toStdString());
             TDataSet *p = DBPers->NAgentiProc;
             ASSERT_EQ(p->RecordCount(), 1);
             EXPECT_EQ(p->FieldByName("DENART")->AsString() + "/" + p->FieldByName("DENPART")->AsString() + "/" +
                           p->FieldByName("PROC")->AsString(),
                       "Lactate/Distribuitori/-15");
             // a search left without a choice adds nothing
             h.ExpectModal([&](TCustomForm &m) { m.SetModalResult(mrCancel); });
             f.AdaugaProcent();
             EXPECT_EQ(p->RecordCount(), 1);
             T()->NetCancel();
         });
}

TEST_F(PersCard, TheLookupsListTheirModulesRowsAndShowTheChosenNames)
{
    Exec("INSERT INTO ntari (codtara, den_tara) VALUES (97901, 'Tara 79')");
    Exec("INSERT INTO nlocalit (codlocalit, den_localit) VALUES (97901, 'Loc 79')");
    Exec("INSERT INTO functii (codfunctie, denumire) VALUES (97901, 'Functie 79')");
    Exec("INSERT INTO nmeserii (codmeserie, den_meserie) VALUES (97901, 'Meserie 79')");
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (97901, 'Categorie 79', 1)");
    Exec("INSERT INTO locmunca (codloc, denumire) VALUES (97901, 'Loc munca 79')");
    Exec("INSERT INTO centrecost (codcentru, simbol, denumire, inactiv) VALUES (97901, 'C79', 'Centru 79', 0)");
    Exec("UPDATE npers1 SET codfunctie = 97901, codmeserie = 97901 WHERE codpers = 97901");
    Exec("UPDATE npers SET codcatpret = 97901 WHERE codpers = 97901");
    // with the personal-data right: the place of birth and nationality keep their lists
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, "
                                 "tipfunctie) VALUES (7803, 'PERSGDPR', 'Date personale', 7803, 0, 0) ON CONFLICT DO "
                                 "NOTHING; INSERT INTO qlvadmin.grupfunctie (codgrupuser, codfunctie, codexternfunctie, "
                                 "acces) VALUES (1, 7803, 'PERSGDPR', 63)");
    CloseDrepturiUser();
    GetDrepturiUser(1);
    Card(97901,
         [&](TFrmPers &f)
         {
             const struct
             {
                 TQlvDBLookup *b;
                 int64_t cod;
                 String text;
             } cazuri[] = {{f.bTaraN, 97901, "Tara 79"},
                           {f.bLocNastere, 97901, "Loc 79"},
                           {f.bFunctie, 0, "Functie 79"},
                           {f.bMeserie, 0, "Meserie 79"},
                           {f.bCatPret, 97901, "Categorie 79"},
                           {f.bLocMunca, 97901, "Loc munca 79"},
                           {f.bSubunit, 2, Val("SELECT den_subunit FROM nsubunit WHERE codsubunit = 2")},
                           {f.bCentru, 97901, "Centru 79"}};
             // the person's own choice shows once the card is loaded
             EXPECT_EQ(f.bCatPret->KeyValue(), 97901);
             T()->NetEdit();
             for (const auto &c : cazuri)
             {
                 TQlvDBDataConnection *dc = c.b->Get_Source();
                 ASSERT_NE(dc, nullptr) << c.b->Name().toStdString();
                 if (dc->OnConnect)
                     dc->OnConnect(dc);
                 ASSERT_NE(dc->DataSet(), nullptr) << c.b->Name().toStdString();
                 // the person's own fields are chosen here; the monthly record's came with it
                 if (c.cod)
                     T()->FieldByName(c.b->DataField())->SetAsLargeInt(c.cod);
                 EXPECT_EQ(c.b->Text(), c.text) << c.b->Name().toStdString();
             }
             T()->NetCancel();
             // the lists open the cards of their rows
             ASSERT_TRUE(DBTari && DBTari->ViewMic->EditClass());
             std::unique_ptr<TComponent> card(DBTari->ViewMic->EditClass()(nullptr));
             EXPECT_NE(dynamic_cast<TFrmTari *>(card.get()), nullptr);
         });
    EXPECT_EQ(DBTari, nullptr) << "the card gives back the modules its lookups allocated";
}
