// Languages of translated texts.
#include "nomenclatures/NLimbaDB.h"
#include "nomenclatures/GeografieFrm.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

TDBLimba *DBLimba = nullptr;

namespace
{
// The two views share query, rights, table and form, and differ in name and decode table.
// LimbaTable must already exist, because its pointer is read here.
TQlvDBDataViewInfo *View(TDBLimba *m, const String &Name, const String &Decode)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption("Limbi");
    v->Package = "PKG_LIMBA";
    v->PermissionName = "LIMBA";
    v->ViewMode = vmQuery;
    v->InfoDecodeTable = Decode;
    v->SQL()->SetText("SELECT * FROM <OWNER>.NLIMBA");
    v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    v->Columns.push_back({"DENLIMBA", "Denumire limba"});
    v->SetTable(m->LimbaTable);
    v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmLimba(o); });
    return v;
}
} // namespace

TDBLimba::TDBLimba(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBLimba");
    // Built before the rest: the translation tables take it as master and View hands it to both
    // views.
    LimbaTable = new TQlvDBMasterTable(this);
    LimbaTable->SetName("LimbaTable");
    LimbaTable->SetTableName("TMP_NLIMBA");
    LimbaTable->UpdateOptions().KeyFields = "CODLIMBA";
    LimbaTable->SetCachedUpdates(true);
    LimbaTable->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    LimbaTable->OnValidatePost = [this](TObject *s, bool &c) { LimbaTableValidatePost(s, c); };
    LangTrad = new TQlvDBDetailTable(this);
    LangTrad->SetName("LangTrad");
    LangTrad->SetTableName("TMP_NARTOBJTRAD");
    LangTrad->UpdateOptions().KeyFields = "CODNARTOBJTRAD";
    LangTrad->SetCachedUpdates(true);
    LangTrad->SetMasterTable(LimbaTable);
    LangTrad->OnNewRecord = [this](TDataSet *d) { LangTradNewRecord(d); };
    NAtrTRAD = new TQlvDBDetailTable(this);
    NAtrTRAD->SetName("NAtrTRAD");
    NAtrTRAD->SetTableName("TMP_NATRTRAD");
    NAtrTRAD->UpdateOptions().KeyFields = "CODNATRTRAD";
    NAtrTRAD->SetCachedUpdates(true);
    NAtrTRAD->SetMasterTable(LimbaTable);
    DBVLimba = View(this, "DBVLimba", String());
    // Set after the shared helper, so it applies to this view and not to ViewMic.
    DBVLimba->Detailed = true;
    ViewMic = View(this, "ViewMic", "NLIMBA");
}

TDBLimba::~TDBLimba() = default;

TQlvDBModule *TDBLimba::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBLimba(AOwner, UseSQLConnection);
}

void TDBLimba::LimbaTableValidatePost(TObject *, bool &CanPost)
{
    // The result of the name check overwrites CanPost either way. The field is taken by position,
    // so the name has to stay the second column of the working table.
    CanPost = TestAsString(LimbaTable->Fields(1), String(), "Introdu denumire limba!", nullptr);
}

// Ties a new translation to the current language by copying the first column of LimbaTable into
// the third column of the new row. Both are positions, so a change of column order in either
// working table has to be matched here.
void TDBLimba::LangTradNewRecord(TDataSet *d) { d->Fields(2)->SetAsLargeInt(LimbaTable->Fields(0)->AsLargeInt()); }
