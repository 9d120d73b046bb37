// The article chooser's server lookups and picks, and the pick lists of groups and of a firm's users, on a
// retail sandbox database.
#include "tools/QlvTools.h"
#include "tools/SelectArtObj.h"
#include "tools/SelectLimbaUMSec.h"

#include "Sandbox.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"

#include <gtest/gtest.h>

#include <memory>

FORMS_TEST_ENVIRONMENT;

using testsupport::Server;

namespace
{
class ChoosersDb : public ::testing::Test
{
protected:
    testsupport::ScratchDatabase db{Server::Retail};
    TQlvSQLConnection conn{nullptr};

    void SetUp() override
    {
        Quelvar_POSTGRES = true;
        MsgDlgUnattended = true;
        const testsupport::ServerInfo info = testsupport::Sandbox(Server::Retail);
        conn.Params().SetValues("DriverID", "pg");
        conn.Params().SetValues("Server", QString::fromStdString(info.host));
        conn.Params().SetValues("Port", QString::number(info.port));
        conn.Params().SetValues("DataBase", QString::fromStdString(db.Name()));
        conn.Params().SetValues("User_Name", QString::fromStdString(info.superuser));
        conn.Params().SetValues("Password", QString::fromStdString(info.password));
        conn.SetAdmin("RETAIL1");
        conn.Open();
        Qlv32_MainSQLConnection = &conn;
        Exec("INSERT INTO nart (codarticol, den_articol) VALUES (801, 'Faina'), (802, 'Tricou'), (803, 'Fara obiect')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern, codintern) VALUES "
             "(810, 801, 'Faina', 'EXT10', 'INT10'), (820, 802, 'Tricou rosu', NULL, NULL), "
             "(821, 802, 'Tricou verde', NULL, NULL)");
        Exec("INSERT INTO nartobjinfo (codobiect, umambalare, termenplata, tippretmax, pretmax, procadaosnir, blocat, "
             "rotunjire) VALUES (810, 5, 30, 1, 12.5, 20, 2, 7)");
    }
    void TearDown() override
    {
        Qlv32_MainSQLConnection = nullptr;
        MsgDlgUnattended = false;
    }
    void Exec(const String &sql) { TQlvSQLBulk(conn).Exec(sql); }
    String Value(const String &sql) { return TQlvSQLBulk(conn).Query(sql).AsString(0, 0); }

    // One row of an article or joined list.
    static void Rand(TMemTable &t, std::initializer_list<std::pair<const char *, Variant>> cols)
    {
        for (const auto &c : cols)
        {
            const bool text = c.second.VarType() == varUString || c.second.VarType() == varString;
            t.FieldDefs().Add(c.first, text ? ftString : ftLargeint, text ? 40 : 0);
        }
        t.CreateDataSet();
        t.Append();
        for (const auto &c : cols)
            t.FieldByName(c.first)->SetValue(c.second);
        t.Post();
    }
};

TEST(BlockingCodes, ByDocumentType)
{
    struct Case
    {
        int cod, tipdoc;
        bool blocat;
    } cases[] = {{0, 1, false},  {1, 50, true},  {2, 1, true},  {2, 10, true}, {2, 11, false},
                 {2, 14, false}, {3, 18, false}, {3, 19, true}, {3, 27, true}, {3, 28, false},
                 {4, 1, true},   {4, 50, false}, {5, 1, false}, {-1, 1, false}};
    for (const Case &c : cases)
        EXPECT_EQ(ObiectBlocatPeTipDoc(c.cod, c.tipdoc), c.blocat) << c.cod << " on " << c.tipdoc;
}

TEST(BlockingCodes, OracleTextOfThePackagingLookup)
{
    const String sql = SQL_UMAmbTipDoc_Oracle(10, 3);
    EXPECT_TRUE(sql.startsWith("SELECT UMSEC FROM NARTAMB WHERE CODOBIECT = 10 AND ")) << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(" = 8")) << sql.toStdString();
}

