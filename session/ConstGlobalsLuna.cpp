// The working month: the five months of the session, their server side and the month tests.
#include "session/ConstGlobals.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/text/Texte1.h"
#include "framework/text/Texte4.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/rtl/Bcd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Forms.h"

#include <limits>
#include <stdexcept>

namespace
{
// Keeps the initial, current, maximum, working and blocked months of a session in step with stored
// procedures on the database. The Read methods fetch a month from the server; the setters store
// it, and those for the current, working and blocked month also send it back. The month tests pack
// year and month into one integer through Code, so comparing months is plain integer comparison.
// Most helpers take an optional connection and fall back to the main one when it is null. Several
// tests dereference g_AnLuna directly and need it to exist first.
TQlvSQLConnection *Main()
{
    return Qlv32_MainSQLConnection;
}

bool HasSchema()
{
    return Main() && !Main()->Admin().isEmpty();
}

void Info(TmlText *t)
{
    MultiLangMsgDlg(t ? t->Text() : String(), String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

// year * 12 + month, refusing what does not fit 32 bits.
int32_t Code(int64_t An, int64_t Luna)
{
    // The sum is formed in 64 bits so that the range test sees the true value before it is
    // narrowed. May 2024 gives 2024 * 12 + 5 = 24293; December 2024 gives 24300 and January 2025
    // gives 24301, so neighbouring months stay neighbours across a year end.
    const int64_t v = An * 12 + Luna;
    if (v > std::numeric_limits<int32_t>::max() || v < std::numeric_limits<int32_t>::min())
        throw EIntOverflow("Arithmetic overflow");
    return int32_t(v);
}

void CallMonth(TQlvSQLConnection *c, const String &proc, int32_t An, int32_t Luna)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(c);
    sp.SetProcName(proc);
    sp.Params()[0].SetAsBCD(TBcd(int64_t(An)));
    sp.Params()[1].SetAsBCD(TBcd(int64_t(Luna)));
    sp.ExecProc();
}

// Both parameters work in two directions: they go in as 0 and come back holding year and month.
// Errors pass to the caller, which decides what the month becomes.
TAnLuna ReadMonth(const String &proc)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Main());
    sp.SetProcName(proc);
    sp.Params()[0].SetAsBCD(TBcd(int64_t(0)));
    sp.Params()[1].SetAsBCD(TBcd(int64_t(0)));
    sp.ExecProc();
    return TAnLuna{sp.Params()[0].AsInteger(), sp.Params()[1].AsInteger()};
}

int64_t CallAnswer(TQlvSQLConnection *c, const String &proc, std::initializer_list<int64_t> args)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(c);
    sp.SetProcName(proc);
    // Slot 0 holds the function's answer, so the arguments fill the slots from 1 on, in the order
    // given.
    int i = 1;
    for (int64_t a : args)
        sp.Params()[i++].SetAsLargeInt(a);
    sp.ExecProc();
    return sp.Params()[0].AsLargeInt();
}
} // namespace

void TAnLunaObj::SetInitial(TAnLuna Value)
{
    FInitial = Value;
    if (OnChangeInitial)
        OnChangeInitial(Value);
}

void TAnLunaObj::SetCurent(TAnLuna Value)
{
    FCurent = Value;
    // An empty month is stored but neither sent nor announced. ReadCurent relies on this when its
    // read fails and it passes a default month.
    if (Value.An + Value.Luna == 0)
        return;
    SetCurentOnServer(Main());
    if (OnChangeCurent)
        OnChangeCurent(Value);
}

void TAnLunaObj::SetMaxim(TAnLuna Value)
{
    FMaxim = Value;
    if (OnChangeMaxim)
        OnChangeMaxim(Value);
}

void TAnLunaObj::SetLucru(TAnLuna Value)
{
    // Setting the same month again makes no server call and fires no event. To send an unchanged
    // month once more, call SetLucruOnServer directly.
    if (Code(Value.An, Value.Luna) == Code(FLucru.An, FLucru.Luna))
        return;
    FLucru = Value;
    // The flag holds back more than the server call: the QLVDB defaults keep their values and
    // OnChangeLucru does not fire.
    if (SkipPropagarePeServer)
        return;
    QLVDB_DEFAULT_MONTH = Value.Luna;
    QLVDB_DEFAULT_YEAR = Value.An;
    // Both branches end on the main connection, since null falls back to it; the flag decides
    // which procedure runs.
    if (ApelatAplicatiiOnline)
        SetLucruOnServer(Main(), true);
    else
        SetLucruOnServer(nullptr, false);
    if (OnChangeLucru)
        OnChangeLucru(Value);
}

