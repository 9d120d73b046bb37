#pragma once
// The masked edit: "!99/99/0000;1;_" = mask characters, whether Text keeps the literals (1) and the blank.
// Mask characters: L/l letter, A/a letter or digit, C/c any, 0/9 digit, # digit or sign (capitals required,
// small optional), > upper case, < lower case, <> no case, \ the next one literal, ! (accepted, no effect);
// everything else is a literal.

#include "platform/vcl/StdCtrls.h"

#include <vector>

class EDBEditError : public Exception { public: using Exception::Exception; };

class TCustomMaskEdit : public TCustomEdit
{
public:
    explicit TCustomMaskEdit(TComponent* AOwner);
    const String& EditMask() const { return editMask_; }
    void SetEditMask(const String& mask);
    bool IsMasked() const { return !slots_.empty(); }
    // The text as shown: literals and the blank character in the empty places
    String EditText() const;
    void SetEditText(const String& v);
    // EDBEditError "Invalid input value. Use escape key to abandon changes" when a required place is empty
    virtual void ValidateEdit();
    QChar MaskBlank() const { return blank_; }
    bool MaskSaveLiterals() const { return saveLiterals_; }
protected:
    String GetText() const override;
    void TextChanged() override;
    void DefaultKeyChar(char16_t ch) override;
    void KeyDown(std::uint16_t& Key, TShiftState Shift) override;
    void DoExit() override;
private:
    struct Slot
    {
        bool literal = false;
        QChar ch;        // the literal, or the mask character of an editable place
        int caseMode = 0; // 1 upper, -1 lower
        QChar value;     // typed character, null when empty
    };
    bool Accepts(const Slot& s, QChar c) const;
    int NextEditable(int pos) const;
    int PrevEditable(int pos) const;
    void Push(int caret);
    String editMask_;
    std::vector<Slot> slots_;
    QChar blank_ = u'_';
    bool saveLiterals_ = true;
};

class TMaskEdit : public TCustomMaskEdit { public: using TCustomMaskEdit::TCustomMaskEdit; };
