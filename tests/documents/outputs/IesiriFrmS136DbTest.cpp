// The sales list's automatic stock discharge over the sandbox: the stock query every automatic delivery reads (free
// quantity after locks and reservations, its filters), value deliveries delivered again from stock and posted; the
// scale asked for a weighed line's quantity from the grid's quantity button.
#include "documents/outputs/IesiriFrm.h"

#include "tests/documents/outputs/IesiriFrmFixture.h"
#include "tests/support/SmtpTestServer.h"

#include "documents/generator/DocGenerator.h"
#include "documents/linesources/CImpLiniiDoc.h"
#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvSQLConnection.h"
#include "framework/grids/QlvChoose.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvProgres.h"
#include "import/LivrariAutomate.h"
#include "import/ManStocSql.h"
#include "platform/os/Smtp.h"
#include "platform/vcl/CheckLst.h"
#include "platform/vcl/StdCtrls.h"
#include "printing/MPrintDialog.h"
#include "printing/eMailFrm.h"
#include "tests/retail/weighing/CantarFormFixture.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Printers.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <map>
#include <memory>

// The tests drive the sales window and its delivery engine against a real database session: a
// fixture seeds rows, opens the window or an engine, triggers one action, then reads the result
// back through SQL, a dataset or a mail server. The stock fixture is also the base of the export
// and mail fixtures, so its accounting types and units exist there too. Constants are set before
// the window or engine that uses them, and expected dialogs are registered before the call that
// opens them. Static hooks are put back in the fixtures' tear-down.
FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::Shown;
// codnirstoc/codnirser -> STOC of every row
using Randuri = std::map<String, double>;

// Seeds the accounting types and units that the stock tests filter by. Pozitie adds receipts,
// Liste fills the tables read when no engine is given, and Deschide turns a stock query into a map
// that compares directly with the expected rows.
class IesiriStocS136Db : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriStocS136Db() : IesiriFrmDbBase(95900) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (371, 'Marfuri'), (372, 'Valoric'), (373, 'Alt tip') "
             "ON CONFLICT DO NOTHING");
        // One ioart1 row per accounting type. 372 is the type the tests use for value deliveries
        // and the one with mg 5; 373 exists so that a filter on 371 has something to leave out.
        Exec("INSERT INTO ioart1 (codioart1, codioart, mg, anstart, lunastart, difpret, aretvaneex) VALUES "
             "(90371, 371, 1, 2000, 1, 0, 0), (90372, 372, 5, 2000, 1, 0, 0), (90373, 373, 1, 2000, 1, 0, 0)");
        // Unit 5 is the one the engines deliver from; unit 6 shares its account, so a row found in
        // 6 can be kept out by the unit alone.
        Exec("INSERT INTO ngest (codgest, den_gest, codcont) VALUES (5, 'Depozit', 371), (6, 'Alt depozit', 371)");
    }
    // A received position of article 1 in a unit, with its receipt.
    void Pozitie(int64_t Cod, double Rest, const char *DataNir = "'2024-01-02'", int Operat = 1, int64_t Gest = 5,
                 int64_t IoArt = 371, double Pret = 12, int TipSerie = 0, int64_t Obiect = 1)
    {
        // The same code serves as receipt and position, so each call makes a receipt with exactly
        // one position. DataNir is pasted in as SQL text: callers bring their own quotes, or pass
        // NULL for a receipt without a date.
        Exec("INSERT INTO nir (codnir, gest, operat, datanir) VALUES (" + IntToStr(Cod) + ", " + IntToStr(Gest) + ", " +
             IntToStr(Operat) + ", " + DataNir + ")");
        // Numbers go into the statement with a decimal point whatever separator FloatToStr uses,
        // so 12.5 cannot turn into two values split by a comma. The received quantity stays 10
        // even when Rest differs.
        Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, codioart, umsec, rest, cantnir, pret, adaos, tva, "
             "tipserie) VALUES (" +
             IntToStr(Cod) + ", " + IntToStr(Cod) + ", " + IntToStr(Obiect) + ", " + IntToStr(IoArt) + ", 1, " +
             FloatToStr(Rest).replace(',', '.') + ", 10, " + FloatToStr(Pret).replace(',', '.') + ", 2, 0, " +
             IntToStr(TipSerie) + ")");
    }
    // Opens the query on the fixture's connection and keys each row as position/serial, for
    // example "80101/0" for a position without serials. The map makes the comparison independent
    // of row order, and a query without rows gives an empty map.
    Randuri Deschide(const String &Sql)
    {
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(a);
        q.SetSQLText(Sql);
        q.Open();
        Randuri r;
        for (q.First(); !q.Eof(); q.Next())
            r[q.FieldByName("CodNirStoc")->AsString() + "/" + q.FieldByName("CodNirSer")->AsString()] =
                q.FieldByName("Stoc")->AsFloat();
        return r;
    }
    void Liste(std::initializer_list<int64_t> Obiecte, std::initializer_list<int64_t> Gestiuni,
               std::initializer_list<int64_t> Tipuri)
    {
        // The three tables are emptied first, so a second call within a test replaces the earlier
        // choice instead of widening it.
        for (const char *t : {"tmp_manevra", "tmp_prelautomat_codgest", "tmp_prelautomat_codioart"})
            Exec(String("DELETE FROM ") + t);
        for (int64_t o : Obiecte)
            Exec("INSERT INTO tmp_manevra (codunic) VALUES (" + IntToStr(o) + ")");
        for (int64_t g : Gestiuni)
            Exec("INSERT INTO tmp_prelautomat_codgest (codgest) VALUES (" + IntToStr(g) + ")");
        for (int64_t t : Tipuri)
            Exec("INSERT INTO tmp_prelautomat_codioart (codioart) VALUES (" + IntToStr(t) + ")");
    }
};

// ---- the stock query ----

