// Number books of documents against the sandbox: two sessions taking numbers from one book, cancelled and typed
// numbers, the choice of a book and its refusals, the limit warning, reused freed numbers and cancelled lines;
// questions and messages are answered through the headless driver.
#include "documents/CarneteDoc.h"

#include "tests/tools/DocTestsFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "nomenclatures/NCarneteDB.h"

#include "framework/controls/QlvCtrl32Global.h"

#include <QTemporaryDir>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

const int Macheta = 14;

class CarneteDocDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Qlv_ApplicationDataPath = dir.path() + "/";
        oldSub = g_SubunitateDoc;
        g_SubunitateDoc = 1;
        a->VS.g_Subunitate = 1;
        Exec("SELECT pkg_globals_setsubunitate(1)");
        Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (14, 'Factura fiscala')");
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (6702, 'Punct 2') ON CONFLICT DO NOTHING");
        Exec("INSERT INTO postretail (cod, id, denumire, subunitatea) VALUES (6701, 'P1', 'Casa 1', 1)");
        Carte(6701, "FF", 1, 100);
        b = NewConnection("DEMO", "ana");
        b->Open();
        b->VS.g_UserID = 2;
        b->VS.g_Subunitate = 1;
        b->ExecSQL("SELECT pkg_globals_setuserid(2)");
        b->ExecSQL("SELECT pkg_globals_setsubunitate(1)");
    }
    void TearDown() override
    {
        Qlv32_MainSQLConnection = a;
        docB.reset();
        docA.reset();
        bookB.reset();
        bookA.reset();
        while (CarneteDB)
            TQlvDBModule::ReleaseModule(CarneteDB);
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }

    // A book of the template with one free range.
    void Carte(int64_t cod, const String &serie, int64_t start, int64_t end, const String &extra = "")
    {
        Exec(QString("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea%5) "
                     "VALUES (%1, 'S%1', 'Carnet %1', '%2', %3, %4, 0, 1%6)")
                 .arg(cod)
                 .arg(serie)
                 .arg(start)
                 .arg(end)
                 .arg(extra.isEmpty() ? "" : ", " + extra.section('=', 0, 0))
                 .arg(extra.isEmpty() ? "" : ", " + extra.section('=', 1)));
        Exec(QString("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (%1, %1, %2)").arg(cod).arg(Macheta));
        Exec(QString("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), %1, %2, %3)")
                 .arg(cod)
                 .arg(start)
                 .arg(end));
    }
    // A document table: code, book, number, series, symbol.
    static std::unique_ptr<TMemTable> Document()
    {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("COD", ftLargeint);
        t->FieldDefs().Add("CARNET", ftLargeint);
        t->FieldDefs().Add("NRDOC", ftFloat);
        t->FieldDefs().Add("SERIE", ftString, 10);
        t->FieldDefs().Add("SIMBOL", ftString, 20);
        t->CreateDataSet();
        return t;
    }
    std::unique_ptr<TCarnetDoc> Book(TMemTable *t, TQlvSQLConnection *c)
    {
        Qlv32_MainSQLConnection = c;
        return std::make_unique<TCarnetDoc>(Macheta, t, 1, 2, 3, 4, true, false, false);
    }
    // A new document of the session c: its book and number.
    void Nou(TCarnetDoc &book, TMemTable &t, TQlvSQLConnection *c)
    {
        Qlv32_MainSQLConnection = c;
        t.Append();
        book.SetCarnetDoc();
        book.SetNrDoc();
        t.Post();
        book.RecordChange();
        Qlv32_MainSQLConnection = a;
    }
    String Tinute() { return Val("SELECT string_agg(userid || ':' || nrdoc, ',' ORDER BY nrdoc) FROM doclock"); }
    void Raspunde(bool Da, String *Text = nullptr)
    {
        h.ExpectModal(
            [this, Da, Text](TCustomForm &q)
            {
                if (Text)
                    *Text = dynamic_cast<TMessageForm &>(q).MsgLAbel->Caption();
                q.SetModalResult(Da ? mrYes : mrNo);
            });
    }
    // The chooser's current row, as the books view shows it.
    static std::unique_ptr<TMemTable> Rand(int64_t cod, int inactiv, int64_t post, int64_t sub, int fara = 0)
    {
        auto v = std::make_unique<TMemTable>(nullptr);
        v->FieldDefs().Add("CODCARNET", ftLargeint);
        v->FieldDefs().Add("SERIE", ftString, 10);
        v->FieldDefs().Add("SIMBOL", ftString, 20);
        v->FieldDefs().Add("INACTIV", ftInteger);
        v->FieldDefs().Add("CODPOSTRETAIL", ftLargeint);
        v->FieldDefs().Add("SUBUNITATEA", ftLargeint);
        v->FieldDefs().Add("FARASALVARE", ftInteger);
        v->CreateDataSet();
        v->Append();
        v->FieldByName("CODCARNET")->SetAsLargeInt(cod);
        v->FieldByName("INACTIV")->SetAsInteger(inactiv);
        v->FieldByName("CODPOSTRETAIL")->SetAsLargeInt(post);
        v->FieldByName("SUBUNITATEA")->SetAsLargeInt(sub);
        v->FieldByName("FARASALVARE")->SetAsInteger(fara);
        v->Post();
        return v;
    }

    QTemporaryDir dir;
    TQlvSQLConnection *b = nullptr;
    std::unique_ptr<TMemTable> docA = Document(), docB = Document();
    std::unique_ptr<TCarnetDoc> bookA, bookB;
    int64_t oldSub = 0;
};

