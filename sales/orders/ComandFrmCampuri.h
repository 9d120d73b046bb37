#pragma once
// The order window's small field helpers: a column read as a code or a number (0 when absent or empty), a header
// column written only where the table has it, and the error and information boxes of its refusals.

#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"

#include <cstdint>

namespace comandfrm
{
inline int64_t Cod(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}
inline double Real(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}
inline void Pune(TDataSet *d, const char *Camp, const Variant &v)
{
    TField *f = d->FindField(Camp);
    if (!f)
        return;
    intrarifrm::Edit(d);
    f->SetValue(v);
}
inline void Eroare(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtError, taCenter, {mbOK}, mbOK, 0);
}
inline void Informare(const String &Text)
{
    MultiLangMsgDlg(Text, String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
}
} // namespace comandfrm
