#pragma once
// A row of exclusive filter buttons of the costing windows: each applies its filter text (empty: all rows); the
// first is down.

#include "platform/rtl/Strings.h"
#include "platform/vcl/Buttons.h"

#include <functional>
#include <initializer_list>

struct TButonFiltru
{
    TSpeedButton **Buton;
    const char *Nume, *Titlu, *Filtru;
};

inline void ButoaneFiltru(TComponent *Owner, TWinControl *Parinte, int Stanga, int Sus, int Latime, int Inaltime,
                          std::initializer_list<TButonFiltru> Butoane, std::function<void(const String &)> Filtreaza)
{
    bool primul = true;
    for (const TButonFiltru &f : Butoane)
    {
        auto *b = new TSpeedButton(Owner);
        b->SetName(f.Nume);
        b->SetParent(Parinte);
        b->SetCaption(f.Titlu);
        b->SetBounds(Stanga, Sus, Latime, Inaltime);
        b->SetGroupIndex(1);
        const String filtru = f.Filtru;
        b->OnClick = [Filtreaza, filtru](TObject *) { Filtreaza(filtru); };
        *f.Buton = b;
        if (primul)
            b->SetDown(true);
        primul = false;
        Stanga += Latime + 4;
    }
}
