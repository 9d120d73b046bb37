#pragma once
// The non-client area of frameless windows (border style bsNone) that paint their own title bar and frame:
//
// - WM_NCCALCSIZE (WParam 1, LParam a TNCCalcSizeParams*): rgrc[0] holds the window rectangle in screen
//   coordinates; the handler shrinks it to the client rectangle. The layer asks whenever the window's size
//   changes and when RecalcNonClient is called (the frame changed); children align in what is left.
// - WM_NCPAINT: the window draws its frame on the whole-window canvas (GetWindowCanvas, window coordinates,
//   valid at any time; ReleaseWindowCanvas shows what was drawn). The layer sends it when the window is first
//   painted and after its size changed; WM_NCACTIVATE (WParam: active) follows the window's activation.
// - The mouse over the frame: WM_NCHITTEST (LParam the screen point) gives a hit code, which WM_SETCURSOR
//   carries (LParam low word the code, high word the mouse message), then WM_NCLBUTTONDOWN / WM_NCLBUTTONUP /
//   WM_NCLBUTTONDBLCLK / WM_NCRBUTTONDOWN / WM_NCRBUTTONUP / WM_NCMOUSEMOVE with the code in WParam. Codes of
//   the window's own (128 and up) are passed on unchanged; caption and border codes move or size the window.
// - WM_WINDOWPOSCHANGED follows every change of a top-level window's place or size (after WM_SIZE).

#include "platform/vcl/Controls.h"

inline constexpr UINT WM_NCCALCSIZE = 0x0083, WM_NCMOUSEMOVE = 0x00A0, WM_NCLBUTTONUP = 0x00A2,
    WM_NCRBUTTONDOWN = 0x00A4, WM_NCRBUTTONUP = 0x00A5;

struct TNCCalcSizeParams
{
    TRect rgrc[3];
};

// The canvas over the whole window of a frameless form (null for other windows)
TCanvas* GetWindowCanvas(HWND wnd);
void ReleaseWindowCanvas(HWND wnd);
// Asks the window for its client rectangle again and repaints the frame
void RecalcNonClient(TWinControl* form);
// The frame's widths on each side (all 0 without a frame of the window's own)
TRect NonClientMargins(const TWinControl* c);
