// A document's exchange lines as pages of 2D codes, and lines read back from a scanner.
#include "retail/bcs/InterfataBCS.h"

#include "platform/rtl/Classes.h"

void TBCS::DoListare2d(TStringList *Lista, const String &NumeFisier)
{
    // Stand-in: barcode terminals (2D-barcode documents): the QR-code pages, their print settings and the printed
    // list are not built; nothing is printed
    if (Listare2dHook)
        Listare2dHook(*Lista, NumeFisier);
}

void TBCS::DoImportFromScanare2d()
{
    // Stand-in: barcode terminals (2D-barcode documents): the scanning window is not built; nothing is read
}

void TBCS::Import2dClick(TObject *)
{
    DoImportFromScanare2d();
}
