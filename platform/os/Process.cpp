#include "platform/os/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QApplication>
#include <QWidget>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace platform {

namespace {

[[noreturn]] void Fail(const String& text, int err = 0)
{
    EProcessError e(err ? text + QStringLiteral(": ") + String::fromLocal8Bit(std::strerror(err)) : text);
    e.ErrorCode = err;
    throw e;
}

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point end)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
    return left < 0 ? 0 : int(left);
}

}

bool IsExecutableFile(const String& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    return fi.isFile() && fi.isExecutable();
}

String FindProgram(const String& program)
{
    if (program.isEmpty())
        return String();
    auto executable = [](const String& path) { return IsExecutableFile(path); };
    if (program.contains(QLatin1Char('/')))
        return executable(program) ? QFileInfo(program).absoluteFilePath() : String();
    const QByteArray path = qgetenv("PATH");
    for (const QByteArray& dir : path.split(':')) {
        const String candidate = QDir(String::fromLocal8Bit(dir.isEmpty() ? "." : dir)).filePath(program);
        if (executable(candidate))
            return QFileInfo(candidate).absoluteFilePath();
    }
    return String();
}

std::unique_ptr<Process> Process::Spawn(const String& program, const std::vector<String>& args,
                                        const String& workDir, bool capture)
{
    if (program.trimmed().isEmpty())
        Fail(QStringLiteral("No program given to start"));
    const String path = FindProgram(program);
    if (path.isEmpty())
        Fail(QStringLiteral("Program \"%1\" not found or not executable").arg(program), ENOENT);
    if (!workDir.isEmpty() && !QFileInfo(workDir).isDir())
        Fail(QStringLiteral("Working folder \"%1\" of \"%2\" does not exist").arg(workDir, program), ENOENT);

    std::vector<QByteArray> argBytes;
    argBytes.push_back(QFile::encodeName(path));
    for (const String& a : args)
        argBytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : argBytes)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    struct Guard { posix_spawn_file_actions_t* fa; ~Guard() { posix_spawn_file_actions_destroy(fa); } } guard{&fa};
    int outPipe[2] = {-1, -1}, errPipe[2] = {-1, -1};
    auto closeAll = [&] {
        for (int fd : {outPipe[0], outPipe[1], errPipe[0], errPipe[1]})
            if (fd >= 0)
                ::close(fd);
    };
    if (capture) {
        if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
            const int err = errno;
            closeAll();
            Fail(QStringLiteral("Cannot start \"%1\"").arg(program), err);
        }
        posix_spawn_file_actions_adddup2(&fa, outPipe[1], 1);
        posix_spawn_file_actions_adddup2(&fa, errPipe[1], 2);
    }
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    const QByteArray wd = QFile::encodeName(workDir);
    if (!workDir.isEmpty())
        posix_spawn_file_actions_addchdir_np(&fa, wd.constData());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // the child starts with default signal handling and an empty mask whatever this process has set
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attr, &all);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, argBytes[0].constData(), &fa, &attr, argv.data(), environ);
    posix_spawnattr_destroy(&attr);
    if (rc != 0) {
        closeAll();
        Fail(QStringLiteral("Cannot start \"%1\"").arg(program), rc);
    }
    std::unique_ptr<Process> p(new Process());
    p->pid_ = pid;
    p->program_ = path;
    if (capture) {
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        p->outFd_ = outPipe[0];
        p->errFd_ = errPipe[0];
    }
    return p;
}

std::unique_ptr<Process> Process::Start(const String& program, const std::vector<String>& args, const String& workDir)
{
    return Spawn(program, args, workDir, false);
}

std::int64_t Process::StartDetached(const String& program, const std::vector<String>& args, const String& workDir)
{
    auto p = Spawn(program, args, workDir, false);
    const std::int64_t pid = p->pid_;
    // a thread reaps it so that it leaves no zombie behind; the program is never waited for by the caller
    p->pid_ = -1;
    std::thread([pid] {
        int status = 0;
        while (::waitpid(pid_t(pid), &status, 0) < 0 && errno == EINTR) {}
    }).detach();
    return pid;
}

