// The output documents weighed against the database over the sandbox: stock positions that another session has
// reserved, the stock on the document's date, settlements of delivery notes and orders, payment modes of a cash
// sale, lines deleted with what hangs on them, storage units, contracts, serials, markups, the client's credit and
// the correlated price.
#include "documents/outputs/NIesiriDB.h"

#include "tests/documents/outputs/IesiriFixture.h"

#include "documents/linesources/Infocomenzi.h"

FORMS_TEST_ENVIRONMENT;

namespace
{
using iesiritests::IesiriDb;

// The tests here share one pattern. Rows written with plain SQL stand for what other documents or
// sessions have already stored. A document is then opened or appended in the module, and one
// validation is called on it directly. The validations read the database at each call, so a test
// can change a stored row between two calls without reopening the document. Their messages are
// read back from Mesaje, which a test clears before the call it wants to judge.
class IesiriVerif : public IesiriDb
{
protected:
    // Quantities are pasted into SQL text, where only a point is a decimal separator, while
    // FloatToStr may write a comma: 4.5 could come out as "4,5" and be read as two values in an
    // INSERT. Use it for each double that goes into a statement.
    static String N(double v) { return FloatToStr(v).replace(',', '.'); }
    // A saved output document of a type, operated unless told.
    void Doc(int64_t Cod, int32_t Tip, int Operat = 1, int Anulat = 0, const char *Data = "2024-01-15")
    {
        // The year and the month are written as 2024 and 1 whatever Data says, so a date outside
        // January 2024 would leave the row contradicting itself. The partner 7001, the location
        // 7002 and the subunit 1793 are the ones the partner, credit and offer rows of the tests
        // refer to.
        Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, datadoc, an, luna, partener, codlocatie, "
             "subunitatea) VALUES (" +
             IntToStr(Cod) + ", " + IntToStr(Tip) + ", " + IntToStr(Operat) + ", " + IntToStr(Anulat) + ", '" +
             String(Data) + "', 2024, 1, 7001, 7002, 1793)");
    }
    // The line is for article 1 at parity 1. A reversal is written as a negative quantity together
    // with the code of the line it takes back, for example -3 with Storno 92001; Storno 0 means
    // that the line reverses nothing.
    void Linie1(int64_t Cod, int64_t Doc, double Cant, double PU = 10, int64_t Storno = 0)
    {
        // The quantity goes into both cant and restfact, so the line starts with all of it still
        // to be invoiced. Links added afterwards by a test do not lower restfact.
        Exec("INSERT INTO iesiri1 (codies1, codies, tiplinie, codobiect, cant, pu, paritate, codies1storno, restfact) "
             "VALUES (" +
             IntToStr(Cod) + ", " + IntToStr(Doc) + ", '=', 1, " + N(Cant) + ", " + N(PU) + ", 1, " +
             IntToStr(Storno) + ", " + N(Cant) + ")");
    }
    // A saved delivery of a line from a stock position.
    void Livrat(int64_t Cod, int64_t Doc, int64_t Linie, int64_t Pozitie, double Cant)
    {
        // One call uses two codes: the delivery gets Cod and its row gets Cod + 1. With Cod 91202
        // the row is 91203, so the caller must keep the next number free.
        Exec("INSERT INTO livr (codlivr, codies, tiplivr, operat, anulat) VALUES (" + IntToStr(Cod) + ", " +
             IntToStr(Doc) + ", 19, 1, 0)");
        Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant, paritate) VALUES (" +
             IntToStr(Cod + 1) + ", " + IntToStr(Cod) + ", " + IntToStr(Linie) + ", " + IntToStr(Pozitie) + ", " +
             N(Cant) + ", 1)");
    }
    // A failed opening is reported with EXPECT, not ASSERT, because ASSERT can only be used in a
    // function that returns nothing. The test therefore goes on after such a failure. Raspunsuri
    // comes after the opening, so it is given the module that IesiriDB points to by then.
    TIesiriDB *Deschis(int64_t Cod, int32_t Tip)
    {
        EXPECT_TRUE(DeschideIesire(Cod, Tip));
        Raspunsuri(IesiriDB);
        return IesiriDB;
    }
    // Camp chooses what the link settles: CODLINIEAVIZ a delivery note's line, CODLINIECOMANDA an
    // order's line. The link is hung on the line Iesiri1 stands on at that moment, so a test must
    // be positioned on the right line before it calls this.
    void Leg(const char *Camp, int64_t Linie, double Cant)
    {
        TQlvDBDetailTable *l = IesiriDB->IesLink;
        l->Append();
        l->FieldByName("CODIES1")->SetAsLargeInt(IesiriDB->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt());
        l->FieldByName(Camp)->SetAsLargeInt(Linie);
        l->FieldByName("CANT")->SetAsFloat(Cant);
        l->Post();
    }
    // A constant the seed may already hold.
    void KSet(const String &Simbol, const String &Valoare)
    {
        // This only updates: where the constant has no row yet, nothing is stored and no error is
        // raised. ResetOne must follow the UPDATE, since the constants object may already have
        // read the old value. When there is no such object yet, the one made later reads the new
        // row.
        Exec("UPDATE constval SET valoare = '" + Valoare + "' WHERE codconstluna IN (SELECT l.codconstluna FROM "
             "constluna l JOIN const1 c ON c.codconst1 = l.codconst1 WHERE c.simbol = '" + Simbol + "')");
        if (KConst)
            KConst->ResetOne(Simbol);
    }
    // It looks through all the messages, not just the last, and compares only their beginning. A
    // test can so leave out the article or the figures at the end, and still find a warning that
    // was followed by another message.
    bool Are(const String &Inceput) const
    {
        for (const String &m : Mesaje)
            if (m.startsWith(Inceput))
                return true;
        return false;
    }
};

// The table below finds the exact edge on a position of 10 units, then the same shortage is put
// through the save and through document kinds that treat it differently.
TEST_F(IesiriVerif, AnotherSessionsReservationCountsAgainstTheDeliveryWithinTheTolerance)
{
    Holder();
    Modul(19);
    Stoc(9101, 10);
    // Reservations are told apart by server session and not only by user, so the test needs a
    // second real connection. User 2 on it stands for a colleague; the cases with user 1 on the
    // same connection stand for the same person in a second window.
    TQlvSQLConnection *b = Sesiune();
    b->VS.g_UserID = 2;
    // What counts is the quantity reserved elsewhere plus the quantity delivered here, against 10.
    // So 3 + 8 = 11 is refused and 3 + 7 = 10 passes. 3.0001 + 7 is 0.0001 over and still passes,
    // while 3.0002 + 7 is refused, which places the tolerance between the two. The window's own 3
    // are left out, so 8 pass although 3 + 8 would be 11. The same user in another session does
    // count: 5 + 5 passes and 5 + 6 does not.
    struct
    {
        const char *caz;
        double blocat;
        int64_t user;
        bool fereastra; // held by the window's own server session, else by B's
        double cant;
        bool trece;
    } cazuri[] = {
        {"3 held by B, 8 delivered", 3, 2, false, 8, false},
        {"3 held by B, 7 delivered", 3, 2, false, 7, true},
        {"3.0001 held by B", 3.0001, 2, false, 7, true},
        {"3.0002 held by B", 3.0002, 2, false, 7, false},
        {"3 held by the window itself, 8 delivered", 3, 1, true, 8, true},
        {"3 held by another session of the same user, 8 delivered", 3, 1, false, 8, false},
        {"5 held by another session of the same user, 5 delivered", 5, 1, false, 5, true},
        {"5 held by another session of the same user, 6 delivered", 5, 1, false, 6, false},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        // The cases share position 9101, so the reservation of the case before must go first;
        // otherwise two of them would add up and the sums in the table would no longer hold.
        b->ExecSQL("DELETE FROM stoclock");
        const String lock = "INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (9101, 0, " +
                            N(c.blocat) + ", " + IntToStr(c.user) + ")";
        // The INSERT names a user but no session, so the connection that runs it decides whose
        // reservation it is. Running it on the wrong connection would turn "held by the window
        // itself" into "held by another session of the same user", with the opposite result.
        if (c.fereastra)
            Exec(lock);
        else
            b->ExecSQL(lock);
        FacturaBuna(IesiriDB);
        Livrare(9101, c.cant);
        Mesaje.clear();
        EXPECT_EQ(IesiriDB->ValidareLivrariDinStocNegativ(), c.trece);
        if (!c.trece)
        {
            // back() on an empty vector is undefined, so the test must stop here when no message
            // came. The article's name stands between the two fixed parts of the text, hence one
            // check on the beginning and one on the end.
            ASSERT_FALSE(Mesaje.empty());
            EXPECT_TRUE(Mesaje.back().startsWith("Atentie, Stoc negativ la articolul## "));
            EXPECT_TRUE(Mesaje.back().endsWith("## Receptia este mai mica decat suma livrarilor."));
        }
        // The invoice is dropped unsaved, so its delivery does not reach the database and the next
        // case again finds 10 units.
        T()->NetCancel();
    }
    // through the save, refused; an inventory document is told and saved; a stock increase takes back
    b->ExecSQL("UPDATE stoclock SET userid = 2");
    // The last case left 5 units reserved from the second connection; they now belong to user 2.
    // With 8 delivered that makes 13 of 10, a shortage that stays the same for the three checks
    // that follow, so only the kind of document changes the answer.
    FacturaBuna(IesiriDB);
    Livrare(9101, 8);
    EXPECT_FALSE(Valideaza(IesiriDB));
    // With Tipfactura 13 the validation still gives the message but returns true. The result alone
    // does not show whether there was a shortage, so the message is checked as well.
    T()->Fields(fIESIRI_Tipfactura)->SetAsInteger(13);
    Mesaje.clear();
    EXPECT_TRUE(IesiriDB->ValidareLivrariDinStocNegativ());
    EXPECT_TRUE(Are("Atentie, Stoc negativ la articolul")) << "an inventory document is told";
    T()->Fields(fIESIRI_Tipfactura)->SetAsInteger(0);
    // The tag is the document type the module works as. The shortage is still there, yet type 15
    // passes. The tag goes back to 19 before the document is cancelled, so that the module ends as
    // it was opened.
    IesiriDB->SetTag(15);
    EXPECT_TRUE(IesiriDB->ValidareLivrariDinStocNegativ()) << "a stock increase gives back";
    IesiriDB->SetTag(19);
    T()->NetCancel();
    b->ExecSQL("DELETE FROM stoclock");
}

// When a saved document is edited, its deliveries exist three times: stored, as loaded, and as
// they are now. The sum has to be stored minus loaded plus current, here 8 - 8 + 8 = 8 of 10.
TEST_F(IesiriVerif, ReSavingADocumentDoesNotCountItsOwnDeliveriesTwice)
{
    Holder();
    Stoc(9102, 10);
    Doc(9120, 19);
    Linie1(91201, 9120, 8);
    Livrat(91202, 9120, 91201, 9102, 8);
    Deschis(9120, 19);
    T()->NetEdit();
    // This is the premise of the next check. If Livr1Initial were empty nothing would be taken
    // off, and the stored 8 and the current 8 would make 16 of 10.
    EXPECT_EQ(IesiriDB->Livr1Initial->RecordCount(), 1);
    EXPECT_TRUE(IesiriDB->ValidareLivrariDinStocNegativ()) << "8 saved, 8 as loaded, 8 now: 8 of 10";
    // The reservation is added while the document is open and is seen by the next call: 8 + 3 = 11
    // of 10. The difference to the check above is only this row.
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (9102, 0, 3, 2)");
    EXPECT_FALSE(IesiriDB->ValidareLivrariDinStocNegativ()) << "another's 3 more makes 11";
    T()->NetCancel();
}

