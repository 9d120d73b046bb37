// The receipt lines engine: receipt details kept in step with the stock lines, their coherence and remains.
#include "tools/QlvToolsNirLivr.h"

#include "tools/QlvToolsDocArticole.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/Rotunjiri.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Numbers.h"
#include "nomenclatures/NUmDB.h"

#include <cmath>
#include <map>

#include "tools/QlvToolsNirLivrIntern.h"

using namespace nirlivr;

// Moves the detail row to the principal unit of the line's unit and sets its ratio to 1. If the
// row already has that unit, it is neither put into edit nor given a new ratio. Posting is left to
// the caller.
void nirlivr::UMPrincipala(TDataSet *Detaliu, int64_t UMLinie, int32_t fldUM, int32_t fldDenUM, int32_t fldParitate)
{
    int64_t um = 0;
    String den;
    GetInfoUMImplicita(GetCodUMPrincipala(UMLinie), um, den);
    if (um == ID(Detaliu, fldUM))
        return;
    Edit(Detaliu);
    WI(Detaliu, fldUM, um);
    WS(Detaliu, fldDenUM, den);
    WD(Detaliu, fldParitate, 1);
}

TNIR_LIVR_Obj::TNIR_LIVR_Obj() : DocArtObj(std::make_unique<TDocArticole>(false))
{
}

TNIR_LIVR_Obj::~TNIR_LIVR_Obj()
{
    EmptyLResturi();
    // The header dataset can outlive this object, and its scroll event would then call into freed
    // memory, so the handler is detached.
    if (TNIRLIVR)
        TNIRLIVR->AfterScroll = nullptr;
}

String TNIR_LIVR_Obj::Nume(TDataSet *t, const String &dat) const
{
    // A name set explicitly wins over the dataset's own. Upper case makes later comparisons such
    // as the one in EsteNirStoc independent of letter case.
    if (!dat.isEmpty())
        return UpperCase(dat);
    return t ? UpperCase(t->Name()) : String();
}

bool TNIR_LIVR_Obj::EsteNirStoc() const
{
    return Nume(KNIRLIVR, NumeKNIRLIVR) == "NIRSTOC";
}

double TNIR_LIVR_Obj::ValAbsolut(double Valoare) const
{
    return DoarCantPozitive ? std::fabs(Valoare) : Valoare;
}

void TNIR_LIVR_Obj::SetTipKNIRLIVRFiltru(TKNIRLIVRFilter Value)
{
    FTipKNIRLIVRFiltru = Value;
}

String TNIR_LIVR_Obj::GetKNIRLIVRFilter()
{
    // Besides building the filter text, this switches filtering on the details on or off. Missing
    // or closed datasets give an empty text and leave the state untouched.
    if (!TNIRLIVR || !KNIRLIVR || !TNIRLIVR->Active() || !KNIRLIVR->Active())
        return String();
    // Without a header there is no code to filter by, so the filter is turned off and the details
    // are left unrestricted.
    if (TNIRLIVR->IsEmpty())
    {
        KNIRLIVR->SetFiltered(false);
        return String();
    }
    KNIRLIVR->SetFiltered(true);
    const String antet = Fld(KNIRLIVR, fldKNIRLIVR_CodTNIRLIVR)->FieldName() + " = " +
                         IntToStr(ID(TNIRLIVR, fldTNIRLIVR_CodTNIRLIVR));
    if (FTipKNIRLIVRFiltru == tfCodTNIRLIVR)
        return antet;
    // Adds the current stock line to the header condition, giving for instance "(H = 5)and(K =
    // 7)". The last bracket stays open here and is closed by whichever return follows.
    String s = "(" + antet + ")and(" + Fld(KNIRLIVR, fldKNIRLIVR_CodKSTOC)->FieldName() + " = " +
               IntToStr(ID(KSTOC, fldKSTOC_CodKSTOC));
    // For document type 18, details that carry an original line code are hidden, and CheckNIRLIVR
    // ignores the same rows when it looks for existing details.
    if (FTipDoc == 18 && KNIRLIVR->FindField("CodComand1Orig"))
        return s + ")and(CodComand1Orig=0 or CodComand1Orig is null)";
    return s + ")";
}

