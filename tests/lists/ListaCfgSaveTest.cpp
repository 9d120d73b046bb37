// A list's configuration saved on the sandbox and read back by another list object, new versions, the
// rebuild of a shown list (new calculated columns, firm pivots), filters typed in the grid and the closing
// and inspector handlers of the list window.
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "lists/ListaConfigDlg.h"
#include "lists/ListaGraf.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/OptiuniVizualizare.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/grafic.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

// Takes list objects through saving, loading, pivoting, rebuilding, filtering and closing, and
// judges much of the outcome by SQL over the catalogue and the working tables. Lista builds a bare
// object with declared fields and a separate grid, which is enough for configuration and pivot
// statements; Demo builds one with a window, which the rebuild, filter and inspector tests need.
// Columns are put with Col into one of the grid's three vectors: shown, not shown and internal. A
// save turns that membership and order into field numbers, and a load turns them back. The fixture
// owns the lists and frees them before the constants and the month object they may use.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// The vector owns the column. The returned pointer stays valid when the vector grows, since only
// the unique_ptr moves, but not after that column is popped or erased.
TQlvListColumn *Col(std::vector<std::unique_ptr<TQlvListColumn>> &v, const char *name)
{
    v.push_back(std::make_unique<TQlvListColumn>());
    v.back()->SetFieldName(name);
    v.back()->FDisplayName = name;
    // Columns start as standard ones; callers that fill the internal vector replace this with
    // ctHidden.
    v.back()->FTip = {ctStandard};
    return v.back().get();
}

// Keeps the order of the vector, so a comparison of the joined names checks position as well as
// presence.
QStringList Names(const std::vector<std::unique_ptr<TQlvListColumn>> &cols)
{
    QStringList r;
    for (const auto &c : cols)
        r << c->FieldName();
    return r;
}

class ListaCfg : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // The text modules are global and outlive a test, so they are created only when none exist
        // yet.
        if (!Ml)
            CreateMainTextModules(Application);
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        conn->VS.g_UserID = 1;
        conn->VS.g_sUser = "ADMIN";
        conn->VS.g_Subunitate = 1;
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 3});
        oldFree = FreeListConfig;
        // Switched off explicitly because the refusal to save over the base set depends on it. The
        // former value returns in TearDown.
        FreeListConfig = false;
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        // The running test's name is part of the folder, so two tests never share saved files.
        folder = ExtractFilePath(Application->ExeName()) + "cfgsave_" +
                 String(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
        // Removed before it is created again: files left by an earlier run would satisfy the
        // existence checks even if the save wrote nothing.
        RemoveFolderTree(folder);
        ForceDirectories(folder);
    }
    void TearDown() override
    {
        // A list made by Lista has a grid but no window, and that grid belongs to `grile`. The
        // list lets go of it first, so that its destructor cannot touch a grid it does not own.
        // Lists with a window keep theirs.
        for (auto &l : liste)
            if (l->FGrid && !l->FForm)
                l->FGrid = nullptr;
        liste.clear();
        grile.clear();
        delete KConst;
        KConst = nullptr;
        delete g_AnLuna;
        g_AnLuna = nullptr;
        // Reset here and not in the test that sets it, so that a failed assertion halfway cannot
        // leave job mode on for the next test.
        SetParamJob = false;
        FreeListConfig = oldFree;
        MsgDlgUnattended = oldUnattended;
        Quelvar_DeskTopApp = false;
        CloseDrepturiUser();
        QLVDB_UserCode = 0;
        Qlv32_MainSQLConnection = nullptr;
        DataFixture::TearDown();
    }
    // A list of the id and version in set 1, its fields declared, with a grid of its own and no window.
    TQlvLista &Lista(int64_t id, int64_t ver)
    {
        // Held through a pointer, so the reference returned for one list stays good when the test
        // makes another. The save test compares two lists this way.
        liste.push_back(std::make_unique<TQlvLista>());
        TQlvLista &l = *liste.back();
        l.FConnection = conn;
        l.FID = id;
        l.FVer = ver;
        l.FSetId = 1;
        grile.push_back(std::make_unique<TQlvLGrid>(nullptr));
        l.FGrid = grile.back().get();
        // One title row by default; a test that wants more raises it before it adds columns.
        l.FGrid->SetNewFixedRows(1);
        for (const char *f : {"CODGEST", "QTY", "PRICE", "VALOARE"})
            l.AddField(f, f, ftBCD, 0, {ctStandard});
        l.AddField("DENUMIRE", "Denumire", ftString, 30, {ctStandard});
        // The ctSold mark is what later appears as 1 in the stored soldcol.
        l.AddField("SOLD", "Sold", ftBCD, 0, {ctStandard, ctSold});
        // A column over a hidden field is treated as internal, whichever vector the test puts it
        // in.
        l.AddField("ASCUNS", "Ascuns", ftBCD, 0, {ctHidden});
        l.AddField("COLOR", "COLOR", ftBCD, 0, {ctHidden});
        return l;
    }
    // The demo list's run over the sandbox: the working table from the declared fields, grouped by unit.
    TQlvLista &Demo()
    {
        liste.push_back(std::make_unique<TQlvLista>(-87, nullptr, nullptr, false, false, conn));
        TQlvLista &l = *liste.back();
        l.FSetId = 1;
        l.AddField("CODGEST", "Gestiune", ftBCD, 0, {ctStandard});
        l.AddField("DENGEST", "Den. gestiune", ftString, 30, {ctStandard});
        l.AddField("DENUMIRE", "Denumire", ftString, 30, {ctStandard});
        for (const char *n : {"TIP", "QTY", "PRICE", "VALOARE"})
            l.AddField(n, n, ftBCD, 0, {ctStandard});
        // The counter is static, so each call gets a table name of its own within the process:
        // CFGD1, CFGD2 and so on. The closing test calls Demo once per case.
        static int n = 0;
        l.SetTMPTable("CFGD" + IntToStr(++n));
        l.CreateForm(false);
        // The order matters to the filter test, which types into index 2 and expects that to be
        // QTY.
        for (const char *c : {"CODGEST", "DENUMIRE", "QTY", "VALOARE"})
            Col(l.FGrid->FVisibleCols, c);
        for (const char *c : {"ROWHEIGHT", "COLOR"})
            Col(l.FGrid->FVoodooCols, c)->FTip = {ctHidden};
        return l;
    }
    // Uses one fixed key, so a test can hold one such constant at a time: the first call inserts
    // it and later calls change its value.
    void Constanta(const String &Simbol, const String &Valoare)
    {
        if (Scalar(conn, "SELECT count(*) FROM const1 WHERE codconst1 = 8791") == "0")
            ScrieConstanta(conn, 8791, Simbol, Valoare);
        else
            conn->ExecSQL("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna = 8791");
        conn->ExecSQL("UPDATE constluna SET valafis = '" + Valoare + "' WHERE codconstluna = 8791");
        // The constants object is made again after the write, so that a value it may have kept
        // cannot hide the new one. On the first call it is null and the delete does nothing.
        delete KConst;
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        KConst = new TKConst(nullptr, conn);
        Qlv_TestViews = old;
    }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Callers pass the result on with release() to the pivot lists, after which nothing here frees
    // it.
    static std::unique_ptr<TStringList> Valori(std::initializer_list<const char *> v)
    {
        auto l = std::make_unique<TStringList>();
        for (const char *s : v)
            l->Add(s);
        return l;
    }

    TQlvSQLConnection *conn = nullptr;
    std::vector<std::unique_ptr<TQlvLista>> liste;
    // Declared after `liste`, so plain member destruction would free the grids before the lists
    // that point to them. TearDown clears the two in the opposite order for that reason.
    std::vector<std::unique_ptr<TQlvLGrid>> grile;
    Harness h;
    bool oldFree = false, oldUnattended = false;
    String folder;
};

