// The closing of accounts of one subunit, as turnovers.
#include "accounting/closing/CBaseInkS.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvClock.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "framework/utils/QlvProgres.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"

#include <algorithm>
#include <cmath>

namespace
{
String Ml(const char *Nume, const char *Implicit)
{
    return TextModul("Ml", Nume, Implicit);
}

// The table is emptied on the server before it is opened, so the data set starts without rows of
// an earlier pass. With cached updates on, rows posted later stay in the client until
// _ApplyUpdates sends them, which Make_Inchidere_Conturi_Subunit does for the two turnover tables.
std::unique_ptr<TQlvDBSQLTable> Lucru(const String &Tabela)
{
    Clear_Table_And_Commit(Tabela);
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText("SELECT * FROM <OWNER>." + Tabela);
    q->SetCachedUpdates(true);
    q->Open();
    return q;
}

// Sums of doubles seldom cancel exactly: 0.1 + 0.2 - 0.3 leaves about 5.6e-17. The tolerance
// absorbs such rests and stays far below 0.01, the smallest step between two rounded amounts.
bool Zero(double v)
{
    return std::fabs(v) < 1e-9;
}

// Writes the non-zero records of a layer as rows (account, side, value, currency value).
void Scrie(TJurnBuf &Coll, TDataSet *t)
{
    for (int i = 0; i < Coll.Count(); ++i)
    {
        const TJurnRec &r = *Coll.Rec(i);
        // Rounding comes before the zero test, so 0.004 turns into 0.00 and gives no row. The
        // value in lei alone decides whether the record is written; its currency value goes with
        // it.
        const double v = QlvRound(r.Valoare, 2);
        if (Zero(v))
            continue;
        t->Append();
        // The fields are addressed by position in a SELECT *, so the column order of the work
        // table must stay account, side, value, currency value.
        t->Fields(0)->SetAsLargeInt(r.Cod);
        t->Fields(1)->SetAsString(r.Index == 0 ? "D" : "C");
        t->Fields(2)->SetAsFloat(v);
        t->Fields(3)->SetAsFloat(QlvRound(r.ValoareV, 2));
        t->Post();
    }
}
} // namespace

TToolsInkidSubunit::TToolsInkidSubunit(TKConst *aKConst) : TToolsInkid(aKConst) {}

TToolsInkidSubunit::~TToolsInkidSubunit() = default;

void TToolsInkidSubunit::BindCursors()
{
    FromModule = false;
    TipDoc = 32;
    SetDocKind();
    JurnalDetaliat = true;
    CodJurnal = CodJurnal1 = CodRulaje = 0;
    // Must be set before the cursors are opened, because it decides that the turnovers come from
    // the session's TMP_NCONTRUL.
    FRulajeSubunit = true;
    DeschideCursoare();
    TmpJurnal = Lucru("TMP_JURNAL");
    TmpJTable = Lucru("TMP_JURNAL1");
    TmpRulaj = Lucru("TMP_RULAJ");
    TmpRulajPrec = Lucru("TMP_RULAJ_PREC");
    // The plain pointers only borrow the data sets; the unique_ptr members own them, so the
    // pointers must be set again whenever the tables are reopened.
    Jurnal = TmpJurnal.get();
    JTable = TmpJTable.get();
    Rulaj = TmpRulaj.get();
    RulajP = TmpRulajPrec.get();
}

// Feeds the carried-in closings already made in this pass back into an account's record, so that
// layer 1 closes only what layer 0 left. With a carried-in debit balance of 100 and 30 more in the
// month, layer 0 transfers 100 and layer 1 finds 130 - 100 = 30. CodD of a buffered record is the
// subunit, and only fiscal amounts are added.
void TToolsInkidSubunit::InitializareRulajPreced(TContRec &Cont)
{
    for (int i = 0; i < InkCollPrec.Count(); ++i)
    {
        const TJurnRec &r = *InkCollPrec.Rec(i);
        if (r.Cod != Cont.Cod || r.CodD != SubunitateJurnal)
            continue;
        const auto s = r.Index == 0 ? rDebit : rCredit;
        Cont.RulajP[s][rLei][rFisc] += r.Valoare;
        Cont.RulajP[s][rVal][rFisc] += r.ValoareV;
    }
}

