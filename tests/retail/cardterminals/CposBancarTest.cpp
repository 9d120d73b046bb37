// The card transaction window headless: the amount it shows and passes on, the kinds without a terminal, the
// confirm and cancel buttons, a port that does not open, a refused terminal connection and a Viva Wallet sale
// with the sale number's session text, against a loopback terminal; the BRD exchange against a simulated terminal.
#include "retail/cardterminals/CposBancar.h"
#include "retail/cardterminals/POSBRD.h"
#include "retail/cardterminals/VivaWalletIntf.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "platform/rtl/Files.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/os/ComPort.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/Threads.h"
#include "platform/testing/Harness.h"
#include "platform/testing/SerialDevice.h"
#include "platform/testing/TcpServer.h"
#include "platform/vcl/backend/Backend.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;
using S = platform::testing::TcpStep;

String Shown(const String &Msg)
{
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

class CardWindow : public ::testing::Test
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
    }
    void TearDown() override
    {
        MsgDlgUnattended = oldUnattended;
        Qlv_Testare = oldTest;
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ThousandSeparator = u'.';
        platform::SetComPortDevices([](int n) { return "/dev/ttyS" + IntToStr(n - 1); });
    }
    // The warning the exchange shows: its text is kept and it is answered with OK.
    void ExpectWarning(String &shown)
    {
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &m = dynamic_cast<TMessageForm &>(form);
                shown = m.MsgLAbel->Caption();
                h.Click(m.BtnOk);
            });
    }
    Harness h;
    bool oldUnattended = false, oldTest = false;
};

TEST_F(CardWindow, AmountShownRoundedAndPassedUnrounded)
{
    FormatSettings().DecimalSeparator = u'.';
    FormatSettings().ThousandSeparator = u',';
    TPosBancar f(nullptr, 0);
    f.SetSuma(1234.5);
    EXPECT_EQ(f.ESuma->Text(), "1,234.50");
    EXPECT_DOUBLE_EQ(f.Suma(), 1234.5);
    f.SetSuma(10.005);
    EXPECT_EQ(f.ESuma->Text(), "10.01");
    EXPECT_DOUBLE_EQ(f.Suma(), 10.005);
    FormatSettings().DecimalSeparator = u',';
    FormatSettings().ThousandSeparator = u'.';
    f.SetSuma(1234.5);
    EXPECT_EQ(f.ESuma->Text(), "1.234,50");
}

// Without a terminal the window only waits for the cashier: cancel does nothing, confirm closes it with the
// payment standing; before the 2-second tick a confirmation starts no exchange.
TEST_F(CardWindow, ConfirmAndCancelWithoutAnExchange)
{
    for (const int tip : {0, 2, 8, 7})
    {
        platform::testing::ScriptedTcpServer terminal({{S::Send("SALUT")}}, "127.0.0.2", TVivaWallet::kPort);
        auto f = std::make_unique<TPosBancar>(nullptr, tip);
        f->SetSuma(5);
        f->SetIPPosViva("127.0.0.2");
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                h.Advance(1000);
                h.Click(f->BCancel);
                EXPECT_TRUE(form.Visible()) << tip;
                h.Click(f->BOk);
            });
        f->ShowModal();
        EXPECT_EQ(h.PendingExpectations(), 0) << tip;
        EXPECT_TRUE(f->PlataAcceptata()) << tip;
        EXPECT_FALSE(f->TranzactieAcceptataDeBanca) << tip;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(terminal.Connections(), 0u) << tip;
    }
}

TEST_F(CardWindow, SerialPortThatDoesNotOpen)
{
    platform::SetComPortDevices([](int) { return String("/nonexistent/tty"); });
    for (const int tip : {3, 4, 5})
    {
        auto f = std::make_unique<TPosBancar>(nullptr, tip);
        f->SetSuma(5);
        f->PosPort = 2;
        String shown, driver;
        h.ExpectModal(
            [&](TCustomForm &)
            {
                if (tip != 3) // the UniCredit and Hypercom drivers say so first
                    h.ExpectModal(
                        [&](TCustomForm &m)
                        {
                            driver = dynamic_cast<TMessageForm &>(m).MsgLAbel->Caption();
                            h.Click(dynamic_cast<TMessageForm &>(m).BtnOk);
                        });
                ExpectWarning(shown);
                h.Advance(2000);
            });
        f->ShowModal();
        EXPECT_EQ(h.PendingExpectations(), 0) << tip;
        EXPECT_EQ(shown, Shown("Eroare la deschidere port serial.  ")) << tip;
        if (tip != 3)
        {
            EXPECT_EQ(driver, Shown("Nu pot deschide portul")) << tip;
        }
        EXPECT_FALSE(f->PlataAcceptata()) << tip;
    }
}

