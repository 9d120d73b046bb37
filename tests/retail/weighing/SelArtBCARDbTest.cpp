// Weighing tickets taken into documents over the sandbox: the chooser reserves the partner's free tickets for its
// user and a second session is offered none of them; leaving releases every reservation no line took; tickets of one
// article and batch are summed with "CumulezBCAR"; the line's quantities by "InversCantBCAR" and "PrelCantUtilBCAR";
// re-taking a line wants one ticket; a double click takes a ticket at once; a link another user refuses takes the
// line back; and an input saved with its tickets is read back in a new session, the tickets linked to its lines and
// no longer offered.
#include "tests/documents/inputs/IntrariFrmTestBase.h"

#include "retail/weighing/BCARDB.h"
#include "retail/weighing/SelArtBCAR.h"

#include "framework/controls/QlvButtons.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/db/MemTable.h"

#include <gtest/gtest.h>

namespace
{
using doctests::Shown;

// Fixture for the ticket chooser: SetUp plants six tickets and sets the three constants to known
// values, Intrare opens an input that may take two of them, and Alegere builds a chooser over its
// header and lines. Rezervate then reads the reservations from the table and Linii the lines made.
class SelArtBCARDb : public intrarifrmtest::IntrariFrmFaraTestare
{
protected:
    // Only 9201 and 9202 fit an input of supplier 1. Each of the others misses by one column: 9203
    // has operat 0, 9204 is of tipbcar 2, 9205 belongs to partner 2, and 9206 already carries a
    // document link (coddoc1 55).
    void SetUp() override
    {
        IntrariFrmFaraTestare::SetUp();
        // supplier 1's posted tickets of article 2 (batch 0) and the ones an input of supplier 1 may not take
        Exec("INSERT INTO bcar (codbcar, operat, tipbcar, codpartener, codsubunitate, codobiect, codserie, nrdoc, "
             "datadoc, netkg, utilkg, utilstaskg, pretachiz, coddoc1, useridblocaj) VALUES "
             "(9201, 1, 0, 1, 1792, 2, 0, 12, DATE '2024-01-10', 110, 100, 100, 1.00, NULL, NULL), "
             "(9202, 1, 0, 1, 1792, 2, 0, 13, DATE '2024-01-11', 320, 300, 300, 2.00, NULL, NULL), "
             "(9203, 0, 0, 1, 1792, 2, 0, 14, DATE '2024-01-11', 7, 7, 7, 1, NULL, NULL), "
             "(9204, 1, 2, 1, 1792, 2, 0, 15, DATE '2024-01-11', 7, 7, 7, 1, NULL, NULL), "
             "(9205, 1, 0, 2, 1792, 2, 0, 16, DATE '2024-01-11', 7, 7, 7, 1, NULL, NULL), "
             "(9206, 1, 0, 1, 1792, 2, 0, 17, DATE '2024-01-11', 7, 7, 7, 1, 55, NULL)");
        // Turns object 2 into a service article, whose lines need no reception; min(codcont)
        // merely picks an account that exists.
        Exec("UPDATE nart SET tiparticol = '1', contserviciu = (SELECT min(codcont) FROM ncont) WHERE codarticol IN "
             "(SELECT codarticol FROM nartobj WHERE codobiect = 2)");
        // Starting point of the tests: one line per ticket, the useful quantity in the line and
        // the net in its second quantity, so ticket 9201 gives 100 and 110. Tests that need other
        // values set them again before choosing.
        Seteaza(95401, "CumulezBCAR", "0");
        Seteaza(95402, "InversCantBCAR", "0");
        Seteaza(95403, "PrelCantUtilBCAR", "1");
    }
    void TearDown() override
    {
        for (TQlvSQLConnection *c : alte)
            c->Close();
        IntrariFrmFaraTestare::TearDown();
    }
    // The header must match the planted tickets: partner 1 and subunit 1792 are what 9201 and 9202
    // carry, so another value here would empty the offer.
    TFrmIntrari *Intrare()
    {
        auto *w = Fereastra(1);
        T()->Fields(fINTRARI_NrDoc)->SetAsInteger(9200);
        T()->Fields(fINTRARI_Partener)->SetAsInteger(1);
        T()->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
        T()->Fields(fINTRARI_CodLocatie)->SetAsInteger(3);
        T()->Fields(fINTRARI_TVAIncasare)->SetAsInteger(0);
        T()->Fields(fINTRARI_Subunitate)->SetAsInteger(1792);
        h.ProcessMessages();
        return w;
    }
    // The chooser over the input, answered by Body when it shows
    std::unique_ptr<TESelArtBCAR> Alegere(std::function<void(TESelArtBCAR &)> Body, bool Editare = false)
    {
        // The table stays owned by the fixture and the chooser gets a bare pointer. Each call
        // replaces the table, so a chooser from an earlier call has to be destroyed first.
        info = TESelArtBCAR::CreeazaInfoAditionale();
        auto s = std::make_unique<TESelArtBCAR>("Furnizor 1", T(), L(), info.get());
        s->flgEditare = Editare;
        // Registered before DoSelectArtBCAR is called, because that call shows the form and
        // returns only once Body has closed it. The cast to a reference throws if some other form
        // shows up.
        h.ExpectModal([Body](TCustomForm &f) { Body(dynamic_cast<TESelArtBCAR &>(f)); });
        return s;
    }
    // Ticks a ticket as the grid would, through an edit and post of its row. A failed ASSERT
    // leaves only this helper, so the calling body still goes on to its click.
    static void Bifeaza(TESelArtBCAR &s, int64_t Bon)
    {
        ASSERT_TRUE(s.BCAR->Locate("CodBCAR", Variant(static_cast<long long>(Bon))));
        s.BCAR->Edit();
        s.BCAR->FieldByName("Selectie")->SetAsInteger(1);
        s.BCAR->Post();
    }
    // The tickets reserved, "code:user" in code order
    String Rezervate(TQlvSQLConnection *c = nullptr)
    {
        // The aggregate over no rows is NULL, which the tests read as an empty string: "" means
        // that nothing is reserved.
        const String q = "SELECT string_agg(codbcar || ':' || useridblocaj, ',' ORDER BY codbcar) FROM bcar "
                         "WHERE codbcar BETWEEN 9201 AND 9206 AND useridblocaj IS NOT NULL";
        // Read through another session, the result shows reservations that are visible outside the
        // one that made them.
        return c ? Scalar(c, q) : Val(q);
    }
    // The lines as "quantity/second quantity/price/ticket text"
    std::vector<String> Linii()
    {
        std::vector<String> r;
        // Moves the line cursor to the end, so a check of the current line has to come before this
        // call or reposition first.
        for (L()->First(); !L()->Eof(); L()->Next())
            r.push_back(L()->Fields(fINTRARI1_Cant)->AsString() + "/" + L()->Fields(fINTRARI1_CantUM2)->AsString() +
                        "/" + L()->Fields(fINTRARI1_PU)->AsString() + "/" +
                        L()->Fields(fINTRARI1_InfoBCAR)->AsString());
        return r;
    }
    TQlvSQLConnection *Sesiune(const char *User)
    {
        TQlvSQLConnection *c = NewConnection("DEMO", User);
        c->Open();
        // Every name but "admin" gets user id 2, so two such sessions would count as the same
        // user.
        if (String(User) != "admin")
            c->ExecSQL("SELECT pkg_globals_setuserid(2)");
        alte.push_back(c);
        return c;
    }
    // Has to outlive the chooser that was given its pointer.
    std::unique_ptr<TMemTable> info;
    std::vector<TQlvSQLConnection *> alte;
};

TEST_F(SelArtBCARDb, TheOfferIsTheUsersAndLeavingReleasesWhatNoLineTook)
{
    Intrare();
    TQlvSQLConnection *b = Sesiune("ana");
    const String eu = Val("SELECT qlv_userid()"), ana = Scalar(b, "SELECT qlv_userid()");
    // With equal ids the second session would count as the same user, and the reservation checks
    // below would prove nothing.
    ASSERT_NE(eu, ana);
    std::vector<String> oferite;
    String rezervateInB, oferiteInB;
    auto s = Alegere(
        [&](TESelArtBCAR &f)
        {
            for (f.BCAR->First(); !f.BCAR->Eof(); f.BCAR->Next())
                oferite.push_back(f.BCAR->FieldByName("CodBCAR")->AsString());
            // Both reads by the second session happen inside the body, while the chooser is still
            // open and its reservations stand.
            rezervateInB = Rezervate(b);
            Scalar(b, "SELECT pkg_bcar_get_bcar_furnizor(1, 1, 0, 1792)");
            oferiteInB = Scalar(b, "SELECT count(*) FROM tmp_bcar_pe_lot");
            // one ticked, one left
            Bifeaza(f, 9202);
            h.Click(f.BOk);
        });
    s->DoSelectArtBCAR();
    EXPECT_EQ(oferite, (std::vector<String>{"9201", "9202"}));
    EXPECT_EQ(rezervateInB, "9201:" + eu + ",9202:" + eu) << "the offer is the user's while it is open";
    EXPECT_EQ(oferiteInB, "0") << "another session is offered none of them";
    ASSERT_EQ(L()->RecordCount(), 1);
    EXPECT_EQ(s->DocObs, "BCAR 13/11.01.2024;");
    // The chooser is destroyed before the reservations are read, since the unticked tickets only
    // have to be free once it is gone.
    s.reset();
    EXPECT_EQ(Rezervate(b), "9202:" + eu) << "the unticked ticket is free again, the taken one stays the user's";
    // Until the document is saved the ticket carries a negative coddoc1, together with the
    // document type, 1 for an input.
    EXPECT_EQ(Scalar(b, "SELECT (coddoc1 < 0 AND tipdoc = 1)::int FROM bcar WHERE codbcar = 9202"), "1")
        << "the unsaved line holds it";
    // Asking again from the second session now yields just 9201: 9202 is held by the line, while
    // the released ticket is back on offer.
    Scalar(b, "SELECT pkg_bcar_get_bcar_furnizor(1, 1, 0, 1792)");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(codbcar::text, ',') FROM tmp_bcar_pe_lot"), "9201");
}

// Leaving without taking anything releases the offer, whether every ticket was ticked (Cancel) or the take-over was
// refused; with nothing offered there is nothing to release and the message names the supplier.
TEST_F(SelArtBCARDb, LeavingWithoutALineReleasesTheOffer)
{
    Intrare();
    auto s = Alegere(
        [&](TESelArtBCAR &f)
        {
            Bifeaza(f, 9201);
            Bifeaza(f, 9202);
            // Both tickets are ticked when Cancel is clicked, so a tick alone must neither make a
            // line nor keep a reservation.
            h.Click(f.BCancel);
        });
    s->DoSelectArtBCAR();
    s.reset();
    EXPECT_EQ(Rezervate(), "");
    EXPECT_EQ(L()->RecordCount(), 0);

    // re-taking a line wants a single ticket
    Mesaj m;
    s = Alegere(
        [&](TESelArtBCAR &f)
        {
            Bifeaza(f, 9201);
            Bifeaza(f, 9202);
            // The message has to be expected before the click, because it appears while the click
            // is being handled.
            ExpectMessage(m);
            h.Click(f.BOk);
        },
        true);
    s->DoSelectArtBCAR();
    EXPECT_EQ(Shown(m.text), "Trebuie sa selectezi un singur articol !");
    EXPECT_EQ(s->DocObs, "");
    s.reset();
    EXPECT_EQ(Rezervate(), "") << "the refused take-over leaves nothing reserved";

    // With both tickets held by user 999 the offer is empty. The chooser is therefore built
    // without Alegere, as no form will show and only the message is expected.
    Exec("UPDATE bcar SET useridblocaj = 999 WHERE codbcar IN (9201, 9202)");
    s = std::make_unique<TESelArtBCAR>("Furnizor 1", T(), L(), nullptr);
    Mesaj n;
    ExpectMessage(n);
    s->DoSelectArtBCAR();
    EXPECT_EQ(Shown(n.text), "Nu mai sunt bonuri nepreluate de la furnizorul Furnizor 1");
    s.reset();
    EXPECT_EQ(Rezervate(), "9201:999,9202:999") << "another user's reservations stay";
}

TEST_F(SelArtBCARDb, TicketsOfOneArticleAndBatchAreSummedWithCumulez)
{
    struct Caz
    {
        const char *Cumulez;
        // With "1" the quantities add up, 100 + 300 = 400 and 110 + 320 = 430, and the price is
        // weighted by quantity: (100 x 1 + 300 x 2) / 400 = 1.75. The line shows the first
        // ticket's number and date only, though DocObs names both tickets in either case.
        std::vector<String> Linii;
    } const cazuri[] = {{"1", {"400/430/1,75/12\\10.01.2024"}},
                        {"0", {"100/110/1/12\\10.01.2024", "300/320/2/13\\11.01.2024"}}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Cumulez);
        Seteaza(95401, "CumulezBCAR", c.Cumulez);
        Intrare();
        auto s = Alegere(
            [&](TESelArtBCAR &f)
            {
                Bifeaza(f, 9201);
                Bifeaza(f, 9202);
                h.Click(f.BOk);
            });
        s->DoSelectArtBCAR();
        EXPECT_EQ(Linii(), c.Linii);
        EXPECT_EQ(s->DocObs, "BCAR 12/10.01.2024;BCAR 13/11.01.2024;");
        s.reset();
        // Cancelling also prepares the next case, which needs both tickets on offer again.
        T()->NetCancel();
        f.reset();
        EXPECT_EQ(Rezervate(), "") << "the cancelled document gives its tickets back";
        EXPECT_EQ(Val("SELECT count(*) FROM bcar WHERE codbcar IN (9201, 9202) AND coddoc1 IS NULL"), "2");
    }
}

