// The source management unit and accounting type of a generated transfer.
#include "documents/generator/SelGestIOArt.h"

#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NGestFrm.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTitle.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/vcl/Messages.h"

#include <memory>

// Asks the user, in a modal dialog, for a management unit and an accounting type and hands the two
// keys back through GetGestIOArt. The dialog is built wholly in code: each lookup takes its rows
// from a card lookup on the main connection, and ReadChild and WriteChild carry the keys between
// the lookups and the saved settings. GetGestIOArt owns the dialog for the length of one call, and
// this global points to it only meanwhile.
TFrmSelGestIOArt *FrmSelGestIOArt = nullptr;

namespace
{
TQlvDBLookup *Lookup(TFrmSelGestIOArt *f, const char *Name, const char *Caption, TQlvDBDataConnection *Sursa,
                     const char *Cheie, const char *Afisat, int T)
{
    auto *b = new TQlvDBLookup(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(12, T, 376, 28);
    b->SetEditMode({eoAddChild, eoView});
    b->SetLookupSource(Sursa);
    b->SetLookupField(Cheie);
    b->SetLookupDisplay(Afisat);
    return b;
}
TQlvNiceButton *Buton(TFrmSelGestIOArt *f, const char *Name, const char *Caption, int L, TModalResult R)
{
    auto *b = new TQlvNiceButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(L, 118, 120, 30);
    b->SetModalResult(R);
    return b;
}
TConnection *Principala() { return static_cast<TConnection *>(Qlv32_MainSQLConnection); }
} // namespace

TFrmSelGestIOArt::TFrmSelGestIOArt(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmSelGestIOArt");
    SetCaption("Selectie gestiune/tip contabil");
    if (TitleBar())
        TitleBar()->SetCaption("Selecteaza gestiune/tip contabil sursa pentru transfer");
    SetBorderStyle(bsDialog);
    SetClientSize(400, 160);
    SetPosition(poMainFormCenter);
    DCGest = new TCardLookup<TDBGest>(
        this, "DCGest", DBGest, &TDBGest::Make, Principala, [](TDBGest *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmGest(o); });
    DCIOArt = new TCardLookup<TDBIOArt>(
        this, "DCIOArt", DBIOArt, &TDBIOArt::Make, Principala, [](TDBIOArt *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmIOArt(o); });
    bGest = Lookup(this, "bGest", "&Gestiune", DCGest, "CODGEST", "DEN_GEST", 44);
    bIOArt = Lookup(this, "bIOArt", "&Tip contabil", DCIOArt, "CODIOART", "DEN_IOART", 78);
    // a unit chosen first asks for the type next
    bGest->OnComeback = [this](TObject *) {
        // A type already filled in, by hand or by ReadChild, is kept. The click is posted rather
        // than sent, so the type's list opens from the message queue once this handler has
        // returned.
        if (bIOArt->KeyValue() == 0)
            PostMessage(bIOArt->Handle(), BM_CLICK, 0, 0);
    };
    BOk = Buton(this, "BOk", "O&K", 140, mrOk);
    BRenunt = Buton(this, "BRenunt", "&Renunt", 268, mrCancel);
}

TFrmSelGestIOArt::~TFrmSelGestIOArt() = default;

void TFrmSelGestIOArt::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    // The key the lookup holds at this point is passed as the fallback value. Keys go through int
    // here and in WriteChild, so they must fit in 32 bits.
    bGest->SetKeyValue(LoadInteger("CodGest", static_cast<int>(bGest->KeyValue())));
    bIOArt->SetKeyValue(LoadInteger("CodIOArt", static_cast<int>(bIOArt->KeyValue())));
}

void TFrmSelGestIOArt::WriteChild()
{
    SaveInteger("CodGest", static_cast<int>(bGest->KeyValue()), -1);
    SaveInteger("CodIOArt", static_cast<int>(bIOArt->KeyValue()), -1);
    TQlvDBEditForm::WriteChild();
}

bool GetGestIOArt(int32_t &CodGest, int32_t &CodIOArt)
{
    // Cleared before anything can fail, so a cancel or an exception leaves both keys 0.
    CodGest = 0;
    CodIOArt = 0;
    std::unique_ptr<TFrmSelGestIOArt> f(new TFrmSelGestIOArt(nullptr));
    FrmSelGestIOArt = f.get();
    bool ok = false;
    try
    {
        ok = f->ShowModal() == mrOk;
    }
    catch (...)
    {
        // Cleared before unwinding destroys f, otherwise the global would point to a freed form.
        FrmSelGestIOArt = nullptr;
        throw;
    }
    if (ok)
    {
        // Read while f still holds the dialog. OK does not require both choices: unit 12 with no
        // type returns true with 12 and 0, so the caller has to test each key.
        CodGest = static_cast<int32_t>(f->bGest->KeyValue());
        CodIOArt = static_cast<int32_t>(f->bIOArt->KeyValue());
    }
    FrmSelGestIOArt = nullptr;
    return ok;
}