void TNIR_LIVR_Obj::TNIRLIVRAfterScroll(TDataSet *)
{
    // Also called by hand after header moves in this class, so the details follow the header at
    // known points. The argument is not used; the work is done on the member datasets.
    DocArtObj->MasterRecordChange();
    if (TNIRLIVR && !TNIRLIVR->IsEmpty() && NeedFilterChild && KNIRLIVR && KNIRLIVR->Active())
    {
        // With NeedFilterChild off, the details keep the filter they have. That is why Propaga
        // tests the stock line again by itself.
        KNIRLIVR->SetFiltered(true);
        KNIRLIVR->SetFilter(GetKNIRLIVRFilter());
        KNIRLIVR->First();
    }
}

// Each header in turn, the details of the current stock line under it.
void TNIR_LIVR_Obj::Propaga(const std::function<void()> &Pas)
{
    // The destructor puts back the header-only filter and returns to the first header on every way
    // out, including an exception thrown by the step.
    struct Final
    {
        TNIR_LIVR_Obj *o;
        ~Final()
        {
            o->SetTipKNIRLIVRFiltru(tfCodTNIRLIVR);
            o->TNIRLIVR->First();
            o->TNIRLIVRAfterScroll(o->TNIRLIVR);
        }
    } final{this};
    // The narrower filter must be set before the loop, because each scroll below rebuilds the
    // filter text from it.
    SetTipKNIRLIVRFiltru(tfCodTNIRLIVR_CodKSTOC);
    const int64_t linie = ID(KSTOC, fldKSTOC_CodKSTOC);
    for (TNIRLIVR->First(); !TNIRLIVR->Eof(); TNIRLIVR->Next())
    {
        TNIRLIVRAfterScroll(TNIRLIVR);
        // The step runs with the cursor on the detail it must change. It should not alter the
        // header or stock line code, since the filter would then drop the row and disturb the
        // walk.
        for (KNIRLIVR->First(); !KNIRLIVR->Eof(); KNIRLIVR->Next())
            if (ID(KNIRLIVR, fldKNIRLIVR_CodKSTOC) == linie)
                Pas();
    }
}

void TNIR_LIVR_Obj::TNIRLIVRForceNewRecord()
{
    TNIRLIVR->Append();
    // -1 means no imposed storage unit; the field then keeps what Append gave it.
    if (GestiuneImpusa != -1 && Fld(TNIRLIVR, fldTNIRLIVR_Gest))
        WI(TNIRLIVR, fldTNIRLIVR_Gest, GestiuneImpusa);
    TNIRLIVR->Post();
    // Details inserted next take their header code from the current header, so the filter is
    // rebuilt for the new one at once.
    TNIRLIVRAfterScroll(TNIRLIVR);
}

void TNIR_LIVR_Obj::InsertDetaliiKNIRLIVR(TDataSet *aKSTOC)
{
    // Links the new row to the current header and to the given stock line, fills it through the
    // synchronisation and then posts it. There must be a current header, which CheckNIRLIVR makes
    // sure of before calling.
    KNIRLIVR->Append();
    WI(KNIRLIVR, fldKNIRLIVR_CodTNIRLIVR, ID(TNIRLIVR, fldTNIRLIVR_CodTNIRLIVR));
    WI(KNIRLIVR, fldKNIRLIVR_CodKSTOC, ID(aKSTOC, fldKSTOC_CodKSTOC));
    // The running number is copied only when the line comes from KSTOC itself, not from another
    // dataset passed in its place.
    if (Fld(KNIRLIVR, fldKNIRLIVR_IndexMaster) && Fld(aKSTOC, fldKSTOC_Autonumbering) && aKSTOC == KSTOC)
        WI(KNIRLIVR, fldKNIRLIVR_IndexMaster, ID(aKSTOC, fldKSTOC_Autonumbering));
    DoSincronizare_KNIRLIVR_KSTOC(aKSTOC);
    TryToPost(KNIRLIVR);
}

