/*
 * Decides from a port name where a label file goes and delivers its bytes there. Names beginning
 * with COM use a serial line that OpenLabelLine opens and the caller keeps for as many labels as
 * it likes; other names go to the raw printer call. Serial errors, and a label file that cannot be
 * opened, become ERawPrintError with the port's name in the message.
 */
#include "printing/CZPL2Port.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "platform/rtl/Files.h"

#include <memory>

bool IsComPort(const String& Port)
{
    return Port.trimmed().startsWith("COM", Qt::CaseInsensitive);
}

String ComPortDevice(const String& Port)
{
    // " com3 " becomes "COM3", the text from the fourth character on gives n = 3, and without a
    // setting the device is /dev/ttyS2.
    const String name = Port.trimmed().toUpper();
    bool ok = false;
    const int n = Copy(name, 4).toInt(&ok);
    // IsComPort looks at the first three letters only, so "COMMON" is stopped here for want of a
    // number. The plus sign needs its own test because toInt accepts "+1".
    if (!IsComPort(name) || !ok || n < 1 || Copy(name, 4).startsWith('+'))
        throw platform::ERawPrintError("Label printer \"" + Port + "\": not a serial port name (COM1, COM2, ...)");
    const String set = SerialPortDevice(n);
    return set.isEmpty() ? "/dev/ttyS" + String::number(n - 1) : set;
}

int DelaySeconds(const String& Text)
{
    bool ok = false;
    const int s = Text.trimmed().toInt(&ok);
    return ok && s >= 0 ? s : 1;
}

namespace {
[[noreturn]] void LineFailed(const String& Port, const Exception& e)
{
    platform::ERawPrintError r("Label printer \"" + Port.trimmed() + "\": " + e.Message());
    // The system's error code is kept when the caught exception is also an EOSError.
    if (const auto* os = dynamic_cast<const EOSError*>(&e))
        r.ErrorCode = os->ErrorCode;
    throw r;
}
}

platform::TComPort* OpenLabelLine(const String& Port)
{
    // Held by a unique_ptr until the line is open, so a setting or an open that throws frees it;
    // release then hands it to the caller.
    auto line = std::make_unique<platform::TComPort>(nullptr);
    line->SetPort(ComPortDevice(Port));
    line->BeginUpdate();
    line->SetBaudRate(platform::br9600);
    line->SetDataBits(platform::dbEight);
    line->SetStopBits(platform::sbOneStopBit);
    line->SetParity(platform::prNone);
    line->SetFlowControl(platform::fcNone);
    line->EndUpdate();
    try {
        line->Open();
    } catch (const platform::EComPortError& e) {
        LineFailed(Port, e);
    }
    return line.release();
}

void SendLabelToLine(platform::TComPort& Line, const String& FileName, const String& Port)
{
    const String name = Port.isEmpty() ? Line.Port() : Port;
    if (!Line.Connected())
        throw platform::ERawPrintError("Label printer \"" + name + "\": the serial line is not open");
    try {
        // the file's bytes as they are: the printer takes the stream exactly as it was written
        const QByteArray bytes = ReadFileBytes(FileName);
        Line.Write(bytes.constData(), int(bytes.size()));
    } catch (const platform::EComPortError& e) {
        LineFailed(name, e);
    } catch (const EFOpenError& e) {
        LineFailed(name, e);
    }
}

void SendLabelFile(const String& Port, const String& FileName, platform::TComPort* Line)
{
    if (IsComPort(Port)) {
        if (!Line)
            throw platform::ERawPrintError("Label printer \"" + Port + "\": the serial line is not open");
        SendLabelToLine(*Line, FileName, Port);
        return;
    }
    platform::RawPrintOptions o;
    o.JobTitle = "Eticheta";
    platform::SendRawFileToPrinter(Port.trimmed(), FileName, o);
}
