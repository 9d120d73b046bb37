#pragma once
// What documents ask of the weighing: whether an article is weighed and its unit factor, and the quantity a scale
// gives a document line.

#include "retail/weighing/CantarDB.h"

#include "platform/rtl/Strings.h"

#include <cstdint>
#include <functional>

class TControl;
class TDataSet;
class TStringList;

// Opens the weighing form for a document line; the weighed quantity, or Cant when nothing is weighed. Serii (when
// given) receives one line per weighed serial: its weight written with "." as separator, a tab, then its text.
double GetCantarFromDocument(TDataSet *Tbl1, TDataSet *Tbl2, int32_t TipDoc, int64_t CodLinie, int64_t CodDest,
                             int64_t CodObiect, const String &DenObiect, int Need, double Cant, double Paritate,
                             double CoefUM, TControl *Ancora, TStringList *Serii);
// The scale's reading in place of the form (a test gives it); unset: the form.
extern std::function<double(int64_t CodObiect, double Cant)> CitireCantar;
// The serials with their weights the scale read with it (a test gives them): each (text, weight) as above.
extern std::function<void(int64_t CodObiect, TStringList *Serii)> CitireSeriiCantar;
// The weight and text of one line of a serial list; false when the line holds no tab.
bool SerieCantarita(const String &Linie, String &Serie, double &Greutate);

// ---- scale 1 read from a remote weighing server ----

#include <memory>

namespace platform
{
class TcpClient;
}
struct TCantar;
class TButton;
class TObject;
class TTimer;

// Asks the server "GETCANT" once a tick while started and reads its lines into scale 1's reading and state:
// a number line is the weight, "INSTABIL" red, another line with "STABIL" green.
class TCantarRemote
{
public:
    // Host and port of the firm constants "IPServerCantar" and "PortServerCantar"
    explicit TCantarRemote(TCantar &Cantar1);
    TCantarRemote(TCantar &Cantar1, const String &Host, int Port);
    ~TCantarRemote();
    TCantarRemote(const TCantarRemote &) = delete;
    TCantarRemote &operator=(const TCantarRemote &) = delete;

    TCantar &Cantar1;
    String IPServerCantar;
    int PortServerCantar = 0;
    // only when both the host and the port are set
    std::unique_ptr<platform::TcpClient> FTCPCL;
    bool inCitireRemote = false;
    // interval 1000 ms, stopped at first
    TTimer *TimerCantarRemote = nullptr;
    // the start/stop button, when the form has one: "Stop citire" while running, "Start citire" stopped
    TButton *BStartStop = nullptr;
    // milliseconds of a clock that does not jump at midnight
    std::function<uint64_t()> Ceas;
    // the reading of scale 1 taken: the form shows it and refreshes its totals
    std::function<void()> DupaCitire;

    bool ConnectToserver();
    bool SendRequest();
    void Porneste();
    void Opreste();
    // One read
    void TimerCantarRemoteTimer(TObject *Sender);
};
