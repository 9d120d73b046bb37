// The input documents' data module over the sandbox: a document of each type opened by type and code, a new
// document's defaults by type and firm constants, the document numbers two sessions take from one book, and a
// document saved with its lines read back equal by another session.
#include "documents/inputs/NIntrariDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/CarneteDoc.h"
#include "documents/DeschideDoc.h"
#include "documents/QlvDBDocObj.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSearchTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBSearchGrids.h"
#include "integrations/DetaliiET.h"
#include "production/reporting/FisaMasProd.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;

// The types the looping tests go through. Type 5, used further down for a customs import, is not
// among them.
const int32_t Tipuri[] = {1, 2, 3, 4, 6, 7, 9};

// The tests run against the database with January 2024 as working month and subunit 1792. Most of
// them use the global module IntrariDB, which Modul or DeschideIntrare creates, and go through its
// header table IntrTable and the detail tables under it. A test that loops over types closes the
// header and releases the module before the next turn; TearDown gives back whatever is still held.
class IntrariDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        SetMachete();
        // The document subunit is a global variable, so the old value is kept here and put back in
        // TearDown.
        oldSub = g_SubunitateDoc;
        Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1792, 'Atelier') ON CONFLICT DO NOTHING");
        g_SubunitateDoc = 1792;
        // The subunit is held in three places, the global variable, the connection and the server
        // session. They have to agree, or the lists would be filtered by one subunit while
        // documents are saved under another.
        a->VS.g_Subunitate = 1792;
        Exec("SELECT pkg_globals_setsubunitate(1792)");
        // the book of production hand-overs (template 7)
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (1707, 'NP', 'Predari', 'NP', 1, 50, 0, 1792)");
        // A book serves a document type only through this link to its template. The free range 1
        // to 50 below gives it numbers to hand out. The measurement sheet test builds the same
        // three rows for template 100.
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (1707, 1707, 7)");
        Exec(
            "INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1707, 1, 50)");
    }
    void TearDown() override
    {
        // A module can be held more than once, so it is released until the pointer is null. A test
        // that stopped half way then leaves nothing for the next one. The header is closed first,
        // since closing it frees the objects of the open document.
        while (IntrariDB)
        {
            if (IntrariDB->IntrTable->Active())
                IntrariDB->IntrTable->Close();
            TQlvDBModule::ReleaseModule(IntrariDB);
        }
        g_SubunitateDoc = oldSub;
        DocTests::TearDown();
    }
    // The module of the connection, its header opened empty over the list of documents of a type.
    TIntrariDB *Modul(int32_t Tip, TQlvSQLConnection *c = nullptr)
    {
        // Without a connection the module is built on a, the fixture's own. A module that exists
        // already is shared through the same global pointer.
        TQlvDBModule::AllocModule(IntrariDB, &TIntrariDB::Make, c ? c : a);
        // The tag is the document type. It is set before the list is asked for and the header
        // opened, since both depend on it.
        IntrariDB->SetTag(Tip);
        TDataSet *lista = IntrariDB->V_LISTA_INTRARI->GetView(Tip);
        if (!lista->Active())
            lista->Open();
        IntrariDB->IntrTable->Open();
        return IntrariDB;
    }
    // Inserts a document with one line straight into the tables, past the module. The codes follow
    // from Cod: for 70001 the number is 1 and the line code 700010. The line has position 3
    // although it is the only one, so a test can tell the last position from the number of lines.
    int64_t Document(int64_t Cod, int32_t Tip)
    {
        Exec(QString("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, partener, codfiscal, codlocatie, "
                     "codgestprod, carnetdoc, tiptranzactie, contsuplim) VALUES (%1, %2, %3, '2024-01-10', 2024, 1, 1, "
                     "1, 3, "
                     "1, 1707, 1, 1)")
                 .arg(Cod)
                 .arg(Tip)
                 .arg(Cod % 1000));
        Exec(QString("INSERT INTO intrari1 (codintr1, codintr, indexlocal, cant, pu, codobiect) VALUES (%1, %2, 3, 2, "
                     "1.5, 1)")
                 .arg(Cod * 10)
                 .arg(Cod));
        return Cod;
    }
    // a second session of the same user in the same month and subunit
    TQlvSQLConnection *Sesiune()
    {
        // The new connection gets the same user, month and subunit as the first, on the client
        // side in VS and on the server by the calls below. The server side is a state of each
        // session and is not shared between connections.
        TQlvSQLConnection *b = NewConnection("DEMO", "admin");
        b->Open();
        b->VS.g_UserID = 1;
        b->VS.g_Subunitate = 1792;
        b->ExecSQL("SELECT pkg_globals_setuserid(1)");
        b->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 1, 0)");
        b->ExecSQL("SELECT pkg_globals_setsubunitate(1792)");
        return b;
    }
    // A document of the working month (January 2024) in the session's subunit.
    void DocBrowse(int64_t Cod, int32_t Tip, const char *Extra = "")
    {
        // These are the values of an ordinary document: in use, not cancelled, not awaiting, worth
        // 119 with 19 of it VAT. The number is the last three digits of the code.
        Exec(QString("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, an, luna, subunitatea, subunitate, operat, "
                     "anulat, tipfactura, tiptranzactie, valdoc, tvadoc) VALUES (%1, %2, %3, '2024-01-10', 2024, 1, "
                     "1792, 1792, 1, 0, 0, 1, 119, 19)")
                 .arg(Cod)
                 .arg(Tip)
                 .arg(Cod % 1000));
        // Extra is the assignment list of an UPDATE, for example tipfactura = 9, so it can change
        // any of the values just inserted.
        if (*Extra)
            Exec(QString("UPDATE intrari SET %1 WHERE codintr = %2").arg(Extra).arg(Cod));
    }
    int64_t oldSub = 0;
    // Usable only while a module exists, since it goes through the global pointer.
    static TQlvDBMasterTable *T() { return IntrariDB->IntrTable; }
    // Meant for the small code fields of the header, whose values fit an int.
    static int H(int32_t Pos) { return int(T()->Fields(Pos)->AsInteger()); }
};

// Each type is opened twice over. The first loop has one document per type and checks what opening
// creates and closing frees. The second adds another document per type, so that finding the right
// one is no longer a matter of there being only one.
TEST_F(IntrariDb, EachTypeOpensItsDocumentThroughTheListByTypeAndClosingFreesItsObjects)
{
    for (int32_t tip : Tipuri)
    {
        SCOPED_TRACE(tip);
        const int64_t cod = Document(70000 + tip, tip);
        ASSERT_TRUE(DeschideIntrare(cod, tip, false));
        EXPECT_EQ(IntrariDB->Tag(), tip);
        EXPECT_TRUE(IntrariDB->FromListe);
        EXPECT_EQ(T()->Fields(fINTRARI_CodIntr)->AsLargeInt(), cod);
        EXPECT_EQ(H(fINTRARI_TipDoc), tip);
        ASSERT_EQ(IntrariDB->Intrari1->RecordCount(), 1);
        EXPECT_EQ(IntrariDB->Intrari1->Fields(fINTRARI1_CodIntr1)->AsLargeInt(), cod * 10);
        // A second copy of the lines is kept as they were loaded, beside the editable ones.
        EXPECT_EQ(IntrariDB->INTRARI1_INITIAL->RecordCount(), 1) << "the lines as loaded";
        // 3 is the position stored on the line, not the number of lines, which is 1.
        EXPECT_EQ(IntrariDB->GetLastIntr1IndexLocal(), 3);
        ASSERT_NE(IntrariDB->DocStatus, nullptr);
        ASSERT_NE(IntrariDB->DetaliiET, nullptr);
        EXPECT_EQ(IntrariDB->DetaliiET->TipDoc(), tip);
        // Only a production hand-over has its own book and the one for measurement sheets; only
        // types 1 and 9 have the self-invoicing book.
        EXPECT_EQ(IntrariDB->CarnetNP != nullptr, tip == 7);
        EXPECT_EQ(IntrariDB->CarnetFisaMas != nullptr, tip == 7);
        EXPECT_EQ(IntrariDB->CarnetAutofacturare != nullptr, tip == 1 || tip == 9);
        T()->Close();
        // Closing the header has to free these objects and also set their pointers to null,
        // because the module itself lives on and can open another document.
        EXPECT_EQ(IntrariDB->DocStatus, nullptr);
        EXPECT_EQ(IntrariDB->DetaliiET, nullptr);
        EXPECT_EQ(IntrariDB->CarnetNP, nullptr);
        EXPECT_EQ(IntrariDB->CarnetAutofacturare, nullptr);
        EXPECT_FALSE(IntrariDB->PMPObj);
        // The module is released before the next type, so each type starts from a new one.
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
    // a type's list holds only that type's documents
    EXPECT_FALSE(DeschideIntrare(70001, 2, false));
    // the document asked, not the list's first
    for (int32_t tip : Tipuri)
    {
        SCOPED_TRACE(tip);
        Document(70010 + tip * 100, tip);
        // For type 1 the code is 70110, beside 70001 from the first loop.
        ASSERT_TRUE(DeschideIntrare(70010 + tip * 100, tip, false));
        EXPECT_EQ(T()->Fields(fINTRARI_CodIntr)->AsLargeInt(), 70010 + tip * 100);
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
}

TEST_F(IntrariDb, ShowRecordOfALineOpensTheDocumentThatHoldsIt)
{
    const int64_t cod = Document(70106, 6);
    // Static, so the registered callback can fill it without capturing anything. It survives the
    // test body and is therefore emptied first.
    static std::vector<std::pair<int64_t, int32_t>> deschise;
    deschise.clear();
    InregistreazaEditForm(6, [](const TDeschideEditFormArgs &a) { deschise.push_back({a.CodDoc, a.TipDoc}); });
    Modul(6);
    IntrariDB->ShowRecord(cod * 10, "CodIntr1");
    IntrariDB->ShowRecord(cod, "CodIntr");
    ASSERT_EQ(deschise.size(), 2u);
    EXPECT_EQ(deschise[0], std::make_pair(cod, int32_t(6)));
    EXPECT_EQ(deschise[1], std::make_pair(cod, int32_t(6)));
    // The registry outlives the test, so the row added above is taken out again.
    StergeRandEditForm(6);
}

// The line with the smaller code has position 2 and the other has position 1. Reading 702002 first
// shows that the order comes from INDEXLOCAL.
TEST_F(IntrariDb, TheLinesShowInTheirDocumentOrderNotTheirCodes)
{
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc) VALUES (70200, 3, 1)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, indexlocal) VALUES (702001, 70200, 2), (702002, 70200, 1)");
    ASSERT_TRUE(DeschideIntrare(70200, 3, false));
    TQlvDBDetailTable *l = IntrariDB->Intrari1;
    String ordine;
    for (l->First(); !l->Eof(); l->Next())
        ordine += l->Fields(fINTRARI1_CodIntr1)->AsString() + ";";
    EXPECT_EQ(ordine.toStdString(), "702002;702001;");
}