TEST_F(IesiriVerif, CashRegisterSalesNotYetTakenOverAskOrRefuse)
{
    // The constant decides what a shortage caused by cash-register sales does: with 2 the user is
    // asked and the answer is the result, with 3 the delivery is refused without a question.
    Constant(9301, "StocNegativEmul", "2");
    Holder();
    Modul(19);
    // an article with no other stock in the management unit
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (9190, 'Faina 1kg')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9190, 9190, 'Faina 1kg')");
    // Article 9190 is new and this position is its only stock. Register sales are weighed per
    // article, so stock of the same article elsewhere could cover the 4 sold and hide the
    // shortage.
    Stoc(9103, 10, "2024-01-01", 9190);
    // With preluat 0 and facturare 0 the receipt is one the stock does not know of yet. Its 4
    // pieces add to the 7 delivered here: 11 of 10, although the delivery alone would fit.
    Exec("INSERT INTO emulare (codemulare, preluat, facturare, databon) VALUES (9130, 0, 0, '2024-01-10')");
    Exec("INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codgest, codioart, cant) VALUES (91301, 9130, "
         "9190, 1, 1, 4)");
    FacturaBuna(IesiriDB);
    Livrare(9103, 7);
    // The same shortage is judged twice with opposite answers, which shows that the outcome under
    // value 2 comes from the user alone.
    Raspuns = {mrNo};
    EXPECT_FALSE(IesiriDB->ValidareLivrariDinStocNegativ()) << "7 + 4 sold at the register of 10: No stops";
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_TRUE(Mesaje.back().endsWith("Continui salvarea ?"));
    Raspuns = {mrYes};
    EXPECT_TRUE(IesiriDB->ValidareLivrariDinStocNegativ());
    SetConstant(9301, "StocNegativEmul", "3");
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareLivrariDinStocNegativ());
    EXPECT_TRUE(Are("``Vanzarile nedescarcate de la casa de marcat depasesc stocul existent"));
    // Value 3 is still set and the quantities are unchanged, so the pass comes from type 16 alone.
    // The type is set back before the cancel.
    IesiriDB->SetTag(16);
    EXPECT_TRUE(IesiriDB->ValidareLivrariDinStocNegativ()) << "a cash-register sale is not weighed again";
    IesiriDB->SetTag(19);
    T()->NetCancel();
}

// One unit of ten is delivered, so the quantity can never be the reason for the refusal; only the
// dates are compared.
TEST_F(IesiriVerif, StockReceivedAfterTheDocumentsDateCannotBeDelivered)
{
    Holder();
    Modul(19);
    Stoc(9104, 10, "2024-01-20");
    FacturaBuna(IesiriDB);
    Livrare(9104, 1);
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareStocnegativLaData());
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.back(), "Atentie livrare din stoc ulterior la \r\rPaine 500g");
    // The position was received on 20 January. Moving the document to the 25th, with nothing else
    // changed, makes the same delivery valid.
    T()->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 25));
    EXPECT_TRUE(IesiriDB->ValidareStocnegativLaData()) << "received by then";
    T()->NetCancel();
}

// A delivery note is used up both by invoices linked to it and by reversals of its lines, and the
// two are added together.
TEST_F(IesiriVerif, ADeliveryNoteCannotBeSettledBeyondItsQuantity)
{
    Holder();
    // a delivery note of 10, invoices of 8 and a reversal of -3
    Doc(9200, 20);
    Linie1(92001, 9200, 10);
    Doc(9201, 19);
    Linie1(92011, 9201, 8);
    Exec("INSERT INTO ieslink (codieslink, codies1, codlinieaviz, cant) VALUES (92012, 92011, 92001, 8)");
    Doc(9202, 20);
    // The reversal is stored as -3 but uses up 3 of the note: 8 + 3 = 11 of 10. Added with its
    // sign it would give 5, and the check would pass.
    Linie1(92021, 9202, -3, 10, 92001);
    Deschis(9200, 20);
    T()->NetEdit();
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareStinseMaiMult()) << "8 + 3 settled of 10";
    EXPECT_TRUE(Are("Exista facturi la acest aviz care sting mai mult"));
    // A cancelled document settles nothing, so 8 of 10 remain and the note is valid again. The
    // open document is not reloaded; the check reads the stored state anew.
    Exec("UPDATE iesiri SET anulat = 1 WHERE codies = 9202");
    EXPECT_TRUE(IesiriDB->ValidareStinseMaiMult()) << "the reversal cancelled";
    // Operat is changed in the open document while the reversal is put back in the database. The
    // 11 of 10 are there again, so the pass that follows is due to the note not being operated.
    T()->Fields(fIESIRI_Operat)->SetAsInteger(0);
    Exec("UPDATE iesiri SET anulat = 0 WHERE codies = 9202");
    EXPECT_TRUE(IesiriDB->ValidareStinseMaiMult()) << "an unoperated document is not weighed";
    T()->NetCancel();
}

// This looks from the invoice's side: what it takes from a delivery note's line, plus what others
// have reserved on that line, must fit in the line's quantity.
TEST_F(IesiriVerif, AnInvoiceOfDeliveryNotesCountsOtherUsersReservationsAndRefusesADeletedLine)
{
    Holder();
    Doc(9210, 20);
    Linie1(92101, 9210, 10);
    Modul(26);
    FacturaBuna(IesiriDB);
    T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
    Leg("CODLINIEAVIZ", 92101, 6);
    // The reservation is on the note's line itself. With 4.5 held by user 2 and 6 linked here,
    // 10.5 of 10 are asked for; either quantity alone would fit.
    Exec("INSERT INTO avizcantlock (codlinieaviz, tipaviz, cant, userid) VALUES (92101, 20, 4.5, 2)");
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareNesositeNegative()) << "6 here and 4.5 held by another user of 10";
    EXPECT_TRUE(Are("Aceasta factura la aviz stinge o cantitate mai mare"));
    // Once the row belongs to user 1 it is taken as this invoice's own reservation. Counting it
    // next to the link would count the same goods twice, so only the 6 remain.
    Exec("UPDATE avizcantlock SET userid = 1");
    EXPECT_TRUE(IesiriDB->ValidareNesositeNegative()) << "the session's own reservation is this invoice";
    // The link in memory now points to a line that no longer exists. There is no quantity left to
    // compare with, so this case has a refusal and a message of its own.
    Exec("DELETE FROM iesiri1 WHERE codies1 = 92101");
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareNesositeNegative());
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.back(), "Aceasta factura la aviz stinge o linie ## care intre timp a fost stearsa din baza de "
                             "date !!");
    T()->NetCancel();
}

// The same link is weighed in two ways depending on FromColete. The figures are chosen so that it
// is too much by value and exactly enough by quantity.
TEST_F(IesiriVerif, ATransportTaxFromParcelsIsJudgedByValueAndOrdersByQuantity)
{
    // The constant holds the code of the transport-tax article. The order's line, the line
    // delivered elsewhere and the line of this invoice all use article 3, so they match it.
    Constant(9302, "ArtTaxTransp", "3");
    Holder();
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat) VALUES (9220, 18, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, pu) VALUES (92201, 9220, 3, 1, "
         "100)");
    // 60 lei of it delivered elsewhere
    Doc(9221, 19);
    Exec("INSERT INTO iesiri1 (codies1, codies, tiplinie, codobiect, cant, pu) VALUES (92211, 9221, 'S', 3, 0.6, "
         "100)");
    Exec("INSERT INTO ieslink (codieslink, codies1, codliniecomanda, cant) VALUES (92212, 92211, 92201, 0.6)");
    Modul(19);
    FacturaBuna(IesiriDB);
    T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
    IesiriDB->Iesiri1->Edit();
    IesiriDB->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsInteger(3);
    // The price here is 125 while the order and the other delivery have 100, and this difference
    // separates the two ways of weighing. By value there are 0.6 x 100 + 0.4 x 125 = 110 of 1 x
    // 100; by quantity 0.6 + 0.4 = 1 of 1. With equal prices both would pass.
    IesiriDB->Iesiri1->Fields(fIESIRI1_Pu)->SetAsFloat(125);
    IesiriDB->Iesiri1->Post();
    Leg("CODLINIECOMANDA", 92201, 0.4);
    IesiriDB->FromColete = true;
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareStingeriCmd()) << "60 + 0.4 x 125 = 110 lei of 100";
    EXPECT_TRUE(Are("Acest document stinge o cantitate mai mare# decat cea care a fost operata pe comanda!"));
    // Nothing but the flag changes between the two calls. It is also left false, so the module
    // does not go on judging by value.
    IesiriDB->FromColete = false;
    EXPECT_TRUE(IesiriDB->ValidareStingeriCmd()) << "by quantity 0.6 + 0.4 of 1";
    T()->NetCancel();
}

// The order accepts 10 and 4 are delivered elsewhere, so 6 are left for this document.
TEST_F(IesiriVerif, AnOrderDeliveredAThousandthOverPassesAndMoreIsRefused)
{
    Holder();
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat) VALUES (9230, 18, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, pu) VALUES (92301, 9230, 1, 10, 5)");
    Doc(9231, 19);
    Linie1(92311, 9231, 4);
    Exec("INSERT INTO ieslink (codieslink, codies1, codliniecomanda, cant) VALUES (92312, 92311, 92301, 4)");
    Modul(19);
    // With 6.001 the order is exceeded by 0.001 and passes, with 6.0011 it is exceeded by 0.0011
    // and is refused. The tolerance is thus a thousandth, wider than the one used for stock
    // reservations.
    struct
    {
        const char *caz;
        double cant;
        bool trece;
    } cazuri[] = {{"0.001 over", 6.001, true}, {"0.0011 over", 6.0011, false}};
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        FacturaBuna(IesiriDB);
        T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
        Leg("CODLINIECOMANDA", 92301, c.cant);
        EXPECT_EQ(IesiriDB->ValidareComenziStinseMaiMult(), c.trece);
        T()->NetCancel();
    }
}

// The document is worth 20 in each case, and each refused case breaks a single rule, so the
// message shows which one was met.
TEST_F(IesiriVerif, PaymentModesOfACashSaleMustAddUpToItsValue)
{
    Holder();
    Carnet(1916, "BC", {16, 24});
    Modul(16);
    // 20.004 and 20.006 lie on both sides of half a hundredth, so amounts that differ only by
    // rounding are accepted. In the case without a cash desk the amount is exactly 20, so the
    // missing desk alone refuses it, and the message names the payment mode.
    struct
    {
        const char *caz;
        double valoare;
        int64_t casa;
        const char *nume;
        bool trece;
        const char *mesaj;
    } cazuri[] = {
        {"20.004 of 20.00", 20.004, 5, "Numerar", true, ""},
        {"20.006 of 20.00", 20.006, 5, "Numerar", false, "Suma modurilor de plata difera de valoarea documentului !"},
        {"no cash desk", 20, 0, "Card", false, "Nu ai ales CASA la mod plata Card"},
        {"another sign", -20, 5, "Card", false, "Nu sunt admise valori negative la moduri plata !"},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        T()->NetAppend();
        T()->Fields(fIESIRI_Valdoc)->SetAsFloat(20);
        TQlvDBDetailTable *m = IesiriDB->ModPlata;
        m->Append();
        m->FieldByName("SUMA")->SetAsFloat(c.valoare);
        m->FieldByName("CODBANKCONT")->SetAsLargeInt(c.casa);
        m->FieldByName("DENMODPLATA")->SetAsString(c.nume);
        m->Post();
        // a mode of value 0 without a name goes, one with a name stays
        m->Append();
        // Three rows are entered in all: the real payment, a nameless row of 0 and a named row of
        // 0. The validation itself removes the nameless one, which is why two rows are counted
        // after a pass.
        m->FieldByName("SUMA")->SetAsFloat(0);
        m->Post();
        m->Append();
        m->FieldByName("SUMA")->SetAsFloat(0);
        m->FieldByName("DENMODPLATA")->SetAsString("Tichete");
        m->Post();
        Mesaje.clear();
        EXPECT_EQ(IesiriDB->ModuriPlataValide(), c.trece);
        if (!c.trece)
        {
            ASSERT_FALSE(Mesaje.empty());
            EXPECT_EQ(Mesaje.back(), c.mesaj);
        }
        else
        {
            // The count is checked only where the modes are accepted, as the rows of a refused
            // document are not what this test is about.
            EXPECT_EQ(m->RecordCount(), 2);
        }
        T()->NetCancel();
    }
}

// Settlements are added up over all documents: 100 here and 50 stored elsewhere against the value
// of the obligation.
TEST_F(IesiriVerif, AnObligationSettledBeyondItsValueIsRefused)
{
    Holder();
    Exec("INSERT INTO general (codgeneral, tva) VALUES (9240, 0)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, rest, semnificatie) VALUES (92401, 9240, 140, 90, "
         "1303)");
    // 50 settled elsewhere
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (92402, 92401, 92499, 50)");
    Carnet(1916, "BC", {16, 24});
    Modul(16);
    T()->NetAppend();
    TQlvDBDetailTable *s = IesiriDB->Stingere;
    s->Append();
    s->FieldByName("CODSTINSPIF")->SetAsLargeInt(92401);
    // The settling side gets a negative code because this cash sale is not saved and has no stored
    // obligation to point to.
    s->FieldByName("CODSTINGATORPIF")->SetAsLargeInt(-1);
    s->FieldByName("VALOARE")->SetAsFloat(100);
    s->Post();
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareStingeriDinRestNegativ()) << "100 here and 50 elsewhere of 140";
    EXPECT_TRUE(Are("Atentie ! Valoarea stingerilor depaseste valoare obligatiei create de documentul  #"));
    // Only valoare is raised; the stored rest stays at 90. The 100 settled here would exceed that
    // rest, yet the check passes, because 100 + 50 = 150 fits the value of 150. It is therefore
    // the value and the settlement rows that are compared, not the stored rest.
    Exec("UPDATE obligpif SET valoare = 150 WHERE codobligpif = 92401");
    EXPECT_TRUE(IesiriDB->ValidareStingeriDinRestNegativ()) << "of 150, an obligation without VAT rules";
    T()->NetCancel();
}

