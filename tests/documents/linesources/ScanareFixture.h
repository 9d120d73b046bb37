/*
 * Builds the global session state that the windows under test read. SetUp opens the connection,
 * fills its session variables and only then publishes it, because the constants object is built on
 * that connection and Constanta writes into that object. Settings that outlive a test are saved
 * first and put back by TearDown, while files go to a temporary folder owned by the fixture.
 */
#pragma once
// The sandbox firm of the scanning and parcels windows: the main connection in March 2024, subunit 2, the firm's
// constants as the test sets them, messages shown and answered through the headless driver.
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDataEnv.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/rtl/Files.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QTemporaryDir>

#include <memory>

// The text of the next message, answered with Yes (or No) or OK.
inline void Mesaj(platform::testing::Harness &h, String &Text, bool Da = true)
{
    // Only queues the answer, so call it before the action that shows the message; Text and h are
    // held by reference and must live until then.
    h.ExpectModal(
        [&Text, &h, Da](TCustomForm &f)
        {
            auto &m = dynamic_cast<TMessageForm &>(f);
            Text = m.CurrentMess;
            // A visible Yes button marks a question; for a plain message Da has no effect.
            if (m.BtnDa && m.BtnDa->Visible())
                h.Click(Da ? m.BtnDa : m.BtnNu);
            else
                h.Click(m.BtnOk);
        });
}

class ScanareFixture : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        InitTextModules();
        // Created only when missing, so later tests in the same process reuse it.
        if (!Ml)
            CreateMainTextModules(Application);
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        oldData = Qlv_ApplicationDataPath;
        Qlv_ApplicationDataPath = dir.path() + "/";
        platform::SetProgramFolder(dir.path() + "/");
        conn = NewConnection();
        conn->Open();
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 3;
        Qlv32_MainSQLConnection = conn;
        k = std::make_unique<TKConst>(nullptr, conn);
        KConst = k.get();
        Sql("SELECT pkg_globals_setlunalucru(2024, 3)");
    }
    void TearDown() override
    {
        Qlv_ApplicationDataPath = oldData;
        MsgDlgUnattended = oldUnattended;
        // Cleared before the object is destroyed, so the global never points at a deleted one.
        KConst = nullptr;
        k.reset();
        DataFixture::TearDown();
    }

    void Sql(const String &s) { conn->ExecSQL(s); }
    double Num(const String &s) { return conn->ExecSQLScalar(s).AsFloat(); }

    void Constanta(const char *Simbol, const String &Valoare)
    {
        TConstObj *o = k->GetConstObj(Simbol, true);
        o->Cod = 1;
        o->Valoare = Valoare;
        o->Virgina = false;
    }

    QTemporaryDir dir;
    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    bool oldUnattended = false;
    String oldData;
};
