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

class ArticoleModule : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        Constanta(99201, "PrelImpArt", "0");
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        KConst = k.get();

        // article 9200 with a red object (rounding 3, two attribute values) and a green one without attributes
        Exec("INSERT INTO nart (codarticol, den_articol, codum) VALUES (9200, 'Cutie', NULL)");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (9200, 9200, 1, 2024, 1)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect, rotunjire) VALUES "
             "(9201, 9200, 'Cutie rosie', 'Cutie rosie', 3), (9202, 9200, 'Cutie verde', 'Cutie verde', 5)");
        Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, pretreferinta) VALUES "
             "(9201, 9201, 2024, 1, 1.5), (9202, 9202, 2024, 1, 2.5), (9203, 9201, 2024, 3, 1.75)");
        Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (9200, 'Vanzare', 1)");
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
        Exec("INSERT INTO nartimplicite (codnartimplicite, codarticol, codsubunit, contimplicit, gestimplicita) VALUES "
             "(9201, 9200, 2, 5, 6), (9202, 9200, 3, 7, 8)");
    }
    void TearDown() override
    {
        if (ArticoleDB)
            ArticoleDB->NArtTable->SetCurrentView(nullptr);
        while (ArticoleDB)
            TQlvDBModule::ReleaseModule(ArticoleDB);
        list.reset();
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
        std::set<int64_t> r;
        for (d->First(); !d->Eof(); d->Next())
            r.insert(d->FieldByName(camp)->AsLargeInt());
        return r;
    }
    static std::set<int64_t> Coduri(TDataSet *d)
    {
        std::set<int64_t> r;
        for (d->First(); !d->Eof(); d->Next())
            r.insert(d->Fields(0)->AsLargeInt());
        return r;
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<BrowseList> list;
};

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
        EXPECT_EQ(Obiecte(m->NArtObj1->Clone()), unul);
        m->NARTOBJSUBUNIT->First();
        EXPECT_EQ(Coduri(m->NARTOBJSUBUNIT), p.subunitate) << p.obiect;
        m->NARTOBJSUBUNIT->First();
        EXPECT_EQ(Coduri(m->NARTOBJSUBUNIT->Clone()), p.clona) << p.obiect;
    }
    // the article's monthly descriptions: the one of the working month is the latest started
    ASSERT_TRUE(m->ArtObj1_DetailObj);
    ASSERT_TRUE(m->Art1_DetailObj);
    EXPECT_TRUE(m->ArtObj1_DetailObj->GoToCurrentMonthlyRecord());
    EXPECT_EQ(m->NArtObj1->FieldByName("CodNartObj1")->AsLargeInt(), 9203);
}

TEST_F(ArticoleModule, ObjectNameFromItsAttributeValuesInTheirOrder)
{
    TArticoleDB *m = Deschide();
    bool are = false;
    EXPECT_EQ(m->GetNumeObiect(9201, are), "Rosu Mare");
    EXPECT_TRUE(are);
    EXPECT_EQ(m->GetNumeObiect(9202, are), "...fara atribute...");
    EXPECT_FALSE(are);
    // the shared clone gets its filter and order back
    EXPECT_FALSE(m->NAtrObj->Clone()->Filtered());
    EXPECT_EQ(m->NAtrObj->Clone()->IndexName(), "Cod_Ob_Atr");
    EXPECT_TRUE(m->ArticolCuAtribute(9200));
    EXPECT_FALSE(m->ArticolCuAtribute(9300)) << "only the loaded article is known";
}

TEST_F(ArticoleModule, MonthlyPricesFollowTheObjectsRounding)
{
    TArticoleDB *m = Deschide();
    ASSERT_EQ(m->NArtObj->FieldByName("CodObiect")->AsLargeInt(), 9201) << "the objects in name order";
    for (int i : {7, 31})
        EXPECT_EQ(m->NArtObj1->Fields(i)->DisplayFormat(), "##0.####") << i;
    EXPECT_EQ(m->NArtObj->Fields(22)->EditMask(), "99.99.9999");
}

TEST_F(ArticoleModule, TheWorkstationsDefaultsPerSubunit)
{
    const String sect = "ARTIMP_" + IntToStr(g_FirmaCurenta());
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
        Exec("UPDATE nartobjimp SET gestimplicita = 9252 WHERE codobiect = 9201 AND codsubunit = 2");
        Exec("INSERT INTO nartcli (codnartcli, codobiect, codpart, denumire, codextern) VALUES "
             "(9203, 9201, 9260, 'Cutie la client', 'CL1')");
        Exec("INSERT INTO npart (codpart, den_part) VALUES (9260, 'Client')");
    }
    void TearDown() override
    {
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
        for (q.First(); !q.Eof(); q.Next())
            for (const char *c : Coloane)
                r[q.FieldByName(Cheie)->AsLargeInt()][c] = q.FieldByName(c)->IsNull() ? "null" : q.FieldByName(c)->AsString();
        return r;
    }
};

