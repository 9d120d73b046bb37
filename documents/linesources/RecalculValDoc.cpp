// Recalculation of an output document's values on working copies of its header and lines.
#include "documents/linesources/RecalculValDoc.h"

#include "documents/DocArticole.h"
#include "documents/outputs/IesiriCols.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBTables.h"
#include "pricing/DiscUnit.h"
#include "session/cContCon.h"
#include "tools/Preturi.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace
{
bool In(int64_t v, std::initializer_list<int64_t> l)
{
    return std::find(l.begin(), l.end(), v) != l.end();
}

// The column at its working-table position; a dataset laid out otherwise (or without the position) is searched by
// name, so columns the working table does not hold can still be carried after its own.
int32_t Pozitie(TDataSet *d, int32_t Pos, const char *Nume)
{
    if (Pos >= 0 && Pos < d->FieldCount() && SameText(d->Fields()[Pos]->FieldName(), Nume))
        return Pos;
    TField *f = d->FindField(Nume);
    return f ? f->Index() : -1;
}

// Values are compared as stored: a difference below the smallest unit a column keeps is no difference.
bool Diferit(TField *a, TField *b)
{
    // NULL and zero count as equal, so a caller's NULL is not overwritten by a computed 0, while
    // NULL against 5 is a difference.
    if (a->IsNull() != b->IsNull())
        return !(a->IsNull() ? b->AsFloat() == 0 : a->AsFloat() == 0);
    return std::fabs(a->AsFloat() - b->AsFloat()) > 1e-9;
}
} // namespace

