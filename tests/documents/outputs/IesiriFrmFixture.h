#pragma once
// The sales window over the sandbox: a module of a kind with a new document of 15.01.2024 and the window shown
// over it, firm constants set by symbol, and everything closed and released between tests.

#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFixture.h"
#include "tests/support/SearchWindow.h"

#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMessage.h"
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
        // the window's lookups meet search windows only in the cases that install them
        cautari = std::make_unique<testsupport::SearchWindowsAsFound>();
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
        cautari.reset();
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
        // an invoice of delivery notes shown with its client clicks the client's lookup, whose comeback offers the
        // client's delivery notes; the fixture's client has none, and the chooser's refusal is answered as a user does
        if (Tip == 26 && T()->Fields(fIESIRI_Partener)->AsLargeInt() > 0)
            FaraAvize();
        f = std::make_unique<TFrmIesiri>(nullptr);
        f->Show();
        h.ProcessMessages();
        return f.get();
    }
    // The delivery-note chooser finds none of the client's notes: its message is acknowledged.
    void FaraAvize()
    {
        h.ExpectModal(
            [this](TCustomForm &m)
            {
                auto *d = dynamic_cast<TMessageForm *>(&m);
                ASSERT_NE(d, nullptr) << m.ClassName().toStdString();
                EXPECT_EQ(Pos("Nu sunt avize in moneda", d->MsgLAbel->Caption()), 1)
                    << d->MsgLAbel->Caption().toStdString();
                h.Click(d->BtnOk);
            });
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
    std::unique_ptr<testsupport::SearchWindowsAsFound> cautari;
    std::function<void(TObject *, const String &)> oldAsk;
    int codConst;
};
} // namespace iesiritests
