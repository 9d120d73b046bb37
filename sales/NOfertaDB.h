#pragma once
// Customer and supplier offers: the update of a document's lines from the offers that hold for its partner,
// currency, date and subunit (for each article the offer line with the largest minimal quantity that the
// document's total quantity of the article reaches).

#include "platform/rtl/DateTime.h"

#include <cstdint>

class TDataSet;

class TActualizareFromOferta
{
public:
    TActualizareFromOferta(int32_t TipDoc, TDataSet *DocTbl);

    // Positions of the line columns; -1 where the document has no such column.
    int32_t fld_Cant = -1, fld_PU = -1, fld_Paritate = -1, fld_Scadenta = -1, fld_TipLinie = -1, fld_Termen = -1,
            fld_AdDim = -1, fld_ProcDisc = -1, fld_CodOferta1 = -1, fld_CodObiect = -1;
    int32_t FTipDoc = 0;
    TDataSet *FDocTbl = nullptr;
    int32_t Moneda = 0;
    int32_t CodPart = 0;
    int32_t CodLocatie = 0;
    TDateTime DataDoc = 0;

    void Execute();

private:
    void LinkFields();
};

// ---- cmdtools: prices from supplier offers
#include "platform/rtl/Strings.h"

namespace NOfertaDB
{
// The highest, lowest and middle price (the midpoint of the two) of the supplier offers that hold for the article
// object at the date, in the national currency, provided some line's minimal quantity is reached by Cant; all 0
// when none.
void GetPretFromOferte(int64_t CodObiect, TDateTime DataRef, double Cant, double &PretMax, double &PretMin,
                       double &PretMediu);
// The quantity as the query writes it: at most two decimals, a point as separator.
String CantitateOferta(double Cant);
} // namespace NOfertaDB
