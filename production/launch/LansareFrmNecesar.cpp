// The launch window's need calculation: what every node of every launched line still needs, plain, against the
// line's reservations or by the forecast of stock and open orders, and one need row per complex node.
#include "production/launch/LansareFrm.h"

#include "production/data/NLansareDB.h"
#include "production/data/RetetaCampuri.h"
#include "production/reporting/CEchivArtGen.h"

#include "framework/controls/QlvTreeList.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"

#include <cmath>

using reteta::Cod;
using reteta::Real;

namespace
{
// Cuts floating-point residue, so a difference such as 0.1 + 0.2 - 0.3 becomes 0 and not a tiny
// need.
double Rotunjit6(double v)
{
    return std::round(v * 1e6) / 1e6;
}

// a / b, 0 when b is 0: nothing is ordered below a node whose ratio is undefined
double Raport(double a, double b)
{
    return b == 0 ? 0 : a / b;
}

// Returns the first column of the first row, or 0 when the query has no rows, so callers can do
// arithmetic without a test.
double Suma(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsFloat();
}

// A cursor of its own over the project nodes of one launch line, under a condition, in path order.
struct Noduri
{
    // Filter and position belong to this cursor, but the rows are shared with ProiectNod: what one
    // instance posts, another reads. The methods below depend on that when PropagaParitate writes
    // needs that UpdateNecesarAut reads later. The filter is off while its text is replaced.
    Noduri(TDataSet *ProiectNod, int64_t CodLansare0, const String &Conditie)
    {
        c.CloneCursor(*ProiectNod, true);
        c.SetFiltered(false);
        c.SetFilter("CodLansare0 = " + IntToStr(CodLansare0) + (Conditie.isEmpty() ? String() : " AND " + Conditie));
        c.SetFiltered(true);
        c.SetIndexFieldNames("IndexParinte");
    }
    TMemTable c{nullptr};
};

// Infinite and undefined results are stored as 0. The dataset must already be in edit or insert
// state.
void Scrie(TDataSet *t, const char *Camp, double v)
{
    t->FieldByName(Camp)->SetAsFloat(std::isfinite(v) ? v : 0);
}
} // namespace

// The steps work on the current row of Lansare0, so their order is fixed: the tree is rebuilt for
// the line, the needs are calculated on its nodes, and then the nodes are copied into Lansare4.
// Old rows are cleared once, before the loop, so that the lines accumulate.
void TFrmLansare::bLansareComIntClick()
{
    TLansareDB *m = LansareDB;
    if (!m || !m->Lansare0->Active())
        return;
    ClearLansare4();
    TDataSet *l = m->Lansare0;
    FSkipChanges = true;
    struct Gata
    {
        bool &F;
        ~Gata() { F = false; }
    } gata{FSkipChanges};
    for (l->First(); !l->Eof(); l->Next())
    {
        RefacArbore();
        UpdateNecesarAut();
        IncarcaNoduriComplexe();
    }
    TDataSet *n = m->Lansare4;
    // The filter is lifted so that emptiness is judged over the whole launch and not just the last
    // line; FiltreazaCursoare is called after the test.
    n->SetFiltered(false);
    const bool gol = n->IsEmpty();
    m->FiltreazaCursoare();
    if (gol)
        Mesaj("Toate nodurile sunt lansate integral");
}

// The filter goes first, otherwise need rows of other launch lines would remain and be mixed with
// the new ones.
void TFrmLansare::ClearLansare4()
{
    TDataSet *n = LansareDB->Lansare4;
    n->SetFiltered(false);
    for (n->Last(); !n->IsEmpty(); n->Last())
        n->Delete();
}

// Counts only reservations with a codnirstoc above 0; a null there is treated as 0 and left out.
// No reservation gives 0.
double TFrmLansare::GetRezCmd(int64_t CodComanda1, int64_t CodObiect)
{
    return Suma("SELECT COALESCE(SUM(r.rest), 0) FROM <owner>.rezervats r WHERE r.codcomanda1 = " +
                IntToStr(CodComanda1) + " AND r.codobiect = " + IntToStr(CodObiect) +
                " AND COALESCE(r.codnirstoc, 0) > 0");
}

