// The stock side of saving an order: reservations and deliveries against what the stock positions received, the
// lines left without reservation, the reserved quantity against the batches, and the checks of the line pass that
// need the stock: minimum markup, stock forecast and the useful mass of the vehicle.
#include "sales/orders/NComandDB.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <array>
#include <cmath>
#include <map>
#include <set>

namespace
{
// Decides whether the stock can carry what an order reserves, and whether its markup, forecast and
// weight stay within limits read from the server. The batch check gathers stock positions in
// TMP_MANEVRA, reads their totals into a map of PozitieStoc, adds the order's loaded and current
// batches and compares consumption with receipts; the cash-register and material checks reuse that
// arithmetic. The forecast check sums stock over the codes in TMP_PRELAUTOMAT_CODGEST, so that
// table must be filled first. A refusal reaches the caller as a false result or through Abort,
// depending on the check.
constexpr int32_t tmAvertizare = 0, tmEroare = 1, tmIntrebare = 3;

double F(TDataSet *d, int pos)
{
    return d->Fields(pos)->AsFloat();
}
int64_t I(TDataSet *d, int pos)
{
    return d->Fields(pos)->AsLargeInt();
}
// A field missing from the table reads as 0 here, and likewise in C, so one routine can run over
// tables with different columns. A mistyped name gives 0 too and raises nothing.
double N(TDataSet *d, const char *nume)
{
    TField *f = d->FindField(nume);
    return f ? f->AsFloat() : 0;
}
int64_t C(TDataSet *d, const char *nume)
{
    TField *f = d->FindField(nume);
    return f ? f->AsLargeInt() : 0;
}
// Seven decimals remove the noise that sums and products of doubles leave behind, before
// quantities are compared.
double R7(double x)
{
    return QlvRound(x, 7);
}
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}
std::unique_ptr<TQlvDBSQLTable> Deschide(TQlvSQLConnection *c, const String &sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(c);
    q->SetSQLText(sql);
    q->Open();
    return q;
}
String Zi(TDateTime d)
{
    return FormatDateTime("dd.mm.yyyy", d);
}
// A temporary filter, removed on every exit.
struct Filtrat
{
    TDataSet *d;
    Filtrat(TDataSet *t, const String &f) : d(t)
    {
        d->SetFiltered(false);
        d->SetFilter(f);
        d->SetFiltered(true);
    }
    // The destructor leaves the table unfiltered with an empty filter text and does not bring back
    // a filter it had before. Two of these on the same table must therefore not be nested, and a
    // caller that depends on its own filter has to set it again.
    ~Filtrat()
    {
        d->SetFiltered(false);
        d->SetFilter(String());
    }
};

} // namespace

// The quantities of one stock position (and serial): received, taken by other documents, locked by other users,
// and this order's batches as loaded and now.
struct TComandDB::PozitieStoc
{
    int64_t obiect = 0, ioart = 0, gest = 0, serie = 0;
    // In the material check cantNir carries the quantity still in stock and livrat the open
    // reservations, so one comparison serves both checks. livratSer counts only for a position
    // with a serial.
    double cantNir = 0, livrat = 0, livratSer = 0, blocat = 0, initial = 0, curent = 0;
    // Swaps this order's loaded batches for the current ones inside the delivered total, then adds
    // the locks. With 80 delivered, 10 of them loaded from this order, 25 reserved now and 5
    // locked elsewhere, the result is 80 - 10 + 25 + 5 = 100. Without the subtraction an order
    // saved again would be counted twice.
    double Consumat() const
    {
        const double semn = 1;
        return R7((serie != 0 ? livratSer : livrat) - semn * initial + semn * curent + blocat);
    }
    // Using up exactly what was received is allowed, and so is an excess of up to 0.0001: against
    // 100 received, 100.00005 passes and 100.001 does not.
    bool Depasit() const
    {
        const double x = R7(Consumat()), n = R7(cantNir);
        return x > n && std::fabs(x - n) > 0.0001;
    }
};

