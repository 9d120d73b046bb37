// Perishability profiles and the expiry check of document lines.
#include "nomenclatures/PerisabilDB.h"

#include "nomenclatures/PerisabilFrm.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"
#include "session/cContCon.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"

#include <map>
#include <utility>

// Keeps perishability profiles: a master row plus two detail tables, one of month intervals with
// days of shelf life, the other of season intervals by month and day. Field changes, adding and
// deleting rows lead to RefacIntervale1 or RefacIntervale2, which move interval starts so that
// each follows the previous end, and CapatUltim1 and CapatUltim2 remember where the next row must
// begin. SkipDataCh and SkipDataCh2 stop the change handlers from reacting to the module's own
// writes. ValideazaDetalii checks the details before the master is posted. ValidareTG stands
// apart: it reads stored profiles through SQL and compares expiry dates of document lines with
// them.
TDBPerisabil *DBPerisabil = nullptr;

// Month and day packed into one number keep calendar order under a plain comparison: 29 February
// is 2 * 256 + 29 = 541, below 1 March at 3 * 256 + 1 = 769. Interval2Valid packs its dates the
// same way.
const int32_t MaxZL[12] = {287, 541, 799, 1054, 1311, 1566, 1823, 2079, 2334, 2591, 2846, 3103};

namespace
{
void Eroare(const String &Msg) { qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error); }

