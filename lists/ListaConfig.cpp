// The stored configuration of a list loaded onto its declared fields, its grid and its window.

#include "lists/Lista.h"
#include "lists/ListaConfigDlg.h"
#include "lists/ListaColumns.h"
#include "lists/ListaHeader.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/StdCtrls.h"

#include <vector>

namespace
{
// One table of the configuration, rows of the list's key, into a memory table; Ext names the file beside a
// list opened from disk ("" when the table is always read from the server).
void ReadConfig(TQlvLista &L, TMemTable &M, const String &Table, const String &Order, const String &Ext,
                const String &Extra = String(), const std::vector<std::pair<String, String>> &Binds = {})
{
    // A list opened from disk takes its rows from the file ListaPath + Ext and returns before any
    // query, so Extra and Order have no effect on it. With an empty Ext the server is asked even
    // for such a list, which is why Get_LISTCOLS tests IsLoadedFromDisk itself before it reads the
    // pivot tables.
    if (L.IsLoadedFromDisk && !Ext.isEmpty())
    {
        M.LoadFromFile(platform::ToNativePath(L.ListaPath + Ext));
        M.Open();
        return;
    }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(L.Conn());
    // Table, Extra and Order become part of the statement, so they have to be text fixed in the
    // code; values travel through lid, lver and Binds. Each name in Binds needs its placeholder in
    // Extra, as firma has in " AND firma = :firma".
    q.SetSQLText("SELECT * FROM qlvadmin." + Table + " WHERE listid = :lid AND listver = :lver" + Extra +
                 (Order.isEmpty() ? String() : " ORDER BY " + Order));
    q.ParamByName("lid").SetAsLargeInt(L.FID);
    q.ParamByName("lver").SetAsLargeInt(L.FVer);
    for (const auto &[n, v] : Binds)
        q.ParamByName(n).SetAsString(v);
    q.Open();
    // The rows are copied because q ends with this function, while the caller goes on walking,
    // counting and filtering M.
    M.CopyDataSet(q);
    M.Open();
}

void Elapsed(const String &S)
{
    MsgHolderElapsedTime(S);
}

// Either mark is enough. The stored one is known only after Get_LISTS has read ISDOCUMENT, so a
// call before that point sees just the list's own IsDocument.
bool IsDocumentStyle(const TQlvLista &L)
{
    return L.FIsDocument != 0 || L.IsDocument;
}

String Upper(const String &S)
{
    return S.toUpper();
}
} // namespace

// Maps an id to the base of its range, or to 0 outside the ranges, which Get_LISTS takes as "no
// template". A range runs from base + 1 to base + 4998: 20001 and 24998 give 20000, while 20000
// itself and 24999 give 0.
int64_t TQlvLista::ExpertTemplate(int64_t ID)
{
    for (int64_t base : {20000, 25000, 30000, 45000, 50000, 55000, 60000})
        if (ID >= base + 1 && ID <= base + 4998)
            return base;
    return 0;
}

// The procedure's parameters are filled by position: template, new id, name. An error is only
// traced, because Get_LISTS reads the header row again afterwards and treats one still missing as
// a list never configured. The call replaces FSP, so results of an earlier procedure must have
// been read by then.
void TQlvLista::ClonareExpert(int64_t Template, int64_t NewId, const String &Name)
{
    try
    {
        TQlvSQLConnection *c = Conn();
        FSP = std::make_unique<TQlvDBStoredProc>(nullptr);
        FSP->SetSqlConnection(c);
        FSP->SetProcName("QLVADMIN.PKG_LIST_UTILS.CLONAREEXPERT");
        FSP->Params()[0].SetAsBCD(TBcd(Template));
        FSP->Params()[1].SetAsBCD(TBcd(NewId));
        FSP->Params()[2].SetAsString(Name);
        FSP->ExecProc();
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("ClonareExpert");
    }
}