// Builds empty copies of both datasets with the caller's layout, resolves the column positions on
// them, then wires DocArtObj and DiscObj to the copies. The caller's datasets are only borrowed:
// Elibereaza never frees them. No amounts are computed from the lines until ProcessDoc replays
// them.
TRecalculValDocIes::TRecalculValDocIes(TDataSet *aMaster, TDataSet *aDetail, int32_t aTipDoc)
{
    // A constructor that throws never gets its destructor run, so the catch block frees what was
    // already built and passes the error on.
    try
    {
        FVevozaMaster = aMaster;
        FVevozaDetail = aDetail;
        FMaster = new TQlvDBMemTable(nullptr);
        FMaster->CopyFieldDefs(*aMaster);
        FMaster->CreateDataSet();
        FDetail = new TQlvDBMemTable(nullptr);
        FDetail->CopyFieldDefs(*aDetail);
        FDetail->AfterScroll = [this](TDataSet *) { DetailAfterScroll(); };
        FDetail->CreateDataSet();

        // These positions index the caller's datasets too, because the copies take over their
        // field definitions. An absent column is kept as -1, and every read or write through a
        // position has to allow for that.
        hTipDoc = Pozitie(FMaster, fIESIRI_Tipdoc, "TipDoc");
        hPartener = Pozitie(FMaster, fIESIRI_Partener, "Partener");
        hValDoc = Pozitie(FMaster, fIESIRI_Valdoc, "ValDoc");
        hTVADoc = Pozitie(FMaster, fIESIRI_Tvadoc, "TVADoc");
        hValDiscount = Pozitie(FMaster, -1, "ValDiscount");
        hTVADiscount = Pozitie(FMaster, -1, "TVADiscount");
        hTipTVA = Pozitie(FMaster, fIESIRI_Tiptva, "TipTVA");
        hTipTranzactie = Pozitie(FMaster, fIESIRI_Tiptranzactie, "TipTranzactie");
        hCustodie = Pozitie(FMaster, fIESIRI_Custodie, "Custodie");
        lCodIes1 = Pozitie(FDetail, fIESIRI1_Codies1, "CodIes1");
        lTiplinie = Pozitie(FDetail, fIESIRI1_Tiplinie, "Tiplinie");
        lUMSec = Pozitie(FDetail, fIESIRI1_Umsec, "UMSec");
        lContServ = Pozitie(FDetail, fIESIRI1_Contserviciu, "ContServiciu");
        if (lContServ < 0)
            lContServ = Pozitie(FDetail, -1, "ContServ");
        lCodObiect = Pozitie(FDetail, fIESIRI1_Codobiect, "CodObiect");
        lPretOrig = Pozitie(FDetail, fIESIRI1_Pretorig, "PretOrig");
        lPU = Pozitie(FDetail, fIESIRI1_Pu, "PU");
        lCant = Pozitie(FDetail, fIESIRI1_Cant, "Cant");
        lTVA = Pozitie(FDetail, fIESIRI1_Tva, "TVA");
        lAdDim = Pozitie(FDetail, fIESIRI1_Addim, "AdDim");
        lProcDisc = Pozitie(FDetail, fIESIRI1_Procdisc, "ProcDisc");
        lCoefDiscMaj = Pozitie(FDetail, fIESIRI1_Coefdiscmaj, "CoefDiscMaj");
        lContDiscount = Pozitie(FDetail, fIESIRI1_Contdiscount, "ContDiscount");
        lCodCriteriu = Pozitie(FDetail, -1, "CodCriteriu");
        lZile = Pozitie(FDetail, -1, "Zile");
        lDenObiect = Pozitie(FDetail, fIESIRI1_Denobiect, "DenObiect");
        lDenUM = Pozitie(FDetail, fIESIRI1_Denum, "DenUM");
        lValoare = Pozitie(FDetail, fIESIRI1_Valoare, "Valoare");
        lParitate = Pozitie(FDetail, fIESIRI1_Paritate, "Paritate");
        lProcTVA = Pozitie(FDetail, fIESIRI1_Proctva, "ProcTVA");
        lSimbolContServ = Pozitie(FDetail, fIESIRI1_Simbolcontserv, "SimbolContServ");
        lCodAccize = Pozitie(FDetail, fIESIRI1_Codaccize, "CodAccize");
        lCodTaxa1 = Pozitie(FDetail, fIESIRI1_Codtaxa1, "CodTaxa1");
        lCodTaxa2 = Pozitie(FDetail, fIESIRI1_Codtaxa2, "CodTaxa2");
        lCodTVA = Pozitie(FDetail, fIESIRI1_Codtva, "CodTVA");
        lCodClasa = Pozitie(FDetail, -1, "CodClasa");
        lRotunjire = Pozitie(FDetail, -1, "Rotunjire");

        DocArtObj = new TDocArticole(true);
        FDsDetail = new TQlvDBDataSource(nullptr);
        // Every field change on a working line arrives here. The handler ignores events until both
        // DocArtObj and DiscObj exist, so attaching the table this early is harmless.
        FDsDetail->SetOnDataChange([this](TObject *Sender, TField *Field) { DsDetailDataChange(Sender, Field); });
        FDsDetail->SetDataSet(FDetail);
        FTipDoc = aTipDoc;

        TDocArticole *d = DocArtObj;
        // For these kinds the line value is treated as including VAT, and CalculeazaTVA replaces
        // the default computation. It yields 0 for 14, 15, 23 and 24, so only 16 and 21 have VAT
        // extracted from the value.
        if (In(FTipDoc, {14, 15, 16, 21, 23, 24}))
        {
            d->CalculeazaTVA = [this](double Valoare, double ProcTVA, double &TVA)
            { CalculeazaTVA(Valoare, ProcTVA, TVA); };
            d->TVAInclus = true;
        }
        d->FEditabil = true;
        d->RecalculValoriDoc = true;
        d->FacturezTaxeAsociate = In(FTipDoc, {16, 19, 20, 22});
        d->MasterTable = FMaster;
        d->DocTable = FDetail;
        // The header settings are read through NrH from the caller's record, since FMaster has no
        // row yet at this point.
        const int64_t tipTVA = int64_t(NrH(hTipTVA));
        d->TVANull = (tipTVA >= 2 && tipTVA <= 6) || NrH(hTipTranzactie) == 3 || NrH(hCustodie) == 1;
        d->fld_ValDoc = hValDoc;
        d->fld_TVADoc = hTVADoc;
        d->fld_ValDiscount = hValDiscount;
        d->fld_TVADiscount = hTVADiscount;
        d->fld_CodLinie = lCodIes1;
        d->fld_Obiect = lCodObiect;
        d->fld_TipLinie = lTiplinie;
        d->fld_Pret = lPU;
        d->fld_Pret2 = lPretOrig;
        d->fld_Cant = lCant;
        d->fld_UMSec = lUMSec;
        d->fld_TVA = lTVA;
        d->fld_DenObiect = lDenObiect;
        d->fld_DenUM = lDenUM;
        d->fld_Valoare = lValoare;
        d->fld_Paritate = lParitate;
        d->fld_ProcTVA = lProcTVA;
        d->fld_ProcDisc = lProcDisc;
        d->fld_ContServ = lContServ;
        d->fld_SimbolContServ = lSimbolContServ;
        d->fld_CodTVA = lCodTVA;
        d->fld_CodAccize = lCodAccize;
        d->fld_CodTaxa1 = lCodTaxa1;
        d->fld_CodTaxa2 = lCodTaxa2;
        d->fld_CodClasa = lCodClasa;
        d->fld_ZilePlata = lZile;
        d->MasterRecordChange();

        DiscObj = new TDiscountIesObj(FDsDetail,
                                      [this](TObject *Sender, TField *Field) { DsDetailDataChange(Sender, Field); });
        TDiscountIesObj *o = DiscObj;
        o->FCodPart = int64_t(NrH(hPartener));
        o->fld_CodLinie = lCodIes1;
        o->fld_Obiect = lCodObiect;
        o->fld_Cont = lContDiscount;
        o->fld_TipLinie = lTiplinie;
        o->fld_DenDiscount = lDenObiect;
        o->fld_PU = lPU;
        o->fld_Cant = lCant;
        o->fld_Valoare = lValoare;
        o->fld_TVA = lTVA;
        o->fld_PretOrig = lPretOrig;
        o->fld_DenUM = lDenUM;
        o->fld_ProcTVA = lProcTVA;
        o->fld_AdDim = lAdDim;
        o->fld_ProcDisc = lProcDisc;
        o->fld_SimbolCont = lSimbolContServ;
        o->fld_CodCriteriu = lCodCriteriu;
        o->fld_Paritate = lParitate;
        o->fld_CoefDiscMaj = lCoefDiscMaj;
        o->fld_Clasa = lCodClasa;
        o->fld_Roto = lRotunjire;
        // The kind comes from the header here, whereas the other choices in this class use the
        // aTipDoc argument, so a caller must pass the same kind that the header holds.
        o->NeedRotunjirePret = !In(int64_t(NrH(hTipDoc)), {14, 15, 23, 24});
        // Without KConst, or without this constant, the option stays off; only the value 1 turns
        // it on.
        TConstObj *k = KConst ? KConst->GetConstObj("DiscBrutPretOrig", true) : nullptr;
        o->ValBrutFaraAdDim = k && k->AsInteger() == 1;
        o->FilterManDataSets();
    }
    catch (...)
    {
        Elibereaza();
        throw;
    }
}

