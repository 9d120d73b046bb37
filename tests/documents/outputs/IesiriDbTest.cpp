// The output documents' data module over the sandbox: the date and defaults of a new document, the clean-up
// before the post, a saved invoice read back by another session, the order of the save's steps in the trace,
// the duplicate number two sessions take from one book, and the header, line and obligation refusals.
#include "documents/outputs/NIesiriDB.h"

#include "tests/documents/outputs/IesiriFixture.h"
#include "tests/documents/outputs/LivrareIesire.h"

#include "documents/DeschideDoc.h"
#include "tests/framework/data/FakeEditForm.h"

#include <map>
#include <vector>

// Most tests build one document in the working tables of the module held by the global IesiriDB,
// change one thing in it and run the validation, one of its checks or the real save. The order
// matters: constants come before Holder, then Modul makes the module for a document type, then the
// document is filled. Messages collect in Mesaje and questions take their answers from Raspuns, so
// both are set or emptied just before the call they belong to. The tables of cases share one
// database, so each case puts back or overwrites the settings and rows it changed. The tests that
// read a document back release the module first, so the values come from the database and not from
// memory.
FORMS_TEST_ENVIRONMENT;

namespace
{
using iesiritests::IesiriDb;
using iesiritests::TFormaTest;

// The cases walk through each branch of DataIesireNoua: the constant's value, the right to another
// date, the last date used and the working month. With the constant at 1 and a last date of 5
// December 2023, a working month of January 2024 gets no date at all: today is not taken in its
// place, although it lies in the month.
TEST(IesiriDate, TheProposedDateFollowsTheMemoryConstantTheRightAndTheWorkingMonth)
{
    const TDateTime azi = EncodeDate(2024, 1, 20), ian = EncodeDate(2024, 1, 5), dec = EncodeDate(2023, 12, 5);
    struct
    {
        const char *caz;
        int64_t memo;
        // False stands for a user who may not choose another day. The proposal is then today even
        // outside the working month: 20 January 2024 is expected for December 2023.
        bool altaZi;
        // Zero means that there is no last date, which with the constant at 1 lets today be
        // proposed if it lies in the working month.
        TDateTime last;
        int32_t an, luna;
        // Zero here means that no date is proposed.
        TDateTime asteptat;
    } cazuri[] = {
        {"1, last date in the month", 1, true, ian, 2024, 1, ian},
        {"1, last date of another month", 1, true, dec, 2024, 1, 0},
        {"1, no last date, today in the month", 1, true, 0, 2024, 1, azi},
        {"1, no last date, today outside", 1, true, 0, 2023, 12, 0},
        {"3, today in the month", 3, true, ian, 2024, 1, azi},
        {"3, working month is another", 3, true, ian, 2023, 12, 0},
        {"other value: none", 0, true, ian, 2024, 1, 0},
        {"no right: today whatever", 1, false, dec, 2023, 12, azi},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        // The current moment is passed as noon of 20 January, half a day above the whole number,
        // while the expected values are whole days. The function must therefore drop the time, or
        // the cases that propose today would differ by 0.5.
        EXPECT_EQ(double(DataIesireNoua(c.memo, c.altaZi, c.last, azi + 0.5, c.an, c.luna)), double(c.asteptat));
    }
}

TEST(IesiriObs, TheFormsRemarksAndVoucherAreAppendedWithinFiveHundredCharacters)
{
    EXPECT_EQ(ObsCuEditForm("Livrare", "urgent", "V12"), "Livrare<EF<Obs:urgent><Voucher:V12>EF>");
    EXPECT_EQ(ObsCuEditForm("Livrare", "", "V12"), "Livrare<EF<Voucher:V12>EF>");
    EXPECT_EQ(ObsCuEditForm("Livrare", "", ""), "Livrare") << "nothing marked, nothing appended";
    // The remarks alone already fill the 500 characters. The appended block is 31 characters long,
    // so only 469 of the x's can stay: the text is cut to make room and the block is kept whole.
    const String lung(500, 'x');
    const String r = ObsCuEditForm(lung, "urgent", "V12");
    EXPECT_EQ(r.length(), 500);
    EXPECT_TRUE(r.endsWith("<EF<Obs:urgent><Voucher:V12>EF>"));
}

TEST_F(IesiriDb, NewDocumentsTakeTheirDefaultsFromTheTypeAndTheFirmConstants)
{
    // The constants are put in before Holder, and the cases below then only change the values of
    // the first two. The other three stay the same throughout, so a difference between cases in
    // those defaults comes from the document type.
    Constant(9201, "FacturierManual", "0");
    Constant(9202, "IesNeoperatUsr", "0");
    Constant(9203, "FaraIncasare", "1");
    Constant(9204, "ImplicitCustodie", "1");
    Constant(9205, "CSuplimCursFA", "7665");
    Holder();
    struct
    {
        const char *caz;
        int32_t tip;
        // The manual constant takes the number away from type 19 only: with the value 1, type 20
        // still gets its number. The other constant turns the new document's Operat from 1 to 0.
        const char *manual, *neoperat;
        bool numar;
        int operat, fara, custodie, suplim;
    } cazuri[] = {
        {"invoice from its book", 19, "0", "0", true, 1, 1, 0, 0},
        {"invoice by hand has no number", 19, "1", "0", false, 1, 1, 0, 0},
        {"the manual constant is the invoice's only", 20, "1", "0", true, 1, 0, 1, 0},
        {"user without operating", 20, "0", "1", true, 0, 0, 1, 0},
        {"invoicing of delivery notes", 26, "0", "0", true, 1, 1, 0, 7665},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        SetConstant(9201, "FacturierManual", c.manual);
        SetConstant(9202, "IesNeoperatUsr", c.neoperat);
        Modul(c.tip);
        T()->NetAppend();
        EXPECT_EQ(H(fIESIRI_Tipdoc), c.tip);
        // Year and month are packed into one number, 2024 * 100 + 1 = 202401, so one comparison
        // covers both.
        EXPECT_EQ(H(fIESIRI_An) * 100 + H(fIESIRI_Luna), 202401);
        EXPECT_EQ(H(fIESIRI_Operat), c.operat);
        // The sum is zero only when both flags are zero; a locked document would give 10 and a
        // cancelled one 1.
        EXPECT_EQ(H(fIESIRI_Blocat) * 10 + H(fIESIRI_Anulat), 0);
        EXPECT_EQ(H(fIESIRI_Tiptva), 1);
        EXPECT_EQ(H(fIESIRI_Tiptranzactie), 1);
        EXPECT_EQ(H(fIESIRI_Faraincasare), c.fara);
        EXPECT_EQ(H(fIESIRI_Custodie), c.custodie);
        EXPECT_EQ(H(fIESIRI_Csuplimcurs), c.suplim);
        EXPECT_EQ(T()->Fields(fIESIRI_Prefixdoc)->AsString(), QlvMachete[c.tip].Prefix);
        EXPECT_EQ(!T()->Fields(fIESIRI_Nrdoc)->AsString().isEmpty(), c.numar);
        if (c.numar)
        {
            // The same book is expected for types 19, 20 and 26, so a number drawn from another
            // book would show here even though the number itself is not empty.
            EXPECT_EQ(T()->Fields(fIESIRI_Carnetdoc)->AsLargeInt(), 1919);
        }
        T()->NetCancel();
        T()->Close();
        // The module works for one document type at a time, so it is released before the next case
        // calls Modul with its own type.
        TQlvDBModule::ReleaseModule(IesiriDB);
    }
}

TEST_F(IesiriDb, ADeliveryTakesItsNumberFromTheDeliveryBook)
{
    Holder();
    Modul(20);
    T()->NetAppend();
    T()->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 15));
    // Appending the delivery header is enough to fill it: the book, the number, the type and the
    // flags are checked with no other assignment. The document's own header is still unposted at
    // this point, so the defaults come from the working record and not from a saved one.
    IesiriDB->Livr->Append();
    EXPECT_EQ(IesiriDB->Livr->Fields(fLIVR_CarnetLivr)->AsLargeInt(), 1940);
    EXPECT_GT(IesiriDB->Livr->Fields(fLIVR_NrLivr)->AsLargeInt(), 0);
    // The two flags are packed as tens and units: 10 means operated and not cancelled.
    EXPECT_EQ(IesiriDB->Livr->Fields(fLIVR_Operat)->AsInteger() * 10 + IesiriDB->Livr->Fields(fLIVR_Anulat)->AsInteger(),
              10);
    EXPECT_EQ(IesiriDB->Livr->Fields(fLIVR_TipLivr)->AsInteger(), 20);
    IesiriDB->Livr->Cancel();
    T()->NetCancel();
}