// One engine, one unit, one type: the free quantity nets locks and reservations unless the reservations are ignored
// or belong to the order line delivered; each filter removes only its own row.
TEST_F(IesiriStocS136Db, BoundToAnEngineTheFreeQuantityAndEachFilterRemoveOnlyTheirRows)
{
    // Each position differs from the expected kind in one respect, so a missing or extra row
    // points to the filter responsible. 80105, 80106 and 80107 are expected in no case.
    Pozitie(80101, 5);
    Pozitie(80102, 0);                                  // nothing left
    Pozitie(80103, 4, "NULL");                          // a receipt without a date
    Pozitie(80104, 4, "'2024-01-20'", 1, 5, 371, 12.5); // after the document's date, at 12.5
    Pozitie(80105, 4, "'2024-01-02'", 0);               // receipt not posted
    Pozitie(80106, 4, "'2024-01-02'", 1, 6);            // another unit
    Pozitie(80107, 4, "'2024-01-02'", 1, 5, 373);       // another accounting type
    // These rows leave 80101 with 5 - 1 locked - 2 - 1 reserved = 1 free. Ignoring reservations
    // gives 5 - 1 = 4, as the lock still counts.
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (80101, 0, 1, 1)");
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codnirser, codcomanda1, rest) VALUES "
         "(80901, 80101, 0, 900, 2), (80902, 80101, 0, 901, 1)");
    // A position with nothing left is still a row, with stock 0; it goes away when a positive rest
    // is asked for.
    const Randuri toate{{"80101/0", 1}, {"80102/0", 0}, {"80103/0", 4}, {"80104/0", 4}};
    // regla changes the engine after the common fields are set, and ulterioare chooses the value
    // of the LivrAutUlterioare constant for that case.
    struct Caz
    {
        const char *nume;
        std::function<void(TLivrariAutomate &)> regla;
        bool ulterioare;
        Randuri asteptat;
    } cazuri[] = {
        {"all", [](TLivrariAutomate &) {}, false, toate},
        {"only a positive rest",
         [](TLivrariAutomate &e) { e.DoarRestPozitiv = true; },
         false,
         {{"80101/0", 1}, {"80103/0", 4}, {"80104/0", 4}}},
        {"reservations ignored",
         [](TLivrariAutomate &e) { e.IgnorRezervari = 1; },
         false,
         {{"80101/0", 4}, {"80102/0", 0}, {"80103/0", 4}, {"80104/0", 4}}},
        {"the line's own reservations stay deliverable",
         [](TLivrariAutomate &e)
         {
             e.IgnorRezervari = 1;
             e.LivrareDinRezervCmd = true;
             e.CodComanda1 = 900;
         },
         false,
         {{"80101/0", 3}, {"80102/0", 0}, {"80103/0", 4}, {"80104/0", 4}}},
        {"the price filter needs the stock-increase mode", [](TLivrariAutomate &e) { e.DoarPretInreg = 12.5; }, false,
         toate},
        {"registered price 12.5",
         [](TLivrariAutomate &e)
         {
             // The price takes effect together with this flag, leaving 80104 as the one position
             // at 12.5; the case before sets the price alone and gets the full set back.
             e.isMarireSToc = true;
             e.DoarPretInreg = 12.5;
         },
         false,
         {{"80104/0", 4}}},
        {"document date without the constant", [](TLivrariAutomate &e) { e.DataDoc = EncodeDate(2024, 1, 15); }, false,
         toate},
        {"later receipts left out",
         [](TLivrariAutomate &e) { e.DataDoc = EncodeDate(2024, 1, 15); },
         true,
         {{"80101/0", 1}, {"80102/0", 0}, {"80103/0", 4}}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        // Written in every case, so none depends on the one before. With "2" and a document date
        // of 15 January, 80104 from 20 January drops out, while 80103, which has no date, stays.
        Seteaza("LivrAutUlterioare", c.ulterioare ? "2" : "0");
        // A new engine per case keeps the flags set by one rule from reaching the next.
        TLivrariAutomate e(a, KConst);
        e.CodObiect = 1;
        e.CodGest = 5;
        e.CodIoArt = 371;
        c.regla(e);
        // With an engine, article, unit and type come from its fields. The three flags, exercised
        // further down without an engine, are in order: any accounting type, positions with stock,
        // and the empty form.
        const String sql = GetSqlManStoc(&e, -1, false, false, false, nullptr);
        EXPECT_EQ(Deschide(sql), c.asteptat) << sql.toStdString();
    }
}

TEST_F(IesiriStocS136Db, SerialPositionsGiveARowPerSerialWithItsOwnLocksAndOneSerialCanBeChosen)
{
    // A position kept by serials: its rest of 2 is split below into two serials of 1, and the
    // query must return those instead of one row for the position.
    Pozitie(80201, 2, "'2024-01-02'", 1, 5, 371, 12, 1);
    // The doubled quote is SQL for the serial A'1, chosen so that the serial filter is tried with
    // an apostrophe inside the value.
    Exec("INSERT INTO nserii (codserie, serie, codobiect) VALUES (80211, 'A''1', 1), (80212, 'B2', 1)");
    Exec("INSERT INTO nirser (codnirser, codnirstoc, codserie, rest) VALUES (80221, 80201, 80211, 1), "
         "(80222, 80201, 80212, 1)");
    // The lock names serial 80222, so that row falls to 1 - 0.5 = 0.5 and 80221 keeps its full 1.
    Exec("INSERT INTO stoclock (codnirstoc, codnirser, cant, userid) VALUES (80201, 80222, 0.5, 1)");
    TLivrariAutomate e(a, KConst);
    e.CodObiect = 1;
    e.CodGest = 5;
    e.CodIoArt = 371;
    EXPECT_EQ(Deschide(GetSqlManStoc(&e, -1, false, false, false, nullptr)),
              (Randuri{{"80201/80221", 1}, {"80201/80222", 0.5}}));
    // The serial is given raw, with a single apostrophe; the quoting has to happen while the query
    // text is built, otherwise the statement would not parse.
    e.DoarSeria = "A'1";
    EXPECT_EQ(Deschide(GetSqlManStoc(&e, -1, false, false, false, nullptr)), (Randuri{{"80201/80221", 1}}));
}

