// The card's controls over columns its first layout left out: the subunit's stock-limit percentages, the object's
// monthly values beyond the prices, the partners' listed-code kinds and the translated description and warning.
#include "nomenclatures/FrmArticol.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <tuple>

namespace
{
// Adds data-bound controls in code to panels the card already has, and keeps some of them in step
// with the card's state. CreeazaLunareTraduceri does the building and must come first, once the
// panels and data sources exist. Later, AplicaRecodificareCodOferta narrows the list of code kinds
// by a general constant, and BaseDSStateChange locks or unlocks the two memos as the main source
// changes state. LocProcenteSubunit makes room for the row of percentages.
TQlvDBActiveMemo *Memo(TFrmArticol *Form, TWinControl *Parent, TDataSource *Source, const char *Name,
                       const String &Caption, const char *Field, int L, int T, int W, int H)
{
    auto *l = new TLabel(Form);
    l->SetParent(Parent);
    l->SetCaption(Caption);
    l->SetBounds(L, T, W, 16);
    auto *m = new TQlvDBActiveMemo(Form);
    m->SetName(Name);
    m->SetParent(Parent);
    m->SetBounds(L, T + 18, W, H);
    m->SetDataSource(Source);
    m->SetDataField(Field);
    return m;
}

// The pick list of the kind of code listed for a partner, with or without the offer code.
void CoduriListate(TQlvDBGrid *Grid, bool CuCodOferta)
{
    // The test on Grid is part of the loop condition, so a null grid simply ends it.
    for (int i = 0; Grid && i < Grid->Columns()->Count(); ++i)
        if (TColumn *c = Grid->Columns()->Items(i); UpperCase(c->FieldName()) == "TIPCODAFISAT")
        {
            // The list is emptied before it is filled, so the function can run again with another
            // flag without doubling entries: eight kinds with the offer code, seven without it.
            c->PickList()->Clear();
            for (const char *k : {"cod grupa echiv.", "cod la client", "cod extern", "cod intern", "cod vamal",
                                  "cod PLU", "cod oferta", "cod ext.la client"})
                if (CuCodOferta || String(k) != "cod oferta")
                    c->PickList()->Add(k);
        }
}
} // namespace

