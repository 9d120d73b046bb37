/*
 * Describes the list's columns and ties them to the work table and the server procedure that
 * supplies the rows. The constructor sets mode, id and frame before it creates the list.
 */
#include "lists/ListDirtyDocs.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvListeDoc.h"

TListDirtyDocs::TListDirtyDocs(TComponent *Sender, bool aQuietMode, TQlvListeDoc *aFrame, int32_t aID)
{
    QuietMode = aQuietMode;
    Id = aID;
    UseFrame(aFrame);
    CreeazaLista(Id, Sender);
}

bool TListDirtyDocs::MakeStructure()
{
    Lista->IsDocument = true;
    // The document's code and type travel hidden with each row, beside the columns the user sees.
    Lista->AddField("NAV_CodDoc", "NAV_CodDoc", ftBCD, 0, {ctHidden});
    Lista->AddField("NAV_TipDoc", "NAV_TipDoc", ftBCD, 0, {ctHidden});
    Lista->AddField("DATADOC", "Data doc.", ftTimeStamp, 0, {ctStandard});
    Lista->AddField("Document", "Document", ftString, 100, {ctStandard});
    Lista->AddField("OBS", "Observatii", ftString, 100, {ctStandard});
    Lista->AddField("Subunitatea", "Subunitatea", ftString, 100, {ctStandard});
    Lista->AddField("NumeDoc", "Tip document", ftString, 100, {ctStandard});
    return Lista->InitforDoc(Qlv32_MainSQLConnection, "TMP_LST_DIRTY", "PKG_LIST_BASE_DIRTY.PROCESSLIST", String(),
                             true);
}