TRecalculValDocIes::~TRecalculValDocIes()
{
    Elibereaza();
}

// Frees in reverse order of dependence: the calculators first, then the data source, detached from
// its table, then the tables. Nulling the pointers allows a repeated call and makes the event
// handlers ignore whatever is raised while the rest is torn down.
void TRecalculValDocIes::Elibereaza()
{
    delete DiscObj;
    DiscObj = nullptr;
    delete DocArtObj;
    DocArtObj = nullptr;
    if (FDsDetail)
        FDsDetail->SetDataSet(nullptr);
    delete FDsDetail;
    FDsDetail = nullptr;
    delete FDetail;
    FDetail = nullptr;
    delete FMaster;
    FMaster = nullptr;
}

// Field of the current working line, or nullptr for an absent column, which callers have to test.
TField *TRecalculValDocIes::L(int32_t Pos) const
{
    return Pos >= 0 ? FDetail->Fields()[Pos] : nullptr;
}

// The caller's header value at a position of the copy (same layout); 0 for an absent column or a NULL.
double TRecalculValDocIes::NrH(int32_t Pos) const
{
    if (Pos < 0 || !FVevozaMaster || Pos >= FVevozaMaster->FieldCount())
        return 0;
    TField *f = FVevozaMaster->Fields()[Pos];
    return f->IsNull() ? 0 : f->AsFloat();
}

