#include "framework/controls/QlvLabels.h"

#include "framework/controls/QlvColorsShared.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/controls/QlvForms.h"
#include "framework/translation/QlvTranslate.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"

#include <algorithm>

namespace {
// One measuring canvas for all words, alive while any word is
TCanvas* tmpCanvas = nullptr;
int refCount = 0;

bool IsDigit(QChar c) { return c >= QChar('0') && c <= QChar('9'); }

// Reads decimal digits from s at i (advancing i past them); false when there was none
bool ReadNumber(const String& s, int& i, int end, int& value)
{
    value = 0;
    bool any = false;
    while (i < end && IsDigit(s[i])) {
        if (value < 100000)
            value = value * 10 + (s[i].unicode() - '0');
        ++i;
        any = true;
    }
    return any;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------
TQlv_Word::TQlv_Word()
{
    if (refCount++ == 0)
        tmpCanvas = new TCanvas();
}

TQlv_Word::~TQlv_Word()
{
    if (--refCount == 0) {
        delete tmpCanvas;
        tmpCanvas = nullptr;
    }
}

void TQlv_Word::SetFont(const TFont& Font)
{
    FFont.Assign(Font);
    tmpCanvas->SetFont(FFont);
    tmpCanvas->GetTextMetrics(FTextMetrics);
    FWidth = tmpCanvas->TextWidth(FWord);
    if (FTextMetrics.tmAscent != 0)
        FWidth += FTextMetrics.tmDescent * FTextMetrics.tmOverhang / FTextMetrics.tmAscent;
}

void TQlv_Row::AddWord(const String& Word, const TFont& Font, bool IsShadow, bool IsBlinking)
{
    auto w = std::make_unique<TQlv_Word>();
    w->SetWord(Word);
    w->SetFont(Font);
    FMaxAscent = std::max(FMaxAscent, w->Ascent());
    FHeight = std::max(FHeight, w->Height());
    w->SetPozX(FWidth);
    w->SetIsShadow(IsShadow);
    w->SetIsBlinking(IsBlinking);
    FWidth += w->Width();
    FWords.push_back(std::move(w));
}

TQlv_Word* TQlv_Row::GetWord(int Index) const
{
    return Index >= 0 && Index < Count() ? FWords[size_t(Index)].get() : nullptr;
}

void TQlv_MultiLine::AddWord(const String& Word, const TFont& Font, bool IsShadow, bool IsBlinking)
{
    if (FRows.empty()) {
        FRows.push_back(std::make_unique<TQlv_Row>());
    }
    TQlv_Row* row = FRows.back().get();
    int before = row->Height();
    row->AddWord(Word, Font, IsShadow, IsBlinking);
    if (row->Height() > before)
        FHeight += row->Height() - before;
    FWidth = std::max(FWidth, row->Width() + row->GetWord(row->Count() - 1)->Overhang());
}

void TQlv_MultiLine::NewLine(const String& Word, const TFont& Font, bool IsShadow, bool IsBlinking)
{
    auto row = std::make_unique<TQlv_Row>();
    row->AddWord(Word, Font, IsShadow, IsBlinking);
    FRows.push_back(std::move(row));
}

void TQlv_MultiLine::AddRow(TQlv_Row* Row)
{
    std::unique_ptr<TQlv_Row> r(Row);
    FHeight = std::max(FHeight, r->Height());
    int over = r->Count() > 0 ? r->GetWord(r->Count() - 1)->Overhang() : 0;
    FWidth = std::max(FWidth, r->Width() + over);
    FRows.push_back(std::move(r));
}

TQlv_Row* TQlv_MultiLine::GetRow(int Index) const
{
    return Index >= 0 && Index < Count() ? FRows[size_t(Index)].get() : nullptr;
}

// ---------------------------------------------------------------------------------------------------------
void QlvNormaliseLoadedFont(TFont* Font)
{
    int s = Font->Size();
    if (Qlv_PPI == 1.0) {
        if (s == 9 || s == 10)
            Font->SetSize(8);
    } else if (s == 6 || s == 7) {
        Font->SetSize(8);
    }
}

TQlvActiveLabel::TQlvActiveLabel(TComponent* AOwner) : TLabel(AOwner)
{
    SetAutoSize(false);
    if (!ParentFont())
        Font()->SetHeight(-11);
    FBlinkingTimer = new TTimer(this);
    FBlinkingTimer->SetEnabled(false);
    FBlinkingTimer->SetInterval(400);
    FBlinkingTimer->OnTimer = [this](TObject* s) { OnBlinkingTimer(s); };
}

TQlvActiveLabel::~TQlvActiveLabel()
{
    FBlinkingList.clear();
}

void TQlvActiveLabel::SetIsFormated(bool v)
{
    FIsFormated = v;
    TextIsDraw = false;
    Invalidate();
}

void TQlvActiveLabel::SetIsBold(bool v)
{
    FIsBold = v;
    QlvSetBoldStyle(Font(), v);
}

void TQlvActiveLabel::ReformatAndRepaint()
{
    if (FIsFormated)
        TextIsDraw = false;
    Invalidate();
}

void TQlvActiveLabel::SetShadowColor(TColor v)
{
    if (v == FShadowColor)
        return;
    FShadowColor = v;
    ReformatAndRepaint();
}

void TQlvActiveLabel::SetShadowSize(std::uint8_t v)
{
    if (v == FShadowSize)
        return;
    FShadowSize = v;
    ReformatAndRepaint();
}

void TQlvActiveLabel::SetAccelColor(TColor v)
{
    if (v == FAccelColor)
        return;
    FAccelColor = v;
    ReformatAndRepaint();
}

UINT TQlvActiveLabel::BlinkingInterval() const { return FBlinkingTimer->Interval(); }
void TQlvActiveLabel::SetBlinkingInterval(UINT v) { FBlinkingTimer->SetInterval(v); }
bool TQlvActiveLabel::BlinkingEnabled() const { return FBlinkingTimer->Enabled(); }

void TQlvActiveLabel::SetBlinkingEnabled(bool v)
{
    FBlinkingTimer->SetEnabled(v);
    if (!v && FBlinkHidden) {
        FBlinkHidden = false;
        FBlinkingState = true;
        Invalidate();
    }
}

void TQlvActiveLabel::Loaded()
{
    TLabel::Loaded();
    QlvNormaliseLoadedFont(Font());
}

void TQlvActiveLabel::ParseLabel()
{
    // Block ticks instead of stopping the timer: restarting it at every repaint would delay the blink forever
    const bool blocked = FBlockTimer;
    FBlockTimer = true;
    TextIsDraw = true;
    Canvas()->Font()->SetStyle({});
    FBlinkingList.clear();
    FText = std::make_unique<TQlv_MultiLine>();
    TFont cur;
    cur.Assign(*Font());
    bool shadow = false, blink = false;
    int line = 0, word = 0;
    FShortcutLine = FShortcutColumn = -1;

    const String s = Caption();
    const int n = int(s.size());
    String pending;
    auto isMarkup = [](QChar c) {
        return c == QChar(13) || c == QChar('$') || c == QChar('%') || c == QChar('&') || c == QChar('@') ||
               c == QChar('^') || c == QChar('~');
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        if (isMarkup(c) && i < n - 1) {
            if (c == QChar(13) && pending.isEmpty())
                pending = " ";
            if (!pending.isEmpty()) {
                FText->AddWord(pending, cur, shadow, blink);
                pending.clear();
                ++word;
            }
            switch (c.unicode()) {
            case 13:
                FText->NewLine(" ", cur, false, false);
                ++line;
                word = 1; // the leading space is word 0 of the row
                break;
            case '$': {
                const QChar k = s[++i];
                TFontStyles st = cur.Style();
                if (k == QChar('1')) st.Include(fsBold);
                else if (k == QChar('2')) st.Include(fsItalic);
                else if (k == QChar('3')) st.Include(fsUnderline);
                else if (k == QChar('4')) st.Include(fsStrikeOut);
                else st = {};
                cur.SetStyle(st);
                break;
            }
            case '%': shadow = !shadow; break;
            case '~': blink = !blink; break;
            case '&':
                FShortcutLine = line;
                FShortcutColumn = word;
                break;
            case '@': {
                int j = i + 1, v = 0;
                ReadNumber(s, j, n, v);
                if (v >= 0 && v <= 48)
                    cur.SetColor(TColor(MColors[v].Value));
                i = j - 1;
                break;
            }
            case '^': {
                int j = i + 1, v = 0;
                if (ReadNumber(s, j, n, v)) {
                    if (v > 0)
                        cur.SetSize(v);
                    i = j - 1;
                }
                break;
            }
            }
            continue;
        }
        if (c == QChar('\\')) {
            if (i < n - 1)
                pending += s[++i];
            continue;
        }
        pending += c;
    }
    if (!pending.isEmpty())
        FText->AddWord(pending, cur, shadow, blink);
    FBlockTimer = blocked;
}

void TQlvActiveLabel::SetBlinkingColor()
{
    if (!Transparent()) {
        FBlinkingColor = Color();
        return;
    }
    TComponent* o = Owner();
    if (auto* f = dynamic_cast<TCustomForm*>(o))
        FBlinkingColor = f->Color();
    else if (auto* p = dynamic_cast<TPanel*>(o))
        FBlinkingColor = p->Color();
    else if (auto* g = dynamic_cast<TCustomGroupBox*>(o))
        FBlinkingColor = g->Color();
    else if (auto* w = dynamic_cast<TWinControl*>(o))
        FBlinkingColor = w->Color();
}

void TQlvActiveLabel::Paint()
{
    if (!FIsFormated) {
        TLabel::Paint();
        return;
    }
    Canvas()->Brush()->SetStyle(bsClear);
    if (!TextIsDraw)
        ParseLabel();
    SetBlinkingColor();
    static const unsigned align[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    RedrawLabel(align[Alignment()] | DT_SINGLELINE | DT_EXPANDTABS);
}

void TQlvActiveLabel::RedrawLabel(unsigned Flags)
{
    if (!FText)
        return;
    const bool blocked = FBlockTimer;
    FBlockTimer = true;
    if (FText->Height() > Height() || FText->Width() > Width())
        SetBounds(Left(), Top(), std::max(Width(), FText->Width()), std::max(Height(), FText->Height()));
    TCanvas* c = Canvas();
    if (!Transparent()) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(ClientRect());
    }
    c->Brush()->SetStyle(bsClear);
    Flags |= DT_NOPREFIX | DT_NOCLIP;
    auto draw = [&](const String& t, int x, int y) {
        TRect r = Rect(x, y, x, y);
        c->DrawText(t, r, Flags | DT_CALCRECT);
        c->DrawText(t, r, Flags & ~unsigned(DT_CENTER | DT_RIGHT));
    };
    FBlinkingList.clear();
    int top = 0;
    for (int i = 0; i < FText->Count(); ++i) {
        TQlv_Row* row = FText->GetRow(i);
        int x0 = 0;
        if (Alignment() == taRightJustify)
            x0 = Width() - row->Width();
        else if (Alignment() == taCenter)
            x0 = (Width() - row->Width()) / 2;
        for (int j = 0; j < row->Count(); ++j) {
            TQlv_Word* w = row->GetWord(j);
            w->SetPozY(top + row->MaxAscent() - w->Ascent());
            w->SetXBase(x0);
            c->SetFont(w->Font());
            const bool hidden = w->IsBlinking() && FBlinkHidden;
            const int x = x0 + w->PozX(), y = w->PozY();
            if (w->IsShadow()) {
                c->Font()->SetColor(hidden ? FBlinkingColor : FShadowColor);
                draw(w->Word(), x + FShadowSize, y + FShadowSize);
                c->Font()->SetColor(w->Font().Color());
            }
            if (hidden)
                c->Font()->SetColor(FBlinkingColor);
            draw(w->Word(), x, y);
            if (!hidden && ShowAccelChar() && i == FShortcutLine && j == FShortcutColumn && !w->Word().isEmpty()) {
                c->Font()->SetColor(FAccelColor);
                c->Font()->SetStyle(w->Font().Style() + TFontStyles{fsUnderline});
                draw(Copy(w->Word(), 1, 1), x, y);
            }
            if (w->IsBlinking())
                FBlinkingList.push_back(w);
        }
        top += row->Height();
    }
    FBlockTimer = blocked;
}

void TQlvActiveLabel::OnBlinkingTimer(TObject*)
{
    if (!TextIsDraw || FBlockTimer || FBlinkingList.empty())
        return;
    FBlockTimer = true;
    // The words are repainted through the normal paint, which draws them in the phase's colour
    FBlinkHidden = FBlinkingState;
    FBlinkingState = !FBlinkingState;
    FBlockTimer = false;
    Invalidate();
}

void TQlvActiveLabel::Click()
{
    TLabel::Click();
    if (TWinControl* f = FocusControl(); f && f->CanFocus())
        f->SetFocus();
}

void TQlvActiveLabel::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y)
{
    if (Button == mbRight && Qlv_TradControls) {
        QlvExecTraducere(this);
        return;
    }
    TLabel::MouseDown(Button, Shift, X, Y);
}

void TQlvActiveLabel::MouseMove(TShiftState, int, int) {}
void TQlvActiveLabel::MouseUp(TMouseButton, TShiftState, int, int) {}

void TQlvActiveLabel::TextChanged()
{
    TLabel::TextChanged();
    if (FIsFormated)
        TextIsDraw = false;
    Invalidate();
    if (auto* p = dynamic_cast<TPanel*>(Parent()))
        p->Invalidate();
}

void TQlvActiveLabel::FontChanged()
{
    TLabel::FontChanged();
    ReformatAndRepaint();
}

void TQlvActiveLabel::WndProc(TMessage& m)
{
    if (m.Msg == CM_DIALOGCHAR && FIsFormated) {
        if (!TextIsDraw)
            ParseLabel();
        TQlv_Row* row = FText ? FText->GetRow(FShortcutLine) : nullptr;
        TQlv_Word* w = row ? row->GetWord(FShortcutColumn) : nullptr;
        TWinControl* f = FocusControl();
        if (f && Enabled() && ShowAccelChar() && w && !w->Word().isEmpty() &&
            AnsiSameText(Copy(w->Word(), 1, 1), QString(QChar(char16_t(m.WParam)))) &&
            f->CanFocus()) {
            Click();
            m.Result = 1;
        }
        return;
    }
    TLabel::WndProc(m);
}

// ---------------------------------------------------------------------------------------------------------
namespace {
const bool FmtLabelRegistered = [] {
    RegisterClass<TQlvFmtLabel>();
    return true;
}();
} // namespace

TColor TQlvFmtLabel::FmtColor(int i)
{
    static const TColor base[16] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray,
                                    clSilver, clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite};
    if (i >= 0 && i < 16)
        return base[i];
    if (i >= 16 && i <= 36)
        return SysColor(i - 16);
    return clNone;
}

