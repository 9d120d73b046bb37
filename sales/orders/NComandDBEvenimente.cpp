// The orders module: the events of the lines and of the tables hanging off them, computations on the current order,
// opening an order from a code and the colours of the order views.
#include "sales/orders/NComandDB.h"

#include "documents/DeschideDoc.h"
#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "nomenclatures/ArticoleDB.h"
#include "pricing/DiscUnit.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"

namespace
{
// Writes a whole number into the field at a zero-based position. The callers address columns by
// number, so their code depends on the column order of the dataset and breaks silently when a
// column is inserted before the one meant.
void SetInt(TDataSet *d, int pos, int64_t v)
{
    d->Fields(pos)->SetAsLargeInt(v);
}

// True for a row being changed and for one being added. The computations use it to decide whether
// a pending row must be posted first and whether Edit has to be called at all.
bool InEditare(const TDataSet *d)
{
    return d->State() == dsEdit || d->State() == dsInsert;
}

// Sets a display format by position and ignores a position past the last field, so a dataset with
// fewer columns still opens: position 34 on a dataset of 30 fields does nothing.
void Format(TDataSet *d, int pos, const char *f)
{
    if (pos < d->FieldCount())
        d->Fields(pos)->SetDisplayFormat(f);
}

// Defines an index only when its name is not there yet. It is called from AfterOpen handlers,
// which run at each opening, and a second Add would define the same name twice.
void Index(TDataSet *d, const String &Nume, const String &Campuri)
{
    if (d->IndexDefs().IndexOf(Nume) < 0)
        d->IndexDefs().Add(Nume, Campuri);
}

// Appends and posts one extension row tied to the order or to a line by its position 1.
void RandExtensie(TQlvDBDetailTable *t)
{
    // A missing or closed extension table is skipped without an error, so the order line itself
    // can still be inserted.
    if (!t || !t->Active())
        return;
    // Append fires the table's OnNewRecord, wired in LegaEvenimente, and that handler writes the
    // owner's key at position 1. Without that wiring the row would be posted with no link to its
    // line.
    t->Append();
    t->Post();
}
} // namespace

