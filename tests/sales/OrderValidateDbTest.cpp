// The save validation of an order against the sandbox: the header rules of each family through the real save, the
// values the event writes, the client credit rules, quantities settled by committed documents, numbers, and the
// works tree of car-service orders.
#include "tests/sales/OrderSaveFixture.h"

#include <cstdlib>

namespace
{
// Shared steps for the tests below. Noua opens an order in the data module and fills it, Salveaza
// saves it and turns the outcome into a string, Renunta cancels what is still being edited so that
// another order can be opened, and Ultima reads back the newest stored row. A test usually spoils
// one field between Noua and Salveaza and compares the message that comes out.
class OrderValidate : public OrderSave
{
protected:
    // A new order of the family with a header every family accepts and one line.
    TDataSet *Noua(int32_t familie, bool cuLinie = true)
    {
        // The call is qualified because this method hides the fixture's method of the same name;
        // without the prefix it would call itself.
        TDataSet *t = OrderSave::Noua(familie);
        // Incrementing first gives the orders of a test the numbers 1001, 1002 and so on, so a
        // number is repeated just where a test writes it on purpose.
        t->Fields(6)->SetAsInteger(++numar);
        t->Fields(9)->SetAsInteger(1);
        t->Fields(20)->SetAsInteger(3);
        t->Fields(22)->SetAsInteger(1);
        // The date has to agree with the working year and month in fields 11 and 12, here 2024 and
        // 3. Tests that move the date to April leave those two alone to provoke the mismatch.
        t->Fields(8)->SetAsDateTime(EncodeDate(2024, 3, 15));
        t->Fields(11)->SetAsInteger(2024);
        t->Fields(12)->SetAsInteger(3);
        // Field 25 is read differently by family: the executing section on 53, the ordering
        // management unit on 43, the holder for custody kind 2 on 57. Filling it up front lets a
        // test break one of those rules by zeroing it.
        t->Fields(25)->SetAsInteger(1);
        t->Fields(27)->SetAsInteger(3);
        t->Fields(50)->SetAsInteger(1);
        t->Fields(44)->SetAsInteger(1);
        t->Fields(45)->SetAsInteger(1);
        // The custody kind decides which holder family 57 asks for: 1 the partner in field 9, 2
        // the management unit in field 25, 3 the subunit in field 27.
        t->Fields(77)->SetAsInteger(1);
        if (familie == tipcmd::Service)
        {
            m->NParcCom->Append();
            m->NParcCom->Fields(2)->SetAsInteger(5);
            m->NParcCom->Post();
        }
        // A test passes false when it needs a line with its own values, a line added after a
        // header change, or no line at all.
        if (cuLinie)
            Linie();
        return t;
    }
    // Posts a line with the given price, quantity and discount percent. The quantity goes both to
    // field 6 and to field 7, the accepted one, so the line starts fully accepted. The defaults
    // make a value of 2 x 10 = 20, which the minimum value test relies on.
    void Linie(double pu = 10, double cant = 2, double disc = 0)
    {
        TDataSet *l = m->Comand1;
        l->Append();
        l->Fields(3)->SetAsInteger(1);
        l->Fields(5)->SetAsFloat(pu);
        l->Fields(6)->SetAsFloat(cant);
        l->Fields(7)->SetAsFloat(cant);
        // The date is copied at the moment the line is added. A header date changed later does not
        // reach the line, so a test that wants both to agree changes the header first and calls
        // Linie afterwards.
        l->Fields(11)->SetAsDateTime(m->ComandTable->Fields(8)->AsDateTime());
        l->FieldByName("ProcDisc")->SetAsFloat(disc);
        // 1 marks a line with consumption; tests write 0 here to provoke the rules about lines
        // without it.
        l->Fields(20)->SetAsInteger(1);
        l->Fields(64)->SetAsString("Surub");
        // Parity 1 makes quantities count one for one; the contract test raises it to 2.
        l->Fields(67)->SetAsFloat(1);
        l->Post();
    }
    // Saves through the master table; the last message of a refusal, empty when saved.
    String Salveaza()
    {
        // Cleared first so that the messages belong to this save. They stay readable afterwards,
        // which the warning tests need, because a successful save returns an empty string whatever
        // was shown on the way.
        mesaje.clear();
        try
        {
            m->ComandTable->NetPost();
        }
        catch (const EAbort &)
        {
            // The abort itself gives no reason, so it is taken from the recorded messages. The
            // marker keeps a refusal that showed nothing from being mistaken for a successful
            // save.
            return mesaje.empty() ? String("<abort fara mesaj>") : mesaje.back();
        }
        // A save can also stop without an exception. The table is then still in an edit state, and
        // that counts as a refusal too.
        if (m->ComandTable->NetState() != dsNetBrowse)
            return mesaje.empty() ? String("<nesalvat>") : mesaje.back();
        return String();
    }
    void Renunta()
    {
        // After a successful save the table is back in browse and there is nothing to cancel, so a
        // loop can call this for saved and refused cases alike.
        if (m->ComandTable->NetState() != dsNetBrowse)
            m->ComandTable->NetCancel();
    }
    // The highest code is taken as the newest order, so a test that inserts orders with high codes
    // of its own must read the code before doing so. The argument is pasted into the SELECT and
    // may be an expression; a boolean one comes back as the text True.
    String Ultima(const String &col) { return Val("SELECT " + col + " FROM comanda ORDER BY codcomanda DESC LIMIT 1"); }

    int32_t numar = 1000;
};
} // namespace

// Starts every case from an order that would save, applies one change or one constant, and
// compares the full text of the refusal. The first case changes nothing: it proves that the common
// header passes, without which the other refusals would say little.
TEST_F(OrderValidate, EachHeaderRuleRefusesOnlyItsOwnCase)
{
    // An empty antet leaves the header as Noua made it, so such a case differs by its constants
    // alone. An empty mesaj means that the order must save.
    struct Caz
    {
        const char *ce;
        int32_t familie;
        std::map<String, int64_t> constante;
        std::function<void(TDataSet *)> antet;
        String mesaj;
    };
    // Some cases work in pairs. A missing agent passes with the constant off and is refused with
    // AgentPeComanda at 1; the April date needs CheckDataCmd at 1 to be refused on family 18 but
    // is refused on family 43 with no constant set.
    const std::vector<Caz> cazuri = {
        {"a complete client order saves", 18, {}, {}, ""},
        {"no number", 18, {}, [](TDataSet *h) { h->Fields(6)->SetAsInteger(0); }, "Introdu numar comanda !"},
        {"no partner", 18, {}, [](TDataSet *h) { h->Fields(9)->SetAsInteger(0); }, "Selecteaza partenerul !"},
        {"a fiscal code of another partner",
         18,
         {},
         [](TDataSet *h) { h->Fields(22)->SetAsInteger(2); },
         "Cod fiscal eronat"},
        {"no location",
         18,
         {},
         [](TDataSet *h) { h->Fields(20)->SetAsInteger(0); },
         "Selecteaza sediul partenerului !"},
        {"no agent, the constant off", 18, {}, {}, ""},
        {"no agent, the constant on", 18, {{"AgentPeComanda", 1}}, {}, "Selecteaza agentul"},
        {"no registration number", 18, {{"ValidNRI", 1}}, {}, "Introdu nr.inregistrare``"},
        {"no date", 18, {}, [](TDataSet *h) { h->Fields(8)->Clear(); }, "Introdu data comenzii !"},
        {"a currency without rate refused with 3",
         18,
         {{"ValidCurs", 3}},
         [](TDataSet *h) { h->Fields(14)->SetAsInteger(2); },
         "Introdu curs"},
        {"no delegate, the constant on", 18, {{"DelegatCmd", 3}}, {}, "Introdu delegatul"},
        {"between subunits without the other subunit",
         44,
         {},
         [](TDataSet *h) { h->Fields(27)->SetAsInteger(0); },
         "Selecteaza subunitatea !"},
        {"internal without executing section",
         53,
         {},
         [](TDataSet *h) { h->Fields(25)->SetAsInteger(0); },
         "Selecteaza sectia executanta !"},
        {"internal without batch, refused with 3",
         53,
         {{"LotCmdInt", 3}},
         [](TDataSet *h) { h->Fields(50)->SetAsInteger(0); },
         "Lot lipsa !"},
        {"from a management unit without it",
         43,
         {},
         [](TDataSet *h) { h->Fields(25)->SetAsInteger(0); },
         "Selecteaza gestiunea care comanda"},
        {"custody of a partner without one",
         57,
         {},
         [](TDataSet *h) { h->Fields(9)->SetAsInteger(0); },
         "Selecteaza partenerul !"},
        {"custody of a management unit without one",
         57,
         {},
         [](TDataSet *h)
         {
             // Kind 2 has to be set together with the empty unit: under kind 1 the rule looks at
             // the partner, which is filled, and a zero in field 25 would not show this message.
             h->Fields(77)->SetAsInteger(2);
             h->Fields(25)->SetAsInteger(0);
         },
         "Selecteaza gestiunea !!"},
        {"custody of a subunit without one",
         57,
         {},
         [](TDataSet *h)
         {
             // Kind 3 moves the requirement to the subunit in field 27, for the same reason.
             h->Fields(77)->SetAsInteger(3);
             h->Fields(27)->SetAsInteger(0);
         },
         "Selecteaza subunitatea !"},
        {"a date in April with the month check on",
         18,
         {{"CheckDataCmd", 1}},
         [](TDataSet *h) { h->Fields(8)->SetAsDateTime(EncodeDate(2024, 4, 2)); },
         "``Neconcordanta intre data comenzii si luna de lucru in care a fost inregistrata \r\rMartie 2024"},
        {"a date in April on an order from a management unit",
         43,
         {},
         [](TDataSet *h) { h->Fields(8)->SetAsDateTime(EncodeDate(2024, 4, 2)); },
         "``Neconcordanta intre data comenzii si luna de lucru in care a fost inregistrata \r\rMartie 2024"},
    };
    for (const Caz &c : cazuri)
    {
        // The whole map is replaced, so a constant set by one case cannot reach the next.
        constante = c.constante;
        TDataSet *h = Noua(c.familie);
        if (c.antet)
            c.antet(h);
        EXPECT_EQ(Salveaza(), c.mesaj) << c.ce;
        if (!c.mesaj.isEmpty())
        {
            // A refused order must stay in an edit state, so that the user can correct it and save
            // again.
            EXPECT_NE(m->ComandTable->NetState(), dsNetBrowse) << c.ce << ": left in edit";
        }
        Renunta();
    }
}

