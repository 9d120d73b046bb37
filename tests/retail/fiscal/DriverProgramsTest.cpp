// The writers of the registers driven through their vendors' programs and libraries of the program folder, against
// test doubles of them. EURO through its library, loaded and bound by name (the records as the library receives
// them, the initialisation's failures, a record the register does not take, a library that lacks a procedure),
// and through its program (the command line, the records of "online.txt" by register model, the answer of
// "eror.txt"); Optimus through "Tangodrv.exe" (the records of "Data_In.txt", the answer of "Error.txt").
#include "retail/fiscal/EmulDRV.h"

#include "tests/retail/fiscal/FakeFolderDriver.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <tuple>
#include <string>

namespace
{
// The program's double: its name and arguments, its working folder and the records as it found them; answers
// with the test's reply when there is one.
// Tangodrv's double likewise, with "Data_In.txt" and "Error.txt".
const char *const kTangodrv = R"SH(#!/bin/sh
d=$(dirname "$0")
echo "$(basename "$0") $*" >> "$d/calls.log"
pwd > "$d/cwd.txt"
cp "$d/Data_In.txt" "$d/seen.txt"
if [ -f "$d/reply.txt" ]; then cp "$d/reply.txt" "$d/Error.txt"; fi
exit 0
)SH";

// FPRWIN's double: keeps the request and the settings as it found them; leaves its log when the test asks.
const char *const kFprwin = R"SH(#!/bin/sh
d=$(dirname "$0")
echo "$(basename "$0") $*" >> "$d/calls.log"
pwd > "$d/cwd.txt"
cp "$d/BON.txt" "$d/seen.txt"
cp "$d"/[Ff][Pp][Rr][Ww][Ii][Nn].[Ii][Nn][Ii] "$d/seen.ini"
if [ -f "$d/answer.flag" ]; then echo log > "$d/Answer.txt"; fi
exit 0
)SH";

// RaportTremol's double: ends with the code the test gives.
const char *const kRaport = R"SH(#!/bin/sh
d=$(dirname "$0")
echo "$(basename "$0") $*" >> "$d/calls.log"
exit $(cat "$d/rc.txt")
)SH";

// Aclas's double: keeps its arguments and the request it was given; ends with the code the test gives.
const char *const kAclas = R"SH(#!/bin/sh
d=$(dirname "$0")
echo "$*" >> "$d/calls.log"
cp "$1" "$d/seen.txt"
exit $(cat "$d/rc.txt")
)SH";

const char *const kComm2A = R"SH(#!/bin/sh
d=$(dirname "$0")
echo "$(basename "$0") $*" >> "$d/calls.log"
pwd > "$d/cwd.txt"
cp "$d/online.txt" "$d/seen.txt"
if [ -f "$d/reply.txt" ]; then cp "$d/reply.txt" "$d/eror.txt"; fi
exit 0
)SH";

class DriverPrograms : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        oldFolder = ProgramFolder();
        oldDir = GetCurrentDir();
        platform::SetProgramFolder(dir.path() + "/");
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        oldTest = Qlv_Testare;
        Qlv_Testare = false;
        oldDesktop = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        setenv("EURO_LOG", dir.filePath("euro.log").toLocal8Bit().constData(), 1);
        for (const char *v : {"EURO_INITECR", "EURO_INITCOMM", "EURO_PROGRESS"})
            unsetenv(v);
    }
    void TearDown() override
    {
        for (const char *v : {"EURO_LOG", "EURO_INITECR", "EURO_INITCOMM", "EURO_PROGRESS"})
            unsetenv(v);
        SetCurrentDir(oldDir);
        platform::SetProgramFolder(oldFolder);
        MsgDlgUnattended = oldUnattended;
        Qlv_Testare = oldTest;
        Quelvar_DeskTopApp = oldDesktop;
        FormatSettings().DecimalSeparator = u',';
    }
    void Biblioteca(const char *sursa = EURO_DOUBLE, const char *nume = "EURO.DLL")
    {
        QFile::remove(dir.filePath(nume));
        ASSERT_TRUE(QFile::copy(sursa, dir.filePath(nume)));
    }
    void Program(const char *nume = "COMM2A.EXE", const char *script = kComm2A, bool executabil = true)
    {
        QFile s(dir.filePath(nume));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(script);
        s.close();
        s.setPermissions(executabil ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                    : QFile::ReadOwner | QFile::WriteOwner);
    }
    void Scrie(const char *nume, const QByteArray &text)
    {
        QFile f(dir.filePath(nume));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QByteArray Citeste(const char *nume)
    {
        QFile f(dir.filePath(nume));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The library's calls of the receipt, and the log emptied
    QByteArray Apeluri()
    {
        const QByteArray r = Citeste("euro.log");
        QFile::remove(dir.filePath("euro.log"));
        return r;
    }
    static void Linie(TEmulare &e, const char *den, double pretArt, double pret, double cant, double disc = 0,
                      const char *um = "BUC", int tva = 1)
    {
        auto *a = new TInfoArt;
        a->Art = e.ListaArticole->Count() + 1;
        a->PretArt = pretArt;
        a->Pret = pret;
        a->Cant = cant;
        a->Discount = disc;
        a->ProcTVA_DEP = tva;
        a->SetDenUM(um);
        e.ListaArticole->AddObject(den, a);
    }
    static TModPlataOPTIMUS *PlataOptimus(TEmulare &e, double total, double card)
    {
        auto *p = new TModPlataOPTIMUS;
        p->CARD = card;
        e.ValoareBon = total;
        e.ModPlata = p;
        return p;
    }
    static TModPlataEURO *Plata(TEmulare &e, double total, double card, double cec = 0)
    {
        auto *p = new TModPlataEURO;
        p->CREDITCARD = card;
        p->CEC = cec;
        e.ValoareBon = total;
        e.ModPlata = p;
        return p;
    }
    // Runs the writer expecting one message (or none); the message's text as shown
    template <class F>
    String CuMesaj(F scriere, bool &rezultat, bool asteptat = true)
    {
        String text;
        if (asteptat)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    auto &m = dynamic_cast<TMessageForm &>(f);
                    text = m.MsgLAbel->Caption();
                    h.Click(m.BtnOk);
                });
        rezultat = scriere();
        EXPECT_EQ(h.PendingExpectations(), 0) << "no message came";
        return text;
    }
    static String Afisat(const String &Msg)
    {
        String k, shown;
        MsgClearUNIC(MsgPrepareText(Msg), k, shown);
        return shown;
    }
    QTemporaryDir dir;
    String oldFolder, oldDir;
    platform::testing::Harness h;
    bool oldUnattended = false, oldTest = false, oldDesktop = false;
};

