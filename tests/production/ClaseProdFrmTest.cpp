// The production class trees (products, interventions) through their cards: a subclass typed as its own segment
// under the class selected in the tree, its level and full symbol rebuilt on every save, the save's refusals, a
// class with subclasses kept, an empty tree refusing a subclass, the views' tree column.
#include "production/recipes/ClaseProdFrm.h"
#include "production/recipes/NClaseIntDB.h"
#include "production/recipes/NClaseIntFrm.h"
#include "production/recipes/NClaseProdDB.h"
#include "production/recipes/NClaseArtSDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/utils/FrameworkHooks.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"

#include <QTemporaryDir>

#include <functional>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// One member of the family as the tests see it.
struct Membru
{
    const char *nume;
    // Creates the module and returns it as the common base, so the tests need not know which tree
    // they are working on.
    std::function<TClaseArboreDB *(TConnection *)> aloca;
    std::function<void()> elibereaza;
    // In order: the table, its key column, its name column, the card's caption and the caption of
    // its subclass button. The first three are pasted into SQL text, so they must be plain
    // identifiers.
    const char *tabela, *cheie, *denumire, *titlu, *subclasa;
};

// The test parameter is an index into this array, so a new entry also needs its number in the
// Values list and a name for it in the suite's name function.
const Membru Membri[] = {
    {"product classes",
     [](TConnection *c) -> TClaseArboreDB *
     {
         TQlvDBModule::AllocModule(ClaseProdDB, &TClaseProdDB::Make, c);
         return ClaseProdDB;
     },
     []
     {
         // Releases until the global pointer is null, so no allocation of the module is left over
         // for the next test.
         while (ClaseProdDB)
             TQlvDBModule::ReleaseModule(ClaseProdDB);
     },
     "nclaseprod", "codclaseprod", "den_claseprod", "Clase de produse", ""},
    {"intervention classes",
     [](TConnection *c) -> TClaseArboreDB *
     {
         TQlvDBModule::AllocModule(ClaseIntDB, &TClaseIntDB::Make, c);
         return ClaseIntDB;
     },
     []
     {
         while (ClaseIntDB)
             TQlvDBModule::ReleaseModule(ClaseIntDB);
     },
     "nclaseint", "codclaseint", "den_claseint", "Clase de interventii", "Subclasa noua la simbolul curent"},
};

class ClaseProd : public DataFixture, public ::testing::WithParamInterface<int>
{
protected:
    const Membru &M() const { return Membri[GetParam()]; }
    // The order matters. The connection and user are in place before the rights are loaded, and
    // the message hook is replaced after the framework has installed its own. The main form exists
    // before any card opens, and the view comes last because the module hands it out.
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
        // Messages are collected instead of shown, so a refusal neither blocks the test nor counts
        // as a modal form. The lambda holds this, which is why TearDown clears the hook.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 900, 700);
        Application->SetMainForm(main);
        m = M().aloca(conn);
        view.reset(m->ViewMare->GetView(1));
    }
    // Undoes SetUp from the end: the view goes before the module that supplied it, and the
    // application lets go of the main form before it is deleted.
    void TearDown() override
    {
        view.reset();
        M().elibereaza();
        Application->SetMainForm(nullptr);
        delete main;
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        g_SetDefID = 0;
        DataFixture::TearDown();
    }
    String Val(const String &sql) { return Scalar(conn, sql); }
    String Tabela() const { return M().tabela; }
    String Cheie() const { return M().cheie; }
    // The class of the given name, as stored: "symbol/level/parent".
    String Clasa(const String &Den)
    {
        // A top class shows parent 0 whether the column holds 0 or NULL, so "A/1/0" is symbol A,
        // level 1, no parent.
        return Val("SELECT simbol || '/' || nivel || '/' || COALESCE(codparinte, 0) FROM " + Tabela() + " WHERE " +
                   M().denumire + " = '" + Den + "'");
    }
    // A result that is not a number converts to 0, which PeFisa would take as a request for a new
    // class. Call it only for names already saved.
    int64_t Cod(const String &Den)
    {
        return Val("SELECT " + Cheie() + " FROM " + Tabela() + " WHERE " + M().denumire + " = '" + Den + "'")
            .toLongLong();
    }
    // Opens the card on class Cod (0: a new class) and runs Body in it.
    void PeFisa(int64_t Cod, const std::function<void(TFrmClaseArbore *, TQlvDBMasterTable *)> &Body)
    {
        if (!view->Active())
            view->Open();
        bool vazut = false;
        // The card is modal, so the handler has to be in place before the record is opened. Body
        // runs while the card is on screen, and the modal result set after it closes the card and
        // lets the opening call return.
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                vazut = true;
                auto *c = dynamic_cast<TFrmClaseArbore *>(&f);
                ASSERT_NE(c, nullptr);
                Body(c, m->Clase);
                f.SetModalResult(mrOk);
            });
        if (Cod)
            m->ViewMare->EditOneRecord(1, nullptr, 0, Cod, false, false, nullptr);
        else
            m->ViewMare->AddOneRecord(1, nullptr, false, nullptr);
        // If the card never opened, the first message collected is printed, as it often tells why.
        EXPECT_TRUE(vazut) << (shown.empty() ? std::string() : shown[0].toStdString());
    }
    // Saves the card's record: the last message of a refusal, empty when saved.
    String Salveaza(TFrmClaseArbore *f, TQlvDBMasterTable *t)
    {
        // Drops earlier messages, so that what is returned belongs to this save alone. A refusal
        // arrives as EAbort, which carries no text for the user; the text comes from the message
        // hook. "<abort>" marks a refusal that said nothing.
        shown.clear();
        try
        {
            t->NetPost();
        }
        catch (const EAbort &)
        {
            return shown.empty() ? String("<abort>") : shown.back();
        }
        // The record was posted directly on the table, so the card is told here that a save took
        // place. Its subclass button is enabled again only after this.
        f->DupaOperatie(nopPost);
        return String();
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    TClaseArboreDB *m = nullptr;
    std::unique_ptr<TDataSet> view;
    TForm *main = nullptr;
    Harness h;
    std::vector<String> shown;
};
} // namespace

