// The transfer module over the sandbox: a new header's defaults, the save of operated, unoperated and cancelled
// notes read back by another session, the server calls after a save, the save checks with their messages, the
// stock checks against another session's locks and deliveries, the deletes and their cascades, and the views.
#include "documents/transfers/NTransfDB.h"
#include "documents/transfers/cbaseTr.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/TwoSaves.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/CarneteDoc.h"
#include "documents/QlvDBDocObj.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Numbers.h"
#include "platform/rtl/Exceptions.h"

#include <functional>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

// A message as the box shows it: "##" and "#" break the line.
std::string Afisat(const String &Text)
{
    return doctests::Shown(Text).toStdString();
}

// Gives each test a sandbox with document books, one stock position (7302) and helpers that build
// a note step by step. The usual order is Nou, Linie, Livrare, then NetPost or Refuzat, then
// Elibereaza. The helpers work on the global TransfDB, so that pointer decides which module they
// fill.
class TransfDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        SetMachete();
        // the notes post through the posting engine on the shared chart
        PlanConturi();
        Holder();
        // The subunit is a program-wide global, so its value is kept here and put back in
        // TearDown; otherwise it would leak into later tests of the same process.
        oldSub = g_SubunitateDoc;
        g_SubunitateDoc = 2;
        // The subunit is held in three places: the program global, the connection's variables and
        // the server session. They are set together so that client checks and server code work for
        // the same subunit 2.
        a->VS.g_Subunitate = 2;
        Exec("SELECT pkg_globals_setsubunitate(2)");
        InstallQlvMultiLangDlgHooks();
        // the books of transfer notes (12), price changes (13), deliveries (40) and receipts (41)
        for (int m : {12, 13, 40, 41})
        {
            // The book's code is derived from the document type: 12 gives 7712, 13 gives 7713, 40
            // gives 7740 and 41 gives 7741. Nou and Livrare rely on these codes when they fill the
            // book fields.
            const String c = IntToStr(7700 + m);
            Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                 "VALUES (" + c + ", 'T" + IntToStr(m) + "', 'Carnet " + IntToStr(m) + "', 'T" + IntToStr(m) +
                 "', 1, 900, 0, 2)");
            Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (" + c + ", " + c + ", " +
                 IntToStr(m) + ")");
            Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), " + c +
                 ", 1, 900)");
        }
        // a stock position of 10 in warehouse 1, of which another document delivered 5
        Exec("INSERT INTO nir (codnir, gest, datanir, operat, tipnir) VALUES (7301, 1, '2024-01-03', 1, 1)");
        // The rest of 5 agrees with the delivery of 5 inserted below: 10 received less 5
        // delivered. The stock tests count both ways, from rest and from the sum of deliveries, so
        // the two have to match from the start.
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantnir, cantitate, rest, pret) "
             "VALUES (7302, 7301, 1, 1, 1, 10, 10, 5, 12)");
        Exec("INSERT INTO livr (codlivr, operat, anulat, datalivr) VALUES (7303, 1, 0, '2024-01-04')");
        Exec("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, cant) VALUES (7304, 7303, 7302, 5)");
    }
    void TearDown() override
    {
        // The hook is static and the race test puts in a lambda that refers to its own local
        // variables. It is cleared before anything else, so no later save can call it after those
        // locals are gone.
        TTransfDB::MakeJurnRecs = nullptr;
        // A test that stops at a failed assertion leaves its module allocated, possibly more than
        // once. The loop closes the open header table and releases until the pointer is null, so
        // the next test starts without a module.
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

    // Read through TransfDB at every call and not kept, because the race test switches the pointer
    // between two modules while it uses the same helpers.
    static TQlvDBMasterTable *T() { return TransfDB->TransfTable; }
    // Allocates the module on the given connection, or on the fixture's own when none is given,
    // and opens it for one document type. Pair it with Elibereaza before the next call, so that
    // each case begins with fresh tables.
    TTransfDB *Modul(int32_t Tip, TQlvSQLConnection *c = nullptr)
    {
        TQlvDBModule::AllocModule(TransfDB, &TTransfDB::Make, c ? c : a);
        // The type chosen for this list is what a new header later carries in TipDoc; the tests
        // don't set that field themselves. The list is opened before the header table, and one
        // left open is closed first so that it is read again.
        TDataSet *lista = TransfDB->V_TRANSF_EDIT_ONE_RECORD->GetView(Tip);
        if (lista->Active())
            lista->Close();
        lista->Open();
        T()->Open();
        T()->SkipCancelMess = true;
        return TransfDB;
    }
    void Elibereaza()
    {
        // The header table is closed while the module still exists, since T() reads it through the
        // pointer that the release may clear.
        if (T()->Active())
            T()->Close();
        TQlvDBModule::ReleaseModule(TransfDB);
    }
    // Opens stored note Cod of the type on the connection.
    void Deschide(int64_t Cod, int32_t Tip, TQlvSQLConnection *c = nullptr)
    {
        TQlvDBModule::AllocModule(TransfDB, &TTransfDB::Make, c ? c : a);
        TQlvDBDataViewInfo *v = TransfDB->V_TRANSF_EDIT_ONE_RECORD;
        // The view's text is replaced by a query for a single note, so the list holds just that
        // note when the header table opens.
        v->SQL()->SetText("select * from <owner>.v_MISCARI_INTERNE where codtransf = " + IntToStr(Cod));
        TDataSet *lista = v->GetView(Tip);
        if (lista->Active())
            lista->Close();
        lista->Open();
        // A fatal assertion returns from this helper, not from the calling test, so after a
        // failure here the test goes on without an open note.
        ASSERT_FALSE(lista->IsEmpty());
        T()->Open();
        T()->SkipCancelMess = true;
    }
    // A new note with its header as a save needs it, dated in the working month.
    void Nou(int32_t Tip = 12)
    {
        // Starts the module as well, so a test calls Nou on its own and does not call Modul first.
        // The header is left in insert state for the caller to complete.
        Modul(Tip);
        T()->NetAppend();
        T()->Fields(fTRANSF_CarnetDoc)->SetAsInteger(7700 + Tip);
        // The counter belongs to the fixture object and starts at 0 for each test, so the first
        // note of a test has number 1. Deliveries and receipts draw from the same counter, which
        // keeps the numbers within a test distinct.
        T()->Fields(fTRANSF_NrDoc)->SetAsInteger(++numar);
        T()->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
        // Gest 3 is the destination; a receipt appended later takes its own Gest from this field.
        T()->Fields(fTRANSF_CodGestCmd)->SetAsInteger(3);
    }
    int numar = 0;
    // The earlier receipt's position made to hold 100, of which the other document took its 5: enough for every
    // case of a table, whose saves then take from it one after the other.
    void PozitieMare() { Exec("UPDATE nirstoc SET cantnir = 100, rest = 95 WHERE codnirstoc = 7302"); }
    // The position's rest as the server keeps it, read in a new session.
    double Rest() { return std::stod(CitireSql(nullptr, "SELECT rest::float8 FROM nirstoc WHERE codnirstoc = 7302")); }
    // Appends and posts one line, which then stays the current one for Livrare. Obiect 0 makes a
    // line without an article and Cant 0 one without a quantity, as the rule tests need.
    void Linie(double Cant, double Pret = 12, int64_t Obiect = 1)
    {
        TDataSet *l = TransfDB->Transf1;
        l->Append();
        l->Fields(fTRANSF1_CodObiect)->SetAsLargeInt(Obiect);
        l->Fields(fTRANSF1_Cant)->SetAsFloat(Cant);
        l->Fields(fTRANSF1_Pret)->SetAsFloat(Pret);
        // This name comes back in the messages of several save checks, for example "( Articol 1
        // )", so the expected texts depend on it.
        l->Fields(fTRANSF1_DenObiect)->SetAsString("Articol " + IntToStr(Obiect));
        l->Post();
    }
    // The delivery side of the current line: one delivery, one position of the line's quantity from warehouse 1
    // and the delivery lines given (quantities out of stock position 7302); then the receipt at warehouse 2.
    void Livrare(std::initializer_list<double> Cantitati, bool Receptie = true, double CantPozitie = -1)
    {
        TTransfDB *m = TransfDB;
        // Everything below is tied to the line that is current now, so Livrare has to follow its
        // Linie. On a new note this is a temporary code, which the save replaces in the linked
        // rows too.
        const int64_t linie = m->Transf1->Fields(fTRANSF1_CodTransf1)->AsLargeInt();
        double total = 0;
        for (double c : Cantitati)
            total += c;
        // One delivery header serves the whole note. A second call, after a second line, adds its
        // position under the existing header.
        if (m->Livr->IsEmpty())
        {
            m->Livr->Append();
            m->Livr->Fields(fLIVR_CarnetLivr)->SetAsInteger(7740);
            m->Livr->Fields(fLIVR_NrLivr)->SetAsInteger(++numar);
            m->Livr->Fields(fLIVR_DataLivr)->SetAsDateTime(EncodeDate(2024, 1, 12));
            m->Livr->Post();
        }
        m->LivrTot->Append();
        m->LivrTot->Fields(fLIVRTOT_CodLivr)->SetValue(m->Livr->Fields(fLIVR_CodLivr)->Value());
        m->LivrTot->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(linie);
        m->LivrTot->Fields(fLIVRTOT_CodObiect)->SetAsInteger(1);
        // By default the position equals the sum of its delivery lines. A CantPozitie of zero or
        // more sets it apart, for example position 10 over lines of 10.001, to provoke the
        // mismatch check.
        m->LivrTot->Fields(fLIVRTOT_Cant)->SetAsFloat(CantPozitie >= 0 ? CantPozitie : total);
        m->LivrTot->Fields(fLIVRTOT_Gest)->SetAsInteger(1);
        m->LivrTot->Fields(fLIVRTOT_CodIoArt)->SetAsInteger(1);
        // Marks the position as settled from stock. A save with 0 here is refused as an unresolved
        // delivery.
        m->LivrTot->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
        m->LivrTot->Fields(fLIVRTOT_DenObiect)->SetAsString("Articol 1");
        m->LivrTot->Post();
        // As with the delivery, a single receipt header is made and later calls reuse it.
        if (Receptie && m->NIR->IsEmpty())
        {
            m->NIR->Append();
            m->NIR->Fields(fNIR_CarnetNir)->SetAsInteger(7741);
            m->NIR->Fields(fNIR_NrNir)->SetAsInteger(++numar);
            // The same gest that Nou writes in the header as destination.
            m->NIR->Fields(fNIR_Gest)->SetAsInteger(3);
            m->NIR->Fields(fNIR_DataNir)->SetAsDateTime(EncodeDate(2024, 1, 12));
            m->NIR->Post();
        }
        for (double c : Cantitati)
        {
            m->Livr1->Append();
            m->Livr1->Fields(fLIVR1_CodLivr)->SetValue(m->Livr->Fields(fLIVR_CodLivr)->Value());
            m->Livr1->Fields(fLIVR1_CodIes1)->SetAsLargeInt(linie);
            m->Livr1->Fields(fLIVR1_CodNirStoc)->SetAsInteger(7302);
            m->Livr1->Fields(fLIVR1_Cant)->SetAsFloat(c);
            m->Livr1->Fields(fLIVR1_CodObiect)->SetAsInteger(1);
            // the position's accounting type, unit and prices, as the stock pick takes them
            m->Livr1->Fields(fLIVR1_CodIOArt)->SetAsInteger(1);
            m->Livr1->Fields(fLIVR1_Gest)->SetAsInteger(1);
            m->Livr1->Fields(fLIVR1_PretInreg)->SetAsFloat(12);
            m->Livr1->Fields(fLIVR1_PretAchiz)->SetAsFloat(12);
            // Ties the delivery line to its position, so that the quantities of the two levels can
            // be compared at the save.
            m->Livr1->FieldByName("CODLIVRTOT")->SetValue(m->LivrTot->Fields(fLIVRTOT_CodLivrTot)->Value());
            m->Livr1->Post();
            // Without a receipt the note only delivers, which is enough for the tests that look at
            // the source position.
            if (!Receptie)
                continue;
            m->NirStoc->Append();
            m->NirStoc->Fields(fNIRSTOC_CodNir)->SetValue(m->NIR->Fields(fNIR_CodNir)->Value());
            m->NirStoc->Fields(fNIRSTOC_CodTransf1)->SetAsLargeInt(linie);
            // The received row mirrors one delivery line: it names the position it came from and,
            // below, the delivery line itself. Deleting that delivery line finds its received rows
            // by this second link.
            m->NirStoc->Fields(fNIRSTOC_CodNirStocParinte)->SetAsInteger(7302);
            m->NirStoc->Fields(fNIRSTOC_CodLivr1)->SetValue(m->Livr1->Fields(fLIVR1_CodLivr1)->Value());
            m->NirStoc->Fields(fNIRSTOC_CantNir)->SetAsFloat(c);
            m->NirStoc->Fields(fNIRSTOC_CantFurn)->SetAsFloat(c);
            m->NirStoc->Fields(fNIRSTOC_CodObiect)->SetAsInteger(1);
            m->NirStoc->Fields(fNIRSTOC_CodIoArt)->SetAsInteger(1);
            m->NirStoc->Fields(fNIRSTOC_Pret)->SetAsFloat(12);
            m->NirStoc->Fields(fNIRSTOC_Paritate)->SetAsInteger(1);
            m->NirStoc->Fields(fNIRSTOC_Denobiect)->SetAsString("Articol 1");
            m->NirStoc->Post();
        }
    }
    // The next message box: its text kept, answered with OK, Yes or No.
    void Raspunde(Mesaj &m, int Buton = mbOK)
    {
        // The answer is queued before the action that opens the box, and several answers are used
        // in the order they were queued. The lambda keeps a reference to m, so m must live until
        // the box has been shown.
        h.ExpectModal(
            [&m, Buton, this](TCustomForm &form)
            {
                // Casting to a reference makes a form of another kind throw instead of being
                // answered by mistake.
                auto &f = dynamic_cast<TMessageForm &>(form);
                m.text = f.MsgLAbel->Caption();
                h.Click(Buton == mbYes ? f.BtnDa : Buton == mbNo ? f.BtnNu : f.BtnOk);
            });
    }
    // The save refused with the message shown; the note stays in its edit.
    std::string Refuzat()
    {
        Mesaj m;
        Raspunde(m);
        // A refused save ends in EAbort after its message. The check on pending expectations that
        // follows proves the box really appeared, so an abort without a message fails here.
        EXPECT_THROW(T()->NetPost(), EAbort);
        EXPECT_EQ(h.PendingExpectations(), 0);
        return m.text.toStdString();
    }
    void Constanta(int Cod, const char *Simbol, const String &Valoare)
    {
        // Whether to insert or update is decided by the code, not the symbol. Loops can therefore
        // set the same constant again, but two constants in one test need two different codes.
        if (Val("SELECT count(*) FROM constluna WHERE codconstluna = " + IntToStr(Cod)) == "0")
            Constant(Cod, Simbol, Valoare);
        else
            SetConstant(Cod, Simbol, Valoare);
        // The value may already have been read earlier in the test, so the entry is reset to have
        // the next reading see the new one.
        KConst->ResetOne(Simbol);
    }
};

