// The transfer window's commands over the sandbox through the headless driver: the printed note, its delivery
// and receipts through the print dialog on a file printer (list ids, watermarks, the printed mark), and the new
// prices of a price-change note written into the price table.
#include "documents/transfers/TransferFrm.h"

#include "tests/documents/transfers/TransferFrmFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/inputs/IntrariCols.h"
#include "documents/linesources/SelAvizCmd.h"
#include "documents/transfers/ListTransfDoc.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrmTools.h"
#include "session/cContCon.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBSQLTable.h"
#include "lists/Lista.h"
#include "lists/ListaColumns.h"
#include "lists/QlvDocLst.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/Printers.h"
#include "printing/MPrintDialog.h"
#include "PrintQueue.h"


#include <algorithm>
#include <map>

#include <memory>
#include <vector>

// The tests drive a real transfer window and check it from three sides: the tables of TransfDB,
// the text of the jobs that reached the print queue, and the rows left in the database. Answers to
// modal windows are queued before the click that opens them, and PendingExpectations at zero then
// shows that each one was used. Stored notes and their child rows are written with SQL, and the
// window's header is given the same key so that both sides speak of one document. Tests that loop
// over cases in fresh windows drop the window, cancel the header and release the module in that
// order, so a case does not inherit the previous one's data.
FORMS_TEST_ENVIRONMENT;

namespace
{
using transfertests::TransferFrmDb;

// Adds to the base fixture what printing needs: a private rights table, the two firm constants
// that steer printing, two stored notes, and helpers that answer the print dialog and read back
// what was printed.
class TransferFrmComenziDb : public TransferFrmDb
{
protected:
    // The rights table is filled and indexed before DrepturiAccess points to it, and
    // ResetStandardOrBlind follows the switch, as it follows each change of rights or user in this
    // fixture's tests. The base set-up goes first because the constants and inserts below rely on
    // it.
    void SetUp() override
    {
        TransferFrmDb::SetUp();
        drepturi = std::make_unique<TMemTable>();
        drepturi->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        drepturi->FieldDefs().Add("ACCES", ftInteger);
        drepturi->CreateDataSet();
        drepturi->AppendRecord({String("BLIND"), 1});
        drepturi->SetIndexFieldNames("CODEXTERNFUNCTIE");
        // DrepturiAccess is a global pointer, so the earlier table is remembered here and put back
        // in TearDown. Otherwise the global would outlive the table owned by this fixture.
        vechi = DrepturiAccess;
        DrepturiAccess = drepturi.get();
        ResetStandardOrBlind();
        // Both constants start at "0", so a test that does not care about them gets one print per
        // click and no "Neoperat" watermark. Tests that do care write again under the same codes,
        // 93101 and 93102.
        for (auto [cod, simbol] : {std::pair{93101, "ListDL"}, std::pair{93102, "PrintNeoperat"}})
            Constanta(cod, simbol, "0");
        TPrinter::ClearFilePrinters();
        // Note 8801 is of kind 12 and 8802 of kind 13. Both start with listat 0, so a later "1"
        // can only come from the print, and each gets exactly one line below, which is the "1"
        // expected as the row count in the print dialog.
        Exec("INSERT INTO transf (codtransf, tipdoc, nrdoc, datadoc, listat, subunitatea) VALUES "
             "(8801, 12, 5, DATE '2024-01-12', 0, 2), (8802, 13, 6, DATE '2024-01-12', 0, 2)");
        Exec("INSERT INTO transf1 (codtransf1, codtransf, codobiect, cant, pret) VALUES (88011, 8801, 1, 3, 2), "
             "(88021, 8802, 1, 4, 5)");
    }
    // The base fixture closes down while the test's rights table is still installed. The global
    // pointer is restored after that, and the table itself is freed only when the fixture object
    // is destroyed, so DrepturiAccess does not point to freed memory at any step.
    void TearDown() override
    {
        TPrinter::ClearFilePrinters();
        TransferFrmDb::TearDown();
        DrepturiAccess = vechi;
        ResetStandardOrBlind();
    }
    std::unique_ptr<TMemTable> drepturi;
    TMemTable *vechi = nullptr;
    // what reached the machine's printer
    testsupport::PrintQueue coada;
    // The texts of the jobs printed since the last call, once Count of them have come
    std::vector<String> Pagini(size_t Count)
    {
        std::vector<String> texte;
        // Each entry is the text of a whole job, however many pages it has, so index 0 is the
        // first document printed and index 1 the second. Pagini(0) is used to show that nothing
        // was printed.
        for (const std::string &job : coada.Jobs(Count))
            texte.push_back(String::fromStdString(testsupport::PdfText(job)));
        return texte;
    }