TEST_F(ChoosersDb, AnArticleWithoutAttributesTakesItsDefaultObject)
{
    TSelectArtObj s(tavNormal);
    s.TipDoc = 1;
    TDataSet *seen = nullptr;
    s.FOnSelection = [&](TDataSet *d) { seen = d; };
    TMemTable art;
    Rand(art, {{"CodArticol", Variant(int64_t(801))},
               {"DenArticol", Variant(String("Faina"))},
               {"UM", Variant(int64_t(3))},
               {"Atribute", Variant(int64_t(0))}});
    bool final = false;
    s.ChooseArt(&art, final);
    EXPECT_TRUE(final);
    EXPECT_EQ(seen, &art);
    EXPECT_EQ(s.FCodArticol, 801);
    EXPECT_EQ(s.FCodObiect, 810);
    EXPECT_EQ(s.FUMPrincipala, 3);
    EXPECT_EQ(s.FUMAmbalare, 5);
    EXPECT_EQ(s.FZilePlata, 30);
    EXPECT_EQ(s.FTipPretMax, 1);
    EXPECT_DOUBLE_EQ(s.FPretMax, 12.5);
    EXPECT_DOUBLE_EQ(s.FProcAdaosNir, 20);
    EXPECT_EQ(s.CodExtern, "EXT10");
    EXPECT_EQ(s.CodIntern, "INT10");
    EXPECT_EQ(s.FRotunjire, 7);
    EXPECT_EQ(s.FDenArticol, "Faina");
    // code 2 blocks only with the extended codes
    EXPECT_FALSE(s.ObiectBlocat);
    s.TipPrefixDenObiect = 4;
    s.ChooseArt(&art, final);
    EXPECT_TRUE(s.ObiectBlocat);
    s.TipDoc = 14;
    s.ChooseArt(&art, final);
    EXPECT_FALSE(s.ObiectBlocat);

    // no default object: -1 and the out values at rest
    TMemTable fara;
    Rand(fara, {{"CodArticol", Variant(int64_t(803))},
                {"DenArticol", Variant(String("Fara obiect"))},
                {"UM", Variant(int64_t(3))},
                {"Atribute", Variant(int64_t(0))}});
    s.ChooseArt(&fara, final);
    EXPECT_EQ(s.FCodObiect, -1);
    EXPECT_EQ(s.FUMAmbalare, 0);
    EXPECT_EQ(s.CodExtern, "");

    // of several objects only the one marked as the default
    int64_t amb = 0;
    int32_t zile = 0, tip = 0, blocat = 0, rot = 0;
    double pmax = 0, adaos = 0;
    String ext, intern;
    s.FCodArticol = 802;
    EXPECT_EQ(s.GetObiectImplicit(amb, zile, tip, pmax, adaos, ext, intern, blocat, rot), -1);
    Exec("INSERT INTO nartobjinfo (codobiect, implicit, termenplata) VALUES (821, 1, 45)");
    EXPECT_EQ(s.GetObiectImplicit(amb, zile, tip, pmax, adaos, ext, intern, blocat, rot), 821);
    EXPECT_EQ(zile, 45);
    EXPECT_EQ(amb, 0);
}

