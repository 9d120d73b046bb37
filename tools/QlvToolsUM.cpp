// Units of measure of document lines: a main unit's own entry, a unit found by name, the preferred and correlated
// units of an article for a partner or a partner class, the unit relation of an article, a unit's kind.
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"

using namespace qlvtools;

namespace
{
String Cod(int64_t v)
{
    return IntToStr(v);
}

// Preferred and correlated units of the first row; the correlated one falls back to the preferred one.
bool UnitatiDin(const String &Sql, int64_t &UMSec, int64_t &UMCorelat)
{
    auto q = OpenSql(Sql);
    if (q->Eof())
        return false;
    UMSec = q->Fields(0)->AsLargeInt();
    UMCorelat = q->Fields(1)->AsLargeInt();
    return true;
}

void Corelat(int64_t &UMSec, int64_t &UMCorelat)
{
    if (UMCorelat == 0)
        UMCorelat = UMSec;
}
} // namespace

int64_t GetUMSecDinUMP(int64_t CodUM, TQlvSQLConnection *aConnection)
{
    auto q = OpenSql("SELECT CODUM1 FROM NUM1 WHERE CODUM = " + Cod(CodUM) + " AND COALESCE(Secundara, 0) = 0",
                     NVLConnection(aConnection));
    return q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
}

int64_t GetUMSecDupaDEN(int64_t CodUM, const String &DenUM)
{
    if (CodUM == 0 || DenUM.isEmpty())
        return 0;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn(nullptr));
    sp.SetProcName("PKG_UMSEC.GetUMSecDupaDEN");
    SetArg(sp.Params()[0], CodUM);
    SetArg(sp.Params()[1], DenUM);
    SetArg(sp.Params()[2], int64_t(0));
    sp.ExecProc();
    // A null answer is no code: the conversion error reaches the caller.
    return sp.Params()[2].Value().AsInt64();
}

void GetUMPreferata(int64_t CodObiect, int64_t CodPart, int64_t &UMSec, int64_t &UMCorelat)
{
    UMSec = 0;
    UMCorelat = 0;
    if (CodObiect == 0 || CodPart == 0)
        return;
    if (!UnitatiDin("SELECT COALESCE(UMSEC, 0), COALESCE(UMCORELAT, 0) FROM NARTCLI WHERE CODOBIECT = " +
                        Cod(CodObiect) + " AND CODPART = " + Cod(CodPart),
                    UMSec, UMCorelat))
        UnitatiDin("SELECT COALESCE(c.UMSEC, 0), COALESCE(c.UMCORELAT, 0) FROM NARTCLI c, NPART p WHERE "
                   "c.CODCLASEP = p.CODCLASA AND p.CODPART = " +
                       Cod(CodPart) + " AND c.CODOBIECT = " + Cod(CodObiect),
                   UMSec, UMCorelat);
    Corelat(UMSec, UMCorelat);
}

void GetUMPreferataClasa(int64_t CodObiect, int64_t CodClasa, int64_t &UMSec, int64_t &UMCorelat)
{
    UMSec = 0;
    UMCorelat = 0;
    if (CodObiect == 0 || CodClasa == 0)
        return;
    UnitatiDin("SELECT COALESCE(UMSEC, 0), COALESCE(UMCORELAT, 0) FROM NARTCLI WHERE CODOBIECT = " + Cod(CodObiect) +
                   " AND CODCLASEP = " + Cod(CodClasa),
               UMSec, UMCorelat);
    Corelat(UMSec, UMCorelat);
}

int32_t GetInfoRelatieUM(int64_t CodObiect, double &D1, double &D2, double &D3)
{
    D1 = D2 = D3 = 0;
    auto q = OpenSql("SELECT a.RELATIEUM1, a.D1, a.D2, a.D3 FROM NARTOBJ o, NART a WHERE a.CODARTICOL = o.CODARTICOL "
                     "AND o.CODOBIECT = " +
                     Cod(CodObiect));
    if (q->Eof())
        return 0;
    D1 = q->Fields(1)->AsFloat();
    D2 = q->Fields(2)->AsFloat();
    D3 = q->Fields(3)->AsFloat();
    return q->Fields(0)->AsInteger();
}

void GetTipUM(int64_t CodUM, int32_t &TipUM, double &Coef)
{
    TipUM = 0;
    Coef = 0;
    auto q = OpenSql("SELECT TIPUM, COEF FROM NUM WHERE CODUM = " + Cod(CodUM));
    if (q->Eof())
        return;
    TipUM = q->Fields(0)->AsInteger();
    Coef = q->Fields(1)->AsFloat();
}
