#pragma once
// An application-wide keyboard hook: every key press and release, before the focused control sees it.
//
//   HHOOK h = SetWindowsHookEx(WH_KEYBOARD, [&](int code, WPARAM key, LPARAM info) -> LRESULT {
//       ...
//       return CallNextHookEx(h, code, key, info);
//   });
//
// WParam is the virtual key; LParam has the repeat count (1) in its low word and bit 31 set for a release.
// The newest hook runs first; a hook that returns non-zero keeps the key from the control (and from the
// hooks after it). Hooks run on the user-interface thread, also for keys pressed inside a loop that a hook
// itself opened (a modal form): guarding against that is the hook's business.

#include "platform/vcl/Messages.h"

#include <functional>

using HHOOK = std::uintptr_t;
using HOOKPROC = std::function<LRESULT(int code, WPARAM wParam, LPARAM lParam)>;
inline constexpr int WH_KEYBOARD = 2, HC_ACTION = 0, HC_NOREMOVE = 3;

// 0 for any kind but WH_KEYBOARD
HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc);
bool UnhookWindowsHookEx(HHOOK hook);
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

namespace platform {
// The layer: runs the hooks for a key; true when one of them kept the key
bool RunKeyboardHooks(std::uint16_t vk, bool release);
// Told of every key press and mouse press of the program, before any control sees it (also while a modal
// form blocks the others); one observer, null to stop
void SetUserInputObserver(std::function<void()> observer);
void NotifyUserInput();
}
