// Receipts through a print server: the request packages line by line, and the exchange with a loopback server
// (its answers, its silence, its close in the middle of a line, a refused connection, the settings' errors).
#include "retail/fiscal/EmulDRV.h"
#include "retail/fiscal/EmulareRemote.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/os/TcpClient.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/testing/TcpServer.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/backend/Backend.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// Exercises a TEmulare built with teRemote at two levels. Package tests call the builders of
// TCasaClient and compare the lines in MesajOut, with no network at all. Exchange tests point the
// writer at a scripted server on the local machine, call DoListBon or DoListBonNefiscal, and check
// the result, the message box and the bytes the server received. The fixture supplies what the
// package takes from global state, the user number and the decimal comma. Time-outs run on an
// overridden clock that a second thread pushes forward, and that thread has to be joined before
// the clock is given back.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;
using platform::testing::ScriptedTcpServer;
using S = platform::testing::TcpStep;
using Linii = std::vector<std::string>;

// Gives the form of a message that the label of the box will hold, so the expected texts can be
// written as they are passed in by the client.
String Shown(const String &Msg)
{
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

// Copies the list into standard strings, which the test library can compare as a whole and print
// on failure.
Linii Lines(TStrings *l)
{
    Linii r;
    for (int i = 0; i < l->Count(); ++i)
        r.push_back(l->Strings(i).toStdString());
    return r;
}

// The lines a server received, each ended by CR LF; whatever follows the last CR LF is kept as a line too.
Linii Split(const std::string &bytes)
{
    Linii r;
    std::size_t p = 0;
    for (std::size_t e = bytes.find("\r\n"); e != std::string::npos; e = bytes.find("\r\n", p))
    {
        r.push_back(bytes.substr(p, e - p));
        p = e + 2;
    }
    // After a closing CR LF p equals the size, so a complete package adds no empty last line; a
    // rest such as "LISTA" is kept.
    if (p < bytes.size())
        r.push_back(bytes.substr(p));
    return r;
}

TInfoArt *Art(double pretArt, double pret, double cant, int tva, double discount, const char *um)
{
    auto *a = new TInfoArt;
    a->PretArt = pretArt;
    a->Pret = pret;
    a->Cant = cant;
    a->ProcTVA_DEP = tva;
    a->Discount = discount;
    a->SetDenUM(um);
    return a;
}

class Remote : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        oldTest = Qlv_Testare;
        Qlv_Testare = false;
        oldConn = Qlv32_MainSQLConnection;
        // The package reads the user number from the global main connection, so a connection
        // object is put there for the test; 42 comes out as USERID=42.
        conn = std::make_unique<TQlvSQLConnection>(nullptr);
        conn->VS.g_UserID = 42;
        Qlv32_MainSQLConnection = conn.get();
        emuldrv::IsFloat("1"); // the receipt writers' decimal comma
    }
    void TearDown() override
    {
        // Put back before conn is destroyed with the fixture, so the global never points to a dead
        // object.
        Qlv32_MainSQLConnection = oldConn;
        MsgDlgUnattended = oldUnattended;
        Qlv_Testare = oldTest;
        platform::SetClockOverride(false);
        // IsFloat left a comma in the global format; the point is set again for the tests that
        // follow.
        FormatSettings().DecimalSeparator = u'.';
    }
    // The next message box: its text and caption are kept and it is answered with OK.
    void ExpectMessage(String &shown, String &caption)
    {
        // Has to be set up before DoListBon, which waits inside the box until OK is clicked. Both
        // strings are filled by reference and must live until then.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &m = dynamic_cast<TMessageForm &>(form);
                shown = m.MsgLAbel->Caption();
                caption = m.Caption();
                h.Click(m.BtnOk);
            });
    }
    // Builds the receipt that kXKube describes line by line, so a change to either needs the same
    // change in the other. The caller still has to fill in the address and port of the server.
    static std::unique_ptr<TEmulare> XKube()
    {
        auto e = std::make_unique<TEmulare>(emXKube, teRemote);
        e->NumarCasa = 2;
        e->IndexPort = 3;
        e->KonstDirDriver = "/srv/xkube/";
        // Matches the lines below: 2 * 4.5 + 1 * 5.5 = 14.5.
        e->ValoareBon = 14.5;
        e->TextNefiscal = "Multumim";
        e->IDBon = "77";
        auto *p = new TModPlataXkube;
        p->CreditCard = 4.5;
        e->ModPlata = p;
        e->ListaArticole->AddObject("Apa plata", Art(5, 4.5, 2, 1, 10, "bucata"));
        e->ListaArticole->AddObject("Paine", Art(5.5, 5.5, 1, 2, 0, "kilograme"));
        // Counted in units of thirty seconds, so 1 is the shortest wait the tests can use.
        e->TimeOutServerEmulare = 1;
        return e;
    }
    // Waits until the server holds the whole package (the client has written it before it reads).
    static Linii Package(const ScriptedTcpServer &server)
    {
        // Uses the steady clock, which the clock override does not touch. If the end mark has not
        // come after 5 seconds, whatever arrived is returned and the comparison shows what is
        // absent.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (server.Received().find("[ENDPACHET]\r\n") == std::string::npos &&
               std::chrono::steady_clock::now() < end)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return Split(server.Received());
    }

    Harness h;
    bool oldUnattended = false, oldTest = false;
    TQlvSQLConnection *oldConn = nullptr;
    std::unique_ptr<TQlvSQLConnection> conn;
};

