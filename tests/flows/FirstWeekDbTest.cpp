// A firm's first week over the sandbox: cards, a goods receipt, a sale, a transfer, a collection and a payment,
// an order turned into an invoice, the month's journal rebuilt. Each case runs the steps before it with their
// checks, then its own; what the server stored is read back by plain SQL over the firm tables.
#include "tests/flows/FlowFixture.h"
#include "tests/flows/FlowBalanta.h"

#include "tests/framework/controls/FormsTestEnv.h"

FORMS_TEST_ENVIRONMENT;

namespace flows
{

// The article, the client and the supplier typed in their cards and saved, then read back in a second session by
// plain SQL and in their cards opened there.
TEST_F(FirstWeek, Step1ArticleAndPartners)
{
    Pas1Nomenclatoare();
}

TEST_F(FirstWeek, Step2GoodsReceipt)
{
    ASSERT_TRUE(Inainte(2));
    Pas2Receptie();
}

TEST_F(FirstWeek, Step3SaleInvoice)
{
    ASSERT_TRUE(Inainte(3));
    Pas3Factura();
}

// An import saves its documents through their data modules, no window open, in a session that opened none: the
// receipt and the sale are posted (the month's VAT accounts are found, also those of a rate added meanwhile), the
// supplier is owed the receipt's value and the client the sale's, and the sale's line, priced alone as an import prices
// it, is weighed at its price (no negative markup warned at a price above its cost).
TEST_F(FirstWeek, DocumentsSavedThroughTheirModulesAloneArePostedInASessionThatOpenedNoWindow)
{
    ASSERT_TRUE(Inainte(2));
    // a VAT rate the accountant adds while the session runs, with its accounts from January
    Exec("INSERT INTO ntva (codtva, denumire, procent) VALUES (7, 'TVA 21%', 21)");
    Exec("INSERT INTO ntva1 (codntva1, codtva, procent, codcontded, codcontcole, codcontneex, anstart, lunastart) "
         "VALUES (7, 7, 21, 4426, 4427, 4426, 2024, 1)");
    const int64_t r = ReceptieModul(900, {{Obiect, 10, 2, 0}, {2, 10, 1, 0, 7, 21}});
    ASSERT_GT(r, 0) << Toate();
    const int64_t poz = std::stoll(V("SELECT min(s.codnirstoc) FROM nirstoc s JOIN nir n ON n.codnir = s.codnir "
                                     "WHERE n.codintr = " +
                                     IntToStr(r) + " AND s.codobiect = " + IntToStr(Obiect)));
    const int64_t f = FacturaModul({{Obiect, 1, 5, poz}});
    std::string m;
    for (const String &x : Mesaje)
        m += x.toStdString() + " | ";
    ASSERT_GT(f, 0) << Toate() << m;
    EXPECT_TRUE(Afisate.empty()) << Toate();
    EXPECT_EQ(Jurnal(1, r), "371/401=30 4426/401=5.9");
    JurnalEchilibrat(1, r);
    // the supplier is owed the document's value, as the window's due dates write it
    EXPECT_EQ(
        CitireSql(nullptr,
                  "SELECT COALESCE(string_agg(o.valoare::float8 || '/' || o.rest::float8 || ' ' || "
                  "to_char(o.termen, 'YYYY-MM-DD'), ','), 'none') FROM obligpif o JOIN general g ON g.codgeneral = "
                  "o.codgeneral WHERE g.tipdoc = 1 AND o.semnificatie = 100 AND g.coddoc = " +
                      IntToStr(r)),
        "35.9/35.9 2024-01-08");
    EXPECT_EQ(Jurnal(19, f), "4111/4427=0.95 4111/707=5 607/371=2");
    JurnalEchilibrat(19, f);
    EXPECT_EQ(
        CitireSql(nullptr,
                  "SELECT COALESCE(string_agg(o.valoare::float8 || '/' || o.rest::float8 || ' ' || "
                  "to_char(o.termen, 'YYYY-MM-DD'), ','), 'none') FROM obligpif o JOIN general g ON g.codgeneral = "
                  "o.codgeneral WHERE g.tipdoc = 19 AND o.semnificatie = 200 AND g.coddoc = " +
                      IntToStr(f)),
        "5.95/5.95 2024-01-10");
}

// Steps 5 and 6 and the two sessions each run after steps 1 to 4; month-end runs after the same four, its checks
// weighing the week before the collection, the payment and the second invoice.
TEST_F(FirstWeek, Step4TransferToASecondManagementUnit)
{
    ASSERT_TRUE(Inainte(4));
    Pas4Transfer();
}

TEST_F(FirstWeek, Step5CashReceiptAndBankPaymentThroughTheObligationPicker)
{
    ASSERT_TRUE(Inainte(5));
    Pas5Trezorerie();
}

TEST_F(FirstWeek, Step6OrderGeneratedIntoASecondInvoice)
{
    ASSERT_TRUE(Inainte(6));
    Pas6Comanda();
}

// The invoice collected in cash in step 5 is deleted by a user allowed to delete collected documents: its cash
// settlement goes with it in the deletion's transaction; a deletion the server refuses keeps both.
TEST_F(FirstWeek, ACollectedInvoiceDeletedTakesItsCashSettlementAndAFailedDeletionKeepsBoth)
{
    ASSERT_TRUE(Inainte(6));
    const String f = IntToStr(Factura);
    const String deLaFactura = " FROM stingere s JOIN obligpif o ON o.codobligpif = s.codstinspif JOIN general g ON "
                               "g.codgeneral = o.codgeneral WHERE g.tipdoc = 19 AND g.coddoc = " + f;
    ASSERT_EQ(V("SELECT count(*)" + deLaFactura), "1");
    const String stingere = String::fromStdString(V("SELECT min(s.codstingere)" + deLaFactura));
    // read in a new session: the invoice's settlements, that settlement, the invoice, the cash document
    auto citit = [&]
    {
        TQlvSQLConnection *b = Sesiune();
        const String r = Scalar(b, "SELECT count(*)" + deLaFactura) + "/" +
                         Scalar(b, "SELECT count(*) FROM stingere WHERE codstingere = " + stingere) + "/" +
                         Scalar(b, "SELECT count(*) FROM iesiri WHERE codies = " + f) + "/" +
                         Scalar(b, "SELECT count(*) FROM trezor WHERE codtrezor = " + IntToStr(Incasare));
        b->Close();
        return r.toStdString();
    };
    auto sterge = [&]
    {
        EXPECT_TRUE(DeschideIesire(Factura, 19));
        Raspunsuri(IesiriDB);
        bool sters = true;
        try
        {
            IesiriDB->IesTable->NetDelete();
        }
        catch (const Exception &e)
        {
            Afisate.push_back(e.Message().toStdString());
            sters = false;
        }
        InchideVanzare();
        return sters;
    };
    // the server refuses the deletion after the settlements were removed in its transaction: both stay
    Superuser("CREATE FUNCTION demo.refuza_stergere() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
              "'stergere refuzata'; END $$; CREATE TRIGGER refuza_stergere BEFORE DELETE ON demo.iesiri FOR EACH ROW "
              "EXECUTE FUNCTION demo.refuza_stergere()");
    Afisate.clear();
    EXPECT_FALSE(sterge());
    EXPECT_EQ(citit(), "1/1/1/1") << Toate();
    Superuser("DROP TRIGGER refuza_stergere ON demo.iesiri; DROP FUNCTION demo.refuza_stergere()");
    // deleted: the user is told the settlement went; the cash document stays
    Afisate.clear();
    UnMesaj();
    EXPECT_TRUE(sterge()) << Toate();
    EXPECT_EQ(Afisate, std::vector<std::string>{"Au fost sterse din tranzactii CASA/BANCA stingerile acestui document"});
    EXPECT_EQ(citit(), "0/0/0/1");
    EXPECT_EQ(V("SELECT count(*) FROM general WHERE tipdoc = 19 AND coddoc = " + f), "0");
}

// With the window building the client's due dates by itself, an invoice whose lines carry different payment terms
// (as lines taken from orders do) is owed in one due date per term, each of its lines' value and on its date; without
// it, in one, on the invoice's date and the client's days. The window opens on a header already dated.
TEST_F(FirstWeek, AnInvoiceOfLinesWithTheirOwnTermsIsOwedOnEachTerm)
{
    // the firm's constant exists before the week starts, as the firm's accountant defined it
    Seteaza(97110, "ScadenteAutomate", "0");
    ASSERT_TRUE(Inainte(4));
    // the invoice is dated 10.01.2024: its lines owe on the 20th of January and the 9th of February, the whole
    // invoice on the client's default days
    struct
    {
        const char *caz, *automat, *scadente;
    } cazuri[] = {
        {"due dates by the lines", "1", "5.36 09.02.2024 30, 5.95 20.01.2024 10"},
        {"due dates by hand", "0", "11.31 10.01.2024 0"},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.caz);
        Seteaza(97110, "ScadenteAutomate", c.automat);
        // the lines' own terms, 10 and 30 days
        LaSalvare = [&](bool Dupa)
        {
            if (Dupa)
                return;
            TDataSet *l = IesiriDB->Iesiri1;
            int zile = 10;
            for (l->First(); !l->Eof(); l->Next(), zile += 20)
            {
                l->Edit();
                l->FieldByName("ZileCmd")->SetAsInteger(zile);
                l->Post();
            }
        };
        const int64_t cod = FacturaNoua({{Obiect, 1, 5, Pozitii[0]}, {2, 1, 4.5, Pozitii[1]}});
        LaSalvare = nullptr;
        ASSERT_GT(cod, 0);
        TQlvSQLConnection *b = Sesiune();
        const String oblig = " FROM obligpif o JOIN general g ON g.codgeneral = o.codgeneral WHERE g.tipdoc = 19 AND "
                             "g.coddoc = " + IntToStr(cod) + " AND o.semnificatie = 200";
        EXPECT_EQ(Scalar(b, "SELECT string_agg(o.valoare::float8 || ' ' || to_char(o.termen, 'DD.MM.YYYY') || ' ' || "
                            "o.zile, ', ' ORDER BY o.valoare)" + oblig).toStdString(),
                  c.scadente);
        EXPECT_EQ(Scalar(b, "SELECT count(*)" + oblig + " AND o.termen IS DISTINCT FROM (SELECT datadoc::date FROM "
                            "iesiri WHERE codies = " + IntToStr(cod) + ") + o.zile::int"),
                  "0")
            << "each due date is the invoice's date and its days";
        EXPECT_EQ(Scalar(b, "SELECT sum(o.valoare)::float8" + oblig),
                  Scalar(b, "SELECT valdoc::float8 FROM iesiri WHERE codies = " + IntToStr(cod)))
            << "the due dates cover the invoice";
        b->Close();
    }
}

