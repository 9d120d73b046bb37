// The articles data module against the sandbox: an article with two objects loaded through its working tables,
// the object details following the current object, the monthly descriptions, the object's name from its
// attribute values and the per-subunit defaults of the workstation.
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NArticolDBViews.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Graphics.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>

namespace
{
const TQlvDBModuleClass ArtClass = &TArticoleDB::Make;

// Base fixture of the database tests. SetUp seeds the rows and installs the process-wide
// connection, working month and constants, but leaves the module closed, so a test can add its own
// rows first and then open it through Deschide or AllocModule. The derived fixtures add their rows
// after this SetUp and clear their own state before this TearDown.
class ArticoleModule : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        // The working month, March 2024, is given twice: to the database session here and to
        // g_AnLuna below. The two must agree, because the tests expect the rows that are valid in
        // March. SkipPropagarePeServer is already on when SetLucru runs.
        Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        // Written before TKConst is built over the same connection. The workstation defaults test
        // relies on starting from "0".
        Constanta(99201, "PrelImpArt", "0");
        // Qlv_TestViews is raised just while TKConst is being built and then gets its former value
        // back. The same steps are repeated wherever a test rebuilds the constants.
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        // KConst borrows the pointer and k owns the object, so whoever resets k must also repoint
        // or clear KConst.
        KConst = k.get();

        // article 9200 with a red object (rounding 3, two attribute values) and a green one without attributes
        Exec("INSERT INTO nart (codarticol, den_articol, codum) VALUES (9200, 'Cutie', NULL)");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (9200, 9200, 1, 2024, 1)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect, rotunjire) VALUES "
             "(9201, 9200, 'Cutie rosie', 'Cutie rosie', 3), (9202, 9200, 'Cutie verde', 'Cutie verde', 5)");
        // The red object has two monthly descriptions, starting in January and in March, so the
        // choice of the current one can be checked. The green object has one.
        Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, pretreferinta) VALUES "
             "(9201, 9201, 2024, 1, 1.5), (9202, 9202, 2024, 1, 2.5), (9203, 9201, 2024, 3, 1.75)");
        Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (9200, 'Vanzare', 1)");
        // The default price in subunit 2 is 10 for the red object and 20 for the green one. The
        // price 11 belongs to subunit 3 and is not a default, so a lookup that returned it would
        // have taken the wrong row.
        Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, indexlocal) VALUES "
             "(9201, 9201, 9200, 0, 1, 2, 10, 1), (9202, 9201, 9200, 0, 0, 3, 11, 2), (9203, 9202, 9200, 0, 1, 2, 20, 1)");
        Exec("INSERT INTO nartcli (codnartcli, codobiect, denumire) VALUES (9201, 9201, 'rosie'), (9202, 9202, 'verde')");
        Exec("INSERT INTO nechiv (codgrupa, codobiect) VALUES (9200, 9201), (9200, 9202)");
        Exec("INSERT INTO codextalt (codcodextalt, codobiect, codextern) VALUES (9201, 9201, 'R1'), (9202, 9202, 'V1')");
        Exec("INSERT INTO nartobjimp (codobiect, codsubunit) VALUES (9201, 2), (9202, 2), (9202, 3)");
        // stock limits: at the subunit level (no unit or unit 0) and per management unit
        Exec("INSERT INTO nartobjsubunit (codnartobjsubunit, codobiect, subunitate, codgest) VALUES "
             "(1, 9201, 2, NULL), (2, 9201, 2, 0), (3, 9201, 2, 77), (4, 9201, 3, 88), (5, 9202, 2, NULL)");
        Exec("INSERT INTO natrib1 (codvalatr, codatribut, valoare) VALUES (9211, 1, 'Rosu'), (9212, 2, 'Mare')");
        Exec("INSERT INTO nartatr (codnartatr, codarticol, codatribut, indexlocal) VALUES (9221, 9200, 1, 1)");
        // the values listed out of their order
        Exec("INSERT INTO natrobj (codnatrobj, codobiect, codartatr, codvalatr, indexlocal) VALUES "
             "(9231, 9201, 9221, 9212, 2), (9232, 9201, 9221, 9211, 1)");
        // The two subunits carry different pairs, 5 and 6 against 7 and 8, so a value read from
        // the wrong subunit shows up at once.
        Exec("INSERT INTO nartimplicite (codnartimplicite, codarticol, codsubunit, contimplicit, gestimplicita) VALUES "
             "(9201, 9200, 2, 5, 6), (9202, 9200, 3, 7, 8)");
    }
    void TearDown() override
    {
        // The articles table still points at the browse list, so it is detached before the list is
        // destroyed. ArticoleDB is null in tests that opened no module.
        if (ArticoleDB)
            ArticoleDB->NArtTable->SetCurrentView(nullptr);
        // Repeats until ReleaseModule has cleared the global pointer, so the next test starts
        // without a module however many times this one was allocated.
        while (ArticoleDB)
            TQlvDBModule::ReleaseModule(ArticoleDB);
        list.reset();
        // The global is cleared before the object behind it goes. Both are gone before the base
        // TearDown, since TKConst was built over this fixture's connection.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        DataFixture::TearDown();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    void Constanta(int cod, const String &simbol, const String &valoare)
    {
        ScrieConstanta(conn, cod, simbol, valoare);
    }
    // Opens the module the way a browse does: the table gets its connection and a current view of
    // one row, article 9200, and only then is opened. The object details are filled by this
    // opening, so rows a test wants to see there must be inserted before the call.
    TArticoleDB *Deschide()
    {
        TQlvDBModule::AllocModule(ArticoleDB, ArtClass, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codarticol FROM nart WHERE codarticol = 9200",
                                            "PKG_NOM_ARTICOL");
        ArticoleDB->NArtTable->SetConnection(conn);
        ArticoleDB->NArtTable->SetCurrentView(list.get());
        ArticoleDB->NArtTable->Open();
        return ArticoleDB;
    }
    // The object codes of the rows a dataset shows.
    static std::set<int64_t> Obiecte(TDataSet *d, const char *camp = "CodObiect")
    {
        // A set hides repeated codes: three detail rows of object 9201 still give {9201}. That
        // suits the filter checks, which ask whose rows are shown and not how many. The walk uses
        // the dataset's own cursor and leaves it at the end.
        std::set<int64_t> r;
        for (d->First(); !d->Eof(); d->Next())
            r.insert(d->FieldByName(camp)->AsLargeInt());
        return r;
    }
    // Reads the first column by position, so it returns the row's own code only for datasets that
    // list their key first.
    static std::set<int64_t> Coduri(TDataSet *d)
    {
        std::set<int64_t> r;
        for (d->First(); !d->Eof(); d->Next())
            r.insert(d->Fields(0)->AsLargeInt());
        return r;
    }

    // Obtained from NewConnection and not deleted by this class.
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<BrowseList> list;
};

