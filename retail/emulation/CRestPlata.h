#pragma once
// The change-due dialog of the counter: the amount due in cash, the amount the customer hands over (typed, or
// built by clicking banknotes and coins) and the change, green when it is due to the customer, red while the
// customer still owes. In a foreign currency the amount due is shown in it and the pictures are hidden.
#include "framework/controls/QlvForms.h"

#include <vector>

class TImage;
class TLabel;
class TPanel;
class TQlvActiveEdit;
class TQlvGlassButton;

class TERestPlata : public TQlvForm
{
public:
    explicit TERestPlata(TComponent *AOwner);
    String ClassName() const override { return "TERestPlata"; }

    double Numerar = 0; // the amount due in cash
    String sMoneda;
    double Curs = 0;
    bool InValuta = false;
    double SumaPlatita() const { return FSumaPlatita; }
    void SetSumaPlatita(double v);

    // the rows' captions: PNumerar "Cash" (with the currency), "Platit", "Rest"; FRestPlata the change
    TPanel *PNumerar = nullptr, *PPlatit = nullptr, *PRest = nullptr, *FRestPlata = nullptr, *PPoze = nullptr;
    TLabel *LNumerar = nullptr;
    TQlvActiveEdit *AE = nullptr;
    TQlvGlassButton *BOk = nullptr, *BClear = nullptr;
    // banknotes I500 ... I1 and coins M50 ... M01, their Tag the value (coins in hundredths)
    std::vector<TImage *> Poze;

    // The amount handed over read from the edit.
    void AEChange();
    void AEKeyPress(char16_t &Key);
    void PozaClick(TImage *Poza);
    void BClearClick();

protected:
    void DoShow() override;

private:
    double FSumaPlatita = 0;
};

extern TERestPlata *ERestPlata;

// The change-due dialog on the amount due in cash, shown modally and freed (ERestPlata while it is open).
void ArataRestPlata(double Numerar);
