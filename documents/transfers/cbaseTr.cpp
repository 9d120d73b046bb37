// The posting object of transfer and price-change notes: per receipt line the destination values, the source
// values with the quantity difference and the mark-ups on both sides, then the entries of the line: the transfer
// proper, the revaluation of a price change, its provision difference and the line's taxes.
#include "documents/transfers/cbaseTr.h"

#include "documents/posting/RangeLinie.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NTvaDB.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Dialogs.h"

#include <cmath>

namespace
{
// Positions of the receipt line (the received stock position).
enum : int
{
    nsParinte = 5,
    nsCantNir = 6,
    nsTipIOArt = 9,
    nsPret = 10,
    nsAdaos = 11,
    nsSupl = 17,
    nsCantFurn = 18,
    nsRotLei = 19,
    nsPUVal = 37,
    nsProvizion = 38,
    nsParitate = 43,
    nsPretAchiz = 51,
    nsProcTVA = 52
};
// Positions of the delivery line (the delivered stock position).
enum : int
{
    lvNirStoc = 5,
    lvPMP = 8,
    lvParitate = 25,
    lvGest = 26,
    lvTipIOArt = 27,
    lvPretInreg = 31,
    lvPretAchiz = 32,
    lvLivrTot = 36,
    lvProvizion = 61
};
// Header positions of the note.
enum : int
{
    trDiferente = 30, // 1: differences on slot 6 (with the revaluation-reserve constant, no entries at all)
    trImobilizari = 40 // odd: differences on slot 10 between fixed-asset types
};

// Prices are divided by the parity and quantities multiplied by it, so an empty one must count as
// 1. With parity 10, a price of 50 and a quantity of 4 become 5 and 40, and the value stays 200.
double Paritate(double p)
{
    return p == 0 ? 1 : p;
}

// The working month: the session's, else the connection's.
TAnLuna LunaLucru(TKConst *k)
{
    // The fallback dereferences k, so callers check KConst before they come here.
    if (g_AnLuna)
        return g_AnLuna->Lucru();
    return {int32_t(k->Connection()->VS.AnLucru), int32_t(k->Connection()->VS.LunaLucru)};
}
} // namespace

void TToolsTransf::ZeroInitialSursa()
{
    TToolsIes::ZeroInitialSursa();
    Valori.ValDest_I = TValoriDest{};
}

// ---- the document ----

bool TToolsTransf::MakeJurnRecs(TDataSet *ErrTable, bool)
{
    bool stop = false;
    InitDocument(stop);
    StopContabilitate = stop;
    bool ok = true;
    if (!stop)
    {
        if (!EsteOperat)
            CurataJurnal();
        else
            ok = Posteaza();
    }
    MesajAbandon(ok, ErrTable);
    return ok;
}

// Walks three levels: the detail rows, the delivery lines of each row through L1Table, and the
// receipt lines of each delivery inside DoLinieStoc. The first failure leaves at once, so the
// closing steps of the document run only when every line went through.
bool TToolsTransf::Posteaza()
{
    if (!DTable || !DTable->Active())
        return false;
    for (DTable->First(); !DTable->Eof(); DTable->Next())
    {
        ZeroInitialSursa();
        CodDetaliuDoc = Cod(DTable, 0);
        CentruCost = Cod(DTable, iCentruCost);
        AnalizaNod = Cod(DTable, iAnalizaNod);
        TRangeLinie livrari(L1Table, Cod(DTable, 0));
        if (TDataSet *t = livrari.Tabela())
            for (; !t->Eof(); t->Next())
            {
                // The buffer is emptied for each delivery line and AddToJurnColl is reached only
                // after all its receipts succeeded, so a delivery that fails half way is not
                // handed on.
                EmptyJurnColl(&BufColl, false);
                if (!DoLinieStoc())
                    return false;
                AddToJurnColl();
            }
    }
    return PerformEndRecord() && SolveJurnal();
}

bool TToolsTransf::PerformEndRecord()
{
    return PasFinalDocument([this] { return Create9Jurn(); });
}

// The order of the three calls matters: the first fills the destination values and the receipt's
// parity, the second needs both to value the source, and the third books the result. A delivery
// without receipts gives true and no entries.
bool TToolsTransf::DoLinieStoc()
{
    TRangeLinie receptii(LTable, Cod(L1Table, 0));
    if (TDataSet *t = receptii.Tabela())
        for (; !t->Eof(); t->Next())
            if (!PreiaDateIntrarePeContIntermediar() || !CalculeazaValoriIesire() || !DoJurnStoc(dkIntrari))
                return false;
    return true;
}

