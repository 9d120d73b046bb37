// The distribution of an account's balances on its analytics.
#include "nomenclatures/NContRepDB.h"
#include "nomenclatures/ContRepFrm.h"
#include "nomenclatures/NContDB.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/Rotunjiri.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

// Builds the temporary tables through which a parent account's opening balances and turnovers are
// divided over its analytics and, below them, over subunits, and checks the division when the
// master row is posted. The constructor hangs the detail tables on one master and installs the
// handlers that make the subunit rows follow the current analytic. At post, the handler first
// refuses figures on inactive analytics, then compares parent columns with the analytic sums, then
// looks at the subunit splits. Sums are taken over cloned cursors or filtered rows, and the form,
// when present, is told which column differs.
TContRepDB *DBContRep = nullptr;

namespace
{
// Both arrays must keep the same length: the loops pick one with a conditional expression, which
// stays an array that a range-for can walk only while the two types are identical.
const char *const ColSold[] = {"SoldID", "SoldIC", "SoldVID", "SoldVIC"};
const char *const ColRul[] = {"RulajPD", "RulajPC", "RulajVPD", "RulajVPC"};

// Needs NContRepTable to exist already, because the new table takes it as master. The module
// passed as owner frees the table.
TQlvDBDetailTable *Detail(TContRepDB *m, const char *name, const char *table, const char *key)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(name);
    t->SetTableName(table);
    t->UpdateOptions().KeyFields = key;
    t->SetCachedUpdates(true);
    t->SetMasterTable(m->NContRepTable);
    return t;
}

// Columns that a table lacks are skipped, so one list of eight names serves both the balance and
// the turnover tables.
void Format2(TDataSet *d, std::initializer_list<const char *> Coloane)
{
    for (const char *c : Coloane)
        if (TField *f = d->FindField(c))
            f->SetDisplayFormat("#,##0.00");
}

void Eroare(const String &Msg)
{
    qlvdata::ShowMessage(Msg, String(), qlvdata::TMsgDlgKind::Error);
}
} // namespace

TContRepDB::TContRepDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBContRep");
    NContRepTable = new TQlvDBMasterTable(this);
    NContRepTable->SetName("NContRepTable");
    NContRepTable->SetTableName("TMP_NCONTREP");
    NContRepTable->UpdateOptions().KeyFields = "CODCONT";
    NContRepTable->SetClearTempsName("EMPTY_TEMPTABLES");
    NContRepTable->SetCachedUpdates(true);
    NContRepTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    NContSold = Detail(this, "NContSold", "TMP_NCONTSOLD", "CODCONTSOLD");
    NContRul = Detail(this, "NContRul", "TMP_NCONTRUL", "CODCONTRUL");
    NContRepSold = Detail(this, "NContRepSold", "TMP_NCONTREPSOLD", "CODCONTREPSOLD");
    NContRepRul = Detail(this, "NContRepRul", "TMP_NCONTREPRUL", "CODCONTREPRUL");
    NContRepSoldSub = Detail(this, "NContRepSoldSub", "TMP_NCONTREPSOLDSUB", "CODCONTREPSOLDSUB");
    NContRepRulSub = Detail(this, "NContRepRulSub", "TMP_NCONTREPRULSUB", "CODCONTREPRULSUB");

    ViewMic = new TQlvDBDataViewInfo(this);
    ViewMic->SetName("ViewMic");
    ViewMic->SetCaption("Alege contul !");
    ViewMic->Package = "PKG_CONTREP";
    ViewMic->PermissionName = "REPANALITICE";
    ViewMic->ViewMode = vmQuery;
    ViewMic->SQL()->SetText("Select * from  <OWNER>.v_ncontREP");
    ViewMic->SetTable(NContRepTable);
    ViewMic->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});

    // This hook decides whether the master row may be posted; it runs the checks on the detail
    // tables, not on the master row alone.
    NContRepTable->OnValidatePost = [this](TObject *s, bool &c) { NContRepTableValidatePost(s, c); };
    for (TQlvDBDetailTable *t : {NContSold, NContRul, NContRepSold, NContRepRul})
        t->AfterOpen = [](TDataSet *d)
        {
            Format2(d, {"SoldID", "SoldIC", "SoldVID", "SoldVIC", "RulajPD", "RulajPC", "RulajVPD", "RulajVPC"});
        };
    for (TQlvDBDetailTable *t : {NContRepSoldSub, NContRepRulSub})
    {
        // Deselects the index chosen at the previous opening; AfterOpen selects it again once its
        // definition is known to be there.
        t->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
        t->AfterOpen = [](TDataSet *d)
        {
            // The definition may survive from an earlier opening, so it is added only when absent,
            // to avoid a duplicate name.
            if (d->IndexDefs().IndexOf("DenSubunit") < 0)
                d->IndexDefs().Add("DenSubunit", "DenSubunit");
            d->SetIndexName("DenSubunit");
            Format2(d, {"SoldID", "SoldIC", "SoldVID", "SoldVIC", "RulajPD", "RulajPC", "RulajVPD", "RulajVPC"});
        };
    }
    // each subunit table follows its analytic row; a new subunit row belongs to it
    auto urmeaza = [](TDataSet *Analitic, TDataSet *Sub, const String &Cheie, const String &Filtru)
    {
        // The handlers outlive this constructor, so they capture by value and keep their own
        // copies of the key name and the filter text.
        Analitic->AfterScroll = [=](TDataSet *)
        {
            if (!Sub->Active() || !Analitic->Active())
                return;
            // Without a row or a key there is no value to finish the filter expression with, so
            // the filter is switched off instead.
            TField *k = Analitic->IsEmpty() ? nullptr : Analitic->FieldByName(Cheie);
            if (!k || k->IsNull())
            {
                Sub->SetFiltered(false);
                return;
            }
            Sub->SetFilter(Filtru + k->AsString());
            Sub->SetFiltered(true);
        };
        // Copying the analytic's key makes the new row match the active filter, so it stays in
        // view and enters that analytic's subunit sum.
        Sub->OnNewRecord = [=](TDataSet *d)
        {
            if (Analitic->Active() && !Analitic->IsEmpty())
                d->FieldByName(Cheie)->SetValue(Analitic->FieldByName(Cheie)->Value());
        };
    };
    urmeaza(NContRepSold, NContRepSoldSub, "CODCONTREPSOLD", "CODCONTREPSOLD = ");
    urmeaza(NContRepRul, NContRepRulSub, "CODCONTREPRUL", "CODCONTREPRUL= ");
}

