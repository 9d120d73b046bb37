// The writers of the registers whose driver programs watch a folder, against fakes of those drivers on the event
// loop: Eltrade's ECRPrinter (the records, the report or error file as the outcome, the folder checks) and the
// Custom printers' FiscalNET (the records by operation, the answer's first line, the folders' messages).
#include "retail/fiscal/EmulDRV.h"

#include "tests/retail/fiscal/FakeFolderDriver.h"

#include "platform/rtl/Classes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{
// A message as the dialog shows it.
String Afisat(const String &Msg)
{
    // An expected text passes through the same preparation as the dialog's own, so a test compares
    // it with the caption without knowing how marks such as "##" are shown. The key is dropped.
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

class FolderWriters : public ::testing::Test
{
protected:
    // The Eltrade and Tremol writers leave the process in the driver's folder, so the folder to
    // return to is kept before a test runs.
    void SetUp() override { oldDir = GetCurrentDir(); }
    void TearDown() override
    {
        // Must come before the fixture is destroyed: dir deletes its folder then, and the process
        // would be left standing in a folder that is gone.
        SetCurrentDir(oldDir);
        FormatSettings().DecimalSeparator = u',';
    }
    // Appends one receipt line: pretArt is the list price, pret the price sold at, disc a
    // percentage. The tests use a pret below pretArt with disc 0 to get a discount by value, or
    // none where the register's format has no such record.
    static void Linie(TEmulare &e, const String &den, double pretArt, double pret, double cant, double disc = 0,
                      int tva = 1, const char *um = "BUC")
    {
        auto *a = new TInfoArt;
        // Count is read before the line is added, so the lines are numbered 1, 2, 3; these numbers
        // come back as "%1" in the Eltrade records and "00001" in the PosAnzi ones.
        a->Art = e.ListaArticole->Count() + 1;
        a->PretArt = pretArt;
        a->Pret = pret;
        a->Cant = cant;
        a->Discount = disc;
        a->ProcTVA_DEP = tva;
        a->SetDenUM(um);
        e.ListaArticole->AddObject(den, a);
    }
    QString F(const char *nume) const { return dir.filePath(nume); }
    QTemporaryDir dir;
    String oldDir;
};

// ---- Eltrade ----

// The ECRPrinter fake: takes "Quelvar_0.bon" after two seconds and leaves the files the case names.
struct Ecr
{
    // The order of the members matters twice: the tests fill them by position, as in {folder,
    // raport, eroare}, and d stands last so that its timer, whose step uses the others through
    // this, starts after them and stops before they go.
    QString folder;
    bool raport = true, eroare = false;
    QByteArray cerere = "<nimic>";
    int preluat = -1;
    FakeFolderDriver d{[this](int s)
                       {
                           const QString c = folder + "/Quelvar_0.bon";
                           // The request is left in the folder, so preluat is what keeps a second
                           // poll from answering again. Nothing is taken before second 2, which
                           // makes the writer go through at least one poll with no answer.
                           if (preluat >= 0 || s < 2 || !QFile::exists(c))
                               return;
                           preluat = s;
                           cerere = FakeFolderDriver::Citeste(c);
                           if (raport)
                               FakeFolderDriver::Scrie(folder + "/Quelvar_0.REP", "raport");
                           // The error file's name is in small letters while the report's ending
                           // is in capitals: the writer has to find both whatever their case.
                           if (eroare)
                               FakeFolderDriver::Scrie(folder + "/quelvar_0.err", "eroare");
                       }};
};

// Covers the text of the Eltrade request: prices in hundredths, quantities in thousandths, the
// names cleared of separators and cut, the payments after the lines.
TEST_F(FolderWriters, EltradeRecords)
{
    // With a decimal comma set, "#E312.50" below still needs a point, so the writer must not
    // format the payments by the user's settings.
    FormatSettings().DecimalSeparator = u',';
    {
        Ecr drv{dir.path()};
        TEmulare e(emEltrade, teLocala);
        e.KonstDirDriver = dir.path();
        // With a percentage the list price is sent, 12.5 as 1250, followed by "#S-1000", which is
        // 10 percent in hundredths with a minus.
        Linie(e, "Ciocolata", 12.5, 11.25, 2, 10);
        // Without a percentage the price sold at is sent, 1125, and the difference from the list
        // price leaves no trace in the request.
        Linie(e, "Cafea", 12.5, 11.25, 2, 0, 2);
        // The semicolon is dropped and the name then cut to 30 characters, which ends it at "cut".
        Linie(e, "Biscuiti cu crema de cacao; cutie 400 g", 3, 3, 1.5);
        // "^" separates the fields, so it has to vanish from names: left in, this name would
        // supply a price, a quantity and a VAT code of its own.
        Linie(e, "Suc^200^1000^1", 2, 2, 1);
        e.TextNefiscal = "Multumim\r\nPe curand";
        auto *p = new TModPlataEltrade;
        p->Card = 12.5;
        // Rounds to 0.00, so no record is expected for it; the card's 12.5 appears as "#E3" with
        // "12.50" right after it.
        p->Tichet = 0.004;
        e.ModPlata = p;
        e.ValoareBon = 50;
        String mesaj = "apelant";
        EXPECT_TRUE(e.DoListBon(mesaj, nullptr));
        // Success leaves the caller's text as it was; the Custom and PosAnzi writers clear it
        // instead.
        EXPECT_EQ(mesaj, "apelant");
        EXPECT_EQ(drv.cerere, "%1^Ciocolata^1250^2000^1^\r\n"
                              "#S-1000\r\n"
                              "%2^Cafea^1125^2000^2^\r\n"
                              "%3^Biscuiti cu crema de cacao cut^300^1500^1^\r\n"
                              "%4^Suc20010001^200^1000^1^\r\n"
                              ":MultumimPe curand\r\n"
                              "#E312.50\r\n"
                              "#E1\r\n");
        EXPECT_LE(drv.d.secunde - drv.preluat, 1) << "the wait ends with the report";
        // The writer changes the current folder to the driver's and does not go back, which is why
        // TearDown does.
        EXPECT_EQ(QDir(GetCurrentDir()).canonicalPath(), QDir(dir.path()).canonicalPath());
    }
    // The first fake ended with the block above, so its timer can't take this request, and the
    // clock starts again from the same moment.
    Ecr drv{dir.path()};
    TEmulare e(emEltrade, teLocala);
    // The setting may already end in a delimiter; the request must reach the same folder as
    // without it.
    e.KonstDirDriver = dir.path() + "\\";
    Linie(e, "Apa", 2, 2, 1);
    auto *p = new TModPlataEltrade;
    p->Cec = 1.5;
    e.ModPlata = p;
    String mesaj;
    EXPECT_TRUE(e.ScrieBonEltrade(mesaj));
    EXPECT_EQ(drv.cerere, "%1^Apa^200^1000^1^\r\n#E21.50\r\n#E1\r\n");
}

// The report decides, also beside an error file; an error file alone or no answer in 120 s fails; a report of an
// earlier receipt is deleted before the request.
TEST_F(FolderWriters, EltradeOutcome)
{
    // One row for each mix of answer files. vechi puts a report in place before the request,
    // rezultat is the writer's expected return value.
    struct Caz
    {
        const char *nume;
        bool raport, eroare, vechi, rezultat;
        int secunde; // the wait's length at least
    };
    // "both" succeeds, so the report has to be considered before the error file; "error" must fail
    // at once and not by running out of time, as the upper bound of 4 seconds shows.
    for (const Caz &c : {Caz{"report", true, false, false, true, 0}, Caz{"both", true, true, false, true, 0},
                         Caz{"error", false, true, false, false, 0},
                         Caz{"stale report, none now", false, false, true, false, 120}})
    {
        // Where file names are case sensitive these are three separate files, so each spelling has
        // to be removed for a case to start clean.
        for (const char *f : {"Quelvar_0.REP", "quelvar_0.err", "QUELVAR_0.rep"})
            QFile::remove(F(f));
        // Spelled unlike the fake's own report, so a writer that deletes just one exact name would
        // leave it and take it for this receipt's success.
        if (c.vechi)
            FakeFolderDriver::Scrie(F("QUELVAR_0.rep"), "vechi");
        Ecr drv{dir.path(), c.raport, c.eroare};
        TEmulare e(emEltrade, teLocala);
        e.KonstDirDriver = dir.path();
        Linie(e, "Apa", 2, 2, 1);
        String mesaj = "apelant";
        EXPECT_EQ(e.ScrieBonEltrade(mesaj), c.rezultat) << c.nume;
        EXPECT_EQ(mesaj, "apelant") << c.nume;
        EXPECT_GE(drv.d.secunde, c.secunde) << c.nume;
        // 122 allows two polls beyond the limit of 120 seconds. Otherwise 4 is enough: the request
        // is taken at second 2 and the answer is there from then on. The clock starts at 23:59, so
        // the long wait also passes midnight.
        EXPECT_LE(drv.d.secunde, c.secunde ? 122 : 4) << c.nume;
    }
}

// Three refusals before any exchange: no folder set, a folder that does not exist, a receipt
// without lines. The first two give a text, the third leaves the caller's text alone. No fake is
// needed, as the writer doesn't get as far as waiting.
TEST_F(FolderWriters, EltradeFolderAndEmptyReceipt)
{
    struct Caz
    {
        String folder;
        const char *mesaj;
    };
    for (const Caz &c : {Caz{"", " Nu ai definit in constante calea catre driver-ul ECRPrinter !"},
                         Caz{dir.filePath("lipsa"), " Calea catre driver-ul ECRPrinter definita in constante NU EXISTA !"}})
    {
        TEmulare e(emEltrade, teLocala);
        e.KonstDirDriver = c.folder;
        Linie(e, "Apa", 2, 2, 1);
        String mesaj;
        EXPECT_FALSE(e.ScrieBonEltrade(mesaj));
        EXPECT_EQ(mesaj, c.mesaj);
    }
    TEmulare e(emEltrade, teLocala);
    e.KonstDirDriver = dir.path();
    String mesaj = "apelant";
    EXPECT_FALSE(e.ScrieBonEltrade(mesaj));
    EXPECT_EQ(mesaj, "apelant");
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << "an empty receipt writes nothing";
}

// ---- Custom through FiscalNET ----

// The FiscalNET fake: takes "Bonuri\Bon_0.TXT" and answers in "Raspuns\Bon_0.txt"; no answer when the reply is
// null.
struct FiscalNet
{
    // As in Ecr, the tests fill folder and raspuns by position and d stays last, since its step
    // uses the others.
    QString folder;
    const char *raspuns = "BONOK=1\r\n";
    QByteArray cerere = "<nimic>";
    FakeFolderDriver d{[this](int)
                       {
                           const QString c = folder + "/Bonuri/Bon_0.TXT";
                           // The request is removed once read, so its absence alone keeps later
                           // polls quiet and no flag is needed.
                           if (!QFile::exists(c))
                               return;
                           cerere = FakeFolderDriver::Citeste(c);
                           QFile::remove(c);
                           // Null and "" differ: null leaves no file and the writer runs into its
                           // time limit, while "" leaves an empty file, an answer whose first line
                           // is not the success text.
                           if (raspuns)
                               FakeFolderDriver::Scrie(folder + "/Raspuns/Bon_0.txt", raspuns);
                       }};
};

class Custom : public FolderWriters
{
protected:
    // The writer refuses to work without either subfolder, so both are made for the tests that
    // need an exchange; Folders builds its own.
    void SetUp() override
    {
        FolderWriters::SetUp();
        QDir(dir.path()).mkpath("Bonuri");
        QDir(dir.path()).mkpath("Raspuns");
    }
    // Each call destroys the emulator of the call before, so a reference got earlier must not be
    // used afterwards.
    TEmulare &Casa(int tip = 0)
    {
        e = std::make_unique<TEmulare>(emCustom, teLocala);
        e->KonstDirDriver = dir.path();
        e->TipOperatie = tip;
        return *e;
    }
    std::unique_ptr<TEmulare> e;
};

// Covers the request for a receipt: the text first, then the lines each with its discount, the
// payments, and the receipt's identifier last.
TEST_F(Custom, ReceiptRecords)
{
    FiscalNet drv{dir.path()};
    TEmulare &c = Casa();
    // The line break is removed and nothing put in its place, hence "Ofertade vara".
    c.TextNefiscal = "Oferta\r\nde vara";
    c.FacturaSimplificata = true;
    Linie(c, "Paine alba", 3.5, 3.5, 2);
    // ":" and "%" each become a blank, so the expected name has two blanks in the middle and one
    // at the end. The 12.5 percent follows the list price as "DP^1250".
    Linie(c, "Ceai: menta 50%", 10, 8.75, 1, 12.5, 2);
    // No percentage but a lower price gives a discount by value over the whole quantity: (5 -
    // 4.75) * 4 = 1.00, sent as "DV^100".
    Linie(c, "Lapte", 5, 4.75, 4, 0, 1, "L");
    // A negative quantity turns the record into "VS" with the quantity made positive, at the list
    // price 4; the lower price sold at adds no discount record here.
    Linie(c, "Apa", 4, 3, -1.5);
    // A name holding separators and a line break must stay inside its own record; the "S^X" after
    // the break would otherwise open a second sale.
    Linie(c, "Suc^9^1\r\nS^X", 2, 2, 1);
    Linie(c, String(80, u'a'), 1, 1, 1);
    c.ListIDBon = true;
    c.IDBon = "A-17";
    // The payments are worked out from this total, not from the lines, which do not add up to 100:
    // cash is 100 - 40 = 60 and goes out first, as "P^1^6000".
    c.ValoareBon = 100;
    auto *p = new TModPlataCustom;
    p->Card = 40;
    c.ModPlata = p;
    String mesaj = "apelant";
    EXPECT_TRUE(c.DoListBon(mesaj, nullptr));
    // Success clears the caller's text.
    EXPECT_EQ(mesaj, "");
    EXPECT_EQ(drv.cerere, "CF^Ofertade vara\r\n"
                          "TL^FACTURA SIMPLIFICATA\r\n"
                          "S^Paine alba^350^2000^BUC^1^1\r\n"
                          "S^Ceai  menta 50 ^1000^1000^BUC^2^1\r\n"
                          "DP^1250\r\n"
                          "S^Lapte^500^4000^L^1^1\r\n"
                          "DV^100\r\n"
                          "VS^Apa^400^1500^BUC^1^1\r\n"
                          "S^Suc91SX^200^1000^BUC^1^1\r\n"
                          "S^" + QByteArray(72, 'a') + "^100^1000^BUC^1^1\r\n"
                          "P^1^6000\r\n"
                          "P^2^4000\r\n"
                          "TL^A-17\r\n");

    // c is gone from here on, as Casa has replaced its emulator. The fake stays and its cerere is
    // overwritten by the next request.
    TEmulare &card = Casa();
    Linie(card, "Apa", 100, 100, 1);
    card.ValoareBon = 100;
    auto *q = new TModPlataCustom;
    q->Card = 100;
    card.ModPlata = q;
    EXPECT_TRUE(card.ScrieBonCustom(mesaj));
    EXPECT_EQ(drv.cerere, "S^Apa^10000^1000^BUC^1^1\r\nP^2^10000\r\n") << "all by card: no cash record";
}

// For types 10 to 40 the request is a single record and the receipt needs no lines.
TEST_F(Custom, OperationsRecords)
{
    struct Caz
    {
        int tip;
        double valoare;
        const char *cerere;
    };
    // Amounts go out in hundredths. Type 20 sends 200 and -200 alike as "O^20000", as the letter
    // already tells the direction.
    for (const Caz &o : {Caz{10, 150, "I^15000\r\n"}, Caz{20, 200, "O^20000\r\n"}, Caz{20, -200, "O^20000\r\n"},
                         Caz{30, 0, "X^\r\n"}, Caz{40, 0, "Z^\r\n"}})
    {
        FiscalNet drv{dir.path()};
        TEmulare &c = Casa(o.tip);
        c.ValoareBon = o.valoare;
        String mesaj;
        EXPECT_TRUE(c.DoListBon(mesaj, nullptr)) << o.tip;
        EXPECT_EQ(drv.cerere, o.cerere) << o.tip;
    }
    FiscalNet drv{dir.path()};
    // Type 50 is refused with nothing written, so the fake's cerere keeps its starting text; the
    // Tremol writers print a receipt with the same type.
    TEmulare &c = Casa(50);
    String mesaj = "apelant";
    EXPECT_FALSE(c.ScrieBonCustom(mesaj));
    EXPECT_EQ(drv.cerere, "<nimic>");
    EXPECT_TRUE(QDir(dir.filePath("Bonuri")).isEmpty());
}

// The answer's first line in capitals is "BONOK=1" or the receipt failed, with the driver's line 2; an answer of
// the user's earlier receipt is removed first and never taken; no answer within 60 s fails with no text.
TEST_F(Custom, TheAnswer)
{
    // raspuns is the fake's answer file, null for none; mesaj is the text expected back in place
    // of "apelant".
    struct Caz
    {
        const char *raspuns;
        bool rezultat;
        const char *mesaj;
    };
    // Capitals are not required, but blanks count: "BONOK = 1" fails. A second line becomes the
    // message, and without one the message is empty.
    for (const Caz &a : {Caz{"bonok=1\r\n", true, ""}, Caz{"BONOK = 1\r\n", false, ""},
                         Caz{"BONOK=0\r\nHartie terminata\r\n", false, "Hartie terminata"},
                         Caz{"", false, ""}, Caz{nullptr, false, ""}})
    {
        // It holds a success under another spelling, so the four failing rows would turn into
        // successes if the writer took it for its own answer.
        FakeFolderDriver::Scrie(F("Raspuns/BON_0.TXT"), "BONOK=1\r\n"); // of an earlier receipt
        FiscalNet drv{dir.path(), a.raspuns};
        // Type 30 needs no lines, which keeps the cases to the answer alone.
        TEmulare &c = Casa(30);
        String mesaj = "apelant";
        EXPECT_EQ(c.ScrieBonCustom(mesaj), a.rezultat) << (a.raspuns ? a.raspuns : "none");
        EXPECT_EQ(mesaj, a.mesaj);
        EXPECT_FALSE(QFile::exists(F("Raspuns/BON_0.TXT")));
        if (!a.raspuns)
        {
            EXPECT_GE(drv.d.secunde, 60);
            EXPECT_LE(drv.d.secunde, 62);
        }
        // The fake's answer has a different spelling from the earlier one written above, and left
        // here it would be a second old answer for the next case.
        QFile::remove(F("Raspuns/Bon_0.txt"));
    }
}

TEST_F(Custom, Folders)
{
    // One row for each check the writer makes on its folders, each with the text that tells which
    // one failed.
    struct Caz
    {
        const char *lipsa; // the folder removed; "" the setting empty
        const char *mesaj;
    };
    for (const Caz &c : {Caz{"", " Nu ai definit in constante calea catre driver-ul FiscalNET !!"},
                         Caz{".", " Calea catre directorul de lucru al driver-ului FiscalNET NU EXISTA !!"},
                         Caz{"Bonuri", " Calea catre directorul  de procesare bonuri al driver-ului FiscalNET NU EXISTA !!"},
                         Caz{"Raspuns", " Calea catre directorul de raspuns bonuri al driver-ului FiscalNET NU EXISTA !!"}})
    {
        QTemporaryDir d;
        // The folders are made as "BONURI" and "raspuns" whereas the rows name them "Bonuri" and
        // "Raspuns": the row for "Raspuns" gets its own message just if the writer has found
        // "BONURI" in that spelling.
        for (const char *s : {"BONURI", "raspuns"})
            if (std::string(c.lipsa) != (std::string(s) == "BONURI" ? "Bonuri" : "Raspuns"))
                QDir(d.path()).mkpath(s);
        TEmulare e(emCustom, teLocala);
        // "alta" is never created, so "." gives a setting that leads nowhere, while "" gives no
        // setting at all, though both subfolders exist in d.
        e.KonstDirDriver = *c.lipsa == 0 ? String() : std::string(c.lipsa) == "." ? d.filePath("alta") : d.path();
        Linie(e, "Apa", 2, 2, 1);
        String mesaj;
        EXPECT_FALSE(e.ScrieBonCustom(mesaj)) << c.lipsa;
        EXPECT_EQ(mesaj, c.mesaj);
    }
}
// ---- RomPos 2000 ----

// The RomPos program, on a thread of its own: the writer waits without pumping the event loop. Each step moves the
// test's clock one second; "vanzari.txt" is taken at the second step (kept), or left with an "err.txt" beside
// it, or never taken.
struct RomPos
{
    // Eroare and Nimic both leave the request in the folder; they differ in whether an error file
    // appears beside it.
    enum Mod { Preia, Eroare, Nimic };
    QString folder;
    Mod mod = Preia;
    QByteArray cerere = "<nimic>";
    // Needed since the request stays in two of the three modes: without it each later step would
    // act on the file again.
    bool luat = false;
    // Last, as its constructor starts the thread that uses the members above and its destructor
    // joins that thread before they are destroyed.
    ThreadFolderDriver d{[this](int s)
                         {
                             const QString c = folder + "/vanzari.txt";
                             if (luat || s < 2 || !QFile::exists(c))
                                 return;
                             luat = true;
                             if (mod == Preia)
                             {
                                 // Read before the file is removed: the writer takes the missing
                                 // file as success, and the test then reads cerere while this
                                 // thread still runs. luat keeps the thread from touching it
                                 // again.
                                 cerere = FakeFolderDriver::Citeste(c);
                                 QFile::remove(c);
                             }
                             else if (mod == Eroare)
                                 FakeFolderDriver::Scrie(folder + "/ERR.TXT", "eroare");
                         }};
};

// The fixture for writers that report through a dialog: it makes sure that dialogs are shown and
// gives the tests a way to answer them.
class RomPos2000 : public FolderWriters
{
protected:
    void SetUp() override
    {
        FolderWriters::SetUp();
        // The writer refuses a receipt unless this file has four rates, so each test starts with a
        // valid one; Refusals replaces it.
        FakeFolderDriver::Scrie(F("TVA.TXT"), "19\t9\t5\t0\r\n");
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        // These three flags are global to the process, so their values are kept here and put back
        // in TearDown for the tests that follow.
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        oldTest = Qlv_Testare;
        Qlv_Testare = false;
        oldDesktop = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
    }
    void TearDown() override
    {
        MsgDlgUnattended = oldUnattended;
        Qlv_Testare = oldTest;
        Quelvar_DeskTopApp = oldDesktop;
        FolderWriters::TearDown();
    }
    bool oldUnattended = false, oldTest = false, oldDesktop = false;
    // Runs the writer; the message it showed, empty when none
    String Scrie(TEmulare &e, bool &ok, bool mesaj)
    {
        String text;
        // The handler has to be in place before the writer runs, as the dialog keeps the call
        // below from returning until mrOk ends it. With mesaj false no dialog is expected and the
        // text returned is empty.
        if (mesaj)
            h.ExpectModal(
                [&](TCustomForm &f)
                {
                    text = dynamic_cast<TMessageForm &>(f).MsgLAbel->Caption();
                    f.SetModalResult(mrOk);
                });
        ok = e.ScrieBonRomPos2000();
        // An expected dialog that never came would still be pending here.
        EXPECT_EQ(h.PendingExpectations(), 0);
        return text;
    }
    // As with the Custom fixture, the emulator of the previous call is destroyed, and any
    // reference to it with it.
    TEmulare &Casa()
    {
        e = std::make_unique<TEmulare>(emRomPos2000, teLocala);
        e->KonstDirDriver = dir.path();
        return *e;
    }
    std::unique_ptr<TEmulare> e;
    platform::testing::Harness h;
};

// Covers the tab separated request: the name, the quantity and price without trailing zeros, the
// VAT code as a letter, then the payments in one line.
TEST_F(RomPos2000, Records)
{
    FormatSettings().DecimalSeparator = u',';
    RomPos drv{dir.path(), RomPos::Preia};
    TEmulare &c = Casa();
    // The semicolon and the line break are dropped and the blank before "alba" stays, which gives
    // "Paine alba".
    Linie(c, "Paine;\r\n alba", 10.5, 10.5, 2);
    // The list price 11.67 is sent, not 10.5, with the 10 percent as one more field, "-10". VAT
    // code 2 becomes B, as 1 becomes A and 4 becomes D.
    Linie(c, "Lapte", 11.67, 10.5, 1.25, 10, 2);
    Linie(c, "Apa", 7, 7, 3, 0, 4);
    auto *p = new TModPlataROMPOS2000;
    p->CEC = 20;
    p->CARTECREDIT = 0.5;
    c.ModPlata = p;
    bool ok = false;
    EXPECT_EQ(Scrie(c, ok, false), "");
    EXPECT_TRUE(ok);
    // Unlike the prices above, the payments keep two decimals, 20.00 and 0.50. The decimal comma
    // set at the start must show in neither.
    EXPECT_EQ(drv.cerere, "Paine alba\t2\t10.5\tA\t\r\n"
                          "Lapte\t1.25\t11.67\tB\t-10\t\r\n"
                          "Apa\t3\t7\tD\t\r\n"
                          "\x07\tE\t20.00\tA\t0.50\t\r\n");
}

// The register program's outcome: taken is printed; an error file, or nothing within 60 s (across midnight),
// fails; an "err.txt" of an earlier receipt is removed first; no payment line without amounts.
TEST_F(RomPos2000, Outcome)
{
    struct Caz
    {
        RomPos::Mod mod;
        bool vechi, rezultat;
    };
    // The first case also has an old error file in place, so it succeeds just if the writer
    // removes that file before it waits.
    for (const Caz &k : {Caz{RomPos::Preia, true, true}, Caz{RomPos::Eroare, false, false},
                         Caz{RomPos::Nimic, false, false}})
    {
        if (k.vechi)
            FakeFolderDriver::Scrie(F("Err.txt"), "vechi");
        RomPos drv{dir.path(), k.mod};
        TEmulare &c = Casa();
        Linie(c, "Apa", 7, 7, 3);
        c.ModPlata = new TModPlataROMPOS2000;
        // Starts as the opposite of what is expected, so a result that was never assigned can't
        // pass.
        bool ok = !k.rezultat;
        Scrie(c, ok, false);
        EXPECT_EQ(ok, k.rezultat) << int(k.mod);
        if (k.mod == RomPos::Preia)
            EXPECT_EQ(drv.cerere, "Apa\t3\t7\tA\t\r\n");
        if (k.mod == RomPos::Nimic)
            EXPECT_GE(drv.d.secunde.load(), 60);
        // With Eroare and Nimic the fake leaves the request in the folder, and the next case must
        // not start with it.
        QFile::remove(F("vanzari.txt"));
        QFile::remove(F("ERR.TXT"));
    }
}

// Each refusal with its message, nothing written: no folder, the VAT file missing, empty or of three rates, a line
// whose VAT code the register does not have.
TEST_F(RomPos2000, Refusals)
{
    // No fake runs in this test: each row is refused before the request is written, so there is no
    // wait to end.
    struct Caz
    {
        const char *tva; // the VAT file's content; nullptr: none
        int cod;
        bool folder;
        const char *mesaj; // %1: the folder
    };
    // A missing, an empty and a short VAT file each have their own message. The codes 5 and 0 lie
    // just outside the range 1 to 4 on either side.
    for (const Caz &k : {Caz{"19\t9\t5\t0\r\n", 1, false, "Nu ai definit in configurari calea catre fisierele RomPos!"},
                         Caz{nullptr, 1, true, "Nu exista fisierul ##%1 TVA.txt"}, Caz{"", 1, true, "Fisierul ##%1"},
                         Caz{"19\t9\t5\r\n", 1, true, "Fisierul ## %1 TVA.txt are o structura eronata"},
                         Caz{"19\t9\t5\t0\r\n", 5, true, "Cod TVA trebuie sa aiba una din valorile : 1, 2, 3, 4"},
                         Caz{"19\t9\t5\t0\r\n", 0, true, "Cod TVA trebuie sa aiba una din valorile : 1, 2, 3, 4"}})
    {
        // SetUp left "TVA.TXT" there; where names are case sensitive it would stand beside the
        // "tva.txt" written below and hide the row's content.
        QFile::remove(F("TVA.TXT"));
        if (k.tva)
            FakeFolderDriver::Scrie(F("tva.txt"), k.tva);
        TEmulare &c = Casa();
        if (!k.folder)
            c.KonstDirDriver = String();
        Linie(c, "Apa", 7, 7, 3, 0, k.cod);
        bool ok = true;
        const String mesaj = Scrie(c, ok, true);
        EXPECT_FALSE(ok);
        // The setting has no delimiter at its end, so the path shown is expected with the
        // backslash that the writer adds.
        EXPECT_EQ(mesaj, Afisat(String(k.mesaj).replace("%1", dir.path() + "\\"))) << k.mesaj;
        EXPECT_FALSE(QFile::exists(F("vanzari.txt")));
        QFile::remove(F("tva.txt"));
    }
    // The loop above has removed the VAT file, so the writer fails on its absence and its message
    // shows the path it put together.
    for (const char *sfarsit : {"/", "\\"})
    {
        TEmulare &c = Casa();
        c.KonstDirDriver = dir.path() + sfarsit;
        Linie(c, "Apa", 7, 7, 3);
        bool ok = true;
        EXPECT_EQ(Scrie(c, ok, true), Afisat("Nu exista fisierul ##" + dir.path() + sfarsit + " TVA.txt"))
            << "a folder already ended keeps its delimiter alone";
        EXPECT_EQ(c.KonstDirDriver, dir.path() + sfarsit);
    }
}

// ---- Partner and Partner 600 ----

class Partner : public RomPos2000
{
protected:
    // Takes over the dialog settings of RomPos2000 and adds two folders: "drv" stands for the
    // driver's, "prog" for the program's own.
    void SetUp() override
    {
        RomPos2000::SetUp();
        QDir(dir.path()).mkpath("drv");
        QDir(dir.path()).mkpath("prog");
        oldFolder = ProgramFolder();
        // The writers keep a copy of the request in the program's folder; pointing it into the
        // temporary folder keeps the real one untouched and lets the tests read that copy.
        platform::SetProgramFolder(dir.filePath("prog") + "/");
    }
    void TearDown() override
    {
        platform::SetProgramFolder(oldFolder);
        RomPos2000::TearDown();
    }
    // Unlike the Casa of the base fixture it hands the emulator over to the caller, so two can
    // live side by side, as in Folders.
    std::unique_ptr<TEmulare> Casa(TTipCasaEmul tip)
    {
        auto c = std::make_unique<TEmulare>(tip, teLocala);
        c->KonstDirDriver = dir.filePath("drv");
        return c;
    }
    static void Art(TEmulare &e, int art, const String &den, double pretArt, double pret, double cant, double disc = 0,
                    int tva = 1)
    {
        Linie(e, den, pretArt, pret, cant, disc, tva);
        // Linie has numbered the line by its position; the Partner record carries the article's
        // own number, so the line just added gets that one.
        static_cast<TInfoArt *>(e.ListaArticole->Objects(e.ListaArticole->Count() - 1))->Art = art;
    }
    String oldFolder;
};

// The Partner driver: reads "Quelvar_0.bon" at its second step and answers in "QUELVAR_0.BON.LOG".
struct PartnerDrv
{
    QString folder;
    const char *raspuns = "1;0x0;OK\r\n";
    QByteArray cerere = "<nimic>";
    ThreadFolderDriver d{[this](int s)
                         {
                             const QString c = folder + "/Quelvar_0.bon";
                             if (s != 2 || !QFile::exists(c))
                                 return;
                             // Read before the answer is written: once the answer is there the
                             // writer may return, and the test then reads cerere. The request
                             // itself stays in the folder.
                             cerere = FakeFolderDriver::Citeste(c);
                             if (raspuns)
                                 FakeFolderDriver::Scrie(folder + "/QUELVAR_0.BON.LOG", raspuns);
                         }};
};

// Covers the records with prices to two decimals and quantities to three, the discounts, and the
// payments with the cash last.
TEST_F(Partner, PartnerRecords)
{
    FormatSettings().DecimalSeparator = u',';
    FakeFolderDriver::Scrie(F("drv/quelvar_0.bon.log"), "1;0x0;OK\r\n"); // of an earlier receipt
    {
        PartnerDrv drv{dir.filePath("drv")};
        auto c = Casa(emPartner);
        Art(*c, 1502, "Cafea", 7.5, 7.5, 2);
        // The semicolon is removed and the name cut to 22 characters, so it ends in the blank
        // after "70%". The percentage makes a record of kind 2, "D;2;12,50".
        Art(*c, 7, "Ciocolata amaruie; 70% cacao", 12, 10.5, 1, 12.5, 2);
        // A discount of 100 percent goes out by value and not as a percentage, 4 * 2 = 8,00 in a
        // record of kind 0. Of the VAT code 0x105 just the 5 reaches the record.
        Art(*c, 8, "Cadou", 4, 0, 2, 100, 0x105);
        // A lower price without a percentage gives a value too: (10 - 9) * 2 = 2,00.
        Art(*c, 9, "Paine", 10, 9, 2);
        // A negative quantity keeps its sign in an ordinary "S" record, where the Partner 600
        // writer has a record of its own for it.
        Art(*c, 10, "Apa", 3, 3, -1);
        // Cash is what the other payments leave of the total: 100 - 20 - 30 = 50,00, sent as code
        // 1 after codes 2 and 3.
        c->ValoareBon = 100;
        auto *p = new TModPlataPartner;
        p->CEC = 20;
        p->CREDIT = 30;
        c->ModPlata = p;
        EXPECT_TRUE(c->ScrieBonPartner());
        const QByteArray asteptat = "S;1502;Cafea;7,50;2,000;1;1;1;;\r\n"
                                    "S;7;Ciocolata amaruie 70% ;12,00;1,000;1;1;2;;\r\n"
                                    "D;2;12,50;\r\n"
                                    "S;8;Cadou;4,00;2,000;1;1;5;;\r\n"
                                    "D;0;8,00;\r\n"
                                    "S;9;Paine;10,00;2,000;1;1;1;;\r\n"
                                    "D;0;2,00;\r\n"
                                    "S;10;Apa;3,00;-1,000;1;1;1;;\r\n"
                                    "T;2;20,00;;\r\n"
                                    "T;3;30,00;;\r\n"
                                    "T;1;50,00;;\r\n";
        EXPECT_EQ(drv.cerere.toStdString(), asteptat.toStdString());
        // The copy in the program's folder is the same, byte for byte, as what the driver
        // received.
        EXPECT_EQ(FakeFolderDriver::Citeste(dir.filePath("prog/Quelvar_0.bon")), asteptat);
    }
    struct Caz
    {
        double total, cec, credit;
        const char *coada;
    };
    // A total of 0 sends "T;;;;" with no code or amount. When the other payments cover the total,
    // 5 of 5 or 5 + 5 of 10, no cash record follows.
    for (const Caz &k : {Caz{0, 0, 0, "T;;;;\r\n"}, Caz{5, 5, 0, "T;2;5,00;;\r\n"},
                         Caz{10, 5, 5, "T;2;5,00;;\r\nT;3;5,00;;\r\n"}})
    {
        QFile::remove(F("drv/QUELVAR_0.BON.LOG"));
        PartnerDrv drv{dir.filePath("drv")};
        auto c = Casa(emPartner);
        Art(*c, 1, "Apa", 0, 0, 1);
        c->ValoareBon = k.total;
        auto *p = new TModPlataPartner;
        p->CEC = k.cec;
        p->CREDIT = k.credit;
        c->ModPlata = p;
        EXPECT_TRUE(c->ScrieBonPartner());
        EXPECT_EQ(drv.cerere, QByteArray("S;1;Apa;0,00;1,000;1;1;1;;\r\n") + k.coada);
    }
}

// The answer's first line: its second piece is 0x0 in any case; an answer of an earlier receipt is deleted first;
// none within 15 s fails; an empty receipt prints with no exchange.
TEST_F(Partner, PartnerAnswer)
{
    struct Caz
    {
        const char *raspuns;
        bool rezultat;
        int secunde; // the wait's length at least
    };
    // "0x0" alone has no second piece and fails; "0X01" shows that the piece must match as a whole
    // and not just by its start.
    for (const Caz &k : {Caz{"1;0x0;OK\r\n", true, 0}, Caz{"1;0X0\r\n", true, 0}, Caz{"0x0\r\n", false, 0},
                         Caz{"1;0X01\r\n", false, 0}, Caz{"", false, 0}, Caz{nullptr, false, 15}})
    {
        // A success from before, spelled unlike the fake's answer: if it were read, the four
        // failing rows would succeed.
        FakeFolderDriver::Scrie(F("drv/quelvar_0.bon.log"), "1;0x0;OK\r\n");
        PartnerDrv drv{dir.filePath("drv"), k.raspuns};
        auto c = Casa(emPartner);
        Art(*c, 1, "Apa", 2, 2, 1);
        c->ValoareBon = 2;
        EXPECT_EQ(c->ScrieBonPartner(), k.rezultat) << (k.raspuns ? k.raspuns : "none");
        EXPECT_GE(drv.d.secunde.load(), k.secunde);
        QFile::remove(F("drv/QUELVAR_0.BON.LOG"));
        QFile::remove(F("drv/quelvar_0.bon.log"));
    }
    // The fake never removes the request, so the one from the loop has to go before its absence
    // can prove that the empty receipt made no exchange.
    QFile::remove(F("drv/Quelvar_0.bon"));
    auto gol = Casa(emPartner);
    EXPECT_TRUE(gol->ScrieBonPartner());
    EXPECT_FALSE(QFile::exists(F("drv/Quelvar_0.bon"))) << "no exchange";
    // The program's own copy is written even for an empty receipt; it is just not passed on to the
    // driver.
    EXPECT_TRUE(QFile::exists(F("prog/Quelvar_0.bon")));
}

TEST_F(Partner, Folders)
{
    for (const auto &[folder, text] : {std::pair{String(), " Nu ai definit in constante calea catre driver-ul casei !!"},
                                       std::pair{String(dir.filePath("lipsa")),
                                                 "Calea catre driver definita in constante NU EXISTA !!"}})
    {
        // Both writers refuse for the same reasons but report differently: Partner shows a dialog,
        // so the caption is compared, and Partner 600 hands the text back to its caller.
        auto c = Casa(emPartner);
        c->KonstDirDriver = folder;
        Art(*c, 1, "Apa", 2, 2, 1);
        bool ok = true;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                EXPECT_EQ(dynamic_cast<TMessageForm &>(f).MsgLAbel->Caption(), Afisat(text));
                f.SetModalResult(mrOk);
            });
        ok = c->ScrieBonPartner();
        EXPECT_FALSE(ok);
        EXPECT_EQ(h.PendingExpectations(), 0);
        auto d = Casa(emPartner600);
        d->KonstDirDriver = folder;
        Art(*d, 1, "Apa", 2, 2, 1);
        String mesaj;
        EXPECT_FALSE(d->ScrieBonPartner600(mesaj));
        EXPECT_EQ(mesaj, text);
    }
}