// The steps go from the red object to the green one and back, so a detail that is filtered on the
// first move but not refreshed on a later one fails in the second or third step.
TEST_F(ArticoleModule, MovingBetweenObjectsFiltersEveryObjectDetailOnTheCurrentOne)
{
    TArticoleDB *m = Deschide();
    ASSERT_EQ(m->NArtObj->RecordCount(), 2);
    const std::set<int64_t> rosie{9201}, verde{9202};
    struct Pas
    {
        int64_t obiect;
        std::set<int64_t> preturi, subunitate, clona;
    } pasi[] = {
        // the subunit-level limits of the object; the clone: the management-unit ones of the row's subunit
        {9201, {9201, 9202}, {1, 2}, {3}},
        {9202, {9203}, {5}, {}},
        {9201, {9201, 9202}, {1, 2}, {3}},
    };
    for (const Pas &p : pasi)
    {
        ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Variant(static_cast<long long>(p.obiect))));
        const std::set<int64_t> unul{p.obiect};
        EXPECT_EQ(m->ObiectCurent, p.obiect);
        EXPECT_EQ(Coduri(m->PRETM), p.preturi) << p.obiect;
        for (TDataSet *d : std::initializer_list<TDataSet *>{m->PRETM, m->NARTCLI, m->NECHIV, m->NArtObjImp,
                                                              m->CodExternAlternativ, m->NArtObj1})
            EXPECT_EQ(Obiecte(d), unul) << d->Name().toStdString() << " at " << p.obiect;
        // The clone has a cursor of its own over the same rows, so its filter has to follow the
        // current object too.
        EXPECT_EQ(Obiecte(m->NArtObj1->Clone()), unul);
        m->NARTOBJSUBUNIT->First();
        EXPECT_EQ(Coduri(m->NARTOBJSUBUNIT), p.subunitate) << p.obiect;
        // Coduri has just walked the dataset to its end, while the clone depends on the subunit of
        // the current row, so the cursor goes back first. For object 9201 the first row is of
        // subunit 2: the clone shows limit 3, which has unit 77, and leaves out limit 4, which is
        // of subunit 3.
        m->NARTOBJSUBUNIT->First();
        EXPECT_EQ(Coduri(m->NARTOBJSUBUNIT->Clone()), p.clona) << p.obiect;
    }
    // the article's monthly descriptions: the one of the working month is the latest started
    ASSERT_TRUE(m->ArtObj1_DetailObj);
    ASSERT_TRUE(m->Art1_DetailObj);
    // The last step left object 9201 current. Its descriptions start in January (9201) and March
    // (9203), and for the working month of March the move must land on 9203.
    EXPECT_TRUE(m->ArtObj1_DetailObj->GoToCurrentMonthlyRecord());
    EXPECT_EQ(m->NArtObj1->FieldByName("CodNartObj1")->AsLargeInt(), 9203);
}

// Object 9299 does not exist. Its packaging row must still be listed with an empty name, which is
// why the whole map is compared: a dropped row would fail as well as a wrong name.
TEST_F(ArticoleModule, APackagingRowCarriesThePackagingArticlesName)
{
    // the red box is packed in green boxes; a row whose packaging article is gone shows no name
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, cant, codobiectreturn) VALUES "
         "(9241, 9201, 1, 6, 9202), (9242, 9201, 1, 2, 9299)");
    TArticoleDB *m = Deschide();
    ASSERT_TRUE(m->NArtObj->Locate("CodObiect", Variant(9201LL)));
    std::map<int64_t, String> nume;
    for (m->NArtAmb->First(); !m->NArtAmb->Eof(); m->NArtAmb->Next())
        nume[m->NArtAmb->FieldByName("CODNARTAMB")->AsLargeInt()] =
            m->NArtAmb->FieldByName("DENOBIECTRETURN")->AsString();
    EXPECT_EQ(nume, (std::map<int64_t, String>{{9241, "Cutie verde"}, {9242, ""}}));
}

TEST_F(ArticoleModule, ObjectNameFromItsAttributeValuesInTheirOrder)
{
    TArticoleDB *m = Deschide();
    bool are = false;
    // The rows were inserted with "Mare" at index 2 before "Rosu" at index 1. The expected text
    // therefore proves that the values are joined by indexlocal and not by their code or order of
    // insertion.
    EXPECT_EQ(m->GetNumeObiect(9201, are), "Rosu Mare");
    EXPECT_TRUE(are);
    // An object without values gets a placeholder text, so a caller has to look at the flag, not
    // at an empty string, to tell the two cases apart.
    EXPECT_EQ(m->GetNumeObiect(9202, are), "...fara atribute...");
    EXPECT_FALSE(are);
    // the shared clone gets its filter and order back
    EXPECT_FALSE(m->NAtrObj->Clone()->Filtered());
    // GetNumeObiect works on a clone that other code shares. A filter or index left behind would
    // change what the next user of the clone sees.
    EXPECT_EQ(m->NAtrObj->Clone()->IndexName(), "Cod_Ob_Atr");
    EXPECT_TRUE(m->ArticolCuAtribute(9200));
    EXPECT_FALSE(m->ArticolCuAtribute(9300)) << "only the loaded article is known";
}

TEST_F(ArticoleModule, MonthlyPricesFollowTheObjectsRounding)
{
    TArticoleDB *m = Deschide();
    // The expected formats belong to the object with rounding 3, while the green one has rounding
    // 5. "Cutie rosie" sorts before "Cutie verde", so the red object must be current right after
    // opening; otherwise the checks below would test the wrong rounding.
    ASSERT_EQ(m->NArtObj->FieldByName("CodObiect")->AsLargeInt(), 9201) << "the objects in name order";
    // The fields are addressed by position, here and in the mask check below, so adding or moving
    // a column in these datasets changes which fields are tested.
    for (int i : {7, 31})
        EXPECT_EQ(m->NArtObj1->Fields(i)->DisplayFormat(), "##0.####") << i;
    EXPECT_EQ(m->NArtObj->Fields(22)->EditMask(), "99.99.9999");
}

