#pragma once
// The cash-and-bank-accounts module: what other units read and write of it.
#include <cstdint>

class TDBNBankCont
{
public:
    int32_t ContSursaVirament = 0; // the source account of transfers
    int32_t ForcedCodBanca = 0;    // when not 0 the accounts view shows only this bank's accounts
};

// Null while the module is not loaded.
extern TDBNBankCont *DBNBankCont;