// Connects the events of the order tables. The tables must exist before the call, since the
// pointers and the results of Detaliu are used unchecked. The handlers capture the module itself,
// so they may run only while it lives.
void TComandDB::LegaEvenimente()
{
    Semnal = [] { MessageBeep(0); };
    Comand1->AfterInsert = [this](TDataSet *d) { Comand1AfterInsert(d); };
    Comand1->AfterDelete = [this](TDataSet *d) { Comand1AfterDelete(d); };
    // The index name is dropped before opening and chosen again in Comand1AfterOpen, once the
    // definition is known to exist. The same pair of handlers is repeated on the other indexed
    // tables below.
    Comand1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Comand1->AfterOpen = [this](TDataSet *d) { Comand1AfterOpen(d); };
    // the window's discount engine keeps a clone of the lines: released before a refresh, made again after
    Comand1->BeforeRefresh = [this](TDataSet *)
    {
        // The hook may be unset or may return null, for instance with no window open; in both
        // cases the refresh goes on without touching a clone.
        if (TDiscountObj *o = DiscountFereastra ? DiscountFereastra() : nullptr)
            o->ElibereazaClona();
    };
    Comand1->AfterRefresh = [this](TDataSet *)
    {
        if (TDiscountObj *o = DiscountFereastra ? DiscountFereastra() : nullptr)
            o->CreazaClona();
    };

    LivrTot->OnNewRecord = [this](TDataSet *d) { LivrTotNewRecord(d); };
    LivrTotMat->OnNewRecord = [this](TDataSet *d) { LivrTotMatNewRecord(d); };
    Livr1Mat->OnNewRecord = [this](TDataSet *d) { Livr1MatNewRecord(d); };
    LivrTotMat->BeforeDelete = [this](TDataSet *d)
    {
        // The parent's key is read while the row still exists, then the filter narrows Livr1Mat to
        // that parent's rows and the loop deletes the current one until none is left. Each
        // deletion also passes through Livr1BeforeDelete.
        Livr1Mat->SetFilter("CodLivrTot = " + IntToStr(d->Fields(0)->AsLargeInt()));
        Livr1Mat->SetFiltered(true);
        while (!Livr1Mat->IsEmpty())
            Livr1Mat->Delete();
    };
    Livr1Mat->BeforeDelete = [this](TDataSet *d) { Livr1BeforeDelete(d); };
    for (TQlvDBDetailTable *t : {LivrTot, LivrTotMat})
    {
        t->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
        t->AfterOpen = [](TDataSet *d)
        {
            Format(d, 5, "#,##0.#####");
            // The definition has to come before SetIndexName, which selects an index by name. Rows
            // are then ordered by CodLivr and, inside it, by IndexMaster.
            Index(d, "Ordinea", "CodLivr;IndexMaster");
            d->SetIndexName("Ordinea");
        };
    }
    for (TQlvDBDetailTable *t : {CmdProdMat, CmdProdMan})
        t->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    CmdProdMat->AfterOpen = [this](TDataSet *d)
    {
        for (int p : {3, 5, 23, 24, 25, 32, 33, 34})
            Format(d, p, "#,##0.#####");
        Format(d, 4, "#,##0.###");
        Index(d, "CodCmdProdMat", "CodCmdProdMat");
        Index(d, "IndexLocal", "Tip;IndexLocal");
        d->SetIndexName("IndexLocal");
        // The clone gets its order by field names, separately from the table's own index. It can
        // be null, hence the test before use.
        if (TMemTable *c = CmdProdMat->Clone())
            c->SetIndexFieldNames("Tip;IndexLocal");
    };
    CmdProdMan->AfterOpen = [this](TDataSet *d)
    {
        d->FieldByName("OraStart")->SetEditMask("99:99");
        d->FieldByName("DataStart")->SetEditMask("99.99.9999");
        Index(d, "NrOp", "NrOp;Detalii");
        d->SetIndexName("NrOp");
        if (TMemTable *c = CmdProdMan->Clone())
            c->SetIndexFieldNames("NrOp;Detalii");
    };
    Comand2->OnNewRecord = [this](TDataSet *d) { Comand2NewRecord(d); };
    Comand2->BeforeDelete = [this](TDataSet *d) { Comand2BeforeDelete(d); };
    Comand3->OnNewRecord = [this](TDataSet *d) { Comand3NewRecord(d); };
    Comand3->AfterOpen = [](TDataSet *d)
    {
        d->FieldByName("Data")->SetDisplayFormat("dd.mm.yyyy hh:nn");
        d->FieldByName("DataStart")->SetDisplayFormat("dd.mm.yyyy hh:nn");
        d->FieldByName("Tarif")->SetDisplayFormat("#,##0.##");
        d->FieldByName("Valoare")->SetDisplayFormat("#,##0.##");
        d->FieldByName("Durata")->SetDisplayFormat("#,##0");
    };
    Comand4->AfterOpen = [](TDataSet *d)
    {
        Format(d, 3, "dd.mm.yyyy hh:nn");
        Format(d, 4, "dd.mm.yyyy hh:nn");
        Format(d, 8, "#,##0.##");
    };
    Detaliu("TermeneCmd")->AfterOpen = [](TDataSet *d)
    {
        Format(d, 5, "#,##0.###");
        Format(d, 3, "#,##0.###");
    };
    CMDAprobari->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    CMDAprobari->AfterOpen = [](TDataSet *d)
    {
        Index(d, "Nivel", "Nivel");
        d->SetIndexName("Nivel");
    };
    RAC_REZ->AfterOpen = [](TDataSet *d)
    {
        for (const char *f : {"DataFact", "Expira_Card"})
        {
            d->FieldByName(f)->SetDisplayFormat("DD.MM.YYYY");
            d->FieldByName(f)->SetEditMask("99/99/9999");
        }
        for (const char *f : {"DataStart", "DataStop", "DataPred"})
        {
            d->FieldByName(f)->SetDisplayFormat("DD.MM.YYYY,hh:mm");
            d->FieldByName(f)->SetEditMask("99/99/9999.00:00");
        }
    };
    NParcCom->AfterOpen = [](TDataSet *d)
    {
        for (const char *f : {"KMBORD", "Distanta", "kmgarantie"})
            d->FieldByName(f)->SetDisplayFormat("#,##0");
        for (const char *f : {"dataautrep", "datagarantie", "DATAINCHIDERII"})
            d->FieldByName(f)->SetEditMask("99/99/9999");
    };
    // The default closing date is today plus a number of days from a constant, as dates count in
    // days: with 30 in the constant, a row added on 1 March gets 31 March.
    NParcCom->OnNewRecord = [this](TDataSet *d)
    { d->FieldByName("DATAINCHIDERII")->SetAsDateTime(double(Date()) + double(Constanta("ComSATermenLiv"))); };
    // A new packing row copies the first two fields of the current order header, so the header
    // must already stand on the right order.
    PACKING->OnNewRecord = [this](TDataSet *d)
    {
        SetInt(d, 1, ComandTable->Fields(0)->AsLargeInt());
        SetInt(d, 2, ComandTable->Fields(1)->AsLargeInt());
    };
    Detaliu("PACKING1")->OnNewRecord = [this](TDataSet *d) { SetInt(d, 1, PACKING->Fields(0)->AsLargeInt()); };
    for (const char *n : {"AvarieCaroserie1", "AvarieCaroserie2"})
    {
        TQlvDBDetailTable *t = Detaliu(n);
        // The table's Tag keeps which of the two it is, 2 for a name ending in "2" and 1
        // otherwise, and each new row copies it to position 3. The pointer is captured by value
        // because the local variable ends with each turn of the loop.
        t->SetTag(String(n).endsWith("2") ? 2 : 1);
        t->OnNewRecord = [t](TDataSet *d) { SetInt(d, 3, t->Tag()); };
    }
    // extension rows: position 1 ties them to the order or to the current line
    for (const char *n : {"ComandC", "COMANDF", "COMANDG", "ComandI", "ComandL", "COMANDRAC", "COMANDSA", "CMDSUBEXT"})
        Detaliu(n)->OnNewRecord = [this](TDataSet *d) { SetInt(d, 1, ComandTable->Fields(0)->AsLargeInt()); };
    // The key is taken from the line that is current when the row is appended. Comand1AfterInsert
    // relies on this when it creates the extension row through RandExtensie.
    for (const char *n :
         {"ComandC1", "COMANDF1", "COMANDG1", "ComandI1", "COMANDL1", "ComandRAC1", "COMANDSA1", "CMDSUBEXT1"})
        Detaliu(n)->OnNewRecord = [this](TDataSet *d) { SetInt(d, 1, Comand1->Fields(0)->AsLargeInt()); };
}

