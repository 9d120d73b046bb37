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
// The column shows the Afisare of the connection's row whose Cheie is the cell's code.
void Lookup(TQlvDBGrid *Grid, const char *Camp, TQlvDBDataConnection *DC, const char *Cheie, const char *Afisare);
} // namespace stocctrl