TEST_F(CarneteDocDb, TwoSessionsTakeCancelAndTypeNumbersOfOneBook)
{
    bookA = Book(docA.get(), a);
    bookB = Book(docB.get(), b);
    // A's pending work is neither committed nor undone by the lock calls
    a->StartTransaction();
    Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (6799, 'in lucru')");
    Nou(*bookA, *docA, a);
    EXPECT_EQ(docA->FieldByName("CARNET")->AsLargeInt(), 6701);
    EXPECT_EQ(docA->FieldByName("NRDOC")->AsLargeInt(), 1);
    EXPECT_EQ(docA->FieldByName("SERIE")->AsString(), "FF");
    EXPECT_EQ(docA->FieldByName("SIMBOL")->AsString(), "S6701");
    EXPECT_EQ(Scalar(b, "SELECT string_agg(userid || ':' || nrdoc, ',') FROM doclock"), "1:1") << "seen at once";
    a->Rollback();
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_machete WHERE codmacheta = 6799"), "0");
    EXPECT_EQ(Tinute(), "1:1");

    Nou(*bookB, *docB, b);
    EXPECT_EQ(docB->FieldByName("NRDOC")->AsLargeInt(), 2);
    EXPECT_EQ(Tinute(), "1:1,2:2");

    // A abandons its document: its number is the next one given
    bookA->OnCancelDocument();
    docA->Delete();
    EXPECT_EQ(Tinute(), "2:2");
    Nou(*bookA, *docA, a);
    EXPECT_EQ(docA->FieldByName("NRDOC")->AsLargeInt(), 1);

    // A types B's number and lets the book find a free one: the lock moves with it
    String intrebare;
    Raspunde(true);
    Raspunde(true, &intrebare);
    docA->Edit();
    docA->FieldByName("NRDOC")->SetAsLargeInt(2);
    bookA->TryChangeNrDoc();
    EXPECT_EQ(doctests::Shown(intrebare), doctests::Shown("Numarul selectat nu este liber ! ## Caut eu un numar disponibil ?"));
    EXPECT_EQ(docA->FieldByName("NRDOC")->AsLargeInt(), 3);
    EXPECT_EQ(bookA->OldNrDoc(), 3);
    EXPECT_EQ(Tinute(), "2:2,1:3");

    // a free number typed by hand takes the lock; refusing the question keeps the old number
    Raspunde(true);
    docA->FieldByName("NRDOC")->SetAsLargeInt(50);
    bookA->TryChangeNrDoc();
    EXPECT_EQ(Tinute(), "2:2,1:50");
    Raspunde(false);
    docA->FieldByName("NRDOC")->SetAsLargeInt(60);
    bookA->TryChangeNrDoc();
    EXPECT_EQ(docA->FieldByName("NRDOC")->AsLargeInt(), 50);
    EXPECT_EQ(Tinute(), "2:2,1:50");
}