// Adds the amount to the month turnovers of both records in memory as well as to InkColl. The
// first lets the next closing step of the same account see the new balance, the second becomes the
// rows of TMP_RULAJ. D and C must be the nests that belong to X and Y. Fiscal and IFRS amounts
// take separate value positions in the buffer.
bool TToolsInkidSubunit::PutInBookX(TContRec &X, TContRec &Y, TContNestObj *D, TContNestObj *C, double Val,
                                    double ValV, rFiscIFRS rTip)
{
    X.RulajC[rDebit][rLei][rTip] += Val;
    X.RulajC[rDebit][rVal][rTip] += ValV;
    Y.RulajC[rCredit][rLei][rTip] += Val;
    Y.RulajC[rCredit][rVal][rTip] += ValV;
    if (rTip == rIFRS)
        AddToBufColl(&InkColl, 1, D->Cont(), C->Cont(), SubunitateJurnal, 0, 0, Val, ValV, 0, SaizuKeii);
    else
        AddToBufColl(&InkColl, 1, D->Cont(), C->Cont(), SubunitateJurnal, Val, ValV, 0, 0, 0, SaizuKeii);
    MsgHolderTrace("prec " + String(X.Simbol.Get()) + "=" + Y.Simbol.Get() + " : ", FloatToStr(Val));
    return true;
}

bool TToolsInkidSubunit::PutInBookY(TContRec &X, TContRec &Y, TContNestObj *D, TContNestObj *C, double Val,
                                    double ValV, rFiscIFRS)
{
    // The carried-in layer goes to RulajP and InkCollPrec, and under rFisc whatever type is
    // passed, which is why the last parameter has no name.
    X.RulajP[rDebit][rLei][rFisc] += Val;
    X.RulajP[rDebit][rVal][rFisc] += ValV;
    Y.RulajP[rCredit][rLei][rFisc] += Val;
    Y.RulajP[rCredit][rVal][rFisc] += ValV;
    AddToBufColl(&InkCollPrec, 1, D->Cont(), C->Cont(), SubunitateJurnal, Val, ValV, 0, 0, 0, SaizuKeii);
    MsgHolderTrace("total " + String(X.Simbol.Get()) + "=" + Y.Simbol.Get() + " : ", FloatToStr(Val));
    return true;
}

bool TToolsInkidSubunit::Inregistreaza(int Caz, TContRec &X, TContRec &Y, TContNestObj *D, TContNestObj *C,
                                       double Val, double ValV, rFiscIFRS rTip)
{
    return Caz == 0 ? PutInBookY(X, Y, D, C, Val, ValV, rTip) : PutInBookX(X, Y, D, C, Val, ValV, rTip);
}

bool TToolsInkidSubunit::ContValidS(const String &SimbolInchidere, int64_t Cod)
{
    if (Cod == 0)
        return false;
    const auto d = FDescrierePeCont.find(Cod);
    if (d != FDescrierePeCont.end() && FDescrieri[d->second].Analitice == 0)
        return true;
    const auto c = FNCont.find(Cod);
    MultiLangMsgDlg(MlFormat(Ml("mlLaInchidereaContuluiSesteFolositContSContCuAnaliticeTrebuieFolositeAnaliticele",
                                "La inchiderea contului %s##este folosit cont %s. Cont cu analitice. ##Trebuie "
                                "Folosite Analiticele."),
                             std::vector<String>{SimbolInchidere, c == FNCont.end() ? String("???") : c->second.Simbol}),
                    "Inchidere conturi", mtError, taCenter, {mbOK}, mbOK, 0);
    return false;
}

namespace
{
// The layer's figure of a record: the carried-in amounts for layer 0, carried-in plus month for layer 1.
double F(int Caz, const TContRec &r, rDebitCredit dc, rLeiVal lv, rFiscIFRS t = rFisc)
{
    // Layer 1 is cumulative, not the month alone; the part already closed in layer 0 is contained
    // in RulajP.
    return r.RulajP[dc][lv][t] + (Caz == 0 ? 0.0 : r.RulajC[dc][lv][t]);
}
} // namespace