TEST_F(ChoosersDb, AnArticleWithAttributesOpensItsObjects)
{
    TSelectArtObj s(tavNormal);
    int shown = 0, selected = 0;
    s.ShowObjSearch = [&] { ++shown; };
    s.FOnSelection = [&](TDataSet *) { ++selected; };
    TMemTable art;
    Rand(art, {{"CodArticol", Variant(int64_t(802))},
               {"DenArticol", Variant(String("Tricou"))},
               {"UM", Variant(int64_t(3))},
               {"Atribute", Variant(int64_t(1))}});
    s.FViewArt = &art;
    bool final = false;
    s.ChooseArt(&art, final);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(Value("SELECT current_setting('pkg_globals.codart', true)"), "802");

    TMemTable obj;
    Rand(obj, {{"CodObiect", Variant(int64_t(821))},
               {"DenObiect", Variant(String("verde"))},
               {"UMAmbalare", Variant(int64_t(4))},
               {"TermenPlata", Variant(int64_t(15))},
               {"Blocat", Variant(int64_t(3))}});
    s.TipDoc = 20;
    s.ChooseObj(&obj, final);
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(s.FCodObiect, 821);
    EXPECT_EQ(s.FCurrentObj, 821);
    EXPECT_EQ(s.FUMAmbalare, 4);
    EXPECT_EQ(s.FZilePlata, 15);
    EXPECT_TRUE(s.ObiectBlocat);
    EXPECT_EQ(s.FDenArticol, "Tricou verde");
}

TEST_F(ChoosersDb, TheJoinedPickRefusesBlockedObjectsAndTakesThePackagingOfTheDocumentType)
{
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, implicittipdoc) VALUES (1, 820, 8, 2 + 16)");
    TSelectArtObj s(tavJoined);
    s.ValidareBlocate = true;
    int selected = 0;
    s.FOnSelection = [&](TDataSet *) { ++selected; };
    auto rand = [](TMemTable &t, int64_t obiect, int64_t blocat)
    {
        Rand(t, {{"CodArticol", Variant(int64_t(802))},
                 {"CodObiect", Variant(obiect)},
                 {"DenObiect", Variant(String("Tricou rosu"))},
                 {"UM", Variant(int64_t(3))},
                 {"UMAmbalare", Variant(int64_t(6))},
                 {"Blocat", Variant(blocat)}});
    };
    struct Case
    {
        int64_t blocat;
        int tipdoc;
        bool accepted;
    } cases[] = {{2, 1, false}, {2, 14, true},  {4, 1, false}, {4, 27, false},
                 {4, 50, true}, {3, 19, false}, {0, 1, true}};
    for (const Case &c : cases)
    {
        TMemTable t;
        rand(t, 820, c.blocat);
        s.TipDoc = c.tipdoc;
        bool final = true;
        EXPECT_EQ(s.ChooseObjArt(&t, final), c.accepted) << c.blocat << " on " << c.tipdoc;
        EXPECT_EQ(final, c.accepted);
    }
    EXPECT_EQ(selected, 3);

    // type 4 (bit 16) is in the object's set, type 1 (bit 2) too; type 50 is not: the row's own unit
    TMemTable t;
    rand(t, 820, 0);
    bool final = false;
    s.TipDoc = 4;
    ASSERT_TRUE(s.ChooseObjArt(&t, final));
    EXPECT_EQ(s.FUMAmbalare, 8);
    EXPECT_EQ(s.FCurrentArt, 802);
    EXPECT_EQ(s.FDenArticol, "Tricou rosu");
    s.TipDoc = 50;
    ASSERT_TRUE(s.ChooseObjArt(&t, final));
    EXPECT_EQ(s.FUMAmbalare, 6);
    EXPECT_EQ(GetUMAmbTipDoc(820, 1), 8);
    EXPECT_EQ(GetUMAmbTipDoc(820, 2), 0);
    EXPECT_EQ(GetUMAmbTipDoc(821, 1), 0);

    // dedicated classes and the partner's location
    TMemTable k;
    Rand(k, {{"CodArticol", Variant(int64_t(802))},
             {"CodObiect", Variant(int64_t(821))},
             {"DenObiect", Variant(String("verde"))},
             {"Clasa", Variant(int64_t(7))}});
    s.ClaseDedicate = {5};
    EXPECT_FALSE(s.ChooseObjArt(&k, final));
    s.ClaseDedicate = {5, 7};
    s.CodLocatie = 3;
    s.ClasaObiectValidPeLocatie = [](int64_t loc, int64_t clasa, int64_t obiect)
    { return loc == 3 && clasa == 7 && obiect != 821; };
    EXPECT_FALSE(s.ChooseObjArt(&k, final));
    s.CodLocatie = 0;
    EXPECT_TRUE(s.ChooseObjArt(&k, final));
}

