// The automatic closing entries of the chart of accounts.
#include "accounting/closing/CBaseInk.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "tools/QlvTools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{
// Builds the automatic closing entries of a month. BindCursors empties the temporary tables and
// loads the chart, the closing descriptions, turnovers and opening balances into maps, so it has
// to run before MakeJurnRecs. MakeJurnRecs then walks the descriptions, and DoJurnInkidere picks
// for each account the K closing, the synchronisation and the balance closing. These post through
// PutInBookX, which also adds each entry to the account records in memory and to InkColl.
// InitContRec reads InkColl back, so an account loaded later already contains the entries posted
// before it.
constexpr int32_t tbInchidere = 11, tcCont = 8;

// NULL and 0 become the same value, which the closing rules rely on: a missing account code reads
// as 0 and ContValid refuses it, and a missing TIPINCHIDERE reads as 0, the type that closes in
// every month.
int64_t Cod(TDataSet &q, const char *Nume)
{
    TField *f = q.FieldByName(Nume);
    return f->IsNull() ? 0 : f->AsLargeInt();
}

double Val(TDataSet &q, const char *Nume)
{
    TField *f = q.FieldByName(Nume);
    return f->IsNull() ? 0.0 : f->AsFloat();
}

// The cursor comes back already open and belongs to the caller. With Cached, changes to its rows
// are held in memory until they are applied.
std::unique_ptr<TQlvDBSQLTable> Cursor(const String &Sql, bool Cached = false)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    if (Cached)
        q->SetCachedUpdates(true);
    q->Open();
    return q;
}

bool Zero(double v)
{
    return std::fabs(v) < 1e-9;
}

void Zeroizeaza(TContRec &c)
{
    // The subunit list is carried over the reset, since overwriting the pointer would leak it. Its
    // old records are still inside, so the caller has to empty it separately.
    TList *subs = c.RulajSubunit;
    c = TContRec{};
    c.RulajSubunit = subs;
}

// The eight amounts of a turnover row, in NCONTRUL's order, into the record.
void AdaugaRulaj(TContRec &c, const std::array<double, 8> &r)
{
    // Added rather than assigned, because InitializareRulajCurent may already have put the amounts
    // from InkColl into the same cells.
    c.RulajP[rDebit][rLei][rFisc] += r[0];
    c.RulajP[rCredit][rLei][rFisc] += r[1];
    c.RulajC[rDebit][rLei][rFisc] += r[2];
    c.RulajC[rCredit][rLei][rFisc] += r[3];
    c.RulajP[rDebit][rVal][rFisc] += r[4];
    c.RulajP[rCredit][rVal][rFisc] += r[5];
    c.RulajC[rDebit][rVal][rFisc] += r[6];
    c.RulajC[rCredit][rVal][rFisc] += r[7];
}

// Opening balances go into the same cells as the earlier turnover, so Total needs no separate term
// for them: opening debit 100, earlier 50 and current 30 give 180.
void AdaugaSold(TContRec &c, const std::array<double, 4> &s)
{
    c.RulajP[rDebit][rLei][rFisc] += s[0];
    c.RulajP[rCredit][rLei][rFisc] += s[1];
    c.RulajP[rDebit][rVal][rFisc] += s[2];
    c.RulajP[rCredit][rVal][rFisc] += s[3];
}

double Total(const TContRec &c, rDebitCredit dc, rLeiVal lv, rFiscIFRS t)
{
    return c.RulajP[dc][lv][t] + c.RulajC[dc][lv][t];
}

void Traseaza(const String &S, const String &Detaliu)
{
    MsgHolderTrace(S, Detaliu);
}
} // namespace

TToolsInkid::TToolsInkid(TKConst *aKConst) : TToolsBase(3, nullptr, nullptr, aKConst)
{
    // the closing uses none of the engine's own references
    TToolsBase::FreeNesturi();
    InitNesturi();
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // Trimestrial tests this month to decide whether a quarterly closing is due.
    LunaCurenta = l.Luna;
}

TToolsInkid::~TToolsInkid()
{
    for (TContNestObj **n : {&FNest_CCont, &FNest_CCoresp, &FNest_CCorectie})
    {
        delete *n;
        *n = nullptr;
    }
    for (TContRec *c : {&CCont, &CCorectie, &CCoresp, &CCorespDim})
        if (c->RulajSubunit)
        {
            // The list holds plain pointers, so the records have to be deleted before the list
            // itself.
            EmptyRulSubunit(*c);
            delete c->RulajSubunit;
            c->RulajSubunit = nullptr;
        }
}

void TToolsInkid::InitNesturi()
{
    auto nou = [this](TContNestObj *&n, const char *Nume)
    {
        // A repeated call keeps the existing object and only points it back at no account.
        if (!n)
            n = new TContNestObj(Nume, KConst);
        n->SetNest(tbInchidere, 0, 0, tcCont, 0, 0, String());
    };
    nou(FNest_CCont, "Cont analizat");
    nou(FNest_CCoresp, "Cont corespondent");
    nou(FNest_CCorectie, "Cont corectie K");
}

