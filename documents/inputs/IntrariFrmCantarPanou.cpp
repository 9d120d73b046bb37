// The input document window's scale panel: the with-scale mode (firm constant, the document's take-over kind,
// the mode button), the kind chosen between scale weighings (8) and weighing tickets (11), the two take-overs
// with their checks, the transport data and serial a ticket line brings, and the mass details of the lines.
#include "documents/inputs/IntrariFrm.h"

#include "documents/ControaleDoc.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/inputs/NIntrariDB.h"
#include "documents/linesources/CMasaDoc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "retail/weighing/SelArtBCAR.h"
#include "retail/weighing/SelArtCantar.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ExtCtrls.h"

using namespace intrarifrm;

namespace
{
// The key-entry state counts as editing along with edit and insert, so the scale commands stay
// usable there.
bool AntetInEditare(TDataSet *h)
{
    return h->State() == dsEdit || h->State() == dsInsert || h->State() == dsSetKey;
}

// Other document types can still show the with-scale mode, but InitCantar stops before enabling a
// take-over for them.
bool TipCuPreluare(int32_t Tip)
{
    return Tip == 1 || Tip == 2 || Tip == 4 || Tip == 6 || Tip == 7;
}
} // namespace

// Builds the controls of the scale panel and connects the handlers. InitCantar tests BCuCantar and
// does nothing until this has run, so it has to come before the first refresh that should show the
// mode.
void TFrmIntrari::CreeazaComenziCantar()
{
    // the mode button and the take-over kind fill the panel that only told the mode before
    CuCantar->SetCaption(String());
    BCuCantar = Buton(this, CuCantar, "BCuCantar", String(), 1, 1, 20);
    BCuCantar->SetHint("Cu cantar");
    BCuCantar->OnClick = [this](TObject *s) { BCuCantarClick(s); };
    rgPreluare = doccontrole::PreluareCantar(this, CuCantar, 86);
    bPrelCantar->SetCaption("Preluare");
    bPrelBCAR->SetCaption("Preluare");
    bPrelCantar->OnClick = [this](TObject *s) { bPrelCantarClick(s); };
    bPrelBCAR->OnClick = [this](TObject *s) { bPrelBCARClick(s); };
    BMasa = Buton(this, PBottDoc1, "BMasa", "Masa", 602, 58, 44);
    BMasa->OnClick = [this](TObject *s) { BMasaClick(s); };
    BExtIntr->OnClick = [this](TObject *s) { BExtIntrClick(s); };
}

bool TFrmIntrari::CuCantarActiv() const
{
    // The panel's bevel is itself the state of the mode; no separate flag exists. Code that
    // changes the bevel switches the mode, and the take-over buttons and the quantity cell follow
    // it.
    return CuCantar->BevelOuter() == bvLowered;
}

// Tells whether some line was taken over from the scale or from a ticket, which locks the mode and
// its kind. The search runs on a cloned cursor, so the line selected in the grid does not move.
bool TFrmIntrari::PreluateCantarBCAR()
{
    TDataSet *l = Modul()->Intrari1;
    if (!l->Active())
        return false;
    TMemTable c(nullptr);
    c.CloneCursor(*l);
    for (c.First(); !c.Eof(); c.Next())
        if (c.Fields(fINTRARI1_Preluat)->AsLargeInt() > 0)
            return true;
    return false;
}

// Brings the panel in line with the header and is called again when the take-over kind is reset,
// as BDelArtClick does after a deletion.
void TFrmIntrari::InitCantar()
{
    TDataSet *h = Modul()->IntrTable;
    if (!BCuCantar || !h->Active())
        return;
    const int64_t tf = h->Fields(fINTRARI_TipFactura)->AsLargeInt();
    // A document already marked 8 or 11 keeps the mode on even where the firm constant is 0. For
    // example, constant 0 with kind 8 shows the scale button and hides the ticket button.
    const bool mod = Constanta("CuCantar") != 0 || tf == 8 || tf == 11;
    BCuCantar->SetEnabled(AntetInEditare(h) && !PreluateCantarBCAR());
    // Both buttons are hidden first, so a document type without take-over leaves the method below
    // with neither of them showing.
    for (TQlvGlassButton *b : {bPrelCantar, bPrelBCAR})
    {
        b->SetEnabled(false);
        b->SetVisible(false);
    }
    CuCantar->SetBevelOuter(mod ? bvLowered : bvRaised);
    if (!TipCuPreluare(TipDoc()))
        return;
    // The kind can be chosen just while the mode is on and still changeable, that is, with the
    // header in edit and no line taken over.
    rgPreluare->SetEnabled(mod && BCuCantar->Enabled());
    bPrelCantar->SetVisible(mod && tf == 8);
    bPrelCantar->SetEnabled(BCuCantar->Enabled());
    bPrelBCAR->SetVisible(mod && tf == 11);
    bPrelBCAR->SetEnabled(BCuCantar->Enabled());
}

