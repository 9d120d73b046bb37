#pragma once
// The source management unit and accounting type of a transfer made for unsupplied deliveries, asked of the user.

#include "framework/controls/QlvDBEditForm.h"

#include <cstdint>

class TDBGest;
class TDBIOArt;
class TQlvDBLookup;
class TQlvNiceButton;
template <class M>
class TCardLookup;

class TFrmSelGestIOArt : public TQlvDBEditForm
{
public:
    explicit TFrmSelGestIOArt(TComponent *AOwner);
    ~TFrmSelGestIOArt() override;
    String ClassName() const override { return "TFrmSelGestIOArt"; }

    TQlvDBLookup *bGest = nullptr, *bIOArt = nullptr;
    TQlvNiceButton *BOk = nullptr, *BRenunt = nullptr;
    TCardLookup<TDBGest> *DCGest = nullptr;
    TCardLookup<TDBIOArt> *DCIOArt = nullptr;

protected:
    // the user's last choice
    void ReadChild() override;
    void WriteChild() override;
};

extern TFrmSelGestIOArt *FrmSelGestIOArt;

// True when confirmed, with the chosen keys (0 for a lookup left empty); false with both 0 otherwise.
bool GetGestIOArt(int32_t &CodGest, int32_t &CodIOArt);
