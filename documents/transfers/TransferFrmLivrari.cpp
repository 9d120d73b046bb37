// The transfer window's delivery tab: deliveries and delivery lines added and removed, what a changed delivery line
// or delivered position carries into the receipts, the registration prices of value-only lines, the removal of
// unresolved lines with the lines rebalanced; and the deliveries taken out of stock: the automatic take-over, the
// remaining quantities (split over an order's reservations), the direct resolution from a receipt just saved.
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrm.h"
#include "documents/transfers/TransferFrmTools.h"

#include "documents/CarneteDoc.h"
#include "nomenclatures/CardLookup.h"
#include "nomenclatures/IOArtDB.h"
#include "tools/Validatori.h"
#include "documents/GridFormSelectie.h"
#include "documents/imports/NDVIDB.h"
#include "documents/inputs/NIntrariDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NUmDB.h"
#include "session/ConstGlobals.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/SelectLimbaUMSec.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/InputText.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/vcl/Messages.h"

#include "platform/vcl/Forms.h"

#include <algorithm>
#include <map>
#include <vector>

using namespace transfdb;

namespace
{
// The note left out of the server's stock selections for a scope (the excluded input cleared meanwhile).
struct TExclus
{
    // The exclusion is a server setting that outlives the call, so it is tied to a scope: the
    // constructor sets it and the destructor puts it back to 0, also after an exception.
    explicit TExclus(int64_t CodTransf)
    {
        SetCodTransfExclus(CodTransf);
        SetCodIntrExclus(0);
    }
    ~TExclus() { SetCodTransfExclus(0); }
    // A copy would clear the exclusion at its own end while the first object still needs it, so
    // copying is forbidden.
    TExclus(const TExclus &) = delete;
    TExclus &operator=(const TExclus &) = delete;
};
} // namespace

// ---- rules of the tab --------------------------------------------------------------------------------------------

bool TFrmTransf::CheckReadOnlyLivr()
{
    // Holds for document type 12 with DescManStocTransf set to 2. The result is handed to the
    // stock selection as its read-only flag.
    return M()->TipDocument() == 12 && Kc("DescManStocTransf") == 2;
}

void TFrmTransf::LLivrTotEditButtonClick(int Pozitie)
{
    TTransfDB *m = M();
    TDataSet *t = m->LivrTot;
    if (!Livrari || !t->Active() || t->IsEmpty())
        return;
    switch (Pozitie)
    {
    case fLIVRTOT_DenUM:
        LIVR_Obj->DocArtObj->SelecteazaUMSec(LLivrTot);
        break;
    case fLIVRTOT_StocRezolvat:
        // A line with MG 5 is kept by value only and has no stock rows to choose from, so its
        // button leads to the purchase prices instead of the stock selection.
        if (I(t, fLIVRTOT_MG) == 5)
            Livrari->SolvePretAchizVal();
        else
        {
            // The guard lives until the end of this branch, so the note's own movements stay out
            // of the selection for as long as its window is open.
            TExclus x(I(m->TransfTable, fTRANSF_CodTransf));
            Livrari->ForceReadOnly = CheckReadOnlyLivr();
            Livrari->Selecteaza_din_Stoc(MainSource(), I(m->TransfTable, fTRANSF_Subunitatea));
        }
        // The info is requested only for a line now resolved, and it is left to the timer, which
        // is why the time of the request is noted along with the flag.
        if (I(t, fLIVRTOT_StocRezolvat) == 1 && ShowInfoTimer->Enabled())
        {
            LastAfterScroll = Now();
            NeedShowInfo = true;
        }
        break;
    case fLIVRTOT_DenGestIoArt:
        // the source unit and accounting type of this line, from the form's units and the validator's types
        static_cast<TCardLookup<TDBGest> *>(DCGest)->Conecteaza();
        static_cast<TCardLookup<TDBIOArt> *>(DCTipCont)->Conecteaza();
        // Both lookups are connected before this call because their view properties are used at
        // once. Without a validator the accounting types are passed as null.
        Livrari->Select_Gest_CodIoArt(DCGest->Props(), ValidareIoArt ? ValidareIoArt->IoArtProps : nullptr, LLivrTot);
        break;
    default:
        break;
    }
}

// A double click goes straight to the stock selection, but a value-only line is ignored here; its
// prices are reached through the cell's button.
void TFrmTransf::LLivrTotDataDblClick()
{
    TTransfDB *m = M();
    TDataSet *t = m->LivrTot;
    if (!Livrari || !t->Active() || t->IsEmpty() || I(t, fLIVRTOT_MG) == 5)
        return;
    TExclus x(I(m->TransfTable, fTRANSF_CodTransf));
    Livrari->Selecteaza_din_Stoc(MainSource(), I(m->TransfTable, fTRANSF_Subunitatea));
}

void TFrmTransf::CheckColumnLivrTotHidden(TQlvDBColumn *Column, bool &IsHidden)
{
    TDataSet *t = M()->LivrTot;
    const String camp = UpperCase(Column->FieldName());
    // The purchase price is hidden whatever the line, while the registration price appears only on
    // a line with DifPret set. For other columns the flag is left as the caller passed it.
    if (camp == "PRETACHIZ")
        IsHidden = true;
    else if (camp == "PRETINREG")
        IsHidden = !t->Active() || t->IsEmpty() || I(t, fLIVRTOT_DifPret) == 0;
}

// ---- changes of the delivery side ---------------------------------------------------------------------------------

