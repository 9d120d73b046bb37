// A list's stored configuration loaded from the sandbox: the demo list's header, columns, groups, expressions
// and custom parameters, expert lists cloned from their template, safe mode, and the column lookups.

#include "tests/framework/data/DataFixture.h"

#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "lists/ListaHeader.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"

#include <memory>

namespace
{
// Each test gets an open sandbox connection, installed as the global one, and an empty Qlv_Params.
// Make then builds a list by hand with connection, id, version, grid and fields set, and most
// tests call LoadConfig on it. Stored rows and the flags of the list have to be changed before
// that call, because loading is what reads them.
class ListaConfigDb : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        // A parameter list that already exists is reused and just emptied. One created here is
        // also noted in ownParams, so that TearDown frees what this fixture made and leaves
        // another owner's list in place.
        if (!Qlv_Params)
        {
            Qlv_Params = ownParams = new TStringList;
        }
        Qlv_Params->Clear();
    }
    void TearDown() override
    {
        Drop();
        if (ownParams)
        {
            delete ownParams;
            Qlv_Params = ownParams = nullptr;
        }
        else
            Qlv_Params->Clear();
        DataFixture::TearDown();
    }
    // A list of the id with the demo list's fields declared and a grid of its own.
    TQlvLista &Make(int64_t id, int64_t ver = 0)
    {
        // A second Make in one test destroys the earlier list and grid, so a reference returned
        // before is dead from here on.
        Drop();
        l = std::make_unique<TQlvLista>();
        l->FConnection = conn;
        l->FID = id;
        l->FVer = ver;
        grid = std::make_unique<TQlvLGrid>(nullptr);
        grid->SetNewFixedRows(1);
        l->FGrid = grid.get();
        // Loading drops stored columns without a declared field, so the demo list's fields are
        // declared first. Calculated and supplementary columns are the exception and declare their
        // own, as A and SUPL do.
        for (const char *f : {"CODGEST", "DENUMIRE"})
            l->AddField(f, f, ftString, 100, {ctStandard});
        for (const char *f : {"QTY", "PRICE", "VALOARE"})
            l->AddField(f, f, ftBCD, 0, {ctStandard});
        l->AddField("COLOR", "COLOR", ftInteger, 0, {ctHidden});
        return *l;
    }
    void Drop()
    {
        // The fixture owns the grid. The list lets go of it first and is destroyed before it, so
        // the list's destructor has no grid to reach.
        if (l)
            l->FGrid = nullptr;
        l.reset();
        grid.reset();
    }
    static QStringList Names(const std::vector<std::unique_ptr<TQlvListColumn>> &cols)
    {
        QStringList r;
        for (const auto &c : cols)
            r << c->FieldName();
        return r;
    }
    TQlvSQLConnection *conn = nullptr;
    TStringList *ownParams = nullptr;
    std::unique_ptr<TQlvLista> l;
    std::unique_ptr<TQlvLGrid> grid;
};