// The Partner 600 driver: takes "Bonuri\CashFile.inp" at its second step and answers in "Bonuri\BonOk.txt".
struct Partner600Drv
{
    QString folder;
    const char *raspuns = "bonok = 1\r\n";
    QByteArray cerere = "<nimic>";
    FakeFolderDriver d{[this](int)
                       {
                           const QString c = folder + "/Bonuri/CashFile.inp";
                           // Taken at the first poll that finds it, then removed, so later polls
                           // have nothing to answer.
                           if (!QFile::exists(c))
                               return;
                           cerere = FakeFolderDriver::Citeste(c);
                           QFile::remove(c);
                           if (raspuns)
                               FakeFolderDriver::Scrie(folder + "/Bonuri/BonOk.txt", raspuns);
                       }};
};

// Nobody creates "Bonuri" or its "History" for this test; the request and the copy found there
// show that the writer makes both.
TEST_F(Partner, Partner600Records)
{
    FormatSettings().DecimalSeparator = u',';
    Partner600Drv drv{dir.filePath("drv")};
    auto c = Casa(emPartner600);
    // In this format the quantity comes before the price: 0,250 and then 7,50.
    Linie(*c, "Cafea", 7.5, 7.5, 0.25);
    Linie(*c, "Ciocolata", 12, 10.5, 1, 12.5, 2);
    // As with the Partner writer, 100 percent is sent by value, 4 * 2 = 8,00, here in a "DV"
    // record; a smaller percentage stays in "D".
    Linie(*c, "Cadou", 4, 0, 2, 100, 3);
    Linie(*c, "Paine", 10, 9, 2);
    // The return goes out as "VS" with the quantity positive and the list price 4,00; neither the
    // 10 percent nor the lower price adds a discount record.
    Linie(*c, "Apa", 4, 3, -1, 10);
    c->TextNefiscal = "Multumim";
    // The cash comes last and is the rest: 50 - 20 - 5 = 25,00.
    c->ValoareBon = 50;
    auto *p = new TModPlataPartner600;
    p->Card = 20;
    p->Tichet = 5;
    c->ModPlata = p;
    String mesaj = "apelant";
    EXPECT_TRUE(c->DoListBon(mesaj, nullptr));
    EXPECT_EQ(mesaj, "apelant");
    const QByteArray asteptat = "S;Cafea;0,250;7,50;1\r\n"
                                "S;Ciocolata;1,000;12,00;2\r\n"
                                "D;12,50;\r\n"
                                "S;Cadou;2,000;4,00;3\r\n"
                                "DV;8,00;\r\n"
                                "S;Paine;2,000;10,00;1\r\n"
                                "DV;2,00;\r\n"
                                "VS;Apa;1,000;4,00;1\r\n"
                                "T;Multumim;3\r\n"
                                "P;2;20,00;;\r\n"
                                "P;3;5,00;;\r\n"
                                "P;1;25,00;;\r\n";
    EXPECT_EQ(drv.cerere, asteptat);
    EXPECT_FALSE(c->PartnerDenominat) << "no firm constants: as the firm's default";
    EXPECT_TRUE(c->KonstDirDriver.endsWith(u'\\'));
    const QStringList istoric = QDir(dir.filePath("drv/Bonuri/History")).entryList(QDir::Files);
    // ASSERT and not EXPECT, as the lines below read the first entry and there must be one.
    ASSERT_EQ(istoric.size(), 1);
    EXPECT_TRUE(std::regex_match(istoric[0].toStdString(), std::regex(R"(Bon_\d\d_\d\d_\d{4}_\d\d_\d\d_\d\d\.txt)")))
        << istoric[0].toStdString();
    EXPECT_EQ(FakeFolderDriver::Citeste(dir.filePath("drv/Bonuri/History/") + istoric[0]), asteptat);
}

