#pragma once
// The find box: a text searched in a rich-text box (first match, then the next ones).

#include "framework/controls/QlvForms.h"

class TCustomRichEdit;
class TEdit;
class TQlvGlassButton;

class TFrmFindText : public TQlvTitleForm
{
public:
    explicit TFrmFindText(TComponent* AOwner);

    TEdit* EText = nullptr;
    TQlvGlassButton* BOk = nullptr;
    TQlvGlassButton* BCancel = nullptr;

    // Asks for the text (preset with Text) over a rich-text box owned by ParentFrm and selects its first match;
    // false when cancelled or not found
    static bool ExecuteRich(TCustomForm* ParentFrm, TCustomRichEdit* RichEdit, const String& Text);
    // Selects the next occurrence of the last searched text after the selection; false when there is none
    static bool FindRichNext(TCustomForm* ParentFrm, TCustomRichEdit* RichEdit);
    static const String& LastText();
};
