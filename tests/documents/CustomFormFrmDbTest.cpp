// The edit form of user-defined document types over the sandbox, opened through the type's view: the frame a
// document shows (picture), what a plain record or a master without state columns leaves hidden, the master's
// formula total following its lines while they are typed, lines added and deleted by the form's buttons, the
// printout through the print dialog and the state strip of a cancelled document.
#include "documents/CarneteDoc.h"
#include "documents/CfgTableEdit.h"
#include "documents/CustomFormFrm.h"
#include "documents/DocAsocFrm.h"
#include "documents/NCustomFormDB.h"
#include "documents/QlvDBDocObj.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/utils/ATableView.h"
#include "framework/utils/FrameworkHooks.h"
#include "lists/Lista.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Printers.h"
#include "printing/MPrintDialog.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <memory>

// Each test stores its rows with SQL and opens the real edit form through the module's view; since
// the form is modal, its checks run in a callback registered beforehand. Deschide holds that
// sequence: load the type, allocate the shared CustomFormDB, open the view, show the form, cancel
// any pending edit, then free the view and the module. Inside the callback the tests work on the
// form's controls and on the module's working tables. What was saved is queried after the form has
// closed. The last test instead opens its document from a lookup source that has a module of its
// own.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;
using doctests::Shown;

// Sets up three document types and a main form for the modal forms to open over. Document stores a
// record and Deschide opens it; T() and Total() are valid only while Deschide has the module
// allocated.
class CustomFormFrm : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        // Points the application's data folder at a temporary directory, which QTemporaryDir
        // removes when the fixture is destroyed.
        Qlv_ApplicationDataPath = dir.path() + "/";
        firma = Val("SELECT codfirma FROM qlvadmin.firma WHERE upper(skemafirma) = 'DEMO'").toLongLong();
        a->VS.g_FirmaCurenta = firma;
        oldSub = g_SubunitateDoc;
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (2792, 'Atelier') ON CONFLICT DO NOTHING");
        a->VS.g_Subunitate = 2792;
        g_SubunitateDoc = 2792;
        Exec("SELECT pkg_globals_setsubunitate(2792)");
        QLVDB_UserCode = 0; // every right
        InstallFrameworkHooks();
        QlvSearchFormsInstall();
        Superuser("CREATE TABLE demo.cffrm (codcffrm numeric PRIMARY KEY, legatura numeric, subunitatea numeric, "
                  "carnetdoc numeric, seriadoc varchar(10), nrdoc numeric, an numeric, luna numeric, userid numeric, "
                  "datadoc date, operat numeric, blocat numeric, anulat numeric, datacreare timestamp, "
                  "isdocument numeric, cucarnet numeric, codcarnet numeric, total numeric(15,2))");
        // The parent key is the second column; a test reads it as Fields(1) to see that a new line
        // belongs to its document.
        Superuser("CREATE TABLE demo.cffrm1 (codcffrm1 numeric PRIMARY KEY, codcffrm numeric, qty numeric(15,3), "
                  "price numeric(15,2))");
        Superuser("CREATE TABLE demo.cffrm3 (codcffrm3 numeric PRIMARY KEY, codcffrm1 numeric, lot varchar(20))");
        // a master with no state columns
        Superuser("CREATE TABLE demo.cfnota (codcfnota numeric PRIMARY KEY, legatura numeric, nrdoc numeric, "
                  "datadoc date, text varchar(40))");
        for (const char *t : {"cffrm", "cffrm1", "cffrm3", "cfnota"})
        {
            Superuser(QString("CREATE SEQUENCE demo.seq_%1_cod%1 START 100").arg(t));
            Superuser(QString("GRANT SELECT, INSERT, UPDATE, DELETE ON demo.%1 TO qlv_users").arg(t));
            Superuser(QString("GRANT USAGE, SELECT, UPDATE ON SEQUENCE demo.seq_%1_cod%1 TO qlv_users").arg(t));
        }
        // 1279 is numbered from a book and has details 1 and 3 plus the list 6279 for printing.
        // 1280 and 1281 share the table CFNOTA and differ in the isdocument mark, 2 against 0, so
        // what their forms show differently comes from the template.
        Superuser(
            QString("INSERT INTO qlvadmin.maketeproprii (iddocument, codmaketeproprii, caption, tblmaster, "
                    "codfirma, tbldetail1, tblmaster1, tbldetail2, tblmaster2, tbldetail3, tblmaster3, isdocument, "
                    "cucarnet, denumire, idlista) VALUES "
                    "(1279, 279, 'Fisa de lucru', 'CFFRM', %1, 'CFFRM1', 'CFFRM', '', '', 'CFFRM3', 'CFFRM1', 2, 2, "
                    "'FISA', 6279), "
                    "(1280, 280, 'Note', 'CFNOTA', %1, '', '', '', '', '', '', 2, 0, 'NOTA', 0), "
                    "(1281, 281, 'Registru', 'CFNOTA', %1, '', '', '', '', '', '', 0, 0, 'REG', 0)")
                .arg(firma));
        Exec("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (2791, 'CFFRM')");
        // The total of a document is the sum of QTY times PRICE over its lines.
        Exec("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, tipfiltruafis, filtruafis, "
             "indexlocal) VALUES (279101, 2791, 'TOTAL', 'Total', 'N', 1, '[CFFRM1.QTY] * [CFFRM1.PRICE]', 1)");
        // Numbers 1 to 50 in series FL, tied to type 1279 by the doclink row; the first new
        // document is therefore number 1.
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (2791, 'FL', 'Fise', 'FL', 1, 50, 0, 2792)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (2791, 2791, 1279)");
        Exec(
            "INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 2791, 1, 50)");
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1200, 800);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        // The application lets go of the main form before it is deleted, so it never points to a
        // freed form.
        Application->SetMainForm(nullptr);
        delete main;
        // Deschide releases the module itself; this clears one left allocated when a failed
        // assertion ended it early.
        while (CustomFormDB)
            TQlvDBModule::ReleaseModule(CustomFormDB);
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // A stored document of the numbered type with one line (QTY 2 at 10) and a row under it.
    void Document(int64_t cod, int nrdoc, int anulat)
    {
        // OPERAT is the opposite of ANULAT here: a cancelled document is stored with 0 and 1, any
        // other with 1 and 0. The total 20 already matches its one line, 2 at 10, so later changes
        // start from a true figure.
        Exec(QString("INSERT INTO cffrm (codcffrm, subunitatea, nrdoc, seriadoc, carnetdoc, codcarnet, isdocument, "
                     "cucarnet, datadoc, operat, blocat, anulat, total) VALUES (%1, 2792, %2, 'FL', 2791, 2791, 2, 2, "
                     "'2024-01-10', %3, 0, %4, 20)")
                 .arg(cod)
                 .arg(nrdoc)
                 .arg(anulat ? 0 : 1)
                 .arg(anulat));
        Exec(QString("INSERT INTO cffrm1 (codcffrm1, codcffrm, qty, price) VALUES (%1, %2, 2, 10)")
                 .arg(cod * 10)
                 .arg(cod));
        Exec(QString("INSERT INTO cffrm3 (codcffrm3, codcffrm1, lot) VALUES (%1, %2, 'L')")
                 .arg(cod * 100)
                 .arg(cod * 10));
    }
    // The document of type tip with the key cod in its form (a new one when cod is 0); the answer runs inside.
    void Deschide(int32_t tip, int64_t cod, const std::function<void(TFrmCustomForm &)> &answer)
    {
        bool seen = false;
        // Registered before the form is opened, because EditOneRecord and AddOneRecord do not
        // return until the form closes.
        h.ExpectModal(
            [&](TCustomForm &m)
            {
                seen = true;
                auto *f = dynamic_cast<TFrmCustomForm *>(&m);
                // A message may come up in place of the form. Its text is reported and the box
                // closed, so the test fails with the reason.
                if (auto *msg = dynamic_cast<TMessageForm *>(&m))
                {
                    ADD_FAILURE() << msg->MsgLAbel->Caption().toStdString();
                    h.Click(msg->BtnOk);
                    return;
                }
                ASSERT_NE(f, nullptr);
                h.ProcessMessages();
                answer(*f);
                // An edit the answer left open is given up, so the form closes with nothing
                // pending.
                if (T()->NetState() == dsNetInsert || T()->NetState() == dsNetEdit)
                    T()->NetCancel();
                m.SetModalResult(mrCancel);
            });
        // The type's variables are loaded first, since the module and its views are built from
        // them.
        ASSERT_EQ(InitCustomVariables(tip), 1);
        TQlvDBModule::AllocModule(CustomFormDB, &TCustomFormDB::Make, a);
        std::unique_ptr<TDataSet> view(CustomFormDB->ViewMare->GetView(tip));
        // the search window's filter: every stored record
        if (auto *v = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(view.get()))
            v->SetSimpleSQLFilter("1=1");
        view->Open();
        if (cod)
            CustomFormDB->ViewMare->EditOneRecord(tip, nullptr, 0, cod, false, false, nullptr);
        else
            CustomFormDB->ViewMare->AddOneRecord(tip, nullptr, false, nullptr);
        // Without this a form that never opened would pass unnoticed, as the checks in the answer
        // would simply not run.
        EXPECT_TRUE(seen);
        // The view came from the module's ViewMare, so it is freed before the module. Left to the
        // unique_ptr it would go only at the end of the function, after the release.
        view.reset();
        TQlvDBModule::ReleaseModule(CustomFormDB);
    }
    static TQlvDBMasterTable *T() { return CustomFormDB->CustomTbl; }
    // Read from the working table, so it shows the total while the document is still being edited.
    static double Total() { return T()->FieldByName("TOTAL")->AsFloat(); }
    // Compares the form with a stored picture and reports why they differ; pending messages are
    // handled first so that the form is fully painted.
    bool Golden(TCustomForm *f, const char *name)
    {
        h.ProcessMessages();
        String why;
        const bool ok = h.MatchGolden(h.Grab(f), String(TESTS_FIXTURES) + "/" + name, &why);
        EXPECT_TRUE(ok) << why.toStdString();
        return ok;
    }

    QTemporaryDir dir;
    int64_t firma = 0, oldSub = 0;
    // Deleted by TearDown.
    TForm *main = nullptr;
};

