// The month's account closings.
#include "accounting/closing/Inchideri.h"

void TInchideri::Make_Inchidere_Conturi(TDataSet *, TWinControl *, TWinControl *, TWinControl *) {}