// The records as the library receives them, each ended by the four characters \r\n: a name without its first CR
// and LF cut to 14, the price in hundredths, the quantity in thousandths, the discount's record after its line;
// card and remainder as payments; the register initialised, then its port, closed at the end.
TEST_F(DriverPrograms, EuroLibraryRecords)
{
    Biblioteca();
    TEmulare e(emEURO, teLocala);
    e.NumarCasa = 2;
    e.TipCasaEuro = 23;
    e.IndexPort = 3;
    Linie(e, "Ciocolata\r\namaruie", 10, 9, 1.5);
    Linie(e, "Apa", 2.5, 2.5, 0.001, 0, "BUC", 2);
    TModPlataEURO *p = Plata(e, 100, 30);
    EXPECT_TRUE(e.ScrieBonEuro());
    EXPECT_EQ(Apeluri(), "InitEcr 2 23\n"
                         "InitConvert 2 1 46 \xC2\xA9~\xC2\xB1^\\0ABCDEF ; \\r\\n\n"
                         "InitComm 3 38400\n"
                         "SendData 18 0 1 1;Ciocolataamaru;1;1;1;900;1500;0\\r\\n\n"
                         "SendData 18 0 1 1;(Disc 10 %);8;1;1;900;1500;0\\r\\n\n"
                         "SendData 18 0 1 1;Apa;1;1;2;250;1;0\\r\\n\n"
                         "SendData 18 0 1 5;3000;2;0;1;\\r\\n\n"
                         "SendData 18 0 1 5;7000;0;0;1;\\r\\n\n"
                         "CloseComm\n");
    EXPECT_EQ(p->CASH, 70);

    TEmulare numerar(emEURO, teLocala);
    Linie(numerar, "Apa", 2.5, 2.5, 2);
    Plata(numerar, 5, 0.0004);
    EXPECT_TRUE(numerar.ScrieBonEuro());
    EXPECT_TRUE(Apeluri().endsWith("SendData 18 0 1 1;Apa;1;1;1;250;2000;0\\r\\n\nSendData 18 0 1 3\\r\\n\nCloseComm\n"))
        << "cash only: the total record alone";

    TEmulare gol(emEURO, teLocala);
    EXPECT_TRUE(gol.ScrieBonEuro());
    EXPECT_EQ(Apeluri().count("SendData"), 0) << "no lines: the port opened and closed, nothing sent";
}

// The initialisation's failures, each with its message; a record the register does not take whole stops the
// receipt, and the port is closed.
TEST_F(DriverPrograms, EuroLibraryFailures)
{
    Biblioteca();
    struct Caz
    {
        const char *variabila, *valoare, *mesaj;
        const char *apeluri;
    };
    for (const Caz &c : {Caz{"EURO_INITECR", "1", "Eroare la initializare casa !!!", "InitEcr 1 0\n"},
                         Caz{"EURO_INITCOMM", "5", "Eroare la initializare portul serial !!!", nullptr},
                         Caz{"EURO_PROGRESS", "60", "", nullptr}})
    {
        setenv(c.variabila, c.valoare, 1);
        TEmulare e(emEURO, teLocala);
        e.NumarCasa = 1;
        Linie(e, "Apa", 2.5, 2.5, 2);
        Linie(e, "Paine", 4, 4, 1);
        bool ok = true;
        const String mesaj = CuMesaj([&] { return e.ScrieBonEuro(); }, ok, *c.mesaj != 0);
        unsetenv(c.variabila);
        EXPECT_FALSE(ok) << c.variabila;
        EXPECT_EQ(mesaj, *c.mesaj ? Afisat(c.mesaj) : String()) << c.variabila;
        const QByteArray apeluri = Apeluri();
        if (c.apeluri)
            EXPECT_EQ(apeluri, c.apeluri) << "InitConvert is not called after a failed InitEcr";
        else if (*c.mesaj)
            EXPECT_FALSE(apeluri.contains("SendData")) << c.variabila;
        else
        {
            EXPECT_EQ(apeluri.count("SendData"), 1) << "the first record not taken: the rest not sent";
            EXPECT_TRUE(apeluri.endsWith("CloseComm\n"));
        }
    }
}

