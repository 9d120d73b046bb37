#pragma once
// Small helpers the units of the transfer module share (each includes it; everything is inline).
#include "documents/transfers/NTransfDB.h"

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
inline double KcF(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsFloat() : 0;
}
inline String KcS(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsString() : String();
}

inline int64_t I(TDataSet *d, int f)
{
    return d->Fields(f)->AsLargeInt();
}
inline double F(TDataSet *d, int f)
{
    return d->Fields(f)->AsFloat();
}
inline String S(TDataSet *d, int f)
{
    return d->Fields(f)->AsString();
}
inline Variant V(int64_t x)
{
    return Variant(static_cast<long long>(x));
}

inline void Dlg(const String &Mesaj, TMsgDlgType Tip, const String &Titlu = String())
{
    MultiLangMsgDlg(Mesaj, Titlu, Tip, taCenter, {mbOK}, mbOK, 0);
}
inline bool Intreaba(const String &Mesaj, TMsgDlgType Tip, TMsgDlgBtn Implicit, const String &Titlu = String())
{
    return MultiLangMsgDlg(Mesaj, Titlu, Tip, taCenter, {mbYes, mbNo}, Implicit, 0) == qmrYes;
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

// The rows of a detail table seen whole (its filter off), the table's own clone.
inline TMemTable *Toate(TQlvDBDetailTable *t)
{
    TMemTable *c = t->Clone();
    c->SetFiltered(false);
    c->First();
    return c;
}

// A filter on a table for the length of a scope, switched off and cleared afterwards, also on failure.
class TFiltru
{
public:
    TFiltru(TDataSet *d, const String &Filtru) : d_(d)
    {
        d_->SetFiltered(false);
        d_->SetFilter(Filtru);
        d_->SetFiltered(true);
        d_->First();
    }
    ~TFiltru()
    {
        d_->SetFiltered(false);
        d_->SetFilter(String());
    }
    TFiltru(const TFiltru &) = delete;
    TFiltru &operator=(const TFiltru &) = delete;

private:
    TDataSet *d_;
};
} // namespace transfdb
