// Pre-orders: the working tables of one pre-order, its numbering and header checks, the statement of its views and
// the quantity of a line that operated orders cover.
#include "sales/supply/NPreComandaDB.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/Params.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <memory>

// Builds the working tables of one pre-order as a header and its lines, and routes their events to
// the methods below. Opening the header creates the book and status helpers and closing it
// destroys them, so code that runs outside that span must test them for null. A new header record
// takes its subunit, period, flags and date first and its book and number last. Before a network
// append or edit the server is told the starting number and book. The browse and lookup views
// share one statement, rebuilt from the session's subunit, while the list view keeps its own fixed
// select.
TPreComandaDB *PreComandaDB = nullptr;

namespace
{
// positions of the header's working table
enum
{
    // These indexes must follow the column order of TMP_PRECOMANDA, because the fields are reached
    // by position and not by name. Counting through ColoaneAntet gives the same places: ANULAT is
    // 2, NRDOC is 6, SUBUNITATEA is 14 and SERIADOC is 18, while pStare at 20 lies just past that
    // list.
    pCodPreComanda = 0,
    pAnulat = 2,
    pBlocat = 3,
    pOperat = 4,
    pPrefixDoc = 5,
    pNrDoc = 6,
    pCarnetDoc = 7,
    pDataDoc = 8,
    pAn = 10,
    pLuna = 11,
    pSubunitatea = 14,
    pSeriaDoc = 18,
    pStare = 20
};

const std::vector<TQlvDBViewColumnDef> &ColoaneDocumente()
{
    static const std::vector<TQlvDBViewColumnDef> c = {
        {"NRDOC", "NrDoc"}, {"DATADOC", "Data"}, {"OBS", "Observatii"}, {"DEN_SUBUNIT", "Subunitatea"}};
    return c;
}

// Sets what the three views have in common, with the module as their owner. PreComanda must
// already exist when this runs, since the view is tied to it here.
TQlvDBDataViewInfo *View(TPreComandaDB *m, const char *Name)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption("Precomenzi");
    v->Package = "PKG_PRECOMANDA";
    v->PermissionName = "PRECMD";
    v->ViewMode = vmQuery;
    v->SetTable(m->PreComanda);
    return v;
}

// The outer select of the view statement uses these names, so each one must also be produced by
// the inner select in Make_Sql_View_Documente.
const char *const ColoaneAntet = "CODPRECOMANDA, TIPDOC, ANULAT, BLOCAT, OPERAT, PREFIXDOC, NRDOC, CARNETDOC, "
                                 "DATADOC, VALOARE, AN, LUNA, OBS, MONEDA, SUBUNITATEA, USERID, DATACREARE, "
                                 "INCHISA, SERIADOC, VERIFICAT";
} // namespace

