// Statistical and web article classes: save and delete rules (a name once per kind), symbol and level of the tree.
#include "production/recipes/NClaseArtSDB.h"
#include "sales/supply/NClaseArtSFrm.h"

#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClaseTree.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Graphics.h"

// Keeps a class tree in one table for two kinds of class, told apart by the number in FTip: 0
// statistical, 1 web. The web module is the same code constructed with kind 1, which changes the
// names, the permission and the rows listed. Edits go through a working table whose handlers check
// the row, stamp its kind and derive its level and symbol, while deletion is checked against the
// list's current row. The handlers address the working table's fields by position, and those
// positions differ from the list query's.
TClaseArtSDB *ClaseArtSDB = nullptr;
TClaseArtWDB *ClaseArtWDB = nullptr;

namespace
{
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    // A connection of another type turns into null at the cast, and NVLConnection is then asked
    // with null, as the queries below do.
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}
} // namespace

// The public constructor fixes the kind at 0; the protected one is how a derived module chooses
// another.
TClaseArtSDB::TClaseArtSDB(TComponent *AOwner, TConnection *UseSQLConnection)
    : TClaseArtSDB(AOwner, UseSQLConnection, 0)
{
}

TClaseArtSDB::TClaseArtSDB(TComponent *AOwner, TConnection *UseSQLConnection, int Tip)
    : TQlvDBModule(AOwner, UseSQLConnection), FTip(Tip)
{
    SetName(Tip == 1 ? "ClaseArtWDB" : "ClaseArtSDB");
    const String titlu = Tip == 1 ? "Clase WEB articole" : "Clasificare statistica articole";
    ClaseArtSTable = new TQlvDBMasterTable(this);
    ClaseArtSTable->SetName("ClaseArtSTable");
    ClaseArtSTable->SetTableName("TMP_NCLASEAS");
    ClaseArtSTable->UpdateOptions().KeyFields = "CODCLASEAS";
    ClaseArtSTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ClaseArtSTable->OnValidatePost = [this](TObject *s, bool &c) { ClaseArtSTableValidatePost(s, c); };
    ClaseArtSTable->BeforePost = [this](TDataSet *d) { ClaseArtSTableBeforePost(d); };
    // Position 3 is the count of subclasses: a new class has none.
    ClaseArtSTable->OnNewRecord = [](TDataSet *d) { d->Fields(3)->SetAsInteger(0); };
    ClaseArtSTable->BeforeNetDelete = [this](TObject *s) { ClaseArtSTableBeforeNetDelete(s); };

    ViewMicClase = new TQlvDBDataViewInfo(this);
    ViewMicClase->SetName("ViewMicClase");
    ViewMicClase->SetCaption(titlu);
    ViewMicClase->PermissionName = Tip == 1 ? "CLASEARTW" : "CLASEARTS";
    ViewMicClase->Package = "PKG_CLASEAS";
    ViewMicClase->InfoDecodeTable = "NCLASEAS";
    ViewMicClase->ViewMode = vmQuery;
    ViewMicClase->Columns.push_back({"DEN_CLASEAS", "Denumire"});
    ViewMicClase->Columns.push_back({"SIMBOL", "Simbol"});
    // The kind is written into the query, so each module lists its own rows. Ordering by symbol
    // puts a class ahead of its descendants, because their symbols begin with its own: 2, then
    // 2.1, then 2.1.4.
    ViewMicClase->SQL()->SetText("SELECT CODCLASEAS, DEN_CLASEAS, SIMBOL, NRANALITICE, NIVEL, CODPARINTE, CODIDENT FROM "
                                 "<OWNER>.V_NCLASEAS WHERE TIP = " +
                                 IntToStr(Tip) + " ORDER BY SIMBOL");
    ViewMicClase->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMicClase->SetTable(ClaseArtSTable);
    ViewMicClase->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmClaseArtS(o); });
    ViewMicClase->OnCheckNodeType = [this](TObject *, TColumn *, int ACol, int, bool &IsLeaf, int &Level)
    {
        // Only the first column carries the tree; for the others the leaf flag and the level stay
        // as they came.
        if (ACol == 0)
            ClaseCheckNodeType(ClaseArtSTable->CurrentViewDataset(), IsLeaf, Level);
    };
    ViewMicClase->OnDrawTreeIcon = ClaseDrawTreeIcon;
}

TClaseArtSDB::~TClaseArtSDB() = default;

TQlvDBModule *TClaseArtSDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TClaseArtSDB(AOwner, UseSQLConnection);
}