TEST_F(ArticoleModule, TheWorkstationsDefaultsPerSubunit)
{
    // The section name includes the current firm, so the defaults of different firms do not mix in
    // the same file.
    const String sect = "ARTIMP_" + IntToStr(g_FirmaCurenta());
    // Erases the section when the test body ends, also when an ASSERT leaves it early, so the
    // saved defaults do not reach a later run. TMemIniFile holds its changes in memory, hence the
    // UpdateFile call.
    struct Curata
    {
        String sect;
        ~Curata()
        {
            TMemIniFile ini(QlvIniPath("Defaults.Ini"));
            ini.EraseSection(sect);
            ini.UpdateFile();
        }
    } curata{sect};
    // The sandbox may already have these subunits, and the conflict clause lets the test run in
    // both cases.
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (2, 'Sub 2'), (3, 'Sub 3') ON CONFLICT DO NOTHING");

    // "PrelImpArt" off: nothing is read
    TArticoleDB *m = Deschide();
    ASSERT_NE(m->DefaultList, nullptr);
    EXPECT_EQ(m->DefaultList->Count(), 0);

    // the article's subunit rows are taken and remembered on the workstation
    m->PreiaInDefaultList();
    ASSERT_EQ(m->DefaultList->Count(), 2);
    struct Valori
    {
        int64_t TipIOImplicit = -1, GestImplicita = -1;
    };
    // Finds a subunit's record by its code written as text and returns -1 for both values when it
    // is missing. The list is taken from the module at each call, so the helper still works after
    // the table is reopened with a new list.
    auto rec = [&](const char *sub)
    {
        const int i = m->DefaultList->IndexOf(sub);
        if (i < 0)
            return Valori{};
        const auto *r = static_cast<TDefaultRec *>(m->DefaultList->Objects(i));
        return Valori{r->TipIOImplicit, r->GestImplicita};
    };
    EXPECT_EQ(rec("2").TipIOImplicit, 5);
    EXPECT_EQ(rec("2").GestImplicita, 6);
    EXPECT_EQ(rec("3").GestImplicita, 8);
    EXPECT_EQ(ReadIntWithDefault(sect, "GEST_3", 0, "Defaults.Ini"), 8);

    // with the constant on, a new opening reads them back for every working subunit
    m->NArtTable->Close();
    EXPECT_EQ(m->DefaultList, nullptr);
    k->GetConstObj("PrelImpArt", true)->Valoare = "1";
    // The database row of subunit 3 still says 7. Reading 70 after the opening proves that the
    // value came from the workstation's file and not from the table.
    WriteDefaultInt(sect, "IOART_3", 70, "Defaults.Ini");
    m->NArtTable->Open();
    ASSERT_NE(m->DefaultList, nullptr);
    EXPECT_EQ(rec("3").TipIOImplicit, 70);
    EXPECT_EQ(rec("3").GestImplicita, 8);
    EXPECT_EQ(rec("2").GestImplicita, 6);
    EXPECT_EQ(m->DefaultList->IndexOf("1"), -1) << "the firm level has no defaults";
}

// ---- the row sources, opened on the sandbox after the month's copies are made ----

class ArticoleRowSources : public ArticoleModule
{
protected:
    // Adds what the row sources depend on: subunit 2 as the session's and the document's subunit,
    // two management units and a partner. The document subunit is set on the server and in
    // g_SubunitateDoc, and the two must match.
    void SetUp() override
    {
        ArticoleModule::SetUp();
        Exec("SELECT pkg_globals_setsubunitate(2)");
        Exec("SELECT pkg_globals_setsubunitate_doc(2)");
        g_SubunitateDoc = 2;
        Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (9251, 'Depozit articol', 2), "
             "(9252, 'Depozit obiect', 2)");
        // the article's default unit in subunit 2; the red object has its own
        Exec("UPDATE nartimplicite SET gestimplicita = 9251 WHERE codarticol = 9200 AND codsubunit = 2");
        // Only object 9201 gets a unit of its own. Object 9202 also has a row in subunit 2, but
        // without a unit, so it has to fall back on the article's 9251.
        Exec("UPDATE nartobjimp SET gestimplicita = 9252 WHERE codobiect = 9201 AND codsubunit = 2");
        // Only the red object is known to partner 9260. The tests use this to see what happens to
        // an object the partner has no row for.
        Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, denumire, codextern) VALUES "
             "(9203, 9201, 9260, 'Cutie la client', 'CL1')");
        Exec("INSERT INTO npart (codpart, den_part) VALUES (9260, 'Client')");
    }
    void TearDown() override
    {
        // The global outlives the fixture, so it is put back to 0 for the tests that expect no
        // document subunit.
        g_SubunitateDoc = 0;
        ArticoleModule::TearDown();
    }
    // The rows of a row source, keyed by object (or article) code, after the month's copies are made.
    std::map<int64_t, std::map<String, String>> Randuri(const String &Sursa, const char *Cheie,
                                                       std::initializer_list<const char *> Coloane)
    {
        Exec("SELECT pkg_stoc_generare_facturi_make_config_luna()");
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT * FROM " + Sursa + " X");
        q.Open();
        std::map<int64_t, std::map<String, String>> r;
        // A row enters the map only through its columns, so an empty column list returns an empty
        // map even when rows were read. If several rows share a key, the last one read wins. Null
        // is written as "null" to keep it apart from an empty text.
        for (q.First(); !q.Eof(); q.Next())
            for (const char *c : Coloane)
                r[q.FieldByName(Cheie)->AsLargeInt()][c] = q.FieldByName(c)->IsNull() ? "null" : q.FieldByName(c)->AsString();
        return r;
    }
};

TEST_F(ArticoleRowSources, EveryRowSourceOpens)
{
    // Passing no columns makes this a check that the text is accepted and can be read to its end.
    // The returned map is empty and is ignored.
    for (const String &s : {V_OBJ_ART(), V_SERVICII(), V_OBJART_SIMPLU(), V_NART(), V_OBJ_ART_SERII(), V_OBJ_ART_AUTO(),
                            V_STOC_GENERARE_FACTURI()})
        EXPECT_NO_THROW(Randuri(s, s == V_NART() ? "CODARTICOL" : "CODOBIECT", {})) << s.left(60).toStdString();
    // elsewhere the server's views stand for them
    const bool pg = Quelvar_POSTGRES;
    // The row source functions look at this flag when they are called, so the four texts are built
    // while it is off. The flag is restored before any expectation runs, and the stored copies
    // keep the other server's names.
    Quelvar_POSTGRES = false;
    const String oracle[] = {V_NART(), V_OBJ_ART_SERII(), V_OBJ_ART_AUTO(), V_STOC_GENERARE_FACTURI()};
    Quelvar_POSTGRES = pg;
    EXPECT_EQ(oracle[0], "<OWNER>.V_NARTS");
    EXPECT_EQ(oracle[1], "<OWNER>.V_OBJ_ART_SERII");
    EXPECT_EQ(oracle[2], "<OWNER>.V_OBJ_ART_AUTO");
    EXPECT_EQ(oracle[3], "<OWNER>.V_STOC_GENERARE_FACTURI");
}

