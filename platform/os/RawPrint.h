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
    int BaudRate = 9600;    // serial lines are set to this, 8 data bits, 1 stop bit, no parity (a serial line kept
                            // open for a run is the platform's TComPort)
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

}