TEST_F(CustomFormFrm, AStoredDocumentOpensInTheFrameOfADocument)
{
    Document(601, 7, 0);
    Deschide(1279, 601,
             [&](TFrmCustomForm &f)
             {
                 EXPECT_EQ(f.Caption(), "Fisa de lucru");
                 EXPECT_TRUE(f.IsCustomForm);
                 // The array counts from 0, so index 2 is the pair of buttons for detail 3.
                 EXPECT_EQ(f.PanelAddDel[2], f.PAddDel3);
                 // the master and the two configured details are offered to the designer, detail 2 is not
                 ASSERT_EQ(f.DSDesignList.size(), 3u);
                 EXPECT_EQ(f.DSExtMaster->DataSet(), T());
                 EXPECT_EQ(f.DSExtDetail1->DataSet(), CustomFormDB->DetailTbl1);
                 // Detail 2 has a data source on the form but no table behind it, since the
                 // template leaves it empty.
                 EXPECT_EQ(f.DSExtDetail2->DataSet(), nullptr);
                 EXPECT_EQ(f.DSExtDetail3->DataSet(), CustomFormDB->DetailTbl3);
                 for (TControl *c : std::initializer_list<TControl *>{f.PDocBox, f.PNrDoc, f.BPrint, f.POpBloc,
                                                                      f.PRedCross, f.PStare, f.BCarnetDoc})
                     EXPECT_TRUE(c->Visible()) << c->Name().toStdString();
                 EXPECT_FALSE(f.PAddDel1->Visible()) << "the designer places the add/delete pairs";
                 // The print button carries the template's idlista in its Tag.
                 EXPECT_EQ(f.BPrint->Tag(), 6279);
                 EXPECT_EQ(f.RNrDoc->DataField().toUpper(), "NRDOC");
                 EXPECT_EQ(f.RNrDoc->Field()->AsInteger(), 7);
                 EXPECT_EQ(f.BCarnetDoc->LookupSource(), f.DCCarnetDoc);
                 EXPECT_EQ(f.DCCarnetDoc->DataSet(), CustomFormDB->Carnet->ViewCarnet());
                 ASSERT_NE(CustomFormDB->DocStatus, nullptr);
                 // Document stored OPERAT 1 for this record, and the strip shows it.
                 EXPECT_EQ(CustomFormDB->DocStatus->Stare, TQlvDocStatus::stOperat);
                 ASSERT_NE(CustomFormDB->DocStatus->NumeDocLabel, nullptr);
                 EXPECT_EQ(CustomFormDB->DocStatus->NumeDocLabel->Caption(), "FISA");
                 Golden(&f, "CustomFormFrm.png");
                 // the associated documents of this document, and the module's tables in the viewer
                 int64_t asocCod = 0, asocTip = 0;
                 // The values are copied out because the dialog is gone once the click returns.
                 // Inside this lambda, a is the dialog and hides the fixture's member of the same
                 // name. The cast to a reference throws if another form comes up.
                 h.ExpectModal(
                     [&](TCustomForm &m)
                     {
                         auto &a = dynamic_cast<TFrmDocAsoc &>(m);
                         asocCod = a.CodDoc;
                         asocTip = a.TipDoc;
                         m.SetModalResult(mrCancel);
                     });
                 h.Click(f.BAsoc);
                 EXPECT_EQ(asocCod, 601);
                 EXPECT_EQ(asocTip, 1279);
                 bool tabele = false;
                 // The same order again: the callback is registered, then the click opens the
                 // viewer.
                 h.ExpectModal(
                     [&](TCustomForm &m)
                     {
                         tabele = dynamic_cast<TFormViewTables *>(&m) != nullptr;
                         m.SetModalResult(mrCancel);
                     });
                 h.Click(f.BQuelvar);
                 EXPECT_TRUE(tabele);
             });
    // the book's chooser view outlives the form's connection to it
    EXPECT_EQ(CustomFormDB, nullptr);
}

