#pragma once
// The partner module's current partners: in general, for fiscal-code lookups and for location lookups.
#include <cstdint>

extern int64_t PART_CURENT;
extern int64_t Part_Curent_CF;
extern int64_t Part_Curent_Locatii;
