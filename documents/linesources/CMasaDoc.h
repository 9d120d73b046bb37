#pragma once
// "Detalii masa articole": the mass, volume, specific weight and pallets of the article lines of the document being
// edited, computed when the window is made; a document without article lines shows nothing.

#include "framework/controls/QlvForms.h"

#include <cstdint>
#include <memory>

class TDataSet;
class TDataSource;
class TMemTable;
class TQlvDBGrid;
class TQlvDBTouchButton;
class TQlvPaintedPanel;

class TEMasaDoc : public TQlvTitleForm
{
public:
    // The caller's lines and the positions of its columns: aTipLinie -1 when the lines have no type; aMasa a ready
    // mass column or -1; aUMSec the line's unit, needed when the mass is computed.
    TEMasaDoc(TDataSet *aDocTbl, int32_t aTipLinie, int32_t aCodObiect, int32_t aDenObiect, int32_t aDenUm,
              int32_t aCant, int32_t aParitate, int32_t aMasa, int32_t aUMSec);
    ~TEMasaDoc() override;
    String ClassName() const override { return "TEMasaDoc"; }

    // Shows the window modally when it holds a line.
    void DoMasaDoc();

    TQlvDBGrid *LArtDoc = nullptr;
    TDataSource *DSArt = nullptr;
    TQlvPaintedPanel *lTotal = nullptr;
    TQlvDBTouchButton *BClose = nullptr;

    std::unique_ptr<TMemTable> ds;
    TDataSet *DocTbl = nullptr;
    int32_t FTipLinie = -1, FCodObiect = -1, FDenObiect = -1, FDenUM = -1, FCant = -1, FParitate = -1, FMasa = -1,
            FUmSec = -1;
    double Total = 0, TotalGSP = 0, TotalPaleti = 0, Volum = 0;

    // Mass of a quantity of an article in a unit (packaging mass, else the article's by the parity), its volume
    // likewise; the specific weight of the packaging; the pallet unit's parity (0: none).
    static double GetMasa(int64_t CodObiect, double Cant, double Paritate, int64_t UMSec, double &Volum);
    static double GetGreutSpecifica(int64_t CodObiect, int64_t UMSec);
    static double GetparitatePalet(int64_t CodObiect);

protected:
    void DoShow() override;

private:
    void QlvDBEditFormCreate();
};