void TNIR_LIVR_Obj::SeteazaUM(TDataSet *aKSTOC)
{
    // The ratio is copied together with the unit, and only when the unit differs. A detail already
    // on the same unit keeps its own ratio.
    if (Fld(aKSTOC, fldKSTOC_UmSec) && Fld(KNIRLIVR, fldKNIRLIVR_UMSec) &&
        ID(aKSTOC, fldKSTOC_UmSec) != ID(KNIRLIVR, fldKNIRLIVR_UMSec))
    {
        Edit(KNIRLIVR);
        WD(KNIRLIVR, fldKNIRLIVR_Paritate, ND(aKSTOC, fldKSTOC_Paritate));
        WI(KNIRLIVR, fldKNIRLIVR_UMSec, ID(aKSTOC, fldKSTOC_UmSec));
        WS(KNIRLIVR, fldKNIRLIVR_DenUM, SD(aKSTOC, fldKSTOC_DenUM));
    }
    // This must come after the copy above: on NIRSTOC with the option on, the principal unit has
    // the last word.
    if (EsteNirStoc() && NirUMPrincipala)
        UMPrincipala(KNIRLIVR, ID(aKSTOC, fldKSTOC_UmSec), fldKNIRLIVR_UMSec, fldKNIRLIVR_DenUM,
                     fldKNIRLIVR_Paritate);
}

void TNIR_LIVR_Obj::DoSincronizare_KNIRLIVR_KSTOC(TDataSet *aKSTOC)
{
    // Copies article, VAT and unit first, and the price last, because the price depends on the
    // ratio the unit step has just settled. The row is left in edit, and the callers post it.
    Edit(KNIRLIVR);
    WS(KNIRLIVR, fldKNIRLIVR_DenObiect, SD(aKSTOC, fldKSTOC_DenObiect));
    WI(KNIRLIVR, fldKNIRLIVR_CodObiect, ID(aKSTOC, fldKSTOC_CodObiect));
    if (Fld(KNIRLIVR, fldKNIRLIVR_ProcTVA) && Fld(aKSTOC, fldKSTOC_ProcTVA))
        WD(KNIRLIVR, fldKNIRLIVR_ProcTVA, ND(aKSTOC, fldKSTOC_ProcTVA));
    SeteazaUM(aKSTOC);
    if (OnSynchronize_KSTOC_KNIRLIVR)
        OnSynchronize_KSTOC_KNIRLIVR(aKSTOC, KNIRLIVR);
    // The callback may have posted the row, so edit mode is requested again before further writes.
    Edit(KNIRLIVR);
    // A ratio of 0 would turn the price computed below into 0, so it becomes 1.
    if (Fld(KNIRLIVR, fldKNIRLIVR_Paritate) && Zero(ND(KNIRLIVR, fldKNIRLIVR_Paritate)))
        WD(KNIRLIVR, fldKNIRLIVR_Paritate, 1);
    if (Fld(KNIRLIVR, fldKNIRLIVR_ProcAdaos) && Fld(aKSTOC, fldKSTOC_ProcAdaos) &&
        !Egal(ND(KNIRLIVR, fldKNIRLIVR_ProcAdaos), ND(aKSTOC, fldKSTOC_ProcAdaos)))
        WD(KNIRLIVR, fldKNIRLIVR_ProcAdaos, ND(aKSTOC, fldKSTOC_ProcAdaos));
    const double parDet = Par(ND(KNIRLIVR, fldKNIRLIVR_Paritate));
    // The price without VAT is converted by the rate, brought to one base unit and then to the
    // detail's unit. 120 for a unit of 12 is 10 per base unit, so a detail with ratio 1 gets 10
    // and one with ratio 6 gets 60, at rate 1.
    double pa = parDet * (PretAchizFaraTVA(ND(aKSTOC, fldKSTOC_Pret), true) * FCurs / Par(ND(aKSTOC, fldKSTOC_Paritate)));
    // A non-zero reference price with its flag at 1 replaces the computed one. It is held per base
    // unit, hence the multiplication by the detail's ratio.
    if (EsteNirStoc() && Egal(NP(KNIRLIVR, nsCuPretReferinta), 1) && !Zero(NP(KNIRLIVR, nsPretReferinta)))
        pa = NP(KNIRLIVR, nsPretReferinta) * parDet;
    if (Fld(KNIRLIVR, fldKNIRLIVR_PretAchiz) && !Egal(ND(KNIRLIVR, fldKNIRLIVR_PretAchiz), pa))
        WD(KNIRLIVR, fldKNIRLIVR_PretAchiz, pa);
}