void TToolsInkid::ResetNesturi()
{
    // Undoes the base index that the closings set, which is 1 for the K closing and 6 for the
    // other two.
    for (TContNestObj *n : {FNest_CCont, FNest_CCoresp, FNest_CCorectie})
        if (n)
            n->SetIndexBaza(0);
}

TContNestObj *TToolsInkid::GetNest_CCont()
{
    return Rezolvat(FNest_CCont);
}

TContNestObj *TToolsInkid::GetNest_CCoresp()
{
    return Rezolvat(FNest_CCoresp);
}

TContNestObj *TToolsInkid::GetNest_CCorectie()
{
    return Rezolvat(FNest_CCorectie);
}

void TToolsInkid::InitCodJurnal()
{
    // Temporary keys count down from the 0 set in BindCursors: the first row gets -1, the next -2.
    // Without an open journal the counter stays put.
    if (Jurnal)
        Jurnal->Fields(fTMP_JURNAL_CODJURNAL)->SetAsLargeInt(--CodJurnal);
}

void TToolsInkid::InitCodJurnal1()
{
    if (JTable)
        JTable->Fields(fTMP_JURNAL1_CODJURNAL1)->SetAsLargeInt(--CodJurnal1);
}

void TToolsInkid::SetDocKind()
{
    if (TipDoc == 32)
        Kind = dkInchideri;
}

void TToolsInkid::BindCursors()
{
    FromModule = false;
    // Has to be set before SetDocKind, which chooses the closing kind only for document type 32.
    TipDoc = 32;
    Document = "Automat";
    SetDocKind();
    JurnalDetaliat = true;
    CodJurnal = 0;
    CodJurnal1 = 0;
    CodRulaje = 0;
    DeschideCursoare();
    Clear_Table_And_Commit("TMP_JURNAL");
    Clear_Table_And_Commit("TMP_JURNAL1");
    // Runs after the two journal tables are cleared and before their cursors open, so the cursors
    // see the tables as the procedure leaves them.
    ExecStoredProc("PKG_INCHIDERI.GOTO_INCHIDERE_CONTURI");
    TmpJurnal = Cursor("SELECT * FROM <OWNER>.TMP_JURNAL", true);
    TmpJTable = Cursor("SELECT * FROM <OWNER>.TMP_JURNAL1", true);
    Clear_Table_And_Commit("TMP_RULAJ");
    TmpRulaj = Cursor("SELECT * FROM <OWNER>.TMP_RULAJ", true);
    // These are plain pointers into cursors owned by the Tmp members. Each call replaces those
    // cursors, so the pointers must be set again or they would dangle.
    Jurnal = TmpJurnal.get();
    JTable = TmpJTable.get();
    Rulaj = TmpRulaj.get();
}

