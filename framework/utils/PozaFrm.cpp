/*
 * Shows a picture in a scrollable modal window that can print it, or a screen capture from which
 * colours are picked. ShowPoza takes the picture from a blob field or a file,
 * PickColorsToClipboard from the screen; each makes a form, points FrmPoza at it, runs it modally
 * and deletes it. The form keeps the graphic in graphic_ and displays it through Poza, while
 * FitWindow sizes image and window together. Picked codes gather in MsgMemo, from which they go to
 * the clipboard.
 */
#include "framework/utils/PozaFrm.h"
#include "framework/data/QlvDataEnv.h"

#include "framework/controls/QlvTitle.h"
#include "framework/controls/SelColor.h"
#include "framework/text/TexteCtrl32.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Buttons.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Pictures.h"
#include "platform/vcl/Printers.h"
#include "platform/vcl/StdCtrls.h"

TFrmPoza* FrmPoza = nullptr;
// Index of the JPEG reduction, 0 to 3: full, half, quarter and eighth size. It is global and
// outlives a window, so ShowPoza and BOpenClick reset it for a new picture.
int currentJpgScale = 0;

namespace {
// The fallback serves both when the text module is absent and when it has no text under that name.
String CtrlText(const char* name, const char* fallback)
{
    const String t = MLCtrl32 ? MLCtrl32->TextOf(name) : String();
    return t.isEmpty() ? String(fallback) : t;
}

// PDoc must already exist, as it becomes the parent. Each "#" in the caption turns into a line
// break, so "Open#image" takes two lines.
TSpeedButton* HeaderButton(TFrmPoza* f, const char* name, const String& caption, TAlign align, int left)
{
    auto* b = new TSpeedButton(f);
    b->SetName(name);
    b->SetParent(f->PDoc);
    b->SetBounds(left, 2, 70, 36);
    b->SetAlign(align);
    b->SetFlat(true);
    b->SetCaption(StringReplace(caption, "#", "\n", {rfReplaceAll}));
    return b;
}

int ScreenWidth() { return Screen ? Screen->Width() : 1280; }
int ScreenHeight() { return Screen ? Screen->Height() : 1024; }
}

// Keeps the low 24 bits and pads to six digits, so MsgMemoClick can read the code back. TColor
// holds red in the low byte: pure red gives "$0000FF".
String ColorCode(TColor c)
{
    return "$" + String::number(uint32_t(c) & 0xFFFFFF, 16).toUpper().rightJustified(6, QLatin1Char('0'));
}

// Keeps the proportions. A picture smaller than the page both ways is first enlarged along its
// longer side, then the two checks below shrink whatever still sticks out. On a 2000 x 3000 page,
// 400 x 300 becomes 2000 x 1500; 300 x 400 first becomes 2250 x 3000, then 2000 x 2666. A 4000 x
// 1000 picture is only reduced, to 2000 x 500. A zero or negative size gives an empty rectangle
// and avoids dividing by zero.
TRect PozaPrintRect(int w, int h, int pageWidth, int pageHeight)
{
    if (w <= 0 || h <= 0)
        return Rect(0, 0, 0, 0);
    const double r = double(w) / h;
    double W = w, H = h;
    if (W < pageWidth && H < pageHeight) {
        if (H > W) {
            H = pageHeight;
            W = H * r;
        } else {
            W = pageWidth;
            H = W / r;
        }
    }
    if (W > pageWidth) {
        W = pageWidth;
        H = W / r;
    }
    if (H > pageHeight) {
        H = pageHeight;
        W = H * r;
    }
    return Rect(0, 0, int(W), int(H));
}

// An empty result means that no such file exists; ShowPoza relies on that to show its message.
String ResolveFileNameCase(const String& fileName)
{
    if (fileName.isEmpty())
        return String();
    // each folder of the way, then the name, by the first entry that differs only by case
    const String found = platform::ToNativePath(fileName);
    return FileExists(found) ? found : String();
}