// The counterpart of the refusals: the same kind of omission, with a milder constant, has to show
// its message and still save.
TEST_F(OrderValidate, WarningsLetTheSaveGoOn)
{
    struct Caz
    {
        const char *ce;
        int32_t familie;
        std::map<String, int64_t> constante;
        std::function<void(TDataSet *)> antet;
        String avertizare;
    };
    // Two of these omissions are refused in the test above under the value 3. ValidCurs at 2 and
    // LotCmdInt at 1 turn them into warnings with the same text.
    const std::vector<Caz> cazuri = {
        {"a supplier order without remarks", 8, {{"WarnObsCmdFurn", 1}}, {}, "``Nu ai completat observatii "},
        {"a currency without rate with 2",
         18,
         {{"ValidCurs", 2}},
         [](TDataSet *h) { h->Fields(14)->SetAsInteger(2); },
         "Introdu curs"},
        {"internal without batch, warned with 1",
         53,
         {{"LotCmdInt", 1}},
         [](TDataSet *h) { h->Fields(50)->SetAsInteger(0); },
         "Lot lipsa !"},
    };
    for (const Caz &c : cazuri)
    {
        constante = c.constante;
        TDataSet *h = Noua(c.familie);
        if (c.antet)
            c.antet(h);
        EXPECT_EQ(Salveaza(), "") << c.ce;
        // The warning is searched for in the whole list, since the save may show other messages
        // before or after it.
        EXPECT_NE(std::find(mesaje.begin(), mesaje.end(), c.avertizare), mesaje.end()) << c.ce;
        Renunta();
    }
}

// Setting field 2 to 1 cancels the order. The first half zeroes the number and the partner, which
// the header rules would refuse; the second half shows that a check on the lines still refuses a
// cancelled order.
TEST_F(OrderValidate, ACancelledOrderSkipsTheHeaderRulesButNotTheLaterOnes)
{
    TDataSet *h = Noua(57);
    h->Fields(2)->SetAsInteger(1);
    h->Fields(6)->SetAsInteger(0);
    h->Fields(9)->SetAsInteger(0);
    EXPECT_EQ(Salveaza(), "") << "number and partner not asked";
    // the returns check of step 46 runs all the same
    h = Noua(57);
    h->Fields(2)->SetAsInteger(1);
    m->Comand1->First();
    m->Comand1->Edit();
    // Returns of 5 on a line whose quantity is 2 are more than the custody holds. The line was
    // already posted by Noua, so it has to be put in edit first.
    m->Comand1->Fields(30)->SetAsFloat(5);
    m->Comand1->Post();
    EXPECT_EQ(Salveaza(), "Retururi mai mari decat custodia !``");
    Renunta();
}

// Checks what the save itself writes to the header, read back from the database rather than from
// the dataset.
TEST_F(OrderValidate, TheSavedHeaderGetsMonthSubunitTotalsAndLock)
{
    constante = {{"BlocajComCli", 1}};
    // The line is left out here because both lines must be added after the date has moved to
    // April, so that they carry the same date as the header.
    TDataSet *h = Noua(18, false);
    // The working month still says 3. With CheckDataCmd not set, family 18 does not refuse the
    // difference: the save moves the order to month 4 instead.
    h->Fields(8)->SetAsDateTime(EncodeDate(2024, 4, 2));
    h->Fields(21)->SetAsInteger(1);
    Linie(10.005, 3, 7);
    Linie(0.333, 7, -2.5);
    ASSERT_EQ(Salveaza(), "");
    EXPECT_EQ(Ultima("an || '/' || luna"), "2024/4") << "moved to the date's month";
    EXPECT_EQ(Ultima("subunitatea"), "2");
    EXPECT_EQ(Ultima("blocat"), "1");
    // the header's discount total, and the currency value left as it was
    const String disc = "(10.005 * 3 * 7 / 100.0 + 0.333 * 7 * (-2.5) / 100.0)";
    // The discount percent adds to the value. The first line gives 10.005 x 3 x 7% = 2.10105, the
    // second 0.333 x 7 x -2.5% = -0.058275, together 2.042775, so 2.04. The expected figure is
    // computed by the server on exact decimals and both sides are rounded to cents, so float noise
    // in the stored column does not matter.
    EXPECT_EQ(Ultima("ROUND(valdiscount::numeric, 2) = ROUND(" + disc + ", 2)"), "True")
        << Ultima("valdiscount").toStdString();
    EXPECT_EQ(Ultima("COALESCE(valoarevaluta, 0) = 0"), "True") << Ultima("valoarevaluta").toStdString();
    // The lines without discount make 30.015 + 2.331 = 32.346; with the 2.042775 of discount that
    // is 34.388775, stored as 34.39.
    EXPECT_EQ(Ultima("ROUND(valoare::numeric, 2) = ROUND(10.005 * 3 + 0.333 * 7 + " + disc + ", 2)"), "True")
        << Ultima("valoare").toStdString();
}

// Covers two checks on the lines: an order with none is refused outright, while an internal order
// with a line lacking consumption leaves the decision to the user.
TEST_F(OrderValidate, AnOrderWithoutLinesIsRefusedAndAnInternalLineWithoutConsumptionAsks)
{
    Noua(18, false);
    EXPECT_EQ(Salveaza(), "Nu ai introdus linii pe comanda !");
    Renunta();
    // The loop gives both answers to the same question, through the fixture's raspuns. Yes saves
    // the order as not operated, No stops the save.
    for (int32_t r : {qmrYes, qmrNo})
    {
        raspuns = r;
        Noua(53);
        m->Comand1->First();
        m->Comand1->Edit();
        m->Comand1->Fields(20)->SetAsInteger(0);
        m->Comand1->Post();
        const String rez = Salveaza();
        // The question is compared with the first message because further ones may follow it,
        // depending on the answer.
        EXPECT_EQ(mesaje.empty() ? String() : mesaje.front(),
                  "Exista articole fara consum ## Salvam documentul pe neoperat ?");
        if (r == qmrYes)
        {
            EXPECT_EQ(rez, "") << "saved";
            EXPECT_EQ(m->ComandTable->NetState(), dsNetBrowse);
            // The price of answering Yes: the order is stored, but with operat at 0.
            EXPECT_EQ(Ultima("operat"), "0");
        }
        else
        {
            EXPECT_NE(m->ComandTable->NetState(), dsNetBrowse) << "No keeps it in edit";
        }
        Renunta();
    }
}