TEST_F(ChoosersDb, GroupAndUserListsOfAFirm)
{
    const String firma = Value("SELECT codfirma FROM qlvadmin.firma WHERE upper(skemafirma) = 'RETAIL1'");
    ASSERT_FALSE(firma.isEmpty());
    Exec("INSERT INTO qlvadmin.firma (codfirma, denfirma, skemafirma) VALUES (9001, 'Goala', 'GOALA')");
    Exec("INSERT INTO qlvadmin.utilizator (codutilizator, username) VALUES (901, 'zz_zoe'), (902, 'zz_ana'), (903, "
         "'zz_ion')");
    Exec("DELETE FROM qlvadmin.restrictuser WHERE codfirma = " + firma);
    Exec("INSERT INTO qlvadmin.restrictuser (coduser, codfirma, codsubunit) VALUES (901, " + firma + ", 1), (902, " +
         firma + ", 1), (903, 9001, 1)");

    std::unique_ptr<TQlvListDlg> u(GetDLGUsersByCodFirma(firma.toLongLong()));
    EXPECT_EQ(u->Caption(), "Utilizarori");
    ASSERT_EQ(u->GetCount(), 2);
    EXPECT_EQ(u->GetItem(0)->FDisplay, "zz_ana"); // sorted
    EXPECT_EQ(u->GetItem(0)->Obj(), 902);
    EXPECT_EQ(u->GetItem(1)->Obj(), 901);
    EXPECT_EQ(u->GetItem(0)->FFntStyle, 1);
    EXPECT_NE(u->GetItem(0)->FBKColor, u->GetItem(1)->FBKColor);
    EXPECT_EQ(u->VisibleItems(), 3);

    Exec("DELETE FROM qlvadmin.restrictuser WHERE codfirma = 9001");
    std::unique_ptr<TQlvListDlg> none(GetDLGUsersByCodFirma(9001));
    EXPECT_EQ(none->GetCount(), 0);
    EXPECT_EQ(none->VisibleItems(), 1);

    Exec("UPDATE qlvadmin.utilizator SET codgruputilizator = NULL");
    Exec("DELETE FROM qlvadmin.grupfunctie");
    Exec("DELETE FROM qlvadmin.grupuser");
    std::unique_ptr<TQlvListDlg> g0(GetDLGGroups());
    EXPECT_EQ(g0->GetCount(), 0);
    EXPECT_EQ(g0->VisibleItems(), 1);
    for (int i = 1; i <= 11; ++i)
        Exec("INSERT INTO qlvadmin.grupuser (codgrupuser, dengrup) VALUES (" + IntToStr(int64_t(i)) + ", 'Grup " +
             IntToStr(int64_t(100 + i)) + "')");
    std::unique_ptr<TQlvListDlg> g11(GetDLGGroups());
    EXPECT_EQ(g11->Caption(), "Grupuri utilizatori");
    EXPECT_EQ(g11->GetCount(), 11);
    EXPECT_EQ(g11->VisibleItems(), 12);
    EXPECT_EQ(g11->GetItem(0)->Obj(), 1);
    Exec("INSERT INTO qlvadmin.grupuser (codgrupuser, dengrup) VALUES (12, 'Grup 112')");
    std::unique_ptr<TQlvListDlg> g12(GetDLGGroups());
    EXPECT_EQ(g12->VisibleItems(), 12);
}
TEST_F(ChoosersDb, TheUnitChooserListsTheSecondaryUnitsOfItsMainUnitAndReopensOnTheLastPick)
{
    Exec("INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara, raport) VALUES "
         "(901, 1, 'bax 12 buc', 0, 1, 12), (902, 2, 'sac 50 kg', 2, 1, 50)");
    TQlvDBSQLTable view(nullptr);
    view.SetConnection(&conn);
    view.SetSQLText("SELECT codum1, den_um1, paritate, zecimale FROM v_umsec ORDER BY codum1");
    TSelectUMSec s;
    s.FViewUMSec = &view;
    String caption;
    s.ShowSearch = [&](TDataSet *, TControl *, const String &c) { caption = c; };
    int picked = 0;
    auto listed = [&]
    {
        String codes;
        const int64_t here = view.FieldByName("CodUM1")->AsLargeInt();
        for (view.First(); !view.Eof(); view.Next())
            codes += view.FieldByName("CodUM1")->AsString() + " ";
        view.Locate("CodUM1", Variant(static_cast<long long>(here)));
        return codes.trimmed();
    };

    s.Execute('b', nullptr, 1, [&](TDataSet *) { ++picked; });
    EXPECT_EQ(caption, "Unitati de masura");
    EXPECT_EQ(s.FDenUMPrincipala, "bucata");
    EXPECT_EQ(listed(), "1 4 901");
    ASSERT_TRUE(view.Locate("CodUM1", Variant(901LL)));
    bool final = false;
    s.ChooseUMSec(&view, final);
    EXPECT_TRUE(final);
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(s.FUMSec, 901);
    EXPECT_EQ(s.FDenUMSec, "bax 12 buc");
    EXPECT_DOUBLE_EQ(s.FParitate, 12);
    EXPECT_EQ(s.FZecimale, 0);

    s.Execute('k', nullptr, 2, nullptr);
    EXPECT_EQ(listed(), "2 902");
    EXPECT_EQ(view.FieldByName("CodUM1")->AsLargeInt(), 2); // the last pick is not among them
    s.Execute('b', nullptr, 1, nullptr);
    EXPECT_EQ(view.FieldByName("CodUM1")->AsLargeInt(), 901);

    // a secondary unit added from the search window belongs to the main unit, with 1 after it
    TMemTable nou;
    nou.FieldDefs().Add("CodUM1", ftLargeint);
    nou.FieldDefs().Add("CodUM", ftLargeint);
    nou.FieldDefs().Add("Raport", ftInteger);
    nou.CreateDataSet();
    nou.Append();
    s.OnNewUMSec(&nou);
    EXPECT_EQ(nou.Fields(1)->AsLargeInt(), 1);
    EXPECT_EQ(nou.Fields(2)->AsInteger(), 1);
}

