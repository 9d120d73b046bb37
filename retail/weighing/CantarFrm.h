#pragma once
// The weighing form of the industrial scales: two scales read on their serial ports (or scale 1 from a remote
// weighing server), each reading taken as the gross of the current weighing with its tare of packaging, pallet and
// transport means, saved, and the next weighing started; the net total goes back to the document line or weighing
// ticket that opened it.

#include "retail/weighing/Cantar.h"
#include "retail/weighing/CantarDB.h"

#include "framework/controls/QlvDBEditForm.h"

#include "platform/rtl/Strings.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class TButton;
class TCheckBox;
class TControl;
class TDataSet;
class TEdit;
class TLabel;
class TPageControl;
class TQlvDBDataSource;
class TQlvDBGrid;
class TQlvDBSQLTable;
class TRadioGroup;
class TStringList;
class TTabSheet;
class TTimer;
class TCantarRemote;
class TSelectArtObj;
class TImage;
class TImageList;
class TPanel;
class TQlvDBActiveCheckBox;
class TQlvDBActiveEdit;
class TQlvDBDataConnection;
class TQlvDBLookup;
class TField;

// Opens the weighing form for a document line; the weighed net total x CoefUM / Paritate, or Cant when nothing was
// taken (or parity or coefficient is 0: no window). Comenzi, Articole: the caller's order and line datasets whose
// net, gross and package fields follow the weighings (either may be absent). Serii (when given) receives one line per
// weighed batch: its weight written with "." as separator, a tab, then its text.
double GetCantarFromDocument(TDataSet *Comenzi, TDataSet *Articole, int32_t TipDoc, int64_t CodLinie, int64_t CodDest,
                             int64_t CodObiect, const String &DenObiect, double Necesar, double Cant, double Paritate,
                             double CoefUM, TControl *Ancora, TStringList *Serii);
// The weight and text of one line of a serial list; false when the line holds no tab.
bool SerieCantarita(const String &Linie, String &Serie, double &Greutate);

class TCantarForm : public TQlvDBEditForm
{
public:
    explicit TCantarForm(TComponent *AOwner);
    ~TCantarForm() override;
    String ClassName() const override { return "TCantarForm"; }

    // A weighing ticket's loaded (Retur 0) or empty (1) vehicle; the net total and the ticket's earliest weighing.
    static double GetCantarFromBCAR(int32_t aRetur, int64_t aCodBCAR, int64_t aCodDest, int64_t &oCodCantar,
                                    int64_t &oCodObiect, int64_t &oNrAviz, int64_t &oDestinatie);

