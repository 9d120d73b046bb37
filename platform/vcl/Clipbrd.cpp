/*
 * Reads and writes clipboard text through Qt when a QGuiApplication runs, and through a static
 * string otherwise, so callers need not know which one serves them.
 */
#include "platform/vcl/Clipbrd.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
// Without a desktop (no Qt application) the clipboard lives in the process
String& LocalText()
{
    static String s;
    return s;
}
QClipboard* System()
{
    // A null result, also for a plain QCoreApplication, sends the callers to LocalText.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
}

String TClipboard::AsText() const
{
    if (auto c = System())
        return c->text();
    return LocalText();
}

void TClipboard::SetAsText(const String& text)
{
    if (auto c = System())
        c->setText(text);
    else
        LocalText() = text;
}

bool TClipboard::HasText() const { return !AsText().isEmpty(); }

void TClipboard::Clear() { SetAsText(String()); }

TClipboard* Clipboard()
{
    static TClipboard c;
    return &c;
}
