// The transfer window's remaining line lookups and cell commands: the analysis node (its cost centre), the special
// unit, the internal order and the fixed asset of a line; the note's number book; the serial numbers behind a
// delivery line; the supplier of a receipt line; series handed over by weighings; the auto-completed receipt price;
// the marks the three grids paint.
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrm.h"
#include "documents/transfers/TransferFrmTools.h"

#include "assets/MifixDB.h"
#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/linesources/SelAvizCmd.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/FrmPart.h"
#include "nomenclatures/NAnalizaDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NProiectSecDB.h"
#include "nomenclatures/NUmDB.h"
#include "nomenclatures/UMFrm.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/StdCtrls.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"

using namespace transfdb;

namespace
{
TConnection *Principala()
{
    return static_cast<TConnection *>(Qlv32_MainSQLConnection);
}

// The search of a connection over an anchor, positioned on Cod; true when a row was chosen.
bool Cauta(TQlvDBDataConnection *dc, TControl *Ancora, int64_t Cod)
{
    // A failed connection, a missing view and a cancelled search all give false, so callers write
    // to the line only after true. The chosen row is then the current record of the connection's
    // dataset.
    if (!dc->EnsureConnected())
        return false;
    TQlvDBDataViewProps *p = dc->Props();
    if (!p)
        return false;
    QChar k(13);
    return p->ShowSearch(k, Ancora, -1, Cod, -1) == mrOk;
}

// Gives null when the grid has no such column or the column is of another class; each caller here
// tests for it, so a saved layout without the column does no harm.
TQlvDBColumn *Col(TQlvDBGrid *g, const char *Camp)
{
    return dynamic_cast<TQlvDBColumn *>(Coloana(g, Camp));
}
} // namespace

void TFrmTransf::CreeazaLookupurileLinii()
{
    // The view is picked by the DenNodCompleta setting: value 1 takes the extended node view, any
    // other the plain one.
    auto *nod = new TCardLookup<TAnalizaDB>(
        this, "DCAnalizaNod", AnalizaDB, &TAnalizaDB::Make, Principala,
        [](TAnalizaDB *m) { return Kc("DenNodCompleta") == 1 ? m->ViewAnalizaNodExt : m->ViewAnalizaNod; });
    // The search hooks belong to the view's properties, so they are attached after the connection
    // has produced its dataset rather than at creation.
    nod->DupaConectare = [this](TDataSet *v)
    {
        if (TQlvDBDataViewProps *p = GetDataViewProps(v))
        {
            p->AfterChoose = [this](TObject *) { AfterNodSelectat(); };
            // reopened before each search on the note's analysis (the module's allocation resets the session's)
            p->BeforeShowSearch = [this](TObject *, TDataSet *d)
            {
                EXPERT_CodAnaliza = I(M()->TransfTable, fTRANSF_CodAnaliza);
                if (!d || !d->Active())
                    return;
                // Closing the view loses its position, so the current node is remembered first and
                // sought again after the reopen. An empty view leaves the Variant null and the
                // search for it is skipped.
                const Variant nod = d->IsEmpty() ? Variant() : d->FieldByName("CODANALIZANOD")->Value();
                d->Close();
                d->Open();
                if (!nod.IsNull())
                    d->Locate("CODANALIZANOD", nod, {});
            };
        }
    };
    DCAnalizaNod = nod;
    DCNUMAlter = new TCardLookup<TDBUm>(
        this, "DCNUMAlter", DBUm, &TDBUm::Make, Principala, [](TDBUm *m) { return m->DBVUm1; },
        [](TComponent *o) -> TComponent * { return new TFrmUm(o); });
    DCCmdInt1 = new TCardLookup<TProiectSecDB>(this, "DCCmdInt1", ProiectSecDB, &TProiectSecDB::Make, Principala,
                                               [](TProiectSecDB *m) { return m->ViewMicCIActive; });
    DSMifix = new TCardLookup<TMifixDB>(this, "DSMifix", MifixDB, &TMifixDB::Make, Principala,
                                        [](TMifixDB *m) { return m->ViewImbMF1; });
    DCPart = new TCardLookup<TDBPart>(
        this, "DCPart", DBPart, &TDBPart::Make, Principala, [](TDBPart *m) { return m->ViewMic; },
        [](TComponent *o) -> TComponent * { return new TFrmPart(o); });
    // the note's own number book lists its books
    DCCarnetDoc = new TQlvDBDataConnection(this);
    DCCarnetDoc->SetName("DCCarnetDoc");
    DCCarnetDoc->AutoConnect = false;
    // With automatic connection off, the book list is fetched when somebody asks for it. The
    // note's book object may be missing, in which case nothing is shared; a dataset that is
    // already shared is not assigned again.
    DCCarnetDoc->OnConnect = [this](TObject *)
    {
        TTransfDB *m = M();
        TDataSet *v = m && m->CarnetTransf ? m->CarnetTransf->ViewCarnet() : nullptr;
        if (v && !v->Active())
            v->Open();
        if (v && DCCarnetDoc->DataSet() != v)
            DCCarnetDoc->ShareDataSet(v);
    };
    LkCarnet->SetLookupSource(DCCarnetDoc);
    LkCarnet->SetLookupField("CODCARNET");
    LkCarnet->SetLookupDisplay("DENUMIRE");

    AutocompletarePU = new TCheckBox(this);
    AutocompletarePU->SetName("AutocompletarePU");
    AutocompletarePU->SetParent(PBotRecept);
    AutocompletarePU->SetCaption("Autocompletare pret");
    AutocompletarePU->SetBounds(574, 5, 150, 20);
    // The box only passes its state on; the price column of the receipt grid holds the actual
    // setting, so the column must exist when the box is clicked for the click to have an effect.
    AutocompletarePU->OnClick = [this](TObject *) { AutocompletarePUChanging(AutocompletarePU->Checked()); };
}

