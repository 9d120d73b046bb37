// Lookups other documents make on a contract line without opening the contract: its owner, its price corrected by
// measured quality indices, the subscription covering a partner's article, the quantity still open for orders, and
// whether a line is in force in the working month.
#include "sales/contracts/NContractDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

#include <memory>

// Answers questions about a contract line straight from the database, for callers that have no
// contract open. The lookups by line or partner code go through Interogare, which runs one query
// on the main connection, so they see stored rows and not edits still pending in the module.
// IntervalValid works differently: it reads the row it is given and falls back on the header open
// in ContractDB. Warnings leave through Anunta, or through the module's own Mesaj in the
// land-lease case.
std::function<void(const String &Msg, int32_t Tip)> ContractCautariMesaj;

namespace
{
// A read query on the main connection, freed when the routine leaves, also on an error.
std::unique_ptr<TQlvDBSQLTable> Interogare(const String &Sql)
{
    // The query comes back already open and belongs to the caller, so field values must be read
    // before the pointer goes out of scope.
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

void Anunta(const String &Msg, int32_t Tip)
{
    // A handler that is set replaces the dialog entirely, which lets a caller without a screen
    // receive the text.
    if (ContractCautariMesaj)
    {
        ContractCautariMesaj(Msg, Tip);
        return;
    }
    MultiLangMsgDlg(Msg, "", Tip == 1 ? mtError : mtWarning, taCenter, {mbOK}, mbOK, 0);
}

int32_t LunaAbs(TDateTime d)
{
    // Months become consecutive numbers, so ranges compare across a year end: December 2023 gives
    // 24288 and January 2024 gives 24289.
    int y = 0, m = 0, z = 0;
    DecodeDate(d, y, m, z);
    return y * 12 + m;
}
} // namespace

bool ExistaContract(int64_t CodContract1, int64_t &CodContract)
{
    auto q = Interogare("Select COALESCE(CodContract,0) from <owner>.Contract1 where CodContract1 = " +
                        IntToStr(CodContract1));
    // With no such line the function leaves CodContract as the caller passed it, so the result
    // must be tested before the value is used.
    if (q->IsEmpty())
        return false;
    CodContract = q->Fields(0)->AsLargeInt();
    return CodContract > 0;
}

int64_t GetContractFromContract1(int64_t CodContract1)
{
    auto q = Interogare("Select CodContract from <owner>.Contract1 where CodContract1 = " + IntToStr(CodContract1));
    return q->IsEmpty() ? 0 : q->Fields(0)->AsLargeInt();
}

double GetPretContr1(int64_t CodContract1, TDateTime DataCurs, TDataSet *IndiciTbl)
{
    auto q = Interogare(
        "Select * from \r\n"
        "(Select C.Moneda, C.TipDobanda CorectieLei, C1.PRET, COALESCE(CX.PARAMETRU, 0) PARAMETRU, "
        "COALESCE(CX.VALMIN, 0) VALMIN,CX.PROCPU,CX.CORECTIEPU from\r\n"
        "<owner>.Contract1 C1 inner join <owner>.Contract C on C.CodContract = C1.CodContract left join "
        "<owner>.ContractX CX on Cx.CodContract1 = C1.CodContract1\r\n"
        "where COALESCE(C1.CodContract1,0) = " +
        IntToStr(CodContract1) +
        "\r\n) A_PG \r\n"
        "order by Parametru , ValMin desc");
    double curs = 1;
    if (!q->IsEmpty())
    {
        const int64_t moneda = q->FieldByName("MONEDA")->AsLargeInt();
        // Currency 0 needs no rate lookup and leaves curs at 1.
        if (moneda != 0)
            curs = GetCursMoneda(int32_t(moneda), int32_t(KConst ? KConst->AsInteger("BancaCursPUV") : 0),
                                 DateToStr(DataCurs), Qlv32_MainSQLConnection);
    }
    // TipDobanda 1 on the header means the fixed corrections are already in lei. With PRET 100,
    // rate 5, CORECTIEPU 2 and PROCPU 3, the price is 500 and the correction is 2 * 5 + 15 = 25,
    // giving 475; with the flag set it is 2 + 15 = 17, giving 483.
    const double unitate = !q->IsEmpty() && q->FieldByName("CORECTIELEI")->AsLargeInt() == 1 ? 1 : curs;
    const double pret = q->IsEmpty() ? 0 : q->FieldByName("PRET")->AsFloat() * curs;
    double corectie = 0;
    if (IndiciTbl && IndiciTbl->Active() && !q->IsEmpty())
        for (int p = 1; p <= 15; ++p)
        {
            if (p + 1 >= IndiciTbl->FieldCount())
                break;
            // With thresholds 14 and 10, a measured 12 skips the first and takes the second. This
            // relies on the query's descending VALMIN order. A line without corrections yields
            // parameter 0, which no p matches.
            const double masurat = IndiciTbl->Fields(p + 1)->AsFloat();
            // highest threshold first: the first one not above the measured value counts, alone
            for (q->First(); !q->Eof(); q->Next())
                if (q->FieldByName("PARAMETRU")->AsLargeInt() == p && q->FieldByName("VALMIN")->AsFloat() <= masurat)
                {
                    corectie += unitate * q->FieldByName("CORECTIEPU")->AsFloat() +
                                pret * q->FieldByName("PROCPU")->AsFloat() / 100;
                    break;
                }
        }
    const double rez = pret - corectie;
    return rez < 0 ? 0 : rez;
}

void GetInfoContrAb(int64_t CodPart, int64_t CodObiect, const String &DataRef, int64_t &CodContract1,
                    String &Contract)
{
    // Both results are set before the query, so a search without a match still returns defined
    // values.
    CodContract1 = 0;
    Contract = "...nedefinit...";
    // The date is tested against the header's period, not the line's own dates. If several lines
    // match, the first row returned is used, in no fixed order.
    auto q = Interogare("SELECT c.seriadoc||' '||c.nrdoc||'/'||to_char(c.datadoc, 'dd.mm.yyyy') Contract, "
                        "C1.CodContract1 \r\n"
                        "FROM <owner>.CONTRACT C \r\n"
                        "inner join <owner>.CONTRACT1 C1 on C1.CODCONTRACT = C.CODCONTRACT \r\n"
                        "WHERE C.TIPDOC = 34 AND TO_DATE('" +
                        DataRef +
                        "', 'dd.mm.yyyy') between c.datastart and c.datastop \r\n"
                        "and c.partener = " +
                        IntToStr(CodPart) + " and c1.codobiect = " + IntToStr(CodObiect));
    if (q->IsEmpty())
        return;
    CodContract1 = q->FieldByName("CODCONTRACT1")->AsLargeInt();
    Contract = q->FieldByName("CONTRACT")->AsString();
}

double GetComandatContr1(int64_t CodContract1, const String &DenObiect, const String &DenUM)
{
    const String cod = IntToStr(CodContract1);
    // Order lines in a unit without a ratio row count at ratio 1, as the contract side does: dropping them would
    // overstate the open quantity and let orders exceed the contract unwarned.
    auto q = Interogare(
        "Select COALESCE(Sum(Cant), 0) from (\r\n"
        "Select COALESCE(-Sum(C1.CantAcceptat / COALESCE(NULLIF(U.paritate, 0), 1)), 0) Cant from Comanda1 C1 "
        "left join NUM1 U on U.CodUM1 = C1.UMSec where C1.CodContract1 = " +
        cod +
        "\r\nunion all\r\n"
        "Select COALESCE(Sum(C1.Cant / COALESCE(NULLIF(U.paritate, 0), 1)), 0) Cant from Contract1 C1 inner join "
        "Contract C on C.CodContract = C1.CodContract left join NUM1 U on U.CodUM1 = CASE WHEN C.TipArticol = 1 "
        "THEN 0 ELSE COALESCE(C1.UMSec, 0) END where C1.CodContract1 = " +
        cod + "\r\n) a_pg");
    const double rez = q->IsEmpty() ? 0 : q->Fields(0)->AsFloat();
    if (rez < 0)
        Anunta(Format("Depasire cantitate contractata##%s##%s %s#", {DenObiect, FormatFloat("#,##0.00", rez), DenUM}),
               0);
    return rez;
}

bool IntervalValid(TDataSet *Contr1)
{
    // the header as edited, also a new one not yet posted
    TDataSet *h = ContractDB && ContractDB->Contract->Active() ? ContractDB->Contract : nullptr;
    const TDateTime l1 = Contr1->Fields(lc::DataStart)->AsDateTime(), l2 = Contr1->Fields(lc::DataStop)->AsDateTime();
    // The line's own dates win; the header's fill in only for an empty one, each end separately.
    const TDateTime start = double(l1) > 0 || !h ? l1 : h->Fields(hc::DataStart)->AsDateTime();
    const TDateTime stop = double(l2) > 0 || !h ? l2 : h->Fields(hc::DataStop)->AsDateTime();
    int32_t an = 0, luna = 0;
    if (ContractDB && ContractDB->LunaLucru)
        ContractDB->LunaLucru(an, luna);
    else if (g_AnLuna)
    {
        an = g_AnLuna->Lucru().An;
        luna = g_AnLuna->Lucru().Luna;
    }
    const int32_t lucru = an * 12 + luna;
    // Whole months are compared, so a line starting on 15 March is already in force when the
    // working month is March.
    const bool valid = LunaAbs(start) <= lucru && lucru <= LunaAbs(stop);
    if (!valid && ContractDB && ContractDB->Arenda() && ContractDB->Mesaj)
        ContractDB->Mesaj("Contractul nu este activ in luna de lucru!``", "", 1, false);
    return valid;
}