void TToolsInkid::DeschideCursoare()
{
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    // Year and month become one running number, so periods compare as integers: month 12 of 2022
    // is 24276 and month 1 of 2023 is 24277.
    const String an = IntToStr(l.An), luna = IntToStr(l.Luna), cod = IntToStr(l.An * 12 + l.Luna);
    FNCont.clear();
    {
        auto q = Cursor("SELECT * FROM <OWNER>.NCONT");
        for (q->First(); !q->Eof(); q->Next())
        {
            TNCont &c = FNCont[Cod(*q, "CODCONT")];
            c.Simbol = LeftStr(q->FieldByName("SIMBOL")->AsString(), 50);
            c.Tip = int32_t(Cod(*q, "TIPCONT"));
            c.Clasa = int32_t(Cod(*q, "CLASA"));
        }
    }
    // Picks for each account the latest description that starts no later than the working month.
    // An account whose descriptions all start later yields no row and is not closed.
    const String valabil = " WHERE N1.ANSTART * 12 + N1.LUNASTART = "
                           " (SELECT MAX(ANSTART * 12 + LUNASTART) FROM <OWNER>.NCONT1 N2"
                           "  WHERE N2.CODCONT = N1.CODCONT AND"
                           "        ANSTART * 12 + LUNASTART <= " +
                           cod + " )";
    FDescrieri.clear();
    FDescrierePeCont.clear();
    {
        // The symbol order becomes the closing order, and it affects the amounts, because entries
        // posted for one account change the figures read for the next.
        auto q = Cursor("SELECT N1.*, N.Simbol FROM <OWNER>.NCONT1 N1 inner join <OWNER>.NCONT N on N.CodCont = "
                        "N1.CodCont" +
                        valabil + " ORDER BY N.Simbol");
        for (q->First(); !q->Eof(); q->Next())
        {
            TInkDescriere d;
            d.CodCont1 = Cod(*q, "CODNCONT1");
            d.CodCont = Cod(*q, "CODCONT");
            d.Analitice = Cod(*q, "ANALITICE");
            d.ContBaza = Cod(*q, "CONTTRANSFD");
            d.ContCorectie = Cod(*q, "CONTTRANSFC");
            d.ContSold = Cod(*q, "CONTINKIDSOLD");
            d.Participatiune = Cod(*q, "PARTICIPATIUNE");
            d.ContSincronizare = Cod(*q, "SINCRONIZARE");
            d.ContDiminuare = Cod(*q, "CONTTRANSFCDIM");
            d.TipInchidere = int32_t(Cod(*q, "TIPINCHIDERE"));
            d.Simbol = q->FieldByName("SIMBOL")->AsString();
            FDescrieri.push_back(d);
        }
    }
    // Maps an account to its position in the finished vector; if an account had two rows, the
    // later one would win.
    for (size_t i = 0; i < FDescrieri.size(); ++i)
        FDescrierePeCont[FDescrieri[i].CodCont] = i;
    // The turnover and balance maps are filled by adding, so a second load without this clearing
    // would double the figures.
    FNCont1Sub.clear();
    FNContRul.clear();
    FNJurnAjust.clear();
    FNContRulSub.clear();
    FNContSold.clear();
    FNContSoldSub.clear();
    auto rulaj = [](TDataSet &q)
    {
        // The order is fixed by AdaugaRulaj, which addresses the values by position: earlier debit
        // and credit, current debit and credit, first in lei and then in currency.
        return TRul8{Val(q, "RULAJPD"), Val(q, "RULAJPC"), Val(q, "RULAJD"), Val(q, "RULAJC"),
                     Val(q, "RULAJVPD"), Val(q, "RULAJVPC"), Val(q, "RULAJVD"), Val(q, "RULAJVC")};
    };
    auto sold = [](TDataSet &q)
    { return std::array<double, 4>{Val(q, "SOLDID"), Val(q, "SOLDIC"), Val(q, "SOLDVID"), Val(q, "SOLDVIC")}; };
    if (!FRulajeSubunit)
    {
        auto q = Cursor("SELECT NS1.* FROM <OWNER>.NCONT1SUB NS1 inner join <OWNER>.NCONT1 N1 on NS1.CodCont1 = "
                        "N1.CodNCont1" +
                        valabil);
        for (q->First(); !q->Eof(); q->Next())
            FNCont1Sub[{Cod(*q, "CODCONT1"), Cod(*q, "SUBUNITATEA")}] = int32_t(Cod(*q, "TIPINCHIDERE"));
    }
    std::map<int64_t, int64_t> contRul;
    {
        // A single subunit's pass takes its turnovers from the temporary table instead of the
        // general one.
        auto q = Cursor(String("SELECT * FROM <OWNER>.") + (FRulajeSubunit ? "TMP_NCONTRUL" : "NCONTRUL") +
                        " WHERE AN = " + an + " AND LUNA = " + luna);
        for (q->First(); !q->Eof(); q->Next())
        {
            const int64_t c = Cod(*q, "CODCONT");
            // Several rows for one account add up: try_emplace creates the zero row once and
            // afterwards returns the existing one.
            TRul8 &r = FNContRul.try_emplace(c, TRul8{}).first->second;
            const TRul8 v = rulaj(*q);
            for (size_t i = 0; i < 8; ++i)
                r[i] += v[i];
            // Subunit rows carry only the key of their parent row, so this map is what leads them
            // back to the account.
            contRul[Cod(*q, "CODCONTRUL")] = c;
        }
    }
    {
        // Tip 0 holds the debit side and Tip 1 the credit side. The first two selects group by
        // subunit, the last two store the total over all subunits under subunit 0, which is the
        // key InitializareRulajCurentIFRS looks up.
        auto q = Cursor(
            "SELECT 0 AS Tip, j.SUBUNITATEA, j.CONTD AS Cod, SUM(j.Valoare_Ifrs) AS V, SUM(j.ValoareV_Ifrs) AS VV "
            "FROM <OWNER>.JURNAL j, <OWNER>.NC n WHERE n.codNC = j.coddoc and j.tipdoc = 35 and n.sablon = -1 AND "
            "j.AN = " + an + " AND j.LUNA = " + luna + " GROUP BY j.SUBUNITATEA, j.CONTD UNION ALL "
            "SELECT 1, j.SUBUNITATEA, j.CONTC, SUM(j.Valoare_Ifrs), SUM(j.ValoareV_Ifrs) "
            "FROM <OWNER>.JURNAL j, <OWNER>.NC n WHERE n.codNC = j.coddoc and j.tipdoc = 35 and n.sablon = -1 AND "
            "j.AN = " + an + " AND j.LUNA = " + luna + " GROUP BY j.SUBUNITATEA, j.CONTC UNION ALL "
            "SELECT 0, 0, j.CONTD, SUM(j.Valoare_Ifrs), SUM(j.ValoareV_Ifrs) "
            "FROM <OWNER>.JURNAL j, <OWNER>.NC n WHERE n.codNC = j.coddoc and j.tipdoc = 35 and n.sablon = -1 AND "
            "j.AN = " + an + " AND j.LUNA = " + luna + " GROUP BY j.CONTD UNION ALL "
            "SELECT 1, 0, j.CONTC, SUM(j.Valoare_Ifrs), SUM(j.ValoareV_Ifrs) "
            "FROM <OWNER>.JURNAL j, <OWNER>.NC n WHERE n.codNC = j.coddoc and j.tipdoc = 35 and n.sablon = -1 AND "
            "j.AN = " + an + " AND j.LUNA = " + luna + " GROUP BY j.CONTC");
        for (q->First(); !q->Eof(); q->Next())
            FNJurnAjust[{int32_t(Cod(*q, "TIP")), Cod(*q, "SUBUNITATEA"), Cod(*q, "COD")}] = {Val(*q, "V"),
                                                                                            Val(*q, "VV")};
    }
    // one subunit's pass has no balance table and no subunit rows
    if (FRulajeSubunit)
        return;
    {
        auto q = Cursor("SELECT CS.* FROM <OWNER>.NCONTRULSUB CS, <OWNER>.NCONTRUL C WHERE CS.CODCONTRUL = "
                        "C.CODCONTRUL and C.AN = " +
                        an + " AND C.LUNA = " + luna);
        for (q->First(); !q->Eof(); q->Next())
            FNContRulSub[contRul[Cod(*q, "CODCONTRUL")]].push_back({Cod(*q, "SUBUNITATEA"), rulaj(*q)});
    }
    std::map<int64_t, int64_t> contSold;
    {
        // The balances come from month 1 of the year; the turnover rows supply the movement up to
        // the working month.
        auto q = Cursor("SELECT * FROM <OWNER>.NContSold WHERE AN = " + an + " AND LUNA = 1");
        for (q->First(); !q->Eof(); q->Next())
        {
            const int64_t c = Cod(*q, "CODCONT");
            std::array<double, 4> &s = FNContSold.try_emplace(c, std::array<double, 4>{}).first->second;
            const std::array<double, 4> v = sold(*q);
            for (size_t i = 0; i < 4; ++i)
                s[i] += v[i];
            contSold[Cod(*q, "CODCONTSOLD")] = c;
        }
    }
    {
        auto q = Cursor("SELECT CS.* FROM <OWNER>.NCONTSOLDSUB CS, <OWNER>.NCONTSOLD C WHERE CS.CODCONTSOLD = "
                        "C.CODCONTSOLD and C.AN = " +
                        an + " AND C.LUNA = 1");
        for (q->First(); !q->Eof(); q->Next())
            FNContSoldSub[contSold[Cod(*q, "CODCONTSOLD")]].push_back({Cod(*q, "SUBUNITATEA"), sold(*q)});
    }
}

