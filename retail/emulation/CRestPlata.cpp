// The change-due dialog of the counter.
#include "retail/emulation/CRestPlata.h"

#include "nomenclatures/CardControls.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/data/Rotunjiri.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/StdCtrls.h"

// Computes the change for a cash payment while the amount handed over is typed or clicked together
// from pictures of notes and coins. Input meets in the text of AE: PozaClick and BClearClick write
// it, its change event runs AEChange, and the parsed number goes to SetSumaPlatita, which compares
// it with Numerar and colours the result. Numerar and the currency fields must be set before
// showing, because DoShow converts the amount. ArataRestPlata runs the dialog modally and keeps it
// in ERestPlata for just that time.
TERestPlata *ERestPlata = nullptr;

namespace
{
constexpr TColor VerdeDeschis = TColor(8311704), RosuDeschis = TColor(8421631);

TPanel *Rand(TERestPlata *f, TWinControl *Parent, const char *Name, const String &Caption, int T)
{
    TPanel *p = CardPanel(f, Parent, Name, 8, T, 110, 32);
    p->SetCaption(Caption);
    p->SetAlignment(taLeftJustify);
    return p;
}

// A banknote (a rectangle) or a coin (a disc) with its value written on it.
TImage *Poza(TERestPlata *f, TWinControl *Parent, const char *Name, int Tag, bool Moneda, int L, int T)
{
    auto *i = new TImage(f);
    i->SetName(Name);
    i->SetParent(Parent);
    i->SetTag(Tag);
    const int w = Moneda ? 40 : 64, h = Moneda ? 40 : 34;
    i->SetBounds(L, T, w, h);
    TCanvas *c = i->Canvas();
    c->Brush()->SetColor(clBtnFace);
    c->FillRect(TRect(0, 0, w, h));
    c->Pen()->SetColor(clGray);
    // Coins share one fill, while notes of 100 and above get a different one from the smaller
    // notes.
    c->Brush()->SetColor(Moneda ? TColor(0x5AB4D2) : TColor(Tag >= 100 ? 0xC8B48C : 0x8CC8B4));
    if (Moneda)
        c->Ellipse(0, 0, w, h);
    else
        c->Rectangle(0, 0, w, h);
    c->Font()->SetColor(clBlack);
    const String text = Moneda ? IntToStr(int64_t(Tag)) + " b" : IntToStr(int64_t(Tag));
    c->TextOut((w - c->TextWidth(text)) / 2, (h - c->TextHeight(text)) / 2, text);
    i->OnClick = [f, i](TObject *) { f->PozaClick(i); };
    f->Poze.push_back(i);
    return i;
}
} // namespace

TERestPlata::TERestPlata(TComponent *AOwner) : TQlvForm(AOwner)
{
    SetName("ERestPlata");
    SetCaption("Calcul rest de plata");
    SetBorderStyle(bsNone);
    SetPosition(poMainFormCenter);
    SetKeyPreview(true);
    SetClientWidth(420);
    SetClientHeight(250);

    auto *corp = CardPanel(this, this, "PCorp", 0, 0, 420, 250);
    corp->SetAlign(alClient);
    PNumerar = Rand(this, corp, "PNumerar", "Cash", 8);
    LNumerar = new TLabel(this);
    LNumerar->SetName("LNumerar");
    LNumerar->SetParent(corp);
    LNumerar->SetBounds(126, 16, 120, 20);
    LNumerar->SetAlignment(taRightJustify);
    PPlatit = Rand(this, corp, "PPlatit", "Platit", 44);
    AE = new TQlvActiveEdit(this);
    AE->SetName("AE");
    AE->SetParent(corp);
    AE->SetBounds(126, 48, 120, 24);
    AE->SetText(String());
    AE->OnChange = [this](TObject *) { AEChange(); };
    AE->OnKeyPress = [this](TObject *, char16_t &Key) { AEKeyPress(Key); };
    AE->OnKeyDown = [this](TObject *, std::uint16_t &Key, TShiftState)
    {
        // Enter and Escape both close with mrOk, as ArataRestPlata ignores the result and there is
        // nothing to cancel.
        if (Key == VK_ESCAPE || Key == VK_RETURN)
        {
            Key = 0;
            SetModalResult(mrOk);
        }
    };
    PRest = Rand(this, corp, "PRest", "Rest", 80);
    FRestPlata = CardPanel(this, corp, "FRestPlata", 126, 80, 120, 32);
    // The panel has to paint its own background for the green or red of the change to show.
    FRestPlata->SetParentBackground(false);
    BOk = CardButton(this, corp, "BOk", "OK", 260, 8, 70, 32);
    BOk->SetModalResult(mrOk);
    BOk->SetCancel(true);
    BClear = CardButton(this, corp, "BClear", "C", 260, 48, 70, 24);
    BClear->OnClick = [this](TObject *) { BClearClick(); };

    PPoze = CardPanel(this, corp, "PPoze", 8, 120, 404, 122);
    const struct
    {
        const char *nume;
        int tag;
    } bancnote[] = {{"I500", 500}, {"I200", 200}, {"I100", 100}, {"I50", 50}, {"I10", 10}, {"I5", 5}, {"I1", 1}},
      monede[] = {{"M50", 50}, {"M10", 10}, {"M05", 5}, {"M01", 1}};
    int x = 4;
    for (const auto &b : bancnote)
    {
        // x runs 4, 72, 140, 208, 276 for the first row; 344 and 412 then wrap to lefts 4 and 72
        // on the second row, at top 44.
        Poza(this, PPoze, b.nume, b.tag, false, 4 + (x - 4) % 340, x < 340 ? 6 : 44);
        x += 68;
    }
    x = 4;
    for (const auto &m : monede)
    {
        // Coins start at lefts 212, 260, 308 and 356 and at top 80, just under the second row of
        // notes, which ends at 78.
        Poza(this, PPoze, m.nume, m.tag, true, 4 + x + 204, 44 + 36);
        x += 48;
    }
}

