// The posting object of output documents: stock, customer, custody and tax entries of each delivery row, the
// service and discount lines, invoices for earlier delivery notes and the transfer of a row between management
// units and article types.
#include "documents/posting/cbaseIes.h"

#include "integrations/EvaluareTVA.h"

#include "sales/creditnotes/NNoteCreditDB.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <vector>

namespace
{
// Fixes the module name "Ml", so callers give just the key of the text and its default wording.
String Text(const char *Nume, const char *Implicit)
{
    return TextModul("Ml", Nume, Implicit);
}

// Shows the message and returns; it doesn't stop the posting. The caller has to return false
// itself, as DoJurnStoc does after each of its two messages.
void Eroare(const String &Msg)
{
    MultiLangMsgDlg(Msg, Text("mlAtentie", "Atentie!"), mtError, taCenter, {mbOK}, mbOK, 0);
}

// Stand-in: assets (GetValRamasaMF): the remaining value of a fixed asset; its stock value stands for it
double ValRamasaMF(double ValStoc)
{
    return ValStoc;
}
} // namespace

// ---- shared forms ----

bool TToolsIes::AvizCustodie() const
{
    // Column 59 of the master row is read for kind 20 alone, and the values 1 and 2 both count as
    // custody.
    if (TipDoc != 20)
        return false;
    const int64_t k = Cod(MTable, 59);
    return k == 1 || k == 2;
}

// Points the nest at column Col of the article type's record, with no base and no suffix.
// NesturiTip shows the use: the same type with columns 10, 3, 4, 5 and 9 gives five different
// accounts.
void TToolsIes::PeTip(TContNestObj *n, int64_t TipIOArt, int32_t Col)
{
    n->SetNest(0, 0, 0, 3, TipIOArt, Col, String());
}

// Here the code passed is itself the account, marked by kind 8, so no table column takes part.
// ContDisc and CSuplim are set this way.
void TToolsIes::Literal(TContNestObj *n, int64_t Cont)
{
    n->SetNest(0, 0, 0, 8, Cont, 0, String());
}