// ---- the new header ----------------------------------------------------------------------------------------------

TEST_F(TransfDb, ANewHeaderTakesItsDateOnlyInsideTheWorkingMonth)
{
    int ay = 0, am = 0, az = 0;
    // Some cases need the working month to be today's, so the date is split up here and handed to
    // SetLucru below.
    DecodeDate(Date(), ay, am, az);
    // Memo "1" offers the last date, or today when there is none; "3" offers today; "0" offers
    // nothing. Whatever is offered is dropped when it lies outside the working month. An expected
    // value of 0 stands for an empty date.
    struct Caz
    {
        const char *nume;
        const char *memo;
        TDateTime last;
        bool lunaCurenta;
        TDateTime asteptat;
    } cazuri[] = {
        {"last date in the working month", "1", EncodeDate(2024, 1, 15), false, EncodeDate(2024, 1, 15)},
        {"last date outside it", "1", EncodeDate(2023, 12, 15), false, 0},
        {"no last date, today's month", "1", 0, true, Date()},
        {"today in today's month", "3", EncodeDate(2024, 1, 15), true, Date()},
        {"today outside the working month", "3", 0, false, 0},
        {"no memory", "0", EncodeDate(2024, 1, 15), false, 0},
    };
    for (const Caz &c : cazuri)
    {
        Constanta(77101, "MemoZiTransf", c.memo);
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru(c.lunaCurenta ? TAnLuna{ay, am} : TAnLuna{2024, 1});
        Modul(12);
        // Set after the module exists and before NetAppend, because the append is the moment the
        // default date is worked out.
        TransfDB->LastDate = c.last;
        T()->NetAppend();
        TField *d = T()->Fields(fTRANSF_DataDoc);
        // An empty field is read as 0.0, so dates and missing dates can be compared in one line.
        EXPECT_EQ(d->IsNull() ? 0.0 : double(d->AsDateTime()), double(c.asteptat)) << c.nume;
        T()->NetCancel();
        Elibereaza();
    }
    // The last case may leave another working month in this global object, so January 2024 is put
    // back.
    g_AnLuna->SetLucru({2024, 1});
}

TEST_F(TransfDb, ANewHeaderTakesItsStateAndThePriceModeOfItsKind)
{
    // Set to 1 so that the two kinds differ: the transfer (12) takes its price mode from this
    // constant, while the price change (13) starts at 0 regardless.
    Constanta(77102, "TipTransfer", "1");
    for (int32_t tip : {12, 13})
    {
        Modul(tip);
        T()->NetAppend();
        EXPECT_EQ(T()->Fields(fTRANSF_TipDoc)->AsInteger(), tip);
        EXPECT_EQ(T()->Fields(fTRANSF_TipModifPret)->AsInteger(), tip == 12 ? 1 : 0) << tip;
        EXPECT_EQ(T()->Fields(fTRANSF_Operat)->AsInteger(), 1);
        EXPECT_EQ(T()->Fields(fTRANSF_Anulat)->AsInteger(), 0);
        EXPECT_EQ(T()->Fields(fTRANSF_OptContMF)->AsInteger(), 1);
        EXPECT_EQ(T()->Fields(fTRANSF_Subunitatea)->AsInteger(), 2);
        // Year and month are checked together as one number: 2024 x 100 + 1 = 202401.
        EXPECT_EQ(T()->Fields(fTRANSF_An)->AsInteger() * 100 + T()->Fields(fTRANSF_Luna)->AsInteger(), 202401);
        // An empty Marcaj is read as -1 to tell it from a real 0: a transfer starts with 0, a
        // price change leaves the field empty.
        EXPECT_EQ(T()->Fields(fTRANSF_Marcaj)->IsNull() ? -1 : T()->Fields(fTRANSF_Marcaj)->AsInteger(),
                  tip == 12 ? 0 : -1);
        T()->NetCancel();
        Elibereaza();
    }
}

