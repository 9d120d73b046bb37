// Accounting notes: the data module's tables, new-record defaults, the repetition of the last line, the save and
// delete rules, and the browse views.
#include "accounting/notes/NCDB.h"

#include "accounting/notes/CNCBase.h"
#include "accounting/notes/NCFrm.h"
#include "accounting/notes/NcCols.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "documents/obligations/TrezorCodes.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsStari.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>
#include <map>
#include <vector>

// Holds the data side of accounting notes: a master table, the detail tables tied to it and the
// views that browse them. The constructor wires the tables' events, so most methods here run when
// a table opens, inserts, saves or deletes. A new line repeats the one before it through
// Nc1Buffer. Saving goes through NcTableValidatePost, which checks the header, the lines and the
// obligations before it makes the journal records, while the delete handlers ask the database what
// has already been settled. The module's Tag decides which kind of record is created, so it must
// be set before NcTable opens or gets a record.
TDBNc *DBNc = nullptr;

namespace
{
const QChar CR(13);

constexpr auto *I = &NcInt;
constexpr auto *F = &NcFloat;
constexpr auto *Eroare = &NcEroare;

constexpr auto *Confirmat = &NcConfirmat;

constexpr auto *Filtreaza = &NcFiltreaza;

// Rows made here carry a temporary key of their own (below 0) so that the rows naming them follow it to the key the
// server gives on save.
int64_t cheieTemporara = 0;
} // namespace

// Chooses the debit code from the current note's Sablon: -1, the value VIFRS selects on, gives the
// adjustment code, and anything else gives the ordinary one. The tests run left to right, so with
// no module or a closed NcTable no field is read and the ordinary code is returned.
int32_t Func_tsNotaContabilaDebit()
{
    return DBNc && DBNc->NcTable->Active() && I(DBNc->NcTable, fNC_Sablon) == -1 ? tsNotaContabilaAjustareDebit
                                                                                  : tsNotaContabilaDebit;
}

// Credit twin of the function above, with the same rule; Nc1AfterInsert uses it when the repeated
// PartC is not 0.
int32_t Func_tsNotaContabilaCredit()
{
    return DBNc && DBNc->NcTable->Active() && I(DBNc->NcTable, fNC_Sablon) == -1 ? tsNotaContabilaAjustareCredit
                                                                                  : tsNotaContabilaCredit;
}

TQlvDBModule *TDBNc::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBNc(AOwner, UseSQLConnection);
}

