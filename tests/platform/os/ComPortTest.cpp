// The serial port against a pseudo-terminal standing for the device: the settings reach the line, bytes pass
// unchanged both ways, reads wait no longer than asked, NULs are dropped when asked, a cut line is an error,
// and the received-bytes event comes on the user-interface thread, also inside a modal form.
#include "platform/os/ComPort.h"

#include "platform/testing/Harness.h"
#include "platform/testing/SerialDevice.h"
#include "platform/vcl/Forms.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using platform::TComPort;
using platform::testing::SerialDevice;

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time does not disturb the waits. The cast cuts
// off fractions: 299.9 ms counts as 299.
long long MsSince(Clock::time_point t)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
}

// runs the event loop until done() or 5 s
template <class F>
bool Pump(F done)
{
    const auto start = Clock::now();
    while (!done() && MsSince(start) < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    // Asks once more after the loop, so a condition met during the last pass still counts as
    // success even when the 5 s are over.
    return done();
}

std::string AllBytes()
{
    // 260 bytes: the 256 values in order, then line ends in mixed forms. NUL, Ctrl-C, XON, XOFF,
    // CR and LF are among them, so a line that still interprets or translates characters changes
    // the result.
    std::string s;
    for (int b = 0; b < 256; ++b)
        s.push_back(char(b));
    return s + "\r\n\n\r";
}

struct ComPortTest : ::testing::Test
{
    // The device is declared before the port because members are destroyed in reverse order: the
    // port goes first, while its device still exists.
    SerialDevice dev;
    TComPort port{nullptr};
    void OpenOnDevice()
    {
        port.SetPort(dev.Path());
        port.Open();
    }
};

TEST_F(ComPortTest, EachSettingReachesTheLine)
{
    struct Case
    {
        const char* name;
        std::function<void(TComPort&)> set;
        SerialDevice::LineSettings expected;
    };
    using L = SerialDevice::LineSettings;
    const L base{9600, 8, 'N', 1, false, false, true};
    // Works on a copy of the base, so an expected value differs from the defaults in the one field
    // its case changes, and a setting that spills over into another field shows up as a mismatch.
    auto with = [&](auto change) { L l = base; change(l); return l; };
    // a pseudo-terminal keeps neither the data bits nor even parity (it reads 8, none), so those have no case
    const Case cases[] = {
        {"defaults", [](TComPort&) {}, base},
        {"115200", [](TComPort& p) { p.SetBaudRate(platform::br115200); }, with([](L& l) { l.Baud = 115200; })},
        {"14400 has no constant", [](TComPort& p) { p.SetBaudRate(platform::br14400); }, with([](L& l) { l.Baud = 14400; })},
        {"300", [](TComPort& p) { p.SetBaudRate(platform::br300); }, with([](L& l) { l.Baud = 300; })},
        {"odd", [](TComPort& p) { p.SetParity(platform::prOdd); }, with([](L& l) { l.Parity = 'O'; })},
        {"mark", [](TComPort& p) { p.SetParity(platform::prMark); }, with([](L& l) { l.Parity = 'M'; })},
        {"space", [](TComPort& p) { p.SetParity(platform::prSpace); }, with([](L& l) { l.Parity = 'S'; })},
        {"two stop bits", [](TComPort& p) { p.SetStopBits(platform::sbTwoStopBits); }, with([](L& l) { l.StopBits = 2; })},
        {"hardware flow", [](TComPort& p) { p.SetFlowControl(platform::fcHardware); }, with([](L& l) { l.HardwareFlow = true; })},
        {"software flow", [](TComPort& p) { p.SetFlowControl(platform::fcSoftware); }, with([](L& l) { l.SoftwareFlow = true; })},
    };
    // A new device and a new port for each case keep one case's settings from reaching the next.
    // The base speed is set before the case's own change, so the speed cases override it, and the
    // line is read after Open, when the settings have been applied.
    for (const Case& c : cases) {
        SerialDevice d;
        TComPort p(nullptr);
        p.SetPort(d.Path());
        p.BeginUpdate();
        p.SetBaudRate(platform::br9600);
        c.set(p);
        p.EndUpdate();
        p.Open();
        const L got = d.Line();
        EXPECT_EQ(got.Baud, c.expected.Baud) << c.name;
        EXPECT_EQ(got.DataBits, c.expected.DataBits) << c.name;
        EXPECT_EQ(got.Parity, c.expected.Parity) << c.name;
        EXPECT_EQ(got.StopBits, c.expected.StopBits) << c.name;
        EXPECT_EQ(got.HardwareFlow, c.expected.HardwareFlow) << c.name;
        EXPECT_EQ(got.SoftwareFlow, c.expected.SoftwareFlow) << c.name;
        EXPECT_TRUE(got.Raw) << c.name;
    }
}

// Updates nest: the inner EndUpdate leaves the line at 9600, and the outer one applies speed and
// parity together.
TEST_F(ComPortTest, ChangesOnAnOpenLineWaitForTheLastEndUpdate)
{
    OpenOnDevice();
    port.BeginUpdate();
    port.SetBaudRate(platform::br57600);
    port.BeginUpdate();
    port.SetParity(platform::prOdd);
    port.EndUpdate();
    EXPECT_EQ(dev.Line().Baud, 9600) << "inner EndUpdate";
    port.EndUpdate();
    EXPECT_EQ(dev.Line().Baud, 57600);
    EXPECT_EQ(dev.Line().Parity, 'O');
    port.SetStopBits(platform::sbTwoStopBits); // outside an update: at once
    EXPECT_EQ(dev.Line().StopBits, 2);
}

TEST_F(ComPortTest, BytesPassUnchangedBothWays)
{
    OpenOnDevice();
    const std::string bytes = AllBytes();
    EXPECT_EQ(port.WriteStr(bytes), int(bytes.size()));
    EXPECT_EQ(dev.Received(bytes.size(), 3000), bytes);
    dev.Send(bytes);
    // The time-out is raised before the read because the 260 bytes may arrive in several pieces,
    // and a read with no time-out returns just what is there.
    port.ReadTimeoutMs = 3000;
    EXPECT_EQ(port.ReadStr(int(bytes.size())), bytes);
}

TEST_F(ComPortTest, ReadsWaitAtMostTheirTimeOut)
{
    OpenOnDevice();
    // nothing arrived and no time-out: at once, nothing
    auto start = Clock::now();
    EXPECT_EQ(port.ReadStr(10), "");
    EXPECT_LT(MsSince(start), 1000);

    // part of what was asked: what came, after the time-out
    dev.Send("AB");
    port.ReadTimeoutMs = 300;
    start = Clock::now();
    EXPECT_EQ(port.ReadStr(5), "AB");
    // The bound is 290 rather than 300 to leave room for timer rounding. Three of the five bytes
    // never come, so the read has to use up its time-out.
    EXPECT_GE(MsSince(start), 290);

    // bytes that come within the time-out are taken, in order
    dev.SendAfter(50, "CD");
    dev.SendAfter(120, "EF");
    port.ReadTimeoutMs = 3000;
    // Asks for exactly the four bytes that are due after 50 and 120 ms, so the read can finish
    // long before its 3 s. The empty input afterwards shows that nothing came twice or was left
    // over.
    EXPECT_EQ(port.ReadStr(4), "CDEF");
    EXPECT_EQ(port.InputCount(), 0);
}

TEST_F(ComPortTest, DiscardNullDropsOnlyTheNulBytes)
{
    struct Case { bool discard; std::string expected; };
    // The length is given because the text contains NULs; without it the string would end after
    // the A. The 0x01 at the end shows that other control characters stay.
    const std::string sent("A\0B\0\0C\x01", 7);
    for (const Case& c : {Case{false, sent}, Case{true, "ABC\x01"}}) {
        SerialDevice d;
        TComPort p(nullptr);
        p.SetPort(d.Path());
        p.SetDiscardNull(c.discard);
        p.ReadTimeoutMs = 300;
        p.Open();
        d.Send(sent);
        // Asks for 7 bytes in both cases. With the NULs dropped just 4 remain, so that read ends
        // through its 300 ms time-out and returns ABC and 0x01.
        EXPECT_EQ(p.ReadStr(int(sent.size())), c.expected) << "DiscardNull " << c.discard;
    }
}

TEST_F(ComPortTest, ACutLineIsAnErrorAfterWhatCameBefore)
{
    OpenOnDevice();
    dev.Send("OK");
    port.ReadTimeoutMs = 100;
    // Checked before the cut, so that both bytes are known to have arrived while the line was
    // still whole. The first read then returns them, and the error waits for the next read.
    EXPECT_EQ(port.InputCount(), 2);
    dev.Cut();
    EXPECT_EQ(port.ReadStr(10), "OK") << "bytes received before the cut are still read";
    try {
        port.ReadStr(10);
        ADD_FAILURE() << "no error reading a cut line";
    } catch (const platform::EComPortError& e) {
        EXPECT_TRUE(e.Message().contains("cut")) << e.Message().toStdString();
        EXPECT_TRUE(e.Message().contains(dev.Path())) << e.Message().toStdString();
    }
    EXPECT_TRUE(port.LineCut());
    EXPECT_THROW(port.WriteStr("x"), platform::EComPortError);
    port.Close();
    EXPECT_FALSE(port.Connected());
}

TEST_F(ComPortTest, OpenAndUseFailuresNameThePort)
{
    QTemporaryDir dir;
    // Opening for writing creates the file, so the path exists and the failure has to come from
    // its kind, not from its absence.
    QFile plain(dir.filePath("not-a-tty"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    struct Case { const char* name; String port; const char* expected; };
    const Case cases[] = {
        {"missing device", "/dev/no-such-serial-line", "does not exist"},
        {"a plain file", dir.filePath("not-a-tty"), "not a serial device"},
        {"a folder", dir.path(), "not a serial device"},
        {"not a port name", "LPT1", "not a port name"},
        {"COM0", "COM0", "not a port name"},
    };
    for (const Case& c : cases) {
        TComPort p(nullptr);
        p.SetPort(c.port);
        try {
            p.Open();
            ADD_FAILURE() << c.name << ": opened";
        } catch (const platform::EComPortError& e) {
            EXPECT_TRUE(e.Message().contains(c.expected)) << c.name << ": " << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(c.port)) << c.name << ": " << e.Message().toStdString();
        }
        EXPECT_FALSE(p.Connected()) << c.name;
    }
    // The fixture's port has not been opened yet at this point, which is what makes both calls
    // fail.
    char b;
    EXPECT_THROW(port.Read(&b, 1), platform::EComPortError) << "closed";
    EXPECT_THROW(port.Write("x", 1), platform::EComPortError) << "closed";
    OpenOnDevice();
    dev.Send("Z");
    port.Open(); // already open: nothing happens, nothing received is lost
    EXPECT_TRUE(port.Connected());
    port.ReadTimeoutMs = 2000;
    EXPECT_EQ(port.ReadStr(1), "Z");
}

TEST(ComPortNames, ComNamesGoThroughTheResolver)
{
    struct Case { const char* port; const char* device; };
    // The resolver is shared by the whole process. It is reset here to start from the defaults,
    // and again after the custom one so that later tests do not inherit it.
    platform::SetComPortDevices(nullptr);
    // The default device number is one below the COM number: COM12 gives ttyS11. Case, a closing
    // colon and blanks around the name do not matter, and a device path passes through as it is.
    for (const Case c : {Case{"COM1", "/dev/ttyS0"}, Case{"com3:", "/dev/ttyS2"}, Case{" COM12 ", "/dev/ttyS11"},
                         Case{"/dev/ttyUSB0", "/dev/ttyUSB0"}})
        EXPECT_EQ(platform::ComPortDeviceOf(c.port), c.device) << c.port;
    platform::SetComPortDevices([](int n) { return n == 4 ? String("/dev/ttyACM0") : String(); });
    EXPECT_EQ(platform::ComPortDeviceOf("COM4"), "/dev/ttyACM0");
    EXPECT_EQ(platform::ComPortDeviceOf("COM2"), "/dev/ttyS1") << "no answer: the default";
    platform::SetComPortDevices(nullptr);
    for (const char* bad : {"COM", "COM0", "COMx", "COM-1", "COM+2", "COM 2", "LPT1", ""})
        EXPECT_THROW(platform::ComPortDeviceOf(bad), platform::EComPortError) << bad;
}

TEST_F(ComPortTest, TheEventComesOnTheUserInterfaceThreadInsideAModalForm)
{
    const auto uiThread = std::this_thread::get_id();
    std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
    form->SetCaption("Plata cu cardul");
    std::vector<int> counts;
    std::string got;
    bool onUiThread = false, insideModal = false;
    // Set before the port opens, so it covers the first bytes. The device sends five, two of them
    // NUL, and the handler closes the form once the other three have been read.
    port.SetDiscardNull(true);
    port.OnRxChar = [&](TObject* sender, int count) {
        EXPECT_EQ(sender, &port);
        onUiThread = std::this_thread::get_id() == uiThread;
        insideModal = form->FormState().Contains(fsModal);
        counts.push_back(count);
        got += port.ReadStr(count);
        if (got.size() >= 3)
            form->SetModalResult(mrOk);
    };
    OpenOnDevice();
    // the device answers while the form's own loop waits for events
    dev.SendAfter(100, std::string("\x06\0", 2));
    dev.SendAfter(250, std::string("\x02\0\x03", 3));
    QTimer::singleShot(5000, [&] { form->SetModalResult(mrCancel); });
    EXPECT_EQ(form->ShowModal(), mrOk) << "no event within 5 s";
    EXPECT_EQ(got, "\x06\x02\x03");
    EXPECT_TRUE(onUiThread);
    EXPECT_TRUE(insideModal);
    // Stops the test here if no event came, since front() on an empty vector is undefined.
    ASSERT_FALSE(counts.empty());
    EXPECT_EQ(counts.front(), 1) << "the count leaves out the NUL";
}

TEST_F(ComPortTest, ADriverWaitInsideADialogAnsweredByTheTestDriverGetsTheBytes)
{
    // the card terminals' drivers: a modal dialog whose handler loops over the messages until the answer came
    ASSERT_NE(Application, nullptr);
    platform::testing::Harness h;
    std::unique_ptr<TForm> form(NewForm<TForm>(nullptr));
    std::string got;
    bool insideModal = false;
    port.OnRxChar = [&](TObject*, int count) {
        insideModal = form->FormState().Contains(fsModal);
        got += port.ReadStr(count);
    };
    OpenOnDevice();
    // Registered before ShowModal, which does not return until the form closes. The handler sends
    // a request, has the device answer 50 ms later and runs the messages itself; that lets
    // OnRxChar fill the text the loop waits for. Without an answer it gives up after 5 s with
    // mrCancel, and the test fails instead of hanging.
    h.ExpectModal([&](TCustomForm& f) {
        port.WriteStr("\x05");
        EXPECT_EQ(dev.Received(1, 2000), "\x05");
        dev.SendAfter(50, "\x06");
        const auto start = Clock::now();
        while (got.empty() && MsSince(start) < 5000)
            Application->ProcessMessages();
        f.SetModalResult(got.empty() ? mrCancel : mrOk);
    });
    EXPECT_EQ(form->ShowModal(), mrOk);
    EXPECT_EQ(got, "\x06");
    EXPECT_TRUE(insideModal);
}

TEST_F(ComPortTest, ACutWhileWaitingIsReportedOnTheUserInterfaceThread)
{
    const auto uiThread = std::this_thread::get_id();
    String message;
    bool onUiThread = false;
    port.OnError = [&](TObject*, const String& m) {
        message = m;
        onUiThread = std::this_thread::get_id() == uiThread;
    };
    int events = 0;
    port.OnRxChar = [&](TObject*, int count) { ++events; port.ReadStr(count); };
    OpenOnDevice();
    // The 100 ms between the byte and the cut let the byte's event come first. The count of one
    // event then shows that the cut is reported through OnError alone.
    dev.SendAfter(50, "x");
    dev.CutAfter(150);
    EXPECT_TRUE(Pump([&] { return !message.isEmpty(); }));
    EXPECT_TRUE(message.contains("cut")) << message.toStdString();
    EXPECT_TRUE(onUiThread);
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(port.LineCut());
}

TEST_F(ComPortTest, AHandlerThatLetsMessagesRunSeesLaterBytesOnce)
{
    // a driver's wait processes messages inside the event, as the terminal drivers' loops do
    std::string got;
    int depth = 0, deepest = 0;
    port.OnRxChar = [&](TObject*, int count) {
        ++depth;
        deepest = std::max(deepest, depth);
        got += port.ReadStr(count);
        // True in the first event only, as the text is AB in the second. The wait ends when B is
        // in the input, still unread; its own event must come after this handler returns. Were it
        // to run inside, the depth would reach 2.
        if (got == "A")
            Pump([&] { return port.InputCount() > 0; });
        --depth;
    };
    OpenOnDevice();
    dev.Send("A");
    dev.SendAfter(100, "B");
    EXPECT_TRUE(Pump([&] { return got.size() >= 2; }));
    EXPECT_EQ(got, "AB");
    EXPECT_EQ(deepest, 1) << "the event does not run inside itself";
}

TEST_F(ComPortTest, BytesTakenInByAReadStillGetTheirEventUnlessTheLineCloses)
{
    std::vector<int> counts;
    // Reads nothing, so the bytes stay in the input and the counts show what was waiting: three
    // arrived, one was read directly, and the event reports 2.
    port.OnRxChar = [&](TObject*, int count) { counts.push_back(count); };
    OpenOnDevice();
    dev.Send("ABC");
    port.ReadTimeoutMs = 2000;
    EXPECT_EQ(port.ReadStr(1), "A") << "takes in all three before the event loop runs";
    EXPECT_TRUE(Pump([&] { return !counts.empty(); }));
    EXPECT_EQ(counts, std::vector<int>{2});

    dev.Send("D");
    // The two unread bytes and D make three. Asking for the count brings D in before the close, so
    // its event is still due when the port closes.
    EXPECT_EQ(port.InputCount(), 3);
    port.Close();
    // Several passes of the event loop give a late event the chance to show itself; a check right
    // after Close would pass even if one were still queued.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(counts, std::vector<int>{2}) << "no event for a closed line";
}

}