TEST_F(IesiriDb, BeforePostACancelledDocumentLosesItsLinksAndAnUnoperatedOneItsDeliveryRows)
{
    Holder();
    Modul(19);
    TFormaTest forma;
    forma.Obs = "urgent";
    // The form supplies the remark that the step before the post must append to the document's
    // remarks.
    IesiriDB->IesiriEditForm = &forma;
    FacturaBuna(IesiriDB);
    TQlvDBDetailTable *l = IesiriDB->Iesiri1;
    // The line gets a link of its own here, and the loop below adds one row to each of the three
    // link tables. The clean-up has to reach both kinds, the field on the line and the separate
    // rows.
    l->Edit();
    l->Fields(fIESIRI1_Codlink)->SetAsInteger(555);
    l->Post();
    const int64_t linie = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    for (TQlvDBDetailTable *t : {IesiriDB->IesLink, IesiriDB->IesProdLink, IesiriDB->IESVALLINK})
    {
        t->Append();
        t->FieldByName("CODIES1")->SetAsLargeInt(linie);
        t->Post();
    }
    IesiriDB->Livr->Append();
    IesiriDB->Livr->Post();
    const int64_t livr = IesiriDB->Livr->Fields(fLIVR_CodLivr)->AsLargeInt();
    // Two rows under one delivery header, so that deleting only the current row would leave one
    // behind and fail the count.
    for (int i = 0; i < 2; ++i)
    {
        IesiriDB->Livr1->Append();
        IesiriDB->Livr1->Fields(fLIVR1_CodLivr)->SetAsLargeInt(livr);
        IesiriDB->Livr1->Post();
    }
    // The remarks are filled to the limit, so appending the form's remark has to cut them. The
    // document is then made cancelled and unoperated at once, which lets one call exercise both
    // clean-ups.
    T()->Fields(fIESIRI_Obs)->SetAsString(String(500, 'o'));
    T()->Fields(fIESIRI_Anulat)->SetAsInteger(1);
    T()->Fields(fIESIRI_Operat)->SetAsInteger(0);
    // The handler is called directly and not through NetPost, so its effects can be read in the
    // working tables before anything is written to the database.
    IesiriDB->IesTableBeforeNetPost(T());
    // Record counts cannot be negative, so a sum of zero means that each of the three tables is
    // empty.
    EXPECT_EQ(IesiriDB->IesLink->RecordCount() + IesiriDB->IesProdLink->RecordCount() +
                  IesiriDB->IESVALLINK->RecordCount(),
              0);
    l->First();
    EXPECT_EQ(l->Fields(fIESIRI1_Codlink)->AsInteger(), 0);
    EXPECT_EQ(IesiriDB->Livr1->RecordCount(), 0) << "an unoperated document keeps no delivery rows";
    // Unlike its rows, the delivery header stays. It takes over the document's state, which
    // replaces the operated and not cancelled defaults it was appended with.
    IesiriDB->Livr->First();
    EXPECT_EQ(IesiriDB->Livr->Fields(fLIVR_Operat)->AsInteger(), 0);
    EXPECT_EQ(IesiriDB->Livr->Fields(fLIVR_Anulat)->AsInteger(), 1);
    EXPECT_EQ(T()->Fields(fIESIRI_Obs)->AsString().length(), 500);
    // The block is 18 characters long, so 482 of the original 500 remain in front of it.
    EXPECT_TRUE(T()->Fields(fIESIRI_Obs)->AsString().endsWith("<EF<Obs:urgent>EF>"));
    EXPECT_EQ(IesiriDB->Operation, 1);
    T()->NetCancel();
}

TEST_F(IesiriDb, SerialsOfTheDeliveryRowsAreJoinedIntoTheLineRemarks)
{
    Holder();
    Modul(20);
    T()->NetAppend();
    Linie(IesiriDB, "=", 2, 10);
    Linie(IesiriDB, "=", 1, 10);
    TQlvDBDetailTable *l = IesiriDB->Iesiri1;
    l->First();
    const int64_t prima = l->Fields(fIESIRI1_Codies1)->AsLargeInt();
    // All three rows belong to the first line. The middle one has no serial and must be skipped
    // without leaving an empty place between separators, so the result is S1;S2 and not S1;;S2.
    for (const char *s : {"S1", "", "S2"})
    {
        IesiriDB->Livr1->Append();
        IesiriDB->Livr1->Fields(fLIVR1_CodIes1)->SetAsLargeInt(prima);
        IesiriDB->Livr1->Fields(fLIVR1_Serie)->SetAsString(s);
        IesiriDB->Livr1->Post();
    }
    IesiriDB->PreiaSeriiInObs();
    l->First();
    EXPECT_EQ(l->Fields(fIESIRI1_Obs)->AsString(), "S1;S2");
    // The second line has no delivery rows, so its remarks must stay empty. This shows that the
    // serials are matched by line code and not simply gathered over the whole document.
    l->Next();
    EXPECT_EQ(l->Fields(fIESIRI1_Obs)->AsString(), "");
    T()->NetCancel();
}

TEST_F(IesiriDb, ASavedInvoiceWithItsLinesReadsBackEqualInANewSession)
{
    ContabilitateFactura();
    Modul(19);
    FacturaContabila(IesiriDB);
    // The apostrophe must survive the way into the database and back, which a text pasted unquoted
    // into SQL would not.
    T()->Fields(fIESIRI_Obs)->SetAsString("Factura d'iesire");
    T()->Fields(fIESIRI_Uit)->SetAsString("UIT-1");
    // the transport service on the sales account, with its VAT
    Linie(IesiriDB, "S", 1.5, 10.125);
    TQlvDBDetailTable *s = IesiriDB->Iesiri1;
    s->Edit();
    s->Fields(fIESIRI1_Contserviciu)->SetAsInteger(707);
    s->Fields(fIESIRI1_Simbolcontserv)->SetAsString("707");
    s->Fields(fIESIRI1_Codtva)->SetAsInteger(1);
    s->Fields(fIESIRI1_Proctva)->SetAsFloat(19);
    // The service is worth 1.5 x 10.125 = 15.1875, booked as 15.19, and its VAT at 19 % is 2.89.
    // Added to the goods' 100 and 19, this gives the 115.19 and 21.89 expected in the journal.
    s->Fields(fIESIRI1_Tva)->SetAsFloat(2.89);
    s->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
    s->Post();
    // The header is copied as text before the post, beginning with field 1. What the second
    // session reads is compared with what was entered, so a value that the save changes on its own
    // must be excused by name in the comparison.
    std::map<int, String> antet;
    for (int i = 1; i < T()->FieldCount(); ++i)
        antet[i] = T()->Fields(i)->AsString();
    T()->NetPost();
    // The code is read after the post and kept in a local, because the module that holds the
    // record is released before the checks by SQL.
    const int64_t cod = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    ASSERT_GT(cod, 0);
    T()->Close();
    TQlvDBModule::ReleaseModule(IesiriDB);
    // the goods at 2 x 50 and the service at 1.5 x 10.125 sold, the goods' stock price to their cost
    EXPECT_EQ(Jurnal(19, cod), "4111/4427=21.89 4111/707=115.19 607/371=60");
    JurnalEchilibrat(19, cod);
    // The rates of all the invoice's delivery rows are joined, so the answer 19 also proves that
    // there is exactly one row with a rate; a second would give 19;19.
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(l.proctva::text, ';') FROM livr1 l JOIN livr v ON v.codlivr = "
                                 "l.codlivr WHERE v.codies = " + IntToStr(cod)),
              "19");
    // each entry names the invoice as its prefix, series and number over its date
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(DISTINCT document, ';') FROM jurnal1 WHERE tipdoc = 19 AND "
                                 "coddoc = " + IntToStr(cod)),
              CitireSql(nullptr, "SELECT COALESCE(prefixdoc, '') || COALESCE(seriadoc, '') || nrdoc || '/' || "
                                 "to_char(datadoc, 'DD.MM.YYYY') FROM iesiri WHERE codies = " + IntToStr(cod)));

    TQlvSQLConnection *b = Sesiune();
    // The global main connection is pointed at the second session before the document is opened,
    // so the reading does not go through the session that wrote it. It is put back at the end,
    // because the global outlives the test.
    Qlv32_MainSQLConnection = b;
    ASSERT_TRUE(DeschideIesire(cod, 19));
    // the posting fills the document's excise total
    for (const auto &[i, v] : antet)
        if (i != fIESIRI_Userid && i != fIESIRI_Blocat && i != fIESIRI_Valdisc2 && i != fIESIRI_Valdisc3 &&
            i != fIESIRI_Is_etransp && i != fIESIRI_Accize)
        {
            // The fields are compared as text, as they were stored, and the field's name is added
            // to a failure because the loop covers the whole header with one expectation.
            EXPECT_EQ(T()->Fields(i)->AsString(), v) << T()->Fields(i)->FieldName().toStdString();
        }
    TQlvDBDetailTable *r = IesiriDB->Iesiri1;
    ASSERT_EQ(r->RecordCount(), 2);
    // Kind, quantity and price of each line are joined in reading order, so one comparison covers
    // the values, the number of lines and their order. The fractions appear with a decimal comma
    // because AsString formats them for display.
    String linii;
    for (r->First(); !r->Eof(); r->Next())
        linii += r->Fields(fIESIRI1_Tiplinie)->AsString() + " " + r->Fields(fIESIRI1_Cant)->AsString() + " " +
                 r->Fields(fIESIRI1_Pu)->AsString() + ";";
    EXPECT_EQ(linii.toStdString(), "= 2 50;S 1,5 10,125;");
    // Opening the document also fills this second table of lines, which must hold as many rows as
    // the working one.
    EXPECT_EQ(IesiriDB->Iesiri1_Initial->RecordCount(), 2);
    // the delivery keeps its line's VAT rate, which posting a delivery out of a mark-up type takes the VAT off at
    ASSERT_EQ(IesiriDB->Livr1->RecordCount(), 1);
    EXPECT_EQ(IesiriDB->Livr1->FieldByName("ProcTVA")->AsFloat(), 19);
    Qlv32_MainSQLConnection = a;
}

// A saved invoice posts through the posting engine on the shared chart: the client's account takes the sale and its
// VAT, the goods delivered leave 371 at their stock price for the cost of goods; an unoperated one writes no journal.
// Read by plain SQL in a new session.
TEST_F(IesiriDb, AnInvoicesJournalIsWrittenByThePostingEngine)
{
    ContabilitateFactura();
    struct Caz
    {
        // The flag goes to the helper that fills the invoice. With 0 the invoice must still be
        // saved and get a code; only its journal stays empty.
        int operat;
        const char *jurnal;
    } cazuri[] = {{1, "4111/4427=19 4111/707=100 607/371=60"}, {0, ""}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.operat);
        Modul(19);
        FacturaContabila(IesiriDB, c.operat);
        T()->NetPost();
        const int64_t cod = T()->Fields(fIESIRI_Codies)->AsLargeInt();
        // On failure the first message collected is printed, since a refused save explains itself
        // there and not in the code.
        ASSERT_GT(cod, 0) << (Mesaje.empty() ? std::string() : Mesaje.front().toStdString());
        T()->Close();
        TQlvDBModule::ReleaseModule(IesiriDB);
        EXPECT_EQ(Jurnal(19, cod), c.jurnal);
        // An empty journal has nothing to balance, so the balance is checked only where entries
        // are expected.
        if (*c.jurnal)
            JurnalEchilibrat(19, cod);
    }
}

TEST_F(IesiriDb, WithoutAStandInTheSaveAsksThePostingObjectForTheJournal)
{
    Holder();
    Modul(19);
    ASSERT_FALSE(IesiriDB->HookPostings);
    FacturaBuna(IesiriDB);
    Linie(IesiriDB, "S", 1.5, 10.125);
    // a service to a client without an account in this firm: the posting object says so, nothing is saved
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
    // Two dialogs are expected during the save, and both answers must be lined up before NetPost,
    // which does not return to the test until the dialogs are closed.
    h.ExpectModal([](TCustomForm &f) { f.SetModalResult(mrOk); });
    EXPECT_ANY_THROW(T()->NetPost());
    EXPECT_GE(Urma().indexOf(" JURNAL:"), 0) << "the posting ran";
    // The count comes straight from the database: the failed posting must leave no invoice for
    // this client, although the steps before it had already run.
    EXPECT_EQ(Val("SELECT COUNT(*) FROM iesiri WHERE partener = 7001"), "0");
    // The failed save leaves the record in its editing state, so it still has to be cancelled.
    T()->NetCancel();
}