// ---- the values of a receipt line ----

void TToolsTransf::GetDestValues(TDocsKind Tip)
{
    TValori &v = Valori;
    // Both calls for a receipt line pass here. The dkIesiri one still reads ValDest_I and
    // ParitSursa as set around the dkIntrari one, so this reset must leave them alone.
    ZeroInitialDest();
    DataIntrarii = DataDocument;
    DataAchizitie = DataDocument;
    v.GestiuneSursa = 0;
    if (Tip != dkIesiri)
    {
        v.ValDest_I.TipIOArt = Cod(LTable, nsTipIOArt);
        if (KConst)
            KConst->GetValDest(v.ValDest_I);
        v.ValDest_I.InregDiferente = false;
        v.ValDest_I.ProcTVAIn = Val(LTable, nsProcTVA) / 100;
        v.kParit = Paritate(Val(LTable, nsParitate));
        v.kCant = Val(LTable, nsCantNir) * v.kParit;
        v.kCantF = Val(LTable, nsCantFurn) * v.kParit;
        v.kPU = v.kPUA = Val(LTable, nsPret) / v.kParit;
        v.kRotLei = int32_t(Cod(LTable, nsRotLei));
        v.kSupl = 0;
        v.kProvizion = Val(LTable, nsProvizion);
        v.ValDest_I.ValProviz = v.kProvizion * v.kCantF;
        v.ValDest.DifPMP = 0;
        // Spreads the line's extra amount over its units, 30 over 20 units giving 1.5; a zero
        // quantity leaves 0 instead of dividing by zero. The result also goes to SuplRot, because
        // the source branch below sets kSupl back to 0.
        if (v.kCantF != 0)
            v.kSupl = Val(LTable, nsSupl) / v.kCantF;
        v.SuplRot = v.kSupl;
        return;
    }
    const int64_t tot = Cod(L1Table, lvLivrTot);
    if (tot == 0 || GetCod(tot, 0, H1Table) != tot)
        return;
    if (EsteTransfer())
    {
        // The lookup has to find the receipt's header before its receiving unit can be read from
        // HTable. In a transfer Gestiune is thus the destination and GestiuneSursa the place of
        // delivery.
        const int64_t nir = Cod(LTable, 1);
        if (nir != 0 && GetCod(nir, 0, HTable) == nir)
            v.Gestiune = Cod(HTable, 7);
        v.GestiuneSursa = Cod(L1Table, lvGest);
    }
    else
        v.Gestiune = Cod(L1Table, lvGest);
    v.ValDest.TipIOArt = Cod(L1Table, lvTipIOArt);
    if (KConst)
        KConst->GetValDest(v.ValDest);
    // the delivery table is shared with the other families: its rate is found by name; the delivery keeps it in
    // percent, as its stock position does
    v.ValDest.ProcTVAIn = L1Table->FieldByName("ProcTVA")->AsFloat() / 100;
    v.kParit = Paritate(Val(L1Table, lvParitate));
    // Quantities come from the receipt line and use its parity, prices come from the delivery line
    // and use that one's. A receipt of 2 at parity 12 is 24 units, while a delivery price of 60 at
    // parity 6 is 10 per unit.
    v.kCant = Val(LTable, nsCantNir) * v.ParitSursa;
    v.kCantF = Val(LTable, nsCantFurn) * v.ParitSursa;
    v.kPU = Val(L1Table, lvPretInreg) / v.kParit;
    v.AmoMF = v.Amortizare = 0;
    // If both types are fixed assets, the depreciation comes from the card. If only the source is
    // one and MF1Stoc1 is on, the drop in unit purchase price from delivery to receipt counts as
    // depreciation: 1000 against 700 gives 300, and kPUA below becomes 700.
    if (EsteTransfer() && v.ValDest.ContImobilizari)
    {
        if (v.ValDest_I.ContImobilizari)
            v.AmoMF = GetAmortizarecu_Nir1MF1(Cod(LTable, 0));
        else if (KConst && KConst->GetConstObj("MF1Stoc1", true)->AsBoolean())
            v.Amortizare = Val(L1Table, lvPretAchiz) / v.kParit -
                           Val(LTable, nsPretAchiz) / Paritate(Val(LTable, nsParitate));
    }
    v.kPUA = Val(L1Table, lvPretAchiz) / v.kParit - v.Amortizare;
    v.ValDest.DifPMP = 0;
    if (EsteTransfer() && v.ValDest.MG == 3 && v.ValDest_I.MG == 3)
    {
        // "UsePMPTransf" is on unless the firm has set it off
        TConstObj *k = KConst ? KConst->GetConstObj("UsePMPTransf", true) : nullptr;
        const bool pmpTransf = !k || k->AsString().trimmed().isEmpty() || k->AsBoolean();
        const double pmp = Val(L1Table, lvPMP);
        if (pmpTransf && pmp != 0 && Cod(L1Table, lvNirStoc) == Cod(LTable, nsParinte))
        {
            // Computed before kPUA is overwritten, else the difference would be 0. With an average
            // of 12, a purchase price of 10 and 5 units, DifPMP is 10 and both prices become 12.
            v.ValDest.DifPMP = (pmp - v.kPUA) * v.kCantF;
            v.kPU = v.kPUA = pmp;
        }
    }
    v.kRotLei = 2;
    v.kSupl = 0;
    v.kProvizion = Val(L1Table, lvProvizion);
    v.ValDest.ValProviz = v.kProvizion * v.kCantF;
    Gest = v.Gestiune;
}