// ---- saving and loading back ----

TEST_F(ListaCfg, SavedConfigurationComesBackInANewListObjectFromTheTablesAndTheFiles)
{
    TQlvLista &a = Lista(9101, 1);
    TQlvLGrid *g = a.FGrid;
    // With two title rows, the nine columns added below give the 18 stored titles checked later.
    g->SetNewFixedRows(2);
    TQlvListColumn *cod = Col(g->FVisibleCols, "CODGEST");
    cod->GetTitle(0)->FCaption = "Gestiune";
    cod->GetTitle(1)->FCaption = "cod";
    Col(g->FVisibleCols, "DENUMIRE")->SetWidth(120);
    TQlvListColumn *qty = Col(g->FVisibleCols, "QTY");
    qty->FHasTotal = qty->FNumericField = true;
    qty->SetAfisareZerouri(true);
    Col(g->FVisibleCols, "SOLD");
    Col(g->FVisibleCols, "A")->FCalculata = true;
    TQlvListColumn *price = Col(g->FNeafisateCols, "PRICE");
    // Both widths are 0, the state of a column that could not be seen again once shown. The save
    // replaces the width with the grid's default.
    price->SetVisible(false);
    price->SetWidth(0);
    price->InvisibleWidth = 0;
    Col(g->FNeafisateCols, "ASCUNS")->SetVisible(false);
    // No field named EXTRA is declared, which is the case of a column the user added. Its balance
    // mark is stored as NULL instead of 0.
    TQlvListColumn *extra = Col(g->FNeafisateCols, "EXTRA");
    extra->SetVisible(false);
    extra->Suplimentara = true;
    Col(g->FVoodooCols, "COLOR")->FTip = {ctHidden};
    g->FGroups.resize(1);
    g->FGroups[0].FFieldName = "CODGEST";
    g->FGroups[0].FHeader = "Gestiunea <&_CODGEST>";
    g->FTotalGeneral.FFooter = "TOTAL GENERAL:";
    // The calculated column needs three parts under the same name: the grid column above, this
    // field and the expression below.
    a.AddField("A", "A", ftBCD, 0, {ctStandard, ctCalc});
    a.FCalculate->AddObject("A", new TListaExpresie("QTY*PRICE"));
    a.FEtajateDoc->AddObject("E", new TListaExpresie("DENUMIRE"));
    a.FColorate->AddObject("255", new TListaExpresie("VALOARE > 10"));
    // Each header and footer gets its own number in the text, so two swapped slots would show up
    // when the texts are compared.
    for (int i = 0; i < HFCount; ++i)
    {
        TStringList t;
        t.Add("Text " + IntToStr(i));
        t.Add("al doilea rand");
        a.SetHeaderFooter(THFIndex(i), t);
    }
    a.HFUserHeights[hfListHeader] = 12;
    a.FDisplayName = "Lista salvata";
    a.PrinterName = "Imprimanta 1";
    a.LeftMargin = 11;
    a.BottomMargin = 7;
    a.Copies = 2;
    a.PaperSize = 8;
    a.PaperTray = 15;
    a.Landscape = a.Condensed = a.PFOnLastPage = true;
    a.FilterActive = a.FilterWarn = a.FilterView = true;
    a.WhereClause = "QTY > 1";
    g->Zebra = false;
    a.EightLinesPrint = true;
    std::unique_ptr<Tgraf> chart(NewForm<Tgraf>(nullptr, a.GrafLista()));
    chart->BarWidth = 33;
    // The list only borrows the chart, which `chart` owns. The pointer is taken back right after
    // the save, before the unique_ptr frees the form.
    a.FGrafic = chart.get();
    a.SetModified(true);

    // The path has no extension; the save adds a different one for each of the five files.
    a.SaveConfig(folder + "ID9101V1S1");
    a.FGrafic = nullptr;
    EXPECT_FALSE(a.FModified);
    for (const char *ext : {".QL2", ".QL3", ".QL4", ".QL5", ".QL6"})
        EXPECT_TRUE(FileExists(folder + "ID9101V1S1" + ext)) << ext;
    EXPECT_EQ(Val("SELECT width FROM qlvadmin.listcols WHERE listid = 9101 AND fieldname = 'PRICE'"),
              IntToStr(g->DefaultColWidth()))
        << "a hidden column of width 0 gets the default width";
    // Shown columns are numbered from 0 in grid order, not-shown ones get -1 and internal ones -2.
    // ASCUNS was put among the not-shown columns, but its hidden field sends it to -2.
    EXPECT_EQ(Val("SELECT string_agg(fieldname || ':' || fieldnr || ':' || COALESCE(soldcol::text, '-'), ',' "
                  "ORDER BY codlistcols) FROM qlvadmin.listcols WHERE listid = 9101 AND listver = 1"),
              "CODGEST:0:0,DENUMIRE:1:0,QTY:2:0,SOLD:3:1,A:4:0,PRICE:-1:0,ASCUNS:-2:0,EXTRA:-1:-,COLOR:-2:0")
        << "a hidden field is internal; a column without a field has no balance mark";
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.listtits WHERE listid = 9101 AND listver = 1"), "18")
        << "two title rows per column";
    EXPECT_EQ(Val("SELECT string_agg(listid || '/' || listver || '/' || barwidth, ',' ORDER BY listid DESC) "
                  "FROM qlvadmin.listgraf"),
              "9101/1/33,0/1/33")
        << "the chart under the key and as the user's default";

    // The same checks run over both sources, so a setting written to the tables but not to the
    // files, or the other way round, fails in one of the rounds.
    for (bool dinFisiere : {false, true})
    {
        SCOPED_TRACE(dinFisiere ? "files" : "tables");
        // A fresh object with only its fields declared, so the values checked below can come only
        // from the load.
        TQlvLista &b = Lista(9101, 1);
        // Chooses the source and has to be set, together with the path, before LoadConfig.
        b.IsLoadedFromDisk = dinFisiere;
        b.ListaPath = folder + "ID9101V1S1";
        b.LoadConfig();
        TQlvLGrid *bg = b.FGrid;
        EXPECT_EQ(b.FDisplayName, "Lista salvata");
        EXPECT_EQ(Names(bg->FVisibleCols).join(","), "CODGEST,DENUMIRE,QTY,SOLD,A");
        EXPECT_EQ(Names(bg->FNeafisateCols).join(","), "PRICE,EXTRA");
        // ASCUNS comes back among the internal columns, following the -2 it was stored with and
        // not the vector it was saved from.
        EXPECT_EQ(Names(bg->FVoodooCols).join(","), "ASCUNS,COLOR");
        EXPECT_EQ(bg->FNewFixedRows, 2);
        // Stops the round here if the count is wrong, because the lines below index the vector
        // directly.
        ASSERT_EQ(bg->FVisibleCols.size(), 5u);
        EXPECT_EQ(bg->FVisibleCols[0]->GetTitle(1)->FCaption, "cod");
        EXPECT_EQ(bg->FVisibleCols[1]->Width(), 120);
        EXPECT_TRUE(bg->FVisibleCols[2]->FAfisareZerouri);
        EXPECT_TRUE(bg->FVisibleCols[2]->FHasTotal);
        EXPECT_GT(bg->FNeafisateCols[0]->Width(), 0) << "a hidden column of width 0 keeps a width";
        ASSERT_EQ(bg->FGroupCount(), 1);
        EXPECT_EQ(bg->FGroups[0].FHeader, "Gestiunea <&_CODGEST>");
        EXPECT_EQ(bg->FTotalGeneral.FFooter, "TOTAL GENERAL:");
        ASSERT_EQ(b.FCalculate->Count(), 1);
        EXPECT_EQ(TQlvLista::Expresie(b.FCalculate.get(), 0), "QTY*PRICE");
        ASSERT_EQ(b.FEtajateDoc->Count(), 1);
        ASSERT_EQ(b.FColorate->Count(), 1);
        EXPECT_EQ(b.FColorate->Strings(0), "255");
        // Compared with the first object's own texts, which also covers the line breaks between
        // the two rows.
        for (int i = 0; i < HFCount; ++i)
            EXPECT_EQ(b.GetHeaderFooter(THFIndex(i))->Text(), a.GetHeaderFooter(THFIndex(i))->Text()) << i;
        EXPECT_EQ(b.HFUserHeights[hfListHeader], 12);
        EXPECT_EQ(b.PrinterName, "Imprimanta 1");
        EXPECT_EQ(b.LeftMargin, 11);
        EXPECT_EQ(b.BottomMargin, 7);
        EXPECT_EQ(b.Copies, 2);
        EXPECT_EQ(b.PaperSize, 8);
        EXPECT_EQ(b.PaperTray, 15);
        EXPECT_TRUE(b.Landscape && b.Condensed && b.PFOnLastPage);
        EXPECT_TRUE(b.FilterActive && b.FilterWarn && b.FilterView);
        EXPECT_EQ(b.WhereClause, "QTY > 1");
        // The screen and the print setting are separate: only the print one was switched on.
        EXPECT_FALSE(b.EightLines);
        EXPECT_TRUE(b.EightLinesPrint);
    }

    // a target that cannot be written leaves the tables saved
    a.PrinterName = "Imprimanta 2";
    // A failure to write the files does not reach the caller, whereas a failure in the tables
    // does, as the sequence test shows.
    EXPECT_NO_THROW(a.SaveConfig("/proc/nu/exista/ID9101V1S1"));
    EXPECT_EQ(Val("SELECT printer FROM qlvadmin.lists WHERE listid = 9101 AND listver = 1"), "Imprimanta 2");
    // Still 9 rows and not 18.
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.listcols WHERE listid = 9101 AND listver = 1"), "9")
        << "a second save replaces the rows";
}