TEST_F(IesiriDb, TheSaveRunsItsStepsInOrderAndANewCancelledDocumentSkipsThemAll)
{
    ContabilitateFactura();
    Modul(19);
    FacturaContabila(IesiriDB);
    T()->NetPost();
    const int64_t cod = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    ASSERT_GT(cod, 0) << (Mesaje.empty() ? std::string() : Mesaje.front().toStdString());
    const String u = Urma();
    // The position of the last step found. Each search starts from it, so a step that ran too
    // early is not found and gives -1, which is below the position and fails.
    int p = 0;
    // The markers are searched exactly as the trace writes them, including the spaces at their
    // ends. Steps that are not listed may stand between them; only the relative order of these is
    // tested.
    for (const char *pas : {"-----Start ValidatePOST:", " CheckMaster; ", " CheckIesiri1;", " CheckLivr;   ",
                            " CheckIesLink", " ValidareIesValStinsMaiMult", " JURNAL:", " ValidareCreditClient",
                            " Finally"})
    {
        const int q = int(u.indexOf(pas, p));
        EXPECT_GE(q, p) << pas << " in " << u.toStdString();
        // A missing step gives -1. Keeping the larger value holds the position, so the later steps
        // are still judged from the last step that was found.
        p = std::max(p, q);
    }
    // the posting step ran the posting engine, whose journal the save stored
    EXPECT_EQ(Jurnal(19, cod), "4111/4427=19 4111/707=100 607/371=60");
    JurnalEchilibrat(19, cod);

    // the same invoice new and cancelled: no step runs, the posting engine makes no journal records
    Urme.clear();
    FacturaContabila(IesiriDB);
    T()->Fields(fIESIRI_Anulat)->SetAsInteger(1);
    // The validation accepts the document without running its checks: the expectations that follow
    // look for an empty journal table and for the absence of the first check from the trace, which
    // was emptied beforehand.
    EXPECT_TRUE(Valideaza(IesiriDB));
    EXPECT_EQ(IesiriDB->JurnalDoc->RecordCount(), 0) << "postings included";
    EXPECT_EQ(Urma().indexOf(" CheckMaster"), -1);
    T()->NetCancel();
}

TEST_F(IesiriDb, TwoSessionsSavingOneNumberRefuseTheSecondAndFreeTheNumberForGood)
{
    Holder();
    Modul(19);
    FacturaBuna(IesiriDB);
    // The number is remembered before the save, so that the second session can be made to use the
    // very same one.
    const String nr = T()->Fields(fIESIRI_Nrdoc)->AsString();
    T()->NetPost();
    ASSERT_GT(T()->Fields(fIESIRI_Codies)->AsLargeInt(), 0);
    // the book still offers that number as free: a repair left it behind
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1919, " + nr +
         ", " + nr + ")");
    TQlvSQLConnection *b = Sesiune();
    // The second session needs a module of its own beside the global one, so it is built directly
    // on its connection. What follows opens it by hand: the type, the list's SQL text, the list's
    // view for type 19 and then the header table.
    TIesiriDB alta(nullptr, b);
    alta.SetTag(19);
    alta.V_LISTA_IESIRI->OnCustomizeSqlText(alta.V_LISTA_IESIRI);
    alta.V_LISTA_IESIRI->GetView(19)->Open();
    alta.IesTable->Open();
    // The second module is joined to the test's messages and answers as well; without this its
    // refusal would not reach Mesaje.
    Raspunsuri(&alta);
    FacturaBuna(&alta);
    // The number assigned to the new invoice is overwritten with the one already saved, which
    // reproduces the clash without depending on timing between the sessions.
    alta.IesTable->Fields(fIESIRI_Nrdoc)->SetAsString(nr);
    EXPECT_FALSE(Valideaza(&alta));
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.back(), "Atentie, acest numar de document a mai fost atribuit !#Voi incerca sa rezolv automat "
                             "incoerenta din carnetul de documente.");
    alta.IesTable->NetCancel();
    // The count is taken after the second document is refused and cancelled. The range removed
    // from the book must not come back with them, or the same number would be offered again.
    EXPECT_EQ(Val("SELECT count(*) FROM docfree WHERE codcarnet = 1919 AND startnr = " + nr + " AND endnr = " + nr),
              "0")
        << "the repair stays after the refusal";
    alta.IesTable->Close();
}

TEST_F(IesiriDb, HeaderAndLineRefusals)
{
    Constant(9211, "ValidCurs", "3");
    // The expiry and contract checks start switched off and are turned on only by the cases about
    // them, so that they do not refuse the good invoice in the others.
    Constant(9212, "LockZecimaleIes", "1");
    Constant(9213, "ValidareExpirare", "0");
    Constant(9214, "ValidContract", "0");
    Holder();
    Exec("INSERT INTO num (codum, den_um, zecimale) VALUES (7101, 'buc', 0) ON CONFLICT DO NOTHING");
    Exec("INSERT INTO npart (codpart, den_part) VALUES (7003, 'Altul') ON CONFLICT DO NOTHING");
    // This location belongs to partner 7003, while the invoices are made for client 7001. The
    // location exists, so the refusal comes from its owner and not from an unknown code.
    Exec("INSERT INTO nagenda (codagenda, codpart) VALUES (7004, 7003) ON CONFLICT DO NOTHING");
    struct
    {
        const char *caz, *mesaj;
        // The single change that turns the accepted invoice into a refused one. It gets the module
        // as an argument and captures the test only where it also changes constants or adds lines.
        std::function<void(TIesiriDB *)> strica;
    } cazuri[] = {
        {"no client", "Selecteaza clientul!!", [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Partener)->SetAsInteger(0); }},
        {"another partner's location", "Sediu eronat",
         [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Codlocatie)->SetAsInteger(7004); }},
        {"currency without rate", "Introdu curs",
         [](TIesiriDB *m)
         {
             m->IesTable->Fields(fIESIRI_Moneda)->SetAsInteger(2);
             m->IesTable->Fields(fIESIRI_Curs)->SetAsFloat(0);
         }},
        {"authorisation expired before the date", "Expirare autorizatie/contract pentru clientul selectat",
         [this](TIesiriDB *)
         {
             SetConstant(9213, "ValidareExpirare", "1");
             // The authorisation ends on 14 January, one day before the invoice's date, which is
             // the nearest date that must be refused.
             Exec("UPDATE npart SET expirareautoriz = '2024-01-14' WHERE codpart = 7001");
         }},
        {"no contract", "Selecteaza contractul", [this](TIesiriDB *) { SetConstant(9214, "ValidContract", "1"); }},
        {"dated outside its working month", "Data facturii nu corespunde lunii de lucru in care a fost creat documentul !``",
         [](TIesiriDB *m) { m->IesTable->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 3, 1)); }},
        {"penalties mixed with articles", "Factura de majorari nu poate sa contina si alte tipuri de articole",
         [this](TIesiriDB *m)
         {
             // The penalty is marked on a second line while the first stays an ordinary article,
             // so the document holds both kinds. A document made only of penalties would not break
             // this rule.
             Linie(m, "S", 1, 5);
             m->Iesiri1->Edit();
             m->Iesiri1->Fields(fIESIRI1_Codobligmajorat)->SetAsInteger(99);
             m->Iesiri1->Post();
         }},
        {"no lines", "Nu ai introdus linii pe document!",
         [](TIesiriDB *m)
         {
             m->Iesiri1->First();
             m->Iesiri1->Delete();
         }},
        {"fraction in a whole unit", "La unitatea de masura buc nu sunt admise cantitati fractionare  ",
         [](TIesiriDB *m)
         {
             m->Iesiri1->First();
             m->Iesiri1->Edit();
             // Unit 7101 was added with zero decimals, so 2.5 cannot be expressed in it.
             m->Iesiri1->Fields(fIESIRI1_Umsec)->SetAsInteger(7101);
             m->Iesiri1->Fields(fIESIRI1_Cant)->SetAsFloat(2.5);
             m->Iesiri1->Post();
         }},
    };
    Modul(19);
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        FacturaBuna(IesiriDB);
        // Each case first proves that the untouched invoice passes. The refusal that follows can
        // then only come from the change made by the case.
        EXPECT_TRUE(Valideaza(IesiriDB)) << "the good invoice passes";
        Mesaje.clear();
        c.strica(IesiriDB);
        EXPECT_FALSE(Valideaza(IesiriDB));
        ASSERT_FALSE(Mesaje.empty());
        // The first message is the one compared, so the check named by the case must be the first
        // to speak after the change.
        EXPECT_EQ(Mesaje.front(), c.mesaj);
        Mesaje.clear();
        T()->NetCancel();
        // The expired authorisation stays in the partner's row for the cases that follow.
        // Switching its check off again is what lets their good invoice pass.
        SetConstant(9213, "ValidareExpirare", "0");
        SetConstant(9214, "ValidContract", "0");
    }
    // a whole quantity in that unit passes; a rate check of 2 reports and goes on, to the rate the currency needs
    FacturaBuna(IesiriDB);
    // The quantity is left as it was, so only the unit changes compared with the refused case: a
    // whole number in unit 7101 raises no message of its own.
    IesiriDB->Iesiri1->Edit();
    IesiriDB->Iesiri1->Fields(fIESIRI1_Umsec)->SetAsInteger(7101);
    IesiriDB->Iesiri1->Post();
    SetConstant(9211, "ValidCurs", "2");
    T()->Fields(fIESIRI_Moneda)->SetAsInteger(2);
    T()->Fields(fIESIRI_Curs)->SetAsFloat(0);
    EXPECT_FALSE(Valideaza(IesiriDB));
    // The exact count matters: the first message alone would mean that the rate check stopped the
    // validation, and a third that something else was refused too.
    ASSERT_EQ(Mesaje.size(), 2u);
    EXPECT_EQ(Mesaje[0], "Introdu curs");
    EXPECT_EQ(Mesaje[1], "Introdu Curs valuta");
    T()->NetCancel();
}

