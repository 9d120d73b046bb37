// The transfer window's line engines: the lines engine over the transfer lines, the delivery-side and the
// receipt-side coherence engines, the delivery-from-stock engine; their bindings, the callbacks that fill a delivery
// line from its transfer line and a receipt line from its delivered position, and what follows the current rows.
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/transfers/TransferFrm.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"

#include "documents/CarneteDoc.h"
#include "documents/linesources/SelAvizCmd.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NPartDB.h"
#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/Validatori.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvHolder.h"

#include "platform/rtl/DateTime.h"

using namespace transfdb;

namespace
{
// Binds the line engines to the note's tables and holds the callbacks through which they fill
// rows. The Init methods hand over tables and field positions and need the engine objects to exist
// already. Data then moves in steps: a transfer line in Transf1 fills a LivrTot row, and a
// delivered position in Livr1 fills a NirStoc row, with its serial in NirSer. The scroll handlers
// pass row changes to the engines and carnets, and PreturiDinReceptii takes prices back from the
// receipts to the transfer lines. While a receipt row is being filled, SkipDataChange holds back
// the window's own reactions.
void InEditare(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}
// A null dataset, a missing column and an empty value all give 0, which the callers below read as
// "not set" and answer with a fallback or by leaving the field alone.
int64_t Camp(TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f ? f->AsLargeInt() : 0;
}
} // namespace

// ---- bindings -----------------------------------------------------------------------------------------------------

void TFrmTransf::InitDocArtContext()
{
    TTransfDB *m = M();
    TDocArticole *d = DocArtObj;
    // transfer lines carry no VAT: the note's VAT stays 0
    d->CalculeazaTVA = [](double, double, double &TVA) { TVA = 0; };
    // Fields are bound by position: the fTRANSF_ ones belong to the header and the fTRANSF1_ ones
    // to the lines. A position taken from the wrong set would read another column without any
    // error.
    d->MasterTable = m->TransfTable;
    d->DocTable = m->Transf1;
    d->fld_ValDoc = fTRANSF_ValDoc;
    d->fld_TVADoc = fTRANSF_TVADoc;
    d->fld_CodLinie = fTRANSF1_CodTransf1;
    d->fld_TipLinie = fTRANSF1_TipLinie;
    d->fld_Obiect = fTRANSF1_CodObiect;
    d->fld_Pret = fTRANSF1_Pret;
    d->fld_Cant = fTRANSF1_Cant;
    d->fld_UMSec = fTRANSF1_UMSec;
    d->fld_TVA = fTRANSF1_TVA;
    d->fld_DenObiect = fTRANSF1_DenObiect;
    d->fld_DenUM = fTRANSF1_DenUM;
    d->fld_Valoare = fTRANSF1_Valoare;
    d->fld_Paritate = fTRANSF1_Paritate;
    d->fld_ProcTVA = fTRANSF1_ProcTVA;
    d->fld_CodTVA = fTRANSF1_CodTVA;
    d->fld_CodAccize = fTRANSF1_CodAccize;
    d->fld_CodTaxa1 = fTRANSF1_CodTaxa1;
    d->fld_CodTaxa2 = fTRANSF1_CodTaxa2;
    d->fld_PretMax = fTRANSF1_PUMaximal;
    d->fld_CodExtern = fTRANSF1_CodExtern;
    d->fld_CodIntern = fTRANSF1_CodIntern;
}