// The search goes from a reception number to its document, but only within the browse that is
// open. Number 6 exists on two notes, and the one on the type 2 document must not be chosen.
// Number 5 exists only on that document, so the user gets a message and the browse does not move.
TEST_F(IntrariDb, SearchByReceptionNumberFindsOnlyDocumentsTheBrowseShows)
{
    Document(70301, 1);
    Document(70302, 1);
    // number 5: on a type-2 document and on a type-1 document the browse does not show (another type's list)
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc) VALUES (70303, 2, 3)");
    Exec("INSERT INTO nir (codnir, codintr, tipnir, nrnir) VALUES (703011, 70301, 1, 4), (703021, 70302, 1, 6), "
         "(703031, 70303, 1, 5), (703032, 70303, 2, 6)");
    // The module is opened after the rows are in, since the list is read when it opens.
    Modul(1);
    TDataSet *browse = T()->CurrentViewDataset();
    ASSERT_NE(browse, nullptr);
    Mesaj m;
    // Each call answers the number prompt by typing and pressing OK. When nothing should be found,
    // the message that follows is registered as well, after the prompt, in the order the two
    // appear.
    auto cauta = [&](const char *Nr, bool Lipsa = false)
    {
        h.ExpectModal(
            [&, Nr](TCustomForm &f)
            {
                h.SetText(h.Find<TEdit>(&f, "MsgEdit"), Nr);
                h.Click(h.Find<TButton>(&f, "BtnOK"));
            });
        if (Lipsa)
            ExpectMessage(m);
        IntrariDB->CautareDupaNir(nullptr);
    };
    // The cursor starts on the first document, so that finding 70302 is a real move.
    browse->First();
    cauta("6");
    EXPECT_EQ(browse->FieldByName("CODINTR")->AsLargeInt(), 70302) << "the type-2 note of number 6 is not this type's";
    cauta("5", true);
    EXPECT_EQ(m.text, doctests::Shown("Nu exista nici un nir cu acest numar !"));
    EXPECT_EQ(browse->FieldByName("CODINTR")->AsLargeInt(), 70302) << "the browse stays";
    cauta("4");
    EXPECT_EQ(browse->FieldByName("CODINTR")->AsLargeInt(), 70301);
}

// Three checks on links to a line, each with a row that must not count. They are methods or
// functions that query the database, so no document has to be open.
TEST_F(IntrariDb, LinkQueriesCountOnlyTheRowsTheirRulesName)
{
    Document(70401, 2);
    Document(70402, 5);
    Document(70403, 1);
    // the delivery-note line 704010 taken by a customs import's line, line 704030 by an invoice's
    Exec("INSERT INTO intrlink (codintrlink, codintr1, codlinieaviz) VALUES (1, 704020, 704010), (2, 704010, 704030)");
    // A null and a 0 in the supplier order code both mean no order, so positions 11 and 12 count
    // as reserved. Position 13 names order 5 and does not.
    Exec("INSERT INTO rezervats (codrezervare, codnirstoc, codcomanda1f) VALUES (1, 11, NULL), (2, 12, 0), (3, 13, 5)");
    Exec("INSERT INTO imbmifixlink (codimbmifixlink, codintr1) VALUES (1, 704010)");
    // A local module on the fixture's connection is enough here; the global pointer stays
    // untouched.
    TIntrariDB m(nullptr, a);
    EXPECT_TRUE(ExistaLinkDVI(704010));
    EXPECT_FALSE(ExistaLinkDVI(704030)) << "taken by an invoice, not by a customs import";
    EXPECT_TRUE(m.ExistaRezervari(11));
    EXPECT_TRUE(m.ExistaRezervari(12));
    EXPECT_FALSE(m.ExistaRezervari(13)) << "reserved for a supplier order";
    EXPECT_FALSE(m.ExistaRezervari(14));
    EXPECT_TRUE(m.ImbunatatireStinsa(704010));
    EXPECT_FALSE(m.ImbunatatireStinsa(704030));
}

// The prefixes and names are looked up by template number and reach printed and visible texts, so
// each is compared in full. A template may have no short name, as 100 does.
TEST_F(IntrariDb, TheTemplatesOfTheInputsCarryTheirPrefixesAndNames)
{
    struct Caz
    {
        int Macheta;
        const char *Prefix, *Scurt, *Lung;
    } cazuri[] = {
        {1, "F", "Facturi", "Intrari: Facturi fiscale"},
        {2, "AE", "Aviz exped.", "Intrari: Avize expeditie"},
        {3, "CF", "Chit/Bon fisc.", "Intrari: Chit/Bon fiscal"},
        {4, "BA", "Bon achiz.", "Intrari: persoane fizice"},
        {6, "AE", "Aviz subunit.", "Intrari de la subunitati"},
        {7, "NP", "Predare", "Intrari: productia proprie"},
        {9, "F", "Fact.la aviz", "A sosit factura la aviz !"},
        {40, "DL", "Dispoz.livrare", "Livrari"},
        {41, "NIR", "Nota int.recept", "Nota intrare receptie"},
        {100, "FMP", "", "Fisa mas. prod. Fisa masurator"}, // cut to 30
        {101, "FA", "Fact. ast.", "Facturi in asteptare"},
        {102, "AA", "Avize ast.", "Avize in asteptare"},
    };
    for (const Caz &c : cazuri)
    {
        const TQlvMachetaRec &m = QlvMachete[c.Macheta];
        // The three texts are joined into one, so a failure shows all of them at once.
        EXPECT_EQ((m.Prefix + "|" + m.NumePresc + "|" + m.NumeExt).toStdString(),
                  std::string(c.Prefix) + "|" + c.Scurt + "|" + c.Lung)
            << c.Macheta;
    }
}

// The schema name matters: without it PostgreSQL could use its own string_agg. Nulls are left out
// together with their separator, and a group holding only nulls gives nothing.
TEST_F(IntrariDb, TheFirmsStringAggJoinsWithItsSeparatorAndSkipsNulls)
{
    EXPECT_EQ(Val("SELECT demo.string_agg(v, ',') FROM (VALUES ('a'), (NULL), ('b''c')) t(v)").toStdString(), "a,b'c");
    EXPECT_TRUE(Val("SELECT demo.string_agg(v, ',') FROM (VALUES (NULL::text)) t(v)").isEmpty());
}

// Two questions depend on the type: whether the document takes its number from a book, and whether
// the number must be unique. For type 4 the firm decides: either of the two book constants is
// enough for a book, and only the value 2 of ValidareBonAchiz turns the uniqueness check off. Type
// 7 has a book and no check. Types 1 and 2 ignore these constants.
TEST_F(IntrariDb, PredicatesFollowTheTypeAndTheirFirmConstants)
{
    Constant(9101, "CarnetBonAchiz", "0");
    Constant(9102, "CarnetBonAchizUsr", "0");
    Constant(9103, "ValidareBonAchiz", "0");
    Holder();
    struct Caz
    {
        const char *Nume;
        int32_t Tip;
        const char *Cbon, *CbonUsr, *Validare;
        bool AreCarnet, Unicitate;
    } cazuri[] = {
        {"production hand-over always numbered, never unique", 7, "0", "0", "0", true, false},
        {"purchase from a person without a book", 4, "0", "0", "0", false, true},
        {"purchase from a person, firm book", 4, "1", "0", "0", true, true},
        {"purchase from a person, user book", 4, "0", "1", "0", true, true},
        {"purchase from a person, numbers not checked", 4, "0", "0", "2", false, false},
        {"purchase from a person, other check value", 4, "0", "0", "1", false, true},
        {"supplier invoice ignores the purchase constants", 1, "1", "1", "2", false, true},
        {"delivery note", 2, "0", "0", "0", false, true},
    };
    TIntrariDB m(nullptr, a);
    for (const Caz &c : cazuri)
    {
        SetConstant(9101, "CarnetBonAchiz", c.Cbon);
        SetConstant(9102, "CarnetBonAchizUsr", c.CbonUsr);
        SetConstant(9103, "ValidareBonAchiz", c.Validare);
        // The same module serves all cases. The predicates read the tag and the constants at the
        // moment they are called.
        m.SetTag(c.Tip);
        EXPECT_EQ(m.MachetaAreCarnet(), c.AreCarnet) << c.Nume;
        EXPECT_EQ(m.NeedValidareUnicitate(), c.Unicitate) << c.Nume;
    }
    // the kind flags of callers; no view and no flag: none
    EXPECT_FALSE(m.NotaReparatii() || m.NotaDeRebut() || m.FactInAsteptare());
    // The three kinds are separate flags. Setting two of them must leave the third false.
    m.isNotaReparatii = true;
    m.isFactInAsteptare = true;
    EXPECT_TRUE(m.NotaReparatii());
    EXPECT_FALSE(m.NotaDeRebut());
    EXPECT_TRUE(m.FactInAsteptare());
}

// The format has two fixed decimals and then optional ones, one place more than asked for: 5
// decimals give six places and 7 give eight. Below 5 it stays at five places, above 7 at eight.
TEST_F(IntrariDb, PriceFormatGrowsWithTheDecimalsUpToSeven)
{
    const std::pair<int, const char *> cazuri[] = {{0, "#,##0.00###"},   {4, "#,##0.00###"},    {5, "#,##0.00####"},
                                                   {6, "#,##0.00#####"}, {7, "#,##0.00######"}, {9, "#,##0.00######"}};
    for (const auto &[zec, format] : cazuri)
        EXPECT_EQ(FormatPUIntrari(zec), format) << zec;
}

