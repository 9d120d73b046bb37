// The sales window's transport declaration panel: the kinds of operation offered for the document, the
// declaration's state taken from the header, and the generate and status commands with the header refreshed
// after them.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"
#include "session/cContCon.h"

namespace
{
// The button belongs to the form, which frees it, and is shown on panel p. Top 2 and height 24 are
// fixed, so the caller chooses only the left edge and the width. OnClick stays empty here and is
// bound by CreeazaETransport.
TQlvDBGlassButton *ButonCitire(TFrmIesiri *f, TWinControl *p, const char *Name, const String &Caption,
                               const String &Hint, int L, int W)
{
    auto *b = new TQlvDBGlassButton(f);
    b->SetName(Name);
    b->SetParent(p);
    b->SetCaption(Caption);
    b->SetHint(Hint);
    b->SetBounds(L, 2, W, 24);
    // usable while the document is browsed only
    b->SetDataSource(f->MainSource());
    b->SetInvertDSState(true);
    return b;
}

// Deletes each entry stored under the name, duplicates included. The search starts again after a
// deletion because the later entries move up one position, and it ends when IndexOfName gives a
// negative index.
void ScoateIntrarea(TStringList *Lista, const String &Nume)
{
    for (int i = Lista->IndexOfName(Nume); i >= 0; i = Lista->IndexOfName(Nume))
        Lista->Delete(i);
}
} // namespace

// BTransport has to exist before this runs, because it is only moved onto PET, next to the new
// combo: the combo takes 2 to 62 and the button 64 to 88. On PETransp the controls take 2 to 72,
// 74 to 124 and 126 to 166.
void TFrmIesiri::CreeazaETransport()
{
    BETransp = ButonCitire(this, PETransp, "BETransp", "eTransport", "eTransport#Generare XML ", 2, 70);
    BStatusET = ButonCitire(this, PETransp, "BStatusET", "Status", "Status UPLOAD", 74, 50);
    ET_TipMediu = ComboMediu(PETransp, "ET_TipMediu", 126, 40);
    TipET = iesirifrm::Combo(this, PET, "TipET", "TipET", 2, 2, 60, {});
    BTransport->SetParent(PET);
    BTransport->SetBounds(64, 2, 24, 24);
    BTransport->SetHint("Date incarcare /descarcare");
    BETransp->OnClick = [this](TObject *s) { BETranspClick(s); };
    BStatusET->OnClick = [this](TObject *s) { BStatusETClick(s); };
}

void TFrmIesiri::LocalInitTipET()
{
    // With the panel hidden or the header closed the list stays as it was, so this has to run
    // again once both are available.
    TDataSet *h = Antet();
    if (!PETransp->Visible() || !h || !h->Active())
        return;
    // Without KConst or without the constant an empty version text is passed on.
    TConstObj *v = KConst ? KConst->GetConstObj("ETranspVers", true) : nullptr;
    // the partner's EU flag and the vehicle's country, by position (-1: the header does not carry it)
    auto pozitie = [h](const char *Camp)
    {
        TField *f = h->FindField(Camp);
        return f ? int32_t(f->Index()) : int32_t(-1);
    };
    SetTipETOnFrm(v ? v->AsString() : String(), int32_t(h->Fields(fIESIRI_Tipdoc)->AsLargeInt()),
                  pozitie("PartComunitar"), pozitie("SimbAutoTara"), h, TipET->Items());
    // Comes after the items are filled, so that the combo takes its value against the new list.
    TipET->DoDataChange(nullptr);
}

// Copies the declaration's fields from the header into vETransp, the state that the panel's design
// and both commands work from. With a hidden panel or a closed header the former values remain.
void TFrmIesiri::InitETransp()
{
    TDataSet *h = Antet();
    if (!PETransp->Visible() || !h || !h->Active())
        return;
    vETransp.IDINCARCARE = h->Fields(fIESIRI_Et_idincarcare)->AsString();
    vETransp.IDDESCARCARE = h->Fields(fIESIRI_Et_iddescarcare)->AsString();
    vETransp.STATUS = h->Fields(fIESIRI_Et_status)->AsString();
    vETransp.TIPMEDIU = int32_t(h->Fields(fIESIRI_Et_tipmediu)->AsLargeInt());
    vETransp.UIT = h->Fields(fIESIRI_Uit)->AsString();
    SetDesignETransp();
}

void TFrmIesiri::SetDesignETransp()
{
    if (PETransp->Visible())
        SetDesignEF_ET(PETransp, vETransp, BStatusET, BETransp, ET_TipMediu);
}

// The design is applied again in either case, whether or not the header could be reloaded.
void TFrmIesiri::ReincarcaAntetETransp()
{
    // a header being edited has nothing saved to reload
    if (auto *t = dynamic_cast<TQlvDBMasterTable *>(Antet()); t && t->State() == dsBrowse)
        t->NetRefresh();
    SetDesignETransp();
}

// The order matters: the command runs first, the header is reloaded next, and only then are the
// values for Qlv_Diverse read, so they are the ones the command left in the saved document.
void TFrmIesiri::BETranspClick(TObject *)
{
    TIesiriDB *m = Modul();
    Do_BETranspClick(m->IesTable, m->Iesiri1, BTransport, vETransp, 0);
    ReincarcaAntetETransp();
    if (!Qlv_Diverse)
        return;
    // The old entries go before the new ones are added, otherwise a second click would leave two
    // values under one name. The brackets are part of the name, which is the text before the
    // equals sign.
    ScoateIntrarea(Qlv_Diverse, "<UIT>");
    ScoateIntrarea(Qlv_Diverse, "<ISET>");
    TDataSet *h = m->IesTable;
    Qlv_Diverse->Add("<UIT>=" + h->Fields(fIESIRI_Uit)->AsString());
    Qlv_Diverse->Add("<ISET>=" + h->Fields(fIESIRI_Is_etransp)->AsString());
}

// Unlike the generate command, this one leaves Qlv_Diverse untouched; the window is brought to the
// front as the last step, after the header was reloaded.
void TFrmIesiri::BStatusETClick(TObject *)
{
    TIesiriDB *m = Modul();
    DO_BStatusETClick(m->IesTable, m->Iesiri1, vETransp, 0);
    ReincarcaAntetETransp();
    BringToFront();
}
