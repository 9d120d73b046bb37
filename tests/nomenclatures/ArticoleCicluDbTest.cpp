// The articles module's records from creation on, against the sandbox: a new article's defaults, its first
// object and monthly rows, the VAT history it inherits, the default price row, the rows dropped for a missing
// code, the deletes that take packaging prices along, the subunit defaults, what follows a save, and the
// remaining lookups.
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/FrmArticol.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

namespace
{
const TQlvDBModuleClass ArtClass = &TArticoleDB::Make;

class ArticoleCiclu : public DataFixture
{
public:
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
        Constanta(96001, "PrelImpArt", "0");
        Exec("INSERT INTO num (codum, den_um) VALUES (9600, 'buc') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO nart (codarticol, den_articol, codum, tiparticol) VALUES (9600, 'Cutie', 9600, '0')");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (9600, 9600, 1, 2024, 1)");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, denobiect) VALUES "
             "(9601, 9600, 'Cutie rosie', 'Cutie rosie'), (9602, 9600, 'Cutie verde', 'Cutie verde')");
        Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart) VALUES "
             "(9601, 9601, 2024, 1), (9602, 9602, 2024, 1)");
        Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (9600, 'Vanzare', 1), (9601, 'Adaos', 3)");
        Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, implicit, subunitatea, lei, indexlocal) VALUES "
             "(9601, 9601, 9600, 0, 1, 2, 10, 1), (9602, 9602, 9600, 0, 1, 2, 20, 1)");
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            mesaje.push_back(m);
            return mrYes;
        };
    }
    void TearDown() override
    {
        qlvdata::Hooks().ShowMessage = nullptr;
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
    void Constanta(int cod, const String &simbol, const String &valoare) { ScrieConstanta(conn, cod, simbol, valoare); }
    int64_t Numar(const String &sql)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(sql);
        q.Open();
        return q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
    }
    // The module over the stored article (not yet in edit); the constants are read when it opens.
    TArticoleDB *Modul()
    {
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        KConst = k.get();
        TQlvDBModule::AllocModule(ArticoleDB, ArtClass, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codarticol FROM nart WHERE codarticol = 9600",
                                            "PKG_NOM_ARTICOL");
        ArticoleDB->NArtTable->SetConnection(conn);
        ArticoleDB->NArtTable->SetCurrentView(list.get());
        ArticoleDB->NArtTable->Open();
        return ArticoleDB;
    }
    // Every row of a detail, its filter off.
    static std::vector<std::map<String, String>> Randuri(TDataSet *d, std::initializer_list<const char *> Campuri)
    {
        TMemTable k(nullptr);
        k.CloneCursor(*d, true);
        k.SetFiltered(false);
        std::vector<std::map<String, String>> r;
        for (k.First(); !k.Eof(); k.Next())
        {
            std::map<String, String> rand;
            for (const char *c : Campuri)
                rand[c] = k.FieldByName(c)->AsString();
            r.push_back(rand);
        }
        return r;
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<BrowseList> list;
    std::vector<String> mesaje;
};

TEST_F(ArticoleCiclu, ANewArticleTakesTheConstantsTheLastSavedArticleAndOneObjectWithoutAttributes)
{
    Constanta(96002, "ImplicitVandutCM", "1");
    Constanta(96003, "WebCmdArt", "1");
    Constanta(96004, "NrZileStocMediu", "30");
    Constanta(96005, "ArtBlocat", "1");
    Constanta(96006, "RotIesImplicita", "3");
    Constanta(96007, "AdaosMinimImplicit", "12.5");
    TArticoleDB *m = Modul();
    m->UMImplicita = 9600;
    m->ClasaImplicita = 7;
    m->GestImplicita = 8;
    m->TipIOImplicit = 9;
    m->TipSerImplicita = 1;
    m->NArtTable->NetAppend();
    TDataSet *a = m->NArtTable;
    EXPECT_EQ(a->Fields(2)->AsInteger(), 0);
    EXPECT_EQ(a->Fields(3)->AsLargeInt(), 7);
    EXPECT_EQ(a->Fields(4)->AsLargeInt(), 9600);
    EXPECT_EQ(a->Fields(7)->AsLargeInt(), 1);
    EXPECT_EQ(a->Fields(8)->AsLargeInt(), 9);
    EXPECT_EQ(a->Fields(9)->AsLargeInt(), 8);
    EXPECT_EQ(a->Fields(17)->AsInteger(), 1);
    EXPECT_EQ(a->Fields(22)->AsInteger(), 1);
    EXPECT_EQ(a->Fields(27)->AsInteger(), 30);
    EXPECT_EQ(m->OldCodUM, 0);

    // every article has an object: "...fara atribute...", with its own defaults and a first monthly row
    const auto obiecte = Randuri(m->NArtObj, {"CodObiect", "DenObiect", "AreAtribute", "Blocat", "RotIntrare",
                                              "Rotunjire", "AdaosMinim", "DataAdaugare"});
    ASSERT_EQ(obiecte.size(), 1u);
    const auto &o = obiecte[0];
    EXPECT_EQ(o.at("DenObiect"), "...fara atribute...");
    EXPECT_EQ(o.at("AreAtribute"), "0");
    EXPECT_EQ(o.at("Blocat"), "1");
    EXPECT_EQ(o.at("RotIntrare"), "5");
    EXPECT_EQ(o.at("Rotunjire"), "3");
    EXPECT_DOUBLE_EQ(m->NArtObj->FieldByName("AdaosMinim")->AsFloat(), 12.5);
    EXPECT_FALSE(o.at("DataAdaugare").isEmpty());
    const auto lunare = Randuri(m->NArtObj1, {"CodObiect"});
    ASSERT_EQ(lunare.size(), 1u);
    EXPECT_EQ(lunare[0].at("CodObiect"), o.at("CodObiect"));
    EXPECT_EQ(Randuri(m->NArt1, {"AnStart"}).size(), 1u);
}

TEST_F(ArticoleCiclu, AStoredArticleWithoutObjectsGetsOneWhenEditingBegins)
{
    Exec("DELETE FROM pretm WHERE codobiect IN (9601, 9602)");
    Exec("DELETE FROM nartobj1 WHERE codobiect IN (9601, 9602)");
    Exec("DELETE FROM nartobj WHERE codarticol = 9600");
    TArticoleDB *m = Modul();
    ASSERT_TRUE(Randuri(m->NArtObj, {"CodObiect"}).empty());
    m->NArtTable->NetEdit();
    const auto obiecte = Randuri(m->NArtObj, {"CodArticol", "DenObiect"});
    ASSERT_EQ(obiecte.size(), 1u);
    EXPECT_EQ(obiecte[0].at("CodArticol"), "9600");
    EXPECT_EQ(obiecte[0].at("DenObiect"), "...fara atribute...");
    // an article that has objects gets none
    m->NArtTable->NetCancel();
    m->NArtTable->NetEdit();
    EXPECT_EQ(Randuri(m->NArtObj, {"CodObiect"}).size(), 1u);
}
} // namespace
