// The output documents weighed against the database over the sandbox: stock positions that another session has
// reserved, the stock on the document's date, settlements of delivery notes and orders, payment modes of a cash
// sale, lines deleted with what hangs on them, storage units, contracts, serials, markups, the client's credit and
// the correlated price.
#include "documents/outputs/NIesiriDB.h"

#include "tests/documents/outputs/IesiriFixture.h"

FORMS_TEST_ENVIRONMENT;

namespace
{
using iesiritests::IesiriDb;

class IesiriVerif : public IesiriDb
{
protected:
    static String N(double v) { return FloatToStr(v).replace(',', '.'); }
    // A saved output document of a type, operated unless told.
    void Doc(int64_t Cod, int32_t Tip, int Operat = 1, int Anulat = 0, const char *Data = "2024-01-15")
    {
        Exec("INSERT INTO iesiri (codies, tipdoc, operat, anulat, datadoc, an, luna, partener, codlocatie, "
             "subunitatea) VALUES (" +
             IntToStr(Cod) + ", " + IntToStr(Tip) + ", " + IntToStr(Operat) + ", " + IntToStr(Anulat) + ", '" +
             String(Data) + "', 2024, 1, 7001, 7002, 1793)");
    }
    void Linie1(int64_t Cod, int64_t Doc, double Cant, double PU = 10, int64_t Storno = 0)
    {
        Exec("INSERT INTO iesiri1 (codies1, codies, tiplinie, codobiect, cant, pu, paritate, codies1storno, restfact) "
             "VALUES (" +
             IntToStr(Cod) + ", " + IntToStr(Doc) + ", '=', 1, " + N(Cant) + ", " + N(PU) + ", 1, " +
             IntToStr(Storno) + ", " + N(Cant) + ")");
    }
    // A saved delivery of a line from a stock position.
    void Livrat(int64_t Cod, int64_t Doc, int64_t Linie, int64_t Pozitie, double Cant)
    {
        Exec("INSERT INTO livr (codlivr, codies, tiplivr, operat, anulat) VALUES (" + IntToStr(Cod) + ", " +
             IntToStr(Doc) + ", 19, 1, 0)");
        Exec("INSERT INTO livr1 (codlivr1, codlivr, codies1, codnirstoc, cant, paritate) VALUES (" +
             IntToStr(Cod + 1) + ", " + IntToStr(Cod) + ", " + IntToStr(Linie) + ", " + IntToStr(Pozitie) + ", " +
             N(Cant) + ", 1)");
    }
    TIesiriDB *Deschis(int64_t Cod, int32_t Tip)
    {
        EXPECT_TRUE(DeschideIesire(Cod, Tip));
        Raspunsuri(IesiriDB);
        return IesiriDB;
    }
    void Leg(const char *Camp, int64_t Linie, double Cant)
    {
        TQlvDBDetailTable *l = IesiriDB->IesLink;
        l->Append();
        l->FieldByName("CODIES1")->SetAsLargeInt(IesiriDB->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt());
        l->FieldByName(Camp)->SetAsLargeInt(Linie);
        l->FieldByName("CANT")->SetAsFloat(Cant);
        l->Post();
    }
    bool Are(const String &Inceput) const
    {
        for (const String &m : Mesaje)
            if (m.startsWith(Inceput))
                return true;
        return false;
    }
};

TEST_F(IesiriVerif, AnotherSessionsReservationCountsAgainstTheDeliveryWithinTheTolerance)
{
    Holder();
    Modul(19);
    Stoc(9101, 10);
    TQlvSQLConnection *b = Sesiune();
    b->VS.g_UserID = 2;
    struct
    {
        const char *caz;
        double blocat;
        int64_t user;
        double cant;
        bool trece;
    } cazuri[] = {
        {"3 held by B, 8 delivered", 3, 2, 8, false},
        {"3 held by B, 7 delivered", 3, 2, 7, true},
        {"3.0001 held by B", 3.0001, 2, 7, true},
        {"3.0002 held by B", 3.0002, 2, 7, false},
        {"3 held by the session itself, 8 delivered", 3, 1, 8, true},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        b->ExecSQL("DELETE FROM stoclock");
        b->ExecSQL("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (9101, 0, " + N(c.blocat) +
                   ", " + IntToStr(c.user) + ")");
        FacturaBuna(IesiriDB);
        Livrare(9101, c.cant);
        Mesaje.clear();
        EXPECT_EQ(IesiriDB->ValidareLivrariDinStocNegativ(), c.trece);
        if (!c.trece)
        {
            ASSERT_FALSE(Mesaje.empty());
            EXPECT_TRUE(Mesaje.back().startsWith("Atentie, Stoc negativ la articolul## "));
            EXPECT_TRUE(Mesaje.back().endsWith("## Receptia este mai mica decat suma livrarilor."));
        }
        T()->NetCancel();
    }
    // through the save, refused; an inventory document is told and saved; a stock increase takes back
    b->ExecSQL("UPDATE stoclock SET userid = 2");
    FacturaBuna(IesiriDB);
    Livrare(9101, 8);
    EXPECT_FALSE(Valideaza(IesiriDB));
    T()->Fields(fIESIRI_Tipfactura)->SetAsInteger(13);
    Mesaje.clear();
    EXPECT_TRUE(IesiriDB->ValidareLivrariDinStocNegativ());
    EXPECT_TRUE(Are("Atentie, Stoc negativ la articolul")) << "an inventory document is told";
    T()->Fields(fIESIRI_Tipfactura)->SetAsInteger(0);
    IesiriDB->SetTag(15);
    EXPECT_TRUE(IesiriDB->ValidareLivrariDinStocNegativ()) << "a stock increase gives back";
    IesiriDB->SetTag(19);
    T()->NetCancel();
    b->ExecSQL("DELETE FROM stoclock");
}

TEST_F(IesiriVerif, ReSavingADocumentDoesNotCountItsOwnDeliveriesTwice)
{
    Holder();
    Stoc(9102, 10);
    Doc(9120, 19);
    Linie1(91201, 9120, 8);
    Livrat(91202, 9120, 91201, 9102, 8);
    Deschis(9120, 19);
    T()->NetEdit();
    EXPECT_EQ(IesiriDB->Livr1Initial->RecordCount(), 1);
    EXPECT_TRUE(IesiriDB->ValidareLivrariDinStocNegativ()) << "8 saved, 8 as loaded, 8 now: 8 of 10";
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (9102, 0, 3, 2)");
    EXPECT_FALSE(IesiriDB->ValidareLivrariDinStocNegativ()) << "another's 3 more makes 11";
    T()->NetCancel();
}

TEST_F(IesiriVerif, CashRegisterSalesNotYetTakenOverAskOrRefuse)
{
    Constant(9301, "StocNegativEmul", "2");
    Holder();
    Modul(19);
    // an article with no other stock in the management unit
    Exec("INSERT INTO nart (codarticol, den_articol) VALUES (9190, 'Faina 1kg')");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9190, 9190, 'Faina 1kg')");
    Stoc(9103, 10, "2024-01-01", 9190);
    Exec("INSERT INTO emulare (codemulare, preluat, facturare, databon) VALUES (9130, 0, 0, '2024-01-10')");
    Exec("INSERT INTO emulare1 (codemulare1, codemulare, codobiect, codgest, codioart, cant) VALUES (91301, 9130, "
         "9190, 1, 1, 4)");
    FacturaBuna(IesiriDB);
    Livrare(9103, 7);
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
    IesiriDB->SetTag(16);
    EXPECT_TRUE(IesiriDB->ValidareLivrariDinStocNegativ()) << "a cash-register sale is not weighed again";
    IesiriDB->SetTag(19);
    T()->NetCancel();
}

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
    T()->Fields(fIESIRI_Datadoc)->SetAsDateTime(EncodeDate(2024, 1, 25));
    EXPECT_TRUE(IesiriDB->ValidareStocnegativLaData()) << "received by then";
    T()->NetCancel();
}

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
    Linie1(92021, 9202, -3, 10, 92001);
    Deschis(9200, 20);
    T()->NetEdit();
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareStinseMaiMult()) << "8 + 3 settled of 10";
    EXPECT_TRUE(Are("Exista facturi la acest aviz care sting mai mult"));
    Exec("UPDATE iesiri SET anulat = 1 WHERE codies = 9202");
    EXPECT_TRUE(IesiriDB->ValidareStinseMaiMult()) << "the reversal cancelled";
    T()->Fields(fIESIRI_Operat)->SetAsInteger(0);
    Exec("UPDATE iesiri SET anulat = 0 WHERE codies = 9202");
    EXPECT_TRUE(IesiriDB->ValidareStinseMaiMult()) << "an unoperated document is not weighed";
    T()->NetCancel();
}

