// The batch generator's gift promotions: the promotions of gifts in force for the client, its location, the subunit
// and the date give, for every article bought in enough quantity, the promotion's gift articles from stock as gift
// lines; every run first takes the gift lines of the previous one away.
#include "sales/invoicing/GenFact.h"
#include "sales/invoicing/CSelFromStoc.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/db/Params.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// A missing dataset, a missing field and a null value all read as 0, so the sums and comparisons
// below need no null tests of their own.
double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

// Codes follow the same rule; a line whose Cadou is null reads as 0 and is therefore treated as
// bought, not as a gift.
int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// No row or a null value comes back as "0" and not as empty text, because CheckPromotiiCadou
// pastes the result into its statement, where an empty text would break the syntax.
String Prima(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText(Sql);
    q.Open();
    return q.IsEmpty() || q.Fields(0)->IsNull() ? String("0") : q.Fields(0)->AsString();
}
} // namespace

void TEGenFact::BartCadouClick()
{
    TDataSet *m = ManevraMaster.get();
    if (!TestAsInteger(m->FieldByName("Partener"), 0, "Selecteaza clientul!!", BPart))
        return;
    if (!TestAsDateTime(m->FieldByName("DataDoc"), TDateTime(0), "Introdu data facturarii", RData))
        return;
    CheckPromotiiCadou();
}

// Builds one entry per article, in the order of first appearance, with the total and its split by
// TG day and by Serie. A line without TG or Serie still counts in the total but is missing from
// that split.
std::vector<std::pair<int64_t, TRecCantCadou>> TEGenFact::SumCantitati()
{
    std::vector<std::pair<int64_t, TRecCantCadou>> r;
    TMemTable c(nullptr);
    // The clone walks the same rows with its own position, so ManevraFact stays on its current
    // line.
    c.CloneCursor(*ManevraFact);
    for (c.First(); !c.Eof(); c.Next())
    {
        // CheckPromotiiCadou calls this while the gift lines of the previous run are still there;
        // counted in, they would earn further gifts.
        if (Cod(&c, "Cadou") == 1)
            continue;
        const int64_t obiect = Cod(&c, "CodObiect");
        auto i = std::find_if(r.begin(), r.end(), [obiect](const auto &e) { return e.first == obiect; });
        if (i == r.end())
        {
            r.emplace_back(obiect, TRecCantCadou{});
            i = r.end() - 1;
        }
        // Quantities are brought to the base unit: Paritate 12 and Cant 5 give 60. A null Paritate
        // makes the line count as 0.
        const double cant = Real(&c, "Paritate") * Real(&c, "Cant");
        i->second.CantDoc += cant;
        // Cutting off the time gathers one day's quantities under one key and lets GetCantCheck
        // compare whole days.
        if (TField *tg = c.FieldByName("TG"); !tg->IsNull())
            i->second.Livr1List[std::floor(tg->AsDateTime())] += cant;
        if (const String serie = c.FieldByName("Serie")->AsString(); !serie.isEmpty())
            i->second.Livr1Ser[serie] += cant;
    }
    return r;
}

void TEGenFact::StergeLinieCadou()
{
    TDataSet *l = ManevraFact.get();
    if (l->IsEmpty())
        return;
    // The stock goes back before the delete, because the lot and the quantity to release are read
    // from the current line.
    DeblocheazaStocuri();
    l->Delete();
}

// Gives the part of the bought quantity that counts towards a condition line. TIPLIMITA chooses
// it: below 1 or null the whole total, 1 the batches up to TG_MAX, 2 those within ZILE_EXP days,
// any other value the listed batches.
double TEGenFact::GetCantCheck(TDataSet *Promo, const TRecCantCadou &R)
{
    const double tip = Real(Promo, "TIPLIMITA");
    if (tip < 1)
        return R.CantDoc;
    double q = 0;
    if (tip == 1)
    {
        TField *max = Promo->FieldByName("TG_MAX");
        // The day of TG_MAX itself still counts. With a null TG_MAX nothing is added, and a
        // quantity of 0 meets no threshold in ConditiePromotieCadou.
        for (const auto &[tg, cant] : R.Livr1List)
            if (!max->IsNull() && tg <= std::floor(max->AsDateTime()))
                q += cant;
        return q;
    }
    if (tip == 2)
    {
        const double zile = Real(Promo, "ZILE_EXP");
        const double data = std::floor(ManevraMaster->FieldByName("DataDoc")->AsDateTime());
        // The window opens the day after the document and includes its last day: with ZILE_EXP 30,
        // differences of 1 to 30 days count, while 0 and 31 do not.
        for (const auto &[tg, cant] : R.Livr1List)
            if (const double d = tg - data; d >= 1 && d <= zile)
                q += cant;
        return q;
    }
    // the batches the condition line lists; a batch's text goes as a value, never into the statement
    TQlvDBSQLTable s(nullptr);
    s.SetConnection(Qlv32_MainSQLConnection);
    s.SetSQLText("SELECT COUNT(*) FROM <OWNER>.PROMO1SER WHERE CODPROMO1 = :COD AND SERIE = :SERIE");
    for (const auto &[serie, cant] : R.Livr1Ser)
    {
        // The statement is run again for each batch, so the previous result is closed before the
        // parameters change.
        if (s.Active())
            s.Close();
        s.ParamByName("COD").SetAsLargeInt(Cod(Promo, "CODPROMO1"));
        s.ParamByName("SERIE").SetAsString(serie);
        s.Open();
        if (s.Fields(0)->AsInteger() > 0)
            q += cant;
    }
    return q;
}

