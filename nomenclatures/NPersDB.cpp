// The personnel file: the data module, its defaults, save check and deletion check.
#include "nomenclatures/NPersDB.h"

#include "documents/DeschideDoc.h"
#include "documents/JurnDocs.h"
#include "nomenclatures/FrmPassPers.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"
#include "tools/DetailDate.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <cmath>

// Holds one person in a master table with detail tables tied to it, all under cached updates, and
// attaches the card's rules to their events. Opening a table sets its indexes, masks and helper
// objects; inserting a row gives it its key and defaults. NPers1_DetailObj, created when NPers1
// opens and dropped when it closes, carries the record valid in the working month from
// PersTableBeforeNetEdit, which stores its initial values, to PersTableValidatePost, which
// compares them before allowing the save. PersTableAfterNetPost then resets what was remembered
// about the person. Refusals, on save or deletion, leave through Abort.
TDBPers *DBPers = nullptr;

namespace
{
using qlvdata::TMsgDlgKind;

// The cast gives null when the module's connection is missing or of another class, and
// NVLConnection receives that null. The constructor and ReleaseMarci still test the result before
// using it.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

// Shows the message, then leaves through Abort. Nothing after a call runs, so callers need no
// return of their own and may count on the refused condition being false from there on.
[[noreturn]] void Refuza(const String &Msg, const String &Titlu, TMsgDlgKind Kind = TMsgDlgKind::Error)
{
    qlvdata::ShowMessage(Msg, Titlu, Kind);
    Abort();
}

// Without a constants object the result is 0, so an option tested with == 1 counts as switched
// off.
int64_t KI(const char *Simbol)
{
    TKConst *k = NVLKConst(nullptr);
    return k ? k->GetConstObj(Simbol, true)->AsInteger() : 0;
}

// Posts only a row that is being edited or inserted. A null, closed or merely browsed table is
// left alone, so callers need no check of their own first.
void PostDaca(TDataSet *t)
{
    if (t && t->Active() && (t->State() == dsEdit || t->State() == dsInsert))
        t->Post();
}

// PersTable must exist before the first call, because it is set here as the master. The module is
// passed as owner of the new table.
TQlvDBDetailTable *Detail(TDBPers *m, const char *name, const char *table, const char *key)
{
    auto *t = new TQlvDBDetailTable(m);
    t->SetName(name);
    t->SetTableName(table);
    t->UpdateOptions().KeyFields = key;
    t->SetCachedUpdates(true);
    t->SetMasterTable(m->PersTable);
    return t;
}

// A field the table lacks is skipped, so one list of names can serve several tables, as it does
// for the curriculum.
void Masca(TDataSet *d, std::initializer_list<const char *> Campuri, const char *Masca)
{
    for (const char *f : Campuri)
        if (TField *x = d->FindField(f))
            x->SetEditMask(Masca);
}

// The table and its clone are both given the index, so that they walk the rows in the same order.
// A null clone is skipped.
void Index(TDataSet *d, TMemTable *k, const char *Nume, const char *Campuri)
{
    for (TDataSet *x : {d, static_cast<TDataSet *>(k)})
    {
        if (!x)
            continue;
        // On a second opening the definition may already be there, and it must not be added twice
        // under one name.
        if (x->IndexDefs().IndexOf(Nume) < 0)
            x->IndexDefs().Add(Nume, Campuri);
        x->SetIndexName(Nume);
    }
}
} // namespace