// Adds at most one extension row for the new line, chosen by the order family and, for client
// orders, by the header's position 36. A client order with 0 there can get a ComandC1 row, with 5
// a COMANDL1 row. Each case also needs its NeedExtensie flag; otherwise nothing is added.
void TComandDB::Comand1AfterInsert(TDataSet *)
{
    const int32_t fam = Familie();
    const int64_t disp = ComandTable->Fields(36)->AsLargeInt();
    if (fam == tipcmd::Client && disp == 0 && NeedExtensieComandC1)
        RandExtensie(ComandC1);
    else if (fam == tipcmd::Client && disp > 0 && NeedExtensieComandL1)
        RandExtensie(COMANDL1);
    else if (fam == tipcmd::Rezervare && NeedExtensieComandRAC1)
        RandExtensie(ComandRAC1);
    else if (fam == tipcmd::Interna && NeedExtensieComandI1)
        RandExtensie(ComandI1);
}

// The guarantee is summed from the lines, so removing one from a reservation makes the stored sum
// stale until it is computed again.
void TComandDB::Comand1AfterDelete(TDataSet *)
{
    if (Familie() == tipcmd::Rezervare)
        CalcGarantieRezervare();
}

void TComandDB::Comand1AfterOpen(TDataSet *d)
{
    // Reservations show hours and minutes at positions 58 and 11; the other families work there
    // with the date alone.
    if (Familie() == tipcmd::Rezervare)
    {
        for (int p : {58, 11})
        {
            d->Fields(p)->SetDisplayFormat("DD.MM.YYYY,hh:nn");
            d->Fields(p)->SetEditMask("99/99/9999.99");
        }
    }
    else
    {
        for (int p : {58, 11})
            d->Fields(p)->SetEditMask("99/99/9999");
    }
    for (int p : {54, 29})
        d->Fields(p)->SetEditMask("99/99/9999");
    Format(d, 66, "#,##0.###");
    Format(d, 102, "#,##0.##");
    Format(d, 101, "#,##0.##");
    for (int p : {14, 6, 7})
        Format(d, p, "#,##0.#####");
    // Internal orders show at most three decimals at position 5 and the others up to six: 1.23456
    // appears as 1.235 or as 1.23456. Only the display changes, not the stored value.
    Format(d, 5, Familie() == tipcmd::Interna ? "#,##0.###" : "#,##0.######");
    Index(d, "IndexLocal", "IndexLocal");
    Index(d, "CodComanda1", "CodComanda1");
    d->SetIndexName("IndexLocal");
    // The clone is ordered by the line's key, while the table on screen follows IndexLocal. The
    // computations below walk the clone, so the two orders do not disturb each other.
    if (TMemTable *c = Comand1->Clone())
        c->SetIndexFieldNames("CodComanda1");
}

