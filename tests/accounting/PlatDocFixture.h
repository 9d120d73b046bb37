/*
 * Every case runs against process-wide state: the month object, the main connection, the firm
 * constants, the rights table and the modal hook. SetUp points these at objects the fixture makes
 * for the case, and TearDown puts the rights back first and then clears the hook and the
 * constants. Before it opens a window, a case calls Constante or Drepturi if it needs them, queues
 * answers in raspunsuri or sets laForma. Afterwards it reads mesaje, usually joined by Mesaje.
 */
#pragma once
// The sandbox set-up of the windows that pay, collect or list the settlements of one document: a working month of
// March 2024 on subunit 2, the firm constants a case names, every message kept and answered OK (or by a queued
// answer), and a hook for the windows opened modally.

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <deque>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class PlatDoc : public DataFixture
{
public:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        // The text modules are made only when none exist, and TearDown leaves them in place for
        // later cases.
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        InstallQlvMultiLangDlgHooks();
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        platform::SetModalHook(
            [this](TCustomForm *f)
            {
                auto *m = dynamic_cast<TMessageForm *>(f);
                if (!m)
                {
                    // A window that is not a message leaves mesaje and raspunsuri untouched, so a
                    // queued answer is kept for the next real message.
                    f->SetModalResult(laForma ? laForma(f) : mrCancel);
                    return;
                }
                mesaje.push_back(m->MsgLAbel->Caption());
                TModalResult r = mrOk;
                // Answers are used up in order, one per message. With only mrNo queued, the first
                // message gets mrNo and the second mrOk.
                if (!raspunsuri.empty())
                {
                    r = raspunsuri.front();
                    raspunsuri.pop_front();
                }
                f->SetModalResult(r);
            });
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetMaxim({2024, 12});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetCurent({2024, 3});
        a = NewConnection("DEMO", "admin");
        a->Open();
        a->VS.g_Subunitate = 2;
        a->VS.g_FirmaCurenta = 1;
        a->VS.g_sUser = "admin";
        a->VS.g_UserID = 1;
        // The working month is kept twice, here and in g_AnLuna, and both must name the same
        // month.
        a->VS.AnLucru = 2024;
        a->VS.LunaLucru = 3;
        a->ExecSQL("SELECT pkg_globals_setuserid(1)");
        a->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
        Qlv32_MainSQLConnection = a;
        KConst = nullptr;
        k = std::make_unique<TKConst>(nullptr, a);
        k->QuietMode = true;
        // These two constants are filled in memory, without rows written through Constante.
        for (TConstObj *o : {k->K_Holding, k->K_BlocajTrezor})
        {
            o->Cod = 1;
            o->Valoare = "0";
            o->Virgina = false;
        }
        KConst = k.get();
        oldUser = QLVDB_UserCode;
        oldRights = DrepturiAccess;
    }
    void TearDown() override
    {
        // DrepturiAccess may still point at the table owned by rights, so it is put back before
        // the fixture and that table are destroyed.
        DrepturiAccess = oldRights;
        QLVDB_UserCode = oldUser;
        platform::SetModalHook(nullptr);
        // The global is cleared before its object is destroyed, so nothing can reach a dead
        // TKConst through it.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }
    // The firm constants of a case (codes from 9600 on), those of an earlier case gone.
    void Constante(const std::vector<std::pair<const char *, const char *>> &Valori)
    {
        a->ExecSQL("DELETE FROM constval WHERE codconstluna BETWEEN 9600 AND 9699");
        a->ExecSQL("DELETE FROM constluna WHERE codconstluna BETWEEN 9600 AND 9699");
        a->ExecSQL("DELETE FROM const1 WHERE codconst1 BETWEEN 9600 AND 9699");
        // The counter is raised before use, so the first constant gets 9601. Up to 99 fit in the
        // range that the deletes above clear.
        int cod = 9600;
        for (const auto &[s, v] : Valori)
            ScrieConstanta(a, ++cod, s, v);
    }
    // The user's rights: the function codes given, with access or without.
    void Drepturi(const std::vector<std::pair<const char *, bool>> &Coduri)
    {
        rights = std::make_unique<TMemTable>();
        rights->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        rights->FieldDefs().Add("ACCES", ftInteger);
        rights->CreateDataSet();
        // A code without access still gets a row, with 0 in ACCES.
        for (const auto &[c, acces] : Coduri)
            rights->AppendRecord({String(c), acces ? 31 : 0});
        rights->SetIndexFieldNames("CODEXTERNFUNCTIE");
        DrepturiAccess = rights.get();
        QLVDB_UserCode = 1;
    }
    void Exec(const String &Sql) { a->ExecSQL(Sql); }
    String S(const String &Sql) { return Scalar(a, Sql); }
    // A message as the dialog shows it.
    static String Shown(const String &Msg)
    {
        // Only the shown part is returned; the key split off from it is dropped.
        String key, shown;
        MsgClearUNIC(MsgPrepareText(Msg), key, shown);
        return shown;
    }
    String Mesaje() const
    {
        String r;
        for (const String &m : mesaje)
            r += (r.isEmpty() ? "" : " | ") + m;
        return r;
    }

    platform::testing::Harness h;
    bool oldUnattended = false;
    TQlvSQLConnection *a = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<TMemTable> rights;
    TMemTable *oldRights = nullptr;
    int64_t oldUser = 0;
    std::vector<String> mesaje;
    std::deque<TModalResult> raspunsuri;
    // answers a window other than a message
    std::function<TModalResult(TCustomForm *)> laForma;
};
