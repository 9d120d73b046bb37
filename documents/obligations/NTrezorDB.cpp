// Cash and bank documents: the data module's tables, new-record defaults, account choice and views.
#include "documents/obligations/NTrezorDB.h"

#include "accounting/treasury/TrezorFrm.h"

#include "documents/obligations/CObligPIF.h"
#include "documents/obligations/TrezorCodes.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLBulk.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "nomenclatures/NMonedeDB.h"
#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "session/QlvMainTest.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>

// Holds the working copy of a cash or bank document in TMP_ tables, with TrezorTable as master and
// the other tables as its details, and supplies the lists such documents are picked from. The
// constructor wires most of the behaviour: opening the master creates the status object and number
// books, new rows get defaults from handlers, and closing frees those objects. The component's Tag
// gives the document type and steers nearly each step, so it must be set before the tables open.
// View texts are rebuilt from the working month, subunit and user settings. The account of a
// posted document is remembered and can be proposed for the next.
TTrezorDB *TrezorDB = nullptr;

namespace
{
// Reads " 12 " as 12 and gives 0 for empty or non-numeric text, so a constant that is not filled
// in behaves as switched off or as no account.
int64_t ToInt(const String &s)
{
    int64_t v = 0;
    return TryStrToInt64(Trim(s), v) ? v : 0;
}
} // namespace

