// Running a list: the first phase (rights, columns, working-table name, window, configuration), the three
// server steps in the foreground or on the worker, and the second phase that hands the rows to the window.
#include "lists/Lista.h"

#include "lists/ListaRunUtil.h"
#include "lists/ListaWnd.h"
#include "lists/ListeFP.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "nomenclatures/NUsersDB.h"
#include "printing/MPrintDialog.h"
#include "session/ConstGlobals.h"
#include "session/QlvMainTest.h"
#include "session/cContCon.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Forms.h"

namespace
{
// The finished name may have 25 characters, both underscores included. While it is being
// shortened, the base and the instance part each keep at least 7.
constexpr int LungimeMaxTabela = 25, MinBaza = 7, MinInstanta = 7;

// Indexed from 0, so month 1 is Luni[0]; InitSec checks for 1 to 12 before it subtracts one.
const char *const Luni[] = {"Ian", "Feb", "Mar", "Apr", "Mai", "Iun", "Iul", "Aug", "Sep", "Oct", "Noi", "Dec"};

// Without g_AnLuna the year and month are 0, a month that InitSec's range check then rejects.
int AnLucru() { return g_AnLuna ? g_AnLuna->Lucru().An : 0; }
int LunaLucru() { return g_AnLuna ? g_AnLuna->Lucru().Luna : 0; }
} // namespace

void listarun::ModurileRularii(TQlvLista &L)
{
    // Both collections are emptied on each run. InitPrim relies on this later: it fetches the
    // dynamic columns only when DinamicColls is still empty.
    L.ClearDinamics(L.DinamicColls.get());
    L.ClearDinamics(L.PosibleDinamicColls.get());
    L.SubunitateFortata = L.SubunitateCurentaLista;
    L.FSafeMODE = SafeMODE;
    L.FConfigMODE = ConfigMODE;
    L.FDebugMODE = DebugMODE;
    // Safe mode is copied into the list first and cleared only then, so the next list opens
    // normally. The other two modes stay set globally.
    SafeMODE = false;
    if (L.FSafeMODE)
        L.ListMultiLangMsgDlg("Lista va fi deschisa in SafeMODE.##-fara filtre, coloane suplimentare, calculate si "
                              "etajate.",
                              "Atentie", mtWarning, true);
}

void listarun::ColoaneStandard(TQlvLista &L, bool CuDetaliiSubunitate)
{
    // Called after the list's own definitions, so these columns follow them. A result loaded from
    // disk skips this method, because its header file already holds every column.
    L.AddField("NRCRT", "NrCrt", ftBCD, 0, {ctStandard, ctCod});
    L.AddField("ROWHEIGHT", "RowHeight", ftBCD, 0, {ctHidden});
    L.AddField("COLOR", "COLOR", ftBCD, 0, {ctHidden});
    // Lists over codes stop here and get neither the hidden X_ codes nor the county column.
    if (!CuDetaliiSubunitate)
        return;
    for (const char *n : {"X_CodBankCont", "X_CodSubunit", "X_CodGest", "X_CodClasaP"})
        L.AddField(n, n, ftBCD, 0, {ctHidden});
    L.AddField("x_Judet", "Judet", ftString, 30, {ctStandard});
}

// Both ends belong to the range. Such lists take their selection text from TMP_MANEVRA_LISTE
// instead of the working period, and carry no subunit columns.
static bool ListaPeCoduri(int64_t ID) { return ID >= 40000 && ID <= 43999; }

// ---------------------------------------------------------------------------------------------------------
// Working-table name

