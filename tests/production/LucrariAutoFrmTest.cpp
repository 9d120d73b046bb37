// Work types, interventions, car makes and models, technological operations through their cards over the sandbox:
// the qualified persons and "Toti angajatii", the save checks of each family, the accidental intervention's panels,
// the models of a make, the operations' codes, subunits, lookups and hours, their materials taken into an order
// line, the work type and the operation opened by their document types, and the cards' pictures.
#include "production/recipes/NInterventiiAutoDB.h"
#include "production/recipes/NInterventiiAutoFrm.h"
#include "production/recipes/NMarciAutoDB.h"
#include "production/recipes/NMarciAutoFrm.h"
#include "production/recipes/NModeleAutoDB.h"
#include "production/recipes/NModeleAutoFrm.h"
#include "production/recipes/NOperatiiDB.h"
#include "production/recipes/NTipLucrariDB.h"
#include "production/recipes/OperatiiFrm.h"
#include "production/recipes/TipLucrariFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/FrameworkHooks.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"

#include <QTemporaryDir>

#include <functional>
#include <set>
#include <vector>

// Drives data modules and their modal cards over a sandbox database. A test seeds rows by SQL,
// allocates a module, opens one of its views through PeFisa, changes fields in the module's tables
// while the card is up, posts through Salveaza and reads the stored rows back with Val. Messages
// go into a list instead of a dialog, so a refused save can be compared by its text. Views that
// depend on module state, such as the work type or the make, have their SQL rebuilt after that
// state is set and before Coduri runs it.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// The modules, the helpers and Val share one connection, so what a card posts can be read at once
// by the checks. The framework's session is global state: SetUp fills it for user 1, and TearDown
// releases the modules and puts the user code back to 0.
class ServiceData : public DataFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the connection and everything
        // built on it live inside its span.
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        Qlv_ApplicationDataPath = dir.path() + "/";
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        // The globals are set after the connection is open, and the user's rights are loaded once
        // the user code is known. The registrations that the document-type tests rely on follow.
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        g_SetDefID = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        InregistreazaLucrariAuto();
        InregistreazaOperatii();
        // Stands in for the message box: the text is kept in shown and 1 is given as the answer,
        // so no dialog waits for a user. The lambda holds this, which is why TearDown clears the
        // hook before the fixture goes away.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        // The form has no owner, so the fixture must delete it. It serves as the application's
        // main form while the cards are shown.
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        // The views go before the modules they were taken from, and both go before the connection
        // is given up by the base fixture.
        views.clear();
        // Releases until the global pointer is null. A module taken more than once, by the test
        // and by the document layer for instance, is let go completely, and one the test never
        // allocated is skipped.
        while (OperatiiDB)
            TQlvDBModule::ReleaseModule(OperatiiDB);
        while (TipLucrariDB)
            TQlvDBModule::ReleaseModule(TipLucrariDB);
        while (InterventiiAutoDB)
            TQlvDBModule::ReleaseModule(InterventiiAutoDB);
        while (DBModeleAuto)
            TQlvDBModule::ReleaseModule(DBModeleAuto);
        while (DBMarciAuto)
            TQlvDBModule::ReleaseModule(DBMarciAuto);
        // Detached before the delete, so that the application does not keep a pointer to a
        // destroyed form.
        Application->SetMainForm(nullptr);
        delete main;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        g_SetDefID = 0;
        DataFixture::TearDown();
    }
    // Values come back as text, so numbers are compared as strings ("45") or converted by the
    // caller. Several values are joined within the SQL itself to be checked at one go.
    String Val(const String &sql) { return Scalar(conn, sql); }
    // The first value of a statement written for the client (its owner marks resolved).
    String ValClient(const String &sql)
    {
        // The statement goes through the framework's own table class instead of Scalar, because
        // the text of a view has marks that the server would not understand. No row gives an empty
        // string.
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(sql);
        q.Open();
        return q.Eof() ? String() : q.Fields(0)->AsString();
    }
    // The card of view Info on record Cod (0: a new one), Body run while it shows.
    template <class F>
    void PeFisa(TQlvDBDataViewInfo *Info, int64_t Cod, const std::function<void(F *)> &Body, int Ident = 0)
    {
        // The view is kept in the fixture's list and not in a local, so it is still there after
        // the card closes and is freed in TearDown.
        views.emplace_back(Info->GetView(Ident));
        if (!views.back()->Active())
            views.back()->Open();
        // The checks in Body run only if a card appears. Without this flag a card that never
        // opened would leave the test green with nothing checked.
        bool vazut = false;
        // The handler has to be in place before the record is opened below, since that call
        // returns only after the modal card has closed.
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                vazut = true;
                auto *c = dynamic_cast<F *>(&f);
                ASSERT_NE(c, nullptr);
                // Lets the queued events run, so that Body finds the controls already following
                // the record.
                h.ProcessMessages();
                Body(c);
                f.SetModalResult(mrOk);
            });
        if (Cod)
            Info->EditOneRecord(Ident, nullptr, 0, Cod, true, false, nullptr);
        else
            Info->AddOneRecord(Ident, nullptr, false, nullptr);
        // If no card came up, the first message shown is printed, as it is likely to tell why the
        // record could not be opened.
        EXPECT_TRUE(vazut) << (shown.empty() ? std::string() : shown[0].toStdString());
    }
    // Saves a card's record: the last message of a refusal, empty when saved.
    String Salveaza(TQlvDBMasterTable *t)
    {
        // Cleared first, so that the message returned belongs to this save and not to an earlier
        // step.
        shown.clear();
        try
        {
            // A refusal arrives as EAbort, after its message went through the hook. Any other
            // exception is not caught here and fails the test.
            t->NetPost();
        }
        catch (const EAbort &)
        {
            // An abort without a message gives "<abort>", because an empty string would read as a
            // successful save.
            return shown.empty() ? String("<abort>") : shown.back();
        }
        return String();
    }
    // The first column of a view's rows (its filter markers left empty).
    std::set<int64_t> Coduri(TQlvDBDataViewInfo *v)
    {
        // The markers are places where a filter is put in and are not SQL, so they are removed
        // from a copy of the text. The replacement is told to ignore nothing, hence the two
        // spellings of the where marker. The view is read as it stands: when it depends on module
        // state, the caller rebuilds its SQL first.
        String s = v->SQL()->Text();
        for (const char *m : {"<where_filter>", "<and_filter>", "<WHERE_filter>"})
            s = StringReplace(s, m, "", {rfReplaceAll});
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(s);
        q.Open();
        // A set, so that the comparisons do not depend on the order of the rows.
        std::set<int64_t> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.Fields(0)->AsLargeInt());
        return r;
    }
    void Persoana(int64_t Cod, const char *Nume)
    {
        conn->ExecSQL("INSERT INTO npers (codpers, nume, prenume) VALUES (" + IntToStr(Cod) + ", '" + Nume +
                      "', 'Ion')");
    }
    // A person row as the persons' search gives it.
    std::unique_ptr<TQlvDBSQLTable> RandPersoana(int64_t Cod)
    {
        // The query is returned open, on its first row, and belongs to the caller. An unknown key
        // gives an open query with no rows.
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(conn);
        q->SetSQLText("SELECT codpers, nume, prenume FROM npers WHERE codpers = " + IntToStr(Cod));
        q->Open();
        return q;
    }

    // The application data path points here, so files written there by a test disappear with the
    // fixture.
    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    TForm *main = nullptr;
    Harness h;
    // Messages in the order they were shown. Salveaza empties it; a test that checks messages
    // outside a save has to empty it itself.
    std::vector<String> shown;
    // Owns the views opened by PeFisa until TearDown, where they are the first to go.
    std::vector<std::unique_ptr<TDataSet>> views;
};
} // namespace