// The document type is not read here, since Tag is set after construction; the handlers call
// TipDoc() when they run. The three small lambdas for indexes and formats are captured by copy,
// because they are gone when the events fire.
TTrezorDB::TTrezorDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("TrezorDB");
    Coloane_TrezorExt = new TStringList;
    TrezorTable = new TQlvDBMasterTable(this);
    TrezorTable->SetName("TrezorTable");
    TrezorTable->SetTableName("TMP_TREZOR");
    TrezorTable->UpdateOptions().KeyFields = "CODTREZOR";
    TrezorTable->SetCachedUpdates(true);
    TrezorTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    TrezorTable->SetClearTempsName("EMPTY_TREZOR_TEMPTABLES");
    // An empty key leaves KeyFields untouched, as for the _INITIAL and _INI tables. Tying each
    // detail to TrezorTable and caching its updates keeps the edits together with those of the
    // master.
    auto detaliu = [this](const char *name, const char *table, const char *key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(name);
        t->SetTableName(table);
        if (*key)
            t->UpdateOptions().KeyFields = key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(TrezorTable);
        return t;
    };
    Trezor1 = detaliu("Trezor1", "TMP_TREZOR1", "CODTREZOR1");
    Trezor1->SetAutoNumbering(true);
    General = detaliu("General", "TMP_GENERAL", "CODGENERAL");
    OBLIGPIF = detaliu("OBLIGPIF", "TMP_OBLIGPIF", "CODOBLIGPIF");
    Stingere = detaliu("Stingere", "TMP_STINGERE", "CODSTINGERE");
    ObligPIFInitial = detaliu("ObligPIFInitial", "TMP_OBLIGPIF_INITIAL", "");
    StingereInitial = detaliu("StingereInitial", "TMP_STINGERE_INITIAL", "");
    Trezor1Initial = detaliu("Trezor1Initial", "TMP_TREZOR1_INITIAL", "");
    JurnalDoc = detaliu("JurnalDoc", "TMP_JURNAL", "CODJURNAL");
    Jurnal1Doc = detaliu("Jurnal1Doc", "TMP_JURNAL1", "CODJURNAL1");
    RulajDoc = detaliu("RulajDoc", "TMP_RULAJ", "");
    TREZOREXT = detaliu("TREZOREXT", "TMP_TREZOREXT", "CODTREZOREXT");
    TREZOR1EXT = detaliu("TREZOR1EXT", "TMP_TREZOR1EXT", "CODTREZOR1EXT");
    TREZOREXT_INI = detaliu("TREZOREXT_INI", "TMP_TREZOREXT_INI", "");
    TREZOR1EXT_INI = detaliu("TREZOR1EXT_INI", "TMP_TREZOR1EXT_INI", "");

    // Adds the index definition just once, under the name of its field, so that opening the table
    // again does not add a duplicate.
    auto indexCurent = [](TDataSet *d, const char *name)
    {
        if (d->IndexDefs().IndexOf(name) < 0)
            d->IndexDefs().Add(name, name);
        d->SetIndexName(name);
    };
    // Used before opening: the index is chosen again by name in AfterOpen, once its definition is
    // sure to exist.
    auto faraIndex = [](TDataSet *d) { d->SetIndexName(String()); };
    // A field missing from the table is passed over, so a structure without it still opens.
    auto format = [](TDataSet *d, const char *field, const char *fmt)
    {
        if (TField *f = d->FindField(field))
            f->SetDisplayFormat(fmt);
    };
    TrezorTable->AfterOpen = [this, format](TDataSet *d)
    {
        for (const char *f : {"Plati", "Incasari", "SoldCurent"})
            format(d, f, "###,0.##");
        if (TField *f = d->FindField("DataDoc"))
            f->SetEditMask("99.99.9999");
        // The master can be opened again without this handler's counterpart having run, so the
        // former status object is deleted first; on the first opening the pointer is null and the
        // delete does nothing.
        delete DocStatus;
        DocStatus = new TQlvDocStatus;
        DocStatus->InitDoc(TipDoc(), TrezorTable, Trezor1);
        CreeazaCarnete();
    };
    TrezorTable->AfterClose = [this](TDataSet *)
    {
        // The pointers are set to null as well as freed, since CreeazaCarnete and the cancel
        // handlers use null to tell that there is no book.
        delete DocStatus;
        DocStatus = nullptr;
        delete CarnetDoc;
        CarnetDoc = nullptr;
    };
    Trezor1->AfterClose = [this](TDataSet *)
    {
        // Both line books were built on Trezor1 and its fields, so they end when that table
        // closes. CreeazaCarnete makes new ones only while these pointers are null.
        delete CarnetChitante;
        CarnetChitante = nullptr;
        delete CarnetPlati;
        CarnetPlati = nullptr;
    };
    // an abandoned edit gives back the numbers its lines took
    TrezorTable->BeforeCancel = [this](TDataSet *)
    {
        for (TCarnetDoc *c : {CarnetChitante, CarnetPlati})
            if (c)
            {
                c->OnCancelDocument();
                c->UnLockDocumenteMacheta();
            }
    };
    Trezor1->BeforeOpen = faraIndex;
    Trezor1->AfterOpen = [this, indexCurent, format](TDataSet *d)
    {
        // Each opened document starts with receipts as the type proposed for new lines;
        // Trezor1NewRecord copies this value.
        OldTipTranz = tTranzIncasare;
        format(d, "ValDoc", "#,##0.00#");
        format(d, "Curs", "#,##0.00#####");
        for (const char *c : {"DataDoc", "DataDecont"})
            if (TField *f = d->FindField(c))
                f->SetEditMask("99/99/9999");
        indexCurent(d, "IndexLocal");
    };
    OBLIGPIF->BeforeOpen = faraIndex;
    OBLIGPIF->AfterOpen = [this, indexCurent, format](TDataSet *d)
    {
        // This index is only defined here; the table itself stays sorted by DenDocLegatura.
        // ClonaOblig runs last, when both definitions exist.
        if (d->IndexDefs().IndexOf("CodObligPIF") < 0)
            d->IndexDefs().Add("CodObligPIF", "CodObligPIF");
        indexCurent(d, "DenDocLegatura");
        for (const char *f : {"Valoare", "TVA", "ValoareAfisata", "TVAAfisat"})
            format(d, f, "#,##0.00");
        format(d, "Curs", "#,##0.00####");
        ClonaOblig();
    };
    OBLIGPIF->AfterScroll = [this](TDataSet *d)
    {
        // Keeps the TVA of the row just entered. On an empty table the former value stays, while
        // the edit form is told of the scroll in either case.
        if (d->Active() && !d->IsEmpty())
            OldTVA = d->Fields(fOBLIGPIF_TVA)->AsFloat();
        if (EditForm)
            EditForm->ObligPIFScroll();
    };
    General->BeforeOpen = faraIndex;
    General->AfterOpen = [indexCurent](TDataSet *d) { indexCurent(d, "CodGeneral"); };
    Stingere->BeforeOpen = faraIndex;
    Stingere->AfterOpen = [this, indexCurent](TDataSet *d)
    {
        indexCurent(d, "CodStingatorPIF");
        // The clone gets its own index by CodStingatorPIF, so it can be kept in that order apart
        // from the table it was made from.
        TMemTable *c = Stingere->Clone();
        if (c->IndexDefs().IndexOf("CodStingatorPIF") < 0)
            c->IndexDefs().Add("CodStingatorPIF", "CodStingatorPIF");
        c->SetIndexName("CodStingatorPIF");
    };
    StingereInitial->BeforeOpen = faraIndex;
    StingereInitial->AfterOpen = [indexCurent](TDataSet *d) { indexCurent(d, "CodStingatorPIF"); };

    TrezorTable->OnNewRecord = [this](TDataSet *d) { TrezorTableNewRecord(d); };
    TrezorTable->OnValidatePost = [this](TObject *Sender, bool &CanPost) { TrezorTableValidatePost(Sender, CanPost); };
    TrezorTable->BeforeNetDelete = [this](TObject *Sender) { TrezorTableBeforeNetDelete(Sender); };
    Trezor1->BeforeDelete = [this](TDataSet *d) { Trezor1BeforeDelete(d); };
    OBLIGPIF->BeforeDelete = [this](TDataSet *d) { OBLIGPIFBeforeDelete(d); };
    Stingere->BeforeDelete = [this](TDataSet *d) { StingereBeforeDelete(d); };
    // Rows made here carry a temporary key of their own (below 0) so that the rows naming them can follow it to
    // the key the server gives on save.
    static int64_t cheieTemporara = 0;
    // One counter serves OBLIGPIF, General, Stingere and Trezor1: if the first new row is an
    // obligation and the second a posting, they get -1 and -2. Being static, it is shared by the
    // module's instances too, so temporary keys do not repeat while the program runs.
    OBLIGPIF->OnNewRecord = [this](TDataSet *d)
    {
        d->Fields(fOBLIGPIF_CodObligPIF)->SetAsLargeInt(--cheieTemporara);
        // A rate of 1 leaves an amount unchanged when it is multiplied, which suits a row with no
        // foreign currency.
        d->Fields(fOBLIGPIF_Curs)->SetAsFloat(1);
        d->Fields(fOBLIGPIF_CodTransa)->SetAsLargeInt(0);
        d->Fields(fOBLIGPIF_TVANeded)->SetAsLargeInt(0);
        d->Fields(fOBLIGPIF_Subunitatea)->SetAsLargeInt(g_Subunitate(Conn()));
    };
    General->OnNewRecord = [](TDataSet *d)
    {
        d->Fields(fGENERAL_CodGeneral)->SetAsLargeInt(--cheieTemporara);
        d->Fields(fGENERAL_Curs)->SetAsFloat(1);
    };
    Stingere->OnNewRecord = [](TDataSet *d) { d->Fields(fSTINGERE_CodStingere)->SetAsLargeInt(--cheieTemporara); };
    // The extension row takes its parent's key by position, so the second column of TMP_TREZOREXT
    // must stay the document key.
    TREZOREXT->OnNewRecord = [this](TDataSet *d)
    { d->Fields(1)->SetAsLargeInt(TrezorTable->Fields(fTREZOR_CodTrezor)->AsLargeInt()); };
    // The same rule one level down: the second column must hold the line's key, taken from the
    // line current in Trezor1 at that moment.
    TREZOR1EXT->OnNewRecord = [this](TDataSet *d)
    { d->Fields(1)->SetAsLargeInt(Trezor1->Fields(fTREZOR1_CodTrezor1)->AsLargeInt()); };
    Trezor1->OnNewRecord = [this](TDataSet *d)
    {
        // The key goes in before the other defaults, so the row can already be named by others
        // when Trezor1NewRecord has finished.
        d->Fields(fTREZOR1_CodTrezor1)->SetAsLargeInt(--cheieTemporara);
        Trezor1NewRecord(d);
    };
    // A new document numbers its lines from 1, because Trezor1NewRecord raises this counter before
    // using it.
    TrezorTable->AfterNetAppend = [this](TObject *) { LastTrez1IndexLocal = 0; };
    // An edited document goes on after the highest saved line: with a maximum of 7, the next new
    // line gets 8.
    TrezorTable->AfterNetEdit = [this](TObject *) { LastTrez1IndexLocal = GetLastTrez1IndexLocal(); };
    TrezorTable->AfterNetPost = [this](TObject *) { TrezorTableAfterNetPost(); };
    TrezorTable->BeforeNetCancel = [this](TObject *)
    {
        // Deals with the header's own number book, while BeforeCancel above deals with the books
        // of the lines. The zeros then replace the initial number and book through the server
        // procedure.
        if (CarnetDoc)
            CarnetDoc->OnCancelDocument();
        SetNrDocInitial(0, 0);
    };

    // The common part of the views: each is bound to TrezorTable and to PKG_TREZOR, and differs in
    // caption, permission and the settings made below.
    auto view = [this](const char *name, const char *caption, const char *drept)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = "PKG_TREZOR";
        v->PermissionName = drept;
        v->ViewMode = vmQuery;
        v->SetTable(TrezorTable);
        return v;
    };
    ViewMare = view("ViewMare", "Banca - Tranzactii in curs", "TREZCASA");
    ViewMareCasa = view("ViewMareCasa", "Casa", "TREZCASA");
    ViewJustificareAvans = view("ViewJustificareAvans", "Justificare avans decont", "AVANSDECONT");
    ViewJustificareAvans->SQL()->SetText("select * from <OWNER>.V_JUSTIFICARE_AVANS");
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMareCasa, ViewJustificareAvans})
    {
        v->SQLFiltered = true;
        v->Detailed = true;
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        // The text is built when the view asks for it, not here, so a changed working month,
        // subunit or user setting is picked up. V itself is captured by value, as the loop
        // variable ends with each pass.
        v->OnCustomizeSqlText = [this, v](TObject *) { Make_Sql_Views(v); };
    }
    V_LISTA_TREZOR = view("V_LISTA_TREZOR", "", "TREZCASA");
    V_LISTA_TREZOR->Detailed = true;
    V_LISTA_TREZOR->SQL()->SetText("select * from <OWNER>.V_LISTA_TREZOR");
    V_OBLIGATII_STINSE = view("V_OBLIGATII_STINSE", "Documente Casa/Banca care creaza sold", "DOCSTINGATOARE");
    V_OBLIGATII_STINSE->SQLFiltered = true;
    V_OBLIGATII_STINSE->PersistanceEnabled = true;
    V_OBLIGATII_STINSE->SetEditMode({eoView, eoEdit, eoDelete});
    V_OBLIGATII_STINSE->OnCustomizeSqlText = [this](TObject *) { Make_Sql_ObligatiiStinse(); };
    for (TQlvDBDataViewInfo *v : {ViewJustificareAvans, V_LISTA_TREZOR, V_OBLIGATII_STINSE})
    {
        v->GetViewClosed = true;
        v->InfoDecodeTable = "TREZOR";
        v->DecodeFromServerObj = true;
    }

    // OPERAT and LISTAT show a check mark for 1
    auto coloane = [](TQlvDBDataViewInfo *v, std::initializer_list<std::pair<const char *, const char *>> Lista)
    {
        for (const auto &[camp, titlu] : Lista)
        {
            TQlvDBViewColumnDef d;
            d.FieldName = camp;
            d.Title = titlu;
            if (d.FieldName == "OPERAT" || d.FieldName == "LISTAT")
                d.CheckMarkColor = 0;
            v->Columns.push_back(d);
        }
    };
    coloane(ViewMare, {{"FILIALA", "Filiala"},
                       {"NUMEDOC", "Document"},
                       {"ZIUA", "Ziua"},
                       {"DATADOC", "Data"},
                       {"SIMBMONEDA", "Moneda"},
                       {"SIMBOL", "Banca"},
                       {"NRCONT", "Cont"},
                       {"DEN_CONT", "Denumire"},
                       {"OPERAT", "Operat"},
                       {"Agent", "Agent incasator"},
                       {"Username", "Utilizator"},
                       {"DATACREARE", "Data creare"},
                       {"LISTAT", "Listat"}});
    // the cash list: the register instead of the bank, the user before the operated flag
    ViewMareCasa->Columns = ViewMare->Columns;
    for (TQlvDBViewColumnDef &c : ViewMareCasa->Columns)
        if (c.FieldName == "SIMBOL")
            c.Title = "Casa";
    auto &casa = ViewMareCasa->Columns;
    // Positions 8 to 10 hold OPERAT, Agent and Username. Rotating to position 10 makes them
    // Username, OPERAT, Agent; DATACREARE at 11 and LISTAT at 12 do not move. Adding a column
    // before them in ViewMare shifts these numbers.
    std::rotate(casa.begin() + 8, casa.begin() + 10, casa.begin() + 11);
    coloane(ViewJustificareAvans, {{"NUME", "Nume"},
                                   {"PRENUME", "Prenume"},
                                   {"ZIUA", "Ziua"},
                                   {"DATADOC", "Data"},
                                   {"NUMEDOC", "Document"},
                                   {"OPERAT", "Operat"},
                                   {"Utilizator", "Utilizator"},
                                   {"SIMBMONEDA", "Moneda"},
                                   {"Valoare", "Valoare"},
                                   {"NrDoc", "Nr.doc."},
                                   {"DATACREARE", "Data creare"},
                                   {"DOCS", "Deconturi"},
                                   {"SERIADOC", "Serie doc."}});
    coloane(V_LISTA_TREZOR, {{"CodTrezor", "Filiala"}});
    coloane(V_OBLIGATII_STINSE, {{"PREFIXDOC", "Doc"},
                                 {"NRDOC", "Numar Document"},
                                 {"ZIUA", "Ziua"},
                                 {"DATADOC", "Data"},
                                 {"VALOARE", "Valoare"},
                                 {"DEN_PART", "Partener"},
                                 {"DEN_SUBUNIT", "Subunitatea"}});

    // Both conditions count: the table may be absent from a database, and the constant may leave
    // its columns out of the lists. Otherwise Coloane_TrezorExt stays empty and
    // Lista_Coloane_TrezorExt adds nothing to the queries.
    if (ExistaTabela("TREZOREXT", Conn()) && ToInt(Constanta("ViewMareTrezExt")) == 1)
    {
        PreiaStructVariabila("TREZOREXT", 2, Coloane_TrezorExt, nullptr, nullptr, Conn());
        for (TQlvDBDataViewInfo *v : {ViewMare, ViewMareCasa, ViewJustificareAvans})
            v->OnAddConfigColumns = [this](TObject *Sender) { AddColConfigTrezorExt(Sender); };
    }
    TStringList tipuri;
    tipuri.Add("104");
    checkStructExtensieForTipDocs(&tipuri, Conn());
}