// The consuming person of a consumption note (always with the constant, else for a person's consumption) and the
// issuer of an invoice issued by a third party.
TEST_F(IesiriDb, AConsumingPersonAndAThirdPartysIssuerAreRequired)
{
    Constant(9215, "ValidarePersBC", "0");
    Holder();
    // Type 24 gets a number book of its own, which its cases name in the header below.
    Carnet(1924, "BC", {24});
    struct
    {
        const char *caz;
        int tip;
        const char *persBC;
        // The first value is the kind of consumption: 2 for a person's and 1 for a section's. The
        // next two say which section and which person, and the last two say who issues the
        // invoice: 2 is a third party, which then needs a code.
        int destinatie, sectie, persoana, tipEmitent, emitent;
        const char *mesaj; // nullptr: passes
    } cazuri[] = {
        {"a person's consumption without the person", 24, "0", 2, 0, 0, 0, 0, "Introdu persoana care consuma!!"},
        {"a person's consumption with the person", 24, "0", 2, 0, 5, 0, 0, nullptr},
        {"a section's consumption without a person", 24, "0", 1, 3, 0, 0, 0, nullptr},
        {"a section's consumption when every note needs the person", 24, "1", 1, 3, 0, 0, 0,
         "Introdu persoana care consuma!!"},
        {"a third party's invoice without issuer", 19, "0", 0, 0, 0, 2, 0, "Selecteaza emitentul facturii !``"},
        {"a third party's invoice with its issuer", 19, "0", 0, 0, 0, 2, 8, nullptr},
        {"an invoice of the firm itself", 19, "0", 0, 0, 0, 1, 0, nullptr},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        SetConstant(9215, "ValidarePersBC", c.persBC);
        Modul(c.tip);
        FacturaBuna(IesiriDB);
        TDataSet *h = T();
        h->Fields(fIESIRI_Carnetdoc)->SetAsInteger(c.tip == 24 ? 1924 : 1919);
        // Book and number are given by hand for both types, so the only things that vary in
        // CheckMaster are those named by the case.
        h->Fields(fIESIRI_Nrdoc)->SetAsString("7");
        h->Fields(fIESIRI_Bonconsum)->SetAsInteger(c.destinatie);
        h->Fields(fIESIRI_Codgestprod)->SetAsInteger(c.sectie);
        h->FieldByName("CODPERSCONSUM")->SetAsInteger(c.persoana);
        h->FieldByName("TIPEMITENT")->SetAsInteger(c.tipEmitent);
        h->FieldByName("CODEMITENT")->SetAsInteger(c.emitent);
        Mesaje.clear();
        // The header check is called alone. Lines, deliveries and postings are not looked at, so a
        // case needs nothing more than a filled header.
        EXPECT_EQ(IesiriDB->CheckMaster(), c.mesaj == nullptr);
        PrimulMesaj(c.mesaj ? String(c.mesaj) : String());
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IesiriDB);
    }
}

TEST_F(IesiriDb, ETransportNeedsADeclarationAtTheMassLimitAndRefusesMixedSigns)
{
    Constant(9221, "UseETransport", "1");
    // The limit is 100 and the article weighs 10, so 10 pieces reach the limit without passing it.
    // The comparison must therefore include the limit itself.
    Constant(9222, "ETranspMasaTotala", "100");
    Holder();
    // a fiscally risky article of 10 kg each
    Exec("INSERT INTO nart (codarticol, den_articol, risc_fiscal) VALUES (7301, 'Motorina', 1)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, masa, denumire) VALUES (7302, 7301, 10, 'Motorina')");
    Modul(19);
    // Replaces the article and quantity of the first line. Nothing is captured because IesiriDB is
    // a global, so the lambda works on whichever document is open.
    auto linie = [](double cant)
    {
        IesiriDB->Iesiri1->First();
        IesiriDB->Iesiri1->Edit();
        IesiriDB->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsInteger(7302);
        IesiriDB->Iesiri1->Fields(fIESIRI1_Cant)->SetAsFloat(cant);
        IesiriDB->Iesiri1->Post();
    };
    // 10 x 10 kg is exactly the limit: the declaration is asked for and No stops the save
    FacturaBuna(IesiriDB);
    linie(10);
    Raspuns = {mrNo};
    EXPECT_FALSE(Valideaza(IesiriDB));
    // The mark is set on the header even though the answer stopped the save.
    EXPECT_EQ(H(fIESIRI_Is_etransp), 1);
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_TRUE(Mesaje.front().startsWith("Acest document necesita inregistrare eTransport!"));
    T()->NetCancel();
    Mesaje.clear();
    // a kind set, risky lines of both signs
    FacturaBuna(IesiriDB);
    linie(10);
    Linie(IesiriDB, "=", -1, 50);
    // Linie leaves the new line current, so this edit turns the negative line into the risky
    // article as well. With an ordinary article the document would hold only one risky sign.
    IesiriDB->Iesiri1->Edit();
    IesiriDB->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsInteger(7302);
    IesiriDB->Iesiri1->Post();
    // With the kind and the code already filled in, the question about a missing declaration is
    // out of the way and the validation reaches the rule about signs.
    T()->Fields(fIESIRI_Tipet)->SetAsInteger(1);
    T()->Fields(fIESIRI_Uit)->SetAsString("U1");
    EXPECT_FALSE(Valideaza(IesiriDB));
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.back(), "Un document cu E-Trasport nu poate contine atat cantitati pozitive cat si negative."
                             "##Trebuie intocmite documente separate pentru retururi.");
    T()->NetCancel();
}

TEST_F(IesiriDb, ADueDateDifferenceOfOneLeuIsAbsorbedAndAboveItRefused)
{
    Holder();
    Modul(19);
    TFormaTest forma;
    // Tells the module that the form holds several due dates; without them there is no sum to
    // compare with the invoice.
    forma.Scadente = true;
    IesiriDB->IesiriEditForm = &forma;
    struct
    {
        const char *caz;
        double suma;
        bool trece;
        // What the module hands back to the form to even out the sum. The difference is taken off
        // the due dates: 119.01 less 120.01 gives -1.00.
        double ajustat;
    } cazuri[] = {
        {"equal", 119.01, true, 0},
        {"1.00 absorbed", 120.01, true, -1.0},
        {"1.01 refused", 120.02, false, 0},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        FacturaBuna(IesiriDB);
        // 100.004 + 19.004: each part rounds on its own
        T()->Fields(fIESIRI_Valdoc)->SetAsFloat(119.008);
        T()->Fields(fIESIRI_Tvadoc)->SetAsFloat(19.005);
        EXPECT_DOUBLE_EQ(IesiriDB->ValoareDeAcoperit(), 119.01);
        forma.Suma = c.suma;
        // The form lives through all the cases, so the adjustment of the one before must be taken
        // out. In the refused case it has to stay at zero: a difference of 1.01 is not adjusted
        // even in part.
        forma.Ajustat = 0;
        Mesaje.clear();
        EXPECT_EQ(Valideaza(IesiriDB), c.trece);
        // Compared with a tolerance, because 120.01 and 119.01 have no exact binary form and their
        // difference is not exactly one.
        EXPECT_NEAR(forma.Ajustat, c.ajustat, 1e-9);
        if (!c.trece)
        {
            ASSERT_FALSE(Mesaje.empty());
            EXPECT_EQ(Mesaje.back(),
                      "Verifica rezolvare termene multiple !## Suma valorilor introduse difera de valoarea facturii !");
        }
        T()->NetCancel();
    }
}

TEST_F(IesiriDb, AnInventorysQuestionDoesNotUndoAnEarlierRefusal)
{
    Holder();
    Modul(14);
    T()->NetAppend();
    T()->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 15));
    Linie(IesiriDB, "=", -1, 5);
    // The document is saved first because the inventory refers to it by its code, which exists
    // only after the save. It is then reopened for editing with that link in place.
    T()->NetPost();
    const int64_t cod = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    Exec("INSERT INTO inventar (codinventar, diminuare, blocat) VALUES (8801, " + IntToStr(cod) + ", 0)");
    T()->NetEdit();
    Mesaje.clear();
    // a delivery from an empty stock position refuses the save before the inventory's question
    Stoc(8811, 0);
    // One piece is delivered from a position that holds none, which is enough for the stock check
    // to refuse.
    Livrare(8811, 1);
    EXPECT_FALSE(Valideaza(IesiriDB)) << "a refusal of the stock check stands";
    for (const String &m : Mesaje)
        EXPECT_FALSE(m.startsWith("Salvarea va actualiza si inventarul")) << "asked only while the save may go on";
    IesiriDB->Livr1->Last();
    // With the impossible delivery gone, the same document reaches the question about the
    // inventory, and Yes lets it pass.
    IesiriDB->Livr1->Delete();
    Mesaje.clear();
    Raspuns = {mrYes};
    EXPECT_TRUE(Valideaza(IesiriDB));
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_TRUE(Mesaje.back().startsWith("Salvarea va actualiza si inventarul"));
    // The inventory is locked in the database while the document is still being edited. The next
    // validation must notice it, so the state cannot be one remembered from the validation before.
    Exec("UPDATE inventar SET blocat = 1 WHERE codinventar = 8801");
    Mesaje.clear();
    EXPECT_FALSE(Valideaza(IesiriDB));
    EXPECT_EQ(Mesaje.back(), "Inventarul la care este legat documentul este blocat.##Nu pot salva#");
    EXPECT_TRUE(IesiriDB->DinInventarFinalizat());
    T()->NetCancel();
}

TEST_F(IesiriDb, OnTheSpotOrdersAreCountedOverTheSourceLinks)
{
    Holder();
    Modul(19);
    T()->NetAppend();
    EXPECT_EQ(IesiriDB->ComenziCuPlataPeLoc(), 0) << "no order links";
    Exec("INSERT INTO comanda (codcomanda, tipdoc, platapeloc) VALUES (8901, 18, 1), (8902, 18, 0)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda) VALUES (89011, 8901), (89021, 8902)");
    // Links the document to one order line. The link holds only the line's code, so the order
    // itself has to be reached through comanda1.
    auto leg = [](int64_t linie)
    {
        IesiriDB->IesLink->Append();
        IesiriDB->IesLink->FieldByName("CODLINIECOMANDA")->SetAsLargeInt(linie);
        IesiriDB->IesLink->Post();
    };
    leg(89011);
    EXPECT_EQ(IesiriDB->ComenziCuPlataPeLoc(), 1);
    leg(89021);
    EXPECT_EQ(IesiriDB->ComenziCuPlataPeLoc(), 2);
    T()->NetCancel();
}
} // namespace

