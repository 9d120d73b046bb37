// Delegates: data module, view texts, deletion guard and accessors.
#include "nomenclatures/DelegatiFrm.h"

#include "tools/QlvTools.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/data/V_SQL.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

// Holds the delegates' editing table and two query views over it, a short one for choosing and a
// wide one for browsing the firm's own. Callers set the partner, location and filter flag on the
// module, and the customise handlers build the SQL from those fields, so they must be set before a
// view opens. The table's events give a new row its owner, check the name and stop the deletion of
// a delegate in use. The functions at the end work without the module: two query the main
// connection and one asks the user. The pointer starts null and is not assigned here.
TDelegatiDB *DelegatiDB = nullptr;

namespace
{
String Cod(int64_t v) { return IntToStr(v); }

// A null module, or a connection of another type, comes out of the cast as null and is left to
// NVLConnection.
TQlvSQLConnection *Conexiune(TQlvDBModule *m)
{
    return NVLConnection(m ? dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()) : nullptr);
}

// The empty choice first, so that a document can be left without a delegate.
String Placeholder(const char *CodPers)
{
    // UNION ALL pairs columns by position, so these eight must keep the order of Coloane: code,
    // vehicle, name, transport, number, active, employee, phone. As the first SELECT it also names
    // the columns of the result. The argument is SQL text, "Null" or "0", not a value.
    return String("SELECT 0 CODPARTTR, 0 CODAUTO, ' ... nedefinit ...'  Delegat, ' ... ' MIJLTRANSP,  ' ... ' "
                  "NRTRANSP, 1 Activ, ") +
           CodPers + " CodPers, null TELEFON" + SQL_FromDual();
}

// Ends in an open WHERE that each use must complete. The alias TR is needed by the conditions from
// Asignare.
const char *const Coloane = "SELECT CODPARTTR, CODAUTO, DELEGAT, MIJLTRANSP, NRAUTO NRTRANSP, ACTIV, CodPers, TELEFON "
                            "FROM <OWNER>.NPARTTR TR WHERE ";

// The firm's delegates assigned to the partner: to the whole partner, or to the location among those listed.
String Asignare(int64_t Part, int64_t Sediu)
{
    // SEDII 0 or null means the link covers the whole partner, and Sediu plays no part. With SEDII
    // 1 the location must be listed in NPARTTR_LNK1: a link listing 12 and 15 matches Sediu 12 but
    // not 20. The text relies on an outer query that names the delegates TR.
    return "(EXISTS (SELECT 1 FROM <OWNER>.NPARTTR_LNK L WHERE COALESCE(L.SEDII, 0) = 0 AND L.CODPARTTR = "
           "TR.CODPARTTR AND L.CODPART = " +
           Cod(Part) +
           ") OR EXISTS (SELECT 1 FROM <OWNER>.NPARTTR_LNK L JOIN <OWNER>.NPARTTR_LNK1 L1 ON L1.CODPARTTRLNK = "
           "L.CODPARTTRLNK WHERE COALESCE(L.SEDII, 0) = 1 AND L.CODPARTTR = TR.CODPARTTR AND L.CODPART = " +
           Cod(Part) + " AND L1.CODAGENDA = " + Cod(Sediu) + "))";
}

// Hides the phone column from users without PERSGDPR. It runs before a search is shown, and
// FindField lets a data set without that column pass.
void AscundeTelefon(TDataSet *DataSet)
{
    if (AccesGranted("PERSGDPR") || !DataSet)
        return;
    if (TField *f = DataSet->FindField("TELEFON"))
        f->SetVisible(false);
}

TQlvDBViewColumnDef Col(const char *f, const char *t, int w, int align = -1, int check = -1)
{
    TQlvDBViewColumnDef c;
    c.FieldName = f;
    c.Title = t;
    c.Width = w;
    c.Alignment = align;
    c.CheckMarkColor = check;
    return c;
}
} // namespace

