// The article card's object generation from inactive objects with attributes and its statistical and web class
// lookups, over the articles fixture; the statistical and web class modules' symbols and levels; on the sandbox,
// offscreen.
#include "nomenclatures/FrmArticol.h"

#include "documents/QlvDBDocObj.h"
#include "nomenclatures/ArticoleDB.h"
#include "production/recipes/NClaseArtSDB.h"
#include "sales/supply/NClaseArtSFrm.h"
#include "production/FrmGenObiecte.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/nomenclatures/ArticoleFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/controls/QlvTreeList.h"
#include "platform/vcl/ComCtrls.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"
#include "framework/grids/QlvSearchFormExt.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// Drives the article card and the class card through their click handlers and checks the outcome
// in the working tables and, for the class modules, in the sandbox itself. GenerareArticol seeds
// two objects with attributes and opens the card through Deschide; the class lookup and archive
// tests build on it, while ClaseArtS stands on DataFixture with its own connection and browse
// lists. A modal form blocks the click that opens it, so its answer is queued on the harness
// beforehand. The tests share the module pointers, the message hook and the user's rights, so
// these are put back at the end of a test or in its teardown.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// int64_t is plain long on some platforms; the cast hands Variant the same integer type on each of
// them.
Variant Cod(int64_t c) { return Variant(static_cast<long long>(c)); }

// Object 9601 (Rosu XL) is inactive and serves as the source of a generation; 9602 (Verde M) is
// active and is the row the card stands on, so it receives the new code.
class GenerareArticol : public ArticoleFixture
{
public:
    void SetUp() override
    {
        // The base set-up goes first: the updates below change nartobj rows 9601 and 9602, which
        // have to be there already.
        ArticoleFixture::SetUp();
        // two objects with colour and size; the first inactive
        Exec("INSERT INTO natrib (codatribut, denumire) VALUES (9691, 'Culoare'), (9692, 'Marime')");
        // The short codes in codextern are what the proposed code is made of: R for Rosu and XL
        // for XL give RXL.
        Exec("INSERT INTO natrib1 (codvalatr, codatribut, valoare, codextern) VALUES (96911, 9691, 'Rosu', 'R'), "
             "(96912, 9691, 'Verde', 'V'), (96924, 9692, 'XL', 'XL'), (96922, 9692, 'M', 'M')");
        // Colour has indexlocal 1 and size 2, the order in which the expected texts name them.
        Exec("INSERT INTO nartatr (codnartatr, codarticol, codatribut, activ, indexlocal) VALUES "
             "(9691, 9600, 9691, 1, 1), (9692, 9600, 9692, 1, 2)");
        // VECHI marks a code that nothing has replaced; the tests look for it wherever a code must
        // stay as it was.
        Exec("UPDATE nartobj SET areatribute = 1, codextern = 'VECHI'");
        Exec("UPDATE nartobj SET inactiv = 1, denobiect = 'Rosu XL' WHERE codobiect = 9601");
        Exec("UPDATE nartobj SET inactiv = 0, denobiect = 'Verde M' WHERE codobiect = 9602");
        // 9601 takes Rosu and XL, 9602 takes Verde and M, in step with the denobiect texts set
        // above.
        Exec("INSERT INTO natrobj (codnatrobj, codobiect, codartatr, codvalatr, indexlocal) VALUES "
             "(9601, 9601, 9691, 96911, 1), (9602, 9601, 9692, 96924, 2), "
             "(9603, 9602, 9691, 96912, 1), (9604, 9602, 9692, 96922, 2)");
        Constanta(96003, "CodExternAtrib", "2");
    }
    void TearDown() override
    {
        // The tests' hooks capture locals by reference, and those are gone once the test body has
        // ended, so the hook is cleared before anything below could raise a message.
        qlvdata::Hooks().ShowMessage = nullptr;
        // The pointer is tested first because a test may have released the module itself, as the
        // name and code test does after each case.
        if (ArticoleDB && ArticoleDB->NArtTable->NetState() != dsNetBrowse)
            ArticoleDB->NArtTable->NetCancel();
        card.reset();
        ArticoleFixture::TearDown();
    }
    // Builds the card over the module and ends on object 9602. With Editare false the article
    // stays in browse, as the archive tests need.
    TArticoleDB *Deschide(bool Editare = true)
    {
        TArticoleDB *m = Modul();
        card = std::make_unique<TFrmArticol>(nullptr);
        if (Editare)
            m->NArtTable->NetEdit();
        // Placed last, after the card and the edit, so that the current object is known whatever
        // they did to the cursor.
        EXPECT_TRUE(m->NArtObj->Locate("CodObiect", Cod(9602)));
        return m;
    }
    // The generation form answered: the proposal checked, then OK (after the edits were given Den and CodExt,
    // when not empty) or Abandon.
    void ExpectGenerare(bool Ok, const String &Den = String(), const String &CodExt = String())
    {
        // The lambda runs later, when the card opens the form, so it holds copies of Ok, Den and
        // CodExt; references to this call's arguments would be dead by then.
        h.ExpectModal(
            [this, Ok, Den, CodExt](TCustomForm &m)
            {
                auto *f = dynamic_cast<TFrmGenObiecte *>(&m);
                ASSERT_NE(f, nullptr) << m.ClassName().toStdString();
                // The flag is true while the form is open. The tests check that it is false again
                // once the click returns, after OK as well as after Abandon.
                EXPECT_TRUE(GenerareDinInactiveCuAtribute);
                // only the inactive object with attributes is offered
                ASSERT_EQ(f->Obiecte, std::vector<int64_t>{9601});
                EXPECT_EQ(f->LObiecte->Items()->Strings(0), "Rosu XL");
                EXPECT_EQ(f->EDenumire->Text(), "Cutie Rosu XL");
                EXPECT_EQ(f->ECodExtern->Text(), "RXL");
                if (!Den.isEmpty())
                    h.SetText(f->EDenumire, Den);
                if (!CodExt.isEmpty())
                    h.SetText(f->ECodExtern, CodExt);
                h.Click(Ok ? f->BOk : f->BAbandon);
            });
    }
    // Reads an object's code without moving NArtObj, whose current row is the card's current
    // object.
    String CodExternObiect(int64_t Obiect)
    {
        TMemTable k(nullptr);
        // The clone has a cursor of its own over the same rows, unsaved changes included.
        k.CloneCursor(*ArticoleDB->NArtObj, true);
        // With the filter off, an object that the working table's filter would hide is found too.
        k.SetFiltered(false);
        EXPECT_TRUE(k.Locate("CODOBIECT", Cod(Obiect)));
        return k.FieldByName("CODEXTERN")->AsString();
    }