void TComandDB::LivrTotNewRecord(TDataSet *d)
{
    for (int p : {7, 6, 14, 42})
        SetInt(d, p, 0);
    d->Fields(13)->SetAsString("?\r?");
}

void TComandDB::LivrTotMatNewRecord(TDataSet *d)
{
    for (int p : {7, 6, 14})
        SetInt(d, p, 0);
    d->Fields(13)->SetAsString("?\r?");
    SetInt(d, 11, 1);
}

// Two values pass from the current LivrTotMat row to its new child, so the parent must be
// positioned before the child is added. They go as variants, with no conversion to a fixed type.
void TComandDB::Livr1MatNewRecord(TDataSet *d)
{
    d->Fields(51)->SetAsVariant(LivrTotMat->Fields(31)->AsVariant());
    d->Fields(52)->SetAsVariant(LivrTotMat->Fields(32)->AsVariant());
}

void TComandDB::Comand2NewRecord(TDataSet *d)
{
    SetInt(d, 5, 0);
}

void TComandDB::Comand2BeforeDelete(TDataSet *)
{
    // Empties the rows Comand3 currently shows, from the last to the first, before their parent in
    // Comand2 goes; the loop ends only when none is left.
    Comand3->Last();
    while (!Comand3->IsEmpty())
    {
        Comand3->Last();
        Comand3->Delete();
    }
}

void TComandDB::Comand3NewRecord(TDataSet *d)
{
    // Links the new row to the current Comand2 row by its key, so Comand2 must be on the intended
    // parent.
    SetInt(d, 1, Comand2->Fields(0)->AsLargeInt());
    SetInt(d, 6, 0);
    SetInt(d, 7, 0);
}

// ---- computations on the current order