double TToolsTransf::GetAmortizarecu_Nir1MF1(int64_t CodNirStoc)
{
    if (!KConst)
        return 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(KConst->Connection());
    const TAnLuna l = LunaLucru(KConst);
    // Year and month as one running number, so that a single equality selects the month: March
    // 2024 is 2024 * 12 + 3 = 24291.
    const int64_t luna = int64_t(l.An) * 12 + l.Luna;
    q.SetSQLText("SELECT MF1.AMO FROM <OWNER>.MIFIX1 MF1, <OWNER>.NIRSTOC NS WHERE MF1.CODNIRSTOC = NS.CODNIRSTOC "
                 "AND NS.CODNIRSTOC = " +
                 IntToStr(CodNirStoc) + " AND MF1.ANSTART * 12 + MF1.LUNASTART = " + IntToStr(luna) +
                 " AND NS.CANTNIR = 1");
    q.Open();
    // Only a single matching card counts; none, several or a NULL amount give 0.
    if (q.RecordCount() != 1 || q.Fields(0)->IsNull())
        return 0;
    return q.Fields(0)->AsFloat();
}

bool TToolsTransf::PreiaDateIntrarePeContIntermediar()
{
    TValori &v = Valori;
    GetDestValues(dkIntrari);
    v.CodArt = Cod(DTable, iArt);
    TipLinie = tlStoc;
    FactAviz = DocStorno = Grup = false;
    v.ProcDiscount = 0;
    // The receipt's parity, prices and quantity get fields of their own because the later
    // GetDestValues(dkIesiri) overwrites kParit, kPU and kCant. That call also multiplies by
    // ParitSursa, so it must be set by then.
    v.ParitSursa = Paritate(Val(LTable, nsParitate));
    v.PUSursa = Val(LTable, nsPret) / v.ParitSursa;
    v.PUSursaV = Val(LTable, nsPUVal) / v.ParitSursa;
    v.CantSursa = Val(LTable, nsCantNir) * v.ParitSursa;
    v.CodTVA = Cod(DTable, iCodTVA);
    if (Acciza)
        Acciza->Init(v.CodArt, Cod(DTable, iCodAccize));
    if (Taxa1)
        Taxa1->Init(v.CodArt, Cod(DTable, iCodTaxa1));
    if (Taxa2)
        Taxa2->Init(v.CodArt, Cod(DTable, iCodTaxa2));
    return true;
}