TEST_F(ArticoleRowSources, PartnerNamesAndTheDefaultUnitsOfTheObjects)
{
    // no global module: blank partner columns, every object
    auto r = Randuri(V_OBJ_ART(), "CODOBIECT", {"DENLAPART", "GESTIMPLICITA", "DEN_GEST"});
    ASSERT_EQ(r.count(9201) + r.count(9202), 2u);
    EXPECT_EQ(r[9201]["DENLAPART"], " ");
    // the object's own unit is named, the article's stays the default
    EXPECT_EQ(r[9201]["DEN_GEST"], "Depozit obiect");
    EXPECT_EQ(r[9201]["GESTIMPLICITA"], "9251");
    EXPECT_EQ(r[9202]["DEN_GEST"], "Depozit articol");

    // The row source text now finds a module and takes the partner from it. The table is not
    // opened, since CodPart is all that is needed here.
    TQlvDBModule::AllocModule(ArticoleDB, ArtClass, conn);
    ArticoleDB->CodPart = 9260;
    // Both values of the constant show the partner's own name and code for object 9201. They
    // differ for 9202, which the partner has no row for: with "0" it stays, with null partner
    // columns, and with "1" it is left out.
    struct Caz
    {
        const char *constanta;
        bool verdePrezent;
    } cazuri[] = {{"0", true}, {"1", false}};
    // The constant must exist in the database before TKConst is rebuilt. After that the cases
    // change its value in memory, without writing it again.
    Constanta(99202, "DenLaClient_F", "0");
    k.reset();
    const bool old = Qlv_TestViews;
    Qlv_TestViews = true;
    k = std::make_unique<TKConst>(nullptr, conn);
    Qlv_TestViews = old;
    // The former object was destroyed by the reset above, so the global has to follow the new one
    // before a row source is asked for.
    KConst = k.get();
    for (const Caz &c : cazuri)
    {
        k->GetConstObj("DenLaClient_F", true)->Valoare = c.constanta;
        r = Randuri(V_OBJ_ART(), "CODOBIECT", {"DENLAPART", "CODLAPART"});
        EXPECT_EQ(r[9201]["DENLAPART"], "Cutie la client") << c.constanta;
        EXPECT_EQ(r[9201]["CODLAPART"], "CL1") << c.constanta;
        EXPECT_EQ(r.count(9202) == 1, c.verdePrezent) << c.constanta;
        if (c.verdePrezent)
        {
            EXPECT_EQ(r[9202]["DENLAPART"], "null");
        }
    }
}

TEST_F(ArticoleRowSources, AnArticleOfTwoObjectsHasNoObjectValuesAndIsInactiveOnlyWhenBothAre)
{
    Exec("UPDATE nartobj SET codextern = 'E' || codobiect, codintern = 'I' || codobiect WHERE codarticol = 9200");
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (9300, 'Simplu')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (9301, 9300, 'Simplu', 'S1')");
    // With none or one of the two objects inactive the article counts as active, "0", and with
    // both inactive it becomes "1". The object codes stay null in all three cases, since two
    // objects leave no single value to show.
    struct Caz
    {
        const char *inactive;
        const char *inactiv;
    } cazuri[] = {{"", "0"}, {"9201", "0"}, {"9201, 9202", "1"}};
    for (const Caz &c : cazuri)
    {
        // Clears the flags set by the previous case, so each case starts from active objects.
        Exec("UPDATE nartobj SET inactiv = 0");
        // An empty list would give "IN ()", which the server rejects, so the first case skips the
        // update.
        if (*c.inactive)
            Exec(String("UPDATE nartobj SET inactiv = 1 WHERE codobiect IN (") + c.inactive + ")");
        auto r = Randuri(V_NART(), "CODARTICOL", {"CODEXTERN", "CODINTERN", "INACTIV"});
        EXPECT_EQ(r[9200]["CODEXTERN"], "null");
        EXPECT_EQ(r[9200]["CODINTERN"], "null");
        EXPECT_EQ(r[9200]["INACTIV"], c.inactiv) << c.inactive;
        EXPECT_EQ(r[9300]["CODEXTERN"], "S1") << "the only object's own";
    }
}

// Batch 9281 has 3 pieces left under serial S-1 and one of them is locked, so the free stock is 3
// - 1 = 2. Batch 9282 has nothing left and must not be listed at all.
TEST_F(ArticoleRowSources, FreeStockOfASerialBatchLessItsLocks)
{
    Exec("UPDATE nart SET tipserie = 1 WHERE codarticol = 9200");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (9270, 'Marfa')");
    Exec("INSERT INTO nir (codnir, gest, datanir) VALUES (9280, 9251, DATE '2024-03-01')");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, rest) VALUES "
         "(9281, 9280, 9201, 9270, 3), (9282, 9280, 9202, 9270, 0)");
    Exec("INSERT INTO nserii (codserie, serie) VALUES (9291, 'S-1'), (9292, 'S-2')");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, rest) VALUES (9293, 9281, 9291, 3)");
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant) VALUES (9281, 9293, 1)");
    auto r = Randuri(V_STOC_GENERARE_FACTURI(), "CODNIRSTOC", {"STOC", "SERIE", "CODNIRSER", "DENOBIECT"});
    ASSERT_EQ(r.count(9281), 1u);
    EXPECT_EQ(r[9281]["STOC"].toDouble(), 2);
    EXPECT_EQ(r[9281]["SERIE"], "S-1");
    EXPECT_EQ(r[9281]["CODNIRSER"], "9293");
    EXPECT_EQ(r.count(9282), 0u) << "a batch without rest";
}
} // namespace