// The order of the lines counts as well as their content. Amounts have two decimals and quantities
// three, with a comma. Units are in capitals and cut to 6 characters, "kilograme" becoming KILOGR.
// The discount is a last field written only when there is one: the first item ends in ";10,00",
// the second stops at its VAT code.
const Linii kXKube = {"[INFOPACHET]",
                      "TIPCASA=Xkube",
                      "NRCASA=2",
                      "PORTSERIAL=Com3",
                      "USERID=42",
                      "DIRDRIVERXKUBE=/srv/xkube/",
                      "TOTALBON=14,50",
                      "TEXTNEFISCAL=Multumim",
                      "IDBON=77",
                      "CEC=0,00",
                      "CREDITCARD=4,50",
                      "TICHETEMASA=0,00",
                      "BONVALORIC=0,00",
                      "DebitCard=0,00",
                      "TICHETECADOU=0,00",
                      "ARTICOLE=2",
                      "[ITEMS]",
                      "ITEM_1=Apa plata;5,00;4,50;2,000;1;10,00",
                      "ITEM_1_UM=BUCATA",
                      "ITEM_2=Paine;5,50;5,50;1,000;2",
                      "ITEM_2_UM=KILOGR",
                      "[ENDPACHET]"};

TEST_F(Remote, XKubeReceiptTakenByTheServer)
{
    // The first line received starts the script, which then pauses before it answers, so the
    // client meets a short silence and must keep waiting.
    ScriptedTcpServer server({{S::AwaitLine(), S::Pause(50), S::Send("LISTAREOK\r\n")}});
    auto e = XKube();
    e->IPServerEmulare = server.Address();
    e->PortServerEmulare = server.Port();
    String err;
    EXPECT_TRUE(e->DoListBon(err, nullptr));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Package(server), kXKube);
    EXPECT_EQ(err, "");
}

// Names are cleaned of line breaks and ";" before they are cut, at the model's length.
TEST_F(Remote, ItemNamesByModel)
{
    const String lung = "Ab;c\r\nd" + String(100, u'x');
    const String curat = "Abcd" + String(100, u'x');
    struct Caz
    {
        TTipCasaEmul model;
        String nume, asteptat;
    };
    // The order of cleaning and cutting shows in the lengths: for emSapel the cleaned name is
    // "Abcd" and 26 x, 30 in all, while cutting first would leave only 27. "^" is dropped for
    // emCustom but kept for emSapel, and emDatecsDude turns its forbidden characters into spaces,
    // where emXKube keeps "%".
    const Caz cazuri[] = {
        {emSapel, lung, Copy(curat, 1, 30)},
        {emXKube, lung, Copy(curat, 1, 64)},
        {emKubeJE, lung, Copy(curat, 1, 64)},
        {emCustom, lung, Copy(curat, 1, 72)},
        {emCustom, "A^b;c", "Abc"},
        {emSapel, "A^b", "A^b"},
        {emDatecsDude, lung, Copy(curat, 1, 72)},
        {emDatecsDude, "a%b[c]:d", "a b c  d"},
        {emXKube, "a%b", "a%b"},
    };
    for (const Caz &c : cazuri)
    {
        TEmulare e(c.model, teRemote);
        e.ListaArticole->AddObject(c.nume, Art(1, 1, 1, 1, 0, "buc"));
        TCasaClient client(&e);
        // Only builds the lines in memory; no connection is made, so the writer needs no address.
        client.MakeDataFile(false);
        const Linii l = Lines(client.MesajOut());
        // Finds the line that begins with "ITEM_1=", which leaves out "ITEM_1_UM=".
        const auto it = std::find_if(l.begin(), l.end(), [](const std::string &s) { return s.rfind("ITEM_1=", 0) == 0; });
        ASSERT_NE(it, l.end());
        EXPECT_EQ(*it, "ITEM_1=" + c.asteptat.toStdString() + ";1,00;1,00;1,000;1") << int(c.model);
    }
}

