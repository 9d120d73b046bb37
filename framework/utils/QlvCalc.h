#pragma once
// The calculator dialog: an arithmetic expression typed into a combo box, its value shown while typing (rounded to
// the framework's calculator decimals), "=" replacing the expression by its value. Its evaluator takes
// parentheses, the four operations and signed decimal numbers written with the process's decimal separator.

#include "framework/controls/QlvForms.h"

class TComboBox;
class TPanel;
class TQlvGlassButton;

class TQlvCalculator : public TQlvTitleForm
{
public:
    explicit TQlvCalculator(TComponent* AOwner);
    ~TQlvCalculator() override;

    // True when closed with the exit button (1) and the expression has no error.
    bool Execute();
    // The expression (the form's own Text stays its caption); writing drops every thousand separator.
    String CalcText() const;
    void SetCalcText(const String& Value);
    // The value of an expression; on error sets Err, shows the first message in LabelE and yields 0.
    double Expresie(const String& S);
    void PrepareToWrite();
    void MemoLine();
    // The value of the current text, shown in Rezultat unless it fails.
    void Evaluate();

    TComboBox* ComboBox1 = nullptr;
    TPanel* Rezultat = nullptr;
    TPanel* LabelE = nullptr;
    TQlvGlassButton* BExit = nullptr;

private:
    void ComboKeyPress(TObject* Sender, char16_t& Key);
};

namespace QlvCalc
{
// The error flag of the running evaluation; stays set after a failed one until the next starts.
extern bool Err;
}

// The one dialog of the process: nil until first asked for through GetCalculator.
extern TQlvCalculator* Calculator;
// The dialog, created (owned by the application) on first use.
TQlvCalculator* GetCalculator();

// R in fixed notation with up to 8 decimals, the process's decimal separator, no trailing zeros: 2.5 -> "2,5".
String GetStr(double R);
