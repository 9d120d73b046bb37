// Production cost: the classing of production-order material lines.
#include "production/ProdPret.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"

namespace ProdPret
{
// Works out what a hand-over from a production order costs, from SQL queries and PKG_PRETPROD
// functions run on the main connection. The three price methods follow one path: read the order
// line's consumption, spread it over a quantity, then, if the recipe is found, apply its indirect
// coefficient. Two of them also add the recipe's labour, while the third puts net labour into the
// sum before spreading. CantAcum and RezAcum carry the quantities of the current hand-over, which
// are added to the totals the server returns.
int32_t TipCodLinieStinsa(int64_t CodCmdProdMat)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(TIP, 0) FROM <OWNER>.CMDPRODMAT WHERE CODCMDPRODMAT = " + IntToStr(CodCmdProdMat));
    q.Open();
    // A missing line gives -1, while a line whose TIP is NULL gives 0 through COALESCE.
    return q.Eof() ? -1 : int32_t(q.Fields(0)->AsInteger());
}
} // namespace ProdPret

#include "framework/data/QlvDBTables.h"
#include "production/data/NProdCompDB.h"
#include "session/cContCon.h"

#include "platform/rtl/DateTime.h"

#include <memory>

namespace ProdPret
{
namespace
{
// A value answered by a production-cost function of the server for an order line (and the further arguments).
double Valoare(const char *Functie, int64_t CodComanda1, std::initializer_list<Variant> Alte = {})
{
    TQlvDBStoredProc p(nullptr);
    p.SetSqlConnection(Qlv32_MainSQLConnection);
    p.SetProcName(String("PKG_PRETPROD.") + Functie);
    // Slot 0 holds the function's result, so the arguments start at 1 and the extra ones follow
    // from 2 in the order given.
    p.Params()[1].SetAsFloat(double(CodComanda1));
    int i = 2;
    for (const Variant &v : Alte)
        p.Params()[i++].SetValue(v);
    p.ExecProc();
    // A NULL result becomes 0, so callers that divide by this value must test it first.
    return p.Params()[0].IsNull() ? 0 : p.Params()[0].AsFloat();
}

double Consum(int64_t CodComanda1, bool Suplimente)
{
    return Valoare("GETVALCONSUMPECOMANDA", CodComanda1, {Variant(Suplimente ? 1.0 : 0.0)});
}

// An absent constant reads as 0, which selects the default branch in CuCoefIndirect and TotalMan
// in ManoperaReteta.
int64_t Constanta(const char *Simbol)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c ? c->AsInteger() : 0;
}

struct TReteta
{
    bool Gasita = false;
    double Coef = 0, ValMan = 0, TotalMan = 0;
};

TReteta Reteta(int64_t Cod, const String &Data)
{
    TReteta r;
    TQlvDBSQLTable *t = nullptr;
    const bool gasita = NProdCompDB::GetInfoReteta(Cod, t, Data);
    // Takes ownership before the result is tested, so the table is also freed on the early return.
    std::unique_ptr<TQlvDBSQLTable> tabela(t);
    if (!gasita)
        return r;
    r.Gasita = true;
    r.Coef = t->FieldByName("CoefIndirecte")->AsFloat();
    r.ValMan = t->FieldByName("ValMan")->AsFloat();
    r.TotalMan = t->FieldByName("TotalMan")->AsFloat();
    return r;
}

double ManoperaReteta(const TReteta &R) { return Constanta("ValManInPret") == 1 ? R.ValMan : R.TotalMan; }

// Consumption over the quantity it is spread on: residues over the residues handed over, the rest over Impartitor.
double PePredat(double Suma, int64_t Linie, int64_t CodComanda1, double CantAcum, double RezAcum,
                double Impartitor)
{
    if (TipCodLinieStinsa(Linie) == 2)
    {
        const double rez = Valoare("GETTOTALPREDARIREZIDUU", CodComanda1) + RezAcum;
        // Residues need both some product and some residue handed over, otherwise the price is 0;
        // Impartitor is ignored here. With Suma 600, 20 on the server and RezAcum 10, the price is
        // 600 / 30 = 20.
        return GetCantPredatProdus(CodComanda1) + CantAcum != 0 && rez != 0 ? Suma / rez : 0;
    }
    return Impartitor != 0 ? Suma / Impartitor : 0;
}
} // namespace