// The readers run in a fixed order. Get_LISTS sets PIVOT and FIsDocument, which the column reader
// tests; Get_LISTCALC fills the expressions in which columns and groups look up their names;
// groups follow columns so that fields added for extra columns can be grouped on. An exception
// reaches the caller, but the grid receives Centralizat first, as on the other ways out.
void TQlvLista::LoadConfig()
{
    Elapsed("begin load config");
    // Get_LISTCALC adds stacked levels to Bloc->Etaje and skips them without a block, so it is
    // created before the readers run.
    if (!Bloc)
        Bloc = std::make_unique<TQlvBloc>();
    int32_t maxVisible = 0;
    try
    {
        // a list never configured keeps the layout its caller declared: the other rows hang off its header row
        if (!Get_LISTS(maxVisible))
        {
            if (FGrid)
                FGrid->Centralizat = Centralizat;
            return;
        }
        Get_LISTCALC();
        Get_LISTCOLS();
        Get_LISTGROUPS();
        Get_ParametriCustom();
        Elapsed("end load config");
        if (FGrid)
        {
            const int groups = FGrid->FGroupCount();
            // The limit is the stored CENTRALIZAT number, replaced by groups + 1 when it is zero
            // or larger than that. With 2 groups, 0 and 5 both give 3, while 2 stays 2.
            FGrid->SetLastVisibleGroup(maxVisible != 0 && maxVisible <= groups + 1 ? maxVisible : groups + 1);
            if (FForm)
            {
                // ForceModif is raised only around InitUpDown and has to drop on failure too,
                // hence the handler that resets it and rethrows.
                FForm->ForceModif = true;
                try
                {
                    FForm->InitUpDown();
                }
                catch (...)
                {
                    FForm->ForceModif = false;
                    throw;
                }
                FForm->ForceModif = false;
            }
        }
    }
    catch (...)
    {
        if (FGrid)
            FGrid->Centralizat = Centralizat;
        throw;
    }
    if (FGrid)
        FGrid->Centralizat = Centralizat;
}

