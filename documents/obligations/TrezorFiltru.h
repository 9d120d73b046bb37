#pragma once
// Filters of the cash and bank documents' working tables: one applied from the first row, and one kept for a scope.

#include "platform/db/DataSet.h"
#include "platform/rtl/Strings.h"

inline void Filtreaza(TDataSet *d, const String &Filtru)
{
    d->SetFiltered(false);
    d->SetFilter(Filtru);
    d->SetFiltered(true);
    d->First();
}

// Filter of a cursor, put back when the scope ends.
class TPastreazaFiltru
{
public:
    explicit TPastreazaFiltru(TDataSet *d) : d_(d), filtru_(d->Filter()), filtrat_(d->Filtered()) {}
    ~TPastreazaFiltru()
    {
        d_->SetFiltered(false);
        d_->SetFilter(filtru_);
        d_->SetFiltered(filtrat_);
    }
    TPastreazaFiltru(const TPastreazaFiltru &) = delete;
    TPastreazaFiltru &operator=(const TPastreazaFiltru &) = delete;

private:
    TDataSet *d_;
    String filtru_;
    bool filtrat_;
};
