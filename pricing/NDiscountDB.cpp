// Discount criteria edited through their working tables.
#include "pricing/NDiscountDB.h"

#include "session/ConstGlobals.h"
#include "tools/DetailDate.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"

#include <cmath>
#include <map>
#include <memory>
#include <vector>

// The constructor does not set this pointer; the destructor clears it if it still points to the
// module being destroyed.
TDiscountDB *DiscountDB = nullptr;

namespace
{
void Eroare(const String &Msg)
{
    qlvdata::ShowMessage(Msg, "Eroare", qlvdata::TMsgDlgKind::Error);
}

void PostPending(TDataSet *d)
{
    if (d && d->Active() && (d->State() == dsEdit || d->State() == dsInsert))
        d->Post();
}

// A connection of another class becomes null in the cast, and NVLConnection decides what to use
// then.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

// Every row of a table, its filter left aside.
std::unique_ptr<TMemTable> Toate(TDataSet *t)
{
    auto c = std::make_unique<TMemTable>(nullptr);
    // A separate cursor lets callers walk the rows without moving the visible table, whose scroll
    // events would refilter the tables below it.
    c->CloneCursor(*t, true);
    return c;
}

// The document's subunit wins when it is 2 or more; with 0 or 1 the session's subunit is used.
int64_t SubunitContext()
{
    return g_SubunitateDoc >= 2 ? g_SubunitateDoc : g_Subunitate();
}

// Amounts in the interval texts always read with a point.
String Suma2(double v)
{
    // The settings are copied, so the changed separator stays local to this call.
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    return FormatFloat("0.00", v, fs);
}

// The mask is written into the SQL, so the result does not depend on the server's date format: 1
// March gives a text starting with 01.03.
String DataSql(TDateTime d)
{
    return "TO_DATE('" + FormatDateTime("dd.mm.yyyy", d) + "','DD.MM.YYYY')";
}

// An empty filter text switches filtering off, so all rows show. A closed table is skipped.
void SetFiltru(TDataSet *t, const String &f)
{
    if (!t->Active())
        return;
    t->SetFilter(f);
    t->SetFiltered(!f.isEmpty());
}

// Common setup for the tables under CriteriiDisc. The module owns the table, and edits stay in
// cached updates.
TQlvDBDetailTable *Detail(TDiscountDB *m, TQlvDBMasterTable *master, const char *name, const char *table,
                          const char *key)
{
    auto *d = new TQlvDBDetailTable(m);
    d->SetName(name);
    d->SetTableName(table);
    d->UpdateOptions().KeyFields = key;
    d->SetCachedUpdates(true);
    d->SetMasterTable(master);
    // The index name is cleared before each open; the tables that sort by an index define and name
    // it again in AfterOpen.
    d->BeforeOpen = [](TDataSet *t) { t->SetIndexName(String()); };
    return d;
}
} // namespace

