// The chart of accounts: what a save or a delete of an account must pass, and the follow-up that makes the
// user spread a synthetic account's balances over its analytics once they changed.
#include "nomenclatures/NContDB.h"
#include "nomenclatures/NContRepDB.h"
#include "nomenclatures/ContRepFrm.h"
#include "nomenclatures/FormJurnCont.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Forms.h"

#include <cmath>

namespace
{
TQlvSQLConnection *Conn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Eroare(const String &Msg, const String &Titlu = "Eroare")
{
    qlvdata::ShowMessage(Msg, Titlu, qlvdata::TMsgDlgKind::Error);
}

// A missing field and a NULL both come back as 0. The callers lean on that: a parent of 0 means a
// top-level account, a code of 0 one that is not stored yet.
int64_t Cod0(TField *f)
{
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

// Walks the data set from its first row, so the cursor is left at the end. Only rows passing the
// current filter are added up, and that is how VerificaSubunitati gets the split of one figure.
double Suma(TDataSet *d, const char *Camp)
{
    double s = 0;
    for (d->First(); !d->Eof(); d->Next())
        s += d->FieldByName(Camp)->AsFloat();
    return s;
}

// Numbers months in one running sequence, so that they compare and range across years: December
// 2023 gives 24288 and January 2024 gives 24289. The journal query of the delete check uses the
// same formula in SQL, so the two must change together.
int32_t CodLuna(const TAnLuna &l)
{
    return l.An * 12 + l.Luna;
}

TAnLuna Initiala()
{
    return g_AnLuna ? g_AnLuna->Initial() : TAnLuna{};
}

TAnLuna Maxima()
{
    return g_AnLuna ? g_AnLuna->Maxim() : TAnLuna{};
}

// The code and the parent of the account a delete or a post is about: the browse row, else the record.
void CodSiParinte(TQlvDBMasterTable *t, int64_t &Cod, int64_t &Parinte)
{
    // The browse row wins when the view is open, has rows and carries CODCONT. Otherwise the codes
    // come from the loaded record, and a closed table gives 0 for both.
    TDataSet *v = t->CurrentViewDataset();
    if (v && v->Active() && !v->IsEmpty() && v->FindField("CODCONT"))
    {
        Cod = Cod0(v->FieldByName("CODCONT"));
        Parinte = v->FindField("CODPARINTE") ? Cod0(v->FieldByName("CODPARINTE")) : 0;
        return;
    }
    Cod = t->Active() ? Cod0(t->FieldByName("CODCONT")) : 0;
    Parinte = t->Active() ? Cod0(t->Fields(9)) : 0;
}

// Gives an empty string when there is no constants holder or it has no such constant. Callers must
// test for empty before using the result as a prefix.
String Constanta(const char *Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *o = k ? k->GetConstObj(Simbol, true) : nullptr;
    return o ? Trim(o->AsString()) : String();
}
} // namespace

// Drops the holder's monthly chart, which symbol lookups read. It is called both before and after
// a post, because a lookup made in between could fill the cache with the old chart again.
void TDBNCont::ResetCache()
{
    if (TKConst *k = NVLKConst(nullptr))
        k->ResetNContLuna();
}

void TDBNCont::NContTableValidatePost(TObject *, bool &CanPost)
{
    // Refusal is the starting state, so each early return below blocks the save. CanPost turns
    // true only at the two points where the rules for the current mode have passed.
    CanPost = false;
    TQlvDBMasterTable *t = NContTable;
    // A description row still being edited is posted first, so that the emptiness test below
    // counts it.
    TryToPost(NCont1);
    if (!TestAsString(t->FieldByName("SIMBOL"), String(), "Introdu simbol cont", nullptr) ||
        !TestAsString(t->FieldByName("DEN_CONT"), String(), "Introdu denumire cont", nullptr))
        return;
    if (NCont1->Active() && NCont1->IsEmpty())
    {
        Eroare("Nu reiese incepand cu ce luna este definit acest cont !## Nu exista nici o descriere la nivel de luna !");
        return;
    }
    TQlvSQLConnection *c = Conn(this);
    // Columns are taken by position here: 0 is the code, 1 the typed symbol, 5 the account type, 9
    // the parent. Changing the column order of the master table would silently change what these
    // rules test.
    const int64_t cod = Cod0(t->Fields(0)), parinte = Cod0(t->Fields(9));
    const String simbolTastat = t->Fields(1)->AsString();
    // An analytic's record holds only its own part of the symbol, so uniqueness is tested on the
    // joined text. If GetSimbolParinte returns "401." and the user typed "01", the search is for
    // "401.01".
    const String simbol = parinte != 0 ? GetSimbolParinte(parinte) + simbolTastat : simbolTastat;
    // The account's own row is left out of the count, otherwise saving it again with an unchanged
    // symbol would be refused as a duplicate.
    if (SQLNumar(c, "SELECT count(*) FROM <OWNER>.NCONT WHERE SIMBOL = :simbol AND CODCONT <> :cod",
              [&](TQlvDBSQLTable &q)
              {
                  q.ParamByName("simbol").SetAsString(simbol);
                  q.ParamByName("cod").SetAsLargeInt(cod);
              }) > 0)
    {
        Eroare("Acest simbol de cont a mai fost folosit !");
        return;
    }
    const bool activeAnalitice = cod > 0 && AnaliticeActive(cod);
    if (NCont1_DetailObj)
        NCont1_DetailObj->CompleteazaCampuriAdaugate();
    // A start year and month that are both 0 mean that the account is inactive in the current
    // month, which is refused while it still has active analytics. CompleteazaCampuriAdaugate runs
    // before these two values are read.
    if (NCont1_DetailObj && NCont1_DetailObj->AnStartCurent == 0 && NCont1_DetailObj->LunaStartCurenta == 0 &&
        activeAnalitice)
    {
        Eroare("Acest cont nu poate fi inactiv intr-o luna ## in care ARE ANALITICE ACTIVE !!!");
        return;
    }
    // income and expense accounts are closed into another at month end
    const String venit = Constanta("ClasaVenit"), chelt = Constanta("ClasaChelt");
    // The emptiness tests are needed because every symbol starts with an empty prefix. Without
    // them, a constant that is not set would make every account count as one to be closed.
    const bool deInchis = (!venit.isEmpty() && simbol.startsWith(venit)) || (!chelt.isEmpty() && simbol.startsWith(chelt));
    // This is only a warning and the save goes on. Accounts with active analytics are spared it.
    if (deInchis && !activeAnalitice && NCont1->Active() && !NCont1->IsEmpty() && NCont1->FieldCount() > 5 &&
        Cod0(NCont1->Fields(5)) == 0)
        qlvdata::ShowMessage("Nu exista cont inchidere sold...", "Atentie", qlvdata::TMsgDlgKind::Warning);
    // A top-level symbol must begin with a digit from 1 to 9, since that character gives the
    // class. Analytics skip this test and get the checks on their parent instead.
    if (parinte == 0)
    {
        const String s = Trim(simbolTastat);
        if (s.isEmpty() || s.at(0) < QChar('1') || s.at(0) > QChar('9'))
        {
            Eroare("Clasa invalida ! ## Primul caracter din simbol identifica clasa !");
            return;
        }
    }
    else
    {
        // Only a parent without any stored analytic is locked, since this save may be the one that
        // gives it its first. Any exception from the lock call refuses the save.
        const bool primul =
            SQLNumar(c, "SELECT count(*) FROM <OWNER>.NCONT WHERE CODPARINTE = " + IntToStr(parinte)) == 0;
        if (primul)
        {
            try
            {
                qlvtools::CallProc("PKG_PLANCONTURI.SP_LOCKRECORD", {parinte}, c);
            }
            catch (...)
            {
                // whatever the server said, someone else holds the parent
                Eroare("Cod parinte in editare !");
                return;
            }
        }
        if (t->FieldCount() > 17 && Cod0(t->Fields(17)) == 1)
        {
            // Counts the parent's analytics as stored on the server, not as edited here; active
            // means that the inactive year and month add up to 0, with NULL read as 0.
            const int64_t active = SQLNumar(c, "SELECT count(*) FROM <OWNER>.NCONT WHERE CODPARINTE = " +
                                                IntToStr(parinte) +
                                                " AND COALESCE(ANINACTIV,0) + COALESCE(LUNAINACTIV,0) = 0");
            bool unic = false;
            if (cod < 1)
                unic = active == 0;
            else
            {
                // An existing account is the last active one when it is stored as active and the
                // count is 1. With three analytics of which two are inactive, deactivating the
                // third is refused, while saving one of the inactive two again passes.
                const int64_t eraActiv =
                    SQLNumar(c, "SELECT count(*) FROM <OWNER>.NCONT WHERE CODCONT = " + IntToStr(cod) +
                                 " AND COALESCE(ANINACTIV,0) + COALESCE(LUNAINACTIV,0) = 0");
                unic = eraActiv > 0 && active == 1;
            }
            if (unic)
            {
                Eroare("Analitic unic dezactivat !");
                return;
            }
        }
    }
    ResetCache();
    // Outside opening-balances mode the checks end here. The balance and subunit rules below apply
    // only while Initializari is set.
    if (!Initializari)
    {
        CanPost = true;
        return;
    }
    if (NContSold->Active() && !NContSold->IsEmpty())
    {
        // Type 1 refuses an opening debit and type 0 an opening credit, while type 2 may carry
        // either. A NULL type reads as 0 and so follows the type 0 rule.
        const int tip = int(Cod0(t->Fields(5)));
        const double debit = NContSold->FieldByName("SOLDID")->AsFloat() + NContSold->FieldByName("SOLDVID")->AsFloat();
        const double credit = NContSold->FieldByName("SOLDIC")->AsFloat() + NContSold->FieldByName("SOLDVIC")->AsFloat();
        if (tip == 1 && debit != 0)
        {
            Eroare("La conturile de pasiv nu poti introduce valori pe sold intial debitor");
            return;
        }
        if (tip == 0 && credit != 0)
        {
            Eroare("La conturile de activ nu poti introduce valori pe sold intial creditor");
            return;
        }
    }
    if (!activeAnalitice && !VerificaSubunitati())
        return;
    CanPost = true;
}

bool TDBNCont::VerificaSubunitati()
{
    const int64_t s = SQLNumar(Conn(this), "SELECT count(*) FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT > 1");
    const bool bifunctional = Cod0(NContTable->Fields(5)) == 2;
    // Takes the filters off both split tables on every way out, early returns and exceptions
    // included. A filter left behind would hide the split rows of the other figures.
    struct Curatare
    {
        TDataSet *a, *b;
        ~Curatare()
        {
            for (TDataSet *d : {a, b})
                if (d->Active())
                {
                    d->SetFiltered(false);
                    d->SetFilter(String());
                }
        }
    } curatare{NContSoldSub, NContRulSub};

    // Compares each column of the figure with its split; one subunit: the head office takes the difference.
    auto verifica = [&](TDataSet *figura, TDataSet *sub, const char *legatura,
                        std::initializer_list<std::pair<const char *, const char *>> coloane, bool net) -> bool
    {
        // With no figure entered, or with the split table closed, there is nothing to compare and
        // the check passes.
        if (!figura->Active() || figura->IsEmpty() || !sub->Active())
            return true;
        TryToPost(sub);
        const String cheie = figura->FieldByName(legatura)->IsNull() ? String("0") : figura->FieldByName(legatura)->AsString();
        sub->SetFilter(String(legatura) + " = " + cheie);
        sub->SetFiltered(true);
        if (net)
        {
            for (const bool lei : {true, false})
            {
                const char *d = lei ? "SoldID" : "SoldVID", *cr = lei ? "SoldIC" : "SoldVIC";
                const double sd = Suma(sub, d), sc = Suma(sub, cr);
                // A bifunctional account carries only the net balance, on the side that is larger.
                // Subunit debits of 100 and credits of 30 require 70 debit and 0 credit; 30 and
                // 100 require 0 debit and 70 credit. Equal sums require 0 on both. In this branch
                // a mismatch is only reported, and the split is never adjusted.
                const double ed = sd > sc ? sd - sc : 0, ec = sd > sc ? 0 : sc - sd;
                const String moneda = lei ? "lei" : "valuta";
                if (std::fabs(figura->FieldByName(d)->AsFloat() - ed) > 0.01)
                {
                    Eroare("``Sold total debit " + moneda + " calculat eronat");
                    return false;
                }
                if (std::fabs(figura->FieldByName(cr)->AsFloat() - ec) > 0.01)
                {
                    Eroare("``Sold total credit " + moneda + " calculat eronat");
                    return false;
                }
            }
            return true;
        }
        for (const auto &[col, eticheta] : coloane)
        {
            const double total = QlvRound(figura->FieldByName(col)->AsFloat(), 2);
            if (QlvRound(Suma(sub, col), 2) == total)
                continue;
            if (s > 1)
            {
                Eroare("Diferenta intre totalul pe firma si distributia pe subunitati.#(" + String(eticheta) + ")");
                return false;
            }
            // With at most one subunit coded above 1, the split is corrected without asking. The
            // row of subunit 2 is set to the whole figure, so a figure of 500 against a split of
            // 450 writes 500, not 50. Each pass posts its row, so the next differing column finds
            // that row instead of appending another.
            if (sub->Locate("Subunitatea", Variant(2LL)))
                sub->Edit();
            else
            {
                sub->Append();
                sub->FieldByName(legatura)->SetValue(figura->FieldByName(legatura)->Value());
                sub->FieldByName("Subunitatea")->SetAsInteger(2);
            }
            sub->FieldByName(col)->SetAsFloat(total);
            sub->Post();
        }
        return true;
    };
    if (!verifica(NContSold, NContSoldSub, "CODCONTSOLD",
                  {{"SoldID", "Sold debitor lei"},
                   {"SoldIC", "Sold creditor lei"},
                   {"SoldVID", "Sold debitor valuta "},
                   {"SoldVIC", "Sold creditor valuta "}},
                  bifunctional))
        return false;
    // Turnovers are compared column by column even for a bifunctional account, since netting
    // applies only to balances. They are reached only once the balances have passed.
    return verifica(NContRul, NContRulSub, "CODCONTRUL",
                    {{"RulajPD", "rulaj debit lei"},
                     {"RulajPC", "rulaj credit lei"},
                     {"RulajVPD", "rulaj debit valuta "},
                     {"RulajVPC", "rulaj credit valuta "}},
                    false);
}

void TDBNCont::NContTableBeforeNetDelete(TObject *)
{
    int64_t cod = 0, parinte = 0;
    CodSiParinte(NContTable, cod, parinte);
    TQlvSQLConnection *c = Conn(this);
    if (SQLNumar(c, "SELECT count(*) FROM <OWNER>.NCONT WHERE CODPARINTE = " + IntToStr(cod)) > 0)
    {
        Eroare("Nu poti sterge un cont care are analitice !");
        Abort();
    }
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("SELECT * FROM <OWNER>.NCONT1 WHERE CODCONT = " + IntToStr(cod) + " ORDER BY ANSTART, LUNASTART ");
        q.Open();
        // The rows are sorted by start, so the first one gives the month the account began.
        // Deletion is allowed only while that is the working month; an account without
        // descriptions passes.
        if (!q.Eof())
        {
            const int an = q.FieldByName("ANSTART")->AsInteger(), luna = q.FieldByName("LUNASTART")->AsInteger();
            if (an * 12 + luna != CodLuna(fg_AnLuna_Lucru()))
            {
                Eroare(Format("Nu poti sterge acest cont decat in luna in care a fost generat!## (%s luna %s)",
                              {IntToStr(an), IntToStr(luna)}));
                Abort();
            }
        }
    }
    const int64_t start = CodLuna(Initiala()), fin = CodLuna(Maxima());
    int64_t folosiri = 0;
    {
        TCursor vechi = Screen ? Screen->Cursor() : crDefault;
        if (Screen)
            Screen->SetCursor(crHourGlass);
        // Puts the previous cursor back when the block ends, also when the server call throws.
        struct Revenire
        {
            TCursor c;
            ~Revenire()
            {
                if (Screen)
                    Screen->SetCursor(c);
            }
        } revenire{vechi};
        const Variant v = qlvtools::CallFunc("PKG_JURNAL.NUMARADOCSCONT", {cod, start, fin}, c);
        folosiri = v.IsNull() ? 0 : v.AsInt64();
    }
    if (folosiri > 0)
    {
        if (MultiLangMsgDlg("Acest cont este folosit pe mai multe documente##si nu poate fi sters.## Vrei sa vezi "
                            "documentele implicate ?",
                            String(), mtError, taCenter, {mbYes, mbNo}, mbNo, 0) != mrYes)
            Abort();
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("SELECT DISTINCT J.CODDOC AS CodDoc, J.TIPDOC AS TipDoc, J.DATADOC AS DataDoc, J.DOCUMENT AS "
                     "Document, J.OBS AS Obs, S.DEN_SUBUNIT AS Den_Subunit, " +
                     SQL_DecodeTipdoc("J.TIPDOC") + " AS NumeDoc FROM <OWNER>.JURNAL J JOIN <OWNER>.NSUBUNIT S ON "
                     "S.CODSUBUNIT = J.SUBUNITATEA WHERE (J.CONTD = " + IntToStr(cod) + " OR J.CONTC = " +
                     IntToStr(cod) + ") AND J.AN * 12 + J.LUNA BETWEEN " + IntToStr(start) + " AND " + IntToStr(fin) +
                     " ORDER BY DataDoc, TipDoc");
        q.Open();
        // Noted before the query is handed to the document list, which may move through it.
        const bool areRanduri = !q.IsEmpty();
        ShowContaDocs(&q);
        if (areRanduri)
            Abort();
    }
    // Reached only when nothing aborted the delete. The parent is kept because the deleted row can
    // no longer supply it in NContTableAfterNetDelete.
    CodParinteAnaliticSters = parinte;
}