    // Plain values copied while the dialog is open, so a test can check them after the dialog and
    // its list are gone.
    struct Tiparire
    {
        int64_t Lista;
        String Fundal;
        String Randuri; // rows of the working table while the dialog shows
    };
    std::vector<Tiparire> tiparite;
    // The next print dialog is confirmed; its list and watermark kept.
    void Tipareste()
    {
        // The lambda runs only when the dialog appears, so this must be called before the click.
        // Each call answers one dialog: a click that should print twice needs two calls.
        h.ExpectModal(
            [this](TCustomForm &m)
            {
                // The cast is to a reference, so any other window appearing here throws
                // std::bad_cast instead of being confirmed by mistake.
                auto &d = dynamic_cast<TMPrintDialog &>(m);
                // A dialog without a list is recorded with id 0. A list without a data set leaves
                // Randuri empty, which stays distinct from "0", a data set with no rows.
                tiparite.push_back(
                    {d.Lista() ? d.Lista()->FID : 0, d.WallPaper(),
                     d.Lista() && d.Lista()->FDataSet ? IntToStr(d.Lista()->FDataSet->RecordCount()) : String()});
                m.SetModalResult(mrOk);
            });
    }
    // A window on stored note Cod of type Tip
    void Nota(int32_t Tip, int64_t Cod)
    {
        // The window must exist before its header can be given the stored key. Only the key and
        // the subunit are set here; the stored number and date are not copied, and the checks on
        // listat read the database row of Cod, not the header.
        Fereastra(Tip);
        T()->Fields(fTRANSF_CodTransf)->SetAsLargeInt(Cod);
        T()->Fields(fTRANSF_Subunitatea)->SetAsLargeInt(2);
    }
};

TEST_F(TransferFrmComenziDb, TheNotePrintsOnItsListAndIsMarkedPrinted)
{
    struct Caz
    {
        int32_t Tip;
        int64_t Cod;
        int64_t Lista;
        const char *Titlu; // as pdftotext reads it: the "fi" of "Modificare" comes as one ligature
    };
    for (const Caz &c : {Caz{12, 8801, 79, "Transfer intre gestiuni"}, Caz{13, 8802, 87, "care de pret"}})
    {
        SCOPED_TRACE(c.Tip);
        // The records pile up across cases, so they are cleared for the size check below to count
        // this case's dialogs alone.
        tiparite.clear();
        Nota(c.Tip, c.Cod);
        Tipareste();
        f->BPrintTransfClick(f->BPrintTransf);
        EXPECT_EQ(h.PendingExpectations(), 0);
        ASSERT_EQ(tiparite.size(), 1u);
        EXPECT_EQ(tiparite[0].Lista, c.Lista);
        // the server wrote the note's one line for the document it was given
        EXPECT_EQ(tiparite[0].Randuri, "1");
        const std::vector<String> pagini = Pagini(1);
        ASSERT_EQ(pagini.size(), 1u);
        EXPECT_TRUE(pagini[0].contains(c.Titlu)) << pagini[0].toStdString();
        EXPECT_TRUE(pagini[0].contains("Paine 500g")) << pagini[0].toStdString();
        EXPECT_EQ(Val("SELECT listat FROM transf WHERE codtransf = " + IntToStr(c.Cod)), "1");
        // The window goes before the tables it shows: first the form, then the unsaved header,
        // then the module. The next call to Nota therefore starts with a module of its own.
        f.reset();
        T()->Cancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

TEST_F(TransferFrmComenziDb, APrintedNoteAsksAgainWithNoAndStopsOnNo)
{
    // The mark is set before the window opens, as if an earlier session had printed the note. Only
    // the question is answered, with No; no print dialog is queued because none may follow.
    Exec("UPDATE transf SET listat = 1 WHERE codtransf = 8801");
    Nota(12, 8801);
    Mesaj m;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &d = dynamic_cast<TMessageForm &>(form);
            m.text = d.MsgLAbel->Caption();
            form.SetModalResult(mrNo);
        });
    f->BPrintTransfClick(f->BPrintTransf);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_TRUE(m.text.contains("Acest document a fost deja listat la imprimanta !")) << m.text.toStdString();
    EXPECT_TRUE(tiparite.empty());
    EXPECT_TRUE(Pagini(0).empty());
}

TEST_F(TransferFrmComenziDb, AnETransportNoteWithoutUitAsksBeforePrinting)
{
    Nota(12, 8801);
    // The note is made an e-Transport one while its UIT stays unset, which is what brings up the
    // question. Answering No must leave both the print queue and the stored listat untouched.
    T()->Fields(fTRANSF_TipET)->SetAsInteger(1);
    Mesaj m;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &d = dynamic_cast<TMessageForm &>(form);
            m.text = d.MsgLAbel->Caption();
            form.SetModalResult(mrNo);
        });
    f->BPrintTransfClick(f->BPrintTransf);
    EXPECT_TRUE(m.text.contains("Listezi fara cod UIT?")) << m.text.toStdString();
    EXPECT_TRUE(tiparite.empty());
    EXPECT_TRUE(Pagini(0).empty());
    EXPECT_EQ(Val("SELECT listat FROM transf WHERE codtransf = 8801"), "0");
}

