// The sales window's scale panel: the with-scale state (firm constant, the document's take-over form, the balance
// button), the form picked between scale weighings and weighing-and-analysis tickets, the take-overs with their
// checks, the transport data of the last ticket taken onto the header, and the weighing note.
#include "documents/outputs/IesiriFrm.h"

#include "documents/ControaleDoc.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"

#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "documents/printlists/ListFactIes.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvDBButtons.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "lists/ListUtils.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/ExtCtrls.h"
#include "retail/weighing/SelArtBCAR.h"
#include "retail/weighing/SelArtCantar.h"
#include "session/ConstGlobals.h"

#include <memory>

using iesirifrm::In;

using intrarifrm::Edit;
using intrarifrm::Post;

namespace
{
// Brings weighed goods into an outgoing document and keeps the scale mode consistent while that
// happens. The CuCantar panel's bevel is the mode itself: InitCantar derives it from the header,
// BCuCantarClick flips it by hand, and the take-over handlers refuse to run while it is raised.
// Each take-over goes through VerificariCantar, which also supplies the chooser's title, and then
// runs either a callback or a chooser window whose handlers feed the lines back into the form.
// Once PreluateCantarBCAR reports taken goods, the mode can no longer be switched.
bool InEdit(TDataSet *h)
{
    return h->State() == dsEdit || h->State() == dsInsert || h->State() == dsSetKey;
}

} // namespace

void TFrmIesiri::CreeazaComenziCantar()
{
    // the balance button and the take-over form fill the panel that only told the state before
    CuCantar->SetCaption(String());
    // The form owns the button and frees it. InitCantar treats a null BCuCantar as a panel not
    // built yet and does nothing.
    BCuCantar = new TQlvDBGlassButton(this);
    BCuCantar->SetName("BCuCantar");
    BCuCantar->SetParent(CuCantar);
    BCuCantar->SetBounds(1, 1, 20, 20);
    BCuCantar->SetCaption(String());
    BCuCantar->OnClick = [this](TObject *s) { BCuCantarClick(s); };
    rgPreluare = doccontrole::PreluareCantar(this, CuCantar, 48);
    bPrelCantar->SetCaption("Preluare");
    bPrelBCAR->SetCaption("Preluare");
    bPrelCantar->OnClick = [this](TObject *s) { bPrelCantarClick(s); };
    bPrelBCAR->OnClick = [this](TObject *s) { bPrelBCARClick(s); };
    bPrintNotaCantar->SetTag(171);
    bPrintNotaCantar->SetHint("Nota CANTAR");
    bPrintNotaCantar->OnClick = [this](TObject *s) { bPrintNotaCantarClick(s); };
}

// The bevel doubles as the flag, so restyling the panel elsewhere would switch the scale mode.
bool TFrmIesiri::CuCantarActiv() const
{
    return CuCantar->BevelOuter() == bvLowered;
}

// Recomputes the whole panel from the header, so a mode switched by hand lasts until the next call
// unless the constant or the invoice type agrees with it.
void TFrmIesiri::InitCantar()
{
    TDataSet *h = Antet();
    if (!h || !h->Active() || !BCuCantar)
        return;
    const int64_t tf = h->Fields(fIESIRI_Tipfactura)->AsLargeInt();
    // Invoice types 8 and 11 force the mode on even with the constant at 0. For example, constant
    // 0 with type 11 lowers the panel and shows bPrelBCAR, while bPrelCantar stays hidden.
    const bool w = Constanta("CuCantar") != 0 || tf == 8 || tf == 11;
    const bool t = PreluateCantarBCAR();
    BCuCantar->SetEnabled(InEdit(h) && !t);
    // Both buttons are switched off first, because a document kind outside the list below returns
    // early and must not keep a button from the previous document.
    for (TQlvGlassButton *b : {bPrelCantar, bPrelBCAR})
    {
        b->SetEnabled(false);
        b->SetVisible(false);
    }
    CuCantar->SetBevelOuter(w ? bvLowered : bvRaised);
    if (!In(TipDoc(), {19, 20, 21, 23, 24}))
        return;
    // BCuCantar's enabled state already carries both conditions, header in edit and nothing taken
    // yet, so it is reused for the choice and the two buttons.
    rgPreluare->SetEnabled(w && BCuCantar->Enabled());
    bPrelCantar->SetVisible(w && tf == 8);
    bPrelCantar->SetEnabled(BCuCantar->Enabled());
    bPrelBCAR->SetVisible(w && tf == 11);
    bPrelBCAR->SetEnabled(BCuCantar->Enabled());
}

// Despite the parameter's name, this greys the choice out and does not hide it.
void TFrmIesiri::TogglePrelSel(bool cVisible)
{
    rgPreluare->SetEnabled(cVisible);
}