void TQlvLista::SetFTmpTable(const String &tmptable)
{
    // The name is base_user_instance, shortened in that order of preference: base, instance, user.
    // For example, TMP_BALANTA_LUNARA (18), a 6-digit user and a 12-character instance make 38, so
    // 13 are too many. The base loses 11 and becomes TMP_BAL, the instance loses 2, and the result
    // has 7+1+6+1+10 = 25. A stored raw table keeps exactly the name it was given.
    String name;
    if (TemporarDepozitatBrut)
        name = tmptable;
    else
    {
        String base = tmptable, user = IntToStr(g_UserID(Conn())), inst = Instanceid;
        int excess = int(base.size() + 1 + user.size() + 1 + inst.size()) - LungimeMaxTabela;
        // The base is cut from its end, so its leading characters stay recognisable.
        if (excess > 0 && base.size() > MinBaza)
        {
            const int cut = std::min<int>(excess, int(base.size()) - MinBaza);
            base.chop(cut);
            excess -= cut;
        }
        // The instance part is cut from the front instead, which keeps its last characters.
        if (excess > 0 && inst.size() > MinInstanta)
        {
            const int cut = std::min<int>(excess, int(inst.size()) - MinInstanta);
            inst.remove(0, cut);
            excess -= cut;
        }
        // Last resort: with base and instance at 7 or less, this is reached only when the user
        // number has more than 9 characters. It too loses its leading characters.
        if (excess > 0)
            user.remove(0, std::min<int>(excess, int(user.size())));
        name = base + "_" + user + "_" + inst;
    }
    // In a bulk listing only the first list sets the table name; the following ones keep working
    // on that same table until FirstBulk is set again.
    if (!(ListareBulk && !FirstBulk))
        SetTMPTable(name);
    // Only the first name is remembered here; later runs leave it alone once it is filled.
    if (FTmpTableOld.isEmpty())
        FTmpTableOld = Internal_FTmpTable;
    FirstBulk = false;
}

// ---------------------------------------------------------------------------------------------------------
// User and subunit details

void TQlvLista::GetUserDetalii()
{
    // Every text gets the placeholder before anything is read, so a failed query or missing
    // subunit shows it rather than values of an earlier run.
    const String nedef = "...nedefinit...";
    for (String *s : {&l_UserNume, &l_UserPrenume, &l_UserCNP, &DenSubunit, &CIFSubunit, &AdresaSubunit,
                      &LocalitSubunit, &JudetSubunit, &RegComSubunit, &BancaSubDen, &BancaSubSimb, &ContSubunit,
                      &TelefonSubunit, &EmailSubunit, &CapitalSocialSubunit})
        *s = nedef;
    try
    {
        TQlvDBSQLTable u(nullptr);
        // The columns are read by position, 2 to 4, hence the demand for at least five fields.
        if (GetInfoUser(g_UserID(Conn()), &u, Conn()) && u.FieldCount() >= 5)
        {
            l_UserNume = u.Fields(2)->AsString();
            l_UserPrenume = u.Fields(3)->AsString();
            l_UserCNP = u.Fields(4)->AsString();
        }
    }
    catch (const std::exception &)
    {
        // A failure is only traced: the list can run without the user's name.
        qlvdata::TraceIgnoredError("GetUserDetalii");
    }
    TDataSet *s = InfoSubunitate;
    if (!s || !s->Active() || s->RecordCount() == 0)
        return;
    // A single row is taken whatever its code. Only with several rows is the current subunit
    // picked by a filter.
    const bool filtered = s->RecordCount() > 1;
    if (filtered)
    {
        s->SetFilter("CodSubunit = " + IntToStr(g_SubunitateDoc));
        s->SetFiltered(true);
    }
    // The cursor is moved after filtering; if no row has the wanted code, Eof is true at once and
    // the placeholders remain.
    s->First();
    if (!s->Eof())
    {
        // A dataset with fewer columns gives empty texts instead of an index out of range. The
        // share capital below is the exception and keeps its placeholder when column 12 is absent.
        auto col = [s](int i) { return i < s->FieldCount() ? s->Fields(i)->AsString() : String(); };
        DenSubunit = col(1);
        CIFSubunit = col(2);
        LocalitSubunit = col(3);
        AdresaSubunit = col(4);
        JudetSubunit = col(5);
        RegComSubunit = col(6);
        BancaSubDen = col(7);
        BancaSubSimb = col(8);
        ContSubunit = col(9);
        TelefonSubunit = col(10);
        EmailSubunit = col(11);
        if (s->FieldCount() > 12)
            CapitalSocialSubunit = col(12);
    }
    // The dataset outlives this call, so the filter is taken off again; otherwise later readers
    // would see just one subunit.
    if (filtered)
        s->SetFiltered(false);
}