void TFrmTransf::DsLivrTotDataChange(TField *Field)
{
    TTransfDB *m = M();
    if (!Field || !LIVR_Obj || SkipDataChange || FInLivrTotChange)
        return;
    // The reactions below write to the delivery line themselves, and each such write would come
    // back here. While the flag is up those nested changes are dropped at the test above.
    TPornit reactie(FInLivrTotChange);
    LIVR_Obj->DocArtObj->DetailDataChange(Field);
    if (Livrari)
        Livrari->LivrTotDataChange(Field);
    const int poz = Field->Index();
    // The rest concerns price changes on document type 13: only a new purchase or registration
    // price goes on to the receipts.
    if (m->TipDocument() != 13 || (poz != fLIVRTOT_PretAchiz && poz != fLIVRTOT_PretInreg))
        return;
    TDataSet *t = m->LivrTot;
    const int64_t linie = I(t, fLIVRTOT_CodIesInt1);
    const int64_t mod = I(m->TransfTable, fTRANSF_TipModifPret);
    // A value-only line has no delivered positions to copy from, so its receipt line is found by
    // the transfer line and its price is recalculated from the price per base unit.
    if (I(t, fLIVRTOT_MG) == 5)
    {
        TMemTable *n = Toate(m->NirStoc);
        if (n->Locate("CodTransf1", V(linie), {}))
            CalcPUDestLaModifPret(GetPretFromTransf1(linie), int(mod), n, m->Livr1);
    }
    else if (mod == 5)
    {
        // In price change mode 5 the receipts take the purchase price of the delivered rows with
        // no markup. All delivered rows are gone through, not just those of the changed line.
        TMemTable *l1 = Toate(m->Livr1), *n = Toate(m->NirStoc), *l = Toate(m->Transf1);
        for (l1->First(); !l1->Eof(); l1->Next())
        {
            // The receipt line must agree in transfer line, parent position and article. One
            // transfer line may take goods from several positions at different prices, and the
            // line alone could pick the wrong one.
            if (!l->Locate("CodTransf1", l1->Fields(fLIVR1_CodIes1)->Value(), {}) ||
                !n->Locate("CodTransf1;CodNirStocParinte;CodObiect",
                           VarArrayOf({l1->Fields(fLIVR1_CodIes1)->Value(), l1->Fields(fLIVR1_CodNirStoc)->Value(),
                                       l1->Fields(fLIVR1_CodObiect)->Value()}),
                           {}))
                continue;
            n->Edit();
            n->Fields(fNIRSTOC_Pret)->SetValue(l1->Fields(fLIVR1_PretAchiz)->Value());
            n->Fields(fNIRSTOC_Adaos)->SetAsFloat(0);
            n->Post();
        }
    }
}

void TFrmTransf::DsLivrTotRecordChanged()
{
    TDataSet *t = M()->LivrTot;
    if (LIVR_Obj)
        LIVR_Obj->DocArtObj->DetailRecordChange();
    // The two prices can be typed on value-only lines alone; on other lines they come from the
    // stock that was taken. An empty table counts as not value-only, so its columns are locked as
    // well.
    const bool valoric = t->Active() && !t->IsEmpty() && I(t, fLIVRTOT_MG) == 5;
    DoarCitire(LLivrTot, "PretInreg", !valoric);
    DoarCitire(LLivrTot, "PretAchiz", !valoric);
    DsLivrTot->SetAutoEdit(t->Active() && !t->IsEmpty());
}

void TFrmTransf::DsLivr1DataChange(TField *Field)
{
    TTransfDB *m = M();
    if (!Field || !NIR_Obj)
        return;
    // RezolvaLivr1 holds this flag while it writes delivered rows and receipt lines itself;
    // without the test each field it sets would also start the propagation below.
    if (SkipDataChange)
        return;
    TDataSet *l1 = m->Livr1;
    const bool paritate = LIVR_Obj && LIVR_Obj->DocArtObj->InParitateChanged();
    const int poz = Field->Index();
    // During a parity change quantity and prices are only restated in another unit, so they are
    // not passed on. The unit itself goes to the receipts at the end of the method.
    if (!paritate)
    {
        if (poz == fLIVR1_Cant)
            NIR_Obj->DistribuieCant();
        else if (poz == fLIVR1_PretInreg && !inSetarePretInreg)
            NIR_Obj->PropagaPret(F(l1, fLIVR1_PretInreg), fNIRSTOC_Pret, false,
                                 [this](TObject *s, bool &ok) { ModificPretInregNirStoc(s, ok); });
        else if (poz == fLIVR1_PretAchiz)
            NIR_Obj->PropagaPret(F(l1, fLIVR1_PretAchiz), fNIRSTOC_PretAchiz, false, {});
    }
    // Stock is locked in the base unit, rounded to 7 decimals: 2.5 at parity 12 locks 30. A bulk
    // operation is left out, so it does not lock row by row from here.
    if (poz == fLIVR1_Cant && !(Livrari && Livrari->PrelucrareBulk))
        LockStocCant(l1->FieldByName("CodNirStoc")->AsLargeInt(), l1->FieldByName("CodNirSer")->AsLargeInt(),
                     Rot(F(l1, fLIVR1_Cant) * Par(F(l1, fLIVR1_Paritate)), 7), nullptr,
                     l1->FieldByName("CodLivr1")->AsLargeInt());
    if (poz == fLIVR1_Paritate)
        NIR_Obj->PropagaUM(I(l1, fLIVR1_UmSec), S(l1, fLIVR1_DenUM), F(l1, fLIVR1_Paritate));
}

void TFrmTransf::DsLivrDataChange(TField *Field)
{
    TTransfDB *m = M();
    // A null field stands for a change of record rather than of a value, so it is tested first.
    // Only a new delivery number is reported to the number book.
    if (Field && Field->Index() == fLIVR_NrLivr && m->CarnetLivrari)
        m->CarnetLivrari->TryChangeNrDoc();
}

// ---- adding and removing -----------------------------------------------------------------------------------------

