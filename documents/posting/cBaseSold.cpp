// The stock-and-partner posting object: construction with its constants and nests, the binding to a document's
// tables or to a rebuild's cursors, the column map, the document's initialisation, the partner and VAT accounts of
// a line, the taxes, the negative-markup check and the discount postings at the end of a document.
#include "documents/posting/cBaseSold.h"

#include "nomenclatures/FrmPassPers.h"

#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Forms.h"

#include <climits>
#include <cmath>

namespace
{
// A column map entry the family does not write.
constexpr int32_t kKept = INT32_MIN;

String Text(const char *Nume, const char *Implicit)
{
    return TextModul("Ml", Nume, Implicit);
}

// The message stops nothing: it returns no answer and callers carry on. TotaluriMonetar, for
// instance, reports a discount it cannot spread and goes on with the coefficient left at 0.
void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}

// Receipts and customs documents share the same master table, so the two kinds are treated alike
// wherever accounts, VAT type or partner suffixes are read from it.
bool Intrare(TDocsKind k)
{
    return k == dkIntrari || k == dkDVI;
}

// A null or closed table, a null field name or a missing field leaves the order as it was, with no
// error. The SetRange and FindKey calls made later work on the index chosen here, so a renamed
// column shows up there and not at this point.
void Indexeaza(TDataSet *t, const char *Camp)
{
    if (t && Camp && t->Active() && t->FindField(Camp))
        t->SetIndexFieldNames(Camp);
}

// Zero has a sign of its own, so it differs from both 1 and -1. ValidareAdaos relies on this: a
// negative difference on a line with price 0 still counts as a negative markup.
int Semn(double v)
{
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// The record of a weighting collection with that code, or null.
TPondereRec *Pondere(TMyColl *c, int64_t Cod)
{
    // The search is linear and stops at the first record with the code. Callers must accept null,
    // both for a collection that was never made and for a code that is not in it.
    if (!c)
        return nullptr;
    for (int i = 0; i < c->Count(); ++i)
    {
        auto *r = static_cast<TPondereRec *>(c->Get(i));
        if (r->Cod == Cod)
            return r;
    }
    return nullptr;
}

// One row ties a member of the posting object to the symbol of its constant. Tacut goes to
// GetConstObj unchanged, so whether a missing constant is reported is decided per row.
struct TConstDef
{
    TConstObj *TToolsSold::*Camp;
    const char *Simbol;
    bool Tacut;
};

// InitConstante walks this list from top to bottom. A new constant needs its field in the class
// and a row here; without the row the field is not filled. C9Prod is absent on purpose of this
// list's shape, since its quiet flag depends on Clasa9 and cannot be a fixed value.
const TConstDef kConstante[] = {
    {&TToolsSold::K_CVanzMifix, "CVanzMifix", true},
    {&TToolsSold::K_CCorectieNeexAE, "CCorectieNeexAE", true},
    {&TToolsSold::K_InregContFurn, "InregContFurn", true},
    {&TToolsSold::K_InregContClient, "InregContClient", true},
    {&TToolsSold::K_ProvizG, "CProvizG", true},
    {&TToolsSold::K_VenitProvizG, "CVenitProvizG", true},
    {&TToolsSold::K_CheltProvizG, "CCheltProvizG", true},
    {&TToolsSold::K_DiscOffF, "CDiscOffInvoiceF", true},
    {&TToolsSold::K_DiscOffC, "CDiscOffInvoiceC", true},
    {&TToolsSold::K_ContDifNIR, "ContDifNIR", false},
    {&TToolsSold::K_ArtDifNIRRosu, "ArtDifNIRRosu", false},
    {&TToolsSold::K_CInterneStorno, "CInterneStorno", false},
    {&TToolsSold::K_StornoInterne, "StornoInterne", false},
    {&TToolsSold::K_DifDiscFactAviz, "DifProcDiscFactAviz", false},
    {&TToolsSold::K_UseRezervaReev, "UseRezervaReev", true},
    {&TToolsSold::K_DiscPeArticol, "DiscPeArticol", false},
    {&TToolsSold::K_StornoSubunit, "StornoSubunit", false},
    {&TToolsSold::K_ArtDisc1, "ArtDiscAcCant", true},
    {&TToolsSold::K_ArtDisc3, "ArtDiscAcVol", true},
    {&TToolsSold::K_ArtAvansLA, "ArtAvansLA", false},
    {&TToolsSold::K_ArtRezidLA, "ArtRezidLA", false},
    {&TToolsSold::K_ArtRataLA, "ArtRataLA", false},
    {&TToolsSold::K_CNededRataLA, "CNededRataLA", true},
    {&TToolsSold::K_ArtDobandaLA, "ArtDobandaLA", false},
    {&TToolsSold::K_CVenitDobLA, "CVenitDobLA", false},
    {&TToolsSold::K_CDobandaLA, "CDobandaLA", false},
    {&TToolsSold::K_CCheltValuta, "CCheltValuta", false},
    {&TToolsSold::K_CVenitValuta, "CVenitValuta", false},
    {&TToolsSold::K_CDifVAvansIn, "CDifVAvansIn", false},
    {&TToolsSold::K_CDifVAvansOut, "CDifVAvansOut", false},
    {&TToolsSold::K_CDifVAvansInC, "CDifVAvansInC", false},
    {&TToolsSold::K_CDifVAvansOutC, "CDifVAvansOutC", false},
    {&TToolsSold::K_CDifVAvansInV, "CDifVAvansInV", false},
    {&TToolsSold::K_CDifVAvansOutV, "CDifVAvansOutV", false},
    {&TToolsSold::K_TVAInvers, "TVAInvers", false},
    {&TToolsSold::K_AccizeFactAviz, "AccizeFactAviz", false},
    {&TToolsSold::K_PondereGest, "PondereGest", false},
    {&TToolsSold::K_PonderePart, "PonderePart", false},
    {&TToolsSold::K_RulajTransf, "RulajTransf", false},
    {&TToolsSold::K_AvansCuTVANeex, "AvansCuTVANeex", false},
    {&TToolsSold::K_ArtIncasUlterior, "ArtIncasUlterior", true},
    {&TToolsSold::K_CIntermedCM, "CIntermedCM", true},
    {&TToolsSold::K_CVenitImobCorp, "CVenitImobCorp", true},
    {&TToolsSold::K_ContIncasareFactura, "ContIncasareFactura", true},
    {&TToolsSold::K_AvizFaraTVANeex, "AvizFaraTVANeex", false},
    {&TToolsSold::K_DestDifCursAviz, "DestDifCursAviz", false},
};

// One row ties a nest member to its caption. With a key the caption is looked up and Titlu serves
// as the default text; with a null key Titlu is used as it stands.
struct TNestDef
{
    TContNestObj *TToolsSold::*Camp;
    const char *Cheie; // key of the translatable caption; null for a fixed one
    const char *Titlu;
};

// The same list drives creation, reset and release, so a nest added here gets all three. One that
// is added to the class alone would stay null, and the code that calls SetNest on the fields does
// not test for that.
const TNestDef kNesturi[] = {
    {&TToolsSold::FNest_IOArt, "mlContDestinatiePentruStoc", "Cont destinatie pentru stoc"},
    {&TToolsSold::FNest_Div, "mlDiverse", "Diverse"},
    {&TToolsSold::FNest_Chelt, "mlCheltuieli", "Cheltuieli"},
    {&TToolsSold::FNest_Venit, "mlVenituri", "Venituri"},
    {&TToolsSold::FNest_Dif, "mlDiferenteDePret", "Diferente de pret"},
    {&TToolsSold::FNest_TVANeex, "mlContTVANeexigibilPretAmanunt", "Cont TVA neexigibil pret amanunt"},
    {&TToolsSold::FNest_IOArt_I, "mlContIntermediarPentruStoc", "Cont intermediar pentru stoc"},
    {&TToolsSold::FNest_Div_I, "mlIntermediarDiverse", "Intermediar Diverse"},
    {&TToolsSold::FNest_Chelt_I, "mlIntermediarCheltuieli", "Intermediar Cheltuieli"},
    {&TToolsSold::FNest_Venit_I, "mlIntermediarVenituri", "Intermediar Venituri"},
    {&TToolsSold::FNest_Dif_I, "mlIntermediarDiferenteDePret", "Intermediar Diferente de pret"},
    {&TToolsSold::FNest_TVANeex_I, "mlIntermediarContTVANeexigibilPretAmanunt",
     "Intermediar Cont TVA neexigibil pret amanunt"},
    {&TToolsSold::FNest_DifVal, "mlDiferenteDinRotunjiriDePret", "Diferente din rotunjiri de pret"},
    {&TToolsSold::FNest_Disc, "mlContDiscountFacturat", "Cont discount facturat"},
    {&TToolsSold::FNest_InterneStorno, "mlContStornoMiscariInterne", "Cont storno miscari interne"},
    {&TToolsSold::FNest_CNededRataLA, nullptr, "Cont TVA neded rata leasing``"},
    {&TToolsSold::FNest_TVANeex_K, "mlContTVANeexigibilPretAmanuntImplicit",
     "Cont TVA neexigibil pret amanunt implicit"},
    {&TToolsSold::FNest_CheltValuta, "mlCheltuieliDifCurs", "Cheltuieli dif. curs"},
    {&TToolsSold::FNest_VenitValuta, "mlVenituriDifCurs", "Venituri  dif. curs"},
    {&TToolsSold::FNest_DifVAvansIn, "mlDifCursStornoAvansFurn", "Dif. curs storno avans furn"},
    {&TToolsSold::FNest_DifVAvansOut, "mlDifCursStornoAvansCli", "Dif. curs storno avans cli"},
    {&TToolsSold::FNest_DifVAvansInC, "mlDifCursStornoAvansFurnNefavorabile",
     "Dif. curs storno avans furn-NEFAVORABILE"},
    {&TToolsSold::FNest_DifVAvansOutC, "mlDifCursStornoAvansCliFavorabile", "Dif. curs storno avans cli-FAVORABILE"},
    {&TToolsSold::FNest_DifVAvansInV, "mlDifCursStornoAvansFurnNefavorabile",
     "Dif. curs storno avans furn-NEFAVORABILE"},
    {&TToolsSold::FNest_DifVAvansOutV, "mlDifCursStornoAvansCliFavorabile", "Dif. curs storno avans cli-FAVORABILE"},
    {&TToolsSold::FNest_VanzMF, nullptr, "Cont vanzare Mifix``"},
    {&TToolsSold::FNest_DifNIR, "mlDiferenteConstatateLaReceptie", "Diferente constatate la receptie"},
    {&TToolsSold::FNest_DifNIRRosu, "mlDiferenteIntrePretStocSiPretDocStorno",
     "Diferente intre pret stoc si pret doc. storno"},
    {&TToolsSold::FNest_Suplim, "mlInregistrareValoareSupliment", "Inregistrare valoare supliment"},
    {&TToolsSold::FNest_SuplimDVI, "mlInregistrareValoareSuplimentDVI", "Inregistrare valoare supliment DVI"},
    {&TToolsSold::FNest_IOPart, "mlContSursaPentruSoldPartener", "Cont sursa pentru sold partener"},
    {&TToolsSold::FNest_IOPartLine, "mlContSursaPentruSoldPartenerLine", "Cont sursa pentru sold partener(Line)"},
    {&TToolsSold::FNest_IOPartVama, "mlContSursaPentruSoldVama", "Cont sursa pentru sold (vama"},
    {&TToolsSold::FNest_IOPartAE, "mlContSursaPentruSoldPartenerAE", "Cont sursa pentru sold (partener AE)"},
    {&TToolsSold::FNest_TVADed, "mlContTVADeductibil", "Cont TVA deductibil"},
    {&TToolsSold::FNest_TVADedDed, "mlContTVADeductibil", "Cont TVA deductibil"},
    {&TToolsSold::FNest_TVACole, "mlContTVAColectat", "Cont TVA colectat"},
    {&TToolsSold::FNest_TVANeexP, "mlContTVANeexigibilPartener", "Cont TVA neexigibil partener"},
    {&TToolsSold::FNest_CorespTVA, "mlContCorespondentTVA", "Cont corespondent TVA"},
    {&TToolsSold::FNest_TVAV, "mlContTVAInVama", "Cont TVA in vama"},
    {&TToolsSold::FNest_CheltVama, "mlContCheltTaxaAccizeComision", "Cont chelt taxa/accize/comision"},
    {&TToolsSold::FNest_TxVama, "mlContTaxaVama", "Cont taxa vama"},
    {&TToolsSold::FNest_ProvizG, "mlContProvizionGarantii", "Cont provizion garantii"},
    {&TToolsSold::FNest_CheltProvizG, "mlCheltuieliProvizionGarantii", "Cheltuieli provizion garantii"},
    {&TToolsSold::FNest_VenitProvizG, "mlVenituriProvizionGarantii", "Venituri provizion garantii"},
    {&TToolsSold::FNest_DiscOffF, "mlContDiscountOffInvoiceBillBack", "Cont discount off invoice bill back"},
    {&TToolsSold::FNest_DiscOffC, "mlContDiscountOffInvoiceDirect", "Cont discount off invoice direct"},
    {&TToolsSold::FNest_DecontP9, "mlDecontariProductieClasa9", "Decontari productie clasa 9"},
    {&TToolsSold::FNest_CCorectieNeexAE, "mlCorectieTVANeexigibil", "Corectie TVA neexigibil"},
};
} // namespace