TEST_F(Remote, PackagesOfTheOtherOperations)
{
    struct Caz
    {
        const char *nume;
        TTipCasaEmul model;
        // 10 is cash in, 20 cash out, 30 the X report, 40 the Z report, 50 the cancelling of a
        // receipt, and 0 a receipt or its copy.
        int operatie;
        bool nefiscal, plata;
        Linii asteptat;
    };
    // Each model adds its own lines at a fixed place. Datecs writes BAUDRATE twice, and both are
    // expected. Payment lines appear only when ModPlata is set, and the copy leaves them out even
    // then, while it adds the number and date of the original receipt. emAclas has no name of its
    // own and goes out as "necunoscut".
    const Caz cazuri[] = {
        {"cash out", emXKube, 20, false, false,
         {"[INFOPACHET]", "TIPCASA=Xkube", "NRCASA=4", "OPERATIE=IESIRENUMERAR", "PORTSERIAL=Com1", "USERID=42",
          "DIRDRIVERXKUBE=", "SUMA=150,00", "[ENDPACHET]"}},
        {"cash in", emXKube, 10, false, false,
         {"[INFOPACHET]", "TIPCASA=Xkube", "NRCASA=4", "OPERATIE=INTRARENUMERAR", "PORTSERIAL=Com1", "USERID=42",
          "DIRDRIVERXKUBE=", "SUMA=150,00", "[ENDPACHET]"}},
        {"Datecs Z", emDatecs, 40, false, false,
         {"[INFOPACHET]", "TIPCASA=Datecs", "NRCASA=4", "BAUDRATE=6", "SUMA=0", "OPERATIE=RAPORTZ", "PORTSERIAL=Com1",
          "USERID=42", "DRIVERDATECS=3", "DIRDRIVERDATECS=", "BAUDRATE=6", "[ENDPACHET]"}},
        {"X", emOptima, 30, false, false,
         {"[INFOPACHET]", "TIPCASA=Optima", "NRCASA=4", "BAUDRATE=6", "SUMA=0", "OPERATIE=RAPORTX", "PORTSERIAL=Com1",
          "USERID=42", "[ENDPACHET]"}},
        {"cancel", emDatecsDude, 50, false, false,
         {"[INFOPACHET]", "TIPCASA=DatecsDude", "NRCASA=4", "BAUDRATE=6", "SUMA=0", "OPERATIE=ANULAREBON",
          "PORTSERIAL=Com1", "USERID=42", "BAUDRATE=6", "[ENDPACHET]"}},
        {"model 11", emAclas, 0, false, false,
         {"[INFOPACHET]", "TIPCASA=necunoscut", "NRCASA=4", "PORTSERIAL=Com1", "USERID=42", "TOTALBON=150,00",
          "TEXTNEFISCAL=", "IDBON=", "ARTICOLE=0", "[ITEMS]", "[ENDPACHET]"}},
        {"model 8 without payments", emOptima38T, 0, false, false,
         {"[INFOPACHET]", "TIPCASA=Optima38T", "NRCASA=4", "PORTSERIAL=Com1", "USERID=42", "TOTALBON=150,00",
          "TEXTNEFISCAL=", "IDBON=", "ARTICOLE=0", "[ITEMS]", "[ENDPACHET]"}},
        {"model 8 with payments", emOptima38T, 0, false, true,
         {"[INFOPACHET]", "TIPCASA=Optima38T", "NRCASA=4", "PORTSERIAL=Com1", "USERID=42", "TOTALBON=150,00",
          "TEXTNEFISCAL=", "IDBON=", "CEC=0,00", "CARD1=0,00", "CARD2=0,00", "CARD3=0,00", "ARTICOLE=0", "[ITEMS]",
          "[ENDPACHET]"}},
        {"copy", emXKube, 0, true, true,
         {"[INFOPACHET]", "TIPCASA=Xkube", "NRCASA=4", "NEFISCAL=D", "BONORIGINAL=123", "DATABONORIGINAL=02.01.2027",
          "PORTSERIAL=Com1", "USERID=42", "DIRDRIVERXKUBE=", "TOTALBON=150,00", "TEXTNEFISCAL=", "IDBON=",
          "ARTICOLE=0", "[ITEMS]", "[ENDPACHET]"}},
        {"Activa names", emActiva, 0, false, true,
         {"[INFOPACHET]", "TIPCASA=Activa", "NRCASA=4", "PORTSERIAL=Com1", "USERID=42", "SERIEFISCALA=",
          "TOTALBON=150,00", "TEXTNEFISCAL=", "IDBON=", "PY1=0,00", "PY2=0,00", "PY3=0,00", "DenPY1=Tichet",
          "DenPY2=", "DenPY3=", "ARTICOLE=0", "[ITEMS]", "[ENDPACHET]"}},
    };
    for (const Caz &c : cazuri)
    {
        TEmulare e(c.model, teRemote);
        e.NumarCasa = 4;
        e.IndexPort = 1;
        e.RataDatecs = "6";
        e.TipDriverDATECS = 3;
        e.ValoareBon = 150;
        e.BonOriginal = "123";
        e.DataBonOriginal = "02.01.2027";
        if (c.plata)
        {
            // The payment object has to be of the class that belongs to the model, because its
            // fields become that model's payment lines.
            if (c.model == emActiva)
            {
                auto *p = new TModPlataACTIVA;
                p->DenPY1 = "Tichet";
                e.ModPlata = p;
            }
            else if (c.model == emXKube)
                e.ModPlata = new TModPlataXkube;
            else
                e.ModPlata = new TModPlataOptima;
        }
        TCasaClient client(&e);
        // Cash movements carry the amount as an argument and write it as SUMA; the reports and the
        // cancelling write SUMA=0 even though ValoareBon is 150.
        if (c.operatie == 10 || c.operatie == 20)
            client.Make_In_Out_Numerar_DataFile(c.operatie, e.ValoareBon);
        else if (c.operatie >= 30)
            client.Make_Paket_ListareRaportSauAnulare(c.operatie);
        else
            client.MakeDataFile(c.nefiscal);
        EXPECT_EQ(Lines(client.MesajOut()), c.asteptat) << c.nume;
    }
}