TContRepDB::~TContRepDB() = default;

TQlvDBModule *TContRepDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TContRepDB(AOwner, UseSQLConnection);
}

// Gives 0 in three cases: no parent code, no such account, or a null type. A parent code of 0
// skips the query altogether.
int TContRepDB::TipContParinte()
{
    if (CodContParinte == 0)
        return 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    q.SetSQLText("SELECT TIPCONT FROM <OWNER>.NCONT WHERE CODCONT = " + IntToStr(CodContParinte));
    q.Open();
    return q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsInteger();
}

// Sums a column over the rows, moving the cursor to the end. With Pereche, a balance column is
// netted against its associated one and only the larger side keeps a value: sums of 100 and 30
// give 70 for the first column and 0 for the second.
double TContRepDB::ValoareAsteptata(TDataSet *Rows, const String &Coloana, bool Pereche)
{
    // Turnover columns are never netted. The upper-casing matters because callers spell them both
    // as RulajPD and as RULAJPD.
    const String p = Pereche && !Coloana.toUpper().contains("RULAJ") ? AsocColumn(true, Coloana) : String();
    double s = 0, sp = 0;
    for (Rows->First(); !Rows->Eof(); Rows->Next())
    {
        s += Rows->FieldByName(Coloana)->AsFloat();
        if (!p.isEmpty())
            sp += Rows->FieldByName(p)->AsFloat();
    }
    if (p.isEmpty())
        return s;
    return s > sp ? QlvRound(s - sp, 7) : 0;
}

// Compares at two decimals, so smaller remainders do not count: 100.004 agrees with 100, while
// 100.006 rounds to 100.01 and does not.
bool TContRepDB::Coerent(double Parinte, double Asteptat)
{
    return QlvRound(Parinte, 2) == QlvRound(Asteptat, 2);
}

// Compares one parent figure with its analytics and refreshes the difference shown on the form,
// passing an empty text when they agree. A parent of 100 against analytics of 130 shows "~
// +30.00"; against 80 it shows "~ -20.00". A missing field or a closed table counts as coherent.
bool TContRepDB::Incoerenta(TField *Field)
{
    if (!Field || !Field->DataSet())
        return false;
    TDataSet *parinte = Field->DataSet();
    const bool sold = parinte == NContSold;
    TQlvDBDetailTable *rep = sold ? NContRepSold : NContRepRul;
    if (!rep->Active() || !parinte->Active())
        return false;
    // A row still being edited must be posted first, or its new value would be missing from the
    // sum.
    TryToPost(rep);
    // Summing on a clone leaves the user's position in the analytics grid alone and does not fire
    // the scroll handler that refilters the subunits.
    TMemTable k;
    k.CloneCursor(*rep, true);
    const double asteptat = ValoareAsteptata(&k, Field->FieldName(), sold && Bifunctional());
    const double valoare = parinte->IsEmpty() ? 0 : Field->AsFloat();
    const bool incoerent = !Coerent(valoare, asteptat);
    if (EditForm)
        EditForm->ArataDiferenta(Field->FieldName(),
                                 incoerent ? "~ " + String(asteptat > valoare ? "+" : "") +
                                                 FormatFloat("0.00", asteptat - valoare)
                                           : String());
    return incoerent;
}

