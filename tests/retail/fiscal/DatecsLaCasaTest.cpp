// The Datecs and DatecsPos writers through test doubles of their maker's driver programs in the program folder, and a TextSell
// fake on the event loop: the request's records by driver code, the settings file, the answer's marks (a mark
// inside a line the writer wrote is none), the messages of a missing driver or folder.
#include "retail/fiscal/EmulDRV.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/IniFiles.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/backend/Backend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace
{
// The driver's double: notes its arguments and folder, keeps the request as it found it, then appends the test's
// answer lines to it.
const char *const kDublura = R"SH(#!/bin/sh
d=$(dirname "$0")
echo "$*" > "$d/args.log"
pwd > "$d/cwd.log"
if [ -f "$d/CashFile.inp" ]; then cp "$d/CashFile.inp" "$d/seen.inp"; fi
if [ -f "$d/reply.txt" ] && [ -f "$d/CashFile.inp" ]; then cat "$d/reply.txt" >> "$d/CashFile.inp"; fi
if [ -f "$d/reply.out" ]; then cp "$d/reply.out" "$d/OutFile.txt"; fi
touch "$d/done.flag"
exit 0
)SH";

// Every driver name in the program folder is the same script, so what tells the routes apart is
// args.log and the request, not the file that ran. The script overwrites its notes at each run,
// while reply.txt and reply.out stay until a test replaces them and so serve several receipts in a
// row.
class Datecs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        oldFolder = ProgramFolder();
        oldCwd = GetCurrentDir();
        platform::SetProgramFolder(dir.path() + "/");
        // These flags and the timer mode belong to the process: each is read before it is
        // overwritten and put back by TearDown.
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        oldTest = Qlv_Testare;
        Qlv_Testare = false;
        oldDesktop = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        manual = platform::TimerService::Manual();
        // The TextSell fake is a TTimer that no test fires by hand, so timers have to run by
        // themselves.
        platform::TimerService::SetManual(false);
        for (const char *n : {"FPrint.exe", "DatPrint.exe", "DatRec.exe", "CashFile.exe"})
        {
            QFile s(dir.filePath(n));
            ASSERT_TRUE(s.open(QIODevice::WriteOnly));
            s.write(kDublura);
            s.close();
            s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // The default answer, one line with the mark of success; a test about other answers writes
        // its own over it.
        Scrie("reply.txt", "S,1,______,_,__;,OK;\r\n");
    }
    void TearDown() override
    {
        platform::TimerService::SetManual(manual);
        platform::SetProgramFolder(oldFolder);
        SetCurrentDir(oldCwd); // the DatRec writer leaves the program folder as the working folder
        MsgDlgUnattended = oldUnattended;
        Qlv_Testare = oldTest;
        Quelvar_DeskTopApp = oldDesktop;
        FormatSettings().DecimalSeparator = u',';
    }
    void Scrie(const char *nume, const QByteArray &text)
    {
        QFile f(dir.filePath(nume));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    // Takes a full path, where Scrie takes a name in dir. A missing file reads as a marker text,
    // so an expected "" means a file that exists and is empty.
    QByteArray Citeste(const QString &cale)
    {
        QFile f(cale);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<lipsa>");
    }
    static void Linie(TEmulare &e, const String &text, double pretArt, double pret, double cant, int dep,
                      double discount = 0)
    {
        auto *a = new TInfoArt;
        a->PretArt = pretArt;
        a->Pret = pret;
        a->Cant = cant;
        a->ProcTVA_DEP = dep;
        a->Discount = discount;
        e.ListaArticole->AddObject(text, a);
    }
    void Bon(TEmulare &e, int cod)
    {
        e.TipDriverDATECS = int16_t(cod);
        e.NumarCasa = 1;
        e.IndexPort = 3;
        e.RataDatecs = "4";
        Linie(e, "Paine", 12.5, 12.5, 2, 3);
        Linie(e, "Lapte", 10, 9.85, 1, 1, 1.5);
        // 2 x 12.50 plus 9.85, the second price being 10 less 1.5%.
        e.ValoareBon = 34.85;
    }
    QTemporaryDir dir;
    String oldFolder, oldCwd;
    platform::testing::Harness h;
    bool oldUnattended = false, oldTest = false, oldDesktop = false, manual = false;
};

