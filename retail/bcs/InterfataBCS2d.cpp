// A document's exchange lines as pages of 2D codes, and lines read back from a scanner.
#include "retail/bcs/InterfataBCS.h"
#include "retail/bcs/BarCode2d.h"

#include "platform/rtl/Classes.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>

void TBCS::DoListare2d(TStringList *Lista, const String &)
{
    auto f = std::make_unique<TEBarCode2dCFG>(nullptr);
    f->Text = Lista;
    f->ShowModal();
}

void TBCS::DoImportFromScanare2d()
{
    auto f = std::make_unique<TEScanare2D>(nullptr);
    if (f->ShowModal() != mrOk)
        return;
    TStringList linii;
    TStrings *text = f->TextScanat->Lines();
    for (int i = 0; i < text->Count(); ++i)
        if (!Trim(text->Strings(i)).isEmpty())
            linii.Add(text->Strings(i));
    f.reset();
    DoImportaDate(&linii);
}

void TBCS::Import2dClick(TObject *)
{
    DoImportFromScanare2d();
}
