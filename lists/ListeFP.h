#pragma once
// The list dispatcher as the list object uses it: the standard list definitions declare the fields and
// parameters of the lists they know, by id.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TQlvLista;

class TQlvListeFP
{
public:
    using TDeclarare = std::function<void(TQlvLista *)>;
    // A definition makes its list known to the dispatcher (a later one of the same id replaces it).
    static void Register(int64_t ID, TDeclarare Declarare);
    static void Unregister(int64_t ID);
    // Declares the fields and parameters of the list by its id; false for an id it does not know.
    static bool AddFieldsAndParams(TQlvLista *Lista);
};