void PostPending(TDataSet *d)
{
    // Post runs the table's BeforePost handler, which may call Abort, so callers must be ready for
    // the exception to pass through here.
    if (d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

int32_t I(TDataSet *d, const char *f) { return int32_t(d->FieldByName(f)->AsInteger()); }

// Validated as dates of a leap year, so 29 February is a day of the year.
bool ZiValida(int32_t Luna, int32_t Zi)
{
    TDateTime d;
    return TryEncodeDate(2012, Luna, Zi, d);
}

// The interval's start is a valid day not after its valid end.
bool Interval2Valid(TDataSet *d)
{
    const int32_t li = I(d, "LUNA_INI"), zi = I(d, "ZI_INI"), lf = I(d, "LUNA_FIN"), zf = I(d, "ZI_FIN");
    return ZiValida(li, zi) && ZiValida(lf, zf) && li * 256 + zi <= lf * 256 + zf;
}

void SetI(TDataSet *d, const char *f, int32_t v)
{
    // Writing only on a difference avoids needless field changes. The null test is separate
    // because an empty field can read as 0 and would then look equal to a wanted 0.
    if (I(d, f) != v || d->FieldByName(f)->IsNull())
        d->FieldByName(f)->SetAsInteger(v);
}
} // namespace

void ZiUrmatoare(int32_t Luna, int32_t Zi, int32_t &LunaUrm, int32_t &ZiUrm)
{
    // A month outside 1 to 12 restarts at 1 January, which also keeps the MaxZL index within its
    // bounds.
    if (Luna < 1 || Luna > 12)
    {
        LunaUrm = 1;
        ZiUrm = 1;
        return;
    }
    // For 2/28 the packed value 540 is below 541, so the result is 2/29; for 2/29 it is not below,
    // so the next branch gives 3/1. The inputs are taken by value, so a caller may pass the same
    // variables as outputs.
    if (Luna * 256 + Zi < MaxZL[Luna - 1])
    {
        LunaUrm = Luna;
        ZiUrm = Zi + 1;
    }
    else if (Luna < 12)
    {
        LunaUrm = Luna + 1;
        ZiUrm = 1;
    }
    else
    {
        LunaUrm = 12;
        ZiUrm = 31;
    }
}

String DenLuna(int32_t Luna)
{
    static const char *const nume[12] = {"Ianuarie", "Februarie", "Martie",     "Aprilie",   "Mai",      "Iunie",
                                         "Iulie",    "August",    "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};
    return Luna >= 1 && Luna <= 12 ? String(nume[Luna - 1]) : String();
}

TDBPerisabil::TDBPerisabil(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBPerisabil");
    Perisabil = new TQlvDBMasterTable(this);
    Perisabil->SetName("Perisabil");
    Perisabil->SetTableName("TMP_PERISABIL");
    Perisabil->UpdateOptions().KeyFields = "CODPERISABIL";
    Perisabil->SetCachedUpdates(true);
    Perisabil->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    Perisabil->OnValidatePost = [this](TObject *s, bool &c) { PerisabilValidatePost(s, c); };
    Perisabil->OnNewRecord = [this](TDataSet *)
    {
        ultimaLuna1 = 0;
        ultimaLuna2 = 0;
        ultimaZi2 = 0;
    };

    // Builds a detail table tied to the master, with its key numbered automatically. The index is
    // cleared before opening and set again afterwards, when the fields exist. The field handlers
    // are attached at the same point, so they are renewed on every open, and the last interval end
    // is read afresh.
    auto detaliu = [this](const char *name, const char *tabla, const char *cheie, const char *idx)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(name);
        t->SetTableName(tabla);
        t->UpdateOptions().KeyFields = cheie;
        t->SetCachedUpdates(true);
        t->SetMasterTable(Perisabil);
        t->SetAutoNumberingFieldName(cheie);
        t->SetAutoNumbering(true);
        t->BeforeOpen = [](TDataSet *d) { d->SetIndexFieldNames(String()); };
        t->AfterOpen = [this, idx](TDataSet *d)
        {
            d->SetIndexFieldNames(idx);
            LegaCampuri(d);
            if (d == Perisabil1)
                CapatUltim1();
            else
                CapatUltim2();
        };
        return t;
    };
    Perisabil1 = detaliu("Perisabil1", "TMP_PERISABIL1", "CODPERISABIL1", "LUNA_INI");
    Perisabil2 = detaliu("Perisabil2", "TMP_PERISABIL2", "CODPERISABIL2", "LUNA_INI;ZI_INI");

    // The end is computed again here because OnNewRecord and AfterInsert both derive the start
    // from it. Once the last interval ends in December there is no month left, so the insert is
    // aborted.
    Perisabil1->BeforeInsert = [this](TDataSet *)
    {
        CapatUltim1();
        if (ultimaLuna1 == 12)
            Abort();
    };
    // A new row proposes the rest of the year: if the last interval ends in month 5, it gets 6 to
    // 12. On an empty table ultimaLuna1 is 0, which gives 1 to 12.
    Perisabil1->OnNewRecord = [this](TDataSet *d)
    {
        d->FieldByName("LUNA_INI")->SetAsInteger(ultimaLuna1 + 1);
        d->FieldByName("LUNA_FIN")->SetAsInteger(12);
    };
    Perisabil1->AfterInsert = [this](TDataSet *d) { SetI(d, "LUNA_INI", ultimaLuna1 + 1); };
    // Keeps the end month as it was before editing, so that LunaFin1Change can put it back when
    // the new one is refused.
    Perisabil1->BeforeEdit = [this](TDataSet *d) { xLuna1 = I(d, "LUNA_FIN"); };
    Perisabil1->BeforePost = [](TDataSet *d)
    {
        if (d->FieldByName("LUNA_FIN")->IsNull() || I(d, "LUNA_FIN") == 0)
        {
            Eroare("Introdu luna finala !");
            Abort();
        }
        if (I(d, "LUNA_FIN") < I(d, "LUNA_INI"))
            Abort();
    };

    Perisabil2->BeforeInsert = [this](TDataSet *)
    {
        CapatUltim2();
        if (ultimaLuna2 == 12 && ultimaZi2 == 31)
            Abort();
    };
    Perisabil2->OnNewRecord = [this](TDataSet *d)
    {
        // Between the writes of LUNA_FIN and ZI_FIN the row has an end month but no end day yet.
        // Without the flag, Sfarsit2Change would check this half-filled interval and report it as
        // wrong.
        SkipDataCh2 = true;
        Inceput2(d);
        d->FieldByName("LUNA_FIN")->SetAsInteger(12);
        d->FieldByName("ZI_FIN")->SetAsInteger(31);
        d->FieldByName("TIPSEZON")->SetAsInteger(1);
        SkipDataCh2 = false;
    };
    Perisabil2->AfterInsert = [this](TDataSet *d)
    {
        SkipDataCh2 = true;
        Inceput2(d);
        SkipDataCh2 = false;
    };
    Perisabil2->BeforeEdit = [this](TDataSet *d)
    {
        xLuna2 = I(d, "LUNA_FIN");
        xZi2 = I(d, "ZI_FIN");
    };
    // Last check before a season row is stored: both dates must exist in the calendar and the
    // start must not come after the end. Abort keeps the row in edit.
    Perisabil2->BeforePost = [](TDataSet *d)
    {
        if (!Interval2Valid(d))
        {
            Eroare("Descriere interval gresita");
            Abort();
        }
    };

    auto view = [this](const char *name, bool mare)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption("Restrictionare vanzari - Intervale perisabilitate");
        v->Package = "PKG_PERISABIL";
        v->PermissionName = "INTERVPERISAB";
        v->ViewMode = vmQuery;
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        if (mare)
        {
            v->Columns = {{"DENUMIRE", "Denumire "}, {"OBS", "Obs"}};
            v->Detailed = true;
        }
        else
        {
            v->Columns = {{"DENUMIRE", "Denumire "}};
            v->InfoDecodeTable = "PERISABIL";
        }
        v->SetTable(Perisabil);
        v->SQL()->SetText("select * from <owner>.v_perisabil");
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmPerisabil(o); });
        return v;
    };
    ViewMare = view("ViewMare", true);
    ViewMic = view("ViewMic", false);
}