TEST_F(ListaCfg, NewHeaderRowsTheirSetAndTheirNames)
{
    // The first seed has the placeholder name and display order 3, the second a real name. They
    // feed the cases in which a header row already exists.
    conn->ExecSQL("INSERT INTO qlvadmin.lists (listid, listver, codset, name, ordine) VALUES "
                  "(9103, 0, 1, '...?...', 3), (9104, 0, 1, 'Vechi', 1)");
    struct Case
    {
        const char *name;
        int64_t id, ver;
        bool english;
        // Traced for list 9103: a new version 2 takes the chosen set 5 and order 3 + 1 = 4. Saving
        // version 0 of the same list finds its row, keeps set 1 and order 3 and replaces only the
        // name. For 9105 version 0 is new and goes to set 0, although set 5 was chosen.
        const char *stored, *storedSet, *ordine;
    } cases[] = {
        {"version 0 is in the base set", 9105, 0, false, "Noua|Noua", "0", "1"},
        {"another version in the chosen set, after the others", 9103, 2, false, "Noua|Noua", "5", "4"},
        {"\"...?...\" is replaced", 9103, 0, false, "Noua|", "1", "3"},
        {"an English name goes second", 9106, 1, true, "Noua|Noua", "5", "1"},
        {"a stored name stays", 9104, 0, false, "Vechi|", "1", "1"},
    };
    for (const Case &c : cases)
    {
        TQlvLista &l = Lista(c.id, c.ver);
        l.CodSetListe = 5;
        l.LocalEnglishVer = c.english;
        l.FDisplayName = "Noua";
        l.SaveConfig(String());
        const String w = " FROM qlvadmin.lists WHERE listid = " + IntToStr(c.id) + " AND listver = " + IntToStr(c.ver);
        EXPECT_EQ(Val("SELECT COALESCE(name, '') || '|' || COALESCE(name1, '')" + w), c.stored) << c.name;
        EXPECT_EQ(Val("SELECT codset" + w), c.storedSet) << c.name;
        EXPECT_EQ(Val("SELECT ordine" + w), c.ordine) << c.name;
    }

    // the base set without the free configuration: only with a new version, never over the base one
    TQlvLista &b = Lista(9107, 0);
    b.FSetId = 0;
    b.SaveConfig(String());
    EXPECT_TRUE(b.ErrMessages.contains("Nu ai dreptul de a salva configurari pe setul de baza"));
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.lists WHERE listid = 9107"), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.listcols WHERE listid = 9107"), "0");
}

