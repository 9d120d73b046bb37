// The article chooser's server lookups and picks, and the pick lists of groups and of a firm's users, on a
// retail sandbox database.
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NClaseArtDB.h"
#include "production/FrmGenObiecte.h"
#include "nomenclatures/NLimbaDB.h"
#include "nomenclatures/NUmDB.h"
#include "nomenclatures/NClaseGestDB.h"
#include "nomenclatures/NGestDB.h"
#include "tools/QlvTools.h"
#include "tools/SelectArtObj.h"
#include "tools/SelectClaseArt.h"
#include "tools/Validatori.h"
#include "tools/SelectLimbaUMSec.h"

#include "Sandbox.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBViewHooks.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTreeList.h"
#include "framework/grids/QlvTreeView.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/MemTable.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/RichEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

FORMS_TEST_ENVIRONMENT;

using testsupport::Server;

namespace
{
// A search window as the grids library plugs it in: it opens its view, runs the view's before-show event,
// and lets the test act as the user while it is shown.
class TSearchStandIn : public TComponent, public IQlvDBSearchForm
{
public:
    using TLaArata = std::function<void(TSearchStandIn &)>;
    // Takes the address of the test's callback, not a copy: a window stays with its view between
    // searches, and a test that assigns a new laArata thereby changes what the existing window
    // does the next time it is shown.
    explicit TSearchStandIn(TLaArata *laArata) : TComponent(nullptr), laArata_(laArata)
    {
        // A bare component under this name is enough: the article search test expects the object
        // list to be shown on the article window's BClose, and compares the two pointers.
        bClose = new TComponent(this);
        bClose->SetName("BClose");
    }
    // Must come before ShowForm and Choose, which use props without a null check.
    void SetView(TQlvDBDataViewProps *p) override { props = p; }
    // There is no modal loop: whatever the user does happens inside this call, through the
    // callback, and the answer is returned at once. The two integers are ignored.
    int ShowForm(TComponent *c, int, int) override
    {
        shownAt = c;
        ++shows;
        // A view that is already open is not reopened, so the row it stands on is kept, and the
        // tests can check that a search starts on the last pick. The before-show event comes after
        // this and so finds an open dataset.
        if (!props->View()->Active())
            props->View()->Open();
        if (props->BeforeShowSearch)
            props->BeforeShowSearch(props->Info(), props->View());
        // An empty function is allowed: the window then counts as shown and answers with rezultat
        // unchanged. Tests set laArata to nullptr when they want just the chooser's own effects on
        // the window.
        if (*laArata_)
            (*laArata_)(*this);
        // Read after the callback has run, so a callback can set rezultat to decide how this very
        // showing ends.
        return rezultat;
    }
    void SetSearchStart(QChar) override {}
    QChar SearchStart() const override { return QChar(13); }
    void SetHiddenColl(int) override {}
    // The code is recorded for the tests, which read the initCode field; SearchInitCode below
    // answers -1 whatever was set here.
    void SetSearchInitCode(int64_t c) override { initCode = c; }
    int64_t SearchInitCode() const override { return -1; }
    int HelpContext() const override { return 0; }
    void SetHelpContext(int) override {}
    void SetCaption(const String &v) override { caption = v; }
    bool Visible() const override { return false; }
    String GetTextFromGrid() override { return String(); }
    // Records the filter and its description as one text joined by a bar, and drops the third
    // argument. No row is filtered out, so after a recorded filter the view can still be moved to
    // any of its rows.
    void DoFiltru(const String &f, const String &d, const String &) override { filtre.push_back(f + "|" + d); }
    void SetCountText(const String &t) override { countText = t; }
    // Keeps the argument so that a test can tell a call with 0 from no call at all, which leaves
    // clearedFrom at -1.
    void ClearFilterCells(int c) override { clearedFrom = c; }

    // The user picks the row with that code; answers whether the window would close.
    bool Choose(const String &camp, int64_t cod)
    {
        // A missing row fails the test but does not stop it: the pick below then goes on with
        // whatever row the view stands on.
        EXPECT_TRUE(props->View()->Locate(camp, Variant(static_cast<long long>(cod)))) << camp.toStdString() << cod;
        // Enter is the key passed to the handler. Both k and ok are variables because the handler
        // may change them; ok starts true, so a false answer means that the handler declined to
        // close the window.
        QChar k(13);
        bool ok = true;
        props->OnChoose(k, props->View(), ok);
        return ok;
    }
    // Walks the view in its own order and joins the codes with spaces, as in "820 821". The cursor
    // is left at the end, so a caller that needs the current row must read it before or locate it
    // again after.
    String Codes(const String &camp)
    {
        String r;
        TDataSet *v = props->View();
        for (v->First(); !v->Eof(); v->Next())
            r += v->FieldByName(camp)->AsString() + " ";
        return r.trimmed();
    }

    // Borrowed from the view through SetView; the window does not free it.
    TQlvDBDataViewProps *props = nullptr;
    // What the window answers (the user may close it without a choice) and the code it was opened on.
    int rezultat = 1;
    // The -1 stands until the chooser gives a start code, so a test can tell a code of 0 from none
    // given.
    int64_t initCode = -1;
    TComponent *bClose = nullptr, *shownAt = nullptr;
    int shows = 0;
    String caption, countText;
    std::vector<String> filtre;
    int clearedFrom = -1;

private:
    // Points at the fixture's laArata, which must therefore outlive each window that may still be
    // shown.
    TLaArata *laArata_;
};

// A one-view module over a query, as the nomenclature modules give their lookups.
class TLookupModule : public TQlvDBModule
{
public:
    // The caller supplies the whole query, so a test can offer a lookup over a plain VALUES list
    // without filling a table, or one whose rows depend on a session setting.
    TLookupModule(TConnection *c, const String &sql) : TQlvDBModule(nullptr, c)
    {
        SetName("LookupModule");
        View = new TQlvDBDataViewInfo(this);
        View->SetName("ViewMic");
        View->PermissionName = "NOMENCLATOARE";
        View->ViewMode = vmQuery;
        View->SQL()->SetText(sql);
        View->SetSQLConnection(c);
    }
    // Created with the module as its owner; tests compare this pointer with props->Info() to tell
    // which lookup a window belongs to.
    TQlvDBDataViewInfo *View;
};

// Gives the window last made for a view so that a test can inspect it after the search. The result
// is null when the view has no properties, no window yet, or a window of another class, so callers
// assert it before use.
TSearchStandIn *Fereastra(TDataSet *view)
{
    TQlvDBDataViewProps *p = GetDataViewProps(view);
    return p ? dynamic_cast<TSearchStandIn *>(p->SearchForm()) : nullptr;
}

// Each test gets its own fixture and its own copy of the template, so the fixed codes used below,
// such as 801 or 6901, can be inserted again by another test without a duplicate key.
class ChoosersDb : public ::testing::Test
{
protected:
    // Windows hold the address of this member. Declared first, it is destroyed last, after the
    // connection and the scratch database.
    TSearchStandIn::TLaArata laArata;

    // Declared before conn so that the connection is destroyed first: PostgreSQL refuses to drop a
    // database that still has a session on it.
    testsupport::ScratchDatabase db{Server::Retail};
    TQlvSQLConnection conn{nullptr};

    void SetUp() override
    {
        // Global switches, set before the connection is opened. TearDown turns MsgDlgUnattended
        // off again; Quelvar_POSTGRES stays on for the rest of the process.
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
        // A global pointer to a member of this fixture; TearDown clears it while conn still
        // exists, so the next test cannot find a dead connection in it.
        Qlv32_MainSQLConnection = &conn;
        qlvdata::ViewHooks().CreateSearchForm = [this](const String &, bool, bool, const String &) -> TComponent *
        { return new TSearchStandIn(&laArata); };
        // With the objects below this gives the three cases that matter: article 801 has one
        // object (810), 802 has two (820 and 821) and 803 has none.
        Exec("INSERT INTO nart (codarticol, den_articol) VALUES (801, 'Faina'), (802, 'Tricou'), (803, 'Fara obiect')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire, codextern, codintern) VALUES "
             "(810, 801, 'Faina', 'EXT10', 'INT10'), (820, 802, 'Tricou rosu', NULL, NULL), "
             "(821, 802, 'Tricou verde', NULL, NULL)");
        // the shirt's objects are told apart by their attribute values
        Exec("INSERT INTO natrobj (codnatrobj, codobiect) VALUES (8820, 820), (8821, 821)");
        // These are the figures the default-object test reads back, for example 5 in FUMAmbalare,
        // 30 in FZilePlata, 12.5 in FPretMax and 7 in FRotunjire. The 2 in blocat drives its
        // blocked-object checks.
        Exec("INSERT INTO nartobjinfo (codobiect, umambalare, termenplata, tippretmax, pretmax, procadaosnir, blocat, "
             "rotunjire) VALUES (810, 5, 30, 1, 12.5, 20, 2, 7)");
    }
    // GoogleTest calls this before the fixture's members are destroyed, so the globals are cleared
    // while what they point at is still alive. Globals that a single test sets, such as KConst or
    // g_AnLuna, are not covered here and need their own guard.
    void TearDown() override
    {
        qlvdata::ViewHooks().CreateSearchForm = nullptr;
        Qlv32_MainSQLConnection = nullptr;
        MsgDlgUnattended = false;
    }
    void Exec(const String &sql) { TQlvSQLBulk(conn).Exec(sql); }
    // Returns the first column of the first row as text, so it suits queries that give one value.
    String Value(const String &sql) { return TQlvSQLBulk(conn).Query(sql).AsString(0, 0); }