// The line's quantity and second quantity: net 24,120, useful 23,650, useful at STAS 23,800
TEST_F(SelArtBCARDb, TheLinesQuantitiesFollowInversAndPrelCantUtil)
{
    Exec("UPDATE bcar SET netkg = 24120, utilkg = 23650, utilstaskg = 23800 WHERE codbcar = 9201");
    struct Caz
    {
        // Util picks the useful weight, "1" for utilkg and "2" for utilstaskg, and Invers "1"
        // swaps it with the net weight. For "1" and "2" the line gets the net 24120 and its second
        // quantity the 23800.
        const char *Invers, *Util, *Cant, *CantUM2;
    } const cazuri[] = {{"0", "1", "23650", "24120"},
                        {"0", "2", "23800", "24120"},
                        {"1", "1", "24120", "23650"},
                        {"1", "2", "24120", "23800"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.Invers) + "/" + c.Util);
        Seteaza(95402, "InversCantBCAR", c.Invers);
        Seteaza(95403, "PrelCantUtilBCAR", c.Util);
        Intrare();
        auto s = Alegere(
            [&](TESelArtBCAR &f)
            {
                Bifeaza(f, 9201);
                h.Click(f.BOk);
            });
        s->DoSelectArtBCAR();
        ASSERT_EQ(L()->RecordCount(), 1);
        EXPECT_EQ(L()->Fields(fINTRARI1_Cant)->AsString(), c.Cant);
        EXPECT_EQ(L()->Fields(fINTRARI1_CantUM2)->AsString(), c.CantUM2);
        s.reset();
        // Frees 9201 again; without this the next combination would find it held by the line just
        // made.
        T()->NetCancel();
        f.reset();
    }
}