// Asks the form to focus the parent column and returns its title for the message, falling back on
// the field name. Field must not be null; the caller gets here only after Incoerenta has returned
// true for it.
String TContRepDB::FocuseazaColoana(TField *Field)
{
    const String titlu = EditForm ? EditForm->FocuseazaParinte(Field) : String();
    return titlu.isEmpty() ? Field->FieldName() : titlu;
}

void TContRepDB::VerificaSubunitati(TDataSet *Analitic, TDataSet *Sub, const char *Legatura,
                                    std::initializer_list<const char *> Coloane)
{
    if (!Analitic->Active() || Analitic->IsEmpty() || !Sub->Active())
        return;
    TryToPost(Sub);
    const bool bif = Bifunctional();
    for (const char *c : Coloane)
    {
        TField *k = Analitic->FieldByName(Legatura);
        // A null key is replaced by 0 so that the filter stays a complete expression.
        Sub->SetFilter(String(Legatura) + " = " + (k->IsNull() ? String("0") : k->AsString()));
        Sub->SetFiltered(true);
        // Must be read while the filter is on; afterwards it would tell about the whole table, not
        // about this analytic.
        const bool faraSplit = Sub->IsEmpty();
        const double asteptat = ValoareAsteptata(Sub, c, bif);
        Sub->SetFiltered(false);
        // an analytic not split over subunits has nothing to agree with
        if (!faraSplit && !Coerent(Analitic->FieldByName(c)->AsFloat(), asteptat))
        {
            if (EditForm)
                EditForm->FocuseazaAnalitic(Analitic, c);
            Eroare(Format("Incoerenta la repartizare valoare pe subunitati ## %s", {String(c)}));
        }
    }
}

void TContRepDB::NContRepTableValidatePost(TObject *, bool &CanPost)
{
    // Refusal is the starting answer, so every early return below blocks the post.
    CanPost = false;
    for (TQlvDBDetailTable *t : {NContRepSold, NContRepRul})
    {
        if (!t->Active())
            continue;
        TryToPost(t);
        const bool sold = t == NContRepSold;
        TMemTable k;
        k.CloneCursor(*t, true);
        for (k.First(); !k.Eof(); k.Next())
        {
            if (k.FieldByName("Activ")->AsInteger() != 0)
                continue;
            // One nonzero figure in any of the four columns is enough to refuse; an inactive
            // analytic with zeros passes.
            for (const char *c : sold ? ColSold : ColRul)
                if (k.FieldByName(c)->AsFloat() != 0)
                {
                    Eroare(Format("Nu ai voie sa distribui rulaje/solduri pe analitice inactive in luna curenta ! ## "
                                  "Vezi analiticul  %s",
                                  {k.FieldByName("Simbol")->AsString()}));
                    return;
                }
        }
    }
    // a parent figure that does not add up keeps the distribution open; the column is shown
    for (const bool sold : {true, false})
    {
        TQlvDBDetailTable *p = sold ? NContSold : NContRul;
        if (!p->Active())
            continue;
        // Stops at the first column that differs, so the differences shown for later columns are
        // not refreshed in this pass.
        for (const char *c : sold ? ColSold : ColRul)
            if (Incoerenta(p->FieldByName(c)))
            {
                Eroare(Format("Incoerenta in repartizarea %s pe analitice ! ## Verifica coloana  %s",
                              {String(sold ? "soldului" : "rulajelor"), FocuseazaColoana(p->FieldByName(c))}));
                return;
            }
    }
    VerificaSubunitati(NContRepSold, NContRepSoldSub, "CODCONTREPSOLD", {"SoldID", "SoldIC", "SoldVID", "SoldVIC"});
    VerificaSubunitati(NContRepRul, NContRepRulSub, "CODCONTREPRUL", {"RULAJPD", "RULAJPC", "RULAJVPD", "RULAJVPC"});
    // Lifts the per-analytic filter so that the subunit rows of all analytics are visible again
    // when the post goes on.
    for (TQlvDBDetailTable *t : {NContRepSoldSub, NContRepRulSub})
        if (t->Active())
            t->SetFiltered(false);
    CanPost = true;
}
