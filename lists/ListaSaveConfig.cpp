// Saving a list's configuration under its id and version: the header row, columns and titles, groups,
// expressions, chart, and for a new version the extra SQL and label layouts of the version it came from; and
// the five files beside a list saved to disk.

#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "lists/ListaConfigRows.h"
#include "lists/ListaGraf.h"
#include "lists/ListaWnd.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/grafic.h"
#include "session/ConstGlobals.h"

#include "platform/db/Connection.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"

#include <algorithm>
#include <functional>

namespace
{
// Runs a statement that selects by the key only.
void PeCheie(TQlvSQLConnection *Conn, const String &Sql, int64_t ID, int64_t Ver,
             const std::function<void(TQlvDBSQLTable &)> &Bind = {})
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn);
    q.SetSQLText(Sql);
    // Both :lid and :lver are bound for every statement, so the SQL passed in has to contain both;
    // Bind then adds further parameters just before execution.
    q.ParamByName("lid").SetAsLargeInt(ID);
    q.ParamByName("lver").SetAsLargeInt(Ver);
    if (Bind)
        Bind(q);
    q.ExecSQL();
}

// Deletes the rows for which Cand returns true. The cursor is advanced only past a row that is
// kept, since after Delete another row already stands under it and a Next there would leave that
// row untested.
void Sterge(TMemTable &M, const std::function<bool(TMemTable &)> &Cand)
{
    for (M.First(); !M.Eof();)
        if (Cand(M))
            M.Delete();
        else
            M.Next();
}

// A null list becomes an empty string, so a header or footer that was never created clears its
// column instead of being dereferenced.
String Text(const TStringList *L)
{
    return L ? L->Text() : String();
}

// The label layouts of both designers, with the columns a new version copies from the old one.
struct TTabelaEtichete
{
    // Coloane leaves out listid and listver because MakeEtichete supplies them itself. The same
    // string serves as both the insert list and the select list, which keeps the two sides in
    // step; a column added to one of these tables reaches new versions only if it is named here
    // too.
    const char *Nume, *Coloane;
};
const TTabelaEtichete TabeleEtichete[] = {
    {"etichete", "stanga, dreapta, sus, jos, latime, inaltime, portrait, chenar, formatpagina, latimepagina, "
                 "inaltimepagina, numecampexemplare"},
    {"etichete1", "indexlocal, tipelement, unghi, tipean, numecamp, text, stanga, sus, latime, inaltime, "
                  "inaltimebarcod, textprops, imagine, grosimelinie, nivel"},
    {"lbzpl", "format, campexemplare"},
    {"lbzpl1", "indexlocal, tipelement, unghi, tipfont, aliniere, tipean, numecamp, text, stanga, sus, latime, "
               "inaltime, inaltimebarcod, factor"},
};
} // namespace

// Without a desktop there is nobody to answer, so the question goes to ErrMessages and the result
// is 0. That is not mrYes, so a caller testing for mrYes takes it as a refusal.
uint16_t TQlvLista::ListaIntrebare(const String &Msg, const String &Capt, bool CuCancel)
{
    if (!Quelvar_DeskTopApp)
    {
        ErrMessages += Msg + "\r";
        return 0;
    }
    return MultiLangMsgDlg(Msg, Capt, mtConfirmation, taCenter,
                           CuCancel ? TMsgDlgButtons{mbYes, mbNo, mbCancel} : TMsgDlgButtons{mbYes, mbNo}, mbYes, 0);
}

// Params()[0] receives the function's result and Params()[1] is the list id. A standard exception
// is turned into 0, which SalveazaLISTS stores as ORDINE like any other value.
int64_t TQlvLista::GetNextOrdine(int64_t ListId)
{
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Qlv32_MainSQLConnection);
        sp.SetProcName("QLVADMIN.PKG_LIST_UTILS.NextOrdine");
        sp.Params()[1].SetAsBCD(TBcd(ListId));
        sp.ExecProc();
        return sp.Params()[0].AsLargeInt();
    }
    catch (const std::exception &)
    {
        return 0;
    }
}