// PersTable comes first because each call of Detail binds to it; the database is touched last, and
// only over a live connection.
TDBPers::TDBPers(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBPers");
    PersTable = new TQlvDBMasterTable(this);
    PersTable->SetName("PersTable");
    PersTable->SetTableName("TMP_NPERS");
    PersTable->UpdateOptions().KeyFields = "CODPERS";
    PersTable->SetClearTempsName("EMPTY_TEMPTABLES");
    PersTable->SetCachedUpdates(true);
    PersTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});

    NPers1 = Detail(this, "NPers1", "TMP_NPERS1", "CODNPERS1");
    NAgenda = Detail(this, "NAgenda", "TMP_NAGENDA_PERS", "CODAGENDA");
    NPersCvScol = Detail(this, "NPersCvScol", "TMP_NPERSCVSCOL", "CODNPERSCVSCOL");
    NPersCvLocM = Detail(this, "NPersCvLocM", "TMP_NPERSCVLOCM", "CODNPERSCVLOCM");
    NPersCvSkil = Detail(this, "NPersCvSkil", "TMP_NPERSCVSKIL", "CODNPERSCVSKIL");
    NPersCvPas = Detail(this, "NPersCvPas", "TMP_NPERSCVPAS", "CODNPERSCVPAS");
    NPersCvCurs = Detail(this, "NPersCvCurs", "TMP_NPERSCURSX", "CODNPERSCURS");
    NAgenti1 = Detail(this, "NAgenti1", "TMP_NAGENTI1", "CODAGENT1");
    NAgentiVal = Detail(this, "NAgentiVal", "TMP_NAGENTIVAL", "CODAGENTIVAL");
    NAgentiProc = Detail(this, "NAgentiProc", "TMP_NAGENTIPROC", "CODAGENTIPROC");
    NPersExt = Detail(this, "NPersExt", "TMP_NPERSEXT", "CODNPERSEXT");

    // rows added in the card get keys below 0 until the save gives them their own; the agent's limits follow
    // their interval by that key
    auto cheie = [this](TQlvDBDetailTable *t, std::function<void(TDataSet *)> next = {})
    {
        // The key is written by position, since its name differs from table to table: column 0
        // must be the key. CheieTemporara subtracts before it returns, so the first new row gets
        // -1 and the next -2. The counter is shared by the module's tables, so two new rows never
        // get the same key, even in different tables. The table's own step runs last, once the key
        // is in place.
        t->OnNewRecord = [this, next](TDataSet *d)
        {
            d->Fields(0)->SetAsLargeInt(CheieTemporara());
            if (TField *p = d->FindField("CODPERS"))
                p->SetValue(PersTable->FieldByName("CODPERS")->Value());
            if (next)
                next(d);
        };
    };

    PersTable->OnNewRecord = [this](TDataSet *d) { PersTableNewRecord(d); };
    PersTable->OnValidatePost = [this](TObject *s, bool &c) { PersTableValidatePost(s, c); };
    PersTable->BeforeNetDelete = [this](TObject *s) { PersTableBeforeNetDelete(s); };
    PersTable->BeforeNetEdit = [this](TObject *s) { PersTableBeforeNetEdit(s); };
    PersTable->AfterNetPost = [this](TObject *s) { PersTableAfterNetPost(s); };
    PersTable->AfterOpen = [this](TDataSet *d)
    {
        Masca(d, {"LADATADE", "DATAANGAJARII", "DATAPLECARII"}, "99.99.9999");
        DetailDATEObj = std::make_unique<TDetailDate>(NAgenti1);
    };
    PersTable->AfterClose = [this](TDataSet *) { DetailDATEObj.reset(); };

    // monthly records
    NPers1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    // The index name is cleared before each opening and set again here, once the open table and
    // its clone are both known to define it.
    NPers1->AfterOpen = [this](TDataSet *d)
    {
        Index(d, NPers1->Clone(), "AnLuna", "AnStart;LunaStart");
        NPers1_DetailObj = std::make_unique<TDetailAnLuna>(NPers1);
        // CODIOPERS is the watched field: its initial and current values decide at save whether
        // the journals are touched. It is registered by position, which can be looked up only in
        // the open table.
        if (TField *f = d->FindField("CODIOPERS"))
            NPers1_DetailObj->AddDirty({f->Index()}, {5});
        NPers1_DetailObj->OnAddNewMonthRecord = [this](TDataSet *a, TDataSet *b) { DescriereLunaraNoua(a, b); };
    };
    NPers1->AfterClose = [this](TDataSet *) { NPers1_DetailObj.reset(); };
    NPers1->OnNewRecord = [this](TDataSet *d) { NPers1NewRecord(d); };
    NPers1->AfterInsert = [this](TDataSet *d) { NPers1AfterInsert(d); };
    NPers1->AfterPost = [this](TDataSet *)
    {
        // The object is missing before the first opening and after a close.
        if (NPers1_DetailObj)
            NPers1_DetailObj->CompleteazaCampuriAdaugate();
    };

    // curriculum: numbered rows, dates with their masks
    for (TQlvDBDetailTable *t : {NPersCvScol, NPersCvLocM, NPersCvSkil, NPersCvPas})
    {
        t->SetAutoNumberingFieldName("NR");
        t->SetAutoNumbering(true);
        cheie(t);
        t->AfterOpen = [](TDataSet *d) { Masca(d, {"DELA", "PANALA"}, "99.99.9999"); };
    }
    NPersCvCurs->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    NPersCvCurs->AfterOpen = [this](TDataSet *d)
    {
        Index(d, NPersCvCurs->Clone(), "Ind", "Data");
        Masca(d, {"DATA"}, "99.99.9999");
    };
    cheie(NAgenda);
    cheie(NPersExt);

    // a sales agent's limits
    NAgenti1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    NAgenti1->AfterOpen = [this](TDataSet *d)
    {
        Index(d, NAgenti1->Clone(), "DataSt", "DataStart");
        Masca(d, {"DATASTART", "DATAEND"}, "99/99/9999");
    };
    NAgenti1->AfterScroll = [this](TDataSet *) { NAgenti1AfterScroll(); };
    // a start changed in the grid moves the ends of its neighbours
    NAgenti1->AfterPost = [this](TDataSet *) { RedateazaIntervale(); };
    cheie(NAgenti1);
    NAgenti1->BeforeDelete = [this](TDataSet *)
    {
        // Narrows both tables to the interval being deleted. Without this call the loops below
        // could empty the limits of other intervals too.
        NAgenti1AfterScroll();
        for (TQlvDBDetailTable *t : {NAgentiVal, NAgentiProc})
            if (t->Active())
            {
                // Each Delete takes the current row out of the narrowed set, so the loop ends when
                // the interval has no rows left.
                t->First();
                while (!t->IsEmpty())
                    t->Delete();
            }
    };
    NAgenti1->AfterInsert = [this](TDataSet *d)
    {
        // With 0 there is no interval to copy and the new one starts without limits.
        if (CodClonare == 0)
            return;
        // Rows still being typed are posted first, so that the clone below can read them and
        // Append starts from a settled table.
        PostDaca(NAgentiVal);
        PostDaca(NAgentiProc);
        // the new row needs its own key before the copies can name it
        const int64_t nou = d->Fields(0)->AsLargeInt();
        struct Copie
        {
            TQlvDBDetailTable *t;
            std::initializer_list<const char *> campuri;
        };
        for (const Copie &c : {Copie{NAgentiVal, {"CODMONEDA", "SIMBOL", "VALMAX"}},
                               Copie{NAgentiProc, {"CODOBIECT", "DENART", "CODPART", "DENPART", "PROC"}}})
        {
            if (!c.t->Active())
                continue;
            TMemTable k;
            // The clone has its own cursor and filter, so it can pick out the source interval
            // while the table stays narrowed to another one.
            k.CloneCursor(*c.t, true);
            k.SetFilter("CodAgent1 = " + IntToStr(CodClonare));
            k.SetFiltered(true);
            // The rows are gathered before any is written, so the clone is not being walked while
            // the table behind it grows.
            std::vector<std::vector<Variant>> randuri;
            for (k.First(); !k.Eof(); k.Next())
            {
                std::vector<Variant> r;
                for (const char *f : c.campuri)
                    r.push_back(k.FieldByName(f)->Value());
                randuri.push_back(std::move(r));
            }
            for (const auto &r : randuri)
            {
                c.t->Append();
                // Names the new interval explicitly. With CodClonare 7 and a new key of -3, the
                // rows found under 7 are written again under -3, and the originals stay as they
                // were.
                c.t->FieldByName("CODAGENT1")->SetAsLargeInt(nou);
                // The values are matched to the fields by position, which holds because both loops
                // go through the same list.
                size_t i = 0;
                for (const char *f : c.campuri)
                    c.t->FieldByName(f)->SetValue(r[i++]);
                c.t->Post();
            }
        }
    };
    NAgentiVal->AfterOpen = [](TDataSet *d)
    {
        if (TField *f = d->FindField("VALMAX"))
            f->SetDisplayFormat("#,##0.##");
    };
    auto interval = [this](TDataSet *d)
    {
        // With no interval to belong to, the link is left null instead of being read from an empty
        // or closed table.
        d->FieldByName("CODAGENT1")->SetValue(NAgenti1->Active() && !NAgenti1->IsEmpty()
                                                  ? NAgenti1->FieldByName("CODAGENT1")->Value()
                                                  : Variant());
    };
    cheie(NAgentiVal, interval);
    NAgentiVal->BeforePost = [](TDataSet *d)
    {
        // An amount below 0 is stored as 0, so -50 becomes 0, while an empty one stays empty.
        TField *v = d->FieldByName("VALMAX");
        if (!v->IsNull() && v->AsFloat() < 0)
            v->SetAsFloat(0);
    };
    cheie(NAgentiProc,
          [interval](TDataSet *d)
          {
              // A table takes one extra step only, so the link to the interval has to be called
              // from inside this one.
              interval(d);
              d->FieldByName("CLASAOBIECT")->SetAsInteger(1);
              d->FieldByName("CLASAPART")->SetAsInteger(1);
          });

    CreeazaViews();

    if (TQlvSQLConnection *c = ModuleConn(this); c && c->Connected())
    {
        // Done while the module is being built, before it reserves any number of its own through
        // NextMarca.
        ReleaseMarci();
        TStringList tipuri;
        // The same code with which ShowRecord opens the card.
        tipuri.Add("502");
        checkStructExtensieForTipDocs(&tipuri, c);
    }
}

