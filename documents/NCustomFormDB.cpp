/*
 * Turns a user-defined document template into a working data module. InitCustomVariables reads the
 * template row into the namespace globals, and the constructor then copies them and builds a
 * master table, up to three detail tables, two list views and the display formulas. Because the
 * constructor takes everything from those globals, the template must be loaded first. From then on
 * the table events drive the work: opening binds the optional columns, new rows receive defaults
 * and parent keys, and scrolling filters child rows. Before the master's net operations the server
 * package is told the template code and, where it matters, the document's previous number.
 */
#include "documents/NCustomFormDB.h"

#include "documents/CarneteDoc.h"
#include "documents/CfgTableEdit.h"
#include "documents/CustomFormFrm.h"
#include "documents/QlvDBDocObj.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsProc.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

#include <utility>

namespace ncustomform
{
// Hand-over area between InitCustomVariables and the constructor. It holds one template at a time,
// so each load overwrites the previous one.
int64_t Qlv_CodDoc = 0;
int32_t Qlv_IDDoc = 0, Qlv_IDLista = 0, Qlv_CuCarnet = 0, Qlv_IsDocument = 0;
String Qlv_LookupCols, Qlv_Denumire, Qlv_Caption, Qlv_FirstField, Qlv_MasterTbl, Qlv_MasterTbl1, Qlv_MasterTbl2,
    Qlv_MasterTbl3, Qlv_DetailTbl1, Qlv_DetailTbl2, Qlv_DetailTbl3;
} // namespace ncustomform


// Returns 1 when the current firm has a template for TipDoc and 0 otherwise. The globals are
// cleared before the query, so after a 0 they are blank rather than left over from an earlier
// template, and the server is not told a code.
int InitCustomVariables(int32_t TipDoc)
{
    ncustomform::Qlv_CodDoc = 0;
    ncustomform::Qlv_IDDoc = ncustomform::Qlv_IDLista = ncustomform::Qlv_CuCarnet = ncustomform::Qlv_IsDocument = 0;
    for (String *s : {&ncustomform::Qlv_LookupCols, &ncustomform::Qlv_Denumire, &ncustomform::Qlv_Caption, &ncustomform::Qlv_FirstField, &ncustomform::Qlv_MasterTbl, &ncustomform::Qlv_MasterTbl1,
                      &ncustomform::Qlv_MasterTbl2, &ncustomform::Qlv_MasterTbl3, &ncustomform::Qlv_DetailTbl1, &ncustomform::Qlv_DetailTbl2, &ncustomform::Qlv_DetailTbl3})
        s->clear();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM QLVADMIN.MaketeProprii WHERE CodFirma = :FIRMA AND IDDocument = :TIP");
    q.ParamByName("FIRMA").SetAsLargeInt(g_FirmaCurenta());
    q.ParamByName("TIP").SetAsLargeInt(TipDoc);
    q.Open();
    // Only the first row is used if the query finds several.
    if (q.Eof())
        return 0;
    // Both readers accept a missing column, giving empty text or 0, so a template table without
    // one of these columns still loads.
    auto text = [&](const char *c) { return q.FindField(c) ? q.FieldByName(c)->AsString().trimmed() : String(); };
    auto nr = [&](const char *c) { return q.FindField(c) ? q.FieldByName(c)->AsLargeInt() : int64_t(0); };
    ncustomform::Qlv_CodDoc = nr("CODMAKETEPROPRII");
    ncustomform::Qlv_Caption = text("CAPTION");
    ncustomform::Qlv_IDDoc = int32_t(nr("IDDOCUMENT"));
    ncustomform::Qlv_MasterTbl = text("TBLMASTER");
    ncustomform::Qlv_DetailTbl1 = text("TBLDETAIL1");
    ncustomform::Qlv_MasterTbl1 = text("TBLMASTER1");
    ncustomform::Qlv_DetailTbl2 = text("TBLDETAIL2");
    ncustomform::Qlv_MasterTbl2 = text("TBLMASTER2");
    ncustomform::Qlv_DetailTbl3 = text("TBLDETAIL3");
    ncustomform::Qlv_MasterTbl3 = text("TBLMASTER3");
    ncustomform::Qlv_IsDocument = int32_t(nr("ISDOCUMENT"));
    ncustomform::Qlv_CuCarnet = int32_t(nr("CUCARNET"));
    ncustomform::Qlv_Denumire = text("DENUMIRE");
    ncustomform::Qlv_IDLista = int32_t(nr("IDLISTA"));
    qlvtools::CallProc("PKG_CUSTOMFORM.SetCodCustom", {ncustomform::Qlv_CodDoc});
    return 1;
}

