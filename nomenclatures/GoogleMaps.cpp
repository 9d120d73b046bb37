// The map window.
#include "nomenclatures/GoogleMaps.h"

#include "session/cContCon.h"

#include "platform/os/Http.h"
#include "platform/os/Xml.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Threads.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <ctime>

// Shows a Google map in an embedded browser and steers it by running script functions of its page;
// separately, it finds the coordinates of an address over HTTP without any browser. The
// constructor fills the page template, and the first activation calls InitMap, which loads the
// page and starts a timer. The timer passes queued commands to ProceseazaComenzi, which turns them
// into the same script calls that the public methods make directly. Every script goes through
// HTMLWindow2_execScript. Values placed in script text pass through JsString or MapCoord, except
// the ready-made list given to DoRoute.
TGoogleMap *GoogleMap = nullptr;
// The page posts marker clicks to this port on the local machine. It is written into the page by
// the constructor, so a change affects only windows created afterwards.
int MapMessagePort = 8082;
// Supplies the browser control. While it is unset the window has no map, but GetPositionByAddress
// still works.
TMapBrowserFactory MapBrowserFactory;
// Has no query part, because GetPositionByAddress appends ?address= itself.
String MapGeocodeUrl = "https://maps.googleapis.com/maps/api/geocode/xml";
// Must already contain a query part: the constructor continues it with &key=.
String MapLibraryUrl = "https://maps.googleapis.com/maps/api/js?v=3.47";
// Used for the library in the page. The address search takes its key from the GeoCodeKey constant
// instead.
String MapApiKey;