// Test names may hold only letters, digits and underscores, so the descriptive names in Membri,
// which contain spaces, cannot be used here.
INSTANTIATE_TEST_SUITE_P(Membri, ClaseProd, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int> &i) { return i.param == 0 ? "Produse" : "Interventii"; });

TEST_P(ClaseProd, ASubclassTypedAsItsSegmentIsSavedUnderItsParentAndKeepsItsSymbol)
{
    PeFisa(0,
           [&](TFrmClaseArbore *f, TQlvDBMasterTable *t)
           {
               EXPECT_EQ(f->Caption(), String(M().titlu));
               EXPECT_EQ(f->btSubclasa->Caption(), String(M().subclasa));
               // an empty tree has no class to put a subclass under
               shown.clear();
               h.Click(f->btSubclasa);
               EXPECT_EQ(shown, std::vector<String>{"Nu ai selectat nici o clasa la care sa poti face o subclasa !"});
               t->FieldByName("SIMBOL")->SetAsString("A");
               t->FieldByName(M().denumire)->SetAsString("Mobila");
               EXPECT_EQ(Salveaza(f, t), "");
           });
    EXPECT_EQ(Clasa("Mobila"), "A/1/0");
    const int64_t a = Cod("Mobila");
    // Closed so that PeFisa opens it again and the class just saved is among its rows.
    view->Close();
    PeFisa(a,
           [&](TFrmClaseArbore *f, TQlvDBMasterTable *t)
           {
               ASSERT_GT(f->tvClase->Items()->Count(), 0);
               // Enabled by hand, so the click does not depend on the state in which the card
               // opened.
               f->btSubclasa->SetEnabled(true);
               h.Click(f->btSubclasa);
               EXPECT_FALSE(f->btSubclasa->Enabled());
               // The click has started a new record under A: its parent is A's code and its level
               // is A's 1 plus 1. Until a symbol is typed, the tree shows the new node as the
               // parent's symbol, a dot and question marks.
               EXPECT_EQ(t->NetState(), dsNetInsert);
               EXPECT_EQ(t->FieldByName("CODPARINTE")->AsLargeInt(), a);
               EXPECT_EQ(t->FieldByName("NIVEL")->AsInteger(), 2);
               ASSERT_NE(f->tvClase->Selected(), nullptr);
               EXPECT_EQ(f->tvClase->Selected()->Text(), "A.???");
               // Only the segment is typed; the save puts the parent's symbol in front, so B is
               // stored as A.B.
               t->FieldByName("SIMBOL")->SetAsString("B");
               t->FieldByName(M().denumire)->SetAsString("Scaune");
               EXPECT_EQ(Salveaza(f, t), "");
               EXPECT_TRUE(f->btSubclasa->Enabled());
           });
    EXPECT_EQ(Clasa("Scaune"), "A.B/2/" + IntToStr(a));
    const int64_t b = Cod("Scaune");
    view->Close();
    PeFisa(b,
           [&](TFrmClaseArbore *f, TQlvDBMasterTable *t)
           {
               // Starting an edit cuts the stored A.B down to B, and saving builds A.B again. If
               // the prefix were left in the field, an unchanged save would give A.A.B. The tree
               // is disabled meanwhile, so the selected class cannot change under the edit.
               t->NetEdit();
               f->DupaOperatie(nopEdit);
               EXPECT_EQ(t->FieldByName("SIMBOL")->AsString(), "B") << "only the class's own segment is typed";
               EXPECT_FALSE(f->tvClase->Enabled());
               EXPECT_EQ(Salveaza(f, t), "");
           });
    EXPECT_EQ(Clasa("Scaune"), "A.B/2/" + IntToStr(a));
    // the views draw the tree: a class with subclasses is a node, its level from 0
    view->Close();
    view->Open();
    ASSERT_TRUE(view->Locate(Cheie(), Variant(static_cast<long long>(a)), {}));
    bool nod = false;
    int nivel = -1;
    ASSERT_TRUE(bool(m->ViewMare->OnCheckNodeType));
    m->Clase->SetCurrentView(GetDataViewProps(view.get()));
    // The handler answers through its last two arguments, for the record the view stands on. They
    // start as false and -1, values that would fail the checks if nothing were written. The stored
    // level 1 is reported as 0.
    m->ViewMare->OnCheckNodeType(nullptr, nullptr, 0, 0, nod, nivel);
    EXPECT_TRUE(nod);
    EXPECT_EQ(nivel, 0);
}

