#pragma once
// The sales window over the sandbox: a module of a kind with a new document of 15.01.2024 and the window shown
// over it, firm constants set by symbol, and everything closed and released between tests.

#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFixture.h"

#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "session/cContCon.h"

#include <functional>
#include <memory>

namespace iesiritests
{
class IesiriFrmDbBase : public IesiriDb
{
protected:
    explicit IesiriFrmDbBase(int PrimaConstanta) : codConst(PrimaConstanta) {}
    void SetUp() override
    {
        IesiriDb::SetUp();
        Holder();
        // a book for the kinds the module's fixture has none for
        Carnet(1915, "MS", {15, 16, 21, 22, 23, 24});
        InstallQlvMultiLangDlgHooks();
        oldAsk = QlvDBTablesHooks().AskForData;
        QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
    }
    void TearDown() override
    {
        Inchide();
        QlvDBTablesHooks().AskForData = oldAsk;
        IesiriDb::TearDown();
    }
    // A firm constant with that value, whether the seed has it or not.
    void Seteaza(const String &Simbol, const String &Valoare)
    {
        const String sel = "SELECT l.codconstluna FROM constluna l JOIN const1 c ON c.codconst1 = l.codconst1 "
                           "WHERE upper(c.simbol) = upper('" +
                           Simbol + "')";
        if (Val("SELECT count(*) FROM (" + sel + ") x") == "0")
            Constant(++codConst, Simbol, Valoare);
        else
            Exec("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna IN (" + sel + ")");
        KConst->ResetOne(Simbol);
    }
    // What a test's new documents carry before the window is shown (nothing more than the date by default).
    virtual void AntetNou() {}
    // The module of a kind with a new document of 15.01.2024, and the window shown over it.
    TFrmIesiri *Fereastra(int32_t Tip, const std::function<void(TIesiriDB *)> &Inainte = {})
    {
        Inchide();
        Modul(Tip);
        T()->SkipCancelMess = true;
        T()->NetAppend();
        T()->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 15));
        AntetNou();
        if (Inainte)
            Inainte(IesiriDB);
        f = std::make_unique<TFrmIesiri>(nullptr);
        f->Show();
        h.ProcessMessages();
        return f.get();
    }
    void Inchide()
    {
        f.reset();
        while (IesiriDB)
        {
            if (T()->Active())
            {
                T()->NetCancel();
                T()->Close();
            }
            TQlvDBModule::ReleaseModule(IesiriDB);
        }
    }

    std::unique_ptr<TFrmIesiri> f;
    std::function<void(TObject *, const String &)> oldAsk;
    int codConst;
};
} // namespace iesiritests
