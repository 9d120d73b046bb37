// The scanning window's grids and buttons: the scanned lines and the rest still to scan, "+" and "-", the
// article chooser on a line, the keys of the quantity fields and the saved layout.
#include "documents/linesources/ScanareCodBare.h"
#include "documents/linesources/GrilaControale.h"
#include "nomenclatures/ArticoleDB.h"
#include "session/cContCon.h"
#include "tools/SelectArtObj.h"

#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// Builds the controls of the scanning window, then adapts them to the mode flags and edits the
// scanned lines held in Man. CreeazaGrile must run first, because AfisareGrile, which hides
// columns and buttons, uses the grids and panels it makes. An article choice starts in
// bAddArtClick or GridEditButtonClick and comes back through OnSelectArt, where fromPlus decides
// between a new line and the current one. Both click handlers end by returning the focus to the
// code field, so that scanning can go on.
TButton *Buton(TEScanCodBare *F, TWinControl *Parinte, const char *Nume, const char *Text, int L, int W)
{
    auto *b = new TButton(F);
    b->SetName(Nume);
    b->SetParent(Parinte);
    b->SetCaption(Text);
    b->SetBounds(L, 4, W, 26);
    return b;
}

TQlvDBColumn *Coloana(TQlvDBGrid *G, const char *Camp, const char *Titlu, int W)
{
    auto *c = static_cast<TQlvDBColumn *>(G->Columns()->Add());
    c->SetFieldName(Camp);
    c->Title()->SetCaption(Titlu);
    c->SetWidth(W);
    return c;
}

// A field without a column in the grid is skipped, so callers may pass names without checking them
// first.
void Arata(TQlvDBGrid *G, const char *Camp, bool Vizibil)
{
    if (TQlvDBColumn *c = G->GetColumnByFieldName(Camp))
        c->SetVisible(Vizibil);
}

// Gives the focus back to the edit when the scope ends, whether by an early return, the normal end
// or an exception. It must be declared before the chooser is opened.
struct FocusCod
{
    TEdit *e;
    ~FocusCod()
    {
        if (e->CanFocus())
            e->SetFocus();
    }
};
} // namespace

// Filters one typed character and returns true just for an accepted Enter. A dot becomes the
// locale's separator, so with a decimal comma "2.5" is entered as "2,5". A refused key is set to
// 0, which makes the edit ignore it. The text as a whole is not checked, so a second separator
// gets through.
bool TEScanCodBare::TastaCantitate(char16_t &Key, bool CuEnter)
{
    const char16_t sep = FormatSettings().DecimalSeparator.unicode();
    if (Key == u'.')
        Key = sep;
    const bool trece = (Key >= u'0' && Key <= u'9') || Key == sep || Key == u'\b' ||
                       (CuEnter && Key == u'\r');
    if (!trece)
        Key = 0;
    return trece && Key == u'\r';
}

