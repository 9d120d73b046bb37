// Partner classes: save and delete rules, symbol and level of the tree.
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NClaseArtDB.h"
#include "nomenclatures/NClaseTree.h"

#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Graphics.h"
#include "platform/rtl/Exceptions.h"

#include <map>

// Wires the partner class tree to its working table and puts the rules of saving, deleting and
// choosing around it. Level and symbol come from the parent through the shared helpers of
// NClaseTree. A delete has to pass two checks, one against the partners on the server and one
// against the row of the current view. The SQL of ViewMic is rebuilt by its customize handler and
// may be narrowed to the dedicated classes of the session. A free function at the end finds the
// class identifier of one partner.
TDBNClasePart *DBNClasePart = nullptr;

namespace
{
TQlvSQLConnection *ModuleConn(TQlvDBModule *m)
{
    // A connection of another class becomes null in the cast, and NVLConnection then decides which
    // one is used.
    return NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection()));
}

// Shared settings of both views; they differ in name and SQL, and the caller adds the decode table
// and the handlers.
TQlvDBDataViewInfo *View(TQlvDBModule *m, const String &Name, const String &Sql, TQlvDBTable *Table)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption("Clasificare parteneri");
    v->PermissionName = "CLASEPART";
    v->Package = "PKG_CLASEPART";
    v->ViewMode = vmQuery;
    v->SQL()->SetText(Sql);
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->SetTable(Table);
    return v;
}
} // namespace

TDBNClasePart::TDBNClasePart(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBNClasePart");
    DBMClasePart = new TQlvDBMasterTable(this);
    DBMClasePart->SetName("DBMClasePart");
    DBMClasePart->SetTableName("TMP_NCLASEP");
    DBMClasePart->UpdateOptions().KeyFields = "CODCLASEP";
    DBMClasePart->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    DBMClasePart->OnValidatePost = [this](TObject *s, bool &c) { DBMClasePartValidatePost(s, c); };
    DBMClasePart->BeforePost = [this](TDataSet *d) { DBMClasePartBeforePost(d); };
    DBMClasePart->OnNewRecord = [this](TDataSet *d) { DBMClasePartNewRecord(d); };
    DBMClasePart->BeforeNetDelete = [this](TObject *s) { DBMClasePartBeforeNetDelete(s); };

    ViewMare = View(this, "ViewMare", "SELECT * FROM <OWNER>.V_NCLASEPART", DBMClasePart);
    ViewMic = View(this, "ViewMic", "SELECT * FROM <OWNER>.V_NCLASEPART V ", DBMClasePart);
    ViewMic->InfoDecodeTable = "NCLASEP";
    // Only ViewMic is narrowed; ViewMare keeps the text given above and shows the whole tree.
    ViewMic->OnCustomizeSqlText = [this](TObject *s) { ViewMicCustomizeSqlText(s); };
    // The lambda copies the pointer v, so each view later asks its own table for the current row.
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic})
        v->OnCheckNodeType = [v](TObject *, TColumn *, int ACol, int, bool &IsLeaf, int &Level) {
            if (ACol == 0)
                ClaseCheckNodeType(v->Table() ? v->Table()->CurrentViewDataset() : nullptr, IsLeaf, Level);
        };
    // every cell and tree icon of the class trees is drawn bold
    for (TQlvDBDataViewInfo *v : {ViewMare, ViewMic})
    {
        v->OnDrawACell = [](TObject *, TCanvas *c, const TRect &, int, TColumn *, uint32_t, bool &)
        { c->Font()->SetStyle({fsBold}); };
        v->OnDrawTreeIcon = ClaseDrawTreeIcon;
    }
}

TDBNClasePart::~TDBNClasePart() = default;

TQlvDBModule *TDBNClasePart::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBNClasePart(AOwner, UseSQLConnection);
}

void TDBNClasePart::DBMClasePartValidatePost(TObject *, bool &CanPost)
{
    // The name is tested only once the symbol has passed, because || stops at the first failure.
    // CanPost is never set back to true here.
    if (!TestAsString(DBMClasePart->FieldByName("SIMBOL"), String(), "Introdu simbol clasa", nullptr) ||
        !TestAsString(DBMClasePart->FieldByName("DEN_CLASEP"), String(), "Introdu denumire clasa", nullptr))
        CanPost = false;
}

