// The lookup sources of extension fields (ten nomenclatures and the user-defined document types) and the
// cache of the firm's field definitions, reached by the framework through its hooks.
#include "documents/CfgTableEdit.h"
#include "documents/CustomFormFrm.h"
#include "documents/NCustomFormDB.h"

#include "nomenclatures/ArticoleDB.h"
#include "nomenclatures/NGestDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "nomenclatures/NPartDB.h"
#include "nomenclatures/NPersDB.h"
#include "nomenclatures/NProiectSecDB.h"

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvServerTexts.h"
#include "assets/ParcAutoDB.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"

// The one instance behind the framework's hooks. InstallExtensiiHooks creates it and
// UninstallExtensiiHooks deletes it; the hook functions read this pointer at each call and give
// nothing while it is null.
TDesignDBDataConnections *DesignDBDataConnections = nullptr;

namespace
{
// Entry i - 1 names source i, so the order must match the cases of ConecteazaFix.
const char *const NumeSurse[10] = {"DcNArtObj", "DcPart",     "DcPers",  "DcContractF", "DcAgenda",
                                   "DcParcAuto", "DcGest",    "DcLocalit", "DcJudete",  "DcTari"};

// Makes sure the module behind the global pointer is allocated, then picks one of its views
// through a pointer to member. One template thus serves modules of different types. The result is
// null when the module or the view is not there.
template <class T> TDataSet *View(T *&Global, TQlvDBDataViewInfo *T::*Info, int Arg)
{
    TQlvDBModule::AllocModule(Global, &T::Make, Qlv32_MainSQLConnection);
    TQlvDBDataViewInfo *v = Global ? Global->*Info : nullptr;
    return v ? v->GetView(Arg) : nullptr;
}

// Accepts ASCII letters, digits and underscores, with no digit in front: COD_ART1 passes, while
// 1COD, A.B and an empty text do not.
bool NumeSimplu(const String &s)
{
    if (s.isEmpty() || s[0].isDigit())
        return false;
    for (const QChar c : s)
        if (!(c == QChar('_') || (c.unicode() < 128 && c.isLetterOrNumber())))
            return false;
    return true;
}

// The lookup columns of a type's view: each column name preceded by a comma. They are configuration text
// that goes into the view's select, so only plain column names are taken.
String ColoaneLookup(const String &Lista)
{
    String r;
    // For "COD; DEN;A B" the result is ",COD,DEN": blanks around a name are trimmed and a name
    // with a blank inside is dropped. The leading comma lets the text follow an existing column
    // list.
    for (const String &c : Lista.split(QChar(';'), Qt::SkipEmptyParts))
        if (NumeSimplu(c.trimmed()))
            r += "," + c.trimmed();
    return r;
}

// A new instance of the user-defined document module serves the type's lookups; the source frees it with its
// view.
void ConecteazaCustom(TQlvDBDataConnection *Dc, int IDDoc)
{
    const String coloane = ncustomform::Qlv_LookupCols; // cleared by the template's loading
    // When the type's template cannot be loaded or names no master table, the connection is left
    // without a data set.
    if (InitCustomVariables(IDDoc) != 1 || ncustomform::Qlv_MasterTbl.trimmed().isEmpty())
        return;
    TCustomFormDB *m = nullptr;
    TQlvDBModule::AllocModule(m, &TCustomFormDB::Make, Qlv32_MainSQLConnection);
    // The module was allocated through a local variable, so its address must not be used after
    // this function returns.
    m->ForgetAddr();
    // The document's number in the name tells apart the modules of different types, which are all
    // made from the same class.
    m->SetName(m->Name() + "_" + IntToStr(IDDoc) + "_ViewMic");
    TQlvDBDataViewInfo *v = m->ViewMic;
    v->SetCaption(m->xCaption);
    v->LookupCols = ColoaneLookup(coloane);
    v->PermissionName = "MAKETE_" + IntToStr(IDDoc);
    v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmCustomForm(o); });
    Dc->SetDataSet(v->GetView(IDDoc));
    // Without a view there is nothing that would free the module later, so it is released here.
    if (!Dc->DataSet())
        TQlvDBModule::ReleaseModule(m);
}
} // namespace

TDesignDBDataConnections::TDesignDBDataConnections()
{
    CustItems = new TStringList;
    // A sorted list keeps each connection beside its document number, and GetDCCustom finds it
    // there by text.
    CustItems->SetSorted(true);
}

TDesignDBDataConnections::~TDesignDBDataConnections()
{
    try
    {
        // The reset walks CustItems, so it has to run before that list is deleted. An exception
        // must not leave a destructor, hence the handler.
        ResetCFGTable();
    }
    catch (const Exception &)
    {
        // the program ends: what could not be freed goes with it
    }
    // ResetCFGTable does not free these two, so they are deleted here.
    delete FCFGPredef;
    delete CustItems;
}