// Builds a readable, comma-separated text of what the user selected. For each of four kinds, one
// branch turns codes into names and another adds a general word when the ALL flag is '1'. For
// example, a CC row for the centre Productie plus ALLPART = '1' gives "Productie,Parteneri" with
// LISTAGG.
String TQlvLista::Get_From_TMP_MANEVRA()
{
    const bool pg = Quelvar_POSTGRES;
    // Valoare is compared with '1' as text elsewhere in the query, while here it must match
    // numeric codes. PostgreSQL does not convert text to a number by itself in a join, so it needs
    // the cast.
    const String val = pg ? "CAST(M.Valoare AS NUMERIC)" : "M.Valoare";
    const String sql =
        "SELECT " + String(pg ? "string_agg(Den, ',')" : "LISTAGG(Den, ',') WITHIN GROUP (ORDER BY Ord)") +
        " AS CeAmSelectat FROM (" +
        "SELECT 1 AS Ord, C.Denumire AS Den FROM TMP_MANEVRA_LISTE M JOIN CentreCost C ON C.CodCentreCost = " + val +
        " WHERE M.Filtru = 'CC' UNION ALL SELECT 2, 'CentreCost' FROM TMP_MANEVRA_LISTE M WHERE M.Filtru = 'ALLCC' "
        "AND M.Valoare = '1' UNION ALL " +
        "SELECT 3, P.DEN_PART FROM TMP_MANEVRA_LISTE M JOIN NPart P ON P.CodPart = " + val +
        " WHERE M.Filtru = 'PART' UNION ALL SELECT 4, 'Parteneri' FROM TMP_MANEVRA_LISTE M WHERE M.Filtru = "
        "'ALLPART' AND M.Valoare = '1' UNION ALL " +
        "SELECT 5, N.Nume || ' ' || N.Prenume FROM TMP_MANEVRA_LISTE M JOIN NPers N ON N.CodPers = " + val +
        " WHERE M.Filtru = 'PERS' UNION ALL SELECT 6, 'Personal' FROM TMP_MANEVRA_LISTE M WHERE M.Filtru = "
        "'ALLPERS' AND M.Valoare = '1' UNION ALL " +
        "SELECT 7, G.Den_Gest FROM TMP_MANEVRA_LISTE M JOIN NGest G ON G.CodGest = " + val +
        " WHERE M.Filtru = 'GEST' UNION ALL SELECT 8, 'Gestiuni' FROM TMP_MANEVRA_LISTE M WHERE M.Filtru = "
        "'ALLGEST' AND M.Valoare = '1') X";
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        q.SetSQLText(sql);
        q.Open();
        // An aggregate without GROUP BY yields one row even when nothing was selected.
        if (q.RecordCount() == 1)
            return q.Fields(0)->AsString();
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("Get_From_TMP_MANEVRA");
    }
    // Reached after a failure, which is traced and leaves the selection text empty without
    // stopping the run.
    return String();
}

// Copies the SQL texts recorded for the current user into the trace, between a begin and an end
// mark.
void DebugList(TQlvSQLConnection *aConnection)
{
    TQlvSQLConnection *c = aConnection ? aConnection : Qlv32_MainSQLConnection;
    try
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("SELECT SQL_LISTA FROM debug_liste WHERE userid = " + IntToStr(g_UserID(c)));
        q.Open();
        qlvdata::TraceMsg("----------BEGIN SQL LISTA----------", "");
        for (q.First(); !q.Eof(); q.Next())
            qlvdata::TraceMsg("SQL: " + q.Fields(0)->AsString(), "");
        qlvdata::TraceMsg("----------END SQL LISTA----------", "");
        // Comes last inside the try, so an error while reading skips the clearing and the records
        // are still there for another attempt.
        ClearDebugListe(c);
    }
    catch (const std::exception &)
    {
        qlvdata::TraceIgnoredError("DebugList");
    }
}

// ---------------------------------------------------------------------------------------------------------
// The run