// A plain TEST without a fixture, because today's date and the working month are passed in as
// arguments and no database is needed.
TEST(IntrariReceptie, TheReceptionDateFollowsSysDateNirAndTheWorkingMonth)
{
    // Today is 14 February 2024, 10:30, in every case. The time is there to show that it is used
    // only when asked for.
    const TDateTime azi = EncodeDateTime(2024, 2, 14, 10, 30, 0, 0);
    // With SysDate 1, today is used if it falls in the working month and the document is not from
    // another one. Otherwise the document's day is moved into the working month: 20 January
    // becomes 20 February. A day the month does not have becomes the first: 31 March gives 1
    // February. 2 starts from the document date and moves it in the same way, 3 gives no date, and
    // 4 gives none when today is in another month.
    struct Caz
    {
        const char *Nume;
        TDateTime DataDoc;
        int SysDate;
        bool OraDoc;
        int LucruLuna;
        TDateTime Asteptat;
    } cazuri[] = {
        {"no document date", 0, 1, false, 2, 0},
        {"today inside the working month", EncodeDate(2024, 2, 3), 1, false, 2, EncodeDate(2024, 2, 14)},
        {"today with its time", EncodeDate(2024, 2, 3), 1, true, 2, azi},
        {"previous month's document: same day of the working month", EncodeDate(2024, 1, 20), 1, false, 2,
         EncodeDate(2024, 2, 20)},
        {"31 March with February working: 1 February", EncodeDate(2024, 3, 31), 1, false, 2, EncodeDate(2024, 2, 1)},
        {"today in another month, 1: the document's day moved into the month", EncodeDate(2024, 3, 5), 1, false, 3,
         EncodeDate(2024, 3, 5)},
        {"today in another month, 4: empty", EncodeDate(2024, 3, 5), 4, false, 3, 0},
        {"2: the document date", EncodeDate(2024, 2, 3), 2, false, 2, EncodeDate(2024, 2, 3)},
        {"2 with the document in another month", EncodeDate(2024, 1, 30), 2, false, 2, EncodeDate(2024, 2, 1)},
        {"3: empty", EncodeDate(2024, 2, 3), 3, false, 2, 0},
    };
    // The dates are compared as text down to the minute. This hides rounding in the floating-point
    // date but still shows a wrong time of day.
    for (const Caz &c : cazuri)
        EXPECT_EQ(
            FormatDateTime("yyyy-mm-dd hh:nn", DataReceptieNoua(c.DataDoc, c.SysDate, c.OraDoc, azi, 2024, c.LucruLuna))
                .toStdString(),
            FormatDateTime("yyyy-mm-dd hh:nn", c.Asteptat).toStdString())
            << c.Nume;
}

// The constant is typed by hand and ends up inside an SQL list, so it is taken apart and only
// whole codes come out, without spaces. A blank constant gives 0, a list of one code. 4294967296
// needs more than 32 bits and is accepted; twenty nines do not fit 64 bits and are refused.
TEST(IntrariCombustibil, AFuelConstantReachesTheSqlOnlyAsCodes)
{
    struct Caz
    {
        const char *Valoare, *Lista;
    } bune[] = {
        {"", "0"}, {"   ", "0"}, {"12", "12"}, {"12,34", "12,34"}, {" 12 , 34 ", "12,34"}, {"4294967296", "4294967296"},
    };
    for (const Caz &c : bune)
        EXPECT_EQ(CoduriCombustibil("ArtStocCombustibil", c.Valoare).toStdString(), c.Lista) << c.Valoare;
    // Also refused are signs, decimals, quotes, a wrong separator and an empty item at the start,
    // in the middle or at the end. Nothing is repaired silently.
    const char *rele[] = {"12;34", "motorina", "12) OR (1=1",         "1'2", "12,", ",12", "12,,34", "-12",
                          "+12",   "1.5",      "99999999999999999999"};
    for (const char *v : rele)
        try
        {
            CoduriCombustibil("ArtServCombustibil", v);
            // Reached only if no exception came, which is the failure this loop looks for.
            ADD_FAILURE() << v << " taken";
        }
        catch (const Exception &e)
        {
            // The message has to name the constant in quotes, so the user knows which setting to
            // correct.
            EXPECT_TRUE(e.Message().contains("\"ArtServCombustibil\"")) << v << ": " << e.Message().toStdString();
        }
}

// The stock constant wins when it holds something, and the service constant is used only when the
// stock one is blank. With both blank the list is 0.
TEST_F(IntrariDb, TheFuelArticlesComeFromTheStockConstantThenTheServiceOne)
{
    Constant(9131, "ArtStocCombustibil", "");
    Constant(9132, "ArtServCombustibil", "");
    Holder();
    EXPECT_EQ(ArticoleCombustibil().toStdString(), "0") << "both empty";
    SetConstant(9132, "ArtServCombustibil", "7, 8");
    EXPECT_EQ(ArticoleCombustibil().toStdString(), "7,8");
    SetConstant(9131, "ArtStocCombustibil", "5");
    EXPECT_EQ(ArticoleCombustibil().toStdString(), "5");
    // A malformed stock constant is an error. The valid service list 7, 8 must not be used in its
    // place, as that would hide the mistake.
    SetConstant(9131, "ArtStocCombustibil", "5;6");
    EXPECT_THROW(ArticoleCombustibil(), Exception);
}

// Checks what NetAppend writes into a new header. The VAT kind is 4 for types 1, 3 and 4 and 1 for
// the rest. The transaction is 7 for a purchase from a person. For a delivery note it depends on
// TipTranzAE, where 1 gives 5 and 2 gives 6. For a hand-over the caller's flags decide, 10 for
// repairs and 9 for scrap.
TEST_F(IntrariDb, NewHeaderDefaultsFollowTheTypeAndTheFirmConstants)
{
    Constant(9111, "ImplicitProRata", "1");
    Constant(9112, "TipTranzAE", "0");
    Holder();
    struct Caz
    {
        const char *Nume;
        int32_t Tip;
        const char *TipTranzAE;
        bool Reparatii, Rebut;
        int TipTVA, TipTranzactie;
    } cazuri[] = {
        {"supplier invoice", 1, "0", false, false, 4, 1},
        {"delivery note keeps plain VAT", 2, "0", false, false, 1, 0},
        {"fiscal receipt", 3, "0", false, false, 4, 1},
        {"purchase from a person", 4, "0", false, false, 4, 7},
        {"input from a subunit", 6, "0", false, false, 1, 1},
        {"production hand-over", 7, "0", false, false, 1, 1},
        {"invoice for delivery notes", 9, "0", false, false, 1, 1},
        {"delivery note, transaction constant 1", 2, "1", false, false, 1, 5},
        {"delivery note, transaction constant 2", 2, "2", false, false, 1, 6},
        {"repair note", 7, "0", true, false, 1, 10},
        {"scrap note", 7, "0", false, true, 1, 9},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.Nume);
        SetConstant(9112, "TipTranzAE", c.TipTranzAE);
        Modul(c.Tip);
        // The flags belong to the module, which is new in each turn. They have to be set after
        // Modul and before NetAppend, which reads them.
        IntrariDB->isNotaReparatii = c.Reparatii;
        IntrariDB->isNotaDeRebut = c.Rebut;
        T()->NetAppend();
        EXPECT_EQ(H(fINTRARI_TipDoc), c.Tip);
        EXPECT_EQ(H(fINTRARI_TipTVA), c.TipTVA);
        EXPECT_EQ(H(fINTRARI_TipTranzactie), c.TipTranzactie);
        // Year and month are packed into one number, so 2024 and 1 read as 202401.
        EXPECT_EQ(H(fINTRARI_An) * 100 + H(fINTRARI_Luna), 202401);
        // Packed in the same way: 100 means in use, not blocked and not cancelled.
        EXPECT_EQ(H(fINTRARI_Operat) * 100 + H(fINTRARI_Blocat) * 10 + H(fINTRARI_Anulat), 100);
        EXPECT_EQ(T()->Fields(fINTRARI_PrefixDoc)->AsString(), QlvMachete[c.Tip].Prefix);
        EXPECT_EQ(IntrariDB->GetLastIntr1IndexLocal(), 0);
        // Cancelling also gives back the document number that NetAppend reserved for a hand-over.
        // The count in doclock after the loop depends on it.
        T()->NetCancel();
        T()->Close();
        TQlvDBModule::ReleaseModule(IntrariDB);
    }
    EXPECT_EQ(QlvMachete[7].Prefix, "NP");
    EXPECT_EQ(Val("SELECT count(*) FROM doclock WHERE codcarnet = 1707"), "0") << "the hand-overs' numbers released";
}

TEST_F(IntrariDb, BlockedInputsStartBlocked)
{
    // With this constant at 1 a new document is blocked from the start. The test before shows the
    // same field at 0 without it.
    Constant(9121, "BlocajIntrari", "1");
    Holder();
    Modul(1);
    T()->NetAppend();
    EXPECT_EQ(H(fINTRARI_Blocat), 1);
    T()->NetCancel();
}

// Starting a hand-over takes the next number of book 1707 and records it in doclock, where other
// sessions can see it before anything is saved. Two open documents must therefore hold two
// different numbers, and cancelling must free both.
TEST_F(IntrariDb, TwoSessionsTakeDifferentHandOverNumbersAndCancelReleasesThem)
{
    Holder();
    TQlvSQLConnection *b = Sesiune();
    Modul(7);
    // Built directly and not through Modul, because the global pointer can hold only one module
    // and here two are needed on two connections.
    TIntrariDB alta(nullptr, b);
    alta.SetTag(7);
    TDataSet *lista = alta.V_LISTA_INTRARI->GetView(7);
    // The same preparation as in Modul: the list of the type is opened before the header table.
    lista->Open();
    alta.IntrTable->Open();
    T()->NetAppend();
    alta.IntrTable->NetAppend();
    const int64_t n1 = T()->Fields(fINTRARI_NrDoc)->AsLargeInt(),
                  n2 = alta.IntrTable->Fields(fINTRARI_NrDoc)->AsLargeInt();
    EXPECT_EQ(T()->Fields(fINTRARI_CarnetDoc)->AsLargeInt(), 1707);
    EXPECT_GT(n1, 0);
    EXPECT_GT(n2, 0);
    EXPECT_NE(n1, n2);
    // One row for each open document. On failure the numbers and their users are printed.
    EXPECT_EQ(Val("SELECT count(*) FROM doclock WHERE codcarnet = 1707"), "2")
        << Val("SELECT string_agg(nrdoc::text || '/' || COALESCE(userid::text,'-') , ',') FROM doclock").toStdString();
    T()->NetCancel();
    alta.IntrTable->NetCancel();
    EXPECT_EQ(Val("SELECT count(*) FROM doclock WHERE codcarnet = 1707"), "0");
    // TearDown looks after the global module only, so this header is closed by hand before the
    // local module goes.
    alta.IntrTable->Close();
}