    // One row of an article or joined list.
    static void Rand(TMemTable &t, std::initializer_list<std::pair<const char *, Variant>> cols)
    {
        // The fields must all be defined before the dataset is created, and values can be set only
        // after it, hence two passes over the same list.
        for (const auto &c : cols)
        {
            // Text becomes a string field of 40 characters and everything else a 64-bit integer
            // field, so rows made here should hold only text and whole numbers.
            const bool text = c.second.VarType() == varUString || c.second.VarType() == varString;
            t.FieldDefs().Add(c.first, text ? ftString : ftLargeint, text ? 40 : 0);
        }
        t.CreateDataSet();
        t.Append();
        for (const auto &c : cols)
            t.FieldByName(c.first)->SetValue(c.second);
        // Posting leaves the table on its single row. The choosers' pick methods are handed the
        // whole dataset and read its current row, so this is the row that gets picked.
        t.Post();
    }
};

TEST(BlockingCodes, ByDocumentType)
{
    struct Case
    {
        // The pairs sit on both sides of each limit. Code 2 blocks type 10 but not 11; code 3
        // blocks 19 and 27 but not 18 and 28; code 4 blocks 1 but not 50, while code 1 blocks 50
        // as well. The codes 0, 5 and -1 block nothing.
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
    // Document type 3 is tested as a bit of the stored set: 2 to the power 3 gives the 8 at the
    // end. Just the text is compared, since the sandbox runs PostgreSQL and cannot execute the
    // Oracle form.
    const String sql = SQL_UMAmbTipDoc_Oracle(10, 3);
    EXPECT_TRUE(sql.startsWith("SELECT UMSEC FROM NARTAMB WHERE CODOBIECT = 10 AND ")) << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(" = 8")) << sql.toStdString();
}

TEST_F(ChoosersDb, AnArticleWithoutAttributesTakesItsDefaultObject)
{
    TSelectArtObj s(tavNormal);
    s.TipDoc = 1;
    TDataSet *seen = nullptr;
    // The handler must receive the very dataset given to ChooseArt, which is why the address is
    // kept and compared.
    s.FOnSelection = [&](TDataSet *d) { seen = d; };
    TMemTable art;
    Rand(art, {{"CodArticol", Variant(int64_t(801))},
               {"DenArticol", Variant(String("Faina"))},
               {"UM", Variant(int64_t(3))},
               {"Atribute", Variant(int64_t(0))}});
    // Starts as false so that the true expected below has to come from ChooseArt: with Atribute 0
    // there is no object list to show and the pick is complete at once.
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
    // The value 4 switches the extended blocking codes on. Object 810 has code 2, so it is now
    // blocked on document type 1 but free on type 14, as in the table of BlockingCodes.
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
    // The same chooser held the values of article 801 a moment ago. Unless they are reset, a pick
    // without an object would keep 5 as its packaging unit and EXT10 as its external code.
    EXPECT_EQ(s.FCodObiect, -1);
    EXPECT_EQ(s.FUMAmbalare, 0);
    EXPECT_EQ(s.CodExtern, "");

    // of several objects only the one marked as the default
    int64_t amb = 0;
    int32_t zile = 0, tip = 0, blocat = 0, rot = 0;
    double pmax = 0, adaos = 0;
    String ext, intern;
    s.FCodArticol = 802;
    // Article 802 has two objects and neither is marked yet, so the choice is ambiguous and the
    // answer is -1 rather than the first one found.
    EXPECT_EQ(s.GetObiectImplicit(amb, zile, tip, pmax, adaos, ext, intern, blocat, rot), -1);
    Exec("INSERT INTO nartobjinfo (codobiect, implicit, termenplata) VALUES (821, 1, 45)");
    EXPECT_EQ(s.GetObiectImplicit(amb, zile, tip, pmax, adaos, ext, intern, blocat, rot), 821);
    EXPECT_EQ(zile, 45);
    // The row inserted above has no packaging unit, and the null is read as 0.
    EXPECT_EQ(amb, 0);
}

TEST_F(ChoosersDb, TheArticleSearchOpensTheObjectsOfAnArticleWithAttributesAndReopensOnTheLastPick)
{
    Exec("INSERT INTO npart (codpart, den_part, codclasa) VALUES (8801, 'Client cu clasa', 44)");
    TSelectArtObj s(tavNormal);
    s.CodPart = 8801;
    // A competing class: the partner's own class, 44 in the row above, must win over this 9.
    s.ClasaPart = 9;
    s.DataReferinta = 46000;
    ASSERT_NE(ArticoleDB, nullptr);
    // A class left from an earlier search. The callback expects 0, so Execute has to clear it
    // before the window opens, or the list would stay narrowed to class 3.
    ArticoleDB->Clasa = 3;
    int selected = 0;
    String objects;
    bool during = false;
    int64_t clasaPart = 0;
    TComponent *anchor = nullptr, *close = nullptr;
    laArata = [&](TSearchStandIn &f)
    {
        // One Execute shows two windows here, first the articles and then the objects of the
        // chosen article; the callback tells them apart by caption.
        if (f.caption == "Selecteaza articolul")
        {
            // These values hold just while the search runs, so they are copied here. After Execute
            // the flag is false again and the module's partner and class are back to 0.
            during = s.inSelectArt;
            clasaPart = ArticoleDB->ClasaPart;
            EXPECT_EQ(ArticoleDB->Clasa, 0);
            EXPECT_DOUBLE_EQ(ArticoleDB->DataReferinta, 46000);
            close = f.bClose;
            EXPECT_TRUE(f.Choose("CodArticol", 802));
        }
        else if (f.caption == "Atribute Tricou")
        {
            objects = f.Codes("CodObiect");
            anchor = f.shownAt;
            EXPECT_TRUE(f.Choose("CodObiect", 821));
        }
    };
    s.Execute('t', nullptr, false, false, [&](TDataSet *) { ++selected; });
    EXPECT_TRUE(during);
    EXPECT_EQ(clasaPart, 44) << "the partner's class";
    EXPECT_FALSE(s.inSelectArt);
    EXPECT_EQ(ArticoleDB->CodPart, 0);
    EXPECT_EQ(ArticoleDB->ClasaPart, 0);
    EXPECT_EQ(objects, "820 821") << "only the objects of the article, by name";
    EXPECT_EQ(anchor, close) << "the object list opens on the article window's close button";
    // The chosen article reaches the server as a session setting. The second argument of
    // current_setting makes an unset name give null instead of an error.
    EXPECT_EQ(Value("SELECT current_setting('pkg_globals.codart', true)"), "802");
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(s.FCodArticol, 802);
    EXPECT_EQ(s.FCodObiect, 821);
    EXPECT_EQ(s.FCurrentObj, 821);
    // In this mode the name is the article's followed by the object's, "Tricou" and "Tricou
    // verde". The joined list gives the object's name alone.
    EXPECT_EQ(s.FDenArticol, "Tricou Tricou verde");

    // the next search opens on the last article, and an article of one object is picked at once
    s.FCurrentArt = 802;
    int64_t at = 0;
    laArata = [&](TSearchStandIn &f)
    {
        // Read before the pick, since Choose moves the view to row 801.
        at = f.props->View()->FieldByName("CodArticol")->AsLargeInt();
        EXPECT_TRUE(f.Choose("CodArticol", 801));
    };
    s.Execute('t', nullptr, false, false, [&](TDataSet *) { ++selected; });
    EXPECT_EQ(at, 802);
    EXPECT_EQ(selected, 2);
    EXPECT_EQ(s.FCodObiect, 810);
    EXPECT_EQ(s.FUMAmbalare, 5);

    // an article the list does not hold: the window is filtered on it
    s.FCurrentArt = 999999;
    laArata = nullptr;
    s.Execute('t', nullptr, false, false, nullptr);
    // The window survives the search, so the filter it was given can be inspected now that Execute
    // has returned.
    TSearchStandIn *f = Fereastra(s.FViewArt);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->filtre.size(), 1u);
    EXPECT_EQ(f->filtre[0], "CodArticol = 999999|'Articol = Faina");

    // an object of a blocked code read from the object list (code 3 on document type 20)
    Exec("UPDATE nartobj SET blocat = 3, umambalare = 4, termenplata = 15 WHERE codobiect = 820");
    s.TipDoc = 20;
    laArata = [&](TSearchStandIn &f)
    {
        if (f.caption == "Selecteaza articolul")
            f.Choose("CodArticol", 802);
        else
            f.Choose("CodObiect", 820);
    };
    s.Execute('t', nullptr, false, false, nullptr);
    EXPECT_EQ(s.FCodObiect, 820);
    // The blocked object is still picked, with this flag raised, as ValidareBlocate is not set
    // here. The joined-pick test below sets it and gets refusals.
    EXPECT_TRUE(s.ObiectBlocat);
    EXPECT_EQ(s.FUMAmbalare, 4);
    EXPECT_EQ(s.FZilePlata, 15);
}