bool TQlvLista::Init(TQlvSQLConnection *Connection, const String &tmptable0, const String &procname,
                     const String &fara_total, bool LikeDocument, const String &NumeDepozitare, bool BUserList,
                     const String &CustomViewName, bool BExpertList, const String &BExpertName)
{
    if (BreakDown)
        return false;
    // A name that already carries a suffix goes back to the plain base, in any letter case:
    // tmp_lst_12_abc becomes TMP_LST. SetFTmpTable then adds the user and instance of this run, so
    // suffixes do not pile up.
    String tmptable = tmptable0;
    if (UpperCase(tmptable).startsWith("TMP_LST_"))
        tmptable = "TMP_LST";
    // Configuration set 0 needs its own right, except while a reference result is being generated.
    if (FSetId == 0 && !GenerareEtalon && AccesDenied("ACCESLISTESETBAZA"))
        return false;
    FConnection = Connection ? Connection : Qlv32_MainSQLConnection;
    if (FSP)
        FSP->SetSqlConnection(FConnection);
    ForceCloseLista = false;
    GetUserDetalii();
    // The arguments are kept in a member because InitPrim reads them from there and changes some,
    // such as the procedure name and the total option.
    InitVar = TInitVar{FConnection, tmptable,      procname,    fara_total, LikeDocument, NumeDepozitare,
                       BUserList,   CustomViewName, BExpertList, BExpertName};
    // The worker is used only on the desktop, for a list that is not quiet and has a connection of
    // its own. On the main connection the steps run in the foreground.
    OnThread = Quelvar_DeskTopApp && !ListareQuiet && FConnection != Qlv32_MainSQLConnection;
    // Whatever an earlier run left of its worker and progress flag is dropped before the new run
    // begins.
    aThread.reset();
    FSPInProgress = false;
    if (!InitPrim())
        return false;
    // The window lets go of the old rows before they are replaced; InitFromFile, for one, deletes
    // the old dataset. ArataRandurile attaches the new rows.
    if (FForm)
        FForm->TablaLista = nullptr;
    if (SetParamJob)
    {
        try
        {
            // The stored configuration of this list and version is removed before the server step.
            // A failure is reported, but the run goes on.
            FConnection->ExecuteDirect("begin delete from  QlvAdmin.ListConfig where IDLISTA = " + IntToStr(FID) +
                                       " and  VERLISTA = " + IntToStr(FVer) + "; Commit; end;");
        }
        catch (const std::exception &e)
        {
            listarun::Eroare(*this, e);
        }
        // InitSec returns false under SetParamJob, so Init gives false here even when InitDB2
        // succeeded. Callers cannot read that as a failed job.
        return InitDB2(false) && InitSec();
    }
    if (IsLoadedFromDisk)
    {
        InitFromFile();
        return InitSec();
    }
    // a final table already in the depot has nothing for the worker to compute: it is read at once
    if (OnThread && TemporarDepozitatFinal)
        return InitDB2(false) && InitSec();
    if (OnThread)
    {
        if (FForm)
            FForm->BWaitHint = FForm->HintLista;
        // With a stored raw table the first step is already done, so the worker starts from the
        // final table.
        if (TemporarDepozitatBrut)
            GetTemporarFinal(false);
        else
            GetDateBruteLista(false);
        // True means only that the work was handed over. The rows are not there yet, and InitSec
        // has not been called on this path.
        return true;
    }
    return InitDB2(false) && InitSec();
}