void TAnLunaObj::SetBlocaj(TAnLuna Value)
{
    // The field changes before the call and errors are not caught here, so after an exception
    // Blocaj already holds the new month.
    Blocaj = Value;
    CallMonth(Main(), "PKG_GLOBALS.SetAnLunaBlocata", Value.An, Value.Luna);
}

void TAnLunaObj::SetLunaStartAnContabil(int32_t Value)
{
    if (!HasSchema())
        return;
    // A start month of 0 is kept locally as 1.
    FLunaStartAnContabil = Value == 0 ? 1 : Value;
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(Main());
        sp.SetProcName("PKG_GLOBALS.SET_LUNA_START_AN_CONTABIL");
        sp.Params()[0].SetAsBCD(TBcd(int64_t(Value)));
        sp.ExecProc();
    }
    catch (const std::exception &)
    {
        // the server keeps its own start month
    }
}

void TAnLunaObj::NextLunaCurenta()
{
    // December rolls over into the next year: 2024/12 becomes 2025/1.
    TAnLuna m = FCurent.Luna == 12 ? TAnLuna{FCurent.An + 1, 1} : TAnLuna{FCurent.An, FCurent.Luna + 1};
    SetCurent(m);
    SetCurentOnServer();
}

void TAnLunaObj::PriorLunaCurenta()
{
    TAnLuna m = FCurent.Luna == 1 ? TAnLuna{FCurent.An - 1, 12} : TAnLuna{FCurent.An, FCurent.Luna - 1};
    SetCurent(m);
    SetCurentOnServer();
}

void TAnLunaObj::SetLucruOnServer(TQlvSQLConnection *Conn, bool AplicatieOnline)
{
    // The schema test looks at the main connection even when another one is passed in.
    if (!HasSchema() || FLucru.An == 0 || FLucru.Luna == 0)
        return;
    TQlvSQLConnection *c = Conn ? Conn : Main();
    // Pending changes are committed before the month moves, so a later rollback cannot undo them.
    // The call stands outside the try, so a failing commit reaches the caller instead of the
    // message below.
    c->ExecuteDirect("COMMIT");
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(c);
        sp.SetProcName(AplicatieOnline ? "PKG_GLOBALS.SETLUNALUCRUAPLONLINE" : "PKG_GLOBALS.SETLUNALUCRU");
        sp.Params()[0].SetAsBCD(TBcd(int64_t(FLucru.An)));
        sp.Params()[1].SetAsBCD(TBcd(int64_t(FLucru.Luna)));
        sp.Params()[2].SetAsBCD(TBcd(int64_t(g_IsMaster ? 1 : 0)));
        sp.ExecProc();
        c->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    }
    catch (const std::exception &)
    {
        if (!Mute)
            Info(Ml->mlNuPotSetaLunaDeLucruPentruFirmaSelectata);
    }
}

void TAnLunaObj::SetCurentOnServer(TQlvSQLConnection *Conn)
{
    if (!HasSchema())
        return;
    // This message ignores Mute, unlike the one for a failed call.
    if (FCurent.An == 0 || FCurent.Luna == 0)
    {
        Info(Ml->mlNuPotSetaLunaDeLucruPentruFirmaSelectata);
        return;
    }
    try
    {
        CallMonth(Conn ? Conn : Main(), "PKG_SETLUNI.SETLUNACURENTA", FCurent.An, FCurent.Luna);
    }
    catch (const std::exception &)
    {
        if (!Mute)
            Info(Ml->mlNuPotSetaLunaDeLucruPentruFirmaSelectata);
    }
}

void TAnLunaObj::SetInitialOnServer(TQlvSQLConnection *Conn)
{
    if (!HasSchema())
        return;
    if (FInitial.An == 0 || FInitial.Luna == 0)
    {
        Info(Ml->mlNuPotSetaLunaInitialaPentruFirmaSelectata);
        return;
    }
    try
    {
        CallMonth(Conn ? Conn : Main(), "PKG_SETLUNI.SETLUNAINITIALA", FInitial.An, FInitial.Luna);
    }
    catch (const std::exception &)
    {
        if (!Mute)
            Info(Ml->mlNuPotSetaLunaInitialaPentruFirmaSelectata);
    }
}