TEST_P(ClaseProd, AClassWithoutSymbolOrNameOrWithSubclassesIsRefused)
{
    // Written directly to the table, so the symbols are given in full. Scaune is the one subclass
    // of Mobila, and nranalitice is set to match: 1 for the parent, 0 for the child.
    conn->ExecSQL("INSERT INTO " + Tabela() + " (" + Cheie() + ", " + M().denumire +
                  ", simbol, nivel, codparinte, nranalitice) VALUES (97101, 'Mobila', 'A', 1, 0, 1), "
                  "(97102, 'Scaune', 'A.B', 2, 97101, 0)");
    struct Caz
    {
        const char *nume, *simbol, *den, *mesaj;
    };
    for (const Caz &c : {Caz{"no symbol", "", "X", "Introdu simbol clasa"},
                         Caz{"no name", "C", "", "Introdu denumire clasa"}})
        PeFisa(0,
               [&](TFrmClaseArbore *f, TQlvDBMasterTable *t)
               {
                   t->FieldByName("SIMBOL")->SetAsString(c.simbol);
                   t->FieldByName(M().denumire)->SetAsString(c.den);
                   EXPECT_EQ(Salveaza(f, t), String(c.mesaj)) << c.nume;
                   // Leaves the refused insert before the card closes, so the half-filled record
                   // cannot be saved; the count below still finds just the two seeded classes.
                   t->NetCancel();
               });
    EXPECT_EQ(Val("SELECT count(*) FROM " + Tabela()), "2");
    // deleting a class with subclasses is refused; its subclass goes
    for (const int64_t cod : {97101, 97102})
    {
        view->Close();
        view->Open();
        ASSERT_TRUE(view->Locate(Cheie(), Variant(static_cast<long long>(cod)), {}));
        m->Clase->SetCurrentView(GetDataViewProps(view.get()));
        // The table must hold the record the view has just been moved to, so it is opened the
        // first time and refreshed the second.
        if (!m->Clase->Active())
            m->Clase->Open();
        else
            m->Clase->NetRefresh();
        shown.clear();
        try
        {
            m->Clase->NetDelete();
        }
        catch (const EAbort &)
        {
            // the refusal ends the deletion
        }
        EXPECT_EQ(shown.empty() ? String() : shown.back(),
                  cod == 97101 ? String("Nu poti sterge o clasa care are subclase !") : String())
            << cod;
    }
    EXPECT_EQ(Val("SELECT string_agg(" + Cheie() + "::text, ',') FROM " + Tabela()), "97101");
    // The symbol comes back for a stored class; code 0, meaning no parent, and an unknown code
    // both give an empty text.
    EXPECT_EQ(m->GetSimbolParinte(97101), "A");
    EXPECT_EQ(m->GetSimbolParinte(0), "");
    EXPECT_EQ(m->GetSimbolParinte(99999), "");
}