// Drives ValidareCreditClient with a made-up limit, balance and approval, so the outcome depends
// on the constants and on the partner's own blocking. Later parts reuse the same variables, so the
// values left by one part matter to the next.
TEST_F(OrderValidate, ClientCreditModesAndOverdueInvoices)
{
    double credit = 100, sold = 0;
    int32_t depasire = 0;
    bool gratie = false;
    int apeluri = 0;
    // The three callbacks capture the locals by reference: assigning credit, sold or aprobat is
    // enough to steer the next validation without installing the callback again. They must not be
    // called once this test body has returned.
    m->CreditClient = [&](int64_t, int64_t) { return credit; };
    m->DatoriiPartener = [&](int64_t, int32_t, TDateTime, int64_t, int32_t, double &s, int32_t &d, bool &g)
    {
        // Counting the calls lets the test prove that the debts were not even asked for, which the
        // result alone would not show.
        ++apeluri;
        s = sold;
        d = depasire;
        g = gratie;
    };
    int64_t aprobat = 0;
    std::vector<String> actiuni;
    m->DeblocarePrivilegiata = [&](const String &, const String &, const String &, const String &, const String &a)
    {
        // The last argument names the action to be confirmed. It is recorded so that the cases can
        // tell a refusal that asked for approval from one that did not; the returned 0 means that
        // nobody approved, any other value that somebody did.
        actiuni.push_back(a);
        return aprobat;
    };
    // Built with FormatFloat so that the separators follow the settings in force. The excess is
    // the balance less the limit, 100.01 - 100 = 0.01.
    const String depasit = "Depasire de credit !! ## Limita de creditare: " + FormatFloat("#,##0.00", 100) +
                           " lei.## -Depasire limita cu:  " + FormatFloat("#,##0.00", 0.01) + " lei.##";
    struct Caz
    {
        const char *ce;
        double sold;
        int64_t mod;
        int64_t tipBlocaj;
        int64_t aprobat;
        bool rezultat;
        String mesaj;
        String actiune;
    };
    // The limit is exceeded from the first cent above it, not at equality. Mode 1 lets the order
    // pass silently, 2 warns, 4 asks for approval. The partner's blocking outranks the constant in
    // both directions: 1 makes mode 2 ask, 2 makes mode 4 only warn.
    const std::vector<Caz> cazuri = {
        {"a balance equal to the limit", 100, 2, 0, 0, true, "", ""},
        {"a cent more warns with 2", 100.01, 2, 0, 0, true, depasit, ""},
        {"mode 1 says nothing", 100.01, 1, 0, 0, true, "", ""},
        {"mode 4 without confirmation", 100.01, 4, 0, 0, false, depasit, "DepasireCredit"},
        {"mode 4 confirmed", 100.01, 4, 0, 7, true, depasit, "DepasireCredit"},
        {"the partner's blocking 1 forces mode 4", 100.01, 2, 1, 0, false, depasit, "DepasireCredit"},
        {"the partner's blocking 2 warns only", 100.01, 4, 2, 0, true, depasit, ""},
    };
    for (const Caz &c : cazuri)
    {
        // Written for partner 1, the one Noua puts on the header, and before the order is opened.
        conn->ExecSQL("UPDATE npart SET tipblocaj = " + IntToStr(c.tipBlocaj) + " WHERE codpart = 1");
        constante = {{"CMDModLucruLC", c.mod}};
        sold = c.sold;
        aprobat = c.aprobat;
        actiuni.clear();
        mesaje.clear();
        Noua(18);
        // The validation is called directly instead of through the save, so no message or refusal
        // of another rule can mix with its own.
        EXPECT_EQ(m->ValidareCreditClient(), c.rezultat) << c.ce;
        EXPECT_EQ(mesaje.empty() ? String() : mesaje.back(), c.mesaj) << c.ce;
        EXPECT_EQ(actiuni.empty() ? String() : actiuni.back(), c.actiune) << c.ce;
        Renunta();
    }
    // The last case left the partner's blocking at 2, which would outrank mode 3 in the next part.
    conn->ExecSQL("UPDATE npart SET tipblocaj = 0 WHERE codpart = 1");
    // mode 3 saves with nothing accepted
    constante = {{"CMDModLucruLC", 3}};
    // A balance of 500 against the limit of 100 is well over. Mode 3 saves all the same, but takes
    // the accepted quantity of the line down from 2 to 0.
    sold = 500;
    Noua(18);
    ASSERT_EQ(Salveaza(), "");
    EXPECT_EQ(Val("SELECT SUM(cantacceptat) = 0 FROM comanda1 WHERE codcomanda = " + Ultima("codcomanda")), "True");
    // no limit and no overdue search: no debts computed
    credit = 0;
    // Reset because the cases above have already called the debts callback. With credit at 0 and
    // the balance still at 500 the validation passes, so 0 is read as no limit rather than as a
    // limit of nothing.
    apeluri = 0;
    constante = {{"BlocajTermenPlataCC", 2}};
    Noua(18);
    EXPECT_TRUE(m->ValidareCreditClient());
    EXPECT_EQ(apeluri, 0);
    Renunta();
    // overdue invoices: the message by kind, a confirmation with 3, nothing without an accepted quantity
    constante = {{"BlocajTermenPlataCC", 3}};
    // The limit is still 0, so the overdue invoices are the one reason left for a refusal here.
    depasire = 12;
    aprobat = 0;
    mesaje.clear();
    actiuni.clear();
    Noua(18);
    EXPECT_FALSE(m->ValidareCreditClient());
    EXPECT_EQ(mesaje.back(), "Exista facturi cu termen depasit.");
    EXPECT_EQ(actiuni.back(), "BlocajTermenPlata");
    // Only the grace flag changes, and the same open order is validated again: the refusal stays,
    // the text becomes the one about exceeded days of grace.
    gratie = true;
    EXPECT_FALSE(m->ValidareCreditClient());
    EXPECT_EQ(mesaje.back(), "Exista facturi cu zile de gratie acordate depasite");
    m->Comand1->First();
    m->Comand1->Edit();
    // Field 7 is the accepted quantity. With nothing accepted there is nothing to deliver on
    // credit, so the overdue invoices raise neither a message nor a refusal.
    m->Comand1->Fields(7)->SetAsFloat(0);
    m->Comand1->Post();
    mesaje.clear();
    EXPECT_TRUE(m->ValidareCreditClient()) << "nothing accepted";
    EXPECT_TRUE(mesaje.empty());
    Renunta();
}

// Joins two small rules: the warning for orders below a minimum value, and the supervisor's
// approval for orders of family 65.
TEST_F(OrderValidate, MinimumValueAndSupervisorSave)
{
    // The limit is a text constant. The order is worth 2 x 10 = 20, and a value equal to the limit
    // is not below it.
    texte = {{"LimitaComandata", "20"}};
    Noua(18); // 2 x 10
    mesaje.clear();
    m->CheckLimitaComandata();
    EXPECT_TRUE(mesaje.empty()) << "exactly the limit";
    // The text uses a decimal comma. At 20.01 the order of 20 falls short by a cent, and the one
    // message expected next comes from this second call, as the list was empty before it.
    texte = {{"LimitaComandata", "20,01"}};
    m->CheckLimitaComandata();
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Atentie#Valoare comandata ( " + FormatFloat("0.00", 20) +
                             ") este mai mica decat limita setata in constante");
    Renunta();
    // nobody privileged: the order of family 65 is refused silently
    constante = {{"StornoCmdCliSuperV", 1}};
    m->DeblocarePrivilegiata = [](const String &, const String &, const String &, const String &, const String &)
    { return int64_t(0); };
    Noua(65);
    EXPECT_EQ(Salveaza(), "<abort fara mesaj>");
    Renunta();
}