// Deleting a line changes other data too: the header's totals, the links to source documents, the
// value links, and the mark that the due dates were imported.
TEST_F(IesiriVerif, DeletingALineTakesItsLinksAndLowersTheCashSaleTotals)
{
    Holder();
    Carnet(1916, "BC", {16, 24});
    Modul(16);
    T()->NetAppend();
    T()->Fields(fIESIRI_Valmonetar)->SetAsFloat(100);
    T()->Fields(fIESIRI_Tvamonetar)->SetAsFloat(19);
    T()->Fields(fIESIRI_Termeneimportate)->SetAsInteger(1);
    TQlvDBDetailTable *l = IesiriDB->Iesiri1;
    // The first deletion takes 30 from 100 and 4.79 from 19, leaving 70 and 14.21. The second line
    // has SUMA 10 but Valoare 0: the total goes down to 60, while its VAT of 1 is not taken off
    // and 14.21 stays. The total follows SUMA, and the VAT is lowered only for a line that has a
    // value. The totals are carried from one case to the next, so the order of the cases matters.
    struct
    {
        double suma, valoare, tva, total14, total15;
    } cazuri[] = {{30, 30, 4.79, 70, 14.21}, {10, 0, 1, 60, 14.21}};
    for (const auto &c : cazuri)
    {
        Linie(IesiriDB, "=", 1, c.valoare);
        l->Edit();
        l->FieldByName("SUMA")->SetAsFloat(c.suma);
        l->Fields(fIESIRI1_Valoare)->SetAsFloat(c.valoare);
        l->Fields(fIESIRI1_Tva)->SetAsFloat(c.tva);
        l->Post();
        l->Delete();
        EXPECT_NEAR(T()->Fields(fIESIRI_Valmonetar)->AsFloat(), c.total14, 1e-9);
        EXPECT_NEAR(T()->Fields(fIESIRI_Tvamonetar)->AsFloat(), c.total15, 1e-9) << "a line of value 0 leaves it";
    }
    // Adds a value link to the current line, the counterpart of what Leg does for source links. It
    // must be called before the line is deleted, while Iesiri1 still stands on it.
    auto valoric = []
    {
        TQlvDBDetailTable *v = IesiriDB->IESVALLINK;
        v->Append();
        v->FieldByName("CODIES1")->SetAsLargeInt(IesiriDB->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt());
        v->Post();
    };
    Linie(IesiriDB, "S", 1, 0);
    Leg("CODLINIEAVIZ", 5, 1);
    // The deleted line had only a delivery-note link, so the mark in the header stays at 1. This
    // has to come before the deletion with an order link, which clears the mark for the rest of
    // the test.
    l->Delete();
    EXPECT_EQ(H(fIESIRI_Termeneimportate), 1) << "links without an order line leave the imported due dates";
    Linie(IesiriDB, "S", 1, 0);
    Leg("CODLINIECOMANDA", 7, 1);
    valoric();
    l->Delete();
    EXPECT_EQ(H(fIESIRI_Termeneimportate), 0) << "a link to an order line clears them";
    EXPECT_EQ(IesiriDB->IesLink->RecordCount(), 0);
    // The flag protects only the links to source documents. IesLink was empty before, so the one
    // row found afterwards is the link of the line just deleted, while the value link is removed
    // as usual.
    IesiriDB->SkipDeleteIesLink = true;
    Linie(IesiriDB, "S", 1, 0);
    Leg("CODLINIECOMANDA", 7, 1);
    valoric();
    l->Delete();
    EXPECT_EQ(IesiriDB->IesLink->RecordCount(), 1) << "source links kept";
    EXPECT_EQ(IesiriDB->IESVALLINK->RecordCount(), 0) << "value links removed";
    // The flag stays on the module until someone clears it, and a later deletion would leave its
    // links behind.
    IesiriDB->SkipDeleteIesLink = false;
    T()->NetCancel();
}

// With MatCumulatBC set, lines of a type 24 document may not be deleted one by one.
TEST_F(IesiriVerif, LinesThatOthersDependOnCannotBeDeleted)
{
    Constant(9303, "MatCumulatBC", "1");
    Holder();
    Carnet(1916, "BC", {16, 24});
    Modul(24);
    T()->NetAppend();
    Linie(IesiriDB, "=", 1, 10);
    Mesaje.clear();
    // The rule is tested twice: by calling it, and through a real Delete. Only the second shows
    // that the table itself asks the rule and stops with EAbort. The record count then confirms
    // that the line is still there.
    EXPECT_FALSE(IesiriDB->StergereValidaIesiri1(IesiriDB->Iesiri1));
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.back(), "Stergerea nu este permisa cand valoarea constantei \"MatCumulatBC\" este \"DA\" ");
    EXPECT_THROW(IesiriDB->Iesiri1->Delete(), EAbort);
    EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), 1);
    T()->NetCancel();
}
TEST_F(IesiriVerif, TheClientsCreditLimitAndValueLimits)
{
    // BlocajTermenPlata may already be in the seed, so it is updated in place. With the
    // payment-term check off and the constants below neutral, each case switches on only the rule
    // it is about.
    KSet("BlocajTermenPlata", "0");
    Constant(9311, "BlocajCreditLimit", "0");
    Constant(9312, "VALMAXFACT", "0");
    Constant(9313, "WarnValMinFact", "0");
    Constant(9314, "ValMinFact", "100");
    Holder();
    Modul(19);
    FacturaBuna(IesiriDB);
    // The limit is compared with what the document adds: 900 fits in 1000 and 1200 does not, but
    // 1200 on a document that was 300 before adds just 900 and passes. tipBlocaj 0 only warns, 1
    // asks for an approver. A limit of 0 ends the check early, so even a maximum value of 500 does
    // not stop 1200. The value cases have a limit of 1000 that 619 and 69 do not reach, so only
    // the maximum of 500 or the minimum of 100 can speak.
    struct
    {
        const char *caz;
        double limita;
        int tipBlocaj;
        // WarnValMinFact chooses what a document under ValMinFact leads to: 0 nothing, 2 a
        // warning, 3 a refusal unless somebody approves.
        const char *maxFact, *warnMin;
        double valIni, valDoc;
        int custodie;
        // This is the answer of the approval callback. 0 means that nobody approved, another
        // number is the person who did and is handed back to the caller.
        int64_t aprobator;
        bool trece;
        int aprobari;
        const char *mesaj;
    } cazuri[] = {
        {"no limit: even the value limit is not checked", 0, 0, "500", "0", 0, 1200, 0, 0, true, 0, nullptr},
        {"within the limit", 1000, 1, "0", "0", 0, 900, 0, 0, true, 0, nullptr},
        {"over the limit, warning kind", 1000, 0, "0", "0", 0, 1200, 0, 0, true, 0, "Depasire de credit !! ## "},
        {"over the limit, blocking, refused", 1000, 1, "0", "0", 0, 1200, 0, 0, false, 1, "Depasire de credit !! ## "},
        {"over the limit, blocking, approved", 1000, 1, "0", "0", 0, 1200, 0, 55, true, 1, "Depasire de credit !! "},
        {"an edit counts only the increase", 1000, 1, "0", "0", 300, 1200, 0, 0, true, 0, nullptr},
        {"a custody note is never checked", 1000, 1, "0", "0", 0, 1200, 1, 0, true, 0, nullptr},
        {"a negative document is never checked", 1000, 1, "0", "0", 0, -1200, 0, 0, true, 0, nullptr},
        {"above the maximum value", 1000, 0, "500", "0", 0, 619, 0, 0, false, 1, "Depasire valoare maxima factura cu "},
        {"below the minimum value warns", 1000, 0, "0", "2", 0, 69, 0, 0, true, 0, "Valoarea documentului este mai "},
        {"below the minimum value refuses", 1000, 0, "0", "3", 0, 69, 0, 0, false, 1, "Valoarea documentului este mai "},
    };
    // The limit belongs to the location 7002 and holds from January 2024. The row is made once
    // with 0, and each case writes its own limit into it.
    Exec("INSERT INTO nagenda1 (codagenda1, codagenda, anstart, lunastart, creditclient) VALUES (9315, 7002, 2024, 1, "
         "0)");
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        Exec("UPDATE nagenda1 SET creditclient = " + N(c.limita) + " WHERE codagenda1 = 9315");
        Exec("UPDATE npart SET tipblocaj = " + IntToStr(c.tipBlocaj) + " WHERE codpart = 7001");
        SetConstant(9312, "VALMAXFACT", c.maxFact);
        SetConstant(9313, "WarnValMinFact", c.warnMin);
        T()->Fields(fIESIRI_Custodie)->SetAsInteger(c.custodie);
        std::vector<String> atentionari;
        int aprobari = 0;
        // The start value of -1 is one the function should not leave in place. It shows that the
        // out parameter is written in each case, also when nobody is asked.
        int64_t cod = -1;
        // The VAT has the sign of the document, as it would have on a real reversal: 19 for a
        // positive value and -19 for -1200.
        const bool r = ValidareCreditClient(
            false, T(), cod, 1, c.valIni, c.valDoc, c.valDoc > 0 ? 19 : -19, false, false, 0, 0, 0,
            [&](const String &, const String &, const String &, const String &)
            {
                ++aprobari;
                return c.aprobator;
            },
            [&](const String &m) { atentionari.push_back(m); });
        EXPECT_EQ(r, c.trece);
        EXPECT_EQ(aprobari, c.aprobari);
        // The approver is given back only when the document passed because of an approval. A pass
        // without a question and a refusal both give 0, so a caller can store the value without
        // looking at the result first.
        EXPECT_EQ(cod, r && c.aprobari ? c.aprobator : 0);
        if (c.mesaj)
        {
            ASSERT_EQ(atentionari.size(), 1u);
            EXPECT_TRUE(atentionari[0].startsWith(c.mesaj)) << atentionari[0].toStdString();
        }
        else
        {
            EXPECT_TRUE(atentionari.empty());
        }
    }
    T()->NetCancel();
    // through the save the approver lands in the header
    Exec("UPDATE nagenda1 SET creditclient = 100 WHERE codagenda1 = 9315");
    // With a limit of 100 and the blocking kind, the invoice needs an approval to be saved, which
    // makes the save go through the callback.
    Exec("UPDATE npart SET tipblocaj = 1 WHERE codpart = 7001");
    // The callback approves only the question asked for the partner's field with the action
    // BlocajCreditLimit, and answers 0 to others. If the save asked for something else it would be
    // refused, so 66 in the header proves that the right question was put.
    IesiriDB->AprobareCamp = [](const String &Camp, const String &, const String &, const String &Actiune)
    { return Camp == "PART" && Actiune == "BlocajCreditLimit" ? int64_t(66) : int64_t(0); };
    FacturaBuna(IesiriDB);
    EXPECT_TRUE(Valideaza(IesiriDB)) << (Mesaje.empty() ? std::string() : Mesaje.back().toStdString());
    EXPECT_EQ(H(fIESIRI_Codpersaprob), 66);
    // The callback stays on the module until it is replaced. Cleared here, it does not approve
    // anything for code that runs later.
    IesiriDB->AprobareCamp = nullptr;
    T()->NetCancel();
}