TEST_F(CustomFormFrm, WhatAPlainRecordOrAMasterWithoutStateLeavesHidden)
{
    // docBox says whether the document box, the number, the print button and the state object are
    // expected; stare is the same for the state strip. Type 1280 is a document whose table has no
    // state columns, so it gets the first group without the strip, while 1281 gets neither.
    struct Caz
    {
        int32_t tip;
        bool docBox, stare;
        const char *caption;
    } const cazuri[] = {{1280, true, false, "Note"}, {1281, false, false, "Registru"}};
    for (const Caz &c : cazuri)
    {
        // Both types use the same table and the same key 11, so the row of the previous case is
        // removed first.
        Exec("DELETE FROM cfnota");
        Exec("INSERT INTO cfnota (codcfnota, nrdoc, text) VALUES (11, 3, 'x')");
        Deschide(c.tip, 11,
                 [&](TFrmCustomForm &f)
                 {
                     EXPECT_EQ(f.Caption(), c.caption);
                     EXPECT_EQ(f.PDocBox->Visible(), c.docBox) << c.tip;
                     EXPECT_EQ(f.PNrDoc->Visible(), c.docBox) << c.tip;
                     EXPECT_EQ(f.BPrint->Visible(), c.docBox) << c.tip;
                     EXPECT_EQ(f.PStare->Visible(), c.stare) << c.tip;
                     EXPECT_FALSE(f.BCarnetDoc->Visible()) << c.tip;
                     EXPECT_EQ(CustomFormDB->DocStatus != nullptr, c.docBox) << c.tip;
                     // Only the master is offered to the designer, as these types have no details.
                     EXPECT_EQ(f.DSDesignList.size(), 1u);
                     // DocStatus is null for the plain record, so it may be used only in this
                     // case.
                     if (c.docBox)
                     {
                         // the marks follow the navigator with the session's subunit: the master has none
                         CustomFormDB->DocStatus->SubunitateCaption.clear();
                         // The caption was emptied just before, so the text can only come from
                         // this call. CFNOTA has no subunit column, hence the name is that of the
                         // session's subunit 2792.
                         f.NavAfterOperation(f.Nav, nopNext);
                         EXPECT_EQ(CustomFormDB->DocStatus->SubunitateCaption, "Subunitate:Atelier");
                     }
                 });
    }
}

