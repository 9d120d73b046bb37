#pragma once
// Programs started without a command interpreter: the program and each argument reach the new process as
// they stand, so no text of a caller is ever parsed as a command. Every wait takes a time-out.

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class EProcessError : public EOSError { public: using EOSError::EOSError; };

// The full path of program: a path is checked as it is, a bare name is looked up in PATH.
// Empty when there is no such executable file.
String FindProgram(const String& program);
// An existing file (not a folder) that this user may run; the path is taken as it stands.
bool IsExecutableFile(const String& path);

class Process final
{
public:
    // Starts program with args; workDir empty keeps the caller's folder. Raises EProcessError naming the
    // program when it is missing, not executable or cannot be started.
    static std::unique_ptr<Process> Start(const String& program, const std::vector<String>& args,
                                          const String& workDir = String());
    // Starts a program that this process does not wait for; its pid, or EProcessError as Start.
    static std::int64_t StartDetached(const String& program, const std::vector<String>& args,
                                      const String& workDir = String());
    ~Process(); // a child still running is left running (and reaped when it ends)
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    std::int64_t Pid() const { return pid_; }
    const String& Program() const { return program_; }
    // true when the process ended within timeoutMs (0 = only look)
    bool Wait(int timeoutMs);
    bool Running();
    // exit code of a process that ended normally; -1 while running or after a signal
    int ExitCode() const { return exitCode_; }
    // the signal that ended it, 0 when none
    int ExitSignal() const { return exitSignal_; }
    // SIGTERM, then SIGKILL when it has not ended after graceMs; true when it has ended
    bool Kill(int graceMs = 2000);
    // What the process wrote to its standard output and error (kept only for processes of Run)
    const std::string& Output() const { return output_; }
    const std::string& ErrorOutput() const { return errors_; }

    // Runs program to its end within timeoutMs and returns its standard output; EProcessError when it cannot
    // start, runs past the time-out (it is killed) or exits with a code other than 0 (stderr in the message).
    static std::string Run(const String& program, const std::vector<String>& args, int timeoutMs,
                           const String& workDir = String());

private:
    Process() = default;
    void Reap(int status);
    std::int64_t pid_ = -1;
    String program_;
    int exitCode_ = -1;
    int exitSignal_ = 0;
    bool ended_ = false;
    int outFd_ = -1, errFd_ = -1;
    std::string output_, errors_;
    void Drain(int timeoutMs);
    static std::unique_ptr<Process> Spawn(const String& program, const std::vector<String>& args,
                                          const String& workDir, bool capture);
};

struct ProcessEntry
{
    std::int64_t Pid = 0;
    String Name;    // the short name the kernel keeps
    String ExePath; // the executable's full path; empty when it cannot be read (other users' processes)
};
// The processes of this machine, in the order of their ids
std::vector<ProcessEntry> ListProcesses();
// true while the process runs (one that has ended but is not yet reaped counts as ended)
bool ProcessAlive(std::int64_t pid);
// Ends any process by its id: SIGTERM, then SIGKILL when it still runs after graceMs; true when it has
// ended (false for no such process or no right to end it)
bool KillProcess(std::int64_t pid, int graceMs = 2000);

// A command line split into the program and its arguments the way the suite's command lines are written:
// blanks separate, double quotes group ("" inside quotes is one quote), backslashes are plain characters.
// Nothing is expanded: no variables, wildcards or redirections.
std::vector<String> SplitCommandLine(const String& commandLine);

// Brings a top-level window of the process to the front where the window system lets us: this process's
// own windows directly, another process's through the X window manager. false when nothing was raised.
bool BringProcessToFront(std::int64_t pid);

}
