// The driver of the month's journal rebuild: a closed month needs none; otherwise the regularisation settings go
// to the server, the accounting constants are frozen, another user's rebuild is waited for, the month's checks
// run and stop the rebuild on what needs the user, and the rebuild object runs; the flags are cleared whatever
// happens.
#include "documents/posting/JurnRefac.h"

#include "accounting/notes/JurnErr.h"
#include "documents/JurnDocs.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

#include <functional>

namespace
{
const QChar CR(13);

TAnLuna Luna()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
}

// Runs its function when the enclosing scope ends, by return or by exception. It is meant to be
// built in place as a local: a copy would run the function a second time.
struct TLaIesire
{
    std::function<void()> f;
    ~TLaIesire() { f(); }
};

void Cursor(TCursor c)
{
    if (Screen)
        Screen->SetCursor(c);
}

// A list of documents the user must see: shown until it is empty, or until it is closed otherwise than with OK.
bool ListaGoala(const String &Sql)
{
    // Each round builds a new query, so documents corrected while the list was open are gone from
    // the next one. OK therefore means "check again", not "ignore": the function returns true only
    // when the query finds nothing.
    for (;;)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Qlv32_MainSQLConnection);
        q.SetSQLText(Sql);
        Cursor(crHourGlass);
        q.Open();
        // The normal cursor returns before the list opens, since the user has to work in it.
        Cursor(crDefault);
        if (q.Eof())
            return true;
        if (!ShowContaErrs(&q, false, true, "?", "?"))
            return false;
    }
}

// Builds the list of regularisation documents of one type that are marked DIRTY = 1 in the working
// month. DISTINCT reduces the journal rows of a document to one line, and the column aliases are
// those ShowContaErrs gets from the error table too.
String Regul(int32_t Tip)
{
    const TAnLuna l = Luna();
    return String("select distinct J.CodDoc, J.TipDoc, J.DataDoc, '...apasa !' as Document, 'Soldul regularizat a fost "
                  "modificat' as Obs, 1 as CodSubunit, ") +
           SQL_DecodeTipdoc("J.TIPDOC") + " AS NumeDoc " + CR + "FROM" + CR + "  <OWNER>.JURNAL1 J" + CR + "WHERE" +
           CR + "  J.AN = " + IntToStr(l.An) + CR + "  AND J.LUNA = " + IntToStr(l.Luna) + CR + "  AND J.TIPDOC = " +
           IntToStr(Tip) + " AND J.DIRTY = 1" + CR + "ORDER BY J.DataDoc, J.TipDoc";
}

bool CheckRegul(const char *Procedura, int32_t Tip)
{
    // The server check goes first, so that documents it marks are already in the first list the
    // user sees.
    qlvtools::CallProc(Procedura, {});
    return ListaGoala(Regul(Tip));
}

void Start(TDateTime t, const String &Eticheta)
{
    MsgHolderTraceForced(FormatDateTime("hh nn:ss:zzz", t) + " Start ", Eticheta);
}

void Sfarsit(TDateTime t, const String &Eticheta)
{
    MsgHolderTraceForced("crono=" + FormatDateTime("nn:ss:zzz", TDateTime(double(Now()) - double(t))) + " End ",
                         Eticheta);
}

// This user's rebuild flag, taken in one server call only when no other user holds one: two users starting
// together cannot both pass.
bool TakeJurnRefacFlag()
{
    // Only an answer of 1 means the flag is now held. Whoever gets it must release it with
    // _SetJurnRefacFlag(0).
    return qlvtools::AsInt0(qlvtools::CallFunc("PKG_GLOBALS.TRY_SET_JURNREFAC_FLG", {})) == 1;
}
} // namespace

// When the constants or this constant are missing, the type sent is 0.
void RefacerePMP()
{
    qlvtools::CallProc("PKG_PMP.UpdatePmp",
                       {int64_t(KConst && KConst->K_TipPMP ? KConst->K_TipPMP->AsInteger() : 0)});
}