namespace
{
using Pozitie = TComandDB::PozitieStoc;
using CheiePozitie = std::pair<int64_t, int64_t>;

// The batch rows' quantities, in base units, added to the loaded or current side of their positions.
void PreiaDinTemp(TDataSet *t, std::map<CheiePozitie, Pozitie> &poz, double Pozitie::*camp)
{
    // Several batches of one position add up, and a batch whose position and serial are not in the
    // map is skipped. Three packs with a factor of 12 add 36.
    for (t->First(); !t->Eof(); t->Next())
    {
        auto it = poz.find({C(t, "CODNIRSTOC"), C(t, "CODNIRSER")});
        if (it != poz.end())
            it->second.*camp += R7(N(t, "CANT") * N(t, "PARITATE"));
    }
}

// The distinct stock positions of the batch tables into TMP_MANEVRA.
void PozitiiInManevra(TDataSet *curent, TDataSet *initial, TQlvSQLConnection *c)
{
    // Both tables are passed because a position may be in just one of them: a batch dropped since
    // loading is only in the initial table, a new one only in the current table.
    CurataTabla("TMP_MANEVRA", c);
    if (curent->FindField("CODNIRSTOC"))
        SetCoduriFiltru(curent, "CODNIRSTOC", tfAll, true, {}, c);
    if (initial && initial->Active() && initial->FindField("CODNIRSTOC"))
        SetCoduriFiltru(initial, "CODNIRSTOC", tfAll, true, {}, c);
}
} // namespace

// ---- stock positions

String TComandDB::InfoSerie(int64_t CodNirSer)
{
    if (CodNirSer == 0)
        return String();
    auto q = Deschide(ModuleConn(this), "SELECT SERIE FROM <OWNER>.NSERII WHERE CODSERIE = (SELECT CODSERIE FROM "
                                        "<OWNER>.NIRSER WHERE CODNIRSER = " +
                                            IntToStr(CodNirSer) + ")");
    return q->Eof() ? String() : " Seria " + q->Fields(0)->AsString();
}

// Rows of a stock position query: position, serial, article, received, ledger line, unit, delivered from the
// position, from the serial, locked by others.
void TComandDB::CitestePozitii(TDataSet &q, std::map<std::pair<int64_t, int64_t>, PozitieStoc> &Poz)
{
    // The column order is a contract with the two position queries: both select nine columns in
    // this sequence, with zeros in the places they do not use.
    for (; !q.Eof(); q.Next())
    {
        Pozitie p;
        p.serie = q.Fields(1)->AsLargeInt();
        p.obiect = q.Fields(2)->AsLargeInt();
        p.cantNir = q.Fields(3)->AsFloat();
        p.ioart = q.Fields(4)->AsLargeInt();
        p.gest = q.Fields(5)->AsLargeInt();
        p.livrat = q.Fields(6)->AsFloat();
        p.livratSer = q.Fields(7)->AsFloat();
        p.blocat = q.Fields(8)->AsFloat();
        Poz[{q.Fields(0)->AsLargeInt(), p.serie}] = p;
    }
}

// Completes the map in place: after CitestePozitii it holds only server figures, and this order's
// two sides are added here. Calling it twice on one map would add the batches twice, and
// CheckInclusivEmulare needs the map as this method leaves it.
bool TComandDB::InLimitaStocului(std::map<std::pair<int64_t, int64_t>, PozitieStoc> &Poz, TDataSet *Initial,
                                 TDataSet *Curent)
{
    if (Initial && Initial->Active())
        PreiaDinTemp(Initial, Poz, &Pozitie::initial);
    PreiaDinTemp(Curent, Poz, &Pozitie::curent);
    // The first position over its limit, in order of position code and serial, is reported and
    // ends the check, so the user gets one message however many are over.
    for (const auto &[cheie, p] : Poz)
        if (p.Depasit())
        {
            NumeArticolCurent = GetDenObiectEXT(p.obiect);
            Mesaj(Format("Atentie, rezervarile depasesc stocul existent la articolul %s %s",
                         {NumeArticolCurent, InfoSerie(p.serie)}),
                  tmEroare);
            return false;
        }
    return true;
}