namespace
{
// ---- the article-object lookup of documents ----

class ArticoleViews : public ArticoleRowSources
{
protected:
    // The first call takes the dataset from the view and keeps it in the fixture, and later calls
    // reopen that same dataset whatever view they are given. Use it for one view per test. The
    // kept dataset stays open for the caller, and codes below 9200 are skipped because the sandbox
    // may hold rows of its own.
    std::set<int64_t> Obiecte(TQlvDBDataViewInfo *v)
    {
        if (!view)
            view.reset(v->GetView(501));
        view->Close();
        view->Open();
        std::set<int64_t> r;
        for (view->First(); !view->Eof(); view->Next())
            if (view->FieldByName("CodObiect")->AsLargeInt() >= 9200)
                r.insert(view->FieldByName("CodObiect")->AsLargeInt());
        return r;
    }
    using ArticoleRowSources::Randuri;
    // The codes (of 9200 and above) a view lists, each with the columns asked, from a view opened afresh.
    std::map<int64_t, std::map<String, String>> Randuri(TQlvDBDataViewInfo *v, const char *Cheie,
                                                       std::initializer_list<const char *> Coloane = {})
    {
        // a detailed view stays the view's own
        TDataSet *d = v->GetView(501);
        std::unique_ptr<TDataSet> al(v->Detailed ? nullptr : d);
        // A dataset kept by its view may still be open from an earlier call, and reopening it
        // makes it read the rows again under the present settings.
        d->Close();
        // a list filtered on the server shows nothing before the user's filter
        if (v->SQLFiltered)
            GetDataViewProps(d)->SetSQLFilterText("CODARTICOL >= 9200");
        d->Open();
        std::map<int64_t, std::map<String, String>> r;
        for (d->First(); !d->Eof(); d->Next())
        {
            const int64_t cod = d->FieldByName(Cheie)->AsLargeInt();
            if (cod < 9200)
                continue;
            // The entry is created before the columns are read, so a call without columns still
            // returns the keys. Chei and the tests that compare sets of codes depend on this.
            auto &rand = r[cod];
            // Three outcomes are kept apart: "absent" when the view has no such column, "null"
            // when the column is there without a value, and otherwise its text.
            for (const char *c : Coloane)
                rand[c] = !d->FindField(c) ? "absent" : d->FieldByName(c)->IsNull() ? "null" : d->FieldByName(c)->AsString();
        }
        return r;
    }
    static std::set<int64_t> Chei(const std::map<int64_t, std::map<String, String>> &r)
    {
        std::set<int64_t> s;
        for (const auto &[cod, _] : r)
            s.insert(cod);
        return s;
    }
    // The firm constants the test writes, reloaded; their values are then set in memory.
    void Constante(std::initializer_list<std::pair<const char *, const char *>> c)
    {
        // The codes count up from 99210 and so stay clear of 99201 to 99203, which other tests
        // write through Constanta.
        int cod = 99210;
        for (const auto &[simbol, valoare] : c)
            Constanta(cod++, simbol, valoare);
        k.reset();
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        KConst = k.get();
    }
    // Changes the loaded constant in memory only, so the value is lost when k is rebuilt. The
    // symbol should have been written by Constante first.
    void Valoare(const char *Simbol, const char *v) { k->GetConstObj(Simbol, true)->Valoare = v; }
    void TearDown() override
    {
        // The dataset came from a view of the module, so it is destroyed before the base TearDown
        // releases that module. The VAT rate goes back to -1, the value under which the lists are
        // not narrowed.
        view.reset();
        g_ProcTVADoc = -1;
        ArticoleRowSources::TearDown();
    }
    std::unique_ptr<TDataSet> view;
};

TEST_F(ArticoleViews, TheDocumentsVatNarrowsEveryArticleObjectLookup)
{
    Exec("INSERT INTO ntva (codtva, procent) VALUES (9291, 9), (9292, 5.5)");
    Exec("UPDATE nart1 SET codtva = 9291 WHERE codarticol = 9200");
    Exec("INSERT INTO num (codum, den_um) VALUES (9290, 'buc')");
    Exec("INSERT INTO num1 (codum1, codum, den_um1, secundara) VALUES (9290, 9290, 'buc', 0)");
    Exec("UPDATE nart SET codum = 9290 WHERE codarticol = 9200");
    Exec("INSERT INTO nart (codarticol, den_articol, codum) VALUES (9300, 'Simplu', 9290)");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (9300, 9300, 9292, 2024, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, inactiv) VALUES (9301, 9300, 'Simplu', 0), "
         "(9302, 9300, 'Simplu vechi', 1)");
    // Makes 9200 the current article of the session. ViewMicNartObj lists the objects of that
    // article, which is why 9301 does not appear in its cases.
    Exec("SELECT pkg_selectarticole_setcodart(9200)");
    TQlvDBModule::AllocModule(ArticoleDB, ArtClass, conn);
    // Article 9200 has the 9 percent rate and article 9300 the 5.5 percent one. A rate of -1 lifts
    // the condition. Object 9302 is inactive and is expected only from the order generator's list.
    struct Caz
    {
        TQlvDBDataViewInfo *vedere;
        const char *cheie;
        double tva;
        std::set<int64_t> coduri;
    } cazuri[] = {
        {ArticoleDB->ViewMic_Obj_Art, "CodObiect", -1, {9201, 9202, 9301}},
        {ArticoleDB->ViewMic_Obj_Art, "CodObiect", 9, {9201, 9202}},
        {ArticoleDB->ViewMic_Obj_Art, "CodObiect", 5.5, {9301}},
        // the objects of the current article
        {ArticoleDB->ViewMicNartObj, "CodObiect", -1, {9201, 9202}},
        {ArticoleDB->ViewMicNartObj, "CodObiect", 9, {9201, 9202}},
        {ArticoleDB->ViewMicNartObj, "CodObiect", 5.5, {}},
        // the order generator lists inactive objects as well
        {ArticoleDB->ViewMicGenCmd, "CodObiect", -1, {9201, 9202, 9301, 9302}},
        {ArticoleDB->ViewMicGenCmd, "CodObiect", 9, {9201, 9202}},
        {ArticoleDB->ViewMicGenCmd, "CodObiect", 5.5, {9301, 9302}},
        {ArticoleDB->ViewMicNart, "CodArticol", -1, {9200, 9300}},
        {ArticoleDB->ViewMicNart, "CodArticol", 9, {9200}},
        {ArticoleDB->ViewMicNart, "CodArticol", 5.5, {9300}},
    };
    for (const Caz &c : cazuri)
    {
        g_ProcTVADoc = c.tva;
        EXPECT_EQ(Chei(Randuri(c.vedere, c.cheie)), c.coduri) << c.vedere->Name().toStdString() << " " << c.tva;
        // The rate has to reach the SQL with a decimal point, whatever the separator of the
        // locale, and the text must be rebuilt when the rate changes: 5.5 may not linger in it
        // after another rate is set.
        EXPECT_EQ(c.vedere->SQL()->Text().contains("PROCTVA = 5.5"), c.tva == 5.5) << c.vedere->Name().toStdString();
    }
}