// Saves an order with an accepted quantity of 2, then links an output document to its line by SQL
// and changes the linked quantity. The validation gives a new answer after each change without the
// order being reopened, so it reads the settled quantities from the database at each call.
TEST_F(OrderValidate, SettledQuantitiesAreComparedWithTheAcceptedOnes)
{
    constante = {{"LegaturaCmdF", 1}};
    Noua(18);
    ASSERT_EQ(Salveaza(), "");
    const String cod = Ultima("codcomanda");
    const String cod1 = Val("SELECT codcomanda1 FROM comanda1 WHERE codcomanda = " + cod);
    // The chain from document to order runs through three tables: the output, its line, and the
    // link that names the order line. The quantity on the link is the one compared.
    conn->ExecSQL("INSERT INTO iesiri (codies, tipdoc, operat, anulat) VALUES (97001, 19, 1, 0)");
    conn->ExecSQL("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (97011, 97001, 1, 2)");
    conn->ExecSQL("INSERT INTO ieslink (codieslink, codies1, codliniecomanda, cant) VALUES (97021, 97011, " + cod1 +
                  ", 2.0000005)");
    // The saved order is found again through the reloaded list and put in edit, as a user who
    // changes it later would do.
    list->Reload();
    ASSERT_TRUE(list->Go(cod.toLongLong()));
    m->ComandTable->NetEdit();
    mesaje.clear();
    // The link holds 2.0000005 against 2 accepted. The excess of 0.0000005 is under the tolerance,
    // so float noise does not block a save.
    EXPECT_TRUE(m->ValidareStinseMaiMult()) << "equal within 0.000001";
    // Now the excess is 0.01, far above the tolerance, and the message names the article of the
    // line.
    conn->ExecSQL("UPDATE ieslink SET cant = 2.01 WHERE codieslink = 97021");
    EXPECT_FALSE(m->ValidareStinseMaiMult());
    EXPECT_EQ(mesaje.back(), "Exista facturi/DL care sting mai mult## decat cantitatile pe care le-ai introdus pe "
                             "comanda curenta !##( Articol : Surub )");
    conn->ExecSQL("UPDATE iesiri SET anulat = 1 WHERE codies = 97001");
    EXPECT_TRUE(m->ValidareStinseMaiMult()) << "a cancelled output settles nothing";
    m->ComandTable->NetCancel();
}

// Two rules on repeated numbers: CheckNumarUnic shows a warning and looks at the series,
// NumarRealocat answers whether the number is already taken inside a number book.
TEST_F(OrderValidate, NumbersRepeatedByHandWarnAndInABookRefuse)
{
    Noua(18);
    m->ComandTable->Fields(29)->SetAsString("ab");
    // Kept aside because the next call of Noua moves the counter on.
    const int32_t nr = numar;
    ASSERT_EQ(Salveaza(), "");
    struct Caz
    {
        const char *ce;
        String serie;
        bool avertizeaza;
    };
    // The stored order has the series ab. AB matches it since case is ignored; an empty series
    // does not match it, so it is not a wildcard.
    for (const Caz &c : {Caz{"the same series in other case", "AB", true}, Caz{"another series", "XY", false},
                         Caz{"no series is compared only with no series", "", false}})
    {
        TDataSet *h = Noua(18);
        // Replaces the fresh number given by Noua with the one already stored, which is what makes
        // the collision.
        h->Fields(6)->SetAsInteger(nr);
        h->Fields(29)->SetAsString(c.serie);
        mesaje.clear();
        m->CheckNumarUnic();
        EXPECT_EQ(!mesaje.empty() && mesaje.back() == "Acest document a mai fost introdus", c.avertizeaza) << c.ce;
        Renunta();
    }
    // a number book: another operated order with the same number refuses; a not operated one does not count
    conn->ExecSQL("UPDATE comanda SET carnetdoc = 5 WHERE nrdoc = " + IntToStr(nr));
    TDataSet *h = Noua(18);
    h->Fields(6)->SetAsInteger(nr);
    h->Fields(7)->SetAsInteger(5);
    EXPECT_TRUE(m->NumarRealocat());
    // The number and the book still coincide; dropping the operated flag is enough to free the
    // number.
    conn->ExecSQL("UPDATE comanda SET operat = 0 WHERE nrdoc = " + IntToStr(nr));
    EXPECT_FALSE(m->NumarRealocat());
    Renunta();
}

// Builds the tree of a car-service order in memory, from work to operation to executant or
// material, and asks TestComand2 about it without saving.
TEST_F(OrderValidate, CarServiceWorksNeedOperationsAndExecutantsAsTheConstantSays)
{
    struct Caz
    {
        const char *ce;
        int64_t serv;
        int64_t lucrare, operatie;
        bool materiale;
        double start, stop;
        bool executant;
        bool rezultat;
        String mesaj;
        bool peLucrare = false; // the executant is the work's, not the operation's
    };
    // ServAutoExe picks the level on which executants are checked: 2 the operations, 1 the works,
    // 0 none. An executant on the other level counts as missing, which is shown but passes; one
    // whose start is after its end refuses. The end of the message names the level.
    const std::vector<Caz> cazuri = {
        {"a complete tree", 2, 1, 1, false, 1, 2, true, true, ""},
        {"no kind of work", 2, 0, 1, false, 1, 2, true, false, "Introdu lucrare!``"},
        {"an operation not chosen", 2, 1, 0, false, 1, 2, true, false, "Exista lucrari fara operatii!``"},
        {"an operation not chosen with materials", 2, 1, 0, true, 1, 2, true, false,
         "Exista materiale fara operatii!``"},
        {"start after end", 2, 1, 1, false, 3, 2, true, false, "Exista executanti pontati gresit!``#OPERATII"},
        {"start equal to end", 2, 1, 1, false, 2, 2, true, true, ""},
        {"no executant is shown and passes", 2, 1, 1, false, 1, 2, false, true,
         "Nu ai completat executant !``#OPERATII"},
        {"with 1 the operation's executants are not looked at", 1, 1, 1, false, 3, 2, true, true,
         "Nu ai completat executant !``#LUCRARI"},
        {"with 1 the work's executants are", 1, 1, 1, false, 3, 2, true, false,
         "Exista executanti pontati gresit!``#LUCRARI", true},
        {"no executant check with 0", 0, 1, 1, false, 3, 2, true, true, ""},
    };
    for (const Caz &c : cazuri)
    {
        // Set before the order is opened and replaced as a whole for each case.
        constante = {{"ServAutoExe", c.serv}};
        Noua(92);
        m->Comand2->Append();
        // The rows are not saved, so they get negative keys by hand: -2 for the work and -3 for
        // the operation. The children below refer to these keys, so the parents are posted first.
        m->Comand2->Fields(0)->SetAsInteger(-2);
        m->Comand2->Fields(2)->SetAsInteger(c.lucrare);
        m->Comand2->Post();
        m->Comand3->Append();
        m->Comand3->Fields(0)->SetAsInteger(-3);
        m->Comand3->FieldByName("CODCOMANDA2")->SetAsInteger(-2);
        m->Comand3->Fields(2)->SetAsInteger(c.operatie);
        m->Comand3->Post();
        if (c.materiale)
        {
            // The material hangs on the operation, not on the work. Its presence is what changes
            // the message for an operation not chosen from the one about works to the one about
            // materials.
            m->CmdProdMat->Append();
            m->CmdProdMat->FieldByName("CODCOMANDA3")->SetAsInteger(-3);
            m->CmdProdMat->Post();
        }
        if (c.executant)
        {
            m->Comand4->Append();
            // The same executant is attached to the work or to the operation by filling one of the
            // two key columns, so a case can put it on the level that the constant looks at or on
            // the other one.
            m->Comand4->FieldByName(c.peLucrare ? "CODCOMANDA2" : "CODCOMANDA3")->SetAsInteger(c.peLucrare ? -2 : -3);
            m->Comand4->Fields(2)->SetAsInteger(1);
            m->Comand4->Fields(3)->SetAsFloat(c.start);
            m->Comand4->Fields(4)->SetAsFloat(c.stop);
            m->Comand4->Post();
        }
        mesaje.clear();
        // Result and message are compared separately because a missing executant gives a message
        // together with a true result.
        EXPECT_EQ(m->TestComand2(), c.rezultat) << c.ce;
        EXPECT_EQ(mesaje.empty() ? String() : mesaje.back(), c.mesaj) << c.ce;
        Renunta();
    }
}