TDBPerisabil::~TDBPerisabil()
{
    // Clears the global only if it still points to this instance, so destroying another instance
    // leaves it intact.
    if (DBPerisabil == this)
        DBPerisabil = nullptr;
}

TQlvDBModule *TDBPerisabil::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBPerisabil(AOwner, UseSQLConnection);
}

void TDBPerisabil::LegaCampuri(TDataSet *d)
{
    // months are shown by name; typed in as numbers
    for (const char *n : {"LUNA_INI", "LUNA_FIN"})
        if (TField *f = d->FindField(n))
            f->OnGetText = [](TField *s, String &Text, bool DisplayText)
            {
                // Only display text becomes a month name: 3 shows as "Martie" while the editor
                // gets "3". A null month stays on the plain text path.
                Text = DisplayText && !s->IsNull() ? DenLuna(int32_t(s->AsInteger())) : s->AsString();
            };
    if (d == Perisabil1)
    {
        // Only the interval ends get a change handler. The starts are derived from the ends, and
        // reacting to them as well would start another renumbering.
        if (TField *f = d->FindField("LUNA_FIN"))
            f->OnChange = [this](TField *s) { LunaFin1Change(s); };
        return;
    }
    for (const char *n : {"LUNA_FIN", "ZI_FIN"})
        if (TField *f = d->FindField(n))
            f->OnChange = [this](TField *s) { Sfarsit2Change(s); };
}

void TDBPerisabil::CapatUltim1()
{
    ultimaLuna1 = 0;
    if (!Perisabil1->Active() || Perisabil1->IsEmpty())
        return;
    // Works on a cloned cursor so that sorting and moving to the last row do not disturb the row
    // selected in the grid. With intervals 1 to 5 and 6 to 9, the result is 9.
    TMemTable m(nullptr);
    m.CloneCursor(*Perisabil1, false, true);
    m.SetIndexFieldNames("LUNA_INI");
    m.Last();
    ultimaLuna1 = I(&m, "LUNA_FIN");
}

void TDBPerisabil::CapatUltim2()
{
    ultimaLuna2 = 0;
    ultimaZi2 = 0;
    if (!Perisabil2->Active() || Perisabil2->IsEmpty())
        return;
    TMemTable m(nullptr);
    m.CloneCursor(*Perisabil2, false, true);
    m.SetIndexFieldNames("LUNA_INI;ZI_INI");
    m.Last();
    ultimaLuna2 = I(&m, "LUNA_FIN");
    ultimaZi2 = I(&m, "ZI_FIN");
}

// Gives the row the day after the last interval's end: an end of 3/31 yields a start of 4/1. An
// ultimaLuna2 of 0 means there is no interval yet, and the row starts on 1/1.
void TDBPerisabil::Inceput2(TDataSet *d)
{
    int32_t l = 1, z = 1;
    if (ultimaLuna2 > 0)
        ZiUrmatoare(ultimaLuna2, ultimaZi2, l, z);
    SetI(d, "LUNA_INI", l);
    SetI(d, "ZI_INI", z);
}

void TDBPerisabil::PerisabilValidatePost(TObject *, bool &CanPost)
{
    // Refusal is the starting state, so each early return blocks the post; only a name and valid
    // details together turn it to true.
    CanPost = false;
    if (!TestAsString(Perisabil->FieldByName("DENUMIRE"), String(), "Introdu denumirea !", nullptr))
        return;
    if (!ValideazaDetalii())
        return;
    CanPost = true;
}

