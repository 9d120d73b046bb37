// The account-usage window.
#include "nomenclatures/FormJurnCont.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvImageSource.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <memory>

// Points at the window while ShowContaDocs has it open. The unique_ptr there owns the form, so
// this pointer must not be deleted.
TFormJurnCont *FormJurnCont = nullptr;

namespace
{
// The fixed part of the caption. SetData rebuilds the caption from it, so a second call replaces
// the count instead of adding another.
const char *const TextDocs = "Documente in care este folosit acest cont";
}

TFormJurnCont::TFormJurnCont(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FormJurnCont");
    CreateTitleBar();
    SetCaption(" Atentie !");
    SetClientSize(620, 330);
    SetPosition(poScreenCenter);
    auto *sus = new TPanel(this);
    sus->SetName("PMesaj");
    sus->SetParent(this);
    sus->SetAlign(alTop);
    sus->SetHeight(61);
    sus->SetCaption(String());
    // the picture of the custom message kind, beside the message
    Image1 = new TImage(this);
    Image1->SetName("Image1");
    Image1->SetParent(sus);
    Image1->SetBounds(6, 4, 86, 53);
    Image1->SetCenter(true);
    // Either lookup may give null; the image then stays empty and the window still opens.
    if (TQlvImageSource *is = GetImageSource())
        if (TBitmap *b = is->DlgGetImage(mtCustom))
            Image1->Picture()->Bitmap()->Assign(*b);
    LMesaj = new TLabel(this);
    LMesaj->SetName("LMesaj");
    LMesaj->SetParent(sus);
    LMesaj->SetBounds(100, 22, 510, 18);
    LMesaj->SetCaption("Acest cont nu poate fi sters deoarece este utilizat pe documente.");
    LDocs = new TPanel(this);
    LDocs->SetName("LDocs");
    LDocs->SetParent(this);
    LDocs->SetAlign(alTop);
    LDocs->SetHeight(24);
    // Panels aligned to the top stack by their Top value: with the message panel at 0, 0 + 61 + 1
    // = 62 keeps this one second.
    LDocs->SetTop(sus->Top() + sus->Height() + 1); // below the message
    LDocs->SetCaption(TextDocs);
    auto *jos = new TPanel(this);
    jos->SetName("PJos");
    jos->SetParent(this);
    jos->SetAlign(alBottom);
    jos->SetHeight(48);
    jos->SetCaption(String());
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(jos);
    BOk->SetCaption("OK");
    BOk->SetBounds(500, 6, 100, 36);
    BOk->SetModalResult(mrOk);
    DSDocs = new TDataSource(this);
    DSDocs->SetName("DSDocs");
    LGridDocs = new TQlvDBGrid(this);
    LGridDocs->SetName("LGridDocs");
    LGridDocs->SetParent(this);
    LGridDocs->SetAlign(alClient);
    LGridDocs->SetReadOnly(true);
    LGridDocs->SetDataSource(DSDocs);
    // The dataset given to SetData must have these four fields. SetData divides the width by 4, so
    // a new column means changing that too.
    const std::pair<const char *, const char *> coloane[] = {
        {"NumeDoc", "Tip document"}, {"Document", "Document"}, {"Den_Subunit", "Subunitate"}, {"Obs", "Observatii"}};
    for (const auto &c : coloane)
    {
        TColumn *col = LGridDocs->Columns()->Add();
        col->SetFieldName(c.first);
        col->Title()->SetCaption(c.second);
        col->SetWidth(140);
    }
}

// The dataset remains the caller's and must stay alive while the window shows it. Null or closed
// is accepted and counts as 0 documents.
void TFormJurnCont::SetData(TDataSet *Documente)
{
    DSDocs->SetDataSet(Documente);
    const int n = Documente && Documente->Active() ? Documente->RecordCount() : 0;
    LDocs->SetCaption(String(TextDocs) + " (" + IntToStr(int64_t(n)) + ")");
    // the columns share the grid's width
    const int w = std::max(60, (ClientWidth() - 40) / 4);
    // At a client width of 620 each column gets (620 - 40) / 4 = 145; the floor of 60 applies
    // below 280.
    for (int i = 0; i < LGridDocs->Columns()->Count(); ++i)
        LGridDocs->Columns()->Items(i)->SetWidth(w);
}

// The catch block clears the global pointer before rethrowing, because the form is destroyed as
// the exception leaves.
bool ShowContaDocs(TDataSet *Documente)
{
    std::unique_ptr<TFormJurnCont> f(new TFormJurnCont(nullptr));
    FormJurnCont = f.get();
    f->SetData(Documente);
    int r = mrCancel;
    try
    {
        r = f->ShowModal();
    }
    catch (...)
    {
        FormJurnCont = nullptr;
        throw;
    }
    FormJurnCont = nullptr;
    return r == mrOk;
}
