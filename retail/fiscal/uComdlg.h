#pragma once
// The serial port's setup dialog: the port and the speed.

#include "platform/vcl/Forms.h"

class TButton;
class TComboBox;
class TLabel;

class Tcomdlg : public TForm
{
public:
    explicit Tcomdlg(TComponent *AOwner);
    String ClassName() const override { return "Tcomdlg"; }

    TLabel *Label1 = nullptr, *Label2 = nullptr;
    TComboBox *comportCombo = nullptr; // "COM1:" .. "COM9:", indexed like the port numbers
    TComboBox *baudcombo = nullptr;    // the ten speeds, indexed like the speed table
    TButton *BtnOk = nullptr, *BtnAbbruch = nullptr;
};