// A document is typed in, saved and closed, then opened by a second session with a new module.
// Whatever the first session showed after saving must come back the same, both the typed values
// and those the save worked out.
TEST_F(IntrariDb, ASavedDocumentWithItsLinesReadsBackEqualInANewSession)
{
    Holder();
    Modul(1);
    T()->NetAppend();
    T()->Fields(fINTRARI_NrDoc)->SetAsInteger(4711);
    T()->Fields(fINTRARI_Partener)->SetAsInteger(1);
    T()->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
    T()->Fields(fINTRARI_CodLocatie)->SetAsInteger(3);
    T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    T()->Fields(fINTRARI_Obs)->SetAsString("Factura d'intrare");
    // the save sums the lines' values and VAT into the document's value
    T()->Fields(fINTRARI_ValDoc)->SetAsFloat(123.45);
    // the due dates count from the document date until a reference date is given
    T()->Fields(fINTRARI_DataRefScad)->Clear();
    auto ref = [] { return FormatDateTime("yyyy-mm-dd", IntrariDB->GetDataReferintaScadente()).toStdString(); };
    EXPECT_EQ(ref(), "2024-01-12");
    T()->Fields(fINTRARI_DataRefScad)->SetAsDateTime(EncodeDate(2024, 1, 20));
    EXPECT_EQ(ref(), "2024-01-20");
    TQlvDBDetailTable *l = IntrariDB->Intrari1;
    for (int i = 1; i <= 2; ++i)
    {
        l->Append();
        // The position is given by Append. The test does not write it, and it must run 1, 2.
        EXPECT_EQ(l->Fields(fINTRARI1_IndexLocal)->AsInteger(), i);
        l->Fields(fINTRARI1_CodObiect)->SetAsInteger(1);
        l->Fields(fINTRARI1_Cant)->SetAsFloat(i * 1.5);
        l->Fields(fINTRARI1_PU)->SetAsFloat(10.125);
        l->Fields(fINTRARI1_Valoare)->SetAsFloat(i == 1 ? 50 : 53.74);
        l->Fields(fINTRARI1_TVA)->SetAsFloat(i == 1 ? 9.5 : 10.21);
        l->Fields(fINTRARI1_Obs)->SetAsString("linia " + IntToStr(i));
        l->Post();
    }
    T()->NetPost();
    // what was saved (typed, and what the save computed), column by column, as text
    EXPECT_EQ(T()->Fields(fINTRARI_ValDoc)->AsFloat(), 123.45);
    // The VAT total was not typed anywhere. It is the sum of the lines, 9.5 + 10.21.
    EXPECT_EQ(T()->Fields(fINTRARI_TVADoc)->AsFloat(), 19.71);
    // The texts are kept by field position, since the module they come from is released before
    // they are compared.
    std::map<int, String> antet;
    for (int i = 1; i < T()->FieldCount(); ++i)
        antet[i] = T()->Fields(i)->AsString();
    // Read after the save and used to open the document again. It has to be a real, positive code
    // by then.
    const int64_t cod = T()->Fields(fINTRARI_CodIntr)->AsLargeInt();
    ASSERT_GT(cod, 0);
    T()->Close();
    // Released so that the next opening builds a new module on the other connection and does not
    // reuse this one with its loaded data.
    TQlvDBModule::ReleaseModule(IntrariDB);

    TQlvSQLConnection *b = Sesiune();
    // DeschideIntrare has no argument for a connection, so the main connection is changed for the
    // time of the reopening. The last line of the test puts it back.
    Qlv32_MainSQLConnection = b;
    ASSERT_TRUE(DeschideIntrare(cod, 1, false));
    for (const auto &[i, v] : antet)
        EXPECT_EQ(T()->Fields(i)->AsString(), v) << T()->Fields(i)->FieldName().toStdString();
    TQlvDBDetailTable *r = IntrariDB->Intrari1;
    ASSERT_EQ(r->RecordCount(), 2);
    String linii;
    for (r->First(); !r->Eof(); r->Next())
        linii += r->Fields(fINTRARI1_IndexLocal)->AsString() + " " + r->Fields(fINTRARI1_Cant)->AsString() + " " +
                 r->Fields(fINTRARI1_PU)->AsString() + " " + r->Fields(fINTRARI1_Obs)->AsString() + ";";
    // AsString writes numbers with a decimal comma, hence 1,5 and 10,125. The second quantity is 2
    // x 1.5 = 3.
    EXPECT_EQ(linii.toStdString(), "1 1,5 10,125 linia 1;2 3 10,125 linia 2;");
    EXPECT_EQ(IntrariDB->GetLastIntr1IndexLocal(), 2);
    Qlv32_MainSQLConnection = a;
}
// ---- browse and lookup views ----

// A view's whole list (not the search form's empty start), opened afresh with an identifier.
TDataSet *Deschide(TQlvDBDataViewInfo *V, int Ident)
{
    // The tag is set together with the identifier, because the query of a view can depend on the
    // module's type.
    IntrariDB->SetTag(Ident);
    TDataSet *d = V->GetView(Ident);
    // An open view keeps its old rows. It is closed first so that constants and module fields
    // changed since then take effect.
    if (d->Active())
        d->Close();
    // Such a table filters on the server and would open empty. Other kinds of data set fail the
    // cast and are opened as they are.
    if (auto *f = dynamic_cast<TQlvDBFilteredDirectSearchTable *>(d))
        f->SetSQLFilteringEnabled(false);
    d->Open();
    return d;
}
// The codes a view lists, in code order.
String Coduri(TQlvDBDataViewInfo *V, int Ident, const char *Camp = "CODINTR")
{
    TDataSet *d = Deschide(V, Ident);
    std::vector<int64_t> c;
    for (d->First(); !d->Eof(); d->Next())
        c.push_back(d->FieldByName(Camp)->AsLargeInt());
    // Sorted, so that the expected texts do not depend on the order of the browse. Duplicates stay
    // in, and the test of the settled obligations counts on that.
    std::sort(c.begin(), c.end());
    String r;
    for (int64_t x : c)
        r += IntToStr(x) + " ";
    d->Close();
    return Trim(r);
}
// Reads one column of the row with the given key. A code that is not listed gives a question mark,
// which keeps it apart from a row whose column is empty. If a code is listed more than once, the
// last row is returned.
String Camp(TQlvDBDataViewInfo *V, int Ident, int64_t Cod, const char *Nume, const char *Cheie = "CODINTR")
{
    TDataSet *d = Deschide(V, Ident);
    String r = "?";
    for (d->First(); !d->Eof(); d->Next())
        if (d->FieldByName(Cheie)->AsLargeInt() == Cod)
            r = d->FieldByName(Nume)->AsString();
    d->Close();
    return r;
}

// One document is made for each kind, and every browse must list its own and nothing else. The
// kind comes from the type and one more field: tipfactura 9 marks a document that is awaited, and
// on a hand-over transaction 10 marks a repair note and 9 a scrap note.
TEST_F(IntrariDb, EveryBrowseListsTheDocumentsOfItsKindOfTheWorkingMonthAndSubunit)
{
    Holder();
    DocBrowse(81001, 1);
    DocBrowse(81002, 2);
    DocBrowse(81012, 2, "tipfactura = 9");
    DocBrowse(81003, 3);
    DocBrowse(81004, 4);
    DocBrowse(81006, 6);
    DocBrowse(81007, 7);
    DocBrowse(81017, 7, "tiptranzactie = 10");
    DocBrowse(81027, 7, "tiptranzactie = 9");
    DocBrowse(81009, 9);
    DocBrowse(81019, 9, "tipfactura = 9");
    // another month, another subunit
    DocBrowse(81101, 1, "an = 2023, luna = 12");
    Exec("INSERT INTO nsubunit (codsubunit, den_subunit) VALUES (1793, 'Depozit') ON CONFLICT DO NOTHING");
    DocBrowse(81201, 1, "subunitatea = 1793");
    Modul(1);
    const struct
    {
        TQlvDBDataViewInfo *v;
        int tip;
        const char *coduri;
    } cazuri[] = {
        {IntrariDB->V_INTRARI_FACT, 1, "81001"},
        {IntrariDB->V_INTRARI_AE, 2, "81002"},
        {IntrariDB->V_INTRARI_AE_ASTEPTARE, 2, "81012"},
        {IntrariDB->V_INTRARI_CF, 3, "81003"},
        {IntrariDB->V_INTRARI_PERSF, 4, "81004"},
        {IntrariDB->ViewMareIntrSubunit, 6, "81006"},
        {IntrariDB->ViewMareIntrProd, 7, "81007"},
        {IntrariDB->ViewMareIntrProdRep, 7, "81017"},
        {IntrariDB->ViewMareIntrProdRebut, 7, "81027"},
        {IntrariDB->V_INTRARI_FACTAVIZ, 9, "81009"},
        {IntrariDB->V_INTRARI_FACTAVIZ_ASTEPTARE, 9, "81019"},
    };
    for (const auto &c : cazuri)
    {
        SCOPED_TRACE(c.v->Name().toStdString());
        // the kind of a production note: the module's flags of the callers that make one
        IntrariDB->isNotaReparatii = c.v == IntrariDB->ViewMareIntrProdRep;
        // The flags are set anew in each turn, so one left from the case before cannot change the
        // next list.
        IntrariDB->isNotaDeRebut = c.v == IntrariDB->ViewMareIntrProdRebut;
        EXPECT_EQ(Coduri(c.v, c.tip).toStdString(), c.coduri);
        // The inequality of two conditions works as an exclusive or: the views of types 6 and 7
        // must have no extra columns, and all the others must have them.
        EXPECT_TRUE(c.v->AreColoaneSuplimentare != (c.v == IntrariDB->ViewMareIntrSubunit || c.tip == 7));
    }
    // a user working on all subunits sees those dedicated to him
    Exec("CALL create_qlv_temp('tmp_subunitdedicate')");
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (1792), (1793)");
    // Subunit 1, and likewise 0 below, stands for a user who works on all subunits. The list then
    // takes the subunits from the temporary table, so 81201 appears, while 81101 is still kept out
    // by its month.
    a->VS.g_Subunitate = 1;
    EXPECT_EQ(Coduri(IntrariDB->V_INTRARI_FACT, 1).toStdString(), "81001 81201");
    a->VS.g_Subunitate = 0;
    EXPECT_EQ(Coduri(IntrariDB->V_INTRARI_FACT, 1).toStdString(), "81001 81201");
    // The value belongs to the fixture's connection, so it goes back to 1792.
    a->VS.g_Subunitate = 1792;
}

// The state compares the quantity still to be invoiced with the quantity of the goods lines: 5 of
// 5 is not invoiced, 2 of 5 partly, 0 of 5 fully. Two cases come before that. A note not yet in
// use counts as not invoiced although its remainder is 0, and a note with only G and T lines
// cannot be invoiced.
TEST_F(IntrariDb, TheDeliveryNoteBrowseShowsHowMuchOfEachNoteIsInvoiced)
{
    Holder();
    DocBrowse(82001, 2, "operat = 0");
    DocBrowse(82002, 2);
    DocBrowse(82003, 2);
    DocBrowse(82004, 2);
    DocBrowse(82005, 2);
    Exec("INSERT INTO intrari1 (codintr1, codintr, tiplinie, cant, restfact) VALUES (820011, 82001, '=', 5, 0), "
         "(820021, 82002, '=', 5, 5), (820031, 82003, '=', 5, 0), (820041, 82004, 'G', 5, 5), "
         "(820042, 82004, 'T', 1, 1), (820051, 82005, '=', 5, 2)");
    Modul(2);
    const std::map<int64_t, const char *> stare = {{82001, "NEFACTURAT"},
                                                   {82002, "NEFACTURAT"},
                                                   {82003, "FACTURAT INTEGRAL"},
                                                   {82004, "NEFACTURABIL"},
                                                   {82005, "FACTURAT PARTIAL"}};
    // Each note is looked up by its code, so the order of the browse does not matter.
    for (const auto &[cod, s] : stare)
    {
        EXPECT_EQ(Camp(IntrariDB->V_INTRARI_AE, 2, cod, "STAREAVIZ").toStdString(), s) << cod;
    }
}

