#include "nomenclatures/DBNBankCont.h"

TDBNBankCont *DBNBankCont = nullptr;