// Re-taking the current line keeps its quantity and takes the ticket's article data, price and reference; a double
// click with nothing ticked takes that ticket at once.
TEST_F(SelArtBCARDb, ReTakingALineKeepsItsQuantityAndADoubleClickTakesTheTicket)
{
    Intrare();
    // The 5 differs from the ticket's useful 300, so the check below can tell a kept quantity from
    // one taken over.
    Linie("=", 5, 9);
    auto s = Alegere(
        [&](TESelArtBCAR &f)
        {
            // Only moves the cursor to 9202 and ticks nothing; the double click takes the row it
            // stands on.
            ASSERT_TRUE(f.BCAR->Locate("CodBCAR", Variant(static_cast<long long>(9202))));
            h.DblClick(f.gBCAR);
        },
        true);
    s->DoSelectArtBCAR();
    h.ProcessMessages();
    ASSERT_EQ(L()->RecordCount(), 1);
    EXPECT_EQ(L()->Fields(fINTRARI1_CodObiect)->AsLargeInt(), 2);
    EXPECT_EQ(L()->Fields(fINTRARI1_Cant)->AsString(), "5") << "the edited line keeps its quantity";
    EXPECT_EQ(L()->Fields(fINTRARI1_PU)->AsString(), "2");
    EXPECT_EQ(L()->Fields(fINTRARI1_InfoBCAR)->AsString(), "13\\11.01.2024");
    EXPECT_EQ(s->DocObs, "BCAR 13/11.01.2024;");
}

