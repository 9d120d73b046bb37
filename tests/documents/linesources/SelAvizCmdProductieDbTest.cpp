// The chooser's source views of production and service orders on the sandbox: which material lines consumption,
// hand-over and repair notes are offered, by order filter, generator, programme lines and the links of the
// edited document; their rests in the line's unit and the prices taken from the order or the recipe.
#include "tests/documents/linesources/SelAvizCmdPreluareFixture.h"

#include "documents/inputs/NIntrariDB.h"

#include <cmath>
#include <map>

FORMS_TEST_ENVIRONMENT;

namespace
{
using Linii = std::vector<int64_t>;

// A column value read back in the session's number format.
double N(const String &Text) { return StrToFloatDef(Text, -1); }

class SelAvizCmdProductieDb : public SelAvizCmdPreluareDb
{
public:
    void SetUp() override
    {
        SelAvizCmdPreluareDb::SetUp();
        for (const char *s : {
                 "INSERT INTO num1 (codum1, codum, paritate, secundara, den_um1) VALUES (8, 1, 4, 1, 'set 4')",
                 "INSERT INTO prodcomp (codprodcomp, codobiect, pretvaluta, codmoneda) VALUES (70, 1, 15, 1)",
                 "INSERT INTO prodrez (codrez, codprodcomp, codobiect, pret) VALUES (81, 70, 5, 3)",
                 "INSERT INTO prodmat (codprodmat, codprodcomp, codobiect, tip) VALUES (91, 70, 4, 0), "
                 "(92, 70, 5, 6), (93, 70, 4, 1)",
                 "INSERT INTO prodmatechiv (codprodmatechiv, codmat, codobiect) VALUES (1, 93, 6)",
                 // production orders of unit 2: 60 open; 61 car service; 62 next month; 63 another unit; 64 after
                 // the document; 65 a service order; 66 another open one
                 "INSERT INTO comanda (codcomanda, tipdoc, tiptranzactie, anulat, operat, inchisa, prefixdoc, nrdoc, "
                 "datadoc, an, luna, subunitatea, codgest, moneda, seriadoc) VALUES "
                 "(60, 53, 0, 0, 1, 0, 'CI', 601, '2024-03-05', 2024, 3, 2, 2, 0, 'X'), "
                 "(61, 92, 0, 0, 1, 0, 'CS', 611, '2024-03-05', 2024, 3, 2, 2, 0, 'X'), "
                 "(62, 53, 0, 0, 1, 0, 'CI', 621, '2024-04-01', 2024, 4, 2, 2, 0, 'X'), "
                 "(63, 53, 0, 0, 1, 0, 'CI', 631, '2024-03-05', 2024, 3, 2, 3, 0, 'X'), "
                 "(64, 53, 0, 0, 1, 0, 'CI', 641, '2024-03-20', 2024, 3, 2, 2, 0, 'X'), "
                 "(65, 53, 1, 0, 1, 0, 'CS', 651, '2024-03-05', 2024, 3, 2, 2, 0, 'X'), "
                 "(66, 53, 0, 0, 1, 0, 'CI', 661, '2024-03-05', 2024, 3, 2, 2, 0, 'X')",
                 "INSERT INTO comanda1 (codcomanda1, codcomanda, indexlocal, codobiect, umsec, pu, cantacceptat, "
                 "restacceptat, consum, codreteta, nivel) VALUES (601, 60, 1, 1, 8, 12, 10, 10, 1, 70, 0), "
                 "(602, 60, 2, 2, 1, 9, 5, 5, 2, 70, 1), (603, 60, 3, 1, 1, 9, 1, 1, 1, NULL, 0), "
                 "(611, 61, 1, 3, 1, 9, 1, 1, 0, NULL, 0), (621, 62, 1, 1, 1, 9, 1, 1, 1, 70, 0), "
                 "(631, 63, 1, 1, 1, 9, 1, 1, 1, 70, 0), (641, 64, 1, 1, 1, 9, 1, 1, 1, 70, 0), "
                 "(651, 65, 1, 1, 1, 9, 1, 1, 1, 70, 0), (652, 65, 2, 2, 1, 9, 1, 1, 2, 70, 0), "
                 "(661, 66, 1, 1, 1, 9, 1, 1, 1, 70, 0)",
                 "INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip, cant, rest, pret, codprodmat) "
                 "VALUES (6011, 601, 1, 0, 10, 10, 0, NULL), (6012, 601, 4, 1, 20, 20, 1.5, 93), "
                 "(6013, 601, 5, 2, 2, 2, 2.5, 81), (6014, 601, 5, 2, 1, 1, 2.5, 999), "
                 "(6021, 602, 2, 0, 5, 0, 0, NULL), (6022, 602, 4, 1, 7, 7, 1, NULL), "
                 "(6031, 603, 1, 0, 1, 1, 0, NULL), (6111, 611, 4, 1, 1, 1, 1, 91), (6112, 611, 5, 1, 1, 1, 1, 92), "
                 "(6211, 621, 1, 0, 1, 1, 0, NULL), (6311, 631, 1, 0, 1, 1, 0, NULL), "
                 "(6411, 641, 1, 0, 1, 1, 0, NULL), (6511, 651, 1, 0, 3, 3, 0, NULL), "
                 "(6512, 651, 5, 2, 1, 1, 0, NULL), (6521, 652, 5, 2, 1, 1, 0, NULL), "
                 "(6522, 652, 4, 1, 1, 1, 0, NULL), (6611, 661, 1, 0, 1, 0, 0, NULL)",
                 // the client order lines behind two internal-order lines
                 "INSERT INTO cmdlink (codcmdlink, codcomanda1, codliniecomanda, cant) VALUES (1, 601, 111, 1), "
                 "(2, 602, 112, 1)",
             })
            conn->ExecSQL(s);
        Deschide();
        E->FPartGestSubunit = 2;
    }

