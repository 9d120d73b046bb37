/*
 * Edits a serial mask as a grid of elements held in memory by a hidden composer form, fEditor. On
 * show the master row's MASCA text is parsed into rows; each later field change, addition or
 * deletion composes the text again and writes it back while the master is in edit or insert. The
 * flag fCompun cuts the loop between rows and text: any step that changes rows in bulk raises it
 * first and composes once afterwards. Closing composes a last time and, with OK, also runs the
 * composer's checks.
 */
#include "nomenclatures/FrmMascaSerii.h"

#include "nomenclatures/MascaSerie.h"
#include "nomenclatures/NMascaSeriiDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Forms.h"

namespace
{
// Holds composing off for a scope. The former value is restored rather than false, so a guard
// nested in another leaves composing off until the outer one ends, also when an exception unwinds.
struct FaraCompunere
{
    bool &f, vechi;
    explicit FaraCompunere(bool &F) : f(F), vechi(F) { f = true; }
    ~FaraCompunere() { f = vechi; }
};
} // namespace

TFrmMascaSerii::TFrmMascaSerii(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmMascaSerii");
    SetCaption("Masca pentru generare automata serie articole");
    SetBounds(120, 80, 660, 440);
    // the element table and its composer, never shown
    fEditor = std::make_unique<TFrmMascaSerie>(nullptr);
    EMasca = new TQlvDBActiveEdit(this);
    EMasca->SetName("EMasca");
    EMasca->SetParent(this);
    EMasca->SetBounds(8, 40, 620, 24);
    EMasca->SetDataSource(MainSource());
    EMasca->SetDataField("masca");
    EMasca->SetReadOnly(true);
    DSElemente = new TDataSource(this);
    DSElemente->SetName("DSElemente");
    DSElemente->OnDataChange = [this](TObject *, TField *f)
    {
        // A field is passed when one value changed, so the text must follow; null means the row or
        // the whole set changed, where only the read-only columns need a new look.
        if (f)
            CompuneMasca();
        else
            ElementeRecordChanged();
    };
    GElemente = new TQlvDBGrid(this);
    GElemente->SetName("GElemente");
    GElemente->SetParent(this);
    GElemente->SetBounds(8, 72, 580, 310);
    GElemente->SetDataSource(DSElemente);
    struct Col
    {
        const char *Field, *Title;
    };
    for (const Col &c : {Col{"Ind", "NrCrt"}, Col{"Element", "Simbol"}, Col{"DenElement", "Element"},
                         Col{"Valori", "Valori"}, Col{"Lungime", "Lungime"}, Col{"Fill", "Caracter"}})
    {
        TColumn *k = GElemente->Columns()->Add();
        k->SetFieldName(c.Field);
        k->Title()->SetCaption(c.Title);
    }
    GElemente->Columns()->Items(0)->SetReadOnly(true);
    GElemente->Columns()->Items(1)->SetReadOnly(true);
    GElemente->Columns()->Items(1)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    GElemente->OnEditButtonClick = [this](TObject *)
    {
        // A negative slot means nothing was picked, and the row keeps its element.
        const int slot = fEditor->ListaElemente();
        if (slot >= 0)
            fEditor->AlegeElement(slot);
        CompuneMasca();
    };
    auto buton = [this](const char *Name, const char *Caption, int T)
    {
        auto *b = new TQlvGlassButton(this);
        b->SetName(Name);
        b->SetParent(this);
        b->SetCaption(Caption);
        b->SetBounds(596, T, 40, 28);
        return b;
    };
    BAdd = buton("BAdd", "+", 72);
    BAdd->OnClick = [this](TObject *)
    {
        AdaugaElement();
        if (GElemente->CanFocus())
            GElemente->SetFocus();
    };
    BDel = buton("BDel", "-", 106);
    BDel->OnClick = [this](TObject *) { StergeElement(); };
}

TFrmMascaSerii::~TFrmMascaSerii()
{
    // fEditor, which holds the element table, is destroyed before the base class frees DSElemente,
    // so the source lets go of the table first.
    DSElemente->SetDataSet(nullptr);
}

