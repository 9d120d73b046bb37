// Business partners: the data module, its defaults, save check, deletion check and code generation.
#include "nomenclatures/NPartDB.h"

#include "documents/DeschideDoc.h"
#include "documents/JurnDocs.h"
#include "nomenclatures/NAgendaDB.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsProc.h"
#include "tools/QlvToolsStari.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <algorithm>
#include <set>

TDBPart *DBPart = nullptr;
int64_t PART_CURENT = 0;
int64_t Part_Curent_CF = 0;
int64_t Part_Curent_Locatii = 0;

namespace
{
// The cast gives null when the module's connection is of another class, and NVLConnection then
// decides what to return. The result can still be tested for null, as the constructor does before
// its first query.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

void Mesaj(const String &Msg, const String &Titlu, qlvdata::TMsgDlgKind Kind = qlvdata::TMsgDlgKind::Warning)
{
    qlvdata::ShowMessage(Msg, Titlu, Kind);
}

// Shows the message, then leaves through the exception that Abort raises, so code after a call
// does not run. NPartTableBeforeNetDelete relies on this to stop a deletion; an early return in
// place of Abort would let it go on.
[[noreturn]] void Refuza(const String &Msg, const String &Titlu,
                         qlvdata::TMsgDlgKind Kind = qlvdata::TMsgDlgKind::Warning)
{
    Mesaj(Msg, Titlu, Kind);
    Abort();
}

// A firm constant read without messages; 0 or empty when the firm has none.
int64_t KI(const char *Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->GetConstObj(Simbol, true)->AsInteger() : 0;
}
String KS(const char *Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->GetConstObj(Simbol, true)->AsString() : String();
}

String Cod(int64_t v)
{
    return IntToStr(v);
}

// Reads m->NPartTable as the master, so the constructor has to create that table before the first
// call. The detail is owned by the module and keeps its edits cached, like the master does.
TQlvDBDetailTable *Detail(TDBPart *m, const char *name, const char *table, const char *key)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(name);
    t->SetTableName(table);
    t->UpdateOptions().KeyFields = key;
    t->SetCachedUpdates(true);
    t->SetMasterTable(m->NPartTable);
    return t;
}

// Copies the columns at the positions from the one-row set to the current row of the table.
void CopiazaPozitii(TDataSet *Prior, TDataSet *Next, TDataSet *Tabela, std::initializer_list<int> Pozitii)
{
    // A set serves as the source when it is open and holds exactly one row, and Prior wins over
    // Next. With Prior empty and Next holding one row, Next is copied; with two rows in each,
    // nothing is copied and the table stays untouched.
    TDataSet *src = Prior && Prior->Active() && Prior->RecordCount() == 1 ? Prior
                    : Next && Next->Active() && Next->RecordCount() == 1 ? Next
                                                                          : nullptr;
    if (!src)
        return;
    src->First();
    TryToEdit(Tabela);
    // The same position is read and written, so both sets need the same column order. A position
    // beyond the end of either set is skipped.
    for (int i : Pozitii)
        if (i < Tabela->FieldCount() && i < src->FieldCount())
            Tabela->Fields(i)->SetValue(src->Fields(i)->Value());
    TryToPost(Tabela);
}
} // namespace