// The number is the document type whose dirty documents are listed, so it has to match the type
// that the named procedure checks.
bool CheckRegulLuna() { return CheckRegul("PKG_SERVICE.CHECK_REGUL_LUNA", 46); }
bool CheckRegulPers() { return CheckRegul("PKG_SERVICE.CHECK_REGULPERS_LUNA", 47); }
bool CheckRegulOSS() { return CheckRegul("PKG_SERVICE.CHECK_REGULOSS_LUNA", 108); }
void CheckRegTrezorLuna() { qlvtools::CallProc("PKG_SERVICE.CHECK_REGULTREZOR_LUNA", {}); }

// Lists transfers with OPERAT = 1 that have at least one NIR still at 0. COALESCE treats a null as
// 0 on both sides: a transfer with null is left out, while a NIR with null counts. Two NIRs at 1
// and null give a count of 1, so the transfer is listed; a transfer without any NIR gives 0 and is
// not.
bool CheckTransferuriNeoperate()
{
    const TAnLuna l = Luna();
    return ListaGoala(String("select distinct T.CODTRANSF AS CodDoc, T.TipDoc, T.DataDoc, '...apasa !' as Document, "
                             "'NIR neoperat' as Obs, 1 as CodSubunit, 'NT' AS NumeDoc ") +
                      CR + "FROM" + CR + "  <OWNER>.TRANSF T " + CR + "WHERE" + CR + "  T.AN = " + IntToStr(l.An) +
                      CR + "  AND T.LUNA = " + IntToStr(l.Luna) + CR + "  AND COALESCE(T.OPERAT, 0) = 1" + CR +
                      "  AND T.TIPDOC = 12 AND (SELECT COUNT(*) FROM <OWNER>.NIR N WHERE N.CODTRANSF = T.CODTRANSF "
                      "AND COALESCE(N.OPERAT, 0) = 0 ) > 0" +
                      CR + "ORDER BY T.DataDoc, T.TipDoc");
}

// Type 36 is handled apart because its CODDOC is a MIFIX1 key; the second half lists CODNIRSTOC in
// its place, and only for records that start in the working month. A union takes its column names
// from the first half, so that value arrives as CodDoc. The halves exclude each other on TIPDOC,
// so UNION ALL repeats no document.
bool CheckDirty2()
{
    const TAnLuna l = Luna();
    const String an = IntToStr(l.An), luna = IntToStr(l.Luna);
    const String coloane = String("'...apasa !' as Document, 'Necesita [Modific]/[Salvez]' as Obs, J.Subunitatea "
                                  "CodSubunit, ") +
                           SQL_DecodeTipdoc("J.TIPDOC") + " AS NumeDoc " + CR + "FROM" + CR;
    return ListaGoala(String(" SELECT * FROM ( ") + CR + "select distinct J.CodDoc, J.TipDoc, J.DataDoc, " + coloane +
                      "  <OWNER>.JURNAL1 J" + CR + "WHERE" + CR + "  J.AN = " + an + CR + "  AND J.LUNA = " + luna +
                      CR + "  AND J.DIRTY = 2 " + CR + "  AND J.TIPDOC <> 36 " + CR + " UNION ALL  " + CR +
                      "select distinct MFIX.CODNIRSTOC, J.TipDoc, J.DataDoc, " + coloane + "  <OWNER>.JURNAL1 J " +
                      CR + "  JOIN  <OWNER>.MIFIX1 MFIX ON MFIX.CODMIFIX = J.CODDOC " + CR + "WHERE" + CR +
                      "  J.AN = " + an + CR + "  AND J.LUNA = " + luna + CR + "  AND MFIX.anstart = " + an + CR +
                      "  AND MFIX.lunastart = " + luna + CR + "  AND J.DIRTY = 2 " + CR + "  AND J.TIPDOC = 36 " +
                      CR + " ) A_PG  " + CR + " ORDER BY DataDoc, TipDoc");
}