// After the saved layouts made the columns: the lookups of the lines' columns, the cells' marks.
void TFrmTransf::LeagaColoaneleLinii()
{
    auto lookup = [](TQlvDBGrid *g, const char *Camp, TDataSource *Sursa, const char *Cheie, const char *Afisat)
    {
        if (TQlvDBColumn *c = Col(g, Camp))
        {
            c->SetLookupSource(Sursa);
            c->SetLookupField(Cheie);
            c->SetLookupDisplay(Afisat);
        }
    };
    // DCAnalizaNod and DCNUMAlter are made by CreeazaLookupurileLinii, so that method has to run
    // before this one. A column missing from the layout is passed over by the helper.
    lookup(LArtDoc, "CodCentru", DCCentreCost, "CODCENTRU", "DENUMIRE");
    lookup(LArtDoc, "CodAnalizaNod", DCAnalizaNod, "CODANALIZANOD", "DENUMIRE");
    lookup(LArtDoc, "UM1", DCNUMAlter, "CODUM", "DEN_UM");
    lookup(LArtDoc, "CodAuto", DCParcAuto, "CODNPARCAUT", "NRINREG");
    // the columns show the names of their codes only over connected lookups
    for (TQlvDBDataConnection *dc : {DCCentreCost, DCAnalizaNod, DCNUMAlter, DCParcAuto})
        dc->EnsureConnected();
    // UM1 and the dimensions come from the chosen article, in AfterArticolSelectat, and feed the
    // calculation of the second quantity; typing over them in the grid is therefore blocked.
    for (const char *c : {"UM1", "D1", "D2", "D3"})
        DoarCitire(LArtDoc, c, true);
    if (TQlvDBColumn *c = Col(LArtDoc, "CantUM1"))
        c->Title()->Font()->SetColor(clRed);
    for (TQlvDBGrid *g : {LArtDoc, LLivrTot, LNirStoc})
        for (const char *c :
             {"NrCmdInt", "AutoNumbering", "DenFurn", "CodCentru", "CodAnalizaNod", "CodAuto", "InfoMF"})
            if (TQlvDBColumn *x = Col(g, c))
                x->SetQlvButtonStyle(cbsLookupOnly);
    // With no field under the cursor the index becomes -1, which LNirStocEditButtonClick takes as
    // the command for receiving by series.
    LNirStoc->OnEditButtonClick = [this](TObject *)
    {
        TField *f = LNirStoc->SelectedField();
        LNirStocEditButtonClick(f ? f->Index() : -1);
    };
    DeseneazaGrilele();
}

