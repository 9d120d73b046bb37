// The document association dialog on the sandbox: lists in both orientations, adding, changing and removing
// associated documents through the type and document searches, the refused choices, the save and the closing
// question, all answered through the headless driver.
#include "documents/DocAsocFrm.h"

#include "tests/tools/DocTestsFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "nomenclatures/NMacheteDB.h"
#include "nomenclatures/NProiectSecDB.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "framework/grids/QlvSearchForm.h"

#include <QTemporaryDir>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;
using doctests::Shown;

class DocAsocDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        Qlv_AutoInfo = false;
        Qlv_ApplicationDataPath = dir.path() + "/";
        QlvSearchFormsInstall();
        GetDrepturiUser(1);
        Exec("DELETE FROM tmp_machete WHERE codmacheta IN (1, 3)");
        Exec("INSERT INTO tmp_machete (codmacheta, prefix, numepresc, numeext) VALUES (1, 'FAC', 'Fact', "
             "'Factura achizitie'), (3, 'NIR', 'Nir', 'Nota receptie')");
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (6801, 'Sediu') ON CONFLICT DO NOTHING");
        // A, B, C, D: receipts of type 3; E an invoice of type 1
        Exec("INSERT INTO intrari (codintr, tipdoc, prefixdoc, seriadoc, nrdoc, datadoc, subunitatea, initializari) "
             "VALUES (6801, 3, 'NIR', 'A', 1, DATE '2024-01-10', 6801, 0), (6802, 3, 'NIR', 'A', 2, DATE "
             "'2024-01-11', 6801, 0), (6803, 3, 'NIR', 'A', 3, DATE '2024-01-12', 6801, 0), (6804, 3, 'NIR', 'A', 4, "
             "DATE '2024-01-13', 6801, 0), (6805, 1, 'FAC', '', 5, DATE '2024-01-14', 6801, 0)");
    }
    void TearDown() override
    {
        f.reset();
        while (ProiectSecDB)
            TQlvDBModule::ReleaseModule(ProiectSecDB);
        while (MacheteDB)
            TQlvDBModule::ReleaseModule(MacheteDB);
        CloseDrepturiUser();
        DocTests::TearDown();
    }

    // The dialog for a starting document, shown as its opener shows it (not modally, so the test drives it)
    TFrmDocAsoc &Deschide(int64_t cod, int64_t tip = 3)
    {
        f.reset();
    f.reset(new TFrmDocAsoc(nullptr));
        f->CodDoc = cod;
        f->TipDoc = tip;
        f->Show();
        h.ProcessMessages();
        return *f;
    }
    // The rows shown: "type:code" in grid order
    String Randuri()
    {
        String s;
        TDataSet *d = f->TDocs;
        for (d->First(); !d->Eof(); d->Next())
            s += (s.isEmpty() ? "" : ",") + d->FieldByName("TipDoc")->AsString() + ":" +
                 d->FieldByName("CodDoc")->AsString();
        return s;
    }
    String Stocate()
    {
        return Val("SELECT COALESCE(string_agg(coddoc || '>' || coddocasoc, ',' ORDER BY coddoc, coddocasoc), '') "
                   "FROM docasoc");
    }
    void Asociaza(int a, int b, const char *obs = " ")
    {
        Exec(QString("INSERT INTO docasoc (coddoc, tipdoc, coddocasoc, tipdocasoc, obs) VALUES (%1, 3, %2, 3, '%3')")
                 .arg(a)
                 .arg(b)
                 .arg(obs));
    }
    // The documents' search opens empty until filtered, or on the current document only: the user asks for all
    // its rows
    TDataSet *Toate(TQlvSForm &s, int64_t cod)
    {
        TDataSet *ds = s.Grid->GetTable();
        if (!ds->Locate(ds->Fields(0)->FieldName(), Variant(static_cast<long long>(cod)), {}))
        {
            // the user's "all rows" with an empty filter
            if (ProiectSecDB)
                ProiectSecDB->ViewMicDocLink->FiltruVid = true;
            bool sql = true;
            s.GridDoToate(sql, false);
            h.ProcessMessages();
            ds = s.Grid->GetTable();
        }
        return ds;
    }
    // The next search window: the row with the code is chosen (Enter); a window left open is cancelled
    void Alege(int64_t cod)
    {
        h.ExpectModal(
            [this, cod](TCustomForm &m)
            {
                auto *s = dynamic_cast<TQlvSForm *>(&m);
                ASSERT_NE(s, nullptr) << m.ClassName().toStdString();
                h.ProcessMessages();
                TDataSet *ds = Toate(*s, cod);
                ASSERT_TRUE(ds->Locate(ds->Fields(0)->FieldName(), Variant(static_cast<long long>(cod)), {})) << cod;
                h.Key(s->Grid, VK_RETURN);
                if (s->ModalResult() == mrNone)
                    s->SetModalResult(mrCancel);
            });
    }
    void Renunta()
    {
        h.ExpectModal([](TCustomForm &m) { m.SetModalResult(mrCancel); });
    }
    // "+": a type, then a document of it, then the type search cancelled
    void Adauga(int64_t tip, int64_t cod)
    {
        Alege(tip);
        Alege(cod);
        Renunta();
        h.Click(f->bAdd);
    }

    QTemporaryDir dir;
    std::unique_ptr<TFrmDocAsoc> f;
};

