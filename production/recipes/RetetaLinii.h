#pragma once
// What the recipe window's parts read and write on a line: a code or a number of a field (0 when empty or
// missing), a field written when the table has it, a line put in edit, an edited line posted, and the parity of an
// object's article (1 when none).

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"

#include <cstdint>

namespace retete_linii
{
inline int64_t Cod(TDataSet *d, const char *c)
{
    TField *f = d ? d->FindField(c) : nullptr;
    return f && !f->IsNull() ? f->AsLargeInt() : 0;
}

inline double Real(TDataSet *d, const char *c)
{
    TField *f = d ? d->FindField(c) : nullptr;
    return f && !f->IsNull() ? f->AsFloat() : 0;
}

inline void Scrie(TDataSet *d, const char *c, const Variant &v)
{
    if (TField *f = d->FindField(c))
        f->SetValue(v);
}

inline void Editeaza(TDataSet *d)
{
    if (d->State() != dsEdit && d->State() != dsInsert)
        d->Edit();
}

// A line being added is filled field by field and posted by whoever adds it: only an edited line is posted here.
inline void PosteazaEditata(TDataSet *d)
{
    if (d->State() == dsEdit)
        d->Post();
}

inline double ParitateArticol(int64_t CodObiect)
{
    TQlvDBSQLTable q(nullptr);
    q.SetConnection(Qlv32_MainSQLConnection);
    q.SetSQLText("SELECT COALESCE(A.PARITATED1, 1) * COALESCE(A.PARITATED2, 1) * COALESCE(A.PARITATED3, 1) FROM "
                 "<OWNER>.NARTOBJ O INNER JOIN <OWNER>.NART A ON A.CODARTICOL = O.CODARTICOL WHERE O.CODOBIECT = " +
                 IntToStr(CodObiect));
    q.Open();
    const double p = q.Eof() ? 1 : q.Fields(0)->AsFloat();
    return p == 0 ? 1 : p;
}
} // namespace retete_linii
