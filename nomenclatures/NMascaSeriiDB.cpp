/*
 * Sets up two data modules, one that edits serial masks with their detail rows and one that only
 * looks serials up. In both, the constructor creates the tables first and then binds views to the
 * master table. The tables work on TMP_ names, while the views select from the stored table or
 * from server views. Each destructor resets the module's shared variable.
 */
#include "nomenclatures/NMascaSeriiDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"

TMascaSeriiDB *MascaSeriiDB = nullptr;
TSeriiDB *SeriiDB = nullptr;

namespace
{
// Used by both the list and the by-key statement, so the two return the same columns.
const char *const SqlMasti = "select CodMasca, Masca from <OWNER>.MASCASERART";
}

TMascaSeriiDB::TMascaSeriiDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("MascaSeriiDB");
    MascaSerArt = new TQlvDBMasterTable(this);
    MascaSerArt->SetName("MascaSerArt");
    MascaSerArt->SetTableName("TMP_MASCASERART");
    MascaSerArt->UpdateOptions().KeyFields = "CODMASCA";
    MascaSerArt->SetCachedUpdates(true);
    MascaSerArt->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    // any mask text is accepted: the editor checked it
    MascaSerArt->OnValidatePost = [](TObject *, bool &CanPost) { CanPost = true; };
    MascaSerArt1 = new TQlvDBDetailTable(this);
    MascaSerArt1->SetName("MascaSerArt1");
    MascaSerArt1->SetTableName("TMP_MASCASERART1");
    MascaSerArt1->UpdateOptions().KeyFields = "CODMASCA1";
    MascaSerArt1->SetCachedUpdates(true);
    // The detail is tied to the master here, so MascaSerArt has to exist already.
    MascaSerArt1->SetMasterTable(MascaSerArt);

    // Both views get the same table, rights and SQL; they differ only in the flags set after the
    // call.
    auto view = [this](const char *name)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(name);
        v->SetCaption("Masca serii articole");
        v->Package = "PKG_MASCASERART";
        v->PermissionName = "MASTISERIIART";
        v->InfoDecodeTable = "MASCASERART";
        v->ViewMode = vmQuery;
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->Columns = {{"MASCA", "Masca"}};
        v->SetTable(MascaSerArt);
        // The filter mark stands where a WHERE clause would begin, so the text put there must
        // bring the word WHERE itself; the by-key statement spells it out.
        v->SQL()->SetText(String(SqlMasti) + " <where_filter>");
        v->SQLFilteredByPK()->SetText(String(SqlMasti) + " WHERE CodMasca = <pk_code>");
        return v;
    };
    ViewMic = view("ViewMic");
    ViewMic->SQLFiltered = true;
    ViewMic->GetViewClosed = true;
    ViewMare = view("ViewMare");
    ViewMare->Detailed = true;
}

TMascaSeriiDB::~TMascaSeriiDB()
{
    // Only the shared instance clears the variable. Destroying a second instance leaves it
    // pointing at the first.
    if (MascaSeriiDB == this)
        MascaSeriiDB = nullptr;
}

TQlvDBModule *TMascaSeriiDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TMascaSeriiDB(AOwner, UseSQLConnection);
}

// The table and both views allow viewing only, which agrees with SavesNothing. The two views bind
// the same SeriiTable and differ in the server view they read.
TSeriiDB::TSeriiDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("SeriiDB");
    SeriiTable = new TQlvDBMasterTable(this);
    SeriiTable->SetName("SeriiTable");
    SeriiTable->SetTableName("TMP_NSERII");
    SeriiTable->UpdateOptions().KeyFields = "CODSERIE";
    SeriiTable->SetCachedUpdates(true);
    SeriiTable->SetEditMode({eoView});
    ViewSerii = new TQlvDBDataViewInfo(this);
    ViewSerii->SetName("ViewSerii");
    ViewSerii->SetCaption("Serii");
    ViewSerii->Package = "PKG_SERII";
    ViewSerii->PermissionName = "ARTICOLE";
    ViewSerii->InfoDecodeTable = "NSERII";
    ViewSerii->ViewMode = vmQuery;
    ViewSerii->SetEditMode({eoView});
    ViewSerii->Columns = {{"SERIE", "Serie"}};
    ViewSerii->SetTable(SeriiTable);
    ViewSerii->SQL()->SetText("select * from  <OWNER>.V_SERII_OBIECT <where_filter>");
    ViewSerii->SQLFilteredByPK()->SetText("select * from  <OWNER>.V_SERII_OBIECT WHERE CODSERIE = <pk_code>");
    ViewSerii->SQLFiltered = true;
    ViewSerii->GetViewClosed = true;
    // the serials of the article made current on the server (PKG_SERII.SETOBIECTCURENT)
    ViewMic = new TQlvDBDataViewInfo(this);
    ViewMic->SetName("ViewMic");
    ViewMic->SetCaption("Serii");
    ViewMic->Package = "PKG_SERII";
    ViewMic->PermissionName = "ARTICOLE";
    ViewMic->InfoDecodeTable = "NSERII";
    ViewMic->ViewMode = vmQuery;
    ViewMic->SetEditMode({eoView});
    ViewMic->Columns = {{"SERIE", "Serie"}};
    ViewMic->SetTable(SeriiTable);
    // The statement names no article, so its rows depend on the one current on the server when it
    // runs; set that before opening the view.
    ViewMic->SQL()->SetText("select * from  <OWNER>.V_SERII_OBIECTCURENT <where_filter>");
    ViewMic->SQLFilteredByPK()->SetText("select * from  <OWNER>.V_SERII_OBIECTCURENT WHERE CODSERIE = <pk_code>");
    ViewMic->SQLFiltered = true;
    ViewMic->GetViewClosed = true;
}

TSeriiDB::~TSeriiDB()
{
    // As with the masks, another instance going away must not clear the shared pointer.
    if (SeriiDB == this)
        SeriiDB = nullptr;
}

TQlvDBModule *TSeriiDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TSeriiDB(AOwner, UseSQLConnection);
}