void TERestPlata::DoShow()
{
    TQlvForm::DoShow();
    AE->Numeric = true;
    // A zero rate falls back to the local currency, which also avoids dividing by zero.
    if (InValuta && Curs != 0)
    {
        // Converts in place, so Numerar must hold the unconverted amount before each showing: 100
        // at a rate of 5 becomes 20.
        Numerar = Numerar / Curs;
        PNumerar->SetCaption("Cash " + sMoneda);
        PPoze->SetVisible(false);
    }
    else
    {
        InValuta = false;
        PNumerar->SetCaption("Cash");
        PPoze->SetVisible(true);
    }
    // Must come after the conversion, since the change is computed against the final Numerar.
    AEChange();
    LNumerar->SetCaption(FormatFloat("0.00", QlvRound(Numerar, 2)));
    if (AE->CanFocus())
        AE->SetFocus();
}

void TERestPlata::PozaClick(TImage *Poza)
{
    String text = Trim(AE->Text());
    if (text.isEmpty())
        text = "0";
    double v = 0;
    if (TryStrToFloat(text, v))
    {
        // The first letter of the name tells coins from notes, as both can have Tag 50: M50 adds
        // 0.50 and I50 adds 50. With 12 in the edit, M05 gives 12.05.
        v += Poza->Name().startsWith("M") ? Poza->Tag() / 100.0 : double(Poza->Tag());
        AE->SetText(FloatToStr(QlvRound(v, 2)));
    }
    else
    {
        // Text that is not a number is replaced by 0, and the clicked value is not added.
        MessageBeep(MB_BEEP_DEFAULT);
        AE->SetText("0");
    }
    if (AE->CanFocus())
        AE->SetFocus();
}

void TERestPlata::AEKeyPress(char16_t &Key)
{
    const char16_t sep = FormatSettings().DecimalSeparator.unicode();
    if (Key == u'.')
        Key = sep;
    // Lets through backspace (8), digits and the decimal separator; a zeroed Key is dropped, so a
    // minus sign cannot be typed.
    if (Key != 8 && !(Key >= u'0' && Key <= u'9') && Key != sep)
        Key = 0;
}

void TERestPlata::AEChange()
{
    // a point or a comma is the decimal separator, whichever the program's is
    const QChar sep = FormatSettings().DecimalSeparator;
    String text = Trim(AE->Text());
    // A text with both signs, such as 1.234,50, ends up with two separators, fails to parse and
    // counts as 0.
    text.replace(u'.', sep).replace(u',', sep);
    double v = 0;
    SetSumaPlatita(TryStrToFloat(text, v) ? v : 0);
}

void TERestPlata::SetSumaPlatita(double v)
{
    FSumaPlatita = v;
    // Zero stands for nothing entered yet, so the panel shows a green 0 instead of the whole
    // amount as owed.
    if (v != 0)
    {
        const double rest = v - Numerar;
        FRestPlata->SetCaption(FormatFloat("0.00", rest));
        // With 37.60 due, 50 gives 12.40 in green and 30 gives -7.60 in red. Rounding first keeps
        // a tiny negative floating-point remainder of an exact payment from turning the panel red.
        FRestPlata->SetColor(QlvRound(rest, 2) >= 0 ? VerdeDeschis : RosuDeschis);
    }
    else
    {
        FRestPlata->SetCaption("0");
        FRestPlata->SetColor(VerdeDeschis);
    }
}

void TERestPlata::BClearClick()
{
    AE->SetText(String());
    if (AE->CanFocus())
        AE->SetFocus();
}

void ArataRestPlata(double Numerar)
{
    ERestPlata = new TERestPlata(Application);
    // The destructor frees the form and resets the global pointer on leaving the function, even if
    // ShowModal throws.
    struct Elibereaza
    {
        ~Elibereaza()
        {
            delete ERestPlata;
            ERestPlata = nullptr;
        }
    } elibereaza;
    ERestPlata->Numerar = Numerar;
    ERestPlata->ShowModal();
}