// Without an engine the caller's lists choose articles, units and types; the empty form keeps its columns.
TEST_F(IesiriStocS136Db, WithoutAnEngineTheListsChooseAndTheEmptyFormHasEveryColumn)
{
    // As before, each row departs from the first in one way: no stock, unit 6, type 373, and
    // article 2.
    Pozitie(80301, 3);
    Pozitie(80302, 0);
    Pozitie(80303, 3, "'2024-01-02'", 1, 6);
    Pozitie(80304, 3, "'2024-01-02'", 1, 5, 373);
    Pozitie(80305, 3, "'2024-01-02'", 1, 5, 371, 12, 0, 2);
    // Article 1, unit 5 and type 371 stand in for the engine's fields. 80302 still shows with 0,
    // since the lists do not look at the stock.
    Liste({1}, {5}, {371});
    EXPECT_EQ(Deschide(GetSqlManStoc(nullptr, -1, false, false, false, nullptr)),
              (Randuri{{"80301/0", 3}, {"80302/0", 0}}));
    EXPECT_EQ(Deschide(GetSqlManStoc(nullptr, -1, false, true, false, nullptr)), (Randuri{{"80301/0", 3}}))
        << "only positions with stock";
    EXPECT_EQ(Deschide(GetSqlManStoc(nullptr, -1, true, false, false, nullptr)),
              (Randuri{{"80301/0", 3}, {"80302/0", 0}, {"80304/0", 3}}))
        << "any accounting type";
    // Widening articles and units brings in 80303 and 80305. 80304 stays out because its type 373
    // is not listed.
    Liste({1, 2}, {5, 6}, {371});
    EXPECT_EQ(Deschide(GetSqlManStoc(nullptr, -1, false, false, false, nullptr)),
              (Randuri{{"80301/0", 3}, {"80302/0", 0}, {"80303/0", 3}, {"80305/0", 3}}));

    TQlvDBSQLTable q(nullptr);
    q.SetConnection(a);
    // The lists still match four positions at this point, so the empty result comes from the last
    // flag and not from a lack of data.
    q.SetSQLText(GetSqlManStoc(nullptr, -1, false, false, true, nullptr));
    q.Open();
    EXPECT_TRUE(q.IsEmpty());
    for (const char *c : {"CodNirStoc", "CodObiect", "PretAchiz", "Stoc", "Serie", "CodNirSer", "ProcTVA", "MG",
                          "CodIoArt", "DifPret", "AreTVANeex", "Gest", "TG", "IntratLa", "DescarcareIntegrala", "D3"})
        EXPECT_NE(q.FindField(c), nullptr) << c;
    // The count pins the whole column set: adding or removing a column of the query has to be
    // matched here as well as in the names above.
    EXPECT_EQ(q.FieldCount(), 35);
}

// Without a stock set of its caller the engine opens the stock query for its article, unit and type.
TEST_F(IesiriStocS136Db, TheEngineTakesFromTheStockQueryOfItsOwnUnitAndType)
{
    // The position with the lower code has the later receipt date, so taking by date and taking by
    // code give different orders.
    Pozitie(80601, 2, "'2024-01-03'");
    Pozitie(80602, 5, "'2024-01-01'");
    Pozitie(80603, 9, "'2024-01-01'", 1, 6); // another unit
    TGenerareIesiri g(7001, 19, 0, a);
    TDataSet *h = g.TmpIesiri;
    h->Append();
    // The unsaved header has code -1, and the line's second field repeats it to tie the two
    // together.
    h->Fields(0)->SetAsLargeInt(-1);
    h->Fields(1)->SetAsInteger(19);
    h->Fields(8)->SetAsDateTime(EncodeDate(2024, 1, 15));
    h->Post();
    TDataSet *l = g.TmpIesiri1;
    l->Append();
    // The generator's own counter is lowered before use, which gives the line a temporary negative
    // code. The same counter goes on serving the generator, so the code must come from it.
    l->Fields(0)->SetAsLargeInt(--g.CodIes1);
    l->Fields(1)->SetAsLargeInt(-1);
    l->Fields(3)->SetAsString("=");
    l->Fields(7)->SetAsLargeInt(1);
    // 6 is more than either position of unit 5 holds, which forces a split: all 5 from 1 January,
    // then 1 of the 2 from 3 January.
    l->Fields(10)->SetAsFloat(6);
    l->Fields(77)->SetAsFloat(1);
    l->Post();
    bool rezolvat = false;
    // The null second argument makes the engine open its own stock query; FacturaValorica passes a
    // set of its own there.
    g.DoPreluareAutomataStoc(5, nullptr, rezolvat, nullptr);
    EXPECT_TRUE(rezolvat);
    std::vector<std::pair<int64_t, double>> luate;
    // Collected in table order into a vector, so the comparison checks the order of the takings as
    // well as the quantities.
    for (g.TmpLivr1->First(); !g.TmpLivr1->Eof(); g.TmpLivr1->Next())
        luate.emplace_back(g.TmpLivr1->FieldByName("CodNirStoc")->AsLargeInt(),
                           g.TmpLivr1->FieldByName("Cant")->AsFloat());
    EXPECT_EQ(luate, (std::vector<std::pair<int64_t, double>>{{80602, 5}, {80601, 1}}));
}

// An article kept by term goes by the positions' terms, unless the firm puts the purchase date first.
TEST_F(IesiriStocS136Db, AnArticleKeptByTermIsTakenByItsTermUnlessTheFirmPrefersThePurchaseDate)
{
    // Purchase dates and terms run in opposite directions: 80701 is bought first but has the June
    // term, 80702 is bought later with the March term. The position taken therefore tells which
    // rule was applied.
    Pozitie(80701, 3, "'2024-01-01'");
    Pozitie(80702, 3, "'2024-01-05'");
    Exec("UPDATE nirstoc SET tg = CASE codnirstoc WHEN 80701 THEN DATE '2024-06-01' ELSE DATE '2024-03-01' END "
         "WHERE codnirstoc IN (80701, 80702)");
    // The article itself must be marked as kept by term; the terms on its positions are set
    // separately above.
    Exec("UPDATE nart SET aretg = 1 WHERE codarticol = 1");
    struct Caz
    {
        const char *prioritar;
        int64_t primul;
    } cazuri[] = {{"0", 80702}, {"2", 80701}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.prioritar);
        Seteaza("TGPrioritar", c.prioritar);
        TLivrariAutomate e(a, KConst);
        e.CodObiect = 1;
        e.CodGest = 5;
        e.CodIoArt = 371;
        std::vector<int64_t> luate;
        // The callback receives the stock dataset standing on the position being taken, so its
        // code is read there and then. The quantities are not needed.
        e.OnMakeLivrari = [&](TDataSet *s, double, double)
        { luate.push_back(s->FieldByName("CodNirStoc")->AsLargeInt()); };
        e.MakeManStoc();
        // One piece is asked for and either position holds 3, so a single position is enough and
        // the list has one entry.
        e.DoScoateDinStoc(1, 0, nullptr, 0, 0);
        EXPECT_EQ(luate, std::vector<int64_t>{c.primul});
    }
}

