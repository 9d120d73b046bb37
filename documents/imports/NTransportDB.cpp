/*
 * Wraps three PKG_TRANSPORT procedures, each call running its own procedure object on the main
 * connection and exchanging values through parameters by position.
 */
#include "documents/imports/NTransportDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"

#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Currency.h"

#include <memory>

namespace
{
// The procedure on the main connection; the object goes with the scope, also when the call raises.
std::unique_ptr<TQlvDBStoredProc> Procedura(const char *Nume)
{
    auto sp = std::make_unique<TQlvDBStoredProc>(nullptr);
    sp->SetSqlConnection(Qlv32_MainSQLConnection);
    sp->SetProcName(Nume);
    return sp;
}
// A null output becomes 0, so callers cannot tell it from a real 0.
int32_t Intreg(const TParam &p)
{
    return p.IsNull() ? 0 : int32_t(p.AsLargeInt());
}
} // namespace

void GetVarSuplimOnServer(int32_t &StareRepartizare, int32_t &TipRepart, double &ValSuplim)
{
    auto sp = Procedura("PKG_TRANSPORT.GETVARSUPLIM");
    sp->ExecProc();
    // Outputs are read after ExecProc; their positions must follow the server procedure's
    // parameter order.
    StareRepartizare = Intreg(sp->Params()[0]);
    TipRepart = Intreg(sp->Params()[1]);
    ValSuplim = sp->Params()[2].IsNull() ? 0 : sp->Params()[2].AsCurrency().ToDouble();
}

int32_t GetStareRep()
{
    auto sp = Procedura("PKG_TRANSPORT.GETSTAREREP");
    sp->ExecProc();
    return Intreg(sp->Params()[0]);
}

void SetStareRep(int32_t StareRepartizare)
{
    auto sp = Procedura("PKG_TRANSPORT.SETSTAREREP");
    // The input must be in place before ExecProc sends it.
    sp->Params()[0].SetAsBCD(TBcd(StareRepartizare));
    sp->ExecProc();
}
