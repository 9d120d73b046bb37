// A recipe's figures as the documents read them without opening the recipe: its information record at a date, a
// free material line, whether an object has recipes, a recipe's first section.
#include "production/data/NProdCompDB.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvHolder.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace retete_info
{
// Gives the field as a whole number, null as 0. The value passes through a double, exact for whole
// numbers up to 2^53, and is rounded instead of cut, so 41.9999 is 42.
int64_t CodInfo(TDataSet *d, int i)
{
    return d->Fields(i)->IsNull() ? 0 : static_cast<int64_t>(std::llround(d->Fields(i)->AsFloat()));
}

// Gives a table already opened on the main connection; the caller owns it, and it is freed when
// the pointer goes out of scope.
std::unique_ptr<TQlvDBSQLTable> Interogare(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}
} // namespace retete_info

namespace NProdCompDB
{
// InfoReteta receives a new table which the caller owns and has to free, also when the result is
// false because the recipe does not exist. Any pointer passed in is overwritten without being
// freed.
bool GetInfoReteta(int64_t CodReteta, TQlvDBSQLTable *&InfoReteta, const String &sDataRef)
{
    // a reference date that is no date counts as today: the tariffs of the current month apply
    TDateTime data;
    if (!TryStrToDate(sDataRef, data))
        data = Date();
    int an = 0, luna = 0, zi = 0;
    DecodeDate(data, an, luna, zi);
    const String cod = IntToStr(CodReteta);
    InfoReteta = new TQlvDBSQLTable(nullptr);
    InfoReteta->SetConnection(Qlv32_MainSQLConnection);
    // With cached updates the Post at the end stays in memory, so the computed figures do not
    // reach PRODCOMP by themselves.
    InfoReteta->SetCachedUpdates(true);
    // The test on SECUNDARA belongs to the join and not to WHERE: a recipe whose article has no
    // such unit still gives its row, with CODUM1 null.
    InfoReteta->SetSQLText("SELECT P.*, UM1.CODUM1 FROM <OWNER>.PRODCOMP P LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = "
                           "P.CODOBIECT LEFT JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL LEFT JOIN "
                           "<OWNER>.NUM1 UM1 ON A.CODUM = UM1.CODUM AND UM1.SECUNDARA = 0 WHERE P.CODPRODCOMP = " +
                           cod);
    InfoReteta->Open();
    if (InfoReteta->IsEmpty())
        return false;
    const int64_t moneda = retete_info::CodInfo(InfoReteta, InfoReteta->FieldByName("CODMONEDA")->Index());
    // Year and month become one number, so that a range can cross the end of a year: March 2024 is
    // 2024 * 12 + 3 = 24291. ALSTART and ALSTOP are compared in this same count.
    const int64_t lunaRef = int64_t(an) * 12 + luna;
    // One row with three sums, each 0 when there is nothing to add. In the third, a tariff of 60,
    // a TU of 30 and a BPS of 10 give 60 * 30 / 60 / 10 = 3; a BPS of zero or null divides by 1,
    // and an operation without a tariff for the month adds 0.
    auto t = retete_info::Interogare(
        "SELECT (SELECT COALESCE(SUM(P.VALOARE), 0) FROM <OWNER>.PRODMAN P WHERE P.CODPRODCOMP = " + cod +
        "), (SELECT COALESCE(SUM(COALESCE(P.VALMAN,0)), 0) FROM <OWNER>.PRODMAT P WHERE P.CODPRODCOMP = " + cod +
        "), (SELECT COALESCE(SUM(COALESCE(T1.TARIF,0) * COALESCE(PM.TU,0) / 60 / (CASE WHEN COALESCE(PM.BPS,0) <> 0 "
        "THEN PM.BPS ELSE 1 END)), 0) FROM <OWNER>.PRODMAN PM INNER JOIN <OWNER>.PRODGEST PG ON PG.CODPRODGEST = "
        "PM.CODPRODGEST LEFT JOIN <OWNER>.TARIFEMAN1 T1 ON T1.CODTARIF = PM.CODTARIF AND " +
        IntToStr(lunaRef) + " BETWEEN T1.ALSTART AND T1.ALSTOP WHERE PM.CODPRODCOMP = " + cod + ")" +
        SQL_FromDual());
    double totalMan = t->Fields(0)->AsFloat(), valMan = t->Fields(1)->AsFloat() + t->Fields(2)->AsFloat();
    // Both sums are multiplied by the rate of the reference date; a recipe without a currency
    // keeps them as read.
    if (moneda > 0)
    {
        const double curs = GetCursMoneda(int32_t(moneda), int32_t(GetBancaProdV()), FormatDateTime("dd.mm.yyyy", data));
        valMan *= curs;
        totalMan *= curs;
    }
    InfoReteta->Edit();
    InfoReteta->FieldByName("TOTALMAN")->SetAsFloat(totalMan);
    InfoReteta->FieldByName("VALMAN")->SetAsFloat(valMan);
    InfoReteta->Post();
    return true;
}

int64_t GetCodProdMat(int64_t CodObiect, int64_t CodReteta, double Cant, const TStrings &CodList)
{
    auto q = retete_info::Interogare("SELECT PM.CodMat, PM.Cant FROM <OWNER>.PRODMAT PM WHERE PM.CODPRODCOMP = " +
                                     IntToStr(CodReteta) + " AND PM.CODOBIECT = " + IntToStr(CodObiect) +
                                     " ORDER BY PM.CODMAT");
    for (q->First(); !q->Eof(); q->Next())
    {
        const int64_t cod = retete_info::CodInfo(q.get(), 0);
        if (q->Fields(1)->AsFloat() == Cant && CodList.IndexOf(IntToStr(cod)) < 0)
            return cod;
    }
    return 0;
}

// Counts only recipes with OPERAT 1 that are not cancelled; a null Anulat counts as not cancelled.
bool ExistaRetete(int64_t CodObiect)
{
    auto q = retete_info::Interogare("SELECT COUNT(*) FROM <OWNER>.PRODCOMP WHERE OPERAT = 1 AND COALESCE(Anulat,0) = 0 "
                                     "AND CODOBIECT = " +
                                     IntToStr(CodObiect));
    return retete_info::CodInfo(q.get(), 0) > 0;
}

// A recipe that does not exist and one with a null Generic both give false.
bool IsRetetaGenerica(int64_t CodReteta)
{
    auto q = retete_info::Interogare("SELECT Generic FROM <OWNER>.PRODCOMP WHERE CODPRODCOMP = " + IntToStr(CodReteta));
    return !q->IsEmpty() && retete_info::CodInfo(q.get(), 0) == 1;
}

// Both outputs are set before the query, so an object without a group gives 0, parity 1 and not
// generic. A null parity also counts as 1.
int64_t GetGrupaEchiv(int64_t CodObiect, double &Paritate, bool &EsteGeneric)
{
    Paritate = 1;
    EsteGeneric = false;
    auto q = retete_info::Interogare("SELECT E.CodGrupa, E.Paritate, E.Generic FROM <OWNER>.NECHIV E WHERE E.CODOBIECT = " +
                                     IntToStr(CodObiect));
    if (q->IsEmpty())
        return 0;
    Paritate = q->Fields(1)->IsNull() ? 1 : q->Fields(1)->AsFloat();
    EsteGeneric = retete_info::CodInfo(q.get(), 2) == 1;
    return retete_info::CodInfo(q.get(), 0);
}

// The filter is handed over through the fields of ProdCompDB, which therefore have to be set
// before the data set is closed and opened again. Without the module nothing happens; without a
// data set the fields are still set and wait for the next opening.
void FiltreazaRetete(TQlvDBDataConnection *DCProdComp, int64_t aCodObiect, bool aPeArticole, bool SiAscunse)
{
    MsgHolderTrace(ProdCompDB ? "ProdCompDB <> nil" : "ProdCompDB = nil");
    if (!ProdCompDB)
        return;
    ProdCompDB->FCodObiect = aCodObiect;
    MsgHolderTrace("aCodObiect", IntToStr(aCodObiect));
    ProdCompDB->PeArticole = aPeArticole;
    ProdCompDB->Filtrat = true;
    ProdCompDB->SiAscunse = SiAscunse;
    TDataSet *d = DCProdComp ? DCProdComp->DataSet() : nullptr;
    MsgHolderTrace(d ? "DCProdComp <> nil" : "DCProdComp = nil");
    if (!d)
        return;
    d->Close();
    MsgHolderTrace("Close");
    d->Open();
    MsgHolderTrace("Open");
}

// SetRecordNartObj1 has to succeed first, since GetNArtObj1 is read afterwards for the object in
// the working year and month. A missing session, record or field and a null price all give 0, the
// same as a price of 0.
double GetPretReferinta(int64_t CodObiect)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    if (!KConst || !c || !KConst->SetRecordNartObj1(CodObiect, c->VS.AnLucru, c->VS.LunaLucru))
        return 0;
    TDataSet *o = KConst->GetNArtObj1();
    TField *f = o ? o->FindField("PretReferinta") : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// The first section is the one with indexlocal 1, and a null counts as 1. The result is its
// CODGEST, not the row's own key, or 0 without such a row.
int64_t GetSectieReteta(int64_t CodProdComp)
{
    auto q = retete_info::Interogare("SELECT CODGEST FROM <OWNER>.PRODGEST WHERE COALESCE(indexlocal,1) = 1 AND "
                                     "CodProdComp = " +
                                     IntToStr(CodProdComp));
    return q->IsEmpty() ? 0 : retete_info::CodInfo(q.get(), 0);
}
} // namespace NProdCompDB