bool TComandDB::ValidareLivrariDinStocNegativ()
{
    TQlvSQLConnection *c = ModuleConn(this);
    const int64_t kEmul = Constanta("StocNegativEmul");
    const bool emul = kEmul == 2 || kEmul == 3;
    const String user = IntToStr(c->VS.g_UserID);
    TQlvDBDetailTable *livr1Initial = Detaliu("Livr1Initial");
    // The filter is dropped on the clone so that the batches of every line are summed while Livr1
    // keeps its own filter.
    TMemTable *livr1 = Livr1->Clone();
    livr1->SetFiltered(false);
    // TMP_MANEVRA holds position codes from here until CheckInclusivEmulare refills it with
    // article codes, so both queries below must run before that call.
    PozitiiInManevra(livr1, livr1Initial, c);

    // the positions of the same articles, ledger lines and units not in the order (they feed the emulation check)
    std::vector<std::array<double, 4>> alte;
    if (emul)
    {
        auto q = Deschide(c, "SELECT S.CODOBIECT, S.CODIOART, N.GEST, COALESCE(S.REST, 0) FROM <OWNER>.NIRSTOC S JOIN "
                             "<OWNER>.NIR N ON N.CODNIR = S.CODNIR WHERE COALESCE(S.REST, 0) <> 0 AND S.CODNIRSTOC NOT "
                             "IN (SELECT CODUNIC FROM TMP_MANEVRA) AND EXISTS (SELECT 1 FROM <OWNER>.NIRSTOC P JOIN "
                             "<OWNER>.NIR PN ON PN.CODNIR = P.CODNIR WHERE P.CODNIRSTOC IN (SELECT CODUNIC FROM "
                             "TMP_MANEVRA) AND P.CODOBIECT = S.CODOBIECT AND P.CODIOART = S.CODIOART AND PN.GEST = "
                             "N.GEST)");
        // Each entry is article, ledger line, unit and remaining stock. CheckInclusivEmulare
        // addresses them by index, so the two places must change together.
        for (; !q->Eof(); q->Next())
            alte.push_back(
                {q->Fields(0)->AsFloat(), q->Fields(1)->AsFloat(), q->Fields(2)->AsFloat(), q->Fields(3)->AsFloat()});
    }

    std::map<CheiePozitie, Pozitie> poz;
    {
        // The received quantity counts as 0 while the receipt's OPERAT is 0, so 5 reserved from
        // such a receipt compare as 5 against 0 and are refused. For a position with TIPSERIE
        // above 0 the limit is the quantity of the serial.
        auto q = Deschide(
            c,
            "SELECT S.CODNIRSTOC, COALESCE(SR.CODNIRSER, 0), S.CODOBIECT, CASE WHEN COALESCE(N.OPERAT, 0) = 0 THEN 0 "
            "WHEN COALESCE(S.TIPSERIE, 0) > 0 THEN COALESCE(SR.CANTNIR, 0) ELSE COALESCE(S.CANTNIR, 0) END, "
            "S.CODIOART, N.GEST, " +
                SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIR", "S.CODNIRSTOC") + " - " +
                SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIR", "S.CODNIRSTOC") +
                ", CASE WHEN SR.CODNIRSER IS NULL THEN 0 ELSE " +
                SQL_GET("PKG_INTRARI.SUMA_LIVRARI_DIN_NIRSER", "SR.CODNIRSER") + " - " +
                SQL_GET("PKG_INTRARI.SUMA_MARIRI_NIRSER", "SR.CODNIRSER") +
                " END, (SELECT COALESCE(SUM(K.CANT), 0) FROM <OWNER>.STOCLOCK K WHERE K.CODNIRSTOC = S.CODNIRSTOC "
                "AND COALESCE(K.CODNIRSER, 0) = COALESCE(SR.CODNIRSER, 0) AND " +
                SQL_STOCLOCK_STRAIN("K", user) +
                ") FROM <OWNER>.NIRSTOC S JOIN <OWNER>.NIR N ON N.CODNIR = S.CODNIR LEFT JOIN <OWNER>.NIRSER SR "
                "ON SR.CODNIRSTOC = S.CODNIRSTOC WHERE S.CODNIRSTOC IN (SELECT CODUNIC FROM TMP_MANEVRA)");
        CitestePozitii(*q, poz);
    }
    if (!InLimitaStocului(poz, livr1Initial, livr1))
        return false;
    bool rezultat = true;
    if (Familie() == tipcmd::Client && emul && !poz.empty())
        rezultat = CheckInclusivEmulare(poz, alte, kEmul);
    if (rezultat && Familie() == tipcmd::Interna && Livr1Mat && Livr1Mat->Active())
        rezultat = ValidareMaterialeDinStoc();
    return rezultat;
}

