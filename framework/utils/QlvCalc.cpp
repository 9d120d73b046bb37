#include "framework/utils/QlvCalc.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Rotunjiri.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvWindows.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/StdCtrls.h"

#include <cmath>

TQlvCalculator* Calculator = nullptr;

namespace QlvCalc
{
bool Err = false;
}

using QlvCalc::Err;

String GetStr(double R)
{
    String s = QString::number(R, 'f', 8);
    if (s.contains(u'.')) {
        while (s.endsWith(u'0'))
            s.chop(1);
    }
    // the point is written as the process's decimal separator, so the text reads back as a number
    const int dot = Pos(".", s);
    if (dot > 0)
        s[dot - 1] = FormatSettings().DecimalSeparator;
    if (s.endsWith(FormatSettings().DecimalSeparator))
        s.chop(1);
    if (s == QStringLiteral("-0"))
        s = QStringLiteral("0");
    return s;
}

namespace
{
const char* const mOps = "Verifica operatorii !...";
const char* const mEnd = "...??...";
const char* const mZero = "Impartire la zero !...";
const char* const mTerm = ".?.";
const char* const mTooMany = "Ai inchis prea multe paranteze !...";
const char* const mOpen = "Nu ai inchis parantezele !...";

struct TEval
{
    QChar Dec;
    String Message;

    bool Fail(const char* m)
    {
        if (!Err)
            Message = QString::fromLatin1(m);
        Err = true;
        return false;
    }
    bool IsDigit(QChar c) const { return c.isDigit() || c == Dec; }
    static bool IsSign(QChar c) { return c == u'+' || c == u'-'; }
    static bool IsOp(QChar c) { return c == u'*' || c == u'/' || IsSign(c); }

    double Number(const String& s)
    {
        double v = 0;
        if (s.isEmpty() || !TryStrToFloat(s, v)) {
            Fail(mTerm);
            return 0;
        }
        return v;
    }

    // A run of signed terms joined by their signs; a sign may follow another only once.
    double Sum(String s)
    {
        double total = 0;
        while (!Err && !s.isEmpty()) {
            if (IsOp(CharAt(s, Length(s))))
                Delete(s, Length(s), 1);
            if (s.size() >= 3 && IsSign(s[0]) && IsSign(s[1]) && IsSign(s[2])) {
                Fail(mTerm);
                break;
            }
            const String two = Copy(s, 1, 2);
            if (two == QStringLiteral("--") || two == QStringLiteral("++"))
                Delete(s, 1, 2);
            else if (two == QStringLiteral("-+") || two == QStringLiteral("+-"))
                s = QStringLiteral("-") + Copy(s, 3, Length(s));
            int i = 1;
            if (IsSign(CharAt(s, i)))
                ++i;
            while (i <= Length(s) && IsDigit(CharAt(s, i)))
                ++i;
            total += Number(Copy(s, 1, i - 1));
            s = Copy(s, i, Length(s));
            if (!s.isEmpty() && !IsSign(s[0]))
                Fail(mTerm);
        }
        return Err ? 0 : total;
    }

    // "*" and "/" from the left, then the sum
    double Products(String s)
    {
        while (!Err) {
            int p = 0;
            for (int i = 1; i <= Length(s) && !p; ++i)
                if (CharAt(s, i) == u'*' || CharAt(s, i) == u'/')
                    p = i;
            if (!p)
                return Sum(s);
            if (p == 1 || IsOp(CharAt(s, p - 1)) || CharAt(s, p + 1) == u'*' || CharAt(s, p + 1) == u'/')
                return Fail(mOps), 0;
            if (p == Length(s))
                return Fail(mEnd), 0;
            int a = p;
            while (a > 1 && IsDigit(CharAt(s, a - 1)))
                --a;
            int b = p + 1;
            if (IsSign(CharAt(s, b)))
                ++b;
            while (b <= Length(s) && IsDigit(CharAt(s, b)))
                ++b;
            const double left = Number(Copy(s, a, p - a));
            const double right = Number(Copy(s, p + 1, b - p - 1));
            if (Err)
                return 0;
            double v = 0;
            if (CharAt(s, p) == u'*')
                v = left * right;
            else if (right == 0)
                return Fail(mZero), 0;
            else
                v = left / right;
            // the rest is kept whole: a long expression is not cut
            s = Copy(s, 1, a - 1) + GetStr(v) + Copy(s, b, Length(s));
        }
        return 0;
    }

    double Whole(String s)
    {
        s.remove(u' ');
        if (s.isEmpty())
            return 0;
        while (!Err) {
            const int close = Pos(QStringLiteral(")"), s);
            if (!close) {
                if (Pos(QStringLiteral("("), s))
                    return Fail(mOpen), 0;
                break;
            }
            int open = close - 1;
            while (open >= 1 && CharAt(s, open) != u'(')
                --open;
            if (open < 1)
                return Fail(mTooMany), 0;
            const double v = Products(Copy(s, open + 1, close - open - 1));
            if (Err)
                return 0;
            s = Copy(s, 1, open - 1) + GetStr(v) + Copy(s, close + 1, Length(s));
        }
        return Err ? 0 : Products(s);
    }
};

bool IsNumberText(const String& s)
{
    double v = 0;
    return TryStrToFloat(s, v);
}
} // namespace

