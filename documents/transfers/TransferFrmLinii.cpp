// The transfer window's document tab: what is checked before an article goes on a line and asked after it, what
// a changed line column carries into the delivery and receipt sides, the grid's title commands, and the two
// quantities of a line in a special unit kept in step (the relation dialog for a line or for a receipt line).
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrm.h"
#include "documents/transfers/TransferFrmTools.h"

#include "documents/CfgTableEdit.h"
#include "nomenclatures/CRelatieUM.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/SelectArtObj.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBNavigatorToolBar.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/vcl/Forms.h"

#include <memory>

using namespace transfdb;

// Callers use this as the gate before they change lines: a header in edit, insert or key search
// counts as open, and any other state, a closed table included, counts as closed.
bool TFrmTransf::EditareAntet() const
{
    TDataSet *d = M()->TransfTable;
    return d->State() == dsEdit || d->State() == dsInsert || d->State() == dsSetKey;
}

// The refusal is only shown, not thrown, so a caller must test the result and leave by itself.
// Unde gives the message its position and must not be null.
bool TFrmTransf::EditareSauOprire(TControl *Unde)
{
    if (EditareAntet())
        return true;
    // the stop mark at the command, pointing at the navigator's edit button
    ShowTimeMessage(1, QlvDBDefNavigatorToolbar1->BtnEdit(), Unde->Left(), Unde->Top(), 140, 70, faceStopMark);
    return false;
}

// ---- choosing an article -----------------------------------------------------------------------------------------

bool TFrmTransf::ExistaLivrariDinNir(int64_t CodTransf1)
{
    // A transfer line can stand behind several receipt lines, so each one is asked for its
    // deliveries and the first with a count above 0 settles the answer. A line without receipt
    // lines gives false.
    TMemTable *c = Toate(M()->NirStoc);
    TFiltru f(c, "CODTRANSF1 = " + IntToStr(CodTransf1));
    for (; !c->Eof(); c->Next())
        if (GetNumarLivrariDinNir(I(c, fNIRSTOC_CodNirStoc)) > 0)
            return true;
    return false;
}

// Both refusals come before anything is written, so a refused choice leaves the line and its links
// as they were. Only after both tests pass are the old article's links removed and the line opened
// for the new one.
void TFrmTransf::BeforeArticolSelectat(TDataSet *DataSet, bool &CanSelect)
{
    TTransfDB *m = M();
    CanSelect = true;
    const int32_t tip = m->TipDocument();
    TField *tipArt = DataSet ? DataSet->FindField("TipArticol") : nullptr;
    // The service test needs the TipArticol field: with no dataset, or with a selection that lacks
    // the field, the article passes here.
    if ((tip == 12 || tip == 13) && tipArt && tipArt->AsInteger() == 1)
    {
        Dlg("Articolele de tip serviciu nu sunt permise pe acest tip de document ....", mtError);
        CanSelect = false;
        return;
    }
    TDataSet *l = m->Transf1;
    const int64_t linie = I(l, fTRANSF1_CodTransf1);
    // A key of 0 means there is no stored line whose receipts could be searched, so the search is
    // left out.
    if (linie > 0 && ExistaLivrariDinNir(linie))
    {
        Dlg("Nu poti schimba acest articol.##Exista livrari din receptiile sale", mtError);
        CanSelect = false;
        return;
    }
    m->StergeDinTransfLink(linie);
    InEditare(l);
    // The order text must go with the links just removed. DsTransf1RecordChanged keeps the
    // quantity read-only while this text is filled and LegaturaTransfCmd is 1, so a leftover text
    // would lock the quantity of the new article.
    l->Fields(fTRANSF1_InfoCmd)->SetAsString(String());
}