void TFrmTransf::bAddLIVRClick()
{
    // A new delivery is opened only when something is left to deliver, so pressing the button on a
    // fully delivered note adds no empty document. The delivery must exist before the remaining
    // lines are put into it.
    if (LIVR_Obj && LIVR_Obj->Resturi(trAll, false))
    {
        LIVR_Obj->TNIRLIVRForceNewRecord();
        LIVR_Obj->InsertResturi();
    }
}

void TFrmTransf::BDelLivrClick()
{
    TTransfDB *m = M();
    if (!m->Livr->Active() || m->Livr->IsEmpty())
        return;
    // The delivery's lines are selected by its key and removed through the delivery engine, which
    // the callback supplies, so each line's own details are handled as in a single deletion.
    StergeCuDetalii(m->Livr, m->LivrTot, "CodLivr = " + IntToStr(I(m->Livr, fLIVR_CodLivr)),
                    [this] { LIVR_Obj->DocArtObj->DeleteRecord(true); });
}

void TFrmTransf::BDelLivrTotClick()
{
    if (!M()->LivrTot->IsEmpty())
        DeleteLLivrTot();
}

void TFrmTransf::DeleteLLivrTot()
{
    LIVR_Obj->DocArtObj->DeleteRecord(true);
}

// ---- registration prices of value-only lines ---------------------------------------------------------------------

void TFrmTransf::LivrariglobalvaloricePUInregPUvanzare1Click()
{
    // Sets the registration price of each value-only delivery line from the price of its transfer
    // line, brought first to the base unit and then to the unit of the delivery line.
    TTransfDB *m = M();
    if (!EditareSauOprire(LLivrTot))
        return;
    // Keeps DsLivr1DataChange from carrying these registration prices into the receipts for as
    // long as the command runs.
    TPornit p(inSetarePretInreg);
    if (m->TipDocument() == 12)
        LArtDocColumns4TitleButtonClick();
    TMemTable *l = Toate(m->Transf1), *n = Toate(m->NirStoc);
    TDataSet *t = m->LivrTot;
    for (t->First(); !t->Eof(); t->Next())
    {
        if (I(t, fLIVRTOT_MG) != 5 || !l->Locate("CodTransf1", t->Fields(fLIVRTOT_CodIesInt1)->Value(), {}))
            continue;
        // A line price of 24 at parity 12 gives 2 per base unit; a delivery line at parity 6 then
        // gets 12. The two parities are used separately because the lines may be in different
        // units.
        const double pu = F(l, fTRANSF1_Pret) / Par(F(l, fTRANSF1_Paritate));
        InEditare(t);
        // With neither a price difference nor non-deductible VAT on the line, registration and
        // purchase price are the same, so both are written. The other branch sets only the
        // registration price.
        if (I(t, fLIVRTOT_DifPret) == 0 && I(t, fLIVRTOT_AreTVANeex) == 0)
        {
            const double pret = F(t, fLIVRTOT_Paritate) * pu;
            t->Fields(fLIVRTOT_PretInreg)->SetAsFloat(pret);
            // the delivery engine may have posted the line on the first price
            InEditare(t);
            t->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(pret);
        }
        else
        {
            // the unit price per base unit is already divided by the line's parity: the factor is the VAT's alone
            const bool cuTVA =
                n->Locate("CodTransf1", l->Fields(fTRANSF1_CodTransf1)->Value(), {}) && I(n, fNIRSTOC_AreTVANeex) == 0;
            // The VAT rate is a percentage, so 19 gives a factor of 1.19 and a price of 12 becomes
            // 14.28. Without a receipt line, or with AreTVANeex set on it, the factor stays 1.
            const double coef = cuTVA ? 1 + F(l, fTRANSF1_ProcTVA) / 100 : 1;
            t->Fields(fLIVRTOT_PretInreg)->SetAsFloat(F(t, fLIVRTOT_Paritate) * pu * coef);
        }
        TryToPost(t);
    }
}

void TFrmTransf::LivrariglobalvaloricePUInregPUcategpretgestiunelivrare1Click()
{
    // Does the same job from another source: the price comes from the sale price category of the
    // unit that delivers, not from the transfer line.
    TTransfDB *m = M();
    if (!EditareSauOprire(LLivrTot))
        return;
    TPornit p(inSetarePretInreg);
    // The category of each unit is asked once and kept for the remaining lines. A unit that is not
    // found is stored as 0, so it is not asked again either, and its lines keep their prices.
    std::map<int64_t, int64_t> categorii;
    TDataSet *t = m->LivrTot;
    for (t->First(); !t->Eof(); t->Next())
    {
        if (I(t, fLIVRTOT_MG) != 5)
            continue;
        const int64_t gest = I(t, fLIVRTOT_Gest);
        auto it = categorii.find(gest);
        if (it == categorii.end())
        {
            auto q = OpenSql("SELECT CODCATPRET FROM <OWNER>.NGEST WHERE CODGEST = " + IntToStr(gest));
            it = categorii.emplace(gest, q->Eof() ? 0 : q->Fields(0)->AsLargeInt()).first;
        }
        if (it->second <= 0)
            continue;
        TPretVanzare pv;
        pv.CodObiect = I(t, fLIVRTOT_CodObiect);
        pv.CatPret = it->second;
        // The price object wants the rate as a fraction, so 19 is handed over as 0.19.
        pv.ProcTVA = F(t, fLIVRTOT_ProcTVA) / 100;
        pv.Paritate = F(t, fLIVRTOT_Paritate);
        pv.SetUmSec(I(t, fLIVRTOT_UmSec));
        InEditare(t);
        // The price object's result is multiplied by the line's parity, so a price of 2 on a line
        // at parity 6 is stored as 12.
        t->Fields(fLIVRTOT_PretInreg)->SetAsFloat(F(t, fLIVRTOT_Paritate) * pv.GetPretVanzare(16));
        t->Post();
    }
}

