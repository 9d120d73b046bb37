// Orders filled from other orders (dispositions and storno), the storno links of a supplier-order storno, payment
// days and prices taken from contracts, and the extension tables of an order, over the sandbox, offscreen.
#include "tests/sales/OrderWindowFixture.h"

#include "documents/CfgTableEdit.h"
#include "documents/linesources/SelAvizCmd.h"
#include "framework/data/Permissions.h"
#include "tools/QlvTools.h"
#include "tools/QlvToolsLivrare.h"

#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/SysUtils.h"

#include <vector>

using doctests::Shown;
using ordertests::OrderWindow;

namespace
{
// The two takeover steps that reach outside the order, the chooser and the delivery, are replaced
// here by hooks that record what they were given. A test opens an order with Fereastra, installs
// the hooks with Sursa, calls a takeover or a button handler, then reads the recorded fields.
// Sursa has to follow each Fereastra, since the hooks are set on f.
class OrderDisp : public OrderWindow
{
protected:
    void SetUp() override
    {
        // The base set-up runs before the two settings are written. Both start at "0", so a test
        // that depends on another value sets it itself before opening its window.
        OrderWindow::SetUp();
        Seteaza("PrelAutDispLivr", "0");
        Seteaza("DLExtCmdCli", "0");
    }
    // The answer to the next Yes/No question; its text kept.
    void Raspunde(String &Text, bool Da)
    {
        // The handler is registered before the action that opens the question. Text is captured by
        // reference, so the caller's String must outlive the dialog. The cast is to a reference,
        // so a window of another class throws instead of being answered.
        h.ExpectModal(
            [&Text, Da, this](TCustomForm &form)
            {
                auto &d = dynamic_cast<TMessageForm &>(form);
                Text = d.MsgLAbel->Caption();
                h.Click(Da ? d.BtnDa : d.BtnNu);
            });
    }
    // A chooser run that writes one line and leaves these remarks and agents.
    void Sursa(std::vector<const char *> Obs, std::vector<const char *> Agenti, bool Generate = true,
               int32_t PretCuAmanuntul = 1)
    {
        // The vectors are copied into the lambda, because it runs after Sursa has returned. Their
        // elements are bare pointers, so callers pass string literals.
        f->RuleazaSelAvizCmd = [=, this](TESelAvizCmd &s)
        {
            // Recorded before the Generate check, so a chooser closed without lines still counts
            // as a run and its type, key and flags can be examined.
            ++rulat;
            tip = s.FTipDoc;
            cheie = s.FPartGestSubunit;
            dl = s.isDispozitieLivrare;
            import = f->flgFromImport;
            if (!Generate)
                return;
            Linie([](TDataSet *d) { d->FieldByName("CodComanda1")->SetAsLargeInt(-1); });
            // Reached when Generate is true, after one line has been written. With Generate false
            // the hook leaves this flag, the retail price flag and both lists as the chooser had
            // them.
            s.ArticoleGenerate = true;
            s.PretCuAmanuntul = PretCuAmanuntul;
            for (const char *o : Obs)
                s.ListaObs->Add(o);
            for (const char *a : Agenti)
                s.ListaAgenti->Add(a);
        };
        // DoarDinRezervariCmdLink is copied during the call, because the takeover has lowered it
        // again by the time the test could look at it.
        f->LivrareAutomata = [this]
        {
            ++livrat;
            doarLink = f->Livrari->DoarDinRezervariCmdLink;
            codPart = f->Livrari->CodPart;
        };
    }
    // Sursa does not clear these, so a test that loops over cases or runs several takeovers zeroes
    // the counters itself.
    int rulat = 0, livrat = 0;
    int32_t tip = 0, cheie = 0;
    bool dl = false, import = false, doarLink = false;
    int64_t codPart = 0;
};

TEST_F(OrderDisp, TheChosenOrdersRemarksAreJoinedAndADifferentAgentIsTakenOnlyWhenConfirmed)
{
    // Each scenario starts from a newly opened disposition with the remark "vechi" and the given
    // agent, so what one takeover changed cannot influence the next.
    auto dispozitie = [this](int64_t Agent)
    {
        Fereastra(
            18, [](TComandDB *x) { x->isDispozitieLivrare = true; },
            [Agent](TDataSet *t)
            {
                t->FieldByName("Partener")->SetAsLargeInt(7001);
                t->FieldByName("DispLivrare")->SetAsInteger(1);
                t->FieldByName("Agent")->SetAsLargeInt(Agent);
                t->FieldByName("OBS")->SetAsString("vechi");
            });
    };
    dispozitie(5);
    // Agent 5 on the order against 7 and 9 in the list raises one question. The remarks replace
    // the old text instead of extending it: the result is "A;B", not "vechi;A;B".
    Sursa({"A", "B"}, {"7", "9"});
    String intrebare;
    Raspunde(intrebare, false);
    f->PreiaComenziClientiPeDispLivrare();
    EXPECT_EQ(rulat, 1);
    // import was copied while the hook ran and flgFromImport is read after the return, so the two
    // checks together show the flag raised for the run and lowered afterwards.
    EXPECT_TRUE(import) << "the line handlers see an import while the chooser works";
    EXPECT_FALSE(f->flgFromImport);
    EXPECT_EQ(tip, 18);
    EXPECT_EQ(cheie, 7001);
    EXPECT_TRUE(dl);
    EXPECT_EQ(H()->FieldByName("OBS")->AsString(), "A;B");
    EXPECT_EQ(intrebare,
              Shown("Agentul de pe comanda difera de agentul deja introdus !  ## Preiau agentul de pe comanda ?"));
    EXPECT_EQ(H()->FieldByName("Agent")->AsLargeInt(), 5) << "No keeps the order's agent";
    dispozitie(5);
    Sursa({"A"}, {"7"});
    Raspunde(intrebare, true);
    f->PreiaComenziClientiPeDispLivrare();
    EXPECT_EQ(H()->FieldByName("Agent")->AsLargeInt(), 7);
    // no agent yet: the first listed is taken without a question (the harness fails on any window shown)
    dispozitie(0);
    // Agent 0 counts as no agent, so 7 is taken directly. The empty remarks list must not blank
    // the existing text.
    Sursa({}, {"7"});
    f->PreiaComenziClientiPeDispLivrare();
    EXPECT_EQ(H()->FieldByName("Agent")->AsLargeInt(), 7);
    EXPECT_EQ(H()->FieldByName("OBS")->AsString(), "vechi") << "no remarks listed: the order's stay";
    // the chooser closed without lines: agent and remarks untouched
    dispozitie(5);
    // The hook returns before filling its lists, so neither "A" nor 7 reaches the order and no
    // question is expected.
    Sursa({"A"}, {"7"}, false);
    f->PreiaComenziClientiPeDispLivrare();
    EXPECT_EQ(H()->FieldByName("Agent")->AsLargeInt(), 5);
    EXPECT_EQ(H()->FieldByName("OBS")->AsString(), "vechi");
}

// Each case varies the kind, the firm's switch or whether lines were written.
TEST_F(OrderDisp, AFilledDispositionIsDeliveredFromItsLinksReservationsAsItsKindSays)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        const char *prelAut;
        bool generate;
        // Expected number of deliveries, and expected PretAmanunt after the run. The order starts
        // with 0 and the chooser leaves 1, so 1 means the chooser's flag was taken over and 0 that
        // the order kept its own.
        int livrat, pretCuAmanunt;
    };
    // The second and last rows share the setting "2" but differ in kind: 18 is then filled without
    // delivery, 60 is delivered all the same. The retail flag follows the chooser for 18 alone,
    // even when delivery is switched off.
    const Caz cazuri[] = {
        {"a client-order disposition is delivered", 18, "0", true, 1, 1},
        {"PrelAutDispLivr 2: filled, not delivered", 18, "2", true, 0, 1},
        {"no line written: nothing follows", 18, "0", false, 0, 0},
        {"a client-order storno delivers nothing and keeps the retail flag", 65, "0", true, 0, 0},
        {"a disposition of subunit orders is always delivered", 60, "2", true, 1, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("PrelAutDispLivr", c.prelAut);
        // Fixture members survive from one case to the next; without this reset a delivery in the
        // first case would still be counted in the second.
        rulat = livrat = 0;
        doarLink = false;
        codPart = 0;
        Fereastra(
            c.tip, [&](TComandDB *x) { x->isDispozitieLivrare = c.tip != 65; },
            [](TDataSet *t)
            {
                t->FieldByName("Partener")->SetAsLargeInt(7001);
                t->FieldByName("DispLivrare")->SetAsInteger(1);
                // Partner 7001 and subunit 5 are both filled in, so the recorded key tells which
                // of the two the takeover passed to the chooser.
                t->FieldByName("SubunitSursa")->SetAsLargeInt(5);
                t->FieldByName("PretAmanunt")->SetAsInteger(0);
            });
        Sursa({}, {}, c.generate, 1);
        // Kind 60 has its own entry method. The storno, 65, goes through the same one as 18 and
        // differs by its kind and by its lowered disposition flag.
        if (c.tip == 60)
            f->PreiaCmdDELASubunitatiPeDispLivrare();
        else
            f->PreiaComenziClientiPeDispLivrare();
        EXPECT_EQ(rulat, 1);
        EXPECT_EQ(livrat, c.livrat);
        if (c.livrat)
        {
            EXPECT_TRUE(doarLink) << "only from the reservations reached through the links";
            EXPECT_EQ(codPart, 7001);
        }
        EXPECT_FALSE(f->Livrari->DoarDinRezervariCmdLink) << "the flag is lowered again";
        EXPECT_EQ(H()->FieldByName("PretAmanunt")->AsInteger(), c.pretCuAmanunt);
        if (c.tip == 60)
        {
            EXPECT_EQ(cheie, 5) << "the supplying subunit's orders";
            // The window was opened with isDispozitieLivrare raised for kind 60 as well, yet the
            // chooser must receive it lowered.
            EXPECT_FALSE(dl);
        }
    }
}