namespace
{
// The map centre at first activation. The template holds the same numbers, but InitMap overwrites
// them there.
const double kIniLat = 45.65040137, kIniLong = 25.59620878;

// The page template. Texts reach the page as escaped string literals; the page escapes them again before
// they go into a marker's HTML. Messages posted back carry the token the program wrote into the page.
const char *const kPagina = R"HTML(<!DOCTYPE html>
<html>
<head>
<meta charset="utf-8">
<style>html, body, #map { height: 100%; margin: 0; padding: 0; }</style>
<script src="%LIBRARY%"></script>
<script>
var inilat = 45.65040137;
var inilong = 25.59620878;
var posttoken = '';
var geocoder, map, trafficLayer, bikeLayer, directionsService, directionsDisplay;
var markers = [];
var way = [];
var editable = 0;
var image = 'https://maps.google.com/mapfiles/ms/icons/blue-dot.png';
var image2 = 'https://maps.google.com/mapfiles/ms/icons/green-dot.png';
var image3 = 'https://maps.google.com/mapfiles/ms/icons/orange-dot.png';
function esc(s) {
  return String(s).replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;')
                  .replace(/"/g, '&quot;').replace(/'/g, '&#39;');
}
function post(op, id) {
  var r = new XMLHttpRequest();
  r.open('POST', 'http://127.0.0.1:%PORT%/', true);
  r.setRequestHeader('Content-Type', 'application/x-www-form-urlencoded');
  r.send('Op=' + encodeURIComponent(op) + '&id=' + encodeURIComponent(id) + '&token=' + encodeURIComponent(posttoken));
}
function initialize(lat, lng) {
  geocoder = new google.maps.Geocoder();
  map = new google.maps.Map(document.getElementById('map'),
    { zoom: 7, center: new google.maps.LatLng(lat, lng), mapTypeId: google.maps.MapTypeId.ROADMAP });
  trafficLayer = new google.maps.TrafficLayer();
  bikeLayer = new google.maps.BicyclingLayer();
  directionsService = new google.maps.DirectionsService();
  directionsDisplay = new google.maps.DirectionsRenderer({ suppressMarkers: true });
  directionsDisplay.setMap(map);
}
function setEditable() { editable = 1; }
function unsetEditable() { editable = 0; }
function GotoLatLng(Lat, Lang, aimg, aname, aInfo, aCod, atraseu) {
  var m = new google.maps.Marker({ position: new google.maps.LatLng(Lat, Lang), map: map, icon: aimg, title: aname });
  m.id = aCod === '' ? String(markers.length) : aCod;
  var w = new google.maps.InfoWindow({ content: "<p><font size= '1'> " + esc(aname) + "  <br> " + esc(aInfo) + " </font></p>" });
  if (atraseu == '-1')
    m.addListener('click', function () { w.open(map, m); });
  else
    m.addListener('click', function () { post('CLICK', m.id); });
  m.addListener('dblclick', function () { post('DBLCLICK', m.id); });
  m.addListener('rightclick', function () { post('DEL', m.id); });
  markers.push(m);
}
function renumber() { for (var i = 0; i < markers.length; i++) if (markers[i].id === '') markers[i].id = String(i); }
function codeAddress(address, index) {
  geocoder.geocode({ address: address }, function (results, status) {
    if (status == 'OK') {
      map.setCenter(results[0].geometry.location);
      map.setZoom(17);
      var m = new google.maps.Marker({ map: map, position: results[0].geometry.location, title: address });
      markers.splice(index === undefined ? 0 : index, 0, m);
      renumber();
    } else {
      alert('Geocode was not successful for the following reason: ' + status);
    }
  });
}
function zoomMap(zoom, latitude, longitude) {
  if (geocoder) { map.setZoom(zoom); map.setCenter(new google.maps.LatLng(latitude, longitude)); }
}
function addWay(_way) {
  way = [];
  for (var i = 0; i < _way.length; i++)
    for (var j = 0; j < markers.length; j++)
      if (markers[j].id == _way[i]) { way.push(j); break; }
}
function addWaypoint(_id) {
  for (var j = 0; j < markers.length; j++) if (markers[j].id == _id) way.push(j);
}
function calcRoute() {
  if (way.length < 2) { console.log('insuficienti markeri in traseu: ' + way.length); return; }
  var pts = [];
  for (var i = 1; i < way.length - 1; i++) pts.push({ location: markers[way[i]].getPosition(), stopover: true });
  directionsService.route({ origin: markers[way[0]].getPosition(), destination: markers[way[way.length - 1]].getPosition(),
                            waypoints: pts, optimizeWaypoints: false, travelMode: 'DRIVING' },
    function (response, status) {
      if (status == 'OK') directionsDisplay.setDirections(response);
      else alert('Nu pot calcula traseul: ' + status);
    });
}
function DoRoute(_way) { addWay(_way); calcRoute(); }
function dropFromWay(index) {
  var w = [];
  for (var i = 0; i < way.length; i++)
    if (way[i] != index) w.push(way[i] > index ? way[i] - 1 : way[i]);
  way = w;
}
function deleteMarker(index) {
  markers[index].setMap(null);
  markers.splice(index, 1);
  renumber();
  dropFromWay(index);
  calcRoute();
}
function lastById(id) { for (var j = markers.length - 1; j >= 0; j--) if (markers[j].id == id) return j; return -1; }
function deleteMarkerByID(id) { var i = lastById(id); if (i >= 0) deleteMarker(i); }
function newRenderer() {
  if (directionsDisplay) directionsDisplay.setMap(null);
  directionsDisplay = new google.maps.DirectionsRenderer({ suppressMarkers: true });
  directionsDisplay.setMap(map);
}
function deleteAllMarkers() {
  for (var i = 0; i < markers.length; i++) markers[i].setMap(null);
  markers = []; way = []; newRenderer();
}
function deleteRouteByID(id) {
  var i = lastById(id);
  if (i < 0) return;
  markers[i].setVisible(false);
  var w = [];
  for (var k = 0; k < way.length; k++) if (way[k] != i) w.push(way[k]);
  way = w;
  calcRoute();
}
function deleteAllRoute() { newRenderer(); }
function TrafficOn() { trafficLayer.setMap(map); }
function TrafficOff() { trafficLayer.setMap(null); }
function StreetViewOn() { map.setOptions({ streetViewControl: true }); }
function StreetViewOff() { map.setOptions({ streetViewControl: false }); }
function BicyclingOn() { bikeLayer.setMap(map); }
function BicyclingOff() { bikeLayer.setMap(null); }
function Info(loc) { console.log(loc); }
</script>
</head>
<body onload="initialize(inilat, inilong)">
<div id="map"></div>
</body>
</html>
)HTML";

// Replaces the whole first line that contains the given text and changes the list in place;
// without a match the list stays as it is. The page must therefore keep each replaced declaration
// alone on its line, since anything else on that line is lost.
String ReplaceLine(TStringList *L, const String &Contains, const String &NewLine)
{
    for (int i = 0; i < L->Count(); ++i)
        if (L->Strings(i).contains(Contains))
        {
            L->Put(i, NewLine);
            break;
        }
    return L->Text();
}
} // namespace

