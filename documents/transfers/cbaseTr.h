#pragma once
// The posting object of internal movements: transfer notes (type 12) and price-change notes (type 13). For every
// receipt line of the document it values the delivered stock position (the source) and the received one (the
// destination) and records the entries between the accounts of their two accounting types.

#include "documents/posting/cbaseIes.h"

#include <cstdint>

class TToolsTransf : public TToolsIes
{
public:
    // Over the transfer data module (aDBModule) or over the cursors of a journal rebuild (RefacereObj); aIOConst 2.
    TToolsTransf(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst)
        : TToolsIes(aIOConst, aDBModule, RefacereObj, aKConst)
    {
    }

    void ZeroInitialSursa() override;
    bool PerformEndRecord() override;
    bool DoLinieStoc() override;
    bool DoJurnStoc(TDocsKind Tip) override;
    bool MakeJurnRecs(TDataSet *ErrTable, bool Flag) override;
    // With dkIesiri the source values of the current receipt line, with any other kind its destination values.
    void GetDestValues(TDocsKind Tip) override;

    // Accumulated depreciation taken over by a received fixed asset: that of the card starting in the working month
    // when the receipt line takes exactly one unit, else 0.
    double GetAmortizarecu_Nir1MF1(int64_t CodNirStoc);
    bool PreiaDateIntrarePeContIntermediar();
    bool CalculeazaValoriIesire();

private:
    bool Posteaza();
    bool EsteTransfer() const { return TipDoc == 12; }
    // The weighted-average check of a transfer into a type managed otherwise (firm constant "TRANSFPMP").
    bool VerificaPMP();
    void NesturiDestinatie();
    void NesturiSursa();
    // A record on the line's management unit, no subunit, at the receipt's rate date.
    bool Pr(const TContNestRec &D, const TContNestRec &C, double V);
    bool EsteRezultat(const TContNestRec &Cont);
    bool DoReeval();
    bool DoReevalUnder();
    // The class-9 correction of a hand-over of products; without any cost centre it records nothing.
    bool Corectie9Predare(double V);
    // The provision difference of a price-change note.
    bool RezolvaProvizion();
    int64_t ContLinie() const;
};
