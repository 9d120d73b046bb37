// The printout of a voucher.
#include "sales/ListVoucherRAC.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvListeDoc.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"

// The voucher code is stored in CodDoc before CreeazaLista, the last step, since SetParamsOnServer
// sends that field to the server.
TListVoucherRAC::TListVoucherRAC(int64_t aCodVoucher, TComponent *Sender, int32_t ListId, bool aQuietMode,
                                 TQlvListeDoc *aFrame)
{
    CodDoc = aCodVoucher;
    TipDoc = 99;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    // The low 16 bits alone are the list id: a tag of 131492 (version 2 * 65536 + 420) gives list
    // 420.
    CreeazaLista(ListId & 0xFFFF, Sender);
}

bool TListVoucherRAC::MakeStructure()
{
    Lista->IsDocument = true;
    for (const auto &[nume, titlu] : {std::pair<const char *, const char *>{"PARTENER", "Partener"},
                                      {"IDENTIFICATOR", "Identificator"},
                                      {"MONEDA", "Moneda"}})
        Lista->AddField(nume, titlu, ftString, 100, {ctStandard});
    Lista->AddField("DATASTART", "Data start", ftDate, 0, {ctStandard});
    Lista->AddField("DATASTOP", "Data stop", ftDate, 0, {ctStandard});
    Lista->AddField("VALOARE", "Valoare", ftBCD, 0, {ctStandard});
    Lista->AddField("REST", "Rest", ftBCD, 0, {ctStandard});
    // SETPARAMS has to run before InitTabelaFixa is handed PROCESSLIST of the same package. Both
    // use one connection, as Oracle keeps package state per session.
    SetParamsOnServer();
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    return Lista->InitTabelaFixa(Qlv32_MainSQLConnection, "TMP_LST_VOUCHER", "PKG_LIST_BASE_VOUCHER.PROCESSLIST", String(), true);
}

void TListVoucherRAC::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_VOUCHER.SETPARAMS", {CodDoc}, Qlv32_MainSQLConnection);
}