// No library, a library without one of the procedures, a vendor's Windows library: each with its message.
TEST_F(DriverPrograms, EuroLibraryThatCannotBeUsed)
{
    struct Caz
    {
        const char *sursa; // nullptr: no file; "MZ": a Windows library
        const char *mesaj;
    };
    for (const Caz &c : {Caz{nullptr, "Nu gasesc fisierul driver (EURO.DLL) !!!"},
                         Caz{EURO_DOUBLE_PARTIAL, "Nu ma pot conecta la driver-ul EURO.DLL !!!"},
                         Caz{"MZ", "Nu ma pot conecta la driver-ul EURO.DLL !!!"}})
    {
        QFile::remove(dir.filePath("EURO.DLL"));
        if (c.sursa && std::string(c.sursa) == "MZ")
            Scrie("euro.dll", "MZ\x90\x00");
        else if (c.sursa)
            Biblioteca(c.sursa, "Euro.Dll");
        TEmulare e(emEURO, teLocala);
        Linie(e, "Apa", 2.5, 2.5, 2);
        bool ok = true;
        EXPECT_EQ(CuMesaj([&] { return e.ScrieBonEuro(); }, ok), Afisat(c.mesaj)) << (c.sursa ? c.sursa : "none");
        EXPECT_FALSE(ok);
        EXPECT_FALSE(Apeluri().contains("InitEcr"));
        QFile::remove(dir.filePath("Euro.Dll"));
        QFile::remove(dir.filePath("euro.dll"));
    }
}

// The program's command line with the mapped model and the number of records, run in the program folder, which
// stays the working folder; "0 OK" on the answer's first line is the only success.
TEST_F(DriverPrograms, EuroProgramRunAndAnswer)
{
    Program("Comm2A.exe");
    struct Caz
    {
        const char *nume;
        const char *raspuns; // nullptr: the program writes none
        bool vechi;          // a "0 OK" left from an earlier receipt
        bool rezultat;
    };
    for (const Caz &c : {Caz{"ok", "0 OK\r\nBon 12\r\n", false, true}, Caz{"error", "1 Hartie\r\n", false, false},
                         Caz{"ok not first", "Bon\r\n0 OK\r\n", false, false}, Caz{"empty", "", false, false},
                         Caz{"stale answer, none now", nullptr, true, false}})
    {
        QFile::remove(dir.filePath("reply.txt"));
        QFile::remove(dir.filePath("calls.log"));
        if (c.raspuns)
            Scrie("reply.txt", c.raspuns);
        if (c.vechi)
            Scrie("EROR.TXT", "0 OK\r\n");
        SetCurrentDir(oldDir);
        TEmulare e(emEURO, teLocala);
        e.TipDriverEURO = 2;
        e.TipCasaEuro = 15;
        e.IndexPort = 3;
        Linie(e, "Apa", 2.5, 2.5, 2);
        Plata(e, 5, 0);
        String mesaj = "apelant";
        EXPECT_EQ(e.DoListBon(mesaj, nullptr), c.rezultat) << c.nume;
        EXPECT_EQ(mesaj, "apelant");
        EXPECT_EQ(Citeste("calls.log"), "Comm2A.exe /t /ro /com:3 /speed:38400 /ecr:23 /num:1 /o:18 /len:2 "
                                        "/data_file:online.txt /err_file:eror.txt\n")
            << c.nume;
        EXPECT_EQ(QDir(Citeste("cwd.txt").trimmed()).canonicalPath(), QDir(dir.path()).canonicalPath());
        EXPECT_EQ(QDir(GetCurrentDir()).canonicalPath(), QDir(dir.path()).canonicalPath());
        QFile::remove(dir.filePath("eror.txt"));
        QFile::remove(dir.filePath("EROR.TXT"));
    }
    for (const auto &[model, ecr] : {std::pair{16, "/ecr:26 "}, std::pair{17, "/ecr:30 "}, std::pair{13, "/ecr:13 "}})
    {
        QFile::remove(dir.filePath("calls.log"));
        TEmulare e(emEURO, teLocala);
        e.TipCasaEuro = model;
        Linie(e, "Apa", 2.5, 2.5, 2);
        e.ScrieBonEuro_DriverEXE();
        EXPECT_TRUE(Citeste("calls.log").contains(ecr)) << model;
    }
}

