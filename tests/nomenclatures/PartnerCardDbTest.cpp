// The partner card and the partner lists around it, on the sandbox: the card through the headless driver (its
// pages as pictures, the rights, partner kinds, due days, banks, locations, fiscal codes, delegates, CRM records,
// personal data), the location form's EDI settings, the class tree, delegates, contact persons and the small lists.
#include "nomenclatures/DelegatiFrm.h"
#include "nomenclatures/FrmAgenda.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/FrmPartCommon.h"
#include "nomenclatures/NAgendaDB.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NClasePartFrm.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NomPartMici.h"
#include "nomenclatures/PersContactFrm.h"
#include "documents/DeschideDoc.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"
#include "tests/support/Sandbox.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

// Runs the partner card and its neighbouring tables against a seeded database and checks what the
// forms, tables and views do. A shared fixture sets up the session, the rights, the working month
// and a partner with code 98001. Card opens the real modal form on that partner and hands it to
// the test's lambda, while message texts gather in one list that the tests clear before the step
// they check. Tests of the smaller lists skip the card: they allocate a module, attach a browse
// list to its master table, and must detach that list and release the module before they end.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;
using partcard::Coloana;

// Holds the session and seed rows the tests share. The seeds use codes from 98001 up, so test rows
// can be told from those already in the sandbox. Several globals point at objects this fixture
// owns, which makes the order in TearDown part of the contract.
class PartCard : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        // The old value is kept because this is a process-wide flag; TearDown puts it back for
        // whatever runs afterwards.
        oldUnattended_ = MsgDlgUnattended;
        MsgDlgUnattended = false;
        conn = NewConnection();
        conn->Open();
        // The user is set on the client here and in the database session on the next line, and the
        // rights are loaded for user 1 too. Change one and the others must follow.
        conn->VS.g_UserID = 1;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        // The server session gets March 2024 as its working month, the same month g_AnLuna
        // receives below. The two are set separately, so they have to be changed together.
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        Drepturi({"PARTENERI", "NPARTTAB1", "NPARTTAB2_5", "NPARTTAB6", "POPRIREANAF", "NPARTSCADENTA", "NPARTBANCI",
                  "NPARTLIMCREDIT", "NPARTOBS", "NPARTAGENT", "MODIDENPART", "PARTBLOCAT", "NOMPARTDISC"});
        InstallFrameworkHooks();
        QlvSearchFormsInstall();
        InregistreazaPartDoc();
        // Messages sent through this hook are stored and answered with 1 at once, so no window
        // waits for a click. The lambda captures the fixture, which is why TearDown must clear the
        // hook before the fixture is gone.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        g_AnLuna = new TAnLunaObj;
        // The flag is raised before the three month setters so that it is already in force when
        // they run.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2023, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetMaxim({2024, 3});
        // The constants object is owned by k_ and the global KConst only borrows it. It is built
        // on an open connection, after the session's user and month are set.
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
        // Two accounting configurations, 101 and 102, both starting in 2020. The partner below
        // uses 101, and the test of new natural persons tells the default from the configured one
        // by these two codes.
        Exec("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart) VALUES (98001, 101, 2020, 1), "
             "(98002, 102, 2020, 1)");
        Exec("INSERT INTO nlocalit (codlocalit, den_localit) VALUES (98001, 'Sibiu') ON CONFLICT DO NOTHING");
        // TIPPARTENER 2 makes the partner external and PERSOANAFIZICA 0 makes it a legal entity.
        // Tests on partner kinds and on personal data start from these two values.
        Exec("INSERT INTO npart (codpart, den_part, persoanafizica, tippartener, scadentav, dataadaugarii) VALUES "
             "(98001, 'Alfa Distributie SRL', 0, 2, 30, DATE '2024-01-10')");
        Exec("INSERT INTO npart1 (codnpart1, codpart, anstart, lunastart, codiopart) VALUES (98001, 98001, 2023, 1, 101)");
        // Two fiscal codes with exactly one principal, so that moving the mark from 98001 to 98002
        // can be seen.
        Exec("INSERT INTO npartcodfisc (codpartcodfisc, codpart, codfiscal, principal) VALUES (98001, 98001, "
             "'RO14399840', 1), (98002, 98001, 'RO1590082', 0)");
        // The third address has SEDIUSOCIAL 9, a beneficiary address, so the card's usual list
        // shows two of these three rows. Location 98002, with 3, is both billing and delivery.
        Exec("INSERT INTO nagenda (codagenda, codpart, obs, sediusocial, codlocalit, tip) VALUES "
             "(98001, 98001, 'Sediu central', 7, 98001, 0), (98002, 98001, 'Depozit', 3, 98001, 0), "
             "(98003, 98001, 'Client final', 9, 98001, 0)");
        Exec("INSERT INTO npartb (codpartb, codpart, contbanca, implicit) VALUES (98001, 98001, 'RO49AAAA1', 1), "
             "(98002, 98001, 'RO49AAAA2', 0)");
        // CODPART 0 marks the firm's own delegates, while 98001 belongs to the partner. 98003 is
        // inactive, to exercise the refusal and the filtering of such delegates.
        Exec("INSERT INTO nparttr (codparttr, codpart, delegat, activ) VALUES (98001, 98001, 'Ion Pop', 1), "
             "(98002, 0, 'Sofer firma', 1), (98003, 0, 'Sofer plecat', 0)");
        Exec("INSERT INTO nperscontact (codpersc, codpart, nume, prenume, telefon, email, tip) VALUES "
             "(98001, 98001, 'Ionescu', 'Maria', '0722000000', 'maria@alfa.ro', 1)");
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1100, 800);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        // The application lets go of the main form before it is deleted, otherwise it would keep a
        // dangling pointer.
        Application->SetMainForm(nullptr);
        delete main;
        // Modules can be allocated more than once, so the release is repeated until the global
        // becomes null. This also clears what a test left behind when it stopped early at a failed
        // ASSERT.
        while (DBPart)
            TQlvDBModule::ReleaseModule(DBPart);
        // The borrowed pointer is cleared before its owner frees the object, so KConst does not
        // point at freed memory in between.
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
    String Val(const String &sql) { return Scalar(conn, sql); }
    // The user's group holds exactly these partner rights (and what the sandbox gave it otherwise).
    void Drepturi(const std::vector<const char *> &Coduri)
    {
        // The grants are rebuilt from scratch, since codes go by position in the list. With
        // NPARTTAB1 left out, NPARTTAB2_5 moves from 98002 to 98001, so grants from an earlier
        // call must go first.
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
        // The whole batch runs under a superuser login instead of the test's own connection. The
        // rights held by the client are then closed and read again for user 1; without that the
        // forms would go on using the earlier set.
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql);
        CloseDrepturiUser();
        GetDrepturiUser(1);
    }
    // Opens partner cod (0: a new one) in the card and runs the answer inside it; the card is then left.
    void Card(int64_t cod, const std::function<void(TFrmPart &)> &answer)
    {
        // Set inside the modal callback and checked at the end, so a card that did not open fails
        // the test instead of skipping its checks unnoticed.
        bool seen = false;
        // The handler has to be registered before the card is opened, because opening it blocks
        // until the modal form is closed.
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmPart *>(&m);
                ASSERT_NE(f, nullptr);
                // A failed ASSERT inside answer returns from that lambda alone, so the cancel and
                // the closing below still run and the modal loop can end.
                answer(*f);
                // An insert or edit still pending is given up, so what a test changed in the
                // partner record is not saved when the card closes.
                if (T()->NetState() == dsNetInsert || T()->NetState() == dsNetEdit)
                    T()->NetCancel();
                m.SetModalResult(mrOk);
            });
        // The module must exist before its view can be asked for, and the view is destroyed before
        // the module is released at the end. DBPart can therefore be used inside the answer but
        // not after Card returns, unless the test holds the module itself.
        TQlvDBModule::AllocModule(DBPart, &TDBPart::Make, conn);
        std::unique_ptr<TDataSet> view(DBPart->ViewMare->GetView(1));
        view->Open();
        shown.clear();
        // An existing partner goes through the general document opener. For code 0 the view is
        // given the card as its edit form and asked to add a record, so the card comes up in
        // insert state.
        if (cod)
            DeschideEditForm(nullptr, cod, 500);
        else
        {
            DBPart->ViewMare->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmPart(o); });
            DBPart->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
        }
        // If the card did not open, the first stored message is printed, as it usually tells why.
        EXPECT_TRUE(seen) << (shown.empty() ? std::string() : shown[0].toStdString());
        view.reset();
        TQlvDBModule::ReleaseModule(DBPart);
    }
    // The next message box: records its text and presses the button.
    void Mesaj(TQlvNiceButton *TMessageForm::*Buton)
    {
        // Call this before the step that raises the box. The button is passed as a pointer to
        // member and captured by value, because the callback runs after Mesaj has returned. A form
        // of another type makes the reference cast throw.
        h.ExpectModal(
            [this, Buton](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                shown.push_back(m.MsgLAbel->Caption());
                h.Click(m.*Buton);
            });
    }
    // Valid only while DBPart is allocated, so in practice inside the lambda given to Card.
    static TQlvDBMasterTable *T() { return DBPart->NPartTable; }
    static TDateTime D(int y, int m, int d) { return EncodeDate(uint16_t(y), uint16_t(m), uint16_t(d)); }
    // Compares the whole form, with the given page in front, to a stored picture. Pending messages
    // are processed after the page change so that the grab shows the new page, and the reason for
    // a mismatch goes into the failure text.
    void Golden(TFrmPart &f, TTabSheet *t, const char *file)
    {
        f.tabPart->SetActivePage(t);
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(&f), String(TESTS_FIXTURES) + "/" + file, &why)) << why.toStdString();
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k_;
    TForm *main = nullptr;
    Harness h;
    // Collects texts from two sources, the message hook and the boxes answered by Mesaj. Tests
    // clear it just before the step they check and then compare the whole list, so an unexpected
    // extra message also fails.
    std::vector<String> shown;
    bool oldUnattended_ = false;
};
} // namespace