// The total is followed from 20 to 50 and then to 62, and the same figure must reach the stored
// row.
TEST_F(CustomFormFrm, TheTotalFollowsItsLinesAndTheButtonsAddAndDeleteLines)
{
    Document(602, 8, 0);
    Deschide(1279, 602,
             [&](TFrmCustomForm &f)
             {
                 TCustomFormDB *m = CustomFormDB;
                 // The master is put in edit first, since the formula writes into its TOTAL.
                 T()->NetEdit();
                 ASSERT_EQ(Total(), 20);
                 // QTY 2 -> 5 at 10: the master's total grows by 30
                 m->DetailTbl1->Edit();
                 // The total changes as soon as the field is set, before the line is posted: (5 -
                 // 2) * 10 is added to 20.
                 m->DetailTbl1->FieldByName("QTY")->SetAsFloat(5);
                 EXPECT_EQ(Total(), 50);
                 // a field no formula uses changes nothing
                 m->DetailTbl3->Edit();
                 m->DetailTbl3->FieldByName("LOT")->SetAsString("M");
                 EXPECT_EQ(Total(), 50);
                 // a new line through the form's button: its quantity, then its price
                 f.BAddClick(1);
                 EXPECT_EQ(m->DetailTbl1->State(), dsInsert);
                 EXPECT_EQ(m->DetailTbl1->Fields(1)->AsLargeInt(), 602);
                 m->DetailTbl1->FieldByName("QTY")->SetAsFloat(3);
                 EXPECT_EQ(Total(), 50) << "no price yet";
                 // With no price the quantity added nothing; now 3 * 4 = 12 brings the total from
                 // 50 to 62.
                 m->DetailTbl1->FieldByName("PRICE")->SetAsFloat(4);
                 EXPECT_EQ(Total(), 62);
                 // Adding while a line is still in insert posts that line first, so the count of 2
                 // is the original line and the one at 3 x 4.
                 f.BAddClick(1);
                 EXPECT_EQ(m->DetailTbl1->State(), dsInsert);
                 EXPECT_EQ(m->DetailTbl1->RecordCount(), 2) << "the pending line was posted first";
                 // The current line is the empty one just added. It is posted and then deleted,
                 // which leaves the count as it was and adds nothing to the total.
                 f.BDelClick(1);
                 EXPECT_EQ(m->DetailTbl1->RecordCount(), 2) << "the empty line posted, then deleted";
                 // detail 2 is not configured: nothing; the rows under the first line go, then nothing happens
                 f.BDelClick(2);
                 // Detail 3 shows the rows of the current line, so the first line is made current
                 // again to reach its row.
                 m->DetailTbl1->First();
                 ASSERT_EQ(m->DetailTbl3->RecordCount(), 1);
                 f.BDelClick(3);
                 // The second call finds no row and must leave the table empty without an error.
                 f.BDelClick(3);
                 EXPECT_TRUE(m->DetailTbl3->IsEmpty());
                 T()->NetPost();
             });
    // Ordered by quantity, so the line added last comes first: 3 at 4, then 5 at 10.
    EXPECT_EQ(Val("SELECT string_agg(qty::numeric(5,0) || 'x' || price::numeric(5,0), ' ' ORDER BY qty) FROM cffrm1 "
                  "WHERE codcffrm = 602"),
              "3x4 5x10");
    EXPECT_EQ(Val("SELECT total::numeric(5,0) FROM cffrm WHERE codcffrm = 602"), "62");
    // 6020 is the key Document gave to the first line, 602 * 10.
    EXPECT_EQ(Val("SELECT count(*) FROM cffrm3 WHERE codcffrm1 = 6020"), "0");
}

