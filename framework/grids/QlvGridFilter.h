#pragma once
// The filter language of a grid column, evaluated in memory: terms joined by ";" (or) and "&" (and), read left
// to right; "!" negates, "=" makes a term exact, "<", ">" and "<>" compare, the interval delimiter separates
// bounds.

#include "platform/rtl/Strings.h"

class TField;
class TStrings;

// Whether the field's value passes the cell text (already upper-cased). DataType: 0 text, 1 number, 2 date,
// 3 yes/no; PickList only for a column that translates its values (entries "code==text").
bool QlvFilterAccepts(const String &Text, TField *Field, int DataType, TStrings *PickList);