// Saves rental orders of family 94 with a changed reservation, then follows the service record
// that a repair creates for its car.
TEST_F(OrderValidate, RentalPeriodFuelAndTheRepairServiceRecord)
{
    const TDateTime zi = EncodeDate(2024, 3, 15);
    // Opens an order whose rental line and reservation both run from 15 to 17 March 2024, a
    // combination that saves as it stands. The caller's change is applied last, just before the
    // reservation is posted, so it wins over the defaults; an empty function changes nothing.
    auto rezervare = [&](const std::function<void(TDataSet *)> &Ajusteaza)
    {
        TDataSet *h = Noua(94, false);
        // No car to begin with, so the cases on the period and the fuel are kept apart from the
        // service record.
        h->FieldByName("MIJLTRANSP")->SetAsInteger(0);
        h->Fields(4)->SetAsInteger(1);
        TDataSet *l = m->Comand1;
        l->Append();
        l->Fields(3)->SetAsInteger(1);
        l->Fields(5)->SetAsFloat(10);
        l->Fields(6)->SetAsFloat(1);
        l->Fields(7)->SetAsFloat(1);
        // The default line is not used because a rental line needs its own period: start in field
        // 58, end in field 11.
        l->Fields(58)->SetAsDateTime(zi);
        l->Fields(11)->SetAsDateTime(zi + 2);
        l->Fields(64)->SetAsString("Inchiriere");
        l->Fields(67)->SetAsFloat(1);
        l->Post();
        TDataSet *r = m->RAC_REZ;
        // Opening the order may already have made a reservation. That row is then edited, so that
        // the order does not end up with a second one.
        if (r->IsEmpty())
            r->Append();
        else
            r->Edit();
        r->FieldByName("DATASTART")->SetAsDateTime(zi);
        r->FieldByName("DATASTOP")->SetAsDateTime(zi + 2);
        r->Fields(25)->SetAsInteger(1);
        r->Fields(26)->SetAsInteger(1);
        if (Ajusteaza)
            Ajusteaza(r);
        r->Post();
    };
    struct Caz
    {
        const char *ce;
        std::function<void(TDataSet *)> rez;
        String mesaj;
    };
    // The limits are tried from both sides. An end equal to the start is no period at all and is
    // refused; 8 fuel divisions pass and 9 do not, for departure and return, each with its own
    // message.
    const std::vector<Caz> cazuri = {
        {"a valid reservation", {}, ""},
        {"a start before the order's date", [&](TDataSet *r) { r->FieldByName("DATASTART")->SetAsDateTime(zi - 1); },
         "Perioada de valabilitate invalida !"},
        {"an end equal to the start", [&](TDataSet *r) { r->FieldByName("DATASTOP")->SetAsDateTime(zi); },
         "Perioada de valabilitate invalida !"},
        {"a hand-over in the future",
         [&](TDataSet *r) { r->FieldByName("DATAPRED")->SetAsDateTime(EncodeDate(2024, 3, 17)); },
         "Data preluarii e din viitor!'"},
        {"return fuel 8", [](TDataSet *r) { r->Fields(30)->SetAsInteger(8); }, ""},
        {"return fuel 9", [](TDataSet *r) { r->Fields(30)->SetAsInteger(9); },
         "``Diviziuni combustibil intoarcere maxim 8"},
        {"departure fuel 9", [](TDataSet *r) { r->Fields(31)->SetAsInteger(9); },
         "``Diviziuni combustibil plecare maxim 8"},
        {"no departure unit", [](TDataSet *r) { r->Fields(25)->SetAsInteger(0); }, "``Introdu gestiune plecare"},
        {"no departure unit on a repair",
         [](TDataSet *r)
         {
             // Field 20 at 5 makes the reservation a repair, and the departure unit that the
             // previous case was refused for is no longer asked.
             r->Fields(20)->SetAsInteger(5);
             r->Fields(25)->SetAsInteger(0);
         },
         ""},
    };
    for (const Caz &c : cazuri)
    {
        rezervare(c.rez);
        EXPECT_EQ(Salveaza(), c.mesaj) << c.ce;
        if (!c.mesaj.isEmpty())
        {
            // After a refusal the reservation must accept changes again, not only the order, or
            // the user could not correct the value complained about.
            EXPECT_TRUE(m->RAC_REZ->State() == dsEdit || m->RAC_REZ->State() == dsInsert)
                << c.ce << ": the reservation is editable again";
        }
        Renunta();
    }
    // a repair with a car gets the single service record of kind 4 with the return kilometres; no car, none
    rezervare(
        [](TDataSet *r)
        {
            r->Fields(20)->SetAsInteger(5);
            // Only the departure kilometres are filled. The service record has to fall back on
            // these 1200, since there is no reading at return.
            r->Fields(29)->SetAsInteger(1200);
        });
    // Set after the helper has run, because the helper writes 0 here.
    m->ComandTable->FieldByName("MIJLTRANSP")->SetAsInteger(7);
    ASSERT_EQ(Salveaza(), "");
    ASSERT_EQ(m->NParcCom->RecordCount(), 1);
    EXPECT_EQ(m->NParcCom->Fields(2)->AsInteger(), 7);
    EXPECT_EQ(m->NParcCom->Fields(3)->AsInteger(), 1200) << "the departure kilometres when none at return";
    EXPECT_EQ(m->NParcCom->Fields(4)->AsInteger(), 4);
    // The same saved order is reopened and the car taken off, to show that a later save also
    // removes the record it created earlier.
    m->ComandTable->NetEdit();
    m->ComandTable->FieldByName("MIJLTRANSP")->SetAsInteger(0);
    ASSERT_EQ(Salveaza(), "");
    EXPECT_EQ(m->NParcCom->RecordCount(), 0) << "removing the car removes the record";
}

// Puts one dependent document at a time on a saved order and checks which refusal appears. Each
// obstacle is removed or cancelled before the next is added, so a message cannot come from an
// earlier one.
TEST_F(OrderValidate, AnOrderTakenDownstreamCannotBeDeleted)
{
    // the document layer's own refusals (shown by its dialogs) are its tests'; these are the order's
    m->PoateStergeDoc = [] { return true; };
    Noua(18);
    ASSERT_EQ(Salveaza(), "");
    const String cod = Ultima("codcomanda");
    const String cod1 = Val("SELECT codcomanda1 FROM comanda1 WHERE codcomanda = " + cod);
    // Runs the handler that precedes a deletion, not the deletion itself. The order therefore
    // survives a permitted attempt and can be tried again after the next change.
    auto sterge = [&]() -> String
    {
        // The documents are inserted by SQL behind the module's back, so the list is read again
        // and the order selected anew before each attempt.
        list->Reload();
        if (!list->Go(cod.toLongLong()))
            return "<negasit>";
        mesaje.clear();
        try
        {
            m->ComandTableBeforeNetDelete(nullptr);
        }
        catch (const EAbort &)
        {
            return mesaje.empty() ? String("<abort fara mesaj>") : mesaje.back();
        }
        return String();
    };
    EXPECT_EQ(sterge(), "") << "nothing rests on it";
    conn->ExecSQL("INSERT INTO iesiri (codies, tipdoc, operat, anulat) VALUES (98001, 23, 1, 0)");
    conn->ExecSQL("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (98011, 98001, 1, 1)");
    conn->ExecSQL("INSERT INTO ieslink (codieslink, codies1, codliniecomanda, cant) VALUES (98021, 98011, " + cod1 +
                  ", 1)");
    EXPECT_EQ(sterge(), "Comanda este preluata pe o iesire catre subunitati !``");
    // Cancelling the output is enough; its line and its link to the order remain in place.
    conn->ExecSQL("UPDATE iesiri SET anulat = 1 WHERE codies = 98001");
    EXPECT_EQ(sterge(), "") << "a cancelled output holds nothing";
    // A delivery disposition is itself an order, marked by displivrare. The link names this
    // order's line in codliniecomanda and the disposition's own line in codcomanda1.
    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc, displivrare, operat, anulat) VALUES (98101, 18, 1, 1, 0)");
    conn->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (98111, 98101, 1)");
    conn->ExecSQL("INSERT INTO cmdlivrlink (codcmdlivrlink, codliniecomanda, cant, codcomanda1) VALUES (98121, " +
                  cod1 + ", 1, 98111)");
    EXPECT_EQ(sterge(), "Comanda este preluata pe o dispozitie de livrare !``");
    // The link is deleted so that the next refusal can only come from the packages.
    conn->ExecSQL("DELETE FROM cmdlivrlink WHERE codcmdlivrlink = 98121");
    // the order made a delivery disposition whose reservation is packed
    conn->ExecSQL("UPDATE comanda SET displivrare = 1 WHERE codcomanda = " + cod);
    // The packed object points to a reservation, and the reservation to the order line: two steps
    // away from the order, and still enough to stop its deletion.
    conn->ExecSQL("INSERT INTO rezervats (codrezervats, codcomanda1) VALUES (98201, " + cod1 + ")");
    conn->ExecSQL("INSERT INTO pacheteobjl (codpacheteobjl, codrezervats) VALUES (98211, 98201)");
    EXPECT_EQ(sterge(), "Dispozitia de livrare este preluata pe colete !``");
}

