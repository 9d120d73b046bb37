#pragma once
// The customs import window's test fixture over the sandbox: a subunit with its books, a new document over a view
// and the window over it, a document every save check lets through, and the small writers of rows.
#include "documents/imports/DVIFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/DeschideDoc.h"
#include "documents/imports/NDVIDB.h"
#include "documents/transfers/NTransfDB.h"
#include "tools/QlvTools.h"
#include "documents/obligations/Scadente.h"
#include "framework/controls/QlvPanels.h"
#include "framework/controls/QlvTabCtrl32.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "pricing/DiscUnit.h"
#include "printing/MPrintDialog.h"
#include "session/ConstGlobals.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>


namespace dvifrmtest
{
using doctests::DocTests;

class DVIFrmDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        SetMachete();
        Holder();
        oldSub = g_SubunitateDoc;
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1792, 'Atelier') ON CONFLICT DO NOTHING");
        // the subunit keeps no accounts: the save's posting has nothing to write
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES (91792, 1792, "
             "2000, 1, 1) ON CONFLICT DO NOTHING");
        g_SubunitateDoc = 1792;
        a->VS.g_Subunitate = 1792;
        Exec("SELECT pkg_globals_setsubunitate(1792)");
        for (int mac : {41, 40})
        {
            Exec(QString("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, "
                         "subunitatea) VALUES (17%1, 'B%1', 'Carnet %1', 'B%1', 1, 50, 0, 1792)")
                     .arg(mac));
            Exec(QString("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (17%1, 17%1, %1)").arg(mac));
            Exec(QString("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), "
                         "17%1, 1, 50)")
                     .arg(mac));
        }
        InstallQlvMultiLangDlgHooks();
        oldAsk = QlvDBTablesHooks().AskForData;
        // a missing field is only reported: the field test's prompt does not open here
        QlvDBTablesHooks().AskForData = [](TObject *, const String &) {};
    }
    void TearDown() override
    {
        f.reset();
        while (DVIDB)
        {
            if (DVIDB->IntrTable->Active())
                DVIDB->IntrTable->Close();
            TQlvDBModule::ReleaseModule(DVIDB);
        }
        QlvDBTablesHooks().AskForData = oldAsk;
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    int64_t oldSub = 0;
    std::function<void(TObject *, const String &)> oldAsk;
    std::unique_ptr<TFrmDVI> f;
    int numar = 0;

    static TQlvDBMasterTable *T() { return DVIDB->IntrTable; }
    // A new document over the view, and the window over it once Inainte has run.
    TFrmDVI *Fereastra(TQlvDBDataViewInfo *TDVIDB::*View = &TDVIDB::V_LISTA_DVI,
                       const std::function<void(TDVIDB *)> &Inainte = {})
    {
        TQlvDBModule::AllocModule(DVIDB, &TDVIDB::Make, a);
        TDataSet *lista = (DVIDB->*View)->GetView(5);
        if (!lista->Active())
            lista->Open();
        T()->Open();
        T()->SkipCancelMess = true;
        T()->SetCurrentView(GetDataViewProps(lista));
        T()->NetAppend();
        T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
        if (Inainte)
            Inainte(DVIDB);
        f = std::make_unique<TFrmDVI>(nullptr);
        f->Show();
        h.ProcessMessages();
        return f.get();
    }
    void Inchide()
    {
        f.reset();
        if (T()->NetState() != dsNetBrowse && T()->NetState() != dsNetInactive)
            T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(DVIDB);
    }
    static std::vector<std::string> Campuri(TQlvDBGrid *g)
    {
        std::vector<std::string> r;
        for (int i = 0; i < g->Columns()->Count(); ++i)
            r.push_back(g->Column(i)->FieldName().toStdString());
        return r;
    }
    void Raspunde(Mesaj &m, int Buton = mbOK)
    {
        h.ExpectModal(
            [&m, Buton, this](TCustomForm &form)
            {
                auto &fm = dynamic_cast<TMessageForm &>(form);
                m.text = fm.MsgLAbel->Caption();
                h.Click(Buton == mbYes ? fm.BtnDa : Buton == mbNo ? fm.BtnNu : fm.BtnOk);
            });
    }
    static void Rand(TDataSet *d, int64_t Cheie, std::initializer_list<std::pair<int, Variant>> Valori)
    {
        d->Append();
        d->Fields(0)->SetAsLargeInt(Cheie);
        for (const auto &[pos, v] : Valori)
            d->Fields(pos)->SetValue(v);
        d->Post();
    }
    // A document every check lets through: one invoice line of 2 × 500, its customs line, one receipt note with
    // its stock line, at rate 1 in lei, posted.
    void Document(TDVIDB *m)
    {
        T()->Fields(fINTRARI_NrDoc)->SetAsInteger(7100 + ++numar);
        T()->Fields(fINTRARI_Partener)->SetAsInteger(1);
        T()->Fields(fINTRARI_Curs)->SetAsFloat(1);
        m->DVI->Edit();
        m->DVI->Fields(fDVI_NrDoc)->SetAsInteger(700 + numar);
        m->DVI->Fields(fDVI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 10));
        m->DVI->Fields(fDVI_CodVama)->SetAsInteger(1);
        m->DVI->Post();
        Rand(m->Intrari1, -1,
             {{fINTRARI1_TipLinie, Variant(String("="))}, {fINTRARI1_CodObiect, Variant(1LL)},
              {fINTRARI1_Cant, Variant(2.0)}, {fINTRARI1_PU, Variant(500.0)}, {fINTRARI1_Valoare, Variant(1000.0)},
              {fINTRARI1_TVA, Variant(190.0)}, {fINTRARI1_Paritate, Variant(1.0)},
              {fINTRARI1_DenObiect, Variant(String("Strung"))}});
        Rand(m->DVI1, -1,
             {{fDVI1_CodIntr1, Variant(-1LL)}, {fDVI1_TipLinie, Variant(String("="))}, {fDVI1_CodObiect, Variant(1LL)},
              {fDVI1_Cant, Variant(2.0)}, {fDVI1_PretValuta, Variant(500.0)}, {fDVI1_PretImport, Variant(500.0)},
              {fDVI1_Paritate, Variant(1.0)}, {fDVI1_DenObiect, Variant(String("Strung"))}});
        Rand(m->NIR, -1,
             {{fNIR_CarnetNir, Variant(1741LL)}, {fNIR_NrNir, Variant(1LL)},
              {fNIR_DataNir, Variant(EncodeDate(2024, 1, 12))}, {fNIR_Gest, Variant(1LL)}});
        Rand(m->NirStoc, -1,
             {{fNIRSTOC_CodNir, Variant(-1LL)}, {fNIRSTOC_CodIntr1, Variant(-1LL)}, {fNIRSTOC_CodDVI1, Variant(-1LL)},
              {fNIRSTOC_CodObiect, Variant(1LL)}, {fNIRSTOC_CantFurn, Variant(2.0)}, {fNIRSTOC_CantNir, Variant(2.0)},
              {fNIRSTOC_Paritate, Variant(1.0)}, {fNIRSTOC_CodIoArt, Variant(1LL)}, {fNIRSTOC_Pret, Variant(500.0)},
              {fNIRSTOC_Denobiect, Variant(String("Strung"))}});
    }
    // A delivery of Cant from the stock line CodNirStoc of another receipt: an invoice and customs line of -Cant,
    // its delivery note, total line and split line.
    static void Livrare(TDVIDB *m, int64_t CodNirStoc, double Cant)
    {
        Rand(m->Intrari1, -2,
             {{fINTRARI1_TipLinie, Variant(String("="))}, {fINTRARI1_CodObiect, Variant(1LL)},
              {fINTRARI1_Cant, Variant(-Cant)}, {fINTRARI1_PU, Variant(500.0)}, {fINTRARI1_Paritate, Variant(1.0)},
              {fINTRARI1_Valoare, Variant(-500 * Cant)}, {fINTRARI1_TVA, Variant(0.0)},
              {fINTRARI1_DenObiect, Variant(String("Strung"))}});
        Rand(m->DVI1, -2,
             {{fDVI1_CodIntr1, Variant(-2LL)}, {fDVI1_TipLinie, Variant(String("="))}, {fDVI1_CodObiect, Variant(1LL)},
              {fDVI1_Cant, Variant(-Cant)}, {fDVI1_PretValuta, Variant(500.0)}, {fDVI1_Paritate, Variant(1.0)},
              {fDVI1_DenObiect, Variant(String("Strung"))}});
        Rand(m->Livr, -1,
             {{fLIVR_CarnetLivr, Variant(1740LL)}, {fLIVR_NrLivr, Variant(1LL)},
              {fLIVR_DataLivr, Variant(EncodeDate(2024, 1, 12))}});
        Rand(m->LivrTot, -1,
             {{fLIVRTOT_CodLivr, Variant(-1LL)}, {fLIVRTOT_CodIesInt1, Variant(-2LL)}, {fLIVRTOT_CodObiect, Variant(1LL)},
              {fLIVRTOT_Cant, Variant(Cant)}, {fLIVRTOT_Paritate, Variant(1.0)}, {fLIVRTOT_Gest, Variant(1LL)},
              {fLIVRTOT_CodIoArt, Variant(1LL)}, {fLIVRTOT_StocRezolvat, Variant(1LL)},
              {fLIVRTOT_DenObiect, Variant(String("Strung"))}});
        Rand(m->Livr1, -1,
             {{fLIVR1_CodLivr, Variant(-1LL)}, {fLIVR1_CodLivrTot, Variant(-1LL)}, {fLIVR1_CodIntr1, Variant(-2LL)},
              {fLIVR1_CodDVI1, Variant(-2LL)}, {fLIVR1_CodNirStoc, Variant(static_cast<long long>(CodNirStoc))},
              {fLIVR1_Cant, Variant(Cant)}, {fLIVR1_Paritate, Variant(1.0)}});
    }
    // A stock line of 10 of another receipt, of which earlier documents delivered Livrat.
    void StocAltaReceptie(int64_t Cod, double Livrat)
    {
        Exec(QString("INSERT INTO nir (codnir) VALUES (%1)").arg(Cod));
        Exec(QString("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, rest, tipserie) VALUES "
                     "(%1, %1, 1, 10, %2, 0)")
                 .arg(Cod)
                 .arg(10 - Livrat));
        Livrat1(Cod, Cod, Livrat);
    }
    // A delivery of another, posted document from a stock line.
    void Livrat1(int64_t Cod, int64_t CodNirStoc, double Cant)
    {
        Exec(QString("INSERT INTO livr (codlivr, operat, anulat) VALUES (%1, 1, 0)").arg(Cod));
        Exec(QString("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, cant, paritate) VALUES (%1, %1, %2, %3, 1)")
                 .arg(Cod)
                 .arg(CodNirStoc)
                 .arg(Cant, 0, 'f', 4));
    }
    // The stored document opened again in the window, in edit.
    void Redeschide(int64_t Cod)
    {
        f.reset();
        if (DVIDB)
        {
            T()->Close();
            TQlvDBModule::ReleaseModule(DVIDB);
        }
        ASSERT_TRUE(DeschideDVI(Cod, false));
        T()->SkipCancelMess = true;
        f = std::make_unique<TFrmDVI>(nullptr);
        f->Show();
        h.ProcessMessages();
        T()->NetEdit();
    }
    // The current row of a table (the header in edit already) changed in the columns given.
    static void Scrie(TDataSet *d, std::initializer_list<std::pair<int, Variant>> Valori)
    {
        const bool posteaza = d->State() != dsEdit && d->State() != dsInsert;
        if (posteaza)
            d->Edit();
        // a change the window answers by posting the row: the next column edits it again
        for (const auto &[pos, v] : Valori)
        {
            if (d->State() != dsEdit && d->State() != dsInsert)
                d->Edit();
            d->Fields(pos)->SetValue(v);
        }
        if (posteaza && (d->State() == dsEdit || d->State() == dsInsert))
            d->Post();
    }
    // The customs supplement and its spread over the customs line (its account set).
    static void SuplimentVama(TDVIDB *m, double Valoare, double AdDim)
    {
        Scrie(m->DVI, {{fDVI_ValSuplim, Variant(Valoare)}, {fDVI_ContSuplim, Variant(1LL)}});
        Scrie(m->DVI1, {{fDVI1_AdDim, Variant(AdDim)}});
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
    // The quantity of the document's one article on its three levels.
    static void Cantitate(TDVIDB *m, double Cant)
    {
        for (auto [d, c] : {std::pair<TDataSet *, int>{m->Intrari1, fINTRARI1_Cant}, {m->DVI1, fDVI1_Cant},
                            {m->NirStoc, fNIRSTOC_CantFurn}, {m->NirStoc, fNIRSTOC_CantNir}})
        {
            d->First();
            d->Edit();
            d->Fields(c)->SetAsFloat(Cant);
            d->Post();
        }
    }
    // Serial rows of the document's stock line (typed in the document).
    static void Serii(TDVIDB *m, std::initializer_list<std::pair<const char *, double>> Lista)
    {
        m->NirStoc->First();
        m->NirStoc->Edit();
        m->NirStoc->Fields(fNIRSTOC_TipSerie)->SetAsInteger(2);
        m->NirStoc->Post();
        int64_t k = 0;
        for (const auto &[serie, cant] : Lista)
            Rand(m->NirSer, --k,
                 {{fNIRSER_CodNirStoc, Variant(-1LL)}, {fNIRSER_Serie, Variant(String(serie))},
                  {fNIRSER_CantNir, Variant(cant)}, {fNIRSER_CodSerie, Variant(-1LL)}});
    }
    // The save refused: the message shown first, the document still in edit.
    String Refuzat()
    {
        Mesaj m;
        Raspunde(m);
        EXPECT_THROW(T()->NetPost(), EAbort);
        EXPECT_EQ(h.PendingExpectations(), 0);
        return m.text;
    }
};
} // namespace dvifrmtest
