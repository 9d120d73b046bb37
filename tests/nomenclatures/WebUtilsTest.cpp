// The tax office's lookup against a loopback stand-in of its service, and the parsing of its address lines.
#include "nomenclatures/WebUtils.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/HttpServer.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/JsonTree.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <mutex>
#include <vector>

using platform::HttpServerRequest;
using platform::HttpServerResponse;
using platform::JsonValue;

TEST(ParseAdresa, WorkedExamples)
{
    // The expected record is filled by position: town, county, street, the two number parts,
    // block, staircase, floor and flat.
    struct Case
    {
        const char *line;
        TAdresaRec want;
    };
    // The number splits at '-' or '/': "12-14" gives 12 and "14", "5/A" gives 5 and "A". "12A" is
    // not a number, so Numar1 stays 0 and the whole text goes to Numar2; the unfinished "7-"
    // leaves both empty. "STR." is dropped from the street, but "CALEA", "SOS." and "BLD." stay
    // part of it. A line without commas yields an empty record.
    const Case cases[] = {
        {"JUD. CLUJ, MUN. CLUJ-NAPOCA, STR. MEMORANDUMULUI, NR.28, BL. A, SC. 2, ET. 3, AP. 12",
         {"CLUJ-NAPOCA", "CLUJ", "MEMORANDUMULUI", 28, "", "A", "2", "3", "12"}},
        {"MUNICIPIUL BUCUREŞTI, SECTOR 1, CALEA VICTORIEI, NR. 12-14",
         {"BUCURESTI SECTORUL 1", "Bucuresti", "CALEA VICTORIEI", 12, "14", "", "", "", ""}},
        {"JUD. BISTRIŢA-NĂSĂUD, SAT X COM. Y, STR. Z, NR. 5/A", {"X", "BISTRITA NASAUD", "Z", 5, "A", "", "", "", ""}},
        {"JUD. BRASOV, LOC. X ORS. Y, SOS. DE CENTURA, NR. 12A",
         {"X", "BRASOV", "SOS. DE CENTURA", 0, "12A", "", "", "", ""}},
        // both markers: the cut falls before the first of them
        {"JUD. ALBA, LOC. SAT MARE MUN. Z ORS. Y, STR. A, NR. 7-", {"SAT MARE", "ALBA", "A", 0, "", "", "", "", ""}},
        {"JUD. ALBA, COM. LUPSA", {"LUPSA", "ALBA", "", 0, "", "", "", "", ""}},
        {"JUD. ALBA MUN. ALBA IULIA STR. X NR. 1", {}},
        {"SECTOR 3, ORS. ABRUD, , BLD. UNIRII", {"ABRUD", "", "BLD. UNIRII", 0, "", "", "", "", ""}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.line);
        const TAdresaRec a = ParseAdresa(QString::fromUtf8(c.line));
        EXPECT_EQ(a.Localitate, c.want.Localitate);
        EXPECT_EQ(a.Judet, c.want.Judet);
        EXPECT_EQ(a.Strada, c.want.Strada);
        EXPECT_EQ(a.Numar1, c.want.Numar1);
        EXPECT_EQ(a.Numar2, c.want.Numar2);
        EXPECT_EQ(a.Bloc, c.want.Bloc);
        EXPECT_EQ(a.Scara, c.want.Scara);
        EXPECT_EQ(a.Etaj, c.want.Etaj);
        EXPECT_EQ(a.Apart, c.want.Apart);
    }
}

TEST(ParseAdresa, DiacriticsEscapesAndVersions)
{
    // cedilla letters become plain, comma-below letters and the small o acute pass
    EXPECT_EQ(ReplaceDiacritice(QString::fromUtf8("ŞşŢţĂăÂâÎîÓ șȘțȚó")), QString::fromUtf8("SsTtAaAaIiO șȘțȚó"));
    EXPECT_EQ(EscapeValue(QString::fromUtf8("a\tb/c\\d\\\"e\u0103\x01")), "a\\tb\\/c\\\\d\\\"e\\u0103\\u0001");
    EXPECT_EQ(YMDtoDMY("2024-03-15"), "15.03.2024");
    EXPECT_EQ(VerAPI("https://host/PlatitorTvaRest/api/v7/ws/tva"), 7);
    // The version is read regardless of case and surrounding spaces; a segment without digits
    // gives 0.
    EXPECT_EQ(VerAPI("https://host/api/ V12 /ws"), 12);
    EXPECT_EQ(VerAPI("https://host/api/vx/ws/tva"), 0);
    const String def = AnafServiceUrl;
    // An address with version 6 is replaced by the default, as is an empty one, while version 8 is
    // kept.
    EXPECT_EQ(UrlServiciuAnaf("https://alt/api/v6/ws/tva"), def);
    EXPECT_EQ(UrlServiciuAnaf("https://alt/api/v8/ws/tva"), "https://alt/api/v8/ws/tva");
    EXPECT_EQ(UrlServiciuAnaf(""), def);
}

