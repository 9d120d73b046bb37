// An order line completed once its article is chosen (quantity, the partner's discount, rounding and minimum price,
// payment and delivery terms, launch and management-unit data, approval flag, extension values), its unit price
// from offers, contracts, the management unit's category or the partner's price category, and the margin of the
// line over its minimum price kept in the header's totals. The line engine and the discount engine are bound to
// the order lines' columns here.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/utils/QlvDataPanel.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/ArticoleDB.h"
#include "pricing/DiscUnit.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsNirLivr.h"
#include "tools/QlvToolsProc.h"
#include "tools/SelectArtObj.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

using comandfrm::Cod;
using comandfrm::Pune;
using comandfrm::Real;
using iesirifrm::In;
using intrarifrm::Edit;
using intrarifrm::Post;
using intrarifrm::TGarda;

namespace
{
// Gives -1 for a column the table lacks, and for a null table. The engines below hold positions,
// not names, so they have to be bound again if the columns of the table change order.
int32_t Poz(TDataSet *d, const char *Nume)
{
    TField *f = d ? d->FindField(Nume) : nullptr;
    return f ? f->Index() : -1;
}
TField *Camp(TDataSet *d, const char *Nume)
{
    return d ? d->FindField(Nume) : nullptr;
}
// a column of the article-object cache's current record (nullptr when the cache has no such column)
TField *DinObiect(const char *Nume)
{
    // Reads the record the cache is on, so ObiectGasit must have succeeded for the wanted object
    // just before. Otherwise the value belongs to whichever object was looked up last.
    return KConst && KConst->GetNArtObj() ? KConst->GetNArtObj()->FindField(Nume) : nullptr;
}
// More than a test: on success it moves the object cache to this code, which DinObiect and
// DinArticol then read. Code 0 counts as not found.
bool ObiectGasit(int64_t CodObiect)
{
    return KConst && CodObiect != 0 && KConst->SetRecordNartObj(CodObiect);
}
// a column of the article of the object the cache is on (nullptr when not found)
TField *DinArticol(const char *Nume)
{
    // Goes from the current object to its article and moves the article cache as well. The object
    // cache must already be on the right record.
    TField *art = DinObiect("CODARTICOL");
    if (!art || !KConst->SetRecordNart(art->AsLargeInt()) || !KConst->GetNArt())
        return nullptr;
    return KConst->GetNArt()->FindField(Nume);
}
} // namespace

// ---- binding the engines to the order lines

void TFrmComenzi::InitDocArtContext()
{
    if (!DocArtObj)
        return;
    TComandDB *m = Modul();
    TDataSet *h = m->ComandTable, *l = m->Comand1;
    const int32_t t = TipDoc();
    DocArtObj->MasterTable = m->ComandTable;
    DocArtObj->DocTable = m->Comand1;
    DocArtObj->PanelValDoc = PValDoc;
    DocArtObj->CodFiscalLkp = BCodFiscal;
    DocArtObj->FacturezTaxeAsociate = t == 18;
    if (t == 18)
        DocArtObj->SetTipIO(3);
    if (DocArtObj->FSelArt)
        DocArtObj->FSelArt->TipDoc = t;
    // From here on columns are handed over by index, and one missing from this order's tables is
    // passed as -1.
    DocArtObj->fld_ValDoc = Poz(h, "Valoare");
    DocArtObj->fld_ValDiscount = Poz(h, "ValDiscount");
    DocArtObj->fld_CodLinie = Poz(l, "CodComanda1");
    DocArtObj->fld_Obiect = Poz(l, "CodObiect");
    DocArtObj->fld_Pret = Poz(l, "PU");
    DocArtObj->fld_Pret2 = Poz(l, "PretOrig");
    DocArtObj->fld_Pret3 = Poz(l, "PUReal");
    DocArtObj->fld_Cant = Poz(l, "CantAcceptat");
    DocArtObj->fld_Cant2 = Poz(l, "CantComandat");
    DocArtObj->fld_Cant3 = Poz(l, "Rezervat");
    DocArtObj->fld_Cant4 = Poz(l, "Necesar");
    DocArtObj->fld_Cant5 = Poz(l, "NecesarIni");
    DocArtObj->fld_Cant6 = Poz(l, "RestAcceptat");
    DocArtObj->fld_Cant7 = Poz(l, "RezervatIni");
    DocArtObj->fld_Cant8 = Poz(l, "RezCmdIni");
    DocArtObj->fld_UMSec = Poz(l, "UMSec");
    // The article name is in DenObiect where that column exists and in Den_Articol otherwise. The
    // same choice returns in InitDiscObjContext and SolvePret.
    DocArtObj->fld_DenObiect = Camp(l, "DenObiect") ? Poz(l, "DenObiect") : Poz(l, "Den_Articol");
    DocArtObj->fld_DenUM = Poz(l, "DenUM");
    DocArtObj->fld_ContServ = Poz(l, "ContServ");
    DocArtObj->fld_Valoare = Poz(l, "Valoare");
    DocArtObj->fld_Paritate = Poz(l, "Paritate");
    DocArtObj->fld_ProcTVA = Poz(l, "ProcTVA");
    DocArtObj->fld_ProcDisc = Poz(l, "ProcDisc");
    DocArtObj->fld_TipLinie = Poz(l, "TipLinie");
    DocArtObj->fld_CodExtern = Poz(l, "CodExtern");
    DocArtObj->fld_CodIntern = Poz(l, "CodIntern");
    DocArtObj->fld_CodVamal = Poz(l, "CodVamal");
    DocArtObj->AfterParitateChanged = [this](TObject *s) { AfterComand1ParitateChanged(s); };
    // Comes last, so that the engine reacts to the header record with all its tables, columns and
    // callbacks already in place.
    DocArtObj->MasterRecordChange();
}

