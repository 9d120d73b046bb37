// The transfer window's tabs over the sandbox through the headless driver: the checks before an article goes on a
// line and the prompts after it, the special-unit quantities kept in step, the delivery lines (value-only lines,
// unresolved lines removed, order reservations split, registration prices), the direct resolution from received
// stock, the receipt lines (accounting types, locations, provision, operated flag, perishability, income accounts)
// and the prices of the moved goods against sums the server computes.
#include "documents/transfers/TransferFrm.h"

#include "tests/documents/transfers/TransferFrmFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/GridFormSelectie.h"
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/NTransfDBTools.h"
#include "documents/transfers/TransferFrmTools.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/data/QlvDBCtrl32Tools.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/utils/InputText.h"
#include "framework/utils/QlvDataPanel.h"
#include "nomenclatures/FrmRelatieUMDimensiuni.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"
#include "tools/QlvToolsDocArticole.h"
#include "tools/QlvToolsLivrare.h"
#include "tools/QlvToolsNirLivr.h"

#include <QImage>

#include <cmath>
#include <memory>
#include <sstream>
#include <vector>

// Opens the transfer window on the sandbox and checks what its handlers write into the document's
// tables. A typical test stores SQL rows and firm constants, opens the window with Fereastra, adds
// note, delivery and receipt lines through helpers, then calls a handler of the form directly.
// Dialogs block their caller, so answers are queued with ExpectModal or ExpectMessage before the
// call that opens them, and PendingExpectations tells whether they were used up. Tests work on the
// shared TransfDB and the window f; those that loop over several windows close f, cancel the note
// and release the module before the next one.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;
using transfdb::I;
using transfdb::Toate;
using transfertests::TransferFrmDb;

// Reads a numeric field of the current row by its index constant, so the result follows the data
// set's cursor.
double F(TDataSet *d, int f)
{
    return d->Fields(f)->AsFloat();
}
// Default stream formatting drops trailing zeros and keeps six significant digits: 10.0 gives "10"
// and 2.3 gives "2.3". That suits the joined strings compared below, not a check of exact values.
std::string Numar(double v)
{
    std::ostringstream o;
    o << v;
    return o.str();
}

// Adds row builders and dialog answers to the window fixture. The builders write through the same
// data sets as the window, so the window's own field and post handlers run while a test prepares
// its rows.
class TransferTabs : public TransferFrmDb
{
protected:
    // The accounting type 11 of goods kept by quantity, with its month's configuration.
    void Marfuri()
    {
        // The rows build on each other: the account 9371 comes first, then type 11, then the
        // configuration 9011 that names both. ON CONFLICT DO NOTHING lets the helper run where
        // some of them already exist.
        Exec("INSERT INTO ncont (codcont, simbol) VALUES (9371, '371') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (11, 'Marfuri') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO ioart1 (codioart1, codioart, alstart, alstop, anstart, lunastart, mg, cont, difpret, "
             "aretvaneex) VALUES (9011, 11, 0, 999999, 2020, 1, 0, 9371, 0, 0) ON CONFLICT DO NOTHING");
    }
    // A chosen-article row as the article search hands it over.
    std::unique_ptr<TMemTable> Ales(std::initializer_list<std::pair<const char *, double>> Campuri)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        // The fields must be defined before CreateDataSet builds the table, hence one pass over
        // the list for the names and a second one for the values.
        for (const auto &c : Campuri)
            t->FieldDefs().Add(c.first, ftFloat);
        t->CreateDataSet();
        t->Append();
        for (const auto &c : Campuri)
            t->FieldByName(c.first)->SetAsFloat(c.second);
        // Posting leaves the table on its single row, where the handlers that receive it read the
        // article. The caller owns the table and must keep it alive during the call.
        t->Post();
        return t;
    }
    // A line with its fields set in order (the parity before the quantity).
    TDataSet *LinieCu(std::initializer_list<std::pair<int, double>> Campuri)
    {
        // The pointer returned is the shared line table itself, not a copy of the row: once
        // another line is added or the cursor moves, it reads a different line.
        TDataSet *l = TransfDB->Transf1;
        l->Append();
        l->Fields(fTRANSF1_CodObiect)->SetAsInteger(1);
        l->Fields(fTRANSF1_TipLinie)->SetAsString("=");
        // Values are assigned in the order of the list because a field's change handlers can use
        // the fields set before it. A quantity given ahead of its parity would be handled with the
        // wrong parity.
        for (const auto &c : Campuri)
            l->Fields(c.first)->SetAsFloat(c.second);
        l->Post();
        return l;
    }
    // A delivery line of the current delivery for the current transfer line.
    TDataSet *LivrTot(double Cant, int Rezolvat, int MG = 3)
    {
        TDataSet *t = TransfDB->LivrTot;
        // A delivery dated 12 January 2024 is created only if there is none, so repeated calls in
        // one window put their lines on the same delivery.
        if (TransfDB->Livr->IsEmpty())
        {
            TransfDB->Livr->Append();
            TransfDB->Livr->Fields(fLIVR_DataLivr)->SetAsDateTime(EncodeDate(2024, 1, 12));
            TransfDB->Livr->Post();
        }
        t->Append();
        t->Fields(fLIVRTOT_CodLivr)->SetValue(TransfDB->Livr->Fields(fLIVR_CodLivr)->Value());
        // The link is taken from the current row of Transf1. The note line must therefore exist
        // and be current before this helper is called.
        t->Fields(fLIVRTOT_CodIesInt1)->SetValue(TransfDB->Transf1->Fields(fTRANSF1_CodTransf1)->Value());
        t->Fields(fLIVRTOT_CodObiect)->SetAsInteger(1);
        // Parity 1 means that the quantity passed in is in base units, whatever parity the note
        // line has: a line of 3 at parity 2 is covered by delivery lines that add up to 6.
        t->Fields(fLIVRTOT_Paritate)->SetAsFloat(1);
        t->Fields(fLIVRTOT_Cant)->SetAsFloat(Cant);
        t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(Rezolvat);
        t->Fields(fLIVRTOT_MG)->SetAsInteger(MG);
        t->Post();
        return t;
    }
    void Editare()
    {
        if (T()->NetState() != dsNetInsert && T()->NetState() != dsNetEdit)
            T()->NetEdit();
    }
    // The modal form that opens next is closed with Cancel; its class name is kept.
    void Inchide(String &Clasa)
    {
        // The string is captured by reference, so it must outlive the modal call. It stays empty
        // if no form opens, which some tests use as proof that nothing was asked.
        h.ExpectModal(
            [&Clasa](TCustomForm &form)
            {
                Clasa = form.ClassName();
                form.SetModalResult(mrCancel);
            });
    }
    void Confirma()
    {
        h.ExpectModal(
            [this](TCustomForm &form)
            {
                // The cast to a reference throws if the form that opened is not a message box, so
                // a wrong dialog cannot be confirmed by accident. The Yes button is preferred,
                // with OK for boxes that have no Yes.
                auto &d = dynamic_cast<TMessageForm &>(form);
                h.Click(d.BtnDa ? d.BtnDa : d.BtnOk);
            });
    }
};

// ---- lines -------------------------------------------------------------------------------------------------------

