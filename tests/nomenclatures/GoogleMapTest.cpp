// The map window against a stand-in page in the real browser control (the map service needs the internet):
// the scripts it runs, their quoting, the command queue; and the geocoding against a loopback stand-in.
#include "nomenclatures/GoogleMaps.h"
#include "nomenclatures/MapBrowserWeb.h"

#include "platform/os/HttpServer.h"
#include "platform/rtl/Classes.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Every page function the window calls, recording its arguments.
const char *const kStub = R"(<html><head><script>
var inilat = 0;
var inilong = 0;
var calls = [];
function rec(n, a) { calls.push(n + '|' + Array.prototype.slice.call(a).join('|')); }
function GotoLatLng() { rec('GotoLatLng', arguments); }
function codeAddress() { rec('codeAddress', arguments); }
function zoomMap() { rec('zoomMap', arguments); }
function deleteAllMarkers() { rec('deleteAllMarkers', arguments); }
var image = 'blue', image2 = 'green', image3 = 'orange';
</script></head><body>stub</body></html>)";

// Reads back what the page recorded: one line per call, the function name and its arguments
// separated by bars, so a call without arguments ends in a bare bar. The cast is unchecked, so
// InstallWebMapBrowser has to run before the form is created.
String Calls(TGoogleMap *m)
{
    return static_cast<TWebMapBrowser *>(m->WebBrowser.get())->Browser()->EvaluateScript("calls.join('\\n')");
}
} // namespace

TEST(GoogleMap, ScriptsReachThePageQuotedAndQueuedCommandsRunInOrder)
{
    platform::testing::Harness h;
    InstallWebMapBrowser();
    std::unique_ptr<TGoogleMap> m(NewForm<TGoogleMap>(nullptr));
    auto *memo = new TMemo(m.get());
    m->Memo = memo;
    m->Scripts->SetText(kStub);
    m->Show();
    // The page text has to be set before this call, which writes the start coordinates over the
    // zeros of inilat and inilong. The next two checks look at the edited text and at the value
    // the loaded page really holds.
    m->InitMap(44.5, 26.125);
    EXPECT_TRUE(m->Scripts->Text().contains("var inilat = 44.5;"));
    EXPECT_EQ(static_cast<TWebMapBrowser *>(m->WebBrowser.get())->Browser()->EvaluateScript("String(inilong)"), "26.125");

    // apostrophes become backquotes; backslashes, line breaks and markup arrive as the text they are
    m->MarcheazaCoordonata(45.65040137, 25.5962, "image3", "O'Neil \\ <b>x</b>", "linia 1\nlinia 2", "12", "-1");
    // Outer blanks and the line break are trimmed, while the apostrophes inside an address stay as
    // they are, unlike those in a marker's text.
    m->GoToAdresa("  Str. 'Lunga' \\ 5\r\n ");
    // The tiny negative longitude must reach the page as plain 0, with neither a sign nor an
    // exponent.
    m->ZoomMap(10, 45.1, -0.000000001);
    // image3 arrives as orange, the value of the page's variable: the icon is passed as a script
    // name and not as a quoted string.
    EXPECT_EQ(Calls(m.get()), "GotoLatLng|45.65040137|25.5962|orange|O`Neil \\ <b>x</b>|linia 1\nlinia 2|12|-1\n"
                              "codeAddress|Str. 'Lunga' \\ 5\n"
                              "zoomMap|10|45.1|0");
    EXPECT_EQ(memo->Lines()->Count(), 3);

    // queued before the timer takes them: run once, in queue order
    static_cast<TWebMapBrowser *>(m->WebBrowser.get())->Browser()->EvaluateScript("calls = []; 1");
    // With no pause after an address, the two ticks below are enough to empty a queue of three
    // commands.
    m->PauzaAdresaMs = 0;
    auto *a = new TGoogleMapCommand;
    a->FCommandType = gp_GoToAddress;
    a->Adresa = "Brasov";
    m->AddCommand(a);
    // Only the name and the coordinates are set; the blue icon, the two empty texts and the final
    // 0 expected below come from the command's defaults.
    auto *k = new TGoogleMapCommand;
    k->FCommandType = gp_MarkCoord;
    k->Name = "M";
    k->Latitudine = 1;
    k->Longitudine = 2;
    m->AddCommand(k);
    auto *d = new TGoogleMapCommand;
    d->FCommandType = gp_DelMarker;
    m->AddCommand(d);
    // The ticks are called by hand, so the order does not depend on real time.
    m->ProcesareTimer(nullptr);
    m->ProcesareTimer(nullptr);
    EXPECT_TRUE(m->CommandList.empty());
    EXPECT_EQ(Calls(m.get()).toStdString(), "codeAddress|Brasov\nGotoLatLng|1|2|blue|M|||0\ndeleteAllMarkers|");
    // The factory is global and would otherwise stay installed for the tests that follow.
    MapBrowserFactory = nullptr;
}