// ---- creation ----

TToolsSold::TToolsSold(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst)
    : TToolsBase(aIOConst, aDBModule, RefacereObj, aKConst)
{
    // the root's constructor ran the root's own versions only
    TToolsSold::InitConstante();
    TToolsSold::InitNesturi();
    Acciza = new TTaxaObj("Accize", 3, KConst);
    Taxa1 = new TTaxaObj("Taxa1", 4, KConst);
    Taxa2 = new TTaxaObj("Taxa2", 5, KConst);
}

// Of the datasets, the clones in FClone are the ones owned and deleted here; the tables taken
// straight from the module or from a rebuild's cursors belong to others and are merely forgotten.
// The tax and line collections hold raw pointers, so their records are freed explicitly before the
// lists themselves go.
TToolsSold::~TToolsSold()
{
    delete Acciza;
    delete Taxa1;
    delete Taxa2;
    for (TDataSet *c : FClone)
        delete c;
    FClone.clear();
    TDVI = IOPartDoc = IOVamaDoc = nullptr;
    EmptyTaxeColl(&TaxeColl);
    EmptyDVIColl();
    TToolsSold::FreeNesturi();
}

// Without KConst the method leaves after the base step and the K_ fields keep their values, which
// is why later code tests many of them for null before reading. C9Prod is looked up first and
// apart from the list: its absence is passed over quietly unless Clasa9 is set.
void TToolsSold::InitConstante()
{
    TToolsBase::InitConstante();
    if (!KConst)
        return;
    // a missing constant is reported (when it is) as its code is read
    K_C9Prod = KConst->GetConstObj("C9Prod", !Clasa9);
    K_C9Prod->AsCode();
    for (const TConstDef &d : kConstante)
    {
        this->*d.Camp = KConst->GetConstObj(d.Simbol, d.Tacut);
        (this->*d.Camp)->AsCode();
    }
}

// A nest that already exists is kept, so the method can run again without leaking or replacing
// objects others may hold.
void TToolsSold::InitNesturi()
{
    TToolsBase::InitNesturi();
    for (const TNestDef &d : kNesturi)
    {
        TContNestObj *&n = this->*d.Camp;
        if (n)
            continue;
        // The nest is recognised by its member pointer, not by its caption or position, so rows of
        // the list can be reordered freely. It is the one nest here that is created without the
        // constants object.
        const bool vanzMF = d.Camp == &TToolsSold::FNest_VanzMF;
        n = new TContNestObj(d.Cheie ? Text(d.Cheie, d.Titlu) : String(d.Titlu), vanzMF ? nullptr : KConst);
    }
}

void TToolsSold::ResetNesturi()
{
    TToolsBase::ResetNesturi();
    for (const TNestDef &d : kNesturi)
        if (TContNestObj *n = this->*d.Camp)
            n->Reset();
}

void TToolsSold::FreeNesturi()
{
    TToolsBase::FreeNesturi();
    for (const TNestDef &d : kNesturi)
    {
        TContNestObj *&n = this->*d.Camp;
        delete n;
        // Nulling the field through the reference makes a second call harmless and lets
        // InitNesturi build the nest again.
        n = nullptr;
    }
}

// ---- nests ----

TContNestObj *TToolsSold::GetNest_IOArt()
{
    // The plain getters pass the field through Rezolvat, while the posting steps fill the FNest_
    // field first with SetNest. CreateDiscJurn shows the order: it sets FNest_IOPart and then
    // reads the account through GetNest_IOPart.
    return Rezolvat(FNest_IOArt);
}
TContNestObj *TToolsSold::GetNest_Div()
{
    return Rezolvat(FNest_Div);
}
TContNestObj *TToolsSold::GetNest_Chelt()
{
    return Rezolvat(FNest_Chelt);
}
TContNestObj *TToolsSold::GetNest_Venit()
{
    return Rezolvat(FNest_Venit);
}
TContNestObj *TToolsSold::GetNest_Dif()
{
    return Rezolvat(FNest_Dif);
}
TContNestObj *TToolsSold::GetNest_TVANeex()
{
    return Rezolvat(FNest_TVANeex);
}
TContNestObj *TToolsSold::GetNest_IOArt_I()
{
    return Rezolvat(FNest_IOArt_I);
}
TContNestObj *TToolsSold::GetNest_Div_I()
{
    return Rezolvat(FNest_Div_I);
}
TContNestObj *TToolsSold::GetNest_Chelt_I()
{
    return Rezolvat(FNest_Chelt_I);
}
TContNestObj *TToolsSold::GetNest_Venit_I()
{
    return Rezolvat(FNest_Venit_I);
}
TContNestObj *TToolsSold::GetNest_Dif_I()
{
    return Rezolvat(FNest_Dif_I);
}
TContNestObj *TToolsSold::GetNest_TVANeex_I()
{
    return Rezolvat(FNest_TVANeex_I);
}
TContNestObj *TToolsSold::GetNest_DifVal()
{
    return Rezolvat(FNest_DifVal);
}
TContNestObj *TToolsSold::GetNest_Disc()
{
    return Rezolvat(FNest_Disc);
}
// This getter and the others that call NestConst pair a nest with the constant that supplies its
// account, so nothing in the line or document steps has to fill them. The pairing is by hand: the
// constant must be the one meant for that nest, as the types would accept any other.
TContNestObj *TToolsSold::GetNest_InterneStorno()
{
    return NestConst(FNest_InterneStorno, K_CInterneStorno);
}
TContNestObj *TToolsSold::GetNest_CNededRataLA()
{
    return NestConst(FNest_CNededRataLA, K_CNededRataLA);
}
TContNestObj *TToolsSold::GetNest_CheltValuta()
{
    return NestConst(FNest_CheltValuta, K_CCheltValuta);
}
TContNestObj *TToolsSold::GetNest_VenitValuta()
{
    return NestConst(FNest_VenitValuta, K_CVenitValuta);
}
TContNestObj *TToolsSold::GetNest_DifVAvansIn()
{
    return NestConst(FNest_DifVAvansIn, K_CDifVAvansIn);
}
TContNestObj *TToolsSold::GetNest_DifVAvansOut()
{
    return NestConst(FNest_DifVAvansOut, K_CDifVAvansOut);
}
TContNestObj *TToolsSold::GetNest_DifVAvansInC()
{
    return NestConst(FNest_DifVAvansInC, K_CDifVAvansInC);
}
TContNestObj *TToolsSold::GetNest_DifVAvansOutC()
{
    return NestConst(FNest_DifVAvansOutC, K_CDifVAvansOutC);
}
TContNestObj *TToolsSold::GetNest_DifVAvansInV()
{
    return NestConst(FNest_DifVAvansInV, K_CDifVAvansInV);
}
TContNestObj *TToolsSold::GetNest_DifVAvansOutV()
{
    return NestConst(FNest_DifVAvansOutV, K_CDifVAvansOutV);
}
TContNestObj *TToolsSold::GetNest_VanzMF()
{
    return NestConst(FNest_VanzMF, K_CVanzMifix);
}
TContNestObj *TToolsSold::GetNest_DifNIR()
{
    return NestConst(FNest_DifNIR, K_ContDifNIR);
}
TContNestObj *TToolsSold::GetNest_DifNIRRosu()
{
    return NestConst(FNest_DifNIRRosu, K_ArtDifNIRRosu);
}
TContNestObj *TToolsSold::GetNest_Suplim()
{
    return Rezolvat(FNest_Suplim);
}
TContNestObj *TToolsSold::GetNest_SuplimDVI()
{
    return Rezolvat(FNest_SuplimDVI);
}
TContNestObj *TToolsSold::GetNest_IOPart()
{
    return Rezolvat(FNest_IOPart);
}
TContNestObj *TToolsSold::GetNest_IOPartLine()
{
    return Rezolvat(FNest_IOPartLine);
}
TContNestObj *TToolsSold::GetNest_IOPartVama()
{
    return Rezolvat(FNest_IOPartVama);
}
TContNestObj *TToolsSold::GetNest_IOPartAE()
{
    return Rezolvat(FNest_IOPartAE);
}
TContNestObj *TToolsSold::GetNest_TVADed()
{
    return Rezolvat(FNest_TVADed);
}
TContNestObj *TToolsSold::GetNest_TVADedDed()
{
    return Rezolvat(FNest_TVADedDed);
}
TContNestObj *TToolsSold::GetNest_TVACole()
{
    return Rezolvat(FNest_TVACole);
}
TContNestObj *TToolsSold::GetNest_TVANeexP()
{
    return Rezolvat(FNest_TVANeexP);
}
TContNestObj *TToolsSold::GetNest_CorespTVA()
{
    return Rezolvat(FNest_CorespTVA);
}
TContNestObj *TToolsSold::GetNest_TVAV()
{
    return Rezolvat(FNest_TVAV);
}
TContNestObj *TToolsSold::GetNest_CheltVama()
{
    return Rezolvat(FNest_CheltVama);
}
TContNestObj *TToolsSold::GetNest_TxVama()
{
    return Rezolvat(FNest_TxVama);
}
TContNestObj *TToolsSold::GetNest_ProvizG()
{
    return NestConst(FNest_ProvizG, K_ProvizG);
}
TContNestObj *TToolsSold::GetNest_CheltProvizG()
{
    return NestConst(FNest_CheltProvizG, K_CheltProvizG);
}
TContNestObj *TToolsSold::GetNest_VenitProvizG()
{
    return NestConst(FNest_VenitProvizG, K_VenitProvizG);
}
TContNestObj *TToolsSold::GetNest_DiscOffF()
{
    return NestConst(FNest_DiscOffF, K_DiscOffF);
}
TContNestObj *TToolsSold::GetNest_DiscOffC()
{
    return NestConst(FNest_DiscOffC, K_DiscOffC);
}
TContNestObj *TToolsSold::GetNest_DecontP9()
{
    return NestConst(FNest_DecontP9, K_C9Prod);
}
TContNestObj *TToolsSold::GetNest_CCorectieNeexAE()
{
    return NestConst(FNest_CCorectieNeexAE, K_CCorectieNeexAE);
}

// The nest is filled on first use and kept while it is no longer Virgin. The subunit's VAT code
// wins over the default constant: with CodTVASubunit 7 the cell gets 7, with 0 it gets the value
// of K_TVAImplicit. InitDocument sets CodTVASubunit near its end, so an earlier call in the same
// document would still see the previous one.
TContNestObj *TToolsSold::GetNest_TVANeex_K()
{
    if (FNest_TVANeex_K && FNest_TVANeex_K->Virgin && K_TVAImplicit)
        FNest_TVANeex_K->SetNest(1, K_TVAImplicit->AsCode(), 0, 2,
                                 CodTVASubunit != 0 ? CodTVASubunit : K_TVAImplicit->AsInteger(), 5, String());
    return Rezolvat(FNest_TVANeex_K);
}

