#include "nomenclatures/NPartDB.h"

int64_t PART_CURENT = 0;
int64_t Part_Curent_CF = 0;
int64_t Part_Curent_Locatii = 0;