// The persons listed for a work type are saved with it; "Toti angajatii" deletes them, locks the buttons, and the
// qualified persons' view lists everybody.
TEST_F(ServiceData, AWorkTypeForAllEmployeesHasNoPersonLinesAndListsEverybody)
{
    Persoana(98801, "Popescu");
    Persoana(98802, "Ionescu");
    // The third person is never put on the work type's list, so finding 98803 later proves that
    // the view no longer follows the list.
    Persoana(98803, "Georgescu");
    TQlvDBModule::AllocModule(TipLucrariDB, &TTipLucrariDB::Make, conn);
    TTipLucrariDB *m = TipLucrariDB;
    PeFisa<TFrmTipLucrari>(m->ViewMare, 0,
                           [&](TFrmTipLucrari *f)
                           {
                               EXPECT_EQ(f->Caption(), String("Tip lucrare"));
                               m->TipLucrari->FieldByName("Denumire")->SetAsString("Vopsitorie");
                               // The temporary query lives until the end of the whole statement,
                               // so the row passed by pointer is valid during the call.
                               EXPECT_TRUE(f->PersoanaAleasa(RandPersoana(98801).get()));
                               EXPECT_TRUE(f->PersoanaAleasa(RandPersoana(98802).get()));
                               // a person already listed is refused
                               EXPECT_FALSE(f->PersoanaAleasa(RandPersoana(98801).get()));
                               // Two persons accepted and one refused: the repeated 98801 must not
                               // have left a line behind.
                               EXPECT_EQ(m->TipLucrari1->RecordCount(), 2);
                               EXPECT_EQ(Salveaza(m->TipLucrari), "");
                           });
    // The key is given at saving, so it is looked up by name. A missing row converts to 0, which
    // the next check stops on.
    const int64_t cod = Val("SELECT codtiplucrare FROM tiplucrarisa WHERE denumire = 'Vopsitorie'").toLongLong();
    ASSERT_GT(cod, 0);
    EXPECT_EQ(Val("SELECT string_agg(codpers::text, ',' ORDER BY codpers) FROM tiplucrarisa1 WHERE codtiplucrare = " +
                  IntToStr(cod)),
              "98801,98802");
    // The work type has to be set before the SQL is customized, as the persons' view is built for
    // the module's current work type.
    m->TipLucrare = cod;
    m->ViewMicPers->OnCustomizeSqlText(m->ViewMicPers);
    EXPECT_EQ(Coduri(m->ViewMicPers), (std::set<int64_t>{98801, 98802}));

    PeFisa<TFrmTipLucrari>(m->ViewMare, cod,
                           [&](TFrmTipLucrari *f)
                           {
                               EXPECT_EQ(m->TipLucrari1->RecordCount(), 2);
                               EXPECT_EQ(m->TipLucrari1->FieldByName("Nume")->AsString(), String("Popescu"));
                               EXPECT_TRUE(f->bAdd->Enabled());
                               // Setting the field is enough, with no click on a control: the
                               // lines drop from 2 to 0 and both buttons are locked before
                               // anything is saved. The database is checked only after the post,
                               // where the stored lines must be gone too.
                               m->TipLucrari->FieldByName("Toti")->SetAsInteger(1);
                               EXPECT_EQ(m->TipLucrari1->RecordCount(), 0);
                               EXPECT_FALSE(f->bAdd->Enabled());
                               EXPECT_FALSE(f->bDel->Enabled());
                               EXPECT_EQ(Salveaza(m->TipLucrari), "");
                           });
    EXPECT_EQ(Val("SELECT count(*) FROM tiplucrarisa1 WHERE codtiplucrare = " + IntToStr(cod)), "0");
    EXPECT_EQ(Val("SELECT toti FROM tiplucrarisa WHERE codtiplucrare = " + IntToStr(cod)), "1");
    // TipLucrare still holds this work type and the test does not customize the SQL again. The
    // result is compared with the number of rows in npers, because the sandbox may hold persons of
    // its own.
    const std::set<int64_t> toti = Coduri(m->ViewMicPers);
    EXPECT_EQ(int64_t(toti.size()), Val("SELECT count(*) FROM npers").toLongLong());
    EXPECT_TRUE(toti.count(98803));
}