// The form is built just to run BTestViewsClick and is freed on both ways out; an exception from
// the test goes on to the caller after that.
void TTrezorDB::TestOblig(TObject *Sender)
{
    if (Quelvar_POSTGRES && QlvMainFrm)
        QlvMainFrm->DoSomething(1);
    EObligPIF = new TEObligPIF(Application, toblGarantieClient, 0, 29, 0, 0, 0, 0, TDateTime(), 0, 270, false);
    try
    {
        EObligPIF->BTestViewsClick(Sender);
    }
    catch (...)
    {
        delete EObligPIF;
        throw;
    }
    delete EObligPIF;
    if (Qlv_Testare)
        MultiLangMsgDlg("Finish", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}

void TTrezorDB::AddColConfigTrezorExt(TObject *Sender)
{
    // The prefix must stay the same as the one in Lista_Coloane_TrezorExt: a column C is selected
    // as TEXT_C, and the view's configuration has to find it under that name.
    AddColConfigInView(dynamic_cast<TComponent *>(Sender), "TREZOREXT", "TEXT_");
}

TTrezorDB::~TTrezorDB()
{
    delete CarnetChitante;
    delete CarnetPlati;
    delete CarnetDoc;
    delete DocStatus;
    delete Coloane_TrezorExt;
}

// Runs at each opening of TrezorTable, and a book that exists is kept. Types other than 29 and 33
// get none, and for these two a constant decides on each book, so the pointers can be null at any
// later use.
void TTrezorDB::CreeazaCarnete()
{
    if (TipDoc() != 29 && TipDoc() != 33)
        return;
    if (ToInt(Constanta("CarneteChit")) == 1 && !CarnetChitante)
        CarnetChitante = new TCarnetDoc(29, Trezor1, fTREZOR1_CarnetDoc, fTREZOR1_NrDoc, fTREZOR1_SerieDoc,
                                        fTREZOR1_Doc, false, false, false);
    if (ToInt(Constanta("CarnetePlati")) == 1 && !CarnetPlati)
    {
        CarnetPlati = new TCarnetDoc(29, Trezor1, fTREZOR1_CarnetDoc, fTREZOR1_NrDoc, fTREZOR1_SerieDoc, fTREZOR1_Doc,
                                     false, false, false);
        // Sets the payment book apart from the receipt book, which is otherwise built with the
        // same arguments on the same fields of Trezor1.
        CarnetPlati->IndexMacheta = 1;
    }
    // This book numbers the document itself, so it works on TrezorTable and not on the lines, and
    // only for type 33.
    if (TipDoc() == 33 && ToInt(Constanta("CarnetDocCumJustif")) == 1 && !CarnetDoc)
        CarnetDoc =
            new TCarnetDoc(33, TrezorTable, fTREZOR_CarnetDoc, fTREZOR_NrDoc, fTREZOR_SeriaDoc, 0, false, false, false);
}

// Does nothing without a book, so SetNrDoc and SetNrDocPlati can be called whatever the constants
// say. When no freed number is taken, the book is settled before the number, since a number is
// drawn from a given book.
void TTrezorDB::Numeroteaza(TCarnetDoc *Carnet)
{
    // a number freed by a deleted line is given back first, by the book itself
    if (!Carnet || Carnet->GetFromDeletedList())
        return;
    Carnet->RecordChange();
    Carnet->SetCarnetDoc();
    Carnet->SetNrDoc();
}

void TTrezorDB::SetNrDoc()
{
    Numeroteaza(CarnetChitante);
}

void TTrezorDB::SetNrDocPlati()
{
    Numeroteaza(CarnetPlati);
}

TQlvDBModule *TTrezorDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TTrezorDB(AOwner, UseSQLConnection);
}

