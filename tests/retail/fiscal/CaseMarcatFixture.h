#pragma once
// The cash-register nomenclature over a scratch copy of the firm: a session of the administrator with the
// firm's constants and payment lists, the module allocated on it, its register table standing on a browse list of
// the registers, and the messages it shows answered and kept through the headless driver.
#include "retail/fiscal/NCaseMarcatDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/FrameworkHooks.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Numbers.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <memory>
#include <vector>

// A message as the dialog shows it.
inline String Afisat(const String &Msg)
{
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

class CaseMarcatFixture : public DataFixture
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
        a = Sesiune("admin", 1);
        Qlv32_MainSQLConnection = a;
        QLVDB_UserCode = 1;
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        g_AnLuna->SkipPropagarePeServer = false;
        if (!ModuriPlataCase)
            SetModuriPlataCase();
        Constante(a);
        TQlvDBModule::AllocModule(CaseMarcatDB, &TCaseMarcatDB::Make, a);
        m = CaseMarcatDB;
    }
    void TearDown() override
    {
        if (CaseMarcatDB)
            CaseMarcatDB->CaseMarcat->SetCurrentView(nullptr);
        while (CaseMarcatDB)
            TQlvDBModule::ReleaseModule(CaseMarcatDB);
        lista.reset();
        KConst = nullptr;
        k.reset();
        ElibereazaModuriPlataCase();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        QLVDB_UserCode = 0;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }
    TQlvSQLConnection *Sesiune(const std::string &user, int id, int subunitate = 1)
    {
        TQlvSQLConnection *c = NewConnection("DEMO", user);
        c->Open();
        c->VS.g_UserID = id;
        c->VS.g_Subunitate = subunitate;
        c->ExecSQL("SELECT pkg_globals_setuserid(" + IntToStr(int64_t(id)) + ")");
        c->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        return c;
    }
    // A constants holder of the session: the values are read again.
    void Constante(TQlvSQLConnection *c)
    {
        KConst = nullptr;
        k = std::make_unique<TKConst>(nullptr, c);
        KConst = k.get();
    }
    // The register table on the browse list of every register, opened.
    void Deschide()
    {
        lista = std::make_unique<BrowseList>(a, "SELECT codcasemarcat FROM ncasemarcat ORDER BY codcasemarcat",
                                             "PKG_NOMCASEMARCAT");
        m->CaseMarcat->SetConnection(a);
        m->CaseMarcat->SetCurrentView(lista.get());
        m->CaseMarcat->Open();
    }
    // The next modal message boxes: their texts are kept and each is answered with its first button.
    void Mesaje(int n)
    {
        for (int i = 0; i < n; ++i)
            h.ExpectModal(
                [this](TCustomForm &form)
                {
                    auto &f = dynamic_cast<TMessageForm &>(form);
                    mesaje.push_back(f.MsgLAbel->Caption());
                    form.SetModalResult(mrOk);
                });
    }
    // Posts the edited register; false when it was refused.
    bool Salveaza()
    {
        try
        {
            m->CaseMarcat->NetPost();
            return true;
        }
        catch (const EAbort &)
        {
            return false;
        }
    }
    void Rand(TDataSet *d, const char *Camp, const Variant &v, bool Nou = true)
    {
        if (Nou)
            d->Append();
        else
            d->Edit();
        d->FieldByName(Camp)->SetValue(v);
        d->Post();
    }
    String Val(const String &sql) { return Scalar(a, sql); }

    TQlvSQLConnection *a = nullptr;
    TCaseMarcatDB *m = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<BrowseList> lista;
    platform::testing::Harness h;
    std::vector<String> mesaje;
    bool oldUnattended = false;
};
