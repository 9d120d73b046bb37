// The driver-folder exchange against a fake driver that runs on the event loop the waiting writer pumps: the
// answers' first line decides, the following lines make the message, a stale answer is removed first, the request
// is written in the ANSI code page with CR LF after every line, the folder checks and the time-out.
#include "retail/fiscal/DriverFiles.h"
#include "retail/fiscal/EmulDRV.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/backend/Backend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// Reads in binary mode, so CR LF and code page bytes reach the comparisons unchanged. A file that
// can't be opened gives "<lipsa>", which differs from an empty file's "".
std::string Citeste(const String &fisier)
{
    QFile f(fisier);
    if (!f.open(QIODevice::ReadOnly))
        return "<lipsa>";
    const QByteArray b = f.readAll();
    return std::string(b.constData(), size_t(b.size()));
}

// Writes the bytes as given, with no line end translation, and replaces what the file held.
// ASSERT_TRUE returns from this helper alone: a failed open marks the test as failed, but the
// calling test goes on.
void Scrie(const String &fisier, const std::string &octeti)
{
    QFile f(fisier);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(octeti.data(), qint64(octeti.size()));
}

// Takes the request once it is there (the request's bytes are kept) and writes its answer.
struct FakeDriver
{
    String folder;
    std::string raspuns;
    String numeRaspuns; // as this driver spells its answer's name
    // Keeps this value as long as no request was found, so a test can tell "nothing was sent" from
    // "an empty request was sent".
    std::string cerere = "<nimic>";
    // Declared last, so it is destroyed first: its handler captures this and uses the strings
    // above, which must outlive it.
    TTimer timer{nullptr};
    FakeDriver(const String &f, std::string r, const String &nume = "ERROR_0.TXT")
        : folder(f), raspuns(std::move(r)), numeRaspuns(nume)
    {
        timer.SetInterval(20);
        timer.OnTimer = [this](TObject *)
        {
            const String c = folder + "/ONLINE_0.TXT";
            // No request yet: the timer stays enabled and looks again 20 ms later.
            if (!FileExists(c))
                return;
            cerere = Citeste(c);
            // The request is read, then deleted, and the answer is written last, so by the time
            // the answer exists the request has been kept and is gone from the folder.
            DeleteFile(c);
            Scrie(folder + "/" + numeRaspuns, raspuns);
            // One answer per fake: a second exchange needs a new FakeDriver.
            timer.SetEnabled(false);
        };
        timer.SetEnabled(true);
    }
};

// The fake driver's timer runs on the real clock, as at a desk.
class DriverFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The earlier mode is kept before it is changed, so TearDown gives back whatever was set
        // and not a fixed value.
        manual = platform::TimerService::Manual();
        platform::TimerService::SetManual(false);
    }
    void TearDown() override { platform::TimerService::SetManual(manual); }
    bool manual = false;
};

// A filler for the exchange: it adds the records to the list it is given, and its true means "send
// them". Each record becomes one line of the request.
bool DoiRecorduri(TStrings &l)
{
    l.Add("1;Apa plata");
    l.Add("2;1;");
    return true;
}

// The message starts as "apelant" to show when the caller's text is left alone: on success, even
// with more lines, and on a failure whose answer has no second line. Otherwise the lines after the
// first replace it, each ended by a CR, so "1", "a", "b" gives "a\rb\r". Success needs exactly "0
// OK": a trailing blank or small letters make it a failure.
TEST_F(DriverFiles, TheAnswersFirstLineDecides)
{
    struct Caz
    {
        const char *cum;
        std::string raspuns;
        bool ok;
        const char *mesaj;
    };
    const Caz cazuri[] = {
        {"ok with more lines", "0 OK\r\nBon 12\r\n", true, "apelant"},
        {"trailing blank", "0 OK \r\n", false, "apelant"},
        {"letter case", "0 ok\r\n", false, "apelant"},
        {"driver's text", "1\r\na\r\nb\r\n", false, "a\rb\r"},
        {"LF and CR ends", "1\na\rb", false, "a\rb\r"},
        {"one line only", "eroare\r\n", false, "apelant"},
        {"empty", "", false, "apelant"},
    };
    // Each case has its own folder and fake, so no answer of one case can be read by the next.
    for (const Caz &c : cazuri)
    {
        QTemporaryDir dir;
        FakeDriver driver(dir.path(), c.raspuns);
        TEmulare e(emXKube, teLocala);
        e.KonstDirDriver = dir.path(); // without the final delimiter
        String mesaj = "apelant";
        EXPECT_EQ(SchimbCuDriverul(e, kDriverXKube, DoiRecorduri, mesaj), c.ok) << c.cum;
        EXPECT_EQ(mesaj, c.mesaj) << c.cum;
        EXPECT_EQ(driver.cerere, "1;Apa plata\r\n2;1;\r\n") << c.cum;
        EXPECT_EQ(e.KonstDirDriver, dir.path() + "/") << "the writer keeps the ended folder";
        EXPECT_TRUE(FileExists(dir.filePath("ERROR_0.TXT"))) << "the answer stays until the next exchange";
    }
}