TPreComandaDB::TPreComandaDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("PreComandaDB");
    // The tag doubles as the index into QlvMachete from which a new record takes its prefix, and
    // the card passes it on as the document type for article selection.
    SetTag(85);
    PreComanda = new TQlvDBMasterTable(this);
    PreComanda->SetName("PreComanda");
    PreComanda->SetTableName("TMP_PRECOMANDA");
    PreComanda->UpdateOptions().KeyFields = "CODPRECOMANDA";
    PreComanda->SetCachedUpdates(true);
    PreComanda->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    PreComanda->AfterOpen = [this](TDataSet *d) { PreComandaAfterOpen(d); };
    PreComanda->AfterClose = [this](TDataSet *d) { PreComandaAfterClose(d); };
    PreComanda->OnNewRecord = [this](TDataSet *d) { PreComandaNewRecord(d); };
    PreComanda->OnValidatePost = [this](TObject *s, bool &c) { PreComandaValidatePost(s, c); };
    PreComanda->BeforeNetAppend = [this](TObject *) { PreComandaBeforeNetAppend(); };
    PreComanda->BeforeNetEdit = [this](TObject *) { PreComandaBeforeNetEdit(); };
    PreComanda->BeforeNetCancel = [this](TObject *) { PreComandaBeforeNetCancel(); };

    // Created after the header table because it is linked to it as its master.
    PreComanda1 = new TQlvDBDetailTable(this);
    PreComanda1->SetName("PreComanda1");
    PreComanda1->SetTableName("TMP_PRECOMANDA1");
    PreComanda1->UpdateOptions().KeyFields = "CODPRECOMANDA1";
    PreComanda1->SetCachedUpdates(true);
    PreComanda1->SetMasterTable(PreComanda);
    PreComanda1->BeforeOpen = [this](TDataSet *d) { PreComanda1BeforeOpen(d); };
    PreComanda1->AfterOpen = [this](TDataSet *d) { PreComanda1AfterOpen(d); };
    PreComanda1->OnNewRecord = [this](TDataSet *d) { PreComanda1NewRecord(d); };

    // Shared by the browse and lookup views; a sender that is not a view is ignored.
    const auto sql = [this](TObject *s)
    {
        if (auto *v = dynamic_cast<TQlvDBDataViewInfo *>(s))
            Make_Sql_View_Documente(v);
    };
    ViewMare = View(this, "ViewMare");
    ViewMare->SQLFiltered = true;
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMare->Columns = ColoaneDocumente();
    ViewMare->OnCustomizeSqlText = sql;
    ViewMic = View(this, "ViewMic");
    ViewMic->SQLFiltered = true;
    ViewMic->GetViewClosed = true;
    ViewMic->DecodeFromServerObj = true;
    ViewMic->InfoDecodeTable = "PRECOMANDA";
    ViewMic->Columns = ColoaneDocumente();
    ViewMic->OnCustomizeSqlText = sql;
    // OnCustomizeSqlText is not set here, so this view keeps the select given below and does not
    // get the subunit condition of the other two.
    V_LISTA_PRECMD = View(this, "V_LISTA_PRECMD");
    V_LISTA_PRECMD->SQL()->SetText("select * from  <OWNER>.V_LISTA_PRECOMENZI");
    V_LISTA_PRECMD->SetEditMode({eoView, eoEdit});
    V_LISTA_PRECMD->GetViewClosed = true;
    V_LISTA_PRECMD->InfoDecodeTable = "PRECOMANDA";
    V_LISTA_PRECMD->Columns = {{"NRDOC", "NrDoc"},          {"DATADOC", "Data"},       {"SAPTAMANA", "Saptamana"},
                               {"DATASTART", "Data start"}, {"DATASTOP", "Data stop"}, {"OBS", "Observatii"},
                               {"DEN_SUBUNIT", "Subunitatea"}};
}

// The global is cleared only when it points to this instance, so destroying another instance
// leaves the active one registered.
TPreComandaDB::~TPreComandaDB()
{
    if (PreComandaDB == this)
        PreComandaDB = nullptr;
}

TQlvDBModule *TPreComandaDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TPreComandaDB(AOwner, UseSQLConnection);
}

// Sums the linked quantities on the main connection. With links of 4 and 6 on operated orders and
// 5 on a cancelled one the answer is 10. Parity is not applied here; the card divides by it when
// it works out REST.
double TPreComandaDB::CantitateStinsa(int64_t CodPreComanda1)
{
    if (CodPreComanda1 < 0)
        return 0;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT SUM(IL.CANT) STINS FROM <OWNER>.PRECMDLINK IL INNER JOIN <OWNER>.COMANDA1 C1 ON "
                 "IL.CODCOMANDA1 = C1.CODCOMANDA1 INNER JOIN <OWNER>.COMANDA C ON C1.CODCOMANDA = C.CODCOMANDA "
                 "WHERE IL.CODPRECOMANDA1 = :COD AND C.OPERAT = 1 AND C.ANULAT = 0");
    q.ParamByName("COD").SetAsLargeInt(CodPreComanda1);
    q.Open();
    // SUM over no rows still returns one row, holding NULL, so a line without links is read as 0.
    TField *f = q.FieldByName("STINS");
    return f->IsNull() ? 0 : f->AsFloat();
}