// ---- account records ----

TContRec *TToolsInkid::SubRec(TContRec &Cont, int64_t Subunit)
{
    // Finds the subunit's record or adds a zeroed one, so callers never get null. Records are
    // allocated one by one, so a reference to one stays valid while the list grows; they live
    // until EmptyRulSubunit.
    if (!Cont.RulajSubunit)
        Cont.RulajSubunit = new TList;
    for (int i = 0; i < Cont.RulajSubunit->Count(); ++i)
    {
        auto *r = static_cast<TContRec *>(Cont.RulajSubunit->Get(i));
        if (r->Cod == Subunit)
            return r;
    }
    auto *r = new TContRec{};
    r->Cod = Subunit;
    Cont.RulajSubunit->Add(r);
    return r;
}

void TToolsInkid::EmptyRulSubunit(TContRec &Cont)
{
    if (!Cont.RulajSubunit)
        return;
    for (int i = 0; i < Cont.RulajSubunit->Count(); ++i)
        delete static_cast<TContRec *>(Cont.RulajSubunit->Get(i));
    Cont.RulajSubunit->Clear();
}

// Loads one account into a record: identity first, then entries from InkColl, IFRS adjustments,
// stored turnovers and opening balances. Nest may be null when no entry will be posted on the
// account. An unknown code leaves the record with symbol "?", its code and zero amounts.
void TToolsInkid::InitContRec(TContNestObj *Nest, TContRec &Cont, int64_t Cod)
{
    if (Nest)
        Nest->SetNest(tbInchidere, 0, Nest->IndexBaza(), tcCont, Cod, 0, String());
    Zeroizeaza(Cont);
    Cont.Cod = Cod;
    Cont.Simbol.Set("?");
    const auto c = FNCont.find(Cod);
    if (c == FNCont.end())
        return;
    Cont.Simbol.Set(c->second.Simbol);
    Cont.Tip = c->second.Tip;
    Cont.Clasa = c->second.Clasa;
    // Must come before the loading steps, which add to subunit records; rows of the previously
    // loaded account would otherwise mix in.
    EmptyRulSubunit(Cont);
    InitializareRulajCurent(Cont);
    InitializareRulajCurentIFRS(Cont, rDebit);
    InitializareRulajCurentIFRS(Cont, rCredit);
    InitializareRulajPreced(Cont);
    if (const auto r = FNContRul.find(Cod); r != FNContRul.end())
    {
        AdaugaRulaj(Cont, r->second);
        if (CuSubunit)
            if (const auto s = FNContRulSub.find(Cod); s != FNContRulSub.end())
                for (const auto &[sub, v] : s->second)
                    AdaugaRulaj(*SubRec(Cont, sub), v);
    }
    if (const auto s = FNContSold.find(Cod); s != FNContSold.end())
    {
        AdaugaSold(Cont, s->second);
        if (CuSubunit)
            if (const auto ss = FNContSoldSub.find(Cod); ss != FNContSoldSub.end())
                for (const auto &[sub, v] : ss->second)
                    AdaugaSold(*SubRec(Cont, sub), v);
    }
}

