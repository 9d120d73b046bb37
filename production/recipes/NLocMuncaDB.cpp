// Work places of production: tables, views, the hours calendar, the save checks and the deletion refusal.
#include "production/recipes/NLocMuncaDB.h"

#include "documents/QlvDBDocObj.h"
#include "session/ConstGlobals.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

// Keeps the work places of production in LocMunca with three cached detail tables: the lines in
// LocMunca1, the hours per day in OreLM and the dated rows in LOCMUNCA2. Opening LocMunca creates
// the helpers ORETbl, ZiNeluc and FDocStatus, and closing it frees them, so ORETbl is null in
// between. ORETbl holds a week per row with seven day columns; ScrieOreZile carries these into
// OreLM, and LocMuncaValidatePost calls it only after its last check has passed. Deleting a place
// is refused while prodman refers to it.
TLocMuncaDB *LocMuncaDB = nullptr;

namespace
{
// These numbers are stored in Tip and are written out again in the CASE of SqlViewMare, so both
// must change together. MijlocFix makes CodMifix compulsory on each line, Utilaj makes CodUtilaj
// so.
enum : int32_t
{
    Manual = 0,
    MijlocFix = 1,
    Utilaj = 2
};

bool InEditare(TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

// Saves a row left open in a grid. Post outside edit or insert state raises an exception, hence
// the test.
void Posteaza(TDataSet *d)
{
    if (d->Active() && InEditare(d))
        d->Post();
}

// Only shows the message. The caller still has to stop the operation, by clearing CanPost or by
// Abort.
void Eroare(const String &Mesaj)
{
    qlvdata::ShowMessage(Mesaj, "Eroare", qlvdata::TMsgDlgKind::Error);
}

// Runs at each opening of a table, so an index that already exists by this name is left alone and
// not added twice.
void Index(TDataSet *d, const String &Nume, const String &Campuri, bool Descrescator = false)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
    {
        TIndexDef &i = d->IndexDefs().Add(Nume, Campuri);
        if (Descrescator)
            i.DescFields = Campuri;
    }
}

// Does nothing unless a trace hook is set, though callers have built the text by then.
void Trace(const String &Text)
{
    if (const auto &t = qlvdata::Hooks().MsgHolderTrace)
        t(Text, String());
}

// The row's record number, "=", and its values joined by "  /  ".
String RandText(TDataSet *d)
{
    String s = IntToStr(d->RecNo()) + "=";
    for (int i = 0; i < d->FieldCount(); ++i)
        s += (i ? "  /  " : "") + d->Fields(i)->AsString();
    return s;
}
} // namespace