TEST_F(ListaConfigDb, DemoListLoadsHeaderColumnsGroupsAndExpressions)
{
    TQlvLista &d = Make(-88);
    d.LoadConfig();
    EXPECT_EQ(d.FDisplayName, "Valori pe gestiuni (demo)");
    EXPECT_EQ(d.Copies, 1) << "0 copies are one";
    EXPECT_EQ(d.PaperSize, 9);
    EXPECT_EQ(d.PaperTray, 7);
    EXPECT_FALSE(d.EightLines) << "6: no zebra on screen";
    EXPECT_TRUE(d.EightLinesPrint) << "6: zebra in print";
    EXPECT_FALSE(d.Landscape);
    EXPECT_TRUE(d.PFOnLastPage);
    EXPECT_EQ(d.GetHeaderFooter(hfListHeader)->Count(), 2);
    ASSERT_GE(d.HFParsed[hfListHeader]->Lines.size(), 2u);
    EXPECT_EQ(d.HFParsed[hfListHeader]->Lines[0]->Items[taCenter].size(), 1u) << "the parsed form follows the text";

    EXPECT_EQ(Names(grid->FVisibleCols).join(","), "CODGEST,DENUMIRE,QTY,PRICE,VALOARE,A,B");
    EXPECT_EQ(Names(grid->FVoodooCols).join(","), "COLOR") << "COLOR is always internal";
    ASSERT_EQ(d.FCalculate->Count(), 2);
    EXPECT_EQ(static_cast<TListaExpresie *>(d.FCalculate->Objects(1))->Text, "[A]*2");
    EXPECT_EQ(d.FColorate->Count(), 1);
    ASSERT_NE(d.FieldByKey("A"), nullptr) << "a calculated column declares its field";
    EXPECT_EQ(grid->FVisibleCols[0]->GetTitle(0)->FCaption, "Gestiune");

    ASSERT_EQ(grid->FGroupCount(), 1);
    EXPECT_EQ(grid->FGroups[0].FFieldName, "CODGEST");
    EXPECT_EQ(grid->FGroups[0].FDisplay, "CODGEST");
    EXPECT_EQ(grid->FGroups[0].FHeader, "Gestiunea <&_CODGEST>");
    EXPECT_EQ(grid->FTotalGeneral.FFooter, "TOTAL GENERAL:");
    EXPECT_TRUE(grid->FTotalGeneral.FGrup) << "the grand total with a footer is a group";
    // The number at the end is the group's place counted from 1; a second group brings NRCRT_2.
    EXPECT_NE(d.FieldByKey("NRCRT_1"), nullptr);
    EXPECT_NE(d.FieldByKey("NRG_1"), nullptr);
    // One group and the grand total make 2.
    EXPECT_EQ(grid->FLastVisibleGroup, 2) << "no stored last group: all of them";
    EXPECT_EQ(d.ParamValue("X_UNU").AsString(), "1");
}

TEST_F(ListaConfigDb, CustomParametersBindTheDocumentTexts)
{
    // Has to be added before loading, which turns the Proiect entry into the parameter X_PROIECT.
    // The apostrophe would end a quoted SQL text early if the value were pasted into the
    // statement.
    Qlv_Params->Add("<Proiect>=Casa lui O'Brien");
    TQlvLista &d = Make(-88);
    d.LoadConfig();
    EXPECT_EQ(d.ParamValue("X_PROIECT").AsString(), "Casa lui O'Brien") << "a quote in a value stays a value";

    // The custom-parameter query now names a table that does not exist. Loading notes the failure
    // in ErrMessages and does not raise, but X_UNU, which the working query supplied, is missing.
    conn->ExecSQL("UPDATE qlvadmin.listsql SET sql = 'SELECT nu_exista FROM nicaieri' WHERE listid = -88");
    TQlvLista &e = Make(-88);
    e.LoadConfig();
    EXPECT_TRUE(e.ErrMessages.contains("SQLParams error!"));
    EXPECT_FALSE(e.HasParam("X_UNU"));
}

TEST_F(ListaConfigDb, SafeModeLeavesOutCustomParametersSummariesAndPivots)
{
    // The flags are on in the stored row, so the false values checked below come from safe mode
    // alone. The second load reads the same row without safe mode and finds Centralizat and SUPL.
    conn->ExecSQL("UPDATE qlvadmin.lists SET centralizat = 1, pivot = 1, grafic = 1 WHERE listid = -88");
    conn->ExecSQL("UPDATE qlvadmin.listcols SET usercolumn = 1, fieldname = 'SUPL', display = 'Supl' "
                  "WHERE listid = -88 AND fieldname = 'PRICE'");
    TQlvLista &d = Make(-88);
    d.FSafeMODE = true;
    d.LoadConfig();
    EXPECT_FALSE(d.Centralizat);
    EXPECT_FALSE(d.PIVOT);
    EXPECT_FALSE(d.IsGrafic);
    EXPECT_FALSE(d.HasParam("X_UNU"));
    EXPECT_EQ(d.FieldByKey("SUPL"), nullptr) << "no supplementary field in safe mode";
    EXPECT_EQ(grid->FLastVisibleGroup, 1) << "the stored last group holds in safe mode too";

    TQlvLista &n = Make(-88);
    n.LoadConfig();
    EXPECT_TRUE(n.Centralizat);
    EXPECT_TRUE(grid->Centralizat);
    ASSERT_NE(n.FieldByKey("SUPL"), nullptr);
    EXPECT_TRUE(Names(grid->FVisibleCols).contains("SUPL"));
}