TEST_F(TransferFrmComenziDb, ListDLDecidesTheDeliveryPrintAfterTheNote)
{
    struct Caz
    {
        const char *ListDL;
        size_t Tiparite;
    };
    // 3: the common delivery list at once; 1: the unit choice (no unit here: nothing); 0 and 2: the note only
    for (const Caz &c : {Caz{"3", 2}, Caz{"1", 1}, Caz{"0", 1}, Caz{"2", 1}})
    {
        SCOPED_TRACE(c.ListDL);
        Constanta(93101, "ListDL", c.ListDL);
        // The previous case's print left listat at 1. Without this reset the window would first
        // ask about printing the note again, and no answer is queued for that question.
        Exec("UPDATE transf SET listat = 0");
        tiparite.clear();
        Nota(12, 8801);
        // One answer is queued for each expected print. With "3" the first serves the note and the
        // second list 84; a delivery list that failed to appear would leave an answer pending.
        for (size_t i = 0; i < c.Tiparite; ++i)
            Tipareste();
        f->BPrintTransfClick(f->BPrintTransf);
        EXPECT_EQ(h.PendingExpectations(), 0);
        ASSERT_EQ(tiparite.size(), c.Tiparite);
        const std::vector<String> pagini = Pagini(c.Tiparite);
        ASSERT_EQ(pagini.size(), c.Tiparite);
        EXPECT_TRUE(pagini[0].contains("Transfer intre gestiuni")) << pagini[0].toStdString();
        if (c.Tiparite == 2)
        {
            EXPECT_EQ(tiparite[1].Lista, 84);
            EXPECT_TRUE(pagini[1].contains("Dispozitie de livrare")) << pagini[1].toStdString();
        }
        // The flag must be down again after the click for every value of ListDL, including "3",
        // where the delivery list printed by itself.
        EXPECT_FALSE(f->ListDLAutomata);
        f.reset();
        T()->Cancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

TEST_F(TransferFrmComenziDb, TheOneReceiptPrintsWithoutAChooserAndItsWatermark)
{
    struct Caz
    {
        int Anulat, Operat;
        const char *PrintNeoperat;
        const char *Fundal;
    };
    // A cancelled note gets "Anulat". An unoperated one gets "Neoperat" only when the constant is
    // "1": the third case is unoperated with "0" and the fourth operated with "1", and both stay
    // without a watermark.
    for (const Caz &c : {Caz{1, 1, "0", "Anulat"}, Caz{0, 0, "1", "Neoperat"}, Caz{0, 0, "0", ""}, Caz{0, 1, "1", ""}})
    {
        SCOPED_TRACE(c.Fundal);
        Constanta(93102, "PrintNeoperat", c.PrintNeoperat);
        tiparite.clear();
        Nota(12, 8801);
        T()->Fields(fTRANSF_Anulat)->SetAsInteger(c.Anulat);
        T()->Fields(fTRANSF_Operat)->SetAsInteger(c.Operat);
        // This is the note's only receipt, so no chooser is expected and only the print dialog is
        // given an answer.
        Receptie(17921);
        Tipareste();
        f->BPrintReceptieClick(f->BPrintReceptie);
        EXPECT_EQ(h.PendingExpectations(), 0);
        ASSERT_EQ(tiparite.size(), 1u);
        EXPECT_EQ(tiparite[0].Lista, 169);
        EXPECT_EQ(tiparite[0].Fundal, String(c.Fundal));
        // the watermark on the page
        const std::vector<String> pagini = Pagini(1);
        ASSERT_EQ(pagini.size(), 1u);
        EXPECT_TRUE(pagini[0].contains("Nota de receptie - transfer")) << pagini[0].toStdString();
        // Both words are checked in each case, so a page with the wrong watermark fails as well as
        // one with a missing watermark. For the empty case neither word may appear.
        for (const char *fundal : {"Anulat", "Neoperat"})
            EXPECT_EQ(pagini[0].contains(fundal), String(c.Fundal) == fundal) << fundal << pagini[0].toStdString();
        // a receipt print does not mark the note
        EXPECT_EQ(Val("SELECT listat FROM transf WHERE codtransf = 8801"), "0");
        f.reset();
        T()->Cancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

TEST_F(TransferFrmComenziDb, TheSetParamsCallGetsTheNoteAndUnitAsNumbers)
{
    Nota(12, 8801);
    // the print command puts the chosen version on its button first
    f->BPrintLivrare->SetTag(PackListTag(84, 0));
    TListLivrTransf l(8801, -1, f->BPrintLivrare, 12, true);
    l.SetParamsOnServer();
    // In PostgreSQL current_setting reads the values of its own session, so this query has to run
    // on the connection that SetParamsOnServer used. The text "8801/-1" also shows that both
    // numbers arrive whole, the negative unit included.
    EXPECT_EQ(Val("SELECT current_setting('PKG_LIST_BASE_LIVRTRANSF.CODTRANSF') || '/' || "
                  "current_setting('PKG_LIST_BASE_LIVRTRANSF.CODGEST')"),
              "8801/-1");
    EXPECT_EQ(TListTransfDoc::ListId(13), 87);
    EXPECT_EQ(TListTransfDoc::ListId(12), 79);
}

// Prepares a price-change note, 8803, with two receipts in units that lead to different price
// categories, so that one call of DoPretNouInNart can be checked against three price rows.
class TransferFrmPreturiDb : public TransferFrmComenziDb
{
protected:
    void SetUp() override
    {
        TransferFrmComenziDb::SetUp();
        Exec("INSERT INTO transf (codtransf, tipdoc, nrdoc, subunitatea, tipmodifpret) VALUES (8803, 13, 7, 2, 0)");
        // Category 7901 is of kind 1, whose price includes VAT, and 7902 of kind 2, whose price
        // does not. 7903 is also of kind 1, but its price row below carries a percentage of 20.
        Exec("INSERT INTO ncatpret (codcatpret, tip, denumire) VALUES (7901, 1, 'Cu TVA'), (7902, 2, 'Fara TVA'), "
             "(7903, 1, 'Procent')");
        // Unit 7950 has no category and so falls back to the default one, the price row with
        // implicit 1, which is 7901. Unit 7951 names 7902 itself.
        Exec("INSERT INTO ngest (codgest, den_gest, codcatpret, codsubunit) VALUES (7950, 'Fara categorie', NULL, 2), "
             "(7951, 'Categorie 2', 7902, 2)");
        // Each price starts at 1, a value that none of the expected results has, so "1.0000" after
        // the call means the row was not touched.
        Exec("INSERT INTO pretm (codpretm, codobiect, subunitatea, codcatpret, implicit, procent, lei, pret) VALUES "
             "(79901, 1, 2, 7901, 1, 0, 1, 1), (79902, 1, 2, 7902, 0, 0, 1, 1), (79903, 1, 2, 7903, 0, 20, 1, 1)");
        Exec("UPDATE nartobj SET rotunjire = 0 WHERE codobiect = 1");
        // the article's VAT code of the month and the sale-price kinds, in the month's copies the server makes
        Exec("INSERT INTO ntva (codtva, procent) VALUES (7919, 19)");
        // The article's earlier VAT rows are removed first, which leaves the 19 percent code as
        // its only one.
        Exec("DELETE FROM nart1 WHERE codarticol = (SELECT codarticol FROM nartobj WHERE codobiect = 1)");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) SELECT 7919, codarticol, 7919, 2024, "
             "1 FROM nartobj WHERE codobiect = 1");
        // The two types differ only in difpret: lines of 7980 change prices, while lines of 7981,
        // with 0, do not.
        Exec("INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, difpret) VALUES (7980, 7980, 2024, 1, 1), "
             "(7981, 7981, 2024, 1, 0)");
        // The month's copies are made from the rows inserted above, so this call has to come after
        // them; a VAT or type row added later would not be in the copies.
        CopiiLuna();
        Exec("INSERT INTO nir (codnir, gest, codtransf) VALUES (7960, 7950, 8803), (7961, 7951, 8803)");
    }
    // The value is rounded and turned into text on the server, so tests compare exact strings with
    // four decimals, such as "11.9000", and not floating-point numbers.
    String Lei(int64_t Cod) { return Val("SELECT round(lei, 4)::text FROM pretm WHERE codpretm = " + IntToStr(Cod)); }
};

TEST_F(TransferFrmPreturiDb, NewPricesGoIntoTheCategoriesOfTheReceivingUnits)
{
    // With tva 0 on the line the receipt price is taken as being without VAT. 10.004 x 1.19 =
    // 11.90476 ends up as 11.90 in category 7901, and 10.004 itself as 10.00 in 7902.
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, pret, tva, codioart) VALUES "
         "(7970, 7960, 1, 10.004, 0, 7980), (7971, 7961, 1, 10.004, 0, 7980)");
    Nota(13, 8803);
    f->DoPretNouInNart();
    // no category on the unit: the default one, a price with VAT; the unit's own category of kind 2: without VAT
    EXPECT_EQ(Lei(79901), "11.9000");
    EXPECT_EQ(Lei(79902), "10.0000");
    // a fifth of the new default price
    EXPECT_EQ(Lei(79903), "2.3800");
}