TEST(GoogleMap, GeocodingEncodesEveryPartAndReportsTheQuota)
{
    platform::testing::Harness h;
    String target;
    std::string answer;
    // Both strings are captured by reference: the answer can be changed between requests without a
    // new server, and target holds the latest request.
    platform::LoopbackHttpServer server([&](const platform::HttpServerRequest &r) {
        target = r.Target;
        return platform::HttpServerResponse{200, "OK", {{"Content-Type", "text/xml"}}, answer};
    });
    const String old = MapGeocodeUrl;
    MapGeocodeUrl = server.BaseUrl() + "/maps/api/geocode/xml";
    std::unique_ptr<TGoogleMap> m(NewForm<TGoogleMap>(nullptr));
    double lat = 1, lng = 1;
    bool limita = false;
    String mesaj;

    answer = "<GeocodeResponse><status>OK</status><result><geometry><location><lat>45.6504</lat>"
             "<lng>25.59</lng></location></geometry></result></GeocodeResponse>";
    EXPECT_TRUE(m->GetPositionByAddress("Str. Mihai Viteazu", "12 A", "B 1", "Brasov", "BV", "RO", lat, lng, limita, mesaj))
        << mesaj.toStdString();
    // The commas that join the parts stay literal, while the blanks inside a part become %20.
    EXPECT_EQ(target, "/maps/api/geocode/xml?address=Str.%20Mihai%20Viteazu,12%20A,B%201,Brasov,BV,RO&key=");
    EXPECT_DOUBLE_EQ(lat, 45.6504);
    EXPECT_DOUBLE_EQ(lng, 25.59);
    EXPECT_FALSE(limita);

    // a parameter of its own cannot be slipped in through a part
    EXPECT_TRUE(m->GetPositionByAddress("A&key=x#", "", "", "", "", "", lat, lng, limita, mesaj));
    // Empty parts add no commas, and the reserved characters of the first part become %26, %3D and
    // %23.
    EXPECT_EQ(target, "/maps/api/geocode/xml?address=A%26key%3Dx%23&key=");

    answer = "<GeocodeResponse><status>OVER_QUERY_LIMIT</status><error_message>Prea multe cereri</error_message>"
             "</GeocodeResponse>";
    EXPECT_FALSE(m->GetPositionByAddress("X", "", "", "", "", "", lat, lng, limita, mesaj));
    EXPECT_TRUE(limita);
    EXPECT_EQ(mesaj, "Prea multe cereri");
    // The earlier successful lookup left 45.6504 here, so the zero shows that a failed lookup
    // overwrites the old position.
    EXPECT_EQ(lat, 0);
    answer = "<GeocodeResponse><status>ZERO_RESULTS</status></GeocodeResponse>";
    EXPECT_FALSE(m->GetPositionByAddress("X", "", "", "", "", "", lat, lng, limita, mesaj));
    EXPECT_FALSE(limita);
    // Without an error_message the status itself becomes the message, and the quota flag left true
    // by the previous answer is cleared.
    EXPECT_EQ(mesaj, "ZERO_RESULTS");
    answer = "not xml";
    // An answer that cannot be parsed gives a plain false, not an exception.
    EXPECT_FALSE(m->GetPositionByAddress("X", "", "", "", "", "", lat, lng, limita, mesaj));
    MapGeocodeUrl = old;
}