TEST_F(ListaCfg, CentralisedDisplayIsStoredByItsGroups)
{
    struct Case
    {
        const char *name;
        bool centralizat;
        int grupuri, ultimul;
        const char *stored;
        // The stored number depends on the last visible group: off or without groups gives 0, a
        // last visible group of 1 gives 3 and one of 2 gives 2. Only the request that cannot be
        // met, centralised without groups, adds a message.
        bool mesaj;
    } cases[] = {
        {"not centralised", false, 2, 1, "0", false},
        {"without groups", true, 0, 1, "0", true},
        {"last visible group below 2", true, 2, 1, "3", false},
        {"its last visible group", true, 2, 2, "2", false},
    };
    for (const Case &c : cases)
    {
        // Each case uses a new object over the same key, so every save replaces the row of the
        // case before it.
        TQlvLista &l = Lista(9110, 1);
        l.Centralizat = c.centralizat;
        l.FGrid->FGroups.resize(size_t(c.grupuri));
        for (auto &gr : l.FGrid->FGroups)
            gr.FFieldName = "CODGEST";
        // Set after the groups exist, since it refers to one of them.
        l.FGrid->SetLastVisibleGroup(c.ultimul);
        l.SaveConfig(String());
        EXPECT_EQ(Val("SELECT centralizat FROM qlvadmin.lists WHERE listid = 9110 AND listver = 1"), c.stored)
            << c.name;
        EXPECT_EQ(l.ErrMessages.contains("lista nu mai poate fi CENTRALIZAT=Da"), c.mesaj) << c.name;
    }
}

TEST_F(ListaCfg, SafeModeKeepsTheUserAndPivotColumnsOfTheStoredVersion)
{
    TQlvLista &a = Lista(9111, 1);
    // The stored version gets one ordinary column, one pivot column and one user column, so the
    // second save can show which kinds survive.
    Col(a.FGrid->FVisibleCols, "CODGEST");
    Col(a.FGrid->FVisibleCols, "X001_Q")->Pivotata = true;
    TQlvListColumn *e = Col(a.FGrid->FNeafisateCols, "EXTRA");
    e->SetVisible(false);
    e->Suplimentara = true;
    a.SaveConfig(String());

    // This object knows only QTY. CODGEST disappears from the stored version, while EXTRA and
    // X001_Q stay although they are not in its grid.
    TQlvLista &s = Lista(9111, 1);
    s.FSafeMODE = true;
    Col(s.FGrid->FVisibleCols, "QTY");
    s.SaveConfig(String());
    EXPECT_EQ(Val("SELECT string_agg(fieldname, ',' ORDER BY fieldname) FROM qlvadmin.listcols "
                  "WHERE listid = 9111 AND listver = 1"),
              "EXTRA,QTY,X001_Q");
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.listtits t WHERE listid = 9111 AND listver = 1 AND EXISTS "
                  "(SELECT 1 FROM qlvadmin.listcols c WHERE c.codlistcols = t.parent)"),
              "3")
        << "the titles of the kept columns stay, the others' go";
    // The total equals the count of titles that have a parent, so no title is left without its
    // column.
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.listtits WHERE listid = 9111 AND listver = 1"), "3");
}

TEST_F(ListaCfg, FailedSequenceCallStopsTheWholeSaveAndTheListStaysModified)
{
    TQlvLista &a = Lista(9112, 1);
    Col(a.FGrid->FVisibleCols, "CODGEST");
    Col(a.FGrid->FVisibleCols, "DENUMIRE");
    a.FCalculate->AddObject("A", new TListaExpresie("QTY*PRICE"));
    // The first save succeeds and sets the state that the failed one has to leave untouched.
    a.SaveConfig(String());

    // the expressions' sequence is gone: its key would be 0
    testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(),
                                 "ALTER SEQUENCE qlvadmin.seq_listcalc_codlistcalc RENAME TO seq_listcalc_alta");
    // The object now differs from the tables in three places: one column fewer, one expression
    // more and a filter. After the failure each of them must still read as the first save left it.
    a.FGrid->FVisibleCols.pop_back();
    a.FCalculate->AddObject("B", new TListaExpresie("[A]*2"));
    a.WhereClause = "QTY > 5";
    a.SetModified(true);
    // The exception reaches the caller, and the list keeps its modified mark so that the changes
    // can be saved again.
    EXPECT_ANY_THROW(a.SaveConfig(String()));
    EXPECT_TRUE(a.FModified);
    // DENUMIRE had already left the grid. Finding it here shows that the replacement of the
    // columns was rolled back with the rest.
    EXPECT_EQ(Val("SELECT string_agg(fieldname, ',' ORDER BY fieldnr) FROM qlvadmin.listcols WHERE listid = 9112"),
              "CODGEST,DENUMIRE")
        << "the columns already written went back with the rest";
    EXPECT_EQ(Val("SELECT string_agg(fieldname, ',') FROM qlvadmin.listcalc WHERE listid = 9112"), "A");
    EXPECT_EQ(Val("SELECT COALESCE(whereclause, '') FROM qlvadmin.lists WHERE listid = 9112"), "");
    EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.listcalc WHERE codlistcalc = 0"), "0");
}