// Loads the header row into the list, its form and its grid. Without a row it returns false before
// changing any setting, and MaxVisibleGroup stays as the caller set it.
bool TQlvLista::Get_LISTS(int32_t &MaxVisibleGroup)
{
    TMemTable t;
    ReadConfig(*this, t, "lists", String(), ".QL2");
    // Cloning is tried only for version 0 of a server list whose id lies in a template range. The
    // table is then closed and read once more, and the row count alone tells whether the clone
    // worked.
    if (t.RecordCount() == 0 && !IsLoadedFromDisk && FVer == 0)
        if (const int64_t tpl = ExpertTemplate(FID))
        {
            ClonareExpert(tpl, FID, InitVar.BExpertName);
            t.Close();
            ReadConfig(*this, t, "lists", String(), ".QL2");
        }
    if (t.RecordCount() == 0)
        return false;
    t.First();
    auto S = [&t](const char *n) { return t.FieldByName(n)->AsString(); };
    auto I = [&t](const char *n) { return t.FieldByName(n)->AsInteger(); };

    const String n0 = S("NAME"), n1 = S("NAME1");
    // The column for the current language wins and an empty one falls back to the other, so name
    // is empty only when both are.
    String name = LocalEnglishVer ? n1 : n0;
    if (name.isEmpty())
        name = LocalEnglishVer ? n0 : n1;
    FDisplayName = name;
    // Prenume is dropped when the name already holds it in any letter case, so the title does not
    // repeat it: "Stoc martie" with Prenume "MARTIE" leaves just the name.
    if (!Prenume.isEmpty() && Upper(name).contains(Upper(Prenume)))
        Prenume.clear();
    const String sub = DenSubunitateCurentaLista;
    // The check for sub inside CeAmSelectat keeps a second load of the configuration from putting
    // it in front again.
    if (!sub.isEmpty() && !Upper(CeAmSelectat).contains(Upper(sub)) && !Upper(CeAmSelectat).contains("CUMULAT F"))
        CeAmSelectat = sub + " " + CeAmSelectat;
    if (FForm)
    {
        FForm->Titlu = name + " " + Prenume + " " + CeAmSelectat;
        FForm->DoCaption(String());
        if (Qlv_Memo && !Qlv_SplashListe)
        {
            if (Qlv_WizzStarted)
            {
                const String root = FForm->Owner() ? FForm->Owner()->Name() : FForm->Name();
                Qlv_Memo->Lines()->Add("  WaitForLista(" + root + "." + FForm->Name() + ", '" + name + "');");
            }
            else
                Qlv_Memo->Lines()->Add(name);
        }
        QStringList hint;
        for (const String &p : {name, Prenume, CeAmSelectat})
            if (!p.isEmpty())
                hint << p;
        FForm->HintLista = hint.join("#");
    }

    FPacketRecords = I("PACKETRECORDS");
    if (FGrid)
    {
        FGrid->FBorderStyle = TLineStyle(I("BORDERSTYLE"));
        FGrid->FBorderColor = TColor(I("BORDERCOLOR"));
        FGrid->SetListFixedCols(I("FIXEDCOLS"));
        FGrid->FOldListFixedCols = I("FIXEDCOLS");
    }
    FIsDocument = I("ISDOCUMENT");
    const std::pair<THFIndex, const char *> texts[] = {
        {hfListFName, "SAVE_NAME"},   {hfListSubject, "EMAIL_SUBJECT"}, {hfListMessage, "EMAIL_MESSAGE"},
        {hfListSMS, "SMS"},           {hfListHeader, "LISTHEADER"},     {hfPageHeader, "PAGEHEADER"},
        {hfListFooter, "LISTFOOTER"}, {hfPageFooter, "PAGEFOOTER"}};
    // The texts must be in FHeaderFooter before the loop further down parses them into HFParsed.
    for (const auto &[i, col] : texts)
        FHeaderFooter[i]->SetText(S(col));
    HFUserHeights[hfListHeader] = uint16_t(I("HEADERDOCH"));
    HFUserHeights[hfPageHeader] = uint16_t(I("HEADERPAGINAH"));
    HFUserHeights[hfPageFooter] = uint16_t(I("FOOTERPAGINAH"));
    HFUserHeights[hfListFooter] = uint16_t(I("FOOTERDOCH"));
    for (int i = 0; i < HFCount; ++i)
        HFParsed[i]->ParseStrings(THFIndex(i), *FHeaderFooter[i]);

    PFOnLastPage = I("PFLAST") == 1;
    LFBreakable = I("LFBREAK") == 1;
    PrinterName = S("PRINTER");
    WhereClause = S("WHERECLAUSE");
    LeftMargin = uint16_t(I("LEFTMARGIN"));
    RightMargin = uint16_t(I("RIGHTMARGIN"));
    TopMargin = uint16_t(I("TOPMARGIN"));
    BottomMargin = uint16_t(I("BOTTOMMARGIN"));
    Copies = uint16_t(I("COPIES"));
    if (Copies == 0)
        Copies = 1;
    PaperSize = uint16_t(I("PAPERSIZE"));
    PaperTray = uint16_t(I("PAPERTRAY"));
    TextMode = I("TEXTMODE");
    Landscape = I("PORTRET") == 0;
    FilterActive = I("FILTERACTIVE") == 1;
    FilterView = false;
    // 0 clears both flags, 2 sets both, and any other value sets FilterWarn alone.
    const int warn = I("FILTERWARN");
    FilterWarn = warn != 0;
    if (FilterWarn)
        FilterView = warn == 2;
    // One column serves twice: above zero it turns Centralizat on, and the raw number goes back to
    // LoadConfig as the last visible group. Safe mode forces Centralizat, PIVOT and IsGrafic off
    // but leaves that number as stored.
    const int central = I("CENTRALIZAT");
    Centralizat = !FSafeMODE && central > 0;
    MaxVisibleGroup = central;
    Condensed = I("CONDENSED") == 1;
    PIVOT = !FSafeMODE && I("PIVOT") == 1;
    IsGrafic = !FSafeMODE && I("GRAFIC") == 1;
    STARTGrafic = IsGrafic;

    // Bit 4 is the printing flag in both styles, but the screen flag is read differently. A
    // document needs bit 1, so 0 means off. For other lists striping is on by default and only 2,
    // or 6 when bit 4 is set, turns it off: 0 and 4 give true, 2 and 6 give false. FIsDocument
    // must already be loaded here.
    const int eight = I("EIGHTLINES");
    EightLinesPrint = (eight & 4) != 0;
    if (IsDocumentStyle(*this))
        EightLines = (eight & 1) != 0;
    else
        EightLines = EightLinesPrint ? eight != 6 : eight != 2;
    if (FGrid)
        FGrid->Zebra = EightLines;

    if (PaperSize == 0)
        PaperSize = 9;
    if (PaperTray == 0)
        PaperTray = 7;
    return true;
}