TQlvSQLConnection *TTrezorDB::Conn() const
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection()));
}

// One class serves types 29, 30, 31 and 33 through the Tag of the instance. An instance whose Tag
// was not set gives 0 and matches none of the type tests.
int32_t TTrezorDB::TipDoc() const
{
    return int32_t(Tag());
}

// The value is read for the working month, so the same symbol can give another answer after the
// user changes the month.
String TTrezorDB::Constanta(const String &Simbol) const
{
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    return GetValConstanta(Simbol, l.An, l.Luna, Conn());
}

// The order matters: type and subunit are written first, because SetInfoCasaBanca and the number
// books read them from the new row or are given them here.
void TTrezorDB::TrezorTableNewRecord(TDataSet *DataSet)
{
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    DataSet->Fields(fTREZOR_TipDoc)->SetAsLargeInt(TipDoc());
    DataSet->Fields(fTREZOR_An)->SetAsLargeInt(l.An);
    if (TipDoc() == 30)
        DataSet->Fields(fTREZOR_NumeDoc)->SetAsString("Extras cont");
    DataSet->Fields(fTREZOR_Luna)->SetAsLargeInt(l.Luna);
    DataSet->Fields(fTREZOR_Subunitate)->SetAsLargeInt(GetSubunitateDoc(0, false));
    // The books stay alive from one document to the next while the tables are open, so each new
    // document has to pass them its own subunit again.
    for (TCarnetDoc *c : {CarnetChitante, CarnetPlati})
        if (c)
            c->SubunitateDocument = int32_t(DataSet->Fields(fTREZOR_Subunitate)->AsLargeInt());
    DataSet->Fields(fTREZOR_Operat)->SetAsLargeInt(1);
    DataSet->Fields(fTREZOR_Blocat)->SetAsLargeInt(KConst && KConst->K_BlocajTrezor->AsBoolean() ? 1 : 0);
    DataSet->Fields(fTREZOR_Incasari)->SetAsFloat(0);
    DataSet->Fields(fTREZOR_Plati)->SetAsFloat(0);
    if (TipDoc() == 33)
    {
        // Type 33 has a currency of its own in place of an account. It starts at 0 and takes that
        // of the document being settled only when the record was started from such a link.
        int64_t moneda = 0;
        if (FromDocLink && MonedaDocStins != 0)
            moneda = MonedaDocStins;
        DataSet->Fields(fTREZOR_MonedaPers)->SetAsLargeInt(moneda);
        DataSet->Fields(fTREZOR_SimbolMoneda)->SetAsString(GetSimbolMoneda(moneda));
    }
    else
        SetInfoCasaBanca();
    if (CarnetDoc)
    {
        // The subunit comes first here too, then the book, then its number, so the number belongs
        // to the book chosen for this subunit.
        CarnetDoc->SubunitateDocument = int32_t(DataSet->Fields(fTREZOR_Subunitate)->AsLargeInt());
        CarnetDoc->SetCarnetDoc();
        CarnetDoc->SetNrDoc();
    }
}