// The procedure's parameters are filled by position, number first and book second, both as BCD so
// that 64-bit codes fit.
void TPreComandaDB::SetNrDocInitial(int64_t NrDoc, int64_t Carnet)
{
    auto sp = std::make_unique<TQlvDBStoredProc>(nullptr);
    sp->SetSqlConnection(Qlv32_MainSQLConnection);
    sp->SetProcName("PKG_PRECOMANDA.SETNRDOC_I");
    sp->Params()[0].SetDataType(ftFMTBcd);
    sp->Params()[0].SetAsFMTBCD(TBcd(NrDoc));
    sp->Params()[1].SetDataType(ftFMTBcd);
    sp->Params()[1].SetAsFMTBCD(TBcd(Carnet));
    sp->ExecProc();
}

void TPreComandaDB::PreComandaAfterOpen(TDataSet *DataSet)
{
    // Needs the open table, since the helper is given field positions in it.
    CarnetDoc = std::make_unique<TCarnetDoc>(96, PreComanda, pCarnetDoc, pNrDoc, pSeriaDoc, -1, true, false, false);
    DocStatus = std::make_unique<TQlvDocStatus>();
    DocStatus->InitDoc(96, PreComanda, nullptr);
    DataSet->Fields(pDataDoc)->SetEditMask("99.99.9999");
}

// Both helpers were given the header table, so they go when it closes. This is why the handlers
// here and the card test them before use.
void TPreComandaDB::PreComandaAfterClose(TDataSet *)
{
    DocStatus.reset();
    CarnetDoc.reset();
}

void TPreComandaDB::PreComandaNewRecord(TDataSet *DataSet)
{
    if (CarnetDoc)
        CarnetDoc->SubunitateDocument = int32_t(DataSet->Fields(pSubunitatea)->AsLargeInt());
    DataSet->Fields(pSubunitatea)->SetAsLargeInt(GetSubunitateDoc(0, false));
    // Without a session period the year and month are written as 0.
    const TAnLuna l = g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
    DataSet->Fields(pAn)->SetAsInteger(l.An);
    DataSet->Fields(pLuna)->SetAsInteger(l.Luna);
    DataSet->Fields(pOperat)->SetAsInteger(1);
    DataSet->Fields(pBlocat)->SetAsInteger(0);
    DataSet->Fields(pAnulat)->SetAsInteger(0);
    const int32_t tag = int32_t(Tag());
    // The range test keeps a tag outside the template table from indexing past it; the prefix is
    // then empty.
    DataSet->Fields(pPrefixDoc)->SetAsString(tag >= 0 && tag < NrMachete ? QlvMachete[tag].Prefix : String());
    DataSet->Fields(pDataDoc)->SetAsDateTime(Date());
    if (CodStare1 > 0)
        DataSet->Fields(pStare)->SetAsDateTime(TDateTime(double(CodStare1)));
    // Comes after the other defaults, and the book is set before the number because numbers are
    // given out from a book.
    if (CarnetDoc)
    {
        CarnetDoc->SetCarnetDoc();
        CarnetDoc->SetNrDoc();
    }
}

void TPreComandaDB::PreComandaValidatePost(TObject *, bool &CanPost)
{
    // Refused from the start, so each early return leaves the post blocked. The two tests stop at
    // the first failure: with both number and date missing, only the message about the number
    // appears.
    CanPost = false;
    // the test says what is missing; the post stops without another word
    if (!TestAsInteger(PreComanda->Fields(pNrDoc), 0, "Introdu numar document!", nullptr) ||
        !TestAsDateTime(PreComanda->Fields(pDataDoc), TDateTime(0), "Introdu data document !", nullptr))
        return;
    CanPost = true;
}

// A new pre-order has no earlier number or book, so the server gets zero for both.
void TPreComandaDB::PreComandaBeforeNetAppend() { SetNrDocInitial(0, 0); }