// Deletes single lines of a saved order in edit, while covering documents or cash register
// receipts refer to them, and checks that a refusal leaves the line in place.
TEST_F(OrderValidate, ALineCoveredByDocumentsOrTakenOnReceiptsStaysAndNothingOfItGoesFirst)
{
    Noua(18);
    ASSERT_EQ(Salveaza(), "");
    const String cod = Ultima("codcomanda");
    const int64_t cod1 = Val("SELECT codcomanda1 FROM comanda1 WHERE codcomanda = " + cod).toLongLong();
    list->Reload();
    ASSERT_TRUE(list->Go(cod.toLongLong()));
    m->ComandTable->NetEdit();
    // Goes through the dataset's own Delete, so the handlers attached to it decide. A line that
    // cannot be found gives its own marker, which keeps a wrong key from passing as a successful
    // deletion.
    auto sterge = [&](int64_t linie) -> String
    {
        mesaje.clear();
        if (!m->Comand1->Locate("CodComanda1", linie))
            return "<negasit>";
        try
        {
            m->Comand1->Delete();
        }
        catch (const EAbort &)
        {
            return mesaje.empty() ? String("<abort fara mesaj>") : mesaje.back();
        }
        return String();
    };
    // A covered value of 1 recorded for this line stands for a document that settles it.
    conn->ExecSQL("INSERT INTO docurmasi (tip, codsursa, valoare) VALUES ('PKG_COMANDA_LINIE_COMANDA_CLIENT_STINSA', " +
                  IntToStr(cod1) + ", 1)");
    EXPECT_EQ(sterge(cod1), "Sunt documente legate de aceasta linie de comanda.##Nu o poti sterge");
    // Removed so that the next refusal can be put down to the receipt alone.
    conn->ExecSQL("DELETE FROM docurmasi WHERE codsursa = " + IntToStr(cod1));
    conn->ExecSQL("INSERT INTO emulare1 (codemulare1, codcomanda1) VALUES (98301, " + IntToStr(cod1) + ")");
    EXPECT_EQ(sterge(cod1), "Acest articol a fost preluat pe bonuri de la casa de marcat");
    EXPECT_EQ(m->Comand1->RecordCount(), 1) << "the line stays";
    // a line not saved yet is never asked about receipts
    Linie();
    // The cursor is still on the line just posted. Lines not saved yet carry negative keys, which
    // the next assertion confirms.
    const int64_t nou = m->Comand1->Fields(0)->AsLargeInt();
    ASSERT_LT(nou, 0);
    // The receipt deliberately carries the new line's negative code: a query for it would find a
    // match and refuse. The deletion going through proves that the query is not made.
    conn->ExecSQL("INSERT INTO emulare1 (codemulare1, codcomanda1) VALUES (98302, " + IntToStr(nou) + ")");
    EXPECT_EQ(sterge(nou), "");
    // Clears both receipts, the saved line's and the new line's.
    conn->ExecSQL("DELETE FROM emulare1");
    EXPECT_EQ(sterge(cod1), "") << "once nothing holds it";
    // The deletion was made in the open edit, which is cancelled here instead of saved.
    m->ComandTable->NetCancel();
}

// An operation and a material both refer to an order line. Deleting the line must clear their
// references but keep the rows, since they belong to the structure of the order.
TEST_F(OrderValidate, DeletingACarServiceLineKeepsItsStructureDetached)
{
    Noua(92);
    const int64_t linie = m->Comand1->Fields(0)->AsLargeInt();
    m->Comand2->Append();
    m->Comand2->Fields(0)->SetAsInteger(-20);
    m->Comand2->Post();
    m->Comand3->Append();
    m->Comand3->Fields(0)->SetAsInteger(-30);
    m->Comand3->FieldByName("CODCOMANDA2")->SetAsInteger(-20);
    // Field 14 of the operation and field 1 of the material hold the key of the order line, next
    // to the keys that place them in the tree.
    m->Comand3->Fields(14)->SetAsLargeInt(linie);
    m->Comand3->Post();
    m->CmdProdMat->Append();
    m->CmdProdMat->Fields(1)->SetAsLargeInt(linie);
    m->CmdProdMat->Post();
    ASSERT_TRUE(m->Comand1->Locate("CodComanda1", linie));
    m->Comand1->Delete();
    // The filters are lifted before counting, so that rows no longer matching a current line or
    // operation are seen too.
    m->Comand3->SetFiltered(false);
    m->CmdProdMat->SetFiltered(false);
    ASSERT_EQ(m->Comand3->RecordCount(), 1);
    // Null and 0 are both accepted as a cleared reference.
    EXPECT_TRUE(m->Comand3->Fields(14)->IsNull() || m->Comand3->Fields(14)->AsLargeInt() == 0);
    ASSERT_EQ(m->CmdProdMat->RecordCount(), 1);
    EXPECT_TRUE(m->CmdProdMat->Fields(1)->IsNull() || m->CmdProdMat->Fields(1)->AsLargeInt() == 0);
    Renunta();
}

namespace
{
// A ".dbf" order table written by python3-dbf: rows of (subunit, unit symbol or client, external code, quantity,
// number); CuCodExtern false leaves that column out.
void ScrieDbf(const String &Fisier, const std::vector<std::vector<String>> &Randuri, bool CuCodExtern = true)
{
    // The table is made by a Python script put together as text. Names and codes are pasted
    // between single quotes and numbers without any, so a value containing a quote would break the
    // script.
    String py = "import dbf\nt = dbf.Table(r'" + Fisier + "', 'CODSUBUNIT N(5,0); SIMBOLGEST C(20); " +
                (CuCodExtern ? String("CODEXTERN C(20); ") : String()) +
                "NECESAR N(12,3); NRCOMANDA N(10,0); DATA D; OK L; OBS C(50)', codepage='cp1250')\n"
                "t.open(dbf.READ_WRITE)\n";
    // A row must have five values even when the external code is left out, because quantity and
    // number are read by position; the third value is then ignored. The date, the flag and the
    // empty remark are the same for all rows.
    for (const auto &r : Randuri)
        py += "t.append((" + r[0] + ", '" + r[1] + "', " + (CuCodExtern ? "'" + r[2] + "', " : String()) + r[3] + ", " +
              r[4] + ", dbf.Date(2024, 3, 10), True, ''))\n";
    py += "t.close()\n";
    const String script = Fisier + ".py";
    FILE *f = fopen(script.toStdString().c_str(), "w");
    // A failed assertion leaves this function, not the test that called it; the caller goes on and
    // fails later for want of the file. It is also why the function has to return void.
    ASSERT_NE(f, nullptr);
    fputs(py.toStdString().c_str(), f);
    fclose(f);
    // A missing interpreter or a missing dbf module shows up here as a non-zero status.
    ASSERT_EQ(std::system(("/usr/bin/python3 '" + script + "'").toStdString().c_str()), 0);
    std::remove(script.toStdString().c_str());
}
} // namespace