void TFrmIntrari::BCuCantarClick(TObject *)
{
    TDataSet *h = Modul()->IntrTable;
    if (!AntetInEditare(h) || PreluateCantarBCAR())
        return;
    if (CuCantarActiv())
    {
        CuCantar->SetBevelOuter(bvRaised);
        // Kinds 8 and 11 would make InitCantar switch the mode on again, so switching it off also
        // resets the kind.
        h->Fields(fINTRARI_TipFactura)->SetAsLargeInt(0);
    }
    else
        CuCantar->SetBevelOuter(bvLowered);
    const bool activ = CuCantarActiv();
    rgPreluare->SetEnabled(activ);
    bPrelCantar->SetEnabled(activ);
    bPrelBCAR->SetEnabled(bPrelCantar->Enabled());
    // The click moves no line record, so the handler of the line change is called directly.
    DsIntrari1RecordChanged(DsIntrari1);
}

// Once a line has been taken over, the mode and its kind are frozen, since the existing lines
// depend on them. A selection that brought no line leaves the controls open for another try.
void TFrmIntrari::DupaPreluareCantar(TQlvGlassButton *Buton)
{
    if (!PreluateCantarBCAR())
        return;
    BCuCantar->SetEnabled(false);
    Buton->SetEnabled(false);
    rgPreluare->SetEnabled(false);
}

void TFrmIntrari::bPrelCantarClick(TObject *)
{
    if (!PCantar->Visible() || !CuCantarActiv())
        return;
    SelecteazaArtCantar();
    DupaPreluareCantar(bPrelCantar);
}

void TFrmIntrari::bPrelBCARClick(TObject *)
{
    // The permission is tested last, so a user without the mode or the panel is not asked about
    // it.
    if (!PCantar->Visible() || !CuCantarActiv() || AccesDenied("BCAR"))
        return;
    SelecteazaArtBCAR(false);
    DupaPreluareCantar(bPrelBCAR);
}

// Checks shared by both take-overs, made before any selection window opens: the document date,
// then the weighing destination. Titlu is filled when they pass and stays empty on refusal.
bool TFrmIntrari::VerificariCantar(String &Titlu)
{
    TDataSet *h = Modul()->IntrTable;
    Titlu = String();
    if (!TestAsDateTime(h->Fields(fINTRARI_DataDoc), 0, "Introdu data document !!", RData))
        return false;
    if (!AreCodDestCantar())
        return false;
    const int32_t t = TipDoc();
    // The title names the other side of the document: the subunit for type 6, the production unit
    // for type 7, the partner for 1 to 5 and 9. Other types pass with an empty title.
    TQlvDBLookup *testat = t == 6 ? BSubunit : t == 7 ? BGestProd : (t >= 1 && t <= 5) || t == 9 ? BPart : nullptr;
    if (testat)
        Titlu = testat->Text();
    return true;
}

void TFrmIntrari::RuleazaSelectieCantar(TESelArtCantar &Sel)
{
    Sel.DoSelectArtCantar();
}

void TFrmIntrari::RuleazaSelectieBCAR(TESelArtBCAR &Sel)
{
    Sel.DoSelectArtBCAR();
}

