// The Datecs registers through the bridge program: the scripts it is given, its command lines, its exit code and
// its message file, with a test double of the bridge in the program folder; the customer display link closed
// around it.
#include "retail/fiscal/DudeIntf.h"
#include "retail/fiscal/EmulDRV.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "framework/controls/QlvConst.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// Lists receipts through TEmulare while a shell script stands in for QlvDudeIntf.exe, and compares
// scripts, arguments and messages with exact text. Test and double talk only through files in a
// temporary program folder: reply.out and exit.code are laid down before the call, seen.in and
// calls.log are read after it. Tests that compare several runs call Reset between them, because
// calls.log grows with each run. The display test adds a fake link that logs into the same file as
// the double, which makes their order visible.
FORMS_TEST_ENVIRONMENT;

namespace
{
using Linii = std::vector<std::string>;

// The bridge's double: notes its arguments and the script as it found it, answers with the message file and
// the exit code that the test left for it, and marks its run in the display's log when there is one.
const char *const kDublura = R"(#!/bin/sh
d=$(dirname "$0")
echo "$*" >> "$d/calls.log"
if [ -f "$d/QlvDudeIntf.in" ]; then cp "$d/QlvDudeIntf.in" "$d/seen.in"; fi
if [ -f "$d/reply.out" ]; then cp "$d/reply.out" "$d/QlvDudeIntf.out"; fi
if [ -f "$d/display.log" ]; then echo bridge >> "$d/display.log"; fi
code=0
if [ -f "$d/exit.code" ]; then code=$(cat "$d/exit.code"); fi
exit $code
)";

// The tests put the returned object into ListaArticole and do not delete it themselves, so each
// one serves a single receipt. A discount shows in both prices: 5 less 1.5% is 4.925.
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

class Bridge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        oldFolder = ProgramFolder();
        platform::SetProgramFolder(dir.path());
        Dublura();
        emuldrv::IsFloat("1"); // the program's decimal comma: the bridge still gets points
    }
    // The program folder and the decimal separator outlive the fixture, and dir deletes its folder
    // soon after this runs, so later tests must not be left pointing there.
    void TearDown() override
    {
        platform::SetProgramFolder(oldFolder);
        FormatSettings().DecimalSeparator = u'.';
    }
    void Dublura()
    {
        QFile s(dir.filePath("QlvDudeIntf.exe"));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(kDublura);
        s.close();
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // WriteOnly empties an existing file, so the text replaces what was there. An empty text still
    // creates the file, which is enough for the double's -f checks.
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
    // The script as the bridge found it, line by line; every line ended by CR LF.
    Linii Script()
    {
        const QByteArray b = Citeste("seen.in");
        EXPECT_TRUE(b.endsWith("\r\n"));
        Linii r;
        // Splitting at LF leaves the CR on each line and an empty piece after the last one:
        // "56\r\n" gives "56\r" and "". The empty piece is skipped and chopped(1) takes off the
        // CR.
        for (const QByteArray &l : b.split('\n'))
            if (!l.isEmpty())
            {
                EXPECT_TRUE(l.endsWith('\r'));
                r.push_back(l.chopped(1).toStdString());
            }
        return r;
    }
    Linii Apeluri()
    {
        // The double appends a line per run, so comparing with a list of one element also checks
        // that the bridge ran exactly once.
        Linii r;
        for (const QByteArray &l : Citeste("calls.log").split('\n'))
            if (!l.isEmpty())
                r.push_back(l.toStdString());
        return r;
    }
    void Reset()
    {
        // The answers are removed along with the results; otherwise an exit.code of 1 or a message
        // file would carry over into the next case. The double itself stays.
        for (const char *f : {"calls.log", "seen.in", "QlvDudeIntf.in", "QlvDudeIntf.out", "reply.out", "exit.code"})
            QFile::remove(dir.filePath(f));
    }
    // Port 3 and rate code 4 give the "3 9600" that opens the expected command lines; TipOperatie
    // and ModPlata keep what the constructor left.
    static std::unique_ptr<TEmulare> Bon()
    {
        auto e = std::make_unique<TEmulare>(emDatecsDude, teLocala);
        e->IndexPort = 3;
        e->RataDatecs = "4";
        return e;
    }

    QTemporaryDir dir;
    String oldFolder;
    platform::testing::Harness h;
};

