#pragma once
// The cash-and-bank-accounts module: what other units read and write of it.
#include <cstdint>

class TDBNBankCont
{
public:
    int32_t ContSursaVirament = 0; // the source account of transfers
};

// Null while the module is not loaded.
extern TDBNBankCont *DBNBankCont;
