#pragma once
// The article row sources: texts that stand after FROM (callers add an alias of their own), one row per article
// or per article object. They run nothing.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TQlvDBDataViewInfo;

// One row per article object: the article, the object, the working month's VAT and prices, the document
// subunit's defaults, names and the partner's codes (from the global articles module); the view's extra columns
// and joins are added.
String V_OBJ_ART(TQlvDBDataViewInfo *View = nullptr);
// The services among them.
String V_SERVICII();
// One row per article object with fewer columns; the defaults of the server's document subunit.
String V_OBJART_SIMPLU(TQlvDBDataViewInfo *View = nullptr);
// On PostgreSQL derived tables built here, elsewhere the server's views.
String V_NART();
String V_OBJ_ART_SERII();
String V_OBJ_ART_AUTO();
// Stock batches and batch serials with a rest, their free quantity as STOC.
String V_STOC_GENERARE_FACTURI();
// The objects equivalent to the session's equivalence object: V_OBIECTEECHIVALENTE of NProiectSecDB.h.
