// The receipt writer's core: amounts in the register's unit, VAT codes, article texts, merged lines, the dispatch
// by model, waits across midnight; its text helpers; and the fiscal-device server link over a fake server.
#include "retail/fiscal/DudeIntf.h"
#include "retail/fiscal/EmulDRV.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Numbers.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

// Three suites share one process. The Fiscal tests build a local TEmulare directly and answer its
// message boxes through the harness, so a box has to be announced before the call that shows it.
// The FiscalText tests have no fixture and put back the decimal separator or the clock themselves.
// The Dude tests let a factory hand a recording server to TDudeIntf, then compare the calls made
// on that server and the service messages logged on the way. The clock, the separator, the message
// flags and the factory are global, so each test has to leave them as the next one expects.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// Puts the expected message through the message module's own preparation and keeps only the
// visible part, so it can be compared with the label of the box. The key that comes out beside it
// is dropped.
String Shown(const String &Msg)
{
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

// Holds the message flags and the clock steady for tests that may show a box. The old flags are
// kept in the fixture and put back in TearDown, which also runs when an ASSERT leaves a test
// early.
class Fiscal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        // The text modules are created once and stay for later tests; a second fixture finds Ml
        // set and skips this.
        if (!Ml)
            CreateMainTextModules(Application);
        oldUnattended = MsgDlgUnattended;
        // Unattended boxes answer themselves, which would leave the harness expectations pending,
        // so the mode is switched off here.
        MsgDlgUnattended = false;
        oldTest = Qlv_Testare;
        Qlv_Testare = false;
    }
    void TearDown() override
    {
        MsgDlgUnattended = oldUnattended;
        Qlv_Testare = oldTest;
        // Tests that move the clock need not undo it: a fixed time left behind would freeze any
        // later wait.
        platform::SetClockOverride(false);
    }
    // The next message box: its text is kept and it is answered with OK.
    void ExpectMessage(String &shown)
    {
        // Registered before the box exists, because the call that shows it does not return until
        // OK is clicked. The handler writes through a reference, so the caller's string must
        // outlive that call. A form of another class makes the cast throw.
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &m = dynamic_cast<TMessageForm &>(form);
                shown = m.MsgLAbel->Caption();
                h.Click(m.BtnOk);
            });
    }
    // The rate's key in the session's number format, as the register's settings are read.
    static void AddTVA(TEmulare &e, double proc, int cod)
    {
        // The code itself travels in the object slot of the row, cast to a pointer; nothing is
        // allocated and nothing must be freed. Code 0 is therefore stored as a null pointer.
        e.TVAList->AddObject(FormatFloat("0.00", proc), reinterpret_cast<TObject *>(intptr_t(cod)));
    }

    Harness h;
    bool oldUnattended = false, oldTest = false;
};

TEST_F(Fiscal, AmountsInTheRegistersUnit)
{
    struct Caz
    {
        TTipCasaEmul tip;
        int16_t driverDatecs;
        double asteptat;
    };
    // 1250 means the amount is given in hundredths (12.5 * 100), 12.5 that it stays as it is.
    // Datecs appears with both results: driver 0 gives 1250, driver 5 gives 12.5.
    const Caz cazuri[] = {
        {emOptimus, 0, 1250}, {emPartner, 0, 12.5}, {emDatecs, 0, 1250}, {emDatecs, 5, 12.5},
        {emXKube, 0, 1250},   {emSapel, 0, 1250},   {emDatecsPos, 0, 12.5}, {emKubeJE, 0, 1250},
        {emXKube, 5, 1250}, // the Datecs driver variant counts only for the Datecs model
    };
    for (const Caz &c : cazuri)
    {
        TEmulare e(c.tip, teLocala);
        e.TipDriverDATECS = c.driverDatecs;
        EXPECT_DOUBLE_EQ(e.PretDenominat(12.5), c.asteptat) << int(c.tip) << " driver " << c.driverDatecs;
    }
}

