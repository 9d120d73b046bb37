// One statement cell computed from its expression.
#include "accounting/charts/SitFinEvaluare.h"

#include "accounting/charts/SitFinExpr.h"
#include "accounting/charts/SitFinTotaluri.h"
#include "accounting/charts/SitFinValori.h"

#include "tools/Preturi.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/db/Params.h"

#include <utility>

namespace sitfin
{
namespace
{
// Gasita tells a row that does not exist from a stored row whose other values happen to be empty
// or 0.
struct TLinieStocata
{
    bool Gasita = false;
    String Corelatie;
    int32_t Total = 0, TipConta = 0;
};

TLinieStocata CitesteLinie(TQlvSQLConnection *c, int64_t CodSitFin, int64_t Rnd)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    // Null types are read as 0, so a line with no stored type is handled as type 0, not as a
    // total.
    q.SetSQLText("SELECT Corelatie, COALESCE(Total, 0), COALESCE(TipConta, 0) FROM <OWNER>.SITFINLIN "
                 "WHERE CodSitFin = :cod AND Rnd = :rnd");
    q.ParamByName("cod").SetAsLargeInt(CodSitFin);
    q.ParamByName("rnd").SetAsLargeInt(Rnd);
    q.Open();
    TLinieStocata l;
    if (q.Eof())
        return l;
    l.Gasita = true;
    l.Corelatie = q.Fields(0)->AsString();
    l.Total = q.Fields(1)->AsInteger();
    l.TipConta = q.Fields(2)->AsInteger();
    return l;
}

// Returns the column type first and Conta second; an unknown column gives 0 for both.
std::pair<int32_t, int32_t> CitesteColoana(TQlvSQLConnection *c, int64_t CodSitFin, const String &Col)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT COALESCE(TipCol, 0), COALESCE(Conta, 0) FROM <OWNER>.SITFINCOL "
                 "WHERE CodSitFin = :cod AND IdentificatorCol = :col");
    q.ParamByName("cod").SetAsLargeInt(CodSitFin);
    q.ParamByName("col").SetAsString(Col);
    q.Open();
    if (q.Eof())
        return {0, 0};
    return {q.Fields(0)->AsInteger(), q.Fields(1)->AsInteger()};
}

double Evalueaza(String &Expresie)
{
    double v = 0;
    return EvalMathExpr(Expresie, v) ? v : 0;
}
} // namespace

TEvaluator::TEvaluator(TQlvSQLConnection *Conexiune, TSumaSimbol SumaSimbol)
    : FConexiune(NVLConnection(Conexiune)), FSumaSimbol(std::move(SumaSimbol))
{
}

// Operands are replaced by their values and the resulting text is evaluated: if the cell behind
// "[F.20R.5C.3]" is worth 100, "[F.20R.5C.3]+2" is evaluated as 100+2. Expresie is overwritten, so
// a caller that still needs the original must pass a copy.
double TEvaluator::ExprProcesata(String &Expresie, int32_t TipCol, int32_t TipLinie, int32_t TipConta, int32_t Conta,
                                 bool OnlyBal)
{
    // No cell in progress means this is the outermost call. Only that one clears the list of
    // circular references and writes it out; nested calls add to the same list.
    const bool laVarf = FInCalcul.empty();
    if (laVarf)
        FCirculare.clear();
    String text;
    for (const String &t : Tokeni(Expresie))
    {
        if (Length(t) == 1 && EsteOperator(t[0]))
            text += t;
        else if (EsteCont(t))
        {
            // The side comes from the operand's last letter combined with the column's Conta; the
            // symbol between them is what the caller's function sums.
            const QChar latura = Latura(RightStr(t, 1)[0], Conta);
            text += NumarText(FSumaSimbol(SimbolCont(t), TipCol, TipConta, latura, TipLinie, OnlyBal));
        }
        else if (int64_t f = 0, r = 0, c = 0; CitesteIndicator(t, f, r, c))
            text += NumarText(GetValFromRndCol(IntToStr(c), r, GetCodSitFinByCodF(IntToStr(f))));
        else
            text += t;
    }
    Expresie = NormalizeazaSemne(text);
    const double v = Evalueaza(Expresie);
    // The note is added after the evaluation, so it is shown to the user but never becomes part of
    // the evaluated text.
    if (laVarf && !FCirculare.isEmpty())
        Expresie += " (referinta circulara, socotita 0: " + FCirculare + ")";
    return v;
}

double TEvaluator::GetValFromRndCol(const String &Col, int64_t Rnd, int64_t CodSitFin)
{
    // A cell is marked before its expression is followed and unmarked at the end. If row 1 is the
    // total "2+3" and row 2 is the total "1", computing row 1 reaches row 1 again, which then
    // counts 0. A cell used twice without a loop is simply computed twice.
    const auto celula = std::make_tuple(CodSitFin, Rnd, Col);
    if (!FInCalcul.insert(celula).second)
    {
        const String ref = "[F." + IntToStr(CodSitFin) + "R." + IntToStr(Rnd) + "C." + Col + "]";
        if (Pos(ref, FCirculare) == 0)
            FCirculare += FCirculare.isEmpty() ? ref : " " + ref;
        return 0;
    }
    double v = 0;
    const TLinieStocata l = CitesteLinie(FConexiune, CodSitFin, Rnd);
    if (l.Gasita && l.Total == 1)
    {
        // In a total, whole numbers are rows of the same statement taken in the same column:
        // "10+20-30" in column 3 adds cells 10 and 20 and subtracts cell 30. Operands that are not
        // whole numbers stay as text.
        String text;
        for (const String &t : Tokeni(l.Corelatie))
        {
            if (Length(t) == 1 && EsteOperator(t[0]))
            {
                text += t;
                continue;
            }
            int64_t r = 0;
            text += TryStrToInt64(Trim(t), r) ? NumarText(GetValFromRndCol(Col, r, CodSitFin)) : t;
        }
        // Decimal commas become points before the text goes to the evaluator.
        text = ReplaceStr(text, ",", ".");
        v = Evalueaza(text);
    }
    else
    {
        const auto [tip, conta] = CitesteColoana(FConexiune, CodSitFin, Col);
        // The line is const and ExprProcesata rewrites its argument, so a copy is passed.
        String e = l.Corelatie;
        v = ExprProcesata(e, tip, l.Total, l.TipConta, conta, false);
    }
    FInCalcul.erase(celula);
    return v;
}

int64_t TEvaluator::GetCodSitFinByCodF(const String &CodF)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(FConexiune);
    q.SetSQLText("SELECT CodSitFin FROM <OWNER>.SITFIN WHERE CodF = :codf");
    q.ParamByName("codf").SetAsString(Trim(CodF));
    q.Open();
    // An unknown code gives 0 instead of an error, and the cell lookup then goes on with statement
    // 0.
    return q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
}
} // namespace sitfin