TEST_F(DocAsocDb, APairShowsOnBothSidesAndRemovingItFromTheSecondDeletesTheStoredRow)
{
    Asociaza(6801, 6802, " facturat");
    Deschide(6801);
    EXPECT_EQ(Randuri(), "3:6802");
    EXPECT_EQ(f->TDocs->FieldByName("Doc")->AsString(), "NIR A2/11.01.2024");
    EXPECT_EQ(f->TManevra->FieldByName("Doc")->AsString(), "NIR A1/10.01.2024");
    f.reset();

    Deschide(6802);
    EXPECT_EQ(Randuri(), "3:6801");
    EXPECT_EQ(f->TDocs->FieldByName("Obs")->AsString(), " facturat");
    h.Click(f->bDel);
    EXPECT_EQ(Randuri(), "") << "a removed row leaves the grid";
    EXPECT_EQ(Stocate(), "6801>6802") << "nothing is written before the save";
    EXPECT_TRUE(f->Salveaza());
    EXPECT_EQ(Stocate(), "");
    EXPECT_FALSE(f->AreModificari());
}

TEST_F(DocAsocDb, AddedDocumentsAreStoredAndAnUneditedObservationStaysTheSameFromSaveToSave)
{
    Deschide(0);
    h.Click(f->bDocP);
    EXPECT_EQ(h.ModalHistory().size(), 0u) << "no type yet: no search";
    f.reset();
    Deschide(6801);
    // another starting document chosen in the dialog (its search opens on the current one)
    Alege(6802);
    h.Click(f->bDocP);
    EXPECT_EQ(f->TManevra->FieldByName("CodDoc")->AsLargeInt(), 6802);
    Adauga(3, 6803);
    Adauga(1, 6805);
    EXPECT_EQ(Randuri(), "3:6803,1:6805");
    EXPECT_TRUE(f->AreModificari());
    EXPECT_TRUE(f->Salveaza());
    EXPECT_EQ(Val("SELECT string_agg(coddocasoc || ':' || tipdocasoc || '[' || obs || ']', ',' ORDER BY coddocasoc) "
                  "FROM docasoc WHERE coddoc = 6802 AND tipdoc = 3"),
              "6803:3[ ],6805:1[ ]");
    EXPECT_TRUE(f->Salveaza());
    f.reset();
    Deschide(6802);
    EXPECT_TRUE(f->Salveaza());
    EXPECT_EQ(Val("SELECT string_agg('[' || obs || ']', ',') FROM docasoc"), "[ ],[ ]");
}

