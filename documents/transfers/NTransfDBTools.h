#pragma once
// Small helpers the units of the transfer module share (each includes it; everything is inline).
#include "documents/transfers/NTransfDB.h"
#include "documents/inputs/NIntrariDBSaveTools.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"
#include "platform/rtl/SysUtils.h"

#include <cmath>

namespace transfdb
{
using qlvtools::OpenSql;

// A firm constant read quietly: one that does not exist reads 0 (or empty).
inline int64_t Kc(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
inline bool KcB(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsBoolean() : false;
}
using intrsave::KcF;
inline String KcS(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsString() : String();
}

// the input documents' save helpers serve here as they stand
using intrsave::Dlg;
using intrsave::F;
using intrsave::I;
using intrsave::Intreaba;
using intrsave::S;
using intrsave::Toate;
using TFiltru = intrsave::TFiltruTemporar;

inline Variant V(int64_t x)
{
    return Variant(static_cast<long long>(x));
}

// The message and the silent abort of the operation.
[[noreturn]] inline void Opreste(const String &Mesaj)
{
    if (!Mesaj.isEmpty())
        Dlg(Mesaj, mtError);
    Abort();
}
// A text with its "%s" filled in order.
inline String Cu(String Text, std::initializer_list<String> Valori)
{
    for (const String &v : Valori)
    {
        const int p = Pos("%s", Text);
        if (p == 0)
            break;
        Text = Copy(Text, 1, p - 1) + v + Copy(Text, p + 2);
    }
    return Text;
}
inline double Rot(double x, int Zecimale)
{
    const double m = std::pow(10.0, Zecimale);
    return std::round(x * m) / m;
}

} // namespace transfdb