TEST_F(ChoosersDb, TheJoinedListPicksSeveralFiltersOnTheLastObjectAndFollowsTheObjectGenerator)
{
    TSelectArtObj s(tavJoined);
    // The module's own description of the joined view, shared by whoever uses the module: changes
    // that the chooser makes to it are visible here, and the other way round.
    TQlvDBDataViewInfo *info = ArticoleDB->ViewMic_Obj_Art;
    int selected = 0;
    bool final = true;
    laArata = [&](TSearchStandIn &f)
    {
        EXPECT_TRUE(info->UseSelectAll);
        // Puts the view in the state of a select-all run for one pick. A pick made in that state
        // must not close the window, and the flag is lowered again so that later searches behave
        // normally.
        info->InSelectAll = true;
        final = f.Choose("CodObiect", 820);
        info->InSelectAll = false;
    };
    s.Execute('t', nullptr, false, true, [&](TDataSet *) { ++selected; });
    EXPECT_EQ(selected, 1);
    EXPECT_FALSE(final) << "several rows may be picked";
    EXPECT_TRUE(s.FromSelectAll);
    EXPECT_EQ(s.FCodArticol, 802);
    EXPECT_EQ(s.FDenArticol, "Tricou rosu");
    laArata = nullptr;
    s.Execute('t', nullptr, false, false, nullptr);
    EXPECT_FALSE(info->UseSelectAll);

    // an object the list does not hold: the window is filtered on it
    s.FCurrentObj = 999999;
    s.Execute('t', nullptr, false, false, nullptr);
    TSearchStandIn *f = Fereastra(s.FViewArt);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->filtre.size(), 1u);
    // Only the beginning is compared, as the rest of the description depends on the row the view
    // stood on.
    EXPECT_TRUE(f->filtre[0].startsWith("CodObiect = 999999|'Obiect =")) << f->filtre[0].toStdString();

    // the object generator made a new object: the list keeps the article's objects and stands on it
    TObiectGenerat gen{false, false, 821, ""};
    // The generator returns gen, captured by reference, so assigning gen below changes what the
    // next press of the object button gets without binding a new handler.
    s.GenObiecte = [&](int64_t art)
    {
        EXPECT_EQ(art, 802);
        return gen;
    };
    // The view must stand on an object of article 802, because the button passes the article of
    // the current row to the generator.
    ASSERT_TRUE(s.FViewArt->Locate("CodObiect", Variant(821LL)));
    GetDataViewProps(s.FViewArt)->OnObj(s.FViewArt);
    ASSERT_EQ(f->filtre.size(), 1u) << "the form was cancelled: the list stays as it was";
    EXPECT_EQ(s.FViewArt->FieldByName("CodObiect")->AsLargeInt(), 821);
    // A confirmed result with an apostrophe in the name. It must be doubled inside the SQL filter
    // ('Fai''na%'), or the literal would end early, while the description shown to the user keeps
    // the single one.
    gen = {true, true, 810, "Fai'na"};
    GetDataViewProps(s.FViewArt)->OnObj(s.FViewArt);
    ASSERT_EQ(f->filtre.size(), 2u);
    EXPECT_EQ(f->filtre[1], "DenObiect like 'Fai''na%'|Denumire articol incepe cu Fai'na");
    EXPECT_EQ(s.FViewArt->FieldByName("CodObiect")->AsLargeInt(), 810);

    // a new article of several objects saved from the list: the list reopens on it and the flag goes
    ASSERT_TRUE(s.FViewArt->Locate("CodObiect", Variant(821LL)));
    ArticoleDB->AdaugareArtCuAtribute = true;
    info->AfterRecordAdded(nullptr);
    EXPECT_FALSE(ArticoleDB->AdaugareArtCuAtribute);
    EXPECT_EQ(s.FViewArt->FieldByName("CodArticol")->AsLargeInt(), 802);

    // only services and objects with stock
    Exec("INSERT INTO nirstoc (codnir, codgest, codobiect, cantitate, rest) VALUES (NULL, 1, 820, 3, 3), "
         "(NULL, 1, 821, 3, 0)");
    // Article 803 becomes a service and gets object 830 with no stock row. So 830 passes the
    // filter as a service and 820 by its remaining 3, while 821 with 0 left and 810 without any
    // stock row drop out.
    Exec("UPDATE nart SET tiparticol = '1' WHERE codarticol = 803");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (830, 803, 'Transport')");
    auto ale = [&]
    {
        // The template brings articles of its own; counting only codes above 800 keeps the
        // expected text independent of them.
        String r;
        for (s.FViewArt->First(); !s.FViewArt->Eof(); s.FViewArt->Next())
            if (s.FViewArt->FieldByName("CodArticol")->AsLargeInt() > 800)
                r += s.FViewArt->FieldByName("CodObiect")->AsString() + " ";
        return r.trimmed();
    };
    // The setting takes effect when the query runs again, so the view is closed and opened after
    // each change.
    s.SetDoarObiecteCuStoc(true);
    s.FViewArt->Close();
    s.FViewArt->Open();
    EXPECT_EQ(ale(), "830 820");
    s.SetDoarObiecteCuStoc(false);
    s.FViewArt->Close();
    s.FViewArt->Open();
    EXPECT_EQ(ale(), "810 830 820 821");

    // a read-only search drops the edit modes; the saved ones come back
    const TQlvDBEditMode em = info->EditMode();
    EXPECT_TRUE(em.Contains(eoAdd));
    // Must precede the read-only search, which empties the view's edit modes; what is saved here
    // is what RestoreEditMode brings back.
    s.SaveEditMode();
    s.ReadOnly = true;
    s.Execute('t', nullptr, false, false, nullptr);
    EXPECT_TRUE(info->EditMode().Empty());
    s.RestoreEditMode();
    EXPECT_EQ(info->EditMode(), em);
    // Setting the modes on the chooser writes them through to the shared view description, so both
    // are checked.
    s.SetEditMode({eoView});
    EXPECT_EQ(s.EditMode(), TQlvDBEditMode({eoView}));
    EXPECT_EQ(info->EditMode(), TQlvDBEditMode({eoView}));
}

TEST_F(ChoosersDb, ChoosersShareTheModuleAndTakeBackWhatTheyBound)
{
    // The test takes its own use of the module first. With choosers a and b the count is 3, with b
    // gone it is 2, and the module stays alive between them so that its handlers can be examined.
    TQlvDBModule::AllocModule(ArticoleDB, TArticoleDB::Make, &conn);
    TQlvDBDataViewInfo *obj = ArticoleDB->ViewMicNartObj;
    int before = 0;
    // Stands for a handler bound before any chooser exists; it counts its calls so that the test
    // can see when it is in force again.
    obj->OnObj = [&](TDataSet *) { ++before; };
    int genA = 0, genB = 0;
    {
        TSelectArtObj a(tavNormal);
        a.GenObiecte = [&](int64_t)
        {
            ++genA;
            return TObiectGenerat{};
        };
        {
            TSelectArtObj b(tavJoined);
            b.GenObiecte = [&](int64_t)
            {
                ++genB;
                return TObiectGenerat{};
            };
            EXPECT_EQ(ArticoleDB->UseCount(), 3);
            EXPECT_TRUE(obj->UseDate && obj->UseObj);
            EXPECT_TRUE(ArticoleDB->ViewMic_Obj_Art->UseEkiv);
            a.SetDoarFacturabile(true);
            a.SetDoarObiecteCuStoc(true);
            b.SetDoarCantaribile(true);
            b.SetDoarProduseProprii(true);
            b.SetDoarServiciiPostVanz(true);
            b.SetDoarImbMF(true);
            EXPECT_TRUE(ArticoleDB->DoarFacturabile && ArticoleDB->DoarObiecteCuStoc && ArticoleDB->DoarCantaribile &&
                        ArticoleDB->DoarProduseProprii && ArticoleDB->DoarServiciiPostVanz && ArticoleDB->DoarImbMF);
            EXPECT_TRUE(a.DoarFacturabile());
            // A chooser reports just the filters it set itself, even though the flag of the other
            // one is already on in the module they share.
            EXPECT_FALSE(a.DoarCantaribile());
            TMemTable row;
            Rand(row, {{"CodArticol", Variant(int64_t(801))}, {"CodObiect", Variant(int64_t(810))}});
            // Pressing the object button is reduced to calling its handler with a row, which needs
            // at least the article's code.
            obj->OnObj(&row);
            EXPECT_EQ(genB, 1) << "the last chooser serves the object button";
        }
        // the first chooser's handler is back, and two of the six filters are off again
        TMemTable row;
        Rand(row, {{"CodArticol", Variant(int64_t(801))}, {"CodObiect", Variant(int64_t(810))}});
        obj->OnObj(&row);
        EXPECT_EQ(genA, 1);
        EXPECT_FALSE(ArticoleDB->DoarFacturabile || ArticoleDB->DoarObiecteCuStoc);
        EXPECT_TRUE(ArticoleDB->DoarCantaribile && ArticoleDB->DoarProduseProprii && ArticoleDB->DoarServiciiPostVanz &&
                    ArticoleDB->DoarImbMF);
        EXPECT_EQ(ArticoleDB->UseCount(), 2);
    }
    TMemTable row;
    Rand(row, {{"CodArticol", Variant(int64_t(801))}});
    obj->OnObj(&row);
    EXPECT_EQ(before, 1) << "the handler the module had before any chooser";
    // One call each from the two scopes above; the press just made reached neither chooser.
    EXPECT_EQ(genA + genB, 2);

    // freed out of order: the last one puts back the handler of a chooser already gone, which does nothing
    auto a = std::make_unique<TSelectArtObj>(tavNormal);
    auto b = std::make_unique<TSelectArtObj>(tavNormal);
    a->GenObiecte = [&](int64_t)
    {
        ++genA;
        return TObiectGenerat{};
    };
    // The first chooser goes while the second, bound over it, still remembers its handler.
    // Releasing in this order must leave something harmless to call: genA stays 1 and before stays
    // 1 as well.
    a.reset();
    b.reset();
    obj->OnObj(&row);
    EXPECT_EQ(genA, 1);
    EXPECT_EQ(before, 1);
    // Gives back the use taken at the top. It is the last one, so the module is freed and the
    // global pointer becomes null.
    TQlvDBModule::ReleaseModule(ArticoleDB);
    EXPECT_EQ(ArticoleDB, nullptr);
}

