/*
 * Builds the plain message boxes as modal forms and runs Qt's file, colour and font dialogs behind
 * the layer's own classes. The box functions each turn their arguments into a list of captions and
 * results, then hand it to one helper that creates the form, shows it modally and deletes it. The
 * standard dialogs pass their Qt call as a function to a common runner, which fires OnShow and
 * OnClose around it and lets an installed hook answer instead. The hook and the beep settings are
 * shared by the whole process.
 */
#include "platform/vcl/Dialogs.h"

#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include "platform/vcl/backend/Backend.h"

#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>

#include <algorithm>
#include <atomic>
#include <vector>

// The plain box: a text and a row of buttons, each ending the form with its result.
class TMessageBoxForm : public TForm
{
public:
    // Measures the text first, since the size of the form, the row of buttons and the label all
    // follow from the measured rectangle.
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
        // An "&" in the text shows as itself; DT_NOPREFIX below makes the measurement agree.
        Message->SetShowAccelChar(false);
        // Widest line before wrapping: half the screen but at least 200, so 960 on a screen 1920
        // wide.
        TRect r(0, 0, std::max(200, Screen ? Screen->Width() / 2 : 640), 0);
        Canvas()->Font()->Assign(Font());
        // DT_CALCRECT draws nothing and only fits r to the wrapped text.
        Canvas()->DrawText(text, r, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        Message->SetAutoSize(false);
        Message->SetWordWrap(true);
        Message->SetBounds(16, 16, r.Width() + 2, r.Height());
        const int bw = 75, gap = 8;
        // Three buttons take 3 * 75 + 2 * 8 = 241; the max keeps an empty list from counting a
        // negative gap.
        const int row = int(buttons.size()) * bw + std::max(0, int(buttons.size()) - 1) * gap;
        // The wider of text and buttons wins, with 16 at each side. A text 100 wide over three
        // buttons gives max(134, 273) = 273, and the first button starts at (273 - 241) / 2 = 16.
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
            // When no button carries the escape result, none becomes the cancel button.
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
// The form is deleted on both ways out; an exception from ShowModal goes on to the caller after
// that.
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
    // Indexed by TMsgDlgType, so the order must follow that enum.
    static const char* captions[] = {"Warning", "Error", "Information", "Confirm", ""};
    // The order here is the order on screen, and the first button found becomes the default:
    // mbYesNoCancel gives Yes, No, Cancel with Yes as default.
    static const std::pair<TMsgDlgBtn, std::pair<const char*, TModalResult>> all[] = {
        {mbYes, {"&Yes", mrYes}}, {mbNo, {"&No", mrNo}}, {mbOK, {"OK", mrOk}}, {mbCancel, {"Cancel", mrCancel}},
        {mbAbort, {"&Abort", mrAbort}}, {mbRetry, {"&Retry", mrRetry}}, {mbIgnore, {"&Ignore", mrIgnore}},
        {mbAll, {"&All", mrAll}}, {mbNoToAll, {"N&o to All", mrNoToAll}}, {mbYesToAll, {"Yes to &All", mrYesToAll}},
        {mbHelp, {"&Help", mrHelp}}, {mbClose, {"&Close", mrClose}}};
    std::vector<std::pair<String, TModalResult>> list;
    for (const auto& [b, d] : all)
        if (buttons.Contains(b))
            list.emplace_back(String::fromLatin1(d.first), d.second);
    // Escape answers Cancel if present, else No, else OK; a Yes/No box therefore returns mrNo.
    TModalResult escape = mrCancel;
    if (!buttons.Contains(mbCancel))
        escape = buttons.Contains(mbNo) ? mrNo : buttons.Contains(mbOK) ? mrOk : mrCancel;
    return ShowBox(String::fromLatin1(captions[type]), msg, list, 0, escape);
}

void ShowMessage(const String& msg)
{
    ShowBox(Application ? Application->Title() : String(), msg, {{QStringLiteral("OK"), mrOk}}, 0, mrOk);
}

// The ID values travel through the form as modal results and come back unchanged. The sets with a
// Cancel button keep mrCancel as escape, which relies on it being equal to IDCANCEL.
int MessageBox(HWND, const String& text, const String& caption, UINT flags)
{
    std::vector<std::pair<String, TModalResult>> list;
    TModalResult escape = mrCancel;
    // The low four bits choose the buttons: MB_YESNO | MB_ICONQUESTION is 0x24, and 0x24 & 0xF is
    // 4.
    switch (flags & 0xF) {
    case MB_OKCANCEL: list = {{"OK", IDOK}, {"Cancel", IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE: list = {{"&Abort", IDABORT}, {"&Retry", IDRETRY}, {"&Ignore", IDIGNORE}}; escape = IDABORT; break;
    case MB_YESNOCANCEL: list = {{"&Yes", IDYES}, {"&No", IDNO}, {"Cancel", IDCANCEL}}; break;
    case MB_YESNO: list = {{"&Yes", IDYES}, {"&No", IDNO}}; escape = IDNO; break;
    case MB_RETRYCANCEL: list = {{"&Retry", IDRETRY}, {"Cancel", IDCANCEL}}; break;
    default: list = {{"OK", IDOK}}; escape = IDOK; break;
    }
    // MB_DEFBUTTON2 counts only with a second button to choose; with MB_OK the default stays 0.
    const int def = (flags & MB_DEFBUTTON2) && list.size() > 1 ? 1 : 0;
    return ShowBox(caption, text, list, def, escape);
}

namespace {
std::atomic<int> beeps{0};
bool silentBeep = false;
}

void MessageBeep(UINT)
{
    // Counted before the checks, so silent beeps and those without a QApplication are included.
    ++beeps;
    if (!silentBeep && qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::beep();
}

namespace platform {
int BeepCount() { return beeps; }
void SetSilentBeep(bool silent) { silentBeep = silent; }
}

// ---------------------------------------------------------------------------------------------------------
// Standard dialogs

namespace {
std::function<bool(TCommonDialog*)> commonDialogHook;

// OnClose fires after a cancel too. A hook replaces show() entirely and must fill in the dialog's
// result itself.
bool RunDialog(TCommonDialog* d, const std::function<bool()>& show)
{
    if (d->OnShow)
        d->OnShow(d);
    const bool ok = commonDialogHook ? commonDialogHook(d) : show();
    if (d->OnClose)
        d->OnClose(d);
    return ok;
}
}

namespace platform {
// An empty function brings the real dialogs back.
void SetCommonDialogHook(std::function<bool(TCommonDialog*)> hook) { commonDialogHook = std::move(hook); }
bool RunCommonDialog(TCommonDialog* d, const std::function<bool()>& show) { return RunDialog(d, show); }
}

TOpenDialog::TOpenDialog(TComponent* AOwner) : TCommonDialog(AOwner), files_(std::make_unique<TStringList>()) {}
TOpenDialog::~TOpenDialog() = default;

// "Logs|*.txt;*.log" becomes "Logs (*.txt *.log)", and pairs are joined by ";;". A last
// description without patterns is dropped.
String TOpenDialog::QtFilter() const
{
    const QStringList parts = filter_.split(u'|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        String patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        out << QStringLiteral("%1 (%2)").arg(parts[i], patterns.simplified());
    }
    return out.join(QStringLiteral(";;"));
}

// "report" becomes "report.txt" whether the extension is given as "txt" or ".txt"; a name that has
// a suffix stays as it is.
String TOpenDialog::WithDefaultExt(const String& name) const
{
    if (name.isEmpty() || defaultExt_.isEmpty() || !QFileInfo(name).suffix().isEmpty())
        return name;
    return name + u'.' + (defaultExt_.startsWith(u'.') ? defaultExt_.mid(1) : defaultExt_);
}

bool TOpenDialog::Execute()
{
    return RunDialog(this, [this] {
        const QStringList filters = QtFilter().split(QStringLiteral(";;"), Qt::SkipEmptyParts);
        // FilterIndex is 1-based; outside the list, no filter is preselected.
        QString selected = filterIndex_ >= 1 && filterIndex_ <= filters.size() ? filters[filterIndex_ - 1] : QString();
        const QString dir = initialDir_.isEmpty() ? QFileInfo(fileName_).absolutePath() : initialDir_;
        // Only the name part of FileName is kept: "/tmp/a.txt" with InitialDir "/data" starts at
        // "/data/a.txt".
        const QString start = fileName_.isEmpty() ? dir : QFileInfo(dir, QFileInfo(fileName_).fileName()).filePath();
        QFileDialog::Options opts = QFileDialog::DontUseNativeDialog;
        // Qt asks before overwriting by default, so the question is switched off unless the option
        // is set.
        if (!Options().Contains(ofOverwritePrompt))
            opts |= QFileDialog::DontConfirmOverwrite;
        // Happens before the user answers: after a cancel Files is empty while FileName keeps its
        // old value.
        files_->Clear();
        if (IsSave()) {
            const QString f = QFileDialog::getSaveFileName(nullptr, Title(), start, QtFilter(), &selected, opts);
            if (f.isEmpty())
                return false;
            fileName_ = WithDefaultExt(f);
            files_->Add(fileName_);
        } else if (Options().Contains(ofAllowMultiSelect)) {
            const QStringList f = QFileDialog::getOpenFileNames(nullptr, Title(), start, QtFilter(), &selected, opts);
            if (f.isEmpty())
                return false;
            fileName_ = f.first();
            files_->AddStrings(f);
        } else {
            const QString f = QFileDialog::getOpenFileName(nullptr, Title(), start, QtFilter(), &selected, opts);
            if (f.isEmpty())
                return false;
            fileName_ = f;
            files_->Add(f);
        }
        // indexOf gives -1 for a filter not in the list, which makes the index 0.
        filterIndex_ = int(filters.indexOf(selected)) + 1;
        return true;
    });
}

TColorDialog::TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner), customColors_(std::make_unique<TStringList>()) {}
TColorDialog::~TColorDialog() = default;

bool TColorDialog::Execute()
{
    return RunDialog(this, [this] {
        const QColor c = QColorDialog::getColor(platform::ToQColor(color_), nullptr, Title(), QColorDialog::DontUseNativeDialog);
        // Qt reports a cancel as an invalid colour; the old one then stays.
        if (!c.isValid())
            return false;
        color_ = platform::FromQColor(c);
        return true;
    });
}

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), font_(std::make_unique<TFont>()) {}
TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute()
{
    return RunDialog(this, [this] {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, platform::MakeQFont(*font_), nullptr, Title(), QFontDialog::DontUseNativeDialog);
        if (!ok)
            return false;
        font_->SetName(f.family());
        // A negative height means character height without internal leading. pixelSize() is -1 for
        // a font set in points, which is then converted at 96 dpi: 12 points give 12 * 96 / 72 =
        // 16, stored as -16.
        font_->SetHeight(-(f.pixelSize() > 0 ? f.pixelSize() : MulDiv(f.pointSize(), 96, 72)));
        // Starts empty, so styles the user switched off are removed from the font.
        TFontStyles st;
        if (f.bold()) st.Include(fsBold);
        if (f.italic()) st.Include(fsItalic);
        if (f.underline()) st.Include(fsUnderline);
        if (f.strikeOut()) st.Include(fsStrikeOut);
        font_->SetStyle(st);
        return true;
    });
}