// Defined here and not in the header, where TDetailAnLuna and TDetailDate are only declared:
// unique_ptr needs the full types to delete them.
TDBPers::~TDBPers() = default;

TQlvDBModule *TDBPers::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBPers(AOwner, UseSQLConnection);
}

// The field name is ignored; the card opens by the person's code whichever column was chosen.
void TDBPers::ShowRecord(int64_t Cod, const String &)
{
    DeschideEditForm(nullptr, Cod, 502);
}

// ---- registration numbers ----------------------------------------------------------------------------------------

void TDBPers::ReleaseMarci()
{
    TQlvSQLConnection *c = ModuleConn(this);
    if (!c || !c->Connected())
        return;
    // Numbers are released by user, not by module, so the call covers all that are held under this
    // user's id.
    const String u = IntToStr(g_UserID(c));
    // PostgreSQL has no packages, so there the package name is part of the function's own name.
    // NextMarca follows the same pattern.
    if (Quelvar_POSTGRES)
        c->ExecuteDirect("BEGIN PERFORM PKG_GENERARE_CODURI_UNLOCK_MARCA_PERS(" + u + "); END;");
    else
        c->ExecuteDirect("BEGIN <OWNER>.PKG_GENERARE_CODURI.UNLOCK_MARCA_PERS(" + u + "); END;");
}

