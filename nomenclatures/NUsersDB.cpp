// Users chooser and trades.
#include "nomenclatures/NUsersDB.h"
#include "nomenclatures/MeseriiFrm.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

// Sets up two data modules, a read-only list for choosing a user and the editable trades list with
// its name check, and offers a separate lookup of a user's employee record. Each module builds its
// views in its constructor, with one query for the filtered list and one for a single row by key.
// The lookup uses neither module: it fills a query object that the caller supplies and keeps.
TUsersDB *UsersDB = nullptr;
TMeseriiDB *MeseriiDB = nullptr;

TUsersDB::TUsersDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("UsersDB");
    ViewMic = new TQlvDBDataViewInfo(this);
    ViewMic->SetName("ViewMic");
    ViewMic->SetCaption("Utilizatori");
    ViewMic->PermissionName = "PERSONAL";
    ViewMic->InfoDecodeTable = "TMP_UTILIZATOR";
    ViewMic->ViewMode = vmQuery;
    // No edit modes, table or card: users can only be chosen here.
    ViewMic->SetEditMode({});
    ViewMic->Columns = {{"USERNAME", "Utilizator"}, {"NUME", "Nume utilizator"}, {"DENGRUP", "Grup utilizatori"}};
    // The union is wrapped in a subquery so that the filter applies to the whole result, the
    // undefined user included, and not just to its second half.
    ViewMic->SQL()->SetText("select * from (" + SqlUtilizatori() + ") U <where_filter>");
    ViewMic->SQLFilteredByPK()->SetText("select * from (" + SqlUtilizatori() + ") U where CODUTILIZATOR = <pk_code>");
}

TUsersDB::~TUsersDB() = default;

TQlvDBModule *TUsersDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TUsersDB(AOwner, UseSQLConnection);
}

String TUsersDB::SqlUtilizatori()
{
    // The union matches columns by position, so tmp_utilizator must have exactly these four, in
    // this order. Oracle needs "from dual" for a select without a table; PostgreSQL has no such
    // table.
    return String("select * from <owner>.tmp_utilizator union all Select 0 CODUTILIZATOR, '...nedefinit' USERNAME, "
                  "'...nedefinit' NUME, '...nedefinit' DENGRUP") +
           (Quelvar_POSTGRES ? String() : String(" from dual"));
}

TMeseriiDB::TMeseriiDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("MeseriiDB");
    NMeserii = new TQlvDBMasterTable(this);
    NMeserii->SetName("NMeserii");
    NMeserii->SetTableName("TMP_NMESERII");
    NMeserii->UpdateOptions().KeyFields = "CODMESERIE";
    NMeserii->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    NMeserii->OnValidatePost = [this](TObject *s, bool &c) { NMeseriiValidatePost(s, c); };
    // Both trade views share the table, card and queries. They differ only in name and in the
    // Detailed flag set on ViewMare afterwards.
    auto view = [this](const char *name)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption("Meserii");
        v->Package = "PKG_NMESERII";
        v->PermissionName = "MESERII";
        v->InfoDecodeTable = "NMESERII";
        v->ViewMode = vmQuery;
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->Columns = {{"DEN_MESERIE", "Denumire"}};
        v->SQL()->SetText("select * from <owner>.v_nmeserii <where_filter>");
        v->SQLFilteredByPK()->SetText("select * from <owner>.v_nmeserii where CODMESERIE = <pk_code>");
        v->SetTable(NMeserii);
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmMeserii(o); });
        return v;
    };
    ViewMare = view("ViewMare");
    ViewMare->Detailed = true;
    ViewMic = view("ViewMic");
}

TMeseriiDB::~TMeseriiDB() = default;

TQlvDBModule *TMeseriiDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TMeseriiDB(AOwner, UseSQLConnection);
}

// An empty name is the one reason for refusal; duplicates are not looked for.
void TMeseriiDB::NMeseriiValidatePost(TObject *, bool &CanPost)
{
    CanPost = TestAsString(NMeserii->FieldByName("DEN_MESERIE"), String(), "Introdu denumirea !", nullptr);
}

bool GetInfoUser(int64_t CodUser, TQlvDBSQLTable *InfoPers, TQlvSQLConnection *Connection)
{
    // Refused before InfoPers is touched, so for user 0 it keeps its earlier statement and state.
    if (CodUser == 0 || !InfoPers)
        return false;
    InfoPers->SetConnection(NVLConnection(Connection));
    // the code is a number of ours, not user text
    InfoPers->SetSQLText("SELECT * FROM <OWNER>.NPERS WHERE logonname = '" + String::number(CodUser) + "'");
    InfoPers->Open();
    // InfoPers stays open in both cases, placed on the record found or empty, and closing it is up
    // to the caller.
    return !InfoPers->IsEmpty();
}