// The server's answers, and the settings that keep the package from being sent.
TEST_F(Remote, Answers)
{
    const String niciUn = "Nu primesc nici un raspuns de la serverul cu casa de marcat !";
    struct Caz
    {
        const char *nume;
        platform::testing::TcpScript script;
        bool rez;
        String mesaj; // empty: none shown
        bool ceas;    // a clock that runs fast, for the time-outs
    };
    // Empty lines before the answer are skipped, and LF alone ends a line, so the CR stays at the
    // end of the error text. ERROR must be followed by a line of text; alone it runs into the
    // time-out. The first word decides: an OK after "GATA" comes too late, and the comparison
    // respects case.
    const Caz cazuri[] = {
        {"ok", {S::AwaitLine(), S::Send("LISTAREOK\r\n")}, true, {}, false},
        {"ok in pieces after an empty line",
         {S::AwaitLine(), S::Send("\r\nLISTA"), S::Pause(250), S::Send("REOK\n")}, true, {}, false},
        {"error and text", {S::AwaitLine(), S::Send("ERROR\r\nHartie terminata\r\n")}, false, "Hartie terminata\r", false},
        {"error alone", {S::AwaitLine(), S::Send("ERROR\r\n")}, false, niciUn, true},
        {"another word", {S::AwaitLine(), S::Send("GATA\r\nLISTAREOK\r\n")}, false, niciUn, true},
        {"lower case", {S::AwaitLine(), S::Send("listareok\r\n")}, false, niciUn, true},
        {"silence", {S::AwaitLine()}, false, niciUn, true},
    };
    for (const Caz &c : cazuri)
    {
        ScriptedTcpServer server({c.script});
        auto e = XKube();
        e->IPServerEmulare = server.Address();
        e->PortServerEmulare = server.Port();
        String shown, caption;
        if (!c.mesaj.isEmpty())
            ExpectMessage(shown, caption);
        std::atomic<bool> gata{false};
        std::atomic<int> secunde{0};
        std::thread ceas;
        if (c.ceas)
        {
            const TDateTime t0 = EncodeDateTime(2026, 12, 31, 12, 0, 0, 0);
            // Set before the thread and before DoListBon, so the start of the wait is already read
            // from the overridden clock.
            platform::SetClockOverride(true, t0);
            ceas = std::thread(
                [&, t0]
                {
                    while (!gata)
                    {
                        std::this_thread::sleep_for(std::chrono::milliseconds(4));
                        platform::SetClockOverride(true, t0 + (++secunde) / 86400.0);
                    }
                });
        }
        String err;
        const bool rez = e->DoListBon(err, nullptr);
        // The flag ends the clock thread; without it the join below would never return.
        gata = true;
        // In cases without a fast clock the thread was never started and must not be joined.
        if (ceas.joinable())
            ceas.join();
        platform::SetClockOverride(false);
        EXPECT_EQ(rez, c.rez) << c.nume;
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
        EXPECT_EQ(shown, c.mesaj.isEmpty() ? String() : Shown(c.mesaj)) << c.nume;
        if (!c.mesaj.isEmpty())
        {
            EXPECT_EQ(caption, "Eroare") << c.nume;
        }
        if (c.ceas)
        {
            // One unit of the time-out is 30 seconds, so fewer would mean that the client gave up
            // early.
            EXPECT_GE(secunde.load(), 30) << c.nume;
            EXPECT_LE(secunde.load(), 90) << c.nume << ": the wait ends (a loaded machine may see the clock late)";
        }
        // The answer has no influence on the request: refused, ignored or accepted, the same
        // package must have gone out whole.
        EXPECT_EQ(Package(server), kXKube) << c.nume;
    }
}