void TToolsInkid::InitializareRulajCurent(TContRec &Cont)
{
    // the previous closing entries are in the pass with sign -1: they leave the turnovers read from NCONTRUL
    for (int i = 0; i < InkColl.Count(); ++i)
    {
        const TJurnRec &r = *InkColl.Rec(i);
        if (r.Cod != Cont.Cod)
            continue;
        const auto s = r.Index == 0 ? rDebit : rCredit;
        Cont.RulajC[s][rLei][rFisc] += r.Valoare;
        Cont.RulajC[s][rVal][rFisc] += r.ValoareV;
        Cont.RulajC[s][rLei][rIFRS] += r.Valoare_IFRS;
        Cont.RulajC[s][rVal][rIFRS] += r.ValoareV_IFRS;
        // Only subunits from 2 upwards get a record of their own; amounts of subunit 1 are kept
        // just in the account's total. PutInBookX follows the same rule.
        if (CuSubunit && r.CodD > 1)
        {
            TContRec &sr = *SubRec(Cont, r.CodD);
            sr.RulajC[s][rLei][rFisc] += r.Valoare;
            sr.RulajC[s][rVal][rFisc] += r.ValoareV;
        }
    }
}

void TToolsInkid::InitializareRulajCurentIFRS(TContRec &Cont, int TipDC)
{
    // Looks up the total over all subunits, so the adjustment reaches the account record but none
    // of its subunit records.
    const auto a = FNJurnAjust.find({TipDC, 0, Cont.Cod});
    if (a == FNJurnAjust.end())
        return;
    const auto s = TipDC == 0 ? rDebit : rCredit;
    Cont.RulajC[s][rLei][rIFRS] += a->second.first;
    Cont.RulajC[s][rVal][rIFRS] += a->second.second;
}

// ---- entries ----

bool TToolsInkid::PutInBookX(TContRec &X, TContRec &Y, TContNestObj *D, TContNestObj *C, double Val, double ValV,
                             int64_t Subunit, rFiscIFRS rTip)
{
    // The whole-account calls pass -1, which is booked under subunit 1.
    SubunitateJurnal = Subunit < 1 ? 1 : Subunit;
    Val = QlvRound(Val, 2);
    ValV = QlvRound(ValV, 2);
    // The currency part is kept only when it has the sign of the lei amount and is not larger in
    // size: 100 with 40 keeps 40, while 100 with 120 or -50 with 20 drops to 0.
    if (Zero(Val) || (Val > 0) != (ValV > 0) || (Val > 0 && ValV > Val) || (Val < 0 && ValV < Val))
        ValV = 0;
    IsIFRS = rTip == rIFRS;
    const bool ok = PutInBook(D->Cell, C->Cell, Val, -1, Subunit, ValV);
    // Cleared before the result is tested, so a refused entry does not leave the flag on for the
    // next one.
    IsIFRS = false;
    if (!ok)
        return false;
    // Later steps compute from these records, so they must include the rounded amount just posted;
    // otherwise the balance closing would count again what the synchronisation had moved.
    X.RulajC[rDebit][rLei][rTip] += Val;
    Y.RulajC[rCredit][rLei][rTip] += Val;
    X.RulajC[rDebit][rVal][rTip] += ValV;
    Y.RulajC[rCredit][rVal][rTip] += ValV;
    const int64_t s = Subunit < 1 ? 1 : Subunit;
    if (rTip == rIFRS)
        AddToBufColl(&InkColl, 1, X.Cod, Y.Cod, s, 0, 0, Val, ValV, 0, SaizuKeii);
    else
        AddToBufColl(&InkColl, 1, X.Cod, Y.Cod, s, Val, ValV, 0, 0, 0, SaizuKeii);
    if (CuSubunit && Subunit >= 2)
    {
        TContRec &sx = *SubRec(X, Subunit), &sy = *SubRec(Y, Subunit);
        sx.RulajC[rDebit][rLei][rTip] += Val;
        sy.RulajC[rCredit][rLei][rTip] += Val;
        sx.RulajC[rDebit][rVal][rTip] += ValV;
        sy.RulajC[rCredit][rVal][rTip] += ValV;
    }
    return true;
}

bool TToolsInkid::Trimestrial(int32_t Tip) const
{
    // Type 1 closes in months 3, 6, 9 and 12.
    return Tip == 1 && LunaCurenta % 3 == 0;
}

