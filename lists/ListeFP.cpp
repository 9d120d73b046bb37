#include "lists/ListeFP.h"

#include "lists/Lista.h"

#include <map>

namespace
{
std::map<int64_t, TQlvListeFP::TDeclarare> &Definitii()
{
    static std::map<int64_t, TQlvListeFP::TDeclarare> d;
    return d;
}
} // namespace

void TQlvListeFP::Register(int64_t ID, TDeclarare Declarare)
{
    Definitii()[ID] = std::move(Declarare);
}

void TQlvListeFP::Unregister(int64_t ID)
{
    Definitii().erase(ID);
}

bool TQlvListeFP::AddFieldsAndParams(TQlvLista *Lista)
{
    const auto it = Definitii().find(Lista->FID);
    if (it == Definitii().end())
        return false;
    it->second(Lista);
    return true;
}
