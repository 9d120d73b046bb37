// The Optima register's driver against a simulated register: the keys of a sale line and of the payments, the
// status that refuses a receipt (and leaves the line closed), the printer flag waited for, a PLU record on the wire, the departments' labels
// and the hourly report's slots.
#include "retail/fiscal/EmulDRV.h"
#include "retail/fiscal/Opti16.h"
#include "retail/fiscal/OptiUnit.h"

#include "tests/retail/fiscal/OptimaRegister.h"

#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace
{
using namespace ifprot;

// The status answer: busy, printer, error and barcode flags clear, the key switch in R
std::string Stare(bool cheieR = true, uint8_t imprimanta = 0)
{
    std::string s(17, '\0');
    s[0] = char(0xA0);
    s[3] = char(imprimanta);
    s[12] = s[13] = char(cheieR ? 1 : 0);
    return s;
}

std::string Taste(std::initializer_list<int> k, char clasa = char(0xA0))
{
    std::string r(1, clasa);
    r += '\x32';
    r += char(k.size());
    for (const int c : k)
        r += char(c);
    return r;
}

class OptimaDriver : public ::testing::Test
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
        oldDesktop = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        platform::SetProgramFolder(dosar.path() + "/");
        CuMesaje = false;
    }
    void TearDown() override
    {
        CuMesaje = true;
        MsgDlgUnattended = oldUnattended;
        Qlv_Testare = oldTest;
        Quelvar_DeskTopApp = oldDesktop;
    }
    // A driver of register 1 on the simulated register's line
    std::unique_ptr<TOptima> Driver(OptimaRegister &casa)
    {
        WriteDefaultValue(kSectiunePorturiSeriale, "COM1", casa.Dev().Path(), "Defaults.Ini");
        auto o = std::make_unique<TOptima>();
        o->InitPort(Com1, b___9600, db_8, sb_10, p_None);
        o->NrCasa = 1;
        return o;
    }
    std::unique_ptr<TOptima16> Driver16(OptimaRegister &casa, TipOptima16 tip = Opt715)
    {
        WriteDefaultValue(kSectiunePorturiSeriale, "COM1", casa.Dev().Path(), "Defaults.Ini");
        auto o = std::make_unique<TOptima16>(tip);
        o->InitPort(Com1, b___9600, db_8, sb_10, p_None);
        o->NrCasa = 1;
        return o;
    }
    // What the operation sent besides the status reads
    static std::vector<std::string> FaraStare(const std::vector<std::string> &c)
    {
        std::vector<std::string> r;
        for (const std::string &x : c)
            if (x.size() != 2 || x[1] != '\x35')
                r.push_back(x);
        return r;
    }
    QTemporaryDir dosar;
    platform::testing::Harness h;
    bool oldUnattended = false, oldTest = false, oldDesktop = false;
};

TEST_F(OptimaDriver, KeysOfASaleLine)
{
    struct Caz
    {
        double cant, discount;
        std::string taste;
    };
    for (const Caz &c : {Caz{1.5, 0, Taste({65, 74, 69, 120, 67, 64, 69, 123})},
                         Caz{1.5, 10, Taste({65, 74, 69, 120, 67, 64, 69, 123, 65, 64, 146})},
                         Caz{1.5, -1, Taste({65, 74, 69, 120, 67, 64, 69, 123})},
                         Caz{2, 0, Taste({66, 120, 67, 64, 69, 123})}})
    {
        OptimaRegister casa([](const std::string &cmd) { return cmd[1] == 0x35 ? Stare() : std::string("\xA0\x00", 2); });
        auto o = Driver(casa);
        EXPECT_TRUE(o->ScrieLinieBon("Paine", 2.5, c.cant, c.discount, 305, 1)) << c.cant << " " << c.discount;
        EXPECT_EQ(FaraStare(casa.Comenzi()), std::vector<std::string>{c.taste}) << c.cant << " " << c.discount;
        EXPECT_FALSE(o->TComPort1->IsOpen());
    }
}