Process::~Process()
{
    for (int fd : {outFd_, errFd_})
        if (fd >= 0)
            ::close(fd);
    if (pid_ > 0 && !ended_) {
        const pid_t pid = pid_t(pid_);
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == 0)
            std::thread([pid] {
                int st = 0;
                while (::waitpid(pid, &st, 0) < 0 && errno == EINTR) {}
            }).detach();
    }
}

void Process::Reap(int status)
{
    ended_ = true;
    if (WIFEXITED(status))
        exitCode_ = WEXITSTATUS(status);
    else if (WIFSIGNALED(status))
        exitSignal_ = WTERMSIG(status);
}

void Process::Drain(int timeoutMs)
{
    pollfd fds[2];
    int n = 0;
    for (int fd : {outFd_, errFd_})
        if (fd >= 0)
            fds[n++] = {fd, POLLIN, 0};
    if (n == 0) {
        if (timeoutMs > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
        return;
    }
    if (::poll(fds, nfds_t(n), timeoutMs) <= 0)
        return;
    for (int i = 0; i < n; ++i) {
        if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        char buf[4096];
        const ssize_t got = ::read(fds[i].fd, buf, sizeof buf);
        int& fd = fds[i].fd == outFd_ ? outFd_ : errFd_;
        if (got > 0)
            (fds[i].fd == outFd_ ? output_ : errors_).append(buf, std::size_t(got));
        else if (got == 0 || (errno != EINTR && errno != EAGAIN)) {
            ::close(fd);
            fd = -1;
        }
    }
}

bool Process::Wait(int timeoutMs)
{
    if (ended_ || pid_ <= 0)
        return true;
    const auto end = Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid_t(pid_), &status, WNOHANG);
        if (r == pid_t(pid_)) {
            Reap(status);
            // what the child wrote before it ended is still in the pipes; a program it left running may
            // hold them open, so the rest is read for a short while only
            const auto drainEnd = Clock::now() + std::chrono::milliseconds(500);
            while ((outFd_ >= 0 || errFd_ >= 0) && Clock::now() < drainEnd)
                Drain(std::max(1, std::min(50, MsLeft(drainEnd))));
            for (int* fd : {&outFd_, &errFd_})
                if (*fd >= 0) {
                    ::close(*fd);
                    *fd = -1;
                }
            return true;
        }
        if (r < 0 && errno != EINTR) {
            ended_ = true;
            return true;
        }
        const int left = MsLeft(end);
        if (left == 0)
            return false;
        Drain(std::min(left, 10));
    }
}

bool Process::Running() { return !Wait(0); }

bool Process::Kill(int graceMs)
{
    if (ended_ || pid_ <= 0)
        return true;
    ::kill(pid_t(pid_), SIGTERM);
    if (Wait(graceMs))
        return true;
    ::kill(pid_t(pid_), SIGKILL);
    return Wait(5000);
}

std::string Process::Run(const String& program, const std::vector<String>& args, int timeoutMs, const String& workDir)
{
    auto p = Spawn(program, args, workDir, true);
    if (!p->Wait(timeoutMs)) {
        p->Kill(500);
        Fail(QStringLiteral("\"%1\" did not finish within %2 ms and was stopped").arg(program).arg(timeoutMs), ETIMEDOUT);
    }
    if (p->ExitSignal() != 0)
        Fail(QStringLiteral("\"%1\" was ended by signal %2").arg(program).arg(p->ExitSignal()));
    if (p->ExitCode() != 0) {
        const String err = String::fromLocal8Bit(p->ErrorOutput()).trimmed();
        Fail(QStringLiteral("\"%1\" failed with exit code %2%3")
                 .arg(program)
                 .arg(p->ExitCode())
                 .arg(err.isEmpty() ? String() : QStringLiteral(": ") + err));
    }
    return p->Output();
}