TEST_F(ListaCfg, NewVersionTakesTheExtraSqlAndLabelLayoutsOnce)
{
    conn->ExecSQL("INSERT INTO qlvadmin.lists (listid, listver, codset, name) VALUES (9120, 0, 1, 'Etichete')");
    // Three kinds of extra SQL, one of them without a field name, so that a copy limited to one
    // kind or joined on the field name would lose rows.
    conn->ExecSQL("INSERT INTO qlvadmin.listsql (listid, listver, tip, fieldname, sql) VALUES "
                  "(9120, 0, 0, 'X', 'select 1'), (9120, 0, 9, NULL, 'select 2 as unu'), (9120, 0, 5, 'Y', 'z')");
    conn->ExecSQL("INSERT INTO qlvadmin.etichete (listid, listver, latime, inaltime, numecampexemplare) VALUES "
                  "(9120, 0, 50, 30, 'QTY')");
    conn->ExecSQL("INSERT INTO qlvadmin.etichete1 (listid, listver, indexlocal, tipelement, numecamp) VALUES "
                  "(9120, 0, 1, 0, 'DENUMIRE'), (9120, 0, 2, 1, 'PRICE')");
    conn->ExecSQL("INSERT INTO qlvadmin.lbzpl (listid, listver, format, campexemplare) VALUES (9120, 0, 3, 'QTY')");
    conn->ExecSQL("INSERT INTO qlvadmin.lbzpl1 (listid, listver, indexlocal, tipfont, numecamp, factor) VALUES "
                  "(9120, 0, 1, 2, 'DENUMIRE', 1), (9120, 0, 2, 4, 'PRICE', 2)");
    Quelvar_DeskTopApp = true;
    TQlvLista &l = Lista(9120, 0);
    Col(l.FGrid->FVisibleCols, "DENUMIRE");
    // Plays the user in the name dialog. It is queued first because SaveNewVersion opens the
    // dialog inside the call.
    h.ExpectModal(
        [](TCustomForm &f)
        {
            auto &d = dynamic_cast<TFrmNewName &>(f);
            d.edName = "Etichete mari";
            d.SetListe = 1;
            f.SetModalResult(mrOk);
        });
    ASSERT_TRUE(l.SaveNewVersion());
    // The object itself moves to the new version and keeps the old number in FOldVer, the version
    // whose layouts were copied.
    EXPECT_EQ(l.FVer, 1);
    EXPECT_EQ(l.FOldVer, 0);
    l.SaveConfig(String()); // a later save of the same object copies nothing again

    // Counts the rows of one table for one version. If the second save had copied again, version 1
    // would show 2 and 4 in place of 1 and 2.
    auto count = [this](const char *t, int ver)
    { return Val(QString("SELECT count(*) FROM qlvadmin.%1 WHERE listid = 9120 AND listver = %2").arg(t).arg(ver)); };
    EXPECT_EQ(Val("SELECT string_agg(tip || ':' || sql, ',' ORDER BY tip) FROM qlvadmin.listsql "
                  "WHERE listid = 9120 AND listver = 1"),
              "0:select 1,5:z,9:select 2 as unu");
    EXPECT_EQ(count("etichete", 1), "1");
    EXPECT_EQ(count("etichete1", 1), "2");
    EXPECT_EQ(count("lbzpl", 1), "1");
    EXPECT_EQ(count("lbzpl1", 1), "2");
    EXPECT_EQ(Val("SELECT string_agg(numecamp || ':' || factor, ',' ORDER BY indexlocal) FROM qlvadmin.lbzpl1 "
                  "WHERE listid = 9120 AND listver = 1"),
              "DENUMIRE:1,PRICE:2");
    EXPECT_EQ(count("listsql", 0), "3") << "the old version keeps its own";
    EXPECT_EQ(count("lbzpl1", 0), "2");
    EXPECT_EQ(Val("SELECT codset || ':' || fieldname FROM qlvadmin.lists l JOIN qlvadmin.listcols c "
                  "USING (listid, listver) WHERE listid = 9120 AND listver = 1"),
              "1:DENUMIRE");
}

// ---- pivot and rebuild ----

TEST_F(ListaCfg, AggregateOfAPivotDataColumn)
{
    struct Case
    {
        const char *name;
        // The items are, in order, the aggregate code, the alias and the data type. Codes 0 to 4
        // mean sum, minimum, maximum, average and count; type 1 is a number, while 0 and 2 are
        // handled as text.
        std::vector<const char *> items;
        // The spelling tells the paths apart: "Sum" is the fallback, "SUM" the result of a code
        // that was read. For example, {"1", "T", "0"} asks for the minimum of a text and ends in
        // the fallback, but still takes the alias T.
        const char *agg, *alias;
    } cases[] = {
        {"no description is summed", {}, "Sum", "prev"},
        {"two items only are summed", {"2", "Q"}, "Sum", "prev"},
        {"number: sum", {"0", "Q", "1"}, "SUM", "Q"},
        {"number: minimum", {"1", "Q", "1"}, "MIN", "Q"},
        {"number: maximum", {"2", "Q", "1"}, "MAX", "Q"},
        {"number: average", {"3", "Q", "1"}, "AVG", "Q"},
        {"number: count", {"4", "Q", "1"}, "COUNT", "Q"},
        {"a code that is not a number is 0", {"x", "Q", "1"}, "SUM", "Q"},
        {"a type that is not a number is 1", {"2", "Q", "?"}, "MAX", "Q"},
        {"text: joined", {"0", "T", "0"}, "STRING_AGG", "T"},
        {"text: minimum is summed", {"1", "T", "0"}, "Sum", "T"},
        {"text: count", {"4", "T", "2"}, "COUNT", "T"},
    };
    for (const Case &c : cases)
    {
        TStringList d;
        for (const char *s : c.items)
            d.Add(s);
        // Starts with a known text, so the check shows whether the alias was written or left
        // alone. With fewer than three items it is left alone.
        String alias = "prev";
        // An empty case is passed as null, not as an empty list.
        EXPECT_EQ(TQlvLista::AggFunc(c.items.empty() ? nullptr : &d, alias), c.agg) << c.name;
        EXPECT_EQ(alias, c.alias) << c.name;
    }
}

TEST_F(ListaCfg, PivotStatementOfAJobIsRecordedWithItsQuotesDoubledAndWithoutTotals)
{
    TQlvLista &l = Lista(9130, 2);
    Col(l.FGrid->FVisibleCols, "CODGEST");
    Col(l.FGrid->FVisibleCols, "DENUMIRE");
    // The values are numbered in the order given: "a'b" becomes X001 and "c" becomes X002. The
    // quote tests the escaping.
    l.PivotCols->AddObject("DENUMIRE", Valori({"a'b", "c"}).release());
    // Code 0 with type 0 is a sum over text, which turns into STRING_AGG. The alias V gives the
    // column names X001_V and X002_V.
    l.PivotData->AddObject("VALOARE", Valori({"0", "V", "0"}).release());
    // Set before InitPivot, which may change it; the assertion after the call makes sure the firm
    // pivot is still on.
    l.PIVOT_FIRMA = true;
    l.InitPivot();
    ASSERT_TRUE(l.PIVOT_FIRMA);
    EXPECT_TRUE(l.InitDB2Var.PivTotCols.isEmpty()) << "a text data column has no total";
    l.SetTMPTable("T_J");
    // The raw columns of the working table, each between commas. QTY is among them but is not a
    // grid column and takes no part in the pivot, so it must be missing from the statement.
    l.InitDB2Var.BrutCols = ",CODGEST,DENUMIRE,VALOARE,ROWHEIGHT,COLOR,QTY,";
    l.InitDB2Var.cols = "CODGEST,DENUMIRE,VALOARE";
    // In job mode the statement is recorded for later instead of being run, so the table T_J does
    // not have to exist here.
    SetParamJob = true;
    l.Pivoteaza(false);
    const String expected = "Insert into T_JPIV \r(CODGEST,ROWHEIGHT,COLOR,X001_V,X002_V) select * from (select "
                            "CODGEST,ROWHEIGHT,COLOR,VALOARE,DENUMIRE from T_J) pivot( STRING_AGG(VALOARE) AS V\rfor "
                            "(DENUMIRE) in  ( ('a''b') AS X001, ('c') AS X002))\r ";
    EXPECT_EQ(l.PivotSelect.toStdString(), expected.toStdString()) << "only the carried and the pivot columns";
    // The statement now sits inside another SQL text, so its quotes are doubled once more: the
    // value a'b is written a''b in the pivot and a''''b in the record.
    EXPECT_EQ(Val("SELECT sqltext FROM qlvadmin.listconfigexec WHERE listid = 9130 AND listver = 2").toStdString(),
              ("EXECUTE IMMEDIATE PKG_LIST_STRUCT.GeneratePIV('T_J','" + String(expected).replace("'", "''") +
               "','ADMIN')")
                  .toStdString());
    // The list now reads from the pivot table, while the old name is kept as the source for a
    // later rebuild.
    EXPECT_EQ(l.Internal_FTmpTable, "T_JPIV");
    EXPECT_EQ(l.FTmpTableOld, "T_J");
}

