// The register's settings as the receipt writer reads them in a session other than the one that stored them:
// port, number, driver, line speed, VAT codes (a repeated rate keeps its first code), the driver folder from the
// user's or the firm's constant, and an unknown register.
#include "retail/fiscal/DriverFiles.h"
#include "retail/fiscal/EmulDRV.h"
#include "retail/emulation/EmulareCMDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"
#include "tests/retail/fiscal/FakeFolderDriver.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/rtl/Numbers.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/backend/Backend.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <tuple>
#include <string>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

String Shown(const String &Msg)
{
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

class RegisterSettings : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        a = Session("admin", 1);
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        g_AnLuna->SkipPropagarePeServer = false;
        // register 5: port 3, number 2, driver 5, no line speed, article info 4; VAT 19 -> 1, 9 -> 2, 19 again -> 3
        a->ExecSQL("INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tip, numar, port, model, "
                   "lungimetext, tipdriver, rata, codfiscal, tipinfoart, textpromo) VALUES (5, 'Casa 5', 1, 4, 2, 3, "
                   "7, 1, 5, NULL, 'AB123', 4, 'Va multumim')");
        a->ExecSQL("INSERT INTO ncasemarcat2 (codcasemarcat, procent_tva, paramcasa) VALUES (5, 19, '1')");
        a->ExecSQL("INSERT INTO ncasemarcat2 (codcasemarcat, procent_tva, paramcasa) VALUES (5, 9, '2')");
        a->ExecSQL("INSERT INTO ncasemarcat2 (codcasemarcat, procent_tva, paramcasa) VALUES (5, 19, '3')");
        a->ExecSQL("INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tip, numar, port, rata) "
                   "VALUES (6, 'Casa 6', 1, 13, 1, 0, 8)");
        // the user's own folder for user 2, empty to start with
        a->ExecSQL("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) "
                   "VALUES (3740102, 37401, 2000, 1, 2)");
        a->ExecSQL("INSERT INTO constval (valoare, codconstluna) VALUES ('', 3740102)");
        b = Session("ana", 2);
        Qlv32_MainSQLConnection = b;
        Fresh();
    }
    void TearDown() override
    {
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }
    TQlvSQLConnection *Session(const std::string &user, int id)
    {
        TQlvSQLConnection *c = NewConnection("DEMO", user);
        c->Open();
        c->VS.g_UserID = id;
        c->ExecSQL("SELECT pkg_globals_setuserid(" + IntToStr(int64_t(id)) + ")");
        c->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        return c;
    }
    void Folders(const String &utilizator, const String &firma)
    {
        a->ExecSQL("UPDATE constval SET valoare = '" + utilizator + "' WHERE codconstluna = 3740102");
        a->ExecSQL("UPDATE constval SET valoare = '" + firma + "' WHERE codconstluna = 37402");
        Fresh();
    }
    // A new constants holder of session b: the values are read again.
    void Fresh()
    {
        KConst = nullptr;
        k = std::make_unique<TKConst>(nullptr, b);
        KConst = k.get();
    }

    TQlvSQLConnection *a = nullptr, *b = nullptr;
    std::unique_ptr<TKConst> k;
    Harness h;
    bool oldUnattended = false;
};

TEST_F(RegisterSettings, ReadInAnotherSession)
{
    TEmulare e(emDatecs, teLocala);
    ASSERT_TRUE(e.CitesteParametriCasa(5));
    EXPECT_EQ(e.IndexPort, 3);
    EXPECT_EQ(e.NumarCasa, 2);
    EXPECT_EQ(e.TipCasaEuro, 7);
    EXPECT_EQ(e.LungimeText, 1);
    EXPECT_EQ(e.TipDriverDATECS, 5);
    EXPECT_EQ(e.TipDriverDATECSPOS, 5);
    EXPECT_EQ(e.TipDriverOptimus, 5);
    EXPECT_EQ(e.RataDatecs, "2"); // an empty line speed
    EXPECT_EQ(e.SerieFiscala, "AB123");
    EXPECT_EQ(e.TipInfoArt, 4);
    EXPECT_EQ(e.TextPromo, "Va multumim");
    ASSERT_EQ(e.TVAList->Count(), 2);
    int cod = 0;
    EXPECT_TRUE(e.GetDepArticol(19, cod));
    EXPECT_EQ(cod, 1); // the first of the repeated rate
    EXPECT_TRUE(e.GetDepArticol(9, cod));
    EXPECT_EQ(cod, 2);
    EXPECT_DOUBLE_EQ(e.PretDenominat(12.5), 12.5); // driver 5 takes currency units

    TEmulare x(emXKube, teLocala);
    ASSERT_TRUE(x.CitesteParametriCasa(6));
    EXPECT_EQ(x.RataDatecs, "8");
    EXPECT_EQ(x.IndexPort, 0);
    EXPECT_EQ(x.TVAList->Count(), 0);
}