TEST_F(CardWindow, VivaSaleWithTheSessionOfTheSaleNumber)
{
    platform::testing::ScriptedTcpServer terminal(
        {{S::Send("SALUT"), S::Pause(1300), S::Send("0018|234567|200|00|00|")}}, "127.0.0.2", TVivaWallet::kPort);
    auto f = std::make_unique<TPosBancar>(nullptr, 7);
    f->SetSuma(12.5);
    f->SetIPPosViva("127.0.0.2");
    f->SessionID = 1234567;
    h.ExpectModal([&](TCustomForm &) { h.Advance(2000); });
    f->ShowModal();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(f->TranzactieAcceptataDeBanca);
    EXPECT_EQ(terminal.Received(), "0063|234567|200|00|" + std::string(25, '0') + "1234567|12.50|0000|||||");
    EXPECT_EQ(f->aPosVivaWallet, nullptr); // freed when the window closed
}

TEST_F(CardWindow, VivaRefusedConnection)
{
    auto f = std::make_unique<TPosBancar>(nullptr, 7);
    f->SetSuma(1);
    f->SetIPPosViva("127.0.0.2");
    String shown;
    h.ExpectModal(
        [&](TCustomForm &)
        {
            ExpectWarning(shown);
            h.Advance(2000);
        });
    f->ShowModal();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Pos(Shown("Eroare comectare la POS.  "), shown), 1) << shown.toStdString();
    EXPECT_GT(shown.length(), Shown("Eroare comectare la POS.  ").length()); // the driver's text follows
    EXPECT_FALSE(f->PlataAcceptata());
}
// Serial terminals on a pseudo-terminal, the window's timers on the real clock.
class CardWindowSerial : public CardWindow
{
protected:
    void SetUp() override
    {
        CardWindow::SetUp();
        manual = platform::TimerService::Manual();
        platform::TimerService::SetManual(false);
        const String path = dev.Path();
        platform::SetComPortDevices([path](int) { return path; });
        oldFolder = ProgramFolder();
        platform::SetProgramFolder(dosar.path() + "/");
    }
    void TearDown() override
    {
        if (sim.joinable())
            sim.join();
        platform::SetProgramFolder(oldFolder);
        platform::TimerService::SetManual(manual);
        CardWindow::TearDown();
    }
    // The BRD window's port COMn stands for the device, in this test's own settings file.
    static void PortBRD(int n, const String &device)
    {
        WriteDefaultValue(kSectiunePorturiSeriale, "COM" + IntToStr(n), device, "Defaults.Ini");
    }
    QTemporaryDir dosar;
    String oldFolder;
    // The window's own run until it closes itself (at most 20 s)
    static void RunUntilClosed(TCustomForm &form)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (form.ModalResult() == mrNone && std::chrono::steady_clock::now() < end)
        {
            Application->ProcessMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool manual = false;
    platform::testing::SerialDevice dev;
    std::thread sim;
};

TEST_F(CardWindowSerial, TransilvaniaRefusal)
{
    sim = std::thread(
        [&]
        {
            dev.Received(1, 5000); // ENQ
            dev.Send("\x06");
            dev.Received(45, 5000);
            std::string date = std::string("\xA1\x00\x01\x05", 4) + "\xA1\x07\x03" "051" + "\xA1\x08\x06" "REFUZ!";
            std::string r = "\x06\x02";
            r += char(0);
            r += char(date.size());
            dev.Send(r + date + std::string("\x03\x00\x00", 3));
            dev.Received(1, 5000); // EOT
        });
    auto f = std::make_unique<TPosBancar>(nullptr, 3);
    f->SetSuma(3);
    String shown;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            ExpectWarning(shown);
            RunUntilClosed(form);
        });
    f->ShowModal();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(shown, Shown("Eroare la inregistrare tranzactie :   \r\rREFUZ!\r\rCod eroare banca : 051"));
    EXPECT_FALSE(f->PlataAcceptata());
}