bool TToolsInkid::ContValid(const String &SimbolInchidere, int64_t Cod, bool CuMesaj)
{
    // Code 0 means that no closing of this kind is set for the account, so it is refused without a
    // message.
    if (Cod == 0)
        return false;
    const auto d = FDescrierePeCont.find(Cod);
    // An account can take closing entries only if it has a description valid in the working month
    // and that description has no analytics.
    if (d != FDescrierePeCont.end() && FDescrieri[d->second].Analitice == 0)
        return true;
    if (CuMesaj)
    {
        const auto c = FNCont.find(Cod);
        const String simbol = c == FNCont.end() ? String("???") : c->second.Simbol;
        MultiLangMsgDlg(MlFormat(TextModul("Ml", "mlLaInchidereaContuluiSEsteFolositContSSSinchidereConturi",
                                           "La inchiderea contului %s ## este folosit cont %s ,%s ## "
                                           "%s.Inchidere conturi"),
                                 std::vector<String>{SimbolInchidere, simbol,
                                                     TextModul("Ml", "mlContCuAnalitice", "Cont cu analitice"),
                                                     TextModul("Ml", "mlTrebuieFolositeAnaliticele",
                                                               "Trebuie folosite analiticele")}),
                        String(), mtError, taCenter, {mbOK}, mbOK, 0);
    }
    return false;
}

int32_t TToolsInkid::TipSubunit(int64_t CodCont1, int64_t Subunit) const
{
    const auto r = FNCont1Sub.find({CodCont1, Subunit});
    return r == FNCont1Sub.end() ? -1 : r->second;
}

bool TToolsInkid::ProceseazaSubunit(int64_t Subunit, bool &Trimestru) const
{
    const int32_t t = TipSubunit(FRand->CodCont1, Subunit);
    // a subunit without its own description follows the account's closing type
    Trimestru = Trimestrial(t < 0 ? FRand->TipInchidere : t);
    // Type 0, or no row for the subunit, is always processed. A subunit row of type 1 is processed
    // in quarter months and skipped in the others, such as April.
    return t <= 0 || Trimestru;
}

bool TToolsInkid::DoJurnInkidere()
{
    const TInkDescriere &d = *FRand;
    if (d.CodCont < 1)
        return true;
    const String simbol = d.Simbol;
    InitContRec(FNest_CCont, CCont, d.CodCont);
    // Accounts reported as having analytics are passed over and count as success, so the pass goes
    // on.
    if (AreAnalitice(d.CodCont, 0, 0, false))
        return true;
    if (CuParticip && d.Participatiune == 1)
        return true;
    // K closing
    if (ContValid(simbol, d.ContBaza, true) && ContValid(simbol, d.ContCorectie, true))
    {
        InitContRec(FNest_CCoresp, CCoresp, d.ContBaza);
        if (FNCont.count(d.ContBaza))
        {
            const String baza = CCoresp.Simbol.Get();
            Traseaza("Inchidere " + simbol + " prin ", baza);
            InitContRec(FNest_CCorectie, CCorectie, d.ContCorectie);
            ObservatiiJurnal = "Inchidere K: " + simbol + " prin " + baza + "(corectie " + CCorectie.Simbol.Get() + ")";
            if (FNCont.count(d.ContCorectie))
            {
                // No reference is passed because this account only supplies figures. With code 0
                // the record keeps Cod 0, which InchidereKSet takes as no deduction.
                InitContRec(nullptr, CCorespDim, d.ContDiminuare);
                DoInchidereK();
            }
        }
    }
    const int32_t t = d.TipInchidere;
    // The K closing above runs whatever the type; synchronisation and balance closing need type 0
    // or a quarter month.
    if (t == 0 || Trimestrial(t))
    {
        const bool trim = Trimestrial(t);
        if (ContValid(simbol, d.ContSincronizare, true))
        {
            InitContRec(FNest_CCoresp, CCoresp, d.ContSincronizare);
            Traseaza("Sincronizare " + simbol + " cu ", CCoresp.Simbol.Get());
            ObservatiiJurnal = "Sincronizare " + simbol + " cu " + CCoresp.Simbol.Get();
            if (FNCont.count(d.ContSincronizare))
                DoSincronizare(trim);
        }
        if (ContValid(simbol, d.ContSold, true))
        {
            // CCoresp is loaded again for the new counterpart, but CCont is not: PutInBookX has
            // kept it current, so this step closes what the synchronisation left.
            InitContRec(FNest_CCoresp, CCoresp, d.ContSold);
            Traseaza("Inchidere sold " + simbol + " prin ", CCoresp.Simbol.Get());
            ObservatiiJurnal = "Inchidere sold " + simbol + " prin " + CCoresp.Simbol.Get();
            if (FNCont.count(d.ContSold))
                DoInchidereSold();
        }
    }
    return true;
}

void TToolsInkid::DoInchidereK()
{
    for (TContNestObj *n : {FNest_CCont, FNest_CCoresp, FNest_CCorectie})
        n->SetIndexBaza(1);
    // Subunits come first. Their entries also change the account totals, so the final call with -1
    // works on what remains for the account as a whole.
    if (CuSubunit && CCont.RulajSubunit)
        for (int i = 0; i < CCont.RulajSubunit->Count(); ++i)
        {
            const TContRec a = *static_cast<TContRec *>(CCont.RulajSubunit->Get(i));
            // SubRec supplies zero figures where the counterpart has no such subunit. The copies
            // keep the starting figures while PutInBookX changes the live records.
            const TContRec b = *SubRec(CCoresp, a.Cod), m = *SubRec(CCorespDim, a.Cod);
            InchidereKSet(a, b, m, a.Cod);
        }
    const TContRec a = CCont, b = CCoresp, m = CCorespDim;
    InchidereKSet(a, b, m, -1);
}