TEST_F(ArticoleViews, PromotionsCountWithoutAPartnerListOrForThePartnerAndColourTheFirstCell)
{
    Constanta(99203, "ShowPromoActive", "1");
    k.reset();
    const bool old = Qlv_TestViews;
    Qlv_TestViews = true;
    k = std::make_unique<TKConst>(nullptr, conn);
    Qlv_TestViews = old;
    KConst = k.get();
    // the red object in an open promotion; the green one only in a promotion of another partner
    Exec("INSERT INTO promo (codpromo, denumire, datastart, datastop) VALUES "
         "(9241, 'Toti', DATE '2024-03-01', DATE '2024-03-31'), (9242, 'Altul', DATE '2024-03-01', DATE '2024-03-31'), "
         "(9243, 'Trecuta', DATE '2024-01-01', DATE '2024-01-31')");
    Exec("INSERT INTO promo1 (codpromo1, codpromo, codobiect) VALUES (9241, 9241, 9201), (9242, 9242, 9202), "
         "(9243, 9243, 9202)");
    Exec("INSERT INTO promopart (codpromopart, codpromo, codpart) VALUES (9242, 9242, 9999)");
    Exec("UPDATE nartobj SET blocat = 4 WHERE codobiect = 9202");
    TQlvDBModule::AllocModule(ArticoleDB, ArtClass, conn);
    ArticoleDB->CodPart = 9260;
    ArticoleDB->DataReferinta = EncodeDate(2024, 3, 15);
    // This call also opens the dataset kept in view, which the loop below moves through and hands
    // to the drawing handler.
    ASSERT_EQ(Obiecte(ArticoleDB->ViewMic_Obj_Art), (std::set<int64_t>{9201, 9202}));
    ASSERT_TRUE(ArticoleDB->ViewMic_Obj_Art->OnDrawACell);
    struct Caz
    {
        int64_t obiect;
        int promo;
        int coloana;
        TColor fundal, text;
    } cazuri[] = {
        {9201, 1, 0, TColor(0x80C27C), clBlack},
        {9201, 1, 3, clWhite, clRed},
        // blocked 4: black and silver in the first cell, orange in the others
        {9202, 0, 0, clBlack, clSilver},
        {9202, 0, 3, TColor(0x80AFFF), clRed},
    };
    for (const Caz &c : cazuri)
    {
        ASSERT_TRUE(view->Locate("CodObiect", Variant(static_cast<long long>(c.obiect))));
        EXPECT_EQ(view->FieldByName("PROMOACTIVA")->AsInteger(), c.promo) << c.obiect;
        TCanvas cv;
        // The canvas starts white with red text, colours a grid cell would bring along. An
        // expected clWhite or clRed therefore means that the handler left that colour alone.
        cv.Brush()->SetColor(clWhite);
        cv.Font()->SetColor(clRed);
        bool painted = false;
        ArticoleDB->ViewMic_Obj_Art->OnDrawACell(view.get(), &cv, TRect(), c.coloana, nullptr, 0, painted);
        EXPECT_EQ(cv.Brush()->Color(), c.fundal) << c.obiect << " column " << c.coloana;
        EXPECT_EQ(cv.Font()->Color(), c.text) << c.obiect << " column " << c.coloana;
        // The handler sets colours and leaves painted false, so the grid goes on to draw the
        // cell's text itself.
        EXPECT_FALSE(painted);
    }
}

// ---- the article browses, the stock-information and order-generator lookups ----

class ArticoleLookups : public ArticoleViews
{
protected:
    void SetUp() override
    {
        ArticoleViews::SetUp();
        // The client's session subunit has to agree with the one SetUp of the base class set on
        // the server. TearDown puts it back to 1.
        conn->VS.g_Subunitate = 2;
        Exec("INSERT INTO num (codum, den_um) VALUES (9290, 'buc'), (9291, 'kg')");
        Exec("INSERT INTO num1 (codum1, codum, den_um1, secundara) VALUES (9290, 9290, 'bucata', 0), "
             "(9291, 9291, 'kilogram', 0)");
        Exec("UPDATE nart SET codum = 9290, um1 = 9291 WHERE codarticol = 9200");
        Exec("UPDATE nartobj SET codextern = 'E' || codobiect, codintern = 'I' || codobiect WHERE codarticol = 9200");
        // a fixed asset of one object and an article without objects
        Exec("INSERT INTO nart (codarticol, den_articol, codum, tiparticol) VALUES (9300, 'Strung', 9291, '2'), "
             "(9400, 'Fara obiecte', 9290, '0')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codintern) VALUES (9301, 9300, 'Strung', 'S1')");
        // Two entries for the same article, of type 1 on 1 February and type 2 on 5 February. The
        // browse must take its creation date from the first, so a later change does not move it.
        Exec("INSERT INTO modificari (codmaster, tablename, datamodif, tipmodif) VALUES "
             "(9200, 'NART', TIMESTAMP '2024-02-01 10:00:00', '1'), (9200, 'NART', TIMESTAMP '2024-02-05 10:00:00', '2')");
        Exec("SELECT pkg_selectarticole_setcodart(9200)");
        TQlvDBModule::AllocModule(ArticoleDB, ArtClass, conn);
    }
    void TearDown() override
    {
        conn->VS.g_Subunitate = 1;
        ArticoleViews::TearDown();
    }
    // The key text of a view run for one code.
    std::set<int64_t> Cheie(TQlvDBDataViewInfo *v, const char *Camp, int64_t Cod)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(StringReplace(v->SQLFilteredByPK()->Text(), "<pk_code>", IntToStr(Cod),
                                   {rfReplaceAll, rfIgnoreCase}));
        q.Open();
        std::set<int64_t> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.FieldByName(Camp)->AsLargeInt());
        return r;
    }
};

TEST_F(ArticoleLookups, EveryViewListsItsRowsAndReReadsOneByItsKey)
{
    // The cases differ by the rows of SetUp: 9400 has no objects, so it appears in the browses but
    // not in ViewMicNart, and 9300 is the only fixed asset, so ViewMareMF lists it alone.
    struct Caz
    {
        TQlvDBDataViewInfo *vedere;
        const char *cheie;
        std::set<int64_t> coduri;
    } cazuri[] = {
        {ArticoleDB->ViewMare, "CodArticol", {9200, 9300, 9400}},
        {ArticoleDB->ViewMareMF, "CodArticol", {9300}},
        {ArticoleDB->ViewMicNart, "CodArticol", {9200, 9300}},
        {ArticoleDB->ViewMicNartObj, "CodObiect", {9201, 9202}},
        {ArticoleDB->ViewMicNArtObjINFO, "CodObiect", {9201, 9202, 9301}},
        {ArticoleDB->ViewMicGenCmd, "CodObiect", {9201, 9202, 9301}},
        {ArticoleDB->ViewMic_Obj_Artx, "CodArticol", {9200, 9300, 9400}},
        {ArticoleDB->V_LISTA_ART, "CodArticol", {9200, 9300, 9400}},
    };
    for (const Caz &c : cazuri)
    {
        const std::string nume = c.vedere->Name().toStdString();
        EXPECT_EQ(Chei(Randuri(c.vedere, c.cheie)), c.coduri) << nume;
        // the text that re-reads the article's rows
        if (!c.vedere->SQLFilteredByPK()->Text().trimmed().isEmpty())
        {
            EXPECT_EQ(Cheie(c.vedere, "CodArticol", 9200), std::set<int64_t>{9200}) << nume;
        }
    }
}

