#pragma once
// The pop-up editor of a long text field, opened under a grid's in-place editor or above a button. A field may
// store its lines separated by "|" (Vert) instead of line breaks.

#include "framework/controls/QlvDBEditForm.h"

class TField;
class TFont;
class TMemo;
class TPanel;
class TQlvGlassButton;

class TEditMemo : public TQlvDBEditForm
{
public:
    explicit TEditMemo(TComponent* AOwner);

    // The memo's lines joined with line breaks (no break after the last line).
    String MemoText() const;

    TPanel* PMemo = nullptr;
    TMemo* Memo = nullptr;
    TPanel* PBar = nullptr;
    TQlvGlassButton* BOk = nullptr;
    TQlvGlassButton* BCancel = nullptr;

protected:
    void Resize() override;
    void DoShow() override;
};

extern TEditMemo* EditMemo;

// The number of lines accepted, or 0 when cancelled (field and dataset untouched).
int InplaceGetMemo(TWinControl* InplaceEditor, const TFont* aFont, TField* Field, bool Vert, const String& Capt);
// The same above a button; unless InactiveBtn the button shows the new text and gets the focus back.
int ButtonGetMemo(TControl* Buton, const TFont* aFont, TField* Field, bool Vert, const String& Capt,
                  bool InactiveBtn);