bool TToolsInkid::InchidereKSet(const TContRec &A, const TContRec &B, const TContRec &M, int64_t Subunit)
{
    const bool dim = CCorespDim.Cod != 0;
    auto figuri = [&](rLeiVal lv, double &TDB, double &SB, double &TCA, double &SCA, double &TCM, double &SCM)
    {
        TDB = Total(B, rDebit, lv, rFisc);
        SB = TDB - Total(B, rCredit, lv, rFisc);
        TCA = Total(A, rCredit, lv, rFisc);
        SCA = TCA - Total(A, rDebit, lv, rFisc);
        TCM = dim ? Total(M, rCredit, lv, rFisc) : 0;
        SCM = dim ? TCM - Total(M, rDebit, lv, rFisc) : 0;
    };
    double TDB, SB, TCA, SCA, TCM, SCM, TDBv, SBv, TCAv, SCAv, TCMv, SCMv;
    figuri(rLei, TDB, SB, TCA, SCA, TCM, SCM);
    figuri(rVal, TDBv, SBv, TCAv, SCAv, TCMv, SCMv);
    // With no base to divide by there is no coefficient, so nothing is posted and the step counts
    // as done.
    if (Zero(TDB - TCM))
        return true;
    // K is the account's credit total per unit of the base's net debit total. With TCA and SCA
    // 100, TDB 1000, SB 400 and no deduction, K is 0.1 and X is 100 - 0.1 * 400 = 60, which leaves
    // the account a credit balance of 40.
    const double K = TCA / (TDB - TCM);
    const double X = SCA - K * (SB - SCM);
    const double Kv = Zero(TDBv - TCMv) ? 0.0 : TCAv / (TDBv - TCMv);
    const double Xv = SCAv - Kv * (SBv - SCMv);
    // The correction is posted with the opposite sign against the same base account, so the two
    // entries cancel out there: credit -60, then credit 60.
    if (!PutInBookX(CCorectie, CCoresp, GetNest_CCorectie(), GetNest_CCoresp(), -X, -Xv, Subunit, rFisc))
        return false;
    return PutInBookX(CCont, CCoresp, GetNest_CCont(), GetNest_CCoresp(), X, Xv, Subunit, rFisc);
}

void TToolsInkid::DoSincronizare(bool Trimestru)
{
    for (TContNestObj *n : {FNest_CCont, FNest_CCoresp})
        n->SetIndexBaza(6);
    if (CuSubunit && CCont.RulajSubunit)
        for (int i = 0; i < CCont.RulajSubunit->Count(); ++i)
        {
            const TContRec a = *static_cast<TContRec *>(CCont.RulajSubunit->Get(i));
            bool trim = false;
            // A quarterly subunit outside a quarter month gets no entry of its own; its amounts
            // are still part of the account totals used below.
            if (ProceseazaSubunit(a.Cod, trim))
                SincronizareSet(a, *SubRec(CCoresp, a.Cod), a.Cod, trim);
        }
    const TContRec a = CCont, p = CCoresp;
    SincronizareSet(a, p, -1, Trimestru);
}

void TToolsInkid::SincronizareSet(const TContRec &A, const TContRec &P, int64_t Subunit, bool Trimestru)
{
    const bool contPasiv = CCont.Tip == 1, corespPasiv = CCoresp.Tip == 1;
    const bool pereche = (CCont.Tip == 0 && corespPasiv) || (contPasiv && CCoresp.Tip == 0);
    // Only a pair with one account of Tip 0 and the other of Tip 1 is synchronised; any other pair
    // posts nothing.
    if (!pereche)
        return;
    for (rFiscIFRS t : {rFisc, rIFRS})
    {
        auto dif = [&](const TContRec &r, rLeiVal lv)
        {
            double v = r.RulajC[rDebit][lv][t] - r.RulajC[rCredit][lv][t];
            // A quarterly closing also takes in the earlier turnover cells, which include the
            // opening balance added by AdaugaSold.
            if (Trimestru)
                v += r.RulajP[rDebit][lv][t] - r.RulajP[rCredit][lv][t];
            return v;
        };
        double a = dif(A, rLei), av = dif(A, rVal), p = dif(P, rLei), pv = dif(P, rVal);
        // Turning the sign for Tip 1 makes both movements positive in their account's usual
        // direction, so they can be compared.
        if (contPasiv)
        {
            a = -a;
            av = -av;
        }
        if (corespPasiv)
        {
            p = -p;
            pv = -pv;
        }
        // Only the part both accounts can cover is moved: 300 on CCont (Tip 0) and 250 on CCoresp
        // (Tip 1) post 250, leaving 50 and 0. The comparison is by sign, so -40 and 90 post -40.
        const double v = std::min(a, p), vv = std::min(av, pv);
        const bool ok = contPasiv
                            ? PutInBookX(CCont, CCoresp, GetNest_CCont(), GetNest_CCoresp(), v, vv, Subunit, t)
                            : PutInBookX(CCoresp, CCont, GetNest_CCoresp(), GetNest_CCont(), v, vv, Subunit, t);
        if (!ok)
            return;
    }
}