// Gives the discount engine the same positional binding as InitDocArtContext gives the line
// engine. It works on the same lines table, so a column renamed there has to be changed in both
// methods.
void TFrmComenzi::InitDiscObjContext()
{
    if (!DiscObj)
        return;
    TDataSet *l = Linii();
    TDiscountIesObj *o = DiscObj;
    o->fld_CodLinie = Poz(l, "CodComanda1");
    o->fld_Obiect = Poz(l, "CodObiect");
    // orders have no account column
    o->fld_Cont = Poz(l, "CodObiect");
    o->fld_DenDiscount = Camp(l, "DenObiect") ? Poz(l, "DenObiect") : Poz(l, "Den_Articol");
    o->fld_PU = Poz(l, "PU");
    o->fld_Cant = Poz(l, "CantAcceptat");
    o->fld_Valoare = Poz(l, "Valoare");
    o->fld_PretOrig = Poz(l, "PretOrig");
    o->fld_PUReal = Poz(l, "PUReal");
    o->fld_DenUM = Poz(l, "DenUM");
    o->fld_ProcTVA = Poz(l, "ProcTVA");
    o->fld_AdDim = Poz(l, "AdDim");
    o->fld_ProcDisc = Poz(l, "ProcDisc");
    o->fld_Paritate = Poz(l, "Paritate");
    o->fld_CoefDiscMaj = Poz(l, "CoefDiscMaj");
    o->fld_TipLinie = Poz(l, "TipLinie");
    o->fld_CodCriteriu = Poz(l, "CodCriteriu");
    o->fld_Roto = Poz(l, "Rotunjire");
    o->fld_CodPromo1 = Poz(l, "CodPromo1");
    // Price rounding is switched on for types 8 and 18, the same two for which
    // AfterArticolSelectat writes Rotunjire on the line.
    o->NeedRotunjirePret = In(TipDoc(), {8, 18});
    o->FilterManDataSets();
}

// ---- the line after its article

bool TFrmComenzi::ConditiePret() const
{
    // Decides whether the price is asked once SolvePret has run. Type 8 therefore asks only if no
    // price was found. Type 18 needs CerePret "1" and ExclCerePretIes other than 1, type 53 asks
    // unless CerePretCmdInt is 2, and the rest ask.
    const int32_t t = TipDoc();
    if (t == 8)
        return Real(Linii(), "PU") == 0;
    if (t == 18)
        return KConst && KConst->GetConstObj("CerePret", true)->AsString() == "1" && Constanta("ExclCerePretIes") != 1;
    if (t == 53)
        return Constanta("CerePretCmdInt") != 2;
    return true;
}

int TFrmComenzi::CereValoareLinie(TComponent *Parinte, const String &Coloana, const String &Text, bool ReadOnly)
{
    // When the hook is set it replaces the panel completely, and its result goes back without the
    // post below. The hook has to leave the line in the state it wants.
    if (CereValoare)
        return CereValoare(Coloana, Text, ReadOnly);
    const int r = TQlvDataPanelFrm::Execute(Parinte ? Parinte : this, DsComand1, Coloana, Text,
                                            [this](TRichEdit *re) { GetInfoStocArticol(re); }, 100, 100,
                                            "CantPret", nullptr, false, false, false, String(), nullptr, ReadOnly);
    // Only result 1 posts the line. Any other result is returned with no post made here.
    if (r == 1)
        Post(Linii());
    return r;
}

void TFrmComenzi::GetInfoStocArticol(TRichEdit *RichEdit)
{
    if (DocArtObj && DocArtObj->FSelArt && RichEdit)
        DocArtObj->FSelArt->GetInfoStocArticol(Linii(), RichEdit, DocArtObj->FSelArt->Blind, nullptr);
}

String TFrmComenzi::TitluLinie(const char *Coloana) const
{
    // Builds "title|unit", for instance "Quantity|KG". If the grid has no such column, the field
    // name stands in for the title.
    TQlvDBColumn *c = Col(Coloana);
    return (c ? c->Title()->Caption() : String(Coloana)) + "|" + Linii()->FieldByName("DenUM")->AsString();
}