int TDBNClasePart::GetNivelClasa(int64_t CodParinte)
{
    return NivelClasaDin(ModuleConn(this), "NCLASEP", "CODCLASEP", CodParinte);
}

String TDBNClasePart::GetSimbolParinte(int64_t CodParinte)
{
    return SimbolParinteDin(ModuleConn(this), "NCLASEP", "CODCLASEP", CodParinte);
}

void TDBNClasePart::DBMClasePartBeforePost(TDataSet *DataSet)
{
    // SIMBOL must hold only the class's own part at this point, since the parent's symbol is put
    // in front of whatever it holds: "02" under parent "01" is posted as "01.02".
    NivelSiSimbolDinParinte(DataSet, ModuleConn(this), "NCLASEP", "CODCLASEP");
}

// A new class starts with no subclasses; the delete check below reads a field of the same name in
// the view.
void TDBNClasePart::DBMClasePartNewRecord(TDataSet *DataSet) { DataSet->FieldByName("NRANALITICE")->SetAsInteger(0); }

void TDBNClasePart::DBMClasePartBeforeNetDelete(TObject *)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(ModuleConn(this));
    // Asks the server, so partners count even when they are not loaded here. COUNT(*) returns one
    // row in every case, which is why the first field is read without an Eof test.
    q.SetSQLText("SELECT COUNT(*) FROM <OWNER>.NPART  WHERE CODCLASA = " + IntToStr(DBMClasePart->MasterRecord()));
    q.Open();
    if (q.Fields(0)->AsInteger() > 0)
    {
        qlvdata::ShowMessage("Clasa este deja folosita.##Nu o poti sterge", String(), qlvdata::TMsgDlgKind::Error);
        // The exception stops the delete and also skips the subclass check that follows.
        Abort();
    }
    TDataSet *v = DBMClasePart->CurrentViewDataset();
    // nr stays null when no view is open, it has no rows or it lacks the column; the subclass
    // check then does not apply.
    TField *nr = v && v->Active() && !v->IsEmpty() ? v->FindField("NRANALITICE") : nullptr;
    if (nr && nr->AsInteger() > 0)
    {
        qlvdata::ShowMessage("Nu poti sterge o clasa care are subclase !", String(), qlvdata::TMsgDlgKind::Error);
        Abort();
    }
}

void TDBNClasePart::ViewMicCustomizeSqlText(TObject *)
{
    // The text starts from the bare SELECT at each call, so the filter is not appended twice and
    // disappears when the dedicated list is empty.
    String sql = "SELECT * FROM <OWNER>.V_NCLASEPART V ";
    TKConst *k = NVLKConst(nullptr);
    // The local data set only decides whether to filter; the codes themselves are matched on the
    // server in TMP_CLASEPDEDICATE.
    TDataSet *ded = k && k->ClasePDedicate ? k->ClasePDedicate.get() : nullptr;
    if (ded && ded->Active() && !ded->IsEmpty())
        sql += " WHERE CODCLASEP = 0 OR EXISTS (SELECT CODCLASEP FROM <OWNER>.TMP_CLASEPDEDICATE T WHERE "
               "T.CODCLASEP = V.CODCLASEP)";
    ViewMic->SQL()->SetText(sql);
}

String GetIdentClsPart(int64_t CodPart, TQlvSQLConnection *aConnection)
{
    // Code 0 is answered without a query.
    if (CodPart == 0)
        return String();
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(aConnection));
    q.SetSQLText("Select cls.codident from <OWNER>.NCLASEP cls inner join <OWNER>.npart p on p.codclasa = "
                 "cls.codclasep where p.CodPart = " +
                 IntToStr(CodPart));
    q.Open();
    // The inner join gives no row for a partner whose class code has no match in NCLASEP, and that
    // ends as an empty string.
    return q.Eof() ? String() : q.Fields(0)->AsString();
}