// ---- unresolved lines removed ------------------------------------------------------------------------------------

void TFrmTransf::Stergerearticoledepelivrare1Click()
{
    // Works in two passes: the unresolved delivery lines go first, then each transfer line is
    // reduced to what is still delivered for it, or removed when nothing is.
    TTransfDB *m = M();
    const auto net = m->TransfTable->NetState();
    if (net != dsNetInsert && net != dsNetEdit)
        return;
    TDataSet *t = m->LivrTot;
    bool sters = false;
    // The loop has no step of its own: a deletion already brings the next row under the cursor,
    // and moving on as well would skip it. Next is therefore called only for a row that is kept.
    for (t->First(); !t->Eof();)
        if (I(t, fLIVRTOT_StocRezolvat) == 0)
        {
            LIVR_Obj->DocArtObj->DeleteRecord(true);
            sters = true;
        }
        else
            t->Next();
    // If no delivery line was removed, the quantities are left alone, even where a line was not
    // fully delivered before.
    if (!sters)
        return;
    TDataSet *l = m->Transf1;
    for (l->Last(); !l->Bof();)
    {
        // Only lines of type "=" are balanced; the others are stepped over with their quantity
        // unchanged.
        if (S(l, fTRANSF1_TipLinie) != "=")
        {
            l->Prior();
            continue;
        }
        // The total is kept in the base unit because the delivery lines of one transfer line may
        // use different units: 2 at parity 12 and 6 at parity 1 make 30.
        double livrat = 0;
        {
            TMemTable *c = Toate(m->LivrTot);
            for (; !c->Eof(); c->Next())
                if (I(c, fLIVRTOT_CodIesInt1) == I(l, fTRANSF1_CodTransf1))
                    livrat += F(c, fLIVRTOT_Cant) * Par(F(c, fLIVRTOT_Paritate));
        }
        const double par = Par(F(l, fTRANSF1_Paritate));
        if (livrat == 0)
        {
            // deleting leaves the cursor on the next line: step back from there
            const bool ultima = l->RecNo() == l->RecordCount();
            DocArtObj->DeleteRecord(true);
            if (l->IsEmpty())
                break;
            // With three lines, deleting the second leaves the cursor on the former third, so one
            // step back reaches the first. Deleting the third already leaves it on the second, and
            // a step back would miss that line.
            if (!ultima)
                l->Prior();
            continue;
        }
        // The comparison allows for the small errors of multiplying by a parity, so an equal
        // quantity is not posted again. A delivered total of 30 at parity 12 is written back as
        // 2.5.
        if (std::fabs(livrat - F(l, fTRANSF1_Cant) * par) > 1e-9)
        {
            InEditare(l);
            l->Fields(fTRANSF1_Cant)->SetAsFloat(livrat / par);
            l->Post();
        }
        l->Prior();
    }
}

// ---- receipts reconciled with deliveries -------------------------------------------------------------------------

void TFrmTransf::BSincronizareLivrariReceptiiClick()
{
    // The order matters: the receipt lines are first tied to a delivered row, then cut to its
    // quantity through that tie, and only then are the missing quantities added as new receipt
    // lines.
    TTransfDB *m = M();
    TDataSet *n = m->NirStoc;
    TMemTable *l1 = Toate(m->Livr1);
    for (n->First(); !n->Eof(); n->Next())
        if (l1->Locate("CodIes1", n->Fields(fNIRSTOC_CodTransf1)->Value(), {}))
        {
            // The search returns the first delivered row of the transfer line, so all receipt
            // lines of one transfer line are tied to that same row.
            InEditare(n);
            n->Fields(fNIRSTOC_CodLivr1)->SetValue(l1->Fields(fLIVR1_CodLivr1)->Value());
            n->Fields(fNIRSTOC_CodNirStocParinte)->SetValue(l1->Fields(fLIVR1_CodNirStoc)->Value());
            n->Post();
        }
    for (l1->First(); !l1->Eof(); l1->Next())
    {
        // The delivered quantity is used up along its receipt lines. With 10 delivered and
        // receipts of 6 and 7, the first keeps 6, the second is cut to 4, and a third would be cut
        // to 0.
        double rest = F(l1, fLIVR1_Cant);
        TMemTable *c = Toate(m->NirStoc);
        TFiltru f(c, "CODLivr1= " + IntToStr(I(l1, fLIVR1_CodLivr1)));
        for (; !c->Eof(); c->Next())
        {
            if (F(c, fNIRSTOC_CantNir) > rest)
            {
                c->Edit();
                c->Fields(fNIRSTOC_CantNir)->SetAsFloat(std::max(rest, 0.0));
                c->Fields(fNIRSTOC_CantFurn)->SetAsFloat(std::max(rest, 0.0));
                c->Post();
            }
            // The field is read again after the post, so a receipt line that was cut counts with
            // its new quantity and the remainder does not fall below 0 because of it.
            rest -= F(c, fNIRSTOC_CantNir);
        }
    }
    // Only positive remainders are asked for, since anything received in excess has just been cut
    // back.
    if (NIR_Obj->Resturi(trPozitive, false))
        NIR_Obj->InsertResturi();
}

// ---- taking from stock -------------------------------------------------------------------------------------------

String TFrmTransf::GetSeriePrelAut()
{
    // An empty result means no restriction to a series; it comes back when the setting is off and
    // also when the dialog is cancelled.
    if (Kc("SeriePrelAut") != 1)
        return String();
    // the dialog's caption carries the prompt too: it has one label only
    String serie;
    return InputAsText("Livrari din seria|Seria", this, serie, false, false, false) == mrOk ? serie : String();
}