namespace
{
// The article classes: the same tree over NCLASEAS, statistical (kind 0) and web (kind 1) classes in one table.
class ClaseArtS : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        Qlv32_MainSQLConnection = conn;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        // One class of each kind, with different names, so each name is taken in one kind and free
        // in the other.
        conn->ExecSQL("INSERT INTO nclaseas (codclaseas, den_claseas, simbol, nivel, codparinte, tip) VALUES "
                      "(97201, 'Mobila', 'M', 1, 0, 0), (97202, 'Birou', 'W', 1, 0, 1)");
    }
    void TearDown() override
    {
        // The views are freed before the modules that supplied them. The vector keeps its emptied
        // entries, which does no harm at this point.
        for (auto &v : views)
            v.reset();
        while (ClaseArtSDB)
            TQlvDBModule::ReleaseModule(ClaseArtSDB);
        while (ClaseArtWDB)
            TQlvDBModule::ReleaseModule(ClaseArtWDB);
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        DataFixture::TearDown();
    }
    // A new class of the module's kind saved with that name: the last message of a refusal, empty when saved.
    String Noua(TClaseArtSDB *m, const String &Den)
    {
        // Each call takes a view with a number of its own, 1 for the first, 2 for the next, and
        // keeps it until TearDown, because the module's table is pointed at it.
        views.emplace_back(m->ViewMicClase->GetView(int(views.size()) + 1));
        views.back()->Open();
        TQlvDBMasterTable *t = m->ClaseArtSTable;
        t->SetCurrentView(GetDataViewProps(views.back().get()));
        if (!t->Active())
            t->Open();
        t->NetAppend();
        // Fields are reached by position, so this depends on the column order of the module's
        // query.
        t->Fields(1)->SetAsString(Den);
        t->Fields(2)->SetAsString("X");
        shown.clear();
        try
        {
            t->NetPost();
        }
        catch (const EAbort &)
        {
            // Takes the table out of insert state, so the next case on the same module can append
            // again.
            t->NetCancel();
            return shown.empty() ? String("<abort>") : shown.back();
        }
        return String();
    }
    TQlvSQLConnection *conn = nullptr;
    std::vector<std::unique_ptr<TDataSet>> views;
    std::vector<String> shown;
};
} // namespace

TEST_F(ClaseArtS, ANameIsUsedOncePerKind)
{
    TQlvDBModule::AllocModule(ClaseArtSDB, &TClaseArtSDB::Make, conn);
    TQlvDBModule::AllocModule(ClaseArtWDB, &TClaseArtWDB::Make, conn);
    struct Caz
    {
        const char *nume;
        TClaseArtSDB *m;
        const char *den, *mesaj;
    };
    // The entries copy the module pointers, so the array has to be built after both modules are
    // allocated.
    const Caz cazuri[] = {
        {"statistical, a statistical name", ClaseArtSDB, "Mobila", "Exista deja o clasa statistica cu aceasta descriere"},
        {"web, a web name", ClaseArtWDB, "Birou", "Exista deja o clasa WEB cu aceasta denumire !``"},
        {"web, a statistical name", ClaseArtWDB, "Mobila", ""},
        {"statistical, a web name", ClaseArtSDB, "Birou", ""},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(Noua(c.m, c.den), String(c.mesaj)) << c.nume;
    // The two seeded classes plus the two accepted ones: each name now exists once per kind, and
    // the refused saves have left nothing behind.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(den_claseas || ':' || tip, ',' ORDER BY den_claseas, tip) FROM nclaseas"),
              "Birou:0,Birou:1,Mobila:0,Mobila:1");
}

TEST_F(ClaseArtS, TheStatisticalClassOfAnArticleObject)
{
    conn->ExecSQL("INSERT INTO nart (codarticol, den_articol, clasas) VALUES (97211, 'Masa', 97201), (97212, 'Cui', "
                  "NULL)");
    conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (97221, 97211, 'Masa'), (97222, "
                  "97212, 'Cui')");
    // The lookup goes from object to article to class: 97221 belongs to article 97211, whose
    // clasas 97201 is Mobila. An article with no class and an object that does not exist both give
    // an empty text.
    EXPECT_EQ(GetDenClasaASByCodObiect(97221), "Mobila");
    EXPECT_EQ(GetDenClasaASByCodObiect(97222), "");
    EXPECT_EQ(GetDenClasaASByCodObiect(99999), "");
}
