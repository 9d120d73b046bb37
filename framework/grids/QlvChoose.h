#pragma once
// The option chooser: a modal list of lines with a check box each, built by the caller, each line carrying up
// to five codes of the caller's. One exists at a time:
//   InitChoose(title); ChooseFrm->NewLine(...) per option; if (ExecChoose(control)) read the ticked lines;
//   CloseChoose() (also when something fails).

#include "framework/controls/QlvForms.h"

#include <cstdint>

class TCheckListBox;
class TControl;
class TPanel;
class TQlvActiveCheckBox;
class TQlvGlassButton;

// The codes of one line; freed by CloseChoose.
struct TChooseRec : TObject
{
    int64_t Cod1 = 0, Cod2 = 0, Cod3 = 0, Cod4 = 0, Cod5 = 0;
};
using PChooseRec = TChooseRec *;

class TChooseFrm : public TQlvTitleForm
{
public:
    explicit TChooseFrm(TComponent *AOwner);
    String ClassName() const override { return "TChooseFrm"; }

    TPanel *Panel1 = nullptr, *Panel2 = nullptr, *PClona = nullptr;
    TQlvActiveCheckBox *xToate = nullptr;
    TQlvGlassButton *BOK = nullptr, *BClose = nullptr;
    TCheckListBox *Optiuni = nullptr;

    // Adds the line in its sorted place; a ticked one becomes the list's top line.
    void NewLine(const String &Den, bool Chk, int64_t Cod1 = 0, int64_t Cod2 = 0, int64_t Cod3 = 0,
                 int64_t Cod4 = 0, int64_t Cod5 = 0);
    // Lines in the list's (sorted) order.
    int Count() const;
    PChooseRec Optiunea(int i) const;
    String Denumirea(int i) const;
    bool Selectat(int i) const;

    // While set, " Toate" leaves the lines alone and the caller may use the check box for a meaning of its own;
    // setting it when it was set puts the designed caption back.
    bool CustomCheckbox() const { return FCustomCheckbox; }
    void SetCustomCheckbox(bool Value);

    void xToateAfterChange(TObject *Sender);
    // Frees the lines' records and empties the list.
    void FreeLines();

private:
    void ArangeForm(TControl *AlignControl);
    friend bool ExecChoose(TControl *AlignControl);
    bool FCustomCheckbox = false;
    String XToateCaption;
};

extern TChooseFrm *ChooseFrm;

// Closes a chooser still open, then makes a new one; a non-empty Titlu becomes its caption.
void InitChoose(const String &Titlu);
// False without a chooser; otherwise shows it at AlignControl (centred without one): true on OK.
bool ExecChoose(TControl *AlignControl);
// Frees the chooser and its lines; nothing without one.
void CloseChoose();

// The one chooser as the edit form's configuration-file chooser.
class IQlvChooseDialog;
IQlvChooseDialog *QlvChooseDialog();