// Chooses the account in steps: a constant or the subunit's cash desk, then an account in the
// currency of the linked document, then the one remembered for the user. The header is filled in
// only if an account survives the checks, so the user may still have to choose one.
void TTrezorDB::SetInfoCasaBanca()
{
    TDataSet *t = TrezorTable;
    if (TipDoc() == 29)
        t->Fields(fTREZOR_CodBank)->SetAsLargeInt(1);
    int64_t A = 0;
    // Types 30 and 31 look for a bank account. For the rest a card payment comes first, then the
    // subunit's own cash desk if CasaSubunit is 1, and the general cash desk last.
    if (TipDoc() == 30 || TipDoc() == 31)
        A = ToInt(Constanta("BancaImplicita"));
    else if (PlataCuCardul)
        A = ToInt(Constanta("CasaImplicitaCard"));
    else if (ToInt(Constanta("CasaSubunit")) == 1)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        q.SetSQLText("SELECT CODCASA FROM <OWNER>.NSUBUNIT WHERE CODSUBUNIT = " +
                     IntToStr(t->Fields(fTREZOR_Subunitate)->AsLargeInt()));
        q.Open();
        A = q.IsEmpty() ? 0 : q.Fields(0)->AsLargeInt();
    }
    else
        A = ToInt(Constanta("CasaImplicita"));
    // For a linked document the currency outweighs the constants: the account found so far is
    // replaced, even by 0 when none exists in that currency, and then the user is told.
    if (FromDocLink && MonedaDocStins != 0)
    {
        A = TipDoc() == 29 ? GetOCasaInMoneda(MonedaDocStins) : GetOBancaInMoneda(MonedaDocStins);
        if (A == 0)
            qlvdata::ShowMessage("Nu exista nici un cont bancar in moneda documentului pe care il stingi !", String(),
                                 qlvdata::TMsgDlgKind::Error);
    }
    // A constant may name an account that is not in NBANKCONT; it is turned into 0 so that the
    // remembered account gets its turn.
    if (A != 0)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(Conn());
        q.SetSQLText("SELECT 1 FROM <OWNER>.NBANKCONT WHERE CODBANKCONT = " + IntToStr(A));
        q.Open();
        if (q.IsEmpty())
            A = 0;
    }
    const String firma = IntToStr(g_FirmaCurenta(Conn()));
    // TrezorTableAfterNetPost writes this entry. User and firm are both part of the lookup, so for
    // firm 3 a cash document reads CodCasaImplicit_3 and a bank one CodContImplicit_3.
    if (A == 0)
        A = ToInt(ReadDefaultValue(g_sUser(Conn()), (TipDoc() == 29 ? "CodCasaImplicit_" : "CodContImplicit_") + firma,
                                   "Defaults.Ini"));
    if (A == 0)
        return;
    int64_t codBank = 0, codMoneda = 0, subunit = 0;
    String nrCont, simbol;
    if (!GetInfoContBanca(A, codBank, nrCont, codMoneda, simbol, subunit, Conn()))
        return;
    const bool holding = KConst && KConst->K_Holding->AsBoolean();
    // In a holding an account serves only its own subunit, so a foreign one is not proposed and
    // the account fields keep the values they had.
    if (holding && subunit != t->Fields(fTREZOR_Subunitate)->AsLargeInt())
        return;
    t->Fields(fTREZOR_CodBank)->SetAsLargeInt(codBank);
    t->Fields(fTREZOR_CodBanca)->SetAsLargeInt(A);
    t->Fields(fTREZOR_NrCont)->SetAsString(nrCont);
    t->Fields(fTREZOR_CodMoneda)->SetAsLargeInt(codMoneda);
    t->Fields(fTREZOR_SimbolMoneda)->SetAsString(simbol);
    // Must come after CodBanca and CodMoneda are written, because GetSoldBanca reads both from the
    // header.
    if (!FromInterfataCashCarry)
    {
        SetCodBancaOnServer(A);
        GetSoldBanca();
    }
    const int64_t zi = ToInt(Constanta("CasaZiCurenta"));
    if (TipDoc() == 29 && (zi == 1 || zi == 3))
    {
        const TAnLuna l = fg_AnLuna_Lucru(Conn());
        const TDateTime azi = Date();
        // Today's date is proposed only if it falls in the working month: with March 2024 as
        // working month, a document made in April gets no date here.
        if (YearOf(azi) == l.An && MonthOf(azi) == l.Luna)
            t->Fields(fTREZOR_DataDoc)->SetAsDateTime(azi);
    }
}