// Finds the condition line that the bought quantity of one article earns. The outputs are written
// only when it returns true. Rows of different promotions for the same article compete in one
// list, and at most one of them wins.
bool TEGenFact::ConditiePromotieCadou(TMemTable *Promo, int64_t CodObiect, const TRecCantCadou &R, int &Multiplu,
                                      int64_t &CodPromo1)
{
    Promo->SetFiltered(false);
    Promo->SetFilter(" CODOBIECT = " + IntToStr(CodObiect));
    Promo->SetFiltered(true);
    // With CantMaxCadou at 1 the quantity must equal the threshold exactly; otherwise reaching it
    // is enough.
    const bool maxim = KConst && KConst->GetConstObj("CantMaxCadou", true)->AsInteger() == 1;
    if (Promo->IsEmpty())
        return false;
    // from the highest threshold down; the first that holds decides
    bool ultimul = true;
    Promo->Last();
    while (true)
    {
        const double q = GetCantCheck(Promo, R), prag = Real(Promo, "CANT");
        const bool aplica = maxim ? prag == q : prag <= q;
        // The test for a positive threshold also protects the division below from a zero CANT.
        if (aplica && prag > 0)
        {
            // Gifts multiply only at the article's highest threshold. With thresholds 10 and 50, a
            // quantity of 120 gives 120 / 50, so 2 times the gifts of 50, while 30 gives the gifts
            // of 10 once, not three times.
            Multiplu = maxim ? 1 : ultimul ? int(std::floor(q / prag)) : 1;
            CodPromo1 = Cod(Promo, "CODPROMO1");
            return true;
        }
        ultimul = false;
        Promo->Prior();
        if (Promo->Bof())
            return false;
    }
}

void TEGenFact::CheckPromotiiCadou()
{
    TDataSet *l = ManevraFact.get();
    // A line still being edited is posted first, so that its quantity takes part in the sums.
    if (l->State() == dsEdit || l->State() == dsInsert)
        l->Post();
    const int64_t sub = g_Subunitate() == 1 ? 2 : g_Subunitate();
    // the articles bought, one code per line
    CurataTabla("TMP_MANEVRA", Qlv32_MainSQLConnection);
    {
        TQlvDBSQLTable ins(nullptr);
        ins.SetConnection(Qlv32_MainSQLConnection);
        ins.SetSQLText("INSERT INTO TMP_MANEVRA (CODUNIC) VALUES (:COD)");
        // An article on several lines is inserted several times, which does no harm, as the table
        // is read through an IN subquery.
        for (l->First(); !l->Eof(); l->Next())
            if (Cod(l, "Cadou") != 1)
            {
                ins.ParamByName("COD").SetAsLargeInt(Cod(l, "CodObiect"));
                ins.ExecSQL();
            }
    }
    const TDateTime data = ManevraMaster->FieldByName("DataDoc")->AsDateTime();
    const int64_t client = HI("Partener"), locatie = HI("CodLocatie");
    // The sums are a copy taken before any line is removed, so neither the deletions below nor the
    // gift lines added later change them. In the loop that follows, Next is skipped after a
    // delete, because the cursor then already stands on the following line.
    const auto cumparate = SumCantitati();
    // the gift lines of the previous run go, with their stock
    for (l->First(); !l->Eof();)
        if (Cod(l, "Cadou") == 1)
            StergeLinieCadou();
        else
            l->Next();
    // A client without a class is searched with class 0, and a location without MODSERVIRE with 0,
    // which matches just the promotions that ask for no TIPSERVIRE.
    const String clasa = Prima("SELECT CODCLASA FROM <OWNER>.NPART WHERE CODPART = " + IntToStr(client));
    const String mod = Prima("SELECT MODSERVIRE FROM <OWNER>.NAGENDA WHERE CODAGENDA = " + IntToStr(locatie));
    const String s = IntToStr(sub), c = IntToStr(client), z = "TO_DATE('" + FormatDateTime("dd.mm.yyyy", data) +
                                                               "', 'DD.MM.YYYY')";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // A promotion with no rows in PROMOSUB is open to every subunit, and one with no rows in
    // PROMOPART to every client. Otherwise a row must match the subunit, and the client with its
    // location, or the client's class. TMP_MANEVRA has to be filled before this opens.
    q.SetSQLText(
        "SELECT COALESCE(P.PARTENER, 0) AS PARTENER, P.TIPCONDITIE, P1.CODOBIECT, P1.CANT, P1.CODPROMO1, P1.TIPLIMITA, "
        "P1.TG_MAX, P1.ZILE_EXP, P.TIPSERVIRE FROM <OWNER>.PROMO P INNER JOIN <OWNER>.PROMO1 P1 ON P1.CODPROMO = "
        "P.CODPROMO WHERE P.OPERAT = 1 AND (COALESCE(P.TIPSERVIRE, 0) = 0 OR P.TIPSERVIRE = " +
        mod + ") AND COALESCE(P.ANULAT, 0) = 0 AND P.TIPPROMOTIE = 3 AND COALESCE(P.DEMANA, 0) = 0 AND " + z +
        " BETWEEN P.DATASTART AND P.DATAEND AND P1.CODOBIECT IN (SELECT CODUNIC FROM TMP_MANEVRA) AND "
        "(P.SUBUNITATEA = " +
        s + " OR NOT EXISTS (SELECT 1 FROM <OWNER>.PROMOSUB PS WHERE PS.CODPROMO = P.CODPROMO) OR EXISTS (SELECT 1 "
            "FROM <OWNER>.PROMOSUB PS WHERE PS.CODPROMO = P.CODPROMO AND PS.SUBUNITATEA = " +
        s + ")) AND (P.PARTENER = " + c +
        " OR NOT EXISTS (SELECT 1 FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO) OR EXISTS (SELECT 1 FROM "
        "<OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO AND PP.PARTENER = " +
        c + " AND (COALESCE(PP.CODLOCATIE, 0) = 0 OR PP.CODLOCATIE = " + IntToStr(locatie) +
        ")) OR EXISTS (SELECT 1 FROM <OWNER>.PROMOPART PP WHERE PP.CODPROMO = P.CODPROMO AND PP.CODCLASEP = " + clasa +
        "))");
    q.Open();
    TMemTable promo(nullptr);
    promo.CopyDataSet(q, true);
    // ConditiePromotieCadou relies on this order: within an article CANT rises, so Last is the
    // highest threshold and Prior goes down.
    promo.SetIndexFieldNames("CODOBIECT;CANT");
    for (const auto &[obiect, r] : cumparate)
    {
        int multiplu = 0;
        int64_t linie = 0;
        if (ConditiePromotieCadou(&promo, obiect, r, multiplu, linie))
            PreiaArticoleCadou(multiplu, linie);
    }
}