TEST_F(CustomFormFrm, ANewDocumentTypedInTheFormIsNumberedAndTotalled)
{
    platform::SetClockOverride(true, EncodeDate(2024, 1, 15));
    // A key of 0 makes Deschide add a record instead of opening one.
    Deschide(1279, 0,
             [&](TFrmCustomForm &f)
             {
                 TCustomFormDB *m = CustomFormDB;
                 ASSERT_EQ(T()->NetState(), dsNetInsert);
                 EXPECT_EQ(f.RNrDoc->Field()->AsInteger(), 1);
                 // The record was not added with the navigator, so its handler is called directly
                 // to bring the state strip up to date.
                 f.NavAfterOperation(f.Nav, nopAppend);
                 EXPECT_EQ(m->DocStatus->Stare, TQlvDocStatus::stOperat) << "a new document is operated";
                 EXPECT_TRUE(f.ChkAnulat->Enabled());
                 f.BAddClick(1);
                 // Price first and quantity second, the reverse of the test above: the total stays
                 // empty of value until both are known, then becomes 2 * 10.
                 m->DetailTbl1->FieldByName("PRICE")->SetAsFloat(10);
                 m->DetailTbl1->FieldByName("QTY")->SetAsFloat(2);
                 EXPECT_EQ(Total(), 20);
                 // The line is still in insert here; posting the master has to store it too, as
                 // the count below proves.
                 T()->NetPost();
             });
    // This fixture's own TearDown does not touch the clock, so it is put back here.
    platform::SetClockOverride(false);
    EXPECT_EQ(Val("SELECT d.nrdoc || ' ' || d.total::numeric(5,0) || ' ' || count(l.*) FROM cffrm d "
                  "JOIN cffrm1 l ON l.codcffrm = d.codcffrm GROUP BY d.nrdoc, d.total"),
              "1 20 1");
}

