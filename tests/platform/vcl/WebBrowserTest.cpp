// The browser control shows a page of the loopback stand-in server, reports its ready state, reads the
// page back, and keeps the page when it moves to another parent.
#include "platform/os/HttpServer.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/WebBrowser.h"

#include <gtest/gtest.h>

#include <QThread>
#include <atomic>
#include <memory>

using namespace platform;

// Shows pages in a browser control on a form and checks what the control reports about them. Pages
// come from an in-process loopback server or from a string. Loading is asynchronous, so title,
// address and text are read after WaitForReadyState has returned true, or after polling with a
// script. Each test builds its own harness, form and control, and the server object has to outlive
// the requests the page makes.
TEST(WebBrowser, ShowsAPageAndReadsItBack)
{
    platform::testing::Harness h;
    std::atomic<int> pageLoads{0}; // the engine also asks for other things (the site's icon)
    LoopbackHttpServer server([&](const HttpServerRequest& r) {
        if (r.Target == "/cui")
            ++pageLoads;
        if (r.Target == "/cui")
            return HttpServerResponse{200, "OK", {{"Content-Type", "text/html; charset=utf-8"}},
                                      "<html><head><title>Registru TVA</title></head><body><p>CUI 1234567: platitor de TVA</p>"
                                      "<a id='next' href='/pagina2'>mai departe</a></body></html>"};
        // Whatever target is not /cui gets the second page, so a request for an icon is answered
        // too and does not count as a page load.
        return HttpServerResponse{200, "OK", {{"Content-Type", "text/html; charset=utf-8"}},
                                  "<html><head><title>Pagina 2</title></head><body>a doua</body></html>"};
    });
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    f->SetBounds(0, 0, 640, 480);
    auto* left = new TPanel(f.get());
    left->SetParent(f.get());
    left->SetBounds(0, 0, 320, 480);
    auto* right = new TPanel(f.get());
    right->SetParent(f.get());
    right->SetBounds(320, 0, 320, 480);
    auto* web = new TWebBrowser(f.get());
    web->SetParent(left);
    web->SetBounds(0, 0, 320, 400);
    int completed = 0;
    web->OnDocumentComplete = [&](TObject*) { ++completed; };
    f->Show();
    EXPECT_EQ(web->ReadyState(), READYSTATE_UNINITIALIZED);

    web->Navigate(server.BaseUrl() + "/cui");
    // Navigate returns before the page is there, so the state has to be below interactive at this
    // point.
    EXPECT_LT(web->ReadyState(), READYSTATE_INTERACTIVE);
    ASSERT_TRUE(web->WaitForReadyState(READYSTATE_COMPLETE, 60000));
    EXPECT_GE(completed, 1);
    EXPECT_EQ(web->LocationName(), "Registru TVA");
    EXPECT_EQ(web->LocationURL(), server.BaseUrl() + "/cui");
    EXPECT_TRUE(web->DocumentText().contains("CUI 1234567: platitor de TVA"));

    // re-docking: the same page, not a reload
    const int requests = pageLoads;
    // The counter was read just before the move; a reload under the new parent would ask for /cui
    // again and raise it.
    web->SetParent(right);
    EXPECT_EQ(web->LocationURL(), server.BaseUrl() + "/cui");
    EXPECT_EQ(web->EvaluateScript("document.title"), "Registru TVA");
    EXPECT_EQ(pageLoads, requests);

    // another page, then back
    web->Navigate(server.BaseUrl() + "/pagina2");
    ASSERT_TRUE(web->WaitForReadyState(READYSTATE_COMPLETE, 60000));
    EXPECT_EQ(web->LocationName(), "Pagina 2");
    // Going back is awaited by polling the title: up to 300 rounds with 10 ms between them, ending
    // early once the first title is back. If it never comes back, the address check below fails.
    web->GoBack();
    // each script runs the event loop until the page answers, so the navigation goes on meanwhile
    for (int i = 0; i < 300 && web->EvaluateScript("document.title") != "Registru TVA"; ++i)
        QThread::msleep(10);
    EXPECT_EQ(web->LocationURL(), server.BaseUrl() + "/cui");
}

TEST(WebBrowser, LocalHtmlAndBadAddresses)
{
    platform::testing::Harness h;
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* web = new TWebBrowser(f.get());
    web->SetParent(f.get());
    f->Show();
    web->LoadHTML("<html><head><title>Local</title></head><body>Text local ă</body></html>");
    ASSERT_TRUE(web->WaitForReadyState(READYSTATE_COMPLETE, 60000));
    // The text comes without markup and without the title, and the non-ASCII letter has to survive
    // the round trip.
    EXPECT_EQ(web->DocumentText(), "Text local ă");
    EXPECT_THROW(web->Navigate("   "), EWebBrowserError);
    // A script that never ends must come back as an exception, otherwise the test would hang here.
    EXPECT_THROW(web->EvaluateScript("while (true) {}", 300), EWebBrowserError);
}

TEST(WebBrowser, RecreatedWindowShowsTheLastAddressAgain)
{
    platform::testing::Harness h;
    LoopbackHttpServer server([&](const HttpServerRequest& r) {
        // The title depends on the target, so reading "Pagina A" later proves that /a itself was
        // loaded.
        const String title = r.Target == "/a" ? "Pagina A" : "Alta";
        return HttpServerResponse{200, "OK", {{"Content-Type", "text/html; charset=utf-8"}},
                                  ("<html><head><title>" + title + "</title></head><body>x</body></html>").toStdString()};
    });
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    auto* web = new TWebBrowser(f.get());
    web->SetParent(f.get());
    f->Show();
    EXPECT_EQ(web->LastUrl(), "");
    web->Navigate(server.BaseUrl() + "/a");
    ASSERT_TRUE(web->WaitForReadyState(READYSTATE_COMPLETE, 60000));

    // The window goes but the control object stays: it remembers the address while its ready state
    // starts over.
    web->DestroyWnd();
    EXPECT_EQ(web->LastUrl(), server.BaseUrl() + "/a");
    EXPECT_EQ(web->ReadyState(), READYSTATE_UNINITIALIZED);
    // No Navigate follows; creating the window has to start loading the remembered address by
    // itself.
    web->CreateWnd();
    ASSERT_TRUE(web->WaitForReadyState(READYSTATE_COMPLETE, 60000));
    EXPECT_EQ(web->LocationURL(), server.BaseUrl() + "/a");
    EXPECT_EQ(web->EvaluateScript("document.title"), "Pagina A");
}