// Completes the line in a fixed order. Quantity comes before price, because offers are searched by
// quantity; the price comes before the term, because an offer may set the term. Each value is
// posted as it is written, so later steps read it from the line.
void TFrmComenzi::AfterArticolSelectat(TDataSet *DataSet)
{
    TComandDB *m = Modul();
    TDataSet *h = Antet(), *l = Linii();
    const int32_t t = TipDoc();
    const int64_t obiect = Cod(l, "CodObiect");
    // 1: a fixed asset is completed by the add-line command
    if (Constanta("MifixExtins") == 1 && ObiectGasit(obiect))
    {
        // Article type 2 only raises MifixWay and leaves. None of the later steps run for it,
        // neither the expiry check nor the discount question.
        TField *tip = DinArticol("TIPARTICOL");
        if (tip && tip->AsInteger() == 2)
        {
            MifixWay = true;
            return;
        }
    }
    // 2
    TQlvDBDataViewProps *props = DataSet && DataSet != l ? GetDataViewProps(DataSet) : nullptr;
    // The search window becomes the parent of the questions asked below. It is null when the
    // article did not come from a view, and then the form itself serves as parent.
    TComponent *cautare = props ? props->SearchForm() : nullptr;
    TQlvDataPanelFrm::GetForm()->ClearInfo();
    // False during an import or when flgFromPozRosu is set. The whole of step 6, with its
    // questions, minimum-price margin and price search, is then skipped.
    const bool interactiv = !flgFromImport && !flgFromPozRosu;
    auto scrie = [&](const char *Coloana, const Variant &v)
    {
        Pune(l, Coloana, v);
        Post(l);
    };
    try
    {
        // 3
        scrie("Masa", Variant(ObiectGasit(obiect) && DinObiect("MASA") ? DinObiect("MASA")->AsFloat() : 0.0));
        // 4
        if (In(t, {8, 18}))
            scrie("DenLaPart", Variant(GetDenLaPartener(obiect, HI("Partener"))));
        // 5
        if (interactiv && Constanta("CereUM") == 1 && DocArtObj)
            DocArtObj->SelecteazaUMSec(dynamic_cast<TControl *>(cautare));
        // 6
        if (interactiv)
        {
            if (!Qlv_Testare)
            {
                // With a unit relation from 1 to 12 and a UM1, the quantity is worked out from
                // that relation and not asked. GetCantAcceptat tests the line again and may still
                // do nothing.
                const int64_t rel = Cod(l, "RelatieUM1"), um1 = Cod(l, "UM1");
                if (rel >= 1 && rel <= 12 && um1 != 0)
                    GetCantAcceptat();
                else if (t == 92)
                {
                    // Type 92 takes the quantity from the object's record for the working month
                    // when it is above 0, and asks otherwise. If the month has no record, nothing
                    // is written or asked.
                    const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
                    if (KConst && KConst->SetRecordNartObj1(obiect, lucru.An, lucru.Luna))
                    {
                        TField *sa = KConst->GetNArtObj1()->FindField("CantServAuto");
                        if (sa && sa->AsFloat() > 0)
                            scrie("CantComandat", Variant(sa->AsFloat()));
                        else
                            CereValoareLinie(cautare, "CantComandat", TitluLinie("CantComandat"), false);
                    }
                }
                else if (t == 53)
                    CereValoareLinie(cautare, "CantAcceptat", TitluLinie("CantAcceptat"), false);
                else if (t == 18 && Constanta("CereCantCmdCli") == 2)
                {
                    // With CereCantCmdCli at 2 no quantity is asked. The accepted quantity is set
                    // to 0 under AcceptZero and left as it was otherwise.
                    if (AcceptZero)
                        scrie("CantAcceptat", Variant(0.0));
                }
                else
                    CereValoareLinie(cautare, "CantComandat", TitluLinie("CantComandat"), false);
            }
            // 6.2
            if (Real(l, "Rezervat") != 0 && RezervareStoc && DocArtObj)
            {
                RezervareStoc->CheckNIRLIVR(DocArtObj->ArticoleDeStoc(), false);
                if (DocArtObj->SchimbServiciuInArtStoc)
                    RezervareStoc->DistribuieCant();
            }
            // 6.3
            if (TField *p = Camp(DataSet, "Promotie"); p && DataSet != l)
                scrie("Promotie", p->Value());
            // 6.4
            if (t == 18 && DiscountPart != 0 && Cod(l, "Promotie") == 0 && (ColDiscPart == 1 || ColDiscPart == 2))
                scrie(ColDiscPart == 2 ? "ProcDisc" : "AdDim", Variant(DiscountPart));
            // 6.5
            if (In(t, {8, 18}) && ObiectGasit(obiect))
            {
                // Type 18 rounds by ROTVALUTA and type 8 by ROTUNJIRE. A column the cache does not
                // have counts as 0.
                TField *rot = DinObiect(t == 18 ? "ROTVALUTA" : "ROTUNJIRE");
                TField *min = DinObiect("PRETMINIM");
                const double rotunjire = rot ? rot->AsFloat() : 0.0, pumin = min ? min->AsFloat() : 0.0;
                // a replaced article's share leaves the header first, also when the new one has no minimum
                // price; it is the share recorded while the former minimum price was still on the line
                if (DocArtObj && DocArtObj->SchimbareCodObiect)
                    ScadeCotaLinie();
                // Both values have to be on the line before CalcAdaosPretMinim, which reads PUMin
                // from there and not from the cache.
                Pune(l, "Rotunjire", Variant(rotunjire));
                Pune(l, "PUMin", Variant(pumin));
                Post(l);
                // The old share has already left the header, or there was none for a new line.
                // Zeroing the record makes the next call add the new share without subtracting the
                // old one a second time.
                OldValAdaos = 0;
                OldValMin = 0;
                CalcAdaosPretMinim();
            }
            // 6.6
            if (In(t, {8, 18, 43, 53, 57, 92}))
                SolvePret(nullptr);
            // 6.7
            if (!Qlv_Testare && In(t, {8, 18, 53, 57}) && ConditiePret())
                CereValoareLinie(cautare, "PU", "Pret|" + (BMoneda ? BMoneda->Caption() : String()), PretReadOnly);
        }
        // 8
        if (t == 18)
        {
            // The payment term is derived only when the line has none and ScadentaClZero is off. A
            // term written by an offer in SolvePret is therefore kept.
            if (TField *tp = Camp(DataSet, "TermenPlata"); tp && DataSet != l && Cod(l, "Scadenta") == 0 &&
                                                           !ScadentaClZero)
                scrie("Scadenta", Variant(int64_t(AnalizaTermenPlata(ZileImplicite, int32_t(HI("ScadentaV")),
                                                                      int32_t(tp->AsInteger()), TipTermenPlata))));
        }
        else if (t == 8 && Cod(l, "Scadenta") == 0)
            scrie("Scadenta", Variant(HI("ScadentaC")));
        // 9
        if (t == 18 && Constanta("TermenIsData") == 1 && HI("DispLivrare") == 1)
            scrie("Termen", h->FieldByName("DataDoc")->Value());
        // 10
        if (!Qlv_Testare && ((t == 18 && !flgFromImport && CereTermen) || (t == 8 && CereTermenF)))
            CereValoareLinie(cautare, "Termen", "Termen|", false);
        // 11
        if (t == 18 && m->NeedExtensieComandC1 && Constanta("CmdCliExtArt") == 1)
            PropagaExtDinArt();
        // Runs after the article's own extension and works on the same ComandC1 row, so the order
        // of the two calls decides whose values are written last.
        if (flgExtDinOfe1)
            PropagaExtDinOfe1();
        // An ordinary client order asks for the ComandC1 values and a delivery disposition for the
        // COMANDL1 values. DispLivrare separates the two, so one line does not get both questions.
        if (!Qlv_Testare && t == 18 && HI("DispLivrare") == 0 && m->NeedExtensieComandC1 && m->ComandC1 &&
            In(int32_t(Constanta("CereDateComandC1")), {1, 3}))
            CereValoriExtensie(m->ComandC1, l, m->InfoComandC1.get(), m->InfoComandC1_Predef.get(),
                               cautare ? cautare : this, DsComandC1,
                               [this](TRichEdit *re) { GetInfoStocArticol(re); }, Linii()->FieldByName(
                                   Camp(l, "DenObiect") ? "DenObiect" : "Den_Articol")->AsString());
        if (!Qlv_Testare && HI("DispLivrare") == 1 && m->NeedExtensieComandL1 && m->COMANDL1 &&
            In(int32_t(Constanta("CereDateDL1")), {1, 3}))
            CereValoriExtensie(m->COMANDL1, l, m->InfoComandL1.get(), m->InfoComandL1_Predef.get(),
                               cautare ? cautare : this, DsComandL1,
                               [this](TRichEdit *re) { GetInfoStocArticol(re); }, Linii()->FieldByName(
                                   Camp(l, "DenObiect") ? "DenObiect" : "Den_Articol")->AsString());
        // 12
        TermenLivrare();
        // 13
        if (In(t, {8, 18, 43}))
        {
            SetLansare(DataSet);
            // The first source that has a value wins: the configured default, then the header's
            // GestLivrareSediu for type 18, then the chosen article's own GestImplicita if
            // CmdGestImplicita is 1. With none of them GestAct is untouched.
            if (m->GestLivrareImplicita != 0)
                scrie("GestAct", Variant(int64_t(m->GestLivrareImplicita)));
            else if (t == 18 && HI("GestLivrareSediu") != 0)
                scrie("GestAct", Variant(HI("GestLivrareSediu")));
            else if (TField *g = Camp(DataSet, "GestImplicita");
                     g && DataSet != l && Constanta("CmdGestImplicita") == 1)
                scrie("GestAct", g->Value());
        }
        // 14
        if (((t == 8 && AprobariCmdFurn) || (t == 18 && AprobariCmdCl) || (t == 44 && AprobariCmdSub)) &&
            ObiectGasit(obiect))
            if (TField *fa = DinObiect("FARANIVELAPROB"))
                scrie("FaraNivelAprob", fa->Value());
        // 15
        if (t == 8 && Trim(l->FieldByName("TipLinie")->AsString()) == "S")
        {
            // The service account is read for the working year and month, so the same article can
            // give a different account in another month. Without a record for that month ContServ
            // keeps its value.
            const TAnLuna lucru = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
            if (KConst && KConst->SetRecordNartObj1(obiect, lucru.An, lucru.Luna))
                if (TField *cs = KConst->GetNArtObj1()->FindField("CONTSERVICIU"))
                    scrie("ContServ", cs->Value());
        }
    }
    catch (...)
    {
        // 16-17 run also after a failed step
        CheckExpiraAnCurent();
        CereDiscountLinie(cautare);
        throw;
    }
    // These two calls repeat the ones in the catch block, for the path without an error. A change
    // to one pair has to be made to the other.
    CheckExpiraAnCurent();
    CereDiscountLinie(cautare);
}

