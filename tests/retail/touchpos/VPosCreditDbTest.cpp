// The customer's credit asked of the central server before a touch receipt is paid: the request a loopback server
// receives, the limit, the rest of the credit and the overdue invoices it answers, and every reply that is no
// answer failing the check.
#include "tests/retail/touchpos/VPosFixture.h"

#include "platform/os/HttpServer.h"
#include "platform/rtl/JsonTree.h"


namespace
{
// Fixture with a loopback server in place of the central one. The handler records each request in
// cereri and builds its reply from status and corp as they stand at that moment, so a test sets
// both before it calls ValidareCreditRemote and reads cereri afterwards.
class Credit : public VPosFixture
{
protected:
    void SetUp() override
    {
        VPosFixture::SetUp();
        server = std::make_unique<platform::LoopbackHttpServer>(
            [this](const platform::HttpServerRequest &r)
            {
                cereri.push_back(r);
                platform::HttpServerResponse raspuns;
                raspuns.StatusCode = status;
                raspuns.Headers = {{"Content-Type", "application/json"}};
                raspuns.Body = corp;
                return raspuns;
            });
        a->ExecSQL("INSERT INTO npart (codpart, den_part) VALUES (9901, 'SC Alfa SRL') ON CONFLICT DO NOTHING");
        Seteaza("ConsultSoldBaza", "1");
        Seteaza("IPConsultSoldBaza", "127.0.0.1");
        // The port is known once the server runs, so this constant is set after the server has
        // been created.
        Seteaza("PortConsultSoldBaza", IntToStr(int64_t(server->Port())));
    }
    void TearDown() override
    {
        // The handler holds this fixture's pointer, so the server goes before the base fixture is
        // torn down.
        server.reset();
        VPosFixture::TearDown();
    }
    // A receipt of the customer worth Valoare, the server answering the reply's members.
    TVPosDB *Bon(double Valoare, int64_t Client = 9901)
    {
        TVPosDB *m = BonNou(4);
        m->Emulare->Fields(fEMULARE_CodPart)->SetAsLargeInt(Client);
        m->Emulare->Fields(fEMULARE_CodLocatie)->SetAsLargeInt(3);
        m->Emulare->Fields(fEMULARE_Valoare)->SetAsFloat(Valoare);
        return m;
    }
    // Every member is sent as a JSON string, numbers too. FacturiCuSold and ZileDepasire stay
    // fixed at 1 and 3, and no expected message depends on them.
    static std::string Raspuns(const char *Sold, const char *Credit, const char *Depasite = "0",
                               const char *ValDepasite = "0")
    {
        return std::string("{\"InfoDatorii\":{\"SoldPart\":\"") + Sold + "\",\"Credit\":\"" + Credit +
               "\",\"DepasireTermen\":\"" + Depasite + "\",\"FacturiCuSold\":\"1\",\"ValoareDepasireTermen\":\"" +
               ValDepasite + "\",\"ZileDepasire\":\"3\"}}";
    }