// Two objects are bound here: the inner DocArtObj, which works on the delivery rows alone, and the
// coherence engine around it, which compares those rows with the transfer lines. Both must point
// at the same Livr and LivrTot.
void TFrmTransf::InitLivrContext()
{
    TTransfDB *m = M();
    TNIR_LIVR_Obj *o = LIVR_Obj;
    TDocArticole *d = o->DocArtObj.get();
    d->MasterTable = m->Livr;
    d->DocTable = m->LivrTot;
    d->fld_CodLinie = fLIVRTOT_CodLivrTot;
    d->fld_Obiect = fLIVRTOT_CodObiect;
    d->fld_Cant = fLIVRTOT_Cant;
    d->fld_UMSec = fLIVRTOT_UmSec;
    d->fld_DenObiect = fLIVRTOT_DenObiect;
    d->fld_DenUM = fLIVRTOT_DenUM;
    d->fld_Paritate = fLIVRTOT_Paritate;
    d->fld_Pret = fLIVRTOT_PretInreg;
    d->fld_Pret2 = fLIVRTOT_PretAchiz;
    // In this engine KSTOC is the source side, TNIRLIVR the header of the filled side and KNIRLIVR
    // its rows. InitNirContext gives the same roles to the tables one step further on.
    o->KSTOC = m->Transf1;
    o->TNIRLIVR = m->Livr;
    o->KNIRLIVR = m->LivrTot;
    o->fldKSTOC_CodKSTOC = fTRANSF1_CodTransf1;
    o->fldKSTOC_TipLinie = fTRANSF1_TipLinie;
    o->fldKSTOC_UmSec = fTRANSF1_UMSec;
    o->fldKSTOC_CodObiect = fTRANSF1_CodObiect;
    o->fldKSTOC_Pret = fTRANSF1_Pret;
    o->fldKSTOC_Cant = fTRANSF1_Cant;
    o->fldKSTOC_Autonumbering = fTRANSF1_IndexLocal;
    o->fldKSTOC_DenObiect = fTRANSF1_DenObiect;
    o->fldKSTOC_DenUM = fTRANSF1_DenUM;
    o->fldKSTOC_Paritate = fTRANSF1_Paritate;
    o->fldKSTOC_ProcTVA = fTRANSF1_ProcTVA;
    o->fldKNIRLIVR_CodTNIRLIVR = fLIVRTOT_CodLivr;
    // This is the link between the two sides: CodIesInt1 of a delivery row holds the CodTransf1 of
    // the transfer line it comes from.
    o->fldKNIRLIVR_CodKSTOC = fLIVRTOT_CodIesInt1;
    o->fldKNIRLIVR_Cant = fLIVRTOT_Cant;
    o->fldKNIRLIVR_Paritate = fLIVRTOT_Paritate;
    o->fldKNIRLIVR_ProcTVA = fLIVRTOT_ProcTVA;
    o->fldKNIRLIVR_DenObiect = fLIVRTOT_DenObiect;
    o->fldKNIRLIVR_CodObiect = fLIVRTOT_CodObiect;
    o->fldKNIRLIVR_UMSec = fLIVRTOT_UmSec;
    o->fldKNIRLIVR_DenUM = fLIVRTOT_DenUM;
    o->fldKNIRLIVR_IndexMaster = fLIVRTOT_IndexMaster;
    o->fldTNIRLIVR_CodTNIRLIVR = fLIVR_CodLivr;
    o->FTipDoc = m->TipDocument();
    o->OnSynchronize_KSTOC_KNIRLIVR = [this](TDataSet *a, TDataSet *b) { Sincronizare_Transf1_LivrTot(a, b); };
}