TEST_F(CustomFormFrm, ThePrintButtonRunsTheTemplatesListThroughThePrintDialog)
{
    QTemporaryDir pdf;
    // A printer that writes to a file in the temporary directory, so the test needs no real one.
    TPrinter::DeclareFilePrinter("PDF", pdf.filePath("fisa.pdf"));
    // The listid must equal the idlista of type 1279, which is how the button finds the list.
    Superuser("INSERT INTO qlvadmin.lists (listid, listver, codset, denumire, name, name1, fixedcols, isdocument, "
              "packetrecords, listheader, pageheader, pagefooter, listfooter, headerdoch, pflast, lfbreak, leftmargin, "
              "rightmargin, topmargin, bottommargin, copies, papersize, papertray, portret, filteractive, filterwarn, "
              "centralizat, condensed, eightlines, quality, pivot, grafic, storedprocname) VALUES (6279, 0, 0, "
              "'Fisa', 'Fisa', 'Sheet', 0, 1, 0, '', '', '', '', 0, 1, 0, 10, 10, 10, 10, 0, 0, 0, 1, 0, 0, 0, 0, 6, "
              "0, 0, 0, 'PKG_LIST_BASE_CUSTOM.PROCESSLIST')");
    // The list has a single column, CUST_LISTID, so the text gathered from its rows is just the id
    // the list ran with.
    Superuser("INSERT INTO qlvadmin.listcols (codlistcols, listid, listver, fieldnr, styles, pivot, visible, soldcol, "
              "fieldname, total, separator, alignment, color, decimalplaces, width, rightline, bottomline, fontname, "
              "fontstyle, fontsize, fontcolor, numericfield, calculata, display, fieldsize, fieldtype) VALUES "
              "(nextval('qlvadmin.seq_listcols_codlistcols'), 6279, 0, 0, 0, 0, true, 0, 'CUST_LISTID', 'F', false, 0, "
              "16777215, 0, 60, 1, 1, 'Arial', 0, 8, 0, true, false, 'Id Lista', 0, 1)");
    Document(603, 9, 0);
    int tiparit = 0;
    String lista, nume;
    // Takes the place of the printing and gathers what would have been printed. The hook is static
    // and captures locals of this test, so it has to be cleared before they go out of scope.
    TMPrintDialog::OnPrint = [&](TMPrintDialog &d, bool)
    {
        ++tiparit;
        TDataSet *r = d.Lista()->FDataSet;
        // Rows whose NrCrt is not above zero are skipped, so only the numbered ones add to the
        // text.
        for (r->First(); !r->Eof(); r->Next())
            if (r->FieldByName("NrCrt")->AsInteger() > 0)
                lista += r->FieldByName("CUST_LISTID")->AsString();
        return true;
    };
    Deschide(1279, 603,
             [&](TFrmCustomForm &f)
             {
                 h.ExpectModal(
                     [&](TCustomForm &m)
                     {
                         auto *d = dynamic_cast<TMPrintDialog *>(&m);
                         // A message box shown in place of the dialog is reported with its text; d
                         // is then null and the name is not read.
                         if (auto *msg = dynamic_cast<TMessageForm *>(&m))
                             ADD_FAILURE() << msg->MsgLAbel->Caption().toStdString();
                         if (d)
                             nume = d->DocPrint()->NumeLista;
                         // Accepting the dialog is what makes it print; the hook must then have
                         // run exactly once.
                         m.SetModalResult(mrOk);
                     });
                 h.Click(f.BPrint);
             });
    TMPrintDialog::OnPrint = nullptr;
    EXPECT_EQ(tiparit, 1);
    EXPECT_EQ(lista, "6279");
    // The printout takes the caption of the document type, not the list's own name Fisa.
    EXPECT_EQ(nume, "Fisa de lucru");
}