// The number of unpaid invoices a client may have: with two open invoices and NRMAXFACT 2 a new invoice (the third)
// is refused; at NRMAXFACT 3 it passes; one of the two, reopened, is no new invoice; the location's NrFactSold wins.
TEST_F(IesiriVerif, AClientAtItsMaximumOfUnpaidInvoicesGetsNoNewOne)
{
    KSet("BlocajTermenPlata", "0");
    Constant(9321, "BlocajCreditLimit", "0");
    Constant(9322, "VALMAXFACT", "0");
    Constant(9323, "WarnValMinFact", "0");
    Constant(9324, "NRMAXFACT", "2");
    // Each invoice needs three rows to count as unpaid: the document, its accounting header and an
    // obligation of the client. The same number is used as the key of all three, which keeps the
    // links easy to follow. The value and the rest are both 119, so nothing has been paid.
    for (const int64_t cod : {93201, 93202})
    {
        Doc(cod, 19, 1, 0, "2024-01-05");
        Exec("UPDATE iesiri SET nrdoc = " + IntToStr(cod) + ", prefixdoc = 'FCT' WHERE codies = " + IntToStr(cod));
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, tva, semnificatie, proctvaavans) VALUES (" +
             IntToStr(cod) + ", 19, " + IntToStr(cod) + ", 0, 1, 0, 200, 0)");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, codpart, semnificatie, icont, valoare, dincaretva, rest, "
             "resttva, termen) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(cod) + ", 7001, 200, 3, 119, 19, 119, 19, '2024-03-31')");
    }
    // a credit limit far above the balance: only the count can stop the invoice
    Exec("INSERT INTO nagenda1 (codagenda1, codagenda, anstart, lunastart, creditclient, nrfactsold) VALUES (9325, "
         "7002, 2024, 1, 100000, 0)");
    Holder();
    // Two invoices are open. A new one would be the third: too many for a maximum of 2, allowed
    // for 3. One of the two reopened adds none and passes, but with its partner changed it is
    // judged like a new one. NrFactSold 0 leaves the constant in force; any other value replaces
    // it, whether it is wider, as 3 against 2, or narrower, as 1 against 3.
    struct
    {
        const char *caz, *maxim;
        int nrFactSold;
        bool nou, schimbat, trece;
        const char *mesaj;
    } cazuri[] = {
        {"two unpaid, at most 2: a new invoice is refused", "2", 0, true, false, false,
         "Exista 2 facturi neincasate in sold.##Maxim acceptat: 2 facturi.#"},
        {"two unpaid, at most 3: a new invoice passes", "3", 0, true, false, true, nullptr},
        {"one of the two reopened counts no new invoice", "2", 0, false, false, true, nullptr},
        {"one of the two with its partner changed counts itself", "2", 0, false, true, false,
         "Exista 2 facturi neincasate in sold.##Maxim acceptat: 2 facturi.#"},
        {"the location's NrFactSold 3 wins over NRMAXFACT 2", "2", 3, true, false, true, nullptr},
        {"the location's NrFactSold 1 wins over NRMAXFACT 3", "3", 1, true, false, false,
         "Exista 2 facturi neincasate in sold.##Maxim acceptat: 1 facturi.#"},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        SetConstant(9324, "NRMAXFACT", c.maxim);
        Exec("UPDATE nagenda1 SET nrfactsold = " + IntToStr(c.nrFactSold) + " WHERE codagenda1 = 9325");
        // A new invoice and a reopened one need different preparation: the first is appended in a
        // fresh module, the second is opened from the rows stored above.
        if (c.nou)
        {
            Modul(19);
            FacturaBuna(IesiriDB);
        }
        else
            Deschis(93201, 19);
        std::vector<String> atentionari, actiuni;
        int64_t cod = -1;
        // The invoice adds 119 to a client with a limit of 100000, so the credit amount cannot
        // cause a refusal. The callback answers 0, so a client over the count is always refused.
        const bool r = ValidareCreditClient(
            false, T(), cod, 1, 0, 119, 19, false, c.schimbat, 0, 0, 0,
            [&](const String &, const String &, const String &, const String &Actiune)
            {
                actiuni.push_back(Actiune);
                return int64_t(0);
            },
            [&](const String &m) { atentionari.push_back(m); });
        EXPECT_EQ(r, c.trece);
        if (c.mesaj)
        {
            ASSERT_EQ(atentionari.size(), 1u);
            EXPECT_EQ(atentionari[0].toStdString(), c.mesaj);
            // The action passed to the approval is the message text itself, not the name of a
            // constant. A callback that recognises requests by their action has to allow for this.
            EXPECT_EQ(actiuni, std::vector<String>{String(c.mesaj)}) << "the approval is asked for the count";
        }
        else
        {
            // The text after << is evaluated only when the expectation fails, which is when there
            // is an element to read. On an empty vector the index is never used.
            EXPECT_TRUE(atentionari.empty()) << atentionari[0].toStdString();
            EXPECT_TRUE(actiuni.empty());
        }
        // Only the new invoice is being edited; the reopened one was just opened and has nothing
        // to cancel. The module is then closed and released, because each case opens one of its
        // own.
        if (c.nou)
            T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IesiriDB);
    }
}

// The rule rests on the server's record of what depends on a line, not on the invoices themselves:
// this test stores no invoice at all, only that record.
TEST_F(IesiriVerif, AnInvoicedDeliveryNoteLineCannotBeDeleted)
{
    Holder();
    Doc(9900, 20);
    Linie1(99001, 9900, 5);
    // the server's record of what depends on the line
    Exec("INSERT INTO docurmasi (tip, codsursa, codsursa2, valoare) VALUES ('PKG_IESIRI_LINIEAVIZSTINSA', 99001, 0, "
         "1)");
    Deschis(9900, 20);
    T()->NetEdit();
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->StergereValidaIesiri1(IesiriDB->Iesiri1));
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.back(), "Sunt facturi la acest aviz care sting aceasta linie !##Nu o poti sterge !");
    // Removing the record is enough to make the line deletable again. The document stays open and
    // is not reloaded, so the record is looked up at each call.
    Exec("DELETE FROM docurmasi WHERE codsursa = 99001");
    EXPECT_TRUE(IesiriDB->StergereValidaIesiri1(IesiriDB->Iesiri1));
    T()->NetCancel();
}

// Goods promised to other orders are compared with what is left after this sale. There are 15 in
// stock and 10 are sold, so 5 are left.
TEST_F(IesiriVerif, PromisedQuantitiesWarnOnlyWhenTheyExceedTheStockLeft)
{
    Holder();
    // The storeroom, the order and the invoice must belong to the same subunit, 1793, because
    // stock and promises are counted per subunit.
    Exec("INSERT INTO ngest (codgest, den_gest, codsubunit) VALUES (9910, 'Depozit 1793', 1793)");
    Exec("INSERT INTO nir (codnir, gest, operat) VALUES (9911, 9910, 1)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, cantnir, rest) VALUES (9911, 9911, 1, 1, 15, "
         "15)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, inchisa, subunitatea) VALUES (9912, 18, 1, 0, 1793)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, restacceptat) VALUES (99121, 9912, 1, 8)");
    Modul(19);
    // 8 promised are more than the 5 left and give the warning; 5 promised are exactly covered and
    // do not. In both cases the result is true, so only the message tells them apart.
    struct
    {
        const char *caz;
        double promis;
        bool avertizat;
    } cazuri[] = {{"8 promised, 5 left", 8, true}, {"5 promised, 5 left", 5, false}};
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        Exec("UPDATE comanda1 SET restacceptat = " + N(c.promis) + " WHERE codcomanda1 = 99121");
        FacturaBuna(IesiriDB);
        IesiriDB->Iesiri1->Edit();
        IesiriDB->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsInteger(1);
        IesiriDB->Iesiri1->Fields(fIESIRI1_Cant)->SetAsFloat(10);
        IesiriDB->Iesiri1->Fields(fIESIRI1_Denobiect)->SetAsString("Paine 500g");
        IesiriDB->Iesiri1->Post();
        Mesaje.clear();
        // The warning is a question whether to show the details. With No the check simply goes on,
        // so no window has to be handled in this loop.
        Raspuns = {mrNo};
        EXPECT_TRUE(IesiriDB->ValidarePromise()) << "it never refuses";
        EXPECT_EQ(Are("Ai depasit cantitatea promisa pentru alte comenzi la articolul ##Paine 500g"), c.avertizat);
        Raspuns.clear();
        T()->NetCancel();
    }
    // Yes to the question opens the article's promised quantities at today's date, in the own subunit
    Exec("UPDATE comanda1 SET restacceptat = 8 WHERE codcomanda1 = 99121");
    FacturaBuna(IesiriDB);
    IesiriDB->Iesiri1->Edit();
    IesiriDB->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsInteger(1);
    IesiriDB->Iesiri1->Fields(fIESIRI1_Cant)->SetAsFloat(10);
    IesiriDB->Iesiri1->Post();
    bool vazut = false;
    // The handler must be registered before the check, since the window is modal and the call
    // would not return until it is closed. Setting the modal result is what closes it.
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto *w = dynamic_cast<TEInfoComenzi *>(&f);
            ASSERT_NE(w, nullptr) << f.ClassName().toStdString();
            // The expectations inside the handler prove nothing if it never runs, so the flag is
            // checked after the call as well.
            vazut = true;
            EXPECT_EQ(w->CodObiect, 1);
            EXPECT_EQ(w->TipAnaliza, tPromise);
            EXPECT_FALSE(w->AlteSubunitati);
            EXPECT_EQ(w->DataRef.Value(), Date().Value());
            EXPECT_EQ(w->Caption(), "Detalii cantitati promise");
            f.SetModalResult(mrOk);
        });
    Raspuns = {mrYes};
    EXPECT_TRUE(IesiriDB->ValidarePromise());
    EXPECT_TRUE(vazut);
    EXPECT_EQ(h.PendingExpectations(), 0);
    EXPECT_EQ(EInfoComenzi, nullptr) << "the window is freed when it closes";
    Raspuns.clear();
    T()->NetCancel();
    // the invoice's own order covers what it sells
    FacturaBuna(IesiriDB);
    // 30 are now promised elsewhere and only 5 would be left, which by the rule above calls for a
    // warning. The line is linked to an order of its own that accepts 10, though, and all 10 sold
    // come from it, so nothing is taken from the other orders and no question is asked.
    IesiriDB->Iesiri1->Edit();
    IesiriDB->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsInteger(1);
    IesiriDB->Iesiri1->Fields(fIESIRI1_Cant)->SetAsFloat(10);
    IesiriDB->Iesiri1->Post();
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, restacceptat) VALUES (99122, 9912, 1, 10)");
    Leg("CODLINIECOMANDA", 99122, 10);
    Mesaje.clear();
    Exec("UPDATE comanda1 SET restacceptat = 30 WHERE codcomanda1 = 99121");
    EXPECT_TRUE(IesiriDB->ValidarePromise());
    EXPECT_FALSE(Are("Ai depasit cantitatea promisa")) << "10 sold of an order accepting 10";
    T()->NetCancel();
}

// The article is stored in boxes of 12 and sold by the piece. The quantity is turned into boxes,
// and the user is told when it does not make whole ones.
TEST_F(IesiriVerif, AQuantityThatDoesNotFillItsStorageUnitsIsWarned)
{
    Holder();
    // Both units belong to the same base unit, with parity 1 for the piece and 12 for the box. The
    // next row makes the box the storage unit of article 1.
    Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (9401, 1, 'buc', 1), (9402, 1, 'bax', 12)");
    Exec("INSERT INTO nartamb (codnartamb, codobiect, umsec) VALUES (9403, 1, 9402)");
    Modul(19);
    // 25 / 12 = 2.08 boxes is reported and 24 / 12 = 2 is not. 24.12 / 12 = 2.01 is a hundredth
    // over and still passes. 12 and 13 are judged together as 25, so the whole box in the first
    // line does not help. -25 would not divide either, but negative quantities are not judged.
    struct
    {
        const char *caz;
        std::vector<double> cant;
        bool trece;
    } cazuri[] = {
        {"25 pieces", {25}, false},
        {"24 pieces", {24}, true},
        {"a hundredth of a box over", {24.12}, true},
        {"two lines judged on their total", {12, 13}, false},
        {"a negative line", {-25}, true},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        T()->NetAppend();
        for (double q : c.cant)
        {
            Linie(IesiriDB, "=", q, 5);
            IesiriDB->Iesiri1->Edit();
            IesiriDB->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsInteger(1);
            IesiriDB->Iesiri1->Fields(fIESIRI1_Umsec)->SetAsInteger(9401);
            IesiriDB->Iesiri1->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
            IesiriDB->Iesiri1->Post();
        }
        Mesaje.clear();
        EXPECT_EQ(IesiriDB->CheckCantFractionar(), c.trece);
        if (!c.trece)
        {
            // Exactly one message is expected, also for the case with two lines: it is given per
            // article with the total of 25, not per line.
            ASSERT_EQ(Mesaje.size(), 1u);
            EXPECT_EQ(Mesaje[0], "Atentie, cantitatea facturata nu se imparte exact la UM de depozitare ## Paine 500g "
                                 "##25 buc = 2,08 bax");
        }
        T()->NetCancel();
    }
}

