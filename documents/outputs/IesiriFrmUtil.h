#pragma once
// Small helpers the sources of the sales document window share.

#include "documents/ControaleDoc.h"
#include "framework/data/QlvDataEnv.h"

#include "platform/rtl/Strings.h"
#include "platform/vcl/Controls.h"

#include <cstdint>
#include <initializer_list>
#include <utility>

class TComponent;
class TDataSource;
class TQlvDBActiveCombo;
class TQlvDBActiveEdit;
class TQlvDBEditForm;
class TQlvDBGrid;
class TQlvDBLookup;
class TQlvPaintedPanel;
class TWinControl;

namespace iesirifrm
{
// The document kind is one of the list.
inline bool In(int32_t t, std::initializer_list<int32_t> l)
{
    for (int32_t x : l)
        if (x == t)
            return true;
    return false;
}
// A timing mark of the window in the message window's trace.
inline void Urma(const String &Text)
{
    if (qlvdata::Hooks().MsgHolderTrace)
        qlvdata::Hooks().MsgHolderTrace(Text, ".");
}
using doccontrole::Camp;
using doccontrole::Selector;
using doccontrole::Suma;
// A combo over a column of the form's main source; its items are "value==text".
TQlvDBActiveCombo *Combo(TQlvDBEditForm *f, TWinControl *p, const char *Name, const String &Field, int L, int T,
                         int W, std::initializer_list<const char *> Items);
TQlvDBGrid *Grila(TComponent *o, TWinControl *p, const char *Name, TDataSource *Sursa, TAlign Al);
// The columns of a grid by field and title; the article name is the wide one.
void Coloane(TQlvDBGrid *g, std::initializer_list<std::pair<const char *, const char *>> Lista);
} // namespace iesirifrm

#include "platform/db/MemTable.h"

namespace iesirifrm
{
// A column of a dataset by name, read as a number (0 when the table has no such column or it is null; a text
// column reads its number).
double Nr(TDataSet *d, const char *Camp);
int64_t Intreg(TDataSet *d, const char *Camp);
String Text(TDataSet *d, const char *Camp);
// Writes a number into a column by name; nothing when the table has none.
void ScrieNr(TDataSet *d, const char *Camp, double Valoare);
// Walks the rows of a clone of Sursa that pass Filtru; the filter is removed on every exit.
template <class TPas>
void PeClona(TDataSet *Sursa, const String &Filtru, TPas Pas)
{
    if (!Sursa->Active())
        return;
    TMemTable c(nullptr);
    c.CloneCursor(*Sursa);
    struct Scoate
    {
        TMemTable &C;
        ~Scoate() { C.SetFiltered(false); }
    } scoate{c};
    if (!Filtru.isEmpty())
    {
        c.SetFilter(Filtru);
        c.SetFiltered(true);
    }
    for (c.First(); !c.Eof(); c.Next())
        Pas(static_cast<TDataSet *>(&c));
}
// A row being edited when a field reaction starts is in edit again when the reaction ends (the reactions post
// the row on their way; the next field typed into it must find it in edit).
class TRamaneInEditare
{
public:
    explicit TRamaneInEditare(TDataSet *d) : D(d), Era(d->State() == dsEdit || d->State() == dsInsert) {}
    ~TRamaneInEditare()
    {
        if (Era && D->Active() && D->State() == dsBrowse && !D->IsEmpty())
            D->Edit();
    }
    TRamaneInEditare(const TRamaneInEditare &) = delete;
    TRamaneInEditare &operator=(const TRamaneInEditare &) = delete;

private:
    TDataSet *D;
    bool Era;
};
// Moves the lines to the line of that code when it exists with a quantity other than 0; its quantity in Cant.
bool LaLinieCuCantitate(TDataSet *Linii, int64_t CodIes1, double &Cant);
// Σ Cant × the price column over the rows of a clone of Sursa whose KeyField is Cod (the dataset posted first).
double ValoareRanduri(TDataSet *Sursa, const String &KeyField, int64_t Cod, int PozCant, int PozPret);
// Writes a value into a column by name; nothing when the table has none.
void PuneCamp(TDataSet *d, const char *Camp, const Variant &v);
// A code as the value a field takes.
Variant IdVal(int64_t v);
} // namespace iesirifrm

namespace iesirifrm
{
// Sets a flag for a block and gives it back its earlier value on every exit, so that a nested block leaves the
// outer one's setting in place.
class TFlagBloc
{
public:
    explicit TFlagBloc(bool &f) : F(f), V(f) { F = true; }
    ~TFlagBloc() { F = V; }
    TFlagBloc(const TFlagBloc &) = delete;
    TFlagBloc &operator=(const TFlagBloc &) = delete;

private:
    bool &F;
    bool V;
};
} // namespace iesirifrm