// ---- cells of the current row ----

int64_t TToolsSold::Cod(TDataSet *t, int Col)
{
    // The guard makes a null or closed table, an empty one and a column of -1 all read as 0. The
    // column map uses -1 for "this family has no such column", so callers can ask without testing,
    // but they cannot tell a missing value from a stored 0.
    if (!t || !t->Active() || Col < 0 || Col >= t->FieldCount() || t->IsEmpty())
        return 0;
    TField *f = t->Fields(Col);
    if (f->IsNull())
        return 0;
    if (f->DataType() == ftString || f->DataType() == ftWideString)
    {
        int64_t v = 0;
        // Text is first parsed as an integer, which keeps long codes exact. Text that is not a
        // whole number goes through a floating value and is rounded: "42" gives 42 and "12.6"
        // gives 13.
        return TryStrToInt64(Trim(f->AsString()), v) ? v : int64_t(std::llround(f->AsFloat()));
    }
    return f->AsLargeInt();
}

// Guarded like Cod, so null and absent columns give 0. Code that divides by such a value has to
// test it first, as TotaluriMonetar and CreateDiscJurn do.
double TToolsSold::Val(TDataSet *t, int Col)
{
    if (!t || !t->Active() || Col < 0 || Col >= t->FieldCount() || t->IsEmpty())
        return 0;
    TField *f = t->Fields(Col);
    return f->IsNull() ? 0.0 : f->AsFloat();
}

double TToolsSold::Data(TDataSet *t, int Col)
{
    if (!t || !t->Active() || Col < 0 || Col >= t->FieldCount() || t->IsEmpty() || t->Fields(Col)->IsNull())
        return 0;
    TField *f = t->Fields(Col);
    // A date comes back as its serial day number, other types as their plain number. The result 0
    // stands for "no date", and InitDocument then builds the document label without one.
    return f->DataType() == ftDate || f->DataType() == ftDateTime ? double(f->AsDateTime()) : f->AsFloat();
}

String TToolsSold::Txt(TDataSet *t, int Col)
{
    if (!t || !t->Active() || Col < 0 || Col >= t->FieldCount() || t->IsEmpty())
        return String();
    return t->Fields(Col)->AsString();
}

// ---- family and column map ----

void TToolsSold::SetDocKind()
{
    // TipDoc must be set before this runs, and the column map is rebuilt at once because it
    // depends on both Kind and TipDoc. A code in none of the groups, such as 8 or 10, leaves Kind
    // as it was, and the map is then rebuilt for that earlier kind.
    switch (TipDoc)
    {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 7:
    case 9:
        Kind = dkIntrari;
        break;
    case 5:
        Kind = dkDVI;
        break;
    case 12:
    case 13:
        Kind = dkInterne;
        break;
    case 14:
    case 15:
    case 16:
    case 19:
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
        Kind = dkIesiri;
        break;
    default:
        break;
    }
    InitI_uri();
}

// Fills the i... fields with column positions for the current family, so the rest of the class can
// read the same notion from differently laid out tables. With an unknown Kind the method returns
// and the previous positions stay in force.
void TToolsSold::InitI_uri()
{
    int k;
    switch (Kind)
    {
    case dkIntrari:
        k = 0;
        break;
    case dkDVI:
        k = 1;
        break;
    case dkInterne:
        k = 2;
        break;
    case dkIesiri:
        k = 3;
        break;
    default:
        return;
    }
    auto m = [k](int32_t &f, int32_t a, int32_t b, int32_t c, int32_t d)
    {
        // The four values stand in the order receipts, customs, internal, issues, and k picks one.
        // For the document date the list 7, 7, 8, 8 gives column 8 when Kind is dkIesiri (k = 3).
        // kKept leaves the field alone, while -1 is written and makes the cell readers return 0.
        const int32_t v[4] = {a, b, c, d};
        if (v[k] != kKept)
            f = v[k];
    };
    auto toate = [&](int32_t &f, int32_t a) { m(f, a, a, a, a); };
    m(iDataDoc, 7, 7, 8, 8);
    m(iSerieDoc, 22, 22, 31, 27);
    m(iNrDoc, 6, 6, 7, 7);
    toate(iPrefixDoc, 5);
    m(iCuBugetare, 23, 23, -1, 28);
    m(iMoneda, 32, 32, -1, 43);
    toate(iOperat, 4);
    toate(iAnulat, 2);
    m(iTipTVA, 31, 31, -1, 33);
    m(iTipTranzactie, 36, 36, 0, 0);
    m(iTipFactura, 28, 28, -1, 30);
    // For types 6 and 23 the other side is a subunit and not a partner, so its code comes from
    // another column: 20 in place of 8 for receipts, 25 in place of 9 for issues. InitDocument and
    // MakePart handle these two types apart for the same reason.
    m(iPart, TipDoc == 6 ? 20 : 8, 8, -1, TipDoc == 23 ? 25 : 9);
    m(iCursDoc, 33, 33, -1, 44);
    m(iDataAchiz, kKept, kKept, 0, 0);
    m(iDataIntr, kKept, kKept, 0, 0);
    toate(iParit, 43);
    toate(iCant, 6);
    toate(iCantF, 18);
    toate(iPret, 10);
    toate(iRotLei, 19);
    toate(iSupl, 17);
    toate(iSuplNeded, 39);
    toate(iAdaos, 11);
    toate(iProvizion, 38);
    toate(iTVA, 12);
    toate(iProcTVA, 52);
    m(iCantAviz, 8, 8, -1, 8);
    m(iTVAAviz, 7, 7, -1, 7);
    m(iPretAviz, 6, 6, -1, 6);
    m(iDiscAviz, -1, -1, -1, 15);
    m(iMonedaAviz, 4, 4, -1, 4);
    m(iCursAviz, 5, 5, -1, 5);
    m(iActualizPret, 11, 11, -1, 12);
    m(iNrDocLink, 64, 64, -1, 79);
    m(iMIFIX, 25, 25, -1, 27);
    // Among issues only type 16 has the line discount column, which TotaluriMonetar reads. For the
    // other issue types the field keeps the value it had.
    m(iValDiscPret, kKept, kKept, -1, TipDoc == 16 ? 56 : kKept);
    m(iTVANeded, 43, 16, kKept, kKept);
    m(iCodCmdInt1, 44, 0, 0, 49);
    m(iCentruCost, 38, 37, 15, 42);
    m(iAnalizaNod, 45, 38, 18, 50);
    m(iInfoContTaxa, kKept, 22, kKept, kKept);
    // the tax value of a customs tax line is its value column
    m(iValTaxeDVI, kKept, 21, kKept, kKept);
    m(iPUSursa, 11, 5, 6, 9);
    m(iPUSursaV, 11, 6, 6, 9);
    m(iCantSursa, 12, 12, 7, 10);
    m(iParitSursa, 62, 19, 32, 77);
    m(iTVASursa, 13, 8, 8, 11);
    toate(iTipLinie, 3);
    m(iCodTVA, 67, 28, 37, 85);
    m(iKProcTVA, 63, 20, 33, 78);
    m(iCodAccize, 68, 29, 34, 82);
    m(iCodTaxa1, 69, 30, 35, 83);
    m(iCodTaxa2, 70, 31, 36, 84);
    m(iValoare, 61, 21, 31, 76);
    m(iCodObligStorno, 23, 34, -1, 19);
    m(iSimbolContServ, 65, 27, -1, 81);
    m(iContServ, 7, 26, -1, 5);
    m(iContDiscount, 30, 14, -1, 25);
    m(iArt, 9, 11, 5, 7);
    m(iGestSursa, 8, 32, -1, 6);
    m(iCursAvans, 24, 33, -1, 20);
}

// ---- binding ----

TMemTable *TToolsSold::Clona(const char *Nume, const char *Index)
{
    // A component that is missing, of another class or closed yields null, and the table pointer
    // built from it stays null. The cell readers accept that, so an absent detail table counts as
    // one without rows.
    auto *src = DBModule ? dynamic_cast<TDataSet *>(DBModule->FindComponent(Nume)) : nullptr;
    if (!src || !src->Active())
        return nullptr;
    auto *c = new TMemTable(nullptr);
    FClone.push_back(c);
    // The clone reads the module's rows through a cursor of its own, so posting can move, index
    // and range it without disturbing the position or order the user has on screen. It is entered
    // in FClone beforehand, so it stays owned even if cloning fails.
    c->CloneCursor(*src, true);
    c->SetCachedUpdates(true);
    Indexeaza(c, Index);
    return c;
}

void TToolsSold::BindFromModule()
{
    ModPlataTable = DiscTable = nullptr;
    // The clones of the previous binding are dropped first, since each call makes a full new set.
    // Table pointers taken from an earlier binding must not be kept across this call.
    for (TDataSet *c : FClone)
        delete c;
    FClone.clear();
    auto t = [this](const char *n) { return dynamic_cast<TDataSet *>(DBModule->FindComponent(n)); };
    // Posts rows still being edited, so that the clones made afterwards include what the user has
    // just typed. It is used for receipts and customs documents, and a table that is only being
    // browsed is left alone.
    auto posteaza = [&](std::initializer_list<const char *> nume)
    {
        for (const char *n : nume)
            if (TDataSet *d = t(n); d && (d->State() == dsEdit || d->State() == dsInsert))
                d->Post();
    };
    const bool intr = Kind == dkIntrari, dvi = Kind == dkDVI, interne = Kind == dkInterne, ies = Kind == dkIesiri;
    if (!intr && !dvi && !interne && !ies)
        return;
    if (intr)
        posteaza({"Intrari1", "NIR", "IntrLink", "NirStoc", "LivrTot", "Livr1"});
    else if (dvi)
        posteaza({"DVI1", "Intrari1", "NIR", "IntrLink", "NirStoc", "LivrTot", "Livr1"});
    // The master, partner and journal tables are the module's own objects and not clones, so
    // moving or editing them acts on the open document itself.
    MTable = t(intr || dvi ? "IntrTable" : interne ? "TransfTable" : "IesTable");
    IOPartDoc = interne ? nullptr : t("IoPartDoc");
    IOVamaDoc = dvi ? t("IOPARTVAMA") : nullptr;
    TDVI = dvi ? t("DVI") : nullptr;
    JTable = t("Jurnal1Doc");
    Jurnal = t("JurnalDoc");
    Rulaj = t("RulajDoc");
    // The stock and delivery rows point to their document line through a different column in each
    // family. These names become the index of the clones, and that index is what a range by line
    // code works on.
    const char *lin = intr ? "CodIntr1" : dvi ? "CodDVI1" : interne ? "CodLivr1" : "CodIntr1";
    const char *livr = intr ? "CodIntr1" : dvi ? "CodDVI1" : "CodIes1";
    // Customs lines are ordered by IndexLocal because CitesteDVI finds out which taxes belong to
    // which lines from their sequence alone. The other families keep the order of the cloned
    // table.
    DTable = dvi ? Clona("DVI1", "IndexLocal") : Clona(intr ? "Intrari1" : interne ? "Transf1" : "Iesiri1", nullptr);
    HTable = Clona("NIR", "CodNIR");
    LTable = Clona(ies ? "NIRSTOC" : "NirStoc", lin);
    H1Table = Clona("LivrTot", "CodLivrTot");
    L1Table = Clona("Livr1", livr);
    LinkTable = interne ? nullptr : ies ? Clona("IesLink", "CodIes1") : Clona("IntrLink", "CodIntr1");
    LinkTableAstept = intr ? Clona("IntrAsteptLink", "CodIntr1") : nullptr;
    StingTable = interne ? nullptr : Clona("Stingere", "CodStingatorPIF");
    if (ies && TipDoc == 16)
    {
        // For type 16 the discount table is keyed by ProcTVA, the key CreateDiscJurn searches it
        // with. Having at least one row there turns on NewStyleMonetar, which moves the discount
        // from a spread over the lines to postings per VAT code at the end of the document.
        ModPlataTable = Clona("ModPlata", "CodModPlata");
        DiscTable = Clona("DiscMonetar", "ProcTVA");
        NewStyleMonetar = DiscTable && !DiscTable->IsEmpty();
    }
    else if (ies)
        DiscTable = Clona("IesDisc", nullptr);
    C9Table = BgTable = nullptr;
}

