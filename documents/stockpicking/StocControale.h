#pragma once
// Small pieces the stock-picking windows build their screens with.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"

class TComponent;
class TPanel;
class TQlvDBColumn;
class TQlvDBDataConnection;
class TQlvDBGrid;
class TQlvGlassButton;
class TWinControl;

namespace stocctrl
{
// A panel aligned in its parent: Marime is its width beside, its height above or below.
TPanel *Panou(TComponent *Owner, const char *Nume, TWinControl *Parent, TAlign Align, int Marime,
              const String &Caption = String());
// A button 30 high closing its form with r (mrNone: none).
TQlvGlassButton *Buton(TComponent *Owner, const char *Nume, TWinControl *Parent, const String &Caption, int Left,
                       int Top, int Width, TModalResult r = mrNone);
// The column's title shows an active button that runs Click.
void TitleButton(TQlvDBColumn *c, const String &Caption, TNotifyEvent Click);
// A column of a grid made in code.
struct TColoana
{
    const char *Camp, *Titlu;
    int Latime;
};
// The columns added to the grid in their order; ReadOnly: each of them read-only.
void Coloane(TQlvDBGrid *Grid, const TColoana *Col, int Cate, bool ReadOnly = false);
template <int N> void Coloane(TQlvDBGrid *Grid, const TColoana (&Col)[N], bool ReadOnly = false)
{
    Coloane(Grid, Col, N, ReadOnly);
}
// The grid's column-set switch (F3) on its column Camp.
void Selector(TQlvDBGrid *Grid, const char *Camp);
// The column shows the Afisare of the connection's row whose Cheie is the cell's code.
void Lookup(TQlvDBGrid *Grid, const char *Camp, TQlvDBDataConnection *DC, const char *Cheie, const char *Afisare);
} // namespace stocctrl
