#pragma once
// A serial line (a terminal device under /dev) as a component: line settings, reads and writes, and the
// received-bytes event delivered on the user-interface thread. A "COMn" port name stands for a device that
// SetComPortDevices chooses; any name starting with "/" is the device itself. A port is used from one thread.
//
//   auto* port = new platform::TComPort(owner);
//   port->OnRxChar = [&](TObject*, int count) { port->Read(buffer, count); };
//   port->BeginUpdate();
//   port->SetPort("COM1");
//   port->SetBaudRate(platform::br9600);
//   port->EndUpdate();
//   port->Open();   // EComPortError naming the port when it cannot

#include "platform/rtl/Classes.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class EComPortError : public EOSError { public: using EOSError::EOSError; };

enum TBaudRate { br110, br300, br600, br1200, br2400, br4800, br9600, br14400, br19200, br38400, br57600, br115200 };
enum TDataBits { dbFive, dbSix, dbSeven, dbEight };
// One and a half stop bits is what a UART sends for "two" with five data bits; with more it sends two.
enum TStopBits { sbOneStopBit, sbOne5StopBits, sbTwoStopBits };
enum TParityBits { prNone, prOdd, prEven, prMark, prSpace };
enum TFlowControl { fcNone, fcHardware, fcSoftware };

// Bits per second of a rate
int BaudRateValue(TBaudRate rate);

struct TComParity { TParityBits Bits = prNone; };
struct TComFlowControl { TFlowControl FlowControl = fcNone; };

// Count = the bytes waiting to be read
using TRxCharEvent = std::function<void(TObject* Sender, int Count)>;
using TComErrorEvent = std::function<void(TObject* Sender, const String& Message)>;

// The device of a "COMn" name (n from 1): the resolver's answer, by default "/dev/ttyS" followed by n - 1.
// The system installs a resolver reading its own settings.
void SetComPortDevices(std::function<String(int number)> resolver);
// The device a port name opens: a path as it stands, "COMn" or "COMn:" (any case) through the resolver.
// EComPortError for any other name.
String ComPortDeviceOf(const String& port);

class TComPort : public TComponent
{
public:
    explicit TComPort(TComponent* AOwner);
    ~TComPort() override;

    // Settings: on an open line each change applies at once, unless between BeginUpdate and EndUpdate,
    // where they apply together at the last EndUpdate. A new port name applies at the next Open.
    const String& Port() const { return port_; }
    void SetPort(const String& port);
    TBaudRate BaudRate() const { return baud_; }
    void SetBaudRate(TBaudRate rate);
    TDataBits DataBits() const { return dataBits_; }
    void SetDataBits(TDataBits bits);
    TStopBits StopBits() const { return stopBits_; }
    void SetStopBits(TStopBits bits);
    const TComParity& Parity() const { return parity_; }
    void SetParity(TParityBits bits);
    const TComFlowControl& FlowControl() const { return flow_; }
    void SetFlowControl(TFlowControl flow);
    // NUL bytes from the device are dropped before anyone sees them (the count of OnRxChar included)
    bool DiscardNull() const { return discardNull_; }
    void SetDiscardNull(bool on) { discardNull_ = on; }
    void BeginUpdate();
    void EndUpdate();

    // Read waits at most this long for the count asked; 0 returns at once with what has arrived
    int ReadTimeoutMs = 0;
    // Write gives up when the device has not taken every byte within this; 0 waits as long as it takes
    int WriteTimeoutMs = 30000;

    // Opens the port's device exclusively and applies the settings; nothing when already open.
    // EComPortError naming the port and the device when it cannot.
    void Open();
    // Waits for the bytes written to leave, then closes; nothing when closed
    void Close();
    bool Connected() const;
    // The device went away (a hang-up, a pulled adapter): reads and writes then fail until Close
    bool LineCut() const { return cut_; }

    // Up to count bytes into buffer: what has arrived, waiting up to ReadTimeoutMs for the rest; the
    // number read. EComPortError when closed or when the line is cut with nothing left to read.
    int Read(void* buffer, int count);
    std::string ReadStr(int count);
    // All count bytes; the number written (count). EComPortError when closed, cut or past WriteTimeoutMs.
    int Write(const void* buffer, int count);
    int WriteStr(std::string_view data) { return Write(data.data(), int(data.size())); }
    // Bytes received and not yet read; bytes written and not yet sent
    int InputCount();
    int OutputCount() const;
    // Forgets received bytes and/or bytes not yet sent
    void ClearBuffer(bool input, bool output);
    // Modem lines; false when the device has none (a pseudo-terminal)
    bool SetDTR(bool on);
    bool SetRTS(bool on);

    // Raised on the thread that opened the port (the user-interface thread), from its event loop: also
    // inside modal forms and while a wait processes messages. A handler's exception goes to the
    // application's handler.
    TRxCharEvent OnRxChar;
    // The line was cut while open
    TComErrorEvent OnError;

private:
    struct Impl;
    void ApplySettings();
    void Changed();
    [[noreturn]] void Fail(const String& what, int err = 0) const;
    // Takes what the device has sent into the buffer; false when the line was found cut
    bool Pull();
    void DeviceReadable();
    void Fresh();
    String port_ = QStringLiteral("COM1");
    TBaudRate baud_ = br9600;
    TDataBits dataBits_ = dbEight;
    TStopBits stopBits_ = sbOneStopBit;
    TComParity parity_;
    TComFlowControl flow_;
    bool discardNull_ = false;
    int updating_ = 0;
    bool changedWhileUpdating_ = false;
    int fd_ = -1;
    String device_;
    bool cut_ = false;
    std::string input_;
    std::unique_ptr<Impl> d;
};

}