// Null unless the set is open, so callers test just the pointer. The module's table stands in only
// when the main source has no set.
TDataSet *TFrmMascaSerii::Master() const
{
    TDataSet *m = MainSource() ? MainSource()->DataSet() : nullptr;
    if (!m && MascaSeriiDB)
        m = MascaSeriiDB->MascaSerArt;
    return m && m->Active() ? m : nullptr;
}

TMemTable *TFrmMascaSerii::Elemente()
{
    return fEditor->GetDS();
}

void TFrmMascaSerii::IncarcaElemente()
{
    // Filling rows raises data changes; without the guard a half-filled table would be composed
    // and written over the master's mask.
    FaraCompunere g(fCompun);
    TDataSet *m = Master();
    Masca = m && !m->IsEmpty() ? m->FieldByName("MASCA")->AsString() : String();
    fEditor->Masca = Masca;
    fEditor->FillDS();
    Elemente()->First();
}

void TFrmMascaSerii::DoShow()
{
    TQlvDBEditForm::DoShow();
    DSElemente->SetDataSet(Elemente());
    IncarcaElemente();
    // Six equal columns, less 30 for the grid's own parts: a width of 580 gives 550 / 6 = 91,
    // never under 50.
    const int w = std::max(50, (GElemente->Width() - 30) / 6);
    for (int i = 0; i < GElemente->Columns()->Count(); ++i)
        GElemente->Columns()->Items(i)->SetWidth(w);
    ElementeRecordChanged();
}

void TFrmMascaSerii::CompuneMasca()
{
    if (fCompun)
        return;
    FaraCompunere g(fCompun);
    fEditor->CompuneMasca();
    Masca = fEditor->Masca;
    TDataSet *m = Master();
    // Writing only a differing text, and only in an open edit, keeps browsing from modifying the
    // record.
    if (m && (m->State() == dsEdit || m->State() == dsInsert) && m->FieldByName("MASCA")->AsString() != Masca)
        m->FieldByName("MASCA")->SetAsString(Masca);
}

void TFrmMascaSerii::AdaugaElement()
{
    {
        // The inner block ends the guard before composing; inside it CompuneMasca would return at
        // once.
        FaraCompunere g(fCompun);
        fEditor->AdaugaElement();
    }
    CompuneMasca();
}

void TFrmMascaSerii::StergeElement()
{
    {
        FaraCompunere g(fCompun);
        fEditor->StergeElement();
    }
    CompuneMasca();
}

void TFrmMascaSerii::ElementeRecordChanged()
{
    TMemTable *d = Elemente();
    const String e = d->IsEmpty() ? String() : d->FieldByName("Element")->AsString();
    // Columns go by position: 2 is DenElement, 3 is Valori. An empty table gives an empty symbol,
    // which locks both.
    GElemente->Columns()->Items(2)->SetReadOnly(e != "K");
    GElemente->Columns()->Items(3)->SetReadOnly(e != "P" && e != "K" && e != "SER");
}

String TFrmMascaSerii::VerificaOK()
{
    String r;
    {
        FaraCompunere g(fCompun);
        r = fEditor->VerificaOK(true);
    }
    // rows without a symbol were dropped on the way
    CompuneMasca();
    return r;
}

bool TFrmMascaSerii::CloseQuery()
{
    // Takes in the latest row values before the checks; a close without OK skips the checks.
    CompuneMasca();
    if (ModalResult() == mrOk && !VerificaOK().isEmpty())
        return false;
    return TQlvDBEditForm::CloseQuery();
}

void InregistreazaFrmMascaSerii()
{
    RegisterEditFormClass("TFrmMascaSerii", [](TComponent *o) -> TComponent * { return new TFrmMascaSerii(o); });
    // The views exist only once the module does; called earlier, this registers the class name
    // alone.
    if (MascaSeriiDB)
        for (TQlvDBDataViewInfo *v : {MascaSeriiDB->ViewMic, MascaSeriiDB->ViewMare})
            v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmMascaSerii(o); });
}