// Asking is not a plain read: the number is also reserved, under the same user id that
// ReleaseMarci later uses. The result is 0 when the query returns no row.
int64_t TDBPers::NextMarca()
{
    TQlvSQLConnection *c = ModuleConn(this);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c);
    const String u = IntToStr(g_UserID(c));
    if (Quelvar_POSTGRES)
    {
        q.Tranzactional = true;
        q.SetSQLText("SELECT QUELVAR_RESULT FROM PKG_GENERARE_CODURI_GET_NEXT_MARCA_PERS(NULL, " + u + ")");
    }
    else
        q.SetSQLText("SELECT <OWNER>.PKG_GENERARE_CODURI.GET_NEXT_MARCA_PERS(" + u + ") FROM DUAL");
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields(0)->AsLargeInt();
}

// ---- new person and new monthly record -----------------------------------------------------------------------------

void TDBPers::PersTableNewRecord(TDataSet *DataSet)
{
    // Only the value 1 makes new persons inactive; a missing constant reads as 0 and gives ACTIV
    // 1.
    DataSet->FieldByName("ACTIV")->SetAsInteger(KI("ImplicitPersInactiv") == 1 ? 0 : 1);
    if (NPers1->Active())
    {
        // Gives the person a first monthly record at once, since the save is refused when none is
        // valid in the working month. Append runs NPers1NewRecord and NPers1AfterInsert, which see
        // to its key and start month.
        NPers1->Append();
        NPers1->Post();
        if (NPers1_DetailObj)
            NPers1_DetailObj->CompleteazaCampuriAdaugate();
    }
    // Asked for last, so an error in the steps above does not leave a number reserved.
    DataSet->FieldByName("MARCA")->SetAsLargeInt(NextMarca());
}

