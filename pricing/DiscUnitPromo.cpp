// Promotions inside the automatic discounts of a sales document: the active promotions of the document, the
// promotion percent of a line (conditions, thresholds, priority), packages and the minimum-price rule.
#include "pricing/DiscColectare.h"

#include "session/ConstGlobals.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace
{
// The query is already open on its first row when it is returned, so callers test Eof or read
// fields at once. The rows live as long as the returned pointer, and a raw TDataSet pointer taken
// from it must not outlive it.
std::unique_ptr<TQlvDBSQLTable> Query(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

// A column that the select list doesn't carry reads as 0 instead of failing, so a misspelt or
// dropped column name shows up only as a zero in the calculations.
double F(TDataSet *d, const char *name)
{
    TField *f = d->FindField(name);
    return f ? f->AsFloat() : 0.0;
}

int64_t I(TDataSet *d, const char *name)
{
    TField *f = d->FindField(name);
    return f ? f->AsLargeInt() : 0;
}
} // namespace

// Registers the current line under a promotion for CheckConditiePretMinim. It reads CodLinie,
// PretLinie, CantLinie and ParitateLinie from the state, so these must already describe the line
// being worked on.
void TDiscountIesObj::TStareColectare::PunePretMinim(int64_t CodPromo, double CantMinima, double Procent)
{
    auto it = std::find_if(ListaPretMinim.begin(), ListaPretMinim.end(), [&](const auto &p) { return p.first == CodPromo; });
    if (it == ListaPretMinim.end())
    {
        ListaPretMinim.push_back({CodPromo, {}});
        // The iterator is taken again because push_back may have moved the vector's elements.
        it = ListaPretMinim.end() - 1;
    }
    // A line enters a promotion's list once and the first percent stays. Repeated calls do occur:
    // a class row of PromotiiIndividuale comes back once for each document article of that class.
    for (const TPretMinimLinie &l : it->second)
        if (l.CodLinie == CodLinie)
            return;
    TPretMinimLinie l;
    l.CodLinie = CodLinie;
    // Price and quantity are brought to the base unit in opposite directions: price 12, quantity
    // 0.5 and parity 6 give a unit price of 2 and 3 units. Parity 0 leaves the price undivided.
    l.PretUnitar = ParitateLinie != 0 ? PretLinie / ParitateLinie : PretLinie;
    l.CantUnitara = CantLinie * ParitateLinie;
    l.CantMinima = CantMinima;
    l.Procent = Procent;
    it->second.push_back(l);
}

// Loads the promotion sets that the article methods later search. CantPeArticole must be filled
// beforehand, because the package check at the end compares against it.
void TDiscountIesObj::GetPromotiiActive(TStareColectare &s)
{
    // the head office reads the promotions of subunit 2
    const int64_t sub0 = g_Subunitate();
    const String sub = IntToStr(sub0 == 1 ? 2 : sub0);
    // Validity is judged on the document's reference date, or on today's date when that is 0.
    const String data = "TO_DATE('" + FormatDateTime("dd.mm.yyyy", FDataReferintaDoc.Value() != 0 ? FDataReferintaDoc : Date()) +
                        "', 'DD.MM.YYYY')";
    const String part = IntToStr(FCodPart);
    {
        auto q = Query("SELECT CODCLASA FROM <OWNER>.NPART WHERE CODPART = " + part);
        CodClasaPart = q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
    }
    {
        auto q = Query("SELECT MODSERVIRE FROM <OWNER>.NAGENDA WHERE CODAGENDA = " + IntToStr(FCodLocatie));
        ModServire = q->Eof() ? 0 : q->Fields(0)->AsLargeInt();
    }
    if (FTable->State() == dsEdit || FTable->State() == dsInsert)
        FTable->Post();
    // the document's articles (or the one the work is restricted to) and 0, the line of "all articles"
    CurataTabla("TMP_MANEVRA");
    // The set drops repeated articles and, holding 0 from the start, never leaves the VALUES list
    // empty. Articles 7, 7 and 12 give "(0), (7), (12)".
    std::set<int64_t> coduri = {0};
    if (DoarArticolul != 0)
        coduri.insert(DoarArticolul);
    else
        for (int i = 1; i <= FClone->RecordCount(); ++i)
        {
            FClone->SetRecNo(i);
            if (fld_Obiect >= 0)
                coduri.insert(C(fld_Obiect)->AsLargeInt());
        }
    String valori;
    for (int64_t c : coduri)
        valori += (valori.isEmpty() ? "(" : ", (") + IntToStr(c) + ")";
    TQlvDBSQLTable ins(nullptr);
    ins.SetConnection(Qlv32_MainSQLConnection);
    // This insert has to run before the queries on individual promotions and packages, since both
    // join or test against TMP_MANEVRA.
    ins.SetSQLText("INSERT INTO <OWNER>.TMP_MANEVRA (CODUNIC) VALUES " + valori);
    ins.ExecSQL();

    // Shared by three queries, so each must name PROMO as P and already have a WHERE. Subunits and
    // partners work alike: a promotion without rows in PROMOSUB or PROMOPART is open to all, while
    // one with rows needs a match there or in its own header. A partner row with location 0 or
    // null holds for every location, and the partner class is tested only when it is known.
    const String conditii =
        " AND P.OPERAT = 1 AND (coalesce(P.TIPSERVIRE, 0) = 0 OR P.TIPSERVIRE = " + IntToStr(ModServire) +
        ") AND coalesce(P.ANULAT, 0) = 0 AND " + data +
        " BETWEEN P.DATASTART AND P.DATAEND"
        " AND (P.SUBUNITATEA = " + sub +
        " OR NOT EXISTS (SELECT 1 FROM <OWNER>.PROMOSUB PS WHERE PS.CODPROMO = P.CODPROMO)"
        " OR EXISTS (SELECT 1 FROM <OWNER>.PROMOSUB PS WHERE PS.CODPROMO = P.CODPROMO AND PS.SUBUNITATEA = " + sub +
        "))"
        " AND (P.PARTENER = " + part +
        " OR NOT EXISTS (SELECT 1 FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO)"
        " OR EXISTS (SELECT 1 FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO AND PP.PARTENER = " + part +
        " AND coalesce(PP.CODLOCATIE, 0) IN (0, " + IntToStr(FCodLocatie) + "))" +
        (CodClasaPart > 0 ? " OR EXISTS (SELECT 1 FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO AND "
                            "PP.CODCLASEP = " + IntToStr(CodClasaPart) + ")"
                          : String()) +
        ")";
    // PROMOPART is joined three times to bring the priority flag set for the partner, for its
    // class and for everyone. The order by CANT matters to ArticolPromotionalStilNou, which in
    // single-article work stops at the first accepted article or class row.
    s.PromotiiIndividuale = Query(
        "SELECT coalesce(P.PARTENER, 0) AS PARTENER, P.TIPCONDITIE, coalesce(P1.CODOBIECT,0) AS CODOBIECT, P1.PROCDISC, "
        "P1.VALDISC, P1.CANT, P1.CODPROMO1, P1.TIPLIMITA, P1.TG_MAX, P1.ZILE_EXP, P1.ZILEC, P.TIPSERVIRE, "
        "coalesce(P1.CODCLASEA,0) AS CODCLASEA, P.DEMANA, P1.MODAPLIC, P1.CODPROMO, P.TIPPROMOTIE, P1.VALMIN, "
        "PROMOP1.PRIORITAR AS PRIORITAR_1, PROMOP2.PRIORITAR AS PRIORITAR_2, PROMOP3.PRIORITAR AS PRIORITAR_3 "
        "FROM <OWNER>.PROMO P "
        "LEFT JOIN <OWNER>.PROMOPART PROMOP1 ON PROMOP1.CODPROMO = P.CODPROMO AND PROMOP1.PARTENER = " + part +
        " LEFT JOIN <OWNER>.PROMOPART PROMOP2 ON PROMOP2.CODPROMO = P.CODPROMO AND PROMOP2.CODCLASEP = " +
        IntToStr(CodClasaPart) +
        " LEFT JOIN <OWNER>.PROMOPART PROMOP3 ON PROMOP3.CODPROMO = P.CODPROMO AND PROMOP3.CODCLASEP IS NULL AND "
        "PROMOP3.PARTENER IS NULL, "
        "<OWNER>.PROMO1 P1, (SELECT DISTINCT M.CODUNIC AS CODOBIECT, coalesce(A.CLASA, 0) AS CLASA FROM "
        "<OWNER>.TMP_MANEVRA M LEFT JOIN <OWNER>.NARTOBJ O ON O.CODOBIECT = M.CODUNIC LEFT JOIN <OWNER>.NART A ON "
        "A.CODARTICOL = O.CODARTICOL) MAN "
        "WHERE P.CODPROMO = P1.CODPROMO AND (coalesce(P1.CODOBIECT, 0) = MAN.CODOBIECT OR "
        "(coalesce(P1.CODCLASEA, 0) = MAN.CLASA AND coalesce(P1.CODCLASEA, 0) <> 0))"
        "  AND P.TIPPROMOTIE IN (2, 4, 5)  AND coalesce(P.DEMANA, 0) IN (0, 3, 4)" +
        conditii + " ORDER BY P1.CANT");
    // CANT is here the header's VALMIN, a value and not a quantity. ArticolPromoOptional compares
    // it with the value total under condition 3 and takes the quantity limit from CANTMIN.
    s.PromotiiOptionale = Query(
        "SELECT coalesce(P.PARTENER, 0) AS PARTENER, P.TIPCONDITIE, P1.CODOBIECT, P1.PROCDISC, P.VALMIN AS CANT, "
        "P1.CODPROMO1, P1.TIPLIMITA, P1.TG_MAX, P1.ZILE_EXP, P1.ZILEC, P.TIPSERVIRE, P1.CODPROMO, P1.MODAPLIC, "
        "P.PRAGURI, P.CANTMIN, P.DEMANA FROM <OWNER>.PROMO P, <OWNER>.PROMO1 P1 WHERE P.CODPROMO = P1.CODPROMO"
        "  AND P.TIPPROMOTIE = 2  AND coalesce(P.DEMANA, 0) IN (2, 4)" +
        conditii);
    // The thresholds of all promotions are loaded once. ArticolPromoOptional then picks one of the
    // two indexes and filters on a single promotion for each test.
    s.PromoPrag = Query("SELECT * FROM <OWNER>.PROMOPRAG");
    s.PromoPrag->IndexDefs().Add("OrdineVal", "CodPromo;ValMin");
    s.PromoPrag->IndexDefs().Add("OrdineCant", "CodPromo;CantMin");
    // packages whose every line is an article of the document
    auto pachete = Query("SELECT P.CODPROMO FROM <OWNER>.PROMO P WHERE P.TIPPROMOTIE = 2 AND P.TIPConditie = 1 AND "
                         "coalesce(P.DEMANA, 0) = 1" +
                         conditii +
                         " AND (SELECT COUNT(*) FROM <OWNER>.PROMO1 L WHERE L.CODPROMO = P.CODPROMO) = "
                         "(SELECT COUNT(*) FROM <OWNER>.PROMO1 L WHERE L.CODPROMO = P.CODPROMO AND L.CODOBIECT IN "
                         "(SELECT CODUNIC FROM <OWNER>.TMP_MANEVRA)) ORDER BY P.CODPROMO");
    // Only the first package, the one with the lowest CODPROMO, is examined further.
    if (!pachete->Eof())
    {
        s.Promo1Pachet = Query("SELECT * FROM <OWNER>.PROMO1 WHERE CODPROMO = " + pachete->Fields(0)->AsString());
        s.Promo1Pachet->IndexDefs().Add("CodObiect", "CodObiect");
        // ArticolPromoPachet finds its article with FindKey, which searches on this active index.
        s.Promo1Pachet->SetIndexName("CodObiect");
        // The query above has checked only that the articles are present; here each one must also
        // reach its quantity. A package asking for 2 of one article and 1 of another fails if the
        // document has 1 of each.
        bool intreg = !s.Promo1Pachet->IsEmpty();
        for (s.Promo1Pachet->First(); intreg && !s.Promo1Pachet->Eof(); s.Promo1Pachet->Next())
        {
            auto it = s.CantPeArticole.find(I(s.Promo1Pachet.get(), "CODOBIECT"));
            intreg = it != s.CantPeArticole.end() && it->second >= F(s.Promo1Pachet.get(), "CANT");
        }
        // A null Promo1Pachet is the signal to ArticolPromoPachet that no package applies.
        if (!intreg)
            s.Promo1Pachet.reset();
    }
}

// Builds the quantity and value totals that ArticolPromoOptional compares with the limits, so it
// must run after GetPromotiiActive and before the lines are tested.
void TDiscountIesObj::GetInfo_For_PromoOptionale(TStareColectare &s)
{
    if (!s.PromotiiOptionale || s.PromotiiOptionale->IsEmpty())
        return;
    TDataSet *o = s.PromotiiOptionale.get();
    for (int i = 1; i <= FClone->RecordCount(); ++i)
    {
        FClone->SetRecNo(i);
        // Discount lines are left out, otherwise they would change the totals that decide whether
        // a limit is reached.
        if (LinieDiscount(CloneTip()))
            continue;
        const int64_t art = fld_Obiect >= 0 ? C(fld_Obiect)->AsLargeInt() : 0;
        // Quantities are totalled in base units: 3 pieces with parity 6 count as 18. Without a
        // parity column the factor is 1.
        const double par = fld_Paritate >= 0 ? CV(fld_Paritate) : 1.0;
        const double val = fld_Valoare >= 0 ? CV(fld_Valoare) : CV(fld_Cant) * CV(fld_PU);
        // every optional promotion that covers the line: all articles, or the line's article
        for (o->First(); !o->Eof(); o->Next())
            if (I(o, "DEMANA") == 4 || I(o, "CODOBIECT") == art)
            {
                s.CantPePromoOptionale[I(o, "CODPROMO")] += CV(fld_Cant) * par;
                s.ValPePromoOptionale[I(o, "CODPROMO")] += val;
                break;
            }
    }
}

// Both outputs are cleared first, since the two older variants don't receive CodPromo1 and it must
// then read 0.
bool TDiscountIesObj::ArticolPromotionalExt(TStareColectare &s, int64_t Art, double &Disc, int64_t &CodPromo1)
{
    CodPromo1 = 0;
    Disc = 0;
    if (FPromotieStilNou)
        return ArticolPromotionalStilNou(s, Art, Disc, CodPromo1);
    return CodPostRetail != 0 ? ArticolPromotionalRetail(Art, CodPostRetail, Disc) : ArticolPromotional(Art, Disc);
}

// Walks all the candidate rows and keeps the strongest percent, except that a priority promotion
// beats a larger ordinary one. Percents are negative, so sizes are compared by absolute value.
// Returns true only for a percent other than 0.
bool TDiscountIesObj::ArticolPromotionalStilNou(TStareColectare &s, int64_t Art, double &Disc, int64_t &CodPromo1)
{
    TDataSet *p = s.PromotiiIndividuale.get();
    if (!p)
        return false;
    const int64_t clasa = s.Clasa > 0 ? s.Clasa : 0;
    double best = 0, prioritar = 0;
    int64_t codPrioritar = 0;
    bool arePrioritar = false;
    // Returns the document quantity of class c, or of the article when c is 0. The count test
    // keeps a mere lookup from inserting empty entries into the maps.
    auto cantDoc = [&](int64_t c) { return c != 0 ? (s.CantPeClase.count(c) ? s.CantPeClase[c] : 0.0)
                                                  : (s.CantPeArticole.count(Art) ? s.CantPeArticole[Art] : 0.0); };
    for (p->First(); !p->Eof(); p->Next())
    {
        const int64_t demana = I(p, "DEMANA"), obiect = I(p, "CODOBIECT"), codClasa = I(p, "CODCLASEA");
        if (!(demana == 4 || obiect == Art || (codClasa != 0 && codClasa == clasa)))
            continue;
        // The flags of the three PROMOPART joins must add up to exactly 1 for the promotion to
        // count as a priority one.
        const bool estePrioritar = I(p, "PRIORITAR_1") + I(p, "PRIORITAR_2") + I(p, "PRIORITAR_3") == 1;
        const int64_t conditie = I(p, "TIPCONDITIE");
        // Accepts the current row as the best so far. A priority row is also remembered apart,
        // because a later and larger ordinary percent may still overwrite best.
        auto ia = [&](double procent)
        {
            best = procent;
            CodPromo1 = I(p, "CODPROMO1");
            if (estePrioritar)
            {
                arePrioritar = true;
                prioritar = procent;
                codPrioritar = CodPromo1;
            }
        };
        // the whole document
        if (demana == 4)
        {
            double procent = 0;
            const double procDisc = F(p, "PROCDISC"), valDisc = F(p, "VALDISC");
            if (procDisc != 0)
                procent = -std::fabs(procDisc);
            else if (valDisc != 0 && FValoareDocument != 0 && std::fabs(valDisc) < FValoareDocument)
                procent = QlvRound(-std::fabs(valDisc) * 100 / FValoareDocument, 2);
            const bool tine = conditie == 0 || (conditie == 1 && cantDoc(0) >= F(p, "CANT"));
            if (tine && std::fabs(procent) > std::fabs(best))
                ia(procent);
        }
        // the article or its class
        const bool peArticol = obiect == Art || (clasa != 0 && codClasa != 0 && (codClasa == clasa || IsSubclasa(int32_t(clasa), int32_t(codClasa))));
        if (!peArticol)
            continue;
        double procent = 0;
        if (I(p, "TIPPROMOTIE") == 2)
            procent = -std::fabs(F(p, "PROCDISC"));
        else
        {
            // Outside type 5, the fixed value is spread over the document total of the article or
            // class: 30 off a total of 200 gives -15 on each of its lines.
            double baza = codClasa != 0 ? (s.ValPeClaseExt.count(codClasa) ? s.ValPeClaseExt[codClasa] : 0.0)
                                        : (s.ValPeArticoleExt.count(Art) ? s.ValPeArticoleExt[Art] : 0.0);
            double factor = 1;
            int zecimale = 2;
            // Type 5 gives the value per unit, so both sides are scaled by the line quantity: 3
            // units at 20 with 2 off each make 6 out of 60, that is -10. Seven decimals keep the
            // rounding error small when the percent is turned back into an amount.
            if (I(p, "TIPPROMOTIE") == 5)
            {
                baza = s.CantLinie * s.PretLinie;
                factor = s.CantLinie;
                zecimale = 7;
            }
            const double v = std::fabs(factor * F(p, "VALDISC"));
            if (baza != 0 && v < baza)
                procent = QlvRound(-v * 100 / baza, zecimale);
        }
        bool tine = conditie == 0;
        if (conditie == 1)
        {
            // When the work is restricted to this article, the quantity condition is taken as met.
            tine = Art == DoarArticolul || F(p, "CANT") <= cantDoc(codClasa);
            // The line is registered as soon as the quantity condition holds, even if another
            // promotion ends up giving its percent. CheckConditiePretMinim therefore matches on
            // the percent as well as on the line.
            if (tine && I(p, "MODAPLIC") == 1)
                s.PunePretMinim(I(p, "CODPROMO"), F(p, "CANT"), procent);
        }
        // A priority row is accepted whatever its size, so among several accepted ones the last in
        // CANT order stays.
        if (tine && (std::fabs(procent) > std::fabs(best) || estePrioritar))
        {
            ia(procent);
            if (DoarArticolul != 0)
                break;
        }
    }
    // With a priority row at -5 and an ordinary one at -12, the loop may end on -12; this puts
    // back -5 together with its own CodPromo1.
    if (arePrioritar && prioritar != 0)
    {
        best = prioritar;
        CodPromo1 = codPrioritar;
    }
    Disc = best;
    return best != 0;
}

// Tries the first promotion on all articles, then the first one on this article. Callers must go
// by the return value: a failed test can leave a percent in Disc.
bool TDiscountIesObj::ArticolPromoOptional(TStareColectare &s, int64_t Art, double &Disc, int64_t &CodPromo1)
{
    TDataSet *o = s.PromotiiOptionale.get();
    if (!FPromotieStilNou || !o)
        return false;
    // Tests the row on which primul has left the cursor, so nothing may move that cursor between
    // the two calls.
    auto testeaza = [&]() -> bool
    {
        CodPromo1 = 0;
        Disc = -std::fabs(F(o, "PROCDISC"));
        const int64_t conditie = I(o, "TIPCONDITIE"), promo = I(o, "CODPROMO");
        // Always returns true, so that the branches below can store the result and report success
        // in one step.
        auto memo = [&](double procent)
        {
            Disc = procent;
            CodPromo1 = I(o, "CODPROMO1");
            if (I(o, "MODAPLIC") == 1)
                s.PunePretMinim(promo, F(o, "CANTMIN"), procent);
            return true;
        };
        if (conditie == 0 && Disc != 0)
            return memo(Disc);
        const double cant = s.CantPePromoOptionale.count(promo) ? s.CantPePromoOptionale[promo] : 0;
        const double val = s.ValPePromoOptionale.count(promo) ? s.ValPePromoOptionale[promo] : 0;
        if (I(o, "PRAGURI") != 0)
        {
            // Thresholds exist only by quantity (condition 1) or by value (condition 3).
            if (conditie != 1 && conditie != 3)
                return false;
            TDataSet *pr = s.PromoPrag.get();
            pr->SetIndexName(conditie == 1 ? "OrdineCant" : "OrdineVal");
            pr->SetFilter("CodPromo = " + IntToStr(promo));
            pr->SetFiltered(true);
            const double total = conditie == 1 ? cant : val;
            const char *col = conditie == 1 ? "CANTMIN" : "VALMIN";
            bool gasit = false;
            double procent = 0;
            if (DoarArticolul == 0)
            {
                // from the highest threshold down, the first one reached
                for (pr->Last(); !pr->Bof() && !pr->IsEmpty(); pr->Prior())
                {
                    // With thresholds 10 for 5% and 50 for 8%, a total of 60 gives -8, a total of
                    // 20 gives -5 and a total of 5 gives nothing.
                    if (F(pr, col) <= total)
                    {
                        gasit = true;
                        procent = -std::fabs(F(pr, "PROCDISC"));
                        break;
                    }
                    if (pr->RecNo() == 1)
                        break;
                }
            }
            else
                for (pr->First(); !pr->Eof(); pr->Next())
                {
                    // For a single article the walk goes upwards and keeps the last threshold
                    // reached. If the promotion row is for that very article, it stops at the
                    // first one reached.
                    if (F(pr, col) > total)
                        break;
                    gasit = true;
                    procent = -std::fabs(F(pr, "PROCDISC"));
                    if (I(o, "CODOBIECT") == DoarArticolul)
                        break;
                }
            // PromoPrag is shared by all the lines, so the filter is taken off whether or not a
            // threshold was found.
            pr->SetFiltered(false);
            return gasit && memo(procent);
        }
        if ((conditie == 1 && cant >= F(o, "CANTMIN")) || (conditie == 3 && val >= F(o, "CANT")))
            return memo(-std::fabs(F(o, "PROCDISC")));
        return false;
    };
    auto primul = [&](bool totul)
    {
        for (o->First(); !o->Eof(); o->Next())
            if (totul ? I(o, "DEMANA") == 4 : (I(o, "CODOBIECT") == Art && I(o, "DEMANA") == 2))
                return true;
        return false;
    };
    if (primul(true) && testeaza())
        return true;
    return primul(false) && testeaza();
}

// Each article of the package has its own percent. Quantities aren't checked again, because
// GetPromotiiActive keeps the package only when the document covers it.
bool TDiscountIesObj::ArticolPromoPachet(TStareColectare &s, int64_t Art, double &Disc, int64_t &CodPromo1)
{
    if (!s.Promo1Pachet || !s.Promo1Pachet->FindKey({Variant(Art)}))
        return false;
    Disc = -std::fabs(QlvRound(F(s.Promo1Pachet.get(), "PROCDISC"), 4));
    CodPromo1 = I(s.Promo1Pachet.get(), "CODPROMO1");
    return true;
}

// Stores the result for the current line under criterion 8, the same one by which
// CheckConditiePretMinim later finds the discounts to withdraw.
void TDiscountIesObj::MemoDiscPromo(TStareColectare &s, double Disc, int64_t CodPromo1)
{
    if (Disc != 0)
    {
        if (s.TipDisc == discColoana)
            AddDiscColoanaExt(s.CodLinie, 8, Disc);
        else
        {
            AddDiscount(s.CodLinie, 8, Disc);
            AddLinieDoc(s.CodLinie, 8, Disc);
        }
    }
    if (CodPromo1 > 0 && fld_CodPromo1 >= 0)
        FPromo1Ies1Link.push_back(IntToStr(s.CodLinie) + "|" + IntToStr(CodPromo1));
}

// CheckConditiePretMinim counts each line as one piece, so every registered line must come to
// exactly 1 base unit. All offending lines are reported before the operation is aborted.
void TDiscountIesObj::CantitatiUnitare(TStareColectare &s)
{
    bool avertizat = false;
    for (const auto &p : s.ListaPretMinim)
        for (const TPretMinimLinie &l : p.second)
            if (l.CantUnitara != 1)
            {
                MultiLangMsgDlg("La acest tip de promotie cantitatilie pe document trebuie sa fie unitare", "Atentie",
                                mtWarning, taCenter, {mbOK}, mbOK, 0);
                avertizat = true;
            }
    if (avertizat)
        Abort();
}

// Keeps the discount on the cheapest lines of the first registered promotion and withdraws it from
// the others. It works on discounts already stored, so it must run after MemoDiscPromo has handled
// the lines.
void TDiscountIesObj::CheckConditiePretMinim(TStareColectare &s)
{
    if (s.ListaPretMinim.empty())
        return;
    auto &linii = s.ListaPretMinim.front().second;
    if (linii.empty())
        return;
    // Zero padding to a fixed width makes text order follow price order, so 9.5 sorts before 10.
    // The fixed decimal point makes the key independent of regional settings, and prices equal to
    // seven decimals share one key.
    auto cheie = [](double pret)
    {
        TFormatSettings fs = FormatSettings();
        fs.DecimalSeparator = '.';
        return FormatFloat("0.0000000", pret, fs).rightJustified(30, '0');
    };
    std::set<String> preturi;
    for (const TPretMinimLinie &l : linii)
        preturi.insert(cheie(l.PretUnitar));
    // One line is kept for each full group of CantMinima lines: 7 lines with a minimum of 3 give
    // 2. A minimum of 0 keeps none and avoids the division.
    const int pastrate = linii.front().CantMinima != 0 ? int(std::trunc(double(linii.size()) / linii.front().CantMinima)) : 0;
    int n = 0;
    if (pastrate > 0)
        for (const String &pret : preturi)
        {
            // The limit is checked between prices, so lines with the same price are kept together
            // even when that passes the count.
            if (n >= pastrate)
                break;
            for (TPretMinimLinie &l : linii)
                if (cheie(l.PretUnitar) == pret)
                {
                    l.Pastrat = true;
                    ++n;
                }
        }
    for (const TPretMinimLinie &l : linii)
    {
        if (l.Pastrat)
            continue;
        if (s.TipDisc == discColoana)
        {
            // In column mode the entry stays in place with percent 0. The comparison is exact, so
            // a discount of another size on the same line isn't touched.
            for (TColoana &c : FListaDiscColoana)
                if (c.Criteriu == "8")
                    for (auto &x : c.Linii)
                        if (x.first == IntToStr(l.CodLinie) && x.second == l.Procent)
                            x.second = 0;
        }
        else
        {
            // Outside column mode discounts are grouped by criterion and percent, so the line is
            // taken out of the one group whose key matches its registered percent.
            const String k = CheieDiscount(8, l.Procent), linie = CodLinieStr(l.CodLinie);
            for (TGrupDisc &g : FListaDisc)
                if (g.Cheie == k)
                    g.Linii.erase(std::remove(g.Linii.begin(), g.Linii.end(), linie), g.Linii.end());
        }
    }
}
