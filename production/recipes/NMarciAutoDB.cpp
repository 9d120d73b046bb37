// Car makes and models: tables, views and the save checks.
#include "production/recipes/NMarciAutoDB.h"
#include "production/recipes/NMarciAutoFrm.h"
#include "production/recipes/NModeleAutoDB.h"
#include "production/recipes/NModeleAutoFrm.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/SysUtils.h"

// Builds two data modules, one for car makes and one for car models, each around a cached master
// table with a lookup view and a full list. The constructors share the helpers Tabela and View,
// then bind the table's OnValidatePost to a check that can veto the save. A model points to its
// make through CodMarciAuto, and the model lookup can be narrowed to one make by CodMarca, which
// SqlViewMic reads when the view text is rebuilt.
TDBMarciAuto *DBMarciAuto = nullptr;
TDBModeleAuto *DBModeleAuto = nullptr;

namespace
{
const char *const FaraMarca = "Nu ai introdus Marca automobilului !";

// Modul is passed on as the owner, so callers keep the returned pointer without deleting it.
TQlvDBMasterTable *Tabela(TQlvDBModule *Modul, const char *Nume, const char *Tmp, const char *Package, const char *Cheie)
{
    auto *t = new TQlvDBMasterTable(Modul);
    t->SetName(Nume);
    t->SetTableName(Tmp);
    t->SetPackageName(Package);
    t->UpdateOptions().KeyFields = Cheie;
    t->SetCachedUpdates(true);
    t->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    return t;
}

// Leaves the view mode, SQL text and columns to the caller. Inside this function the parameter
// Tabela hides the helper of the same name.
TQlvDBDataViewInfo *View(TQlvDBModule *Modul, TQlvDBMasterTable *Tabela, const char *Nume, const char *Titlu,
                         const char *Drept, const char *Package, const char *Decodare)
{
    auto *v = new TQlvDBDataViewInfo(Modul);
    v->SetName(Nume);
    v->SetCaption(Titlu);
    v->PermissionName = Drept;
    v->Package = Package;
    v->InfoDecodeTable = Decodare;
    v->SetTable(Tabela);
    return v;
}
} // namespace

TDBMarciAuto::TDBMarciAuto(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBMarciAuto");
    MarcaTable = Tabela(this, "MarcaTable", "TMP_NMARCIAUTO", "PKG_NOMMARCIAUTO", "CodMarciAuto");
    MarcaTable->OnValidatePost = [this](TObject *s, bool &c) { MarcaValidatePost(s, c); };
    ViewMic = View(this, MarcaTable, "ViewMic", "Marci auto", "MARCIAUTO", "PKG_NOMMARCIAUTO", "NMARCIAUTO");
    ViewMic->ViewMode = vmQuery;
    // The words in angle brackets are placeholders, not SQL, and have to be replaced before the
    // server gets the text.
    ViewMic->SQL()->SetText("Select * from  <owner>.NMARCIAUTO <where_filter>");
    ViewMic->SQLFilteredByPK()->SetText("Select * from  <owner>.NMARCIAUTO where CodMarciAuto = <pk_code>");
    ViewMic->Columns.push_back({"MARCA", "Marca"});
    ViewMare = View(this, MarcaTable, "ViewMare", "Marci auto", "MARCIAUTO", "PKG_NOMMARCIAUTO", "NMARCIAUTO");
    ViewMare->ViewMode = vmTable;
    // In vmTable mode the text is just a table or view name, where the vmQuery view above holds a
    // whole select.
    ViewMare->SQL()->SetText("<owner>.NMARCIAUTO");
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMare->Columns.push_back({"MARCA", "Marca"});
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMare})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmMarciAuto(o); });
}

TDBMarciAuto::~TDBMarciAuto() = default;

TQlvDBModule *TDBMarciAuto::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBMarciAuto(AOwner, UseSQLConnection);
}

// CanPost is only ever cleared here, so a refusal already set by the caller survives.
void TDBMarciAuto::MarcaValidatePost(TObject *, bool &CanPost)
{
    if (!TestAsString(MarcaTable->FieldByName("Marca"), String(), FaraMarca, nullptr))
        CanPost = false;
}

TDBModeleAuto::TDBModeleAuto(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBModeleAuto");
    ModelTable = Tabela(this, "ModelTable", "TMP_NMODELEAUTO", "PKG_NOMMODELEAUTO", "CodModeleAuto");
    ModelTable->OnValidatePost = [this](TObject *s, bool &c) { ModelValidatePost(s, c); };
    ViewMic = View(this, ModelTable, "ViewMic", "Modele Auto", "MODELEAUTO", "PKG_NOMMODELEAUTO", "NMODELEAUTO");
    ViewMic->ViewMode = vmQuery;
    const auto text = [this]
    {
        ViewMic->SQL()->SetText(SqlViewMic());
        // SqlViewMic may or may not end in its own where clause, so it is wrapped as a derived
        // table before the key test is added. The make filter therefore also applies to the search
        // by key.
        ViewMic->SQLFilteredByPK()->SetText("select * from (" + SqlViewMic() + ") a_PG where CodModeleAuto = <pk_code>");
    };
    text();
    // CodMarca can change after construction, so the handler rebuilds both texts from its current
    // value.
    ViewMic->OnCustomizeSqlText = [text](TObject *) { text(); };
    ViewMic->Columns.push_back({"MARCA", "Marca"});
    ViewMic->Columns.push_back({"MODEL", "Model"});
    ViewMare = View(this, ModelTable, "ViewMare", "Modele auto", "MODELEAUTO", "PKG_NOMMODELEAUTO", "NMODELEAUTO");
    ViewMare->ViewMode = vmTable;
    ViewMare->SQL()->SetText("<owner>.V_NMODELEAUTO");
    ViewMare->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    ViewMare->Columns.push_back({"MARCA", "Marca"});
    ViewMare->Columns.push_back({"MODEL", "Model"});
    for (TQlvDBDataViewInfo *v : {ViewMic, ViewMare})
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmModeleAuto(o); });
}

TDBModeleAuto::~TDBModeleAuto() = default;

TQlvDBModule *TDBModeleAuto::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBModeleAuto(AOwner, UseSQLConnection);
}

// For CodMarca 7 the text ends in "where COALESCE(CODMARCIAUTO,0)=7". A model without a make
// counts as 0 and so never matches a chosen make.
String TDBModeleAuto::SqlViewMic() const
{
    return "SELECT * FROM <owner>.V_NMODELEAUTO" +
           (CodMarca > 0 ? " where COALESCE(CODMARCIAUTO,0)=" + IntToStr(CodMarca) : String());
}

void TDBModeleAuto::ModelValidatePost(TObject *, bool &CanPost)
{
    // The || stops at the first failure, so a missing make is reported alone and the model name is
    // tested only once the make passes.
    if (!TestAsInteger(ModelTable->FieldByName("CodMarciAuto"), 0, FaraMarca, nullptr) ||
        !TestAsString(ModelTable->FieldByName("Model"), String(), "Nu ai introdus modelul automobilului ``", nullptr))
        CanPost = false;
}