// Collects the formulas of the template's tables, one SELECT per table slot. X is 3 - i, so the
// master gets 3 and details 1 to 3 get 2, 1 and 0. Ordering by X therefore puts the formulas of
// detail 3 first and those of the master last. CAMP comes out as TABLE.FIELD in upper case, and
// the expression in upper case without spaces.
std::vector<TFormulaCamp> CitesteFormuleCustom(int32_t IDDoc)
{
    String sql;
    const char *coloane[4] = {"TBLMASTER", "TBLDETAIL1", "TBLDETAIL2", "TBLDETAIL3"};
    for (int i = 0; i < 4; ++i)
        sql += String(i ? " UNION ALL " : "") + "SELECT UPPER(C.NUMETABELA) || '.' || UPPER(C1.NUMECAMP) CAMP, "
               "UPPER(REPLACE(C1.FILTRUAFIS, ' ', '')) EXPRESIE, " + IntToStr(3 - i) + " X FROM <OWNER>.CFGTABLES1 C1 "
               "JOIN <OWNER>.CFGTABLES C ON C.CODCFGTABLE = C1.CODCFGTABLE JOIN QLVADMIN.MaketeProprii M ON "
               "UPPER(M." + coloane[i] + ") = UPPER(C.NUMETABELA) AND M.IDDOCUMENT = " + IntToStr(IDDoc) + " WHERE C1.TIPFILTRUAFIS = 1";
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT * FROM (" + sql + ") F ORDER BY X");
    q.Open();
    std::vector<TFormulaCamp> r;
    for (q.First(); !q.Eof(); q.Next())
        r.push_back({q.FieldByName("CAMP")->AsString(), q.FieldByName("EXPRESIE")->AsString(),
                     int(q.FieldByName("X")->AsInteger())});
    return r;
}

// ---- the data module ----------------------------------------------------------------------------------------

TCustomFormDB *CustomFormDB = nullptr;

namespace
{
// A blank name marks an unused table slot of the template.
bool AreNume(const String &s) { return !s.trimmed().isEmpty(); }

// Gives null when the template's table lacks the column, so the field members filled through it
// must be tested before use.
TField *Camp(TDataSet *d, const char *Nume) { return d->FindField(Nume); }

// Compares year and month only, and answers false when the session has no working month.
bool InLunaDeLucru(TDateTime Data)
{
    if (!g_AnLuna)
        return false;
    int a = 0, l = 0, z = 0;
    DecodeDate(Data, a, l, z);
    return a == g_AnLuna->Lucru().An && l == g_AnLuna->Lucru().Luna;
}
} // namespace