// The same engine class is bound for the second step, where the delivered positions are the source
// and the receipt rows are filled. It also gets the serials, the transfer lines and the link
// table, which the delivery side does without.
void TFrmTransf::InitNirContext()
{
    TTransfDB *m = M();
    TNIR_LIVR_Obj *o = NIR_Obj;
    TDocArticole *d = o->DocArtObj.get();
    intrarifrm::LeagaLiniiReceptie(d, m->NIR, m->NirStoc);
    o->KSTOC = m->Livr1;
    o->TNIRLIVR = m->NIR;
    o->KNIRLIVR = m->NirStoc;
    o->KNIRSER = m->NirSer;
    o->KPU = m->Transf1;
    o->KLink = m->TransfLink;
    o->fldKSTOC_CodKSTOC = fLIVR1_CodLivr1;
    o->fldKSTOC_Cant = fLIVR1_Cant;
    o->fldKSTOC_Paritate = fLIVR1_Paritate;
    o->fldKSTOC_Pret = fLIVR1_PretAchiz;
    o->fldKSTOC_ProcTVA = fLIVR1_ProcTVA;
    o->fldKSTOC_TipLinie = fLIVR1_TipLinie;
    o->fldKSTOC_DenObiect = fLIVR1_DenObiect;
    o->fldKSTOC_CodObiect = fLIVR1_CodObiect;
    o->fldKSTOC_UmSec = fLIVR1_UmSec;
    o->fldKSTOC_DenUM = fLIVR1_DenUM;
    o->fldKSTOC_CodIoArt = fLIVR1_CodIOArt;
    o->fldKSTOC_GestImplicita = fLIVR1_GestImplicita;
    o->fldKNIRLIVR_CodTNIRLIVR = fNIRSTOC_CodNir;
    o->fldKNIRLIVR_CodKSTOC = fNIRSTOC_CodLivr1;
    // The engine is given CantFurn as the receipt quantity, while PreturiDinReceptii weighs prices
    // by CantNir. The two columns are not interchangeable.
    o->fldKNIRLIVR_Cant = fNIRSTOC_CantFurn;
    o->fldKNIRLIVR_Paritate = fNIRSTOC_Paritate;
    o->fldKNIRLIVR_Pret = fNIRSTOC_Pret;
    o->fldKNIRLIVR_ProcTVA = fNIRSTOC_ProcTVA;
    o->fldKNIRLIVR_DenObiect = fNIRSTOC_Denobiect;
    o->fldKNIRLIVR_CodObiect = fNIRSTOC_CodObiect;
    o->fldKNIRLIVR_UMSec = fNIRSTOC_UMSec;
    o->fldKNIRLIVR_DenUM = fNIRSTOC_DenUM;
    o->fldKNIRLIVR_CodIoArt = fNIRSTOC_CodIoArt;
    o->fldKNIRLIVR_ProcAdaos = fNIRSTOC_ProcentAdaos;
    o->fldKNIRLIVR_CodLocatie = fNIRSTOC_CodLocatie;
    o->fldTNIRLIVR_CodTNIRLIVR = fNIR_CodNir;
    o->fldTNIRLIVR_Gest = fNIR_Gest;
    o->FTipDoc = m->TipDocument();
    if (m->TipDocument() == 13)
        o->SetSkipModiPretAchiz(true);
    o->OnSynchronize_KSTOC_KNIRLIVR = [this](TDataSet *a, TDataSet *b) { OnSincronizare_LIVR1_NIRSTOC(a, b); };
    // The view is handed over as it stands now, so it has to be created before this binding.
    o->ViewIoArt1 = ViewIoArt1;
}

// ---- the engines' callbacks ---------------------------------------------------------------------------------------

void TFrmTransf::Sincronizare_Transf1_LivrTot(TDataSet *DataSet1, TDataSet *)
{
    // Works on the current row of LivrTot, which the engine must have made current. The row is
    // left in edit without a Post, unlike in OnSincronizare_LIVR1_NIRSTOC.
    TTransfDB *m = M();
    TDataSet *l = m->LivrTot;
    InEditare(l);
    const int64_t art = GetArtOfObject(I(l, fLIVRTOT_CodObiect));
    // Without an article record the whole block is skipped and only the value-only test at the end
    // still applies.
    TDataSet *a = KConst && art > 0 && KConst->SetRecordNart(art) ? KConst->GetNArt() : nullptr;
    if (a)
    {
        l->Fields(fLIVRTOT_CodLinieComanda)->SetValue(DataSet1->Fields(fTRANSF1_CodComanda1)->Value());
        l->Fields(fLIVRTOT_CodExtern)->SetValue(DataSet1->Fields(fTRANSF1_CodExtern)->Value());
        l->Fields(fLIVRTOT_CodIntern)->SetValue(DataSet1->Fields(fTRANSF1_CodIntern)->Value());
        // A unit is written only if it is set and the user may work with it under both access
        // checks; otherwise the field keeps its value.
        auto accesibila = [](int64_t g) { return g > 0 && AccesLaGestiunea(g) && AccesLaGestiuneRetail(int32_t(g)); };
        // The firm's constant comes first and the article's default is used only when the constant
        // is 0. With a constant of 5 the user has no access to, the default is not tried and the
        // field stays as it was.
        int64_t gest = Kc("GestTransfSursa");
        if (gest == 0)
            gest = Camp(a, "GestImplicita");
        if (accesibila(gest))
            l->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
        int64_t ioart = Kc("CodIoArtSursaTransf");
        if (ioart == 0)
            ioart = Camp(a, "ContImplicit");
        if (ioart != 0)
            l->Fields(fLIVRTOT_CodIoArt)->SetAsLargeInt(ioart);
        l->Fields(fLIVRTOT_UM1)->SetAsLargeInt(Camp(a, "UM1"));
        l->Fields(fLIVRTOT_RelatieUM1)->SetAsLargeInt(Camp(a, "RelatieUM1"));
        l->Fields(fLIVRTOT_UM2)->SetAsLargeInt(Camp(a, "UM2"));
        l->Fields(fLIVRTOT_TipSerie)->SetAsLargeInt(Camp(a, "TipSerie"));
        // The order line recorded in the link table replaces the one copied from the transfer line
        // above. The table is not consulted while a link row is being inserted.
        if (m->TransfLink->Active() && m->TransfLink->State() != dsInsert)
        {
            TMemTable *k = Toate(m->TransfLink);
            if (k->Locate("CodTransf1", DataSet1->Fields(fTRANSF1_CodTransf1)->Value(), {}))
            {
                l->Fields(fLIVRTOT_CodLinieComanda)->SetValue(k->Fields(fTRANSFLINK_CodLinieComanda)->Value());
                l->Fields(fLIVRTOT_NrDocLink)->SetAsString(S(DataSet1, fTRANSF1_InfoCmd));
            }
        }
        // Both codes are read back from the row and not from the variables above, because a
        // refused unit or a missing type leaves the row's earlier value, and the name must match
        // what is stored.
        const int64_t g = I(l, fLIVRTOT_Gest), io = I(l, fLIVRTOT_CodIoArt);
        l->Fields(fLIVRTOT_DenGestIoArt)->SetAsString(GetDenGest(g) + "\r" + GetDenIoArt(io));
        int64_t dest = Kc("GestTransfDest");
        if (dest == 0)
            dest = Camp(a, "GestImplicita");
        if (accesibila(dest))
            l->Fields(fLIVRTOT_GestImplicita)->SetAsLargeInt(dest);
        TDataSet *v = ViewIoArt1 ? ViewIoArt1->View() : nullptr;
        // The accounting type decides these columns. With no type, or one not found in the view,
        // they keep their values.
        if (io != 0 && v)
        {
            if (!v->Active())
                v->Open();
            if (v->Locate("CodIoArt", V(io), {}))
            {
                l->Fields(fLIVRTOT_DifPret)->SetValue(v->FieldByName("DIFPRET")->Value());
                l->Fields(fLIVRTOT_AreTVANeex)->SetValue(v->FieldByName("ARETVANEEX")->Value());
                l->Fields(fLIVRTOT_MG)->SetValue(v->FieldByName("MG")->Value());
                // This column is looked up with FindField because the view may lack it. The three
                // above use FieldByName and must be present.
                if (TField *x = v->FindField("ACCIZELATRANSFER"))
                    l->Fields(fLIVRTOT_AccizelaTransfer)->SetValue(x->Value());
            }
        }
    }
    // a value-only line takes no stock positions
    if (I(l, fLIVRTOT_MG) == 5)
        l->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
}