// "BONOK = 1" in any case is the only success; the earlier answer and request are deleted first; none within 60
// s fails; an empty receipt prints with no exchange, and a receipt of 0 has no payment record.
TEST_F(Partner, Partner600Answer)
{
    struct Caz
    {
        const char *raspuns;
        bool rezultat;
    };
    // The blanks around "=" are required here, while the FiscalNET answer has to come without
    // them. What follows the first line does not matter.
    for (const Caz &k : {Caz{"bonok = 1\r\n", true}, Caz{"BONOK = 1\r\nBon 7\r\n", true}, Caz{"BONOK=1\r\n", false},
                         Caz{"", false}, Caz{nullptr, false}})
    {
        // The folder has to exist before the writer runs, since the earlier answer is put into it.
        QDir(dir.path()).mkpath("drv/Bonuri");
        FakeFolderDriver::Scrie(F("drv/Bonuri/BONOK.TXT"), "BONOK = 1\r\n");
        Partner600Drv drv{dir.filePath("drv"), k.raspuns};
        auto c = Casa(emPartner600);
        Linie(*c, "Apa", 2, 2, 1);
        String mesaj = "apelant";
        EXPECT_EQ(c->ScrieBonPartner600(mesaj), k.rezultat) << (k.raspuns ? k.raspuns : "none");
        EXPECT_EQ(mesaj, "apelant");
        // Holds for the failing rows as well: the request is complete whatever the answer.
        // ValoareBon is not set in this test.
        EXPECT_EQ(drv.cerere, "S;Apa;1,000;2,00;1\r\n") << "a receipt of 0: no payment record";
        if (!k.raspuns)
            EXPECT_GE(drv.d.secunde, 60);
        QFile::remove(F("drv/Bonuri/BonOk.txt"));
    }
    // The program's copy still holds the request of the loop above, so finding it empty shows that
    // the empty receipt rewrote it.
    auto gol = Casa(emPartner600);
    String mesaj;
    EXPECT_TRUE(gol->ScrieBonPartner600(mesaj));
    EXPECT_FALSE(QFile::exists(F("drv/Bonuri/CashFile.inp")));
    EXPECT_TRUE(QFile::exists(F("prog/CashFile.inp")));
    EXPECT_EQ(FakeFolderDriver::Citeste(F("prog/CashFile.inp")), "") << "the local request emptied";
}
// ---- Tremol ----

