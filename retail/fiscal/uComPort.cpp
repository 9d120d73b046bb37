// The registers' serial port over the platform's serial line.
#include "retail/fiscal/uComPort.h"

#include "retail/fiscal/uComdlg.h"

#include "printing/CZPL2Port.h"

#include "platform/os/ComPort.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Messages.h"

namespace
{
const int kBiti[] = {300, 600, 1200, 2400, 4800, 9600, 14400, 38400, 57600, 115200};
const platform::TBaudRate kViteze[] = {platform::br300,   platform::br600,   platform::br1200, platform::br2400,
                                       platform::br4800,  platform::br9600,  platform::br14400, platform::br38400,
                                       platform::br57600, platform::br115200};
// A write the device has not taken within this counts as not done at once.
constexpr int kScriereMs = 2000;
} // namespace

int BaudRateBits(tBaudRate Rate)
{
    return kBiti[Rate <= b_115200 ? Rate : b__38400];
}

tComPort::tComPort(TComponent *aOwner) : TComponent(aOwner) {}

tComPort::~tComPort()
{
    closeLine();
    delete dlg;
}

bool tComPort::IsOpen() const
{
    return line && line->Connected();
}

int tComPort::OpenLine()
{
    if (IsOpen())
        return kComAlreadyOpen;
    try
    {
        auto l = std::make_unique<platform::TComPort>(nullptr);
        l->SetPort(ComPortDevice("COM" + IntToStr(int(fCP) + 1)));
        l->ReadTimeoutMs = 0; // a read returns at once with what has arrived
        l->WriteTimeoutMs = kScriereMs;
        line = std::move(l);
        if (setComPort() != 0)
        {
            line.reset();
            return kComCallFailed;
        }
        line->Open();
    }
    catch (const Exception &)
    {
        line.reset();
        return kComCallFailed;
    }
    fOB = 0;
    return 0;
}

int tComPort::closeLine()
{
    if (!IsOpen())
    {
        line.reset();
        return kComNotOpen;
    }
    try
    {
        line->Close();
    }
    catch (const Exception &)
    {
        // the line is gone all the same
    }
    line.reset();
    return 0;
}

int tComPort::setComPort()
{
    if (!line)
        return kComNotOpen;
    if (fDB == db_4)
        return kComCallFailed; // no serial line here carries 4 data bits
    static const platform::TDataBits biti[] = {platform::dbFive, platform::dbFive, platform::dbSix,
                                                platform::dbSeven, platform::dbEight};
    static const platform::TStopBits stop[] = {platform::sbOneStopBit, platform::sbOne5StopBits,
                                                platform::sbTwoStopBits};
    static const platform::TParityBits par[] = {platform::prNone, platform::prOdd, platform::prEven,
                                                 platform::prMark, platform::prSpace};
    try
    {
        line->BeginUpdate();
        line->SetBaudRate(kViteze[fBD]);
        line->SetDataBits(biti[fDB]);
        line->SetStopBits(stop[fSB]);
        line->SetParity(par[fPr]);
        line->EndUpdate();
    }
    catch (const Exception &)
    {
        return kComCallFailed;
    }
    return 0;
}

void tComPort::setDB(tDataBits v)
{
    fDB = v;
    if (IsOpen())
        setComPort();
}

void tComPort::setSB(tStopBits v)
{
    fSB = v;
    if (IsOpen())
        setComPort();
}

void tComPort::setBD(tBaudRate v)
{
    fBD = v;
    if (IsOpen())
        setComPort();
}

void tComPort::setPr(tParity v)
{
    fPr = v;
    if (IsOpen())
        setComPort();
}

void tComPort::setCP(tPort v)
{
    fCP = v; // an open port stays where it is
}

int tComPort::xmit(const void *data, uint16_t datalen)
{
    if (!IsOpen())
        return kComNotOpen;
    if (fOB > 0 && int(datalen) > getSendBufferFree())
        return kComQueueFull;
    try
    {
        return line->Write(data, datalen);
    }
    catch (const Exception &)
    {
        return kComCallFailed;
    }
}

int tComPort::recv(void *data, uint16_t datalen)
{
    if (!IsOpen())
        return kComNotOpen;
    try
    {
        return line->Read(data, datalen);
    }
    catch (const Exception &)
    {
        return kComReadFailed;
    }
}

int tComPort::GetInBound()
{
    if (!IsOpen())
        return kComNotOpen;
    try
    {
        return line->InputCount();
    }
    catch (const Exception &)
    {
        return kComCallFailed;
    }
}

int tComPort::getSendBufferFree()
{
    return fOB - (IsOpen() ? line->OutputCount() : 0);
}

bool tComPort::Command(const String &aCmd)
{
    if (!IsOpen() || aCmd.isEmpty())
        return false;
    for (const QChar c : aCmd)
    {
        const char b = char(c.unicode() & 0xFF);
        try
        {
            if (line->Write(&b, 1) != 1)
                return false;
        }
        catch (const Exception &)
        {
            return false;
        }
        Sleep(20);
    }
    return true;
}

void tComPort::Com_Reset()
{
    if (IsOpen())
        line->SetDTR(false);
    // the steady clock: the pause is two seconds of real time whatever the window timers' clock does
    const uint64_t start = GetTickCount64();
    while (GetTickCount64() - start < 2000)
    {
        Application->ProcessMessages();
        Sleep(1);
    }
    if (IsOpen())
        line->SetDTR(true);
}

bool tComPort::ExecConfigDialog()
{
    try
    {
        if (!dlg)
            dlg = new Tcomdlg(nullptr);
        dlg->comportCombo->SetItemIndex(fCP);
        dlg->baudcombo->SetItemIndex(fBD);
        if (dlg->ShowModal() != mrOk)
            return false;
        if (dlg->comportCombo->ItemIndex() >= 0)
            fCP = tPort(dlg->comportCombo->ItemIndex());
        if (dlg->baudcombo->ItemIndex() >= 0)
            fBD = tBaudRate(dlg->baudcombo->ItemIndex());
        return true;
    }
    catch (const Exception &)
    {
        return false;
    }
}
