#pragma once
// The counter scale of the point of sale: polled on a timer over its serial port, its replies cut out of what
// arrives (DIGI or Mettler) into a weight and its stability. It knows nothing of articles or documents.

#include "platform/rtl/Classes.h"
#include "platform/rtl/Strings.h"

#include <cstdint>

class TCustomMemo;
class TTimer;
class tComPort;

enum TStareCantarire
{
    tsInstabil = 0,
    tsStabil = 1
};

class TProtCantar : public TObject
{
public:
    // TipCantar 0: DIGI, any other: Mettler. The port is left closed: the owner sets it up and opens it.
    TProtCantar(int32_t Interval, int32_t TipCantar);
    ~TProtCantar() override;
    TProtCantar(const TProtCantar &) = delete;
    TProtCantar &operator=(const TProtCantar &) = delete;

    // DIGI only: simulated readings, the port left alone
    bool TestMode = false;
    bool ArticolPeCantar = false;
    // received characters not yet consumed by a whole reply
    String ManBuffer;
    // Mettler only: the received bytes in hexadecimal are appended to it (not owned)
    TCustomMemo *Memo = nullptr;
    tComPort *ComPort = nullptr;
    TStareCantarire StareCantarire = tsInstabil;
    double Cantitate = 0;
    // after every whole reply and every simulated reading; the handler reads Cantitate and StareCantarire
    TNotifyEvent OnCantarire;

    void StartCantarire();
    void StopCantarire();
    // One polling step
    void TimerExecute(TObject *Sender);
    void ProtocolDIGI();
    void ProtocolMettler();
    bool Pornit() const;

private:
    // Sends the request byte by byte, waits and appends what came; false when nothing came
    bool Interogheaza(const char *Cerere, int Lungime);
    // The reply was not whole: the buffer dropped past 100 characters, the reading unstable
    void FaraRaspuns();
    TTimer *Timer = nullptr;
    int32_t FTipCantar = 0;
};