// The records of "online.txt" by register model: the name's length, the price (list or final), the extended
// field, the discount's record of each family; sale units; quantities in thousandths; the text; the payments.
TEST_F(DriverPrograms, EuroProgramRecordsByModel)
{
    Program();
    Scrie("reply.txt", "0 OK\r\n");
    struct Caz
    {
        int model;
        double disc, cant;
        const char *articol, *reducere; // reducere: nullptr when none
    };
    for (const Caz &c : {Caz{15, 10, 1, "1;Ciocolata neagra am;1;1;1;1000;1000;0;1", "7;1;0;1;10;0;0"},
                         Caz{23, 0, 2, "1;Ciocolata neagra am;1;1;1;1000;2000;0;1", "7;1;1;1;0;200;1"},
                         Caz{23, 2.5, 2, "1;Ciocolata neagra am;1;1;1;1000;2000;0;1", "7;1;1;1;0;200;1"},
                         Caz{13, 10, 1, "1;Ciocolata neagra am;1;1;1;1000;1000;0", "7;1;0;1;1000"},
                         Caz{26, 10, 1, "1;Ciocolata neag;1;1;1;1000;1000;0;1", "7;1;0;1;10;0;0"},
                         Caz{5, 10, 1, "1;Ciocolata neag;1;1;1;900;1000;0", nullptr}})
    {
        TEmulare e(emEURO, teLocala);
        e.TipDriverEURO = 1;
        e.TipCasaEuro = c.model;
        Linie(e, "Ciocolata neagra amaruie 70%", 10, 9, c.cant, c.disc);
        Plata(e, 9 * c.cant, 0);
        String mesaj;
        ASSERT_TRUE(e.DoListBon(mesaj, nullptr)) << c.model;
        const String asteptat = String(c.articol) + "\r\n" + (c.reducere ? String(c.reducere) + "\r\n" : "") + "3;;;\r\n";
        EXPECT_EQ(String::fromLatin1(Citeste("seen.txt")), asteptat) << c.model << " " << c.disc;
    }

    TEmulare e(emEURO, teLocala);
    e.TipDriverEURO = 1;
    e.TipCasaEuro = 5;
    const char *unitati[] = {"buc", "Kg", "L", "ml", "M", "mp", "M2", "Stk", "PACHET", "", "cutie"};
    for (const char *u : unitati)
        Linie(e, "X", 1, 1, 1.5, 0, u);
    Linie(e, "Ab\r\ncd\re", 1, 1, 0.001);
    e.TextNefiscal = "Multumim";
    TModPlataEURO *p = Plata(e, 20, 0.4);
    String mesaj;
    ASSERT_TRUE(e.DoListBon(mesaj, nullptr));
    EXPECT_EQ(String::fromLatin1(Citeste("seen.txt")), "1;X;1;1;1;100;1500;0\r\n"
                                                       "1;X;2;1;1;100;1500;0\r\n"
                                                       "1;X;3;1;1;100;1500;0\r\n"
                                                       "1;X;4;1;1;100;1500;0\r\n"
                                                       "1;X;4;1;1;100;1500;0\r\n"
                                                       "1;X;5;1;1;100;1500;0\r\n"
                                                       "1;X;5;1;1;100;1500;0\r\n"
                                                       "1;X;6;1;1;100;1500;0\r\n"
                                                       "1;X;7;1;1;100;1500;0\r\n"
                                                       "1;X;1;1;1;100;1500;0\r\n"
                                                       "1;X;1;1;1;100;1500;0\r\n"
                                                       "1;Abcd\re;1;1;1;100;1;0\r\n"
                                                       "1;Multumim;8;1;1;1;1;0;1\r\n"
                                                       "3;;;\r\n")
        << "a card of 0.40 alone rounds to no payment";
    EXPECT_DOUBLE_EQ(p->CASH, 19.6);

    TEmulare plati(emEURO, teLocala);
    plati.TipDriverEURO = 1;
    Linie(plati, "Apa", 100, 100, 1);
    Plata(plati, 100, 30, 12.5);
    ASSERT_TRUE(plati.DoListBon(mesaj, nullptr));
    EXPECT_TRUE(String::fromLatin1(Citeste("seen.txt"))
                    .endsWith("5;1250;1;0;1;\\r\\n\r\n5;3000;2;0;1;\\r\\n\r\n5;5750;0;0;1;\\r\\n\r\n"));
}

// No lines: an empty "online.txt", the program not started, printed; no program: the message.
TEST_F(DriverPrograms, EuroProgramNotNeededOrMissing)
{
    Program();
    Scrie("online.txt", "vechi\r\n");
    TEmulare gol(emEURO, teLocala);
    gol.TipDriverEURO = 2;
    String mesaj;
    EXPECT_TRUE(gol.DoListBon(mesaj, nullptr));
    EXPECT_EQ(Citeste("online.txt"), "");
    EXPECT_FALSE(QFile::exists(dir.filePath("calls.log")));

    QFile::remove(dir.filePath("COMM2A.EXE"));
    TEmulare e(emEURO, teLocala);
    Linie(e, "Apa", 2.5, 2.5, 2);
    bool ok = true;
    EXPECT_EQ(CuMesaj([&] { return e.ScrieBonEuro_DriverEXE(); }, ok),
              Afisat("Nu gasesc fisierul driver (COMM2A.EXE) !!!"));
    EXPECT_FALSE(ok);
}
// ---- Optimus ----