// Both invoices are from November 2023, outside the working month. With AllFactAstept at 1 an
// older invoice stays listed while a goods line still has a remainder. 83001 has 3 left; 83002 has
// 0 on its goods line and 4 on a service line, which does not count.
TEST_F(IntrariDb, AllAwaitingInvoicesKeepAnEarlierInvoiceWhileAGoodsLineAwaits)
{
    Holder();
    Constant(9141, "AllFactAstept", "0");
    DocBrowse(83001, 9, "tipfactura = 9, an = 2023, luna = 11");
    DocBrowse(83002, 9, "tipfactura = 9, an = 2023, luna = 11");
    Exec("INSERT INTO intrari1 (codintr1, codintr, tiplinie, restasteptare) VALUES (830011, 83001, '=', 3), "
         "(830021, 83002, '=', 0), (830022, 83002, 'S', 4)");
    Modul(9);
    EXPECT_EQ(Coduri(IntrariDB->V_INTRARI_FACTAVIZ_ASTEPTARE, 9).toStdString(), "");
    // Changed while the module is open. It takes effect because the view is closed and reopened
    // for each reading.
    SetConstant(9141, "AllFactAstept", "1");
    EXPECT_EQ(Coduri(IntrariDB->V_INTRARI_FACTAVIZ_ASTEPTARE, 9).toStdString(), "83001")
        << "a service line's remainder keeps nothing";
}

// Two types are checked, each with one document of user 1 and one of user 2, so that the
// restriction is proved for more than a single view.
TEST_F(IntrariDb, DocUserCurentShowsOnlyTheUsersOwnDocuments)
{
    Holder();
    Constant(9142, "DocUserCurent", "1");
    DocBrowse(84001, 1, "userid = 1");
    DocBrowse(84002, 1, "userid = 2");
    DocBrowse(84003, 3, "userid = 1");
    DocBrowse(84004, 3, "userid = 2");
    Modul(1);
    EXPECT_EQ(Coduri(IntrariDB->V_INTRARI_FACT, 1).toStdString(), "84001");
    EXPECT_EQ(Coduri(IntrariDB->V_INTRARI_CF, 3).toStdString(), "84003");
}

// The switches that shape the browse queries are collected in a context. The test takes the one
// the module would use, changes it step by step and makes the module use it through ContextImpus.
TEST_F(IntrariDb, TheUsersAgentStrategicPartnersAndCertificationFollowTheContext)
{
    Holder();
    // The partner with the highest code becomes the strategic one, and 88005 is its document.
    Exec("UPDATE npart SET strategic = 1 WHERE codpart = (SELECT max(codpart) FROM npart)");
    DocBrowse(88001, 1, "userid = 1");
    DocBrowse(88002, 1, "userid = 2, agent = 7");
    DocBrowse(88003, 1, "userid = 2, agent = 8");
    DocBrowse(88004, 3, "userid = 2, agent = 7");
    DocBrowse(88005, 1, "partener = (SELECT max(codpart) FROM npart)");
    DocBrowse(88007, 7);
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) SELECT 99803, codarticol, 'Piesa' FROM nart LIMIT 1");
    // The certification column of a hand-over depends on the article, so the line of 88007 gets an
    // article with this mark set.
    Exec("UPDATE nart SET musaicalitate = 1 WHERE codarticol = (SELECT codarticol FROM nartobj WHERE codobiect = "
         "99803)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, tiplinie, codobiect, cant) VALUES (880071, 88007, '=', 99803, 1)");
    Modul(1);
    TContextViewsIntrari c = IntrariDB->ContextViews(IntrariDB->V_INTRARI_FACT);
    c.AscundeStrategici = false;
    // The module keeps a pointer to the local variable, so later changes to c are seen the next
    // time a view is opened.
    IntrariDB->ContextImpus = &c;
    EXPECT_EQ(Coduri(IntrariDB->V_INTRARI_FACT, 1).toStdString(), "88001 88002 88003 88005");
    c.AscundeStrategici = true;
    EXPECT_EQ(Coduri(IntrariDB->V_INTRARI_FACT, 1).toStdString(), "88001 88002 88003")
        << "a strategic partner's document is hidden without the right";
    c.AscundeStrategici = false;
    // Both restrictions together widen the list: a document is shown if the user made it or if it
    // belongs to his agent. 88001 passes by the user, 88002 by agent 7, and 88003 by neither.
    c.DocUserCurent = c.DocAgentCurentIntr = true;
    c.UserID = 1;
    c.Agent = 7;
    EXPECT_EQ(Coduri(IntrariDB->V_INTRARI_FACT, 1).toStdString(), "88001 88002") << "the user's and his agent's";
    // 88004 has agent 7 and would show if the agent rule applied here.
    EXPECT_EQ(Coduri(IntrariDB->V_INTRARI_CF, 3).toStdString(), "") << "receipts: only the user's own";
    // The list of users takes the place of the current user. User 2 made 88002 and 88003, and
    // 88001 now disappears.
    c.DocUsers = true;
    Exec("CALL create_qlv_temp('tmp_userdoc')");
    Exec("INSERT INTO tmp_userdoc (codutilizator) VALUES (2)");
    EXPECT_EQ(Coduri(IntrariDB->V_INTRARI_FACT, 1).toStdString(), "88002 88003") << "the users of TMP_USERDOC";
    c.DocUsers = c.DocUserCurent = false;
    // the services' warehouses and the dedicated classes run too
    Exec("CALL create_qlv_temp('tmp_claseadedicate')");
    Exec("CALL create_qlv_temp('tmp_clasepdedicate')");
    Exec("INSERT INTO ngest (codgest, den_gest) VALUES (99804, 'Service') ON CONFLICT DO NOTHING");
    // Two service lines name the same warehouse. The column must show it once.
    Exec("INSERT INTO intrari1 (codintr1, codintr, tiplinie, gestact) VALUES (880011, 88001, 'S', 99804), "
         "(880012, 88001, 'S', 99804)");
    // The tables of dedicated classes exist but are empty, and the document must still be listed.
    c.IntrGestServ = c.ClaseArtDedicate = c.ClasePartDedicate = true;
    EXPECT_EQ(Camp(IntrariDB->V_INTRARI_FACT, 1, 88001, "GESTSERV").toStdString(), "Service");
    c.IntrGestServ = c.ClaseArtDedicate = c.ClasePartDedicate = false;
    EXPECT_EQ(Camp(IntrariDB->ViewMareIntrProd, 7, 88007, "STARECERTIF").toStdString(), "Necertificat");
    c.NumaraCertificate = false;
    EXPECT_EQ(Camp(IntrariDB->ViewMareIntrProd, 7, 88007, "STARECERTIF").toStdString(), " ")
        << "the column hidden: nothing is counted";
    // The context is a local variable of this test, so the module must let go of it before the
    // test ends.
    IntrariDB->ContextImpus = nullptr;
}

// The Oracle form of the queries cannot be run here, so its text is compared with a stored file.
// Each view is written out twice, once with the switches off and once with them on.
TEST_F(IntrariDb, OracleTextsOfTheBrowsesAndLookupsAreTheGoldenOnes)
{
    Holder();
    Modul(1);
    // Fixed values for the module fields that the lookups put into their text, so that the result
    // is the same on every run.
    IntrariDB->CodAuto = 55;
    IntrariDB->CodFAZ = 2;
    IntrariDB->CodPart = 77;
    IntrariDB->COdNCredit = 5;
    IntrariDB->DataStart = "01.02.2024";
    IntrariDB->DataStop = "29.02.2024";
    IntrariDB->DoarCodPart = 12;
    TContextViewsIntrari c;
    // Chooses the Oracle form. From here on the views only build their text; none of them is
    // opened.
    c.Postgres = false;
    c.An = 2024;
    c.Luna = 1;
    c.Subunitate = 5;
    c.SubunitateDoc = 5;
    c.UserID = 3;
    // This list carries its own brackets, the fuel list below does not. The queries expect them
    // that way.
    c.ArtDiscount = "(11,12,13,14,15)";
    c.ArtCombustibil = "21,22";
    IntrariDB->ContextImpus = &c;
    String tot;
    auto scrie = [&](const char *Caz)
    {
        for (TQlvDBDataViewInfo *v :
             {IntrariDB->V_INTRARI_FACT, IntrariDB->V_INTRARI_AE, IntrariDB->V_INTRARI_AE_ASTEPTARE,
              IntrariDB->V_INTRARI_CF, IntrariDB->V_INTRARI_PERSF, IntrariDB->ViewMareIntrSubunit,
              IntrariDB->ViewMareIntrProd, IntrariDB->V_INTRARI_FACTAVIZ, IntrariDB->V_INTRARI_FACTAVIZ_ASTEPTARE,
              IntrariDB->VMIC_INTRARI_LA_GRAMADA, IntrariDB->V_OBLIGATII_STINSE, IntrariDB->ViewMicDiscounturi,
              IntrariDB->V_Intrari_F_DVI, IntrariDB->View_Mic_Intrari_AE, IntrariDB->ViewMicCombustibil})
        {
            // Called by hand, since it normally runs as part of opening the view. It must come
            // before both texts are read.
            v->OnCustomizeSqlText(v);
            tot += "-- " + String(Caz) + " " + v->Name() + "\n" + v->SQL()->Text() + "\n-- key\n" +
                   v->SQLFilteredByPK()->Text() + "\n";
        }
    };
    scrie("plain");
    // every switch of the constants on, the user on all subunits, the certification column hidden
    c.Subunitate = 1;
    c.AllFactAstept = c.DocUserCurent = c.DocAgentCurentIntr = c.ClaseArtDedicate = c.ClasePartDedicate = true;
    c.AscundeStrategici = c.IntrGestServ = c.ExistaIntrariF = true;
    c.NumaraCertificate = false;
    c.Agent = 9;
    // Two extra columns are named, so that the text with ExistaIntrariF on has something to add.
    IntrariDB->Coloane_IntrariF->Add("CAMP1");
    IntrariDB->Coloane_IntrariF->Add("CAMP2");
    IntrariDB->isNotaReparatii = true;
    scrie("all");
    IntrariDB->ContextImpus = nullptr;
    const std::string fisier = std::string(TARVOLIN_TEST_SOURCE_DIR) + "/inputs/IntrariViewsOracle.sql";
    // With UPDATE_GOLDEN set the file is rewritten first and the comparison below then agrees with
    // it, so the change in the file has to be read by a person.
    if (getenv("UPDATE_GOLDEN"))
    {
        // Binary mode here and when reading keeps the line ends unchanged on every platform.
        FILE *f = fopen(fisier.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        const QByteArray b = tot.toUtf8();
        fwrite(b.constData(), 1, size_t(b.size()), f);
        fclose(f);
    }
    FILE *f = fopen(fisier.c_str(), "rb");
    ASSERT_NE(f, nullptr) << fisier;
    std::string g;
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, f)) > 0;)
        g.append(buf, n);
    fclose(f);
    EXPECT_EQ(tot.toStdString(), g);
}

