#pragma once
// The fixture of the input document window's tests over the sandbox: a subunit of their own with the book of
// production hand-overs, firm constants set whatever the seed holds, a new document of a kind with its window
// shown, lines written past the window's rules and the answers to its questions.

#include "documents/inputs/IntrariFrm.h"

#include "tests/tools/DocTestsFixture.h"

#include "documents/inputs/NIntrariDB.h"
#include "framework/controls/QlvConst.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"

#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/SysUtils.h"

#include <functional>
#include <memory>

namespace intrarifrmtest
{
class IntrariFrmBase : public doctests::DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        SetMachete();
        Holder();
        oldSub = g_SubunitateDoc;
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1792, 'Atelier') ON CONFLICT DO NOTHING");
        g_SubunitateDoc = 1792;
        a->VS.g_Subunitate = 1792;
        Exec("SELECT pkg_globals_setsubunitate(1792)");
        // the book of production hand-overs (template 7)
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (1707, 'NP', 'Predari', 'NP', 1, 50, 0, 1792)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (1707, 1707, 7)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1707, 1, 50)");
        InstallQlvMultiLangDlgHooks();
        oldAsk = QlvDBTablesHooks().AskForData;
        // a missing field is only reported: the field test's prompt does not open here
        QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
        Seteaza(92001, "AvizFaraTVANeex", "0");
        Seteaza(92002, "ProcTVAArt315", "11");
    }
    void TearDown() override
    {
        f.reset();
        while (IntrariDB)
        {
            if (IntrariDB->IntrTable->Active())
                IntrariDB->IntrTable->Close();
            TQlvDBModule::ReleaseModule(IntrariDB);
        }
        QlvDBTablesHooks().AskForData = oldAsk;
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // A firm constant with that value, whether the seed has it or not.
    void Seteaza(int Cod, const String &Simbol, const String &Valoare)
    {
        const String sel = "SELECT l.codconstluna FROM constluna l JOIN const1 c ON c.codconst1 = l.codconst1 "
                           "WHERE upper(c.simbol) = upper('" + Simbol + "')";
        if (Val("SELECT count(*) FROM (" + sel + ") x") == "0")
            Constant(Cod, Simbol, Valoare);
        else
            Exec("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna IN (" + sel + ")");
        KConst->ResetOne(Simbol);
    }
    // The window and its document closed, the module released: the next case opens its own.
    void Inchide()
    {
        f.reset();
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
    int64_t oldSub = 0;
    std::function<void(TObject *, const String &)> oldAsk;
    std::unique_ptr<TFrmIntrari> f;

    static TQlvDBMasterTable *T() { return IntrariDB->IntrTable; }
    static TQlvDBDetailTable *L() { return IntrariDB->Intrari1; }
    // The module of a kind with a new document, and the window (of that class) over it.
    template <class TForma = TFrmIntrari>
    TForma *Fereastra(int32_t Tip, const std::function<void(TIntrariDB *)> &Inainte = {}, bool Nou = true)
    {
        TQlvDBModule::AllocModule(IntrariDB, &TIntrariDB::Make, a);
        IntrariDB->SetTag(Tip);
        TDataSet *lista = IntrariDB->V_LISTA_INTRARI->GetView(Tip);
        if (!lista->Active())
            lista->Open();
        T()->Open();
        T()->SkipCancelMess = true;
        if (Nou)
        {
            T()->NetAppend();
            T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
        }
        if (Inainte)
            Inainte(IntrariDB);
        auto *p = new TForma(nullptr);
        f.reset(p);
        // the engines get their contexts when the window shows
        f->Show();
        h.ProcessMessages();
        return p;
    }
    // A line as the database would hold it: the window's field-change rules stay out of its making.
    void Linie(const char *TipLinie, double Cant, double PU, const std::function<void(TDataSet *)> &Altele = {})
    {
        const bool skip = f ? f->SkipDtCh : false;
        if (f)
            f->SkipDtCh = true;
        L()->Append();
        L()->Fields(fINTRARI1_TipLinie)->SetAsString(TipLinie);
        L()->Fields(fINTRARI1_CodObiect)->SetAsLargeInt(1);
        L()->Fields(fINTRARI1_Cant)->SetAsFloat(Cant);
        L()->Fields(fINTRARI1_PU)->SetAsFloat(PU);
        L()->Fields(fINTRARI1_Paritate)->SetAsFloat(1);
        L()->Fields(fINTRARI1_DenObiect)->SetAsString("Articol");
        if (Altele)
            Altele(L());
        L()->Post();
        if (f)
            f->SkipDtCh = skip;
    }
    // A question of the message form answered Yes or No; its text kept.
    void Raspunde(Mesaj &m, bool Da)
    {
        h.ExpectModal(
            [&m, Da, this](TCustomForm &form)
            {
                auto &d = dynamic_cast<TMessageForm &>(form);
                m.text = d.MsgLAbel->Caption();
                h.Click(Da ? d.BtnDa : d.BtnNu);
            });
    }
};
// The same, with the window's test-mode shortcuts off: its dialogs and checks run as for a user.
class IntrariFrmFaraTestare : public IntrariFrmBase
{
protected:
    void SetUp() override
    {
        IntrariFrmBase::SetUp();
        oldTestare = Qlv_Testare;
        Qlv_Testare = false;
    }
    void TearDown() override
    {
        IntrariFrmBase::TearDown();
        Qlv_Testare = oldTestare;
    }
    bool oldTestare = false;
};
} // namespace intrarifrmtest
