#pragma once
// Car service and equipment interventions: whether one is accidental (no periodicity, no warnings ahead).

#include <cstdint>

// True when intervention CodInterv is marked accidental; false for an unknown one.
bool IsAccidentala(int64_t CodInterv);