TEST_F(TransfDb, AReceiptOfATransferIsNotOperatedWhenTheFirmSaysSo)
{
    for (const char *v : {"0", "1"})
    {
        Constanta(77103, "NIRTransfNeoperat", v);
        Nou(12);
        TransfDB->NIR->Append();
        // The constant works in reverse: "1" makes the receipt start as not operated, so Operat is
        // 0.
        EXPECT_EQ(TransfDB->NIR->Fields(fNIR_Operat)->AsInteger(), String(v) == "1" ? 0 : 1) << v;
        EXPECT_EQ(TransfDB->NIR->Fields(fNIR_Gest)->AsInteger(), 3) << "the destination of the header";
        EXPECT_EQ(TransfDB->NIR->Fields(fNIR_TipNir)->AsInteger(), 12);
        // The unfinished receipt is cancelled before the header it belongs to.
        TransfDB->NIR->Cancel();
        T()->NetCancel();
        Elibereaza();
    }
}

// ---- save and read back ------------------------------------------------------------------------------------------

TEST_F(TransfDb, AnOperatedNoteIsReadBackEqualByAnotherSessionAndTakesItsStock)
{
    Nou(12);
    Linie(3);
    Livrare({2, 1});
    T()->NetPost();
    // Read after the save, because until then the header does not have its final code.
    const int64_t cod = T()->Fields(fTRANSF_CodTransf)->AsLargeInt();
    ASSERT_GT(cod, 0);
    Elibereaza();
    // The rest is compared as float8 text, so numeric scale such as 2.0000 does not matter.
    EXPECT_EQ(Val("SELECT rest::float8 FROM nirstoc WHERE codnirstoc = 7302"), "2") << "5 less the 3 delivered";
    // Each delivery line gives its own received row at gest 3. Sorting by quantity makes the text
    // independent of the order in which the rows were stored.
    EXPECT_EQ(Val("SELECT string_agg(s.cantnir::float8 || '@' || n.gest, ' ' ORDER BY s.cantnir) FROM nirstoc s JOIN "
                  "nir n ON n.codnir = s.codnir WHERE n.codtransf = " + IntToStr(cod)),
              "1@3 2@3");
    // Nothing has left the received positions yet, so their rest equals their quantity, 1 and 2.
    EXPECT_EQ(Val("SELECT string_agg(rest::float8::text, ' ' ORDER BY cantnir) FROM nirstoc s WHERE codnir IN "
                  "(SELECT codnir FROM nir WHERE codtransf = " + IntToStr(cod) + ")"),
              "1 2");

    // A second session sees only what was committed, so the values below come from the database
    // and not from the tables of the session that saved.
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_UserID = 1;
    Deschide(cod, 12, b);
    EXPECT_EQ(T()->Fields(fTRANSF_NrDoc)->AsInteger(), 1);
    EXPECT_EQ(T()->Fields(fTRANSF_CodGestCmd)->AsInteger(), 3);
    EXPECT_EQ(FormatDateTime("dd.mm.yyyy", T()->Fields(fTRANSF_DataDoc)->AsDateTime()), "12.01.2024");
    EXPECT_EQ(TransfDB->Transf1->RecordCount(), 1);
    EXPECT_EQ(TransfDB->Transf1->Fields(fTRANSF1_Cant)->AsFloat(), 3);
    EXPECT_EQ(TransfDB->Transf1->Fields(fTRANSF1_IndexLocal)->AsInteger(), 1);
    EXPECT_EQ(TransfDB->Livr1->RecordCount(), 2);
    // Opening the note also fills this table with the delivery lines as stored, two of them here.
    EXPECT_EQ(TransfDB->Livr1Initial->RecordCount(), 2);
    EXPECT_EQ(TransfDB->LivrTot->RecordCount(), 1);
    EXPECT_EQ(TransfDB->NirStoc->RecordCount(), 2);
    // the stored links point at the stored line
    EXPECT_EQ(TransfDB->LivrTot->Fields(fLIVRTOT_CodIesInt1)->AsLargeInt(),
              TransfDB->Transf1->Fields(fTRANSF1_CodTransf1)->AsLargeInt());
    Elibereaza();
}

// A weighing taken into a new line by its temporary code follows the saved line and is no longer reserved.
TEST_F(TransfDb, AWeighingOfANewLineFollowsTheSavedLine)
{
    Nou(12);
    Linie(3);
    const int64_t temporar = TransfDB->Transf1->Fields(fTRANSF1_CodTransf1)->AsLargeInt();
    // The rest of the test depends on the line still having a temporary code, zero or below, when
    // the weighing is attached to it.
    ASSERT_LE(temporar, 0);
    // The weighing points at the temporary code and is reserved by user 1. The save has to rewrite
    // the link and clear the reservation.
    Exec("INSERT INTO cantar (codcantar, codobiect, coddoc1, tipdoc, net_kg, useridblocaj) VALUES (9501, 1, " +
         IntToStr(temporar) + ", 12, 3, 1)");
    Livrare({2, 1});
    T()->NetPost();
    const int64_t cod = T()->Fields(fTRANSF_CodTransf)->AsLargeInt();
    ASSERT_GT(cod, 0);
    Elibereaza();
    // The first part is the text of a boolean, t when the weighing points at the stored line; the
    // second is the reserving user, 0 when nobody holds it.
    EXPECT_EQ(Val("SELECT concat_ws(':', c.coddoc1 = l.codtransf1, COALESCE(c.useridblocaj, 0)) FROM cantar c, "
                  "transf1 l WHERE c.codcantar = 9501 AND l.codtransf = " + IntToStr(cod)),
              "t:0");
}

TEST_F(TransfDb, NewLinesOfAnEditedNoteFollowTheServersHighestPosition)
{
    Nou(12);
    Linie(1);
    T()->NetPost();
    const int64_t cod = T()->Fields(fTRANSF_CodTransf)->AsLargeInt();
    Elibereaza();
    // another session added a line at position 7 meanwhile
    Exec("INSERT INTO transf1 (codtransf1, codtransf, indexlocal, nrcrt, codobiect, cant, pret) VALUES (77999, " +
         IntToStr(cod) + ", 7, 7, 2, 1, 1)");
    // The note is loaded while position 7 exists, so the module's own highest position is 7.
    Deschide(cod, 12);
    // After loading, 7 disappears and 9 is added on the server. A number taken from the loaded
    // lines would be 8; asking the server gives 9 + 1 = 10.
    Exec("DELETE FROM transf1 WHERE codtransf1 = 77999");
    Exec("INSERT INTO transf1 (codtransf1, codtransf, indexlocal, nrcrt, codobiect, cant, pret) VALUES (77998, " +
         IntToStr(cod) + ", 9, 9, 2, 1, 1)");
    T()->NetEdit();
    Linie(2);
    EXPECT_EQ(TransfDB->Transf1->Fields(fTRANSF1_IndexLocal)->AsInteger(), 10) << "the server's 9, not the loaded 7";
    T()->NetCancel();
}

// An unoperated or cancelled note keeps no delivery lines or receipts; an operated one keeps a receipt's own "not
// operated".
TEST_F(TransfDb, TheHeadersStateDecidesWhatMovesStock)
{
    // The first three fields are the state set on the note and its receipt; the others are the
    // counts and the receipt state expected after the save. The two saving cases take 2 each, so
    // the seeded rest of 5 is enough.
    struct Caz
    {
        int operat, anulat, nirOperat;
        const char *livr1, *nir, *nirOperatSalvat;
        double luat; // what the note took from the position
    } cazuri[] = {
        {1, 0, 1, "2", "1", "1", 2},
        {1, 0, 0, "2", "1", "0", 2},
        {0, 0, 1, "0", "0", "", 0},
        {1, 1, 1, "0", "0", "", 0},
    };
    for (const Caz &c : cazuri)
    {
        // The cases share one stock position and their saves add up, so what a note took is
        // measured as a difference and not as a fixed rest.
        const double inainte = Rest();
        Nou(12);
        Linie(2);
        Livrare({1, 1});
        // Livrare posts the receipt with its default state, so it is opened again to set the state
        // of the case.
        TransfDB->NIR->Edit();
        TransfDB->NIR->Fields(fNIR_Operat)->SetAsInteger(c.nirOperat);
        TransfDB->NIR->Post();
        T()->Fields(fTRANSF_Operat)->SetAsInteger(c.operat);
        T()->Fields(fTRANSF_Anulat)->SetAsInteger(c.anulat);
        Mesaj m;
        // An operated note with a receipt that is not operated shows a message and still saves.
        // The box has to be announced for that case only.
        if (c.nirOperat == 0 && c.operat == 1 && c.anulat == 0)
            Raspunde(m);
        T()->NetPost();
        const String cod = T()->Fields(fTRANSF_CodTransf)->AsString();
        const String caz = String("operat %1 anulat %2 nir %3").arg(c.operat).arg(c.anulat).arg(c.nirOperat);
        EXPECT_EQ(Val("SELECT count(*) FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE l.codtransf = " + cod),
                  c.livr1)
            << caz.toStdString();
        EXPECT_EQ(Val("SELECT count(*) FROM nir WHERE codtransf = " + cod), c.nir) << caz.toStdString();
        // No receipts would make string_agg give null; COALESCE turns that into the empty text the
        // table expects.
        EXPECT_EQ(Val("SELECT COALESCE(string_agg(operat::text, ','), '') FROM nir WHERE codtransf = " + cod),
                  c.nirOperatSalvat)
            << caz.toStdString();
        EXPECT_EQ(inainte - Rest(), c.luat) << caz.toStdString();
        Elibereaza();
    }
}