// Turns text into a single-quoted script literal, quotes included, so callers add none. O'Neil<br>
// becomes 'O\'Neil\x3Cbr>'.
String JsString(const String &S)
{
    String r = "'";
    for (QChar c : S)
        switch (c.unicode())
        {
        case u'\\': r += "\\\\"; break;
        case u'\'': r += "\\'"; break;
        case u'"': r += "\\\""; break;
        case u'\n': r += "\\n"; break;
        case u'\r': r += "\\r"; break;
        // With < escaped, a closing script tag inside the text cannot end the script block of the
        // page. This matters for the token, which is written into the page source.
        case u'<': r += "\\x3C"; break;
        // These two separators count as line ends in older script engines and would break a
        // literal.
        case 0x2028: r += "\\u2028"; break;
        case 0x2029: r += "\\u2029"; break;
        default:
            // Other control characters become two hex digits: a tab, code 9, gives \x09.
            if (c.unicode() < 32)
                r += QStringLiteral("\\x%1").arg(unsigned(c.unicode()), 2, 16, QChar(u'0'));
            else
                r += c;
        }
    return r + "'";
}

// Writes a coordinate with a decimal point whatever the user's locale, because a decimal comma
// would split one script argument into two. Eight decimals are kept and trailing zeros dropped:
// 7.5 stays 7.5 and 26 gives 26.
String MapCoord(double V)
{
    String s = QString::number(V, 'f', 8);
    if (s.contains(u'.'))
    {
        // Runs only when there is a point, where it stops at the latest; the zeros of a whole
        // number such as 100 are not touched.
        while (s.endsWith(u'0'))
            s.chop(1);
        if (s.endsWith(u'.'))
            s.chop(1);
    }
    // A tiny negative value such as -0.000000001 rounds to -0.00000000 and is trimmed to -0.
    if (s == "-0")
        s = "0";
    return s;
}

TGoogleMap::TGoogleMap(TComponent *AOwner) : TQlvDBEditForm(AOwner)
{
    SetName("GoogleMap");
    SetBounds(0, 0, 900, 640);
    Panel1 = new TPanel(this);
    Panel1->SetName("Panel1");
    Panel1->SetParent(this);
    Panel1->SetAlign(alClient);
    Panel2 = new TPanel(this);
    Panel2->SetName("Panel2");
    Panel2->SetParent(Panel1);
    Panel2->SetHeight(32);
    Panel2->SetAlign(alTop);
    BCancel = new TButton(this);
    BCancel->SetName("BCancel");
    BCancel->SetParent(Panel2);
    BCancel->SetCaption("Iesire");
    BCancel->SetBounds(4, 4, 80, 24);
    BCancel->SetModalResult(mrCancel);
    ChkDrumuri = new TCheckBox(this);
    ChkDrumuri->SetName("ChkDrumuri");
    ChkDrumuri->SetParent(Panel2);
    ChkDrumuri->SetCaption("Vizualizare drumuri");
    ChkDrumuri->SetBounds(96, 6, 160, 20);
    ChkDrumuri->OnClick = [this](TObject *s) { ChkDrumuriAfterChange(s); };
    SuplimPanel = new TPanel(this);
    SuplimPanel->SetName("SuplimPanel");
    SuplimPanel->SetParent(Panel1);
    SuplimPanel->SetAlign(alRight);
    SuplimPanel->SetWidth(0);
    Splitter1 = new TSplitter(this);
    Splitter1->SetName("Splitter1");
    Splitter1->SetParent(Panel1);
    Splitter1->SetAlign(alRight);
    Procesare = new TTimer(this);
    Procesare->SetInterval(1000);
    // Stays off until InitMap has tried to load the page, so that queued commands are not run
    // before it.
    Procesare->SetEnabled(false);
    Procesare->OnTimer = [this](TObject *s) { ProcesareTimer(s); };
    Scripts = std::make_unique<TStringList>();
    // The library address, key and port are fixed here. The start position and the token are still
    // replaced later, line by line, in Scripts.
    Scripts->SetText(String::fromUtf8(kPagina)
                         .replace("%LIBRARY%", MapLibraryUrl + "&key=" + platform::PercentEncoded(MapApiKey))
                         .replace("%PORT%", QString::number(MapMessagePort)));
    if (MapBrowserFactory)
        WebBrowser = MapBrowserFactory(this);
    if (WebBrowser)
    {
        WebBrowser->Control()->SetParent(Panel1);
        WebBrowser->Control()->SetAlign(alClient);
    }
    OnShow = [this](TObject *s) { QlvDBEditFormShow(s); };
    OnActivate = [this](TObject *s) { QlvDBEditFormActivate(s); };
}

