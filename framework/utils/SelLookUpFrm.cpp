#include "framework/utils/SelLookUpFrm.h"

#include "framework/data/QlvAccel.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/grids/QlvDBLookup.h"

#include "platform/vcl/ExtCtrls.h"

std::function<void(int, TQlvDBDataConnection*)> TFrmSelLookUp::ConnectView;

namespace
{
TQlvDBDataConnection* Connection(TFrmSelLookUp* f, const char* name, int tip)
{
    auto* dc = new TQlvDBDataConnection(f);
    dc->SetName(name);
    // only the kind asked for gets its view, when DoLookUp binds it
    dc->AutoConnect = false;
    dc->OnConnect = [dc, tip](TObject*) {
        if (TFrmSelLookUp::ConnectView)
            TFrmSelLookUp::ConnectView(tip, dc);
    };
    return dc;
}
} // namespace

TFrmSelLookUp::TFrmSelLookUp(TComponent* AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("FrmSelLookUp");
    PPart = new TPanel(this);
    PPart->SetName("PPart");
    PPart->SetParent(this);
    PPart->SetAlign(alClient);
    PPart->SetCaption(String());
    bLookUp = new TQlvDBLookup(this);
    bLookUp->SetName("bLookUp");
    bLookUp->SetParent(PPart);
    bLookUp->SetBounds(10, 10, 300, 30);
    bLookUp->SetVisible(false);
    bLookUp->SetLookupShowOptions({lsoShowCaption, lsoShowText, lsoUsePicture});
    DCNArtObj = Connection(this, "DCNArtObj", 1);
    DcPart = Connection(this, "DcPart", 2);
    DcPers = Connection(this, "DcPers", 3);
    DcContract = Connection(this, "DcContract", 4);
    DCAGENDA = Connection(this, "DCAGENDA", 5);
}

TQlvDBDataConnection* TFrmSelLookUp::SourceOf(int aTip) const
{
    switch (aTip)
    {
    case 1:
        return DCNArtObj;
    case 2:
        return DcPart;
    case 3:
        return DcPers;
    case 4:
        return DcContract;
    case 5:
        return DCAGENDA;
    default:
        return nullptr;
    }
}

String TFrmSelLookUp::KeyFieldOf(int aTip)
{
    switch (aTip)
    {
    case 1:
        return "CodObiect";
    case 2:
        return "CodPart";
    case 3:
        return "CodPers";
    case 4:
        return "CodContract";
    case 5:
        return "CodAgenda";
    default:
        return String();
    }
}

void TFrmSelLookUp::DoLookUp()
{
    bLookUp->SetDataSource(DSBaza);
    bLookUp->SetDataField(FieldName);
    bLookUp->SetLookupDisplay(DisplayName);
    bLookUp->SetCaption(FieldName);
    if (TQlvDBDataConnection* dc = SourceOf(Tip))
    {
        if (!dc->DataSet() && dc->OnConnect)
            dc->OnConnect(dc);
        bLookUp->SetLookupSource(dc);
        bLookUp->SetLookupField(KeyFieldOf(Tip));
    }
    bLookUp->SetVisible(true);
    AskForData(bLookUp, FieldName, nullptr);
}
