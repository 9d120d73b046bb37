// The window of one transfer document.
#include "documents/FrmTransf.h"
#include "documents/TransfDB.h"
#include "tools/QlvTools.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

// The factory returns a plain component pointer, so code that opens records needs no knowledge of
// the window's class.
TComponent *CreateFrmTransf(TComponent *Owner)
{
    return new TFrmTransf(Owner);
}

// The controls are built first and filled afterwards from the record on which the view of the
// global TransfDB stands. Without a module or a current record the constructor stops halfway: the
// window has empty labels and a grid with no dataset, and FLinii stays null.
TFrmTransf::TFrmTransf(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmTransf");
    SetBounds(100, 100, 640, 420);
    PAntet = new TPanel(this);
    PAntet->SetName("PAntet");
    PAntet->SetParent(this);
    PAntet->SetAlign(alTop);
    PAntet->SetHeight(52);
    PAntet->SetCaption(String());
    LDocument = new TLabel(this);
    LDocument->SetName("LDocument");
    LDocument->SetParent(PAntet);
    LDocument->SetBounds(8, 6, 600, 18);
    LValoare = new TLabel(this);
    LValoare->SetName("LValoare");
    LValoare->SetParent(PAntet);
    LValoare->SetBounds(8, 28, 600, 18);
    PJos = new TPanel(this);
    PJos->SetName("PJos");
    PJos->SetParent(this);
    PJos->SetAlign(alBottom);
    PJos->SetHeight(34);
    PJos->SetCaption(String());
    BClose = new TQlvGlassButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(PJos);
    BClose->SetCaption("I&esire");
    BClose->SetBounds(540, 4, 90, 26);
    BClose->OnClick = [this](TObject *) { SetModalResult(mrOk); };
    DsLinii = new TDataSource(this);
    GridLinii = new TQlvDBGrid(this);
    GridLinii->SetName("GridLinii");
    GridLinii->SetParent(this);
    GridLinii->SetAlign(alClient);
    GridLinii->SetReadOnly(true);
    GridLinii->SetDataSource(DsLinii);
    // The field names must match the columns and aliases of the SELECT below, VALOARE included,
    // since the grid binds to them by name.
    for (auto [camp, titlu] : {std::pair{"DENUMIRE", "Articol"}, std::pair{"CANT", "Cantitate"},
                               std::pair{"PRET", "Pret"}, std::pair{"VALOARE", "Valoare"}})
    {
        TColumn *c = GridLinii->Columns()->Add();
        c->SetFieldName(camp);
        c->Title()->SetCaption(titlu);
    }

    // the record the view stands on
    TTransfDB *m = TransfDB;
    TDataSet *v = m ? m->Inregistrare() : nullptr;
    if (!v)
        return;
    SetCaption(m->ViewTransf->Caption());
    const int64_t cod = v->FieldByName("CODTRANSF")->AsLargeInt();
    // The series may be empty, which would leave two spaces in a row; simplified folds them, so
    // "AB", "" and "15" give "AB 15".
    LDocument->SetCaption((v->FieldByName("PREFIXDOC")->AsString() + " " + v->FieldByName("SERIADOC")->AsString() +
                           " " + v->FieldByName("NRDOC")->AsString())
                              .simplified() +
                          " / " + FormatDateTime("dd.mm.yyyy", v->FieldByName("DATADOC")->AsDateTime()) + " - " +
                          v->FieldByName("DEN_SUBUNIT")->AsString());
    LValoare->SetCaption("Valoare: " + FormatFloat("0.00", v->FieldByName("VALDOC")->AsFloat()));
    // Created without an owner because the unique_ptr alone deletes it; an owner would delete it a
    // second time.
    FLinii = std::make_unique<TQlvDBSQLTable>(nullptr);
    FLinii->SetConnection(NVLConnection(dynamic_cast<TQlvSQLConnection *>(m->SQLConnection())));
    // VALOARE is calculated per line, so 3 pieces at 2.50 show 7.50. The inner join drops a line
    // whose CODOBIECT has no row in NARTOBJ.
    FLinii->SetSQLText("SELECT O.DENUMIRE, L.CANT, L.PRET, L.CANT * L.PRET AS VALOARE FROM <OWNER>.TRANSF1 L JOIN "
                       "<OWNER>.NARTOBJ O ON O.CODOBIECT = L.CODOBIECT WHERE L.CODTRANSF = " +
                       IntToStr(cod) + " ORDER BY L.NRCRT");
    FLinii->Open();
    DsLinii->SetDataSet(FLinii.get());
}

TFrmTransf::~TFrmTransf()
{
    // FLinii is destroyed right after this body, but DsLinii only later, with the components the
    // form owns; detaching keeps the source from pointing at a deleted dataset.
    if (DsLinii)
        DsLinii->SetDataSet(nullptr);
}