// The "q;" records: the name cleaned and cut to 18, the VAT letter, list price, quantity and value in hundredths
// and thousandths; the discount by percent or by value rounded to whole lei, a half to the even one; the text;
// the payments in the order total, cash, cheque, credit, card.
TEST_F(DriverPrograms, OptimusRecords)
{
    Program("Tangodrv.exe", kTangodrv);
    Scrie("reply.txt", "");
    TEmulare e(emOptimus, teLocala);
    Linie(e, "Ciocolata;\r\n neagra amaruie 70%", 12.5, 12.5, 2);
    Linie(e, "Z", 1, 1, 1, 0, "BUC", 0);
    Linie(e, "A", 1, 1, 1, 0, "BUC", 9);
    Linie(e, "F", 1, 1, 1, 0, "BUC", 6);
    Linie(e, "Lapte", 10, 9, 1, 10);
    Linie(e, "Paine", 10, 9.5, 1);
    Linie(e, "Unt", 10, 9.5, 3);
    e.TextNefiscal = "Multumim pentru cumparaturi";
    PlataOptimus(e, 50, 20);
    String mesaj;
    EXPECT_TRUE(e.DoListBon(mesaj, nullptr));
    EXPECT_EQ(Citeste("seen.txt"), "q;1;Ciocolata neagra a;A;1250;2000;2500;;\r\n"
                                   "q;1;Z;Z;100;1000;100;;\r\n"
                                   "q;1;A;A;100;1000;100;;\r\n"
                                   "q;1;F;F;100;1000;100;;\r\n"
                                   "q;1;Lapte;A;1000;1000;1000;;\r\n"
                                   "q;5;1000;;;;;;\r\n"
                                   "q;1;Paine;A;1000;1000;1000;;\r\n"
                                   "q;7;0;;;;;;\r\n"
                                   "q;1;Unt;A;1000;3000;3000;;\r\n"
                                   "q;7;200;;;;;;\r\n"
                                   "q;E;Multumim pentru cu;;\r\n"
                                   "q;4;5000;3000;0;0;2000;0;\r\n");

    TEmulare numerar(emOptimus, teLocala);
    Linie(numerar, "Apa", 2.5, 2.5, 2);
    numerar.ValoareBon = 50;
    EXPECT_TRUE(numerar.ScrieBonOptimusLaCasa());
    EXPECT_TRUE(Citeste("seen.txt").endsWith("q;4;5000;5000;0;0;0;0;\r\n")) << "no payment record: all cash";

    TEmulare plati(emOptimus, teLocala);
    Linie(plati, "Apa", 2.5, 2.5, 2);
    PlataOptimus(plati, 50, 20)->CREDIT = 20;
    EXPECT_TRUE(plati.ScrieBonOptimusLaCasa());
    EXPECT_TRUE(Citeste("seen.txt").endsWith("q;4;5000;1000;0;2000;2000;0;\r\n")) << "cheque, credit, card";
}

// The driver runs in the program folder with the port on its command line, and the caller's working folder comes
// back; only an empty "Error.txt" of this run is a printed receipt.
TEST_F(DriverPrograms, OptimusRunAndAnswer)
{
    struct Caz
    {
        const char *nume;
        const char *raspuns; // nullptr: the driver writes none
        bool vechi;          // an empty "Error.txt" left by an earlier good receipt
        bool porneste;       // the driver can be started
        bool rezultat;
    };
    for (const Caz &c : {Caz{"empty", "", false, true, true}, Caz{"content", "Eroare 12\r\n", false, true, false},
                         Caz{"none", nullptr, false, true, false},
                         Caz{"stale, none now", nullptr, true, true, false},
                         Caz{"stale, driver does not start", nullptr, true, false, false}})
    {
        for (const char *f : {"reply.txt", "calls.log", "Error.txt", "ERROR.TXT"})
            QFile::remove(dir.filePath(f));
        QFile::remove(dir.filePath("Tangodrv.exe"));
        Program("TANGODRV.EXE", kTangodrv, c.porneste);
        if (c.raspuns)
            Scrie("reply.txt", c.raspuns);
        if (c.vechi)
            Scrie("ERROR.TXT", "");
        QTemporaryDir alt;
        SetCurrentDir(alt.path());
        TEmulare e(emOptimus, teLocala);
        e.IndexPort = 3;
        Linie(e, "Apa", 2.5, 2.5, 2);
        e.ValoareBon = 5;
        EXPECT_EQ(e.ScrieBonOptimusLaCasa(), c.rezultat) << c.nume;
        EXPECT_EQ(QDir(GetCurrentDir()).canonicalPath(), QDir(alt.path()).canonicalPath()) << c.nume;
        if (!c.porneste)
            continue;
        EXPECT_EQ(Citeste("calls.log"), "TANGODRV.EXE CP=3\n") << c.nume;
        EXPECT_EQ(QDir(Citeste("cwd.txt").trimmed()).canonicalPath(), QDir(dir.path()).canonicalPath());
        QFile::remove(dir.filePath("TANGODRV.EXE"));
    }
}