TEST_F(IesiriVerif, AnInvoiceOfDeliveryNotesCountsOtherUsersReservationsAndRefusesADeletedLine)
{
    Holder();
    Doc(9210, 20);
    Linie1(92101, 9210, 10);
    Modul(26);
    FacturaBuna(IesiriDB);
    T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
    Leg("CODLINIEAVIZ", 92101, 6);
    Exec("INSERT INTO avizcantlock (codlinieaviz, tipaviz, cant, userid) VALUES (92101, 20, 4.5, 2)");
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareNesositeNegative()) << "6 here and 4.5 held by another user of 10";
    EXPECT_TRUE(Are("Aceasta factura la aviz stinge o cantitate mai mare"));
    Exec("UPDATE avizcantlock SET userid = 1");
    EXPECT_TRUE(IesiriDB->ValidareNesositeNegative()) << "the session's own reservation is this invoice";
    Exec("DELETE FROM iesiri1 WHERE codies1 = 92101");
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareNesositeNegative());
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.back(), "Aceasta factura la aviz stinge o linie ## care intre timp a fost stearsa din baza de "
                             "date !!");
    T()->NetCancel();
}

TEST_F(IesiriVerif, ATransportTaxFromParcelsIsJudgedByValueAndOrdersByQuantity)
{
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
    IesiriDB->Iesiri1->Fields(fIESIRI1_Pu)->SetAsFloat(125);
    IesiriDB->Iesiri1->Post();
    Leg("CODLINIECOMANDA", 92201, 0.4);
    IesiriDB->FromColete = true;
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareStingeriCmd()) << "60 + 0.4 x 125 = 110 lei of 100";
    EXPECT_TRUE(Are("Acest document stinge o cantitate mai mare# decat cea care a fost operata pe comanda!"));
    IesiriDB->FromColete = false;
    EXPECT_TRUE(IesiriDB->ValidareStingeriCmd()) << "by quantity 0.6 + 0.4 of 1";
    T()->NetCancel();
}