// Stores the whole configuration under FID and FVer in one transaction, then writes the optional
// files from the same in-memory tables. Each helper both changes the database and fills the table
// it is given, so these tables have to live until the files are written. An exception during the
// database part is passed on after the focus is restored, and the modified flags then stay as they
// were.
void TQlvLista::SaveConfig(const String &SavingToFile)
{
    // Set 0 may be written directly only when FreeListConfig is on. Otherwise the user has to
    // accept a new version, and that version has to be created, before anything below runs; a
    // refusal or a failure leaves the stored configuration untouched.
    if (FSetId == 0 && !FreeListConfig)
    {
        if (ListaIntrebare("Nu ai dreptul de a salva configurari pe setul de baza ##Doresti salvare versiunea noua "
                           "de lista ?",
                           String(), false) != mrYes)
            return;
        if (!SaveNewVersion())
            return;
    }
    TQlvSQLConnection *c = Conn();
    TMemTable lst, cols, tits, grp, calc;
    // Runs on both the normal and the exception path. The visibility and CanFocus tests matter
    // because focusing a window that cannot take focus raises an error of its own.
    auto termina = [this]
    {
        if (FForm && FForm->Visible() && FForm->CanFocus())
            FForm->SetFocus();
    };
    try
    {
        // the tables change together or not at all; the files below are only a copy of what was stored
        TTransactionGuard tx(*c);
        SalveazaLISTS(lst);
        // The old columns and titles are read before any delete. In safe mode the surviving rows
        // are needed in memory for the files; in the other mode the rows are dropped and the
        // tables are refilled by SalveazaColoanele.
        listacfg::ReadKey(c, "listcols", FID, FVer, cols, "codlistcols");
        listacfg::ReadKey(c, "listtits", FID, FVer, tits, "codlisttits");
        if (FSafeMODE)
        {
            // a safe-mode grid lacks the user and pivot columns: their rows and titles stay
            PeCheie(c, "DELETE FROM qlvadmin.listcols WHERE listid = :lid AND listver = :lver "
                       "AND COALESCE(usercolumn, 0) < 1", FID, FVer);
            // This has to follow the column delete: the subquery then sees only the surviving
            // columns, and a title goes when its parent is no longer among them.
            PeCheie(c, "DELETE FROM qlvadmin.listtits WHERE listid = :lid AND listver = :lver AND parent NOT IN "
                       "(SELECT codlistcols FROM qlvadmin.listcols WHERE listid = :lid AND listver = :lver)",
                    FID, FVer);
            // The in-memory copy repeats the two SQL deletes. A null USERCOLUMN reads as 0 here,
            // matching the COALESCE in the statement, so memory and database keep the same rows.
            Sterge(cols, [](TMemTable &m) { return m.FieldByName("USERCOLUMN")->AsInteger() < 1; });
            std::vector<int64_t> ramase;
            for (cols.First(); !cols.Eof(); cols.Next())
                ramase.push_back(cols.FieldByName("CODLISTCOLS")->AsLargeInt());
            // Titles are matched against the column keys collected after the filter above, so for
            // columns 10 and 11 with only 11 kept, a title whose PARENT is 10 is removed.
            Sterge(tits, [&ramase](TMemTable &m) {
                return std::find(ramase.begin(), ramase.end(), m.FieldByName("PARENT")->AsLargeInt()) == ramase.end();
            });
        }
        else
        {
            PeCheie(c, "DELETE FROM qlvadmin.listtits WHERE listid = :lid AND listver = :lver", FID, FVer);
            PeCheie(c, "DELETE FROM qlvadmin.listcols WHERE listid = :lid AND listver = :lver", FID, FVer);
            Sterge(cols, [](TMemTable &) { return true; });
            Sterge(tits, [](TMemTable &) { return true; });
        }
        Save_Graf();
        // The extra SQL and label layouts are copied once for each new version. With FOldVer 2 and
        // FVer 3 the first save copies and sets FCopiatInVer to 3; later saves skip it, otherwise
        // MakeEtichete would replace layouts edited since then with those of version 2.
        const bool copiaza = FOldVer != FVer && FCopiatInVer != FVer;
        if (copiaza)
            Save_LISTSQL();
        SalveazaColoanele(cols, tits);
        SalveazaGrupurile(grp);
        SalveazaExpresiile(calc);
        if (copiaza)
            MakeEtichete();
        tx.Commit();
        // Set only after the commit, so a save that failed makes the copy again at the next
        // attempt.
        if (copiaza)
            FCopiatInVer = FVer;
    }
    catch (...)
    {
        termina();
        throw;
    }
    if (!SavingToFile.isEmpty())
    {
        // SavingToFile is a path without extension: "x" gives x.QL2 to x.QL6. Each file has its
        // own try, so one that fails does not stop the rest.
        const std::pair<TMemTable *, const char *> fisiere[] = {
            {&lst, ".QL2"}, {&cols, ".QL3"}, {&tits, ".QL4"}, {&grp, ".QL5"}, {&calc, ".QL6"}};
        for (const auto &[t, ext] : fisiere)
            try
            {
                t->SaveToFile(platform::ToNativePath(SavingToFile + ext));
            }
            catch (const std::exception &)
            {
                // a copy that cannot be written leaves the stored configuration as saved
            }
    }
    termina();
    SetModified(false);
    // the window and its grid are saved too: closing does not ask again
    if (FForm)
        FForm->SetModified(false);
}