    std::unique_ptr<TFrmArticol> card;
    Harness h;
};

TEST_F(GenerareArticol, TheNameAndCodeFromTheInactiveObject)
{
    // Each row gives the name before the click, the answer to the question and the name and code
    // expected after it. Over an existing name the answer decides: No leaves Cutie and VECHI, Yes
    // writes Cutie Rosu XL and RXL. With no name there is nothing to overwrite, so both are
    // written without asking.
    struct Caz
    {
        const char *nume, *inainte;
        int raspuns; // to the question; 0: none expected
        const char *dupa, *cod;
    } cazuri[] = {
        {"no name: set without a question", "", 0, "Cutie Rosu XL", "RXL"},
        {"a name, No: both kept", "Cutie", mrNo, "Cutie", "VECHI"},
        {"a name, Yes: both written", "Cutie", mrYes, "Cutie Rosu XL", "RXL"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        TArticoleDB *m = Deschide(true);
        m->NArtTable->FieldByName("DEN_ARTICOL")->SetAsString(c.inainte);
        // the proposal is built on the article's name as it stood when the form opened
        if (String(c.inainte).isEmpty())
            h.ExpectModal(
                [this](TCustomForm &f)
                {
                    auto *g = dynamic_cast<TFrmGenObiecte *>(&f);
                    ASSERT_NE(g, nullptr);
                    // With an empty name the proposal is the attribute values alone; the text
                    // typed next shows that the name comes from the edit and not from the
                    // proposal.
                    EXPECT_EQ(g->EDenumire->Text(), "Rosu XL");
                    h.SetText(g->EDenumire, "Cutie Rosu XL");
                    h.Click(g->BOk);
                });
        else
            ExpectGenerare(true);
        std::vector<String> intrebari;
        // Whatever is returned here counts as the button pressed. In the case without a question
        // it is 0, and the empty intrebari proves that nobody asked.
        qlvdata::Hooks().ShowMessage = [&](const String &t, const String &, qlvdata::TMsgDlgKind)
        {
            intrebari.push_back(t);
            return c.raspuns;
        };
        card->BObjClick();
        EXPECT_FALSE(GenerareDinInactiveCuAtribute);
        if (c.raspuns == 0)
            EXPECT_TRUE(intrebari.empty());
        else
        {
            // The question quotes the new name and code, the same pair that Yes writes, and it
            // must be asked once.
            ASSERT_EQ(intrebari.size(), 1u);
            EXPECT_EQ(intrebari[0], "``Denumire noua:#Cutie Rosu XL#CodExtern:#RXL#Actualizez artiolul curent?");
        }
        EXPECT_EQ(m->NArtTable->FieldByName("DEN_ARTICOL")->AsString(), c.dupa);
        EXPECT_EQ(CodExternObiect(9602), c.cod) << "the current object";
        EXPECT_EQ(CodExternObiect(9601), "VECHI") << "the source object keeps its code";
        // Cancelling and then releasing the module until its pointer is null drops the unsaved
        // changes, so the next case starts again from the stored Cutie and VECHI.
        m->NArtTable->NetCancel();
        card.reset();
        while (ArticoleDB)
            TQlvDBModule::ReleaseModule(ArticoleDB);
    }
}

TEST_F(GenerareArticol, LongProposalsAreCutToTheNameAndCodeLengths)
{
    TArticoleDB *m = Deschide(true);
    // 120 and 90 characters pass both limits, 100 for the name and 80 for the code, so the cut
    // must show in the question as well as in the values written.
    const String lung = String(120, QChar('N')), cod = String(90, QChar('C'));
    ExpectGenerare(true, lung, cod);
    std::vector<String> intrebari;
    qlvdata::Hooks().ShowMessage = [&](const String &t, const String &, qlvdata::TMsgDlgKind)
    {
        intrebari.push_back(t);
        return mrYes;
    };
    card->BObjClick();
    ASSERT_EQ(intrebari.size(), 1u);
    EXPECT_EQ(intrebari[0], "``Denumire noua:#" + lung.left(100) + "#CodExtern:#" + cod.left(80) +
                                "#Actualizez artiolul curent?");
    EXPECT_EQ(m->NArtTable->FieldByName("DEN_ARTICOL")->AsString(), lung.left(100));
    // at most 80, and never more than the object's column holds
    TField *f = m->NArtObj->FieldByName("CODEXTERN");
    // A column of 30 would give min(80, 30) = 30; a field that reports no size leaves the limit at
    // 80.
    const int maxim = f->Size() > 0 ? std::min(80, f->Size()) : 80;
    EXPECT_EQ(CodExternObiect(9602), cod.left(maxim));
}

TEST_F(GenerareArticol, AbandonOrABrowsedArticleChangesNothing)
{
    TArticoleDB *m = Deschide(true);
    ExpectGenerare(false);
    card->BObjClick();
    EXPECT_FALSE(GenerareDinInactiveCuAtribute);
    EXPECT_EQ(m->NArtTable->FieldByName("DEN_ARTICOL")->AsString(), "Cutie");
    EXPECT_EQ(CodExternObiect(9602), "VECHI");
    // The cancel takes the article back to browse, which is the state the second click is meant to
    // test.
    m->NArtTable->NetCancel();
    // browsed: no form at all (a modal form here would fail the test)
    card->BObjClick();
    // The one entry is the form abandoned above; a second would mean that the click in browse
    // opened a form as well.
    EXPECT_EQ(h.ModalHistory().size(), 1u);
}

TEST_F(GenerareArticol, OkWithoutACandidateIsRefused)
{
    // With both objects active the form still opens, but its list of candidates is empty.
    Exec("UPDATE nartobj SET inactiv = 0");
    Deschide(true);
    h.ExpectModal(
        [this](TCustomForm &m)
        {
            auto *f = dynamic_cast<TFrmGenObiecte *>(&m);
            ASSERT_NE(f, nullptr);
            EXPECT_TRUE(f->Obiecte.empty());
            // Cleared inside the handler, so the comparison below sees just what this OK raised.
            mesaje.clear();
            h.Click(f->BOk);
            EXPECT_EQ(mesaje, std::vector<String>{"Nu ai ales nici un obiect !"});
            // mrNone means that the form is still open after the refusal, so the handler has to
            // leave it through Abandon or the modal loop would not end.
            EXPECT_EQ(f->ModalResult(), mrNone);
            h.Click(f->BAbandon);
        });
    card->BObjClick();
    EXPECT_EQ(ArticoleDB->NArtTable->FieldByName("DEN_ARTICOL")->AsString(), "Cutie");
}

// ---- the statistical and web class lookups ----

class ClaseArticol : public GenerareArticol
{
public:
    void SetUp() override
    {
        GenerareArticol::SetUp();
        QlvSearchFormsInstall();
        // Alimente has a subclass and must be refused; Lactate below it has none and can be
        // chosen. The rows with tip 0 belong to the statistical lookup, the row with tip 1 to the
        // web one.
        Exec("INSERT INTO nclaseas (codclaseas, den_claseas, simbol, nivel, nranalitice, codparinte, tip) VALUES "
             "(9701, 'Alimente', 'A', 1, 1, 0, 0), (9702, 'Lactate', 'A.L', 2, 0, 9701, 0), "
             "(9711, 'Oferte web', 'W', 1, 0, 0, 1)");
    }
    void TearDown() override
    {
        // The card goes first, then the class modules its lookups brought in. In a test that
        // clicked no lookup the pointers are null and the loops do nothing.
        card.reset();
        while (ClaseArtSDB)
            TQlvDBModule::ReleaseModule(ClaseArtSDB);
        while (ClaseArtWDB)
            TQlvDBModule::ReleaseModule(ClaseArtWDB);
        GenerareArticol::TearDown();
    }
    // The next search: its codes are checked, then Code picked.
    void ExpectSearch(const std::vector<int64_t> &Coduri, int64_t Code)
    {
        h.ExpectModal(
            [this, Coduri, Code](TCustomForm &m)
            {
                auto *f = dynamic_cast<TQlvSForm *>(&m);
                ASSERT_NE(f, nullptr) << m.ClassName().toStdString();
                // Pending messages are run before the grid is read, so that the form has finished
                // opening.
                h.ProcessMessages();
                TDataSet *ds = f->Grid->GetTable();
                std::vector<int64_t> vazute;
                // The codes are taken from the first column in the grid's own order, so Coduri
                // must list them in that order.
                for (ds->First(); !ds->Eof(); ds->Next())
                    vazute.push_back(ds->Fields(0)->AsLargeInt());
                EXPECT_EQ(vazute, Coduri);
                if (ds->Locate(ds->Fields(0)->FieldName(), Cod(Code), {}))
                    h.Key(f->Grid, VK_RETURN);
                // Whether the code was missing or the pick did not close the form, a cancel ends
                // the modal loop; the test then fails on a check instead of waiting for ever.
                if (f->ModalResult() == mrNone)
                    f->SetModalResult(mrCancel);
            });
    }
};

TEST_F(ClaseArticol, EachLookupListsItsKindAndWritesTheCode)
{
    TArticoleDB *m = Deschide(true);
    TDataSet *art = m->NArtTable;
    // statistical: a leaf is taken, a class with subclasses refused
    ExpectSearch({9701, 9702}, 9702);
    card->QlvDBLookup12->Click();
    EXPECT_EQ(art->FieldByName("CLASAS")->AsLargeInt(), 9702);
    // Earlier messages are dropped, so the count below belongs to the second pick.
    mesaje.clear();
    ExpectSearch({9701, 9702}, 9701);
    card->QlvDBLookup12->Click();
    EXPECT_EQ(art->FieldByName("CLASAS")->AsLargeInt(), 9702);
    // Counted rather than compared as a whole list: other messages may stand beside the refusal,
    // but it must come once.
    EXPECT_EQ(std::count(mesaje.begin(), mesaje.end(), String("Nu poti selecta o clasa care are subclase !")), 1);
    // web: the classes of kind 1 only
    ExpectSearch({9711}, 9711);
    card->QlvDBLookup2->Click();
    EXPECT_EQ(art->FieldByName("CLASAW")->AsLargeInt(), 9711);
    EXPECT_EQ(art->FieldByName("CLASAS")->AsLargeInt(), 9702);
    // both open their rows in the class card
    ASSERT_NE(ClaseArtSDB, nullptr);
    ASSERT_NE(ClaseArtWDB, nullptr);
    for (TQlvDBDataViewInfo *v : {ClaseArtSDB->ViewMicClase, ClaseArtWDB->ViewMicClase})
    {
        ASSERT_TRUE(v->EditClass());
        // EditClass yields a factory. Called with a null owner it makes a form that nobody else
        // frees, so the unique_ptr does. Both modules must give the same form type.
        std::unique_ptr<TComponent> f(v->EditClass()(nullptr));
        EXPECT_NE(dynamic_cast<TFrmClaseArtS *>(f.get()), nullptr);
    }
}

// ---- the class modules ----

class ClaseArtS : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        // Keeps each text in shown and answers 1. The tests compare the whole list, so a message
        // nobody expected fails them too.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
    }
    void TearDown() override
    {
        // The tables hold bare pointers to the browse lists, so they let go before the lists are
        // destroyed; the modules that own the tables are released after that, while these pointers
        // are still valid.
        for (auto &[t, l] : deschise)
            t->SetCurrentView(nullptr);
        lists.clear();
        while (ClaseArtSDB)
            TQlvDBModule::ReleaseModule(ClaseArtSDB);
        while (ClaseArtWDB)
            TQlvDBModule::ReleaseModule(ClaseArtWDB);
        qlvdata::Hooks().ShowMessage = nullptr;
        DataFixture::TearDown();
    }
    // Works for both modules, since each has a ClaseArtSTable. Modul is a reference to the global
    // pointer, so that the allocation can fill it.
    template <class M>
    TQlvDBMasterTable *Tabela(M *&Modul,
                              const String &Sql = "SELECT codclaseas, nranalitice FROM v_nclaseas ORDER BY 1")
    {
        TQlvDBModule::AllocModule(Modul, &M::Make, conn);
        // Held by unique_ptr, a list keeps its address when the vector grows, and the table goes
        // on pointing at it.
        lists.push_back(std::make_unique<BrowseList>(conn, Sql, "PKG_CLASEAS"));
        TQlvDBMasterTable *t = Modul->ClaseArtSTable;
        t->SetConnection(conn);
        t->SetCurrentView(lists.back().get());
        t->Open();
        deschise.emplace_back(t, lists.back().get());
        return t;
    }
    // Adds a class from the own part of its symbol; parinte 0 makes a root. The code returned is
    // the highest in the table, which is right as long as new codes grow and nobody else inserts.
    int64_t Clasa(TQlvDBMasterTable *t, const String &simbol, int64_t parinte)
    {
        t->NetAppend();
        t->FieldByName("SIMBOL")->SetAsString(simbol);
        t->FieldByName("DEN_CLASEAS")->SetAsString("Clasa " + simbol);
        t->FieldByName("CODPARINTE")->SetAsLargeInt(parinte);
        t->NetPost();
        // The lists are read again so that a later Go can find the new class.
        for (auto &l : lists)
            l->Reload();
        return Scalar(conn, "SELECT max(codclaseas) FROM nclaseas").toLongLong();
    }
    // Joins symbol, level and kind, such as A.L/2/0, so that one comparison covers the three
    // columns.
    String Rand(int64_t cod)
    {
        return Scalar(conn, "SELECT simbol || '/' || nivel || '/' || tip FROM nclaseas WHERE codclaseas = " +
                                IntToStr(cod));
    }
    TQlvSQLConnection *conn = nullptr;
    std::vector<std::unique_ptr<BrowseList>> lists;
    // Borrowed pointers, kept for the teardown: the tables belong to their modules, the browse
    // lists to lists.
    std::vector<std::pair<TQlvDBMasterTable *, BrowseList *>> deschise;
    std::vector<String> shown;
};