// First checks the card with the full set of rights, against two pictures among others, then
// reopens it once for each right taken away, and finally checks what stays locked without the
// identity and discount rights.
TEST_F(PartCard, TheCardShowsThePartnerAndItsPagesFollowTheRights)
{
    // Gives the CRM page a record to show in its picture; without it the grab would depend on how
    // an empty page looks.
    Exec("INSERT INTO npart1crm (codpart1crm, codpart, datastart, cifraafaceri, nrangajati, modplata) VALUES "
         "(98001, 98001, DATE '2024-01-01', 125000, 14, 3)");
    Card(98001,
         [&](TFrmPart &f)
         {
             EXPECT_EQ(f.edDenPart->Text(), "Alfa Distributie SRL");
             EXPECT_TRUE(f.PPart->Visible());
             EXPECT_FALSE(f.PPers->Visible());
             EXPECT_TRUE(f.cbExtern->Checked());
             EXPECT_FALSE(f.cbIntern->Checked());
             EXPECT_EQ(DBPart->NAgenda->RecordCount(), 2) << "beneficiary addresses are shown apart";
             // with the agents' right the locations' agent is picked from the agents
             auto *agent = static_cast<TQlvDBColumn *>(Coloana(f.gAgendaSS, "CODAGENT"));
             EXPECT_EQ(agent->LookupSource(), f.DCPers);
             EXPECT_EQ(agent->QlvButtonStyle(), cbsLookupOnly);
             EXPECT_FALSE(agent->ReadOnly());
             Golden(f, f.Tab1, "FrmPart_DateGenerale.png");
             Golden(f, f.Tab6, "FrmPart_CRM.png");
         });
    // Pairs a right with a test that is true when the part of the card it governs is locked. A new
    // right needs a row here and an entry in the full list below.
    struct Caz
    {
        const char *drept;
        std::function<bool(TFrmPart &)> blocat;
    } cazuri[] = {
        {"NPARTTAB1", [](TFrmPart &f) { return !f.PGeneral->Enabled() && !f.Tab2->Enabled(); }},
        {"NPARTTAB2_5", [](TFrmPart &f) { return !f.Tab3->Enabled() && !f.Tab4->Enabled() && !f.Tab5->Enabled(); }},
        {"NPARTTAB6", [](TFrmPart &f) { return !f.Tab6->Enabled(); }},
        {"POPRIREANAF", [](TFrmPart &f) { return !f.cbPoprire->Enabled(); }},
        {"NPARTSCADENTA", [](TFrmPart &f) { return f.edScadentaC->ReadOnly() && f.edScadentaV->ReadOnly(); }},
        {"NPARTBANCI", [](TFrmPart &f) { return !f.PBanci->Enabled(); }},
        {"NPARTLIMCREDIT", [](TFrmPart &f) { return f.edCreditClient->ReadOnly() && f.rgTipBlocaj->ReadOnly(); }},
        {"NPARTOBS", [](TFrmPart &f) { return f.edObs->ReadOnly(); }},
        {"NPARTAGENT",
         [](TFrmPart &f)
         {
             auto *c = static_cast<TQlvDBColumn *>(Coloana(f.gAgendaSS, "CODAGENT"));
             return c->ReadOnly() && !c->IsAutoComplete() && c->QlvButtonStyle() == cbsNone;
         }},
    };
    // MODIDENPART, PARTBLOCAT and NOMPARTDISC are missing on purpose: from here on the user lacks
    // them, and the last card of this test relies on that. PARTENERI is in the list but has no
    // case, so it is granted in each round.
    const std::vector<const char *> toate = {"PARTENERI", "NPARTTAB1", "NPARTTAB2_5", "NPARTTAB6", "POPRIREANAF", "NPARTSCADENTA",
                                             "NPARTBANCI", "NPARTLIMCREDIT", "NPARTOBS", "NPARTAGENT"};
    for (const Caz &c : cazuri)
    {
        // every right but this one
        std::vector<const char *> fara;
        for (const char *d : toate)
            if (String(d) != c.drept)
                fara.push_back(d);
        Drepturi(fara);
        Card(98001, [&](TFrmPart &f) { EXPECT_TRUE(c.blocat(f)) << c.drept; });
    }
    // without MODIDENPART the name of a partner being edited is read-only
    Card(98001,
         [&](TFrmPart &f)
         {
             T()->NetEdit();
             // NetEdit works on the table directly and does not pass through the toolbar, so the
             // toolbar's after-edit step, which applies the read-only rule, is called by hand.
             f.QlvDBDefNavigatorToolbar1->AfterOperation(&f, nopEdit);
             EXPECT_TRUE(f.edDenPart->ReadOnly());
             // without NOMPARTDISC the discount criteria stay as they are
             const int criterii = DBPart->NPartDisc->RecordCount();
             shown.clear();
             f.btCAdd->OnClick(f.btCAdd);
             f.btCDel->OnClick(f.btCDel);
             // Two messages, one for each refused button, and the count below shows that neither
             // add nor delete went through.
             EXPECT_EQ(shown.size(), 2u);
             EXPECT_EQ(DBPart->NPartDisc->RecordCount(), criterii);
         });
}