// Builds the table the location dialog fills in: one row for each different unit on the delivery
// lines, with location 0 standing for none chosen. The caller owns the table.
std::unique_ptr<TMemTable> TFrmTransf::CreateGestLoc()
{
    auto t = std::make_unique<TMemTable>(nullptr);
    t->FieldDefs().Add("CodGest", ftLargeint);
    t->FieldDefs().Add("CodLocatie", ftLargeint);
    t->CreateDataSet();
    std::vector<int64_t> vazute;
    for (TMemTable *l = Toate(M()->LivrTot); !l->Eof(); l->Next())
    {
        const int64_t g = I(l, fLIVRTOT_Gest);
        // Several delivery lines usually share a unit; a second row for it would ask for its
        // location twice.
        if (std::find(vazute.begin(), vazute.end(), g) != vazute.end())
            continue;
        vazute.push_back(g);
        t->Append();
        t->Fields(0)->SetAsLargeInt(g);
        t->Fields(1)->SetAsLargeInt(0);
        t->Post();
    }
    return t;
}

String TFrmTransf::GetLocatii()
{
    std::unique_ptr<TMemTable> gestLoc = CreateGestLoc();
    std::unique_ptr<TGridFormSelectieFrm> d(new TGridFormSelectieFrm(nullptr));
    d->Tip = TGridFormSelectieFrm::TipLocatii;
    // The dialog holds a plain pointer to the table. The table is declared before the dialog, so
    // it is destroyed after it and the pointer stays valid for the dialog's whole life.
    d->GestLoc = gestLoc.get();
    if (d->ShowModal() != mrOk)
        return String();
    // a cancelled or empty choice takes from any location
    String r;
    for (gestLoc->First(); !gestLoc->Eof(); gestLoc->Next())
        if (gestLoc->Fields(1)->AsLargeInt() != 0)
            r += IntToStr(gestLoc->Fields(1)->AsLargeInt()) + ";";
    // Each code is followed by a semicolon, the last one too: locations 12 and 15 come back as
    // "12;15;". Units left at location 0 add nothing.
    return r;
}

void TFrmTransf::BPrelAutClick()
{
    TTransfDB *m = M();
    if (Application)
        Application->ProcessMessages();
    // Values still being typed are posted first, so the take-over works with the stored quantities
    // and not with the ones before the edit.
    for (TDataSet *d : {static_cast<TDataSet *>(m->Transf1), static_cast<TDataSet *>(m->LivrTot),
                        static_cast<TDataSet *>(m->Livr1), static_cast<TDataSet *>(m->NirStoc)})
        if (d->Active())
            TryToPost(d);
    if (!EditareAntet() || !Livrari)
        return;
    // Whatever ends the take-over, a return or an exception, the server's exclusion is removed and
    // the flag is lowered. Left behind, the exclusion would distort later stock selections.
    struct Final
    {
        bool &b;
        ~Final()
        {
            SetCodTransfExclus(0);
            b = false;
        }
    } final{inPreluareAutomata};
    // the note's own movements are not stock it can take
    SetCodTransfExclus(I(m->TransfTable, fTRANSF_CodTransf));
    Livrari->LocatiiPrelAut = String();
    if (Kc("RezAutLoc") == 1)
        Livrari->LocatiiPrelAut = GetLocatii();
    Livrari->IndiferentGestCodIoArt = true;
    Livrari->SeriePrelAut = GetSeriePrelAut();
    // The flag is raised after the location and series questions, just before the work starts, so
    // it does not cover the time the dialogs are open.
    inPreluareAutomata = true;
    Livrari->PreluareAutomata();
}

