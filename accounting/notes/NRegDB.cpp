// The currency regularisation documents' data module.
#include "accounting/notes/NRegDB.h"

#include "accounting/notes/crglBase.h"

#include "documents/QlvDBDocObj.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

#include "session/ConstGlobals.h"

// Builds the working tables and browse views for three kinds of currency regularisation and steers
// a document from opening to posting. The module's Tag selects the kind and has to be set before
// Reg opens, because the document status, new records, the lock check and the monitoring code read
// it. On a save, RegBeforeNetPost checks the number, RegValidatePost decides whether the save may
// go on and runs the posting engine, and RegAfterNetPost reports the result. The browse views take
// their SQL from the working month in g_AnLuna.
TRegDB *RegDB = nullptr;

namespace
{
// Turns a year and month into one running number, so that months compare across years: December
// 2023 gives 2023 * 12 + 12 = 24288 and January 2024 gives 24289. SqlBrowse repeats the formula in
// SQL, so the two must change together.
int32_t LunaAbs(const TAnLuna &l)
{
    return l.An * 12 + l.Luna;
}

// Without g_AnLuna the result is a default TAnLuna, so callers need no null check of their own.
TAnLuna LunaLucru()
{
    return g_AnLuna ? g_AnLuna->Lucru() : TAnLuna{};
}

// Columns are addressed by position. An index at or past FieldCount is skipped, so a narrower
// result set simply goes without that format.
void Format(TDataSet *t, std::initializer_list<int> Coloane, const char *Fmt)
{
    for (int c : Coloane)
        if (c < t->FieldCount())
            t->Fields(c)->SetDisplayFormat(Fmt);
}

const char *const FormatCurs = "#,##0.######";
} // namespace

