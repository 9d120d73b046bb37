#pragma once
// The day's payments, collections and balance of the open cash or bank document: what every line counts with,
// kept per line, and the header totals written from them while the document is edited.

#include "platform/rtl/Classes.h"

#include <cstdint>

class TDataSet;
class TTrezorDB;

struct RecValTrez1 : public TObject
{
    // 0 payment (a split-VAT payment is one too), otherwise a collection
    int16_t TipRec = 0;
    double ValoareRec = 0;
    double ComisionRec = 0;
};

class TValoriLinii : public TObject
{
public:
    explicit TValoriLinii(TTrezorDB *Modul);
    ~TValoriLinii() override;
    TValoriLinii(const TValoriLinii &) = delete;
    TValoriLinii &operator=(const TValoriLinii &) = delete;

    // line key as text -> its RecValTrez1, owned
    TStringList *Linii = nullptr;
    double SoldInitialTotal = 0;
    // what the loaded lines contribute to the stored balance: collections minus payments, every line in full
    double SoldInitialDoc = 0;

    void LoadValori();
    // The values of the cursor's line; aVal -1 takes value and fee from the line.
    void SetValoareLinie(TDataSet *Trezor1Cursor, double aVal, double aComis);
    // Writes Plati, Incasari and SoldCurent, only while the header is inserted or edited.
    void SetValoriDoc();

private:
    void Goleste();
    TTrezorDB *FModul;
};
