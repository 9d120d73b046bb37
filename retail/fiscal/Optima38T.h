#pragma once
// The Optima 38T register through the vendor's OptiKey program of the program folder: the receipt's records in
// "Optima.bon", the line settings in "OptiKey.cfg", the program run to its end and its "Erori.txt" read back.
#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

struct TPLU_38T_RecEmul
{
    String Den; // at most 24 characters
    double Pret = 0;
    double Cant = 0;
    int32_t Dep = 0;
    double Discount = 0;
};

class TOptima_38T_Emulare : public TObject
{
public:
    TOptima_38T_Emulare(int32_t aNrCasa, int32_t aComPort);
    ~TOptima_38T_Emulare() override;
    TOptima_38T_Emulare(const TOptima_38T_Emulare &) = delete;
    TOptima_38T_Emulare &operator=(const TOptima_38T_Emulare &) = delete;

    bool CheckDriver();
    void AddPLURecord(const TPLU_38T_RecEmul &PLURec);
    void AddTotalRecord(double ValTot);
    // False when the program could not be started
    bool ExecuteCommand();
    bool CheckCommandResult();

    int32_t FNrCasa = 0, FComPort = 0;
    TStringList *FData = nullptr;
    double Cash = 0, CEC = 0, Card1 = 0, Card2 = 0, Card3 = 0, Charge = 0;
    String MesajEroare;
};
