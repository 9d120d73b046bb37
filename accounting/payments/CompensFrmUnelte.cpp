// The compensation window's commands around the document: its printout, the wizard, the crash copy, the tools.
#include "accounting/payments/CompensFrm.h"

#include "accounting/notes/TaxDecl.h"
#include "accounting/payments/ListCompensDoc.h"
#include "accounting/treasury/CCmpBase.h"
#include "accounting/treasury/NCompensDB.h"
#include "crm/NMesajeDB.h"
#include "documents/QlvDBDocObj.h"
#include "lists/ListUtils.h"
#include "session/NConstDB.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/DocsBackUp.h"

#include "platform/db/Fields.h"
#include "platform/vcl/Forms.h"

// The tax-declaration codes of the current compensation (document type 28).
void TFrmCompens::bTaxDeclClick(TObject *)
{
    // Without the data module, or with the table closed or empty, h fails the test below and the
    // click does nothing.
    TDataSet *h = CompensDB ? CompensDB->CompensTable : nullptr;
    if (h && h->Active() && !h->IsEmpty())
        DoTaxDecl(28, h->Fields(fCOMPENS_CodCompens)->AsLargeInt());
}

void TFrmCompens::BPrintClick(TObject *)
{
    // The tests run left to right, so the table is touched only once the module exists. 106 is the
    // Id TListCompensDoc gives itself, so the version picked here belongs to the list that is
    // printed; a false answer prints nothing.
    if (!CompensDB || !CompensDB->CompensTable->Active() ||
        !CereVerLista(106, BPrint, false, "Versiuni posibile", true))
        return;
    TListCompensDoc l(CompensDB->CompensTable->Fields(fCOMPENS_CodCompens)->AsLargeInt(), this, false, nullptr);
    bool listat = false;
    l.DoListare(listat);
}

void TFrmCompens::BWizClick(TObject *)
{
    if (CompensDB && CompensDB->Accelerator)
        CompensDB->Accelerator->StartWizard();
}

void TFrmCompens::SalvareDateClick(TObject *)
{
    // Editare is asked before the module or table is read; a refusal leaves the stored copy as it
    // was.
    if (!Editare())
        return;
    TDocBackUp b(CompensDB, 28, CompensDB->CompensTable->Fields(fCOMPENS_CodCompens)->AsLargeInt(), String(), true);
    b.SaveToBackUp("CompensTable");
}

void TFrmCompens::RestaurareClick(TObject *)
{
    if (!Editare())
        return;
    // Type 28, the document code and the name CompensTable match those in SalvareDateClick. Change
    // them in both places, or the restore looks for another copy.
    TDocBackUp b(CompensDB, 28, CompensDB->CompensTable->Fields(fCOMPENS_CodCompens)->AsLargeInt(), String(), true);
    b.LoadFromBackUp("CompensTable");
}

void TFrmCompens::Constante1Click(TObject *)
{
    // The connection is made on the first click, owned by the form and kept in DCConst for later
    // ones.
    if (!DCConst)
    {
        DCConst = new TQlvDBDataConnection(this);
        DCConst->SetName("DCConst");
        DCConst->AutoConnect = false;
        DocConstConnect(this, DCConst);
    }
    TQlvDBDataViewProps *p = DCConst->Props();
    if (!p)
        return;
    TDataSet *v = DCConst->DataSet();
    if (v && !v->Active())
        v->Open();
    // 13 is the carriage return, held in a named variable to be passed as the key.
    QChar key(13);
    p->ShowSearch(key, BMaketa, -1, -1, -1);
}

void TFrmCompens::Mesagerie1Click(TObject *) { MessageFrm.MesajModal(String()); }

void TFrmCompens::ViewTablesClick(TObject *)
{
    TFormViewTables v(nullptr);
    v.InitTables(CompensDB);
    v.ShowModal();
}

void TFrmCompens::QlvDBEditFormDestroy()
{
    // the accelerator and the message hook go with the window that made them
    if (CompensDB && CompensDB->Accelerator)
    {
        // The pointer is cleared after the delete because BWizClick tests it before starting the
        // wizard.
        delete CompensDB->Accelerator;
        CompensDB->Accelerator = nullptr;
        if (Application)
            Application->OnMessage = nullptr;
    }
}