namespace
{
// A delivery total of the invoice's current line from a management unit, resolved.
void Total(int64_t Gest, double PretInreg = 0, double PretAchiz = 0, int Mg = 0)
{
    TQlvDBDetailTable *t = IesiriDB->LivrTot;
    t->Append();
    // The total is tied to whichever invoice line is current, so callers must leave Iesiri1 on the
    // right line before the call.
    t->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(IesiriDB->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt());
    t->Fields(fLIVRTOT_CodObiect)->SetValue(IesiriDB->Iesiri1->Fields(fIESIRI1_Codobiect)->Value());
    t->Fields(fLIVRTOT_Gest)->SetAsLargeInt(Gest);
    t->Fields(fLIVRTOT_CodIoArt)->SetAsInteger(1);
    t->Fields(fLIVRTOT_StocRezolvat)->SetAsInteger(1);
    // Quantity and VAT rate are the same for each total made here. Tests that need other values
    // edit the current total after the call.
    t->Fields(fLIVRTOT_Cant)->SetAsFloat(1);
    t->Fields(fLIVRTOT_ProcTVA)->SetAsFloat(19);
    t->Fields(fLIVRTOT_PretInreg)->SetAsFloat(PretInreg);
    t->Fields(fLIVRTOT_PretAchiz)->SetAsFloat(PretAchiz);
    t->Fields(fLIVRTOT_MG)->SetAsInteger(Mg);
    // This flag is not a parameter: it is 1 only for a total with the value 5 in MG and 0 for the
    // rest. A test that needs it otherwise changes it afterwards.
    t->Fields(fLIVRTOT_AreTVANeex)->SetAsInteger(Mg == 5 ? 1 : 0);
    t->Post();
}
} // namespace

TEST_F(IesiriDb, DeliveriesFromOneManagementUnitAndValueTrackedPricesAboveThePurchase)
{
    Constant(9231, "LivrJustOneGest", "1");
    Constant(9232, "TestPUValIes", "1");
    Holder();
    Modul(19);
    struct
    {
        const char *caz;
        int64_t gest2;
        // The registered price of 119 holds 19 % VAT, so it stands for 100 without it. A purchase
        // price of 100.001 is refused and 100.0004 passes, so the comparison is finer than two
        // decimals, where both would be 100.00, and yet not exact.
        double achiz;
        bool operat, trece;
        const char *mesaj;
        // Zero means an invoice without an agent, which leaves the agent's management unit out of
        // the judgement. Most cases rely on this default.
        int64_t agent = 0;
    } cazuri[] = {
        {"3 and 3", 3, 100, true, true, ""},
        {"3 and 4", 4, 100, true, false, "Nu sunt permise livrari din mai multe gestiuni"},
        {"3 and 4 unoperated", 4, 100, false, true, ""},
        {"purchase 100.001 above 119 with VAT", 3, 100.001, true, false,
         "Articol valoric : pretul de inregistrare nu poate fi mai mic decat cel de achizitie ##  (  )"},
        {"purchase 100.0004 rounds to it", 3, 100.0004, true, true, ""},
        {"an agent of management unit 3", 3, 100, true, true, "", 9241},
        {"an agent of management unit 4", 3, 100, true, false,
         "Nu este permisa livrarea dintr-o alta gestiune decat cea asignata agentului ##", 9242},
    };
    Exec("INSERT INTO npers (codpers, nume, codgest) VALUES (9241, 'Agent trei', 3), (9242, 'Agent patru', 4)");
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        FacturaBuna(IesiriDB);
        // An unoperated document may mix management units: the pair 3 and 4 that is refused with
        // the flag on passes with it off.
        T()->Fields(fIESIRI_Operat)->SetAsInteger(c.operat ? 1 : 0);
        T()->Fields(fIESIRI_Agent)->SetAsLargeInt(c.agent);
        Total(3, 119, c.achiz, 5);
        // The second total carries no prices and is not value tracked, so a refusal about prices
        // can only come from the first.
        Total(c.gest2);
        Mesaje.clear();
        EXPECT_EQ(Valideaza(IesiriDB), c.trece);
        if (!c.trece)
        {
            ASSERT_FALSE(Mesaje.empty());
            EXPECT_EQ(Mesaje.front(), c.mesaj);
        }
        T()->NetCancel();
    }
}

// The location's default management unit, both prices of value-tracked articles discharged from the books and the
// fixed-asset detail of the month still open: one condition changed per case.
TEST_F(IesiriDb, DeliveriesKeepTheLocationsUnitDischargedValuesHavePricesAndOpenFixedAssetsAreReported)
{
    Constant(9233, "GestLivrGestSediu", "0");
    Constant(9234, "TestPUValIes", "0");
    Holder();
    // Puts account 9511 in the fixed-asset category. A total with this account counts as a fixed
    // asset, and one with account 0 does not.
    Exec("INSERT INTO categcont (categ, codcont) VALUES ('MIFIX', 9511)");
    Exec("INSERT INTO mifix (codmifix) VALUES (9512)");
    // the accounting type's settings in force from 2020
    Exec("UPDATE ioart1 SET anstart = 2020, lunastart = 1 WHERE codioart = 1");
    const String mifixDeschis = "Verifica rezolvare mijloc fix pentru ## Strung";
    struct
    {
        const char *caz;
        // Zero means that the location has no default management unit, so the unit delivered from
        // is not compared with anything.
        int64_t gestSediu = 0;
        const char *liber = "0"; // GestLivrGestSediu
        int mg = 0, descarcare = 0;
        double inreg = 119, achiz = 100;
        int64_t cont = 0;
        // The details in state 1 and 2 are reported and the one in state 0 is not. These cases
        // pass all the same, so the message about a fixed asset only informs.
        int stareMifix = -1, lunaMifix = 1; // -1: no detail
        bool trece = true;
        String mesaj; // the first message; none when empty
    } cazuri[] = {
        {"from the location's unit", 3},
        {"from another unit than the location's", 4, "0", 0, 0, 119, 100, 0, -1, 1, false,
         "Gestiunea de livrare difera de gestiunea implicita a sediului."},
        {"from another unit, others allowed", 4, "2"},
        {"value tracked, discharged, both prices", 0, "0", 5, 1},
        {"value tracked, discharged, no registered price", 0, "0", 5, 1, 0, 100, 0, -1, 1, false,
         "Articole valorice cu descarcare : Pretul de inregistrare nu poate fi zero !"},
        {"value tracked, discharged, no purchase price", 0, "0", 5, 1, 119, 0, 0, -1, 1, false,
         "Articole valorice cu descarcare : Pretul de achizitie    nu poate fi zero !"},
        {"value tracked, not discharged, no prices", 0, "0", 5, 0, 0, 0},
        {"tracked by quantity, no prices", 0, "0", 0, 1, 0, 0},
        {"a fixed asset whose detail of the month is open", 0, "0", 0, 0, 119, 100, 9511, 1, 1, true, mifixDeschis},
        {"a fixed asset whose detail of the month is in state 2", 0, "0", 0, 0, 119, 100, 9511, 2, 1, true,
         mifixDeschis},
        {"a fixed asset whose detail of the month is closed", 0, "0", 0, 0, 119, 100, 9511, 0},
        {"a fixed asset whose open detail is of another month", 0, "0", 0, 0, 119, 100, 9511, 1, 2},
        {"a stock account with an open detail", 0, "0", 0, 0, 119, 100, 0, 1, 1},
    };
    Modul(19);
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        SetConstant(9233, "GestLivrGestSediu", c.liber);
        // The totals are made with accounting type 1, so the discharge setting is changed on that
        // type's row and not on the total.
        Exec("UPDATE ioart1 SET descarcareg = " + IntToStr(c.descarcare) + " WHERE codioart = 1");
        // The detail of the previous case is removed first. It would otherwise be found by a case
        // that wants none, and the next insert reuses the same code.
        Exec("DELETE FROM mifix1 WHERE codmifix = 9512");
        if (c.stareMifix >= 0)
            Exec("INSERT INTO mifix1 (codmifix1, codmifix, codnirstoc, anstart, lunastart, cant, stare) VALUES (9513, "
                 "9512, 9514, 2024, " +
                 IntToStr(c.lunaMifix) + ", 1, " + IntToStr(c.stareMifix) + ")");
        FacturaBuna(IesiriDB);
        T()->FieldByName("GESTLIVRARESEDIU")->SetAsLargeInt(c.gestSediu);
        Total(3, c.inreg, c.achiz, c.mg);
        TQlvDBDetailTable *t = IesiriDB->LivrTot;
        t->Edit();
        // The helper sets this flag for value-tracked totals. It is cleared here so that the cases
        // depend only on the zero prices.
        t->Fields(fLIVRTOT_AreTVANeex)->SetAsInteger(0);
        t->Fields(fLIVRTOT_Cont)->SetAsLargeInt(c.cont);
        t->Fields(fLIVRTOT_DenObiect)->SetAsString("Strung");
        t->Post();
        IesiriDB->Livr1->Append();
        IesiriDB->Livr1->Fields(fLIVR1_CodLivrTot)->SetValue(t->Fields(fLIVRTOT_CodLivrTot)->Value());
        // The row takes stock position 9514, the one named by the fixed-asset detail inserted
        // above. This is how the check gets from a delivery to the asset's detail.
        IesiriDB->Livr1->Fields(fLIVR1_CodNirStoc)->SetAsInteger(9514);
        IesiriDB->Livr1->Fields(fLIVR1_Cant)->SetAsFloat(1);
        IesiriDB->Livr1->Post();
        Mesaje.clear();
        EXPECT_EQ(IesiriDB->CheckLivrTot(), c.trece);
        PrimulMesaj(c.mesaj);
        T()->NetCancel();
    }
}