TEST_F(ArticoleLookups, TheBrowseShowsTheGenericObjectsCodesTheCreationDateAndTheSubunitsDefaults)
{
    auto r = Randuri(ArticoleDB->ViewMare, "CodArticol",
                     {"CODOBIECTGENERIC", "CODINTERN", "CODEXTERN", "DEN_GEST", "DEN_UM", "DEN_UM1", "STIPSERIE",
                      "DATACREARE", "RISC_FISCAL", "INACTIV"});
    // the red object has attribute values: the green one is the generic object
    EXPECT_EQ(r[9200]["CODOBIECTGENERIC"], "9202");
    EXPECT_EQ(r[9200]["CODINTERN"], "I9202");
    EXPECT_EQ(r[9200]["CODEXTERN"], "E9202");
    EXPECT_EQ(r[9200]["DEN_GEST"], "Depozit articol");
    EXPECT_EQ(r[9200]["DEN_UM"], "buc");
    EXPECT_EQ(r[9200]["DEN_UM1"], "kg");
    EXPECT_EQ(r[9200]["STIPSERIE"], "fara serie");
    EXPECT_TRUE(r[9200]["DATACREARE"].startsWith("01.02.2024")) << r[9200]["DATACREARE"].toStdString();
    EXPECT_EQ(r[9200]["RISC_FISCAL"], "0");
    // An article without objects stays in the browse: its generic object is null and it counts as
    // active, not as inactive or unknown.
    EXPECT_EQ(r[9400]["CODOBIECTGENERIC"], "null");
    EXPECT_EQ(r[9400]["INACTIV"], "0");
    EXPECT_EQ(r[9400]["DATACREARE"], "null");
    // the user's filter on the object's code applies to the browse's own column
    TDataSet *d = ArticoleDB->ViewMare->GetView(501);
    // The filter is set while the dataset is closed, so it takes effect at the opening. CODINTERN
    // here is the generic object's code, and I9202 belongs to article 9200 alone, which leaves one
    // row.
    d->Close();
    TQlvDBDataViewProps *p = GetDataViewProps(d);
    ASSERT_NE(p, nullptr);
    p->SetSQLFilteringEnabled(true);
    p->SetSQLFilterText("CODINTERN = 'I9202'");
    d->Open();
    EXPECT_EQ(Coduri(d).count(9200), 1u);
    EXPECT_EQ(d->RecordCount(), 1);
}

TEST_F(ArticoleLookups, TheArticleAndObjectListsOfTheChooser)
{
    auto a = Randuri(ArticoleDB->ViewMicNart, "CodArticol", {"ATRIBUTE", "UM", "DEN_ARTICOL"});
    EXPECT_NE(a[9200]["ATRIBUTE"], "null") << "an article with attribute values opens its objects";
    EXPECT_EQ(a[9300]["ATRIBUTE"], "null");
    EXPECT_EQ(a[9200]["UM"], "9290");
    auto o = Randuri(ArticoleDB->ViewMicNartObj, "CodObiect", {"PRETVANZARE", "DENOBIECT", "CODEXTERN"});
    // the default list price of the session subunit
    EXPECT_EQ(o[9201]["PRETVANZARE"].toDouble(), 10);
    EXPECT_EQ(o[9202]["PRETVANZARE"].toDouble(), 20);
    EXPECT_EQ(o[9201]["CODEXTERN"], "E9201");
}

TEST_F(ArticoleLookups, TheStockInformationListKeepsToTheAccountingTypesAndStockOfTheConstants)
{
    Constante({{"InfoStocIOAF", ""}, {"InfoStocDoarObCuStoc", "0"}, {"CodExtAlt", "0"}});
    Exec("INSERT INTO nir (codnir, gest, datanir) VALUES (9280, 9251, DATE '2024-03-01')");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, rest) VALUES (9281, 9280, 9201, 3), (9282, 9280, 9202, 0)");
    // With the filter off, or on with an empty list, the types do not matter. The list is
    // separated by semicolons, and "7;5" matches article 9200 by its type 5. "7" alone gives
    // nothing, because that is its type in subunit 3 and the document is in subunit 2. The stock
    // condition keeps 9201, the one with 3 pieces left.
    struct Caz
    {
        bool filtrat;
        const char *tipuri, *doarCuStoc;
        std::set<int64_t> obiecte;
    } cazuri[] = {
        {false, "7", "0", {9201, 9202, 9301}},
        {true, "", "0", {9201, 9202, 9301}},
        // the article's default accounting type in the document's subunit is 5
        {true, "7;5", "0", {9201, 9202}},
        {true, "7", "0", {}},
        {false, "", "1", {9201}},
    };
    for (const Caz &c : cazuri)
    {
        ArticoleDB->InfoStocFiltered = c.filtrat;
        Valoare("InfoStocIOAF", c.tipuri);
        Valoare("InfoStocDoarObCuStoc", c.doarCuStoc);
        EXPECT_EQ(Chei(Randuri(ArticoleDB->ViewMicNArtObjINFO, "CodObiect")), c.obiecte)
            << c.filtrat << " " << c.tipuri << " " << c.doarCuStoc;
    }
    EXPECT_EQ(g_SubunitateDoc, 2) << "the document subunit is resolved without questions";
    // the alternative external codes, joined
    Valoare("InfoStocDoarObCuStoc", "0");
    Exec("INSERT INTO codextalt (codcodextalt, codobiect, codextern) VALUES (9203, 9201, 'R2')");
    // With the constant off the column holds a single blank. With it on, the two codes of 9201 are
    // joined as "R1,R2", and an object without alternative codes shows null.
    for (const char *v : {"0", "1"})
    {
        Valoare("CodExtAlt", v);
        auto r = Randuri(ArticoleDB->ViewMicNArtObjINFO, "CodObiect", {"CODEXTALT"});
        EXPECT_EQ(r[9201]["CODEXTALT"], *v == '1' ? "R1,R2" : " ") << v;
        EXPECT_EQ(r[9301]["CODEXTALT"], *v == '1' ? "null" : " ") << v;
    }
}

TEST_F(ArticoleLookups, ObjectExtensionColumnsComeWithTheirListOnly)
{
    // the firm's administrator adds a field to the objects' extension table
    Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (9290, 'NARTOBJEXT')");
    Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp) VALUES (9291, 9290, 'GARANTIE')");
    // Brings the extension table in line with the configured fields. It has to run before the next
    // insert, which already uses the new column.
    Exec("SELECT pkg_cfgtables_check_struct_extensie('NARTOBJEXT', 'CODOBIECT')");
    Exec("INSERT INTO nartobjext (codnartobjext, codobiect, garantie) VALUES (9201, 9201, '24 luni')");
    for (bool cuLista : {false, true})
    {
        // The list decides which extension columns the views ask for. When it is empty the column
        // is missing altogether and the SQL does not mention the table. When it is filled, object
        // 9202, which has no extension row, must stay in the list with null.
        ArticoleDB->Coloane_NartObjExt = cuLista ? std::vector<String>{"GARANTIE"} : std::vector<String>{};
        for (TQlvDBDataViewInfo *v : {ArticoleDB->ViewMic_Obj_Art, ArticoleDB->ViewMicNArtObjINFO})
        {
            auto r = Randuri(v, "CodObiect", {"OBJEXT_GARANTIE"});
            EXPECT_EQ(r[9201]["OBJEXT_GARANTIE"], cuLista ? "24 luni" : "absent") << v->Name().toStdString();
            EXPECT_EQ(r[9202]["OBJEXT_GARANTIE"], cuLista ? "null" : "absent") << v->Name().toStdString();
        }
        EXPECT_EQ(ArticoleDB->ViewMic_Obj_Art->SQL()->Text().contains("NARTOBJEXT"), cuLista);
    }
}

