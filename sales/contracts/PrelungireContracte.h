#pragma once
// The automatic extension of contracts run by the month-end closing: every contract marked for it that ends in the
// working month or earlier, and whose schedule reaches its last month, moves its stop date by its extension months,
// gets the added periods and is saved.

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TGenerareContracte;
class TQlvDBSQLTable;

// Ask: the user confirms before anything is changed.
void PrelungireContracte(bool Ask);
// The contracts to extend (first column their code), open on the main connection; the caller frees it.
void GetContratePrel(TQlvDBSQLTable *&Contr);
// One contract loaded in its generator: the stop date moved and the schedule regenerated; false when there is no
// new date (nothing to save).
bool ProcesareContract(TGenerareContracte *Gen);
// Stop date Stop moved by Luni months: a month's last day stays the last day; 0 when no date results.
TDateTime DataPrelungita(TDateTime Stop, int32_t Luni);
// The run's question and notice (text, DaNu: a Yes/No question; the answer); the message dialog when unset.
extern std::function<bool(const String &Msg, bool DaNu)> PrelungireMesaj;