// The driver of either Tremol writer: takes "BON_0.TXT" and answers in its answer file.
struct TremolDrv
{
    QString folder;
    bool server = false;
    // Null means the usual success here, unlike in the other fakes, so silence needs the separate
    // flag tace.
    const char *raspuns = nullptr; // nullptr: the driver's success text
    bool tace = false;             // no answer at all
    QByteArray cerere = "<nimic>";
    FakeFolderDriver d{[this](int)
                       {
                           const QString c = folder + "/BON_0.TXT";
                           if (!QFile::exists(c))
                               return;
                           cerere = FakeFolderDriver::Citeste(c);
                           QFile::remove(c);
                           if (!tace)
                               FakeFolderDriver::Scrie(folder + (server ? "/BON_0.raspuns" : "/ERROR_0.TXT"),
                                                       raspuns ? raspuns : server ? "OK\r\n" : "0\r\n");
                       }};
};

class Tremol : public FolderWriters
{
protected:
    std::unique_ptr<TEmulare> Casa(bool server, int tip = 0)
    {
        auto c = std::make_unique<TEmulare>(server ? emServerTremol : emTremolPrint, teLocala);
        c->KonstDirDriver = dir.path();
        c->TipOperatie = tip;
        return c;
    }
};

// The item records of both drivers: the name and unit, the list price, the quantity's form and the discount's
// fields; the payments by code with the cash last; the text.
TEST_F(Tremol, ReceiptRecords)
{
    // Neither format may take over the decimal comma: both expected requests use points.
    FormatSettings().DecimalSeparator = u',';
    struct Caz
    {
        bool server;
        const char *cerere;
    };
    // Paine's lower price gives the value (10 - 9) * 2 = 2: the last field for print, "-2|1" for
    // the server. Lapte's 5 percent stands as "5;0" and "-5|0". Print cuts the name at 64
    // characters; the server cuts it at 30 and pads name and unit to 34. "|" separates the
    // server's fields, so it is dropped from the name just there.
    for (const Caz &k :
         {Caz{false, "10\r\n"
                     "11;Paine;BUC;1;10.00;2;0;2\r\n"
                     "11;Lapte;L;2;10.00;1.5;5;0\r\n"
                     "11;Apa plata Izvorul Minunilor 2 litri sticla PET bax de sase bucat;BUC;1;4.00;1;0;0\r\n"
                     "11;Suc|portocale;BUC;1;4.00;-1;0;0\r\n"
                     "12;1;30.00\r\n"
                     "12;3;0.50\r\n"
                     "12;0;69.50\r\n"
                     "16;Multumim\r\n"
                     "14\r\n"},
          Caz{true, "C|Multumim|\r\n"
                    "V|Paine`BUC                         |1|10.00|2.000|-2|1|0\r\n"
                    "V|Lapte`L                           |2|10.00|1.500|-5|0|0\r\n"
                    "V|Apa plata Izvorul Minunilor 2 `BUC|1|4.00|1.000|0|0|0\r\n"
                    "V|Sucportocale`BUC                  |1|4.00|-1.000|0|0|0\r\n"
                    "P|1|30.00\r\n"
                    "P|3|0.50\r\n"
                    "P|0|69.50\r\n"}})
    {
        TremolDrv drv{dir.path(), k.server};
        // Type 50 still prints a receipt with these two writers.
        auto c = Casa(k.server, 50);
        Linie(*c, "Paine", 10, 9, 2);
        Linie(*c, "Lapte", 10, 9.5, 1.5, 5, 2, "L");
        Linie(*c, "Apa plata Izvorul Minunilor 2 litri sticla PET bax de sase bucati;\r\n", 4, 4, 1);
        Linie(*c, "Suc|portocale", 4, 4, -1);
        c->TextNefiscal = "Multumim\r\n";
        c->ValoareBon = 100;
        auto *p = new TModPlataTremolPrint;
        p->Card = 30;
        p->Tichete = 0.5;
        // Rounds to 0.00 and so gets no record; the cash is shown as 69.50 next to 30.00 and 0.50.
        p->Bonuri = 0.004;
        c->ModPlata = p;
        String mesaj = "apelant";
        EXPECT_TRUE(c->DoListBon(mesaj, nullptr)) << k.server;
        EXPECT_EQ(mesaj, "apelant");
        EXPECT_EQ(drv.cerere.toStdString(), k.cerere);
        EXPECT_TRUE(c->KonstDirDriver.endsWith(u'/') || c->KonstDirDriver.endsWith(u'\\'));
        EXPECT_EQ(QDir(GetCurrentDir()).canonicalPath(), QDir(dir.path()).canonicalPath());
    }
    for (const bool server : {false, true})
    {
        TremolDrv drv{dir.path(), server};
        auto c = Casa(server);
        Linie(*c, "Cadou", 0, 0, 1);
        String mesaj;
        // In the server pass the print writer runs first and its result is not looked at. The
        // server writer then sends its own request, which is the one checked at the end.
        EXPECT_TRUE(c->ScrieBonTremolPrint(mesaj) || server);
        if (server)
            EXPECT_TRUE(c->ScrieBonServerTremol(mesaj));
        EXPECT_FALSE(drv.cerere.contains("12;") || drv.cerere.contains("P|")) << "a total of 0: no payment record";
    }
    TremolDrv drv{dir.path(), false};
    auto c = Casa(false);
    Linie(*c, "Apa", 100, 100, 1);
    c->ValoareBon = 100;
    auto *p = new TModPlataTremolPrint;
    // Eight different amounts, so that two swapped codes would show. They add up to 36, which
    // leaves 64.00 in cash; the codes are 1 and then 3 to 9.
    p->Card = 1;
    p->Tichete = 2;
    p->Bonuri = 3;
    p->Voucher = 4;
    p->Credit = 5;
    p->Moderne = 6;
    p->Alteforme = 7;
    p->Euro = 8;
    c->ModPlata = p;
    String mesaj;
    EXPECT_TRUE(c->ScrieBonTremolPrint(mesaj));
    EXPECT_TRUE(drv.cerere.contains("12;1;1.00\r\n12;3;2.00\r\n12;4;3.00\r\n12;5;4.00\r\n12;6;5.00\r\n12;7;6.00\r\n"
                                    "12;8;7.00\r\n12;9;8.00\r\n12;0;64.00\r\n"))
        << "every method by its code, the cash last: " << drv.cerere.toStdString();
}