TLocMuncaDB::TLocMuncaDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("LocMuncaDB");
    SetTag(TipDoc);
    LocMunca = new TQlvDBMasterTable(this);
    LocMunca->SetName("LocMunca");
    LocMunca->SetTableName("TMP_LOCMUNCA");
    LocMunca->SetPackageName("PKG_LOCMUNCA");
    LocMunca->UpdateOptions().KeyFields = "CodLoc";
    LocMunca->SetCachedUpdates(true);
    LocMunca->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Every detail hangs directly on LocMunca, LOCMUNCA2 too, even though its rows also carry a
    // CodLoc1.
    const auto detaliu = [this](const char *Nume, const char *Tabela, const char *Cheie)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(Nume);
        t->SetTableName(Tabela);
        t->UpdateOptions().KeyFields = Cheie;
        t->SetCachedUpdates(true);
        t->SetMasterTable(LocMunca);
        return t;
    };
    LocMunca1 = detaliu("LocMunca1", "TMP_LOCMUNCA1", "CodLoc1");
    OreLM = detaliu("OreLM", "TMP_OreLM", "CodOreLM");
    LOCMUNCA2 = detaliu("LOCMUNCA2", "TMP_LOCMUNCA2", "CodLocMunca2");

    LocMunca->AfterOpen = [this](TDataSet *d) { LocMuncaAfterOpen(d); };
    LocMunca->BeforeClose = [this](TDataSet *d) { LocMuncaBeforeClose(d); };
    LocMunca->OnNewRecord = [](TDataSet *d)
    {
        d->FieldByName("Tip")->SetAsInteger(Manual);
        // This field is reached by position, so the column order of TMP_LOCMUNCA matters. The
        // count test keeps index 10 inside the field list.
        if (d->FieldCount() > 10)
            d->Fields(10)->SetAsInteger(0);
    };
    LocMunca->OnValidatePost = [this](TObject *s, bool &c) { LocMuncaValidatePost(s, c); };
    LocMunca->BeforeNetDelete = [this](TObject *s) { LocMuncaBeforeNetDelete(s); };
    LocMunca1->OnNewRecord = [this](TDataSet *d) { LocMunca1NewRecord(d); };
    LocMunca1->BeforeDelete = [this](TDataSet *d) { LocMunca1BeforeDelete(d); };
    LOCMUNCA2->OnNewRecord = [this](TDataSet *d) { LOCMUNCA2NewRecord(d); };
    LOCMUNCA2->SetAutoNumbering(true);
    LOCMUNCA2->AfterOpen = [](TDataSet *d)
    {
        // FindField gives null for a missing column where FieldByName would raise, so a table
        // without one of these still opens.
        for (const char *c : {"OreStart", "OreStop"})
            if (TField *f = d->FindField(c))
                f->SetDisplayFormat("#,##0.00#");
        for (const char *c : {"DataStart", "DataStop"})
            if (TField *f = d->FindField(c))
                f->SetEditMask("99.99.9999");
        // Descending, so the latest DataStart comes first.
        Index(d, "DataStart", "DataStart", true);
        d->SetIndexName("DataStart");
    };
    OreLM->AfterOpen = [](TDataSet *d)
    {
        // LMS is the working order, by line, week and date. DLM, by date and line, is used only
        // while ScrieOreZile runs, which puts LMS back at its end.
        Index(d, "LMS", "CodLM1;Saptamana;DataLM");
        Index(d, "DLM", "DATALM;CodLM1");
        d->SetIndexName("LMS");
    };

    const auto view = [this](const char *Nume, const String &Titlu, const String &Sql,
                             std::initializer_list<std::pair<const char *, const char *>> Coloane)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->SetCaption(Titlu);
        v->PermissionName = "LOCMUNCA";
        v->Package = "PKG_LOCMUNCA";
        v->InfoDecodeTable = "LOCMUNCA";
        v->ViewMode = vmQuery;
        for (const auto &[c, t] : Coloane)
            v->Columns.push_back({c, t});
        v->SQL()->SetText(Sql);
        v->SetTable(LocMunca);
        return v;
    };
    const String mare = SqlViewMare();
    ViewMare = view("ViewMare", "Locuri de munca", mare + " <where_filter>",
                    {{"SIMBOL", "Simbol"}, {"SPECIAL", "SPECIAL"}, {"DENUMIRE", "Denumire"}, {"TIPSTRING", "Tip"}});
    // The condition can simply be appended because SqlViewMare wraps its SELECT as a_PG.
    ViewMare->SQLFilteredByPK()->SetText(mare + " WHERE CODLOC = <pk_code>");
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMic = view("ViewMic", "Locuri de munca", "select * from  <owner>.v_locmunca",
                   {{"SIMBOL", "Simbol"}, {"DENUMIRE", "Denumire"}, {"SPECIAL", "SPECIAL"}, {"TIPSTRING", "Tip"}});
    V_Lista_LM = view("V_Lista_LM", "Locuri de munca", "select * from  <owner>.v_lista_locmunca",
                      {{"SIMBOL", "Simbol"}, {"DENUMIRE", "Denumire"}, {"TIPSTRING", "Tip"}});
    V_Lista_LM->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMicLM = view("ViewMicLM", "Locuri de munca", "select * from  v_locmunca where Coalesce(Special,0) = 0",
                     {{"SIMBOL", "Simbol"}, {"DENUMIRE", "Denumire"}, {"SPECIAL", "SPECIAL"}, {"TIPSTRING", "Tip"}});
    ViewMic1 = view("ViewMic1", "Detalii loc munca", String(), {{"NickName", "Identificator"}});
    // This view lists lines and not places, so the decode table and the table link set by the
    // helper above are replaced.
    ViewMic1->InfoDecodeTable = "LOCMUNCA1";
    ViewMic1->SetTable(nullptr);
    // The query is rebuilt from the module's CodLoc each time the event fires, so CodLoc must hold
    // the wanted place before the view is opened.
    ViewMic1->OnCustomizeSqlText = [this](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
            v->SQL()->SetText("Select * from (SELECT CodLoc1, NickName FROM LocMunca1 where CodLoc = " +
                              IntToStr(CodLoc) + ")a_PG ");
    };
    // These three serve for choosing only: no add, view, edit or delete. ViewMare and V_Lista_LM
    // keep all four.
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMicLM, ViewMic1})
        v->SetEditMode({});
}