// A delivery row without its alternative-unit quantity: the first is asked about and computed on Yes (when the
// total has a unit relation), Cancel refuses; the second refuses on anything but Yes; the constants skip them.
TEST_F(IesiriDb, DeliveryRowsWithoutAlternativeUnitQuantitiesAreAskedAbout)
{
    Constant(9235, "SkipValidareUM1", "0");
    Constant(9236, "SkipValidareUM2", "0");
    Holder();
    const String intrebareUM1 = "``Nu ai introdus cantitatea la unitatea de masura specifica.##Calculez automat?";
    const String intrebareUM2 = "Nu ai introdus cantitatea la  a doua unitate de masura alternativa !## Continui?";
    struct
    {
        const char *caz;
        int64_t um1, um2;
        // The relation decides whether an automatic calculation is possible at all: with 0, even a
        // Yes leaves the quantity empty and the save goes on.
        int rel, raspuns;
        const char *skip1 = "0", *skip2 = "0";
        double cantUM1 = 0;
        // Passing and computing are separate results. After No the check passes and writes
        // nothing, after Yes it passes and fills the quantity, and after Cancel it does neither.
        bool trece = true, calculat = false;
        String mesaj; // the question asked; none when empty
    } cazuri[] = {
        {"no first unit on the total", 0, 0, 1, mrYes},
        {"the first unit missing, answered Cancel", 101, 0, 1, mrCancel, "0", "0", 0, false, false, intrebareUM1},
        {"the first unit missing, answered No", 101, 0, 1, mrNo, "0", "0", 0, true, false, intrebareUM1},
        {"the first unit missing, computed", 101, 0, 1, mrYes, "0", "0", 0, true, true, intrebareUM1},
        {"the first unit missing, no relation to compute by", 101, 0, 0, mrYes, "0", "0", 0, true, false,
         intrebareUM1},
        {"the first unit given", 101, 0, 1, mrCancel, "0", "0", 4},
        {"the first unit missing, its check skipped", 101, 0, 1, mrCancel, "1"},
        {"the second unit missing, answered No", 0, 102, 1, mrNo, "0", "0", 0, false, false, intrebareUM2},
        {"the second unit missing, answered Yes", 0, 102, 1, mrYes, "0", "0", 0, true, false, intrebareUM2},
        {"the second unit missing, its check skipped", 0, 102, 1, mrNo, "0", "1"},
    };
    Modul(19);
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        SetConstant(9235, "SkipValidareUM1", c.skip1);
        SetConstant(9236, "SkipValidareUM2", c.skip2);
        FacturaBuna(IesiriDB);
        Total(3);
        TQlvDBDetailTable *t = IesiriDB->LivrTot;
        t->Edit();
        t->Fields(fLIVRTOT_UM1)->SetAsLargeInt(c.um1);
        t->Fields(fLIVRTOT_UM2)->SetAsLargeInt(c.um2);
        t->Fields(fLIVRTOT_RelatieUM1)->SetAsInteger(c.rel);
        t->Post();
        TQlvDBDetailTable *r = IesiriDB->Livr1;
        r->Append();
        r->Fields(fLIVR1_CodLivrTot)->SetValue(t->Fields(fLIVRTOT_CodLivrTot)->Value());
        r->Fields(fLIVR1_CodNirStoc)->SetAsInteger(9514);
        r->Fields(fLIVR1_Cant)->SetAsFloat(3);
        r->Fields(fLIVR1_Paritate)->SetAsFloat(1);
        // These values, with the quantity and the parity, are what the first unit's quantity can
        // be computed from. The test asks only that the result is not zero, so it does not tie
        // itself to the formula.
        r->Fields(fLIVR1_D1)->SetAsFloat(2);
        r->Fields(fLIVR1_CantUM1)->SetAsFloat(c.cantUM1);
        r->Post();
        Mesaje.clear();
        Raspuns = {c.raspuns};
        EXPECT_EQ(IesiriDB->CheckLivrTot(), c.trece);
        PrimulMesaj(c.mesaj);
        r->First();
        // A row that the check has edited must be posted or cancelled by the check itself; an open
        // edit would be carried along by the next move in the table.
        EXPECT_EQ(r->State(), dsBrowse);
        if (c.calculat)
        {
            EXPECT_NE(r->Fields(fLIVR1_CantUM1)->AsFloat(), 0) << "the first unit's quantity computed";
        }
        else
        {
            EXPECT_EQ(r->Fields(fLIVR1_CantUM1)->AsFloat(), c.cantUM1) << "the row unchanged";
        }
        // Cases that expect no question leave their answer unused. It is dropped here so that it
        // cannot answer a question of the next case.
        Raspuns.clear();
        T()->NetCancel();
    }
}

// A total whose second unit's quantity was taken over from a weighing ticket: its rows are not asked one by one;
// their sum must be the ticket's, or the user is asked whether to go on.
TEST_F(IesiriDb, ASecondUnitQuantityFromAWeighingTicketIsWeighedAgainstItsRows)
{
    Constant(9235, "SkipValidareUM1", "0");
    Constant(9236, "SkipValidareUM2", "0");
    Holder();
    const String intrebare = "Cantitatea totala in UM alternativa difera de cea preluata din BCAR  a douaContinui?";
    struct
    {
        const char *caz;
        // The first is the quantity on the total and the second the one on its only row, so the
        // sum over the rows is simply the second value.
        double bilet, rand;
        int raspuns;
        bool trece;
        String mesaj; // the question asked; none when empty
    } cazuri[] = {
        {"the rows hold the ticket's quantity", 6, 6, mrNo, true, ""},
        {"the rows hold less, answered No", 6, 4, mrNo, false, intrebare},
        {"the rows hold less, answered Yes", 6, 4, mrYes, true, intrebare},
        {"a row without the quantity is not asked about", 6, 0, mrNo, false, intrebare},
    };
    Modul(19);
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        FacturaBuna(IesiriDB);
        Total(3);
        TQlvDBDetailTable *t = IesiriDB->LivrTot;
        t->Edit();
        t->Fields(fLIVRTOT_UM2)->SetAsLargeInt(102);
        // A quantity on the total itself is what marks it as taken from a ticket. In the test
        // before, the total had none and its rows were asked about one by one.
        t->Fields(fLIVRTOT_CantUM2)->SetAsFloat(c.bilet);
        t->Post();
        TQlvDBDetailTable *r = IesiriDB->Livr1;
        r->Append();
        r->Fields(fLIVR1_CodLivrTot)->SetValue(t->Fields(fLIVRTOT_CodLivrTot)->Value());
        r->Fields(fLIVR1_CodNirStoc)->SetAsInteger(9514);
        r->Fields(fLIVR1_Cant)->SetAsFloat(3);
        r->Fields(fLIVR1_CantUM2)->SetAsFloat(c.rand);
        r->Post();
        Mesaje.clear();
        Raspuns = {c.raspuns};
        EXPECT_EQ(IesiriDB->CheckLivrTot(), c.trece);
        PrimulMesaj(c.mesaj);
        // With the row at zero, both the missing quantity and the wrong sum could be complained
        // about. Only the sum may be, so the user does not answer twice for one cause.
        EXPECT_LE(Mesaje.size(), 1u) << "one question at most";
        Raspuns.clear();
        T()->NetCancel();
    }
}

// A cash-register sale whose delivery takes another serial than the receipt sold asks whether to go on.
TEST_F(IesiriDb, ACashSaleDeliveringAnotherSerialThanItSoldAsks)
{
    Constant(9237, "MonetModifSerieArt", "2");
    Holder();
    // Type 16 needs a number book of its own before a document of that type can be filled.
    Carnet(1916, "MN", {16});
    Exec("INSERT INTO nserii (codserie, serie) VALUES (9601, 'S-01'), (9602, 'S-02')");
    const String intrebare = "``Articolul Paine 500g\r\r a fost descarcat pe bon de la seria S-01 iar monetarul il "
                             "descarca de la seria S-02\r\rContinui salvarea ?";
    struct
    {
        const char *caz;
        const char *constanta;
        // The serial sold, the serial delivered and the serial position on the row. The question
        // needs all three to be filled and the two serials to differ; leaving out the first or the
        // last silences it.
        int64_t serieLinie, serieRand, pozitie;
        int raspuns;
        bool trece;
        bool intreaba;
    } cazuri[] = {
        {"another serial, go on", "2", 9601, 9602, 9603, mrYes, true, true},
        {"another serial, stop", "2", 9601, 9602, 9603, mrNo, false, true},
        {"the same serial", "2", 9601, 9601, 9603, mrNo, true, false},
        {"no serial sold", "2", 0, 9602, 9603, mrNo, true, false},
        {"no serial position on the row", "2", 9601, 9602, 0, mrNo, true, false},
        {"serials not weighed", "0", 9601, 9602, 9603, mrNo, true, false},
    };
    Modul(16);
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        SetConstant(9237, "MonetModifSerieArt", c.constanta);
        FacturaBuna(IesiriDB);
        TDataSet *l = IesiriDB->Iesiri1;
        l->Edit();
        l->Fields(fIESIRI1_Denobiect)->SetAsString("Paine 500g");
        l->FieldByName("CODSERIE")->SetAsLargeInt(c.serieLinie);
        l->Post();
        TQlvDBDetailTable *r = IesiriDB->Livr1;
        r->Append();
        // The row is tied directly to the sale line and not through a total, because it is the
        // line that knows which serial was sold.
        r->Fields(fLIVR1_CodIes1)->SetValue(l->Fields(fIESIRI1_Codies1)->Value());
        r->Fields(fLIVR1_CodNirSer)->SetAsLargeInt(c.pozitie);
        r->Fields(fLIVR1_CodSerie)->SetAsLargeInt(c.serieRand);
        r->Fields(fLIVR1_Cant)->SetAsFloat(1);
        r->Post();
        // The document is made unoperated, so the expected question shows that this comparison
        // does not wait for an operated sale.
        T()->Fields(fIESIRI_Operat)->SetAsInteger(0);
        Mesaje.clear();
        Raspuns = {c.raspuns};
        EXPECT_EQ(IesiriDB->CheckLivrTot(), c.trece);
        PrimulMesaj(c.intreaba ? intrebare : String());
        Raspuns.clear();
        T()->NetCancel();
    }
}