double TComandDB::GetValoareComanda()
{
    // Stays null unless the ModulCereale constant is 1 and the partner's fiscal code begins with
    // RO. Null means that no line is exempted from the tax factor below.
    std::unique_ptr<TQlvDBSQLTable> d394;
    if (Constanta("ModulCereale") == 1)
    {
        const String cf = UpperCase(
            Trim(GetDenumire(ComandTable->Fields(22)->AsLargeInt(), "Cod_CodFiscal", "CodFiscal", "NPARTCODFISC")));
        if (cf.startsWith("RO"))
        {
            // The query joins the articles to TMP_MANEVRA, so it depends on that table's content
            // at the moment it opens; the call that takes the lines' CODOBIECT values therefore
            // comes first.
            SetCoduriFiltru(Comand1, "CODOBIECT", tfAll, false);
            d394 = std::make_unique<TQlvDBSQLTable>(nullptr);
            d394->SetConnection(NVLConnection(nullptr));
            d394->SetSQLText("SELECT CODOBIECT, O.CODD394\nFROM <OWNER>.NARTOBJ O, <OWNER>.TMP_MANEVRA M\n"
                             "WHERE M.CODUNIC = O.CODOBIECT");
            d394->Open();
        }
    }
    // A pending row is posted so that its values are among those read through the clone. This
    // happens even when the method then returns 0.
    if (InEditare(Comand1))
        Comand1->Post();
    // Zero here means "not computed": the sum is made only for client orders with LimitaCredCMD2
    // equal to 1.
    if (Familie() != tipcmd::Client || LimitaCredCMD2 != 1)
        return 0;
    double v = 0;
    TMemTable *c = Comand1->Clone();
    for (c->First(); !c->Eof(); c->Next())
    {
        // A coefficient of 0 counts as 1, so it does not wipe out the line. With 10 and 5 at
        // positions 16 and 7 and 19 at position 68, the line adds 1 * 10 * 5 * 1.19 = 59.5. If its
        // article has a non-blank CODD394 the tax factor is 1 and it adds 50.
        double coef = c->Fields(17)->AsFloat();
        if (coef == 0)
            coef = 1;
        double tva = 1 + c->Fields(68)->AsFloat() / 100;
        if (d394 && d394->Locate("CODOBIECT", Variant(static_cast<long long>(c->Fields(3)->AsLargeInt()))) &&
            !Trim(d394->FieldByName("CODD394")->AsString()).isEmpty())
            tva = 1;
        v += coef * c->Fields(16)->AsFloat() * c->Fields(7)->AsFloat() * tva;
    }
    return v;
}

void TComandDB::CalcGarantieRezervare()
{
    // Sums position 28 of the lines, with two article groups given by constants. Take groups 10
    // and 20 and lines of 100 in group 10, 50 in group 20 and 200 in group 30: only the first two
    // count, making 150, and the presence of group 20 doubles it to 300. With no line in group 10,
    // all the lines count.
    const int64_t s = Constanta("RAC_SCDW"), k = Constanta("RAC_CASCO");
    TMemTable *c = Comand1->Clone();
    auto grupa = [c](int64_t g) { return Trim(c->Fields(85)->AsString()) == IntToStr(g); };
    double g = 0;
    if (s + k == 0)
    {
        for (c->First(); !c->Eof(); c->Next())
            g += c->Fields(28)->AsFloat();
    }
    else
    {
        // Whether a line counts depends on the whole order, so a first pass must look for the two
        // groups before the second one adds anything.
        bool areS = false, areK = false;
        for (c->First(); !c->Eof(); c->Next())
        {
            areS = areS || grupa(s);
            areK = areK || grupa(k);
        }
        for (c->First(); !c->Eof(); c->Next())
            if (!areS || grupa(s) || grupa(k))
                g += c->Fields(28)->AsFloat();
        if (areK)
            g *= 2;
    }
    if (!RAC_REZ->Active() || RAC_REZ->IsEmpty())
        return;
    // If the reservation is already being edited, the sum is only put into the pending row, and
    // posting stays with whoever began the edit. Otherwise the row is opened and posted here.
    const bool edit = !InEditare(RAC_REZ);
    if (edit)
        RAC_REZ->Edit();
    RAC_REZ->Fields(11)->SetAsFloat(g);
    if (edit)
        RAC_REZ->Post();
}

void TComandDB::ActualizeazaDenLaPart()
{
    Comand1->DisableControls();
    // The destructor turns the controls back on at any exit, including an exception thrown while a
    // line is posted; without it the grid could stay frozen.
    struct TReactiveaza
    {
        TDataSet *t;
        ~TReactiveaza() { t->EnableControls(); }
    } reactiveaza{Comand1};
    // The partner comes from the header once; each line then gets the name that partner uses for
    // its article. The walk moves the table's own cursor, not a clone's, because the lines are
    // written.
    const int64_t part = ComandTable->Fields(9)->AsLargeInt();
    for (Comand1->First(); !Comand1->Eof(); Comand1->Next())
    {
        if (!InEditare(Comand1))
            Comand1->Edit();
        Comand1->Fields(111)->SetAsString(GetDenLaPartener(Comand1->Fields(3)->AsLargeInt(), part));
        Comand1->Post();
    }
}