TEST_F(TransfDb, AfterTheSaveTheServerIsToldOfANewTransferAndTheInventoryObjectsAreAsked)
{
    // Puts in a server function that writes its arguments to a table, so the calls made after a
    // save can be counted. The grant lets the sessions that are not superuser write to and read
    // that table.
    Superuser("CREATE TABLE demo.notificari (tip numeric, cod numeric, tabela varchar); "
              "CREATE OR REPLACE FUNCTION demo.notifymodif(ptip numeric, pcod numeric, ptabela varchar) RETURNS void "
              "LANGUAGE sql AS $$ INSERT INTO demo.notificari VALUES (ptip, pcod, ptabela) $$; "
              "GRANT ALL ON demo.notificari TO PUBLIC");
    // Switches on the automatic step for inventory objects. With no classification code set it
    // ends in a message after the save, which the test answers.
    Constanta(77104, "AutoObInv", "1");
    Nou(12);
    Linie(1);
    Mesaj m;
    Raspunde(m);
    T()->NetPost();
    const String cod = T()->Fields(fTRANSF_CodTransf)->AsString();
    EXPECT_EQ(m.text.toStdString(), "Rezolvare automata obiecte de inventar : Nu ai setat contanta privind codul de clasificare "
                      "implicit");
    // One call is expected, with type -2, the code of the saved note and the table name.
    EXPECT_EQ(Val("SELECT string_agg(tip || ';' || cod || ';' || tabela, ' ') FROM notificari"), "-2;" + cod + ";TRANSF");
    EXPECT_EQ(Val("SELECT count(*) FROM transf1 WHERE codtransf = " + cod), "1") << "the saved note stays";
    // an edit is not a new note: nothing more is told (the missing classification is said again)
    T()->NetEdit();
    Raspunde(m);
    T()->NetPost();
    EXPECT_EQ(Val("SELECT count(*) FROM notificari"), "1");
    EXPECT_EQ(h.PendingExpectations(), 0);
    Elibereaza();
    // a price-change note is not announced
    Nou(13);
    Linie(1);
    T()->NetPost();
    EXPECT_EQ(Val("SELECT count(*) FROM notificari"), "1");
}

// The note posts through the posting engine over the shared chart: the value of what is received under another
// account moves there from the source's 371, one account kept writes nothing, and an accounting type without
// accounts stops the save with the engine's message. The journal is read by plain SQL in a new session.
TEST_F(TransfDb, AnOperatedNotesJournalIsWrittenByThePostingEngine)
{
    // An empty jurnal means that no entry is expected, an empty mesaj that the save goes through.
    // The received type alone varies, so the difference in entries comes from the account of the
    // destination.
    struct Caz
    {
        const char *nume;
        int tipReceptie; // the received positions' accounting type
        const char *jurnal, *mesaj; // mesaj empty: saved
    } cazuri[] = {
        {"to goods held by third parties", 2, "357/371=36", ""},
        {"the same account", 1, "", ""},
        {"a type without accounts", 9, "", "Nu pot genera inregistrarile contabile"},
    };
    PozitieMare();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Counted in a new session before the note is built, to compare with after a refused save.
        // The earlier cases have already saved notes, so the number is not fixed.
        const std::string salvate = CitireSql(nullptr, "SELECT count(*) FROM transf");
        Nou(12);
        Linie(3);
        Livrare({2, 1});
        // The clone works on the same rows as NirStoc with a cursor of its own, so the changes
        // made through it are saved with the note while the module's current row stays where it
        // was.
        TMemTable *n = TransfDB->NirStoc->Clone();
        for (n->First(); !n->Eof(); n->Next())
        {
            n->Edit();
            n->Fields(fNIRSTOC_CodIoArt)->SetAsInteger(c.tipReceptie);
            n->Post();
        }
        if (String(c.mesaj).isEmpty())
        {
            T()->NetPost();
            const int64_t cod = T()->Fields(fTRANSF_CodTransf)->AsLargeInt();
            ASSERT_GT(cod, 0);
            // The value is what the two received rows hold: (2 + 1) x 12 = 36, debit 357 and
            // credit 371.
            EXPECT_EQ(Jurnal(12, cod), c.jurnal);
            // Balance is checked only where entries are expected; the same-account case writes
            // none.
            if (*c.jurnal)
                JurnalEchilibrat(12, cod);
        }
        else
        {
            // the line's account is named first, then the save is abandoned
            Mesaj cont, m;
            // Two boxes come one after the other, so two answers are queued. The text checked is
            // that of the second.
            Raspunde(cont);
            Raspunde(m);
            EXPECT_THROW(T()->NetPost(), EAbort);
            EXPECT_EQ(h.PendingExpectations(), 0);
            EXPECT_NE(m.text.indexOf(c.mesaj), -1) << m.text.toStdString();
            EXPECT_TRUE(T()->NetState() == dsNetInsert) << "the note stays in its edit";
            T()->NetCancel();
            EXPECT_EQ(CitireSql(nullptr, "SELECT count(*) FROM transf"), salvate) << "nothing saved";
        }
        Elibereaza();
    }
}

// ---- save checks -------------------------------------------------------------------------------------------------

TEST_F(TransfDb, EachRuleOfTheLinesAndDeliveriesRefusesTheSaveWithItsMessage)
{
    // Each case fills a new note in its own way, and pregatire runs after Nou, so it needs an open
    // header. The pairs sit on both sides of a limit: a difference of 0.0001 between position and
    // lines passes, one of 0.001 is refused.
    struct Caz
    {
        const char *nume;
        std::function<void()> pregatire;
        const char *mesaj; // empty: the save passes
    } cazuri[] = {
        {"no line", [] {}, "Nu ai introdus linii pe document!"},
        {"line without article", [this] { Linie(1, 1, 0); }, "ai linii pe document la care nu ai selectat articolul !"},
        {"line without quantity", [this] { Linie(0); }, "ai linii pe document la care nu ai introdus cantitatea ##( Articol 1 )"},
        {"position 10, lines 9.9999", [this] { Linie(10); Livrare({9.9999}, false, 10); }, ""},
        {"position 10, lines 10.001", [this] { Linie(10); Livrare({10.001}, false, 10); },
         "Neconcordanta cantitati intre Livrtot si Livr"},
        {"unresolved position",
         [this]
         {
             // One unit on the line and one delivered, so the quantities agree and the unresolved
             // mark alone is the reason for the refusal.
             Linie(1);
             Livrare({1}, false);
             TransfDB->LivrTot->Edit();
             TransfDB->LivrTot->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(0);
             TransfDB->LivrTot->Post();
         },
         "Sunt linii nerezolvate pe livrari !"},
        {"supplement spread short",
         [this]
         {
             // A supplement of 100 is spread as 3 x 33.33 = 99.99, a hundredth short, which is
             // enough for the refusal. The account is filled in so that the check for a missing
             // one does not come first.
             T()->Fields(fTRANSF_ValSuplim)->SetAsFloat(100);
             T()->Fields(fTRANSF_ContSuplim)->SetAsInteger(371);
             Linie(3);
             Livrare({1, 1, 1});
             TMemTable *s = TransfDB->NirStoc->Clone();
             for (s->First(); !s->Eof(); s->Next())
             {
                 s->Edit();
                 s->Fields(fNIRSTOC_Supliment)->SetAsFloat(33.33);
                 s->Post();
             }
         },
         "Supliment repartizat incorect!"},
        {"supplement spread whole",
         [this]
         {
             T()->Fields(fTRANSF_ValSuplim)->SetAsFloat(100);
             T()->Fields(fTRANSF_ContSuplim)->SetAsInteger(371);
             Linie(3);
             Livrare({1, 1, 1});
             TMemTable *s = TransfDB->NirStoc->Clone();
             // The last row takes the rounding remainder: 33.33 + 33.33 + 33.34 = 100.
             double v[] = {33.33, 33.33, 33.34};
             int i = 0;
             for (s->First(); !s->Eof(); s->Next())
             {
                 s->Edit();
                 s->Fields(fNIRSTOC_Supliment)->SetAsFloat(v[i++]);
                 s->Post();
             }
         },
         ""},
        {"supplement without account", [this] { T()->Fields(fTRANSF_ValSuplim)->SetAsFloat(1); Linie(1); },
         "Introdu cont suplimentare !"},
        {"receipt line without its specific-unit quantity",
         [this]
         {
             Linie(1);
             Livrare({1});
             TDataSet *n = TransfDB->NirStoc;
             n->Edit();
             // With a specific unit, its relation and a dimension set, the quantity in that unit
             // becomes required; it is left out on purpose.
             n->Fields(fNIRSTOC_UM1)->SetAsInteger(1);
             n->Fields(fNIRSTOC_RelatieUM1)->SetAsInteger(1);
             n->Fields(fNIRSTOC_D1)->SetAsFloat(1);
             n->Post();
         },
         "Articol 1:##Introdu cantitate receptionata in UM specifica#"},
    };
    // enough stock for every case: the rules, not the stock, refuse here
    PozitieMare();
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Nou(12);
        // the wizard's flag tells a refused save from a saved one
        TAcceleratorObj accelerator(nullptr, nullptr);
        // The module keeps a plain pointer to an object on this stack, so it is set back to
        // nullptr at the end of each case, before the object goes out of scope.
        TransfDB->Accelerator = &accelerator;
        c.pregatire();
        if (String(c.mesaj).isEmpty())
        {
            T()->NetPost();
            EXPECT_GT(T()->Fields(fTRANSF_CodTransf)->AsLargeInt(), 0) << c.nume;
        }
        else
        {
            EXPECT_EQ(Refuzat(), Afisat(c.mesaj)) << c.nume;
            // After a refusal the note is still being inserted, so it can be corrected or, as
            // here, cancelled.
            EXPECT_TRUE(T()->NetState() == dsNetInsert) << c.nume;
            T()->NetCancel();
        }
        // Flag 10 is expected set after a refusal and clear after a successful save.
        EXPECT_EQ(accelerator.UserFlag[10], !String(c.mesaj).isEmpty()) << c.nume;
        TransfDB->Accelerator = nullptr;
        Elibereaza();
    }
}