// A repeated rate keeps the code of its lower key, also when that row is stored after the other.
TEST_F(RegisterSettings, RepeatedRateByKeyNotByStorage)
{
    a->ExecSQL("INSERT INTO ncasemarcat (codcasemarcat, denumire, subunitatea, tip, numar, port) "
               "VALUES (7, 'Casa 7', 1, 13, 1, 0)");
    a->ExecSQL("INSERT INTO ncasemarcat2 (codcasemarcat2, codcasemarcat, procent_tva, paramcasa) "
               "VALUES (900020, 7, 19, '3')");
    a->ExecSQL("INSERT INTO ncasemarcat2 (codcasemarcat2, codcasemarcat, procent_tva, paramcasa) "
               "VALUES (900010, 7, 19, '1')");
    TEmulare e(emXKube, teLocala);
    ASSERT_TRUE(e.CitesteParametriCasa(7));
    ASSERT_EQ(e.TVAList->Count(), 1);
    int cod = 0;
    EXPECT_TRUE(e.GetDepArticol(19, cod));
    EXPECT_EQ(cod, 1);
}

TEST_F(RegisterSettings, DriverFolderFromTheUsersOrTheFirmsConstant)
{
    struct Caz
    {
        const char *utilizator, *firma, *asteptat;
    };
    const Caz cazuri[] = {
        {"", "", ""},
        {"", "/srv/drv", "/srv/drv/"},
        {"", "/srv/drv/", "/srv/drv/"},
        {"", "C:\\Drv\\", "C:\\Drv\\"},
        {"/home/ana/drv", "/srv/drv", "/home/ana/drv/"},
        {"/home/ana/drv", "", "/home/ana/drv/"},
    };
    for (const Caz &c : cazuri)
    {
        Folders(c.utilizator, c.firma);
        TEmulare e(emXKube, teLocala);
        ASSERT_TRUE(e.CitesteParametriCasa(5));
        EXPECT_EQ(e.KonstDirDriver, c.asteptat) << c.utilizator << " | " << c.firma;
    }
}

TEST_F(RegisterSettings, FirmSwitchesOfTheWriters)
{
    for (const int v : {0, 1, 2})
    {
        a->ExecSQL("UPDATE constval SET valoare = '" + IntToStr(v) + "' WHERE codconstluna IN (37403, 37404)");
        Fresh();
        TEmulare e(emSapel, teLocala);
        ASSERT_TRUE(e.CitesteParametriCasa(5));
        EXPECT_EQ(e.DriverAclasRezident, v == 1) << v;
        EXPECT_EQ(e.ListarePrinASID, v == 1) << v;
    }
}

TEST_F(RegisterSettings, UnknownRegister)
{
    String shown;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &m = dynamic_cast<TMessageForm &>(form);
            shown = m.MsgLAbel->Caption();
            h.Click(m.BtnOk);
        });
    TEmulare e(emXKube, teLocala);
    EXPECT_FALSE(e.CitesteParametriCasa(999));
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(shown, Shown("Nu pot citi de pe server informatii privind casa de marcat selectata !"));
}

// The demo registers as the writer and the emulation's model lookup read them.
TEST_F(RegisterSettings, DemoRegisters)
{
    struct Caz
    {
        int cod, tip, port;
        const char *rata;
    };
    for (const Caz &c : {Caz{101, 1, 1, "2"}, Caz{102, 4, 2, "4"}, Caz{103, 13, 0, "2"}, Caz{104, 14, 3, "6"}})
    {
        TEmulare e(TTipCasaEmul(c.tip), teLocala);
        ASSERT_TRUE(e.CitesteParametriCasa(c.cod)) << c.cod;
        EXPECT_EQ(e.IndexPort, c.port) << c.cod;
        EXPECT_EQ(e.RataDatecs, c.rata) << c.cod;
        EXPECT_EQ(e.TVAList->Count(), 4) << c.cod;
        int64_t subunitate = 0;
        EXPECT_EQ(TEmulareDB::GetTipCasaDeMarcat(c.cod, subunitate), c.tip) << c.cod;
        EXPECT_EQ(subunitate, 1) << c.cod;
    }
}