TEST_F(CustomFormFrm, TheStateStripOfACancelledDocumentRefusesChanges)
{
    // Stored with ANULAT 1, hence OPERAT 0.
    Document(604, 10, 1);
    Deschide(1279, 604,
             [&](TFrmCustomForm &f)
             {
                 TQlvDocStatus *s = CustomFormDB->DocStatus;
                 ASSERT_NE(s, nullptr);
                 EXPECT_EQ(s->TipDoc, 1279);
                 EXPECT_EQ(s->Kind, dkCustomForm);
                 EXPECT_EQ(s->bAnulat, f.ChkAnulat);
                 EXPECT_EQ(s->Stare, TQlvDocStatus::stAnulat);
                 // A cancelled document locks all three marks, the cancel mark included, so it
                 // cannot be brought back from here.
                 for (TQlvDBActiveCheckBox *c : {f.ChkOperat, f.ChkBlocat, f.ChkAnulat})
                     EXPECT_FALSE(c->Enabled()) << c->Name().toStdString();
                 // still so after the navigator's cancel, and the document cannot be deleted
                 T()->NetEdit();
                 T()->NetCancel();
                 // The cancel was made on the table, so the navigator's handler is called by hand;
                 // it must work out the same state again and not enable the marks.
                 f.NavAfterOperation(f.Nav, nopCancel);
                 EXPECT_EQ(s->Stare, TQlvDocStatus::stAnulat);
                 EXPECT_FALSE(f.ChkAnulat->Enabled());
                 Mesaj refuz;
                 ExpectMessage(refuz);
                 // Called directly, the check answers false after showing its message, and the
                 // record is still there when the form has closed.
                 EXPECT_FALSE(CanDeleteDoc(1279, T()));
                 EXPECT_EQ(refuz.text, Shown("Document ANULAT. Nu poti sterge!##"));
             });
    EXPECT_EQ(Val("SELECT count(*) FROM cffrm WHERE codcffrm = 604"), "1");
}
} // namespace