TQlvFmtLabel::TQlvFmtLabel(TComponent* AOwner) : TLabel(AOwner)
{
    if (!ParentFont())
        Font()->SetHeight(-11);
}

void TQlvFmtLabel::SetShadowColor(TColor c)
{
    if (c == FShadowColor)
        return;
    FShadowColor = c;
    Invalidate();
}

void TQlvFmtLabel::SetAlign(TQlvAlign v)
{
    if (v == FAlign)
        return;
    FAlign = v;
    Invalidate();
}

void TQlvFmtLabel::Loaded()
{
    TLabel::Loaded();
    QlvNormaliseLoadedFont(Font());
}

std::vector<TQlvFmtRow> TQlvFmtLabel::ParseCaption(const String& s, const TFont& Font)
{
    std::vector<TQlvFmtRow> rows;
    TFont cur;
    cur.Assign(Font);
    bool shadow = false;
    auto newWord = [&] {
        TQlvFmtWord w;
        w.Font.Assign(cur);
        w.Shadow = shadow;
        rows.back().push_back(std::move(w));
    };
    // A change goes to the current font, then to a fresh word (or to the still empty current one)
    auto applied = [&] {
        TQlvFmtWord& w = rows.back().back();
        if (w.Text.isEmpty()) {
            w.Font.Assign(cur);
            w.Shadow = shadow;
        } else {
            newWord();
        }
    };
    rows.emplace_back();
    newWord();
    const int n = int(s.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = s[i];
        switch (c.unicode()) {
        case 13:
            if (i == n - 1)
                return rows;
            rows.emplace_back();
            newWord();
            break;
        case '\\':
            if (i == n - 1)
                break;
            if (QString("$%&@").contains(s[i + 1]))
                rows.back().back().Text += s[++i];
            else
                rows.back().back().Text += c;
            break;
        case '%':
            shadow = !shadow;
            applied();
            break;
        case '$':
        case '&':
        case '@': {
            int j = i + 1, v = 0;
            if (!ReadNumber(s, j, n - 1, v))
                break; // nothing read: go on after the mark-up character
            i = j - 1;
            if (c == QChar('$')) {
                static const TFontStyles st[] = {{}, {fsItalic}, {fsBold}, {fsBold, fsItalic}};
                if (v <= 3)
                    cur.SetStyle(st[v]);
            } else if (c == QChar('&')) {
                if (v > 0)
                    cur.SetSize(v);
            } else if (TColor col = FmtColor(v); col != clNone) {
                cur.SetColor(col); // values past the table leave the colour
            }
            applied();
            break;
        }
        default:
            rows.back().back().Text += c;
        }
    }
    return rows;
}