// Other code asks for these modules by a text name. The module found must be the very object the
// global points to, since the callers go on to use the global.
TEST_F(PartCard, ThePartnerAndAgendaModulesAreFoundByTheirNames)
{
    // the constants' producers lookup and the modules named by kind reach them by name
    TQlvDBModule *part = AllocModuleByName("TDBPart", conn);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part, DBPart);
    EXPECT_NE(dynamic_cast<TQlvDBDataViewInfo *>(part->FindComponent("ViewMicProducatori")), nullptr);
    TQlvDBModule *agenda = AllocModuleByName("TDBAgenda", conn);
    ASSERT_NE(agenda, nullptr);
    EXPECT_EQ(agenda, DBAgenda);
    TQlvDBModule::ReleaseModule(DBAgenda);
    TQlvDBModule::ReleaseModule(DBPart);
}

// Covers three rules of the edited card: which partner kinds can stand together, how negative due
// days are handled, and that a single bank account carries the invoicing mark.
TEST_F(PartCard, KindsDueDaysAndTheInvoicingAccount)
{
    Card(98001,
         [&](TFrmPart &f)
         {
             T()->NetEdit();
             f.cbTipPart[2]->SetChecked(true); // producer
             // The handler receives the box that was clicked, since several boxes share it. It
             // needs that to know which of the internal and external pair must give way.
             f.cbInternClick(f.cbTipPart[2]);
             f.cbIntern->SetChecked(true);
             f.cbInternClick(f.cbIntern);
             EXPECT_FALSE(f.cbExtern->Checked()) << "internal and external exclude each other";
             // TIPPARTENER is a sum of bits. The partner starts at 2 for external, producer adds
             // 4, and choosing internal swaps the 2 for 1, leaving 1 + 4 = 5.
             EXPECT_EQ(T()->FieldByName("TIPPARTENER")->AsInteger(), 1 + 4);
             T()->FieldByName("SCADENTAV")->SetAsInteger(-5);
             // Negative due days are raised to 0 as soon as the field is set, while 15 below is
             // kept as typed.
             EXPECT_EQ(T()->FieldByName("SCADENTAV")->AsInteger(), 0);
             T()->FieldByName("SCADENTAC")->SetAsInteger(15);
             EXPECT_EQ(T()->FieldByName("SCADENTAC")->AsInteger(), 15);
             // the second account becomes the invoicing one: the first loses the mark
             TDataSet *b = DBPart->NPartB;
             // BancaImplicita works on the current row, so the dataset must stand on the second
             // account first.
             ASSERT_TRUE(b->Locate("CODPARTB", Variant(98002LL)));
             f.BancaImplicita();
             int marcate = 0;
             for (b->First(); !b->Eof(); b->Next())
                 marcate += int(b->FieldByName("IMPLICIT")->AsInteger());
             EXPECT_EQ(marcate, 1);
             // The counting loop left the cursor at the end, so the account has to be located
             // again before its mark is read.
             ASSERT_TRUE(b->Locate("CODPARTB", Variant(98002LL)));
             EXPECT_EQ(b->FieldByName("IMPLICIT")->AsInteger(), 1);
             // a list version clicked while browsing changes nothing
             T()->NetCancel();
             f.VerListaClick(0);
             EXPECT_EQ(f.lkVerLista[0]->Caption(), "?");
         });
}

// Creates a natural person twice, first without the IOPartPF constant and then with it set to 102.
// The order matters, because the constant stays in the database once written.
TEST_F(PartCard, ANewNaturalPersonGetsItsAccountingConfiguration)
{
    struct Caz
    {
        const char *pf;
        int64_t asteptat;
    } cazuri[] = {{nullptr, 101}, {"102", 102}};
    for (const Caz &c : cazuri)
    {
        if (c.pf)
        {
            ScrieConstanta(conn, 98001, "IOPartPF", c.pf);
            // Assigning k_ destroys the old object, so the global is cleared first. A new object
            // is built because the constant was written after the first one was made.
            KConst = nullptr;
            k_ = std::make_unique<TKConst>(nullptr, conn);
            KConst = k_.get();
        }
        Card(0,
             [&](TFrmPart &f)
             {
                 ASSERT_EQ(T()->NetState(), dsNetInsert);
                 // Setting this field alone has to swap the two panels and choose the accounting
                 // configuration; the test presses nothing on the form.
                 T()->FieldByName("PERSOANAFIZICA")->SetAsInteger(1);
                 EXPECT_TRUE(f.PPers->Visible());
                 EXPECT_FALSE(f.PPart->Visible());
                 EXPECT_EQ(DBPart->NPart1->FieldByName("CODIOPART")->AsLargeInt(), c.asteptat) << (c.pf ? c.pf : "-");
                 // a valid 13-digit personal code typed as fiscal code gives the birth date
                 TDataSet *cf = DBPart->NPartCodFisc;
                 // The new partner may or may not already have a fiscal code row, and both cases
                 // must end in one that can be written.
                 if (cf->IsEmpty())
                     cf->Append();
                 else
                     cf->Edit();
                 cf->FieldByName("CODFISCAL")->SetAsString("01850315400019");
                 cf->Post();
                 EXPECT_EQ(cf->FieldByName("CODFISCAL")->AsString(), "1850315400019") << "the leading zero goes";
                 // The birth date is read from the code's digits: after the leading 1, 85 03 15
                 // stands for year, month and day, which gives 15.03.1985.
                 EXPECT_EQ(FormatDateTime("dd.mm.yyyy", T()->FieldByName("DATANASTERE")->AsDateTime()), "15.03.1985");
                 EXPECT_EQ(DBPart->NPartTR->FieldByName("CNP")->AsString(), "1850315400019");
             });
    }
}