TDBPart::TDBPart(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBPart");
    NPartTable = new TQlvDBMasterTable(this);
    NPartTable->SetName("NPartTable");
    NPartTable->SetTableName("TMP_NPART");
    NPartTable->UpdateOptions().KeyFields = "CODPART";
    NPartTable->SetClearTempsName("EMPTY_TEMPTABLES");
    NPartTable->SetCachedUpdates(true);
    NPartTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Works over the same temporary table as the NAgenda detail below, but as a master of its own:
    // here a location is edited by itself, there as part of the partner's card.
    AgendaTable = new TQlvDBMasterTable(this);
    AgendaTable->SetName("AgendaTable");
    AgendaTable->SetTableName("TMP_NAgenda");
    AgendaTable->UpdateOptions().KeyFields = "CODAGENDA";
    AgendaTable->SetClearTempsName("EMPTY_TEMPTABLES");

    NPart1 = Detail(this, "NPart1", "TMP_NPART1", "CODNPART1");
    NPart1CRM = Detail(this, "NPart1CRM", "TMP_NPART1CRM", "CODPART1CRM");
    NPartB = Detail(this, "NPartB", "TMP_NPARTB", "CODPARTB");
    NPartTR = Detail(this, "NPartTR", "TMP_NPARTTR", "CODPARTTR");
    NPartTr_Lnk = Detail(this, "NPartTr_Lnk", "TMP_NPARTTR_LNK", "CODPARTTRLNK");
    NPartTr_Lnk1 = Detail(this, "NPartTr_Lnk1", "TMP_NPARTTR_LNK1", "CODPARTTRLNK1");
    NAgenda = Detail(this, "NAgenda", "TMP_NAGENDA", "CODAGENDA");
    Nagenda1 = Detail(this, "Nagenda1", "TMP_NAGENDA1", "CODAGENDA1");
    NPersCont = Detail(this, "NPersCont", "TMP_NPERSCONTACT", "CODPERSC");
    NPartDisc = Detail(this, "NPartDisc", "TMP_NPARTDISC", "CODPARTDISC");
    NPartCodFisc = Detail(this, "NPartCodFisc", "TMP_NPARTCODFISC", "CODPARTCODFISC");
    NPartLstClase = Detail(this, "NPartLstClase", "TMP_NPARTLSTCLASE", "CODNPARTLSTCLASE");
    NPartConcurenti = Detail(this, "NPartConcurenti", "TMP_NPARTCONCURENTI", "CODNPARTCONCURENTI");
    NPartOportunitati = Detail(this, "NPartOportunitati", "TMP_NPARTOPORTUNITATI", "CODNPARTOPORTUNITATI");
    NPartActivit = Detail(this, "NPartActivit", "TMP_NPARTACTIVIT", "CODNPARTACTIVIT");
    NPartDomAct = Detail(this, "NPartDomAct", "TMP_NPARTDOMACT", "CODNPARTDOMACT");
    NPartSubunit = Detail(this, "NPartSubunit", "TMP_NPARTSUBUNIT", "CODNPARTSUBUNIT");

    // rows added in the card get keys below 0 until the save gives them their own: the rows that hang on them
    // (a location's monthly records, an assignment's locations, a CRM record's details) follow by that key
    auto cheie = [this](TQlvDBDetailTable *t, int pozitie)
    {
        // The earlier handler is captured before this one replaces it, and it runs after the key
        // is set, so it can already read the key. Handlers further down that call prev(d) without
        // a null test depend on cheie having been applied to their table first.
        t->OnNewRecord = [this, t, pozitie, prev = t->OnNewRecord](TDataSet *d)
        {
            d->Fields(pozitie)->SetAsLargeInt(CheieTemporara());
            if (prev)
                prev(d);
        };
    };

    NPartTable->OnNewRecord = [this](TDataSet *d) { NPartTableNewRecord(d); };
    NPartTable->OnValidatePost = [this](TObject *s, bool &c) { NPartTableValidatePost(s, c); };
    NPartTable->BeforeNetDelete = [this](TObject *s) { NPartTableBeforeNetDelete(s); };
    NPartTable->BeforeNetEdit = [this](TObject *s) { NPartTableBeforeNetEdit(s); };
    NPartTable->AfterNetPost = [this](TObject *s) { NPartTableAfterNetPost(s); };
    NPartTable->AfterNetCancel = [this](TObject *s) { NPartTableAfterNetCancel(s); };
    NPartTable->AfterOpen = [](TDataSet *d)
    {
        for (const char *f : {"DATANASTERE", "DATAADAUGARII", "EXPIRAREAUTORIZ"})
            if (TField *x = d->FindField(f))
                x->SetEditMask("99.99.9999");
        // The guard covers the highest position used below, 30, so both formats are set or neither
        // is.
        if (d->FieldCount() > 30)
        {
            d->Fields(28)->SetDisplayFormat("#,##0.00");
            d->Fields(30)->SetDisplayFormat("#,##0");
        }
    };

    // monthly records of the partner
    NPart1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    // The helper object is built again at each open and dropped at close. Handlers that can run
    // while the table is closed therefore test NPart1_DetailObj before using it.
    NPart1->AfterOpen = [this](TDataSet *d)
    {
        IndexAnLuna(d, NPart1->Clone());
        NPart1_DetailObj = std::make_unique<TDetailAnLuna>(NPart1);
        NPart1_DetailObj->AddDirty({2}, {4});
        NPart1_DetailObj->OnAddNewMonthRecord = [this](TDataSet *a, TDataSet *b) { DescriereLunaraNoua(a, b); };
    };
    NPart1->AfterClose = [this](TDataSet *) { NPart1_DetailObj.reset(); };
    NPart1->OnNewRecord = [this](TDataSet *d) { NPart1NewRecord(d); };
    NPart1->AfterInsert = [this](TDataSet *d) { NPart1AfterInsert(d); };
    NPart1->AfterPost = [this](TDataSet *)
    {
        if (NPart1_DetailObj)
            NPart1_DetailObj->CompleteazaCampuriAdaugate();
    };

    // CRM periods
    NPart1CRM->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    NPart1CRM->AfterOpen = [](TDataSet *d)
    {
        // The definition is added once; a later open finds it and just selects it. BeforeOpen
        // clears the index name, so the table does not open with an index selected.
        if (d->IndexDefs().IndexOf("DataStart") < 0)
            d->IndexDefs().Add("DataStart", "DataStart");
        d->SetIndexName("DataStart");
        for (const char *f : {"DATASTART", "DATAEND"})
            if (TField *x = d->FindField(f))
                x->SetEditMask("99/99/9999");
    };
    cheie(NPart1CRM, 0);
    NPart1CRM->OnNewRecord = [this, prev = NPart1CRM->OnNewRecord](TDataSet *d)
    {
        prev(d);
        d->FieldByName("CODPART")->SetValue(NPartTable->FieldByName("CODPART")->Value());
    };
    NPart1CRM->AfterInsert = [this](TDataSet *d)
    {
        // Gives the first CRM period its start; later periods get none from this handler.
        // EncodeDate needs a month of at least 1, so for year 2024 and month 0 DATASTART becomes 1
        // January 2024 while LUNASTART keeps the 0.
        if (NPart1CRM->RecordCount() <= 1)
        {
            const TAnLuna l = LunaRandNou(true);
            d->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(l.An, std::max(1, l.Luna), 1));
            d->FieldByName("ANSTART")->SetAsInteger(l.An);
            d->FieldByName("LUNASTART")->SetAsInteger(l.Luna);
        }
    };
    NPart1CRM->BeforeDelete = [this](TDataSet *d) { NPart1CRMBeforeDelete(d); };

    // locations and their monthly records
    NAgenda->BeforeInsert = [this](TDataSet *d)
    {
        // Read before the insert, because afterwards the current row is the new one.
        // NAgendaNewRecord puts this locality on the new location; it is 0 when there was no row
        // to take it from.
        OldLocalit = d->Active() && !d->IsEmpty() ? d->FieldByName("CODLOCALIT")->AsLargeInt() : 0;
    };
    cheie(NAgenda, 0);
    NAgenda->OnNewRecord = [this, prev = NAgenda->OnNewRecord](TDataSet *d)
    {
        prev(d);
        NAgendaNewRecord(d);
    };
    // Keeps the monthly records in step with the current location. The clone is a cursor with a
    // filter of its own, so it gets the same condition. With no location the condition uses 0, the
    // same code that Nagenda1AfterInsert gives to a monthly record added then.
    NAgenda->AfterScroll = [this](TDataSet *d)
    {
        const String f = "CodAgenda = " + Cod(d->IsEmpty() ? 0 : d->FieldByName("CODAGENDA")->AsLargeInt());
        if (Nagenda1->Active())
        {
            Nagenda1->SetFilter(f);
            Nagenda1->SetFiltered(true);
            if (TMemTable *k = Nagenda1->Clone())
            {
                k->SetFilter(f);
                k->SetFiltered(true);
            }
        }
        if (NAgenda1_DetailObj)
            NAgenda1_DetailObj->CompleteazaCampuriAdaugate();
    };
    // Removes the location's monthly records before the location itself, which would otherwise
    // leave them without an owner. The filter is lifted for the scan and its former state restored
    // at the end.
    NAgenda->BeforeDelete = [this](TDataSet *d)
    {
        if (!Nagenda1->Active())
            return;
        const int64_t cod = d->FieldByName("CODAGENDA")->AsLargeInt();
        const bool f = Nagenda1->Filtered();
        Nagenda1->SetFiltered(false);
        // Next is called just when the row stays, since Delete already leaves the cursor on the
        // following row. For records of locations 7, 7, 9 and a deletion of 7, a Next after each
        // Delete would skip the second 7.
        for (Nagenda1->First(); !Nagenda1->Eof();)
            if (Nagenda1->FieldByName("CODAGENDA")->AsLargeInt() == cod)
                Nagenda1->Delete();
            else
                Nagenda1->Next();
        Nagenda1->SetFiltered(f);
    };
    Nagenda1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Nagenda1->AfterOpen = [this](TDataSet *d)
    {
        IndexAnLuna(d, Nagenda1->Clone());
        // This helper works over a table that holds the records of several locations, so it also
        // gets a filter callback that narrows its temporary cursor to the current one. The
        // partner's own monthly helper needs no such callback.
        NAgenda1_DetailObj = std::make_unique<TDetailAnLuna>(Nagenda1);
        NAgenda1_DetailObj->OnAddNewMonthRecord = [this](TDataSet *a, TDataSet *b) { DescriereLunaraSediuNoua(a, b); };
        NAgenda1_DetailObj->OnFilterTemporaryCursor = [this](TDataSet *x) { FilterNAgenda1TempTable(x); };
    };
    Nagenda1->AfterClose = [this](TDataSet *) { NAgenda1_DetailObj.reset(); };
    Nagenda1->AfterInsert = [this](TDataSet *d) { Nagenda1AfterInsert(d); };
    Nagenda1->AfterPost = [this](TDataSet *)
    {
        if (NAgenda1_DetailObj)
            NAgenda1_DetailObj->CompleteazaCampuriAdaugate();
    };

    // delegates, assignments, contacts, discounts, fiscal codes, CRM details
    cheie(NPartTR, 0);
    NPartTR->OnNewRecord = [this, prev = NPartTR->OnNewRecord](TDataSet *d)
    {
        prev(d);
        NPartTRNewRecord(d);
    };
    NPartTR->AfterOpen = [](TDataSet *d)
    {
        if (TField *x = d->FindField("DataDoc"))
            x->SetEditMask("99.99.9999");
    };
    cheie(NPartTr_Lnk, 0);
    NPartTr_Lnk->OnNewRecord = [prev = NPartTr_Lnk->OnNewRecord](TDataSet *d)
    {
        prev(d);
        d->Fields(3)->SetAsInteger(0);
    };
    // Shows the locations of the current assignment, matched on the key at position 0. That key
    // may still be a temporary one, so rows added before the save are found too.
    NPartTr_Lnk->AfterScroll = [this](TDataSet *d)
    {
        if (!NPartTr_Lnk1->Active())
            return;
        NPartTr_Lnk1->SetFilter("CodPartTrLnk = " + Cod(d->IsEmpty() ? 0 : d->Fields(0)->AsLargeInt()));
        NPartTr_Lnk1->SetFiltered(true);
    };
    cheie(NPartTr_Lnk1, 0);
    NPartTr_Lnk1->OnNewRecord = [this, prev = NPartTr_Lnk1->OnNewRecord](TDataSet *d)
    {
        prev(d);
        // Ties the row to the assignment that is current at this moment, by its temporary or final
        // key.
        d->Fields(1)->SetValue(NPartTr_Lnk->Fields(0)->Value());
    };
    cheie(NPersCont, 0);
    // Runs before each post, edits included, so whatever TIP a contact row held is replaced by 1.
    NPersCont->BeforePost = [](TDataSet *d) { d->FieldByName("TIP")->SetAsInteger(1); };
    NPersCont->AfterOpen = [](TDataSet *d)
    {
        if (TField *x = d->FindField("DATANASTERE"))
            x->SetEditMask("99.99.9999");
    };
    cheie(NPartDisc, 0);
    NPartDisc->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    NPartDisc->AfterOpen = [this](TDataSet *d)
    {
        // The table and its clone each keep their own index choice, so both are set to the same
        // order. The clone may be null and is then passed over.
        for (TDataSet *x : {d, static_cast<TDataSet *>(NPartDisc->Clone())})
        {
            if (!x)
                continue;
            if (x->IndexDefs().IndexOf("IndexLocal") < 0)
                x->IndexDefs().Add("IndexLocal", "IndexLocal");
            x->SetIndexName("IndexLocal");
        }
    };
    NPartDisc->OnNewRecord = [this, prev = NPartDisc->OnNewRecord](TDataSet *d)
    {
        prev(d);
        // Puts the new discount after the existing ones.
        d->FieldByName("IndexLocal")->SetAsInteger(MaxIndexLocal(NPartDisc, "IndexLocal"));
    };
    // Marks the first row of a list with 1 at position 3 and later rows with 0. The count is taken
    // before the new row is posted, so it is 0 for the first one. It chains to the handler already
    // installed, so the temporary key from cheie is still given.
    auto principal = [](TQlvDBDetailTable *t)
    {
        t->OnNewRecord = [t, prev = t->OnNewRecord](TDataSet *d)
        {
            if (prev)
                prev(d);
            d->Fields(3)->SetAsInteger(t->RecordCount() == 0 ? 1 : 0);
        };
    };
    cheie(NPartCodFisc, 0);
    principal(NPartCodFisc);
    cheie(NPartOportunitati, 0);
    principal(NPartOportunitati);
    cheie(NPartLstClase, 0);
    // These rows belong to a CRM period, so each new one takes the key of the period that is
    // current in NPart1CRM. The partner's code is added as well where the table has such a column.
    for (TQlvDBDetailTable *t : {NPartConcurenti, NPartActivit, NPartDomAct})
    {
        cheie(t, 0);
        t->OnNewRecord = [this, prev = t->OnNewRecord](TDataSet *d)
        {
            prev(d);
            d->FieldByName("CODPART1CRM")->SetValue(NPart1CRM->FieldByName("CODPART1CRM")->Value());
            if (TField *p = d->FindField("CODPART"))
                p->SetValue(NPartTable->FieldByName("CODPART")->Value());
        };
    }
    cheie(NPartSubunit, 0);
    NPartSubunit->OnNewRecord = [this, prev = NPartSubunit->OnNewRecord](TDataSet *d)
    {
        prev(d);
        // For a subunit code of 2 or more the row is filled in at once: code 3 gives position 2
        // the value 3 and position 1 the partner. Below 2, neither column is set here.
        if (g_Subunitate() >= 2)
        {
            d->Fields(2)->SetAsLargeInt(g_Subunitate());
            d->Fields(1)->SetValue(NPartTable->FieldByName("CODPART")->Value());
        }
    };
    cheie(NPartB, 0);

    // The partner comes from CodPart, not from NPartTable as in NAgendaNewRecord, because this
    // table is used without the card's master row. CodPart has to be set before a row is added;
    // NPartTableAfterNetPost sets it to the partner just saved.
    AgendaTable->OnNewRecord = [this](TDataSet *d)
    {
        d->FieldByName("TIP")->SetAsInteger(0);
        d->FieldByName("SEDIUSOCIAL")->SetAsInteger(7);
        d->FieldByName("CODPART")->SetAsLargeInt(CodPart);
    };
    AgendaTable->OnValidatePost = [this](TObject *s, bool &c) { AgendaTableValidatePost(s, c); };

    CreeazaViews();

    if (TQlvSQLConnection *c = ModuleConn(this); c && c->Connected())
    {
        // the extension columns of the browse, when the firm shows them and the tables exist
        if (KI("ViewMareNomPartExt") == 1)
        {
            for (const auto &[tabela, alias, prefix] :
                 {std::tuple{"NPARTDET", "PD", "PARTDET_"}, std::tuple{"NPARTEXT", "PXT", "PARTEXT_"}})
            {
                // The name is compared in lower case because PostgreSQL stores unquoted names that
                // way. A table that does not exist is passed over, so the query below does not
                // fail on it.
                if (SQLNumar(c, "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                             "AND table_name = lower('" +
                                 String(tabela) + "')") == 0)
                    continue;
                TQlvDBSQLTable q(nullptr);
                q.SetConnection(c);
                // WHERE 1=0 returns no rows; the statement is opened just to learn the column
                // names.
                q.SetSQLText("SELECT * FROM <OWNER>." + String(tabela) + " WHERE 1=0");
                q.Open();
                // The first two columns are left out. A third column named X in NPARTDET adds ",
                // PD.X AS PARTDET_X". The text starts with a comma, so it has to follow another
                // column, and the statement that takes it must join the tables as PD and PXT. The
                // prefixes keep equal names in the two tables apart.
                for (int i = 2; i < q.FieldCount(); ++i)
                    ColoaneExtensie += ", " + String(alias) + "." + q.Fields(i)->FieldName() + " AS " + prefix +
                                       q.Fields(i)->FieldName();
            }
            ViewMare->OnAddConfigColumns = [](TObject *Grid)
            {
                if (auto *g = dynamic_cast<TComponent *>(Grid))
                {
                    AddColConfigInView(g, "NPARTDET", "PARTDET_");
                    AddColConfigInView(g, "NPARTEXT", "PARTEXT_");
                }
            };
        }
        TStringList tipuri;
        tipuri.Add("500");
        checkStructExtensieForTipDocs(&tipuri, c);
    }
}