TEST_F(Remote, TimeOutAcrossMidnightAndInUnitsOfThirtySeconds)
{
    for (const int unitati : {1, 2})
    {
        ScriptedTcpServer server({{S::AwaitLine()}});
        auto e = XKube();
        e->IPServerEmulare = server.Address();
        e->PortServerEmulare = server.Port();
        e->TimeOutServerEmulare = unitati;
        String shown, caption;
        ExpectMessage(shown, caption);
        // Ten seconds before midnight: a wait of 30 seconds ends at 0:00:20, one of 60 at 0:00:50,
        // both with a second of the day smaller than at the start.
        const TDateTime t0 = EncodeDateTime(2026, 12, 31, 23, 59, 50, 0);
        platform::SetClockOverride(true, t0);
        std::atomic<bool> gata{false};
        std::atomic<int> secunde{0};
        std::thread ceas(
            [&]
            {
                while (!gata)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(4));
                    platform::SetClockOverride(true, t0 + (++secunde) / 86400.0);
                }
            });
        String err;
        EXPECT_FALSE(e->DoListBon(err, nullptr));
        gata = true;
        ceas.join();
        platform::SetClockOverride(false);
        EXPECT_EQ(shown, Shown("Nu primesc nici un raspuns de la serverul cu casa de marcat !"));
        // Shows that the setting is multiplied: 1 gives at least 30 seconds, 2 at least 60.
        EXPECT_GE(secunde.load(), unitati * 30) << unitati;
        // the clock runs on apart from the wait (a loaded machine lets it run ahead): the bound catches a wait
        // that midnight would make a day long, not the seconds a busy machine adds
        EXPECT_LE(secunde.load(), unitati * 30 + 3600) << unitati;
    }
}

TEST_F(Remote, NothingSent)
{
    struct Caz
    {
        const char *nume;
        TTipCasaEmul model;
        bool ip, port;
        String mesaj;
    };
    const String neimpl = "Modulul de listare la distanta nu este inca implementat##pentru acest tip de casa de marcat";
    const Caz cazuri[] = {
        {"model 10", emPosuriAnzi, true, true, neimpl},
        {"model 16", emIncotex, true, true, neimpl},
        {"model 17", emPartner600, true, true, neimpl},
        {"model 19", emEltrade, true, true, neimpl},
        {"model 24", emTremolPrint, true, true, neimpl},
        {"model 25", emServerTremol, true, true, neimpl},
        {"model 0", emNedefinita, true, true, neimpl},
        {"no address", emXKube, false, true, "Nu ai precizat in constante IP-ul programului server !"},
        {"port 0", emXKube, true, false, "Nu ai precizat in constante Portul programului server !"},
    };
    // One server for all the cases, ready to answer OK. A package sent by mistake would make
    // DoListBon return true and would be counted as a connection.
    ScriptedTcpServer server({{S::AwaitLine(), S::Send("LISTAREOK\r\n")}});
    for (const Caz &c : cazuri)
    {
        TEmulare e(c.model, teRemote);
        // Only the setting under test is left out. The unsupported models get a good address and
        // port, so their refusal can come only from the model.
        e.IPServerEmulare = c.ip ? server.Address() : String();
        e.PortServerEmulare = c.port ? server.Port() : 0;
        String shown, caption, err;
        ExpectMessage(shown, caption);
        EXPECT_FALSE(e.DoListBon(err, nullptr)) << c.nume;
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
        EXPECT_EQ(shown, Shown(c.mesaj)) << c.nume;
        EXPECT_EQ(caption, "Eroare") << c.nume;
    }
    // Leaves time for a late connection to reach the server before the count is read.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(server.Connections(), 0u);
}