void TFrmTransf::DoResturi()
{
    TTransfDB *m = M();
    // The remainders need a delivery to go into, so one is created when the note has none; an
    // existing one is used as it stands.
    if (LIVR_Obj->Resturi(trAll, false))
    {
        if (!m->Livr->Active() || m->Livr->IsEmpty())
            LIVR_Obj->TNIRLIVRForceNewRecord();
        LIVR_Obj->InsertResturi();
    }
    if (Kc("LivrDinRezTransf") != 1)
        return;
    TDataSet *t = m->LivrTot;
    TMemTable *l = Toate(m->Transf1);
    // The keys are gathered before any line is split, because splitting appends rows to the same
    // table. Walking the table directly could come upon the rows just added and split them again.
    std::vector<int64_t> linii;
    for (t->First(); !t->Eof(); t->Next())
        linii.push_back(I(t, fLIVRTOT_CodLivrTot));
    for (int64_t cod : linii)
    {
        if (!t->Locate("CodLivrTot", V(cod), {}) ||
            !l->Locate("CodTransf1", t->Fields(fLIVRTOT_CodIesInt1)->Value(), {}))
            continue;
        const int64_t comanda = I(l, fTRANSF1_CodComanda1);
        if (comanda <= 0)
            continue;
        // the reservations of the order line, by unit and accounting type
        auto q = OpenSql("SELECT  N.GEST, NS.CODIOART, SUM(R.REST) AS CANT FROM <OWNER>.REZERVATS R, "
                         "<OWNER>.NIRSTOC NS, <OWNER>.NIR N WHERE R.CODCOMANDA1 = " +
                         IntToStr(comanda) +
                         " AND NS.CODNIRSTOC = R.CODNIRSTOC AND N.CODNIR = NS.CODNIR GROUP BY GEST, CODIOART");
        struct Rez
        {
            int64_t gest, ioart;
            double cant;
        };
        std::vector<Rez> r;
        for (; !q->Eof(); q->Next())
            r.push_back({q->Fields(0)->AsLargeInt(), q->Fields(1)->AsLargeInt(), q->Fields(2)->AsFloat()});
        // With no reservation, or with a first one lacking unit or accounting type, the delivery
        // line keeps what it has.
        if (r.empty() || r.front().gest <= 0 || r.front().ioart <= 0)
            continue;
        auto preia = [t](const Rez &x)
        {
            InEditare(t);
            t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(x.gest);
            t->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(x.ioart);
            t->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(GetDenGest(x.gest) + "\r" + GetDenIoArt(x.ioart));
        };
        if (r.size() == 1)
        {
            // A single reservation row only fixes the unit and the accounting type; the quantity
            // stays the one from the remainders, even if less is reserved.
            preia(r.front());
            t->Post();
            continue;
        }
        // split in the rows' order; quantity left when the rows run out stays unplaced
        std::vector<Variant> martor;
        // The line's values are copied before its first change, since each further part must start
        // from the line as it was. Field 0 and the master index are left out when the copy is
        // written, so each new row has its own.
        for (int i = 0; i < t->FieldCount(); ++i)
            martor.push_back(t->Fields(i)->Value());
        const double par = Par(F(l, fTRANSF1_Paritate));
        double rest = F(l, fTRANSF1_Cant);
        for (size_t i = 0; i < r.size() && (i == 0 || rest > 0); ++i)
        {
            if (i > 0)
            {
                t->Append();
                for (int c = 1; c < t->FieldCount(); ++c)
                    if (c != fLIVRTOT_IndexMaster)
                        t->Fields(c)->SetValue(martor[size_t(c)]);
            }
            // Reservations are divided by the line's parity to match its quantity. For 10 at
            // parity 2 with 12 and 20 reserved, the first row gets 6 and the second the remaining
            // 4, though 10 would be available there.
            const double cant = std::min(rest, r[i].cant / par);
            preia(r[i]);
            t->Fields(fLIVRTOT_Cant)->SetAsFloat(cant);
            t->Post();
            rest -= cant;
        }
    }
    // the take-over runs once the remainders' lines are in place
    if (BPrelAut)
        PostMessage(BPrelAut->Handle(), BM_CLICK, 0, 0);
}

double TFrmTransf::GetPretFromTransf1(int64_t CodTransf1)
{
    TTransfDB *m = M();
    // A price still being typed is posted first, so the search below finds it. The result is per
    // base unit, 24 at parity 12 giving 2, and an unknown line gives 0.
    TryToPost(m->Transf1);
    TMemTable *l = Toate(m->Transf1);
    if (!l->Locate("CodTransf1", V(CodTransf1), {}))
        return 0;
    return F(l, fTRANSF1_Pret) / Par(F(l, fTRANSF1_Paritate));
}

void TFrmTransf::OnLivr1Generat()
{
    TTransfDB *m = M();
    // The imposed unit is reset each time, so one left from an earlier note of type 13 cannot
    // steer the receipts of this one. It has to be settled before CheckNIRLIVR, which builds them.
    NIR_Obj->GestiuneImpusa = -1;
    // a price change receives its goods where it delivered them from
    if (m->TipDocument() == 13 && !m->LivrTot->IsEmpty())
        NIR_Obj->GestiuneImpusa = I(m->LivrTot, fLIVRTOT_Gest);
    NIR_Obj->CheckNIRLIVR(true, false);
}

void TFrmTransf::AfterSelectareDinStoc()
{
    TTransfDB *m = M();
    // After stock has been chosen the price of the transfer line is worked out again from its
    // receipts, except in price change mode 3, where it is left alone.
    if (I(m->TransfTable, fTRANSF_TipModifPret) != 3 && !m->NirStoc->IsEmpty())
        CalculeazaPretTransf1(I(m->NirStoc, fNIRSTOC_CodTransf1));
}

// ---- the direct resolution from a receipt just saved -------------------------------------------------------------

void TFrmTransf::CompleteazaLivr()
{
    // the input documents' module when its receipt lines are open, else the customs import's
    if (IntrariDB && IntrariDB->NirStoc && IntrariDB->NirStoc->Active())
        RezolvaLivr1(IntrariDB->Intrari1->Clone(), IntrariDB->NIR->Clone(), IntrariDB->NirStoc->Clone(),
                     IntrariDB->NirSer->Active() ? IntrariDB->NirSer->Clone() : nullptr);
    else if (DVIDB && DVIDB->NirStoc && DVIDB->NirStoc->Active())
        RezolvaLivr1(DVIDB->Intrari1->Clone(), DVIDB->NIR->Clone(), DVIDB->NirStoc->Clone(),
                     DVIDB->NirSer->Active() ? DVIDB->NirSer->Clone() : nullptr);
}

