// The scan-and-add dialog.
#include "documents/linesources/CScanAndAdd.h"

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

TEScanAndAdd *EScanAndAdd = nullptr;

TEScanAndAdd::TEScanAndAdd(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EScanAndAdd");
    CreateTitleBar();
    SetCaption("Scanare serii articole");
    SetClientSize(320, 110);
    auto *l = new TLabel(this);
    l->SetName("lCodBare");
    l->SetParent(this);
    l->SetCaption("Cod de bare");
    l->SetBounds(8, 30, 100, 18);
    ECodBare = new TEdit(this);
    ECodBare->SetName("ECodBare");
    ECodBare->SetParent(this);
    ECodBare->SetBounds(8, 48, 300, 22);
    ECodBare->SetText(String());
    // Key is zeroed so that the edit does not process Enter itself; a single-line edit would beep
    // on it.
    ECodBare->OnKeyPress = [this](TObject *, char16_t &Key)
    {
        if (Key == u'\r')
        {
            Key = 0;
            ECodBareEnter();
        }
    };
    BClose = new TButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(this);
    BClose->SetCaption("I&esire");
    BClose->SetBounds(230, 78, 80, 26);
    BClose->SetCancel(true);
    BClose->SetModalResult(mrOk);
}

TEScanAndAdd::~TEScanAndAdd()
{
    // The test protects the global when it already points to another dialog or to none.
    if (EScanAndAdd == this)
        EScanAndAdd = nullptr;
}

void TEScanAndAdd::DoShow()
{
    TQlvTitleForm::DoShow();
    if (ECodBare->CanFocus())
        ECodBare->SetFocus();
}

// The handler receives the dialog and can read the code from ECodBare, whose text stays until the
// handler returns.
void TEScanAndAdd::ECodBareEnter()
{
    // a second Enter while the handler runs finds the field disabled
    if (!OnScanareCodBare || !ECodBare->Enabled())
        return;
    ECodBare->SetEnabled(false);
    // Runs on return and on an exception from the handler alike, so the field cannot stay
    // disabled. Enabling comes before CanFocus, because a disabled control cannot take the focus.
    struct Reda
    {
        TEdit *e;
        ~Reda()
        {
            e->SetEnabled(true);
            e->SetText(String());
            if (e->CanFocus())
                e->SetFocus();
        }
    } reda{ECodBare};
    OnScanareCodBare(this);
}

void DoScanAndAdd(const String &aCaption, std::function<void(TObject *)> OnScanEvent)
{
    std::unique_ptr<TEScanAndAdd> f(new TEScanAndAdd(Application));
    EScanAndAdd = f.get();
    f->SetCaption(aCaption);
    f->OnScanareCodBare = std::move(OnScanEvent);
    // Declared after f, so it is destroyed first: the global is null before the dialog is deleted,
    // also when ShowModal throws.
    struct Curata
    {
        ~Curata() { EScanAndAdd = nullptr; }
    } curata;
    f->ShowModal();
}