TEST_F(DriverPrograms, OptimusWithoutDriverOrLines)
{
    Program("Tangodrv.exe", kTangodrv);
    Scrie("Data_In.txt", "vechi\r\n");
    TEmulare gol(emOptimus, teLocala);
    EXPECT_TRUE(gol.ScrieBonOptimusLaCasa());
    EXPECT_EQ(Citeste("Data_In.txt"), "");
    EXPECT_FALSE(QFile::exists(dir.filePath("calls.log"))) << "no lines: the driver is not run";

    QFile::remove(dir.filePath("Tangodrv.exe"));
    TEmulare e(emOptimus, teLocala);
    Linie(e, "Apa", 2.5, 2.5, 2);
    bool ok = true;
    EXPECT_EQ(CuMesaj([&] { return e.ScrieBonOptimusLaCasa(); }, ok), Afisat("Nu gasesc fisierul driver (TANGODRV) !!!"));
    EXPECT_FALSE(ok);
}
// ---- Activa ----

class Activa : public DriverPrograms
{
protected:
    void SetUp() override
    {
        DriverPrograms::SetUp();
        Program("FPRWIN.EXE", kFprwin);
        Scrie("fprwin.ini", "[vechi]\r\n");
        Scrie("answer.flag", "");
    }
    static std::unique_ptr<TEmulare> Casa(int tip = 0)
    {
        auto c = std::make_unique<TEmulare>(emActiva, teLocala);
        c->TipOperatie = tip;
        c->SerieFiscala = "RO123";
        c->IndexPort = 3;
        return c;
    }
};

// The KARAT records: the name field with the unit, prices, quantity and department as fixed digits; the discount's
// record after its line; a returned line; the text; the payments that are not 0 and the cash record always.
TEST_F(Activa, ReceiptRecords)
{
    struct Caz
    {
        int lungime;
        const char *camp;
    };
    for (const Caz &k : {Caz{0, "Ciocolata neagra ama`BUC"}, Caz{1, "Ciocolata neagra amaruie`BUC      "}})
    {
        FakeFolderDriver ceas([](int) {});
        auto c = Casa();
        c->LungimeText = k.lungime;
        Linie(*c, "Ciocolata neagra;\r\n amaruie 70%", 3.5, 3.5, 1.5);
        Linie(*c, "Lapte", 3.5, 3.15, 1.5, 10);
        Linie(*c, "Apa", 4, 3.5, -2, 10);
        Linie(*c, "Paine", 1, 1, 1, 0, "BUC", 7);
        Linie(*c, "Unt", 1, 1, 1, 0, "BUC", -1);
        Linie(*c, "Sare", 1, 1, 1, 0, "KILOGRAM", 0);
        c->TextNefiscal = "Multumim pentru cumparaturi";
        auto *p = new TModPlataACTIVA;
        p->PY1 = 10;
        p->DenPY1 = "Card";
        p->PY3 = 2.5;
        p->DenPY3 = "Tichete";
        c->ModPlata = p;
        String mesaj;
        EXPECT_TRUE(c->DoListBon(mesaj, nullptr));
        const String camp(k.camp);
        auto linie = [&](const char *den, const char *unit)
        {
            return FillRight(FillRight(String(den), 24, u' ').left(k.lungime == 1 ? 30 : 20) + "`" + unit,
                             k.lungime == 1 ? 34 : 24, u' ');
        };
        EXPECT_EQ(Citeste("seen.txt").toStdString(),
                  ("KARAT\r\n"
                  "*" + camp + "00000350" "2" "000001500" "1" "00\r\n"
                  "*" + linie("Lapte", "BUC") + "00000350" "2" "000001500" "1" "00\r\n"
                  "-00000053" "2" "1\r\n"
                  "Rt -" + linie("Apa", "BUC") + "\r\n"
                  "-00000700" "2" "1\r\n"
                  "*" + linie("Paine", "BUC") + "00000100" "2" "000001000" "1" "00\r\n"
                  "*" + linie("Unt", "BUC") + "00000100" "2" "000001000" "1" "00\r\n"
                  "*" + linie("Sare", "KIL") + "00000100" "2" "000001000" "0" "00\r\n"
                  "PMultumim pentru cumpar\r\n"
                  "RQ1Card      000010002\r\n"
                  "RQ3Tichete   000002502\r\n"
                  "T0000010000B CASH\r\n"
                  "END KARAT\r\n").toStdString())
            << k.lungime;
    }
}

// The settings' eight lines with the log's quoted path, the driver's command line in the program folder, the
// caller's working folder restored; the log of this run decides, one of an earlier run is deleted first.
TEST_F(Activa, RunAndLog)
{
    QTemporaryDir alt;
    for (const bool jurnal : {true, false})
    {
        QFile::remove(dir.filePath("calls.log"));
        if (!jurnal)
        {
            QFile::remove(dir.filePath("answer.flag"));
            Scrie("ANSWER.TXT", "vechi");
        }
        SetCurrentDir(alt.path());
        FakeFolderDriver ceas([](int) {});
        auto c = Casa(10);
        c->ValoareBon = 250;
        EXPECT_EQ(c->ScrieBonActiva(), jurnal);
        EXPECT_GE(ceas.secunde, jurnal ? 0 : 30);
        EXPECT_EQ(QDir(GetCurrentDir()).canonicalPath(), QDir(alt.path()).canonicalPath());
        EXPECT_EQ(Citeste("calls.log"), "FPRWIN.EXE BON.TXT RO123 3\n");
        EXPECT_EQ(QDir(Citeste("cwd.txt").trimmed()).canonicalPath(), QDir(dir.path()).canonicalPath());
        EXPECT_EQ(String::fromLatin1(Citeste("seen.ini")), "[error]\r\nshow=1\r\nshownum=1\r\n"
                                                           "caption=\"Error message....\"\r\n[log]\r\n"
                                                           "file=\"" + dir.path() + "/Answer.txt\"\r\n"
                                                           "[main]\r\noem=1\r\n");
        EXPECT_EQ(Citeste("seen.txt"), "KARAT\r\nRI+000250002  Cash0\r\nT0000010000   lei\r\nEND KARAT\r\n");
    }
    FakeFolderDriver ceas([](int) {});
    Scrie("answer.flag", "");
    EXPECT_TRUE(Casa()->IntroduExtrageNumerarActiva("-", -250));
    EXPECT_EQ(Citeste("seen.txt"), "KARAT\r\nRI-000250002  Cash0\r\nT0000010000   lei\r\nEND KARAT\r\n");
}

