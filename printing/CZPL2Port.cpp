#include "printing/CZPL2Port.h"

#include "framework/controls/QlvCtrl32Global.h"

bool IsComPort(const String& Port)
{
    return Port.trimmed().startsWith("COM", Qt::CaseInsensitive);
}

String ComPortDevice(const String& Port)
{
    const String name = Port.trimmed().toUpper();
    bool ok = false;
    const int n = Copy(name, 4).toInt(&ok);
    if (!IsComPort(name) || !ok || n < 1 || Copy(name, 4).startsWith('+'))
        throw platform::ERawPrintError("Label printer \"" + Port + "\": not a serial port name (COM1, COM2, ...)");
    const String set = ReadDefaultValue(kSectiunePorturiSeriale, "COM" + String::number(n), "Defaults.Ini").trimmed();
    return set.isEmpty() ? "/dev/ttyS" + String::number(n - 1) : set;
}

int DelaySeconds(const String& Text)
{
    bool ok = false;
    const int s = Text.trimmed().toInt(&ok);
    return ok && s >= 0 ? s : 1;
}

void SendLabelFile(const String& Port, const String& FileName, TComPort* Line)
{
    if (IsComPort(Port)) {
        if (!Line || !Line->IsOpen())
            throw platform::ERawPrintError("Label printer \"" + Port + "\": the serial line is not open");
        Line->WriteFile(FileName);
        return;
    }
    platform::RawPrintOptions o;
    o.JobTitle = "Eticheta";
    platform::SendRawFileToPrinter(Port.trimmed(), FileName, o);
}