// Besides returning the shortage, it fills Prognoza, which the next call overwrites, so callers
// must write the figures out before asking about another object. By the sum that Calcul prints,
// stock 10, CmdFurn 5, CmdInt 0, CmdCli 20 and StocMin 3 leave -8, and the result is 8. If the
// launch line is not found it returns 0 and Prognoza keeps its earlier figures.
double TFrmLansare::GetNecesarCalculat(int64_t CodObiect)
{
    TLansareDB *m = LansareDB;
    TMemTable linii(nullptr);
    linii.CloneCursor(*m->Lansare0, true);
    if (!linii.Locate("CodLansare0", Variant(static_cast<long long>(Cod(m->ProiectNod, "CodLansare0")))))
        return 0;
    const String sub = IntToStr(g_Subunitate(Qlv32_MainSQLConnection));
    const String obj = IntToStr(CodObiect);
    const String deschisa =
        " AND COALESCE(c.anulat, 0) = 0 AND c.operat = 1 AND COALESCE(c.inchisa, 0) = 0 AND c.subunitatea = " + sub;
    Prognoza.Stoc = AduStoc(0, CodObiect, 0, false, g_Subunitate(Qlv32_MainSQLConnection));
    Prognoza.StocMin = Suma("SELECT COALESCE(MAX(stocmin), 0) FROM <owner>.nartobjsubunit WHERE codobiect = " + obj +
                            " AND COALESCE(codgest, 0) = 0 AND subunitate = " + sub);
    // These quantities count only up to the launch line's Termen, since later ones would not
    // arrive in time; CmdInt below has no such date limit.
    Prognoza.CmdFurn =
        Suma("SELECT COALESCE(SUM(c1.restacceptat), 0) FROM <owner>.comanda1 c1 JOIN <owner>.comanda c ON "
             "c.codcomanda = c1.codcomanda WHERE c.tipdoc = 8" +
             deschisa + " AND c1.codobiect = " + obj + " AND c1.termen <= to_date('" +
             FormatDateTime("dd.mm.yyyy", linii.FieldByName("Termen")->AsDateTime()) + "', 'DD.MM.YYYY')");
    Prognoza.CmdInt =
        Suma("SELECT COALESCE(SUM(prod.rest), 0) FROM <owner>.cmdprodmat prod JOIN <owner>.comanda1 c1 ON "
             "c1.codcomanda1 = prod.codcomanda1 JOIN <owner>.comanda c ON c.codcomanda = c1.codcomanda "
             "WHERE prod.tip = 0 AND c.tipdoc = 53" +
             deschisa + " AND prod.codobiect = " + obj);
    // The remainder of an order line is scaled from the project's root to this node: remainder 10,
    // root quantity 2 and node quantity 6 give 30. NULLIF turns a zero root quantity into null,
    // which SUM skips, so there is no division by zero. A negative total counts as 0.
    Prognoza.CmdCli = std::max(
        0.0, Suma("SELECT COALESCE(SUM(c1.restacceptat * nod.cant / NULLIF(nod0.cant, 0)), 0) FROM <owner>.comanda1 c1 "
                  "JOIN <owner>.comanda c ON c.codcomanda = c1.codcomanda "
                  "JOIN <owner>.proiectnod nod0 ON nod0.codproiect = c1.codproiect AND nod0.nodoriginal = 0 "
                  "JOIN <owner>.proiectnod nod ON nod.codproiect = c1.codproiect AND nod.codreteta > 0 AND "
                  "nod.codobiect = " +
                  obj + " WHERE c.tipdoc = 18 AND c1.culansare = 1 AND c1.codproiect > 0 AND c1.restacceptat > 0" +
                  deschisa));
    const double sold = Prognoza.Sold();
    return sold < 0 ? -sold : 0;
}