// Fills and posts the receipt row for one delivered position, then adds its serial. The order
// matters: supplier name, accounting type and Provizion are worked out from fields copied into the
// row earlier in the method.
void TFrmTransf::OnSincronizare_LIVR1_NIRSTOC(TDataSet *DataSet1, TDataSet *DataSet2)
{
    TTransfDB *m = M();
    TDataSet *n = DataSet2;
    // Type 12 is treated apart in three places below: the location, the accounting type and
    // Provizion.
    const bool transfer = m->TipDocument() == 12;
    // the window writes the line itself: the receipt-line reactions wait until it is filled
    const bool skip = SkipDataChange;
    SkipDataChange = true;
    struct Inapoi
    {
        // The earlier value is put back instead of a plain false, so a call made while the flag
        // was already up does not lower it for the outer code. The destructor does this on an
        // exception too.
        bool &b;
        bool v;
        ~Inapoi() { b = v; }
    } inapoi{SkipDataChange, skip};
    // PreturiDinReceptii finds the receipt rows of a transfer line through this code.
    n->Fields(fNIRSTOC_CodTransf1)->SetValue(DataSet1->Fields(fLIVR1_CodIes1)->Value());
    if (I(DataSet1, fLIVR1_CodNirStoc) != 0)
        n->Fields(fNIRSTOC_CodNirStocParinte)->SetValue(DataSet1->Fields(fLIVR1_CodNirStoc)->Value());
    n->Fields(fNIRSTOC_TVA)->SetValue(DataSet1->Fields(fLIVR1_TVANeex)->Value());
    n->Fields(fNIRSTOC_ProcTVA)->SetValue(DataSet1->Fields(fLIVR1_ProcTVA)->Value());
    if (KConst && KConst->SetRecordNartObj(I(n, fNIRSTOC_CodObiect)))
    {
        TDataSet *o = KConst->GetNArtObj();
        // Columns missing from the article's record are skipped, and the row keeps its value for
        // them.
        auto copie = [o, n](int Poz, const char *Nume)
        {
            if (TField *f = o->FindField(Nume))
                n->Fields(Poz)->SetValue(f->Value());
        };
        copie(fNIRSTOC_Masa, "Masa");
        copie(fNIRSTOC_Volum, "Volum");
        copie(fNIRSTOC_RotLei, "Rotunjire");
        copie(fNIRSTOC_RotValuta, "Rotunjire");
        if (!transfer)
            n->Fields(fNIRSTOC_CodLocatie)->SetValue(DataSet1->Fields(fLIVR1_CodLocatie)->Value());
        else
        {
            // A type 12 note does not take over the delivered location. The article's default
            // location is used only if it belongs to the unit of the current receipt; with no
            // receipt the unit is 0.
            const int64_t loc = Camp(o, "LocatieImplicita");
            const int64_t gest = m->NIR->IsEmpty() ? 0 : I(m->NIR, fNIR_Gest);
            if (loc != 0 && Locatia_Apartine_Gestiunii(loc, gest))
                n->Fields(fNIRSTOC_CodLocatie)->SetAsLargeInt(loc);
        }
        copie(fNIRSTOC_TipPretMax, "TipPretMax");
        copie(fNIRSTOC_CodExtern, "CodExtern");
        copie(fNIRSTOC_CodIntern, "CodIntern");
    }
    // Each pair is the receipt position first and the delivery position second. Swapping them
    // would still compile, as both are plain integers.
    const std::pair<int, int> dinLivrare[] = {
        {fNIRSTOC_SerieLot, fLIVR1_SerieLot},       {fNIRSTOC_TG, fLIVR1_TG},
        {fNIRSTOC_PUMaximal, fLIVR1_PUMaximal},     {fNIRSTOC_ProcentAdaos, fLIVR1_ProcentAdaos},
        {fNIRSTOC_Furn, fLIVR1_Furn},               {fNIRSTOC_CodGestProd, fLIVR1_CodGestProd},
        {fNIRSTOC_Subunitatea, fLIVR1_Subunitatea}, {fNIRSTOC_PUVal, fLIVR1_PUVal},
        {fNIRSTOC_DataAchiz, fLIVR1_DataAchiz},     {fNIRSTOC_TipDocAchiz, fLIVR1_TipDocAchiz},
        {fNIRSTOC_D1, fLIVR1_D1},                   {fNIRSTOC_D2, fLIVR1_D2},
        {fNIRSTOC_D3, fLIVR1_D3},                   {fNIRSTOC_CantUM1, fLIVR1_CantUM1},
        {fNIRSTOC_CantUM2, fLIVR1_CantUM2},         {fNIRSTOC_PretAchiz, fLIVR1_PretAchiz},
        {fNIRSTOC_Pret, fLIVR1_PretInreg},
    };
    for (const auto &[nir, livr] : dinLivrare)
        n->Fields(nir)->SetValue(DataSet1->Fields(livr)->Value());
    // For an acquisition document of type 7 the source is a unit, named from CodGestProd; for the
    // others it is the partner in Furn. Both codes were copied by the loop above.
    n->Fields(fNIRSTOC_DenFurn)->SetAsString(I(n, fNIRSTOC_TipDocAchiz) == 7 ? GetDenGest(I(n, fNIRSTOC_CodGestProd))
                                                                             : GetDenPart(I(n, fNIRSTOC_Furn)));
    // the accounting type: kept, the firm's destination one, the receipt's default one, or the delivered one
    int64_t io = I(DataSet1, fLIVR1_CodIOArt);
    // The first one set wins. With 30 as the firm's constant, 20 as the receipt's default and 10
    // on the delivered position, the row gets 30; without the constant 20, and without both 10.
    if (transfer && !FaraSchimbareTipContabil())
    {
        if (Kc("CodIoArtDestTransf") != 0)
            io = Kc("CodIoArtDestTransf");
        else if (!m->NIR->IsEmpty() && I(m->NIR, fNIR_CodIoArtImplicit) != 0)
            io = I(m->NIR, fNIR_CodIoArtImplicit);
    }
    n->Fields(fNIRSTOC_CodIoArt)->SetAsLargeInt(io);
    // Provizion becomes the price less the markup, per unit of ratio: price 120, markup 20 and
    // ratio 10 give 10. A ratio of 0 counts as 1 to avoid dividing by zero, which here gives 100.
    if (transfer && m->AjustValStoc)
        n->Fields(fNIRSTOC_Provizion)->SetAsFloat((F(n, fNIRSTOC_Pret) - F(n, fNIRSTOC_Adaos)) /
                                                  (F(n, fNIRSTOC_Paritate) == 0 ? 1 : F(n, fNIRSTOC_Paritate)));
    else
        n->Fields(fNIRSTOC_Provizion)->SetValue(DataSet1->Fields(fLIVR1_Provizion)->Value());
    TDataSet *t = m->LivrTot;
    // The cursor moves only if LivrTot is on another row, which spares a needless scroll and its
    // handlers.
    if (t->Active() && (t->IsEmpty() || I(t, fLIVRTOT_CodLivrTot) != I(DataSet1, fLIVR1_CodLivrTot)))
        t->Locate("CodLivrTot", DataSet1->Fields(fLIVR1_CodLivrTot)->Value(), {});
    // Locate may find nothing, so the match is tested again before units and kind are copied from
    // what could be another line's row.
    if (t->Active() && !t->IsEmpty() && I(t, fLIVRTOT_CodLivrTot) == I(DataSet1, fLIVR1_CodLivrTot))
    {
        n->Fields(fNIRSTOC_IndexMaster)->SetValue(t->Fields(fLIVRTOT_IndexMaster)->Value());
        n->Fields(fNIRSTOC_UM1)->SetValue(t->Fields(fLIVRTOT_UM1)->Value());
        n->Fields(fNIRSTOC_UM2)->SetValue(t->Fields(fLIVRTOT_UM2)->Value());
        n->Fields(fNIRSTOC_RelatieUM1)->SetValue(t->Fields(fLIVRTOT_RelatieUM1)->Value());
        n->Fields(fNIRSTOC_MGParinte)->SetValue(t->Fields(fLIVRTOT_MG)->Value());
    }
    n->Fields(fNIRSTOC_TipSerie)->SetValue(DataSet1->Fields(fLIVR1_TipSerie)->Value());
    // Posted before the serial is added, since the serial row refers to this one by CodNirStoc.
    // SkipDataChange is still up at this point and goes back only when the method ends.
    n->Post();
    if (I(DataSet1, fLIVR1_CodNirSer) > 0 && m->NirSer->Active())
    {
        TDataSet *s = m->NirSer;
        s->Append();
        s->Fields(fNIRSER_CodNirStoc)->SetValue(n->Fields(fNIRSTOC_CodNirStoc)->Value());
        s->Fields(fNIRSER_Serie)->SetValue(DataSet1->Fields(fLIVR1_Serie)->Value());
        s->Fields(fNIRSER_CodSerie)->SetValue(DataSet1->Fields(fLIVR1_CodSerie)->Value());
        // When the row is made through Livrari with DePeLivrare set, the serial takes
        // Livrari->Preluat. With a position of 10 and 4 in Preluat, the serial gets 4 and not 10.
        s->Fields(fNIRSER_CantNir)->SetAsFloat(Livrari && Livrari->DePeLivrare ? Livrari->Preluat
                                                                               : F(DataSet1, fLIVR1_Cant));
        s->Fields(fNIRSER_CantUM1)->SetValue(DataSet1->Fields(fLIVR1_CantUM1)->Value());
        s->Fields(fNIRSER_CantUM2)->SetValue(DataSet1->Fields(fLIVR1_CantUM2)->Value());
        s->Fields(fNIRSER_CodCertif)->SetValue(DataSet1->Fields(fLIVR1_CodCertif)->Value());
        s->Fields(fNIRSER_DataProd)->SetValue(DataSet1->Fields(fLIVR1_DataProd)->Value());
        s->Fields(fNIRSER_Stare)->SetValue(DataSet1->Fields(fLIVR1_Stare)->Value());
        s->Fields(fNIRSER_TG)->SetValue(DataSet1->Fields(fLIVR1_TG)->Value());
        s->Fields(fNIRSER_Obs)->SetValue(DataSet1->Fields(fLIVR1_Obs)->Value());
        s->Post();
    }
}