TEST_F(IesiriDb, DeliveryHeadersNeedADateAndOrphanRowsOfTheSessionDisappear)
{
    Holder();
    Modul(19);
    FacturaBuna(IesiriDB);
    IesiriDB->Livr->Append();
    IesiriDB->Livr->Fields(fLIVR_DataLivr)->SetAsDateTime(EncodeDate(2024, 1, 14));
    IesiriDB->Livr->Post();
    // a row of a stock position made in this session and removed since
    IesiriDB->Livr1->Append();
    // The negative code marks a position that was made in this session and has no place in the
    // stock yet. Nothing in the document stands behind it, so the row is an orphan.
    IesiriDB->Livr1->Fields(fLIVR1_CodNirStoc)->SetAsInteger(-5);
    IesiriDB->Livr1->Post();
    EXPECT_TRUE(Valideaza(IesiriDB)) << "a delivery a day early is only warned about";
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.front(), "Data livrarii este inaintea datei documentului.#");
    // The validation itself removed the orphan row while it accepted the document.
    EXPECT_EQ(IesiriDB->Livr1->RecordCount(), 0);
    Mesaje.clear();
    IesiriDB->Livr->First();
    IesiriDB->Livr->Edit();
    // The date is removed only after the early one has been accepted, so the same delivery header
    // shows both results: an early date warns and a missing one refuses.
    IesiriDB->Livr->Fields(fLIVR_DataLivr)->Clear();
    IesiriDB->Livr->Post();
    EXPECT_FALSE(Valideaza(IesiriDB));
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.front(), "Nu ai introdus data livrarii !");
    T()->NetCancel();
}

TEST_F(IesiriDb, APromotionSoldBeyondItsOptimumIsRefusedWithTheExcess)
{
    Constant(9241, "ValidareCantPromotie", "1");
    Holder();
    Exec("INSERT INTO promo (codpromo, denumire) VALUES (7400, 'Toamna')");
    Exec("INSERT INTO promo1 (codpromo1, codpromo, cantoptim, modaplic, tiplimita) VALUES (7401, 7400, 100, 0, 0)");
    Exec("INSERT INTO iesiri (codies, tipdoc) VALUES (7402, 19)");
    // Another invoice has already sold 70 of the optimum of 100, which leaves 30. Selling exactly
    // 30 passes, while 40 makes 110 and is refused with an excess of 10.
    Exec("INSERT INTO iesiri1 (codies1, codies, cant, codpromo1) VALUES (7403, 7402, 70, 7401)");
    Modul(19);
    for (double cant : {30.0, 40.0})
    {
        SCOPED_TRACE(cant);
        FacturaBuna(IesiriDB);
        IesiriDB->Iesiri1->Edit();
        IesiriDB->Iesiri1->Fields(fIESIRI1_Codpromo1)->SetAsInteger(7401);
        IesiriDB->Iesiri1->Fields(fIESIRI1_Cant)->SetAsFloat(cant);
        // The unit and the article's name are set because the refusal builds its text from them.
        IesiriDB->Iesiri1->Fields(fIESIRI1_Denum)->SetAsString("buc");
        IesiriDB->Iesiri1->Fields(fIESIRI1_Denobiect)->SetAsString("Cafea");
        IesiriDB->Iesiri1->Post();
        Mesaje.clear();
        EXPECT_EQ(Valideaza(IesiriDB), cant == 30.0);
        if (cant == 40.0)
        {
            ASSERT_FALSE(Mesaje.empty());
            EXPECT_EQ(Mesaje.front(), "Depasire 10buc promotie la# Cafea``");
        }
        T()->NetCancel();
    }
}

TEST_F(IesiriDb, TheMinimumMarkupIsJudgedInTheSituationCurrencyAtTheStockDatesRateOrInLei)
{
    Constant(9251, "AdaosGenerator", "1");
    Constant(9252, "MonedaAdaosMin", "2");
    Constant(9253, "MonedaSitV", "2");
    Constant(9254, "BancaSitV", "1");
    Holder();
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (7501, 'Ceai')");
    // The minimum markup is kept on the article, 20 %. The sale at 130 against a purchase at 100
    // gives 30 % in lei and passes.
    Exec("INSERT INTO nartobj (codobiect, codarticol, adaosminim, denumire) VALUES (7502, 7501, 20, 'Ceai')");
    // 5 lei a unit of the situation currency on the document's date, 4 on the stock's
    Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (2, 'EUR') ON CONFLICT DO NOTHING");
    // The day of a rate is stored as a number counted from 30 December 1899, which is day zero of
    // TDateTime, so the SQL difference gives the same number as the dates in the module. In the
    // currency the sale is 130 / 5 = 26 and the purchase 100 / 4 = 25, a markup of 4 %, which is
    // 16 points below the minimum.
    Exec("INSERT INTO nmonede1 (codmoneda, codbank, zile, valoare) VALUES (2, 1, DATE '2024-01-15' - DATE "
         "'1899-12-30', 5), (2, 1, DATE '2023-12-01' - DATE '1899-12-30', 4)");
    Modul(19);
    int64_t aprobator = 0;
    // The approval dialog is replaced by a function that returns the current case's approver. The
    // variable is captured by reference, so setting it in the loop is enough, and zero means that
    // nobody approved.
    IesiriDB->AprobareCamp = [&](const String &, const String &, const String &, const String &) { return aprobator; };
    struct
    {
        const char *caz, *inLei, *generator;
        int64_t aprobator;
        // The message is a result of its own: it also appears when the save is approved or when
        // the shortfall is only reported, so it does not mean a refusal.
        bool trece, mesaj;
    } cazuri[] = {
        {"in lei 30 % passes", "2", "1", 0, true, false},
        {"in the currency 4 % needs approval, none given", "0", "1", 0, false, true},
        {"approved", "0", "1", 55, true, true},
        {"only reported", "0", "3", 0, true, true},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        SetConstant(9252, "MonedaAdaosMin", c.inLei);
        SetConstant(9251, "AdaosGenerator", c.generator);
        aprobator = c.aprobator;
        FacturaBuna(IesiriDB);
        TQlvDBDetailTable *l = IesiriDB->Iesiri1;
        l->Edit();
        l->Fields(fIESIRI1_Codobiect)->SetAsInteger(7502);
        l->Fields(fIESIRI1_Pu)->SetAsFloat(130);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(1);
        l->Post();
        Total(3);
        IesiriDB->LivrTot->Edit();
        // The total gets a known code so that the delivery row below can name it. Without the
        // match, the row's purchase price would not reach the invoice line that is judged.
        IesiriDB->LivrTot->Fields(fLIVRTOT_CodLivrTot)->SetAsInteger(-7);
        IesiriDB->LivrTot->Post();
        IesiriDB->Livr1->Append();
        IesiriDB->Livr1->Fields(fLIVR1_CodLivrTot)->SetAsInteger(-7);
        IesiriDB->Livr1->Fields(fLIVR1_Cant)->SetAsFloat(1);
        IesiriDB->Livr1->Fields(fLIVR1_PretAchiz)->SetAsFloat(100);
        IesiriDB->Livr1->Fields(fLIVR1_DataAchiz)->SetAsDateTime(EncodeDate(2023, 12, 1));
        IesiriDB->Livr1->Post();
        Mesaje.clear();
        EXPECT_EQ(Valideaza(IesiriDB), c.trece);
        bool adaos = false;
        for (const String &m : Mesaje)
            adaos = adaos || m.startsWith("Depasire adaos minim valuta : 4,00%  (min=20%) Pierdere 16,00%");
        EXPECT_EQ(adaos, c.mesaj);
        if (c.trece && c.aprobator)
        {
            // The approver is kept on the document, so it can later be seen who allowed the low
            // markup.
            EXPECT_EQ(H(fIESIRI_Codpersaprob), 55);
        }
        T()->NetCancel();
    }
}

TEST_F(IesiriDb, PricesDifferentFromTheClientsLastAreWarnedAboutTenToAMessage)
{
    Constant(9261, "WarnPUIesModif", "1");
    Holder();
    // The earlier sale is operated, not cancelled and made to the same client a few days before,
    // so it counts as the client's last.
    Exec("INSERT INTO iesiri (codies, tipdoc, datadoc, partener, operat, anulat, subunitatea) VALUES (7600, 19, "
         "'2024-01-10', 7001, 1, 0, 1793)");
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (7600, 'Marfa')");
    for (int i = 1; i <= 25; ++i)
    {
        Exec(QString("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (%1, 7600, 'A%2')").arg(7600 + i).arg(i));
        Exec(QString("INSERT INTO iesiri1 (codies1, codies, codobiect, pu, cant) VALUES (%1, 7600, %2, 10, 1)")
                 .arg(76000 + i)
                 .arg(7600 + i));
    }
    Modul(19);
    FacturaBuna(IesiriDB);
    IesiriDB->Iesiri1->First();
    // The good invoice's own line is removed, so the messages can count only the articles added
    // here.
    IesiriDB->Iesiri1->Delete();
    for (int i = 1; i <= 25; ++i)
    {
        // The last article costs 10.004, which is 10.00 at two decimals and equals the last price.
        // Of the 25 articles, 24 therefore differ.
        Linie(IesiriDB, "=", 1, i == 25 ? 10.004 : 11);
        IesiriDB->Iesiri1->Edit();
        IesiriDB->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsInteger(7600 + i);
        IesiriDB->Iesiri1->Post();
    }
    // a 26th article never sold to the client
    Linie(IesiriDB, "=", 1, 11);
    // The different prices only warn: the document passes with all of them.
    EXPECT_TRUE(Valideaza(IesiriDB));
    std::vector<int> randuri;
    for (const String &m : Mesaje)
        if (m.startsWith("``Pret de vanzare diferit fata de ultima iesire catre acest client. "))
            randuri.push_back(int(m.count(": 10,00-11,00")));
    EXPECT_EQ(randuri, (std::vector<int>{10, 10, 4})) << "the 25th equal after rounding, the 26th without a last sale";
    T()->NetCancel();
}

TEST_F(IesiriDb, ACustodyDeliveryNoteTakesOnlyStockLinesAndDropsTheirVAT)
{
    Holder();
    Modul(20);
    FacturaBuna(IesiriDB);
    T()->Fields(fIESIRI_Custodie)->SetAsInteger(1);
    IesiriDB->Iesiri1->Edit();
    // The VAT is entered on purpose. The validation accepts the note and sets it to zero in the
    // line itself, so the caller finds changed data after a successful check.
    IesiriDB->Iesiri1->Fields(fIESIRI1_Tva)->SetAsFloat(19);
    IesiriDB->Iesiri1->Post();
    EXPECT_TRUE(Valideaza(IesiriDB));
    IesiriDB->Iesiri1->First();
    EXPECT_EQ(IesiriDB->Iesiri1->Fields(fIESIRI1_Tva)->AsFloat(), 0);
    // A service is not a stock article, so the note that has just been accepted is now refused
    // because of this one line.
    Linie(IesiriDB, "S", 1, 10);
    Mesaje.clear();
    EXPECT_FALSE(Valideaza(IesiriDB));
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.front(), "Avizele CUSTODIE sunt doar pentru stocuri");
    T()->NetCancel();
}

