#include "production/data/NProdCompDB.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include <cmath>
#include <memory>

#include "platform/rtl/SysUtils.h"
#include "framework/data/Rotunjiri.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Variant.h"

namespace NProdCompDB
{
int64_t GetCodObiectGeneric(int64_t CodObiect) { return ::GetCodObiectGeneric(CodObiect); }

namespace retete_cautari
{
int64_t Scalar(const String &Sql)
{
    const Variant v = Qlv32_MainSQLConnection->ExecSQLScalar(Sql);
    return v.IsNull() ? 0 : static_cast<int64_t>(std::llround(v.AsFloat()));
}

int64_t RetetaMarcata(const char *Marca, int64_t CodObiect, int32_t TipReteta, int64_t Exclus)
{
    return Scalar("SELECT CODPRODCOMP FROM PRODCOMP WHERE " + String(Marca) +
                  " = 1 AND OPERAT = 1 AND COALESCE(Anulat,0) = 0 AND TipReteta = " + IntToStr(TipReteta) +
                  " AND CODOBIECT = " + IntToStr(CodObiect) + " AND CodProdComp <> " + IntToStr(Exclus) +
                  " ORDER BY DATA DESC");
}
} // namespace retete_cautari
using namespace retete_cautari;

int64_t GetRetetaCorespondenta(int64_t CodProiect)
{
    return Scalar("SELECT codprodcomp FROM prodcomp WHERE codproiect = " + IntToStr(CodProiect));
}

int64_t GetRetetaImplicita(int64_t CodObiect, int32_t TipReteta, int64_t Exclus)
{
    return RetetaMarcata("IMPLICIT", CodObiect, TipReteta, Exclus);
}

int64_t GetRetetaGenerica(int64_t CodObiect, int32_t TipReteta, int64_t Exclus)
{
    return RetetaMarcata("GENERIC", CodObiect, TipReteta, Exclus);
}

void GetCantPretReteta(int64_t CodReteta, double &Cant, double &CantUM1, double &Pret, TDateTime,
                       TQlvSQLConnection *Connection)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Connection));
    q.SetSQLText("SELECT COALESCE(CANT, 0), COALESCE(CANTUM1, 0), COALESCE(PRET, 0) FROM PRODCOMP WHERE "
                 "CODPRODCOMP = " + IntToStr(CodReteta));
    q.Open();
    if (q.RecordCount() != 1)
        return;
    Cant = q.Fields(0)->AsFloat();
    CantUM1 = q.Fields(1)->AsFloat();
    Pret = q.Fields(2)->AsFloat();
}

namespace retete_server
{
// A package routine on the main connection, its parameters filled by position (numbers as decimals, texts as such).
struct TApel
{
    explicit TApel(const String &Nume)
    {
        sp.SetSqlConnection(Qlv32_MainSQLConnection);
        sp.SetProcName(Nume);
    }
    TApel &Nr(int i, double v)
    {
        sp.Params()[i].SetAsFMTBCD(DoubleToBcd(v));
        return *this;
    }
    TApel &Text(int i, const String &v)
    {
        sp.Params()[i].SetAsString(v);
        return *this;
    }
    TQlvDBStoredProc sp{nullptr};
};
} // namespace retete_server

void StergeRetetaSiProiect(int64_t CodProdComp)
{
    retete_server::TApel a("PKG_PRODCOMP.STERGERETETASIPROIECT");
    a.Nr(0, double(CodProdComp)).sp.ExecProc();
}

int64_t GenAndUpdateRetetaCentralizatoare(int64_t CodProiect)
{
    retete_server::TApel a("PKG_PROIECT.GENRETCENTRALIZATOARE");
    a.Nr(1, double(CodProiect)).sp.ExecProc();
    return a.sp.Params()[0].IsNull() ? 0 : a.sp.Params()[0].AsLargeInt();
}

void UpdateValManDinTarif(int64_t aCodTarif1, int32_t TipFiltru, const String &sDataStart, const String &sDataStop)
{
    retete_server::TApel a("PKG_PRODCOMP.UpdateValManDinTarif");
    a.Nr(0, double(aCodTarif1)).Nr(1, TipFiltru).Text(2, sDataStart).Text(3, sDataStop).sp.ExecProc();
}

void PropagaFisa(int64_t CodProdComp)
{
    retete_server::TApel a("PKG_PRODCOMP.PROPAGAFISA");
    a.Nr(0, double(CodProdComp)).sp.ExecProc();
}

int64_t ActualizeazaPret(int64_t CodProdComp)
{
    retete_server::TApel a("PKG_PRODCOMP.ActualizeazaPret");
    a.Nr(1, double(CodProdComp)).sp.ExecProc();
    return a.sp.Params()[0].IsNull() ? 0 : a.sp.Params()[0].AsLargeInt();
}

void UpdateDateRete()
{
    retete_server::TApel("PKG_PRODCOMP.UpdateDateRete").sp.ExecProc();
}

void UpdateNArtObj1AnteC()
{
    retete_server::TApel("PKG_PRODCOMP.UpdateNArtObj1AnteC").sp.ExecProc();
}

void UpdateNArtObj1Double(int64_t CodObiect, const String &Coloana, double Valoare)
{
    retete_server::TApel a("PKG_PRODCOMP.UpdateNArtObj1Double");
    a.Nr(0, double(CodObiect)).Text(1, Coloana).Nr(2, Valoare).sp.ExecProc();
}

void SetMatEchivalat(int64_t aCodMat)
{
    retete_server::TApel a("PKG_PRODCOMP.SET_MAT_ECHIVALAT");
    a.Nr(0, double(aCodMat)).sp.ExecProc();
}

double CalcAndGetPretRef(int64_t CodProdComp)
{
    retete_server::TApel a("PKG_PRODCOMP.CALCANDGETPRETREF");
    a.Nr(1, double(CodProdComp)).sp.ExecProc();
    // a currency value: four decimals
    return a.sp.Params()[0].IsNull() ? 0 : QlvRound(a.sp.Params()[0].AsFloat(), 4);
}
} // namespace NProdCompDB