void TFrmIntrari::SelecteazaArtCantar()
{
    String titlu;
    if (!VerificariCantar(titlu))
        return;
    TIntrariDB *m = Modul();
    auto loturi = TESelArtCantar::CreeazaLoturi();
    // The selection receives loturi as a plain pointer; loturi is declared first and so outlives
    // it. The production unit is passed for type 7 alone, and 0 stands in for the rest.
    TESelArtCantar sel(titlu, m->IntrTable, m->Intrari1, loturi.get(),
                       TipDoc() == 7 ? m->IntrTable->Fields(fINTRARI_CodGestProd)->AsLargeInt() : 0,
                       m->IntrProdLink);
    sel.DoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
    sel.AfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    sel.AfterLineImported = [this](TDataSet *d) { AfterLinieComandaImportata(d); };
    sel.SetSeriePeLot = [this](TDataSet *d) { ImportaSeriePeLot(d); };
    // The guard lives until the method returns, so it covers the callbacks that the selection
    // fires while lines are being added.
    TGarda import(flgFromImport);
    try
    {
        RuleazaSelectieCantar(sel);
    }
    catch (const Exception &e)
    {
        // the lines already taken stay; the take-over ends quietly
        qlvdata::TraceIgnoredError("SelecteazaArtCantar: " + e.Message());
    }
}

// Serves both the panel button and the ticket cell of a line. With Editare set, the selection is
// narrowed to the article of the current line.
void TFrmIntrari::SelecteazaArtBCAR(bool Editare)
{
    String titlu;
    if (!VerificariCantar(titlu))
        return;
    TIntrariDB *m = Modul();
    auto info = TESelArtBCAR::CreeazaInfoAditionale();
    TESelArtBCAR sel(titlu, m->IntrTable, m->Intrari1, info.get());
    sel.flgEditare = Editare;
    if (Editare)
        sel.FilterBCAR(m->Intrari1->Fields(fINTRARI1_CodObiect)->AsLargeInt());
    sel.DsLocatiiPart = DsLocatii;
    sel.FDoDeleteDocRecord = [this](TObject *s) { BDelArtClick(s); };
    sel.FAfterArtSelected = [this](TDataSet *d) { AfterArticolSelectat(d); };
    sel.FAfterLineImported = [this](TDataSet *d) { AfterLinieBCARImportata(d); };
    sel.FSetInfoAditionale = [this](TDataSet *d) { ImportaInfoAditionale(d); };
    TGarda import(flgFromImport);
    try
    {
        RuleazaSelectieBCAR(sel);
        // The note is written to the header after the selection has returned, replacing the
        // earlier one. An exception jumps past it, so the header keeps its old note.
        Edit(m->IntrTable);
        m->IntrTable->Fields(fINTRARI_Obs)->SetAsString(sel.DocObs);
    }
    catch (const Exception &e)
    {
        qlvdata::TraceIgnoredError("SelecteazaArtBCAR: " + e.Message());
    }
}

// Runs as a callback of the ticket selection and copies the transport data to the header. Each
// call overwrites the previous values, so with several tickets the header shows the last one
// handled; the serial is then passed on with its lot.
void TFrmIntrari::ImportaInfoAditionale(TDataSet *DataSet)
{
    TDataSet *h = Modul()->IntrTable;
    Edit(h);
    h->Fields(fINTRARI_NumeDelegat)->SetAsString(DataSet->FieldByName("NumeDelegat")->AsString());
    h->Fields(fINTRARI_MijlTransp)->SetAsString(DataSet->FieldByName("MijlTransp")->AsString());
    h->Fields(fINTRARI_NrTransp)->SetAsString(DataSet->FieldByName("NrTransp")->AsString());
    h->Fields(fINTRARI_CodAuto)->SetAsLargeInt(DataSet->FieldByName("CodAuto")->AsLargeInt());
    SerieDinLot(DataSet->FieldByName("CodSerie")->AsLargeInt(), DataSet->FieldByName("Lot")->AsString());
}

void TFrmIntrari::BMasaClick(TObject *)
{
    TEMasaDoc f(Modul()->Intrari1, fINTRARI1_TipLinie, fINTRARI1_CodObiect, fINTRARI1_DenObiect, fINTRARI1_DenUM,
                fINTRARI1_Cant, fINTRARI1_Paritate, -1, fINTRARI1_UMSec);
    f.DoMasaDoc();
}