TLocMuncaDB::~TLocMuncaDB() = default;

TQlvDBModule *TLocMuncaDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TLocMuncaDB(AOwner, UseSQLConnection);
}

// The inner SELECT is wrapped so that a filter can also name TipString, which exists only as an
// alias. CodLoc has to stay the first column, as LocMuncaBeforeNetDelete reads the key from field
// 0. A Tip outside 0 to 2 shows as a blank.
String TLocMuncaDB::SqlViewMare() const
{
    return "Select * from (SELECT   CodLoc, Simbol, Denumire, Tip, DSV, SPECIAL,  CASE     WHEN Tip = 0 then 'Manual' "
           "    WHEN Tip = 1 then 'Mijloc fix'     WHEN Tip = 2 then 'Utilaj'     ELSE ' '   END " +
           SQL_Cast_AsVarchar() + " TipString FROM   <owner>.LOCMUNCA)a_PG ";
}

// Gives the Monday of the week that holds the 1st of the month, often a day of the month before.
// DayOfTheWeek counts from Monday as 1: a 1st on Wednesday (3) goes back two days, one on Sunday
// (7) goes back six, and one on Monday stays.
TDateTime TLocMuncaDB::LuniDinLuna(int32_t An, int32_t Luna)
{
    const TDateTime prima = EncodeDate(An, Luna, 1);
    return prima - DayOfTheWeek(prima) + 1;
}

// DataStart is worked out first because the ZiNeluc query takes its lower limit from it. A working
// month outside 1 to 12 makes it today, which need not be a Monday.
void TLocMuncaDB::LocMuncaAfterOpen(TDataSet *)
{
    Ind1 = 0;
    const TAnLuna l = fg_AnLuna_Lucru(Qlv32_MainSQLConnection);
    DataStart = l.Luna >= 1 && l.Luna <= 12 ? LuniDinLuna(l.An, l.Luna) : Date();
    ORETbl = std::make_unique<TMemTable>(nullptr);
    ORETbl->FieldDefs().Add("CodLoc1", ftInteger, 0);
    // Z1 to Z7 are the hours of the seven days from the row's own DataStart, so Z1 belongs to that
    // date and Z7 to six days later.
    for (int z = 1; z <= 7; ++z)
        ORETbl->FieldDefs().Add("Z" + IntToStr(z), ftInteger, 0);
    for (const char *c : {"An", "Luna", "Saptamana"})
        ORETbl->FieldDefs().Add(c, ftInteger, 0);
    ORETbl->FieldDefs().Add("DataStart", ftDate, 0);
    ORETbl->CreateDataSet();
    ORETbl->IndexDefs().Add("SL", "An;Luna;Saptamana;CodLoc1");
    ORETbl->SetIndexName("SL");
    ORETbl->Open();
    ZiNeluc = std::make_unique<TQlvDBSQLTable>(nullptr);
    ZiNeluc->SetConnection(Qlv32_MainSQLConnection);
    // The date travels as text, so the pattern given to FormatDateTime and the one in TO_DATE must
    // stay the same.
    ZiNeluc->SetSQLText(" SELECT * from ZiNeluc1  where Data >= TO_DATE('" + FormatDateTime("dd.mm.yyyy", DataStart) +
                        "','DD.MM.YYYY') order by Data");
    ZiNeluc->Open();
    FDocStatus = std::make_unique<TQlvDocStatus>();
    FDocStatus->InitDoc(TipDoc, LocMunca, nullptr);
}

void TLocMuncaDB::LocMuncaBeforeClose(TDataSet *)
{
    ORETbl.reset();
    ZiNeluc.reset();
    FDocStatus.reset();
}

void TLocMuncaDB::LocMunca1NewRecord(TDataSet *d)
{
    // New lines count down from -1 after each opening, so a line not yet saved has a key that
    // other rows can refer to.
    d->FieldByName("CodLoc1")->SetAsInteger(--Ind1);
    d->FieldByName("CodLoc")->SetAsLargeInt(LocMunca->FieldByName("CodLoc")->AsLargeInt());
}