// Two side-by-side document windows of one user are two connections with their own index: one window's release
// of the template's locks leaves the other's number held, and nobody else is given it.
TEST_F(CarneteDocDb, SecondWindowOfTheSameUserNeitherFreesNorTakesTheFirstWindowsNumber)
{
    auto fereastra = [this](int index)
    {
        TQlvSQLConnection *c = NewConnection("DEMO", "admin");
        c->Open();
        c->VS.g_UserID = 1;
        c->VS.g_Subunitate = 1;
        c->ExecSQL("SELECT pkg_globals_setuserid(1)");
        c->ExecSQL("SELECT pkg_globals_setsubunitate(1)");
        c->Qlv_DocNestIndex = index;
        return c;
    };
    a->Qlv_DocNestIndex = 1;
    TQlvSQLConnection *a2 = fereastra(2);
    bookA = Book(docA.get(), a);
    Nou(*bookA, *docA, a);
    EXPECT_EQ(Tinute(), "1:1");

    // window 2 opens a book of the template (which releases the template's locks), takes its own and cancels it
    auto doc2 = Document();
    auto book2 = Book(doc2.get(), a2);
    EXPECT_EQ(Tinute(), "1:1") << "window 2's release kept window 1's number";
    Nou(*book2, *doc2, a2);
    EXPECT_EQ(doc2->FieldByName("NRDOC")->AsLargeInt(), 2);
    EXPECT_EQ(Tinute(), "1:1,1:2");
    Qlv32_MainSQLConnection = a2;
    EXPECT_FALSE(book2->CanLockNumarDoc(1)) << "window 2 is not given window 1's number";
    book2->UnLockNumarDoc(1);
    EXPECT_EQ(Tinute(), "1:1,1:2") << "nor may it release it";
    book2->OnCancelDocument();
    doc2->Delete();
    EXPECT_EQ(Tinute(), "1:1");
    book2.reset();
    Qlv32_MainSQLConnection = a;
    EXPECT_EQ(Tinute(), "1:1");

    // the other user gets the next number, never window 1's
    bookB = Book(docB.get(), b);
    Nou(*bookB, *docB, b);
    EXPECT_EQ(docB->FieldByName("NRDOC")->AsLargeInt(), 2);
    EXPECT_EQ(Tinute(), "1:1,2:2");

    // a number held by a window whose session ended is freed by its user's next release, as before
    TQlvSQLConnection *a3 = fereastra(3);
    a3->ExecSQL("SELECT pkg_globals_setconnectionindex(3)");
    EXPECT_EQ(Scalar(a3, "SELECT quelvar_result FROM pkg_carnetedoc_canlocknumardoc(NULL, 6701, '3')"), "1");
    Superuser("SELECT pg_terminate_backend(pid, 10000) FROM demo.doclock WHERE nrdoc = 3");
    EXPECT_EQ(Tinute(), "1:1,2:2,1:3");

    // closing window 1 frees its number and the ended session's
    bookA.reset();
    EXPECT_EQ(Tinute(), "2:2");
}

// The window's identity a number is held under is the main connection's at each call: a connection index or
// user changed between two calls holds the second number under the new one.
TEST_F(CarneteDocDb, ANumberIsHeldUnderTheWindowsIdentityAtTheTimeOfTheCall)
{
    bookA = Book(docA.get(), a);
    Nou(*bookA, *docA, a);
    EXPECT_TRUE(bookA->CanLockNumarDoc(5));
    a->ExecSQL("SELECT pkg_globals_setconnectionindex(2)");
    EXPECT_TRUE(bookA->CanLockNumarDoc(6));
    a->ExecSQL("SELECT pkg_globals_setuserid(2)");
    EXPECT_TRUE(bookA->CanLockNumarDoc(7));
    EXPECT_EQ(Val("SELECT string_agg(nrdoc || ':' || userid || '/' || conindex, ',' ORDER BY nrdoc) FROM doclock"),
              "1:1/0,5:1/0,6:1/2,7:2/2");
}