TEST_F(Fiscal, VatCodesOfTheRegister)
{
    struct Caz
    {
        TTipCasaEmul tip;
        double proc;
        bool ok;
        int cod;
        double cheieMesaj; // the rate named in the message, -1 when no message
    };
    // The key is the rate at two decimals, so 9.001 finds the row of 9. 0.004 also formats to the
    // zero row, yet fails on EURO because the rate itself is not 0, and the message then names it
    // as 0.00.
    const Caz cazuri[] = {
        {emDatecs, 9, true, 2, -1},
        {emDatecs, 9.001, true, 2, -1}, // formats to the same two decimals
        {emDatecs, 19, true, 1, -1},
        {emEURO, 0, true, 0, -1},       // code 0 stands for the zero rate on EURO registers only
        {emDatecs, 0, false, 0, 0},
        {emEURO, 5, false, 0, 5},       // no row at all
        {emEURO, 0.004, false, 0, 0},   // the EURO exception wants the rate exactly 0
    };
    for (const Caz &c : cazuri)
    {
        TEmulare e(c.tip, teLocala);
        AddTVA(e, 19, 1);
        AddTVA(e, 9, 2);
        // The zero rate has a row of its own with code 0, so finding the row is not enough: Datecs
        // still refuses it, while EURO accepts it.
        AddTVA(e, 0, 0);
        String shown;
        if (c.cheieMesaj >= 0)
            ExpectMessage(shown);
        // Starts at a value no row expects, so the 0 wanted on the failing rows proves that the
        // code is written even when the method returns false.
        int cod = -1;
        EXPECT_EQ(e.GetDepArticol(c.proc, cod), c.ok) << c.proc;
        EXPECT_EQ(cod, c.cod) << c.proc;
        // Catches a box that was announced but never came, which the return value alone would not
        // show.
        EXPECT_EQ(h.PendingExpectations(), 0) << c.proc;
        if (c.cheieMesaj >= 0)
        {
            EXPECT_EQ(shown, Shown("Nu ai definit pentru casa selectata codul pentru TVA " +
                                   FormatFloat("0.00", c.cheieMesaj)));
        }
    }
}

TEST_F(Fiscal, ArticleTextByKind)
{
    TMemTable linie;
    for (const char *n : {"DenObiect", "CodExtern", "CodIntern", "DenUM"})
        linie.FieldDefs().Add(n, ftString, 60);
    linie.CreateDataSet();
    // Adds a new row for each case and leaves the table on it, so GetInfoArticol reads the values
    // just posted and not those of an earlier case.
    auto rand = [&](const char *ext, const char *intern, const char *um) {
        linie.Append();
        linie.FieldByName("DenObiect")->SetAsString("Apa plata");
        linie.FieldByName("CodExtern")->SetAsString(ext);
        linie.FieldByName("CodIntern")->SetAsString(intern);
        linie.FieldByName("DenUM")->SetAsString(um);
        linie.Post();
    };
    struct Caz
    {
        int tip;
        const char *ext, *intern, *um, *clasa;
        const char *asteptat;
    };
    // Kinds 1 and 2 use the external code, 3 and 4 the internal one, 5 the class and 6 the unit.
    // Kinds 2, 4 and 6 put that value before the name with "- ", while 1, 3 and 5 show it alone.
    // Where the value is empty the bare name is used, with no stray dash, and kind 7 gives the
    // name as kind 0 does.
    const Caz cazuri[] = {
        {0, "A12", "I7", "buc", "Bauturi", "Apa plata"},
        {1, "A12", "I7", "buc", "", "A12"},
        {1, "", "I7", "buc", "", "Apa plata"},
        {2, "A12", "I7", "buc", "", "A12- Apa plata"},
        {2, "", "I7", "buc", "", "Apa plata"},
        {3, "A12", "I7", "buc", "", "I7"},
        {4, "A12", "I7", "buc", "", "I7- Apa plata"},
        {4, "A12", "", "buc", "", "Apa plata"},
        {5, "A12", "I7", "buc", "Bauturi", "Bauturi"},
        {5, "A12", "I7", "buc", "", "Apa plata"},
        {6, "A12", "I7", "buc", "", "buc- Apa plata"},
        {6, "A12", "I7", "", "", "Apa plata"},
        {7, "A12", "I7", "buc", "Bauturi", "Apa plata"},
    };
    for (const Caz &c : cazuri)
    {
        rand(c.ext, c.intern, c.um);
        TEmulare e(emXKube, teLocala);
        e.TipInfoArt = c.tip;
        // The class comes from the writer and not from the table row, unlike the other texts.
        e.DenClasaArt = c.clasa;
        EXPECT_EQ(e.GetInfoArticol(&linie), c.asteptat) << c.tip;
    }
}

