// Vouchers: data module, lookups, guards and the overrun check.
#include "pricing/NVoucherDB.h"

#include "pricing/VoucherFrm.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

// Keeps the vouchers of partners: a master table with its detail, four views over them, and the
// checks that stop a used voucher from being deleted or an amount from being overspent. The two
// small lookups build their SQL from public members of the module, so the caller sets those
// members before opening a view. Deletion passes through a count of the links that name the
// voucher, while the overrun check adds up the uses in other documents and then the rows still
// held in memory. The first instance built becomes the global one and clears that pointer when it
// is destroyed.
TVoucherDB *VoucherDB = nullptr;

namespace
{
// The order matters: the extra row of ViewMic is joined by UNION ALL, which matches columns by
// position, so a column added here needs a value at the same place there.
const char *const kColoaneVoucher =
    "CODVOUCHER, CODPARTENER, PARTENER, IDENTIFICATOR, DATASTART, DATASTOP, DEN_MONEDA, MONEDA, VALOARE, REST";

// The date is written and read back with the same day-first mask, so the result does not depend on
// the date format of the session. The time is dropped: 5 March 2024 at 14:30 becomes '05.03.2024',
// that is midnight.
String DataText(TDateTime d)
{
    return "to_date('" + FormatDateTime("dd.mm.yyyy", d) + "', 'DD.MM.YYYY')";
}

// Runs a query that yields one number. No row and a null first column both give 0, so a caller
// cannot tell them from a stored 0. The query is closed at the end so that the same q can carry
// the next statement, as DepasireVoucher does.
double Numar(TQlvDBSQLTable &q, const String &Sql, const std::vector<std::pair<const char *, int64_t>> &Params)
{
    q.SetSQLText(Sql);
    for (const auto &[n, v] : Params)
        q.ParamByName(n).SetAsLargeInt(v);
    q.Open();
    const double r = q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsFloat();
    q.Close();
    return r;
}
} // namespace

TVoucherDB::TVoucherDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("VoucherDB");
    VOUCHER = new TQlvDBMasterTable(this);
    VOUCHER->SetName("VOUCHER");
    VOUCHER->SetTableName("TMP_VOUCHER");
    VOUCHER->UpdateOptions().KeyFields = "CODVOUCHER";
    VOUCHER->SetCachedUpdates(true);
    VOUCHER->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    Voucher1 = new TQlvDBDetailTable(this);
    Voucher1->SetName("Voucher1");
    Voucher1->SetTableName("TMP_VOUCHER1");
    Voucher1->UpdateOptions().KeyFields = "CODVOUCHER1";
    Voucher1->SetCachedUpdates(true);
    Voucher1->SetMasterTable(VOUCHER);

    auto view = [this](const char *name)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption("Vouchere");
        v->Package = "PKG_VOUCHER";
        v->PermissionName = "VOUCHER";
        v->InfoDecodeTable = "VOUCHER";
        v->ViewMode = vmQuery;
        v->SetEditMode({eoAdd, eoView, eoEdit});
        v->SetTable(VOUCHER);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmVoucher(o); });
        return v;
    };
    ViewMare = view("ViewMare");
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMare->SQL()->SetText("SELECT * FROM <OWNER>.V_VOUCHER\n <where_filter>");
    ViewMare->SQLFilteredByPK()->SetText("SELECT * FROM <OWNER>.V_VOUCHER where CODVOUCHER=<pk_code>");
    ViewMic = view("ViewMic");
    ViewMicUtilizare = view("ViewMicUtilizare");
    V_LISTA_Voucher = view("V_LISTA_Voucher");
    V_LISTA_Voucher->SQL()->SetText("SELECT * FROM <OWNER>.v_lista_voucher\n <where_filter>");
    ViewMic->OnCustomizeSqlText = [this](TObject *) { ViewMicCustomizeSqlText(); };
    ViewMicUtilizare->OnCustomizeSqlText = [this](TObject *) { ViewMicUtilizareCustomizeSqlText(); };
    // Both texts are built once here, with CodPart and Moneda still 0, so the lookups have a
    // statement before any caller presets the members; the handlers above rebuild them later.
    ViewMicCustomizeSqlText();
    ViewMicUtilizareCustomizeSqlText();

    VOUCHER->AfterOpen = [this](TDataSet *d) { VOUCHERAfterOpen(d); };
    Voucher1->AfterOpen = [this](TDataSet *d) { Voucher1AfterOpen(d); };
    VOUCHER->OnValidatePost = [this](TObject *s, bool &c) { VOUCHERValidatePost(s, c); };
    VOUCHER->BeforeNetDelete = [this](TObject *s) { VOUCHERBeforeNetDelete(s); };
    // A second instance leaves the global pointer alone, which is why the destructor compares
    // before clearing it.
    if (!VoucherDB)
        VoucherDB = this;
}