void TAnLunaObj::ReadCurent(bool InitLunaLucru, TQlvSQLConnection *)
{
    TAnLuna m;
    try
    {
        m = ReadMonth("PKG_SETLUNI.GETLUNACURENTA");
    }
    catch (const std::exception &)
    {
        m = TAnLuna{};
        if (!Mute)
            Info(Ml->mlNuPotCitiLunaCurentaPentruFirmaSelectata);
    }
    // Going through SetCurent also writes the month just read back to the server and fires
    // OnChangeCurent.
    SetCurent(m);
    if (InitLunaLucru)
    {
        // A default month already set in this process wins over the server's current month, unless
        // g_ForceLuna is on.
        if (!g_ForceLuna && QLVDB_DEFAULT_YEAR > 0)
            SetLucru(TAnLuna{QLVDB_DEFAULT_YEAR, QLVDB_DEFAULT_MONTH});
        else
            SetLucru(m);
    }
}

void TAnLunaObj::ReadInitial(TQlvSQLConnection *)
{
    TAnLuna m;
    try
    {
        m = ReadMonth("PKG_SETLUNI.GETLUNAINITIALA");
    }
    catch (const std::exception &)
    {
        m = TAnLuna{};
        if (!Mute)
            Info(Ml->mlNuPotCitiLunaInitialaPentruFirmaSelectata);
    }
    SetInitial(m);
}

void TAnLunaObj::ReadMaxim(TQlvSQLConnection *)
{
    try
    {
        // Assigned directly, so OnChangeMaxim does not fire, and a failed read leaves the previous
        // maximum in place.
        FMaxim = ReadMonth("PKG_SETLUNI.GETLUNAMAXIMA");
    }
    catch (const std::exception &)
    {
        if (!Mute)
            Info(Ml->mlNuPotAccesaTabelaCuLunileDeLucruPentruFirmaSelectata);
    }
}

void TAnLunaObj::ReadBlocaj()
{
    Blocaj = ReadMonth("PKG_GLOBALS.GetAnLunaBlocata");
}

TAnLuna fg_AnLuna_Lucru(TQlvSQLConnection *Conn)
{
    // A connection that carries its own working month overrides the global one.
    if (Conn && Conn->VS.AnLucru + Conn->VS.LunaLucru != 0)
        return TAnLuna{Conn->VS.AnLucru, Conn->VS.LunaLucru};
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
}

String SQL_AnLunaLucru()
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    return IntToStr(Code(l.An, l.Luna));
}

String SQL_AnLucru()
{
    return IntToStr(g_AnLuna ? g_AnLuna->Lucru().An : 0);
}

String SQL_LunaLucru()
{
    return IntToStr(g_AnLuna ? g_AnLuna->Lucru().Luna : 0);
}

bool LunaInchisa()
{
    if (!g_AnLuna)
        return false;
    const TAnLuna l = g_AnLuna->Lucru(), c = g_AnLuna->Curent();
    return Code(l.An, l.Luna) < Code(c.An, c.Luna);
}

bool LunaFaraInchideriSubunit()
{
    const TAnLuna i = g_AnLuna->Initial(), l = g_AnLuna->Lucru();
    // Counting starts at the initial month if it lies in the working year, otherwise at January.
    // With initial 2023/9, working 2023/11 starts at 24285 and working 2024/3 at 24289.
    const int32_t S = i.An == l.An ? Code(i.An, i.Luna) : Code(l.An, 1);
    return CallAnswer(Main(), "PKG_JURNAL.Count_InchideriSubunit", {S}) == 0;
}