// The order matters: the template values are copied first, then the tables are named, then the
// views build their SQL from those names.
TCustomFormDB::TCustomFormDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("CustomFormDB");
    CustomTbl = new TQlvDBMasterTable(this);
    CustomTbl->SetName("CustomTbl");
    CustomTbl->SetCachedUpdates(true);
    CustomTbl->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    CustomTbl->SetPackageName("PKG_CUSTOMFORM");
    // All three detail objects are created even when the template uses fewer, so the handlers can
    // loop over them and test Active() instead of null.
    TQlvDBDetailTable **detalii[3] = {&DetailTbl1, &DetailTbl2, &DetailTbl3};
    for (int k = 0; k < 3; ++k)
    {
        auto *d = new TQlvDBDetailTable(this);
        d->SetName("DetailTbl" + IntToStr(k + 1));
        d->SetCachedUpdates(true);
        d->SetMasterTable(CustomTbl);
        d->SetAutoNumbering(true);
        d->SetAutoNumberingFieldName("AutoNumbering");
        d->OnNewRecord = [this](TDataSet *s) { DetailNewRecord(s); };
        d->AfterScroll = [this](TDataSet *s) { DetailAfterScroll(s); };
        *detalii[k] = d;
    }
    DetailTbl1->BeforeDelete = [this](TDataSet *s) { DetailTbl1BeforeDelete(s); };

    // the template loaded just before
    xCodDoc = ncustomform::Qlv_CodDoc;
    // The values are copied into the module so that loading another template later does not change
    // this one; SetCodCustom, for instance, keeps sending this module's own code.
    xIDDoc = ncustomform::Qlv_IDDoc;
    xIDLista = ncustomform::Qlv_IDLista;
    xCuCarnet = ncustomform::Qlv_CuCarnet;
    xIsDocument = ncustomform::Qlv_IsDocument;
    xDenumire = ncustomform::Qlv_Denumire;
    xCaption = ncustomform::Qlv_Caption;
    xMasterTbl = ncustomform::Qlv_MasterTbl;
    xMasterTbl1 = ncustomform::Qlv_MasterTbl1;
    xMasterTbl2 = ncustomform::Qlv_MasterTbl2;
    xMasterTbl3 = ncustomform::Qlv_MasterTbl3;
    xDetailTbl1 = ncustomform::Qlv_DetailTbl1;
    xDetailTbl2 = ncustomform::Qlv_DetailTbl2;
    xDetailTbl3 = ncustomform::Qlv_DetailTbl3;

    // Editing works on the TMP_ twin of the template's table. A master named ABC gives the table
    // TMP_ABC with the key CodABC.
    CustomTbl->SetTableName("TMP_" + xMasterTbl);
    CustomTbl->UpdateOptions().KeyFields = "Cod" + xMasterTbl;
    CustomTbl->SetTblExtensie(CustomTbl);
    xFirstField = "Cod" + xMasterTbl;
    Tabele[0] = xMasterTbl;
    const String *nume[3] = {&xDetailTbl1, &xDetailTbl2, &xDetailTbl3};
    const String *stapan[3] = {&xMasterTbl1, &xMasterTbl2, &xMasterTbl3};
    // Counts the slots kept so far, which is also the position of an empty slot's table in the
    // master's detail list, since that list shrinks with each removal. With slots 1 and 2 empty,
    // position 0 is removed twice; using k - 1 would remove 0 and then 1, and so drop detail 3.
    int configurate = 0;
    for (int k = 1; k <= 3; ++k)
    {
        TQlvDBDetailTable *d = Detaliu(k);
        const String &n = *nume[k - 1];
        if (AreNume(n))
        {
            d->SetMasterTable(CustomTbl);
            d->SetTableName("TMP_" + n);
            d->UpdateOptions().KeyFields = "Cod" + n;
            d->SetTblExtensie(d);
            ++configurate;
            // The parent is found by name, ignoring case: the master first, then any of the three
            // details, including one in a later slot. An unmatched name leaves RecMasterTable
            // null, and that detail then gets no parent key and no filtering.
            const String &s = *stapan[k - 1];
            d->RecMasterTable = nullptr;
            if (s.compare(xMasterTbl, Qt::CaseInsensitive) == 0)
                d->RecMasterTable = CustomTbl;
            else
                for (int j = 1; j <= 3; ++j)
                    if (AreNume(s) && s.compare(*nume[j - 1], Qt::CaseInsensitive) == 0)
                        d->RecMasterTable = Detaliu(j);
        }
        else
            CustomTbl->RemoveDetail(configurate);
        // Index 0 is the master and 1 to 3 are the details. CustomTblAfterOpen passes its datasets
        // in the same order, and TabelaNumita relies on it too.
        Tabele[k] = n;
    }

    // Looping over the addresses of the two members lets one body configure and assign both views.
    for (TQlvDBDataViewInfo **pv : {&ViewMare, &ViewMic})
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(pv == &ViewMare ? "ViewMare" : "ViewMic");
        v->SetCaption(AreNume(xCaption) ? xCaption : String("Custom"));
        v->Columns = {{"Cod", "Cod"}};
        v->Package = "PKG_CUSTOMFORM";
        v->ViewMode = vmQuery;
        v->SQLFiltered = true;
        v->PermissionName = "MAKETEPROPRII";
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->AreColoaneSuplimentare = true;
        v->SetIsCustomForm(true);
        v->SetTable(CustomTbl);
        v->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCustomForm(o); });
        *pv = v;
    }
    ViewMic->InfoDecodeTable = xMasterTbl;
    ViewMare->Detailed = true;
    // Called directly so that both views have SQL from the start. It needs the table name and
    // xFirstField set above.
    ViewMareCustomizeSqlText(ViewMare);
    ViewMareCustomizeSqlText(ViewMic);

    // The formulas are read once here and tied to the actual fields at each opening of the master.
    Formule.Incarca(CitesteFormuleCustom(xIDDoc));

    CustomTbl->AfterOpen = [this](TDataSet *d) { CustomTblAfterOpen(d); };
    CustomTbl->AfterClose = [this](TDataSet *d) { CustomTblAfterClose(d); };
    CustomTbl->OnNewRecord = [this](TDataSet *d) { CustomTblNewRecord(d); };
    CustomTbl->OnValidatePost = [this](TObject *s, bool &c) { CustomTblValidatePost(s, c); };
    // A new document has no previous number, so zeros replace whatever pair was sent for an
    // earlier document.
    CustomTbl->BeforeNetAppend = [this](TObject *)
    {
        SetCodCustom();
        SetNrDocInitial(0, 0);
    };
    CustomTbl->BeforeNetEdit = [this](TObject *s) { CustomTblBeforeNetEdit(s); };
    CustomTbl->BeforeNetPost = CustomTbl->BeforeNetRefresh = [this](TObject *) { SetCodCustom(); };
    CustomTbl->BeforeNetCancel = [this](TObject *s)
    {
        SetCodCustom();
        CustomTblAfterNetCancel(s);
    };
    CustomTbl->AfterNetPost = [this](TObject *s) { CustomTblAfterNetPost(s); };
    CustomTbl->AfterNetCancel = [this](TObject *s) { CustomTblAfterNetCancel(s); };
    CustomTbl->BeforeNetDelete = [this](TObject *s) { CustomTblBeforeNetDelete(s); };
}

