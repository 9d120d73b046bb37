// Automatic settlements after a statement import: each partner line without obligations pays the partner's open
// supplier invoices or collects its open client invoices, due date first; what a line does not use up becomes
// an advance. Everything is written into the document's working tables, as a settlement entered by hand.
#include "accounting/treasury/TrezorFrm.h"

#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "nomenclatures/NTvaDB.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

namespace
{
// Matches the document's partner lines against open invoices held in memory, then writes the
// results as obligation rows and settlement links. Lines that have no obligation yet feed their
// partners into two session tables, which restrict two queries, one for supplier invoices and one
// for client invoices. The rows read are shared by all lines of the run, so their remaining
// amounts fall as each line takes its part. Advances come last, because they are computed from the
// obligations the settlement step has just written.
int64_t CodC(TDataSet *d, int f)
{
    return d->Fields(f)->AsLargeInt();
}

// One open obligation a line may settle, as the run sees it: its rest and payment-order value go down as lines
// take from them.
struct TObligDeschisa
{
    // CodPlata1 is 0 when no payment-order row is attached. Otherwise ValPlata1 is the amount on
    // offer and Rest is only kept in step with it.
    int64_t CodPart = 0, CodObligPIF = 0, ICont = 0, Moneda = 0, CodPlata1 = 0;
    int32_t MT103 = 0;
    double Curs = 1, Rest = 0, ValPlata1 = 0;
    String SimbolCont, DenDoc;
    TDateTime Termen;
    // Tells a missing due date from a real one, since Termen holds a value either way and the sort
    // needs the difference.
    bool AreTermen = false;
};

// A partner line of the document.
struct TLiniePart
{
    // Cod ties the line to its obligation rows. ValDoc is the full line value, from which both the
    // settlement and the advance are measured.
    int64_t Cod = 0, CodPart = 0;
    int32_t TipTranz = 0;
    double ValDoc = 0, Curs = 1;
};
} // namespace