// Settings go to the server first, then comes the confirmation, then one of two paths that differ
// in how they hold off other users and which checks they run. Both end in the same rebuild object.
bool MakeJurnal(TTipRefacJurn aTipRefacere, TWinControl *aCtrl1, TWinControl *aCtrl2, TWinControl *aCtrl3,
                bool RefacereDinService)
{
    // A closed month returns before the progress display and the freeze are set up, so there is
    // nothing to undo.
    if (LunaInchisa())
        return true;
    InitProgress(aCtrl1, aCtrl2, aCtrl3, "Refacere jurnal", false);
    if (KConst)
    {
        // The constants follow two conventions. For CRegAvize and CRegCEC only 1 switches the
        // option on; for CRegLitigii, CRegAvansFact and CRegGarantii only 2 switches it off. A
        // value of 0 therefore sends 0 for CRegAvize but 1 for CRegLitigii.
        SetInclusivAvize(KConst->GetConstObj("CRegAvize", true)->AsInteger() == 1 ? 1 : 0);
        SetInclusivLitigii(KConst->GetConstObj("CRegLitigii", true)->AsInteger() == 2 ? 0 : 1);
        SetInclusivCecuri(KConst->GetConstObj("CRegCEC", true)->AsInteger() == 1 ? 1 : 0);
        SetInclusivAvansFact(KConst->GetConstObj("CRegAvansFact")->AsInteger() == 2 ? 0 : 1);
        SetInclusivGarantii(KConst->GetConstObj("CRegGarantii")->AsInteger() == 2 ? 0 : 1);
        const double marja = KConst->GetConstObj("MarjaRegAvize")->AsFloat();
        // A margin of zero is taken as not configured and is not sent.
        if (marja != 0)
            SetMarjaRegAvize(marja);
        KConst->SetFreezeConta(true);
    }
    // Declared directly after the freeze, so every later return, including a refused confirmation
    // or a failed check, unfreezes the constants and closes the progress display.
    const TLaIesire dezgheata{[]
                              {
                                  if (KConst)
                                      KConst->SetFreezeConta(false);
                                  CloseProgress();
                              }};
    // Only a complete rebuild asks, and Cancel is the default button. Any answer other than OK
    // ends the call with false before anything is rebuilt.
    if (!SkipAllMessages && aTipRefacere == trjAll)
    {
        if (MultiLangMsgDlg("Aceasta optiune e necesara in cazuri grave de avarie.##Daca e MUSAI sa folosesti "
                            "refacerea, e de preferat##sa o lansezi local, deoarece traficul pe retea e foarte mare.##"
                            "Esti sigur ca e nevoie de refacere completa jurnal ?",
                            "JURNAL de inregistrari contabile", mtInformation, taCenter, {mbOK, mbCancel}, mbCancel,
                            0) != qmrOk)
            return false;
        SetProgressMsg("Reset configurari contabile...", 0, 2, " ");
        RunProgress(" ");
    }
    // Reset on every call, so a value set by a service run does not carry over into one started by
    // a user.
    Service_CentreC = false;
    if (RefacereDinService)
        Service_CentreC = GetFlagOk("Service_CC.dat", true);
    const TAnLuna l = Luna();
    struct Pas
    {
        const char *Eticheta;
        std::function<bool()> Verifica;
        bool Opreste;
    };
    // The last field decides whether a false answer ends the rebuild. Unposted transfers are shown
    // to the user, but leaving that list unresolved does not stop the run; an unresolved
    // regularisation list does.
    const Pas pasi[] = {
        {"Refacere PMP", [] { RefacerePMP(); return true; }, false},
        {"Verificare Regularizare lunara", CheckRegulLuna, true},
        {"Verificare Regularizare CASA/BANCA lunara", [] { CheckRegTrezorLuna(); return true; }, false},
        {"Verificare regularizari personal", CheckRegulPers, true},
        {"Verificare regularizari TVA OSS", CheckRegulOSS, true},
        {"Transferuri neoperate``", CheckTransferuriNeoperate, false},
    };
    auto verificari = [&pasi](bool CuProgres)
    {
        for (const Pas &p : pasi)
        {
            LastOperation = p.Eticheta;
            const TDateTime t = Now();
            Start(t, p.Eticheta);
            // The transfers step is recognised by its label, so this text must stay identical to
            // the one in the array, closing marks included.
            if (CuProgres && String(p.Eticheta) != "Transferuri neoperate``")
            {
                SetProgressMsg(p.Eticheta, 0, 2, " ");
                RunProgress(" ");
            }
            const bool ok = p.Verifica();
            // The end is traced before the result is examined, so a check that stops the rebuild
            // still leaves its duration in the trace.
            Sfarsit(t, p.Eticheta);
            if (!ok && p.Opreste)
                return false;
        }
        return true;
    };
    // A new rebuild object is made for each run, because its constructor empties the working
    // tables. It is destroyed before the guards of the calling path release the cursor and the
    // flags.
    auto refacere = [&]
    {
        TRefacereJurnal r(aTipRefacere);
        return r.DoRefacereJurnal(aCtrl1, aCtrl2, aCtrl3, RefacereDinService);
    };
    if (SafeMODE_JurnRefac)
    {
        // A service run neither takes nor releases the flag. When the flag cannot be taken there
        // is no rebuild here, and the caller gets the answer of _JurnalLiber instead.
        if (!RefacereDinService && !TakeJurnRefacFlag())
            return _JurnalLiber();
        Cursor(crHourGlass);
        // Created only after the flag was obtained. Placed earlier, it would clear the flag of
        // another user when this one had failed to take it.
        const TLaIesire final{[RefacereDinService]
                              {
                                  Cursor(crDefault);
                                  if (!RefacereDinService)
                                      _SetJurnRefacFlag(0);
                              }};
        // The regularisation checks call their procedures without a year or month, so the server
        // must know the working month beforehand.
        SetLuniOnServer(l.An, l.Luna);
        if (!verificari(false))
            return false;
        return refacere();
    }
    Cursor(crHourGlass);
    const TLaIesire final{[aTipRefacere]
                          {
                              Cursor(crDefault);
                              ClearFlag_RefacereJurnal(1);
                              if (aTipRefacere == trjAll)
                                  Qlv32_MainSQLConnection->ExecuteDirect(
                                      "BEGIN <PERFORM> PKG_GLOBALS.MarkDirtyJurnal(); COMMIT; END;");
                          }};
    if (!RefacereDinService)
    {
        // If the wait does not succeed, the call ends here, before the month is set and before any
        // check runs.
        if (!AsteaptaTerminareJurnal(0))
            return false;
        // the journal is not changed before the rebuild: the server only counts the dirty documents
        qlvtools::CallProc("PKG_GLOBALS.DIRTYJURNAL_COUNT", {});
    }
    SetLuniOnServer(l.An, l.Luna);
    // With Quelvar_JurnalSlim set, a user's run skips these checks, while a service run makes them
    // regardless of that setting.
    if ((!Quelvar_JurnalSlim || RefacereDinService) && !verificari(true))
        return false;
    // This check is not subject to the slim setting. Documents with DIRTY = 2 need the user to
    // modify and save them, so the rebuild does not start while the list is left unresolved.
    if (!CheckDirty2())
        return false;
    // The month is joined without a leading zero: for March 2024 the argument is '01.3.2024'. The
    // block commits by itself, before the rebuild opens its own transaction.
    Qlv32_MainSQLConnection->ExecuteDirect("BEGIN <PERFORM> PKG_NOMPART.MAKE_CURS_GENERAL_LUNA('01." +
                                           IntToStr(l.Luna) + "." + IntToStr(l.An) + "'); " + CR + " Commit; END;");
    SetProgressMsg("...", 0, 2, " ");
    return refacere();
}
