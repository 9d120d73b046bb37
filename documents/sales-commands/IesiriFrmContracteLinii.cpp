// The sales window's lines taken from contracts (the expiry warning, the contract line and number, the contract's
// fixed amount as a value discount line, the line's billable taxes) and the grid of the off-invoice discounts
// promised to the partner on the payment tab.
#include "documents/outputs/IesiriFrm.h"
#include "documents/outputs/IesiriFrmUtil.h"

#include "documents/inputs/IntrariFrmUtil.h"
#include "documents/outputs/IesiriCols.h"
#include "documents/outputs/NIesiriDB.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ComCtrls.h"
#include "pricing/DiscUnit.h"
#include "tools/QlvToolsDocArticole.h"

using iesirifrm::In;
using intrarifrm::Edit;
using intrarifrm::TGarda;

void TFrmIesiri::AfterLinieContractImportata(TDataSet *Sursa)
{
    TDataSet *h = Antet(), *l = Linii();
    Edit(h);
    iesirifrm::ScrieNr(h, "ScadenteSetateManual", 0);
    if (!Sursa || Sursa->IsEmpty())
        return;
    TField *stop = Sursa->FindField("DataStop");
    if (stop && !stop->IsNull())
    {
        const double zile = stop->AsDateTime().Value() - h->Fields(fIESIRI_Datadoc)->AsDateTime().Value();
        if (double(Constanta("ZileExpContrC")) > zile)
            MultiLangMsgDlg(Format("Contractul expira la data de %s",
                                   {FormatDateTime("dd.mm.yyyy", stop->AsDateTime())}),
                            String(), mtWarning, taCenter, {mbOK}, mbOK, 0);
    }
    Edit(l);
    if (TField *c = Sursa->FindField("CodContract1"))
        l->Fields(fIESIRI1_Codcontract1)->SetAsLargeInt(c->AsLargeInt());
    // the line keeps the contract's number as a number, as the contract prices write it
    if (TField *nr = Sursa->FindField("NrDoc"); nr && l->FindField("Contract"))
    {
        int64_t n = 0;
        TryStrToInt64(Trim(nr->AsString()), n);
        iesirifrm::ScrieNr(l, "Contract", double(n));
    }
    TField *suma = Sursa->FindField("SumaFixa");
    if (suma && suma->AsFloat() != 0 && DiscObj)
    {
        // the contract line is posted before its discount line is appended, then the chooser goes on from it
        intrarifrm::Post(l);
        const int64_t linie = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
        {
            // the sum is the line's value as it stands, not a share of the group to recompute
            TGarda g(DiscObj->inProcess);
            DiscObj->AdaugaLinieDiscountValoric(QChar('G'), suma->AsFloat());
        }
        l->Locate("CodIes1", Variant(static_cast<long long>(linie)), {});
    }
    if (DocArtObj)
        DocArtObj->CheckTaxeFacturabile(false);
}

// ---- the off-invoice discounts grid ----

void TFrmIesiri::CreeazaGridDisc()
{
    gridDisc = iesirifrm::Grila(this, TbPlata, "gridDisc", DSIesDisc, alBottom);
    gridDisc->SetHeight(110);
    if (auto *c = dynamic_cast<TQlvDBColumn *>(AdaugaColoana(gridDisc, "CODCATEGDISC", "Discount off invoice promis", 220)))
    {
        c->SetLookupSource(DCDiscount);
        c->SetLookupField("CODCRITERIU");
        c->SetLookupDisplay("DENCRITERIU");
    }
    AdaugaColoana(gridDisc, "procent", "%", 60);
    AdaugaColoana(gridDisc, "DenObiect", "Articol", 220);
    gridDisc->SetVisible(false);
}

void TFrmIesiri::ArataGridDisc()
{
    TDataSet *h = Antet();
    const bool vizibil = In(TipDoc(), {19, 26}) && h && h->Fields(fIESIRI_Tipfactura)->AsLargeInt() != 5;
    if (gridDisc)
        gridDisc->SetVisible(vizibil);
    if (BGridDisc)
        BGridDisc->SetVisible(vizibil);
    // the criteria's names are shown as soon as the grid is
    if (vizibil && DCDiscount)
        DCDiscount->EnsureConnected();
}
