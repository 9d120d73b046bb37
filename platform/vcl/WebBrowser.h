#pragma once
// The browser control: shows web pages inside a form. Its page survives a change of parent (re-docking).
// The engine runs Chromium; on the offscreen platform it draws without a GPU, and a process running as root
// gets the engine's sandbox switched off, which the engine needs in order to start at all there.

#include "platform/vcl/Controls.h"

#include <memory>

namespace platform { class WebPeer; }

// The document's ready state, as the callers wait for it
enum TReadyState { READYSTATE_UNINITIALIZED = 0, READYSTATE_LOADING = 1, READYSTATE_LOADED = 2,
                   READYSTATE_INTERACTIVE = 3, READYSTATE_COMPLETE = 4 };

class EWebBrowserError : public Exception { public: using Exception::Exception; };

class TWebBrowser : public TWinControl
{
public:
    explicit TWebBrowser(TComponent* AOwner);
    ~TWebBrowser() override;

    void Navigate(const String& url);
    void LoadHTML(const String& html, const String& baseUrl = String());
    void GoBack();
    void GoForward();
    void Refresh();
    void Stop();
    TReadyState ReadyState() const;
    bool Busy() const { return ReadyState() < READYSTATE_COMPLETE && ReadyState() != READYSTATE_UNINITIALIZED; }
    String LocationURL() const;
    String LocationName() const; // the page's title
    // Waits, handling messages, until the ready state reaches state; false after timeoutMs
    bool WaitForReadyState(TReadyState state, int timeoutMs);
    // Runs a script in the page and returns its result as text; EWebBrowserError after timeoutMs
    String EvaluateScript(const String& script, int timeoutMs = 10000);
    // Rebuilding the control's window: the engine's view is destroyed and made again, and the new one opens
    // the address the old one showed (LastUrl)
    void DestroyWnd();
    void CreateWnd();
    void RecreateWnd() { DestroyWnd(); CreateWnd(); }
    // the address shown when the window was last destroyed; empty at first
    const String& LastUrl() const { return lastUrl_; }
    // The page's text as a user reads it
    String DocumentText(int timeoutMs = 10000) { return EvaluateScript(QStringLiteral("document.body ? document.body.innerText : ''"), timeoutMs); }

    TNotifyEvent OnDocumentComplete;

protected:
    void BoundsChanged() override;

private:
    friend class platform::WebPeer;
    std::unique_ptr<platform::WebPeer> peer_;
    String lastUrl_;
};