// Imports three files of orders from management units and checks the orders, their lines and what
// becomes of the files. Two files give an order each; the third has no valid row, gives none, and
// is still set aside.
TEST_F(OrderValidate, ImportedTablesBecomeOrdersOnceAndInvalidRowsAreLeftOut)
{
    QTemporaryDir dir;
    const String d = dir.path();
    texte = {{"DirImpCmdGest", d}};
    // The files write this symbol as mag1, MAG1 and Mag1, so the import has to find the unit
    // whatever the case.
    conn->ExecSQL("UPDATE ngest SET simbol = 'MAG1' WHERE codgest = 1");
    conn->ExecSQL("UPDATE nartobj SET codextern = 'ART2' WHERE codobiect = 2");
    // Two rows with the number 71 make one order with two lines. The first row names its article
    // by a numeric code, the second by the external code ART2 given to article 2 above.
    ScrieDbf(d + "/a.dbf", {{"2", "mag1", "5940000000011", "3.5", "71"}, {"2", "MAG1", "ART2", "2", "71"}});
    // The second row belongs to subunit 9, which does not exist, so order 72 is left with one line
    // of 4.
    ScrieDbf(d + "/b.dbf", {{"2", "Mag1", "ART2", "4", "72"}, {"9", "MAG1", "ART2", "1", "72"}});
    ScrieDbf(d + "/c.dbf", {{"2", "NIMIC", "ART2", "1", "73"}});
    m->ImportCmdGest(nullptr);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), "Au fost importate 2 comenzi de la gestiuni");
    TStringList ramase, mutate;
    // A processed file is found again under the extension DB~. The renaming is what makes the
    // second run below find nothing to import.
    FindFiles(d, "*.dbf", ramase);
    FindFiles(d, "*.DB~", mutate);
    EXPECT_EQ(ramase.Count(), 0);
    EXPECT_EQ(mutate.Count(), 3) << "the file of invalid rows too";
    // Order 73 is searched for as well, so its absence from the result proves that the unknown
    // unit MAGIC made no order.
    EXPECT_EQ(Val("SELECT string_agg(prefixdoc || nrdoc || '/' || tipdoc || '/' || codgest || '/' || operat, ',' "
                  "ORDER BY nrdoc) FROM comanda WHERE nrdoc IN (71, 72, 73)"),
              "Cg71/43/1/1,Cg72/43/1/1");
    // The lines come in the order of the rows, with the quantity of the file accepted, price 0 and
    // parity 1.
    EXPECT_EQ(Val("SELECT string_agg(c1.codobiect || ':' || c1.cantacceptat::numeric::float8 || ':' || c1.pu::float8 "
                  "|| ':' || "
                  "c1.paritate::float8, ',' ORDER BY c1.indexlocal) FROM comanda1 c1 JOIN comanda c ON c.codcomanda = "
                  "c1.codcomanda WHERE c.nrdoc = 71"),
              "1:3.5:0:1,2:2:0:1");
    EXPECT_EQ(Val("SELECT count(*) FROM comanda1 c1 JOIN comanda c ON c.codcomanda = c1.codcomanda WHERE c.nrdoc = "
                  "72"),
              "1")
        << "the row of an unknown subunit is left out";
    mesaje.clear();
    m->ImportCmdGest(nullptr);
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), "Nu exista fisiere de importat in directorul " + d) << "a second run imports nothing";
}

// Runs the client import over three files: a valid one, one with a client code that is not a
// number, and one without the external code column. The second is noted and passed over, the third
// ends the run with an exception.
TEST_F(OrderValidate, ClientImportRefusesANonNumericClientAndAFileWithoutExternalCodesEndsTheRun)
{
    QTemporaryDir dir;
    const String d = dir.path();
    texte = {{"DirImpCmdClienti", d}};
    ScrieDbf(d + "/a.dbf", {{"2", "1", "5940000000011", "2", "81"}});
    ScrieDbf(d + "/b.dbf", {{"2", "abc", "5940000000011", "2", "82"}});
    ScrieDbf(d + "/c.dbf", {{"2", "1", "", "2", "83"}}, false);
    EXPECT_THROW(m->ImportCmdClienti(nullptr), Exception);
    // The text comes from the second file; the exception raised by the third has not replaced it.
    EXPECT_EQ(m->EroareImport, "Cod client eronat");
    EXPECT_EQ(Val("SELECT string_agg(prefixdoc || nrdoc || '/' || tipdoc || '/' || partener, ',') FROM comanda WHERE "
                  "nrdoc IN (81, 82, 83)"),
              "Cc81/18/1");
    TStringList ramase;
    FindFiles(d, "*.dbf", ramase);
    // The files handled before the exception have been set aside, so a new run would meet only the
    // file that stopped this one.
    ASSERT_EQ(ramase.Count(), 1) << "the earlier files stay imported";
    EXPECT_EQ(ramase[0], "c.dbf");
    // without the right nothing is read
    m->Drept = [](const String &c) { return c != "IMPORTCMDCLI"; };
    mesaje.clear();
    m->ImportCmdClienti(nullptr);
    EXPECT_TRUE(mesaje.empty());
    ramase.Clear();
    FindFiles(d, "*.dbf", ramase);
    EXPECT_EQ(ramase.Count(), 1);
}

// Calls two checks directly on orders not yet saved: the one on internal orders locked in the
// warehouse, and the one on articles that appear on more than one line.
TEST_F(OrderValidate, TheWarehouseLockOfOperatedInternalOrdersAndDuplicateArticles)
{
    struct Caz
    {
        const char *ce;
        int64_t valid;
        int64_t aprobatWms;
        int64_t consum;
        String mesaj;
    };
    const std::vector<Caz> cazuri = {
        {"refused with 3", 3, 0, 1, "Comanda operata si blocata in WMS !``"},
        {"approved for the warehouse", 3, 1, 1, ""},
        {"a line without consumption never asks", 3, 0, 0, ""},
    };
    // The order is the same each time; the warehouse approval in field 60 and the consumption of
    // the line decide whether the lock applies.
    for (const Caz &c : cazuri)
    {
        TDataSet *h = Noua(53);
        h->Fields(4)->SetAsInteger(1);
        h->Fields(60)->SetAsInteger(c.aprobatWms);
        m->Comand1->First();
        m->Comand1->Edit();
        m->Comand1->Fields(20)->SetAsInteger(c.consum);
        m->Comand1->Post();
        mesaje.clear();
        // Starts as true because the check reports a refusal by clearing it.
        bool canPost = true;
        // The first argument chooses between refusing and warning; the loop passes true, matching
        // the value 3 of its cases.
        m->CheckValidareNeopWMS(c.valid == 3, canPost);
        EXPECT_EQ(canPost, c.mesaj.isEmpty()) << c.ce;
        EXPECT_EQ(mesaje.empty() ? String() : mesaje.back(), c.mesaj) << c.ce;
        Renunta();
    }
    TDataSet *h = Noua(53);
    h->Fields(4)->SetAsInteger(1);
    mesaje.clear();
    bool canPost = true;
    // With false the same locked order shows its message but canPost keeps its value.
    m->CheckValidareNeopWMS(false, canPost);
    EXPECT_TRUE(canPost) << "2 only warns";
    EXPECT_EQ(mesaje.size(), 1u);
    Renunta();

    // two lines of one article: duplicates when they serve no client line, or the same one
    Noua(53);
    Linie();
    // The keys of the two lines are read by moving to the first and the last row. They are needed
    // below to link each line to a client line.
    const int64_t a = [&]
    {
        m->Comand1->First();
        return m->Comand1->Fields(0)->AsLargeInt();
    }();
    const int64_t b = [&]
    {
        m->Comand1->Last();
        return m->Comand1->Fields(0)->AsLargeInt();
    }();
    mesaje.clear();
    m->CheckArticoleDuplicate();
    // One message for the pair, naming the article once.
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0], "Urmatoarele articole sunt duplicate:\rSurub\r");
    // Records which client order line an internal line serves.
    auto leaga = [&](int64_t linie, int64_t client)
    {
        m->CmdLink->Append();
        m->CmdLink->FieldByName("CODCOMANDA1")->SetAsLargeInt(linie);
        m->CmdLink->FieldByName("CODLINIECOMANDA")->SetAsLargeInt(client);
        m->CmdLink->Post();
    };
    // The lines now serve different client lines, 501 and 502, so having the same article twice is
    // no longer a duplicate.
    leaga(a, 501);
    leaga(b, 502);
    mesaje.clear();
    m->CheckArticoleDuplicate();
    EXPECT_TRUE(mesaje.empty()) << "two client lines served";
    Renunta();
}

