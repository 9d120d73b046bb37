// The Sapel receipt through the ASID driver program: the records of "Bon.txt" against a fake driver that takes the
// file away, and a previous receipt the driver never took.
#include "retail/fiscal/EmulDRV.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Files.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace
{
// An unreadable file gives "<lipsa>" and an empty one "", so a failed comparison tells the two
// apart.
std::string Citeste(const String &fisier)
{
    QFile f(fisier);
    if (!f.open(QIODevice::ReadOnly))
        return "<lipsa>";
    const QByteArray b = f.readAll();
    return std::string(b.constData(), size_t(b.size()));
}

// Takes "Bon.txt" away once it has read it; the writer waits without processing window messages, so the driver
// is a thread of its own.
struct FakeAsid
{
    String fisier;
    // Stays "<nimic>" when the driver never met a receipt, which no expected text equals.
    std::string bon = "<nimic>";
    std::atomic<bool> stop{false};
    std::thread t;
    explicit FakeAsid(const String &folder) : fisier(folder + "/Bon.txt")
    {
        t = std::thread(
            [this]
            {
                while (!stop)
                {
                    if (FileExists(fisier))
                    {
                        std::this_thread::sleep_for(std::chrono::milliseconds(20)); // written whole
                        // The text is stored before the file is deleted, so whoever sees "Bon.txt"
                        // gone finds the text already complete.
                        bon = Citeste(fisier);
                        DeleteFile(fisier);
                        // One driver takes one receipt; a later receipt needs a new FakeAsid.
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
                }
            });
    }
    ~FakeAsid()
    {
        // Ends the polling when no receipt ever came; without the join, destroying a running
        // std::thread would end the test process.
        stop = true;
        t.join();
    }
};

void Linie(TEmulare &e, const String &text, double pretArt, double pret, double cant, int dep, double discount = 0)
{
    auto *a = new TInfoArt;
    a->PretArt = pretArt;
    a->Pret = pret;
    a->Cant = cant;
    a->ProcTVA_DEP = dep;
    a->Discount = discount;
    e.ListaArticole->AddObject(text, a);
}

// Prints the receipt with a driver that lives only for this call and returns what that driver
// read. The folder is given with a trailing "/" so the check after the block can see it removed.
std::string Bon(TEmulare &e, const QTemporaryDir &dir)
{
    std::string bon;
    {
        FakeAsid driver(dir.path());
        e.KonstDirDriver = dir.path() + "/";
        e.ListarePrinASID = true;
        String mesaj;
        EXPECT_TRUE(e.DoListBon(mesaj, nullptr));
        bon = driver.bon;
    }
    EXPECT_EQ(e.KonstDirDriver, dir.path()) << "the trailing delimiter is removed";
    return bon;
}

TEST(SapelAsid, RecordsOfTheReceipt)
{
    QTemporaryDir dir;
    TEmulare e(emSapel, teLocala);
    e.LungimeText = 1;
    Linie(e, "Apa plata", 3.5, 3.5, 2, 1);
    // The "!" comes out as a blank while the comma stays, and the quantity -0.25 keeps its sign
    // inside the eight characters "-000.250".
    Linie(e, "Suc, portocale!", 4, 4, -0.25, 2, 0.5);
    Linie(e, "Paine", 12.5, 12.0, 3, 3);
    e.ValoareBon = 50;
    e.TextNefiscal = "Multumim";
    e.ListIDBon = true;
    e.IDBon = "B17";
    auto *p = new TModPlataSAPEL;
    p->CREDITCARD = 20;
    p->CEC = 5.5;
    e.ModPlata = p;
    // With LungimeText 1 the names fill 32 characters. Prices and payments are in hundredths: 3.5
    // gives 00000350, the card's 20 gives @2000 and the cheque's 5.5 gives *550. The half discount
    // goes through FormatFloat here too, so the expectation follows that function's own rounding.
    EXPECT_EQ(Bon(e, dir), "Apa plata                       ,0002.000,00000350,01\r\n"
                           "Suc, portocale                  ,-000.250,00000400,02\r\n"
                           "%" + std::string(FormatFloat("0", 0.5).toStdString()) + "\r\n"
                           "Paine                           ,0003.000,00001250,03\r\n"
                           "#200\r\n"
                           "= \r\n"
                           "=Multumim\r\n"
                           "=B17\r\n"
                           "@2000\r\n"
                           "*550\r\n"
                           "<\r\n");
    // Cash is what the other payments leave: 50 - 20 - 5.5 = 24.5.
    EXPECT_DOUBLE_EQ(p->CASH, 24.5);
}

TEST(SapelAsid, ShortNamesPaidByCardAndAnEmptyReceipt)
{
    QTemporaryDir dir;
    TEmulare e(emSapel, teLocala);
    Linie(e, "Ciocolata amaruie cu alune", 10, 10, 1, 1);
    e.ValoareBon = 10;
    auto *p = new TModPlataSAPEL;
    p->CREDITCARD = 10;
    e.ModPlata = p;
    // Without LungimeText the name is cut to 20 characters. The card covers the whole 10, so no
    // cash is left and the "<" record is not expected.
    EXPECT_EQ(Bon(e, dir), "Ciocolata amaruie cu,0001.000,00001000,01\r\n@1000\r\n");

    // No driver runs here, so a file written for the empty receipt would still lie in the folder.
    TEmulare gol(emSapel, teLocala);
    gol.KonstDirDriver = dir.path();
    gol.ListarePrinASID = true;
    String mesaj;
    EXPECT_TRUE(gol.DoListBon(mesaj, nullptr));
    EXPECT_FALSE(FileExists(dir.filePath("Bon.txt")));
}

TEST(SapelAsid, APreviousReceiptStillThereFailsAfterTheTimeOut)
{
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("Bon.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vechi\r\n");
    }
    const TDateTime zi = EncodeDateTime(2026, 12, 31, 0, 0, 0, 0);
    // 86300 s is 23:58:20, so a wait of 120 s ends at 00:00:20 in the next year; the time-out has
    // to count across midnight.
    std::atomic<int> secunde{86300};
    std::atomic<bool> gata{false};
    // Set before the thread starts, so the writer cannot begin its wait on the real clock.
    platform::SetClockOverride(true, zi + secunde / 86400.0);
    std::thread ceas(
        [&]
        {
            while (!gata)
            {
                // One simulated second takes about 4 ms, so the 120 s pass in roughly half a
                // second.
                std::this_thread::sleep_for(std::chrono::milliseconds(4));
                platform::SetClockOverride(true, zi + (++secunde) / 86400.0);
            }
        });
    TEmulare e(emSapel, teLocala);
    Linie(e, "Apa plata", 3.5, 3.5, 2, 1);
    e.ValoareBon = 7;
    e.KonstDirDriver = dir.path();
    e.ListarePrinASID = true;
    String mesaj;
    const int start = secunde;
    EXPECT_FALSE(e.DoListBon(mesaj, nullptr));
    const int trecut = secunde - start;
    gata = true;
    // Joined before the override is lifted, or the thread could switch it on again for the tests
    // that follow.
    ceas.join();
    platform::SetClockOverride(false);
    EXPECT_GE(trecut, 120) << "without the firm's time-out: 120 s";
    EXPECT_EQ(Citeste(dir.filePath("Bon.txt")), "vechi\r\n") << "nothing written";
}
} // namespace