// Compares, for each article, unit and ledger line, consumption plus cash-register quantities with
// receipts. If the order's positions have 100 received and 90 consumed, other positions 5 left and
// 12 are emulated, it is 102 against 105 and passes; with 16 emulated it is 106 and fails.
bool TComandDB::CheckInclusivEmulare(const std::map<std::pair<int64_t, int64_t>, PozitieStoc> &poz,
                                     const std::vector<std::array<double, 4>> &alte, int64_t kEmul)
{
    TQlvSQLConnection *c = ModuleConn(this);
    CurataTabla("TMP_MANEVRA", c);
    std::set<int64_t> obiecte;
    for (const auto &[k, p] : poz)
        obiecte.insert(p.obiect);
    // Builds one SELECT per distinct article, such as SELECT 5 UNION ALL SELECT 9, as the source
    // of the insert. An empty map would leave the INSERT without a source, which is why the caller
    // tests for it.
    String lista;
    for (int64_t o : obiecte)
        lista += (lista.isEmpty() ? " SELECT " : " UNION ALL SELECT ") + IntToStr(o);
    c->ExecuteDirect("INSERT INTO TMP_MANEVRA (CODUNIC)" + lista);
    const String zi = "TO_DATE('" + Zi(ComandTable->Fields(8)->AsDateTime()) + "', 'DD.MM.YYYY')";
    struct Grup
    {
        double cantNir = 0, livrat = 0, emul = 0;
    };
    std::map<std::array<int64_t, 3>, Grup> grupuri; // article, unit, ledger line
    // an emulation lock belongs to its own emulation line (its code), and through it to its document
    auto g = Deschide(c, "SELECT CODOBIECT, CODGEST, CODIOART, SUM(CANT) FROM (SELECT E1.CODOBIECT, E1.CODGEST, "
                         "E1.CODIOART, E1.CANT FROM <OWNER>.EMULARE1 E1 JOIN <OWNER>.EMULARE E ON E.CODEMULARE = "
                         "E1.CODEMULARE WHERE COALESCE(E.PRELUAT, 0) = 0 AND COALESCE(E.FACTURARE, 0) = 0 AND "
                         "E.DATABON <= " +
                             zi +
                             " UNION ALL SELECT SE.CODOBIECT, SE.CODGEST, SE.CODIOART, SE.CANT FROM "
                             "<OWNER>.STOCLOCKEMUL SE JOIN <OWNER>.EMULARE1 E1 ON SE.CODEMULARE1 = E1.CODEMULARE1 JOIN "
                             "<OWNER>.EMULARE E ON E1.CODEMULARE = E.CODEMULARE WHERE COALESCE(E.FACTURARE, 0) = 0 AND "
                             "E.DATABON <= " +
                             zi +
                             ") X WHERE CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA) GROUP BY CODOBIECT, CODGEST, "
                             "CODIOART");
    // Groups are created only where an emulated quantity was found. The two loops below look keys
    // up without adding any, so articles without such quantities are not examined again.
    for (; !g->Eof(); g->Next())
        grupuri[{g->Fields(0)->AsLargeInt(), g->Fields(1)->AsLargeInt(), g->Fields(2)->AsLargeInt()}].emul =
            g->Fields(3)->AsFloat();
    for (const auto &[k, p] : poz)
        if (auto it = grupuri.find({p.obiect, p.gest, p.ioart}); it != grupuri.end())
        {
            it->second.cantNir += p.cantNir;
            it->second.livrat += p.Consumat();
        }
    // These positions bring only what is left on them, so they raise the limit and add nothing to
    // the consumption.
    for (const auto &a : alte)
        if (auto it = grupuri.find({int64_t(a[0]), int64_t(a[2]), int64_t(a[1])}); it != grupuri.end())
            it->second.cantNir += a[3];
    for (const auto &[k, gr] : grupuri)
    {
        if (gr.livrat == 0)
            continue;
        const double x = R7(gr.livrat + gr.emul), n = R7(gr.cantNir);
        if (x > n && std::fabs(x - n) > 0.0001)
        {
            const String t =
                "``Vanzarile nedescarcate de la casa de marcat depasesc stocul existent\r\r" + GetDenObiectEXT(k[0]);
            // Value 3 refuses. Value 2, the other one the caller lets through, asks the user, and
            // the answer settles the whole check without looking at later groups.
            if (kEmul == 3)
            {
                Mesaj(t, tmEroare);
                return false;
            }
            return Mesaj(t + "\r\rContinui salvarea ?", tmIntrebare) == qmrYes;
        }
    }
    return true;
}