// Updates the header row if one exists for this id and version, otherwise builds one. Lst keeps
// the finished row, which SaveConfig then writes to the .QL2 file.
void TQlvLista::SalveazaLISTS(TMemTable &Lst)
{
    TQlvSQLConnection *c = Conn();
    listacfg::ReadKey(c, "lists", FID, FVer, Lst);
    const bool exista = Lst.RecordCount() > 0;
    auto F = [&Lst](const char *n) { return Lst.FieldByName(n); };
    if (exista)
    {
        Lst.First();
        Lst.Edit();
    }
    else
    {
        Lst.Append();
        // The key, set and order number are assigned only to a new row; an existing row keeps its
        // own. Version 0 goes into set 0, other versions into CodSetListe.
        F("CODLISTS")->SetAsLargeInt(listacfg::Cheie(c, "SEQ_LISTS_CODLISTS"));
        F("CODSET")->SetAsLargeInt(FVer != 0 ? CodSetListe : 0);
        F("ORDINE")->SetAsLargeInt(GetNextOrdine(FID));
    }
    F("LISTID")->SetAsLargeInt(FID);
    F("LISTVER")->SetAsLargeInt(FVer);
    // The comparison has to come before the placeholder is cleared. If both names are "...?...",
    // clearing NAME first would make them look different and the second name would keep the
    // placeholder.
    const bool egale = F("NAME")->AsString() == F("NAME1")->AsString();
    if (F("NAME")->AsString() == "...?...")
        F("NAME")->SetAsString(String());
    if (F("NAME")->AsString().isEmpty())
    {
        // The display name goes to the column of the current language, and to the other one only
        // if the two were equal. A newly appended row has both empty, so both are filled.
        const char *propriu = LocalEnglishVer ? "NAME1" : "NAME", *celalalt = LocalEnglishVer ? "NAME" : "NAME1";
        F(propriu)->SetAsString(FDisplayName);
        if (egale)
            F(celalalt)->SetAsString(FDisplayName);
    }
    // With no grid there is nothing to take these from, and an existing row keeps its stored
    // border and fixed column count.
    if (FGrid)
    {
        F("BORDERSTYLE")->SetAsInteger(int(FGrid->FBorderStyle));
        F("BORDERCOLOR")->SetAsInteger(int32_t(FGrid->FBorderColor));
        F("FIXEDCOLS")->SetAsInteger(FGrid->FListFixedCols);
    }
    F("ISDOCUMENT")->SetAsInteger(FIsDocument);
    F("PACKETRECORDS")->SetAsLargeInt(FPacketRecords);
    const std::pair<THFIndex, const char *> texte[] = {
        {hfListFName, "SAVE_NAME"},   {hfListSubject, "EMAIL_SUBJECT"}, {hfListMessage, "EMAIL_MESSAGE"},
        {hfListSMS, "SMS"},           {hfListHeader, "LISTHEADER"},     {hfPageHeader, "PAGEHEADER"},
        {hfListFooter, "LISTFOOTER"}, {hfPageFooter, "PAGEFOOTER"}};
    for (const auto &[i, col] : texte)
        F(col)->SetAsString(Text(GetHeaderFooter(i)));
    F("FOOTERDOCH")->SetAsInteger(HFUserHeights[hfListFooter]);
    F("FOOTERPAGINAH")->SetAsInteger(HFUserHeights[hfPageFooter]);
    F("HEADERDOCH")->SetAsInteger(HFUserHeights[hfListHeader]);
    F("HEADERPAGINAH")->SetAsInteger(HFUserHeights[hfPageHeader]);
    F("PFLAST")->SetAsInteger(PFOnLastPage ? 1 : 0);
    F("LFBREAK")->SetAsInteger(LFBreakable ? 1 : 0);
    F("PRINTER")->SetAsString(PrinterName);
    F("WHERECLAUSE")->SetAsString(WhereClause);
    F("LEFTMARGIN")->SetAsInteger(LeftMargin);
    F("RIGHTMARGIN")->SetAsInteger(RightMargin);
    F("TOPMARGIN")->SetAsInteger(TopMargin);
    F("BOTTOMMARGIN")->SetAsInteger(BottomMargin);
    F("COPIES")->SetAsInteger(Copies);
    F("PAPERSIZE")->SetAsInteger(PaperSize);
    F("PAPERTRAY")->SetAsInteger(PaperTray);
    F("TEXTMODE")->SetAsInteger(TextMode);
    F("PORTRET")->SetAsInteger(Landscape ? 0 : 1);
    F("FILTERACTIVE")->SetAsInteger(FilterActive ? 1 : 0);
    // Three states in one column: 0 for no warning, 1 for FilterWarn alone, 2 for FilterWarn with
    // FilterView. FilterView without FilterWarn is stored as 0.
    F("FILTERWARN")->SetAsInteger(!FilterWarn ? 0 : FilterView ? 2 : 1);
    F("CONDENSED")->SetAsInteger(Condensed ? 1 : 0);
    const bool zebra = FGrid ? FGrid->Zebra : EightLines;
    // Two settings share the number: 1 or 2 tells whether striping is on or off, and 4 is added
    // for EightLinesPrint. Striped on screen and in print gives 1 + 4 = 5; neither gives 2. With a
    // grid, its own Zebra takes precedence over EightLines.
    F("EIGHTLINES")->SetAsInteger((zebra ? 1 : 2) + (EightLinesPrint ? 4 : 0));
    F("QUALITY")->SetAsInteger(0);
    // While either temporary flag is set the column is not touched, so the procedure name already
    // in the row survives.
    if (!TemporarDepozitatFinal && !TemporarDepozitatBrut)
        F("STOREDPROCNAME")->SetAsString(FProcName);
    F("PIVOT")->SetAsInteger(PIVOT ? 1 : 0);
    F("CENTRALIZAT")->SetAsInteger(CentralizatDeSalvat());
    F("GRAFIC")->SetAsInteger(OpenWithGraphVisible ? 1 : 0);
    Lst.Post();
    if (exista)
        listacfg::UpdateRow(c, "lists", Lst, FID, FVer);
    else
        listacfg::InsertRow(c, "lists", Lst);
}