TDBPart::~TDBPart() = default;

TQlvDBModule *TDBPart::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBPart(AOwner, UseSQLConnection);
}

// Opens the partner's card when the field is CODPART, in either letter case; other field names do
// nothing.
void TDBPart::ShowRecord(int64_t Cod, const String &FldName)
{
    if (UpperCase(FldName) == "CODPART")
        DeschideEditForm(nullptr, Cod, 500);
}

// Scans an unfiltered clone, so hidden rows count too and the table's own cursor, which may be on
// a row being inserted, does not move. Positions 1, 2 and 5 give 6, as gaps are not filled; an
// empty table gives 1.
int32_t TDBPart::MaxIndexLocal(TQlvDBDetailTable *Tbl, const String &IndName)
{
    TMemTable k;
    k.CloneCursor(*Tbl, true);
    k.SetFiltered(false);
    int32_t m = 0;
    for (k.First(); !k.Eof(); k.Next())
        m = std::max<int32_t>(m, int32_t(k.FieldByName(IndName)->AsInteger()));
    return m + 1;
}

// Called by the location's monthly helper for its temporary cursor. The condition has the same
// form as the one set when NAgenda scrolls, 0 included when there is no location.
void TDBPart::FilterNAgenda1TempTable(TDataSet *DataSet)
{
    DataSet->SetFiltered(true);
    DataSet->SetFilter("CodAgenda = " + Cod(NAgenda->Active() && !NAgenda->IsEmpty()
                                                 ? NAgenda->FieldByName("CODAGENDA")->AsLargeInt()
                                                 : 0));
}