// A ticket another user took meanwhile is refused at its link: the line goes, with the server's message.
TEST_F(SelArtBCARDb, ALinkRefusedTakesTheLineBack)
{
    Intrare();
    Mesaj m;
    auto s = Alegere(
        [&](TESelArtBCAR &f)
        {
            Bifeaza(f, 9201);
            // Done after the chooser has loaded and ticked the ticket, so its own rows still show
            // it as available and the refusal can only come when the line is linked.
            Exec("UPDATE bcar SET useridblocaj = 999 WHERE codbcar = 9201");
            ExpectMessage(m);
            h.Click(f.BOk);
        });
    s->DoSelectArtBCAR();
    EXPECT_EQ(Shown(m.text), "Bonul este preluat de alt utilizator");
    EXPECT_EQ(L()->RecordCount(), 0);
    // The ticket keeps the other user's reservation and gains no link: undoing the line must not
    // free what someone else holds.
    EXPECT_EQ(Val("SELECT COALESCE(coddoc1, 0) || ':' || useridblocaj FROM bcar WHERE codbcar = 9201"), "0:999");
}

TEST_F(SelArtBCARDb, AnInputSavedWithItsTicketsIsReadBackInANewSession)
{
    Holder();
    PlanConturi();
    ContabilPartener(1);
    // unpriced: a priced service line would also want the posting accounts of its kind
    Exec("UPDATE bcar SET pretachiz = 0");
    auto *w = Intrare();
    ContPartenerDocument(IntrariDB->IoPartDoc, 1);
    // through the window, which completes the lines it is given
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &s = dynamic_cast<TESelArtBCAR &>(f);
            Bifeaza(s, 9201);
            Bifeaza(s, 9202);
            h.Click(s.BOk);
        });
    // The window builds the chooser itself here, so the form is answered directly instead of
    // through Alegere, and the chooser's ticket text ends up in the header's Obs.
    w->SelecteazaArtBCAR(false);
    ASSERT_EQ(L()->RecordCount(), 2);
    EXPECT_EQ(T()->Fields(fINTRARI_Obs)->AsString(), "BCAR 12/10.01.2024;BCAR 13/11.01.2024;");
    T()->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
    ASSERT_NO_THROW(T()->NetPost());
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    ASSERT_FALSE(cod.isEmpty());

    // A separate connection, so the checks read what was stored and not the datasets the input was
    // edited in.
    TQlvSQLConnection *alta = Sesiune("admin");
    // The join succeeds only if saving replaced the temporary negative link with the code of the
    // saved line. The cast fixes three decimals, so 100 reads as "100.000".
    EXPECT_EQ(Scalar(alta, "SELECT string_agg(b.codbcar || ':' || l.cant::numeric(15,3), ',' ORDER BY b.codbcar) "
                           "FROM bcar b JOIN intrari1 l ON l.codintr1 = b.coddoc1 WHERE b.tipdoc = 1 AND "
                           "b.useridblocaj IS NULL AND l.codintr = " +
                               cod),
              "9201:100.000,9202:300.000")
        << "each ticket names its saved line and is no longer reserved";
    EXPECT_EQ(Scalar(alta, "SELECT (pkg_bcar_bcar_preluat(0, 9201)).quelvar_result"), "1");
    Scalar(alta, "SELECT pkg_bcar_get_bcar_furnizor(1, 1, 0, 1792)");
    EXPECT_EQ(Scalar(alta, "SELECT count(*) FROM tmp_bcar_pe_lot"), "0");
}
} // namespace