bool TToolsTransf::CalculeazaValoriIesire()
{
    TValori &v = Valori;
    TValoriDest &d = v.ValDest, &di = v.ValDest_I;
    GetDestValues(dkIesiri);
    const double q = v.kCantF;
    if (!EsteTransfer())
    {
        // A price change keeps one accounting type, so the destination becomes a copy of the
        // source. The receipt's provision is saved across the copy, for RezolvaProvizion to
        // compare later.
        const double proviz = di.ValProviz;
        di = d;
        di.ValProviz = proviz;
        if (ReevalAchizUnder)
            v.DeltaValAchiz = q * (v.kPUA - (Val(LTable, nsPret) - Val(LTable, nsAdaos)) / v.kParit);
    }
    else
    {
        // Rounded to 8 decimals so that floating-point residue does not pass for a quantity
        // difference. With 9 against 10 units kDelta is -1: DeltaValAchiz uses its size,
        // DeltaValAchizV keeps the sign.
        v.kDelta = QlvRound(v.kCant - q, 8);
        v.DeltaValAchiz = std::fabs(v.kDelta) * v.PUSursa;
        v.DeltaValAchizV = v.kDelta * v.PUSursaV;
    }
    v.ValInregF = q * v.PUSursa;
    v.ValAchiz = q * v.kPUA;
    v.ValTVAExtern = 0;
    ValoriAdaosSursa(q);
    di.ValAdaos = di.ValTVANeex = di.DeltaAdaos = di.DeltaTVANeex = 0;
    if (!EsteTransfer() && KConst)
    {
        const TAnLuna l = LunaLucru(KConst);
        di.ProcTVAIn = GetProcTVALuna(v.CodTVA, l.An, l.Luna, KConst->Connection()) / 100;
    }
    // Take 10 units at a receipt price of 15 and a purchase price of 10, a rate of 0.25 and 0.5
    // extra cost per unit. The mark-up starts as 150 - 100 = 50. With TipTVANeex 1 the VAT is 150
    // * 0.25 / 1.25 = 30 and 15 remains; with 2 it is 50 * 0.25 / 1.25 = 10 and 35 remains.
    di.ValAdaos = v.ValInregF - v.ValAchiz;
    if (ReevalAchizUnder)
        di.ValAdaos -= v.DeltaValAchiz;
    {
        const double p = di.ProcTVAIn;
        if (di.TipTVANeex == 1)
            di.ValTVANeex = v.ValInregF * p / (p + 1);
        else if (di.TipTVANeex == 2)
            di.ValTVANeex = di.ValAdaos * p / (p + 1);
    }
    di.ValAdaos = di.ValAdaos - di.ValTVANeex - q * v.SuplRot;
    // The mark-up survives if the destination type keeps one or if a price change is to be booked
    // as a revaluation, under ReevalAchizNeg for a negative mark-up alone. DoJurnStoc picks its
    // branch by the same sign, so the two conditions must stay in step.
    const bool pastreaza =
        di.CuAdaos || (!EsteTransfer() && (ReevalAchiz || (ReevalAchizNeg && di.ValAdaos < 0)));
    if (!pastreaza)
        di.ValAdaos = di.ValTVANeex = 0;
    if (!DoValoareTaxe())
        return false;
    if (!EsteTransfer())
    {
        di.DeltaAdaos = di.ValAdaos - d.ValAdaos;
        di.DeltaTVANeex = di.ValTVANeex - d.ValTVANeex;
    }
    return true;
}

// ---- the entries of a receipt line ----