TEST_F(Tremol, OperationsRecords)
{
    struct Caz
    {
        int tip;
        double valoare;
        const char *print, *server;
    };
    // For type 20 the print format has -50.00 whether the amount came as 50 or -50; the server's
    // record keeps the sign it was given after its own "-".
    for (const Caz &k : {Caz{10, 50, "59;50.00\r\n", "+|50.00|\r\n"}, Caz{20, 50, "59;-50.00\r\n", "-|50.00|\r\n"},
                         Caz{20, -50, "59;-50.00\r\n", "-|-50.00|\r\n"}, Caz{30, 0, "60;X\r\n", "X\r\n"},
                         Caz{40, 0, "60;Z\r\n", "Z\r\n"}})
        for (const bool server : {false, true})
        {
            TremolDrv drv{dir.path(), server};
            auto c = Casa(server, k.tip);
            c->ValoareBon = k.valoare;
            String mesaj;
            EXPECT_TRUE(c->DoListBon(mesaj, nullptr)) << k.tip;
            EXPECT_EQ(drv.cerere.toStdString(), server ? k.server : k.print) << k.tip << " " << server;
        }
    // With type 0 an empty receipt is refused and no request is written, while the reports above
    // need no lines.
    for (const bool server : {false, true})
    {
        TremolDrv drv{dir.path(), server};
        auto c = Casa(server);
        String mesaj = "apelant";
        EXPECT_FALSE(c->DoListBon(mesaj, nullptr)) << "a receipt without lines";
        EXPECT_EQ(drv.cerere, "<nimic>");
    }
}

