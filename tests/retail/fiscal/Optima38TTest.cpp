// The Optima 38T writer through a test double of the OptiKey program in the program folder: the records of
// "Optima.bon" and "OptiKey.cfg" as the program finds them, the answer of "Erori.txt", an answer left from an
// earlier receipt, a program that does not start, a missing program, and names in another letter case.
#include "retail/fiscal/EmulDRV.h"
#include "retail/fiscal/Optima38T.h"

#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace
{
// The program's double: keeps the two files as it found them, answers with the test's reply when there is one.
const char *const kDublura = R"SH(#!/bin/sh
d=$(dirname "$0")
echo run >> "$d/calls.log"
cp "$d/OptiKey.cfg" "$d/seen.cfg"
cp "$d/Optima.bon" "$d/seen.bon"
if [ -f "$d/reply.txt" ]; then cp "$d/reply.txt" "$d/$(cat "$d/reply.name" 2>/dev/null || echo Erori.txt)"; fi
exit 0
)SH";

class Optima38T : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        oldFolder = ProgramFolder();
        platform::SetProgramFolder(dir.path() + "/");
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        oldTest = Qlv_Testare;
        Qlv_Testare = false;
        oldDesktop = Quelvar_DeskTopApp;
        Quelvar_DeskTopApp = true;
        Dublura("OptiKey.exe");
    }
    void TearDown() override
    {
        platform::SetProgramFolder(oldFolder);
        MsgDlgUnattended = oldUnattended;
        Qlv_Testare = oldTest;
        Quelvar_DeskTopApp = oldDesktop;
        FormatSettings().DecimalSeparator = u',';
    }
    void Dublura(const char *nume, bool executabil = true)
    {
        QFile s(dir.filePath(nume));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write(kDublura);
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
    // A receipt of 50: Paine 2.5 x 1 and, discounted 10 % from a list price of 2.8, Lapte 0.5
    void Bon(TEmulare &e, double card1)
    {
        auto linie = [&](const char *den, double pretArt, double pret, double cant, double disc, int art)
        {
            auto *a = new TInfoArt;
            a->Art = art;
            a->PretArt = pretArt;
            a->Pret = pret;
            a->Cant = cant;
            a->Discount = disc;
            a->ProcTVA_DEP = 1;
            e.TotalizeazaArticol(den, a);
        };
        linie("Paine", 2.5, 2.5, 1, 0, 1);
        linie("Lapte;\r\n", 2.8, 2.52, 0.5, 10, 2);
        e.ValoareBon = 50;
        e.NumarCasa = 2;
        e.IndexPort = 3;
        auto *p = new TModPlataOptima;
        p->CARD1 = card1;
        e.ModPlata = p;
    }
    QTemporaryDir dir;
    String oldFolder;
    platform::testing::Harness h;
    bool oldUnattended = false, oldTest = false, oldDesktop = false;
};

TEST_F(Optima38T, FilesAsTheProgramFindsThem)
{
    for (const QChar sep : {u'.', u','})
    {
        FormatSettings().DecimalSeparator = sep;
        Scrie("reply.txt", "--- Bon prelucrat.\r\n");
        TEmulare e(emOptima38T, teLocala);
        Bon(e, 20);
        String mesaj = "vechi";
        EXPECT_TRUE(e.ScrieBonOptima38TLaCasa(mesaj));
        EXPECT_EQ(mesaj, "");
        EXPECT_EQ(Citeste("seen.cfg"), "COM 3\r\nBON optima.bon\r\nCASA 2\r\n");
        EXPECT_EQ(Citeste("seen.bon"), "S;Paine" + QByteArray(19, ' ') + ";250;1,000;1;\r\n"
                                       "S;Lapte" + QByteArray(19, ' ') + ";280;0,500;1;\r\n"
                                       "K;10;-%;;;;;;;\r\n"
                                       "T;3000;CASH;;;2000;CARD1;;;;;;;\r\n")
            << char(sep.unicode());
        EXPECT_EQ(dynamic_cast<TModPlataOptima *>(e.ModPlata)->CASH, 30);
    }
    TEmulare e(emOptima38T, teLocala);
    Bon(e, 0);
    String mesaj;
    EXPECT_TRUE(e.ScrieBonOptima38TLaCasa(mesaj));
    EXPECT_TRUE(Citeste("seen.bon").endsWith("K;10;-%;;;;;;;\r\nT;;;;;;;;;;;;;\r\n")) << "cash only: no amount";
}

