#pragma once
// An offer as it would stand on a pro-forma invoice: private copies of the offer's header and lines with the unit
// price after discount, the totals before and after discount and, for an offer in a foreign currency, the value in
// lei; prints the offer's pro-forma list. The offer's own tables are never written.

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TDataSet;
class TDataSource;
class TDiscountIesObj;
class TDocArticole;
class TField;
class TListProformaOfe;
class TPanel;
class TQlvDBActiveEdit;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvDBMemTable;
class TQlvGlassButton;
class TQlvPaintedPanel;

class TEFakeOfe : public TQlvDBEditForm
{
public:
    // aOferta, aOferta1: the offer's header and lines (not owned, never written)
    TEFakeOfe(TComponent *AOwner, TDataSet *aOferta, TDataSet *aOferta1);
    ~TEFakeOfe() override;
    String ClassName() const override { return "TEFakeOfe"; }

    TDataSet *TOOfe = nullptr, *TOOfe1 = nullptr;
    TQlvDBMemTable *TOfe = nullptr, *TOfe1 = nullptr;
    TDiscountIesObj *DiscObj = nullptr;
    TDocArticole *DocArtObj = nullptr;
    // the last provisional line code handed out
    int32_t CodOferta1 = 0;

    TDataSource *DSOferta = nullptr, *DsOferta1 = nullptr;
    TQlvDBGrid *LArtDoc = nullptr;
    TPanel *PMoneda = nullptr;
    TQlvDBLookup *BtnMoneda = nullptr;
    TQlvDBActiveEdit *RCurs = nullptr;
    TQlvGlassButton *BBanca = nullptr, *BPrint = nullptr, *BClose = nullptr;
    TQlvPaintedPanel *PValoare = nullptr, *PValDiscount = nullptr, *PValDoc = nullptr, *PValDocV = nullptr;

    void PreiaOfe();
    void PreiaOfe1();
    void AplicaDiscountAutomat();
    void DsOferta1DataChange(TObject *Sender, TField *Field);
    // the text colour of a line kind (Selectat: the selected cell of the focused grid)
    static int32_t GetFontColor(const String &TipLinie, bool Selectat);
    void BPrintClick(TObject *Sender);
    void SetCommonInfo() override;
    // whether the offer counts as one in a foreign currency (its panels and the lei column shown)
    bool InValuta() const;

    // the pro-forma list printed (its own printing by default); true when printed
    std::function<bool(TListProformaOfe &Lista)> TiparesteProforma;
    // the version of list 397 asked (CereVerLista by default); false when cancelled
    std::function<bool(TComponent *Sender)> CereVersiune;
    // the unrounded sums of the last totals step, for the callers
    double Brut = 0, Net = 0;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void Resize() override;

private:
    double Curs() const;
    void InitDocArtContext();
    void InitDiscObjContext();
    bool FInCopiere = false, FInDestructie = false;
};

// the open pro-forma dialog of an offer (null when none)
extern TEFakeOfe *EFakeOfe;