namespace
{
// The service's stand-in: answers every code of a request from a table; codes missing from it come back in
// neither list. Records the size of every request.
struct AnafStub
{
    struct Entry
    {
        String scp;      // "true", "false" or empty (no VAT object)
        String denumire; // empty: a found entry without a name
        String adresa;
        bool notFound = false;
    };
    std::map<String, Entry> entries;
    std::vector<int> requests;
    String rawPrefix; // written unescaped into every name: makes the answer unparseable as it stands
    // When set, it is returned word for word instead of the table's answer, after the request has
    // been counted.
    std::string fixedAnswer;
    // Answer holds it for its whole run, so overlapping requests cannot mix their entries in
    // requests.
    std::mutex m;

    HttpServerResponse Answer(const HttpServerRequest &r)
    {
        std::lock_guard<std::mutex> g(m);
        JsonValue body;
        platform::ParseJson(r.Body, body);
        // The body is an array with one element per code asked, so its length is the batch size.
        requests.push_back(int(body.Elements().size()));
        if (!fixedAnswer.empty())
            return HttpServerResponse{200, "OK", {{"Content-Type", "application/json"}}, fixedAnswer};
        JsonValue found = JsonValue::MakeArray(), notFound = JsonValue::MakeArray();
        for (const JsonValue &q : body.Elements())
        {
            // The table is searched by code alone, while the date is echoed from the request. Two
            // rows with one code and different dates therefore get answers that differ by date.
            const String cui = q.Member("cui").Text();
            auto it = entries.find(cui);
            if (it == entries.end())
                continue;
            JsonValue e = JsonValue::MakeObject();
            JsonValue gen = JsonValue::MakeObject();
            gen.Add("cui", JsonValue::MakeString(cui));
            gen.Add("data", q.Member("data"));
            gen.Add("denumire", JsonValue::MakeString(rawPrefix + it->second.denumire));
            gen.Add("adresa", JsonValue::MakeString(it->second.adresa));
            gen.Add("nrRegCom", JsonValue::MakeString("J40/" + cui));
            e.Add("date_generale", gen);
            if (!it->second.scp.isEmpty())
            {
                JsonValue tva = JsonValue::MakeObject();
                tva.Add("scpTVA", JsonValue::MakeString(it->second.scp));
                e.Add("inregistrare_scop_Tva", tva);
            }
            JsonValue split = JsonValue::MakeObject();
            // Codes ending in 1 get the split flag, so 1001 is expected with SplitTVA 1.
            split.Add("statusSplitTVA", JsonValue::MakeString(cui.endsWith('1') ? "true" : "false"));
            e.Add("inregistrare_SplitTVA", split);
            e.Add("mesaj", JsonValue::MakeString("ok " + q.Member("data").Text()));
            (it->second.notFound ? notFound : found).Append(e);
        }
        JsonValue a = JsonValue::MakeObject();
        a.Add("cod", JsonValue::MakeString("200"));
        a.Add("message", JsonValue::MakeString("SUCCESS"));
        a.Add("found", found);
        a.Add("notFound", notFound);
        std::string text = a.ToJson();
        // the raw control character the service sometimes sends: a real tab inside the string
        if (!rawPrefix.isEmpty())
            text = QString::fromStdString(text).replace("\\t", "\t").toStdString();
        return HttpServerResponse{200, "OK", {{"Content-Type", "application/json"}}, text};
    }
};

class AnafLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The handler calls into stub, which is declared before server and so outlives it when the
        // fixture is destroyed.
        server = std::make_unique<platform::LoopbackHttpServer>(
            [this](const HttpServerRequest &r) { return stub.Answer(r); });
        oldUrl = AnafServiceUrl;
        // Points the global address at the loopback server; TearDown puts the old one back for
        // other tests.
        AnafServiceUrl = server->BaseUrl() + "/PlatitorTvaRest/api/v7/ws/tva";
        clienti.reset(GetStructuraANAF());
    }
    void TearDown() override { AnafServiceUrl = oldUrl; }
    // Adds a row with Stare 0, not yet asked. The tests below see 2 on a row sent without a usable
    // answer and 1 once its request has been answered.
    void Add(const String &cui, TDateTime data)
    {
        clienti->Append();
        clienti->FieldByName("CUI")->SetAsString(cui);
        clienti->FieldByName("Data")->SetAsDateTime(data);
        clienti->FieldByName("Stare")->SetAsInteger(0);
        clienti->Post();
    }
    // Looks for code and date together, since one code may appear on several dates; the int casts
    // drop the time of day. On success the cursor stays on the row, which is where Val and Str
    // read.
    bool Go(const String &cui, TDateTime data)
    {
        for (clienti->First(); !clienti->Eof(); clienti->Next())
            if (clienti->FieldByName("CUI")->AsString() == cui &&
                int(clienti->FieldByName("Data")->AsDateTime()) == int(data))
                return true;
        return false;
    }
    int Val(const char *f) { return clienti->FieldByName(f)->AsInteger(); }
    String Str(const char *f) { return clienti->FieldByName(f)->AsString(); }

    AnafStub stub;
    std::unique_ptr<platform::LoopbackHttpServer> server;
    std::unique_ptr<TDataSet> clienti;
    String oldUrl;
    const TDateTime zi = EncodeDate(2024, 3, 15), alta = EncodeDate(2023, 1, 2);
};
} // namespace

