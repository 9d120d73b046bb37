// The contract window's small line handlers: the article class of a line of a contract kept by classes, the gift
// and secondary articles of the quantity grids, a discount row's percentage or value, the colours of the land-lease
// deliveries and of the partner's locations, the harvest shown, the page change and the weight window.

#include "sales/contracts/ContractFrm.h"

#include "sales/contracts/NContractDB.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/linesources/CMasaDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "sales/offers/NOfertaDB.h"
#include "session/cContCon.h"
#include "sales/LookupConexiuni.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Grids.h"
#include "platform/vcl/StdCtrls.h"

namespace clasecontract
{
// the keys of the documents issued for a land-lease delivery row: its receipt, its in-kind invoice and delivery note
constexpr int CodIntr = 72, CodIes = 73, CodAE = 74;
} // namespace clasecontract

// Wires the line grids once: each lookup connection gets a callback that allocates its module and
// supplies its data set, and the grids, data sources, pages and splitter get their event handlers.
// The handlers capture this, so the window must outlive the controls' events.
void TFrmContract::CreeazaConexiuniLinii()
{
    lookupconexiuni::Conexiune(this, DCNArt, "DCNArt",
                               [](TQlvDBDataConnection *c)
                               {
                                   TQlvDBModule::AllocModule(ArticoleDB, &TArticoleDB::Make, Qlv32_MainSQLConnection);
                                   TDataSet *v = ArticoleDB->ViewMic_Obj_Artx->GetView(0);
                                   c->SetDataSet(v);
                                   // Closing and opening again rereads the articles even when the
                                   // view was already open.
                                   v->Close();
                                   v->Open();
                               });
    lookupconexiuni::Conexiune(this, DCClasaArt, "DCClasaArt",
                               [this](TQlvDBDataConnection *c)
                               {
                                   TQlvDBModule::AllocModule(ClaseArtDB, &TClaseArtDB::Make, Qlv32_MainSQLConnection);
                                   c->SetDataSet(ClaseArtDB->ViewMicClase->GetView(0));
                                   // LstClaseProps is filled only inside this callback, which is
                                   // why AlegeClasaLinie makes sure of the connection before it
                                   // tests the pointer.
                                   LstClaseProps = GetDataViewProps(c->DataSet());
                                   if (LstClaseProps)
                                       LstClaseProps->OnChoose = [this](QChar &k, TDataSet *d, bool &poate)
                                       { ChooseClaseArt(k, d, poate); };
                               });
    // the offers' lines with their partner, currency, price and validity
    lookupconexiuni::Conexiune(this, DCOFERTAINFO, "DCOFERTAINFO",
                               [](TQlvDBDataConnection *c)
                               {
                                   TQlvDBModule::AllocModule(OfertaDB, &TOfertaDB::Make, Qlv32_MainSQLConnection);
                                   c->SetDataSet(OfertaDB->View("ViewMicOfertaInfo")->GetView(0));
                               });
    lookupconexiuni::Conexiune(this, DCContrC, "DCContrC",
                               [](TQlvDBDataConnection *c)
                               {
                                   TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make,
                                                             Qlv32_MainSQLConnection);
                                   c->SetDataSet(ProiectSecDB->ViewMicContrC->GetView(0));
                               });
    // The source is captured by value, because the loop variable changes; each of the three
    // handlers thus passes on its own table.
    for (TQlvDBDataSource *d : {DSContractV, DSContractC, DSContractC0})
        d->OnDataChange = [this, d](TObject *, TField *f) { ProcentSauValoare(d->DataSet(), f); };
    gLivr->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *col, uint32_t, bool &)
    { gLivrDrawACell(c, col); };
    GridSediiA->OnDrawACell = [this](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t Stare, bool &)
    {
        // Stare is a bit set, tested here for gdSelected. A selected row counts as highlighted
        // only while the grid has the focus.
        const bool selectat = (Stare & (1u << gdSelected)) != 0 && GridSediiA->Focused();
        GridSediiADrawACell(c, selectat);
    };
    for (TQlvDBGrid *g : {GArtCant, GArtCantClasa})
        g->OnEditButtonClick = [this, g](TObject *) { GArtCantEditButtonClick(g); };
    LTabDoc->OnChange = [this](TObject *) { LTabDocChange(); };
    // the rental categories' columns follow the grid's new width
    SplitterRac->OnMoved = [this](TObject *) { GRac->ExpandToGridWidth(); };
}

