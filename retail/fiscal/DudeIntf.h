#pragma once
// The link to the fiscal-device server through which the registers of the electronic-journal Datecs model (and
// their customer display) are driven: it opens and closes the server's connection to the device over a serial line
// or the network, passes numbered commands or whole scripts, and keeps the server's last error.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>
#include <memory>

// The server's members that the system calls; each call returns 0 when it was accepted.
class ICFD_DUDE
{
public:
    virtual ~ICFD_DUDE() = default;
    virtual int32_t set_TransportType(uint32_t Value) = 0;
    virtual int32_t set_RS232(int32_t ComPort, int32_t BaudRate) = 0;
    virtual int32_t set_TCPIP(const String &IPAddress, uint16_t Port) = 0;
    virtual int32_t open_Connection() = 0;
    virtual int32_t close_Connection() = 0;
    virtual int32_t execute_Command(int32_t Command, const String &input_Value, String &output_Value) = 0;
    virtual int32_t execute_Script_V1(int32_t scriptType, const String &input_Value) = 0;
    virtual bool connected_ToDevice() = 0;
    virtual String lastError_Message() = 0;
};

// Where StartComServer gets the server from; none is registered on this platform (the server is a Windows
// automation object), so StartComServer fails there unless a factory is set.
using TDudeServerFactory = std::function<std::unique_ptr<ICFD_DUDE>()>;
void SetDudeServerFactory(TDudeServerFactory Factory);

class TDudeIntf : public TObject
{
public:
    explicit TDudeIntf(TComponent *aOwner = nullptr);
    ~TDudeIntf() override;

    String ErrorMessage;
    uint32_t TransportProtocol = 1; // 1 serial, 2 TCP/IP
    bool ConectatLacasa = false;
    int32_t CodComanda = 0;
    int32_t ComPort = 0;
    int32_t BaudRate = 0;
    int32_t LANPort = 0;
    int32_t ErrorCode = 0;
    String IPAddress;

    bool StartComServer();
    int StopComServer();
    bool ConectareLaCasa();
    bool DeconectareDeLacasa();
    bool ExecutaScript(TStrings *Script);
    bool ExecutaComanda(int Comanda, const String &InputValue, String &OutputValue);
    // Whether the server holds a connection to the device (false before the server is started).
    bool Connected();

private:
    std::unique_ptr<ICFD_DUDE> Dude;
    ICFD_DUDE &Server();
};