// A currency code of 0 means the account is kept in lei, so the first balance is shown; any other
// code shows the one in the account's currency.
void TTrezorDB::GetSoldBanca()
{
    double lei = 0, valuta = 0;
    GetSoldBankCont(TrezorTable->Fields(fTREZOR_CodBanca)->AsLargeInt(), lei, valuta);
    TrezorTable->Fields(fTREZOR_SoldCurent)
        ->SetAsFloat(TrezorTable->Fields(fTREZOR_CodMoneda)->AsLargeInt() != 0 ? valuta : lei);
}

void TTrezorDB::CheckIsContpentruTVA()
{
    // Cleared before the type test, so the flag of a former document cannot last into one whose
    // CodBanca is not an account, as with type 33.
    isContPentruTVA = false;
    if (TipDoc() != 29 && TipDoc() != 30 && TipDoc() != 31)
        return;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    q.SetSQLText("SELECT CONTTVA FROM <OWNER>.NBANKCONT WHERE CODBANKCONT = " +
                 IntToStr(TrezorTable->Fields(fTREZOR_CodBanca)->AsLargeInt()));
    q.Open();
    // An unknown account gives no row and therefore false; the emptiness test has to come before
    // the field is read.
    isContPentruTVA = !q.IsEmpty() && q.Fields(0)->AsLargeInt() == 1;
}

// Copies key, period and date from the header and session, so the header must be filled in before
// the first line is added. The line type repeats OldTipTranz.
void TTrezorDB::Trezor1NewRecord(TDataSet *DataSet)
{
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    DataSet->Fields(fTREZOR1_CodTrezor)->SetAsLargeInt(TrezorTable->Fields(fTREZOR_CodTrezor)->AsLargeInt());
    DataSet->Fields(fTREZOR1_An)->SetAsLargeInt(l.An);
    DataSet->Fields(fTREZOR1_Luna)->SetAsLargeInt(l.Luna);
    DataSet->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(OldTipTranz);
    // Lies outside the values 0 to 6 that the search puts into words, so a new line counts as
    // having no object chosen.
    DataSet->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(-1);
    DataSet->Fields(fTREZOR1_Curs)->SetAsFloat(1);
    DataSet->Fields(fTREZOR1_Anulat)->SetAsLargeInt(0);
    // An empty date can be null or 0, and both are skipped, so that the line does not get a date
    // from the start of the calendar.
    if (!TrezorTable->Fields(fTREZOR_DataDoc)->IsNull() && TrezorTable->Fields(fTREZOR_DataDoc)->AsFloat() != 0.0)
        DataSet->Fields(fTREZOR1_DataDoc)->SetAsDateTime(TrezorTable->Fields(fTREZOR_DataDoc)->AsDateTime());
    DataSet->Fields(fTREZOR1_IndexLocal)->SetAsLargeInt(++LastTrez1IndexLocal);
    if (TipDoc() == 31)
        DataSet->Fields(fTREZOR1_TipDecont)->SetAsLargeInt(1);
    // Just an empty Doc is filled in, from the line with the highest index; text already there is
    // kept.
    if (Trim(DataSet->Fields(fTREZOR1_Doc)->AsString()).isEmpty())
        DataSet->Fields(fTREZOR1_Doc)->SetAsString(GetLastDoc());
}

// The Doc of the last line, read through a clone so the new row stays current.
String TTrezorDB::GetLastDoc()
{
    String r;
    int32_t ultim = -1;
    TDataSet *c = Trezor1->Clone();
    if (!c)
        return r;
    // Looks for the highest index instead of trusting the row order: with indexes 1, 3, 2 the Doc
    // of 3 is returned. Starting at -1 lets an index of 0 count, and with no lines the result is
    // empty.
    for (c->First(); !c->Eof(); c->Next())
        if (c->Fields(fTREZOR1_IndexLocal)->AsInteger() > ultim)
        {
            ultim = c->Fields(fTREZOR1_IndexLocal)->AsInteger();
            r = c->Fields(fTREZOR1_Doc)->AsString();
        }
    return r;
}

int32_t TTrezorDB::GetLastTrez1IndexLocal()
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Conn());
    q.SetSQLText("SELECT MAX(INDEXLOCAL) FROM <OWNER>.TREZOR1 WHERE CODTREZOR = " +
                 IntToStr(TrezorTable->Fields(fTREZOR_CodTrezor)->AsLargeInt()));
    q.Open();
    // MAX over no lines still returns one row, holding null, so testing for an empty result alone
    // would not be enough. The saved TREZOR1 is read, not the temporary copy.
    return q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsInteger();
}

