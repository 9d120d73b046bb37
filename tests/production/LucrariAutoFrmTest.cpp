// Work types, interventions, car makes and models through their cards over the sandbox: the qualified persons and
// "Toti angajatii", the save checks of each family, the accidental intervention's panels, the models of a make,
// the work type opened as document type 522, and the cards' pictures.
#include "production/recipes/NInterventiiAutoDB.h"
#include "production/recipes/NInterventiiAutoFrm.h"
#include "production/recipes/NMarciAutoDB.h"
#include "production/recipes/NMarciAutoFrm.h"
#include "production/recipes/NModeleAutoDB.h"
#include "production/recipes/NModeleAutoFrm.h"
#include "production/recipes/NTipLucrariDB.h"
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
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"

#include <QTemporaryDir>

#include <functional>
#include <set>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

class ServiceData : public DataFixture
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
        g_SetDefID = 1;
        GetDrepturiUser(1);
        InstallFrameworkHooks();
        InregistreazaLucrariAuto();
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        views.clear();
        while (TipLucrariDB)
            TQlvDBModule::ReleaseModule(TipLucrariDB);
        while (InterventiiAutoDB)
            TQlvDBModule::ReleaseModule(InterventiiAutoDB);
        while (DBModeleAuto)
            TQlvDBModule::ReleaseModule(DBModeleAuto);
        while (DBMarciAuto)
            TQlvDBModule::ReleaseModule(DBMarciAuto);
        Application->SetMainForm(nullptr);
        delete main;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        g_SetDefID = 0;
        DataFixture::TearDown();
    }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // The card of view Info on record Cod (0: a new one), Body run while it shows.
    template <class F>
    void PeFisa(TQlvDBDataViewInfo *Info, int64_t Cod, const std::function<void(F *)> &Body, int Ident = 0)
    {
        views.emplace_back(Info->GetView(Ident));
        if (!views.back()->Active())
            views.back()->Open();
        bool vazut = false;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                vazut = true;
                auto *c = dynamic_cast<F *>(&f);
                ASSERT_NE(c, nullptr);
                h.ProcessMessages();
                Body(c);
                f.SetModalResult(mrOk);
            });
        if (Cod)
            Info->EditOneRecord(Ident, nullptr, 0, Cod, true, false, nullptr);
        else
            Info->AddOneRecord(Ident, nullptr, false, nullptr);
        EXPECT_TRUE(vazut) << (shown.empty() ? std::string() : shown[0].toStdString());
    }
    // Saves a card's record: the last message of a refusal, empty when saved.
    String Salveaza(TQlvDBMasterTable *t)
    {
        shown.clear();
        try
        {
            t->NetPost();
        }
        catch (const EAbort &)
        {
            return shown.empty() ? String("<abort>") : shown.back();
        }
        return String();
    }
    // The first column of a view's rows (its filter markers left empty).
    std::set<int64_t> Coduri(TQlvDBDataViewInfo *v)
    {
        String s = v->SQL()->Text();
        for (const char *m : {"<where_filter>", "<and_filter>", "<WHERE_filter>"})
            s = StringReplace(s, m, "", {rfReplaceAll});
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(s);
        q.Open();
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
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(conn);
        q->SetSQLText("SELECT codpers, nume, prenume FROM npers WHERE codpers = " + IntToStr(Cod));
        q->Open();
        return q;
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    TForm *main = nullptr;
    Harness h;
    std::vector<String> shown;
    std::vector<std::unique_ptr<TDataSet>> views;
};
} // namespace

// The persons listed for a work type are saved with it; "Toti angajatii" deletes them, locks the buttons, and the
// qualified persons' view lists everybody.
TEST_F(ServiceData, AWorkTypeForAllEmployeesHasNoPersonLinesAndListsEverybody)
{
    Persoana(98801, "Popescu");
    Persoana(98802, "Ionescu");
    Persoana(98803, "Georgescu");
    TQlvDBModule::AllocModule(TipLucrariDB, &TTipLucrariDB::Make, conn);
    TTipLucrariDB *m = TipLucrariDB;
    PeFisa<TFrmTipLucrari>(m->ViewMare, 0,
                           [&](TFrmTipLucrari *f)
                           {
                               EXPECT_EQ(f->Caption(), String("Tip lucrare"));
                               m->TipLucrari->FieldByName("Denumire")->SetAsString("Vopsitorie");
                               EXPECT_TRUE(f->PersoanaAleasa(RandPersoana(98801).get()));
                               EXPECT_TRUE(f->PersoanaAleasa(RandPersoana(98802).get()));
                               // a person already listed is refused
                               EXPECT_FALSE(f->PersoanaAleasa(RandPersoana(98801).get()));
                               EXPECT_EQ(m->TipLucrari1->RecordCount(), 2);
                               EXPECT_EQ(Salveaza(m->TipLucrari), "");
                           });
    const int64_t cod = Val("SELECT codtiplucrare FROM tiplucrarisa WHERE denumire = 'Vopsitorie'").toLongLong();
    ASSERT_GT(cod, 0);
    EXPECT_EQ(Val("SELECT string_agg(codpers::text, ',' ORDER BY codpers) FROM tiplucrarisa1 WHERE codtiplucrare = " +
                  IntToStr(cod)),
              "98801,98802");
    m->TipLucrare = cod;
    m->ViewMicPers->OnCustomizeSqlText(m->ViewMicPers);
    EXPECT_EQ(Coduri(m->ViewMicPers), (std::set<int64_t>{98801, 98802}));

    PeFisa<TFrmTipLucrari>(m->ViewMare, cod,
                           [&](TFrmTipLucrari *f)
                           {
                               EXPECT_EQ(m->TipLucrari1->RecordCount(), 2);
                               EXPECT_EQ(m->TipLucrari1->FieldByName("Nume")->AsString(), String("Popescu"));
                               EXPECT_TRUE(f->bAdd->Enabled());
                               m->TipLucrari->FieldByName("Toti")->SetAsInteger(1);
                               EXPECT_EQ(m->TipLucrari1->RecordCount(), 0);
                               EXPECT_FALSE(f->bAdd->Enabled());
                               EXPECT_FALSE(f->bDel->Enabled());
                               EXPECT_EQ(Salveaza(m->TipLucrari), "");
                           });
    EXPECT_EQ(Val("SELECT count(*) FROM tiplucrarisa1 WHERE codtiplucrare = " + IntToStr(cod)), "0");
    EXPECT_EQ(Val("SELECT toti FROM tiplucrarisa WHERE codtiplucrare = " + IntToStr(cod)), "1");
    const std::set<int64_t> toti = Coduri(m->ViewMicPers);
    EXPECT_EQ(int64_t(toti.size()), Val("SELECT count(*) FROM npers").toLongLong());
    EXPECT_TRUE(toti.count(98803));
}