// The steps build on each other: first the article's dimensions and units go onto the line, then
// the secondary unit is chosen, then the quantity is asked in that unit, and the cost centre comes
// last.
void TFrmTransf::AfterArticolSelectat(TDataSet *DataSet)
{
    TTransfDB *m = M();
    TDataSet *l = m->Transf1;
    if (TQlvDataPanelFrm *p = TQlvDataPanelFrm::GetForm())
        p->ClearInfo();
    if (LIVR_Obj)
        LIVR_Obj->CheckNIRLIVR(true, false);
    // An imported line stops here, after the panel and the delivery side are refreshed, so an
    // import is not interrupted by the unit, quantity and cost centre dialogs below.
    if (flgFromImport || !DataSet)
        return;
    const std::pair<const char *, int> dinArticol[] = {{"D1", fTRANSF1_D1},
                                                       {"D2", fTRANSF1_D2},
                                                       {"D3", fTRANSF1_D3},
                                                       {"RelatieUM1", fTRANSF1_RelatieUM1},
                                                       {"UM1", fTRANSF1_UM1}};
    InEditare(l);
    // The fields are matched by name because a selection need not carry all of them; one that is
    // absent leaves the line's value unchanged.
    for (const auto &[nume, poz] : dinArticol)
        if (TField *f = DataSet->FindField(nume))
            l->Fields(poz)->SetValue(f->Value());
    TryToPost(l);
    if (KConst && KConst->K_CereUM && KConst->K_CereUM->AsBoolean() && DocArtObj)
        DocArtObj->SelecteazaUMSec(LArtDoc);
    // the quantity: through the relation dialog for a special unit related by its dimensions
    if (TField *f = DataSet->FindField("PUMaxLuna"))
    {
        // The post above closed the edit, so the line has to be reopened before the maximum price
        // can be written.
        InEditare(l);
        l->Fields(fTRANSF1_PUMaximal)->SetValue(f->Value());
    }
    // A line with UM1 set and a relation from 1 to 12 goes through the relation dialog. Relation 3
    // with UM1 = 8 opens it, while relation 0 or 13, or UM1 = 0, leads to the plain quantity
    // panel, whose entry is posted only when the panel returns 1.
    const int64_t rel = I(l, fTRANSF1_RelatieUM1);
    if (I(l, fTRANSF1_UM1) > 0 && rel >= 1 && rel <= 12)
        GetCantFromRelatiiUM(true);
    else if (TQlvDataPanelFrm::Execute(
                 this, DsTransf1, "Cant", "Cant|" + S(l, fTRANSF1_DenUM),
                 [this](TRichEdit *r) { GetInfoStocArticol(r); }, 100, 100, "CantPret", nullptr, false, false, false,
                 String(), nullptr, false) == 1)
        TryToPost(l);
    if (KcB("CereCentru"))
        CereCentruCost(LArtDoc);
}

void TFrmTransf::GetInfoStocArticol(TRichEdit *Lista)
{
    if (DocArtObj && DocArtObj->FSelArt && Lista)
        DocArtObj->FSelArt->GetInfoStocArticol(M()->Transf1, Lista, M()->KConstBlind, nullptr);
}

void TFrmTransf::AfterArticolImportat(TDataSet *)
{
    TTransfDB *m = M();
    TDataSet *l = m->Transf1, *t = m->LivrTot;
    if (!t->Active() || !t->Locate("CodIesInt1", l->Fields(fTRANSF1_CodTransf1)->Value(), {}))
        return;
    // The parity is written only when it differs, so an import that already agrees causes no post
    // and no change events on the delivery line.
    if (F(t, fLIVRTOT_Paritate) != F(l, fTRANSF1_Paritate))
    {
        InEditare(t);
        t->Fields(fLIVRTOT_Paritate)->SetAsFloat(F(l, fTRANSF1_Paritate));
        t->Post();
    }
}

void TFrmTransf::ImportaInfoAditionale(TDataSet *DataSet)
{
    TDataSet *h = M()->TransfTable;
    InEditare(h);
    // The source columns are taken by position (11, 7, 8 and 9), so a query feeding this method
    // must keep their order. The header is left in edit, and posting it is up to the caller.
    h->Fields(fTRANSF_Delegat)->SetValue(DataSet->Fields(11)->Value());
    h->Fields(fTRANSF_MijlTransp)->SetValue(DataSet->Fields(7)->Value());
    h->Fields(fTRANSF_NrTransp)->SetValue(DataSet->Fields(8)->Value());
    h->Fields(fTRANSF_CodBCA)->SetAsInteger(DataSet->Fields(9)->AsInteger());
}

// ---- line changes ------------------------------------------------------------------------------------------------