TEST_F(TransfDb, DeliveriesFromTwoWarehousesAreRefusedWhenTheFirmAllowsOne)
{
    // A second position, 7305, on the same receipt but in gest 3, so that one note can deliver
    // from two warehouses.
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codgest, codobiect, codioart, cantnir, rest, pret) VALUES (7305, "
         "7301, 3, 1, 1, 10, 10, 12)");
    for (const char *v : {"0", "1"})
    {
        Constanta(77105, "LivrJustOneGest", v);
        Nou(12);
        Linie(1);
        Livrare({1}, false);
        // The new line becomes current and the second Livrare adds its position and delivery line
        // under the same delivery header.
        Linie(1);
        Livrare({1}, false);
        // The rows just added by the second Livrare are still current, so position and delivery
        // line are moved together to gest 3 and its stock position.
        TransfDB->LivrTot->Edit();
        TransfDB->LivrTot->Fields(fLIVRTOT_Gest)->SetAsInteger(3);
        TransfDB->LivrTot->Post();
        TransfDB->Livr1->Edit();
        TransfDB->Livr1->Fields(fLIVR1_CodNirStoc)->SetAsInteger(7305);
        TransfDB->Livr1->Post();
        if (String(v) == "1")
        {
            EXPECT_EQ(Refuzat(), "Nu sunt permise livrari din mai multe gestiuni");
            T()->NetCancel();
        }
        else
            T()->NetPost();
        Elibereaza();
    }
}

TEST_F(TransfDb, ETransportThresholdsAndSigns)
{
    // With both thresholds at 0 even a small note counts as needing registration. The 3.5 is the
    // value that appears in both messages below.
    Constanta(77106, "UseETransport", "1");
    Constanta(77107, "ETranspMasaTotala", "0");
    Constanta(77108, "ETranspValTotala", "0");
    Constanta(77109, "ETranspToneMasina", "3.5");
    // Both articles used here get the fiscal risk mark and a mass, since the last part of the test
    // has a line for each of them.
    Exec("UPDATE nartobj SET riscfiscal = 1, masa = 2 WHERE codobiect IN (1, 2)");
    // thresholds at 0: every note needs it; without a type the save asks
    for (int raspuns : {mbNo, mbYes})
    {
        Nou(12);
        Linie(1);
        Mesaj intrebare, uit;
        // The question comes first. After Yes a reminder follows, so a second answer is queued in
        // that branch; after No the save is abandoned and no other box appears.
        Raspunde(intrebare, raspuns);
        if (raspuns == mbYes)
        {
            Raspunde(uit);
            T()->NetPost();
            // Going on without a type still marks the note as one under eTransport.
            EXPECT_EQ(T()->Fields(fTRANSF_Is_ETransp)->AsInteger(), 1);
            EXPECT_EQ(uit.text.toStdString(), "Daca mijlocul de transport e de minim 3.5 tone, genereaza cod UIT!");
        }
        else
        {
            EXPECT_THROW(T()->NetPost(), EAbort);
            T()->NetCancel();
        }
        EXPECT_EQ(intrebare.text.toStdString(), Afisat("Acest document necesita inregistrare eTransport!#Daca mijlocul de transport "
                                         "e de minim 3.5 tone, ar trebui ales Tip UIT!##Continui salvarea?"));
        Elibereaza();
    }
    // with a type chosen, positive and negative quantities together are refused
    Nou(12);
    // With a type and a code filled in, the question is not asked and the save reaches the check
    // of the signs.
    T()->Fields(fTRANSF_TipET)->SetAsInteger(1);
    T()->Fields(fTRANSF_UIT)->SetAsString("UIT1");
    Linie(1);
    // Plus 1 of article 1 and minus 1 of article 2: a mixed note, even though the quantities add
    // up to zero.
    Linie(-1, 12, 2);
    EXPECT_EQ(Refuzat(), Afisat("Un document cu E-Trasport nu poate contine atat cantitati pozitive cat si negative."
                                "##Trebuie intocmite documente separate pentru retururi."));
}

// Series sums are compared at 5 decimals.
TEST_F(TransfDb, TheSeriesOfAReceiptLineMustSumItsQuantity)
{
    PozitieMare();
    // Both values are close to 5. At five decimals 4.99999 still differs from 5.00000, while
    // 4.999999 rounds to it and passes.
    for (double suma : {4.99999, 4.999999})
    {
        Nou(12);
        Linie(5);
        Livrare({5});
        TransfDB->NirStoc->Edit();
        // This series type makes the receipt line need a description by series, whose sum is then
        // compared with the quantity received.
        TransfDB->NirStoc->Fields(fNIRSTOC_TipSerie)->SetAsInteger(2);
        TransfDB->NirStoc->Post();
        TransfDB->NirSer->Append();
        TransfDB->NirSer->Fields(fNIRSER_CantNir)->SetAsFloat(suma);
        TransfDB->NirSer->Fields(fNIRSER_Serie)->SetAsString("L1");
        TransfDB->NirSer->Post();
        if (suma == 4.99999)
        {
            EXPECT_EQ(Refuzat(), Afisat("Neconcordanta intre cantitate de pe Nir si descrierea pe serii##(Articol 1) "));
            T()->NetCancel();
        }
        else
            T()->NetPost();
        Elibereaza();
    }
}

TEST_F(TransfDb, AReceiptInAnotherSubunitTakesOnlyFixedAssetsAndInventoryObjects)
{
    // The destination of the note moves to subunit 3 while the source stays as it was. The article
    // is ordinary goods, so the exception for fixed assets and inventory objects does not apply.
    Exec("UPDATE ngest SET codsubunit = 3 WHERE codgest = 3");
    Nou(12);
    Linie(1);
    Livrare({1});
    EXPECT_EQ(Refuzat(), Afisat("Transferul intre gestiuni apartinand unor subunitati diferite#este permis doar pentru "
                                "#mijloace fixe si obiecte de inventar"));
}

// ---- stock against other sessions --------------------------------------------------------------------------------

TEST_F(TransfDb, AnotherSessionsLockCountsAsDelivered)
{
    // B holds 3 of the position's 5 left: 2 may go, a hair more is refused (tried first, so that nothing is taken)
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (7302, 0, 3, 2)");
    struct Caz
    {
        double cant;
        bool trece;
    } cazuri[] = {{2.0002, false}, {2, true}};
    for (const Caz &c : cazuri)
    {
        Nou(12);
        Linie(c.cant);
        Livrare({c.cant}, false);
        if (c.trece)
            T()->NetPost();
        else
        {
            // A message longer than the part of interest: rfind from position 0 equal to 0 means
            // the text starts with it, and the find below looks for the reason further on.
            const std::string m = Refuzat();
            EXPECT_EQ(m.rfind("Atentie, Stoc negativ la articolul\r Paine 500g", 0), 0u) << m;
            EXPECT_NE(m.find("Receptia este mai mica decat suma livrarilor."), std::string::npos) << m;
            T()->NetCancel();
        }
        Elibereaza();
    }
    // 5 delivered before plus 2 saved now. The refused 2.0002 would show here if part of it had
    // been stored.
    EXPECT_EQ(CitireSql(nullptr, "SELECT sum(cant)::float8 FROM livr1 WHERE codnirstoc = 7302"), "7")
        << "the other document's 5 and the 2 saved";
}

TEST_F(TransfDb, WhileAnotherSessionDeliversFromTheNotesReceiptsItsSaveIsRefused)
{
    Nou(12);
    Linie(1);
    Livrare({1});
    T()->NetPost();
    const int64_t cod = T()->Fields(fTRANSF_CodTransf)->AsLargeInt();
    // The code of the received position after the save, needed for the lock below, which has to
    // name a stored row.
    const String poz = TransfDB->NirStoc->Fields(fNIRSTOC_CodNirStoc)->AsString();
    Elibereaza();
    // User 2 reserves one unit of what this note received, as a delivery in preparation would.
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (" + poz + ", 0, 1, 2)");
    Deschide(cod, 12);
    // Nothing is changed in the note. Opening it for edit and saving is enough to meet the lock.
    T()->NetEdit();
    EXPECT_EQ(Refuzat(), Afisat("In acest moment alti utilizatori fac livrari din receptiile acestui document.## Nu poti "
                                "sa-l salvezi !"));
    T()->NetCancel();
}

