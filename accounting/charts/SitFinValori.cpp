// What one account adds to a statement cell.
#include "accounting/charts/SitFinValori.h"

namespace sitfin
{
// Works out what one account contributes to one statement cell from the column type, line kind,
// accounting kind and side. ValoareCont packs its arguments into a TCalcul, whose switch turns the
// column type into one or more field reads. The family tables pass through BalantaCitita on the
// way, and the amounts come from the caller's Citeste function. No state is kept between calls.
// ValoareCont consults neither SeCalculeaza nor DivizorCurs, so the cell filter and the rate are
// separate steps for the caller.
bool EsteTipCalculat(int32_t TipCol)
{
    return (TipCol >= 3 && TipCol <= 7) || (TipCol >= 9 && TipCol <= 32) || TipCol == 35;
}

bool SeCalculeaza(int32_t TipCol, int32_t TipLinie)
{
    // The column is tested first, so type 8, 33 or 34 is refused whatever the line kind.
    if (!EsteTipCalculat(TipCol))
        return false;
    if (TipLinie == 0 || TipLinie == 3)
        return true;
    return (TipLinie == 4 || TipLinie == 5) && TipCol >= 9 && TipCol <= 32;
}

QChar Latura(QChar Scris, int32_t Conta)
{
    // The column setting wins over the written side; without one, a lower case 'd' still ends up
    // as 'D'.
    if (Conta == 1)
        return QChar('D');
    if (Conta == 2)
        return QChar('C');
    return Scris.toUpper();
}

TBalanta BalantaCitita(TBalanta Familie, int32_t TipLinie, bool OnlyBal)
{
    // With OnlyBal the family is ignored, so formulas that name two different tables read both
    // figures from Balanta.
    if (OnlyBal)
        return TBalanta::Balanta;
    // Line kind 3 stays on the currency table, while kinds 0, 4 and 5 switch to the lei twin.
    const bool lei = TipLinie == 0 || TipLinie == 4 || TipLinie == 5;
    switch (Familie)
    {
    case TBalanta::I:
        return lei ? TBalanta::ILei : TBalanta::I;
    case TBalanta::F:
        return lei ? TBalanta::FLei : TBalanta::F;
    case TBalanta::IP:
        return lei ? TBalanta::IPLei : TBalanta::IP;
    case TBalanta::FP:
        return lei ? TBalanta::FPLei : TBalanta::FP;
    default:
        return Familie;
    }
}

namespace
{
struct TCalcul
{
    int32_t TipConta, TipLinie;
    bool OnlyBal, Debit;
    // Held by reference: the function passed to ValoareCont must outlive this object, which lasts
    // for that one call.
    const TCitesteCamp &Citeste;

    double Camp(TBalanta Bal, const char *D, const char *C) const { return Citeste(Bal, Debit ? D : C); }
    // economic: the side's field; group: the signed group field
    double Semnat(TBalanta Bal, const char *D, const char *C, const char *Grup) const
    {
        if (TipConta != 1)
            return Camp(Bal, D, C);
        // The group field is signed from the debit point of view, so -500 counts as -500 on the
        // debit side and 500 on the credit side.
        const double g = Citeste(Bal, Grup);
        return Debit ? g : -g;
    }
    TBalanta Din(TBalanta Familie) const { return BalantaCitita(Familie, TipLinie, OnlyBal); }

    double SoldI(TBalanta f) const { return Semnat(Din(f), "SOLDID", "SOLDIC", "SOLDIGRUP"); }
    double SoldIIfrs(TBalanta f) const { return Camp(Din(f), "SOLDIIFRSD", "SOLDIIFRSC"); }
    double Rulaj(TBalanta f, TBalanta Inceput) const
    {
        // Group accounting takes the turnover from f alone and ignores Inceput; the two side names
        // are not read on this path.
        if (TipConta == 1)
            return Semnat(Din(f), "", "", "RULAJGRUP");
        // Takes what had run up before the Inceput table off the figure of f: 900 in f and 200 in
        // Inceput give 700.
        return Camp(Din(f), "RULAJCD", "RULAJCC") - Camp(Din(Inceput), "RULAJPD", "RULAJPC");
    }
    double RulajIfrs(TBalanta f, bool Precedent) const
    {
        return Precedent ? Camp(Din(f), "RULAJPIFRSD", "RULAJPIFRSC") : Camp(Din(f), "RULAJIFRSD", "RULAJIFRSC");
    }
    double TotalC(TBalanta f) const
    {
        const TBalanta b = Din(f);
        if (TipConta != 1)
            return Camp(b, "TOTALCD", "TOTALCC");
        // The three signed fields are summed before the side is applied, so the sign is turned
        // once for the whole total.
        const double g = Citeste(b, "SOLDIGRUP") + Citeste(b, "RULAJPGRUP") + Citeste(b, "RULAJGRUP");
        return Debit ? g : -g;
    }
    double TotalIfrs(TBalanta f) const
    {
        const TBalanta b = Din(f);
        // The IFRS helpers read the side fields even for group accounting, unlike their
        // counterparts that test TipConta.
        return Camp(b, "SOLDIIFRSD", "SOLDIIFRSC") + Camp(b, "RULAJPIFRSD", "RULAJPIFRSC") +
               Camp(b, "RULAJIFRSD", "RULAJIFRSC");
    }
    double SoldF(TBalanta f) const { return Semnat(Din(f), "SOLDFD", "SOLDFC", "SOLDFGRUP"); }
    double SoldFIfrs(TBalanta f) const { return Camp(Din(f), "SOLDFIFRSD", "SOLDFIFRSC"); }