// The contract allows 10 with an optimum of 8, and 6 are already invoiced. 4 more are therefore
// the most that fit, and 2 more reach the optimum.
TEST_F(IesiriVerif, AContractsQuantityWarnsOrRefusesAndAnOrdersRestIsNotCountedTwice)
{
    Constant(9320, "ValidCantCtrC", "1");
    Holder();
    Exec("INSERT INTO contract (codcontract) VALUES (9500)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, cantoptim) VALUES (95001, 9500, 1, 10, 8)");
    // 6 already invoiced on the contract
    Doc(9501, 19);
    Exec("INSERT INTO iesiri1 (codies1, codies, tiplinie, codobiect, cant, pu, codcontract1) VALUES (95011, 9501, '=', "
         "1, 6, 5, 95001)");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat) VALUES (9502, 18, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, restacceptat, cantacceptat) VALUES (95021, 9502, "
         "1, 3, 3)");
    Modul(19);
    // 6 + 4 = 10 fits; 6 + 5 = 11 is over, and the constant decides between a warning (1) and a
    // refusal (2). In the order case 7 are sold from an order with 3 still open, so only the
    // excess of 4 counts and 6 + 4 = 10 passes even under the refusing value; the full 7 would
    // give 13. For the optimum 6 + 3 = 9 is above 8 but within 10, so only that rule can speak.
    struct
    {
        const char *caz;
        double cant;
        bool dinComanda, optim;
        const char *k;
        bool trece, mesaj;
    } cazuri[] = {
        {"within", 4, false, false, "1", true, false},
        {"over, warned", 5, false, false, "1", true, true},
        {"over, refused", 5, false, false, "2", false, true},
        {"from an order of its rest: only the excess", 7, true, false, "2", true, false},
        {"the optimum, warned", 3, false, true, "1", true, true},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        // the optimum's rule alone
        SetConstant(9320, "ValidCantCtrC", c.optim ? "0" : c.k);
        // The optimum has a constant of its own. The one for the contracted quantity is 0 in that
        // case, so the message cannot come from the other rule.
        if (c.optim)
            Seteaza(9321, "ValidCantOptimCtrC", c.k);
        FacturaBuna(IesiriDB);
        T()->Fields(fIESIRI_Codcontract)->SetAsInteger(9500);
        IesiriDB->Iesiri1->Edit();
        IesiriDB->Iesiri1->Fields(fIESIRI1_Codobiect)->SetAsInteger(1);
        IesiriDB->Iesiri1->Fields(fIESIRI1_Cant)->SetAsFloat(c.cant);
        IesiriDB->Iesiri1->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        IesiriDB->Iesiri1->Post();
        if (c.dinComanda)
            Leg("CODLINIECOMANDA", 95021, c.cant);
        Mesaje.clear();
        EXPECT_EQ(IesiriDB->CheckDepasireCantContract(c.optim), c.trece);
        EXPECT_EQ(Are("``Depasire cantitate contractata la articolul \r\rPaine 500g"), c.mesaj);
        // The test fills in only the contract on the header. The contract's line is found by the
        // check and written into the document's line, so calling it also changes data.
        EXPECT_EQ(IesiriDB->Iesiri1->Fields(fIESIRI1_Codcontract1)->AsInteger(), 95001) << "the contract's line";
        T()->NetCancel();
    }
}

// The serial rows of a received position must add up to its quantity. When ValidareSerieUnica is
// on, a serial may also not appear twice, neither in the document nor in what other outputs have
// received.
TEST_F(IesiriVerif, SerialRowsMustDescribeTheirPositionAndASerialIsUsedOnce)
{
    Holder();
    Modul(19);
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (9601, 'S-1', 1)");
    // an earlier output's reception holds S-1; one of an input does not count
    Doc(9602, 19);
    Exec("INSERT INTO nir (codnir, codies, anulat) VALUES (9603, 9602, 0)");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, rest) VALUES (9604, 9603, 1, 0)");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie) VALUES (9605, 9604, 9601)");
    // Builds an unsaved position of 10 units with the serial rows it is given. The position has
    // the code -1 and the rows count down from -1, so they cannot meet stored codes. CodNirStoc
    // ties the rows to the position, and TipSerie 1 marks it as managed by serials.
    auto pozitie = [this](std::vector<std::pair<const char *, double>> serii)
    {
        FacturaBuna(IesiriDB);
        TQlvDBDetailTable *n = IesiriDB->NIRSTOC, *s = IesiriDB->NIRSER;
        n->Append();
        n->Fields(fNIRSTOC_CodNirStoc)->SetAsInteger(-1);
        n->Fields(fNIRSTOC_CodObiect)->SetAsInteger(1);
        n->Fields(fNIRSTOC_CantNir)->SetAsFloat(10);
        n->Fields(fNIRSTOC_Paritate)->SetAsFloat(1);
        n->Fields(fNIRSTOC_TipSerie)->SetAsInteger(1);
        n->Fields(fNIRSTOC_Pret)->SetAsFloat(5);
        n->Post();
        int i = 0;
        for (const auto &[serie, cant] : serii)
        {
            s->Append();
            s->Fields(fNIRSER_CodNirSer)->SetAsInteger(--i);
            s->Fields(fNIRSER_CodNirStoc)->SetAsInteger(-1);
            s->Fields(fNIRSER_Serie)->SetAsString(serie);
            s->Fields(fNIRSER_CantNir)->SetAsFloat(cant);
            s->Post();
        }
    };
    // CheckNirStoc returns no result but stops with EAbort when it refuses. Only that exception is
    // turned into false; any other one leaves the lambda and fails the test instead of passing for
    // a refusal.
    auto trece = [this]
    {
        try
        {
            IesiriDB->CheckNirStoc();
        }
        catch (const EAbort &)
        {
            return false;
        }
        return true;
    };
    pozitie({{"A", 4}, {"B", 5}});
    EXPECT_FALSE(trece()) << "4 + 5 of 10";
    EXPECT_TRUE(Mesaje.back().startsWith("Neconcordanta intre cantitate de pe Nir si descrierea pe serii##("));
    T()->NetCancel();
    pozitie({{"A", 4}, {"B", 6}});
    Mesaje.clear();
    EXPECT_TRUE(trece()) << "4 + 6 of 10" << (Mesaje.empty() ? std::string() : Mesaje.back().toStdString());
    T()->NetCancel();
    // Uniqueness is checked only from here on. In the next two refusals the quantities add up to
    // 10, so the sum rule is met and only the repeated serial can be the cause.
    IesiriDB->ValidareSerieUnica = true;
    pozitie({{"A", 4}, {"A", 6}});
    EXPECT_FALSE(trece()) << "the same serial twice";
    EXPECT_EQ(Mesaje.back(), "Seria A a mai fost introdusa in stoc pentru articolul " + GetDenObiectEXT(1));
    T()->NetCancel();
    pozitie({{"S-1", 10}});
    EXPECT_FALSE(trece()) << "received by another output document";
    T()->NetCancel();
    // The same rows that were refused for type 19 pass for type 23. The tag and the flag are both
    // set back, since both belong to the module and not to the document.
    IesiriDB->SetTag(23);
    pozitie({{"A", 4}, {"A", 6}});
    EXPECT_TRUE(trece()) << "a delivery to a subunit is exempt";
    IesiriDB->SetTag(19);
    T()->NetCancel();
    IesiriDB->ValidareSerieUnica = false;
}

// The markup is the sale value over the purchase value, compared with a minimum of 10 %.
TEST_F(IesiriVerif, TheDocumentsMarkupIsComparedWithTheMinimumToAHundredth)
{
    Constant(9330, "MesajAdaosDoc", "1");
    Constant(9331, "AdaosMinDoc", "10");
    Holder();
    Modul(19);
    FacturaBuna(IesiriDB);
    T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
    // Against a purchase of 100, a sale of 109.995 gives 9.995 %, which is 0.005 short and passes;
    // 109.98 gives 9.98 %, which is 0.02 short and does not. The same 9.98 % is only reported with
    // MesajAdaosDoc 1 and refused with 2.
    struct
    {
        const char *caz;
        double vanzare;
        const char *mesaj;
        bool trece, warned;
    } cazuri[] = {
        {"9.995 %", 109.995, "1", true, false},
        {"9.98 % warned", 109.98, "1", true, true},
        {"9.98 % refused", 109.98, "2", false, true},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        SetConstant(9330, "MesajAdaosDoc", c.mesaj);
        // The two values are set directly on the module, so the lines of the invoice play no part
        // and the percentage can be placed exactly at the edge.
        IesiriDB->ValoareVanzare = c.vanzare;
        IesiriDB->ValoareAchizitie = 100;
        Mesaje.clear();
        EXPECT_EQ(IesiriDB->CheckAdaosMinDoc(), c.trece);
        EXPECT_EQ(Are("`` Adaosul la nivel de document este mai mic de 10 %"), c.warned);
    }
    T()->NetCancel();
}

// The invoice is older than both documents it settles, the order of 18 January and the delivery
// note of the 20th. DefazajAvizOut 1 excuses this for the delivery note only.
TEST_F(IesiriVerif, AnInvoiceCannotPrecedeTheOrdersItSettlesWhateverItsDeliveryNotes)
{
    Constant(9340, "DefazajAvizOut", "1");
    Holder();
    Doc(9700, 20, 1, 0, "2024-01-20");
    Linie1(97001, 9700, 1);
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat, datadoc) VALUES (9701, 18, 1, '2024-01-18')");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (97011, 9701, 1)");
    Modul(19);
    FacturaBuna(IesiriDB);
    Leg("CODLINIEAVIZ", 97001, 1);
    EXPECT_TRUE(IesiriDB->CheckIesLink()) << "dated before its delivery note, allowed";
    // The same link is refused once the constant is 0, so the pass before it came from the
    // constant and not from the dates. It goes back to 1 before the order is linked, so that the
    // refusal there can only come from the order.
    SetConstant(9340, "DefazajAvizOut", "0");
    EXPECT_FALSE(IesiriDB->CheckIesLink());
    SetConstant(9340, "DefazajAvizOut", "1");
    // The second link is added to the first on the same line. Being allowed to precede its
    // delivery note does not help the invoice here.
    Leg("CODLINIECOMANDA", 97011, 1);
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->CheckIesLink()) << "never before an order";
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.back(), "Data facturii nu poate fi mai mica decat data comenzilor stinse !");
    T()->NetCancel();
}

// The offers are entered per piece and the price is asked for a box of 6, so the result is the
// offer's price times the parity.
TEST_F(IesiriVerif, APartnersOfferWinsOverAGeneralOne)
{
    Holder();
    Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (9801, 1, 'bax', 6)");
    // Three offers compete: a general one without a partner at 2, one for partner 7001 at 1.5, and
    // one for the same partner at 1 that starts in February. On 15 January the last must be
    // ignored; if it were taken the box would cost 6 instead of 9.
    Exec("INSERT INTO oferta (codoferta, tipdoc, moneda, operat, anulat, blocat, datastart, dataend, subunitatea, "
         "partener) VALUES (9802, 50, 0, 1, 0, 0, '2024-01-01', '2024-01-31', 1793, NULL), (9803, 50, 0, 1, 0, 0, "
         "'2024-01-01', '2024-01-31', 1793, 7001), (9804, 50, 0, 1, 0, 0, '2024-02-01', '2024-02-28', 1793, 7001)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, umsec) VALUES (98021, 9802, 1, 2, 9801), "
         "(98031, 9803, 1, 1.5, 9801), (98041, 9804, 1, 1, 9801)");
    const TDateTime zi = EncodeDate(2024, 1, 15);
    EXPECT_DOUBLE_EQ(GetPretOferta(1, 9801, 0, 7001, 1793, zi), 9) << "the partner's 1.5 per piece, 6 a box";
    // The fallback is the general offer, 2 x 6 = 12. When no offer fits, as with currency 5 below,
    // the result is 0, so a caller has to read 0 as "no offer" and not as a price.
    EXPECT_DOUBLE_EQ(GetPretOferta(1, 9801, 0, 7777, 1793, zi), 12) << "another partner gets the general offer";
    EXPECT_DOUBLE_EQ(GetPretOferta(1, 9801, 5, 7001, 1793, zi), 0) << "no offer in that currency";
}
// A line marked as holding its discount to the firm's maximum is refused above it, whatever the sign; other lines,
// and a firm without a maximum, are not judged.
TEST_F(IesiriVerif, ALimitedDiscountAboveTheFirmsMaximumIsRefused)
{
    Constant(9370, "ProcDiscMaxIes", "10");
    Holder();
    Modul(19);
    const String depasire = "``Depasire procent maxim discount permis   \r\rPaine 500g";
    // The size of the percentage is compared without its sign, so -15 and 15 both exceed 10, while
    // -10 is exactly at the maximum and passes. The last two cases keep the -15 and take away one
    // condition each: the mark on the line, then the maximum itself, where 0 means that there is
    // none.
    struct
    {
        const char *caz, *maxim;
        int limitat;
        double disc;
        bool trece;
    } cazuri[] = {
        {"limited, above the maximum", "10", 1, -15, false},
        {"limited, a surcharge above the maximum", "10", 1, 15, false},
        {"limited, at the maximum", "10", 1, -10, true},
        {"not limited", "10", 0, -15, true},
        {"no maximum", "0", 1, -15, true},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        SetConstant(9370, "ProcDiscMaxIes", c.maxim);
        FacturaBuna(IesiriDB);
        TDataSet *l = IesiriDB->Iesiri1;
        l->Edit();
        l->Fields(fIESIRI1_Denobiect)->SetAsString("Paine 500g");
        l->FieldByName("DISCLIMITAT")->SetAsInteger(c.limitat);
        l->Fields(fIESIRI1_Procdisc)->SetAsFloat(c.disc);
        l->Post();
        Mesaje.clear();
        EXPECT_EQ(IesiriDB->CheckIesiri1(), c.trece);
        // An empty text stands for "no message expected", so a case that passes also proves that
        // it passed without a warning.
        PrimulMesaj(c.trece ? String() : depasire);
        T()->NetCancel();
    }
}