TDelegatiDB::TDelegatiDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DelegatiDB");
    NPartTRTable = new TQlvDBMasterTable(this);
    NPartTRTable->SetName("NPartTRTable");
    NPartTRTable->SetTableName("TMP_NPARTTR_2");
    NPartTRTable->UpdateOptions().KeyFields = "CODPARTTR";
    // Changes are held in the table's cache until they are applied, not sent with each post.
    NPartTRTable->SetCachedUpdates(true);
    NPartTRTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    NPartTRTable->OnNewRecord = [this](TDataSet *d) { NPartTRTableNewRecord(d); };
    NPartTRTable->OnValidatePost = [this](TObject *s, bool &c) { NPartTRTableValidatePost(s, c); };
    NPartTRTable->BeforeNetDelete = [this](TObject *s) { NPartTRTableBeforeNetDelete(s); };
    const std::vector<TQlvDBViewColumnDef> cols = {Col("DELEGAT", "Delegat", 200), Col("MIJLTRANSP", "Mijloc transport", 150),
                                                   Col("TELEFON", "Telefon", 200), Col("NRTRANSP", "Numar", 83, 1),
                                                   Col("ACTIV", "Activ", 35, -1, 0x0000FF)};
    // Builds both views so that they share table, columns, permission and phone hiding; the browse
    // flag sets the rest. It captures locals by reference, which holds because it is called only
    // inside this constructor. The handler it installs captures nothing and may outlive it.
    auto view = [&](const char *name, const char *caption, bool browse)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption(caption);
        v->Package = "PKG_DELEGATI";
        v->PermissionName = "DELEGATI";
        v->InfoDecodeTable = "NPARTTR";
        v->ViewMode = vmQuery;
        v->NoTitle = !browse;
        v->Detailed = browse;
        v->SQLFiltered = browse;
        v->DecodeFromServerObj = !browse;
        v->GetViewClosed = !browse;
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->SetTable(NPartTRTable);
        v->Columns = cols;
        v->BeforeShowSearch = [](TObject *, TDataSet *d) { AscundeTelefon(d); };
        return v;
    };
    ViewMic = view("ViewMic", "Delegati", false);
    ViewMic->OnCustomizeSqlText = [this](TObject *s) { ViewMicCustomizeSqlText(s); };
    ViewMare = view("ViewMare", "Delegati proprii", true);
    ViewMare->OnCustomizeSqlText = [this](TObject *s) { ViewMareCustomizeSqlText(s); };
    // Both texts are built at once, so the views have SQL before anyone customises them. A caller
    // who changes the module's fields needs the handler to run again.
    ViewMicCustomizeSqlText(nullptr);
    ViewMareCustomizeSqlText(nullptr);
}

TQlvDBModule *TDelegatiDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDelegatiDB(AOwner, UseSQLConnection);
}

// Uses the same Asignare condition as TextViewMic, so the count and the narrowed list agree on
// what assigned means. Keep them on the one function.
int64_t TDelegatiDB::DelegatiAsignati()
{
    return SQLNumar(Conexiune(this), "SELECT COUNT(*) FROM <OWNER>.NPARTTR TR WHERE TR.CODPART = 0 AND " +
                                         Asignare(CodPartLnk, CodSediu));
}

String TDelegatiDB::TextViewMic()
{
    // The count comes last because it queries the server, and the earlier tests spare that when
    // narrowing is not wanted. With CodPart 0, CodPartLnk 35 and the flag set, a count of 2 gives
    // the narrowed list, while a count of 0 falls back to the firm's active delegates, so the user
    // is not left with the empty choice alone.
    if (CodPartLnk > 0 && NeedFilterView && CodPart == 0 && DelegatiAsignati() > 0)
        return "Select * from (" + Placeholder("Null") + " UNION ALL " + Coloane +
               "CODPART = 0 AND COALESCE(ACTIV, 0) = 1 AND " + Asignare(CodPartLnk, CodSediu) + ") A_PG";
    return "Select * from (" + Placeholder("Null") + " UNION ALL " + Coloane + "CODPART = " + Cod(CodPart) +
           " AND COALESCE(ACTIV, 0) = 1) a_PG";
}

void TDelegatiDB::ViewMicCustomizeSqlText(TObject *)
{
    // the own delegates' count needs the server; before a connection the plain text stands
    const String text = SQLConnection() && SQLConnection()->Connected()
                            ? TextViewMic()
                            : "Select * from (" + Placeholder("Null") + " UNION ALL " + Coloane + "CODPART = " +
                                  Cod(CodPart) + " AND COALESCE(ACTIV, 0) = 1) a_PG";
    ViewMic->SQL()->SetText(text);
    // The condition can simply be appended because the text ends with the alias of a derived table
    // and has no outer WHERE. It covers the placeholder row too, so code 0 decodes to its text.
    ViewMic->SQLFilteredByPK()->SetText(text + " where CodPartTr=<pk_code>");
}