// Wires the working tables and the views. A criterion holds periods (CriteriiDisc1), a period
// holds discounts, and a discount holds intervals, articles and exceptions. All are details of
// CriteriiDisc, so the lower levels are kept in step by filters: moving or posting on a period
// refilters the discounts, and doing so on a discount refilters its three tables. New rows must
// receive the parent's code, or they would fall outside these filters.
TDiscountDB::TDiscountDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DiscountDB");
    CriteriiDisc = new TQlvDBMasterTable(this);
    CriteriiDisc->SetName("CriteriiDisc");
    CriteriiDisc->SetTableName("TMP_CRITERIIDISC");
    CriteriiDisc->UpdateOptions().KeyFields = "CODCRITERIU";
    CriteriiDisc->SetCachedUpdates(true);
    CriteriiDisc->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    CriteriiDisc->OnValidatePost = [this](TObject *s, bool &c) { CriteriiDiscValidatePost(s, c); };
    CriteriiDisc->OnNewRecord = [this](TDataSet *) { CriteriiDiscNewRecord(); };
    CriteriiDisc->BeforeOpen = [](TDataSet *t) { t->SetIndexName(String()); };
    CriteriiDisc->BeforeNetRefresh = [this](TObject *)
    {
        // the package serves discount (0) or loyalty-point (1) criteria
        if (TQlvSQLConnection *c = NVLConnection(Qlv32_MainSQLConnection))
            c->ExecuteDirect("BEGIN <PERFORM> PKG_CRITERIIDISCOUNT.SET_ISPUNCTAJ(" + IntToStr(Tag()) + "); END;");
    };

    CriteriiDisc1 = Detail(this, CriteriiDisc, "CriteriiDisc1", "TMP_CRITERIIDISC1", "CODCRITERIU1");
    Discount = Detail(this, CriteriiDisc, "Discount", "TMP_DISCOUNT", "CODDISCOUNT");
    DiscInterval = Detail(this, CriteriiDisc, "DiscInterval", "TMP_DISCINTERVAL", "CODDISCINTERVAL");
    DiscArt = Detail(this, CriteriiDisc, "DiscArt", "TMP_DISCART", "CODDISCART");
    DiscExceptii = Detail(this, CriteriiDisc, "DiscExceptii", "TMP_DISCEXCEPTII", "CODDISCEXCEPTII");
    NPARTDISC = Detail(this, CriteriiDisc, "NPARTDISC", "TMP_NPARTDISC2", "CODPARTDISC");

    CriteriiDisc->AfterOpen = [this](TDataSet *)
    {
        // The old helper goes first, since a table can be opened again while one exists; deleting
        // null does nothing.
        delete DetailDATEObj;
        DetailDATEObj = new TDetailDate(CriteriiDisc1);
    };
    CriteriiDisc->AfterClose = [this](TDataSet *)
    {
        delete DetailDATEObj;
        DetailDATEObj = nullptr;
    };

    CriteriiDisc1->AfterOpen = [this](TDataSet *t)
    {
        t->IndexDefs().Add("SubunitDataSt", "Subunitatea;DataStart");
        t->SetIndexName("SubunitDataSt");
        t->FieldByName("DATASTART")->SetEditMask("99/99/9999");
        t->FieldByName("DATAEND")->SetEditMask("99/99/9999");
    };
    CriteriiDisc1->OnNewRecord = [this](TDataSet *) { CriteriiDisc1NewRecord(); };
    // a period gets its code as it is inserted: the discounts follow it once it is written too
    CriteriiDisc1->AfterScroll = [this](TDataSet *) { FiltreazaDiscount(); };
    CriteriiDisc1->AfterPost = [this](TDataSet *) { FiltreazaDiscount(); };
    // With CodClonare set, a new period is filled at once with copies of that period's discounts.
    // FInCopiere keeps a running copy from starting another.
    CriteriiDisc1->AfterInsert = [this](TDataSet *t)
    {
        if (CodClonare != 0 && !FInCopiere)
            CopiazaPerioada(t->Fields(0)->AsLargeInt());
    };
    // Discount is filtered on the current period, so emptying what it shows removes only this
    // period's rows. Each Delete fires Discount's own BeforeDelete, which removes the rows one
    // level lower.
    CriteriiDisc1->BeforeDelete = [this](TDataSet *)
    {
        // the period's discounts go with it
        while (Discount->Active() && !Discount->IsEmpty())
            Discount->Delete();
    };

    Discount->OnNewRecord = [this](TDataSet *) { DiscountNewRecord(); };
    Discount->BeforeInsert = [this](TDataSet *)
    {
        // A discount needs a period to point at, so an empty table gets one first. A period still
        // being inserted counts as present, otherwise a second one would be added.
        if (CriteriiDisc1->Active() && CriteriiDisc1->IsEmpty() && CriteriiDisc1->State() != dsInsert)
        {
            CriteriiDisc1->Append();
            CriteriiDisc1->Post();
        }
    };
    Discount->AfterScroll = [this](TDataSet *) { FiltreazaPeDiscount(); };
    Discount->AfterPost = [this](TDataSet *) { FiltreazaPeDiscount(); };
    // Relies on the filters set by FiltreazaPeDiscount: the three tables show only this discount's
    // rows, so emptying them touches no other discount.
    Discount->BeforeDelete = [this](TDataSet *)
    {
        for (TDataSet *d : {static_cast<TDataSet *>(DiscInterval), static_cast<TDataSet *>(DiscArt),
                            static_cast<TDataSet *>(DiscExceptii)})
            while (d->Active() && !d->IsEmpty())
                d->Delete();
    };

    DiscInterval->AfterOpen = [](TDataSet *t)
    {
        // Sorting by lower limit within a discount also gives GetStringIntervale its order, as it
        // takes over this index.
        t->IndexDefs().Add("Intervale", "CodDiscount;LimInf;LimSup");
        t->SetIndexName("Intervale");
    };
    DiscArt->AfterOpen = [](TDataSet *t)
    {
        t->IndexDefs().Add("DenObiect", "DenObiect");
        t->SetIndexName("DenObiect");
    };
    // Links a new row to the current discount; without the code the row would not pass the
    // CODDISCOUNT filter.
    auto peDiscount = [this](TDataSet *t)
    {
        if (Discount->Active() && !Discount->IsEmpty())
            t->FieldByName("CODDISCOUNT")->SetAsLargeInt(Discount->FieldByName("CODDISCOUNT")->AsLargeInt());
    };
    DiscInterval->OnNewRecord = peDiscount;
    DiscExceptii->OnNewRecord = peDiscount;
    DiscArt->OnNewRecord = [this, peDiscount](TDataSet *t)
    {
        peDiscount(t);
        // Articles carry the period's code as well as the discount's.
        if (CriteriiDisc1->Active() && !CriteriiDisc1->IsEmpty())
            t->FieldByName("CODCRITERIU1")->SetAsLargeInt(CriteriiDisc1->Fields(0)->AsLargeInt());
    };
    // The discount must exist before the article row does, because peDiscount copies its code
    // while the new row is being set up.
    DiscArt->BeforeInsert = [this](TDataSet *) { AsiguraDiscount(); };
    DiscExceptii->BeforeInsert = [this](TDataSet *) { AsiguraDiscount(); };

    // Settings shared by the views: all of them edit through CriteriiDisc and differ in caption,
    // columns, query and permitted actions.
    auto view = [this](const char *name, const char *caption, TQlvDBEditMode modes)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = "PKG_CRITERIIDISCOUNT";
        v->PermissionName = "DISCOUNT";
        v->InfoDecodeTable = "CRITERIIDISC";
        v->ViewMode = vmQuery;
        v->SetEditMode(modes);
        v->SetTable(CriteriiDisc);
        return v;
    };
    const TQlvDBEditMode toate = {eoAdd, eoView, eoEdit, eoDelete};
    ViewMare = view("ViewMare", "Criterii discounturi / majorari", toate);
    ViewMare->Detailed = true;
    ViewMare->Columns = {{"DENCRITERIU", "Denumire criterii"}, {"DATASTART", "Valabil.de la"}, {"PROCENT", "%Discount"}};
    ViewMare->SQLFiltered = true;
    ViewMare->OnCustomizeSqlText = [this](TObject *) { ViewMareCustomizeSqlText(ViewMare, false); };
    ViewMarePuncte = view("ViewMarePuncte", "Puncte acordate clientilor", toate);
    ViewMarePuncte->Detailed = true;
    ViewMarePuncte->Columns = {{"DENCRITERIU", "Denumire criterii"}, {"DATASTART", "Valabil.de la"}, {"PROCENT", "Puncte"}};
    ViewMarePuncte->SQLFiltered = true;
    ViewMarePuncte->OnCustomizeSqlText = [this](TObject *) { ViewMareCustomizeSqlText(ViewMarePuncte, true); };
    ViewMic = view("ViewMic", "Criterii discount", toate);
    ViewMic->Columns = {{"DENCRITERIU", "Criterii discount"}};
    ViewMic->SQL()->SetText(" SELECT * FROM " + V_CRITERIIDISC() + " a_pg");
    ViewMicToate = view("ViewMicToate", "Criterii discount", toate);
    ViewMicToate->Columns = {{"DENCRITERIU", "Criterii discount"}};
    ViewMicToate->SQL()->SetText(" SELECT * FROM <OWNER>.CRITERIIDISC");
    ViewMicPart = view("ViewMicPart", "Criterii discount", {eoView});
    ViewMicPart->Columns = {{"DENCRITERIU", "Criterii discount"}};
    ViewMicPart->OnCustomizeSqlText = [this](TObject *) { ViewMicPartCustomizeSqlText(ViewMicPart); };
    // The texts are built once here, so the views have a query before their first customize event;
    // that event rebuilds them with the month, subunit or partner then current.
    ViewMareCustomizeSqlText(ViewMare, false);
    ViewMareCustomizeSqlText(ViewMarePuncte, true);
    ViewMicPartCustomizeSqlText(ViewMicPart);
}