// Here the limit is the remaining stock, not the received quantity, and open reservations take the
// place of deliveries. With 50 left, 40 reserved of which 15 were loaded from this order, and 20
// reserved now, it compares 40 - 15 + 20 = 45 with 50.
bool TComandDB::ValidareMaterialeDinStoc()
{
    TQlvSQLConnection *c = ModuleConn(this);
    TQlvDBDetailTable *initial = Detaliu("Livr1MatInitial");
    TMemTable *mat = Livr1Mat->Clone();
    mat->SetFiltered(false);
    PozitiiInManevra(mat, initial, c);
    std::map<CheiePozitie, Pozitie> poz;
    auto q = Deschide(
        c, "SELECT S.CODNIRSTOC, COALESCE(SR.CODNIRSER, 0), S.CODOBIECT, CASE WHEN SR.CODNIRSER IS NOT NULL THEN "
           "COALESCE(SR.REST, 0) ELSE COALESCE(S.REST, 0) END, 0, 0, (SELECT COALESCE(SUM(R.REST), 0) FROM "
           "<OWNER>.REZERVATS R WHERE R.CODNIRSTOC = S.CODNIRSTOC AND R.REST > 0), CASE WHEN SR.CODNIRSER IS NULL "
           "THEN 0 ELSE (SELECT COALESCE(SUM(R.REST), 0) FROM <OWNER>.REZERVATS R WHERE R.CODNIRSTOC = S.CODNIRSTOC "
           "AND R.CODNIRSER = SR.CODNIRSER AND R.REST > 0) END, (SELECT COALESCE(SUM(K.CANT), 0) FROM "
           "<OWNER>.STOCLOCK K WHERE K.CODNIRSTOC = S.CODNIRSTOC AND COALESCE(K.CODNIRSER, 0) = COALESCE(SR.CODNIRSER, "
           "0) AND " +
               SQL_STOCLOCK_STRAIN("K", IntToStr(c->VS.g_UserID)) +
               ") FROM <OWNER>.NIRSTOC S LEFT JOIN <OWNER>.NIRSER SR ON SR.CODNIRSTOC = S.CODNIRSTOC WHERE "
               "S.CODNIRSTOC IN (SELECT CODUNIC FROM TMP_MANEVRA)");
    CitestePozitii(*q, poz);
    return InLimitaStocului(poz, initial, mat);
}

// ---- reservations of the lines

