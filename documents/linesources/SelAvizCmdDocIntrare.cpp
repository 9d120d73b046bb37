// The receipt a supplier-order reversal takes its lines from: chosen in the input documents' search, anchored at
// the document button, which then names it and opens its lines.
#include "documents/linesources/SelAvizCmd.h"

#include "documents/inputs/IntrariFrm.h"
#include "documents/inputs/NIntrariDB.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBLookup.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

// Lets the user pick a receipt and starts the reversal from it. The search opens under BDoc over a
// view of IntrariDB; a choice reaches ChooseDocIntrare, which fills the button and goes straight
// on to BintrariClick. The module is released on the normal way out and after an exception.
void TESelAvizCmd::BDocClick()
{
    TQlvDBModule::AllocModule(IntrariDB, &TIntrariDB::Make, Qlv32_MainSQLConnection);
    try
    {
        TQlvDBDataViewInfo *v = IntrariDB->VMIC_INTRARI_LA_GRAMADA;
        v->FiltruVid = true;
        v->SetEditClass([](TComponent *o) -> TComponent * { return new TFrmIntrari(o); });
        // The chooser's own address, cut to 30 bits so that it fits a non-negative int, serves as
        // the view's number.
        TDataSet *lista = v->GetView(int(intptr_t(this) & 0x3FFFFFFF));
        if (TQlvDBDataViewProps *p = lista ? GetDataViewProps(lista) : nullptr)
        {
            p->OnChoose = [this](QChar &k, TDataSet *d, bool &c) { ChooseDocIntrare(k, d, c); };
            QChar key(13);
            p->ShowSearch(key, BDoc, -1, -1, -1);
        }
    }
    catch (...)
    {
        TQlvDBModule::ReleaseModule(IntrariDB);
        throw;
    }
    TQlvDBModule::ReleaseModule(IntrariDB);
}

void TESelAvizCmd::ChooseDocIntrare(QChar &, TDataSet *DataSet, bool &CanChoose)
{
    CanChoose = true;
    // The key must be in place before BintrariClick runs, since that method stops on key 0 and
    // queries by it.
    BDoc->SetKeyValue(DataSet->Fields(0)->AsLargeInt());
    BDoc->SetText(DataSet->FieldByName("PrefixDoc")->AsString() + " " + DataSet->FieldByName("NrDoc")->AsString() +
                  "\\" + DataSet->FieldByName("DataDoc")->AsString());
    BintrariClick();
}