// Confirmed while a UniCredit exchange waits: the exchange runs to its answer, its refusal still shows, and the
// payment stands for the caller.
TEST_F(CardWindowSerial, UnicreditConfirmedWhileItWaits)
{
    sim = std::thread(
        [&]
        {
            dev.Received(42, 5000);
            std::this_thread::sleep_for(std::chrono::milliseconds(600));
            std::string corp = std::string("\x03\x00\x07\x01\x01\x4A\x00\x09", 8) + "NEAPROBAT";
            std::string m = "\x01\x05\x07";
            m += char(0);
            m += char(corp.size());
            dev.Send(m + corp + std::string("\x00\x00\x04", 3));
            dev.Received(8, 3000);
        });
    auto f = std::make_unique<TPosBancar>(nullptr, 4);
    f->SetSuma(3);
    String shown;
    TTimer apasa(nullptr);
    apasa.SetInterval(2300); // while the exchange, started at 2 s, waits
    apasa.OnTimer = [&](TObject *)
    {
        apasa.SetEnabled(false);
        EXPECT_TRUE(f->InTranzactie);
        h.Click(f->BOk);
    };
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            ExpectWarning(shown);
            apasa.SetEnabled(true);
            RunUntilClosed(form);
        });
    f->ShowModal();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(shown, Shown("Operatie esuata :   \r\rNEAPROBAT\r\r"));
    EXPECT_TRUE(f->PlataAcceptata());
    EXPECT_FALSE(f->TranzactieAcceptataDeBanca);
}
// Asks the user-interface thread from the simulated terminal's thread: the check runs at the window's next pass of
// message processing. False when it did not run within the time-out; it is then dropped and never runs later.
bool AskUi(const std::function<bool()> &Check, int TimeoutMs)
{
    struct Stare
    {
        std::mutex m;
        std::condition_variable cv;
        bool rulat = false, renuntat = false, rezultat = false;
    };
    auto st = std::make_shared<Stare>();
    TThread::Queue(nullptr,
                   [st, Check]
                   {
                       std::lock_guard<std::mutex> l(st->m);
                       if (st->renuntat)
                           return;
                       st->rezultat = Check();
                       st->rulat = true;
                       st->cv.notify_all();
                   });
    std::unique_lock<std::mutex> l(st->m);
    if (!st->cv.wait_for(l, std::chrono::milliseconds(TimeoutMs), [&] { return st->rulat; }))
        st->renuntat = true;
    return st->rulat && st->rezultat;
}