// ---- the article class of a line

bool TFrmContract::SelectieValida(TDataSet *Clasa)
{
    // Only a class with no subclasses may stand on a line; NrAnalitice other than zero means it
    // has some.
    if (Clasa->FieldByName("NrAnalitice")->AsLargeInt() == 0)
        return true;
    Mesaj("Nu poti selecta o clasa care are subclase !", 1, false);
    return false;
}

// Called by the class search when a row is picked. It decides whether the pick is allowed and, if
// so, writes the class key, taken from the view's first field, into a contract line.
void TFrmContract::ChooseClaseArt(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    // 1
    CanChoose = SelectieValida(DataSet);
    if (!CanChoose)
        return;
    // 2: a class stands on one line only
    TDataSet *l = Modul()->ContractL;
    const int64_t clasa = DataSet->Fields(0)->AsLargeInt();
    {
        // The lines are walked through a cloned cursor, so the current line and any edit pending
        // on it stay where they are. If class 15 already stands on a line, picking 15 again ends
        // with the message and no line is added or changed.
        TMemTable c(nullptr);
        c.CloneCursor(*l, true);
        for (c.First(); !c.Eof(); c.Next())
            if (c.Fields(lc::CodClasa)->AsLargeInt() == clasa)
            {
                Mesaj("Ai mai selectat aceasta clasa", 1, false);
                return;
            }
    }
    // 3: a line being added takes it, else a new one
    if (l->State() == dsBrowse)
        l->Append();
    // At this point the line is in edit or insert state. It is not posted here, so the user can go
    // on filling it in.
    l->Fields(lc::CodClasa)->SetAsLargeInt(clasa);
}

// Opens the class search next to the given control. The pick does not come back as a result: it
// arrives through ChooseClaseArt, set as OnChoose when the connection was made.
void TFrmContract::AlegeClasaLinie(TControl *Ancora)
{
    if (!DCClasaArt->EnsureConnected() || !LstClaseProps)
        return;
    TDataSet *v = DCClasaArt->DataSet();
    if (!v->Active())
        v->Open();
    QChar key(13);
    LstClaseProps->ShowSearch(key, Ancora, -1, -1, 0);
}

// ---- gift and secondary articles

void TFrmContract::GArtCantEditButtonClick(TQlvDBGrid *Grila)
{
    // The column comes from the selected field, so one handler serves both quantity grids; with no
    // field selected nothing happens.
    if (TField *f = Grila ? Grila->SelectedField() : nullptr)
        AlegeArticolRand(f->Index(), Grila);
}

void TFrmContract::AlegeArticolRand(int Coloana, TControl *Ancora)
{
    // Each name column is paired with the key column that belongs to it, and a click in any other
    // column is ignored.
    int cod = 0;
    if (Coloana == lc::DenCadou)
        cod = lc::CodCadou;
    else if (Coloana == lc::DenObiectSec)
        cod = lc::CodObiectSec;
    else
        return;
    TDataSet *r = Modul()->Contract1;
    if (!r->Active() || r->IsEmpty())
        return;
    int64_t ales = 0;
    String nume;
    // Left before the row is put into edit, so a cancelled search does not touch it.
    if (!AlegeArticolLinie || !AlegeArticolLinie(Ancora, r->Fields(cod)->AsLargeInt(), ales, nume))
        return;
    intrarifrm::Edit(r);
    // Key and name are written together, so the row never shows the name of one article while
    // holding the key of another.
    r->Fields(cod)->SetAsLargeInt(ales);
    r->Fields(Coloana)->SetAsString(nume);
}

bool TFrmContract::CautaInView(TDataSet *View, TControl *Ancora, int64_t Curent)
{
    TQlvDBDataViewProps *p = View ? GetDataViewProps(View) : nullptr;
    if (!p)
        return false;
    if (!View->Active())
        View->Open();
    QChar key(13);
    // Success needs both an answer of 1 from the search and a row to read, so after true the
    // caller can take fields from the view's current row.
    return p->ShowSearch(key, Ancora, -1, Curent, 0) == 1 && View->Active() && !View->IsEmpty();
}