TGoogleMap::~TGoogleMap()
{
    // Several windows can exist at once, since the locality card makes its own for one question.
    // Only the window the global points to may clear it.
    if (GoogleMap == this)
        GoogleMap = nullptr;
    CommandList.clear();
}

void TGoogleMap::SetHasRightPanel(bool Value)
{
    FHasRightPanel = Value;
    // Half of the window's width at the time of the call: 450 of the initial 900. A later resize
    // does not recompute it here.
    SuplimPanel->SetWidth(Value ? Width() / 2 : 0);
}

// A script is run only if the browser is ready; otherwise it is dropped, not kept for later. Work
// that may come too early belongs in AddCommand. The memo, when there is one, records the script
// either way.
void TGoogleMap::HTMLWindow2_execScript(const String &S, const String &)
{
    if (WebBrowser && WebBrowser->Ready())
        WebBrowser->Exec(S);
    if (Memo)
        Memo->Lines()->Add(S);
}

// An empty id removes every marker and the route with them, so a caller must not pass an empty id
// to mean nothing. With an id, the page removes the last marker carrying it and recalculates the
// route.
void TGoogleMap::DeleteMarker(const String &aID)
{
    HTMLWindow2_execScript(aID.isEmpty() ? String("deleteAllMarkers()") : "deleteMarkerByID(" + JsString(aID) + ")");
}

// An empty id takes the drawn route off the map and leaves the markers. With an id, the page hides
// that marker, drops it from the route and calculates the rest again.
void TGoogleMap::DeleteRoute(const String &aID)
{
    HTMLWindow2_execScript(aID.isEmpty() ? String("deleteAllRoute()") : "deleteRouteByID(" + JsString(aID) + ")");
}

// Way is the inside of a script array: 3,5,8 becomes DoRoute([3,5,8]). The page skips ids it has
// no marker for, and with fewer than two points left it calculates no route.
void TGoogleMap::DoRoute(const String &Way)
{
    if (!Way.isEmpty())
        HTMLWindow2_execScript("DoRoute([" + Way + "])");
}

void TGoogleMap::SetEditable(bool Editare) { HTMLWindow2_execScript(Editare ? "setEditable()" : "unsetEditable()"); }

// Only lengthens the page's list of route points; it does not draw the route again.
void TGoogleMap::AddWaypoint(const String &aID) { HTMLWindow2_execScript("addWaypoint(" + JsString(aID) + ")"); }

void TGoogleMap::ZoomMap(int32_t Zoom, double Lat, double Long)
{
    // For example zoomMap(17,45.65,25.6). The page ignores the call until its map has been
    // initialized.
    HTMLWindow2_execScript(QStringLiteral("zoomMap(%1,%2,%3)").arg(Zoom).arg(MapCoord(Lat), MapCoord(Long)));
}

// aTraseu decides what a click does: with -1 the page opens the info window itself, with another
// value it posts the click to the program. Double and right clicks are always posted. An empty
// aCod makes the page use the marker's position in its list as its id.
void TGoogleMap::MarcheazaCoordonata(double Lat, double Long, const String &aImgName, const String &aName,
                                     const String &aInfo, const String &aCod, const String &aTraseu)
{
    // the image names a variable of the page: only its three names pass
    const String img = aImgName == "image2" || aImgName == "image3" ? aImgName : String("image");
    String nume = aName, info = aInfo;
    // Apostrophes in the shown texts become backticks, while aCod is left unchanged because later
    // calls must find the marker by the same id.
    nume.replace(u'\'', u'`');
    info.replace(u'\'', u'`');
    HTMLWindow2_execScript("GotoLatLng(" + MapCoord(Lat) + "," + MapCoord(Long) + "," + img + "," + JsString(nume) + "," +
                           JsString(info) + "," + JsString(aCod) + "," + JsString(aTraseu) + ")");
}