bool AccesLaLunaBlocata(int32_t aLuna, int32_t aAnDoc, int32_t aLunaDoc)
{
    const int64_t F = CallAnswer(Main(), "QLVADMIN.PKG_USERFIRME.get_Lunafirma_blocat", {g_FirmaCurenta()});
    const TAnLuna l = g_AnLuna->Lucru();
    // Only when both parts are 0 does the document take the working month; aLuna, by contrast, is
    // already a packed code.
    if (aAnDoc == 0 && aLunaDoc == 0)
    {
        aAnDoc = l.An;
        aLunaDoc = l.Luna;
    }
    if (aLuna == 0)
        aLuna = Code(l.An, l.Luna);
    // The firm's own blocked month is refused first, whatever the user's rights.
    if (F == aLuna)
        return false;
    const int32_t D = Code(aAnDoc, aLunaDoc);
    const int32_t C = Code(g_AnLuna->Curent().An, g_AnLuna->Curent().Luna);
    const int32_t B = Code(g_AnLuna->Blocaj.An, g_AnLuna->Blocaj.Luna);
    // With current 2024/5 and blocked 2024/6, a document of 2024/4 is refused, 2024/7 is allowed,
    // and 2024/5 or 2024/6 needs both the right and g_IsMaster.
    if (D < C)
        return false;
    if (D > B)
        return true;
    return AccesGranted("AccesLaLunaBlocata") && g_IsMaster;
}

void LockLunaFirma(TQlvSQLConnection *Conn, int64_t iLock)
{
    TQlvSQLConnection *c = Conn ? Conn : Main();
    try
    {
        TQlvDBStoredProc sp(nullptr);
        sp.SetSqlConnection(c);
        sp.SetProcName("QLVADMIN.PKG_USERFIRME.LockLunaFirma");
        sp.Params()[0].SetAsLargeInt(c->VS.g_FirmaCurenta);
        sp.Params()[1].SetAsLargeInt(iLock);
        sp.ExecProc();
    }
    catch (const std::exception &)
    {
        Info(Ml1->mlFirmaCurentaNuPoateFiBlocataVerificaDacaQlvserviceEsteActiv);
        // Rethrown after the message so that the caller does not carry on as if the lock had been
        // taken.
        throw;
    }
}

int32_t NrUseriLogati(TQlvSQLConnection *Conn)
{
    TQlvSQLConnection *c = Conn ? Conn : Main();
    const TAnLuna cur = g_AnLuna->Curent(), l = g_AnLuna->Lucru();
    return int32_t(CallAnswer(c, "QLVADMIN.PKG_USERFIRME.NrUseriLogatiLuna",
                              {c->VS.g_FirmaCurenta, Code(cur.An, cur.Luna), Code(l.An, l.Luna)}));
}

double DataDeAzi()
{
    // The date is worked out once and kept, so it does not move at midnight; 0 means not yet
    // known.
    if (ZiuaDeAZI != 0)
        return ZiuaDeAZI;
    // The system date is stored first and stays in force when the file is missing, empty or has no
    // valid date on its first line.
    ZiuaDeAZI = double(Date());
    const String file = ProgramFolder() + "Azi" + g_DenFirmaPresc() + ".Dat";
    if (FileExists(file))
    {
        TStringList l;
        l.LoadFromFile(file);
        TDateTime d;
        if (l.Count() > 0 && TryStrToDate(Trim(l[0]), d))
            ZiuaDeAZI = double(d);
    }
    return ZiuaDeAZI;
}

String VerificData(TForm *Form, const String &Text)
{
    TDateTime d;
    if (TryStrToDate(Text, d))
        return DateToStr(d);
    MultiLangMsgDlg(Ml->mlDataEsteGresitaVerificatiFormatulZzllaaaa->Text(), String(), mtError, taCenter, {mbOK}, mbOK,
                    0);
    // A modal result of 0 keeps a modal form open, so the user can correct the date.
    if (Form)
        Form->SetModalResult(0);
    return String();
}

void ClearFlag_RefacereJurnal(int32_t Cine, TQlvSQLConnection *Conn)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn ? Conn : Main());
    sp.SetProcName("PKG_GLOBALS.ClearFlag_RefacereJurnal");
    sp.Params()[0].SetAsBCD(TBcd(int64_t(Cine)));
    sp.ExecProc();
}

// The named procedure must take the code as its first parameter; its errors reach the caller.
void SetCodOnServer(int64_t aCod, const String &aProcName, TQlvSQLConnection *aConnection)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(aConnection ? aConnection : Main());
    sp.SetProcName(aProcName);
    sp.Params()[0].SetAsBCD(TBcd(aCod));
    sp.ExecProc();
}
