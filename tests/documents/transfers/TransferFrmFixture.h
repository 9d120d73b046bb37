/*
 * Drives the transfer window against a real database module, so a test can build a note and act on
 * it through the controls. A test starts with Fereastra, or with Modul and later Arata. Linie,
 * Receptie and LinieReceptie then write through the datasets of the shared TransfDB module, each
 * relying on the record the earlier call left current. Mesajul has to be armed before the action
 * that opens the message box. TearDown destroys the window before it releases the module.
 */
#pragma once
// The transfer window's tests over the sandbox: a note of a kind in its window, its lines, receipts and firm
// constants set up, and the next message box answered with its text kept.
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/TransferFrm.h"

#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvTabCtrl32.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ComCtrls.h"

#include <memory>

namespace transfertests
{
using doctests::DocTests;

class TransferFrmDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        SetMachete();
        Holder();
        // The global outlives the test, so its value is kept here for TearDown to put back.
        oldSub = g_SubunitateDoc;
        g_SubunitateDoc = 2;
        // Subunit 2 is set in the global, in the application's settings and in the database
        // session, matching the subunit of the books inserted below.
        a->VS.g_Subunitate = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
        InstallQlvMultiLangDlgHooks();
        for (int m : {12, 13, 40, 41})
        {
            // Each kind gets its own book and a free range of numbers: kind 12 gives book 7712
            // with symbol T12 and numbers 1 to 900, linked to form 12.
            const String c = IntToStr(7700 + m);
            Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                 "VALUES (" +
                 c + ", 'T" + IntToStr(m) + "', 'Carnet " + IntToStr(m) + "', 'T" + IntToStr(m) + "', 1, 900, 0, 2)");
            Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (" + c + ", " + c + ", " +
                 IntToStr(m) + ")");
            Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), " + c +
                 ", 1, 900)");
        }
    }
    void TearDown() override
    {
        f.reset();
        // Releases until the pointer is null, so a test that called Modul more than once is
        // covered too.
        while (TransfDB)
        {
            if (TransfDB->TransfTable->Active())
                TransfDB->TransfTable->Close();
            TQlvDBModule::ReleaseModule(TransfDB);
        }
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    int64_t oldSub = 0;
    std::unique_ptr<TFrmTransf> f;
    // Dereferences TransfDB, so it is valid only after Modul.
    static TQlvDBMasterTable *T() { return TransfDB->TransfTable; }

    // Tip picks the list view to open; an empty Sql keeps the view's own text.
    void Modul(int32_t Tip, bool Ajustare, const String &Sql = String())
    {
        TQlvDBModule::AllocModule(TransfDB, &TTransfDB::Make, a);
        TransfDB->AjustValStoc = Ajustare;
        TQlvDBDataViewInfo *v = TransfDB->V_TRANSF_EDIT_ONE_RECORD;
        if (!Sql.isEmpty())
            v->SQL()->SetText(Sql);
        TDataSet *lista = v->GetView(Tip);
        if (lista->Active())
            lista->Close();
        // Opened after any change of SQL, with an already active list closed first, so that the
        // rows come from the current text.
        lista->Open();
        T()->Open();
        T()->SkipCancelMess = true;
    }
    // A new note of the kind in its window, dated in the working month.
    TFrmTransf *Fereastra(int32_t Tip, bool Ajustare = false)
    {
        Modul(Tip, Ajustare);
        T()->NetAppend();
        T()->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
        Arata();
        // The fixture keeps ownership; the pointer is good until the next Arata or TearDown.
        return f.get();
    }
    void Arata()
    {
        f = std::make_unique<TFrmTransf>(nullptr);
        f->Show();
        h.ProcessMessages();
    }
    void Linie(double Cant, double Paritate)
    {
        TDataSet *l = TransfDB->Transf1;
        l->Append();
        l->Fields(fTRANSF1_CodObiect)->SetAsInteger(1);
        // the parity first: the lines engine keeps the base quantity when a parity changes
        l->Fields(fTRANSF1_Paritate)->SetAsFloat(Paritate);
        l->Fields(fTRANSF1_Cant)->SetAsFloat(Cant);
        l->Post();
    }
    void ClickTab(TTabSheet *t)
    {
        // Clicks the middle of the tab: edges at 40 and 100 give x = 70. The window must already
        // exist.
        const TRect r = f->PCTransf->TabRect(t->TabIndex());
        h.Click(f->PCTransf, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        h.ProcessMessages();
    }
    void Constanta(int Cod, const char *Simbol, const String &Valoare)
    {
        // The row is looked up by Cod but the reset goes by Simbol, so both must name the same
        // constant.
        if (Val("SELECT count(*) FROM constluna WHERE codconstluna = " + IntToStr(Cod)) == "0")
            Constant(Cod, Simbol, Valoare);
        else
            SetConstant(Cod, Simbol, Valoare);
        KConst->ResetOne(Simbol);
    }
    // A receipt at warehouse Gest with one line per delivered quantity of the current line, each at price 12.
    TDataSet *Receptie(int64_t Gest)
    {
        // Posts only the header and leaves it current, which is where LinieReceptie takes its
        // CodNir.
        TDataSet *n = TransfDB->NIR;
        n->Append();
        n->Fields(fNIR_Gest)->SetAsLargeInt(Gest);
        n->Post();
        return n;
    }
    // Ties the line to the current receipt and the current transfer line, so both must be
    // positioned first. The value is derived: 5 pieces at the default price give 60.
    void LinieReceptie(double Cant, const Variant &Livr1, double Pret = 12)
    {
        TDataSet *s = TransfDB->NirStoc;
        s->Append();
        s->Fields(fNIRSTOC_CodNir)->SetValue(TransfDB->NIR->Fields(fNIR_CodNir)->Value());
        s->Fields(fNIRSTOC_CodTransf1)->SetValue(TransfDB->Transf1->Fields(fTRANSF1_CodTransf1)->Value());
        s->Fields(fNIRSTOC_CodLivr1)->SetValue(Livr1);
        s->Fields(fNIRSTOC_CantNir)->SetAsFloat(Cant);
        s->Fields(fNIRSTOC_CodObiect)->SetAsInteger(1);
        s->Fields(fNIRSTOC_Pret)->SetAsFloat(Pret);
        s->Fields(fNIRSTOC_Valoare)->SetAsFloat(Cant * Pret);
        s->Fields(fNIRSTOC_Paritate)->SetAsInteger(1);
        s->Post();
    }
    void Mesajul(Mesaj &m)
    {
        // The handler runs later and holds m by reference, so m must outlive the message box. A
        // form of another type makes the cast throw std::bad_cast.
        h.ExpectModal(
            [&m, this](TCustomForm &form)
            {
                auto &d = dynamic_cast<TMessageForm &>(form);
                // Read before the click, since OK ends the dialog.
                m.text = d.MsgLAbel->Caption();
                h.Click(d.BtnOk);
            });
    }
};

} // namespace transfertests