TEST_F(Datecs, RecordsByDriverCode)
{
    {
        TEmulare e(emDatecs, teLocala);
        // Code 2 writes amounts in hundredths: 12.5 becomes 1250, the discount of 1.5 becomes 150
        // in a C record of its own after the line, and the total 34.85 becomes 3485. The line
        // keeps the list price 1000 and not 985.
        Bon(e, 2);
        ASSERT_TRUE(e.ScrieBonDatecsLaCasa());
        EXPECT_EQ(Citeste(dir.filePath("seen.inp")), "S,1,______,_,__;Paine;1250;2.000;1;1;3;0;0;\r\n"
                                                     "S,1,______,_,__;Lapte;1000;1.000;1;1;1;0;0;\r\n"
                                                     "C,1,______,_,__;1;150;;;;\r\n"
                                                     "T,1,______,_,__;0;3485;;;;\r\n");
        EXPECT_EQ(Citeste(dir.filePath("args.log")), "CASHFILE.INP\n");
        // With this code the command line names only the request; port and rate code travel in the
        // settings file, which also names the request file as the place of the answer.
        TIniFile ini(dir.filePath("DatPrint.Ini"));
        EXPECT_EQ(ini.ReadString("Communication", "Port", ""), "3");
        EXPECT_EQ(ini.ReadString("Communication", "Baud", ""), "4");
        EXPECT_EQ(ini.ReadString("Answer", "WorkWithDecimals", ""), "1");
        EXPECT_EQ(ini.ReadString("Answer", "SameFile", ""), "1");
        EXPECT_EQ(ini.ReadString("Answer", "FilePath", ""), dir.path() + "/CashFile.inp");
        EXPECT_EQ(ini.ReadString("Answer", "DefaultFile", ""), dir.path() + "/CashFile.inp");
    }
    {
        TEmulare e(emDatecs, teLocala);
        Bon(e, 2);
        e.RataDatecs = "9600 bps";
        ASSERT_TRUE(e.ScrieBonDatecsLaCasa());
        EXPECT_EQ(TIniFile(dir.filePath("DatPrint.Ini")).ReadString("Communication", "Baud", ""), "2")
            << "a rate that is not a number";
    }
    // Present before the code 5 receipt, whose discount then has a P record with the word Discount
    // ahead of its C record. Amounts here keep their decimals, 12.50 and 34.85, and port and speed
    // move to the command line.
    Scrie("Discount.txt", "");
    TEmulare e(emDatecs, teLocala);
    Bon(e, 5);
    ASSERT_TRUE(e.ScrieBonDatecsLaCasa());
    EXPECT_EQ(Citeste(dir.filePath("seen.inp")), "S,1,______,_,__;Paine;12.50;2.000;1;1;3;0;0;\r\n"
                                                 "S,1,______,_,__;Lapte;10.00;1.000;1;1;1;0;0;\r\n"
                                                 "P,1,______,_,__;Discount;;;;;\r\n"
                                                 "C,1,______,_,__;1;1.50;;;;\r\n"
                                                 "T,1,______,_,__;0;34.85;;;;\r\n");
    EXPECT_EQ(Citeste(dir.filePath("args.log")), "COM3 9600 CASHFILE.INP\n");
}

TEST_F(Datecs, NamesQuantitiesAndTheCashRemainder)
{
    struct Caz
    {
        int lungime;
        double cant, valoare, card;
        const char *linii;
    };
    // The semicolon separates the fields of a record, so it is taken out of the name before the
    // cut: LungimeText 0 leaves 22 characters, ending in "amarui", and 1 leaves 32, ending in
    // "caca".
    const String nume = "Ciocolata neagra;amaruie 70% cacao Lindt";
    // 1.23456 is rounded to 1.235. With 1 paid by card, 1.004 leaves 0.004 and no cash record,
    // while 1.01 leaves one hundredth and a second T record with amount 1. Card records carry type
    // 2, cash records type 0.
    for (const Caz &c : {Caz{0, 1.23456, 1, 0,
                             "S,1,______,_,__;Ciocolata neagraamarui;100;1.235;1;1;1;0;0;\r\n"
                             "T,1,______,_,__;0;100;;;;\r\n"},
                         Caz{1, -1, 1.004, 1,
                             "S,1,______,_,__;Ciocolata neagraamaruie 70% caca;100;-1.000;1;1;1;0;0;\r\n"
                             "T,1,______,_,__;2;100;;;;\r\n"},
                         Caz{0, 1, 1.01, 1,
                             "S,1,______,_,__;Ciocolata neagraamarui;100;1.000;1;1;1;0;0;\r\n"
                             "T,1,______,_,__;2;100;;;;\r\n"
                             "T,1,______,_,__;0;1;;;;\r\n"}})
    {
        TEmulare e(emDatecs, teLocala);
        e.TipDriverDATECS = 2;
        e.NumarCasa = 1;
        e.LungimeText = c.lungime;
        Linie(e, nume, 1, 1, c.cant, 1);
        e.ValoareBon = c.valoare;
        auto *p = new TModPlataDatecs;
        p->CARD = c.card;
        e.ModPlata = p;
        e.ScrieBonDatecsLaCasa();
        EXPECT_EQ(Citeste(dir.filePath("seen.inp")).toStdString(), c.linii) << c.valoare;
    }
}