TClaseArtWDB::TClaseArtWDB(TComponent *AOwner, TConnection *UseSQLConnection)
    : TClaseArtSDB(AOwner, UseSQLConnection, 1)
{
}

TQlvDBModule *TClaseArtWDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TClaseArtWDB(AOwner, UseSQLConnection);
}

// Refuses a row without symbol or name, then one whose name is already taken within the kind.
// CanPost is only ever lowered here, so a refusal made earlier stands.
void TClaseArtSDB::ClaseArtSTableValidatePost(TObject *, bool &CanPost)
{
    TDataSet *t = ClaseArtSTable;
    // The symbol is tested first and the || stops at the first failure, so the user gets one
    // message at a time.
    if (!TestAsString(t->Fields(2), String(), "Introdu simbol clasa", nullptr) ||
        !TestAsString(t->Fields(1), String(), "Introdu denumire clasa", nullptr))
    {
        CanPost = false;
        return;
    }
    // the kind the save writes: the module's
    const int64_t tip = FTip;
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    // Leaving out the row's own code lets an existing class be saved under its unchanged name. The
    // parent plays no part: two statistical classes cannot share a name even in different
    // branches, while a statistical and a web class can. Rows with a null kind count as
    // statistical.
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NCLASEAS WHERE CODCLASEAS <> :cod AND DEN_CLASEAS = :den AND "
                 "COALESCE(TIP, 0) = :tip");
    q.ParamByName("cod").SetAsLargeInt(t->Fields(0)->AsLargeInt());
    q.ParamByName("den").SetAsString(t->Fields(1)->AsString());
    q.ParamByName("tip").SetAsLargeInt(tip);
    q.Open();
    if (!q.Eof() && q.Fields(0)->AsInteger() > 0)
    {
        qlvdata::ShowMessage(tip != 0 ? "Exista deja o clasa WEB cu aceasta denumire !``"
                                      : "Exista deja o clasa statistica cu aceasta descriere",
                             String(), qlvdata::TMsgDlgKind::Error);
        CanPost = false;
    }
}

int TClaseArtSDB::GetNivelClasa(int64_t CodParinte)
{
    return NivelClasaDin(ModuleConn(this), "NCLASEAS", "CODCLASEAS", CodParinte);
}

String GetDenClasaASByCodObiect(int64_t CodObiect)
{
    // this server keeps the article's statistical class in NART.CLASAS
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(nullptr));
    // Goes from the article object to its article and on to the class. The inner joins drop the
    // row when any link is absent, so an unknown object and an article without a class both end as
    // an empty text.
    q.SetSQLText("Select CLS.den_claseas from <OWNER>.NCLASEAS CLS inner join <OWNER>.NART A on A.CLASAS = "
                 "cls.codclaseas inner join <OWNER>.NARTOBJ OBJ on OBJ.CodArticol = A.codarticol where obj.codobiect = " +
                 IntToStr(CodObiect));
    q.Open();
    return q.Eof() ? String() : q.Fields(0)->AsString();
}

String TClaseArtSDB::GetSimbolParinte(int64_t CodParinte)
{
    return SimbolParinteDin(ModuleConn(this), "NCLASEAS", "CODCLASEAS", CodParinte);
}

void TClaseArtSDB::ClaseArtSTableBeforePost(TDataSet *DataSet)
{
    // Written at every post, for new and edited rows alike, so a row always gets the kind of the
    // module that saves it. Position 5 is the kind in the working table, but CODPARINTE in the
    // list query.
    DataSet->Fields(5)->SetAsInteger(FTip);
    NivelSiSimbolDinParinte(DataSet, ModuleConn(this), "NCLASEAS", "CODCLASEAS");
}

// Stops the deletion of a class that still has subclasses, which would otherwise be left pointing
// at a parent that is gone.
void TClaseArtSDB::ClaseArtSTableBeforeNetDelete(TObject *)
{
    TDataSet *v = ClaseArtSTable->CurrentViewDataset();
    // The count comes from the list's current row as it was loaded, not from a fresh query. With a
    // closed or empty list, or without the field, nr is null and the deletion goes on.
    TField *nr = v && v->Active() && !v->IsEmpty() ? v->FindField("NRANALITICE") : nullptr;
    if (nr && nr->AsInteger() > 0)
    {
        qlvdata::ShowMessage("Nu poti sterge o clasa care are subclase !", String(), qlvdata::TMsgDlgKind::Error);
        // Abort raises the silent exception, which leaves the handler and cancels the deletion
        // with no second message.
        Abort();
    }
}