TDiscountDB::~TDiscountDB()
{
    delete DetailDATEObj;
    DetailDATEObj = nullptr;
    if (DiscountDB == this)
        DiscountDB = nullptr;
}

TQlvDBModule *TDiscountDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDiscountDB(AOwner, UseSQLConnection);
}

// Tag 1 means loyalty points. The same number is sent to the server package before a refresh, so
// screen and server agree on the mode.
bool TDiscountDB::ModPuncte() const
{
    return Tag() == 1;
}

// On PostgreSQL an inline query takes the place of the view. It returns only criteria with codes
// above 20, treats a null PUNCTE as a discount and is wrapped in brackets so that callers can add
// an alias.
String TDiscountDB::V_CRITERIIDISC()
{
    if (!Quelvar_POSTGRES)
        return "<OWNER>.V_CRITERIIDISC";
    return "(SELECT CODCRITERIU,DENCRITERIU,OFFINVOICE,COALESCE(PUNCTE, 0) AS PUNCTE, CASE WHEN COALESCE(PUNCTE, 0) = 1 "
           "THEN 'Puncte' ELSE 'Discount' END AS TIPDISC \nFROM <OWNER>.CRITERIIDISC WHERE CODCRITERIU > 20)";
}

// Reads the stored table, not the working one, so unsaved edits do not show. Takes the first row
// returned, or 0 when the discount has no interval.
double TDiscountDB::GetProcentDiscount(int64_t CodDiscount)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    q.SetSQLText("SELECT procent\nFROM <owner>.discinterval\nWHERE CodDiscount = " + IntToStr(CodDiscount));
    q.Open();
    return q.Eof() ? 0.0 : q.Fields(0)->AsFloat();
}