// Fills a new dated row from the place and from the line the cursor stands on; with no line,
// CodLoc1 is left unset. The associated place starts as CodLocDef, and the start date comes from
// StartIntervalGantt when that is set, otherwise it is today.
void TLocMuncaDB::LOCMUNCA2NewRecord(TDataSet *d)
{
    TDataSet *h = LocMunca;
    d->FieldByName("CodLocMunca2")->SetAsInteger(--Ind2);
    if (LocMunca1->Active() && !LocMunca1->IsEmpty())
        d->FieldByName("CodLoc1")->SetAsLargeInt(LocMunca1->FieldByName("CodLoc1")->AsLargeInt());
    d->FieldByName("CodLoc")->SetAsLargeInt(h->FieldByName("CodLoc")->AsLargeInt());
    d->FieldByName("MinuneOn")->SetAsFloat(h->FieldByName("MinuteOn")->AsFloat());
    d->FieldByName("MinuneOff")->SetAsFloat(h->FieldByName("MinuteOff")->AsFloat());
    d->FieldByName("CodLocAsoc")->SetAsLargeInt(h->FieldByName("CodLocDef")->AsLargeInt());
    d->FieldByName("DataStart")->SetAsDateTime(StartIntervalGantt ? StartIntervalGantt() : Date());
}

// Each Delete shortens the table, so the loops need no Next and end when it is empty. ORETbl is
// tested for null because it lives only while LocMunca is open.
void TLocMuncaDB::LocMunca1BeforeDelete(TDataSet *)
{
    if (ORETbl && ORETbl->Active())
        while (!ORETbl->IsEmpty())
            ORETbl->Delete();
    if (LOCMUNCA2->Active())
        while (!LOCMUNCA2->IsEmpty())
            LOCMUNCA2->Delete();
}

// Checks run from the place to its lines and then, for a special place, to LOCMUNCA2. The first
// failure clears CanPost and returns, leaving the cursor on the offending row and OreLM untouched.
void TLocMuncaDB::LocMuncaValidatePost(TObject *, bool &CanPost)
{
    TDataSet *h = LocMunca;
    const auto refuz = [&] { CanPost = false; };
    if (!TestAsString(h->FieldByName("Denumire"), String(), "Introdu denumire", nullptr))
        return refuz();
    const bool special = h->FieldByName("Special")->AsInteger() == 1;
    if (special && !TestAsInteger(h->FieldByName("CodLocDef"), 0, "Introdu loc munca reglare/montaj", nullptr))
        return refuz();
    TDataSet *l = LocMunca1;
    // A line still being edited is posted first, so that the emptiness test and the loop see it.
    Posteaza(l);
    if (!l->Active() || l->IsEmpty())
    {
        Eroare("Nu sunt detalii in grila ...");
        return refuz();
    }
    const int32_t tip = h->FieldByName("Tip")->AsInteger();
    for (l->First(); !l->Eof(); l->Next())
    {
        // Lines of a special place carry no hours of their own: Ore is forced to 0 and the range
        // check is skipped.
        if (special)
        {
            l->Edit();
            l->FieldByName("Ore")->SetAsFloat(0);
            l->Post();
        }
        else
        {
            // The fraction is dropped only for the test: 0.5 becomes 0 and is refused, 24.5
            // becomes 24 and passes, and the field keeps what was typed.
            const double ore = std::trunc(l->FieldByName("Ore")->AsFloat());
            if (ore < 1 || ore > 24)
            {
                Eroare("Numar de ore incorect !");
                return refuz();
            }
        }
        if (Trim(l->FieldByName("NickName")->AsString()).isEmpty())
        {
            Eroare("Introdu identificator");
            return refuz();
        }
        if (tip == MijlocFix && !TestAsInteger(l->FieldByName("CodMifix"), 0, "Mifix?", nullptr))
            return refuz();
        if (tip == Utilaj && !TestAsInteger(l->FieldByName("CodUtilaj"), 0, "Utilaj?", nullptr))
            return refuz();
    }
    if (special)
    {
        TDataSet *p = LOCMUNCA2;
        Posteaza(p);
        if (p->Active())
            for (p->First(); !p->Eof(); p->Next())
                if (!TestAsInteger(p->FieldByName("CodLocAsoc"), 0, "Loc munca asociat?", nullptr) ||
                    !TestAsInteger(p->FieldByName("CodLoc1Asoc"), 0, "Identificator loc asociat?", nullptr))
                    return refuz();
    }
    // Must stay last, as it writes to OreLM and no refusal may follow it.
    ScrieOreZile();
}