TEST_F(ChoosersDb, TheLanguageChooserReopensOnTheLastPickAndPrefillsANewLanguage)
{
    TQlvDBSQLTable v(nullptr);
    v.SetConnection(&conn);
    v.SetSQLText("SELECT * FROM (VALUES (1, 'Romana'), (2, 'Engleza'), (3, 'Maghiara')) AS t(codlimba, denlimba)");
    TSelectLimba s;
    s.FViewLimba = &v;
    String caption;
    s.ShowSearch = [&](TDataSet *, TControl *, const String &c) { caption = c; };
    String chosen;
    s.Execute('l', nullptr, [&](TDataSet *d) { chosen = d->FieldByName("DenLimba")->AsString(); });
    EXPECT_EQ(caption, "Limbi");
    ASSERT_TRUE(v.Locate("CodLimba", Variant(2LL)));
    bool final = false;
    s.ChooseLimba(&v, final);
    EXPECT_TRUE(final);
    EXPECT_EQ(chosen, "Engleza");
    EXPECT_EQ(s.FCodLimba, 2);
    v.First();
    s.Execute('l', nullptr, nullptr);
    EXPECT_EQ(v.FieldByName("CodLimba")->AsLargeInt(), 2);
    TMemTable nou;
    nou.FieldDefs().Add("CodLimba", ftLargeint);
    nou.CreateDataSet();
    nou.Append();
    s.OnNewLimba(&nou);
    EXPECT_EQ(nou.Fields(0)->AsLargeInt(), 2);
}
} // namespace
