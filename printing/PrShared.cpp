/*
 * Builds a small picker and fills its combo box with the system's print queues whenever it is
 * shown. GetPrinters does the asking and can also fill any other string list.
 */
#include "printing/PrShared.h"

#include "framework/controls/QlvActiveEdits.h"
#include "printing/DialogParts.h"

#include "platform/os/RawPrint.h"
#include "platform/rtl/Classes.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/data/QlvDataEnv.h"

TESharedPrn* ESharedPrn = nullptr;

void GetPrinters(TStrings* FPrinter)
{
    try {
        // Only CUPS queues are taken; destinations of another kind are passed over.
        for (const String& d : platform::RawPrintDestinations())
            if (platform::RawDestinationKindOf(d) == platform::RawDestinationKind::CupsQueue)
                FPrinter->Add(d);
    } catch (...) {
        // a printing system that cannot be asked lists nothing more
    }
}

TESharedPrn::TESharedPrn(TComponent* AOwner) : TForm(AOwner)
{
    SetName("ESharedPrn");
    SetCaption("Selecteaza imprimanta");
    SetBorderStyle(bsToolWindow);
    SetPosition(poMainFormCenter);
    SetClientSize(260, 95);
    SetColor(clWindow);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    Font()->SetStyle({fsBold});

    Label1 = PlaceLabel(this, this, "Label1", "Imprimanta", 10, 12);
    Imprimante = PlaceControl<TQlvActiveCombo>(this, this, "Imprimante", 10, 30, 240, 21);
    QlvNiceButton1 = PlaceButton(this, this, "QlvNiceButton1", "O&K", mrOk, 90, 62, 75, 25);
    QlvNiceButton2 = PlaceButton(this, this, "QlvNiceButton2", "&Renunt", mrCancel, 175, 62, 75, 25);
}

void TESharedPrn::DoShow()
{
    // The list is filled before the base DoShow, under an hourglass. An error is only traced, so
    // the cursor is still reset and the picker opens with what it has.
    Screen->SetCursor(crHourGlass);
    try {
        GetPrinters(Imprimante->Items());
    } catch (...) {
        qlvdata::TraceIgnoredError("GetPrinters");
    }
    Screen->SetCursor(crDefault);
    TForm::DoShow();
}