// Until the check holds on the user-interface thread, at most TimeoutMs.
bool WaitUi(const std::function<bool()> &Check, int TimeoutMs = 10000)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(TimeoutMs);
    while (std::chrono::steady_clock::now() < end)
    {
        if (AskUi(Check, 1000))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

// The BRD exchange with the window's timer on the manual clock and the wall clock stopped: the simulated
// terminal answers only once the window has read what came before, each answer in a write of its own (a read
// that begins with ACK is dropped whole, answer and all), so nothing depends on how fast either side runs.
class CardWindowBrd : public CardWindowSerial
{
protected:
    void SetUp() override
    {
        CardWindowSerial::SetUp();
        platform::TimerService::SetManual(true);
        platform::SetClockOverride(true, EncodeDateTime(2026, 6, 15, 10, 0, 0, 0));
    }
    void TearDown() override
    {
        JoinSim();
        platform::SetClockOverride(false);
        CardWindowSerial::TearDown();
    }
    // The simulated terminal's script on its own thread
    void Simulate(std::function<void()> Script)
    {
        simGata = false;
        sim = std::thread(
            [this, Script]
            {
                Script();
                simGata = true;
            });
    }
    // Until the script ends, the user-interface thread serves its questions
    void JoinSim()
    {
        while (sim.joinable() && !simGata)
            CheckSynchronize(5);
        if (sim.joinable())
            sim.join();
    }
    std::atomic<bool> simGata{true};
    TPosBRD *Brd() const { return f ? f->aPosBRD : nullptr; }
    // The terminal's ACK, taken by the window before anything else is sent
    bool Acknowledge()
    {
        dev.Send("\x06");
        return WaitUi([this] { return Brd() && Brd()->acKPrimit; });
    }
    // A test that went wrong still ends: the cashier's cancel ends the receive loop
    void Escape()
    {
        AskUi(
            [this]
            {
                if (f && f->InTranzactie)
                    h.Click(f->BCancel);
                return true;
            },
            5000);
    }
    std::unique_ptr<TPosBancar> f;
};

// The answer assembled from two reads and approved after an intermediate answer, which the window acknowledges.
TEST_F(CardWindowBrd, ExchangeApprovedAfterAnIntermediateAnswer)
{
    PortBRD(1, dev.Path());
    f = std::make_unique<TPosBancar>(nullptr, 1);
    f->SetSuma(12.34);
    f->PosPort = 1;
    std::string cerere, ackIntermediar, ackFinal;
    Simulate(
        [&]
        {
            cerere = dev.Received(50, 10000);
            if (cerere.size() < 50 || !Acknowledge())
                return Escape();
            dev.Send(std::string("\x02" "20000000\x03", 10));
            ackIntermediar = dev.Received(1, 10000);
            std::string r = "\x02" "10000000" "0000" "01";
            r.resize(140, '0');
            r += "\x03\x7F";
            dev.Send(r.substr(0, 60));
            if (!WaitUi([this] { return Brd() && Brd()->BytesPrimiti == 60; }))
                return Escape();
            dev.Send(r.substr(60));
            ackFinal = dev.Received(1, 10000);
            if (ackFinal.empty())
                Escape();
        });
    h.ExpectModal([&](TCustomForm &) { h.Advance(2000); });
    f->ShowModal();
    JoinSim();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(cerere.substr(0, 2), "\x02\x02");
    EXPECT_EQ(ackIntermediar, "\x06");
    EXPECT_EQ(ackFinal, "\x06");
    EXPECT_TRUE(f->TranzactieAcceptataDeBanca);
    EXPECT_EQ(f->aPosBRD, nullptr); // freed when the window closed
}

// An answer of a kind the window does not know is acknowledged and leaves the window open, without a warning,
// for the cashier's buttons; confirming then closes it with the payment standing.
TEST_F(CardWindowBrd, UnknownAnswerKindKeepsTheWindowOpen)
{
    PortBRD(1, dev.Path());
    f = std::make_unique<TPosBancar>(nullptr, 1);
    f->SetSuma(2);
    f->PosPort = 1;
    std::string ack;
    Simulate(
        [&]
        {
            if (dev.Received(49, 10000).size() < 49 || !Acknowledge())
                return Escape();
            dev.Send(std::string("\x02" "30000000\x03", 10));
            ack = dev.Received(1, 10000);
            if (ack.empty())
                Escape();
        });
    bool deschisa = false, inTranzactie = true;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            h.Advance(2000); // the exchange runs inside the tick, to its answer
            deschisa = form.ModalResult() == mrNone && form.Visible();
            inTranzactie = f->InTranzactie;
            h.Click(f->BOk);
        });
    f->ShowModal();
    JoinSim();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(ack, "\x06");
    EXPECT_TRUE(deschisa);
    EXPECT_FALSE(inTranzactie);
    EXPECT_FALSE(f->StopComunicare) << "the test had to cancel the exchange";
    EXPECT_TRUE(f->PlataAcceptata());
    EXPECT_FALSE(f->TranzactieAcceptataDeBanca);
}

