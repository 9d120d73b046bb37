#pragma once
// The picker of the printers this workstation knows, offered beside the port of a label printer: the chosen
// entry becomes the port text.

#include "platform/rtl/Strings.h"
#include "platform/vcl/Forms.h"

class TStrings;
class TQlvActiveCombo;
class TLabel;
class TButton;

// Appends one entry per print queue of the system to FPrinter (not cleared first); each entry is a
// destination the raw label output accepts. Errors leave the entries added so far.
void GetPrinters(TStrings* FPrinter);

class TESharedPrn : public TForm
{
public:
    explicit TESharedPrn(TComponent* AOwner);
    String ClassName() const override { return "TESharedPrn"; }

    TQlvActiveCombo* Imprimante = nullptr;
    TLabel* Label1 = nullptr;
    TButton* QlvNiceButton1 = nullptr;
    TButton* QlvNiceButton2 = nullptr;

protected:
    void DoShow() override;
};

extern TESharedPrn* ESharedPrn;