TEST_F(ChoosersDb, PickingAClassFiltersTheArticlesOnIt)
{
    TSelectArtObj s(tavNormal);
    s.FCurrentArt = 801;
    TMemTable clase;
    Rand(clase, {{"CodClaseA", Variant(int64_t(5))},
                 {"Simbol", Variant(String("UNL"))},
                 {"Den_ClaseA", Variant(String("Unelte"))}});
    String caption;
    laArata = [&](TSearchStandIn &f) { caption = f.caption; };
    bool final = false;
    // ChooseClasa shows the article window itself, so laArata runs inside this call and the
    // caption is known when it returns.
    s.ChooseClasa(&clase, final);
    EXPECT_TRUE(final);
    EXPECT_EQ(ArticoleDB->Clasa, 5);
    EXPECT_EQ(ArticoleDB->ClasaCurenta, 5);
    EXPECT_EQ(s.FCurrentClasa, 5);
    EXPECT_EQ(caption, "Articole din clasa Unelte");
    TSearchStandIn *f = Fereastra(s.FViewArt);
    ASSERT_NE(f, nullptr);
    // The count is computed from the view, not written down, because the number of articles
    // depends on the template.
    EXPECT_EQ(f->countText, "Filtru " + IntToStr(int64_t(s.FViewArt->RecordCount())) + " linii");
    EXPECT_EQ(f->clearedFrom, 0);
    // With several picks allowed the class window must stay open, so the same call now answers
    // false where it answered true before.
    s.FMultiSelect = true;
    s.ChooseClasa(&clase, final);
    EXPECT_FALSE(final);

    // from the class list: the pick opens the class's articles
    TLookupModule m(&conn, "SELECT * FROM (VALUES (4, 'MAT', 'Materiale'), (6, 'SCU', 'Scule')) AS "
                           "t(codclasea, simbol, den_clasea)");
    // GetView hands over a dataset for the caller to free. Declared after the module, it is
    // destroyed before it.
    std::unique_ptr<TDataSet> lista(m.View->GetView(0));
    s.FViewClase = lista.get();
    std::vector<String> captions;
    laArata = [&](TSearchStandIn &f)
    {
        // Two captions are expected, the class list and then the articles of class 6 that its pick
        // opens. Only the first window is acted on.
        captions.push_back(f.caption);
        if (f.caption == "Selecteaza clasa articol")
            f.Choose("CodClaseA", 6);
    };
    s.Execute('c', nullptr, true, false, nullptr);
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[1], "Articole din clasa Scule");
    EXPECT_EQ(ArticoleDB->Clasa, 6);
}

TEST_F(ChoosersDb, WithoutAClassListTheClassTreeOpensOnTheCurrentClassAndALeafOpensItsArticles)
{
    Exec("INSERT INTO nclasea (codclasea, den_clasea, codparinte) VALUES (40, 'Materiale', NULL), "
         "(41, 'Lemn', 40), (42, 'Metal', 40)");
    TSelectArtObj s(tavNormal);
    // The tree should open on this class, so "Lemn" has to be the selected node before the
    // callback touches anything.
    s.FCurrentClasa = 41;
    std::vector<String> captions;
    laArata = [&](TSearchStandIn &f) { captions.push_back(f.caption); };
    platform::testing::Harness h;
    String selectedFirst, caption;
    // Has to be registered before Execute, which does not return until the modal tree form is
    // closed.
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto *tree = dynamic_cast<TQlvTreeSForm *>(&m);
            ASSERT_NE(tree, nullptr);
            caption = tree->PTitlu->Caption();
            if (TTreeNode *n = tree->ViewTree->Selected())
                selectedFirst = n->Text();
            TTreeNodes *items = tree->ViewTree->Items();
            // The node is found by its text because its position depends on which classes the
            // template already holds.
            for (int i = 0; i < items->Count(); ++i)
                if (items->Item(i)->Text() == "Metal")
                    tree->ViewTree->SetSelected(items->Item(i));
            h.Key(tree->ViewTree, VK_RETURN);
            // If Enter did not close the form, it is cancelled here, so that a failing test ends
            // instead of waiting in the modal loop.
            if (m.ModalResult() == mrNone)
                m.SetModalResult(mrCancel);
        });
    s.Execute('c', nullptr, true, false, nullptr);
    EXPECT_EQ(caption, "Clase de articole");
    EXPECT_EQ(selectedFirst, "Lemn");
    EXPECT_EQ(ArticoleDB->Clasa, 42);
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back(), "Articole din clasa Metal");
    // Zero pending means that the tree form really appeared; otherwise the checks inside the
    // callback would have been skipped unnoticed.
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(ChoosersDb, FirmConstantsSteerTheNamesTheClassCaptionAndTheDedicatedClasses)
{
    // A firm constant takes three linked rows: its definition, the month it starts to apply, and
    // its value. One code serves as the key of the first two, and the value refers to it.
    auto constanta = [&](int cod, const String &simbol, const String &valoare)
    {
        Exec(QString("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
                     "(%1, 1, %1, '%2', 'Den %2', 0)")
                 .arg(cod)
                 .arg(simbol));
        Exec(QString("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES "
                     "(%1, %1, 2020, 1, 0)")
                 .arg(cod));
        Exec(QString("INSERT INTO constval (valoare, codconstluna) VALUES ('%1', %2)").arg(valoare).arg(cod));
    };
    constanta(98801, "DenLaClient_F", "1");
    constanta(98802, "AfiseazaSimbol", "2");
    // Working month January 2024 lies after January 2020, where the constants begin, so they
    // apply. SkipPropagarePeServer is set first because SetLucru comes next.
    g_AnLuna = new TAnLunaObj;
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 1});
    const bool old = Qlv_TestViews;
    // The switch is needed just while the constants holder is built; its earlier value is put back
    // straight after so that nothing else in the process runs with it.
    Qlv_TestViews = true;
    auto k = std::make_unique<TKConst>(nullptr, &conn);
    Qlv_TestViews = old;
    KConst = k.get();
    // A failed ASSERT returns from the test at once, so the globals are cleared in a destructor.
    // Declared after k, it runs before k is destroyed; the chooser is declared later still and is
    // gone by then.
    struct Gata
    {
        ~Gata()
        {
            KConst = nullptr;
            delete g_AnLuna;
            g_AnLuna = nullptr;
        }
    } gata;

    TSelectArtObj s(tavJoined);
    EXPECT_EQ(s.Alias_DenObiect, "DenLaPart");
    TMemTable clase;
    Rand(clase, {{"CodClaseA", Variant(int64_t(5))},
                 {"Simbol", Variant(String("UNL"))},
                 {"Den_ClaseA", Variant(String("Unelte"))}});
    String caption;
    laArata = [&](TSearchStandIn &f) { caption = f.caption; };
    bool final = false;
    s.ChooseClasa(&clase, final);
    // The row is the one from the class test, where the caption ended in the name Unelte. With
    // AfiseazaSimbol at 2 it carries the symbol.
    EXPECT_EQ(caption, "Articole din clasa UNL");

    // the user's dedicated classes of the constants holder
    Exec("INSERT INTO tmp_claseadedicate (codclasea) VALUES (5)");
    // Called after the insert, so that the holder's list of dedicated classes includes class 5
    // when the picks below are checked.
    k->ResetClaseDedicate();
    auto rand = [](TMemTable &t, int64_t clasa)
    {
        Rand(t, {{"CodArticol", Variant(int64_t(802))},
                 {"CodObiect", Variant(int64_t(821))},
                 {"DenLaPart", Variant(String("verde la client"))},
                 {"Clasa", Variant(clasa)}});
    };
    TMemTable alta, dedicata;
    rand(alta, 7);
    rand(dedicata, 5);
    // Class 7 is not among the dedicated classes and is refused; the second row differs in its
    // class alone and is accepted.
    EXPECT_FALSE(s.ChooseObjArt(&alta, final));
    ASSERT_TRUE(s.ChooseObjArt(&dedicata, final));
    EXPECT_EQ(s.FDenArticol, "verde la client");
}