bool TComandDB::CheckRezervareStoc()
{
    TDataSet *l = Comand1;
    // Enabling sits in a destructor because the loop below can return half way, which would
    // otherwise leave the bound controls switched off.
    struct Afisare
    {
        TDataSet *d;
        ~Afisare() { d->EnableControls(); }
    } a{l};
    l->DisableControls();
    for (l->First(); !l->Eof(); l->Next())
    {
        const int64_t cod = I(l, 0);
        double rezervat = 0;
        bool areOperata = false, are = false;
        {
            Filtrat f(LivrTot, "CODIESINT1 = " + IntToStr(cod));
            for (LivrTot->First(); !LivrTot->Eof(); LivrTot->Next())
            {
                const bool operata = C(LivrTot, "STOCREZOLVAT") == 1;
                // The first planned delivery alone decides the line's operated state, while the
                // reserved sum takes in every operated one.
                if (!are)
                {
                    are = true;
                    areOperata = operata;
                }
                if (operata)
                    rezervat += N(LivrTot, "CANT");
            }
        }
        if (l->State() != dsEdit && l->State() != dsInsert)
            l->Edit();
        // Column 71 receives what is left to reserve: 10 in column 8 with 6 reserved leaves 4. The
        // test after Post reads that value.
        l->Fields(70)->SetAsFloat(rezervat);
        l->Fields(71)->SetAsFloat(F(l, 8) - rezervat);
        l->Post();
        // Only a line with something left to reserve and whose first planned delivery is missing
        // or not operated is refused. A partly reserved line with an operated first delivery
        // passes.
        if (l->Fields(73)->AsString() == "=" && I(l, 9) == 0 && F(l, 71) > 0 && (!are || !areOperata))
        {
            NumeArticolCurent = GetDenObiectEXT(I(l, 3));
            Mesaj(Format("Nu ai facut rezervare de stoc pentru %s", {NumeArticolCurent}), tmAvertizare);
            return false;
        }
    }
    return true;
}

bool TComandDB::ConditieCheckRezervari()
{
    const int64_t k = Constanta("DispLivrRezerv");
    return k == 3 || (k == 1 && I(ComandTable, 42) == 1);
}

// True means the mismatch stays, so false covers both agreement and an accepted correction. Once a
// correction has set RezervariEchilibrate, further calls return at once.
bool TComandDB::NeconcordantaRezervari()
{
    if (RezervariEchilibrate)
        return false;
    TDataSet *l = Comand1;
    // The factor turns the reserved quantity into base units: 4 packs of 12 must match batches
    // totalling 48. Both sides are rounded to two decimals, so 48.004 still agrees.
    const double asteptat = F(l, 70) * F(l, 67);
    double loturi = 0;
    {
        Filtrat f(Livr1, " CODIES1 = " + IntToStr(I(l, 0)));
        for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
            loturi += N(Livr1, "CANT") * N(Livr1, "PARITATE");
    }
    if (QlvRound(asteptat, 2) == QlvRound(loturi, 2))
        return false;
    if (Mesaj(Format("Neconcordanta intre cantitatea rezervata pe comanda si cea rezervata efectiv din stoc ##%s",
                     {l->Fields(64)->AsString()}) +
                  "##" + "Elimin automat neconcordantele ?" + "#",
              tmIntrebare) != qmrYes)
        return true;
    // The key is kept so that Comand1 can be put back on the checked line after the rebalancing.
    const int64_t linie = I(l, 0);
    EchilibreazaRezervari(false);
    l->Locate("CodComanda1", linie);
    RezervariEchilibrate = true;
    return false;
}

// ---- minimum markup

double TComandDB::CursBancaSitV(TDateTime Data)
{
    const int64_t moneda = Constanta("MonedaSitV"), banca = Constanta("BancaSitV");
    const double curs = CursValutar(moneda, banca, Data);
    // A missing rate becomes 1 because the callers divide by the result.
    return curs == 0 ? 1 : curs;
}

