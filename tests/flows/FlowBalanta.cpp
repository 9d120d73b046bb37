// Month-end of the first week: the trial balance the statements window shows, the same by plain SQL, and the
// partners' balances the debts window shows.
#include "tests/flows/FlowBalanta.h"

#include "accounting/charts/BalantaFrm.h"
#include "accounting/charts/ListSitFinFrm.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QString>

#include <algorithm>
#include <memory>

namespace flows
{
namespace
{
// Both balances are compared as text, so each amount is fixed to two decimals here; a float that
// comes back as 5.9500000001 still reads 5.95 on either side.
std::string Suma(double v)
{
    return QString::number(v, 'f', 2).toStdString();
}

// Shared by the window's dataset and the SQL one: whatever is passed in must carry these eight
// column names plus the symbol column, which is why the query in BalantaDinJurnal aliases its
// columns to match. An empty dataset gives an empty vector.
std::vector<RandBalanta> Randuri(TDataSet *d, const char *Simbol)
{
    std::vector<RandBalanta> r;
    for (d->First(); !d->Eof(); d->Next())
    {
        RandBalanta b;
        b.simbol = Trim(d->FieldByName(Simbol)->AsString()).toStdString();
        // The two arrays are paired by index, debit before credit in each pair; reordering one
        // without the other would put amounts under the wrong heading with no error.
        double *v[] = {&b.si_d, &b.si_c, &b.rp_d, &b.rp_c, &b.r_d, &b.r_c, &b.sf_d, &b.sf_c};
        const char *c[] = {"SOLDID", "SOLDIC", "RULAJPD", "RULAJPC", "RULAJD", "RULAJC", "SOLDFD", "SOLDFC"};
        for (int i = 0; i < 8; ++i)
            *v[i] = d->FieldByName(c[i])->AsFloat();
        r.push_back(b);
    }
    // The two sources may deliver accounts in different orders, and the test compares the joined
    // text line by line, so both are put in symbol order.
    std::sort(r.begin(), r.end(), [](const RandBalanta &x, const RandBalanta &y) { return x.simbol < y.simbol; });
    return r;
}
} // namespace

std::string RandBalanta::Text() const
{
    return simbol + " " + Suma(si_d) + "/" + Suma(si_c) + " " + Suma(rp_d) + "/" + Suma(rp_c) + " " + Suma(r_d) +
           "/" + Suma(r_c) + " " + Suma(sf_d) + "/" + Suma(sf_c);
}

// The opening debits, 500 + 300, equal the 800 credit, which the test's check of equal opening
// totals relies on. The row keys are the account codes without the year, so a second call on the
// same database would insert the same keys again.
void DeschidereAn(TQlvSQLConnection *c, int An, int64_t Sub)
{
    struct S
    {
        int cod;
        double d, cr;
    };
    for (const S &s : {S{5311, 500, 0}, S{5121, 300, 0}, S{999, 0, 800}})
    {
        c->ExecSQL(QString("INSERT INTO ncontsold (codcontsold, codcont, an, luna, soldid, soldic) VALUES "
                           "(%1, %1, %2, 1, %3, %4)")
                       .arg(s.cod)
                       .arg(An)
                       .arg(s.d)
                       .arg(s.cr));
        // BalantaDinJurnal sums these per-subunit rows and reaches them through the parent row's
        // account, year and month, so both rows are needed for an opening balance to count.
        c->ExecSQL(QString("INSERT INTO ncontsoldsub (codcontsoldsub, codcontsold, subunitatea, soldid, soldic) VALUES "
                           "(%1, %1, %2, %3, %4)")
                       .arg(s.cod)
                       .arg(Sub)
                       .arg(s.d)
                       .arg(s.cr));
    }
}

// Row numbers 1 and 2 and the column identified as '3' are what BalantaAratata looks up, so they
// must change together with it.
int64_t SituatieSolduri(TQlvSQLConnection *c)
{
    c->ExecSQL("UPDATE ncont SET simbolsitfin = simbol WHERE simbol IN ('4111', '401')");
    c->ExecSQL("INSERT INTO sitfin (codsitfin, codf, denumire, tip, peluni) VALUES (701, '701', 'Solduri parteneri', 0, "
               "0)");
    c->ExecSQL("INSERT INTO sitfincol (codcoloana, codsitfin, nrcol, denumire, tipcol, identificatorcol, conta) VALUES "
               "(70101, 701, 1, 'Denumire', 1, '1', 0), (70102, 701, 2, 'Rand', 2, '2', 0), "
               "(70103, 701, 3, 'Sold final', 4, '3', 0)");
    c->ExecSQL("INSERT INTO sitfinlin (codsitfinlin, codsitfin, rnd, denumire, total, corelatie, tipconta) VALUES "
               "(701001, 701, 1, 'Clienti', 0, '<4111>D', 0), (701002, 701, 2, 'Furnizori', 0, '<401>C', 0)");
    return 701;
}

std::vector<RandBalanta> BalantaAratata(platform::testing::Harness &h, int64_t CodSitFin, double Celule[2])
{
    std::vector<RandBalanta> r;
    auto w = std::make_unique<TFrmListSitFin>(int32_t(CodSitFin), "Solduri parteneri", 1, 1, 1, 1, 0, 0, 0, 0, false,
                                              uint8_t(0));
    for (int rnd = 1; rnd <= 2; ++rnd)
    {
        // A row that isn't found leaves -1, which can't be mistaken for the genuine 0 of a settled
        // supplier.
        Celule[rnd - 1] = -1;
        if (w->Manevra->Locate(w->IndexColRnd, Variant(static_cast<long long>(rnd))))
            Celule[rnd - 1] = w->Manevra->FieldByName("3")->AsFloat();
    }
    // Each handler has to be registered before the action that opens its window: the outer one
    // before ShowModal, the inner one before the click on bBal. The reference casts throw if a
    // different window appears.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &s = dynamic_cast<TFrmListSitFin &>(f);
            h.ExpectModal(
                [&](TCustomForm &g)
                {
                    auto &b = dynamic_cast<TFrmBalanta &>(g);
                    // The rows are copied while the balance window is still open. Without a
                    // dataset the result stays empty, which the caller's minimum row count
                    // catches.
                    if (b.DS1->DataSet())
                        r = Randuri(b.DS1->DataSet(), "SIMB");
                    h.Click(b.BClose);
                });
            h.Click(s.bBal);
            h.Click(s.bIesire);
        });
    w->ShowModal();
    return r;
}

