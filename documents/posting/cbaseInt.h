#pragma once
// The posting object of input documents: walks the saved document's lines, reads each line's source values and
// each receipt or delivery position's destination and stock values, and posts stock lines position by position.
// The output and transfer engines derive from it and replace the routines their families post otherwise.

#include "documents/posting/cBaseSold.h"

#include <cstdint>
#include <vector>

class TToolsIntr : public TToolsSold
{
public:
    TToolsIntr(int32_t aIOConst, TQlvDBModule *aDBModule, TRefacJurnCursors *RefacereObj, TKConst *aKConst)
        : TToolsSold(aIOConst, aDBModule, RefacereObj, aKConst)
    {
    }

    void ZeroInitialSursa() override;

    // ---- slots this class introduces ----
    virtual bool GetStocValues(TDocsKind Tip);
    virtual bool DoFacturaLaAviz();
    virtual bool DoLinieDiscount();
    virtual bool DoTaxeDVI();
    virtual bool DoLinieServiciu();
    virtual bool DoLinieAvans();
    virtual bool DoLinieGarantie();
    virtual bool DoLinieStoc();
    virtual bool DoJurnStoc(TDocsKind Tip);
    // The whole document; true when its journal is complete or there is nothing to post. Flag is not used.
    virtual bool MakeJurnRecs(TDataSet *ErrTable, bool Flag);
    virtual void GetSursaValues();
    virtual void GetDestValues(TDocsKind Tip);
    // The value part of the current non-stock line; the out arguments get the partner-configuration positions of an
    // advance and of a guarantee account.
    bool GetServValues(int32_t &CorespContAvans, int32_t &CorespContGarantie);
    bool GetServValues();

    // ---- fields, in declaration order ----
    bool SpecProduse9 = false;
    double VDiscLinie = 0, VTVADiscLinie = 0;
    int32_t DTableEsteClasa8 = 0;
    double CURSFACTAsteptare = 1;
    double ValTVANeded = 0, ValTVAChelt = 0;
    bool CentruCostTVANeded = false;
    int64_t CentruCostBuff = 0;

protected:
    // The customs postings of a customs import's stock position.
    virtual bool DoDVI();
    // The weights of the lines a discount line spreads over: the earlier lines, after the last group discount for
    // a group discount.
    std::vector<TPondereRec *> Fereastra(TMyColl *Coll, double &Total) const;
    bool ConstantaPusa(TConstObj *k) const { return k && k->AsInteger() == 1; }

private:
    bool Posteaza();
    // A line column read by its name in the working table, else at its position.
    double ValCamp(const char *Nume, int Col) const;
    bool DoProvizion();
    bool DoCorectieNIRRosu(TContNestObj *Cont);
    bool PutInBookChelt(TContNestObj *X, TContNestObj *D, TContNestObj *C, double V);
    bool DoRegular();
    bool DoMaterial();
    bool DoPredare();
    // Finds the hand-over line's cost centre; Salveaza also stores it on the saved line.
    bool CheckCentreCostNP(bool Salveaza);
    // The reference price of the stock record, after the customs commission of a customs import.
    bool PretReferinta(double &R);
    // The exchange difference of a delivery-note line against the rate of the invoice that awaited its goods.
    double DifCursAsteptare() const;
    // A record on the engine's management unit, no subunit and no rate date.
    bool Pune(TContNestObj *D, TContNestObj *C, double V);
    // A non-deductible VAT record, on the VAT account's cost centre when the firm asks for it.
    bool PuneNeded(TContNestObj *D, TContNestObj *C, double V);
    bool EsteCont999(TContNestObj *n);
    bool DoAcciza();
    void MakeDiscount();
    // The line at the advance's own rate: the exchange difference against the document's rate.
    void DifCursAvans();
    bool PutInBookX(int Fel, TContNestObj *D, TContNestObj *C, double V, TContNestObj *D1, TContNestObj *C1, double V1);
    // ---- discount lines ----
    bool PutInBookX(int Fel, TContNestObj *D, TContNestObj *C, double V, int Fel1, TContNestObj *D1,
                    TContNestObj *C1, double V1);
    bool PutInBooka(bool PeDoc, int Fel, const TContNestRec &D, const TContNestRec &C, double V, int64_t aGest);
    bool PePereche(int Fel, const TContNestRec &D, const TContNestRec &C, double V, int64_t aGest);
    bool DoClasa9Disc(int Fel, double V, int64_t aGest);
    // ---- invoices for delivery notes and customs imports ----
    // The line at its delivery note's rate and the differences against the invoice; false on a refused discount.
    bool ValoriAviz();
    double GetCursAE(double Curs, int64_t CodLinieAviz);
    // Completes the link row from its delivery note's line: subunit, quantity, VAT (and VAT type for outputs).
    void GetSubunitAviz(int64_t CodLinieAviz);
    // The input document's partner has no VAT code (its fiscal code does not begin with "RO"); asked once.
    bool IsPartFaraTVA();
    int32_t PartFaraTVA = -1; // -1 not asked yet, 0 no, 1 yes
    bool DoAvizSplit(bool Split);
    // The VAT of a line kept on its account or moved to expense; Rata takes the leasing-instalment account.
    bool TVANededLinie(TContNestObj *Art, bool Rata);
    bool DifCursAvansInreg(TContNestObj *Art);
    int EsteCheltX = -1; // the expense decision of PutInBookChelt for the current position, -1 not yet taken
};
