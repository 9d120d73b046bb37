// The fiscal-device server link; its only output besides the results is the trace window.
#include "retail/fiscal/DudeIntf.h"

#include "framework/utils/QlvHolder.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numbers.h"

namespace
{
// Drives a fiscal device through a server object that a replaceable factory supplies.
// StartComServer takes ownership of the server, ConectareLaCasa chooses the transport and opens
// the connection, and scripts or numbered commands then go through that same server. The calls
// therefore need this order: set the factory, start the server, connect, execute. The server's
// integer codes become true or false here, and its own text for a failure is fetched into
// ErrorMessage.
TDudeServerFactory &Factory()
{
    // Built on first use, so a factory can be registered even while other static objects are being
    // initialised.
    static TDudeServerFactory f;
    return f;
}

void Trace(const String &Text)
{
    MsgHolderTrace(FormatDateTime("hh:nn:ss:zzz", Now()) + Text);
}
} // namespace

void SetDudeServerFactory(TDudeServerFactory F)
{
    Factory() = std::move(F);
}

TDudeIntf::TDudeIntf(TComponent *) {}

TDudeIntf::~TDudeIntf() = default;

// Guards the calls that need a server: without a started one they end in this exception, not in a
// false result.
ICFD_DUDE &TDudeIntf::Server()
{
    if (!Dude)
        throw Exception("Serverul casei de marcat nu este pornit");
    return *Dude;
}

bool TDudeIntf::Connected()
{
    return Dude && Dude->connected_ToDevice();
}

// The exceptions thrown inside the try block serve only to reach the common handler, which traces
// the text and returns false. Dude is assigned last, so a failed start leaves an earlier server in
// place.
bool TDudeIntf::StartComServer()
{
    Trace(" StartComServer");
    try
    {
        if (!Factory())
            throw Exception("Serverul COM CFD_DUDE nu este inregistrat pe acest sistem");
        auto s = Factory()();
        if (!s)
            throw Exception("Serverul COM CFD_DUDE nu a putut fi creat");
        Dude = std::move(s);
        return true;
    }
    catch (const Exception &e)
    {
        Trace(" Eroare StartComServer :" + e.Message());
        return false;
    }
}

// Returns 0 when nothing was connected, otherwise the server's close code, or -1 when closing
// threw.
int TDudeIntf::StopComServer()
{
    int rez = 0;
    try
    {
        if (Connected())
            rez = Dude->close_Connection();
    }
    catch (const std::exception &)
    {
        rez = -1; // the close failed; the server is detached all the same
    }
    Dude.reset();
    return rez;
}

bool TDudeIntf::ConectareLaCasa()
{
    ErrorMessage = String();
    ErrorCode = 0;
    Trace(" start ConectareLaCasa");
    // Shared end of the attempt. Success needs both a zero code and a reported connection. Dude is
    // tested because Server() may have thrown for lack of one.
    auto final = [this]() {
        const bool ok = ErrorCode == 0 && ConectatLacasa;
        if (!ok && Dude)
            ErrorMessage = Dude->lastError_Message();
        Trace(" end ConectareLaCasa");
        return ok;
    };
    try
    {
        ICFD_DUDE &s = Server();
        // The transport type is set before its parameters. A value other than 1 or 2 sets neither
        // and goes straight to open_Connection.
        if (TransportProtocol == 1)
        {
            Trace(" start set_TransportType");
            ErrorCode = s.set_TransportType(1);
            Trace(" ErrorCode : " + IntToStr(ErrorCode));
            if (ErrorCode != 0)
                return final();
            Trace(" start set_RS232 Port:" + IntToStr(ComPort) + "  baudrate: " + IntToStr(BaudRate));
            ErrorCode = s.set_RS232(ComPort, BaudRate);
            Trace(" ErrorCode : " + IntToStr(ErrorCode));
            if (ErrorCode != 0)
                return final();
        }
        else if (TransportProtocol == 2)
        {
            ErrorCode = s.set_TransportType(2);
            if (ErrorCode != 0)
                return final();
            ErrorCode = s.set_TCPIP(IPAddress, uint16_t(LANPort));
            if (ErrorCode != 0)
                return final();
        }
        Trace(" start open_Connection");
        ErrorCode = s.open_Connection();
        Trace(" ErrorCode : " + IntToStr(ErrorCode));
        if (ErrorCode != 0)
            return final();
        ConectatLacasa = s.connected_ToDevice();
        Trace(ConectatLacasa ? String(" conectat la casa ") : String(" neconectat la casa !!! "));
    }
    catch (...)
    {
        // Run for the error text and the closing trace line; its result is dropped because the
        // exception goes on to the caller.
        final();
        throw;
    }
    return final();
}

// Having no connection counts as success. After an accepted close the device state is asked again,
// and that answer is the result.
bool TDudeIntf::DeconectareDeLacasa()
{
    ErrorMessage = String();
    if (!Connected())
        return true;
    ErrorCode = Dude->close_Connection();
    if (ErrorCode != 0)
    {
        ErrorMessage = Dude->lastError_Message();
        return false;
    }
    return !Dude->connected_ToDevice();
}

// Joins the lines into one text, each ended by CR LF, the last one too. A null Script is sent as
// an empty text.
bool TDudeIntf::ExecutaScript(TStrings *Script)
{
    ErrorMessage = String();
    String text;
    for (int i = 0; Script && i < Script->Count(); ++i)
        text += Script->Strings(i) + "\r\n";
    ICFD_DUDE &s = Server();
    const int32_t rez = s.execute_Script_V1(0, text);
    if (rez != 0)
        ErrorMessage = s.lastError_Message();
    return rez == 0;
}

bool TDudeIntf::ExecutaComanda(int Comanda, const String &InputValue, String &OutputValue)
{
    ErrorMessage = String();
    ICFD_DUDE &s = Server();
    const int32_t rez = s.execute_Command(Comanda, InputValue, OutputValue);
    if (rez != 0)
        ErrorMessage = s.lastError_Message();
    return rez == 0;
}
