#pragma once
// The reading of one industrial scale on its serial port: the protocol chosen for it, the line settings that
// protocol needs, and one reading step that cuts a whole frame out of what arrived into a traffic-light state
// and the weight shown.

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <memory>

class TStringList;
class tComPort;

enum TStareCantar
{
    cRosu = 0,
    cGalben = 1,
    cVerde = 2
};

struct TCantar
{
    TCantar();
    ~TCantar();
    TCantar(const TCantar &) = delete;
    TCantar &operator=(const TCantar &) = delete;

    std::unique_ptr<tComPort> ComPort;
    TStareCantar Stare = cRosu;
    TStareCantar OldStare = cRosu;
    // the last whole frame cut out
    String Buffer;
    // received characters not yet consumed
    String ManBuffer;
    std::unique_ptr<TStringList> Mesaje;
    // the current reading, in the scale's unit (kg)
    double Afisaj = 0;
    // at most one is set; none is the classic protocol
    bool ProtocolDiniArgeo = false, ProtocolMertek = false, ProtocolFlintab = false, ProtocolPhirlo = false,
         ProtocolBizerba = false, ProtocolD400 = false, ProtocolMettlerToledo = false, ProtocolBaykon = false,
         ProtocolBX1 = false, ProtocolSkala = false, ProtocolSysTec = false, ProtocolNettoNH_BW = false,
         ProtocolFlintab_BX1 = false, ProtocolR420 = false;
    // a reading step is running: a tick meanwhile is skipped
    bool InCitire = false;
};

// Code 0 takes the firm constant "TipProtocolCantar"; a code outside 1-15 is the classic protocol.
void SetTipProtocol(TCantar &Cantar, int32_t C_Protocol);
// Red and closed; a negative index (nothing saved) leaves the port closed; otherwise port COM1.. and rate by
// index, the protocol's line settings, then the line opened.
void CantarInitPort(TCantar &Cantar, int16_t IdxPort, int16_t IdxBauds);
// One reading step
void TimerEvent(TCantar &Cantar);
// The classic protocol's weight: characters 2 to 11 of the frame as a number
double GetCantAfisata(const String &Sir);
// A weight text as a number: "." read as the process's decimal separator, blanks around ignored; 0 when it is none
double NumarCantar(const String &Text);