// The exchange starts at the 2-second tick, not before; the acknowledgement wait begins at 23:59:59.5 and the
// clock then moves a second at a time across midnight: the silent terminal is named when two seconds have passed,
// not after one and not never.
TEST_F(CardWindowBrd, AcknowledgementWaitAcrossMidnight)
{
    const TDateTime t0 = EncodeDateTime(2026, 12, 31, 23, 59, 59, 500);
    platform::SetClockOverride(true, t0);
    PortBRD(2, dev.Path());
    f = std::make_unique<TPosBancar>(nullptr, 1);
    f->SetSuma(1);
    f->PosPort = 2;
    std::atomic<bool> tick{false};
    bool cerereInainte = false, inBuclaDupaO = false;
    int laSecunda = -1;
    Simulate(
        [&]
        {
            if (dev.Received(49, 10000).size() < 49) // the request for 1.00
                return;
            cerereInainte = !tick;
            if (!WaitUi([this] { return f->InTranzactie; })) // the start time is taken before the receive loop
                return Escape();
            for (int secunde = 1; secunde <= 10; ++secunde)
            {
                platform::SetClockOverride(true, t0 + secunde / 86400.0);
                // two passes of the loop: the first one has read the new time and either went on or ended
                WaitUi([] { return true; });
                bool gata = false;
                WaitUi(
                    [&]
                    {
                        gata = !Brd() || Brd()->notAckPrimit();
                        return true;
                    });
                if (secunde == 1)
                    inBuclaDupaO = !gata;
                if (gata)
                {
                    laSecunda = secunde;
                    return;
                }
            }
            Escape();
        });
    String shown;
    int dif = -1;
    h.ExpectModal(
        [&](TCustomForm &)
        {
            h.Advance(1999);
            h.ExpectModal(
                [&](TCustomForm &m)
                {
                    dif = Brd() ? Brd()->Dif : -1;
                    shown = dynamic_cast<TMessageForm &>(m).MsgLAbel->Caption();
                    h.Click(dynamic_cast<TMessageForm &>(m).BtnOk);
                });
            tick = true;
            h.Advance(1); // the exchange runs inside the tick
        });
    f->ShowModal();
    JoinSim();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_FALSE(cerereInainte) << "the exchange started before the 2-second tick";
    EXPECT_TRUE(inBuclaDupaO) << "one second after the request the window still waits";
    EXPECT_EQ(laSecunda, 2);
    EXPECT_EQ(dif, 2);
    EXPECT_EQ(shown, Shown("Eroare de comunicatie seriala.  \r\rNu primesc nici un mesaj de la POS "));
    EXPECT_FALSE(f->PlataAcceptata());
}

// No acknowledgement within 2 s names the silent terminal, or the port when it did not open (the wall clock runs).
TEST_F(CardWindowSerial, BrdWithoutAcknowledgement)
{
    platform::TimerService::SetManual(true);
    struct Caz
    {
        const char *nume;
        bool portBun;
        String mesaj;
    };
    for (const Caz &c : {Caz{"silent", true, "Eroare de comunicatie seriala.  \r\rNu primesc nici un mesaj de la POS "},
                         Caz{"no port", false, "Eroare de comunicatie seriala.  \r\rNu pot deschide portul COM3"}})
    {
        PortBRD(3, c.portBun ? dev.Path() : String("/nonexistent/tty"));
        auto f = std::make_unique<TPosBancar>(nullptr, 1);
        f->SetSuma(1);
        f->PosPort = 3;
        String shown;
        h.ExpectModal(
            [&](TCustomForm &)
            {
                ExpectWarning(shown);
                h.Advance(2000);
            });
        f->ShowModal();
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
        EXPECT_EQ(shown, Shown(c.mesaj)) << c.nume;
        EXPECT_FALSE(f->PlataAcceptata()) << c.nume;
    }
    dev.Received(100, 100); // what the silent case sent
}
// A Verifone log-in that fails (its port does not open): the driver's own message, then the window's heading and
// two carriage returns alone; no sale is tried.
TEST_F(CardWindow, VerifoneFailedLogIn)
{
    platform::SetComPortDevices([](int) { return String("/nonexistent/tty"); });
    auto f = std::make_unique<TPosBancar>(nullptr, 6);
    f->SetSuma(5);
    String driver, shown;
    h.ExpectModal(
        [&](TCustomForm &)
        {
            h.ExpectModal(
                [&](TCustomForm &m)
                {
                    driver = dynamic_cast<TMessageForm &>(m).MsgLAbel->Caption();
                    h.Click(dynamic_cast<TMessageForm &>(m).BtnOk);
                });
            ExpectWarning(shown);
            h.Advance(2000);
        });
    f->ShowModal();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(driver, Shown("Nu pot deschide portul"));
    EXPECT_EQ(shown, Shown("Operatie esuata :   \r\r"));
    EXPECT_FALSE(f->PlataAcceptata());
}
} // namespace