// The inner joins drop a line without a recipe, so that case gives -1 as well, while a NULL
// TIPRETETA gives 0.
int32_t TipReteta(int64_t CodCmdProdMat)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(PC.TIPRETETA, 0) FROM <OWNER>.CMDPRODMAT M JOIN <OWNER>.COMANDA1 C1 ON "
                 "C1.CODCOMANDA1 = M.CODCOMANDA1 JOIN <OWNER>.PRODCOMP PC ON PC.CODPRODCOMP = C1.CODRETETA WHERE "
                 "M.CODCMDPRODMAT = :cod");
    q.ParamByName("cod").SetAsLargeInt(CodCmdProdMat);
    q.Open();
    return q.Eof() ? -1 : int32_t(q.Fields(0)->AsInteger());
}

double GetCantPredatProdus(int64_t CodComanda1) { return Valoare("GETPREDARIPECOMANDA", CodComanda1); }

double GetValBonConsum(int64_t CodComanda1) { return Valoare("GETVALBONCONSUMACHIZ", CodComanda1); }

double GetValManReal(int64_t CodComanda1, TDateTime Data)
{
    return Valoare("GETVALMANREAL", CodComanda1, {Variant(FormatDateTime("dd.mm.yyyy", Data))});
}

double CuCoefIndirect(double Pret, double CoefIndirecte)
{
    // For a price of 100 and a coefficient of 0.2, setting 1 gives 120 and setting 3 gives 100.2,
    // so the same field acts as a fraction or as an amount.
    switch (Constanta("TipCoefIndirecte"))
    {
    case 1: return Pret * (1 + CoefIndirecte);
    case 3: return Pret + CoefIndirecte;
    default: return Pret;
    }
}

double GetPretProductieReal(int64_t Linie, int64_t CodComanda1, int64_t Reteta_, double CantAcum, double RezAcum,
                            const String &Data, bool ManCuCoef)
{
    double pret = PePredat(Consum(CodComanda1, true), Linie, CodComanda1, CantAcum, RezAcum,
                           Valoare("GETPREDARIREZIDUU", CodComanda1) + CantAcum);
    const TReteta r = Reteta(Reteta_, Data);
    // ManCuCoef raises the labour by 1 + Coef whatever TipCoefIndirecte says. Without a recipe the
    // spread consumption is the whole price.
    if (r.Gasita)
        pret = CuCoefIndirect(pret, r.Coef) + ManoperaReteta(r) * (ManCuCoef ? 1 + r.Coef : 1);
    return pret;
}

double GetPretProdRealConsTot(int64_t, int64_t CodComanda1, int64_t Reteta_, double CantAcum, const String &Data)
{
    const double predat = GetCantPredatProdus(CodComanda1) + CantAcum;
    // With nothing handed over the price is 0 at once, without the recipe's labour.
    if (predat == 0)
        return 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(SUM(CANT), 0) FROM <OWNER>.CMDPRODMAT WHERE CODCOMANDA1 = :cod AND TIP = 0");
    q.ParamByName("cod").SetAsLargeInt(CodComanda1);
    q.Open();
    // SUM without GROUP BY returns one row even when no line matches, so no Eof test is needed.
    const double comandat = q.Fields(0)->AsFloat();
    const double fara = Consum(CodComanda1, false);
    // the consumption of the recipe spread over the ordered quantity; once all is handed over, the supplements
    // fall on what is handed over now
    double baza = comandat != 0 ? fara / comandat : 0, suplimente = 0;
    // Example: 100 ordered, 100 handed over including 20 now, consumption 1000 without supplements
    // and 1100 with them. The base is 1000 / 100 = 10 and the supplements (1100 - 1000) / 20 = 5.
    if (predat >= comandat && CantAcum != 0)
        suplimente = (Consum(CodComanda1, true) - fara) / CantAcum;
    const TReteta r = Reteta(Reteta_, Data);
    if (r.Gasita)
    {
        baza = CuCoefIndirect(baza, r.Coef);
        suplimente = CuCoefIndirect(suplimente, r.Coef);
        return baza + suplimente + ManoperaReteta(r) * (1 + r.Coef);
    }
    return baza + suplimente;
}

double GetPretProductieManNet(int64_t Linie, int64_t CodComanda1, int64_t Reteta_, double CantAcum, double RezAcum,
                              const String &Data)
{
    // Net labour joins the consumption before spreading, so below only the coefficient is applied
    // and the recipe's own labour is not added again.
    const double valoare = Consum(CodComanda1, true) + Valoare("GETVALMANNET", CodComanda1);
    double pret = PePredat(valoare, Linie, CodComanda1, CantAcum, RezAcum, GetCantPredatProdus(CodComanda1) + CantAcum);
    const TReteta r = Reteta(Reteta_, Data);
    if (r.Gasita)
        pret = CuCoefIndirect(pret, r.Coef);
    return pret;
}
} // namespace ProdPret