TDBNc::TDBNc(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBNc");
    NcTable = new TQlvDBMasterTable(this);
    NcTable->SetName("NcTable");
    NcTable->SetTableName("TMP_NC");
    NcTable->UpdateOptions().KeyFields = "CODNC";
    NcTable->SetCachedUpdates(true);
    NcTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    NcTable->SetClearTempsName("EMPTY_NC_TEMPTABLES");
    // A second table over TMP_NC, bound to ViewMic. It gets none of the event handlers attached to
    // NcTable below, so defaults and save checks do not run for it.
    AltNCTable = new TQlvDBMasterTable(this);
    AltNCTable->SetName("AltNCTable");
    AltNCTable->SetTableName("TMP_NC");
    AltNCTable->UpdateOptions().KeyFields = "CODNC";
    AltNCTable->SetCachedUpdates(true);
    // Makes one cached detail table linked to NcTable. KeyFields is set only when the caller gives
    // a key.
    auto detaliu = [this](const char *name, const char *table, const char *key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(name);
        t->SetTableName(table);
        if (*key)
            t->UpdateOptions().KeyFields = key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(NcTable);
        return t;
    };
    Nc1 = detaliu("Nc1", "TMP_NC1", "CODNC1");
    // IndexLocal carries the order of the lines; Nc1's AfterOpen also sorts by it.
    Nc1->SetAutoNumbering(true);
    Nc1->SetAutoNumberingFieldName("IndexLocal");
    General = detaliu("General", "TMP_GENERAL", "CODGENERAL");
    ObligPIF = detaliu("ObligPIF", "TMP_OBLIGPIF", "CODOBLIGPIF");
    ObligPIFInitial = detaliu("ObligPIFInitial", "TMP_OBLIGPIF_INITIAL", "");
    JurnalDoc = detaliu("JurnalDoc", "TMP_JURNAL", "CODJURNAL");
    Jurnal1Doc = detaliu("Jurnal1Doc", "TMP_JURNAL1", "CODJURNAL1");
    RulajDoc = detaliu("RulajDoc", "TMP_RULAJ", "");
    Pontaj = detaliu("Pontaj", "TMP_OREPONTAJ", "");
    NCEXT = detaliu("NCEXT", "TMP_NCEXT", "CODNCEXT");
    NC1EXT = detaliu("NC1EXT", "TMP_NC1EXT", "CODNC1EXT");

    auto format = [](TDataSet *d, int Camp, const char *Afisare, const char *Editare = nullptr)
    {
        // Positions past the last field are skipped, so a table opened with fewer columns does not
        // fail here. A null format leaves the field's own setting alone.
        if (Camp >= d->FieldCount())
            return;
        TField *f = d->Fields(Camp);
        if (Afisare)
            f->SetDisplayFormat(Afisare);
        if (Editare)
            f->SetEditFormat(Editare);
    };
    NcTable->AfterOpen = [this, format](TDataSet *d)
    {
        format(d, fNC_Valoare, "#,##0.00");
        format(d, fNC_Curs, "#,##0.00####");
        format(d, fNC_ValoareLei, "#,##0.00");
        if (fNC_DataDoc < d->FieldCount())
            d->Fields(fNC_DataDoc)->SetEditMask("99.99.9999");
        // The sign of Tag is dropped for the document type, so 35 and -35 both give 35.
        // NcTableNewRecord, however, compares Tag with its sign.
        const int32_t tip = int32_t(std::abs(Tag()));
        // The table can be opened again on the same module, so the helpers of the previous opening
        // are freed before new ones are made for the current fields.
        delete DocStatus;
        DocStatus = new TQlvDocStatus;
        DocStatus->InitDoc(tip, NcTable, Nc1);
        delete CarnetNC;
        CarnetNC = nullptr;
        // A document book exists only for type 35 with the CarnetNC constant switched on.
        // Otherwise the pointer stays null, and each use of it in this module tests for that.
        if (tip == 35 && KConst && KConst->GetConstObj("CarnetNC", true)->AsBoolean())
            CarnetNC = new TCarnetDoc(35, NcTable, fNC_CarnetDoc, fNC_NrDoc, -1, -1, false, true, false);
        // -1 stands until Nc1 first scrolls away from a line and BeforeScroll stores that line's
        // value.
        LastVal = -1.0;
    };
    NcTable->AfterClose = [this](TDataSet *)
    {
        delete DocStatus;
        DocStatus = nullptr;
        delete CarnetNC;
        CarnetNC = nullptr;
    };
    NcTable->OnNewRecord = [this](TDataSet *d) { NcTableNewRecord(d); };
    // Line numbering restarts with each note. An added note begins at 0, so its first line gets 1;
    // an edited one goes on from the highest saved number, so after 7 comes 8.
    NcTable->AfterNetAppend = [this](TObject *) { LastNC1IndexLocal = 0; };
    NcTable->AfterNetEdit = [this](TObject *) { LastNC1IndexLocal = GetLastNC1IndexLocal(); };
    NcTable->OnValidatePost = [this](TObject *s, bool &c) { NcTableValidatePost(s, c); };
    NcTable->BeforeNetDelete = [this](TObject *) { NcTableBeforeNetDelete(); };
    // The book was asked for a number in NcTableNewRecord, so it is told when the document is
    // abandoned.
    NcTable->BeforeNetCancel = [this](TObject *)
    {
        if (CarnetNC)
            CarnetNC->OnCancelDocument();
    };

    // The index name left from an earlier opening is cleared first, because the index is looked
    // up, and defined if absent, only in AfterOpen.
    Nc1->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    Nc1->AfterOpen = [this, format](TDataSet *d)
    {
        format(d, fNC1_Valoare, "#,##0.00", "###0.00");
        if (fNC1_Termen < d->FieldCount())
            d->Fields(fNC1_Termen)->SetEditMask("99/99/9999");
        if (d->IndexDefs().IndexOf("IndexLocal") < 0)
            d->IndexDefs().Add("IndexLocal", "IndexLocal");
        d->SetIndexName("IndexLocal");
        // The buffer gets Nc1's fields in the same order, so an fNC1_ position means the same
        // column in both; Nc1AfterInsert depends on that. It is rebuilt empty at each opening, so
        // no line is carried over from another note.
        Nc1Buffer = std::make_unique<TMemTable>(nullptr);
        for (int i = 0; i < d->FieldCount(); ++i)
        {
            TField *f = d->Fields(i);
            Nc1Buffer->FieldDefs().Add(f->FieldName(), f->DataType(), f->Size());
        }
        Nc1Buffer->CreateDataSet();
    };
    Nc1->AfterClose = [this](TDataSet *) { Nc1Buffer.reset(); };
    // The key is set before the other defaults. One counter serves Nc1, ObligPIF and General,
    // giving -1, -2, -3 in order of request, so two new rows never share a temporary key, even
    // across tables.
    Nc1->OnNewRecord = [this](TDataSet *d)
    {
        d->Fields(fNC1_CodNC1)->SetAsLargeInt(--cheieTemporara);
        Nc1NewRecord(d);
    };
    // The previous line must be copied before the insert begins; by the time AfterInsert runs, the
    // current row is the new one.
    Nc1->BeforeInsert = [this](TDataSet *) { FillBuffer(); };
    Nc1->AfterInsert = [this](TDataSet *d) { Nc1AfterInsert(d); };
    // Keeps the value of the line being left. A closed or empty table has no line to read, so
    // LastVal then keeps what it had.
    Nc1->BeforeScroll = [this](TDataSet *d)
    {
        if (d->Active() && !d->IsEmpty())
            LastVal = F(d, fNC1_Valoare);
    };
    Nc1->AfterScroll = [this](TDataSet *)
    {
        if (aEditForm)
            aEditForm->AranjeazaPersPart();
    };
    Nc1->BeforeDelete = [this](TDataSet *d) { Nc1BeforeDelete(d); };
    ObligPIF->OnNewRecord = [this](TDataSet *d)
    {
        d->Fields(fOBLIGPIF_CodObligPIF)->SetAsLargeInt(--cheieTemporara);
        d->Fields(fOBLIGPIF_Subunitatea)->SetAsLargeInt(g_Subunitate(Conn()));
    };
    ObligPIF->BeforeDelete = [this](TDataSet *d) { ObligPIFBeforeDelete(d); };
    // Same clear-then-define order as for Nc1. The index is on the field by which
    // ObligPIFBeforeDelete looks up the row.
    General->BeforeOpen = [](TDataSet *d) { d->SetIndexName(String()); };
    General->AfterOpen = [](TDataSet *d)
    {
        if (d->IndexDefs().IndexOf("CodGeneral") < 0)
            d->IndexDefs().Add("CodGeneral", "CodGeneral");
        d->SetIndexName("CodGeneral");
    };
    General->OnNewRecord = [](TDataSet *d) { d->Fields(fNCGEN_CodGeneral)->SetAsLargeInt(--cheieTemporara); };
    // Field 1 of an extension row holds the key of its owner: the note for NCEXT, the current line
    // for NC1EXT. Nc1 must therefore stand on the right line when an NC1EXT row is added.
    NCEXT->OnNewRecord = [this](TDataSet *d)
    { d->Fields(1)->SetAsLargeInt(I(NcTable, fNC_CodNC)); };
    NC1EXT->OnNewRecord = [this](TDataSet *d)
    { d->Fields(1)->SetAsLargeInt(I(Nc1, fNC1_CodNC1)); };

    // Creates a view in query mode under the given permission name. A null table leaves it
    // unbound, as for ViewMicSabloane.
    auto view = [this](const char *name, const char *caption, const char *drept, TQlvDBMasterTable *t)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = "PKG_NC";
        v->PermissionName = drept;
        v->ViewMode = vmQuery;
        if (t)
            v->SetTable(t);
        return v;
    };
    const TQlvDBEditMode toate = {eoAdd, eoView, eoEdit, eoDelete};
    ViewMare = view("ViewMare", "Note contabile diverse ", "NC", NcTable);
    // These texts last only until Make_Sql_Views runs for ViewMare and replaces both with the
    // filtered query.
    ViewMare->SQL()->SetText("select * from  <OWNER>.V_NC");
    ViewMare->SQLFilteredByPK()->SetText("select * from  <OWNER>.V_NC  where CODNC=<pk_code>");
    ViewMic = view("ViewMic", "Note contabile diverse ", "NC", AltNCTable);
    V_LISTA_NC = view("V_LISTA_NC", "", "NC", NcTable);
    V_LISTA_NC->SQL()->SetText("select * from <OWNER>.v_lista_nc");
    V_LISTA_NC->InfoDecodeTable = "V_LISTA_NC";
    ViewMicSabloane = view("ViewMicSabloane", "", "SABLONNC", nullptr);
    ViewMicSabloane->InfoDecodeTable = "V_NC_SABLOANE";
    ViewMareSabloane = view("ViewMareSabloane", "Sabloane de note contabile", "SABLONNC", NcTable);
    ViewMareSabloane->SQL()->SetText("select * from  <owner>.V_NC_SABLOANE");
    VIFRS = view("VIFRS", "Ajustari IFRS", "AJUSTARIIFRS", NcTable);
    VIFRS->InfoDecodeTable = "V_NC";
    ViewMic->InfoDecodeTable = "V_NC";
    V_OBLIGATII_STINSE = view("V_OBLIGATII_STINSE", "Note contabile care creaza sold parteneri", "DOCSTINGATOARE",
                              NcTable);
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, V_LISTA_NC, ViewMareSabloane, VIFRS})
    {
        v->SetEditMode(toate);
        v->Detailed = true;
    }
    // This view lists notes that already have settled obligations, so it offers no adding.
    V_OBLIGATII_STINSE->SetEditMode({eoView, eoEdit, eoDelete});
    // V_LISTA_NC is left out of this loop and so keeps the fixed query set above. The handler
    // captures v by value, so each view passes itself to Make_Sql_Views.
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, ViewMicSabloane, V_OBLIGATII_STINSE, ViewMareSabloane, VIFRS})
    {
        v->SQLFiltered = true;
        v->OnCustomizeSqlText = [this, v](TObject *) { Make_Sql_Views(v); };
    }
    auto coloane = [](TQlvDBDataViewInfo *v, std::initializer_list<std::pair<const char *, const char *>> Lista)
    {
        for (const auto &[camp, titlu] : Lista)
        {
            TQlvDBViewColumnDef d;
            d.FieldName = camp;
            d.Title = titlu;
            v->Columns.push_back(d);
        }
    };
    coloane(ViewMare, {{"NRDOC", "Numar"},
                       {"DATADOC", "Data"},
                       {"VALOARE", "Valoare"},
                       {"DEN_PART", "Partener"},
                       {"OBSNC", "Observatii"},
                       {"DENUMIRE", "Carnet"},
                       {"SERIE", "Serie carnet"}});
    coloane(ViewMic, {{"NRDOC", ""}, {"DATADOC", ""}, {"VALOARE", ""}, {"DEN_PART", ""}, {"An", ""}, {"Luna", ""},
                      {"OBSNC", ""}});
    coloane(ViewMicSabloane, {{"NRDOC", ""},
                              {"DATADOC", ""},
                              {"ATIPTRANZ", ""},
                              {"ATIPTVA", ""},
                              {"AJURNALTVA", ""},
                              {"DENMONEDA", ""},
                              {"OBS", ""},
                              {"VALOARE", ""}});
    coloane(ViewMareSabloane, {{"NRDOC", ""}, {"DATADOC", ""}, {"VALOARE", ""}, {"DEN_PART", ""}, {"OBS", ""}});
    coloane(VIFRS, {{"NRDOC", ""}, {"DATADOC", ""}, {"VALOARE", ""}, {"OBSNC", ""}});
    coloane(V_OBLIGATII_STINSE, {{"PREFIXDOC", "Doc"},
                                 {"NRDOC", "Numar Document"},
                                 {"DATADOC", "Data"},
                                 {"VALOARE", "Valoare"},
                                 {"DEN_PART", "Partener"},
                                 {"DEN_SUBUNIT", "Subunitatea"}});
    // the value columns of the lists keep two decimals before and after the search form shows
    auto formatValoare = [](TDataSet *d, int Pozitie)
    {
        if (!d)
            return;
        // A position of 0 or more addresses the field directly, while -1 makes the function search
        // for Valoare by name. A field that is not there is passed over in both cases.
        if (Pozitie >= 0)
        {
            if (Pozitie < d->FieldCount())
                d->Fields(Pozitie)->SetDisplayFormat("#,###.00");
        }
        else if (TField *f = d->FindField("Valoare"))
            f->SetDisplayFormat("#,##0.00");
    };
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic, VIFRS, ViewMareSabloane})
    {
        v->BeforeShowSearch = [formatValoare](TObject *, TDataSet *d) { formatValoare(d, -1); };
        v->AfterShowSearch = [formatValoare](TObject *, TDataSet *d) { formatValoare(d, -1); };
    }
    // 7 is the place of VALOARE, counted from 0, in the column list given to this view above; the
    // two have to be changed together.
    ViewMicSabloane->BeforeShowSearch = [formatValoare](TObject *, TDataSet *d) { formatValoare(d, 7); };
    ViewMicSabloane->AfterShowSearch = [formatValoare](TObject *, TDataSet *d) { formatValoare(d, 7); };

    TStringList tipuri;
    tipuri.Add("35");
    checkStructExtensieForTipDocs(&tipuri, Conn());
}

