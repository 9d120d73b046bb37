// The OSS VAT regularisations' data module.
#include "accounting/notes/NRegOSSDB.h"

#include "accounting/notes/NRegDB.h"
#include "accounting/notes/crglBase.h"

#include "documents/QlvDBDocObj.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include "session/ConstGlobals.h"

// Holds the working tables and views of the quarterly OSS VAT regularisation and steers its
// documents from opening to posting. It follows the same path as TRegDB and borrows its static
// number check, parameter check and posting, as well as TabelDetaliuReg for the detail tables. The
// quarter is derived from the working month in g_AnLuna and drives the browse SQL, the new records
// and the editing rights. The module's Tag must be set before RegOSS opens, because the document
// status is initialised with it.
TRegOSSDB *RegOSSDB = nullptr;

namespace
{
// A missing g_AnLuna gives a default TAnLuna, so the quarter and the new-record values can be
// computed without a null check.
TAnLuna LunaLucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
}

// Up to six decimals, with trailing zeros dropped: 4.9765 shows four decimals.
const char *const FormatCurs = "#,##0.######";
} // namespace

TRegOSSDB::TRegOSSDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("RegOSSDB");
    RegOSS = new TQlvDBMasterTable(this);
    RegOSS->SetName("RegOSS");
    RegOSS->SetTableName("TMP_REGOSS");
    RegOSS->UpdateOptions().KeyFields = "CODREG";
    RegOSS->SetCachedUpdates(true);
    RegOSS->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // RegOSS is read when the lambda is called, so the header table has to be created before the
    // first detail table.
    auto detaliu = [this](const char *Name, const char *Table, const char *Key, bool Editabil)
    { return TabelDetaliuReg(this, RegOSS, Name, Table, Key, Editabil); };
    RegOSS1 = detaliu("RegOSS1", "TMP_REGOSS1", "CODREGOSS1", true);
    JurnalDoc = detaliu("JurnalDoc", "TMP_JURNAL", "CODJURNAL", false);
    Jurnal1Doc = detaliu("Jurnal1Doc", "TMP_JURNAL1", "CODJURNAL1", false);
    // No key is given, so KeyFields stays unset for this table.
    RulajDoc = detaliu("RulajDoc", "TMP_RULAJ", nullptr, false);

    ViewRegOSS = new TQlvDBDataViewInfo(this);
    ViewRegOSS->SetName("ViewRegOSS");
    ViewRegOSS->SetCaption("Regularizare TVA OSS");
    ViewRegOSS->SetTag(46);
    ViewRegOSS->Package = "PKG_REGOSS";
    ViewRegOSS->PermissionName = "REGOSS";
    ViewRegOSS->ViewMode = vmQuery;
    ViewRegOSS->Detailed = true;
    // Starting text only; the customise handler replaces it with SqlBrowse, which supplies the
    // currency and bank symbols listed in the columns.
    ViewRegOSS->SQL()->SetText("SELECT * FROM <OWNER>.REGOSS");
    ViewRegOSS->SetTable(RegOSS);
    ViewRegOSS->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewRegOSS->Columns = {{"NRDOC", "Nr.", 60, true, false, 1},         {"TRIMESTRUL", "Trimestrul", 70, true, false, 2},
                           {"SIMBOLMONEDA", "Moneda", 60},                 {"CURS", "Curs", 80, true, false, 1},
                           {"SIMBOLBANK", "Banca", 80},                    {"OBS", "Observatii", 200}};
    ViewRegOSS->BeforeShowSearch = [this](TObject *, TDataSet *) { ViewRegOSSBeforeShowSearch(); };
    ViewRegOSS->AfterShowSearch = [this](TObject *, TDataSet *d) { ViewRegOSSAfterShowSearch(d); };
    ViewRegOSS->OnCustomizeSqlText = [this](TObject *) { ViewRegOSSCustomizeSqlText(); };
    // This view gets no handlers, so its SQL text stays as set here and does not depend on the
    // working month.
    V_LISTA_REGOSS = new TQlvDBDataViewInfo(this);
    V_LISTA_REGOSS->SetName("V_LISTA_REGOSS");
    V_LISTA_REGOSS->SetCaption("Regularizare OSS");
    V_LISTA_REGOSS->Package = "PKG_REGOSS";
    V_LISTA_REGOSS->SQL()->SetText("SELECT * from  <OWNER>.v_lista_regoss");
    V_LISTA_REGOSS->SetTable(RegOSS);
    V_LISTA_REGOSS->Columns = {{"CodReg", "CodReg", 80}};

    RegOSS->AfterOpen = [this](TDataSet *d) { RegOSSAfterOpen(d); };
    RegOSS->AfterClose = [this](TDataSet *d) { RegOSSAfterClose(d); };
    RegOSS->OnNewRecord = [this](TDataSet *d) { RegOSSNewRecord(d); };
    RegOSS->BeforeDelete = [this](TDataSet *d) { RegOSSBeforeDelete(d); };
    RegOSS->BeforeNetPost = [this](TObject *s) { RegOSSBeforeNetPost(s); };
    RegOSS->OnValidatePost = [this](TObject *s, bool &c) { RegOSSValidatePost(s, c); };
    RegOSS1->AfterOpen = [this](TDataSet *d) { RegOSS1AfterOpen(d); };
}