namespace
{
// A transfer (type 12) takes the transfer tickets of its receiving unit into its own line columns
TEST_F(SelArtBCARDb, ATransferTakesTheTransferTicketsOfItsReceivingUnit)
{
    // For tickets of tipbcar 6 codpartener is compared with the receiving unit: 9207 names unit 4,
    // the header's CodGestCmd, and 9208 names unit 5 and must not be offered.
    Exec("INSERT INTO bcar (codbcar, operat, tipbcar, codpartener, codsubunitate, codobiect, codserie, nrdoc, datadoc, "
         "netkg, utilkg, utilstaskg, pretachiz) VALUES (9207, 1, 6, 4, 1792, 2, 0, 21, DATE '2024-01-11', 520, 500, "
         "500, 1.5), (9208, 1, 6, 5, 1792, 2, 0, 22, DATE '2024-01-11', 7, 7, 7, 1)");
    // Plain memory tables stand for the transfer's header and lines. They are declared before the
    // chooser, so they are still there when it is destroyed.
    auto antet = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"CodTransf", "TipDoc", "CodGestCmd", "Subunitatea"})
        antet->FieldDefs().Add(c, ftInteger, 0);
    antet->FieldDefs().Add("DataDoc", ftDateTime, 0);
    antet->CreateDataSet();
    antet->Open();
    antet->Append();
    antet->FieldByName("TipDoc")->SetAsInteger(12);
    antet->FieldByName("CodGestCmd")->SetAsInteger(4);
    antet->FieldByName("Subunitatea")->SetAsInteger(1792);
    antet->FieldByName("DataDoc")->SetAsDateTime(EncodeDate(2024, 1, 12));
    antet->Post();
    auto linii = std::make_unique<TMemTable>(nullptr);
    for (const char *c : {"CodTransf1", "CodObiect", "UMSec", "Paritate", "CodTVA", "CodCantar"})
        linii->FieldDefs().Add(c, ftInteger, 0);
    for (const char *c : {"Pret", "Cant", "CantUM2", "ProcTVA", "CoefUMCantar"})
        linii->FieldDefs().Add(c, ftFloat, 0);
    for (const char *c : {"TipLinie", "DenObiect", "DenUM", "InfoBCAR"})
        linii->FieldDefs().Add(c, ftString, 200);
    linii->CreateDataSet();
    linii->Open();
    TESelArtBCAR s("Gestiunea 4", antet.get(), linii.get(), nullptr);
    EXPECT_EQ(s.FCodFurn, 4) << "the receiving unit";
    std::vector<String> oferite;
    h.ExpectModal(
        [&](TCustomForm &f)
        {
            auto &c = dynamic_cast<TESelArtBCAR &>(f);
            for (c.BCAR->First(); !c.BCAR->Eof(); c.BCAR->Next())
                oferite.push_back(c.BCAR->FieldByName("CodBCAR")->AsString());
            Bifeaza(c, 9207);
            h.Click(c.BOk);
        });
    s.DoSelectArtBCAR();
    EXPECT_EQ(oferite, (std::vector<String>{"9207"}));
    ASSERT_EQ(linii->RecordCount(), 1);
    // The useful weight, not the net 520, because SetUp left "InversCantBCAR" at 0 and
    // "PrelCantUtilBCAR" at 1.
    EXPECT_EQ(linii->FieldByName("Cant")->AsString(), "500");
    EXPECT_EQ(linii->FieldByName("Pret")->AsString(), "1,5");
    EXPECT_EQ(linii->FieldByName("CodCantar")->AsInteger(), 2) << "the taken marker";
    EXPECT_EQ(linii->FieldByName("InfoBCAR")->AsString(), "") << "a transfer line keeps no ticket text";
    // The link records the type of the document that took the ticket, here 12 where an input
    // writes 1.
    EXPECT_EQ(Val("SELECT tipdoc FROM bcar WHERE codbcar = 9207"), "12");
}
} // namespace
