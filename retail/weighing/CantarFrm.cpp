#include "retail/weighing/CantarFrm.h"

#include "retail/weighing/Cantar.h"
#include "session/cContCon.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "tools/QlvToolsProc.h"

#include "platform/os/TcpClient.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/SysUtils.h"

std::function<double(int64_t CodObiect, double Cant)> CitireCantar;
std::function<void(int64_t CodObiect, TStringList *Serii)> CitireSeriiCantar;

double GetCantarFromDocument(TDataSet *, TDataSet *, int32_t, int64_t, int64_t, int64_t CodObiect, const String &, int,
                             double Cant, double, double, TControl *, TStringList *Serii)
{
    // Stand-in: CantarFrm: the weighing form TCantarForm is not built; only a reading
    // given through CitireCantar changes the quantity
    if (Serii && CitireSeriiCantar)
        CitireSeriiCantar(CodObiect, Serii);
    return CitireCantar ? CitireCantar(CodObiect, Cant) : Cant;
}

bool SerieCantarita(const String &Linie, String &Serie, double &Greutate)
{
    const int p = Pos("\t", Linie);
    if (p == 0)
        return false;
    TFormatSettings fs = FormatSettings();
    fs.DecimalSeparator = '.';
    Greutate = StrToFloatDef(Trim(Copy(Linie, 1, p - 1)), 0, fs);
    Serie = Copy(Linie, p + 1, Linie.length());
    return true;
}

// ---- the remote weighing server ----

namespace
{
constexpr int kTimpConectareMs = 5000;
constexpr uint64_t kTimpRaspunsMs = 10000;
} // namespace

TCantarRemote::TCantarRemote(TCantar &aCantar1)
    : TCantarRemote(aCantar1, KConst ? KConst->GetConstObj("IPServerCantar", true)->AsString() : String(),
                    KConst ? int(KConst->GetConstObj("PortServerCantar", true)->AsInteger()) : 0)
{
}

TCantarRemote::TCantarRemote(TCantar &aCantar1, const String &Host, int Port)
    : Cantar1(aCantar1), IPServerCantar(Trim(Host)), PortServerCantar(Port)
{
    if (IPServerCantar != "" && IPServerCantar != "NULL" && PortServerCantar > 0)
        FTCPCL = std::make_unique<platform::TcpClient>(IPServerCantar, PortServerCantar);
    TimerCantarRemote = new TTimer(nullptr);
    TimerCantarRemote->SetEnabled(false);
    TimerCantarRemote->SetInterval(1000);
    TimerCantarRemote->OnTimer = [this](TObject *s) { TimerCantarRemoteTimer(s); };
    Ceas = [] { return GetTickCount64(); };
}

TCantarRemote::~TCantarRemote()
{
    delete TimerCantarRemote;
}

bool TCantarRemote::ConnectToserver()
{
    Screen->SetCursor(crHourGlass);
    if (BStartStop)
        BStartStop->SetEnabled(false);
    bool ok = false;
    if (FTCPCL)
    {
        try
        {
            FTCPCL->Connect(kTimpConectareMs);
            ok = true;
        }
        catch (const platform::ETcpError &e)
        {
            qlvdata::TraceMsg("Cantar remote", e.Message());
        }
    }
    if (BStartStop)
        BStartStop->SetEnabled(true);
    Screen->SetCursor(crDefault);
    return ok;
}

bool TCantarRemote::SendRequest()
{
    try
    {
        FTCPCL->WriteLine("GETCANT");
        return true;
    }
    catch (const platform::ETcpError &e)
    {
        qlvdata::TraceMsg("Cantar remote", e.Message());
        return false;
    }
}

void TCantarRemote::Porneste()
{
    TimerCantarRemote->SetEnabled(true);
    if (BStartStop)
        BStartStop->SetCaption("Stop citire");
}

void TCantarRemote::Opreste()
{
    TimerCantarRemote->SetEnabled(false);
    if (BStartStop)
        BStartStop->SetCaption("Start citire");
}

void TCantarRemote::TimerCantarRemoteTimer(TObject *)
{
    if (inCitireRemote)
        return;
    inCitireRemote = true;
    struct Gata
    {
        bool &f;
        ~Gata() { f = false; }
    } gata{inCitireRemote};
    if (!FTCPCL || !FTCPCL->Connected())
        if (!ConnectToserver())
        {
            Opreste();
            MultiLangMsgDlg("Nu ma pot conecta la serverul de cantariri", String(), mtError, taCenter, {mbOK}, mbOK,
                            0);
            return;
        }
    if (!SendRequest())
        return;
    const uint64_t start = Ceas();
    try
    {
        while (Ceas() - start < kTimpRaspunsMs)
        {
            Application->ProcessMessages();
            String linie = StringReplace(FTCPCL->ReadLine(100).value_or(String()), "\r", "", {rfReplaceAll});
            if (linie.isEmpty())
                continue;
            if (Pos("STABIL", linie) == 0)
            {
                double v = 0;
                if (TryStrToFloat(Trim(linie), v))
                    Cantar1.Afisaj = v;
                continue;
            }
            Cantar1.Stare = linie == "INSTABIL" ? cRosu : cVerde;
            break;
        }
    }
    catch (const platform::ETcpError &e)
    {
        // the server went away: the next tick connects again
        qlvdata::TraceMsg("Cantar remote", e.Message());
        FTCPCL->Disconnect();
    }
    if (DupaCitire)
        DupaCitire();
}