TEST_F(ListaCfg, ServerFillsThePivotTableWithTotalsAndQuotedValues)
{
    // A temporary table can be seen only by its own session, so the pivot has to run over this
    // same connection.
    conn->ExecSQL("CREATE TEMP TABLE t_p (codgest numeric, denumire varchar(30), tip varchar(10), qty numeric, "
                  "color numeric, rowheight numeric)");
    conn->ExecSQL("INSERT INTO t_p VALUES (1, 'Surub', 'a''b', 10, 0, 1), (1, 'Surub', 'c', 4, 0, 1), "
                  "(2, 'Cui', 'a''b', 3, 0, 1), (2, 'Cui', 'a''b', 2, 0, 1)");
    TQlvLista &l = Lista(9131, 0);
    // Lista does not declare TIP, and the pivot needs its type to treat the values as text.
    l.AddField("TIP", "TIP", ftString, 10, {ctStandard});
    // CODGEST is the only grid column, so rows are grouped by it alone and DENUMIRE does not split
    // them.
    Col(l.FGrid->FVisibleCols, "CODGEST");
    l.PivotCols->AddObject("TIP", Valori({"a'b", "c"}).release());
    l.PivotData->AddObject("QTY", Valori({"0", "Q", "1"}).release());
    l.InitPivot();
    l.SetTMPTable("T_P");
    l.InitDB2Var.BrutCols = ",CODGEST,DENUMIRE,TIP,QTY,COLOR,ROWHEIGHT,";
    l.Pivoteaza(false);
    // Unit 1 has 10 and 4, total 14. Unit 2 has two rows of the same kind, 3 + 2 = 5, and nothing
    // for "c": that cell stays NULL and the total is still 5.
    EXPECT_EQ(Val("SELECT string_agg(codgest || ':' || COALESCE(x001_q::text, '-') || ':' || "
                  "COALESCE(x002_q::text, '-') || ':' || total_q, ',' ORDER BY codgest) FROM pg_temp.t_ppiv"),
              "1:10:4:14,2:5:-:5");
}