TEST_F(ChoosersDb, TheInformationBlockReadsTheOperatedStock)
{
    Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg) VALUES "
         "(8801, 1, 24289, 99999, 2024, 1, 0)");
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (77, 'Raft', 2), (78, 'Sinteza', 2)");
    Exec("INSERT INTO nir (codnir, nrdoc, gest, operat) VALUES (8901, 'N1', 77, 1), (8902, 'N2', 77, 0)");
    // For object 810 the count is 6 from the operated receipt 8901 plus 2 from the row without a
    // receipt, 8 in all. The 5 of receipt 8902 are left out, and the 9 belong to object 820. In
    // unit 77 alone the 6 remain.
    Exec("INSERT INTO nirstoc (codnir, codgest, codobiect, codioart, cantitate, rest) VALUES "
         "(8901, 77, 810, 1, 10, 6), (8902, 77, 810, 1, 5, 5), (NULL, 78, 810, 1, 2, 2), (8901, 77, 820, 1, 9, 9)");
    EXPECT_DOUBLE_EQ(GetStocArticolExt(810, -1), 8) << "the receipt not operated does not count, the summary does";
    EXPECT_DOUBLE_EQ(GetStocArticolExt(810, 77), 6);
    EXPECT_DOUBLE_EQ(GetStocArticolExt(811, -1), 0);
    const TInfoPreturiObiect p = CitesteInfoPreturi(810);
    EXPECT_DOUBLE_EQ(p.Stoc, 8);
    EXPECT_DOUBLE_EQ(p.PretAchizVal, 0) << "the currency price only when the firm reads it";

    // the block of the joined list's row: the last receipt's prices; the stock while the search window exists
    Exec("UPDATE nir SET datadoc = DATE '2024-03-01' WHERE codnir = 8901");
    Exec("UPDATE nirstoc SET pretachizsupl = 10, pretinreg = 14.28, pretmaximal = 15.5 WHERE codnir = 8901 "
         "AND codobiect = 810");
    // the maximal price applies in the working month's record of the object
    Exec("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
    Exec("INSERT INTO nartobj1 (codnartobj1, codobiect, anstart, lunastart, tippretmax) VALUES (8101, 810, 2024, 1, 1)");
    Exec("INSERT INTO num (codum, den_um) VALUES (8801, 'kg')");
    Exec("UPDATE nart SET codum = 8801 WHERE codarticol = 801");
    TSelectArtObj s(tavJoined);
    s.FViewArt->Open();
    ASSERT_TRUE(s.FViewArt->Locate("CodObiect", Variant(810LL)));
    TForm form(nullptr);
    auto *lista = new TRichEdit(&form);
    lista->SetParent(&form);
    s.GetInfoStocArticol(s.FViewArt, lista, false, nullptr);
    // The block has three lines even though the first is empty: no search window has been created
    // yet, so there is no stock to show but its line is kept.
    ASSERT_EQ(lista->Lines()->Count(), 3);
    EXPECT_EQ(lista->Lines()->Strings(0), "");
    // no VAT code: the registered price is the net one, (14.28 - 10) / 10
    EXPECT_EQ(lista->Lines()->Strings(1), "Ultima achizitie :\tPret : 10 lei\tAdaos : 42,80%");
    EXPECT_EQ(lista->Lines()->Strings(2), "\tPret max: 15,5 lei");
    // Creates the window without showing it; its existence is enough for the stock line to be
    // filled.
    GetDataViewProps(s.FViewArt)->CreateSearch();
    // With this argument true the price and the markup are replaced by asterisks, 13 and 5 of
    // them, while the stock stays readable.
    s.GetInfoStocArticol(s.FViewArt, lista, true, nullptr);
    EXPECT_EQ(lista->Lines()->Strings(0), "Stoc : 8 kg") << "in the unit of the article";
    EXPECT_EQ(lista->Lines()->Strings(1),
              "Ultima achizitie :\t" + String(13, '*') + "\tAdaos : " + String(5, '*') + "%");
}

TEST_F(ChoosersDb, TheJoinedPickRefusesBlockedObjectsAndTakesThePackagingOfTheDocumentType)
{
    // The set is written as a sum of bits: 2 is bit 1 and 16 is bit 4, so unit 8 is the default
    // packaging for document types 1 and 4.
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec, implicittipdoc) VALUES (1, 820, 8, 2 + 16)");
    TSelectArtObj s(tavJoined);
    // Makes a blocked object a refusal instead of a mere flag.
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
        // Starts as true, so that a refused pick has to lower it; otherwise the window would close
        // on an object that was not accepted.
        bool final = true;
        EXPECT_EQ(s.ChooseObjArt(&t, final), c.accepted) << c.blocat << " on " << c.tipdoc;
        EXPECT_EQ(final, c.accepted);
    }
    // One call for each accepted case: code 2 on type 14, code 4 on type 50 and code 0 on type 1.
    // Refused picks must not notify the caller.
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
    // Type 2 is bit 4, which is not in 18, so there is no default and the answer is 0. Object 821
    // below has no packaging row at all and gives 0 too.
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
    // The check rejects just this object at location 3, so the refusal that follows comes from the
    // location and not from the class, which is now in the dedicated list.
    s.ClasaObiectValidPeLocatie = [](int64_t loc, int64_t clasa, int64_t obiect)
    { return loc == 3 && clasa == 7 && obiect != 821; };
    EXPECT_FALSE(s.ChooseObjArt(&k, final));
    // Without a location the check is not consulted: the same row passes although the function is
    // still bound.
    s.CodLocatie = 0;
    EXPECT_TRUE(s.ChooseObjArt(&k, final));
}

TEST_F(ChoosersDb, GroupAndUserListsOfAFirm)
{
    // The firm's code comes from the template, so it is looked up by schema instead of being fixed
    // here.
    const String firma = Value("SELECT codfirma FROM qlvadmin.firma WHERE upper(skemafirma) = 'RETAIL1'");
    ASSERT_FALSE(firma.isEmpty());
    Exec("INSERT INTO qlvadmin.firma (codfirma, denfirma, skemafirma) VALUES (9001, 'Goala', 'GOALA')");
    Exec("INSERT INTO qlvadmin.utilizator (codutilizator, username) VALUES (901, 'zz_zoe'), (902, 'zz_ana'), (903, "
         "'zz_ion')");
    // Clears the users the template gives this firm, so that the two inserted next are the whole
    // list. User 903 belongs to the other firm and must not show.
    Exec("DELETE FROM qlvadmin.restrictuser WHERE codfirma = " + firma);
    Exec("INSERT INTO qlvadmin.restrictuser (coduser, codfirma, codsubunit) VALUES (901, " + firma + ", 1), (902, " +
         firma + ", 1), (903, 9001, 1)");

    std::unique_ptr<TQlvListDlg> u(GetDLGUsersByCodFirma(firma.toLongLong()));
    EXPECT_EQ(u->Caption(), "Utilizarori");
    ASSERT_EQ(u->GetCount(), 2);
    EXPECT_EQ(u->GetItem(0)->Display, "zz_ana"); // sorted
    EXPECT_EQ(static_cast<TQlvDBListDlgItem *>(u->GetItem(0))->Cod, 902);
    EXPECT_EQ(static_cast<TQlvDBListDlgItem *>(u->GetItem(1))->Cod, 901);
    EXPECT_TRUE(u->GetItem(0)->FntStyle.Contains(fsBold));
    EXPECT_NE(u->GetItem(0)->BkColor, u->GetItem(1)->BkColor);
    // The visible height is the number of items plus one, with a ceiling of 12: 2 items give 3,
    // none gives 1, 11 give 12, and 12 still give 12.
    EXPECT_EQ(u->VisibleItems(), 3);

    Exec("DELETE FROM qlvadmin.restrictuser WHERE codfirma = 9001");
    std::unique_ptr<TQlvListDlg> none(GetDLGUsersByCodFirma(9001));
    EXPECT_EQ(none->GetCount(), 0);
    EXPECT_EQ(none->VisibleItems(), 1);

    // The references to the groups are removed first, from the users and then from the group
    // functions, and the groups themselves last.
    Exec("UPDATE qlvadmin.utilizator SET codgruputilizator = NULL");
    Exec("DELETE FROM qlvadmin.grupfunctie");
    Exec("DELETE FROM qlvadmin.grupuser");
    std::unique_ptr<TQlvListDlg> g0(GetDLGGroups());
    EXPECT_EQ(g0->GetCount(), 0);
    EXPECT_EQ(g0->VisibleItems(), 1);
    // Names run from "Grup 101" to "Grup 111", all of one length, so that ordering by text and by
    // code agree and the first item is code 1.
    for (int i = 1; i <= 11; ++i)
        Exec("INSERT INTO qlvadmin.grupuser (codgrupuser, dengrup) VALUES (" + IntToStr(int64_t(i)) + ", 'Grup " +
             IntToStr(int64_t(100 + i)) + "')");
    std::unique_ptr<TQlvListDlg> g11(GetDLGGroups());
    EXPECT_EQ(g11->Caption(), "Grupuri utilizatori");
    EXPECT_EQ(g11->GetCount(), 11);
    EXPECT_EQ(g11->VisibleItems(), 12);
    EXPECT_EQ(static_cast<TQlvDBListDlgItem *>(g11->GetItem(0))->Cod, 1);
    Exec("INSERT INTO qlvadmin.grupuser (codgrupuser, dengrup) VALUES (12, 'Grup 112')");
    std::unique_ptr<TQlvListDlg> g12(GetDLGGroups());
    EXPECT_EQ(g12->VisibleItems(), 12);
}
TEST_F(ChoosersDb, TheUnitChooserListsTheSecondaryUnitsOfItsMainUnitAndReopensOnTheLastPick)
{
    Exec("INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara, raport) VALUES "
         "(901, 1, 'bax 12 buc', 0, 1, 12), (902, 2, 'sac 50 kg', 2, 1, 50)");
    TLookupModule m(&conn, "SELECT codum1, den_um1, paritate, zecimale FROM v_umsec ORDER BY codum1");
    std::unique_ptr<TDataSet> v(m.View->GetView(0));
    TDataSet &view = *v;
    TSelectUMSec s;
    s.SetViewUMSec(v.get());
    String caption;
    int64_t shownOn = 0;
    laArata = [&](TSearchStandIn &f)
    {
        caption = f.caption;
        shownOn = view.FieldByName("CodUM1")->AsLargeInt();
    };
    int picked = 0;
    // Lists the codes and then returns to the row it started from, since the walk would otherwise
    // leave the view at its end and disturb the position under test.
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
    // Unit 901 belongs to main unit 1 and is listed after 1 and 4 from the template; 902 belongs
    // to main unit 2 and is absent.
    EXPECT_EQ(listed(), "1 4 901");
    laArata = nullptr;
    TSearchStandIn *f = Fereastra(&view);
    ASSERT_NE(f, nullptr);
    // The chooser's handler is still bound after Execute has returned, so the pick can be made on
    // the window from outside the callback.
    EXPECT_TRUE(f->Choose("CodUM1", 901)) << "the pick is final";
    EXPECT_EQ(picked, 1);
    EXPECT_EQ(s.FUMSec, 901);
    EXPECT_EQ(s.FDenUMSec, "bax 12 buc");
    EXPECT_DOUBLE_EQ(s.FParitate, 12);
    EXPECT_EQ(s.FZecimale, 0);

    laArata = [&](TSearchStandIn &) { shownOn = view.FieldByName("CodUM1")->AsLargeInt(); };
    s.Execute('k', nullptr, 2, nullptr);
    EXPECT_EQ(listed(), "2 902");
    EXPECT_EQ(shownOn, 2); // the last pick is not among them
    s.Execute('b', nullptr, 1, nullptr);
    // Looking at the units of main unit 2 without picking has not replaced the remembered pick.
    EXPECT_EQ(shownOn, 901);

    // a secondary unit added from the search window belongs to the main unit, with 1 after it
    TMemTable nou;
    nou.FieldDefs().Add("CodUM1", ftLargeint);
    nou.FieldDefs().Add("CodUM", ftLargeint);
    nou.FieldDefs().Add("Raport", ftInteger);
    nou.CreateDataSet();
    nou.Append();
    // The main unit in force is that of the last Execute, 1, and that is what the new row must
    // receive in CodUM.
    s.OnNewUMSec(&nou);
    EXPECT_EQ(nou.Fields(1)->AsLargeInt(), 1);
    EXPECT_EQ(nou.Fields(2)->AsInteger(), 1);
}