void TToolsInkidSubunit::InchidereK(int Caz)
{
    for (TContNestObj *n : {FNest_CCont, FNest_CCoresp, FNest_CCorectie})
        n->SetIndexBaza(1);
    const bool dim = CCorespDim.Cod != 0;
    // First index lei or currency. Even positions hold a turnover, odd ones the balance on the
    // same side: 0 and 1 the base account on debit, 2 and 3 the closed account on credit, 4 and 5
    // the reduction account on credit, zero when there is none.
    double fig[2][6] = {};
    for (rLeiVal lv : {rLei, rVal})
    {
        double *f = fig[lv];
        f[0] = F(Caz, CCoresp, rDebit, lv);
        f[1] = f[0] - F(Caz, CCoresp, rCredit, lv);
        f[2] = F(Caz, CCont, rCredit, lv);
        f[3] = f[2] - F(Caz, CCont, rDebit, lv);
        f[4] = dim ? F(Caz, CCorespDim, rCredit, lv) : 0;
        f[5] = dim ? f[4] - F(Caz, CCorespDim, rDebit, lv) : 0;
    }
    const double *l = fig[rLei], *v = fig[rVal];
    // Without a base turnover left after the reduction there is no coefficient to divide for, and
    // the account gets no K entry in this layer.
    if (Zero(l[0] - l[4]))
        return;
    // K is the account's credit turnover per unit of base turnover, X what must leave the account
    // so that its balance becomes K times the base balance. Account credit 100 and debit 20, base
    // debit 1000 and credit 400: K = 100 / 1000 = 0.1, X = 80 - 0.1 * 600 = 20, and the account
    // keeps a credit balance of 60.
    const double K = l[2] / (l[0] - l[4]), X = l[3] - K * (l[1] - l[5]);
    // The currency coefficient has its own guard, since the currency base can be zero while the
    // one in lei is not; Xv is then the whole currency balance of the account.
    const double Kv = Zero(v[0] - v[4]) ? 0.0 : v[2] / (v[0] - v[4]), Xv = v[3] - Kv * (v[1] - v[5]);
    // The base account is credited with -X and then with X, so its net change is zero. The effect
    // is X on the debit of the closed account and -X on the debit of the correction account.
    if (Inregistreaza(Caz, CCorectie, CCoresp, GetNest_CCorectie(), GetNest_CCoresp(), -X, -Xv, rFisc))
        Inregistreaza(Caz, CCont, CCoresp, GetNest_CCont(), GetNest_CCoresp(), X, Xv, rFisc);
}

void TToolsInkidSubunit::Sincronizare(int Caz)
{
    for (TContNestObj *n : {FNest_CCont, FNest_CCoresp})
        n->SetIndexBaza(3);
    const bool contPasiv = CCont.Tip == 1, corespPasiv = CCoresp.Tip == 1;
    // Only a pair of opposite types, 0 against 1, can be offset; two accounts of the same type, or
    // one of type 2, give no entry.
    if (!((CCont.Tip == 0 && corespPasiv) || (contPasiv && CCoresp.Tip == 0)))
        return;
    auto dif = [&](const TContRec &r, rLeiVal lv) { return F(Caz, r, rDebit, lv) - F(Caz, r, rCredit, lv); };
    const double semnA = contPasiv ? -1 : 1, semnP = corespPasiv ? -1 : 1;
    // Each balance is taken as positive on its account's own side and the smaller one is offset. A
    // type 0 account with 500 on debit against a type 1 account with 300 on credit gives 300,
    // leaving 200 and 0. The currency amount is a separate minimum, so it may come from the other
    // account.
    const double v = std::min(semnA * dif(CCont, rLei), semnP * dif(CCoresp, rLei));
    const double vv = std::min(semnA * dif(CCont, rVal), semnP * dif(CCoresp, rVal));
    if (contPasiv)
        Inregistreaza(Caz, CCont, CCoresp, GetNest_CCont(), GetNest_CCoresp(), v, vv, rFisc);
    else
        Inregistreaza(Caz, CCoresp, CCont, GetNest_CCoresp(), GetNest_CCont(), v, vv, rFisc);
}

void TToolsInkidSubunit::InchidereSold(int Caz)
{
    for (TContNestObj *n : {FNest_CCont, FNest_CCoresp})
        n->SetIndexBaza(6);
    // the carried-in layer is kept in fiscal amounts only
    for (rFiscIFRS t : Caz == 0 ? std::vector<rFiscIFRS>{rFisc} : std::vector<rFiscIFRS>{rFisc, rIFRS})
    {
        const double S = F(Caz, CCont, rDebit, rLei, t) - F(Caz, CCont, rCredit, rLei, t);
        const double Sv = F(Caz, CCont, rDebit, rVal, t) - F(Caz, CCont, rCredit, rVal, t);
        int32_t tip = CCont.Tip;
        // Type 2 has no fixed side, so the sign of the balance picks it. A debit balance of 60 is
        // credited to the account; a credit balance gives S = -60 and the account is debited with
        // 60. For types 0 and 1 the side is fixed, and a balance on the opposite side is posted as
        // a negative amount.
        if (tip == 2)
            tip = S > 0 ? 0 : 1;
        if (tip == 0)
            Inregistreaza(Caz, CCoresp, CCont, GetNest_CCoresp(), GetNest_CCont(), S, Sv, t);
        else if (tip == 1)
            Inregistreaza(Caz, CCont, CCoresp, GetNest_CCont(), GetNest_CCoresp(), -S, -Sv, t);
    }
}