TEST_F(IesiriDb, AGiftIsDeliveredOnlyWithinItsGuaranteeExpiryOrSerialCondition)
{
    Holder();
    Exec("INSERT INTO promo (codpromo, denumire) VALUES (7700, 'Cadouri')");
    Exec("INSERT INTO promo1 (codpromo1, codpromo) VALUES (7701, 7700)");
    // One gift for each kind of condition: 1 compares the date with a fixed day, 2 with a number
    // of days from the document and 3 the serial with a list.
    Exec("INSERT INTO promo1cadou (codcadou, codpromo1, codpromo, tiplimita, tg_max, zile_exp) VALUES (7702, 7701, "
         "7700, 1, '2024-06-30', 0), (7703, 7701, 7700, 2, NULL, 30), (7704, 7701, 7700, 3, NULL, 0)");
    Exec("INSERT INTO promo1cadouser (codpromo1cadouser, codcadou, serie) VALUES (7705, 7704, 'S-OK')");
    Modul(19);
    struct
    {
        const char *caz;
        int cadou;
        // The same field of the delivery row serves for the guarantee and for the expiry; the
        // gift's kind of condition decides how it is read. Counted from 15 January, 30 days end on
        // 14 February, which passes, and 15 February is one day too far.
        TDateTime tg;
        const char *serie;
        const char *mesaj;
    } cazuri[] = {
        {"guarantee within", 7702, EncodeDate(2024, 6, 30), "", nullptr},
        {"guarantee beyond", 7702, EncodeDate(2024, 7, 1), "",
         "Conditie pe termen de garantie neindeplinita la livrare articol cadou #Cadou"},
        {"no date passes", 7702, 0, "", nullptr},
        {"expiry in 30 days", 7703, EncodeDate(2024, 2, 14), "", nullptr},
        {"expiry in 31 days", 7703, EncodeDate(2024, 2, 15), "",
         "Conditie pe zile de expirare neindeplinita la articol cadou #Cadou"},
        {"listed serial", 7704, 0, "S-OK", nullptr},
        {"no serial passes", 7704, 0, "", nullptr},
        {"other serial", 7704, 0, "S-X", "Conditie pe serie neindeplinita la livrare articol cadou#Cadou"},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        FacturaBuna(IesiriDB);
        TQlvDBDetailTable *l = IesiriDB->Iesiri1;
        l->Edit();
        l->Fields(fIESIRI1_Codpromocadou)->SetAsInteger(c.cadou);
        l->Fields(fIESIRI1_Denobiect)->SetAsString("Cadou");
        l->Post();
        IesiriDB->Livr1->Append();
        IesiriDB->Livr1->Fields(fLIVR1_CodIes1)->SetAsLargeInt(l->Fields(fIESIRI1_Codies1)->AsLargeInt());
        // A zero date is not written, so the field stays empty as on a row without a date. Writing
        // zero would store the day 30 December 1899.
        if (double(c.tg) != 0)
        {
            IesiriDB->Livr1->Fields(fLIVR1_TG)->SetAsDateTime(c.tg);
        }
        IesiriDB->Livr1->Fields(fLIVR1_Serie)->SetAsString(c.serie);
        IesiriDB->Livr1->Post();
        Mesaje.clear();
        EXPECT_EQ(Valideaza(IesiriDB), c.mesaj == nullptr);
        if (c.mesaj)
        {
            ASSERT_FALSE(Mesaje.empty());
            EXPECT_EQ(Mesaje.front(), c.mesaj);
        }
        T()->NetCancel();
    }
}

TEST_F(IesiriDb, TheRegistryOpensEachOutputTypeInTheSalesWindowWithTheDocumentAsked)
{
    Holder();
    const std::vector<int32_t> tipuri = {14, 15, 16, 19, 20, 21, 22, 23, 24, 26};
    // The rows are removed first, so finding them afterwards proves that the registration adds
    // them and that they were not left from before.
    for (int32_t t : tipuri)
        StergeRandEditForm(t);
    InregistreazaIesiri();
    for (int32_t t : tipuri)
        EXPECT_TRUE(AreEditForm(t)) << t;
    // the sales window as the registry sees it: it records the document it was shown with
    String vazut;
    // The type and the code are read from the module at the moment of showing, since the module is
    // already released when the call to open returns.
    FakeEditForm::OnShow = [&vazut]
    { vazut += IntToStr(IesiriDB->Tag()) + ":" + IesiriDB->IesTable->Fields(fIESIRI_Codies)->AsString() + ";"; };
    // The real window's class is replaced by the fake one under the same name, so opening a
    // document runs the registry's whole path without building the form.
    RegisterEditFormClass("TFrmIesiri", [](TComponent *o) -> TComponent * { return new FakeEditForm(o); });
    for (auto [cod, tip] : std::vector<std::pair<int64_t, int32_t>>{{89101, 19}, {89102, 19}, {89120, 20}, {89124, 24}})
        Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, datadoc, an, luna, subunitatea) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(tip) + ", 1, 0, '2024-01-15', 2024, 1, 1793)");
    // the second invoice is asked first: the window gets the one asked, not the list's first
    for (auto [cod, tip] : std::vector<std::pair<int64_t, int32_t>>{{89102, 19}, {89101, 19}, {89120, 20}, {89124, 24}})
        DeschideEditForm(nullptr, cod, tip);
    EXPECT_EQ(vazut.toStdString(), "19:89102;19:89101;20:89120;24:89124;");
    EXPECT_EQ(IesiriDB, nullptr) << "each opening releases its instance";
    RegisterEditFormClass("TFrmIesiri", nullptr);
    // The handler holds a reference to a local string, so it must be removed before the test ends;
    // a later fake form would write into a string that no longer exists.
    FakeEditForm::OnShow = nullptr;
    for (int32_t t : tipuri)
        StergeRandEditForm(t);
}

TEST_F(IesiriDb, TheFormsAdvanceReversalsCanRefuseAndACustodyNoteDropsItsDeliveryNoteObligations)
{
    Holder();
    // The form answers the advance check as the test tells it and counts the requests to cancel
    // obligations, so the calls made by the module can be seen from outside.
    struct TForma : TFormaTest
    {
        bool stornoBun = true;
        int anulate = 0;
        bool StornoAvansValidareStingeriDinRestNegativ() override { return stornoBun; }
        void AnuleazaObligatiiAvizeClient() override { ++anulate; }
    } forma;
    Modul(20);
    IesiriDB->IesiriEditForm = &forma;
    FacturaBuna(IesiriDB);
    forma.stornoBun = false;
    EXPECT_FALSE(Valideaza(IesiriDB)) << "the form's storno check refuses";
    forma.stornoBun = true;
    EXPECT_TRUE(Valideaza(IesiriDB));
    // Two validations have run by now, one refused and one accepted, and neither asked for the
    // cancelling because the note was not in custody.
    EXPECT_EQ(forma.anulate, 0);
    T()->Fields(fIESIRI_Custodie)->SetAsInteger(1);
    EXPECT_TRUE(Valideaza(IesiriDB));
    EXPECT_EQ(forma.anulate, 1) << "a custody note's delivery-note obligations are cancelled";
    // The form is a local object, so the module's pointer to it is dropped before the document is
    // cancelled.
    IesiriDB->IesiriEditForm = nullptr;
    T()->NetCancel();
}

namespace
{
// The invoice's two due dates, as its obligation objects leave them in the working tables, are stored under its own
// type and code and come back in another session with the values the firm tables sum.
TEST_F(IesiriDb, TheInvoicesDueDatesAreStoredWithItAndReadBackInANewSession)
{
    ContabilitateFactura();
    Modul(19);
    FacturaContabila(IesiriDB);
    // The two due dates add up to 70 + 49 = 119, the goods' 100 with their VAT of 19, so the saved
    // obligations can be compared with the amount the client owes in the journal.
    doctests::ScadenteDocument(IesiriDB->General, IesiriDB->ObligPIF, 19, 200, 7001, 1, 0,
                               {{EncodeDate(2024, 2, 15), 70}, {EncodeDate(2024, 3, 15), 49}});
    T()->NetPost();
    const int64_t cod = T()->Fields(fIESIRI_Codies)->AsLargeInt();
    ASSERT_GT(cod, 0);
    T()->Close();
    TQlvDBModule::ReleaseModule(IesiriDB);
    // The obligations are found through the type and code of their parent row. A part stored under
    // another document would be missing from the sum, and a part stored twice would raise it.
    EXPECT_EQ(Val("SELECT sum(o.valoare)::text FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral "
                  "WHERE g.tipdoc = 19 AND g.coddoc = " +
                  IntToStr(cod))
                  .toStdString(),
              "119.00");
    EXPECT_EQ(Jurnal(19, cod), "4111/4427=19 4111/707=100 607/371=60");
    JurnalEchilibrat(19, cod);

    TQlvSQLConnection *b = Sesiune();
    Qlv32_MainSQLConnection = b;
    ASSERT_TRUE(DeschideIesire(cod, 19));
    EXPECT_EQ(IesiriDB->General->RecordCount(), 1);
    String scadente;
    TDataSet *o = IesiriDB->ObligPIF;
    // The rows are sorted by due date before they are joined, so the comparison does not depend on
    // the order in which the database returned them.
    o->SetIndexFieldNames("TERMEN");
    for (o->First(); !o->Eof(); o->Next())
        scadente += o->FieldByName("TERMEN")->AsString() + " " + o->FieldByName("VALOARE")->AsString() + ";";
    // The expected text is built with DateToStr, so it follows the same date format as the field's
    // own text whatever the settings are.
    EXPECT_EQ(scadente.toStdString(), (DateToStr(EncodeDate(2024, 2, 15)) + " 70;" +
                                       DateToStr(EncodeDate(2024, 3, 15)) + " 49;").toStdString());
    Qlv32_MainSQLConnection = a;
}
} // namespace
