#pragma once
// A pair of eyes whose pupils follow the mouse pointer anywhere on the screen.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <memory>

class TTimer;

class TQlvEyes : public TCustomControl
{
public:
    explicit TQlvEyes(TComponent* AOwner);
    ~TQlvEyes() override;

    TColor Color() const { return FColor; }
    void SetColor(TColor Value);
    // Offset of a pupil centre from its eye centre for a pointer at (dx, dy) from it.
    TPoint PupilOffset(int dx, int dy) const;
    // One timer tick: draws when the pointer moved since the last drawing; true when it drew.
    bool Tick();
    void SetParent(TWinControl* AParent) override;

    int a = 0, b = 0, r = 0, e = 0;
    int OldS = 0, OldD = 0, OldYS = 0, OldYD = 0;
    TPoint OldMouse{-1, -1};
    std::unique_ptr<TBitmap> Bitmap;
    TColor FColor = 0;
    TColor BackColor = -1;

protected:
    void BoundsChanged() override;
    void Paint() override;
    void DefaultHandler(TMessage& Message) override;
    void Recalc();

private:
    TTimer* FTimer = nullptr;
    TPoint FPupilS, FPupilD;
};