// Unfolds the week rows of ORETbl into day rows of OreLM, where DataLM and CodLM1 together
// identify a day of a line. Without ORETbl, or with OreLM closed, it does nothing.
void TLocMuncaDB::ScrieOreZile()
{
    if (!ORETbl || !OreLM->Active())
        return;
    // The destructor puts back the LMS order and the controls on every way out, including the
    // early return below and an exception from Post.
    struct TReface
    {
        TDataSet *o;
        ~TReface()
        {
            o->SetIndexName("LMS");
            o->EnableControls();
        }
    } reface{OreLM};
    OreLM->DisableControls();
    // With a filter left on, rows outside it would be neither read from ORETbl nor matched in
    // OreLM.
    ORETbl->SetFiltered(false);
    OreLM->SetFiltered(false);
    if (ORETbl->IsEmpty())
        return;
    // The loop changes Ore and Saptamana, and Saptamana is part of LMS, so under that index a
    // posted row could move. Neither field is in DLM.
    OreLM->SetIndexName("DLM");
    // the default of the line the cursor stands on
    const double implicit = LocMunca1->Active() && !LocMunca1->IsEmpty() ? LocMunca1->FieldByName("Ore")->AsFloat() : 0;
    const int64_t loc = LocMunca->FieldByName("CodLoc")->AsLargeInt();
    int32_t contor = 0;
    for (ORETbl->First(); !ORETbl->Eof(); ORETbl->Next())
    {
        Trace(RandText(ORETbl.get()));
        const int64_t linie = ORETbl->FieldByName("CodLoc1")->AsLargeInt();
        const TDateTime luni = ORETbl->FieldByName("DataStart")->AsDateTime();
        for (int k = 1; k <= 7; ++k)
        {
            // With k = 3 the day is DataStart + 2 and its hours come from Z3.
            const TDateTime zi = luni + (k - 1);
            bool gasit = false;
            for (OreLM->First(); !OreLM->Eof() && !gasit; OreLM->Next())
                gasit = OreLM->FieldByName("DataLM")->AsDateTime() == zi &&
                        OreLM->FieldByName("CodLM1")->AsLargeInt() == linie;
            if (gasit)
            {
                OreLM->Prior();
                OreLM->Edit();
            }
            else
            {
                OreLM->Append();
                OreLM->FieldByName("CodOreLM")->SetAsInteger(--contor);
                OreLM->FieldByName("DataLM")->SetAsDateTime(zi);
                OreLM->FieldByName("CodLM")->SetAsLargeInt(loc);
                OreLM->FieldByName("CodLM1")->SetAsLargeInt(linie);
                // The week number of the ORETbl row is only a start; the comparison of hours below
                // may replace it with 0.
                OreLM->FieldByName("Saptamana")->SetAsInteger(ORETbl->FieldByName("Saptamana")->AsInteger());
            }
            const int32_t ore = ORETbl->FieldByName("Z" + IntToStr(k))->AsInteger();
            OreLM->FieldByName("Ore")->SetAsInteger(ore);
            // Week 0 marks a day that departs from the default. With a default of 8, a day of 8
            // hours keeps its Saptamana and one of 6 gets 0.
            if (ore != implicit)
                OreLM->FieldByName("Saptamana")->SetAsInteger(0);
            OreLM->Post();
            Trace(RandText(OreLM));
        }
    }
}

// Takes the row from the current view when that is open and has rows, otherwise from LocMunca.
// Field 0 must be the key in both. Abort raises a silent exception that stops the deletion, so the
// reason is shown before it.
void TLocMuncaDB::LocMuncaBeforeNetDelete(TObject *)
{
    TDataSet *v = LocMunca->CurrentViewDataset();
    TDataSet *r = v && v->Active() && !v->IsEmpty() ? v : static_cast<TDataSet *>(LocMunca);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT count(*) NR FROM <owner>.prodman WHERE CodLoc = " + IntToStr(r->Fields(0)->AsLargeInt()));
    q.Open();
    if (!q.Eof() && q.Fields(0)->AsFloat() > 0)
    {
        Eroare("Loc de munca asociat pe retete !");
        Abort();
    }
}
