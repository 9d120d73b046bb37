// The production class trees: save and delete rules, symbol and level from the parent chain, the tree views.
#include "production/recipes/NClaseProdDB.h"
#include "production/recipes/ClaseProdFrm.h"
#include "production/recipes/NClaseIntDB.h"
#include "production/recipes/NClaseIntFrm.h"

#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClaseTree.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/SysUtils.h"

// Runs two separate class trees, for products and for interventions, with one base class driven by
// a definition record. The base builds the working table, its save and delete handlers and two
// list views over it; each derived module passes its definition and then adds its own edit card.
// All table, key and column names come from the definition, so a rule changed in the base changes
// for both trees.
TClaseProdDB *ClaseProdDB = nullptr;
TClaseIntDB *ClaseIntDB = nullptr;

namespace
{
// The table name also yields two others: NCLASEPROD gives the working table TMP_NCLASEPROD and the
// view v_nclaseprod, so both must exist in the database for each definition.
const TClaseArboreDef DefProd{"ClaseProdDB",   "ClaseProd", "NCLASEPROD",         "CODCLASEPROD",
                              "DEN_CLASEPROD", "PKG_CLASEPROD", "CLASEPROD", "Clasificare produse"};
const TClaseArboreDef DefInt{"ClaseIntDB",   "ClaseInt",     "NCLASEINT", "CODCLASEINT",
                             "DEN_CLASEINT", "PKG_CLASEINT", "CLASEINT",  "Clasificare interventii"};
} // namespace

TClaseArboreDB::TClaseArboreDB(TComponent *AOwner, TConnection *UseSQLConnection, const TClaseArboreDef &Def)
    : TQlvDBModule(AOwner, UseSQLConnection), FDef(Def)
{
    SetName(Def.Modul);
    Clase = new TQlvDBMasterTable(this);
    Clase->SetName(Def.Master);
    Clase->SetTableName("TMP_" + String(Def.Tabela));
    Clase->UpdateOptions().KeyFields = Def.Cheie;
    Clase->SetEditMode({eoAdd, eoAddChild, eoView, eoEdit, eoDelete});
    Clase->OnValidatePost = [this](TObject *s, bool &c) { ClaseValidatePost(s, c); };
    Clase->BeforePost = [this](TDataSet *d) { ClaseBeforePost(d); };
    // A new class has no subclasses yet; the delete check relies on this count.
    Clase->OnNewRecord = [](TDataSet *d) { d->FieldByName("NRANALITICE")->SetAsInteger(0); };
    Clase->BeforeNetDelete = [this](TObject *s) { ClaseBeforeNetDelete(s); };

    // Builds one view; called twice below. Def is captured by reference, which holds because the
    // lambda runs only inside the constructor. The handler stored in the view outlives it and
    // therefore captures just the module.
    const auto view = [this, &Def](const char *Nume, bool Mare)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->SetCaption(Def.Titlu);
        v->PermissionName = Def.Drept;
        v->Package = Def.Package;
        v->InfoDecodeTable = Def.Tabela;
        v->ViewMode = vmQuery;
        v->Columns.push_back({"SIMBOL", "Simbol"});
        v->Columns.push_back({Def.Nume, "Denumire"});
        v->SQL()->SetText("SELECT * from <owner>.v_" + LowerCase(Def.Tabela));
        // Only the large view is given edit operations here. Both views still share the one
        // working table, so its handlers serve either.
        if (Mare)
            v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->SetTable(Clase);
        v->OnCheckNodeType = [this](TObject *, TColumn *, int ACol, int, bool &IsLeaf, int &Level)
        {
            // The first column, the symbol, is the one drawn as a tree.
            if (ACol == 0)
                ClaseCheckNodeType(Clase->CurrentViewDataset(), IsLeaf, Level);
        };
        v->OnDrawTreeIcon = ClaseDrawTreeIcon;
        return v;
    };
    ViewMare = view("ViewMare", true);
    ViewMic = view("ViewMic", false);
}

TClaseArboreDB::~TClaseArboreDB() = default;

namespace
{
// The unnamed namespace keeps this local to the file, so the function of the same name and
// signature in NClaseArtSDB.cpp does not clash with it at link time.
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}
} // namespace

String TClaseArboreDB::GetSimbolParinte(int64_t CodParinte)
{
    return SimbolParinteDin(ModuleConn(this), FDef.Tabela, FDef.Cheie, CodParinte);
}

int TClaseArboreDB::GetNivelClasa(int64_t CodParinte)
{
    return NivelClasaDin(ModuleConn(this), FDef.Tabela, FDef.Cheie, CodParinte);
}

// Requires a symbol and a name, asking for the symbol first. Unlike the article classes, a
// repeated name is not looked for here. When both are filled CanPost keeps the value it came with.
void TClaseArboreDB::ClaseValidatePost(TObject *, bool &CanPost)
{
    if (!TestAsString(Clase->FieldByName("SIMBOL"), String(), "Introdu simbol clasa", nullptr) ||
        !TestAsString(Clase->FieldByName(FDef.Nume), String(), "Introdu denumire clasa", nullptr))
        CanPost = false;
}

void TClaseArboreDB::ClaseBeforePost(TDataSet *DataSet)
{
    // Done at post time, so the parent that counts is the one the row holds when it is saved.
    NivelSiSimbolDinParinte(DataSet, ModuleConn(this), FDef.Tabela, FDef.Cheie);
}

void TClaseArboreDB::ClaseBeforeNetDelete(TObject *)
{
    TDataSet *v = Clase->CurrentViewDataset();
    // Read from the list's current row by name; if there is no such row or field, nothing blocks
    // the deletion.
    TField *nr = v && v->Active() && !v->IsEmpty() ? v->FindField("NRANALITICE") : nullptr;
    if (nr && nr->AsInteger() > 0)
    {
        qlvdata::ShowMessage("Nu poti sterge o clasa care are subclase !", String(), qlvdata::TMsgDlgKind::Error);
        // The exception raised here is what cancels the deletion; returning normally would let it
        // continue.
        Abort();
    }
}

TClaseProdDB::TClaseProdDB(TComponent *AOwner, TConnection *UseSQLConnection)
    : TClaseArboreDB(AOwner, UseSQLConnection, DefProd)
{
    // A second name for the base's working table, not another table. The base constructor has
    // already run, so the table and both views exist by now.
    ClaseProd = Clase;
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmClaseProd(o); });
}

TQlvDBModule *TClaseProdDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TClaseProdDB(AOwner, UseSQLConnection);
}

TClaseIntDB::TClaseIntDB(TComponent *AOwner, TConnection *UseSQLConnection)
    : TClaseArboreDB(AOwner, UseSQLConnection, DefInt)
{
    ClaseInt = Clase;
    // The card is set here and not in the base because it is the one part of the views that the
    // definition does not carry. Both views need it, so that either opens the intervention card.
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmClaseInt(o); });
}

TQlvDBModule *TClaseIntDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TClaseIntDB(AOwner, UseSQLConnection);
}