TDBNc::~TDBNc()
{
    // These two helpers have no owner, unlike the tables created with this module as theirs, so
    // they are freed by hand. Setting them to null keeps a later AfterClose from deleting them
    // twice.
    delete DocStatus;
    DocStatus = nullptr;
    delete CarnetNC;
    CarnetNC = nullptr;
    // The global is cleared only if it points to this module, so destroying another instance
    // leaves the active one in place.
    if (DBNc == this)
        DBNc = nullptr;
}

TQlvSQLConnection *TDBNc::Conn() const
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    // The cast gives null both for no connection and for one of another type; the main connection
    // is used in either case.
    return c ? c : Qlv32_MainSQLConnection;
}

// Runs a query and returns the first column of its first row, with no row and NULL both counted as
// 0. That is why MAX over a note with no saved lines gives 0 rather than an error.
int64_t TDBNc::Numara(const String &Sql)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    q.SetSQLText(Sql);
    q.Open();
    return q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsLargeInt();
}

// Reads the lines saved in NC1, not those held in the Nc1 table, so it suits the start of an edit,
// before new lines are numbered.
int32_t TDBNc::GetLastNC1IndexLocal()
{
    return int32_t(Numara(" SELECT MAX(INDEXLOCAL) FROM <OWNER>.NC1 WHERE CODNC = " + IntToStr(I(NcTable, fNC_CodNC))));
}