// Does the same job as BindFromModule for documents that come from a cursor set. Nothing is
// cloned: the engine works directly on the borrowed datasets and sets their index. The set must be
// of the class that matches Kind; with another class the method returns early and the main and
// journal tables keep their former binding.
void TToolsSold::BindFromRefacereObj()
{
    ModPlataTable = DiscTable = nullptr;
    if (Kind == dkIntrari || Kind == dkDVI)
    {
        auto *c = dynamic_cast<TRefacIntrCursors *>(RefacereCursors);
        if (!c)
            return;
        const bool dvi = Kind == dkDVI;
        MTable = c->Intrari;
        DTable = dvi ? c->DVI1 : c->Intrari1;
        if (dvi)
            Indexeaza(DTable, "IndexLocal");
        HTable = c->Nir;
        LTable = c->NirStoc;
        H1Table = c->LivrTot;
        L1Table = c->Livr1;
        LinkTable = c->IntrLink;
        LinkTableAstept = dvi ? nullptr : c->IntrAsteptLink;
        StingTable = c->Stingere;
        IOPartDoc = c->IOPartDoc;
        IOVamaDoc = dvi ? c->IOVamaDoc : nullptr;
        TDVI = dvi ? c->DVI : nullptr;
        Indexeaza(LTable, dvi ? "CodDVI1" : "CodIntr1");
        Indexeaza(L1Table, dvi ? "CodDVI1" : "CodIntr1");
        Indexeaza(LinkTable, "CodIntr1");
        Indexeaza(LinkTableAstept, "CodIntr1");
    }
    else if (Kind == dkInterne)
    {
        auto *c = dynamic_cast<TRefacInterneCursors *>(RefacereCursors);
        if (!c)
            return;
        MTable = c->Transf;
        DTable = c->Transf1;
        HTable = c->Nir;
        LTable = c->NirStoc;
        H1Table = c->LivrTot;
        L1Table = c->Livr1;
        // Internal movements have no partner, links, settlements or customs part. Setting the
        // pointers to null keeps tables of an earlier document of another family from being read.
        LinkTable = LinkTableAstept = StingTable = IOPartDoc = IOVamaDoc = TDVI = nullptr;
        Indexeaza(LTable, "CodLivr1");
        Indexeaza(L1Table, "CodIes1");
    }
    else if (Kind == dkIesiri)
    {
        auto *c = dynamic_cast<TRefacIesCursors *>(RefacereCursors);
        if (!c)
            return;
        MTable = c->Iesiri;
        DTable = c->Iesiri1;
        HTable = c->Nir;
        LTable = c->NirStoc;
        H1Table = c->LivrTot;
        L1Table = c->Livr1;
        LinkTable = c->IesLink;
        LinkTableAstept = IOVamaDoc = TDVI = nullptr;
        StingTable = c->Stingere;
        IOPartDoc = c->IOPartDoc;
        Indexeaza(LTable, "CodIntr1");
        Indexeaza(L1Table, "CodIes1");
        Indexeaza(LinkTable, "CodIes1");
        if (TipDoc == 16)
        {
            ModPlataTable = c->ModPlata;
            DiscTable = c->DiscMon;
            Indexeaza(ModPlataTable, "CodModPlata");
            Indexeaza(DiscTable, "ProcTVA");
            // The borrowed table may be closed, so Active is tested before the row test; in
            // BindFromModule a closed source has already become null.
            NewStyleMonetar = DiscTable && DiscTable->Active() && !DiscTable->IsEmpty();
        }
        else
            DiscTable = c->IesDisc;
    }
    else
        return;
    Indexeaza(HTable, "CodNIR");
    Indexeaza(H1Table, "CodLivrTot");
    Indexeaza(StingTable, "CodStingatorPIF");
    // The journal tables are fields of the base set, so one assignment serves all the families. It
    // comes last and is reached only when the set has matched the family.
    JTable = RefacereCursors->Jurnal1Doc;
    Jurnal = RefacereCursors->JurnalDoc;
    Rulaj = RefacereCursors->RulajDoc;
}

// ---- the document ----

int64_t TToolsSold::GetContTipChelt(int64_t CodTipChelt)
{
    // Code 0 is answered without a query. Otherwise each call opens its own query, and a missing
    // row and a null account both give 0, which MakePart takes as "no account from here".
    if (CodTipChelt == 0 || !KConst)
        return 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(KConst->Connection());
    q.SetSQLText("SELECT CodCont from <OWNER>.TipChelt where CodTipChelt = " + IntToStr(CodTipChelt));
    q.Open();
    return q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
}

// Prepares the object for one document; the tables must already be bound and the column map set.
// The same object may serve many documents, so the fields listed first are cleared before anything
// is read. A flag added to the class and not cleared here would carry over from the previous
// document. StopConta is decided at the very end, once the subunit is known.
void TToolsSold::InitDocument(bool &StopConta)
{
    TToolsBase::InitDocument(StopConta);
    TotalPentruPondere = ValGarantii = ValDisc = TVADisc = 0;
    ContDisc = CSuplim = CSuplimDVI = CTipChelt = CodCmdInterna = 0;
    KProRata = 0;
    ProRataDoc = CodTVAOSS = CodContTVAOss = 0;
    ProcTVAOSS = 0;
    // A rate of 1 is neutral, so a document with no currency needs no separate case. The -1 in
    // OldCursDoc is not a possible rate, so it cannot be mistaken for the current one.
    CursDoc = CursVama = 1;
    OldCursDoc = -1;
    TipFact = -1;
    SufixIOPart.clear();
    SufixIOPartTVA.clear();
    TaxareInversaDoc = FaraMesajMifix = CuBugetare = InformativCM = ImportTemporar = AmanareTVA = TaxeIncluse =
        PrinVama = PeChelt = FacturaLeasing = FactAsteptare = AvizFactAsteptare = DoTVA = FacturaContract = CuDiscount =
            STORNOConta = TaxeDiminuari = PrinIntermediar = TVAIncasare = isDiscOffInvoice = false;

    // A document counts as operated when its flag is set and it has not been cancelled. For
    // internal movements the receipt headers may still withdraw this below.
    EsteOperat = Cod(MTable, iOperat) == 1 && Cod(MTable, iAnulat) == 0;
    CodDocument = CodDetaliuDoc = Cod(MTable, 0);
    VanzCuAmanuntul = TipDoc == 3 || TipDoc == 16 || TipDoc == 21;
    // The partner filter of the constants object is changed only for a document open in its module
    // and while the constants are not frozen. It is emptied first and then narrowed to the
    // document's partner, to which customs documents add the customs office.
    const bool liber = FromModule && KConst && !KConst->FreezeConta();
    if (liber)
        KConst->SetNPartArray(String());
    const double dataDoc = Data(MTable, iDataDoc);
    // Joins prefix, series and number, then a slash and the date: "A", "B" and "15" give "AB15/"
    // followed by the date. With no date the slash stays and nothing follows it.
    auto document = [&]
    {
        const String data = dataDoc == 0 ? String() : DateToStr(TDateTime(dataDoc));
        return Txt(MTable, iPrefixDoc) + Txt(MTable, iSerieDoc) + Txt(MTable, iNrDoc) + "/" + data;
    };
    if (Kind == dkInterne)
    {
        // One receipt header with Operat null or 0 is enough to make the whole movement not
        // operated. The loop ends at the first one, and a table with no headers changes nothing.
        if (HTable && HTable->Active())
            for (HTable->First(); !HTable->Eof() && EsteOperat; HTable->Next())
                if (TField *f = HTable->FindField("Operat"); f && (f->IsNull() || f->AsInteger() == 0))
                    EsteOperat = false;
        ObservatiiJurnal = Txt(MTable, 18);
        Moneda = CodPart = CIOPart = 0;
        CSuplim = Cod(MTable, 16);
        Document = document();
        SubunitateJurnal = Cod(MTable, 19);
        STORNOConta = Cod(MTable, 23) == 1;
        SkipInregistrari = ReevalAchiz = ReevalAchizNeg = ReevalAchizUnder = false;
        // For a price change, column 22 picks the way of revaluing: 1 or 5 sets ReevalAchiz, 2
        // ReevalAchizNeg and 3 ReevalAchizUnder. Any other value leaves all three false, and the
        // note becomes "/Reeval PUI;". Skipping the postings takes both the document's flag and
        // the constant UseRezervaReev.
        if (TipDoc == 13)
        {
            SkipInregistrari = Cod(MTable, 30) == 1 && K_UseRezervaReev && K_UseRezervaReev->AsBoolean();
            const int64_t c = Cod(MTable, 22);
            ReevalAchiz = c == 1 || c == 5;
            ReevalAchizNeg = c == 2;
            ReevalAchizUnder = c == 3;
        }
        DataDocument = dataDoc;
        if (STORNOConta)
            ObservatiiJurnal += "/Storno;";
        if (TipDoc == 13)
            ObservatiiJurnal += ReevalAchiz        ? "/PUI+PUA a.i.dif=0;"
                                : ReevalAchizNeg   ? "/PUI+PUA cand adaos<0;p"
                                : ReevalAchizUnder ? "/PUA fara PUI;"
                                                   : "/Reeval PUI;";
    }
    else
    {
        Moneda = Cod(MTable, iMoneda);
        CodPart = Cod(MTable, iPart);
        String parteneri;
        if (liber && CodPart > 0)
        {
            parteneri = IntToStr(CodPart);
            KConst->SetNPartArray(parteneri);
        }
        // Types 6 and 23 take the account from the other subunit, the rest from the second field
        // after the key in the partner row. With no partner row this gives 0, and the suffixes
        // below then stay empty.
        CIOPart = TipDoc == 6 || TipDoc == 23 ? GetCodIOFilial(CodPart) : Cod(IOPartDoc, 2);
        if (Moneda != 0)
        {
            // A missing or zero rate is taken as 1. On a customs document the rate goes to
            // CursVama, so CursDoc stays at 1 there.
            double curs = Val(MTable, iCursDoc);
            if (std::fabs(curs) < 1e-12)
                curs = 1;
            (Kind == dkDVI ? CursVama : CursDoc) = curs;
        }
        TipTVA = 0;
        TipFact = int32_t(Cod(MTable, iTipFactura));
        Document = document();
        TaxeDiminuari = TipDoc == 14 && TipFact == 1;
        if (Intrare(Kind))
        {
            TipTVA = int32_t(Cod(MTable, iTipTVA));
            if (TipTVA == 4)
            {
                // The pro rata is stored as a percentage and KProRata holds the remaining share:
                // 30 gives 1 - 30/100 = 0.7. A pro rata of 0 is skipped and KProRata stays 0 and
                // not 1, so ProRataDoc has to be tested before the factor is used.
                ProRataDoc = int32_t(Cod(MTable, 49));
                if (ProRataDoc != 0)
                    KProRata = 1 - ProRataDoc / 100.0;
            }
            TVAIncasare = Cod(MTable, 52) == 1;
            DataDocument = dataDoc;
            CSuplim = Cod(MTable, 25);
            SubunitateJurnal = Cod(MTable, 30);
            const int64_t tranz = Cod(MTable, iTipTranzactie);
            // Reverse charge applies for VAT type 2, or for type 8 combined with transaction type
            // 2, and not on document type 2. A single receipt line can still ask for it through
            // TaxareInversaLinie.
            TaxareInversaDoc = TipDoc != 2 && (TipTVA == 2 || (TipTVA == 8 && tranz == 2));
            if (CIOPart != 0)
            {
                SufixIOPart = LeftStr(Txt(IOPartDoc, 36), 10);
                SufixIOPartTVA = LeftStr(Txt(IOPartDoc, 38), 10);
            }
            CuBugetare = Cod(MTable, iCuBugetare) == 1;
            FactAsteptare = TipDoc == 9 && TipFact == 9;
            AvizFactAsteptare = TipDoc == 2 && TipFact == 9;
            FacturaLeasing = TipFact == 3;
            FacturaContract = TipFact == 2;
            ObservatiiJurnal = Txt(MTable, 16) + ";";
            // CitesteDVI has to come before the partner filter is set again, because it is what
            // reads CodVama.
            if (Kind == dkDVI)
                CitesteDVI();
            if (Kind == dkDVI && liber && CodVama > 0)
                KConst->SetNPartArray(parteneri + "," + IntToStr(CodVama));
        }
        else if (Kind == dkIesiri)
        {
            TVAIncasare = Cod(MTable, 75) == 1 && TipDoc != 21;
            CTipChelt = GetContTipChelt(Cod(MTable, 61));
            CSuplim = Cod(MTable, 57);
            ObservatiiJurnal = Txt(MTable, 21) + ";";
            SubunitateJurnal = Cod(MTable, 34);
            isDiscOffInvoice = Cod(MTable, 110) != 0 || Cod(MTable, 111) != 0;
            // The type is stored first because InitContIntermediar hands this same structure to
            // GetValDest to be completed. It is done once per document, and ZeroInitialSursa
            // therefore saves the structure when it clears the line's values.
            Valori.ValDest_I.TipIOArt = Cod(MTable, 32);
            PrinIntermediar = Valori.ValDest_I.TipIOArt > 0;
            if (PrinIntermediar)
                InitContIntermediar();
            DataDocument = dataDoc;
            TVA0Discount = true;
            // Types 14, 15, 23 and 24 carry no discount: ContDisc stays 0 and TVA0Discount stays
            // true for them. For the rest of the issues both come from the document.
            CuDiscount = TipDoc != 14 && TipDoc != 15 && TipDoc != 23 && TipDoc != 24;
            if (CuDiscount)
            {
                ContDisc = Cod(MTable, 16);
                TVA0Discount = Cod(MTable, 15) == 0;
            }
            const int64_t tipTVA = Cod(MTable, iTipTVA);
            TaxareInversaDoc = TipDoc != 20 && (tipTVA == 2 || tipTVA == 3);
            if (CIOPart != 0)
            {
                SufixIOPart = LeftStr(Txt(IOPartDoc, 37), 10);
                SufixIOPartTVA = LeftStr(Txt(IOPartDoc, 39), 10);
            }
            // VAT type 10 brings its own code, rate and account. When CodTVAOSS is positive,
            // Nest_TVA_Din_Linie posts the collected VAT straight to CodContTVAOss instead of
            // deriving an account from the article.
            if (tipTVA == 10)
            {
                CodTVAOSS = int32_t(Cod(MTable, 94));
                ProcTVAOSS = Val(MTable, 95);
                CodContTVAOss = int32_t(Cod(MTable, 120));
            }
            InformativCM = TipDoc == 19 && Cod(MTable, 51) == 1;
            CuBugetare = Cod(MTable, iCuBugetare) == 1;
            // CodPart is replaced only now, after CIOPart and the partner filter were worked out
            // from the former value; moving this up would change both.
            if (TipDoc == 24)
                CodPart = Cod(MTable, 31);
            if (TipDoc == 16)
            {
                // The totals are independent of the till weights, but both are needed before the
                // lines are posted: the first gives the discount coefficients, the second the
                // share of each payment.
                TotaluriMonetar();
                PonderiCasa();
            }
        }
    }
    // These steps need SubunitateJurnal, which each family reads from a different column, so they
    // follow the branches. The text prefix is also added here, after the family has finished
    // building its note.
    CodTVASubunit = KConst ? KConst->GetCodTVAFilial(SubunitateJurnal) : 0;
    CIOFilDoc = GetCodIOFilial(SubunitateJurnal);
    if (FNest_IOFilDoc)
        FNest_IOFilDoc->SetNest(6, SubunitateJurnal, 2, 7, CIOFilDoc, 3, String());
    SetCursSitValuta(false);
    PrefixObservatii();
    StopConta = SubunitateFaraConta(SubunitateJurnal);
}

