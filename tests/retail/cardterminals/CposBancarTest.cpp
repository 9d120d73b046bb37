// The card transaction window headless: the amount it shows and passes on, the kinds without a terminal, the
// confirm and cancel buttons, a port that does not open, a refused terminal connection and a Viva Wallet sale
// with the sale number's session text, against a loopback terminal.
#include "retail/cardterminals/CposBancar.h"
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
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/testing/SerialDevice.h"
#include "platform/testing/TcpServer.h"
#include "platform/vcl/backend/Backend.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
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
// The BRD exchange run by the window: the answer assembled from pieces and approved after an intermediate one;
// no acknowledgement within 2 s names the silent terminal, or the port when it did not open.
TEST_F(CardWindowSerial, BrdExchange)
{
    sim = std::thread(
        [&]
        {
            dev.Received(50, 5000);
            dev.Send("\x06");
            dev.Send(std::string("\x02" "20000000\x03", 10));
            dev.Received(1, 3000); // its acknowledgement
            std::string r = "\x02" "10000000" "0000" "01";
            r.resize(140, '0');
            dev.Send(r.substr(0, 60));
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            dev.Send(r.substr(60) + "\x03\x7F");
            dev.Received(1, 3000);
        });
    PortBRD(1, dev.Path());
    auto f = std::make_unique<TPosBancar>(nullptr, 1);
    f->SetSuma(12.34);
    f->PosPort = 1;
    h.ExpectModal([&](TCustomForm &form) { RunUntilClosed(form); });
    f->ShowModal();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(f->TranzactieAcceptataDeBanca);
}

TEST_F(CardWindowSerial, BrdWithoutAcknowledgement)
{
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
            [&](TCustomForm &form)
            {
                ExpectWarning(shown);
                RunUntilClosed(form);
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
