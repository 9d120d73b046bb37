// The analysis elements' data module.
#include "accounting/payments/NElementeDB.h"

#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/SysUtils.h"

// Holds the working tables of one analysis element and the views that list such elements. The
// constructor builds the Elemente master with three detail tables and ties their events to the
// handlers below. Once the server has appended an element, ElementeM gets one template line per
// document type, and scrolling those lines narrows ElementeC to the conditions of the current one.
// An element is posted only with a name and at least one template line. Most columns are addressed
// by position, so the column order of the TMP_ tables matters.
TElementeDB *ElementeDB = nullptr;

// ElementeAfterInsert walks this list in order, so a type's place decides its temporary key: type
// 1 gets -1, type 9, the eighth, gets -8, and type 52, the last, gets -31.
const int TElementeDB::TipuriMacheta[31] = {1,  2,  3,  4,  5,  6,  7,  9,  12, 13, 14, 15, 16, 19, 20, 21,
                                            23, 24, 26, 28, 29, 30, 31, 33, 35, 36, 37, 45, 46, 47, 52};

namespace
{
// Reads m->Elemente at the moment of the call, so the constructor must create that table before
// its first view; otherwise the view would be bound to null.
TQlvDBDataViewInfo *Vedere(TElementeDB *m, const char *Name, const String &Caption, const String &Sql)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->Package = "PKG_ELEMENTE";
    v->PermissionName = "ELEMANALIZA";
    v->ViewMode = vmQuery;
    v->SQL()->SetText(Sql);
    v->InfoDecodeTable = "ELEMENTE";
    v->DecodeFromServerObj = true;
    v->SetTable(m->Elemente);
    return v;
}
} // namespace

TElementeDB::TElementeDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ElementeDB");
    Elemente = new TQlvDBMasterTable(this);
    Elemente->SetName("Elemente");
    Elemente->SetTableName("TMP_ELEMENTE");
    Elemente->UpdateOptions().KeyFields = "CODELEMENT";
    Elemente->SetClearTempsName("EMPTY_TEMPTABLES");
    Elemente->SetCachedUpdates(true);
    Elemente->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    auto detaliu = [this](const char *Name, const char *Table, const char *Key)
    {
        auto *t = new TQlvDBDetailTable(this);
        t->SetName(Name);
        t->SetTableName(Table);
        t->UpdateOptions().KeyFields = Key;
        t->SetCachedUpdates(true);
        t->SetMasterTable(Elemente);
        return t;
    };
    ElementeA = detaliu("ElementeA", "TMP_ELEMENTEA", "CODELEMENTA");
    ElementeM = detaliu("ElementeM", "TMP_ELEMENTEM", "CODELEMENTM");
    // ElementeC hangs on Elemente like the other two, although its rows belong to a template line;
    // that second link is kept by ElementeCNewRecord and the filter in ElementeMAfterScroll.
    ElementeC = detaliu("ElementeC", "TMP_ELEMENTEC", "CODELEMENTC");

    ViewMare = Vedere(this, "ViewMare", "Elemente de analiza", "select *  from <OWNER>.V_ELEMENTE");
    ViewMare->Columns = {{"DEN_ELEMENT", "Denumire", 250}, {"SIMBOL", "Simbol", 90}, {"DenTIP", "Tip", 90}};
    ViewMare->Detailed = true;
    ViewMare->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    v_elemente_analiza = Vedere(this, "v_elemente_analiza", "f", "select * from <owner>.v_elemente_analiza");
    v_elemente_analiza->Columns = {{"DEN_ELEMENT", "Element", 250}, {"SIMBOL", "Simbol", 90}};
    v_elemente_analiza->OnCustomizeSqlText = [this](TObject *s) { v_elemente_analizaCustomizeSqlText(s); };
    ViewMic = Vedere(this, "ViewMic", "Elemente analiza", "select  *  from <OWNER>.V_ELEMENTE");
    ViewMic->Columns = {{"DEN_ELEMENT", "Element", 250}, {"SIMBOL", "Simbol", 90}, {"DenTIP", "Tip", 90}};

    Elemente->OnNewRecord = [this](TDataSet *d) { ElementeNewRecord(d); };
    // a new element comes from the server's insert routine, not from an insert of the dataset
    Elemente->AfterNetAppend = [this](TObject *) { ElementeAfterInsert(Elemente); };
    Elemente->OnValidatePost = [this](TObject *s, bool &c) { ElementeValidatePost(s, c); };
    ElementeA->OnNewRecord = [this](TDataSet *d) { ElementeANewRecord(d); };
    ElementeC->OnNewRecord = [this](TDataSet *d) { ElementeCNewRecord(d); };
    ElementeM->AfterScroll = [this](TDataSet *d) { ElementeMAfterScroll(d); };
}

