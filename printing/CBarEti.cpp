/*
 * Edits the settings of one bar code with a live preview. Barcode1 holds the state: the combo, the
 * text box and the two spin edits write into it, and its OnChange redraws the picture. DoShow goes
 * the other way and loads the controls from Barcode1, so a caller sets Barcode1, FromListe and
 * Lista before showing the form. With a list attached, the column button stores the chosen column
 * in FieldName and uses the current row's value as sample text.
 */
#include "printing/CBarEti.h"

#include "framework/controls/QlvListDlg.h"
#include "printing/DialogParts.h"
#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "lists/ListaWnd.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/AsBarcode.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/NumCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

#include <memory>

TEBarEti* EBarEti = nullptr;

using platform::BarcodeType;

namespace {

// the type offered by each item of the type combo; the empty last item offers none
constexpr BarcodeType kTypes[] = {BarcodeType::CodeEAN8, BarcodeType::CodeEAN13, BarcodeType::CodeEAN128A,
                                  BarcodeType::Code39};

}

TEBarEti::TEBarEti(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("EBarEti");
    SetCaption(String());
    SetBorderStyle(bsDialog);
    SetPosition(poMainFormCenter);
    SetClientSize(330, 290);
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);

    PlaceLabel(this, this, "LTipCod", "Tip cod", 10, 38);
    ComboBox1 = PlaceControl<TComboBox>(this, this, "ComboBox1", 70, 34, 150, 21);
    ComboBox1->SetStyle(csDropDownList);
    // The order must match kTypes and the indexes used in DoShow, because the type is found by
    // position and not by caption.
    for (const char* t : {"CodeEAN8", "CodeEAN13", "CodeEAN128A", "CodeEAN39", ""})
        ComboBox1->Items()->Add(t);
    ComboBox1->OnChange = [this](TObject* s) { ComboBox1Click(s); };

    PlaceLabel(this, this, "LText", "Text", 10, 66);
    TCodBare = PlaceControl<TEdit>(this, this, "TCodBare", 70, 62, 150, 21);
    TCodBare->OnChange = [this](TObject* s) { TCodBareChange(s); };
    PColoana = PlaceButton(this, this, "PColoana", "Coloana lista", mrNone, 228, 61, 92, 23);
    PColoana->OnClick = [this](TObject* s) { PColoanaClick(s); };

    PlaceLabel(this, this, "LDimensiuni", "Dimensiuni linie : (puncte)", 10, 94);
    PlaceLabel(this, this, "LGrosime", "Grosime", 10, 116);
    SpinEdit1 = PlaceSpin(this, this, "SpinEdit1", 1, 4, 2, 70, 112, 50);
    SpinEdit1->OnChange = [this](TObject* s) { SpinEdit1Change(s); };
    PlaceLabel(this, this, "LInaltime", "Inaltime", 140, 116);
    SpinEdit2 = PlaceSpin(this, this, "SpinEdit2", 5, 1000, 15, 190, 112, 60);
    SpinEdit2->OnChange = [this](TObject* s) { SpinEdit2Change(s); };

    Image1 = PlaceControl<TImage>(this, this, "Image1", 10, 142, 310, 100);

    // These values are a starting state that a caller can replace before the form is shown.
    Barcode1 = new TAsBarcode(this);
    Barcode1->SetName("Barcode1");
    Barcode1->SetHeight(60);
    Barcode1->SetModul(2);
    Barcode1->SetRatio(2.0);
    Barcode1->SetTyp(BarcodeType::CodeEAN13);
    Barcode1->SetText("22938657");
    Barcode1->SetWidth(190);
    // Attached last, so the assignments above do not draw while the form is still being built.
    Barcode1->OnChange = [this](TObject* s) { Barcode1Change(s); };

    Bok = PlaceButton(this, this, "Bok", "&Ok", mrOk, 160, 256, 75, 25);
    BRenunt = PlaceButton(this, this, "BRenunt", "&Renunt", mrCancel, 245, 256, 75, 25);
}

void TEBarEti::ComboBox1Click(TObject*)
{
    try {
        const int i = ComboBox1->ItemIndex();
        // EAN-8 holds eight digits, so a longer text is cut before the type changes: 5941234567890
        // becomes 59412345. The edit's own change handler passes the shorter text on to Barcode1.
        if (i == 0 && Barcode1->Text().length() > 8)
            TCodBare->SetText(LeftStr(TCodBare->Text(), 8));
        // The empty item has index 4, beyond the four entries of kTypes, and no selection gives
        // -1; both leave the type as it was.
        if (i >= 0 && i < int(std::size(kTypes)))
            Barcode1->SetTyp(kTypes[i]);
    } catch (const std::exception&) {
        // The error is traced and goes no further, so a refused type does not break the user's
        // work in the combo.
        qlvdata::TraceIgnoredError("ComboBox1Click");
    }
}