// The global pointer is cleared only if it refers to this instance, so destroying one module does
// not detach another.
TCustomFormDB::~TCustomFormDB()
{
    delete DocStatus;
    DocStatus = nullptr;
    delete Carnet;
    Carnet = nullptr;
    if (CustomFormDB == this)
        CustomFormDB = nullptr;
}

TQlvDBModule *TCustomFormDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TCustomFormDB(AOwner, UseSQLConnection);
}

// The blank test comes first because unused slots hold empty names: without it, an empty name
// would match an unused detail. Unknown names give null.
TQlvDBTable *TCustomFormDB::TabelaNumita(const String &Nume) const
{
    if (!AreNume(Nume))
        return nullptr;
    if (Nume.compare(Tabele[0], Qt::CaseInsensitive) == 0)
        return CustomTbl;
    for (int k = 1; k <= 3; ++k)
        if (Nume.compare(Tabele[k], Qt::CaseInsensitive) == 0)
            return Detaliu(k);
    return nullptr;
}

void TCustomFormDB::SetCodCustom() { qlvtools::CallProc("PKG_CUSTOMFORM.SetCodCustom", {xCodDoc}); }

// Sends the number and carnet a document had before the operation; 0 and 0 stand for none.
// CustomTblAfterNetPost sends the pair that was finally saved.
void TCustomFormDB::SetNrDocInitial(double NrDoc, int64_t CarnetDoc)
{
    qlvtools::CallProc("PKG_CUSTOMFORM.SETNRDOC_I", {NrDoc, CarnetDoc});
}

void TCustomFormDB::CustomTblAfterOpen(TDataSet *d)
{
    TDataSet *seturi[4] = {CustomTbl, DetailTbl1, DetailTbl2, DetailTbl3};
    Formule.Rezolva(Tabele, seturi);
    // Forgets the last posted date, so the first new row after an opening is offered today's date.
    LastDate = 0;
    fSUBUNITATEA = Camp(d, "Subunitatea");
    fCARNETDOC = Camp(d, "CARNETDOC");
    fSERIADOC = Camp(d, "SERIADOC");
    fNRDOC = Camp(d, "NRDOC");
    fAN = Camp(d, "AN");
    fLUNA = Camp(d, "LUNA");
    fUSERID = Camp(d, "USERID");
    fDATADOC = Camp(d, "DATADOC");
    fOperat = Camp(d, "Operat");
    fBlocat = Camp(d, "Blocat");
    fAnulat = Camp(d, "Anulat");
    fDATACREARE = Camp(d, "DATACREARE");
    if (fDATADOC)
        fDATADOC->SetEditMask("99.99.9999");
    // Both helpers are built on this opening's fields, so the old ones are freed before new ones
    // are made. They stay null unless xIsDocument is 2, and the carnet also needs xCuCarnet to be
    // 2.
    delete Carnet;
    Carnet = nullptr;
    delete DocStatus;
    DocStatus = nullptr;
    if (xIsDocument != 2)
        return;
    // A column the table lacks is passed as index -1.
    if (xCuCarnet == 2)
        Carnet = new TCarnetDoc(xIDDoc, CustomTbl, fCARNETDOC ? fCARNETDOC->Index() : -1,
                                fNRDOC ? fNRDOC->Index() : -1, fSERIADOC ? fSERIADOC->Index() : -1, -1, false, false,
                                false);
    DocStatus = new TQlvDocStatus;
    DocStatus->InitDoc(xIDDoc, CustomTbl, nullptr);
}

