// Discount classes: save and delete rules, symbol and level of the tree, the lookup views.
#include "sales/creditnotes/NClaseDiscDB.h"
#include "sales/creditnotes/ClaseDiscFrm.h"

#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClaseTree.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Graphics.h"

#include <algorithm>

// Keeps the rules of the discount-class tree around one table and two lookup views on it. A saved
// class passes through the check of its required texts, then takes level and symbol from its
// parent, and after the save its cached text is reset; a delete is first checked against the
// class's subclasses. The views open TClaseDiscFrm for editing, and that window reaches the same
// table through this pointer.
TClaseDiscDB *ClaseDiscDB = nullptr;

namespace
{
// The cast gives null when the module's connection is of another type, and NVLConnection receives
// that null.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

// Both views come from here and share query, columns and table; they differ in name and in the
// server decoding set for ViewMic later. The module owns them, and each edit window is made on
// demand for the owner passed in.
TQlvDBDataViewInfo *View(TQlvDBModule *m, const String &Name, TQlvDBTable *Table)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption("Clasificare discounturi");
    v->PermissionName = "CLASEDISC";
    v->Package = "PKG_CLASEDISC";
    v->ViewMode = vmQuery;
    v->SQL()->SetText("SELECT * from  <OWNER>.V_NCLASEDISC");
    v->InfoDecodeTable = "NCLASEDISC";
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->SetTable(Table);
    TQlvDBViewColumnDef simbol;
    simbol.FieldName = "SIMBOL";
    simbol.Title = "Simbol";
    simbol.TreeColumn = true;
    TQlvDBViewColumnDef den;
    den.FieldName = "DEN_CLASEDISC";
    den.Title = "Denumire";
    den.Width = 200;
    v->Columns = {simbol, den};
    v->SetEditClass([](TComponent *o) -> TComponent * { return new TClaseDiscFrm(o); });
    return v;
}
} // namespace

TClaseDiscDB::TClaseDiscDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ClaseDiscDB");
    // The table is made before the views, which take its pointer.
    ClaseDiscTable = new TQlvDBMasterTable(this);
    ClaseDiscTable->SetName("ClaseDiscTable");
    ClaseDiscTable->SetTableName("TMP_NCLASEDISC");
    ClaseDiscTable->UpdateOptions().KeyFields = "CODCLASEDISC";
    ClaseDiscTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ClaseDiscTable->OnNewRecord = [this](TDataSet *d) { ClaseDiscTableNewRecord(d); };
    ClaseDiscTable->OnValidatePost = [this](TObject *s, bool &c) { ClaseDiscTableValidatePost(s, c); };
    ClaseDiscTable->BeforePost = [this](TDataSet *d) { ClaseDiscTableBeforePost(d); };
    ClaseDiscTable->AfterNetPost = [this](TObject *s) { ClaseDiscTableAfterNetPost(s); };
    ClaseDiscTable->BeforeNetDelete = [this](TObject *s) { ClaseDiscTableBeforeNetDelete(s); };

    ViewMic = View(this, "ViewMic", ClaseDiscTable);
    ViewMAre = View(this, "ViewMAre", ClaseDiscTable);
    // the lookups' texts are decoded by the server
    ViewMic->DecodeFromServerObj = true;
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMAre})
    {
        // v is captured by value, so each handler keeps its own view after the loop ends. Only
        // column 0, the symbol, carries the tree; for other columns leaf and level stay as they
        // came.
        v->OnCheckNodeType = [v](TObject *, TColumn *, int ACol, int, bool &IsLeaf, int &Level)
        {
            if (ACol == 0)
                ViewMicCheckNodeType(v->Table() ? v->Table()->CurrentViewDataset() : nullptr, IsLeaf, Level);
        };
        // every cell and tree icon of the class views is drawn bold
        v->OnDrawACell = [](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
        { c->Font()->SetStyle({fsBold}); };
        v->OnDrawTreeIcon = ClaseDrawTreeIcon;
    }
}

TClaseDiscDB::~TClaseDiscDB() = default;

TQlvDBModule *TClaseDiscDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TClaseDiscDB(AOwner, UseSQLConnection);
}

// Turns the row's NIVEL, counted from 1, into a level counted from 0: 3 gives 2, while 1 and 0
// both give 0. A missing field means not a leaf, or level 0; without a current row the two results
// are left untouched.
void TClaseDiscDB::ViewMicCheckNodeType(TDataSet *Rand, bool &IsLeaf, int &Level)
{
    if (!Rand || !Rand->Active() || Rand->IsEmpty())
        return;
    TField *tip = Rand->FindField("TIPNOD");
    TField *niv = Rand->FindField("NIVEL");
    IsLeaf = tip && tip->AsInteger() > 0;
    Level = niv ? std::max(0, niv->AsInteger() - 1) : 0;
}

void TClaseDiscDB::ClaseDiscTableNewRecord(TDataSet *DataSet)
{
    // 0 is what ViewMicCheckNodeType reads as a node that is not a leaf.
    DataSet->FieldByName("TIPNOD")->SetAsInteger(0);
}

void TClaseDiscDB::ClaseDiscTableValidatePost(TObject *, bool &CanPost)
{
    // The second test runs only when the first passes, so an empty symbol is dealt with before the
    // name. CanPost is only ever set to false, which keeps a refusal made earlier.
    if (!TestAsString(ClaseDiscTable->FieldByName("SIMBOL"), String(), "Introdu simbol clasa", nullptr) ||
        !TestAsString(ClaseDiscTable->FieldByName("DEN_CLASEDISC"), String(), "Introdu denumire clasa", nullptr))
        CanPost = false;
}

// Reads from the same table and key as GetSimbolParinte and the step before posting; a change of
// either name has to be made in all three.
int TClaseDiscDB::GetNivelClasa(int64_t CodParinte)
{
    return NivelClasaDin(ModuleConn(this), "NCLASEDISC", "CODCLASEDISC", CodParinte);
}

String TClaseDiscDB::GetSimbolParinte(int64_t CodParinte)
{
    return SimbolParinteDin(ModuleConn(this), "NCLASEDISC", "CODCLASEDISC", CodParinte);
}

void TClaseDiscDB::ClaseDiscTableBeforePost(TDataSet *DataSet)
{
    // Done before the post, so the level and symbol derived from the parent are saved with the
    // record itself.
    NivelSiSimbolDinParinte(DataSet, ModuleConn(this), "NCLASEDISC", "CODCLASEDISC");
}

void TClaseDiscDB::ClaseDiscTableAfterNetPost(TObject *)
{
    // The last record id wins when it is positive; otherwise the master record is used. With 0 and
    // 57, the text of class 57 is reset.
    const int64_t cod =
        ClaseDiscTable->LastRecId() > 0 ? ClaseDiscTable->LastRecId() : ClaseDiscTable->MasterRecord();
    ResetTextFromServer("NClaseDisc", cod);
}

void TClaseDiscDB::ClaseDiscTableBeforeNetDelete(TObject *)
{
    TDataSet *v = ClaseDiscTable->CurrentViewDataset();
    // The count comes from the current row of the view, not from the table being deleted from;
    // without an open view, a row or that field, this check does not apply.
    TField *nr = v && v->Active() && !v->IsEmpty() ? v->FindField("NRANALITICE") : nullptr;
    if (nr && nr->AsInteger() > 0)
    {
        // The message has to come first: Abort raises a silent exception, which stops the delete
        // but shows no text.
        qlvdata::ShowMessage("Nu poti sterge o clasa care are subclase !", String(), qlvdata::TMsgDlgKind::Error);
        Abort();
    }
}