// ---- opening an order, colours, browse formats

void TComandDB::ShowRecord(int64_t Cod, const String &FldName)
{
    TQlvSQLConnection *c = NVLConnection(nullptr);
    if (Pos("1", FldName) > 0)
        Cod = SQLNumar(c, "SELECT CODCOMANDA FROM <OWNER>.COMANDA1 WHERE CODCOMANDA1 = :c",
                       [Cod](TQlvDBSQLTable &q) { q.ParamByName("c").SetAsLargeInt(Cod); });
    // The order's document type is read from the database because the edit form is opened by code
    // and type together.
    const int64_t tip = SQLNumar(c, "SELECT TIPDOC FROM <OWNER>.COMANDA WHERE CODCOMANDA = :c",
                                 [Cod](TQlvDBSQLTable &q) { q.ParamByName("c").SetAsLargeInt(Cod); });
    DeschideEditForm(nullptr, Cod, int32_t(tip));
}

namespace
{
// Holds a pointer to the global colour, so one loop can read the present value and store the new
// one.
struct TCuloareView
{
    const char *Titlu, *Cheie;
    int32_t *Valoare;
};

void AlegeCulori(const std::function<int32_t(int32_t, const String &)> &Alege, std::initializer_list<TCuloareView> l)
{
    // SkipColors is off while the colours are chosen and goes back to its former value through the
    // destructor, even if a choice throws.
    const bool vechi = SkipColors;
    struct TReface
    {
        bool v;
        ~TReface() { SkipColors = v; }
    } reface{vechi};
    SkipColors = false;
    // The choices are gathered first and stored only after the last one, so an exception on the
    // third colour leaves all the globals and the settings file as they were.
    std::vector<int32_t> alese;
    for (const TCuloareView &c : l)
        alese.push_back(Alege(*c.Valoare, c.Titlu));
    size_t i = 0;
    for (const TCuloareView &c : l)
    {
        *c.Valoare = alese[i++];
        WriteDefaultInt("CMDColors", c.Cheie, *c.Valoare, "Defaults.Ini");
    }
}
} // namespace

void TComandDB::CuloriView(TObject *)
{
    AlegeCulori(AlegeCuloare, {{"Comenzi nefacturate", "Nefact", &clCmdNefact},
                               {"Comenzi facturate partial", "Partial", &clCmdPartial},
                               {"Comenzi facturate", "Facturat", &clCmdFact},
                               {"Comenzi anulate/inchise", "Anulat", &clCmdAnulat}});
}

void TComandDB::CuloriViewProd(TObject *)
{
    AlegeCulori(AlegeCuloare, {{"Comenzi nepredate", "Nepred", &clCmdIntNP},
                               {"Comenzi predate partial", "PredPartial", &clCmdIntPP},
                               {"Comenzi predate total", "PredTotal", &clCmdIntPT}});
}

void TComandDB::ViewMareCBeforeShowSearch(TObject *, TDataSet *DataSet)
{
    // Two decimals are always shown and a third only when there is one: 1234.5 appears as
    // 1,234.50. A view without the field is left alone.
    if (TField *f = DataSet ? DataSet->FindField("Valoare") : nullptr)
        f->SetDisplayFormat("#,##0.00#");
}

// This handler and the three below differ only in the extension table they name; they share the
// CMDEXT_ prefix.
void TComandDB::AddColConfigComandC(TObject *Sender)
{
    AddColConfigInView(dynamic_cast<TComponent *>(Sender), "COMANDC", "CMDEXT_");
}

void TComandDB::AddColConfigComandF(TObject *Sender)
{
    AddColConfigInView(dynamic_cast<TComponent *>(Sender), "COMANDF", "CMDEXT_");
}

void TComandDB::AddColConfigComandG(TObject *Sender)
{
    AddColConfigInView(dynamic_cast<TComponent *>(Sender), "COMANDG", "CMDEXT_");
}

void TComandDB::AddColConfigComandI(TObject *Sender)
{
    AddColConfigInView(dynamic_cast<TComponent *>(Sender), "COMANDI", "CMDEXT_");
}