// ---- the discharge ----

// An invoice that delivered by value what stock could not give; its code.
int64_t FacturaValorica(TQlvSQLConnection *a, double Cant)
{
    TGenerareIesiri g(7001, 19, 0, a);
    // The accounting type under which the quantity not covered by stock is booked as a value
    // delivery.
    g.CodIoArtVal = 372;
    TDataSet *h = g.TmpIesiri;
    h->Append();
    h->Fields(0)->SetAsLargeInt(-1);
    h->Fields(1)->SetAsInteger(19);
    h->Fields(4)->SetAsInteger(0);
    h->Fields(8)->SetAsDateTime(EncodeDate(2024, 1, 15));
    h->Fields(22)->SetAsInteger(2024);
    h->Fields(23)->SetAsInteger(1);
    h->FieldByName("Partener")->SetAsInteger(7001);
    h->FieldByName("Subunitatea")->SetAsInteger(1793);
    h->Post();
    TDataSet *l = g.TmpIesiri1;
    l->Append();
    l->Fields(0)->SetAsLargeInt(--g.CodIes1);
    l->Fields(1)->SetAsLargeInt(-1);
    l->Fields(3)->SetAsString("=");
    l->Fields(7)->SetAsLargeInt(1);
    l->Fields(10)->SetAsFloat(Cant);
    l->Fields(77)->SetAsFloat(1);
    l->Fields(78)->SetAsFloat(0.09);
    l->Post();
    // A stock set with columns but no rows. Handing it over in place of null keeps the engine from
    // opening its own query, so nothing can be taken from stock and the full quantity is delivered
    // by value, whatever positions exist.
    TMemTable gol(nullptr);
    for (const char *c : {"CodObiect", "Gest", "CodIoArt", "Stoc", "MG"})
        gol.FieldDefs().Add(c, ftFloat, 0);
    gol.CreateDataSet();
    gol.Open();
    bool rezolvat = false;
    g.DoPreluareAutomataStoc(5, &gol, rezolvat, nullptr);
    // The engine's error text is attached to the failure, since the return value alone would not
    // say why the save was refused.
    EXPECT_TRUE(g.DoPostRecord()) << g.EroareOracle.toStdString();
    // The save may leave a transaction open. It is committed so that the invoice stands on its own
    // before the list is opened and discharged.
    if (a->InTransaction())
        a->Commit();
    // The code the document received when saved; it replaces the temporary -1 of the header.
    return g.RecID;
}

TEST_F(IesiriStocS136Db, ValueDeliveriesOfTheListAreDeliveredFromStockAndPostedForEverySession)
{
    const int64_t id = FacturaValorica(a, 3);
    ASSERT_GT(id, 0);
    const String doc = IntToStr(id);
    // the save stored the generator's value delivery with its position
    ASSERT_EQ(Val("SELECT string_agg(v.codobiect || '/' || v.gest || '/' || v.codioart || '/' || l1.restiesval::int, "
                  "',') FROM livrval v JOIN livr1 l1 ON l1.codlivr1 = v.codlivr1 JOIN livr l ON "
                  "l.codlivr = l1.codlivr WHERE l1.codnirstoc IS NULL AND l.codies = " +
                  doc),
              "1/5/372/3");
    // The goods arrive after the invoice was saved, which is the situation the discharge is meant
    // for: 10 in stock against 3 owed.
    Pozitie(80401, 10);
    Seteaza("CodIoArtVal", "372");
    // Opened after the invoice is stored and the constant set, so that the list already contains
    // the document.
    Fereastra(19);
    TDataSet *v = IesiriDB->IesTable->CurrentViewDataset();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->Locate("CodIes", Variant(static_cast<long long>(id)), {})) << "the invoice is in the list";
    // The discharge asks for confirmation in a modal box, so the answer has to be waiting before
    // the call; this one presses the Yes button.
    h.ExpectModal([&](TCustomForm &form) { h.Click(dynamic_cast<TMessageForm &>(form).BtnDa); });
    IesiriDB->DescarcareAutomataStoc(nullptr);

    const String livrari = " FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE l.codies = " + doc;
    // A second session sees committed rows only, so these checks also prove that the discharge was
    // committed and not just visible to its own connection.
    TQlvSQLConnection *b = Sesiune();
    EXPECT_EQ(Scalar(b, "SELECT count(*)" + livrari + " AND l1.codnirstoc = 80401"), "1");
    EXPECT_EQ(Scalar(b, "SELECT sum(l1.cant)::int" + livrari), "3");
    // Once delivered from stock, the value delivery must be gone, or the quantity would be counted
    // twice.
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM livrval v JOIN livr1 l1 ON l1.codlivr1 = v.codlivr1 JOIN livr l ON "
                        "l.codlivr = l1.codlivr WHERE l.codies = " +
                            doc),
              "0");
    // The remaining stock is compared with what was actually delivered: 10 - 3 = 7. Both sides are
    // cast to three decimals because they are compared as text.
    EXPECT_EQ(Scalar(b, "SELECT rest::numeric(10, 3) FROM nirstoc WHERE codnirstoc = 80401"),
              Scalar(b, "SELECT (10 - sum(l1.cant))::numeric(10, 3)" + livrari + " AND l1.codnirstoc = 80401"));
    // Locks taken while delivering must not outlive the posting, as they would lower the free
    // quantity for the next delivery.
    EXPECT_EQ(Scalar(b, "SELECT count(*) FROM stoclock WHERE userid = 1"), "0");
    b->Close();
}