    double Valoare(int32_t TipCol) const
    {
        using B = TBalanta;
        switch (TipCol)
        {
        case 3: return Semnat(B::Balanta, "SOLDID", "SOLDIC", "SOLDIGRUP");
        case 4: return Semnat(B::Balanta, "SOLDFD", "SOLDFC", "SOLDFGRUP");
        case 5: return Semnat(B::Balanta, "RULAJCD", "RULAJCC", "RULAJCGRUP");
        case 35: return Semnat(B::Balanta, "RULAJD", "RULAJC", "RULAJGRUP");
        case 6: return Citeste(B::Prec, TipConta == 1 ? "RULAJGRUP" : "RULAJCC");
        // From here to type 32 the types go in threes: base amount, IFRS amount, then their sum.
        // Previous-period threes alternate with current ones, and DivizorCurs depends on that
        // layout.
        case 9: return SoldI(B::IP);
        case 10: return SoldIIfrs(B::IP);
        case 11: return SoldI(B::IP) + SoldIIfrs(B::IP);
        case 12: return SoldI(B::I);
        case 13: return SoldIIfrs(B::I);
        case 14: return SoldI(B::I) + SoldIIfrs(B::I);
        case 15: return Rulaj(B::FP, B::IP);
        case 16: return RulajIfrs(B::FP, true);
        case 17: return Rulaj(B::FP, B::IP) + RulajIfrs(B::FP, true);
        case 18: return Rulaj(B::F, B::I);
        case 19: return RulajIfrs(B::F, false);
        case 20: return Rulaj(B::F, B::I) + RulajIfrs(B::F, false);
        case 21: return TotalC(B::FP);
        case 22: return TotalIfrs(B::FP);
        case 23: return TotalC(B::FP) + TotalIfrs(B::FP);
        case 24: return TotalC(B::F);
        case 25: return TotalIfrs(B::F);
        case 26: return TotalC(B::F) + TotalIfrs(B::F);
        case 27: return SoldF(B::FP);
        case 28: return SoldFIfrs(B::FP);
        case 29: return SoldF(B::FP) + SoldFIfrs(B::FP);
        case 30: return SoldF(B::F);
        case 31: return SoldFIfrs(B::F);
        case 32: return SoldF(B::F) + SoldFIfrs(B::F);
        default: return 0;
        }
    }
};
} // namespace

double ValoareCont(int32_t TipCol, int32_t TipConta, QChar Latura, int32_t TipLinie, bool OnlyBal,
                   const TCitesteCamp &Citeste)
{
    // Any side other than 'D' or 'd' is treated as credit.
    const TCalcul c{TipConta, TipLinie, OnlyBal, Latura.toUpper() == QChar('D'), Citeste};
    return c.Valoare(TipCol);
}

double DivizorCurs(int32_t TipCol, int32_t TipLinie, const TCursuri &Cursuri)
{
    if ((TipLinie != 4 && TipLinie != 5) || TipCol < 9 || TipCol > 32)
        return 1;
    // Each block of six starts with three previous-period types: 9 gives 0 and takes a previous
    // rate, 12 gives 3 and takes a current one, 15 gives 0 again.
    const int32_t inFamilie = (TipCol - 9) % 6;
    const bool precedent = inFamilie < 3;
    if (TipLinie == 4)
        return precedent ? Cursuri.MedP : Cursuri.Med;
    return precedent ? Cursuri.MaxP : Cursuri.Max;
}
} // namespace sitfin