// A consumption note that keeps its special-unit quantity by hand (a unit without a computing relation) must find
// the same quantity in its deliveries when the firm keeps it on documents.
TEST_F(IesiriVerif, AConsumptionNotesSpecialUnitQuantityMustBeItsDeliveries)
{
    Constant(9371, "UmSpecPeDoc", "1");
    Holder();
    Carnet(1924, "BC", {24});
    Modul(24);
    const String neconcordanta = "Neconcordanta cantitate in UMspec dintre document si livrari \r\rFaina";
    // The first two cases show the rule: 4 on the line against 4 or 3 delivered. 3.9995 is half a
    // thousandth away and counts as equal. The cases after it keep 3 against 4 and each remove one
    // condition: the constant, the special unit, the missing relation, the quantity on the line.
    // The rule applies only when all of them hold.
    struct
    {
        const char *caz, *constanta;
        int64_t um1, relatie;
        double linie, livrat;
        bool trece;
    } cazuri[] = {
        {"the deliveries hold the line's quantity", "1", 101, 0, 4, 4, true},
        {"the deliveries hold less", "1", 101, 0, 4, 3, false},
        {"a thousandth apart", "1", 101, 0, 4, 3.9995, true},
        {"the firm does not keep it on documents", "0", 101, 0, 4, 3, true},
        {"no special unit", "1", 0, 0, 4, 3, true},
        {"a unit computed by its relation", "1", 101, 1, 4, 3, true},
        {"no special-unit quantity on the line", "1", 101, 0, 0, 3, true},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        SetConstant(9371, "UmSpecPeDoc", c.constanta);
        FacturaBuna(IesiriDB);
        TDataSet *l = IesiriDB->Iesiri1;
        l->Edit();
        l->Fields(fIESIRI1_Denobiect)->SetAsString("Faina");
        l->Fields(fIESIRI1_Um1)->SetAsLargeInt(c.um1);
        l->Fields(fIESIRI1_Relatieum1)->SetAsLargeInt(c.relatie);
        l->Fields(fIESIRI1_Cantum1)->SetAsFloat(c.linie);
        l->Post();
        // the line's deliveries in two totals
        for (double parte : {c.livrat / 2, c.livrat / 2})
        {
            // The delivered quantity is split into two equal rows, for instance 2 and 2 for a line
            // of 4. A check that looked at one row instead of their sum would refuse the first
            // case.
            TQlvDBDetailTable *t = IesiriDB->LivrTot;
            t->Append();
            // This code ties the totals to the line; without it they would belong to no line and
            // the sum would be 0.
            t->Fields(fLIVRTOT_CodIesInt1)->SetAsLargeInt(l->Fields(fIESIRI1_Codies1)->AsLargeInt());
            t->Fields(fLIVRTOT_CantUM1)->SetAsFloat(parte);
            t->Post();
        }
        Mesaje.clear();
        EXPECT_EQ(IesiriDB->CheckIesiri1(), c.trece);
        PrimulMesaj(c.trece ? String() : neconcordanta);
        T()->NetCancel();
    }
}

// Each case starts from a line that passes and then breaks one thing, so the first message names
// the rule that was broken.
TEST_F(IesiriVerif, LineRulesRefuseTheLineThatBreaksThem)
{
    Constant(9350, "FactOnlyServ", "0");
    Constant(9351, "DiscDoarNegativ", "0");
    Holder();
    Modul(19);
    // Wraps a change of fields in the steps a data set needs: go to the line, edit, change, post.
    // Each case then only states what it breaks.
    auto linie = [](std::function<void(TDataSet *)> f)
    {
        return [f](TIesiriDB *m)
        {
            m->Iesiri1->First();
            m->Iesiri1->Edit();
            f(m->Iesiri1);
            m->Iesiri1->Post();
        };
    };
    struct
    {
        const char *caz, *mesaj;
        // A case may change the document, a constant or the stored master data, so it gets the
        // module and captures the fixture where it needs SQL.
        std::function<void(TIesiriDB *)> strica;
    } cazuri[] = {
        {"no article", "ai linii pe document la care nu ai selectat articolul !",
         linie([](TDataSet *l) { l->Fields(fIESIRI1_Codobiect)->SetAsInteger(0); })},
        {"no quantity", "ai linii pe document la care nu ai introdus cantitatea ##( Paine 500g )",
         linie([](TDataSet *l) { l->Fields(fIESIRI1_Cant)->SetAsFloat(0); })},
        {"a discount line without account", "Nu ai introdus cont discount / majorare la CLIENT !",
         linie([](TDataSet *l) { l->Fields(fIESIRI1_Tiplinie)->SetAsString("G"); })},
        {"a guarantee at a positive price", "Liniile corespunzatoare garantiilor trebuie inregistrate cu pret negativ",
         linie([](TDataSet *l) { l->Fields(fIESIRI1_Tiplinie)->SetAsString("R"); })},
        {"a negative advance", "``Nu poti introduce avans negativ.\r\rO astfel de tranzactie se inregistreaza prin "
                               "stornare avans.",
         linie(
             [](TDataSet *l)
             {
                 l->Fields(fIESIRI1_Tiplinie)->SetAsString("V");
                 l->Fields(fIESIRI1_Valoare)->SetAsFloat(-10);
             })},
        {"a blocked article", "Articol blocat ! ## (Paine 500g)",
         [this](TIesiriDB *) { Exec("UPDATE nartobj SET blocat = 1 WHERE codobiect = 1"); }},
        {"an article the location may not buy", "Partenerul nu are dreptul sa cumpere acest articol !\r\rPaine 500g",
         [this](TIesiriDB *)
         {
             // The location gets a type whose list allows only article 2, so article 1 on the line
             // is no longer one it may buy. The rule comes from stored data, and the line itself
             // is not touched.
             Exec("INSERT INTO ntipsedii1 (codtipsediu1, codtipsediu, codclasa, codobiect) VALUES (9360, 9360, -1, 2)");
             Exec("UPDATE nagenda SET codtipsediu = 9360 WHERE codagenda = 7002");
         }},
        {"a positive discount", "Reducerile comerciale trebuie sa fie in procente negative",
         [this, linie](TIesiriDB *m)
         {
             // A positive discount is refused only while this constant is 1. It is switched on
             // inside the case, because the unchanged line and the other cases are to be judged
             // without it.
             SetConstant(9351, "DiscDoarNegativ", "1");
             linie([](TDataSet *l) { l->Fields(fIESIRI1_Procdisc)->SetAsFloat(5); })(m);
         }},
        {"services only", "Nu poti factura doar servicii !``",
         [this, linie](TIesiriDB *m)
         {
             SetConstant(9350, "FactOnlyServ", "2");
             linie([](TDataSet *l) { l->Fields(fIESIRI1_Tiplinie)->SetAsString("S"); })(m);
         }},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        FacturaBuna(IesiriDB);
        IesiriDB->Iesiri1->Edit();
        IesiriDB->Iesiri1->Fields(fIESIRI1_Denobiect)->SetAsString("Paine 500g");
        IesiriDB->Iesiri1->Post();
        Mesaje.clear();
        // Without this check a refusal below could come from the invoice being wrong from the
        // start. The messages are cleared afterwards, so front() is the first one caused by the
        // change.
        EXPECT_TRUE(IesiriDB->CheckIesiri1()) << "the good line passes";
        Mesaje.clear();
        c.strica(IesiriDB);
        EXPECT_FALSE(IesiriDB->CheckIesiri1());
        ASSERT_FALSE(Mesaje.empty());
        EXPECT_EQ(Mesaje.front(), c.mesaj);
        T()->NetCancel();
        // Cancelling the document does not undo what a case wrote to the database. The article,
        // the location and both constants are used by all the cases, so they are put back after
        // each one, whichever case it was.
        Exec("UPDATE nartobj SET blocat = 0 WHERE codobiect = 1");
        Exec("UPDATE nagenda SET codtipsediu = NULL WHERE codagenda = 7002 AND codtipsediu = 9360");
        Exec("DELETE FROM ntipsedii1 WHERE codtipsediu1 = 9360");
        SetConstant(9350, "FactOnlyServ", "0");
        SetConstant(9351, "DiscDoarNegativ", "0");
    }
}
// The window's settings, the correlated units and the registered price, each case breaking one condition of a
// line that passes.
TEST_F(IesiriVerif, TheWindowsSettingsCorrelatedUnitsAndRegisteredPriceJudgeTheLines)
{
    Constant(9352, "WarnDiscPart", "0");
    Constant(9353, "VanzUMAltUMSec", "2");
    Holder();
    Modul(19);
    // Stands in for the edit window. The module asks it for its settings through SetariValidare,
    // so a case can change S and the next check works with the new values.
    struct TForma : iesiritests::TFormaTest
    {
        TSetari S;
        TSetari SetariValidare() const override { return S; }
    } forma;
    using F = std::function<void(TIesiriDB *, TForma &)>;
    auto linie = [](std::function<void(TDataSet *)> f)
    {
        return [f](TIesiriDB *m, TForma &)
        {
            m->Iesiri1->First();
            m->Iesiri1->Edit();
            f(m->Iesiri1);
            m->Iesiri1->Post();
        };
    };
    auto setari = [](std::function<void(IIesiriEditForm::TSetari &)> f)
    { return [f](TIesiriDB *, TForma &fm) { f(fm.S); }; };
    // Sets the partner's discount and the column it belongs in, then what the line really has:
    // column 1 is Addim and column 2 is Procdisc. With a discount of 5 in column 1, an Addim of -5
    // is accepted, so the sign does not matter. In column 2 the same 5 in Addim does not count,
    // but in Procdisc it does.
    auto discount = [this, setari](const char *Warn, double Disc, int64_t Col, double Addim, double Procdisc) -> F
    {
        return [=, this](TIesiriDB *m, TForma &fm)
        {
            SetConstant(9352, "WarnDiscPart", Warn);
            setari([=](IIesiriEditForm::TSetari &s) { s.DiscountPart = Disc, s.ColDiscPart = Col; })(m, fm);
            m->Iesiri1->First();
            m->Iesiri1->Edit();
            m->Iesiri1->Fields(fIESIRI1_Addim)->SetAsFloat(Addim);
            m->Iesiri1->Fields(fIESIRI1_Procdisc)->SetAsFloat(Procdisc);
            m->Iesiri1->Post();
        };
    };
    // The three numbers cover the ways a currency invoice can be filled in. Currency 2 without a
    // rate or a price is refused; with the rate 4.9 but no price the message comes and the line
    // passes; with the price entered no rate is needed. A rate without a currency is refused even
    // when the price is there.
    auto conversie = [](int Moneda, double Curs, double PretValuta) -> F
    {
        return [=](TIesiriDB *m, TForma &fm)
        {
            fm.S.FactInValuta = true;
            m->IesTable->Fields(fIESIRI_Monedatransf)->SetAsInteger(Moneda);
            m->IesTable->Fields(fIESIRI_Curstransf)->SetAsFloat(Curs);
            m->Iesiri1->First();
            m->Iesiri1->Edit();
            m->Iesiri1->FieldByName("PRETVALUTA")->SetAsFloat(PretValuta);
            m->Iesiri1->Post();
        };
    };
    // Adds a delivery total for the line with the given registered price. The line sells at 50, so
    // 50.2 is 0.2 away and is reported, and 50.05 is 0.05 away and is not. WarnPuVanzPuInreg is 1,
    // so the difference only gives a warning.
    auto pretInreg = [](double Pret) -> F
    {
        return [=](TIesiriDB *m, TForma &)
        {
            m->WarnPuVanzPuInreg = 1;
            m->Iesiri1->First();
            TQlvDBDetailTable *t = m->LivrTot;
            t->Append();
            t->FieldByName("CodIesInt1")->SetAsLargeInt(m->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt());
            t->FieldByName("Cant")->SetAsFloat(2);
            t->FieldByName("PretInreg")->SetAsFloat(Pret);
            t->FieldByName("DIFPRET")->SetAsInteger(1);
            t->Post();
        };
    };
    const String fixDisc = "Nu ai aplicat discontul fix la nivel de partener ##Paine 500g";
    const char *comandate = "``Clientul are voie sa cumpere doar articole comandate";
    const char *netransformate = "Sunt preturi pe document pe care nu le-ai transformat in lei";
    // The correlated cases start from 2 units at 50, a value of 100. In another unit 4 x 25 is
    // also 100 and passes, but in the line's own unit the quantity must be 2 as well, so the same
    // figures are refused. A price of 50.005 gives 100.01, a whole hundredth apart, and is
    // refused; 50.004 gives 100.008 and passes.
    struct
    {
        const char *caz;
        bool trece;
        String mesaj; // the first message, none when empty
        F strica;
    } cazuri[] = {
        {"positive quantities forbidden", false, "Nu ai voie sa introduci cantitati pozitive\r\rPaine 500g",
         setari([](IIesiriEditForm::TSetari &s) { s.PlusNotAllowed = true; })},
        {"positive quantities from a cash register", true, "",
         [](TIesiriDB *m, TForma &fm)
         {
             // Positive quantities are still forbidden by the window. The mark that the document
             // comes from a cash register lifts the rule, and the quantity stays as it was.
             fm.S.PlusNotAllowed = true;
             m->IesTable->Fields(fIESIRI_Dincasa)->SetAsInteger(1);
         }},
        {"partner discount missing, refusing", false, fixDisc, discount("2", 5, 1, 0, 0)},
        {"partner discount missing, warning", true, fixDisc, discount("1", 5, 1, 0, 0)},
        {"partner discount applied with its sign", true, "", discount("2", 5, 1, -5, 0)},
        {"partner discount in the other column", false, fixDisc, discount("2", 5, 2, 5, 0)},
        {"partner discount in its second column", true, "", discount("2", 5, 2, 0, 5)},
        {"partner discount not checked", true, "", discount("0", 5, 1, 0, 0)},
        {"ordered articles only", false, comandate, setari([](IIesiriEditForm::TSetari &s) { s.IesFaraCmd = 1; })},
        {"ordered articles for a partner buying with orders", false, comandate,
         setari([](IIesiriEditForm::TSetari &s) { s.IesFaraCmd = 3, s.PartIesCuComanda = 1; })},
        {"ordered articles, the partner buys without orders", true, "",
         setari([](IIesiriEditForm::TSetari &s) { s.IesFaraCmd = 3; })},
        {"ordered articles, the line comes from an order", true, "",
         [linie](TIesiriDB *m, TForma &fm)
         {
             // IesFaraCmd 1 demands ordered articles from everybody, while 3 does so only from a
             // partner marked as buying with orders. A line that names its order in Nrdoclink
             // satisfies the rule.
             fm.S.IesFaraCmd = 1;
             linie([](TDataSet *l) { l->Fields(fIESIRI1_Nrdoclink)->SetAsString("cc 12"); })(m, fm);
         }},
        {"currency prices without conversion rate", false, netransformate, conversie(2, 0, 0)},
        {"currency prices with a conversion rate", true, netransformate, conversie(2, 4.9, 0)},
        {"currency prices all entered", true, "", conversie(2, 0, 10)},
        {"a conversion rate without currency", false, "Introdu moneda transformare", conversie(0, 4.9, 10)},
        {"conversion off in the window", true, "",
         [conversie](TIesiriDB *m, TForma &fm)
         {
             conversie(2, 0, 0)(m, fm);
             fm.S.FactInValuta = false;
         }},
        {"no correlated quantity", false, "Introdu cantitate##(CantCorelat) #(Paine 500g)",
         linie([](TDataSet *l) { l->FieldByName("CANTCORELAT")->SetAsFloat(0); })},
        {"no correlated unit", false, "Alege unitatea de masura##(CantCorelat) ##(Paine 500g)",
         linie([](TDataSet *l) { l->FieldByName("UMCORELAT")->SetAsLargeInt(0); })},
        {"the line's own unit with another quantity", false, "Cantitati necorelate.##(Paine 500g)",
         linie(
             [](TDataSet *l)
             {
                 l->FieldByName("CANTCORELAT")->SetAsFloat(4);
                 l->FieldByName("PUCORELAT")->SetAsFloat(25);
             })},
        {"another unit, equal values", true, "",
         linie(
             [](TDataSet *l)
             {
                 l->FieldByName("UMCORELAT")->SetAsLargeInt(2);
                 l->FieldByName("CANTCORELAT")->SetAsFloat(4);
                 l->FieldByName("PUCORELAT")->SetAsFloat(25);
             })},
        {"values a hundredth apart", false, "Preturi necorelate.##(Paine 500g)",
         linie([](TDataSet *l) { l->FieldByName("PUCORELAT")->SetAsFloat(50.005); })},
        {"values less than a hundredth apart", true, "",
         linie([](TDataSet *l) { l->FieldByName("PUCORELAT")->SetAsFloat(50.004); })},
        {"registered price a fifth off", true, "Pretul de vanzare difera de pretul de inregistrare ##Paine 500g",
         pretInreg(50.2)},
        {"registered price a twentieth off", true, "", pretInreg(50.05)},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        // The settings, the price warning and the discount constant live outside the document, so
        // cancelling it does not reset them. Starting each case from defaults keeps one case from
        // deciding the next.
        forma = TForma{};
        IesiriDB->IesiriEditForm = &forma;
        IesiriDB->WarnPuVanzPuInreg = 0;
        SetConstant(9352, "WarnDiscPart", "0");
        FacturaBuna(IesiriDB);
        TDataSet *l = IesiriDB->Iesiri1;
        l->Edit();
        l->Fields(fIESIRI1_Denobiect)->SetAsString("Paine 500g");
        // The base line has the same unit, 1, on both sides with equal quantities and prices. It
        // meets the correlation rules, which are on for the whole test through VanzUMAltUMSec 2.
        l->Fields(fIESIRI1_Umsec)->SetAsLargeInt(1);
        l->FieldByName("UMCORELAT")->SetAsLargeInt(1);
        l->FieldByName("CANTCORELAT")->SetAsFloat(2);
        l->FieldByName("PUCORELAT")->SetAsFloat(50);
        l->Post();
        Mesaje.clear();
        EXPECT_TRUE(IesiriDB->CheckIesiri1()) << "the good line passes";
        PrimulMesaj(String());
        Mesaje.clear();
        c.strica(IesiriDB, forma);
        EXPECT_EQ(IesiriDB->CheckIesiri1(), c.trece);
        PrimulMesaj(c.mesaj);
        T()->NetCancel();
    }
    // The form is a local object of this test while the module keeps only a pointer to it. The
    // pointer must be cleared before the form goes out of scope, or a later check would ask a
    // destroyed object for its settings.
    IesiriDB->IesiriEditForm = nullptr;
}

