// The list of documents posted with errors.
#include "accounting/notes/ContaErrs.h"

bool ShowContaErrs(TDataSet *, bool, bool, const String &, const String &)
{
    return false;
}
