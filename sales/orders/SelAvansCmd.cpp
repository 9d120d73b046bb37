// The advance invoices of the partner's other orders, oldest order first.
#include "sales/orders/SelAvansCmd.h"

#include "documents/outputs/IesiriFrmUtil.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Controls.h"

// Shows the advance invoices linked to other orders of one partner and gives back the link code of
// the row picked. CodPart and CodComanda must be set before the form is shown, since DoShow builds
// the query from them. The rows live in Man, which Ds passes to the grid, so the grid's current
// row is also the answer. CodCmdAvansAles has to be read while the form still exists, because the
// destructor frees Man.
TESelAvansCmd *ESelAvansCmd = nullptr;

TESelAvansCmd::TESelAvansCmd(TComponent *AOwner) : TQlvTitleForm(AOwner)
{
    SetName("ESelAvansCmd");
    SetCaption("Preluare facturi avans emise pentru alte comenzi ");
    SetPosition(poMainFormCenter);
    SetClientWidth(520);
    SetClientHeight(300);
    Ds = new TDataSource(this);
    Ds->SetName("Ds");
    Panel1 = new TQlvPaintedPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alBottom);
    Panel1->SetHeight(40);
    Panel2 = new TQlvPaintedPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(this);
    Panel2->SetAlign(alClient);
    BOk = new TQlvTouchButton(this);
    BOk->SetName("BOk");
    BOk->SetParent(Panel1);
    BOk->SetCaption("&Preia factura");
    BOk->SetBounds(300, 6, 120, 28);
    BOk->SetModalResult(mrOk);
    BCancel = new TQlvTouchButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(Panel1);
    BCancel->SetCaption(String());
    BCancel->SetBounds(430, 6, 80, 28);
    BCancel->SetModalResult(mrCancel);
    GAvansCmd = iesirifrm::Grila(this, Panel2, "GAvansCmd", Ds, alClient);
    iesirifrm::Coloane(GAvansCmd, {{"NrCmd", "Nr.Comanda"},
                                   {"DataCmd", "Data comanda"},
                                   {"NrFact", "Nr.Factura "},
                                   {"DataFact", "Data Factura"},
                                   {"ValDoc", "ValDoc"}});
}

TESelAvansCmd::~TESelAvansCmd()
{
    // Ds belongs to the form and is still alive here; the base class destructor comes later.
    QlvTitleFormDestroy(this);
    if (ESelAvansCmd == this)
        ESelAvansCmd = nullptr;
}

void TESelAvansCmd::DoShow()
{
    QlvTitleFormShow(this);
    TQlvTitleForm::DoShow();
}

void TESelAvansCmd::QlvTitleFormShow(TObject *)
{
    if (!Man)
    {
        // Created without an owner, so QlvTitleFormDestroy must delete it. Later shows use the
        // same object again.
        Man = new TQlvDBSQLTable(nullptr);
        Man->SetConnection(Qlv32_MainSQLConnection);
    }
    // Closing first makes a second show read the rows again with the current codes.
    Man->Close();
    Man->SetSQLText("SELECT A.CODCMDAVANS, C.NRDOC AS NRCMD, C.DATADOC AS DATACMD, I.NRDOC AS NRFACT, "
                    "I.DATADOC AS DATAFACT, I.VALDOC FROM <OWNER>.CMDAVANS A JOIN <OWNER>.COMANDA C ON "
                    "C.CODCOMANDA = A.CODCOMANDA JOIN <OWNER>.IESIRI I ON I.CODIES = A.CODIESAVANS WHERE "
                    "A.CODCOMANDA <> " +
                    IntToStr(CodComanda) + " AND C.PARTENER = " + IntToStr(CodPart) +
                    " ORDER BY C.DATADOC, A.CODCMDAVANS");
    Man->Open();
    Ds->SetDataSet(Man);
}

void TESelAvansCmd::QlvTitleFormDestroy(TObject *)
{
    // The grid lets go of the table before it is deleted.
    if (Ds)
        Ds->SetDataSet(nullptr);
    delete Man;
    Man = nullptr;
}

int64_t TESelAvansCmd::CodCmdAvansAles() const
{
    // 0 covers a form not yet shown, a closed query and a partner without such invoices.
    if (!Man || !Man->Active() || Man->IsEmpty())
        return 0;
    return Man->FieldByName("CODCMDAVANS")->AsLargeInt();
}