TEST_F(DocAsocDb, AChangedDocumentReplacesTheStoredPair)
{
    Asociaza(6802, 6801); // stored the other way round
    Deschide(6801);
    Alege(6804);
    h.Click(f->gDocs); // the current row is the stored one
    f->gDocsEditButtonClick(f->gDocs);
    EXPECT_EQ(Randuri(), "3:6804");
    EXPECT_TRUE(f->Salveaza());
    EXPECT_EQ(Stocate(), "6801>6804");
}

TEST_F(DocAsocDb, OwnDocumentAndDocumentsAlreadyListedAreRefused)
{
    Asociaza(6801, 6802);
    Deschide(6801);
    // the documents' view row the user picks
    TMemTable ales;
    ales.FieldDefs().Add("CodDoc", ftLargeint);
    ales.FieldDefs().Add("TipDoc", ftLargeint);
    ales.CreateDataSet();
    const struct
    {
        int64_t cod, tip;
        bool refuzat;
        const char *mesaj;
    } cases[] = {
        {6801, 3, true, "Nu poti selecta acelasi document de plecare !``"},
        {6802, 3, true, "Document duplicat !``"},
        {6802, 1, false, ""}, // same code, another type
        {6803, 3, false, ""},
    };
    for (const auto &c : cases)
    {
        ales.EmptyDataSet();
        ales.Append();
        ales.FieldByName("CodDoc")->SetAsLargeInt(c.cod);
        ales.FieldByName("TipDoc")->SetAsLargeInt(c.tip);
        ales.Post();
        Mesaj m;
        if (c.refuzat)
            ExpectMessage(m);
        bool poate = true;
        QChar key(13);
        f->ChooseDoc(key, &ales, poate);
        EXPECT_EQ(poate, !c.refuzat) << c.cod << ":" << c.tip;
        EXPECT_EQ(Shown(m.text), c.refuzat ? Shown(c.mesaj) : String()) << c.cod << ":" << c.tip;
    }
    EXPECT_EQ(Randuri(), "3:6802") << "a refused choice changes nothing";
    // rows given only a type are dropped at the save
    Alege(3);
    Renunta();
    Renunta();
    h.Click(f->bAdd);
    EXPECT_EQ(Randuri(), "3:6802,3:0");
    EXPECT_TRUE(f->Salveaza());
    EXPECT_EQ(Randuri(), "3:6802");
    EXPECT_EQ(Stocate(), "6801>6802");
}

TEST_F(DocAsocDb, SavingWithoutAStartingDocumentWritesNothing)
{
    Deschide(0);
    f->TDocs->Append();
    f->TDocs->FieldByName("Ok")->SetAsInteger(0);
    f->TDocs->FieldByName("TipDoc")->SetAsLargeInt(3);
    f->TDocs->FieldByName("CodDoc")->SetAsLargeInt(6802);
    f->TDocs->Post();
    Mesaj m;
    ExpectMessage(m);
    h.Click(f->bOk);
    EXPECT_EQ(Shown(m.text), Shown("Selecteaza documentul de asociere !``"));
    EXPECT_EQ(Stocate(), "");
    EXPECT_EQ(f->ModalResult(), mrNone);
}

TEST_F(DocAsocDb, ARowNamingALaterChosenStartingDocumentIsDroppedAndDuplicatesKeepOne)
{
    Deschide(6801);
    // the starting document changed in the dialog: 6803; its own rows are reloaded
    Alege(6803);
    h.Click(f->bDocP);
    EXPECT_EQ(f->TManevra->FieldByName("CodDoc")->AsLargeInt(), 6803);
    EXPECT_EQ(f->bDocP->Caption(), "NIR A3/12.01.2024");
    // the choice check knows only the document the dialog was opened for: the new start gets through
    Adauga(3, 6803);
    Adauga(3, 6804);
    // a second row of the same document (the choice check refuses it; a stale row can still bring it)
    f->TDocs->Append();
    f->TDocs->FieldByName("Ok")->SetAsInteger(0);
    f->TDocs->FieldByName("TipDoc")->SetAsLargeInt(3);
    f->TDocs->FieldByName("CodDoc")->SetAsLargeInt(6804);
    f->TDocs->Post();
    EXPECT_EQ(Randuri(), "3:6803,3:6804,3:6804");
    EXPECT_TRUE(f->Salveaza());
    EXPECT_EQ(Randuri(), "3:6804");
    EXPECT_EQ(Stocate(), "6803>6804") << "no self-association, the duplicate stored once";
}

