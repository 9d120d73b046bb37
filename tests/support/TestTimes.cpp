// Linked into every test program: with TARVOLIN_TEST_TIMES naming a file (scripts/test.sh sets it), each test
// process appends one line when it ends, "label<TAB>program<TAB>user<TAB>system" in seconds of process time
// (its own and its waited children's), from which the run prints where its time went.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#ifndef TARVOLIN_TEST_LABEL
#define TARVOLIN_TEST_LABEL "unit"
#endif

namespace
{

double Seconds(const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; }

void RecordProcessTime()
{
    const char *path = std::getenv("TARVOLIN_TEST_TIMES");
    if (!path || !*path)
        return;
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    char line[512];
    const int n = std::snprintf(line, sizeof line, "%s\t%s\t%.3f\t%.3f\n", TARVOLIN_TEST_LABEL,
                                program_invocation_short_name,
                                Seconds(self.ru_utime) + Seconds(children.ru_utime),
                                Seconds(self.ru_stime) + Seconds(children.ru_stime));
    const int fd = ::open(path, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return; // the table lacks one process; the test's own outcome must not depend on it
    // one short write to a file opened for appending: lines of parallel tests never interleave
    if (::write(fd, line, size_t(n)) != n)
        std::fprintf(stderr, "TestTimes: could not append to %s\n", path);
    ::close(fd);
}

const int registered = std::atexit(RecordProcessTime);

} // namespace