// Attaches the view of one of the ten built-in nomenclatures. Sources 2 and 5 share a module and
// differ in the view they take. If the view is not available, the connection keeps no data set.
void TDesignDBDataConnections::ConecteazaFix(TQlvDBDataConnection *Dc, int Kind)
{
    TDataSet *v = nullptr;
    switch (Kind)
    {
    case 1: v = View(ArticoleDB, &TArticoleDB::ViewMic_Obj_Art, 501); break;
    case 2: v = View(DBPart, &TDBPart::ViewMic, 0); break;
    case 3: v = View(DBPers, &TDBPers::ViewMic, 0); break;
    case 4:
        v = View(ProiectSecDB, &TProiectSecDB::ViewMicContractF, 0);
        // The caption can be set only after View has allocated the module, and both pointers are
        // tested because that may have failed.
        if (ProiectSecDB && ProiectSecDB->ViewMicContractF)
            ProiectSecDB->ViewMicContractF->SetCaption("Contracte");
        break;
    case 5: v = View(DBPart, &TDBPart::ViewMicLocatiiPart, 0); break;
    case 6: v = View(ParcAutoDB, &TParcAutoDB::ViewMic, 0); break;
    case 7: v = View(DBGest, &TDBGest::ViewMicAllGest, 0); break;
    case 8: v = View(DBLocalit, &TDBLocalit::DBVLocalit1, 0); break;
    case 9: v = View(DBJudet, &TDBJudet::DBVJudet1, 0); break;
    case 10: v = View(DBTari, &TDBTari::ViewMic, 0); break;
    default: break;
    }
    if (v)
        Dc->SetDataSet(v);
}

// Numbers from 1000 up are user-defined document types and 1 to 10 are the built-in sources;
// others give null. Connections are created on first request and kept until ResetCFGTable: 3 uses
// slot 2, named DcPers. The object stays the owner, so callers must not delete the result.
TQlvDBDataConnection *TDesignDBDataConnections::DataConnection(int i)
{
    if (i >= 1000)
        return GetDCCustom(i);
    if (i < 1 || i > 10)
        return nullptr;
    // A reference to the slot itself, so the new connection is stored in the cache by the
    // assignment below.
    TQlvDBDataConnection *&dc = FDcSurse[i - 1];
    if (!dc)
    {
        dc = new TQlvDBDataConnection(nullptr);
        dc->SetName(NumeSurse[i - 1]);
        dc->SetTag(i);
        ConecteazaFix(dc, i);
    }
    return dc;
}

// The firm's number is put into the query when the table is first opened. After a change of firm,
// ResetCFGTable must run before the new firm's types can be seen.
TQlvDBSQLTable *TDesignDBDataConnections::GetMaketeTbl()
{
    if (!FMaketeTbl)
    {
        FMaketeTbl = new TQlvDBSQLTable(nullptr);
        FMaketeTbl->SetConnection(Qlv32_MainSQLConnection);
        FMaketeTbl->SetSQLText("SELECT IDDOCUMENT,CODMAKETEPROPRII, CAPTION, TBLMASTER FROM QLVADMIN.MaketeProprii "
                               "WHERE CodFirma = " +
                               IntToStr(g_FirmaCurenta()));
        FMaketeTbl->Open();
        FMaketeTbl->SetIndexFieldNames("IDDOCUMENT");
    }
    return FMaketeTbl;
}

// One connection per document type. It is stored even when no view could be attached, so the same
// object is returned until the next reset.
TQlvDBDataConnection *TDesignDBDataConnections::GetDCCustom(int IDDoc)
{
    const String id = IntToStr(IDDoc);
    const int at = CustItems->IndexOf(id);
    if (at >= 0)
        return static_cast<TQlvDBDataConnection *>(CustItems->Objects(at));
    auto *dc = new TQlvDBDataConnection(nullptr);
    dc->SetName("DcCust_" + id);
    dc->SetTag(IDDoc);
    ConecteazaCustom(dc, IDDoc);
    CustItems->AddObject(id, dc);
    return dc;
}