TEST_F(TransferFrmPreturiDb, UnchargeableVatMakesTheReceiptPriceThePriceWithVat)
{
    // Here the line carries 19 of VAT and a price of 11.9 that already includes it. Category 7901
    // takes 11.9 as it stands, and 7902 gets 11.9 / 1.19 = 10.
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, pret, tva, codioart) VALUES "
         "(7970, 7960, 1, 11.9, 19, 7980), (7971, 7961, 1, 11.9, 19, 7980)");
    Nota(13, 8803);
    f->DoPretNouInNart();
    EXPECT_EQ(Lei(79901), "11.9000");
    EXPECT_EQ(Lei(79902), "10.0000");
}

TEST_F(TransferFrmPreturiDb, NoLineOfAMarkUpTypeChangesNothing)
{
    // The only line is of type 7981, so there is nothing to change: the call must say so in a
    // message and leave the default price at its starting 1.
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, pret, tva, codioart) VALUES "
         "(7970, 7960, 1, 10.004, 0, 7981)");
    Nota(13, 8803);
    Mesaj m;
    Mesajul(m);
    f->DoPretNouInNart();
    EXPECT_EQ(m.text, "Nu s-au facut modificari de pret la tipuri contabile cu adaos");
    EXPECT_EQ(Lei(79901), "1.0000");
}
} // namespace