// Runs in a fixed order: post pending edits, find the unlinked lines, load candidates, settle,
// then book the leftovers. Reordering the last two steps would turn whole line values into
// advances. Lines that already have obligations are not settled again, but they still take part in
// the advance step.
void TFrmTrezor::StingeriAutomate()
{
    TTrezorDB *m = Modul();
    TDataSet *h = m->TrezorTable;
    auto *conn = NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
    const TAnLuna luna = fg_AnLuna_Lucru(conn);
    const int64_t moneda = MonedaDoc();

    // Edits still open on the grids are posted first, so the passes below read the values just
    // typed. The casts give the braced list a single element type.
    for (TDataSet *d : {static_cast<TDataSet *>(m->Trezor1), static_cast<TDataSet *>(m->OBLIGPIF),
                        static_cast<TDataSet *>(m->General), static_cast<TDataSet *>(m->Stingere)})
        if (d->State() == dsEdit || d->State() == dsInsert)
            d->Post();

    // what the document's obligations already give each line
    auto valoriLinii = [&]()
    {
        // The first map sums the obligation values per line and the second counts the rows. A line
        // without obligations is absent from both, so callers test for presence rather than for a
        // zero sum.
        std::map<int64_t, double> r;
        std::map<int64_t, int> n;
        TMemTable *o = m->OBLIGPIF->Clone();
        for (o->First(); !o->Eof(); o->Next())
        {
            r[CodC(o, fOBLIGPIF_CodTrezor1)] += o->Fields(fOBLIGPIF_Valoare)->AsFloat();
            ++n[CodC(o, fOBLIGPIF_CodTrezor1)];
        }
        return std::make_pair(r, n);
    };
    auto liniiPart = [&]()
    {
        std::vector<TLiniePart> r;
        TMemTable *l = m->Trezor1->Clone();
        // Only lines with a partner and with transaction object 0 qualify; other kinds of line get
        // neither a settlement nor an advance here.
        for (l->First(); !l->Eof(); l->Next())
            if (CodC(l, fTREZOR1_ObiectTranz) == 0 && CodC(l, fTREZOR1_CodPart) != 0)
                r.push_back({CodC(l, fTREZOR1_CodTrezor1), CodC(l, fTREZOR1_CodPart),
                             int32_t(CodC(l, fTREZOR1_TipTranz)), l->Fields(fTREZOR1_ValDoc)->AsFloat(),
                             l->Fields(fTREZOR1_Curs)->AsFloat()});
        return r;
    };
    // a split-VAT line pays like any payment
    auto incasare = [](const TLiniePart &L) { return L.TipTranz == 1; };

    const std::vector<TLiniePart> linii = liniiPart();
    // Taken before anything is written, so it reflects only the links that existed when the run
    // began.
    const auto dejaLegate = valoriLinii().second;
    std::vector<TLiniePart> nelegate;
    for (const TLiniePart &L : linii)
        if (dejaLegate.find(L.Cod) == dejaLegate.end())
            nelegate.push_back(L);

    // ---- the partners of the unlinked lines into the session's working tables ----
    CurataTabla("TMP_MANEVRA", conn);
    CurataTabla("TMP_NPART", conn);
    // Collections go to one table and payments to the other. A partner with several lines is
    // inserted several times, which the SELECT DISTINCT in both queries absorbs.
    for (const TLiniePart &L : nelegate)
        conn->ExecuteDirect(incasare(L) ? "INSERT INTO TMP_MANEVRA (CODUNIC) VALUES(" + IntToStr(L.CodPart) + ") "
                                        : "INSERT INTO TMP_NPART (CODPART) VALUES(" + IntToStr(L.CodPart) + ") ");

    // ---- the two candidate tables, read once ----
    const String simbol = SQL_GetSimbolContFromOblig("O.SEMNIFICATIE, O.ICONT",
                                                     "O.CODPART, " + IntToStr(luna.An) + ", " + IntToStr(luna.Luna));
    // Serves both queries, so each must return the same column names; the client query supplies
    // constant zeros for the payment-order columns.
    auto citeste = [&](const String &Sql)
    {
        std::vector<TObligDeschisa> r;
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(Sql);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
        {
            TObligDeschisa o;
            o.CodPart = q.FieldByName("CODPART")->AsLargeInt();
            o.CodObligPIF = q.FieldByName("CODOBLIGPIF")->AsLargeInt();
            o.ICont = q.FieldByName("ICONT")->AsLargeInt();
            o.SimbolCont = q.FieldByName("SIMBOLCONT")->AsString();
            o.Moneda = q.FieldByName("MONEDA")->AsLargeInt();
            o.Curs = q.FieldByName("CURS")->AsFloat();
            TField *data = q.FieldByName("DATADOC");
            // Builds a text such as AB12(date) from prefix AB and number 12; without a document
            // date the brackets stay empty.
            o.DenDoc = q.FieldByName("PREFIXDOC")->AsString() + q.FieldByName("NRDOC")->AsString() + "(" +
                       (data->IsNull() ? String() : DateToStr(data->AsDateTime())) + ")";
            TField *t = q.FieldByName("TERMEN");
            o.AreTermen = !t->IsNull();
            if (o.AreTermen)
                o.Termen = t->AsDateTime();
            o.Rest = q.FieldByName("REST")->AsFloat();
            o.CodPlata1 = q.FieldByName("CODPLATA1")->AsLargeInt();
            o.ValPlata1 = q.FieldByName("VALPLATA1")->AsFloat();
            o.MT103 = int32_t(q.FieldByName("MT103")->AsLargeInt());
            r.push_back(o);
        }
        // the run reads each partner's rows by payment-order mark and due date (no due date last)
        std::stable_sort(r.begin(), r.end(),
                         [](const TObligDeschisa &a, const TObligDeschisa &b)
                         {
                             return std::make_tuple(a.CodPart, a.MT103, !a.AreTermen, a.Termen.Value()) <
                                    std::make_tuple(b.CodPart, b.MT103, !b.AreTermen, b.Termen.Value());
                         });
        return r;
    };
    const String banca = IntToStr(CodC(h, fTREZOR_CodBanca));
    // The outer SELECT exists so that the computed REST can be filtered by its alias. Outside the
    // TIPDOC 1 case, an invoice's rest is lowered by unsettled payments drawn on another bank
    // account, but not by those on the document's own account: a rest of 100 with 30 pending
    // elsewhere gives 70, with 30 pending on this account it stays 100. Undeposited NSERTAR1
    // amounts are deducted as well.
    std::vector<TObligDeschisa> furnizori = citeste(
        "SELECT * FROM (SELECT O.CODPART, O.CODOBLIGPIF, O.ICONT, O.SEMNIFICATIE, " + simbol +
        " AS SIMBOLCONT, G.MONEDA, G.CURS, I.PREFIXDOC, I.NRDOC, I.DATADOC, O.TERMEN, CASE WHEN PL.TIPDOC = 1 THEN "
        "COALESCE(PL.VALOARE, 0) * (1 - COALESCE(PL.STINSA, 0)) ELSE O.REST - COALESCE(O.DINCARETVA, 0) - CASE WHEN "
        "COALESCE(PL.CODBANKCONT, 0) <> " +
        banca +
        " THEN COALESCE(PL.VALOARE, 0) ELSE 0 END - COALESCE(S.VALOARE, 0) END AS REST, COALESCE(P1.CODPLATA1, 0) "
        "AS CODPLATA1, COALESCE(P1.VALOARE, 0) AS VALPLATA1, CASE WHEN P1.CODPLATA1 IS NULL THEN 0 ELSE 1 END AS "
        "MT103 FROM <OWNER>.OBLIGPIF O JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL JOIN <OWNER>.INTRARI "
        "I ON I.CODINTR = G.CODDOC LEFT JOIN (SELECT CODOBLIGPIF, CODPLATA1, VALOARE FROM <OWNER>.PLATI1 WHERE "
        "COALESCE(STINSA, 0) = 0 ) P1 ON P1.CODOBLIGPIF = O.CODOBLIGPIF LEFT JOIN (SELECT P1.CODOBLIGPIF, P.TIPDOC, "
        "COALESCE(P1.STINSA, 0) AS STINSA, COALESCE(P.CODBANKCONT, 0) AS CODBANKCONT, SUM(P1.VALOARE) AS VALOARE, "
        "SUM(P1.DINCARETVA) AS DINCARETVA FROM <OWNER>.PLATI1 P1 JOIN <OWNER>.PLATI P ON P.CODPLATA = P1.CODPLATA "
        "WHERE COALESCE(P1.STINSA, 0) = 0 GROUP BY P1.CODOBLIGPIF, P.TIPDOC, COALESCE(P1.STINSA, 0), "
        "COALESCE(P.CODBANKCONT, 0)) PL ON PL.CODOBLIGPIF = O.CODOBLIGPIF LEFT JOIN (SELECT NS1.CODOBLIGPIF, "
        "SUM(COALESCE(NS1.VALOARE,0)) AS VALOARE FROM <OWNER>.NSERTAR1 NS1 JOIN <OWNER>.NSERTAR NS ON NS.CODSERTAR "
        "= NS1.CODSERTAR WHERE COALESCE(NS.DEPUS, 0) = 0 GROUP BY NS1.CODOBLIGPIF) S ON S.CODOBLIGPIF = "
        "O.CODOBLIGPIF WHERE O.CODPART IN (SELECT DISTINCT CODPART FROM <OWNER>.TMP_NPART) AND O.VALOARE >= 0 AND "
        "O.SEMNIFICATIE = 100 AND COALESCE(G.MONEDA, 0) = " +
        IntToStr(moneda) + ") X WHERE X.REST <> 0");
    // Clients need no payment-order logic: the stored rest is used as it is, and MT103 is 0 on
    // every row, so only the second pass can match them.
    std::vector<TObligDeschisa> clienti = citeste(
        "SELECT O.CODPART, O.CODOBLIGPIF, O.ICONT, O.SEMNIFICATIE, " + simbol +
        " AS SIMBOLCONT, G.MONEDA, G.CURS, I.PREFIXDOC, I.NRDOC, I.DATADOC, O.TERMEN, O.REST, 0 AS CODPLATA1, 0 AS "
        "VALPLATA1, 0 AS MT103 FROM <OWNER>.OBLIGPIF O JOIN <OWNER>.GENERAL G ON G.CODGENERAL = O.CODGENERAL JOIN "
        "<OWNER>.IESIRI I ON I.CODIES = G.CODDOC WHERE O.CODPART IN (SELECT DISTINCT CODUNIC FROM "
        "<OWNER>.TMP_MANEVRA) AND O.REST > 0 AND O.SEMNIFICATIE = 200 AND COALESCE(G.MONEDA, 0) = " +
        IntToStr(moneda));

    // ---- every unlinked line settles its partner's rows, payment orders whole first ----
    for (const TLiniePart &L : nelegate)
    {
        double rest = L.ValDoc;
        // A reference, not a copy: a second line of the same partner must see what the first one
        // already took.
        std::vector<TObligDeschisa> &tabel = incasare(L) ? clienti : furnizori;
        // Walks the partner's rows in sorted order until the line is used up. Pass 1 handles
        // payment orders, pass 0 plain invoices.
        auto doCheck = [&](int32_t Mt103)
        {
            for (TObligDeschisa &r : tabel)
            {
                if (rest <= 0)
                    break;
                if (r.CodPart != L.CodPart || r.MT103 != Mt103)
                    continue;
                const double candidat = r.CodPlata1 != 0 ? r.ValPlata1 : r.Rest;
                if (candidat <= 0)
                    continue;
                // A row that fits is taken whole. One that does not fit is taken in part only in
                // pass 0. For a line of 100 with payment orders of 60 and 50, the 60 is taken and
                // the 50 skipped; the remaining 40 then goes against the plain invoices, even as
                // part of a 70 one.
                const double suma = candidat <= rest ? candidat : Mt103 == 0 ? rest : 0;
                if (suma == 0)
                    continue;
                // Lowers the shared row before the next line is handled, so the same amount cannot
                // be taken twice from it.
                r.Rest -= suma;
                if (r.CodPlata1 != 0)
                    r.ValPlata1 -= suma;
                rest -= suma;
                TObligImport o;
                o.CodTrezor1 = L.Cod;
                o.Moneda = r.Moneda;
                o.Semnificatie = incasare(L) ? tsIncasareClient : tsPlataFurn;
                o.Curs = r.Curs;
                o.ICont = r.ICont;
                o.CodPart = L.CodPart;
                o.Valoare = suma;
                o.DenDocLegatura = r.DenDoc;
                o.SimbolCont = r.SimbolCont;
                // The obligation goes first, because the link written next needs the code it
                // returns.
                const int64_t cod =
                    ScrieObligImport(o, [&](TDataSet *d) { d->Fields(fOBLIGPIF_Curs)->SetAsFloat(r.Curs); });
                ScrieStingereImport(r.CodObligPIF, cod, suma, r.CodPlata1, false);
            }
        };
        if (!incasare(L))
            doCheck(1);
        if (rest > 0)
            doCheck(0);
    }

    // ---- what a partner line does not use up becomes an advance ----
    auto procTVAImplicit = [&]() -> double
    {
        int64_t cod = KConst ? KConst->GetCodTVAFilial(g_Subunitate(conn)) : 0;
        if (cod == 0)
        {
            int64_t v = 0;
            cod = TryStrToInt64(Trim(Constanta("TipTVAImplicit")), v) ? v : 0;
        }
        return cod == 0 ? 0 : GetProcTVALuna(cod, luna.An, luna.Luna, conn);
    };
    const bool tvaAvans = Trim(Constanta("TVAIncasariAvans")) == "1";
    // Read again here, since the settlement loop has added obligation rows since the first
    // reading.
    const auto valori = valoriLinii().first;
    // Goes through all partner lines, not just the unlinked ones: a line of 100 that came in with
    // 60 already linked gets an advance of 40.
    for (const TLiniePart &L : linii)
    {
        const auto v = valori.find(L.Cod);
        const double dif = L.ValDoc - (v == valori.end() ? 0 : v->second);
        // Drops floating-point residue below a hundredth, and also lines whose obligations exceed
        // their value, where the difference is negative.
        if (dif < 0.01)
            continue;
        const bool inc = incasare(L);
        const int32_t semn = inc ? tsIncasareInAvansClient : tsPlataInAvansFurn;
        double tva = 0;
        if (inc && tvaAvans)
        {
            const double p = procTVAImplicit();
            // The advance includes VAT, so the tax is extracted from it: 119 at 19 percent gives
            // 119 * 19 / 119 = 19. A rate of 0 gives 0.
            tva = QlvRound(dif * p / (p + 100), 2);
        }
        TObligImport o;
        o.CodTrezor1 = L.Cod;
        o.Moneda = moneda;
        o.Semnificatie = semn;
        o.Curs = L.Curs;
        o.ICont = inc ? 5 : 4;
        o.CodPart = L.CodPart;
        o.Valoare = dif;
        o.TVA = tva;
        o.DenDocLegatura = inc ? "Incasare in avans" : "Plata in avans";
        ScrieObligImport(o, [&](TDataSet *d) { d->Fields(fOBLIGPIF_Curs)->SetAsFloat(L.Curs); });
    }
}