bool TDBNc::AreCheltAvans(int64_t CodNC1)
{
    return Numara(" SELECT COUNT(*) FROM <OWNER>.CHELTAVANS WHERE CODNC1 = " + IntToStr(CodNC1)) >= 1;
}

// Any link counts here, whatever the state of the linked transaction, whereas
// ValidareImbMFStinseMaiMult counts only operated ones that are not annulled.
bool TDBNc::ImbunatatireStinsa(int64_t CodNC1)
{
    return Numara(" SELECT COUNT(*) FROM <OWNER>.IMBMIFIXLINK WHERE CODNC1 = " + IntToStr(CodNC1)) > 0;
}

void TDBNc::NcTableNewRecord(TDataSet *d)
{
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    // Tag selects the kind of record. 35 gives Sablon 0, which ViewMare lists; another non-zero
    // Tag gives -1, which VIFRS lists; 0 gives Sablon 1 with no subunit, year or month, a record
    // that NcTableValidatePost accepts without its header checks.
    if (Tag() != 0)
    {
        d->Fields(fNC_Subunitatea)->SetAsLargeInt(GetSubunitateDoc(0, false));
        d->Fields(fNC_Sablon)->SetAsInteger(Tag() == 35 ? 0 : -1);
        d->Fields(fNC_An)->SetAsInteger(l.An);
        d->Fields(fNC_Luna)->SetAsInteger(l.Luna);
    }
    else
    {
        d->Fields(fNC_Subunitatea)->SetAsInteger(0);
        d->Fields(fNC_Sablon)->SetAsInteger(1);
        d->Fields(fNC_An)->SetAsInteger(0);
        d->Fields(fNC_Luna)->SetAsInteger(0);
    }
    // The book must know the document's subunit before it is asked for a book and a number at the
    // end of this method.
    if (CarnetNC)
        CarnetNC->SubunitateDocument = int32_t(I(d, fNC_Subunitatea));
    // Currency 0 needs no exchange rate: NcTableValidatePost asks for Curs only when Moneda is not
    // 0.
    d->Fields(fNC_Moneda)->SetAsInteger(0);
    d->Fields(fNC_Valoare)->SetAsFloat(0);
    d->Fields(fNC_JurnalTVA)->SetAsInteger(1);
    d->Fields(fNC_TipTranz)->SetAsInteger(1);
    d->Fields(fNC_TipTVA)->SetAsInteger(1);
    if (CarnetNC)
    {
        CarnetNC->SetCarnetDoc();
        CarnetNC->SetNrDoc();
    }
}

void TDBNc::Nc1NewRecord(TDataSet *d)
{
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    d->Fields(fNC1_PartD)->SetAsInteger(0);
    d->Fields(fNC1_PartC)->SetAsInteger(0);
    d->Fields(fNC1_An)->SetAsInteger(l.An);
    d->Fields(fNC1_Luna)->SetAsInteger(l.Luna);
    // The line takes the key of NcTable's current row, temporary or not, so NcTable must stand on
    // the note being edited.
    d->Fields(fNC1_CodNC)->SetAsLargeInt(I(NcTable, fNC_CodNC));
    // The counter is raised before use: after three lines the next gets 4. Nc1BeforeDelete does
    // not lower it.
    d->Fields(fNC1_IndexLocal)->SetAsInteger(++LastNC1IndexLocal);
}

void TDBNc::FillBuffer()
{
    // There is no buffer while Nc1 is closed.
    if (Nc1Buffer)
        NcCopieUltimaLinie(Nc1, Nc1Buffer.get());
}