TEST_F(Remote, RefusedConnection)
{
    int port = 0;
    {
        // Opened only to obtain a free port number. It is closed at the end of the block, so
        // nobody listens on that port when the client tries it.
        ScriptedTcpServer closed(std::vector<platform::testing::TcpScript>{platform::testing::TcpScript{}});
        port = closed.Port();
    }
    auto e = XKube();
    e->IPServerEmulare = "127.0.0.1";
    e->PortServerEmulare = port;
    String shown, caption, err;
    ExpectMessage(shown, caption);
    EXPECT_FALSE(e->DoListBon(err, nullptr));
    EXPECT_EQ(shown, Shown("Nu ma pot conecta la serverul cu casa de marcat !"));
    EXPECT_EQ(caption, "Eroare");
}

// A server that closes in the middle of its line: the client lets go of the connection and the error reaches
// the caller; the non-fiscal path takes the same road.
TEST_F(Remote, ServerClosesWhileTheClientReads)
{
    for (const bool nefiscal : {false, true})
    {
        // the whole package is taken before the close, so that the client's send does not meet it
        auto e = XKube();
        // A second client on the same writer builds the package only to count its lines. It must
        // use the same nefiscal value, as the copy has a different number of lines.
        TCasaClient pachet(e.get());
        pachet.MakeDataFile(nefiscal);
        // One awaited line for every line of the package; the partial answer and the close come
        // only after the last of them.
        platform::testing::TcpScript script(std::size_t(pachet.MesajOut()->Count()), S::AwaitLine());
        script.push_back(S::Send("LISTA"));
        script.push_back(S::Close());
        ScriptedTcpServer server({script});
        e->IPServerEmulare = server.Address();
        e->PortServerEmulare = server.Port();
        String err;
        // The error is not turned into a message box or a false result, so callers of both methods
        // must be ready for the exception.
        EXPECT_THROW(nefiscal ? e->DoListBonNefiscal(err) : e->DoListBon(err, nullptr), platform::ETcpError)
            << nefiscal;
        EXPECT_EQ(h.PendingExpectations(), 0);
        const Linii l = Package(server);
        // The mark of the copy is the fourth line, after the header, the model and the register
        // number; a fiscal receipt has its port there. The size is checked first so that a short
        // package fails the test instead of being read past its end.
        EXPECT_EQ(l.size() > 3 && l[3] == "NEFISCAL=D", nefiscal);
    }
}

// The wait hands the window messages on: a window's timer keeps ticking while the server works.
TEST_F(Remote, TimerTicksDuringTheWait)
{
    ScriptedTcpServer server({{S::AwaitLine(), S::Pause(400), S::Send("LISTAREOK\r\n")}});
    auto e = XKube();
    e->IPServerEmulare = server.Address();
    e->PortServerEmulare = server.Port();
    const bool manual = platform::TimerService::Manual();
    // The mode is global, so the earlier one is kept and put back at the end of the test.
    platform::TimerService::SetManual(false); // the timer runs on the real clock here
    TTimer timer(nullptr);
    int ticks = 0;
    timer.SetInterval(20);
    timer.OnTimer = [&](TObject *) { ++ticks; };
    timer.SetEnabled(true);
    String err;
    EXPECT_TRUE(e->DoListBon(err, nullptr));
    // Stopped before the mode changes back and before ticks, which the handler holds by reference,
    // goes out of scope.
    timer.SetEnabled(false);
    platform::TimerService::SetManual(manual);
    // 400 ms leave room for about 20 ticks at 20 ms. Three are enough to prove that messages are
    // handled during the wait, and a slow machine still passes.
    EXPECT_GE(ticks, 3);
}
} // namespace