// The document layer opens a work type as document type 522 in its card, on that record.
TEST_F(ServiceData, AWorkTypeOpensAsItsDocumentType)
{
    // No module is allocated in this test: the document layer has to bring up the module as well
    // as the card.
    conn->ExecSQL("INSERT INTO tiplucrarisa (codtiplucrare, denumire, toti) VALUES (98811, 'Tinichigerie', 0)");
    String vazut;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            // The name is read only if the card is of the right class and its module exists. In
            // any other case vazut stays empty and the final comparison fails.
            if (dynamic_cast<TFrmTipLucrari *>(&f) && TipLucrariDB)
                vazut = TipLucrariDB->TipLucrari->FieldByName("Denumire")->AsString();
            f.SetModalResult(mrCancel);
        });
    DeschideEditForm(nullptr, 98811, TTipLucrariDB::TipDoc);
    EXPECT_EQ(vazut, String("Tinichigerie"));
}

// Saving an intervention: equipment needs its service and then its recipe; every intervention needs its name.
TEST_F(ServiceData, AnInterventionIsSavedOnlyWithWhatItsKindNeeds)
{
    // The recipe that the equipment cases point to, with the same key 98821 as in the table of
    // cases.
    conn->ExecSQL("INSERT INTO prodcomp (codprodcomp, codobiect, obs, operat) VALUES (98821, 0, 'Revizie', 1)");
    struct Caz
    {
        // A 0 in serviciu or reteta means that the field is left as the new record has it. An
        // empty mesaj means that the save must succeed.
        const char *nume;
        int tip;
        const char *denumire;
        int64_t serviciu, reteta;
        const char *mesaj;
    };
    // Each refused equipment case lacks a single thing, so its message can come only from that
    // check. The last case has neither service nor recipe and is still saved, which shows that
    // these are asked of equipment alone.
    const Caz cazuri[] = {
        {"equipment without service", 1, "Revizie pompa", 0, 98821, "Alege serviciu"},
        {"equipment without recipe", 1, "Revizie pompa", 1, 0, "Alege reteta serviciului"},
        {"equipment without name", 1, "", 1, 98821, "Introdu denumire"},
        {"vehicle without name", 0, "", 0, 0, "Introdu denumire"},
        {"equipment complete", 1, "Revizie pompa", 1, 98821, ""},
        {"vehicle without service or recipe", 0, "Schimb ulei", 0, 0, ""},
    };
    TQlvDBModule::AllocModule(InterventiiAutoDB, &TInterventiiAutoDB::Make, conn);
    TInterventiiAutoDB *m = InterventiiAutoDB;
    for (const Caz &c : cazuri)
    {
        // The kind is chosen by the view through which the record is added, ViewMareU for
        // equipment and ViewMare for vehicles. The test never sets Tip, it only checks that the
        // new record already has it.
        PeFisa<TInterventiiAutoFrm>(c.tip ? m->ViewMareU : m->ViewMare, 0,
                                    [&](TInterventiiAutoFrm *f)
                                    {
                                        TDataSet *d = m->InterventiiTable;
                                        EXPECT_EQ(d->FieldByName("Tip")->AsInteger(), c.tip) << c.nume;
                                        EXPECT_EQ(d->FieldByName("PerTip")->AsInteger(), 1) << c.nume;
                                        EXPECT_EQ(f->Caption(), String(c.tip ? "Interventii utilaje" : "Interventii auto"));
                                        d->FieldByName("Denumire")->SetAsString(c.denumire);
                                        if (c.serviciu)
                                            d->FieldByName("Serviciu")->SetAsLargeInt(c.serviciu);
                                        if (c.reteta)
                                            d->FieldByName("CodReteta")->SetAsLargeInt(c.reteta);
                                        EXPECT_EQ(Salveaza(m->InterventiiTable), String(c.mesaj)) << c.nume;
                                        // A refused record is still being edited, so it is dropped
                                        // before the card closes and the next case starts with a
                                        // fresh one.
                                        if (*c.mesaj)
                                            m->InterventiiTable->NetCancel();
                                    });
        // Stored as kind/recipe/accidental: "1/98821/0" for the equipment and "0/0/0" for the
        // vehicle, whose unset recipe is read as 0. The name finds the right row because the
        // refused cases with the same name left none.
        if (!*c.mesaj)
            EXPECT_EQ(Val(String("SELECT tip || '/' || COALESCE(codreteta, 0) || '/' || accidentala FROM "
                                 "ninterventiiauto WHERE denumire = '") +
                          c.denumire + "'"),
                      IntToStr(c.tip) + "/" + IntToStr(c.reteta) + "/0")
                << c.nume;
    }
    // the equipment views list only equipment, the vehicle views only vehicles
    const int64_t pompa = Val("SELECT codinterventiiauto FROM ninterventiiauto WHERE denumire = 'Revizie pompa'").toLongLong();
    const int64_t ulei = Val("SELECT codinterventiiauto FROM ninterventiiauto WHERE denumire = 'Schimb ulei'").toLongLong();
    // Each view is checked both ways, since a view that listed everything would pass the positive
    // checks alone.
    EXPECT_TRUE(Coduri(m->ViewMicU).count(pompa));
    EXPECT_FALSE(Coduri(m->ViewMicU).count(ulei));
    EXPECT_TRUE(Coduri(m->ViewMic).count(ulei));
    EXPECT_FALSE(Coduri(m->ViewMic).count(pompa));
}