// Each sum is its own subquery, so several opening or journal rows on one account don't multiply
// each other as they would in a joint join. For January the earlier months become BETWEEN 1 AND 0,
// which matches nothing and gives 0. With tipcont 0 the whole difference stays on the debit side,
// even when negative, and with 1 on the credit side; otherwise the positive side takes it: debits
// 30 and credits 35.9 close as 0 and 5.9. Accounts whose six sums are all zero are left out.
std::vector<RandBalanta> BalantaDinJurnal(TQlvSQLConnection *c, int An, int Luna, int64_t Sub)
{
    // debit and credit of each account apart, then the closing balance on the account's side
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText(QString(
        "WITH m AS (SELECT n.simbol, n.tipcont, "
        "  COALESCE((SELECT sum(ss.soldid) FROM ncontsold s JOIN ncontsoldsub ss ON ss.codcontsold = s.codcontsold "
        "             WHERE s.codcont = n.codcont AND s.an = %1 AND s.luna = 1 AND ss.subunitatea = %3), 0) si_d, "
        "  COALESCE((SELECT sum(ss.soldic) FROM ncontsold s JOIN ncontsoldsub ss ON ss.codcontsold = s.codcontsold "
        "             WHERE s.codcont = n.codcont AND s.an = %1 AND s.luna = 1 AND ss.subunitatea = %3), 0) si_c, "
        "  COALESCE((SELECT sum(j.valoare) FROM jurnal j WHERE j.contd = n.codcont AND j.an = %1 AND j.luna "
        "             BETWEEN 1 AND %2 - 1 AND j.subunitatea = %3), 0) rp_d, "
        "  COALESCE((SELECT sum(j.valoare) FROM jurnal j WHERE j.contc = n.codcont AND j.an = %1 AND j.luna "
        "             BETWEEN 1 AND %2 - 1 AND j.subunitatea = %3), 0) rp_c, "
        "  COALESCE((SELECT sum(j.valoare) FROM jurnal j WHERE j.contd = n.codcont AND j.an = %1 AND j.luna = %2 "
        "             AND j.subunitatea = %3), 0) r_d, "
        "  COALESCE((SELECT sum(j.valoare) FROM jurnal j WHERE j.contc = n.codcont AND j.an = %1 AND j.luna = %2 "
        "             AND j.subunitatea = %3), 0) r_c "
        "  FROM ncont n) "
        "SELECT simbol AS simb, si_d AS soldid, si_c AS soldic, rp_d AS rulajpd, rp_c AS rulajpc, r_d AS rulajd, "
        "       r_c AS rulajc, "
        "       CASE tipcont WHEN 0 THEN si_d - si_c + rp_d - rp_c + r_d - r_c WHEN 1 THEN 0 "
        "            ELSE greatest(si_d - si_c + rp_d - rp_c + r_d - r_c, 0) END AS soldfd, "
        "       CASE tipcont WHEN 0 THEN 0 WHEN 1 THEN si_c - si_d + rp_c - rp_d + r_c - r_d "
        "            ELSE greatest(si_c - si_d + rp_c - rp_d + r_c - r_d, 0) END AS soldfc "
        "  FROM m WHERE si_d <> 0 OR si_c <> 0 OR rp_d <> 0 OR rp_c <> 0 OR r_d <> 0 OR r_c <> 0")
                     .arg(An)
                     .arg(Luna)
                     .arg(Sub));
    q.Open();
    return Randuri(&q, "SIMB");
}

std::string SoldAratat(platform::testing::Harness &h, TTipDatorie Tip, int64_t Part, TDateTime Data, double &Sold)
{
    // as the partner card's balance button asks for it: the debts window shown
    String aratat;
    // Registered before the call below, since that call shows the window. The caption is read
    // before the modal result ends it, and the numeric balance comes back separately through Sold,
    // so the test can check the shown text and the value independently.
    h.ExpectModal(
        [&](TCustomForm &g)
        {
            aratat = dynamic_cast<TESitutiiDatorii &>(g).FSold->Caption();
            g.SetModalResult(mrCancel);
        });
    double comercial = 0;
    int32_t depasite = 0, facturi = 0, zile = 0;
    bool blocare = false;
    GetDatoriiPartener(Tip, Part, 0, Data, Sold, comercial, depasite, facturi, zile, true, 0, false, 0, blocare, 0,
                       false);
    return aratat.toStdString();
}
} // namespace flows