// Cod and Den are set only when the result is true; on a failed connection or a cancelled search
// they keep what the caller put in them.
bool TFrmContract::AlegeArticolLinieImpl(TControl *Ancora, int64_t Curent, int64_t &Cod, String &Den)
{
    if (!DCNArt->EnsureConnected())
        return false;
    TDataSet *v = DCNArt->DataSet();
    // Places an open view on the article the row already has; zero means it has none. A closed
    // view is opened later by CautaInView, which also receives the current key.
    if (Curent != 0 && v && v->Active())
        v->Locate("CodObiect", Variant(static_cast<long long>(Curent)), {});
    // CautaInView refuses a null view, so v can be used below without another test.
    if (!CautaInView(v, Ancora, Curent))
        return false;
    Cod = v->FieldByName("CodObiect")->AsLargeInt();
    Den = v->FieldByName("Denumire")->AsString();
    return true;
}

// ---- a discount row's percentage or value

void TFrmContract::ProcentSauValoare(TDataSet *Tabela, TField *Field)
{
    // A data change without a field is not an edit of one column. SkipChanges stops the handler
    // from answering the change it makes itself further down.
    if (!Field || SkipChanges || !Tabela)
        return;
    const String camp = UpperCase(Field->FieldName());
    const char *altul = camp == "DISCOUNT" ? "ValDiscount" : camp == "VALDISCOUNT" ? "Discount" : nullptr;
    // A discount row holds a percentage or a value, not both. Entering 5 in Discount sets
    // ValDiscount to 0, and the reverse. Entering 0 clears nothing, since otherwise emptying one
    // column would wipe the other.
    if (!altul || Field->AsFloat() == 0)
        return;
    // Resets the flag when Edit or Post throws too; left set, it would switch this handler off for
    // all later changes.
    struct TFara
    {
        bool &F;
        ~TFara() { F = false; }
    } fara{SkipChanges};
    SkipChanges = true;
    intrarifrm::Edit(Tabela);
    Tabela->FieldByName(altul)->SetAsFloat(0);
    Tabela->Post();
}

// ---- colours

void TFrmContract::gLivrDrawACell(TCanvas *Canvas, TColumn *Coloana)
{
    // The keys tested below are read from the table's current record, which a VCL data grid moves
    // to the row being painted.
    TDataSet *r = Modul() ? Modul()->Contract1 : nullptr;
    TField *f = Coloana ? Coloana->Field() : nullptr;
    if (!Canvas || !f || !r || !r->Active() || r->IsEmpty())
        return;
    namespace cc = clasecontract;
    if (f->Index() == lc::DenObiect)
    {
        // A cell is coloured once its document exists, that is when its key is above zero, in the
        // mask colour of the button for that document, so that grid and buttons match.
        if (r->Fields(cc::CodIntr)->AsLargeInt() > 0)
            Canvas->Brush()->SetColor(BArendaIn->Glyph_MaskColor());
    }
    else if (f->Index() == lc::DenObiectSec)
    {
        // The invoice is tested first: a row with both an invoice and a delivery note takes the
        // invoice's colour.
        if (r->Fields(cc::CodIes)->AsLargeInt() >= 1)
            Canvas->Brush()->SetColor(BArendaIesF->Glyph_MaskColor());
        else if (r->Fields(cc::CodAE)->AsLargeInt() >= 1)
            Canvas->Brush()->SetColor(BArendaIesAE->Glyph_MaskColor());
    }
}

TColor TFrmContract::CuloareSediu(TDataSet *Sedii)
{
    // A missing, closed or empty table gives the same colour as a location whose SediuOk is not 1.
    const bool ok = Sedii && Sedii->Active() && !Sedii->IsEmpty() && Sedii->FieldByName("SediuOk")->AsLargeInt() == 1;
    return TColor(ok ? 8438396 : 8158460);
}

void TFrmContract::GridSediiADrawACell(TCanvas *Canvas, bool SelectatFocalizat)
{
    if (!Canvas)
        return;
    Canvas->Font()->SetColor(clBlack);
    // The focused selected row keeps the brush the grid gave it, so the selection stays visible;
    // only the font is forced to black.
    if (!SelectatFocalizat)
        Canvas->Brush()->SetColor(CuloareSediu(Modul() ? Modul()->ContractSedii : nullptr));
}

// ---- the page change and the weight window