// The drivers run where letter case does not count: their answer is taken in whatever spelling they give it.
TEST_F(DriverFiles, TheAnswerInAnySpellingOfItsName)
{
    for (const char *nume : {"ERROR_0.TXT", "error_0.txt", "Error_0.Txt", "ERROR_0.txt"})
    {
        QTemporaryDir dir;
        FakeDriver driver(dir.path(), "1\r\nHartie terminata\r\n", nume);
        TEmulare e(emXKube, teLocala);
        e.KonstDirDriver = dir.path();
        String mesaj = "apelant";
        EXPECT_FALSE(SchimbCuDriverul(e, kDriverSuccesM, DoiRecorduri, mesaj)) << nume;
        EXPECT_EQ(mesaj, "Hartie terminata\r") << nume << ": the answer was read, not timed out";
    }
    // The same with a success answer: here the result itself shows that the small-letter name was
    // found, as a time-out would return false.
    QTemporaryDir dir;
    FakeDriver driver(dir.path(), "0 OK\r\n", "error_0.txt");
    TEmulare e(emXKube, teLocala);
    e.KonstDirDriver = dir.path();
    String mesaj;
    EXPECT_TRUE(SchimbCuDriverul(e, kDriverSuccesM, DoiRecorduri, mesaj));
}

// A stale answer, whatever its spelling, is removed before the request; another user's stays.
TEST_F(DriverFiles, AStaleAnswerIsRemovedBeforeTheRequest)
{
    // The old answer says success and the fake's says failure, so the result tells which was read:
    // a stale file left in place would return true.
    for (const char *vechi : {"ERROR_0.TXT", "error_0.txt", "Error_0.TXT"})
    {
        QTemporaryDir dir;
        Scrie(dir.filePath(vechi), "0 OK\r\n");
        // User 10's name ends in "0.TXT" as user 0's does, so a removal that matched names too
        // loosely would delete it.
        Scrie(dir.filePath("ERROR_10.TXT"), "0 OK\r\n");
        FakeDriver driver(dir.path(), "1\r\nHartie terminata\r\n");
        TEmulare e(emXKube, teLocala);
        e.KonstDirDriver = dir.path() + "/";
        String mesaj;
        EXPECT_FALSE(SchimbCuDriverul(e, kDriverXKube, DoiRecorduri, mesaj)) << vechi;
        EXPECT_EQ(mesaj, "Hartie terminata\r") << vechi;
        EXPECT_TRUE(FileExists(dir.filePath("ERROR_10.TXT"))) << vechi;
    }
}

