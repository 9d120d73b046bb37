#pragma once
// Small helpers the save, its checks and the deletes of the input documents module share (one translation unit
// each includes it; everything is inline).
#include "documents/inputs/NIntrariDB.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/V_SQL.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsBlocajPozitii.h"
#include "tools/QlvToolsProc.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <map>
#include <set>

namespace intrsave
{
using qlvtools::OpenSql;

inline int64_t KcS(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsInteger() : 0;
}
inline double KcF(const char *Simbol)
{
    return KConst ? KConst->GetConstObj(Simbol, true)->AsFloat() : 0;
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

inline void Dlg(const String &Mesaj, TMsgDlgType Tip, const String &Titlu = String())
{
    MultiLangMsgDlg(Mesaj, Titlu, Tip, taCenter, {mbOK}, mbOK, 0);
}
inline bool Intreaba(const String &Mesaj, TMsgDlgType Tip, TMsgDlgBtn Implicit, const String &Titlu = String())
{
    return MultiLangMsgDlg(Mesaj, Titlu, Tip, taCenter, {mbYes, mbNo}, Implicit, 0) == qmrYes;
}
// The message, refusal of the save and the silent abort.
[[noreturn]] inline void Refuza(bool &CanPost, const String &Mesaj)
{
    CanPost = false;
    if (!Mesaj.isEmpty())
        Dlg(Mesaj, mtError);
    Abort();
}
// A text with one "%s" filled.
inline String Cu(const String &Text, const String &Valoare)
{
    const int p = Pos("%s", Text);
    return p == 0 ? Text : Copy(Text, 1, p - 1) + Valoare + Copy(Text, p + 2);
}

inline double Numar(TQlvSQLConnection *c, const String &Sql)
{
    auto q = OpenSql(Sql, c);
    return q->Eof() || q->Fields(0)->IsNull() ? 0 : q->Fields(0)->AsFloat();
}

// The rows of a detail table seen whole (its filter off), the table's own rows.
inline TMemTable *Toate(TQlvDBDetailTable *t)
{
    TMemTable *c = t->Clone();
    c->SetFiltered(false);
    c->First();
    return c;
}

// A filter on a table for the length of a scope, switched off and cleared afterwards, also on failure.
class TFiltruTemporar
{
public:
    TFiltruTemporar(TDataSet *d, const String &Filtru) : d_(d)
    {
        d_->SetFiltered(false);
        d_->SetFilter(Filtru);
        d_->SetFiltered(true);
        d_->First();
    }
    ~TFiltruTemporar()
    {
        d_->SetFiltered(false);
        d_->SetFilter(String());
    }
    TFiltruTemporar(const TFiltruTemporar &) = delete;
    TFiltruTemporar &operator=(const TFiltruTemporar &) = delete;

private:
    TDataSet *d_;
};

// The second column of a query's rows by the first (a code), the query read to its end.
inline std::map<int64_t, double> PeCod(TDataSet *q)
{
    std::map<int64_t, double> r;
    for (; !q->Eof(); q->Next())
        r[q->Fields(0)->AsLargeInt()] = q->Fields(1)->AsFloat();
    return r;
}
// -- race: the stock positions a save's stock checks read (its receptions, those its deliveries take from, as
// loaded and as now), locked until the document is written: a second save of them waits for this one.
inline void BlocheazaPozitiiStoc(TQlvDBMasterTable *Antet, std::initializer_list<TQlvDBDetailTable *> Tabele)
{
    if (!Antet)
        return;
    std::set<int64_t> p;
    for (TQlvDBDetailTable *t : Tabele)
        if (t && t->Active())
            PozitiiStocDin(p, Toate(t));
    BlocheazaPozitiiSalvare(Antet, Antet->Connection(), p);
}
} // namespace intrsave