TRegDB::TRegDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("RegDB");
    Reg = new TQlvDBMasterTable(this);
    Reg->SetName("Reg");
    Reg->SetTableName("TMP_REG");
    Reg->UpdateOptions().KeyFields = "CODREG";
    Reg->SetCachedUpdates(true);
    Reg->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // Reg is passed on as the master table, so it must be created before the first call.
    auto detaliu = [this](const char *Name, const char *Table, const char *Key, bool Editabil)
    { return TabelDetaliuReg(this, Reg, Name, Table, Key, Editabil); };
    Reg1 = detaliu("Reg1", "TMP_REG1", "CODREG1", true);
    RegTrezor1 = detaliu("RegTrezor1", "TMP_REGTREZOR1", "CODREGTREZOR1", true);
    RegPers1 = detaliu("RegPers1", "TMP_REGPERS1", "CODREGPERS1", true);
    JurnalDoc = detaliu("JurnalDoc", "TMP_JURNAL", "CODJURNAL", false);
    Jurnal1Doc = detaliu("Jurnal1Doc", "TMP_JURNAL1", "CODJURNAL1", false);
    // The null key leaves KeyFields unset for this table.
    RulajDoc = detaliu("RulajDoc", "TMP_RULAJ", nullptr, false);

    auto vedere = [this](const char *Name, const String &Caption, const String &Sql, const char *Pachet,
                         const char *Permisiune)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Name);
        v->SetCaption(Caption);
        v->Package = Pachet;
        v->PermissionName = Permisiune;
        v->SQL()->SetText(Sql);
        v->SetTable(Reg);
        return v;
    };
    auto browse = [&](const char *Name, int32_t Tip, const char *Caption, const char *Pachet, const char *Perm)
    {
        // This is only the starting text: OnCustomizeSqlText replaces it with SqlBrowse(Tip),
        // which adds the kind and month conditions and supplies SIMBOLMONEDA and SIMBOLBANK for
        // the columns below.
        TQlvDBDataViewInfo *v = vedere(Name, Caption, "SELECT * FROM <OWNER>.REG", Pachet, Perm);
        v->SetTag(Tip);
        v->ViewMode = vmQuery;
        v->Detailed = true;
        v->InfoDecodeTable = "REG";
        v->DecodeFromServerObj = true;
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->Columns = {{"NRDOC", "Nr.", 60, true, false, 1},         {"DATADOC", "Data", 80, true, false, 2},
                      {"SIMBOLMONEDA", "Moneda", 60},                 {"CURS", "Curs", 80, true, false, 1},
                      {"SIMBOLBANK", "Banca", 80},                    {"OBS", "Observatii", 200}};
        // The handlers take v and Tip by value because they run after the constructor has returned
        // and its locals are gone.
        v->BeforeShowSearch = [this, v](TObject *, TDataSet *) { ViewBeforeShowSearch(v); };
        v->AfterShowSearch = [this](TObject *, TDataSet *d) { ViewAfterShowSearch(d); };
        v->OnCustomizeSqlText = [this, v, Tip](TObject *) { ViewCustomizeSqlText(v, Tip); };
        return v;
    };
    ViewRegPart = browse("ViewRegPart", 46, "Regularizare sold valuta PARTENERI", "PKG_REGPART", "REGPART");
    ViewRegBank = browse("ViewRegBank", 45, "Regularizare sold valuta CASA/BANCA", "PKG_REGTREZOR", "REGBANCA");
    ViewRegPers = browse("ViewRegPers", 47, "Regularizare sold valuta PERSONAL", "PKG_REGTREZOR", "REGPERS");
    v_lista_reg = vedere("v_lista_reg", "Regularizare sold valuta parteneri", "SELECT * from  <OWNER>.v_lista_reg",
                         "PKG_REGPART", "RegDB.v_lista_reg");
    v_lista_reg->Columns = {{"CODREG", "CODREG", 80}};
    V_LISTA_REGPERS = vedere("V_LISTA_REGPERS", "Regularizare sold valuta parteneri",
                             "SELECT * from  <OWNER>.v_lista_reg", "PKG_REGPERS", "RegDB.v_lista_reg");
    V_LISTA_REGPERS->Columns = {{"CodReg", "CodReg", 80}};
    // the list views borrow the browse views' handlers, which act on the browse views only
    v_lista_reg->BeforeShowSearch = [this](TObject *, TDataSet *) { ViewBeforeShowSearch(ViewRegPart); };
    v_lista_reg->AfterShowSearch = [this](TObject *, TDataSet *d) { ViewAfterShowSearch(d); };
    v_lista_reg->OnCustomizeSqlText = [this](TObject *) { ViewCustomizeSqlText(ViewRegPart, 46); };
    V_LISTA_REGPERS->BeforeShowSearch = [this](TObject *, TDataSet *) { ViewBeforeShowSearch(ViewRegPart); };
    V_LISTA_REGPERS->AfterShowSearch = [this](TObject *, TDataSet *d) { ViewAfterShowSearch(d); };
    V_LISTA_REGPERS->OnCustomizeSqlText = [this](TObject *) { ViewCustomizeSqlText(ViewRegPers, 47); };

    Reg->AfterOpen = [this](TDataSet *d) { RegAfterOpen(d); };
    Reg->AfterClose = [this](TDataSet *d) { RegAfterClose(d); };
    Reg->OnNewRecord = [this](TDataSet *d) { RegNewRecord(d); };
    Reg->BeforeDelete = [this](TDataSet *d) { RegBeforeDelete(d); };
    Reg->BeforeNetPost = [this](TObject *s) { RegBeforeNetPost(s); };
    Reg->OnValidatePost = [this](TObject *s, bool &c) { RegValidatePost(s, c); };
    Reg->AfterNetPost = [this](TObject *s) { RegAfterNetPost(s); };
    Reg->AfterNetDelete = [this](TObject *s) { RegAfterNetDelete(s); };
    // One handler serves the three line tables and tells them apart by the dataset pointer it
    // receives.
    for (TQlvDBDetailTable *t : {Reg1, RegTrezor1, RegPers1})
        t->AfterOpen = [this](TDataSet *d) { DetailAfterOpen(d); };
}

// Defined here and not in the header, where TQlvDocStatus is only forward-declared: unique_ptr
// needs the complete type to delete it.
TRegDB::~TRegDB() = default;

// Both regularisation modules build their detail tables through this function. Modul becomes the
// owner of the new table and Antet its master; an empty set of edit modes is what makes a table
// read-only to the user.
TQlvDBDetailTable *TabelDetaliuReg(TQlvDBModule *Modul, TQlvDBMasterTable *Antet, const char *Name, const char *Table,
                                   const char *Key, bool Editabil)
{
    auto *t = new TQlvDBDetailTable(Modul);
    t->SetName(Name);
    t->SetTableName(Table);
    if (Key)
        t->UpdateOptions().KeyFields = Key;
    t->SetCachedUpdates(true);
    t->SetMasterTable(Antet);
    if (!Editabil)
        t->SetEditMode({});
    return t;
}

