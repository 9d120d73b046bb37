#pragma once
// One server routine called once: a stored-procedure component made for the call, its arguments set by position
// and freed on every exit. Functions answer in parameter 0 and take their arguments from position 1.

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"

#include "platform/rtl/Bcd.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <variant>
#include <vector>

namespace qlvtools
{
inline TQlvSQLConnection *Conn(TQlvSQLConnection *c)
{
    return c ? c : Qlv32_MainSQLConnection;
}

// An argument: a code (exact decimal at full width), an amount (decimal), a text or a flag.
using Arg = std::variant<int64_t, double, String, bool>;

inline void SetArg(TParam &p, const Arg &a)
{
    if (const auto *i = std::get_if<int64_t>(&a))
        p.SetAsBCD(TBcd(*i));
    else if (const auto *d = std::get_if<double>(&a))
        p.SetAsBCD(DoubleToBcd(*d));
    else if (const auto *s = std::get_if<String>(&a))
        p.SetAsString(*s);
    else
        p.SetAsBoolean(std::get<bool>(a));
}

inline void CallProc(const String &Name, const std::vector<Arg> &Args, TQlvSQLConnection *c = nullptr)
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn(c));
    sp.SetProcName(Name);
    for (size_t i = 0; i < Args.size(); ++i)
        SetArg(sp.Params()[int(i)], Args[i]);
    sp.ExecProc();
}

// The function's result (Null when the server answered null).
inline Variant CallFunc(const String &Name, const std::vector<Arg> &Args, TQlvSQLConnection *c = nullptr,
                        const std::function<void(TQlvDBStoredProc &)> &After = {})
{
    TQlvDBStoredProc sp(nullptr);
    sp.SetSqlConnection(Conn(c));
    sp.SetProcName(Name);
    for (size_t i = 0; i < Args.size(); ++i)
        SetArg(sp.Params()[int(i) + 1], Args[i]);
    sp.ExecProc();
    if (After)
        After(sp);
    return sp.Params()[0].Value();
}

// A query on the connection (null: the main one), open; the caller reads its rows.
inline std::unique_ptr<TQlvDBSQLTable> OpenSql(const String &Sql, TQlvSQLConnection *c = nullptr)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Conn(c));
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

inline double AsFloat0(const Variant &v)
{
    return v.IsNull() || v.IsEmpty() ? 0.0 : v.AsFloat();
}
inline int64_t AsInt0(const Variant &v)
{
    return v.IsNull() || v.IsEmpty() ? 0 : v.AsInt64();
}
} // namespace qlvtools
