// Production cost: hand-over prices of production order lines.
#include "production/costing/ProdPret.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "production/data/NProdCompDB.h"
#include "sales/orders/NComandDB.h"
#include "session/cContCon.h"

#include <memory>

namespace ProdPret
{
namespace
{
// A value answered by a production-cost function of the server for a code (and the further arguments).
double Valoare(const char *Functie, int64_t Cod, std::initializer_list<Variant> Alte = {})
{
    // Parameter 0 receives the function's result and parameter 1 the code, so the further
    // arguments start at 2, in the order of the list. A null result is answered as 0, which a
    // caller cannot tell from a real zero.
    TQlvDBStoredProc p(nullptr);
    p.SetSqlConnection(Qlv32_MainSQLConnection);
    p.SetProcName(String("PKG_PRETPROD.") + Functie);
    p.Params()[1].SetAsFloat(double(Cod));
    int i = 2;
    for (const Variant &v : Alte)
        p.Params()[i++].SetValue(v);
    p.ExecProc();
    return p.Params()[0].IsNull() ? 0 : p.Params()[0].AsFloat();
}

// Answers the first field of the first row. No row gives -1 rather than 0, because 0 is itself a
// valid TIP.
int32_t Tip(const String &Sql, int64_t Cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.ParamByName("cod").SetAsLargeInt(Cod);
    q.Open();
    return q.Eof() ? -1 : int32_t(q.Fields(0)->AsInteger());
}

// Answers 0 both when the session has no constants and when the symbol is missing, so an unset
// constant behaves like one set to 0.
int64_t Constanta(const char *Simbol)
{
    if (!KConst)
        return 0;
    TConstObj *c = KConst->GetConstObj(Simbol, true);
    return c ? c->AsInteger() : 0;
}

// What the prices read of the recipe at the reference date; Gasita false when it does not exist.
struct TReteta
{
    bool Gasita = false;
    double Coef = 0, ValMan = 0, TotalMan = 0;
    // the recipe's labour the real prices add
    double Manopera() const { return Constanta("ValManInPret") == 1 ? ValMan : TotalMan; }
};

// GetInfoReteta hands its table back through t, and the smart pointer takes it at once, so it is
// freed whether or not the recipe was found. When it was not, the numbers stay 0 and callers test
// Gasita before using them.
TReteta Reteta(int64_t Cod, const String &sDataRef)
{
    TReteta r;
    TQlvDBSQLTable *t = nullptr;
    const bool gasita = NProdCompDB::GetInfoReteta(Cod, t, sDataRef);
    std::unique_ptr<TQlvDBSQLTable> tabela(t);
    if (!gasita)
        return r;
    r.Gasita = true;
    r.Coef = t->FieldByName("CoefIndirecte")->AsFloat();
    r.ValMan = t->FieldByName("ValMan")->AsFloat();
    r.TotalMan = t->FieldByName("TotalMan")->AsFloat();
    return r;
}

// A zero divisor gives 0 instead of an infinite price, so the callers need no test of their own
// before dividing.
double Cat(double Deimpartit, double Impartitor)
{
    return Impartitor != 0 ? Deimpartit / Impartitor : 0;
}
} // namespace

int32_t TipCodLinieStinsa(int64_t CodCmdProdMat)
{
    return Tip("SELECT TIP FROM <OWNER>.CMDPRODMAT WHERE CODCMDPRODMAT = :cod", CodCmdProdMat);
}

int32_t TipReteta(int64_t CodCmdProdMat)
{
    return Tip("SELECT PC.TIPRETETA FROM <OWNER>.CMDPRODMAT M JOIN <OWNER>.COMANDA1 C1 ON C1.CODCOMANDA1 = "
               "M.CODCOMANDA1 JOIN <OWNER>.PRODCOMP PC ON C1.CODRETETA = PC.CODPRODCOMP WHERE M.CODCMDPRODMAT = :cod",
               CodCmdProdMat);
}

double GetValConsumProdus(int64_t CodComanda1, int32_t CuSupliment)
{
    return Valoare("GETVALCONSUMPECOMANDA", CodComanda1, {Variant(double(CuSupliment))});
}

double GetValBonConsum(int64_t CodComanda1, bool)
{
    return Valoare("GETVALBONCONSUMACHIZ", CodComanda1);
}

double GetValManNet(int64_t CodComanda1)
{
    return Valoare("GETVALMANNET", CodComanda1);
}

double GetValManReal(int64_t CodComanda1, const String &oData)
{
    return Valoare("GETVALMANREAL", CodComanda1, {Variant(oData)});
}

double GetCantPredatProdus(int64_t CodComanda1)
{
    return Valoare("GETPREDARIPECOMANDA", CodComanda1);
}

double GetCantPredatReziduu(int64_t CodCmdProdMat)
{
    return Valoare("GETPREDARIREZIDUU", CodCmdProdMat);
}

double GetTotalPredariReziduu(int64_t CodCmdProdMat)
{
    return Valoare("GETTOTALPREDARIREZIDUU", CodCmdProdMat);
}

double CuCoefIndirect(double Pret, double CoefIndirecte)
{
    // With a price of 100 and a coefficient of 0.2, case 1 gives 120, case 3 gives 100.2 and the
    // default leaves 100. The coefficient is thus a fraction in case 1 but an amount per unit in
    // case 3.
    switch (Constanta("TipCoefIndirecte"))
    {
    case 1:
        return Pret * (1 + CoefIndirecte);
    case 3:
        return Pret + CoefIndirecte;
    default:
        return Pret;
    }
}

double GetPretProductieManNet(int64_t CodLinieStinsa, int64_t CodComanda1, int64_t CodReteta, double CantCur,
                              double Total, const String &sDataRef)
{
    // Labour enters here as a total of the order line and is divided together with the
    // consumption. Consumption 900 and labour 100 with 8 units handed over and 2 in this document
    // give 1000 / 10 = 100; a coefficient of 0.1 under case 1 raises that to 110.
    const double valoare = GetValConsumProdus(CodComanda1, 1) + GetValManNet(CodComanda1);
    const double predari = GetCantPredatProdus(CodComanda1) + CantCur;
    double pret = 0;
    // a residue's share divides by the residues handed over, which may be none while products were
    if (TipCodLinieStinsa(CodLinieStinsa) == 2 && predari != 0)
        pret = Cat(valoare, GetTotalPredariReziduu(CodLinieStinsa) + Total);
    else
        pret = Cat(valoare, predari);
    const TReteta r = Reteta(CodReteta, sDataRef);
    return r.Gasita ? CuCoefIndirect(pret, r.Coef) : pret;
}

double GetPretProductieReal(int64_t CodLinieStinsa, int64_t CodComanda1, int64_t CodReteta, double CantCur,
                            double Total, const String &sDataRef, bool ManCoef)
{
    // Unlike GetPretProductieManNet, only the consumption is divided; the recipe's labour is added
    // per unit afterwards. A quotient of 100, labour 20 and a coefficient of 0.1 under case 1 give
    // 110 + 20 * 1.1 = 132 with ManCoef, and 110 + 20 = 130 without it.
    const double consum = GetValConsumProdus(CodComanda1, 1);
    double pret = 0;
    if (TipCodLinieStinsa(CodLinieStinsa) == 2)
    {
        if (GetCantPredatProdus(CodComanda1) + CantCur != 0)
            pret = Cat(consum, GetTotalPredariReziduu(CodLinieStinsa) + Total);
    }
    else
        pret = Cat(consum, GetCantPredatReziduu(CodComanda1) + CantCur);
    const TReteta r = Reteta(CodReteta, sDataRef);
    if (r.Gasita)
        pret = CuCoefIndirect(pret, r.Coef) + r.Manopera() * ((ManCoef ? r.Coef : 0) + 1);
    return pret;
}

double GetPretProdRealConsTot(int64_t, int64_t CodComanda1, int64_t CodReteta, double CantCur, const String &sDataRef)
{
    // Consumption 1000 without supplements, 1100 with them and 10 units ordered make a unit
    // consumption of 100. A first hand-over of 4 is priced from 100 alone; the next one of 6
    // reaches 10 and adds 100 / 6, about 16.67, giving 116.67 before coefficient and labour.
    const double cuSupliment = GetValConsumProdus(CodComanda1, 1), faraSupliment = GetValConsumProdus(CodComanda1, 0);
    const double comandat = GetCantProdCmd(CodComanda1);
    const double predari = GetCantPredatProdus(CodComanda1) + CantCur;
    if (predari == 0)
        return 0;
    // an order line with nothing ordered has no unit consumption to spread
    const double unitar = Cat(faraSupliment, comandat);
    const TReteta r = Reteta(CodReteta, sDataRef);
    if (predari < comandat)
        return r.Gasita ? CuCoefIndirect(unitar, r.Coef) + r.Manopera() * (r.Coef + 1) : unitar;
    // the hand-over that completes the order line also carries the supplements
    const double suplimente = Cat(cuSupliment - faraSupliment, CantCur);
    // When both parts are 0 the price is 0, and the recipe's labour is not added to it.
    if (suplimente + unitar == 0)
        return 0;
    // without a recipe the unit consumption stays, as the earlier hand-overs of the line were priced
    if (!r.Gasita)
        return suplimente + unitar;
    return CuCoefIndirect(suplimente, r.Coef) + CuCoefIndirect(unitar, r.Coef) + r.Manopera() * (r.Coef + 1);
}
} // namespace ProdPret