TFrmPoza::TFrmPoza(TComponent* AOwner) : TQlvTitleForm(AOwner)
{
    SetName("FrmPoza");
    SetClientSize(1012, 606);
    SetBorderWidth(5);
    SetColor(clGray);
    Constraints()->SetMinWidth(81);
    Constraints()->SetMinHeight(81);
    SetPosition(poMainFormCenter);
    PDoc = new TPanel(this);
    PDoc->SetName("PDoc");
    PDoc->SetParent(this);
    PDoc->SetAlign(alTop);
    PDoc->SetHeight(40);
    BPick = HeaderButton(this, "BPick", "Capture#screen", alLeft, 0);
    BOpen = HeaderButton(this, "BOpen", "Open#image", alLeft, 70);
    BCopy = HeaderButton(this, "BCopy", "To#clipboard", alLeft, 140);
    BPrint = HeaderButton(this, "BPrint", "Print", alRight, 860);
    BClose = new TButton(this);
    BClose->SetName("BClose");
    BClose->SetParent(PDoc);
    BClose->SetAlign(alRight);
    BClose->SetWidth(70);
    BClose->SetCaption("Close");
    BClose->SetModalResult(mrOk);
    BClose->SetCancel(true);
    // Colour-picking tools start hidden, as does MsgMemo; PickColorsToClipboard turns them on.
    for (TSpeedButton* b : {BPick, BOpen, BCopy})
        b->SetVisible(false);
    BPick->OnClick = [this](TObject*) { Capture(); };
    BOpen->OnClick = [this](TObject* s) { BOpenClick(s); };
    BCopy->OnClick = [this](TObject*) { CopyColors(); };
    BPrint->OnClick = [this](TObject*) { PrintPicture(); };
    MsgMemo = new TMemo(this);
    MsgMemo->SetName("MsgMemo");
    MsgMemo->SetParent(this);
    MsgMemo->SetAlign(alLeft);
    MsgMemo->SetWidth(90);
    MsgMemo->SetScrollBars(ssVertical);
    MsgMemo->SetVisible(false);
    MsgMemo->OnClick = [this](TObject* s) { MsgMemoClick(s); };
    MsgMemo->OnDblClick = [this](TObject*) { CopyColors(); };
    ScrollArea = new TScrollBox(this);
    ScrollArea->SetName("ScrollArea");
    ScrollArea->SetParent(this);
    ScrollArea->SetAlign(alClient);
    ScrollArea->OnMouseWheel = [this](TObject*, TShiftState sh, int delta, TPoint, bool& handled) {
        handled = ScrollAreaWheel(sh, delta);
    };
    Poza = new TImage(this);
    Poza->SetName("Poza");
    Poza->SetParent(ScrollArea);
    Poza->SetBounds(0, 0, 10, 10);
    Poza->SetProportional(true);
    Poza->OnMouseUp = [this](TObject* s, TMouseButton b, TShiftState sh, int x, int y) { PozaMouseUp(s, b, sh, x, y); };
}

TFrmPoza::~TFrmPoza()
{
    // Clears the global only if it still points here, so deleting an older form does not drop a
    // newer one.
    if (FrmPoza == this)
        FrmPoza = nullptr;
}

// With no graphic loaded the cast yields null, so the answer is false.
bool TFrmPoza::IsJpeg() const { return dynamic_cast<TJPEGImage*>(graphic_.get()) != nullptr; }

void TFrmPoza::SetPicture(std::unique_ptr<TGraphic> g)
{
    graphic_ = std::move(g);
    Poza->Picture()->SetGraphic(graphic_.get());
    Poza->SetBounds(0, 0, Poza->Picture()->Width(), Poza->Picture()->Height());
}

// Returns false only when the window would be wider than the screen; excess height is cut to the
// screen height less 40 and left to the scroll box. With a border of 5, an image 1200 wide needs
// 1200 + 10 + 20 = 1230, which fits a width of 1280 but not 1024.
bool TFrmPoza::FitWindow()
{
    // The scale must be set and the graphic handed over again before the sizes below are read, as
    // they are those of the reduced image.
    if (auto* j = dynamic_cast<TJPEGImage*>(graphic_.get())) {
        j->SetScale(TJPEGScale(currentJpgScale));
        Poza->Picture()->SetGraphic(j);
    }
    Poza->SetBounds(0, 0, Poza->Picture()->Width(), Poza->Picture()->Height());
    const int titleHeight = TitleBar() && VisibleTitleBar() ? TitleBar()->Height() : 0;
    int w = Poza->Picture()->Width() + 2 * BorderWidth() + 20;
    int h = Poza->Picture()->Height() + 2 * BorderWidth() + PDoc->Height() + titleHeight + 20;
    bool fits = true;
    if (ScreenWidth() < w) {
        w = ScreenWidth();
        fits = false;
    }
    if (ScreenHeight() < h)
        h = ScreenHeight() - 40;
    SetBounds(Left(), Top(), w, h);
    return fits;
}

