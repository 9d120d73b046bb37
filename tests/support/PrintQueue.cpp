/*
 * Runs the print system's command line tools as child processes to find and read the PDF files
 * that this process printed. A print user unique to the process is put into the environment during
 * static initialisation, and it later picks the process's own jobs out of both the queue listing
 * and the output folder. A PrintQueue remembers the highest job number it has seen, so each wait
 * returns newer files only. The same child runner reads text and page counts out of a PDF, and
 * starts the current test again with a changed environment.
 */
#include "PrintQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace testsupport
{
namespace
{

const char *Env(const char *Name)
{
    // A variable set to the empty string counts as not set.
    const char *v = std::getenv(Name);
    return v && *v ? v : nullptr;
}

// A child of the current case's rerun sees no print server (RerunWithoutPrintServer).
constexpr const char *kNoPrintServer = "TARVOLIN_TEST_NO_PRINT_SERVER";

// The process's print user: the process id and a random part, as a later process may get the same id.
const std::string &User()
{
    // Built on the first call and then fixed, so the initialiser of userSet below can already use
    // it.
    static const std::string user = []
    {
        std::random_device rd;
        char buf[64];
        // Process 1234 with the random part 0xab gives "t1234x0000ab". The name holds no '-', the
        // character that separates it from the job number in file names.
        std::snprintf(buf, sizeof buf, "t%ldx%06x", long(::getpid()), unsigned(rd() & 0xffffff));
        return std::string(buf);
    }();
    return user;
}

// The print system reads its user once, at the first print: set before anything of the program runs.
const bool userSet = []
{
    // Replaces an inherited CUPS_USER too, so a test process started by another one does not share
    // its jobs.
    if (Env("SANDBOX_PRINT_OUT") && !Env(kNoPrintServer))
        ::setenv("CUPS_USER", User().c_str(), 1);
    return true;
}();

struct Outcome
{
    int status = -1; // the exit code, -1 when the program did not end by itself
    std::string output;
};

// Runs Args (the program looked up in PATH) with Env as its environment; its output and errors together.
Outcome Run(const std::vector<std::string> &Args, char *const *Environment = environ)
{
    std::vector<char *> argv;
    for (const std::string &a : Args)
        argv.push_back(const_cast<char *>(a.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    // Close-on-exec keeps the pipe's own descriptors out of the started program; the copies that
    // dup2 makes as 1 and 2 lose the flag and stay open.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe: " + std::string(std::strerror(errno)));
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
    posix_spawn_file_actions_adddup2(&fa, fds[1], 2);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), Environment);
    posix_spawn_file_actions_destroy(&fa);
    ::close(fds[1]);
    // posix_spawnp returns the error number itself, so the message is made from rc and not from
    // errno.
    if (rc != 0)
    {
        ::close(fds[0]);
        throw std::runtime_error("cannot run " + Args[0] + ": " + std::strerror(rc));
    }
    Outcome o;
    char buf[8192];
    // read gives 0 only once every write end is closed, hence the parent's own was closed above.
    // Reading to the end before waitpid keeps a child with much output from blocking on a full
    // pipe.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;)
    {
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            break;
        o.output.append(buf, std::size_t(n));
    }
    ::close(fds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR)
        continue;
    o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return o;
}

std::string Checked(const std::vector<std::string> &Args)
{
    Outcome o = Run(Args);
    if (o.status != 0)
        throw std::runtime_error(Args[0] + " failed (" + std::to_string(o.status) + "): " + o.output);
    return o.output;
}

std::string OutFolder()
{
    const char *out = Env("SANDBOX_PRINT_OUT");
    if (!out || !Env("CUPS_SERVER") || Env(kNoPrintServer))
        throw std::runtime_error("the sandbox's print queue is not running (SANDBOX_PRINT_OUT, CUPS_SERVER): "
                                 "run the tests through scripts/test.sh, or eval \"$(scripts/sandbox.sh env)\"");
    return out;
}

// The job numbers of this process's files in the queue's folder, with their files, in order.
std::vector<std::pair<long, std::string>> Printed()
{
    const std::string prefix = User() + "-";
    std::vector<std::pair<long, std::string>> jobs;
    for (const auto &e : std::filesystem::directory_iterator(OutFolder()))
    {
        const std::string name = e.path().filename().string();
        // The length test leaves at least one character between prefix and ".pdf", so stol below
        // never gets an empty text: "t1234x0000ab-17.pdf" gives 17.
        if (name.rfind(prefix, 0) != 0 || name.size() <= prefix.size() + 4 ||
            name.compare(name.size() - 4, 4, ".pdf") != 0)
            continue;
        const std::string number = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        if (number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        jobs.emplace_back(std::stol(number), e.path().string());
    }
    // Sorts by number, not by name: job 10 comes after job 9.
    std::sort(jobs.begin(), jobs.end());
    return jobs;
}

// Whether a job of this process is still waiting or printing.
bool OnItsWay()
{
    const std::string jobs = Checked({"lpstat", "-W", "not-completed", "-o", PrintQueue::Name()});
    // The spaces make the user match as a whole column only; tabs in the listing are turned into
    // spaces for this.
    const std::string user = " " + User() + " ";
    std::size_t at = 0;
    for (std::size_t end; at < jobs.size(); at = end + 1)
    {
        end = jobs.find('\n', at);
        if (end == std::string::npos)
            end = jobs.size();
        std::string line = jobs.substr(at, end - at);
        for (char &c : line)
            if (c == '\t')
                c = ' ';
        if (line.find(user) != std::string::npos)
            return true;
    }
    return false;
}

} // namespace

PrintQueue::PrintQueue()
{
    const auto jobs = Printed();
    last_ = jobs.empty() ? 0 : jobs.back().first;
}

std::string PrintQueue::Name()
{
    const char *q = Env("SANDBOX_PRINT_QUEUE");
    return q ? q : "sandbox-pdf";
}

std::vector<std::string> PrintQueue::Jobs(std::size_t Count, std::chrono::milliseconds Timeout)
{
    const auto until = std::chrono::steady_clock::now() + Timeout;
    std::vector<std::string> files;
    for (;;)
    {
        // a job no longer on its way has its file (the device writes it before the job ends)
        const bool waiting = OnItsWay();
        // The folder is read after the queue was asked: a job that ends in between is still
        // counted as waiting, and the next round finds its file. The other way round, its file
        // could be missed with nothing left waiting.
        files.clear();
        long last = last_;
        for (const auto &[n, f] : Printed())
            if (n > last_)
            {
                files.push_back(f);
                last = n;
            }
        const bool done = files.size() >= Count && !waiting;
        // A timeout is no error here: the caller gets the files found so far, perhaps fewer than
        // Count, and must check the number.
        if (done || std::chrono::steady_clock::now() >= until)
        {
            last_ = last;
            return files;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

std::string PdfText(const std::string &File, int Page)
{
    std::vector<std::string> args{"pdftotext", "-layout"};
    if (Page > 0)
        args.insert(args.end(), {"-f", std::to_string(Page), "-l", std::to_string(Page)});
    args.insert(args.end(), {File, "-"});
    return Checked(args);
}

int PdfPages(const std::string &File)
{
    const std::string info = Checked({"pdfinfo", File});
    // The leading line break ties the match to the start of a line. The searched text is 7
    // characters long, so atoi starts right after the colon and skips the blanks; without such a
    // line the count is 0.
    const std::size_t at = info.find("\nPages:");
    return at == std::string::npos ? 0 : std::atoi(info.c_str() + at + 7);
}

bool RerunWithoutPrintServer()
{
    if (Env(kNoPrintServer))
        return false;
    // Must be called from inside a running test, since there is no current test info outside one.
    const ::testing::TestInfo *info = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = std::string(info->test_suite_name()) + "." + info->name();
    // a print server address where none listens
    char tmpl[] = "/tmp/tarvolin-no-print.XXXXXX";
    // mkdtemp writes the final name into tmpl. The new folder is empty, so the socket path named
    // below does not exist.
    const char *dir = ::mkdtemp(tmpl);
    if (!dir)
    {
        ADD_FAILURE() << "mkdtemp: " << std::strerror(errno);
        return true;
    }
    std::vector<std::string> env;
    for (char **e = environ; *e; ++e)
    {
        const std::string v = *e;
        const std::string key = v.substr(0, v.find('='));
        // The GTEST_ settings go as well: an inherited shard or filter could leave the child
        // without its one test.
        if (key != "CUPS_SERVER" && key != "CUPS_USER" && key != "PRINTER" && key != "LPDEST" &&
            key != "TARVOLIN_FILE_PRINTERS" && key.rfind("GTEST_", 0) != 0)
            env.push_back(v);
    }
    env.push_back("CUPS_SERVER=" + std::string(dir) + "/cups.sock");
    env.push_back(std::string(kNoPrintServer) + "=1");
    // Filled only once env is complete, as a further push_back could move the strings these
    // pointers refer to.
    std::vector<char *> envp;
    for (std::string &v : env)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    Outcome o;
    try
    {
        o = Run({std::filesystem::read_symlink("/proc/self/exe").string(), "--gtest_filter=" + name}, envp.data());
    }
    catch (const std::exception &e)
    {
        // The status stays -1, so the check below fails with this text, and the folder is still
        // removed.
        o.output = e.what();
    }
    ::rmdir(dir);
    // Exit code 0 is not enough, as a run that skipped its test or matched none ends with 0 too.
    const bool ran = o.output.find("[  PASSED  ] 1 test.") != std::string::npos &&
                     o.output.find("[  SKIPPED ]") == std::string::npos;
    EXPECT_TRUE(o.status == 0 && ran) << name << " without a print server (exit " << o.status << "):\n"
                                      << o.output;
    return true;
}

} // namespace testsupport