// Card 1 first with its amount in bani, then the cash total; a receipt paid by card alone ends with its card.
TEST_F(OptimaDriver, KeysOfThePayments)
{
    struct Caz
    {
        double card1, cash;
        std::vector<std::string> taste;
    };
    for (const Caz &c : {Caz{12.5, 7.5, {Taste({65, 66, 69, 64, 140}), Taste({129})}},
                         Caz{0, 20, {Taste({129})}}, Caz{5, 0, {Taste({69, 64, 64, 140})}}})
    {
        OptimaRegister casa([](const std::string &cmd) { return cmd[1] == 0x35 ? Stare() : std::string("\xA0\x00", 2); });
        auto o = Driver(casa);
        o->Card1 = c.card1;
        o->Cash = c.cash;
        EXPECT_TRUE(o->ScrieLinieTotal()) << c.card1;
        EXPECT_EQ(FaraStare(casa.Comenzi()), c.taste) << c.card1;
    }
}

// The key switch out of R refuses the line with a message; a busy printer is waited for, with a beep.
TEST_F(OptimaDriver, StatusOfTheRegister)
{
    {
        OptimaRegister casa([](const std::string &cmd) { return cmd[1] == 0x35 ? Stare(false) : std::string("\xA0\x00", 2); });
        auto o = Driver(casa);
        String text, caption;
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &m = dynamic_cast<TMessageForm &>(f);
                text = m.MsgLAbel->Caption();
                caption = f.Caption();
                h.Click(m.BtnOk);
            });
        EXPECT_FALSE(o->ScrieLinieBon("Paine", 2.5, 1, 0, 1, 1));
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(FaraStare(casa.Comenzi()), std::vector<std::string>{});
        String k, shown;
        MsgClearUNIC(MsgPrepareText("Starea casei nu permite transmisia"), k, shown);
        EXPECT_EQ(text, shown);
        EXPECT_NE(Pos("Eroare", caption), 0) << caption.toStdString();
        EXPECT_FALSE(o->TComPort1->IsOpen()) << "the line closed after the refusal";
        // the payments refused alike, the line closed too
        h.ExpectModal([&](TCustomForm &f) { h.Click(dynamic_cast<TMessageForm &>(f).BtnOk); });
        o->Cash = 5;
        EXPECT_FALSE(o->ScrieLinieTotal());
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_FALSE(o->TComPort1->IsOpen());
        EXPECT_EQ(FaraStare(casa.Comenzi()), std::vector<std::string>{});
    }
    {
        int stari = 0;
        OptimaRegister casa(
            [&](const std::string &cmd)
            { return cmd[1] == 0x35 ? Stare(true, ++stari == 1 ? 1 : 0) : std::string("\xA0\x00", 2); });
        auto o = Driver(casa);
        const int beeps = platform::BeepCount();
        EXPECT_TRUE(o->ScrieLinieBon("Paine", 2.5, 1, 0, 7, 1));
        EXPECT_EQ(stari, 2);
        EXPECT_EQ(platform::BeepCount(), beeps + 1);
        EXPECT_EQ(FaraStare(casa.Comenzi()), std::vector<std::string>{Taste({65, 120, 71, 123})});
    }
}

// PLU 300 goes out as 01 2B, the record's length 38 and its numbers big-endian; a PLU past the register's count
// exchanges nothing.
TEST_F(OptimaDriver, PluRecordOnTheWire)
{
    OptimaRegister casa([](const std::string &) { return std::string("\xA0\x00", 2); });
    auto o = Driver(casa);
    o->TComPort1->OpenLine();
    ASSERT_TRUE(T1Init_Dialog(0x81));
    o->NrPLUs = 300;
    TRecPlu p{};
    std::memcpy(p.CodBar, "1234567", 7);
    p.Price = 1250;
    std::memcpy(p.Name, "PAINE ALBA  ", 12);
    EXPECT_TRUE(o->ScrPlu(300, p, false));
    EXPECT_TRUE(o->ScrPlu(301, p, false));
    EXPECT_TRUE(o->CitPlu(0, p));
    o->TComPort1->closeLine();
    const std::vector<std::string> c = casa.Comenzi();
    ASSERT_EQ(c.size(), 1u);
    const std::string d = c[0];
    ASSERT_EQ(d.size(), 2u + 3 + 38);
    EXPECT_EQ(d.substr(0, 5), std::string("\xA0\x05\x01\x2B\x26", 5));
    EXPECT_EQ(d.substr(5 + 9, 4), std::string("\x00\x00\x04\xE2", 4));
    EXPECT_EQ(d.substr(5, 7), "1234567");
    EXPECT_EQ(d.substr(5 + 26, 12), "PAINE ALBA  ");
}