// ---- new partner and new detail rows ---------------------------------------------------------------------------

String TDBPart::ListaCoduriIntregi(const String &Lista)
{
    // Blank parts are dropped and spaces trimmed, so "3, 14,,7" gives "3,14,7". A single bad part
    // empties the whole result: "3;14" and "3,-5" both give an empty string, and the caller then
    // adds no discounts.
    String r;
    for (const String &parte : Lista.split(','))
    {
        const String p = parte.trimmed();
        if (p.isEmpty())
            continue;
        // At most 18 digits, so each code fits a signed 64-bit integer, whose largest value has
        // 19.
        if (p.length() > 18 || !std::all_of(p.begin(), p.end(), [](QChar c) { return c >= '0' && c <= '9'; }))
            return String();
        r += (r.isEmpty() ? "" : ",") + p;
    }
    return r;
}

void TDBPart::NPartTableNewRecord(TDataSet *DataSet)
{
    const TAnLuna lucru = fg_AnLuna_Lucru();
    (void)lucru;
    // A new partner starts with one monthly record, added and posted at once. Its key and partner
    // come from NPart1NewRecord and its start month from NPart1AfterInsert, so those handlers must
    // be installed before a partner is added.
    if (NPart1->Active())
    {
        NPart1->Append();
        NPart1->Post();
        if (NPart1_DetailObj)
            NPart1_DetailObj->CompleteazaCampuriAdaugate();
        // Written in a second edit, after the row has been posted. Position 3 is among those
        // DescriereLunaraNoua copies, so this default is carried on when a new monthly row is
        // filled from this one.
        if (const int64_t credit = KI("PartCreditVanz"); credit != 0)
        {
            NPart1->Edit();
            NPart1->Fields(3)->SetAsLargeInt(credit);
            NPart1->Post();
        }
    }
    if (NPart1CRM->Active())
    {
        NPart1CRM->Append();
        NPart1CRM->Post();
    }
    DataSet->FieldByName("DATAADAUGARII")->SetAsDateTime(Date());
    DataSet->FieldByName("PERSOANAFIZICA")->SetAsInteger(0);
    DataSet->Fields(57)->SetAsInteger(1);
    DataSet->FieldByName("CODCATEGPRET")->SetAsLargeInt(KI("CatPretPart"));
    if (KI("GenCodIntPart") == 1)
        DataSet->FieldByName("CODINTERN")->SetAsString(GetNextCodIntPart());
    if (KI("PartBlocat") == 1)
        DataSet->FieldByName("BLOCAT")->SetAsInteger(1);
    if (KI("GenCodExtPart") == 1)
        DataSet->FieldByName("CODEXTERN")->SetAsString(GetNextCodExternPart());
    if (DinProducatori)
        DataSet->FieldByName("TIPPARTENER")->SetAsInteger(4);
    DataSet->Fields(39)->SetAsInteger(0);
    if (const int64_t clasa = KI("ClasaPartImplicita"); clasa > 0)
        DataSet->FieldByName("CODCLASA")->SetAsLargeInt(clasa);
    if (TKConst *k = NVLKConst(nullptr))
        if (const double maj = k->GetConstObj("MajCursImplicit", true)->AsFloat(); maj != 0)
            DataSet->Fields(35)->SetAsFloat(maj);

    // The partner's first location. SEDIUSOCIAL is set after Append because NAgendaNewRecord,
    // which runs during it, writes 0 or 9 there; 7 has to come last.
    if (NAgenda->Active())
    {
        NAgenda->Append();
        NAgenda->FieldByName("SEDIUSOCIAL")->SetAsInteger(7);
        NAgenda->FieldByName("OBS")->SetAsString("Sediu Firma");
        NAgenda->Post();
    }

    // the list is a firm setting typed by hand: only integer codes reach the statement
    const String lista = ListaCoduriIntregi(KS("DiscPartImplicit"));
    if (!lista.isEmpty() && NPartDisc->Active())
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(ModuleConn(this));
        q.SetSQLText("SELECT D.CODCRITERIU, D.Cumulat, D.Offinvoice FROM <OWNER>.CRITERIIDISC D WHERE D.CODCRITERIU IN (" +
                     lista + ")");
        q.Open();
        // Each Append passes through the table's own OnNewRecord, which gives the temporary key
        // and the next IndexLocal. The statement has no ORDER BY, so the numbering follows the
        // order in which the server returns the criteria, not the order typed in the setting.
        for (q.First(); !q.Eof(); q.Next())
        {
            NPartDisc->Append();
            NPartDisc->FieldByName("CodCategDisc")->SetValue(q.Fields(0)->Value());
            NPartDisc->FieldByName("Cumulat")->SetValue(q.Fields(1)->Value());
            NPartDisc->FieldByName("OffInvoice")->SetValue(q.Fields(2)->Value());
            NPartDisc->Post();
        }
    }

    // Runs last, so the values from EFactNewPart replace what was set above. The fiscal code is
    // stored as a row of its own in NPartCodFisc, marked as principal.
    if (EFactNewPart && EFactNewPart->Active())
    {
        DataSet->FieldByName("DEN_PART")->SetValue(EFactNewPart->FieldByName("DenPart")->Value());
        DataSet->FieldByName("REGCOM")->SetValue(EFactNewPart->FieldByName("RegCom")->Value());
        if (NPartCodFisc->Active())
        {
            NPartCodFisc->Append();
            NPartCodFisc->FieldByName("CODFISCAL")->SetValue(EFactNewPart->FieldByName("CodFiscal")->Value());
            NPartCodFisc->FieldByName("PRINCIPAL")->SetAsInteger(1);
            NPartCodFisc->Post();
        }
    }
}