void TToolsInkid::DoInchidereSold()
{
    for (TContNestObj *n : {FNest_CCont, FNest_CCoresp})
        n->SetIndexBaza(6);
    if (CuSubunit && CCont.RulajSubunit)
        for (int i = 0; i < CCont.RulajSubunit->Count(); ++i)
        {
            const TContRec r = *static_cast<TContRec *>(CCont.RulajSubunit->Get(i));
            bool trim = false;
            if (ProceseazaSubunit(r.Cod, trim))
                InchidereSoldSet(r, r.Cod);
        }
    // Taken after the loop, so it holds the remainder: from a balance of 1000 with 300 closed on
    // subunit 2, the last entry moves 700.
    const TContRec r = CCont;
    InchidereSoldSet(r, -1);
}

void TToolsInkid::InchidereSoldSet(const TContRec &R, int64_t Subunit)
{
    for (rFiscIFRS t : {rFisc, rIFRS})
    {
        const double S = Total(R, rDebit, rLei, t) - Total(R, rCredit, rLei, t);
        const double Sv = Total(R, rDebit, rVal, t) - Total(R, rCredit, rVal, t);
        int32_t tip = CCont.Tip;
        // For Tip 2 the sign of the balance decides the direction, separately for the fiscal and
        // IFRS figures, so the two may go opposite ways.
        if (tip == 2)
            tip = S > 0 ? 0 : 1;
        bool ok = true;
        // The entry brings the balance to zero: S of 500 is credited to a Tip 0 account. A Tip 1
        // account with S of -300 is debited with 300. If a Tip 0 balance is negative, the sides
        // stay and the amount goes in negative.
        if (tip == 0)
            ok = PutInBookX(CCoresp, CCont, GetNest_CCoresp(), GetNest_CCont(), S, Sv, Subunit, t);
        else if (tip == 1)
            ok = PutInBookX(CCont, CCoresp, GetNest_CCont(), GetNest_CCoresp(), -S, -Sv, Subunit, t);
        else
            return;
        if (!ok)
            return;
    }
}

// ---- the pass ----

TToolsInkid::TSfarsitTrecere::~TSfarsitTrecere()
{
    Ink->InchidereAutomata = false;
    // Closes the progress window only if this pass opened it; one opened by the caller stays up.
    if (*Progres)
        CloseProgress();
    Ink->MesajAbandon(*Result, ErrTable);
}

bool TToolsInkid::MakeJurnRecs(TDataSet *aErrTable, TWinControl *aCtrl1, TWinControl *aCtrl2, TWinControl *aCtrl3,
                               int64_t aSubunit)
{
    bool Result = false;
    bool progresPropriu = false;
    // Must be declared after the two variables it points to: locals are destroyed in reverse
    // order, so both still exist when its destructor reads them.
    TSfarsitTrecere sfarsit{this, &Result, &progresPropriu, aErrTable};
    InchidereAutomata = true;
    InkColl.Empty();
    bool stop = false;
    InitDocument(stop);
    // Stopping here counts as success, with no entries built.
    if (StopContabilitate)
    {
        Result = true;
        return Result;
    }
    for (TContRec *c : {&CCont, &CCorectie, &CCoresp, &CCorespDim})
        if (!c->RulajSubunit)
            c->RulajSubunit = new TList;
    SubunitateJurnal = aSubunit;
    SetCursSitValuta(true);
    const String mesaj = TextModul("Ml", "mlJurnalDeInchidereConturi", "Jurnal de inchidere conturi");
    if (!AllreadyProgress())
    {
        InitProgress(aCtrl1, aCtrl2, aCtrl3, mesaj, false);
        progresPropriu = true;
    }
    SetProgressMsg(mesaj, 0, int(FDescrieri.size()), " ");
    // Fills InkColl after it was emptied and before any account is loaded, because InitContRec
    // takes these amounts into the turnovers.
    MemoRulajInitial(&InkColl);
    CuParticip = false;
    CuSubunit = true;
    for (const TInkDescriere &d : FDescrieri)
    {
        RunProgress(" ");
        // BufColl starts empty for each account and AddToJurnColl follows its closings, so entries
        // of different accounts are not mixed in it.
        EmptyJurnColl(&BufColl, false);
        // Points into FDescrieri, which must not change during the pass; ProceseazaSubunit reads
        // it too, so it has to be set while subunits are handled.
        FRand = &d;
        const bool ok = DoJurnInkidere();
        FRand = nullptr;
        if (!ok)
            return Result;
        AddToJurnColl();
    }
    Result = SolveJurnal();
    // After a failed SolveJurnal the collected entries and subunit records stay in memory; the
    // next pass empties InkColl at its start.
    if (Result)
    {
        InkColl.Empty();
        for (TContRec *c : {&CCont, &CCorectie, &CCoresp, &CCorespDim})
            EmptyRulSubunit(*c);
    }
    return Result;
}