// Completes a new line by repeating accounts, partner and person marks, agent and partner from the
// buffered line. Final's destructor then posts the line and reopens it for editing on every way
// out, the early return included. InsertNewLine stays true until that is done.
void TDBNc::Nc1AfterInsert(TDataSet *d)
{
    InsertNewLine = true;
    struct Final
    {
        TDBNc *m;
        TDataSet *d;
        ~Final()
        {
            // the line is completed whatever happened while it was filled
            if (d->State() == dsEdit || d->State() == dsInsert)
                d->Post();
            // The row now exists in the table, and editing it again lets the user go on typing in
            // it.
            d->Edit();
            m->InsertNewLine = false;
        }
    } final{this, d};
    // Imports bring their own values, and an empty buffer means there is no earlier line to
    // repeat. The new line keeps the defaults from Nc1NewRecord.
    if (ImportDinSablon || ImportDate || !Nc1Buffer || Nc1Buffer->IsEmpty())
        return;
    // The order matters: PartD and PartC come before CodPart, so ScrieLinieObligatii has run for
    // both sides when PropagaInOblig passes on the partner.
    for (int camp : {fNC1_ContD, fNC1_ContC, fNC1_PartD, fNC1_PartC, fNC1_IContD, fNC1_IContC, fNC1_Agent,
                     fNC1_PersD, fNC1_PersC, fNC1_CodPart, fNC1_SimbolContD, fNC1_SimbolContC})
    {
        d->Fields(camp)->SetValue(Nc1Buffer->Fields(camp)->AsVariant());
        // With no edit form the values are still copied; only the obligation steps, which belong
        // to the form, are left out.
        if (!aEditForm)
            continue;
        if (camp == fNC1_PartD && I(d, camp) != 0)
            aEditForm->ScrieLinieObligatii(Func_tsNotaContabilaDebit());
        else if (camp == fNC1_PartC && I(d, camp) != 0)
            aEditForm->ScrieLinieObligatii(Func_tsNotaContabilaCredit());
        else if (camp == fNC1_CodPart)
            aEditForm->PropagaInOblig(Nc1, fNC1_CodPart);
    }
}

// Shows the message, puts the focus on the field and raises the silent Abort exception, so callers
// need no return after it. A Camp of -1 means there is no field to focus.
void TDBNc::RefuzaCamp(const String &Mesaj, int Camp)
{
    Eroare(Mesaj);
    if (Camp >= 0 && Camp < NcTable->FieldCount())
        NcTable->Fields(Camp)->FocusControl();
    Abort();
}

bool TDBNc::LiniiValide()
{
    bool bazaTVA = false;
    // The loop moves Nc1 itself, so bound controls are switched off meanwhile. Final switches them
    // on again on a normal return and also when RefuzaCamp aborts.
    Nc1->DisableControls();
    struct Final
    {
        TDataSet *d;
        ~Final() { d->EnableControls(); }
    } final{Nc1};
    for (Nc1->First(); !Nc1->Eof(); Nc1->Next())
    {
        const int64_t tip = I(Nc1, fNC1_TipLinieTVA);
        if (tip == 2 || tip == 4 || tip == 6)
            bazaTVA = true;
        // A side marked as partner or person must have its ICont field, and an unmarked side its
        // Cont field. With PartD = 1 and IContD = 0 the line is refused even if ContD is filled;
        // with PartD and PersD both 0 only ContD is looked at.
        const bool partD = I(Nc1, fNC1_PartD) == 1, persD = I(Nc1, fNC1_PersD) == 1;
        const bool partC = I(Nc1, fNC1_PartC) == 1, persC = I(Nc1, fNC1_PersC) == 1;
        String mesaj;
        if (!partD && !persD && I(Nc1, fNC1_ContD) == 0)
            mesaj = "Introdu Cont Debit";
        else if (!partC && !persC && I(Nc1, fNC1_ContC) == 0)
            mesaj = "Introdu Cont Credit";
        else if ((partD || persD) && I(Nc1, fNC1_IContD) == 0)
            mesaj = "Introdu Cont Debit";
        else if ((partC || persC) && I(Nc1, fNC1_IContC) == 0)
            mesaj = "Introdu Cont Credit";
        if (!mesaj.isEmpty())
        {
            Eroare(mesaj);
            // Nc1 stays on the refused line, so the user sees which one the message is about.
            return false;
        }
    }
    const int64_t jurnal = I(NcTable, fNC_JurnalTVA);
    // Journals 2 and 3 need at least one line of type 2, 4 or 6, so this can be decided only after
    // all lines were read.
    if ((jurnal == 2 || jurnal == 3) && !bazaTVA)
        RefuzaCamp("Alege macar o linie baza TVA ... ", -1);
    return true;
}

bool TDBNc::ValidareCoerentaDate()
{
    TMemTable clona(nullptr);
    // The clone has its own cursor over the same rows: ObligPIF keeps its position, while the
    // partner filled in below reaches it.
    clona.CloneCursor(*ObligPIF, true);
    bool stingeriTVA = false;
    if (!Valid_Neconcord_Stingeri_Oblig(&clona, stingeriTVA))
    {
        Eroare("Sunt obligatii de incasat deja stinse la care acum ## valoarea stingerilor depaseste valoarea "
               "obligatiei !!");
        return false;
    }
    const int64_t part = I(NcTable, fNC_Part);
    // Values as they were when the note was opened for editing, by obligation key, for the sign
    // test below.
    std::map<int64_t, double> initiale;
    for (ObligPIFInitial->First(); !ObligPIFInitial->Eof(); ObligPIFInitial->Next())
        initiale[I(ObligPIFInitial, fOBLIGPIF_CodObligPIF)] = F(ObligPIFInitial, fOBLIGPIF_Valoare);
    for (clona.First(); !clona.Eof(); clona.Next())
    {
        // An obligation without a partner takes the one from the note's header.
        if (I(&clona, fOBLIGPIF_CodPart) == 0)
        {
            clona.Edit();
            clona.Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(part);
            clona.Post();
        }
        const int64_t cod = I(&clona, fOBLIGPIF_CodObligPIF);
        const auto it = initiale.find(cod);
        // A negative product means the sign has changed: 100 before and -40 now give -4000, while
        // 100 and 40 pass. Keys below 0 are new rows with nothing settled yet, and the database is
        // asked last, only when the sign did change.
        if (cod > 0 && it != initiale.end() && it->second * F(&clona, fOBLIGPIF_Valoare) < 0 &&
            Obligatie_Stinsa(cod, Conn()) > 0)
        {
            Eroare("Nu este permisa schimbarea de semn la obligatii deja stinse.");
            return false;
        }
    }
    return true;
}

