#pragma once
// Raw output to label printers: the printer receives exactly the bytes given, nothing is rendered.
// A destination is either a device file ("/dev/usb/lp0", "/dev/ttyUSB0", a named pipe) or the name of a
// CUPS queue that passes jobs through unchanged (a raw queue).

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <string_view>
#include <vector>

namespace platform {

class ERawPrintError : public EOSError { public: using EOSError::EOSError; };

struct RawPrintOptions
{
    int TimeoutMs = 30000;  // the whole transfer; a printer that stops taking bytes fails after it
    int BaudRate = 9600;    // serial lines are set to this, 8 data bits, 1 stop bit, no parity
    String JobTitle;        // title of a CUPS job
};

enum class RawDestinationKind { DeviceFile, CupsQueue, Invalid };
RawDestinationKind RawDestinationKindOf(const String& destination);

// Sends data to destination; ERawPrintError naming the destination and what failed.
void SendRawToPrinter(const String& destination, std::string_view data, const RawPrintOptions& options = {});
// The destinations this workstation knows: its print queues, then the label-printer devices present
// (USB and parallel printers, USB serial adapters). Each is a valid destination text.
std::vector<String> RawPrintDestinations();

// Sends a file's bytes unchanged
void SendRawFileToPrinter(const String& destination, const String& fileName, const RawPrintOptions& options = {});

// A device kept open for several writes (a serial line for a whole print run); the open and every write
// throw ERawPrintError naming the device. A terminal is set to the options' baud rate, 8N1, raw.
class RawDeviceLine
{
public:
    RawDeviceLine(const String& device, const RawPrintOptions& options = {});
    ~RawDeviceLine();
    RawDeviceLine(const RawDeviceLine&) = delete;
    RawDeviceLine& operator=(const RawDeviceLine&) = delete;

    const String& Device() const { return device_; }
    bool IsOpen() const { return fd_ >= 0; }
    // All of data, waiting for a terminal to have sent it
    void Write(std::string_view data);
    // A file's bytes unchanged
    void WriteFile(const String& fileName);
    void Close();

private:
    String device_;
    RawPrintOptions options_;
    int fd_ = -1;
};

}
