// The articles data module against the sandbox: an article with two objects loaded through its working tables,
// the object details following the current object, the monthly descriptions, the object's name from its
// attribute values and the per-subunit defaults of the workstation.
#include "nomenclatures/ArticoleDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/IniFiles.h"

#include <gtest/gtest.h>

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
        Exec(QString("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
                     "(%1, 1, %1, '%2', 'Den %2', 0)")
                 .arg(cod)
                 .arg(simbol));
        Exec(QString("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES "
                     "(%1, %1, 2020, 1, 0)")
                 .arg(cod));
        Exec(QString("INSERT INTO constval (valoare, codconstluna) VALUES ('%1', %2)").arg(valoare).arg(cod));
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
} // namespace