void TEScanCodBare::CreeazaGrile()
{
    lCant = static_cast<TLabel *>(FindComponent("lCant"));
    auto *butoane = PanouAliniat(this, this, "PButoane", alBottom, 34);
    BPrel = Buton(this, butoane, "BPrel", "&Preluare", 8, 90);
    BOk = Buton(this, butoane, "BOk", "&OK", 104, 90);
    // Both buttons run the same handler; AfisareGrile later leaves one of them visible, depending
    // on FromRaportare.
    for (TButton *b : {BPrel, BOk})
        b->OnClick = [this](TObject *) { BPrelClick(); };
    BCancel = Buton(this, butoane, "BCancel", "&Renunt", 200, 90);
    BCancel->SetModalResult(mrCancel);
    // Makes Esc act as this button, which closes the modal window with mrCancel.
    BCancel->SetCancel(true);
    bAddArt = Buton(this, butoane, "bAddArt", "+", 300, 30);
    bAddArt->OnClick = [this](TObject *) { bAddArtClick(); };
    BDelArt = Buton(this, butoane, "BDelArt", "-", 334, 30);
    BDelArt->OnClick = [this](TObject *) { BDelArtClick(); };
    BMaketa = Buton(this, butoane, "BMaketa", "Macheta", 380, 90);
    PopupLink = new TPopupMenu(this);
    PopupLink->SetName("PopupLink");
    SalvareSABLON = new TMenuItem(this);
    SalvareSABLON->SetName("SalvareSABLON");
    SalvareSABLON->SetCaption("Salvare comenzi BCS");
    SalvareSABLON->OnClick = [this](TObject *) { SalvareSABLONClick(); };
    PopupLink->Items()->Add(SalvareSABLON);
    BMaketa->OnClick = [this](TObject *)
    {
        // Popup expects screen coordinates, so the button's lower left corner is converted and the
        // menu opens just below it.
        const TPoint p = BMaketa->ClientToScreen(TPoint(0, BMaketa->Height()));
        PopupLink->Popup(p.X, p.Y);
    };

    PJos = PanouAliniat(this, this, "PJos", alBottom, 150);
    PRestDeScanat = PanouAliniat(this, PJos, "PRestDeScanat", alClient, 150);
    auto *titlu = new TLabel(this);
    titlu->SetName("lRestDeScanat");
    titlu->SetParent(PRestDeScanat);
    titlu->SetAlign(alTop);
    titlu->SetCaption("Rest de scanat");
    GRest = new TQlvDBGrid(this);
    GRest->SetName("GRest");
    GRest->SetParent(PRestDeScanat);
    GRest->SetAlign(alClient);
    GRest->SetAllowedOps({});
    for (auto [camp, t, w] : {std::tuple{"Denumire", "Denumire", 260}, {"DenUM", "UM", 50},
                              {"CODBARE", "Cod bare", 120}, {"Rest", "Rest", 70}})
        Coloana(GRest, camp, t, w)->SetReadOnly(true);
    GRest->OnDrawColumnCell = [this](TObject *, const TRect &R, int Col, TColumn *C, TGridDrawState S)
    {
        // The brush has to be set before the default drawing, which paints with it. A rest of -2
        // gets a red cell, while 0 keeps the normal colour. The test for an empty table comes
        // before the field is read.
        if (C && SameText(C->FieldName(), "Rest") && !ManRest->IsEmpty() &&
            ManRest->FieldByName("Rest")->AsFloat() < 0)
            GRest->Canvas()->Brush()->SetColor(clRed);
        GRest->DefaultDrawColumnCell(R, Col, C, S);
    };
    GRest->OnEditButtonClick = [this](TObject *) { GridEditButtonClick(GRest); };
    // bound after its columns, so that the grid does not make its own from the fields
    GRest->SetDataSource(DsRest);

    Grid = new TQlvDBGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetBounds(0, 104, ClientWidth(), 200);
    Grid->SetAlign(alBottom);
    Grid->SetAllowedOps({});
    Coloana(Grid, "Denumire", "Denumire", 220)->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    Coloana(Grid, "DenUM", "UM", 50)->SetReadOnly(true);
    Coloana(Grid, "CODBARE", "Cod bare", 110)->SetReadOnly(true);
    Coloana(Grid, "Cant", "Cantitate", 70);
    Coloana(Grid, "NrCmd", "Nr.cmd.", 60)->SetReadOnly(true);
    Coloana(Grid, "NrLans", "Nr.lans.", 60)->SetReadOnly(true);
    // The column is read only for typing; its value changes through the cell button, where
    // GridEditButtonClick switches between 0 and 1.
    TQlvDBColumn *rebut = Coloana(Grid, "Rebut", "Rebut", 45);
    rebut->SetReadOnly(true);
    rebut->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    rebut->PickList()->Add("0==");
    rebut->PickList()->Add("1==\u2713");
    Coloana(Grid, "Termen", "TG", 75)->SetReadOnly(true);
    Coloana(Grid, "Serie", "Serie", 100)->SetReadOnly(true);
    Coloana(Grid, "Pachet", "Pachet", 55)->SetReadOnly(true);
    Grid->OnEditButtonClick = [this](TObject *) { GridEditButtonClick(Grid); };
    Grid->SetDataSource(DS);
    // The right to edit the name depends on the current row, so it is worked out again at every
    // move in the table.
    Man->AfterScroll = [this](TDataSet *) { ManAfterScroll(); };

    ECant->OnKeyPress = [this](TObject *, char16_t &Key)
    {
        // Enter confirms the quantity: the key is consumed and the focus moves to the code field,
        // ready for the next scan.
        if (TastaCantitate(Key, true))
        {
            Key = 0;
            if (ECodBare->CanFocus())
                ECodBare->SetFocus();
        }
    };
    EPachet->OnKeyPress = [](TObject *, char16_t &Key) { TastaCantitate(Key, false); };
    // Delete produces no character, so it never reaches TastaCantitate through OnKeyPress and has
    // to be stopped at key-down.
    for (TEdit *e : {ECant, EPachet})
        e->OnKeyDown = [](TObject *, uint16_t &Key, TShiftState)
        {
            if (Key == VK_DELETE)
                Key = 0;
        };
    ECant->OnEnter = [this](TObject *) { ECant->SelectAll(); };
    // A mouse click empties the quantity, while entering by keyboard just selects it; in both
    // cases typing replaces the old value.
    ECant->OnMouseDown = [this](TObject *, TMouseButton, TShiftState, int, int) { ECant->SetText(String()); };
    chkRebut->OnClick = [this](TObject *)
    {
        if (ECodBare->CanFocus())
            ECodBare->SetFocus();
    };
    SelArt = std::make_unique<TSelectArtObj>(tavJoined);
}