TQlvDBModule *TRegDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TRegDB(AOwner, UseSQLConnection);
}

String TRegDB::SqlBrowse(int32_t Tip)
{
    // The outer joins keep documents whose currency or bank has no match. For kind 46 in March
    // 2024 the conditions become TIPREG = 46 and AN * 12 + LUNA = 24291.
    return "SELECT R.*, M.SIMBOL AS SIMBOLMONEDA, B.SIMBOL AS SIMBOLBANK FROM <OWNER>.REG R LEFT OUTER JOIN "
           "<OWNER>.NMONEDE M ON M.CODMONEDA = R.CODMONEDA LEFT OUTER JOIN <OWNER>.NBANK B ON B.CODBANK = R.CODBANK"
           " WHERE R.TIPREG = " +
           IntToStr(Tip) + " AND R.AN * 12 + R.LUNA = " + IntToStr(LunaAbs(LunaLucru()));
}

String TRegDB::CodMonitor(int32_t Tip)
{
    switch (Tip)
    {
    case 45: return "MON_31";
    case 46: return "MON_32";
    case 47: return "MON_33";
    default: return String();
    }
}

String TRegDB::TextMonitor(bool Adaugare)
{
    const TAnLuna l = LunaLucru();
    // ctTabLuni is indexed from 1 here; a month outside 1 to 12, possible when there is no working
    // month, gives an empty name instead of a read outside the table.
    const String luna = l.Luna >= 1 && l.Luna <= 12 ? ctTabLuni[l.Luna] : String();
    return String(Adaugare ? "(Adaugare " : "(Stergere ") + luna + " " + IntToStr(l.An) + (Adaugare ? "|A )" : "|S )");
}

void TRegDB::RegAfterOpen(TDataSet *DataSet)
{
    // The status object lives exactly as long as Reg is open: it is created afresh on each open
    // and dropped in RegAfterClose.
    DocStatus = std::make_unique<TQlvDocStatus>();
    DocStatus->InitDoc(int32_t(Tag()), Reg, nullptr);
    // The one test covers both positions used below, since 6 is the higher index.
    if (DataSet->FieldCount() > 6)
    {
        DataSet->Fields(3)->SetEditMask("99.99.9999");
        DataSet->Fields(6)->SetDisplayFormat(FormatCurs);
    }
}

void TRegDB::RegAfterClose(TDataSet *)
{
    DocStatus.reset();
}

// Stamps the three values that SqlBrowse filters on, so the saved document shows up in the browse
// view of its own kind and month.
void TRegDB::RegNewRecord(TDataSet *DataSet)
{
    const TAnLuna l = LunaLucru();
    DataSet->FieldByName("TIPREG")->SetAsInteger(int32_t(Tag()));
    DataSet->FieldByName("AN")->SetAsInteger(l.An);
    DataSet->FieldByName("LUNA")->SetAsInteger(l.Luna);
}

// Abort leaves by exception, which stops the delete before it happens. With no DocStatus the
// delete is not held back.
void TRegDB::RegBeforeDelete(TDataSet *)
{
    if (DocStatus && !DocStatus->ChangeIsPossible())
        Abort();
}

// A number made only of blanks counts as missing, because the text is trimmed first. Abort leaves
// by exception, so a normal return means that the number is filled in.
void TRegDB::VerificaNumar(TDataSet *Antet)
{
    if (Antet->FieldByName("NRDOC")->AsString().trimmed().isEmpty())
    {
        MultiLangMsgDlg("Introdu numar document.", "Formular completat incorect!", mtError, taCenter, {mbOK}, mbOK, 0);
        Abort();
    }
}

bool TRegDB::ParametriModificati(bool Modificat)
{
    if (Modificat)
        MultiLangMsgDlg("Ati modificat cel putin un##parametru de regularizare.##Trebuie sa refaceti detaliile!",
                        "Atentie", mtError, taCenter, {mbOK}, mbOK, 0);
    return Modificat;
}