TEST_F(OrderDisp, ChoosingThePartnerOrTheSubunitStartsTheTakeOverOfItsKind)
{
    struct Caz
    {
        const char *nume;
        int32_t tip;
        bool dispLivrare, dispIncarcare;
        int rulat;
    };
    // Kinds 18 and 8 start a takeover when their disposition flag is set, and none without it. The
    // stornos 65 and 66 start one with both flags down.
    const Caz cazuri[] = {
        {"client-order disposition", 18, true, false, 1}, {"plain client order: none", 18, false, false, 0},
        {"client-order storno", 65, false, false, 1},     {"supplier-order storno", 66, false, false, 1},
        {"loading disposition", 8, false, true, 1},       {"plain supplier order: none", 8, false, false, 0},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        rulat = 0;
        Fereastra(
            c.tip,
            [&](TComandDB *x)
            {
                x->isDispozitieLivrare = c.dispLivrare;
                x->isDispozitieIncarcare = c.dispIncarcare;
            },
            [](TDataSet *t) { t->FieldByName("Partener")->SetAsLargeInt(7001); });
        // No lines are generated, so the test looks at whether the chooser starts and with which
        // key, without the steps that follow a filled order.
        Sursa({}, {}, false);
        f->BPartComeback(nullptr);
        EXPECT_EQ(rulat, c.rulat);
        // When the chooser did not run, tip and cheie still hold the previous case's values, so
        // they are compared only after a run.
        if (c.rulat)
        {
            EXPECT_EQ(tip, c.tip);
            EXPECT_EQ(cheie, 7001);
        }
    }
    // the currency of a client-order disposition takes the orders too
    rulat = 0;
    Fereastra(
        18, [](TComandDB *x) { x->isDispozitieLivrare = true; },
        [](TDataSet *t) { t->FieldByName("Partener")->SetAsLargeInt(7001); });
    Sursa({}, {}, false);
    f->BMonedaComeback(nullptr);
    EXPECT_EQ(rulat, 1);
    // the storno of subunit orders by its subunit
    rulat = 0;
    // No partner is set here: the key has to come from SubunitSursa, and 9 is what the chooser
    // must receive.
    Fereastra(88, {}, [](TDataSet *t) { t->FieldByName("SubunitSursa")->SetAsLargeInt(9); });
    Sursa({}, {}, false);
    f->BSubunitComeback(nullptr);
    EXPECT_EQ(rulat, 1);
    EXPECT_EQ(tip, 88);
    EXPECT_EQ(cheie, 9);
}