// Posts rows still being edited first, so that the cloned cursors see what the user typed. A
// detail table that is closed or empty is not checked, so a profile without intervals passes. The
// first failure shows a message and ends the check.
bool TDBPerisabil::ValideazaDetalii()
{
    PostPending(Perisabil1);
    PostPending(Perisabil2);
    if (Perisabil1->Active() && !Perisabil1->IsEmpty())
    {
        TMemTable m(nullptr);
        m.CloneCursor(*Perisabil1, false, true);
        m.SetIndexFieldNames("LUNA_INI");
        int luni[13] = {};
        int32_t prima = 0, ultima = 0;
        bool primul = true;
        for (m.First(); !m.Eof(); m.Next())
        {
            const int32_t li = I(&m, "LUNA_INI"), lf = I(&m, "LUNA_FIN");
            // Rows come in order of start month, so a gap or an overlap shows up against the
            // previous end: after 1 to 3, a row 5 to 12 fails because 5 is not 3 + 1.
            if (!primul && li != ultima + 1)
            {
                Eroare("Atentie inrvalele nu sunt continue# !");
                return false;
            }
            // Both day counts must be filled in, since ValidareTG uses one or the other depending
            // on the partner's service mode.
            if (I(&m, "NRZILE") == 0 || I(&m, "NRZILEDIR") == 0)
            {
                Eroare("Introdu numar zile");
                return false;
            }
            if (lf < li)
            {
                Eroare("Descriere interval gresita");
                return false;
            }
            if (primul)
                prima = li;
            primul = false;
            ultima = lf;
            // Index 0 of luni stays unused so that months index it directly. The range test keeps
            // a month such as 13 from writing outside the array; the whole-year check after the
            // loop then refuses that profile.
            for (int32_t l = li; l <= lf; ++l)
                if (l >= 1 && l <= 12)
                    ++luni[l];
        }
        if (prima != 1 || ultima != 12)
        {
            Eroare("Completeaza intervale pe un an intreg");
            return false;
        }
        for (int l = 1; l <= 12; ++l)
            if (luni[l] != 1)
            {
                Eroare("Descriere interval gresita");
                return false;
            }
    }
    if (Perisabil2->Active() && !Perisabil2->IsEmpty())
    {
        TMemTable m(nullptr);
        m.CloneCursor(*Perisabil2, false, true);
        m.SetIndexFieldNames("LUNA_INI;ZI_INI");
        m.First();
        // Only the two ends of the year are compared here; lining up the starts in between is the
        // work of RefacIntervale2.
        const bool start = I(&m, "LUNA_INI") == 1 && I(&m, "ZI_INI") == 1;
        m.Last();
        const bool sfarsit = I(&m, "LUNA_FIN") == 12 && I(&m, "ZI_FIN") == 31;
        if (!start || !sfarsit)
        {
            Eroare("Completeaza intervale pe un an intreg");
            return false;
        }
    }
    return true;
}

void TDBPerisabil::Adauga1()
{
    // The flag stays on during Append because OnNewRecord writes LUNA_FIN. Otherwise
    // LunaFin1Change would call RefacIntervale1, which posts the new row while it is still being
    // filled.
    SkipDataCh = true;
    try
    {
        PostPending(Perisabil1);
        Perisabil1->Append();
    }
    catch (const EAbort &)
    {
        SkipDataCh = false;
        return;
    }
    SkipDataCh = false;
}

void TDBPerisabil::Sterge1()
{
    PostPending(Perisabil1);
    if (!Perisabil1->IsEmpty())
        Perisabil1->Delete();
    // The following row takes over the freed months: from 1 to 3, 4 to 6 and 7 to 12, deleting the
    // middle one leaves 1 to 3 and 4 to 12.
    RefacIntervale1();
}

void TDBPerisabil::RefacIntervale1()
{
    // Must come before the flag is raised: if BeforePost aborts, the exception leaves the method
    // with SkipDataCh still off and the change handler still working.
    PostPending(Perisabil1);
    SkipDataCh = true;
    int32_t urm = 1;
    TMemTable m(nullptr);
    m.CloneCursor(*Perisabil1, false, true);
    m.SetIndexFieldNames("LUNA_INI");
    // Ends are kept and only the starts move, each to the month after the previous end. The edits
    // go through the clone, which shares its data with Perisabil1. Unchanged rows are not touched.
    for (m.First(); !m.Eof(); m.Next())
    {
        if (I(&m, "LUNA_INI") != urm)
        {
            m.Edit();
            m.FieldByName("LUNA_INI")->SetAsInteger(urm);
            m.Post();
        }
        urm = I(&m, "LUNA_FIN") + 1;
    }
    SkipDataCh = false;
    CapatUltim1();
}

