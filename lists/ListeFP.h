#pragma once
// The list dispatcher as the list object uses it: the standard list definitions declare the fields and
// parameters of the lists they know, by id.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TQlvLista;
struct TAnLuna;

class TQlvListeFP
{
public:
    using TDeclarare = std::function<void(TQlvLista *)>;
    // A definition that asks for its parameters first: false when the user cancels the selection.
    using TDeclarareCuSelectie = std::function<bool(TQlvLista *)>;
    // A definition makes its list known to the dispatcher (a later one of the same id replaces it).
    static void Register(int64_t ID, TDeclarare Declarare);
    static void RegisterCuSelectie(int64_t ID, TDeclarareCuSelectie Declarare);
    static void Unregister(int64_t ID);
    // Declares the fields and parameters of the list by its id; false for an id it does not know or a
    // cancelled selection.
    static bool AddFieldsAndParams(TQlvLista *Lista);
    // Whether a definition of the id was made known.
    static bool Cunoscuta(int64_t ID);
};

// The period texts of list headers. Z/L/A and ZZ/LL/AA are the first and last day, month and year, 0 for
// "not given" (the working year and month stand in): "Mar 2024", "1 ... 31 Mar 2024", "Dec 2023 ... Mar 2024".
String IntervalListare(int DefaultAnLucru, int DefaultLunaLucru, int Z, int L, int A, int ZZ, int LL, int AA);
// From two date texts in the program's date format; "?" for an empty or invalid first one.
String SIntervalListare(const String &D, const String &DD);
// From two year-month values.
String ComboIntervalListare(const TAnLuna &ALIni, const TAnLuna &ALFin);
// From two positions (from 0) in a combo of the working year's months, which begins with the firm's first
// month when the firm started in the working year.
String ComboIntervalListareAnLucru(int L, int LL);

// The packaging unit columns of a sales-style list (DUMA1-3, and the quantities CUMA1-3, CUTII, PALETI under
// the caption prefix DenCant); added only in the desktop program when the firm's constant
// "ListareUMAmbRapVanz" is 1. The list's parameters are emptied in every case.
void AddColoaneUMAmb(TQlvLista *Lista, const String &DenCant);