void TCustomFormDB::CustomTblAfterClose(TDataSet *)
{
    // a form still showing the strip keeps its check boxes, which must no longer call the status
    if (DocStatus)
        for (TQlvDBActiveCheckBox *c : {DocStatus->bOperat, DocStatus->bBlocat, DocStatus->bAnulat})
            if (c)
                c->OnChanging = nullptr;
    delete DocStatus;
    DocStatus = nullptr;
    delete Carnet;
    Carnet = nullptr;
}

void TCustomFormDB::CustomTblNewRecord(TDataSet *d)
{
    if (fSUBUNITATEA)
        fSUBUNITATEA->SetAsLargeInt(GetSubunitateDoc(0, false));
    if (g_AnLuna)
    {
        if (fAN)
            fAN->SetAsInteger(g_AnLuna->Lucru().An);
        if (fLUNA)
            fLUNA->SetAsInteger(g_AnLuna->Lucru().Luna);
    }
    if (fUSERID)
        fUSERID->SetAsLargeInt(g_UserID());
    if (fDATACREARE)
        fDATACREARE->SetAsDateTime(Now());
    for (auto [f, v] : {std::pair{fOperat, 1}, {fBlocat, 0}, {fAnulat, 0}})
        if (f)
            f->SetAsInteger(v);
    // Suppose the working month is March. A last posted date in that March is repeated; one in
    // February leaves the field unset; with none since the opening, today is used if it falls in
    // that March.
    if (fDATADOC)
    {
        if (double(LastDate) != 0 && InLunaDeLucru(LastDate))
            fDATADOC->SetAsDateTime(LastDate);
        else if (double(LastDate) == 0 && InLunaDeLucru(Date()))
            fDATADOC->SetAsDateTime(Date());
    }
    InitExtensie_SysDate(d);
    // Comes last because it reads the subunit set above, which is handed to the carnet before the
    // carnet and the number are requested.
    if (fSUBUNITATEA && Carnet)
    {
        Carnet->SubunitateDocument = int32_t(fSUBUNITATEA->AsLargeInt());
        Carnet->SetCarnetDoc();
        Carnet->SetNrDoc();
    }
}

// Leaves the second argument untouched, so it never refuses the post itself. Detail rows still
// being edited are posted first, otherwise their pending changes would stay outside the save.
void TCustomFormDB::CustomTblValidatePost(TObject *, bool &)
{
    if (fDATADOC)
        LastDate = fDATADOC->AsDateTime();
    for (int k = 1; k <= 3; ++k)
    {
        TQlvDBDetailTable *t = Detaliu(k);
        if (t->Active() && (t->State() == dsEdit || t->State() == dsInsert))
            t->Post();
    }
    // DetailAfterScroll may have narrowed these tables to the children of one row; lifting the
    // filter makes all their rows visible again.
    for (TQlvDBDetailTable *t : {DetailTbl2, DetailTbl3})
        t->SetFiltered(false);
}

// Runs before the user can change anything, while the fields still hold the old number and carnet.
void TCustomFormDB::CustomTblBeforeNetEdit(TObject *)
{
    SetCodCustom();
    if (fNRDOC && fCARNETDOC)
        SetNrDocInitial(fNRDOC->AsFloat(), fCARNETDOC->AsLargeInt());
}

void TCustomFormDB::CustomTblAfterNetPost(TObject *)
{
    if (fNRDOC && fCARNETDOC)
        qlvtools::CallProc("PKG_CUSTOMFORM.SOLVENRDOC_I", {fNRDOC->AsFloat(), fCARNETDOC->AsLargeInt()});
}

// Runs before the cancel: afterwards the abandoned new row is gone and its number could no longer be read.
void TCustomFormDB::CustomTblAfterNetCancel(TObject *)
{
    // Only an abandoned new document is reported to the carnet; cancelling an edit leaves the
    // existing number alone.
    if (Carnet && CustomTbl->NetState() == dsNetInsert)
        Carnet->OnCancelDocument();
}