TVoucherDB::~TVoucherDB()
{
    if (VoucherDB == this)
        VoucherDB = nullptr;
}

TQlvDBModule *TVoucherDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TVoucherDB(AOwner, UseSQLConnection);
}

void TVoucherDB::VOUCHERAfterOpen(TDataSet *DataSet)
{
    for (const char *n : {"DataStart", "DataStop"})
        if (TField *f = DataSet->FindField(n))
            f->SetDisplayFormat("DD.MM.YYYY");
}

// The columns are looked up softly, so one missing from the opened data is skipped. They are
// read-only because the rows list uses made in documents.
void TVoucherDB::Voucher1AfterOpen(TDataSet *DataSet)
{
    struct Col
    {
        const char *nume, *titlu;
    } const cols[] = {{"AutoNumbering", "Nr"}, {"Doc", "Document"}, {"DataDoc", "Data"}, {"Valoare", "Val.utilizata"}};
    for (const Col &c : cols)
        if (TField *f = DataSet->FindField(c.nume))
        {
            f->SetDisplayLabel(c.titlu);
            f->SetReadOnly(true);
        }
    if (TField *f = DataSet->FindField("DataDoc"))
        f->SetEditMask("99.99.9999");
    if (TField *f = DataSet->FindField("Valoare"))
        f->SetDisplayFormat("#,##0.00");
}

void TVoucherDB::VOUCHERValidatePost(TObject *, bool &CanPost)
{
    // The dates are addressed by position, so the field order of the table must keep the start at
    // 3 and the end at 4. The end is not tested once the start has failed.
    CanPost = TestAsDateTime(VOUCHER->Fields(3), TDateTime(0), "``Introdu data de inceput", nullptr) &&
              TestAsDateTime(VOUCHER->Fields(4), TDateTime(0), "``Introdu data de sfarsit", nullptr);
}

// Adds the links in VOUCHERLINK to the reservations in RAC_REZ; one row in either is enough. The
// code is bound under two names, one for each subquery.
bool VoucherUtilizat(int64_t Cod)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    return Numar(q,
                 "SELECT (SELECT COUNT(*) FROM <OWNER>.VOUCHERLINK WHERE CODVOUCHER = :c) + "
                 "(SELECT COUNT(*) FROM <OWNER>.RAC_REZ WHERE CODVOUCHER = :c2) " +
                     SQL_FromDual(),
                 {{"c", Cod}, {"c2", Cod}}) > 0;
}

// The row meant is that of the current view if it is open and has rows, else that of the table,
// else the master record kept by the table. In that order the check follows the row the user sees
// in the list.
void TVoucherDB::VOUCHERBeforeNetDelete(TObject *)
{
    TDataSet *v = VOUCHER->CurrentViewDataset();
    int64_t cod = VOUCHER->MasterRecord();
    if (v && v->Active() && !v->IsEmpty())
        cod = v->FieldByName("CODVOUCHER")->AsLargeInt();
    else if (VOUCHER->Active() && !VOUCHER->IsEmpty())
        cod = VOUCHER->Fields(0)->AsLargeInt();
    if (VoucherUtilizat(cod))
    {
        MultiLangMsgDlg("Inregistrarea nu poate fi stearsa !", "Eroare", mtError, taCenter, {mbOK}, mbOK, 0);
        // Abort leaves by a silent exception, so the deletion does not go on and no second message
        // appears.
        Abort();
    }
}