void TFrmIesiri::BCuCantarClick(TObject *)
{
    TDataSet *h = Antet();
    if (!InEdit(h) || PreluateCantarBCAR())
        return;
    if (CuCantarActiv())
    {
        CuCantar->SetBevelOuter(bvRaised);
        // Types 8 and 11 would make InitCantar lower the panel again, so leaving the scale mode
        // also resets the invoice type.
        h->Fields(fIESIRI_Tipfactura)->SetAsInteger(0);
    }
    else
        CuCantar->SetBevelOuter(bvLowered);
    const bool activ = CuCantarActiv();
    TogglePrelSel(activ);
    // Called after the bevel has changed, so that whatever it reads through CuCantarActiv is the
    // new state.
    DsIesiri1RecordChanged(DsIesiri1);
    bPrelCantar->SetEnabled(activ);
    bPrelBCAR->SetEnabled(bPrelCantar->Enabled());
}

// Tells from the document itself whether anything was taken. After a cancelled chooser or a failed
// check nothing is locked and the user can try again.
void TFrmIesiri::DupaPreluareCantar(TQlvGlassButton *Buton)
{
    if (!PreluateCantarBCAR())
        return;
    BCuCantar->SetEnabled(false);
    Buton->SetEnabled(false);
    TogglePrelSel(false);
}

void TFrmIesiri::bPrelCantarClick(TObject *)
{
    if (!PCantar->Visible() || !CuCantarActiv())
        return;
    // Gives back no result, hence the separate test in DupaPreluareCantar.
    SELECTEAZAARTCANTAR();
    DupaPreluareCantar(bPrelCantar);
}

void TFrmIesiri::bPrelBCARClick(TObject *)
{
    // The access right is tested last, so it is asked for only when the panel is visible and
    // switched on.
    if (!PCantar->Visible() || !CuCantarActiv() || AccesDenied("BCAR"))
        return;
    SelecteazaArtBCAR(false);
    DupaPreluareCantar(bPrelBCAR);
}

// Checks the document date first, then one counterpart chosen by document kind: the subunit for
// 23, the store for 24, otherwise the partner. Titlu receives the lookup's text only when that
// check passes. With Tichet set, a kind such as 26 needs no partner and returns true with an empty
// title.
bool TFrmIesiri::VerificariCantar(bool Tichet, String &Titlu)
{
    TDataSet *h = Antet();
    Titlu = String();
    if (!TestAsDateTime(h->Fields(fIESIRI_Datadoc), 0, "Introdu data document !!", RData))
        return false;
    const int32_t t = TipDoc();
    auto verifica = [&](TField *f, const String &Mesaj, TQlvDBLookup *Control)
    {
        if (!TestAsInteger(f, 0, Mesaj, Control))
            return false;
        Titlu = Control->Text();
        return true;
    };
    if (t == 23)
        return verifica(h->Fields(fIESIRI_Codsubunit),
                        Tichet ? "Selecteaza subunitatea destinatie" : "Nu ai selectat partenerul ...", BSubunit);
    if (t == 24)
        return verifica(h->Fields(fIESIRI_Codgestprod),
                        Tichet ? " Selecteaza gestiunea destinatie" : "Nu ai selectat sectia de productie !", BGest);
    if (Tichet && !In(t, {19, 20, 21, 22}))
        return true;
    return verifica(h->Fields(fIESIRI_Partener), "Nu ai selectat partenerul ...", BPart);
}

void TFrmIesiri::SELECTEAZAARTCANTAR()
{
    String titlu;
    if (!VerificariCantar(false, titlu))
        return;
    // Owned here and lent as a raw pointer. It is declared before the chooser, so it outlives it.
    auto serii = std::make_unique<TMemTable>(nullptr);
    serii->FieldDefs().Add("CodSerie", ftInteger, 0, true);
    serii->FieldDefs().Add("Lot", ftString, 30);
    serii->CreateDataSet();
    serii->Open();
    // Being a local, the guard is released on every way out, including after an exception caught
    // below.
    intrarifrm::TGarda import(flgFromImport);
    try
    {
        // When set, this callback replaces the chooser window. It gets just the title and the
        // series table, not the form handlers bound below.
        if (SelectieCantar)
            SelectieCantar(titlu, serii.get());
        else
        {
            TIesiriDB *m = Modul();
            TESelArtCantar sel(titlu, m->IesTable, m->Iesiri1, serii.get(),
                               m->IesTable->Fields(fIESIRI_Codgestprod)->AsLargeInt(),
                               TipDoc() == 24 ? static_cast<TDataSet *>(m->IesProdLink) : nullptr);
            // The handlers have to be bound before DoSelectArtCantar, which runs the selection.
            sel.DoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
            sel.AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
            sel.AfterLineImported = [this](TDataSet *d) { AfterLinieComandaImportata(d); };
            sel.SetSeriePeLot = [this](TDataSet *d) { ImportaSeriePeLot(d); };
            sel.DoSelectArtCantar();
        }
    }
    catch (const Exception &e)
    {
        // what the chooser wrote stays; the take-over ends quietly
        iesirifrm::Urma("SELECTEAZAARTCANTAR: " + e.Message());
    }
}