TEST_F(AnafLookup, AsksInBatchesAndWritesEveryAnswer)
{
    // Codes 1000 to 1024, with the VAT flag true where i divides by 3, such as 1000 and 1024. Code
    // 1007 is added to the dataset but not to the stub.
    for (int i = 0; i < 25; ++i)
    {
        const String cui = QString::number(1000 + i);
        if (i != 7) // 1007: in neither list
            stub.entries[cui] = {i % 3 == 0 ? "true" : "false", "Firma " + cui,
                                 "JUD. CLUJ, MUN. CLUJ-NAPOCA, STR. MEMORANDUMULUI, NR.28, BL. A, SC. 2, ET. 3, AP. 12"};
        Add(cui, zi);
    }
    stub.entries["1002"].denumire.clear(); // found, VAT flag false, no name
    stub.entries["1003"].denumire.clear(); // found, VAT flag true, no name
    stub.entries["1004"].notFound = true;
    Add("1001", alta); // the same code on another date: a 26th row, in the third request
    // Starts as true so that the lookup has to clear it itself.
    bool eroare = true;
    String mesaj = "x";
    Check_is_Contribuabil(clienti.get(), eroare, mesaj);
    EXPECT_FALSE(eroare) << mesaj.toStdString();
    // The 26 rows go out ten at a time, leaving 6 for the last request.
    EXPECT_EQ(stub.requests, (std::vector<int>{10, 10, 6}));
    EXPECT_FALSE(clienti->Filtered());

    // 1 and 0 follow the VAT flag of a named entry. Without a name the result is -1 whatever the
    // flag, as for 1002 (false) and 1003 (true); so it is for 1004 in the notFound list and 1007
    // in neither. All of them still end in Stare 1.
    const struct
    {
        const char *cui;
        int contribuabil;
    } want[] = {{"1000", 1}, {"1001", 0}, {"1002", -1}, {"1003", -1}, {"1004", -1}, {"1007", -1}, {"1024", 1}};
    for (const auto &w : want)
    {
        SCOPED_TRACE(w.cui);
        ASSERT_TRUE(Go(w.cui, zi));
        EXPECT_EQ(Val("Stare"), 1);
        EXPECT_EQ(Val("Contribuabil"), w.contribuabil);
    }
    ASSERT_TRUE(Go("1001", zi));
    EXPECT_EQ(Str("denumire"), "Firma 1001");
    EXPECT_EQ(Str("NrRegCom"), "J40/1001");
    EXPECT_EQ(Val("SplitTVA"), 1);
    EXPECT_EQ(Str("Mesaj"), "ok 2024-03-15");
    EXPECT_EQ(Str("Localitate"), "CLUJ-NAPOCA");
    EXPECT_EQ(Str("Strada"), "MEMORANDUMULUI");
    EXPECT_EQ(Val("Numar1"), 28);
    EXPECT_EQ(Str("Apart"), "12");
    // the entry of the other date found its own row
    ASSERT_TRUE(Go("1001", alta));
    EXPECT_EQ(Str("Mesaj"), "ok 2023-01-02");
    EXPECT_EQ(Val("Stare"), 1);
    ASSERT_TRUE(Go("1007", zi));
    EXPECT_EQ(Str("denumire"), "");
}