// An accidental intervention hides the periodicity and warning panels at once and is reported accidental.
TEST_F(ServiceData, AnAccidentalInterventionHidesItsPanels)
{
    // Both start as not accidental. The first is changed in the card below, the second stays as a
    // control.
    conn->ExecSQL("INSERT INTO ninterventiiauto (codinterventiiauto, denumire, tip, accidentala) VALUES "
                  "(98831, 'Avarie', 0, 0), (98832, 'Periodica', 0, 0)");
    TQlvDBModule::AllocModule(InterventiiAutoDB, &TInterventiiAutoDB::Make, conn);
    TInterventiiAutoDB *m = InterventiiAutoDB;
    PeFisa<TInterventiiAutoFrm>(m->ViewMare, 98831,
                                [&](TInterventiiAutoFrm *f)
                                {
                                    // Seen visible first, so that the hiding below is the effect
                                    // of the field's change and not the card's initial state.
                                    EXPECT_TRUE(f->PPeriodicitate->Visible());
                                    EXPECT_EQ(f->LContor->Caption(), String("km"));
                                    // The panels are checked right after the assignment, with no
                                    // events processed in between: they must follow the field
                                    // itself and not wait for the save.
                                    m->InterventiiTable->FieldByName("Accidentala")->SetAsInteger(1);
                                    EXPECT_FALSE(f->PPeriodicitate->Visible());
                                    EXPECT_FALSE(f->PAtentionare->Visible());
                                    EXPECT_EQ(Salveaza(m->InterventiiTable), "");
                                });
    // Answered from what was saved. A key without a record, 98839, counts as not accidental.
    EXPECT_TRUE(IsAccidentala(98831));
    EXPECT_FALSE(IsAccidentala(98832));
    EXPECT_FALSE(IsAccidentala(98839));
    // Opened again, the card must hide the panels from the stored value, with no change of the
    // field to set it off.
    PeFisa<TInterventiiAutoFrm>(m->ViewMare, 98831,
                                [&](TInterventiiAutoFrm *f)
                                {
                                    EXPECT_FALSE(f->PPeriodicitate->Visible());
                                    EXPECT_FALSE(f->PAtentionare->Visible());
                                    m->InterventiiTable->NetCancel();
                                });
}

// A make needs its name; a model its make, then its name; the models' lookup lists a make's models, or all.
TEST_F(ServiceData, MakesAndModelsNeedTheirNamesAndTheModelsFollowTheMake)
{
    TQlvDBModule::AllocModule(DBMarciAuto, &TDBMarciAuto::Make, conn);
    TQlvDBModule::AllocModule(DBModeleAuto, &TDBModeleAuto::Make, conn);
    // The empty name comes first and must be refused; the two makes saved after it are used by the
    // models below.
    for (const char *marca : {"", "Dacia", "Ford"})
        PeFisa<TFrmMarciAuto>(DBMarciAuto->ViewMare, 0,
                              [&](TFrmMarciAuto *f)
                              {
                                  EXPECT_EQ(f->Caption(), String("Marci auto"));
                                  DBMarciAuto->MarcaTable->FieldByName("Marca")->SetAsString(marca);
                                  EXPECT_EQ(Salveaza(DBMarciAuto->MarcaTable),
                                            String(*marca ? "" : "Nu ai introdus Marca automobilului !"));
                                  if (!*marca)
                                      DBMarciAuto->MarcaTable->NetCancel();
                              });
    const int64_t dacia = Val("SELECT codmarciauto FROM nmarciauto WHERE marca = 'Dacia'").toLongLong();
    const int64_t ford = Val("SELECT codmarciauto FROM nmarciauto WHERE marca = 'Ford'").toLongLong();
    ASSERT_GT(dacia, 0);
    struct Caz
    {
        int64_t marca;
        const char *model, *mesaj;
    };
    // A make of 0 leaves the field unset. The first case lacks only the make and the second only
    // the model's name, so each message belongs to one check. The last two put one model under
    // each make, which the lookup below needs.
    const Caz cazuri[] = {{0, "Logan", "Nu ai introdus Marca automobilului !"},
                          {dacia, "", "Nu ai introdus modelul automobilului ``"},
                          {dacia, "Logan", ""},
                          {ford, "Focus", ""}};
    for (const Caz &c : cazuri)
        PeFisa<TFrmModeleAuto>(DBModeleAuto->ViewMare, 0,
                               [&](TFrmModeleAuto *f)
                               {
                                   EXPECT_EQ(f->Caption(), String("Model Auto"));
                                   TDataSet *d = DBModeleAuto->ModelTable;
                                   if (c.marca)
                                       d->FieldByName("CodMarciAuto")->SetAsLargeInt(c.marca);
                                   d->FieldByName("Model")->SetAsString(c.model);
                                   EXPECT_EQ(Salveaza(DBModeleAuto->ModelTable), String(c.mesaj)) << c.model;
                                   if (*c.mesaj)
                                       DBModeleAuto->ModelTable->NetCancel();
                               });
    // The order is by model, so Focus comes before Logan whatever the order of the makes. The
    // exact text also shows that the refused cases stored no model under a make.
    EXPECT_EQ(Val("SELECT string_agg(k.marca || ' ' || m.model, ',' ORDER BY m.model) FROM nmodeleauto m JOIN "
                  "nmarciauto k ON k.codmarciauto = m.codmarciauto"),
              "Ford Focus,Dacia Logan");
    const int64_t logan = Val("SELECT codmodeleauto FROM nmodeleauto WHERE model = 'Logan'").toLongLong();
    const int64_t focus = Val("SELECT codmodeleauto FROM nmodeleauto WHERE model = 'Focus'").toLongLong();
    // 0 stands for all makes. The SQL is customized again after every change of CodMarca, because
    // the view's text is made from the value held at that moment.
    DBModeleAuto->CodMarca = 0;
    DBModeleAuto->ViewMic->OnCustomizeSqlText(DBModeleAuto->ViewMic);
    EXPECT_EQ(Coduri(DBModeleAuto->ViewMic), (std::set<int64_t>{logan, focus}));
    DBModeleAuto->CodMarca = dacia;
    DBModeleAuto->ViewMic->OnCustomizeSqlText(DBModeleAuto->ViewMic);
    EXPECT_EQ(Coduri(DBModeleAuto->ViewMic), (std::set<int64_t>{logan}));
}