void TNIR_LIVR_Obj::SincronizeazaKNIRLIVR_KSTOC(TDataSet *aKSTOC)
{
    // When a positioning callback is set, it decides which single detail is updated, and a false
    // answer means no change. Without it, the matching details under all headers are updated.
    if (Pozitionare_KStoc_KNIRLIVR)
    {
        if (Pozitionare_KStoc_KNIRLIVR(aKSTOC))
        {
            Edit(KNIRLIVR);
            DoSincronizare_KNIRLIVR_KSTOC(aKSTOC);
            TryToPost(KNIRLIVR);
        }
        return;
    }
    Propaga(
        [&]
        {
            Edit(KNIRLIVR);
            DoSincronizare_KNIRLIVR_KSTOC(aKSTOC);
            TryToPost(KNIRLIVR);
        });
}

void TNIR_LIVR_Obj::PropagaUM(int64_t UMSec, const String &DenUM, double Paritate)
{
    Propaga(
        [&]
        {
            Edit(KNIRLIVR);
            // Unit, name and ratio change together, while the quantity stays as entered, so the
            // amount in base units changes with the ratio.
            WI(KNIRLIVR, fldKNIRLIVR_UMSec, UMSec);
            WS(KNIRLIVR, fldKNIRLIVR_DenUM, DenUM);
            WD(KNIRLIVR, fldKNIRLIVR_Paritate, Paritate);
            TryToPost(KNIRLIVR);
        });
}

void TNIR_LIVR_Obj::PropagaTG(TDateTime TG)
{
    Propaga(
        [&]
        {
            // Not every detail table has a TG column; without it the step does nothing.
            if (TField *f = KNIRLIVR->FindField("TG"))
            {
                Edit(KNIRLIVR);
                f->SetAsDateTime(TG);
                TryToPost(KNIRLIVR);
            }
        });
}

void TNIR_LIVR_Obj::PropagaDims(double D1, double D2, double D3)
{
    Propaga(
        [&]
        {
            Edit(KNIRLIVR);
            WD(KNIRLIVR, fldKNIRLIVR_D1, D1);
            WD(KNIRLIVR, fldKNIRLIVR_D2, D2);
            WD(KNIRLIVR, fldKNIRLIVR_D3, D3);
            TryToPost(KNIRLIVR);
        });
}

// The detail row goes through the article lines engine, which takes its value and VAT off the totals.
void TNIR_LIVR_Obj::StergeDetaliuCurent()
{
    // Binds the lines engine to the details if it has no table yet; the binding remains after the
    // call.
    if (!DocArtObj->DocTable)
        DocArtObj->DocTable = KNIRLIVR;
    // The row count before and after shows whether the engine really removed the row.
    const int inainte = KNIRLIVR->RecordCount();
    if (DocArtObj->DocTable == KNIRLIVR)
        DocArtObj->DeleteRecord(true);
    // a lines engine bound elsewhere would leave the row, and the caller's search would never end
    if (KNIRLIVR->RecordCount() == inainte && !KNIRLIVR->IsEmpty())
        KNIRLIVR->Delete();
}

