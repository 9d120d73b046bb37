/*
 * Builds, before a derived test body runs, a session with fixed user, subunit and month and a
 * small stock to query, and puts back the process-wide settings afterwards. SetUp opens the
 * connection, hangs the constants object on it, then inserts the rows, and that order matters
 * because Exec works through conn and Constanta through k. Derived fixtures call the base SetUp
 * first and then add stock lines with Linie. Globals such as KConst and the decimal separator are
 * shared by the whole process, so TearDown resets them.
 */
#pragma once
// A firm session on a scratch copy of the sandbox for the stock queries and the picking window: subunit 2 in
// March 2024, user 1, the firm constants they read set to 0, and a small stock: accounting types 11 (ordinary,
// account 371), 12 (custody, account 8031) and 15 (kept by value), receptions in warehouses 1 and 3 (subunit 2) and
// 2 (subunit 3), article object 1 (unit "buc").

#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "platform/rtl/FormatSettings.h"

#include <memory>

class StocFixture : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        // From here on FloatToStr writes a decimal comma, so a number put into SQL through it
        // needs its comma turned into a point. QString::arg is not affected and keeps writing a
        // point.
        oldSep = FormatSettings().DecimalSeparator;
        FormatSettings().DecimalSeparator = u',';
        conn = NewConnection();
        conn->Open();
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.g_UserID = 1;
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        Qlv32_MainSQLConnection = conn;
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        for (const char *c :
             {"LivrUlterioare", "UM2InLimitaStoc", "CheckCmdSositUlt", "UmSpecPeDoc", "CanEditPUMaximal",
              "ExcludRestZero", "TipIOartEchiv", "NrInvPeLivr", "RezCmdAllSub", "LivrDinRezTransf", "SkipValidareUM1",
              "SkipValidareUM2", "CereCantClonata", "GestProdImpl", "MonedaSitV", "BancaSitV", "ProiectAnaliza"})
            Constanta(c, "0");
        for (const char *c : {"SubunitatiRezervari", "GestRezCmdProdMat", "IOARezCmdCli"})
            Constanta(c, "");
        g_SubunitateDoc = 2;
        g_DoarStocDinGestiunea = 0;
        // The last argument, false, makes both settings hold for the whole database session and
        // not just the current transaction, so later statements on conn still see them.
        Exec("SELECT set_config('PKG_GLOBALS.ANLUCRU', '2024', false), set_config('PKG_GLOBALS.LUNALUCRU', '3', "
             "false)");
        // Accounts 9371 and 98031 come first because the ioart1 rows name them in cont. Partner
        // 4294967297 is 2^32 + 1, which a 32-bit variable would cut down to 1.
        for (const char *s : {
                 "INSERT INTO ncont (codcont, simbol) VALUES (9371, '371'), (98031, '8031')",
                 "INSERT INTO ioart (codioart, den_ioart) VALUES (11, 'Marfuri'), (12, 'Custodie'), (15, 'Valoric')",
                 "INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg, cont, difpret, "
                 "aretvaneex) VALUES (9011, 11, 0, 999999, 2020, 1, 0, 9371, 0, 0), "
                 "(9012, 12, 0, 999999, 2020, 1, 0, 98031, 0, 0), (9015, 15, 0, 999999, 2020, 1, 5, 9371, 0, 0)",
                 "INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart) VALUES (9002, 2, 0, 0)",
                 "INSERT INTO npart (codpart, den_part) VALUES (9501, 'Furnizor custodie'), "
                 "(4294967297, 'Partener mare') ON CONFLICT DO NOTHING",
                 "INSERT INTO nir (codnir, gest, operat, anulat, datanir, tipnir, obs) VALUES "
                 "(101, 1, 1, 0, '2024-03-01', 1, 'nir 101'), (102, 3, 1, 0, '2024-03-02', 1, NULL), "
                 "(103, 2, 1, 0, '2024-03-01', 1, NULL), (104, 1, 0, 0, '2024-03-01', 1, NULL), "
                 "(105, 1, 1, 0, '2024-03-01', 14, NULL)",
             })
            Exec(s);
    }
    void TearDown() override
    {
        FormatSettings().DecimalSeparator = oldSep;
        MsgDlgUnattended = oldUnattended;
        // KConst borrows the object that k owns, so it is cleared before k.reset() frees it.
        KConst = nullptr;
        k.reset();
        g_DoarStocDinGestiunea = 0;
        DataFixture::TearDown();
    }

    void Exec(const String &s) { conn->ExecSQL(s); }

    void Constanta(const char *Simbol, const char *Valoare)
    {
        TConstObj *o = k->GetConstObj(Simbol, true);
        o->Cod = 1;
        o->Valoare = Valoare;
        o->Virgina = false;
    }

    // One stock line of object 1 (unit 1) in reception nir.
    void Linie(int64_t ns, int64_t nir, double rest, int64_t codioart = 11, double pret = 10, double adaos = 2,
               int tipserie = 0, const char *furn = "NULL", const char *extra = "")
    {
        // Each arg call fills the lowest marker still left, so the calls must keep this order.
        // Marker %8 appears twice, giving rest and cantnir the same quantity. Column tg and its
        // value are both added when extra has text and both left out otherwise, which keeps the
        // two lists of equal length.
        Exec(
            QString("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, umsec, pret, adaos, tva, tipserie, "
                    "rest, restum1, restum2, cantnir, furn, tipdocachiz%1) VALUES (%2, %3, 1, %4, 1, %5, %6, 0.19, %7, "
                    "%8, 0, 0, %8, %9, 1%10)")
                .arg(String(extra).isEmpty() ? String() : String(", tg"))
                .arg(ns)
                .arg(nir)
                .arg(codioart)
                .arg(pret)
                .arg(adaos)
                .arg(tipserie)
                .arg(rest)
                .arg(furn)
                .arg(String(extra).isEmpty() ? String() : ", " + String(extra)));
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    bool oldUnattended = false;
    QChar oldSep;
};
