#include "platform/vcl/Dialogs.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QApplication>

#include <algorithm>
#include <atomic>
#include <vector>

// The plain box: a text and a row of buttons, each ending the form with its result.
class TMessageBoxForm : public TForm
{
public:
    TMessageBoxForm(TComponent* owner, const String& caption, const String& text,
                    const std::vector<std::pair<String, TModalResult>>& buttons, int defaultIndex, TModalResult escape)
        : TForm(owner)
    {
        SetName(QStringLiteral("MessageBoxForm"));
        SetBorderStyle(bsDialog);
        SetPosition(poScreenCenter);
        SetCaption(caption);
        SetKeyPreview(true);
        Message = new TLabel(this);
        Message->SetName(QStringLiteral("Message"));
        Message->SetParent(this);
        Message->SetLeft(16);
        Message->SetTop(16);
        Message->SetCaption(text);
        Message->SetShowAccelChar(false);
        TRect r(0, 0, std::max(200, Screen ? Screen->Width() / 2 : 640), 0);
        Canvas()->Font()->Assign(Font());
        Canvas()->DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        Message->SetAutoSize(false);
        Message->SetWordWrap(true);
        Message->SetBounds(16, 16, r.Width() + 2, r.Height());
        const int bw = 75, gap = 8;
        const int row = int(buttons.size()) * bw + std::max(0, int(buttons.size()) - 1) * gap;
        const int width = std::max(r.Width() + 34, row + 32);
        SetClientSize(width, r.Height() + 16 + 16 + 25 + 16);
        int x = (width - row) / 2;
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            auto* b = new TButton(this);
            b->SetName(QStringLiteral("Button%1").arg(i + 1));
            b->SetParent(this);
            b->SetCaption(buttons[i].first);
            b->SetModalResult(buttons[i].second);
            b->SetBounds(x, r.Height() + 32, bw, 25);
            b->SetDefault(int(i) == defaultIndex);
            b->SetCancel(buttons[i].second == escape);
            if (int(i) == defaultIndex)
                SetActiveControl(b);
            Buttons.push_back(b);
            x += bw + gap;
        }
    }
    TLabel* Message = nullptr;
    std::vector<TButton*> Buttons;
};

namespace {
int ShowBox(const String& caption, const String& text, const std::vector<std::pair<String, TModalResult>>& buttons,
            int defaultIndex, TModalResult escape)
{
    auto* f = NewForm<TMessageBoxForm>(nullptr, caption, text, buttons, defaultIndex, escape);
    TModalResult r = mrCancel;
    try {
        r = f->ShowModal();
    } catch (...) {
        delete f;
        throw;
    }
    delete f;
    return r;
}
}

int MessageDlg(const String& msg, TMsgDlgType type, TMsgDlgButtons buttons, int)
{
    static const char* captions[] = {"Warning", "Error", "Information", "Confirm", ""};
    static const std::pair<TMsgDlgBtn, std::pair<const char*, TModalResult>> all[] = {
        {mbYes, {"&Yes", mrYes}}, {mbNo, {"&No", mrNo}}, {mbOK, {"OK", mrOk}}, {mbCancel, {"Cancel", mrCancel}},
        {mbAbort, {"&Abort", mrAbort}}, {mbRetry, {"&Retry", mrRetry}}, {mbIgnore, {"&Ignore", mrIgnore}},
        {mbAll, {"&All", mrAll}}, {mbNoToAll, {"N&o to All", mrNoToAll}}, {mbYesToAll, {"Yes to &All", mrYesToAll}},
        {mbHelp, {"&Help", mrHelp}}, {mbClose, {"&Close", mrClose}}};
    std::vector<std::pair<String, TModalResult>> list;
    for (const auto& [b, d] : all)
        if (buttons.Contains(b))
            list.emplace_back(String::fromLatin1(d.first), d.second);
    TModalResult escape = mrCancel;
    if (!buttons.Contains(mbCancel))
        escape = buttons.Contains(mbNo) ? mrNo : buttons.Contains(mbOK) ? mrOk : mrCancel;
    return ShowBox(String::fromLatin1(captions[type]), msg, list, 0, escape);
}

void ShowMessage(const String& msg)
{
    ShowBox(Application ? Application->Title() : String(), msg, {{QStringLiteral("OK"), mrOk}}, 0, mrOk);
}

int MessageBox(HWND, const String& text, const String& caption, UINT flags)
{
    std::vector<std::pair<String, TModalResult>> list;
    TModalResult escape = mrCancel;
    switch (flags & 0xF) {
    case MB_OKCANCEL: list = {{"OK", IDOK}, {"Cancel", IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE: list = {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}}; escape = IDABORT; break;
    case MB_YESNOCANCEL: list = {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}}; break;
    case MB_YESNO: list = {{"&Yes", IDYES}, {"&No", IDNO}}; escape = IDNO; break;
    case MB_RETRYCANCEL: list = {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}}; break;
    default: list = {{"OK", IDOK}}; escape = IDOK; break;
    }
    const int def = (flags & MB_DEFBUTTON2) && list.size() > 1 ? 1 : 0;
    return ShowBox(caption, text, list, def, escape);
}

namespace {
std::atomic<int> beeps{0};
bool silentBeep = false;
}

void MessageBeep(UINT)
{
    ++beeps;
    if (!silentBeep && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

namespace platform {
int BeepCount() { return beeps; }
void SetSilentBeep(bool silent) { silentBeep = silent; }
}