TEST_F(ListaConfigDb, ColumnsOfGoneFieldsDropAndExtraTitleRowsGrowTheGrid)
{
    // Three ways to be left out of the visible columns: DISPARUT has no declared field and
    // vanishes, NAV_X becomes internal by its field name, and CODDOC becomes internal by its
    // display text NAV_CODDOC.
    conn->ExecSQL("INSERT INTO qlvadmin.listcols (listid, listver, fieldnr, visible, fieldname, display, fieldtype) "
                  "VALUES (-88, 0, 3, true, 'DISPARUT', 'Disparut', 1), (-88, 0, 9, true, 'NAV_X', 'NAV_X', 1), "
                  "(-88, 0, 10, true, 'CODDOC', 'NAV_CODDOC', 1)");
    conn->ExecSQL("INSERT INTO qlvadmin.listtits (listid, listver, titlenr, parent, caption) SELECT -88, 0, n, "
                  "codlistcols, 'nivel' || n FROM qlvadmin.listcols, generate_series(1, 2) n "
                  "WHERE listid = -88 AND fieldname = 'DENUMIRE'");
    TQlvLista &d = Make(-88);
    d.AddField("NAV_X", "NAV_X", ftBCD, 0, {ctStandard});
    d.AddField("CODDOC", "CODDOC", ftBCD, 0, {ctStandard});
    d.LoadConfig();
    EXPECT_FALSE(Names(grid->FVisibleCols).contains("DISPARUT"));
    EXPECT_FALSE(Names(grid->FNeafisateCols).contains("DISPARUT"));
    EXPECT_EQ(Names(grid->FVoodooCols).join(","), "NAV_X,CODDOC,COLOR");
    EXPECT_EQ(d.Nav_CodDoc_Name, "CODDOC") << "a navigation display names the field that carries it";
    // The rows added above give DENUMIRE the title levels 1 and 2. Levels count from 0, so the
    // grid grows from the single row that Make gave it to 3.
    EXPECT_EQ(grid->FNewFixedRows, 3);
    EXPECT_EQ(grid->FVisibleCols[1]->GetTitle(2)->FCaption, "nivel2");
}

TEST_F(ListaConfigDb, ExpertListsAreClonedFromTheirTemplateOnly)
{
    // List 20005 has no stored row, so loading copies the template 20000 with its columns under
    // the new id and takes the name from BExpertName. The copy is written to the database, which
    // the row count shows.
    conn->ExecSQL(
        "INSERT INTO qlvadmin.lists (listid, listver, name, copies, papersize) VALUES (20000, 0, 'Sablon', 2, 8)");
    conn->ExecSQL("INSERT INTO qlvadmin.listcols (listid, listver, fieldnr, visible, fieldname, display) "
                  "VALUES (20000, 0, 0, true, 'DENUMIRE', 'Den')");
    TQlvLista &d = Make(20005);
    d.InitVar.BExpertName = "Expertul meu";
    d.LoadConfig();
    EXPECT_EQ(d.FDisplayName, "Expertul meu");
    EXPECT_EQ(d.Copies, 2);
    EXPECT_EQ(d.PaperSize, 8);
    EXPECT_EQ(Names(grid->FVisibleCols).join(","), "DENUMIRE");
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM qlvadmin.listcols WHERE listid = 20005"), "1");

    // Templates 20000 and 25000 both exist now, so a missing template cannot be the reason why
    // 24999 stays empty.
    conn->ExecSQL("INSERT INTO qlvadmin.lists (listid, listver, name) VALUES (25000, 0, 'Alt sablon')");
    TQlvLista &n = Make(24999);
    const String before = n.FDisplayName;
    n.LoadConfig();
    EXPECT_EQ(n.FDisplayName, before) << "24999 is outside every expert range";
    EXPECT_EQ(n.Copies, 0) << "no stored row: the defaults stay";
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM qlvadmin.lists WHERE listid = 24999"), "0");
}