// ---- the storno links of a supplier-order storno

TEST_F(OrderDisp, TheStornoLinksFollowTheChoosersLinksOfTheCancelledLine)
{
    Fereastra(66, {}, [](TDataSet *t) { t->FieldByName("Partener")->SetAsLargeInt(7001); });
    Linie([](TDataSet *d) { d->FieldByName("CodComanda1")->SetAsLargeInt(-1); });
    TDataSet *link = m->Detaliu("CmdLivrLink");
    link->Append();
    link->Fields(0)->SetAsLargeInt(-1);
    link->FieldByName("CodComanda1")->SetAsLargeInt(-1);
    link->FieldByName("CodLinieComanda")->SetAsLargeInt(500);
    link->Post();
    TDataSet *st = m->Detaliu("StornoCMDF");
    // Adds one storno link: its own key, the cancelled line, the reception and the quantity, under
    // order line -1.
    auto leg = [&](int64_t Cheie, int64_t Linie, int64_t Intr, double Cant)
    {
        st->Append();
        st->Fields(0)->SetAsLargeInt(Cheie);
        st->FieldByName("CodComanda1")->SetAsLargeInt(-1);
        st->FieldByName("CodLinieComanda")->SetAsLargeInt(Linie);
        st->FieldByName("CodIntr1")->SetAsLargeInt(Intr);
        st->FieldByName("Cant")->SetAsFloat(Cant);
        st->Post();
    };
    leg(-1, 500, 9001, 1);
    // Both links share order line -1 and reception 9001, so CodLinieComanda is all that separates
    // them. A handler that matched on the other two keys would damage this one.
    leg(-2, 700, 9001, 4);
    // Reads through a second cursor, so the position of st stays where the handlers left it.
    // Sorting makes the comparison independent of record order.
    auto randuri = [&]
    {
        std::vector<String> r;
        TMemTable c(nullptr);
        c.CloneCursor(*st, true);
        for (c.First(); !c.Eof(); c.Next())
            r.push_back(IntToStr(c.FieldByName("CodComanda1")->AsLargeInt()) + ":" +
                        IntToStr(c.FieldByName("CodLinieComanda")->AsLargeInt()) + ":" +
                        IntToStr(c.FieldByName("CodIntr1")->AsLargeInt()) + ":" +
                        FloatToStr(c.FieldByName("Cant")->AsFloat()));
        std::sort(r.begin(), r.end());
        return r;
    };
    // what the order holds goes into the chooser before it runs; its events reach the order
    std::vector<String> man;
    // The checks run inside the hook because the chooser's table and events are reached through s.
    // A failed ASSERT here leaves just the lambda; the comparison of man after the takeover also
    // fails if the hook never got that far.
    f->RuleazaSelAvizCmd = [&](TESelAvizCmd &s)
    {
        ASSERT_TRUE(s.FManStornoCmdF);
        TMemTable *x = s.FManStornoCmdF.get();
        for (x->First(); !x->Eof(); x->Next())
            man.push_back(IntToStr(x->FieldByName("CodLinieComanda")->AsLargeInt()) + ":" +
                          IntToStr(x->FieldByName("CodIntr1")->AsLargeInt()));
        std::sort(man.begin(), man.end());
        x->Append();
        x->FieldByName("CodLinieComanda")->SetAsLargeInt(500);
        x->FieldByName("CodIntr1")->SetAsLargeInt(9002);
        x->FieldByName("Cant")->SetAsFloat(3);
        x->Post();
        // The first record is the preloaded 500:9001, whose quantity goes from 1 to 2. Together
        // with the appended 500:9002 of 3, the handler has one link to rewrite and one to add.
        x->First();
        x->Edit();
        x->FieldByName("Cant")->SetAsFloat(2);
        x->Post();
        // Names the line whose links the two events work on; link is placed on its single record
        // before they are called.
        s.CodLinieStinsa = 500;
        link->First();
        ASSERT_TRUE(s.CheckLegaturiStornoCMDF);
        s.CheckLegaturiStornoCMDF(&s);
        EXPECT_EQ(randuri(), (std::vector<String>{"-1:500:9001:2", "-1:500:9002:3", "-1:700:9001:4"}))
            << "the line's links rewritten and added; another line's kept";
        ASSERT_TRUE(s.RupeLegaturiStornoCMDF);
        s.RupeLegaturiStornoCMDF(&s);
        EXPECT_EQ(randuri(), (std::vector<String>{"-1:700:9001:4"})) << "only the cancelled line's links go";
    };
    f->PreiaComenziFurnPentruStorno();
    EXPECT_EQ(man, (std::vector<String>{"500:9001", "700:9001"}));
    EXPECT_FALSE(st->Filtered()) << "the links are left unfiltered";
}

