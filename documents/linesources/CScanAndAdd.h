#pragma once
// "Scanare serii articole": a minimal scanning dialog that hands every code, on Enter, to its caller's handler and
// stays open for the next one until it is closed.

#include "framework/controls/QlvForms.h"

#include <functional>

class TButton;
class TEdit;

class TEScanAndAdd : public TQlvTitleForm
{
public:
    explicit TEScanAndAdd(TComponent *AOwner);
    ~TEScanAndAdd() override;
    String ClassName() const override { return "TEScanAndAdd"; }

    TEdit *ECodBare = nullptr;
    TButton *BClose = nullptr;
    std::function<void(TObject *)> OnScanareCodBare;

    void ECodBareEnter();

protected:
    void DoShow() override;
};

extern TEScanAndAdd *EScanAndAdd;

// Shows the dialog with aCaption, every scan going to OnScanEvent; the dialog is freed afterwards in every case.
void DoScanAndAdd(const String &aCaption, std::function<void(TObject *)> OnScanEvent);