// Defined where TQlvDocStatus is a complete type, which unique_ptr needs in order to delete it;
// the header only forward-declares it.
TRegOSSDB::~TRegOSSDB() = default;

TQlvDBModule *TRegOSSDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TRegOSSDB(AOwner, UseSQLConnection);
}

int32_t TRegOSSDB::getTrimestruCurent()
{
    // Integer division rounds the month up to its quarter: month 3 gives 5 / 3 = 1, month 4 gives
    // 6 / 3 = 2 and month 12 gives 14 / 3 = 4. A month of 0 would give quarter 0.
    return (LunaLucru().Luna + 2) / 3;
}

String TRegOSSDB::SqlBrowse()
{
    // the quarter alone, not the year: every year's documents of that quarter
    return "SELECT R.*, M.SIMBOL AS SIMBOLMONEDA, B.SIMBOL AS SIMBOLBANK FROM <OWNER>.REGOSS R LEFT OUTER JOIN "
           "<OWNER>.NMONEDE M ON M.CODMONEDA = R.CODMONEDA LEFT OUTER JOIN <OWNER>.NBANK B ON B.CODBANK = R.CODBANK"
           " WHERE r.trimestrul = " +
           IntToStr(getTrimestruCurent()) + " ";
}

void TRegOSSDB::RegOSSAfterOpen(TDataSet *DataSet)
{
    // Created afresh on each open and released in RegOSSAfterClose, so the delete check can use it
    // only while the table is open.
    DocStatus = std::make_unique<TQlvDocStatus>();
    DocStatus->InitDoc(int32_t(Tag()), RegOSS, nullptr);
    // Position 7 is the higher of the two used below, so this test covers both. The rate sits one
    // place further on than in TRegDB's header table.
    if (DataSet->FieldCount() > 7)
    {
        DataSet->Fields(3)->SetEditMask("99.99.9999");
        DataSet->Fields(7)->SetDisplayFormat(FormatCurs);
    }
}

void TRegOSSDB::RegOSSAfterClose(TDataSet *)
{
    DocStatus.reset();
}

void TRegOSSDB::RegOSSNewRecord(TDataSet *DataSet)
{
    const TAnLuna l = LunaLucru();
    DataSet->FieldByName("AN")->SetAsInteger(l.An);
    DataSet->FieldByName("LUNA")->SetAsInteger(l.Luna);
    // The same function feeds the browse condition, so a new document falls into the quarter being
    // browsed.
    DataSet->FieldByName("TRIMESTRUL")->SetAsInteger(getTrimestruCurent());
    // Written by position, so it depends on the column order of TMP_REGOSS; 108 is the document
    // type of these regularisations.
    DataSet->Fields(1)->SetAsInteger(108);
}

void TRegOSSDB::RegOSSBeforeDelete(TDataSet *)
{
    // Abort leaves by exception and so stops the delete; without a status object the delete goes
    // ahead.
    if (DocStatus && !DocStatus->ChangeIsPossible())
        Abort();
}

void TRegOSSDB::RegOSSBeforeNetPost(TObject *)
{
    TRegDB::VerificaNumar(RegOSS);
}

void TRegOSSDB::RegOSSValidatePost(TObject *, bool &CanPost)
{
    // Refused unless proved otherwise: changed parameters return early with the save blocked, and
    // otherwise the posting engine's result decides. JurnTool points to the engine only during
    // that call.
    CanPost = false;
    if (TRegDB::ParametriModificati(IsModified))
        return;
    CanPost = TRegDB::Posteaza(this, JurnTool);
}

void TRegOSSDB::RegOSS1AfterOpen(TDataSet *DataSet)
{
    // Each position is tested on its own, so a narrower table still gets the formats of the
    // columns it has.
    for (int c : {4, 5, 6, 13})
        if (c < DataSet->FieldCount())
            DataSet->Fields(c)->SetDisplayFormat("#,##0.00");
    if (DataSet->FieldCount() > 10)
        DataSet->Fields(10)->SetDisplayFormat("#,##0.00####");
}

void TRegOSSDB::ViewRegOSSBeforeShowSearch()
{
    if (!g_AnLuna)
        return;
    const TAnLuna l = g_AnLuna->Lucru(), c = g_AnLuna->Curent();
    // reduced once, never widened again while the module lives
    if (l.An * 12 + l.Luna != c.An * 12 + c.Luna || l.Luna % 3 != 0)
        ViewRegOSS->SetEditMode({eoView});
}

void TRegOSSDB::ViewRegOSSAfterShowSearch(TDataSet *DataSet)
{
    // The handed-in dataset may be null or closed, so both are tested before its fields are
    // touched.
    if (DataSet && DataSet->Active() && DataSet->FieldCount() > 7)
        DataSet->Fields(7)->SetDisplayFormat(FormatCurs);
}

void TRegOSSDB::ViewRegOSSCustomizeSqlText()
{
    ViewRegOSS->SQL()->SetText(SqlBrowse());
}
