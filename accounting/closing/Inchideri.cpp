// The month-end closing run and the refresh of carried-forward balances.
#include "accounting/closing/Inchideri.h"

#include "accounting/closing/CBaseInk.h"
#include "accounting/closing/CoerentaRep.h"
#include "accounting/closing/ContEchiv.h"
#include "documents/posting/JurnRefac.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"
#include "lists/Lista.h"
#include "sales/contracts/PrelungireContracte.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvClock.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/Connection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <memory>

namespace
{
// Carriage return used to break the lines of the SQL texts below; between SQL words it counts as
// plain white space.
const QChar CR(13);
// Run after the working month is set and before the steps that depend on it: on each pass over the
// open months, at the start of the balance refresh and before each journal is rebuilt.
const char *const SqlConfigLuna = "BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;";

String Ml(const char *Nume, const char *Implicit)
{
    return TextModul("Ml", Nume, Implicit);
}

void Executa(const String &Sql)
{
    Qlv32_MainSQLConnection->ExecuteDirect(Sql);
}

// Only the name is passed, no month: callers such as DoRefacereSolduriStocuri put the month on the
// server with SetLuniOnServer first.
void Procedura(const String &Nume)
{
    ExecStoredProc(Nume);
}

// Null when there is no Application object, so callers hand the result on without testing it
// themselves.
TWinControl *FereastraPrincipala()
{
    return Application ? Application->MainForm() : nullptr;
}

// A step that shows the wait clock over the desktop client's main window while it runs.
void CuCeas(const std::function<void()> &Pas)
{
    if (Quelvar_DeskTopApp)
        ShowClock(FereastraPrincipala(), nullptr, nullptr, String(), nullptr);
    // A local object hides the clock in its destructor, so it also goes away when Pas throws. Both
    // ends test Quelvar_DeskTopApp, which keeps show and hide paired.
    struct Ascunde
    {
        ~Ascunde()
        {
            if (Quelvar_DeskTopApp)
                HideClock();
        }
    } ascunde;
    Pas();
}

void Cursor(TCursor c)
{
    if (Screen)
        Screen->SetCursor(c);
}

// One running number per month, so months compare and count across years: December 2023 gives 2023
// * 12 + 12 = 24288 and January 2024 gives 24289. The SQL below builds the same number as AN * 12
// + LUNA, so the two formulas must change together.
int32_t CodLuna(const TAnLuna &l)
{
    return l.An * 12 + l.Luna;
}

// Inverse of CodLuna. The 1 is taken off before dividing because months run from 1 to 12: 24288
// gives 24287 / 12 = 2023 and 24287 % 12 + 1 = 12, where a plain division would give year 2024 and
// month 0.
TAnLuna LunaDinCod(int32_t c)
{
    return {(c - 1) / 12, (c - 1) % 12 + 1};
}

void Urma(const String &S)
{
    MsgHolderTrace(S, String());
}

// The refresh of previous balances over the open months: Pasi runs for every month from the current one up to
// the one before the working month.
void ActualizPrecedente(TWinControl *aCtrl, const String &Intrebare, const std::function<void()> &Pasi)
{
    // Does nothing outside the desktop client, when no month object exists, when no month lies
    // between the current and the working one, or when the user does not answer yes.
    if (!Quelvar_DeskTopApp || !g_AnLuna)
        return;
    if (CodLuna(g_AnLuna->Curent()) >= CodLuna(g_AnLuna->Lucru()))
        return;
    if (MultiLangMsgDlg(Intrebare, String(), mtInformation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        return;
    ShowClock(aCtrl, nullptr, nullptr, String(), nullptr);
    FaraIniClock = true;
    Cursor(crHourGlass);
    // Copied before the loop, because the loop overwrites the working month; the copy serves both
    // as the loop's end and as the value to put back.
    const TAnLuna lucru = g_AnLuna->Lucru();
    // Puts back the working month, the cursor and the clock however the function ends, so a
    // failing step does not leave the user in one of the earlier months.
    struct Final
    {
        TAnLuna lucru;
        ~Final()
        {
            g_AnLuna->SetLucru(lucru);
            Cursor(crDefault);
            FaraIniClock = false;
            HideClock();
        }
    } final{lucru};
    TInchideri inchideri;
    // Oldest month first, so from the second pass on, the month set as previous on the server has
    // already been refreshed. With current month November 2024 and working month February 2025,
    // the codes 24299 to 24301 are run: November, December and January.
    for (int32_t c = CodLuna(g_AnLuna->Curent()); c < CodLuna(lucru); ++c)
    {
        const TAnLuna l = LunaDinCod(c);
        // The working month moves before the configuration call and the steps, so that all of them
        // see the month of this pass.
        g_AnLuna->SetLucru(l);
        Executa(SqlConfigLuna);
        inchideri.SetLuniOnServer(l.An, l.Luna);
        Pasi();
    }
}
} // namespace

// Puts both the month and the one before it on the server. The previous month is worked out first
// into FAnPrec and FLunaPrec, which the last call then sends.
void TInchideri::SetLuniOnServer(int32_t An, int32_t Luna)
{
    GetPriorAnLuna(An, Luna, FAnPrec, FLunaPrec);
    SetLunaTemp(An, Luna);
    SetLunaPrecedenta(FAnPrec, FLunaPrec);
}

// ---- one-procedure steps ----

void TInchideri::Make_Sold_CasaBanca() { Procedura("PKG_INCHIDERI.MAKE_SOLD_BANK"); }
void TInchideri::Make_Sold_Pers() { Procedura("PKG_INCHIDERI.MAKE_SOLD_PERS"); }
void TInchideri::Make_Sold_Pers_sub() { Procedura("PKG_INCHIDERI.MAKE_SOLD_PERS_SUB"); }
void TInchideri::Make_Sold_Part() { Procedura("PKG_INCHIDERI.MAKE_SOLD_PART_EXT"); }
void TInchideri::Make_Sold_Part_Sub() { Procedura("PKG_INCHIDERI.MAKE_SOLD_PART_SUB_EXT"); }
void TInchideri::Make_Rest_ObligPIF() { Procedura("PKG_INCHIDERI.MAKE_REST_OBLIGPIF_LUNA"); }
void TInchideri::Make_Stoc_Luna() { Procedura("PKG_INCHIDERI.MAKE_STOC_LUNA_EXT"); }
void TInchideri::Make_StocVal_Luna() { Procedura("PKG_INCHIDERI.MAKE_STOCVAL_LUNA"); }
void TInchideri::Make_PMP_Luna() { Procedura("PKG_INCHIDERI.MAKE_PMP_LUNA"); }
void TInchideri::DoRefacereStocuriLaMoment() { Procedura("PKG_INCHIDERI.MAKE_STOC_MOMENT"); }
// From here on the steps go through CuCeas and show their own clock; the plain ones above leave
// that to their caller.
void TInchideri::Make_Mifix() { CuCeas([] { Procedura("PKG_INCHIDERI.MAKE_MIFIX"); }); }
void TInchideri::Make_CheltAvans() { CuCeas([] { Procedura("PKG_INCHIDERI.MAKE_CHELTAVANS"); }); }
void TInchideri::Make_AvizInt_Luna() { CuCeas([] { Procedura("PKG_INCHIDERI.MAKE_AVIZINT_LUNA"); }); }
void TInchideri::Make_Comanda1_Luna() { CuCeas([] { Procedura("PKG_INCHIDERI.MAKE_COMANDA1_LUNA"); }); }
void TInchideri::Make_AvizIes_Luna() { CuCeas([] { Procedura("PKG_INCHIDERI.MAKE_AVIZIES_LUNA"); }); }
void TInchideri::Make_Rulaje_NCont() { CuCeas([] { Procedura("PKG_INCHIDERI.MAKE_RULAJE_NCONT"); }); }

// ---- the closing run ----

void TInchideri::DoInchidere()
{
    // The balance refresh and the fixed asset check belong to the month being closed, so both must
    // run before the current month is advanced.
    DoRefacereSolduriStocuri();
    CheckVanzariMijloaceFixe();
    // From here on the run works on the new month: the current month moves, the working month
    // follows it, and the server gets the pair before any procedure is called. Swapping these
    // lines would make the later steps write to the wrong month.
    g_AnLuna->NextLunaCurenta();
    g_AnLuna->SetLucru(g_AnLuna->Curent());
    SetLuniOnServer(g_AnLuna->Lucru().An, g_AnLuna->Lucru().Luna);
    if (KConst)
        KConst->ResetValues();
    // Each trace is written before its step starts, so if the run stops, the last name traced is
    // the step that was under way.
    Urma("MakeRulajeNCont");
    Make_Rulaje_NCont();
    Urma("Make_Mifix");
    Make_Mifix();
    Urma("JurnalMifix");
    RefacereJurnalMifix();
    Urma("MAkeCheltAvans");
    Make_CheltAvans();
    Urma("JurnalCheltAvans");
    // Argument 0 rebuilds the journal of document type 52, and the call with 1 below that of type
    // 106.
    RefacereJurnalCheltAvans(0);
    Urma("JurnalVenitAvans");
    RefacereJurnalCheltAvans(1);
    Urma("Refacere rulaje luna");
    Refacere_Rulaje_Luna(true);
    Urma("CoerentaSoldAnalitice");
    Check_Coerenta_Sold_Analitice();
    Urma("CoerentaRepartizSold");
    Check_Coerenta_Repartiz_sold();
    Urma("PrelungireContrAbon");
    DoPrelungireContrAbon();
    Urma("End DoInchidere");
}

void TInchideri::DoRefacereSolduriStocuri()
{
    ShowClock(FereastraPrincipala(), nullptr, nullptr, String(), nullptr);
    // Hides the clock on each way out, including a procedure that throws halfway through the list.
    struct Ascunde
    {
        ~Ascunde() { HideClock(); }
    } ascunde;
    // Configuration and months go to the server before the list, since its procedures are called
    // by name only.
    Executa(SqlConfigLuna);
    SetLuniOnServer(g_AnLuna->Lucru().An, g_AnLuna->Lucru().Luna);
    SetCodPartSoldAnalizat(0);
    for (const char *p : {"PKG_INCHIDERI.MAKE_SOLD_BANK", "PKG_INCHIDERI.MAKE_SOLD_PERS",
                          "PKG_INCHIDERI.MAKE_SOLD_PERS_SUB", "PKG_INCHIDERI.MAKE_SOLD_PART_EXT",
                          "PKG_INCHIDERI.MAKE_SOLD_PART_SUB_EXT", "PKG_INCHIDERI.MAKE_STOC_LUNA_EXT",
                          "PKG_INCHIDERI.MAKE_STOCVAL_LUNA", "PKG_INCHIDERI.MAKE_PMP_LUNA",
                          "PKG_INCHIDERI.MAKE_REST_OBLIGPIF_LUNA"})
        Procedura(p);
    Make_AvizInt_Luna();
    Make_AvizIes_Luna();
}

void TInchideri::DoRefacereConturi(int32_t An, int32_t Luna)
{
    // The months are sent even when the function then returns early. The test that follows looks
    // at the working month, not at An and Luna: in the initial month neither the turnovers nor the
    // two checks are run.
    SetLuniOnServer(An, Luna);
    if (CodLuna(g_AnLuna->Lucru()) == CodLuna(g_AnLuna->Initial()))
        return;
    Make_Rulaje_NCont();
    Check_Coerenta_Sold_Analitice();
    Check_Coerenta_Repartiz_sold();
}

void TInchideri::DoPrelungireContrAbon() { PrelungireContracte(true); }

// Lists the objects of fixed assets started in the working month whose stock row also appears on
// an operated, not cancelled issue of type 14, 19 or 20 in that month, and whose remaining stock
// is below the quantity of fixed asset rows in state 1 or 2. With 3 units started and 2 left, 2 <
// 3 reports the object; with 3 left it does not. A missing sum counts as 0.
void TInchideri::CheckVanzariMijloaceFixe()
{
    const String c = IntToStr(CodLuna(g_AnLuna->Lucru()));
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(
        "SELECT DISTINCT O.DENUMIRE FROM <OWNER>.MIFIX M, <OWNER>.MIFIX1 M1, <OWNER>.NIRSTOC NS, <OWNER>.NARTOBJ O" +
        String(CR) + " WHERE M.TIP = 'MF' AND M1.CODMIFIX = M.CODMIFIX AND M1.ANSTART * 12 + M1.LUNASTART = " + c +
        String(CR) + "   AND NS.CODNIRSTOC = M1.CODNIRSTOC AND O.CODOBIECT = NS.CODOBIECT" + String(CR) +
        "   AND EXISTS (SELECT 1 FROM <OWNER>.LIVR1 L1, <OWNER>.LIVR L, <OWNER>.IESIRI I" + String(CR) +
        "                WHERE L1.CODNIRSTOC = NS.CODNIRSTOC AND L.CODLIVR = L1.CODLIVR AND I.CODIES = L.CODIES" +
        String(CR) + "                  AND I.OPERAT = 1 AND I.ANULAT = 0 AND I.TIPDOC IN (14, 19, 20)" +
        String(CR) + "                  AND I.AN * 12 + I.LUNA = " + c + ")" + String(CR) +
        "   AND COALESCE((SELECT SUM(NL.REST) FROM <OWNER>.NIRLUNA NL WHERE NL.CODNIRSTOC = NS.CODNIRSTOC" +
        String(CR) + "                  AND NL.AN * 12 + NL.LUNA = " + c + "), 0) <" + String(CR) +
        "       COALESCE((SELECT SUM(X.CANT) FROM <OWNER>.MIFIX1 X WHERE X.CODNIRSTOC = NS.CODNIRSTOC" + String(CR) +
        "                  AND X.STARE IN (1, 2) AND X.ANSTART * 12 + X.LUNASTART = " + c + "), 0)" + String(CR) +
        " ORDER BY O.DENUMIRE");
    q.Open();
    const String titlu = Ml("mlNuAiRezolvatVanzarediminuareMijlocFix", "Nu ai rezolvat vanzare/diminuare mijloc fix");
    // One message for each object name. They only inform: the closing goes on after the last one,
    // and an empty result shows nothing.
    for (q.First(); !q.Eof(); q.Next())
        MultiLangMsgDlg(titlu + "##" + q.Fields(0)->AsString(), String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

void TInchideri::Check_Coerenta_Sold_Analitice()
{
    ShowClock(FereastraPrincipala(), nullptr, nullptr, String(), nullptr);
    std::unique_ptr<TECoerRepSold> f;
    // Declared after f, so it is destroyed first: the form is freed, then the clock hidden,
    // whether the loop ends or something throws.
    struct Final
    {
        std::unique_ptr<TECoerRepSold> &f;
        ~Final()
        {
            f.reset();
            HideClock();
        }
    } final{f};
    f = std::make_unique<TECoerRepSold>(nullptr);
    // The global must point to the form before the first check, and the form lives only until this
    // function ends.
    ECoerRepSold = f.get();
    const String intrebare =
        Ml("mlExistaIncoerenteInRepartizarileSoldurilorrulajelorPeAnaliticileNouCreateInAceastaLunaCorectq",
           "Exista incoerente in repartizarile soldurilor/rulajelor pe analiticile nou create in aceasta luna !## "
           "Corectezi repartizarile ?");
    // The check is repeated after each correction, so the loop ends only when nothing is left to
    // correct or the user declines. Declining brings a warning about wrong balances, but does not
    // stop the closing.
    while (f->ExistaIncoerente())
    {
        if (MultiLangMsgDlg(intrebare, String(), mtInformation, taCenter, {mbYes, mbNo}, mbYes, 0) != mrYes)
        {
            MultiLangMsgDlg(Ml("mlIncoerenteleVorCreaSolduriEronateInBalanteleContabile",
                               "Incoerentele vor crea solduri eronate in balantele contabile !!"),
                            String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
            break;
        }
        // A single incoherence is resolved directly, without showing the form; with several, the
        // user works through them in the modal form.
        if (f->Incoerente->RecordCount() == 1)
            f->RezolvaIncoerenta();
        else
            f->ShowModal();
    }
}

// Compares each old account's January balance with the sum of the shares given to its new
// accounts, over eight value columns. An old balance of 100 split as 60 and 30 gives 100 <> 90 and
// is reported. An old account without a balance row drops out through the inner join.
void TInchideri::Check_Coerenta_Repartiz_sold()
{
    const String an = IntToStr(g_AnLuna->Lucru().An);
    String diferente;
    // Builds one condition per column joined by OR, the first without a leading OR. COALESCE is
    // needed because comparing with NULL is never true in SQL, which would hide a difference
    // against a missing value. A new column must also be added to the sums in the subquery.
    for (const char *col : {"SOLDID", "SOLDIC", "SOLDVID", "SOLDVIC", "SOLDI_IFRS", "SOLDVI_IFRS", "SOLDI_GRUP",
                            "SOLDVI_GRUP"})
        diferente += String(diferente.isEmpty() ? "" : " OR ") + "COALESCE(S." + col + ", 0) <> COALESCE(A_PG." +
                     col + ", 0)";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(
        "SELECT COUNT(*) FROM <OWNER>.NCONTECHIV E" + String(CR) +
        "  JOIN <OWNER>.NCONTSOLD S ON S.CODCONT = E.CONTVECHI AND S.AN = E.AN AND S.LUNA = E.LUNA" + String(CR) +
        "  LEFT JOIN (SELECT CONTVECHI, SUM(SOLDID) AS SOLDID, SUM(SOLDIC) AS SOLDIC, SUM(SOLDVID) AS SOLDVID," +
        " SUM(SOLDVIC) AS SOLDVIC, SUM(SOLDI_IFRS) AS SOLDI_IFRS, SUM(SOLDVI_IFRS) AS SOLDVI_IFRS," +
        " SUM(SOLDI_GRUP) AS SOLDI_GRUP, SUM(SOLDVI_GRUP) AS SOLDVI_GRUP FROM <OWNER>.NCONTECHIV WHERE AN = " + an +
        " GROUP BY CONTVECHI) A_PG ON A_PG.CONTVECHI = E.CONTVECHI" + String(CR) + " WHERE E.LUNA = 1 AND E.AN = " +
        an + " AND (" + diferente + ")");
    q.Open();
    // The count is of share rows, not accounts, so one faulty account with two new accounts gives
    // 2; only zero or not matters.
    if (q.Fields(0)->AsInteger() <= 0)
        return;
    const String intrebare =
        Ml("mlExistaIncoerenteInRepartizarileDeSolduriInNoulPlanDeConturi",
           "Exista incoerente in repartizarile de solduri in noul plan de conturi !") +
        "##" +
        Ml("mlIncoerenteleVorCreaSolduriEronateInBalanteleContabile",
           "Incoerentele vor crea solduri eronate in balantele contabile !!") +
        "##" + Ml("mlCorectezi", "Corectezi ?");
    // Unlike the check of the analytic accounts, this one is not repeated after the correction
    // window closes.
    if (MultiLangMsgDlg(intrebare, String(), mtInformation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes)
        DoEchivalariSolduri();
}

// Rebuilds the journal rows of one document type in the working tables, then replaces the month's
// rows of that type in JURNAL and JURNAL1. Type 36 takes the fixed asset path; any other goes
// through RefacereCheltAvans, with 1 for type 106 and 0 otherwise.
void TInchideri::RefacereSiSalvare(int32_t TipDoc)
{
    InitProgress(Application ? Application->MainForm() : nullptr, nullptr, nullptr,
                 Ml("mlRefacereJurnal", "Refacere jurnal"), false);
    auto refacere = std::make_unique<TRefacereJurnal>(trjAll);
    if (TipDoc == 36)
        Cursor(crHourGlass);
    // Closes the progress window and restores the cursor on both the normal and the failing path;
    // it runs after the catch block, so the error message appears first.
    struct Final
    {
        ~Final()
        {
            CloseProgress();
            Cursor(crDefault);
        }
    } final;
    try
    {
        Executa(SqlConfigLuna);
        if (TipDoc != 36)
            Cursor(crHourGlass);
        // the month's rows of the kind are replaced whole or left as they were
        TTransactionGuard tranzactie(*Qlv32_MainSQLConnection);
        if (TipDoc == 36)
            refacere->RefacereMifix();
        else
            refacere->RefacereCheltAvans(TipDoc == 106 ? 1 : 0);
        const TAnLuna l = g_AnLuna->Lucru();
        // Shared by both deletes, so the two tables lose the same set: year, month and document
        // type.
        const String unde = " WHERE AN = " + IntToStr(l.An) + " AND LUNA = " + IntToStr(l.Luna) +
                            " AND TIPDOC = " + IntToStr(TipDoc);
        Executa("DELETE FROM JURNAL" + unde);
        // the permanent tables' columns are not in the working tables' order: both lists are named
        const String coloaneJ = "CODDOC, TIPDOC, INDEXLOCAL, CONTD, CONTC, GEST, VALOARE, VALOAREV, OBS, AN, LUNA, "
                                "SUBUNITATEA, DATADOC, DOCUMENT, CODCENTRU, VALOAREGRUP, CODANALIZANOD, VALOARE_IFRS, "
                                "VALOAREV_IFRS";
        // The whole of TMP_JURNAL is copied without a filter, so it must hold only rows of this
        // type and month, or rows not covered by the delete would be added twice. The key is not
        // copied but drawn from the sequence.
        Executa("INSERT INTO JURNAL (CODJURNAL, " + coloaneJ + ") (SELECT " +
                Sql_GetSeqNextVal("SEQ_JURNAL_CODJURNAL", String()) + ", " + coloaneJ + " FROM TMP_JURNAL)");
        Executa("DELETE FROM JURNAL1" + unde);
        const String coloaneJ1 =
            "CODDOC, TIPDOC, INDEXLOCAL, CODBAZAD, TIPBAZAD, ICONTBAZAD, CODDESCRD, ICONTD, TIPCONTD, ANALITICCONTD, "
            "CODBAZAC, TIPBAZAC, ICONTBAZAC, CODDESCRC, ICONTC, TIPCONTC, ANALITICCONTC, GEST, VALOARE, VALOAREV, OBS, "
            "AN, LUNA, DIRTY, SUBUNITATEA, DATADOC, DOCUMENT, CODCENTRU, VALOAREGRUP, CODANALIZANOD, VALOARE_IFRS, "
            "VALOAREV_IFRS";
        Executa("INSERT INTO JURNAL1 (CODJURNAL1, " + coloaneJ1 + ") (SELECT " +
                Sql_GetSeqNextVal("SEQ_JURNAL1_CODJURNAL1", String()) + ", " + coloaneJ1 + " FROM TMP_JURNAL1)");
        // Must stay last: leaving the block before it undoes the deletes together with the
        // inserts.
        tranzactie.Commit();
    }
    catch (const std::exception &)
    {
        // the guard has undone the save; the closing goes on with its next step
        MultiLangMsgDlg(Ml("mlEroareLaSalvareJurnalePeServer", "Eroare la salvare jurnale pe server !!"), String(),
                        mtError, taCenter, {mbOK}, mbOK, 0);
    }
}

void TInchideri::RefacereJurnalMifix()
{
    RefacereSiSalvare(36);
}

void TInchideri::RefacereJurnalCheltAvans(int32_t isVenit)
{
    // 1 selects type 106; any other value falls to 52.
    RefacereSiSalvare(isVenit == 1 ? 106 : 52);
}

// Runs list 130 as part of a closing and compares its result for AnLuna. When the list did not
// run, no comparison is made and the result is true.
bool TInchideri::BalantaOk(const String &AnLuna)
{
    Quelvar_InInchideri = true;
    SetParamJob = false;
    // Clears the flag if a call below throws; on the normal path it is already cleared by hand
    // before the comparison.
    struct Final
    {
        ~Final() { Quelvar_InInchideri = false; }
    } final;
    ExecStoredProc("PKG_LIST_BASE_UTILS.DropJ130");
    auto buton = std::make_unique<TButton>(nullptr);
    buton->SetTag(130);
    // the list runs on the main connection (Quelvar_InInchideri), printing quietly
    TQlvLista lista(130, buton.get(), Application ? dynamic_cast<TForm *>(Application->MainForm()) : nullptr, false,
                    false, Qlv32_MainSQLConnection, true, false, KConst);
    const bool rulat = lista.Init(Qlv32_MainSQLConnection, "TMP_LST_BALANTA", "PKG_LIST_BASE_BALANTA.PROCESSLIST",
                                  "BalantaFaraJurnal", false, String(), false, String(), false);
    if (Application)
        Application->ProcessMessages();
    // The button only lends its tag to the list. It is freed after the pending window messages
    // have been handled.
    buton.reset();
    // Cleared here rather than left to the destructor, so that CompareBalanta already runs with
    // the flag off.
    Quelvar_InInchideri = false;
    return rulat ? lista.CompareBalanta(AnLuna, true) : true;
}

// Lets TToolsInkid compute the closing entries into its three tables, writes these to the server's
// working tables, then calls the procedure that makes the closing from them.
void TInchideri::Make_Inchidere_Conturi(TDataSet *aErrTable, TWinControl *aCtrl1, TWinControl *aCtrl2,
                                        TWinControl *aCtrl3)
{
    TToolsInkid ink(KConst);
    // a pass that could not write its entries leaves the month's previous closing as it was
    if (!ink.MakeJurnRecs(aErrTable, aCtrl1, aCtrl2, aCtrl3, 2))
        return;
    // The 5 matches the RunProgress calls that follow: one for each of the three tables, one
    // before the procedure and one after it. Adding a table changes this number.
    SetProgressMsg("END INCHIDERE CONTURI", 0, 5, " ");
    const std::pair<TDataSet *, const char *> tabele[] = {
        {ink.TmpJurnal.get(), "TMP_JURNAL"}, {ink.TmpJTable.get(), "TMP_JURNAL1"}, {ink.TmpRulaj.get(), "TMP_RULAJ"}};
    for (const auto &[t, nume] : tabele)
    {
        RunProgress(" ");
        // The first table that cannot be saved stops everything with an exception, so the closing
        // procedure is never run on a partly written set.
        if (!_ApplyUpdates(t, nume, Qlv32_MainSQLConnection, false))
            throw Exception(String("Eroare la salvare ") + nume);
    }
    RunProgress(" ");
    ExecStoredProc("PKG_INCHIDERI.MAKE_INCHIDERE_CONTURI");
    RunProgress(" ");
}

void TInchideri::InchideriSqlFinished(TComponent *, int32_t Result, const String &ProcName)
{
    // Only -1 is reported, with the procedure name as the whole message; other results pass
    // silently.
    if (Result == -1)
        MultiLangMsgDlg(ProcName, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// Refreshes the bank balances alone, once per open month, after the user agrees.
void ActualizPrecedenteTrezor(TWinControl *aCtrl)
{
    ActualizPrecedente(aCtrl,
                       Ml("mlExistaLuniDeschisedorestiSaActualizezSoldurilePrecedenteLaTrezorerie",
                          "Exista luni deschise.##Doresti sa actualizez soldurile precedente la trezorerie?#"),
                       [] { Procedura("PKG_INCHIDERI.MAKE_SOLD_BANK"); });
}

// Partner balances take two procedures per month, the general one before the one by subunit, the
// same order as in DoRefacereSolduriStocuri.
void ActualizPrecedentePart(TWinControl *aCtrl)
{
    ActualizPrecedente(aCtrl, "Exista luni deschise.##Doresti sa actualizez soldurile precedente ale partenerilor?#",
                       []
                       {
                           Procedura("PKG_INCHIDERI.MAKE_SOLD_PART_EXT");
                           Procedura("PKG_INCHIDERI.MAKE_SOLD_PART_SUB_EXT");
                       });
}