bool TNIR_LIVR_Obj::CautaDetaliu(int64_t CodKSTOC)
{
    // Starts from the first row on every call, since a deletion moves the cursor. On success the
    // cursor stays on the match, which is the row StergeDetaliuCurent then deletes.
    for (KNIRLIVR->First(); !KNIRLIVR->Eof(); KNIRLIVR->Next())
        if (ID(KNIRLIVR, fldKNIRLIVR_CodKSTOC) == CodKSTOC)
            return true;
    return false;
}

void TNIR_LIVR_Obj::CurataDetaliiKNIRLIVR(int64_t CodKSTOC, bool SkipDeleteTNIRLIVR)
{
    FaraControale fara(KNIRLIVR);
    // Without headers the loop below would never run, so details left on their own are removed
    // here.
    if (TNIRLIVR->IsEmpty())
    {
        while (CautaDetaliu(CodKSTOC))
            StergeDetaliuCurent();
        return;
    }
    TNIRLIVR->First();
    while (!TNIRLIVR->Eof())
    {
        TNIRLIVRAfterScroll(TNIRLIVR);
        // A stock line can have several details under one header, so the search repeats until none
        // is left.
        while (CautaDetaliu(CodKSTOC))
            StergeDetaliuCurent();
        KNIRLIVR->First();
        // The details are filtered by header, so an empty set means this header has nothing left.
        // Delete already brings the following header into place; calling Next as well would skip
        // one.
        if (KNIRLIVR->IsEmpty() && !SkipDeleteTNIRLIVR)
            TNIRLIVR->Delete();
        else
            TNIRLIVR->Next();
    }
}

bool TNIR_LIVR_Obj::HeaderCuGest(int64_t Gest)
{
    TMemTable c;
    // Searching on a clone keeps the current header, and with it the filter on the details,
    // unchanged.
    c.CloneCursor(*TNIRLIVR, true);
    for (c.First(); !c.Eof(); c.Next())
        if (ID(&c, fldTNIRLIVR_Gest) == Gest)
            return true;
    return false;
}

void TNIR_LIVR_Obj::CheckNIRLIVR(bool Sunt_Articole_de_Stoc, bool InclusivServicii)
{
    // Pending edits are posted first, so that the clones and emptiness tests below see them.
    TryToPost(TNIRLIVR);
    TryToPost(KNIRLIVR);
    if (InclusivServicii)
    {
        // With services included, a header is created when there is none, but the imposed storage
        // unit is not searched for among existing ones.
        if (TNIRLIVR->IsEmpty())
            TNIRLIVRForceNewRecord();
    }
    else if (Sunt_Articole_de_Stoc)
    {
        // An imposed storage unit needs a header of its own, even if headers for other units
        // exist.
        if (TNIRLIVR->IsEmpty() ||
            (GestiuneImpusa != -1 && Fld(TNIRLIVR, fldTNIRLIVR_Gest) && !HeaderCuGest(GestiuneImpusa)))
            TNIRLIVRForceNewRecord();
    }
    else
    {
        TNIRLIVR->First();
        // Without stock articles no header may remain, so they are deleted one after another until
        // the set is empty.
        while (!TNIRLIVR->IsEmpty())
            TNIRLIVR->Delete();
    }

    const int64_t cod = ID(KSTOC, fldKSTOC_CodKSTOC);
    bool exista = false;
    {
        TMemTable c;
        c.CloneCursor(*KNIRLIVR, true);
        // For type 18, a detail with a non-zero original code does not count as belonging to this
        // line, so a new one may still be inserted.
        TField *orig = FTipDoc == 18 ? c.FindField("CODCOMAND1ORIG") : nullptr;
        for (c.First(); !c.Eof() && !exista; c.Next())
            exista = ID(&c, fldKNIRLIVR_CodKSTOC) == cod && (!orig || orig->AsLargeInt() == 0);
    }
    const String tip = SD(KSTOC, fldKSTOC_TipLinie);
    TField *lansare = KSTOC->FindField("CuLansare");
    const bool cuLansare = lansare && lansare->AsLargeInt() == 1;
    auto sincronizeaza = [&]
    {
        // Existing details are updated; otherwise one is inserted under the current header. With
        // no header at all nothing happens.
        if (exista)
            SincronizeazaKNIRLIVR_KSTOC(KSTOC);
        else if (!TNIRLIVR->IsEmpty())
            InsertDetaliiKNIRLIVR(KSTOC);
    };
    // With services included the line type does not matter. Otherwise lines of type S, V or R, or
    // with CuLansare at 1, lose their details, and "=" lines are synchronised.
    if (InclusivServicii)
        sincronizeaza();
    else if ((tip == "S" || tip == "V" || tip == "R" || cuLansare) && exista)
        CurataDetaliiKNIRLIVR(cod, false);
    else if (tip == "=" && !cuLansare)
        sincronizeaza();
}