// The ASID wait of the firm's constants: "TimerAsid" seconds when "TimeOutAsid" is set.
TEST_F(RegisterSettings, AsidWaitsTheFirmsTime)
{
    a->ExecSQL("UPDATE constval SET valoare = '1' WHERE codconstluna = 37405");
    a->ExecSQL("UPDATE constval SET valoare = '2' WHERE codconstluna = 37406");
    Fresh();
    QTemporaryDir dir;
    {
        QFile f(dir.filePath("Bon.txt"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vechi\r\n");
    }
    TEmulare e(emSapel, teLocala);
    ASSERT_TRUE(e.CitesteParametriCasa(5));
    EXPECT_FALSE(e.ListarePrinASID);
    e.ListarePrinASID = true;
    e.KonstDirDriver = dir.path();
    auto *a1 = new TInfoArt;
    a1->PretArt = a1->Pret = 1;
    a1->Cant = 1;
    a1->ProcTVA_DEP = 1;
    e.ListaArticole->AddObject("Apa", a1);
    const int start = TEmulare::SecundeAzi();
    String mesaj;
    EXPECT_FALSE(e.DoListBon(mesaj, nullptr)) << "the previous receipt was never taken";
    int trecut = TEmulare::SecundeAzi() - start;
    if (trecut < 0)
        trecut += 86400;
    EXPECT_GE(trecut, 2);
    EXPECT_LE(trecut, 30) << "not the 120 s of an unset time-out";
}

// Two desks of different users share one driver folder: each writes and is answered through the files of its own
// user id, and a desk's stale answer is not the other's.
TEST_F(RegisterSettings, UsersKeepTheirOwnFilesInASharedFolder)
{
    const bool manual = platform::TimerService::Manual();
    platform::TimerService::SetManual(false); // the fake driver's timer runs on the real clock
    QTemporaryDir dir;
    std::vector<String> cereri;
    TTimer driver(nullptr);
    driver.SetInterval(20);
    driver.OnTimer = [&](TObject *)
    {
        for (const char *u : {"1", "2"})
        {
            const String cerere = dir.filePath(QString("ONLINE_%1.TXT").arg(u));
            if (!FileExists(cerere))
                continue;
            cereri.push_back(cerere);
            DeleteFile(cerere);
            QFile f(dir.filePath(QString("ERROR_%1.TXT").arg(u)));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QString("1\r\nutilizatorul %1\r\n").arg(u).toLatin1());
        }
    };
    driver.SetEnabled(true);
    struct Caz
    {
        TQlvSQLConnection *sesiune;
        const char *fisier, *mesaj;
    };
    for (const Caz &c : {Caz{a, "ONLINE_1.TXT", "utilizatorul 1\r"}, Caz{b, "ONLINE_2.TXT", "utilizatorul 2\r"},
                         Caz{a, "ONLINE_1.TXT", "utilizatorul 1\r"}})
    {
        Qlv32_MainSQLConnection = c.sesiune;
        TEmulare e(emXKube, teLocala);
        e.KonstDirDriver = dir.path();
        e.TipOperatie = 30;
        String mesaj;
        EXPECT_FALSE(e.DoListBon(mesaj, nullptr));
        EXPECT_EQ(mesaj, c.mesaj);
        ASSERT_FALSE(cereri.empty());
        EXPECT_EQ(cereri.back(), dir.filePath(c.fisier));
    }
    EXPECT_TRUE(FileExists(dir.filePath("ERROR_1.TXT")));
    EXPECT_TRUE(FileExists(dir.filePath("ERROR_2.TXT")));
    driver.SetEnabled(false);
    platform::TimerService::SetManual(manual);
    Qlv32_MainSQLConnection = b;
}
// Incotex desks of two users on one driver folder: each desk's request goes into "In" under its own user id,
// only its own files in "Out" and "Err" are cleared and judged, and another user's error file fails no one else.
TEST_F(RegisterSettings, IncotexUsersKeepTheirOwnFilesInASharedFolder)
{
    const bool manual = platform::TimerService::Manual();
    platform::TimerService::SetManual(false); // the fake driver's timer runs on the real clock
    QTemporaryDir dir;
    String destinatie; // where the fake driver moves the next request: "Out" or "Err"
    std::vector<String> cereri;
    TTimer driver(nullptr);
    driver.SetInterval(20);
    driver.OnTimer = [&](TObject *)
    {
        for (const char *u : {"1", "2"})
        {
            const String cerere = dir.filePath(QString("In/BON_%1.TXT").arg(u));
            if (!FileExists(cerere))
                continue;
            cereri.push_back(cerere);
            ASSERT_TRUE(QFile::rename(cerere, dir.filePath(destinatie + QString("/BON_%1_7.TXT").arg(u))));
        }
    };
    driver.SetEnabled(true);
    struct Caz
    {
        TQlvSQLConnection *sesiune;
        const char *unde, *cerere;
        bool ok;
    };
    for (const Caz &c : {Caz{a, "Err", "In/BON_1.TXT", false}, Caz{b, "Out", "In/BON_2.TXT", true},
                         Caz{a, "Out", "In/BON_1.TXT", true}})
    {
        Qlv32_MainSQLConnection = c.sesiune;
        destinatie = c.unde;
        TEmulare e(emIncotex, teLocala);
        e.KonstDirDriver = dir.path();
        e.ValoareBon = 5;
        String mesaj = "apelant";
        EXPECT_EQ(e.DoListBon(mesaj, nullptr), c.ok) << c.cerere << " " << c.unde;
        EXPECT_EQ(mesaj, c.ok ? "apelant" : "Eroare la listare bon") << c.cerere << " " << c.unde;
        ASSERT_FALSE(cereri.empty());
        EXPECT_EQ(cereri.back(), dir.filePath(c.cerere));
        if (c.sesiune == b)
        {
            EXPECT_TRUE(FileExists(dir.filePath("Err/BON_1_7.TXT"))) << "user 1's error file is left to user 1";
        }
    }
    EXPECT_FALSE(FileExists(dir.filePath("Err/BON_1_7.TXT"))) << "cleared by its own user's next receipt";
    EXPECT_TRUE(FileExists(dir.filePath("Out/BON_2_7.TXT"))) << "user 2's answer is not user 1's to clear";
    EXPECT_TRUE(FileExists(dir.filePath("Out/BON_1_7.TXT")));
    driver.SetEnabled(false);
    platform::TimerService::SetManual(manual);
    Qlv32_MainSQLConnection = b;
}

// The bridge's value discount mode from the firm's constant: lines at their list price without a discount of
// their own, the receipt's discount after the last line.
TEST_F(RegisterSettings, BridgeValueDiscountsFromTheFirmsConstant)
{
    QTemporaryDir dir;
    const String oldFolder = ProgramFolder();
    platform::SetProgramFolder(dir.path());
    {
        QFile s(dir.filePath("QlvDudeIntf.exe"));
        ASSERT_TRUE(s.open(QIODevice::WriteOnly));
        s.write("#!/bin/sh\nexit 0\n");
        s.close();
        s.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    struct Caz
    {
        const char *valoare;
        double valDiscount;
        std::vector<std::string> linii; // after the opening line, up to the cash line
    };
    const Caz cazuri[] = {
        {"1", 0.15, {"49,Apa\\t1\\t5.00\\t2.000\\t\\t\\t0\\tBUC\\t", "51,0\\t0\\t4\\t0.15\\t", "53,\\t\\t"}},
        {"1", 0, {"49,Apa\\t1\\t5.00\\t2.000\\t\\t\\t0\\tBUC\\t", "53,\\t\\t"}},
        {"0", 0.15, {"49,Apa\\t1\\t5.00\\t2.000\\t2\\t1.50\\t0\\tBUC\\t", "53,\\t\\t"}},
    };
    for (const Caz &c : cazuri)
    {
        a->ExecSQL(String("UPDATE constval SET valoare = '") + c.valoare + "' WHERE codconstluna = 37416");
        Fresh();
        TEmulare e(emDatecsDude, teLocala);
        ASSERT_TRUE(e.CitesteParametriCasa(5));
        e.TextPromo.clear(); // the register's own text is not what is looked at here
        e.ValoareBon = 9.85;
        e.ValDiscount = c.valDiscount;
        auto *l = new TInfoArt;
        l->PretArt = 5;
        l->Pret = 4.925;
        l->Cant = 2;
        l->ProcTVA_DEP = 1;
        l->Discount = 1.5;
        l->SetDenUM("BUC");
        e.ListaArticole->AddObject("Apa", l);
        String err;
        ASSERT_TRUE(e.DoListBon(err, nullptr)) << err.toStdString();
        QFile f(dir.filePath("QlvDudeIntf.in"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        std::vector<std::string> linii;
        for (const QByteArray &r : f.readAll().split('\n'))
            if (!r.trimmed().isEmpty())
                linii.push_back(r.trimmed().toStdString());
        ASSERT_GE(linii.size(), 2u);
        EXPECT_EQ(linii.front(), "48,1\\t9472\\t1\\t\\t\\t") << c.valoare;
        EXPECT_EQ(std::vector<std::string>(linii.begin() + 1, linii.end() - 1), c.linii) << c.valoare << " " << c.valDiscount;
    }
    platform::SetProgramFolder(oldFolder);
}
// Two sessions of different users on one folder of each driver that watches a folder: each request and answer
// carries its user, and a receipt clears only its own user's answer.
TEST_F(RegisterSettings, FolderDriversKeepEachUsersFiles)
{
    struct Model
    {
        TTipCasaEmul tip;
        const char *cerere, *raspuns, *continut; // %1: the user
    };
    for (const Model &m : {Model{emEltrade, "Quelvar_%1.bon", "Quelvar_%1.rep", "raport"},
                           Model{emTremolPrint, "BON_%1.TXT", "ERROR_%1.TXT", "0\r\n"},
                           Model{emServerTremol, "BON_%1.TXT", "BON_%1.raspuns", "OK\r\n"},
                           Model{emCustom, "Bonuri/Bon_%1.TXT", "Raspuns/Bon_%1.txt", "BONOK=1\r\n"},
                           Model{emAclas, "BON_%1.TXT", "BON_%1.OK", ""}})
    {
        QTemporaryDir dir;
        QDir(dir.path()).mkpath("Bonuri");
        QDir(dir.path()).mkpath("Raspuns");
        std::vector<QString> cereri;
        FakeFolderDriver driver(
            [&](int)
            {
                for (const char *u : {"1", "2"})
                {
                    const QString c = dir.filePath(QString(m.cerere).arg(u));
                    if (!QFile::exists(c))
                        continue;
                    cereri.push_back(QString(m.cerere).arg(u));
                    QFile::remove(c);
                    FakeFolderDriver::Scrie(dir.filePath(QString(m.raspuns).arg(u)), m.continut);
                }
            });
        for (TQlvSQLConnection *sesiune : {a, b})
        {
            Qlv32_MainSQLConnection = sesiune;
            TEmulare e(m.tip, teLocala);
            e.KonstDirDriver = dir.path();
            e.DriverAclasRezident = true;
            e.TipOperatie = 30;
            auto *a = new TInfoArt;
            a->Pret = a->PretArt = a->Cant = 1;
            e.ListaArticole->AddObject("Apa", a);
            e.ValoareBon = 1;
            String mesaj;
            EXPECT_TRUE(e.DoListBon(mesaj, nullptr)) << int(m.tip) << " " << mesaj.toStdString();
        }
        EXPECT_EQ(cereri, (std::vector<QString>{QString(m.cerere).arg(1), QString(m.cerere).arg(2)})) << int(m.tip);
        EXPECT_TRUE(QFile::exists(dir.filePath(QString(m.raspuns).arg(1)))) << "user 1's answer is not user 2's to clear";
        EXPECT_TRUE(QFile::exists(dir.filePath(QString(m.raspuns).arg(2))));
    }
    Qlv32_MainSQLConnection = b;
}

// The Partner 600 register with the firm's "PartnerDenominat" 1: amounts in hundredths, quantities in
// thousandths, a percent discount in hundredths of a percent.
TEST_F(RegisterSettings, Partner600WholeHundredthsFromTheFirmsConstant)
{
    a->ExecSQL("UPDATE constval SET valoare = '1' WHERE codconstluna = 37420");
    Fresh();
    QTemporaryDir drv, prog;
    const String folder = ProgramFolder();
    platform::SetProgramFolder(prog.path() + "/");
    QByteArray cerere;
    FakeFolderDriver driver(
        [&](int)
        {
            const QString c = drv.filePath("Bonuri/CashFile.inp");
            if (!QFile::exists(c))
                return;
            cerere = FakeFolderDriver::Citeste(c);
            QFile::remove(c);
            FakeFolderDriver::Scrie(drv.filePath("Bonuri/BonOk.txt"), "BONOK = 1\r\n");
        });
    TEmulare e(emPartner600, teLocala);
    e.KonstDirDriver = drv.path();
    for (const auto &[den, cant, disc] : {std::tuple{"Cafea", 0.25, 0.0}, std::tuple{"Ceai", 1.0, 12.5}})
    {
        auto *l = new TInfoArt;
        l->Pret = l->PretArt = 7.5;
        l->Cant = cant;
        l->Discount = disc;
        l->ProcTVA_DEP = 1;
        e.ListaArticole->AddObject(den, l);
    }
    e.ValoareBon = 8;
    String mesaj;
    EXPECT_TRUE(e.DoListBon(mesaj, nullptr));
    platform::SetProgramFolder(folder);
    EXPECT_TRUE(e.PartnerDenominat);
    EXPECT_EQ(cerere.toStdString(), "S;Cafea;250;750;1\r\nS;Ceai;1000;750;1\r\nD;1250;\r\nP;1;800;;\r\n");
}
} // namespace