// Motor is the caller's pointer to the running engine: it is set before MakeJurnRecs, so code
// called back during the posting can reach the engine through it, and is null again afterwards.
bool TRegDB::Posteaza(TQlvDBModule *Modul, TToolsRgl *&Motor)
{
    std::unique_ptr<TToolsRgl> motor = std::make_unique<TToolsRgl>(1, Modul, nullptr, nullptr);
    Motor = motor.get();
    // Declared after motor and so destroyed before it: the caller's pointer is cleared while the
    // engine still exists, also when MakeJurnRecs throws.
    struct Final
    {
        TToolsRgl *&p;
        ~Final() { p = nullptr; }
    } final{Motor};
    return motor->MakeJurnRecs(nullptr);
}

void TRegDB::RegBeforeNetPost(TObject *)
{
    VerificaNumar(Reg);
}

bool TRegDB::ObligatiiBlocate()
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    // The count below takes in whatever TMP_MANEVRA holds, so rows left from an earlier use must
    // go first.
    CurataTabla("TMP_MANEVRA", c);
    TMemTable clona(nullptr);
    // The clone has its own cursor over the lines of Reg1, so walking it does not move the user's
    // current row.
    clona.CloneCursor(*Reg1, true);
    SetCoduriFiltru(&clona, "CODOBLIGPIF", tfAll, true, {}, c);
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c ? c : Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COUNT(*) FROM TMP_MANEVRA WHERE CODUNIC IN (SELECT CODOBLIGPIF FROM OBLIGPIFLOCK)");
    q.Open();
    if (q.Fields(0)->AsInteger() <= 0)
        return false;
    MultiLangMsgDlg(String("``Exista obligatii continute de aceasta regularizare care in acest moment sunt editate de "
                           "alti operatori") +
                        "\r\r" + " pe tranzactii CASA/BANCA",
                    "Atentie", mtError, taCenter, {mbOK}, mbOK, 0);
    return true;
}

void TRegDB::RegValidatePost(TObject *, bool &CanPost)
{
    // Refusal is the default, so each early return below blocks the save. The engine runs last,
    // once the checks have passed, and its result becomes the answer.
    CanPost = false;
    if (ParametriModificati(IsModified))
        return;
    // Only the partner kind has its lines in Reg1, the table that ObligatiiBlocate reads; the
    // other kinds skip the query.
    if (Tag() == 46 && ObligatiiBlocate())
        return;
    CanPost = Posteaza(this, JurnTool);
}

void TRegDB::RegAfterNetPost(TObject *)
{
    // A Tag outside 45 to 47 yields an empty code, and then nothing is reported.
    const String cod = CodMonitor(int32_t(Tag()));
    if (!cod.isEmpty())
        DoMonitor(cod, TextMonitor(true), 0);
}

void TRegDB::RegAfterNetDelete(TObject *)
{
    const String cod = CodMonitor(int32_t(Tag()));
    if (!cod.isEmpty())
        DoMonitor(cod, TextMonitor(false), 0);
}

// The amount positions differ between the tables. Position 9 of Reg1 shows at least two and at
// most six decimals, so 4.5 appears as 4.50 while 4.97655 keeps its five.
void TRegDB::DetailAfterOpen(TDataSet *DataSet)
{
    if (DataSet == Reg1)
    {
        Format(DataSet, {3, 4, 5, 15}, "#,##0.00");
        Format(DataSet, {9}, "#,##0.00####");
    }
    else if (DataSet == RegTrezor1)
        Format(DataSet, {2, 3, 4, 10}, "#,##0.00");
    else if (DataSet == RegPers1)
        Format(DataSet, {2, 3, 4, 12}, "#,##0.00");
}

// Both branches set the modes, so a view narrowed in another month regains adding and editing once
// the working month is the current one again. Without g_AnLuna the full set applies.
void TRegDB::ViewBeforeShowSearch(TQlvDBDataViewInfo *View)
{
    if (g_AnLuna && LunaAbs(g_AnLuna->Lucru()) != LunaAbs(g_AnLuna->Curent()))
        View->SetEditMode({eoView, eoDelete});
    else
        View->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
}

// Formats are set again after each search, on the dataset handed in, which may be null or closed.
void TRegDB::ViewAfterShowSearch(TDataSet *DataSet)
{
    if (DataSet && DataSet->Active() && DataSet->FieldCount() > 6)
        DataSet->Fields(6)->SetDisplayFormat(FormatCurs);
}

void TRegDB::ViewCustomizeSqlText(TQlvDBDataViewInfo *View, int32_t Tip)
{
    View->SQL()->SetText(SqlBrowse(Tip));
}