// Marks counted in the driver's lines only, whatever their letter case; one error line fails the receipt.
TEST_F(Datecs, TheAnswersMarks)
{
    struct Caz
    {
        const char *nume;
        QByteArray raspuns;
        bool rezultat;
    };
    for (const Caz &c : {Caz{"lower case", "S,1,______,_,__;,ok;\r\n", true},
                         Caz{"an error", "S,1,______,_,__;,OK;\r\nT,1,______,_,__;,ER;\r\n", false},
                         Caz{"nothing", "", false}})
    {
        Scrie("reply.txt", c.raspuns);
        TEmulare e(emDatecs, teLocala);
        Bon(e, 2);
        EXPECT_EQ(e.ScrieBonDatecsLaCasa(), c.rezultat) << c.nume;
    }
    Scrie("reply.txt", "");
    TEmulare e(emDatecs, teLocala);
    Bon(e, 2);
    e.Observatii = "Multumim,OK";
    Linie(e, "Capac,ok", 1, 1, 1, 1);
    EXPECT_FALSE(e.ScrieBonDatecsLaCasa()) << "the writer's own lines hold the mark, the driver wrote nothing";

    TEmulare z(emDatecs, teLocala);
    z.TipDriverDATECS = 2;
    z.TipOperatie = 30;
    Scrie("reply.txt", "X,1,______,_,__;,OK;\r\n");
    EXPECT_TRUE(z.ScrieBonDatecsLaCasa());
    // The receipt above left a filled seen.inp, so finding it empty now shows that the double ran
    // again and was given an empty request.
    EXPECT_EQ(Citeste(dir.filePath("seen.inp")), "") << "an empty request, the driver run all the same";
}

// TextSell watches its folder: the request copied there, its answer "cashfile.out" in any letter case; a receipt
// in cash only ends with the bare payment record, one with a card with the cash remainder.
TEST_F(Datecs, TextSell)
{
    // Kept apart from the program folder: this driver is not started, it watches the folder given
    // by KonstDirDriver.
    QTemporaryDir folder;
    QByteArray vazut;
    QString raspuns; // as the driver spells its answer's name
    TTimer driver(nullptr);
    driver.SetInterval(20);
    // Fires only while ScrieBonDatecsLaCasa lets the event loop run, on the same thread, so the
    // answer is complete and closed before the writer can look at it.
    driver.OnTimer = [&](TObject *)
    {
        QFile in(folder.filePath("CashFile.inp"));
        // Waits for a request and answers it once; without the second check each tick would write
        // the answer again.
        if (!in.exists() || QFile::exists(folder.filePath(raspuns)))
            return;
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        vazut = in.readAll();
        QFile out(folder.filePath(raspuns));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("T,1,______,_,__;,OK;\r\n");
    };
    driver.SetEnabled(true);
    struct Caz
    {
        double card;
        const char *raspuns;
    };
    // Where file names are case-sensitive these are different files, so the writer has to search
    // the folder without regard to case.
    for (const Caz &c : {Caz{0, "cashfile.out"}, Caz{5, "cashfile.out"}, Caz{0, "CASHFILE.OUT"}, Caz{0, "CashFile.Out"}})
    {
        const double card = c.card;
        raspuns = c.raspuns;
        vazut.clear();
        // A request left by the previous case would be answered before the new one is written.
        QFile::remove(folder.filePath("CashFile.inp"));
        TEmulare e(emDatecs, teLocala);
        e.TipDriverDATECS = 4;
        e.NumarCasa = 1;
        e.KonstDirDriver = folder.path();
        Linie(e, "Paine", 12.5, 12.5, 2, 3);
        e.ValoareBon = 25;
        auto *p = new TModPlataDatecs;
        p->CARD = card;
        e.ModPlata = p;
        EXPECT_TRUE(e.ScrieBonDatecsLaCasa()) << card << " " << c.raspuns;
        // A card payment of 5 out of 25 is written as 500 and the cash remainder as 2000, in
        // hundredths.
        EXPECT_TRUE(vazut.endsWith(card == 0 ? QByteArray("\r\nT,1,______,_,__;\r\n")
                                             : QByteArray("T,1,______,_,__;2;500;;;;\r\nT,1,______,_,__;0;2000;;;;\r\n")))
            << vazut.toStdString();
        QFile::remove(folder.filePath(c.raspuns));
    }
    driver.SetEnabled(false);
}