// Runs the closings of one account for one layer; FRand must point to its description. CCont is
// loaded once and collects each posted amount, so the order counts: the balance transfer comes
// last and moves what the K closing and the synchronisation left. A skipped account returns true,
// because having nothing to close is no failure.
bool TToolsInkidSubunit::DoJurnInkidere(int Caz)
{
    const TInkDescriere &d = *FRand;
    if (d.CodCont < 1)
        return true;
    Document = MlFormat(Ml("mlJurnalInchidereCodS", "Jurnal inchidere COD= %s"), std::vector<String>{IntToStr(d.CodCont)});
    InitContRec(FNest_CCont, CCont, d.CodCont);
    const String simbol = CCont.Simbol.Get();
    Document = MlFormat(Ml("mlJurnalInchidereS", "Jurnal inchidere %s"), std::vector<String>{simbol});
    if (LeftStr(simbol, 3) == "442")
        MsgHolderTrace("TVA-------------------------", simbol);
    MsgHolderTrace("Inchidere", simbol);
    if (AreAnalitice(d.CodCont, 0, -1, false))
        return true;
    if (ContValidS(simbol, d.ContBaza) && ContValidS(simbol, d.ContCorectie))
    {
        InitContRec(FNest_CCoresp, CCoresp, d.ContBaza);
        if (FNCont.count(d.ContBaza))
        {
            InitContRec(FNest_CCorectie, CCorectie, d.ContCorectie);
            MsgHolderTrace(simbol, "Inchidere K " + String(CCoresp.Simbol.Get()));
            ObservatiiJurnal = "Inchidere K: " + simbol + " prin " + CCoresp.Simbol.Get() + "(corectie " +
                               CCorectie.Simbol.Get() + ")";
            if (FNCont.count(d.ContCorectie))
            {
                // Loaded even when the code is 0, since the member would otherwise keep the
                // reduction account of an earlier description. It gets no nest because it is only
                // read, never posted to.
                InitContRec(nullptr, CCorespDim, d.ContDiminuare);
                InchidereK(Caz);
            }
        }
    }
    // The closing type governs only the synchronisation and the balance transfer; the K closing
    // above does not depend on it.
    if (d.TipInchidere == 0 || Trimestrial(d.TipInchidere))
    {
        if (ContValidS(simbol, d.ContSincronizare))
        {
            InitContRec(FNest_CCoresp, CCoresp, d.ContSincronizare);
            MsgHolderTrace(simbol, "Sincronizare " + String(CCoresp.Simbol.Get()));
            ObservatiiJurnal = "Sincronizare " + simbol + " cu " + CCoresp.Simbol.Get();
            if (FNCont.count(d.ContSincronizare))
                Sincronizare(Caz);
        }
        if (ContValidS(simbol, d.ContSold))
        {
            InitContRec(FNest_CCoresp, CCoresp, d.ContSold);
            MsgHolderTrace(simbol, "Inchidere sold " + String(CCoresp.Simbol.Get()));
            ObservatiiJurnal = "Inchidere sold " + simbol + " prin " + CCoresp.Simbol.Get();
            if (FNCont.count(d.ContSold))
                InchidereSold(Caz);
        }
    }
    MsgHolderTrace("Done ink ", simbol);
    return true;
}

bool TToolsInkidSubunit::SolveRulaj()
{
    Document = Ml("mlInchidereRulajCurent", "Inchidere rulaj curent");
    Scrie(InkColl, Rulaj);
    Document = Ml("mlInchidereRulajPrecedent", "Inchidere rulaj precedent");
    Scrie(InkCollPrec, RulajP);
    return true;
}