void TQlvFmtLabel::PlaceOnParent()
{
    TWinControl* p = Parent();
    if (!p)
        return;
    const TRect cr = p->ClientRect();
    const int cw = cr.Right - cr.Left, ch = cr.Bottom - cr.Top;
    switch (FAlign) {
    case alMTop: SetTop(1); break;
    case alMBottom: SetTop(ch - Height() - 1); break;
    case alMLeft: SetLeft(1); break;
    case alMRight: SetLeft(cw - Width() - 2); break;
    case alMCenter: SetBounds((p->Width() - Width()) / 2, (ch - Height()) / 2, Width(), Height()); break;
    case alMNone: break;
    }
}

void TQlvFmtLabel::Paint()
{
    if (!FAcces)
        return;
    TCanvas* c = Canvas();
    if (!Transparent()) {
        c->Brush()->SetColor(Color());
        c->Brush()->SetStyle(bsSolid);
        c->FillRect(ClientRect());
    }
    if (Caption().isEmpty())
        return;
    c->SetFont(*Font());
    c->Brush()->SetStyle(bsClear);
    std::vector<TQlvFmtRow> rows = ParseCaption(Caption(), *Font());
    struct M { int w, h, asc; };
    std::vector<std::vector<M>> m(rows.size());
    int totalH = 0, maxW = 0, sumW = 0;
    std::vector<int> rowW(rows.size()), rowAsc(rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        int h = 0;
        for (auto& w : rows[i]) {
            c->SetFont(w.Font);
            TTextMetric tm;
            c->GetTextMetrics(tm);
            M x{c->TextWidth(w.Text), c->TextHeight(w.Text), tm.tmAscent};
            m[i].push_back(x);
            rowW[i] += x.w;
            h = std::max(h, x.h);
            rowAsc[i] = std::max(rowAsc[i], x.asc);
        }
        totalH += h;
        maxW = std::max(maxW, rowW[i]);
        sumW += rowW[i];
    }
    const int wantW = Alignment() == taCenter ? maxW : sumW;
    FAcces = false; // no painting while it resizes
    if (totalH > Height() || wantW > Width())
        SetBounds(Left(), Top(), std::max(Width(), wantW), std::max(Height(), totalH));
    PlaceOnParent();
    FAcces = true;
    int top = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        int x = 0;
        if (Alignment() == taRightJustify)
            x = Width() - rowW[i];
        else if (Alignment() == taCenter)
            x = (Width() - rowW[i]) / 2;
        for (size_t j = 0; j < rows[i].size(); ++j) {
            const TQlvFmtWord& w = rows[i][j];
            c->SetFont(w.Font);
            const int y = top + rowAsc[i] - m[i][j].asc;
            if (w.Shadow) {
                c->Font()->SetColor(FShadowColor);
                c->TextOut(x + 1, y + 1, w.Text);
                c->Font()->SetColor(w.Font.Color());
            }
            c->TextOut(x, y, w.Text);
            x += m[i][j].w;
        }
        top += rowAsc[i];
    }
}