void TVoucherDB::ViewMicCustomizeSqlText()
{
    // The added row has code 0 and lets the user choose no voucher. Its ten values stand in the
    // order of kColoaneVoucher.
    ViewMic->SQL()->SetText(String("SELECT ") + kColoaneVoucher +
                            " FROM <OWNER>.V_VOUCHER WHERE CODPARTENER = " + IntToStr(CodPart) +
                            " union all SELECT 0, 0, '', '...nedefinit...', NULL, NULL, '', 0, 0, 0 " + SQL_FromDual());
}

void TVoucherDB::ViewMicUtilizareCustomizeSqlText()
{
    // Offers the vouchers of CodPart in the currency Moneda that are valid on DataStart. BETWEEN
    // includes both ends, so a voucher still counts on its last day. All three members must be set
    // before the text is built.
    ViewMicUtilizare->SQL()->SetText(
        String("SELECT ") + kColoaneVoucher + " FROM <OWNER>.V_VOUCHER WHERE CODPARTENER = " + IntToStr(CodPart) +
        " AND MONEDA = " + IntToStr(Moneda) + " AND " + DataText(DataStart) + " BETWEEN DATASTART AND DATASTOP");
}

int32_t ZileVoucher()
{
    TKConst *k = NVLKConst(nullptr);
    TConstObj *c = k ? k->GetConstObj("ZileVoucher", true) : nullptr;
    const int32_t z = c ? c->AsInteger() : 0;
    return z == 0 ? 365 : z;
}

bool DepasireVoucher(TDataSet *Tbl, int64_t CodComanda, int64_t CodIes, bool Mesaj)
{
    if (!Tbl || !Tbl->Active())
        return false;
    // The voucher is read before the loop below moves the cursor, since it comes from the row
    // current at the call.
    const int64_t voucher = Tbl->FieldByName("CodVoucher")->AsLargeInt();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    const double valoare = Numar(q, "SELECT VALOARE FROM <OWNER>.VOUCHER WHERE CODVOUCHER = :v", {{"v", voucher}});
    // Sums the uses in other documents. The quantity is negated, so a line with price -50 and
    // quantity 1 counts as 50 used. The order and output under edit are left out because their
    // rows are subtracted from Tbl below; counting them here as well would take them twice.
    const double folosit = Numar(
        q,
        "SELECT COALESCE((SELECT SUM(COALESCE(C.PU, 0) * -COALESCE(C.CANTACCEPTAT, 0)) FROM <OWNER>.VOUCHERLINK L "
        "JOIN <OWNER>.COMANDA1 C ON C.CODCOMANDA1 = L.CODCMD WHERE L.CODVOUCHER = :v1 AND C.CODCOMANDA <> :cmd), 0) + "
        "COALESCE((SELECT SUM(COALESCE(I.PU, 0) * -COALESCE(I.CANT, 0)) FROM <OWNER>.VOUCHERLINK L "
        "JOIN <OWNER>.IESIRI1 I ON I.CODIES1 = L.CODIES WHERE L.CODVOUCHER = :v2 AND I.CODIES <> :ies), 0) " +
            SQL_FromDual(),
        {{"v1", voucher}, {"cmd", CodComanda}, {"v2", voucher}, {"ies", CodIes}});
    // With a value of 100, 30 used elsewhere and rows of 40 and 35, the remainder is 100 - 30 - 75
    // = -5, an overrun of 5. Rows of other vouchers are passed over.
    double ramas = valoare - folosit;
    TField *cod = Tbl->FieldByName("CodVoucher");
    TField *val = Tbl->FieldByName("Valoare");
    for (Tbl->First(); !Tbl->Eof(); Tbl->Next())
        if (cod->AsLargeInt() == voucher)
            ramas -= val->AsFloat();
    // The remainder is rounded before its sign is tested, so the answer and the amount in the
    // message agree.
    ramas = QlvRound(ramas, 0);
    if (ramas < 0 && Mesaj)
        MultiLangMsgDlg("Depasire valoare voucher (" + FormatFloat("0", QlvRound(-ramas, 0)) + ")!``", "Atentie",
                        mtWarning, taCenter, {mbOK}, mbOK, 0);
    return ramas < 0;
}
