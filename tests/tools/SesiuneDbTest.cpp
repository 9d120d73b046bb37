// Over the sandbox: the log-on steps (templates, payment modes, version check, list jobs), the reference-data
// archive loaded into the working tables, and text messages through a loopback relay.
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvLabels.h"
#include "framework/text/MlText.h"
#include "framework/text/TextModule.h"
#include "framework/text/TextModules.h"
#include "framework/utils/QlvCtrl32Tools.h"
#include "framework/utils/WinOpenDlg.h"
#include "lists/Lista.h"
#include "lists/ListeFP.h"
#include "platform/os/HttpServer.h"
#include "platform/os/Zip.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"

#include <atomic>
#include <mutex>

namespace
{
using namespace doctests;

// ---- log-on steps ----

TEST_F(DocTests, TemplatesFillTheSessionTableWithTheirNamesBound)
{
    // The descriptors come from the templates of Ml0; a translated name may hold a quote.
    TmlText *t3 = FindTextModule("Ml0")->FindTemplate("mlM003");
    TmlText *t7 = FindTextModule("Ml0")->FindTemplate("mlM007");
    const String old3 = t3->Text(), old7 = t7->Text();
    // A template's three lines become, in order, the prefix, the short name and the long name of
    // the row whose number is in the template's name: mlM003 fills codmacheta 3.
    t3->SetText("NIR\r\nNota rec.\r\nNota de receptie");
    t7->SetText("AVZ\r\nAviz d'insot.\r\nAviz de insotire l'marfii");
    SetMacheteInfoOnServer(nullptr);
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_machete"), "109");
    // The apostrophe would end the literal if the name were pasted into the SQL text; it arrives
    // whole because it travels as a parameter.
    EXPECT_EQ(Val("SELECT numeext FROM tmp_machete WHERE codmacheta = 7"), "Aviz de insotire l'marfii");
    EXPECT_EQ(Val("SELECT prefix || '/' || numepresc FROM tmp_machete WHERE codmacheta = 3"), "NIR/Nota rec.");
    // The second run gets an explicit connection and meets a filled table: without emptying it
    // first, the count would be 218 instead of 109.
    SetMacheteInfoOnServer(a);
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_machete"), "109") << "emptied first";
    // The connection belongs to the caller, so no transaction may be left open on it.
    EXPECT_FALSE(a->InTransaction());
    // The templates live in the shared text module, so their old texts are put back for whatever
    // runs later in this process.
    t3->SetText(old3);
    t7->SetText(old7);
    ResetConfigTable();
}

TEST_F(DocTests, PaymentModesOfTheUserReplaceTrimOrExtendEachKindsList)
{
    // Freeing and rebuilding the lists brings back the built-in names, so the user's rows are
    // applied to a known start.
    ElibereazaModuriPlataCase();
    SetModuriPlataCase();
    // Kind 1 holds 14 names; position 20 does not exist.
    Exec("INSERT INTO tipuriplati (tipcasa, tipplata, denplata) VALUES (0, 4, 'Tichete'), (0, 5, 'Voucher'), "
         "(1, 20, 'Departe'), (10, 2, 'Card')");
    SetModuriPlataDefinitedeUser(nullptr);
    // Each kind's names hang as a string list on the entry with that index in ModuriPlataCase;
    // they are joined with commas so that one comparison covers names, order and count.
    auto lista = [](int tip)
    {
        auto *l = static_cast<TStringList *>(ModuriPlataCase->Objects(tip));
        QStringList s;
        for (int i = 0; i < l->Count(); ++i)
            s << l->Strings(i);
        return s.join(",");
    };
    // The built-in list has four names at positions 0 to 3, so the rows for positions 4 and 5
    // extend it to six.
    EXPECT_EQ(lista(Nedefinita), "Cash,CEC,Card,Bon Valoric,Tichete,Voucher") << "positions 1-3 never replace";
    // The built-in list is just Cash; the single row at position 2 extends it to three names, with
    // Numerar filling position 1 in between.
    EXPECT_EQ(lista(PosuriAnzi), "Cash,Numerar,Card");
    EXPECT_TRUE(lista(Sapel).startsWith("Cash,Numerar,Card,BonValoric,Mod plata 01"));
    // Thirteen commas mean fourteen names, so the row for position 20 added nothing.
    EXPECT_EQ(lista(Sapel).count(','), 13) << "beyond the list: ignored";
    EXPECT_EQ(lista(Activa), "Cash,Tichete,ActivaPY2,ActivaPY3");

    // With no user rows the rebuilt lists must keep their built-in names, which also shows that
    // nothing from the first half is left behind.
    Exec("DELETE FROM tipuriplati");
    ElibereazaModuriPlataCase();
    SetModuriPlataCase();
    SetModuriPlataDefinitedeUser(nullptr);
    EXPECT_EQ(lista(Nedefinita), "Cash,CEC,Card,Bon Valoric");
    EXPECT_EQ(lista(PosuriAnzi), "Cash");
}

TEST_F(DocTests, VersionIsComparedAtThreeDecimalsAndTheLabelsBlinkOnADifference)
{
    TQlvActiveLabel e(nullptr), l(nullptr);
    struct Caz
    {
        const char *versiune;
        bool ok;
    };
    // The program's version is 23.091: 23.0914 rounds to it and matches, while 23.092 and 23.09
    // (that is, 23.090) do not. Matches and differences alternate, so each call must also undo the
    // label state left by the one before.
    const Caz cazuri[] = {{"23.0914", true}, {"23.092", false}, {"23.091", true}, {"23.09", false}};
    for (const Caz &c : cazuri)
    {
        Exec(String("UPDATE version SET version = ") + c.versiune);
        CheckQlvVersion(&e, &l);
        EXPECT_EQ(Versiune_OK, c.ok) << c.versiune;
        EXPECT_EQ(e.Visible(), !c.ok) << c.versiune;
        EXPECT_EQ(l.BlinkingEnabled(), !c.ok) << c.versiune;
    }
    // The last case left 23.09 in the table, and FirmaVersion holds that value without losing its
    // decimals.
    EXPECT_DOUBLE_EQ(FirmaVersion, 23.09) << "a version with decimals is kept whole";

    Exec("DELETE FROM version");
    Mesaj m;
    // The message box opens inside the call below, so its answer has to be registered beforehand.
    ExpectMessage(m);
    // The first label may be absent; the second must still be shown when the company has no
    // version row.
    CheckQlvVersion(nullptr, &l);
    EXPECT_FALSE(Versiune_OK);
    EXPECT_EQ(FirmaVersion, 0);
    EXPECT_EQ(m.text, Shown("Firma pe care lucrezi nu are informatii privind versiunea"));
    EXPECT_TRUE(l.Visible());
}

TEST_F(DocTests, AskedByTheServerTheListJobsAreRefreshedAndTheFlagReset)
{
    // A 0 in this table is the server's request for a refresh. Reading the company version also
    // serves that request, so the flag is checked after a call that seems only to return a number.
    Exec("INSERT INTO joblisteok (ok) VALUES (0)");
    EXPECT_DOUBLE_EQ(GetFirmaVersion(), 23.091);
    EXPECT_EQ(Val("SELECT ok FROM joblisteok"), "1") << "no job of type 0: the flag is reset all the same";
    EXPECT_FALSE(isActualizJobsFields);

    Exec("INSERT INTO jobliste (codjob, tipjob) VALUES (1, 0), (2, 1)");
    Exec("INSERT INTO jobliste1 (codjob1, codjob, listaid, listaver) VALUES (11, 1, 305, 2), (12, 2, 306, 0)");
    Exec("UPDATE joblisteok SET ok = 0");
    // a list the dispatcher does not know keeps the flag for the next refresh
    ActualizJobsFields(11);
    // The code of the line handled last stays in this global after the call, while SetParamJob
    // must be back to false.
    EXPECT_EQ(aCodJob1, 11);
    EXPECT_FALSE(SetParamJob);
    EXPECT_EQ(Val("SELECT ok FROM joblisteok"), "0");

    TQlvListeFP::Register(305, [](TQlvLista *l) { l->AddField("DENUMIRE", "Denumire", ftString, 50, {ctStandard}); });
    ActualizJobsFields(11);
    TQlvListeFP::Unregister(305);
    EXPECT_EQ(Val("SELECT ok FROM joblisteok"), "1");
    // its field and the eight service columns
    EXPECT_EQ(Val("SELECT count(*) FROM listcols WHERE codjob1 = 11"), "9");
}

// ---- the reference-data archive ----

class Vevoza : public DocTests
{
protected:
    // The first folder holds the archive a test builds and carries the test's name; the second is
    // the fixed scratch folder beside the program where the import unpacks.
    String dir, manevra;
    void SetUp() override
    {
        DocTests::SetUp();
        dir = ExtractFilePath(Application->ExeName()) + "vevoza_" +
              String(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "/";
        manevra = ExtractFilePath(Application->ExeName()) + "Manevra/";
        ForceDirectories(dir);
    }
    void TearDown() override
    {
        DropFolder(dir);
        DocTests::TearDown();
    }
    // Builds the archive to import and returns its path. Empty info text leaves the info entry out
    // altogether, which is how a test gets an archive without a version. The file name is the same
    // on each call and fits the filter of the open dialog.
    String Arhiva(const String &Info, const std::vector<std::pair<String, std::string>> &Fisiere)
    {
        const String f = dir + "PGVevoza.zip";
        platform::ZipWriter z(f);
        if (!Info.isEmpty())
            z.AddData("___Info___.dat", Info.toStdString());
        for (const auto &[nume, date] : Fisiere)
            z.AddData(nume, date);
        // The archive must be closed before the import reads it, since a zip keeps its directory
        // at the end of the file.
        z.Close();
        return f;
    }
    // Registers the answer to the next open dialog, so it must run before the import that shows
    // it. The lambda keeps its own copy of the path because it runs after this method has
    // returned.
    void Alege(const String &Fisier)
    {
        h.ExpectCommonDialog(
            [=](TCommonDialog &d)
            {
                auto &o = dynamic_cast<TOpenDialog &>(d);
                EXPECT_EQ(o.Filter(), "VEVOZA  |PGVevoza*.zip");
                o.SetFileName(Fisier);
                return true;
            });
    }
    // Wraps the given column elements as an export with a single row, the form in which the import
    // reads each table.
    static std::string Rand(const char *Tabel, const std::string &Coloane)
    {
        (void)Tabel;
        return "<?xml version=\"1.0\"?><ROWSET><ROW>" + Coloane + "</ROW></ROWSET>";
    }
    // The rows form a chain: constant 71 belongs to category 70, month 72 to constant 71, and the
    // value to month 72. The files stand in loading order, and another test removes one by its
    // position, so the order matters.
    std::vector<std::pair<String, std::string>> Constante()
    {
        return {{"Date/CATEGCONST.XML", Rand("", "<CODCATEG>70</CODCATEG><DENUMIRE>Categorie</DENUMIRE>")},
                {"Date/CONST1.XML", Rand("", "<CODCONST1>71</CODCONST1><CODCATEG>70</CODCATEG><SIMBOL>S71</SIMBOL>")},
                {"Date/CONSTLUNA.XML",
                 Rand("", "<CODCONSTLUNA>72</CODCONSTLUNA><CODCONST1>71</CODCONST1><ANSTART>2024</ANSTART>"
                          "<LUNASTART>1</LUNASTART>")},
                {"Date/CONSTVALPOS.XML", Rand("", "<COD>73</COD><IDX>1</IDX>")},
                {"Date/CONSTVAL.XML", Rand("", "<VALOARE>Sinaia \xC8\x99i Bra\xC8\x99ov</VALOARE>"
                                               "<CODCONSTLUNA>72</CODCONSTLUNA>")}};
    }
    // Puts the five row counts side by side in loading order, one digit per table: "11111" means
    // one row in each, "11000" that only the first two were loaded. This reads clearly only while
    // each count stays below ten.
    String Incarcate()
    {
        return Val("SELECT concat((SELECT count(*) FROM tmp_categconst), (SELECT count(*) FROM tmp_const1), "
                   "(SELECT count(*) FROM tmp_constluna), (SELECT count(*) FROM tmp_constvalpos), "
                   "(SELECT count(*) FROM tmp_constval))");
    }
};

TEST_F(Vevoza, ConstantsLoadInTheOrderOfTheTableAndTheScratchFolderGoes)
{
    // The version line need not be the first in the info file, and its decimal separator is a
    // comma.
    Alege(Arhiva("Arhiva de referinta\r\nVERSIUNE: 23,091\r\n", Constante()));
    EXPECT_TRUE(ImportDateDinVevoza("CONSTANTE"));
    EXPECT_EQ(Incarcate(), "11111");
    EXPECT_EQ(Val("SELECT valoare FROM tmp_constval"), "Sinaia \u0219i Bra\u0219ov") << "UTF-8 without a mark";
    EXPECT_FALSE(DirectoryExists(manevra));

    Alege(Arhiva("VERSIUNE: 23,091", Constante()));
    EXPECT_TRUE(ImportDateDinVevoza("NIMIC")) << "a kind without rows loads nothing";

    // Not valid UTF-8: read as windows-1250.
    Alege(Arhiva("VERSIUNE: 23,091",
                 {{"Date/ALERTE_DEF.XML", "<ROWSET><ROW><CODALERTA>5</CODALERTA><DENUMIRE>Stoc sc\xE3zut "
                                          "\xBAi \xFEint\xE3</DENUMIRE></ROW></ROWSET>"}}));
    EXPECT_TRUE(ImportDateDinVevoza("ALERTE"));
    // The single bytes 0xBA and 0xFE become the cedilla letters U+015F and U+0163 that
    // windows-1250 has, not the comma-below forms of the UTF-8 case above.
    EXPECT_EQ(Val("SELECT denumire FROM tmp_alerte_def WHERE codalerta = 5"),
              "Stoc sc\u0103zut \u015Fi \u0163int\u0103");
}

TEST_F(Vevoza, AMissingThirdFileLeavesTheFirstTwoLoaded)
{
    auto f = Constante();
    // Index 2 is CONSTLUNA; the two files after it stay in the archive.
    f.erase(f.begin() + 2);
    Alege(Arhiva("VERSIUNE: 23,091", f));
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(ImportDateDinVevoza("CONSTANTE"));
    EXPECT_EQ(m.text, Shown("Nu gasesc fisierele necesare"));
    // The import stops at the first missing file and does not take back what it has loaded: the
    // last two tables stay empty although their files are there.
    EXPECT_EQ(Incarcate(), "11000");
    EXPECT_FALSE(DirectoryExists(manevra));
}

TEST_F(Vevoza, ArchivesOfAnotherVersionOrWithoutOneOrLeavingTheFolderAreRefused)
{
    struct Caz
    {
        const char *nume;
        String info;
        std::vector<std::pair<String, std::string>> extra;
        const char *mesaj; // null: refused silently
    };
    // The version must agree to the last decimal (23,09 is not 23,091), and its keyword is matched
    // by letter case. The two entries whose paths lead outside the scratch folder are refused
    // without a message.
    const Caz cazuri[] = {
        {"another version",
         "VERSIUNE: 23,09",
         {},
         "Versiunea executabilului nu coincide cu cea arhivei VEVOZA.ZIP ! # Nu pot actualiza constantele !"},
        {"no version line", "versiune: 23,091", {}, "Arhiva nu este valida !!! Nu pot detecta versiunea"},
        {"no info file", String(), {}, "Arhiva nu este valida !!! Nu pot detecta versiunea"},
        {"an entry climbing out", "VERSIUNE: 23,091", {{"Date/../../evadat.txt", "x"}}, nullptr},
        {"an absolute entry", "VERSIUNE: 23,091", {{"/tmp/evadat.txt", "x"}}, nullptr},
    };
    for (const Caz &c : cazuri)
    {
        // The unwanted entries come after five good files, so an import that unpacked or loaded as
        // it went would already have left traces by the time it met them.
        auto f = Constante();
        f.insert(f.end(), c.extra.begin(), c.extra.end());
        Alege(Arhiva(c.info, f));
        Mesaj m;
        if (c.mesaj)
            ExpectMessage(m);
        EXPECT_FALSE(ImportDateDinVevoza("CONSTANTE")) << c.nume;
        if (c.mesaj)
        {
            EXPECT_EQ(m.text, Shown(c.mesaj)) << c.nume;
        }
        EXPECT_EQ(Incarcate(), "00000") << c.nume;
    }
    // From the scratch folder, "Date/../../evadat.txt" leads up to the program's own folder, so
    // this is where the file would have landed.
    EXPECT_FALSE(FileExists(ExtractFilePath(Application->ExeName()) + "evadat.txt"));
    EXPECT_FALSE(FileExists(manevra + "Date/CONST1.XML")) << "a refused archive writes nothing";
    // No check above asks whether the folder itself is gone, so it is dropped here to give later
    // tests a clean start.
    DropFolder(manevra);
}

TEST_F(Vevoza, WithoutTheLoadFunctionNothingIsAsked)
{
    // No dialog answer is registered in this test: the import has to notice the missing database
    // function before it asks for a file.
    Superuser("DROP FUNCTION demo.incarca_xml");
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(ImportDateDinVevoza("ALERTE"));
    EXPECT_EQ(m.text, Shown("Nu gasesc procedura INCARCA_XML! Este necesara o verificare de structuri!"));
}

// ---- text messages through the relay ----

class Sms : public DocTests
{
protected:
    // One request as the relay received it: the path it was sent to and its raw body.
    struct Cerere
    {
        String target;
        std::string body;
    };
    // Held by the relay's handler while it records a request and reads the answer to give.
    std::mutex mu;
    std::vector<Cerere> cereri;
    // The body sent back for each request; a test may change it between two sends.
    std::string raspuns = R"({"result":"ok"})";
    std::unique_ptr<platform::LoopbackHttpServer> relay;