// Returns 0 for a list that is not centralized, and also, after telling the user, when no group
// has FGrup set, since there is nothing to centralize on. Otherwise the value is the level to
// store.
int32_t TQlvLista::CentralizatDeSalvat()
{
    if (!Centralizat || !FGrid)
        return 0;
    const int grupuri = int(std::count_if(FGrid->FGroups.begin(), FGrid->FGroups.end(),
                                          [](const TQlvLGroupItem &g) { return g.FGrup; }));
    if (grupuri == 0)
    {
        ListMultiLangMsgDlg("Din cauza ca nu exista grupuri,##lista nu mai poate fi CENTRALIZAT=Da#", String(),
                            mtInformation);
        return 0;
    }
    // A last visible group below 2 is replaced by the group count plus one: with 3 groups, a value
    // of 1 is stored as 4, while a value of 2 is stored as 2.
    return FGrid->FLastVisibleGroup < 2 ? grupuri + 1 : FGrid->FLastVisibleGroup;
}

// The position passed to SalveazaColoana also tells the column's kind: 0 and up for visible
// columns in display order, -1 for hidden ones, and -2 for those whose field is marked ctHidden
// and for the FVoodooCols.
void TQlvLista::SalveazaColoanele(TMemTable &Cols, TMemTable &Tits)
{
    if (!FGrid)
        return;
    for (size_t i = 0; i < FGrid->FVisibleCols.size(); ++i)
        SalveazaColoana(FGrid->FVisibleCols[i].get(), int32_t(i), Cols, Tits);
    // The widths are changed on the live columns, not on copies. A width of 0 with InvisibleWidth
    // 120 becomes 120; if both are 0, the grid's default width goes into both.
    for (const auto &col : FGrid->FNeafisateCols)
    {
        // a hidden column comes back at the width it had, or the default one
        if (col->Width() < 1)
            col->SetWidth(col->InvisibleWidth);
        if (col->Width() < 1)
        {
            col->SetWidth(FGrid->DefaultColWidth());
            col->InvisibleWidth = col->Width();
        }
        const TQlvListField *f = FieldByKey(UpperCase(col->FieldName()));
        SalveazaColoana(col.get(), f && f->ColumnType.Contains(ctHidden) ? -2 : -1, Cols, Tits);
    }
    for (const auto &col : FGrid->FVoodooCols)
        SalveazaColoana(col.get(), -2, Cols, Tits);
}

