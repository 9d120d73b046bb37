// The transfers data module: its views.
#include "documents/TransfDB.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "tools/QlvTools.h"

#include "platform/db/DataSet.h"

// Builds a module with two query views over the same internal-movements view, both view-only and
// under one permission. DeschideInregistrare runs whatever text the one-record view holds at that
// moment, so the opener sets that text first; Inregistrare then gives the same row to the form.
TTransfDB *TransfDB = nullptr;

namespace
{
TQlvDBDataViewInfo *View(TTransfDB *m, const String &Name, const String &Caption)
{
    auto *v = new TQlvDBDataViewInfo(m);
    v->SetName(Name);
    v->SetCaption(Caption);
    v->PermissionName = "TRANSF";
    v->ViewMode = vmQuery;
    v->SQL()->SetText("SELECT * FROM <OWNER>.V_MISCARI_INTERNE");
    v->SetEditMode({eoView});
    return v;
}
} // namespace

TTransfDB::TTransfDB(TComponent *AOwner, TConnection *UseSQLConnection) : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("TransfDB");
    ViewTransf = View(this, "ViewTransf", "Transferuri");
    V_TRANSF_EDIT_ONE_RECORD = View(this, "V_TRANSF_EDIT_ONE_RECORD", "Transfer");
}

TTransfDB::~TTransfDB() = default;

TDataSet *TTransfDB::DeschideInregistrare()
{
    // Replacing the table frees the previous one, so a dataset pointer kept from an earlier call
    // is no longer valid.
    FInregistrare = std::make_unique<TQlvDBSQLTable>(nullptr);
    FInregistrare->SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    FInregistrare->SetSQLText(V_TRANSF_EDIT_ONE_RECORD->SQL()->Text());
    FInregistrare->Open();
    // Without a row the table stays open but null is returned; Inregistrare tests the same way, so
    // both agree.
    return FInregistrare->IsEmpty() ? nullptr : FInregistrare.get();
}

TDataSet *TTransfDB::Inregistrare() const
{
    return FInregistrare && FInregistrare->Active() && !FInregistrare->IsEmpty() ? FInregistrare.get() : nullptr;
}

TQlvDBModule *TTransfDB::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TTransfDB(AOwner, UseSQLConnection);
}
