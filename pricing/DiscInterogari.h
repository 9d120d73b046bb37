#pragma once
// Small reads the promotion engines share: a firm constant of the working month, a query on the main connection
// and the subunit condition of the promotions in force (private to the pricing sources).

#include "session/ConstGlobals.h"
#include "session/NConstDB.h"
#include "tools/QlvTools.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvMent32Global.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Numbers.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace discsql
{
inline String Constanta(const String &Simbol)
{
    const TAnLuna l = fg_AnLuna_Lucru();
    return GetValConstanta(Simbol, l.An, l.Luna).trimmed();
}

inline std::unique_ptr<TQlvDBSQLTable> Deschide(const String &Sql)
{
    auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
    q->SetConnection(Qlv32_MainSQLConnection);
    q->SetSQLText(Sql);
    q->Open();
    return q;
}

// The first column of the first row; 0 without rows or for null.
inline int64_t Unic(const String &Sql)
{
    auto q = Deschide(Sql);
    return q->Eof() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsLargeInt();
}

// The promotion's subunit, or none listed, or one of those listed.
inline String ConditieSubunitate(int64_t Sub)
{
    const String s = IntToStr(Sub);
    return "(P.SUBUNITATEA = " + s +
           " OR (SELECT COUNT(*) FROM <OWNER>.PROMOSUB PS WHERE PS.CODPROMO = P.CODPROMO )= 0 OR EXISTS (SELECT "
           "SUBUNITATEA FROM <OWNER>.PROMOSUB PS WHERE PS.CODPROMO = P.CODPROMO AND PS.SUBUNITATEA = " +
           s + "))";
}
// Empties TMP_MANEVRA and writes into it the distinct article objects of the lines Ia takes (all without Ia),
// read on a clone so the lines keep their cursor; returns them in order of first appearance.
inline std::vector<int64_t> ObiecteInManevra(TDataSet *Linii, int32_t fldObiect,
                                             const std::function<bool(TDataSet &)> &Ia = {})
{
    CurataTabla("TMP_MANEVRA");
    TMemTable coduri(nullptr);
    coduri.FieldDefs().Add("CODOBIECT", ftLargeint);
    coduri.CreateDataSet();
    std::vector<int64_t> r;
    std::set<int64_t> vazute;
    TMemTable c(nullptr);
    c.CloneCursor(*Linii, true);
    for (c.First(); !c.Eof(); c.Next())
    {
        if (Ia && !Ia(c))
            continue;
        const int64_t obj = fldObiect >= 0 ? c.Fields(fldObiect)->AsLargeInt() : 0;
        if (!vazute.insert(obj).second)
            continue;
        r.push_back(obj);
        coduri.Append();
        coduri.Fields(0)->SetAsLargeInt(obj);
        coduri.Post();
    }
    if (!coduri.IsEmpty())
        SetCoduriFiltru(&coduri, "CODOBIECT", tfAll, true);
    return r;
}
} // namespace discsql
