#include "platform/os/NotifyIcon.h"

#include "platform/vcl/Graphics.h"
#include "platform/vcl/backend/Backend.h"
#include "platform/vcl/Forms.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QSystemTrayIcon>

#include <map>
#include <memory>

namespace {
struct Entry
{
    TNotifyIconData data;
    std::unique_ptr<QSystemTrayIcon> tray;
};
std::map<std::pair<HWND, UINT>, Entry>& Icons()
{
    static std::map<std::pair<HWND, UINT>, Entry> m;
    return m;
}

String TipOf(const TNotifyIconData& d)
{
    int n = 0;
    while (n < 127 && d.szTip[n])
        ++n;
    return String(reinterpret_cast<const QChar*>(d.szTip), n);
}

QIcon IconOf(const TNotifyIconData& d)
{
    if (d.hIcon && !d.hIcon->Empty())
        return QIcon(QPixmap::fromImage(platform::GraphicsAccess::Image(*d.hIcon)));
    // a plain square so the icon is visible when the program has none
    QImage img(22, 22, QImage::Format_ARGB32);
    img.fill(QColor(0x2E, 0x7D, 0x32));
    return QIcon(QPixmap::fromImage(img));
}

void Post(const TNotifyIconData& d, UINT mouseMsg)
{
    if (d.uFlags & NIF_MESSAGE)
        PostMessage(d.Wnd, d.uCallbackMessage, d.uID, LPARAM(mouseMsg));
}

void Apply(Entry& e)
{
    if (!e.tray)
        return;
    if (e.data.uFlags & NIF_ICON)
        e.tray->setIcon(IconOf(e.data));
    if (e.data.uFlags & NIF_TIP)
        e.tray->setToolTip(TipOf(e.data));
}
}

void SetNotifyIconTip(TNotifyIconData& data, const String& text)
{
    const int n = std::min<int>(127, int(text.size()));
    for (int i = 0; i < n; ++i)
        data.szTip[i] = char16_t(text[i].unicode());
    for (int i = n; i < 128; ++i)
        data.szTip[i] = 0;
}

bool Shell_NotifyIcon(DWORD message, TNotifyIconData* data)
{
    if (!data)
        return false;
    const auto key = std::make_pair(data->Wnd, data->uID);
    auto& icons = Icons();
    switch (message) {
    case NIM_ADD: {
        if (icons.count(key))
            return false;
        Entry& e = icons[key];
        e.data = *data;
        if (!platform::NotifyAreaAvailable())
            return false; // remembered, so a test can still click it; nothing is shown
        e.tray = std::make_unique<QSystemTrayIcon>();
        Apply(e);
        const HWND wnd = data->Wnd;
        const UINT id = data->uID;
        // the platform reports a click at the release of the button; the program hears the press
        QObject::connect(e.tray.get(), &QSystemTrayIcon::activated, e.tray.get(), [wnd, id](QSystemTrayIcon::ActivationReason r) {
            auto it = Icons().find({wnd, id});
            if (it == Icons().end())
                return;
            // a double click comes after the click of its first press, as the shell reports it
            if (r == QSystemTrayIcon::Context)
                Post(it->second.data, WM_RBUTTONDOWN);
            else if (r == QSystemTrayIcon::Trigger)
                Post(it->second.data, WM_LBUTTONDOWN);
            else if (r == QSystemTrayIcon::DoubleClick)
                Post(it->second.data, WM_LBUTTONDBLCLK);
            else if (r == QSystemTrayIcon::MiddleClick)
                Post(it->second.data, WM_MBUTTONDOWN);
        });
        e.tray->show();
        return true;
    }
    case NIM_MODIFY: {
        auto it = icons.find(key);
        if (it == icons.end())
            return false;
        it->second.data = *data;
        Apply(it->second);
        return true;
    }
    case NIM_DELETE: {
        auto it = icons.find(key);
        if (it == icons.end())
            return false;
        if (it->second.tray)
            it->second.tray->hide();
        icons.erase(it);
        return true;
    }
    default:
        return false;
    }
}

namespace platform {

bool NotifyAreaAvailable()
{
    return qobject_cast<QApplication*>(QCoreApplication::instance()) && QSystemTrayIcon::isSystemTrayAvailable();
}

bool NotifyIconExists(HWND wnd, UINT id) { return Icons().count({wnd, id}) != 0; }

bool IsNotifyIconShown(HWND wnd, UINT id)
{
    auto it = Icons().find({wnd, id});
    return it != Icons().end() && it->second.tray && it->second.tray->isVisible() && NotifyAreaAvailable();
}

IconGeometry NotifyIconGeometry(HWND wnd, UINT id)
{
    auto it = Icons().find({wnd, id});
    if (it == Icons().end() || !it->second.tray)
        return {};
    const QRect g = it->second.tray->geometry();
    return {g.x(), g.y(), g.width(), g.height()};
}

bool SimulateNotifyIconClick(HWND wnd, UINT id, bool rightButton)
{
    auto it = Icons().find({wnd, id});
    if (it == Icons().end())
        return false;
    Post(it->second.data, rightButton ? WM_RBUTTONDOWN : WM_LBUTTONDOWN);
    return true;
}

}

struct TTrayIcon::Impl
{
    std::unique_ptr<QSystemTrayIcon> tray;
    std::unique_ptr<TIcon> icon = std::make_unique<TIcon>();
};

TTrayIcon::TTrayIcon(TComponent* AOwner) : TComponent(AOwner), impl_(std::make_unique<Impl>()) {}
TTrayIcon::~TTrayIcon() = default;

TIcon* TTrayIcon::Icon() { return impl_->icon.get(); }

void TTrayIcon::SetHint(const String& v)
{
    hint_ = v;
    if (impl_->tray)
        impl_->tray->setToolTip(v);
}

void TTrayIcon::SetVisible(bool v)
{
    visible_ = v;
    if (!v) {
        impl_->tray.reset();
        return;
    }
    if (impl_->tray || !platform::NotifyAreaAvailable())
        return;
    impl_->tray = std::make_unique<QSystemTrayIcon>();
    TNotifyIconData d;
    d.hIcon = impl_->icon.get();
    impl_->tray->setIcon(IconOf(d));
    impl_->tray->setToolTip(hint_);
    QObject::connect(impl_->tray.get(), &QSystemTrayIcon::activated, impl_->tray.get(), [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger && OnClick)
            OnClick(this);
        else if (r == QSystemTrayIcon::DoubleClick && OnDblClick)
            OnDblClick(this);
    });
    impl_->tray->show();
}