String TNIR_LIVR_Obj::FiltruTip(TTipResturi Tip) const
{
    // Field names are taken from the dataset, so the filter works for any table bound as KSTOC.
    // Kinds without a case of their own select the "=" lines whatever the sign of the quantity.
    const String t = Fld(KSTOC, fldKSTOC_TipLinie)->FieldName();
    const String c = Fld(KSTOC, fldKSTOC_Cant)->FieldName();
    switch (Tip)
    {
    case trPozitive:
        return "(" + t + " = '=')and(" + c + " > 0)";
    case trNegative:
        return "(" + t + " = '=')and(" + c + " < 0)";
    case trAllInclusivServicii:
        return "(" + t + " = '=')or(" + t + " = 'S')or(" + t + " = 'V')";
    default:
        return t + " = '='";
    }
}

bool TNIR_LIVR_Obj::CoerentaKStoc_KNIRLIVR(TTipResturi TipCant, String &DenObiect)
{
    DenObiect = String();
    // keys stay 64-bit: a line above 2^31 must not take another line's details
    std::map<int64_t, double> sume;
    {
        TMemTable d;
        d.CloneCursor(*KNIRLIVR, true);
        // Filtering must be off: the sum has to cover the details under every header, not just the
        // current one.
        d.SetFiltered(false);
        for (d.First(); !d.Eof(); d.Next())
            sume[ID(&d, fldKNIRLIVR_CodKSTOC)] += ND(&d, fldKNIRLIVR_Cant) * ND(&d, fldKNIRLIVR_Paritate);
    }
    TMemTable k;
    k.CloneCursor(*KSTOC, true);
    k.SetFilter(FiltruTip(TipCant));
    k.SetFiltered(true);
    for (k.First(); !k.Eof(); k.Next())
    {
        const auto it = sume.find(ID(&k, fldKSTOC_CodKSTOC));
        // Both sides are compared in base units: 2 with ratio 12 is 24 and matches details of 20
        // and 4 with ratio 1. Rounding to 7 decimals removes noise from the multiplication.
        const double a = QlvRound(ND(&k, fldKSTOC_Cant) * ND(&k, fldKSTOC_Paritate), 7);
        double b = QlvRound(it == sume.end() ? 0 : it->second, 7);
        // For negative lines the details are expected as positive quantities, so the sign is
        // turned before comparing: a line of -5 matches details adding up to 5.
        if (TipCant == trNegative)
            b = -b;
        // A line with quantity 0 and no details also fails, although both sides are 0.
        if (std::fabs(a - b) > 0.001 || (Zero(a) && it == sume.end()))
        {
            // Returns the article name and the two quantities, such as "24<>20", for the first
            // line that does not match.
            DenObiect = SD(&k, fldKSTOC_DenObiect) + String(QChar(13)) + String(QChar(13)) + FloatToStr(a) + "<>" +
                        FloatToStr(b);
            return false;
        }
    }
    return true;
}

void TNIR_LIVR_Obj::EmptyLResturi()
{
    FLResturi.clear();
}