bool TQlvLista::InitPrim()
{
    THourGlass clepsidra;
    // A reference, so the changes made below are seen by the later steps through InitVar.
    TInitVar &a = InitVar;
    InitDB2Var.FaraFiltru = IsListareDetalii;
    FUserList = a.BUserList;
    FExpertList = a.BExpertList;
    FCustomView = a.CustomViewName;
    // This value is a switch passed in place of a total option. It is turned into FaraJurnal and
    // cleared, so that it does not reach FFaraTotal.
    if (a.fara_total == "BalantaFaraJurnal")
    {
        FaraJurnal = true;
        a.fara_total.clear();
    }
    // Taken before the forced depot below replaces the procedure name with "x".
    JOB_ProcName = a.procname;
    bool ok = true;
    // Lists with a non-negative ID need the lowest bit of Drepturi. Negative IDs are not checked
    // here.
    if (FID >= 0 && !(InitDB2Var.Drepturi & 1))
    {
        if (Quelvar_DeskTopApp)
            MessageAccesDenied("LISTE_" + IntToStr(InitDB2Var.idDrepturi));
        ok = false;
    }
    if (ok && FortareUltimulDepozit)
    {
        CodJob1 = 0;
        // The depot name goes into both structures, since SetFTmpTable below takes its name from
        // InitVar.
        InitDB2Var.TmpName = a.tmptable = NumeDepozitOracle;
        FObsListaJob = "??";
        FInvisibleMode = true;
        a.procname = "x";
    }
    if (!ok)
        return false;
    // a long run must not let the server session lapse
    if (Quelvar_DeskTopApp && QlvMainFrm)
        QlvMainFrm->ForceKeepAlive();
    // the server, or a result saved earlier; abandoning the choice abandons the run
    if (Quelvar_DeskTopApp && FID >= 0 && !GetProviderLista(a.NumeDepozitare))
        return false;
    // Comes after the rights and the choice of source, so an abandoned run does not use up the
    // one-time safe mode.
    listarun::ModurileRularii(*this);

    FFaraTotal = a.fara_total;
    if (FID >= 0 && !ListaPeCoduri(FID))
        CeAmSelectat = IntervalListare(AnLucru(), LunaLucru(), 0, 0, 0, 0, 0, 0);
    if (ListaPeCoduri(FID))
        AddParam("CoduriSelectie", Get_From_TMP_MANEVRA());
    if (IsLoadedFromDisk)
    {
        // the saved result brings its own title, filter text, columns and parameters
        FDisplayName = a.tmptable;
        // The period text set above does not apply to a saved result. LoadHeader then also fills
        // dskTitlu, which InitFromFile shows later.
        CeAmSelectat.clear();
        Prenume.clear();
        LoadHeader(dskTitlu, dskFiltru);
    }
    else
    {
        // The standard definitions declare the columns and parameters of the lists they know; a list they do
        // not know was declared by its caller. A cancelled selection abandons the run.
        if (FID >= 0 && !FUserList && !FExpertList && TQlvListeFP::Cunoscuta(FID) &&
            !TQlvListeFP::AddFieldsAndParams(this))
            return false;
        if (Qlv_SkipListe)
            return false;
        // The raw data were computed earlier, so the job's own total option and selection text
        // take precedence over the present ones.
        if (TemporarDepozitatBrut)
        {
            if (!Job_FaraTotal.isEmpty())
                FFaraTotal = Job_FaraTotal;
            if (!Job_CeAmSelectat.isEmpty())
                CeAmSelectat = Job_CeAmSelectat;
            else if (JOB_DataIni + JOB_DataFin > 0)
            {
                // No text was stored, so it is rebuilt from the job's dates, passed as day, month,
                // year. With 45292 and 45322 the period runs from 1, 1, 2024 to 31, 1, 2024.
                int a1 = 0, l1 = 0, z1 = 0, a2 = 0, l2 = 0, z2 = 0;
                DecodeDate(TDateTime(JOB_DataIni), a1, l1, z1);
                DecodeDate(TDateTime(JOB_DataFin), a2, l2, z2);
                CeAmSelectat = IntervalListare(AnLucru(), LunaLucru(), z1, l1, a1, z2, l2, a2);
            }
        }
        SetFTmpTable(a.tmptable);
        // Asked for only when the list's definitions have not added dynamic columns themselves.
        if (DinamicColls->Count() == 0)
            GetDinamicColls(a.tmptable);
        listarun::ColoaneStandard(*this, !ListaPeCoduri(FID));
        FProcName = a.procname;
    }
    // The working period is fixed at the start, so InitSec compares the right month even if the
    // user changes the period during a long run.
    AnCreare = AnLucru();
    LunaCreare = LunaLucru();
    // An existing window is reused, and the quiet modes create none. This is why FForm is tested
    // before each use.
    if (!FForm && !AfisareQuiet && !ListareQuiet && !QuietMode)
        CreateForm(a.LikeDocument);
    {
        // The name shows the position in the connection list, for example SQLConnection(2). A
        // connection of another type or not in the list is shown as MAIN.
        auto *pc = dynamic_cast<TConnectionInstance *>(FConnection);
        int index = -1;
        if (pc && Qlv32_ConnectionList)
            for (int i = 0; i < Qlv32_ConnectionList->Count(); ++i)
                if (Qlv32_ConnectionList->Connections(i) == pc)
                    index = i;
        ConnectionName = index < 0 ? String("SQLConnection(MAIN)") : "SQLConnection(" + IntToStr(index) + ")";
    }
    if (FForm)
        FForm->Inregistrari = 0;
    BagaLWorkCaption("Primary init...");
    LoadConfig();
    InitFormatting();
    FiltruAlerta.clear();
    // A detail listing skips this and leaves GetFiltrareBuffer as it was.
    if (!InitDB2Var.FaraFiltru)
        GetFiltrareBuffer = GetFiltrare(false);
    if (FForm)
        FForm->BWaitHint = FForm->HintLista;
    return true;
}