void TPreComandaDB::PreComandaBeforeNetEdit()
{
    // Sent before the edit begins, while the fields still hold the stored number and book.
    SetNrDocInitial(PreComanda->Fields(pNrDoc)->AsLargeInt(), PreComanda->Fields(pCarnetDoc)->AsLargeInt());
}

void TPreComandaDB::PreComandaBeforeNetCancel()
{
    if (CarnetDoc)
        CarnetDoc->OnCancelDocument();
}

// IndexLocal is defined only after the table opens, so a name left from the previous opening must
// be cleared first.
void TPreComandaDB::PreComanda1BeforeOpen(TDataSet *DataSet) { DataSet->SetIndexName(String()); }

void TPreComandaDB::PreComanda1AfterOpen(TDataSet *DataSet)
{
    // Positions beyond the current layout are skipped, so a table with fewer columns still opens.
    const auto format = [DataSet](int Pozitie, const char *Format)
    {
        if (Pozitie < DataSet->FieldCount())
            DataSet->Fields(Pozitie)->SetDisplayFormat(Format);
    };
    format(6, "#,##0.#####");
    format(5, "#,##0.######");
    format(30, "#,##0.###");
    if (DataSet->FieldCount() > 8)
        DataSet->Fields(8)->SetEditMask("99/99/9999");
    if (auto *t = dynamic_cast<TMemTable *>(DataSet))
    {
        t->IndexDefs().Add("IndexLocal", "IndexLocal");
        t->SetIndexName("IndexLocal");
    }
}

void TPreComandaDB::PreComanda1NewRecord(TDataSet *DataSet)
{
    // Links the line to the current header by its key; the header must therefore be positioned on
    // the right record when a line is added.
    DataSet->Fields(1)->SetAsLargeInt(PreComanda->Fields(pCodPreComanda)->AsLargeInt());
}

void TPreComandaDB::Make_Sql_View_Documente(TQlvDBDataViewInfo *V)
{
    const int64_t sub = g_Subunitate();
    // Subunit 5 gives "V.SUBUNITATEA = 5", while 0 or 1 gives the list held in
    // TMP_SUBUNITDEDICATE.
    const String filtru = sub < 2 ? String("V.SUBUNITATEA IN (SELECT CODSUBUNIT FROM TMP_SUBUNITDEDICATE)")
                                  : "V.SUBUNITATEA = " + IntToStr(sub);
    // The joined select is wrapped as X so that a filter can use DEN_SUBUNIT and DEN_MONEDA like
    // plain columns. The outer joins keep pre-orders whose subunit or currency has no match.
    const String text = String("SELECT ") + ColoaneAntet + ", DEN_SUBUNIT, DEN_MONEDA FROM (SELECT V.CODPRECOMANDA, "
                        "V.TIPDOC, V.ANULAT, V.BLOCAT, V.OPERAT, V.PREFIXDOC, V.NRDOC, V.CARNETDOC, V.DATADOC, "
                        "V.VALOARE, V.AN, V.LUNA, V.OBS, V.MONEDA, V.SUBUNITATEA, V.USERID, V.DATACREARE, V.INCHISA, "
                        "V.SERIADOC, V.VERIFICAT, S.DEN_SUBUNIT, M.DEN_MONEDA FROM <OWNER>.V_PreComenzi V LEFT "
                        "OUTER JOIN <OWNER>.NSUBUNIT S ON S.CODSUBUNIT = V.SUBUNITATEA LEFT OUTER JOIN "
                        "<OWNER>.NMONEDE M ON V.MONEDA = M.CODMONEDA WHERE " +
                        filtru + ") X";
    V->SQL()->SetText(text + " <where_filter>");
    // The subunit condition is already inside the text, so a lookup by key also finds only
    // pre-orders of the allowed subunits.
    V->SQLFilteredByPK()->SetText(text + " where CodPreComanda = <pk_code>");
}