void TFrmTransf::DsTransf1DataChange(TField *Field)
{
    TTransfDB *m = M();
    if (!Field || !DocArtObj)
        return;
    TDataSet *l = m->Transf1;
    const bool modiPret = m->TipDocument() == 13;
    // The flag is read once, before any reaction can change it. While a parity change is running,
    // rewritten prices and quantities are not passed on as if the user had typed them; the parity
    // case hands the new unit to the deliveries instead.
    const bool paritate = DocArtObj->InParitateChanged();
    switch (Field->Index())
    {
    case fTRANSF1_Pret:
        // Receipts get the price per base unit, so it is divided by the line's parity: a price of
        // 24 at parity 12 goes on as 2. This happens on document type 13 alone.
        if (modiPret && !SkipPropagPretInNirStoc && !paritate)
            PropagaPretInNirStoc(I(l, fTRANSF1_CodTransf1), F(l, fTRANSF1_Pret) / Par(F(l, fTRANSF1_Paritate)));
        break;
    case fTRANSF1_Cant:
        if (!paritate)
        {
            if (LIVR_Obj && !flgFromImport)
                LIVR_Obj->DistribuieCant();
            // This writes CantUM1, whose own change event calls CalcCantUM and would write Cant
            // again. SkipRelatieUM, held inside RecalculRelatieUM, is what stops the two from
            // calling each other without end.
            CalcCantUM1();
        }
        break;
    case fTRANSF1_PUVal:
        if (modiPret && !FromModificareAutomata && !SkipPropagPretInNirStoc && !paritate)
            PropagaPUValInNirStoc(I(l, fTRANSF1_CodTransf1), F(l, fTRANSF1_PUVal) / Par(F(l, fTRANSF1_Paritate)));
        break;
    case fTRANSF1_CantUM1:
        CalcCantUM();
        break;
    case fTRANSF1_Paritate:
        if (LIVR_Obj)
            LIVR_Obj->PropagaUM(I(l, fTRANSF1_UMSec), S(l, fTRANSF1_DenUM), F(l, fTRANSF1_Paritate));
        break;
    default:
        break;
    }
    // The common document engine sees every changed field, also those handled above, and it sees
    // them after the reactions of this window.
    DocArtObj->DetailDataChange(Field);
}

void TFrmTransf::DsTransf1RecordChanged()
{
    TTransfDB *m = M();
    if (DocArtObj)
        DocArtObj->DetailRecordChange();
    TDataSet *l = m->Transf1;
    if (!l->Active())
        return;
    // the line's extension row follows it; a line without one gets it while the note is edited
    if (!l->IsEmpty())
        SincExtDS(EditareAntet(), DSExtDetail, I(l, fTRANSF1_CodTransf1));
    // The quantity is locked only when both hold: the line carries an order text and the setting
    // ties transfers to orders. It is worked out again at each record change because neighbouring
    // lines can differ.
    const bool comanda = !S(l, fTRANSF1_InfoCmd).isEmpty() && Kc("LegaturaTransfCmd") == 1;
    DoarCitire(LArtDoc, "Cant", comanda);
    // On type 13 a line tied to a fixed asset keeps its price; lines with CodMifix 0 stay
    // editable.
    if (m->TipDocument() == 13)
        DoarCitire(LArtDoc, "Pret", I(l, fTRANSF1_CodMifix) != 0);
}

void TFrmTransf::LArtDocEditButtonClick(int Pozitie)
{
    if (!DocArtObj)
        return;
    switch (Pozitie)
    {
    case fTRANSF1_DenObiect:
        DocArtObj->SelecteazaArticole(LArtDoc, false);
        break;
    case fTRANSF1_DenUM:
        DocArtObj->SelecteazaUMSec(LArtDoc);
        break;
    case fTRANSF1_Cant:
        if (PoateCantari())
            PreiaDeLaCantar(M()->Transf1);
        break;
    case fTRANSF1_NrCmdInt:
        AlegeComandaInterna();
        break;
    case fTRANSF1_InfoMF:
        DoLinkImbunatatiri();
        break;
    default:
        break;
    }
}

// "UM": every line with a unit gets the base unit of its unit group, the last line first.
void TFrmTransf::LArtDocColumns2TitleButtonClick()
{
    if (!EditareAntet())
        return;
    if (!Intreaba("Fortez la toate liniile UM principala?", mtConfirmation, mbYes))
        return;
    TDataSet *l = M()->Transf1;
    for (l->Last(); !l->Bof(); l->Prior())
    {
        const int64_t um = I(l, fTRANSF1_UMSec);
        if (um == 0)
            continue;
        // The row looked up is the one marked as not secondary in the unit's group. When the group
        // has none, the line is left as it is.
        auto q =
            OpenSql("SELECT CODUM1, DEN_UM1, PARITATE FROM NUM1 WHERE CodUM = " + IntToStr(GetCodUMPrincipala(um)) +
                    " AND SECUNDARA = 0");
        if (q->Eof())
            continue;
        InEditare(l);
        // Unit and name are written before the parity because the parity's change event reads both
        // from the line and passes them to the deliveries. With the parity first, PropagaUM would
        // get the old unit together with the new parity.
        l->Fields(fTRANSF1_UMSec)->SetValue(q->Fields(0)->Value());
        l->Fields(fTRANSF1_DenUM)->SetValue(q->Fields(1)->Value());
        l->Fields(fTRANSF1_Paritate)->SetValue(q->Fields(2)->Value());
        l->Post();
    }
}

