// The order window's last pieces: a line's contract line chosen from its cell button, the resolved mark of the
// reservation lines, and the automatic reservation of a client order's lines before a save.
#include "sales/orders/ComandFrm.h"

#include "sales/orders/NComandDB.h"
#include "sales/orders/ComandFrmCampuri.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/NProiectSecDB.h"
#include "session/ConstGlobals.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/DBGrids.h"

using comandfrm::Cod;

void TFrmComenzi::LeagaCompletari()
{
    // 0 not yet on stock positions, 1 resolved
    if (TQlvDBColumn *c = LLivrTot->GetColumnByFieldName("StocRezolvat"); c && c->PickList()->Count() == 0)
    {
        c->PickList()->Add("0==..?");
        c->PickList()->Add(QString("1==") + QChar(0x2714));
        c->SetTranslateValue(true);
        c->SetButtonStyle(TColumnButtonStyle::cbsEllipsis);
    }
    if (!RezervaAutomat)
        RezervaAutomat = [this] { RezervaAutomatLinii(); };
}

void TFrmComenzi::RezervaAutomatLinii()
{
    GCmdRezColumns4TitleButtonClick(nullptr);
    BPrelAutClick(nullptr);
}

void TFrmComenzi::AlegeContractLinie(TControl *Ancora)
{
    TDataSet *l = Linii();
    const int64_t part = HI("Partener");
    if (part == 0 || !l->Active() || !l->FindField("CodContract1"))
        return;
    if (!DCContr)
    {
        DCContr = new TQlvDBDataConnection(this);
        DCContr->SetName("DCContr");
        DCContr->AutoConnect = false;
        TQlvDBDataConnection *dc = DCContr;
        DCContr->OnConnect = [dc](TObject *)
        {
            if (dc->DataSet())
                return;
            TQlvDBModule::AllocModule(ProiectSecDB, &TProiectSecDB::Make, Qlv32_MainSQLConnection);
            dc->SetDataSet(ProiectSecDB->VLiniiContrF->GetView(0));
        };
    }
    DCContr->EnsureConnected();
    if (!ProiectSecDB)
        return;
    // the partner's contract lines of the line's article valid at the order's date
    ProiectSecDB->SetTipDoc(TipDoc());
    ProiectSecDB->SetCodPart(part);
    ProiectSecDB->SetCodObiect(Cod(l, "CodObiect"));
    ProiectSecDB->SetDataRef(H("DataDoc")->AsDateTime());
    TDataSet *v = DCContr->DataSet();
    v->Close();
    v->Open();
    TDataSet *ales = CautaInConexiune(DCContr, Ancora, Cod(l, "CodContract1"));
    if (!ales)
        return;
    intrarifrm::Edit(l);
    l->FieldByName("CodContract1")->SetAsLargeInt(ales->FieldByName("CODCONTRACT1")->AsLargeInt());
    // the lines carry the contract's number only where their view has it
    if (TField *nr = l->FindField("Contract"))
        nr->SetValue(ales->FieldByName("NrDoc")->Value());
    l->Post();
}