TEST_F(CarneteDocDb, FailingLockCallEndsWithTheServerMessage)
{
    Superuser("CREATE OR REPLACE FUNCTION demo.pkg_carnetedoc_canlocknumardoc(quelvar_result INOUT numeric, "
              "pcarnet INOUT numeric, pnrdoc INOUT varchar) LANGUAGE plpgsql AS $$ BEGIN "
              "RAISE EXCEPTION 'Blocare imposibila'; END $$");
    bookA = Book(docA.get(), a);
    Mesaj m;
    ExpectMessage(m);
    Nou(*bookA, *docA, a);
    EXPECT_TRUE(m.text.contains("Blocare imposibila")) << m.text.toStdString();
    EXPECT_EQ(Tinute(), "");
}

TEST_F(CarneteDocDb, RemembersTheChosenBookPerTemplateVariant)
{
    Carte(6702, "FG", 1, 10);
    Carte(6703, "FH", 1, 10, "farasalvare=1");
    bookA = Book(docA.get(), a);
    EXPECT_EQ(bookA->SectiuneImplicita(), "CarneteDoc_1_1");
    EXPECT_EQ(bookA->CheieImplicita(), "Macheta_14");
    bookA->IndexMacheta = 2;
    EXPECT_EQ(bookA->CheieImplicita(), "Macheta_14.2");

    docA->Append();
    QChar k(13);
    bool ok = false;
    auto r = Rand(6702, 0, 0, 1);
    bookA->OnCarnetChoose(k, r.get(), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(ReadValueWithDefault("CarneteDoc_1_1", "Macheta_14.2", "", "Defaults.Ini"), "6702");
    EXPECT_EQ(docA->FieldByName("SERIE")->AsString(), "FG");
    EXPECT_EQ(Tinute(), "1:1");
    docA->Post();

    // the remembered book serves the next document of the variant
    auto t2 = Document();
    auto b2 = Book(t2.get(), a);
    b2->IndexMacheta = 2;
    t2->Append();
    b2->SetCarnetDoc();
    EXPECT_EQ(t2->FieldByName("CARNET")->AsLargeInt(), 6702);

    // a remembered book the server answers negatively for is passed over for the proposed one
    WriteDefaultValue("CarneteDoc_1_1", "Macheta_14", "6703", "Defaults.Ini");
    auto t3 = Document();
    auto b3 = Book(t3.get(), a);
    t3->Append();
    b3->SetCarnetDoc();
    EXPECT_EQ(t3->FieldByName("CARNET")->AsLargeInt(), 6701);
}

TEST_F(CarneteDocDb, RefusedChoicesKeepTheOldBook)
{
    Carte(6704, "FX", 1, 1);
    Exec("DELETE FROM docfree WHERE codcarnet = 6704");
    bookA = Book(docA.get(), a);
    Nou(*bookA, *docA, a);
    ASSERT_EQ(bookA->CarnetCurent(), 6701);
    struct Caz
    {
        const char *nume;
        int64_t cod;
        int inactiv;
        int64_t post, sub;
        const char *mesaj;
    };
    const Caz cazuri[] = {
        {"inactive", 6701, 1, 0, 1, "Acest carnet este setat ca \"Inactiv\""},
        {"another workstation", 6701, 0, 6701, 1, "Carnet dedicat postului retail ##Casa 1"},
        {"another subunit", 6701, 0, 0, 6702, "Acest carnet apartine altei subunitati. Nu ai dreptul sa-l selectezi "},
        {"exhausted", 6704, 0, 0, 1, "Carnetul selectat nu mai are numere disponibile !!"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Mesaj m;
        ExpectMessage(m);
        QChar k(13);
        bool ok = true;
        auto r = Rand(c.cod == 6701 ? 6705 : c.cod, c.inactiv, c.post, c.sub);
        bookA->OnCarnetChoose(k, r.get(), ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(doctests::Shown(m.text), doctests::Shown(c.mesaj));
        EXPECT_EQ(bookA->CarnetCurent(), 6701);
        EXPECT_EQ(docA->FieldByName("NRDOC")->AsLargeInt(), 1);
    }
    EXPECT_EQ(Tinute(), "1:1");
}

TEST_F(CarneteDocDb, LimitWarningCountsNumbersOthersHold)
{
    Exec("UPDATE doccarnete SET limita = 10 WHERE codcarnet = 6701");
    Exec("DELETE FROM docfree WHERE codcarnet = 6701");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 6701, 100, 109), "
         "(nextval('seq_docfree'), 6701, 200, 204)");
    Exec("INSERT INTO doclock (codcarnet, nrdoc, userid) VALUES (6701, 105, 2), (6701, 106, 2), (6701, 107, 2)");
    bookA = Book(docA.get(), a);
    bookA->SetCarnetCurent(6701);
    ASSERT_EQ(bookA->Limita(), 10);
    double nr = 0;
    EXPECT_TRUE(bookA->GetNextNrDoc(nr)); // 15 - 3 - 1 = 11 left: no warning
    EXPECT_EQ(nr, 100);
    Exec("INSERT INTO doclock (codcarnet, nrdoc, userid) VALUES (6701, 108, 2)");
    Mesaj m;
    ExpectMessage(m);
    EXPECT_TRUE(bookA->GetNextNrDoc(nr));
    EXPECT_EQ(doctests::Shown(m.text), doctests::Shown("Atentie, carnetul \"Carnet 6701\" mai are 10 numere libere !"));
}

TEST_F(CarneteDocDb, FreedNumbersComeBackInTextOrderAndCancelledLinesReleaseTheirs)
{
    Carte(6702, "FG", 1, 1000);
    bookA = Book(docA.get(), a);
    bookA->AddDeletedNrDoc(6701, 9);
    bookA->AddDeletedNrDoc(6701, 10);
    bookA->AddDeletedNrDoc(5000000000LL, 100); // a code past 32 bits stays itself
    String dat;
    for (int i = 0; i < 3; ++i)
    {
        docA->Append();
        if (i == 1)
            docA->FieldByName("SERIE")->SetAsString("KEEP");
        ASSERT_TRUE(bookA->GetFromDeletedList());
        dat += docA->FieldByName("CARNET")->AsString() + ":" + docA->FieldByName("NRDOC")->AsString() + ":" +
               docA->FieldByName("SERIE")->AsString() + " ";
        docA->Post();
    }
    EXPECT_EQ(dat, "6701:10:FF 5000000000:100:KEEP 6701:9:FF ");
    EXPECT_FALSE(bookA->GetFromDeletedList());

    // three numbered lines from two books, abandoned together
    auto linii = Document();
    auto carte = Book(linii.get(), a);
    carte->TabelaDetaliu = true;
    Exec("INSERT INTO doclock (codcarnet, nrdoc, userid) VALUES (6701, 1, 1), (6701, 2, 1), (6702, 1, 1), (6702, 7, 2)");
    const int64_t randuri[][2] = {{6701, 1}, {6702, 1}, {6701, 2}};
    for (const auto &r : randuri)
    {
        linii->Append();
        linii->FieldByName("CARNET")->SetAsLargeInt(r[0]);
        linii->FieldByName("NRDOC")->SetAsLargeInt(r[1]);
        linii->Post();
    }
    carte->OnCancelDocument();
    EXPECT_EQ(Tinute(), "2:7");
}
} // namespace