// The input document window as the registry sees it: it records the document it was shown with.
struct TFereastraIntrari : public TComponent, public IQlvDBEditForm
{
    using TComponent::TComponent;
    void SetSkipNavigate(bool) override {}
    void SetEventStub(TComponent *) override {}
    // Of the interface only the data set and the two ways of showing do something. The other
    // methods are empty, because the registry calls them on any window it opens.
    void SetMainDataSet(TDataSet *d) override { ds = d; }
    TDataSet *MainDataSet() const override { return ds; }
    void SetSearchForm(TComponent *) override {}
    void SetLogTableName(const String &) override {}
    void ActivateFirstControl() override {}
    void PlaceOver(TComponent *) override {}
    void ShowNonModal() override { Arata(); }
    int ShowModal() override
    {
        // Modal or not, the window is recorded in the same way and returns at once, so nothing
        // waits for a user.
        Arata();
        return 1;
    }
    // Adds the type, the document code and the flags that are set at this moment, for example
    // 7:89017 lista reparatii. It has to be read here, because the module is released soon
    // afterwards.
    void Arata()
    {
        vazut += IntToStr(IntrariDB->Tag()) + ":" + IntrariDB->IntrTable->Fields(fINTRARI_CodIntr)->AsString() +
                 (IntrariDB->FromListe ? " lista" : "") + (IntrariDB->isNotaDeRebut ? " rebut" : "") +
                 (IntrariDB->isNotaReparatii ? " reparatii" : "") + (IntrariDB->isFactInAsteptare ? " asteptare" : "") +
                 ";";
    }
    void Hide() override {}
    void SetMultiFormItem(TMultiFormsItem *) override {}
    void SetColor(uint32_t) override {}
    String Caption() const override { return "Intrare"; }
    void SetTitleCaption(const String &) override {}
    void MultiFormCaption() override {}
    void SetFocus() override {}
    TDataSet *ds = nullptr;
    // Static, because the registry creates the window and the test never holds a pointer to it.
    static String vazut;
};
String TFereastraIntrari::vazut;

// Opening by code and type has to find the kind of the document by itself and set the module's
// flags before the window is shown: transaction 9 sets the scrap flag, transaction 10 the repair
// flag, and tipfactura 9 on an invoice the awaiting flag.
TEST_F(IntrariDb, TheRegistryOpensEachInputTypeInItsWindowWithTheKindOfTheDocument)
{
    Holder();
    // Rows left by other registrations are removed, so that only those made by
    // InregistreazaIntrari are tested.
    for (int32_t t : Tipuri)
        StergeRandEditForm(t);
    InregistreazaIntrari();
    // The registry finds the window by its class name. Registering the recording window under that
    // name puts it in place of the real form.
    RegisterEditFormClass("TFrmIntrari", [](TComponent *o) -> TComponent * { return new TFereastraIntrari(o); });
    DocBrowse(89001, 1);
    DocBrowse(89007, 7, "tiptranzactie = 9");
    DocBrowse(89017, 7, "tiptranzactie = 10");
    DocBrowse(89009, 9, "tipfactura = 9");
    TFereastraIntrari::vazut.clear();
    // the second note of the type is asked first: the window gets the one asked, not the list's first
    for (auto [cod, tip] : std::vector<std::pair<int64_t, int32_t>>{{89001, 1}, {89017, 7}, {89007, 7}, {89009, 9}})
        DeschideEditForm(nullptr, cod, tip);
    EXPECT_EQ(TFereastraIntrari::vazut.toStdString(),
              "1:89001 lista;7:89017 lista reparatii;7:89007 lista rebut;9:89009 lista asteptare;");
    EXPECT_EQ(IntrariDB, nullptr) << "each opening releases its instance";
    // A null factory takes the test window out again, since the registry is shared by the whole
    // program.
    RegisterEditFormClass("TFrmIntrari", nullptr);
    for (int32_t t : Tipuri)
        StergeRandEditForm(t);
}

// A search window holding only its grid.
class TCautareCuGrila : public TComponent, public IQlvDBSearchForm
{
public:
    using TComponent::TComponent;
    void SetView(TQlvDBDataViewProps *) override {}
    int ShowForm(TComponent *, int, int) override { return 0; }
    void SetSearchStart(QChar) override {}
    QChar SearchStart() const override { return QChar(); }
    void SetHiddenColl(int) override {}
    void SetSearchInitCode(int64_t) override {}
    int64_t SearchInitCode() const override { return 0; }
    int HelpContext() const override { return 0; }
    void SetHelpContext(int) override {}
    void SetCaption(const String &) override {}
    bool Visible() const override { return true; }
    String GetTextFromGrid() override { return String(); }
    // The only method with an answer of use to the test: the module reaches the columns to hide
    // through it. The form owns the grid, not this object.
    TComponent *SearchGrid() const override { return grila; }
    TQlvDBSearchGrid *grila = nullptr;
};

// The module hides value columns in the grid of the search window when KConstBlind is set. Two
// value columns and the number column are enough to show that the right ones are chosen.
TEST_F(IntrariDb, AUserWithoutTheBlindRightSeesTheValueColumnsMasked)
{
    Holder();
    DocBrowse(89101, 1);
    Modul(1);
    TQlvDBDataViewInfo *v = IntrariDB->V_INTRARI_FACT;
    TDataSet *d = Deschide(v, 1);
    std::unique_ptr<TForm> f(NewForm<TForm>(nullptr));
    TCautareCuGrila cautare(nullptr);
    cautare.grila = new TQlvDBSearchGrid(f.get());
    cautare.grila->SetParent(f.get());
    for (const char *n : {"VALDOC", "VALOARE", "NRDOC"})
        static_cast<TQlvDBColumn *>(cautare.grila->Columns()->Add())->SetFieldName(n);
    // Ties the search window to the open view, which is how the module gets from the data set to
    // the grid.
    GetDataViewProps(d)->SetSearchForm(&cautare);
    auto coloana = [&](const char *n) { return cautare.grila->GetColumnByFieldName(n); };
    // First true, then false, so the second turn also shows that hidden columns come back.
    for (bool blind : {true, false})
    {
        SCOPED_TRACE(blind);
        IntrariDB->KConstBlind = blind;
        // Called directly because no filter is applied here that would start it.
        v->AfterFilterApplied(d);
        EXPECT_EQ(coloana("VALDOC")->Hidden(), blind);
        EXPECT_EQ(coloana("VALOARE")->Hidden(), blind) << "the invoices' value without VAT too";
        EXPECT_FALSE(coloana("NRDOC")->Hidden());
        EXPECT_EQ(d->FieldByName("VALDOC")->DisplayFormat().toStdString(), "#,##0.00#");
    }
    // The search window is a local object and the view lives longer, so the view must not keep
    // pointing at it.
    GetDataViewProps(d)->SetSearchForm(nullptr);
}

// The coefficient is what remains after the loss: 10 percent gives 1 - 10 / 100 = 0.9. Only
// received articles with a loss are listed, each once, even if it was received on two positions.
// 99811 has no loss and 99812 was not received.
TEST_F(IntrariDb, PerishabilityCoefficientsCoverOnlyTheReceivedArticlesThatPerish)
{
    Holder();
    Constant(9161, "CantNIRCoefPerisab", "0");
    Exec("INSERT INTO nart (codarticol, den_articol, procperisab) VALUES (99810, 'Mere', 10), (99811, 'Cuie', 0), "
         "(99812, 'Pere', 4)");
    Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (99810, 99810, 'Mere'), (99811, 99811, "
         "'Cuie'), (99812, 99812, 'Pere')");
    Modul(1);
    T()->NetAppend();
    TQlvDBDetailTable *s = IntrariDB->NirStoc;
    // a received article twice, one that does not perish; the third perishes but is not received
    for (int64_t o : {99810, 99811, 99810})
    {
        s->Append();
        s->Fields(fNIRSTOC_CodObiect)->SetAsLargeInt(o);
        s->Fields(fNIRSTOC_TipSerie)->SetAsInteger(o == 99811 ? 1 : 0);
        s->Post();
    }
    // The caller gets a new table and has to free it, hence the unique_ptr. No table at all, a
    // null pointer, is also a valid answer, as the value 2 of the constant shows below.
    std::unique_ptr<TQlvDBSQLTable> q(IntrariDB->GetTabelaPerisabilitati());
    ASSERT_NE(q, nullptr);
    String r;
    for (q->First(); !q->Eof(); q->Next())
        r += q->FieldByName("CODOBIECT")->AsString() + "=" + q->FieldByName("COEF")->AsString() + ";";
    EXPECT_EQ(r.toStdString(), "99810=0,9;");
    SetConstant(9161, "CantNIRCoefPerisab", "2");
    EXPECT_EQ(IntrariDB->GetTabelaPerisabilitati(), nullptr);
    // a serial of a position tracked one serial per unit starts with one unit, others with none
    TQlvDBDetailTable *ser = IntrariDB->NirSer;
    for (int64_t o : {99811, 99810})
    {
        // A new serial line attaches itself to the current position, so the cursor has to be on
        // the right one before Append.
        s->Locate("CODOBIECT", Variant(static_cast<long long>(o)), {});
        ser->Append();
        EXPECT_EQ(ser->Fields(fNIRSER_CantNir)->AsInteger(), o == 99811 ? 1 : 0) << o;
        EXPECT_EQ(ser->Fields(fNIRSER_CodNirStoc)->AsLargeInt(), s->Fields(fNIRSTOC_CodNirStoc)->AsLargeInt());
        EXPECT_EQ(ser->Fields(fNIRSER_Stare)->AsInteger(), 1);
        // The serial was needed only for its starting values. It is dropped before the cursor
        // moves to another position.
        ser->Cancel();
    }
    T()->NetCancel();
}