TEST_F(TransfDb, WithLaterDeliveriesCheckedAPositionReceivedAfterTheDateIsRefused)
{
    Constanta(77110, "LivrUlterioare", "2");
    // The source is received on the 20th and the note is dated the 12th, so the stock would leave
    // before it came in.
    Exec("UPDATE nir SET datanir = '2024-01-20' WHERE codnir = 7301");
    Nou(12);
    Linie(1);
    Livrare({1}, false);
    EXPECT_EQ(Refuzat(), "Atentie livrare din stoc ulterior la \r\rPaine 500g");
    T()->NetCancel();
    Elibereaza();
    // With the receipt back on the 3rd the same note passes, which shows that the date alone
    // caused the refusal.
    Exec("UPDATE nir SET datanir = '2024-01-03' WHERE codnir = 7301");
    Nou(12);
    Linie(1);
    Livrare({1}, false);
    T()->NetPost();
}

TEST_F(TransfDb, AnOrderLineIsNotSettledBeyondWhatWasAccepted)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc) VALUES (7400, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat) VALUES (7401, 7400, 1, 10)");
    // another operated transfer settled 6
    Exec("INSERT INTO transf (codtransf, tipdoc, operat, anulat) VALUES (7402, 12, 1, 0)");
    Exec("INSERT INTO transf1 (codtransf1, codtransf) VALUES (7403, 7402)");
    Exec("INSERT INTO transflink (codtransflink, codtransf1, codliniecomanda, cant) VALUES (7404, 7403, 7401, 6)");
    // 10 were accepted and 6 are settled, so 4 remain. 4.02 gives 10.02 and is refused, 4.01 gives
    // 10.01 and passes: the check allows about a hundredth. The refused one goes first and leaves
    // nothing behind.
    for (double cant : {4.02, 4.01})
    {
        Nou(12);
        Linie(1);
        TransfDB->TransfLink->Append();
        TransfDB->TransfLink->Fields(fTRANSFLINK_CodLinieComanda)->SetAsInteger(7401);
        TransfDB->TransfLink->Fields(fTRANSFLINK_Cant)->SetAsFloat(cant);
        TransfDB->TransfLink->Fields(fTRANSFLINK_CodTransf1)->SetValue(TransfDB->Transf1->Fields(0)->Value());
        TransfDB->TransfLink->Post();
        // A value halfway between the two cases, so the test does not compare doubles for
        // equality.
        if (cant > 4.015)
        {
            EXPECT_EQ(Refuzat(), Afisat("Aceast transfer stinge o cantitate mai mare# decat cea care a fost operata pe "
                                        "comanda!``"));
            T()->NetCancel();
        }
        else
            T()->NetPost();
        Elibereaza();
    }
    // 6 settled before plus 4.01. The text may come with a decimal comma, hence the replacement.
    EXPECT_EQ(Val("SELECT sum(cant)::float8 FROM transflink WHERE codliniecomanda = 7401").replace(',', '.'), "10.01");
}

// A price change of fixed assets in progress carries the account of the source it improves: the line itself in
// price mode 4, else every delivery position of the line.
TEST_F(TransfDb, APriceChangeOfFixedAssetsInProgressCarriesItsSourcesAccount)
{
    Exec("INSERT INTO intrari (codintr, tipdoc) VALUES (7601, 1)");
    // The input line carries account 2310, the one that the linked price change has to show.
    Exec("INSERT INTO intrari1 (codintr1, codintr, contserv) VALUES (7602, 7601, 2310)");
    // In the refused cases of modes 4 and 1 the right account stands in the other place. Mode 4
    // with 2310 on the position, or mode 1 with 2310 on the line, must still fail, which proves
    // which of the two is read.
    struct Caz
    {
        const char *nume;
        int mod;
        bool dinConstanta;
        int64_t contLinie, contPozitie;
        bool trece;
    } cazuri[] = {
        {"mode 4, the line carries the input's account", 4, false, 2310, 0, true},
        {"mode 4, the line carries another", 4, false, 2311, 2310, false},
        {"mode 1, the position carries the input's account", 1, false, 0, 2310, true},
        {"mode 1, the position carries another", 1, false, 2310, 2311, false},
        {"mode 1, the firm's account of improvements", 1, true, 0, 2312, true},
        {"mode 1, the firm's account, another on the position", 1, true, 0, 2310, false},
    };
    // The account to compare with when the link is marked as the firm's improvements instead of
    // naming an input line.
    Constanta(77105, "CImbMifix", "2312");
    PozitieMare();
    for (const Caz &c : cazuri)
    {
        Nou(13);
        // Replaces the default mode of a price-change header before the lines are added.
        T()->Fields(fTRANSF_TipModifPret)->SetAsInteger(c.mod);
        Linie(1);
        TTransfDB *m = TransfDB;
        m->Transf1->Edit();
        m->Transf1->Fields(fTRANSF1_Cont)->SetAsLargeInt(c.contLinie);
        m->Transf1->Post();
        Livrare({1});
        m->LivrTot->Edit();
        m->LivrTot->Fields(fLIVRTOT_Cont)->SetAsLargeInt(c.contPozitie);
        m->LivrTot->Post();
        m->ImbMifixLink->Append();
        m->ImbMifixLink->Fields(fIMBMIFIXLINK_CodTransf1)->SetValue(m->Transf1->Fields(fTRANSF1_CodTransf1)->Value());
        if (c.dinConstanta)
            m->ImbMifixLink->Fields(fIMBMIFIXLINK_EsteImbMF)->SetAsInteger(1);
        else
            m->ImbMifixLink->Fields(fIMBMIFIXLINK_CodIntr1)->SetAsInteger(7602);
        m->ImbMifixLink->Post();
        if (c.trece)
        {
            T()->NetPost();
            EXPECT_GT(T()->Fields(fTRANSF_CodTransf)->AsLargeInt(), 0) << c.nume;
        }
        else
        {
            EXPECT_EQ(Refuzat(), Afisat("Neconcordanta cont modificare de pret - cont imobilizari in curs ##Articol 1"))
                << c.nume;
            T()->NetCancel();
        }
        Elibereaza();
    }
}

// A fixed asset delivered from a position whose description was started this month, in state 1 or 2 with a
// quantity, is to be checked: a warning, and the save goes on.
TEST_F(TransfDb, AFixedAssetDescribedThisMonthIsToBeChecked)
{
    // Puts account 2131 in the fixed-asset category; the position delivered below carries this
    // account, which is how it is recognised.
    Exec("INSERT INTO categcont (categ, codcont) VALUES ('MIFIX', 2131)");
    Exec("INSERT INTO mifix (codmifix, tip) VALUES (7801, 'MF')");
    // The first two cases warn. Each of the other three changes one condition, state, month or
    // quantity, and must stay silent.
    struct Caz
    {
        const char *nume;
        int stare, luna;
        double cant;
        bool avertizare;
    } cazuri[] = {{"started this month", 1, 1, 1, true},
                  {"state 2", 2, 1, 1, true},
                  {"state 0", 0, 1, 1, false},
                  {"started another month", 1, 2, 1, false},
                  {"no quantity", 1, 1, 0, false}};
    PozitieMare();
    for (const Caz &c : cazuri)
    {
        // The description is written again for each case under the same code, so the position has
        // exactly one at the time of the save.
        Exec("DELETE FROM mifix1");
        // The quantities used are 1 and 0, which FloatToStr writes without a decimal sign, so they
        // can stand directly in the SQL.
        Exec("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc, anstart, lunastart, stare, cant) VALUES (7802, 7801, "
             "7302, 2024, " + IntToStr(c.luna) + ", " + IntToStr(c.stare) + ", " + FloatToStr(c.cant) + ")");
        Nou(12);
        Linie(1);
        Livrare({1});
        TransfDB->LivrTot->Edit();
        TransfDB->LivrTot->Fields(fLIVRTOT_Cont)->SetAsInteger(2131);
        TransfDB->LivrTot->Post();
        Mesaj m;
        // The answer is queued just for the cases that warn, and the pending count after the save
        // shows that the box was used.
        if (c.avertizare)
            Raspunde(m);
        T()->NetPost();
        EXPECT_GT(T()->Fields(fTRANSF_CodTransf)->AsLargeInt(), 0) << c.nume;
        EXPECT_EQ(h.PendingExpectations(), 0) << c.nume;
        if (c.avertizare)
        {
            EXPECT_EQ(m.text.toStdString(), Afisat("Verifica rezolvare mijloc fix pentru ## Articol 1")) << c.nume;
        }
        Elibereaza();
    }
}

// With "AlertaCentruPeLivr" a line whose cost centre differs from its delivered position's warns; the save goes on.
TEST_F(TransfDb, ACostCentreOtherThanTheDeliveredPositionsWarnsAndSaves)
{
    // The source position has no cost centre in the seed. Centre 5 on the line differs from it,
    // centre 0 counts as none, and with the alert off nothing is compared.
    struct Caz
    {
        const char *alerta;
        int64_t centru;
        bool avertizare;
    } cazuri[] = {{"1", 5, true}, {"1", 0, false}, {"0", 5, false}};
    PozitieMare();
    for (const Caz &c : cazuri)
    {
        Constanta(77106, "AlertaCentruPeLivr", c.alerta);
        Nou(12);
        Linie(1);
        // The centre is set before Livrare, while the line just added is still the current one.
        TransfDB->Transf1->Edit();
        TransfDB->Transf1->Fields(fTRANSF1_CodCentru)->SetAsLargeInt(c.centru);
        TransfDB->Transf1->Post();
        Livrare({1});
        Mesaj m;
        if (c.avertizare)
            Raspunde(m);
        T()->NetPost();
        EXPECT_GT(T()->Fields(fTRANSF_CodTransf)->AsLargeInt(), 0) << c.alerta << " " << c.centru;
        EXPECT_EQ(h.PendingExpectations(), 0) << c.alerta << " " << c.centru;
        if (c.avertizare)
        {
            EXPECT_EQ(m.text.toStdString(),
                      Afisat("Exista centre de cost pe document ##care difera de##centrul de cost din livrare !"));
        }
        Elibereaza();
    }
}