void TCustomFormDB::CustomTblBeforeNetDelete(TObject *)
{
    SetCodCustom();
    // A master without the numbering columns has nothing to check; any other failure of the select stops the
    // delete, so a numbered document is never deleted unchecked.
    for (const char *c : {"ISDOCUMENT", "CUCARNET", "NRDOC", "CODCARNET"})
        if (!CustomTbl->FindField(c))
        {
            SetNrDocInitial(0, 0);
            return;
        }
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    // Reads the saved row from the permanent table, not the TMP_ one. The fields are used by
    // position below, so the column order must stay as it is.
    q.SetSQLText("SELECT IsDocument, CuCarnet, NrDoc, CodCarnet FROM <OWNER>." + xMasterTbl + " WHERE " + xFirstField +
                 " = :COD");
    q.ParamByName("COD").SetAsLargeInt(CustomTbl->FieldByName(xFirstField)->AsLargeInt());
    q.Open();
    if (!q.Eof() && q.Fields(0)->AsInteger() == 2 && q.Fields(1)->AsInteger() == 2)
    {
        // Abort raises an exception, which stops the delete before any number is sent.
        if (!CanDeleteDoc(int32_t(Tag()), CustomTbl))
            Abort();
        SetNrDocInitial(q.Fields(2)->AsFloat(), q.Fields(3)->AsLargeInt());
    }
    else
        SetNrDocInitial(0, 0);
}

// Relies on column order: the first column of the parent is its key and the second column of the
// detail is the link to it. Under a parent with key 40, the new row gets 40 in its second column.
// Without an open parent the row is left as it is.
void TCustomFormDB::DetailNewRecord(TDataSet *d)
{
    auto *t = dynamic_cast<TQlvDBDetailTable *>(d);
    TQlvDBTable *stapan = t ? t->RecMasterTable : nullptr;
    if (!stapan || !stapan->Active() || d->FieldCount() < 2)
        return;
    d->Fields(1)->SetAsLargeInt(stapan->Fields(0)->AsLargeInt());
    InitExtensie_SysDate(d);
}

// Shows only the children of the row just reached, for example those whose second column equals 40
// when the parent's key is 40. Only the first detail with this parent is handled.
void TCustomFormDB::DetailAfterScroll(TDataSet *d)
{
    for (int k = 1; k <= 3; ++k)
    {
        TQlvDBDetailTable *t = Detaliu(k);
        if (t->RecMasterTable != d)
            continue;
        if (k > 1 && !t->Active())
            return;
        t->SetFilter(t->Fields(1)->FieldName() + " = " + IntToStr(d->Fields(0)->AsLargeInt()));
        t->SetFiltered(true);
        // Moving to the first child fires that table's own AfterScroll, which carries the
        // filtering down to the next level.
        t->First();
        return;
    }
}

// Deletes the children before their parent row. The loop empties everything visible in the child
// table, so it depends on the filter set by DetailAfterScroll to spare the children of other rows.
void TCustomFormDB::DetailTbl1BeforeDelete(TDataSet *)
{
    TQlvDBDetailTable *sub = DetailTbl2->RecMasterTable == DetailTbl1   ? DetailTbl2
                             : DetailTbl3->RecMasterTable == DetailTbl1 ? DetailTbl3
                                                                        : nullptr;
    if (!sub || !sub->Active())
        return;
    sub->First();
    while (!sub->IsEmpty())
        sub->Delete();
}

void TCustomFormDB::ViewMareCustomizeSqlText(TObject *Sender)
{
    auto *v = dynamic_cast<TQlvDBDataViewInfo *>(Sender);
    if (!v)
        return;
    // no template loaded: no table to list
    if (xMasterTbl.trimmed().isEmpty())
        return;
    String tabela = CustomTbl->TableName();
    // Copy counts from 1, so TMP_ABC becomes ABC and the list shows the permanent table.
    if (tabela.startsWith("TMP_", Qt::CaseInsensitive))
        tabela = Copy(tabela, 5);
    // LookupCols and SuplimCols are appended straight after the Cod column, so text in them must
    // bring its own leading comma. The outer SELECT lets the conditions added below use the column
    // aliases of the inner one.
    const String text = "SELECT * from (\n select " + xFirstField + ", 0 Cod " + v->LookupCols + v->SuplimCols +
                        "\n from <OWNER>." + tabela + " CustM\n" + v->SuplimJoins + ") aPG";
    v->SQL()->SetText(text + "\n <where_filter>");
    v->SQLFilteredByPK()->SetText(text + " WHERE " + xFirstField + " = <pk_code>");
}