// A document the server refuses ends the discharge there: the documents before it stay discharged, it keeps its
// value delivery, the error reaches the caller and the progress is closed.
TEST_F(IesiriStocS136Db, ARefusedDocumentEndsTheDischargeAndKeepsWhatWasPostedBeforeIt)
{
    const int64_t prima = FacturaValorica(a, 2), aDoua = FacturaValorica(a, 3);
    // each save stored its value delivery
    for (int64_t id : {prima, aDoua})
        ASSERT_EQ(Val("SELECT count(*) FROM livrval v JOIN livr1 l1 ON l1.codlivr1 = v.codlivr1 JOIN livr l ON "
                      "l.codlivr = l1.codlivr WHERE l1.codnirstoc IS NULL AND v.codioart = 372 AND l.codies = " +
                      IntToStr(id)),
                  "1");
    // 10 covers both invoices, 2 + 3 = 5, so a document left undelivered can be blamed on the
    // refusal and not on a shortage.
    Pozitie(80501, 10);
    Seteaza("CodIoArtVal", "372");
    Fereastra(19);
    TDataSet *v = IesiriDB->IesTable->CurrentViewDataset();
    ASSERT_NE(v, nullptr);
    // the second one of the list is refused
    std::vector<int64_t> ordine;
    // The list decides the order of the discharge, so it is read from the view instead of assumed
    // from the order of saving. Other documents in the list are passed over.
    for (v->First(); !v->Eof(); v->Next())
        if (const int64_t c = v->FieldByName("CodIes")->AsLargeInt(); c == prima || c == aDoua)
            ordine.push_back(c);
    ASSERT_EQ(ordine.size(), 2u);
    // The function raises whenever it runs; the trigger's condition narrows it to a single
    // document.
    Superuser("CREATE FUNCTION demo.refuza_iesire() RETURNS trigger LANGUAGE plpgsql AS "
              "$$ BEGIN RAISE EXCEPTION 'Document refuzat'; END $$");
    // Fires on an update of the header of the second listed document. The first one has already
    // gone through by then, which is what the test needs.
    Superuser("CREATE TRIGGER refuza BEFORE UPDATE ON demo.iesiri FOR EACH ROW WHEN (NEW.codies = " +
              IntToStr(ordine[1]) + ") EXECUTE FUNCTION demo.refuza_iesire()");
    h.ExpectModal([&](TCustomForm &form) { h.Click(dynamic_cast<TMessageForm &>(form).BtnDa); });
    try
    {
        IesiriDB->DescarcareAutomataStoc(nullptr);
        // Reached only when no exception came out, so a refusal that is swallowed fails the test.
        ADD_FAILURE() << "the refusal is not reported";
    }
    catch (const Exception &e)
    {
        EXPECT_NE(e.Message().indexOf("Document refuzat"), -1) << e.Message().toStdString();
    }
    // The progress window must be closed on the way out through the exception too, not just after
    // a normal finish.
    EXPECT_FALSE(AllreadyProgress());
    auto dinStoc = [&](int64_t id)
    {
        return Val("SELECT count(*) FROM livr1 l1 JOIN livr l ON l.codlivr = l1.codlivr WHERE l1.codnirstoc = 80501 "
                   "AND l.codies = " +
                   IntToStr(id));
    };
    // The first document keeps its delivery from 80501. The second has none and still owns its
    // value delivery, so its own changes were undone as a whole.
    EXPECT_EQ(dinStoc(ordine[0]), "1");
    EXPECT_EQ(dinStoc(ordine[1]), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM livrval v JOIN livr1 l1 ON l1.codlivr1 = v.codlivr1 JOIN livr l ON "
                  "l.codlivr = l1.codlivr WHERE l.codies = " +
                  IntToStr(ordine[1])),
              "1");
}

// ---- the scale at the quantity ----

TEST_F(IesiriStocS136Db, TheQuantityButtonAsksTheScaleOnlyOnAWeighingInvoiceForALineNotYetWeighed)
{
    // asteptat is the quantity after the click: 2.5 when the scale was asked, 1 when the typed
    // quantity stayed. Weighing needs invoice type 8 and a line with PRELUAT 0.
    struct Caz
    {
        const char *nume;
        int tipFactura, preluat;
        double asteptat;
    } cazuri[] = {
        {"weighing invoice", 8, 0, 2.5},
        {"line already weighed", 8, 1, 1},
        {"ordinary invoice", 0, 0, 1},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Seteaza("CuCantar", "0");
        // The callback fills partner and invoice type into the header while the window is being
        // set up, before the scale is initialised.
        Fereastra(19,
                  [&](TIesiriDB *m)
                  {
                      m->IesTable->Fields(fIESIRI_Partener)->SetAsInteger(7001);
                      m->IesTable->Fields(fIESIRI_Tipfactura)->SetAsInteger(c.tipFactura);
                  });
        // The constant is "0" here, so the test initialises the scale and shows its panel itself.
        f->InitCantar();
        f->PCantar->SetVisible(true);
        TDataSet *l = IesiriDB->Iesiri1;
        // The flag is up just while the line is filled in and goes down before the click, so the
        // button runs under normal conditions.
        f->SkipDtCh = true;
        l->Append();
        l->Fields(fIESIRI1_Indexlocal)->SetAsInteger(1);
        l->Fields(fIESIRI1_Tiplinie)->SetAsString("=");
        l->Fields(fIESIRI1_Codobiect)->SetAsLargeInt(1);
        l->Fields(fIESIRI1_Cant)->SetAsFloat(1);
        l->Fields(fIESIRI1_Paritate)->SetAsFloat(1);
        l->FieldByName("COEFUM_CANTAR")->SetAsFloat(1);
        l->FieldByName("PRELUAT")->SetAsInteger(c.preluat);
        l->Post();
        f->SkipDtCh = false;
        // A reading is prepared just for the case that should weigh. It is given with a decimal
        // comma and must arrive in the line as 2.5.
        if (c.asteptat == 2.5)
            cantartest::Cantareste(h, {{"2,5", String()}});
        // The handler gets no sender, so the selected column is what tells it that the quantity
        // button was pressed.
        f->LArtDoc->SetSelectedField(l->FieldByName("Cant"));
        f->LArtDocEditButtonClick(nullptr);
        EXPECT_DOUBLE_EQ(l->Fields(fIESIRI1_Cant)->AsFloat(), c.asteptat);
    }
}
} // namespace

// ---- automatic export ----