// "PU.a.val": the currency price of every line at the rate of its receipt's acquisition date.
void TFrmTransf::LArtDocColumns10TitleButtonClick()
{
    if (!FUrmarirePUVAL)
        return;
    TTransfDB *m = M();
    TDataSet *l = m->Transf1, *n = m->NirStoc;
    const int32_t moneda = KConst && KConst->K_ctMonedaSitV ? KConst->K_ctMonedaSitV->AsInteger() : 0;
    const int32_t banca = KConst && KConst->K_ctBancaSitV ? KConst->K_ctBancaSitV->AsInteger() : 0;
    for (l->First(); !l->Eof(); l->Next())
    {
        // No receipt line, or a rate of 0, falls back to rate 1, so the currency price then equals
        // the rounded price and the division below cannot be by zero. With a rate of 5 a price of
        // 50 becomes 10.
        double curs = n->IsEmpty() ? 0 : GetCursMoneda(moneda, banca, n->Fields(fNIRSTOC_DataAchiz)->AsString());
        if (curs == 0)
            curs = 1;
        // QlvRound gets one more than the receipt's RotLei, for instance 3 when RotLei is 2, and 1
        // when there is no receipt line.
        const int zec = n->IsEmpty() ? 1 : int(I(n, fNIRSTOC_RotLei)) + 1;
        const double pu = QlvRound(F(l, fTRANSF1_Pret) / curs, zec);
        InEditare(l);
        l->Fields(fTRANSF1_PUVal)->SetAsFloat(pu);
        l->Post();
        // The receipt line is written here directly because DsTransf1DataChange carries PUVal over
        // only for document type 13; for other types nothing else in that handler would bring it
        // across.
        if (!n->IsEmpty())
        {
            InEditare(n);
            n->Fields(fNIRSTOC_PUVal)->SetAsFloat(pu);
            n->Post();
        }
    }
}

void TFrmTransf::DeleteLArtDoc()
{
    // The delivery and receipt details are cleared first, while the line's key can still be read
    // from the current record. After DeleteRecord the cursor stands on another line.
    if (LIVR_Obj)
        LIVR_Obj->CurataDetaliiKNIRLIVR(I(M()->Transf1, fTRANSF1_CodTransf1), false);
    DocArtObj->DeleteRecord(true);
}

// ---- special units -----------------------------------------------------------------------------------------------

void TFrmTransf::GetCantFromRelatiiUM(bool aKStoc)
{
    TTransfDB *m = M();
    // The guard ends the dialog on every way out, an exception included. The global pointer is
    // cleared before the delete, so code run by the destructor or by ProcessMessages does not find
    // a dialog that is already gone.
    struct Garda
    {
        TFrmRelatieUMSpec *d;
        ~Garda()
        {
            FrmRelatieUMSpec = nullptr;
            delete d;
            if (Application)
                Application->ProcessMessages();
        }
    } g{new TFrmRelatieUMSpec(nullptr)};
    FrmRelatieUMSpec = g.d;
    // This flag tells both callbacks which side they work on: true for the transfer line, false
    // for the receipt line. It has to be set before ShowModal, since the callbacks read it while
    // the dialog runs.
    FromKStoc = aKStoc;
    g.d->FOnInitData = [this](TObject *s) { OnInitRelatiiUM(s); };
    g.d->FOnSaveData = [this](TObject *s) { OnSaveRelatiiUM(s); };
    g.d->CodObiect = I(m->Transf1, fTRANSF1_CodObiect);
    g.d->PDen->SetCaption(m->Transf1->FieldByName("DenObiect")->AsString());
    g.d->ShowModal();
}