// Sorts the stored expressions by TIP into calculated (0), stacked (1) and colouring (3) ones;
// other codes are ignored. The first two also declare a field under the expression's name, so that
// columns and groups can refer to it, while a colouring adds none. In safe mode the stacked field
// is still declared but no level is added to Bloc.
void TQlvLista::Get_LISTCALC()
{
    TMemTable t;
    ReadConfig(*this, t, "listcalc", "codlistcalc", ".QL6");
    ClearStringList(FCalculate.get());
    ClearStringList(FColorate.get());
    ClearStringList(FEtajateDoc.get());
    for (t.First(); !t.Eof(); t.Next())
    {
        const String name = t.FieldByName("FIELDNAME")->AsString();
        const String expr = t.FieldByName("EXPRESIE")->AsString();
        switch (t.FieldByName("TIP")->AsInteger())
        {
        case 0:
            FCalculate->AddObject(name, new TListaExpresie(expr));
            AddField(name, name, ftBCD, 0, {ctStandard, ctCalc});
            break;
        case 1:
            FEtajateDoc->AddObject(name, new TListaExpresie(expr));
            AddField(name, name, ftString, 3000, {ctStandard, ctEtaj});
            if (!FSafeMODE && Bloc && Bloc->Etaje)
                Bloc->Etaje->AddObject(name, new TQlvEtaj(this, name, expr));
            break;
        case 3:
            FColorate->AddObject(name, new TListaExpresie(expr));
            break;
        default:
            break;
        }
    }
}