// Reads the customs row and then prepares one record per line in DVIColl, each main line with its
// own copy of the taxes that apply to it. The nests are written without a null test, so
// InitNesturi must have run before.
void TToolsSold::CitesteDVI()
{
    CSuplimDVI = Cod(TDVI, 12);
    ContCheltVama = Cod(TDVI, 5);
    ContTVAVama = Cod(TDVI, 6);
    CodVama = Cod(TDVI, 2);
    TaxeIncluse = Cod(TDVI, 7) == 1;
    PrinVama = Cod(TDVI, 8) == 1;
    PeChelt = Cod(TDVI, 9) == 1;
    ImportTemporar = Cod(TDVI, 14) == 1;
    AmanareTVA = false;
    // If the customs office is itself a creditor, the VAT goes to its partner account, and the
    // same cell is copied for the customs balance. Otherwise the VAT goes directly to the account
    // written on the customs row and FNest_IOPartVama is not set.
    if (PrinVama)
    {
        CIOVama = Cod(IOVamaDoc, 2);
        FNest_TVAV->SetNest(10, CodVama, 2, 4, CIOVama, 2, String());
        FNest_IOPartVama->Assign(FNest_TVAV->Cell);
        FNest_IOPartVama->Reset();
    }
    else
        FNest_TVAV->SetNest(0, 0, 0, 8, ContTVAVama, 0, String());
    if (PeChelt)
        FNest_CheltVama->SetNest(0, 0, 0, 8, ContCheltVama, 0, String());

    EmptyDVIColl();
    EmptyTaxeColl(&TaxeColl);
    if (!DTable || !DTable->Active() || DTable->IsEmpty())
        return;
    bool dupaPrincipal = false; // the line walked just before (the next in document order) was a main line
    // Taxes stand after the main lines they belong to, so the walk goes from last to first and
    // meets the taxes earlier. For the lines "=", "=", "A", "T" it collects T and A, and then both
    // "=" lines receive a copy of A, T.
    DTable->Last();
    while (true)
    {
        const String tl = Txt(DTable, iTipLinie);
        const bool principal = tl == "=" || tl == "S" || tl == "V";
        auto *r = new TDVILinieRec;
        r->Cod = Cod(DTable, 0);
        r->Cant = Val(DTable, 12);
        r->TVA = Val(DTable, 8);
        r->Serviciu = tl == "S";
        if (principal)
        {
            // Account, source store and value are recorded here for services, or for all main
            // lines when TipFact is 10. The value is quantity times price, columns 12 and 5.
            if (r->Serviciu || TipFact == 10)
            {
                r->Cont = Cod(DTable, 26);
                r->GestSursa = Cod(DTable, iGestSursa);
                r->Valoare = Val(DTable, 12) * Val(DTable, 5);
            }
            // Each main line gets copies of its own. TaxeColl is emptied when the next block
            // starts, and EmptyDVIColl later frees each line's taxes separately, so shared records
            // would be deleted twice.
            for (int i = 0; i < TaxeColl.Count(); ++i)
                r->Taxe.Add(new TTaxaDVIRec(*static_cast<TTaxaDVIRec *>(TaxeColl.Get(i))));
        }
        else
        {
            r->Cont = Cod(DTable, 14);
            r->Valoare = Val(DTable, iValTaxeDVI);
            // A tax met right after a main line, going backwards, belongs to an earlier block, so
            // the collected taxes are dropped first. Further taxes of that block are then added to
            // it.
            if (dupaPrincipal)
                EmptyTaxeColl(&TaxeColl);
            auto *t = new TTaxaDVIRec;
            // The rate is kept as a fraction: 19 in column 12 becomes 0.19.
            t->Rata = Val(DTable, 12) / 100;
            t->Valoare = Val(DTable, 21);
            t->TVA = Val(DTable, 8);
            t->Cont = Cod(DTable, 14);
            t->TipLinie = tl.isEmpty() ? QChar(' ') : tl[0];
            // walked from the last line: each tax goes before those that follow it, so that a block keeps document
            // order (an excise "A" is computed on the value with the taxes before it)
            TaxeColl.Insert(0, t);
        }
        // Records are added in walking order, so DVIColl runs from the last line of the document
        // to the first.
        DVIColl.Add(r);
        dupaPrincipal = principal;
        // The end test comes before Prior, so the first row is handled once and the loop does not
        // try to step past it.
        if (DTable->RecNo() <= 1)
            break;
        DTable->Prior();
    }
}

// Works out which part of the header discount still has to be spread over the lines, and in what
// proportion. With header discount 11.9, of which VAT 1.9, and one eligible line of 119 with VAT
// 19, the totals are -11.9 and -1.9 over 100 and 19. Both coefficients come out as -0.1.
void TToolsSold::TotaluriMonetar()
{
    CoefDisc = CoefTVADisc = ValTot = ValTVATot = 0;
    ValDiscTot = -Val(MTable, 14);
    TVADiscTot = -Val(MTable, 15);
    if ((ValDiscTot != 0 || TVADiscTot != 0) && !NewStyleMonetar && DTable && DTable->Active())
        for (DTable->First(); !DTable->Eof(); DTable->Next())
        {
            const double disc = Val(DTable, iValDiscPret), tva = Val(DTable, iTVASursa),
                         brut = Val(DTable, iPUSursa) * Val(DTable, iCantSursa);
            if (disc != 0)
            {
                // A discount given on the line itself is taken out of the total left to spread,
                // and the line does not enter the base. Its VAT follows the line's own ratio: 11.9
                // off a line of 119 with VAT 19 brings back 1.9.
                ValDiscTot += disc;
                // a line without a value carries no VAT of its discount
                if (brut != 0)
                    TVADiscTot += tva * disc / brut;
            }
            else if (ArticolRepartizareDiscuount(0, 0, 0, true))
            {
                ValTVATot += tva;
                ValTot += brut - tva;
            }
        }
    // Rounding to 5 decimals removes the residue of the additions, so that the zero tests below
    // see a true zero when the line discounts use up the header's.
    ValDiscTot = QlvRound(ValDiscTot, 5);
    TVADiscTot = QlvRound(TVADiscTot, 5);
    ValTot = QlvRound(ValTot, 5);
    // With no eligible line the coefficient stays 0 and the division is avoided. The user is told
    // only when the amount left reaches a cent after rounding.
    if (ValTot != 0)
        CoefDisc = (ValDiscTot - TVADiscTot) / ValTot;
    else if (QlvRound(ValDiscTot, 2) != 0)
        Eroare(Text("mlNiciOLinieRepartizareDiscount",
                    "Nici o linie de pe monetar nu indeplineste#conditia de "
                    "repartizare a discountului.#Discountul nu va fi contabilizat."));
    if (ValTVATot != 0)
        CoefTVADisc = TVADiscTot / ValTVATot;
    else if (QlvRound(TVADiscTot, 2) != 0)
        Eroare(Text("mlNiciOLinieRepartizareTVADiscount",
                    "Nici o linie de pe monetar nu indeplineste#conditia de "
                    "repartizare TVA discount.#TVA discount nu va fi contabilizat."));
}