bool TDiscountDB::CriteriuPredefinit()
{
    if (!CriteriiDisc->Active() || CriteriiDisc->IsEmpty())
        return false;
    const int64_t c = CriteriiDisc->Fields(0)->AsLargeInt();
    // Predefined criteria have codes 3 to 10.
    return c > 2 && c < 11;
}

// Describes a discount's intervals in words. For a predefined criterion, limits 100 and 500 with
// percent -5 give "intre 100.00 ... 500.00 Discount 5.00 %", and a null upper limit gives a
// "peste" line. Points use the same lines with "puncte". Other discount criteria return the first
// interval's percent alone, without limits.
String TDiscountDB::GetStringIntervale(int64_t CodDiscount)
{
    if (!DiscInterval->Active())
        return String();
    const bool predefinit = CriteriuPredefinit(), puncte = ModPuncte();
    auto suma = [&](double procent)
    {
        const String nr = (predefinit ? String() : String("  ")) + Suma2(std::fabs(procent));
        if (puncte)
            return " " + nr + " puncte";
        // The sign picks the word, negative for a discount and otherwise a markup, so the number
        // itself is shown without sign.
        return (procent < 0 ? String(" Discount ") : String(" Majorare ")) + nr + " %";
    };
    auto t = std::make_unique<TMemTable>(nullptr);
    // The filter goes on a clone, leaving the grid's own filter and position alone.
    t->CloneCursor(*DiscInterval, true);
    t->SetIndexName(DiscInterval->IndexName());
    SetFiltru(t.get(), "CodDiscount = " + IntToStr(CodDiscount));
    String s;
    for (t->First(); !t->Eof(); t->Next())
    {
        const double procent = t->FieldByName("PROCENT")->AsFloat();
        if (!predefinit && !puncte)
            return suma(procent);
        TField *sup = t->FieldByName("LIMSUP");
        const String inf = Suma2(t->FieldByName("LIMINF")->AsFloat());
        if (!sup->IsNull())
            s += "intre " + inf + " ... " + Suma2(sup->AsFloat()) + suma(procent) + "\n";
        else
            s += "peste " + inf + suma(procent) + "\n";
    }
    return s;
}

