/*
 * Runs a document's list from building to printing. DoListare prints only if the descendant's
 * MakeStructure succeeds, while ResetListare points an existing list at another document and
 * recomputes it. The list works over Frame, which may be borrowed or made here, and LocalFrame
 * decides who frees it.
 */
#include "lists/QlvDocLst.h"

#include "framework/utils/QlvListeDoc.h"
#include "printing/MPrintDialog.h"

#include "platform/vcl/Forms.h"

TListDoc::~TListDoc()
{
    // The list goes first because it was built over Frame.
    delete Lista;
    if (LocalFrame)
        delete Frame;
}

void TListDoc::UseFrame(TQlvListeDoc* AFrame)
{
    Frame = AFrame;
    LocalFrame = !AFrame;
    if (LocalFrame)
        Frame = NewForm<TQlvListeDoc>(Application);
}

void TListDoc::CreeazaLista(int32_t ID, TComponent* Sender)
{
    try
    {
        Lista = new TQlvLista(ID, Sender, Frame);
    }
    catch (...)
    {
        if (LocalFrame)
            delete Frame;
        // Cleared because the base destructor still runs when a descendant's constructor throws,
        // and would delete the host again.
        Frame = nullptr;
        LocalFrame = false;
        throw;
    }
}

bool TListDoc::DoListare(const String& NumeDoc) { return MakeStructure() && ListareDetalii(NumeDoc); }

bool TListDoc::ListareDetalii(const String& NumeDoc)
{
    MPrintDialog = NewForm<TMPrintDialog>(nullptr);
    std::unique_ptr<TMPrintDialog> guard(MPrintDialog);
    struct Clear
    {
        // Declared after guard, so it is destroyed first: the global pointer is null before the
        // dialog is freed.
        ~Clear() { MPrintDialog = nullptr; }
    } clear;
    if (Lista)
        Lista->WallPaper = WallPaper;
    MPrintDialog->SetLista(Lista);
    MPrintDialog->SetWallPaper(WallPaper);
    MPrintDialog->CodDocSursa = int32_t(CodDoc);
    MPrintDialog->TipDocSursa = int32_t(TipDoc);
    MPrintDialog->DocPrint()->NumeLista = NumeDoc;
    return QuietMode ? MPrintDialog->ExecuteForPrinting() : MPrintDialog->Execute(true);
}

bool TListDoc::ResetListare(int64_t aCod, int64_t aCodDoc1)
{
    try {
        if (Lista)
            Lista->ListareBulk = true;
        // Set before SetParamsOnServer, which takes no arguments and can learn the new document
        // only from the fields.
        CodDoc = aCod;
        CodDoc1 = aCodDoc1;
        SetParamsOnServer();
        if (Lista)
            Lista->RefacereLista(false);
        AdaugaParametri();
        return true;
    } catch (...) {
        return false;
    }
}