void TDBNCont::NContTableAfterNetPost(TObject *)
{
    ResetCache();
    int64_t cod = 0, parinte = 0;
    CodSiParinte(NContTable, cod, parinte);
    const TAnLuna l = fg_AnLuna_Lucru();
    // A saved analytic may leave its parent's distribution for the working month out of step, so
    // the user is sent to spread it again. This is skipped in opening-balances mode and for
    // top-level accounts.
    if (!Initializari && parinte > 0 && RepartizareSoldContInLuna(parinte, l.An, l.Luna) > 0)
        EditRepartizareSoldRul(parinte);
    const int64_t salvat = NContTable->LastRecId() > 0 ? NContTable->LastRecId() : cod;
    ResetTextFromServer("NCont", salvat);
}

void TDBNCont::NContTableAfterNetDelete(TObject *)
{
    ResetCache();
    const TAnLuna l = fg_AnLuna_Lucru();
    if (CodParinteAnaliticSters >= 1 && RepartizareSoldContInLuna(CodParinteAnaliticSters, l.An, l.Luna) > 0)
        EditRepartizareSoldRul(CodParinteAnaliticSters);
}

bool TDBNCont::RepartizareCoerenta(int64_t CodParinte)
{
    // One query fetches, for each column, the parent's own figure as P_ and the sum of its
    // distribution as D_. Opening balances are read from month 1 of the year, turnovers from the
    // working month.
    const TAnLuna l = fg_AnLuna_Lucru();
    const String p = IntToStr(CodParinte), an = IntToStr(l.An), luna = IntToStr(l.Luna);
    static const char *const sold[] = {"SOLDID", "SOLDIC", "SOLDVID", "SOLDVIC", "SOLDI_IFRS", "SOLDVI_IFRS"};
    static const char *const rul[] = {"RULAJPD", "RULAJPC", "RULAJVPD", "RULAJVPC", "RULAJP_IFRS", "RULAJVP_IFRS"};
    String sql = "SELECT " + SQL_GETSIMBOLCONT("R.CODCONT") + " AS SIMBOL";
    for (const char *c : sold)
        sql += String(", COALESCE((SELECT S.") + c + " FROM <OWNER>.NCONTSOLD S WHERE S.CODCONT = R.CODCONT AND S.AN = " +
               an + " AND S.LUNA = 1 LIMIT 1), 0) AS P_" + c + ", (SELECT SUM(X." + c +
               ") FROM <OWNER>.NCONTREPSOLD X WHERE X.CODCONTREP = R.CODCONTREP AND X.CODPARINTE = R.CODCONT) AS D_" + c;
    for (const char *c : rul)
        sql += String(", COALESCE((SELECT S.") + c + " FROM <OWNER>.NCONTRUL S WHERE S.CODCONT = R.CODCONT AND S.AN = " +
               an + " AND S.LUNA = " + luna + " LIMIT 1), 0) AS P_" + c + ", (SELECT SUM(X." + c +
               ") FROM <OWNER>.NCONTREPRUL X WHERE X.CODCONTREP = R.CODCONTREP AND X.CODPARINTE = R.CODCONT) AS D_" + c;
    sql += " FROM <OWNER>.NCONTREP R WHERE R.CODCONT = " + p + " AND R.AN = " + an + " AND R.LUNA = " + luna;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    q.SetSQLText(sql);
    q.Open();
    if (q.Eof())
        return true;
    auto diferit = [&](const char *c)
    {
        TField *d = q.FieldByName(String("D_") + c);
        // A NULL sum means that nothing was distributed for that column and does not count as a
        // difference. Otherwise both sides are compared at two decimals: 1000.00 against 600.00 +
        // 399.99 is incoherent.
        return !d->IsNull() && QlvRound(q.FieldByName(String("P_") + c)->AsFloat(), 2) != QlvRound(d->AsFloat(), 2);
    };
    for (const char *c : sold)
        if (diferit(c))
            return false;
    for (const char *c : rul)
        if (diferit(c))
            return false;
    return true;
}