// Turns the payments into weights, with receipts and refunds summed apart. Payments of 60, 40 and
// -10 give 0.6 and 0.4 for the positive ones and -1 for the refund: each side adds up to 1 in size
// and the sign tells them apart. Mixing them in one sum could give a total of zero.
void TToolsSold::PonderiCasa()
{
    if (!ModPlataTable || !ModPlataTable->Active() || ModPlataTable->IsEmpty())
        return;
    double poz = 0, neg = 0;
    for (ModPlataTable->First(); !ModPlataTable->Eof(); ModPlataTable->Next())
    {
        const double v = Val(ModPlataTable, 4);
        (v > 0 ? poz : neg) += v;
    }
    ModPlataTable->Last();
    while (true)
    {
        const double v = Val(ModPlataTable, 4);
        // No zero test is needed for the divisor: a positive row guarantees that poz is above 0,
        // and a negative one that neg is below 0. Rows of 0 get no weight.
        if (v > 0)
            BagaPondereCasa(Cod(ModPlataTable, 3), v / poz, KConst ? KConst->FConnection : nullptr);
        else if (v < 0)
            BagaPondereCasa(Cod(ModPlataTable, 3), -v / neg, nullptr);
        if (ModPlataTable->RecNo() <= 1)
            break;
        ModPlataTable->Prior();
    }
}

void TToolsSold::PrefixObservatii()
{
    // InitDocument always adds a semicolon to the note of receipts and issues, so a lone ";" means
    // the document had none.
    if (ObservatiiJurnal == ";")
        ObservatiiJurnal.clear();
    auto gasit = [](TDataSet *t, int64_t cod)
    { return t && t->Active() && t->FindKey({Variant(static_cast<long long>(cod))}); };
    // Depending on the type, the prefix is the partner's name, the subunit's name or a fixed word.
    // A partner or subunit not found in the month's table gives no prefix, and the note is kept as
    // it is.
    String prefix;
    switch (TipDoc)
    {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
    case 19:
    case 20:
    case 21:
    case 22:
    case 26:
        if (TDataSet *p = KConst ? KConst->GetNPartCaractLuna() : nullptr; gasit(p, CodPart))
            prefix = "Part: " + p->FieldByName("Den_Part")->AsString() + ";";
        break;
    case 6:
    case 23:
        if (TDataSet *s = KConst ? KConst->GetNSubunitCaractLuna() : nullptr; gasit(s, CodPart))
            prefix = "Subunit: " + s->FieldByName("Den_Subunit")->AsString() + ";";
        break;
    case 7:
        prefix = "Nota predare;";
        break;
    case 12:
        prefix = "Transfer intre gest;";
        break;
    case 13:
        prefix = "Modif.pret;";
        break;
    case 14:
        prefix = "Diminuare;";
        break;
    case 15:
        prefix = "Marire;";
        break;
    case 16:
        prefix = "Monetar;";
        break;
    case 24:
        prefix = "Bon consum;";
        break;
    default:
        break;
    }
    ObservatiiJurnal = prefix + ObservatiiJurnal;
}

// ---- the line's accounts ----

void TToolsSold::MakePart()
{
    // Chooses the account on the other side of the current line and writes it to FNest_IOPart.
    // Valori.ValDest must already describe the line's stock account, and DTable must stand on the
    // line. IndexContIOPart remembers which of the partner's accounts was chosen, in the cases
    // that use one.
    TContNestObj *p = FNest_IOPart;
    auto standard = [this](TContNestObj *n, int32_t Index) { n->SetNest(3, CodPart, 2, 4, CIOPart, Index, String()); };
    auto titlu = [p](const char *Cheie, const char *Implicit) { p->Cell.Nume.Set(Text(Cheie, Implicit)); };
    const int64_t ioArt = Valori.ValDest.TipIOArt;
    switch (TipDoc)
    {
    case 2:
    case 20:
        // Type 20 with 1 or 2 in column 59 takes its account from the stock type, not the partner.
        // The other documents of this pair use the partner index given by GetCPartAE.
        if (TipDoc == 20 && (Cod(MTable, 59) == 1 || Cod(MTable, 59) == 2))
            p->SetNest(0, 0, 0, 3, ioArt, 11, String());
        else
        {
            Valori.IndexContIOPart = GetCPartAE();
            standard(p, Valori.IndexContIOPart);
        }
        break;
    case 6:
    case 23:
    {
        titlu("mlContDecontareIntreSubunitati", "Cont decontare intre subunitati");
        int32_t index;
        // Index 6 is used as soon as one side is the firm, index 2 between two ordinary subunits.
        // If the other side is the firm, CIOPart is also replaced by the account of the document's
        // own subunit, and that value stays in the object after the line.
        if (KConst && KConst->Filiala_ISFirma(CodPart))
        {
            CIOPart = GetCodIOFilial(SubunitateJurnal);
            index = 6;
        }
        else
            index = KConst && KConst->Filiala_ISFirma(SubunitateJurnal) ? 6 : 2;
        Valori.IndexContIOPart = index;
        p->SetNest(6, CodPart, 2, 7, CIOPart, index, String());
        break;
    }
    case 7:
    case 24:
        titlu("mlContDiverseDinContabilitateStoc", "Cont diverse din contabilitate stoc");
        p->SetNest(0, 0, 0, 3, ioArt, 10, String());
        break;
    case 13:
        titlu("mlContSursaPentruModificarePret", "Cont sursa pentru modificare pret");
        p->SetNest(0, 0, 0, 8, Cod(DTable, 10), 0, String());
        break;
    case 14:
    case 15:
    {
        if (TipDoc == 14)
            titlu("mlContSursaPentruDiminuareStoc", "Cont sursa pentru diminuare stoc");
        else
            titlu("mlContSursaPentruMarireStoc", "Cont sursa pentru marire stoc");
        // The account is taken from the first source that has one: the line's own account, then
        // the expense type of the document (CTipChelt), then the stock type with index 7 for a
        // decrease and 6 for an increase.
        const int64_t cont = Cod(DTable, 12);
        if (cont >= 1)
            p->SetNest(0, 0, 0, 8, cont, 0, String());
        else if (CTipChelt < 1)
            p->SetNest(0, 0, 0, 3, ioArt, TipDoc == 14 ? 7 : 6, String());
        else
            p->SetNest(0, 0, 0, 8, CTipChelt, 0, String());
        break;
    }
    // Type 16 sets no counterpart here; its discounts are posted at the end of the document
    // against the accounts held in CasaColl.
    case 16:
        break;
    default:
    {
        // For types 9 and 26 a contract invoice is not treated as eMifix and a stock line is
        // judged by its own flag. All other cases ask the constants object about the stock
        // account.
        bool e;
        if (TipDoc != 9 && TipDoc != 26)
            e = KConst && KConst->EMifix(Valori.ValDest.CIOArt);
        else if (FacturaContract)
            e = false;
        else if (TipLinie == tlStoc)
            e = Cod(DTable, iMIFIX) == 1;
        else
            e = KConst && KConst->EMifix(Valori.ValDest.CIOArt);
        Valori.IndexContIOPart = GetCPart(e);
        // A line may name its own partner account index. If the constant is 1, the document's
        // account stays in the main nest and the line's goes to FNest_IOPartLine; otherwise the
        // line's replaces it. IndexContIOPart ends as the line's index both ways, so the first
        // nest must be filled before it is overwritten. The result false means nothing was set and
        // the standard account is still needed.
        auto peLinie = [&](int Col, TConstObj *k)
        {
            const int32_t linie = int32_t(Cod(DTable, Col));
            if (linie <= 0)
                return false;
            if (k && k->AsInteger() == 1)
            {
                standard(p, Valori.IndexContIOPart);
                Valori.IndexContIOPart = linie;
                standard(FNest_IOPartLine, linie);
            }
            else
            {
                Valori.IndexContIOPart = linie;
                standard(p, linie);
            }
            return true;
        };
        if (!((Kind == dkIntrari && peLinie(51, K_InregContFurn)) ||
              (Kind == dkIesiri && peLinie(62, K_InregContClient))))
            standard(p, Valori.IndexContIOPart);
        break;
    }
    }
    if (IOConst == 0)
    {
        TContNestObj *d = GetNest_DifNIRRosu();
        // the single-entry account stands for "no correction account"
        if (d && !d->Virgin && d->AsSimbolCont() == GetNest_999()->AsSimbolCont())
            d->Reset();
    }
}

// The order of the tests is the priority. On receipts a contract gives 16 even for type 4, type 4
// gives 9 even for eMifix, then come 8 and the ordinary 2. On issues index 3 needs two different
// values in columns 4 and 11 of the partner row; equal values fall back to 10, as does eMifix.
int32_t TToolsSold::GetCPart(bool eMifix)
{
    if (Intrare(Kind))
        return FacturaContract ? 16 : TipDoc == 4 ? 9 : eMifix ? 8 : 2;
    if (Kind == dkIesiri)
        return eMifix ? 10 : Cod(IOPartDoc, 4) != Cod(IOPartDoc, 11) ? 3 : 10;
    return 0;
}

int32_t TToolsSold::GetCPartAE()
{
    return Intrare(Kind) ? 6 : Kind == dkIesiri ? 7 : 0;
}

// 17 for receipts and 18 for issues are the same two account indexes that CreateDiscJurn passes
// for the discounts settled outside the invoice; a change in numbering concerns both places.
int32_t TToolsSold::GetCPartNotaCredit()
{
    return Intrare(Kind) ? 17 : Kind == dkIesiri ? 18 : 0;
}

// Fills the VAT nests from the default constants, for use without an article or VAT code from a
// line. With TVAIncasare both the deductible and the collected nest start from the non-exigible
// account, and the base is then rewritten to the -2 form that Nest_TVA_Din_Linie uses.
// FNest_TVADedDed gets the true deductible account in either case.
void TToolsSold::Nest_TVA_Din_Constante()
{
    auto copie = [](TContNestObj *n, TContNestObj *din, const String &Sufix)
    {
        // The suffix is written after Assign, which would otherwise bring the source cell's own,
        // and before Reset.
        n->Assign(din->Cell);
        n->SetSufix(Sufix);
        n->Reset();
    };
    if (TVAIncasare)
        for (TContNestObj *n : {FNest_TVADed, FNest_TVACole})
        {
            copie(n, GetNest_TVANeex_K(), SufixIOPartTVA);
            n->SetTipBaza(0);
            n->SetCodBaza(ProRataDoc);
            n->SetIndexBaza(0);
            n->SetTip(-2);
        }
    else
    {
        FNest_TVADed->Assign(GetNest_TVADed_K()->Cell);
        FNest_TVACole->Assign(GetNest_TVACole_K()->Cell);
    }
    FNest_TVADedDed->Assign(GetNest_TVADed_K()->Cell);
    copie(FNest_TVANeex, GetNest_TVANeex_K(), SufixIOPartTVA);
    copie(FNest_TVANeexP, GetNest_TVANeex_K(), SufixIOPart);
}

// Derives the VAT accounts from the article and VAT code of the line. The last number picks the
// account: 3 deductible, 4 collected, 5 non-exigible. With TVAIncasare both main nests move to 5
// with the partner's suffix, and TVANededLinie takes part in that case alone.
void TToolsSold::Nest_TVA_Din_Linie(int32_t TVANededLinie)
{
    const int64_t tva = Valori.CodTVA, art = Valori.CodArt;
    if (TVAIncasare)
    {
        FNest_TVADed->SetNest(0, ProRataDoc, TVANededLinie, -2, tva, 5, SufixIOPartTVA);
        FNest_TVACole->SetNest(0, ProRataDoc, TVANededLinie, -2, tva, 5, SufixIOPartTVA);
    }
    else
    {
        FNest_TVADed->SetNest(2, art, 2, 2, tva, 3, String());
        if (CodTVAOSS > 0)
            FNest_TVACole->SetNest(0, 0, 0, 8, CodContTVAOss, 0, String());
        else
            FNest_TVACole->SetNest(2, art, 2, 2, tva, 4, String());
    }
    FNest_TVADedDed->SetNest(2, art, 2, 2, tva, 3, String());
    FNest_TVANeex->SetNest(2, art, 2, 2, tva, 5, Valori.ValDest.SufixTVANeex.Get());
    FNest_TVANeexP->SetNest(2, art, 2, 2, tva, 5, SufixIOPart);
}

