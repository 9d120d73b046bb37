#pragma once
// The serial port of the registers, card terminals, scales and displays: opened by number (COM1 to COM9, the
// device the port settings name), with speed, parity, data and stop bits; written and polled for what arrived.
// No operation raises or shows a message: failures are the negative codes below.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace platform
{
class TComPort;
}
class Tcomdlg;

enum tPort : uint8_t { Com1, Com2, Com3, Com4, Com5, Com6, Com7, Com8, Com9 };
// There is no 19200: the value after 14400 is 38400.
enum tBaudRate : uint8_t
{
    b____300, b____600, b___1200, b___2400, b___4800, b___9600, b__14400, b__38400, b__57600, b_115200
};
enum tDataBits : uint8_t { db_4, db_5, db_6, db_7, db_8 };
enum tStopBits : uint8_t { sb_10, sb_15, sb_20 };
enum tParity : uint8_t { p_None, p_Odd, p_Even, p_Mark, p_Space };

using tonDataAvail = std::function<void(TObject *sender, int inBound)>;

// Result codes: 0 success, a positive number a count of bytes.
constexpr int kComReadFailed = -1;
constexpr int kComCallFailed = -2;
constexpr int kComAlreadyOpen = -3;
constexpr int kComNotOpen = -4;
constexpr int kComQueueFull = -5;

// Bits per second of a speed of the table.
int BaudRateBits(tBaudRate Rate);

class tComPort : public TComponent
{
public:
    explicit tComPort(TComponent *aOwner);
    ~tComPort() override;

    int OpenLine();
    int closeLine();
    int setComPort();
    int xmit(const void *data, uint16_t datalen);
    int recv(void *data, uint16_t datalen);
    int GetInBound();
    int InBound() { return GetInBound(); }
    int getSendBufferFree();
    int SendBufferFree() { return getSendBufferFree(); }
    bool Command(const String &aCmd);
    // Drops DTR for two seconds (the window messages keep being processed), then raises it again.
    void Com_Reset();
    // The port and speed dialog; true when the user confirmed (the choice applies at the next OpenLine).
    bool ExecConfigDialog();
    bool IsOpen() const;

    tDataBits Databits() const { return fDB; }
    void setDB(tDataBits v);
    tStopBits StopBits() const { return fSB; }
    void setSB(tStopBits v);
    tBaudRate Baudrate() const { return fBD; }
    void setBD(tBaudRate v);
    tParity Parity() const { return fPr; }
    void setPr(tParity v);
    tPort Comport() const { return fCP; }
    void setCP(tPort v);

    // Never raised: no event thread is started for the port.
    TNotifyEvent onRing;
    tonDataAvail onDataAvail;
    TNotifyEvent onDataBufferFull;

    // The line underneath, for the tests' checks of what reached it (null while closed).
    platform::TComPort *Line() const { return line.get(); }

private:
    tStopBits fSB = sb_10;
    tDataBits fDB = db_8;
    tBaudRate fBD = b__38400;
    tParity fPr = p_None;
    tPort fCP = Com2;
    int32_t fOB = 0; // the line reports no transmit queue
    std::unique_ptr<platform::TComPort> line;
    Tcomdlg *dlg = nullptr;
};