// A document that does not act on stock keeps no correlation: the line's correlated quantity, price and VAT and the
// header's totals are emptied, and nothing is refused.
TEST_F(IesiriVerif, ANonOperatedDocumentLosesItsCorrelatedValues)
{
    Constant(9353, "VanzUMAltUMSec", "2");
    Holder();
    Modul(19);
    FacturaBuna(IesiriDB);
    // Operat 0 is what changes the treatment. The correlated values entered below, 3 at 1 in
    // another unit, do not match the value of the line, and in an operated document that is a
    // reason to refuse it.
    T()->Fields(fIESIRI_Operat)->SetAsInteger(0);
    TDataSet *l = IesiriDB->Iesiri1;
    l->Edit();
    l->Fields(fIESIRI1_Tva)->SetAsFloat(19);
    l->FieldByName("UMCORELAT")->SetAsLargeInt(2);
    l->FieldByName("CANTCORELAT")->SetAsFloat(3);
    l->FieldByName("PUCORELAT")->SetAsFloat(1);
    l->Post();
    EXPECT_TRUE(IesiriDB->CheckIesiri1());
    // The check goes through the lines and may leave the table on another row, so the line is
    // looked up again before its fields are read.
    l->First();
    EXPECT_EQ(l->FieldByName("CANTCORELAT")->AsFloat(), 0);
    // The line's own price and VAT are emptied too, not only the correlated fields, and this is
    // why the header's value and VAT end at 0. Calling the check on such a document loses what was
    // entered.
    EXPECT_EQ(l->Fields(fIESIRI1_Pu)->AsFloat(), 0);
    EXPECT_EQ(l->Fields(fIESIRI1_Tva)->AsFloat(), 0);
    EXPECT_EQ(T()->Fields(fIESIRI_Valdoc)->AsFloat(), 0);
    EXPECT_EQ(T()->Fields(fIESIRI_Tvadoc)->AsFloat(), 0);
    T()->NetCancel();
}
// The same header field, Valmonetar, is judged by document type: a cash sale needs it spread over
// VAT rates, an invoice needs an account for it.
TEST_F(IesiriVerif, ACashSaleSpreadsItsDiscountOverVATRatesAndAHeaderDiscountNeedsItsAccount)
{
    Holder();
    Carnet(1916, "BC", {16, 24});
    Modul(16);
    T()->NetAppend();
    T()->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 15));
    // A total discount of 5 is entered with no row in DiscMonetar. The amount itself is not wrong;
    // what is missing is its division by rate.
    T()->Fields(fIESIRI_Valmonetar)->SetAsFloat(5);
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->CheckMaster()) << "a discount not spread over the rates";
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.back(), "Discountul total trebuie repartizat pe cote de TVA!");
    TQlvDBDetailTable *d = IesiriDB->DiscMonetar;
    d->Append();
    // The row holds 4, not the 5 of the header, on purpose. The check does not compare the two but
    // writes the sum of the rows into the header, so 5 becomes 4 and the VAT becomes 0.76.
    d->FieldByName("Discount")->SetAsFloat(4);
    d->FieldByName("TVADiscount")->SetAsFloat(0.76);
    d->Post();
    EXPECT_TRUE(IesiriDB->CheckMaster());
    EXPECT_DOUBLE_EQ(T()->Fields(fIESIRI_Valmonetar)->AsFloat(), 4) << "the rates' sums overwrite the header";
    EXPECT_DOUBLE_EQ(T()->Fields(fIESIRI_Tvamonetar)->AsFloat(), 0.76);
    T()->NetCancel();

    IesiriDB->SetTag(19);
    FacturaBuna(IesiriDB);
    T()->Fields(fIESIRI_Valmonetar)->SetAsFloat(5);
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->CheckMaster());
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.back(), "Introdu cont discount");
    // The discount stays at 5 and only the account is added, which is enough for the invoice to
    // pass.
    T()->Fields(fIESIRI_Contdisc)->SetAsInteger(667);
    EXPECT_TRUE(IesiriDB->CheckMaster());
    T()->NetCancel();
}
// DoCorelatie is followed through three situations: correlated units switched off, a correlated
// unit other than the line's, and the line's own unit.
TEST_F(IesiriVerif, TheCorrelatedQuantityAndPriceFollowTheCorrelatedUnit)
{
    Constant(9360, "VanzUMAltUMSec", "0");
    Holder();
    Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (9861, 1, 'bax', 6)");
    // The offer is for partner 7001 in subunit 1793 at 2 per piece. For a box of 6 that gives the
    // price of 12 expected below, and it is the reason why the subunit is set on the invoice.
    Exec("INSERT INTO oferta (codoferta, tipdoc, moneda, operat, anulat, blocat, datastart, dataend, subunitatea, "
         "partener) VALUES (9862, 50, 0, 1, 0, 0, '2024-01-01', '2024-01-31', 1793, 7001)");
    Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, pret, umsec) VALUES (98621, 9862, 1, 2, 9861)");
    Modul(19);
    FacturaBuna(IesiriDB);
    T()->Fields(fIESIRI_Subunitatea)->SetAsInteger(1793);
    TDataSet *l = IesiriDB->Iesiri1;
    // Rewrites the line before each call, since DoCorelatie changes the fields it works on and a
    // second call would otherwise start from the results of the first.
    auto puneLinia = [l](int64_t um, int64_t umCorelat, double cantCorelat, double puCorelat)
    {
        l->Edit();
        l->FieldByName("UMSEC")->SetAsLargeInt(um);
        l->FieldByName("DENUM")->SetAsString("buc");
        l->FieldByName("UMCORELAT")->SetAsLargeInt(umCorelat);
        l->FieldByName("DENUMCORELAT")->SetAsString(umCorelat == 9861 ? "bax" : "");
        l->FieldByName("CANTCORELAT")->SetAsFloat(cantCorelat);
        l->FieldByName("PUCORELAT")->SetAsFloat(puCorelat);
        l->Post();
    };
    // The flag is passed by reference and is the caller's own. It starts as false and must be
    // false again afterwards, or the caller would go on skipping its work.
    bool skip = false;
    puneLinia(1, 9861, 3, 7);
    DoCorelatie(skip, 19, T(), l, IesiriDB->LivrTot, IesiriDB->Livr1, true, true);
    EXPECT_TRUE(l->FieldByName("UMCORELAT")->IsNull() || l->FieldByName("UMCORELAT")->AsInteger() == 0)
        << "correlated units off clear the correlation";
    EXPECT_EQ(l->FieldByName("CANTCORELAT")->AsFloat(), 0);
    EXPECT_EQ(l->FieldByName("PUCORELAT")->AsFloat(), 0);
    EXPECT_FALSE(skip) << "the caller's flag is given back";

    SetConstant(9360, "VanzUMAltUMSec", "2");
    // the constants object reads the kind of units when it is made
    Holder();
    puneLinia(1, 9861, 3, 7);
    // The 3 and 7 that were entered are both replaced. The quantity comes from the deliveries, and
    // there are none, so it becomes 0; the price comes from the offer, 2 x 6 = 12.
    DoCorelatie(skip, 19, T(), l, IesiriDB->LivrTot, IesiriDB->Livr1, true, true);
    EXPECT_EQ(l->FieldByName("CANTCORELAT")->AsFloat(), 0) << "no deliveries, no correlated quantity";
    EXPECT_DOUBLE_EQ(l->FieldByName("PUCORELAT")->AsFloat(), 12) << "the partner's offer for a box";

    // the line's own unit: the quantity follows; the price is aligned only with equal quantities
    puneLinia(1, 1, 2, 40);
    // With unit 1 on both sides the correlated quantity is 2, the same as the line's. Since the
    // quantities agree, the price is aligned as well, and it goes from the correlated field into
    // the line: PU becomes 40.
    DoCorelatie(skip, 19, T(), l, IesiriDB->LivrTot, IesiriDB->Livr1, true, true);
    EXPECT_EQ(l->FieldByName("CANTCORELAT")->AsFloat(), 2);
    EXPECT_DOUBLE_EQ(l->FieldByName("PU")->AsFloat(), 40) << "the correlated price taken into the line";
    T()->NetCancel();
}
TEST_F(IesiriVerif, TheDocumentsOwnStockPositionsCoverTheirDeliveriesAndUnusedOnesGo)
{
    Holder();
    Modul(19);
    FacturaBuna(IesiriDB);
    TQlvDBDetailTable *n = IesiriDB->NIRSTOC, *r = IesiriDB->NIR;
    // Adds a position to the document itself, and its reception first when that one is not there
    // yet; without the Locate, two positions of one reception would give it two rows. Negative
    // codes stand for rows made in this session and not yet saved, positive ones for rows that are
    // stored.
    auto pozitie = [&](int64_t poz, int64_t nir, double cant, int serie = 0)
    {
        if (!r->Locate("CODNIR", Variant(static_cast<long long>(nir)), {}))
        {
            r->Append();
            r->Fields(fNIR_CodNir)->SetAsLargeInt(nir);
            r->Post();
        }
        n->Append();
        n->Fields(fNIRSTOC_CodNirStoc)->SetAsLargeInt(poz);
        n->Fields(fNIRSTOC_CodNir)->SetAsLargeInt(nir);
        n->Fields(fNIRSTOC_CodObiect)->SetAsInteger(1);
        n->Fields(fNIRSTOC_CantNir)->SetAsFloat(cant);
        n->Fields(fNIRSTOC_Paritate)->SetAsFloat(1);
        n->Fields(fNIRSTOC_TipSerie)->SetAsInteger(serie);
        n->Post();
    };
    // a saved position of 5 this document made, 6 delivered from it
    Stoc(9960, 5);
    // The position exists both as stored stock and as a row of this document, each with 5 units.
    // Delivering 6 is refused and 5 passes, so the two are taken as the same goods; added together
    // they would make 10 and cover the 6.
    pozitie(9960, 9960, 5);
    Livrare(9960, 6);
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareStocNegativ());
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_TRUE(Mesaje.back().startsWith("Atentie, Stoc negativ la articolul  ##"));
    IesiriDB->Livr1->Edit();
    IesiriDB->Livr1->Fields(fLIVR1_Cant)->SetAsFloat(5);
    IesiriDB->Livr1->Post();
    EXPECT_TRUE(IesiriDB->ValidareStocNegativ()) << "5 of 5";
    // a serial-managed position without serial rows
    pozitie(-2, -20, 1, 1);
    // One unit is delivered from a position of one, so the quantity is right and only the missing
    // serial can be the reason for the refusal.
    Livrare(-2, 1);
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareStocNegativ());
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_TRUE(Mesaje.back().startsWith("Nu ai selectat seria la articolul  ##"));
    // made in this session and used by no delivery: it goes with its reception; one still used stays
    pozitie(-3, -30, 1);
    // Position -3 has no delivery and goes together with its reception -30. Position -2 was
    // delivered from above and stays with its reception -20. Both kinds must be present at the
    // call to show that only unused rows are removed.
    IesiriDB->CheckIncoerenteIesiriInRosu();
    EXPECT_FALSE(n->Locate("CODNIRSTOC", Variant(-3LL), {}));
    EXPECT_FALSE(r->Locate("CODNIR", Variant(-30LL), {}));
    EXPECT_TRUE(n->Locate("CODNIRSTOC", Variant(-2LL), {}));
    EXPECT_TRUE(r->Locate("CODNIR", Variant(-20LL), {}));
    T()->NetCancel();
}
TEST_F(IesiriVerif, AnAgentSellingBelowTheListPriceNeedsAnApproval)
{
    Holder();
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (9971, 'Agenti', 0)");
    // The agent's rights come from the person's row of the logged-on user, and codcatpret gives
    // the price list he is held to.
    Exec("UPDATE npers SET agent = 1, codcatpret = 9971 WHERE logonname = '1'");
    // The article has two prices: 60 in the agent's list 9971 and 70 in list 1, which becomes the
    // default one. A price between the two shows which list is used.
    Exec("INSERT INTO pretm (codpretm, codobiect, codcatpret, moneda, lei, subunitatea, pret) VALUES (9972, 1, 9971, 0, "
         "60, 1793, 60), (9973, 1, 1, 0, 70, 1793, 70)");
    // the article's default price of the subunit is in lei
    Exec("UPDATE pretm SET implicit = 1 WHERE codpretm = 9973");
    Modul(19);
    // The price on the line is turned into lei before it is compared with 60. 50 is below and
    // needs an approver; 60 is not below. In currency 2 at a rate of 5, 11 makes 55 and is below,
    // 13 makes 65 and passes, although 65 is under the default price of 70. The agent's own list
    // is therefore the measure.
    struct
    {
        const char *caz;
        int moneda;
        double curs, pu;
        int64_t aprobator;
        bool trece, intrebat;
    } cazuri[] = {
        {"below, nobody may approve", 0, 0, 50, 0, false, true},
        {"below, approved", 0, 0, 50, 77, true, true},
        {"at the list price", 0, 0, 60, 0, true, false},
        {"in a currency below after the rate", 2, 5, 11, 0, false, true},
        {"in a currency above after the rate", 2, 5, 13, 0, true, false},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        FacturaBuna(IesiriDB);
        T()->Fields(fIESIRI_Subunitatea)->SetAsInteger(1793);
        T()->Fields(fIESIRI_Moneda)->SetAsInteger(c.moneda);
        T()->Fields(fIESIRI_Curs)->SetAsFloat(c.curs);
        IesiriDB->Iesiri1->Edit();
        IesiriDB->Iesiri1->Fields(fIESIRI1_Pu)->SetAsFloat(c.pu);
        IesiriDB->Iesiri1->Fields(fIESIRI1_Denobiect)->SetAsString("Paine 500g");
        IesiriDB->Iesiri1->Post();
        String lista;
        // The callback records the list of articles it is asked about and answers for the case: 0
        // refuses, another number approves. An empty list afterwards means that it was never
        // called.
        IesiriDB->AprobareCamp = [&](const String &Camp, const String &, const String &, const String &Actiune)
        {
            EXPECT_EQ(Camp, "PRET");
            lista = Actiune;
            return c.aprobator;
        };
        EXPECT_EQ(IesiriDB->CheckAgPreturi(), c.trece);
        EXPECT_EQ(!lista.isEmpty(), c.intrebat);
        if (c.intrebat)
        {
            // The list shows the price as typed on the line, so 11 and not 55 for the currency
            // case, even though the comparison was made in lei.
            EXPECT_EQ(lista, "Paine 500g - " + FormatFloat("0.#####", c.pu) + "\r") << "the unconverted price";
        }
        T()->NetCancel();
    }
    Exec("UPDATE npers SET agent = 0 WHERE logonname = '1'");
    FacturaBuna(IesiriDB);
    // The callback of the loop refers to variables that no longer exist, so it must be replaced
    // before the next check. The new one refuses everything, which means that a pass can only come
    // from the user no longer being an agent.
    IesiriDB->AprobareCamp = [](const String &, const String &, const String &, const String &) { return int64_t(0); };
    EXPECT_TRUE(IesiriDB->CheckAgPreturi()) << "a user who is no agent";
    IesiriDB->AprobareCamp = nullptr;
    T()->NetCancel();
}
// Two rules about what was already settled: a reversal is limited by the line it takes back, and
// an obligation that was partly paid may not turn from one sign to the other.
TEST_F(IesiriVerif, AReversalCannotTakeBackMoreThanTheLineLeftAndSettledObligationsKeepTheirSign)
{
    Holder();
    Doc(9980, 20);
    Linie1(99801, 9980, 10);
    Modul(20);
    // The original line has 10 units, so -10 takes back all of it and passes, while -12 would take
    // back 2 more than were delivered.
    struct
    {
        double cant;
        bool trece;
    } cazuri[] = {{-10, true}, {-12, false}};
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.cant);
        FacturaBuna(IesiriDB);
        T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
        IesiriDB->Iesiri1->Edit();
        IesiriDB->Iesiri1->Fields(fIESIRI1_Cant)->SetAsFloat(c.cant);
        // This code makes the negative line a reversal of a certain line. Without it there would
        // be no original quantity to compare the -12 with.
        IesiriDB->Iesiri1->Fields(fIESIRI1_Codies1storno)->SetAsInteger(99801);
        IesiriDB->Iesiri1->Post();
        Mesaje.clear();
        EXPECT_EQ(IesiriDB->ValidareStornateMaiMult(), c.trece);
        if (!c.trece)
        {
            ASSERT_FALSE(Mesaje.empty());
            EXPECT_EQ(Mesaje.back(),
                      "Exista pe acest aviz linii care storneaza mai mult decat cantitatile de pe avizul initial##Paine "
                      "500g");
        }
        T()->NetCancel();
    }
    // an obligation settled in part keeps its sign; one never settled may change it
    FacturaBuna(IesiriDB);
    // Fills either of the two tables with an obligation of the same code, 99810. That shared code
    // is how the state as loaded and the present state are recognised as the same obligation.
    auto oblig = [](TDataSet *t, double valoare, double rest)
    {
        t->Append();
        t->FieldByName("CODOBLIGPIF")->SetAsInteger(99810);
        t->FieldByName("VALOARE")->SetAsFloat(valoare);
        t->FieldByName("REST")->SetAsFloat(rest);
        t->Post();
    };
    // As loaded, the value and the rest are both 100, so nothing was settled, and turning it into
    // -100 is allowed. The result reads the other way round from the Validare methods: false means
    // there is nothing wrong.
    oblig(IesiriDB->OBLIGPIFINITIAL, 100, 100);
    oblig(IesiriDB->ObligPIF, -100, -100);
    EXPECT_FALSE(IesiriDB->SchimbareSemnObligatiiStinse()) << "never settled";
    IesiriDB->OBLIGPIFINITIAL->Edit();
    // A rest of 40 out of 100 means that 60 were settled. The present row is still -100, so the
    // same change of sign is now reported with true.
    IesiriDB->OBLIGPIFINITIAL->FieldByName("REST")->SetAsFloat(40);
    IesiriDB->OBLIGPIFINITIAL->Post();
    Mesaje.clear();
    EXPECT_TRUE(IesiriDB->SchimbareSemnObligatiiStinse());
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.back(), "La obligatiile de plata/incasare deja stinse nu poti schimba semnul");
    T()->NetCancel();
}
} // namespace