// Lets the page geocode the address, centre on it at zoom 17 and put a marker there. Line breaks
// become blanks, so an address typed on several lines is searched as one.
void TGoogleMap::GoToAdresa(const String &adresa)
{
    String a = adresa.trimmed();
    a.replace(u'\r', u' ').replace(u'\n', u' ');
    HTMLWindow2_execScript("codeAddress(" + JsString(a) + ")");
}

// What it switches is the traffic layer of the map.
void TGoogleMap::AfiseazaAutostrazi(bool how) { HTMLWindow2_execScript(how ? "TrafficOn()" : "TrafficOff()"); }

// What it switches is the Street View control, not the drawing of streets.
void TGoogleMap::AfiseazaStrazi(bool how) { HTMLWindow2_execScript(how ? "StreetViewOn()" : "StreetViewOff()"); }

// Sets the start position in the page text, starts the browser, waits for it and loads the page.
// The position must be written first, because the page reads it while loading. If the browser is
// not ready in time the page is not loaded, but the timer is still started.
void TGoogleMap::InitMap(double IniLat, double iniLong)
{
    ReplaceLine(Scripts.get(), "var inilat", "var inilat = " + MapCoord(IniLat) + ";");
    ReplaceLine(Scripts.get(), "var inilong", "var inilong = " + MapCoord(iniLong) + ";");
    // The wait below processes window messages, so an enabled timer could run queued commands in
    // the middle of the start.
    Procesare->SetEnabled(false);
    try
    {
        if (WebBrowser)
        {
            WebBrowser->Start();
            const std::time_t start = std::time(nullptr);
            // Whole seconds are compared, so the wait ends after roughly nine to ten seconds.
            while (!WebBrowser->Ready() && std::time(nullptr) - start < 10)
            {
                // Keeps the program responding during the wait; the short sleep stops the loop
                // from using a full processor core.
                Application->ProcessMessages();
                Sleep(1);
            }
            if (WebBrowser->Ready())
                WebBrowser->LoadPage(Scripts->Text());
        }
    }
    catch (...)
    {
        // The timer is turned on again after a failure too, before the exception goes on to the
        // caller.
        Procesare->SetEnabled(true);
        throw;
    }
    Procesare->SetEnabled(true);
}

// Takes ownership: the command must come from new, and the caller must not delete it.
void TGoogleMap::AddCommand(TGoogleMapCommand *aCmd) { CommandList.emplace_back(aCmd); }

void TGoogleMap::ProceseazaComenzi()
{
    // commands queued while these run wait for the next pass
    std::vector<std::unique_ptr<TGoogleMapCommand>> lista;
    // After the swap the commands belong to the local list, so those left over are freed even if
    // one of them throws.
    lista.swap(CommandList);
    for (auto &c : lista)
    {
        switch (c->FCommandType)
        {
        case gp_GoToAddress:
            GoToAdresa(c->Adresa);
            // The pause follows address searches only and blocks the calling thread: ten addresses
            // add ten times PauzaAdresaMs.
            Sleep(uint32_t(PauzaAdresaMs));
            break;
        // MarkerName chooses the image and Name is the title. The number in Traseu is passed as
        // text, so -1 arrives as the -1 that the page tests for.
        case gp_MarkCoord:
            MarcheazaCoordonata(c->Latitudine, c->Longitudine, c->MarkerName, c->Name, c->Info, c->Cod,
                                IntToStr(int64_t(c->Traseu)));
            break;
        case gp_ZoomMap: ZoomMap(c->Zoom, c->Latitudine, c->Longitudine); break;
        // A command with an empty Cod clears all markers, as DeleteMarker does.
        case gp_DelMarker: DeleteMarker(c->Cod); break;
        case gp_none: break;
        }
        c.reset();
    }
}

