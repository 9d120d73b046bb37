#include "platform/os/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QGuiApplication>
#include <QUrl>

namespace {
std::function<bool(const String&)>& Handler()
{
    static std::function<bool(const String&)> h;
    return h;
}
}

namespace platform {

bool ShellOpen(const String& fileOrUrl)
{
    if (fileOrUrl.trimmed().isEmpty())
        return false;
    QUrl url;
    // a path that exists is a file; anything else must be a full URL with a scheme
    const QFileInfo fi(fileOrUrl);
    if (fi.exists())
        url = QUrl::fromLocalFile(fi.absoluteFilePath());
    else {
        url = QUrl(fileOrUrl, QUrl::StrictMode);
        if (!url.isValid() || url.scheme().size() < 2)
            return false;
        if (url.isLocalFile() && !QFileInfo::exists(url.toLocalFile()))
            return false;
    }
    if (Handler())
        return Handler()(url.toString());
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    return QDesktopServices::openUrl(url);
}

void SetShellOpenHandler(std::function<bool(const String& url)> handler) { Handler() = std::move(handler); }

}
