#pragma once
// The headless test driver: find controls by name, click, type, answer modal forms in order, advance the
// manual clock, grab any form as a picture.
//
//   platform::testing::Harness h;
//   h.ExpectModal([&](TCustomForm& f) { h.Click(h.Find<TButton>(&f, "BtnOk")); });
//   h.Click(h.Find<TButton>(form, "BOpen"));   // opens the dialog; the expectation answers it
//   h.Advance(1000);                           // timers of the layer tick on the manual clock

#include "platform/rtl/Strings.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"

#include <deque>
#include <functional>
#include <vector>

class QImage;

namespace platform::testing {

class Harness
{
public:
    // Installs the modal hook and the manual clock (at time 0 unless already running)
    Harness();
    // Fails the test (ADD_FAILURE) when expectations are left unanswered
    ~Harness();

    // A control by a path of names: "PGrid.Grid" looks for Grid among the components of PGrid, first among
    // owned components, then among child controls, recursively. Null when absent.
    TComponent* FindComponent(TComponent* root, const String& path) const;
    template <class T>
    T* Find(TComponent* root, const String& path) const
    {
        return dynamic_cast<T*>(FindComponent(root, path));
    }
    // The first control of class T under root (child controls, depth first)
    template <class T>
    T* FindByClass(TWinControl* root) const
    {
        T* found = nullptr;
        Walk(root, [&](TControl* c) { if (!found) found = dynamic_cast<T*>(c); });
        return found;
    }

    // Mouse input at client coordinates (the middle of the control by default), through the normal path
    static constexpr int Center = -0x7FFFFFFF;
    void Click(TControl* c, int x = Center, int y = Center, TShiftState shift = {});
    void RightClick(TControl* c, int x = Center, int y = Center);
    void DblClick(TControl* c, int x = Center, int y = Center);
    void MouseDown(TControl* c, TMouseButton b, int x, int y, TShiftState shift = {});
    void MouseUp(TControl* c, TMouseButton b, int x, int y, TShiftState shift = {});
    void MouseMove(TControl* c, int x, int y, TShiftState shift = {});
    // Keys to the control (WM_KEYDOWN, the separate WM_CHAR, WM_KEYUP), KeyPreview and dialog keys included
    void Key(TWinControl* c, std::uint16_t vk, TShiftState shift = {});
    void Type(TWinControl* c, const String& text);
    // The text set directly, for set-up only
    void SetText(TControl* c, const String& text);

    // Modal forms shown from now on are answered in order; an answer must end the form's loop (a click on
    // a button with a modal result, SetModalResult, Close). A modal form without an expectation fails the
    // test and is closed with mrCancel.
    void ExpectModal(std::function<void(TCustomForm&)> answer);
    // Shorthand: the modal form of that class name gets the result
    void ExpectModalResult(const String& className, TModalResult result);
    int PendingExpectations() const { return int(expectations_.size() + popups_.size() + dialogs_.size()); }
    // Names of the classes of the modal forms shown so far
    const std::vector<String>& ModalHistory() const { return history_; }

    // Pop-up menus opened from now on: the answer picks the item to run (null dismisses the menu); a menu
    // without an expectation fails the test and is dismissed
    void ExpectPopup(std::function<TMenuItem*(TPopupMenu&)> answer);

    // Standard dialogs (open, save, colour, font) from now on: the answer fills in the result, true = OK
    void ExpectCommonDialog(std::function<bool(TCommonDialog&)> answer);

    // The manual clock: runs due timers in time order, handling posted messages between ticks
    void Advance(unsigned ms);
    unsigned Now() const;
    void ProcessMessages();

    // The Qt window flags of a form's window (frame, caption, stacking), for checks of its style
    static unsigned WindowFlags(TCustomForm* f);

    // The form as drawn by the layer
    QImage Grab(TControl* c);
    // A windowed control as its window shows it now: what its paints so far left there (a part marked for
    // painting and left out shows as it was)
    QImage Shown(TWinControl* c);
    TColor Pixel(const QImage& img, int x, int y) const;
    bool SavePng(const QImage& img, const String& fileName) const;
    // Compares with a stored PNG; when the environment variable UPDATE_GOLDEN is set, writes it instead.
    // message gets the first differing pixel.
    bool MatchGolden(const QImage& img, const String& fileName, String* message = nullptr) const;

private:
    static void Walk(TWinControl* root, const std::function<void(TControl*)>& f);
    void OnModal(TCustomForm* f);
    std::deque<std::function<void(TCustomForm&)>> expectations_;
    std::deque<std::function<TMenuItem*(TPopupMenu&)>> popups_;
    std::deque<std::function<bool(TCommonDialog&)>> dialogs_;
    std::vector<String> history_;
};

}