// Makes sure no line falls below the improvement value already settled from it. The settled sums
// come from the database, the line values from Nc1 as edited, converted with the note's rate.
bool TDBNc::ValidareImbMFStinseMaiMult()
{
    double factor = F(NcTable, fNC_Curs);
    // Notes without a rate are compared at 1; a factor of 0 would make every settled line look too
    // small.
    if (factor == 0)
        factor = 1;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    q.SetSQLText(String(" SELECT IL.CODNC1, SUM(IL.CANT) AS STINS") + CR + " FROM" + CR + "   <OWNER>.IMBMIFIXLINK IL" +
                 CR + "   LEFT OUTER JOIN <OWNER>.NC1 N1  ON N1.CODNC1   = IL.CODNC1" + CR +
                 "   LEFT OUTER JOIN <OWNER>.NC  N   ON N.CODNC     = N1.CODNC" + CR +
                 "   LEFT OUTER JOIN <OWNER>.TRANSF1  T1  ON T1.CODTRANSF1 = IL.CODTRANSF1" + CR +
                 "   LEFT OUTER JOIN <OWNER>.TRANSF    T  ON T.CODTRANSF   = T1.CODTRANSF" + CR + " WHERE" + CR +
                 "   N.CODNC = " + IntToStr(I(NcTable, fNC_CodNC)) + " AND T.OPERAT = 1 AND T.ANULAT = 0 " + CR +
                 " GROUP BY IL.CODNC1");
    q.Open();
    std::map<int64_t, double> stins;
    for (; !q.Eof(); q.Next())
        stins[q.Fields(0)->AsLargeInt()] = q.Fields(1)->AsFloat();
    if (stins.empty())
        return true;
    TMemTable linii(nullptr);
    linii.CloneCursor(*Nc1, true);
    for (linii.First(); !linii.Eof(); linii.Next())
    {
        const auto it = stins.find(I(&linii, fNC1_CodNC1));
        // the difference rounded past the threshold's digits: a millionth is a millionth, not its binary neighbour
        if (it != stins.end() &&
            std::round((std::fabs(it->second) - std::fabs(F(&linii, fNC1_Valoare)) * factor) * 1e9) / 1e9 > 0.000001)
        {
            Eroare("Exista modificari de pret care sting valori de imbunatatiri Mijloace fixe mai mari decat cele de "
                   "pe documentul curent");
            return false;
        }
    }
    return true;
}

