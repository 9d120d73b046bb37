#pragma once
// The serial line of a card terminal: its speed, data bits and parity as the terminal's maker sets them, one stop bit,
// no flow control. A line that cannot open is told to the cashier; the caller reads the answer.

#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/os/ComPort.h"
#include "platform/rtl/Numbers.h"
#include "platform/vcl/Dialogs.h"

namespace portterminal
{
inline bool Deschide(platform::TComPort *Port, int PortSerial, platform::TBaudRate Viteza, platform::TDataBits Biti,
                     platform::TParityBits Paritate)
{
    Port->BeginUpdate();
    Port->SetPort("COM" + IntToStr(PortSerial));
    Port->SetStopBits(platform::sbOneStopBit);
    Port->SetBaudRate(Viteza);
    Port->SetDataBits(Biti);
    Port->SetParity(Paritate);
    Port->SetFlowControl(platform::fcNone);
    Port->EndUpdate();
    try
    {
        Port->Open();
    }
    catch (const platform::EComPortError &)
    {
        MultiLangMsgDlg("Nu pot deschide portul", String(), mtInformation, taCenter, {mbOK}, mbOK, 0);
    }
    return Port->Connected();
}

inline void Inchide(platform::TComPort *Port)
{
    if (Port->Connected())
        Port->Close();
}
} // namespace portterminal
