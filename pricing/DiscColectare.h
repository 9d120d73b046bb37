#pragma once
// What one gathering of automatic discounts keeps while it walks the document (private to the engine).

#include "pricing/DiscUnit.h"

#include "framework/data/QlvDBSQLTable.h"
#include "platform/db/MemTable.h"

#include <map>
#include <memory>
#include <vector>

struct TPretMinimLinie
{
    int64_t CodLinie = 0;
    double PretUnitar = 0; // per base unit
    double CantUnitara = 0;
    double CantMinima = 0;
    double Procent = 0;
    bool Pastrat = false;
};

struct TDiscountIesObj::TStareColectare
{
    TTipDiscount TipDisc = discLinie;
    std::map<int64_t, double> CantPeClase, ValPeClaseExt, CantPeArticole, ValPeArticoleExt;
    std::map<int64_t, std::map<int64_t, double>> ValPeArticole; // discount -> article -> value
    int64_t CodLinie = 0, Clasa = -1;
    TDateTime DataLinie;
    int32_t TipInterval = 0;
    int DiscCantTip = 0;
    double CantLinie = 0, PretLinie = 0, ParitateLinie = 1;

    // promotions read the new way
    std::unique_ptr<TQlvDBSQLTable> PromotiiIndividuale, PromotiiOptionale, PromoPrag, Promo1Pachet;
    std::map<int64_t, double> CantPePromoOptionale, ValPePromoOptionale;
    std::vector<std::pair<int64_t, std::vector<TPretMinimLinie>>> ListaPretMinim; // promotion -> lines
    void PunePretMinim(int64_t CodPromo, double CantMinima, double Procent);
};