// The equipment intervention's and the work type's cards as the user sees them.
TEST_F(ServiceData, TheCardsPictures)
{
    // Keys and values are fixed, so the card shows the same content at each run and can be
    // compared with a stored picture.
    conn->ExecSQL("INSERT INTO ninterventiiauto (codinterventiiauto, denumire, tip, accidentala, pertip, perdurata, "
                  "perkm, atentionarezile, atentionarekm) VALUES (98841, 'Revizie compresor', 1, 0, 2, 90, 0, 10, 0)");
    conn->ExecSQL("INSERT INTO tiplucrarisa (codtiplucrare, denumire, clasalucrari, toti) VALUES "
                  "(98842, 'Electrica', 'Doar autorizati', 0)");
    Persoana(98843, "Marin");
    conn->ExecSQL("INSERT INTO tiplucrarisa1 (codtiplucrare1, codtiplucrare, codpers) VALUES (98844, 98842, 98843)");
    // Pending events are processed before the grab, so that the card is painted in its final
    // state. On a mismatch the reason filled in by the comparison is printed with the file's name.
    const auto poza = [&](TForm *f, const char *fisier)
    {
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/" + fisier, &why)) << fisier << ": "
                                                                                             << why.toStdString();
    };
    TQlvDBModule::AllocModule(InterventiiAutoDB, &TInterventiiAutoDB::Make, conn);
    PeFisa<TInterventiiAutoFrm>(InterventiiAutoDB->ViewMareU, 98841,
                                [&](TInterventiiAutoFrm *f)
                                {
                                    poza(f, "interventie_utilaj.png");
                                    // The record was opened only to be looked at, so the edit is
                                    // dropped before the card closes.
                                    InterventiiAutoDB->InterventiiTable->NetCancel();
                                });
    TQlvDBModule::AllocModule(TipLucrariDB, &TTipLucrariDB::Make, conn);
    PeFisa<TFrmTipLucrari>(TipLucrariDB->ViewMare, 98842,
                           [&](TFrmTipLucrari *f)
                           {
                               poza(f, "tip_lucrare.png");
                               TipLucrariDB->TipLucrari->NetCancel();
                           });
}

namespace
{
// An operation as stored: key, code, name, subunit (0: none), work type, class, active, minutes.
void Operatie(TQlvSQLConnection *c, int64_t Cod, const char *CodExtern, const char *Den, int64_t Sub = 0,
              int64_t TipLucrare = 0, int64_t Clasa = 0, int Activ = 1, int Minute = 0)
{
    // An empty code and a subunit of 0 are stored as NULL, while work type, class and minutes keep
    // their 0. For example (98902, "", "Fara cod") becomes an active operation with NULL code,
    // NULL subunit and 0 minutes.
    c->ExecSQL("INSERT INTO noper (codop, codextern, denumire, subunitatea, codtiplucrare, clasaop, activ, durata) "
               "VALUES (" +
               IntToStr(Cod) + ", " + (*CodExtern ? "'" + String(CodExtern) + "'" : String("NULL")) + ", '" + Den +
               "', " + (Sub ? IntToStr(Sub) : String("NULL")) + ", " + IntToStr(TipLucrare) + ", " + IntToStr(Clasa) +
               ", " + IntToStr(Activ) + ", " + IntToStr(Minute) + ")");
}
} // namespace

