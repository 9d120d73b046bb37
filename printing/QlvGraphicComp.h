#pragma once
// The on-screen element of a label under design: dragged across the label surface, resized by its borders,
// showing a picture (barcode, image) or a text. A text may carry bold/italic/underline mark-up, rendered
// through a hidden rich-text box; the label report uses the same rendering without an element.

#include "platform/vcl/Controls.h"
#include "platform/vcl/Graphics.h"

#include <memory>

class TCustomRichEdit;

// One formatting run of a marked-up text: rich-text positions [Start, Stop); Stop 0 while open
struct TFmtRec
{
    int Start = 0;
    int Stop = 0;
    std::unique_ptr<TFont> Font;
};

class TGrComp : public TCustomControl
{
public:
    explicit TGrComp(TComponent *AOwner);
    ~TGrComp() override;

    bool Down() const { return FDown; }
    void SetFDown(bool Value);
    bool InvisibleFrame() const { return FInvisibleFrame; }
    void SetInvisibleFrame(bool Value);
    TNotifyEvent OnFocusReceived;
    TFont *Font() { return FFont.get(); }
    TAlignment TextAlign() const { return FTextAlign; }
    void SetTextAlign(TAlignment Value) { FTextAlign = Value; Invalidate(); }
    bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool Value);
    // The element's own text, mark-up included (not the control's caption)
    String Text() const { return FText; }
    void SetText(const String &Value);
    TComponent *Container() const { return FContainer; }
    void SetContainer(TComponent *Value) { FContainer = Value; }
    bool Resizing() const { return FResize; }

    void IncContainerChanges();
    void FontChanged() override;

    static bool IsTextFormatat(const String &aText);
    // The hidden rich-text box of a marked-up text; RE holds it from the start, the caller frees it
    static void FormateazaText(const String &aText, int aWidth, int aHeight, const TFont *aFont,
                               TWinControl *aParent, TCustomRichEdit *&RE);
    // Draws the rich box's display lines character by character onto canvas at (x, y), in the canvas's face
    static void DrawRichLines(TCustomRichEdit *RE, TCanvas *Canvas, int x, int y);

    bool Moved = false;
    bool ResizeForbidden = false;
    bool AllowResize = false;
    bool FForceStretch = false;
    std::unique_ptr<TBitmap> FBMP;
    int FX = 0, FY = 0;
    double Scara = 1.0;
    bool Activ = false;
    bool FaraAfisareText = false;

protected:
    void Paint() override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void DblClick() override;
    void WndProc(TMessage &Message) override;
    void DoEnter() override;
    void DoExit() override;

private:
    void CopyRichEditToBMP(TCustomRichEdit *RE);
    bool FDblClick = false;
    bool FDown = false;
    bool FInvisibleFrame = false;
    bool FResize = false;
    std::unique_ptr<TFont> FFont;
    TAlignment FTextAlign = taLeftJustify;
    bool FWordWrap = false;
    String FText;
    TComponent *FContainer = nullptr;
    bool FFontChanging = false;
};

// A pure scale by Zoom with the offset (X, Y): the canvas's logical units become Zoom device pixels
void SetCanvasZoomAndRotation(TCanvas *ACanvas, double Zoom, int X, int Y);