namespace
{
TEST_F(CarneteDocDb, SameBookRefreshesSeriesAndSkipLockStillReleasesTheOldNumber)
{
    Carte(6702, "FG", 1, 10);
    bookA = Book(docA.get(), a);
    Nou(*bookA, *docA, a);
    ASSERT_EQ(Tinute(), "1:1");
    docA->Edit();
    QChar k(13);
    bool ok = false;
    auto acelasi = Rand(6701, 0, 0, 1);
    acelasi->Edit();
    acelasi->FieldByName("SERIE")->SetAsString("FZ");
    acelasi->Post();
    bookA->OnCarnetChoose(k, acelasi.get(), ok);
    EXPECT_EQ(docA->FieldByName("SERIE")->AsString(), "FZ");
    EXPECT_EQ(docA->FieldByName("NRDOC")->AsLargeInt(), 1);
    EXPECT_EQ(Tinute(), "1:1") << "no number taken";

    bookA->SkipLockNrOnChooseCarnet = true;
    auto altul = Rand(6702, 0, 0, 1);
    bookA->OnCarnetChoose(k, altul.get(), ok);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bookA->CarnetCurent(), 6702);
    EXPECT_EQ(docA->FieldByName("NRDOC")->AsLargeInt(), 1) << "no number written";
    EXPECT_EQ(Tinute(), "") << "the old number released, none taken";
    EXPECT_EQ(ReadValueWithDefault("CarneteDoc_1_1", "Macheta_14", "", "Defaults.Ini"), "6702");
}
} // namespace

