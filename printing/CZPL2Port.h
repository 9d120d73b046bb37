#pragma once
// Where a label printer's port name sends the label: a "COMn" name is a serial line whose device a setting
// names; any other name is a device file or a print queue taking raw bytes. Nothing goes through a shell.

#include "framework/controls/QlvCtrl32Global.h"
#include "platform/os/ComPort.h"
#include "platform/os/RawPrint.h"
#include "platform/rtl/Strings.h"

// The name begins with "COM", in any case
bool IsComPort(const String& Port);
// The device of a "COMn" port: the setting, else "/dev/ttyS" followed by n - 1. A name whose rest is not a
// number from 1 up is refused (platform::ERawPrintError).
String ComPortDevice(const String& Port);
// Whole seconds to wait after a label; a text that is not a whole number of 0 or more counts as 1
int DelaySeconds(const String& Text);
// The serial line of a label run, open from the run's start to its end: 9600 bits per second, 8 data bits,
// 1 stop bit, no parity. platform::ERawPrintError naming the port when it cannot be opened; the caller owns it.
platform::TComPort* OpenLabelLine(const String& Port);
// Sends one label file: over the open serial line for a "COMn" port, else to the device or queue named by the
// port. Throws platform::ERawPrintError when the label did not reach its destination.
void SendLabelFile(const String& Port, const String& FileName, platform::TComPort* Line);
// One label file over an open serial line, byte for byte; errors name Port (the line's own name when empty)
void SendLabelToLine(platform::TComPort& Line, const String& FileName, const String& Port = String());