// Each stored column passes through the same steps: its dynamic state, its position, its type, any
// field it brings along, and a check that something still supplies its data. Survivors get their
// titles and go to exactly one place: the grid's FVoodooCols, FNeafisateCols or FVisibleCols, or
// the objects of DinamicColls. A column that fails the check is freed with its unique_ptr.
void TQlvLista::Get_LISTCOLS()
{
    if (!FGrid)
        return;
    ClearStringList(PivotData.get());
    ClearStringList(PivotCols.get());
    PivotFields->Clear();

    TMemTable tits, piv, piv1, cols;
    ReadConfig(*this, tits, "listtits", "titlenr", ".QL4");
    PIVOT_FIRMA = false;
    // The pivot counts as configured only if listpivot1 has rows for the current firm. Otherwise
    // PIVOT_FIRMA stays false, and neither the pivot columns' fields nor the pivot setup at the
    // end are added.
    if (PIVOT && !IsLoadedFromDisk)
    {
        ReadConfig(*this, piv, "listpivot", "codlistpivot", String());
        ReadConfig(*this, piv1, "listpivot1", "ordine, codlistpivot1", String(), " AND firma = :firma",
                   {{"firma", g_DenFirmaPresc(Conn())}});
        PIVOT_FIRMA = piv1.RecordCount() > 0;
    }
    // These go back to their default names on each load, because the column loop may redirect some
    // of them to another field.
    Nav_CodDoc_Name = "NAV_CODDOC";
    Nav_CodDoc1_Name = "NAV_CODDOC1";
    Nav_TipDoc_Name = "NAV_TIPDOC";
    NAV_NirStoc_Name = "NAV_NIRSTOC";
    NAV_FiltruLivr_Name = "NAV_FILTRULIVR";
    Nav_CodObiect_Name = "CODOBIECT";

    ReadConfig(*this, cols, "listcols", "visible DESC, fieldnr, codlistcols", ".QL3");
    if (CuColDinamice)
        GetInvisibleDinamicSet(cols);

    FGrid->FVisibleCols.clear();
    FGrid->FNeafisateCols.clear();
    FGrid->FVoodooCols.clear();
    // How a column stands among the dynamic ones: DynShown has a value in DinamicColls, DynHidden
    // could be chosen but is not, or its field is invisible, and NotDynamic follows its stored
    // visibility.
    enum Dyn
    {
        NotDynamic,
        DynHidden,
        DynShown
    };
    auto possible = [this](const String &n)
    { return PosibleDinamicColls->IndexOf(n) >= 0 || PosibleDinamicColls->IndexOfName(n) >= 0; };
    const std::pair<String, String *> navs[] = {{"NAV_CODDOC", &Nav_CodDoc_Name},
                                                {"NAV_CODDOC1", &Nav_CodDoc1_Name},
                                                {"NAV_TIPDOC", &Nav_TipDoc_Name},
                                                {"NAV_NIRSTOC", &NAV_NirStoc_Name},
                                                {"NAV_FILTRULIVR", &NAV_FiltruLivr_Name}};
    TFieldType type = ftString; // a type none of the codes name carries over from the column before
    for (cols.First(); !cols.Eof(); cols.Next())
    {
        const String name = Upper(cols.FieldByName("FIELDNAME")->AsString());
        const String display = Upper(cols.FieldByName("DISPLAY")->AsString());
        Dyn dyn = NotDynamic;
        if (CuColDinamice)
        {
            TQlvListField *f = FieldByKey(name);
            // A possible dynamic column that has no field yet gets an invisible one, so that the
            // FieldByKey check further down keeps it among the hidden columns.
            if (!f && possible(name))
            {
                AddField(name, name, ftBCD, 0, {ctInvisible});
                dyn = DynHidden;
            }
            else if (f && f->ColumnType.Contains(ctInvisible))
                dyn = DynHidden;
            else if (f && !DinamicColls->Values(name).isEmpty())
                dyn = DynShown;
            else if (f)
                dyn = possible(name) ? DynHidden : NotDynamic;
        }

        // -2 marks a column that goes to FVoodooCols whatever its visibility, and it overrides the
        // stored number for the reserved names.
        int pos = cols.FieldByName("FIELDNR")->AsInteger();
        if (name == "ROWHEIGHT" || name == "COLOR" || name.startsWith("NAV_"))
            pos = -2;
        // A field can take over a navigation role through its display name: field CODX displayed
        // as NAV_CODDOC sets Nav_CodDoc_Name to "CODX" and leaves the displayed columns.
        if (display.startsWith("NAV_"))
            for (const auto &[nav, var] : navs)
                if (display == nav)
                {
                    pos = -2;
                    *var = name;
                }

        auto c = std::make_unique<TQlvListColumn>();
        c->LoadFromDataSet(cols, LocalEnglishVer);
        if (cols.FieldByName("STYLES")->IsNull() && IsDocumentStyle(*this))
            c->SetAfisareZerouri(true);
        // The dynamic state outranks the stored visibility; a position below -1 hides only columns
        // that are not dynamic.
        if (dyn == DynHidden)
            c->SetVisible(false);
        else if (dyn == DynShown)
            c->SetVisible(true);
        else if (pos < -1)
            c->SetVisible(false);

        switch (cols.FieldByName("FIELDTYPE")->AsInteger())
        {
        case 0:
            type = ftString;
            break;
        case 1:
            type = ftBCD;
            break;
        case 2:
            type = ftTimeStamp;
            break;
        case 4:
            type = ftBlob;
            break;
        case 5:
            type = ftWideMemo;
            break;
        default:
            break;
        }
        if (c->NewOne && c->FTipCol == 1)
        {
            c->SetThousandSeparator(true);
            c->SetAlignment(TAlignment(laRight));
        }
        c->NewOne = false;
        // Extra and pivot columns bring their own fields, which must exist before the keep test
        // looks them up. Safe mode adds none, so such a column is dropped unless its field was
        // already declared.
        if (!FSafeMODE)
        {
            if (c->Suplimentara)
                AddField(name, c->FDisplayName, type, c->Sz, {ctStandard});
            else if (c->Pivotata && PIVOT_FIRMA)
                AddField(name, c->FDisplayName, type, c->Sz, {ctStandard, ctSkipTemp, ctPivot});
        }
        if (name.startsWith("NRCRT"))
            c->FHasTotal = c->FTotalExpresie = c->TempHasTotal = c->TempTotalExpresie = false;

        // NRCRT_ and NRG_ columns are kept without a lookup because Get_LISTGROUPS, which runs
        // later, declares their fields. A calculated column stays only while its name is among the
        // calculated or stacked expressions, and the rest need a declared field.
        bool keep;
        if (name.startsWith("NRCRT_") || name.startsWith("NRG_"))
            keep = true;
        else if (c->FCalculata)
        {
            keep = false;
            if (FCalculate->IndexOf(name) >= 0)
            {
                keep = true;
                c->FDisplayName = c->FieldName();
            }
            else if (FEtajateDoc->IndexOf(name) >= 0)
            {
                keep = true;
                c->FEtajataDoc = true;
            }
        }
        else
            keep = FieldByKey(name) != nullptr;
        if (!keep)
            continue;

        // Titles belong to a column through PARENT. The grid's title rows only grow here: columns
        // with 1, 3 and 2 titles bring FNewFixedRows to 3 if it started lower. The filter is
        // lifted again once the titles are loaded.
        tits.SetFilter("PARENT = " + IntToStr(cols.FieldByName("CODLISTCOLS")->AsLargeInt()));
        tits.SetFiltered(true);
        const int n = tits.RecordCount();
        if (n > FGrid->FNewFixedRows)
            FGrid->SetNewFixedRows(n);
        c->LoadTitlesFromDataSet(tits, FGrid->FNewFixedRows);
        tits.SetFiltered(false);

        if (pos == -2)
            FGrid->FVoodooCols.push_back(std::move(c));
        else if (dyn == DynShown)
        {
            // DynShown was given only for a name with a value in DinamicColls, so the index is
            // valid. The column of an earlier load is deleted first, and release() hands the new
            // one to the list entry.
            const int i = DinamicColls->IndexOfName(name);
            delete DinamicColls->Objects(i);
            DinamicColls->SetObjects(i, c.release());
        }
        else if (dyn == DynHidden || !c->Visible())
            FGrid->FNeafisateCols.push_back(std::move(c));
        else
            FGrid->FVisibleCols.push_back(std::move(c));
    }
    if (CuColDinamice)
        AdaugaAfisareDynamicCols();
    if (PIVOT_FIRMA)
    {
        // Rows naming an unknown field are skipped. InitPivot comes after the loop, when both the
        // pivot's data and its columns are collected.
        for (piv.First(); !piv.Eof(); piv.Next())
        {
            const String name = Upper(piv.FieldByName("FIELDNAME")->AsString());
            if (!FieldByKey(name))
                continue;
            if (piv.FieldByName("TIP")->AsInteger() != 0)
                AddPivotCols(name, piv.FieldByName("CODLISTPIVOT")->AsLargeInt(), &piv1);
            else
                AddPivotData(name, &piv);
        }
        InitPivot();
    }
}