// Replays the caller's lines one by one into the working table. The amounts are not copied: they
// result from the change events that each write raises, so the order of the writes below is part
// of the calculation.
void TRecalculValDocIes::ProcessDoc()
{
    // The header copy stays in insert state during the whole replay and is posted only after the
    // last total is set.
    FMaster->Append();
    TDataSet *s = FVevozaDetail;
    auto src = [s](int32_t Pos) { return Pos >= 0 ? s->Fields()[Pos] : nullptr; };
    auto copiaza = [&](int32_t Pos)
    {
        if (Pos < 0)
            return;
        if (src(Pos)->IsNull())
            L(Pos)->Clear();
        else
            L(Pos)->SetValue(src(Pos)->Value());
    };
    auto scrie = [&](int32_t Pos, double v)
    {
        if (Pos >= 0)
            L(Pos)->SetAsFloat(v);
    };
    auto nr = [&](int32_t Pos) { return Pos >= 0 && !src(Pos)->IsNull() ? src(Pos)->AsFloat() : 0.0; };

    const int rec = s->RecNo();
    s->DisableControls();
    // Puts the caller's cursor back and re-enables its controls on every exit, including an
    // exception in the middle of the replay.
    struct Restaurare
    {
        TDataSet *d;
        int rec;
        ~Restaurare()
        {
            if (rec > 0 && d->Active() && !d->IsEmpty())
                d->SetRecNo(rec);
            d->EnableControls();
        }
    } restaurare{s, rec};
    for (s->First(); !s->Eof(); s->Next())
    {
        FDetail->Append();
        // Key and line type are stored before any amount, because the change handler reads the
        // type to decide whether a line is a discount and who computes it.
        copiaza(lCodIes1);
        copiaza(lTiplinie);
        FDetail->Post();
        FDetail->Edit();
        const double par = nr(lParitate);
        // A missing or zero parity becomes 1, and it is set ahead of the prices and quantity.
        scrie(lParitate, par == 0 ? 1 : par);
        // Must precede AdDim, whose handler rounds the unit price with this setting.
        copiaza(lRotunjire);
        copiaza(lProcTVA);
        copiaza(lCodCriteriu);
        // a line without a list price starts from its unit price only when no discount or markup acted on it
        double start = nr(lPretOrig);
        if (start == 0 && nr(lPU) != 0 && nr(lCoefDiscMaj) == 1)
            start = nr(lPU);
        copiaza(lContDiscount);
        // Both prices start equal, whatever unit price the caller's line had: with a list price of
        // 100 and a unit price of 90, both begin at 100. AdDim is still empty here, so the markup
        // is applied once, when it is written below.
        scrie(lPretOrig, start);
        scrie(lPU, start);
        copiaza(lCant);
        copiaza(lAdDim);
        copiaza(lProcDisc);
        FDetail->Post();
    }
    // The header discount is added after the replay, on top of the totals the lines produced:
    // lines worth 100 with a ValDiscount of -10 give 90.
    if (FTipDoc == 16)
    {
        const double valDisc = NrH(hValDiscount), tvaDisc = NrH(hTVADiscount);
        DocArtObj->SetValDiscount(valDisc);
        DocArtObj->SetValTot(DocArtObj->ValTot() + valDisc);
        DocArtObj->SetTVADiscount(tvaDisc);
        DocArtObj->SetTVATot(DocArtObj->TVATot() + tvaDisc);
    }
    FMaster->Post();
}

// Decides whether DocArtObj sees a change. Ordinary lines pass every field; discount lines pass
// only VAT and value, and only when they carry a discount account.
bool TRecalculValDocIes::ConditieCamp(TField *Field) const
{
    if (!LinieDiscount(L(lTiplinie) ? L(lTiplinie)->AsString() : String()))
        return true;
    const int32_t i = Field->Index();
    return (i == lTVA || i == lValoare) && L(lContDiscount) && L(lContDiscount)->AsFloat() != 0;
}

// Runs DocArtObj first, then updates the columns that depend on the changed one, then the
// document's discounts. Its own writes raise further changes and re-enter it, so each branch must
// avoid triggering itself endlessly.
void TRecalculValDocIes::DsDetailDataChange(TObject *, TField *Field)
{
    if (!Field || !DocArtObj || !DiscObj)
        return;
    if (ConditieCamp(Field))
        DocArtObj->DetailDataChange(Field);
    const int32_t i = Field->Index();
    const bool discount = L(lTiplinie) && LinieDiscount(L(lTiplinie)->AsString());
    auto nr = [this](int32_t Pos) { return L(Pos) && !L(Pos)->IsNull() ? L(Pos)->AsFloat() : 0.0; };
    // Marks prices written by the calculation, so the nested PU change is not mistaken for a newly
    // entered price and copied over PretOrig. The flag drops at the end of the branch, even after
    // an exception.
    struct InProcess
    {
        bool &f;
        explicit InProcess(bool &v) : f(v) { f = true; }
        ~InProcess() { f = false; }
    };
    if (i == lPU)
    {
        // A price entered directly becomes the new list price. Rewriting AdDim with its own value
        // then raises its change again and reapplies the markup: entering 200 with AdDim 10 leaves
        // PretOrig 200 and PU 220 before rounding.
        if (!DiscObj->inProcess && !DocArtObj->InParitateChanged())
        {
            if (L(lPretOrig))
                L(lPretOrig)->SetAsFloat(Field->AsFloat());
            if (nr(lAdDim) != 0)
                L(lAdDim)->SetAsFloat(nr(lAdDim));
        }
    }
    else if (i == lCant)
    {
        if (discount)
            DiscObj->SetDenDiscount();
    }
    else if (i == lAdDim)
    {
        InProcess p(DiscObj->inProcess);
        const double adDim = nr(lAdDim);
        if (L(lPU))
            L(lPU)->SetAsFloat(RoundPret((100 + adDim) / 100 * nr(lPretOrig), int(nr(lRotunjire))));
        // The coefficient combines both percentages, while PU carries only AdDim: AdDim 10 and
        // ProcDisc -10 give 1.1 * 0.9 = 0.99.
        if (L(lCoefDiscMaj))
            L(lCoefDiscMaj)->SetAsFloat((100 + adDim) / 100 * (100 + nr(lProcDisc)) / 100);
    }
    else if (i == lProcDisc)
    {
        InProcess p(DiscObj->inProcess);
        if (L(lCoefDiscMaj))
            L(lCoefDiscMaj)->SetAsFloat((100 + nr(lProcDisc)) / 100 * (100 + nr(lAdDim)) / 100);
    }
    else if (i == lValoare)
    {
        if (discount && !DiscObj->inProcess && L(lCant))
        {
            // The quantity of a discount line is a percentage of its group, so a changed value is
            // converted back: -5 on a group of 200 gives -2.5. An empty group total gives 0
            // instead of a division by zero.
            const double grup = DiscObj->GetValTotGrup();
            L(lCant)->SetAsFloat(grup != 0 ? Field->AsFloat() * 100 / grup : 0);
        }
    }
    // Skipped during a parity change or a global pass, so the discount total is not recomputed for
    // each intermediate write.
    if (DiscObj->ModificareCampDiscount(Field) && !DocArtObj->InParitateChanged() && !DiscObj->PrelucrareGlobala())
        DiscObj->CalculDiscountTotal(false);
}

