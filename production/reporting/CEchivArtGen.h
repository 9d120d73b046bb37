#pragma once
// What production may still take from stock of an article object.

#include <cstdint>

// The free stock of the object: the rests of its lots with a rest, in management units not of kind 4 and with a
// month's accounting entry not of kind 5, less what is reserved on lots with a rest, plus what is reserved on all its
// lots. CodGest 0 with DoarGestiunea false: every management unit; CodIOArt 0: any accounting entry; PeSubunitatea
// above 0: the management units of that subunit only.
double AduStoc(int64_t CodGest, int64_t CodObiect, int64_t CodIOArt, bool DoarGestiunea, int64_t PeSubunitatea);