// Rebuilds the grouping levels in fieldnr order. The row numbered -1 is the grand total: it fills
// FTotalGeneral and does not count as a level.
void TQlvLista::Get_LISTGROUPS()
{
    if (!FGrid)
        return;
    TMemTable t;
    ReadConfig(*this, t, "listgroups", "fieldnr", ".QL5");
    FGrid->FGroups.clear();
    bool anyLevel = false;
    for (t.First(); !t.Eof(); t.Next())
    {
        if (t.FieldByName("FIELDNR")->AsInteger() == -1)
        {
            TQlvLGroupItem &g = FGrid->FTotalGeneral;
            g.FLista = this;
            g.LoadFromDataset(t, LocalEnglishVer);
            g.FGrup = g.FHasFooter;
            continue;
        }
        FGrid->FGroups.emplace_back();
        TQlvLGroupItem &g = FGrid->FGroups.back();
        g.FLista = this;
        g.LoadFromDataset(t, LocalEnglishVer);
        if (g.FGrup)
        {
            // The number is the group's place in FGroups, counted from 1, so the first level
            // declares NRCRT_1 and NRG_1. These are the fields that Get_LISTCOLS took on trust.
            const String i = IntToStr(int(FGrid->FGroups.size()));
            AddField("NRCRT_" + i, "NRCRT_" + i, ftBCD, 0, {ctStandard, ctCod});
            AddField("NRG_" + i, "NRG_" + i, ftBCD, 0, {ctStandard, ctCod});
            if (g.FFieldName.startsWith('*'))
                g.FFieldName.remove(0, 1);
        }
        // A group needs a declared field or a calculated expression. Otherwise the entry just
        // added is removed, and g must not be used after that.
        if (TQlvListField *f = FieldByKey(g.FFieldName))
            g.FDisplay = f->DisplayName;
        else if (FCalculate->IndexOf(Upper(g.FFieldName)) >= 0)
            g.FDisplay = Upper(g.FFieldName);
        else
        {
            FGrid->FGroups.pop_back();
            continue;
        }
        anyLevel = true;
    }
    // A list with only a grand total, or none of whose groups could be resolved, cannot keep
    // IsGrafic.
    if (!anyLevel)
        IsGrafic = false;
}