void TFrmComenzi::CereDiscountLinie(TComponent *Parinte)
{
    // The discount is asked only on a type 18 line entered by hand, with ComCliCereProcDisc at 1.
    // PretReadOnly makes the answer read-only here just as it does for the price.
    if (flgFromImport || flgFromPozRosu || Qlv_Testare || TipDoc() != 18 || Constanta("ComCliCereProcDisc") != 1 ||
        !DocArtObj)
        return;
    CereValoareLinie(Parinte, "PROCDISC", "Discount|%", PretReadOnly);
}

void TFrmComenzi::TermenLivrare()
{
    TDataSet *h = Antet(), *l = Linii();
    TField *data = h->FindField("DataDoc");
    // Nearly every term is counted from the document date, so without one the line keeps the term
    // it has.
    if (!data || data->IsNull())
        return;
    const int32_t t = TipDoc();
    const TDateTime d = data->AsDateTime();
    auto termen = [&](TDateTime v)
    {
        Pune(l, "Termen", Variant(v));
        Post(l);
    };
    if (t == 18)
    {
        // A negative ZileLivr forces the document date over any term. In the other case only an
        // empty term is filled, so one brought by an offer survives.
        if (ZileLivr < 0)
            termen(d);
        else if (l->FieldByName("Termen")->IsNull())
        {
            // The first rule that fits wins: supply days, unless DURMAXAPROV is 2, then the
            // client's days, then the general ones. With 0 supply days, 5 client days and 3
            // general days, the term is the document date plus 5.
            const int32_t aprov = GetDurMaxAprov(Cod(l, "CodObiect"), HI("Subunitatea"));
            if (aprov > 0 && Constanta("DURMAXAPROV") != 2)
                termen(d + aprov);
            else if (ZileLivrClient != 0)
                termen(d + ZileLivrClient);
            else if (ZileLivr > 0)
                termen(d + ZileLivr);
            else
                termen(d);
        }
    }
    else if (t == 8)
    {
        // Unlike the client order, this replaces a term already on the line, including one
        // SolvePret has just taken from an offer. With 0 days the term stays.
        if (ZileLivrFurn != 0)
            termen(d + ZileLivrFurn);
    }
    else if (t == 92 && Constanta("CmdSATermenImplicit") == 1)
        termen(Date());
}

