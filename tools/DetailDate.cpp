// Dated validity periods over a detail table.
#include "tools/DetailDate.h"

#include "platform/db/DataSet.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Format.h"

bool TDetailDate::GoToCurrentMonthlyRecord()
{
    return true;
}

void TDetailDate::CheckAbortEdit(TField *)
{
}

String TDetailDate::LabelInterval()
{
    TDataSet *t = Table();
    if (!t || !t->Active() || t->IsEmpty())
        return "?";
    // the server's columns may carry a time of day: the label shows the day only
    const String start = DateToStr(t->FieldByName("DATASTART")->AsDateTime());
    TField *end = t->FieldByName("DATAEND");
    if (!end->IsNull())
        return start + " ... " + DateToStr(end->AsDateTime());
    return Format("Incepand cu %s", {start});
}
