#pragma once
// The map window's browser over the platform's browser control. Only programs that link the browser
// engine (platform_web) include this and call InstallWebMapBrowser once.

#include "nomenclatures/GoogleMaps.h"

#include "platform/vcl/WebBrowser.h"

class TWebMapBrowser final : public TMapBrowser
{
public:
    explicit TWebMapBrowser(TComponent *Owner) : web_(new TWebBrowser(Owner)) {}
    TWinControl *Control() override { return web_; }
    void Start() override { started_ = true; }
    bool Ready() const override { return started_; }
    void LoadPage(const String &Html) override
    {
        web_->LoadHTML(Html, "http://127.0.0.1/");
        web_->WaitForReadyState(READYSTATE_COMPLETE, 30000);
    }
    void Exec(const String &Script) override
    {
        try
        {
            web_->EvaluateScript(Script);
        }
        catch (const EWebBrowserError &)
        {
            // a page that does not answer drops the script, as one that lacks the function does
        }
    }
    TWebBrowser *Browser() const { return web_; }

private:
    TWebBrowser *web_;
    bool started_ = false;
};

inline void InstallWebMapBrowser()
{
    MapBrowserFactory = [](TComponent *Owner) { return std::make_unique<TWebMapBrowser>(Owner); };
}
