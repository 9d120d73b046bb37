#pragma once
// The scan of one material line of an internal production order: its barcode gives the producing section, the
// article and unit to move, the order's references and, typed or scanned with the batch, the quantity; a stock
// document reads them from Man after OK.

#include "framework/controls/QlvForms.h"

#include <memory>

class TCheckBox;
class TDataSource;
class TMemo;
class TMemTable;
class TQlvActiveEdit;
class TQlvDBActiveEdit;
class TQlvGlassButton;

class TEScanRivuVidInterna : public TQlvTitleForm
{
public:
    explicit TEScanRivuVidInterna(TComponent *AOwner);
    ~TEScanRivuVidInterna() override;
    String ClassName() const override { return "TEScanRivuVidInterna"; }

    // the caller builds an input document: a quantity is required
    bool FromNotaPredare = false;
    // one row: CodMaterial, CodGest, TipSerie, Serie, Cant, Rest, CodCmdProdMat, ObsDoc, ObsArticol, NrDoc,
    // CodObiect, CodComanda1, UMSec, DenUM, NrDocLans
    std::unique_ptr<TMemTable> Man;
    TDataSource *DsMan = nullptr;
    TQlvActiveEdit *ECodBare = nullptr;
    TQlvDBActiveEdit *ESerie = nullptr, *ECant = nullptr;
    TCheckBox *CRetur = nullptr;
    TMemo *RivuVidInterna = nullptr;
    TQlvGlassButton *BSalvez = nullptr, *BRenunt = nullptr;

    // The material line of the code typed in ECodBare.
    void GetInfoComandaInterna();
    // A series "batch_quantity" splits into the batch and the quantity.
    void DecodificaSerie();
    // A return counts negative.
    void CReturClick();
    bool CloseQuery() override;

private:
    void PuneCant(double Cant);
};

// The dialog while it is open (the openers create it here and clear it after).
extern TEScanRivuVidInterna *EScanRivuVidInterna;