// The parcels' book of the sales and transfer windows (template 42, no symbol, nothing held on choice): two sessions
// choosing the same book hold nothing, and each parcel made takes the next number for its own session.
TEST_F(CarneteDocDb, TwoSessionsOnOneParcelBookHoldNumbersOnlyForTheParcelsTheyMake)
{
    Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (42, 'Colete')");
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
         "VALUES (6742, 'SC', 'Colete', 'CL', 1, 100, 0, 1)");
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (6742, 6742, 42)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 6742, 1, 100)");
    auto colete = [] {
        auto t = std::make_unique<TMemTable>(nullptr);
        t->FieldDefs().Add("CarnetLivrC", ftInteger);
        t->FieldDefs().Add("NrLivrC", ftFloat);
        t->FieldDefs().Add("SerieLivrC", ftString, 6);
        t->CreateDataSet();
        t->Append();
        t->Post();
        return t;
    };
    auto manA = colete(), manB = colete();
    auto carte = [](TMemTable *t, TQlvSQLConnection *c) {
        Qlv32_MainSQLConnection = c;
        auto book = std::make_unique<TCarnetDoc>(42, t, 0, 1, 2, -1, true, false, false);
        book->SkipLockNrOnChooseCarnet = true;
        return book;
    };
    bookA = carte(manA.get(), a);
    bookB = carte(manB.get(), b);
    for (auto [book, c] : {std::pair{bookA.get(), a}, std::pair{bookB.get(), b}})
    {
        Qlv32_MainSQLConnection = c;
        QChar k(13);
        bool ok = false;
        auto r = Rand(6742, 0, 0, 1);
        book->OnCarnetChoose(k, r.get(), ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(book->CarnetCurent(), 6742);
    }
    Qlv32_MainSQLConnection = a;
    EXPECT_EQ(Tinute(), "") << "choosing the book holds no number";
    EXPECT_EQ(manA->FieldByName("NrLivrC")->AsLargeInt(), 0);

    // a parcel of each session, A first: one number each, held for its session until the parcel is saved
    const struct
    {
        TCarnetDoc *book;
        TMemTable *t;
        TQlvSQLConnection *c;
        int64_t nr;
        const char *held;
    } parcels[] = {{bookA.get(), manA.get(), a, 1, "1:1"}, {bookB.get(), manB.get(), b, 2, "1:1,2:2"}};
    for (const auto &p : parcels)
    {
        Qlv32_MainSQLConnection = p.c;
        p.book->SetNrDoc();
        Qlv32_MainSQLConnection = a;
        EXPECT_EQ(p.book->CarnetCurent(), 6742);
        EXPECT_EQ(p.t->FieldByName("NrLivrC")->AsLargeInt(), p.nr);
        EXPECT_EQ(p.t->FieldByName("SerieLivrC")->AsString(), "CL");
        EXPECT_EQ(Tinute(), p.held);
    }
    // B's parcel saved: its number leaves the free ranges, A's stays held
    Qlv32_MainSQLConnection = b;
    bookB->SolveNumarDoc(2);
    Qlv32_MainSQLConnection = a;
    EXPECT_EQ(Tinute(), "1:1");
    EXPECT_EQ(Val("SELECT string_agg(startnr || '-' || endnr, ',' ORDER BY startnr) FROM docfree WHERE codcarnet = 6742"),
              "1-1,3-100");
}