// ---- deletes -----------------------------------------------------------------------------------------------------

TEST_F(TransfDb, DeletingADeliveryLineTakesItsReceiptLinesInEveryReceiptAndItsValueRow)
{
    Nou(12);
    Linie(2);
    Livrare({1, 1});
    TTransfDB *m = TransfDB;
    // The code is copied now, because it is needed to look for leftovers after its own row has
    // been deleted.
    const Variant livr1 = m->Livr1->Fields(fLIVR1_CodLivr1)->Value();
    // a second receipt mirrors the same delivery line
    m->NIR->Append();
    // Another receipt header, with one row that mirrors the same delivery line as a row of the
    // first receipt. The cascade has to reach rows outside the current receipt.
    m->NIR->Fields(fNIR_Gest)->SetAsInteger(4);
    m->NIR->Post();
    m->NirStoc->Append();
    m->NirStoc->Fields(fNIRSTOC_CodNir)->SetValue(m->NIR->Fields(fNIR_CodNir)->Value());
    m->NirStoc->Fields(fNIRSTOC_CodLivr1)->SetValue(livr1);
    m->NirStoc->Fields(fNIRSTOC_CantNir)->SetAsFloat(1);
    m->NirStoc->Post();
    m->LivrVal->Append();
    m->LivrVal->FieldByName("CODLIVR1")->SetValue(livr1);
    m->LivrVal->Post();
    m->LivrVal->Append();
    // A value row of some other delivery line, which the cascade must leave alone.
    m->LivrVal->FieldByName("CODLIVR1")->SetAsInteger(-99);
    m->LivrVal->Post();
    // Two received rows from Livrare and one from the second receipt.
    ASSERT_EQ(m->NirStoc->Clone()->RecordCount(), 3);
    // Delete works on the current row, so the chosen delivery line is made current first.
    ASSERT_TRUE(m->Livr1->Locate("CODLIVR1", livr1, {}));
    m->Livr1->Delete();
    TMemTable *s = m->NirStoc->Clone();
    // Without the filter the clone shows the rows of both receipts: of the 3, the 2 tied to the
    // deleted line are gone and 1 remains.
    s->SetFiltered(false);
    EXPECT_EQ(s->RecordCount(), 1);
    for (s->First(); !s->Eof(); s->Next())
        EXPECT_NE(s->Fields(fNIRSTOC_CodLivr1)->AsLargeInt(), int64_t(livr1.AsInt64()));
    EXPECT_EQ(m->LivrVal->RecordCount(), 1);
    EXPECT_EQ(m->LivrVal->FieldByName("CODLIVR1")->AsInteger(), -99);
    T()->NetCancel();
}

TEST_F(TransfDb, AReceiptLineWithOnwardDeliveriesStays)
{
    Nou(12);
    Linie(1);
    Livrare({1});
    T()->NetPost();
    const int64_t cod = T()->Fields(fTRANSF_CodTransf)->AsLargeInt();
    // The stored code of the received row, from which the next statements make another document
    // deliver.
    const String poz = TransfDB->NirStoc->Fields(fNIRSTOC_CodNirStoc)->AsString();
    Elibereaza();
    Exec("INSERT INTO livr (codlivr, operat, anulat) VALUES (7410, 1, 0)");
    Exec("INSERT INTO livr1 (codlivr1, codlivr, codnirstoc, cant) VALUES (7411, 7410, " + poz + ", 1)");
    Exec("INSERT INTO docurmasi (tip, codsursa) VALUES ('PKG_INTRARI_NR_LIVRARI_DIN_NIR', " + poz + ")");
    Deschide(cod, 12);
    T()->NetEdit();
    Mesaj m;
    Raspunde(m);
    // The refusal comes at the deletion itself, before any save, and the row count below shows
    // that the row was kept.
    EXPECT_THROW(TransfDB->NirStoc->Delete(), EAbort);
    EXPECT_EQ(m.text.toStdString(), Afisat("Nu pot renunta la aceasta receptie !  ## Sunt livrari de la aceasta pozitie."));
    EXPECT_EQ(TransfDB->NirStoc->RecordCount(), 1);
    T()->NetCancel();
}

TEST_F(TransfDb, DeletingANoteGivesItsStockBack)
{
    Nou(12);
    Linie(2);
    Livrare({2});
    T()->NetPost();
    const String cod = T()->Fields(fTRANSF_CodTransf)->AsString();
    EXPECT_EQ(Val("SELECT rest::float8 FROM nirstoc WHERE codnirstoc = 7302"), "3");
    // The deletion is done by the server function, called directly with the stored code; the
    // module's own tables take no part in it.
    Exec("SELECT pkg_miscari_interne_sp_deleterecord(" + cod + ")");
    // The rest goes 5, 3, 5: the delivered quantity returns to the source position, and the
    // receipt made by the note disappears with it.
    EXPECT_EQ(Val("SELECT rest::float8 FROM nirstoc WHERE codnirstoc = 7302"), "5");
    EXPECT_EQ(Val("SELECT count(*) FROM nir WHERE codtransf = " + cod), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM transf WHERE codtransf = " + cod), "0");
}

TEST_F(TransfDb, GetCodTransf1GivesTheFirstLineOrNone)
{
    Exec("INSERT INTO transf (codtransf, tipdoc) VALUES (7500, 12), (7501, 12)");
    // The line with the higher code has the lower indexlocal, so the result 7511 shows that first
    // means by position and not by code.
    Exec("INSERT INTO transf1 (codtransf1, codtransf, indexlocal) VALUES (7510, 7500, 2), (7511, 7500, 1)");
    EXPECT_EQ(GetCodTransf1(7500), 7511);
    EXPECT_EQ(GetCodTransf1(7501), 0);
}

// ---- views -------------------------------------------------------------------------------------------------------

class TransfViews : public TransfDb
{
protected:
    // Runs a browse query as a plain subquery and gives the note codes as one sorted text. Lists
    // are then compared with a single string, and no rows give an empty one.
    String Lista(const String &Sql)
    {
        String s = Sql;
        // The placeholders for owner and filters are normally filled in by the view. Here they are
        // removed, so the query runs on the session's own schema without extra conditions.
        s.replace("<OWNER>.", "").replace("<owner>.", "").replace("<where_filter>", "").replace("<and_filter>", "")
            .replace("<WHERE_FILTER>", "");
        return Val("SELECT COALESCE(string_agg(x::text, ',' ORDER BY x), '') FROM (SELECT " + String("codtransf") +
                   " AS x FROM (" + s + ") q) z");
    }
    // The same as Lista for the queries that name the document in coddoc.
    String ListaDoc(const String &Sql)
    {
        String s = Sql;
        s.replace("<OWNER>.", "").replace("<owner>.", "").replace("<WHERE_FILTER>", "");
        return Val("SELECT COALESCE(string_agg(coddoc::text, ',' ORDER BY coddoc), '') FROM (" + s + ") q");
    }
    void SetUp() override
    {
        TransfDb::SetUp();
        // 7601 is the plain case and each other note differs from it in one respect: 7602 in
        // subunit, 7603 in month, 7604 in type, 7605 as a stock value adjustment. A code too many
        // or too few in a result points to the filter at fault.
        Exec("INSERT INTO transf (codtransf, tipdoc, an, luna, subunitatea, operat, anulat, ajustvalstoc, datadoc, "
             "codgestcmd) VALUES (7601, 12, 2024, 1, 2, 1, 0, 0, '2024-01-05', 2), (7602, 12, 2024, 1, 3, 1, 0, 0, "
             "'2024-01-05', 2), (7603, 12, 2023, 12, 2, 1, 0, 0, '2023-12-05', 2), (7604, 13, 2024, 1, 2, 1, 0, 0, "
             "'2024-01-05', 2), (7605, 12, 2024, 1, 2, 1, 0, 1, '2024-01-05', 2)");
        // Just 7601 and 7602 have lines, so the view that offers lines can return no other notes.
        Exec("INSERT INTO transf1 (codtransf1, codtransf, codobiect, cant) VALUES (7611, 7601, 1, 5), (7612, 7602, 1, "
             "5)");
        // The dedicated subunits are cleared and set to 2 and 3, which is what a subunit below 2
        // is expected to show in the browse list.
        Exec("DELETE FROM tmp_subunitdedicate");
        Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2), (3)");
    }
};