TEST_F(Fiscal, EqualLinesMergeUnderTheFirstText)
{
    // Makes a new line on the heap at every call; the test hands it to TotalizeazaArticol and does
    // not delete it afterwards. PretArt stays 3.5, so only the quantity, the discount and Pret
    // vary.
    auto linie = [](double cant, double discount = 0, double pret = 3.5) {
        auto *a = new TInfoArt;
        a->Pret = pret;
        a->PretArt = 3.5;
        a->Cant = cant;
        a->ProcTVA_DEP = 2;
        a->Discount = discount;
        a->SetDenUM("bucati");
        a->Art = 41;
        return a;
    };
    {
        TEmulare e(emXKube, teLocala);
        e.TotalizeazaArticol("Apa plata", linie(1));
        // The text differs from the first line's but the figures agree, so the lines merge: the
        // quantities add up, 1 + 2 = 3, and the second text is lost.
        e.TotalizeazaArticol("Apa plata 0.5", linie(2));
        ASSERT_EQ(e.ListaArticole->Count(), 1);
        EXPECT_EQ(e.ListaArticole->Strings(0), "Apa plata");
        EXPECT_DOUBLE_EQ(static_cast<TInfoArt *>(e.ListaArticole->Objects(0))->Cant, 3);
    }
    struct Caz
    {
        const char *cum;
        double discount, pret;
    };
    // In the discount case both lines are the same, 3.15 being 3.5 less 10 percent, and still they
    // stay apart: a discount is enough to prevent merging. In the price case there is no discount
    // and only Pret differs.
    for (const Caz &c : {Caz{"discount", 10, 3.15}, Caz{"price", 0, 3.4}})
    {
        TEmulare e(emXKube, teLocala);
        e.TotalizeazaArticol("Apa plata", linie(1, c.discount, c.pret));
        e.TotalizeazaArticol("Apa plata", linie(2, c.discount, c.pret == 3.4 ? 3.5 : c.pret));
        EXPECT_EQ(e.ListaArticole->Count(), 2) << c.cum;
    }
    auto *lung = new TInfoArt;
    lung->SetDenUM("kilograme pe metru patrat");
    // SetDenUM keeps the first 15 characters of the unit, here cutting inside the last word but
    // one.
    EXPECT_EQ(lung->DenUM, "kilograme pe me");
    delete lung;
}

TEST_F(Fiscal, ModelsWithoutAWriterSaySo)
{
    // Both models reach the dispatch and find no writer. The test looks for the reason in the box;
    // what DoListBon leaves in mesaj is not checked.
    for (TTipCasaEmul tip : {emNedefinita, emPosuriAnzi})
    {
        TEmulare e(tip, teLocala);
        String shown, mesaj;
        ExpectMessage(shown);
        EXPECT_FALSE(e.DoListBon(mesaj, nullptr));
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(shown, Shown("Tip casa de marcat inca neimplementat !!!"));
    }
}