namespace
{
// Puts one posted invoice both on the server and in the open window, with a temporary folder as
// the export target. The two copies must agree on code, number and partner, since the export reads
// the window and the checks read the server.
class IesiriExportS136Db : public IesiriStocS136Db
{
protected:
    void SetUp() override
    {
        IesiriStocS136Db::SetUp();
        // the seed's version 0 of the invoice list, for the partner; a file printer for the export
        Exec("UPDATE npart SET verfact = 0 WHERE codpart = 7001");
        // A function-level static runs its initialiser once, so the file printer is declared a
        // single time however many tests use this set-up. The cast below keeps the unused variable
        // from raising a warning.
        static const int imprimante = TPrinter::DeclareFilePrinters("PDF=" + QDir::tempPath() + "/s136-tipar.pdf");
        (void)imprimante;
        Seteaza("CaleListeComune", dir.path());
        Fereastra(19);
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, listat, operat) VALUES (96101, 19, 5, "
             "DATE '2024-01-15', 7001, 0, 1)");
        f->SkipDataCh = true;
        // Code, state, number and partner repeat the row just inserted. The number 5 and the date
        // of 15 January 2024 are what the exported file name FFF5_15_01_2024.PDF is made of.
        T()->Fields(fIESIRI_Codies)->SetAsLargeInt(96101);
        T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
        T()->Fields(fIESIRI_Nrdoc)->SetAsInteger(5);
        T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
        T()->Fields(fIESIRI_Codlocatie)->SetAsInteger(7002);
        f->SkipDataCh = false;
    }
    QTemporaryDir dir;
};

// What each mode announces of the written file and whether it attaches it (once); every one marks the document
// printed on the server.
TEST_F(IesiriExportS136Db, ExportedFileIsWrittenMarkedPrintedAndAnnouncedByItsMode)
{
    // Mode 7 appears twice on purpose: the second export finds the file already attached, and the
    // count must stay 1. The modes that attach nothing come first, while the count is still 0.
    struct Caz
    {
        const char *mod;
        bool anunta;
        const char *atasate;
    } cazuri[] = {{"3", true, "0"}, {"4", false, "0"}, {"7", true, "1"}, {"7", true, "1"}};
    const String atasamente = "SELECT count(*) FROM documente WHERE coddoc = 96101 AND tipdoc = 19 AND "
                              "tipdocument = 2 AND obs = 'Automat' AND filename LIKE '%FFF5_15_01_2024.PDF'";
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.mod);
        // Cleared for each case, so the mark checked at the end was set by this export and not by
        // an earlier one.
        Exec("UPDATE iesiri SET listat = 0 WHERE codies = 96101");
        // Removing the folder also removes the file of the previous case. The same path is then
        // created again, because the constant set in the set-up still points to it.
        QDir(dir.path()).removeRecursively();
        QDir().mkpath(dir.path());
        Seteaza("AutoExportF", c.mod);
        Mesaj m;
        // A message is awaited just for the modes that announce the file; mode 4 is expected to
        // write it silently.
        if (c.anunta)
            ExpectMessage(m);
        f->TryAutoPrintDoc();
        const QStringList scrise = QDir(dir.path()).entryList({"*.PDF"});
        // Must stop the test when it fails, as the first name of the list is used right below.
        ASSERT_EQ(scrise, QStringList{"FFF5_15_01_2024.PDF"});
        if (c.anunta)
        {
            EXPECT_EQ(Shown(m.text), Shown("Export realizat in fisierul ## " + dir.path() + "\\\\" + scrise[0]));
        }
        EXPECT_EQ(Val("SELECT listat FROM iesiri WHERE codies = 96101"), "1");
        EXPECT_EQ(Val(atasamente), c.atasate) << "mode 7 attaches the file once";
    }
}

// Adds to the exported invoice a local mail server with TLS, a mail account that points to it, and
// two possible recipients: the partner's location and the agent. The certificates are made once
// for the suite, while the server is new for each test so that its message count starts from zero.
class IesiriMailS136Db : public IesiriExportS136Db
{
protected:
    static void SetUpTestSuite() { certs_ = new testsupport::TestCertificates(); }
    static void TearDownTestSuite()
    {
        delete certs_;
        certs_ = nullptr;
    }
    void SetUp() override
    {
        IesiriExportS136Db::SetUp();
        Seteaza("EDelay", "0");
        // The client has to accept the certificate of the local server, so the test authority is
        // added to its list. The list is static and is cleared again in TearDown.
        platform::TSmtpClient::ExtraCaCertificates = {certs_->CA()};
        testsupport::SmtpServerOptions o;
        // Encryption starts with the connection itself, not after a command; the account inserted
        // below has usetls 1 to match.
        o.Tls = "implicit";
        server = std::make_unique<testsupport::SmtpTestServer>(*certs_, o);
        // Copies the existing account of user 1 as server 0, replacing host and port. The port is
        // known only once the server is running, so this must follow its creation.
        Superuser("INSERT INTO qlvadmin.usermail (coduser, codserver, codfirma, username, parola, fromaddress, "
                  "semnatura, port, servermail, domain, authtype, usetls) SELECT coduser, 0, codfirma, username, "
                  "parola, fromaddress, semnatura, " +
                  IntToStr(server->Port()) +
                  ", 'localhost', domain, authtype, 1 FROM qlvadmin.usermail WHERE coduser = 1 AND codserver = 1");
        Exec("UPDATE nagenda SET email = 'client@exemplu.ro' WHERE codagenda = 7002");
        Exec("INSERT INTO npers (codpers, nume) VALUES (7101, 'Agent Ion')");
        Exec("INSERT INTO nagenda (codagenda, codpers, email) VALUES (7102, 7101, 'agent@exemplu.ro')");
        Seteaza("MailFactAgent", "1");
        f->SkipDataCh = true;
        // The agent is set on the document in the window; his address is reached through the
        // person 7101 inserted above.
        T()->Fields(fIESIRI_Agent)->SetAsInteger(7101);
        f->SkipDataCh = false;
        // Emptied last, once account, addresses and agent are in place, so that sending does not
        // start from whatever it held before.
        f->RecMailPtr.reset();
    }
    void TearDown() override
    {
        server.reset();
        platform::TSmtpClient::ExtraCaCertificates.clear();
        IesiriExportS136Db::TearDown();
    }
    static testsupport::TestCertificates *certs_;
    std::unique_ptr<testsupport::SmtpTestServer> server;
};
testsupport::TestCertificates *IesiriMailS136Db::certs_ = nullptr;