// The lookup shows what is left of a fuel purchase for one daily sheet. Of 100, sheet 1 used 30
// and sheet 2 used 20. Sheet 2 is the one being edited, so its own 20 is not deducted and 70
// remain.
TEST_F(IntrariDb, TheFuelLookupListsWhatOtherDailySheetsLeftOfALine)
{
    Holder();
    Constant(9131, "ArtStocCombustibil", "");
    Constant(9132, "ArtServCombustibil", "");
    Exec(
        "INSERT INTO nartobj (codobiect, codarticol, denumire) SELECT 99801, codarticol, 'Motorina' FROM nart LIMIT 1");
    DocBrowse(85001, 1, "codauto = 55");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, cant, pretorig, tva, coefdiscmaj) VALUES "
         "(850011, 85001, 99801, 100, 5, 95, 1)");
    Exec("INSERT INTO fazintr (codfazintr, codfaz, codintr1, tipdoc, cantcomb) VALUES (1, 1, 850011, 1, 30), "
         "(2, 2, 850011, 1, 20)");
    Modul(1);
    IntrariDB->CodAuto = 55;
    // The sheet being edited. Its consumption must be left out, or opening the sheet again would
    // count it twice.
    IntrariDB->CodFAZ = 2;
    EXPECT_EQ(Coduri(IntrariDB->ViewMicCombustibil, 1, "CODINTR1").toStdString(), "") << "no fuel constant: none";
    SetConstant(9131, "ArtStocCombustibil", "99801");
    EXPECT_EQ(Camp(IntrariDB->ViewMicCombustibil, 1, 850011, "REST", "CODINTR1").toStdString(), "70");
    EXPECT_EQ(Camp(IntrariDB->ViewMicCombustibil, 1, 850011, "ALTEFAZ", "CODINTR1").toStdString(), "30");
    // The value is 100 x 5 plus 95 of VAT.
    EXPECT_EQ(Camp(IntrariDB->ViewMicCombustibil, 1, 850011, "VALDOC", "CODINTR1").toStdString(), "595");
}

// A period counts only if both ends are given. With the start alone the working month applies,
// judged by the document date: 86002 carries January 2024 in its month fields but is dated June
// 2023, so it is not listed. With both ends set to 2023 it is the only one.
TEST_F(IntrariDb, TheDiscountLookupUsesTheWorkingMonthUnlessBothBoundsAreGiven)
{
    Holder();
    Constant(9151, "ArtDiscPrimTer", "99802");
    Exec(
        "INSERT INTO nartobj (codobiect, codarticol, denumire) SELECT 99802, codarticol, 'Discount' FROM nart LIMIT 1");
    DocBrowse(86001, 1, "partener = (SELECT min(codpart) FROM npart)");
    DocBrowse(86002, 1, "partener = (SELECT min(codpart) FROM npart), datadoc = '2023-06-10'");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, cant, pretorig) VALUES (860011, 86001, 99802, 2, 10), "
         "(860021, 86002, 99802, 1, 10)");
    Exec("INSERT INTO notecreditfact (codncfact, codncredit, coddoc, tipdoc, valdoc) VALUES "
         "(1, 5, 86001, 1, 7), (2, 6, 86001, 1, 3)");
    Modul(1);
    IntrariDB->CodPart = Val("SELECT min(codpart) FROM npart").toLongLong();
    // The credit note being edited. Its own 7 is left out of ALTE, and the 3 of note 6 remains.
    IntrariDB->COdNCredit = 5;
    IntrariDB->DataStart = "01.01.2023";
    EXPECT_EQ(Coduri(IntrariDB->ViewMicDiscounturi, 1).toStdString(), "86001") << "half a period: the working month";
    // The discount line alone gives the value, 2 x 10, not the 119 of the document.
    EXPECT_EQ(Camp(IntrariDB->ViewMicDiscounturi, 1, 86001, "VALDOC").toStdString(), "20");
    EXPECT_EQ(Camp(IntrariDB->ViewMicDiscounturi, 1, 86001, "ALTE").toStdString(), "3") << "only other credit notes";
    IntrariDB->DataStop = "31.12.2023";
    EXPECT_EQ(Coduri(IntrariDB->ViewMicDiscounturi, 1).toStdString(), "86002");
    IntrariDB->DataStop = "31.12.2023') OR (1=1";
    EXPECT_THROW(Coduri(IntrariDB->ViewMicDiscounturi, 1), Exception)
        << "a period that is no date never reaches the SQL";
}

// An obligation counts as settled once its rest is below its value. Of the three, 10 with 4 left
// and 5 with 0 left qualify, and 8 with 8 left does not, so the document appears twice.
TEST_F(IntrariDb, ADocumentWithTwoSettledObligationsIsListedTwiceAndAHandOverWithoutPartner)
{
    Holder();
    DocBrowse(87001, 1);
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (87001, 1, 87001)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, semnificatie, valoare, rest) VALUES (870011, 87001, 100, 10, "
         "4), (870012, 87001, 110, 5, 0), (870013, 87001, 100, 8, 8)");
    // The row does have a partner, so the empty name below comes from the view, which shows none
    // for a hand-over.
    DocBrowse(87002, 7, "partener = (SELECT min(codpart) FROM npart)");
    Modul(1);
    EXPECT_EQ(Coduri(IntrariDB->V_OBLIGATII_STINSE, 1, "CODDOC").toStdString(), "87001 87001");
    EXPECT_EQ(Camp(IntrariDB->VMIC_INTRARI_LA_GRAMADA, 1, 87002, "DEN_PART").toStdString(), "");
    EXPECT_EQ(Coduri(IntrariDB->V_Intrari_F_DVI, 1, "CODDOC").toStdString(), "87001");
    // Here it is enough that the query runs and its rows can be read.
    EXPECT_NE(Coduri(IntrariDB->View_Mic_Intrari_AE, 2).toStdString(), "?");
}

// The code reaches the fields of these temporary tables by position, through constants. A column
// added in the middle would shift the ones behind it without any error, and this test is where
// that shows. The positions checked are spread over the tables, mostly towards their ends.
TEST_F(IntrariDb, TheWorkingTablesHaveTheirColumnsAtTheNamedPositions)
{
    const struct
    {
        const char *tabela;
        int pozitie;
        const char *coloana;
    } cazuri[] = {
        {"TMP_NIR", fNIR_DataNir, "DATANIR"},
        {"TMP_NIR", fNIR_CodIoArtImplicit, "CODIOARTIMPLICIT"},
        {"TMP_NIRSTOC", fNIRSTOC_CantNir, "CANTNIR"},
        {"TMP_NIRSTOC", fNIRSTOC_CantFurn, "CANTFURN"},
        {"TMP_NIRSTOC", fNIRSTOC_Paritate, "PARITATE"},
        {"TMP_NIRSTOC", fNIRSTOC_TipCatPretVanz, "TIPCATPRETVANZ"},
        {"TMP_NIRSER", fNIRSER_NrCertif, "NRCERTIF"},
        {"TMP_LIVR", fLIVR_TipLivr, "TIPLIVR"},
        {"TMP_LIVR", fLIVR_Exportat, "EXPORTAT"},
        {"TMP_LIVRTOT", fLIVRTOT_PretInreg, "PRETINREG"},
        {"TMP_LIVRTOT", fLIVRTOT_CustodieIntrare, "CUSTODIEINTRARE"},
        {"TMP_LIVR1", fLIVR1_CodIes1, "CODIES1"},
        {"TMP_LIVR1", fLIVR1_SerieLot, "SERIELOT"},
        {"TMP_LIVR1_INITIAL", fLIVR1_CodLivrTot, "CODLIVRTOT"},
        {"TMP_LIVRVAL", fLIVRVAL_TVANeex, "TVANEEX"},
        {"TMP_IOPARTDOC", fIOPARTDOC_Tip, "TIP"},
        {"TMP_NIRSTOC1", fNIRSTOC_CantFurn, "CANTFURN"},
    };
    // The tables are temporary and belong to the session, so they have to be created on this
    // connection before they can be looked up.
    Exec("SELECT pkg_intrari_empty_intrari_temptables()");
    for (const auto &c : cazuri)
    {
        const String n = Val(
            QString("SELECT upper(attname) FROM pg_attribute WHERE attrelid = 'pg_temp.%1'::regclass AND attnum = %2 "
                    "AND NOT attisdropped")
                .arg(String(c.tabela).toLower())
                .arg(c.pozitie + 1));
        EXPECT_EQ(n.toStdString(), c.coloana) << c.tabela;
    }
}

// A hand-over line of an internal order line whose recipe has two characteristics: its measurement sheet, made from
// the recipe through the line's column, is saved with the document and read back by another session.
TEST_F(IntrariDb, AMeasurementSheetMadeFromTheRecipeIsSavedWithItsHandOver)
{
    Holder();
    // The recipe is for article 1 and has two characteristics, Lungime and Latime. Each of them
    // becomes one row of the sheet.
    Exec("INSERT INTO prodcomp (codprodcomp, codobiect, obs, hfactor, nohfactor) VALUES (71040, 1, 'R', 2, 0)");
    Exec("INSERT INTO prodmas (codprodmas, codprodcomp, indexlocal, descriere) VALUES (710401, 71040, 1, 'Lungime'), "
         "(710402, 71040, 2, 'Latime')");
    Exec("INSERT INTO comanda (codcomanda, tipdoc, anulat, operat) VALUES (71041, 53, 0, 1)");
    // The order line names the recipe, and the hand-over line will name the order line. The sheet
    // finds its characteristics along this path.
    Exec("INSERT INTO comanda1 (codcomanda1, codcomanda, codobiect, codreteta) VALUES (710411, 71041, 1, 71040)");
    Exec("INSERT INTO cmdprodmat (codcmdprodmat, codcomanda1, codobiect, tip) VALUES (7104111, 710411, 1, 0)");
    // the sheets' book (template 100)
    Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) VALUES "
         "(1710, 'FM', 'Fise', 'FM', 1, 50, 0, 1792)");
    // Sheets are numbered from a book of their own, linked to template 100, so they use none of
    // the hand-over numbers.
    Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (1710, 1710, 100)");
    Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 1710, 1, 50)");
    Modul(7);
    T()->NetAppend();
    T()->Fields(fINTRARI_NrDoc)->SetAsInteger(4713);
    T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    T()->Fields(fINTRARI_CodGestProd)->SetAsInteger(1);
    TQlvDBDetailTable *l = IntrariDB->Intrari1;
    l->Append();
    l->Fields(fINTRARI1_CodObiect)->SetAsInteger(1);
    l->Fields(fINTRARI1_Cant)->SetAsFloat(2);
    // This code ties the line to the internal order. It has to be posted before the sheet is made.
    l->Fields(fINTRARI1_CodCmdInt1)->SetAsLargeInt(710411);
    l->Post();
    platform::testing::Harness h;
    // The sheet opens as a modal window inside the call below. Only the first characteristic gets
    // a value, so the saved rows show both a measured one and an empty one.
    h.ExpectModal(
        [&](TCustomForm &x)
        {
            auto &f = dynamic_cast<TFrmFisaMasProd &>(x);
            f.Mas1->First();
            f.Mas1->Edit();
            f.Mas1->FieldByName("VALOARE")->SetAsFloat(7.5);
            f.Mas1->Post();
            h.Click(f.BOk);
        });
    // The sheet goes into the module's own detail tables, not straight into the database, and the
    // call returns the text shown on the line.
    const String text = GetFisaMasuratori("", l->Fields(fINTRARI1_CodIntr1)->AsLargeInt(), 1, 7104111,
                                          IntrariDB->FisaMas, IntrariDB->FisaMas1, IntrariDB->CarnetFisaMas);
    EXPECT_TRUE(text.contains("/")) << text.toStdString();
    // Only this save writes the sheet, together with the document it belongs to.
    T()->NetPost();
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    T()->Close();
    // Read directly from the database. The dash marks the characteristic without a value, which
    // must be kept as a row of its own.
    EXPECT_EQ(Val("SELECT string_agg(f.codprodcomp || ':' || f1.indexlocal || ':' || f1.descriere || ':' || f1.stare || "
                  "':' || COALESCE(f1.valoare::float8::text, '-'), ',' ORDER BY f1.indexlocal) FROM fisamas f JOIN "
                  "fisamas1 f1 ON f1.codfisamas = f.codfisamas JOIN intrari1 l ON l.codintr1 = f.codintr1 WHERE "
                  "l.codintr = " +
                  cod)
                  .toStdString(),
              "71040:1:Lungime:1:7.5,71040:2:Latime:1:-");
}