bool TNIR_LIVR_Obj::Resturi(TTipResturi TipResturi, bool GetDenArt)
{
    // Rebuilds the list of lines whose quantity is not fully covered by details and answers
    // whether any are left. Pending edits are posted first so that the clones include them.
    EmptyLResturi();
    TryToPost(KSTOC);
    TryToPost(TNIRLIVR);
    TryToPost(KNIRLIVR);
    std::map<int64_t, size_t> loc;
    {
        TMemTable k;
        k.CloneCursor(*KSTOC, true);
        // The callback can change the order of the clone, and that order becomes the order of the
        // remains list.
        if (ModifyOrderBeforeGetRest)
            ModifyOrderBeforeGetRest(&k);
        k.SetFilter(FiltruTip(TipResturi));
        k.SetFiltered(true);
        for (k.First(); !k.Eof(); k.Next())
        {
            TCantDoc r;
            const double par = ND(&k, fldKSTOC_Paritate);
            r.CantKSTOC = ValAbsolut(ND(&k, fldKSTOC_Cant) * par);
            r.PretKSTOC = ND(&k, fldKSTOC_Pret) / Par(par);
            if (Fld(&k, fldKSTOC_CantUM1))
                r.CantUM1KSTOC = ValAbsolut(ND(&k, fldKSTOC_CantUM1));
            if (Fld(&k, fldKSTOC_PUMaximal) && Fld(KNIRLIVR, fldKNIRLIVR_PUMAximal))
                r.PUMAximal = ND(&k, fldKSTOC_PUMaximal) / Par(par);
            // Each distinct default storage unit is noted once, in the order met. The list is
            // added to here, not cleared.
            if (FRepartizareGestImplicite && Fld(&k, fldKSTOC_GestImplicita))
            {
                r.GestImplicita = ID(&k, fldKSTOC_GestImplicita);
                if (std::find(FLGestImplicite.begin(), FLGestImplicite.end(), r.GestImplicita) ==
                    FLGestImplicite.end())
                    FLGestImplicite.push_back(r.GestImplicita);
            }
            if (Fld(&k, fldKSTOC_Autonumbering))
                r.IndexMaster = ID(&k, fldKSTOC_Autonumbering);
            if (GetDenArt)
                r.DenArt = SD(&k, fldKSTOC_DenObiect);
            const int64_t cod = ID(&k, fldKSTOC_CodKSTOC);
            // Remembers the place of each line in the vector, so the details can be added without
            // searching. The places hold only until the erasing below starts.
            loc[cod] = FLResturi.size();
            FLResturi.emplace_back(cod, r);
        }
    }
    {
        TMemTable d;
        d.CloneCursor(*KNIRLIVR, true);
        d.SetFiltered(false);
        for (d.First(); !d.Eof(); d.Next())
        {
            const auto it = loc.find(ID(&d, fldKNIRLIVR_CodKSTOC));
            if (it == loc.end())
                continue;
            TCantDoc &r = FLResturi[it->second].second;
            // When sharing out by default storage units, existing details are not counted, so the
            // whole quantity of the line is treated as remaining.
            if (!FRepartizareGestImplicite)
            {
                r.CantKNIRLIVR += ND(&d, fldKNIRLIVR_Cant) * ND(&d, fldKNIRLIVR_Paritate);
                if (Fld(&d, fldKNIRLIVR_CantUM1))
                    r.CantUM1KNIRLIVR += ND(&d, fldKNIRLIVR_CantUM1);
            }
            // The price is overwritten, not added up, so the last detail read for a line gives its
            // price per base unit.
            if (Fld(&d, fldKNIRLIVR_Pret))
                r.PretKNIRLIVR = ND(&d, fldKNIRLIVR_Pret) / Par(ND(&d, fldKNIRLIVR_Paritate));
            if (FRepartizareGestImplicite)
                r.ContImplicit = ID(&d, fldKNIRLIVR_CodIoArt);
        }
    }
    // Goes backwards so that erasing an entry does not shift those still to be checked.
    // Differences under 0.00001 count as fully covered.
    for (size_t i = FLResturi.size(); i-- > 0;)
        if (std::fabs(FLResturi[i].second.CantKSTOC - FLResturi[i].second.CantKNIRLIVR) < 0.00001)
            FLResturi.erase(FLResturi.begin() + std::ptrdiff_t(i));
    return !FLResturi.empty();
}