TEST_F(Bridge, SoldLinesAndTheirDiscounts)
{
    struct Caz
    {
        const char *nume;
        TInfoArt *art;
        // The literals spell \\t, a backslash followed by the letter t, so the script must hold
        // those two characters between fields and not a tab.
        std::string linie;
    };
    // A discount keeps the list price: 5 with 1.5% is written as 5.00, then 2 and 1.50, and the
    // sign of the percent is dropped. Without a discount Pret counts and not PretArt, so 6 and 5
    // give 5.00. A quantity of -1 turns the line into a 51 record with the price 3.20 and no name.
    // 0.12345 is rounded to 0.123 and the unit is cut to six letters.
    const Caz cazuri[] = {
        {"plain", Art(5, 5, 2, 1, 0, "BUC"), "49,Apa\\t1\\t5.00\\t2.000\\t\\t\\t0\\tBUC\\t"},
        {"percent", Art(5, 4.925, 2, 1, 1.5, "BUC"), "49,Apa\\t1\\t5.00\\t2.000\\t2\\t1.50\\t0\\tBUC\\t"},
        {"negative percent", Art(5, 4.925, 2, 1, -1.5, "BUC"), "49,Apa\\t1\\t5.00\\t2.000\\t2\\t1.50\\t0\\tBUC\\t"},
        {"price without a discount", Art(6, 5, 2, 1, 0, "BUC"), "49,Apa\\t1\\t5.00\\t2.000\\t\\t\\t0\\tBUC\\t"},
        {"returned", Art(3.2, 3.2, -1, 1, 0, "BUC"), "51,0\\t0\\t4\\t3.20\\t"},
        {"quantity rounded, unit cut", Art(1, 1, 0.12345, 2, 0, "kilogram"), "49,Apa\\t2\\t1.00\\t0.123\\t\\t\\t0\\tkilogr\\t"},
    };
    for (const Caz &c : cazuri)
    {
        Reset();
        auto e = Bon();
        e->ValoareBon = 10;
        e->ListaArticole->AddObject("Apa", c.art);
        String err;
        ASSERT_TRUE(e->DoListBon(err, nullptr)) << c.nume;
        const Linii s = Script();
        ASSERT_GE(s.size(), 3u) << c.nume;
        EXPECT_EQ(s[0], "48,1\\t9472\\t1\\t\\t\\t") << c.nume;
        EXPECT_EQ(s[1], c.linie) << c.nume;
        EXPECT_EQ(Apeluri(), Linii{"3 9600 0"}) << c.nume;
    }
}

TEST_F(Bridge, PaymentsAndTheCashRest)
{
    struct Caz
    {
        const char *nume;
        double total, card, tichete;
        bool record;
        Linii plati;
    };
    // The rest is the total less card and vouchers: 100 - 40 leaves 60, written as a bare 53 line
    // without an amount. At 60 + 40 nothing is left and the bare line is missing. 100 - 99.996
    // leaves 0.004, too little for a line, while the card's own amount is rounded to 100.00. A
    // total of 0 still gets the bare line.
    const Caz cazuri[] = {
        {"part by card", 100, 40, 0, true, {"53,1\\t40.00\\t", "53,\\t\\t"}},
        {"all by card", 100, 100, 0, true, {"53,1\\t100.00\\t"}},
        {"card and vouchers", 100, 60, 40, true, {"53,1\\t60.00\\t", "53,4\\t40.00\\t"}},
        {"nothing", 0, 0, 0, true, {"53,\\t\\t"}},
        {"no record", 100, 0, 0, false, {"53,\\t\\t"}},
        {"a rest under half a ban", 100, 99.996, 0, true, {"53,1\\t100.00\\t"}},
    };
    for (const Caz &c : cazuri)
    {
        Reset();
        auto e = Bon();
        e->ValoareBon = c.total;
        if (c.record)
        {
            auto *p = new TModPlataDatecsDude;
            p->Card = c.card;
            p->TichetValoric = c.tichete;
            e->ModPlata = p;
        }
        e->ListaArticole->AddObject("Apa", Art(c.total, c.total, 1, 1, 0, "BUC"));
        String err;
        ASSERT_TRUE(e->DoListBon(err, nullptr)) << c.nume;
        Linii s = Script();
        ASSERT_GE(s.size(), 3u);
        EXPECT_EQ(s.back(), "56") << c.nume;
        EXPECT_EQ(Linii(s.begin() + 2, s.end() - 1), c.plati) << c.nume;
    }
}