// Follows one partner's addresses and fiscal codes through filtering, change of type, deletion and
// the links between them. The steps share one open card and build on each other, so their order
// counts.
TEST_F(PartCard, LocationsFiscalCodesAndTheirDocuments)
{
    // These two rows make location 98002 and fiscal code 98002 used by documents. The two refused
    // deletions further down depend on them.
    Exec("INSERT INTO intrari (codintr, tipdoc, codlocatie) VALUES (98001, 1, 98002)");
    Exec("INSERT INTO iesiri (codies, codfiscal) VALUES (98001, 98002)");
    Card(98001,
         [&](TFrmPart &f)
         {
             T()->NetEdit();
             TDataSet *a = DBPart->NAgenda;
             // only beneficiary addresses, and a new location is one
             f.TipSediu->SetItemIndex(1);
             f.TipSediuClick();
             EXPECT_TRUE(DBPart->LivrareLaBeneficiar);
             ASSERT_EQ(a->RecordCount(), 1);
             EXPECT_EQ(a->FieldByName("SEDIUSOCIAL")->AsInteger(), 9);
             // While the beneficiary filter is on, a new row takes 9 from the filter. A different
             // default would drop the new address out of the list it was added to.
             a->Append();
             EXPECT_EQ(a->FieldByName("SEDIUSOCIAL")->AsInteger(), 9);
             a->Cancel();
             // Back to the ordinary list, because the filter hides location 98002, which the next
             // steps need.
             f.TipSediu->SetItemIndex(0);
             f.TipSediuClick();
             // billing+delivery turned into delivery loses its fiscal code
             ASSERT_TRUE(a->Locate("CODAGENDA", Variant(98002LL)));
             f.AlegeCodFiscal(98001, "RO14399840");
             a->Post();
             // Type 1 is delivery only. Such a location does no billing, so both the key and the
             // visible text of its fiscal code must be emptied, not just one of them.
             f.SetTipSediu(1);
             a->Post();
             EXPECT_TRUE(a->FieldByName("COD_CODFISCAL")->IsNull());
             EXPECT_EQ(a->FieldByName("CODFISCAL")->AsString(), "");
             // "... nedefinit ..." clears the key and shows as the code text
             f.SetTipSediu(3);
             f.AlegeCodFiscal(0, "... nedefinit ...");
             a->Post();
             EXPECT_TRUE(a->FieldByName("COD_CODFISCAL")->IsNull());
             EXPECT_EQ(a->FieldByName("CODFISCAL")->AsString(), "... nedefinit ...");
             // a location on an invoice stays
             shown.clear();
             f.btSDelClick();
             EXPECT_EQ(shown, std::vector<String>{"Exista deja documente care contin aceast sediu !##Nu-l poti sterge"});
             EXPECT_TRUE(a->Locate("CODAGENDA", Variant(98002LL)));
             // so does a fiscal code on a document; the other one goes
             TDataSet *cf = DBPart->NPartCodFisc;
             ASSERT_TRUE(cf->Locate("CODPARTCODFISC", Variant(98002LL)));
             shown.clear();
             // Acts on the current row, code 98002, which the seeded outgoing document refers to.
             f.BCodFiscDelClick();
             EXPECT_EQ(shown,
                       std::vector<String>{"Exista deja documente care contin aceast cod fiscal !##Nu-l poti sterge"});
             // a second principal code leaves exactly one
             f.PrincipalClick();
             int principale = 0;
             for (cf->First(); !cf->Eof(); cf->Next())
                 principale += int(cf->FieldByName("PRINCIPAL")->AsInteger());
             EXPECT_EQ(principale, 1);
             ASSERT_TRUE(cf->Locate("CODPARTCODFISC", Variant(98001LL)));
             // The cursor was on 98002 when the mark was moved, so it is the former principal,
             // 98001, that must have lost it.
             EXPECT_EQ(cf->FieldByName("PRINCIPAL")->AsInteger(), 0);
             // a billing location deleted: the delivery locations it billed lose it
             ASSERT_TRUE(a->Locate("CODAGENDA", Variant(98001LL)));
             a->Append();
             a->FieldByName("OBS")->SetAsString("Livrare 1");
             a->FieldByName("SEDIUSOCIAL")->SetAsInteger(1);
             a->Post();
             // Links the new delivery location, still the current row, to billing location 98001.
             // That link is what the deletion below has to undo.
             f.AddFacturare(98001, "Sediu central");
             a->Post();
             ASSERT_TRUE(a->Locate("CODAGENDA", Variant(98001LL)));
             f.btSDelClick();
             EXPECT_FALSE(a->Locate("CODAGENDA", Variant(98001LL)));
             // The remaining rows are checked one by one, so a location still pointing at the
             // deleted one would be named in the failure.
             for (a->First(); !a->Eof(); a->Next())
                 EXPECT_TRUE(a->FieldByName("CODCORESP")->IsNull()) << a->FieldByName("OBS")->AsString().toStdString();
         });
}

// Checks how the firm's own delegates are assigned to a partner, and how such a delegate is
// limited to some of the partner's locations.
TEST_F(PartCard, TheFirmsDelegatesAndTheirLocations)
{
    Card(98001,
         [&](TFrmPart &f)
         {
             T()->NetEdit();
             shown.clear();
             // The last argument is the active flag. With 0 the delegate is refused and nothing is
             // added; the accepted one passes 1, and the same call repeated is refused as a
             // duplicate.
             EXPECT_FALSE(f.ChooseDelegat(98003, "Sofer plecat", "", "", 0));
             EXPECT_TRUE(f.ChooseDelegat(98002, "Sofer firma", "AUTO", "SB01ABC", 1));
             EXPECT_FALSE(f.ChooseDelegat(98002, "Sofer firma", "AUTO", "SB01ABC", 1));
             EXPECT_EQ(shown, (std::vector<String>{"Acest delegat nu este activ !!", "ai mai selectat acest delegat !"}));
             TDataSet *l = DBPart->NPartTr_Lnk;
             EXPECT_EQ(l->RecordCount(), 1);
             // listed locations, then back to all: the list goes
             f.SediiDelegatClick();
             // The click switches SEDII between 0, serving all locations, and 1, serving the
             // listed ones. The location panel is enabled only with 1, so the switch comes before
             // adding a location.
             EXPECT_EQ(l->FieldByName("SEDII")->AsInteger(), 1);
             EXPECT_TRUE(f.PSediiDeservite->Enabled());
             f.AddSediuLink(98002, "Depozit");
             ASSERT_EQ(DBPart->NPartTr_Lnk1->RecordCount(), 1)
                 << DBPart->NPartTr_Lnk1->Filter().toStdString() << " / " << l->Fields(0)->AsString().toStdString();
             shown.clear();
             f.AddSediuLink(98002, "Depozit");
             EXPECT_EQ(shown, std::vector<String>{"ai mai selectat acest sediu !"});
             EXPECT_EQ(DBPart->NPartTr_Lnk1->RecordCount(), 1);
             f.SediiDelegatClick();
             EXPECT_EQ(l->FieldByName("SEDII")->AsInteger(), 0);
             // Going back to all locations also deletes the list, so that old rows do not come
             // back into force if the switch is turned again.
             EXPECT_EQ(DBPart->NPartTr_Lnk1->RecordCount(), 0);
         });
}