// The same idea for two kinds of documents: transfers that settle more than an order of a
// management unit accepts, and internal orders that launch more than a client order accepts.
TEST_F(OrderValidate, TransfersAndLaunchesBeyondTheAcceptedQuantity)
{
    // an order of a management unit: its second line taken by a transfer beyond what it accepts
    Noua(43);
    // The second line accepts 3 where the first accepts 2, which lets the query below find its
    // code by that quantity.
    Linie(10, 3);
    ASSERT_EQ(Salveaza(), "");
    const String cod = Ultima("codcomanda");
    const String linia2 = Val("SELECT codcomanda1 FROM comanda1 WHERE codcomanda = " + cod + " AND cantacceptat = 3");
    conn->ExecSQL("INSERT INTO transf (codtransf, tipdoc, operat, anulat) VALUES (99001, 4, 1, 0)");
    conn->ExecSQL("INSERT INTO transf1 (codtransf1, codtransf, codobiect, cant) VALUES (99011, 99001, 1, 4)");
    // The link takes 3.01 of the 3 accepted. The transfer line itself says 4, but it may serve
    // other orders, so the linked quantity is the one that counts. The message points to the line
    // by its position, 2.
    conn->ExecSQL("INSERT INTO transflink (codtransflink, codtransf1, codliniecomanda, cant) VALUES (99021, 99011, " +
                  linia2 + ", 3.01)");
    list->Reload();
    ASSERT_TRUE(list->Go(cod.toLongLong()));
    m->ComandTable->NetEdit();
    mesaje.clear();
    EXPECT_FALSE(m->ValidareStinseMaiMultCmdGest());
    ASSERT_FALSE(mesaje.empty());
    EXPECT_EQ(mesaje.back(), "Exista transferuri care sting mai mult  ## decat cantitatile pe care le-ai introdus pe "
                             "comanda curenta !## Linia 2");
    m->ComandTable->NetCancel();

    // a client order launched by an operated internal order beyond its accepted quantity
    Noua(18);
    ASSERT_EQ(Salveaza(), "");
    const String cc = Ultima("codcomanda");
    const String l1 = Val("SELECT codcomanda1 FROM comanda1 WHERE codcomanda = " + cc);
    // The code of the client order was read before this insert; afterwards Ultima would return
    // order 99101.
    conn->ExecSQL("INSERT INTO comanda (codcomanda, tipdoc, operat, anulat) VALUES (99101, 53, 1, 0)");
    conn->ExecSQL("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect) VALUES (99111, 99101, 1)");
    // codcomanda1 is the launching line of the internal order and codliniecomanda the client line
    // it serves. The 2 launched equal the 2 accepted.
    conn->ExecSQL("INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (99121, 99111, " + l1 +
                  ", 2)");
    list->Reload();
    ASSERT_TRUE(list->Go(cc.toLongLong()));
    m->ComandTable->NetEdit();
    EXPECT_TRUE(m->ValidareLansateMaiMult()) << "exactly the accepted quantity";
    conn->ExecSQL("UPDATE cmdlink SET cant = 2.5 WHERE codcmdlink = 99121");
    mesaje.clear();
    EXPECT_FALSE(m->ValidareLansateMaiMult());
    EXPECT_EQ(mesaje.empty() ? String() : mesaje.back(),
              "Exista lansari care preiau mai mult decat cant acceptata la Surub");
    // The link still says 2.5 against 2, but the launching line now makes article 2 while the
    // client line asks for article 1.
    conn->ExecSQL("UPDATE comanda1 SET codobiect = 2 WHERE codcomanda1 = 99111");
    EXPECT_TRUE(m->ValidareLansateMaiMult()) << "a launch of another article is not counted";
    m->ComandTable->NetCancel();
}

// What an operated order takes of a contract line: the stored order counted once, replaced by the version being saved,
// whose accepted quantity counts times the line's parity.
TEST_F(OrderValidate, AContractLineCountsTheStoredOrderOnceAndAChangeTimesItsParity)
{
    // The contract allows 6 of article 1.
    conn->ExecSQL("INSERT INTO contract (codcontract) VALUES (9500)");
    conn->ExecSQL("INSERT INTO contract1 (codcontract1, codcontract, codobiect, cant, cantoptim, umsec) VALUES "
                  "(95001, 9500, 1, 6, 6, 1)");
    constante = {{"ValidCantCtrC", 1}};
    TDataSet *h = Noua(18, false);
    // The order has to be operated to take anything from the contract.
    h->FieldByName("OPERAT")->SetAsInteger(1);
    Linie(10, 6);
    m->Comand1->Edit();
    m->Comand1->FieldByName("CODCONTRACT1")->SetAsLargeInt(95001);
    // The remaining accepted quantity is set to the full 6, as nothing is delivered yet; it is
    // what a later change of the order starts from.
    m->Comand1->Fields(8)->SetAsFloat(6);
    m->Comand1->Fields(67)->SetAsFloat(2);
    m->Comand1->Post();
    ASSERT_EQ(Salveaza(), "") << "a warning only";
    ASSERT_EQ(mesaje.size(), 1u);
    // 6 accepted at parity 2 take 12 from a contract of 6, so the excess is 6. The name shown is
    // that of the article, not the text typed on the line.
    EXPECT_EQ(mesaje[0].toStdString(), "Depasire cantitate contractata##Paine 500g##6,00 buc#") << "6 at parity 2";
    const String cod = Ultima("codcomanda");
    ASSERT_EQ(Val("SELECT restacceptat::float8 FROM comanda1 WHERE codcomanda = " + cod), "6");

    // Reopens the stored order, changes the accepted quantity of its line and saves. Renunta
    // afterwards drops a refused change, so the next call starts from what the database holds.
    auto salveaza = [&](double cant) -> String
    {
        list->Reload();
        if (!list->Go(cod.toLongLong()))
            return "<negasit>";
        m->ComandTable->NetEdit();
        m->Comand1->First();
        m->Comand1->Edit();
        m->Comand1->Fields(7)->SetAsFloat(cant);
        m->Comand1->Post();
        const String r = Salveaza();
        Renunta();
        return r;
    };
    // the stored order out, the same in: what the server counts of it stays
    EXPECT_EQ(salveaza(6), "");
    // The text after the macro is evaluated only when the expectation fails, so front is not
    // called on an empty list.
    EXPECT_TRUE(mesaje.empty()) << mesaje.front().toStdString();
    // five more at parity 2 are ten more
    EXPECT_EQ(salveaza(11), "");
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_EQ(mesaje[0].toStdString(), "Depasire cantitate contractata##Paine 500g##10,00 buc#");
    EXPECT_EQ(Val("SELECT cantacceptat::float8 FROM comanda1 WHERE codcomanda = " + cod), "11");
    // the constant 2 blocks, and nothing is saved: the stored rest 6 at parity 2 out, 6 + 12 - 11 at parity 2 in
    constante["ValidCantCtrC"] = 2;
    // The new rest is 6 + 12 - 11 = 7, which at parity 2 makes 14 against the 12 taken out, so 2
    // more than the contract already carries.
    EXPECT_EQ(salveaza(12).toStdString(), "Depasire cantitate contractata##Paine 500g##2,00 buc#");
    // The previous save stored 11; reading it again shows that the refused 12 did not get through.
    EXPECT_EQ(Val("SELECT cantacceptat::float8 FROM comanda1 WHERE codcomanda = " + cod), "11");
}