    TCantar Cantar1, Cantar2;
    TQlvDBSQLTable *NCantariri = nullptr;
    TQlvDBDataSource *DSCantariri = nullptr;
    TQlvDBGrid *GridCantariri = nullptr;
    TPageControl *PCantare = nullptr;
    TTabSheet *TabCantar1 = nullptr, *TabCantar2 = nullptr;
    TLabel *LAfisaj1 = nullptr, *LAfisaj2 = nullptr, *LSemafor1 = nullptr, *LSemafor2 = nullptr, *LBruto = nullptr,
           *LNeto = nullptr, *LRest = nullptr, *LCantaritAzi = nullptr, *LComandatAzi = nullptr, *LCant = nullptr;
    TEdit *eEmulare1 = nullptr, *eEmulare2 = nullptr;
    TButton *BArticol = nullptr;
    // chooses the weighed article among the weighable ones (stand-alone)
    std::unique_ptr<TSelectArtObj> SelArt;
    TButton *bPrelC1 = nullptr, *bPrelC2 = nullptr, *BPreia = nullptr, *BIesire = nullptr, *BAnulare = nullptr,
            *bAnulareTot = nullptr, *BStartStop = nullptr, *BCod = nullptr, *BCod2 = nullptr, *BConfig = nullptr;
    TCheckBox *chkEmu = nullptr;
    // the weighing's number, its party by destination, its number book
    TQlvDBActiveEdit *edNrAviz = nullptr;
    TQlvDBLookup *BFurnizor = nullptr, *BClient = nullptr, *BGestiune = nullptr, *BSubunitate = nullptr,
                 *BCarnetDoc = nullptr, *BLot = nullptr;
    TQlvDBActiveCheckBox *chkCarnet = nullptr;
    // the packaging band: slots 1 to 6, transport means 1 and 2 (index 6 and 7), the pallet
    TPanel *PTara = nullptr, *PLot = nullptr;
    std::array<TLabel *, 8> LAmbalaj{}, LAmbKg{}, LAmbTotal{}, LAmbRet{};
    std::array<TQlvDBActiveEdit *, 8> edAmbCant{};
    std::array<TQlvDBLookup *, 8> BAmbalaj{};
    TQlvDBActiveEdit *edPalet = nullptr;
    TQlvDBDataConnection *DCPart = nullptr, *DCGest = nullptr, *DCSubunit = nullptr, *DCCarnet = nullptr,
                         *DCSerii = nullptr, *DCArticole = nullptr;
    // previous, next and add, the on-screen keyboard switch
    TButton *BPrior = nullptr, *BNext = nullptr, *BAdd = nullptr, *BTabele = nullptr;
    TCheckBox *chkTastatura = nullptr;
    // the traffic lights: image 0 red, 1 yellow, 2 green, 30 x 30
    TImageList *ImgSemafor = nullptr;
    TImage *ISemafor1 = nullptr, *ISemafor2 = nullptr;
    TRadioGroup *rgRetur = nullptr, *rgDestinatie = nullptr;
    TTimer *Timer1 = nullptr;
    std::unique_ptr<TCantarRemote> Remote;
    bool CantarRemote = false;
    bool CereArt = false;
    double vCantAzi = 0;
    double Old_Palet_Kg = 0;
    int64_t Old_Articol = 0, Old_Part = 0;
    String Old_DenArticol;
    bool KeepClientSetings = false;

    bool Emulare() const;
    // Tare of the current weighing: packaging, pallet and transport means
    double GetTara() const;
    void PuneTara();
    void CalculNet();
    // Today's net weight of the article for the weighing's destination and party (shown as "Cantarit azi")
    void CantaritAzi(int64_t CodObiect);
    // What today's internal orders of the management unit ask of the article (destination 3 only)
    double CmdIntAzi(int64_t CodObiect);
    void CantarChanged();
    void bPrelC1Click(TObject *Sender);
    void bPrelC2Click(TObject *Sender);
    void BAnulareClick(TObject *Sender);
    void bAnulareTotClick(TObject *Sender);
    void BPreiaClick(TObject *Sender);
    void BIesireClick(TObject *Sender);
    void BArticolClick(TObject *Sender);
    void AlegeArticol(TDataSet *Articol);
    void BCodClick(TObject *Sender);
    void BCod2Click(TObject *Sender);
    void chkEmuClick(TObject *Sender);
    void Timer1Timer(TObject *Sender);
    void SetariCantare();
    void eEmulareKeyPress(TObject *Sender, char16_t &Key);
    // The packaging names, the counts that may be typed, the returnable marks and the totals
    void ReloadValori();
    // A field of the current weighing changed
    void BaseDSDataChange(TField *Field);
    // Cancel a pending edit, then move (-1, 1) or append (0); the record view and totals follow
    void Navigheaza(int Pas);

    void ReadChild() override;
    void WriteChild() override;

protected:
    void DoShow() override;
    void DoClose(TCloseAction &Action) override;
    void Activate() override;

private:
    TDBCantar *M() const { return DBCantar; }
    TDataSet *T() const;
    bool InContext() const;
    bool InEditare() const;
    // The radios and the caption follow the current weighing
    void AfterMasterTableRecordChanged();
    // The reading of scale N into the current weighing; false when it was not taken
    bool ActualizeazaMaster(int N);
    void Preluare(int N);
    // The ticket and cereal checks of a take; false stops it
    bool VerificaCereale(int N);
    void NewRecord();
    void DeschideCantariri();
    void EticheteArticol(const String &CodExtern, const String &Cantitate);
    void DeseneazaSemafor(TCantar &C, TLabel *L);
    void ConstruiestePanouri();
    // The party lookup of the weighing's destination only
    void ArataPartener();
    bool InPas = false;
};

// ---- scale 1 read from a remote weighing server ----

namespace platform
{
class TcpClient;
}
class TObject;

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