std::vector<ProcessEntry> ListProcesses()
{
    std::vector<ProcessEntry> list;
    const QDir proc(QStringLiteral("/proc"));
    std::vector<std::int64_t> pids;
    for (const String& name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool ok = false;
        const std::int64_t pid = name.toLongLong(&ok);
        if (ok)
            pids.push_back(pid);
    }
    std::sort(pids.begin(), pids.end());
    for (std::int64_t pid : pids) {
        const QByteArray base = "/proc/" + QByteArray::number(qlonglong(pid));
        QFile comm(QString::fromLatin1(base + "/comm"));
        if (!comm.open(QIODevice::ReadOnly))
            continue; // ended meanwhile
        ProcessEntry e;
        e.Pid = pid;
        e.Name = String::fromLocal8Bit(comm.readAll()).trimmed();
        char buf[4096];
        const ssize_t n = ::readlink((base + "/exe").constData(), buf, sizeof buf - 1);
        if (n > 0) {
            e.ExePath = String::fromLocal8Bit(buf, qsizetype(n));
            // a program replaced on disk while running keeps its old path with this mark
            if (e.ExePath.endsWith(QStringLiteral(" (deleted)")))
                e.ExePath.chop(10);
        }
        list.push_back(std::move(e));
    }
    return list;
}

bool ProcessAlive(std::int64_t pid)
{
    if (pid <= 0)
        return false;
    if (::kill(pid_t(pid), 0) != 0 && errno != EPERM)
        return false;
    // "pid (name) S ...": the state follows the last parenthesis; Z is an ended, unreaped child
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return !(close >= 0 && close + 2 < line.size() && line[close + 2] == 'Z');
}

bool KillProcess(std::int64_t pid, int graceMs)
{
    if (!ProcessAlive(pid))
        return false;
    if (::kill(pid_t(pid), SIGTERM) != 0)
        return false;
    const auto wait = [pid](int ms) {
        const auto end = Clock::now() + std::chrono::milliseconds(ms);
        while (ProcessAlive(pid) && Clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return !ProcessAlive(pid);
    };
    if (wait(graceMs))
        return true;
    ::kill(pid_t(pid), SIGKILL);
    return wait(5000);
}

std::vector<String> SplitCommandLine(const String& commandLine)
{
    std::vector<String> out;
    String cur;
    bool inQuotes = false, have = false;
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        if (c == QLatin1Char('"')) {
            if (inQuotes && i + 1 < commandLine.size() && commandLine[i + 1] == QLatin1Char('"')) {
                cur += c;
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
            have = true;
        } else if (!inQuotes && c.isSpace()) {
            if (have)
                out.push_back(cur);
            cur.clear();
            have = false;
        } else {
            cur += c;
            have = true;
        }
    }
    if (have)
        out.push_back(cur);
    return out;
}

bool BringProcessToFront(std::int64_t pid)
{
    if (!ProcessAlive(pid))
        return false;
    if (pid == std::int64_t(::getpid())) {
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return false;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (!w->isVisible() || (w->windowFlags() & Qt::Tool) == Qt::Tool || w->parentWidget())
                continue;
            if (w->isMinimized())
                w->setWindowState((w->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            w->raise();
            w->activateWindow();
            return true;
        }
        return false;
    }
    // another program's window: only an X display with a window manager can raise it
    if (qgetenv("DISPLAY").isEmpty() || FindProgram(QStringLiteral("xdotool")).isEmpty())
        return false;
    try {
        const std::string ids = Process::Run(QStringLiteral("xdotool"),
            {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"), String::number(pid)}, 3000);
        const QList<QByteArray> lines = QByteArray::fromStdString(ids).trimmed().split('\n');
        if (lines.isEmpty() || lines.first().isEmpty())
            return false;
        Process::Run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), String::fromLatin1(lines.first())}, 3000);
        return true;
    } catch (const EProcessError&) {
        return false;
    }
}

}