// The operation's code: an empty one is never a duplicate, one differing only in letter case is, an operation does
// not count itself; the name comes first.
TEST_F(ServiceData, AnOperationsCodeIsUniqueWhateverTheLetterCase)
{
    Operatie(conn, 98901, "AB1", "Strunjire");
    Operatie(conn, 98902, "", "Fara cod");
    TQlvDBModule::AllocModule(OperatiiDB, &TOperatiiDB::Make, conn);
    TOperatiiDB *m = OperatiiDB;
    // The module asks for program constants through this function. Answering 0 for every name
    // keeps "OpRetSubunit" off and makes the test independent of the sandbox's settings.
    m->Constanta = [](const String &) -> int64_t { return 0; };
    struct Caz
    {
        const char *nume;
        int64_t cod;
        const char *codExtern, *denumire, *mesaj;
    };
    // 98901 holds "AB1", so a new "ab1" is a duplicate, but the same "ab1" is accepted on 98901
    // itself. The empty code is tried while 98902 already has none. "Frezare" is refused with the
    // first code and saved only by the third case.
    const Caz cazuri[] = {
        {"another's code in lower case", 0, "ab1", "Frezare", "Cod operatie duplicat in baza de date !"},
        {"no name", 0, "XY9", "", "Introdu denumirea operatiei !"},
        {"an empty code beside another empty one", 0, "", "Frezare", ""},
        {"its own code saved again", 98901, "ab1", "Strunjire fina", ""},
    };
    for (const Caz &c : cazuri)
        PeFisa<TFrmOperatii>(m->ViewMareQuelvar, c.cod,
                             [&](TFrmOperatii *f)
                             {
                                 EXPECT_EQ(f->Caption(), String("Operatie tehnologica"));
                                 TDataSet *d = m->NOper;
                                 // Three defaults of a new record in one number: active, kind and
                                 // billable, each 1, give 111. In a failure the wrong digit tells
                                 // the field, so 101 would mean that the kind is not 1.
                                 if (!c.cod)
                                     EXPECT_EQ(d->FieldByName("Activ")->AsInteger() * 100 +
                                                   d->FieldByName("Tip")->AsInteger() * 10 +
                                                   d->FieldByName("Facturabil")->AsInteger(),
                                               111)
                                         << c.nume;
                                 d->FieldByName("CodExtern")->SetAsString(c.codExtern);
                                 d->FieldByName("Denumire")->SetAsString(c.denumire);
                                 EXPECT_EQ(Salveaza(m->NOper), String(c.mesaj)) << c.nume;
                                 if (*c.mesaj)
                                     m->NOper->NetCancel();
                             });
    // A NULL code and an empty one both read as "-", so either way of storing no code is accepted.
    // "Strunjire" is searched for although it must be missing: its presence would mean that the
    // edit had not renamed 98901.
    EXPECT_EQ(Val("SELECT string_agg(COALESCE(NULLIF(codextern, ''), '-') || ':' || denumire, ',' ORDER BY denumire) FROM noper "
                  "WHERE denumire IN ('Frezare', 'Strunjire fina', 'Strunjire')"),
              "-:Frezare,ab1:Strunjire fina");
}

// With "OpRetSubunit" a new operation belongs to the session's subunit, never to 1; the views show the common
// operations and the session's own; without the constant nothing is narrowed.
TEST_F(ServiceData, OperationsOfASubunit)
{
    Operatie(conn, 98911, "S0", "Comuna");
    Operatie(conn, 98912, "S2", "A doua", 2);
    Operatie(conn, 98913, "S3", "A treia", 3);
    TQlvDBModule::AllocModule(OperatiiDB, &TOperatiiDB::Make, conn);
    TOperatiiDB *m = OperatiiDB;
    // Captured by reference, so the assignments further down change the module's next answer
    // without installing the function again.
    int64_t constanta = 1;
    m->Constanta = [&constanta](const String &s) -> int64_t { return s == "OpRetSubunit" ? constanta : 0; };
    // The view's text depends on the constant and on the session's subunit, so it is rebuilt at
    // each call. Only the three keys of this test are kept, as the sandbox may have operations of
    // its own.
    const auto vazute = [&]
    {
        m->Make_Sql_Views(m->ViewMareQuelvar);
        std::set<int64_t> r;
        for (int64_t c : Coduri(m->ViewMareQuelvar))
            if (c >= 98911 && c <= 98913)
                r.insert(c);
        return r;
    };
    // Subunit 3 sees the operation without a subunit and its own, but not that of subunit 2.
    conn->VS.g_Subunitate = 3;
    EXPECT_EQ(vazute(), (std::set<int64_t>{98911, 98913}));
    // Subunit 1 is the exception: it sees the operations of the other subunits too, even with the
    // constant on.
    conn->VS.g_Subunitate = 1;
    EXPECT_EQ(vazute(), (std::set<int64_t>{98911, 98912, 98913}));
    // With the constant off, subunit 3 gets the same full list.
    constanta = 0;
    conn->VS.g_Subunitate = 3;
    EXPECT_EQ(vazute(), (std::set<int64_t>{98911, 98912, 98913}));
    struct Caz
    {
        int64_t constanta, subunitate;
        const char *stocat;
    };
    // With the constant on, a session in subunit 1 stores 2 and one in subunit 3 stores 3; with it
    // off the subunit stays NULL, read as "-". The names "Noua 11", "Noua 13" and "Noua 03"
    // differ, so each row can be found by its own.
    for (const Caz &c : {Caz{1, 1, "2"}, Caz{1, 3, "3"}, Caz{0, 3, "-"}})
    {
        constanta = c.constanta;
        conn->VS.g_Subunitate = c.subunitate;
        const String den = "Noua " + IntToStr(c.constanta) + IntToStr(c.subunitate);
        PeFisa<TFrmOperatii>(m->ViewMareQuelvar, 0,
                             [&](TFrmOperatii *)
                             {
                                 m->NOper->FieldByName("Denumire")->SetAsString(den);
                                 EXPECT_EQ(Salveaza(m->NOper), "");
                             });
        EXPECT_EQ(Val("SELECT COALESCE(subunitatea::text, '-') FROM noper WHERE denumire = '" + den + "'"),
                  String(c.stocat))
            << den.toStdString();
    }
}

