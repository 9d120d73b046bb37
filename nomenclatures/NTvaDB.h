#pragma once
// VAT types: their monthly descriptions (percentage and the deductible, collected and non-chargeable VAT
// accounts), the browse and lookup views, and the percentage of a VAT type in a month.

#include "nomenclatures/ConfigLunaDB.h"

class TQlvSQLConnection;
class TCanvas;

class TDBTva : public TConfigLunaDB
{
public:
    TDBTva(TComponent *AOwner, TConnection *UseSQLConnection);
    static TQlvDBModule *Make(TComponent *AOwner, TConnection *UseSQLConnection);

    TQlvDBDataViewInfo *ViewMare = nullptr, *ViewMic = nullptr;

    void LunaAfterInsert(TDataSet *DataSet) override;

protected:
    bool Verifica() override;
};

extern TDBTva *DBTva;

// The percentage of the description valid in that month; 0 when the type has none there (or no such type).
double GetProcTVALuna(int64_t CodTVA, int32_t An, int32_t Luna, TQlvSQLConnection *Connection = nullptr);

// Grey regular text for a row whose ACTIV is 0 (no description valid in the working month).
void DeseneazaInactiv(TObject *Grid, TCanvas *Canvas);