TEST_F(Fiscal, NonFiscalCopyOnlyOnTheBridgeModel)
{
    for (TTipCasaEmul tip : {emNedefinita, emSapel, emXKube, emDatecs, emPosuriAnzi, emServerTremol})
    {
        TEmulare e(tip, teLocala);
        String mesaj;
        EXPECT_FALSE(e.DoListBonNefiscal(mesaj)) << int(tip);
        EXPECT_TRUE(mesaj.isEmpty());
        // The refusal is silent here, even for the two models that make DoListBon show a box.
        EXPECT_TRUE(h.ModalHistory().empty()) << int(tip);
    }
}

TEST_F(Fiscal, WaitsAcrossMidnight)
{
    platform::SetClockOverride(true, EncodeDateTime(2026, 12, 31, 23, 59, 58, 0));
    // Only the second of the day is kept, not the date: 23:59:58 is 86400 - 2 = 86398. The wait
    // has to work out for itself that midnight has passed.
    const int start = TEmulare::SecundeAzi();
    EXPECT_EQ(start, 86398);
    struct Caz
    {
        int min, sec;
        bool gata;
    };
    // Two seconds are left before midnight, so at 0:22 the wait has lasted 24 seconds and goes on;
    // at 0:23 it has lasted 25 and is over.
    for (const Caz &c : {Caz{0, 1, false}, Caz{0, 22, false}, Caz{0, 23, true}, Caz{1, 0, true}})
    {
        platform::SetClockOverride(true, EncodeDateTime(2027, 1, 1, 0, c.min, c.sec, 0));
        EXPECT_EQ(TEmulare::_TimeOut(start, 25), c.gata) << c.min << ":" << c.sec;
    }
    platform::SetClockOverride(true, EncodeDateTime(2027, 1, 1, 10, 0, 25, 0));
    // The limit counts as reached on the exact second: 10:00:25 is second 36025, which is 25 after
    // 36000 but only 24 after 36001.
    EXPECT_TRUE(TEmulare::_TimeOut(36000, 25));
    EXPECT_FALSE(TEmulare::_TimeOut(36001, 25));
}

TEST(FiscalText, PaddingAndCleaning)
{
    EXPECT_EQ(Fill("7", 3, u'0'), "007");
    // Padding only ever lengthens: a text already longer than the width comes back whole, not cut.
    EXPECT_EQ(Fill("1234", 3, u'0'), "1234");
    EXPECT_EQ(FillRight("ab", 4, u' '), "ab  ");
    EXPECT_EQ(FillRight("abcde", 4, u' '), "abcde");
    EXPECT_EQ(ClearChars({u'\r', u'\n', u';'}, "a;b\r\n"), "ab");
    EXPECT_EQ(ClearChars({u'^', u'x'}, "aX^xb"), "ab"); // letters without regard to case
    EXPECT_EQ(CurataCaractereDude("a<b>:c"), "a b  c");
    // Each forbidden character becomes one space, nine for nine, so the length of the text does
    // not change.
    EXPECT_EQ(CurataCaractereDude("%\\[]{}:<>"), "         ");
}

