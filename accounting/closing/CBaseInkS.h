#pragma once
// The closing of accounts as it falls on one subunit up to a limit date, for the subunit's lists: no journal entry
// is made; the closing amounts become turnovers in two layers, the carried-in part (TMP_RULAJ_PREC) and the month
// (TMP_RULAJ), which the server merges into the subunit's turnovers.

#include "accounting/closing/CBaseInk.h"

#include <cstdint>
#include <memory>

class TQlvSQLConnection;

class TToolsInkidSubunit final : public TToolsInkid
{
public:
    explicit TToolsInkidSubunit(TKConst *aKConst);
    ~TToolsInkidSubunit() override;

    void BindCursors() override;
    void InitializareRulajPreced(TContRec &Cont) override;

    bool MakeJurnRecs(TDataSet *aErrTable, TWinControl *aCtrl1, TWinControl *aCtrl2, TWinControl *aCtrl3,
                      int64_t aSubunit);
    bool DoJurnInkidere(int Caz);
    // A closing amount of the month layer, and one of the carried-in layer.
    bool PutInBookX(TContRec &X, TContRec &Y, TContNestObj *D, TContNestObj *C, double Val, double ValV,
                    rFiscIFRS rTip);
    bool PutInBookY(TContRec &X, TContRec &Y, TContNestObj *D, TContNestObj *C, double Val, double ValV,
                    rFiscIFRS rTip);
    bool SolveRulaj();

    TJurnBuf InkCollPrec;
    std::unique_ptr<TQlvDBSQLTable> TmpRulajPrec;
    TDataSet *RulajP = nullptr;
    uint16_t Year = 0, Month = 0;

private:
    bool ContValidS(const String &SimbolInchidere, int64_t Cod);
    bool Inregistreaza(int Caz, TContRec &X, TContRec &Y, TContNestObj *D, TContNestObj *C, double Val, double ValV,
                       rFiscIFRS rTip);
    void InchidereK(int Caz);
    void Sincronizare(int Caz);
    void InchidereSold(int Caz);
};

// The subunit's closing up to DataLimita merged into its turnovers (TMP_NCONTRUL); aSubunitate -1 is the session's.
void Make_Inchidere_Conturi_Subunit(TQlvSQLConnection *FConnection, bool Direct, TDataSet *aErrTable,
                                    TWinControl *aCtrl1, TWinControl *aCtrl2, TWinControl *aCtrl3,
                                    const String &DataLimita, int64_t aSubunitate, int32_t FaraRulaj);