void TEBarEti::TCodBareChange(TObject*)
{
    const String t = TCodBare->Text();
    // While the box is empty the bar code keeps its last text, so clearing it to type a new code
    // raises no error.
    if (t.isEmpty())
        return;
    // A refused text is replaced by 123, which enters this handler again through OnChange. The
    // comparison with 123 ends that chain if the replacement is refused as well.
    try {
        Barcode1->SetText(t);
    } catch (const platform::EBarcodeError&) {
        // a code the type always takes; the edit's change applies it
        if (t != "123")
            TCodBare->SetText("123");
    }
}

void TEBarEti::SpinEdit1Change(TObject*) { Barcode1->SetModul(SpinEdit1->Value()); }

void TEBarEti::SpinEdit2Change(TObject*) { Barcode1->SetHeight(SpinEdit2->Value()); }

void TEBarEti::Barcode1Change(TObject*)
{
    TCanvas* c = Image1->Canvas();
    if (!c)
        return;
    // The whole area is wiped first, since a narrower or lower code would leave bars of the
    // previous one visible.
    c->FillRect(Image1->ClientRect());
    Barcode1->DrawBarcode(c);
    Image1->Invalidate();
}

void TEBarEti::PColoanaClick(TObject*)
{
    // Both the list and its grid are needed to offer columns; FieldName and the text stay
    // unchanged without them.
    if (!Lista || !Lista->FGrid)
        return;
    TQlvLGrid* grid = Lista->FGrid;
    TQlvListDlg dlg(nullptr);
    dlg.SetWidth(250);
    dlg.SetTitle("Alege Coloana");
    dlg.SetCaption("Alege Coloana");
    // Sorting must stay off: the index returned by the dialog is used directly in cols, which is
    // filled in grid order.
    dlg.SetSorted(false);
    std::vector<TColumn*> cols;
    for (int i = 0; i < grid->Columns()->Count(); ++i) {
        TColumn* col = grid->Columns()->Items(i);
        auto* lc = dynamic_cast<TQlvListColumn*>(col);
        // A list column shows its display name when it has one, otherwise the field name; either
        // way the line keeps the position of its column in cols.
        dlg.Add(lc && !lc->FDisplayName.isEmpty() ? lc->FDisplayName : col->FieldName(), nullptr);
        cols.push_back(col);
    }
    const int chosen = dlg.Execute(PColoana, 250);
    // A negative result or one past the last column counts as no choice and keeps the earlier
    // FieldName.
    if (chosen < 0 || chosen >= int(cols.size()))
        return;
    // The column is remembered even when the dataset is absent or lacks the field; just the sample
    // text then stays as it was.
    FieldName = cols[std::size_t(chosen)]->FieldName();
    if (Lista->FDataSet)
        if (TField* f = Lista->FDataSet->FindField(FieldName))
            TCodBare->SetText(f->AsString());
}

void TEBarEti::DoShow()
{
    TQlvTitleForm::DoShow();
    // The reverse of kTypes: each case gives the position of its type in the combo. Another type
    // leaves the selection alone.
    switch (Barcode1->Typ()) {
    case BarcodeType::Code39:
        if (ComboBox1->Items()->Count() > 3)
            ComboBox1->SetItemIndex(3);
        break;
    case BarcodeType::CodeEAN8: ComboBox1->SetItemIndex(0); break;
    case BarcodeType::CodeEAN13: ComboBox1->SetItemIndex(1); break;
    case BarcodeType::CodeEAN128A:
        if (ComboBox1->Items()->Count() > 2)
            ComboBox1->SetItemIndex(2);
        break;
    default: break;
    }
    // The spin edits' change handlers send these values back to Barcode1, which already holds
    // them.
    SpinEdit1->SetValue(Barcode1->Modul());
    SpinEdit2->SetValue(Barcode1->Height());
    SetActiveControl(TCodBare);
    // Choosing a column makes sense just when the text can come from a list, which the caller
    // states in FromListe.
    PColoana->SetVisible(FromListe);
}