    // The material lines a view offers (in order) and the rows by line, for the columns asked.
    Linii Deschise(const String &Sql)
    {
        rows.clear();
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(Sql);
        q.Open();
        Linii r;
        for (; !q.Eof(); q.Next())
        {
            const int64_t l = q.FieldByName("CodLinieStinsa")->AsLargeInt();
            r.push_back(l);
            auto &v = rows[l];
            for (const char *c : {"REST", "PRET", "MONEDAAVIZ", "CURSAVIZ", "DENAGENT", "CODPROGRAMF1", "UMSECSURSA",
                                  "NIVEL", "MATECHIV"})
                if (TField *f = q.FindField(c))
                    v[c] = f->IsNull() ? String("null") : f->AsString();
        }
        std::sort(r.begin(), r.end());
        return r;
    }
    Linii Consum() { return Deschise(E->V_COMENZI_PRODUCTIE()); }
    Linii Predare() { return Deschise(E->V_COMENZI_PRODUCTIE_INTR()); }

    void TearDown() override
    {
        IntrariDB = nullptr;
        intrari.reset();
        SelAvizCmdPreluareDb::TearDown();
    }

    std::map<int64_t, std::map<String, String>> rows;
    // the input document being filled, for a scrap note
    std::unique_ptr<TIntrariDB> intrari;
};

TEST_F(SelAvizCmdProductieDb, LinesOfferedByViewOrderFilterGeneratorAndLinksAsLoaded)
{
    struct Caz
    {
        const char *Nume;
        std::function<void(SelAvizCmdProductieDb &)> Pregatire;
        bool Predare;
        Linii Asteptat;
    };
    const std::vector<Caz> cazuri = {
        // consumption: materials of either mode of lines with a product row, the product of a mode-2 line while
        // it has a rest, every line of a car-service order (once) but subcontracted services
        {"consumption", [](SelAvizCmdProductieDb &) {}, false, {6012, 6022, 6111}},
        {"consumption, a product line at rest 0 the document took",
         [](SelAvizCmdProductieDb &t)
         { t.conn->ExecSQL("INSERT INTO tmp_iesprodlink_initial (codiesprodlink, codcmdprodmat, cant) VALUES (1, 6021, 5)"); },
         false, {6012, 6021, 6022, 6111}},
        {"consumption, one order by number", [](SelAvizCmdProductieDb &t) { t.E->FDoarComanda = -611; }, false, {6111}},
        {"consumption, one order by code", [](SelAvizCmdProductieDb &t) { t.E->FDoarComanda = 60; }, false, {6012, 6022}},
        {"consumption, generator: the user's chosen lines",
         [](SelAvizCmdProductieDb &t)
         {
             t.E->FromGenerator = true;
             t.conn->ExecSQL("INSERT INTO manevra_notecredit (codobiect, userid) VALUES (602, " +
                             IntToStr(g_UserID()) + "), (601, " + IntToStr(g_UserID() + 1) + ")");
         },
         false, {6022}},
        {"consumption, generator of invoiced orders ignores rests",
         [](SelAvizCmdProductieDb &t)
         {
             t.E->FromGenerator = true;
             t.E->FPrelCmdFacturate = true;
             t.conn->ExecSQL("INSERT INTO manevra_notecredit (codobiect, userid) VALUES (602, " +
                             IntToStr(g_UserID()) + ")");
         },
         false, {6021, 6022}},
        // hand-over: products of mode-1 lines with a recipe and residues, of open orders of the unit up to the
        // month and the date
        {"hand-over", [](SelAvizCmdProductieDb &) {}, true, {6011, 6013, 6014}},
        {"hand-over, one order keeps another order's line the document took",
         [](SelAvizCmdProductieDb &t)
         {
             t.E->FDoarComanda = 60;
             t.conn->ExecSQL("INSERT INTO tmp_intrprodlink_initial (codintr1, codliniecomanda, cant) VALUES (1, 6611, 1)");
         },
         true, {6011, 6013, 6014, 6611}},
        {"hand-over, another order only", [](SelAvizCmdProductieDb &t) { t.E->FDoarComanda = -661; }, true, {}},
        {"hand-over into a scrap note: every line of the orders, whatever its rest or the order filter",
         [](SelAvizCmdProductieDb &t)
         {
             t.E->FDoarComanda = -661;
             t.intrari = std::make_unique<TIntrariDB>(nullptr, t.conn);
             t.intrari->isNotaDeRebut = true;
             IntrariDB = t.intrari.get();
         },
         true, {6011, 6013, 6014, 6611}},
        // the closed-orders setting takes no part in what is offered
        {"consumption, closed orders setting", [](SelAvizCmdProductieDb &t) { t.Constanta("PrelComInchise", "1"); },
         false, {6012, 6022, 6111}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        E->FDoarComanda = 0;
        E->FromGenerator = false;
        E->FPrelCmdFacturate = false;
        for (const char *t : {"tmp_iesprodlink_initial", "tmp_intrprodlink_initial", "manevra_notecredit"})
            conn->ExecSQL(String("DELETE FROM ") + t);
        IntrariDB = nullptr;
        intrari.reset();
        c.Pregatire(*this);
        EXPECT_EQ(c.Predare ? Predare() : Consum(), c.Asteptat);
    }
}

TEST_F(SelAvizCmdProductieDb, RestsInTheLineUnitAndPricesFromTheOrderOrTheRecipe)
{
    Consum();
    EXPECT_EQ(N(rows[6012]["REST"]), 20) << "the material branch keeps the material's own rest";
    EXPECT_EQ(rows[6012]["UMSECSURSA"], "0");
    EXPECT_EQ(rows[6012]["MATECHIV"], "93") << "a recipe material with equivalents";
    EXPECT_EQ(rows[6022]["MATECHIV"], "0");
    EXPECT_EQ(rows[6012]["CURSAVIZ"], "101/02.03.2024") << "the client order behind the internal line";
    EXPECT_EQ(rows[6012]["DENAGENT"], "CLIENT ALFA SRL");
    EXPECT_EQ(rows[6022]["CURSAVIZ"], "101/02.03.2024");
    EXPECT_EQ(rows[6111]["UMSECSURSA"], "1");
    EXPECT_EQ(N(rows[6022]["NIVEL"]), 2);

    Predare();
    EXPECT_DOUBLE_EQ(N(rows[6011]["REST"]), 2.5) << "rest 10 in sets of 4";
    EXPECT_DOUBLE_EQ(N(rows[6011]["PRET"]), 12) << "the order line's price";
    EXPECT_DOUBLE_EQ(N(rows[6013]["PRET"]), 2.5);
    EXPECT_EQ(N(rows[6011]["MONEDAAVIZ"]), 0);
    EXPECT_EQ(rows[6011]["CURSAVIZ"], "101/02.03.2024");
    EXPECT_EQ(rows[6011]["DENAGENT"], "CLIENT ALFA SRL");
    EXPECT_EQ(rows[6013]["DENAGENT"], "CLIENT ALFA SRL");

    Constanta("PrelPretNP", "2");
    Predare();
    EXPECT_DOUBLE_EQ(N(rows[6011]["PRET"]), 15) << "the recipe's price";
    EXPECT_EQ(N(rows[6011]["MONEDAAVIZ"]), 1) << "in the recipe's currency";
    EXPECT_DOUBLE_EQ(N(rows[6013]["PRET"]), 3) << "the recipe residue's price";
    EXPECT_EQ(rows[6014]["PRET"], "null") << "a residue without its recipe residue has none";
}

TEST_F(SelAvizCmdProductieDb, ProgrammeLinesGiveOneRowEachAndStayOnlyWhenTakenByTheDocument)
{
    for (const char *s : {"INSERT INTO programf1 (codprogramf1, codcomanda1, cantprogramat, termen) VALUES "
                          "(1, 601, 4, '2024-03-10'), (2, 601, 6, '2024-03-12')",
                          "INSERT INTO intrprodlink (codintrprodlink, codintr1, codliniecomanda, codprogramf1, cant) "
                          "VALUES (1, 1, 6011, 2, 6), (2, 1, 6013, 2, 6)"})
        conn->ExecSQL(s);
    E->UsePF = true;
    // programme line 2 is used up: left out, until the document being edited is the one that took it
    EXPECT_EQ(Predare(), (Linii{6011, 6013, 6014, 6014}));
    EXPECT_DOUBLE_EQ(N(rows[6011]["REST"]), 1) << "4 programmed, in sets of 4";
    EXPECT_EQ(rows[6011]["CODPROGRAMF1"], "1");
    conn->ExecSQL("INSERT INTO tmp_intrprodlink_initial (codintr1, codliniecomanda, codprogramf1, cant) VALUES "
                  "(1, 6011, 2, 6)");
    EXPECT_EQ(Predare(), (Linii{6011, 6011, 6013, 6014, 6014}));
}

TEST_F(SelAvizCmdProductieDb, RepairNotesOfferServiceOrdersAndAFailedPreparationNoView)
{
    EXPECT_EQ(Deschise(E->V_COMENZI_SERVICII_INTR()), (Linii{6511, 6512, 6521}));
    E->FDoarComanda = -661;
    EXPECT_EQ(Deschise(E->V_COMENZI_SERVICII_INTR()), Linii{});
    E->FDoarComanda = 65;
    EXPECT_EQ(Deschise(E->V_COMENZI_SERVICII_INTR()), (Linii{6511, 6512, 6521}));

    // the server refuses the preparation: no view text
    E->AnLunaLucru = "x";
    EXPECT_ANY_THROW(E->V_COMENZI_PRODUCTIE());
    EXPECT_ANY_THROW(E->V_COMENZI_PRODUCTIE_INTR());
}
} // namespace

namespace
{
// Hand-over prices from the real consumption and labour of order line 601 (product 6011, residues 6013, 6014):
// consumption notes delivered 20 at 2.5 (bought at 2), labour 100 of which half realised, 2 products handed over.
class SelAvizCmdPretProductieDb : public SelAvizCmdProductieDb
{
public:
    void SetUp() override
    {
        SelAvizCmdProductieDb::SetUp();
        for (const char *s : {
                 // the recipe's labour: operations worth 5 in all, in lei
                 "UPDATE prodcomp SET tipreteta = 1, coefindirecte = 0.1, codmoneda = 0 WHERE codprodcomp = 70",
                 "INSERT INTO prodgest (codprodgest, codprodcomp, codgest, indexlocal) VALUES (71, 70, 1, 1)",
                 "INSERT INTO prodman (codman, codprodcomp, codprodgest, valoare) VALUES (71, 70, 71, 2), "
                 "(72, 70, 71, 3)",
                 "INSERT INTO iesiri (codies, tipdoc, operat, anulat, nrdoc, datadoc) VALUES (700, 24, 1, 0, 1, "
                 "'2024-03-06')",
                 "INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (7001, 700, 4, 20)",
                 "INSERT INTO livr (codlivr) VALUES (1)",
                 "INSERT INTO livr1 (codlivr1, codlivr, cant, codies1, pret, pretachiz) VALUES (1, 1, 20, 7001, 2.5, 2)",
                 "INSERT INTO iesprodlink (codiesprodlink, codies1, codcmdprodmat, cant) VALUES (1, 7001, 6012, 20)",
                 "INSERT INTO intrari (codintr, tipdoc, operat, anulat, nrdoc, datadoc) VALUES (800, 7, 1, 0, 1, "
                 "'2024-03-07')",
                 "INSERT INTO intrari1 (codintr1, codintr, codobiect, cant) VALUES (8001, 800, 1, 2)",
                 "INSERT INTO intrprodlink (codintrprodlink, codintr1, codliniecomanda, cant) VALUES (1, 8001, 6011, 2)",
                 "INSERT INTO cmdprodman (codcmdprodman, codcomanda1, valman, cantrealizata, datastart) VALUES "
                 "(1, 601, 100, 5, '2024-03-01')",
             })
            conn->ExecSQL(s);
        Constanta("ConsConfPredari", "0");
        // the chooser over the hand-over rows, 2 products and a residue taken
        TQlvDBSQLTable *v = E->ViewNesosite;
        v->Close();
        v->SetSQLText(E->V_COMENZI_PRODUCTIE_INTR());
        v->Open();
        Luat(6011, 2);
        Luat(6013, 1);
        Luat(6014, 0);
    }
    void Luat(int64_t Linie, double Cant)
    {
        Rand(Linie, {{"Preluat", Cant}, {"Pret", 99}});
    }
    double Pret(int64_t Linie)
    {
        TQlvDBSQLTable *v = E->ViewNesosite;
        EXPECT_TRUE(v->Locate("CodLinieStinsa", Variant(Linie), {}));
        return v->FieldByName("Pret")->AsFloat();
    }
};

TEST_F(SelAvizCmdPretProductieDb, RealConsumptionWithTheRecipeLabourRaisedOnlyByTheCoefficientButton)
{
    // 50 consumed over 2 handed over and 2 now, plus the recipe's total labour 5 (raised by 10% with the
    // coefficient button); a taken residue of a kind-1 recipe has no rule: 0; an untaken row keeps its price
    const struct
    {
        TQlvGlassButton *TESelAvizCmd::*Buton;
        double Produs;
    } cazuri[] = {{&TESelAvizCmd::BPretNirStoc1, 12.5 + 5}, {&TESelAvizCmd::BPretCoef, 12.5 + 5 * 1.1},
                  {&TESelAvizCmd::BPretManNet, (50.0 + 100) / 4}};
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE((E.get()->*c.Buton)->Name().toStdString());
        Luat(6011, 2);
        Luat(6013, 1);
        Luat(6014, 0);
        E->PretAutomat(E.get()->*c.Buton);
        EXPECT_NEAR(Pret(6011), c.Produs, 1e-9);
        EXPECT_DOUBLE_EQ(Pret(6013), 0);
        EXPECT_DOUBLE_EQ(Pret(6014), 99);
    }
    // with the order's total consumption: 50 over the 10 ordered, the order not complete
    Constanta("ConsConfPredari", "1");
    Luat(6011, 2);
    E->PretAutomat(E->BPretCoef);
    EXPECT_NEAR(Pret(6011), 5 + 5 * 1.1, 1e-9);
}

TEST_F(SelAvizCmdPretProductieDb, ANewSessionsHandOverValueIsTheOrderLinesConsumptionAndRecipeLabour)
{
    // a second session builds the hand-over of 2 products with the coefficient button
    TQlvSQLConnection *b = NewConnection();
    b->Open();
    b->VS = conn->VS;
    b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3)");
    Qlv32_MainSQLConnection = b;
    k = std::make_unique<TKConst>(nullptr, b);
    KConst = k.get();
    Constanta("TipCoefIndirecte", "1");
    Constanta("ConsConfPredari", "0");
    Deschide();
    E->FPartGestSubunit = 2;
    TQlvDBSQLTable *v = E->ViewNesosite;
    v->Close();
    v->SetSQLText(E->V_COMENZI_PRODUCTIE_INTR());
    v->Open();
    Luat(6011, 2);
    E->PretAutomat(E->BPretCoef);
    // the consumption notes' value over all the products handed over, and the recipe's operations, both raised
    // by the recipe's coefficient
    const String centi = Scalar(conn, R"(
        WITH consum AS (SELECT sum(l1.cant * l1.pret) AS v FROM livr1 l1
                          JOIN iesiri1 e1 ON e1.codies1 = l1.codies1 JOIN iesiri e ON e.codies = e1.codies
                         WHERE e.operat = 1 AND l1.codies1 IN (SELECT p.codies1 FROM iesprodlink p
                                 JOIN cmdprodmat m ON m.codcmdprodmat = p.codcmdprodmat WHERE m.codcomanda1 = 601)),
             predat AS (SELECT sum(p.cant) + 2 AS q FROM intrprodlink p
                          JOIN cmdprodmat m ON m.codcmdprodmat = p.codliniecomanda
                         WHERE m.codcomanda1 = 601 AND m.tip = 0),
             reteta AS (SELECT c.coefindirecte AS k, (SELECT sum(o.valoare) FROM prodman o
                                                       WHERE o.codprodcomp = c.codprodcomp) AS man
                          FROM prodcomp c JOIN comanda1 c1 ON c1.codreteta = c.codprodcomp WHERE c1.codcomanda1 = 601)
        SELECT round(100 * 2 * (consum.v / predat.q + reteta.man) * (1 + reteta.k))::bigint::varchar
          FROM consum, predat, reteta)");
    EXPECT_EQ(IntToStr(std::llround(Pret(6011) * 2 * 100)), centi);
}