TEST_F(ListaCfg, RebuildAddsTheNewCalculatedColumnToTheWorkingTableAndTheGrid)
{
    TQlvLista &l = Demo();
    ASSERT_TRUE(l.Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST")) << l.ErrMessages.toStdString();
    // Makes sure the column is not there from the start, otherwise the checks after the rebuild
    // would prove nothing.
    ASSERT_EQ(l.FDataSet->FindField("Z"), nullptr);
    // The name is taken before the rebuild, so the query below shows that this same table received
    // the column.
    const String tabela = l.Internal_FTmpTable;
    // Field, expression and grid column are added together. The rebuild needs the first two to
    // fill the value and the third to show it.
    l.AddField("Z", "Z", ftBCD, 0, {ctStandard, ctCalc});
    l.FCalculate->AddObject("Z", new TListaExpresie("QTY*10"));
    Col(l.FGrid->FVisibleCols, "Z")->FCalculata = true;
    // Marks a rebuild as pending; the mark has to be gone again once RefacereLista has finished.
    l.FForm->SetRefacere(true);
    l.RefacereLista(true);
    // PostgreSQL keeps dropped columns in pg_attribute, so they are filtered out. Exactly one row
    // means the column was added once.
    EXPECT_EQ(Val("SELECT count(*) FROM pg_attribute WHERE attrelid = to_regclass('pg_temp." + tabela.toLower() +
                  "') AND attname = 'z' AND NOT attisdropped"),
              "1");
    ASSERT_NE(l.FDataSet->FindField("Z"), nullptr);
    // Without this flag the loop would pass in silence if the row were missing.
    bool gasit = false;
    for (l.FDataSet->First(); !l.FDataSet->Eof(); l.FDataSet->Next())
        if (l.FDataSet->FieldByName("DENUMIRE")->AsString() == "Surub")
        {
            gasit = true;
            // The demo row has a quantity of 10, and 10 * 10 = 100.
            EXPECT_EQ(l.FDataSet->FieldByName("Z")->AsInteger(), 100);
        }
    EXPECT_TRUE(gasit);
    EXPECT_FALSE(l.FForm->FRefacere) << "nothing is pending after the rebuild";
    EXPECT_EQ(l.FForm->TablaLista, l.FDataSet);
    EXPECT_TRUE(l.FGrid->Visible());

    // a saved result read from a file is not rebuilt; a button's rebuild waits for a Yes
    // a row taken out here comes back only with a rebuild
    const int randuri = l.FDataSet->RecordCount();
    // The deleted row is the probe for the rest of the test: as long as the count is one short, no
    // rebuild has taken place.
    l.FDataSet->First();
    l.FDataSet->Delete();
    auto refacuta = [&] { return l.FDataSet->RecordCount() == randuri; };
    // Says that all rows have been read. Set first, so that the clicks below are stopped by the
    // reason under test and not by this one.
    l.FForm->EOFTbl = true;
    l.IsLoadedFromDisk = true;
    l.FForm->Refacerelista.Click();
    EXPECT_FALSE(refacuta());
    l.IsLoadedFromDisk = false;
    l.lstModific = true;
    l.FForm->BRefacere.Click();
    EXPECT_FALSE(refacuta());
    // No answer was queued for this question. It shows up in ErrMessages, and without a Yes the
    // rows stay as they were.
    EXPECT_TRUE(l.ErrMessages.contains("<UNICX-87.0UNIC>")) << l.ErrMessages.toStdString();

    // the filter dialog rebuilds only when it asks for it, with all rows in
    int dialoguri = 0, raspuns = 1;
    // Replaces the real dialog with a function that counts its calls and returns whatever
    // `raspuns` holds at that moment.
    l.FForm->RunFilterDialog = [&](TListaForm *f)
    {
        ++dialoguri;
        EXPECT_FALSE(f->BRefacere.Enabled) << "the buttons wait for the dialog";
        return raspuns;
    };
    l.InUpdate = false;
    l.FForm->BFiltru.Click();
    // Answer 1 closes the dialog without a rebuild; answer 4, set next, is the one that asks for
    // it.
    EXPECT_FALSE(refacuta());
    raspuns = 4;
    l.FForm->EOFTbl = false;
    l.FForm->BFiltru.Click();
    // The counter has not moved, so the dialog was not even opened while rows were still arriving.
    EXPECT_EQ(dialoguri, 1) << "rows still coming: a beep";
    l.FForm->EOFTbl = true;
    l.FForm->BFiltru.Click();
    EXPECT_EQ(dialoguri, 2);
    EXPECT_TRUE(refacuta());
    EXPECT_TRUE(l.FForm->BRefacere.Enabled);
}

TEST_F(ListaCfg, FirmPivotRunsOnItsOwnTableAndARebuildStartsFromTheFirstOne)
{
    TQlvLista &l = Demo();
    // Keeps CODGEST alone from the columns Demo adds, because any further column would split the
    // pivot's groups.
    l.FGrid->FVisibleCols.erase(l.FGrid->FVisibleCols.begin() + 1, l.FGrid->FVisibleCols.end());
    l.PivotCols->AddObject("TIP", Valori({"1", "2"}).release());
    l.PivotData->AddObject("QTY", Valori({"0", "Q", "1"}).release());
    l.PIVOT_FIRMA = true;
    // Called before the list runs, so the pivot is ready by the time Init fills the first table.
    // The generated columns are then added to the grid by hand under the names it will produce.
    l.InitPivot();
    Col(l.FGrid->FVisibleCols, "X001_Q");
    Col(l.FGrid->FVisibleCols, "X002_Q");
    Col(l.FGrid->FVisibleCols, "TOTAL_Q");
    ASSERT_TRUE(l.Init(conn, "TMP_LST_DEMO", "PKG_LIST_DEMO.PROCESSLIST")) << l.ErrMessages.toStdString();
    // After a pivot the list points to the second table, so the name of the first one is read from
    // FTmpTableOld.
    const String first = l.FTmpTableOld;
    EXPECT_EQ(l.Internal_FTmpTable, first + "PIV");
    // Reads only rows numbered above 0 and below FooterStart, and sorts them, so the comparison
    // does not depend on the order in the grid.
    auto valori = [&]
    {
        QStringList r;
        for (l.FDataSet->First(); !l.FDataSet->Eof(); l.FDataSet->Next())
            if (l.FDataSet->FieldByName("NRCRT")->AsInteger() > 0 &&
                l.FDataSet->FieldByName("NRCRT")->AsInteger() < FooterStart)
                r << l.FDataSet->FieldByName("CODGEST")->AsString() + ":" +
                         l.FDataSet->FieldByName("X001_Q")->AsString() + ":" +
                         l.FDataSet->FieldByName("X002_Q")->AsString() + ":" +
                         l.FDataSet->FieldByName("TOTAL_Q")->AsString();
        r.sort();
        return r.join(",");
    };
    // Unit 1: 11 + 4 = 15. Unit 2: 3 + 2 = 5.
    EXPECT_EQ(valori(), "1:11:4:15,2:3:2:5");
    // A stray unit put straight into the pivot table. It would still be there if the rebuild only
    // read that table again.
    conn->ExecSQL("INSERT INTO pg_temp." + first.toLower() + "piv (codgest) VALUES (99)");
    l.RefacereLista(true);
    // The suffix is not added a second time, since the rebuild goes back to the first table before
    // it pivots.
    EXPECT_EQ(l.Internal_FTmpTable, first + "PIV");
    EXPECT_EQ(l.FTmpTableOld, first);
    EXPECT_EQ(valori(), "1:11:4:15,2:3:2:5") << "the pivot table was made again from the first one";
}

// ---- the grid's filter row ----

TEST_F(ListaCfg, FilterTypedInTheGridByModeAndRight)
{
    TQlvLista &l = Demo();
    l.FGrid->InitColumns3(true);
    l.FGrid->HasFilterRow = true;
    Quelvar_DeskTopApp = true;
    // Empties the whole filter row, then types into the third shown column, QTY. It returns the
    // condition the grid itself composes from that.
    auto tasteaza = [&](const char *qty)
    {
        l.FGrid->FilterCells.assign(size_t(l.FGrid->ShownCount()), String());
        l.FGrid->FilterCells[2] = qty;
        return l.FGrid->ComposeFilter();
    };
    // The expected texts come from the grid, so the cases below test where a condition goes and
    // not how it is written.
    const String f5 = tasteaza(">5"), f7 = tasteaza(">7");
    ASSERT_FALSE(f5.isEmpty());
    struct Case
    {
        const char *name;
        const char *mod;
        bool modific;
        int radio; // -1 cancelled, otherwise the option chosen when asked
        std::vector<const char *> typed;
        bool sql;
        // A condition ends in one of two places: WhereClause is the list's own filter, and
        // GridClause holds what is applied for now. Without the right to change the list, modes 1
        // and 2 both fall back to GridClause.
        String where, grid;
        // The typed cells are emptied after an add with the right and after a cancelled question.
        // In the other cases they stay, as they still show what is applied.
        bool cleared;
    } cases[] = {
        {"search in the rows read", "0", true, 0, {">5"}, false, "", "", false},
        {"replace", "1", true, 0, {">5"}, true, f5, "", false},
        {"add twice accumulates", "2", true, 0, {">5", ">7"}, true, f5 + f7, "", true},
        {"add for now", "3", true, 0, {">5"}, true, "", f5, false},
        {"replace without the right is for now", "1", false, 0, {">5"}, true, "", f5, false},
        {"add without the right is for now", "2", false, 0, {">5"}, true, "", f5, false},
        {"asked: add", "4", true, 2, {">5"}, true, f5, "", true},
        {"asked without the right: the second option", "4", false, 1, {">5"}, true, "", f5, false},
        {"asked and cancelled", "4", true, -1, {">5"}, false, "", "", true},
    };
    for (const Case &c : cases)
    {
        Constanta("TipFiltrare", c.mod);
        l.lstModific = c.modific;
        // The same list serves every case, so both conditions and the active mark are cleared
        // before each one.
        l.WhereClause.clear();
        l.GridClause.clear();
        l.FilterActive = false;
        bool sql = false;
        for (const char *t : c.typed)
        {
            // The dialogs are queued before GridDoFiltrare and in the order they will open: first
            // the choice of mode, then the rebuild question. A cancelled choice changes nothing,
            // so no second answer is queued for it.
            tasteaza(t);
            if (String(c.mod) == "4")
                h.ExpectModal(
                    [&](TCustomForm &f)
                    {
                        // The right decides how many options are offered, so the same index means
                        // different things: option 1 without the right is "for now".
                        EXPECT_EQ(h.Find<TPanel>(&f, "Choose")->ControlCount(), c.modific ? 4 : 2) << c.name;
                        if (c.radio < 0)
                            h.Click(h.Find<TButton>(&f, "BtnRenunt"));
                        else
                        {
                            h.Find<TRadioButton>(&f, "Choose" + IntToStr(c.radio))->SetChecked(true);
                            h.Click(h.Find<TButton>(&f, "BtnOK"));
                        }
                    });
            // the rebuild question that follows a change is answered No
            if (c.mod != String("0") && c.radio >= 0)
                h.ExpectModal([&](TCustomForm &f) { h.Click(dynamic_cast<TMessageForm &>(f).BtnNu); });
            // Cleared before each entry, so the value checked after the loop belongs to the last
            // one.
            sql = false;
            l.GridDoFiltrare(sql);
        }
        EXPECT_EQ(sql, c.sql) << c.name;
        EXPECT_EQ(l.WhereClause, c.where) << c.name;
        EXPECT_EQ(l.GridClause, c.grid) << c.name;
        // The filter counts as active when either of the two conditions holds something.
        EXPECT_EQ(l.FilterActive, !c.where.isEmpty() || !c.grid.isEmpty()) << c.name;
        EXPECT_EQ(l.FGrid->FilterCells[2].isEmpty(), c.cleared) << c.name;
        // A question answered No leaves the rebuild pending; the mark is removed so that it cannot
        // affect the next case.
        l.FForm->SetRefacere(false);
    }
    EXPECT_TRUE(h.ModalHistory().size() > 0);
}

// ---- closing and the inspector ----

TEST_F(ListaCfg, ClosingAsksToSaveByListKindAndRight)
{
    Quelvar_DeskTopApp = true;
    struct Case
    {
        const char *name;
        bool save, document, modified;
        const char *answer; // the button pressed, none when nothing is asked
        bool closed, saved;
    } cases[] = {
        {"unchanged list", true, false, false, nullptr, true, false},
        {"without the right to save", false, false, true, nullptr, true, false},
        {"yes saves", true, false, true, "Da", true, true},
        {"no closes without saving", true, false, true, "Nu", true, false},
        {"cancel keeps the window", true, false, true, "Renunt", false, false},
        {"document-style no closes", true, true, true, "Nu", true, false},
    };
    for (const Case &c : cases)
    {
        // The demo list has the same id in every case. With its row deleted first, the count at
        // the end tells whether this case saved.
        conn->ExecSQL("DELETE FROM qlvadmin.lists WHERE listid = -87");
        TQlvLista &l = Demo();
        l.lstSave = c.save;
        l.FForm->IsDocument = c.document;
        l.FForm->FModified = c.modified;
        // The window has to be visible first, since closing is detected through OnHide.
        l.FForm->Show();
        bool inchisa = false;
        l.FForm->OnHide = [&](TObject *) { inchisa = true; };
        // Nothing is queued for the cases that must close silently, where the right is missing or
        // nothing has changed.
        if (c.answer)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    // The cast to a reference throws if another kind of form opens, so the handler
                    // cannot press a button on the wrong dialog.
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    EXPECT_TRUE(m.CurrentMess.contains("Salvez configurarile?")) << c.name;
                    // A document-style window offers only Yes and No, so there the closing cannot
                    // be called off from the question.
                    EXPECT_EQ(m.BtnRenunt != nullptr && m.BtnRenunt->Visible(), !c.document) << c.name;
                    h.Click(String(c.answer) == "Da" ? m.BtnDa : String(c.answer) == "Nu" ? m.BtnNu : m.BtnRenunt);
                });
        l.FForm->BClose.Click();
        EXPECT_EQ(inchisa, c.closed) << c.name;
        EXPECT_EQ(Val("SELECT count(*) FROM qlvadmin.lists WHERE listid = -87"), c.saved ? "1" : "0") << c.name;
    }
}