void TFrmTransf::OnInitRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TTransfDB *m = M();
    TMemTable *w = d->Manevra.get();
    auto W = [w](const char *n) { return w->FieldByName(n); };
    InEditare(w);
    int64_t um = 0, um1 = 0;
    if (FromKStoc)
    {
        TDataSet *l = m->Transf1;
        d->RODim = false;
        d->CodObiect = I(l, fTRANSF1_CodObiect);
        um = I(l, fTRANSF1_UMSec);
        um1 = I(l, fTRANSF1_UM1);
        d->Rel = int(I(l, fTRANSF1_RelatieUM1));
        // The dialog works in the base unit, so the quantity is multiplied by the parity: 5 at
        // parity 12 is shown as 60. OnSaveRelatiiUM divides by the same parity to get back to 5.
        W("Cant")->SetAsFloat(F(l, fTRANSF1_Cant) * F(l, fTRANSF1_Paritate));
        W("Par")->SetAsFloat(F(l, fTRANSF1_Paritate));
        W("CantUM1")->SetAsFloat(F(l, fTRANSF1_CantUM1));
    }
    else
    {
        TDataSet *n = m->NirStoc;
        // Once a delivered row stands behind this receipt line the dimensions can be looked at but
        // not changed; the edits below take their read-only state from this flag.
        d->RODim =
            m->LivrVal->Active() && Toate(m->LivrVal)->Locate("CodLivr1", n->FieldByName("CodLivr1")->Value(), {});
        W("Cant")->SetAsFloat(F(n, fNIRSTOC_CantFurn) * F(n, fNIRSTOC_Paritate));
        W("CantUM1")->SetAsFloat(n->FieldByName("CantUM1")->AsFloat());
        W("Par")->SetAsFloat(F(n, fNIRSTOC_Paritate));
        for (const char *c : {"D1", "D2", "D3"})
            W(c)->SetAsFloat(n->FieldByName(c)->AsFloat());
        d->CodObiect = I(n, fNIRSTOC_CodObiect);
        um = n->FieldByName("UMSec")->AsLargeInt();
        um1 = I(n, fNIRSTOC_UM1);
        d->Rel = int(I(n, fNIRSTOC_RelatieUM1));
    }
    // no dimensions of its own: the article's
    if (W("D1")->AsFloat() + W("D2")->AsFloat() + W("D3")->AsFloat() == 0 && KConst &&
        KConst->SetRecordNart(GetArtOfObject(d->CodObiect)))
    {
        TDataSet *a = KConst->GetNArt();
        for (const char *c : {"D1", "D2", "D3"})
            if (TField *f = a->FindField(c))
                W(c)->SetAsFloat(f->AsFloat());
    }
    for (TQlvDBActiveEdit *e : {d->eD1, d->eD2, d->eD3})
        if (e)
            e->SetReadOnly(d->RODim);
    d->Cod_UM = GetCodUMPrincipala(um);
    d->Den_UM = GetDenUMPrincipala(d->Cod_UM);
    d->Den_UM1 = GetDenUMPrincipala(um1);
    W("RelatieUM1")->SetAsInteger(d->Rel);
    w->Post();
}

void TFrmTransf::OnSaveRelatiiUM(TObject *Sender)
{
    auto *d = dynamic_cast<TFrmRelatieUMSpec *>(Sender);
    TTransfDB *m = M();
    TMemTable *w = d->Manevra.get();
    // This reverses the multiplication made when the dialog was filled: 60 in the base unit at
    // parity 12 is stored as 5.
    d->Cant = w->FieldByName("Cant")->AsFloat() / Par(w->FieldByName("Par")->AsFloat());
    if (FromKStoc)
    {
        TDataSet *l = m->Transf1;
        // Both quantities come from the dialog as a pair. Without this guard the change event of
        // Cant would recalculate CantUM1, and the one of CantUM1 would recalculate Cant, each
        // replacing what was entered.
        TPornit p(SkipRelatieUM);
        InEditare(l);
        l->FieldByName("Cant")->SetAsFloat(d->Cant);
        l->Post();
        InEditare(l);
        l->Fields(fTRANSF1_CantUM1)->SetAsFloat(w->FieldByName("CantUM1")->AsFloat());
        l->Post();
        return;
    }
    TDataSet *n = m->NirStoc;
    // A receipt line keeps its own dimensions, so they are saved here together with the
    // quantities; the transfer line's branch above stores the two quantities only.
    InEditare(n);
    n->FieldByName("CantFurn")->SetAsFloat(d->Cant);
    for (const char *c : {"D1", "D2", "D3"})
        n->FieldByName(c)->SetAsFloat(w->FieldByName(c)->AsFloat());
    n->FieldByName("CantUM1")->SetAsFloat(w->FieldByName("CantUM1")->AsFloat());
    n->Post();
}

