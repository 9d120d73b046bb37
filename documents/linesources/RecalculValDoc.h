#pragma once
// Recomputes the values and VAT of an output document's lines, its discount lines and its totals from each line's
// list price, quantity, markup, discount, VAT rate and rounding code, as if the lines were entered again. It works on
// in-memory copies of the header and lines (in the column order of the output working tables), where the line and
// discount engines run their usual field-change logic; the caller's datasets are only read. The caller copies back
// what changed (RecalculeazaValoriDocIes does it the usual way).

#include "platform/rtl/Classes.h"

#include <cstdint>

class TDataSet;
class TField;
class TQlvDBMemTable;
class TQlvDBDataSource;
class TDocArticole;
class TDiscountIesObj;

class TRecalculValDocIes : public TObject
{
public:
    TRecalculValDocIes(TDataSet *aMaster, TDataSet *aDetail, int32_t aTipDoc);
    ~TRecalculValDocIes() override;

    // Copies the lines into the working copy, which recomputes them; the results stay in FMaster and FDetail.
    void ProcessDoc();

    void DetailAfterScroll();
    void DsDetailDataChange(TObject *Sender, TField *Field);
    // VAT of a VAT-inclusive value, for the document types whose prices include it.
    void CalculeazaTVA(double Valoare, double ProcTVA, double &TVA);

    TQlvDBMemTable *FMaster = nullptr;
    TQlvDBMemTable *FDetail = nullptr;
    TDataSet *FVevozaMaster = nullptr;
    TDataSet *FVevozaDetail = nullptr;
    int32_t FTipDoc = 0;
    TQlvDBDataSource *FDsDetail = nullptr;
    TDocArticole *DocArtObj = nullptr;
    TDiscountIesObj *DiscObj = nullptr;

    // Column positions in the copies (-1: the working table has no such column).
    int32_t hTipDoc = -1, hPartener = -1, hValDoc = -1, hTVADoc = -1, hValDiscount = -1, hTVADiscount = -1,
            hTipTVA = -1, hTipTranzactie = -1, hCustodie = -1;
    int32_t lCodIes1 = -1, lTiplinie = -1, lUMSec = -1, lContServ = -1, lCodObiect = -1, lPretOrig = -1, lPU = -1,
            lCant = -1, lTVA = -1, lAdDim = -1, lProcDisc = -1, lCoefDiscMaj = -1, lContDiscount = -1,
            lCodCriteriu = -1, lZile = -1, lDenObiect = -1, lDenUM = -1, lValoare = -1, lParitate = -1, lProcTVA = -1,
            lSimbolContServ = -1, lCodAccize = -1, lCodTaxa1 = -1, lCodTaxa2 = -1, lCodTVA = -1, lCodClasa = -1,
            lRotunjire = -1;

private:
    void Elibereaza();
    bool DocumentFaraTVA() const;
    bool ConditieCamp(TField *Field) const;
    TField *L(int32_t Pos) const;
    double NrH(int32_t Pos) const;
};

// The whole recalculation of an output document the way its callers run it: the pending line edit posted, the
// copies recomputed, then only the header totals and the lines' Valoare, TVA and CoefDiscMaj that differ written
// back. True when anything was written.
bool RecalculeazaValoriDocIes(TDataSet *Master, TDataSet *Detail, int32_t TipDoc);