void TFrmTransf::LivrAfterScroll(TDataSet *DataSet)
{
    // The engine hears of the new row first and the carnet after it. Engine, module and carnet are
    // each tested, so a scroll that comes before they exist does nothing.
    if (LIVR_Obj)
        LIVR_Obj->TNIRLIVRAfterScroll(DataSet);
    if (TTransfDB *m = M(); m && m->CarnetLivrari)
        m->CarnetLivrari->RecordChange();
}

void TFrmTransf::NirAfterScroll(TDataSet *DataSet)
{
    TTransfDB *m = M();
    // Remembers the unit of the receipt now current, 0 when there is none, before the engine
    // reacts to the row.
    OldNirGest = DataSet->IsEmpty() ? 0 : I(DataSet, fNIR_Gest);
    if (NIR_Obj)
        NIR_Obj->TNIRLIVRAfterScroll(DataSet);
    if (m && m->CarnetReceptii)
        m->CarnetReceptii->RecordChange();
}

void TFrmTransf::LivrTotAfterScroll(TDataSet *)
{
    // Nothing is refreshed here. The time and the flag are only recorded, so running quickly
    // through the rows costs no reads.
    LastAfterScroll = Now();
    NeedShowInfo = true;
}

// ---- rules of the tabs --------------------------------------------------------------------------------------------