TEST_F(TransferTabs, AnArticleIsRefusedAsAServiceOrOnALineWhoseReceiptsWereDeliveredFrom)
{
    Fereastra(12);
    Linie(2, 1);
    TDataSet *l = TransfDB->Transf1;
    // the line as stored: a positive key, an order link and its text, a receipt delivered from
    l->Edit();
    // The key 8101 set here is repeated in the order link's CodTransf1 below; with different
    // values the link would not belong to this line.
    l->Fields(fTRANSF1_CodTransf1)->SetAsInteger(8101);
    l->Fields(fTRANSF1_InfoCmd)->SetAsString("CMD 7");
    l->Post();
    TDataSet *k = TransfDB->TransfLink;
    k->Append();
    k->Fields(fTRANSFLINK_CodLinieComanda)->SetAsInteger(71);
    k->Fields(fTRANSFLINK_CodTransf1)->SetAsInteger(8101);
    k->Post();
    Receptie(1);
    LinieReceptie(2, Variant());
    TDataSet *n = TransfDB->NirStoc;
    n->Edit();
    // The receipt line gets the key 8102 because the "delivered from" case names that key as the
    // source in docurmasi.
    n->Fields(fNIRSTOC_CodNirStoc)->SetAsInteger(8102);
    n->Post();
    struct Caz
    {
        const char *nume;
        double tipArticol;
        bool livrat;
        const char *mesaj;
        bool poate;
        int legaturi;
        const char *text;
    } cazuri[] = {
        {"service", 1, false, "Articolele de tip serviciu nu sunt permise pe acest tip de document ....", false, 1,
         "CMD 7"},
        {"delivered from", 0, true, "Nu poti schimba acest articol.##Exista livrari din receptiile sale", false, 1,
         "CMD 7"},
        {"new article", 0, false, "", true, 0, ""},
    };
    // The cases share one note and their order counts: both refusals must leave the order link and
    // its text in place, and the accepted article, which removes them, has to come last.
    for (const Caz &c : cazuri)
    {
        // Clears the deliveries recorded by the case before, otherwise the new article would be
        // refused as well.
        Exec("DELETE FROM docurmasi");
        if (c.livrat)
            Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_INTRARI_NR_LIVRARI_DIN_NIR', 8102)");
        Mesaj m;
        // A message is awaited only where the case has a text. In the accepted case m.text stays
        // empty and must equal the empty expectation.
        if (*c.mesaj)
            ExpectMessage(m);
        auto ales = Ales({{"TipArticol", c.tipArticol}});
        // The flag starts as the opposite of the expected answer, so a handler that leaves it
        // untouched fails in every case.
        bool poate = !c.poate;
        // The handler works on the current line, so the cursor is put back on the note's only line
        // for each case.
        l->First();
        f->BeforeArticolSelectat(ales.get(), poate);
        TryToPost(l);
        EXPECT_EQ(poate, c.poate) << c.nume;
        EXPECT_EQ(Shown(m.text).toStdString(), Shown(c.mesaj).toStdString()) << c.nume;
        EXPECT_EQ(Toate(TransfDB->TransfLink)->RecordCount(), c.legaturi) << c.nume;
        EXPECT_EQ(l->Fields(fTRANSF1_InfoCmd)->AsString().toStdString(), c.text) << c.nume;
        EXPECT_EQ(Toate(TransfDB->NirStoc)->RecordCount(), 1) << c.nume << ": the receipts stay";
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(TransferTabs, TheQuantityIsAskedThroughTheRelationDialogOnlyForRelationKindsOneToTwelve)
{
    Fereastra(12);
    // 0 and 13 lie just outside the accepted relation kinds, 1 and 12 are their two ends. The last
    // case has a kind within the range but no special unit (UM1 is 0), and still gets the plain
    // quantity panel.
    struct Caz
    {
        double um1, rel;
        const char *forma;
    } cazuri[] = {
        {1, 0, "TQlvDataPanelFrm"},   {1, 13, "TQlvDataPanelFrm"}, {1, 1, "TFrmRelatieUMSpec"},
        {1, 12, "TFrmRelatieUMSpec"}, {0, 5, "TQlvDataPanelFrm"},
    };
    for (const Caz &c : cazuri)
    {
        // A fresh line for each case keeps the relation and dimensions written by the previous
        // case out of the checks.
        Linie(1, 1);
        String clasa;
        Inchide(clasa);
        auto ales = Ales({{"UM1", c.um1}, {"RelatieUM1", c.rel}, {"D1", 2}, {"D2", 0}, {"D3", 0}});
        // Whichever dialog opens is cancelled, so the relation and dimension checked below reach
        // the line without depending on the user's answer.
        f->AfterArticolSelectat(ales.get());
        EXPECT_EQ(clasa.toStdString(), c.forma) << "UM1 " << c.um1 << ", relation " << c.rel;
        EXPECT_EQ(F(TransfDB->Transf1, fTRANSF1_RelatieUM1), c.rel);
        EXPECT_EQ(F(TransfDB->Transf1, fTRANSF1_D1), 2) << "the article's dimensions go on the line";
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// "CereCentru": after the quantity the cost-centre search opens, and a centre chosen goes on the line; without the
// constant no search follows the quantity.
TEST_F(TransferTabs, TheCostCentreIsAskedAfterTheQuantityOnlyUnderTheFirmsRule)
{
    QlvSearchFormsInstall();
    Exec("INSERT INTO centrecost (codcentru, denumire) VALUES (8861, 'Atelier') ON CONFLICT DO NOTHING");
    // The constant is created as "0" before the window opens and later switched with SetConstant
    // on that same window, so the rule must take effect without reopening it.
    Constanta(8861, "CereCentru", "0");
    Fereastra(12);
    for (const bool cere : {false, true})
    {
        SetConstant(8861, "CereCentru", cere ? "1" : "0");
        Linie(1, 1);
        String cantitate;
        // Answers are queued in the order the forms open: the quantity panel first, then the
        // cost-centre search. The quantity is cancelled and the search is still expected, so a
        // cancelled quantity does not end the sequence.
        Inchide(cantitate);
        if (cere)
            h.ExpectModal(
                [this](TCustomForm &m)
                {
                    // A failed ASSERT inside a lambda returns from the lambda only; the test body
                    // carries on to the checks after the handler.
                    ASSERT_TRUE(f->DCCentreCost->DataSet()->Locate("CODCENTRU", Variant(8861LL), {}));
                    // Return goes to the control that has the focus, or to the form if none has,
                    // as a key typed by the user would.
                    h.Key(m.ActiveControl() ? m.ActiveControl() : &m, VK_RETURN);
                });
        // With UM1 and relation 0 the plain quantity panel opens instead of the relation dialog,
        // which keeps this test to one kind of quantity form.
        auto ales = Ales({{"UM1", 0}, {"RelatieUM1", 0}});
        f->AfterArticolSelectat(ales.get());
        EXPECT_EQ(h.PendingExpectations(), 0) << cere;
        EXPECT_EQ(cantitate.toStdString(), "TQlvDataPanelFrm");
        EXPECT_EQ(I(TransfDB->Transf1, fTRANSF1_CodCentru), cere ? 8861 : 0) << cere;
    }
}

// "C&ont": one account chosen over the title goes to every line; a cancelled search changes none.
TEST_F(TransferTabs, OneAccountChosenOverTheTitleGoesToEveryLine)
{
    QlvSearchFormsInstall();
    Exec("INSERT INTO ncont (codcont, simbol, denumire) VALUES (8871, '6021', 'Materiale'), (8872, '6022', "
         "'Combustibil') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (88711, 8871, 2020, 1), (88721, 8872, "
         "2020, 1) ON CONFLICT DO NOTHING");
    Fereastra(13);
    // All three lines start on account 8871, so a change that reached only the current line would
    // show in the joined result.
    for (int i = 0; i < 3; ++i)
        LinieCu({{fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, 1}, {fTRANSF1_Cont, 8871}});
    // The cancelled pass runs first, while the lines still hold 8871. After the accepted pass they
    // would all hold 8872 and the check for the unchanged account could not be made.
    for (const bool alege : {false, true})
    {
        h.ExpectModal(
            [this, alege](TCustomForm &m)
            {
                if (!alege)
                {
                    // Closing with Cancel must come before any movement in the search, and the
                    // early return keeps the locate and the Return key for the accepting pass.
                    m.SetModalResult(mrCancel);
                    return;
                }
                ASSERT_TRUE(f->DCCont->DataSet()->Locate("CODCONT", Variant(8872LL), {}));
                h.Key(m.ActiveControl() ? m.ActiveControl() : &m, VK_RETURN);
            });
        f->LArtDocColumns6TitleButtonClick();
        EXPECT_EQ(h.PendingExpectations(), 0);
        // Joining the accounts into one string checks the number of lines, their order and their
        // values in a single comparison.
        String conturi;
        for (TMemTable *l = Toate(TransfDB->Transf1); !l->Eof(); l->Next())
            conturi += IntToStr(I(l, fTRANSF1_Cont)) + " ";
        EXPECT_EQ(conturi.toStdString(), alege ? "8872 8872 8872 " : "8871 8871 8871 ") << alege;
    }
}

// "Tip Contabil" of the receipt lines: refused (no search) for a note keeping its types (1 or 5) or without the
// right "MODIRECEPTTR"; otherwise the accounting types are offered once for all lines.
TEST_F(TransferTabs, OneAccountingTypeForAllReceiptLinesOnlyWhereTheNoteMayChangeTypes)
{
    QlvSearchFormsInstall();
    // Note kinds 1 and 5 refuse even with the right, and kind 0 refuses without it; the search
    // opens only when the kind permits it and the right is present.
    struct Caz
    {
        int tipModif;
        bool drept, cauta;
    } cazuri[] = {{1, true, false}, {5, true, false}, {0, false, false}, {0, true, true}};
    // Declared outside the loop because DrepturiAccess is a plain pointer that can refer to this
    // table for the whole of an iteration, including while the window closes.
    std::unique_ptr<TMemTable> drepturi;
    // The rights table and the user code are global, so both are saved here and put back after the
    // loop; otherwise later tests would run with this test's rights.
    TMemTable *vechi = DrepturiAccess;
    const int64_t utilizator = QLVDB_UserCode;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tipModif);
        SCOPED_TRACE(c.drept);
        // with the right, a user without a rights table (every right); without it, one lacking only that right
        drepturi = std::make_unique<TMemTable>();
        drepturi->FieldDefs().Add("CODEXTERNFUNCTIE", ftString, 50);
        drepturi->FieldDefs().Add("ACCES", ftInteger);
        drepturi->CreateDataSet();
        // The table has a row for "BLIND" and none for "MODIRECEPTTR", and this absence is what
        // makes the refusal in the third case.
        drepturi->AppendRecord({String("BLIND"), 1});
        // The index on the function code is set once the row is in, so that rights can be looked
        // up by that code.
        drepturi->SetIndexFieldNames("CODEXTERNFUNCTIE");
        DrepturiAccess = c.drept ? vechi : drepturi.get();
        QLVDB_UserCode = c.drept ? utilizator : 1;
        Fereastra(12);
        // The kind is set on the note before the title is clicked, since the refusal depends on
        // its value at that moment.
        T()->Fields(fTRANSF_TipModifPret)->SetAsInteger(c.tipModif);
        Receptie(1);
        String clasa;
        // A form is awaited only in the case that should search. In the refused cases clasa stays
        // empty, which the check after the click relies on.
        if (c.cauta)
            Inchide(clasa);
        f->LNirStocColumns6TitleButtonClick();
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(clasa.isEmpty(), !c.cauta);
        // The order matters: the window is destroyed while the module's data sets it shows still
        // exist, then the unsaved note is cancelled, and last the module is released so that the
        // next Fereastra starts from a new one.
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
    DrepturiAccess = vechi;
    QLVDB_UserCode = utilizator;
}

// The scale mode: off without "CuCantar" and a scale kind; switched on it shows neither take-over until a kind is
// chosen; choosing "Cantar" shows (and presses) the weighings' take-over; switched off again the kind is cleared.
TEST_F(TransferTabs, TheScaleModeShowsATakeOverOnlyOnceItsKindIsChosen)
{
    Constanta(8871, "CuCantar", "0");
    Fereastra(12);
    f->InitCantar();
    // The panel's bevel is how the mode is read here: raised means off and lowered means on.
    EXPECT_EQ(f->CuCantar->BevelOuter(), bvRaised) << "off";
    f->BCuCantarClick();
    EXPECT_EQ(f->CuCantar->BevelOuter(), bvLowered) << "on";
    EXPECT_FALSE(f->bPrelCantar->Visible());
    EXPECT_FALSE(f->bPrelBCAR->Visible());
    EXPECT_TRUE(f->rgPreluare->Enabled());
    // Writing the kind into the note is enough to show the button; no click is made. The
    // visibility follows the change of the field at once, before any messages are processed.
    T()->Fields(fTRANSF_TipFactura)->SetAsInteger(8);
    EXPECT_TRUE(f->bPrelCantar->Visible());
    EXPECT_FALSE(f->bPrelBCAR->Visible());
    // the take-over the kind starts finds no weighing of the day
    Mesaj m;
    // The take-over does not run while the field is being set but when the message queue is
    // processed, so its message must be awaited before ProcessMessages.
    ExpectMessage(m);
    h.ProcessMessages();
    // The text carries the note's own date, so the expected string is built from that field rather
    // than from a fixed day.
    EXPECT_EQ(doctests::Shown(m.text), "Nu mai sunt cantariri la data " + FormatDateTime("dd.mm.yyyy", T()->Fields(fTRANSF_DataDoc)->AsDateTime()) + ".");
    f->BCuCantarClick();
    EXPECT_EQ(f->CuCantar->BevelOuter(), bvRaised);
    // Leaving the mode has to reset the note's kind to 0; otherwise the note would keep a scale
    // kind with the mode off.
    EXPECT_EQ(I(T(), fTRANSF_TipFactura), 0);
    // a line taken from a weighing locks the mode
    Linie(1, 1);
    TDataSet *l = TransfDB->Transf1;
    l->Edit();
    // Any non-zero weighing code on a line is what ties the note to the weighings; here 5 is
    // enough to make the next click leave the mode off.
    l->Fields(fTRANSF1_CodCantar)->SetAsInteger(5);
    l->Post();
    f->BCuCantarClick();
    EXPECT_EQ(f->CuCantar->BevelOuter(), bvRaised) << "locked";
}

// A scanned internal-order label: each scan of the same label adds one to the line of its order line (or to the
// second counted quantity under "EticheteCantPeLinie" 2); a label whose material line is unknown adds nothing.
TEST_F(TransferTabs, ScanningTheSameInternalOrderLabelAddsOneEachTime)
{
    // the internal order's line 78501 serves line 78511 of client order 12 of partner "Client SRL"
    Exec("INSERT INTO npart (codpart, den_part) VALUES (78900, 'Client SRL') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrdoc, datadoc, partener) VALUES (78500, 53, 7, DATE "
         "'2024-01-11', NULL), (78510, 18, 12, DATE '2024-01-10', 78900)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat) VALUES (78501, 78500, 1, 10), "
         "(78511, 78510, 1, 10)");
    Exec("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (78701, 78501, 78511, 10)");
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect) VALUES (78601, 78501, 1)");
    for (const int cantPeLinie : {0, 2})
    {
        SCOPED_TRACE(cantPeLinie);
        // The constant is written before the window opens, and each pass has its own window, so
        // neither counting mode sees lines left by the other.
        Constanta(8872, "EticheteCantPeLinie", IntToStr(cantPeLinie));
        Fereastra(12);
        // The number before the underscore identifies the material line. The suffixes 0, 1 and 2
        // differ and still count on the same note line, which gives 3.
        for (int i = 0; i < 3; ++i)
            f->PreiaEticheta("78601_" + IntToStr(i));
        // 78699 has the right form but no material row, and "ABC" is not a number. Neither may add
        // a line or open a message, so the single line keeps its 3.
        f->PreiaEticheta("78699_1");
        f->PreiaEticheta("ABC_1");
        EXPECT_EQ(h.PendingExpectations(), 0);
        TMemTable *l = Toate(TransfDB->Transf1);
        ASSERT_EQ(l->RecordCount(), 1);
        EXPECT_EQ(I(l, fTRANSF1_CodComanda1), 78501);
        EXPECT_EQ(F(l, cantPeLinie == 2 ? fTRANSF1_CantUM1 : fTRANSF1_Cant), 3);
        // The order's text is checked at its two ends: "Cc12/" is five characters and "-Client
        // SRL" is eleven. What stands between them is left open.
        const String text = l->Fields(fTRANSF1_Obs)->AsString();
        EXPECT_EQ(Copy(text, 1, 5).toStdString(), "Cc12/");
        EXPECT_EQ(RightStr(text, 11).toStdString(), "-Client SRL");
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

// An exchange-file line naming a management unit by its symbol moves the line's unresolved deliveries there; an
// unknown symbol leaves them as they were.
TEST_F(TransferTabs, AnExchangeLinesUnitSymbolMovesOnlyTheUnresolvedDeliveries)
{
    Exec("INSERT INTO ngest (codgest, den_gest, simbol) VALUES (8891, 'Depozit Sud', 'DS') ON CONFLICT DO NOTHING");
    Fereastra(12);
    Linie(2, 1);
    // Two delivery lines of the same note line, the first unresolved and the second resolved, so
    // the expected list shows which of them moved: 8891 and 0.
    LivrTot(1, 0);
    LivrTot(1, 1);
    // The unknown symbol goes first, while both units are still 0; after "DS" the first line would
    // already hold 8891.
    for (const char *simbol : {"XX", "DS"})
    {
        // The symbol is the twentieth field of an exchange line, index 19, so the vector needs all
        // 20 entries even though the others stay empty.
        std::vector<String> date(20);
        date[19] = simbol;
        f->AfterLinieBCSImportata(date);
        std::vector<int64_t> gest;
        for (TMemTable *t = Toate(TransfDB->LivrTot); !t->Eof(); t->Next())
            gest.push_back(I(t, fLIVRTOT_Gest));
        const bool cunoscut = std::string(simbol) == "DS";
        EXPECT_EQ(gest, (std::vector<int64_t>{cunoscut ? 8891 : 0, 0})) << simbol;
    }
}

// A table of quantities handed over: the smaller of stock and quantity ("Transfer" 12 over stock 8 gives 8), the
// equivalent article with its own stock and quantity, rows without a quantity skipped; for supply the quantity rounded
// up to the decimals the article's extension column names (2.3 at 0 gives 3; a whole 4 stays).
TEST_F(TransferTabs, ATableOfQuantitiesGivesLinesOfTheSmallerOfStockAndQuantity)
{
    Exec("CREATE TEMP TABLE tc_transf (codobiect numeric, denumire varchar(50), transfer numeric, stoct numeric, "
         "codobiectekiv numeric, denumireekiv varchar(50), stoctekiv numeric, cantekiv numeric, tiparticol numeric, "
         "umsec numeric, den_um1 varchar(20), codcomanda1 numeric)");
    // Traced through the expectations: 12 over stock 8 gives 1:8; the second row gives a line for
    // article 2 with the smaller of 3 and 4, so 2:3, and none for article 1; the zero row gives
    // nothing; 2.3 and 4 are within their stock.
    Exec("INSERT INTO tc_transf VALUES (1, 'Articol', 12, 8, 0, NULL, 0, 0, 0, 1, 'buc', NULL), (1, 'Articol', 5, 9, 2, "
         "'Echivalent', 3, 4, 0, 1, 'buc', NULL), (1, 'Articol', 0, 5, 0, NULL, 0, 0, 0, 1, 'buc', NULL), "
         "(1, 'Articol', 2.3, 10, 0, NULL, 0, 0, 0, 1, 'buc', NULL), (1, 'Articol', 4, 10, 0, NULL, 0, 0, 0, 1, 'buc', "
         "NULL)");
    // any column of the article extension table the firm names: here one the sandbox's table has
    Exec("INSERT INTO nartobjext (codnartobjext, codobiect, idtrace2) VALUES (88991, 1, 0)");
    // The constant holds the name of the column to read, and article 1 has 0 there, meaning no
    // decimals. It is set for both passes, so the 2.3 kept in the first one shows that the
    // rounding depends on the supply flag.
    Constanta(8873, "GenNPRotSupl", "IDTRACE2");
    for (const bool aprovizionare : {false, true})
    {
        SCOPED_TRACE(aprovizionare);
        Fereastra(12);
        // The pg_temp prefix makes the name point to this session's temporary table even if a
        // permanent one had the same name.
        TransfDB->TablaConsum = "pg_temp.tc_transf";
        TransfDB->FromAprovizionare = aprovizionare;
        // The handler takes everything from the module's two fields, so both must be set before it
        // is called.
        f->CompleteazaTRANSFFromTabela();
        String linii;
        for (TMemTable *l = Toate(TransfDB->Transf1); !l->Eof(); l->Next())
            linii += IntToStr(I(l, fTRANSF1_CodObiect)) + ":" + String::fromStdString(Numar(F(l, fTRANSF1_Cant))) + " ";
        EXPECT_EQ(linii.toStdString(), aprovizionare ? "1:8 2:3 1:3 1:4 " : "1:8 2:3 1:2.3 1:4 ");
        TransfDB->TablaConsum = String();
        TransfDB->FromAprovizionare = false;
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

// The cell of "&Gestiune, TipContabil" asks the source unit and type of its own line; a cancelled choice keeps them.
TEST_F(TransferTabs, TheUnitAndTypeCellAsksForItsOwnLine)
{
    QlvSearchFormsInstall();
    Fereastra(12);
    Linie(1, 1);
    // The line starts with unit 1 rather than 0, so that a cancelled choice which cleared the unit
    // would be noticed.
    TDataSet *t = LivrTot(1, 0);
    t->Edit();
    t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(1);
    t->Post();
    // the unit's search, then the accounting type's
    String unitate, tip;
    // Both searches must be used up, which means that cancelling the unit's search does not
    // prevent the accounting type's from opening.
    Inchide(unitate);
    Inchide(tip);
    f->LLivrTotEditButtonClick(fLIVRTOT_DenGestIoArt);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_FALSE(unitate.isEmpty()) << "a choice was offered";
    EXPECT_EQ(I(t, fLIVRTOT_Gest), 1);
}

TEST_F(TransferTabs, ThePrincipalUnitForAllLinesSkipsLinesWithoutAUnitOrWithoutABaseRow)
{
    // Unit 9 gets one row, the secondary 91 with parity 40, and no base row of parity 1. That is
    // the case where there is nothing to change the line to.
    Exec("INSERT INTO num (codum, den_um, simbol) VALUES (9, 'palet', 'pal')");
    Exec("INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara, raport, paritate) VALUES "
         "(91, 9, 'palet 40', 0, 1, 40, 40)");
    Fereastra(12);
    // The three lines differ in what the change finds: unit row 4 has a base row and becomes 1
    // with parity 1, the line with unit 0 keeps parity 3, and pallet row 91 keeps parity 40.
    LinieCu({{fTRANSF1_UMSec, 4}, {fTRANSF1_Paritate, 6}, {fTRANSF1_Cant, 1}});
    LinieCu({{fTRANSF1_UMSec, 0}, {fTRANSF1_Paritate, 3}, {fTRANSF1_Cant, 1}});
    LinieCu({{fTRANSF1_UMSec, 91}, {fTRANSF1_Paritate, 40}, {fTRANSF1_Cant, 1}});
    // The title click asks for a confirmation before it touches the lines, so the answer has to be
    // waiting.
    Confirma();
    f->LArtDocColumns2TitleButtonClick();
    TMemTable *l = Toate(TransfDB->Transf1);
    std::vector<std::pair<int64_t, double>> dupa;
    for (; !l->Eof(); l->Next())
        dupa.push_back({l->Fields(fTRANSF1_UMSec)->AsLargeInt(), F(l, fTRANSF1_Paritate)});
    // Unit and parity are compared as pairs, because a unit changed without its parity would alter
    // the quantity in base units.
    const std::vector<std::pair<int64_t, double>> asteptat = {{1, 1}, {0, 3}, {91, 40}};
    EXPECT_EQ(dupa, asteptat);
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(TransferTabs, TheNoteCarriesNoVATWhateverItsLinesRate)
{
    Fereastra(12);
    // At 19 percent, 2 x 10 would carry 3.80 of VAT. Both the line's amount and the document's
    // total must stay 0 in spite of the rate stored on the line.
    LinieCu({{fTRANSF1_ProcTVA, 19}, {fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, 2}, {fTRANSF1_Pret, 10}});
    EXPECT_EQ(F(TransfDB->Transf1, fTRANSF1_TVA), 0);
    EXPECT_EQ(F(T(), fTRANSF_TVADoc), 0);
}

// ---- special units -----------------------------------------------------------------------------------------------

TEST_F(TransferTabs, TheTwoQuantitiesOfASpecialUnitFollowEachOther)
{
    // relation 1 over one dimension: quantity = special quantity x D1 (coefficient 1 without the article's)
    Fereastra(12);
    // With D1 = 2 the pair 6 and 3 agrees with the relation, and setting either quantity to 0
    // takes the other to 0. With D1 = 0 the special quantity cannot be worked out by division, so
    // quantity 8 leaves it at 3. Without a relation the special quantity becomes 5 and the
    // quantity stays 6.
    struct Caz
    {
        const char *nume;
        double rel, d1, cant, cantUM1;
        int schimbat;
        double valoare;
        double cantDupa, cantUM1Dupa;
    } cazuri[] = {
        {"special quantity 0 gives quantity 0", 1, 2, 6, 3, fTRANSF1_CantUM1, 0, 0, 0},
        {"quantity 0 gives special quantity 0", 1, 2, 6, 3, fTRANSF1_Cant, 0, 0, 0},
        {"no dimensions leave the special quantity", 1, 0, 6, 3, fTRANSF1_Cant, 8, 8, 3},
        {"no relation leaves the quantity", 0, 2, 6, 3, fTRANSF1_CantUM1, 5, 6, 5},
    };
    for (const Caz &c : cazuri)
    {
        // The flag holds back the recomputation while the starting values go in. Without it,
        // setting one quantity could overwrite the other and the case would not start from the
        // numbers in the table.
        f->SkipRelatieUM = true;
        TDataSet *l = LinieCu({{fTRANSF1_RelatieUM1, c.rel},
                               {fTRANSF1_UM1, 1},
                               {fTRANSF1_D1, c.d1},
                               {fTRANSF1_Paritate, 1},
                               {fTRANSF1_Cant, c.cant},
                               {fTRANSF1_CantUM1, c.cantUM1}});
        // Lowered again before the edit under test, since that edit must set off the
        // recomputation.
        f->SkipRelatieUM = false;
        l->Edit();
        l->Fields(c.schimbat)->SetAsFloat(c.valoare);
        l->Post();
        EXPECT_EQ(F(l, fTRANSF1_Cant), c.cantDupa) << c.nume;
        EXPECT_EQ(F(l, fTRANSF1_CantUM1), c.cantUM1Dupa) << c.nume;
    }
}

TEST_F(TransferTabs, TheRelationDialogWritesBothQuantitiesWithoutARecomputation)
{
    Fereastra(12);
    f->SkipRelatieUM = true;
    // Quantity 1 at parity 2 is 2 base units, the figure the dialog must show; the parity keeps
    // the two units apart in the checks.
    TDataSet *l = LinieCu({{fTRANSF1_RelatieUM1, 1},
                           {fTRANSF1_UM1, 1},
                           {fTRANSF1_D1, 2},
                           {fTRANSF1_Paritate, 2},
                           {fTRANSF1_Cant, 1},
                           {fTRANSF1_CantUM1, 1}});
    f->SkipRelatieUM = false;
    {
        TFrmRelatieUMSpec d(nullptr);
        // FromKStoc tells the handlers which row the dialog is for: true here for the note's line,
        // false further down for the receipt line.
        f->FromKStoc = true;
        f->OnInitRelatiiUM(&d);
        // The dialog's own working table: OnInitRelatiiUM fills it, the test edits it in place of
        // the user, and OnSaveRelatiiUM copies it back to the line.
        TMemTable *w = d.Manevra.get();
        EXPECT_EQ(w->FieldByName("Cant")->AsFloat(), 2) << "the quantity in base units";
        EXPECT_EQ(d.RODim, false);
        // 5 base units (2.5 at parity 2) and a special quantity that no relation would give
        w->Edit();
        w->FieldByName("Cant")->SetAsFloat(5);
        // With D1 = 2 a special quantity of 7 would mean 14 base units, not 5. Both numbers reach
        // the line unchanged only if saving holds back the recomputation.
        w->FieldByName("CantUM1")->SetAsFloat(7);
        w->Post();
        f->OnSaveRelatiiUM(&d);
        EXPECT_EQ(F(l, fTRANSF1_Cant), 2.5);
        EXPECT_EQ(F(l, fTRANSF1_CantUM1), 7);
        // Saving must leave the flag down, or later edits of the line would no longer keep its two
        // quantities in step.
        EXPECT_FALSE(f->SkipRelatieUM);
    }

    // a receipt line from a value delivery keeps its dimensions
    Receptie(1);
    LinieReceptie(3, Variant(static_cast<long long>(-5)));
    // The same receipt line is opened twice. It refers to delivery row -5 from the start, but its
    // dimensions become read-only only when a value delivery with that key exists.
    for (bool valoric : {false, true})
    {
        if (valoric)
        {
            TDataSet *v = TransfDB->LivrVal;
            v->Append();
            v->FieldByName("CodLivr1")->SetAsInteger(-5);
            v->Post();
        }
        TFrmRelatieUMSpec r(nullptr);
        f->FromKStoc = false;
        f->OnInitRelatiiUM(&r);
        EXPECT_EQ(r.RODim, valoric);
        EXPECT_EQ(r.eD1->ReadOnly(), valoric);
    }
}

// ---- delivery tab ------------------------------------------------------------------------------------------------

TEST_F(TransferTabs, AValueOnlyDeliveryLineIsResolvedWhenSynchronisedAndOnlyItsPricesAreEditable)
{
    Fereastra(12);
    Linie(2, 1);
    // Kind 5 comes first and kind 3 second in the same window, so the price columns opened for the
    // value-only line have to be locked again for the ordinary one.
    for (int mg : {5, 3})
    {
        TDataSet *t = LivrTot(2, 0, mg);
        f->Sincronizare_Transf1_LivrTot(TransfDB->Transf1, t);
        TryToPost(t);
        // Run by hand so that the grid's columns are set again for the line that is now current;
        // the checks on the columns rely on it.
        f->DsLivrTotRecordChanged();
        // A value-only line counts as resolved without any stock being picked, so synchronising
        // alone must set the flag.
        EXPECT_EQ(t->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), mg == 5 ? 1 : 0) << "MG " << mg;
        EXPECT_EQ(transfdb::EsteDoarCitire(f->LLivrTot, "PretInreg"), mg != 5) << "MG " << mg;
        EXPECT_EQ(transfdb::EsteDoarCitire(f->LLivrTot, "PretAchiz"), mg != 5) << "MG " << mg;
    }
}

TEST_F(TransferTabs, RemovingUnresolvedDeliveryLinesRebalancesTheLinesInTheirOwnUnit)
{
    // Delivery quantities are in base units and the line in boxes of 2. In the last case 4
    // resolved base units remain, so the line goes from 3 boxes to 4 / 2 = 2; in the second
    // nothing remains and the line is deleted.
    struct Caz
    {
        const char *nume;
        std::vector<std::pair<double, int>> livrari; // quantity, resolved
        int linii;
        double cant;
    } cazuri[] = {
        {"every line resolved: nothing changes", {{4, 1}, {2, 1}}, 1, 3},
        {"the only delivery line removed: the line goes", {{6, 0}}, 0, 0},
        {"part removed: the line keeps what stays delivered", {{4, 1}, {2, 0}}, 1, 2},
    };
    for (const Caz &c : cazuri)
    {
        Fereastra(12);
        // 3 boxes of 2: 6 base units
        Linie(3, 2);
        for (const auto &[cant, rez] : c.livrari)
            LivrTot(cant, rez);
        f->Stergerearticoledepelivrare1Click();
        EXPECT_EQ(Toate(TransfDB->Transf1)->RecordCount(), c.linii) << c.nume;
        // In the case where the line is deleted there is no row to read, so its quantity is
        // checked only when a line is left.
        if (c.linii > 0)
        {
            TransfDB->Transf1->First();
            EXPECT_EQ(F(TransfDB->Transf1, fTRANSF1_Cant), c.cant) << c.nume;
        }
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

TEST_F(TransferTabs, TheStockPickerOfATransferIsReadOnlyWithTheFirmsManualDeliveryRule)
{
    struct Caz
    {
        // Read-only needs both conditions: document kind 12 and the value "2". The other two cases
        // each break one of them.
        int32_t tip;
        const char *valoare;
        bool readOnly;
    } cazuri[] = {{12, "2", true}, {12, "1", false}, {13, "2", false}};
    Constanta(8301, "DescManStocTransf", "0");
    for (const Caz &c : cazuri)
    {
        Fereastra(c.tip);
        // Changed after the window is open, so the check must use the value in force when it is
        // called.
        Constanta(8301, "DescManStocTransf", c.valoare);
        EXPECT_EQ(f->CheckReadOnlyLivr(), c.readOnly) << c.tip << " / " << c.valoare;
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

// A double click on a delivery line's row opens its stock picker; a value-only line has none.
TEST_F(TransferTabs, ADoubleClickOnADeliveryLineOpensItsStockPickerUnlessTheLineIsValueOnly)
{
    for (const int mg : {3, 5})
    {
        SCOPED_TRACE(mg);
        Fereastra(12);
        LinieCu({{fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, 2}});
        LivrTot(2, 0, mg);
        // The delivery tab has to be showing before the cell is measured, because the double click
        // is aimed at a position on the screen.
        ClickTab(f->tbLivrare);
        String deschisa;
        // No form is awaited for the value-only line, so deschisa must still be empty after the
        // double click.
        if (mg != 5)
            Inchide(deschisa);
        f->LLivrTot->SetSelectedField(TransfDB->LivrTot->FieldByName("DenObiect"));
        const TRect r = f->LLivrTot->CellRect(f->LLivrTot->Col(), f->LLivrTot->Row());
        // An empty rectangle would send the click to a meaningless point, and the value-only case
        // would then pass without testing anything.
        ASSERT_GT(r.Width(), 0);
        h.DblClick(f->LLivrTot, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(deschisa.toStdString(), mg == 5 ? "" : "TStocLink");
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

TEST_F(TransferTabs, RegistrationPriceFromTheSellingPriceCarriesTheVATOnceWithParityOne)
{
    // Without a mark-up the selling price 100 goes into both the registration and the purchase
    // price. With it, the registration price is 100 x 1.19 = 119 and the purchase price stays as
    // it was, at 0.
    struct Caz
    {
        int difPret;
        double pretInreg, pretAchiz;
    } cazuri[] = {{0, 100, 100}, {1, 119, 0}};
    for (const Caz &c : cazuri)
    {
        Fereastra(12);
        LinieCu({{fTRANSF1_ProcTVA, 19}, {fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, 2}, {fTRANSF1_Pret, 100}});
        Receptie(1);
        LinieReceptie(2, Variant(), 100);
        // Kind 5 makes this a value-only line, already marked as resolved, which is the sort of
        // line the command works on.
        TDataSet *t = LivrTot(2, 1, 5);
        t->Edit();
        t->Fields(fLIVRTOT_DifPret)->SetAsInteger(c.difPret);
        // The purchase price starts at 0, so the check shows whether the command wrote it.
        t->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(0);
        t->Post();
        // the lines' prices follow their receipts first: 2 x 100 / 2
        f->LivrariglobalvaloricePUInregPUvanzare1Click();
        t->First();
        // Compared with a tolerance because 1.19 has no exact binary form, so the product may
        // differ from 119 in the last digits.
        EXPECT_NEAR(F(t, fLIVRTOT_PretInreg), c.pretInreg, 1e-9) << "mark-up flag " << c.difPret;
        EXPECT_NEAR(F(t, fLIVRTOT_PretAchiz), c.pretAchiz, 1e-9) << "mark-up flag " << c.difPret;
        // The flag is up only while the command writes prices; left up, it would change how later
        // edits of the price are handled.
        EXPECT_FALSE(f->inSetarePretInreg);
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

// ---- taking from stock -------------------------------------------------------------------------------------------

TEST_F(TransferTabs, TheAutomaticTakeOverTakesTheOldestPositionsLessWhatAnotherSessionHolds)
{
    // goods kept by quantity (type 11) in unit 1: three positions of 5, the oldest first
    Marfuri();
    Exec("INSERT INTO nir (codnir, gest, operat, anulat, datanir, tipnir) VALUES (8601, 1, 1, 0, '2024-01-03', 1)");
    // The three positions differ only in key and purchase date, 1 to 3 January, so the order in
    // which they are taken can come only from their age.
    for (int i = 1; i <= 3; ++i)
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, umsec, pret, adaos, tva, tipserie, rest, "
             "restum1, restum2, cantnir, tipdocachiz, dataachiz) VALUES (" +
             IntToStr(8610 + i) + ", 8601, 1, 11, 1, 3, 1, 0.19, 0, 5, 0, 0, 5, 1, '2024-01-0" + IntToStr(i) + "')");
    // 12 is wanted from three positions of 5. With all free this gives 5, 5 and 2; with 3 of the
    // oldest held by user 2 it can give only 2, and the next two are used up: 2 + 5 + 5 = 12.
    struct Caz
    {
        const char *nume;
        double blocatDeB;
        std::vector<double> luat;
    } cazuri[] = {{"all free", 0, {5, 5, 2}}, {"B holds 3 of the oldest", 3, {2, 5, 5}}};
    for (const Caz &c : cazuri)
    {
        // Removes the locks of the previous case, this session's included; otherwise the stock it
        // took would count as held in the next window.
        Exec("DELETE FROM stoclock");
        if (c.blocatDeB > 0)
            Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (8611, 0, " +
                 FloatToStr(c.blocatDeB) + ", 2)");
        Fereastra(12);
        LinieCu({{fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, 12}});
        TDataSet *t = LivrTot(12, 0);
        t->Edit();
        // The unit and accounting type must match the three positions, 1 and 11, for the take-over
        // to find them.
        t->Fields(fLIVRTOT_Gest)->SetAsInteger(1);
        t->Fields(fLIVRTOT_CodIoArt)->SetAsInteger(11);
        t->Post();
        // The take-over writes into the note, which must be open for it. Stopping here separates a
        // preparation that failed from a take-over that took the wrong stock.
        ASSERT_TRUE(T()->State() == dsInsert || T()->State() == dsEdit) << int(T()->State());
        f->BPrelAutClick();
        std::vector<double> luat;
        for (TMemTable *d = Toate(TransfDB->Livr1); !d->Eof(); d->Next())
            luat.push_back(F(d, fLIVR1_Cant));
        EXPECT_EQ(luat, c.luat) << c.nume;
        // what this session holds on the server is what its rows took, to the unit
        EXPECT_EQ(Val("SELECT COALESCE(sum(cant), 0)::float8 FROM stoclock WHERE userid = 1"), "12") << c.nume;
        // Checked after a completed run: a flag left up would make later changes look like part of
        // a take-over.
        EXPECT_FALSE(f->inPreluareAutomata);
        EXPECT_EQ(GetCodTransfExclus(), 0) << "the note's exclusion ends with the take-over";
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

TEST_F(TransferTabs, TheLocationsOfATakeOverAreChosenOnePerSourceUnit)
{
    Fereastra(12);
    Linie(3, 1);
    // Unit 2 occurs twice and before unit 1, so the expected list 2, 1 rules out both duplicate
    // rows and sorting by code.
    for (int64_t gest : {2, 1, 2})
    {
        TDataSet *t = LivrTot(1, 0);
        t->Edit();
        t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(gest);
        t->Post();
    }
    std::unique_ptr<TMemTable> g = f->CreateGestLoc();
    std::vector<int64_t> unitati;
    for (g->First(); !g->Eof(); g->Next())
        unitati.push_back(g->Fields(0)->AsLargeInt());
    EXPECT_EQ(unitati, (std::vector<int64_t>{2, 1})) << "one row per unit, in the order they first occur";
    // A location chosen and accepted is returned as "7;". The same choice cancelled gives an empty
    // list, and so does an accepted dialog with location 0, which stands for none chosen.
    struct Caz
    {
        int64_t locatie;
        TModalResult rezultat;
        const char *lista;
    } cazuri[] = {{7, mrOk, "7;"}, {7, mrCancel, ""}, {0, mrOk, ""}};
    for (const Caz &c : cazuri)
    {
        h.ExpectModal(
            [&c](TCustomForm &form)
            {
                auto &d = dynamic_cast<TGridFormSelectieFrm &>(form);
                // Only the last row, unit 1, gets a location. Unit 2 keeps none and must add
                // nothing to the list, not even a separator.
                d.GestLoc->Last();
                d.GestLoc->Edit();
                d.GestLoc->Fields(1)->SetAsLargeInt(c.locatie);
                d.GestLoc->Post();
                form.SetModalResult(c.rezultat);
            });
        EXPECT_EQ(f->GetLocatii().toStdString(), c.lista);
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(TransferTabs, TheSeriesOfATakeOverIsAskedOnlyWithTheFirmsRuleAndACancelLeavesItEmpty)
{
    Fereastra(12);
    // With the rule at "0" no dialog is queued, so the empty answer must come without one being
    // opened.
    Constanta(8307, "SeriePrelAut", "0");
    EXPECT_EQ(f->GetSeriePrelAut().toStdString(), "") << "no dialog without the rule";
    SetConstant(8307, "SeriePrelAut", "1");
    // The same text is typed in both passes, so the empty result after Cancel proves that the text
    // was discarded and not merely missing.
    for (TModalResult r : {mrOk, mrCancel})
    {
        h.ExpectModal(
            [r](TCustomForm &form)
            {
                dynamic_cast<TEInputText &>(form).AE->SetText("LOT7");
                form.SetModalResult(r);
            });
        EXPECT_EQ(f->GetSeriePrelAut().toStdString(), r == mrOk ? "LOT7" : "") << int(r);
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(TransferTabs, AnOrderLinesReservationsSplitItsDeliveryLineInTheirOrder)
{
    Exec("INSERT INTO nir (codnir, gest, datanir, operat, tipnir) VALUES (8201, 1, '2024-01-03', 1, 1), "
         "(8202, 2, '2024-01-03', 1, 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantnir, rest, pret) VALUES "
         "(8211, 8201, 1, 1, 1, 20, 20, 3), (8212, 8202, 2, 1, 1, 20, 20, 3)");
    Constanta(8302, "LivrDinRezTransf", "1");
    // The line wants 12. Reservations of 6 and 10 give 6 and then only the missing 6; 6 and 3 give
    // 9 in all, and the 3 that no reservation covers do not stay behind as a delivery line.
    struct Caz
    {
        double rez1, rez2;
        std::vector<double> livrat;
    } cazuri[] = {{6, 10, {6, 6}}, {6, 3, {6, 3}}};
    for (const Caz &c : cazuri)
    {
        Exec("DELETE FROM rezervats");
        Exec("INSERT INTO rezervats (codrezervare, codrezervats, codcomanda1, codnirstoc, rest) VALUES "
             "(1, 1, 8221, 8211, " +
             FloatToStr(c.rez1) + "), (2, 2, 8221, 8212, " + FloatToStr(c.rez2) + ")");
        Fereastra(12);
        // The order line's key on the note line is what connects it to the reservations, which
        // carry the same 8221.
        TDataSet *l = LinieCu({{fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, 12}, {fTRANSF1_CodComanda1, 8221}});
        (void)l;
        LivrTot(12, 0);
        f->DoResturi();
        TMemTable *t = Toate(TransfDB->LivrTot);
        std::vector<double> livrat;
        String gest;
        for (; !t->Eof(); t->Next())
        {
            livrat.push_back(F(t, fLIVRTOT_Cant));
            // The unit codes are written one after the other, so the expected "12" means unit 1
            // followed by unit 2, not unit twelve.
            gest += IntToStr(t->Fields(fLIVRTOT_Gest)->AsLargeInt());
        }
        EXPECT_EQ(livrat, c.livrat) << c.rez1 << " and " << c.rez2;
        EXPECT_EQ(gest.toStdString(), "12") << "each in its reservation's unit";
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

TEST_F(TransferTabs, ReceivedStockIsDeliveredInBaseUnitsAndReceivedByItsSeries)
{
    Fereastra(12);
    // the source receipt's tables, shaped as the note's own
    auto sursa = [](TDataSet *Model)
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        // Every field of the model is copied in its place, so the fNIR, fNIRSTOC and fNIRSER index
        // constants also fit the source tables. All are numeric here, as only numbers are stored
        // in them.
        for (int i = 0; i < Model->FieldCount(); ++i)
            t->FieldDefs().Add(Model->Fields(i)->FieldName(), ftFloat);
        t->CreateDataSet();
        return t;
    };
    auto nir = sursa(TransfDB->NIR), stoc = sursa(TransfDB->NirStoc), ser = sursa(TransfDB->NirSer);
    nir->Append();
    nir->Fields(fNIR_CodNir)->SetAsInteger(8301);
    nir->Fields(fNIR_Gest)->SetAsInteger(1);
    nir->Post();
    // Position 8311 has prices for a unit of 10, so 50 and a markup of 5 become 50 / 10 = 5 and
    // (50 - 5) / 10 = 4.5. Position 8312 is at parity 1 with 8 and 8 - 2 = 6, and its two series
    // split 10 into 4 and 6. The remaining stock is already in base units and is not divided.
    struct Poz
    {
        int cod;
        double rest, par, pret, adaos;
        std::vector<double> serii;
    } pozitii[] = {{8311, 10, 10, 50, 5, {}}, {8312, 10, 1, 8, 2, {4, 6}}};
    for (const Poz &p : pozitii)
    {
        stoc->Append();
        stoc->Fields(fNIRSTOC_CodNirStoc)->SetAsInteger(p.cod);
        stoc->Fields(fNIRSTOC_CodNir)->SetAsInteger(8301);
        stoc->Fields(fNIRSTOC_CodObiect)->SetAsInteger(1);
        stoc->Fields(fNIRSTOC_UMSec)->SetAsInteger(1);
        stoc->Fields(fNIRSTOC_Rest)->SetAsFloat(p.rest);
        stoc->Fields(fNIRSTOC_Paritate)->SetAsFloat(p.par);
        stoc->Fields(fNIRSTOC_Pret)->SetAsFloat(p.pret);
        stoc->Fields(fNIRSTOC_Adaos)->SetAsFloat(p.adaos);
        stoc->Post();
        int s = 0;
        for (double c : p.serii)
        {
            ser->Append();
            // Series keys are built from the position's key, 83121 and 83122, so they stay unique
            // across positions.
            ser->Fields(fNIRSER_CodNirSer)->SetAsInteger(p.cod * 10 + ++s);
            ser->Fields(fNIRSER_CodNirStoc)->SetAsInteger(p.cod);
            ser->Fields(fNIRSER_CantNir)->SetAsFloat(c);
            ser->Post();
        }
        TDataSet *l = LinieCu({{fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, p.rest}});
        l->Edit();
        // The key of the source position is carried as text in the line's internal order number,
        // which gives each note line its own position although both have the same article.
        l->Fields(fTRANSF1_NrCmdInt)->SetAsString(IntToStr(p.cod));
        l->Post();
        LivrTot(p.rest, 0);
    }
    f->RezolvaLivr1(nullptr, nir.get(), stoc.get(), ser.get());
    // One string for each table, as quantity@registration price/purchase price x parity; the
    // received lines leave out the purchase price. Rows missing, doubled or in another order show
    // up in the comparison.
    std::string livrat, primit;
    for (TMemTable *d = Toate(TransfDB->Livr1); !d->Eof(); d->Next())
        livrat += Numar(F(d, fLIVR1_Cant)) + "@" + Numar(F(d, fLIVR1_PretInreg)) + "/" + Numar(F(d, fLIVR1_PretAchiz)) +
                  "x" + Numar(F(d, fLIVR1_Paritate)) + " ";
    for (TMemTable *d = Toate(TransfDB->NirStoc); !d->Eof(); d->Next())
        primit += Numar(F(d, fNIRSTOC_CantNir)) + "@" + Numar(F(d, fNIRSTOC_Pret)) + "x" +
                  Numar(F(d, fNIRSTOC_Paritate)) + " ";
    EXPECT_EQ(livrat, "10@5/4.5x1 4@8/6x1 6@8/6x1 ");
    EXPECT_EQ(primit, "10@5x1 4@8x1 6@8x1 ");
    for (TMemTable *d = Toate(TransfDB->LivrTot); !d->Eof(); d->Next())
        EXPECT_EQ(d->Fields(fLIVRTOT_StocRezolvat)->AsInteger(), 1);
    EXPECT_EQ(Toate(TransfDB->NIR)->RecordCount(), 1) << "one receipt for the one source unit";
}

// ---- reception tab -----------------------------------------------------------------------------------------------

TEST_F(TransferTabs, AReceiptLineTakesTheKeptTheFirmsOrTheUnitsAccountingType)
{
    Constanta(8303, "CodIoArtDestTransf", "0");
    // The cases go down the order of precedence: a note of kind 1 keeps the delivered type 3
    // against everything else; otherwise the firm's constant 7 wins, then the receiving unit's
    // default 8, and with neither of them the delivered type 3 is used.
    struct Caz
    {
        const char *nume;
        int tipModif;
        const char *constanta;
        int implicit;
        int64_t ioart;
    } cazuri[] = {
        {"kept", 1, "7", 8, 3},
        {"the firm's", 0, "7", 8, 7},
        {"the unit's default", 0, "0", 8, 8},
        {"the delivered one", 0, "0", 0, 3},
    };
    for (const Caz &c : cazuri)
    {
        Fereastra(12);
        SetConstant(8303, "CodIoArtDestTransf", c.constanta);
        T()->Fields(fTRANSF_TipModifPret)->SetAsInteger(c.tipModif);
        TDataSet *nir = Receptie(1);
        nir->Edit();
        // The default is written on the receipt itself, so the case does not depend on how the
        // receiving unit is configured.
        nir->Fields(fNIR_CodIoArtImplicit)->SetAsInteger(c.implicit);
        nir->Post();
        Linie(1, 1);
        TDataSet *l1 = TransfDB->Livr1;
        l1->Append();
        l1->Fields(fLIVR1_CodIOArt)->SetAsInteger(3);
        l1->Fields(fLIVR1_Cant)->SetAsFloat(1);
        l1->Post();
        TDataSet *n = TransfDB->NirStoc;
        // The new receipt line is left unposted on purpose: the handler fills in a row that is
        // still being inserted, and the type is read from that same row.
        n->Append();
        n->Fields(fNIRSTOC_CodNir)->SetValue(nir->Fields(fNIR_CodNir)->Value());
        n->Fields(fNIRSTOC_CodObiect)->SetAsInteger(1);
        f->OnSincronizare_LIVR1_NIRSTOC(l1, n);
        EXPECT_EQ(n->Fields(fNIRSTOC_CodIoArt)->AsLargeInt(), c.ioart) << c.nume;
        f.reset();
        T()->NetCancel();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
}

TEST_F(TransferTabs, AnotherReceivingUnitClearsTheLocationsAndGivesItsAccountingType)
{
    Marfuri();
    // Unit 2 gets type 11, the type set up by Marfuri, so the change of unit has a default to
    // bring along that differs from the 3 on the line.
    Exec("UPDATE ngest SET codcont = 11 WHERE codgest = 2");
    Constanta(8306, "NirTRIOArtGest", "1");
    Fereastra(12);
    Linie(1, 1);
    TDataSet *nir = Receptie(1);
    LinieReceptie(1, Variant());
    TDataSet *n = TransfDB->NirStoc;
    // Both values are put on the line before the unit changes, so the first step can show that
    // they survive and the second that they are replaced.
    for (const auto &[camp, valoare] : {std::pair{fNIRSTOC_CodLocatie, 5}, {fNIRSTOC_CodIoArt, 3}})
    {
        // the receipt engine posts the line on some of its changes
        if (n->State() != dsEdit)
            n->Edit();
        n->Fields(camp)->SetAsInteger(valoare);
        TryToPost(n);
    }
    f->NirAfterScroll(nir);
    // The first step writes the unit the receipt already has, and nothing may change. The second
    // moves it to unit 2: location 5 belonged to the old unit and is cleared, and type 11 goes on
    // the line and on the receipt as its default.
    struct Pas
    {
        int64_t gest;
        int64_t locatie, ioart, implicit;
    } pasi[] = {{1, 5, 3, 0}, {2, 0, 11, 11}};
    for (const Pas &p : pasi)
    {
        nir->Edit();
        nir->Fields(fNIR_Gest)->SetAsLargeInt(p.gest);
        nir->Post();
        TMemTable *c = Toate(TransfDB->NirStoc);
        EXPECT_EQ(c->Fields(fNIRSTOC_CodLocatie)->AsLargeInt(), p.locatie) << "unit " << p.gest;
        EXPECT_EQ(c->Fields(fNIRSTOC_CodIoArt)->AsLargeInt(), p.ioart) << "unit " << p.gest;
        EXPECT_EQ(nir->Fields(fNIR_CodIoArtImplicit)->AsLargeInt(), p.implicit) << "unit " << p.gest;
    }
}

TEST_F(TransferTabs, AProvisionIsCutToItsBoundAndRefusedOnAPositionDeliveredFrom)
{
    Fereastra(12);
    Linie(1, 1);
    Receptie(1);
    LinieReceptie(1, Variant(), 12);
    TDataSet *n = TransfDB->NirStoc;
    // the receipt engine posts the line on some of its changes: each value in an edit of its own
    auto scrie = [n](int Camp, double Valoare)
    {
        if (n->State() != dsEdit)
            n->Edit();
        n->Fields(Camp)->SetAsFloat(Valoare);
        TryToPost(n);
    };
    scrie(fNIRSTOC_CodNirStoc, 8401);
    scrie(fNIRSTOC_Paritate, 2);
    scrie(fNIRSTOC_PretAchiz, 10);
    scrie(fNIRSTOC_Adaos, 2);
    scrie(fNIRSTOC_Pret, 12);
    scrie(fNIRSTOC_Provizion, 1);
    // The engine may recompute prices while they are being entered, so the base of the bound is
    // checked first: price 12 less markup 2 must still be 10.
    ASSERT_EQ(F(n, fNIRSTOC_Pret) - F(n, fNIRSTOC_Adaos), 10) << F(n, fNIRSTOC_Pret) << " " << F(n, fNIRSTOC_Adaos);
    f->DsNirStocRecordChanged();
    // (12 - 2) / 2 = 5
    n->Edit();
    // 9 is above the bound of 5 and is lowered without a message; the 4 entered next is within it
    // and stays as typed.
    n->Fields(fNIRSTOC_Provizion)->SetAsFloat(9);
    n->Post();
    EXPECT_EQ(F(n, fNIRSTOC_Provizion), 5);
    n->Edit();
    n->Fields(fNIRSTOC_Provizion)->SetAsFloat(4);
    n->Post();
    EXPECT_EQ(F(n, fNIRSTOC_Provizion), 4);
    // Run once 4 is stored, so that 4 is the provision in force when the refused change below is
    // undone.
    f->DsNirStocRecordChanged();
    // The source key 8401 is the one given to this receipt line above, which makes the position
    // count as delivered from.
    Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_INTRARI_NR_LIVRARI_DIN_NIR', 8401)");
    Mesaj m;
    ExpectMessage(m);
    n->Edit();
    n->Fields(fNIRSTOC_Provizion)->SetAsFloat(3);
    n->Post();
    EXPECT_EQ(Shown(m.text).toStdString(),
              Shown("Sunt livrari de la aceasta pozitie.#Nu poti modifica!").toStdString());
    EXPECT_EQ(F(n, fNIRSTOC_Provizion), 4) << "the old provision back";
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(TransferTabs, PerishabilityCutsTheReceivedQuantityAndABatchFollowsButNotASerialNumber)
{
    // 2.5 percent of 10 is 0.25, so the received quantity must come down to 9.75.
    Exec("UPDATE nart SET procperisab = 2.5 WHERE codarticol = 1");
    Fereastra(12);
    Linie(10, 1);
    Receptie(1);
    // Both receipt lines lose the same 0.25. The series row follows to 9.75 for kind 2, a batch,
    // and stays at 10 for kind 1, a serial number.
    struct Caz
    {
        int tipSerie;
        double serie;
    } cazuri[] = {{2, 9.75}, {1, 10}};
    for (const Caz &c : cazuri)
    {
        LinieReceptie(10, Variant());
        TDataSet *n = TransfDB->NirStoc;
        n->Edit();
        // The supplier's quantity is set to 10 along with the received one, so that the loss is
        // worked out from a known starting quantity.
        n->Fields(fNIRSTOC_CantFurn)->SetAsFloat(10);
        n->Fields(fNIRSTOC_TipSerie)->SetAsInteger(c.tipSerie);
        n->Post();
        TDataSet *s = TransfDB->NirSer;
        s->Append();
        s->Fields(fNIRSER_CodNirStoc)->SetValue(n->Fields(fNIRSTOC_CodNirStoc)->Value());
        s->Fields(fNIRSER_CantNir)->SetAsFloat(10);
        s->Post();
    }
    Confirma();
    f->BPerisabClick();
    TMemTable *n = Toate(TransfDB->NirStoc);
    TMemTable *s = Toate(TransfDB->NirSer);
    for (const Caz &c : cazuri)
    {
        // The line is found by its series kind and the series row by the line's key, so the check
        // does not rely on the order of the rows.
        ASSERT_TRUE(n->Locate("TipSerie", Variant(c.tipSerie), {}));
        EXPECT_EQ(F(n, fNIRSTOC_CantNir), 9.75) << "series kind " << c.tipSerie;
        ASSERT_TRUE(s->Locate("CodNirStoc", n->Fields(fNIRSTOC_CodNirStoc)->Value(), {}));
        EXPECT_EQ(F(s, fNIRSER_CantNir), c.serie) << "series kind " << c.tipSerie;
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(TransferTabs, AReceiptIsSwitchedOnOnlyWithAccessToItsUnitAndAnIncomeAccountIsRefused)
{
    Fereastra(12);
    TDataSet *nir = Receptie(1);
    // The receipt starts switched off, so the first call asks to switch it on. It is in unit 1 and
    // the user has unit 2, which gives the refusal.
    nir->Edit();
    nir->Fields(fNIR_Operat)->SetAsInteger(0);
    nir->Post();
    // the user's units: only unit 2
    Exec("CREATE TEMP TABLE IF NOT EXISTS tmp_gestdedicate (codgest numeric)");
    Exec("INSERT INTO tmp_gestdedicate (codgest) VALUES (2)");
    Mesaj m;
    ExpectMessage(m);
    EXPECT_FALSE(f->CanSetNirOperat());
    EXPECT_EQ(Shown(m.text).toStdString(), Shown("Acces interzis la aceasta gestiune !").toStdString());
    nir->Edit();
    // Now the receipt is on and the same call means switching it off. The missing access to unit 1
    // is unchanged and must no longer matter.
    nir->Fields(fNIR_Operat)->SetAsInteger(1);
    nir->Post();
    EXPECT_TRUE(f->CanSetNirOperat()) << "switching off is always allowed";

    Constanta(8304, "ValidCheltVenitDoc", "3");
    Constanta(8305, "ClasaVenit", "7");
    auto cont = std::make_unique<TMemTable>(nullptr);
    // The check is given an account table with nothing but its symbol, so the decision can come
    // only from the symbol: 707 starts with the income class 7 and 607 does not.
    cont->FieldDefs().Add("SIMBOL", ftString, 20);
    cont->CreateDataSet();
    for (const char *simbol : {"707", "607"})
    {
        cont->Append();
        cont->FieldByName("SIMBOL")->SetAsString(simbol);
        cont->Post();
        Mesaj v;
        if (*simbol == '7')
            ExpectMessage(v);
        // Starts as false, so account 607 passes only if the check itself sets the flag to true.
        bool ok = false;
        // Both constants were written after the window opened. These lines make sure the values in
        // force are the new ones before the result is judged.
        ASSERT_EQ(transfdb::Kc("ValidCheltVenitDoc"), 3);
        ASSERT_EQ(transfdb::KcS("ClasaVenit").toStdString(), "7");
        f->ValidSuplimCont(cont.get(), ok);
        EXPECT_EQ(ok, *simbol != '7') << simbol;
        if (*simbol == '7')
        {
            EXPECT_EQ(Shown(v.text).toStdString(), Shown("Nu poti selecta un cont de venit !``").toStdString());
        }
    }
    EXPECT_EQ(h.PendingExpectations(), 0);
}

// ---- prices ------------------------------------------------------------------------------------------------------

TEST_F(TransferTabs, ALinesPriceIsItsReceiptsValueOverItsQuantityAsTheServerSumsIt)
{
    Fereastra(12);
    LinieCu({{fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, 3}, {fTRANSF1_Pret, 1}});
    TDataSet *nir = Receptie(1);
    (void)nir;
    // The quantities add up to exactly 3, the line's own. Their values are 11.66625 and 13.33125,
    // together 24.9975, so the price must be 8.3325.
    const double cant[] = {1.125, 1.875}, pret[] = {10.37, 7.11};
    for (int i = 0; i < 2; ++i)
        LinieReceptie(cant[i], Variant(), pret[i]);
    // Added after the receipt lines and with quantity 0, where a division of value by quantity is
    // impossible; 4.25 is there to be kept.
    LinieCu({{fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, 0}, {fTRANSF1_Pret, 4.25}});
    f->LArtDocColumns4TitleButtonClick();
    TDataSet *l = TransfDB->Transf1;
    l->First();
    // The server adds and divides in decimal and converts only the result, so the window's
    // floating-point sum is held to an independent figure within 1e-12.
    const double suma = StrToFloat(Val("SELECT ((1.125 * 10.37 + 1.875 * 7.11) / 3)::float8"));
    EXPECT_NEAR(F(l, fTRANSF1_Pret), suma, 1e-12);
    l->Next();
    EXPECT_EQ(F(l, fTRANSF1_Pret), 4.25) << "a line of quantity 0 keeps its price";
}

TEST_F(TransferTabs, PriceModeThreeLeavesTheLinesPricesAlone)
{
    Fereastra(13);
    // Three different prices, so that a price spread from one line to the others would show as
    // well.
    for (double p : {1.0, 2.0, 3.0})
        LinieCu({{fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, 1}, {fTRANSF1_Pret, p}});
    T()->Fields(fTRANSF_TipModifPret)->SetAsInteger(3);
    // No dialog is queued, so in this mode the command must not ask for a price category either.
    f->LArtDocColumns4TitleButtonClick();
    String preturi;
    for (TMemTable *l = Toate(TransfDB->Transf1); !l->Eof(); l->Next())
        preturi += String::fromStdString(Numar(F(l, fTRANSF1_Pret))) + " ";
    EXPECT_EQ(preturi.toStdString(), "1 2 3 ") << "price mode 3 does nothing";
    EXPECT_EQ(h.PendingExpectations(), 0);
}

TEST_F(TransferTabs, ACancelledCategoryChoiceAtTheThirdLineLeavesTheFirstTwoRepriced)
{
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, pret, subunitatea, implicit, indexlocal) VALUES "
         "(88001, 1, 1, 50, 2, 1, 1)");
    Fereastra(13);
    Receptie(1);
    for (double p : {1.0, 2.0, 3.0})
    {
        LinieCu({{fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, 2}, {fTRANSF1_Pret, p}});
        // Each line has its receipt of the same quantity and price, which gives GetValTransf1 a
        // value to compare with once the line is repriced.
        LinieReceptie(2, Variant(), p);
    }
    // One answer for each line, used in this order: Return accepts the category offered for the
    // first two lines and Escape cancels at the third.
    for (bool alege : {true, true, false})
        h.ExpectModal([this, alege](TCustomForm &m)
                      { h.Key(m.ActiveControl() ? m.ActiveControl() : &m, alege ? VK_RETURN : VK_ESCAPE); });
    f->LArtDocColumns4TitleButtonClick();
    EXPECT_EQ(h.PendingExpectations(), 0);
    // The flag marking automatic changes must come down even when the run is broken off by a
    // cancel.
    EXPECT_FALSE(f->FromModificareAutomata);
    TMemTable *l = Toate(TransfDB->Transf1);
    int i = 0;
    for (; !l->Eof(); l->Next(), ++i)
    {
        const double pret = F(l, fTRANSF1_Pret);
        if (i < 2)
        {
            // The starting prices were 1, 2 and 3, so i + 1 is the old price of line i.
            EXPECT_NE(pret, i + 1.0) << "line " << i + 1 << " repriced";
            // The new price is held against the value of the line's receipts, so price x 2 must
            // equal that value and the line cannot drift from what was received.
            EXPECT_NEAR(pret * 2, f->GetValTransf1(I(l, fTRANSF1_CodTransf1)), 1e-9) << "line " << i + 1;
        }
        else
        {
            EXPECT_EQ(pret, 3) << "the third line keeps its price";
        }
    }
}

TEST_F(TransferTabs, CurrencyPricesFollowTheOriginalRateRoundedByTheArticleAndARateOfZeroKeepsThem)
{
    // The rate is reached through two links: the stock position names its receipt, and the receipt
    // names the entry document that holds the rate, 4.9 for 8521 and 0 for 8522.
    Exec("INSERT INTO intrari (codintr, tipdoc, curs) VALUES (8501, 1, 4.9), (8502, 1, 0)");
    Exec("INSERT INTO nir (codnir, gest, datanir, operat, tipnir, codintr) VALUES "
         "(8511, 1, '2024-01-03', 1, 1, 8501), (8512, 1, '2024-01-03', 1, 1, 8502)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantnir, rest, pret) VALUES "
         "(8521, 8511, 1, 1, 1, 5, 5, 3), (8522, 8512, 1, 1, 1, 5, 5, 3)");
    Fereastra(13);
    f->FUrmarirePUVAL = true;
    EXPECT_EQ(f->GetCursOriginal(8521), 4.9);
    EXPECT_EQ(f->GetCursOriginal(8522), 0);
    EXPECT_EQ(f->GetCursOriginal(9999), 0) << "a position not received";
    LinieCu({{fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, 2}});
    Receptie(1);
    // the delivery the receipt lines come from, bought at 8: the new price leaves a markup on them
    TDataSet *l1 = TransfDB->Livr1;
    l1->Append();
    l1->Fields(fLIVR1_Cant)->SetAsFloat(2);
    l1->Fields(fLIVR1_PretAchiz)->SetAsFloat(8);
    l1->Fields(fLIVR1_PretInreg)->SetAsFloat(8);
    l1->Post();
    for (int poz : {8521, 8522})
    {
        LinieReceptie(1, l1->Fields(fLIVR1_CodLivr1)->Value(), 10);
        TDataSet *n = TransfDB->NirStoc;
        n->Edit();
        // The origin is given by the parent position's key, which is how each of the two receipt
        // lines gets its own rate.
        n->Fields(fNIRSTOC_CodNirStocParinte)->SetAsInteger(poz);
        n->Fields(fNIRSTOC_RotLei)->SetAsInteger(1);
        // Both start from 1.5, so an updated currency price can be told from one that was kept.
        n->Fields(fNIRSTOC_PUVal)->SetAsFloat(1.5);
        n->Post();
        // an accounting type that carries a markup
        n->Edit();
        n->Fields(fNIRSTOC_DifPret)->SetAsInteger(1);
        TryToPost(n);
    }
    // the new price typed on the line reaches its receipt lines
    TDataSet *linie = TransfDB->Transf1;
    linie->Edit();
    // Expected for the first receipt line: markup 11 - 8 = 3, then (11 - 3) / 4.9 = 1.632...,
    // rounded to 1.63. For the second a division by 0 is avoided by leaving 1.5.
    linie->Fields(fTRANSF1_Pret)->SetAsFloat(11);
    linie->Post();
    TMemTable *n = Toate(TransfDB->NirStoc);
    ASSERT_TRUE(n->Locate("CodNirStocParinte", Variant(8521), {}));
    EXPECT_EQ(F(n, fNIRSTOC_Adaos), 3) << "the new price 11 over the delivered 8";
    EXPECT_EQ(F(n, fNIRSTOC_PUVal), 1.63) << "8 / 4.9 without the markup, rounding code 1: two decimals";
    ASSERT_TRUE(n->Locate("CodNirStocParinte", Variant(8522), {}));
    EXPECT_EQ(F(n, fNIRSTOC_PUVal), 1.5) << "a rate of 0 keeps the currency price";

    // the line's currency price: the receipts' average, over every line whatever is current
    LinieCu({{fTRANSF1_Paritate, 1}, {fTRANSF1_Cant, 0}});
    // The line of quantity 0 is current at this point, and the first line must be computed all the
    // same.
    f->CalculPUVALUTATransf1();
    TMemTable *l = Toate(TransfDB->Transf1);
    double suma = 0;
    for (n->First(); !n->Eof(); n->Next())
        suma += F(n, fNIRSTOC_CantNir) * F(n, fNIRSTOC_PUVal);
    // Each receipt line has quantity 1, so the average is (1.63 + 1.5) / 2 = 1.565.
    EXPECT_NEAR(F(l, fTRANSF1_PUVal), suma / 2, 1e-12);
    l->Next();
    EXPECT_EQ(F(l, fTRANSF1_PUVal), 0) << "no received quantity: a sum of 0 over 1";
}

TEST_F(TransferTabs, ADeliveredRegistrationPriceReachesOnlyMarkUpReceiptLines)
{
    Fereastra(12);
    Receptie(1);
    Linie(1, 1);
    LinieReceptie(1, Variant());
    TDataSet *n = TransfDB->NirStoc;
    // The mark-up case comes first and the plain one second on the same receipt line, so the
    // answer has to follow the flag's present value.
    for (int difPret : {1, 0})
    {
        n->Edit();
        n->Fields(fNIRSTOC_DifPret)->SetAsInteger(difPret);
        n->Post();
        // Starts as the wrong answer for each case, so the handler has to write the flag both
        // ways.
        bool ok = difPret == 0;
        f->ModificPretInregNirStoc(nullptr, ok);
        EXPECT_EQ(ok, difPret == 1);
    }
}

TEST_F(TransferTabs, BlindModeShowsPricesOnlyOnMarkUpLines)
{
    // The module is prepared separately instead of through Fereastra because blind mode has to be
    // set before the window is shown.
    Modul(12, false);
    TransfDB->KConstBlind = true;
    T()->NetAppend();
    T()->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    Arata();
    Linie(1, 1);
    TDataSet *t = LivrTot(1, 0);
    Receptie(1);
    LinieReceptie(1, Variant());
    auto ascunsa = [](TQlvDBGrid *g, const char *Camp)
    {
        // A column that is missing or of another type counts as not hidden, so a misspelt name
        // fails the checks that expect a hidden column.
        auto *c = dynamic_cast<TQlvDBColumn *>(transfdb::Coloana(g, Camp));
        return c && c->GetHidden();
    };
    TDataSet *n = TransfDB->NirStoc;
    // Going from 0 to 1 on the same rows shows the columns coming back as well. The purchase price
    // and the currency price stay hidden in both states.
    for (int adaos : {0, 1})
    {
        t->Edit();
        t->Fields(fLIVRTOT_DifPret)->SetAsInteger(adaos);
        t->Post();
        n->Edit();
        n->Fields(fNIRSTOC_DifPret)->SetAsInteger(adaos);
        TryToPost(n);
        EXPECT_TRUE(ascunsa(f->LLivrTot, "PretAchiz")) << adaos;
        EXPECT_EQ(ascunsa(f->LLivrTot, "PretInreg"), adaos == 0);
        EXPECT_EQ(ascunsa(f->LNirStoc, "Pret"), adaos == 0);
        EXPECT_EQ(ascunsa(f->LNirStoc, "Valoare"), adaos == 0);
        EXPECT_TRUE(ascunsa(f->LNirStoc, "PUVal")) << adaos;
    }
}

// ---- pictures ----------------------------------------------------------------------------------------------------

TEST_F(TransferTabs, TheDeliveryAndReceptionTabsWithTheirCommands)
{
    Fereastra(12);
    // the first page control a process makes draws its tabs otherwise than the later ones: the pictures are of a
    // second window
    f.reset();
    Arata();
    Linie(2, 1);
    LivrTot(2, 1);
    Receptie(1);
    LinieReceptie(2, Variant());
    // Lets pending messages run before the first picture, so that work the window has put off is
    // finished; the same is done after each change of tab.
    h.ProcessMessages();
    for (const auto &[tab, poza] :
         {std::pair{f->tbLivrare, "TransferLivrare.png"}, {f->tbReceptie, "TransferReceptie.png"}})
    {
        f->PCTransf->SetActivePage(tab);
        h.ProcessMessages();
        String why;
        // The reason for a mismatch is filled in by the comparison and printed only when the check
        // fails.
        EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/" + poza, &why)) << why.toStdString();
    }
}

} // namespace