TEST_F(IesiriVerif, AnOrderDeliveredAThousandthOverPassesAndMoreIsRefused)
{
    Holder();
    Exec("INSERT INTO comanda (codcomanda, tipdoc, operat) VALUES (9230, 18, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, pu) VALUES (92301, 9230, 1, 10, 5)");
    Doc(9231, 19);
    Linie1(92311, 9231, 4);
    Exec("INSERT INTO ieslink (codieslink, codies1, codliniecomanda, cant) VALUES (92312, 92311, 92301, 4)");
    Modul(19);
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

TEST_F(IesiriVerif, PaymentModesOfACashSaleMustAddUpToItsValue)
{
    Holder();
    Carnet(1916, "BC", {16, 24});
    Modul(16);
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
            EXPECT_EQ(m->RecordCount(), 2);
        }
        T()->NetCancel();
    }
}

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
    s->FieldByName("CODSTINGATORPIF")->SetAsLargeInt(-1);
    s->FieldByName("VALOARE")->SetAsFloat(100);
    s->Post();
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->ValidareStingeriDinRestNegativ()) << "100 here and 50 elsewhere of 140";
    EXPECT_TRUE(Are("Atentie ! Valoarea stingerilor depaseste valoare obligatiei create de documentul  #"));
    Exec("UPDATE obligpif SET valoare = 150 WHERE codobligpif = 92401");
    EXPECT_TRUE(IesiriDB->ValidareStingeriDinRestNegativ()) << "of 150, an obligation without VAT rules";
    T()->NetCancel();
}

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
    auto valoric = []
    {
        TQlvDBDetailTable *v = IesiriDB->IESVALLINK;
        v->Append();
        v->FieldByName("CODIES1")->SetAsLargeInt(IesiriDB->Iesiri1->Fields(fIESIRI1_Codies1)->AsLargeInt());
        v->Post();
    };
    Linie(IesiriDB, "S", 1, 0);
    Leg("CODLINIEAVIZ", 5, 1);
    l->Delete();
    EXPECT_EQ(H(fIESIRI_Termeneimportate), 1) << "links without an order line leave the imported due dates";
    Linie(IesiriDB, "S", 1, 0);
    Leg("CODLINIECOMANDA", 7, 1);
    valoric();
    l->Delete();
    EXPECT_EQ(H(fIESIRI_Termeneimportate), 0) << "a link to an order line clears them";
    EXPECT_EQ(IesiriDB->IesLink->RecordCount(), 0);
    IesiriDB->SkipDeleteIesLink = true;
    Linie(IesiriDB, "S", 1, 0);
    Leg("CODLINIECOMANDA", 7, 1);
    valoric();
    l->Delete();
    EXPECT_EQ(IesiriDB->IesLink->RecordCount(), 1) << "source links kept";
    EXPECT_EQ(IesiriDB->IESVALLINK->RecordCount(), 0) << "value links removed";
    IesiriDB->SkipDeleteIesLink = false;
    T()->NetCancel();
}

TEST_F(IesiriVerif, LinesThatOthersDependOnCannotBeDeleted)
{
    Constant(9303, "MatCumulatBC", "1");
    Holder();
    Carnet(1916, "BC", {16, 24});
    Modul(24);
    T()->NetAppend();
    Linie(IesiriDB, "=", 1, 10);
    Mesaje.clear();
    EXPECT_FALSE(IesiriDB->StergereValidaIesiri1(IesiriDB->Iesiri1));
    ASSERT_FALSE(Mesaje.empty());
    EXPECT_EQ(Mesaje.back(), "Stergerea nu este permisa cand valoarea constantei \"MatCumulatBC\" este \"DA\" ");
    EXPECT_THROW(IesiriDB->Iesiri1->Delete(), EAbort);
    EXPECT_EQ(IesiriDB->Iesiri1->RecordCount(), 1);
    T()->NetCancel();
}
} // namespace