TEST_F(ListaConfigDb, ColumnLookupsOfTheStoredVersion)
{
    // LoadConfig is not called: the lookups need just the list's id and version. Names match
    // without regard to case, so the qty row added below counts as a second QTY.
    TQlvLista &d = Make(-88);
    EXPECT_TRUE(d.ColumnEXISTSInVer("denumire"));
    EXPECT_TRUE(d.ColumnVisibleInVer("DENUMIRE"));
    EXPECT_TRUE(d.ColumnEXISTSInVer("COLOR"));
    EXPECT_FALSE(d.ColumnVisibleInVer("COLOR"));
    EXPECT_FALSE(d.ColumnEXISTSInVer("NIMIC"));
    conn->ExecSQL("INSERT INTO qlvadmin.listcols (listid, listver, fieldname, visible) VALUES (-88, 0, 'qty', true)");
    EXPECT_FALSE(d.ColumnEXISTSInVer("QTY")) << "two rows of one name answer no";
    EXPECT_FALSE(d.ColumnVisibleInVer("QTY"));
    // A list marked as loaded from disk gets no answer from the stored rows, although DENUMIRE is
    // still there.
    d.IsLoadedFromDisk = true;
    EXPECT_FALSE(d.ColumnEXISTSInVer("DENUMIRE"));
    EXPECT_EQ(d.GetColumnRecord("DENUMIRE"), nullptr);
}
TEST_F(ListaConfigDb, DynamicSetFollowsItsFirstStoredColumn)
{
    for (bool firstShown : {false, true})
    {
        conn->ExecSQL("DELETE FROM qlvadmin.listcols WHERE listid = -88 AND fieldname LIKE 'LUNA%'");
        // LUNA2 is stored as visible in both passes. When LUNA1 is hidden, LUNA2 has to follow it
        // into the hidden columns, and its stored width 70 gives way to LUNA1's 50.
        conn->ExecSQL(String("INSERT INTO qlvadmin.listcols (listid, listver, fieldnr, visible, fieldname, display, "
                             "width, fieldtype) VALUES (-88, 0, 7, ") +
                      (firstShown ? "true" : "false") +
                      ", 'LUNA1', 'Ian', 50, 1), (-88, 0, 8, true, 'LUNA2', 'Feb', 70, 1)");
        TQlvLista &d = Make(-88);
        d.CuColDinamice = true;
        d.DinamicRoots->Add("LUNA");
        d.PosibleDinamicColls->Add("LUNA1");
        d.PosibleDinamicColls->Add("LUNA2");
        for (const char *f : {"LUNA1", "LUNA2"})
        {
            d.AddField(f, f, ftBCD, 0, {ctStandard});
            d.DinamicColls->Add(String(f) + "=1");
        }
        d.LoadConfig();
        const auto &where = firstShown ? grid->FVisibleCols : grid->FNeafisateCols;
        const auto &other = firstShown ? grid->FNeafisateCols : grid->FVisibleCols;
        EXPECT_TRUE(Names(where).contains("LUNA1") && Names(where).contains("LUNA2")) << firstShown;
        EXPECT_FALSE(Names(other).contains("LUNA2")) << firstShown;
        for (const auto &c : where)
        {
            if (!c->FieldName().startsWith("LUNA"))
                continue;
            EXPECT_EQ(c->Width(), 50) << "the set shares its first number column's width";
        }
    }
}