TEST_F(ClaseArtS, BeforeAPostTheLevelAndSymbolComeFromTheParent)
{
    TQlvDBMasterTable *s = Tabela(ClaseArtSDB);
    // Each call types its own part alone: L under A must be stored as A.L at level 2, and B under
    // that as A.L.B at level 3.
    const int64_t a = Clasa(s, "A", 0);
    const int64_t al = Clasa(s, "L", a);
    const int64_t alb = Clasa(s, "B", al);
    EXPECT_EQ(Rand(a), "A/1/0");
    EXPECT_EQ(Rand(al), "A.L/2/0");
    EXPECT_EQ(Rand(alb), "A.L.B/3/0");
    // A has the one direct subclass A.L; A.L.B, a level lower, does not raise the figure to 2.
    EXPECT_EQ(Scalar(conn, "SELECT nranalitice FROM nclaseas WHERE codclaseas = " + IntToStr(a)), "1");
    EXPECT_EQ(ClaseArtSDB->GetSimbolParinte(al), "A.L");
    EXPECT_EQ(ClaseArtSDB->GetSimbolParinte(0), "");
    EXPECT_EQ(ClaseArtSDB->GetSimbolParinte(987654), "");
    // the web module writes its own kind, under a parent as well
    TQlvDBMasterTable *w = Tabela(ClaseArtWDB);
    const int64_t wr = Clasa(w, "W", 0);
    const int64_t wc = Clasa(w, "1", wr);
    // Clasa never sets tip, so the closing 1 comes from the module the table belongs to.
    EXPECT_EQ(Rand(wr), "W/1/1");
    EXPECT_EQ(Rand(wc), "W.1/2/1");
    // no symbol: refused with its message
    s->NetAppend();
    s->FieldByName("DEN_CLASEAS")->SetAsString("x");
    EXPECT_ANY_THROW(s->NetPost());
    EXPECT_EQ(shown, std::vector<String>{"Introdu simbol clasa"});
    // The refused post leaves the new record pending, so it is cancelled before the teardown.
    s->NetCancel();
}

