// Creating a production reservation on the server.
#include "production/data/RezComFrm.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Params.h"

namespace RezComFrm
{
int CreazaRezervare(int64_t CodComanda1, int64_t CodCmdProdMat, int64_t CodNirStoc, int64_t CodNirSer, double Cant,
                    int64_t UM, int64_t CodObiect, int64_t CodComanda1F, int64_t &CodRezervats,
                    TQlvSQLConnection *Conn, double *CantLuata)
{
    CodRezervats = 0;
    if (CantLuata)
        *CantLuata = 0;
    if (CodComanda1 == 0)
        return 1;
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn ? Conn : Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_LANSARE.BAGAREZERVARE");
    TParams &p = sp.Params();
    p.ParamByName("PCODCOMANDA1").SetAsLargeInt(CodComanda1);
    p.ParamByName("PCODCMDPRODMAT").SetAsLargeInt(CodCmdProdMat);
    p.ParamByName("PCODNIRSTOC").SetAsLargeInt(CodNirStoc);
    p.ParamByName("PCODNIRSER").SetAsLargeInt(CodNirSer);
    p.ParamByName("PCANT").SetAsFloat(Cant);
    p.ParamByName("PUMSEC").SetAsLargeInt(UM);
    p.ParamByName("PCODOBIECT").SetAsLargeInt(CodObiect);
    p.ParamByName("PCODCOMANDA1F").SetAsLargeInt(CodComanda1F);
    p.ParamByName("PCODREZERVATS").Clear();
    sp.ExecProc();
    CodRezervats = p.ParamByName("PCODREZERVATS").AsLargeInt();
    if (CantLuata)
        *CantLuata = p.ParamByName("PCANT").AsFloat();
    return 1;
}

int StergeRezervareObiect(int64_t CodComanda1, int64_t CodObiect, int TipStergere, TQlvSQLConnection *Conn)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn ? Conn : Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_REZERVARI.STERGEREZERVAREOBIECT");
    TParams &p = sp.Params();
    p.ParamByName("PCODCOMANDA1").SetAsLargeInt(CodComanda1);
    p.ParamByName("PCODOBIECT").SetAsLargeInt(CodObiect);
    p.ParamByName("PTIPSTERGERE").SetAsInteger(TipStergere);
    sp.ExecProc();
    return int(p[0].AsLargeInt());
}
} // namespace RezComFrm