// Fills the flags with 0 so that no later read meets a null there, sets the points flag from the
// mode and adds the first period. If the firm has no initial month, no period is added.
void TDiscountDB::CriteriiDiscNewRecord()
{
    for (int i = 2; i <= 7; ++i)
        CriteriiDisc->Fields(i)->SetAsInteger(0);
    CriteriiDisc->Fields(8)->SetAsInteger(0);
    CriteriiDisc->Fields(10)->SetAsInteger(0);
    CriteriiDisc->Fields(12)->SetAsInteger(0);
    // the module's mode decides, whatever the server's session last served
    CriteriiDisc->Fields(13)->SetAsInteger(ModPuncte() ? 1 : 0);
    // the first period starts in the firm's first month
    if (CriteriiDisc1->Active() && g_AnLuna)
    {
        const TAnLuna initial = g_AnLuna->Initial();
        if (initial.IsSet())
        {
            CriteriiDisc1->Append();
            CriteriiDisc1->Fields(2)->SetAsDateTime(EncodeDate(initial.An, initial.Luna, 1));
            CriteriiDisc1->Post();
        }
    }
}

void TDiscountDB::CriteriiDisc1NewRecord()
{
    CriteriiDisc1->Fields(3)->SetAsLargeInt(SubunitContext());
}

void TDiscountDB::DiscountNewRecord()
{
    const int64_t sub = SubunitContext();
    Discount->Fields(2)->SetAsLargeInt(sub);
    // Field 3 is the period code that FiltreazaDiscount filters on; without it the new discount
    // would vanish from view once posted.
    if (CriteriiDisc1->Active() && !CriteriiDisc1->IsEmpty())
        Discount->Fields(3)->SetAsLargeInt(CriteriiDisc1->Fields(0)->AsLargeInt());
    // Site type 0 is the undefined type, which CriteriiDiscValidatePost allows only on its own for
    // criteria covering every article.
    Discount->Fields(4)->SetAsInteger(0);
    Discount->Fields(6)->SetAsString(GetDenSubunit(sub));
}

// Called before an article or exception is inserted. A discount being typed is posted first and so
// counts; only an empty table gets a new row.
void TDiscountDB::AsiguraDiscount()
{
    PostPending(Discount);
    if (Discount->Active() && Discount->IsEmpty())
    {
        Discount->Append();
        Discount->Post();
    }
}

// Shows the discounts of the current period. Without a period the filter asks for code 0 rather
// than being switched off, which would show the discounts of all periods. It does nothing during a
// copy, when CopiazaPerioada sets the filters itself.
void TDiscountDB::FiltreazaDiscount()
{
    if (!CriteriiDisc1->Active() || FInCopiere)
        return;
    SetFiltru(Discount, CriteriiDisc1->IsEmpty() ? String("CODCRITERIU1 = 0")
                                                 : "CODCRITERIU1 = " + IntToStr(CriteriiDisc1->Fields(0)->AsLargeInt()));
    // Called directly, so the lower tables follow even if the new filter raises no scroll event on
    // Discount.
    FiltreazaPeDiscount();
}

// Narrows intervals, articles and exceptions to the current discount, or to code 0 when there is
// none.
void TDiscountDB::FiltreazaPeDiscount()
{
    if (!Discount->Active() || FInCopiere)
        return;
    const String f = "CODDISCOUNT = " + IntToStr(Discount->IsEmpty() ? 0 : Discount->Fields(0)->AsLargeInt());
    SetFiltru(DiscInterval, f);
    SetFiltru(DiscArt, f);
    SetFiltru(DiscExceptii, f);
}