    std::unique_ptr<platform::LoopbackHttpServer> server;
    std::vector<platform::HttpServerRequest> cereri;
    int status = 200;
    std::string corp;
};

TEST_F(Credit, TheRequestCarriesTheCustomerHisLocationAndTheReceiptsDate)
{
    // Balance 100 and receipt 150 against a limit of 1000 leave the 750,00 expected in the message
    // below.
    corp = Raspuns("100", "1000");
    TVPosDB *m = Bon(150);
    Raspunde();
    EXPECT_TRUE(m->ValidareCreditRemote(false));
    ASSERT_EQ(cereri.size(), 1u);
    const platform::HttpServerRequest &r = cereri[0];
    EXPECT_EQ(r.Method.toStdString(), "POST");
    // The quotes around the method name may arrive percent-encoded, so they are decoded before the
    // comparison.
    const String tinta = StringReplace(r.Target, "%22", "\"", {rfReplaceAll});
    EXPECT_EQ(tinta.toStdString(), "/datasnap/rest/tservermethods/\"GetdatoriiPartener\"");
    // A match at position 0 is a prefix test, so a charset after the media type is accepted.
    EXPECT_EQ(r.Header("Content-Type").toStdString().rfind("application/json", 0), 0u);
    EXPECT_EQ(r.Header("Accept").toStdString(), "application/json, text/plain; q=0.9, text/html;q=0.8,");
    platform::JsonValue v;
    ASSERT_TRUE(platform::ParseJson(r.Body, v)) << r.Body;
    // The customer's code has to travel as a JSON string; a bare 9901 would fail here.
    EXPECT_EQ(v.Member("CodPart").Kind(), platform::JsonValue::Type::String);
    EXPECT_EQ(v.Member("CodPart").Text().toStdString(), "9901");
    EXPECT_EQ(v.Member("CodLocatie").Text().toStdString(), "3");
    EXPECT_EQ(v.Member("DataReferinta").Text(), m->Emulare->Fields(fEMULARE_DataBon)->AsString());
    EXPECT_EQ(Mesaje(), "Rest limita credit 750,00");
    m->Emulare->NetCancel();
}

TEST_F(Credit, TheLimitTheRestAndTheOverdueInvoicesDecide)
{
    // The check compares balance + receipt - value already counted with the limit: 900 + 150 is 50
    // over 1000, while 900 + 150 - 100 = 950 fits. 900.5 + 99.5 reaches the limit exactly and
    // still passes. A limit of 0 means no limit, so a balance of 5000 passes there and the overdue
    // invoices decide.
    struct Caz
    {
        const char *nume;
        std::string raspuns;
        double valoare, editata;
        // salvare is the argument of the check. When saving, a receipt within the limit passes
        // silently and overdue invoices do not stop it; otherwise the rest is shown and overdue
        // invoices give false.
        bool salvare, rezultat;
        const char *mesaj;
    } cazuri[] = {
        {"over the limit", Raspuns("900", "1000"), 150, 0, true, false,
         "Depasire de credit !! \r Limita de creditare: 1.000,00 lei.\r -Depasire limita cu:  50,00 lei."},
        {"the value it had counts once", Raspuns("900", "1000"), 150, 100, true, true, ""},
        {"within the limit, saving", Raspuns("900.5", "1000"), 99.5, 0, true, true, ""},
        {"within the limit", Raspuns("900.5", "1000"), 99, 0, false, true, "Rest limita credit 0,50"},
        {"no limit, overdue invoices", Raspuns("5000", "0", "2", "12.5"), 150, 0, false, false,
         "Exista 2 facturi cu termenul de plata depasit in valoare de 12,5 lei"},
        {"no limit, overdue invoices, saving", Raspuns("5000", "0", "2", "12.5"), 150, 0, true, true, ""},
        {"a limit and overdue invoices", Raspuns("100", "1000", "1", "7"), 150, 0, false, false,
         "Rest limita credit 750,00\r\rExista 1 facturi cu termenul de plata depasit in valoare de 7 lei"},
        {"an unconvertible balance counts 0", Raspuns("n/a", "100"), 150, 0, true, false,
         "Depasire de credit !! \r Limita de creditare: 100,00 lei.\r -Depasire limita cu:  50,00 lei."},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        corp = c.raspuns;
        TVPosDB *m = Bon(c.valoare);
        m->ValEditata = c.editata;
        // An answer is queued just for the cases that show a message, since one left over would
        // fail the PendingExpectations check below.
        if (*c.mesaj)
            Raspunde();
        EXPECT_EQ(m->ValidareCreditRemote(c.salvare), c.rezultat) << "nobody privileged approves the excess";
        EXPECT_EQ(Mesaje(), c.mesaj);
        EXPECT_EQ(h.PendingExpectations(), 0);
        mesaje.clear();
        m->Emulare->NetCancel();
    }
}

TEST_F(Credit, AReplyThatIsNoAnswerFailsTheCheck)
{
    // Four of the five replies come with status 200, so the status alone does not make a reply an
    // answer.
    struct Caz
    {
        const char *nume;
        int status;
        std::string corp;
    } cazuri[] = {
        {"an error page", 500, "<html><body>Internal Server Error</body></html>"},
        {"an empty body", 200, ""},
        {"an array", 200, "[1, 2]"},
        {"an object without InfoDatorii", 200, "{\"result\": []}"},
        {"broken by the doubled backslash", 200, "{\"InfoDatorii\":{\"SoldPart\":\"\\\"9\\\"\"}}"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        status = c.status;
        corp = c.corp;
        TVPosDB *m = Bon(150);
        Raspunde();
        // The argument is true, so a failed consultation refuses the receipt even while saving,
        // where overdue invoices would not.
        EXPECT_FALSE(m->ValidareCreditRemote(true));
        // This has to be an ASSERT, because the next line indexes mesaje[0].
        ASSERT_EQ(mesaje.size(), 1u);
        EXPECT_EQ(mesaje[0].toStdString().rfind("Eroare consultare sold pe baza ", 0), 0u) << Mesaje();
        mesaje.clear();
        m->Emulare->NetCancel();
    }

    // no server listening
    const int port = server->Port();
    // The port is read before the reset, which leaves the server pointer null.
    server.reset();
    Seteaza("PortConsultSoldBaza", IntToStr(int64_t(port)));
    TVPosDB *m = Bon(150);
    Raspunde();
    EXPECT_FALSE(m->ValidareCreditRemote(true));
    EXPECT_EQ(Mesaje().rfind("Eroare consultare sold pe baza ", 0), 0u) << Mesaje();
    m->Emulare->NetCancel();
}

TEST_F(Credit, WithoutTheCheckOrWithoutACustomerNothingIsAsked)
{
    // With this reply a receipt of 150 would be 50 over the limit, so a true result below also
    // shows that the reply played no part.
    corp = Raspuns("900", "1000");
    TVPosDB *m = Bon(150, 0);
    EXPECT_TRUE(m->ValidareCreditRemote(true));
    m->Emulare->NetCancel();
    // The first receipt has the check on but customer 0; the second has a customer but the check
    // off. Either condition alone is enough to skip the request.
    Seteaza("ConsultSoldBaza", "0");
    m = Bon(150);
    EXPECT_TRUE(m->ValidareCreditRemote(true));
    m->Emulare->NetCancel();
    EXPECT_TRUE(cereri.empty());
}
} // namespace