// A VAT rate forced on the invoice after its goods were taken from stock reaches their deliveries: stored with the
// delivery rows, and the VAT collected is the lines' at that rate.
TEST_F(FirstWeek, AVatRateForcedAfterTheStockPickReachesTheDeliveries)
{
    ASSERT_TRUE(Inainte(4));
    Seteaza(79597, "ProcTVAReg2", "9");
    LaSalvare = [&](bool Dupa)
    {
        if (!Dupa)
            fe->FortareTVA1Click(fe->Meniu("FortareTVA2"));
    };
    const int64_t cod = FacturaNoua({{Obiect, 1, 5, Pozitii[0]}, {2, 2, 4.5, Pozitii[1]}});
    LaSalvare = nullptr;
    ASSERT_GT(cod, 0) << Toate();
    const String c = IntToStr(cod);
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(DISTINCT proctva::float8 || ':' || tva::float8, ' ') FROM iesiri1 "
                                 "WHERE codies = " +
                                     c),
              "9:0.45 9:0.81");
    EXPECT_EQ(CitireSql(nullptr, "SELECT string_agg(DISTINCT l1.proctva::float8 || '/' || t.proctva::float8, ' ') FROM "
                                 "livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr JOIN livrtot t ON t.codlivrtot = "
                                 "l1.codlivrtot WHERE l.codies = " +
                                     c),
              "9/9");
    EXPECT_EQ(Jurnal(19, cod), "4111/4427=1.26 4111/707=14 607/371=8");
    JurnalEchilibrat(19, cod);
}

