// Reservations of order lines on the server.
#include "production/data/RezComFrm.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

namespace RezComFrm
{
// Runs the reservation changes on the database: two stored procedure calls that create and
// release, and one direct DELETE for a single row. The procedure calls use the connection passed
// in, or the main one when it is null, and issue no commit of their own, so ending the transaction
// is left to the caller. The DELETE works on the main connection and ends the transaction itself.
bool CreazaRezervare(int64_t CodComanda1, int64_t CodCmdProdMat, int64_t CodNirStoc, int64_t CodNirSer, double Cant,
                     int64_t UMSec, int64_t CodObiect, int64_t &CodRezervats, int64_t CodComanda1f,
                     TQlvSQLConnection *Conn, double *CantLuata)
{
    // Cleared before the early return, so a call without an order line reads as nothing taken.
    if (CantLuata)
        *CantLuata = 0;
    if (CodComanda1 == 0)
        return true;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn ? Conn : Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_LANSARE.BAGAREZERVARE");
    TParams &p = sp.Params();
    p.ParamByName("PCODCOMANDA1").SetAsFMTBCD(TBcd(CodComanda1));
    p.ParamByName("PCODCMDPRODMAT").SetAsFMTBCD(TBcd(CodCmdProdMat));
    p.ParamByName("PCODNIRSTOC").SetAsFMTBCD(TBcd(CodNirStoc));
    p.ParamByName("PCODNIRSER").SetAsFMTBCD(TBcd(CodNirSer));
    p.ParamByName("PCANT").SetDataType(ftFMTBcd);
    p.ParamByName("PCANT").SetAsFMTBCD(DoubleToBcd(Cant));
    p.ParamByName("PUMSEC").SetAsFMTBCD(TBcd(UMSec));
    p.ParamByName("PCODOBIECT").SetAsFMTBCD(TBcd(CodObiect));
    p.ParamByName("PCODCOMANDA1F").SetAsFMTBCD(TBcd(CodComanda1f));
    sp.ExecProc();
    // A caller that must tell "nothing reserved" from a key has to set CodRezervats to a known
    // value beforehand.
    if (!p[0].IsNull())
        CodRezervats = p[0].AsLargeInt();
    // PCANT went in as the requested quantity and is read again after the call, so one parameter
    // carries both request and answer.
    if (CantLuata)
        *CantLuata = p.ParamByName("PCANT").AsFloat();
    return true;
}

int StergeRezervareObiect(int64_t CodComanda1, int64_t CodObiect, int64_t TipStergere, TQlvSQLConnection *Conn)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn ? Conn : Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_REZERVARI.STERGEREZERVAREOBIECT");
    TParams &p = sp.Params();
    p.ParamByName("PCODCOMANDA1").SetAsFMTBCD(TBcd(CodComanda1));
    p.ParamByName("PCODOBIECT").SetAsFMTBCD(TBcd(CodObiect));
    p.ParamByName("PTIPSTERGERE").SetAsFMTBCD(TBcd(TipStergere));
    sp.ExecProc();
    return int(p[0].AsLargeInt());
}

bool StergeRezervare(int64_t CodRezervats)
{
    TQlvSQLConnection *c = Qlv32_MainSQLConnection;
    try
    {
        // A key that matches no row is not an SQL error, so the answer is true then too.
        c->ExecuteDirect(" DELETE FROM REZERVATS WHERE CODREZERVATS = " + IntToStr(CodRezervats));
        c->Commit();
        return true;
    }
    catch (const Exception &)
    {
        // the caller learns it from the answer; what was pending on the connection goes with the rollback
        if (c->InTransaction())
            c->Rollback();
        return false;
    }
}
} // namespace RezComFrm