void TFrmTransf::AfterNodSelectat()
{
    if (!DCAnalizaNod->DataSet())
        return;
    // The module's global pointer is used on the next statement, so its allocation is requested
    // first.
    TQlvDBModule::AllocModule(AnalizaDB, &TAnalizaDB::Make, Principala());
    // the column writes the node afterwards, into the line left in edit
    AnalizaDB->DoAfterNodSelectat(DCAnalizaNod->DataSet(), M()->Transf1);
}

// The chosen order's line key and its number are stored together on the transfer line, the key for
// the link and the number for display in the grid.
void TFrmTransf::AlegeComandaInterna()
{
    TTransfDB *m = M();
    TDataSet *l = m->Transf1;
    if (!l->Active() || l->IsEmpty() || !DCCmdInt1->EnsureConnected())
        return;
    // the open lines of the ordering unit's internal orders, of any article
    ProiectSecDB->SetIntVar(15, I(m->TransfTable, fTRANSF_CodGestCmd));
    // Both variables have to be set before the view is closed and opened again, because an open
    // view would still show the rows of its earlier selection.
    ProiectSecDB->SetIntVar(17, 0);
    TDataSet *v = DCCmdInt1->DataSet();
    v->Close();
    v->Open();
    if (!Cauta(DCCmdInt1, LArtDoc, I(l, fTRANSF1_CodComanda1)))
        return;
    // A cancelled search has returned by now, so the line enters edit only for a real choice and
    // an abandoned search leaves it untouched.
    InEditare(l);
    l->Fields(fTRANSF1_CodComanda1)->SetAsLargeInt(v->FieldByName("CODCOMANDA1")->AsLargeInt());
    l->Fields(fTRANSF1_NrCmdInt)->SetAsString(v->FieldByName("NrDoc")->AsString());
    TryToPost(l);
}

void TFrmTransf::ArataSeriiLivrTot()
{
    TTransfDB *m = M();
    if (!m->LivrTot->Active() || m->LivrTot->IsEmpty())
        return;
    AfiseazaSerii(m->LivrTot, m->Livr1, LLivrTot);
}

void TFrmTransf::AlegeFurnizorNirStoc()
{
    TDataSet *n = M()->NirStoc;
    if (!n->Active() || n->IsEmpty())
        return;
    // An acquisition document type of 7 means the goods came from a management unit, so the
    // search, the code field and the name column all switch together. Changing one of the three
    // alone would store a code from one list under a name from the other.
    const bool gestiune = I(n, fNIRSTOC_TipDocAchiz) == 7;
    TQlvDBDataConnection *dc = gestiune ? static_cast<TQlvDBDataConnection *>(DCGest) : DCPart;
    const int camp = gestiune ? fNIRSTOC_CodGestProd : fNIRSTOC_Furn;
    if (!Cauta(dc, LNirStoc, I(n, camp)))
        return;
    TDataSet *v = dc->DataSet();
    InEditare(n);
    // The code is read from the first column of whichever view was searched, so both views must
    // keep their key in that position.
    n->Fields(camp)->SetAsLargeInt(v->Fields(0)->AsLargeInt());
    n->Fields(fNIRSTOC_DenFurn)->SetAsString(v->FieldByName(gestiune ? "Den_Gest" : "Den_Part")->AsString());
    TryToPost(n);
}

