#pragma once
// Dataset files of the suite's other database layer in their XML data-packet form: the field list of the packet's
// metadata becomes the table's fields, in order, and every row element a record. The binary form is not read.

#include "platform/rtl/Strings.h"

class TMemTable;

// Fills Table (closed and redefined) from the file; false, with Error set, when the file is no XML data packet.
bool LoadDataPacket(const String &FileName, TMemTable &Table, String &Error);