TEST_F(Datecs, MissingDriverOrFolder)
{
    struct Caz
    {
        int cod;
        String folder;
        String mesaj;
    };
    QFile::remove(dir.filePath("FPrint.exe"));
    for (const Caz &c : {Caz{5, "", "Nu gasesc fisierul driver ( FPrint.exe ) !!!"},
                         Caz{4, "", "Nu ai definit in constante calea catre driver-ul TEXTSELL !!"},
                         Caz{4, "/nu/exista", "Calea catre driver-ul TEXTSELL definita in constante NU EXISTA !!"}})
    {
        QFile::remove(dir.filePath("CashFile.inp"));
        String text;
        // Registered before the call, because the message is modal and the call returns only after
        // the handler has clicked it away.
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                text = m.MsgLAbel->Caption();
                h.Click(m.BtnOk);
            });
        TEmulare e(emDatecs, teLocala);
        e.TipDriverDATECS = int16_t(c.cod);
        e.KonstDirDriver = c.folder;
        Linie(e, "Paine", 1, 1, 1, 1);
        EXPECT_FALSE(e.ScrieBonDatecsLaCasa());
        EXPECT_EQ(h.PendingExpectations(), 0);
        String k, shown;
        // The text on the form may differ from the raw message, so the expected one is put through
        // MsgPrepareText and MsgClearUNIC first.
        MsgClearUNIC(MsgPrepareText(c.mesaj), k, shown);
        EXPECT_EQ(text, shown) << c.mesaj.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("CashFile.inp"))) << "nothing written";
    }
}