void TDBPart::NPart1NewRecord(TDataSet *DataSet)
{
    // This table does not go through cheie, so its temporary key is set here; Nagenda1AfterInsert
    // does the same for the locations' monthly records.
    DataSet->Fields(0)->SetAsLargeInt(CheieTemporara());
    DataSet->Fields(1)->SetValue(NPartTable->FieldByName("CODPART")->Value());
    // With no setting, 101 is tried. Either code is written just when GetRecordIoPart finds it for
    // the working year and month; otherwise position 2 is left unset.
    int64_t io = KI("IOPartPJ");
    if (io == 0)
        io = 101;
    const TAnLuna l = fg_AnLuna_Lucru();
    if (GetRecordIoPart(io, l.An, l.Luna))
        DataSet->Fields(2)->SetAsLargeInt(io);
}

void TDBPart::NPart1AfterInsert(TDataSet *DataSet)
{
    IncepeRandLunar(DataSet->FieldByName("ANSTART"), DataSet->FieldByName("LUNASTART"), NPart1_DetailObj.get(),
                    LunaRandNou(NPart1->RecordCount() == 0));
}

void TDBPart::NAgendaNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("TIP")->SetAsInteger(0);
    DataSet->FieldByName("SEDIUSOCIAL")->SetAsInteger(LivrareLaBeneficiar ? 9 : 0);
    DataSet->FieldByName("CODLOCALIT")->SetAsLargeInt(OldLocalit);
    DataSet->FieldByName("CODPART")->SetValue(NPartTable->FieldByName("CODPART")->Value());
    // A CereTipDelegat of 1 gives 3 whatever TipDelegat holds; otherwise TipDelegat is used, which
    // reads as 0 when the firm has none.
    DataSet->FieldByName("TranspClient")->SetAsLargeInt(KI("CereTipDelegat") == 1 ? 3 : KI("TipDelegat"));
    if (KI("GenIDSediu") == 1)
        DataSet->FieldByName("IDSEDIU")->SetAsString(GetNextIDSediu());
}