void TEGenFact::PreiaArticoleCadou(int Multiplu, int64_t CodPromo1)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // The joins are inner ones: a gift whose article or UMSEC unit is not found gives no row and
    // so no gift line.
    q.SetSQLText("SELECT C.*, A.TIPARTICOL, A.ARETG, O.DENUMIRE, U1.DEN_UM1, U1.PARITATE FROM <OWNER>.PROMO1CADOU C, "
                 "<OWNER>.NARTOBJ O, <OWNER>.NART A, <OWNER>.NUM1 U1 WHERE C.CODPROMO1 = " +
                 IntToStr(CodPromo1) +
                 " AND C.CODOBIECT = O.CODOBIECT AND O.CODARTICOL = A.CODARTICOL AND U1.CODUM1 = C.UMSEC");
    q.Open();
    TMemTable cadouri(nullptr);
    cadouri.CopyDataSet(q, true);
    for (cadouri.First(); !cadouri.Eof(); cadouri.Next())
        PreiaLinieCadou(&cadouri, Multiplu);
}

void TEGenFact::PreiaLinieCadou(TDataSet *Cadou, int Multiplu)
{
    // The gift fields belong to the window and outlive this call, so they are reset on every way
    // out, exceptions included. Being declared before the picker, this guard runs after the picker
    // is destroyed.
    struct Gata
    {
        TEGenFact *f;
        ~Gata()
        {
            f->CodObiectCadou = -1;
            f->FromAcordareCadou = false;
            f->CantObiectCadou = 0;
        }
    } gata{this};
    TESelFromStoc s(nullptr, StocLocal.get(), [this](TDataSet *d) { DoSelectArt(d); }, [this] { RefreshStocView(); },
                    ManevraMaster.get());
    FromAcordareCadou = true;
    CodObiectCadou = Cod(Cadou, "CODOBIECT");
    DenObiectCadou = Cadou->FieldByName("DENUMIRE")->AsString();
    const double paritate = Real(Cadou, "PARITATE");
    // The gift quantity is turned into the gift's unit: CANT 24, Multiplu 2 and PARITATE 12 give
    // 4. A missing or zero PARITATE counts as 1.
    CantObiectCadou = Real(Cadou, "CANT") * Multiplu / (paritate != 0 ? paritate : 1);
    s.SpeedButton = true;
    s.ProcessLines = true;
    s.NumarParcurgeri = 1;
    s.StocReal = DCStoc.get();
    s.FilterCaption = FilterCaption;
    if (DCStoc->Active())
        DCStoc->Close();
    DCStoc->Open();
    // The pick is started directly through the button's handler, with the gift fields already set
    // and no window shown from here.
    s.GridStocLocalColumns1TitleButtonClick();
}