// The parameter CarnetDoc hides the member of the same name here: a book's number is passed on,
// not the book object. Rounding to the nearest keeps 14.9999999 from becoming 14.
void TTrezorDB::SetNrDocInitial(double NrDoc, int32_t CarnetDoc)
{
    // document numbers are whole numbers kept in a decimal
    TQlvSQLBulk(Conn()).CallProc("PKG_TREZOR.SETNRDOC_I", {int64_t(std::llround(NrDoc)), int64_t(CarnetDoc)});
}

// Only tells the user; it neither throws nor returns a result, so the caller goes on with the
// account at 0.
void TTrezorDB::CheckCont(int32_t Cont, const String &Mesaj)
{
    if (Cont == 0)
        qlvdata::ShowMessage(StringReplace("Nu ai definit in constante generale  ## %s", "%s", Mesaj, {}), String(),
                             qlvdata::TMsgDlgKind::Error);
}

// Applies to type 31 alone. The accounts are checked one by one, so a user can get up to six
// messages in a row.
void TTrezorDB::CheckConturiTranzInCurs()
{
    if (TipDoc() != 31)
        return;
    CheckCont(ContIncasariCEC, "Cont cecuri de incasat");
    CheckCont(ContPlatiCEC, "Cont cecuri de plata");
    CheckCont(ContEfecteIncasat, "Cont efecte de incasat");
    CheckCont(ContEfectePlata, "Cont efecte de plata");
    CheckCont(ContEfecteRemiseIncasat, "Cont efecte remise (incasari)");
    CheckCont(ContEfecteRemisePlata, "Cont efecte remise (plati)");
}

// Judges by the current row of OBLIGPIF and not by the whole document, so the answer can change as
// the user scrolls. With no rows it is false.
bool TTrezorDB::IncasareFactura()
{
    if (!OBLIGPIF->Active() || OBLIGPIF->IsEmpty())
        return false;
    const int64_t s = OBLIGPIF->Fields(fOBLIGPIF_Semnificatie)->AsLargeInt();
    return s == tsIncasareClient || s == tsPlataFurn;
}

void TTrezorDB::TrezorTableAfterNetPost()
{
    // For type 33 CodBanca holds a person's code, which must not be remembered as the default
    // account.
    if (TipDoc() == 33)
        return;
    const String cheie = (TipDoc() == 29 ? "CodCasaImplicit_" : "CodContImplicit_") + IntToStr(g_FirmaCurenta(Conn()));
    WriteDefaultValue(g_sUser(Conn()), cheie, IntToStr(TrezorTable->Fields(fTREZOR_CodBanca)->AsLargeInt()),
                      "Defaults.Ini");
}

// For columns A and B it returns ", X.A AS TEXT_A, X.B AS TEXT_B ". The leading comma lets it
// follow a select list directly, and with no columns it adds nothing.
String TTrezorDB::Lista_Coloane_TrezorExt() const
{
    if (Coloane_TrezorExt->Count() == 0)
        return String();
    String r = ", ";
    for (int i = 0; i < Coloane_TrezorExt->Count(); ++i)
    {
        const String c = Coloane_TrezorExt->Strings(i);
        r += (i > 0 ? ", " : "") + ("X." + c + " AS TEXT_" + c);
    }
    return r + " ";
}

// Supplies the alias X used by Lista_Coloane_TrezorExt, so the two must go into a query together.
// The left join keeps documents that have no extension row.
String TTrezorDB::JoinTrezorExt()
{
    return ExistaTabela("TREZOREXT", Conn()) ? String(" LEFT JOIN <OWNER>.TREZOREXT X ON X.CODTREZOR = T.CODTREZOR ")
                                             : String();
}