// The filler adds nothing and returns true, so the two lines sent come from the list passed as the
// last argument.
TEST_F(DriverFiles, RequestInTheAnsiCodePage)
{
    QTemporaryDir dir;
    FakeDriver driver(dir.path(), "0 OK\r\n");
    TEmulare e(emXKube, teLocala);
    e.KonstDirDriver = dir.path();
    String mesaj;
    TStringList cerere; // the caller's own list is saved and left to it
    cerere.Add(QString::fromUtf16(u"Ţuică"));
    cerere.Add(QString::fromUtf16(u"Șnițel 1€"));
    EXPECT_TRUE(SchimbCuDriverul(e, kDriverXKube, [](TStrings &) { return true; }, mesaj, &cerere));
    // The list lives on this test's stack: the exchange may neither empty nor delete it.
    EXPECT_EQ(cerere.Count(), 2);
    const std::string b = driver.cerere;
    ASSERT_GE(b.size(), 3u);
    EXPECT_NE(b.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
    // In windows-1250 Ţ is DE and ă is E3, so the first line takes 5 bytes and CR LF makes 7. The
    // hex escape \xDE ends at "u" because that is no hex digit; a letter from a to f there would
    // be read as part of it.
    EXPECT_EQ(b.substr(0, 7), std::string("\xDEuic\xE3\r\n")) << "windows-1250, CR LF";
    // Ș with a comma below has no place in windows-1250 but € has, at 80. The last five bytes are
    // the blank, "1", 80, CR and LF, so one foreign letter must not turn the line into UTF-8.
    EXPECT_EQ(b.substr(b.size() - 5), std::string(" 1\x80\r\n")) << "a name outside the code page stays ANSI";
}

TEST_F(DriverFiles, FolderChecks)
{
    QTemporaryDir dir;
    struct Caz
    {
        String folder;
        const char *mesaj;
    };
    // An unset folder and a folder that does not exist have separate messages, and both replace
    // the caller's text.
    for (const Caz &c : {Caz{"", " Nu ai definit in constante calea catre driver-ul XKubeDrv !!"},
                         Caz{dir.filePath("lipsa"), " Calea catre driver-ul XKubeDrv definita in constante NU EXISTA !!"}})
    {
        TEmulare e(emXKube, teLocala);
        e.KonstDirDriver = c.folder;
        String mesaj = "apelant";
        bool umplut = false;
        // The lambda's "=" is an assignment: it records the call and returns true. The flag
        // staying false proves that the folder is checked before the records are asked for.
        EXPECT_FALSE(SchimbCuDriverul(e, kDriverXKube, [&](TStrings &) { return umplut = true; }, mesaj));
        EXPECT_EQ(mesaj, c.mesaj);
        EXPECT_FALSE(umplut) << "nothing is written";
    }
    // the model sends nothing: false at once, nothing in the folder
    TEmulare e(emXKube, teLocala);
    // No fake runs here: a filler that returns false must end the exchange before any request is
    // written or waited on.
    e.KonstDirDriver = dir.path();
    String mesaj;
    EXPECT_FALSE(SchimbCuDriverul(e, kDriverXKube, [](TStrings &) { return false; }, mesaj));
    EXPECT_FALSE(FileExists(dir.filePath("ONLINE_0.TXT")));
}

TEST_F(DriverFiles, NoAnswerGivesUpAfterTheModelsWait)
{
    // the clock stands still until the request is there and the pause after it is over, then moves a second
    // every 2 ms, from 23:59:00 so that the wait crosses midnight
    for (const TMembruDriver *m : {&kDriverXKube, &kDriverSuccesM})
    {
        QTemporaryDir dir;
        const TDateTime zi = EncodeDateTime(2026, 12, 31, 0, 0, 0, 0);
        // Seconds since the start of the day: 86340 is 23 h 59 min, so after 60 more the clock
        // passes into the next day. Atomic, as the clock thread changes it while the test's thread
        // reads it.
        std::atomic<int> secunde{86340};
        // Set once the clock starts to move. If the writer returns before that, -1 makes the
        // elapsed time over 86000 and the upper bound fails.
        std::atomic<int> pornit{-1};
        std::atomic<bool> gata{false};
        platform::SetClockOverride(true, zi + secunde / 86400.0);
        const String cerere = dir.filePath("ONLINE_0.TXT");
        std::thread ceas(
            [&]
            {
                // Watching gata too lets the thread end when the writer returns without having
                // written a request; otherwise join would wait forever.
                while (!gata && !FileExists(cerere))
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                std::this_thread::sleep_for(std::chrono::milliseconds(600));
                pornit = int(secunde);
                while (!gata)
                {
                    // A clock second costs about 4 ms of real time, so a wait of 60 s takes
                    // roughly a quarter of a second.
                    std::this_thread::sleep_for(std::chrono::milliseconds(4));
                    platform::SetClockOverride(true, zi + (++secunde) / 86400.0);
                }
            });
        TEmulare e(emXKube, teLocala);
        e.KonstDirDriver = dir.path();
        String mesaj = "apelant";
        EXPECT_FALSE(SchimbCuDriverul(e, *m, DoiRecorduri, mesaj));
        // Taken before the thread is stopped, so the seconds it still adds while ending don't
        // count as the writer's wait.
        const int trecut = secunde - pornit;
        gata = true;
        // The thread must have ended before the override is switched off, or its last step could
        // set it again. It also holds references to this pass's locals, so it can't outlive them.
        ceas.join();
        platform::SetClockOverride(false);
        // A time-out returns false but gives no message of its own: the caller's text stays.
        EXPECT_EQ(mesaj, "apelant");
        EXPECT_GE(trecut, m->AsteptareSec);
        EXPECT_LE(trecut, m->AsteptareSec + 30) << "the wait ends (a loaded machine may see the clock late)";
    }
}
} // namespace