TEST_F(ArticoleRowSources, EveryRowSourceOpens)
{
    for (const String &s : {V_OBJ_ART(), V_SERVICII(), V_OBJART_SIMPLU(), V_NART(), V_OBJ_ART_SERII(), V_OBJ_ART_AUTO(),
                            V_STOC_GENERARE_FACTURI()})
        EXPECT_NO_THROW(Randuri(s, s == V_NART() ? "CODARTICOL" : "CODOBIECT", {})) << s.left(60).toStdString();
    // elsewhere the server's views stand for them
    const bool pg = Quelvar_POSTGRES;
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

    TQlvDBModule::AllocModule(ArticoleDB, ArtClass, conn);
    ArticoleDB->CodPart = 9260;
    struct Caz
    {
        const char *constanta;
        bool verdePrezent;
    } cazuri[] = {{"0", true}, {"1", false}};
    Constanta(99202, "DenLaClient_F", "0");
    k.reset();
    const bool old = Qlv_TestViews;
    Qlv_TestViews = true;
    k = std::make_unique<TKConst>(nullptr, conn);
    Qlv_TestViews = old;
    KConst = k.get();
    for (const Caz &c : cazuri)
    {
        k->GetConstObj("DenLaClient_F", true)->Valoare = c.constanta;
        r = Randuri(V_OBJ_ART(), "CODOBIECT", {"DENLAPART", "CODLAPART"});
        EXPECT_EQ(r[9201]["DENLAPART"], "Cutie la client") << c.constanta;
        EXPECT_EQ(r[9201]["CODLAPART"], "CL1") << c.constanta;
        EXPECT_EQ(r.count(9202) == 1, c.verdePrezent) << c.constanta;
        if (c.verdePrezent)
            EXPECT_EQ(r[9202]["DENLAPART"], "null");
    }
}

TEST_F(ArticoleRowSources, AnArticleOfTwoObjectsHasNoObjectValuesAndIsInactiveOnlyWhenBothAre)
{
    Exec("UPDATE nartobj SET codextern = 'E' || codobiect, codintern = 'I' || codobiect WHERE codarticol = 9200");
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (9300, 'Simplu')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern) VALUES (9301, 9300, 'Simplu', 'S1')");
    struct Caz
    {
        const char *inactive;
        const char *inactiv;
    } cazuri[] = {{"", "0"}, {"9201", "0"}, {"9201, 9202", "1"}};
    for (const Caz &c : cazuri)
    {
        Exec("UPDATE nartobj SET inactiv = 0");
        if (*c.inactive)
            Exec(String("UPDATE nartobj SET inactiv = 1 WHERE codobiect IN (") + c.inactive + ")");
        auto r = Randuri(V_NART(), "CODARTICOL", {"CODEXTERN", "CODINTERN", "INACTIV"});
        EXPECT_EQ(r[9200]["CODEXTERN"], "null");
        EXPECT_EQ(r[9200]["CODINTERN"], "null");
        EXPECT_EQ(r[9200]["INACTIV"], c.inactiv) << c.inactive;
        EXPECT_EQ(r[9300]["CODEXTERN"], "S1") << "the only object's own";
    }
}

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
    void TearDown() override
    {
        view.reset();
        g_ProcTVADoc = -1;
        ArticoleRowSources::TearDown();
    }
    std::unique_ptr<TDataSet> view;
};

TEST_F(ArticoleViews, TheDocumentsVatNarrowsTheObjects)
{
    Exec("INSERT INTO ntva (codtva, procent) VALUES (9291, 9), (9292, 5.5)");
    Exec("UPDATE nart1 SET codtva = 9291 WHERE codarticol = 9200");
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (9300, 'Simplu')");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (9300, 9300, 9292, 2024, 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, inactiv) VALUES (9301, 9300, 'Simplu', 0), "
         "(9302, 9300, 'Simplu vechi', 1)");
    TQlvDBModule::AllocModule(ArticoleDB, ArtClass, conn);
    struct Caz
    {
        double tva;
        std::set<int64_t> obiecte;
    } cazuri[] = {{-1, {9201, 9202, 9301}}, {9, {9201, 9202}}, {5.5, {9301}}};
    for (const Caz &c : cazuri)
    {
        g_ProcTVADoc = c.tva;
        EXPECT_EQ(Obiecte(ArticoleDB->ViewMic_Obj_Art), c.obiecte) << c.tva;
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
        cv.Brush()->SetColor(clWhite);
        cv.Font()->SetColor(clRed);
        bool painted = false;
        ArticoleDB->ViewMic_Obj_Art->OnDrawACell(view.get(), &cv, TRect(), c.coloana, nullptr, 0, painted);
        EXPECT_EQ(cv.Brush()->Color(), c.fundal) << c.obiect << " column " << c.coloana;
        EXPECT_EQ(cv.Font()->Color(), c.text) << c.obiect << " column " << c.coloana;
        EXPECT_FALSE(painted);
    }
}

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
        d.Append();
        d.FieldByName("Blocat")->SetAsInteger(c.blocat);
        d.FieldByName("Promotie")->SetAsInteger(c.promotie);
        d.FieldByName("Culoare")->SetAsInteger(c.culoare);
        d.Post();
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
