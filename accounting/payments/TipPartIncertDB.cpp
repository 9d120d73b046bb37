// Uncertain-client types: the save and delete rules and the two views.
#include "accounting/payments/TipPartIncertDB.h"

#include "tools/QlvTools.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

// Builds the data module for uncertain-client types: one master table with two views bound to it,
// and the rules that guard saving and deleting. A save passes through the table's OnValidatePost,
// which refuses a record with an empty client type. A delete passes through BeforeNetDelete, which
// counts the compensations naming the record and stops with a message when the count is too high.
// The rules hang on the table and not on a view, so both views share them.
TDBTipPartIncert *DBTipPartIncert = nullptr;

TDBTipPartIncert::TDBTipPartIncert(TComponent *AOwner, TConnection *UseSQLConnection)
    : TQlvDBModule(AOwner, UseSQLConnection)
{
    SetName("DBTipPartIncert");
    TipPartIncert = new TQlvDBMasterTable(this);
    TipPartIncert->SetName("TipPartIncert");
    TipPartIncert->SetTableName("TMP_TIPPARTINCERT");
    TipPartIncert->UpdateOptions().KeyFields = "CODTIPPARTINCERT";
    TipPartIncert->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
    TipPartIncert->OnValidatePost = [this](TObject *s, bool &c) { TipPartIncertValidatePost(s, c); };
    TipPartIncert->BeforeNetDelete = [this](TObject *s) { TipPartIncertBeforeNetDelete(s); };
    // One builder serves both views, so they differ only in name; a caption, right or column
    // changed here changes in both.
    auto view = [this](const char *Nume)
    {
        auto *v = new TQlvDBDataViewInfo(this);
        v->SetName(Nume);
        v->SetCaption("Tipuri clienti incerti");
        v->Package = "PKG_TIPPARTINCERT";
        v->PermissionName = "TIPINCERT";
        v->ViewMode = vmTable;
        v->SQL()->SetText("<OWNER>.TIPPARTINCERT");
        v->SetEditMode({eoAdd, eoView, eoEdit, eoDelete});
        v->SetTable(TipPartIncert);
        v->Columns.push_back({"TIPCLIENT", "Tip client"});
        v->Columns.push_back({"TIPIMPOZITARE", "Tip impozitare"});
        return v;
    };
    ViewMic = view("ViewMic");
    ViewMare = view("ViewMare");
}

TQlvDBModule *TDBTipPartIncert::Make(TComponent *AOwner, TConnection *UseSQLConnection)
{
    return new TDBTipPartIncert(AOwner, UseSQLConnection);
}

void TDBTipPartIncert::TipPartIncertValidatePost(TObject *, bool &CanPost)
{
    // CanPost is only ever lowered here, so a refusal already set by the caller stays in force.
    if (!TestAsString(TipPartIncert->FieldByName("TIPCLIENT"), String(), "Introdu tip client", nullptr))
        CanPost = false;
}

int64_t TDBTipPartIncert::ExistaReferinte(int64_t Cod)
{
    // The query has no owner and lives on the stack, so it goes away on return, also when Open
    // throws.
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(SQLConnection())));
    q.SetSQLText("SELECT COUNT(*) AS NR FROM <OWNER>.COMPENS WHERE CODTIPPARTINCERT = " + IntToStr(Cod));
    q.Open();
    return q.FieldByName("NR")->AsLargeInt();
}

void TDBTipPartIncert::TipPartIncertBeforeNetDelete(TObject *)
{
    // one referring compensation does not hold the delete back
    if (ExistaReferinte(TipPartIncert->MasterRecord()) > 1)
    {
        qlvdata::ShowMessage("Exista referinte la aceasta inregistrare", String(), qlvdata::TMsgDlgKind::Error);
        // Abort leaves by an exception, which is what stops the delete; the message has to be
        // shown before it.
        Abort();
    }
}