TEST_F(ClaseArtS, TheCardShowsANewSubclassUnderItsParentsSymbolAndEditsOnlyTheOwnPart)
{
    // a browse view the tree can be made of
    TQlvDBMasterTable *s = Tabela(ClaseArtSDB, "SELECT codclaseas, simbol, codparinte, nranalitice FROM v_nclaseas "
                                               "WHERE tip = 0 ORDER BY 1");
    const int64_t c01 = Clasa(s, "01", 0);
    const int64_t c02 = Clasa(s, "02", c01);
    const int64_t c05 = Clasa(s, "05", c02);
    ASSERT_EQ(Rand(c05), "01.02.05/3/0");
    // Go moves the browse list and NetRefresh brings the working table to the same class; the form
    // then selects that class in its tree.
    ASSERT_TRUE(lists[0]->Go(c02));
    s->NetRefresh();
    TFrmClaseArtS f(nullptr);
    EXPECT_EQ(f.Tabela(), s);
    f.QlvDBEditFormShow();
    ASSERT_EQ(f.tvClasa->Items()->Count(), 3);
    ASSERT_NE(f.tvClasa->Selected(), nullptr);
    EXPECT_EQ(f.tvClasa->Selected()->Text(), "01.02");

    f.btSubclasaClick();
    ASSERT_NE(f.tvClasa->Selected(), nullptr);
    EXPECT_EQ(f.tvClasa->Selected()->Text(), "01.02.???") << "the new class under its parent until it is saved";
    EXPECT_EQ(f.tvClasa->Selected()->Parent()->Text(), "01.02");
    EXPECT_FALSE(f.BtSubclasa->Enabled());
    EXPECT_EQ(s->FieldByName("CODPARINTE")->AsLargeInt(), c02);
    // The level is known before the post: the parent 01.02 is at level 2, so the new class is at
    // 3.
    EXPECT_EQ(s->FieldByName("NIVEL")->AsInteger(), 3);
    s->FieldByName("SIMBOL")->SetAsString("07");
    s->FieldByName("DEN_CLASEAS")->SetAsString("Clasa 07");
    s->FieldByName("PREFIX")->SetAsInteger(1);
    // NetPost is called on the table and not through the form, so the form's handlers are called
    // by hand around it, in the order a save needs.
    f.ClaseArtSFrmBeforeOperation(nopPost);
    s->NetPost();
    f.ClaseArtSFrmAfterOperation(nopPost);
    const int64_t c07 = Scalar(conn, "SELECT max(codclaseas) FROM nclaseas").toLongLong();
    EXPECT_EQ(Rand(c07), "01.02.07/3/0");
    EXPECT_EQ(Scalar(conn, "SELECT prefix FROM nclaseas WHERE codclaseas = " + IntToStr(c07)), "1");
    EXPECT_TRUE(f.BtSubclasa->Enabled());

    // an edit shows the class's own part and holds the tree still; the save puts the parent's symbol back
    lists[0]->Reload();
    ASSERT_TRUE(lists[0]->Go(c05));
    s->NetRefresh();
    f.QlvDBEditFormShow();
    s->NetEdit();
    // Here the stored 01.02.05 is cut down to 05, the part the user may change.
    f.ClaseArtSFrmAfterOperation(nopEdit);
    EXPECT_EQ(s->FieldByName("SIMBOL")->AsString(), "05");
    EXPECT_FALSE(f.tvClasa->Enabled());
    // The first node is the root 01, a class other than the one in edit, so a move would show in
    // the code read below.
    TTreeNode *primul = f.tvClasa->Items()->GetFirstNode();
    f.tvClasaChange(primul);
    EXPECT_EQ(s->Fields(0)->AsLargeInt(), c05) << "a node chosen in edit moves nothing";
    s->FieldByName("SIMBOL")->SetAsString("06");
    // Puts the parent's symbol back in front and frees the tree: the typed 06 is stored as
    // 01.02.06.
    f.ClaseArtSFrmBeforeOperation(nopPost);
    EXPECT_TRUE(f.tvClasa->Enabled());
    s->NetPost();
    EXPECT_EQ(Rand(c05), "01.02.06/3/0");

    // a record not saved yet has no subclass
    s->NetAppend();
    // A record still being appended has no code for a child to point at, so the click leaves the
    // parent at 0 and shows no message.
    f.btSubclasaClick();
    EXPECT_EQ(s->FieldByName("CODPARINTE")->AsLargeInt(), 0);
    EXPECT_TRUE(shown.empty());
    s->NetCancel();
}