TEST(FiscalText, NumericTexts)
{
    const QChar vechi = FormatSettings().DecimalSeparator;
    FormatSettings().DecimalSeparator = u',';
    struct Caz
    {
        String sir;
        bool numeric;
    };
    // The check looks at characters, not at whether the text converts: "-", "," and "12,5,6" pass.
    // A minus may stand after a leading minus but not after a plain digit. The point fails because
    // the separator is a comma here, length is no obstacle, and a digit outside ASCII is refused.
    const Caz cazuri[] = {
        {"", false},     {"1 2", false}, {"1-2", false}, {"+-", false}, {"1+", false}, {"12.5", false},
        {"-12", true},   {"-1-2", true}, {"12,5,6", true}, {"-", true}, {",", true},
        {String(300, u'9'), true},       {String(300, u'9') + "a", false}, {QString::fromUtf16(u"1\u0663"), false},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(emuldrv::IsNumeric(c.sir), c.numeric) << c.sir.toStdString();

    // IsFloat sets the global separator to a comma and leaves it so, whether it returns true or
    // false. The point is put back before both calls to show that each one makes the change.
    FormatSettings().DecimalSeparator = u'.';
    EXPECT_TRUE(emuldrv::IsFloat("3,14"));
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    FormatSettings().DecimalSeparator = u'.';
    EXPECT_FALSE(emuldrv::IsFloat("abc"));
    EXPECT_EQ(FormatSettings().DecimalSeparator, u',');
    EXPECT_FALSE(emuldrv::IsFloat("12.5"));
    EXPECT_FALSE(emuldrv::IsFloat(""));
    FormatSettings().DecimalSeparator = vechi;
}

TEST(FiscalText, SplittingKeepsEmptyPieces)
{
    TStringList l;
    l.Add("inainte");
    emuldrv::SpargeLinie("a;;b;", u';', &l);
    // The pieces are added after the line already in the list. "a;;b;" gives four of them: a, an
    // empty one, b, and an empty one after the last separator.
    EXPECT_EQ(l.Text(), "inainte\r\na\r\n\r\nb\r\n\r\n");
    TStringList gol;
    emuldrv::SpargeLinie("", u';', &gol);
    ASSERT_EQ(gol.Count(), 1);
    EXPECT_EQ(gol.Strings(0), "");
}

TEST(FiscalText, OpeningAFileWaitsAtMost26Seconds)
{
    QTemporaryDir dir;
    const String fisier = dir.filePath("fiscal_canopen.txt");
    {
        TStringList l;
        l.Add("0 OK");
        l.SaveToFile(fisier);
    }
    EXPECT_TRUE(CanOpenFile(fisier));
    DeleteFile(fisier); // closed again: it can be deleted

    // the clock moves a second at a time from 23:59:50, so the wait crosses midnight
    for (const int pornire : {86390, 3600})
    {
        std::atomic<int> secunde{pornire};
        std::atomic<bool> gata{false};
        // The clock is fixed before the thread starts, so the wait never begins on real time.
        // Seconds are turned into a fraction of a day, and beyond 86400 the sum rolls over into
        // the next date.
        platform::SetClockOverride(true, EncodeDateTime(2026, 12, 31, 0, 0, 0, 0) + secunde / 86400.0);
        std::thread ceas(
            [&]
            {
                while (!gata)
                {
                    // One simulated second takes about 4 ms, so the whole wait costs roughly a
                    // tenth of a second.
                    std::this_thread::sleep_for(std::chrono::milliseconds(4));
                    const int s = ++secunde;
                    platform::SetClockOverride(true, EncodeDateTime(2026, 12, 31, 0, 0, 0, 0) + s / 86400.0);
                }
            });
        EXPECT_FALSE(CanOpenFile(fisier + ".lipsa"));
        // Must come before the join, as the thread loops until it sees the flag.
        gata = true;
        ceas.join();
        const int trecut = secunde - pornire;
        EXPECT_GE(trecut, 26) << pornire;
        EXPECT_LE(trecut, 60) << pornire << ": the wait ends (a loaded machine may see the clock late)";
    }
    platform::SetClockOverride(false);
}

// A fake device server: its answers are set by the test, its calls recorded.
struct FakeDude : ICFD_DUDE
{
    // Points to the fixture's list, so the recorded calls can still be read after the server
    // itself is gone.
    std::vector<String> *apeluri;
    // Results the test can set for single calls; 0 is success, anything else makes that step fail.
    int32_t rs232 = 0, open = 0, close = 0;
    bool conectat = false, ramaneConectat = false;
    explicit FakeDude(std::vector<String> *a) : apeluri(a) {}
    int32_t set_TransportType(uint32_t v) override { apeluri->push_back("transport " + IntToStr(int(v))); return 0; }
    int32_t set_RS232(int32_t p, int32_t b) override
    {
        apeluri->push_back("rs232 " + IntToStr(p) + " " + IntToStr(b));
        return rs232;
    }
    int32_t set_TCPIP(const String &ip, uint16_t p) override
    {
        apeluri->push_back("tcpip " + ip + " " + IntToStr(p));
        return 0;
    }
    int32_t open_Connection() override
    {
        apeluri->push_back("open");
        conectat = open == 0;
        return open;
    }
    int32_t close_Connection() override
    {
        apeluri->push_back("close");
        // The state after a close follows ramaneConectat and not the returned code, so a close
        // that reports 0 while the device stays connected can be played.
        conectat = ramaneConectat;
        return close;
    }
    int32_t execute_Command(int32_t c, const String &in, String &out) override
    {
        apeluri->push_back("cmd " + IntToStr(c) + " " + in);
        out = "raspuns";
        return 0;
    }
    int32_t execute_Script_V1(int32_t t, const String &in) override
    {
        apeluri->push_back("script " + IntToStr(t) + " " + in);
        // Any value but 0 would do: it makes every script fail, so the error path can be tested.
        return 7;
    }
    bool connected_ToDevice() override { return conectat; }
    String lastError_Message() override { return "eroare server"; }
};

class Dude : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ServiceMsgHolder = &urme;
        // Cuts the first twelve characters of each message, Copy counting from 1, so the expected
        // traces hold only the fixed text that begins with a space.
        urme.OnMessage = [this](const String &s) { trace.push_back(Copy(s, 13, s.length())); };
        SetDudeServerFactory(
            [this]
            {
                auto f = std::make_unique<FakeDude>(&apeluri);
                // The caller owns the server; this plain pointer only lets the test set its
                // answers, and it is valid just as long as that owner keeps the server.
                server = f.get();
                return f;
            });
    }
    void TearDown() override
    {
        // The factory captures the fixture and the holder is one of its members, so both globals
        // are cleared before the fixture is destroyed.
        SetDudeServerFactory(nullptr);
        ServiceMsgHolder = nullptr;
    }
    TServiceMsgHolder urme;
    std::vector<String> trace, apeluri;
    FakeDude *server = nullptr;
};