namespace
{
// The product of the article's dimension coefficients; 1 when the article is not known.
double CoeficientDimensiuni(int64_t CodObiect)
{
    if (!KConst || !KConst->SetRecordNart(GetArtOfObject(CodObiect)))
        return 1;
    TDataSet *a = KConst->GetNArt();
    double c = 1;
    // A coefficient the article table lacks counts as 1, but one that is present and 0 makes the
    // whole product 0. Coefficients 2, 3 and 0.5 give 3.
    for (const char *n : {"ParitateD1", "ParitateD2", "ParitateD3"})
        if (TField *f = a->FindField(n))
            c *= f->AsFloat();
    return c;
}
} // namespace

void TFrmTransf::CalcCantUM()
{
    RecalculRelatieUM(false);
}

void TFrmTransf::CalcCantUM1()
{
    RecalculRelatieUM(true);
}

// One routine serves both directions: true takes Cant and writes CantUM1, false takes CantUM1 and
// writes Cant. The line is left in edit, because the call comes from inside a field change the
// user has not finished.
void TFrmTransf::RecalculRelatieUM(bool DinCantitate)
{
    TDataSet *l = M()->Transf1;
    const double d1 = F(l, fTRANSF1_D1), d2 = F(l, fTRANSF1_D2), d3 = F(l, fTRANSF1_D3);
    const int rel = int(I(l, fTRANSF1_RelatieUM1));
    // Nothing is calculated during an import, without a relation, with all dimensions 0, or while
    // another recalculation or the dialog's save holds the guard.
    if (SkipRelatieUM || flgFromImport || rel == 0 || d1 + d2 + d3 == 0)
        return;
    const double coef = CoeficientDimensiuni(I(l, fTRANSF1_CodObiect));
    TPornit p(SkipRelatieUM);
    // the other quantity from this one; 0 gives 0
    const double din = F(l, DinCantitate ? fTRANSF1_Cant : fTRANSF1_CantUM1);
    double q = 0;
    if (din != 0)
        q = DinCantitate ? GetSpecificCantUM1(0, 0, false, false, rel, d1, d2, d3, din, coef)
                         : GetSpecificCantUM(0, 0, false, false, rel, d1, d2, d3, din, coef);
    // The result is rounded by the rules of the unit it is written in: UM1 for the second
    // quantity, UMSec for the main one.
    InEditare(l);
    if (DinCantitate)
        l->Fields(fTRANSF1_CantUM1)->SetAsFloat(QlvRoundZecimale(q, I(l, fTRANSF1_UM1), true, KConst));
    else
        l->Fields(fTRANSF1_Cant)->SetAsFloat(QlvRoundZecimale(q, I(l, fTRANSF1_UMSec), false, KConst));
}

// DataSet1 identifies the delivered row and DataSet2 carries the quantities taken. They go first
// to the receipt line made from that delivery, then to its series row; with no such receipt line
// nothing is written.
void TFrmTransf::OnCantAlternativeSetat(TDataSet *DataSet1, TDataSet *DataSet2)
{
    TTransfDB *m = M();
    TMemTable *n = Toate(m->NirStoc);
    if (!n->Locate("CodLivr1", DataSet1->FieldByName("CodLivr1")->Value(), {}))
        return;
    n->Edit();
    n->Fields(fNIRSTOC_CantUM1)->SetValue(DataSet2->FieldByName("PreluatUM1")->Value());
    n->Fields(fNIRSTOC_CantUM2)->SetValue(DataSet2->FieldByName("PreluatUM2")->Value());
    n->Post();
    TDataSet *s = m->NirSer;
    if (!s->Active())
        return;
    TMemTable *c = Toate(m->NirSer);
    // The series row is found by receipt line and series together, since the series code alone
    // would not say which receipt line it belongs to.
    if (!c->Locate("CodNirStoc;CodSerie",
                   VarArrayOf({n->Fields(fNIRSTOC_CodNirStoc)->Value(), DataSet2->FieldByName("CodSerie")->Value()}),
                   {}))
        return;
    c->Edit();
    c->Fields(fNIRSER_CantUM1)->SetValue(DataSet2->FieldByName("PreluatUM1")->Value());
    c->Fields(fNIRSER_CantUM2)->SetValue(DataSet2->FieldByName("PreluatUM2")->Value());
    c->Post();
}