// Browsing has no ACTIV condition, so inactive delegates can be found and edited here, unlike in
// the short view. The filter mark stands after the derived table, so a filter there works on the
// result columns, such as NRTRANSP.
void TDelegatiDB::ViewMareCustomizeSqlText(TObject *)
{
    const String text = "Select * from (" + Placeholder("0") + " UNION ALL " + Coloane + "CODPART = 0) a_PG";
    ViewMare->SQL()->SetText(text + "\n<where_filter>");
    ViewMare->SQLFilteredByPK()->SetText(text + " where CodPartTr = <pk_code>");
}

// The new row belongs to the partner whose delegates are being listed and starts active. Without
// ACTIV = 1 the short view would not show it.
void TDelegatiDB::NPartTRTableNewRecord(TDataSet *DataSet)
{
    DataSet->FieldByName("CODPART")->SetAsLargeInt(CodPart);
    DataSet->FieldByName("ACTIV")->SetAsInteger(1);
}

void TDelegatiDB::NPartTRTableValidatePost(TObject *, bool &CanPost)
{
    // The test's result replaces whatever CanPost held, so the name alone decides here.
    CanPost = TestAsString(NPartTRTable->FieldByName("DELEGAT"), String(), "Introdu nume delegat !", nullptr);
}

// Adds up the uses in nine document tables in one statement, so there is one trip to the server.
// Two rows in IESIRI and none elsewhere sum to 2, and the delegate must stay. A further table that
// names delegates has to join this list, or its documents will not hold the delegate back.
bool TDelegatiDB::CanDelete(int64_t CodPartTr)
{
    String sql = "SELECT SUM(NR) AS NR FROM (";
    bool primul = true;
    for (const char *t : {"TRANSF", "SINTEZAEMULARE", "PACHETE", "INTRARI", "IESIRIRETAIL", "IESIRI", "EMULARERETAIL",
                          "EMULARE", "COMANDA"})
    {
        // The first part goes without UNION ALL; the others are joined by it.
        sql += String(primul ? "" : " UNION ALL ") + "SELECT COUNT(*) NR FROM <OWNER>." + t +
               " WHERE DELEGAT = " + Cod(CodPartTr);
        primul = false;
    }
    return SQLNumar(Conexiune(this), sql + ") PG") == 0;
}

void TDelegatiDB::NPartTRTableBeforeNetDelete(TObject *)
{
    if (CanDelete(NPartTRTable->FieldByName("CODPARTTR")->AsLargeInt()))
        return;
    qlvdata::ShowMessage("Delegat folosit pe documente !", "Eroare", qlvdata::TMsgDlgKind::Error);
    // Abort raises a silent exception that stops the deletion, so the message has to be shown
    // before it.
    Abort();
}

int32_t GetTipDelegat(int64_t CodSediu)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    q.SetSQLText("SELECT TranspClient FROM <OWNER>.NAGENDA WHERE CODAGENDA = " + Cod(CodSediu));
    q.Open();
    return q.IsEmpty() || q.Fields(0)->IsNull() ? 0 : int32_t(q.Fields(0)->AsInteger());
}

// The answer is the position in the list, so the order of the two texts is part of the contract.
// Sorting is turned off for that reason, since it would put the client's before the firm's and
// swap 0 and 1.
int AlegeTipDelegat(TControl *Ancora)
{
    TQlvListDlg dlg(nullptr);
    dlg.SetSorted(false);
    dlg.SetCaption("Alege tip delegat");
    for (const char *text : {"Delegatul Firmei Curente", "Delegatul Clientului"})
    {
        auto *item = new TQlvListDlgItem;
        item->Display = text;
        item->FntStyle = {fsBold};
        dlg.Add(item);
    }
    dlg.SetSelectedIndex(0);
    return dlg.Execute(Ancora);
}

bool EsteDelegatulMEU(int64_t CodDelegat)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(Qlv32_MainSQLConnection));
    q.SetSQLText("SELECT CodPart FROM <OWNER>.NPARTTR WHERE CODPARTTR = " + Cod(CodDelegat));
    q.Open();
    // The row is tested before its field is read. A null CodPart counts as the firm's own, as 0
    // does.
    return q.IsEmpty() || q.Fields(0)->IsNull() || q.Fields(0)->AsLargeInt() == 0;
}