TEST_F(Dude, SerialConnectStopsAtAFailingCall)
{
    TDudeIntf d;
    ASSERT_TRUE(d.StartComServer());
    trace.clear();
    d.ComPort = 3;
    d.BaudRate = 115200;
    server->rs232 = 12;
    EXPECT_FALSE(d.ConectareLaCasa());
    EXPECT_EQ(d.ErrorCode, 12);
    EXPECT_EQ(d.ErrorMessage, "eroare server");
    // The failing code 12 ends the sequence: no "open" follows. The trace still gets its closing
    // line, so start and end stay paired on failure.
    EXPECT_EQ(apeluri, (std::vector<String>{"transport 1", "rs232 3 115200"}));
    EXPECT_EQ(trace, (std::vector<String>{" start ConectareLaCasa", " start set_TransportType", " ErrorCode : 0",
                                          " start set_RS232 Port:3  baudrate: 115200", " ErrorCode : 12",
                                          " end ConectareLaCasa"}));
}

TEST_F(Dude, TransportsAndDisconnection)
{
    TDudeIntf d;
    ASSERT_TRUE(d.StartComServer());
    EXPECT_TRUE(d.DeconectareDeLacasa()); // nothing connected: the server is not called
    EXPECT_TRUE(apeluri.empty());

    // With protocol 3 the connection is opened as it stands: neither the transport nor an address
    // is set first, unlike protocols 1 and 2.
    d.TransportProtocol = 3;
    EXPECT_TRUE(d.ConectareLaCasa());
    EXPECT_EQ(apeluri, (std::vector<String>{"open"}));

    apeluri.clear();
    trace.clear();
    d.TransportProtocol = 2;
    d.IPAddress = "127.0.0.1";
    d.LANPort = 4999;
    EXPECT_TRUE(d.ConectareLaCasa());
    EXPECT_EQ(apeluri, (std::vector<String>{"transport 2", "tcpip 127.0.0.1 4999", "open"}));
    EXPECT_EQ(trace, (std::vector<String>{" start ConectareLaCasa", " start open_Connection", " ErrorCode : 0",
                                          " conectat la casa ", " end ConectareLaCasa"}));

    server->ramaneConectat = true;
    // The close returns 0, but the server still says it is connected, and that decides the result.
    EXPECT_FALSE(d.DeconectareDeLacasa());
    server->ramaneConectat = false;
    EXPECT_TRUE(d.DeconectareDeLacasa());
    EXPECT_TRUE(d.ConectatLacasa); // left as the last connect set it

    server->open = 0;
    server->conectat = false;
    TStringList script;
    script.Add("a");
    script.Add("b");
    apeluri.clear();
    EXPECT_FALSE(d.ExecutaScript(&script));
    // The script goes out as one text with CR LF after each line, and no "open" comes before it
    // although the device is not connected.
    EXPECT_EQ(apeluri, (std::vector<String>{"script 0 a\r\nb\r\n"}));
    EXPECT_EQ(d.ErrorMessage, "eroare server");
    String out;
    EXPECT_TRUE(d.ExecutaComanda(5, "x", out));
    EXPECT_EQ(out, "raspuns");
    // A successful command clears the error text that the failed script left.
    EXPECT_TRUE(d.ErrorMessage.isEmpty());
}