// DatecsPos through DatRec: the quoted columns of REC.TXT and PAY.TXT, the arguments by operation, the first line
// of its answer.
TEST_F(Datecs, DatecsPosThroughDatRec)
{
    // The double copies this to OutFile.txt, where this writer looks for its answer, rather than
    // appending it to the request.
    Scrie("reply.out", "OK\r\n");
    {
        TEmulare e(emDatecsPos, teLocala);
        Linie(e, "Paine", 10, 10, 1.5, 2);
        // The name is cut to 22 characters, ending in the blank after degresat. The discount 2.4
        // is written as 2 and the unit price stays 10.00, not 9.76. The minus goes with the
        // quantity, -2.000, while the price sign stays +.
        Linie(e, "Lapte \"Zuzu\" degresat 1.5% 1L", 10, 9.76, -2, 1, 2.4);
        e.ValoareBon = 100;
        auto *p = new TModPlataDatecsPos;
        // 30 by card out of 100 leaves 70, written as type P ahead of the card's type N.
        p->CarteCredit = 30;
        e.ModPlata = p;
        String mesaj;
        EXPECT_TRUE(e.DoListBon(mesaj, nullptr));
        EXPECT_EQ(Citeste(dir.filePath("REC.TXT")).toStdString(),
                  "\"PRODNAME\",\"VAT\",\"PRICESIGN\",\"UNITPRICE\",\"QTY\",\"ROADTAX\",\"DISCSIGN\",\"DISCOUNT\"\r\n"
                  "\"Paine\",\"B\",\"+\",\"10.00\",\"1.500\",\"0\",\"-\",\"0\",\r\n"
                  "\"Lapte \"Zuzu\" degresat \",\"A\",\"+\",\"10.00\",\"-2.000\",\"0\",\"-\",\"2\",\r\n");
        EXPECT_EQ(Citeste(dir.filePath("PAY.TXT")).toStdString(), "\"DESCR1\",\"DESCR2\",\"PAYTYPE\",\"AMOUNTSIGN\",\"AMOUNT\"\r\n"
                                                    "\"\",\"\",\"P\",\"+\",\"70.00\",\r\n"
                                                    "\"\",\"\",\"N\",\"+\",\"30.00\",\r\n");
        EXPECT_EQ(Citeste(dir.filePath("args.log")), "REC REC.TXT PAY.TXT\n");
        EXPECT_EQ(Citeste(dir.filePath("cwd.log")).trimmed(), QDir(dir.path()).canonicalPath().toUtf8());
    }
    struct Op
    {
        int tip;
        const char *argumente;
    };
    // Operations 10 and 20 share one command and differ in the sign of the amount; 30 and 40 carry
    // no amount. The OK answer written at the start still serves all four.
    for (const Op &o : {Op{10, "CASH 150.00\n"}, Op{20, "CASH -150.00\n"}, Op{30, "FUN X\n"}, Op{40, "FUN Z\n"}})
    {
        TEmulare e(emDatecsPos, teLocala);
        e.TipOperatie = o.tip;
        e.ValoareBon = 150;
        String mesaj;
        EXPECT_TRUE(e.ScrieBonDatecsPos(mesaj)) << o.tip;
        EXPECT_EQ(Citeste(dir.filePath("args.log")), o.argumente) << o.tip;
    }
    Scrie("reply.out", "ERR 12 hartie\r\n");
    {
        TEmulare e(emDatecsPos, teLocala);
        e.TipOperatie = 30;
        String mesaj;
        EXPECT_FALSE(e.ScrieBonDatecsPos(mesaj));
    }
    // Removed because the runs above left one; only then does its absence show that operation 50
    // started nothing.
    QFile::remove(dir.filePath("args.log"));
    TEmulare e(emDatecsPos, teLocala);
    e.TipOperatie = 50;
    String mesaj;
    EXPECT_FALSE(e.ScrieBonDatecsPos(mesaj));
    EXPECT_FALSE(QFile::exists(dir.filePath("args.log"))) << "not run";

    QFile::remove(dir.filePath("DatRec.exe"));
    String text;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            // The label is looked up by name, and the question mark turns a missing label into a
            // failed comparison instead of a null access.
            text = h.Find<TLabel>(&f, "Message") ? h.Find<TLabel>(&f, "Message")->Caption() : String("?");
            f.SetModalResult(mrOk);
        });
    TEmulare fara(emDatecsPos, teLocala);
    EXPECT_FALSE(fara.ScrieBonDatecsPos(mesaj));
    EXPECT_EQ(text, "Nu gasesc fisierul driver (DatRec.exe) !!!");
}

// DatecsPos through FPrint: meal tickets stay in the cash, a remainder below a cent or negative is not written, the
// reports' Z record, an operation without records an empty request.
TEST_F(Datecs, DatecsPosThroughFPrint)
{
    struct Caz
    {
        int tip;
        double valoare, card, tichete;
        const char *cerere;
    };
    // The article is fixed at 100.00 and only the payment varies. 20 in tickets leave the whole
    // 100.00 as cash. 100.005 less 100 is half a cent and 99 less 100 is -1, so only the card
    // record stays, here with type 1. Reports write a single Z record, with 0 for operation 30 and
    // 1 for 40.
    for (const Caz &c : {Caz{0, 100, 0, 20, "S,1,______,_,__;Paine;100.00;1.000;1;1;1;0;0;\r\nT,1,______,_,__;0;100.00;;;;\r\n"},
                         Caz{0, 100.005, 100, 0, "S,1,______,_,__;Paine;100.00;1.000;1;1;1;0;0;\r\nT,1,______,_,__;1;100.00;;;;\r\n"},
                         Caz{0, 99, 100, 0, "S,1,______,_,__;Paine;100.00;1.000;1;1;1;0;0;\r\nT,1,______,_,__;1;100.00;;;;\r\n"},
                         Caz{30, 0, 0, 0, "Z,1,______,_,__;0;\r\n"},
                         Caz{40, 0, 0, 0, "Z,1,______,_,__;1;\r\n"},
                         Caz{50, 0, 0, 0, ""}})
    {
        TEmulare e(emDatecsPos, teLocala);
        e.TipDriverDATECSPOS = 2;
        e.TipOperatie = c.tip;
        e.NumarCasa = 1;
        e.IndexPort = 4;
        if (c.tip == 0)
            Linie(e, "Paine", 100, 100, 1, 1);
        e.ValoareBon = c.valoare;
        auto *p = new TModPlataDatecsPos;
        p->CarteCredit = c.card;
        p->Tichete = c.tichete;
        e.ModPlata = p;
        String mesaj;
        // A folder other than the program's, so that both the change for FPrint and the return
        // from it can be seen. It is deleted at the end of each round, so the test leaves it
        // first.
        QTemporaryDir alt; // the caller's working folder
        SetCurrentDir(alt.path());
        QFile::remove(dir.filePath("cwd.log"));
        e.ScrieBonDatecsPos(mesaj);
        EXPECT_EQ(Citeste(dir.filePath("seen.inp")).toStdString(), c.cerere) << c.tip << " " << c.valoare;
        EXPECT_EQ(Citeste(dir.filePath("args.log")), "COM4 9600 CASHFILE.INP\n");
        EXPECT_EQ(Citeste(dir.filePath("cwd.log")).trimmed(), QDir(dir.path()).canonicalPath().toUtf8())
            << "FPrint runs in the program folder";
        EXPECT_EQ(QDir(GetCurrentDir()).canonicalPath(), QDir(alt.path()).canonicalPath())
            << "the caller's working folder is restored";
        SetCurrentDir(oldCwd);
    }
}