void TDBPers::NPers1NewRecord(TDataSet *DataSet)
{
    DataSet->Fields(0)->SetAsLargeInt(CheieTemporara());
    DataSet->FieldByName("CODPERS")->SetValue(PersTable->FieldByName("CODPERS")->Value());
    const TAnLuna l = fg_AnLuna_Lucru();
    // 101 is proposed only if GetRecordIoPers accepts it for the working month. Otherwise
    // CODIOPERS stays empty and the user has to choose one before the save.
    if (GetRecordIoPers(101, l.An, l.Luna))
        DataSet->FieldByName("CODIOPERS")->SetAsInteger(101);
}

void TDBPers::NPers1AfterInsert(TDataSet *DataSet)
{
    // The new row is not yet posted, so a count of 0 means the person has no other monthly record.
    IncepeRandLunar(DataSet->FieldByName("ANSTART"), DataSet->FieldByName("LUNASTART"), NPers1_DetailObj.get(),
                    LunaRandNou(NPers1->RecordCount() == 0));
}

void TDBPers::DescriereLunaraNoua(TDataSet *DataSet1, TDataSet *DataSet2)
{
    // A source counts only when it holds exactly one row, so that there is no doubt which to copy;
    // the first is preferred. With 2 rows in the first and 1 in the second, the second is used. If
    // neither qualifies, CODIOPERS stays as it is.
    TDataSet *src = DataSet1 && DataSet1->Active() && DataSet1->RecordCount() == 1   ? DataSet1
                    : DataSet2 && DataSet2->Active() && DataSet2->RecordCount() == 1 ? DataSet2
                                                                                      : nullptr;
    if (src)
    {
        src->First();
        TryToEdit(NPers1);
        NPers1->FieldByName("CODIOPERS")->SetValue(src->FieldByName("CODIOPERS")->Value());
        PostDaca(NPers1);
    }
    // Called even when nothing was copied, because the interval itself has changed. It is empty
    // when no card has set it.
    if (OnIntervalNou)
        OnIntervalNou();
}

// ---- save -----------------------------------------------------------------------------------------------------------

void TDBPers::PersTableBeforeNetEdit(TObject *)
{
    if (!NPers1_DetailObj || !NPers1->Active())
        return;
    // Year and month become one number, so a single comparison finds the record: March 2024 gives
    // 2024 * 12 + 3 = 24291. December 2023 gives 24288 and January 2024 gives 24289, so successive
    // months stay successive.
    const int32_t start = NPers1_DetailObj->AnStartCurent * 12 + NPers1_DetailObj->LunaStartCurenta;
    TMemTable k;
    // Walking a clone leaves the user's position in NPers1 unchanged.
    k.CloneCursor(*NPers1, true);
    for (k.First(); !k.Eof(); k.Next())
        if (k.FieldByName("AnStart")->AsInteger() * 12 + k.FieldByName("LunaStart")->AsInteger() == start)
            NPers1_DetailObj->DirtyGetInitial(&k);
}