// Mode 8 sends at once to the agent alone, without the form; the document is named to the mail's macros.
TEST_F(IesiriMailS136Db, ModeEightMailsTheFileToTheAgentAtOnce)
{
    Seteaza("AutoExportF", "8");
    // Any value other than 0 would do: the zeros expected below then show that the export reset
    // both, not that they were never set.
    Qlv_AGENDA = Qlv_Part = 55;
    f->TryAutoPrintDoc();
    ASSERT_EQ(server->Count(), 1);
    // The partner's location also has an address, so a single recipient proves that this mode
    // leaves it out.
    EXPECT_EQ(server->Envelope(1), QStringList{"agent@exemplu.ro"});
    // The file name is searched in the whole parsed message, so the check does not depend on which
    // part carries the attachment.
    EXPECT_NE(QJsonDocument(server->Parsed(1)).toJson().indexOf("FFF5_15_01_2024.PDF"), -1);
    EXPECT_EQ(Qlv_CodDoc, 96101);
    EXPECT_EQ(Qlv_TipDoc, 19);
    EXPECT_EQ(Qlv_AGENDA, 0);
    EXPECT_EQ(Qlv_Part, 0);
    EXPECT_EQ(Val("SELECT listat FROM iesiri WHERE codies = 96101"), "1");
}

// Mode 6 shows the form, addressed to the partner's location and the agent, at every save, printed or not.
TEST_F(IesiriMailS136Db, ModeSixShowsTheMailFormForTheLocationAndTheAgentAtEverySave)
{
    Seteaza("AutoExportF", "6");
    // The printed mark is deliberately not reset between passes: the second one saves a document
    // already marked and must still show the form.
    for (int salvare = 1; salvare <= 2; ++salvare)
    {
        SCOPED_TRACE(salvare);
        int formulare = 0;
        h.ExpectModal(
            [&](TCustomForm &w)
            {
                // The pointer form of the cast gives null for another window, so the failure can
                // name the class that opened instead of throwing.
                auto *m = dynamic_cast<TFrmMail *>(&w);
                ASSERT_NE(m, nullptr) << w.ClassName().toStdString();
                ++formulare;
                h.Click(m->bMail);
            });
        f->TryAutoPrintDoc();
        EXPECT_EQ(formulare, 1);
        // The server counts across both passes, so pass 1 expects one message and pass 2 expects
        // two; the number also picks the newest envelope.
        ASSERT_EQ(server->Count(), salvare);
        QStringList catre = server->Envelope(salvare);
        // Sorted because the order of the recipients carries no meaning.
        catre.sort();
        EXPECT_EQ(catre, (QStringList{"agent@exemplu.ro", "client@exemplu.ro"}));
    }
}

// Several versions at once with "Automatic": each is exported and one mail carries them, without the form.
TEST_F(IesiriMailS136Db, SeveralVersionsChosenAutomaticAreExportedAndMailedTogether)
{
    // A second version of list 101 is made by copying version 0 through a temporary table, where
    // version, name and key can be changed before the row goes back. Its columns are copied the
    // same way, or the new version would have nothing to print.
    Exec("CREATE TEMP TABLE v_l AS SELECT * FROM qlvadmin.lists WHERE listid = 101 AND listver = 0");
    Exec("UPDATE v_l SET listver = 1, denumire = 'Versiunea 1', name = 'Versiunea 1', "
         "codlists = nextval('qlvadmin.seq_lists_codlists')");
    Exec("INSERT INTO qlvadmin.lists SELECT * FROM v_l");
    Exec("CREATE TEMP TABLE v_c AS SELECT * FROM qlvadmin.listcols WHERE listid = 101 AND listver = 0");
    // nextval is evaluated for every updated row, so each copied column receives a key of its own.
    Exec("UPDATE v_c SET listver = 1, codlistcols = nextval('qlvadmin.seq_listcols_codlistcols')");
    Exec("INSERT INTO qlvadmin.listcols SELECT * FROM v_c");
    Seteaza("MultiPrintF", "3");
    int alese = 0;
    h.ExpectModal(
        [&](TCustomForm &)
        {
            // Counted inside the dialog, while the chooser is open, and checked after the print:
            // versions 0 and 1 give 2.
            alese = ChooseFrm->Count();
            for (int i = 0; i < ChooseFrm->Count(); ++i)
                ChooseFrm->Optiuni->SetChecked(i, true);
            // Ticked together with both versions, this sends the export straight on. No mail form
            // is expected after the chooser.
            ChooseFrm->xToate->SetChecked(true);
            h.Click(ChooseFrm->BOK);
        });
    f->BPrintClick(f->BPrint);
    EXPECT_EQ(alese, 2);
    EXPECT_EQ(QDir(dir.path()).entryList({"*.PDF"}), QStringList{"FFF5_15_01_2024.PDF"});
    ASSERT_EQ(server->Count(), 1);
    QStringList catre = server->Envelope(1);
    catre.sort();
    EXPECT_EQ(catre, (QStringList{"agent@exemplu.ro", "client@exemplu.ro"}));
    EXPECT_EQ(Qlv_CodDoc, 96101);
    EXPECT_EQ(Val("SELECT listat FROM iesiri WHERE codies = 96101"), "1");
}
} // namespace

// ---- delivery lists per unit ----

namespace
{
// Prepares one posted invoice with delivery lines in three units and lets print dialogs finish
// without a printer.
class IesiriLivrareS136Db : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriLivrareS136Db() : IesiriFrmDbBase(95950) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        // The hook takes the place of the printing and reports success. It is static, so TearDown
        // has to remove it or it would act on tests of other fixtures.
        TMPrintDialog::OnPrint = [](TMPrintDialog &, bool) { return true; };
        Exec("INSERT INTO qlvadmin.lists (listid, listver, codset, name) VALUES (102, 1, 1, 'Lista 102') ON "
             "CONFLICT DO NOTHING");
        Exec("INSERT INTO ngest (codgest, den_gest) VALUES (5, 'Depozit A'), (6, 'Depozit B'), (8, 'Depozit C')");
        Fereastra(19);
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, listat, operat) VALUES (96201, 19, 5, "
             "DATE '2024-01-15', 7001, 0, 1)");
        f->SkipDataCh = true;
        T()->Fields(fIESIRI_Codies)->SetAsLargeInt(96201);
        T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
        f->SkipDataCh = false;
        // The lines go straight into the session's temporary table under negative codes, one for
        // each of the units 5, 6 and 8, which gives the chooser three entries.
        Exec("INSERT INTO pg_temp.tmp_livr1 (codlivr1, gest) VALUES (-1, 5), (-2, 6), (-3, 8)");
        // Answers the choice of mode with a fixed value, under which the chooser of units comes
        // up.
        f->AlegeModGestiuni = [] { return int64_t(-50); };
    }
    void TearDown() override
    {
        TMPrintDialog::OnPrint = nullptr;
        IesiriFrmDbBase::TearDown();
    }
};

