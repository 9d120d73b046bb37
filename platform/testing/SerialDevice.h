#pragma once
// A serial device for tests: a pseudo-terminal pair whose terminal end the code under test opens as its
// serial line, while the test plays the device on the other end. It answers now or after a delay, reads what
// the client sent, reads the line settings the client applied and can cut the line. Every wait is bounded;
// the destructor stops the delayed answers and closes the pair.
//
//   platform::testing::SerialDevice dev;
//   port->SetPort(dev.Path());  port->Open();
//   dev.SendAfter(50, "\x06");               // the device's ACK, 50 ms from now
//   EXPECT_EQ(dev.Received(1, 2000), "\x05"); // what the client wrote

#include "platform/rtl/Strings.h"

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::testing {

class SerialDevice
{
public:
    // Raises std::runtime_error when the system gives no pseudo-terminal
    SerialDevice();
    ~SerialDevice();
    SerialDevice(const SerialDevice&) = delete;
    SerialDevice& operator=(const SerialDevice&) = delete;

    // The terminal the client opens ("/dev/pts/N")
    const String& Path() const { return path_; }

    // The device's bytes, now; nothing once the line is cut
    void Send(std::string_view bytes);
    // The same, delayMs from now (in the order of their times)
    void SendAfter(int delayMs, std::string bytes);
    // Closes the device's end: the client's line hangs up
    void Cut();
    void CutAfter(int delayMs);

    // What the client wrote since the last call, once at least count bytes came or timeoutMs passed
    std::string Received(std::size_t count, int timeoutMs);

    // The settings the client's side of the line has now. A pseudo-terminal always keeps 8 data bits and
    // clears the parity-enable flag whatever the client asks, so data bits and even parity cannot be seen
    // here; the odd and stick (mark, space) flags survive and are read from what is left.
    struct LineSettings
    {
        int Baud = 0;
        int DataBits = 0;
        char Parity = 'N'; // N, O, E, M (mark), S (space)
        int StopBits = 1;
        bool HardwareFlow = false;
        bool SoftwareFlow = false;
        bool Raw = false;  // no line editing, echo or translation either way
    };
    LineSettings Line() const;

private:
    struct Action { long long atMs; bool cut; std::string bytes; };
    void Run();
    void CutNow();
    long long NowMs() const;
    int master_ = -1;
    String path_;
    std::string pending_;
    mutable std::mutex m_;
    std::condition_variable wake_;
    std::vector<Action> actions_;
    bool stop_ = false;
    std::thread worker_;
};

}
