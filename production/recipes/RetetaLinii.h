#pragma once
// What the recipe window's parts read and write on a line: a code or a number of a field (0 when empty or
// missing), a field written when the table has it, a line put in edit, an edited line posted, and the parity of an
// object's article (1 when none); a flag set for a scope.

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/SysUtils.h"
#include "tools/QlvTools.h"

#include <cstdint>
#include <initializer_list>

namespace retete_linii
{
// A flag set for a scope, given back the value it had also when an error passes.
struct TRevineLa
{
    bool &f;
    bool v;
    TRevineLa(bool &Flag, bool Valoare) : f(Flag), v(Flag) { f = Valoare; }
    TRevineLa(const TRevineLa &) = delete;
    TRevineLa &operator=(const TRevineLa &) = delete;
    ~TRevineLa() { f = v; }
};

// The recipe package's own commits off for the duration, on again on every way out: the caller's transaction of the
// main connection holds its calls.
struct TFaraCommitPeServer
{
    TFaraCommitPeServer() { SetCommitOnServer(Comutator, false); }
    ~TFaraCommitPeServer()
    {
        try
        {
            SetCommitOnServer(Comutator, true);
        }
        catch (const std::exception &)
        {
            qlvdata::TraceIgnoredError(Comutator);
        }
    }
    TFaraCommitPeServer(const TFaraCommitPeServer &) = delete;
    TFaraCommitPeServer &operator=(const TFaraCommitPeServer &) = delete;
    static constexpr const char *Comutator = "PKG_PRODCOMP.Set_Do_Commit";
};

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

// What a line takes of its chosen article: the main unit, the fields Campuri of the same name, the specific unit;
// each write on the line in edit (a rule may have posted it).
inline void PreiaArticol(TDataSet *Linie, TDataSet *Articol, std::initializer_list<const char *> Campuri)
{
    const auto pune = [Linie](const char *Camp, TField *Din)
    {
        if (!Din)
            return;
        Editeaza(Linie);
        Scrie(Linie, Camp, Din->Value());
    };
    pune("CodUM", Articol->FindField("UM"));
    for (const char *c : Campuri)
        pune(c, Articol->FindField(c));
    pune("CodUMSpec", Articol->FindField("UM1"));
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