bool TToolsInkidSubunit::MakeJurnRecs(TDataSet *aErrTable, TWinControl *aCtrl1, TWinControl *aCtrl2,
                                      TWinControl *aCtrl3, int64_t aSubunit)
{
    bool Result = false;
    bool progresPropriu = false;
    // Its destructor works through pointers to Result and progresPropriu, so both must be declared
    // before it in order to outlive it.
    TSfarsitTrecere sfarsit{this, &Result, &progresPropriu, aErrTable};
    InchidereAutomata = true;
    InkColl.Empty();
    // Leftover records here would be counted as carried-in turnover by InitializareRulajPreced.
    InkCollPrec.Empty();
    Document = Ml("mlInchidereConturi", "Inchidere conturi");
    Document = Ml("mlInitializareInchidereConturi", "Initializare inchidere conturi");
    bool stop = false;
    InitDocument(stop);
    if (StopContabilitate)
    {
        // Counts as success with no rows written, so the caller still applies the updates and runs
        // the server procedure.
        Result = true;
        return Result;
    }
    SubunitateJurnal = aSubunit;
    Document = Ml("mlCursReferinta", "Curs referinta");
    SetCursSitValuta(true);
    // A progress window opened by the caller is reused and left open; progresPropriu marks only
    // the one opened here for closing.
    if (!AllreadyProgress())
    {
        InitProgress(aCtrl1, aCtrl2, aCtrl3,
                     MlFormat(Ml("mlJurnalDeInchidereConturiS", "Jurnal de inchidere conturi: %s"),
                              std::vector<String>{g_denSubunitate()}),
                     false);
        progresPropriu = true;
    }
    SetProgressMsg(Ml("mlParcurgPlanulDeConturi", "Parcurg planul de conturi ..."), 0, int(FDescrieri.size()), " ");
    CuParticip = false;
    for (const TInkDescriere &d : FDescrieri)
    {
        RunProgress(" ");
        Document = Ml("mlJurnalInchidere", "Jurnal inchidere");
        MsgHolderTrace(Document, "CodCont=" + IntToStr(d.CodCont1));
        FRand = &d;
        // Layer 0 must come first, because layer 1 reads its closings back from InkCollPrec.
        const bool ok = DoJurnInkidere(0) && DoJurnInkidere(1);
        FRand = nullptr;
        if (!ok)
            return Result;
    }
    MsgHolderTrace("Begin SolveRulaj", Document);
    Result = SolveRulaj();
    if (Result)
    {
        InkColl.Empty();
        InkCollPrec.Empty();
    }
    return Result;
}

void Make_Inchidere_Conturi_Subunit(TQlvSQLConnection *FConnection, bool Direct, TDataSet *aErrTable,
                                    TWinControl *aCtrl1, TWinControl *aCtrl2, TWinControl *aCtrl3,
                                    const String &DataLimita, int64_t aSubunitate, int32_t FaraRulaj)
{
    // The limit date is checked before anything is rebuilt, so an invalid one ends the call with
    // the turnovers untouched.
    const int64_t subunit = aSubunitate == -1 ? g_Subunitate() : aSubunitate;
    TDateTime limita;
    if (!TryStrToDate(DataLimita, limita))
    {
        MultiLangMsgDlg(Ml("mlDataInvalida", "Data invalida ..."), String(), mtError, taCenter, {mbOK}, mbOK, 0);
        return;
    }
    {
        ShowClock(aCtrl1, aCtrl2, aCtrl3, String(), nullptr);
        struct Ascunde
        {
            // The inner block hides the clock before the closing starts, and also when rebuilding
            // the turnovers throws.
            ~Ascunde() { HideClock(); }
        } ascunde;
        // Any value other than 0 closes on the turnovers already present in the session.
        if (FaraRulaj == 0)
        {
            const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
            // the turnovers are always those of the session's subunit
            Make_Rulaje_Subunitate(FConnection, Direct, l.An, l.Luna, g_Subunitate(), 1);
        }
    }
    TToolsInkidSubunit ink(KConst);
    int an = 0, luna = 0, zi = 0;
    DecodeDate(limita, an, luna, zi);
    ink.Year = uint16_t(an);
    ink.Month = uint16_t(luna);
    // a pass that could not finish leaves the subunit's turnovers as the caller built them
    if (!ink.MakeJurnRecs(aErrTable, aCtrl1, aCtrl2, aCtrl3, subunit))
        return;
    for (const auto &[t, nume] : {std::pair<TDataSet *, const char *>{ink.TmpRulaj.get(), "TMP_RULAJ"},
                                  std::pair<TDataSet *, const char *>{ink.TmpRulajPrec.get(), "TMP_RULAJ_PREC"}})
        if (!_ApplyUpdates(t, nume, FConnection, false))
            throw Exception(String("Eroare la salvare ") + nume);
    // Both layers must be on the server before the merge; a failed save throws above, so the
    // procedure never runs on half of the data.
    ExecStoredProc("PKG_INCHIDERI.MAKE_INCHIDERE_CONTURI_SUBUNIT", FConnection);
}