// Runs the version's own SQL and turns its result into list parameters. The SQL is read from the
// server even for a list opened from disk, and it is used only when exactly one row with tip 9
// exists.
void TQlvLista::Get_ParametriCustom()
{
    if (FSafeMODE)
        return;
    TMemTable t;
    ReadConfig(*this, t, "listsql", String(), String(), " AND tip = 9");
    if (t.RecordCount() != 1)
        return;
    t.First();
    String sql = Trim(t.FieldByName("SQL")->AsString());
    if (sql.isEmpty())
        return;
    // Document texts can hold quotes: each value is bound where its "<Name>" stands, never pasted in.
    std::vector<String> values;
    if (Qlv_Params)
        for (int i = 0; i < Qlv_Params->Count(); ++i)
        {
            const String name = Qlv_Params->Names(i);
            const String value = Qlv_Params->ValueFromIndex(i);
            if (name.isEmpty() || value.isEmpty() || !sql.contains(name))
                continue;
            // Numbering by values.size() keeps the binds without gaps when names are skipped, so
            // index i matches :qlvparm + i below.
            const String bind = ":qlvparm" + IntToStr(int(values.size()));
            // The quoted form is replaced first, since a bind left between quotes would be plain
            // text to the server. With "<Qlv_Part>=15" as the first match, p = '<Qlv_Part>'
            // becomes p = :qlvparm0, bound to "15".
            sql.replace("'" + name + "'", bind);
            sql.replace(name, bind);
            values.push_back(value);
        }
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        q.SetSQLText(sql);
        for (size_t i = 0; i < values.size(); ++i)
            q.ParamByName("qlvparm" + IntToStr(int(i))).SetAsString(values[i]);
        q.Open();
        q.First();
        // Only the first row counts, and each of its columns becomes a parameter: TELEFON is added
        // as X_TELEFON. An empty result adds nothing, and a failing statement shows a message
        // while the load goes on.
        if (!q.Eof())
            for (int i = 0; i < q.FieldCount(); ++i)
                AddParam("X_" + q.Fields(i)->FieldName(), q.Fields(i)->AsString());
    }
    catch (const std::exception &)
    {
        ListMultiLangMsgDlg("SQLParams error!", String(), mtError);
    }
}