TEST_F(ListaCfg, ChartPlacedInTheWindowGoesBackAndTheListOpensWithIt)
{
    TQlvLista &l = Demo();
    // Without the right to save, closing asks nothing and no answer has to be queued.
    l.lstSave = false;
    // Held by a plain pointer because the list takes the chart over: after OnClose it no longer
    // refers to it.
    auto *chart = NewForm<Tgraf>(nullptr, l.GrafLista());
    // Moves the chart's panel into the list window, the state that OnClose has to undo and
    // remember.
    chart->PanelGrafic->SetParent(l.FForm);
    l.FGrafic = chart;
    EXPECT_TRUE(l.OnClose());
    EXPECT_EQ(l.FGrafic, nullptr);
    EXPECT_TRUE(l.OpenWithGraphVisible);
    // The right to change the list is given back only now, after the closing, so that the
    // remembered state can be stored.
    l.lstModific = true;
    l.FSetId = 1;
    l.SaveConfig(String());
    EXPECT_EQ(Val("SELECT grafic FROM qlvadmin.lists WHERE listid = -87"), "1");
}

TEST_F(ListaCfg, InspectorPagesFromTheMenuAndTheButton)
{
    TQlvLista &l = Demo();
    l.lstModific = true;
    TInspectorHolder *insp = l.FInspectorForm;
    ASSERT_NE(insp, nullptr);
    TListaCommand pagina2;
    // The tag of the command is the page to open, apart from 100, which closes the inspector.
    pagina2.Tag = 2;
    ASSERT_TRUE(l.TabSelect(&pagina2));
    EXPECT_TRUE(l.FForm->DownPanel.Visible);
    EXPECT_TRUE(insp->Afisat);
    EXPECT_EQ(insp->PageIndex, 2);
    EXPECT_EQ(insp->TabsChanges, 1);
    EXPECT_GE(l.FForm->Bounds.Width, 1000);
    // Only differences from this count are compared, because opening the page may already have
    // engaged a column.
    const int engaged = insp->EngageCount;
    l.GridColEnter();
    EXPECT_EQ(insp->EngageCount, engaged + 1) << "the shown inspector follows the column";

    // Page 4 and footer tab 1 stand for a height edit left open. Closing moves the focus first, so
    // that the typed value is taken over before the panel disappears.
    insp->PageIndex = 4;
    insp->FooterTab = 1;
    l.FForm->Inchideconfigurarile1.Click(); // tag 100
    EXPECT_FALSE(l.FForm->DownPanel.Visible);
    EXPECT_FALSE(insp->Afisat);
    EXPECT_EQ(insp->FocusedEdit, "FooterPaginaH") << "a pending height edit is taken first";
    // With the inspector hidden, moving to another column no longer engages it and the count stays
    // the same.
    l.GridColEnter();
    EXPECT_EQ(insp->EngageCount, engaged + 1);

    // The button toggles: the first click shows the panel and the second hides it.
    l.FForm->BInspector.Click();
    EXPECT_TRUE(l.FForm->DownPanel.Visible);
    l.FForm->BInspector.Click();
    EXPECT_FALSE(l.FForm->DownPanel.Visible);

    // The right is checked on each call, so a page that could be opened earlier is now refused and
    // the panel stays hidden.
    l.lstModific = false;
    EXPECT_FALSE(l.TabSelect(&pagina2)) << "refused without the right to change the list";
    EXPECT_FALSE(l.FForm->DownPanel.Visible);
}
} // namespace