// Builds dated CRM intervals and checks that they stay in order without gaps when one is added or
// deleted. It then checks the payment modes and discount criteria on the same card.
TEST_F(PartCard, CrmIntervalsAreOrderedRedatedAndCloned)
{
    Exec("INSERT INTO concurenti (codconcurent, denconcurent) VALUES (98001, 'Beta SA')");
    Card(98001,
         [&](TFrmPart &f)
         {
             T()->NetEdit();
             TDataSet *c = DBPart->NPart1CRM;
             // Starts from no intervals whatever the card came with, since the dates and counts
             // below assume it.
             while (!c->IsEmpty())
                 c->Delete();
             f.AdaugaCRM(D(2024, 1, 1));
             EXPECT_EQ(c->RecordCount(), 1) << "the first record is only dated";
             c->Edit();
             c->FieldByName("CIFRAAFACERI")->SetAsFloat(1000);
             c->Post();
             // With an interval already present, adding another asks whether to clone it. The
             // answer must be queued before the call, and for the first interval no box is
             // expected.
             Mesaj(&TMessageForm::BtnNu); // no clone
             f.AdaugaCRM(D(2024, 6, 1));
             EXPECT_EQ(c->RecordCount(), 2);
             c->Edit();
             c->FieldByName("CIFRAAFACERI")->SetAsFloat(2500);
             c->FieldByName("MODPLATA")->SetAsInteger(3);
             c->Post();
             f.flgSelMulti = true;
             EXPECT_TRUE(f.ChooseConcurent(98001, "Beta SA"));
             f.flgSelMulti = false;
             shown.clear();
             // 1 March lies before the start of the latest interval, 1 June, so it is refused with
             // a message. No clone question comes up, and none is queued here.
             f.AdaugaCRM(D(2024, 3, 1));
             EXPECT_EQ(shown, std::vector<String>{"Data start interval prea mica."});
             EXPECT_EQ(c->RecordCount(), 2);
             shown.clear();
             Mesaj(&TMessageForm::BtnDa);
             f.AdaugaCRM(D(2024, 9, 1));
             ASSERT_EQ(c->RecordCount(), 3);
             ASSERT_EQ(shown.size(), 1u);
             // The open end of the June interval is shown as dots, because no later interval
             // closes it yet.
             EXPECT_EQ(shown[0].toStdString(), "Clonezi intervalul 01.06.2024 -  ...  ?");
             EXPECT_EQ(c->FieldByName("CIFRAAFACERI")->AsFloat(), 2500) << "the June data came over";
             EXPECT_EQ(DBPart->NPartConcurenti->RecordCount(), 1) << "and its competitor";
             ASSERT_TRUE(c->Locate("DATASTART", Variant(D(2024, 6, 1))));
             // The new interval starts on 1 September, so the June one is closed on the day
             // before, 31 August.
             EXPECT_EQ(FormatDateTime("dd.mm.yyyy", c->FieldByName("DATAEND")->AsDateTime()), "31.08.2024");
             // the middle interval deleted: the first now ends the day before the last starts
             Mesaj(&TMessageForm::BtnDa);
             // Deletes the current row, June, left there by the Locate above. The queued yes
             // answers its confirmation box.
             f.bDelCRMClick();
             ASSERT_TRUE(c->Locate("DATASTART", Variant(D(2024, 1, 1))));
             EXPECT_EQ(FormatDateTime("dd.mm.yyyy", c->FieldByName("DATAEND")->AsDateTime()), "31.08.2024");
             // payment modes follow the boxes
             f.SetInterfataModPlata();
             // Box 2 stands for bit 2 of MODPLATA, value 4. The boxes are filled from the record
             // first, so writing them back keeps the modes already set.
             f.ChkModPlata[2]->SetChecked(true);
             f.SetValoareModPlata();
             EXPECT_EQ(c->FieldByName("MODPLATA")->AsInteger() & 4, 4);
             // a points category gets the kind 5 whatever its own kind
             EXPECT_TRUE(f.ChooseDiscount(7, 1, 2));
             // The call passed kind 2 but also the points flag, and the flag wins. Without the
             // flag, the next call with kind 0 is stored as 4.
             EXPECT_EQ(DBPart->NPartDisc->FieldByName("OFFINVOICE")->AsInteger(), 5);
             EXPECT_TRUE(f.ChooseDiscount(8, 0, 0));
             EXPECT_EQ(DBPart->NPartDisc->FieldByName("OFFINVOICE")->AsInteger(), 4);
             shown.clear();
             // Criterion 7 is already chosen; other values for the remaining arguments do not make
             // it a new one.
             EXPECT_FALSE(f.ChooseDiscount(7, 0, 1));
             EXPECT_EQ(shown, std::vector<String>{"Ai mai selectat acest criteriu !!"});
         });
}

// Opens the same partner twice without the right PERSGDPR, first as a legal entity and then as a
// natural person. Columns about people are hidden both times, while the identity edits and the
// bank accounts are hidden only for the natural person.
TEST_F(PartCard, WithoutThePersonalDataRightContactsAndDelegatesHideTheirPersonalColumns)
{
    // The fixture does not grant this right, but the sandbox's own grants stay in place. If one of
    // them gave it, the checks below would mean nothing, so the test stops here.
    ASSERT_FALSE(AccesGranted("PERSGDPR"));
    Card(98001,
         [&](TFrmPart &f)
         {
             EXPECT_TRUE(f.edCNP->Enabled()) << "a legal entity keeps its identity edits";
             EXPECT_TRUE(f.bLoc->Visible());
             // The contact and delegate grids are walked by field name, so a personal column is
             // found wherever it stands. The names themselves must stay visible.
             for (TQlvDBGrid *g : {f.grdPersCont, f.gRPersCont, f.grdDelegat, f.gRDelegat})
                 for (int i = 0; i < g->Columns()->Count(); ++i)
                 {
                     TColumn *c = g->Columns()->Items(i);
                     const String n = c->FieldName().toUpper();
                     if (n == "TELEFON" || n == "CNP" || n == "EMAIL" || n == "DATANASTERE")
                     {
                         EXPECT_FALSE(c->Visible()) << g->Name().toStdString() << " " << n.toStdString();
                     }
                     if (n == "NUME" || n == "DELEGAT")
                     {
                         EXPECT_TRUE(c->Visible());
                     }
                 }
             EXPECT_TRUE(Coloana(f.grdBank, "CONTBANCA")->Visible()) << "a legal entity's accounts show";
         });
    Exec("UPDATE npart SET persoanafizica = 1 WHERE codpart = 98001");
    Card(98001,
         [&](TFrmPart &f)
         {
             EXPECT_FALSE(f.edCNP->Enabled());
             // The edit shows ten asterisks whatever the real code is, so not even its length can
             // be read.
             EXPECT_EQ(f.edCNP->Text(), String(10, '*'));
             EXPECT_FALSE(f.bLoc->Visible());
             EXPECT_TRUE(f.lbLoc->Visible());
             EXPECT_FALSE(Coloana(f.grdBank, "CONTBANCA")->Visible());
         });
}

// ---- the lists around the card ----------------------------------------------------------------------------------

namespace
{
// A module's master table over a browse list of the given codes, for adding, editing and deleting rows directly.
template <class M> struct Modul
{
    // The table is picked by a function and not passed in, because it exists only once the module
    // has been allocated in the body. The reference to the global pointer lets the destructor see
    // when the last release sets it to null.
    Modul(M *&Global, TQlvSQLConnection *c, TQlvDBMasterTable *(*Tabela)(M *), const String &Sql, const String &Pkg)
        : g(Global)
    {
        TQlvDBModule::AllocModule(Global, &M::Make, c);
        t = Tabela(Global);
        list = std::make_unique<BrowseList>(c, Sql, Pkg);
        t->SetConnection(c);
        t->SetCurrentView(list.get());
    }
    ~Modul()
    {
        // The table drops the list while both still exist. The list itself is freed after this
        // body, when the module has already been released.
        t->SetCurrentView(nullptr);
        while (g)
            TQlvDBModule::ReleaseModule(g);
    }
    // Saves; false when the save was refused.
    bool Salveaza()
    {
        // A refused save arrives as EAbort and is cancelled here, so the next append does not
        // start on a table still in insert state. Other exceptions pass through and fail the test.
        try
        {
            t->NetPost();
        }
        catch (const EAbort &)
        {
            t->NetCancel();
            return false;
        }
        return true;
    }
    bool Sterge(int64_t Cod)
    {
        // Rows may have been added by plain SQL since the list was last read, so it is reloaded
        // before looking for the code.
        list->Reload();
        // A code missing from the list gives false, just like a refused deletion. Callers tell the
        // two apart by the message or by counting rows.
        if (!list->Go(Cod))
            return false;
        if (!t->Active())
            t->Open();
        // Loads the record the list now stands on; NetDelete then acts on that record.
        t->NetRefresh();
        try
        {
            t->NetDelete();
        }
        catch (const EAbort &)
        {
            return false;
        }
        return true;
    }
    M *&g;
    TQlvDBMasterTable *t = nullptr;
    std::unique_ptr<BrowseList> list;
};
} // namespace