// Rows are added to the detail tables beside the lines, and all of them must be saved with the
// document and be found again through its code.
TEST_F(IntrariDb, LinksSheetsAndCustomsRowsOfASavedDocumentReadBack)
{
    Holder();
    Modul(1);
    T()->NetAppend();
    T()->Fields(fINTRARI_NrDoc)->SetAsInteger(4712);
    T()->Fields(fINTRARI_Partener)->SetAsInteger(1);
    T()->Fields(fINTRARI_CodFiscal)->SetAsInteger(1);
    T()->Fields(fINTRARI_CodLocatie)->SetAsInteger(3);
    T()->Fields(fINTRARI_DataDoc)->SetAsDateTime(EncodeDate(2024, 1, 12));
    TQlvDBDetailTable *l = IntrariDB->Intrari1;
    // The line comes first, because the link and the sheet belong to the current line.
    l->Append();
    l->Fields(fINTRARI1_CodObiect)->SetAsInteger(1);
    l->Fields(fINTRARI1_Cant)->SetAsFloat(2);
    l->Post();
    const int64_t linie = l->Fields(fINTRARI1_CodIntr1)->AsLargeInt();
    TQlvDBDetailTable *k = IntrariDB->IntrProdLink;
    k->Append();
    k->Fields(fINTRPRODLINK_CODINTR1)->SetAsLargeInt(linie);
    k->Fields(fINTRPRODLINK_CANT)->SetAsFloat(2);
    k->Post();
    TQlvDBDetailTable *fm = IntrariDB->FisaMas;
    fm->Append();
    // The code is given by hand. The query further down joins the sheet and its value by this code
    // and the sheet to its line, so after the save they must still belong together.
    fm->Fields(fFISAMAS_CODFISAMAS)->SetAsLargeInt(-1);
    fm->Fields(fFISAMAS_OBS)->SetAsString("fisa");
    fm->Post();
    TQlvDBDetailTable *fm1 = IntrariDB->FisaMas1;
    fm1->Append();
    fm1->Fields(fFISAMAS1_VALOARE)->SetAsFloat(3.5);
    fm1->Post();
    TQlvDBDetailTable *d = IntrariDB->DVI;
    d->Append();
    d->Fields(fDVI_NrDoc)->SetAsInteger(321);
    d->Post();
    T()->NetPost();
    const String cod = T()->Fields(fINTRARI_CodIntr)->AsString();
    T()->Close();
    EXPECT_EQ(
        Val("SELECT count(*) FROM intrprodlink k JOIN intrari1 l ON l.codintr1 = k.codintr1 WHERE l.codintr = " + cod)
            .toStdString(),
        "1");
    EXPECT_EQ(Val("SELECT f1.valoare::float8 || ' ' || f.obs FROM fisamas f JOIN fisamas1 f1 ON f1.codfisamas = "
                  "f.codfisamas JOIN intrari1 l ON l.codintr1 = f.codintr1 WHERE l.codintr = " +
                  cod)
                  .toStdString(),
              "3.5 fisa");
    // The customs row was given only its number. It is found by the document's code, so it
    // received that from the header.
    EXPECT_EQ(Val("SELECT nrdoc FROM dvi WHERE codintr = " + cod).toStdString(), "321");
    // The test does not write the subunit; it comes from the session.
    EXPECT_EQ(Val("SELECT subunitatea FROM intrari WHERE codintr = " + cod).toStdString(), "1792");
}
} // namespace

namespace
{
// A hand-over takes in a disaggregated line worth 1 000, of which another input took 300 and the hand-over itself
// 100 at its last save (its own share counts as open). It received 2 x 150 + 3 x 33.335 = 400.005.
TEST_F(IntrariDb, AHandOverClosesItsDisaggregationWithWhatOtherInputsLeftOpen)
{
    Holder();
    Document(70700, 7);
    Exec(
        "INSERT INTO nartobj (codobiect, codarticol, denumire) SELECT 70701, codarticol, 'Ansamblu' FROM nart LIMIT 1");
    Exec("INSERT INTO nir (codnir, codintr, carnetnir, nrnir, datanir, gest) SELECT 70700, 70700, 41, 70700, "
         "'2024-01-10', min(codgest) FROM ngest");
    Exec("INSERT INTO nirstoc (codnirstoc, codnir, codobiect, cantnir, pretachiz, codioart) VALUES "
         "(70701, 70700, 70701, 2, 150, 1), (70702, 70700, 70701, 3, 33.335, 1)");
    // Both disaggregations name the same received position, so that does not tell them apart. What
    // links one to the hand-over is its share in dezasamblari1.
    Exec("INSERT INTO dezasamblari (coddezasamblare, codlivr1, codnirstoc, valoare, inchisa) VALUES "
         "(70700, 70790, 70701, 1000, 0), (70701, 70791, 70701, 500, 0)");
    // The three shares are 300 taken by input 555, 100 by this hand-over and 50 that no document
    // is linked to.
    Exec("INSERT INTO dezasamblari1 (coddezasamblari1, codlivr1, valoare, codintrlink) VALUES "
         "(70700, 70790, 300, 555), (70701, 70790, 100, 70700), (70702, 70790, 50, 0)");
    ASSERT_TRUE(DeschideIntrare(70700, 7, false));
    TQlvDBDetailTable *d = IntrariDB->Dezasamblari;
    ASSERT_EQ(d->RecordCount(), 1) << "only the disaggregation the hand-over points at";
    EXPECT_EQ(d->FieldByName("CODLIVR1")->AsLargeInt(), 70790);
    EXPECT_EQ(d->FieldByName("DEN_OBIECT")->AsString(), "Ansamblu");
    EXPECT_DOUBLE_EQ(d->FieldByName("REST")->AsFloat(), 700) << "other inputs' 300 taken, unlinked 50 ignored";
    // What is still to be closed is the open value less the value received: 700 - 400.005 =
    // 299.995.
    const double ramas = IntrariDB->GetValInchidereDezagregare();
    EXPECT_NEAR(ramas, 299.995, 1e-9);

    // The header is put into edit before its details are changed, so that one NetPost saves them
    // all.
    T()->NetEdit();
    d->Edit();
    d->FieldByName("INCHISA")->SetAsInteger(1);
    d->Post();
    // The supplement is written on the header, and the same amount on a received position below,
    // so that the two agree when the document is saved.
    T()->Fields(fINTRARI_ValSuplim)->SetAsFloat(ramas);
    // the supplement goes onto the received positions, all of it
    TQlvDBDetailTable *s = IntrariDB->NirStoc;
    ASSERT_TRUE(s->Locate("CodNirStoc", 70701, {}));
    s->Edit();
    s->Fields(fNIRSTOC_Supliment)->SetAsFloat(ramas);
    s->Post();
    T()->NetPost();
    T()->Close();
    // 400.005 received and 299.995 of supplement make 700. The sum replaces the earlier share of
    // 100 and is not added to it.
    EXPECT_EQ(Val("SELECT valoare::text FROM dezasamblari1 WHERE codintrlink = 70700").toStdString(), "700.00")
        << "received value plus the closing supplement, once";
    // Only the disaggregation marked on the screen is closed. The other one stays open.
    EXPECT_EQ(
        Val("SELECT string_agg(codlivr1 || '=' || inchisa, ';' ORDER BY codlivr1) FROM dezasamblari").toStdString(),
        "70790=1;70791=0");

    // deleting the hand-over gives its value back and reopens the disaggregation
    Exec("SELECT pkg_intrari_sp_deleterecord(70700)");
    // The share must be gone and not merely set to zero, so that the value is free for another
    // input.
    EXPECT_EQ(Val("SELECT count(*) FROM dezasamblari1 WHERE codintrlink = 70700").toStdString(), "0");
    EXPECT_EQ(Val("SELECT inchisa FROM dezasamblari WHERE codlivr1 = 70790").toStdString(), "0");
}

// Other kinds keep their supplements by class in the same table: nothing of a disaggregation is loaded for them.
TEST_F(IntrariDb, OnlyAHandOverLoadsADisaggregation)
{
    Holder();
    Document(70710, 1);
    // The share is linked by the document's code, just as for a hand-over. Only the document type,
    // 1 here, keeps it from being loaded.
    Exec("INSERT INTO dezasamblari (coddezasamblare, codlivr1, codnirstoc, valoare, inchisa) VALUES "
         "(70710, 70795, 0, 80, 0)");
    Exec("INSERT INTO dezasamblari1 (coddezasamblari1, codlivr1, valoare, codintrlink) VALUES (70710, 70795, 10, "
         "70710)");
    ASSERT_TRUE(DeschideIntrare(70710, 1, false));
    EXPECT_EQ(IntrariDB->Dezasamblari->RecordCount(), 0);
    // With nothing loaded the value to close is 0, not an error.
    EXPECT_DOUBLE_EQ(IntrariDB->GetValInchidereDezagregare(), 0);
}
} // namespace