TEST_F(ChoosersDb, TheLanguageChooserReopensOnTheLastPickAndPrefillsANewLanguage)
{
    TLookupModule m(&conn,
                    "SELECT * FROM (VALUES (1, 'Romana'), (2, 'Engleza'), (3, 'Maghiara')) AS t(codlimba, denlimba)");
    std::unique_ptr<TDataSet> v(m.View->GetView(0));
    TSelectLimba s;
    s.SetViewLimba(v.get());
    String caption, chosen;
    bool closes = false;
    laArata = [&](TSearchStandIn &f)
    {
        caption = f.caption;
        closes = f.Choose("CodLimba", 2);
    };
    s.Execute('l', nullptr, [&](TDataSet *d) { chosen = d->FieldByName("DenLimba")->AsString(); });
    EXPECT_EQ(caption, "Limbi");
    EXPECT_TRUE(closes);
    EXPECT_EQ(chosen, "Engleza");
    EXPECT_EQ(s.FCodLimba, 2);
    int64_t shownOn = 0;
    laArata = [&](TSearchStandIn &) { shownOn = v->FieldByName("CodLimba")->AsLargeInt(); };
    s.Execute('l', nullptr, nullptr);
    EXPECT_EQ(shownOn, 2);
    TMemTable nou;
    nou.FieldDefs().Add("CodLimba", ftLargeint);
    nou.CreateDataSet();
    nou.Append();
    s.OnNewLimba(&nou);
    // The new row starts with code 2, the language picked above.
    EXPECT_EQ(nou.Fields(0)->AsLargeInt(), 2);
}
TEST_F(ChoosersDb, TheClassChooserRefusesParentClassesUnlessAllowedAndReopensOnTheLastClass)
{
    Exec("INSERT INTO nclasea (codclasea, den_clasea, simbol, nivel, codparinte) VALUES (6901, 'Alimente', 'A', 1, NULL), "
         "(6902, 'Lactate', 'AA', 2, 6901), (6903, 'Panificatie', 'AB', 2, 6901)");
    TSelectClaseArt s;
    std::vector<int64_t> alese;
    int64_t la = -1;
    bool inchide = true;
    laArata = [&](TSearchStandIn &f)
    {
        EXPECT_EQ(f.caption, "Selecteaza clasa articol");
        la = f.props->View()->FieldByName("CODCLASEA")->AsLargeInt();
        // The parent class is tried first and the leaf just if that was refused. CurrentClasa
        // tells the two apart, because Choose answers false here even for a pick that was taken.
        inchide = f.Choose("CODCLASEA", 6901);
        if (s.CurrentClasa != 6901)
            inchide = f.Choose("CODCLASEA", 6903);
    };
    s.Execute(u'\r', nullptr, [&](TDataSet *d) { alese.push_back(d->FieldByName("CODCLASEA")->AsLargeInt()); });
    EXPECT_FALSE(inchide) << "the view's own choice is always declined";
    EXPECT_EQ(alese, (std::vector<int64_t>{6903})) << "the parent class is refused";
    EXPECT_EQ(s.CurrentClasa, 6903);

    // From now on the parent is accepted, so the callback's second pick is skipped and 6901 is
    // added once.
    s.AllowSelectSintetic = true;
    s.Execute(u'\r', nullptr, [&](TDataSet *d) { alese.push_back(d->FieldByName("CODCLASEA")->AsLargeInt()); });
    EXPECT_EQ(la, 6903) << "the second search opens on the class chosen before";
    EXPECT_EQ(alese, (std::vector<int64_t>{6903, 6901}));
    EXPECT_EQ(s.CurrentClasa, 6901);
}

