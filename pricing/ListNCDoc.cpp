// The printout of a document's accounting note.
#include "pricing/ListNCDoc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvListeDoc.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/Fields.h"

#include <utility>

// CreeazaLista comes last because the document type, quiet mode and frame have to be in place when
// the list is created.
TListNCDoc::TListNCDoc(int32_t aTipDoc, TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame) : FTipDoc(aTipDoc)
{
    QuietMode = aQuietMode;
    TipDoc = aTipDoc;
    UseFrame(aFrame);
    CreeazaLista(78, Sender);
}

bool TListNCDoc::MakeStructure()
{
    Lista->IsDocument = true;
    for (const auto &[nume, titlu] : {std::pair<const char *, const char *>{"DEBIT", "Debit"}, {"CREDIT", "Credit"}})
        Lista->AddField(nume, titlu, ftString, 100, {ctStandard});
    Lista->AddField("Valoare", "Valoare", ftBCD, 0, {ctStandard});
    Lista->AddField("OBS", "Obs.", ftString, 100, {ctStandard});
    Lista->AddField("Doc", "Document", ftString, 100, {ctStandard});
    Lista->AddField("Ordine", "Ordine", ftBCD, 0, {ctStandard});
    Lista->AddField("CentruCost", "Centru de cost", ftString, 100, {ctStandard});
    Lista->AddField("Subunitatea", "Subunitatea", ftString, 100, {ctStandard});
    // The document type goes to the server before InitTabelaFixa, which names the PROCESSLIST
    // routine of the same package. Both use the same connection, as Oracle keeps package state per
    // session.
    SetParamsOnServer();
    Lista->ClearParams();
    Lista->ReadParamsFromOracle = true;
    return Lista->InitTabelaFixa(Qlv32_MainSQLConnection, "TMP_LST_NCDOC", "PKG_LIST_BASE_NOTACONT.PROCESSLIST", String(), true);
}

void TListNCDoc::SetParamsOnServer()
{
    // The type is widened to 64 bits for the parameter list of CallProc.
    qlvtools::CallProc("PKG_LIST_BASE_NOTACONT.SETPARAMS", {int64_t(FTipDoc)}, Qlv32_MainSQLConnection);
}
