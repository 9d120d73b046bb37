// The printout of a contract.
#include "sales/contracts/ListContract.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvListeDoc.h"
#include "lists/Lista.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"

// Prints one contract: the constructor notes its code and the quiet mode, takes the frame and
// creates the list, keeping only the low 16 bits of the id, so 0x00020091 gives list 145.
// MakeStructure then declares the columns, hands the contract code to the server and has the
// server procedure fill a fixed temporary table.
TListContract::TListContract(int64_t CodContract, TComponent *Sender, int32_t ID, bool aQuietMode,
                             TQlvListeDoc *aFrame)
{
    CodDoc = CodContract;
    QuietMode = aQuietMode;
    UseFrame(aFrame);
    CreeazaLista(ID & 0xFFFF, Sender);
}

bool TListContract::MakeStructure()
{
    Lista->IsDocument = true;
    Lista->AddField("ART", "Denumire", ftString, 100, {ctStandard});
    Lista->AddField("UM", "UM", ftString, 100, {ctStandard});
    Lista->AddField("CANT", "Cantitate", ftBCD, 0, {ctStandard});
    Lista->AddField("PRET", "Pret unitar", ftBCD, 0, {ctStandard});
    Lista->AddField("DISC", "%Discount/Majorare", ftBCD, 0, {ctStandard});
    Lista->AddField("OBS", "Observatii Articol", ftString, 200, {ctStandard});
    Lista->AddField("ZileC", "Zile credit", ftBCD, 0, {ctStandard});
    Lista->AddField("DenLaCli", "Denumire la client", ftString, 200, {ctStandard});
    Lista->AddField("CodLaCli", "Cod la client", ftString, 100, {ctStandard});
    Lista->AddField("CodListat", "Cod listat", ftString, 100, {ctStandard});
    // The server must know the contract code before InitTabelaFixa names the procedure that
    // produces the rows.
    SetParamsOnServer();
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    // The result is held back so that the e-mail and SMS addresses are loaded whether or not the
    // table was prepared.
    const bool gata = Lista->InitTabelaFixa(Qlv32_MainSQLConnection, "TMP_LST_CcDOC",
                                            "PKG_LIST_BASE_ContractDOC.PROCESSLIST", String(), true);
    // where the printed contract may be sent: the partner's location, the partner and the contact person
    IncarcaAdreseEmailSMS(CodLocatie, CodPart, CodContact, 0, 0, 0);
    return gata;
}

void TListContract::SetParamsOnServer()
{
    qlvtools::CallProc("PKG_LIST_BASE_CONTRACTDOC.SETPARAMS", {CodDoc}, Qlv32_MainSQLConnection);
}