// Two sessions selling the last units of one stock position at once, the firm refusing negative stock.
TEST_F(FirstWeek, TwoSessionsSellingTheLastUnitsOfAPosition)
{
    ASSERT_TRUE(Inainte(4));
    DouaSesiuni();
}

TEST_F(FirstWeek, Step7MonthEndJournalRebuiltTrialBalanceAndPartnerBalances)
{
    ASSERT_TRUE(Inainte(7));
    Pas7LunaInchisa();
    if (HasFailure())
        return;
    // the trial balance as the statements window shows it, over the year's opening balances and the month's journal
    DeschidereAn(a, 2024, Subunit);
    double celule[2] = {0, 0};
    const std::vector<RandBalanta> aratata = BalantaAratata(h, SituatieSolduri(a), celule);
    const std::vector<RandBalanta> sql = BalantaDinJurnal(a, 2024, 1, Subunit);
    std::string textAratat, textSql;
    for (const RandBalanta &r : aratata)
        textAratat += r.Text() + "\n";
    for (const RandBalanta &r : sql)
        textSql += r.Text() + "\n";
    EXPECT_EQ(textAratat, textSql) << "every row equals the journal's and the opening's sums";
    EXPECT_GE(aratata.size(), 8u) << textAratat;
    double d = 0, c = 0, sid = 0, sic = 0, sfd = 0, sfc = 0;
    for (const RandBalanta &r : aratata)
    {
        d += r.r_d;
        c += r.r_c;
        sid += r.si_d;
        sic += r.si_c;
        sfd += r.sf_d;
        sfc += r.sf_c;
    }
    EXPECT_EQ(V("SELECT sum(valoare)::text FROM jurnal WHERE an = 2024 AND luna = 1 AND subunitatea = 2"),
              QString::number(d, 'f', 2).toStdString())
        << "the month's debit turnovers are the journal's total";
    EXPECT_NEAR(d, c, 0.001) << "total debit = total credit";
    EXPECT_NEAR(sid, sic, 0.001);
    EXPECT_NEAR(sfd, sfc, 0.001);
    // the statement reads the accounts' closing balances off that balance
    EXPECT_NEAR(celule[0], 24.53, 1e-9);
    EXPECT_NEAR(celule[1], 0, 1e-9);

    // the partners' balances as the debts window shows them: the client still owes the second invoice, the
    // supplier is paid; each equal to its obligations' rests and to its account's closing balance
    double soldClient = -1, soldFurnizor = -1;
    EXPECT_EQ(SoldAratat(h, tdClient, Client, EncodeDate(2024, 1, 31), soldClient),
              (FormatFloat("#,##0.00", 24.53) + " lei").toStdString());
    EXPECT_NEAR(soldClient, 24.53, 1e-9);
    EXPECT_EQ(SoldAratat(h, tdFurn, Furnizor, EncodeDate(2024, 1, 31), soldFurnizor),
              (FormatFloat("#,##0.00", 0) + " lei").toStdString());
    EXPECT_NEAR(soldFurnizor, 0, 1e-9);
    const auto inchis = [&](const char *Cont)
    {
        for (const RandBalanta &r : aratata)
            if (r.simbol == Cont)
                return r.sf_d - r.sf_c;
        return 0.0;
    };
    EXPECT_NEAR(inchis("4111"), soldClient, 1e-9);
    EXPECT_NEAR(inchis("401"), -soldFurnizor, 1e-9);
}

} // namespace flows
