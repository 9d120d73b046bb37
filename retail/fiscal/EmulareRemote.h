#pragma once
// A receipt printed through a print server: the register hangs on another computer whose server program drives
// it. One client per operation builds the request package from the writer's fields, sends it over one TCP
// connection and judges the server's answer lines.

#include "retail/fiscal/EmulDRV.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

namespace platform
{
class TcpClient;
}

enum TClientState : uint8_t
{
    tcsNone,                 // nothing sent
    tcsPackageSent,
    tcsErrorMessageReceived,
    tcsListareOK
};

class TCasaClient : public TObject
{
public:
    explicit TCasaClient(TEmulare *CasaDeMarcat);
    ~TCasaClient() override;
    TCasaClient(const TCasaClient &) = delete;
    TCasaClient &operator=(const TCasaClient &) = delete;

    // The receipt package (a non-fiscal copy when Nefiscal), appended to FMesajOut.
    virtual void MakeDataFile(bool Nefiscal);
    // Cash in (Tip 10) or out (otherwise).
    void Make_In_Out_Numerar_DataFile(int Tip, double Suma);
    // X report (30), Z report (40) or the cancellation of the open receipt (50).
    void Make_Paket_ListareRaportSauAnulare(int Tip);
    // The model's name on the "TIPCASA=" line.
    String TipCasaRemote() const;
    // The serial port, the user and the model's own settings.
    void SetInfoSpecificCasa();

    // Any error while connecting gives false.
    bool ConnectToserver();
    // Every request line with CR LF; false on any error of the connection.
    bool SendData();
    // Judges a whole answer held in FMesajIn.
    void PrelucreazaMesaj();
    // Judges the answer lines so far, line by line as they come.
    void PrelMesaj();
    // The answer lines after the first, each followed by a carriage return.
    String GetMessage() const;
    // Waits for a decisive answer, handling the window messages between reads of 100 ms; false on time-out.
    bool AsteaptaRaspuns(int Secunde);

    TClientState State() const { return fState; }
    TStringList *MesajOut() const { return FMesajOut; }
    TStringList *MesajIn() const { return FMesajIn; }
    bool Connected() const;
    void Disconnect();

protected:
    TEmulare *FCasa = nullptr; // not owned
    String FMesajPrimit;
    TStringList *FMesajOut = nullptr;
    TStringList *FMesajIn = nullptr;
    platform::TcpClient *FTCPCl = nullptr;
    TClientState fState = tcsNone;

private:
    void Linie(const String &Cheie, const String &Valoare);
    void Suma(const String &Cheie, double Valoare);
    void LiniiPlata();
    String DenumireArticol(int Index) const;
};