TEST_F(AnafLookup, RawControlCharactersParseAfterEscaping)
{
    stub.entries["2001"] = {"true", "ALFA SRL", "JUD. ALBA, COM. LUPSA"};
    // A raw tab is not allowed inside a JSON string, so the answer cannot be parsed until it is
    // escaped. The name must still come back with its tab and its Ă intact.
    stub.rawPrefix = QString::fromUtf8("\tĂ ");
    Add("2001", zi);
    bool eroare = true;
    String mesaj;
    Check_is_Contribuabil(clienti.get(), eroare, mesaj);
    EXPECT_FALSE(eroare) << mesaj.toStdString();
    ASSERT_TRUE(Go("2001", zi));
    EXPECT_EQ(Val("Contribuabil"), 1);
    EXPECT_EQ(Str("denumire"), QString::fromUtf8("\tĂ ALFA SRL"));
    EXPECT_EQ(Str("Localitate"), "LUPSA");
}

TEST_F(AnafLookup, FailuresEndTheLookupWithTheirMessage)
{
    // a refused answer: the error and the service's code and message; the rows sent stay in state 2
    stub.fixedAnswer = R"({"cod":"404","message":"NOT FOUND"})";
    // Twelve rows make two batches. The refusal of the first ends the lookup, so 3000 stays in
    // state 2, while 3011 was never sent and keeps 0.
    for (int i = 0; i < 12; ++i)
        Add(QString::number(3000 + i), zi);
    bool eroare = false;
    String mesaj;
    Check_is_Contribuabil(clienti.get(), eroare, mesaj);
    EXPECT_TRUE(eroare);
    EXPECT_EQ(mesaj, "Eroare la conectarea la serviciul ANAF\r\r404 NOT FOUND");
    EXPECT_EQ(stub.requests, std::vector<int>{10});
    ASSERT_TRUE(Go("3000", zi));
    EXPECT_EQ(Val("Stare"), 2);
    ASSERT_TRUE(Go("3011", zi));
    EXPECT_EQ(Val("Stare"), 0);

    // no service at all
    server.reset();
    eroare = false;
    Check_is_Contribuabil(clienti.get(), eroare, mesaj);
    EXPECT_TRUE(eroare);
    EXPECT_TRUE(mesaj.startsWith("Eroare la conectarea la serviciul ANAF\r\r")) << mesaj.toStdString();
    EXPECT_FALSE(mesaj.contains('\n'));
}

TEST_F(AnafLookup, EmptyDatasetsAndMissingColumns)
{
    // With no rows there is nothing to ask: both outputs keep the caller's values and no request
    // is sent.
    bool eroare = true;
    String mesaj = "al apelantului";
    Check_is_Contribuabil(clienti.get(), eroare, mesaj);
    EXPECT_TRUE(eroare);
    EXPECT_EQ(mesaj, "al apelantului");
    EXPECT_TRUE(stub.requests.empty());

    // a dataset of the caller's own without the state column
    TMemTable t;
    // The column names differ in case from the CUI and Data used above, and the error names Stare
    // alone. The check comes before any request.
    t.FieldDefs().Add("cui", ftBCD);
    t.FieldDefs().Add("DATA", ftDate);
    t.CreateDataSet();
    t.Append();
    t.FieldByName("cui")->SetAsString("1");
    t.Post();
    eroare = false;
    Check_is_Contribuabil(&t, eroare, mesaj);
    EXPECT_TRUE(eroare);
    EXPECT_EQ(mesaj, "Eroare programare - nu gasesc coloana Stare ");
    EXPECT_TRUE(stub.requests.empty());
}