// The group rows are replaced as a whole: the old ones are deleted and each group is inserted
// again with a fresh key.
void TQlvLista::SalveazaGrupurile(TMemTable &Grp)
{
    TQlvSQLConnection *c = Conn();
    // The key -1, -1 is read to give Grp its columns without this list's old rows, as the rows
    // appended below are the ones meant for the .QL5 file.
    listacfg::ReadKey(c, "listgroups", -1, -1, Grp);
    PeCheie(c, "DELETE FROM qlvadmin.listgroups WHERE listid = :lid AND listver = :lver", FID, FVer);
    if (!FGrid)
        return;
    auto rand = [&](const TQlvLGroupItem &g, int nr)
    {
        Grp.Append();
        Grp.FieldByName("CODLISTGROUPS")->SetAsLargeInt(listacfg::Cheie(c, "SEQ_LISTGROUPS_CODLISTGROUPS"));
        Grp.FieldByName("LISTID")->SetAsLargeInt(FID);
        Grp.FieldByName("LISTVER")->SetAsLargeInt(FVer);
        Grp.FieldByName("FIELDNR")->SetAsInteger(nr);
        g.SaveToDataset(Grp);
        Grp.Post();
        listacfg::InsertRow(c, "listgroups", Grp);
    };
    for (size_t i = 0; i < FGrid->FGroups.size(); ++i)
        rand(FGrid->FGroups[i], int(i));
    // The grand total is saved as one more group row, told apart by FIELDNR -1; the real groups
    // are numbered from 0.
    rand(FGrid->FTotalGeneral, -1);
}

