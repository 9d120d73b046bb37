/*
 * Shows eleven facts about a medicine in a two-column grid, with a check box and two buttons that
 * end the form. The caller fills the underscore fields before showing it, because DoShow copies
 * them into the grid and later changes do not reach the screen. On OK the state of the box is
 * passed back through _Preluare; on any other close that field keeps its earlier value.
 */
#include "nomenclatures/NMedicamentInfoFrm.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"

#include "platform/rtl/Numbers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

namespace
{
// The order must match the array of values in DoShow, as both are written by row index. A new row
// needs an entry in each, plus a change to the row count and both loop limits of 11.
const char *const Titluri[] = {
    "Denumire",   "Forma",        "Concentratie",   "Ambalaj",  "Producator", "Cod CNAS", "Caracteristica (DCI)",
    "Cod Intern", "Pret Maximal", "Tip Compensare", "Pret in 0"};
}

TMedicamentInfoFrm::TMedicamentInfoFrm(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("MedicamentInfoFrm");
    CreateTitleBar();
    SetCaption("Informatii medicament extrase din Canamed si Medex");
    SetClientSize(520, 400);
    SetPosition(poScreenCenter);
    auto *info = new TLabel(this);
    info->SetName("LInfo");
    info->SetParent(this);
    info->SetBounds(10, 40, 500, 18);
    info->SetCaption("Nomenclatorul se va actualiza cu noile date");
    Grid = new TStringGrid(this);
    Grid->SetName("Grid");
    Grid->SetParent(this);
    Grid->SetBounds(10, 62, 500, 260);
    Grid->SetColCount(2);
    Grid->SetRowCount(11);
    Grid->SetFixedRows(0);
    Grid->SetFixedCols(1);
    Grid->SetColWidths(0, 150);
    Grid->SetColWidths(1, 330);
    for (int i = 0; i < 11; ++i)
        Grid->SetCells(0, i, Titluri[i]);
    ChkPreluare = new TCheckBox(this);
    ChkPreluare->SetName("ChkPreluare");
    ChkPreluare->SetParent(this);
    ChkPreluare->SetBounds(10, 328, 500, 20);
    ChkPreluare->SetCaption("Preluare in Denumire : Denumire + Concentratie + Prezentare ");
    BOk = new TQlvGlassButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(this);
    BOk->SetCaption("OK");
    BOk->SetBounds(300, 356, 100, 36);
    BOk->SetModalResult(mrOk);
    BAbandon = new TQlvGlassButton(this);
    BAbandon->SetName("BAbandon");
    BAbandon->SetParent(this);
    BAbandon->SetCaption("&Abandon");
    BAbandon->SetBounds(410, 356, 100, 36);
    BAbandon->SetModalResult(mrCancel);
}

void TMedicamentInfoFrm::DoShow()
{
    TQlvTitleForm::DoShow();
    // The prices are numbers, so one left at its initial 0 shows as 0 and not as an empty cell.
    const String valori[] = {_Denumire,
                             _Forma,
                             _Concentratie,
                             _Ambalaj,
                             _Producator,
                             _CodCNAS,
                             _DCI,
                             _CodIntern,
                             FloatToStr(_PretMaximal),
                             _TipCompensare,
                             FloatToStr(_PretZero)};
    for (int i = 0; i < 11; ++i)
        Grid->SetCells(1, i, valori[i]);
    TKConst *k = NVLKConst(nullptr);
    TConstObj *o = k ? k->GetConstObj("NomOficiale", true) : nullptr;
    if (o)
        o->FaraMesaje = true;
    // Stays 0 when the constants object or the constant itself is not there.
    CNomOficiale = o ? o->AsInteger() : 0;
    // Nothing sets the general caption back, so a form shown again keeps this one.
    if (CNomOficiale == 2)
        SetCaption("Informatii medicament extrase din Medex");
    if (BOk->CanFocus())
        BOk->SetFocus();
}

void TMedicamentInfoFrm::DoClose(TCloseAction &Action)
{
    if (ModalResult() == mrOk)
        _Preluare = ChkPreluare->Checked();
    TQlvTitleForm::DoClose(Action);
}