TEST_F(OrderDisp, ReopenedTheStornoOffersWhatItHadCancelledAsAvailableAgainAndSavesItsLinks)
{
    Exec("INSERT INTO comanda (codcomanda, tipdoc, datadoc, an, luna, subunitatea, operat) VALUES (880900, 8, DATE "
         "'2024-01-05', 2024, 1, 1793, 1)");
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat) VALUES (8809001, 880900, 1, 10)");
    Stocata(66, "partener = 1, codfiscal = 1, codlocatie = 3, nrdoc = 1",
            [&](TComandDB *)
            {
                Exec(QString("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, cantacceptat, restacceptat, "
                             "paritate) VALUES (8809101, %1, 1, 3, 3, 1)")
                         .arg(codComanda));
                Exec("INSERT INTO stornocmdf (codstornocmdf, codcomanda1, codliniecomanda, codintr1, cant) VALUES "
                     "(8809201, 8809101, 8809001, 9001, 2), (8809202, 8809101, 8809001, 9002, 1)");
            });
    // The list of receptions as offered for choosing: 9001 is linked to this storno and 9003 is
    // not, so one quantity must grow and the other stay.
    TMemTable intrari(nullptr);
    intrari.FieldDefs().Add("CODINTR1", ftLargeint);
    intrari.FieldDefs().Add("CANT", ftFloat);
    intrari.CreateDataSet();
    for (auto [c, q] : {std::pair{9001, 5.0}, std::pair{9003, 4.0}})
    {
        intrari.Append();
        intrari.Fields(0)->SetAsLargeInt(c);
        intrari.Fields(1)->SetAsFloat(q);
        intrari.Post();
    }
    f->OnBeforeShowIntrStorno(&intrari);
    intrari.First();
    EXPECT_DOUBLE_EQ(intrari.Fields(1)->AsFloat(), 7) << "5 left plus the 2 this storno cancels";
    intrari.Next();
    EXPECT_DOUBLE_EQ(intrari.Fields(1)->AsFloat(), 4) << "a reception this storno never touched";

    // a link changed in the window reaches the server with the order
    m->ComandTable->NetEdit();
    TDataSet *st = m->Detaliu("StornoCMDF");
    // Asserted because the edit below would otherwise change whichever link happened to be
    // current.
    ASSERT_TRUE(st->Locate("CodIntr1", Variant(9001LL), {}));
    st->Edit();
    st->FieldByName("Cant")->SetAsFloat(2.5);
    st->Post();
    std::vector<String> mesaje;
    auto mesajVechi = m->Mesaj;
    // Wraps the previous handler and returns its answer, so saving behaves as before while each
    // message is kept and reported as a failure below.
    m->Mesaj = [&](const String &s, int32_t t)
    {
        mesaje.push_back(s);
        return mesajVechi(s, t);
    };
    // Raised around the save alone. The EXPECT form catches an exception and carries on, so the
    // flag is lowered even when the save throws.
    MsgDlgUnattended = true;
    EXPECT_NO_THROW(m->ComandTable->NetPost());
    MsgDlgUnattended = false;
    for (const String &s : mesaje)
        ADD_FAILURE() << s.toStdString();
    // A separate connection sees committed rows only, so the query proves that the links were
    // really stored, not just held in the window's session.
    TQlvSQLConnection *alta = NewConnection("DEMO", "admin");
    alta->Open();
    // Links are listed by reception: 9001 has the edited 2.5 and 9002 its original 1, so saving
    // one change neither lost nor altered the other.
    EXPECT_EQ(
        Scalar(alta, "SELECT string_agg(s.codliniecomanda || ':' || s.codintr1 || ':' || s.cant::float8, ',' ORDER "
                     "BY s.codintr1) FROM stornocmdf s JOIN comanda1 c ON c.codcomanda1 = s.codcomanda1 WHERE "
                     "c.codcomanda = " +
                         IntToStr(codComanda)),
        "8809001:9001:2.5,8809001:9002:1");
    alta->Close();
}