// Spreads a parent's ratio to its descendants through children with Tip 1; a child of another Tip
// is left alone together with what lies below it. If 6 of 10 are needed, the ratio is 0.6 and a
// child with Necesar 20 gets 12. A child with Necesar 0 passes 0 further down.
void TFrmLansare::PropagaParitate(int64_t CodProiectNod, double Paritate)
{
    TLansareDB *m = LansareDB;
    Noduri copii(m->ProiectNod, Cod(m->Lansare0, "CodLansare0"), "NodOriginal = " + IntToStr(CodProiectNod));
    TDataSet *c = &copii.c;
    std::vector<std::pair<int64_t, double>> urmatori;
    for (c->First(); !c->Eof(); c->Next())
    {
        if (Cod(c, "Tip") != 1)
            continue;
        c->Edit();
        const double nec = Real(c, "Necesar");
        Scrie(c, "NecesarAut", nec * Paritate);
        c->Post();
        urmatori.emplace_back(Cod(c, "CodProiectNod"), Raport(nec * Paritate, nec));
    }
    // Descends only after the loop has posted its rows, so no edit is open here while deeper calls
    // write to the same table.
    for (const auto &[cod, p] : urmatori)
        PropagaParitate(cod, p);
}

// Looks among the nodes of the current launch line and counts children of whatever Tip.
bool TFrmLansare::AreCopii(int64_t CodProiectNod)
{
    Noduri copii(LansareDB->ProiectNod, Cod(LansareDB->Lansare0, "CodLansare0"),
                 "NodOriginal = " + IntToStr(CodProiectNod));
    return !copii.c.IsEmpty();
}

namespace
{
String Calcul(const TFrmLansare::TPrognoza &p, const String &Model)
{
    return FormatFloat(Model, p.Stoc) + " + " + FormatFloat(Model, p.CmdFurn) + " + " + FormatFloat(Model, p.CmdInt) +
           " - " + FormatFloat(Model, p.CmdCli) + " - " + FormatFloat(Model, p.StocMin) + " = " +
           FormatFloat(Model, p.Sold());
}

// Writes the figures of the last GetNecesarCalculat call and their sum as text in Obs. The caller
// opens the edit and posts it.
void ScriePrognoza(TDataSet *n, const TFrmLansare::TPrognoza &p, const String &Model)
{
    Scrie(n, "Stoc", p.Stoc);
    Scrie(n, "StocMin", p.StocMin);
    Scrie(n, "RestCmdF", p.CmdFurn);
    Scrie(n, "RestCmdI", p.CmdInt);
    Scrie(n, "RestCmdC", p.CmdCli);
    n->FieldByName("Obs")->SetAsString(Calcul(p, Model));
}
} // namespace

// Settles the top node by the rule in CalculLansari, then goes down the tree. Under 1 the need is
// the forecast shortage, under 3 the quantity less reservations, otherwise the quantity less what
// is already in internal orders. It relies on Lansare0 standing on the wanted line.
void TFrmLansare::UpdateNecesarAut()
{
    TLansareDB *m = LansareDB;
    const int64_t linie = Cod(m->Lansare0, "CodLansare0");
    const int64_t varianta = Constanta("CalculLansari");
    Noduri toate(m->ProiectNod, linie, String());
    TDataSet *n = &toate.c;
    // The path index puts the top node first, so the first row is taken as the root.
    n->First();
    if (n->IsEmpty())
        return;
    // the top node
    n->Edit();
    const double necesar = Real(n, "Necesar"), comint = Real(n, "TotalComInt");
    const int64_t top = Cod(n, "CodProiectNod");
    if (varianta == 1)
    {
        double aut = GetNecesarCalculat(Cod(n, "CodObiect"));
        // The forecast may lower the need but not raise it above what is still unordered: Necesar
        // 100, TotalComInt 30 and a forecast of 90 give 70, and the ratio 0.7 goes down to the
        // children.
        if (aut > necesar - comint)
            aut = necesar - comint;
        Scrie(n, "NecesarAut", aut);
        n->Post();
        PropagaParitate(top, Raport(aut, necesar));
        // The row was posted before other cursors wrote to the table, so it is found and opened
        // again. Prognoza still holds the top node's figures, because PropagaParitate does not
        // recalculate them.
        n->Locate("CodProiectNod", Variant(static_cast<long long>(top)));
        n->Edit();
        ScriePrognoza(n, Prognoza, "0");
    }
    else if (varianta == 3)
    {
        const double aut = std::max(0.0, necesar - GetRezCmd(Cod(m->Lansare0, "CodCmd1"), Cod(n, "CodObiect")));
        Scrie(n, "NecesarAut", aut);
        Scrie(n, "Lansat", aut);
    }
    else
        Scrie(n, "NecesarAut", necesar - comint);
    n->Post();
    // parents come before their children: each passes its settled need down
    std::vector<int64_t> ordine;
    // The codes are collected beforehand because the loop below changes rows through other cursors
    // while it moves through the tree.
    for (n->First(); !n->Eof(); n->Next())
        ordine.push_back(Cod(n, "CodProiectNod"));
    for (int64_t cod : ordine)
    {
        n->Locate("CodProiectNod", Variant(static_cast<long long>(cod)));
        // Outside variant 3 the quantity already ordered is added back, because the children must
        // cover the parent's full need and subtract their own orders. A parent with Cant 2,
        // NecesarAut 70 and TotalComInt 30 passes 100; the ratio is 50, and a child with Cant 3
        // and TotalComInt 40 is left with 110.
        const double da = varianta == 3 ? Real(n, "NecesarAut") : Real(n, "NecesarAut") + Real(n, "TotalComInt");
        UpdateNecesarCopii(cod, Real(n, "Cant"), da);
    }
}

