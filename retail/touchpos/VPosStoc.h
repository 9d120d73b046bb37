#pragma once
// The touch point of sale's stock on the server and its reading of codes: the session's stock locks and marks of
// receipts being edited released, the free stock of a position, the scale labels and the line-discount codes.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

// Releases every stock lock of the point of sale that the session holds.
void ReleaseAllStocLockEmulExt();
// Releases the session's marks of saved receipts being edited.
void ReleaseStocEmulEditatExt();
// The free stock of a position after every session's locks and the open receipts, negative when overdrawn. With
// sale below stock allowed the quantity asked for is the answer, unless it is -9999 (the server's figure wanted).
double GetStocRealEmulCumulat(bool AllowVanzareStocNegativ, int64_t aCodObiect, int64_t aCodGest, int64_t aCodIoArt,
                              double CantPreluata);

// The firm's rules of a scale label.
struct TRegulaEticheta
{
    String PrefixExclus;          // PrefixExclusCantar
    String Cifra2;                // Cifra2Cantar
    String AltPrefix;             // AltPrefixCantar, entries split at ","
    String CifraArtPretFix;       // CifraArtPretFix
    bool DoarUMMasa = false;      // DoarUMMasa = 1
    static TRegulaEticheta DinConstante();
};
// The search key of a scale label (its first 7 characters and "000000") and in Cant its quantity, formatted
// "0.000"; Cant stays empty when the digits do not convert. A code that is no label comes back unchanged. EsteMasa
// tells, for DoarUMMasa, whether the article of a key is sold by mass.
String PrelCodBare(const String &CodBare, const TRegulaEticheta &Regula, String &Cant,
                   const std::function<bool(const String &Cheie)> &EsteMasa = {});
// A line-discount code ("DISC" and the percent, any case): true when the code is one; Discount then holds minus
// the percent's absolute value and Valid whether it converted.
bool CodDiscount(const String &CodBare, double &Discount, bool &Valid);