void TDBPart::Nagenda1AfterInsert(TDataSet *DataSet)
{
    // Counts the current location's records that already have a start year, over an unfiltered
    // clone. The row being inserted has no year yet and so is not taken for an earlier month. With
    // two dated records n is 2 and LunaRandNou gets false; with none it gets true, as for a first
    // record.
    const int64_t agenda = NAgenda->Active() && !NAgenda->IsEmpty() ? NAgenda->FieldByName("CODAGENDA")->AsLargeInt() : 0;
    int n = 0;
    TMemTable k;
    k.CloneCursor(*Nagenda1, true);
    k.SetFiltered(false);
    for (k.First(); !k.Eof(); k.Next())
        if (k.FieldByName("CODAGENDA")->AsLargeInt() == agenda && !k.FieldByName("ANSTART")->IsNull())
            ++n;
    DataSet->Fields(0)->SetAsLargeInt(CheieTemporara());
    DataSet->FieldByName("CODAGENDA")->SetAsLargeInt(agenda);
    IncepeRandLunar(DataSet->FieldByName("ANSTART"), DataSet->FieldByName("LUNASTART"), NAgenda1_DetailObj.get(),
                    LunaRandNou(n == 0));
}

void TDBPart::NPartTRNewRecord(TDataSet *DataSet)
{
    DataSet->Fields(10)->SetAsInteger(1);
    // The first delegate gets 1 here and later ones 0; the count does not yet include the new row.
    DataSet->Fields(14)->SetAsInteger(NPartTR->RecordCount() == 0 ? 1 : 0);
    DataSet->FieldByName("CODPART")->SetValue(NPartTable->FieldByName("CODPART")->Value());
    // A natural person is offered as their own delegate: the partner's name goes to position 2 and
    // the fiscal code on the current NPartCodFisc row to position 3. If that table has no row,
    // position 3 is left alone.
    if (NPartTable->FieldByName("PERSOANAFIZICA")->AsInteger() == 1)
    {
        DataSet->Fields(2)->SetValue(NPartTable->FieldByName("DEN_PART")->Value());
        if (NPartCodFisc->Active() && !NPartCodFisc->IsEmpty())
            DataSet->Fields(3)->SetValue(NPartCodFisc->FieldByName("CODFISCAL")->Value());
    }
}

