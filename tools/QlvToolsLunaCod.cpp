// The monthly record valid in a month, the checks of a non-chargeable VAT analytic and of a bank account against
// the working month, and small document values.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "nomenclatures/NContDB.h"
#include "session/ConstGlobals.h"

#include "framework/controls/QlvConst.h"
#include "framework/text/MlText.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

using namespace qlvtools;

namespace
{
TAnLuna Lucru()
{
    // Without the global month object a default TAnLuna is returned, so callers need no null
    // check.
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
}

[[noreturn]] void EroareSiAbandon(const String &Mesaj)
{
    MultiLangMsgDlg(Mesaj, Ml->mlEroare->Text(), mtError, taCenter, {mbOK}, mbOK, 0);
    // The user has already seen the message; Abort raises the silent exception, which unwinds the
    // caller's operation without a second dialog.
    Abort();
}

void Informare(const String &Mesaj)
{
    // Returns normally, unlike EroareSiAbandon: the caller decides whether to go on.
    MultiLangMsgDlg(Mesaj, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

double Prima(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn(nullptr));
    q.SetSQLText(Sql);
    q.Open();
    // No row and a NULL value both give 0, so callers cannot tell them from a stored zero.
    if (q.Eof() || q.Fields(0)->IsNull())
        return 0;
    return q.Fields(0)->AsFloat();
}
} // namespace

// ---- codes of monthly records ----

void GetCodNPart1(int32_t CodPart, int32_t An, int32_t Luna, int32_t &Cod)
{
    // Cleared first, so a NULL answer leaves 0 and not the caller's old value. Other answers,
    // negative ones included, are passed on.
    Cod = 0;
    const Variant r = CallFunc("PKG_NOMPART.GET_COD_NPART1", {int64_t(CodPart), int64_t(An), int64_t(Luna)});
    if (!r.IsNull() && !r.IsEmpty())
        Cod = int32_t(r.AsInt64());
}

void GetCodNSubunit1(int64_t CodSubunit, int32_t An, int32_t Luna, int64_t &Cod)
{
    Cod = int64_t(
        int32_t(AsInt0(CallFunc("PKG_NOMSUBUNIT.GET_COD_NSUBUNIT1", {CodSubunit, int64_t(An), int64_t(Luna)}))));
}

void GetCodNPers1(int64_t CodPers, int32_t An, int32_t Luna, int64_t &Cod)
{
    Cod = 0;
    const Variant r = CallFunc("PKG_NOMPERS.GET_COD_NPERS1", {CodPers, int64_t(An), int64_t(Luna)});
    if (!r.IsNull() && !r.IsEmpty())
        Cod = r.AsInt64();
}

void GetCodNBankCont1(int64_t CodBankCont, int32_t An, int32_t Luna, int64_t &Cod)
{
    // 0 stands for a NULL answer, while a -1 from the server comes through unchanged;
    // BankContValid tests for that -1.
    Cod = 0;
    const Variant r = CallFunc("PKG_CONTURIBANCI.GET_COD_NBANKCONT1", {CodBankCont, int64_t(An), int64_t(Luna)});
    if (!r.IsNull() && !r.IsEmpty())
        Cod = r.AsInt64();
}

// ---- other values ----

int32_t RepartizareSoldContInLuna(int64_t CodCont, int32_t An, int32_t Luna)
{
    return int32_t(AsInt0(CallFunc("PKG_PLANCONTURI.REPARTIZARE_SOLD_IN_LUNA", {CodCont, int64_t(An), int64_t(Luna)})));
}

double GetRestPlataDoc(int32_t TipDoc, int64_t CodDoc, int32_t Validat, int32_t Anulat)
{
    // Only a validated document that is not cancelled can have a rest to pay; for others 0 is
    // returned without asking the server.
    if (Validat != 1 || Anulat != 0)
        return 0;
    return AsFloat0(CallFunc("PKG_GLOBALS.GET_REST_PLATA_DOC", {int64_t(TipDoc), CodDoc}));
}

double GetDistantaSediu(int64_t CodAgenda)
{
    return Prima("SELECT KM FROM   NAGENDA  WHERE CODAGENDA = " + IntToStr(CodAgenda));
}

bool ZiNelucratoare(TDateTime Data)
{
    // The date is written in the same day.month.year form that the TO_DATE mask reads, which drops
    // the time of day.
    return Prima("SELECT COUNT(*) FROM <OWNER>.zineluc1 WHERE data = TO_DATE('" + FormatDateTime("dd.mm.yyyy", Data) +
                 "', 'DD.MM.YYYY')") == 1;
}

// ---- validations with messages ----

void ValideazaAnaliticTVANeex(const String &Analitic)
{
    // No analytic means nothing to check. Otherwise the first failing rate shows its message and
    // aborts, so a normal return means that the checked rates all passed.
    if (Analitic.isEmpty())
        return;
    const TAnLuna l = Lucru();
    TMemTable tva(nullptr);
    if (!GetTVAuriLuna(l.An, l.Luna, tva))
        EroareSiAbandon(Ml->mlAiDefinitAnaliticPentruTvaNeexInsaNuAiDescriereDeTvauriPeAceastaLunaDeLucru->Text());
    for (tva.First(); !tva.Eof(); tva.Next())
    {
        // A rate of zero percent yields no VAT, so it needs no account.
        if (tva.FieldByName("Procent")->AsFloat() == 0)
            continue;
        const int64_t contNeex = tva.FieldByName("CODCONTNEEX")->AsLargeInt();
        if (contNeex == 0)
            EroareSiAbandon(
                Format(Ml->mlLaTvaul20S11NuEstePrecizatContulPentruTvaNeexigibil->Text(), {tva.Fields(0)->AsString()}));
        // The analytic account's symbol is the rate's account symbol with the analytic appended:
        // 4428 and ".05" give "4428.05".
        const String simbol = GetSimbolCont(contNeex) + Analitic;
        // Not found: -1; 0 is no account either.
        const int64_t cont = GetCodContBySimbol(simbol, 0);
        if (cont <= 0)
            EroareSiAbandon(Format(Ml->mlNuExistaInPlanulDeConturiAnaliticul20S->Text(), {simbol}));
        int64_t cod = 0;
        // Being in the chart of accounts is not enough: the account must also have a record valid
        // in the working month.
        if (!ContulExistaInLuna(int32_t(cont), l.An, l.Luna, cod))
            EroareSiAbandon(
                Format(Ml->mlAiDefinitAnaliticPentruTvaNeexigibilInsa20S11NuEsteValabilInAceastaLunaDeLucru->Text(),
                       {simbol}));
    }
}

bool BankContValid(TDataSet *DataSet)
{
    // The first field of the current row must be the bank account's code; 0 means that none was
    // chosen, which is valid.
    const int64_t cont = DataSet->Fields(0)->AsLargeInt();
    if (cont == 0)
        return true;
    const TAnLuna l = Lucru();
    int64_t cod = 0;
    GetCodNBankCont1(cont, l.An, l.Luna, cod);
    if (cod == -1)
    {
        Informare(Ml->mlAcestContBancarNuAreDetaliuLaNivelulLuniiDeLucru->Text());
        return false;
    }
    int64_t versiune = 0, tip = 0;
    // The second condition, tested only when the month's detail exists, so the user gets one
    // message at a time and the more basic one first.
    if (!BankContAreCaractContabInLuna(cont, l.An, l.Luna, versiune, tip))
    {
        Informare(Ml->mlAcestContBancarNuAreCaracterizareContabilaLaNivelulLuniiDeLucru->Text());
        return false;
    }
    return true;
}