// The car-service lookup lists the active operations of its work type (none: those without one), of its class
// when one is set; the hours are the minutes over 60 to two decimals; a tariff without a description in force
// shows no value.
TEST_F(ServiceData, TheOperationsLookupAndTheirHours)
{
    conn->ExecSQL("INSERT INTO tiplucrarisa (codtiplucrare, denumire) VALUES (98920, 'Mecanica')");
    conn->ExecSQL("INSERT INTO tarifeman (codtarif, denumire) VALUES (98929, 'Viitor')");
    // The tariff's only line starts in 2999, so the tariff exists by name but has no value yet in
    // force.
    conn->ExecSQL("INSERT INTO tarifeman1 (codtarif1, codtarif, tarif, anstart, lunastart) VALUES "
                  "(989291, 98929, 50, 2999, 1)");
    Operatie(conn, 98921, "L1", "Fara tip", 0, 0, 0, 1, 100);
    Operatie(conn, 98922, "L2", "Fara tip, clasa 7", 0, 0, 7, 1, 90);
    Operatie(conn, 98923, "L3", "Inactiva", 0, 0, 0, 0);
    Operatie(conn, 98924, "L4", "Mecanica", 0, 98920);
    conn->ExecSQL("UPDATE noper SET codtarif = 98929 WHERE codop = 98921");
    TQlvDBModule::AllocModule(OperatiiDB, &TOperatiiDB::Make, conn);
    TOperatiiDB *m = OperatiiDB;
    m->Constanta = [](const String &) -> int64_t { return 0; };
    // Work type and class are read from the module when the SQL is made, so they are set first and
    // the view rebuilt after.
    const auto lista = [&](int64_t Tip, int64_t Clasa)
    {
        m->TipLucrare = Tip;
        m->ClasaOp = Clasa;
        m->Make_Sql_Views(m->ViewMic);
        std::set<int64_t> r;
        for (int64_t c : Coduri(m->ViewMic))
            if (c >= 98921 && c <= 98924)
                r.insert(c);
        return r;
    };
    // Work type 0 asks for operations without one, which leaves out 98924, while class 0 does not
    // narrow at all, so 98922 of class 7 stays in. 98923 has neither and is missing only because
    // it is inactive.
    EXPECT_EQ(lista(0, 0), (std::set<int64_t>{98921, 98922}));
    EXPECT_EQ(lista(0, 7), (std::set<int64_t>{98922}));
    EXPECT_EQ(lista(98920, 0), (std::set<int64_t>{98924}));
    // The full view becomes a subquery, so its computed columns can be picked by name. Its filter
    // marker is removed first, as it is not SQL, and ValClient resolves the rest of the
    // framework's marks.
    m->Make_Sql_Views(m->ViewMare);
    const String text = StringReplace(m->ViewMare->SQL()->Text(), "<and_filter>", "", {rfReplaceAll});
    // 100 minutes / 60 = 1.666..., shown as 1.67, and 90 / 60 gives 1.50 with both decimals kept.
    EXPECT_EQ(ValClient("SELECT string_agg(ore::text, ',' ORDER BY codop) FROM (" + text +
                  ") v WHERE codop IN (98921, 98922)"),
              "1.67,1.50");
    // The operation still appears with its tariff's name; only the value is null. A tariff without
    // a line in force must not drop the row from the view.
    EXPECT_EQ(ValClient("SELECT COALESCE(tarif::text, '-') || '/' || dentarif FROM (" + text + ") v WHERE codop = 98921"),
              "-/Viitor");
}

// The minutes and the hours of an operation follow each other; a model needs its make; the operation's name.
TEST_F(ServiceData, AnOperationsMinutesAndHours)
{
    Operatie(conn, 98931, "M1", "Vopsire", 0, 0, 0, 1, 30);
    TQlvDBModule::AllocModule(OperatiiDB, &TOperatiiDB::Make, conn);
    TOperatiiDB *m = OperatiiDB;
    m->Constanta = [](const String &) -> int64_t { return 0; };
    PeFisa<TFrmOperatii>(m->ViewMareQuelvar, 98931,
                         [&](TFrmOperatii *f)
                         {
                             // Only the minutes were stored, 30, so the 0.5 hours were worked out
                             // when the record was opened.
                             EXPECT_DOUBLE_EQ(m->NOper->FieldByName("Ore")->AsFloat(), 0.5);
                             EXPECT_FALSE(f->PAuto->Visible());
                             // The operation was stored without a subunit, and the card names
                             // subunit 1 for it.
                             EXPECT_EQ(f->LSubunit->Caption(), "Subunitate: " + Val("SELECT den_subunit FROM nsubunit "
                                                                                     "WHERE codsubunit = 1"));
                             // 100 / 60 is kept here to four decimals, 1.6667, finer than the two
                             // decimals of the views. The other way, 0.75 * 60 gives 45 minutes,
                             // and being the last change, 45 is what gets saved.
                             m->NOper->FieldByName("Durata")->SetAsInteger(100);
                             EXPECT_DOUBLE_EQ(m->NOper->FieldByName("Ore")->AsFloat(), 1.6667);
                             m->NOper->FieldByName("Ore")->SetAsFloat(0.75);
                             EXPECT_DOUBLE_EQ(m->NOper->FieldByName("Durata")->AsFloat(), 45);
                             // a model needs the make first
                             m->NOper->FieldByName("ModelAuto")->SetAsInteger(5);
                             shown.clear();
                             EXPECT_FALSE(f->PregatesteModele());
                             EXPECT_EQ(shown, std::vector<String>{"Introdu marca``"});
                             EXPECT_TRUE(m->NOper->FieldByName("ModelAuto")->IsNull());
                             // a material is taken once
                             TMemTable art(nullptr);
                             // A row as an article search could give it, with just the key and the
                             // name. The same row is offered twice: the first time it adds a line,
                             // the second time it is refused and the count stays 1.
                             art.FieldDefs().Add("CodObiect", ftLargeint, 0);
                             art.FieldDefs().Add("Denumire", ftString, 50);
                             art.CreateDataSet();
                             art.AppendRecord({Variant(98939LL), Variant(String("Vopsea"))});
                             EXPECT_TRUE(f->MaterialAles(&art));
                             shown.clear();
                             EXPECT_FALSE(f->MaterialAles(&art));
                             EXPECT_EQ(shown, std::vector<String>{"Ai mai selectat acest articol !"});
                             EXPECT_EQ(m->NOper1->RecordCount(), 1);
                             EXPECT_EQ(Salveaza(m->NOper), "");
                         });
    EXPECT_EQ(Val("SELECT durata FROM noper WHERE codop = 98931"), "45");
    // The material line was saved by the same post as the operation.
    EXPECT_EQ(Val("SELECT string_agg(codobiect::text, ',') FROM noper1 WHERE codop = 98931"), "98939");
    EXPECT_EQ(GetDenOperatie(98931), String("Vopsire"));
    // 98939 is the article's key and not an operation's, so the name comes back empty.
    EXPECT_EQ(GetDenOperatie(98939), String());
}