// The cases run in order and build on each other: the first saves R1 for kind 0, and the third is
// refused because of it.
TEST_F(PartCard, ReasonCodesAreUniqueWithinTheirKind)
{
    Modul<TDBMotiveP> m(DBMotiveP, conn, [](TDBMotiveP *x) { return x->Motive; },
                        "SELECT codmotiv FROM motive ORDER BY codmotiv", "PKG_MOTIVE");
    struct Caz
    {
        int tag;
        const char *continut, *cod;
        bool salvat;
        const char *mesaj;
    } cazuri[] = {
        {0, "Fisura", "R1", true, nullptr},
        {1, "Lipsa material", "R1", true, nullptr},                      // a labour delay may share it
        {0, "Zgarietura", " R1 ", false, "Cod duplicat pe tipul de motiv selectat !"}, // blanks do not help
        {0, "Zgarietura", "", false, "Introdu cod de identificare"},
        {0, "", "R9", false, "Introdu motivul!"},
        {2, "Client indisponibil", "", true, nullptr},                   // a general reason needs no code
    };
    for (const Caz &c : cazuri)
    {
        // The module's tag is the kind of reason being edited. New rows take TIP from it, and
        // uniqueness of the code is checked within that kind.
        DBMotiveP->SetTag(c.tag);
        if (!m.t->Active())
            m.t->Open();
        m.t->NetAppend();
        EXPECT_EQ(m.t->FieldByName("TIP")->AsInteger(), c.tag);
        m.t->FieldByName("CONTINUT")->SetAsString(c.continut);
        m.t->FieldByName("COD")->SetAsString(c.cod);
        shown.clear();
        EXPECT_EQ(m.Salveaza(), c.salvat) << c.continut << "/" << c.cod;
        if (c.mesaj)
        {
            EXPECT_EQ(shown, std::vector<String>{c.mesaj});
        }
    }
    // One R1 for kind 0 and one for kind 1. The trim would also catch a copy saved with blanks
    // around it.
    EXPECT_EQ(Val("SELECT count(*) FROM motive WHERE trim(cod) = 'R1'"), "2");
    // re-saving a reason with its own code passes
    DBMotiveP->SetTag(0);
    const int64_t fisura = Val("SELECT codmotiv FROM motive WHERE continut = 'Fisura'").toLongLong();
    // The third argument is the reason being saved, which is left out of the search, so its own
    // code does not count as a duplicate. With 0 no row is left out and R1 is found taken.
    EXPECT_TRUE(DBMotiveP->EsteCodUnic("R1", 0, fisura));
    EXPECT_FALSE(DBMotiveP->EsteCodUnic("R1", 0, 0));
}

// Range 98001 is named by one client article, 98002 by two and 98003 by none, so the refusal is
// tried with a single and with several references.
TEST_F(PartCard, ARangeNamedByAClientArticleCannotBeDeleted)
{
    Exec("INSERT INTO ngameart (codgama, denumire) VALUES (98001, 'Marca A'), (98002, 'Marca B'), (98003, 'Marca C')");
    Exec("INSERT INTO nartcli (codnartcli, codobiect, codgama) VALUES (98001, 1, 98001), (98002, 1, 98002), (98003, 1, 98002)");
    Modul<TDBGame> m(DBGame, conn, [](TDBGame *x) { return x->GameTable; },
                     "SELECT codgama FROM ngameart ORDER BY codgama", "PKG_GAMEART");
    struct Caz
    {
        int64_t gama;
        bool sters;
    } cazuri[] = {{98001, false}, {98002, false}, {98003, true}};
    for (const Caz &c : cazuri)
    {
        shown.clear();
        EXPECT_EQ(m.Sterge(c.gama), c.sters) << c.gama;
        EXPECT_EQ(shown.empty(), c.sters);
        // Looks in the database itself, so a deletion that was refused on screen but still carried
        // out would show.
        EXPECT_EQ(Val("SELECT count(*) FROM ngameart WHERE codgama = " + IntToStr(c.gama)), c.sters ? "0" : "1");
    }
}

// The same check for four modules: a name of blanks counts as empty, the save is aborted, and
// exactly one message is shown.
TEST_F(PartCard, SmallListsRefuseAnEmptyName)
{
    struct Caz
    {
        std::function<TQlvDBMasterTable *()> tabela;
        const char *camp, *mesaj, *pachet;
    } cazuri[] = {
        {[&] { return TQlvDBModule::AllocModule(DBActivit, &TDBActivit::Make, conn), DBActivit->ActivitTable; },
         "DEN_ACTIVIT", "Introdu denumire activitate", "PKG_NOMACTIVIT"},
        {[&] { return TQlvDBModule::AllocModule(DBConcurenti, &TDBConcurenti::Make, conn), DBConcurenti->ConcurentiTable; },
         "DENCONCURENT", "Introdu denumirea concurentului", "PKG_CONCURENTI"},
        {[&] { return TQlvDBModule::AllocModule(DBDomeniiAct, &TDBDomeniiAct::Make, conn), DBDomeniiAct->DomeniiTable; },
         "DENUMIRE", "Introdu domeniul de activitate!", "PKG_DOMENIIACT"},
        {[&] { return TQlvDBModule::AllocModule(DBGame, &TDBGame::Make, conn), DBGame->GameTable; }, "DENUMIRE",
         "Introdu denumire limba!", "PKG_GAMEART"},
    };
    for (const Caz &c : cazuri)
    {
        TQlvDBMasterTable *t = c.tabela();
        BrowseList l(conn, "SELECT 0", c.pachet);
        t->SetConnection(conn);
        t->SetCurrentView(&l);
        t->Open();
        t->NetAppend();
        t->FieldByName(c.camp)->SetAsString("  ");
        shown.clear();
        EXPECT_THROW(t->NetPost(), EAbort) << c.camp;
        EXPECT_EQ(shown, std::vector<String>{c.mesaj});
        t->NetCancel();
        // The list is local to this round of the loop while the module lives until the end of the
        // test, so the table must let go of it here.
        t->SetCurrentView(nullptr);
    }
    while (DBActivit)
        TQlvDBModule::ReleaseModule(DBActivit);
    while (DBConcurenti)
        TQlvDBModule::ReleaseModule(DBConcurenti);
    while (DBDomeniiAct)
        TQlvDBModule::ReleaseModule(DBDomeniiAct);
    while (DBGame)
        TQlvDBModule::ReleaseModule(DBGame);
}

