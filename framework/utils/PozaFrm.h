#pragma once
// The picture viewer (a file or a blob field, JPEG scaled to the screen, printing) and the colour picker
// over a capture of the whole screen.

#include "framework/controls/QlvForms.h"

#include <memory>

class TPanel;
class TScrollBox;
class TImage;
class TMemo;
class TSpeedButton;
class TButton;
class TField;
class TGraphic;
class TJPEGImage;

class TFrmPoza : public TQlvTitleForm
{
public:
    explicit TFrmPoza(TComponent* AOwner);
    ~TFrmPoza() override;

    TPanel* PDoc = nullptr;
    TSpeedButton* BPick = nullptr;
    TSpeedButton* BOpen = nullptr;
    TSpeedButton* BCopy = nullptr;
    TSpeedButton* BPrint = nullptr;
    TButton* BClose = nullptr;
    TScrollBox* ScrollArea = nullptr;
    TImage* Poza = nullptr;
    TMemo* MsgMemo = nullptr;

    // The file the viewer was asked to show, as it was given
    String Nume;

    // Shows a graphic (the form keeps its own copy); a JPEG keeps its data so that it can be scaled again
    void SetPicture(std::unique_ptr<TGraphic> g);
    bool IsJpeg() const;
    // Applies currentJpgScale and sizes the window to the picture; false when it is wider than the screen
    bool FitWindow();
    void ChooseScale();
    void Capture();
    void PrintPicture();
    void BOpenClick(TObject* Sender);
    void MsgMemoClick(TObject* Sender);
    void CopyColors();
    void PozaMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    bool ScrollAreaWheel(TShiftState Shift, int WheelDelta);

protected:
    bool CloseQuery() override;

private:
    std::unique_ptr<TGraphic> graphic_;
};

extern TFrmPoza* FrmPoza;
// 0 full size, 1 half, 2 quarter, 3 eighth
extern int currentJpgScale;

void ShowPoza(const String& Nume, const String& Ext, const String& Capt, TField* aFld);
void PickColorsToClipboard();
// Start-up registration: the colour chooser's picker is this window's.
void InstallPozaFrmHooks();

// The rectangle a w x h picture is drawn into on a page (top left corner, enlarged or reduced to fit)
TRect PozaPrintRect(int w, int h, int pageWidth, int pageHeight);
// "$BBGGRR" of a colour value
String ColorCode(TColor c);
// The file a name stands for: itself when it exists, else the one in its folder that differs only by the
// letters' case (the suite upper-cases names as a case-blind file system allows); empty when none
String ResolveFileNameCase(const String& fileName);
