#include "framework/controls/QlvColors.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/SelColor.h"

#include <memory>

TESelColor *ESelColor = nullptr;

TColor QlvChooseColor(TColor Color, const String &Title)
{
    // one chooser at a time: a second one, opened from a control of the first, would write the palette
    // files under the open one
    if (ESelColor)
        return Color;
    std::unique_ptr<TESelColor> f(NewForm<TESelColor>(nullptr));
    ESelColor = f.get();
    f->Culoare = Color;
    f->Titlu = Title;
    TColor result = Color;
    try
    {
        if (f->ShowModal() == mrOk)
            result = f->Culoare;
    }
    catch (...)
    {
        ESelColor = nullptr;
        throw;
    }
    ESelColor = nullptr;
    return result;
}

TColor QlvChooseColorCtrl(TColor Color)
{
    if (SkipColors)
        return Color;
    const TColor c = QlvChooseColor(Color, String());
    SkipColors = false;
    return c;
}