// With Reset the cached sources and tables are dropped and null is returned; the definitions are
// read again at the next plain call. The table is shared, so its current row is whatever the last
// search left.
TQlvDBSQLTable *TDesignDBDataConnections::Get_CfgTable(bool Reset)
{
    if (Reset)
    {
        ResetCFGTable();
        return nullptr;
    }
    if (!FCFGTable)
    {
        // without a session there are no definitions to give
        if (!Qlv32_MainSQLConnection || !Qlv32_MainSQLConnection->Connected())
            return nullptr;
        FCFGTable = new TQlvDBSQLTable(nullptr);
        FCFGTable->SetConnection(Qlv32_MainSQLConnection);
        // Table and field names come in upper case, as GasesteDefinitie expects. The left join
        // keeps fields that have no predefined values; their ValPredef is null, which reads as 0
        // through AsInteger.
        FCFGTable->SetSQLText(
            "SELECT UPPER(C.NUMETABELA) NUMETABELA, UPPER(C1.NUMECAMP) NUMECAMP, C1.CAPTION \"Caption\", C1.TIP, "
            "C1.MARIME, C1.ZECIMALE, C1.OBLIGATORIU, C1.HASTOTAL, C1.NOMLINK, C1.LOOKUPDISPLAY, P.NR \"ValPredef\", "
            "COALESCE(C1.TIPFILTRUAFIS, 0) \"IsCalc\", 0 \"Used\" FROM CFGTABLES C JOIN CFGTABLES1 C1 ON "
            "C1.CODCFGTABLE = C.CODCFGTABLE LEFT JOIN (SELECT CODCFGTABLE1, COUNT(*) NR FROM CFGTABLES2 GROUP BY "
            "CODCFGTABLE1) P ON P.CODCFGTABLE1 = C1.CODCFGTABLE1");
        FCFGTable->Open();
        FCFGTable->SetIndexFieldNames("NUMETABELA;NUMECAMP");
    }
    return FCFGTable;
}

// On success the shared definitions table is left on the row found, and InitGridColumn reads the
// definition from there. On failure the cursor is at the end. Neither step may be separated by
// another search.
bool TDesignDBDataConnections::GasesteDefinitie(const String &Tabela, const String &Camp)
{
    TQlvDBSQLTable *t = Get_CfgTable(false);
    if (!t)
        return false;
    const String tb = Tabela.toUpper(), c = Camp.toUpper();
    for (t->First(); !t->Eof(); t->Next())
        if (t->FieldByName("NUMETABELA")->AsString() == tb && t->FieldByName("NUMECAMP")->AsString() == c)
            return true;
    return false;
}

// Holds the predefined values of one table at a time, the one named in TblName, which
// InitGridColumn sets beforehand. A different name discards the loaded table and queries again;
// the same name reuses it for the next columns.
TQlvDBSQLTable *TDesignDBDataConnections::GetFCFGPredef()
{
    if (TblName.isEmpty())
        return nullptr;
    if (FCFGPredef && CurrentCFGPredef != TblName)
    {
        delete FCFGPredef;
        FCFGPredef = nullptr;
    }
    if (!FCFGPredef)
    {
        CurrentCFGPredef = TblName;
        FCFGPredef = new TQlvDBSQLTable(nullptr);
        FCFGPredef->SetConnection(Qlv32_MainSQLConnection);
        FCFGPredef->SetSQLText(
            "SELECT UPPER(C.NUMETABELA) \"NumeTabela\", UPPER(C1.NUMECAMP) \"Numecamp\", C2.VALOARE \"Valoare\" FROM "
            "CFGTABLES C JOIN CFGTABLES1 C1 ON C1.CODCFGTABLE = C.CODCFGTABLE JOIN CFGTABLES2 C2 ON C2.CODCFGTABLE1 = "
            "C1.CODCFGTABLE1 WHERE UPPER(C.NUMETABELA) = :T AND C2.VALOARE IS NOT NULL ORDER BY 2, C2.CODCFGTABLES2");
        FCFGPredef->ParamByName("T").SetAsString(TblName);
        FCFGPredef->Open();
    }
    return FCFGPredef;
}