// The chooser offers every unit ticked; each unit left ticked gets its own list, a cancel prints none.
TEST_F(IesiriLivrareS136Db, SelectedUnitsEachGetTheirListAndACancelPrintsNone)
{
    QStringList oferite;
    std::vector<bool> bifate;
    h.ExpectModal(
        [&](TCustomForm &w)
        {
            for (int i = 0; i < ChooseFrm->Count(); ++i)
            {
                // Names and ticks are noted before anything is changed, so they show what the user
                // would find on opening.
                oferite << ChooseFrm->Denumirea(i);
                bifate.push_back(ChooseFrm->Selectat(i));
            }
            // Index 1 is the second entry, Depozit B, which leaves A and C to be printed.
            ChooseFrm->Optiuni->SetChecked(1, false);
            h.Click(ChooseFrm->BOK);
        });
    // Two print dialogs are awaited, one for each unit left ticked. They are registered after the
    // chooser, in the order in which the windows open.
    for (int i = 0; i < 2; ++i)
        h.ExpectModal([this](TCustomForm &form) { h.Click(dynamic_cast<TMPrintDialog &>(form).OKButton); });
    f->BPrintLivrareClick(f->BPrintLivrare);
    EXPECT_EQ(oferite, (QStringList{"Depozit A", "Depozit B", "Depozit C"}));
    EXPECT_EQ(bifate, (std::vector<bool>{true, true, true}));
    EXPECT_EQ(f->ListeDispLivrTiparite, 2);

    // The chooser is cancelled and no print dialog is registered after it; the counter must stay
    // at the 2 of the first run.
    h.ExpectModal([](TCustomForm &w) { w.SetModalResult(mrCancel); });
    f->BPrintLivrareClick(f->BPrintLivrare);
    EXPECT_EQ(f->ListeDispLivrTiparite, 2) << "nothing more";
}
} // namespace

// ---- after a print ----

namespace
{
// The invoice is inserted before a window is opened, so the list loads it with value 100. The
// tests can then change it on the server behind the list's back.
class IesiriDupaListareS136Db : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriDupaListareS136Db() : IesiriFrmDbBase(95970) {}
    void SetUp() override
    {
        IesiriFrmDbBase::SetUp();
        TMPrintDialog::OnPrint = [](TMPrintDialog &, bool) { return true; };
        Exec("UPDATE npart SET verfact = 0 WHERE codpart = 7001");
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, listat, operat, valdoc, subunitatea) "
             "VALUES (96301, 19, 5, DATE '2024-01-15', 7001, 0, 1, 100, 1793)");
    }
    void TearDown() override
    {
        TMPrintDialog::OnPrint = nullptr;
        IesiriFrmDbBase::TearDown();
    }
};

// The list row of a printed document shows what the server holds now; one of an order is left to its caller.
TEST_F(IesiriDupaListareS136Db, ThePrintedDocumentsListRowIsReadAgainUnlessItComesFromAnOrder)
{
    for (bool dinComanda : {false, true})
    {
        SCOPED_TRACE(dinComanda);
        // The previous pass left the document printed and worth 321, so both are put back before
        // the window is opened again.
        Exec("UPDATE iesiri SET listat = 0, valdoc = 100 WHERE codies = 96301");
        Fereastra(19);
        TDataSet *v = IesiriDB->IesTable->CurrentViewDataset();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(v->Locate("CodIes", Variant(static_cast<long long>(96301)), {}));
        f->SkipDataCh = true;
        T()->Fields(fIESIRI_Codies)->SetAsLargeInt(96301);
        T()->Fields(fIESIRI_Operat)->SetAsInteger(1);
        T()->Fields(fIESIRI_Partener)->SetAsInteger(7001);
        f->SkipDataCh = false;
        IesiriDB->FromComanda = dinComanda;
        // Changed after the list was loaded: it now holds 100 and the server 321, so 321 can
        // appear in the row only if it was read again.
        Exec("UPDATE iesiri SET valdoc = 321 WHERE codies = 96301");
        h.ExpectModal([this](TCustomForm &form) { h.Click(dynamic_cast<TMPrintDialog &>(form).OKButton); });
        f->BPrintClick(f->BPrint);
        // Located once more, because printing may have moved the view off the document.
        ASSERT_TRUE(v->Locate("CodIes", Variant(static_cast<long long>(96301)), {}));
        // For a document coming from an order the row keeps 100; the server's printed mark below
        // is set in both cases.
        EXPECT_DOUBLE_EQ(v->FieldByName("ValDoc")->AsFloat(), dinComanda ? 100 : 321);
        EXPECT_EQ(Val("SELECT listat FROM iesiri WHERE codies = 96301"), "1");
        // Lowered at the end of the pass, so the flag does not stay on the data module after the
        // check.
        IesiriDB->FromComanda = false;
    }
}
} // namespace

namespace
{
class IesiriBonuriS136Db : public iesiritests::IesiriFrmDbBase
{
protected:
    IesiriBonuriS136Db() : IesiriFrmDbBase(95980) {}
};

// "Bonuri fiscale" takes lines from the fiscal receipts kept as input documents of kind 3.
TEST_F(IesiriBonuriS136Db, FiscalReceiptsAreTakenOverAsInputDocumentsOfKindThree)
{
    Fereastra(19);
    int32_t tip = 0;
    int rulari = 0;
    // Replaces the import itself: the test wants to know which kind of document was requested, not
    // to bring in lines. The global is read inside the call, at the moment an import would use it.
    f->RuleazaImportLinii = [&](TImportLiniiDoc &)
    {
        ++rulari;
        tip = int32_t(g_TipDocImportat);
    };
    f->SchemaImport = [] { return String(); };
    f->Bonurifiscale1Click(nullptr);
    // Exactly one run; together with tip starting at 0, this shows that the 3 below was set by the
    // menu handler.
    EXPECT_EQ(rulari, 1);
    EXPECT_EQ(tip, 3);
}
} // namespace