TEST_F(ClaseArtS, WithoutATreeASubclassIsRefusedAndAClosedStatisticalTableLeavesTheWebOnes)
{
    // The default browse query has neither simbol nor codparinte, so the form cannot make a tree
    // of it.
    TQlvDBMasterTable *s = Tabela(ClaseArtSDB);
    const int64_t a = Clasa(s, "A", 0);
    ASSERT_TRUE(lists[0]->Go(a));
    s->NetRefresh();
    {
        // The inner block destroys this form before the statistical table is closed further down.
        TFrmClaseArtS f(nullptr);
        f.btSubclasaClick();
        EXPECT_EQ(shown, std::vector<String>{"Nu ai selectat nici o clasa la care sa poti face o subclasa !"});
        EXPECT_EQ(s->NetState(), dsNetBrowse) << "nothing appended";
        EXPECT_FALSE(f.BtSubclasa->Enabled()) << "until a cancel or a save";
        f.ClaseArtSFrmAfterOperation(nopCancel);
        EXPECT_TRUE(f.BtSubclasa->Enabled());
    }

    TQlvDBMasterTable *w = Tabela(ClaseArtWDB);
    s->SetCurrentView(nullptr);
    s->Close();
    // The form looks for its table when it is made; with the statistical one closed it takes the
    // web one.
    TFrmClaseArtS web(nullptr);
    EXPECT_EQ(web.Tabela(), w);
}