void TFrmComenzi::GetCantAcceptat()
{
    TDataSet *l = Linii();
    const int64_t rel = Cod(l, "RelatieUM1");
    // The quantity is derived only for a line of type "=" with a relation from 1 to 12 and a unit.
    // The caller checks just the relation and the unit, so the line type is decided here.
    if (Trim(l->FieldByName("TipLinie")->AsString()) != "=" || rel < 1 || rel > 12 || Cod(l, "UM1") <= 0)
        return;
    GetCantFromRelatiiUM();
    // Runs after the conversion, so AcceptZero has the last word on the accepted quantity.
    if (AcceptZero)
    {
        Pune(l, "CantAcceptat", Variant(0.0));
        Post(l);
    }
}

void TFrmComenzi::SetLansare(TDataSet *DataSet)
{
    TDataSet *l = Linii();
    if (!ObiectGasit(Cod(l, "CodObiect")))
        return;
    const double lansImp = DinObiect("LANSIMP") ? DinObiect("LANSIMP")->AsFloat() : 0;
    // The source's project is taken only if the object has LANSIMP above 0 and the line has no
    // project yet. A project already on the line is not overwritten.
    if (TField *p = Camp(DataSet, "CodProiect"); p && DataSet != l && lansImp > 0 && Cod(l, "CodProiect") == 0)
        Pune(l, "CodProiect", p->Value());
    // Tested after the step above, so a project just taken from the source sets Consum as well as
    // one that was there before.
    if (Cod(l, "CodProiect") > 0)
        Pune(l, "Consum", Variant(int64_t(1)));
    const int64_t propriu = DinObiect("PRODUSPROPRIU") ? DinObiect("PRODUSPROPRIU")->AsLargeInt() : 0;
    Pune(l, "ProdusPropriu", Variant(propriu));
    // Three conditions together: the UtilizareProdP setting, an own product, and LANSIMP above 0.
    // If one fails, CuLansare is left as it was, not cleared.
    if (Constanta("UtilizareProdP") == 1 && propriu > 0 && lansImp > 0)
        Pune(l, "CuLansare", Variant(int64_t(1)));
    Post(l);
}

// The extension row of the current line (appended when it has none), posted pending edits first.
static TDataSet *RandExtensieLinie(TDataSet *Ext, int64_t Linie)
{
    Post(Ext);
    for (Ext->First(); !Ext->Eof(); Ext->Next())
        if (Ext->FieldByName("CodComanda1")->AsLargeInt() == Linie)
            return Ext;
    // The new row is posted with just its line code, so callers receive a posted row whether it
    // was found or added, and the copy fills the rest.
    Ext->Append();
    Ext->FieldByName("CodComanda1")->SetAsLargeInt(Linie);
    Ext->Post();
    return Ext;
}

void TFrmComenzi::PropagaExtDinArt()
{
    TComandDB *m = Modul();
    if (!m->isExtNArtObj || !m->ComandC1 || !m->ComandC1->Active())
        return;
    TDataSet *l = Linii();
    const String sql = "SELECT * FROM <OWNER>.NARTOBJEXT WHERE CODOBIECT = " + IntToStr(Cod(l, "CodObiect"));
    // The query is tested before RandExtensieLinie is called, because that call appends a row. An
    // article without extension values thus leaves no empty row behind.
    if (!qlvtools::OpenSql(sql, Qlv32_MainSQLConnection)->IsEmpty())
        CopiazaExtensie(sql, RandExtensieLinie(m->ComandC1, Cod(l, "CodComanda1")), false);
}

