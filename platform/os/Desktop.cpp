/*
 * Answers which program the desktop uses for a file type and starts programs for files and URLs.
 * The lookup is a chain: extension to MIME type, MIME type to desktop entry through xdg-mime,
 * entry to its file, and the file's Exec line to an installed program. Each step returns an empty
 * string when it has no answer and accepts an empty one from the step before, so the calls can be
 * nested without checks between them. OpenWithDesktop leaves the choice to xdg-open and reports
 * failure by exception, while OpenInDefaultBrowser uses the chain and reports it by its result.
 */
#include "platform/os/Desktop.h"

#include "platform/os/Process.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>

namespace platform {

namespace {
constexpr int kQueryTimeoutMs = 5000;

// xdg-mime looks only at the desktop's own configuration; a missing tool means no answer
String QueryXdgMime(const std::vector<String>& args)
{
    if (FindProgram(QStringLiteral("xdg-mime")).isEmpty())
        return String();
    // A run that fails with EProcessError counts as no answer, the same as a missing tool. The
    // output is trimmed because the entry name is later used as part of a file path.
    try {
        return String::fromLocal8Bit(Process::Run(QStringLiteral("xdg-mime"), args, kQueryTimeoutMs)).trimmed();
    } catch (const EProcessError&) {
        return String();
    }
}

// Exec line split as the desktop entry rules quote it (double quotes, backslash escapes inside them)
std::vector<String> SplitExec(const String& exec)
{
    // have records that a quoted part was opened, so an argument written as "" survives as an
    // empty string; without it only non-empty text would be pushed. The line "/opt/My App/run"
    // --new %u, with its quotes, gives three parts, the first containing the space.
    std::vector<String> out;
    String cur;
    bool inQuotes = false, have = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (inQuotes) {
            if (c == QLatin1Char('\\') && i + 1 < exec.size())
                cur += exec[++i];
            else if (c == QLatin1Char('"'))
                inQuotes = false;
            else
                cur += c;
        } else if (c == QLatin1Char('"')) {
            inQuotes = have = true;
        } else if (c.isSpace()) {
            if (have || !cur.isEmpty())
                out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
        }
    }
    if (have || !cur.isEmpty())
        out.push_back(cur);
    return out;
}
}

String MimeTypeForExtension(const String& extension)
{
    String ext = extension.trimmed();
    const qsizetype dot = ext.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        ext = ext.mid(dot + 1);
    // Also reached by a name ending in a dot, such as "file.", where nothing follows the last dot.
    if (ext.isEmpty())
        return String();
    const QMimeDatabase db;
    const QMimeType t = db.mimeTypeForFile(QStringLiteral("x.") + ext.toLower(), QMimeDatabase::MatchExtension);
    // The database answers an unknown extension with its default type, not with an invalid one, so
    // that default is turned into "no answer".
    return t.isDefault() ? String() : t.name();
}

String DefaultDesktopEntry(const String& mimeType)
{
    if (mimeType.isEmpty())
        return String();
    return QueryXdgMime({QStringLiteral("query"), QStringLiteral("default"), mimeType});
}

String DesktopEntryFile(const String& entry)
{
    // An entry is a bare file name; one with a slash could lead out of the application folders.
    if (entry.isEmpty() || entry.contains(QLatin1Char('/')))
        return String();
    QStringList dirs;
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    // The user's folder goes in first, and since the search below stops at the first match, a
    // user's entry overrides a system entry of the same name.
    dirs << (home.isEmpty() ? QDir::homePath() + QStringLiteral("/.local/share") : String::fromLocal8Bit(home));
    const QByteArray sys = qgetenv("XDG_DATA_DIRS");
    for (const QByteArray& d : (sys.isEmpty() ? QByteArray("/usr/local/share:/usr/share") : sys).split(':'))
        if (!d.isEmpty())
            dirs << String::fromLocal8Bit(d);
    // "vendor-app.desktop" may also live as vendor/app.desktop
    const String nested = String(entry).replace(QLatin1Char('-'), QLatin1Char('/'));
    for (const String& d : dirs)
        for (const String& name : {entry, nested}) {
            const String f = d + QStringLiteral("/applications/") + name;
            if (QFileInfo(f).isFile())
                return f;
        }
    return String();
}

