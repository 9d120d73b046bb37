/*
 * Runs a Qt WebEngine view inside a windowed control. A WebPeer owns the view and turns its load
 * signals into the ready state and OnDocumentComplete. The peer is absent after DestroyWnd, so
 * methods either build it again or answer with an empty value. Waiting for a page or a script runs
 * a nested event loop, so other handlers can run before those calls return.
 */
#include "platform/vcl/WebBrowser.h"

#include "platform/vcl/backend/Backend.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <QWebEngineHistory>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QPointer>

#include <unistd.h>

namespace {

// Before the engine's first start: flags it reads once per process
void PrepareEngine()
{
    static const bool done = [] {
        QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
        if (QGuiApplication::platformName() == QLatin1String("offscreen") && !flags.contains("--disable-gpu"))
            flags += " --disable-gpu";
        // The appended option starts with a space, which trimmed() removes when no flags were set
        // before.
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.trimmed());
        // the engine refuses to start its sandbox for root; any other user keeps it
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        return true;
    }();
    (void)done;
}

}

namespace platform {

class WebPeer
{
public:
    explicit WebPeer(TWebBrowser* c)
    {
        // Must come before the view is constructed, since that can start the engine.
        PrepareEngine();
        view = new QWebEngineView(c->Host());
        view->setGeometry(0, 0, c->Width(), c->Height());
        QObject::connect(view, &QWebEngineView::loadStarted, view, [this] { state = READYSTATE_LOADING; });
        QObject::connect(view, &QWebEngineView::loadProgress, view, [this](int p) {
            // Only ever raises the state: a late progress of 100 cannot take READYSTATE_COMPLETE
            // (4) back to READYSTATE_INTERACTIVE (3).
            if (p >= 100 && state < READYSTATE_INTERACTIVE)
                state = READYSTATE_INTERACTIVE;
        });
        QObject::connect(view, &QWebEngineView::loadFinished, view, [this, c](bool) {
            // Set before the event, so a handler already sees the page as complete. The success
            // flag is ignored: a failed load ends here as well.
            state = READYSTATE_COMPLETE;
            if (c->OnDocumentComplete)
                Guarded([&] { c->OnDocumentComplete(c); });
        });
    }
    // The host widget is the view's parent and may have deleted it already; the QPointer is then
    // null and the delete does nothing.
    ~WebPeer() { delete view.data(); }
    QPointer<QWebEngineView> view;
    TReadyState state = READYSTATE_UNINITIALIZED;
};

}

TWebBrowser::TWebBrowser(TComponent* AOwner) : TWinControl(AOwner)
{
    SetBounds(0, 0, 300, 150);
    peer_ = std::make_unique<platform::WebPeer>(this);
    SetTabStop(true);
}

TWebBrowser::~TWebBrowser() = default;

void TWebBrowser::DestroyWnd()
{
    if (!peer_)
        return;
    // Read first, because LocationURL returns an empty string once the peer is gone.
    lastUrl_ = LocationURL();
    peer_.reset();
}

void TWebBrowser::CreateWnd()
{
    if (peer_)
        return;
    peer_ = std::make_unique<platform::WebPeer>(this);
    // Qt keeps a child hidden if it is added to a parent that is already visible.
    peer_->view->show();
    if (!lastUrl_.isEmpty() && lastUrl_ != QLatin1String("about:blank"))
        Navigate(lastUrl_);
}

void TWebBrowser::BoundsChanged()
{
    TWinControl::BoundsChanged();
    if (peer_)
        peer_->view->setGeometry(0, 0, Width(), Height());
}

void TWebBrowser::Navigate(const String& url)
{
    const QUrl u = QUrl::fromUserInput(url);
    // Checked before anything changes, so a rejected address leaves the current page and state as
    // they were.
    if (url.trimmed().isEmpty() || !u.isValid())
        throw EWebBrowserError(QStringLiteral("Cannot open \"%1\": not an address").arg(url));
    if (!peer_)
        peer_ = std::make_unique<platform::WebPeer>(this);
    // Set by hand because loadStarted may come later; WaitForReadyState called right after would
    // otherwise see the previous page's READYSTATE_COMPLETE and return at once.
    peer_->state = READYSTATE_LOADING;
    peer_->view->load(u);
}

void TWebBrowser::LoadHTML(const String& html, const String& baseUrl)
{
    if (!peer_)
        peer_ = std::make_unique<platform::WebPeer>(this);
    peer_->state = READYSTATE_LOADING;
    peer_->view->setHtml(html, QUrl(baseUrl));
}

void TWebBrowser::GoBack() { CreateWnd(); peer_->view->back(); }
void TWebBrowser::GoForward() { CreateWnd(); peer_->view->forward(); }
void TWebBrowser::Refresh() { CreateWnd(); peer_->view->reload(); }
void TWebBrowser::Stop() { if (peer_) peer_->view->stop(); }
TReadyState TWebBrowser::ReadyState() const { return peer_ ? peer_->state : READYSTATE_UNINITIALIZED; }
String TWebBrowser::LocationURL() const { return peer_ ? peer_->view->url().toString() : String(); }
String TWebBrowser::LocationName() const { return peer_ ? peer_->view->title() : String(); }

bool TWebBrowser::WaitForReadyState(TReadyState state, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    CreateWnd();
    while (peer_->state < state) {
        // Looked at between slices of 20 ms, so a wait of 50 ms ends after roughly 60. A state
        // already reached gives true even with a timeout of 0.
        if (clock.elapsed() >= timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

String TWebBrowser::EvaluateScript(const String& script, int timeoutMs)
{
    CreateWnd();
    bool done = false;
    String result;
    QEventLoop loop;
    // the page may go away with the control while the answer is on its way: the loop is what it answers
    QPointer<QEventLoop> guard(&loop);
    // The answer writes to done and result by reference. Both are declared before loop and outlive
    // it, so a live guard shows that they still exist.
    peer_->view->page()->runJavaScript(script, [&, guard](const QVariant& v) {
        if (!guard)
            return;
        result = v.toString();
        done = true;
        guard->quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    // An answer that came at once has called quit on a loop not yet running, which has no effect;
    // exec would then wait out the whole timeout.
    if (!done)
        loop.exec();
    if (!done)
        throw EWebBrowserError(QStringLiteral("The page %1 did not answer a script within %2 ms").arg(LocationURL()).arg(timeoutMs));
    return result;
}