// A department of VAT index 0 is not listed but still reported read; the labels of the others.
TEST_F(OptimaDriver, DepartmentsAndTheirLabels)
{
    OptimaRegister casa(
        [](const std::string &cmd)
        {
            std::string r(21, '\0');
            r[0] = char(0xA0);
            const int dep = uint8_t(cmd[2]) * 256 + uint8_t(cmd[3]) + 1;
            const char *nume[] = {"PAINE", "LAPTE", "FARA"};
            std::memcpy(&r[9], nume[dep - 1], std::strlen(nume[dep - 1]));
            r[2] = char(dep == 1 ? 2 : dep == 2 ? 5 : 0);
            return r;
        });
    auto o = Driver(casa);
    o->TComPort1->OpenLine();
    ASSERT_TRUE(T1Init_Dialog(0x81));
    std::vector<int> citite;
    o->OnDepRead = [&](uint16_t d) { citite.push_back(d); };
    ASSERT_TRUE(o->ReadDepartamente(1, 3));
    o->TComPort1->closeLine();
    o->TVAList = {19, 9, 5, 0};
    EXPECT_EQ(citite, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(o->DepList.size(), 2u);
    EXPECT_EQ(o->GetDenDep(1, false, false), "PAINE  tva 9 %");
    EXPECT_EQ(o->GetDenDep(1, true, true), "PAINE\r tva 9 \\%");
    EXPECT_EQ(o->GetDenDep(2, false, false), "LAPTE   Scutit de TVA");
    EXPECT_EQ(o->GetDenDep(3, false, false), "");
    EXPECT_EQ(o->GetProcentTVA(1), 9);
    EXPECT_EQ(o->GetDepApropiat(0.09), 1);
    EXPECT_EQ(o->GetDepApropiat(0.19), 0);
}

TEST_F(OptimaDriver, HourlyReportSlots)
{
    OptimaRegister casa(
        [](const std::string &)
        {
            std::string r(2 + 8 * 24, '\0');
            r[0] = char(0xA0);
            r[1 + 3] = 5;             // slot 1 (00-01): a quantity
            r[8 * 24 - 7 + 7] = 9;    // slot 24 (23-24): a value
            return r;
        });
    auto o = Driver(casa);
    o->TComPort1->OpenLine();
    ASSERT_TRUE(T1Init_Dialog(0x81));
    o->NrOre = 24;
    ASSERT_TRUE(o->CitHourlyRep());
    o->TComPort1->closeLine();
    ASSERT_EQ(o->HourlyList.size(), 2u);
    EXPECT_EQ(o->HourlyList[0].Eticheta, "00-01");
    EXPECT_EQ(o->HourlyList[0].Rep.CantVanduta, 5);
    EXPECT_EQ(o->HourlyList[1].Eticheta, "23-24");
    EXPECT_EQ(o->HourlyList[1].Rep.ValVanduta, 9);
}

// The daily report's totals from the big-endian record at answer byte 2: the VAT of every rate adds up, the
// discount is net of the refunds.
TEST_F(OptimaDriver, DailyReportTotals)
{
    OptimaRegister casa(
        [](const std::string &)
        {
            std::string r(2 + 4 * 52, '\0');
            r[0] = char(0xA0);
            auto pune = [&r](int i, uint32_t v)
            {
                for (int k = 0; k < 4; ++k)
                    r[2 + 4 * i + k] = char((v >> (24 - 8 * k)) & 0xFF);
            };
            pune(3, 1500);  // discounts
            pune(7, 400);   // refunds
            pune(13, 250);  // cheques
            pune(26, 1234); // card 1
            pune(31, 5678); // card 2
            pune(36, 91011);
            pune(48, 1000); // VAT of rate A
            pune(49, 250);  // of rate B
            pune(50, 20);   // of rate C
            pune(51, 5);    // of rate D
            return r;
        });
    auto o = Driver(casa);
    o->TComPort1->OpenLine();
    ASSERT_TRUE(T1Init_Dialog(0x81));
    double disc = 7, tva = 7, cec = 7, c1 = 7, c2 = 7, c3 = 7;
    ASSERT_TRUE(o->CitDailyRep(disc, tva, cec, c1, c2, c3));
    o->TComPort1->closeLine();
    EXPECT_DOUBLE_EQ(disc, 11.00);
    EXPECT_DOUBLE_EQ(tva, 12.75);
    EXPECT_DOUBLE_EQ(cec, 2.50);
    EXPECT_DOUBLE_EQ(c1, 12.34);
    EXPECT_DOUBLE_EQ(c2, 56.78);
    EXPECT_DOUBLE_EQ(c3, 910.11);
}

// The PLU report reads nothing while the previous answer's status byte is set; otherwise it asks until the end
// mark, skipping the answers without a record, and keeps the last record.
TEST_F(OptimaDriver, PluReportAfterTheStatus)
{
    for (const char stare : {'\0', '\x05'})
    {
        std::atomic<int> citite{0};
        OptimaRegister casa(
            [&](const std::string &cmd)
            {
                if (cmd[1] != 72)
                    return std::string("\xA0", 1) + stare;
                switch (citite++)
                {
                case 0:
                    return std::string("\x90\x00", 2);
                case 1:
                {
                    std::string r("\x01\x2B\x26", 3); // PLU 300
                    std::string plu(38, '\0');
                    plu[11] = 0x04; // the price 1250, big-endian
                    plu[12] = char(0xE2);
                    std::memcpy(&plu[26], "LAPTE", 5);
                    return r + plu;
                }
                default:
                    return std::string("\x90\x06", 2);
                }
            });
        auto o = Driver(casa);
        o->TComPort1->OpenLine();
        ASSERT_TRUE(T1Init_Dialog(0x81));
        EXPECT_EQ(o->ClearPLUReport(1, 300), stare == 0);
        TRecPluRep rec;
        const bool ok = o->CitPLURep(rec);
        o->TComPort1->closeLine();
        const int cereri = int(casa.Comenzi().size()) - 1;
        if (stare != 0)
        {
            EXPECT_FALSE(ok);
            EXPECT_EQ(cereri, 0);
            continue;
        }
        EXPECT_TRUE(ok);
        EXPECT_EQ(cereri, 3);
        EXPECT_EQ(rec.PluNumber, 300);
        EXPECT_EQ(rec.Plu.Price, 1250);
        EXPECT_EQ(std::string(rec.Plu.Name, 5), "LAPTE");
    }
}

std::string T16(std::initializer_list<int> k)
{
    return Taste(k, char(0xC0));
}

// The 715's keys: digits from 96, its separator, its card and cash keys, under its class byte.
TEST_F(OptimaDriver, Optima16Keys)
{
    auto raspuns = [](const std::string &cmd) { return cmd[1] == 0x35 ? Stare() : std::string("\xC0\x00", 2); };
    {
        OptimaRegister casa(raspuns);
        auto o = Driver16(casa);
        EXPECT_TRUE(o->ScrieLinieBon("Paine", 2.5, 1.5, 0, 305, 1));
        EXPECT_EQ(FaraStare(casa.Comenzi()), std::vector<std::string>{T16({97, 106, 101, 120, 99, 96, 101, 123})});
        EXPECT_EQ(casa.Comenzi().front(), std::string("\xC0\x35"));
    }
    struct Caz
    {
        double card1, cash;
        std::vector<std::string> taste;
    };
    for (const Caz &c : {Caz{0, 20, {T16({128})}}, Caz{5, 15, {T16({101, 96, 96, 136}), T16({128})}}})
    {
        OptimaRegister casa(raspuns);
        auto o = Driver16(casa);
        o->Card1 = c.card1;
        o->Cash = c.cash;
        EXPECT_TRUE(o->ScrieLinieTotal()) << c.card1;
        EXPECT_EQ(FaraStare(casa.Comenzi()), c.taste) << c.card1;
    }
}

// PLU 300 of the 715 goes out little-endian, 2B 01, with the length 61 of its record; the daily report is not read.
TEST_F(OptimaDriver, Optima16PluRecordAndNoDailyReport)
{
    OptimaRegister casa([](const std::string &) { return std::string("\xC0\x00", 2); });
    auto o = Driver16(casa);
    o->TComPort1->OpenLine();
    ASSERT_TRUE(T1Init_Dialog(0x81));
    o->NrPLUs = 300;
    o->RecPLU715.Price = 1250;
    std::memcpy(o->RecPLU715.Name, "LAPTE", 5);
    EXPECT_TRUE(o->ScrPlu(300, false));
    double d = 7, t = 7, cec = 7, c1 = 7, c2 = 7, c3 = 7;
    EXPECT_FALSE(o->CitDailyRep(d, t, cec, c1, c2, c3));
    o->TComPort1->closeLine();
    EXPECT_EQ(std::vector<double>({d, t, cec, c1, c2, c3}), std::vector<double>(6, 7));
    const std::vector<std::string> c = casa.Comenzi();
    ASSERT_EQ(c.size(), 1u);
    ASSERT_EQ(c[0].size(), 2u + 3 + 61);
    EXPECT_EQ(c[0].substr(0, 5), std::string("\xC0\x05\x2B\x01\x3D", 5));
    EXPECT_EQ(c[0].substr(5 + 12, 4), std::string("\xE2\x04\x00\x00", 4));
    EXPECT_EQ(c[0].substr(5 + 28, 5), "LAPTE");
}

// The 715's hourly report: entries of 12 bytes from answer byte 2, a little-endian count and a value in a double.
TEST_F(OptimaDriver, Optima16HourlyReport)
{
    OptimaRegister casa(
        [](const std::string &)
        {
            std::string r(12 * 20 + 2, '\0'); // 20 slots: one block
            r[0] = char(0xC0);
            const int32_t cant = 5;
            std::memcpy(&r[2], &cant, 4); // slot 1 (00-01)
            const double val = 9;
            std::memcpy(&r[12 * 20 - 10 + 4], &val, 8); // slot 20 (19-20)
            return r;
        });
    auto o = Driver16(casa);
    o->TComPort1->OpenLine();
    ASSERT_TRUE(T1Init_Dialog(0x81));
    o->NrOre = 20;
    ASSERT_TRUE(o->CitHourlyRep());
    o->TComPort1->closeLine();
    ASSERT_EQ(o->HourlyList.size(), 2u);
    EXPECT_EQ(o->HourlyList[0].Eticheta, "00-01");
    EXPECT_EQ(o->HourlyList[0].Rep.CantVanduta, 5);
    EXPECT_EQ(o->HourlyList[0].Rep.ValVanduta, 0);
    EXPECT_EQ(o->HourlyList[1].Eticheta, "19-20");
    EXPECT_EQ(o->HourlyList[1].Rep.CantVanduta, 0);
    EXPECT_EQ(o->HourlyList[1].Rep.ValVanduta, 9);
}

// Text on the keyboard: letters by their place, W apart, digits, comma and point; batches of 24 and then 25 keys,
// closed by the key 128.
TEST_F(OptimaDriver, Optima16Text)
{
    struct Caz
    {
        String text;
        std::vector<std::string> taste;
    };
    const String treizeci = "ABCDEFGHIJKLMNOPQRSTUVWXYZ.123";
    for (const Caz &c :
         {Caz{"Lapte 1,5l", {T16({12, 1, 16, 20, 5, 137, 97, 106, 101, 12}), T16({128})}},
          Caz{treizeci,
              {T16({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 138, 23}),
               T16({24, 25, 136, 97, 98, 99}), T16({128})}}})
    {
        OptimaRegister casa([](const std::string &cmd) { return cmd[1] == 0x35 ? Stare() : std::string("\xC0\x00", 2); });
        auto o = Driver16(casa);
        o->TComPort1->OpenLine();
        ASSERT_TRUE(T1Init_Dialog(0x81));
        EXPECT_TRUE(o->ScrieLinieText(c.text)) << c.text.toStdString();
        o->TComPort1->closeLine();
        EXPECT_EQ(FaraStare(casa.Comenzi()), c.taste) << c.text.toStdString();
    }
}

// Two lines while the register asks for three: the two, then an empty one (only the key 128).
TEST_F(OptimaDriver, Optima16TextWhileTheRegisterAsks)
{
    std::atomic<int> linii{0};
    OptimaRegister casa(
        [&](const std::string &cmd)
        {
            if (cmd[1] != 0x35)
            {
                if (cmd.size() == 4 && uint8_t(cmd[3]) == 128)
                    ++linii;
                return std::string("\xC0\x00", 2);
            }
            std::string s = Stare();
            s[4] = char(linii < 3 ? 5 : 0);
            return s;
        });
    auto o = Driver16(casa);
    o->TComPort1->OpenLine();
    ASSERT_TRUE(T1Init_Dialog(0x81));
    TStringList l;
    l.Add("AB");
    l.Add("C");
    EXPECT_TRUE(o->ScrieTextSpecial(l));
    o->TComPort1->closeLine();
    EXPECT_EQ(FaraStare(casa.Comenzi()),
              (std::vector<std::string>{T16({1, 2}), T16({128}), T16({3}), T16({128}), T16({128})}));
}

// The register of the writers: every command done; a PLU read gives a record of its own.
std::string RaspunsScriitor(const std::string &cmd)
{
    const char clasa = cmd[0];
    if (cmd[1] == 0x35)
        return Stare();
    if (cmd[1] == 4)
    {
        std::string r(1, clasa);
        r += "REGBARC";
        r += std::string(30, '\x07');
        r.replace(1 + 26, 12, "ABCDEFGHIJKL");
        return r;
    }
    return std::string(1, clasa) + '\0';
}

class OptimaWriter : public OptimaDriver
{
protected:
    // Lines of departments 3, 3, 1 and 27 at 12.125, 12.375, 1 and 2 lei
    void Linii(TEmulare &e)
    {
        struct L
        {
            const char *den;
            int dep;
            double pret;
        };
        int art = 0;
        for (const L &l : {L{"Paine;alba\r\nfeliata", 3, 12.125}, L{"Lapte", 3, 12.375}, L{"Unt", 1, 1},
                           L{"Apa", 27, 2}})
        {
            auto *a = new TInfoArt;
            a->Art = ++art;
            a->Cant = 1;
            a->Pret = a->PretArt = l.pret;
            a->ProcTVA_DEP = l.dep;
            e.TotalizeazaArticol(l.den, a);
        }
        e.ValoareBon = 50;
        auto *p = new TModPlataOptima;
        p->CARD1 = 20;
        e.ModPlata = p;
        e.NumarCasa = 1;
        e.IndexPort = 1;
    }
    static std::vector<std::string> De(const std::vector<std::string> &c, uint8_t ins)
    {
        std::vector<std::string> r;
        for (const std::string &x : c)
            if (uint8_t(x[1]) == ins)
                r.push_back(x.substr(2));
        return r;
    }
};

// PLUs 201, 202 and 1 programmed with their prices in bani (halves to even), the register's own bar code and
// the line's cleaned name kept; department 27 sold as 2601 unprogrammed; 50 with card 1 20: 2000, then cash.
TEST_F(OptimaWriter, OptimaReceipt)
{
    OptimaRegister casa(RaspunsScriitor);
    WriteDefaultValue(kSectiunePorturiSeriale, "COM1", casa.Dev().Path(), "Defaults.Ini");
    TEmulare e(emOptima, teLocala);
    Linii(e);
    String mesaj;
    ASSERT_TRUE(e.DoListBon(mesaj, nullptr)) << mesaj.toStdString();
    const std::vector<std::string> c = casa.Comenzi();
    EXPECT_EQ(De(c, 4), (std::vector<std::string>{std::string("\x00\xC8", 2), std::string("\x00\xC9", 2),
                                                  std::string("\x00\x00", 2)}));
    const std::vector<std::string> scrise = De(c, 21);
    ASSERT_EQ(scrise.size(), 3u);
    const std::string &r = scrise[0];
    ASSERT_EQ(r.size(), 3u + 38);
    EXPECT_EQ(r.substr(0, 3), std::string("\x00\xC8\x26", 3));
    EXPECT_EQ(r.substr(3, 7), "REGBARC");
    EXPECT_EQ(r.substr(3 + 7, 2), std::string("\x02\x08", 2)) << "department 3, flag 8";
    EXPECT_EQ(r.substr(3 + 9, 4), std::string("\x00\x00\x04\xBC", 4)) << "12.125 lei as 1212";
    EXPECT_EQ(scrise[1].substr(3 + 9, 4), std::string("\x00\x00\x04\xD6", 4)) << "12.375 lei as 1238";
    EXPECT_EQ(r.substr(3 + 13, 4), std::string(4, '\x07')) << "the register's inventory kept";
    EXPECT_EQ(uint8_t(r[3 + 25]), 31);
    EXPECT_EQ(r.substr(3 + 26, 12), "Painealbafel");
    EXPECT_EQ(De(c, 50), (std::vector<std::string>{Taste({65, 120, 66, 64, 65, 123}).substr(2),
                                                   Taste({65, 120, 66, 64, 66, 123}).substr(2),
                                                   Taste({65, 120, 65, 123}).substr(2),
                                                   Taste({65, 120, 66, 70, 64, 65, 123}).substr(2),
                                                   Taste({66, 64, 64, 64, 140}).substr(2), Taste({129}).substr(2)}));
    EXPECT_EQ(dynamic_cast<TModPlataOptima *>(e.ModPlata)->CASH, 30);
    EXPECT_EQ(c.back(), Taste({129}));
}

// The 715's record is made anew: its packed PLU number as bar code, code 31 and 23 characters as name, 69, a
// stock of 50000.
TEST_F(OptimaWriter, Optima715Receipt)
{
    OptimaRegister casa(RaspunsScriitor);
    WriteDefaultValue(kSectiunePorturiSeriale, "COM1", casa.Dev().Path(), "Defaults.Ini");
    TEmulare e(emOptima715, teLocala);
    Linii(e);
    String mesaj;
    ASSERT_TRUE(e.DoListBon(mesaj, nullptr)) << mesaj.toStdString();
    const std::vector<std::string> scrise = De(casa.Comenzi(), 21);
    ASSERT_EQ(scrise.size(), 3u);
    const std::string &unu = scrise[2]; // PLU 1
    ASSERT_EQ(unu.size(), 3u + 61);
    EXPECT_EQ(unu.substr(0, 3), std::string("\x00\x00\x3D", 3));
    EXPECT_EQ(unu.substr(3, 7), std::string("\x01\x00\x00\x00\x00\x00\x00", 7));
    EXPECT_EQ(unu.substr(3 + 7, 5), std::string("\x00\x08\x00\x00\x00", 5));
    EXPECT_EQ(unu.substr(3 + 12, 4), std::string("\x64\x00\x00\x00", 4)) << "1 leu as 100, little-endian";
    EXPECT_EQ(unu.substr(3 + 28, 26), "\x1FUnt" + std::string(20, ' ') + std::string(2, '\0'));
    EXPECT_EQ(unu.substr(3 + 54, 4), std::string("\x50\xC3\x00\x00", 4));
    EXPECT_EQ(uint8_t(unu[3 + 60]), 69);
    char cod[7];
    CodBarPLU16(2345, cod);
    EXPECT_EQ(std::string(cod, 7), std::string("\x45\x23\x00\x00\x00\x00\x00", 7));
}

// A department outside 1 to 100, or more lines than its 100 PLU numbers, refuses the receipt before the register
// is spoken to.
TEST_F(OptimaWriter, LinesWithoutAPluNumber)
{
    for (const int dep : {0, 101})
    {
        OptimaRegister casa(RaspunsScriitor);
        WriteDefaultValue(kSectiunePorturiSeriale, "COM1", casa.Dev().Path(), "Defaults.Ini");
        TEmulare e(emOptima715, teLocala);
        Linii(e);
        static_cast<TInfoArt *>(e.ListaArticole->Objects(2))->ProcTVA_DEP = dep;
        EXPECT_FALSE(e.ScrieBonOptima16LaCasa()) << dep;
        EXPECT_TRUE(casa.Comenzi().empty()) << dep;
    }
    OptimaRegister casa(RaspunsScriitor);
    WriteDefaultValue(kSectiunePorturiSeriale, "COM1", casa.Dev().Path(), "Defaults.Ini");
    TEmulare e(emOptima715, teLocala);
    for (int i = 0; i < 101; ++i)
    {
        auto *a = new TInfoArt;
        a->Art = i + 1;
        a->Cant = 1;
        a->Pret = a->PretArt = 1;
        a->ProcTVA_DEP = 5;
        e.TotalizeazaArticol("Art", a);
    }
    e.NumarCasa = 1;
    e.IndexPort = 1;
    EXPECT_FALSE(e.ScrieBonOptima16LaCasa());
    EXPECT_TRUE(casa.Comenzi().empty());
}
} // namespace