// Applies the mode flags to controls that already exist, so the flags must be set before the call.
void TEScanCodBare::AfisareGrile()
{
    if (!FromRaportare)
        for (const char *c : {"NrCmd", "NrLans", "Rebut"})
            Arata(Grid, c, false);
    if (Coletarie)
    {
        Arata(Grid, "Serie", false);
        Arata(Grid, "Termen", false);
    }
    else
        Arata(Grid, "Pachet", false);
    PRestDeScanat->SetVisible(ScanPrelDinStoc || Coletarie);
    PJos->SetVisible(ScanPrelDinStoc || Coletarie);
    BOk->SetVisible(FromRaportare);
    BPrel->SetVisible(!FromRaportare);
    bAddArt->SetVisible(!FromRaportare && !Coletarie && !Productie);
    BDelArt->SetVisible(!FromRaportare && !Productie);
    BMaketa->SetVisible(FromRaportare);
    // Packing mode reads both tables of the rest in "Colet" order and locks the columns of both
    // grids.
    if (Coletarie)
    {
        ManRest->SetIndexName("Colet");
        ManRestClone->SetIndexName("Colet");
        for (TQlvDBGrid *g : {Grid, GRest})
            for (int i = 0; i < g->Columns()->Count(); ++i)
                g->Columns()->Items(i)->SetReadOnly(true);
    }
    if (PRestDeScanat->Visible())
    {
        GRest->InitConfig(Name(), String(), "?");
        LatimeColoane(GRest, ClientWidth());
    }
    LatimeColoane(Grid, ClientWidth());
    if (FromNomArt)
    {
        for (const char *c : {"Cant", "NrCmd", "NrLans", "Rebut", "Termen", "Serie", "Pachet", "DenUM"})
            Arata(Grid, c, false);
        if (lCant)
            lCant->SetVisible(false);
    }
    // AfterScroll fires at the next move, so the row that is already current needs this direct
    // call.
    ManAfterScroll();
}

void TEScanCodBare::Resize()
{
    TQlvDBEditForm::Resize();
    // A resize can arrive while the window is still being built, hence the null tests.
    // PRestDeScanat is made before GRest, so testing the grid covers the panel too.
    if (Grid)
        LatimeColoane(Grid, ClientWidth());
    if (GRest && PRestDeScanat->Visible())
        LatimeColoane(GRest, ClientWidth());
}