void TDBPart::NPart1CRMBeforeDelete(TDataSet *DataSet)
{
    const String f = "CodPart1CRM = " + Cod(DataSet->FieldByName("CODPART1CRM")->AsLargeInt());
    // Deletes the details of the CRM period before the period itself. Each table is filtered to
    // the period's key and emptied from the end; the loop stops because every deletion takes a row
    // out of the filtered set. Closed tables are skipped.
    for (TQlvDBDetailTable *t : {NPartConcurenti, NPartDomAct, NPartActivit})
    {
        if (!t->Active())
            continue;
        t->SetFilter(f);
        t->SetFiltered(true);
        t->Last();
        while (!t->IsEmpty())
            t->Delete();
    }
}

void TDBPart::DescriereLunaraNoua(TDataSet *Prior, TDataSet *Next)
{
    // Positions 0 and 1 are left out on purpose: they hold the new row's own key and its partner,
    // set by NPart1NewRecord. Copying position 0 would give two monthly records the same key.
    CopiazaPozitii(Prior, Next, NPart1, {2, 3, 5, 9, 10, 11});
}

void TDBPart::DescriereLunaraNouaCRM(TDataSet *Prior, TDataSet *Next)
{
    CopiazaPozitii(Prior, Next, NPart1CRM, {4, 5, 6, 7, 8, 14});
}

// Does nothing, so a new monthly record of a location starts without values copied from its
// neighbours, unlike the partner's own monthly records.
void TDBPart::DescriereLunaraSediuNoua(TDataSet *, TDataSet *)
{
}

// ---- after a save or a cancel ---------------------------------------------------------------------------------

void TDBPart::ReleaseCoduri()
{
    // Called after a save and after a cancel alike, so the unlock routines run however the card is
    // left. They get the user's id, not a partner. PostgreSQL has no packages, so there the
    // routine is a function with the package name in front, and PERFORM discards its result.
    TQlvSQLConnection *c = NVLConnection(nullptr);
    if (!c)
        return;
    const String u = Cod(g_UserID(c));
    if (Quelvar_POSTGRES)
    {
        c->ExecuteDirect("BEGIN PERFORM PKG_GENERARE_CODURI_UNLOCK_CODINTERN_PART(" + u + "); END;");
        c->ExecuteDirect("BEGIN PERFORM PKG_GENERARE_CODURI_UNLOCK_IDSEDIU(" + u + "); END;");
    }
    else
    {
        c->ExecuteDirect("BEGIN PKG_GENERARE_CODURI.UNLOCK_CODINTERN_PART(" + u + "); END;");
        c->ExecuteDirect("BEGIN PKG_GENERARE_CODURI.UNLOCK_IDSEDIU(" + u + "); END;");
    }
}

void TDBPart::NPartTableAfterNetPost(TObject *)
{
    ReleaseCoduri();
    // LastRecId is used when it is above 0, otherwise the master record that was open.
    const int64_t cod = NPartTable->LastRecId() > 0 ? NPartTable->LastRecId() : NPartTable->MasterRecord();
    ResetTextFromServer("NPart", cod);
    for (auto [t, camp, nume] : {std::tuple{NPartCodFisc, "COD_CODFISCAL", "NPartCodFisc"},
                                 std::tuple{NAgenda, "CODAGENDA", "CODAGENDA"}})
    {
        if (!t->Active())
            continue;
        TMemTable k;
        // The rows are walked on a clone, so the card's own cursors stay where they are and their
        // scroll handlers do not run.
        k.CloneCursor(*t, true);
        for (k.First(); !k.Eof(); k.Next())
            if (TField *f = k.FindField(camp))
                ResetTextFromServer(nume, f->AsLargeInt());
    }
    // Has to be set before the check below, which looks up the extension rows by CodPart.
    CodPart = cod;
    CheckColExtensiiObligatorii();
}

void TDBPart::NPartTableAfterNetCancel(TObject *)
{
    ReleaseCoduri();
}

void TDBPart::NPartTableBeforeNetEdit(TObject *)
{
    if (!NPart1_DetailObj || !NPart1->Active())
        return;
    // Year and month become one number for the comparison: March 2024 is 2024 * 12 + 3 = 24291.
    // With months from 1 to 12 no two months share a number. The clone is handed to
    // DirtyGetInitial while it stands on the matching row.
    const int32_t start = NPart1_DetailObj->AnStartCurent * 12 + NPart1_DetailObj->LunaStartCurenta;
    TMemTable k;
    k.CloneCursor(*NPart1, true);
    for (k.First(); !k.Eof(); k.Next())
        if (k.FieldByName("AnStart")->AsInteger() * 12 + k.FieldByName("LunaStart")->AsInteger() == start)
            NPart1_DetailObj->DirtyGetInitial(&k);
}

void TDBPart::CheckColExtensiiObligatorii()
{
    // The flag is cleared first, so a result from an earlier partner does not remain. It turns
    // true when an extension table has mandatory columns and the partner has no row in it, or has
    // a row with one of them null. A table that is absent, or has no mandatory columns, asks for
    // nothing.
    NeedEditExtensii = false;
    TQlvSQLConnection *c = ModuleConn(this);
    const int64_t part = CodPart;
    for (const char *tabela : {"NPARTEXT", "NPARTDET"})
    {
        if (NeedEditExtensii)
            break;
        if (SQLNumar(c, "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() AND "
                     "table_name = lower('" +
                         String(tabela) + "')") == 0)
            continue;
        TQlvDBSQLTable obl(nullptr);
        obl.SetConnection(c);
        obl.SetSQLText("SELECT UPPER(NUMECAMP) AS NUMECAMP FROM <OWNER>.CFGTABLES CFG, <OWNER>.CFGTABLES1 CFG1 WHERE "
                       "CFG.CODCFGTABLE = CFG1.CODCFGTABLE AND COALESCE(CFG1.OBLIGATORIU, 0) = 1 AND "
                       "UPPER(CFG.NUMETABELA) = '" +
                       String(tabela) + "' ORDER BY INDEXLOCAL");
        obl.Open();
        // Names are kept in upper case because the columns met below are upper-cased before the
        // lookup.
        std::set<String> campuri;
        for (obl.First(); !obl.Eof(); obl.Next())
            campuri.insert(obl.Fields(0)->AsString());
        if (campuri.empty())
            continue;
        TQlvDBSQLTable r(nullptr);
        r.SetConnection(c);
        r.SetSQLText("SELECT * FROM <OWNER>." + String(tabela) + " WHERE CODPART = " + Cod(part));
        r.Open();
        if (r.IsEmpty())
            NeedEditExtensii = true;
        for (r.First(); !r.Eof() && !NeedEditExtensii; r.Next())
            for (int i = 2; i < r.FieldCount(); ++i)
                if (campuri.count(UpperCase(r.Fields(i)->FieldName())) && r.Fields(i)->IsNull())
                {
                    NeedEditExtensii = true;
                    break;
                }
    }
    // The callback is optional; without one the flag still tells the result.
    if (NeedEditExtensii && DeschideExtensii)
        DeschideExtensii();
}