TEST_F(DocAsocDb, ClosingWithChangesAsksAndStaysOnNo)
{
    Asociaza(6801, 6802);
    String intrebare;
    int intrebari = 0;
    auto raspunde = [&](bool Da)
    {
        h.ExpectModal(
            [&, Da](TCustomForm &q)
            {
                intrebare = dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption();
                ++intrebari;
                q.SetModalResult(Da ? mrYes : mrNo);
            });
    };
    Deschide(6801);
    bool poate = true;
    f->FormCloseQuery(f.get(), poate);
    EXPECT_TRUE(poate) << "nothing changed: no question";
    EXPECT_EQ(intrebari, 0);
    h.Click(f->bDel);
    raspunde(false);
    f->FormCloseQuery(f.get(), poate);
    EXPECT_FALSE(poate) << "No keeps the dialog open";
    EXPECT_EQ(Shown(intrebare), Shown("Obiectul a fost modificat !#Renunti la modificarile facute ?"));
    EXPECT_EQ(Randuri(), "") << "the filter is back on after the question";

    // shown as its openers show it: Iesire with Yes leaves without writing
    f.reset();
    f.reset(new TFrmDocAsoc(nullptr));
    f->CodDoc = 6801;
    f->TipDoc = 3;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &d = dynamic_cast<TFrmDocAsoc &>(m);
            h.Click(d.bDel);
            raspunde(true);
            h.Click(d.BIesire);
        });
    EXPECT_EQ(f->ShowModal(), mrCancel);
    EXPECT_EQ(intrebari, 2);
    EXPECT_EQ(Stocate(), "6801>6802") << "leaving drops the removal";

    // saved: OK closes without a question
    f.reset();
    f.reset(new TFrmDocAsoc(nullptr));
    f->CodDoc = 6801;
    f->TipDoc = 3;
    h.ExpectModal(
        [&](TCustomForm &m)
        {
            auto &d = dynamic_cast<TFrmDocAsoc &>(m);
            h.Click(d.bDel);
            h.Click(d.bOk);
        });
    EXPECT_EQ(f->ShowModal(), mrOk);
    EXPECT_EQ(intrebari, 2);
    EXPECT_EQ(Stocate(), "");
}
} // namespace

// An observation reaches the stored pair as typed, its quotes and all, on the first save and on a change
TEST_F(DocAsocDb, AnObservationWithQuotesIsStoredAsTyped)
{
    Deschide(6801);
    Alege(6802);
    h.Click(f->bDocP);
    Adauga(3, 6803);
    f->TDocs->Edit();
    f->TDocs->FieldByName("Obs")->SetAsString("livrat 'partial'");
    f->TDocs->Post();
    EXPECT_TRUE(f->Salveaza());
    EXPECT_EQ(Val("SELECT obs FROM docasoc WHERE coddoc = 6802 AND coddocasoc = 6803"), " livrat 'partial'");
    f->TDocs->First();
    f->TDocs->Edit();
    f->TDocs->FieldByName("Obs")->SetAsString("d'or'; DELETE FROM docasoc; --");
    f->TDocs->FieldByName("Ok")->SetAsInteger(1);
    f->TDocs->Post();
    EXPECT_TRUE(f->Salveaza());
    EXPECT_EQ(Val("SELECT obs FROM docasoc WHERE coddoc = 6802 AND coddocasoc = 6803"), "d'or'; DELETE FROM docasoc; --");
}