// The name can be edited while the line has no article: CodObiect 0 or null leaves it open, 57
// locks it. In packing mode it stays locked either way.
void TEScanCodBare::ManAfterScroll()
{
    if (TQlvDBColumn *c = Grid ? Grid->GetColumnByFieldName("Denumire") : nullptr)
        c->SetReadOnly(Coletarie || Man->FieldByName("CodObiect")->AsLargeInt() > 0);
}

void TEScanCodBare::bAddArtClick()
{
    FocusCod focus{ECodBare};
    // OnSelectArt reads this flag while Execute runs. It is cleared on the exception path too,
    // otherwise the next choice made from a grid would append a line instead of changing the
    // current one.
    fromPlus = true;
    try
    {
        SelArt->Execute(u'\r', bAddArt, false, true, [this](TDataSet *d) { OnSelectArt(d); });
    }
    catch (...)
    {
        fromPlus = false;
        throw;
    }
    fromPlus = false;
}

void TEScanCodBare::GridEditButtonClick(TQlvDBGrid *G)
{
    FocusCod focus{ECodBare};
    if (G == Grid && G->SelectedField() && SameText(G->SelectedField()->FieldName(), "Rebut"))
    {
        // Edit on an empty dataset would start an insert, so the click is ignored there.
        if (Man->IsEmpty())
            return;
        Man->Edit();
        // A value of 1 becomes 0; 0, null or another number becomes 1.
        Man->FieldByName("Rebut")->SetAsInteger(Man->FieldByName("Rebut")->AsInteger() == 1 ? 0 : 1);
        Man->Post();
        return;
    }
    // an article created from the chooser takes the scanned code
    const String cod = Man->FieldByName("CodBare")->AsString();
    // Runs after success and after failure, so that the scanned code does not stay behind for an
    // article created later from elsewhere.
    auto curata = []
    {
        if (ArticoleDB)
        {
            ArticoleDB->CodExternScanat = String();
            ArticoleDB->CodInternScanat = String();
        }
    };
    // Search field index 1 stands for the internal code; with another index the text goes to the
    // external one.
    if (ArticoleDB)
        (CampCautare->ItemIndex() == 1 ? ArticoleDB->CodInternScanat : ArticoleDB->CodExternScanat) = cod;
    try
    {
        SelArt->Execute(u'\r', G, false, false, [this](TDataSet *d) { OnSelectArt(d); });
    }
    catch (...)
    {
        curata();
        throw;
    }
    curata();
}

// Writes the chosen article into Man as one edit, closed by Post. The unit fields are filled when
// KConst finds the article's data for the month; otherwise they keep what the row had.
void TEScanCodBare::OnSelectArt(TDataSet *DataSet)
{
    if (fromPlus)
        Man->Append();
    else
        Man->Edit();
    const int64_t obj = DataSet->FieldByName("CodObiect")->AsLargeInt();
    Man->FieldByName("CodObiect")->SetAsLargeInt(obj);
    Man->FieldByName("Denumire")->SetAsString(DataSet->FieldByName("DenObiect")->AsString());
    if (KConst && KConst->SetInfoObiectLuna(obj))
    {
        TMemTable *luna = KConst->GetNArtObjLuna();
        Man->FieldByName("DenUM")->SetAsString(luna->FieldByName("Den_UM1")->AsString());
        Man->FieldByName("UMSec")->SetAsLargeInt(luna->FieldByName("UMSec")->AsLargeInt());
    }
    Man->Post();
}

// The current sizes serve as defaults, so a first opening without saved values leaves the layout
// unchanged. The key names must match those in WriteChild.
void TEScanCodBare::ReadChild()
{
    TQlvDBEditForm::ReadChild();
    PJos->SetHeight(LoadInteger("PJos_Height", PJos->Height()));
    SetHeight(LoadInteger("Self_Height", Height()));
    SetWidth(LoadInteger("Self_Width", Width()));
}

void TEScanCodBare::WriteChild()
{
    SaveInteger("PJos_Height", PJos->Height(), -1);
    SaveInteger("Self_Height", Height(), -1);
    SaveInteger("Self_Width", Width(), -1);
    TQlvDBEditForm::WriteChild();
}