TEST_F(ChoosersDb, UnitThenLocationOnlyWhenThereAreTwoThenAnAccountingTypeTheTemplateAllows)
{
    // Unit 6901 has one location and 6902 has two, which decides whether the location window
    // appears.
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (6901, 'Magazin'), (6902, 'Depozit')");
    Exec("INSERT INTO nlocatii (codlocatie, codgest, denumire) VALUES (6901, 6901, 'Raft'), (6902, 6902, 'Hala A'), "
         "(6903, 6902, 'Hala B')");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (6901, 'Marfuri'), (6902, 'Produse')");
    Exec("INSERT INTO ioartlink (codioartlink, codioart, codmacheta, codioartechiv) VALUES (6901, 6902, 14, 0)");
    // each data connection gives back its module's use, the last one freeing it
    auto *gest = new TLookupModule(&conn, "SELECT CODGEST, DEN_GEST FROM NGEST WHERE CODGEST > 6900 ORDER BY 1");
    // The query depends on a session variable holding the chosen unit, so the list of locations is
    // right only after the unit has been set on the server.
    auto *loc = new TLookupModule(&conn, "SELECT CODLOCATIE, DENUMIRE FROM NLOCATII WHERE CODGEST = "
                             "COALESCE(qlv_get_pkg('PKG_NOMGEST.GEST_CURENTA_LOCATII')::numeric, 0) ORDER BY 1");
    // NRLINKURI is 0 for type 6901 and 1 for 6902. The cases show the difference: the unlinked
    // type is accepted on template 18, the linked one only on its own template, 14.
    auto *io = new TLookupModule(&conn, "SELECT I.CODIOART, I.DEN_IOART, (SELECT COUNT(*) FROM IOARTLINK L WHERE L.CODIOART = "
                            "I.CODIOART) AS NRLINKURI FROM IOART I WHERE I.CODIOART > 6900 ORDER BY 1");
    TQlvDBDataConnection dcGest(nullptr), dcLoc(nullptr), dcIo(nullptr);
    dcGest.SetDataSet(gest->View->GetView(501));
    dcLoc.SetDataSet(loc->View->GetView(501));
    dcIo.SetDataSet(io->View->GetView(501));
    TIoArtLuna tipuri(io->View->GetView(502));

    TMemTable tabla;
    // The values already in the table are where each search must open: 6902, 6903 and 6901.
    Rand(tabla, {{"GEST", Variant(int64_t(6902))}, {"LOC", Variant(int64_t(6903))}, {"IOART", Variant(int64_t(6901))}});
    struct Caz
    {
        const char *nume;
        int64_t gest;
        bool anuleaza;
        int32_t macheta;
        int64_t io;
        // expected
        int64_t codGest, codLoc, codIo;
        const char *locatie, *denIo;
        String ferestre;
    };
    // The order matters, as each case starts from the results of the one before. The second
    // refuses its type and so still shows "Marfuri" from the first; the last one stops at the unit
    // and keeps location 6903 and "Produse" from the third.
    const Caz cazuri[] = {
        {"one location: none is asked", 6901, false, 18, 6901, 6901, 0, 6901, "", "Marfuri", "G I"},
        {"two locations; a linked type not on this template is refused", 6902, false, 18, 6902, 6902, 6903, 0,
         "Hala B", "Marfuri", "G L I"},
        {"the template the type is linked to", 6902, false, 14, 6902, 6902, 6903, 6902, "Hala B", "Produse", "G L I"},
        {"no unit chosen: the rest is not asked and the location stays", 6901, true, 14, 6901, 0, 6903, 0, "Hala B",
         "Produse", "G"},
    };
    // Kept outside the loop so that what a cancelled or refused step leaves untouched can be seen.
    int64_t codGest = -1, codLoc = -1, codIo = -1;
    String denGest, locatie, denIo;
    for (const Caz &c : cazuri)
    {
        String ferestre;
        std::vector<int64_t> initiale;
        laArata = [&](TSearchStandIn &f)
        {
            initiale.push_back(f.initCode);
            // The windows are reused from case to case, so the answer is reset before the unit
            // step may turn it into a 2.
            f.rezultat = 1;
            if (f.props->Info() == gest->View)
            {
                ferestre += "G";
                f.rezultat = c.anuleaza ? 2 : 1;
                // Here the choice is the row the view is left on together with the answer 1;
                // Choose is not needed.
                f.props->View()->Locate("CODGEST", Variant(static_cast<long long>(c.gest)));
            }
            else if (f.props->Info() == loc->View)
            {
                ferestre += " L";
                f.props->View()->Locate("CODLOCATIE", Variant(static_cast<long long>(6903)));
            }
            else
            {
                ferestre += " I";
                f.props->View()->Locate("CODIOART", Variant(static_cast<long long>(c.io)));
            }
        };
        tipuri.TipDoc = c.macheta;
        AduGestLocIOArt(codGest, codLoc, codIo, denGest, locatie, denIo, &tabla, "GEST", "LOC", "IOART", &dcGest,
                        &dcLoc, &dcIo, nullptr, &tipuri);
        EXPECT_EQ(ferestre, c.ferestre) << c.nume;
        EXPECT_EQ(codGest, c.codGest) << c.nume;
        EXPECT_EQ(codLoc, c.codLoc) << c.nume;
        EXPECT_EQ(locatie, c.locatie) << c.nume;
        EXPECT_EQ(codIo, c.codIo) << c.nume;
        EXPECT_EQ(denIo, c.denIo) << c.nume;
        ASSERT_FALSE(initiale.empty());
        EXPECT_EQ(initiale.front(), 6902) << "each search opens on the table's value";
        // The full list of start codes can be compared only when all three windows were shown;
        // with one location or a cancelled unit there are fewer.
        if (initiale.size() == 3)
        {
            EXPECT_EQ(initiale, (std::vector<int64_t>{6902, 6903, 6901}));
        }
    }
    // The callback refers to variables of the finished loop, so it is removed before anything
    // could show a window again.
    laArata = nullptr;
}
} // namespace

namespace
{
TEST_F(ChoosersDb, TheUnitSearchAsksForAClassFirstAndShowsOnlyItsUnits)
{
    Exec("INSERT INTO nclaseg (codclaseg, den_claseg) VALUES (1, 'Magazine'), (2, 'Depozite')");
    Exec("INSERT INTO ngest (codgest, den_gest, codclasa) VALUES (0, '...', 0), (7001, 'Magazin', 1), "
         "(7002, 'Depozit', 2), (7003, 'Depozit 2', 2)");
    auto constanta = [&](int cod, const String &simbol, const String &valoare)
    {
        Exec(QString("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
                     "(%1, 1, %1, '%2', 'Den %2', 0)")
                 .arg(cod)
                 .arg(simbol));
        Exec(QString("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES "
                     "(%1, %1, 2020, 1, 0)")
                 .arg(cod));
        Exec(QString("INSERT INTO constval (valoare, codconstluna) VALUES ('%1', %2)").arg(valoare).arg(cod));
    };
    // The first constant turns the class step on; the second names 7003 as the firm's main unit,
    // where a search that starts from code 0 is expected to land.
    constanta(98811, "ImplicitPeClaseG", "1");
    constanta(98812, "CodGest", "7003");
    g_AnLuna = new TAnLunaObj;
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 1});
    const bool old = Qlv_TestViews;
    Qlv_TestViews = true;
    auto k = std::make_unique<TKConst>(nullptr, &conn);
    Qlv_TestViews = old;
    KConst = k.get();
    // The unit module is released while the constants holder still exists. The dataset and the
    // validator are declared later, so they are already gone when this runs.
    struct Gata
    {
        ~Gata()
        {
            TQlvDBModule::ReleaseModule(DBGest);
            KConst = nullptr;
            delete g_AnLuna;
            g_AnLuna = nullptr;
        }
    } gata;

    EXPECT_FALSE(GetClasaGest(nullptr, nullptr)) << "without the unit module there is no class step";
    TQlvDBModule::AllocModule(DBGest, TDBGest::Make, &conn);
    TDataSet *unitati = DBGest->ViewMic->GetView(501);
    std::unique_ptr<TDataSet> elibereaza(unitati);
    // Declared after the owner of the dataset, so that it is destroyed while the dataset still
    // exists.
    TValidareGestiune validare(unitati);
    // the unit lookup is filtered on the server: the user's filter lets every unit through
    GetDataViewProps(unitati)->SetSQLFilterText("CODGEST >= 0");

    // the user picks class 2 in the class search, then sees the unit search
    int64_t clasaAleasa = 2;
    std::vector<String> pasi;
    std::set<String> codurInUnitati;
    int64_t pozitie = -1;
    laArata = [&](TSearchStandIn &f)
    {
        if (f.props->View() == unitati)
        {
            pasi.push_back("unitati " + f.caption);
            // Taken before the codes are listed, because that walk moves the cursor to the end.
            pozitie = unitati->FieldByName("CODGEST")->AsLargeInt();
            codurInUnitati.clear();
            for (const String &c : f.Codes("CODGEST").split(' '))
                codurInUnitati.insert(c);
            f.rezultat = 2;
            return;
        }
        pasi.push_back("clase " + QString::number(f.initCode));
        // A negative class plays the user who closes the class window without choosing; the answer
        // 2 reports that.
        if (clasaAleasa < 0)
        {
            f.rezultat = 2;
            return;
        }
        f.rezultat = 1;
        f.props->View()->Locate("CODCLASEG", Variant(static_cast<long long>(clasaAleasa)));
    };
    QChar key(13);
    GetDataViewProps(unitati)->ShowSearch(key, nullptr, -1, 0, -1);
    EXPECT_EQ(DBGest->CodClasaGest, 2);
    const std::set<String> clasa2{"0", "7002", "7003"};
    EXPECT_EQ(codurInUnitati, clasa2) << "the unit of code 0 stays with every class";
    EXPECT_EQ(pozitie, 7003) << "from code 0 to the firm's main unit";
    ASSERT_EQ(pasi.size(), 2u);
    EXPECT_EQ(pasi[0], "clase 0");
    EXPECT_EQ(pasi[1], "unitati Gestiuni din clasa Depozite");
    EXPECT_EQ(ClaseGestDB, nullptr) << "the class module is released after the step";

    // next time the class search opens on the current class; a cancelled class step keeps the class
    pasi.clear();
    clasaAleasa = -1;
    GetDataViewProps(unitati)->ShowSearch(key, nullptr, -1, 7002, -1);
    ASSERT_FALSE(pasi.empty());
    EXPECT_EQ(pasi[0], "clase 2");
    EXPECT_EQ(DBGest->CodClasaGest, 2);
    EXPECT_EQ(codurInUnitati, clasa2);

    // a firm without unit classes has no class step
    k->GetConstObj("ImplicitPeClaseG", true)->Valoare = "0";
    pasi.clear();
    EXPECT_FALSE(GetClasaGest(nullptr, unitati));
    EXPECT_TRUE(pasi.empty());
    laArata = nullptr;
}
} // namespace