namespace
{
// Adds nothing to the base; it gives these tests a suite of their own without the rights table,
// constants and stored notes of the printing fixture.
class TransferFrmComenziGestDb : public transfertests::TransferFrmDb
{
};

// Orders of unit 17921 (kind 43): two lines still to transfer, one of another unit; what the chooser takes
// lands on the note's lines and links as the server's remainders say.
TEST_F(TransferFrmComenziGestDb, TheOrderingUnitsOpenOrdersGiveLinesOfTheTakenQuantities)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat, prefixdoc, nrdoc, datadoc, an, luna, subunitatea, "
         "moneda, curs, codgest) VALUES (7301, 43, 0, 1, 'CMD', 7301, DATE '2024-01-05', 2024, 1, 2, 0, 1, 17921), "
         "(7302, 43, 0, 1, 'CMD', 7302, DATE '2024-01-05', 2024, 1, 2, 0, 1, 17922)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantacceptat, "
         "restacceptat, culansare) VALUES (73011, 7301, 1, 1, 1, 10, 7, 6.5, 0), (73012, 7301, 2, 2, 1, 10, 4, 4, 0), "
         "(73021, 7302, 1, 1, 1, 10, 9, 9, 0)");
    Fereastra(12);
    T()->Fields(fTRANSF_CodGestCmd)->SetAsLargeInt(17921);
    std::vector<int64_t> oferite;
    h.ExpectModal(
        [&](TCustomForm &form)
        {
            auto &e = dynamic_cast<TESelAvizCmd &>(form);
            TQlvDBSQLTable *v = e.ViewNesosite;
            for (v->First(); !v->Eof(); v->Next())
            {
                oferite.push_back(v->FieldByName("CodComanda1")->AsLargeInt());
                v->Edit();
                // All of 73011's remainder is taken, but only 1.25 of the 4 left on 73012, so the
                // test covers a full and a partial take.
                v->FieldByName("Preluat")->SetAsFloat(v->FieldByName("CodComanda1")->AsLargeInt() == 73011 ? 6.5
                                                                                                           : 1.25);
                v->Post();
            }
            // The result is set before the close query is called by hand, so the handler sees an
            // accepted window. poate starts as false, so the true checked after it has to come
            // from the handler.
            e.SetModalResult(mrOk);
            bool poate = false;
            e.QlvDBEditFormCloseQuery(poate);
            EXPECT_TRUE(poate);
        });
    f->SelecteazaComenzi(17921, false);
    EXPECT_EQ(h.PendingExpectations(), 0);
    // The order in which the chooser lists the lines does not matter here, so the codes are sorted
    // before the comparison.
    std::sort(oferite.begin(), oferite.end());
    EXPECT_EQ(oferite, (std::vector<int64_t>{73011, 73012}));
    EXPECT_FALSE(f->flgFromImport);
    // each order line's link carries its note line, whose quantity is what was taken: all that remained of
    // 73011 on the server, 1.25 of 73012; the other unit's order is not offered
    std::map<int64_t, double> cantLinie;
    TDataSet *l = TransfDB->Transf1;
    for (l->First(); !l->Eof(); l->Next())
        cantLinie[l->Fields(fTRANSF1_CodTransf1)->AsLargeInt()] = l->Fields(fTRANSF1_Cant)->AsFloat();
    EXPECT_EQ(cantLinie.size(), 2u);
    std::map<int64_t, double> legat, peLinie;
    TDataSet *k = TransfDB->TransfLink;
    for (k->First(); !k->Eof(); k->Next())
    {
        const int64_t c = k->Fields(fTRANSFLINK_CodLinieComanda)->AsLargeInt();
        // Quantities are added up per order line, so the check holds even if a line is split over
        // several links.
        legat[c] += k->Fields(fTRANSFLINK_Cant)->AsFloat();
        // The quantity comes from the note line the link points to. A link to a line that does not
        // exist adds 0, because the map creates the missing entry, and the sum then falls short of
        // the expected one.
        peLinie[c] += cantLinie[k->Fields(fTRANSFLINK_CodTransf1)->AsLargeInt()];
    }
    EXPECT_EQ(String::number(legat[73011]), Val("SELECT restacceptat::text FROM comanda1 WHERE codcomanda1 = 73011"));
    EXPECT_EQ(String::number(peLinie[73011]), Val("SELECT restacceptat::text FROM comanda1 WHERE codcomanda1 = 73011"));
    EXPECT_DOUBLE_EQ(legat[73012], 1.25);
    EXPECT_DOUBLE_EQ(peLinie[73012], 1.25);
    EXPECT_EQ(legat.count(73021), 0u);
}
} // namespace