// Three string lists share one table and are told apart by TIP: 0, 1 and 3. A set that was never
// created is skipped by the null test in the loop condition, and the order inside a set follows
// the order of insertion.
void TQlvLista::SalveazaExpresiile(TMemTable &Calc)
{
    TQlvSQLConnection *c = Conn();
    listacfg::ReadKey(c, "listcalc", -1, -1, Calc);
    PeCheie(c, "DELETE FROM qlvadmin.listcalc WHERE listid = :lid AND listver = :lver", FID, FVer);
    const std::pair<TStringList *, int> seturi[] = {{FCalculate.get(), 0}, {FEtajateDoc.get(), 1}, {FColorate.get(), 3}};
    for (const auto &[set, tip] : seturi)
        for (int i = 0; set && i < set->Count(); ++i)
        {
            Calc.Append();
            Calc.FieldByName("CODLISTCALC")->SetAsLargeInt(listacfg::Cheie(c, "SEQ_LISTCALC_CODLISTCALC"));
            Calc.FieldByName("LISTID")->SetAsLargeInt(FID);
            Calc.FieldByName("LISTVER")->SetAsLargeInt(FVer);
            Calc.FieldByName("TIP")->SetAsInteger(tip);
            Calc.FieldByName("FIELDNAME")->SetAsString(set->Strings(i));
            Calc.FieldByName("EXPRESIE")->SetAsString(Expresie(set, i));
            Calc.Post();
            listacfg::InsertRow(c, "listcalc", Calc);
        }
}

void TQlvLista::Save_Graf()
{
    if (IsLoadedFromDisk || !FGrafic)
        return;
    SalveazaSetariGrafic(Conn(), FID, FVer, g_UserID(Conn()), FGrafic);
}

// Copies the rows of FOldVer to FVer. The target's rows of type 0 and 9 are removed first so that
// they do not remain beside the copies.
void TQlvLista::Save_LISTSQL()
{
    if (IsLoadedFromDisk)
        return;
    TQlvSQLConnection *c = Conn();
    PeCheie(c, "DELETE FROM qlvadmin.listsql WHERE listid = :lid AND listver = :lver AND tip IN (0, 9)", FID, FVer);
    TMemTable vechi;
    listacfg::ReadKey(c, "listsql", FID, FOldVer, vechi, "codlistsql");
    for (vechi.First(); !vechi.Eof(); vechi.Next())
    {
        // The edit changes only the in-memory row, which is then inserted with a new key and
        // version; the old version's rows stay in the database as they are.
        vechi.Edit();
        vechi.FieldByName("CODLISTSQL")->SetAsLargeInt(listacfg::Cheie(c, "SEQ_LISTSQL_CODLISTSQL"));
        vechi.FieldByName("LISTVER")->SetAsLargeInt(FVer);
        vechi.Post();
        listacfg::InsertRow(c, "listsql", vechi);
    }
}

void TQlvLista::MakeEtichete()
{
    // the new version's layouts are the old one's: a layout made for it meanwhile gives way
    for (const auto &t : TabeleEtichete)
    {
        const String tabela = String("qlvadmin.") + t.Nume;
        PeCheie(Conn(), "DELETE FROM " + tabela + " WHERE listid = :lid AND listver = :lver", FID, FVer);
        // :lver is the new version and appears as a constant in the select list, while :old picks
        // the source rows. The database does the copying, so nothing is loaded here, and an old
        // version without layouts simply inserts nothing.
        PeCheie(Conn(),
                "INSERT INTO " + tabela + " (listid, listver, " + t.Coloane + ") SELECT listid, :lver, " + t.Coloane +
                    " FROM " + tabela + " WHERE listid = :lid AND listver = :old",
                FID, FVer, [this](TQlvDBSQLTable &q) { q.ParamByName("old").SetAsLargeInt(FOldVer); });
    }
}