void TTrezorDB::Make_Sql_Views(TQlvDBDataViewInfo *V)
{
    if (V != ViewMare && V != ViewMareCasa && V != ViewJustificareAvans)
        return;
    // Comes first because the account list's condition further down is built from
    // g_TipDocCasaBanca and not from TipDoc().
    SetTipDocCasaBanca(TipDoc(), 0);
    const TAnLuna l = fg_AnLuna_Lucru(Conn());
    String F = " WHERE T.AN * 12 + T.LUNA = " + IntToStr(int64_t(l.An) * 12 + l.Luna);
    // If either of the two user constants is filled in, the users listed in TMP_USERDOC decide;
    // DocUserCurent, which limits the list to the user's own documents, is looked at only if both
    // are empty.
    if (!(Constanta("DocUsers") + Constanta("DocGrupUserCurent")).isEmpty())
        F += " AND EXISTS (SELECT CODUTILIZATOR FROM <OWNER>.TMP_USERDOC WHERE CODUTILIZATOR = T.USERID )";
    else if (ToInt(Constanta("DocUserCurent")) == 1)
        F += " AND T.USERID = " + IntToStr(g_UserID(Conn()));
    // Below 2 no single subunit is chosen, and the list covers those in TMP_SUBUNITDEDICATE; from
    // 2 up it is limited to that one.
    if (g_Subunitate(Conn()) < 2)
        F += " AND T.SUBUNITATEA IN (SELECT TMP.CODSUBUNIT from <OWNER>.TMP_SUBUNITDEDICATE TMP)";
    else
        F += " AND T.SUBUNITATEA = " + IntToStr(g_Subunitate(Conn()));
    const bool ext = ToInt(Constanta("ViewMareTrezExt")) == 1;
    String s;
    if (V != ViewJustificareAvans)
    {
        // The inner select gives the computed columns their names, so the filter put outside it
        // can use aliases such as SIMBMONEDA, which a WHERE on the same level could not.
        s = "SELECT * FROM (SELECT \n"
            "   T.CODTREZOR, T.DATADOC, EXTRACT( DAY FROM T.DATADOC) Ziua, T.NUMEDOC, NB.SIMBOL, BC.NRCONT, "
            "BC.DEN_CONT,  BC.FILIALA, UT.USERNAME,\n"
            "   M.SIMBOL AS SIMBMONEDA, T.OPERAT, T.BLOCAT, T.TIPDOC, (P.NUME || ' ' || P.PRENUME)" +
            SQL_Cast_AsVarchar() + " AS AGENT, T.DATACREARE, T.LISTAT \n";
        if (ext)
            s += Lista_Coloane_TrezorExt() + "\n";
        s += " FROM \n"
             "   <OWNER>.TREZOR T \n"
             " LEFT OUTER JOIN <OWNER>.NPERS     P ON P.CODPERS        = T.AGENT \n"
             " LEFT OUTER JOIN <OWNER>.NBANKCONT BC ON BC.CODBANKCONT  = T.CODBANCA \n"
             " LEFT OUTER JOIN <OWNER>.NBANK     NB ON NB.CODBANK      = BC.CODBANK \n"
             " LEFT OUTER JOIN <OWNER>.NMONEDE   M ON M.CODMONEDA      = BC.CODMONEDA \n"
             " LEFT JOIN QLVADMIN.UTILIZATOR UT  ON T.USERID    = UT.CODUTILIZATOR \n";
        if (ext)
            s += JoinTrezorExt() + "\n";
        s += F + "\n";
        // Limits the list to accounts found in TMP_CONTURIDEDICATE; a document without an account
        // is left out, as a null matches nothing in the list.
        s += " AND T.CODBANCA IN (SELECT CODBANKCONT FROM <OWNER>.TMP_CONTURIDEDICATE) \n";
        s += " AND TIPDOC = " + IntToStr(g_TipDocCasaBanca) + "  ORDER BY CODTREZOR) a_PG ";
    }
    else
    {
        s = "SELECT * FROM (SELECT \n"
            " T.CODTREZOR, T.DATADOC, EXTRACT( DAY FROM T.DATADOC) Ziua, T.NUMEDOC, P.NUME, P.PRENUME, T.OPERAT, "
            "T.BLOCAT, T.TIPDOC," +
            SQL_GET("NUMEPRENUME", "U.NUME, U.PRENUME") +
            " Utilizator,\n"
            " M.SIMBOL AS SIMBMONEDA, (select sum(t1.valdoc) from <OWNER>.trezor1 t1 where t.codtrezor = "
            "t1.codtrezor) valoare, T.DATACREARE, \n"
            " (select " +
            SQL_STRAGG3200("t1.doc||t1.nrdoc||t1.seriedoc") +
            " from <OWNER>.trezor1 t1 where t.codtrezor = t1.codtrezor) DOCS, \n"
            "   T.NRDOC, T.SERIADOC \n";
        if (ext)
            s += Lista_Coloane_TrezorExt() + "\n";
        // Here CODBANCA is joined to NPERS as the person who settles the advance, while U is the
        // user who made the document. A missing MONEDAPERS is read as currency 0.
        s += " FROM <OWNER>.TREZOR T \n"
             "   LEFT OUTER JOIN <OWNER>.NPERS P ON P.CODPERS = T.CODBANCA \n"
             "   LEFT OUTER JOIN <OWNER>.NPERS U ON U.LOGONNAME = T.USERID \n"
             "   LEFT OUTER JOIN <OWNER>.NMONEDE M ON M.CODMONEDA = cOALESCE(T.MONEDAPERS,0) \n";
        if (ext)
            s += JoinTrezorExt() + "\n";
        s += F + "\n AND TIPDOC = 33 ORDER BY CODTREZOR) a_PG ";
    }
    V->SQL()->Clear();
    V->SQL()->Add(s + " <WHERE_filter> ");
    // The key condition is put around the same inner text, so reading one row again still obeys
    // the month, user and subunit conditions: a document moved out of them is no longer found.
    V->SQLFilteredByPK()->SetText(s + " WHERE CODTREZOR=<pk_code>");
}

void TTrezorDB::Make_Sql_ObligatiiStinse()
{
    // Lists obligations that came from treasury lines and whose REST has moved away from their
    // value: 100 with a rest of 40 is listed, 100 with a rest of 100 is not. GENERAL makes the
    // link, its CODDOC holding the key of the line. The joins are inner ones, so a row without a
    // partner or subunit drops out.
    static const char *const linii[] = {" SELECT * FROM ",
                                        "(SELECT ",
                                        "   T1.CODTREZOR AS CODDOC,",
                                        "   T.TIPDOC,",
                                        "   T1.DOC AS PREFIXDOC,",
                                        "   T1.NRDOC,",
                                        "   T1.DATADOC,",
                                        "   P.DEN_PART,",
                                        "   O.VALOARE,",
                                        "   O.TERMEN,",
                                        "   T1.CODTREZOR1,",
                                        "    S.DEN_SUBUNIT",
                                        " FROM",
                                        "   <OWNER>.OBLIGPIF O,",
                                        "   <OWNER>.GENERAL G,",
                                        "   <OWNER>.TREZOR1 T1,",
                                        "   <OWNER>.TREZOR  T,",
                                        "   <OWNER>.NPART  P,",
                                        "   <OWNER>.NSUBUNIT  S",
                                        "WHERE",
                                        "  O.SEMNIFICATIE IN (310, 410, 330, 430)",
                                        "  AND O.VALOARE    <> 0",
                                        "  AND O.VALOARE    <> O.REST",
                                        "  AND G.CODGENERAL = O.CODGENERAL",
                                        "  AND T1.CODTREZOR1     = G.CODDOC",
                                        "  AND T.CODTREZOR       = T1.CODTREZOR",
                                        "  AND O.CODPART   = P.CODPART",
                                        "  AND T.SUBUNITATEA = S.CODSUBUNIT",
                                        ") a_PG ",
                                        "  <where_filter>"};
    String s;
    // The separator is needed as white space: one line ends in the alias S and the next begins
    // with WHERE, which would otherwise run into one word. The first line gets none.
    for (const char *l : linii)
        s += String(s.isEmpty() ? "" : "\r") + l;
    V_OBLIGATII_STINSE->SQL()->SetText(s);
}