TEST_F(Bridge, TextsAfterThePayments)
{
    auto e = Bon();
    e->ValoareBon = 5;
    e->TextNefiscal = "  RO123  ";
    e->FacturaSimplificata = true;
    e->ListIDBon = true;
    e->IDBon = "B-77";
    e->ListIDBonAsBarCode = 1;
    e->ListOperator = true;
    e->NumeOperator = "Ana:Pop";
    e->Observatii = "Livrare <rapida> " + String(60, u'o');
    // Joined without the line break this is 150 characters, written in pieces of 72, 72 and 6; the
    // first piece has the 70 a's and two b's.
    e->TextPromo = String(70, u'a') + "\r\n" + String(80, u'b');
    // Braces and colon each become a space, which with the blanks already there gives two spaces
    // before alba and three after it.
    e->ListaArticole->AddObject("Paine {alba}: 500g", Art(5, 5, 1, 1, 0, "BUC"));
    String err;
    ASSERT_TRUE(e->DoListBon(err, nullptr));
    const String promo = String(70, u'a') + String(80, u'b');
    const Linii asteptat = {
        "48,1\\t9472\\t1\\tI\\tRO123\\t",
        "54,FACTURA SIMPLIFICATA\\t",
        "49,Paine  alba   500g\\t1\\t5.00\\t1.000\\t\\t\\t0\\tBUC\\t",
        "53,\\t\\t",
        "54,B-77\\t",
        "84,3\\tB-77\\t5\\t",
        "54,Casier  Ana Pop\\t",
        "54," + CurataCaractereDude(Copy(e->Observatii, 1, 45)).toStdString() + "\\t",
        "54," + Copy(promo, 1, 72).toStdString() + "\\t",
        "54," + Copy(promo, 73, 72).toStdString() + "\\t",
        "54," + Copy(promo, 145, 72).toStdString() + "\\t",
        "56",
    };
    EXPECT_EQ(Script(), asteptat);
    EXPECT_EQ(e->TextPromo, promo); // the writer keeps the joined text
}

TEST_F(Bridge, BarcodeModes)
{
    struct Caz
    {
        int mod;
        const char *linie; // nullptr: none
    };
    // Mode 1 puts 3 in the first field of the 84 line and mode 3 puts 4; modes 0 and 2 write no
    // such line.
    for (const Caz &c : {Caz{1, "84,3\\t77\\t5\\t"}, Caz{2, nullptr}, Caz{3, "84,4\\t77\\t5\\t"}, Caz{0, nullptr}})
    {
        Reset();
        auto e = Bon();
        e->IDBon = "77";
        e->ListIDBonAsBarCode = c.mod;
        String err;
        ASSERT_TRUE(e->DoListBon(err, nullptr));
        const Linii s = Script();
        int gasite = 0;
        for (const std::string &l : s)
            gasite += l.rfind("84,", 0) == 0;
        EXPECT_EQ(gasite, c.linie ? 1 : 0) << c.mod;
        if (c.linie)
        {
            EXPECT_NE(std::find(s.begin(), s.end(), c.linie), s.end()) << c.mod;
        }
    }
}