// leadingArgs is written only once the Exec line yields at least one part; on the earlier returns
// it keeps what the caller had in it.
String DesktopEntryProgram(const String& entry, std::vector<String>* leadingArgs)
{
    const String file = DesktopEntryFile(entry);
    if (file.isEmpty())
        return String();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return String();
    String exec;
    bool inMain = false;
    while (!f.atEnd()) {
        const String line = String::fromUtf8(f.readLine()).trimmed();
        // Every group header switches inMain, because other groups, such as those for extra
        // actions, can have Exec lines of their own.
        if (line.startsWith(QLatin1Char('[')))
            inMain = line == QStringLiteral("[Desktop Entry]");
        else if (inMain && line.startsWith(QStringLiteral("Exec="))) {
            exec = line.mid(5);
            break;
        }
    }
    std::vector<String> parts = SplitExec(exec);
    if (parts.empty())
        return String();
    const String program = FindProgram(parts.front());
    if (leadingArgs) {
        leadingArgs->clear();
        // Part 0 is the program itself. Collecting stops at the first lone field code, so "viewer
        // --new-window %u" leaves just "--new-window".
        for (std::size_t i = 1; i < parts.size(); ++i) {
            String a = parts[i];
            // the file's field codes stand for what the caller passes; the others carry nothing here
            if (a.size() == 2 && a[0] == QLatin1Char('%'))
                break;
            // A doubled percent sign stands for a literal one: "100%%" becomes "100%".
            a.replace(QStringLiteral("%%"), QStringLiteral("%"));
            leadingArgs->push_back(a);
        }
    }
    return program;
}

String DefaultProgramFor(const String& extension)
{
    return DesktopEntryProgram(DefaultDesktopEntry(MimeTypeForExtension(extension)));
}

namespace {
String BrowserProgram(std::vector<String>* leadingArgs)
{
    // Tried in order until one leads to an installed program; a type whose entry is missing or
    // whose program is not installed passes on to the next. Each entry that is read refills
    // leadingArgs, so on success they belong to the program returned.
    for (const char* type : {"x-scheme-handler/https", "x-scheme-handler/http", "text/html"}) {
        const String program = DesktopEntryProgram(DefaultDesktopEntry(QString::fromLatin1(type)), leadingArgs);
        if (!program.isEmpty())
            return program;
    }
    return String();
}
}

String DefaultBrowser() { return BrowserProgram(nullptr); }

void OpenWithDesktop(const String& fileOrUrl, int waitMs)
{
    if (fileOrUrl.trimmed().isEmpty())
        throw EProcessError(QStringLiteral("Nothing to open: the file name is empty"));
    const bool isUrl = fileOrUrl.contains(QStringLiteral("://"));
    if (!isUrl && !QFileInfo::exists(fileOrUrl))
        throw EProcessError(QStringLiteral("Cannot open \"%1\": the file does not exist").arg(fileOrUrl));
    if (FindProgram(QStringLiteral("xdg-open")).isEmpty())
        throw EProcessError(QStringLiteral("Cannot open \"%1\": xdg-open is not installed").arg(fileOrUrl));
    // a leading "-" must not read as an option
    const String arg = !isUrl && fileOrUrl.startsWith(QLatin1Char('-')) ? QFileInfo(fileOrUrl).absoluteFilePath() : fileOrUrl;
    auto p = Process::Start(QStringLiteral("xdg-open"), {arg});
    if (!p->Wait(waitMs))
        return; // the program took the file and is still running
    // A process ended by a signal is reported the way a shell does, as 128 plus the signal number:
    // signal 9 shows as 137.
    if (p->ExitSignal() != 0 || p->ExitCode() != 0)
        throw EProcessError(QStringLiteral("No program of the desktop opened \"%1\" (xdg-open exit code %2)")
                                .arg(fileOrUrl)
                                .arg(p->ExitSignal() ? 128 + p->ExitSignal() : p->ExitCode()));
}

bool OpenInDefaultBrowser(const String& url)
{
    std::vector<String> args;
    const String browser = BrowserProgram(&args);
    if (browser.isEmpty() || url.isEmpty())
        return false;
    // The URL goes after the entry's own arguments, as a single element of the list, so its
    // characters are not split or quoted.
    args.push_back(url);
    try {
        Process::StartDetached(browser, args);
        return true;
    } catch (const EProcessError&) {
        return false;
    }
}

}
