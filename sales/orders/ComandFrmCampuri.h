#pragma once
// The order window's small field helpers: a column read as a code or a number (0 when absent or empty), a header
// column written only where the table has it, and the error and information boxes of its refusals.

#include "documents/inputs/IntrariFrmUtil.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/vcl/Controls.h"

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
inline String TextCamp(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->AsString() : String();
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
// A column's position (-1 when the table has none), for the engines bound by position.
inline int32_t Poz(TDataSet *d, const char *Camp)
{
    TField *f = d ? d->FindField(Camp) : nullptr;
    return f ? f->Index() : -1;
}
// A grid hidden for a walk over every line, shown again on every exit.
struct TFaraGrila
{
    TControl *C;
    bool V;
    explicit TFaraGrila(TControl *c) : C(c), V(c->Visible()) { C->SetVisible(false); }
    ~TFaraGrila() { C->SetVisible(V); }
    TFaraGrila(const TFaraGrila &) = delete;
    TFaraGrila &operator=(const TFaraGrila &) = delete;
};
} // namespace comandfrm

#include "session/cContCon.h"

#include "platform/db/MemTable.h"

namespace comandfrm
{
// A column of an object's month record (the firm constants' article caches), else of its article's record.
struct TObiectLuna
{
    TMemTable *Luna = nullptr, *Articol = nullptr;
    TField *Camp(const char *Nume) const
    {
        TField *f = Luna ? Luna->FindField(Nume) : nullptr;
        return f || !Articol ? f : Articol->FindField(Nume);
    }
    int64_t Cod(const char *Nume) const { return Camp(Nume) && !Camp(Nume)->IsNull() ? Camp(Nume)->AsLargeInt() : 0; }
    double Nr(const char *Nume) const { return Camp(Nume) && !Camp(Nume)->IsNull() ? Camp(Nume)->AsFloat() : 0; }
    String Text(const char *Nume) const { return Camp(Nume) ? Camp(Nume)->AsString() : String(); }
};
// The caches positioned on the object; false when the object is not there.
inline bool ObiectLuna(int64_t CodObiect, TObiectLuna &o)
{
    if (!KConst || CodObiect == 0 || !KConst->SetInfoObiectLuna(CodObiect))
        return false;
    o.Luna = KConst->GetNArtObjLuna();
    o.Articol = KConst->SetRecordNart(o.Cod("CodArticol")) ? KConst->GetNArt() : nullptr;
    return true;
}
} // namespace comandfrm