void TDBPerisabil::Adauga2()
{
    SkipDataCh = true;
    try
    {
        PostPending(Perisabil2);
        Perisabil2->Append();
    }
    catch (const EAbort &)
    {
        SkipDataCh = false;
        return;
    }
    SkipDataCh = false;
}

void TDBPerisabil::Sterge2()
{
    PostPending(Perisabil2);
    if (!Perisabil2->IsEmpty())
        Perisabil2->Delete();
    RefacIntervale2();
}

// The day-based counterpart of RefacIntervale1. The pending row is posted before the flag is set,
// for the same reason, and ZiUrmatoare supplies the next start: after an end of 2/29 the next row
// begins on 3/1.
void TDBPerisabil::RefacIntervale2()
{
    PostPending(Perisabil2);
    SkipDataCh2 = true;
    int32_t l = 1, z = 1;
    TMemTable m(nullptr);
    m.CloneCursor(*Perisabil2, false, true);
    m.SetIndexFieldNames("LUNA_INI;ZI_INI");
    for (m.First(); !m.Eof(); m.Next())
    {
        if (I(&m, "LUNA_INI") != l || I(&m, "ZI_INI") != z)
        {
            m.Edit();
            m.FieldByName("LUNA_INI")->SetAsInteger(l);
            m.FieldByName("ZI_INI")->SetAsInteger(z);
            m.Post();
        }
        ZiUrmatoare(I(&m, "LUNA_FIN"), I(&m, "ZI_FIN"), l, z);
    }
    SkipDataCh2 = false;
    CapatUltim2();
}

void TDBPerisabil::LunaFin1Change(TField *Sender)
{
    if (SkipDataCh)
        return;
    TDataSet *d = Perisabil1;
    const int32_t lf = int32_t(Sender->AsInteger());
    // A zero month is let through here, because the post inside RefacIntervale1 reaches
    // BeforePost, which asks for the final month and aborts. When the old end is put back, the
    // flag prevents this handler from calling itself.
    if (lf != 0 && lf < I(d, "LUNA_INI"))
    {
        Eroare("Luna de inceput nu poate fi mai mica decat cea de final !");
        SkipDataCh = true;
        Sender->SetAsInteger(xLuna1);
        SkipDataCh = false;
        Abort();
    }
    RefacIntervale1();
}

void TDBPerisabil::Sfarsit2Change(TField *)
{
    if (SkipDataCh2)
        return;
    TDataSet *d = Perisabil2;
    // Runs after a change of either end field, so both must fit together at each step. Changing
    // 5/31 to month 6 gives 6/31, which is no date, and both fields return to the values saved by
    // BeforeEdit.
    if (!Interval2Valid(d))
    {
        Eroare("Descriere interval gresita");
        SkipDataCh2 = true;
        d->FieldByName("LUNA_FIN")->SetAsInteger(xLuna2);
        d->FieldByName("ZI_FIN")->SetAsInteger(xZi2);
        SkipDataCh2 = false;
    }
    RefacIntervale2();
}

void TDBPerisabil::ComutaTipSezon()
{
    if (!Perisabil2->Active() || Perisabil2->IsEmpty())
        return;
    if (Perisabil2->State() != dsEdit && Perisabil2->State() != dsInsert)
        Perisabil2->Edit();
    // A value of 1 becomes 2 and anything else becomes 1, so an unexpected value also returns to
    // the normal pair.
    Perisabil2->FieldByName("TIPSEZON")->SetAsInteger(I(Perisabil2, "TIPSEZON") == 1 ? 2 : 1);
}

// The expiry check ---------------------------------------------------------------------------------------