TEST_F(OrderDisp, AChosenClientOrdersHeaderExtensionIsCopiedOntoTheDisposition)
{
    Seteaza("DLExtCmdCli", "1");
    // both extensions have the field; the client order's carries a value
    for (auto [cod, tabela] : {std::pair{7891, "COMANDC"}, std::pair{7892, "COMANDL"}})
    {
        // The same number serves as key of the table definition and of its single field. The
        // definitions come before checkStructExtensie, and the insert into comandc further down
        // relies on the nrauto column.
        Exec(QString("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (%1, '%2')").arg(cod).arg(tabela));
        Exec(QString("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, "
                     "obligatoriu, hastotal, indexlocal) VALUES (%1, %1, 'NRAUTO', 'Auto', 'A', 20, 0, 0, 0, 1)")
                 .arg(cod));
        checkStructExtensie(tabela, "CODCOMANDA");
    }
    Exec("INSERT INTO comandc (codcomandc, codcomanda, nrauto) VALUES (880801, 880800, 'B-01')");
    // the session's working extension takes the new field when it is made again
    Exec("DROP TABLE IF EXISTS pg_temp.tmp_comandl");
    // Done before the window opens, because ComandL is already active once Fereastra returns.
    Exec("CALL create_qlv_temp('tmp_comandl')");
    Fereastra(
        18,
        [](TComandDB *x)
        {
            x->isDispozitieLivrare = true;
            x->NeedExtensieComandL = true;
        },
        [](TDataSet *t)
        {
            t->FieldByName("Partener")->SetAsLargeInt(7001);
            t->FieldByName("DispLivrare")->SetAsInteger(1);
        });
    ASSERT_TRUE(m->ComandL && m->ComandL->Active());
    // no extension row yet: the copy makes one
    while (!m->ComandL->IsEmpty())
        m->ComandL->Delete();
    Sursa({}, {});
    // Sursa's hook is kept and called from the new one, which adds the chosen order's number to
    // ListaAvize. The lambda refers to vechi, so the variable must stay alive until the takeover
    // has run.
    auto vechi = f->RuleazaSelAvizCmd;
    f->RuleazaSelAvizCmd = [&](TESelAvizCmd &s)
    {
        vechi(s);
        s.ListaAvize->Add("880800");
    };
    f->PreiaComenziClientiPeDispLivrare();
    ASSERT_EQ(m->ComandL->RecordCount(), 1) << "the disposition's extension row is made";
    EXPECT_GT(m->ComandL->FieldByName("CodComandL")->AsLargeInt(), 0) << "its key from the sequence";
    EXPECT_EQ(m->ComandL->FieldByName("CodComanda")->AsLargeInt(), H()->FieldByName("CodComanda")->AsLargeInt());
    EXPECT_EQ(m->ComandL->FieldByName("NRAUTO")->AsString(), "B-01") << "the source's field copied by name";
    // two chosen orders: no extension is taken
    Fereastra(
        18,
        [](TComandDB *x)
        {
            x->isDispozitieLivrare = true;
            x->NeedExtensieComandL = true;
        },
        [](TDataSet *t)
        {
            t->FieldByName("Partener")->SetAsLargeInt(7001);
            t->FieldByName("DispLivrare")->SetAsInteger(1);
        });
    Sursa({}, {});
    // The second window has its own hook from Sursa, so vechi is taken again before wrapping.
    vechi = f->RuleazaSelAvizCmd;
    f->RuleazaSelAvizCmd = [&](TESelAvizCmd &s)
    {
        vechi(s);
        s.ListaAvize->Add("880800");
        // Order 880800 alone gave "B-01" above; with a second entry in the list nothing may be
        // copied, even though the first still has its extension row.
        s.ListaAvize->Add("880801");
    };
    f->PreiaComenziClientiPeDispLivrare();
    // Either outcome is accepted: no extension row at all, or a row whose NRAUTO is empty.
    EXPECT_TRUE(m->ComandL->IsEmpty() || m->ComandL->FieldByName("NRAUTO")->AsString().isEmpty());
}
} // namespace