TQlvCalculator::~TQlvCalculator()
{
    if (Calculator == this)
        Calculator = nullptr;
}

TQlvCalculator::TQlvCalculator(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("QlvCalculator");
    SetTag(1234);
    SetCaption("Calculator");
    SetClientSize(320, 150);
    SetPosition(poMainFormCenter);
    ComboBox1 = new TComboBox(this);
    ComboBox1->SetName("ComboBox1");
    ComboBox1->SetParent(this);
    ComboBox1->SetBounds(10, 40, 300, 24);
    ComboBox1->OnChange = [this](TObject*) { Evaluate(); };
    ComboBox1->OnKeyPress = [this](TObject* s, char16_t& k) { ComboKeyPress(s, k); };
    Rezultat = new TPanel(this);
    Rezultat->SetName("Rezultat");
    Rezultat->SetParent(this);
    Rezultat->SetBounds(10, 70, 300, 28);
    Rezultat->SetAlignment(taRightJustify);
    Rezultat->SetCaption("Rezultat");
    LabelE = new TPanel(this);
    LabelE->SetName("LabelE");
    LabelE->SetParent(this);
    LabelE->SetBounds(10, 100, 200, 24);
    LabelE->SetBevelOuter(bvNone);
    LabelE->Font()->SetColor(clRed);
    LabelE->SetCaption("...");
    BExit = new TQlvGlassButton(this);
    BExit->SetName("BExit");
    BExit->SetParent(this);
    BExit->SetCaption("Iesire");
    BExit->SetModalResult(mrOk);
    BExit->SetBounds(220, 100, 90, 30);
    SetActiveControl(ComboBox1);
}

String TQlvCalculator::CalcText() const { return ComboBox1->Text(); }

void TQlvCalculator::SetCalcText(const String& Value)
{
    const QChar th = FormatSettings().ThousandSeparator;
    ComboBox1->SetText(th.isNull() || th == FormatSettings().DecimalSeparator ? Value : ClearString(th, Value));
}

double TQlvCalculator::Expresie(const String& S)
{
    TEval e{FormatSettings().DecimalSeparator, String()};
    const double v = e.Whole(S);
    if (Err)
        LabelE->SetCaption(e.Message);
    return Err ? 0 : v;
}

void TQlvCalculator::Evaluate()
{
    Err = false;
    const double v = QlvRound(Expresie(CalcText()), Qlv_ZecimaleCalc);
    if (!Err) {
        Rezultat->SetCaption(GetStr(v));
        LabelE->SetCaption(String());
    }
}

void TQlvCalculator::PrepareToWrite()
{
    if (ComboBox1->CanFocus())
        ComboBox1->SetFocus();
    Evaluate();
    ComboBox1->SetSelStart(CalcText().size());
}

void TQlvCalculator::MemoLine()
{
    const String t = CalcText();
    if (!Trim(t).isEmpty()) {
        TStrings* items = ComboBox1->Items();
        const int i = items->IndexOf(t);
        if (i > 0)
            items->Delete(i);
        while (items->Count() > 10)
            items->Delete(items->Count() - 1);
        items->Insert(0, t);
    }
    PrepareToWrite();
}

void TQlvCalculator::ComboKeyPress(TObject*, char16_t& Key)
{
    if (Key == u'=') {
        Key = 0;
        if (!Err && !ComboBox1->DroppedDown() && !Trim(CalcText()).isEmpty()) {
            MemoLine();
            const String r = Rezultat->Caption();
            ComboBox1->Items()->Clear();
            ComboBox1->Items()->Add(r);
            ComboBox1->SetItemIndex(0);
            ComboBox1->SetText(r);
            ComboBox1->SetSelStart(r.size());
        }
        return;
    }
    static const String allowed = QStringLiteral("0123456789().,+-/*eEcCmMrRkK");
    if (Key != 8 && !allowed.contains(QChar(Key)))
        Key = 0;
}

bool TQlvCalculator::Execute()
{
    String remembered;
    if (!Trim(CalcText()).isEmpty() && !IsNumberText(Trim(CalcText()))) {
        remembered = CalcText();
        SetCalcText(String());
        Evaluate();
    }
    Rezultat->SetCaption(CalcText());
    auto* main = Application ? dynamic_cast<TQlvMainWnd*>(Application->MainForm()) : nullptr;
    const bool center = main && main->UseActionCenter;
    if (center && Qlv_WizzStarted && Qlv_Memo && !ComponentState().Contains(csLoading))
        Qlv_Memo->Lines()->Add("  Aliases.Quelvar.QlvMainFrm.Keys('[F2]');");
    const int r = ShowModal();
    if (r == 4) {
        if (center)
            main->ExecActionCenter(Tag());
        return false;
    }
    if (!remembered.isEmpty())
        Rezultat->SetCaption(remembered);
    return !Err && r == mrOk;
}

TQlvCalculator* GetCalculator()
{
    if (!Calculator)
        Calculator = NewForm<TQlvCalculator>(Application);
    return Calculator;
}