void TDBPers::PersTableValidatePost(TObject *, bool &CanPost)
{
    // Stays false until the last line, so leaving at any step keeps the save refused.
    CanPost = false;
    TQlvDBMasterTable *t = PersTable;
    TQlvSQLConnection *c = ModuleConn(this);
    const int64_t pers = t->FieldByName("CODPERS")->AsLargeInt();
    const bool nou = t->NetState() == dsNetInsert;

    // 1. an approver allows the save
    if (KI("SavePersParolat") == 1)
    {
        TComponent *view = t->CurrentView();
        bool aprobat = false;
        {
            // Frees the form and clears its global pointer however the block is left, including by
            // an exception from the dialog.
            struct Elibereaza
            {
                ~Elibereaza()
                {
                    delete FrmPassPers;
                    FrmPassPers = nullptr;
                }
            } elibereaza;
            FrmPassPers = new TFrmPassPers(nullptr);
            // Approval needs all of these: ExistaPrivilegiati returns true, the dialog is closed
            // with OK and a person was identified. If the first fails, the dialog is not shown and
            // the save is refused.
            if (FrmPassPers->ExistaPrivilegiati("NPERS", "MODIFY", "", "",
                                                "Save-" + t->FieldByName("NUME")->AsString() + " " +
                                                    t->FieldByName("PRENUME")->AsString(),
                                                true))
                aprobat = FrmPassPers->ShowModal() == mrOk && FrmPassPers->CodPers != 0;
        }
        // Put back before the Abort, so a refused save also leaves the table on the view it had.
        t->SetCurrentView(view);
        if (!aprobat)
            Abort();
    }

    // 2. the identity
    for (const auto &[camp, mesaj] : {std::pair{"NUME", "Introdu Nume !"}, std::pair{"PRENUME", "Introdu Prenume !"}})
        if (!TestAsString(t->FieldByName(camp), String(), mesaj, nullptr))
            Abort();
    if (!TestAsFloat(t->FieldByName("MARCA"), 0, "Introdu Marca!", nullptr))
        Abort();
    if (!TestAsString(t->FieldByName("CNP"), String(), "Introdu CNP!", nullptr))
        Abort();

    // 3. one registration number per person
    const int64_t marca = t->FieldByName("MARCA")->AsLargeInt();
    // The person's own row is left out, or saving with an unchanged number would be refused. For
    // person 12 with number 345, only another person's 345 counts.
    if (SQLNumar(c, "SELECT COUNT(*) FROM <OWNER>.NPERS WHERE MARCA = :m AND CODPERS <> :p",
                 [&](TQlvDBSQLTable &q)
                 {
                     q.ParamByName("m").SetAsLargeInt(marca);
                     q.ParamByName("p").SetAsLargeInt(pers);
                 }) > 0)
        Refuza("Marca duplicat !!!", "Eroare");

    // 4-6. the monthly record valid in the working month, its accounting configuration and the journals built on
    // the old one
    PostDaca(NPers1);
    // The pending row was posted just above so that it counts here too. A start of year 0 and
    // month 0 stands for no record covering the working month.
    if (!NPers1_DetailObj || (NPers1_DetailObj->AnStartCurent == 0 && NPers1_DetailObj->LunaStartCurenta == 0))
        Refuza("Nu exista nici o descriere valabila pe luna in lucru", "Eroare");
    const int32_t start = NPers1_DetailObj->AnStartCurent * 12 + NPers1_DetailObj->LunaStartCurenta;
    // Moves the table itself, not a clone, so if CODIOPERS is refused the cursor is already on the
    // record to be completed.
    for (NPers1->First(); !NPers1->Eof(); NPers1->Next())
        if (NPers1->FieldByName("AnStart")->AsInteger() * 12 + NPers1->FieldByName("LunaStart")->AsInteger() == start)
        {
            if (!TestAsFloat(NPers1->FieldByName("CODIOPERS"), 0, "Introdu caracterizare contabila persoana", nullptr))
                Abort();
            // Supplies the current values that the comparison below sets against those taken by
            // PersTableBeforeNetEdit.
            NPers1_DetailObj->DirtyGetCurrent(NPers1);
            break;
        }
    // Skipped for a new person, who has no earlier configuration for journals to be built on. The
    // values are rounded because they are compared as whole codes: 101 changed to 102 calls
    // SetDirtyJurn for the months of this record, 101 left at 101 does not.
    if (!nou)
        for (const TDetailAnLuna::TDirtyEntry &e : NPers1_DetailObj->DirtyColl)
            if (std::llround(e.Initial) != std::llround(e.Current))
            {
                const int32_t fin = NPers1_DetailObj->AnSfarsitCurent * 12 + NPers1_DetailObj->LunaSfarsitCurenta;
                if (!SetDirtyJurn(400, pers, 500, std::llround(e.Initial), start, fin))
                    Abort();
            }

    // 7. the personal numeric code: its warnings do not stop the save
    String cnp = t->FieldByName("CNP")->AsString();
    // Kept to tell whether ValideazaCNP changed the code. The changed code goes back into the
    // field only when Qlv_Testare is set.
    const String vechi = cnp;
    ValideazaCNP(cnp, "Persoana fizica", false);
    if (Qlv_Testare && cnp != vechi)
        t->FieldByName("CNP")->SetAsString(cnp);

    // 8. others with the same code are told, the save goes on
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(c);
        q.SetSQLText("SELECT NUME, PRENUME FROM <OWNER>.NPERS WHERE CNP = :cnp AND CODPERS <> :p ORDER BY NUME, PRENUME");
        // Read from the field again, not from the variable, so the search uses the code that will
        // be saved.
        q.ParamByName("cnp").SetAsString(t->FieldByName("CNP")->AsString());
        q.ParamByName("p").SetAsLargeInt(pers);
        q.Open();
        if (!q.IsEmpty())
        {
            String lista = "#";
            int n = 0;
            for (q.First(); !q.Eof(); q.Next())
            {
                // At most ten names are listed; the eleventh row adds only the dots and ends the
                // loop.
                if (++n > 10)
                {
                    lista += "...";
                    break;
                }
                lista += q.Fields(0)->AsString() + " " + q.Fields(1)->AsString() + "#";
            }
            qlvdata::ShowMessage(StringReplace("CNP multiplu in baza de date # Persoane cu acelasi CNP :# %s", "%s", lista),
                                 "Informatie", TMsgDlgKind::Information);
        }
    }

    // 9. a sales agent's limits
    if (t->FieldByName("AGENT")->AsInteger() == 1 && !ValideazaLimiteAgent())
        Abort();
    CanPost = true;
}