// The document layer opens an operation by its document type, on the record with the given key.
// The test allocates no module itself, so vazut is filled only if both the module and the right
// card came up.
TEST_F(ServiceData, AnOperationOpensAsItsDocumentType)
{
    Operatie(conn, 98931, "M1", "Vopsire", 0, 0, 0, 1, 30);
    String vazut;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            if (dynamic_cast<TFrmOperatii *>(&f) && OperatiiDB)
                vazut = OperatiiDB->NOper->FieldByName("Denumire")->AsString();
            f.SetModalResult(mrCancel);
        });
    DeschideEditForm(nullptr, 98931, TOperatiiDB::TipDoc);
    EXPECT_EQ(vazut, String("Vopsire"));
}

// An operation's materials replace those of one order line: the other lines keep theirs, an operation without
// materials leaves the line with none.
TEST_F(ServiceData, AnOperationsMaterialsReplaceThoseOfAnOrderLine)
{
    // A real article of the sandbox, the one with the smallest positive key. An empty table would
    // convert to 0 and stop the test here.
    const int64_t obiect = Val("SELECT min(codobiect) FROM nartobj WHERE codobiect > 0").toLongLong();
    ASSERT_GT(obiect, 0);
    Operatie(conn, 98941, "P1", "Cu material");
    Operatie(conn, 98942, "P2", "Fara materiale");
    conn->ExecSQL("INSERT INTO noper1 (codop1, codop, codobiect, cant, pret) VALUES (989411, 98941, " +
                  IntToStr(obiect) + ", 2.5, 12)");
    // The condition 1 = 0 brings no rows: the query serves only to give the memory table the same
    // fields as tmp_cmdprodmat.
    TQlvDBSQLTable structura(nullptr);
    structura.SetConnection(conn);
    structura.SetSQLText("SELECT * FROM tmp_cmdprodmat WHERE 1 = 0");
    structura.Open();
    TMemTable l(nullptr);
    l.CopyFieldDefs(structura);
    l.CreateDataSet();
    for (const auto &[cod, linie] : {std::pair{1, 5}, std::pair{2, 5}, std::pair{3, 6}})
    {
        l.Append();
        l.FieldByName("CodCmdProdMat")->SetAsInteger(cod);
        l.FieldByName("CodComanda3")->SetAsInteger(linie);
        l.Post();
    }
    // Any filter left on the table is switched off first, otherwise rows of other lines could be
    // hidden from the count. The quantity is multiplied by 10 to be compared as a whole number,
    // 2.5 becoming 25.
    const auto randuri = [&l](int64_t Linie)
    {
        l.SetFiltered(false);
        std::vector<String> r;
        for (l.First(); !l.Eof(); l.Next())
            if (l.FieldByName("CodComanda3")->AsLargeInt() == Linie)
                r.push_back(l.FieldByName("CodObiect")->AsString() + "/" +
                            IntToStr(int64_t(l.FieldByName("Cant")->AsFloat() * 10)) + "/" +
                            IntToStr(int64_t(l.FieldByName("Pret")->AsFloat())) + "/" +
                            l.FieldByName("CodProdMat")->AsString() + "/" + l.FieldByName("TipLinie")->AsString());
        return r;
    };
    GetRecordsOper1(&l, 98941, 5);
    EXPECT_EQ(randuri(5), std::vector<String>{IntToStr(obiect) + "/25/12/989411/="});
    EXPECT_EQ(randuri(6).size(), 1u);
    GetRecordsOper1(&l, 98942, 5);
    EXPECT_TRUE(randuri(5).empty());
    EXPECT_EQ(randuri(6).size(), 1u);
}

// The operation's card as the user sees it.
TEST_F(ServiceData, TheOperationsPicture)
{
    Operatie(conn, 98951, "OP-7", "Sudura");
    TQlvDBModule::AllocModule(OperatiiDB, &TOperatiiDB::Make, conn);
    // Set before the card opens, so that the picture does not depend on the constants stored in
    // the sandbox.
    OperatiiDB->Constanta = [](const String &) -> int64_t { return 0; };
    PeFisa<TFrmOperatii>(OperatiiDB->ViewMareQuelvar, 98951,
                         [&](TFrmOperatii *f)
                         {
                             h.ProcessMessages();
                             String why;
                             EXPECT_TRUE(h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/operatie.png", &why))
                                 << why.toStdString();
                             // Nothing was changed for the picture, so the record is let go
                             // without a save.
                             OperatiiDB->NOper->NetCancel();
                         });
}