// Several columns carry the names that ImportaInfoAditionale looks up, so keep the two in step
// when renaming. The caller receives ownership of the opened, empty table.
std::unique_ptr<TMemTable> TFrmIesiri::InfoAditionaleBCAR()
{
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("CodDoc1", ftInteger, 0);
    t->FieldDefs().Add("CodObiect", ftInteger, 0);
    t->FieldDefs().Add("CodSerie", ftInteger, 0);
    t->FieldDefs().Add("Lot", ftString, 30);
    t->FieldDefs().Add("CodGestImpl", ftInteger, 0);
    t->FieldDefs().Add("CodLocatImpl", ftInteger, 0);
    t->FieldDefs().Add("CodPers", ftInteger, 0);
    t->FieldDefs().Add("MijlTransp", ftString, 15);
    t->FieldDefs().Add("NrTransp", ftString, 30);
    t->FieldDefs().Add("CodAuto", ftInteger, 0);
    t->FieldDefs().Add("NumeDelegat", ftString, 150);
    t->FieldDefs().Add("Delegat", ftInteger, 0);
    t->CreateDataSet();
    t->Open();
    return t;
}

void TFrmIesiri::SelecteazaArtBCAR(bool Editare)
{
    String titlu;
    if (!VerificariCantar(true, titlu))
        return;
    auto info = InfoAditionaleBCAR();
    intrarifrm::TGarda import(flgFromImport);
    // Editing narrows the chooser to the article of the current line. The value 0 stands for no
    // single article, and FilterBCAR is then skipped.
    const int64_t doarArticol = Editare ? Linii()->Fields(fIESIRI1_Codobiect)->AsLargeInt() : 0;
    try
    {
        String obs;
        if (SelectieBCAR)
            obs = SelectieBCAR(titlu, info.get(), doarArticol);
        else
        {
            TIesiriDB *m = Modul();
            TESelArtBCAR sel(titlu, m->IesTable, m->Iesiri1, info.get());
            sel.flgEditare = Editare;
            if (Editare)
                sel.FilterBCAR(doarArticol);
            sel.DsLocatiiPart = DsLocatii;
            sel.FDoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
            sel.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
            sel.FAfterLineImported = [this](TDataSet *d) { AfterLinieBCARImportata(d); };
            sel.FSetInfoAditionale = [this](TDataSet *d) { ImportaInfoAditionale(d); };
            sel.DoSelectArtBCAR();
            obs = sel.DocObs;
        }
        // Inside the try, so a chooser that throws leaves the header's note as it was. The
        // returned text replaces the note and is not appended to it.
        Edit(Antet());
        Antet()->Fields(fIESIRI_Obs)->SetAsString(obs);
    }
    catch (const Exception &e)
    {
        iesirifrm::Urma("SelecteazaArtBCAR: " + e.Message());
    }
}

void TFrmIesiri::ImportaInfoAditionale(TDataSet *DataSet)
{
    TDataSet *h = Antet();
    // The header is put in edit before the fields are written and is left unposted, so saving it
    // remains with the caller.
    Edit(h);
    h->Fields(fIESIRI_Delegat)->SetAsLargeInt(DataSet->FieldByName("Delegat")->AsLargeInt());
    h->Fields(fIESIRI_Numedelegat)->SetAsString(DataSet->FieldByName("NumeDelegat")->AsString());
    h->FieldByName("CodPers")->SetAsLargeInt(DataSet->FieldByName("CodPers")->AsLargeInt());
    h->Fields(fIESIRI_Mijltransp)->SetAsString(DataSet->FieldByName("MijlTransp")->AsString());
    h->Fields(fIESIRI_Nrtransp)->SetAsString(DataSet->FieldByName("NrTransp")->AsString());
    h->Fields(fIESIRI_Codauto)->SetAsLargeInt(DataSet->FieldByName("CodAuto")->AsLargeInt());
    h->FieldByName("FARATRANSPORT")->SetAsInteger(0);
}

void TFrmIesiri::bPrintNotaCantarClick(TObject *Sender)
{
    if (!CereVerLista(232, bPrintNotaCantar, false, "Versiuni posibile", true))
        return;
    // The cast gives null when the sender is not a component.
    TListNotaCantarIes l(Antet()->Fields(fIESIRI_Codies)->AsLargeInt(), int16_t(TipDoc()),
                         dynamic_cast<TComponent *>(Sender), false);
    l.DoListare(String(), nullptr);
}