// On receipts a value of 3 in column 57 puts one line under reverse charge even when the document
// is not. The other families follow the document.
bool TToolsSold::TaxareInversaLinie()
{
    if (Kind != dkIntrari)
        return TaxareInversaDoc;
    return TaxareInversaDoc || Cod(DTable, 57) == 3;
}

// Both conditions are needed: a VAT rate on the destination stock and a type that keeps the VAT as
// non-exigible. ETVANeex_I asks the same of the intermediate destination.
bool TToolsSold::ETVANeex()
{
    return Valori.ValDest.ProcTVAIn != 0 && Valori.ValDest.TipTVANeex > 0;
}

bool TToolsSold::ETVANeex_I()
{
    return Valori.ValDest_I.ProcTVAIn != 0 && Valori.ValDest_I.TipTVANeex > 0;
}

void TToolsSold::ZeroInitialSursa()
{
    // The intermediate destination belongs to the document, filled once by InitDocument, while
    // everything else in Valori belongs to the line. Clearing it too would lose the intermediate
    // account from the second line on.
    const TValoriDest intermediar = Valori.ValDest_I;
    Valori = TValori{};
    Valori.ValDest_I = intermediar;
}

void TToolsSold::ZeroInitialDest()
{
    Valori.ValDest.CuDescarcare = true;
    Valori.ValDest_I.CuDescarcare = true;
}

void TToolsSold::InitContIntermediar()
{
    if (KConst)
        KConst->GetValDest(Valori.ValDest_I);
    // The rate becomes a fraction, 19 giving 0.19. It is taken from the row DTable stands on when
    // the method is called, and is 0 if there is none.
    Valori.ValDest_I.ProcTVAIn = Val(DTable, iKProcTVA) / 100;
}

bool TToolsSold::ExistaLink(int64_t Cod)
{
    return GetCod(Cod, 0, LinkTable) == Cod;
}

// ---- taxes ----

bool TToolsSold::GetValoriTaxa(const TValoriDest &UnValDest, TTaxaObj *Taxa, double ValExclusa)
{
    // The result tells whether posting may go on, not whether a tax is due: a tax without a code
    // returns true, while a tax code not found or a missing account returns false. Callers pass
    // false upwards to stop the line.
    if (!Taxa || Taxa->Cod == 0)
        return true;
    TDataSet *t = KConst ? KConst->GetNTaxeLuna() : nullptr;
    if (!SetViewToCod(Taxa->Titlu, Taxa->Cod, dynamic_cast<TQlvDBSQLTable *>(t)))
        return false;
    // An exempt document (types 19 to 21 with 1 in column 98), a tax switched off by column 17 and
    // a zero rate all leave here before anything is written to the tax object.
    if (((TipDoc == 19 || TipDoc == 20 || TipDoc == 21) && Cod(MTable, 98) == 1) || Cod(t, 17) != 0 || Val(t, 2) == 0)
        return true;
    Taxa->Proc = Val(t, 2);
    Taxa->StopajLaSursa = Cod(t, 18) == 1;
    const bool acciza = Taxa->eAcciza(), peMiscare = UnValDest.AccizeLaTransfer;
    // Decides by document type which taxes are dropped. Receipts 1, 3, 4, 5 and 9 keep an excise
    // that is withheld at source or charged on movement; 6 and 7 keep it only if charged on
    // movement; type 2 keeps nothing. In the default case taxes are dropped on the issue side
    // alone.
    bool zero;
    switch (TipDoc)
    {
    case 1:
    case 3:
    case 4:
    case 5:
    case 9:
        zero = !acciza || !(Taxa->StopajLaSursa || peMiscare);
        break;
    case 2:
        zero = true;
        break;
    case 6:
    case 7:
        zero = !acciza || !peMiscare;
        break;
    default:
        zero = IOConst == 1 &&
               ((acciza && peMiscare) || (TipDoc == 26 && !(K_AccizeFactAviz && K_AccizeFactAviz->AsBoolean())));
        break;
    }
    if (zero)
        Taxa->Proc = 0;
    if (Taxa->Proc == 0)
        return true;
    Taxa->Calcul = int32_t(Cod(t, 3));
    Taxa->ExclAccize = Cod(t, 8) == 1;
    const String titlu = "Cont " + Taxa->Titlu;
    // The first account is always required. The second is required only when the tax is not
    // withheld at source.
    if (NullValue(titlu, Cod(t, 4)) || (!Taxa->StopajLaSursa && NullValue(titlu, Cod(t, 5))))
        return false;
    // ContEx limits the tax to one type of stock account: 0 means no limit, and 5 taxes only stock
    // of type 5. The -1 is used to match no stock type, so that GetValTaxa returns 0.
    if (TipDoc == 22 && Cod(t, 9) == 1)
        Taxa->ContEx = -1;
    else
        Taxa->ContEx = Cod(t, 6) != 1 ? Cod(t, 7) : 0;
    Taxa->Valoare = GetValTaxa(UnValDest, Taxa, ValExclusa);
    return true;
}

// Computes the amount of one tax for the current line, rounded to 2 decimals. The meaning of
// Calcul depends on the kind of line and on IOConst, so the same code 3 is a share of the markup
// in one branch and an amount per unit in another.
double TToolsSold::GetValTaxa(const TValoriDest &UnValDest, TTaxaObj *Taxa, double ValExclusa)
{
    const double P = Taxa->Proc;
    const int32_t k = Taxa->Calcul;
    if (Taxa->ContEx != 0 && Taxa->ContEx != UnValDest.TipIOArt)
        return 0;
    const TValori &v = Valori;
    double r = 0;
    if (TipLinie == tlStoc && IOConst == 0 && Taxa->StopajLaSursa)
    {
        // A tax withheld at source on a receipt is computed on the source value: code 1 takes it
        // as included, 2 adds it on top, 3 multiplies the quantity by the rate.
        const double V = v.ValSursa;
        r = k == 1 ? V * P / (P + 100) : k == 2 ? V * P / 100 : k == 3 ? v.kCantF * P : 0;
    }
    else if (TipLinie == tlStoc)
    {
        // C is the value at cost and D the value with markup. For 10 units bought at 5 with a
        // markup of 1 each, C is 50 and D is 60.
        double C, D;
        if (IOConst == 0)
        {
            C = v.PUSursa * v.kCantF;
            D = C + v.kAdaosPur * v.kCantF;
        }
        else if (IOConst == 1)
        {
            C = v.ValAchiz;
            D = v.ValSursa;
        }
        else
        {
            C = v.ValAchiz;
            D = C + UnValDest.ValAdaos;
        }
        // Odd codes from 1 to 5 treat the tax as contained in the base, even codes as added to it:
        // at 19, a base of 119 with code 1 and a base of 100 with code 2 both give 19. Codes 1 and
        // 2 use D, 3 and 4 the markup D - C, 5 and 6 the cost C. Code 7 is an amount per unit.
        switch (k)
        {
        case 1:
            r = D * P / (P + 100);
            break;
        case 2:
            r = D * P / 100;
            break;
        case 3:
            r = (D - C) * P / (P + 100);
            break;
        case 4:
            r = (D - C) * P / 100;
            break;
        case 5:
            r = C * P / (P + 100);
            break;
        case 6:
            r = C * P / 100;
            break;
        case 7:
            r = v.kCantF * P;
            break;
        default:
            r = 0;
            break;
        }
    }
    else
    {
        // A line without stock has no cost or markup, so on issues 5 and 6 behave like 1 and 2,
        // and 3 and 4 give nothing. ValExclusa is subtracted here and nowhere else, so stock lines
        // ignore it.
        const double V = v.ValSursa - ValExclusa;
        if (IOConst == 1)
            r = k == 1 || k == 5 ? V * P / (P + 100) : k == 2 || k == 6 ? V * P / 100 : k == 7 ? v.CantSursa * P : 0;
        else
            r = k == 1 ? V * P / (P + 100) : k == 2 ? V * P / 100 : k == 3 ? v.CantSursa * P : 0;
    }
    // The constant AccizeFactAviz splits the codes between two document types: type 20 loses 1, 2
    // and 7 when it is 1, and type 26 loses 3 to 6 when it is on.
    if (TipDoc == 20 && K_AccizeFactAviz && K_AccizeFactAviz->AsInteger() == 1 && (k == 1 || k == 2 || k == 7))
        r = 0;
    if (TipDoc == 26 && K_AccizeFactAviz && K_AccizeFactAviz->AsBoolean() && k >= 3 && k <= 6)
        r = 0;
    return QlvRound(r, 2);
}

bool TToolsSold::TaxaDest(const TValoriDest &D, double ValExclusa)
{
    return GetValoriTaxa(D, Taxa1, ValExclusa) && GetValoriTaxa(D, Taxa2, ValExclusa);
}

bool TToolsSold::DoValoareTaxe()
{
    const TValoriDest &D = Valori.ValDest, &I = Valori.ValDest_I;
    if (TipDoc >= 12 && TipDoc <= 16)
    {
        // These two cases are taxed like a sale. An excise charged on movement is not computed
        // again, and the value held by Acciza is passed on to be left out of the base of the other
        // two taxes.
        if (TipDoc == 16 || (TipDoc == 14 && TaxeDiminuari))
        {
            if (!D.AccizeLaTransfer && !GetValoriTaxa(D, Acciza, 0))
                return false;
            return TaxaDest(D, Acciza->Valoare);
        }
        // a movement between two destinations charged on movement owes the difference of their excises
        if (I.AccizeLaTransfer && !GetValoriTaxa(I, Acciza, 0))
            return false;
        if (D.AccizeLaTransfer)
        {
            // The excise of the intermediate destination is kept aside because the second call
            // writes into the same object. With 30 there and 20 at the final destination the line
            // ends with 10.
            const double tinut = Acciza->Valoare;
            if (!GetValoriTaxa(D, Acciza, 0))
                return false;
            Acciza->Valoare = tinut - Acciza->Valoare;
        }
        return true;
    }
    if (TipDoc == 6 || TipDoc == 23 || TipDoc == 24 || (IOConst != 0 && IOConst != 1))
        return true;
    if (!GetValoriTaxa(D, Acciza, 0))
        return false;
    // Receipts owe the excise at most; Taxa1 and Taxa2 are computed for issues, after the excise
    // because its value is passed to them.
    if (Kind != dkIesiri)
        return true;
    return TaxaDest(D, Acciza->Valoare);
}

void TToolsSold::EmptyTaxeColl(TList *aList)
{
    if (!aList)
        return;
    // The list stores untyped pointers, so the cast must match what was added, or the wrong
    // destructor runs. Going from the end avoids shifting the items that remain.
    for (int i = aList->Count() - 1; i >= 0; --i)
    {
        delete static_cast<TTaxaDVIRec *>(aList->Get(i));
        aList->Delete(i);
    }
}

void TToolsSold::EmptyDVIColl()
{
    for (int i = DVIColl.Count() - 1; i >= 0; --i)
    {
        auto *r = static_cast<TDVILinieRec *>(DVIColl.Get(i));
        // The taxes of a line are freed before the record that holds their list; the other way
        // round they could no longer be reached.
        EmptyTaxeColl(&r->Taxe);
        delete r;
        DVIColl.Delete(i);
    }
    DVIColl.Clear();
}

// ---- markup ----

bool TToolsSold::CheckOperatorPrivilegiat(const String &Den)
{
    // A confirmation is remembered, so the operator is not asked again for each further line with
    // a negative markup. A refusal is not remembered.
    if (OperatorPrivilegiatChecked)
        return true;
    const String tabla = Intrare(Kind)       ? "INTRARI"
                         : Kind == dkInterne ? "TRANSFER"
                         : Kind == dkIesiri  ? "IESIRI"
                                             : "ErrAdaos";
    // Releases the global form on each way out, including a refusal and an exception, and leaves
    // the pointer null for the next user.
    struct Elibereaza
    {
        ~Elibereaza()
        {
            delete FrmPassPers;
            FrmPassPers = nullptr;
        }
    } elibereaza;
    delete FrmPassPers;
    FrmPassPers = new TFrmPassPers(Application);
    if (!FrmPassPers->ExistaPrivilegiati(tabla, "ADAOS", String(), String(), "Negativ la " + Den, true))
        return false;
    if (FrmPassPers->ShowModal() != mrOk)
        return false;
    OperatorPrivilegiatChecked = true;
    return true;
}