// Checks which delegates the small lookup offers as its filters change, then the helper functions,
// and finally when a delegate may be deleted or saved.
TEST_F(PartCard, DelegatesLookupStartsWithTheEmptyChoiceAndFollowsTheAssignments)
{
    Exec("INSERT INTO nparttr (codparttr, codpart, delegat, activ) VALUES (98004, 0, 'Sofer doi', 1)");
    TQlvDBModule::AllocModule(DelegatiDB, &TDelegatiDB::Make, conn);
    // Runs the lookup's current text and joins the codes with commas. The text is asked for again
    // on each call, so changes to the module's fields take effect at once.
    auto coduri = [&]
    {
        std::unique_ptr<TQlvDBSQLTable> q(new TQlvDBSQLTable(nullptr));
        q->SetConnection(conn);
        q->SetSQLText(DelegatiDB->TextViewMic() + " ORDER BY CODPARTTR");
        q->Open();
        String r;
        for (q->First(); !q->Eof(); q->Next())
            r += (r.isEmpty() ? "" : ",") + q->Fields(0)->AsString();
        return r;
    };
    DelegatiDB->CodPart = 98001;
    // 0 is the empty choice and 98001 the partner's own delegate.
    EXPECT_EQ(coduri(), "0,98001");
    DelegatiDB->CodPart = 0;
    DelegatiDB->CodPartLnk = 98001;
    DelegatiDB->CodSediu = 98002;
    DelegatiDB->NeedFilterView = true;
    // The inactive 98003 is missing. Having no assignments is not read as having nobody to offer.
    EXPECT_EQ(coduri(), "0,98002,98004") << "nobody assigned: every active own delegate";
    // SEDII 0 lets 98002 serve all the partner's locations. 98004 has SEDII 1, so it serves only
    // those listed in the next insert, here location 98001.
    Exec("INSERT INTO nparttr_lnk (codparttrlnk, codpart, codparttr, sedii) VALUES (98001, 98001, 98002, 0), "
         "(98002, 98001, 98004, 1)");
    Exec("INSERT INTO nparttr_lnk1 (codparttrlnk1, codparttrlnk, codagenda) VALUES (98001, 98002, 98001)");
    EXPECT_EQ(coduri(), "0,98002") << "the second serves another location only";
    DelegatiDB->CodSediu = 98001;
    EXPECT_EQ(coduri(), "0,98002,98004");
    // the accessors
    EXPECT_TRUE(EsteDelegatulMEU(0));
    EXPECT_TRUE(EsteDelegatulMEU(98002));
    EXPECT_TRUE(EsteDelegatulMEU(987654));
    // Only a delegate known to belong to a partner is denied. Code 0 and a code that does not
    // exist both count as the firm's own.
    EXPECT_FALSE(EsteDelegatulMEU(98001));
    Exec("UPDATE nagenda SET transpclient = 2 WHERE codagenda = 98001");
    EXPECT_EQ(GetTipDelegat(98001), 2);
    EXPECT_EQ(GetTipDelegat(98002), 0) << "not set";
    EXPECT_EQ(GetTipDelegat(987654), 0);
    // one on a cash-register summary cannot go, like one on an invoice
    Exec("INSERT INTO sintezaemulare (codsinteza, delegat) VALUES (98001, 98002)");
    Exec("INSERT INTO iesiri (codies, delegat) VALUES (98002, 98004)");
    EXPECT_FALSE(DelegatiDB->CanDelete(98002));
    EXPECT_FALSE(DelegatiDB->CanDelete(98004));
    // 98003 appears on neither document, so it may go even though it is inactive.
    EXPECT_TRUE(DelegatiDB->CanDelete(98003));
    BrowseList l(conn, "SELECT codparttr FROM nparttr WHERE codpart = 0 ORDER BY codparttr", "PKG_DELEGATI");
    TQlvDBMasterTable *t = DelegatiDB->NPartTRTable;
    t->SetConnection(conn);
    t->SetCurrentView(&l);
    ASSERT_TRUE(l.Go(98002));
    t->Open();
    t->NetRefresh();
    shown.clear();
    // The table's delete applies the same rule as CanDelete and aborts with a message, so the row
    // is kept.
    EXPECT_THROW(t->NetDelete(), EAbort);
    EXPECT_EQ(shown, std::vector<String>{"Delegat folosit pe documente !"});
    // a new own delegate is active and needs a name
    t->NetAppend();
    EXPECT_EQ(t->FieldByName("CODPART")->AsInteger(), 0);
    EXPECT_EQ(t->FieldByName("ACTIV")->AsInteger(), 1);
    shown.clear();
    EXPECT_THROW(t->NetPost(), EAbort);
    EXPECT_EQ(shown, std::vector<String>{"Introdu nume delegat !"});
    t->NetCancel();
    t->SetCurrentView(nullptr);
    EXPECT_EQ(TFrmDelegati::LiteraMare(u'b'), u'B');
    // Characters without an upper case come back as they were.
    EXPECT_EQ(TFrmDelegati::LiteraMare(u'7'), u'7');
    while (DelegatiDB)
        TQlvDBModule::ReleaseModule(DelegatiDB);
}

// Checks the contact views with no partner set and with partner 98001 set, then the defaults of a
// new contact.
TEST_F(PartCard, ContactPersonsOfOnePartnerOrOfAll)
{
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, den_cont) VALUES (98001, 'RO12BTRL', 'Cont BT')");
    // This contact belongs to a bank account and has no partner. In the large view its FIRMA must
    // come from the account's name.
    Exec("INSERT INTO nperscontact (codpersc, codbankcont, nume, prenume, tip) VALUES (98002, 98001, 'Banca', 'Ana', 5)");
    TQlvDBModule::AllocModule(DBPersContact, &TDBPersContact::Make, conn);
    auto randuri = [&](TQlvDBDataViewInfo *v)
    {
        // The handler rewrites the view's SQL according to the partner in force, so it has to run
        // before the text is read. The placeholders left in the text are then removed, as they are
        // not valid SQL on their own.
        v->OnCustomizeSqlText(v);
        String sql = v->SQL()->Text();
        sql.replace("<and_filter>", "").replace("<owner>.", "");
        std::unique_ptr<TQlvDBSQLTable> q(new TQlvDBSQLTable(nullptr));
        q->SetConnection(conn);
        q->SetSQLText(sql);
        q->Open();
        QStringList r;
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName("CODPERSC")->AsLargeInt() >= 98000) // the sandbox's own contacts aside
                r << q->FieldByName("CODPERSC")->AsString() +
                         (q->FindField("FIRMA") ? "=" + q->FieldByName("FIRMA")->AsString() : String());
        // Sorted here so that the expected text does not depend on the view's own order.
        r.sort();
        return r.join(",");
    };
    EXPECT_EQ(randuri(DBPersContact->ViewMic), "98001,98002");
    EXPECT_EQ(randuri(DBPersContact->ViewMare), "98001=Alfa Distributie SRL,98002=Cont BT");
    DBPersContact->SetIntVar(TDBPersContact::VarPartener, 98001);
    // With the partner set, the bank's contact 98002 drops out.
    EXPECT_EQ(randuri(DBPersContact->ViewMic), "98001");
    EXPECT_EQ(randuri(DBPersContact->ViewMicContactPart), "98001");
    // a new contact belongs to the caller's partner
    BrowseList l(conn, "SELECT codpersc FROM nperscontact ORDER BY codpersc", "PKG_PERSCONTACT");
    TQlvDBMasterTable *t = DBPersContact->PersCTable;
    t->SetConnection(conn);
    t->SetCurrentView(&l);
    t->Open();
    t->NetAppend();
    EXPECT_EQ(t->FieldByName("TIP")->AsInteger(), 1);
    EXPECT_EQ(t->FieldByName("CODPART")->AsInteger(), 98001);
    t->NetCancel();
    t->SetCurrentView(nullptr);
    while (DBPersContact)
        TQlvDBModule::ReleaseModule(DBPersContact);
}

