#pragma once
// What a returned line needs of the stock it goes back into: the position a stock was moved into by its latest
// price change, and a new reception at the article's reference price in the open output document.

#include "platform/db/DataSet.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>

namespace retur
{
// The position (and serial row) of the latest price change of stock position aCodNS (serial row aCodNSE), with its
// price and markup at four decimals; a position never changed answers itself.
void GetLastModiPret(int64_t aCodNS, int64_t aCodNSE, int64_t &aCodNS_Out, int64_t &aCodNSE_Out, double &aPRET,
                     double &aADAOS);

// The price-difference flag, non-exigible VAT kind and delivery mode of an accounting type in the working month
// (0 when it has no record).
void GetValIOArt(int64_t CodIoArt, int32_t &DifPret, int32_t &TipTVANeex, int32_t &MG);

// Deletes the delivery rows of total-delivery row CodLivrTot (a value-only total keeps rows that another delivery
// mode does not), the filter switched off again on every way out.
void RupeLegaturiValorice(TDataSet *Livr1, const String &CodLivrTot);

// The total-delivery row Lt of a line delivered from one stock position: its accounting type and management unit,
// the accounting type's delivery mode (a value-only total losing its rows of Livr1 first), their names and the
// position's recorded price and price without markup (Pret, Adaos) by the parity. Extra writes the caller's own
// columns while the row is edited.
void TotalDinPozitie(TDataSet *Lt, TDataSet *Livr1, int64_t Gest, int64_t IoArt, double Pret, double Adaos,
                     double Paritate, const std::function<void()> &Extra = {});

// The line a new reception at the reference price is made for, and the stock it replaces.
struct TReceptieNoua
{
    int64_t CodObiect = 0;
    // PretLinie: the output line's own price, kept on the receipt line beside the reference price
    double Paritate = 1, PretReferinta = 0, PretLinie = 0;
    Variant UM, TG, Furn;
    // the replaced position's serial row (none when 0) and its series
    int64_t CodNirSer = 0, CodSerie = 0;
};
// The position made: its stock position, serial row (0 without one) and price.
struct TPozitieNoua
{
    int64_t NirStoc = 0, NirSer = 0;
    double Pret = 0;
};
// Appends to IesiriDB's receipt tables a receipt with one line and a reception of the line's article at the
// reference price (times the line's parity) in the management unit and accounting type of the current
// total-delivery row, with a serial row when the replaced stock has one.
TPozitieNoua MakeReceptieNoua(const TReceptieNoua &R);
} // namespace retur