// Returns false only when the line must not be posted. Outside an open module, as in the journal
// rebuild, there is nobody to answer a message, so the line is accepted without a check.
bool TToolsSold::ValidareAdaos()
{
    if (!FromModule)
        return true;
    const TValori &v = Valori;
    double dif = 0;
    // Each family measures the markup with its own figures: the unit markup on receipts, the value
    // at the intermediate destination on movements, the price less the cost on issues. Issues that
    // are not sales count as 0.
    if (Intrare(Kind))
        dif = v.kAdaosPur;
    else if (Kind == dkInterne)
        dif = v.ValDest_I.ValAdaos;
    else if (Kind == dkIesiri)
    {
        TField *consumator = MTable ? MTable->FindField("TipConsumator") : nullptr;
        const bool fara = (TipDoc == 19 && consumator && consumator->AsInteger() == 2) || TipDoc == 14 ||
                          TipDoc == 15 || TipDoc == 24;
        dif = fara ? 0 : v.PretAfectat - v.kPUA;
    }
    // Rounding to 6 decimals keeps calculation noise just below zero from being reported as a
    // negative markup.
    dif = QlvRound(dif, 6);
    // a negative price with a negative difference is no negative markup
    if (!(dif < 0 && Semn(dif) != Semn(v.kPU)))
        return true;
    if (Kind == dkIesiri && (TipDoc == 14 || TipDoc == 15 || TipDoc == 23 || TipDoc == 24))
        return true;
    // The comparison relies on dkIesiri standing after the other kinds in the enumeration: those
    // before it use the constant for inputs.
    TConstObj *k = KConst ? (Kind < dkIesiri ? KConst->K_MesajAdaosIn : KConst->K_MesajAdaosOut) : nullptr;
    const int64_t mod = k ? k->AsInteger() : 0;
    TField *fDen = DTable ? DTable->FindField("Denobiect") : nullptr;
    const String den = fDen ? fDen->AsString() : String();
    // The mode controls both steps: 3 gives no message, 2 gives the message and then asks for a
    // privileged operator, and the remaining values warn and accept. Without the constant the mode
    // is 0, a warning.
    if (mod != 3)
    {
        const String cheie = "AdNeg" + IntToStr(CodDocument) + "_" + IntToStr(int64_t(TipDoc));
        const String rand = "(" + IntToStr(int64_t(DTable ? DTable->RecNo() : 0)) + ") Art. " + den;
        MultiLangMsgDlg(
            "<UNIC" + cheie + "UNIC>" +
                MlFormat(Text("mlAiGrijaAdaosNEGATIVS", "Ai grija ! Adaos NEGATIV:##%s"), std::vector<String>{rand}),
            String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
    if (mod != 2 || CheckOperatorPrivilegiat(den))
        return true;
    ValidareDinJurnal = true;
    MsgHolderTrace("Eroare: Adaos negativ: ", " Art. " + den);
    return false;
}

// ---- discounts ----

bool TToolsSold::ArticolRepartizareDiscuount(int64_t CodObiect, int64_t Cont, int64_t CodIO, bool Evaluare)
{
    // Tells whether a line shares in the discount spread over the document. With Evaluare true it
    // judges the row DTable stands on, before any posting, as TotaluriMonetar needs; with false it
    // judges the article and accounts it is given and does not look at the line's details.
    const String tl = Txt(DTable, iTipLinie);
    if (tl == "V")
        return false;
    auto k = [](TConstObj *c) { return c ? c->AsInteger() : int64_t(0); };
    if (!Evaluare)
        return CodObiect != k(K_ArtIncasUlterior) && Cont != k(K_CIntermedCM) && CodIO != k(K_ContIncasareFactura) &&
               !(KConst && KConst->EArtFataDisc(CodObiect));
    const int64_t art = Cod(DTable, iArt);
    if (art == k(K_ArtIncasUlterior) || (KConst && KConst->EArtFataDisc(art)))
        return false;
    if (tl == "S")
        return Cod(DTable, iContServ) != k(K_CIntermedCM);
    // Goods lines are refused as soon as one of their delivery rows uses the account of
    // ContIncasareFactura. Other line types, or a delivery table that is not open, are accepted at
    // this point.
    if (tl != "=" || !L1Table || !L1Table->Active())
        return true;
    const int64_t linie = Cod(DTable, 0), incasare = k(K_ContIncasareFactura);
    bool ia = true;
    const bool cuIndex = !L1Table->IndexFieldNames().isEmpty();
    if (cuIndex)
        L1Table->SetRange({Variant(static_cast<long long>(linie))}, {Variant(static_cast<long long>(linie))});
    for (L1Table->First(); !L1Table->Eof() && ia; L1Table->Next())
        if (Cod(L1Table, 27) == incasare)
            ia = false;
    // L1Table is also used by the rest of the posting, so the range must not outlive the check.
    if (cuIndex)
        L1Table->CancelRange();
    return ia;
}

bool TToolsSold::PerformEndRecord()
{
    // The second step runs only if the discount step succeeded, and a failure of either one is
    // returned to the caller.
    return PasFinalDocument([this] { return CreateDiscJurn(); }) && PasFinalDocument([this] { return Create9Jurn(); });
}

bool TToolsSold::CreateDiscJurn()
{
    const int64_t gSub = SubunitateJurnal;
    // Discounts settled outside the invoice are posted for types 19 and 26, when the header has
    // one of its two discount fields filled and the discount table is open.
    if (isDiscOffInvoice && (TipDoc == 19 || TipDoc == 26) && TipFact != 5 &&
        (Cod(MTable, 110) != 0 || Cod(MTable, 111) != 0) && DiscTable && DiscTable->Active())
    {
        double billBack = 0, direct = 0;
        auto k = [](TConstObj *c) { return c ? c->AsInteger() : int64_t(0); };
        for (DiscTable->First(); !DiscTable->Eof(); DiscTable->Next())
        {
            double v = Val(DiscTable, 6);
            // A discount row without an amount is worked out from the lines already collected: the
            // base times the percentage, so 1000 at 2 gives 20. Article 0 means all articles,
            // while the two discount articles are left out so that a discount is not taken on a
            // discount. Column 9 chooses the second set of values.
            if (v == 0)
            {
                const int64_t art = Cod(DiscTable, 5);
                const bool sec = Cod(DiscTable, 9) != 0;
                double baza = 0;
                for (int i = 0; LiniiColl && i < LiniiColl->Count(); ++i)
                {
                    auto *r = static_cast<TPondereRec *>(LiniiColl->Get(i));
                    if ((art != 0 && r->Cod != art) || r->Cod == k(K_ArtDisc1) || r->Cod == k(K_ArtDisc3) ||
                        (KConst && KConst->ECevaCod(16, r->Cod)))
                        continue;
                    baza += sec ? r->ValoareSec[0] : r->Valoare[0];
                }
                v = baza * Val(DiscTable, 4) / 100;
                // The computed amount is written back into the row only when the document is open
                // in its module; a rebuild uses it without changing its source.
                if (FromModule)
                {
                    DiscTable->Edit();
                    DiscTable->Fields(6)->SetAsFloat(v);
                    DiscTable->Post();
                }
            }
            const int64_t fel = Cod(DiscTable, 3);
            if (fel == 3)
                billBack += v;
            else if (fel == 2)
                direct += v;
        }
        // Sets the partner nest for the given index and then fixes FNest_IOArt on the account it
        // resolves to, so it must run before each PutInBook. It overwrites nests that the lines
        // use, which is acceptable because the lines are finished by then.
        auto cont = [this](int32_t Index)
        {
            FNest_IOPart->SetNest(0, 0, 2, 4, CIOPart, Index, String());
            FNest_IOArt->SetNest(0, 0, 0, 8, GetNest_IOPart()->Cont(), 0, String());
        };
        if (billBack != 0)
        {
            cont(17);
            if (!PutInBook(GetNest_DiscOffF()->Cell, GetNest_IOArt()->Cell, -billBack, Gest, gSub, 0))
                return false;
        }
        if (direct != 0)
        {
            cont(18);
            if (!PutInBook(GetNest_IOArt()->Cell, GetNest_DiscOffC()->Cell, direct, Gest, gSub, 0))
                return false;
        }
    }
    if (TipDoc == 16 && !NewStyleMonetar)
    {
        // Applies when the discount equals the full value with VAT, within 0.001. K is the VAT
        // contained in the discount at the average rate, less the VAT discount recorded. With 100,
        // 19, 119 and 18.99 the rate is 0.19, the contained VAT 19 and K 0.01. The pair of
        // postings moves that difference between VAT and revenue.
        if (ValTot != 0 && std::fabs(ValTot + ValTVATot - ValDiscTot) < 0.001)
        {
            const double r = ValTVATot / ValTot;
            const double K = ValDiscTot * r / (r + 1) - TVADiscTot;
            if (!PutInBook(GetNest_CViramenteInterne()->Cell, GetNest_TVACole()->Cell, -K, Gest, gSub, 0) ||
                !PutInBook(GetNest_CViramenteInterne()->Cell, GetNest_Venit()->Cell, K, Gest, gSub, 0))
                return false;
        }
    }
    else if (TipDoc == 16 && NewStyleMonetar && CasaColl.Count() > 0 && DiscTable && DiscTable->Active())
    {
        for (int c = 0; c < CasaColl.Count(); ++c)
        {
            auto *casa = static_cast<TContNestObj *>(CasaColl.Get(c));
            // The product of s and the weight is always minus its size: 0.6 gives -0.6 and -1
            // gives -1. Receipts and refunds therefore post with the same sign, each for its
            // share.
            const double s = casa->K > 0 ? -1 : 1;
            for (int i = 0; i < DiscTVAColl->Count(); ++i)
            {
                const auto *T = static_cast<TPondereRec *>(DiscTVAColl->Get(i));
                for (int j = 0; j < DiscContColl->Count(); ++j)
                {
                    const auto *V = static_cast<TPondereRec *>(DiscContColl->Get(j));
                    // An account takes part only with the totals of its own VAT code, and only if
                    // the discount table has a row for that code. FindKey also leaves DiscTable on
                    // that row, from which the amounts below are read.
                    if (V->Cod != T->Cod || !DiscTable->FindKey({Variant(static_cast<long long>(T->Cod))}))
                        continue;
                    // Amounts recorded for the code in DiscStornoColl are subtracted from the
                    // discount; with no record nothing is subtracted.
                    const TPondereRec *R = Pondere(DiscStornoColl.get(), T->Cod);
                    const double rV = R ? R->Valoare[0] : 0, rVS = R ? R->ValoareSec[0] : 0;
                    const double c3 = Val(DiscTable, 3), c4 = Val(DiscTable, 4);
                    // The factor spreads the net discount over the accounts of the code. With
                    // 11.9, of which VAT 1.9, and a total of 100 it is -0.1, so an account holding
                    // 60 gets 6 at a till weight of 1. A zero total gives factor 0 and avoids the
                    // division; J2 does the same for the VAT part.
                    const double J1 = T->Valoare[0] != 0 ? -(c3 - c4 - rV) / T->Valoare[0] : 0;
                    FNest_IOArt->SetNest(0, 0, 0, 8, V->Pozitie, 0, String());
                    if (!PutInBook(casa->Cell, FNest_IOArt->Cell, s * casa->K * J1 * V->Valoare[0], Gest, -1, 0))
                        return false;
                    const double J2 = T->ValoareSec[0] != 0 ? -(c4 - rVS) / T->ValoareSec[0] : 0;
                    if (!PutInBook(casa->Cell, FNest_TVACole->Cell, s * casa->K * J2 * V->ValoareSec[0], Gest, -1, 0))
                        return false;
                }
            }
        }
    }
    return true;
}