namespace
{
// Covers the sources made on demand for lookups: one for each type, with its own module, view and
// edit form.
TEST_F(CustomFormFrm, ATypesLookupSourceHasItsOwnModuleAndOnlyPlainLookupColumns)
{
    Document(605, 11, 0);
    TDesignDBDataConnections surse;
    // The list is split at semicolons and its names are trimmed; the empty item and the expression
    // in brackets are dropped. What remains is expected below as ,NRDOC,TOTAL,DATADOC, where the
    // leading comma lets it follow other columns.
    ncustomform::Qlv_LookupCols = "NRDOC; TOTAL;;(SELECT 1) X;DATADOC";
    TQlvDBDataConnection *dc = surse.GetDCCustom(1279);
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->Name(), "DcCust_1279");
    EXPECT_EQ(surse.GetDCCustom(1279), dc) << "one source per type";
    ASSERT_NE(dc->DataSet(), nullptr);
    ASSERT_NE(dc->Props(), nullptr);
    TQlvDBDataViewInfo *v = dc->Props()->Info();
    EXPECT_EQ(v->Caption(), "Fisa de lucru");
    EXPECT_EQ(v->LookupCols, ",NRDOC,TOTAL,DATADOC");
    EXPECT_EQ(v->PermissionName, "MAKETE_1279");
    EXPECT_TRUE(bool(v->EditClass()));
    auto *m = dynamic_cast<TCustomFormDB *>(dc->Module());
    ASSERT_NE(m, nullptr);
    EXPECT_NE(m, CustomFormDB) << "an instance of its own";
    // The name carries the type number and the view, which tells this instance from the shared
    // module.
    EXPECT_EQ(m->Name(), "CustomFormDB_1279_ViewMic");
    // As in Deschide, the filter lets every stored record through before the view is opened.
    if (auto *f = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(dc->DataSet()))
        f->SetSimpleSQLFilter("1=1");
    dc->DataSet()->Open();
    ASSERT_TRUE(dc->DataSet()->Locate("CODCFFRM", Variant(605LL), {}));
    EXPECT_EQ(dc->DataSet()->FieldByName("NRDOC")->AsInteger(), 11);
    // the document opened from the lookup works on the lookup's module, not on the shared one
    TCustomFormDB *legat = nullptr;
    // The module is noted while the form is open and compared after it has closed, when the form
    // can no longer be asked.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &c = dynamic_cast<TFrmCustomForm &>(f);
            legat = c.Modul();
            EXPECT_EQ(c.DSExtMaster->DataSet(), m->CustomTbl);
            EXPECT_EQ(c.RNrDoc->Field()->AsInteger(), 11);
            f.SetModalResult(mrCancel);
        });
    v->EditOneRecord(1279, nullptr, 0, 605, false, false, nullptr);
    EXPECT_EQ(legat, m);
    // a type the firm does not have: a source without a view
    EXPECT_EQ(surse.GetDCCustom(9999)->DataSet(), nullptr);
    // From here on dc, v and m point to freed objects, so every check on them has to come before
    // this call.
    surse.ResetCFGTable(); // frees the sources, their views and the module
}
} // namespace