void TFrmTransf::LNirStocEditButtonClick(int Pozitie)
{
    TDataSet *n = M()->NirStoc;
    if (!NIR_Obj || !n->Active() || n->IsEmpty())
        return;
    // The argument is a field index of NirStoc, not a grid column number, so moving the columns
    // about does not change which command runs.
    switch (Pozitie)
    {
    case -1:
        NIR_Obj->ReceptiePeSerii(false, nullptr);
        break;
    case fNIRSTOC_DenUM:
        if (TDocArticole *d = MotorReceptie())
            d->SelecteazaUMSec(LNirStoc);
        break;
    case fNIRSTOC_DenFurn:
        AlegeFurnizorNirStoc();
        break;
    default:
        break;
    }
}

// Adds the series row of a receipt line whose goods came in as a lot. The dataset handed in gives
// the series code in its first column and the series text in its second.
void TFrmTransf::ImportaSeriePeLot(TDataSet *DataSet)
{
    TTransfDB *m = M();
    TDataSet *n = m->NirStoc, *s = m->NirSer;
    try
    {
        if (!DataSet || !n->Locate("CodTransf1", m->Transf1->Fields(fTRANSF1_CodTransf1)->Value(), {}))
            return;
        const int64_t tip = I(n, fNIRSTOC_TipSerie);
        const double cant = F(n, fNIRSTOC_CantNir);
        // a serial number stands for one unit
        const bool neconcordanta = tip == 1 && cant != 1;
        // A receipt line not kept by series is passed over, and so is type 1 with a quantity other
        // than 1: a quantity of 3 would need three numbers and only one is at hand. For other
        // types one row takes the whole quantity.
        if (tip <= 0 || neconcordanta)
            return;
        auto q = OpenSql("SELECT * FROM <OWNER>.NSERII WHERE CODSERIE = " + IntToStr(DataSet->Fields(0)->AsLargeInt()));
        s->Append();
        s->Fields(fNIRSER_CodNirStoc)->SetValue(n->Fields(fNIRSTOC_CodNirStoc)->Value());
        s->Fields(fNIRSER_CantNir)->SetAsFloat(cant);
        s->Fields(fNIRSER_Serie)->SetAsString(DataSet->Fields(1)->AsString());
        // A code not found among the stored series is replaced by -1, while the text from the
        // source is kept, so the row still shows its series.
        s->Fields(fNIRSER_CodSerie)->SetAsLargeInt(q->Eof() ? -1 : q->FieldByName("CODSERIE")->AsLargeInt());
        const int64_t dataProd = Kc("DataProd");
        // The DataProd setting chooses where the production date comes from: 1 leaves it to
        // SetDataProductie for the article, 3 takes the note's date if there is one, and other
        // values leave the field as it is.
        if (dataProd == 1)
            SetDataProductie(I(n, fNIRSTOC_CodObiect), s);
        else if (dataProd == 3 && !m->TransfTable->Fields(fTRANSF_DataDoc)->IsNull())
            s->Fields(fNIRSER_DataProd)->SetValue(m->TransfTable->Fields(fTRANSF_DataDoc)->Value());
        // The state is tested again because the date step above works on the same row and the post
        // must run only on one that is still open.
        if (s->State() == dsInsert || s->State() == dsEdit)
            s->Post();
    }
    catch (...)
    {
        // the series row is simply missing
        if (s->State() == dsInsert)
            s->Cancel();
    }
}

void TFrmTransf::AutocompletarePUChanging(bool Bifat)
{
    if (TQlvDBColumn *c = Col(LNirStoc, "Pret"))
        c->SetIsAutoComplete(Bifat);
}

