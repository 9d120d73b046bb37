// Management-unit classes: save and delete rules, symbol and level of the tree.
#include "nomenclatures/NClaseGestDB.h"
#include "nomenclatures/NClaseGestFrm.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClaseTree.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvServerTexts.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Graphics.h"

#include <map>

// Wires the working table, its two views and the rules that run around a save or a delete. The
// validation handler refuses a class without symbol or name, while the before-post handler fills
// level and symbol from the parent through the shared helpers of NClaseTree. Both views sit on the
// same table, so the delete check reads the row of whichever view is current. The handlers are
// lambdas that hold the module's pointer and are attached once, in the constructor.
TClaseGestDB *ClaseGestDB = nullptr;

namespace
{
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    // The cast gives null for a connection of another class, and NVLConnection then decides which
    // connection is used.
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

TQlvDBDataViewInfo *View(TQlvDBModule *m, const String &Name, const String &Sql, TQlvDBTable *Table)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption("Clasificare gestiuni");
    v->PermissionName = "CLASEGEST";
    v->Package = "PKG_CLASEGEST";
    v->ViewMode = vmQuery;
    v->SQL()->SetText(Sql);
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->SetTable(Table);
    // A factory rather than a form: the view creates the card with its own owner when it needs
    // one.
    v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmClaseGest(o); });
    return v;
}
} // namespace

TClaseGestDB::TClaseGestDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("ClaseGestDB");
    ClaseGestTable = new TQlvDBMasterTable(this);
    ClaseGestTable->SetName("ClaseGestTable");
    ClaseGestTable->SetTableName("TMP_NCLASEG");
    ClaseGestTable->UpdateOptions().KeyFields = "CODCLASEG";
    ClaseGestTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ClaseGestTable->OnValidatePost = [this](TObject *s, bool &c) { ClaseGestTableValidatePost(s, c); };
    ClaseGestTable->BeforePost = [this](TDataSet *d) { ClaseGestTableBeforePost(d); };
    // Set by position, so the column order of TMP_NCLASEG matters here.
    ClaseGestTable->OnNewRecord = [](TDataSet *d) { d->Fields(4)->SetAsInteger(0); };
    ClaseGestTable->BeforeNetDelete = [this](TObject *s) { ClaseGestTableBeforeNetDelete(s); };
    ClaseGestTable->AfterNetPost = [this](TObject *)
    {
        // LastRecId wins when it is positive, otherwise the code comes from MasterRecord:
        // LastRecId 0 and MasterRecord 17 give 17.
        const int64_t cod = ClaseGestTable->LastRecId() > 0 ? ClaseGestTable->LastRecId()
                                                            : ClaseGestTable->MasterRecord();
        ResetTextFromServer("NClaseG", cod);
    };

    ViewMare = View(this, "ViewMare", "SELECT * from <owner>.v_nclasegest", ClaseGestTable);
    ViewMic = View(this, "ViewMic", "SELECT * from  <OWNER>.v_nclasegest", ClaseGestTable);
    ViewMic->InfoDecodeTable = "NCLASEG";
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic})
    {
        // v is captured by value, because the loop variable no longer exists when the grid calls
        // back.
        v->OnCheckNodeType = [v](TObject *, TColumn *, int ACol, int, bool &IsLeaf, int &Level)
        {
            // Only the first column carries the tree, so leaf flag and level stay untouched for
            // the others.
            if (ACol == 0)
                ClaseCheckNodeType(v->Table() ? v->Table()->CurrentViewDataset() : nullptr, IsLeaf, Level);
        };
        v->OnDrawACell = [](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
        { c->Font()->SetStyle({fsBold}); };
        v->OnDrawTreeIcon = ClaseDrawTreeIcon;
    }
}

TClaseGestDB::~TClaseGestDB() = default;

TQlvDBModule *TClaseGestDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TClaseGestDB(AOwner, UseSQLConnection);
}

void TClaseGestDB::ClaseGestTableValidatePost(TObject *, bool &CanPost)
{
    // The || stops at the first failing test, so the name is tested only after the symbol has
    // passed. CanPost is only ever lowered here, which keeps a refusal that was already set.
    if (!TestAsString(ClaseGestTable->FieldByName("SIMBOL"), String(), "Introdu simbol clasa", nullptr) ||
        !TestAsString(ClaseGestTable->FieldByName("DEN_CLASEG"), String(), "Introdu denumire clasa", nullptr))
        CanPost = false;
}

int TClaseGestDB::GetNivelClasa(int64_t CodParinte)
{
    return NivelClasaDin(ModuleConn(this), "NCLASEG", "CODCLASEG", CodParinte);
}

String TClaseGestDB::GetSimbolParinte(int64_t CodParinte)
{
    return SimbolParinteDin(ModuleConn(this), "NCLASEG", "CODCLASEG", CodParinte);
}

void TClaseGestDB::ClaseGestTableBeforePost(TDataSet *DataSet)
{
    NivelSiSimbolDinParinte(DataSet, ModuleConn(this), "NCLASEG", "CODCLASEG");
}

void TClaseGestDB::ClaseGestTableBeforeNetDelete(TObject *)
{
    TDataSet *v = ClaseGestTable->CurrentViewDataset();
    // The count of subclasses is taken from the current view, which must therefore stand on the
    // class being deleted. Without an open view, a row or the NRANALITICE column, nr is null and
    // this check does not apply.
    TField *nr = v && v->Active() && !v->IsEmpty() ? v->FindField("NRANALITICE") : nullptr;
    if (nr && nr->AsInteger() > 0)
    {
        qlvdata::ShowMessage("Nu poti sterge o clasa care are subclase !", String(), qlvdata::TMsgDlgKind::Error);
        // Abort leaves by an exception, so the delete does not go on after the message.
        Abort();
    }
}