// The waits on a clock that moves a second every few milliseconds from 23:59:00: CashFile's end window never
// shows here, so its wait ends after 120 s and the answer it wrote is read then (the clock moves once it ran);
// TextSell without an answer gives up after 120 s.
TEST_F(Datecs, WaitsEndByTheirTimeAcrossMidnight)
{
    struct Caz
    {
        int cod;
        bool rezultat;
    };
    QTemporaryDir folder;
    for (const Caz &c : {Caz{1, true}, Caz{4, false}})
    {
        std::atomic<bool> gata{false};
        std::atomic<int> secunde{0};
        // One minute before midnight, so a wait of 120 s passes into the next day and year and
        // ends at 00:01:00.
        const TDateTime zi = EncodeDateTime(2026, 12, 31, 23, 59, 0, 0);
        platform::SetClockOverride(true, zi);
        QFile::remove(dir.filePath("done.flag"));
        std::thread ceas(
            [&]
            {
                // For code 1 the clock stands still until the double has touched done.flag, its
                // last step, or for about ten seconds at least; a slow start of the script then
                // uses up none of the wait. For code 4 the condition fails at once and the clock
                // runs from the start.
                for (int i = 0; c.cod == 1 && i < 10000 && !QFile::exists(dir.filePath("done.flag")); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                // The cap ends the thread even without gata. At 3 ms a step, 120 s on the clock
                // take a little over a third of a second.
                while (!gata && secunde < 100000)
                {
                    std::this_thread::sleep_for(std::chrono::milliseconds(3));
                    platform::SetClockOverride(true, zi + (++secunde) / 86400.0);
                }
            });
        TEmulare e(emDatecs, teLocala);
        e.TipDriverDATECS = int16_t(c.cod);
        e.NumarCasa = 1;
        e.IndexPort = 2;
        e.KonstDirDriver = folder.path();
        Linie(e, "Paine", 1, 1, 1, 1);
        e.ValoareBon = 1;
        const bool rez = e.ScrieBonDatecsLaCasa();
        // Read before the thread is told to stop, so that steps made while joining don't count.
        const int trecut = secunde;
        gata = true;
        // Joined before the override is lifted, or a last step could set the moving clock again.
        ceas.join();
        platform::SetClockOverride(false);
        EXPECT_EQ(rez, c.rezultat) << c.cod;
        EXPECT_GE(trecut, 120) << c.cod;
        EXPECT_LE(trecut, 150) << c.cod << ": the wait ends (a loaded machine may see the clock late)";
        // This driver gets the speed first and the port second, the reverse of FPrint; with
        // RataDatecs not set here the speed is 4800.
        if (c.cod == 1)
            EXPECT_EQ(Citeste(dir.filePath("args.log")), "4800 COM2 CASHFILE.INP\n");
    }
}
} // namespace