TEST_F(TransfViews, TheBrowseListShowsTheMonthTheTypeAndTheKind)
{
    TContextViewsTransf c;
    c.An = 2024;
    c.Luna = 1;
    c.Subunitate = 2;
    EXPECT_EQ(Lista(SqlBrowseTransf(c)), "7601");
    c.AjustValStoc = true;
    EXPECT_EQ(Lista(SqlBrowseTransf(c)), "7605") << "adjustments only in their own view";
    c.AjustValStoc = false;
    c.TipDoc = 13;
    EXPECT_EQ(Lista(SqlBrowseTransf(c)), "7604");
    c.TipDoc = 12;
    c.Subunitate = 1;
    EXPECT_EQ(Lista(SqlBrowseTransf(c)), "7601,7602") << "below 2: the dedicated subunits";
    // Asking for the delivery warehouses must not drop notes without deliveries, and neither of
    // these two has one.
    c.GestLivr = true;
    EXPECT_EQ(Lista(SqlBrowseTransf(c)), "7601,7602");
    // dedicated classes switched on without any class for the user hide nothing
    c.ClaseDedicate = true;
    EXPECT_EQ(Lista(SqlBrowseTransf(c)), "7601,7602");
}

TEST_F(TransfViews, TheSourceOfLinesViewTakesOnlySubunit2BelowSubunit2)
{
    Exec("DELETE FROM firmaluni");
    Exec("INSERT INTO firmaluni (aninitial, lunainitiala) VALUES (2023, 1)");
    TContextViewsTransf c;
    c.An = 2024;
    c.Luna = 1;
    // Subunit 1 reaches subunit 2 alone here, unlike the browse list, which shows both dedicated
    // subunits for it.
    c.Subunitate = 1;
    EXPECT_EQ(ListaDoc(SqlImportDinTransf(c)), "7601");
    c.Subunitate = 3;
    EXPECT_EQ(ListaDoc(SqlImportDinTransf(c)), "7602");
    // a line taken over whole is no longer offered
    Exec("INSERT INTO emulare1 (codemulare1, codtransf1, cant) VALUES (7620, 7612, 5)");
    EXPECT_EQ(ListaDoc(SqlImportDinTransf(c)), "");
}

TEST_F(TransfViews, TheOperatedTransfersOfNoDestinationAreNone)
{
    auto lista = [this](int64_t Gest)
    {
        String s = SqlOperateDestinatie(2, Gest);
        s.replace("<owner>.", "");
        return Val("SELECT COALESCE(string_agg(codies::text, ',' ORDER BY codies), '') FROM (" + s + ") q");
    };
    // The query looks at subunit and destination, not at month or type: the December note and the
    // price change are listed, and 7602 of subunit 3 is missing.
    EXPECT_EQ(lista(2), "7601,7603,7604,7605");
    // Destination 0 has to give an empty list and not be read as a missing filter that lets
    // everything through.
    EXPECT_EQ(lista(0), "");
}

TEST_F(TransfViews, TheModulesViewsOpenOnTheSandbox)
{
    Modul(12);
    for (TQlvDBDataViewInfo *v : {TransfDB->ViewMare, TransfDB->ViewMareAjustValStoc})
    {
        // The handler builds the query for the current month and subunit, so it has to run before
        // the text is read.
        v->OnCustomizeSqlText(v);
        String s = v->SQL()->Text();
        s.replace("<OWNER>.", "").replace("<where_filter>", "");
        // The count itself does not matter. A result that is not empty shows that the query runs
        // on this schema.
        EXPECT_NE(Val("SELECT count(*) FROM (" + s + ") q"), "") << v->Name().toStdString();
    }
}
// Every column of a view's designed grid names a field its query gives, so the search window shows them all.
TEST_F(TransfViews, EveryDesignedColumnNamesAFieldOfItsView)
{
    Modul(12);
    TTransfDB *m = TransfDB;
    for (TQlvDBDataViewInfo *v : {m->ViewMare, m->ViewMareMP, m->ViewMareAjustValStoc, m->v_lista_miscari,
                                  m->V_TRANSF_EDIT_ONE_RECORD, m->VMIC_MISCARIINTERNE_LA_GRAMADA,
                                  m->ViewMicPtAmbCustDeleg, m->V_Import_From_Doc})
    {
        SCOPED_TRACE(v->Name().toStdString());
        // The handler is optional, and a view without one is checked with its text as it stands.
        if (v->OnCustomizeSqlText)
            v->OnCustomizeSqlText(v);
        String sql = v->SQL()->Text();
        sql.replace("<OWNER>.", "").replace("<owner>.", "").replace("<where_filter>", "").replace("<and_filter>", "")
            .replace("<WHERE_FILTER>", "");
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(a);
        // LIMIT 0 brings the column names without rows, so the check does not depend on the data.
        q.SetSQLText("SELECT * FROM (" + sql + ") q LIMIT 0");
        q.Open();
        // Guards the loop below, which would pass without checking anything if a view had no
        // columns.
        EXPECT_FALSE(v->Columns.empty());
        for (const TQlvDBViewColumnDef &c : v->Columns)
        {
            EXPECT_TRUE(q.FindField(c.FieldName)) << c.FieldName.toStdString();
        }
    }
}
// -- race: two sessions' transfers of the same stock position saved at the same moment. A, on a thread of its own,
// stops after its stock checks (in its posting step) until B, saving meanwhile, is seen waiting on a lock; B then
// sees A's deliveries: of the 5 left A takes 4, and B's 4 are refused with the negative-stock message. A waits
// after its commit until B is done; what A does after its save runs here afterwards.
TEST_F(TransfDb, ASecondSessionsTransferOfTheSamePositionWaitsForTheFirstsCommitAndIsRefused)
{
    // A new session knows nothing of the fixture's settings, so user, working month and subunit
    // are set for each, in the connection's variables or on the server.
    auto sesiune = [this]
    {
        TQlvSQLConnection *c = NewConnection("DEMO", "admin");
        c->Open();
        c->VS.g_UserID = 1;
        c->VS.g_Subunitate = 2;
        c->ExecSQL("SELECT pkg_globals_setuserid(1)");
        c->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        c->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
        return c;
    };
    // Two sessions save, and the third is handed to TwoSaves beside them, so that it can look at
    // the server while the other two are busy.
    TQlvSQLConnection *ca = sesiune(), *cb = sesiune(), *w = sesiune();
    // Fills a note of 4 in the module that TransfDB points to at the time of the call. It is
    // called once for B and once for A, each with its own pointer.
    auto nota = [&]
    {
        T()->NetAppend();
        T()->Fields(fTRANSF_CarnetDoc)->SetAsInteger(7712);
        T()->Fields(fTRANSF_NrDoc)->SetAsInteger(++numar);
        T()->Fields(fTRANSF_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
        T()->Fields(fTRANSF_CodGestCmd)->SetAsInteger(3);
        Linie(4);
        Livrare({4}, false);
    };
    // B in a module of its own over its session
    std::unique_ptr<TTransfDB> mb(new TTransfDB(nullptr, cb));
    TransfDB = mb.get();
    {
        TDataSet *lista = mb->V_TRANSF_EDIT_ONE_RECORD->GetView(12);
        if (lista->Active())
            lista->Close();
        lista->Open();
        T()->Open();
        T()->SkipCancelMess = true;
    }
    nota();
    // Cleared so that Modul allocates a second module for A instead of going on with B's. B stays
    // alive through mb.
    TransfDB = nullptr;
    TTransfDB *ma = Modul(12, ca);
    nota();
    TQlvDBMasterTable *ta = ma->TransfTable;
    TwoSaves doua(ta, ca, cb, w);
    // A holds in its posting step, then posts through the engine
    TTransfDB::MakeJurnRecs = [&](TTransfDB &m)
    {
        // The hook is static and serves both modules, so the hold is limited to A. If B held as
        // well, neither save would go on.
        if (&m == ma)
            doua.Hold();
        // Since the hook takes the place of the normal step, it calls the posting engine itself,
        // and the save goes on as usual.
        return TToolsTransf(2, &m, nullptr, KConst).MakeJurnRecs(nullptr, true);
    };
    doua.StartPostA();
    // T() and Refuzat follow this pointer, so it is turned to B after A's save has started through
    // ta. The call to Refuzat then blocks this thread until B's save ends.
    TransfDB = mb.get();
    const std::string m = Refuzat();
    // Waits for A's side to end, so A's results are read only after this line.
    EXPECT_TRUE(doua.Finish()) << "B's save waited on a lock while A held the position";
    EXPECT_TRUE(doua.SavedA) << doua.ErrorA.toStdString();
    EXPECT_EQ(m.rfind("Atentie, Stoc negativ la articolul\r Paine 500g", 0), 0u) << m;
    EXPECT_NE(m.find("Receptia este mai mica decat suma livrarilor."), std::string::npos) << m;
    // 10 received less the 5 and 4 delivered leaves 1. B's 4 would have made it -3.
    EXPECT_EQ(Val("SELECT (10 - sum(l1.cant))::float8 FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE "
                  "l1.codnirstoc = 7302 AND COALESCE(l.operat, 1) = 1 AND COALESCE(l.anulat, 0) = 0"),
              "1")
        << "the 5 delivered before and A's 4";
    EXPECT_EQ(Val("SELECT count(*) FROM transf WHERE codtransf = " + ta->Fields(fTRANSF_CodTransf)->AsString()), "1");
    // B's refused note is still in its edit and is cancelled through the pointer, which still
    // shows B's module.
    T()->NetCancel();
    T()->Close();
    TransfDB = ma;
    Elibereaza();
    // Set to null before B's module is destroyed, so that TearDown finds no module to release.
    TransfDB = nullptr;
    mb.reset();
    // The sessions are closed last, after both modules that used them are gone.
    for (TQlvSQLConnection *c : {ca, cb, w})
        c->Close();
}
} // namespace