void TFrmComenzi::PropagaExtDinOfe1()
{
    TComandDB *m = Modul();
    TDataSet *l = Linii();
    // CodOferta1 is what SolvePret writes when the price came from an offer. A line without one
    // has nothing to copy.
    if (Cod(l, "CodOferta1") == 0 || !m->ComandC1 || !m->ComandC1->Active())
        return;
    const String sql = "SELECT * FROM <OWNER>.OFERTA1EXT WHERE CODOFERTA1 = " + IntToStr(Cod(l, "CodOferta1"));
    if (!qlvtools::OpenSql(sql, Qlv32_MainSQLConnection)->IsEmpty())
        CopiazaExtensie(sql, RandExtensieLinie(m->ComandC1, Cod(l, "CodComanda1")), true);
}

// ---- the unit price

bool TFrmComenzi::ConditieResetarePret()
{
    // The question appears only when the article was replaced on a line that already has a price.
    // In the other cases the answer is yes at once, and SolvePret writes 0.
    if (!(DocArtObj && DocArtObj->SchimbareCodObiect))
        return true;
    if (Real(Linii(), "PU") == 0)
        return true;
    return MultiLangMsgDlg("Articolul selectat nu are pret la nivel de nomenclator ! ## Pun pe zero pretul deja "
                           "introdus ?",
                           String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes;
}

// Each type follows its own path. 43 uses the section's price category and 53 the reference price.
// The others look in offers and contracts first, and only 18, 57 and 92 go on to the partner's
// category.
void TFrmComenzi::SolvePret(TWinControl *aComp)
{
    TDataSet *h = Antet(), *l = Linii();
    const int32_t t = TipDoc();
    TWinControl *a = aComp ? aComp : static_cast<TWinControl *>(RData);
    // The control's Tag carries data: the document type goes in here, and after the offer search
    // it holds the code of the row the price came from.
    a->SetTag(t);
    const int64_t obiect = Cod(l, "CodObiect");
    const String den = l->FieldByName(Camp(l, "DenObiect") ? "DenObiect" : "Den_Articol")->AsString();
    PretObj->CodObiect = obiect;
    // the resolver prices the current line in its own unit
    PretObj->Paritate = Real(l, "Paritate") != 0 ? Real(l, "Paritate") : 1;
    auto pu = [&](double v)
    {
        Pune(l, "PU", Variant(v));
        Post(l);
    };
    // Writes the category only when it differs, which saves a needless edit and post of the line.
    auto categorie = [&](int64_t cat)
    {
        if (Cod(l, "CodCatPret") != cat)
        {
            Pune(l, "CodCatPret", Variant(cat));
            Post(l);
        }
    };
    // 2
    if (t == 43)
    {
        // The section's own category is tried first, and its price is taken as it comes. Only when
        // it gives none does the user choose; a choice of 0 clears the category and may reset the
        // price.
        int64_t cat = 0;
        double pret = 0;
        GetPretCategPretGest(obiect, HI("CodGest"), HI("Moneda"), HI("Subunitatea"), cat, pret);
        if (cat > 0)
        {
            categorie(cat);
            pu(pret);
            return;
        }
        cat = PretObj->SelecteazaCatPret(a, den);
        categorie(cat);
        if (cat != 0)
        {
            PretObj->CatPret = cat;
            pu(PretObj->GetPretVanzare(19));
        }
        else if (ConditieResetarePret())
            pu(0);
        return;
    }
    // 3
    if (t == 53)
    {
        // Without a record for the header's year and month the method leaves, and the line keeps
        // its price.
        if (!KConst || !KConst->SetRecordNartObj1(obiect, int32_t(HI("An")), int32_t(HI("Luna"))))
            return;
        TDataSet *o = KConst->GetNArtObj1();
        const double ref = o->FindField("PretReferinta") ? o->FieldByName("PretReferinta")->AsFloat() : 0;
        const int64_t moneda = o->FindField("CodMoneda") ? o->FieldByName("CodMoneda")->AsLargeInt() : 0;
        // A reference price of 10 with Paritate 12 gives 120. If the object has a currency, that
        // is multiplied by the document day's rate: at a rate of 5 the line gets 600. A currency
        // code below 1 means no conversion.
        double pret = ref * Real(l, "Paritate");
        if (moneda >= 1)
        {
            // BancaProdV names the bank whose rate is used; BancaSitV takes over when it is 0 or
            // less.
            int64_t banca = Constanta("BancaProdV");
            if (banca <= 0)
                banca = Constanta("BancaSitV");
            pret *= GetCursMoneda(int32_t(moneda), int32_t(banca),
                                  FormatDateTime("dd.mm.yyyy", h->FieldByName("DataDoc")->AsDateTime()));
        }
        pu(pret);
        return;
    }
    // 4.1-4.3
    const int tipOferta = t == 18 ? 50 : 51;
    // Prices are looked up on the document date, or on the line's term if the partner's
    // TIPANALIZAPRET is 1 and the line has one. TermenLivrare runs later, so a default term does
    // not count here.
    TDateTime data = h->FieldByName("DataDoc")->AsDateTime();
    if (!l->FieldByName("Termen")->IsNull() &&
        GetValInt(HI("Partener"), "CODPART", "TIPANALIZAPRET", "NPART") == 1)
        data = l->FieldByName("Termen")->AsDateTime();
    double disc = 0, adaos = 0;
    String obs;
    RecOferta rec;
    // Cleared so that the sign read after the search can come only from the search and not from
    // the document type stored above.
    a->SetTag(0);
    // The search works in the base unit. 3 units with Paritate 12 are looked up as 36, and a found
    // price of 2 goes onto the line as 24.
    const double pret = GetPretDinOferte(Real(l, "CantAcceptat") * Real(l, "Paritate"), obiect, HI("Partener"),
                                         HI("CodLocatie"), HI("Moneda"), double(data), a, tipOferta, disc, adaos, obs,
                                         -1, &rec);
    if (pret != 0)
    {
        // 4.4
        pu(pret * Real(l, "Paritate"));
        // The discount is stored as zero or negative whichever sign the offer uses: 5 and -5 both
        // become -5.
        Pune(l, "ProcDisc", Variant(-std::fabs(disc)));
        Post(l);
        Pune(l, "Obs", Variant(obs));
        Pune(l, "AdDim", Variant(adaos));
        const int64_t sursa = a->Tag();
        // A negative Tag is a contract row and a positive one an offer row: -37 writes 37 into
        // CodContract1, and 37 goes into CodOferta1. Zero writes neither.
        if (sursa < 0)
            Pune(l, "CodContract1", Variant(-sursa));
        else if (sursa > 0)
            Pune(l, "CodOferta1", Variant(sursa));
        if (rec.ZileC != 0 && !ScadentaClZero)
            Pune(l, "Scadenta", Variant(int64_t(rec.ZileC)));
        if (rec.ZileL != 0 && !h->FieldByName("DataDoc")->IsNull())
            Pune(l, "Termen", Variant(h->FieldByName("DataDoc")->AsDateTime() + rec.ZileL));
        Post(l);
        if (rec.Agent != 0 && H("Agent"))
        {
            // A header without an agent takes the offer's without asking. A different agent is
            // replaced only after a yes, and the same one causes no question.
            const int64_t agent = HI("Agent");
            if (agent == 0 ||
                (agent != rec.Agent &&
                 MultiLangMsgDlg("Agentul de pe Oferta difera de agentul deja introdus !  ## Preiau agentul de pe "
                                 "Oferta ?",
                                 String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes))
                Pune(h, "Agent", Variant(rec.Agent));
        }
        return;
    }
    // 4.6: a supplier order keeps its price
    if (!In(t, {18, 57, 92}))
        return;
    // 4.5
    bool manual = false;
    // The currency has to be set before the category is asked for. The call also sets manual,
    // which hands the choice of category to the user.
    PretObj->Moneda = HI("Moneda");
    int64_t cat = PretObj->GetCatPretVanzare(manual);
    // The line keeps VAT as a percentage and the resolver gets a fraction: 20 becomes 0.2.
    PretObj->ProcTVA = Real(l, "ProcTVA") / 100;
    if (manual)
        cat = PretObj->SelecteazaCatPret(a, den);
    // Written for 0 too, so a category left from a former article does not stay on the line when
    // none applies now.
    categorie(cat);
    if (cat != 0)
    {
        PretObj->CatPret = cat;
        double p = PretObj->GetPretVanzare(t);
        // With PretAmanunt at 1 the line carries the price with VAT: 100 at 20 percent is 120,
        // then rounded by the line's Rotunjire.
        if (HI("PretAmanunt") == 1)
            p = RoundPret(p * (1 + Real(l, "ProcTVA") / 100), int(Real(l, "Rotunjire")));
        pu(p);
    }
    else if (ConditieResetarePret())
        pu(0);
}

// ---- the margin over the minimum price

bool TFrmComenzi::AreLinii() const
{
    TDataSet *l = Linii();
    // The insert state is tested because the first line of an order is worked on before the table
    // counts it as a row.
    return In(TipDoc(), {8, 18}) && l && l->Active() && (!l->IsEmpty() || l->State() == dsInsert);
}

double TFrmComenzi::CursAntet() const
{
    // A missing or zero rate counts as 1, so amounts in the home currency are not multiplied down
    // to nothing.
    const double c = H("Curs") ? H("Curs")->AsFloat() : 0;
    return c == 0 ? 1 : c;
}

void TFrmComenzi::ScrieMarjaAntet(double ValMin, double ValAdaos)
{
    // The percentage is worked out from the new totals: a margin of 50 over a minimum of 200 gives
    // 25. With a minimum of 0 it is set to 0 to avoid the division.
    TDataSet *h = Antet();
    Pune(h, "ValMin", Variant(ValMin));
    Pune(h, "ValAdaos", Variant(ValAdaos));
    Pune(h, "ProcAdaos", Variant(ValMin != 0 ? QlvRound(ValAdaos * 100 / ValMin, 2) : 0.0));
}

void TFrmComenzi::ScadeCotaLinie()
{
    // Takes the line's recorded share out of both totals. OldValMin and OldValAdaos keep their
    // values here; AfterArticolSelectat zeroes them afterwards, and without that the share would
    // be taken out twice.
    if (!H("ValMin") || !H("ValAdaos"))
        return;
    ScrieMarjaAntet(Real(Antet(), "ValMin") - OldValMin, Real(Antet(), "ValAdaos") - OldValAdaos);
}

// Keeps the header totals up to date by difference: the share last recorded for the line is taken
// out and the new one put in, without walking the other lines. OldValMin and OldValAdaos must
// therefore match what this line has in the totals.
void TFrmComenzi::CalcAdaosPretMinim()
{
    if (!AreLinii())
        return;
    TDataSet *l = Linii();
    // the line's edit below makes it current again, which records its share anew: the share replaced is the one
    // recorded before
    const double vechiMin = OldValMin, vechiAdaos = OldValAdaos;
    double c = 0, d = 0;
    // With no minimum price the header is not touched and the recorded share becomes 0.
    const double pumin = Real(l, "PUMin");
    if (pumin != 0)
    {
        const double curs = CursAntet(), par = Real(l, "Paritate"), pu = Real(l, "PU"),
                     coef = Real(l, "CoefDiscMaj"), acc = Real(l, "CantAcceptat");
        // With Paritate 1, PU 10, CoefDiscMaj 0.9 and a rate of 5 this is 45. Against a minimum
        // price of 30, ValAdaos is 15 and ProcAdaos 50.
        const double pretLei = par * pu * coef * curs;
        {
            // The flag is held just for the line writes in this block, so that they do not set off
            // the handling of a changed line field and come back here.
            TGarda g(fSkipFromModiCampLinie);
            Pune(l, "ValAdaos", Variant(pretLei - pumin));
            Pune(l, "ProcAdaos", Variant(QlvRound((pretLei - pumin) * 100 / pumin, 2)));
            // This price leaves out CoefDiscMaj, and the percentage is taken of the price, not of
            // the minimum. With the same numbers it is 50 and ProcAdaos1 is 40. A price of 0
            // leaves the column as it was.
            const double x = par * pu * curs;
            if (x != 0)
                Pune(l, "ProcAdaos1", Variant(QlvRound((x - pumin) * 100 / x, 2)));
        }
        c = acc * pu * coef * curs;
        d = acc * par * pumin;
        // If the header has 500, the line's former share was 100 and its new one is 150, the total
        // becomes 550.
        const double valMin = Real(Antet(), "ValMin") - vechiMin + d;
        c -= d;
        ScrieMarjaAntet(valMin, Real(Antet(), "ValAdaos") - vechiAdaos + c);
    }
    // Recorded last, after every write that could make the line current again and overwrite these
    // fields. The next call subtracts exactly these values.
    OldValAdaos = c;
    OldValMin = d;
}

void TFrmComenzi::CalcAdaosPretMinim_Old()
{
    if (!AreLinii())
        return;
    TDataSet *l = Linii();
    // Records the current line's share without writing to the line or the header. Both values are
    // zeroed first, so a line with no minimum price does not inherit the share of the line visited
    // before it.
    OldValAdaos = 0;
    OldValMin = 0;
    const double pumin = Real(l, "PUMin");
    if (pumin <= 0)
        return;
    const double curs = CursAntet(), acc = Real(l, "CantAcceptat");
    OldValMin = acc * Real(l, "Paritate") * pumin;
    OldValAdaos = acc * Real(l, "PU") * Real(l, "CoefDiscMaj") * curs - OldValMin;
}

void TFrmComenzi::checkRequirementsForTaxConstraints()
{
    if (!DocArtObj || !DocArtObj->FAutoTaxare || !KConst || !KConst->getExistaConstrangeriTaxe())
        return;
    // Abort raises the silent exception, so the calling operation stops with no further message
    // beyond the partner request.
    if (!TestAsInteger(H("Partener"), 0, "Selecteaza partenerul !", BPart))
        Abort();
}

// ---- stock that expires within a year

void TFrmComenzi::CheckExpiraAnCurent()
{
    // ObiectGasit stands last in the condition and leaves the cache on the line's object, which
    // the DinArticol call below needs.
    TDataSet *l = Linii();
    if (TipDoc() != 18 || Constanta("ComCliRezExpir") != 1 || !l->Active() || !ObiectGasit(Cod(l, "CodObiect")))
        return;
    TField *tg = DinArticol("ARETG");
    if (!tg || tg->AsInteger() != 1)
        return;
    // The date is written and parsed with the same day.month.year pattern, so the result does not
    // depend on the session's date format.
    const String data = " To_Date('" + FormatDateTime("dd.mm.yyyy", H("DataDoc")->AsDateTime()) + "', 'DD.MM.YYYY') ";
    // Counts stock with a rest whose TG falls strictly between 0 and 365 days after the document
    // date. 1 and 364 days count; the same day and 365 do not.
    auto q = qlvtools::OpenSql("SELECT COUNT(*) AS NR FROM <OWNER>.NIRSTOC WHERE REST > 0 AND CODOBIECT = " +
                                   IntToStr(Cod(l, "CodObiect")) + "  AND TG - " + data + " > 0 " + "  AND TG - " +
                                   data + " < 365 ",
                               Qlv32_MainSQLConnection);
    if (q->Fields(0)->AsLargeInt() == 0)
        return;
    // The line's whole need is reserved before the search, so the rows walked below include what
    // this call produced.
    RezervaTotNecesarul();
    // the stock picker of the line's reservation row, when it has one
    TDataSet *lt = Modul()->LivrTot;
    if (!lt || !lt->Active())
        return;
    const int64_t linie = Cod(l, "CodComanda1");
    for (lt->First(); !lt->Eof(); lt->Next())
        if (lt->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt() == linie)
        {
            // Called while lt stands on the line's first reservation row, then the walk ends.
            // Further rows of the same line do not open the picker again.
            SolveRezervari();
            return;
        }
}