// Tries the largest size first and stops at the first that fits the width. A 3000 wide JPEG on a
// 1280 screen needs 3030, then 1530, then 780, so scale 2 is kept. Other formats stop after one
// pass because only a JPEG can be rescaled here; a JPEG too wide even at 3 stays at 3.
void TFrmPoza::ChooseScale()
{
    for (int s = 0; s <= 3; ++s) {
        currentJpgScale = s;
        if (FitWindow() || !IsJpeg())
            break;
    }
}

// Returning false leaves the wheel to ordinary scrolling. With Ctrl on a JPEG, wheel up lowers the
// index and so enlarges; at either end the index stays put but the event still counts as handled.
bool TFrmPoza::ScrollAreaWheel(TShiftState Shift, int WheelDelta)
{
    if (!Shift.Contains(ssCtrl) || !IsJpeg())
        return false;
    if (WheelDelta > 0 && currentJpgScale > 0)
        --currentJpgScale;
    else if (WheelDelta < 0 && currentJpgScale < 3)
        ++currentJpgScale;
    FitWindow();
    return true;
}

void TFrmPoza::PozaMouseUp(TObject*, TMouseButton, TShiftState Shift, int X, int Y)
{
    if (!Shift.Contains(ssCtrl))
        return;
    // Pixels are read only from a bitmap, so Ctrl-click on a JPEG does nothing. The mouse position
    // can serve as pixel position because Poza is given the picture's own size.
    auto* bmp = dynamic_cast<TBitmap*>(Poza->Picture()->Graphic());
    if (!bmp || X < 0 || Y < 0 || X >= bmp->Width() || Y >= bmp->Height())
        return;
    const TColor c = bmp->Canvas()->Pixels(X, Y);
    SetColor(c);
    MsgMemo->Lines()->Add(ColorCode(c));
}

void TFrmPoza::MsgMemoClick(TObject*)
{
    try {
        // the line under the caret, counted from the line breaks before it (however many characters one takes)
        const int line = int(LeftStr(MsgMemo->Text(), MsgMemo->SelStart()).count(u'\n'));
        if (line < 0 || line >= MsgMemo->Lines()->Count())
            return;
        const String code = Trim(MsgMemo->Lines()->Strings(line));
        if (code.startsWith(u'$'))
            SetColor(TColor(HexVal(code)));
    } catch (...) {
        qlvdata::TraceIgnoredError("Poza MsgMemoClick ");
    }
}

void TFrmPoza::CopyColors() { Clipboard()->SetAsText(MsgMemo->Lines()->Text()); }

// Asks only when the list holds something that the clipboard does not already have, so nothing is
// asked right after copying. Answering no does not keep the window open; the base class decides
// that. Codes picked in a ShowPoza window count too, although MsgMemo is hidden there.
bool TFrmPoza::CloseQuery()
{
    const String list = MsgMemo->Lines()->Text();
    if (!Trim(list).isEmpty() && list != Clipboard()->AsText())
        if (MultiLangMsgDlg("Copy colors to clipboard?", String(), mtConfirmation, taCenter, {mbYes, mbNo}, mbYes, 0) == mrYes)
            CopyColors();
    return TQlvTitleForm::CloseQuery();
}

void TFrmPoza::BOpenClick(TObject*)
{
    TOpenDialog dlg(this);
    dlg.SetFilter("Imagini|*.bmp;*.jpg;*.jpeg;*.png;*.gif;*.tif;*.tiff|Toate|*");
    if (!dlg.Execute())
        return;
    try {
        std::unique_ptr<TGraphic> g;
        // A load that returns false is turned into an exception, so both kinds of failure reach
        // the same message and the picture on show stays.
        if (!LoadPictureFromFile(dlg.FileName(), g))
            throw EInvalidGraphic("empty");
        SetPicture(std::move(g));
        // Must come before FitWindow, which would otherwise apply the previous picture's
        // reduction.
        currentJpgScale = 0;
        FitWindow();
    } catch (const std::exception&) {
        MultiLangMsgDlg(MlFormat("Nu pot incarca # %s #Format necunoscut", {dlg.FileName()}), String(), mtError, taCenter,
                        {mbCancel}, mbCancel, 0);
    }
}