// Asks the geocoding service directly, so the window need not be shown. The outputs are cleared
// first; on failure it returns false with a text in MesajEroare, and DepasireLimita tells a
// used-up quota from other refusals.
bool TGoogleMap::GetPositionByAddress(const String &Strada, const String &Numar, const String &Bloc,
                                      const String &Localitate, const String &SimbolJudet, const String &SimbolTara,
                                      double &Lat, double &Long, bool &DepasireLimita, String &MesajEroare)
{
    Lat = 0;
    Long = 0;
    DepasireLimita = false;
    MesajEroare.clear();
    String key;
    // The constants object may be missing, and so may the constant.
    if (KConst)
        if (TConstObj *c = KConst->GetConstObj("GeoCodeKey", true))
            key = c->AsString();
    // every part is percent-encoded; the commas between them separate the parts
    String url = MapGeocodeUrl + "?address=" + platform::PercentEncoded(Strada);
    // Empty parts are left out together with their comma. Strada always comes first, without one.
    for (const String &p : {Numar, Bloc, Localitate, SimbolJudet, SimbolTara})
        if (!p.isEmpty())
            url += "," + platform::PercentEncoded(p);
    url += "&key=" + platform::PercentEncoded(key);
    try
    {
        platform::HttpClient http;
        http.ContentType = "text/xml; charset=utf-8";
        http.AcceptCharset = "utf-8";
        const platform::HttpResponse r = http.Get(url);
        platform::XmlDocument doc;
        doc.LoadFromText(r.Body);
        const platform::XmlNode root = doc.DocumentElement();
        const String status = root.FindChild("status").Text().trimmed();
        if (status.toUpper() != "OK")
        {
            DepasireLimita = status.toUpper() == "OVER_QUERY_LIMIT";
            // The service's own explanation is preferred. Without one the status itself is the
            // message, for example ZERO_RESULTS.
            MesajEroare = root.FindChild("error_message").Text().trimmed();
            if (MesajEroare.isEmpty())
                MesajEroare = status;
            return false;
        }
        const platform::XmlNode loc = root.FindChild("result").FindChild("geometry").FindChild("location");
        auto num = [](const platform::XmlNode &n) {
            String t = n.Text().trimmed();
            // The reply uses a decimal point, but StrToFloatDef expects the local separator: with
            // a comma locale 45.65 is read as 45,65. Text that is not a number gives 0.
            t.replace(u'.', FormatSettings().DecimalSeparator);
            return StrToFloatDef(t, 0);
        };
        Lat = num(loc.FindChild("lat"));
        Long = num(loc.FindChild("lng"));
        return true;
    }
    catch (const std::exception &e)
    {
        // the caller shows the message: a transport failure says what failed
        if (MesajEroare.isEmpty())
            MesajEroare = String::fromUtf8(e.what());
        return false;
    }
}

// Must be called before InitMap loads the page, since it changes only the stored text. The page
// sends the token back with each message it posts.
void TGoogleMap::SetPostToken(const String &Token)
{
    ReplaceLine(Scripts.get(), "var posttoken", "var posttoken = " + JsString(Token) + ";");
}

void TGoogleMap::QlvDBEditFormShow(TObject *) { SetCaption(String()); }

// Activation comes again whenever the window regains focus, so the map is started only the first
// time.
void TGoogleMap::QlvDBEditFormActivate(TObject *)
{
    if (isActive)
        return;
    // Set before InitMap, because its wait processes messages and a second activation could
    // otherwise start the map again.
    isActive = true;
    InitMap(kIniLat, kIniLong);
}

// While the browser is missing, hidden or not ready, a tick does nothing and the commands stay
// queued.
void TGoogleMap::ProcesareTimer(TObject *)
{
    if (!ComandaProcesata && WebBrowser && WebBrowser->Control()->Visible() && WebBrowser->Ready())
    {
        ComandaProcesata = true;
        ProceseazaComenzi();
    }
}

// One check box drives both the traffic layer and the Street View control.
void TGoogleMap::ChkDrumuriAfterChange(TObject *)
{
    AfiseazaAutostrazi(ChkDrumuri->Checked());
    AfiseazaStrazi(ChkDrumuri->Checked());
}
