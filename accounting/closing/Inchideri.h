#pragma once
// The month's account closings.

class TDataSet;
class TWinControl;

// Stand-in: accounting/closing/Inchideri: the closing entries of the month (TToolsInkid) are missing; nothing is booked.
class TInchideri
{
public:
    void Make_Inchidere_Conturi(TDataSet *aErrTable, TWinControl *aCtrl1, TWinControl *aCtrl2, TWinControl *aCtrl3);
};