// Copies the discounts of period CodClonare to the new period in two steps: everything is read
// into memory first, then written. Writing while reading would add rows to the same tables the
// loops are walking.
void TDiscountDB::CopiazaPerioada(int64_t CodPerioadaNoua)
{
    auto d = Toate(Discount);
    auto iv = Toate(DiscInterval);
    auto art = Toate(DiscArt);
    // memory copies of the period's discounts with their intervals and articles
    struct Copie
    {
        std::vector<Variant> disc;
        std::vector<std::vector<Variant>> intervale, articole;
    };
    std::vector<Copie> copii;
    // Takes the values from a given column on. The columns before it hold the row's own key and
    // its links, which must differ in the copy: 4 are skipped for a discount, 2 for an interval or
    // article.
    auto rand = [](TDataSet *t, int from)
    {
        std::vector<Variant> r;
        for (int i = from; i < t->FieldCount(); ++i)
            r.push_back(t->Fields(i)->Value());
        return r;
    };
    for (d->First(); !d->Eof(); d->Next())
    {
        if (d->Fields(3)->AsLargeInt() != CodClonare)
            continue;
        Copie c;
        c.disc = rand(d.get(), 4);
        const int64_t cod = d->Fields(0)->AsLargeInt();
        for (iv->First(); !iv->Eof(); iv->Next())
            if (iv->Fields(1)->AsLargeInt() == cod)
                c.intervale.push_back(rand(iv.get(), 2));
        for (art->First(); !art->Eof(); art->Next())
            if (art->Fields(1)->AsLargeInt() == cod)
                c.articole.push_back(rand(art.get(), 2));
        copii.push_back(std::move(c));
    }
    // Leaves before any control is disabled, so there is nothing to restore.
    if (copii.empty())
        return;
    // the new period is still being typed: the copies point at its code
    FInCopiere = true;
    // the grids stay still while the copies go in, and come back whatever happens
    for (TDataSet *t : {static_cast<TDataSet *>(Discount), static_cast<TDataSet *>(DiscInterval),
                        static_cast<TDataSet *>(DiscArt)})
        t->DisableControls();
    auto restore = [this]
    {
        // The flag must drop before FiltreazaDiscount is called, since that method returns at once
        // while a copy is running.
        FInCopiere = false;
        for (TDataSet *t : {static_cast<TDataSet *>(Discount), static_cast<TDataSet *>(DiscInterval),
                            static_cast<TDataSet *>(DiscArt)})
            t->EnableControls();
        FiltreazaDiscount();
    };
    try
    {
        // The filter moves to the new period so that the appended discounts stay visible and
        // current after their Post.
        SetFiltru(Discount, "CODCRITERIU1 = " + IntToStr(CodPerioadaNoua));
        for (const Copie &c : copii)
        {
            // Append runs DiscountNewRecord, which sets the subunit and the period link; the
            // copied values then overwrite the columns from 4 on.
            Discount->Append();
            for (size_t i = 0; i < c.disc.size(); ++i)
                Discount->Fields(int(4 + i))->SetValue(c.disc[i]);
            Discount->Post();
            // The copy's own code links its intervals and articles to it.
            const int64_t cod = Discount->Fields(0)->AsLargeInt();
            auto scrie = [&](TDataSet *t, const std::vector<std::vector<Variant>> &rows)
            {
                SetFiltru(t, "CODDISCOUNT = " + IntToStr(cod));
                for (const auto &r : rows)
                {
                    t->Append();
                    t->FieldByName("CODDISCOUNT")->SetAsLargeInt(cod);
                    for (size_t i = 0; i < r.size(); ++i)
                        t->Fields(int(2 + i))->SetValue(r[i]);
                    // Set after the copied values, because those may include the source period's
                    // code.
                    if (t == DiscArt)
                        t->FieldByName("CODCRITERIU1")->SetAsLargeInt(CodPerioadaNoua);
                    t->Post();
                }
            };
            scrie(DiscInterval, c.intervale);
            scrie(DiscArt, c.articole);
        }
    }
    catch (...)
    {
        // Controls and filters come back before the error goes on to the caller.
        restore();
        throw;
    }
    restore();
}

