// The pricing-error window.
#include "production/costing/ProdErr.h"
#include "production/costing/ButoaneFiltru.h"

#include "production/data/NProdCompDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <memory>

namespace
{
// Shows a table of recipe problems, narrows it by kind and opens the chosen recipe for correction.
// SetData has to run before the window is shown, because the grid, the count in the header and the
// filters all work on that table. FromPC, read in DoShow, decides which columns appear and whether
// the kind can be edited. The three bottom buttons only return a modal result, retry, OK or
// cancel, and the caller acts on it.
const char *const Antet = "Retete cu probleme";

TQlvNiceButton *Buton(TFormProdErr *f, const char *Name, const char *Caption, int L, int W, TModalResult R)
{
    auto *b = new TQlvNiceButton(f);
    b->SetName(Name);
    b->SetParent(f);
    b->SetCaption(Caption);
    b->SetBounds(L, 420, W, 30);
    b->SetModalResult(R);
    return b;
}
} // namespace

TFormProdErr::TFormProdErr(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FormProdErr");
    SetCaption("Atentie !");
    SetBorderStyle(bsDialog);
    SetClientSize(760, 460);
    SetPosition(poMainFormCenter);
    PHeader = new TPanel(this);
    PHeader->SetName("PHeader");
    PHeader->SetParent(this);
    PHeader->SetBounds(0, 0, 760, 32);
    PHeader->SetCaption(Antet);
    PHeader->SetHint("Erorile pot fi rezolvate direct din aceasta macheta \nintrand pe fiecare reteta si corectand "
                     "eroarea.\n  -- [Modific] + Rezolvare + [Salvez] --");
    PHeader->SetShowHint(true);
    // The filters compare the Tip field with the same codes as the pick list below: 1 for an
    // assembly without a recipe, 2 for a material with one.
    ButoaneFiltru(this, this, 4, 36, 200, 26,
                  {{&BToate, "BToate", "Afiseaza toate inregistrarile", ""},
                   {&BFaraReteta, "BFaraReteta", "Filtru Complex fara reteta", "Tip=1"},
                   {&BCuReteta, "BCuReteta", "Filtru Material cu reteta", "Tip=2"}},
                  [this](const String &f) { Filtreaza(f); });
    DSRetete = new TDataSource(this);
    DSRetete->SetName("DSRetete");
    DSRetete->SetAutoEdit(false);
    LGridDocs = new TQlvDBGrid(this);
    LGridDocs->SetName("LGridDocs");
    LGridDocs->SetParent(this);
    LGridDocs->SetBounds(4, 66, 752, 348);
    LGridDocs->SetDataSource(DSRetete);
    const struct
    {
        const char *Camp, *Titlu;
        int Latime;
    } coloane[] = {{"PRODUS", "Produs", 220},
                   {"MATERIAL", "Material", 200},
                   {"Tip", "Observatii", 150},
                   {"Versiune", "Reteta", 80},
                   {"COD", "Cod reteta", 80}};
    for (const auto &c : coloane)
    {
        TColumn *col = LGridDocs->Columns()->Add();
        col->SetFieldName(c.Camp);
        col->Title()->SetCaption(c.Titlu);
        col->SetWidth(c.Latime);
    }
    // The column is used without a null test, so the names looked up here and in DoShow must stay
    // in the array above.
    TColumn *tip = Coloana("Tip");
    tip->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    for (const char *t : {"1=Complex fara reteta", "2=Material cu reteta", "3=Pret zero", "4=Generic duplicat",
                          "5=Implicit duplicat", "6=Fara generic", "7=Fara implicit"})
        tip->PickList()->Add(t);
    Coloana("COD")->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    // Only the recipe key column opens a recipe; clicks in other columns are ignored, as is a grid
    // with no selected field.
    LGridDocs->OnEditButtonClick = [this](TObject *)
    {
        if (TColumn *c = LGridDocs->SelectedField() ? Coloana(LGridDocs->SelectedField()->FieldName()) : nullptr;
            c && SameText(c->FieldName(), "COD"))
            DeschideReteta();
    };
    BRetry = Buton(this, "BRetry", "Incearca din nou ", 4, 160, mrRetry);
    BIgnor = Buton(this, "BIgnor", "Ignora erorile si continua calculul", 168, 260, mrOk);
    BClose = Buton(this, "BClose", "&Inchide", 652, 104, mrCancel);
}

TFormProdErr::~TFormProdErr()
{
    // The body runs before the members are destroyed, so the source lets go of the table while it
    // still exists.
    DSRetete->SetDataSet(nullptr);
}

void TFormProdErr::SetData(TDataSet *aRetete)
{
    // The source moves to the new table before the old one is released, so it never points to a
    // freed table. The form keeps the table from here on, and the caller must not free it.
    DSRetete->SetDataSet(aRetete);
    FErrTable.reset(aRetete);
}

// Ignores case and gives nullptr when no column has that field.
TColumn *TFormProdErr::Coloana(const String &Camp) const
{
    for (int i = 0; i < LGridDocs->Columns()->Count(); ++i)
        if (SameText(LGridDocs->Columns()->Items(i)->FieldName(), Camp))
            return LGridDocs->Columns()->Items(i);
    return nullptr;
}

void TFormProdErr::DoShow()
{
    TQlvDBEditForm::DoShow();
    PHeader->SetCaption(String(Antet) + " (" + IntToStr(FErrTable ? FErrTable->RecordCount() : 0) + ")");
    // The two columns exclude each other: the recipe key shows when FromPC is set, the material
    // otherwise.
    Coloana("COD")->SetVisible(FromPC);
    Coloana("MATERIAL")->SetVisible(!FromPC);
    if (FromPC)
    {
        TColumn *tip = Coloana("Tip");
        tip->SetButtonStyle(TColumnButtonStyle::cbsAuto);
        tip->SetReadOnly(true);
    }
}

void TFormProdErr::Filtreaza(const String &Filtru)
{
    if (!FErrTable)
        return;
    // Filtering is switched off while the text changes and comes back on only for a non-empty
    // text, so the first button shows all rows.
    FErrTable->SetFiltered(false);
    FErrTable->SetFilter(Filtru);
    FErrTable->SetFiltered(!Filtru.isEmpty());
}

void TFormProdErr::DeschideReteta()
{
    if (!FErrTable || FErrTable->IsEmpty())
        return;
    // The first field of the error table must hold the recipe key, because it picks the record
    // opened below.
    const int64_t cod = FErrTable->Fields(0)->AsLargeInt();
    TQlvDBModule::AllocModule(ProdCompDB, &TProdCompDB::Make, Qlv32_MainSQLConnection);
    // Releases the module on every way out, including the early return and exceptions. It is
    // declared before lista, so lista is destroyed first, while the module still exists.
    struct TElibereaza
    {
        ~TElibereaza() { TQlvDBModule::ReleaseModule(ProdCompDB); }
    } elibereaza;
    TQlvDBDataViewInfo *view = ProdCompDB->ViewMicAll;
    std::unique_ptr<TDataSet> lista{view->GetView(0)};
    if (!lista)
        return;
    // Limits the view to looking and changing, so recipes cannot be added or deleted from here.
    view->SetEditMode({eoView, eoEdit});
    // If no such form class is found, the view keeps the editing window it already had.
    if (auto f = FindEditFormClass("TFrmProdComp"))
        view->SetEditClass(f);
    view->EditOneRecord(0, nullptr, 0, cod, true, false, nullptr);
}