TEST_F(ClaseArtS, AClassWithSubclassesIsNotDeleted)
{
    TQlvDBMasterTable *s = Tabela(ClaseArtSDB);
    const int64_t a = Clasa(s, "A", 0);
    const int64_t al = Clasa(s, "L", a);
    ASSERT_TRUE(lists[0]->Go(a));
    s->NetRefresh();
    // The refusal has to come before anything is removed; the count of 2 below shows both classes
    // still there.
    EXPECT_ANY_THROW(s->NetDelete());
    EXPECT_EQ(shown, std::vector<String>{"Nu poti sterge o clasa care are subclase !"});
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nclaseas WHERE codclaseas IN (" + IntToStr(a) + "," + IntToStr(al) +
                               ")"),
              "2");
    ASSERT_TRUE(lists[0]->Go(al));
    s->NetRefresh();
    s->NetDelete();
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM nclaseas WHERE codclaseas = " + IntToStr(al)), "0");
    // With A.L gone the parent's figure falls back from 1 to 0.
    EXPECT_EQ(Scalar(conn, "SELECT nranalitice FROM nclaseas WHERE codclaseas = " + IntToStr(a)), "0");
}
} // namespace

namespace
{
// ---- the archive button and the card's accelerator ----

using ArhivaArticol = GenerareArticol;

TEST_F(ArhivaArticol, TheButtonOpensTheArticlesFilesAndCountsThem)
{
    // Two files fit; one of the others has another code and the other another kind, so a count of
    // 2 needs both conditions.
    Exec("INSERT INTO documente (tipdoc, coddoc, numefisier) VALUES (501, 9600, 'fisa.pdf'), (501, 9600, 'poza.png'), "
         "(501, 9601, 'alt articol.pdf'), (502, 9600, 'alt tip.pdf')");
    Deschide(false);
    ASSERT_NE(card->BArhiva, nullptr);
    EXPECT_EQ(card->BArhiva->Hint(), "ARHIVA#Documente#atasate");
    EXPECT_EQ(card->LArhiva->Parent(), card->BArhiva->Parent()) << "the counter beside its button";
    // shown, the counter reads the article's own files
    card->Show();
    h.ProcessMessages();
    EXPECT_EQ(card->LArhiva->Caption(), "2");
    card->Hide();
    // The mark is overwritten while the card is hidden, so a 2 after the click can come only from
    // a new count once the documents form has closed.
    card->LArhiva->SetCaption("?");
    h.ExpectModalResult("TFrmDocumente", mrCancel);
    card->BArhiva->Click();
    EXPECT_EQ(h.ModalHistory(), std::vector<String>{"TFrmDocumente"});
    EXPECT_EQ(card->LArhiva->Caption(), "2");
}

TEST_F(ArhivaArticol, WithoutTheRightTheButtonSaysSoAndOpensNothing)
{
    QLVDB_UserCode = 96999; // a user without rights
    GetDrepturiUser(96999);
    // A precondition: if this user had the right, the checks below would prove nothing.
    ASSERT_FALSE(AccesGranted("ARHIHADOC"));
    Deschide(false);
    // If the mark is still there at the end, the refused click did not touch the counter either.
    card->LArhiva->SetCaption("?");
    mesaje.clear();
    card->BArhiva->Click();
    EXPECT_TRUE(h.ModalHistory().empty());
    // the access-denied message, once
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_TRUE(mesaje[0].contains("Acces interzis", Qt::CaseInsensitive)) << mesaje[0].toStdString();
    EXPECT_EQ(card->LArhiva->Caption(), "?");
    // The loaded rights and the user code outlive the test, so both are put back for the tests
    // that follow.
    CloseDrepturiUser();
    QLVDB_UserCode = 0;
}

TEST_F(ArhivaArticol, TheCardsAcceleratorLivesWithTheCardAndARefusedSaveStopsItsWizard)
{
    TArticoleDB *m = Deschide(true);
    TAcceleratorObj *a = card->Accelerator.Obiect;
    ASSERT_NE(a, nullptr);
    // The module merely points at the card's accelerator, so the pointer must be null again once
    // the card is destroyed, as checked at the end.
    EXPECT_EQ(m->Accelerator, a);
    EXPECT_EQ(a->NavToolbar, card->ArtNavigator);
    EXPECT_EQ(a->Forma, card.get());
    EXPECT_TRUE(bool(Application->OnMessage));
    // a save refused for its missing name stops the running wizard
    a->WizRunning = true;
    a->StopWizard = false;
    m->NArtTable->FieldByName("DEN_ARTICOL")->SetAsString(String());
    bool poate = true;
    // The validation is called directly and must refuse in two ways: by throwing and by setting
    // poate to false.
    EXPECT_ANY_THROW(m->NArtTableValidatePost(nullptr, poate));
    EXPECT_FALSE(poate);
    EXPECT_TRUE(a->StopWizard);
    m->NArtTable->NetCancel();
    // the wizard button asks how many documents; abandoned, nothing runs
    h.ExpectModal(
        [this](TCustomForm &f)
        {
            EXPECT_EQ(f.Caption(), "Wizard clicait documente");
            h.Click(h.Find<TButton>(&f, "BtnRenunt"));
        });
    // Reset by hand, so that the value after the click tells whether the button started a run.
    a->WizRunning = false;
    card->BWiz->Click();
    EXPECT_FALSE(a->WizRunning);
    // Destroyed here and not in the teardown, because the module has to outlive the card for the
    // last two checks.
    card.reset();
    EXPECT_EQ(m->Accelerator, nullptr);
    EXPECT_FALSE(bool(Application->OnMessage));
}
} // namespace
