// The recipe's measurement sheet: its lines, the device chosen for a line, the row height that follows the longest
// text, the import of another recipe's sheet and its propagation to other recipes.
#include "production/recipes/ProdCompFrm.h"
#include "production/recipes/RetetaLinii.h"

#include "nomenclatures/CardControls.h"
#include "production/costing/listSelArtCompFrm.h"
#include "production/data/NProdCompDB.h"
#include "tools/SelectArtObj.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvEditMemo.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"

#include <algorithm>

using retete_linii::Cod;
using retete_linii::Editeaza;

// Builds the toolbar and wires the grid. The dialogs are held in replaceable functions, so the
// click handlers below work with whatever is set there. PMas, gMas and the main data source must
// exist first.
void TFrmProdComp::CreeazaFisa()
{
    auto *sus = CardPanel(this, PMas, "PButMas", 0, 0, 600, 30);
    sus->SetAlign(alTop);
    BAddMas = CardButton(this, sus, "BAddMas", "&+", 4, 2, 30, 24);
    BAddMas->OnClick = [this](TObject *) { BAddMasClick(); };
    BDelMas = CardButton(this, sus, "BDelMas", "&-", 38, 2, 30, 24);
    BDelMas->OnClick = [this](TObject *) { BDelMasClick(); };
    bAddFisa = CardButton(this, sus, "bAddFisa", "&Adaug", 72, 2, 70, 24);
    bAddFisa->OnClick = [this](TObject *) { bAddFisaClick(); };
    bFisaTo = CardButton(this, sus, "bFisaTo", "Propagare fisa pe alte retete", 146, 2, 200, 24);
    bFisaTo->OnClick = [this](TObject *) { bFisaToClick(); };
    ChkNoHFactor = CardCheck(this, sus, MainSource(), "ChkNoHFactor", " Afisare succinta", "noHFactor", 360, 4, 140);
    // These are the columns gMasEditButtonClick knows how to edit; one missing from the grid is
    // passed over.
    for (const char *camp : {"Descriere", "Frecventa", "Metoda", "Denumire"})
        if (TQlvDBColumn *c = gMas->GetColumnByFieldName(camp))
            c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    if (TQlvDBColumn *c = gMas->GetColumnByFieldName("IndexLocal"))
        c->SetReadOnly(true);
    gMas->OnEditButtonClick = [this](TObject *)
    {
        if (TField *f = gMas->SelectedField())
            gMasEditButtonClick(f->FieldName(), gMas->InplaceEditor());
    };
    EditeazaText = [this](TWinControl *Editor, TField *Camp)
    {
        // The result is the number of text lines, which gMasEditButtonClick uses for the row
        // height. The grid serves as anchor when there is no in-place editor.
        const String titlu = Camp->FieldName();
        return InplaceGetMemo(Editor ? Editor : static_cast<TWinControl *>(gMas), gMas->Font(), Camp, true, titlu);
    };
    AlegeDispozitiv = [this](TControl *Ancora, bool Multipla)
    {
        // Created at first use and then kept, which is why BAddMasClick tests it before setting
        // the current object.
        if (!SelArtMas)
            SelArtMas = std::make_unique<TSelectArtObj>(tavNormal);
        SelArtMas->Execute(QChar(13), Ancora, KConstClase, Multipla,
                           [this, Multipla](TDataSet *d) { OnSelectMas(d, Multipla); });
    };
    AlegeRetetePropagare = []
    {
        // no list attached: the form only collects the choice into the user's scratch table
        auto f = std::make_unique<TFrmListArtComp>(nullptr);
        f->_ID = -1;
        f->_VER = 0;
        return f->ShowModal() == mrOk;
    };
    // The earlier handler is captured and called first; replacing it outright would drop its
    // reactions. A null field means the record as a whole changed, so the height is checked then
    // too.
    MainSource()->SetOnDataChange(
        [this, vechi = MainSource()->GetOnDataChange()](TObject *s, TField *f)
        {
            if (vechi)
                vechi(s, f);
            if (!FInchis && (!f || SameText(f->FieldName(), "noHFactor") || SameText(f->FieldName(), "HFactor")))
                InaltimeRanduriMas();
        });
}