// Handles direct children only; UpdateNecesarAut calls it for each node in path order, so a
// parent's need is settled before its children use it. A zero CantParinte gives a ratio of 0.
void TFrmLansare::UpdateNecesarCopii(int64_t CodParinte, double CantParinte, double Cant)
{
    TLansareDB *m = LansareDB;
    const int64_t linie = Cod(m->Lansare0, "CodLansare0");
    const int64_t varianta = Constanta("CalculLansari");
    const double raport = Raport(Cant, CantParinte);
    TDataSet *nec = m->LansareNec;
    // Matters only outside variants 1 and 3: when LansareNec has rows, children with Tip 1 take
    // their own Necesar and the others the scaled quantity; without rows they all take the scaled
    // quantity.
    const bool cuDetaliu = nec->Active() && !nec->IsEmpty();
    Noduri copii(m->ProiectNod, linie, "NodOriginal = " + IntToStr(CodParinte));
    TDataSet *c = &copii.c;
    std::vector<int64_t> coduri;
    for (c->First(); !c->Eof(); c->Next())
        coduri.push_back(Cod(c, "CodProiectNod"));
    for (int64_t cod : coduri)
    {
        c->Locate("CodProiectNod", Variant(static_cast<long long>(cod)));
        const int64_t tip = Cod(c, "Tip");
        const double scalat = Rotunjit6(raport * Real(c, "Cant") - Real(c, "TotalComInt"));
        c->Edit();
        if (varianta == 1)
        {
            // Under variant 1 a leaf keeps the need it already has; only nodes with children are
            // limited by a forecast.
            if (AreCopii(cod))
            {
                const double prognoza = GetNecesarCalculat(Cod(c, "CodObiect"));
                double aut = Real(c, "NecesarAut");
                if (tip == 1)
                {
                    // The forecast can only reduce a Tip 1 need. The row is posted before the
                    // reduced ratio is spread below it, and the loop goes on directly because
                    // nothing is left to post.
                    if (aut > prognoza)
                        aut = prognoza;
                    Scrie(c, "NecesarAut", aut);
                    ScriePrognoza(c, Prognoza, "0.#");
                    c->Post();
                    PropagaParitate(cod, Raport(aut, Real(c, "Necesar")));
                    continue;
                }
                // For other types the limit is the scaled quantity; the forecast is written for
                // information and does not change the need.
                if (aut > scalat)
                    Scrie(c, "NecesarAut", scalat);
                ScriePrognoza(c, Prognoza, "0.#");
            }
        }
        else if (varianta == 3)
        {
            // Lansat keeps the quantity before reservations and NecesarAut the one after. With
            // Necesar 50, a limit of 40 and 15 reserved, Lansat is 40 and NecesarAut 25, so a Tip
            // 1 node passes down 0.5. Neither can go below 0.
            double aut = Real(c, "Necesar");
            const double limita = Rotunjit6(raport * Real(c, "Cant"));
            if (aut > limita)
                aut = limita;
            Scrie(c, "Lansat", std::max(0.0, aut));
            aut = std::max(0.0, aut - GetRezCmd(Cod(m->Lansare0, "CodCmd1"), Cod(c, "CodObiect")));
            Scrie(c, "NecesarAut", aut);
            c->Post();
            if (tip == 1)
                PropagaParitate(cod, Raport(aut, Real(c, "Necesar")));
            continue;
        }
        else if (!cuDetaliu)
            Scrie(c, "NecesarAut", scalat);
        else
            Scrie(c, "NecesarAut", tip == 1 ? Real(c, "Necesar") : scalat);
        c->Post();
    }
}