TEST_F(ListaConfigDb, StoredPivotOfTheFirmDeclaresItsColumns)
{
    // Selects the firm whose values are read: the ALTA row belongs to another firm and is left
    // out, although its ordine 0 would put it first.
    conn->VS.g_DenFirmaPresc = "DEMO";
    conn->ExecSQL("UPDATE qlvadmin.lists SET pivot = 1 WHERE listid = -88");
    conn->ExecSQL(
        "INSERT INTO qlvadmin.listpivot (codlistpivot, fieldname, tip, aggfunct, presc, tipcol, listid, "
        "listver) VALUES (9001, 'codgest', 1, '', '', 0, -88, 0), (9002, 'VALOARE', 0, 'SUM', 'V', 1, -88, 0)");
    // B'2 is inserted first but has ordine 2, so A1 becomes X001 and B'2 becomes X002. Two values
    // leave no X003_V, and the numeric value field adds TOTAL_V.
    conn->ExecSQL(
        "INSERT INTO qlvadmin.listpivot1 (codlistpivot, valoare, firma, ordine, listid, listver) VALUES "
        "(9001, 'B''2', 'DEMO', 2, -88, 0), (9001, 'A1', 'DEMO', 1, -88, 0), (9001, 'ALTA', 'ALTA', 0, -88, 0)");
    TQlvLista &d = Make(-88);
    d.LoadConfig();
    EXPECT_TRUE(d.PIVOT_FIRMA);
    EXPECT_EQ(d.PivotFields->Text(), "'A1'\r\n'B''2'\r\n") << "the firm's values in their order, quotes doubled";
    EXPECT_NE(d.FieldByKey("X002_V"), nullptr);
    EXPECT_NE(d.FieldByKey("TOTAL_V"), nullptr);
    EXPECT_EQ(d.FieldByKey("X003_V"), nullptr);
}
TEST_F(ListaConfigDb, ZebraShadingOnScreenAndInPrint)
{
    // In these cases 0 and 1 shade the screen, 5 shades both, 4 and 6 the print and 2 neither. The
    // document flag takes the screen shading away from a stored 0, while a stored 5 keeps it.
    struct Case
    {
        int stored, document;
        bool screen, print;
    } cases[] = {{0, 0, true, false}, {0, 1, false, false}, {2, 0, false, false}, {1, 0, true, false},
                 {6, 0, false, true}, {5, 0, true, true},   {5, 1, true, true},   {4, 1, false, true}};
    for (const auto &c : cases)
    {
        conn->ExecSQL("UPDATE qlvadmin.lists SET eightlines = " + IntToStr(c.stored) +
                      ", isdocument = " + IntToStr(c.document) + " WHERE listid = -88");
        TQlvLista &d = Make(-88);
        d.LoadConfig();
        EXPECT_EQ(d.EightLines, c.screen) << c.stored << " document " << c.document;
        EXPECT_EQ(d.EightLinesPrint, c.print) << c.stored << " document " << c.document;
        EXPECT_EQ(grid->Zebra, c.screen);
    }
}

TEST_F(ListaConfigDb, GroupsOnUnknownFieldsDropAndCalculatedOnesStay)
{
    // NECUNOSCUT matches no field and goes without leaving a gap. The starred a matches the
    // calculated column A in spite of its case, keeps its own spelling in FFieldName and takes A
    // as display. With CODGEST that makes two groups, and the grand total brings the last visible
    // group to 3.
    conn->ExecSQL("INSERT INTO qlvadmin.listgroups (listid, listver, fieldnr, fieldname, grup, hasfooter) VALUES "
                  "(-88, 0, 1, 'NECUNOSCUT', true, true), (-88, 0, 2, '*a', true, true)");
    TQlvLista &d = Make(-88);
    d.LoadConfig();
    ASSERT_EQ(grid->FGroupCount(), 2);
    EXPECT_EQ(grid->FGroups[1].FFieldName, "a") << "the leading star goes";
    EXPECT_EQ(grid->FGroups[1].FDisplay, "A");
    EXPECT_EQ(grid->FLastVisibleGroup, 3);
    EXPECT_NE(d.FieldByKey("NRCRT_2"), nullptr);
}
} // namespace