void TFrmProdComp::InaltimeRanduriMas()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdComp->Active())
        return;
    // With HFactor 4 the rows get factor 4, or 1 when noHFactor is ticked. An HFactor of 0 also
    // gives 1.
    const int64_t factor = Cod(m->ProdComp, "noHFactor") == 1 ? 1 : std::max<int64_t>(1, Cod(m->ProdComp, "HFactor"));
    HFactor = int32_t(factor);
    // Stopping here when nothing changed spares the cursor moves below on each record change.
    if (gMas->HeightFactor() == HFactor)
        return;
    gMas->SetHeightFactor(HFactor);
    TDataSet *l = m->ProdMas;
    // Only in browse state, because moving the cursor would post a line still being edited.
    if (l->Active() && !l->IsEmpty() && l->State() == dsBrowse)
    {
        // the grid repaints its rows at the new height once the cursor moves
        const int64_t cod = Cod(l, "codprodmas");
        l->Next();
        l->Prior();
        // On the last line Next stays put and Prior goes one up, so the line is found again by its
        // code.
        l->Locate("codprodmas", Variant(cod));
    }
}

void TFrmProdComp::BAddMasClick()
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdMas->Active())
        return;
    TDataSet *l = m->ProdMas;
    // The selector, if already created, will start from the object of the current line, or from
    // none in an empty sheet. This must be read before Append moves to the new line.
    if (SelArtMas)
        SelArtMas->FCurrentObj = l->IsEmpty() ? 0 : Cod(l, "CodObiect");
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    l->Append();
}

void TFrmProdComp::BDelMasClick()
{
    TProdCompDB *m = ProdCompDB;
    if (m && m->ProdMas->Active() && !m->ProdMas->IsEmpty())
        gMas->DeleteSelectedRecords();
}

void TFrmProdComp::gMasEditButtonClick(const String &Camp, TWinControl *Editor)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !m->ProdMas->Active())
        return;
    TipArt = 4;
    TDataSet *l = m->ProdMas;
    const String c = UpperCase(Camp);
    if (c == "DESCRIERE" || c == "FRECVENTA" || c == "METODA")
    {
        // Without an editor function the count is 0, and nothing below happens.
        const int linii = EditeazaText ? EditeazaText(Editor, l->FieldByName(Camp)) : 0;
        if (linii > 0 && (l->State() == dsEdit || l->State() == dsInsert))
            l->Post();
        TDataSet *h = m->ProdComp;
        // The factor only grows: from 3, a text of 5 lines raises it to 5, while one of 2 lines
        // leaves it at 3.
        if (linii > 0 && Cod(h, "HFactor") < linii)
        {
            Editeaza(h);
            h->FieldByName("HFactor")->SetAsInteger(linii);
            InaltimeRanduriMas();
        }
    }
    else if (c == "DENUMIRE" && AlegeDispozitiv)
        AlegeDispozitiv(Editor ? static_cast<TControl *>(Editor) : static_cast<TControl *>(gMas), false);
}

// With Multipla the chosen object goes into a new line; otherwise it replaces the device on the
// current one.
void TFrmProdComp::OnSelectMas(TDataSet *DataSet, bool Multipla)
{
    TProdCompDB *m = ProdCompDB;
    if (!m || !DataSet || DataSet->IsEmpty() || !m->ProdMas->Active())
        return;
    // Rows with a nonzero TipArticol are refused; a source without that column is accepted.
    if (TField *t = DataSet->FindField("TipArticol"); t && t->AsInteger() != 0)
        return;
    TDataSet *l = m->ProdMas;
    if (Multipla)
    {
        if (l->State() == dsEdit || l->State() == dsInsert)
            l->Post();
        l->Append();
    }
    else
        Editeaza(l);
    l->FieldByName("CodObiect")->SetValue(DataSet->FieldByName("CodObiect")->Value());
    l->FieldByName("Denumire")->SetValue(DataSet->FieldByName("Denumire")->Value());
    l->Post();
}

void TFrmProdComp::bAddFisaClick()
{
    // Lines already in the sheet stay, and the imported ones are numbered after them.
    CopiazaDinCautare(bAddFisa, "Import fisa masuratori", [this](int64_t Sursa) { ImportaFisaDinReteta(Sursa); });
}

void TFrmProdComp::bFisaToClick()
{
    TProdCompDB *m = ProdCompDB;
    // An empty sheet stops here, before the user is asked to choose recipes.
    if (!m || !m->ProdMas->Active() || m->ProdMas->IsEmpty() || !m->ProdComp->Active())
        return;
    if (!AlegeRetetePropagare || !AlegeRetetePropagare())
        return;
    // Only the code of the recipe is passed; the choice of targets was collected by the dialog
    // before this call.
    NProdCompDB::PropagaFisa(Cod(m->ProdComp, "CodProdComp"));
    qlvdata::ShowMessage("Gata !", String(), qlvdata::TMsgDlgKind::Information);
}
