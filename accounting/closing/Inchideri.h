#pragma once
// The month-end closing of a firm: the server's closing steps in their fixed order after the server session's
// months are set, the fixed-asset and advance journals rebuilt and saved, the coherence checks and the automatic
// closing of accounts; and the refresh of carried-forward balances over the months open beyond the current month.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TComponent;
class TDataSet;
class TWinControl;

class TInchideri
{
public:
    void SetLuniOnServer(int32_t An, int32_t Luna);
    void DoInchidere();
    void DoRefacereSolduriStocuri();
    void DoRefacereConturi(int32_t An, int32_t Luna);
    void DoRefacereStocuriLaMoment();
    void DoPrelungireContrAbon();
    void CheckVanzariMijloaceFixe();
    void Check_Coerenta_Sold_Analitice();
    void Check_Coerenta_Repartiz_sold();
    void RefacereJurnalMifix();
    void RefacereJurnalCheltAvans(int32_t isVenit);
    bool BalantaOk(const String &AnLuna);
    void Make_Inchidere_Conturi(TDataSet *aErrTable, TWinControl *aCtrl1, TWinControl *aCtrl2, TWinControl *aCtrl3);
    void InchideriSqlFinished(TComponent *Sender, int32_t Result, const String &ProcName);

    void Make_Sold_CasaBanca();
    void Make_Sold_Pers();
    void Make_Sold_Pers_sub();
    void Make_Sold_Part();
    void Make_Sold_Part_Sub();
    void Make_Rest_ObligPIF();
    void Make_Stoc_Luna();
    void Make_StocVal_Luna();
    void Make_PMP_Luna();
    void Make_Mifix();
    void Make_CheltAvans();
    void Make_AvizInt_Luna();
    void Make_Comanda1_Luna();
    void Make_AvizIes_Luna();
    void Make_Rulaje_NCont();

    int32_t FAnPrec = 0;
    int32_t FLunaPrec = 0;

private:
    // The month's fixed-asset (36), prepaid-expense (52) or advance-income (106) journal rebuilt and saved.
    void RefacereSiSalvare(int32_t TipDoc);
};

// The cash and bank balances, and the partner balances, of the months open beyond the current month.
void ActualizPrecedenteTrezor(TWinControl *aCtrl);
void ActualizPrecedentePart(TWinControl *aCtrl);