// Each grid gets its painter twice, for the ordinary cell and for the in-place editor. With only
// the first, the mark would disappear from the cell being edited.
void TFrmTransf::DeseneazaGrilele()
{
    // the delivery lines are two rows high: their marks go on the lower one
    LLivrTot->SetHeightFactor(2);
    // the article cell of a line that settles an order shows the order, right-aligned over the name
    auto comanda = [this](TCanvas *c, const TRect &r)
    {
        // The order text is read from the dataset's current record, so the painter depends on the
        // dataset standing on the row that is being drawn.
        TDataSet *l = M()->Transf1;
        const String s = l->Active() && !l->IsEmpty() ? S(l, fTRANSF1_InfoCmd) : String();
        if (s.isEmpty())
            return;
        c->Font()->SetStyle({});
        // The text starts at the right edge less a 2 pixel margin and its own width: with the edge
        // at 200 and a width of 60 it starts at 138. It has no lower limit, so a long text runs
        // over the name.
        c->TextOut(r.Right - 2 - c->TextWidth(s), r.Top + 2, s);
    };
    LArtDoc->OnDrawColumnCell = [this, comanda](TObject *, const TRect &r, int, TColumn *col, TGridDrawState)
    {
        if (col && col->FieldName().compare("DenObiect", Qt::CaseInsensitive) == 0)
            comanda(LArtDoc->Canvas(), r);
    };
    LArtDoc->SetOnPaintInplaceEdit(
        [this, comanda](TObject *, TCanvas *c, const TRect &r)
        {
            // The selected index can be negative or beyond the last column while the grid is being
            // rebuilt; the null column then simply paints nothing.
            TColumn *col = LArtDoc->SelectedIndex() >= 0 && LArtDoc->SelectedIndex() < LArtDoc->Columns()->Count()
                               ? LArtDoc->Columns()->Items(LArtDoc->SelectedIndex())
                               : nullptr;
            if (col && col->FieldName().compare("DenObiect", Qt::CaseInsensitive) == 0)
                comanda(c, r);
        });
    // the series mark on "Nr" of a line kept by series, the composite mark with its text on the name
    auto livrTot = [this](TCanvas *c, const TRect &r, TColumn *col)
    {
        TDataSet *t = M()->LivrTot;
        if (!col || !t->Active() || t->IsEmpty())
            return;
        const String camp = UpperCase(col->FieldName());
        // The two marks sit in different columns, so a composite line kept by series shows both,
        // each in its own cell.
        if (camp == "AUTONUMBERING" && I(t, fLIVRTOT_TipSerie) != 0)
            LLivrTot->PaintBottomCell(c, r, faceSerii, String());
        else if (camp == "DENOBIECT" && I(t, fLIVRTOT_CodProdComp) != 0)
            LLivrTot->PaintBottomCell(c, r, faceCompuse, S(t, fLIVRTOT_NrDocLink));
    };
    LLivrTot->OnDrawColumnCell = [this, livrTot](TObject *, const TRect &r, int, TColumn *col, TGridDrawState)
    { livrTot(LLivrTot->Canvas(), r, col); };
    LLivrTot->SetOnPaintInplaceEdit(
        [this, livrTot](TObject *, TCanvas *c, const TRect &r)
        {
            const int i = LLivrTot->SelectedIndex();
            livrTot(c, r, i >= 0 && i < LLivrTot->Columns()->Count() ? LLivrTot->Columns()->Items(i) : nullptr);
        });
    auto nirStoc = [this](TCanvas *c, const TRect &r, TColumn *col)
    {
        TDataSet *n = M()->NirStoc;
        // Receipt lines carry the series mark alone. The tests run from left to right, so the
        // field is read only after the table is known to be open and to have a row.
        if (col && n->Active() && !n->IsEmpty() && UpperCase(col->FieldName()) == "AUTONUMBERING" &&
            I(n, fNIRSTOC_TipSerie) != 0)
            LNirStoc->PaintBottomCell(c, r, faceSerii, String());
    };
    LNirStoc->OnDrawColumnCell = [this, nirStoc](TObject *, const TRect &r, int, TColumn *col, TGridDrawState)
    { nirStoc(LNirStoc->Canvas(), r, col); };
    LNirStoc->SetOnPaintInplaceEdit(
        [this, nirStoc](TObject *, TCanvas *c, const TRect &r)
        {
            const int i = LNirStoc->SelectedIndex();
            nirStoc(c, r, i >= 0 && i < LNirStoc->Columns()->Count() ? LNirStoc->Columns()->Items(i) : nullptr);
        });
}
