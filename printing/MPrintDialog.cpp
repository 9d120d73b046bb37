#include "printing/MPrintDialog.h"

#include "lists/Lista.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

TMPrintDialog* MPrintDialog = nullptr;
std::function<bool(TMPrintDialog&, bool)> TMPrintDialog::OnPrint;
int TMPrintDialog::Created = 0;

TMPrintDialog::TMPrintDialog(TComponent*, TObject*, TObject*) { ++Created; }

TMPrintDialog::~TMPrintDialog() = default;

void TMPrintDialog::SetLista(TQlvLista* Lista)
{
    FDocPrint.FLista = Lista;
    if (Lista)
        FDocPrint.WallPaper = Lista->WallPaper;
}

void TMPrintDialog::SetWallPaper(const String& Name) { FDocPrint.WallPaper = Name; }

bool TMPrintDialog::Execute(bool IsPreview)
{
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetName("MPrintDialogForm");
    f->SetCaption(IsPreview ? "Printare / Vizualizare" : "Printare");
    auto* ok = new TButton(f.get());
    ok->SetName("BPrint");
    ok->SetParent(f.get());
    ok->SetCaption("Printare");
    ok->SetModalResult(mrOk);
    auto* cancel = new TButton(f.get());
    cancel->SetName("BCancel");
    cancel->SetParent(f.get());
    cancel->SetCaption("Renunta");
    cancel->SetModalResult(mrCancel);
    cancel->SetLeft(100);
    if (f->ShowModal() != mrOk)
        return false;
    return OnPrint ? OnPrint(*this, true) : true;
}

bool TMPrintDialog::ExecuteForPrinting() { return OnPrint ? OnPrint(*this, false) : true; }