TElementeDB::~TElementeDB() = default;

TQlvDBModule *TElementeDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TElementeDB(AOwner, UseSQLConnection);
}

void TElementeDB::ElementeNewRecord(TDataSet *DataSet)
{
    DataSet->Fields(2)->SetAsInteger(0);
}

void TElementeDB::ElementeAfterInsert(TDataSet *)
{
    if (!ElementeM->Active())
        return;
    // new lines carry distinct temporary (negative) keys until the server gives them theirs
    int64_t cheie = 0;
    for (const int tip : TipuriMacheta)
    {
        ElementeM->Append();
        ElementeM->Fields(0)->SetAsLargeInt(--cheie);
        ElementeM->FieldByName("TIPDOC")->SetAsInteger(tip);
        ElementeM->Post();
    }
}

void TElementeDB::ElementeValidatePost(TObject *, bool &CanPost)
{
    // Refusal is the default, so each early return below blocks the post and only the last line
    // allows it.
    CanPost = false;
    if (!TestAsString(Elemente->Fields(1), String(),
                      TextModul("Ml", "mlIntroduDenumireElement", "Introdu denumire element !"), nullptr))
        return;
    // Comes before the emptiness test so that a template line still being edited can count.
    TryToPost(ElementeM);
    if (!ElementeM->Active() || ElementeM->IsEmpty())
    {
        qlvdata::ShowMessage(TextModul("Ml", "mlSelecteazaCelPutinOMachetaPentruAcestElementDeAnaliza",
                                       "Selecteaza cel putin o macheta pentru acest element de analiza !"),
                             "Eroare", qlvdata::TMsgDlgKind::Error);
        return;
    }
    CanPost = true;
}

void TElementeDB::ElementeANewRecord(TDataSet *DataSet)
{
    DataSet->Fields(1)->SetValue(Elemente->Fields(0)->Value());
}

void TElementeDB::ElementeCNewRecord(TDataSet *DataSet)
{
    // The new condition takes the key of the template line current at this moment, so ElementeM
    // must stand on the intended line first.
    DataSet->Fields(1)->SetValue(ElementeM->Fields(0)->Value());
}

void TElementeDB::ElementeMAfterScroll(TDataSet *DataSet)
{
    if (!ElementeC->Active())
        return;
    // With no template line the filter asks for key 0, which ElementeAfterInsert never gives,
    // since its keys start at -1. On the line with key -3 the text becomes CODELEMENTM = -3.
    ElementeC->SetFilter("CODELEMENTM = " + (DataSet->IsEmpty() ? String("0") : DataSet->Fields(0)->AsString()));
    ElementeC->SetFiltered(true);
}

// The procedure has to run before the view is read, because it prepares the elements for the
// values held in the public fields; callers set those first. Its parameters go by position:
// account, template, project, side.
void TElementeDB::v_elemente_analizaCustomizeSqlText(TObject *)
{
    auto *c = dynamic_cast<TQlvSQLConnection *>(SQLConnection());
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(c ? c : Qlv32_MainSQLConnection);
    sp.SetProcName("PKG_ELEMENTE.SET_VALORI_ANALIZA");
    sp.Params()[0].SetAsString(SimbolCont);
    sp.Params()[1].SetAsInteger(TipMaketa);
    sp.Params()[2].SetAsLargeInt(CodAnaliza);
    sp.Params()[3].SetAsInteger(TipCont);
    sp.ExecProc();
    // The mark ? switches to the view of all elements; the procedure has still been called with
    // it.
    v_elemente_analiza->SQL()->SetText(SimbolCont != "?" ? "select * from <owner>.v_elemente_analiza"
                                                         : "select * from <owner>.v_elemente_analiza_all");
}