// Refuses by default: CanPost turns true only at the end, so every early return blocks the post.
// Pending detail rows are written first, because the checks read the tables through clones.
void TDiscountDB::CriteriiDiscValidatePost(TObject *, bool &CanPost)
{
    CanPost = false;
    if (CriteriiDisc->Fields(1)->AsString().trimmed().isEmpty())
    {
        Eroare("Introdu denumire criteriu");
        return;
    }
    PostPending(CriteriiDisc1);
    PostPending(Discount);
    PostPending(DiscInterval);
    PostPending(DiscArt);
    PostPending(DiscExceptii);
    PostPending(NPARTDISC);
    // Unfiltered clones are needed here: the visible Discount table holds only the current
    // period's rows, while the check covers every period.
    auto perioade = Toate(CriteriiDisc1);
    auto discounturi = Toate(Discount);
    for (perioade->First(); !perioade->Eof(); perioade->Next())
    {
        TField *start = perioade->Fields(2);
        // A missing start date is refused just like one at or before day zero.
        if (start->IsNull() || start->AsDateTime().Value() <= 0)
        {
            Eroare("Data start interval prea mica.");
            return;
        }
        // The site type rules below apply only to criteria covering every article, value 3 in this
        // field.
        if (CriteriiDisc->Fields(7)->AsInteger() != 3)
            continue;
        // every article: one percent per site type, and the undefined type alone
        std::map<int64_t, int> tipuri;
        const int64_t per = perioade->Fields(0)->AsLargeInt();
        for (discounturi->First(); !discounturi->Eof(); discounturi->Next())
            if (discounturi->Fields(3)->AsLargeInt() == per)
                ++tipuri[discounturi->Fields(4)->AsLargeInt()];
        // One row of type 0 passes; type 0 together with type 4, or two rows of type 0, is
        // refused. count comes first because tipuri[0] would insert an entry that was not there.
        if (tipuri.count(0) && (tipuri[0] > 1 || tipuri.size() > 1))
        {
            Eroare("La criteriile valabile pentru toate articolele # daca folosesti tip sediu \"nedefinit\" nu este "
                   "permisa decat introducerea unui singur procent de discount");
            return;
        }
        // Types 3 and 4 with one row each pass; two rows of type 3 do not.
        for (const auto &t : tipuri)
            if (t.second > 1)
            {
                Eroare("La criteriile valabile pentru toate articolele # nu ai voie sa selectezi acelasi tip de sediu "
                       "pentru mai multe procente de discount");
                return;
            }
    }
    CanPost = true;
}

// Builds the main list: one row per criterion, with the period in force at the reference date for
// the session's subunit. The left join keeps criteria that have no such period, with an empty date
// and percent.
void TDiscountDB::ViewMareCustomizeSqlText(TQlvDBDataViewInfo *v, bool Puncte)
{
    // the reference date: today, or the edge of the working month nearest to it
    const TDateTime azi = Date();
    TDateTime ref = azi;
    const TAnLuna l = fg_AnLuna_Lucru();
    if (l.IsSet())
    {
        int an, luna, zi;
        DecodeDate(azi, an, luna, zi);
        // Counted as months so that it compares with Cod(). If today is 15 May, a working month of
        // March gives 31 March, July gives 1 July, and May gives today.
        const int32_t cur = an * 12 + luna;
        if (l.Cod() < cur)
            ref = EncodeDate(l.An, l.Luna, DaysInAMonth(l.An, l.Luna));
        else if (l.Cod() > cur)
            ref = EncodeDate(l.An, l.Luna, 1);
    }
    const String sub = IntToStr(g_Subunitate());
    // The period is the latest one started by the reference date, the higher code winning a tie.
    // The percent is the largest among the intervals of that period's highest discount code.
    const String s =
        "SELECT * FROM (SELECT C.CODCRITERIU, C.DENCRITERIU, P.DATASTART, "
        "(SELECT MAX(I.PROCENT) FROM <OWNER>.DISCINTERVAL I WHERE I.CODDISCOUNT = "
        "(SELECT MAX(D.CODDISCOUNT) FROM <OWNER>.DISCOUNT D WHERE D.CODCRITERIU1 = P.CODCRITERIU1 AND D.SUBUNITATEA = " +
        sub +
        ")) AS PROCENT "
        "FROM <OWNER>.CRITERIIDISC C LEFT JOIN <OWNER>.CRITERIIDISC1 P ON P.CODCRITERIU1 = "
        "(SELECT P1.CODCRITERIU1 FROM <OWNER>.CRITERIIDISC1 P1 WHERE P1.CODCRITERIU = C.CODCRITERIU AND P1.SUBUNITATEA = " +
        sub + " AND P1.DATASTART <= " + DataSql(ref) +
        " ORDER BY P1.DATASTART DESC, P1.CODCRITERIU1 DESC LIMIT 1)"
        " WHERE COALESCE(C.PUNCTE, 0)= " +
        (Puncte ? "1" : "0") + " ) a_PG";
    // The same query serves twice: narrowed to one key for a single row, and with the caller's
    // filter for the list.
    v->SQLFilteredByPK()->SetText(s + " where CODCRITERIU=<pk_code>");
    v->SQL()->SetText(s + "\n <where_filter>");
}

