#pragma once
// Small pieces the scanning and parcels windows build their screens with.

#include "platform/vcl/Controls.h"

class TComponent;
class TPanel;
class TQlvDBGrid;
class TWinControl;

// A captionless panel aligned in its parent.
TPanel *PanouAliniat(TComponent *Owner, TWinControl *Parinte, const char *Nume, TAlign Align, int Inaltime);
// The visible columns share Latime (less the indicator and scroll bar) in the proportions they have.
void LatimeColoane(TQlvDBGrid *G, int Latime);