namespace
{
// Puts the window on note 8811, ordered by unit 17921, with a number book of series A, and offers
// helpers that create that unit's open packages and answer the package list.
class TransferFrmPacheteDb : public transfertests::TransferFrmDb
{
protected:
    void SetUp() override
    {
        TransferFrmDb::SetUp();
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
             "(7490, 'COL', 'Colete', 'A', 1, 900, 0, 2)");
        Exec("INSERT INTO transf (codtransf, tipdoc, nrdoc, subunitatea, codgestcmd) VALUES (8811, 12, 31, 2, 17921)");
        // the header set before the window reacts to it
        Modul(12, false);
        T()->NetAppend();
        T()->Fields(fTRANSF_CodTransf)->SetAsLargeInt(8811);
        T()->Fields(fTRANSF_NrDoc)->SetAsLargeInt(31);
        T()->Fields(fTRANSF_Subunitatea)->SetAsLargeInt(2);
        T()->Fields(fTRANSF_CodGestCmd)->SetAsLargeInt(17921);
        Arata();
    }
    // N open packages of the destination, numbered from 12, the first one Blocat
    void Colete(int N, int Blocat = 0)
    {
        // Codes run from 7400 and numbers from 12, one day apart. Colete(2, 1) therefore makes
        // 7400, which is A-12 and blocked, and 7401, which is A-13 and open.
        for (int i = 0; i < N; ++i)
            Exec("INSERT INTO pachete (codpachete, codpart, tippart, sediu, nrdoc, carnetdoc, datap, operat, blocat, "
                 "subunitate, tiplivrare, gestiune) VALUES (" +
                 IntToStr(7400 + i) + ", 17921, 'GESTIUNE', 0, " + IntToStr(12 + i) + ", 7490, DATE '2024-01-01' + " +
                 IntToStr(i) + ", 0, " + IntToStr(i == 0 ? Blocat : 0) + ", 2, 4, (SELECT min(codgest) FROM ngest))");
    }
    // The package list answered: its visible rows kept, row Rand chosen (-1: cancelled)
    int vizibile = 0;
    void Alege(int Rand)
    {
        h.ExpectModal(
            [this, Rand](TCustomForm &m)
            {
                auto &d = dynamic_cast<TQlvListDialogFrm &>(m);
                // Pending messages are handled first, so the list has settled before its visible
                // rows are counted.
                h.ProcessMessages();
                vizibile = d.Dlg->VisibleItems();
                if (Rand < 0)
                {
                    d.SetModalResult(mrCancel);
                    return;
                }
                d.Grid->SetRow(Rand);
                d.GridDblClick(nullptr);
                // If the double click has not closed the dialog, it is confirmed here, so the
                // choice goes through either way.
                if (d.ModalResult() == mrNone)
                    d.SetModalResult(mrOk);
            });
    }
};

TEST_F(TransferFrmPacheteDb, ANoteAlreadyInAPackageIsOnlyReported)
{
    Colete(1);
    // The note is already tied to package 7400. No answer is queued for the package list, since
    // only the message may appear.
    Exec("INSERT INTO pachete1 (codpachete1, codpachete, tipdoc, coddoc) VALUES (74001, 7400, 12, 8811)");
    Mesaj m;
    Mesajul(m);
    f->btnPacheteClick(f->btnPachete);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(m.text.toStdString(), "Documentul apartine deja coletului \r A-12 !");
}

TEST_F(TransferFrmPacheteDb, TheChosenPackageTakesTheNoteAndABlockedOneRefusesIt)
{
    Colete(2, 1);
    // row 2 is the second package (13), open: the note goes in
    Alege(2);
    f->btnPacheteClick(f->btnPachete);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(Val("SELECT count(*) FROM pachete1 WHERE codpachete = 7401 AND tipdoc = 12 AND coddoc = 8811"), "1");
    // The link from the first half must go, or the second click would only report that the note
    // already belongs to a package.
    Exec("DELETE FROM pachete1");
    // row 1 is the blocked package (12)
    Alege(1);
    Mesaj m;
    Mesajul(m);
    f->btnPacheteClick(f->btnPachete);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(m.text.toStdString(),
              "Documentul cu numarul : 31 \r nu a putut fi inclus in coletul :  A - 12 \r Posibil colet in editare !");
    EXPECT_EQ(Val("SELECT count(*) FROM pachete1"), "0");
}

TEST_F(TransferFrmPacheteDb, TheListShowsAtMostTwelveRowsAndACancelWarns)
{
    struct Caz
    {
        int Colete, Vizibile;
    };
    // The expected rows are the packages plus two, cut at twelve: 3 + 2 = 5, while 11 + 2 = 13 and
    // 15 + 2 = 17 both give 12.
    for (const Caz &c : {Caz{11, 12}, Caz{15, 12}, Caz{3, 5}})
    {
        SCOPED_TRACE(c.Colete);
        // Each case creates its packages from code 7400 again, so those of the previous case are
        // removed first; left in place they would also add to the row count.
        Exec("DELETE FROM pachete");
        Colete(c.Colete);
        Alege(-1);
        Mesaj m;
        Mesajul(m);
        f->btnPacheteClick(f->btnPachete);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(vizibile, c.Vizibile);
        EXPECT_EQ(m.text, "Documentele generate nu sunt incluse in nici un colet !");
    }
}
} // namespace