// The controls are placed at fixed positions inside panels that must already exist. The
// percentages sit at top 30 in pPreturiSubunit, which is why LocProcenteSubunit has to make that
// panel taller.
void TFrmArticol::CreeazaLunareTraduceri()
{
    // ---- "&4. Diverse": the percentages beside the subunit's limits ----
    edProcMin = CardEdit(this, pPreturiSubunit, DSNArtObjSubunit, "edProcMin", "% min", "PROCSTOCMIN", 0, 30, 60, 50);
    edProcMax = CardEdit(this, pPreturiSubunit, DSNArtObjSubunit, "edProcMax", "% max", "PROCSTOCMAX", 120, 30, 52, 38);
    edProcMed = CardEdit(this, pPreturiSubunit, DSNArtObjSubunit, "edProcMed", "% med", "PROCSTOCMED", 220, 30, 52, 38);

    // ---- "&8. Lunare", general values of the interval ----
    cmbTipPretMax = new TQlvDBActiveCombo(this);
    cmbTipPretMax->SetName("cmbTipPretMax");
    cmbTipPretMax->SetParent(PDetalii1);
    cmbTipPretMax->SetBounds(410, 24, 90, 22);
    cmbTipPretMax->SetDataSource(DsArtObj1);
    cmbTipPretMax->SetDataField("TIPPRETMAX");
    // The event gives coordinates relative to the combo, so they are turned into screen
    // coordinates before being passed on. Buttons other than the right one are ignored.
    cmbTipPretMax->OnMouseDown = [this](TObject *, TMouseButton b, TShiftState, int x, int y)
    {
        if (b != mbRight)
            return;
        const TPoint p = cmbTipPretMax->ClientToScreen(TPoint(x, y));
        ComboMouseDown(p.X, p.Y);
    };
    // Each entry holds the control's name, caption, field and placement. The rows are 26 apart
    // (76, 102, 128, 154) in two columns starting at 4 and 300, so a new row would land at 180 and
    // meet the check box placed at 178.
    const std::tuple<const char *, const char *, const char *, int, int, int, int> campuri[] = {
        {"EGrupa", "Grupa", "GRUPA", 4, 76, 90, 110},          {"EUplift", "Uplift", "UPLIFT", 300, 76, 90, 110},
        {"EPuncteSectie", "Puncte sectie", "PUNCTESECTIE", 4, 102, 90, 110},
        {"ETipPret", "Tip pret", "TIPPRET", 300, 102, 50, 110},
        {"EValMat", "Valoare materiale", "VALMAT", 4, 128, 90, 110},
        {"EValMan", "Valoare manopera", "VALMAN", 300, 128, 90, 110},
        {"EValRegie", "Valoare regie", "VALREGIE", 4, 154, 90, 110}, {"ECost", "Cost", "COST", 300, 154, 90, 110}};
    for (const auto &[nume, text, camp, l, t, w, e] : campuri)
        CardEdit(this, PDetalii1, DsArtObj1, nume, text, camp, l, t, w, e);
    CardCheck(this, PDetalii1, DsArtObj1, "CD390Exclus", "Exclus din D390", "D390EXCLUS", 4, 178, 200);
    // "Specifice": beside the compensation
    CardEdit(this, pLunare, DsArtObj1, "ECantServAuto", "Cant. serv. auto", "CANTSERVAUTO", 330, 244, 70, 110);

    // ---- "&7. Furnizori/Clienti": the kinds of code listed for a partner ----
    CoduriListate(GNArtCli, true);

    // ---- "&9.Traducere denumiri": the object's translated description and warning ----
    RObs = Memo(this, pTraduceri, DsLangTrad, "RObs", "Descriere", "DESCRIERE", 8, 344, 305, 130);
    RAv = Memo(this, pTraduceri, DsLangTrad, "RAv", "Avertizare", "AVERTIZARE", 323, 344, 305, 130);
    // Set after the memos are created, since the handler works on them.
    MainSource()->SetOnStateChange([this](TObject *) { BaseDSStateChange(); });
}

// Moves down by 26 whatever starts at or below the panel's bottom edge, then makes the panel 26
// taller. With top 100 and height 40, a control at 140 goes to 166 and the height becomes 66. The
// height has to change last, because the loop compares against the old edge. Each further call
// would add another 26.
void TFrmArticol::LocProcenteSubunit()
{
    const int rand = 26;
    for (int i = 0; i < PDiverse->ControlCount(); ++i)
        if (TControl *c = PDiverse->Controls(i); c->Top() >= pPreturiSubunit->Top() + pPreturiSubunit->Height())
            c->SetTop(c->Top() + rand);
    pPreturiSubunit->SetHeight(pPreturiSubunit->Height() + rand);
}

void TFrmArticol::ComboMouseDown(int X, int Y) { EPretRefMouseDown("TIPPRETMAX", X, Y); }

// Only the value 1 keeps the offer code in the list; any other removes it. The constant is also
// kept in FRecodificareArtCodOfe.
void TFrmArticol::AplicaRecodificareCodOferta()
{
    FRecodificareArtCodOfe = Constanta("RecodificArtCodOfe");
    CoduriListate(GNArtCli, FRecodificareArtCodOfe == 1);
}

// The memos accept typing while the main record is edited, inserted or in key entry, and are
// read-only in other states. The test for null lets this run before they are created.
void TFrmArticol::BaseDSStateChange()
{
    const TDataSetState s = MainSource()->State();
    const bool editabil = s == dsEdit || s == dsInsert || s == dsSetKey;
    for (TQlvDBActiveMemo *m : {RObs, RAv})
        if (m)
            m->SetReadOnly(!editabil);
}
