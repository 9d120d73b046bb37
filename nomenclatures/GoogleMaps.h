#pragma once
// The map window: an interactive map page in a browser control, driven by scripts run in the page. A form
// either queues commands and shows the window as a dialog, or (the route editor) embeds its map panel and
// calls its operations. It also geocodes addresses through the map service's web service.

#include "framework/controls/QlvDBEditForm.h"

#include <functional>
#include <memory>
#include <vector>

class TPanel;
class TSplitter;
class TButton;
class TCheckBox;
class TTimer;
class TCustomMemo;
class TStringList;
class TWinControl;

enum TGmpCommandType { gp_none, gp_GoToAddress, gp_MarkCoord, gp_ZoomMap, gp_DelMarker };

class TGoogleMapCommand
{
public:
    TGmpCommandType FCommandType = gp_none;
    String Adresa;
    String MarkerName = "image";
    String Name;
    String Info;
    double Latitudine = 0;
    double Longitudine = 0;
    int32_t Zoom = 0;
    String Cod;
    int32_t Traseu = 0;
};

// What the window needs of a browser: start-up with a readiness test, a page from a string, a script run.
class TMapBrowser
{
public:
    virtual ~TMapBrowser() = default;
    virtual TWinControl *Control() = 0;
    virtual void Start() = 0;
    virtual bool Ready() const = 0;
    virtual void LoadPage(const String &Html) = 0;
    virtual void Exec(const String &Script) = 0;
};
// Programs that carry the browser engine install its maker (nomenclatures/MapBrowserWeb.h); without one the
// map stays empty and the scripts only reach the log.
using TMapBrowserFactory = std::function<std::unique_ptr<TMapBrowser>(TComponent *Owner)>;
extern TMapBrowserFactory MapBrowserFactory;

// Installation settings: the geocoding endpoint (XML answers) and the page's map library with its key.
extern String MapGeocodeUrl;
extern String MapLibraryUrl;
extern String MapApiKey;

// A text as a JavaScript string literal (quotes, backslashes, line breaks and "<" escaped)
String JsString(const String &S);
// A coordinate as the scripts write it: "0.########" with "." as separator
String MapCoord(double V);

class TGoogleMap : public TQlvDBEditForm
{
public:
    explicit TGoogleMap(TComponent *AOwner);
    ~TGoogleMap() override;

    TPanel *Panel1 = nullptr, *Panel2 = nullptr, *SuplimPanel = nullptr;
    TSplitter *Splitter1 = nullptr;
    TButton *BCancel = nullptr;
    TCheckBox *ChkDrumuri = nullptr;
    TTimer *Procesare = nullptr;
    std::unique_ptr<TMapBrowser> WebBrowser;
    std::unique_ptr<TStringList> Scripts;
    TCustomMemo *Memo = nullptr;
    std::vector<std::unique_ptr<TGoogleMapCommand>> CommandList;
    bool ComandaProcesata = false;
    bool isActive = false;

    bool HasRightPanel() const { return FHasRightPanel; }
    void SetHasRightPanel(bool Value);

    void HTMLWindow2_execScript(const String &S, const String &SS = "JavaScript");
    void DeleteMarker(const String &aID);
    void DeleteRoute(const String &aID);
    void DoRoute(const String &Way);
    void SetEditable(bool Editare);
    void AddWaypoint(const String &aID);
    void ZoomMap(int32_t Zoom, double Lat, double Long);
    void MarcheazaCoordonata(double Lat, double Long, const String &aImgName, const String &aName, const String &aInfo,
                             const String &aCod, const String &aTraseu);
    void GoToAdresa(const String &adresa);
    void AfiseazaAutostrazi(bool how);
    void AfiseazaStrazi(bool how);

    void InitMap(double IniLat, double iniLong);
    void AddCommand(TGoogleMapCommand *aCmd);
    void ProceseazaComenzi();
    bool GetPositionByAddress(const String &Strada, const String &Numar, const String &Bloc, const String &Localitate,
                              const String &SimbolJudet, const String &SimbolTara, double &Lat, double &Long,
                              bool &DepasireLimita, String &MesajEroare);
    void SetMapReadOnly(bool) {}
    // The token the page sends with its messages to the route editor's endpoint
    void SetPostToken(const String &Token);

    void QlvDBEditFormShow(TObject *Sender);
    void QlvDBEditFormActivate(TObject *Sender);
    void ProcesareTimer(TObject *Sender);
    void ChkDrumuriAfterChange(TObject *Sender);
    // The pause after an address command (one second; tests shorten it)
    int PauzaAdresaMs = 1000;

private:
    bool FHasRightPanel = false;
};

extern TGoogleMap *GoogleMap;
// The port of the route editor's endpoint (the page posts there)
extern int MapMessagePort;