// Only an answer of this receipt whose first line holds the mark counts; one left from an earlier receipt is
// cleared before the program runs, in whatever letter case it lies.
TEST_F(Optima38T, TheProgramsAnswer)
{
    struct Caz
    {
        const char *nume;
        const char *raspuns; // nullptr: the program writes none
        const char *vechi;   // an answer left from an earlier receipt
        bool rezultat;
    };
    for (const Caz &c : {Caz{"marked, more text after", "--- Bon prelucrat. Total 50\r\nlinia 2\r\n", nullptr, true},
                         Caz{"mark on line 2", "Eroare hartie\r\n--- Bon prelucrat.\r\n", nullptr, false},
                         Caz{"empty", "", nullptr, false},
                         Caz{"no answer", nullptr, nullptr, false},
                         Caz{"stale answer, none now", nullptr, "--- Bon prelucrat.\r\n", false}})
    {
        QFile::remove(dir.filePath("reply.txt"));
        QFile::remove(dir.filePath("Erori.txt"));
        QFile::remove(dir.filePath("ERORI.TXT"));
        if (c.raspuns)
            Scrie("reply.txt", c.raspuns);
        if (c.vechi)
            Scrie("ERORI.TXT", c.vechi);
        TEmulare e(emOptima38T, teLocala);
        Bon(e, 0);
        String mesaj;
        EXPECT_EQ(e.ScrieBonOptima38TLaCasa(mesaj), c.rezultat) << c.nume;
    }
}

// The program found in another letter case and its answer too; a program that does not start fails even with a
// processed answer of an earlier receipt beside it; no program: the message, nothing written.
TEST_F(Optima38T, TheProgramsFiles)
{
    QFile::remove(dir.filePath("OptiKey.exe"));
    Dublura("optikey.EXE");
    Scrie("reply.name", "ERORI.txt");
    Scrie("reply.txt", "--- Bon prelucrat.\r\n");
    {
        TEmulare e(emOptima38T, teLocala);
        Bon(e, 0);
        String mesaj;
        EXPECT_TRUE(e.ScrieBonOptima38TLaCasa(mesaj));
    }
    QFile::remove(dir.filePath("optikey.EXE"));
    Dublura("OptiKey.exe", false);
    QFile::remove(dir.filePath("ERORI.txt"));
    QFile::remove(dir.filePath("reply.txt"));
    Scrie("Erori.txt", "--- Bon prelucrat.\r\n");
    {
        TEmulare e(emOptima38T, teLocala);
        Bon(e, 0);
        String mesaj;
        EXPECT_FALSE(e.ScrieBonOptima38TLaCasa(mesaj));
    }
    QFile::remove(dir.filePath("OptiKey.exe"));
    QFile::remove(dir.filePath("Optima.bon"));
    String text, caption;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &m = dynamic_cast<TMessageForm &>(f);
            text = m.MsgLAbel->Caption();
            caption = f.Caption();
            h.Click(m.BtnOk);
        });
    TEmulare e(emOptima38T, teLocala);
    Bon(e, 0);
    String mesaj;
    EXPECT_FALSE(e.ScrieBonOptima38TLaCasa(mesaj));
    EXPECT_EQ(h.PendingExpectations(), 0);
    String k, shown;
    MsgClearUNIC(MsgPrepareText("Nu gasesc fiserul driver Optikey.exe !!!"), k, shown);
    EXPECT_EQ(text, shown);
    EXPECT_NE(Pos("Eroare", caption), 0);
    EXPECT_FALSE(QFile::exists(dir.filePath("Optima.bon")));
}
} // namespace
