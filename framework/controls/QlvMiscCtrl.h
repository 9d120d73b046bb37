#pragma once
// A scroll box that keeps the arrow keys and a narrow panel showing a strip of paper from the theme's faces.

#include "framework/controls/QlvPanels.h"
#include "platform/vcl/Forms.h"

class TBitmap;

class TQlvScrollBox : public TScrollBox
{
public:
    using TScrollBox::TScrollBox;
    // Pixels scrolled by one arrow key.
    static constexpr int LineStep = 8;

protected:
    void DefaultHandler(TMessage& Message) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
};

class TQlvPaperPanel : public TQlvMovePanel
{
public:
    explicit TQlvPaperPanel(TComponent* AOwner);

    // Owned by the theme's face provider.
    TBitmap* FHartie = nullptr;
    TBitmap* FMijloc = nullptr;

protected:
    void Paint() override;
};