// No master table, no such column and a null value all give 0. With 0, CheckCentreCostBC passes 1
// on, because it adds one, and the test for 4 in DoLinieServiciu fails.
int64_t TToolsIes::TipTranzactie() const
{
    // named: the output header keeps no transaction kind at a fixed position
    TField *f = MTable ? MTable->FindField("TipTranzactie") : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// Sets up the account nests of one article type. The caller chooses just the stock column:
// DoJurnStoc passes 2, DoAvizCustodie passes 2 or 11. The other columns are fixed.
void TToolsIes::NesturiTip(int64_t TipIOArt, int32_t ColStoc)
{
    FNest_IOArt->SetNest(7, 0, 0, 3, TipIOArt, ColStoc, String());
    // The nest's own account becomes its base code, so it has to be resolved after SetNest. In the
    // other order the base would come from the row handled before.
    FNest_IOArt->SetCodBaza(GetNest_IOArt()->Cont());
    PeTip(FNest_Div, TipIOArt, 10);
    PeTip(FNest_Dif, TipIOArt, 3);
    PeTip(FNest_Chelt, TipIOArt, 4);
    PeTip(FNest_Venit, TipIOArt, 5);
    PeTip(FNest_DifVal, TipIOArt, 9);
    Literal(FNest_Suplim, CSuplim);
}

// Short form for entries that name no subunit: it passes -1 where PeSubunitati passes a real one.
bool TToolsIes::Pb(TContNestObj *D, TContNestObj *C, double V, int64_t aGest, double DataCurs)
{
    return PutInBook(D->Cell, C->Cell, V, aGest, -1, DataCurs);
}

// Books one entry, or two when the stock side belongs to another subunit than the journal. Latura
// 1 puts the debit account in the slave subunit, any other value the credit account. With Latura 2
// and 100, D is debited against doc in the journal's subunit and slave against C in the other,
// both for 100, so each subunit balances by itself. SubunitSlave and GestSlave must already
// describe the right unit, which is why callers run InitSubunitSlave first.
bool TToolsIes::PeSubunitati(int Latura, TContNestObj *D, TContNestObj *C, double V, int64_t aGest)
{
    const bool split = KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean() && SubunitSlave != 0 &&
                       SubunitSlave != SubunitateJurnal;
    if (!split)
        return PutInBook(D->Cell, C->Cell, V, aGest, SubunitateJurnal, 0);
    TContNestObj *slave = GetNest_IOFilSlave(), *doc = GetNest_IOFilDoc();
    // A slave subunit without a management unit of its own falls back to the one passed in.
    const int64_t gs = GestSlave != 0 ? GestSlave : aGest;
    if (Latura == 1)
        return PutInBook(D->Cell, slave->Cell, V, gs, SubunitSlave, 0) &&
               PutInBook(doc->Cell, C->Cell, V, aGest, SubunitateJurnal, 0);
    return PutInBook(D->Cell, doc->Cell, V, aGest, SubunitateJurnal, 0) &&
           PutInBook(slave->Cell, C->Cell, V, gs, SubunitSlave, 0);
}

bool TToolsIes::Reducere(TContNestObj *Part, double V, int64_t aGest)
{
    // a discount of nothing asks for no account
    if (V == 0)
        return true;
    // The discount nest is loaded here, so callers need not prepare it. An expense account takes
    // the debit with the sign turned: V of -10 debits the discount and credits the partner with
    // 10. Any other account is credited for -10 against the partner, which lowers the partner's
    // balance by the same 10.
    Literal(FNest_Disc, ContDisc);
    TContNestObj *disc = GetNest_Disc();
    return KConst && KConst->EChelt(disc->AsSimbolCont(), disc->Cont()) ? Pb(disc, Part, -V, aGest)
                                                                       : Pb(Part, disc, V, aGest);
}

// ---- the values of a delivery row ----

// The firm's VAT rate whose band holds the VAT over the value; Rata (truncated) when the value is 0.
int32_t TToolsIes::ProcTVAEvaluat(double V, double TVA, double Rata) const
{
    // The fallback rate is cut to whole percent before it is offered to the evaluation, so 19.6
    // goes in as 19.
    const int64_t r = int64_t(std::trunc(Rata));
    // Rounding comes before the truncation so that a result such as 18.9999999 ends as 19 and not
    // as 18. Without an evaluator the fallback rate itself is returned.
    return int32_t(std::trunc(QlvRound(double(TVAEval ? TVAEval->EvaluareProcTVA(1, 0, V, TVA, r) : r), 0)));
}

// Takes this row's part of a distributed discount. In the new style it just records the row as a
// weight under its VAT rate and account, changes no amount and returns 0. Otherwise it lowers the
// VAT passed by reference and the unit price, adds both reductions to the document totals and
// returns the value taken off.
double TToolsIes::DiscountRepartizat(double &TVA, double Cant, int64_t Cont)
{
    TValori &v = Valori;
    if (NewStyleMonetar)
    {
        // A zero price gives no weight, which also keeps the rate calculation from dividing by
        // zero.
        if (v.PUSursa != 0)
        {
            const int32_t rata = ProcTVAEvaluat(v.PUSursa, v.TVASursaUnit, v.TVASursaUnit * 100 / v.PUSursa);
            BagaPondereDisc(0, int16_t(rata), Cont, v.PUSursa * Cant, v.TVASursaUnit * Cant);
            MsgHolderTrace(IntToStr(int64_t(rata)) + "% Cont " + IntToStr(Cont),
                           " = " + FloatToStr(v.PUSursa * Cant) + "/" + FloatToStr(v.TVASursaUnit * Cant));
        }
        return 0;
    }
    if (CoefTVADisc != 0)
    {
        const double nou = (1 - CoefTVADisc) * TVA;
        TVADisc += TVA - nou;
        TVA = nou;
    }
    double X = 0;
    if (CoefDisc != 0)
    {
        // With CoefDisc 0.1, a price of 50 and kCant 2 the new price is 45 and X is 10. X has to
        // be computed before PUSursa is overwritten, since it needs the old price.
        const double nou = (1 - CoefDisc) * v.PUSursa;
        X = v.kCant * (v.PUSursa - nou);
        ValDisc += X;
        v.PUSursa = nou;
    }
    return X;
}

// Rebuilds price, value and VAT from the row's own columns, so a later discount starts from known
// figures. The column price contains VAT: with rate and parity 1, a price of 119, quantity 2 and
// VAT 38, the value goes from 238 to 200 and the unit price ends at 100. With quantity 0 the
// division is skipped and the price keeps its VAT. A parity of 0 counts as 1.
void TToolsIes::ReloadPUSursa()
{
    TValori &v = Valori;
    const double parit = v.ParitSursa != 0 ? v.ParitSursa : 1;
    v.PUSursaV = Val(DTable, iPUSursaV) / parit;
    v.PUSursa = CursDoc * Val(DTable, iPUSursa) / parit;
    v.ValSursa = v.PUSursa * v.CantSursa;
    v.TVASursa = Val(DTable, iTVASursa) * CursDoc;
    v.ValSursa -= v.TVASursa;
    if (v.CantSursa != 0)
        v.PUSursa = v.ValSursa / v.CantSursa;
}

// Computes all amounts of a delivery row that DoJurnStoc and the methods below it book. The order
// matters: quantity sign, VAT, price discount, sale value, line discount, purchase value, markup.
// Each step reads results of earlier ones.
bool TToolsIes::GetStocValues(TDocsKind Tip)
{
    TValori &v = Valori;
    GetDestValues(Tip);
    // The sign is turned before anything is multiplied by kCant, so the values derived below from
    // the quantity follow it.
    if (v.LinieStorno && Tip == dkIntrari)
    {
        v.kCant = -v.kCant;
        v.kCantF = -v.kCantF;
    }
    v.ValTVAExtern = 0;
    // When the whole source quantity is used, the row's own VAT is taken as it stands; multiplying
    // the unit VAT back could differ in the last decimals. A partial or converted quantity uses
    // unit VAT times kCant, rounded to 8 decimals. Custody notes and kinds 23 and 24 keep 0.
    if (!AvizCustodie() && TipDoc != 23 && TipDoc != 24)
        v.ValTVAExtern = v.CantSursa != v.kCant ? QlvRound(v.kCant * v.TVASursaUnit, 8) : v.TVASursa;

    double X = 0;
    if (TipDoc == 16)
    {
        const double discPret = Val(DTable, iValDiscPret);
        if (discPret != 0)
        {
            ReloadPUSursa();
            const double pret = Val(DTable, iPUSursa), cant = Val(DTable, iCantSursa), tva = Val(DTable, iTVASursa);
            double parit = Val(DTable, iParitSursa);
            if (parit == 0)
                parit = 1;
            // V is the part of the gross price that is VAT. With price 119, quantity 2 and VAT 38
            // it is 38/238. A gross discPret of 23.8 then splits into 3.8 VAT and 20 net; for
            // kCant 2 and parity 1 the unit price gains 10 and ValTVAExtern gains 3.8. Zero
            // quantities are tested before each division.
            const double pc = pret * cant;
            const double V = pc != 0 ? tva / pc : 0;
            double disc = 0, discTVA = 0;
            if (cant != 0)
            {
                const double share = v.kCant / (cant * parit);
                disc = discPret * share;
                discTVA = discPret * V * share;
                if (v.kCant != 0)
                    v.PUSursa += (disc - discTVA) / v.kCant;
                v.ValTVAExtern += discTVA;
            }
            if (NewStyleMonetar)
            {
                // Here the rate is measured over the net value, 38 over 200 giving 19, unlike V
                // above, which is measured over the gross one.
                const double r = pc - tva != 0 && pc != 0 ? std::trunc(tva / (pc - tva) * 100) : 0;
                const int32_t rata = ProcTVAEvaluat(disc - discTVA, discTVA, r);
                BagaPondereX(DiscStornoColl.get(), 0, rata, 0, disc - discTVA, discTVA);
                MsgHolderTrace(IntToStr(int64_t(rata)) + "% ", FloatToStr(disc - discTVA) + "/" + FloatToStr(discTVA));
            }
        }
        else if (ArticolRepartizareDiscuount(Cod(L1Table, 28), Cod(L1Table, 27), -1, false) && v.kCant > 0)
        {
            // The reload must come before the distribution. In the other order it would write the
            // full price back over the reduced one.
            ReloadPUSursa();
            X = DiscountRepartizat(v.ValTVAExtern, v.kCant, v.ValDest.ContVenit);
        }
    }

    v.ValInregF = v.kCant * v.PUSursa;
    if (CuDiscount && v.ProcDiscount != 0)
    {
        // The discount carries the sign of ProcDiscount: -0.1 on 200 gives -20. When it is kept in
        // the article, ValInregF becomes 180 and the separate amounts are cleared, so
        // DoInregistrariClient doesn't book them a second time. Otherwise the sale stays at 200
        // and the discount goes to the document totals and to an entry of its own. VDiscLinie and
        // VTVADiscLinie grow in both cases.
        v.VDiscX = QlvRound(v.ValInregF * v.ProcDiscount, 8);
        v.VTVADiscX = TVA0Discount ? 0 : QlvRound(v.ValTVAExtern * v.ProcDiscount, 8);
        VDiscLinie += v.VDiscX;
        VTVADiscLinie += v.VTVADiscX;
        if (ConstantaPusa(K_DiscPeArticol))
        {
            v.ValInregF += v.VDiscX;
            v.ValTVAExtern += v.VTVADiscX;
            v.VDiscX = v.VTVADiscX = 0;
        }
        else
        {
            ValDisc += v.VDiscX;
            TVADisc += v.VTVADiscX;
        }
    }

    TValoriDest &d = v.ValDest;
    // ValAchiz has to be set first, because ValoriAdaosSursa reads it both as the starting value
    // and to work out the markup.
    v.ValAchiz = v.kCant * v.kPUA;
    ValoriAdaosSursa(v.kCant);
    const double p = d.ProcTVAIn;
    if (d.InregDiferente && !PrinIntermediar)
    {
        // X puts the distributed discount back, so the difference is measured from the
        // undiscounted sale. With ValInregF 90, X 10 and ValInreg 80 the markup difference is 20.
        d.DeltaAdaos = v.ValInregF + X - v.ValInreg;
        if (d.TipTVANeex == 1 || d.TipTVANeex == 2)
            d.DeltaTVANeex = d.DeltaAdaos * p;
    }

    TValoriDest &di = v.ValDest_I;
    // Cleared first, so that a type with markup and differences switched off is left with zeros.
    di.ValAdaos = di.ValTVANeex = di.DeltaAdaos = di.DeltaTVANeex = 0;
    if (PrinIntermediar)
    {
        const double pi = di.ProcTVAIn;
        if (di.CuAdaos)
        {
            if (AvizCustodie())
            {
                di.ValAdaos = v.kCant * v.PUSursa - v.ValAchiz;
                if (di.TipTVANeex == 1)
                    di.ValTVANeex = v.kCant * v.PUSursa * pi;
                else if (di.TipTVANeex == 2)
                    di.ValTVANeex = di.ValAdaos * pi;
            }
            else
            {
                // When the destination type carries markup, its VAT has already been taken out of
                // ValAdaos and ValInreg. The intermediary's VAT is therefore put on top with pi
                // and not extracted: a net 100 at 0.19 gives 19.
                di.ValAdaos = d.ValAdaos;
                if (di.TipTVANeex == 1)
                    di.ValTVANeex = v.ValInreg * pi;
                else if (di.TipTVANeex == 2)
                    di.ValTVANeex = di.ValAdaos * pi;
            }
        }
        if (di.InregDiferente)
        {
            di.DeltaAdaos = v.ValInregF + X - v.ValInreg;
            if (di.TipTVANeex == 1 || di.TipTVANeex == 2)
                di.DeltaTVANeex = di.DeltaAdaos * pi;
        }
    }
    // The markup check runs first and the taxes are computed only if it passes, so a refused row
    // doesn't reach DoValoareTaxe.
    const bool adaos = ValidareAdaos();
    return adaos && DoValoareTaxe();
}

// Splits the stock value of a row into cost, markup and the VAT held inside the price. Without
// markup the stock value is simply the cost and the four other amounts are zero. ValAchiz must
// already be set.
void TToolsIes::ValoriAdaosSursa(double Cant)
{
    TValori &v = Valori;
    TValoriDest &d = v.ValDest;
    v.ValInreg = v.ValAchiz;
    d.ValAdaos = d.ValTVANeex = d.DeltaAdaos = d.DeltaTVANeex = 0;
    if (!d.CuAdaos)
        return;
    const double p = d.ProcTVAIn;
    v.ValInreg = Cant * v.kPU;
    d.ValAdaos = v.ValInreg - v.ValAchiz;
    // p / (p + 1) extracts VAT from an amount that contains it. With kPU 119, quantity 1, cost 80
    // and p 0.19, type 1 takes it from the whole price: 19. Type 2 takes it from the markup of 39:
    // about 6.23.
    if (d.TipTVANeex == 1)
        d.ValTVANeex = v.ValInreg * p / (p + 1);
    else if (d.TipTVANeex == 2)
        d.ValTVANeex = d.ValAdaos * p / (p + 1);
    // The VAT leaves both figures, so cost, markup and VAT add up to the stock price again: 80 +
    // 20 + 19 = 119 for type 1.
    v.ValInreg -= d.ValTVANeex;
    d.ValAdaos -= d.ValTVANeex;
}

// ---- the stock journal of a delivery row ----

bool TToolsIes::DoJurnStoc(TDocsKind Tip)
{
    // Books a stock row in four stages: compute the values, point the nests at the accounts of
    // both article types, correct those nests for special document kinds, and only then write
    // entries. The corrections are order dependent, because later ones replace earlier ones and
    // read nests already set. The first failure returns false and nothing further is booked for
    // the row.
    TValori &v = Valori;
    if (!GetStocValues(Tip))
        return false;
    MakePart();
    FaraTVACole = FaraTVADed = false;
    const bool custodie = AvizCustodie();

    // the intermediary article type
    const int64_t ioI = v.ValDest_I.TipIOArt;
    FNest_IOArt_I->SetNest(7, 0, 0, 3, ioI, 2, String());
    FNest_IOArt_I->SetCodBaza(GetNest_IOArt_I()->Cont());
    PeTip(FNest_Div_I, ioI, 10);
    PeTip(FNest_Chelt_I, ioI, 4);
    FNest_TVANeex_I->SetNest(2, v.CodArt, 2, 2, v.CodTVA, 5, v.ValDest_I.SufixTVANeex.Get());
    const int64_t k_imob = K_CVenitImobCorp ? K_CVenitImobCorp->AsCont() : 0;
    if (PrinIntermediar || TipDoc != 14 || Cod(DTable, 58) <= 0)
    {
        PeTip(FNest_Venit_I, ioI, 5);
        PeTip(FNest_Dif_I, ioI, 3);
    }
    else
    {
        // Without an intermediary unit these two nests are free, so a kind 14 row with a positive
        // column 58 borrows them: one gets the same column 4 as the expense nest, the other the
        // account of K_CVenitImobCorp. DoConsum tests the same condition and books through the
        // pair.
        PeTip(FNest_Dif_I, v.ValDest.TipIOArt, 4);
        FNest_Venit_I->SetNest(1, K_CVenitImobCorp ? K_CVenitImobCorp->Cod : 0, 0, 8, k_imob, 0, String());
    }

    // the destination article type
    const int64_t io = v.ValDest.TipIOArt;
    NesturiTip(io, 2);
    Nest_TVA_Din_Linie(0);
    if (TipDoc == 20)
        FNest_TVACole->Assign(GetNest_TVANeexP()->Cell);
    if (CuDiscount)
        Literal(FNest_Disc, ContDisc);

    const String simbol = v.ValDest.SimbolIO.Get();
    const int64_t cont999 = GetNest_999()->Cont();
    // VAT whose account resolves to the 999 account, or that belongs to a class 8 article, has no
    // account of its own here and is sent to the price difference account. The intermediary gets
    // the same treatment below. For class 8 stock this is replaced by 999 a little further on.
    if (GetNest_TVANeex()->Cont() == cont999 || (KConst && KConst->EClasa8(simbol)))
        FNest_TVANeex->Assign(GetNest_Dif()->Cell);
    if (PrinIntermediar &&
        (GetNest_TVANeex_I()->Cont() == cont999 || (KConst && KConst->EClasa8(v.ValDest_I.SimbolIO.Get()))))
        FNest_TVANeex_I->Assign(GetNest_Dif_I()->Cell);

    const bool clasa8 = KConst && KConst->EClasa8(simbol);
    if (clasa8)
    {
        if (IOConst == 0)
            FNest_IOPart->Assign(GetNest_999()->Cell);
        // The column is looked up just for custody-capable notes of kind 20 posted from the
        // module; otherwise the pointer stays null and the check is passed over. A class 8 stock
        // account needs a custody line and a custody line needs a class 8 account. Either mismatch
        // shows a message and stops the row before any entry is written.
        TField *ci = FromModule && TipDoc == 20 && DTable ? DTable->FindField("CustodieIntrare") : nullptr;
        if (ci && ci->AsInteger() == 1 && DTableEsteClasa8 == 0)
        {
            Eroare(MlFormat(Text("mlLiniaDeDocumentTrebuieSaFieDeTipCUSTODIEPentruS",
                                 "Linia de document trebuie sa fie de tip CUSTODIE pentru %s"),
                            {simbol}));
            return false;
        }
        FNest_TVANeex->Assign(GetNest_999()->Cell);
    }
    else if (FromModule && TipDoc == 20 && DTableEsteClasa8 == 1)
    {
        Eroare(MlFormat(Text("mlLiniaDeTipCUSTODIENuPoateReceptionaPeS",
                             "Linia de tip CUSTODIE nu poate receptiona pe  %s"),
                        {simbol}));
        return false;
    }
    if (IOConst == 0 && (ImportTemporar || AmanareTVA) && KConst && !KConst->EClasa8(GetNest_TVADed()->AsSimbolCont()))
        PeTip(FNest_TVADed, io, 2);
    if (TipDoc == 23)
    {
        // For kind 23 the discharge has the partner opposite the stock, or 999 for class 8 stock,
        // so both the expense and the production nest are pointed there.
        const TContNestRec r = clasa8 ? GetNest_999()->Cell : GetNest_IOPart()->Cell;
        FNest_Chelt->Assign(r);
        FNest_Div->Assign(r);
    }
    // FNest_CorespTVA is the account facing the collected VAT. Normally that is the partner; under
    // reverse charge the partner owes no VAT, so the opposite VAT account takes the place.
    if (!TaxareInversaLinie())
        FNest_CorespTVA->Assign(GetNest_IOPart()->Cell);
    else
        FNest_CorespTVA->Assign(IOConst != 0 ? GetNest_TVADed()->Cell : GetNest_TVACole()->Cell);
    // This runs after the rule that sends deductible VAT to column 2, so for postponed VAT the
    // setting made here is the one that stays.
    if (AmanareTVA)
        FNest_TVADed->Assign(GetNest_TVANeex()->Cell);
    // An instalment invoice that doesn't post VAT itself either suppresses the deductible side,
    // which TVAClient then treats as done, or sends it to the account of GetNest_TVANeexP.
    if (FacturaRate && !DoTVA)
    {
        if (TaxareInversaLinie())
            FaraTVADed = true;
        else
            FNest_TVADed->Assign(GetNest_TVANeexP()->Cell);
    }

    // the entries
    if (!DoProvizion())
        return false;
    // Kind 24 uses the partner code as the receiving management unit, so the slave subunit is set
    // from it before anything is booked. No collected VAT arises, and a type without a production
    // account falls back on its expense account.
    if (TipDoc == 24)
    {
        v.Gestiune = CodPart;
        InitSubunitSlave(CodPart);
        PeTip(FNest_IOPart, io, 4);
        FaraTVACole = true;
        if (GetNest_Div()->Cont() <= 0)
            FNest_Div->Assign(GetNest_Chelt()->Cell);
        if (GetNest_Div_I()->Cont() <= 0)
            FNest_Div_I->Assign(GetNest_Chelt_I()->Cell);
    }
    // A partner account, where there is one, takes over as the counterpart of the consumption for
    // both article types. If it is missing, the production account stays, or the expense account
    // where that is missing too.
    if (TipDoc == 14 || TipDoc == 15)
    {
        if (GetNest_IOPart()->Cont() > 0)
        {
            FNest_Div->Assign(GetNest_IOPart()->Cell);
            FNest_Div_I->Assign(GetNest_IOPart()->Cell);
        }
        else
        {
            if (GetNest_Div()->Cont() <= 0)
                FNest_Div->Assign(GetNest_Chelt()->Cell);
            if (GetNest_Div_I()->Cont() <= 0)
                FNest_Div_I->Assign(GetNest_Chelt_I()->Cell);
        }
        FNest_Chelt->Assign(GetNest_IOPart()->Cell);
    }
    if (PrinIntermediar)
    {
        if (!DoTransfer())
            return false;
        // The transfer must be finished before this copy, since it needs the source type and the
        // intermediary type side by side. Afterwards the intermediary takes the destination's
        // place, and the entries below discharge the stock from there.
        v.ValDest = v.ValDest_I;
        FNest_IOArt->Assign(GetNest_IOArt_I()->Cell);
        FNest_Dif->Assign(GetNest_Dif_I()->Cell);
        // Kind 23 keeps the partner or 999 set earlier in these two nests; overwriting them would
        // lose the counterpart of the return.
        if (TipDoc != 23)
        {
            FNest_Chelt->Assign(GetNest_Chelt_I()->Cell);
            FNest_Div->Assign(GetNest_Div_I()->Cell);
        }
        FNest_Venit->Assign(GetNest_Venit_I()->Cell);
        FNest_TVANeex->Assign(GetNest_TVANeex_I()->Cell);
    }
    if (custodie)
    {
        // With an intermediary unit the transfer has already moved the custody goods, so just the
        // taxes remain. Without one, the stock is consumed into the account from column 11 of the
        // article type.
        if (!PrinIntermediar)
        {
            PeTip(FNest_IOPart, v.ValDest.TipIOArt, 11);
            const TContNestRec r = GetNest_IOPart()->Cell;
            FNest_Chelt_I->Assign(r);
            FNest_Chelt->Assign(r);
            FNest_Div->Assign(r);
            InitSubunitSlave(Gest);
            if (!DoConsum(false, Gest))
                return false;
        }
    }
    else if (TipDoc == 14 || TipDoc == 15 || TipDoc == 24)
    {
        // without an intermediary unit the row has no intermediary type: the destination's expense account serves
        PeTip(FNest_Chelt_I, PrinIntermediar ? v.ValDest_I.TipIOArt : v.ValDest.TipIOArt, 8);
        const int64_t g = TipDoc == 24 ? v.Gestiune : Gest;
        InitSubunitSlave(g);
        if (!DoConsum(TipDoc == 15, g))
            return false;
    }
    else
    {
        if (DTableEsteClasa8 == 0 && !DoInregistrariClient())
            return false;
        // Kind 23 rows accepted by EMifix or EObInv are discharged even when their type has
        // CuDescarcare off.
        const bool mifix =
            TipDoc == 23 && KConst && (KConst->EMifix(v.ValDest.CIOArt) || KConst->EObInv(v.ValDest.CIOArt));
        if ((v.ValDest.CuDescarcare || mifix) && !DoDescarcareG())
            return false;
    }
    return DoLiniiTaxe();
}

// Books the provision that goes with the moved quantity, and nothing when the unit provision is 0.
// For kCant 2 and a unit provision of 5 the amount is 10. Kind 15 debits position 24 against 23
// with 10, kind 23 uses the same pair with -10, and other kinds debit 23 against 25. DoJurnStoc
// calls it before the transfer, while ValDest still describes the source type.
bool TToolsIes::DoProvizion()
{
    const TValori &v = Valori;
    if (v.kProvizion == 0)
        return true;
    const double val = v.kCant * v.kProvizion;
    const int64_t io = v.ValDest.TipIOArt;
    auto poz = [&](int32_t p) { return MakeNest(0, 0, 0, 3, io, p, String()); };
    if (TipDoc == 23)
        return PutInBook(poz(24), poz(23), -val, Gest, -1, 0);
    if (TipDoc == 15)
        return PutInBook(poz(24), poz(23), val, Gest, -1, 0);
    return PutInBook(poz(23), poz(25), val, Gest, -1, 0);
}

// Books the excise and the two other taxes, each as position 5 against position 4 of its own nest.
// A tax that is absent or withheld at source is skipped. TotalAccize grows with the excise even
// when no entry is made for it.
bool TToolsIes::DoLiniiTaxe()
{
    InitSubunitSlave(Valori.Gestiune);
    if (Acciza)
        TotalAccize += Acciza->Valoare;
    for (TTaxaObj *t : {Acciza, Taxa1, Taxa2})
        if (t && !t->StopajLaSursa && !PutInBook(t->Nest(5), t->Nest(4), t->Valoare, Valori.Gestiune, -1, 0))
            return false;
    return true;
}

// ---- stock leaving without a sale ----

void TToolsIes::CheckCentreCostBC(bool Salveaza)
{
    if (!KConst)
        return;
    const int64_t cont = KConst->GetContIOArt(Valori.ValDest.TipIOArt, "Cheltuieli");
    KConst->BagaCodCentru(DTable, Cod(DTable, 7), cont, CodPart, int32_t(TipTranzactie()) + 1, CentruCost,
                          0);
    // Written back to the row just on request; DoConsum asks for it when the document isn't posted
    // from the module.
    if (Salveaza)
        KConst->CC_UpdateTable("IESIRI1", "CodIes1", Cod(DTable, 0), CentruCost);
}

// Books stock that leaves without a customer, or comes back when Invers is set. Cost goes first
// through the class 9 accounts, then through the stock entries, then markup and held VAT follow,
// and kind 14 ends with its VAT.
bool TToolsIes::DoConsum(bool Invers, int64_t aGest)
{
    TValori &v = Valori;
    const TValoriDest &d = v.ValDest;
    double semn = 1;
    // The lambda holds Invers and semn by reference, so the changes made to them below affect its
    // later calls. Under an intermediary unit an entry whose two accounts are equal is passed over
    // as a success, because it would move nothing.
    auto pune = [&](TContNestObj *D, TContNestObj *C, double V, double Data)
    {
        if (PrinIntermediar && D->Cont() == C->Cont())
            return true;
        return Invers ? Pb(C, D, -semn * V, aGest, Data) : Pb(D, C, semn * V, aGest, Data);
    };
    // A fixed asset that isn't discharged normally has no entry here. In custody, two entries
    // credit the stock account with V and then with -V, so stock nets to zero and the amount ends
    // as a debit on the production nest and a negative debit on the VanzMF nest.
    if (!d.CuDescarcare && d.ContImobilizari && !Invers)
    {
        if (!AvizCustodie())
            return true;
        const double V = ValRamasaMF(v.ValAchiz);
        return pune(GetNest_Div(), GetNest_IOArt(), V, DataAchizitie) &&
               pune(GetNest_VanzMF(), GetNest_IOArt(), -V, DataAchizitie);
    }
    if (Invers)
    {
        // With semn at -1, a return of 100 is booked as stock debited and counterpart credited
        // with 100. If the counterpart is an expense account, Invers is switched off again and the
        // same return becomes a debit of -100 on the expense, which keeps expenses off the credit
        // side.
        semn = -1;
        if (KConst && KConst->EChelt(GetNest_Div()->AsSimbolCont(), GetNest_Div()->Cont()))
            Invers = false;
    }
    if (Clasa9 && GetNest_Div()->Cont() != GetNest_999()->Cont())
    {
        bool ok = true;
        auto venit9 = [&](double A)
        {
            // The revenue account comes from column 8 of the management unit's record and serves
            // as both base and code of the nest.
            const int64_t cont = GetCod(aGest, 8, KConst ? KConst->GetNGest() : nullptr);
            FNest_Venit9->SetNest(7, cont, 0, 8, cont, 0, String());
            return Pb(GetNest_Venit9(), GetNest_DecontP9(), A, aGest);
        };
        auto chelt9 = [&](double B)
        { return DoCheltClasa9(CodCmdInterna, GetNest_Chelt9(), GetNest_DecontC9(), B, aGest, -1); };
        if (TipDoc == 24)
        {
            // The cost centre is searched for when none has been set yet, and the cost is then
            // charged to the partner's unit.
            if (CentruCost == 0)
                CheckCentreCostBC(!FromModule);
            ok = DoCheltClasa9(CodCmdInterna, GetNest_Chelt9(), GetNest_DecontC9(), v.ValAchiz, CodPart, -1);
        }
        else if (CentruCost > 0 && (TipDoc == 14 || TipDoc == 15))
        {
            bool cazVenit = false;
            if (KConst && KConst->NCentre)
            {
                const int64_t c = GetCod(CentruCost, 0, KConst->NCentre.get());
                // The first comparison proves that the centre exists in the dictionary; then any
                // value but 2 in its column 2 selects the revenue case.
                cazVenit = c == CentruCost && GetCod(CentruCost, 2, KConst->NCentre.get()) != 2;
            }
            // Consumption of kind 14 lowers revenue with a negative amount when the centre is a
            // revenue one and finished goods are treated specially; otherwise it is an expense.
            // For kind 15, SpecProduse9 turns articles that aren't finished goods into a negative
            // expense, and the remaining combinations follow the centre.
            if (TipDoc == 14)
                ok = cazVenit && d.ContProduse && SpecProduse9 ? venit9(-v.ValAchiz) : chelt9(v.ValAchiz);
            else if (d.ContProduse)
                ok = cazVenit ? venit9(v.ValAchiz) : chelt9(v.ValAchiz);
            else if (SpecProduse9)
                ok = chelt9(-v.ValAchiz);
            else
                ok = cazVenit ? venit9(v.ValAchiz) : chelt9(v.ValAchiz);
        }
        if (!ok)
            return false;
    }
    // Uses the pair of nests prepared in DoJurnStoc: one entry sets the production account against
    // K_CVenitImobCorp and the second takes the goods out of stock, both for the cost.
    if (TipDoc == 14 && !PrinIntermediar && Cod(DTable, 58) > 0 && K_CVenitImobCorp && K_CVenitImobCorp->AsCont() > 0)
    {
        if (!pune(GetNest_Div(), GetNest_Venit_I(), v.ValAchiz, DataAchizitie) ||
            !pune(GetNest_Dif_I(), GetNest_IOArt(), v.ValAchiz, DataAchizitie))
            return false;
    }
    else if (!pune(GetNest_Div(), GetNest_IOArt(), v.ValAchiz, DataAchizitie))
        return false;
    // Materials close their markup either against stock or against expense, as the constant
    // decides. Other articles close it against stock together with the held VAT, and finished
    // goods have no markup entry here.
    if (d.ContMaterial)
    {
        const bool descBC = KConst && KConst->GetConstObj("CDescBCMat", true)->AsInteger() == 1;
        if (!(descBC ? pune(GetNest_Dif(), GetNest_IOArt(), d.ValAdaos, DataIntrarii)
                     : pune(GetNest_Chelt(), GetNest_Dif(), d.ValAdaos, DataIntrarii)))
            return false;
    }
    else if (!d.ContProduse)
    {
        if (!pune(GetNest_Dif(), GetNest_IOArt(), d.ValAdaos, DataIntrarii))
            return false;
        if (ETVANeex() && !pune(GetNest_TVANeex(), GetNest_IOArt(), d.ValTVANeex, 0))
            return false;
    }
    if (TipDoc == 14 && !pune(GetNest_Chelt_I(), GetNest_TVACole(), v.ValTVAExtern, DataAchizitie))
        return false;
    return true;
}

// ---- the customer entries of a sale ----

void TToolsIes::Ponderi(double V)
{
    // Collects the weights over which later discount lines are spread. PutInBookDisc and
    // PutInBookaDisc test the same two constants before they spread, so lines must be handled
    // before the discounts that refer to them.
    const TValori &v = Valori;
    if (isDiscOffInvoice)
        BagaPondereLinii(Cod(DTable, iArt), V, v.kCant * v.PretOrig);
    if (ConstantaPusa(K_PondereGest))
        BagaPondereGestiuni(v.Gestiune, V);
    if (TipDoc != 16 && ConstantaPusa(K_PonderePart))
        BagaPonderePart(v.IndexContIOPart, V);
}

// Replaces the partner by the cash accounts for kind 16. Pozitie 0 means the partner stands on the
// debit side, 1 on the credit side.
bool TToolsIes::PutInBookClient(int Pozitie, TContNestObj *D, TContNestObj *C, double V)
{
    if (TipDoc != 16)
        return Pb(D, C, V, Gest);
    // Without a payment split the internal transfer account takes the whole sum.
    if (CasaColl.Count() == 0)
        return Pozitie == 0 ? Pb(GetNest_CViramenteInterne(), C, V, Gest) : Pb(D, GetNest_CViramenteInterne(), V, Gest);
    for (int i = 0; i < CasaColl.Count(); ++i)
    {
        auto *casa = static_cast<TContNestObj *>(CasaColl.Get(i));
        // Each cash account takes the part given by its K, whose sign is ignored: K of 0.7 and 0.3
        // divide 100 into 70 and 30.
        const double x = std::fabs(casa->K) * V;
        if (!(Pozitie == 0 ? Pb(casa, C, x, Gest) : Pb(D, casa, x, Gest)))
            return false;
    }
    return true;
}

// Under reverse charge both sides are VAT accounts, so the sum isn't spread over the cash
// accounts. FaraTVADed makes the step a success without an entry.
bool TToolsIes::TVAClient(double V)
{
    if (TaxareInversaLinie())
        return FaraTVADed || Pb(GetNest_TVADed(), GetNest_TVACole(), V, Gest);
    return PutInBookClient(0, GetNest_CorespTVA(), GetNest_TVACole(), V);
}

bool TToolsIes::DoInregistrariClient()
{
    TValori &v = Valori;
    if (TipDoc == 23)
        return true;
    Ponderi(v.kCant * v.PUSursa);
    TContNestObj *part = GetNest_IOPart();
    // Collected VAT is left out when the document kind has none or when its account resolves to
    // -1.
    const bool cole = !FaraTVACole && GetNest_TVACole()->Cont() != -1;
    // Stock kept on a 531 account is sold at cost from the stock account, with revenue receiving
    // the gain alone. For cost 80 and price 100 the partner is debited 80, 100 and -80, stock is
    // credited 80, and revenue nets 20.
    if (v.ValDest.SimbolIO.Get().startsWith("531"))
        return PutInBookClient(0, part, GetNest_IOArt(), v.ValAchiz) &&
               PutInBookClient(0, part, GetNest_Venit(), v.ValInregF) &&
               PutInBookClient(0, part, GetNest_Venit(), -v.ValAchiz) && (!cole || TVAClient(v.ValTVAExtern));
    if (!PutInBookClient(0, part, GetNest_Venit(), v.ValInregF) || (cole && !TVAClient(v.ValTVAExtern)))
        return false;
    // Runs only for discounts that GetStocValues kept apart from the price. An expense account is
    // debited with the sign turned, so a discount of -20 gives a debit of 20.
    if (CuDiscount && (v.VDiscX != 0 || v.VTVADiscX != 0))
    {
        TContNestObj *disc = GetNest_Disc();
        const bool chelt = KConst && KConst->EChelt(disc->AsSimbolCont(), disc->Cont());
        if (!(chelt ? PutInBookClient(1, disc, part, -v.VDiscX) : PutInBookClient(0, part, disc, v.VDiscX)))
            return false;
        if (!TVAClient(v.VTVADiscX))
            return false;
    }
    return true;
}

// Takes sold goods out of stock. Finished goods leave through the production account, materials
// through expense, and other goods through expense with their markup and held VAT closed as well.
// The customer side has been booked by DoInregistrariClient.
bool TToolsIes::DoDescarcareG()
{
    const TValori &v = Valori;
    const TValoriDest &d = v.ValDest;
    TContNestObj *art = GetNest_IOArt(), *dif = GetNest_Dif(), *chelt = GetNest_Chelt(), *neex = GetNest_TVANeex();
    const bool cuNeex = ETVANeex();
    if (d.ContProduse)
        return Pb(GetNest_Div(), art, v.ValAchiz, Gest, DataIntrarii) &&
               (!d.CuAdaos || Pb(GetNest_Div(), dif, d.ValAdaos, Gest, DataIntrarii));
    // The stock is credited with cost and markup while expense should bear the cost alone. For
    // cost 80 and markup 20, stock is credited 100 and the -20 on the difference account brings
    // the expense back from 100 to 80.
    if (d.ContMaterial)
        return Pb(chelt, art, v.ValAchiz, Gest, DataIntrarii) &&
               (!d.CuAdaos || (Pb(chelt, art, d.ValAdaos, Gest, DataIntrarii) &&
                               Pb(chelt, dif, -d.ValAdaos, Gest, DataIntrarii) &&
                               (!cuNeex || Pb(neex, art, d.ValTVANeex, Gest, 0))));
    // This form of a kind 23 document exchanges debit and credit and turns the sign. The balances
    // come out the same as in the plain form; the turnover lands on the other side.
    const bool storno = TipDoc == 23 && ConstantaPusa(K_StornoSubunit);
    bool ok;
    // If stock and revenue share one account, the sale has already credited it, so the cost is
    // credited to the production account instead.
    if (TipDoc != 23 && art->Cont() == GetNest_Venit()->Cont() && GetNest_Div()->Cont() > 0)
        ok = Pb(chelt, GetNest_Div(), v.ValAchiz, Gest, DataAchizitie);
    else if (storno)
        ok = Pb(art, chelt, -v.ValAchiz, Gest, DataAchizitie);
    else
        ok = Pb(chelt, art, v.ValAchiz, Gest, DataAchizitie);
    if (!ok)
        return false;
    // The markup difference is first added to stock and then removed with the rest. For cost 80,
    // markup 20 and a difference of 5, stock is debited 5 and credited 105, which leaves the 100
    // it held, and the difference account nets a debit of 20.
    if (TipDoc != 23)
        return Pb(art, dif, d.DeltaAdaos, Gest, DataIntrarii) &&
               (!cuNeex || Pb(art, neex, d.DeltaTVANeex, Gest, DataIntrarii)) &&
               Pb(dif, art, d.ValAdaos + d.DeltaAdaos, Gest, DataIntrarii) &&
               (!cuNeex || Pb(neex, art, d.ValTVANeex + d.DeltaTVANeex, Gest, DataIntrarii));
    if (storno)
        return Pb(art, dif, -d.ValAdaos, Gest, DataIntrarii) &&
               (!cuNeex || Pb(art, neex, -d.ValTVANeex, Gest, DataIntrarii));
    return Pb(dif, art, d.ValAdaos, Gest, DataIntrarii) && (!cuNeex || Pb(neex, art, d.ValTVANeex, Gest, DataIntrarii));
}

// ---- service lines ----

bool TToolsIes::PutInBookServ(int Latura, TContNestObj *D, TContNestObj *C, double V, TContNestObj *D1,
                              TContNestObj *C1, double V1)
{
    // Books a service value together with its VAT. The value may be divided between two subunits
    // according to Latura, while the VAT stays in the journal's subunit.
    const TValori &v = Valori;
    if (!PeSubunitati(Latura, D, C, V, v.Gestiune) || !PutInBook(D1->Cell, C1->Cell, V1, v.Gestiune, SubunitateJurnal, 0))
        return false;
    // On an instalment invoice, negative VAT is moved to the account of GetNest_TVANeexP unless
    // the credit account is an advance account. For -19 with IOConst 0, D1 gets -19 and then 19,
    // so it nets to zero while C1 carries -19 and the other account 19.
    if (FacturaRate && V1 < 0)
    {
        int32_t a = 0, b = 0;
        if (!EsteContAvansFactura(IOPartDoc, C->Cont(), a, b))
        {
            TContNestObj *neexP = GetNest_TVANeexP();
            return IOConst != 0 ? PutInBook(neexP->Cell, C1->Cell, -V1, v.Gestiune, SubunitateJurnal, 0)
                                : PutInBook(D1->Cell, neexP->Cell, -V1, v.Gestiune, SubunitateJurnal, 0);
        }
    }
    return true;
}

// Books a service line whose account is an expense. The expense stands on the debit side with the
// sign turned, so a value of -50 debits it with 50. VAT takes one of three forms: between the two
// VAT accounts under reverse charge, deductible against the partner when K_TVAInvers asks for it,
// or partner against collected.
bool TToolsIes::DoCheltServ()
{
    const TValori &v = Valori;
    TContNestObj *art = GetNest_IOArt(), *ded = GetNest_TVADed(), *cole = GetNest_TVACole();
    const bool tvaInvers = ConstantaPusa(K_TVAInvers) || (K_TVAInvers && K_TVAInvers->AsBoolean());
    if (TipDoc == 16)
    {
        for (int i = 0; i < CasaColl.Count(); ++i)
        {
            auto *casa = static_cast<TContNestObj *>(CasaColl.Get(i));
            // s times w is the absolute value of the weight: for w of -0.3 the product is 0.3, and
            // a weight of 0 gives a zero entry.
            const double w = casa->K, s = w > 0 ? 1 : w < 0 ? -1 : 0;
            const bool ok = tvaInvers ? PutInBookServ(1, art, casa, -s * v.ValSursa * w, ded, casa, -s * v.TVASursa * w)
                                      : PutInBookServ(1, art, casa, -s * v.ValSursa * w, casa, cole, s * v.TVASursa * w);
            if (!ok)
                return false;
        }
        return true;
    }
    TContNestObj *part = GetNest_IOPart();
    if (TaxareInversaLinie())
        return PutInBookServ(1, art, part, -v.ValSursa, ded, cole, v.TVASursa);
    if (tvaInvers)
        return PutInBookServ(1, art, part, -v.ValSursa, ded, part, -v.TVASursa);
    return PutInBookServ(1, art, part, -v.ValSursa, part, cole, v.TVASursa);
}

// Adapts a leasing invoice line: its article may select another partner account, and interest gets
// an additional entry. DoLinieServiciu has to read the partner nest again after this call.
bool TToolsIes::DoLeasing()
{
    TValori &v = Valori;
    // A constant at 0 means that no article is assigned, so it matches nothing, not even a row
    // without an article.
    auto este = [&](TConstObj *k) { return k && k->AsInteger() != 0 && k->AsInteger() == v.CodArt; };
    if (este(K_ArtAvansLA) || este(K_ArtRezidLA) || este(K_ArtRataLA) || este(K_ArtDobandaLA))
    {
        v.IndexContIOPart = GetCPart(true);
        FNest_IOPart->SetIndex(v.IndexContIOPart);
        // The nest was resolved before with the old index; the reset makes the new index take
        // effect.
        FNest_IOPart->Reset();
    }
    if (!este(K_ArtDobandaLA))
        return true;
    const TContNestRec d = MakeNest(0, 0, 0, 8, K_CVenitDobLA ? K_CVenitDobLA->AsCont() : 0, 0, String());
    const TContNestRec c = MakeNest(0, 0, 0, 8, K_CDobandaLA ? K_CDobandaLA->AsCont() : 0, 0, String());
    return PutInBook(d, c, v.ValSursa, v.Gestiune, -1, 0);
}

// Books a service, advance or guarantee line. Discounts are first brought into the values, then
// the line's account is chosen, and the entry form follows from the nature of that account.
// Exchange differences and a separate discount come after the main entry.
bool TToolsIes::DoLinieServiciu()
{
    TValori &v = Valori;
    int32_t avans = 0, garantie = 0;
    if (!GetServValues(avans, garantie))
        return false;
    if (TipDoc == 16)
    {
        const double discPret = Val(DTable, iValDiscPret);
        const double pret = Val(DTable, iPUSursa), cant = Val(DTable, iCantSursa), tva = Val(DTable, iTVASursa);
        const double pc = pret * cant;
        if (discPret != 0)
        {
            const double V = pc != 0 ? tva / pc : 0, discTVA = discPret * V;
            if (NewStyleMonetar)
            {
                const double r = pc != 0 && pc - tva != 0 ? tva / (pc - tva) * 100 : 0;
                const int32_t rata = ProcTVAEvaluat(v.PUSursa, v.TVASursaUnit, r);
                BagaPondereX(DiscStornoColl.get(), 0, rata, 0, discPret - discTVA, discTVA);
                MsgHolderTrace(IntToStr(int64_t(rata)) + "% ", FloatToStr(discPret - discTVA) + "/" + FloatToStr(discTVA));
            }
            if (cant != 0)
            {
                // The same gross split as in GetStocValues, per unit of the row: a net discount of
                // 20 over quantity 2 adds 10 to the price. The value is then rebuilt from the new
                // price, so the price must change first.
                v.TVASursa += v.kCant * discTVA / cant;
                v.PUSursa += (discPret - discTVA) / cant;
                v.ValSursa = v.kCant * v.PUSursa;
            }
        }
        else if (ArticolRepartizareDiscuount(Cod(DTable, iArt), Cod(DTable, iContServ), -1, false) && v.kCant > 0 &&
                 DiscountRepartizat(v.TVASursa, v.CantSursa, v.ValDest.CIOArt) != 0)
            v.ValSursa = v.kCant * v.PUSursa;
    }
    // The discount is folded into the line, and its separate amounts are cleared so that the
    // discount entries further down find nothing left to book.
    if (ConstantaPusa(K_DiscPeArticol))
    {
        v.ValSursa += v.VDiscX;
        v.TVASursa += v.VTVADiscX;
        VDiscLinie = v.VDiscX;
        VTVADiscLinie = v.VTVADiscX;
        v.VDiscX = v.VTVADiscX = v.DifTVADiscX = v.DifCursDiscX = v.TVADifCursDiscX = 0;
    }
    MakePart();
    // Sends the line to an account kept in the partner's record. If that account asks for another
    // partner index, the partner nest is rebuilt with it first; 0 or an unchanged index leaves it
    // alone. Baza picks the record: 8 or 9 for advances, 13 or 14 for guarantees, the higher one
    // when the document is a storno.
    auto laPartener = [&](int32_t Corespondent, int32_t Baza, int32_t Index)
    {
        if (Corespondent != 0 && Corespondent != v.IndexContIOPart)
        {
            v.IndexContIOPart = Corespondent;
            FNest_IOPart->SetNest(3, CodPart, 2, 4, CIOPart, Corespondent, String());
        }
        FNest_IOArt->SetNest(Baza, CodPart, 2, 4, CIOPart, Index, String());
    };
    if (TipLinie == tlAvans && ContAvansFactura)
        laPartener(avans, DocStorno ? 9 : 8, v.IndexIOPartAvans);
    else if (TipLinie == tlGarantie && ContGarantieFactura)
        laPartener(garantie, DocStorno ? 14 : 13, v.IndexIOPartGarantie);
    else if (TipFact == 5 && ContabilizareNoteCredit(58))
        FNest_IOArt->SetNest(3, CodPart, 2, 4, CIOPart, GetCPartNotaCredit(), String());
    else
        FNest_IOArt->SetNest(7, v.ValDest.CIOArt, 0, 8, v.ValDest.CIOArt, 0, String());
    Nest_TVA_Din_Linie(0);
    if (TipDoc == 20)
        FNest_TVACole->Assign(GetNest_TVANeexP()->Cell);
    if (CuDiscount)
        Literal(FNest_Disc, ContDisc);
    // Advances and guarantees don't count as weights, so no later discount is spread over them.
    if (TipLinie == tlServiciu)
        Ponderi(v.ValSursa);
    TContNestObj *art = GetNest_IOArt(), *part = GetNest_IOPart(), *ded = GetNest_TVADed(), *cole = GetNest_TVACole();
    const bool invers = TaxareInversaLinie();
    // This combination of kind 19 and transaction 4 carries VAT alone; the value itself gets no
    // entry.
    if (TipDoc == 19 && TipTranzactie() == 4)
    {
        if (!Pb(art, cole, v.TVASursa, v.Gestiune))
            return false;
    }
    else if (KConst && KConst->EChelt(v.ValDest.SimbolIO.Get(), v.ValDest.CodContIO))
    {
        if (!DoCheltServ())
            return false;
    }
    else
    {
        if (FacturaLeasing && !DoLeasing())
            return false;
        // Read again because DoLeasing may have changed the index of the partner nest.
        part = GetNest_IOPart();
        bool ok = true;
        const bool garantii =
            TipLinie == tlGarantie && KConst && KConst->GetConstObj("ContabGarantii", true)->AsInteger() == 1;
        // Guarantees booked under this constant stand on the debit side with the sign turned, the
        // mirror of an ordinary revenue line. The VAT pair isn't mirrored.
        if (garantii)
            ok = invers ? PutInBookServ(2, art, part, -v.ValSursa, ded, cole, v.TVASursa)
                        : PutInBookServ(2, art, part, -v.ValSursa, part, cole, v.TVASursa);
        else if (invers)
            ok = PutInBookServ(2, part, art, v.ValSursa, ded, cole, v.TVASursa);
        else if (TipDoc == 16)
        {
            for (int i = 0; ok && i < CasaColl.Count(); ++i)
            {
                auto *casa = static_cast<TContNestObj *>(CasaColl.Get(i));
                const double w = casa->K, s = w > 0 ? 1 : w < 0 ? -1 : 0;
                ok = PutInBookServ(2, casa, art, s * v.ValSursa * w, casa, cole, s * v.TVASursa * w);
            }
        }
        else
            ok = PutInBookServ(2, part, art, v.ValSursa, part, cole, v.TVASursa);
        if (!ok)
            return false;
        // Moves the value and the VAT from the document's partner account to the partner account
        // of the line, on top of the sale already booked.
        if (Kind == dkIesiri && Cod(DTable, 62) > 0 && ConstantaPusa(K_InregContClient) && TipDoc != 16 &&
            !PutInBookServ(2, GetNest_IOPartLine(), part, v.ValSursa, GetNest_IOPartLine(), part, v.TVASursa))
            return false;
        int32_t a = 0, b = 0;
        if (K_AvansCuTVANeex && K_AvansCuTVANeex->AsBoolean() &&
            EsteContAvansFactura(IOPartDoc, v.ValDest.CIOArt, a, b) &&
            !Pb(GetNest_TVANeexP(), art, v.TVASursa, v.Gestiune))
            return false;
        // With a single account configured, gains and losses both go there and differ by sign.
        // Otherwise the sign chooses the account: a difference of 5 debits the line's account
        // against the V nest, and -5 debits the C nest with 5 against the line's account.
        if (v.DifCurs != 0)
        {
            if (K_CDifVAvansOut && K_CDifVAvansOut->AsCont() > 0)
                ok = Pb(GetNest_DifVAvansOut(), art, -v.DifCurs, v.Gestiune);
            else if (v.DifCurs > 0)
                ok = Pb(art, GetNest_DifVAvansOutV(), v.DifCurs, v.Gestiune);
            else
                ok = Pb(GetNest_DifVAvansOutC(), art, -v.DifCurs, v.Gestiune);
            if (!ok)
                return false;
        }
    }
    // When the line settles an advance, the second entry cancels the discount account and puts the
    // amount on the advance account instead. For a discount of -10 on an expense account, it is
    // debited 10 against the partner and then -10 against the advance.
    if (CuDiscount && (v.VDiscX != 0 || v.VTVADiscX != 0))
    {
        TContNestObj *disc = GetNest_Disc();
        const bool chelt = KConst && KConst->EChelt(disc->AsSimbolCont(), disc->Cont());
        bool ok = chelt ? PeSubunitati(1, disc, part, -v.VDiscX, v.Gestiune) &&
                              (!ContAvansFactura || Pb(disc, art, v.VDiscX, v.Gestiune))
                        : PeSubunitati(2, part, disc, v.VDiscX, v.Gestiune) &&
                              (!ContAvansFactura || Pb(art, disc, -v.VDiscX, v.Gestiune));
        if (!ok)
            return false;
        if (invers)
            ok = PutInBook(ded->Cell, cole->Cell, v.VTVADiscX, 0, SubunitateJurnal, 0);
        else
            ok = PutInBook(part->Cell, cole->Cell, v.VTVADiscX, 0, SubunitateJurnal, 0) &&
                 (!(K_AvansCuTVANeex && K_AvansCuTVANeex->AsBoolean() && ContAvansFactura) ||
                  PutInBook(GetNest_TVANeexP()->Cell, art->Cell, v.VTVADiscX, 0, SubunitateJurnal, 0));
        if (!ok)
            return false;
    }
    return DoLiniiTaxe();
}

// ---- discount lines ----

bool TToolsIes::PutInBookaDisc(bool PerecheTVA, int Latura, TContNestObj *D, TContNestObj *C, double V, int64_t aGest)
{
    // PeSubunitati reads the slave subunit, so it has to be set again for each management unit
    // passed in.
    InitSubunitSlave(aGest);
    auto simplu = [&](TContNestObj *d, TContNestObj *c, double x)
    { return PerecheTVA ? PutInBook(d->Cell, c->Cell, x, aGest, SubunitateJurnal, 0) : PeSubunitati(Latura, d, c, x, aGest); };
    double total = 0;
    // Latura tells where the partner stands: 1 for credit, 2 for debit, 0 for an entry without a
    // partner. In the last case, for kind 16 or with the constant unset, the list stays empty and
    // the entry is booked whole.
    std::vector<TPondereRec *> w;
    if (Latura != 0 && TipDoc != 16 && ConstantaPusa(K_PonderePart))
        w = Fereastra(PartColl.get(), total);
    if (total == 0)
        return simplu(D, C, V);
    for (TPondereRec *r : w)
    {
        // Weights of 300 and 100 divide an amount of 40 into 30 and 10. The share is taken before
        // the record's own weight is changed, and total stays fixed through the loop.
        const double K = r->Valoare[0] / total;
        // A local nest carries the partner index of the weight, so the document's own partner nest
        // keeps its index for the entries that follow.
        TContNestObj parte(String("Partener"), KConst);
        parte.Assign(FNest_IOPart->CellNewIndex(int32_t(r->Cod)));
        const bool ok = Latura == 1 ? simplu(D, &parte, K * V) : simplu(&parte, C, K * V);
        if (!ok)
            return false;
        r->Valoare[0] -= V * K;
    }
    return true;
}

bool TToolsIes::PutInBookDisc(int Latura, TContNestObj *D, TContNestObj *C, double V, int Latura1, TContNestObj *D1,
                              TContNestObj *C1, double V1)
{
    // First level of the spreading: over management units, and only when the line itself names
    // none. PutInBookaDisc then divides each part further over partner accounts. Value and VAT go
    // through separate calls with their own side markers.
    const int64_t g = Valori.Gestiune;
    double total = 0;
    std::vector<TPondereRec *> w;
    if (ConstantaPusa(K_PondereGest) && g == 0)
        w = Fereastra(GestColl.get(), total);
    if (total == 0)
        return PutInBookaDisc(false, Latura, D, C, V, g) && PutInBookaDisc(true, Latura1, D1, C1, V1, g);
    for (TPondereRec *r : w)
    {
        const double K = r->Valoare[0] / total;
        if (!PutInBookaDisc(false, Latura, D, C, V * K, r->Cod) || !PutInBookaDisc(true, Latura1, D1, C1, V1 * K, r->Cod))
            return false;
        r->Valoare[0] -= V * K;
    }
    return true;
}

// Lowers the line weights in proportion. With weights of 300 and 100 and V of 40 they become 270
// and 90. The total is read once before the loop, so the order of the records doesn't change the
// result.
void TToolsIes::CalcValFaraDiscount(double V)
{
    if (!isDiscOffInvoice)
        return;
    double total = 0;
    const std::vector<TPondereRec *> w = Fereastra(LiniiColl.get(), total);
    if (total == 0)
        return;
    for (TPondereRec *r : w)
        r->Valoare[0] -= V * r->Valoare[0] / total;
}

bool TToolsIes::DoLinieDiscount()
{
    TValori &v = Valori;
    if (!GetServValues())
        return false;
    // a discount without an account is not posted
    if (v.ValDest.CIOArt == 0)
        return true;
    // A contract invoice takes the ordinary partner account; otherwise the choice depends on
    // whether the discount account is accepted by EMifix.
    v.IndexContIOPart = FacturaContract ? GetCPart(false) : GetCPart(KConst && KConst->EMifix(v.ValDest.CIOArt));
    FNest_IOPart->SetNest(3, CodPart, 2, 4, CIOPart, v.IndexContIOPart, String());
    Literal(FNest_IOArt, v.ValDest.CIOArt);
    // VAT accounts come from the constants here, while the service and stock lines take theirs
    // from the row.
    Nest_TVA_Din_Constante();
    TContNestObj *art = GetNest_IOArt(), *part = GetNest_IOPart(), *ded = GetNest_TVADed(), *cole = GetNest_TVACole();
    const bool invers = TaxareInversaLinie();
    bool ok;
    if (KConst && KConst->EChelt(v.ValDest.SimbolIO.Get(), v.ValDest.CIOArt))
    {
        // The second side marker tells where the partner stands in the VAT entry: 0 when both
        // accounts are VAT accounts, 1 when the partner is credited, 2 when it is debited. A wrong
        // marker would put a partner account in place of a VAT account when the amount is spread.
        if (invers)
            ok = PutInBookDisc(1, art, part, -v.ValSursa, 0, ded, cole, v.TVASursa);
        else if (K_TVAInvers && K_TVAInvers->AsBoolean())
            ok = PutInBookDisc(1, art, part, -v.ValSursa, 1, ded, part, -v.TVASursa);
        else
            ok = PutInBookDisc(1, art, part, -v.ValSursa, 2, part, cole, v.TVASursa);
    }
    else if (invers)
        ok = PutInBookDisc(2, part, art, v.ValSursa, 0, ded, cole, v.TVASursa);
    else
        ok = PutInBookDisc(2, part, art, v.ValSursa, 2, part, cole, v.TVASursa);
    if (!ok)
        return false;
    // The weights are lowered after the discount has been booked: ValSursa of -40 arrives as 40,
    // so the next discount is measured against the reduced lines.
    CalcValFaraDiscount(-v.ValSursa);
    if (Grup)
        LastDiscountPos = CurrentDTablePos;
    return DoLiniiTaxe();
}

// ---- invoices for earlier delivery notes ----

bool TToolsIes::DoDifCursAviz()
{
    const TValori &v = Valori;
    TContNestObj *supl = GetNest_Suplim(), *part = GetNest_IOPart();
    // Both exchange differences are booked as one amount, and a sum of 0 makes no entry. A sum of
    // -5 debits an expense account with 5 or, for another account, debits the partner with -5.
    const double d = v.DifCursAviz + v.DifCursDiscX;
    if (d == 0)
        return true;
    if (KConst && KConst->EChelt(supl->AsSimbolCont(), supl->Cont()))
        return Pb(supl, part, -d, v.Gestiune);
    return Pb(part, supl, d, v.Gestiune);
}

bool TToolsIes::DoAvizCustodie()
{
    // Invoices goods that were first handed over in custody. The query finds the units and article
    // types the goods came from, with prices averaged by quantity. Each group then gets its share
    // of the sale, of the VAT and of the stock discharge, and the exchange difference and taxes
    // are booked once at the end.
    TValori &v = Valori;
    const String cod = IntToStr(CodLinieAviz);
    const String CR = "\r";
    // the row's price columns are named by their table: the output line has a price of the same name
    const String prima =
        "Select Gest, CONTINTERMED, CONTINTERMED1, CodIOArt, Sum(Cant) Cant, "
        // a group whose quantities sum to 0 keeps the plain average of its prices
        "ROUND(COALESCE(Sum(Cant * PretAchiz) / NULLIF(Sum(Cant), 0), Avg(PretAchiz)), 12) PretAchiz, "
        "ROUND(COALESCE(Sum(Cant * Pret) / NULLIF(Sum(Cant), 0), Avg(Pret)), 12) PRET, "
        "ROUND(COALESCE(Sum(Cant * PMP) / NULLIF(Sum(Cant), 0), Avg(PMP)), 12) PMP " +
        CR +
        "from (Select N.Gest,E.CONTINTERMED,L1.CONTINTERMED CONTINTERMED1, NS.CodIOArt, L1.Cant,NS.Pret - NS.Adaos "
        "PretAchiz,L1.PU PRET, L1.PMP " +
        CR +
        " from <OWNER>.livr1 l1 inner join <OWNER>.Livr L on L.CODLIVR = L1.CODLIVR and L.Tiplivr = 20 inner join "
        "<OWNER>.NirStoc NS on NS.CODNIRSTOC = L1.CODNIRSTOC inner join <OWNER>.Nir N on N.CODNIR = NS.CODNIR " +
        CR +
        " inner join <OWNER>.Iesiri1 E1 on E1.CODIES1 = L1.CODIES1 inner join <OWNER>.IESIRI E on E.CODIES = E1.CODIES "
        "where L1.CodIes1 = " +
        cod + CR +
        "union all Select LV.Gest,E.CONTINTERMED,L1.CONTINTERMED CONTINTERMED1, LV.CodIOArt, L1.Cant,LV.PretAchiz,L1.PU "
        "PRET, L1.PMP" +
        CR +
        " from <OWNER>.livr1 l1 inner join <OWNER>.Livr L on L.CODLIVR = L1.CODLIVR and L.Tiplivr = 20 inner join "
        "<OWNER>.LivrVal LV on LV.CODLIVR1 = L1.CODLIVR1 " +
        CR +
        " inner join <OWNER>.Iesiri1 E1 on E1.CODIES1 = L1.CODIES1 inner join <OWNER>.IESIRI E on E.CODIES = E1.CODIES "
        "where L1.CodIes1 = " +
        cod + " ) a_PG" + CR + "GROUP BY Gest, CONTINTERMED, CONTINTERMED1, CodIOArt ";
    // Second source, for rows of initial documents with no delivery behind them: unit, type and
    // cost then come from the output row itself. It is run when the first query returns nothing.
    const String aDoua = "Select E1.GestAct Gest, 0 CONTINTERMED, 0 CONTINTERMED1, E1.CODIOARTCUST CodIOArt, E1.Cant, "
                         "E1.PUCORELAT PretAchiz, E1.PU Pret,E1.PUCORELAT PMP " +
                         CR + "from <OWNER>.Iesiri1 E1 inner join <OWNER>.IESIRI E on E.CODIES = E1.CODIES " + CR +
                         "where E1.CodIes1 = " + cod + " AND E.INITIALIZARI = 1";
    if (!KConst)
        return false;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(KConst->Connection());
    q.SetSQLText(prima);
    q.Open();
    if (q.RecordCount() == 0)
    {
        q.Close();
        q.SetSQLText(aDoua);
        q.Open();
    }
    double Q = 0;
    for (q.First(); !q.Eof(); q.Next())
        Q += q.FieldByName("Cant")->AsFloat();
    // The loop rewrites Valori for each group, and each group takes its share of these whole-line
    // amounts, so they are read once beforehand.
    const double valSursa = v.ValSursa, tvaSursa = v.TVASursa, vDisc = v.VDiscX, vTVADisc = v.VTVADiscX,
                 cantSursa = v.CantSursa;
    for (q.First(); !q.Eof(); q.Next())
    {
        // the row's values and accounts
        ZeroInitialDest();
        DataIntrarii = DataAchizitie = DataDocument;
        PrinIntermediar = false;
        v.Gestiune = q.FieldByName("Gest")->AsLargeInt();
        // The intermediary type of the delivery row is preferred, then the one of the document,
        // both with stock column 2. If neither is set, the article's own type serves with column
        // 11, and no markup is computed for it.
        int32_t col = 2;
        v.ValDest.TipIOArt = q.FieldByName("CONTINTERMED1")->AsLargeInt();
        if (v.ValDest.TipIOArt == 0)
            v.ValDest.TipIOArt = q.FieldByName("CONTINTERMED")->AsLargeInt();
        if (v.ValDest.TipIOArt == 0)
        {
            v.ValDest.TipIOArt = q.FieldByName("CodIOArt")->AsLargeInt();
            col = 11;
        }
        if (KConst)
            KConst->GetValDest(v.ValDest);
        v.ValDest.ProcTVAIn = Val(DTable, 78) / 100;
        v.kParit = 1;
        // The full quantity is set for each group, so ValAchiz is the cost of the whole line at
        // this group's price. The factor K in the entries brings it down: quantity 4 at 10 with K
        // 0.75 books 30.
        v.kCant = v.kCantF = cantSursa;
        v.kPUA = v.ValDest.MG == 3 ? q.FieldByName("PMP")->AsFloat() : q.FieldByName("PretAchiz")->AsFloat();
        v.kPU = q.FieldByName("Pret")->AsFloat();
        v.ValAchiz = v.kCant * v.kPUA;
        v.ValDest.ValAdaos = v.ValDest.ValTVANeex = v.ValInreg = 0;
        if (col == 2 && v.ValDest.CuAdaos)
        {
            v.ValInreg = v.kCant * v.kPU;
            v.ValDest.ValAdaos = v.ValInreg - v.ValAchiz;
            if (v.ValDest.TipTVANeex == 1)
                v.ValDest.ValTVANeex = v.ValInreg * v.ValDest.ProcTVAIn;
            else if (v.ValDest.TipTVANeex == 2)
                v.ValDest.ValTVANeex = v.ValDest.ValAdaos * v.ValDest.ProcTVAIn;
        }
        v.kRotLei = 2;
        v.kSupl = 0;
        Gest = v.Gestiune;
        InitSubunitSlave(Gest);
        NesturiTip(v.ValDest.TipIOArt, col);
        // The group's part of the total quantity: 3 and 1 give 0.75 and 0.25. A total of 0 gives 1
        // and avoids the division.
        const double K = Q == 0 ? 1 : q.FieldByName("Cant")->AsFloat() / Q;
        FNest_TVANeex->SetNest(2, v.CodArt, 2, 2, v.CodTVA, 5, v.ValDest.SufixTVANeex.Get());

        // the sale of the row's share
        TContNestObj *part = GetNest_IOPart(), *venit = GetNest_Venit();
        bool ok;
        // The discount either stays inside the revenue or is booked through Reducere as an entry
        // of its own.
        if (ConstantaPusa(K_DiscPeArticol))
            ok = Pb(part, venit, K * (valSursa + vDisc), Gest);
        else
            ok = Pb(part, venit, K * valSursa, Gest) && Reducere(part, K * vDisc, Gest);
        const double tva = K * (tvaSursa + v.TVADifCursAviz + vTVADisc + v.DifTVADiscX);
        ok = ok && (TaxareInversaLinie() ? Pb(GetNest_TVADed(), GetNest_TVACole(), tva, Gest)
                                         : Pb(part, GetNest_TVACole(), tva, Gest));
        // the discharge of the custody stock
        TContNestObj *art = GetNest_IOArt(), *dif = GetNest_Dif(), *chelt = GetNest_Chelt(),
                     *neex = GetNest_TVANeex();
        const TValoriDest &d = v.ValDest;
        if (ok && d.ContProduse)
            ok = Pb(GetNest_Div(), art, K * v.ValAchiz, Gest) &&
                 (!d.CuAdaos || Pb(GetNest_Div(), dif, K * d.ValAdaos, Gest));
        else if (ok && d.ContMaterial)
            ok = Pb(chelt, art, K * v.ValAchiz, Gest) &&
                 (!d.CuAdaos || (Pb(chelt, art, K * d.ValAdaos, Gest) && Pb(chelt, dif, -K * d.ValAdaos, Gest) &&
                                 (d.TipTVANeex < 1 || Pb(neex, art, K * d.ValTVANeex, Gest))));
        else if (ok)
        {
            // The same exchange as in DoDescarcareG: when stock and revenue share an account, the
            // cost is credited to the production account.
            TContNestObj *x = TipDoc != 23 && art->Cont() == venit->Cont() && GetNest_Div()->Cont() > 0 ? GetNest_Div() : art;
            ok = Pb(chelt, x, K * v.ValAchiz, Gest) && Pb(dif, art, K * d.ValAdaos, Gest) &&
                 (d.TipTVANeex < 1 || Pb(neex, art, K * d.ValTVANeex, Gest, DataIntrarii));
        }
        if (!ok)
            return false;
    }
    return DoDifCursAviz() && DoLiniiTaxe();
}

bool TToolsIes::DoFacturaLaAviz()
{
    TValori &v = Valori;
    if (!GetServValues())
        return false;
    // A stock line answers from its own column, any other line from its account.
    const bool mf = TipLinie == tlStoc ? Cod(DTable, iMIFIX) == 1 : KConst && KConst->EMifix(v.ValDest.CIOArt);
    v.IndexContIOPart = FacturaContract ? GetCPart(false) : GetCPart(mf);
    v.IndexContIOPartAE = GetCPartAE();
    FNest_IOPart->SetNest(3, CodPart, 2, 4, CIOPart, v.IndexContIOPart, String());
    FNest_IOPartAE->SetNest(3, CodPart, 2, 4, CIOPart, v.IndexContIOPartAE, String());
    FNest_IOArt->SetNest(7, v.ValDest.CIOArt, 0, 8, v.ValDest.CIOArt, 0, String());
    Literal(FNest_Suplim, CSuplim);
    FNest_Suplim->Cell.Nume.Set(Text("mlSuplimentareCurs", "Suplimentare curs"));
    Nest_TVA_Din_Linie(0);
    Ponderi(v.ValSursa);
    // The nests and the weights are prepared for the other document kinds too, but they get no
    // entries from this method.
    if (TipDoc != 26)
        return true;
    if (Custodie)
        return DoAvizCustodie();

    TContNestObj *part = GetNest_IOPart(), *ae = GetNest_IOPartAE(), *neexP = GetNest_TVANeexP(),
                 *cole = GetNest_TVACole(), *ded = GetNest_TVADed(), *corectie = GetNest_CCorectieNeexAE();
    const bool invers = TaxareInversaLinie();
    const int64_t g = v.Gestiune;
    const bool split = KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean() &&
                       SubunitAviz != SubunitateJurnal;
    bool ok;
    if (split)
    {
        // The slave subunit is that of the earlier note and not that of the row's management unit,
        // so it is set by hand; the slave nests are prepared after both fields have their values.
        SubunitSlave = SubunitAviz;
        GestSlave = GestMasterSubunit(SubunitAviz);
        InitNestSlave();
        TContNestObj *slave = GetNest_IOFilSlave(), *doc = GetNest_IOFilDoc();
        const double V = v.ValSursa + v.VDiscX + v.DiscRamasFactura, T = v.TVAAviz + v.VTVADiscX + v.TVADiscRamasFactura;
        const int64_t sj = SubunitateJurnal, ss = SubunitSlave, gs = GestSlave;
        // The partner's debt is recorded in the invoice's subunit and the account opened by the
        // note is closed in the note's subunit, with doc and slave as the link between them. A
        // change to one amount has to be made on both sides of that link.
        if (invers)
            ok = PutInBook(part->Cell, doc->Cell, V, g, sj, 0) && PutInBook(slave->Cell, ae->Cell, V, gs, ss, 0) &&
                 PutInBook(neexP->Cell, ae->Cell, T, gs, ss, 0) && PutInBook(ded->Cell, cole->Cell, v.TVASursa, g, sj, 0);
        else
            ok = PutInBook(part->Cell, doc->Cell, V + T, g, sj, 0) && PutInBook(slave->Cell, ae->Cell, V + T, gs, ss, 0) &&
                 PutInBook(neexP->Cell, slave->Cell, T, g, sj, 0) && PutInBook(doc->Cell, cole->Cell, T, gs, ss, 0) &&
                 PutInBook(part->Cell, cole->Cell,
                           v.TVASursa - v.TVAAviz + v.DifTVADiscX + v.TVADifCursAviz + v.TVADifCursDiscX, g, sj, 0);
        ok = ok && PutInBook(neexP->Cell, corectie->Cell, v.TVARegCursAviz, gs, ss, 0);
    }
    else
    {
        // Closes the note's account and turns its VAT into collected VAT. With value 100, VAT 19
        // on the note, VAT 20 on the invoice and no corrections, the partner is debited 119 and
        // then 1, and the collected VAT reaches 20. The last entry carries just the differences
        // between the two documents.
        double V = v.ValSursa, T = v.TVAAviz;
        ok = true;
        // A discount already present on the note belongs to the amount being closed, so it is
        // added there; otherwise it gets its own entries.
        if (ConstantaPusa(K_DiscPeArticol) || v.ProcDiscAviz != 0)
        {
            V += v.VDiscX;
            T += v.VTVADiscX;
        }
        else
            ok = Reducere(part, v.VDiscX, g) && Pb(part, cole, v.VTVADiscX, g);
        if (invers)
            ok = ok && Pb(part, ae, V, g) && Pb(neexP, ae, T, g) && Pb(ded, cole, v.TVASursa - v.TVADiscRamasFactura, g);
        else
            ok = ok && Pb(part, ae, V + T, g) && Pb(neexP, cole, T, g) &&
                 Pb(part, cole,
                    v.TVASursa - v.TVADiscRamasFactura - v.TVAAviz + v.DifTVADiscX + v.TVADifCursAviz + v.TVADifCursDiscX,
                    g);
        ok = ok && Pb(neexP, corectie, v.TVARegCursAviz, g);
    }
    if (!ok)
        return false;
    return Reducere(part, -v.DiscRamasFactura, g) && DoDifCursAviz() && DoLiniiTaxe();
}

// ---- the transfer of a row ----

bool TToolsIes::StornoTransfer() const
{
    // Value 1 applies to all transfers and 3 to kind 12 alone. Without the constant, transfers are
    // booked in the plain way.
    const int64_t k = K_StornoInterne ? K_StornoInterne->AsInteger() : 0;
    return k == 1 || (k == 3 && TipDoc == 12);
}

// With STORNOConta set, the accounts change places and the sign turns: a debit of D against C for
// 100 becomes C against D for -100. Balances agree in both forms, turnovers don't.
bool TToolsIes::PutInBookINVERS(TContNestObj *D, TContNestObj *C, double V, int64_t aGest, double DataCurs)
{
    if (STORNOConta)
    {
        MsgHolderTrace("Debit= " + D->Cell.Nume.Get(), "   Credit= " + C->Cell.Nume.Get());
        return Pb(C, D, -V, aGest, DataCurs);
    }
    MsgHolderTrace("Credit= " + C->Cell.Nume.Get(), "   Debit= " + D->Cell.Nume.Get());
    return Pb(D, C, V, aGest, DataCurs);
}

// Applies the same exchange once more for transfers booked as storno. When both switches are on,
// the two exchanges cancel out and the entry is D against C for V again.
bool TToolsIes::PutInBookStorno(TContNestObj *D, TContNestObj *C, double V, int64_t aGest, double DataCurs)
{
    return StornoTransfer() ? PutInBookINVERS(C, D, -V, aGest, DataCurs) : PutInBookINVERS(D, C, V, aGest, DataCurs);
}

// Moves the provision along with the goods: the first block works on the source type in the source
// unit, the second on the receiving type in the receiving unit. A receiving provision of 10 debits
// position 24 against 23; one of -10 debits 23 against 25 with 10. Zero provisions are skipped.
bool TToolsIes::RezolvaProvizion()
{
    const TValori &v = Valori;
    if (v.ValDest.ValProviz != 0)
    {
        const double x = v.ValDest.ValProviz;
        const bool cond = TipDoc == 12 && !(v.ValDest_I.MG == 5 && v.ValDest_I.ValProviz == 0) ? x < 0 : x > 0;
        const int64_t io = v.ValDest.TipIOArt;
        const bool ok = cond ? PutInBook(MakeNest(0, 0, 0, 3, io, 23, String()), MakeNest(0, 0, 0, 3, io, 25, String()),
                                         x, v.GestiuneSursa, -1, 0)
                             : PutInBook(MakeNest(0, 0, 0, 3, io, 24, String()), MakeNest(0, 0, 0, 3, io, 23, String()),
                                         -x, v.GestiuneSursa, -1, 0);
        if (!ok)
            return false;
    }
    if (v.ValDest_I.ValProviz != 0)
    {
        const double x = v.ValDest_I.ValProviz;
        const int64_t io = v.ValDest_I.TipIOArt;
        return x > 0 ? PutInBook(MakeNest(0, 0, 0, 3, io, 24, String()), MakeNest(0, 0, 0, 3, io, 23, String()), x,
                                 v.Gestiune, -1, 0)
                     : PutInBook(MakeNest(0, 0, 0, 3, io, 23, String()), MakeNest(0, 0, 0, 3, io, 25, String()), -x,
                                 v.Gestiune, -1, 0);
    }
    return true;
}

// Moves a row between units and article types, with ValDest as the source and ValDest_I as the
// receiver. Provisions go first, then a quantity difference, then the stock itself. If the stock
// account stays the same, just the changes in markup and VAT are booked; otherwise the goods leave
// one account and enter the other, and the receiver's markup is added last.
bool TToolsIes::DoTransfer()
{
    TValori &v = Valori;
    const TValoriDest &d = v.ValDest, &di = v.ValDest_I;
    if (!RezolvaProvizion())
        return false;
    TContNestObj *art = GetNest_IOArt(), *artI = GetNest_IOArt_I(), *dif = GetNest_Dif(), *difI = GetNest_Dif_I(),
                 *neex = GetNest_TVANeex(), *neexI = GetNest_TVANeex_I(), *chelt = GetNest_Chelt(),
                 *cheltI = GetNest_Chelt_I(), *div = GetNest_Div();
    const int64_t g = v.Gestiune, gs = v.GestiuneSursa;
    if (v.kDelta != 0)
    {
        TContNestObj *difNIR = GetNest_DifNIR();
        // A quantity difference is valued at cost: 10 per unit and a difference of 2 give 20. An
        // expense account takes it on the debit side with the sign turned.
        const double x = v.kPUA * v.kDelta;
        const bool ok = KConst && KConst->EChelt(difNIR->AsSimbolCont(), difNIR->Cont())
                            ? PutInBook(difNIR->Cell, artI->Cell, -x, g, SubunitateJurnal, 0)
                            : PutInBook(artI->Cell, difNIR->Cell, x, g, SubunitateJurnal, 0);
        if (!ok)
            return false;
        // Markup and VAT are brought down to one unit and multiplied by the difference: 30 over 10
        // units times 2 is 6. A zero quantity would make the division impossible, so it is
        // excluded first.
        if (v.kCantF != 0 && (!PutInBook(artI->Cell, difI->Cell, di.ValAdaos / v.kCantF * v.kDelta, g, SubunitateJurnal, 0) ||
                              !PutInBook(artI->Cell, neexI->Cell, di.ValTVANeex / v.kCantF * v.kDelta, g, SubunitateJurnal, 0)))
            return false;
    }
    bool interSub = false;
    if (TipDoc == 12 && KConst && KConst->K_SplitJurnal && KConst->K_SplitJurnal->AsBoolean())
    {
        InitSubunitSlave(g);
        interSub = SubunitSlave != SubunitateJurnal;
    }
    const bool rulaj = K_RulajTransf && K_RulajTransf->AsInteger() == 1;
    const bool storno = StornoTransfer();
    TContNestObj *c999 = GetNest_999();
    // With one stock account on both sides, moving the goods would debit and credit it alike. It
    // is still done when K_RulajTransf asks for the turnover, or when a difference belongs to
    // different markup or VAT accounts.
    const bool acelasiCont =
        art->Cont() == artI->Cont() && !rulaj && !(d.DeltaAdaos != 0 && dif->Cont() != difI->Cont()) &&
        !(d.DeltaTVANeex != 0 && neex->Cont() != neexI->Cont());
    auto clasa8 = [&](const TValoriDest &x) { return KConst && KConst->EClasa8(x.SimbolIO.Get()); };
    if (acelasiCont)
    {
        if (interSub)
        {
            TContNestObj *slave = GetNest_IOFilSlave(), *doc = GetNest_IOFilDoc();
            const bool obInvI = KConst && KConst->EObInv(di.CIOArt) && clasa8(di);
            const bool obInv = KConst && KConst->EObInv(d.CIOArt) && clasa8(d);
            // Even with the same account, both subunits need their own entries: the receiver
            // debits the stock in full against slave, the sender takes it out against doc. Class 8
            // objects face 999 instead of the linking accounts.
            if (!Pb(artI, obInvI ? c999 : slave, v.ValAchiz, g, DataAchizitie) ||
                !Pb(artI, difI, di.ValAdaos, g, DataAchizitie) || !Pb(artI, neexI, di.ValTVANeex, g, DataAchizitie))
                return false;
            const bool ok = storno ? PutInBookINVERS(art, obInv ? c999 : doc, -v.ValAchiz, gs, DataAchizitie) &&
                                         PutInBookINVERS(art, dif, -d.ValAdaos, gs, DataAchizitie) &&
                                         PutInBookINVERS(art, neex, -d.ValTVANeex, gs, DataAchizitie)
                                   : (obInv ? PutInBookINVERS(c999, art, -v.ValAchiz, gs, DataAchizitie)
                                            : PutInBookINVERS(doc, art, v.ValAchiz, gs, DataAchizitie)) &&
                                         PutInBookINVERS(dif, art, d.ValAdaos, gs, DataAchizitie) &&
                                         PutInBookINVERS(neex, art, d.ValTVANeex, gs, DataAchizitie);
            if (!ok)
                return false;
        }
        else
        {
            // The receiver's figures less the source's: markup of 30 against 20 gives 10, booked
            // as stock against the difference account. A decrease is booked as a positive amount
            // with the accounts exchanged, through the storno form.
            const double A = di.ValAdaos - d.ValAdaos, T = di.ValTVANeex - d.ValTVANeex;
            bool ok;
            if (TipDoc == 13 && Cod(MTable, 22) == 4 && Cod(DTable, 10) != 0)
            {
                // In this case the row names the opposite account in its column 10, so the partner
                // nest is pointed there for the entry.
                Literal(FNest_IOPart, Cod(DTable, 10));
                TContNestObj *part = GetNest_IOPart();
                if (d.ContProduse)
                    ok = A > 0 ? PutInBookINVERS(dif, part, A, g, DataIntrarii) : PutInBookStorno(dif, part, A, g, DataIntrarii);
                else
                    ok = A > 0 ? PutInBookINVERS(art, part, A, g, DataIntrarii)
                               : PutInBookStorno(part, art, -A, g, DataIntrarii);
            }
            else if (d.ContProduse)
                ok = A > 0 ? PutInBookINVERS(dif, div, A, g, DataIntrarii) : PutInBookStorno(dif, div, A, g, DataIntrarii);
            else
                ok = A > 0 ? PutInBookINVERS(art, dif, A, g, DataIntrarii) : PutInBookStorno(dif, art, -A, g, DataIntrarii);
            if (!ok)
                return false;
            if (T != 0 && !(T > 0 ? PutInBookINVERS(art, neexI, T, g, DataIntrarii)
                                  : PutInBookStorno(neex, art, -T, g, DataIntrarii)))
                return false;
        }
    }
    else
    {
        if (di.ContObInventar && clasa8(di) && !d.ContObInventar && !clasa8(d))
        {
            // The sending unit bears the expense unless the constant gives it to the receiving
            // unit, which is possible for kind 12 alone.
            int64_t gc = gs;
            if (TipDoc == 12 && KConst && KConst->GetConstObj("CheltTransfOBGest", true)->AsInteger() == 2)
                gc = g;
            bool ok;
            // With the cost assigned to the receiving subunit, the goods leave through doc in one
            // subunit and become an expense against slave in the other. Otherwise a single entry
            // is enough.
            if (TipDoc == 12 && interSub && KConst && KConst->GetConstObj("CheltTransfOBSubunit", true)->AsInteger() == 2)
                ok = PutInBookINVERS(GetNest_IOFilDoc(), art, v.ValAchiz, gs, DataAchizitie) &&
                     PutInBookINVERS(chelt, GetNest_IOFilSlave(), v.ValAchiz, g, DataAchizitie);
            else
                ok = PutInBookINVERS(chelt, art, v.ValAchiz, gc, DataAchizitie);
            ok = ok && PutInBookINVERS(artI, c999, v.ValAchiz, g, DataAchizitie) &&
                 (!Clasa9 || DoCheltClasa9(0, GetNest_Chelt9(), GetNest_DecontC9(), v.ValAchiz, gs, -1));
            if (!ok)
                return false;
        }
        else if (d.ContObInventar && clasa8(d) && !di.ContObInventar && !clasa8(di))
        {
            // The way back from class 8: the receiver's stock account is debited against the
            // expense account, and the class 8 account is closed against 999.
            if (!Pb(artI, cheltI, v.ValAchiz, gs, DataAchizitie) || !Pb(c999, art, v.ValAchiz, g, DataAchizitie) ||
                (Clasa9 && !DoCheltClasa9(0, GetNest_Chelt9(), GetNest_DecontC9(), v.ValAchiz, gs, -1)))
                return false;
        }
        else
        {
            // Non-zero just for a fixed asset moved to another fixed asset type, where it carries
            // the balance of the old difference account over to the new one. For other articles
            // these entries are made with 0.
            const double V = TipDoc == 12 && d.ContImobilizari && di.ContImobilizari ? v.AmoMF - di.ValAdaos : 0;
            bool ok;
            if (interSub)
            {
                TContNestObj *slave = GetNest_IOFilSlave(), *doc = GetNest_IOFilDoc();
                ok = Pb(artI, slave, v.ValAchiz, g, DataAchizitie);
                if (storno)
                    ok = ok && Pb(art, doc, -v.ValAchiz, gs, DataAchizitie) && Pb(difI, slave, V, g, DataAchizitie) &&
                         Pb(dif, doc, -V, g, DataAchizitie);
                else
                    ok = ok && PutInBookINVERS(doc, art, v.ValAchiz, gs, DataAchizitie) &&
                         Pb(difI, slave, V, g, DataAchizitie) && PutInBookINVERS(doc, dif, V, g, DataAchizitie);
            }
            else if (storno)
            {
                TContNestObj *is = GetNest_InterneStorno();
                // Both movements face the same storno account, one with the value and one with its
                // negative, so that account nets to zero and each stock account shows its change
                // on the debit side.
                ok = PutInBookINVERS(artI, is, v.ValAchiz, g, DataAchizitie) &&
                     PutInBookINVERS(art, is, -v.ValAchiz, g, DataAchizitie) &&
                     PutInBookINVERS(difI, is, V, g, DataAchizitie) && PutInBookINVERS(dif, is, -V, g, DataAchizitie);
            }
            else
                ok = PutInBookINVERS(artI, art, v.ValAchiz, g, DataAchizitie) &&
                     PutInBookINVERS(difI, dif, V, g, DataAchizitie);
            if (!ok)
                return false;
        }
        {
            // The source's markup and held VAT are closed after the cost has left its account.
            // Finished goods close against the production account, the others against stock, and a
            // markup that isn't positive on materials goes to expense.
            bool ok = true;
            if (d.ContProduse)
                ok = d.ValAdaos > 0 ? PutInBookStorno(div, dif, d.ValAdaos, g, DataIntrarii)
                                    : PutInBookINVERS(dif, div, -d.ValAdaos, g, DataIntrarii);
            else if (d.ContMaterial)
                ok = (d.ValAdaos > 0 ? PutInBookStorno(dif, art, d.ValAdaos, g, DataIntrarii)
                                     : PutInBookINVERS(chelt, dif, -d.ValAdaos, g, DataIntrarii)) &&
                     PutInBookStorno(neex, art, d.ValTVANeex, g, DataIntrarii);
            else
                ok = PutInBookStorno(dif, art, d.ValAdaos, g, DataIntrarii) &&
                     PutInBookStorno(neex, art, d.ValTVANeex, g, DataIntrarii);
            if (!ok)
                return false;
        }
    }
    // The receiver's markup is added when the goods really entered through another account or with
    // full turnover. Where the accounts are the same, the branch above has already dealt with it,
    // and booking it here would count it twice.
    const bool primeste = art->Cont() != artI->Cont() || rulaj || (di.DeltaAdaos != 0 && dif->Cont() != difI->Cont()) ||
                          (di.DeltaTVANeex != 0 && neex->Cont() != neexI->Cont());
    if (di.CuAdaos && primeste)
    {
        // A negative markup on materials passes through expense: for -10, stock is debited -10 and
        // the difference account 10, so the expense account nets to zero. These entries carry the
        // document's date, while the source's markup was closed with the entry date.
        const bool ok = (di.ContMaterial && di.ValAdaos < 0
                             ? PutInBookINVERS(artI, cheltI, di.ValAdaos, g, DataDocument) &&
                                   PutInBookINVERS(difI, cheltI, -di.ValAdaos, g, DataDocument)
                             : PutInBookINVERS(artI, difI, di.ValAdaos, g, DataDocument)) &&
                        (!ETVANeex_I() || PutInBookINVERS(artI, neexI, di.ValTVANeex, g, DataDocument));
        if (!ok)
            return false;
    }
    return true;
}