// The answers: TremolPrint's "0" with its further lines as the error text, ServerTremol's "OK" in capitals; an
// answer of an earlier receipt never taken; no answer within 60 or 120 s.
TEST_F(Tremol, TheAnswer)
{
    struct Caz
    {
        bool server;
        const char *raspuns; // nullptr: none
        bool rezultat;
        const char *mesaj;
    };
    // Print hands back the lines after the first, each ended by "\r": "a" and "b" give "a\rb\r".
    // With no further line the caller's text stays. "0 " and "ok" fail, so the comparison is
    // exact. The server's error text is not handed back.
    for (const Caz &k : {Caz{false, "0\r\nBon 7\r\n", true, "apelant"}, Caz{false, "1\r\na\r\nb\r\n", false, "a\rb\r"},
                         Caz{false, "1\r\n", false, "apelant"}, Caz{false, "0 \r\n", false, "apelant"},
                         Caz{false, nullptr, false, "apelant"}, Caz{true, "OK\r\n", true, "apelant"},
                         Caz{true, "ok\r\n", false, "apelant"}, Caz{true, "Eroare\r\nhartie\r\n", false, "apelant"},
                         Caz{true, nullptr, false, "apelant"}})
    {
        // A success left from before, in another spelling than the fake uses; the failing rows
        // show that it is not taken.
        FakeFolderDriver::Scrie(F(k.server ? "bon_0.RASPUNS" : "error_0.txt"), k.server ? "OK\r\n" : "0\r\n");
        // The last value silences the fake when the row has no answer; a null raspuns alone would
        // be sent as a success.
        TremolDrv drv{dir.path(), k.server, k.raspuns, k.raspuns == nullptr};
        auto c = Casa(k.server, 30);
        String mesaj = "apelant";
        EXPECT_EQ(c->DoListBon(mesaj, nullptr), k.rezultat) << k.server << (k.raspuns ? k.raspuns : " none");
        EXPECT_EQ(mesaj, k.mesaj);
        if (!k.raspuns)
        {
            EXPECT_GE(drv.d.secunde, k.server ? 120 : 60);
            EXPECT_LE(drv.d.secunde, k.server ? 122 : 62);
        }
        // Both spellings of both files, so that the next case starts with just the old answer it
        // writes itself.
        for (const char *f : {"BON_0.raspuns", "ERROR_0.TXT", "bon_0.RASPUNS", "error_0.txt"})
            QFile::remove(F(f));
    }
    // No fake is running: both writers must refuse on the folder before they send anything.
    for (const bool server : {false, true})
    {
        auto c = Casa(server, 30);
        c->KonstDirDriver = String();
        String mesaj;
        EXPECT_FALSE(c->DoListBon(mesaj, nullptr));
        EXPECT_EQ(mesaj, server ? " Nu ai definit in constante calea catre driver-ul ServerTremol !!"
                                : " Nu ai definit in constante calea catre driver-ul TremolPrint !!");
        c->KonstDirDriver = dir.filePath("lipsa");
        EXPECT_FALSE(c->DoListBon(mesaj, nullptr));
        EXPECT_EQ(mesaj, server ? " Calea catre driver-ul ServerTremol definita in constante NU EXISTA !!"
                                : " Calea catre driver-ul TremolPrint definita in constante NU EXISTA !!");
    }
}
// ---- PosAnzi JE ----

