#pragma once
// The sandbox's print queue (scripts/sandbox.sh): a print server of the sandbox's own whose one queue, the
// default, keeps each job as the PDF file the program sent. A test process sends its jobs under a print user of
// its own (set when the process starts), so that it finds its jobs among those of the tests running beside it.
#include <chrono>
#include <string>
#include <vector>

namespace testsupport
{

class PrintQueue
{
public:
    // Marks the jobs printed so far; throws std::runtime_error with a hint when the sandbox has no print queue.
    PrintQueue();

    // The queue's name, as the print system lists it.
    static std::string Name();

    // The files of the jobs this process printed since the mark (or the last call), in the order printed: waits
    // until there are at least Count of them (or the timeout has passed) and until none of this process's is
    // still on its way. Jobs() with Count 0 answers at once whether anything was printed.
    std::vector<std::string> Jobs(std::size_t Count = 1,
                                  std::chrono::milliseconds Timeout = std::chrono::seconds(30));

private:
    long last_ = 0;
};

// What a PDF file says: its text as pdftotext lays it out (one page, or all with Page 0), its page count.
std::string PdfText(const std::string &File, int Page = 0);
int PdfPages(const std::string &File);

// For a case about a machine without printers: outside such a process, runs the current case again in a
// process of its own that sees no print server (nor the declared file printers of the environment) and
// reports its outcome as this case's, and returns true (the caller returns); inside it, returns false and the
// case goes on. The case is thus run where it means something, whatever the machine has.
bool RerunWithoutPrintServer();

} // namespace testsupport