void TFrmPoza::Capture()
{
    try {
        // If the capture fails, SetPicture is not reached: the earlier picture remains and the
        // error is only traced.
        SetPicture(CaptureScreen());
    } catch (const EScreenCapture& e) {
        MsgHolderTrace("PickColors: ", String::fromUtf8(e.what()));
    }
}

void TFrmPoza::PrintPicture()
{
    TPrintDialog dlg(this);
    // Nothing is sent to the printer when the dialog is cancelled or no picture is loaded.
    if (!dlg.Execute() || !Poza->Picture()->Graphic())
        return;
    TPrinter* p = Printer();
    p->BeginDoc();
    const TRect r = PozaPrintRect(Poza->Picture()->Width(), Poza->Picture()->Height(), p->PageWidth(), p->PageHeight());
    p->Canvas()->StretchDraw(r, Poza->Picture()->Graphic());
    p->EndDoc();
}

// The field has priority; the file named by Nume is used when the field is absent, null or yields
// no picture. The second parameter is ignored. Errors after that are traced, not shown.
void ShowPoza(const String& Nume, const String&, const String& Capt, TField* aFld)
{
    TFrmPoza* f = nullptr;
    try {
        std::unique_ptr<TGraphic> g;
        bool fromField = false;
        if (aFld && !aFld->IsNull())
            fromField = LoadPictureFromBlobField(aFld, g);
        if (!fromField) {
            const String file = ResolveFileNameCase(Nume);
            if (file.isEmpty()) {
                MultiLangMsgDlg(MlFormat(CtrlText("mlNuGasescFisieruls", "Nu gasesc fisierul#%s"),
                                         {StringReplace(Nume, "\\", "\\\\", {rfReplaceAll})}),
                                String(), mtError, taCenter, {mbOK}, mbOK, 0);
                return;
            }
            LoadPictureFromFile(file, g);
        }
        f = new TFrmPoza(Application->MainForm() ? static_cast<TComponent*>(Application->MainForm()) : Application);
        FrmPoza = f;
        f->Nume = Nume;
        currentJpgScale = 0;
        // g can still be empty after the file was tried; the window then opens without a picture.
        if (g)
            f->SetPicture(std::move(g));
        f->PDoc->SetCaption(f->IsJpeg() ? "CTRL+Scroll mouse pentru redimensionare" : "Click Ctrl & Mouse to color...");
        f->SetCaption(Capt);
        // Needs the picture in place, since it measures it to choose scale and window size.
        f->ChooseScale();
        f->ShowModal();
    } catch (const std::exception& e) {
        MsgHolderTrace("ShowPoza: ", String::fromUtf8(e.what()));
    }
    // Reached after normal closing and after an exception alike; f is null if the failure came
    // before the form was made, and deleting null does nothing.
    delete f;
}

// Gives the colour selector a way to start the picker through a callback.
void InstallPozaFrmHooks()
{
    TESelColor::PickColorsToClipboard = [] { PickColorsToClipboard(); };
}

void PickColorsToClipboard()
{
    auto* f = new TFrmPoza(Application->MainForm() ? static_cast<TComponent*>(Application->MainForm()) : Application);
    FrmPoza = f;
    try {
        f->FitWindow();
        f->SetWindowState(wsMaximized);
        for (TControl* c : {static_cast<TControl*>(f->BPick), static_cast<TControl*>(f->BCopy),
                            static_cast<TControl*>(f->BOpen), static_cast<TControl*>(f->MsgMemo)})
            c->SetVisible(true);
        f->BPrint->SetVisible(false);
        f->SetCaption("Pick color: Ctrl Mouse!");
        // Captured before ShowModal, while this form is not yet on screen, so it does not cover
        // what is to be picked from.
        f->Capture();
        f->ShowModal();
    } catch (const std::exception& e) {
        MsgHolderTrace("PickColors: ", String::fromUtf8(e.what()));
    }
    delete f;
}