void TDBNCont::EditRepartizareSoldRul(int64_t CodParinte)
{
    static const TQlvDBModuleClass ClasaRep = &TContRepDB::Make;
    const String text = "Nu ai rezolvat incoerentele in repartizarea soldurilor si rulajelor !";
    for (int runda = 1;; ++runda)
    {
        SetCodContRepartizat(CodParinte);
        TQlvDBModule::AllocModule(DBContRep, ClasaRep, NVLConnection(nullptr));
        // The module is released at the end of each round, whether by return, continue or
        // exception, so the next round allocates it again.
        struct Eliberare
        {
            ~Eliberare() { TQlvDBModule::ReleaseModule(DBContRep); }
        } eliberare;
        DBContRep->CodContParinte = CodParinte;
        DBContRep->ViewMic->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmContRep(o); });
        if (std::unique_ptr<TDataSet> v{DBContRep->ViewMic->GetView(1)}; v)
        {
            if (!v->IsEmpty())
                DBContRep->ViewMic->EditOneRecord(1, nullptr, 0, v->FieldByName("CODCONT")->AsLargeInt(), true, false,
                                                  nullptr);
        }
        // The outcome is judged from the database and not from how the editor was closed, so a
        // round that had no row to edit is checked too.
        if (RepartizareCoerenta(CodParinte))
            return;
        // The first two failed rounds only show the message and open the editor again. From the
        // third on, the user is asked whether to leave, and No starts another round.
        if (runda < 3)
        {
            qlvdata::ShowMessage(text, "Eroare repartizare solduri/rulaje", qlvdata::TMsgDlgKind::Error);
            continue;
        }
        const uint16_t r = MultiLangMsgDlg(text + "\r\r Vrei totusi sa iesi din macheta de rezolvari ",
                                           "Eroare repartizare solduri/rulaje", mtConfirmation, taCenter, {mbYes, mbNo},
                                           mbNo, 0);
        // nobody to answer (no desktop, unattended run): asking again would never end
        if (r == mrYes || r == 0 || MsgDlgUnattended)
            return;
    }
}
