#pragma once
// The list of documents posted with errors.

#include "platform/rtl/Strings.h"

class TDataSet;

// Stand-in: accounting/notes/ContaErrs: the modal list " Atentie !" of aJurn's rows is missing; the rows stay for the caller and the answer is false (not closed with OK).
bool ShowContaErrs(TDataSet *aJurn, bool flag, bool DocEdit, const String &Capt, const String &Txt);