// AdaugaInLansare4 reads the current row of ProiectNod, so each tree node is selected and
// tvProdChange run before it. Leaves are visited too but give no need row.
void TFrmLansare::IncarcaNoduriComplexe()
{
    TLansareDB *m = LansareDB;
    m->ProiectNod->First();
    TTreeNodes *noduri = tvProd->Items();
    for (int i = 0; i < noduri->Count(); ++i)
    {
        TTreeNode *n = noduri->Item(i);
        tvProd->SetSelected(n);
        tvProdChange(n);
        if (n->HasChildren())
            AdaugaInLansare4();
    }
}

// Turns the current project node into one Lansare4 row, using needs that UpdateNecesarAut must
// already have settled.
void TFrmLansare::AdaugaInLansare4()
{
    TLansareDB *m = LansareDB;
    TDataSet *p = m->ProiectNod;
    TDataSet *n = m->Lansare4;
    n->Append();
    double cant = Real(p, "NecesarAut");
    // An open TabNecesar with a matching row can lower the quantity but not raise it: a need of 70
    // with Diferente 45 gives 45. Without a match the node's need stands.
    if (TDataSet *t = m->TabNecesar; t && t->Active() &&
                                     t->Locate("CodComanda1;CodProiectNod",
                                               VarArrayOf({Variant(static_cast<long long>(Cod(m->Lansare, "CodCmd1"))),
                                                           Variant(static_cast<long long>(Cod(p, "CodProiectNod")))})))
        cant = std::min(cant, Real(t, "Diferente"));
    Scrie(n, "Cant", cant);
    const int64_t sectie = Cod(p, "CodGest");
    // The node's CodGest is kept only when it belongs to the current subunit; otherwise the row
    // gets 0.
    const bool aici = sectie > 0 && GetValInt(sectie, "CodGest", "CodSubunit", "NGEST") ==
                                        g_Subunitate(Qlv32_MainSQLConnection);
    n->FieldByName("CodGest")->SetAsLargeInt(aici ? sectie : 0);
    n->FieldByName("CodFormatie")->SetAsLargeInt(0);
    n->FieldByName("Schimb")->SetAsLargeInt(0);
    // A name missing from ProiectNod is skipped, but Lansare4 must have the field whenever the
    // source does, since FieldByName raises an error for an unknown name.
    for (const char *c : {"CodExtern", "D1", "D2", "D3", "CodReteta", "Stoc", "RestCmdF", "RestCmdI", "RestCmdC", "Obs",
                          "StocMin", "IndexParinte", "Decalaj", "Incepere"})
        if (TField *d = p->FindField(c))
            n->FieldByName(c)->SetValue(d->Value());
    const String um1 = p->FieldByName("UM1")->AsString();
    // A UM1 stored as the text "0" means no value here and becomes an empty text.
    n->FieldByName("UMSpec")->SetAsString(um1 == "0" ? String() : um1);
    Scrie(n, "CantUM1", Real(p, "NecesarUM1"));
    // A node without a parent, NodOriginal 0, is marked 1 as the top of its tree, and its
    // CodParinte is then 0 as well.
    n->FieldByName("NodSus")->SetAsInteger(Cod(p, "NodOriginal") == 0 ? 1 : 0);
    n->FieldByName("CodParinte")->SetAsLargeInt(Cod(p, "NodOriginal"));
    n->Post();
}
