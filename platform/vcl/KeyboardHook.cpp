/*
 * Keeps an in-process chain of keyboard hooks, newest first, and one observer of user input.
 * RunKeyboardHooks calls just the newest hook; an older one runs when the hook before it passes
 * the key on through CallNextHookEx with its own id. A nonzero result from the newest hook comes
 * back as true.
 */
#include "platform/vcl/KeyboardHook.h"

#include "platform/vcl/backend/Backend.h"

#include <vector>

namespace {
struct Hook
{
    HHOOK id;
    HOOKPROC proc;
};
// newest first
std::vector<Hook>& Hooks()
{
    static std::vector<Hook> hooks;
    return hooks;
}
// Starts at 1 because 0 is the failure result of SetWindowsHookEx.
HHOOK nextId = 1;
}

HHOOK SetWindowsHookEx(int idHook, HOOKPROC proc)
{
    if (idHook != WH_KEYBOARD || !proc)
        return 0;
    const HHOOK id = nextId++;
    Hooks().insert(Hooks().begin(), Hook{id, std::move(proc)});
    return id;
}

bool UnhookWindowsHookEx(HHOOK hook)
{
    auto& hooks = Hooks();
    for (auto it = hooks.begin(); it != hooks.end(); ++it)
        if (it->id == hook) {
            hooks.erase(it);
            return true;
        }
    return false;
}

LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam)
{
    // copied: a hook may unhook itself or others while it runs
    const std::vector<Hook> hooks = Hooks();
    for (std::size_t i = 0; i < hooks.size(); ++i)
        if (hooks[i].id == hook) {
            if (i + 1 < hooks.size())
                return hooks[i + 1].proc(code, wParam, lParam);
            return 0;
        }
    // A hook that unhooked itself before calling on is no longer found, so the chain ends with 0.
    return 0;
}

namespace platform {

namespace {
std::function<void()>& InputObserver()
{
    static std::function<void()> f;
    return f;
}
}

void SetUserInputObserver(std::function<void()> observer) { InputObserver() = std::move(observer); }

void NotifyUserInput()
{
    if (InputObserver())
        InputObserver()();
}

bool RunKeyboardHooks(std::uint16_t vk, bool release)
{
    if (Hooks().empty())
        return false;
    LRESULT r = 0;
    // Win32 key flags: repeat count 1, plus bits 30 and 31 on release (was down, going up).
    const LPARAM info = LPARAM(1 | (release ? (std::uint32_t(3) << 30) : 0));
    const HOOKPROC first = Hooks().front().proc;
    Guarded([&] { r = first(HC_ACTION, vk, info); });
    return r != 0;
}

}