void TComandDB::CheckDepasireAdaos(double PretV, bool &CanPost)
{
    TDataSet *h = ComandTable, *l = Comand1;
    const double minim = AdaosMinimArticol(I(l, 3));
    if (minim == 0)
        return;
    const bool inLei = Constanta("MonedaAdaosMin") == 2;
    const int64_t monedaSit = Constanta("MonedaSitV");
    const double cursBanca = CursBancaSitV(h->Fields(8)->AsDateTime());
    const int64_t moneda = I(h, 14);
    const double cursCmd = F(h, 43) == 0 ? 1 : F(h, 43);
    double vanzare = PretV;
    // Brings the sale price into the currency of the minimum markup; currency code 0 is treated as
    // lei. An order in lei at 500 with a bank rate of 5 gives 100, and a foreign price of 100 with
    // an order rate of 4 and a bank rate of 5 gives 100 * 4 / 5 = 80.
    if (moneda == 0)
    {
        if (!inLei)
            vanzare = monedaSit == 0 ? PretV / cursCmd : PretV / cursBanca;
    }
    else if (inLei)
        vanzare = PretV * cursCmd;
    else if (moneda != monedaSit)
        vanzare = PretV * cursCmd / cursBanca;

    double cant = 0, valoare = 0;
    {
        Filtrat f(LivrTot, "CODIESINT1 = " + IntToStr(I(l, 0)));
        for (LivrTot->First(); !LivrTot->Eof(); LivrTot->Next())
        {
            // Rows with MG equal to 3 carry their own acquisition price; for the others the price
            // comes from the linked batches.
            if (C(LivrTot, "MG") == 3)
            {
                const double q = N(LivrTot, "CANT");
                cant += q;
                valoare += q * N(LivrTot, inLei ? "PMPDOC" : "PMPVALUTADOC");
                continue;
            }
            Filtrat b(Livr1, "CODLIVRTOT = " + IntToStr(I(LivrTot, 0)));
            for (Livr1->First(); !Livr1->Eof(); Livr1->Next())
            {
                const double q = N(Livr1, "CANT");
                double pret = N(Livr1, "PRETACHIZ");
                // Each batch is converted at the rate of its acquisition date, not at the order's.
                if (!inLei)
                    pret /= CursBancaSitV(Livr1->FieldByName("DATAACHIZ")->AsDateTime());
                cant += q;
                valoare += q * pret;
            }
        }
    }
    // A quantity-weighted average: 10 at 8 and 30 at 12 give (80 + 360) / 40 = 11.
    const double achizitie = cant == 0 ? 0 : valoare / cant;
    double adaos = 0;
    // Mode 2 relates the gain to the sale price, the other modes to the acquisition price: sold at
    // 125 and bought at 100 it is 20% or 25%. A zero divisor yields 0.
    if (Constanta("AdaosOrMarja") == 2)
        adaos = vanzare == 0 ? 0 : (1 - achizitie / vanzare) * 100;
    else
        adaos = achizitie == 0 ? 0 : (vanzare / achizitie - 1) * 100;
    // a markup equal to the minimum but for the last bits of the division passes
    if (minim - adaos <= 1e-9)
        return;
    const String den = l->Fields(64)->AsString();
    NumeArticolCurent = den;
    Mesaj(Format("Depasire adaos minim valuta : %s%%  (min=%s%%) Pierdere %s%%  ## %s ",
                 {FormatFloat("0.00", adaos), FloatToStr(minim), FormatFloat("0.00", minim - adaos), den}),
          tmEroare);
    // Unless AdaosRezCmd is 1 the message is a warning and the line still passes.
    if (Constanta("AdaosRezCmd") != 1)
        return;
    if (DeblocarePrivilegiata("COMANDA", "ADAOS", FloatToStr(minim), FormatFloat("0.00", adaos), den) == 0)
    {
        CanPost = false;
        Abort();
    }
}

// ---- stock forecast

void TComandDB::PuneGestiuniInTemporar(const std::vector<int64_t> &Gestiuni)
{
    TQlvSQLConnection *c = ModuleConn(this);
    // An autonomous transaction commits apart from the session's current one, so the list can be
    // written without committing the order's pending changes. The delete comes first so that codes
    // of an earlier call do not stay.
    c->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r\nBEGIN\r\n  DELETE FROM TMP_PRELAUTOMAT_CODGEST;\r\n  "
                     "COMMIT;\r\nEND;");
    for (int64_t g : Gestiuni)
        c->ExecuteDirect("DECLARE PRAGMA AUTONOMOUS_TRANSACTION;\r\nBEGIN\r\n  INSERT INTO TMP_PRELAUTOMAT_CODGEST "
                         "(CODGEST) VALUES (" +
                         IntToStr(g) + ");\r\n  COMMIT;\r\nEND;");
}

// Splits at spaces and accepts repeated ones; a piece that is not a number becomes 0. The text "12
// 7  x" gives 12, 7 and 0.
std::vector<int64_t> TComandDB::GestiuniPrevizionate(const String &Lista)
{
    std::vector<int64_t> r;
    String rest = Trim(Lista);
    while (!rest.isEmpty())
    {
        const int p = Pos(" ", rest);
        const String cod = p > 0 ? Copy(rest, 1, p - 1) : rest;
        rest = p > 0 ? Trim(Copy(rest, p + 1, Length(rest))) : String();
        r.push_back(StrToInt64Def(Trim(cod), 0));
    }
    return r;
}