// The PosAnzi JE driver: takes "IN\Bon_0.pos" and answers in "OUT" with its success file, its error file or
// nothing.
struct PosAnziDrv
{
    QString folder;
    const char *eroare = nullptr; // the error file's content; nullptr: success
    bool tace = false;
    QByteArray cerere = "<nimic>";
    FakeFolderDriver d{[this](int)
                       {
                           // The test's folder is called "in", so the request is looked up without
                           // regard to case.
                           const QString c = FindFileAnyCase(folder, "IN\\Bon_0.pos");
                           if (c.isEmpty())
                               return;
                           cerere = FakeFolderDriver::Citeste(c);
                           QFile::remove(c);
                           // Either the error file or the success file is written, never both, and
                           // their spellings differ from the "Bon_0.pos" that the tests leave as
                           // an old answer.
                           if (!tace)
                               FakeFolderDriver::Scrie(folder + (eroare ? "/Out/BON_0.ERR" : "/Out/bon_0.POS"),
                                                       eroare ? eroare : "ok");
                       }};
    // The request's first line, and the rest parsed as JSON
    QJsonObject Json(QByteArray &PrimaLinie) const
    {
        // The first line names the operation and is no JSON, so the text is split at the first
        // line break, and the two characters of the break are skipped.
        const int n = cerere.indexOf("\r\n");
        PrimaLinie = cerere.left(n);
        QJsonParseError e{};
        const QJsonDocument j = QJsonDocument::fromJson(cerere.mid(n + 2), &e);
        EXPECT_EQ(e.error, QJsonParseError::NoError) << e.errorString().toStdString() << "\n" << cerere.toStdString();
        return j.object();
    }
};

class PosAnzi : public FolderWriters
{
protected:
    // "in" and "Out" are spelled unlike the "IN" and "OUT" in the writer's messages, so the
    // exchange works just if the folders are found in any case.
    void SetUp() override
    {
        FolderWriters::SetUp();
        QDir(dir.path()).mkpath("in");
        QDir(dir.path()).mkpath("Out");
    }
    std::unique_ptr<TEmulare> Casa(int tip = 0)
    {
        auto c = std::make_unique<TEmulare>(emPosANZIJE, teLocala);
        c->KonstDirDriver = dir.path();
        c->TipOperatie = tip;
        return c;
    }
};