namespace
{
// The XKube writer's request for a prepared writer, through the dispatch, answered "0 OK" by the fake driver.
class XKube : public DriverFiles
{
protected:
    // Runs the receipt through DoListBon, checks its result against asteptat and returns the bytes
    // the fake took, or "<nimic>" if none came. Repeated calls in one test share the folder; the
    // answer left by the previous call is removed by the exchange.
    std::string Cerere(TEmulare &e, bool asteptat = true)
    {
        FakeDriver driver(dir.path(), "0 OK\r\n");
        e.KonstDirDriver = dir.path();
        String mesaj;
        EXPECT_EQ(e.DoListBon(mesaj, nullptr), asteptat);
        return driver.cerere;
    }
    // Adds an article line: the text is the name and the TInfoArt rides along as its object.
    // pretArt is the price printed on the sale record, and its difference from pret is what a
    // discount by value is worked out from.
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
    QTemporaryDir dir;
};

TEST_F(XKube, SaleLinesNameHeadsAndDiscounts)
{
    // Prices go out times 100 and quantities times 1000, so 1.5 at 6 gives 600 and 1500. A return
    // is sent as a positive quantity with a final "-".
    TEmulare e(emXKube, teLocala);
    // The semicolon and the line break are dropped, as either would split the record. The first 32
    // characters go ahead in a "2;1;" text record and the remaining 8, " 2LPET66", become the
    // article's name.
    Linie(e, "Apa minerala carbogazoasa Borsec 2L;\r\nPET66", 4.5, 4.5, -2, 1); // 40 characters once cleaned
    // No percent is given, so the discount goes by value: (10 - 9) * 2 = 2.00, sent as 200.
    Linie(e, "Paine", 10, 9, 2, 2);
    // A given percent wins over the price difference, and its sign is dropped: -10 is sent as
    // 1000.
    Linie(e, "Lapte", 6, 5.4, 1.5, 3, -10);
    // The payment record takes this total as it stands, 960; it is not added up from the lines.
    e.ValoareBon = 9.6;
    EXPECT_EQ(Cerere(e), "2;1;Apa minerala carbogazoasa Borsec\r\n"
                         "1; 2LPET66;1;1;1;450;2000;0;1;-\r\n"
                         "1;Paine;1;1;2;1000;2000;0;1\r\n"
                         "7;1;1;1;0;200;1\r\n"
                         "1;Lapte;1;1;3;600;1500;0;1\r\n"
                         "7;1;0;1;1000;0;0\r\n"
                         "5;960;1;0;1;\r\n");
}

TEST_F(XKube, PaymentsTextsAndPromotion)
{
    TEmulare e(emXKube, teLocala);
    Linie(e, "Paine", 5, 5, 1, 1);
    e.ValoareBon = 5;
    // Cash is what the other means leave of the total: 5 - 0.40 - 0.40 = 4.20, sent as 420.
    auto *p = new TModPlataXkube;
    p->Cec = 0.40;
    p->CreditCard = 0.40;
    e.ModPlata = p;
    e.TextNefiscal = "Multumim";
    // Cleaned of its line break the text has 70 characters and is cut into records of 32, 32 and
    // 6, whatever the original lines were: the second mixes 8 "a" with 24 "b".
    e.TextPromo = String(40, u'a') + "\r\n" + String(30, u'b');
    EXPECT_EQ(Cerere(e), "1;Paine;1;1;1;500;1000;0;1\r\n"
                         "5;420;1;0;1;\r\n"
                         "5;40;3;0;1;\r\n"
                         "12;1;Multumim\r\n"
                         "12;1;" + std::string(32, 'a') + "\r\n"
                         "12;1;" + std::string(8, 'a') + std::string(24, 'b') + "\r\n"
                         "12;1;" + std::string(6, 'b') + "\r\n");
    EXPECT_EQ(e.TextPromo.length(), 70) << "the writer keeps the cleaned text";

    TEmulare d(emXKube, teLocala);
    Linie(d, "Paine", 5, 5, 1, 1);
    d.ValoareBon = 5;
    auto *q = new TModPlataXkube;
    // The debit card covers the whole total, so no cash record is written beside it.
    q->DebitCard = 5;
    d.ModPlata = q;
    EXPECT_EQ(Cerere(d), "1;Paine;1;1;1;500;1000;0;1\r\n5;500;6;0;1;\r\n");

    TEmulare z(emXKube, teLocala); // paid by nothing: a cash record of 0
    Linie(z, "Gratuit", 0, 0, 1, 1);
    EXPECT_EQ(Cerere(z), "1;Gratuit;1;1;1;0;1000;0;1\r\n5;0;1;0;1;\r\n");
}

TEST_F(XKube, CashMovementsReportAndAnEmptyReceipt)
{
    struct Caz
    {
        int operatie;
        std::string cerere;
    };
    for (const Caz &c : {Caz{10, "25;2;25000;Introducere numerar\r\n"}, Caz{20, "25;1;25000;Extragere numerar\r\n"},
                         Caz{30, "30\r\n"}})
    {
        TEmulare e(emXKube, teLocala);
        e.TipOperatie = c.operatie;
        // Amounts go out in hundredths, 250.00 as 25000; the record of operation 30 carries no
        // amount.
        e.ValoareBon = 250.00;
        EXPECT_EQ(Cerere(e), c.cerere) << c.operatie;
    }
    TEmulare e(emXKube, teLocala);
    e.TipOperatie = 40; // no Z report on this model: a receipt, and without lines nothing is sent
    e.KonstDirDriver = dir.path();
    String mesaj;
    EXPECT_FALSE(e.DoListBon(mesaj, nullptr));
    // This check means something because the fake deleted the requests of the cases above from the
    // same folder.
    EXPECT_FALSE(FileExists(dir.filePath("ONLINE_0.TXT")));
}

// The lines are already complete records: they are sent unchanged, with no payment or other record
// added.
TEST_F(XKube, NonFiscalTextIsTheCallersList)
{
    TEmulare e(emXKube, teLocala);
    e.KonstDirDriver = dir.path();
    FakeDriver driver(dir.path(), "0 OK\r\n");
    TStringList bon;
    bon.Add("12;1;Copie");
    String mesaj;
    EXPECT_TRUE(e.ScrieBonNefiscalXKube(&bon, mesaj));
    EXPECT_EQ(driver.cerere, "12;1;Copie\r\n");
    EXPECT_EQ(bon.Count(), 1);
}

// The Optima 1020's records: the unit's code from the program folder's settings, discounts by value and percent,
// texts, the payments cash first.
class Optima1020 : public XKube
{
protected:
    // The program folder is global, so it is moved to a temporary one for the test and given back
    // in TearDown. The settings must be written before a receipt is listed, as the units' codes
    // come from them.
    void SetUp() override
    {
        XKube::SetUp();
        oldFolder = ProgramFolder();
        platform::SetProgramFolder(program.path() + "/");
        Scrie(program.filePath("umcasamarcat.ini"), "[CoduriUM]\r\nBUC=1\r\nKG=3\r\nCUT=7\r\nL=-1\r\n");
    }
    void TearDown() override
    {
        platform::SetProgramFolder(oldFolder);
        XKube::TearDown();
    }
    // Works on the line added last, so it must follow its Linie call directly; with no lines the
    // index would be -1.
    static void Um(TEmulare &e, const char *um) { static_cast<TInfoArt *>(e.ListaArticole->Objects(e.ListaArticole->Count() - 1))->SetDenUM(um); }
    QTemporaryDir program;
    String oldFolder;
};

TEST_F(Optima1020, SaleLinesDiscountsTextsAndPayments)
{
    // Quantities are times 100000 on this model, and a return keeps its sign: -1 is sent as
    // -100000. Names are cut at 30 characters, with no text record for the rest.
    TEmulare e(emOptima1020, teLocala);
    Linie(e, "Apa minerala carbogazoasa Borsec;2L", 3.5, 3.5, 2, 1);
    Um(e, "BUC");
    Linie(e, "Paine", 10, 9, 2, 2);
    Um(e, "KG");
    // The percent is sent although both prices are equal: 12.5 becomes 1250.
    Linie(e, "Lapte", 6, 6, 1.5, 3, 12.5);
    // KG's code 3 is used as set, but CUT's 7 and L's -1 are not accepted and give 1, as does
    // PACHET, which has no entry.
    Um(e, "CUT");
    Linie(e, "Unt", 4, 4, -1, 1);
    Um(e, "PACHET");
    Linie(e, "Ulei", 8, 8, 1, 1);
    Um(e, "L");
    e.ValoareBon = 100;
    e.Observatii = "Multumim";
    e.TextNefiscal = "Card fidelitate 123";
    auto *p = new TModPlataOptima1020;
    // Cash takes the rest, 100 - 30 = 70, under code 1. Mod2 is sent under code 3, and Mod1, in
    // the next test, under code 2.
    p->Mod2 = 30;
    e.ModPlata = p;
    EXPECT_EQ(Cerere(e), "1;Apa minerala carbogazoasa Bors;1;1;350;200000\r\n"
                         "1;Paine;3;2;1000;200000\r\n"
                         "7;1;0;1;0;200;1\r\n"
                         "1;Lapte;1;3;600;150000\r\n"
                         "7;1;0;1;1250;0;0\r\n"
                         "1;Unt;1;1;400;-100000\r\n"
                         "1;Ulei;1;1;800;100000\r\n"
                         "2;Multumim\r\n"
                         "2;Card fidelitate 123\r\n"
                         "5;7000;1;1;0;\r\n"
                         "5;3000;3;1;0;\r\n");
}

TEST_F(Optima1020, PaidByTheFirstModeAloneAndAnEmptyReceipt)
{
    {
        TEmulare e(emOptima1020, teLocala);
        Linie(e, "Paine", 2, 2, 1, 1);
        e.ValoareBon = 2;
        auto *p = new TModPlataOptima1020;
        p->Mod1 = 2;
        e.ModPlata = p;
        EXPECT_EQ(Cerere(e), "1;Paine;1;1;200;100000\r\n5;200;2;1;0;\r\n");
    }
    // The file goes between two writers, so the second has to do without any settings: KG falls
    // from 3 to 1.
    QFile::remove(program.filePath("umcasamarcat.ini"));
    {
        TEmulare e(emOptima1020, teLocala);
        Linie(e, "Paine", 2, 2, 1, 1);
        Um(e, "KG");
        e.ValoareBon = 2;
        EXPECT_EQ(Cerere(e), "1;Paine;1;1;200;100000\r\n5;200;1;1;0;\r\n") << "no settings file: code 1";
    }
    TEmulare e(emOptima1020, teLocala);
    EXPECT_EQ(Cerere(e, false), "<nimic>");
}

// KubeJE: the unit's name, return lines instead of sales, payments by their codes, the operations' records.
TEST_F(XKube, KubeJEReceipts)
{
    {
        TEmulare e(emKubeJE, teLocala);
        Linie(e, "Branza", 20, 20, 1.5, 2);
        static_cast<TInfoArt *>(e.ListaArticole->Objects(0))->SetDenUM("KG");
        // A return has neither name nor unit in its record, just the value: 2 * 4.5 = 9.00, sent
        // as 900.
        Linie(e, "Apa minerala carbogazoasa Borsec 2L;\r\nPET66", 4.5, 4.5, -2, 1);
        Linie(e, "Paine", 10, 9, 2, 2);
        Linie(e, "Punga", 0.5, 0.5, 0, 1); // a quantity of zero is sold, not returned
        // The cash record is 50 - 20 - 5 = 25, sent as 2500 ahead of card and voucher; the text
        // comes after the payments.
        e.ValoareBon = 50;
        e.TextNefiscal = "Multumim";
        auto *p = new TModPlataKubeJE;
        p->Card = 20;
        p->Voucher = 5;
        e.ModPlata = p;
        EXPECT_EQ(Cerere(e), "1;Branza;KG;1;2;2000;150000;1\r\n"
                             "7;1;1;1;;900;1\r\n"
                             "1;Paine;;1;2;1000;200000;1\r\n"
                             "7;1;1;1;0;200;1\r\n"
                             "1;Punga;;1;1;50;0;1\r\n"
                             "5;2500;1;0;1;\r\n"
                             "5;2000;3;0;1;\r\n"
                             "5;500;6;0;1;\r\n"
                             "11;B;Multumim\r\n");
    }
    {
        TEmulare e(emKubeJE, teLocala);
        Linie(e, "Apa", 4.5, 4.5, -2, 1);
        e.ValoareBon = 0;
        // Set on purpose: at a total of 0 the text gets no record, unlike in the receipt above.
        e.TextNefiscal = "Multumim";
        EXPECT_EQ(Cerere(e), "7;1;1;1;;900;1\r\n5;0;1;0;1;\r\n") << "a receipt of 0: the one zero payment";
    }
    {
        TEmulare e(emKubeJE, teLocala);
        Linie(e, "Apa", 4.5, 4.5, 1, 1);
        e.ValoareBon = 4.5;
        auto *p = new TModPlataKubeJE;
        p->Card = 4.5;
        e.ModPlata = p;
        EXPECT_EQ(Cerere(e), "1;Apa;;1;1;450;100000;1\r\n5;450;3;0;1;\r\n") << "card only: no cash";
    }
    struct Op
    {
        int tip;
        const char *cerere;
    };
    // Operation 40 has a record of its own here, 15, where the XKube model takes it for a receipt.
    for (const Op &o : {Op{10, "25;D;10000;\r\n"}, Op{20, "25;P;10000;\r\n"}, Op{30, "17\r\n"}, Op{40, "15\r\n"}})
    {
        TEmulare e(emKubeJE, teLocala);
        e.TipOperatie = o.tip;
        e.ValoareBon = 100;
        EXPECT_EQ(Cerere(e), o.cerere) << o.tip;
    }
    TEmulare e(emKubeJE, teLocala);
    EXPECT_EQ(Cerere(e, false), "<nimic>");
}

// Incotex: the driver takes "In\BON_0.TXT" away, into "Out" or, failed, "Err". The clock is the test's: each
// poll of the fake moves it one second, so the writer's waits run on the fake's polls, not on the real time.
struct FakeIncotex
{
    String folder;
    String destinatie; // "Out" or "Err"; empty: the request is never taken
    std::string cerere = "<nimic>";
    // Counts the timer's ticks, so it is the measure of how long the writer waited.
    int secunde = 0;   // of the test's clock since the fake started
    int preluat = -1;  // the second the request was taken at
    TTimer timer{nullptr};
    static inline const TDateTime zi = EncodeDateTime(2026, 3, 1, 23, 59, 30, 0); // the waits cross midnight
    FakeIncotex(const String &f, const String &d) : folder(f), destinatie(d)
    {
        // The clock is set before any writer starts, so a wait can't begin on the real time and
        // end on the test's.
        platform::SetClockOverride(true, zi);
        timer.SetInterval(5);
        timer.OnTimer = [this](TObject *)
        {
            // Unlike FakeDriver's, this timer is not stopped after the take: the clock moves only
            // on its ticks, and a stopped clock would leave the writer's waits without an end.
            platform::SetClockOverride(true, zi + ++secunde / 86400.0);
            const String c = FindFileAnyCase(folder, "In\\BON_0.TXT");
            if (!c.isEmpty() && destinatie.isEmpty() && secunde >= 90)
                QFile::remove(c); // a writer that does not give up is stopped here
            // The take waits for the third second, so the writer really has to wait, and preluat
            // makes it happen once.
            if (c.isEmpty() || destinatie.isEmpty() || preluat >= 0 || secunde < 3)
                return;
            cerere = Citeste(c);
            // The moved file gets a further number, BON_0_7.TXT, so the writer has to find it by
            // the user's part of the name and not by the request's own name.
            QFile::rename(c, platform::ToNativePath(folder + "/" + destinatie) + "/BON_0_7.TXT");
            preluat = secunde;
        };
        timer.SetEnabled(true);
    }
    ~FakeIncotex() { platform::SetClockOverride(false); }
    // The writer stopped waiting at the take, not at its time-out
    bool TerminatLaPreluare() const { return preluat >= 0 && secunde - preluat <= 2; }
};

class Incotex : public DriverFiles
{
protected:
    void Linie(TEmulare &e, const String &text, double pretArt, double pret, double cant, int dep, double discount,
               const char *um)
    {
        auto *a = new TInfoArt;
        a->PretArt = pretArt;
        a->Pret = pret;
        a->Cant = cant;
        a->ProcTVA_DEP = dep;
        a->Discount = discount;
        a->SetDenUM(um);
        e.ListaArticole->AddObject(text, a);
    }
    QTemporaryDir dir;
};

TEST_F(Incotex, CommandsWithAPointWhateverTheProgramsSeparator)
{
    // A global setting, put back to a point at the end because other tests format numbers with it
    // too.
    FormatSettings().DecimalSeparator = u',';
    struct Caz
    {
        double cec;
        const char *coada;
    };
    for (const Caz &c : {Caz{0.5, "R_PM1 29.5\r\nR_PM2 20\r\n"}, Caz{1.5, "R_PM1 28.5\r\nR_PM2 20\r\nR_PM3 1.5\r\n"}})
    {
        FakeIncotex driver(dir.path(), "Out");
        TEmulare e(emIncotex, teLocala);
        // The semicolon and line break are removed from the name, but the inner quotes stay as
        // they are.
        Linie(e, "Apa \"Izvor\";\r\n", 3.5, 3.5, 2, 1, 0, "BUC");
        Linie(e, "Paine", 10, 9, 2, 2, 0, "BUC");
        // Both prices are equal, so the 5 percent writes no discount command. Unt's price does
        // differ, and its percent is sent as R_DMP -5; Paine has no percent and gets the value,
        // R_DMA -2.
        Linie(e, "Lapte", 6, 6, 1.25, 3, 5, "L");
        Linie(e, "Unt", 8, 7.6, 1, 1, 5, "BUC");
        e.ValoareBon = 50;
        auto *p = new TModPlataIncotex;
        p->Card = 20;
        // Taken off the cash along with the card: with 1.5, R_PM1 is 50 - 20 - 1.5 = 28.5.
        p->CEC = c.cec;
        e.ModPlata = p;
        e.KonstDirDriver = dir.path();
        String mesaj = "apelant";
        EXPECT_TRUE(e.DoListBon(mesaj, nullptr)) << mesaj.toStdString();
        EXPECT_TRUE(driver.TerminatLaPreluare()) << driver.secunde;
        EXPECT_EQ(driver.cerere, std::string("R_TRP \"Apa \"Izvor\"\"2 BUC* 3.5V1\r\n"
                                             "R_TRP \"Paine\"2 BUC* 10V2\r\n"
                                             "R_DMA -2\r\n"
                                             "R_TRP \"Lapte\"1.25 L* 6V3\r\n"
                                             "R_TRP \"Unt\"1 BUC* 8V1\r\n"
                                             "R_DMP -5\r\n") +
                                     c.coada)
            << c.cec;
    }
    FormatSettings().DecimalSeparator = u'.';
}

// What an earlier receipt of the user left in the three folders is cleared first, whatever the folders' letter
// case; an error file of this receipt fails it; a request never taken fails after 60 s (across midnight).
TEST_F(Incotex, OutcomeByTheDriversFolders)
{
    // The folders are spelled otherwise than the writer's "In", "Out" and "Err", and must be found
    // all the same.
    QDir(dir.path()).mkpath("in");
    QDir(dir.path()).mkpath("OUT");
    QDir(dir.path()).mkpath("err");
    // Left in place, this old error would fail the first receipt although the driver accepts it.
    Scrie(dir.filePath("err/BON_0_3.TXT"), "vechi");
    Scrie(dir.filePath("err/BON_12_3.TXT"), "alt utilizator");
    Scrie(dir.filePath("OUT/bon_0_2.txt"), "vechi");
    {
        FakeIncotex driver(dir.path(), "Out");
        TEmulare e(emIncotex, teLocala);
        e.ValoareBon = 5;
        e.KonstDirDriver = dir.path() + "\\";
        String mesaj = "apelant";
        EXPECT_TRUE(e.ScrieBonIncotex(mesaj)) << mesaj.toStdString();
        EXPECT_TRUE(driver.TerminatLaPreluare()) << driver.secunde;
        EXPECT_EQ(driver.cerere, "R_PM1 5\r\n") << "an empty receipt: its payments only";
        EXPECT_EQ(mesaj, "apelant");
        EXPECT_FALSE(QFile::exists(dir.filePath("err/BON_0_3.TXT")));
        EXPECT_FALSE(QFile::exists(dir.filePath("OUT/bon_0_2.txt")));
        EXPECT_TRUE(QFile::exists(dir.filePath("err/BON_12_3.TXT")));
        // This needs a file system that tells "In" from "in": there a second folder would show
        // that the writer had made its own.
        EXPECT_FALSE(QDir(dir.filePath("In")).exists()) << "the existing folder is used";
    }
    {
        // The first receipt's BON_0_7.TXT still lies in OUT at this point: unless it is cleared,
        // it could pass for this receipt's success. Each fake ends with its block, so its
        // destructor frees the clock before the next one sets it.
        FakeIncotex driver(dir.path(), "Err");
        TEmulare e(emIncotex, teLocala);
        e.ValoareBon = 5;
        e.KonstDirDriver = dir.path();
        String mesaj;
        EXPECT_FALSE(e.ScrieBonIncotex(mesaj));
        EXPECT_TRUE(driver.TerminatLaPreluare()) << driver.secunde;
        EXPECT_EQ(mesaj, "Eroare la listare bon");
    }
    // The error file of the receipt before is still there, so the message also shows that it was
    // cleared: otherwise the listing error would be reported in place of the time-out.
    FakeIncotex driver(dir.path(), "");
    TEmulare e(emIncotex, teLocala);
    e.ValoareBon = 5;
    e.KonstDirDriver = dir.path();
    String mesaj;
    EXPECT_FALSE(e.ScrieBonIncotex(mesaj));
    EXPECT_EQ(mesaj, "Driver-ul nu a procesat bonul");
    EXPECT_GE(driver.secunde, 60);
    EXPECT_LE(driver.secunde, 62);

    TEmulare gol(emIncotex, teLocala);
    EXPECT_FALSE(gol.ScrieBonIncotex(mesaj)) << "no folder set: nothing written";
}

// SuccesM: the leading text and the opening, the receipt's id, units of three letters, return lines, discounts
// by value and percent, payments by their codes; the operations' records.
TEST_F(XKube, SuccesMReceipts)
{
    {
        TEmulare e(emSuccesM, teLocala);
        // The tab, semicolon and line break are dropped without a blank in their place, then the
        // name is cut at 28 characters, which leaves its final blank. The unit BUCATI is cut to
        // BUC.
        Linie(e, "Ciocolata\tneagra;\r\n amaruie 70% cacao", 12, 12, 2, 1);
        static_cast<TInfoArt *>(e.ListaArticole->Objects(0))->SetDenUM("BUCATI");
        // Sent without a name, by value: 3 * 5 = 15.00, as 1500.
        Linie(e, "Apa", 5, 5, -3, 1);
        // At 100 percent the discount goes by value, the full price of 4.00 as 400, and not as a
        // percent.
        Linie(e, "Cadou", 4, 0, 1, 2, 100);
        // Equal prices: the 10 percent is not sent. On the next line the price does drop from 10
        // to 9, and the percent goes out as 1000.
        Linie(e, "Lapte", 6, 6, 1, 3, 10);
        Linie(e, "Paine", 10, 9, 1.5, 2, 10);
        // Without a percent the difference counts: (5 - 4) * 2 = 2.00, sent as 200.
        Linie(e, "Unt", 5, 4, 2, 1);
        e.ValoareBon = 40;
        e.TextNefiscal = "Multumim";
        e.ListIDBon = true;
        e.IDBon = "A-17";
        auto *p = new TModPlataSuccesM;
        // Cash is 40 - 0.4 - 20 = 19.60, sent as 1960 before the other two.
        p->Cec = 0.4;
        p->Card = 20;
        e.ModPlata = p;
        EXPECT_EQ(Cerere(e), "40;;Multumim;;\r\n"
                             "0;1;0;1;I\r\n"
                             "2;ID Bon : A-17\r\n"
                             "1;Ciocolataneagra amaruie 70% ;BUC;1;1200;2000\r\n"
                             "7;1;1;2;;1500;1\r\n"
                             "1;Cadou;;2;400;1000\r\n"
                             "7;1;0;1;0;400;1\r\n"
                             "1;Lapte;;3;600;1000\r\n"
                             "1;Paine;;2;1000;1500\r\n"
                             "7;1;0;1;1000;0;0\r\n"
                             "1;Unt;;1;500;2000\r\n"
                             "7;1;0;1;0;200;1\r\n"
                             "5;1960;1;1;0;\r\n"
                             "5;40;2;1;0;\r\n"
                             "5;2000;3;1;0;\r\n");
    }
    {
        TEmulare e(emSuccesM, teLocala);
        Linie(e, "Apa", 5, 5, 1, 1);
        e.ValoareBon = 5;
        EXPECT_EQ(Cerere(e), "0;1;0;1\r\n1;Apa;;1;500;1000\r\n5;500;1;1;0;\r\n") << "no text: no leading record";
    }
    struct Op
    {
        int tip;
        const char *cerere;
    };
    // The cash movements carry the amount in hundredths, 100 as 10000, and differ in their second
    // field: 2 puts money in, 1 takes it out.
    for (const Op &o : {Op{10, "25;2;10000;Introducere numerar;1\r\n"}, Op{20, "25;1;10000;Extragere numerar;1\r\n"},
                        Op{30, "30\r\n"}, Op{40, "15\r\n"}})
    {
        TEmulare e(emSuccesM, teLocala);
        e.TipOperatie = o.tip;
        e.ValoareBon = 100;
        EXPECT_EQ(Cerere(e), o.cerere) << o.tip;
    }
    TEmulare e(emSuccesM, teLocala);
    EXPECT_EQ(Cerere(e, false), "<nimic>");
}
} // namespace
