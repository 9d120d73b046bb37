#pragma once
// A card's lookup source over another module's view: the module is allocated on the lookup's first opening
// (counted use), the view gets the card to open for its rows; the data connection gives the use back when it
// goes with the card.

#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBDataView.h"

#include <cstdint>
#include <functional>

template <class M>
class TCardLookup : public TQlvDBDataConnection
{
public:
    TCardLookup(TComponent *Owner, const String &Name, M *&Modul, TQlvDBModuleClass Clasa,
                std::function<TConnection *()> Conexiune, std::function<TQlvDBDataViewInfo *(M *)> View,
                TQlvDBEditFormClass Editare = {})
        : TQlvDBDataConnection(Owner), FModul(Modul), FClasa(std::move(Clasa)), FConexiune(std::move(Conexiune)),
          FView(std::move(View)), FEditare(std::move(Editare))
    {
        SetName(Name);
        AutoConnect = false;
        OnConnect = [this](TObject *) { Conecteaza(); };
    }
    void Conecteaza()
    {
        if (DataSet())
            return;
        TQlvDBModule::AllocModule(FModul, FClasa, FConexiune());
        TQlvDBDataViewInfo *v = FView(FModul);
        if (FEditare)
            v->SetEditClass(FEditare);
        SetDataSet(v->GetView(int(intptr_t(this) & 0x3FFFFFFF)));
        if (DupaConectare)
            DupaConectare(DataSet());
    }
    // Called with the view's rows once they are bound.
    std::function<void(TDataSet *)> DupaConectare;

private:
    M *&FModul;
    TQlvDBModuleClass FClasa;
    std::function<TConnection *()> FConexiune;
    std::function<TQlvDBDataViewInfo *(M *)> FView;
    TQlvDBEditFormClass FEditare;
};
