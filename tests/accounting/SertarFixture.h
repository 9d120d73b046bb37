/*
 * Gives the process-wide state that drawer code reads a known shape for one test. SetUp runs the
 * base fixture, moves the program folder to a temporary one, installs the modal hook, fills the
 * working month, opens the connection and only then builds the constants on it. TearDown drops the
 * hook and the constants before the base fixture cleans up. Derived fixtures call SetUp first and
 * TearDown last.
 */
#pragma once
// The session the drawer's tests run in: the sandbox connection on subunit 2 in March 2024, the firm constants,
// every message kept (and answered OK) through the modal hook.
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

// A message as the dialog shows it.
inline String SertarMesajAfisat(const String &Msg)
{
    String key, shown;
    // Both outputs are filled, but the key is dropped: the tests compare the visible text.
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

class SertarSesiune : public DataFixture
{
public:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        InstallQlvMultiLangDlgHooks();
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        fostFolder_ = ProgramFolder();
        platform::SetProgramFolder(folder_.path() + "/");
        platform::SetModalHook(
            [this](TCustomForm *f)
            {
                // A form that is not a message dialog is recorded by its class name, so an
                // unexpected window shows up in the compared text.
                auto *m = dynamic_cast<TMessageForm *>(f);
                mesaje.push_back(m ? m->MsgLAbel->Caption() : f->ClassName());
                f->SetModalResult(mrOk);
            });
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetCurent({2024, 3});
        a = Conectare();
        Qlv32_MainSQLConnection = a;
        KConst = nullptr;
        k = std::make_unique<TKConst>(nullptr, a);
        k->QuietMode = true;
        KConst = k.get();
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it goes before anything it could touch.
        platform::SetModalHook(nullptr);
        // The global lets go of the constants before they are destroyed, and they go before the
        // connection they were built on.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = oldUnattended;
        platform::SetProgramFolder(fostFolder_);
        DataFixture::TearDown();
    }
    // Another session of the same user, subunit and month.
    TQlvSQLConnection *Conectare()
    {
        TQlvSQLConnection *c = NewConnection("DEMO", "admin");
        c->Open();
        c->VS.g_Subunitate = 2;
        c->VS.g_FirmaCurenta = 1;
        c->VS.g_sUser = "admin";
        c->VS.g_UserID = 1;
        c->VS.AnLucru = 2024;
        c->VS.LunaLucru = 3;
        c->ExecSQL("SELECT pkg_globals_setuserid(1)");
        c->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
        return c;
    }
    std::string Mesaje() const
    {
        String r;
        for (const String &m : mesaje)
            r += (r.isEmpty() ? "" : " | ") + m;
        return r.toStdString();
    }

    QTemporaryDir folder_;
    String fostFolder_;
    bool oldUnattended = false;
    TQlvSQLConnection *a = nullptr;
    std::unique_ptr<TKConst> k;
    std::vector<String> mesaje;
};