// ---- deletion check, code generation, open obligations without split VAT --------------------------------------

bool TDBPart::PartAreTranzactii(int64_t CodP, String &Tip)
{
    // Goes through the tables in the order listed and stops at the first with a row for the
    // partner. Tip then names that table alone: a partner with rows in both IESIRI and CONTRACT is
    // reported as " (IESIRI) ". When the result is false, Tip is left as it was. TREZOR1 rows
    // count when OBIECTTRANZ is 0, 1 or null.
    struct Tabela
    {
        const char *tabela, *coloana, *tip, *conditie;
    };
    static const Tabela tabele[] = {
        {"TREZOR1", "CODPART", " (CASA/BANCA) ", " AND COALESCE(OBIECTTRANZ, 0) IN (0, 1)"},
        {"NC", "PART", " (NOTE CONTABILE) ", ""},
        {"IESIRI", "PARTENER", " (IESIRI) ", ""},
        {"INTRARI", "PARTENER", " (INTRARI) ", ""},
        {"COMANDA", "PARTENER", " (COMENZI) ", ""},
        {"CONTRACT", "PARTENER", " (CONTRACTE) ", ""},
        {"OFERTA", "PARTENER", " (OFERTE) ", ""},
        {"PROMO", "PARTENER", " (PROMOTII) ", ""},
        {"PROMOPART", "PARTENER", " (PROMOTII) ", ""},
        {"SOLDINI", "CODPART", " (SOLDURI INITIALE)  ", ""}};
    for (const Tabela &t : tabele)
        if (SQLNumar(ModuleConn(this), "SELECT COUNT(*) FROM <OWNER>." + String(t.tabela) + " WHERE " + t.coloana + " = " +
                                        Cod(CodP) + t.conditie) > 0)
        {
            Tip = t.tip;
            return true;
        }
    return false;
}

void TDBPart::NPartTableBeforeNetDelete(TObject *)
{
    // The partner is the one on the current row of the browse, or the master record when the
    // browse is closed or empty.
    TDataSet *v = NPartTable->CurrentViewDataset();
    const int64_t cod = v && v->Active() && !v->IsEmpty() ? v->FieldByName("CODPART")->AsLargeInt()
                                                          : NPartTable->MasterRecord();
    String tip;
    if (PartAreTranzactii(cod, tip))
        Refuza(StringReplace("Partenerul are tranzactii %s. Nu poate fi sters.", "%s", tip, {rfReplaceAll}), "Atentie");
    if (SQLNumar(ModuleConn(this), "SELECT COUNT(*) FROM <OWNER>.NARTOBJ WHERE CODPRODUCATOR = " + Cod(cod)) > 0)
        Refuza("Acest partener a fost asignat ca producator in nomenclatorul de articole !#Nu-l poti sterge", "Atentie");
}

void TDBPart::RegenereazaCoduri(const char *Procedura)
{
    // Procedura is joined into the statement as it stands, so callers should pass fixed names, as
    // the two methods below do. The codes change on the server, so the browse is closed and opened
    // again to show them.
    TQlvSQLConnection *c = NVLConnection(nullptr);
    const String u = Cod(g_UserID(c));
    if (Quelvar_POSTGRES)
        c->ExecuteDirect("BEGIN PERFORM PKG_GENERARE_CODURI_" + String(Procedura) + "(" + u + "); END;");
    else
        c->ExecuteDirect("BEGIN PKG_GENERARE_CODURI." + String(Procedura) + "(" + u + "); END;");
    if (TDataSet *v = NPartTable->CurrentViewDataset())
    {
        v->EnableControls();
        v->Close();
        v->Open();
    }
}

void TDBPart::GenerareCodInternUnic(TObject *)
{
    RegenereazaCoduri("GEN_ALL_PART_CODINTERN_UNIC");
}

void TDBPart::GenerareCodExternUnic(TObject *)
{
    RegenereazaCoduri("GEN_ALL_PART_CODEXTERN_UNIC");
}

// True when at least one obligation of the partner meets the whole condition. A remainder below
// zero counts as open, a null REST does not, and a null DINCARETVA counts as 0.
bool TDBPart::ExistaSoldFaraSplit()
{
    return SQLNumar(ModuleConn(this), "SELECT COUNT(*) AS NR FROM <OWNER>.OBLIGPIF WHERE CODPART = " +
                                       Cod(NPartTable->FieldByName("CODPART")->AsLargeInt()) +
                                       " AND REST <> 0 AND SEMNIFICATIE IN (100) AND COALESCE(DINCARETVA, 0) = 0") > 0;
}
