#pragma once
// The fixture of the shared-tools tests over the sandbox: one session of user "admin" in firm DEMO, working month
// January 2024, messages answered through the headless driver.
#include "tools/QlvTools.h"

#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvConst.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Errors.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <initializer_list>
#include <memory>

namespace doctests
{
using platform::testing::Harness;

inline String Shown(const String &Msg)
{
    String key, shown;
    MsgClearUNIC(MsgPrepareText(Msg), key, shown);
    return shown;
}

inline int Occurrences(const String &text, const String &what)
{
    return int(text.count(what));
}

class DocTests : public DataFixture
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
        a = NewConnection("DEMO", "admin");
        a->Open();
        a->VS.g_UserID = 1;
        a->ExecSQL("SELECT pkg_globals_setuserid(1)");
        a->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        Qlv32_MainSQLConnection = a;
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        g_AnLuna->SkipPropagarePeServer = false;
    }
    void TearDown() override
    {
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        g_PostQlvRetail = 0;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }

    void Exec(const String &sql) { a->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(a, sql); }
    void Superuser(const String &sql)
    {
        testsupport::ExecAsSuperuser(testsupport::Server::Central, db_->Name(), sql.toStdString());
    }
    TKConst *Holder()
    {
        const bool old = Qlv_TestViews;
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, a);
        Qlv_TestViews = old;
        KConst = k.get();
        return KConst;
    }
    void Constant(int cod, const String &simbol, const String &value)
    {
        Exec(QString("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES "
                     "(%1, 1, %1, '%2', 'Den %2', 0)")
                 .arg(cod)
                 .arg(simbol));
        Exec(QString("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES "
                     "(%1, %1, 2020, 1, 0)")
                 .arg(cod));
        Exec(QString("INSERT INTO constval (valoare, codconstluna) VALUES ('%1', %2)").arg(value).arg(cod));
    }
    void SetConstant(int cod, const String &simbol, const String &value)
    {
        Exec(QString("UPDATE constval SET valoare = '%1' WHERE codconstluna = %2").arg(value).arg(cod));
        KConst->ResetOne(simbol);
    }

    // The next message box is answered with OK; its text and title are kept.
    struct Mesaj
    {
        String text, title;
    };
    void ExpectMessage(Mesaj &m)
    {
        h.ExpectModal(
            [&](TCustomForm &form)
            {
                auto &f = dynamic_cast<TMessageForm &>(form);
                m.text = f.MsgLAbel->Caption();
                m.title = f.Titlu->Caption();
                h.Click(f.BtnOk);
            });
    }

    TQlvSQLConnection *a = nullptr;
    std::unique_ptr<TKConst> k;
    Harness h;
    bool oldUnattended = false;
};

// A document's partner record and due dates as its obligation objects leave them in the working tables: one record
// of the document's own type (code 0 until the save gives it), the due dates under it with temporary keys below 0.
struct Scadenta
{
    TDateTime termen;
    double valoare;
};
inline void ScadenteDocument(TDataSet *General, TDataSet *ObligPIF, int32_t TipDoc, int32_t Semnificatie,
                             int64_t CodPart, int32_t ICont, int32_t TipPlata, std::initializer_list<Scadenta> Scadente)
{
    General->Append();
    General->FieldByName("CODGENERAL")->SetAsInteger(-1);
    General->FieldByName("TIPDOC")->SetAsInteger(TipDoc);
    General->FieldByName("CODDOC")->SetAsInteger(0);
    General->FieldByName("SEMNIFICATIE")->SetAsInteger(Semnificatie);
    General->Post();
    int32_t cod = 0;
    for (const Scadenta &s : Scadente)
    {
        ObligPIF->Append();
        ObligPIF->FieldByName("CODOBLIGPIF")->SetAsInteger(--cod);
        ObligPIF->FieldByName("CODGENERAL")->SetAsInteger(-1);
        ObligPIF->FieldByName("TERMEN")->SetAsDateTime(s.termen);
        ObligPIF->FieldByName("VALOARE")->SetAsFloat(s.valoare);
        ObligPIF->FieldByName("REST")->SetAsFloat(s.valoare);
        ObligPIF->FieldByName("CODPART")->SetAsLargeInt(CodPart);
        ObligPIF->FieldByName("ICONT")->SetAsInteger(ICont);
        ObligPIF->FieldByName("SEMNIFICATIE")->SetAsInteger(Semnificatie);
        if (TipPlata)
            ObligPIF->FieldByName("TIPPLATA")->SetAsInteger(TipPlata);
        ObligPIF->Post();
    }
}

} // namespace doctests