// Operations on the bridge's command line: no script, the line speed from its code, and their exit codes.
TEST_F(Bridge, OperationsOnTheCommandLine)
{
    struct Caz
    {
        int operatie;
        const char *rata;
        int iesire;
        bool rez;
        std::string argumente;
    };
    // The rate code becomes a speed, 4 being 9600 and 8 being 115200, and an empty code gives 4800
    // just as 2 does. Operations 10 and 20 add the amount, 150.00 for -150, and 124 adds
    // DataRaport. Operation 30 succeeds although the double exits with 1, a code that refuses a
    // script in the next test.
    const Caz cazuri[] = {
        {20, "4", 0, true, "3 9600 20 150.00"},   {10, "6", 0, true, "3 38400 10 150.00"},
        {30, "8", 1, true, "3 115200 30"},       {40, "2", 0, true, "3 4800 40"},
        {50, "", 0, true, "3 4800 50"},          {124, "4", 0, true, "3 9600 124 02-01-27"},
    };
    for (const Caz &c : cazuri)
    {
        Reset();
        Scrie("QlvDudeIntf.in", "vechi\r\n");
        Scrie("exit.code", QByteArray::number(c.iesire));
        auto e = Bon();
        e->TipOperatie = c.operatie;
        e->RataDatecs = c.rata;
        e->ValoareBon = -150;
        e->DataRaport = "02-01-27";
        String err;
        EXPECT_EQ(e->DoListBon(err, nullptr), c.rez) << c.operatie;
        EXPECT_EQ(Apeluri(), Linii{c.argumente}) << c.operatie;
        EXPECT_EQ(Citeste("QlvDudeIntf.in"), "vechi\r\n") << c.operatie; // an earlier script stays
    }
    Reset();
    auto e = Bon();
    // An operation without a command line of its own must fail before the bridge is started, hence
    // no calls.log.
    e->TipOperatie = 60;
    String err;
    EXPECT_FALSE(e->DoListBon(err, nullptr));
    EXPECT_TRUE(Apeluri().empty());
}

// A refused script reads the bridge's message file: its lines after the first, each after a carriage return.
TEST_F(Bridge, RefusalsAndTheMessageFile)
{
    struct Caz
    {
        const char *nume;
        QByteArray out; // what the bridge writes; empty: nothing
        const char *vechi; // a message file of an earlier failure; nullptr: none
        String mesaj;
    };
    // The first line is dropped and each later one is put after a CR: E12, Unu, Doi becomes
    // "\rUnu\rDoi". With one line nothing remains and the message is empty. In the last case the
    // double has no reply to copy, so the text already in the file is reported.
    const Caz cazuri[] = {
        {"two lines", "E12\r\nHartie terminata\r\n", nullptr, "\rHartie terminata"},
        {"three lines", "E12\r\nUnu\r\nDoi\r\n", nullptr, "\rUnu\rDoi"},
        {"one line", "E12\r\n", nullptr, ""},
        {"an earlier file", {}, "E1\r\nDe data trecuta\r\n", "\rDe data trecuta"},
    };
    for (const Caz &c : cazuri)
    {
        Reset();
        if (!c.out.isEmpty())
            Scrie("reply.out", c.out);
        if (c.vechi)
            Scrie("QlvDudeIntf.out", c.vechi);
        Scrie("exit.code", "1");
        auto e = Bon();
        e->ListaArticole->AddObject("Apa", Art(1, 1, 1, 1, 0, "BUC"));
        String err = "inainte";
        EXPECT_FALSE(e->DoListBon(err, nullptr)) << c.nume;
        EXPECT_EQ(err, c.mesaj) << c.nume;
    }
}

TEST_F(Bridge, NoBridge)
{
    QFile::remove(dir.filePath("QlvDudeIntf.exe"));
    for (int op : {0, 20, 40})
    {
        auto e = Bon();
        e->TipOperatie = op;
        String err;
        EXPECT_FALSE(e->DoListBon(err, nullptr));
        EXPECT_EQ(err, "Nu gasesc fisierul QlvDudeIntf.exe !");
        EXPECT_FALSE(QFile::exists(dir.filePath("QlvDudeIntf.in")));
    }
    auto e = Bon();
    String err;
    EXPECT_FALSE(e->DoListBonNefiscal(err));
    EXPECT_EQ(err, "Nu gasesc fisierul QlvDudeIntf.exe !");
    TStringList t;
    err.clear();
    EXPECT_FALSE(e->PrintTextDatecsDude(&t, err));
    EXPECT_EQ(err, "Nu gasesc fisierul QlvDudeIntf.exe !");
}