// Turns each position of a receipt just saved into a delivered row and a new receipt line on this
// note, without a stock selection. Positions that no transfer line names are passed over.
void TFrmTransf::RezolvaLivr1(TDataSet *aIntrari1, TDataSet *aNir, TDataSet *aNirStoc, TDataSet *aNirser)
{
    TTransfDB *m = M();
    TDataSet *l = m->Transf1, *t = m->LivrTot, *l1 = m->Livr1, *nir = m->NIR, *ns = m->NirStoc;
    // the window writes the receipt side itself: no reactions of the delivered rows or receipt lines meanwhile
    TPornit skip(SkipDataChange);
    for (aNirStoc->First(); !aNirStoc->Eof(); aNirStoc->Next())
    {
        const Variant pozitie = aNirStoc->Fields(fNIRSTOC_CodNirStoc)->Value();
        // the line names the received position it moves in its internal-order number
        if (!l->Locate("NrCmdInt", Variant(aNirStoc->Fields(fNIRSTOC_CodNirStoc)->AsString()), {}) ||
            !t->Locate("CodIesInt1", l->Fields(fTRANSF1_CodTransf1)->Value(), {}))
            continue;
        // The rows are written in the base unit at parity 1, so unit prices are divided by the
        // position's parity: 24 at parity 12 becomes 2.
        const double r = Par(F(aNirStoc, fNIRSTOC_Paritate));
        const int64_t um = GetCodUMPrincipala(I(aNirStoc, fNIRSTOC_UMSec));
        const String denUM = GetDenUMPrincipala(um);
        const int64_t gest =
            aNir->Locate("CodNir", aNirStoc->Fields(fNIRSTOC_CodNir)->Value(), {}) ? I(aNir, fNIR_Gest) : 0;
        // The input line is optional: without the table or a matching row, only the default unit
        // further down is left unfilled.
        const bool linieSursa =
            aIntrari1 && aIntrari1->Locate("CodIntr1", aNirStoc->Fields(fNIRSTOC_CodIntr1)->Value(), {});
        // one delivered row per series of the position, or one for the whole position
        struct Rand
        {
            double cant, um1, um2;
            Variant codNirSer, codSerie, serie;
        };
        std::vector<Rand> randuri;
        if (aNirser)
        {
            TFiltru f(aNirser, "CodNirStoc = " + aNirStoc->Fields(fNIRSTOC_CodNirStoc)->AsString());
            for (; !aNirser->Eof(); aNirser->Next())
                randuri.push_back({F(aNirser, fNIRSER_CantNir), F(aNirser, fNIRSER_RestUM1),
                                   F(aNirser, fNIRSER_RestUM2), aNirser->Fields(fNIRSER_CodNirSer)->Value(),
                                   aNirser->Fields(fNIRSER_CodSerie)->Value(),
                                   aNirser->Fields(fNIRSER_Serie)->Value()});
        }
        // With no series table, or no series for this position, one row takes the position's whole
        // remaining quantity, and its null series key tells the code below to leave the series
        // fields out.
        if (randuri.empty())
            randuri.push_back({F(aNirStoc, fNIRSTOC_Rest), F(aNirStoc, fNIRSTOC_RestUM1), F(aNirStoc, fNIRSTOC_RestUM2),
                               Variant(), Variant(), Variant()});
        const double pret = F(aNirStoc, fNIRSTOC_Pret), adaos = F(aNirStoc, fNIRSTOC_Adaos);
        for (const Rand &x : randuri)
        {
            l1->Append();
            l1->Fields(fLIVR1_CodNirStoc)->SetValue(pozitie);
            l1->Fields(fLIVR1_CodLivr)->SetValue(m->Livr->Fields(fLIVR_CodLivr)->Value());
            l1->Fields(fLIVR1_CodIes1)->SetValue(l->Fields(fTRANSF1_CodTransf1)->Value());
            l1->Fields(fLIVR1_Cant)->SetAsFloat(x.cant);
            if (!x.codNirSer.IsNull())
            {
                l1->Fields(fLIVR1_CodNirSer)->SetValue(x.codNirSer);
                l1->Fields(fLIVR1_CodSerie)->SetValue(x.codSerie);
                l1->Fields(fLIVR1_Serie)->SetValue(x.serie);
            }
            l1->Fields(fLIVR1_UmSec)->SetAsLargeInt(um);
            l1->Fields(fLIVR1_DenUM)->SetAsString(denUM);
            l1->Fields(fLIVR1_Paritate)->SetAsFloat(1);
            l1->Fields(fLIVR1_CantUM1)->SetAsFloat(x.um1);
            l1->Fields(fLIVR1_CantUM2)->SetAsFloat(x.um2);
            l1->Fields(fLIVR1_Gest)->SetAsLargeInt(gest);
            l1->Fields(fLIVR1_CodIOArt)->SetValue(aNirStoc->Fields(fNIRSTOC_CodIoArt)->Value());
            l1->Fields(fLIVR1_CodObiect)->SetValue(aNirStoc->Fields(fNIRSTOC_CodObiect)->Value());
            l1->Fields(fLIVR1_DenObiect)->SetValue(aNirStoc->Fields(fNIRSTOC_Denobiect)->Value());
            l1->Fields(fLIVR1_TipLinie)->SetValue(l->Fields(fTRANSF1_TipLinie)->Value());
            l1->Fields(fLIVR1_PretInreg)->SetAsFloat(pret / r);
            // The markup is taken off before the division: a price of 24 with a markup of 6 at
            // parity 12 gives a purchase price of 1.5, beside a registration price of 2.
            l1->Fields(fLIVR1_PretAchiz)->SetAsFloat((pret - adaos) / r);
            const std::pair<int, int> copii[] = {{fLIVR1_TipSerie, fNIRSTOC_TipSerie},
                                                 {fLIVR1_TG, fNIRSTOC_TG},
                                                 {fLIVR1_Furn, fNIRSTOC_Furn},
                                                 {fLIVR1_DataAchiz, fNIRSTOC_DataAchiz},
                                                 {fLIVR1_TipDocAchiz, fNIRSTOC_TipDocAchiz},
                                                 {fLIVR1_D1, fNIRSTOC_D1},
                                                 {fLIVR1_D2, fNIRSTOC_D2},
                                                 {fLIVR1_D3, fNIRSTOC_D3}};
            for (const auto &[dest, sursa] : copii)
                l1->Fields(dest)->SetValue(aNirStoc->Fields(sursa)->Value());
            // The default unit is read by position from the input line, so the column count is
            // tested first; a narrower table leaves the field empty.
            if (linieSursa && aIntrari1->FieldCount() > 66)
                l1->Fields(fLIVR1_GestImplicita)->SetValue(aIntrari1->Fields(66)->Value());
            l1->Fields(fLIVR1_CodLivrTot)->SetValue(t->Fields(fLIVRTOT_CodLivrTot)->Value());
            // The delivered row is posted before the receipt line is made, because the receipt
            // line takes over its key as CodLivr1.
            l1->Post();

            InEditare(t);
            t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
            t->Fields(fLIVRTOT_CodIoArt)->SetValue(aNirStoc->Fields(fNIRSTOC_CodIoArt)->Value());
            t->Fields(fLIVRTOT_DenGestIoArt)
                ->SetAsString(GetDenGest(gest) + "\r" + GetDenIoArt(I(aNirStoc, fNIRSTOC_CodIoArt)));
            t->Fields(fLIVRTOT_PretInreg)->SetValue(l1->Fields(fLIVR1_PretInreg)->Value());
            t->Fields(fLIVRTOT_PretAchiz)->SetValue(l1->Fields(fLIVR1_PretAchiz)->Value());
            // The line is marked as resolved, so Stergerearticoledepelivrare1Click will not remove
            // it as one without stock.
            t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
            t->Post();

            // One receipt document serves each unit: a new one is opened only when the note has
            // none for it, and further positions of the same unit join it.
            if (!Toate(m->NIR)->Locate("Gest", V(gest), {}))
            {
                nir->Append();
                nir->Fields(fNIR_DataNir)->SetValue(m->TransfTable->Fields(fTRANSF_DataDoc)->Value());
                nir->Fields(fNIR_Gest)->SetAsLargeInt(gest);
                nir->Fields(fNIR_TipNir)->SetValue(m->TransfTable->Fields(fTRANSF_TipDoc)->Value());
                nir->Fields(fNIR_Anulat)->SetAsInteger(0);
                nir->Fields(fNIR_Blocat)->SetAsInteger(0);
                nir->Fields(fNIR_Operat)->SetAsInteger(1);
                nir->Post();
            }
            ns->Append();
            // what the new position keeps of the one it comes from
            for (int c : {fNIRSTOC_CodObiect,  fNIRSTOC_CodIoArt,   fNIRSTOC_TVA,         fNIRSTOC_TipSerie,
                          fNIRSTOC_CodLocatie, fNIRSTOC_RestUM1,    fNIRSTOC_RestUM2,     fNIRSTOC_TG,
                          fNIRSTOC_Furn,       fNIRSTOC_DataAchiz,  fNIRSTOC_TipDocAchiz, fNIRSTOC_CodGestProd,
                          fNIRSTOC_D1,         fNIRSTOC_D2,         fNIRSTOC_D3,          fNIRSTOC_Denobiect,
                          fNIRSTOC_DifPret,    fNIRSTOC_AreTVANeex, fNIRSTOC_AnaliticTVA, fNIRSTOC_Cont,
                          fNIRSTOC_ProcTVA,    fNIRSTOC_CodTVA,     fNIRSTOC_UM1,         fNIRSTOC_UM2,
                          fNIRSTOC_RelatieUM1, fNIRSTOC_RelatieUM2, fNIRSTOC_TipPretMax,  fNIRSTOC_DenFurn,
                          fNIRSTOC_PUStandard, fNIRSTOC_MGParinte})
                ns->Fields(c)->SetValue(aNirStoc->Fields(c)->Value());
            ns->Fields(fNIRSTOC_CodNir)->SetValue(nir->Fields(fNIR_CodNir)->Value());
            // The new position comes from a transfer line and not from an input line, so that link
            // is emptied and the transfer line and parent position are set instead.
            ns->Fields(fNIRSTOC_CodIntr1)->Clear();
            ns->Fields(fNIRSTOC_CodTransf1)->SetValue(l->Fields(fTRANSF1_CodTransf1)->Value());
            ns->Fields(fNIRSTOC_CodNirStocParinte)->SetValue(pozitie);
            ns->Fields(fNIRSTOC_CantNir)->SetAsFloat(x.cant);
            ns->Fields(fNIRSTOC_UMSec)->SetAsLargeInt(um);
            ns->Fields(fNIRSTOC_DenUM)->SetAsString(denUM);
            ns->Fields(fNIRSTOC_Paritate)->SetAsFloat(1);
            ns->Fields(fNIRSTOC_CodLivr1)->SetValue(l1->Fields(fLIVR1_CodLivr1)->Value());
            ns->Fields(fNIRSTOC_CantFurn)->SetAsFloat(x.cant);
            ns->Fields(fNIRSTOC_Pret)->SetAsFloat(pret / r);
            ns->Fields(fNIRSTOC_Adaos)->SetAsFloat(adaos / r);
            ns->Fields(fNIRSTOC_PUMaximal)->SetAsFloat(F(aNirStoc, fNIRSTOC_PUMaximal) / r);
            ns->Fields(fNIRSTOC_PUVal)->SetAsFloat(F(aNirStoc, fNIRSTOC_PUVal) / r);
            ns->Fields(fNIRSTOC_PretAchiz)->SetAsFloat(F(aNirStoc, fNIRSTOC_PretAchiz) / r);
            ns->Fields(fNIRSTOC_CantUM1)->SetAsFloat(F(aNirStoc, fNIRSTOC_CantUM1) * r);
            ns->Fields(fNIRSTOC_CantUM2)->SetAsFloat(F(aNirStoc, fNIRSTOC_CantUM2) * r);
            ns->Fields(fNIRSTOC_IndexMaster)->SetValue(l->Fields(fTRANSF1_IndexLocal)->Value());
            // Quantity times the price per base unit: 30 pieces at 24 per 12 give 60. With several
            // series each receipt line has the value of its own quantity.
            ns->Fields(fNIRSTOC_Valoare)->SetAsFloat(x.cant * pret / r);
            ns->Post();
        }
    }
}