// Lists the discounts a partner may receive: those of criteria assigned to CodPart, plus those of
// criteria assigned to no partner at all. A criterion assigned only to other partners appears in
// neither half.
void TDiscountDB::ViewMicPartCustomizeSqlText(TQlvDBDataViewInfo *v)
{
    const int64_t sub = g_Subunitate();
    // A subunit of 2 or more is matched exactly; below that, the subunits listed in
    // TMP_SUBUNITDEDICATE count.
    const String subunit = sub >= 2 ? " = " + IntToStr(sub) : String(" IN (SELECT CODSUBUNIT FROM TMP_SUBUNITDEDICATE)");
    // DataRef applies when it is set, otherwise today.
    const String data = DataSql(DataRef.Value() > 0 ? DataRef : Date());
    // The half shared by both queries; only the partner condition differs. It keeps criteria with
    // codes above 20 and the requested OffInvoice value, and for each subunit the latest period
    // started by the date.
    auto parte = [&](const String &parteneri)
    {
        return "SELECT D.CODDISCOUNT, C.DENCRITERIU, CL.DEN_CLASEDISC FROM <OWNER>.DISCOUNT D "
               "JOIN <OWNER>.CRITERIIDISC C ON C.CODCRITERIU = D.CODCRITERIU "
               "JOIN <OWNER>.CRITERIIDISC1 P ON P.CODCRITERIU1 = D.CODCRITERIU1 "
               "LEFT JOIN <OWNER>.NCLASEDISC CL ON CL.CODCLASEDISC = C.CLASA "
               "WHERE C.CODCRITERIU > 20 AND COALESCE(C.OFFINVOICE, 0) = " +
               IntToStr(OffInvoice) + " AND D.SUBUNITATEA" + subunit + " AND P.SUBUNITATEA" + subunit +
               " AND P.DATASTART = (SELECT MAX(P2.DATASTART) FROM <OWNER>.CRITERIIDISC1 P2 WHERE P2.CODCRITERIU = "
               "C.CODCRITERIU AND P2.SUBUNITATEA = P.SUBUNITATEA AND P2.DATASTART <= " +
               data + ") AND " + parteneri;
    };
    v->SQL()->SetText("SELECT DISTINCT * FROM (" +
                      parte("EXISTS (SELECT 1 FROM <OWNER>.NPARTDISC N WHERE N.CODCATEGDISC = C.CODCRITERIU AND "
                            "N.CODPART = " +
                            IntToStr(CodPart) + ")") +
                      " UNION ALL " +
                      parte("NOT EXISTS (SELECT 1 FROM <OWNER>.NPARTDISC N WHERE N.CODCATEGDISC = C.CODCRITERIU)") +
                      " ) a_PG");
}