namespace
{
TEST_F(TransferFrmComenziDb, PriceColumnsAreBlindToUsersWithoutTheRight)
{
    struct Caz
    {
        int16_t Tip;
        const char *Coloana;
        int Drept;
        bool Orb;
    };
    // A column is blind only when the right is 0 and the column counts as a price for that kind of
    // note. PUInregTVA_S is hidden on a transfer but stays visible on a price change, and the
    // quantity is not hidden even without the right.
    const Caz cazuri[] = {
        {12, "PUAchiz_S", 1, false},   {12, "PUAchiz_S", 0, true}, {12, "VALINREG_D", 0, true},
        {12, "PUInregTVA_S", 0, true}, {12, "Cant", 0, false},     {13, "PUInregTVA_S", 0, false},
        {13, "PUInreg_S", 0, true},
    };
    Nota(12, 8801);
    // a user of the firm: the rights come from the rights table
    const int64_t utilizator = QLVDB_UserCode;
    QLVDB_UserCode = 1;
    // A failed ASSERT leaves the test function at once, so the user code is put back by a
    // destructor. It runs on every way out and before TearDown restores the rights table.
    struct Revine
    {
        int64_t u;
        ~Revine()
        {
            QLVDB_UserCode = u;
            ResetStandardOrBlind();
        }
    } revine{utilizator};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE((String(c.Coloana) + " " + IntToStr(c.Tip) + " " + IntToStr(c.Drept)).toStdString());
        // the lists' own rights, and "BLIND" or not
        std::unique_ptr<TMemTable> d = std::make_unique<TMemTable>();
        d->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        d->FieldDefs().Add("ACCES", ftInteger);
        d->CreateDataSet();
        // Both lists get the same access row in every case, so the "BLIND" row is the only right
        // that differs between cases.
        for (const char *l : {"LISTE_79", "LISTE_87"})
            d->AppendRecord({String(l), 63});
        d->AppendRecord({String("BLIND"), c.Drept});
        d->SetIndexFieldNames("CODEXTERNFUNCTIE");
        // The assignment frees the previous case's table, so DrepturiAccess must be moved to the
        // new one before anything reads the rights again.
        drepturi = std::move(d);
        DrepturiAccess = drepturi.get();
        ResetStandardOrBlind();
        TComponent *b = f->BPrintTransf;
        f->BPrintTransf->SetTag(PackListTag(TListTransfDoc::ListId(c.Tip), 0));
        // A price change needs its own list class and a transfer the base one; both are held
        // through the base type, so the checks below are common.
        std::unique_ptr<TListTransfDoc> l(c.Tip == 13 ? new TListModifPretDoc(c.Tip == 13 ? 8802 : 8801, b, c.Tip, true)
                                                      : new TListTransfDoc(8801, b, c.Tip, true));
        ASSERT_TRUE(l->MakeStructure());
        TQlvListField *k = l->Lista->FieldByKey(c.Coloana);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->ColumnType.Contains(ctBlind), c.Orb);
    }
}

TEST_F(TransferFrmComenziDb, TheWeighingNoteFollowsTheLinesIndexWhateverTheSavedSort)
{
    // The new lines are stored in the order 5, 7 but indexed 3 and 2. Sorted by index the
    // quantities come as 3, 7, 5, while the order of insertion would give 3, 5, 7.
    Exec("INSERT INTO transf1 (codtransf1, codtransf, codobiect, cant, indexlocal) VALUES (88012, 8801, 1, 5, 3), "
         "(88013, 8801, 1, 7, 2)");
    Exec("UPDATE transf1 SET indexlocal = 1 WHERE codtransf1 = 88011");
    Nota(12, 8801);
    f->BNotaCantar->SetTag(PackListTag(233, 0));
    TListNotaCantarTransf l(8801, 12, f->BNotaCantar, true);
    ASSERT_TRUE(l.MakeStructure());
    EXPECT_EQ(l.Lista->FSortColsOverride, "IDX ");
    std::vector<double> net;
    TDataSet *d = l.Lista->FDataSet;
    ASSERT_NE(d, nullptr);
    for (d->First(); !d->Eof(); d->Next())
        net.push_back(d->FieldByName("Net")->AsFloat());
    EXPECT_EQ(net, (std::vector<double>{3, 7, 5}));
}

// Choosing the ordering unit: the same unit again keeps the order links; another one breaks them (the lines' order
// texts emptied) and moves the receipts to it, a unit not dedicated to the user leaving them unoperated.
TEST_F(TransferFrmComenziGestDb, AnotherOrderingUnitBreaksTheOrderLinksAndMovesTheReceipts)
{
    Fereastra(12);
    T()->Fields(fTRANSF_CodGestCmd)->SetAsLargeInt(17921);
    Linie(2, 1);
    TDataSet *l = TransfDB->Transf1;
    l->Edit();
    l->Fields(fTRANSF1_InfoCmd)->SetAsString("CMD 7301");
    l->Post();
    TDataSet *k = TransfDB->TransfLink;
    k->Append();
    k->Fields(fTRANSFLINK_CodLinieComanda)->SetAsLargeInt(73011);
    k->Fields(fTRANSFLINK_Cant)->SetAsFloat(2);
    k->Fields(fTRANSFLINK_CodTransf1)->SetValue(l->Fields(fTRANSF1_CodTransf1)->Value());
    k->Post();
    TDataSet *n = Receptie(17921);
    n->Edit();
    n->Fields(fNIR_Operat)->SetAsInteger(1);
    n->Post();
    // Only 17921 is dedicated to the user. The reset after the insert makes KConst take the new
    // list into account, and it is repeated at the end once the row is deleted.
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (17921)");
    KConst->ResetGestiuniDedicate();
    struct Caz
    {
        int64_t gest;
        int legaturi;
        const char *text;
        int operat;
    } cazuri[] = {{17921, 1, "CMD 7301", 1}, {17922, 0, "", 0}};
    // Both cases run on the same window, and their order matters: choosing 17921 again must leave
    // the link, the text and the operated receipt in place for the second case to break.
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.gest);
        // The click comes before the field changes and the comeback after it, the same sequence as
        // when a user picks a unit.
        f->BGestCmdClick(f->LkGestCmd);
        T()->Fields(fTRANSF_CodGestCmd)->SetAsLargeInt(c.gest);
        // neither unit has open orders: nothing is offered
        f->BGestCmdComeback(false);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(k->RecordCount(), c.legaturi);
        EXPECT_EQ(l->Fields(fTRANSF1_InfoCmd)->AsString().toStdString(), c.text);
        n->First();
        EXPECT_EQ(n->Fields(fNIR_Gest)->AsLargeInt(), c.gest);
        EXPECT_EQ(n->Fields(fNIR_Operat)->AsInteger(), c.operat);
    }
    Exec("DELETE FROM tmp_gestdedicate");
    KConst->ResetGestiuniDedicate();
}

