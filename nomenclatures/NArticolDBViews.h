#pragma once
// Row sources of article objects that lookups put after FROM or JOIN with an alias of their own.

#include "platform/rtl/Strings.h"

#include <cstdint>

class TQlvDBDataViewInfo;

// The article objects with article data, the working month's VAT, defaults for the document subunit, class,
// units and names (a parenthesised select).
String V_OBJ_ART(TQlvDBDataViewInfo *View = nullptr);
// The article objects with their article and defaults for the document subunit (a parenthesised select).
String V_OBJART_SIMPLU(TQlvDBDataViewInfo *View = nullptr);

// Sets on the server (main connection) the object whose equivalents the equivalents row source lists.