TEST_F(ArticoleLookups, TheUsersDedicatedClassesNarrowTheObjectListsAndWithArtPeClaseTheBrowse)
{
    Constante({{"ArtPeClase", "0"}});
    Exec("UPDATE nart SET clasa = 5 WHERE codarticol = 9200");
    Exec("UPDATE nart SET clasa = 7 WHERE codarticol = 9300");
    Exec("INSERT INTO tmp_claseadedicate (codclasea) VALUES (5)");
    // The constants object may already hold the user's classes, so it is told to forget them after
    // the row is added. Otherwise the views would go on without the new class.
    k->ResetClaseDedicate();
    struct Caz
    {
        TQlvDBDataViewInfo *vedere;
        const char *cheie, *artPeClase;
        // Article 9200 is of class 5, the user's class, and 9300 of class 7. The object lists drop
        // 9301 even with the constant at "0", while the browse needs "1" before it narrows to
        // 9200.
        std::set<int64_t> coduri;
    } cazuri[] = {
        {ArticoleDB->ViewMare, "CodArticol", "0", {9200, 9300, 9400}},
        {ArticoleDB->ViewMare, "CodArticol", "1", {9200}},
        {ArticoleDB->ViewMicNArtObjINFO, "CodObiect", "0", {9201, 9202}},
        {ArticoleDB->ViewMic_Obj_Art, "CodObiect", "0", {9201, 9202}},
    };
    for (const Caz &c : cazuri)
    {
        Valoare("ArtPeClase", c.artPeClase);
        EXPECT_EQ(Chei(Randuri(c.vedere, c.cheie)), c.coduri) << c.vedere->Name().toStdString() << " " << c.artPeClase;
    }
}

TEST_F(ArticoleLookups, TheOrderGeneratorsConditions)
{
    Exec("UPDATE nart SET clasas = 5, clasaw = 6 WHERE codarticol = 9200");
    Exec("UPDATE nartobj SET codproducator = 9260 WHERE codobiect = 9201");
    Exec("UPDATE nart SET tiparticol = '1' WHERE codarticol = 9300");
    // A zero means that the condition is not applied. Article 9300 has type '1' and is dropped
    // when stock articles alone are wanted. The class conditions work on the article and keep both
    // of its objects, while the producer is set on the object and keeps 9201 alone.
    struct Caz
    {
        bool doarStoc;
        int64_t clasaS, clasaW, producator;
        std::set<int64_t> obiecte;
    } cazuri[] = {
        {false, 0, 0, 0, {9201, 9202, 9301}},
        {true, 0, 0, 0, {9201, 9202}},
        {false, 5, 0, 0, {9201, 9202}},
        {false, 7, 0, 0, {}},
        {false, 0, 6, 0, {9201, 9202}},
        {false, 0, 0, 9260, {9201}},
    };
    for (const Caz &c : cazuri)
    {
        // All four conditions are assigned for each case, so none is carried over from the case
        // before.
        ArticoleDB->DoarArtStoc = c.doarStoc;
        ArticoleDB->ClasaS = c.clasaS;
        ArticoleDB->ClasaW = c.clasaW;
        ArticoleDB->CodProducator = c.producator;
        auto r = Randuri(ArticoleDB->ViewMicGenCmd, "CodObiect", {"DEN_UM1", "CODUM1"});
        EXPECT_EQ(Chei(r), c.obiecte) << c.doarStoc << " " << c.clasaS << " " << c.clasaW << " " << c.producator;
        // Reading r[9201] would add an entry when the object is not listed, so the unit is checked
        // only where the row exists.
        if (r.count(9201))
        {
            EXPECT_EQ(r[9201]["DEN_UM1"], "bucata");
        }
    }
}

// Works on the filter text alone, so no database fixture is needed. Inactive objects are hidden
// until the user's filter names the column, in any letter case and at any place in the text. The
// condition then becomes "1 = 1" and leaves the choice to the filter.
TEST(ArticoleColours, InactiveObjectsShowOnlyUnderAFilterOnTheirColumn)
{
    struct Caz
    {
        const char *filtru, *conditie;
    } cazuri[] = {
        {"", "COALESCE(INACTIV, 0) = 0"},
        {"DENOBIECT LIKE 'CUT%'", "COALESCE(INACTIV, 0) = 0"},
        {"Inactiv = 1", "1 = 1"},
        {"(DENOBIECT LIKE 'C%') AND (inactiv = 1)", "1 = 1"},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(TArticoleDB::ConditieInactiv(c.filtru), c.conditie) << c.filtru;
}

// In the article list a blocked row wins over a promoted one, and a promotion over the row's own
// colour, while a colour of 0 leaves the cell as it was. The object list ignores the first two
// flags and follows Culoare, as the first case shows: black in one list, 0x123456 in the other.
TEST(ArticoleColours, ArticleListsColourBlockedPromotedAndCharacterisedRows)
{
    // one row per case: Blocat, Promotie, Culoare
    TMemTable d(nullptr);
    d.FieldDefs().Add("Blocat", ftInteger);
    d.FieldDefs().Add("Promotie", ftInteger);
    d.FieldDefs().Add("Culoare", ftInteger);
    d.CreateDataSet();
    struct Caz
    {
        int blocat, promotie, culoare;
        TColor nart, nartText, obj;
    } cazuri[] = {
        {1, 1, 0x123456, clBlack, clSilver, 0x123456},
        {0, 1, 0x123456, TColor(0x80C27C), clBlack, 0x123456},
        {0, 0, 0x123456, 0x123456, clRed, 0x123456},
        {0, 0, 0, clWhite, clRed, clWhite},
    };
    for (const Caz &c : cazuri)
    {
        // The row just posted stays current, so both drawing functions read the values of this
        // case.
        d.Append();
        d.FieldByName("Blocat")->SetAsInteger(c.blocat);
        d.FieldByName("Promotie")->SetAsInteger(c.promotie);
        d.FieldByName("Culoare")->SetAsInteger(c.culoare);
        d.Post();
        // Each function gets a canvas of its own, reset to white and red, so the colours set by
        // the first cannot pass for those of the second.
        TCanvas a, b;
        for (TCanvas *cv : {&a, &b})
        {
            cv->Brush()->SetColor(clWhite);
            cv->Font()->SetColor(clRed);
        }
        TArticoleDB::ViewMicNartDrawACell(&d, &a, 0);
        TArticoleDB::ViewMicNartObjDrawACell(&d, &b, 0);
        EXPECT_EQ(a.Brush()->Color(), c.nart) << c.blocat << c.promotie;
        EXPECT_EQ(a.Font()->Color(), c.nartText) << c.blocat << c.promotie;
        EXPECT_EQ(b.Brush()->Color(), c.obj) << c.blocat << c.promotie;
    }
}
} // namespace