void TRecalculValDocIes::DetailAfterScroll()
{
    // The table is created before DocArtObj and outlives it in Elibereaza, so a scroll can arrive
    // when there is no object to notify.
    if (DocArtObj)
        DocArtObj->DetailRecordChange();
}

bool TRecalculValDocIes::DocumentFaraTVA() const
{
    const int64_t tipTVA = int64_t(NrH(hTipTVA));
    return (tipTVA >= 2 && tipTVA <= 6) || NrH(hTipTranzactie) == 3;
}

void TRecalculValDocIes::CalculeazaTVA(double Valoare, double ProcTVA, double &TVA)
{
    if (In(FTipDoc, {14, 15, 23, 24}) || DocumentFaraTVA())
    {
        TVA = 0;
        return;
    }
    // Extracts the VAT contained in a gross value: 119 at 19% gives 119 * 0.19 / 1.19 = 19.
    TVA = Valoare * (ProcTVA / 100) / (ProcTVA / 100 + 1);
}

// Recalculates on the copies, then writes back only the amounts that differ. Returns true when at
// least one header or line value was changed.
bool RecalculeazaValoriDocIes(TDataSet *Master, TDataSet *Detail, int32_t TipDoc)
{
    // A pending line edit is posted first, so the replay reads it and the cursor can move.
    if (Detail->State() == dsEdit || Detail->State() == dsInsert)
        Detail->Post();
    TRecalculValDocIes r(Master, Detail, TipDoc);
    r.ProcessDoc();
    bool scris = false;
    for (int32_t pos : {r.hValDoc, r.hTVADoc, r.hValDiscount, r.hTVADiscount})
    {
        if (pos < 0 || !Diferit(r.FMaster->Fields()[pos], Master->Fields()[pos]))
            continue;
        // A header being inserted is written in place and left for the caller to post; only the
        // edit state is posted below.
        if (Master->State() == dsBrowse)
            Master->Edit();
        Master->Fields()[pos]->SetValue(r.FMaster->Fields()[pos]->Value());
        scris = true;
    }
    if (Master->State() == dsEdit)
        Master->Post();
    // Without the line key, working lines cannot be matched to the caller's, so only the header is
    // updated.
    if (r.lCodIes1 < 0)
        return scris;
    const int rec = Detail->RecNo();
    for (Detail->First(); !Detail->Eof(); Detail->Next())
    {
        if (!r.FDetail->Locate(r.FDetail->Fields()[r.lCodIes1]->FieldName(), Detail->Fields()[r.lCodIes1]->Value(), {}))
            continue;
        // Only value, VAT and coefficient go back; prices and quantities recomputed on the copy
        // stay there.
        for (int32_t pos : {r.lValoare, r.lTVA, r.lCoefDiscMaj})
        {
            if (pos < 0 || !Diferit(r.FDetail->Fields()[pos], Detail->Fields()[pos]))
                continue;
            if (Detail->State() == dsBrowse)
                Detail->Edit();
            Detail->Fields()[pos]->SetValue(r.FDetail->Fields()[pos]->Value());
            scris = true;
        }
        if (Detail->State() == dsEdit)
            Detail->Post();
    }
    if (rec > 0 && !Detail->IsEmpty())
        Detail->SetRecNo(rec);
    return scris;
}