namespace
{
using TCache = std::map<int64_t, std::pair<int64_t, int64_t>>;

// The safety days (indirect, direct) of the objects written into TMP_MANEVRA, for the month of Data.
TCache GetCash(TQlvSQLConnection *c, TDateTime Data)
{
    TCache r;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT N.CODOBIECT, P.NRZILE, P.NRZILEDIR FROM <owner>.NARTOBJ N "
                 "INNER JOIN TMP_MANEVRA M ON M.CODUNIC = N.CODOBIECT "
                 "INNER JOIN <owner>.PERISABIL1 P ON P.CODPERISABIL = N.CODPERISABIL "
                 "WHERE COALESCE(N.CODPERISABIL, 0) > 0 AND " +
                 IntToStr(int64_t(MonthOf(Data))) + " BETWEEN P.LUNA_INI AND P.LUNA_FIN");
    q.Open();
    for (; !q.Eof(); q.Next())
        r.emplace(q.Fields(0)->AsLargeInt(), std::make_pair(q.Fields(1)->AsLargeInt(), q.Fields(2)->AsLargeInt()));
    return r;
}

int64_t GetModServire(TQlvSQLConnection *c, int64_t CodAgenda)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    q.SetSQLText("SELECT ModServire FROM <OWNER>.NAGENDA A WHERE A.CodAgenda = " + IntToStr(CodAgenda));
    q.Open();
    // An agenda entry that is not found gives 0, which ValidareTG treats as direct distribution.
    return q.Eof() ? 0 : q.Fields(0)->AsLargeInt();
}
} // namespace

bool ValidareTG(TDataSet *tbl, TDataSet *TermTbl, TDateTime DataRef, int64_t CodAgenda)
{
    TKConst *k = NVLKConst(nullptr);
    const int64_t constanta = k ? k->GetConstObj("ValidareTG", true)->AsInteger() : 0;
    if (constanta == 0 || constanta == 2)
        return true;
    TQlvSQLConnection *c = NVLConnection(nullptr);
    const int64_t modServire = GetModServire(c, CodAgenda);
    const bool cuTermen = TermTbl && TermTbl->FindField("TERMEN");

    TCache cache;
    std::map<int64_t, TDateTime> termene;
    if (!cuTermen)
    {
        // The object codes must be in place before GetCash, whose query joins on TMP_MANEVRA.
        // Without delivery dates one month applies to the whole document, so a single load serves
        // all lines.
        SetCoduriFiltru(tbl, "CodObiect", tfAll, false, {}, c);
        cache = GetCash(c, DataRef);
    }
    else
        for (TermTbl->First(); !TermTbl->Eof(); TermTbl->Next())
            termene.emplace(TermTbl->FieldByName("CodObiect")->AsLargeInt(),
                            TermTbl->FieldByName("TERMEN")->AsDateTime());

    bool rezultat = true;
    TField *fObj = tbl->FieldByName("CodObiect");
    TField *fTG = tbl->FieldByName("TG");
    // Both this loop and the one over TermTbl move the caller's cursor and leave it at the end.
    for (tbl->First(); !tbl->Eof(); tbl->Next())
    {
        const double tg = fTG->IsNull() ? 0 : double(fTG->AsDateTime());
        if (tg <= 0)
            continue;
        const int64_t obj = fObj->AsLargeInt();
        double ref = double(DataRef);
        if (cuTermen)
        {
            auto t = termene.find(obj);
            // With delivery dates in use, an object without one gets 0 and its line is skipped;
            // DataRef does not step in for it.
            ref = t == termene.end() ? 0 : double(t->second);
            if (ref > 0)
            {
                // Delivery dates may fall in different months, and the month selects the interval,
                // so the days are loaded again for this line.
                SetCoduriFiltru(tbl, "CodObiect", tfSingle, false, {}, c);
                cache = GetCash(c, TDateTime(ref));
            }
        }
        if (ref <= 0)
            continue;
        auto z = cache.find(obj);
        if (z == cache.end())
            continue;
        const int64_t zile = modServire == 1 ? z->second.first : z->second.second;
        // Dates count in days, so the limit itself is accepted: with a reference of 10 June and 30
        // days, an expiry on 10 July passes and one on 9 July fails.
        if (tg < ref + double(zile))
        {
            const bool avert = constanta == 3;
            // The constant does not change during the call, so a later line cannot turn a refusal
            // into acceptance. The loop goes on, and each failing line gets its own message.
            rezultat = avert;
            qlvdata::ShowMessage(Format("Depasire interval de siguranta pentru data expirarii##%s", {GetDenObiectEXT(obj)}),
                                 avert ? "Atentie" : "Eroare",
                                 avert ? qlvdata::TMsgDlgKind::Warning : qlvdata::TMsgDlgKind::Error);
        }
    }
    return rezultat;
}