// The document layer opens a work type as document type 522 in its card, on that record.
TEST_F(ServiceData, AWorkTypeOpensAsItsDocumentType)
{
    conn->ExecSQL("INSERT INTO tiplucrarisa (codtiplucrare, denumire, toti) VALUES (98811, 'Tinichigerie', 0)");
    String vazut;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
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
    conn->ExecSQL("INSERT INTO prodcomp (codprodcomp, codobiect, obs, operat) VALUES (98821, 0, 'Revizie', 1)");
    struct Caz
    {
        const char *nume;
        int tip;
        const char *denumire;
        int64_t serviciu, reteta;
        const char *mesaj;
    };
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
                                        if (*c.mesaj)
                                            m->InterventiiTable->NetCancel();
                                    });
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
    EXPECT_TRUE(Coduri(m->ViewMicU).count(pompa));
    EXPECT_FALSE(Coduri(m->ViewMicU).count(ulei));
    EXPECT_TRUE(Coduri(m->ViewMic).count(ulei));
    EXPECT_FALSE(Coduri(m->ViewMic).count(pompa));
}

// An accidental intervention hides the periodicity and warning panels at once and is reported accidental.
TEST_F(ServiceData, AnAccidentalInterventionHidesItsPanels)
{
    conn->ExecSQL("INSERT INTO ninterventiiauto (codinterventiiauto, denumire, tip, accidentala) VALUES "
                  "(98831, 'Avarie', 0, 0), (98832, 'Periodica', 0, 0)");
    TQlvDBModule::AllocModule(InterventiiAutoDB, &TInterventiiAutoDB::Make, conn);
    TInterventiiAutoDB *m = InterventiiAutoDB;
    PeFisa<TInterventiiAutoFrm>(m->ViewMare, 98831,
                                [&](TInterventiiAutoFrm *f)
                                {
                                    EXPECT_TRUE(f->PPeriodicitate->Visible());
                                    EXPECT_EQ(f->LContor->Caption(), String("km"));
                                    m->InterventiiTable->FieldByName("Accidentala")->SetAsInteger(1);
                                    EXPECT_FALSE(f->PPeriodicitate->Visible());
                                    EXPECT_FALSE(f->PAtentionare->Visible());
                                    EXPECT_EQ(Salveaza(m->InterventiiTable), "");
                                });
    EXPECT_TRUE(IsAccidentala(98831));
    EXPECT_FALSE(IsAccidentala(98832));
    EXPECT_FALSE(IsAccidentala(98839));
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
    EXPECT_EQ(Val("SELECT string_agg(k.marca || ' ' || m.model, ',' ORDER BY m.model) FROM nmodeleauto m JOIN "
                  "nmarciauto k ON k.codmarciauto = m.codmarciauto"),
              "Ford Focus,Dacia Logan");
    const int64_t logan = Val("SELECT codmodeleauto FROM nmodeleauto WHERE model = 'Logan'").toLongLong();
    const int64_t focus = Val("SELECT codmodeleauto FROM nmodeleauto WHERE model = 'Focus'").toLongLong();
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
    conn->ExecSQL("INSERT INTO ninterventiiauto (codinterventiiauto, denumire, tip, accidentala, pertip, perdurata, "
                  "perkm, atentionarezile, atentionarekm) VALUES (98841, 'Revizie compresor', 1, 0, 2, 90, 0, 10, 0)");
    conn->ExecSQL("INSERT INTO tiplucrarisa (codtiplucrare, denumire, clasalucrari, toti) VALUES "
                  "(98842, 'Electrica', 'Doar autorizati', 0)");
    Persoana(98843, "Marin");
    conn->ExecSQL("INSERT INTO tiplucrarisa1 (codtiplucrare1, codtiplucrare, codpers) VALUES (98844, 98842, 98843)");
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