bool TFrmTransf::AccesLaLivrari(TQlvDBNavigatorOperation Operation)
{
    TTransfDB *m = M();
    // The rule concerns editing only; other operations, and a table that is not open, are let
    // through.
    if (Operation != nopEdit || !m->LivrTot->Active())
        return true;
    TMemTable *l = Toate(m->LivrTot);
    // One line whose unit fails Gest_Dedicata is enough to refuse the edit of the whole delivery.
    // With no lines the edit is allowed.
    for (l->First(); !l->Eof(); l->Next())
        if (!Gest_Dedicata(I(l, fLIVRTOT_Gest)))
            return false;
    return true;
}

// Gives each transfer line the average price of its receipt rows and returns the sum of the line
// values. Rows of 6 at 10 and 4 at 15 make 120, and a line quantity of 10 gets the price 12.
double TFrmTransf::PreturiDinReceptii(bool CuValoare)
{
    TTransfDB *m = M();
    // A line still being edited is posted first, so that the walk reads its latest quantity.
    TryToPost(m->Transf1);
    TMemTable *r = Toate(m->NirStoc);
    double total = 0;
    for (m->Transf1->First(); !m->Transf1->Eof(); m->Transf1->Next())
    {
        const double cant = F(m->Transf1, fTRANSF1_Cant);
        // A line of quantity 0 keeps its price, since the average would divide by zero, but its
        // value still enters the total.
        if (cant != 0)
        {
            double suma = 0;
            // The receipt rows are walked from the start for each transfer line. A line with none
            // gets a sum of 0 and so a price of 0.
            for (r->First(); !r->Eof(); r->Next())
                if (I(r, fNIRSTOC_CodTransf1) == I(m->Transf1, fTRANSF1_CodTransf1))
                    suma += F(r, fNIRSTOC_CantNir) * F(r, fNIRSTOC_Pret);
            const double pret = suma / cant;
            m->Transf1->Edit();
            m->Transf1->Fields(fTRANSF1_Pret)->SetAsFloat(pret);
            // Without CuValoare this method writes only the price, and the total takes the value
            // the line holds after Post.
            if (CuValoare)
                m->Transf1->Fields(fTRANSF1_Valoare)->SetAsFloat(pret * cant);
            m->Transf1->Post();
        }
        total += F(m->Transf1, fTRANSF1_Valoare);
    }
    return total;
}

void TFrmTransf::RepartizareGestImplicite()
{
    // Nothing happens until the receipt engine exists.
    if (NIR_Obj)
        NIR_Obj->DoRepartizareGestImplicite();
}

// Builds the chooser with asset code 0 while Qlv_FromTestAvizeSQL is up and never runs its
// selection, unlike DoLinkImbunatatiri, which passes a chosen asset and starts it.
void TFrmTransf::TestSelAviz()
{
    TTransfDB *m = M();
    Qlv_FromTestAvizeSQL = true;
    struct Final
    {
        // Declared before the chooser and so destroyed after it: the flag stays up while the
        // chooser is built and freed, and comes down even if building it throws.
        ~Final() { Qlv_FromTestAvizeSQL = false; }
    } final;
    std::unique_ptr<TESelAvizCmd> s(new TESelAvizCmd(mImbMifix, 0, m->DataDoc(), m->Transf1, m->ImbMifixLink,
                                                     m->ImbMifixLinkInitial, 0, 0, 0, false));
    if (MsgHolderQuiet)
        Dlg("Finish", mtInformation);
}