// Reads the sale back through a JSON parser, so quoting and structure are checked by meaning; two
// further checks look at the raw layout.
TEST_F(PosAnzi, SaleAsJson)
{
    FormatSettings().DecimalSeparator = u',';
    PosAnziDrv drv{dir.path()};
    auto c = Casa();
    // The quotes must be escaped in the request, as the name is expected back with them after
    // parsing.
    Linie(*c, "Apa \"Izvor\" 2L", 9.5, 9.5, 2);
    // The percentage is turned into a value over the quantity: 10 percent of 10 * 3 is 3, sent
    // beside the list price 10.
    Linie(*c, "Lapte", 10, 9, 3, 10, 2, "L");
    // ":", "<" and ">" become blanks before the name is cut to 72 characters, and the quantity
    // -1.5 goes out as 1.5. The VAT code 0 gives "A".
    Linie(*c, "Paine: <alba> " + String(100, u'x'), 2, 2, -1.5, 0, 0);
    // A code of 7 falls back to "A" as well.
    Linie(*c, "Unt", 2, 2, 1, 0, 7);
    // Less than the 20 paid by card, so the cash record is 19 - 20 = -1, and it still comes first.
    c->ValoareBon = 19;
    c->TextNefiscal = "RO123";
    auto *p = new TModPlataPosAnziJE;
    p->Card = 20;
    c->ModPlata = p;
    String mesaj = "apelant";
    EXPECT_TRUE(c->DoListBon(mesaj, nullptr));
    EXPECT_EQ(mesaj, "");
    QByteArray prima;
    const QJsonObject j = drv.Json(prima);
    EXPECT_EQ(prima, "VANZARE");
    EXPECT_EQ(j["cif"].toString(), "RO123");
    EXPECT_EQ(j["totalCuTVA"].toDouble(), 19);
    EXPECT_TRUE(j["afisareLcd"].toBool());
    // A missing key would also read as 0, so its presence is checked on its own.
    EXPECT_TRUE(j.contains("discount") && j["discount"].toDouble() == 0);
    const QJsonArray produse = j["produse"].toArray();
    ASSERT_EQ(produse.size(), 4);
    struct Produs
    {
        const char *cod;
        QString nume;
        double cant, pret, discount;
        const char *um, *tva;
    };
    const Produs asteptat[] = {{"00001", "Apa \"Izvor\" 2L", 2, 9.5, 0, "BUC", "A"},
                               {"00002", "Lapte", 3, 10, 3, "L", "B"},
                               {"00003", ("Paine   alba  " + String(100, u'x')).left(72), 1.5, 2, 0, "BUC", "A"},
                               {"00004", "Unt", 1, 2, 0, "BUC", "A"}};
    for (int i = 0; i < 4; ++i)
    {
        const QJsonObject o = produse[i].toObject();
        EXPECT_EQ(o["codProdus"].toString(), asteptat[i].cod);
        EXPECT_EQ(o["numeProdus"].toString(), asteptat[i].nume) << i;
        EXPECT_EQ(o["cantitate"].toDouble(), asteptat[i].cant) << i;
        EXPECT_EQ(o["pretUnitarCuTVA"].toDouble(), asteptat[i].pret) << i;
        EXPECT_EQ(o["discount"].toDouble(), asteptat[i].discount) << i;
        EXPECT_EQ(o["um"].toString(), asteptat[i].um) << i;
        EXPECT_EQ(o["cotaTVA"].toString(), asteptat[i].tva) << i;
        // isNull is false for a missing key, so the field has to be there with an explicit null.
        EXPECT_TRUE(o["prodAsociat"].isNull()) << i;
    }
    const QJsonArray plati = j["plati"].toArray();
    ASSERT_EQ(plati.size(), 2);
    EXPECT_EQ(plati[0].toObject()["valoareIncasata"].toDouble(), -1);
    EXPECT_EQ(plati[0].toObject()["AnafId"].toInt(), 3);
    EXPECT_EQ(plati[0].toObject()["descriere"].toString(), "Numerar");
    EXPECT_EQ(plati[1].toObject()["valoareIncasata"].toDouble(), 20);
    EXPECT_EQ(plati[1].toObject()["AnafId"].toInt(), 1);
    EXPECT_TRUE(drv.cerere.contains("\r\n     ,\r\n")) << "a line of five blanks and a comma between two payments";
    EXPECT_TRUE(drv.cerere.contains("\r\n     \"cantitate\":   2,\r\n"));

    // Both fakes watch the same folder; with its timer running the first could take the request
    // meant for the second.
    drv.d.timer.SetEnabled(false);
    PosAnziDrv gol{dir.path()};
    auto fara = Casa();
    // Without lines the sale is still sent. Cash is 10 - 4 - 3 = 3, which gives the pairs {3, 3},
    // {1, 4} and {7, 3} below, cash first.
    fara->ValoareBon = 10;
    auto *q = new TModPlataPosAnziJE;
    q->Card = 4;
    q->Credit = 3;
    fara->ModPlata = q;
    EXPECT_TRUE(fara->ScrieBonPosAnziJE(mesaj));
    const QJsonObject k = gol.Json(prima);
    EXPECT_TRUE(k["produse"].toArray().isEmpty()) << "no products: an empty array";
    EXPECT_FALSE(k.contains("cif"));
    std::vector<std::pair<int, double>> platite;
    for (const auto &x : k["plati"].toArray())
        platite.push_back({x.toObject()["AnafId"].toInt(), x.toObject()["valoareIncasata"].toDouble()});
    EXPECT_EQ(platite, (std::vector<std::pair<int, double>>{{3, 3}, {1, 4}, {7, 3}}));
}

TEST_F(PosAnzi, Operations)
{
    struct Caz
    {
        int tip;
        double valoare;
        const char *cerere;
    };
    // The sign is dropped, as "Remitere" tells the direction: -50.5 becomes 50.5. Amounts have no
    // padding zeros, so 50 stays 50. The two reports are one line with no JSON after it.
    for (const Caz &k : {Caz{10, 50, "SERTAR\r\n{\r\n\t\"tip\":\"Alimentare\",\r\n\t\"suma\": 50,\r\n"
                                      "\t\"explicatii\": \"Introducere numerar\"\r\n}\r\n"},
                         Caz{20, -50.5, "SERTAR\r\n{\r\n\t\"tip\":\"Remitere\",\r\n\t\"suma\": 50.5,\r\n"
                                        "\t\"explicatii\": \"Extragere numerar\"\r\n}\r\n"},
                         Caz{30, 0, "RAPORT_X\r\n"}, Caz{40, 0, "RAPORT_Z\r\n"}})
    {
        PosAnziDrv drv{dir.path()};
        auto c = Casa(k.tip);
        c->ValoareBon = k.valoare;
        String mesaj;
        EXPECT_TRUE(c->DoListBon(mesaj, nullptr)) << k.tip;
        EXPECT_EQ(drv.cerere.toStdString(), k.cerere);
    }
    PosAnziDrv drv{dir.path()};
    // Type 50 is refused before a request is written and the caller's text is left alone.
    auto c = Casa(50);
    String mesaj = "apelant";
    EXPECT_FALSE(c->ScrieBonPosAnziJE(mesaj));
    EXPECT_EQ(mesaj, "apelant");
    EXPECT_EQ(drv.cerere, "<nimic>");
}

// The driver's message from its error file's line with "message" :, taken as it stands; no answer in 60 s
// "TimeOUT"; answers of an earlier request deleted first; the folders' messages.
TEST_F(PosAnzi, AnswersAndFolders)
{
    struct Caz
    {
        const char *eroare;
        bool tace;
        const char *mesaj;
    };
    // The text is what follows the colon, with its quotes and the comma after it. An error file
    // without such a line still fails, and clears the caller's text.
    for (const Caz &k : {Caz{"{\r\n  \"message\" : \"Hartie\",\r\n  \"code\" : 7\r\n}\r\n", false, "\"Hartie\","},
                         Caz{"{\r\n  \"cod\" : 7\r\n}\r\n", false, ""}, Caz{nullptr, true, "TimeOUT"}})
    {
        // Named like a success file of an earlier request; if it were not deleted first, the
        // writer could return true in any of these cases.
        FakeFolderDriver::Scrie(F("Out/Bon_0.pos"), "vechi");
        PosAnziDrv drv{dir.path(), k.eroare, k.tace};
        auto c = Casa(30);
        String mesaj = "apelant";
        EXPECT_FALSE(c->ScrieBonPosAnziJE(mesaj));
        EXPECT_EQ(mesaj, k.mesaj);
        if (k.tace)
        {
            EXPECT_GE(drv.d.secunde, 60);
            EXPECT_LE(drv.d.secunde, 62);
        }
        QFile::remove(F("Out/BON_0.ERR"));
    }
    struct Folder
    {
        const char *lipsa; // "" no setting; "." the working folder
        std::string mesaj;
    };
    // The last two messages quote the folder with its delimiter added and the subfolder in
    // capitals, whatever its spelling on disk.
    const std::string d = (dir.path() + "/").toStdString();
    for (const Folder &k : {Folder{"", " Nu ai definit in constante calea catre directorul de lucru  al driverului !!"},
                            Folder{".", " Calea catre directorul de lucru al driver-ului  NU EXISTA !!"},
                            Folder{"in", " Calea catre directorul  de procesare bonuri al driver-ului  NU EXISTA !! (" + d + "IN)"},
                            Folder{"Out", "Calea catre directorul de raspuns bonuri al driver-ului NU EXISTA !! (" + d + "OUT)"}})
    {
        auto c = Casa(30);
        if (*k.lipsa == 0)
            c->KonstDirDriver = String();
        else if (std::string(k.lipsa) == ".")
            c->KonstDirDriver = dir.filePath("alta");
        else
            QDir(dir.path()).rmdir(k.lipsa);
        String mesaj;
        EXPECT_FALSE(c->ScrieBonPosAnziJE(mesaj));
        EXPECT_EQ(mesaj.toStdString(), k.mesaj);
        // Puts back what the row for "in" removed; otherwise the last row would be refused for
        // "in" before "Out" is looked at.
        QDir(dir.path()).mkpath("in");
    }
}
} // namespace