bool TToolsTransf::VerificaPMP()
{
    const TValori &v = Valori;
    if (!EsteTransfer() || v.ValDest.MG != 3 || v.ValDest_I.MG == 3)
        return true;
    // Without KConst the value is 0, which refuses the transfer just as 1 does. 2 asks, with No as
    // the default answer, and other values let it pass.
    const int64_t k = KConst ? KConst->GetConstObj("TRANSFPMP", true)->AsInteger() : 0;
    if (k == 0 || k == 1)
    {
        MultiLangMsgDlg(TextModul("Ml", "mlTransferDinPmpInAltaMetodaDeGestiune",
                                  "Transfer din PMP in alta metoda de gestiune!"),
                        String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    if (k == 2)
        return MultiLangMsgDlg(TextModul("Ml", "mlTransferDinPmpInAltaMetodaDeGestiune",
                                         "Transfer din PMP in alta metoda de gestiune!") +
                                   "?",
                               String(), mtWarning, taCenter, {mbYes, mbNo}, mbNo, 0) == mrYes;
    return true;
}

void TToolsTransf::NesturiDestinatie()
{
    const TValori &v = Valori;
    const int64_t io = v.ValDest_I.TipIOArt;
    FNest_IOArt_I->SetNest(7, 0, 0, 3, io, 2, String());
    FNest_IOArt_I->SetCodBaza(GetNest_IOArt_I()->Cont());
    PeTip(FNest_Div_I, io, 10);
    // Slot 3 is the default. The two exceptions cannot meet, one being for price changes and the
    // other for transfers.
    int32_t dif = 3;
    if (!EsteTransfer() && Cod(MTable, trDiferente) == 1)
        dif = 6;
    else if (EsteTransfer() && v.ValDest.ContImobilizari && v.ValDest_I.ContImobilizari &&
             Cod(MTable, trImobilizari) % 2 == 1)
        dif = 10;
    PeTip(FNest_Dif_I, io, dif);
    PeTip(FNest_Chelt_I, io, 7);
    PeTip(FNest_Venit_I, io, 6);
    FNest_TVANeex_I->SetNest(2, v.CodArt, 2, 2, v.CodTVA, 5, v.ValDest_I.SufixTVANeex.Get());
}

void TToolsTransf::NesturiSursa()
{
    const TValori &v = Valori;
    const int64_t io = v.ValDest.TipIOArt;
    NesturiTip(io, 2);
    if (!EsteTransfer() && Cod(MTable, trDiferente) == 1)
        PeTip(FNest_Dif, io, 6);
    else if (EsteTransfer() && v.ValDest.ContImobilizari)
        PeTip(FNest_Dif, io, 10);
    Nest_TVA_Din_Linie(0);
    // unchargeable-VAT accounts that cannot take an entry go to the side's differences
    const int64_t c999 = GetNest_999()->Cont();
    const bool clasa8 = KConst && KConst->EClasa8(v.ValDest.SimbolIO.Get());
    if (GetNest_TVANeex()->Cont() == c999 || clasa8)
        FNest_TVANeex->Assign(GetNest_Dif()->Cell);
    if (GetNest_TVANeex_I()->Cont() == c999 || (KConst && KConst->EClasa8(v.ValDest_I.SimbolIO.Get())))
        FNest_TVANeex_I->Assign(GetNest_Dif_I()->Cell);
    // Has to come last: for a class 8 source the test above has already put the differences
    // account here, and this replaces it with that of GetNest_999.
    if (clasa8)
        FNest_TVANeex->Assign(GetNest_999()->Cell);
}

bool TToolsTransf::DoJurnStoc(TDocsKind)
{
    TValori &v = Valori;
    if (!VerificaPMP())
        return false;
    NesturiDestinatie();
    NesturiSursa();
    if (EsteTransfer())
    {
        if (!PutInBook(GetNest_IOArt_I()->Cell, GetNest_Suplim()->Cell, v.kCantF * v.SuplRot, Gest, 0, 0) ||
            !ValidareAdaos() || !DoTransfer())
            return false;
    }
    else if (!SkipInregistrari)
    {
        bool ok;
        // One branch books a price change: full revaluation first, then the purchase-price
        // variant, else an ordinary transfer. SkipInregistrari leaves these and the provision out,
        // while the taxes at the end are still booked.
        if (ReevalAchiz || (ReevalAchizNeg && v.ValDest_I.ValAdaos < 0))
            ok = DoReeval();
        else if (ReevalAchizUnder)
            ok = DoReevalUnder();
        else
            ok = DoTransfer();
        if (!ok || !RezolvaProvizion())
            return false;
    }
    return DoLiniiTaxe();
}

bool TToolsTransf::Pr(const TContNestRec &D, const TContNestRec &C, double V)
{
    return PutInBook(D, C, V, Valori.Gestiune, 0, DataIntrarii);
}

bool TToolsTransf::EsteRezultat(const TContNestRec &Cont)
{
    if (!KConst)
        return false;
    const int64_t c = GetCodCont(Cont);
    return c > 0 && KConst->EChelt(KConst->SimbolCont(c), c);
}

int64_t TToolsTransf::ContLinie() const
{
    return Cod(DTable, 10);
}

// Takes the old mark-up and VAT out with negative entries and puts the new ones in. With an old
// mark-up of 20 and a new one of 50, the stock account gets -20 and 50, a net rise of 30. Product
// accounts go another way and end in the class-9 correction.
bool TToolsTransf::DoReeval()
{
    const TValori &v = Valori;
    const TValoriDest &d = v.ValDest, &di = v.ValDest_I;
    const double aOld = d.ValAdaos, tvOld = d.ValTVANeex, aNew = di.ValAdaos, tvNew = di.ValTVANeex;
    const TContNestRec art = GetNest_IOArt()->Cell, dif = GetNest_Dif()->Cell, div = GetNest_Div()->Cell;
    if (d.ContProduse)
        return Pr(art, div, aNew) && Pr(dif, div, -aOld) && Corectie9Predare(aNew);
    if (d.CuAdaos && !Pr(art, dif, -aOld))
        return false;
    if ((d.TipTVANeex == 1 || d.TipTVANeex == 2) && !Pr(art, GetNest_TVANeex()->Cell, -tvOld))
        return false;
    if (const int64_t cont = ContLinie(); cont != 0)
    {
        const TContNestRec linie = MakeNest(0, 0, 0, 8, cont, 0, String());
        // The second entry has the same account on both sides with the opposite sign. After 50 on
        // its credit, -50 on debit and credit leaves the balance as it was, but clears the credit
        // turnover and shows -50 on the debit.
        if (!Pr(art, linie, aNew) || (EsteRezultat(linie) && !Pr(linie, linie, -aNew)))
            return false;
    }
    else
    {
        const TContNestRec venit = GetNest_Venit_I()->Cell;
        if (!Pr(art, venit, aNew) || (EsteRezultat(GetNest_Venit()->Cell) && !Pr(venit, venit, -aNew)))
            return false;
    }
    if (di.TipTVANeex == 1 || di.TipTVANeex == 2)
        return Pr(art, GetNest_TVANeex_I()->Cell, tvNew);
    return true;
}

// Books only the purchase-price difference D. For a type with mark-up, D against the differences
// and -D against the line's or the revenue account leave the stock account unchanged in total;
// without mark-up just the second entry is made.
bool TToolsTransf::DoReevalUnder()
{
    const TValori &v = Valori;
    const TValoriDest &d = v.ValDest;
    const double D = v.DeltaValAchiz;
    const TContNestRec art = GetNest_IOArt()->Cell, dif = GetNest_Dif()->Cell, div = GetNest_Div()->Cell;
    if (d.ContProduse)
        return Pr(art, div, D) && Pr(dif, div, -D) && Corectie9Predare(D);
    if (d.CuAdaos && !Pr(art, dif, D))
        return false;
    if (const int64_t cont = ContLinie(); cont != 0)
    {
        const TContNestRec linie = MakeNest(0, 0, 0, 8, cont, 0, String());
        return Pr(art, linie, -D) && (!EsteRezultat(linie) || Pr(linie, linie, D));
    }
    const TContNestRec venit = GetNest_Venit_I()->Cell;
    return Pr(art, venit, -D) && (!EsteRezultat(GetNest_Venit()->Cell) || Pr(venit, venit, D));
}

bool TToolsTransf::Corectie9Predare(double V)
{
    const TValori &v = Valori;
    if (CentruCost == 0 && KConst)
    {
        const int64_t cont = KConst->GetContIOArt(v.ValDest.TipIOArt, "Diverse");
        int64_t centru = 0;
        KConst->BagaCodCentru(DTable, Cod(DTable, iArt), cont, v.Gestiune, 6, centru, 0);
        // Read back from the row, so what counts is the field in DTable and not the local centru.
        CentruCost = Cod(DTable, iCentruCost);
        if (!FromModule && CentruCost != 0)
            KConst->CC_UpdateTable("TRANSF1", "CodTRANSF1", Cod(DTable, 0), CentruCost);
    }
    if (CentruCost == 0 || !KConst)
        return true;
    const int64_t cont9 = GetCod(v.Gestiune, 8, KConst->GetNGest());
    return PutInBook(MakeNest(0, 0, 0, 8, cont9, 0, String()), GetNest_DecontP9()->Cell, V, v.Gestiune, 0, 0);
}

bool TToolsTransf::RezolvaProvizion()
{
    const TValori &v = Valori;
    // Booked with the sign turned, as destination less source: 5 at the source and 8 at the
    // destination make d -3 and an entry of 3. Equal provisions make no entry.
    const double d = v.ValDest.ValProviz - v.ValDest_I.ValProviz;
    if (d == 0)
        return true;
    const int64_t io = v.ValDest.TipIOArt;
    return PutInBook(MakeNest(0, 0, 0, 3, io, 24, String()), MakeNest(0, 0, 0, 3, io, 23, String()), -d,
                     v.GestiuneSursa, 0, 0);
}