// Reports through their program by its exit code; the operations without a record do nothing; the files the
// driver needs, each with its message.
TEST_F(Activa, ReportsAndMissingFiles)
{
    Program("RaportTremol.exe", kRaport);
    for (const auto &[tip, rc, arg, ok] : {std::tuple{30, "0", "x", true}, std::tuple{40, "0", "z", true},
                                          std::tuple{40, "3", "z", false}})
    {
        QFile::remove(dir.filePath("calls.log"));
        Scrie("rc.txt", rc);
        EXPECT_EQ(Casa(tip)->ScrieBonActiva(), ok) << tip << rc;
        EXPECT_EQ(Citeste("calls.log"), QByteArray("RaportTremol.exe ") + arg + "\n");
    }
    for (const int tip : {50, 124})
    {
        QFile::remove(dir.filePath("seen.txt"));
        QFile::remove(dir.filePath("calls.log"));
        EXPECT_FALSE(Casa(tip)->ScrieBonActiva());
        EXPECT_FALSE(QFile::exists(dir.filePath("calls.log"))) << tip;
    }
    struct Caz
    {
        const char *sterge;
        int tip;
        const char *mesaj;
    };
    for (const Caz &k : {Caz{"RaportTremol.exe", 30, "Nu gasesc programul RaportTremol.exe"},
                         Caz{"fprwin.ini", 0, "Nu gasesc fisierul cu setari initiale (FPRWIN.INI) !!!"},
                         Caz{"FPRWIN.EXE", 10, "Nu gasesc fisierul driver (FPRWIN.EXE) !!!"}})
    {
        QFile::remove(dir.filePath(k.sterge));
        QFile::remove(dir.filePath("calls.log"));
        auto c = Casa(k.tip);
        Linie(*c, "Apa", 2, 2, 1);
        bool ok = true;
        EXPECT_EQ(CuMesaj([&] { return c->ScrieBonActiva(); }, ok), Afisat(k.mesaj));
        EXPECT_FALSE(ok);
        EXPECT_FALSE(QFile::exists(dir.filePath("calls.log")));
    }
}
// ---- Aclas ----

class Aclas : public DriverPrograms
{
protected:
    void SetUp() override
    {
        DriverPrograms::SetUp();
        Program("ACLAS.EXE", kAclas);
        Scrie("rc.txt", "0");
    }
    static std::unique_ptr<TEmulare> Casa()
    {
        auto c = std::make_unique<TEmulare>(emAclas, teLocala);
        c->IndexPort = 4;
        return c;
    }
};

// The records: a "C;" per discounted line at the head, sale and return lines with the list price, discounts by
// percent or by value with the quantity's sign, departments outside 1-8 as 1; points whatever the separator.
TEST_F(Aclas, ReceiptRecords)
{
    FormatSettings().DecimalSeparator = u',';
    auto c = Casa();
    Linie(*c, "Ciocolata amaruie 100g extra", 4.2, 4.2, 3, 0, "BUC", 2);
    Linie(*c, "Ciocolata amaruie 100g extra", 4.2, 4.0, 3, 0, "BUC", 2);
    Linie(*c, "Apa;\r\n", 3, 2.5, -1, 0, "BUC", 0);
    Linie(*c, "Lapte", 5, 4.5, 2, 10, "BUC", 9);
    Linie(*c, "Paine", 2, 2, 1, 0, "BUC", 8);
    c->ValoareBon = 50;
    auto *p = new TModPlataAclas;
    p->Card = 20;
    c->ModPlata = p;
    String mesaj = "apelant";
    EXPECT_TRUE(c->DoListBon(mesaj, nullptr)) << mesaj.toStdString();
    EXPECT_EQ(mesaj, "");
    EXPECT_EQ(Citeste("seen.txt").toStdString(), "C;\r\nC;\r\nC;\r\n"
                                                 "S;Ciocolata amaruie ;3.000;4.20;;2\r\n"
                                                 "S;Ciocolata amaruie ;3.000;4.20;;2\r\n"
                                                 "D;-0.60;1\r\n"
                                                 "V;Apa;1.000;3.00;;1\r\n"
                                                 "D;--0.50;1\r\n"
                                                 "S;Lapte;2.000;5.00;;1\r\n"
                                                 "D;-10.00;0\r\n"
                                                 "S;Paine;1.000;2.00;;8\r\n"
                                                 "P;0;30.00\r\n"
                                                 "P;2;20.00\r\n");
    EXPECT_EQ(Citeste("calls.log").toStdString(),
              (dir.path() + "/BON_0.TXT COM4\n").toStdString()) << "the request's full path and the port";
    struct Caz
    {
        double total, bonMasa, card;
        const char *plati;
    };
    for (const Caz &k : {Caz{12.3, 0, 0, "P;0;12.30\r\n"}, Caz{0, 0, 0, "P;0;0.00\r\n"},
                         Caz{10, 10, 0.004, "P;1;10.00\r\nP;2;0.00\r\n"}, Caz{10, 0, 0.004, "P;0;10.00\r\n"}})
    {
        auto b = Casa();
        Linie(*b, "Apa", 2, 2, 1);
        b->ValoareBon = k.total;
        auto *q = new TModPlataAclas;
        q->BonMasa = k.bonMasa;
        q->Card = k.card;
        b->ModPlata = q;
        EXPECT_TRUE(b->ScrieBonAclas(mesaj));
        EXPECT_EQ(Citeste("seen.txt").toStdString(), std::string("S;Apa;1.000;2.00;;1\r\n") + k.plati) << k.total;
    }
    auto zero = Casa();
    Linie(*zero, "Apa", 2, 2, 0);
    EXPECT_TRUE(zero->ScrieBonAclas(mesaj));
    EXPECT_EQ(Citeste("seen.txt").toStdString(), "S;Apa;0.000;2.00;;1\r\nP;0;0.00\r\n") << "a quantity of 0 is no return";
}