// "Preluare centre de cost din livrari": a line gets the cost centre and analysis node of the document line that made
// the first of its delivered positions that has one (an input line, else the transfer that received it); what a line
// already holds stays.
TEST_F(TransferFrmComenziGestDb, CostCentresComeFromTheDeliveredPositionsWithoutOverwritingALine)
{
    Exec("INSERT INTO intrari (codintr, tipdoc) VALUES (78100, 1)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codcentru, codanalizanod) VALUES (78101, 78100, 0, 0), (78102, "
         "78100, 701, 71)");
    Exec("INSERT INTO transf (codtransf, tipdoc) VALUES (78200, 12)");
    Exec("INSERT INTO transf1 (codtransf1, codtransf, codcentru, codanalizanod) VALUES (78201, 78200, 702, 72)");
    Exec("INSERT INTO nirstoc (codnirstoc, codobiect, codintr1, codtransf1) VALUES (78301, 1, 78101, NULL), (78302, 1, "
         "78102, NULL), (78303, 1, NULL, 78201)");
    Fereastra(12);
    // The line is posted before its deliveries are added, because each of them takes the line's
    // key. The key is returned so that the results can be looked up per line after the command.
    auto linie = [](int64_t Centru, int64_t Nod, std::initializer_list<int64_t> Pozitii)
    {
        TDataSet *l = TransfDB->Transf1;
        l->Append();
        l->Fields(fTRANSF1_CodObiect)->SetAsInteger(1);
        l->Fields(fTRANSF1_Cant)->SetAsFloat(1);
        l->Fields(fTRANSF1_CodCentru)->SetAsLargeInt(Centru);
        l->Fields(fTRANSF1_CodAnalizaNod)->SetAsLargeInt(Nod);
        l->Post();
        for (int64_t p : Pozitii)
        {
            TDataSet *d = TransfDB->Livr1;
            d->Append();
            d->Fields(fLIVR1_CodIes1)->SetValue(l->Fields(fTRANSF1_CodTransf1)->Value());
            d->Fields(fLIVR1_CodNirStoc)->SetAsLargeInt(p);
            d->Fields(fLIVR1_Cant)->SetAsFloat(1);
            d->Post();
        }
        return l->Fields(fTRANSF1_CodTransf1)->AsLargeInt();
    };
    // a position without a centre is passed over; the transfer's own line; a line that holds both; one holding only
    // its node; one without deliveries
    const int64_t a = linie(0, 0, {78301, 78302}), b = linie(0, 0, {78303}), c = linie(9, 99, {78302}),
                  d = linie(0, 55, {78303}), e = linie(0, 0, {});
    f->Preluarecentredecost1Click();
    std::map<int64_t, String> dupa;
    for (TMemTable *l = transfdb::Toate(TransfDB->Transf1); !l->Eof(); l->Next())
        dupa[transfdb::I(l, fTRANSF1_CodTransf1)] = IntToStr(transfdb::I(l, fTRANSF1_CodCentru)) + "/" +
                                                     IntToStr(transfdb::I(l, fTRANSF1_CodAnalizaNod));
    // Position 78301 leads to a centre of 0 and is skipped, so line a takes 701/71 from 78302.
    EXPECT_EQ(dupa[a].toStdString(), "701/71");
    EXPECT_EQ(dupa[b].toStdString(), "702/72");
    EXPECT_EQ(dupa[c].toStdString(), "9/99");
    // Centre and node are filled separately: the empty centre takes 702 from the transfer line,
    // while the node 55 already there is kept and not replaced by 72.
    EXPECT_EQ(dupa[d].toStdString(), "702/55");
    EXPECT_EQ(dupa[e].toStdString(), "0/0");
}

// Without the right to see values there is no journal; without extension tables no editor opens.
TEST_F(TransferFrmComenziGestDb, NoJournalWithoutValuesAndNoExtensionEditorWithoutTables)
{
    Fereastra(12);
    // The flag is raised only around the journal click, so the extension click below is refused
    // for lack of tables and not for lack of rights.
    TransfDB->KConstBlind = true;
    f->BJurnalClick();
    TransfDB->KConstBlind = false;
    // the firm has neither TRANSFEXT nor TRANSF1EXT
    f->BExtTransfClick();
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(h.ModalHistory().size(), 0u) << "no window opened";
}
} // namespace