// Sets up a grid column from its field's definition: title, number format, read-only flag, and
// then either a pick list or a lookup. Columns without a field definition are left untouched.
void TDesignDBDataConnections::InitGridColumn(TDataSource *Source, TObject *&Column)
{
    auto *col = dynamic_cast<TQlvDBColumn *>(Column);
    if (!Source || !Source->DataSet() || !col)
        return;
    String nume = Source->DataSet()->Name().toUpper();
    // A working table is looked up under its real table's name: TMP_FACTURI gives FACTURI.
    // Whatever stands before TMP_ is dropped too, and a name without it is used whole.
    const int p = Pos("TMP_", nume);
    if (p > 0)
        nume = Copy(nume, p + 4);
    TblName = nume;
    const String camp = col->FieldName().toUpper();
    if (camp.isEmpty() || !GasesteDefinitie(TblName, camp))
        return;
    // GasesteDefinitie has just placed this table on the column's definition, so the reads below
    // need no further search.
    TQlvDBSQLTable *d = FCFGTable;
    col->Title()->SetCaption(d->FieldByName("Caption")->AsString());
    col->Title()->SetAlignment(taCenter);
    // Two decimals give the format ###,0.## and a negative number counts as none. Fields of other
    // types keep their own format.
    if (TField *f = Source->DataSet()->FindField(camp))
        if (f->DataType() == ftBCD || f->DataType() == ftFMTBcd)
            col->SetDisplayFormat("###,0." + String(std::max(int(d->FieldByName("ZECIMALE")->AsInteger()), 0), QChar('#')));
    if (d->FieldByName("IsCalc")->AsInteger() == 1)
        col->SetReadOnly(true);
    const int link = int(d->FieldByName("NOMLINK")->AsInteger());
    const String tip = d->FieldByName("TIP")->AsString().trimmed().toUpper();
    const String display = d->FieldByName("LOOKUPDISPLAY")->AsString();
    // Predefined values matter only for a field with no nomenclature link; a link takes precedence
    // over them.
    if (link < 1 && d->FieldByName("ValPredef")->AsInteger() > 0)
    {
        TQlvDBSQLTable *pv = GetFCFGPredef();
        if (!pv)
            return;
        TStringList valori;
        for (pv->First(); !pv->Eof(); pv->Next())
            if (pv->FieldByName("Numecamp")->AsString() == camp)
                valori.Add(pv->FieldByName("Valoare")->AsString());
        if (valori.Count() > 0)
        {
            col->SetQlvButtonStyle(cbsComboOnly);
            col->SetAlignment(taLeftJustify);
            col->SetTranslateValue(tip == "N");
            // The local list is about to go out of scope, so its lines are copied into the
            // column's own pick list.
            col->PickList()->Assign(&valori);
        }
        return;
    }
    if (link < 1)
        return;
    col->SetLookupDisplay(display);
    col->SetQlvButtonStyle(cbsLookupOnly);
    col->SetAlignment(taLeftJustify);
    if (link <= 10)
    {
        // Links count from 1 and the arrays from 0, so link 3 reads entry 2. The default display
        // column applies only when the definition gives none.
        col->SetLookupField(Design_DCFields[link - 1]);
        if (display.trimmed().isEmpty())
            col->SetLookupDisplay(Design_DCDisplays[link - 1]);
    }
    else if (link >= 1000)
    {
        TQlvDBSQLTable *m = GetMaketeTbl();
        if (m && m->Locate("IDDOCUMENT", link))
        {
            col->SetLookupField("Cod" + m->FieldByName("TBLMASTER")->AsString());
            // ConecteazaCustom reads this variable when it first builds the type's view, so it
            // must be set before the call to DataConnection below.
            ncustomform::Qlv_LookupCols = col->LookupDisplay();
        }
    }
    col->SetLookupSource(DataConnection(link));
}

// Frees the lookup sources and the cached tables, which are then rebuilt on demand. Pointers
// obtained earlier from DataConnection or Get_CfgTable are invalid afterwards and must be
// requested again.
void TDesignDBDataConnections::ResetCFGTable()
{
    for (TQlvDBDataConnection *&dc : FDcSurse)
    {
        // The slot is emptied before the delete, so it does not point to a freed connection if the
        // delete throws.
        TQlvDBDataConnection *d = dc;
        dc = nullptr;
        delete d;
    }
    // The string list does not own its objects, so they are deleted one by one before Clear drops
    // the pointers.
    for (int i = 0; i < CustItems->Count(); ++i)
        delete CustItems->Objects(i);
    CustItems->Clear();
    delete FCFGTable;
    FCFGTable = nullptr;
    delete FMaketeTbl;
    FMaketeTbl = nullptr;
}

// Can be called again without harm: an existing instance is kept and the hooks are set to the same
// functions.
void InstallExtensiiHooks()
{
    if (!DesignDBDataConnections)
        DesignDBDataConnections = new TDesignDBDataConnections;
    Design_DataConnectionHook = [](int i) -> TQlvDBDataConnection *
    { return DesignDBDataConnections ? DesignDBDataConnections->DataConnection(i) : nullptr; };
    Design_InitGridColumnHook = [](TDataSource *s, TObject *&c)
    {
        if (DesignDBDataConnections)
            DesignDBDataConnections->InitGridColumn(s, c);
    };
    QlvDBTablesHooks().Get_Design_CFGTable = [](bool Reset) -> TDataSet *
    { return DesignDBDataConnections ? DesignDBDataConnections->Get_CfgTable(Reset) : nullptr; };
}

void UninstallExtensiiHooks()
{
    // The hooks are removed before the object is deleted, so the framework cannot reach it while
    // its destructor is freeing the sources.
    Design_DataConnectionHook = nullptr;
    Design_InitGridColumnHook = nullptr;
    QlvDBTablesHooks().Get_Design_CFGTable = nullptr;
    delete DesignDBDataConnections;
    DesignDBDataConnections = nullptr;
}