// The program's exit code: 0 printed, any other "Eroare" and the code; the cash and report records; no program
// the message; an empty receipt nothing at all.
TEST_F(Aclas, ProgramMode)
{
    Scrie("rc.txt", "2");
    String mesaj = "apelant";
    EXPECT_FALSE(Casa()->ScrieRaportAclas("Z", mesaj));
    EXPECT_EQ(mesaj, "Eroare 2");
    EXPECT_EQ(Citeste("seen.txt"), "Z;\r\n");
    Scrie("rc.txt", "0");
    EXPECT_TRUE(Casa()->IntroduExtrageNumerarAclas("-", 12.5, mesaj));
    EXPECT_EQ(mesaj, "");
    EXPECT_EQ(Citeste("seen.txt"), "R;-;12.50\r\n");

    QFile::remove(dir.filePath("calls.log"));
    EXPECT_TRUE(Casa()->ScrieBonAclas(mesaj));
    EXPECT_FALSE(QFile::exists(dir.filePath("calls.log"))) << "an empty receipt: no exchange";

    QFile::remove(dir.filePath("ACLAS.EXE"));
    QFile::remove(dir.filePath("BON_0.TXT"));
    auto c = Casa();
    Linie(*c, "Apa", 2, 2, 1);
    EXPECT_FALSE(c->ScrieBonAclas(mesaj));
    EXPECT_EQ(mesaj, "Nu gasesc fisierul driver (Aclas.exe) !!!");
    EXPECT_FALSE(QFile::exists(dir.filePath("BON_0.TXT")));
}

// The resident driver: ".OK" printed (also beside ".ERR"), ".ERR" alone fails with its lines each ended by CR LF,
// an earlier receipt's answers deleted first, no answer within 60 s fails with the caller's text.
TEST_F(Aclas, ResidentMode)
{
    QTemporaryDir drv;
    struct Caz
    {
        bool ok;
        const char *eroare;
        bool rezultat;
        const char *mesaj;
    };
    for (const Caz &k : {Caz{true, nullptr, true, "apelant"}, Caz{true, "hartie\r\n", true, "apelant"},
                         Caz{false, "Eroare hartie\nCapac deschis", false, "Eroare hartie\r\nCapac deschis\r\n"},
                         Caz{false, nullptr, false, "apelant"}})
    {
        FakeFolderDriver::Scrie(drv.filePath("bon_0.ok"), "");
        QByteArray cerere;
        FakeFolderDriver fake(
            [&](int)
            {
                const QString c = drv.filePath("BON_0.TXT");
                if (!QFile::exists(c))
                    return;
                cerere = FakeFolderDriver::Citeste(c);
                QFile::remove(c);
                if (k.eroare)
                    FakeFolderDriver::Scrie(drv.filePath("BON_0.ERR"), k.eroare);
                if (k.ok)
                    FakeFolderDriver::Scrie(drv.filePath("BON_0.OK"), "");
            });
        auto c = Casa();
        c->DriverAclasRezident = true;
        c->KonstDirDriver = drv.path();
        String mesaj = "apelant";
        EXPECT_EQ(c->ScrieRaportAclas("X", mesaj), k.rezultat) << k.ok << (k.eroare ? k.eroare : "");
        EXPECT_EQ(mesaj, k.mesaj);
        EXPECT_EQ(cerere, "X;\r\n");
        EXPECT_FALSE(QFile::exists(drv.filePath("bon_0.ok")));
        if (!k.ok && !k.eroare)
            EXPECT_GE(fake.secunde, 60);
        for (const char *f : {"BON_0.OK", "BON_0.ERR"})
            QFile::remove(drv.filePath(f));
    }
}
} // namespace