// This order is left out of the sum because its own quantity is added by the caller. The aggregate
// returns a row even without matches, hence no test for an empty result.
double TComandDB::GetComandate(int64_t CodObiect)
{
    auto q = Deschide(ModuleConn(this),
                      "SELECT COALESCE(SUM(C1.RESTACCEPTAT), 0) FROM <OWNER>.COMANDA1 C1 JOIN <OWNER>.COMANDA C ON "
                      "C.CODCOMANDA = C1.CODCOMANDA WHERE C1.CODOBIECT = " +
                          IntToStr(CodObiect) + " AND C1.RESTACCEPTAT > 0 AND C.SUBUNITATEA = " +
                          IntToStr(I(ComandTable, 21)) + " AND C1.CODCOMANDA <> " + IntToStr(I(ComandTable, 0)) +
                          " AND C.OPERAT = 1 AND C.ANULAT <> 1 AND COALESCE(C.INCHISA, 0) = 0 AND C.TIPDOC = 18");
    return q->Fields(0)->AsFloat();
}

// Depends on the codes written by PuneGestiuniInTemporar: with none in the table the stock comes
// out as 0.
double TComandDB::GetStocTotal(int64_t CodObiect)
{
    auto q = Deschide(ModuleConn(this), "SELECT COALESCE(SUM(S.REST), 0) FROM <OWNER>.NIRSTOC S JOIN <OWNER>.NIR N ON "
                                        "N.CODNIR = S.CODNIR WHERE S.CODOBIECT = " +
                                            IntToStr(CodObiect) +
                                            " AND N.GEST IN (SELECT CODGEST FROM TMP_PRELAUTOMAT_CODGEST)");
    return q->Fields(0)->AsFloat();
}

// Stock must cover this order plus the open orders: with 100 in stock and 70 ordered elsewhere, 30
// passes and 31 ends the save. Entries are tested one by one, so the caller must pass a single
// total per article.
void TComandDB::CheckDepasireStocPrevizionat(const std::vector<std::pair<int64_t, double>> &Cantitati)
{
    for (const auto &[obiect, cant] : Cantitati)
    {
        if (GetStocTotal(obiect) < cant + GetComandate(obiect))
        {
            Mesaj("``Cantitatea comandata depaseste stocul previzionat la articolul\r\r" +
                      GetDenumire(obiect, "CODOBIECT", "DENUMIRE", "NARTOBJ"),
                  tmEroare);
            Abort();
        }
    }
}

// ---- useful mass

double TComandDB::GetMasaArticol(int64_t CodObiect)
{
    auto q = Deschide(ModuleConn(this),
                      "SELECT COALESCE(MASA, 0) FROM <OWNER>.NARTOBJ WHERE CODOBIECT = " + IntToStr(CodObiect));
    return q->Eof() ? 0 : q->Fields(0)->AsFloat();
}

// A vehicle without a useful mass gives a message and no refusal, since there is nothing to
// compare with. An excess refuses the save only when ValidMasaUtila is 3.
void TComandDB::CheckMasaUtila(double Masa, bool &CanPost)
{
    auto q = Deschide(ModuleConn(this),
                      "SELECT COALESCE(MASAU, 0) FROM <OWNER>.NPARCAUT WHERE CODNPARCAUT = " + IntToStr(Vehicul()));
    const double utila = q->Eof() ? 0 : q->Fields(0)->AsFloat();
    if (utila == 0)
    {
        Mesaj("Nu ai precizat in nomenclatorul pentru parcul auto masa utila a mijlocului de transport folosit",
              tmEroare);
        return;
    }
    if (Masa > utila)
    {
        Mesaj(Format("Masa produselor continute de document depaseste cu \"%s\" masa utila a mijlocului de transport",
                     {FormatFloat("0.00", Masa - utila)}),
              tmEroare);
        if (Constanta("ValidMasaUtila") == 3)
        {
            CanPost = false;
            Abort();
        }
    }
}