TEST_F(Dude, WithoutARegisteredServerStartFails)
{
    // Replaces the factory SetUp installed, so there is nothing to create a server with.
    SetDudeServerFactory(nullptr);
    TDudeIntf d;
    EXPECT_FALSE(d.StartComServer());
    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0], " StartComServer");
    EXPECT_TRUE(trace[1].startsWith(" Eroare StartComServer :")) << trace[1].toStdString();
}

TEST_F(Dude, PrintingClosesAConnectedDisplayAndReopensIt)
{
    InitTextModules();
    MsgDlgUnattended = true; // model 0's message answers itself
    TDudeIntf d;
    ASSERT_TRUE(d.StartComServer());
    d.TransportProtocol = 3;
    ASSERT_TRUE(d.ConectareLaCasa());
    apeluri.clear();
    TEmulare e(emNedefinita, teLocala);
    String mesaj;
    EXPECT_FALSE(e.DoListBon(mesaj, &d));
    // The display is closed before the writer runs and opened again afterwards, even though this
    // receipt ends in false.
    EXPECT_EQ(apeluri, (std::vector<String>{"close", "open"}));
    EXPECT_TRUE(server->conectat);

    ASSERT_TRUE(d.DeconectareDeLacasa());
    apeluri.clear();
    EXPECT_FALSE(e.DoListBon(mesaj, &d));
    EXPECT_TRUE(apeluri.empty()); // a display that is not connected is left alone
    MsgDlgUnattended = false;
}

TEST_F(Dude, TheDisplayIsReconnectedWhenTheWriterRaises)
{
    TDudeIntf d;
    ASSERT_TRUE(d.StartComServer());
    d.TransportProtocol = 3;
    ASSERT_TRUE(d.ConectareLaCasa());
    apeluri.clear();
    QTemporaryDir dir;
    // A directory with the name of the receipt file makes creating that file fail whatever rights
    // the user has.
    ASSERT_TRUE(QDir(dir.path()).mkdir("Bon.txt")); // the receipt file cannot be created
    TEmulare e(emSapel, teLocala);
    e.ListarePrinASID = true;
    e.KonstDirDriver = dir.path();
    auto *a = new TInfoArt;
    a->PretArt = a->Pret = a->Cant = 1;
    a->ProcTVA_DEP = 1;
    e.ListaArticole->AddObject("Apa", a);
    String mesaj;
    EXPECT_THROW(e.DoListBon(mesaj, &d), Exception);
    // The exception reaches the caller only after the connection has been opened again.
    EXPECT_EQ(apeluri, (std::vector<String>{"close", "open"}));
    EXPECT_TRUE(server->conectat);
}
} // namespace