    void SetUp() override
    {
        DocTests::SetUp();
        // The handler records the request first and then gives the prepared answer, so a test can
        // check both what was sent and how the reply was understood.
        relay = std::make_unique<platform::LoopbackHttpServer>(
            [this](const platform::HttpServerRequest &r)
            {
                std::lock_guard<std::mutex> g(mu);
                cereri.push_back({r.Target, r.Body});
                platform::HttpServerResponse resp;
                resp.Body = raspuns;
                return resp;
            });
        Holder();
        Constant(821, "IPWebServiceSMS", "127.0.0.1");
        // The port is known only once the relay exists, so the relay is created before the
        // constants are written.
        Constant(822, "PortWebServiceSMS", IntToStr(relay->Port()));
        Constant(823, "ProviderSMS", "1");
        // The keys of all four providers are set together, so a request carrying another
        // provider's key would show up in the body comparison.
        Constant(824, "OrangeAuthKey", "cheie-o");
        Constant(825, "OrangeUserName", "u-o");
        Constant(826, "AdvertAuthKey", "cheie-a");
        Constant(827, "NotificaAuthKey", "cheie-n");
        Constant(828, "NotificaAPISecret", "secret-n");
        Constant(829, "SMT_CT_UserName", "u-c");
        Constant(830, "SMT_CT_Secret", "secret-c");
        Constant(831, "SMT_CT_Server", "10.0.0.5");
    }
    void TearDown() override
    {
        // The relay goes first because its handler writes into members of this fixture.
        relay.reset();
        DocTests::TearDown();
    }
};

TEST_F(Sms, EachProviderHasItsPathAndMembersInOrder)
{
    struct Caz
    {
        const char *provider, *cale, *membri;
    };
    // The provider number picks both the path and the credentials. The members are listed in the
    // order they must have in the body, since the body is compared as text and not parsed.
    const Caz cazuri[] = {
        {"1", "/root/QuelvarServer/SendSMS_Orange/", R"("AuthKey":"cheie-o","UserName":"u-o","Sender":"1876")"},
        {"2", "/root/QuelvarServer/SendSMS_Advert/", R"("AuthKey":"cheie-a")"},
        {"3", "/root/QuelvarServer/SendSMS_Notifica/", R"("API_Key":"cheie-n","API_Secret":"secret-n")"},
        {"4", "/root/QuelvarServer/SendSMS_CentralaTelefonica/",
         R"("UserName":"u-c","Secret":"secret-c","ServerTCP":"10.0.0.5")"},
    };
    for (const Caz &c : cazuri)
    {
        SetConstant(823, "ProviderSMS", c.provider);
        // Emptied for each provider, so a size of one means that this send made exactly one
        // request.
        cereri.clear();
        // Text from an earlier step is already there; a successful send must leave it as it was.
        String eroare = "inainte;";
        EXPECT_TRUE(SendSMS_By_Webservice("0722000000", "Colet \"1\" livrat", eroare)) << c.provider;
        EXPECT_EQ(eroare, "inainte;") << c.provider;
        ASSERT_EQ(cereri.size(), 1u) << c.provider;
        EXPECT_EQ(cereri[0].target, c.cale);
        // The quotes inside the message must arrive escaped, or the body would no longer be valid
        // JSON.
        EXPECT_EQ(cereri[0].body,
                  std::string(R"({"Telefon":"0722000000","Mesaj":"Colet \"1\" livrat",)") + c.membri + "}");
    }
}

TEST_F(Sms, TheVerdictDecidesAndItsErrorsAreAppended)
{
    struct Caz
    {
        const char *nume;
        std::string raspuns;
        bool trimis;
        const char *eroare;
    };
    // Only a result of "ok" counts as sent, and then the listed errors are ignored. Otherwise each
    // error is added with a semicolon after the text already there: "E;" becomes "E;Numar
    // invalid;Credit epuizat;". A reply with no list of errors, or one that is not JSON, fails
    // without adding anything.
    const Caz cazuri[] = {
        {"ok whatever the errors", R"({"result":"ok","erori":["x"]})", true, "E;"},
        {"two errors", R"({"result":"eroare","erori":["Numar invalid","Credit epuizat"]})", false,
         "E;Numar invalid;Credit epuizat;"},
        {"neither ok nor errors", R"({"stare":1})", false, "E;"},
        {"not an object", "Service Unavailable", false, "E;"},
    };
    for (const Caz &c : cazuri)
    {
        raspuns = c.raspuns;
        String eroare = "E;";
        EXPECT_EQ(SendSMS_By_Webservice("0722", "m", eroare), c.trimis) << c.nume;
        EXPECT_EQ(eroare, c.eroare) << c.nume;
    }
}

TEST_F(Sms, AnUnknownProviderOrNoRelayFailsWithTheClientsErrorAndNoKey)
{
    // No path belongs to provider 5, so the client refuses the address itself and the relay
    // receives nothing.
    SetConstant(823, "ProviderSMS", "5");
    String eroare = "E;";
    EXPECT_FALSE(SendSMS_By_Webservice("0722", "m", eroare));
    EXPECT_TRUE(eroare.contains("Not an HTTP address")) << eroare.toStdString();
    EXPECT_TRUE(cereri.empty());

    SetConstant(823, "ProviderSMS", "3");
    // The port is read before the relay is destroyed; writing it back afterwards points the send
    // at a port where nothing listens any more.
    const int port = relay->Port();
    relay.reset();
    SetConstant(822, "PortWebServiceSMS", IntToStr(port));
    eroare.clear();
    EXPECT_FALSE(SendSMS_By_Webservice("0722", "m", eroare));
    EXPECT_FALSE(eroare.isEmpty());
    // The credentials travel in the request body, so the error text is searched for them; it must
    // also stay on one line.
    EXPECT_FALSE(eroare.contains("cheie-n") || eroare.contains("secret-n")) << eroare.toStdString();
    EXPECT_FALSE(eroare.contains(QChar(0x0A)));

    SetConstant(821, "IPWebServiceSMS", "");
    eroare = "E;";
    EXPECT_FALSE(SendSMS_By_Webservice("0722", "m", eroare)) << "not configured";
    EXPECT_EQ(eroare, "E;");
}

TEST_F(Sms, TheHttpClientTakesItsProxyAndAgentFromTheConstants)
{
    Constant(832, "httpIsProxy", "1");
    Constant(833, "httpProxyServer", "proxy.local");
    Constant(834, "httpProxyPort", "3128");
    Constant(835, "httpProxyUser", "ana");
    Constant(836, "httpProxyPassword", "");
    Constant(837, "httpUserAgent", "");
    platform::HttpClient c;
    // The second argument selects the headers: "xml" sets what the client accepts, while "zip"
    // below sets the type of the content it sends.
    SetPropIdHTTP(c, "xml");
    EXPECT_EQ(c.Accept, "text/xml");
    EXPECT_EQ(c.ContentEncoding, "UTF-8");
    EXPECT_TRUE(c.UserAgent.startsWith("Mozilla/5.0"));
    EXPECT_EQ(c.ProxyHost, "proxy.local");
    EXPECT_EQ(c.ProxyPort, 3128);
    EXPECT_TRUE(c.ProxyUser.isEmpty()) << "no password: no authentication";
    // A new client is used so that nothing set on the first carries over; the changed agent
    // constant takes effect at the next call.
    platform::HttpClient z;
    SetConstant(837, "httpUserAgent", "Agent/1");
    SetPropIdHTTP(z, "zip");
    EXPECT_EQ(z.ContentType, "application/zip");
    EXPECT_EQ(z.UserAgent, "Agent/1");
}

} // namespace