void listarun::ArataRandurile(TQlvLista &L)
{
    // The fields, filter and header texts are prepared before the grid receives the dataset and
    // builds its columns. Without a window or grid, the preparation still runs.
    if (L.FForm)
    {
        L.FForm->TablaLista = L.FDataSet;
        L.FForm->GrilaLista = L.FGrid;
        L.FForm->InitUpDown();
    }
    L.Bloc->InitFields();
    L.CompleteazaCampuri();
    L.BuildFilter();
    L.ParseHeaders();
    if (TQlvLGrid *g = L.FGrid)
    {
        g->SetDataSet(L.FDataSet);
        g->InitColumns3(true);
        if (!g->MessageNullGroup.isEmpty() && !g->MessageNullGroupDone)
        {
            // The mark is set before the message appears, so a second display of the same rows
            // stays silent.
            g->MessageNullGroupDone = true;
            L.ListMultiLangMsgDlg(g->MessageNullGroup, "Eroare", mtWarning, true);
        }
    }
}

bool TQlvLista::InitSec()
{
    // No display work in these modes. The early return also leaves InUpdate unchanged, as it is
    // cleared only near the end.
    if (QuietMode || SetParamJob)
        return false;
    BagaLWorkCaption("Finish init...");
    CalcRowHeights();
    listarun::ArataRandurile(*this);
    if (FGrid)
    {
        // SOLD columns depend on the order of the rows, so the user is warned and then shown the
        // grouping and sorting rules in force.
        if (FGrid->TrebuieMesajSold)
        {
            ListMultiLangMsgDlg("Aceasta este o lista speciala la care schimbarea##sortarii implicite poate face "
                                "neutilizabile coloanele de tip SOLD.#",
                                "Atentie", mtWarning, true);
            ListMultiLangMsgDlg(MlFormat("Regula de grupare: %s#____________##Regula de sortare:%s#",
                                         {MakeDisplayName(StandardGroups), MakeDisplayName(FSortColsOverride)}),
                                "Atentie", mtWarning, true);
        }
    }
    if (FInspectorForm)
        FInspectorForm->SetupGroups();
    if (PrintareQuiet)
    {
        CalcRowHeights();
        // The dialog has no owner and is freed at the end of this block. It must be given the list
        // before it prints.
        std::unique_ptr<TMPrintDialog> d(NewForm<TMPrintDialog>(nullptr, Conn(), dynamic_cast<TKConst *>(FKConst)));
        d->SetLista(this);
        d->ExecuteForPrinting();
    }
    if (FForm && Centralizat)
        FForm->SetInfo("Ok." + FForm->Filtru);
    if (FForm)
        FForm->PrepareGFilter();
    InUpdate = false;
    // The range check protects the Luni index, as the month is 0 when no working period was set.
    // March 2024 gives "Mar2024".
    if (!BalaEtalon.isEmpty() && !Quelvar_JurnalSlim && LunaCreare >= 1 && LunaCreare <= 12)
        CompareBalanta(String(Luni[LunaCreare - 1]) + IntToStr(AnCreare), false);
    return true;
}