// Edits one location through its form and checks that settings which depend on another field are
// cleared and disabled together with it. It also checks that the minimum order follows the chosen
// partner.
TEST_F(PartCard, TheLocationFormKeepsItsExchangeSettingsConsistent)
{
    Exec("UPDATE npart SET valmincmd = 150, cantmincmd = 3 WHERE codpart = 98001");
    Exec("INSERT INTO npart (codpart, den_part, valmincmd, cantmincmd) VALUES (98002, 'Gama SRL', 900, 12)");
    // Starts with both dependent settings filled in, the cumulation and the partner identifier, so
    // that their clearing can be seen.
    Exec("UPDATE nagenda SET edi_exptip = 3, edi_expcumul = 1, edi_parttip = 1, edi_partid = 'X77' WHERE codagenda = "
         "98001");
    TQlvDBModule::AllocModule(DBAgenda, &TDBAgenda::Make, conn);
    BrowseList l(conn, "SELECT codagenda FROM nagenda ORDER BY codagenda", "PKG_AGENDA");
    TQlvDBMasterTable *a = DBAgenda->AgendaTable;
    a->SetConnection(conn);
    a->SetCurrentView(&l);
    ASSERT_TRUE(l.Go(98001));
    a->Open();
    a->NetRefresh();
    {
        TFrmAgenda f(nullptr);
        f.MainSource()->SetDataSet(a);
        // Loads the partner's minimum order into the form's own NPart dataset, apart from the
        // location record being edited.
        f.GetCantMinCmd(98001);
        EXPECT_EQ(f.NPart->FieldByName("VALMINCMD")->AsFloat(), 150);
        f.ActiveazaEDI();
        EXPECT_TRUE(f.cbExpCumul->Enabled());
        EXPECT_TRUE(f.edPartId->Enabled());
        a->NetEdit();
        a->FieldByName("EDI_EXPTIP")->SetAsInteger(2); // XML_EDINET to XML_TECNET
        // Changing the export type from 3 to 2 must reset the value as well as disable the box;
        // otherwise a setting the user can no longer reach would be saved.
        EXPECT_EQ(a->FieldByName("EDI_EXPCUMUL")->AsInteger(), 0) << "fara cumulare";
        EXPECT_FALSE(f.cbExpCumul->Enabled());
        a->FieldByName("EDI_PARTTIP")->SetAsInteger(3); // Specific to GLN
        EXPECT_TRUE(a->FieldByName("EDI_PARTID")->IsNull());
        EXPECT_FALSE(f.edPartId->Enabled());
        a->FieldByName("CODPART")->SetAsInteger(98002);
        EXPECT_EQ(f.NPart->FieldByName("VALMINCMD")->AsFloat(), 900);
        EXPECT_EQ(f.NPart->FieldByName("CANTMINCMD")->AsFloat(), 12);
        a->FieldByName("CODPART")->SetAsInteger(987654);
        EXPECT_TRUE(f.NPart->IsEmpty()) << "an unknown partner leaves the minimum order empty";
        a->NetCancel();
        // The form is unhooked from the table before it goes out of scope, since the table lives
        // on after it.
        f.MainSource()->SetDataSet(nullptr);
    }
    a->SetCurrentView(nullptr);
    while (DBAgenda)
        TQlvDBModule::ReleaseModule(DBAgenda);
}

// A class symbol holds the whole path, as in C.I.M under C.I under C. The form edits just the last
// part and adds a subclass under the selected class.
TEST_F(PartCard, TheClassCardEditsTheLastPartAndAddsSubclassesUnderTheCurrent)
{
    Exec("INSERT INTO nclasep (codclasep, den_clasep, simbol, nivel, codparinte) VALUES "
         "(98001, 'Clienti', 'C', 1, 0), (98002, 'Interni', 'C.I', 2, 98001), (98003, 'Mari', 'C.I.M', 3, 98002)");
    TQlvDBModule::AllocModule(DBNClasePart, &TDBNClasePart::Make, conn);
    BrowseList l(conn, "SELECT codclasep, codparinte, simbol FROM nclasep ORDER BY simbol", "PKG_CLASEPART");
    TQlvDBMasterTable *t = DBNClasePart->DBMClasePart;
    t->SetConnection(conn);
    t->SetCurrentView(&l);
    ASSERT_TRUE(l.Go(98003));
    t->Open();
    t->NetRefresh();
    {
        TFrmClasePart f(nullptr);
        f.MainSource()->SetDataSet(t);
        t->NetEdit();
        // The table was put into edit directly, so the form's reaction to that operation is called
        // by hand, as it is after the cancels below.
        f.ClaseArtFrmAfterOperation(nopEdit);
        // Of C.I.M only M is offered for editing, and the tree is locked so that the current class
        // cannot change meanwhile.
        EXPECT_EQ(t->FieldByName("SIMBOL")->AsString(), "M");
        EXPECT_FALSE(f.tvClasa->Enabled());
        t->NetCancel();
        f.ClaseArtFrmAfterOperation(nopCancel);
        ASSERT_TRUE(l.Go(98002));
        t->NetRefresh();
        // The tree gets a single node made by hand, which must be selected because the new
        // subclass is attached to the selected node.
        f.tvClasa->Items()->Add(nullptr, "C.I");
        f.tvClasa->SetSelected(f.tvClasa->Items()->Item(0));
        f.btSubclasaClick();
        EXPECT_FALSE(f.btSubclasa->Enabled()) << "until the new class is saved or given up";
        // The parent, 98002, is on level 2, so the new class gets level 3 and the parent's code.
        EXPECT_EQ(t->FieldByName("NIVEL")->AsInteger(), 3);
        EXPECT_EQ(t->FieldByName("CODPARINTE")->AsInteger(), 98002);
        EXPECT_TRUE(f.tvClasa->Selected()->Text().endsWith(".???")) << f.tvClasa->Selected()->Text().toStdString();
        t->NetCancel();
        f.ClaseArtFrmAfterOperation(nopCancel);
        EXPECT_TRUE(f.btSubclasa->Enabled());
        f.MainSource()->SetDataSet(nullptr);
    }
    // a class with subclasses is no partner's class
    EXPECT_FALSE(TFrmPart(nullptr).ClasaValida(98002));
    // 98003 has no subclasses, so a partner may be put in it; 98002 is refused because 98003 lies
    // under it.
    EXPECT_TRUE(TFrmPart(nullptr).ClasaValida(98003));
    t->SetCurrentView(nullptr);
    while (DBNClasePart)
        TQlvDBModule::ReleaseModule(DBNClasePart);
}

// Looking up a locality may also create it. The name and county are matched without regard to
// case, an unknown name without a county gives 0, and one with a known county is added.
TEST_F(PartCard, ALocalityIsResolvedByNameAndCounty)
{
    Exec("INSERT INTO njudet (codjudet, den_judet) VALUES (98001, 'Sibiu') ON CONFLICT DO NOTHING");
    Exec("UPDATE nlocalit SET codjudet = 98001 WHERE codlocalit = 98001");
    EXPECT_EQ(GetCodLocalit("sibiu", "SIBIU", "", ""), 98001);
    EXPECT_EQ(GetCodLocalit("Nicaieri", "", "", ""), 0) << "no county to add it under";
    const int64_t nou = GetCodLocalit("Cisnadie", "Sibiu", "", "");
    EXPECT_GT(nou, 0) << "added under its county";
    // The second call must return the code just created; a new one would mean that each lookup
    // adds a duplicate.
    EXPECT_EQ(GetCodLocalit("Cisnadie", "Sibiu", "", ""), nou);
}