namespace
{
TEST_F(ChoosersDb, TheDocumentsVatAndTheChosenClassNarrowTheJoinedObjects)
{
    Exec("INSERT INTO ntva (codtva, procent) VALUES (9901, 9), (9902, 5.5), (9903, 19)");
    // a class code with an apostrophe: its subclass shares the beginning, the other class does not
    Exec("INSERT INTO nclasea (codclasea, den_clasea, codident) VALUES (9911, 'Scule', 'S''1'), "
         "(9912, 'Scule mici', 'S''1.2'), (9913, 'Altele', 'S2')");
    Exec("UPDATE nart SET codtva = 9901, clasa = 9911 WHERE codarticol = 801");
    Exec("UPDATE nart SET codtva = 9902, clasa = 9912 WHERE codarticol = 802");
    Exec("UPDATE nart SET codtva = 9903, clasa = 9913 WHERE codarticol = 803");
    // the month's copies follow the change (the views bring them up to date)
    Exec("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
    TQlvDBModule::AllocModule(ArticoleDB, TArticoleDB::Make, &conn);
    // g_ProcTVADoc is a global that narrows later queries too, so it goes back to -1, no VAT, even
    // when an assertion ends the test early.
    struct Gata
    {
        ~Gata()
        {
            g_ProcTVADoc = -1;
            TQlvDBModule::ReleaseModule(ArticoleDB);
        }
    } gata;
    std::unique_ptr<TDataSet> v(ArticoleDB->ViewMic_Obj_Art->GetView(501));
    auto coduri = [&]()
    {
        // The VAT and the class are read when the query runs, so each case needs the view
        // reopened. Codes below 810 come from the template and are ignored.
        v->Close();
        v->Open();
        std::set<int64_t> r;
        for (v->First(); !v->Eof(); v->Next())
            if (v->FieldByName("CodObiect")->AsLargeInt() >= 810)
                r.insert(v->FieldByName("CodObiect")->AsLargeInt());
        return r;
    };
    using S = std::set<int64_t>;
    // Object 810 has VAT 9 and class 9911; 820 and 821 have 5.5 and its subclass 9912. Article 803
    // has no object and cannot appear. The last case is empty because VAT 9 and class 9912 have no
    // object in common.
    struct Caz
    {
        const char *nume;
        double tva;
        int64_t clasa;
        S asteptat;
    } cazuri[] = {
        {"no VAT, no class", -1, 0, S{810, 820, 821}},
        {"VAT 9", 9, 0, S{810}},
        {"VAT 5.5 written with a point", 5.5, 0, S{820, 821}},
        {"a class takes its subclasses, its apostrophe kept as text", -1, 9911, S{810, 820, 821}},
        {"the subclass alone", -1, 9912, S{820, 821}},
        {"class and VAT", 9, 9912, S{}},
    };
    for (const Caz &c : cazuri)
    {
        g_ProcTVADoc = c.tva;
        ArticoleDB->Clasa = c.clasa;
        EXPECT_EQ(coduri(), c.asteptat) << c.nume;
    }
}
} // namespace

TEST_F(ChoosersDb, TheChooserConsultsTheClassModuleAndTheGenericUnitAndLocationChecksWithoutAnOwnerBindingThem)
{
    Exec("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
         "(98811, 1, 98811, 'ClasePeView', 'Den ClasePeView', 0)");
    Exec("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES (98811, 98811, 2020, 1, 0)");
    Exec("INSERT INTO constval (valoare, codconstluna) VALUES ('2', 98811)");
    g_AnLuna = new TAnLunaObj;
    g_AnLuna->SkipPropagarePeServer = true;
    g_AnLuna->SetLucru({2024, 1});
    const bool old = Qlv_TestViews;
    Qlv_TestViews = true;
    auto k = std::make_unique<TKConst>(nullptr, &conn);
    Qlv_TestViews = old;
    KConst = k.get();
    struct Gata
    {
        ~Gata()
        {
            KConst = nullptr;
            delete g_AnLuna;
            g_AnLuna = nullptr;
        }
    } gata;
    // a third shirt without attribute values: the generic object of an article with attributes
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (822, 802, 'Tricou')");
    Exec("INSERT INTO num (codum, den_um, tipum, coef) VALUES (31, 'kg', 1, 1), (32, 'buc', 0, 0)");
    // Location 77 is of kind 70, and that kind lists class 9 alone. This is why class 8 is refused
    // there while class 9 passes, and why class does not matter when the location is 0.
    Exec("INSERT INTO nagenda (codagenda, codtipsediu) VALUES (77, 70)");
    Exec("INSERT INTO ntipsedii1 (codtipsediu1, codtipsediu, codclasa) VALUES (71, 70, 9)");
    {
        TSelectArtObj s(tavJoined);
        ASSERT_NE(ClaseArtDB, nullptr) << "\"ClasePeView\" 2 takes the article classes module";
        ASSERT_NE(s.FViewClase, nullptr);
        EXPECT_EQ(GetDataViewProps(s.FViewClase)->Info(), ClaseArtDB->ViewMicClase);
        EXPECT_TRUE(ClaseArtDB->ViewMicClase->EditClass() != nullptr);
        EXPECT_TRUE(ArticoleDB->ViewMic_Obj_Art->EditClass() != nullptr);
        String caption;
        laArata = [&](TSearchStandIn &f) { caption = f.caption; };
        s.Execute('c', nullptr, true, false, nullptr);
        EXPECT_EQ(caption, "Selecteaza clasa articol");

        auto rand = [](TMemTable &t, int64_t obiect, int64_t um, int64_t clasa)
        {
            Rand(t, {{"CodArticol", Variant(int64_t(802))},
                     {"CodObiect", Variant(obiect)},
                     {"DenObiect", Variant(String("Tricou"))},
                     {"UM", Variant(um)},
                     {"Clasa", Variant(clasa)}});
        };
        struct Case
        {
            int64_t obiect, um, clasa, locatie;
            bool accepted;
            int cantaribil;
        } cases[] = {
            {822, 32, 9, 0, false, 0},  // generic object
            {821, 32, 9, 0, true, 0},   // an object with its own values
            {821, 31, 9, 0, true, 1},   // a unit of mass
            {821, 32, 8, 77, false, 0}, // a class the location's kind does not list
            {821, 32, 9, 77, true, 0},  // one it lists
        };
        // the object generator is the article catalogue's form; cancelled, nothing is generated
        platform::testing::Harness h;
        bool generator = false;
        // Expected before GenObiecte is called, since that call opens the form; cancelling it has
        // to come back as Confirmat false.
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                generator = dynamic_cast<TFrmGenObiecte *>(&m) != nullptr;
                m.SetModalResult(mrCancel);
            });
        ASSERT_TRUE(s.GenObiecte != nullptr);
        EXPECT_FALSE(s.GenObiecte(802).Confirmat);
        EXPECT_TRUE(generator);
        EXPECT_EQ(h.PendingExpectations(), 0);

        // Object 822 has no attribute values of its own and is refused with this on, while 821
        // passes with the same unit and class.
        s.ValidareObiectGeneric = true;
        for (const Case &c : cases)
        {
            TMemTable t;
            rand(t, c.obiect, c.um, c.clasa);
            s.CodLocatie = c.locatie;
            // An impossible value, so that the 0 or 1 checked below must have been set by this
            // pick and not left by the case before.
            s.FCantaribil = -1;
            bool final = false;
            EXPECT_EQ(s.ChooseObjArt(&t, final), c.accepted) << c.obiect << " " << c.clasa << " at " << c.locatie;
            if (c.accepted)
            {
                EXPECT_EQ(s.FCantaribil, c.cantaribil) << "unit " << c.um;
            }
        }
    }
    // The chooser's scope has ended above, so this sees the module after its last use was given
    // back.
    EXPECT_EQ(ClaseArtDB, nullptr) << "the chooser gives the classes module back";
}

TEST_F(ChoosersDb, TheLanguageAndUnitChoosersSearchTheirModulesViewsWithoutAnOwnerGivingThem)
{
    Exec("INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara, raport) VALUES (903, 1, 'bax 6 buc', 0, 1, 6)");
    {
        TSelectLimba l;
        ASSERT_NE(DBLimba, nullptr);
        ASSERT_NE(l.FViewLimba, nullptr);
        EXPECT_EQ(GetDataViewProps(l.FViewLimba)->Info(), DBLimba->ViewMic);
        EXPECT_TRUE(DBLimba->ViewMic->EditClass() != nullptr);
        TSelectUMSec u;
        ASSERT_NE(DBUm, nullptr);
        ASSERT_NE(u.FViewUMSec, nullptr);
        EXPECT_EQ(GetDataViewProps(u.FViewUMSec)->Info(), DBUm->ViewUmSecObiectCurent);
        String caption, listed;
        laArata = [&](TSearchStandIn &f)
        {
            caption = f.caption;
            // The template's own secondary units may be listed as well, so the test looks for 903
            // in the text instead of comparing all of it.
            for (u.FViewUMSec->First(); !u.FViewUMSec->Eof(); u.FViewUMSec->Next())
                listed += u.FViewUMSec->FieldByName("CodUM1")->AsString() + " ";
        };
        u.Execute('b', nullptr, 1, nullptr);
        EXPECT_EQ(caption, "Unitati de masura");
        EXPECT_TRUE(listed.contains("903")) << listed.toStdString();
        EXPECT_EQ(DBUm->UMPrincipala(), 1);
        EXPECT_EQ(DBUm->DenUMPrincipala, "bucata");
    }
    // Checked outside the block, once both choosers are destroyed and no one else holds a use of
    // their modules.
    EXPECT_EQ(DBLimba, nullptr) << "the choosers give their modules back";
    EXPECT_EQ(DBUm, nullptr);
}