TEST_F(SelAvizCmdPretProductieDb, PurchaseValueAndRealisedLabourOverAllHandedOverAndZeroElsewhere)
{
    Constanta("TipCoefIndirecte", "1");
    auto initial = Tabel("LinkInitial", {"CodLinieComanda", "Cant"});
    E->DocLinkInitial = initial.get();
    E->PretAutomat(E->BPretMatMan);
    // (20 x 2 bought + 100 x 5 / 10 realised) / (2 handed over + 2 now), with 10% indirect
    EXPECT_NEAR(Pret(6011), (40.0 + 50) / 4 * 1.1, 1e-9);
    EXPECT_DOUBLE_EQ(Pret(6013), 0) << "taken, but not a product";
    EXPECT_DOUBLE_EQ(Pret(6014), 0) << "not taken";
    // what the edited document had taken is already among the hand-overs
    initial->AppendRecord({Variant(6011), Variant(1)});
    Luat(6011, 2);
    E->PretAutomat(E->BPretMatMan);
    EXPECT_NEAR(Pret(6011), (40.0 + 50) / 3 * 1.1, 1e-9);
    E->DocLinkInitial = nullptr;
}
} // namespace

namespace
{
TEST_F(SelAvizCmdPretProductieDb, ClosingWithOkPricesByTheFirmsChoiceOfButton)
{
    E->FTipDoc = 7;
    E->SkipGenerareLaIesire = true;
    for (const auto &[alegere, pret] : {std::pair{"6", 12.5 + 5}, {"7", 12.5 + 5 * 1.1}, {"0", 99.0}})
    {
        SCOPED_TRACE(alegere);
        Constanta("AutomatPUinNP", alegere);
        Luat(6011, 2);
        E->SetModalResult(mrOk);
        E->QlvDBEditFormClose();
        EXPECT_NEAR(Pret(6011), pret, 1e-9);
    }
}
} // namespace