void TDBPers::PersTableAfterNetPost(TObject *)
{
    // A positive LastRecId is taken as the saved person's key; otherwise the key is that of the
    // record being edited.
    const int64_t cod = PersTable->LastRecId() > 0 ? PersTable->LastRecId() : PersTable->MasterRecord();
    // The name may have changed, so the text kept for this person must be fetched again.
    ResetTextFromServer("NPers", cod);
    if (TKConst *k = NVLKConst(nullptr))
        k->ResetNPersCaractLuna();
}

// ---- deletion ---------------------------------------------------------------------------------------------------------

bool TDBPers::PersAreTranzactii(int64_t Cod, String &Referinte)
{
    struct Verificare
    {
        const char *sql, *referinta;
    };
    // Each query must return a count and take the person as :p. The order matters, since the first
    // one with a match is the one the user is told about.
    static const Verificare verificari[] = {
        {"SELECT COUNT(*) FROM <OWNER>.TREZOR WHERE TIPDOC = 33 AND CODBANCA = :p", "Justificari avans decont"},
        {"SELECT COUNT(*) FROM <OWNER>.TREZOR1 WHERE OBIECTTRANZ = 2 AND CODPART = :p", "Plati / Incasari pe angajat"},
        {"SELECT COUNT(*) FROM <OWNER>.IESIRI WHERE AGENT = :p", "Agent pe facturi de iesire"},
        {"SELECT COUNT(*) FROM <OWNER>.INVENTAR WHERE RESPONSABIL = :p", "Responsabil pe inventar"}};
    // Cleared first, so a result of false comes with an empty text.
    Referinte.clear();
    for (const Verificare &v : verificari)
        if (SQLNumar(ModuleConn(this), v.sql, [&](TQlvDBSQLTable &q) { q.ParamByName("p").SetAsLargeInt(Cod); }) > 0)
        {
            Referinte = String("(") + v.referinta + ")";
            return true;
        }
    return false;
}

void TDBPers::PersTableBeforeNetDelete(TObject *)
{
    TDataSet *v = PersTable->CurrentViewDataset();
    // A deletion can start from a list, so the row selected in the view is checked first; the
    // loaded record is used when the view is closed or empty.
    const int64_t cod = v && v->Active() && !v->IsEmpty() ? v->FieldByName("CODPERS")->AsLargeInt()
                                                          : PersTable->MasterRecord();
    String referinte;
    if (PersAreTranzactii(cod, referinte))
        Refuza("Persoana este implicata in tranzactii. Nu se poate sterge !!!##" + referinte, "Informatie",
               TMsgDlgKind::Information);
}
