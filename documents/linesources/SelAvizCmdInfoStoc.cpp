// The chooser's stock panel follows the current source row, and the grid spreads its free width on resize.
#include "documents/linesources/SelAvizCmd.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/grids/QlvDBGrids.h"
#include "nomenclatures/NUmDB.h"
#include "tools/QlvTools.h"
#include "tools/SelectLimbaUMSec.h"

#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/RichEdit.h"

void TESelAvizCmd::LeagaInfoStoc()
{
    TDataSetNotifyEvent anterior = ViewNesosite->AfterScroll;
    ViewNesosite->AfterScroll = [this, anterior](TDataSet *d)
    {
        if (anterior)
            anterior(d);
        ViewNesositeAfterScroll();
    };
    TNotifyEvent redim = OnResize;
    OnResize = [this, redim](TObject *s)
    {
        if (redim)
            redim(s);
        QlvDBEditFormResize();
    };
}

void TESelAvizCmd::ViewNesositeAfterScroll()
{
    if (!RE || !RE->Visible() || !ViewNesosite->Active() || ViewNesosite->IsEmpty())
        return;
    ScrieInfoStoc();
}

void TESelAvizCmd::ScrieInfoStoc()
{
    // the main unit of the row's unit relation: consumption rows count in the material's, others in the line's
    TField *u = ViewNesosite->FindField(FTipDoc == 24 ? "CodUm1" : "UmSec");
    const String denUM = u ? GetDenUMPrincipala(GetCodUMPrincipala(u->AsLargeInt())) : String();
    String denEchiv;
    double paritEchiv = 0;
    GetInfoStoc(Date(), ViewNesosite->Fields(6)->AsLargeInt(), 0, 1, denUM, RE, denEchiv, paritEchiv, true, true,
                true, true, 0, 0);
}

void TESelAvizCmd::QlvDBEditFormResize()
{
    if (AvizeGrid)
        AvizeGrid->ExpandToGridWidth();
}