TEST_F(Bridge, NonFiscalCopyAndText)
{
    auto e = Bon();
    e->TipOperatie = 40; // not consulted by the copy
    // Cut to 38 characters, which ends it at "maga"; the article's name below, its brackets turned
    // into spaces, ends after "stafide" at the same length.
    e->BonOriginal = "Bon fiscal nr. 12345 din casa 2 a magazinului";
    e->DataBonOriginal = "02.01.2027";
    e->ListaArticole->AddObject("Ciocolata [neagra] cu alune si stafide, 100 g", Art(5, 5, 1.5, 1, 0, "BUC"));
    String err;
    ASSERT_TRUE(e->DoListBonNefiscal(err));
    EXPECT_EQ(Script(), (Linii{"38", "42,Bon fiscal nr. 12345 din casa 2 a maga\\t", "42,02.01.2027\\t",
                               "42,Ciocolata  neagra  cu alune si stafide\\t", "42,1.500 BUC\\t", "39"}));
    EXPECT_EQ(Apeluri(), Linii{"3 9600 0"});

    Reset();
    TStringList t;
    t.Add("Total: 100%");
    t.Add(String(50, u'x'));
    ASSERT_TRUE(e->PrintTextDatecsDude(&t, err));
    EXPECT_EQ(Script(), (Linii{"38", "42,Total  100 \\t", "42," + std::string(50, 'x') + "\\t", "39"}));
}

// The display's link is closed while the bridge holds the port, and opened again afterwards.
class FakeDisplay : public ICFD_DUDE
{
public:
    explicit FakeDisplay(const QString &log) : log_(log) {}
    int32_t set_TransportType(uint32_t) override { return 0; }
    int32_t set_RS232(int32_t, int32_t) override { return 0; }
    int32_t set_TCPIP(const String &, uint16_t) override { return 0; }
    // The state follows the calls, so connected_ToDevice answers true between an open and the next
    // close. The 0 has to count as success, or ConectareLaCasa would fail in the test below.
    int32_t open_Connection() override { Note("open"); connected_ = true; return 0; }
    int32_t close_Connection() override { Note("close"); connected_ = false; return 0; }
    int32_t execute_Command(int32_t, const String &, String &) override { return 0; }
    int32_t execute_Script_V1(int32_t, const String &) override { return 0; }
    bool connected_ToDevice() override { return connected_; }
    String lastError_Message() override { return {}; }

private:
    void Note(const char *what)
    {
        // Opened and closed at each call, so the line is on disk before the bridge's double
        // appends its own to the same file.
        QFile f(log_);
        if (f.open(QIODevice::Append))
            f.write(QByteArray(what) + "\n");
    }
    QString log_;
    bool connected_ = false;
};

TEST_F(Bridge, DisplayLinkClosedAroundTheBridge)
{
    const QString log = dir.filePath("display.log");
    SetDudeServerFactory([log] { return std::make_unique<FakeDisplay>(log); });
    {
        TDudeIntf afisaj;
        ASSERT_TRUE(afisaj.StartComServer());
        ASSERT_TRUE(afisaj.ConectareLaCasa());
        // Connecting already noted an open, so the log starts afresh here. It must exist as an
        // empty file because the double writes only to one it finds.
        QFile::remove(log);
        Scrie("display.log", "");
        auto e = Bon();
        String err;
        EXPECT_TRUE(e->DoListBon(err, &afisaj));
        EXPECT_EQ(Citeste("display.log"), "close\nbridge\nopen\n");
        EXPECT_TRUE(afisaj.Connected());
    }
    SetDudeServerFactory(nullptr);
}
} // namespace