void TFrmContract::LTabDocChange()
{
    TContractDB *m = Modul();
    if (!m)
        return;
    LArtDoc->CalcelAllFilters();
    // Pending edits are posted before the new page shows its data. The casts give the braced list
    // one element type, without which the loop would not compile if the table classes differ.
    for (TDataSet *d : {static_cast<TDataSet *>(m->Contract0), static_cast<TDataSet *>(m->ContractL),
                        static_cast<TDataSet *>(m->Contract1), static_cast<TDataSet *>(m->Contract2),
                        static_cast<TDataSet *>(m->ContractT), static_cast<TDataSet *>(m->ContractV),
                        static_cast<TDataSet *>(m->ContractC)})
        if (d && d->Active())
            intrarifrm::Post(d);
    if (LTabDoc->ActivePage() == Tab1)
    {
        if (m->ContractL->Active())
            m->ContractL->First();
    }
    else if (LTabDoc->ActivePage() == Tab2)
    {
        m->Contract1->SetFiltered(false);
        // Discounts hang on a line, so their panels are enabled only when the contract has at
        // least one.
        PanelsDiscEnabled(m->ContractL->Active() && !m->ContractL->IsEmpty());
    }
}

void TFrmContract::BMasaAClick(TObject *)
{
    TDataSet *l = Modul()->ContractL;
    // The object lives only until this method returns, so ArataMasa must finish with it before
    // returning and not keep a reference.
    TEMasaDoc masa(l, lc::TipLinie, lc::CodObiect, lc::DenObiect, lc::DenUM, lc::Cant, lc::Paritate, -1, lc::UMSec);
    if (ArataMasa)
        ArataMasa(masa);
    else
        masa.DoMasaDoc();
}

// ---- one cost centre for every line

int64_t TFrmContract::CentruArticol(int64_t CodObiect)
{
    // Goes from the object to its article and from there to the article's cost centre. A step that
    // fails, a missing field or a null one gives 0, which callers take as no centre.
    if (!KConst || !KConst->SetRecordNartObj(CodObiect))
        return 0;
    if (!KConst->SetRecordNart(KConst->GetNArtObj()->FieldByName("CodArticol")->AsLargeInt()))
        return 0;
    TField *f = KConst->GetNArt()->FindField("CodCentru");
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

void TFrmContract::LArtDocAColumns21TitleButtonClick(TObject *)
{
    TContractDB *m = Modul();
    TDataSet *l = m->ContractL, *r = m->Contract1;
    if (!l->Active() || l->IsEmpty())
        return;
    const int64_t tip = Constanta ? Constanta("TipButonCC") : 0;
    // Read before the loop moves off the current line, whose centre is the starting value.
    int64_t centru = l->Fields(lc::CodCentru)->AsLargeInt();
    l->DisableControls();
    r->DisableControls();
    struct TReda
    {
        TContractDB *M;
        // The handler for Contract1 runs after the controls are enabled, also when a post in the
        // loop throws.
        ~TReda()
        {
            M->ContractL->EnableControls();
            M->Contract1->EnableControls();
            M->Contract1AfterScroll(M->Contract1);
        }
    } reda{m};
    // from the last line up: with "TipButonCC" 2 a line without a centre of its article's takes the one above it
    // handled, else the current line's
    for (l->Last(); !l->Bof(); l->Prior())
    {
        if (tip == 2)
        {
            const int64_t propriu = CentruArticol(l->Fields(lc::CodObiect)->AsLargeInt());
            // The centre found is carried on to the lines above. With article centres 0, 7, 0 from
            // top to bottom and 4 on the current line, the bottom line gets 4, the middle one 7
            // and the top one 7.
            if (propriu != 0)
                centru = propriu;
            // The general centre is asked for only while none is known yet; if that is 0 as well,
            // the line is left unchanged.
            if (centru == 0 && KConst)
                centru = KConst->GetCodCentru(0, 0, 0, 1);
            if (centru != 0)
            {
                intrarifrm::Edit(l);
                l->Fields(lc::CodCentru)->SetAsLargeInt(centru);
                intrarifrm::Post(l);
            }
            // Ends the walk once the first line is done.
            if (l->RecNo() == 1)
                break;
            continue;
        }
        // For other values of the constant, every line takes the centre of the line that was
        // current at the click, whatever its article has.
        intrarifrm::Edit(l);
        l->Fields(lc::CodCentru)->SetAsLargeInt(centru);
        intrarifrm::Post(l);
        // Run before Contract1 is edited, so the delivery row written below is the one current
        // after this handler. One such row per line receives the centre.
        m->ContractLAfterScroll(l);
        if (r->Active() && !r->IsEmpty())
        {
            intrarifrm::Edit(r);
            r->Fields(lc::CodCentru)->SetAsLargeInt(centru);
            intrarifrm::Post(r);
        }
        if (l->RecNo() == 1)
            break;
    }
}