void TDBNc::NcTableValidatePost(TObject *, bool &CanPost)
{
    // A line still being edited is posted first, so the checks below read its final values.
    if (Nc1->State() == dsEdit || Nc1->State() == dsInsert)
        Nc1->Post();
    // Templates are saved as they are, with CanPost left as the caller set it.
    if (I(NcTable, fNC_Sablon) == 1)
        return;
    // A field can be written only in edit or insert state, and a table already in one of them must
    // not be switched again.
    auto editeaza = [this]
    {
        if (NcTable->State() != dsEdit && NcTable->State() != dsInsert)
            NcTable->Edit();
    };
    // Subunits 0 and 1 are not stored on a note; either becomes 2.
    if (I(NcTable, fNC_Subunitatea) < 2)
    {
        editeaza();
        NcTable->Fields(fNC_Subunitatea)->SetAsInteger(2);
    }
    // Header faults abort through RefuzaCamp and put the user on the field. The checks further
    // down report by returning false instead.
    if (F(NcTable, fNC_NrDoc) == 0)
        RefuzaCamp("Introdu numar document.", fNC_NrDoc);
    if (NcTable->Fields(fNC_DataDoc)->IsNull() || F(NcTable, fNC_DataDoc) == 0)
        RefuzaCamp("Introdu data document !!", fNC_DataDoc);
    if (I(NcTable, fNC_Moneda) != 0 && F(NcTable, fNC_Curs) == 0)
        RefuzaCamp("Introdu Curs valuta", fNC_Curs);
    // the tax-declaration warning closes every outcome that was not an abort
    struct Avertizare
    {
        TDBNc *m;
        ~Avertizare()
        {
            if (std::uncaught_exceptions() == 0 &&
                Count_TipDocCodDoc("TAXDECL", 35, I(m->NcTable, fNC_CodNC)) > 0)
                MultiLangMsgDlg("``Verifica inregistrarile SAF-T!", String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        }
    } avertizare{this};
    // Each check runs only if the one before it passed, so the user gets one refusal at a time and
    // the journal records are made last, from data that went through all of them.
    CanPost = LiniiValide();
    if (CanPost)
        CanPost = ValidareCoerentaDate();
    if (CanPost)
        CanPost = ValidareImbMFStinseMaiMult();
    if (CanPost)
    {
        // JurnTool is set only while MakeJurnRecs runs; Elibereaza frees it and sets it back to
        // null even if that call raises.
        JurnTool = new TToolsNC(0, this, nullptr, KConst);
        struct Elibereaza
        {
            TDBNc *m;
            ~Elibereaza()
            {
                delete m->JurnTool;
                m->JurnTool = nullptr;
            }
        } elibereaza{this};
        CanPost = JurnTool->MakeJurnRecs(nullptr);
    }
}

// Asks everything that can stop the deletion of a line before anything is changed. Prepaid entries
// need only the user's consent, while a settled improvement or obligation is a final refusal.
bool TDBNc::LiniaPoateFiStearsa(int64_t CodNC1)
{
    if (AreCheltAvans(CodNC1) &&
        !Confirmat(String("``Aceasta nota contabila figureaza in evidenta cheltuielilor sau veniturilor in avans. ") +
                   CR + CR + "Stergerea va avea ca efect si stergerea din aceasta evidenta." + CR + CR +
                   "Continui stergerea ?"))
        return false;
    // CodMifix is read from Nc1's current row, so Nc1 must stand on the line CodNC1. Testing it
    // first spares the query for lines without a fixed asset.
    if (I(Nc1, fNC1_CodMifix) != 0 && ImbunatatireStinsa(CodNC1))
    {
        MultiLangMsgDlg("Aceasta linie figureaza in evidenta imbunatatirilor de MIFIX ca fiind deja stinsa.#Nu o poti "
                        "sterge",
                        String(), mtConfirmation, taCenter, {mbOK}, mbOK, 0);
        return false;
    }
    // every obligation of the line is checked before any goes: a refusal leaves the line and all of them
    TMemTable oblig(nullptr);
    oblig.CloneCursor(*ObligPIF, true);
    // CodTrezor1 ties an obligation to its line; Nc1BeforeDelete filters on the same field.
    for (oblig.First(); !oblig.Eof(); oblig.Next())
        if (I(&oblig, fOBLIGPIF_CodTrezor1) == CodNC1 && Obligatie_Stinsa(I(&oblig, fOBLIGPIF_CodObligPIF), Conn()) > 0)
        {
            Eroare("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti sterge !");
            return false;
        }
    return true;
}

void TDBNc::Nc1BeforeDelete(TDataSet *d)
{
    const int64_t linie = I(d, fNC1_CodNC1);
    // Abort in a BeforeDelete handler cancels the deletion, so the line stays.
    if (!LiniaPoateFiStearsa(linie))
        Abort();
    // Tells ObligPIFBeforeDelete that the obligations of this line have been checked. Final lowers
    // the flag and removes the filter even if a delete fails; otherwise later deletions would go
    // unchecked and the other lines' obligations stay hidden.
    FStergereLinie = true;
    struct Final
    {
        TDBNc *m;
        ~Final()
        {
            m->FStergereLinie = false;
            m->ObligPIF->SetFiltered(false);
        }
    } final{this};
    Filtreaza(ObligPIF, "CodTrezor1 = " + IntToStr(linie));
    // The filter leaves only this line's obligations and each Delete moves on to one that remains,
    // so three obligations take three passes. Each pass also removes the linked General row
    // through ObligPIFBeforeDelete.
    for (ObligPIF->Last(); !ObligPIF->IsEmpty();)
        ObligPIF->Delete();
    // Done while the line still exists and is current, since its extension rows are found through
    // it.
    DeleteExtensieDetail(Nc1);
}

void TDBNc::ObligPIFBeforeDelete(TDataSet *d)
{
    // An obligation deleted on its own is checked here; one that goes with its line was already
    // checked by LiniaPoateFiStearsa.
    if (!FStergereLinie && Obligatie_Stinsa(I(d, fOBLIGPIF_CodObligPIF), Conn()) > 0)
    {
        Eroare("Sunt tranzactii care sting aceasta obligatie de plata/incasare !## Nu o poti sterge !");
        Abort();
    }
    const int64_t general = I(d, fOBLIGPIF_CodGeneral);
    // The General row goes with its obligation; if none is found, only the obligation is deleted.
    if (General->Locate("CodGeneral", Variant(static_cast<long long>(general))))
        General->Delete();
}

void TDBNc::NcTableBeforeNetDelete()
{
    const String cod = IntToStr(I(NcTable, fNC_CodNC));
    // General links obligations to lines, not to the note: for type 35 its CODDOC holds a CODNC1,
    // hence the inner select over the note's lines.
    const int64_t stinse = Numara(
        String("SELECT COALESCE(COUNT(*), 0) AS NR") + CR + "FROM" + CR + " <OWNER>.STINGERE WHERE CODSTINSPIF IN " +
        CR +
        " (SELECT O.CODOBLIGPIF FROM <OWNER>.OBLIGPIF O LEFT OUTER JOIN <OWNER>.GENERAL G ON G.CODGENERAL = "
        "O.CODGENERAL" +
        CR + "  WHERE G.TIPDOC = 35 AND G.CODDOC IN (SELECT CODNC1 FROM <OWNER>.NC1 WHERE CODNC = " + cod + "))");
    if (stinse != 0 || Document_In_Sertar_CECuri(35, I(NcTable, fNC_CodNC), Conn()))
    {
        MultiLangMsgDlg("Document contine obligatii de plata/incasare care au fost stinse prin alte tranzactii. ## Nu "
                        "pot sterge !!",
                        String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
        Abort();
    }
    // The only one of the three checks the user can override. The question appears only when the
    // count is above 0, and declining it aborts the deletion.
    if (Numara("SELECT COUNT(*) FROM <OWNER>.CHELTAVANS C JOIN <OWNER>.NC1 L ON L.CODNC1 = C.CODNC1 WHERE L.CODNC = " +
               cod) > 0 &&
        !Confirmat(String("``Exista cheltuieli sau venituri in avans provenite de pe acest document.") + CR + CR +
                   "Stergerea documentului va avea ca efect si stergerea din aceste evidente." + CR + CR +
                   "Continui stergerea ?"))
        Abort();
    if (Numara("SELECT COUNT(*) FROM <OWNER>.IMBMIFIXLINK I JOIN <OWNER>.NC1 L ON L.CODNC1 = I.CODNC1 WHERE "
               "L.CODNC = " +
               cod) > 0)
    {
        MultiLangMsgDlg("Acest document contine linii de imbunatatiri mijloace fixe deja stinse.#Nu-l poti sterge, "
                        "anula sau seta ca neoperat",
                        String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
        Abort();
    }
}

void TDBNc::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    // The month, subunit and rights are read anew on each call, so the query follows a change of
    // working month without rebuilding the view.
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    String filtru;
    if (V == ViewMic)
    {
        filtru = " AND N.SUBUNITATEA = " + IntToStr(SubunitateNC);
        if (Quelvar_POSTGRES)
            V->InfoDecodeTable = "NPART";
    }
    else
    {
        // Year and month become one number that can be compared: March 2024 is 2024 * 12 + 3 =
        // 24291, and December 2023, 24288, stays just below January 2024, 24289.
        filtru = " WHERE N.AN * 12 + N.LUNA = " + IntToStr(int64_t(l.An) * 12 + l.Luna);
        // A subunit below 2 is not a single one: the notes of all subunits in TMP_SUBUNITDEDICATE
        // are shown. From 2 up only that subunit's are.
        if (g_Subunitate(Conn()) < 2)
            filtru += " AND N.SUBUNITATEA IN (SELECT TMP.CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE TMP)";
        else
            filtru += " AND N.SUBUNITATEA = " + IntToStr(g_Subunitate(Conn()));
    }
    if (!AccesGranted("SAL"))
        filtru += " AND N.JurnalTVA <> 5 ";
    String sql, cheie;
    if (V == VIFRS)
    {
        filtru += " AND COALESCE(SABLON, 0) = -1 ";
        // The query is wrapped as a_PG so that conditions added outside can use names such as
        // OBSNC, which a WHERE at the same level could not.
        sql = String("Select * From (SELECT N.CODNC, N.NRDOC, N.DATADOC, N.VALOARE, N.MONEDA, N.CURS, N.OBS as OBSNC, "
                     "N.AN, N.LUNA") +
              CR + "FROM <OWNER>.NC N " + filtru + ") a_PG ";
        cheie = "CODNC";
    }
    else if (V == ViewMare || V == ViewMic)
    {
        filtru += " AND COALESCE(SABLON, 0) = 0 ";
        const char *const linii[] = {
            " SELECT CODNC, NRDOC, DATADOC, PART, JURNALTVA, TIPTVA, TIPTRANZ , VALOARE, MONEDA, CURS, OBSNC, ",
            " AN, LUNA, DEN_PART, DENUMIRE, SERIE ",
            " FROM ",
            "   ( SELECT ",
            "     CODNC, NRDOC, DATADOC, PART, JURNALTVA, TIPTVA, TIPTRANZ , VALOARE, MONEDA, CURS, N.OBS as OBSNC, ",
            "     AN, LUNA, P.DEN_PART, C.DENUMIRE, C.SERIE ",
            "     FROM ",
            "      <OWNER>.NC N ",
            "      LEFT OUTER JOIN <OWNER>.NPART P ON P.CODPART = N.PART ",
            "      LEFT OUTER JOIN <OWNER>.DOCCARNETE C ON C.CODCARNET = N.CARNETDOC "};
        for (const char *x : linii)
            sql += String(x) + CR;
        sql += filtru + ") a_PG ";
        cheie = "CODNC";
    }
    else if (V == ViewMicSabloane)
    {
        sql = "      select * from <owner>.v_nc_sabloane";
        if (Quelvar_POSTGRES)
            V->InfoDecodeTable = "NPART";
    }
    else if (V == V_OBLIGATII_STINSE)
    {
        // An obligation appears once its remainder differs from its value: 100 with 40 left is
        // listed, 100 with 100 left is not. The note is reached through General, whose CODDOC is
        // the line's key.
        const String linii[] = {"SELECT * FROM ",
                                "(SELECT",
                                "  C.CODNC AS CODDOC,",
                                "  G.TIPDOC,",
                                "'NC' " + SQL_Cast_AsVarchar() + " AS PREFIXDOC,",
                                "  C.NRDOC,",
                                "  C.DATADOC,",
                                "  P.DEN_PART,",
                                "  O.VALOARE,",
                                "  O.TERMEN, ",
                                "  C1.CODNC1,",
                                "  S.DEN_SUBUNIT",
                                "FROM",
                                "  <OWNER>.OBLIGPIF O,",
                                "  <OWNER>.GENERAL  G,",
                                "  <OWNER>.NC1      C1,",
                                "  <OWNER>.NC       C,",
                                "  <OWNER>.NPART    P,",
                                "  <OWNER>.NSUBUNIT  S",
                                "WHERE",
                                "  O.SEMNIFICATIE IN (1200, 1201)",
                                "  AND O.ICONT IN (2, 3, 4, 5, 8, 9,  10, 11, 15)",
                                "  AND O.VALOARE    <> O.REST",
                                "  AND G.CODGENERAL = O.CODGENERAL",
                                "  AND C1.CODNC1    = G.CODDOC",
                                "  AND C.CODNC      = C1.CODNC",
                                "  AND O.CODPART    = P.CODPART",
                                "  AND C.SUBUNITATEA = S.CODSUBUNIT",
                                ") a_PG"};
        for (const String &x : linii)
            sql += x + CR;
    }
    else if (V == ViewMareSabloane)
    {
        // Returning before Clear keeps the query set for this view in the constructor.
        V->SQLFiltered = false;
        return;
    }
    else
        return;
    V->SQL()->Clear();
    // Views with a key get two texts: one that fetches a single row by <pk_code>, and the list,
    // whose search conditions replace <WHERE_filter>. The others get the plain query, with
    // filtering switched off because it has no such placeholder.
    if (!cheie.isEmpty())
    {
        V->SQLFilteredByPK()->SetText(sql + " WHERE " + cheie + "=<pk_code>");
        V->SQL()->Add(sql);
        V->SQL()->Add(" <WHERE_filter> ");
    }
    else
    {
        V->SQL()->Add(sql);
        V->SQLFiltered = false;
    }
}

// Registers how documents of type 35 are opened and deleted, both through DBNc and V_LISTA_NC.
void InregistreazaNC()
{
    auto fereastra = [](TComponent *o) -> TComponent * { return new TFrmNc(o); };
    TRandEditForm r = RandEditForm(DBNc, &TDBNc::Make, &TDBNc::V_LISTA_NC, fereastra);
    // Tag must be 35 before the form's data opens: NcTable's AfterOpen takes the document type
    // from it and NcTableNewRecord the kind of record.
    r.Inainte = [](TQlvDBModule *m, const TDeschideEditFormArgs &) { m->SetTag(35); };
    // An edit form already registered for type 35 is kept.
    if (!AreEditForm(35))
        InregistreazaEditForm(35, r);
    InregistreazaStergere(35, RandStergere(DBNc, &TDBNc::Make, &TDBNc::V_LISTA_NC, false));
}
