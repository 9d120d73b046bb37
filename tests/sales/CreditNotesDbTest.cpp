// Credit notes for commercial discounts against the sandbox: the defaults of a new note, a note saved and read back
// on a new connection, the checks of a save and of a delete, the differences rebuilt from a page, and what the
// documents ask of credit notes before they are deleted.
#include "sales/creditnotes/NNoteCreditDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "documents/posting/JurnRefac.h"
#include "framework/utils/QlvProgres.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "framework/data/QlvSQLConnection.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/rtl/SysUtils.h"
#include "tools/QlvToolsProc.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <tuple>
#include <vector>

// Drives the credit-note module against a live PostgreSQL sandbox: raw SQL seeds articles and
// documents, the module opens or appends a note, its pages are filled by hand or by its
// generators, and results are compared in memory or through a second connection. The fixture
// allocates the global module, replaces its message, clock and subunit hooks and keeps a plain
// pointer, which a test must take again after releasing the module. A typical test opens a type,
// fills lines, recomputes differences, then saves or cancels. A derived fixture adds November
// invoices and a stepped contract. The printer below makes googletest show strings quoted.
inline void PrintTo(const String &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
// Expected dates go through DateToStr, so they follow the format settings in force instead of a
// fixed text. EncodeDate takes 16-bit parts, hence the casts.
String D(int y, int m, int d)
{
    return DateToStr(EncodeDate(uint16_t(y), uint16_t(m), uint16_t(d)));
}

// Shared by SetUp and by the tests that release the module and allocate it again, so that both
// make the same class.
const TQlvDBModuleClass NotaClass = &TNoteCreditDB::Make;

// The seeded ids matter to the expected values: objects 98521 and 98522 are the two term
// discounts, 98523 is the volume discount, and 98524 and 98525 are two sold objects of the one
// article 98504. The session works in January 2024, which is where a new note gets its default
// period.
class CreditNotes : public doctests::DocTests
{
protected:
    // Master rows go in first, then the module is allocated, then its hooks are replaced, because
    // the hooks belong to the instance. A module allocated later in a test does not get these
    // replacements.
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        PlanConturi();
        Exec("INSERT INTO npart (codpart, den_part) VALUES (98500, 'Client note'), (98501, 'Furnizor note')");
        // discount articles: the term one for each of two VAT rates, a volume one, and a sold article
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol, codtva) VALUES (98501, 'Discount termen 19', "
             "'1', 1), (98502, 'Discount termen 9', '1', 2), (98503, 'Discount volum', '1', 1), (98504, 'Marfa', "
             "'0', 1)");
        // Two objects share article 98504, so a test can tell grouping by object from grouping by
        // article. Lines refer to the object ids, while the VAT rate hangs on the article.
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98521, 98501, 'Disc termen 19'), (98522, "
             "98502, 'Disc termen 9'), (98523, 98503, 'Disc volum'), (98524, 98504, 'Marfa A'), (98525, 98504, "
             "'Marfa B')");
        // Only the two term articles get a dated row here. Tests that need one for 98503 or 98504
        // insert it themselves under those same ids, so adding them here would duplicate those
        // rows.
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98501, 98501, 1, 2024, 1), "
             "(98502, 98502, 2, 2024, 1)");
        ScrieConstanta(a, 98600, "ARTDISCACTER", "98521");
        // A second value under the same month constant: the term discount is then a list of two
        // objects, one per VAT rate. The split of the term page by rate depends on both, while
        // KArtDiscAcTer holds the first, 98521.
        Exec("INSERT INTO constval (valoare, codconstluna) VALUES ('98522', 98600)");
        // The two note types may be there already, and the conflict clause then keeps the existing
        // rows instead of failing the whole setup.
        Exec("INSERT INTO tmp_machete (codmacheta, prefix, numeext) VALUES (58, 'NCC', 'Note credit clienti'), (59, "
             "'NCF', 'Note credit furnizori') ON CONFLICT DO NOTHING");
        TQlvDBModule::AllocModule(NoteCreditDB, NotaClass, a);
        // A plain copy of the global pointer. It dangles once the module is released, so each test
        // that allocates the module again assigns it anew.
        m = NoteCreditDB;
        // Keeps each message in order. Only a yes/no question takes an answer from the queue;
        // other messages, and questions asked with the queue empty, are answered true. With the
        // queue {false}, the first question is refused and a second one would be accepted.
        m->Mesaj = [this](const String &s, int32_t tip)
        {
            mesaje.push_back(s);
            if (tip != mesnc::IntrebareDaNu || raspunsuri.empty())
                return true;
            const bool r = raspunsuri.front();
            raspunsuri.pop_front();
            return r;
        };
        // The hook reads the member when it is called, so a test can move the current day between
        // two notes without installing the hook again.
        m->Azi = [this]() { return azi; };
        m->SubunitateDoc = []() -> int64_t { return 2; };
        m->SubunitateSesiune = []() -> int64_t { return 2; };
        m->PrefixTip = [](int32_t t) { return String(t == 58 ? "NCC" : "NCF"); };
        // The list the note's data set follows to find its current record. It is not filtered by
        // type, so Go reaches client and supplier notes alike, and it shows rows inserted by raw
        // SQL only after a Reload.
        list = std::make_unique<BrowseList>(
            a,
            "SELECT codncredit, tipdoc, COALESCE(corectie, 0) corectie, an, luna FROM notecredit ORDER BY codncredit",
            "PKG_NOTECREDIT");
    }
    // The order matters: a note still being edited is cancelled first, then the data set lets go
    // of the view, then the module is released, and only then is the list destroyed, so nothing
    // points at a dead view. The null tests cover a SetUp that stopped before the module was
    // allocated.
    void TearDown() override
    {
        if (NoteCreditDB && NoteCreditDB->NoteCredit->NetState() != dsNetBrowse)
            NoteCreditDB->NoteCredit->NetCancel();
        if (NoteCreditDB)
            NoteCreditDB->NoteCredit->SetCurrentView(nullptr);
        // Goes on until the global pointer is null, so that no instance is carried over into the
        // next test, even if the module was allocated more than once.
        while (NoteCreditDB)
            TQlvDBModule::ReleaseModule(NoteCreditDB);
        list.reset();
        DocTests::TearDown();
    }
    // What another session sees.
    String Citit(const String &sql)
    {
        // The second connection is opened on first use and then kept for the rest of the test.
        // Being a separate session, it sees committed rows only, so a value read here also proves
        // that the save was committed.
        if (!citire)
        {
            citire = NewConnection("DEMO", "admin");
            citire->Open();
        }
        return Scalar(citire, sql);
    }
    // Type 58 is the client's note and 59 the supplier's; the tag and TipNota are set together.
    // The list is reloaded so that notes inserted by raw SQL are found, and an open data set is
    // closed first so that it is read again for the new type.
    void Deschide(int32_t tip)
    {
        m->SetTag(tip);
        m->TipNota = tip;
        list->Reload();
        m->NoteCredit->SetConnection(a);
        m->NoteCredit->SetCurrentView(list.get());
        if (m->NoteCredit->Active())
            m->NoteCredit->Close();
        m->NoteCredit->Open();
    }
    // Opens the type, appends a note and gives it the next number, so that notes of one test
    // differ; the first is 801. The returned pointer is the module's own header data set and goes
    // stale when the module is released. Supplier notes pass partner 98501, since the default is
    // the client.
    TDataSet *Noua(int32_t tip, int64_t part = 98500)
    {
        Deschide(tip);
        m->NoteCredit->NetAppend();
        TDataSet *h = m->NoteCredit;
        h->FieldByName("NRDOC")->SetAsString(IntToStr(++numar));
        h->FieldByName("CODPART")->SetAsLargeInt(part);
        return h;
    }
    // A page line: the document credited, its article and rate, what is credited now and before.
    void Linie(TDataSet *t, int64_t codDoc, int64_t obiect, double proc, double valoare, double veche = 0,
               double cant = 0)
    {
        // The credited document is given type 19 whatever the page. CodDoc holds a document id or
        // a line id, depending on the page and on how the note counts.
        t->Append();
        t->FieldByName("CodDoc")->SetAsLargeInt(codDoc);
        t->FieldByName("TipDoc")->SetAsLargeInt(19);
        t->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        t->FieldByName("ProcTVA")->SetAsFloat(proc);
        t->FieldByName("Valoare")->SetAsFloat(valoare);
        t->FieldByName("ValoareOld")->SetAsFloat(veche);
        // FindField gives null where the page has no quantity column, and the quantity is then
        // dropped without an error.
        if (TField *f = t->FindField("Cant"))
            f->SetAsFloat(cant);
        t->Post();
    }
    // Returns an empty text when the note was saved, otherwise the last message, or a placeholder
    // when there was none, so that a refusal is not mistaken for a success. A warning that lets
    // the save go on leaves its text in mesaje while the result stays empty, which is why callers
    // compare the two separately.
    String Salveaza()
    {
        mesaje.clear();
        try
        {
            m->NoteCredit->NetPost();
        }
        catch (const EAbort &)
        {
            return mesaje.empty() ? String("<abort fara mesaj>") : mesaje.back();
        }
        // A save can also be refused without an exception, with the note left in edit; the state
        // is the evidence in that case.
        if (m->NoteCredit->NetState() != dsNetBrowse)
            return mesaje.empty() ? String("<nesalvat>") : mesaje.back();
        return String();
    }
    // Does nothing once the note is saved, so a loop can end each pass with it whether the save
    // went through or not.
    void Renunta()
    {
        if (m->NoteCredit->NetState() != dsNetBrowse)
            m->NoteCredit->NetCancel();
    }
    String Camp(const char *c) { return m->NoteCredit->FieldByName(c)->AsString(); }
    // A stored note of the partner with one credited line of a kind.
    void NotaSalvata(int64_t cod, int32_t tip, int32_t kind, int64_t codDoc, double valoare, int corectie = 0)
    {
        // Written straight to the tables, so no save check and no posting runs. The number equals
        // the code, the period is January 2024 and the partner is 98500, even for a supplier note.
        Exec("INSERT INTO notecredit (codncredit, codpart, tipdoc, subunitatea, nrdoc, datastart, datastop, an, luna, "
             "corectie) VALUES (" +
             IntToStr(cod) + ", 98500, " + IntToStr(tip) + ", 2, '" + IntToStr(cod) +
             "', DATE '2024-01-01', DATE '2024-01-31', 2024, 1, " + IntToStr(corectie) + ")");
        Exec("INSERT INTO notecredit1 (codncredit1, codncredit, coddoc, tipdoc, tip, valoare, valoareold) VALUES (" +
             IntToStr(cod * 10) + ", " + IntToStr(cod) + ", " + IntToStr(codDoc) + ", 19, " + IntToStr(kind) + ", " +
             QString::number(valoare, 'f', 6) + ", 0)");
    }
    // An output document with one line of an article.
    void Iesire(int64_t cod, int tip, int64_t linie, int64_t obiect = 98524)
    {
        // A document of 10 January 2024 for partner 98500 with prefix FA and the code as its
        // number, so document 98861 is listed as FA98861/10.01.2024.
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, an, luna, subunitatea, prefixdoc, operat) "
             "VALUES (" +
             IntToStr(cod) + ", " + IntToStr(tip) + ", '" + IntToStr(cod) +
             "', DATE '2024-01-10', 98500, 2024, 1, 2, 'FA', 1)");
        // One piece at 100 with VAT of 19. Tests that need other amounts update the line
        // afterwards.
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu, tva) VALUES (" + IntToStr(linie) + ", " +
             IntToStr(cod) + ", " + IntToStr(obiect) + ", 1, 100, 19)");
    }

    TNoteCreditDB *m = nullptr;
    std::unique_ptr<BrowseList> list;
    // Stays null until the first Citit call of the test.
    TQlvSQLConnection *citire = nullptr;
    std::vector<String> mesaje;
    // Answers for the coming yes/no questions, taken from the front.
    std::deque<bool> raspunsuri;
    // A day after the working month of January, so by default a new note is dated on that month's
    // last day and not on the current day.
    TDateTime azi = EncodeDate(2024, 3, 15);
    // Incremented before use. The save checks read it afterwards to look for the note just
    // attempted.
    int32_t numar = 800;
};
} // namespace

// Appends one note per case and reads the defaults straight from the header. The book constant,
// the clock and the starting annex are set before the append, since the defaults are filled in at
// that moment.
TEST_F(CreditNotes, ANewNoteTakesItsPeriodContractDateAndBookFromWhereItStarts)
{
    // a contract with one annex, from which a note may start
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datastart, datastop, partener, moneda) VALUES (98700, 27, "
         "7, DATE '2024-01-01', DATE '2024-12-31', 98501, 2)");
    // The annex covers February only, while its contract covers the whole year, so the test can
    // tell which of the two gives the note's period and which gives the contract text.
    Exec("INSERT INTO contract2 (codcontract2, codcontract, data, datastop) VALUES (98701, 98700, DATE '2024-02-01', "
         "DATE '2024-02-29')");
    struct Caz
    {
        const char *ce;
        TDateTime azi;
        int64_t anexa;
        const char *carnet;
        String dataDoc, start, stop, contract, partener, numerotare;
    };
    // With the clock in March the working month is over and the note is dated 31 January; with the
    // clock on 20 January it is dated that day. From the annex, the period is 1 to 29 February,
    // while the contract text carries number 7 and the full year, and the partner 98501 comes from
    // the contract.
    const Caz cazuri[] = {
        {"a past working month: its last day", EncodeDate(2024, 3, 15), 0, "0", D(2024, 1, 31), D(2024, 1, 1),
         D(2024, 1, 31), "...fara...", "", ""},
        {"the current month: today", EncodeDate(2024, 1, 20), 0, "0", D(2024, 1, 20), D(2024, 1, 1), D(2024, 1, 31),
         "...fara...", "", ""},
        {"from a contract annex", EncodeDate(2024, 3, 15), 98701, "0", D(2024, 1, 31), D(2024, 2, 1), D(2024, 2, 29),
         "7/01.01.2024-31.12.2024", "98501", ""},
        {"numbered from a book", EncodeDate(2024, 3, 15), 0, "1", D(2024, 1, 31), D(2024, 1, 1), D(2024, 1, 31),
         "...fara...", "", "1"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        Seteaza(85109, "CarnetNoteCreditC", c.carnet);
        azi = c.azi;
        m->CodContract2 = c.anexa;
        Deschide(58);
        m->NoteCredit->NetAppend();
        EXPECT_EQ(Camp("DATADOC"), c.dataDoc);
        EXPECT_EQ(Camp("DATASTART"), c.start);
        EXPECT_EQ(Camp("DataStopD"), c.stop);
        EXPECT_EQ(Camp("CONTRACT"), c.contract);
        EXPECT_EQ(Camp("CODPART"), c.partener);
        EXPECT_EQ(Camp("NumerotareCarnet"), c.numerotare);
        EXPECT_EQ(Camp("TIPDOC"), "58");
        EXPECT_EQ(Camp("PREFIXDOC"), "NCC");
        EXPECT_EQ(Camp("SUBUNITATEA"), "2");
        // The constant has two values, 98521 and 98522; the single field keeps the first of them.
        EXPECT_EQ(m->KArtDiscAcTer, 98521) << "the first term article of the month";
        Renunta();
    }
    m->CodContract2 = 0;
}

// The figures follow one path: the term page credits 10.10 + 5.05 = 15.15 and the volume page 20 -
// 2.50 = 17.50, which leaves 32.65 to invoice. The same total is then expected in the lines, in
// the rows of differences, in the header and in the module after reopening.
TEST_F(CreditNotes, ASavedNoteIsReadBackWithItsLinesByKindAndReopensWithTheSameDifferences)
{
    TDataSet *h = Noua(58);
    Iesire(98801, 19, 988011);
    Iesire(98802, 19, 988021);
    Linie(m->NoteCreditT, 988011, 98524, 19, 10.10, 0, 2);
    Linie(m->NoteCreditT, 988021, 98524, 19, 5.05, 0, 1);
    Linie(m->NoteCreditV, 98802, 98525, 19, 20, 2.5);
    // The last argument goes with the page and the side of the note: in these tests 11, 21 and 31
    // are passed for the term, volume and quantity pages of a client, and 12 and 22 for the term
    // and volume pages of a supplier.
    m->ActualizeazaDiferente(m->KArtDiscAcTer, m->NoteCreditT, 11);
    m->ActualizeazaDiferente(98523, m->NoteCreditV, 21);
    EXPECT_EQ(m->Centralizare->RecordCount(), 2) << "the two term lines of one article and rate are one row";
    ASSERT_EQ(Salveaza(), "");
    // Read after the save, when the note has its stored key, and before the module is released,
    // because the header pointer dies with it.
    const String cod = h->FieldByName("CODNCREDIT")->AsString();
    // The lines of all pages end up in one table and are told apart by their kind, 1 for term and
    // 2 for volume. The cast to float8 drops trailing zeros, so 10.10 is expected as 10.1.
    EXPECT_EQ(
        Citit("SELECT string_agg(tip || ':' || valoare::float8, ',' ORDER BY tip, valoare) FROM notecredit1 WHERE "
              "codncredit = " +
              cod),
        "1:5.05,1:10.1,2:20");
    // Both sides are summed by the server, 15.15 + 17.50 against the stored differences, so no
    // rounding of the client takes part in the comparison.
    EXPECT_EQ(Citit("SELECT ROUND(SUM(valoare - valoareold), 2)::text FROM notecredit1 WHERE codncredit = " + cod),
              Citit("SELECT (SUM(diferente))::text FROM centralizarenc WHERE codncredit = " + cod))
        << "what the lines credit is what is left to invoice";
    EXPECT_EQ(Citit("SELECT totaldif::text FROM notecredit WHERE codncredit = " + cod), "32.65");
    // a new session: the module opens the saved note as it was
    TQlvDBModule::ReleaseModule(NoteCreditDB);
    TQlvDBModule::AllocModule(NoteCreditDB, NotaClass, a);
    m = NoteCreditDB;
    Deschide(58);
    // The data set opens the note on which the list stands, so the list is moved first and the
    // data set is then closed and opened again.
    ASSERT_TRUE(list->Go(cod.toLongLong()));
    m->NoteCredit->Close();
    m->NoteCredit->Open();
    EXPECT_EQ(m->NoteCreditT->RecordCount(), 2);
    EXPECT_EQ(m->NoteCreditV->RecordCount(), 1);
    EXPECT_EQ(m->NoteCredit->FieldByName("TotalDif")->AsFloat(), 32.65);
    // This figure takes the full credited values, 10.10 + 5.05 + 20 = 35.15. The 2.50 credited
    // earlier is not subtracted, unlike in TotalDif, which is 32.65.
    EXPECT_EQ(m->GetDiferenteNota(), 35.15) << "credited 35.15, nothing invoiced yet";
}

// Each case starts from a note that would save, changes one thing and tells whether it is saved
// and which message came last. Cases that pass leave their notes in the table, so those that set a
// key by hand use a different one each time.
TEST_F(CreditNotes, EachSaveCheckRefusesOnlyItsOwnCase)
{
    Iesire(98811, 19, 988111);
    // The other note that the one-note-per-document rule has to find: volume value 7 on document
    // 98811, the same document the volume cases credit.
    NotaSalvata(98900, 58, tipnc::Volum, 98811, 7);
    // The message and the outcome are kept apart because a warning, or a question answered Yes,
    // leaves a message and still saves. An empty message means that nothing may be said at all.
    struct Caz
    {
        const char *ce;
        int32_t tip;
        std::map<String, String> k;
        // Runs after the note is appended and numbered, and may change the header or add page
        // lines; empty for a case that only depends on the constants or the answers.
        std::function<void(TDataSet *h)> schimba;
        String mesaj;
        bool salvat;
        std::deque<bool> raspunsuri;
    };
    auto camp = [](const char *c, int64_t v) { return [c, v](TDataSet *h) { h->FieldByName(c)->SetAsLargeInt(v); }; };
    // Builds a step that credits document 98811 with the given value. Document and type match the
    // line of the stored note, so only the value, the header and the constant decide the outcome.
    auto volum = [this](double v)
    {
        return [this, v](TDataSet *)
        {
            m->NoteCreditV->Append();
            m->NoteCreditV->FieldByName("CodDoc")->SetAsLargeInt(98811);
            m->NoteCreditV->FieldByName("TipDoc")->SetAsLargeInt(19);
            m->NoteCreditV->FieldByName("Valoare")->SetAsFloat(v);
            m->NoteCreditV->Post();
        };
    };
    // With a discount of 30 and 10 credited before, 20 can still be credited. A value of 25 is
    // therefore above the limit and 20 is exactly on it, which is accepted. The limit is tested
    // for correction kind 1 only; kinds 0 and 2 save with 25.
    auto provizion = [this](int corectie, double valoare)
    {
        return [this, corectie, valoare](TDataSet *h)
        {
            h->FieldByName("CORECTIE")->SetAsLargeInt(corectie);
            m->NoteCreditZ->Append();
            m->NoteCreditZ->FieldByName("CodDoc")->SetAsLargeInt(5);
            m->NoteCreditZ->FieldByName("Discount")->SetAsFloat(30);
            m->NoteCreditZ->FieldByName("Creditat")->SetAsFloat(10);
            m->NoteCreditZ->FieldByName("ValoareOld")->SetAsFloat(0);
            m->NoteCreditZ->FieldByName("Valoare")->SetAsFloat(valoare);
            m->NoteCreditZ->Post();
        };
    };
    // A row of differences with object 0 stands for a VAT rate that has no discount article; its
    // difference of 3 could not be invoiced on anything.
    auto faraArticol = [this](TDataSet *)
    {
        m->Centralizare->Append();
        m->Centralizare->FieldByName("CodObiect")->SetAsLargeInt(0);
        m->Centralizare->FieldByName("Diferente")->SetAsFloat(3);
        m->Centralizare->Post();
    };
    // Puts a total difference in the header directly, with no lines behind it, so the supplier
    // check can be tried without building a page.
    auto diferente = [](TDataSet *h) { h->FieldByName("TotalDif")->SetAsFloat(4); };
    const String multiple = "Exista documente care se afla #pe alte note de credit ## cu valoare repartizata nenula !";
    // The settings missing from a case are written as 0. For the rule on several notes, 2 makes
    // the module look for other notes and 1 does not; for supplier differences, 1 warns, 2 keeps
    // quiet and 3 refuses.
    const std::vector<Caz> cazuri = {
        {"a complete note saves", 58, {}, {}, "", true, {}},
        {"no number",
         58,
         {},
         [](TDataSet *h) { h->FieldByName("NRDOC")->SetAsString("0"); },
         "Introdu numar document!",
         false,
         {}},
        {"period question answered No",
         58,
         {{"NotaCreditAlert", "1"}},
         {},
         "Esti sigur ca toate facturile preluate sunt pentru perioada de analiza a acestei note de credit?",
         false,
         {false}},
        {"period question answered Yes",
         58,
         {{"NotaCreditAlert", "1"}},
         {},
         "Esti sigur ca toate facturile preluate sunt pentru perioada de analiza a acestei note de credit?",
         true,
         {true}},
        {"period question not asked of a correction",
         58,
         {{"NotaCreditAlert", "1"}},
         camp("CORECTIE", 1),
         "",
         true,
         {}},
        {"no partner", 58, {}, camp("CODPART", 0), "Selecteaza partenerul!", false, {}},
        {"a new note is not checked against other notes", 58, {{"NoteCreditMultiple", "2"}}, volum(5), "", true, {}},
        {"a saved note whose document is on another note",
         58,
         {{"NoteCreditMultiple", "2"}},
         [volum](TDataSet *h)
         {
             // A key other than the default makes the note count as one already stored, and only
             // then are its documents compared with those of other notes. The case before this one
             // leaves the key alone and saves with the same line.
             h->FieldByName("CODNCREDIT")->SetAsLargeInt(98950);
             volum(5)(h);
         },
         multiple,
         false,
         {}},
        {"the same, one note per document not asked",
         58,
         {{"NoteCreditMultiple", "1"}},
         [volum](TDataSet *h)
         {
             h->FieldByName("CODNCREDIT")->SetAsLargeInt(98951);
             volum(5)(h);
         },
         "",
         true,
         {}},
        {"a line of 0 is never tested",
         58,
         {{"NoteCreditMultiple", "2"}},
         [volum](TDataSet *h)
         {
             // A line of 0 credits nothing, so it does not clash with the 7 that the stored note
             // credits on the same document.
             h->FieldByName("CODNCREDIT")->SetAsLargeInt(98952);
             volum(0)(h);
         },
         "",
         true,
         {}},
        {"a quarterly note is not tested",
         58,
         {{"NoteCreditMultiple", "2"}},
         [volum](TDataSet *h)
         {
             h->FieldByName("CODNCREDIT")->SetAsLargeInt(98953);
             // Same document and same value as in the refused case; the quarterly mark alone lifts
             // the rule.
             h->FieldByName("Trimestriala")->SetAsLargeInt(1);
             volum(5)(h);
         },
         "",
         true,
         {}},
        {"a correction's provision above the creditable rest",
         58,
         {},
         provizion(1, 25),
         "Valoare eronata la provizioane !",
         false,
         {}},
        {"a correction's provision at the creditable rest", 58, {}, provizion(1, 20), "", true, {}},
        {"an ordinary note's provision is not checked", 58, {}, provizion(0, 25), "", true, {}},
        {"an increase/decrease note's provision is not checked", 58, {}, provizion(2, 25), "", true, {}},
        {"a difference without discount article",
         58,
         {},
         faraArticol,
         "Articol pentru discount lipsa pe o categorie de TVA !",
         false,
         {}},
        {"supplier differences, warned",
         59,
         {{"ValidNCreditDif", "1"}},
         diferente,
         "Diferente intre valoarea de discount facturata si cea repartizata !",
         true,
         {}},
        {"supplier differences, refused", 59, {{"ValidNCreditDif", "3"}}, diferente, "Diferente nenule !", false, {}},
        {"supplier differences, not checked", 59, {{"ValidNCreditDif", "2"}}, diferente, "", true, {}},
        {"client differences are never checked here", 58, {{"ValidNCreditDif", "3"}}, diferente, "", true, {}},
    };
    // Parallel to the names on the next line: the same index gives the constant's id and its name,
    // so both arrays and the loop bound must grow together.
    const int consts[] = {85113, 85114, 85115};
    const char *simb[] = {"NotaCreditAlert", "NoteCreditMultiple", "ValidNCreditDif"};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ce);
        for (int i = 0; i < 3; ++i)
        {
            // Writes all three constants in each pass, so that a value set for one case does not
            // reach the next one.
            const auto it = c.k.find(simb[i]);
            Seteaza(consts[i], simb[i], it == c.k.end() ? String("0") : it->second);
        }
        raspunsuri = c.raspunsuri;
        // A supplier case needs partner 98501, the client ones 98500; the number comes from the
        // fixture's counter.
        TDataSet *h = Noua(c.tip, c.tip == 58 ? 98500 : 98501);
        if (c.schimba)
            c.schimba(h);
        // Empties the message list first, so what is compared below was said during this save
        // alone.
        const String r = Salveaza();
        EXPECT_EQ(r.isEmpty(), c.salvat) << r.toStdString();
        if (c.mesaj.isEmpty())
            EXPECT_TRUE(mesaje.empty()) << (mesaje.empty() ? "" : mesaje.back().toStdString());
        else
            EXPECT_EQ(mesaje.empty() ? String() : mesaje.back(), c.mesaj);
        // Looks from the second connection for the number the fixture gave out, so a refused note
        // must not have been committed under it.
        if (!c.salvat)
            EXPECT_EQ(Citit("SELECT count(*) FROM notecredit WHERE nrdoc = '" + IntToStr(numar) + "'"), "0");
        Renunta();
    }
}

// Calls the recomputation directly on pages filled by hand. The rows of one article are dropped
// and made again, while those of the other kind stay, which is why the volume row is still
// expected after the term page has been rebuilt and cleared.
TEST_F(CreditNotes, TheDifferencesOfAPageAreRebuiltByKind)
{
    Deschide(58);
    m->NoteCredit->NetAppend();
    TDataSet *c = m->Centralizare;
    // a volume row already invoiced in part
    auto rand = [c](int64_t obiect, int64_t asoc, double proc, double facturat, double dif)
    {
        c->Append();
        c->FieldByName("CodObiect")->SetAsLargeInt(obiect);
        c->FieldByName("CodObiectAsoc")->SetAsLargeInt(asoc);
        c->FieldByName("ProcTVA")->SetAsFloat(proc);
        c->FieldByName("Facturat")->SetAsFloat(facturat);
        c->FieldByName("Diferente")->SetAsFloat(dif);
        c->Post();
    };
    // Starts with a row already invoiced for 4 with 6 left, to show below that rebuilding the
    // article takes it away completely.
    rand(98523, 98524, 19, 4, 6);
    m->ActualizeazaDiferente(0, m->NoteCreditV, 21);
    EXPECT_EQ(c->RecordCount(), 1) << "a volume call without article changes nothing";
    EXPECT_EQ(c->FieldByName("Diferente")->AsFloat(), 6);
    // the client module drops the article's rows and rebuilds them from the page
    Linie(m->NoteCreditV, 1, 98524, 19, 15);
    Linie(m->NoteCreditV, 2, 98524, 19, 5);
    // The two lines share object, article and rate and give one row: 15 + 5 = 20. The old row's
    // invoiced 4 is gone with it, otherwise 16 would be left.
    m->ActualizeazaDiferente(98523, m->NoteCreditV, 21);
    ASSERT_EQ(c->RecordCount(), 1);
    EXPECT_EQ(c->FieldByName("Diferente")->AsFloat(), 20);
    EXPECT_EQ(c->FieldByName("Denumire")->AsString(), "Disc volum");
    EXPECT_EQ(m->NoteCredit->FieldByName("TotalDif")->AsFloat(), 20);
    // the term page is split by VAT rate over the month's term articles, quantities summed
    Linie(m->NoteCreditT, 11, 98524, 19, 3, 0, 2);
    Linie(m->NoteCreditT, 12, 98524, 19, 4, 0, 3);
    Linie(m->NoteCreditT, 13, 98525, 9, 1, 0, 1);
    // Article 0 on the term page means that the article is picked by VAT rate. Both lines at 19 go
    // to 98521 with 3 + 4 = 7 and a quantity of 2 + 3 = 5, and the line at 9 goes to 98522 with 1
    // and 1. On the volume page the same 0 changed nothing.
    m->ActualizeazaDiferente(0, m->NoteCreditT, 11);
    std::map<int64_t, std::pair<double, double>> randuri;
    for (c->First(); !c->Eof(); c->Next())
        if (c->FieldByName("CodObiect")->AsLargeInt() != 98523)
            randuri[c->FieldByName("CodObiect")->AsLargeInt()] = {c->FieldByName("Diferente")->AsFloat(),
                                                                  c->FieldByName("Cant")->AsFloat()};
    EXPECT_EQ(randuri.size(), 2u);
    EXPECT_EQ(randuri[98521], std::make_pair(7.0, 5.0));
    EXPECT_EQ(randuri[98522], std::make_pair(1.0, 1.0));
    // a percentage of 0 clears the page, and its rows go
    m->ActualizeazaPrinProcent(m->NoteCreditT, 0, 0, 11);
    for (c->First(); !c->Eof(); c->Next())
        EXPECT_EQ(c->FieldByName("CodObiect")->AsLargeInt(), 98523) << "only the volume row is left";
    // 100 % restores what was credited before
    m->NoteCreditT->First();
    m->NoteCreditT->Edit();
    m->NoteCreditT->FieldByName("ValoareOld")->SetAsFloat(8);
    m->NoteCreditT->Post();
    // At 100 percent the line takes its earlier credited value, here 8, and not a share of its
    // present value, which the call with 0 had cleared.
    m->ActualizeazaPrinProcent(m->NoteCreditT, 100, 0, 11);
    m->NoteCreditT->First();
    EXPECT_EQ(m->NoteCreditT->FieldByName("Valoare")->AsFloat(), 8);
    Renunta();
}

// Unlike a client's note, where the article's rows are dropped and rebuilt from the page, a
// supplier's note keeps a row with an invoiced amount. The page is empty here, so the kept row
// shows 0 - 4 = -4, and the row with nothing invoiced goes.
TEST_F(CreditNotes, TheSupplierModuleKeepsInvoicedRowsOfAnEmptiedPage)
{
    Deschide(59);
    m->NoteCredit->NetAppend();
    TDataSet *c = m->Centralizare;
    for (const auto &[asoc, facturat] : {std::pair<int64_t, double>{98524, 4}, {98525, 0}})
    {
        c->Append();
        c->FieldByName("CodObiect")->SetAsLargeInt(98523);
        c->FieldByName("CodObiectAsoc")->SetAsLargeInt(asoc);
        c->FieldByName("ProcTVA")->SetAsFloat(19);
        c->FieldByName("Facturat")->SetAsFloat(facturat);
        c->FieldByName("Diferente")->SetAsFloat(6);
        c->Post();
    }
    // The volume page has no lines at this point; the call has only the two rows above to work on.
    m->ActualizeazaDiferente(98523, m->NoteCreditV, 22);
    ASSERT_EQ(c->RecordCount(), 1) << "the row without invoices goes";
    c->First();
    EXPECT_EQ(c->FieldByName("CodObiectAsoc")->AsLargeInt(), 98524);
    EXPECT_EQ(c->FieldByName("Diferente")->AsFloat(), -4);
    EXPECT_EQ(m->NoteCredit->FieldByName("TotalFact")->AsFloat(), 4);
    Renunta();
}

// Checks the free functions that the document modules call, so apart from the list of cases there
// is no open note here: rows are inserted by SQL and the answers are read back through the same
// session.
TEST_F(CreditNotes, WhatDocumentsAskOfCreditNotes)
{
    Iesire(98821, 19, 988211);
    Iesire(98822, 20, 988221);
    Iesire(98823, 19, 988231);
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, partener, an, luna, subunitatea) VALUES (98831, 1, "
         "1, DATE '2024-01-05', 98501, 2024, 1, 2), (98832, 2, 2, DATE '2024-01-05', 98501, 2024, 1, 2)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, cant, pu) VALUES (988311, 98831, 98524, 1, 5), "
         "(988321, 98832, 98524, 1, 5)");
    NotaSalvata(98910, 58, tipnc::Termen, 0, 1);
    // discount invoices of the note: linked by line on the two output types, an input of type 1 and one of type 2
    Exec("INSERT INTO notecreditfact (codncfact, codncredit, coddoc, coddoc1, tipdoc, valdoc) VALUES "
         "(98911, 98910, 0, 988211, 19, 3), (98912, 98910, 0, 988221, 20, 3), (98913, 98910, 0, 988311, 1, 3), "
         "(98914, 98910, 0, 988321, 2, 3), (98915, 98910, 98823, NULL, 19, 3)");
    struct Caz
    {
        const char *ce;
        int64_t cod;
        int32_t tip;
        bool emis;
    };
    for (const Caz &c : {Caz{"an output of type 19 by its line", 98821, 19, true},
                         Caz{"an output of another type by its line", 98822, 20, false},
                         Caz{"an input of type 1 by its line", 98831, 1, true},
                         Caz{"an input of another type by its line", 98832, 2, false},
                         Caz{"an output by the document", 98823, 19, true}})
    {
        SCOPED_TRACE(c.ce);
        EXPECT_EQ(DiscNotaCredit(c.cod, c.tip), c.emis);
    }
    // credited on notes: two notes give two lines, a penalty line never counts
    Iesire(98841, 19, 988411);
    // This document is named by a penalty line alone, so asking about it must give false and leave
    // the caller's text as it was.
    Iesire(98842, 19, 988421);
    NotaSalvata(98920, 58, tipnc::Termen, 988411, 4);
    NotaSalvata(98921, 58, tipnc::Cantitate, 988411, 2);
    NotaSalvata(98922, 58, tipnc::Penalitate, 988421, 2);
    String info = "neschimbat";
    // The text is built of one entry per note, number and period, each preceded by a carriage
    // return, with one more at the end. It is written only when something was found, which is why
    // the variable is refilled with a marker before the second call.
    EXPECT_TRUE(CheckDocInNCredit(98841, 19, info));
    EXPECT_EQ(info, "\r98920/01.01.2024-31.01.2024\r98921/01.01.2024-31.01.2024\r") << "the server's own date text";
    info = "neschimbat";
    EXPECT_FALSE(CheckDocInNCredit(98842, 19, info));
    EXPECT_EQ(info, "neschimbat");
    // a volume line counts by document or by line as its note is shaped: contract target per line or not, or no
    // contract and volume per article or not; a line of the document's own type only
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datastart, datastop, partener, tiptargetv) VALUES (97690, "
         "27, 90, DATE '2024-01-01', DATE '2024-06-30', 98500, 1), (97691, 27, 91, DATE '2024-01-01', DATE "
         "'2024-06-30', 98500, 2)");
    struct Volum
    {
        const char *ce;
        int tipIesire;
        int64_t contract;
        int pearticole;
        bool peLinie;
        bool gasit;
    };
    // Advanced before use, so the first document is 97602. The document's own line is cod * 10 + 1
    // and the note's line is cod * 10, so the ids stay apart.
    int64_t cod = 97600;
    for (const Volum &v : {Volum{"contract target per document, by document", 19, 97690, 0, false, true},
                           Volum{"contract target per document, by line", 19, 97690, 0, true, false},
                           Volum{"contract target per line, by line", 19, 97691, 0, true, true},
                           Volum{"contract target per line, by document", 19, 97691, 0, false, false},
                           Volum{"no contract, per document, by document", 19, 0, 0, false, true},
                           Volum{"no contract, per article, by document", 19, 0, 1, false, false},
                           Volum{"no contract, per article, by line", 19, 0, 1, true, true},
                           Volum{"no contract, per document, by line", 19, 0, 0, true, false},
                           Volum{"a document of another type, by document", 20, 0, 0, false, false}})
    {
        SCOPED_TRACE(v.ce);
        cod += 2;
        Iesire(cod, v.tipIesire, cod * 10 + 1);
        // The same column holds either a document id or a line id. Nothing in the stored line
        // tells which; the note's contract or its article flag decides, so a mismatch is not
        // found.
        NotaSalvata(cod, 58, tipnc::Volum, v.peLinie ? cod * 10 + 1 : cod, 4);
        // The shape is set after the insert because the helper does not take it; contract 0 stands
        // for no contract.
        Exec("UPDATE notecredit SET codcontract = " + IntToStr(v.contract) +
             ", volumpearticole = " + IntToStr(v.pearticole) + " WHERE codncredit = " + IntToStr(cod));
        // Asked as type 19 for each case, while the last document is stored with type 20, so it is
        // not found although the note names its id.
        EXPECT_EQ(CheckDocInNCredit(cod, 19, info), v.gasit);
    }
    // the posting switch: only the integer 1
    for (const auto &[v, on] : {std::pair<const char *, bool>{"1", true}, {"true", false}, {"2", false}})
    {
        SCOPED_TRACE(v);
        Seteaza(85111, "ContaNCreditC", v);
        EXPECT_EQ(ContabilizareNoteCredit(58), on);
        EXPECT_FALSE(ContabilizareNoteCredit(59));
    }
}

// Each seeded note meets one reason to refuse, or a near miss of it: 98930 is taken over, 98932 is
// invoiced, 98934 is posted in another month, 98935 has an invoice but is a supplier's, and 98937
// is taken over but is not a correction.
TEST_F(CreditNotes, ANoteInUseIsNotDeleted)
{
    Iesire(98851, 19, 988511);
    NotaSalvata(98930, 58, tipnc::Termen, 988511, 5, 2);
    NotaSalvata(98931, 58, tipnc::Termen, 988511, 5, 0);
    Exec("INSERT INTO notecredit1 (codncredit1, codncredit, tip, valoare, codncredit1orig) VALUES (989311, 98931, 1, "
         "1, 989300)");
    NotaSalvata(98932, 58, tipnc::Termen, 988511, 5);
    Exec("INSERT INTO notecreditfact (codncfact, codncredit, coddoc, tipdoc, valdoc) VALUES (98933, 98932, "
         "98851, 19, 5)");
    NotaSalvata(98934, 58, tipnc::Termen, 988511, 5);
    // December 2023 is outside the working month, and the note's 5 has not been invoiced, so both
    // conditions of the third refusal hold.
    Exec("UPDATE notecredit SET an = 2023, luna = 12 WHERE codncredit = 98934");
    NotaSalvata(98935, 59, tipnc::Termen, 988511, 5);
    Exec("INSERT INTO notecreditfact (codncfact, codncredit, coddoc, tipdoc, valdoc) VALUES (98936, 98935, "
         "98851, 19, 5)");
    // a plain note whose line another note took: only a correction is held by that
    NotaSalvata(98937, 58, tipnc::Termen, 988511, 5, 0);
    Exec("INSERT INTO notecredit1 (codncredit1, codncredit, tip, valoare, codncredit1orig) VALUES (989381, 98931, 1, "
         "1, 989370)");
    // Without this switch note 98934 would not count as posted, and its refusal would not come.
    Seteaza(85111, "ContaNCreditC", "1");
    struct Caz
    {
        const char *ce;
        int64_t cod;
        int32_t tip;
        String mesaj;
    };
    for (const Caz &c :
         {Caz{"an increase/decrease note another took", 98930, 58, "Nota de credit preluata ## Stergere anulata !"},
          Caz{"a note with a discount invoice", 98932, 58,
              "Exista facturi de discount emise din aceasta nota ## Stergere anulata !"},
          Caz{"a posted note of another month with differences", 98934, 58,
              "Contabilizare note credit !## Stergere imposibila !"},
          Caz{"a supplier note is never checked", 98935, 59, ""},
          Caz{"a plain note another took", 98937, 58, ""}})
    {
        SCOPED_TRACE(c.ce);
        Deschide(c.tip);
        ASSERT_TRUE(list->Go(c.cod));
        mesaje.clear();
        bool refuzat = false;
        try
        {
            // The handler is called by itself instead of a real delete, so the notes stay in the
            // table and each case only learns whether it aborts and what it says.
            m->NoteCreditBeforeNetDelete(m->NoteCredit);
        }
        catch (const EAbort &)
        {
            refuzat = true;
        }
        EXPECT_EQ(refuzat, !c.mesaj.isEmpty());
        EXPECT_EQ(mesaje.empty() ? String() : mesaje.back(), c.mesaj);
    }
}

// Runs the text of the two browse views as plain queries. The note values have six decimals, so
// that rounding for clients and its absence for suppliers can be seen.
TEST_F(CreditNotes, TheBrowseViewsListEachNoteWithWhatItCreditedAndWhatWasInvoiced)
{
    Iesire(98861, 19, 988611);
    Iesire(98862, 19, 988621);
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datastart, datastop, partener) VALUES (98870, 27, 70, "
         "DATE '2024-01-01', DATE '2024-06-30', 98500), (98871, 27, 71, DATE '2024-02-01', DATE '2024-03-31', 98500)");
    Exec("INSERT INTO contract2 (codcontract2, codcontract, data, datastop) VALUES (98872, 98870, DATE '2024-01-01', "
         "DATE '2024-01-31')");
    // Saves a note and then gives it its subunit, partner and contract; the last argument is a
    // piece of the SET clause, so one note can carry both an annex and a contract.
    auto nota = [this](int64_t cod, int tip, int sub, int corectie, double valoare, const char *contract)
    {
        NotaSalvata(cod, tip, tipnc::Termen, 0, valoare, corectie);
        Exec("UPDATE notecredit SET subunitatea = " + IntToStr(sub) + ", codpart = " + (tip == 58 ? "98500" : "98501") +
             ", " + contract + " WHERE codncredit = " + IntToStr(cod));
    };
    // The annex 98872 belongs to contract 98870, number 70, while the note also names contract
    // 98871, number 71. The view must show number 70.
    nota(98880, 58, 2, 0, 10.123456, "codcontract2 = 98872, codcontract = 98871");
    nota(98881, 58, 2, 1, 3, "codcontract = 98871");
    nota(98882, 58, 3, 0, 1, "codcontract = NULL");
    nota(98883, 59, 2, 0, 5.123456, "codcontract = NULL");
    // the client note's invoices: one by the document, one by a line of another document
    Exec("INSERT INTO notecreditfact (codncfact, codncredit, coddoc, coddoc1, tipdoc, valdoc, valt) VALUES "
         "(98884, 98880, 98861, NULL, 19, 4, 4), (98885, 98880, 0, 988621, 19, 2, 2), "
         "(98886, 98883, 98861, NULL, 19, 7, 0)");
    // Captured by reference, so changing the variable later moves the session to another subunit
    // without a new hook.
    int64_t sub = 2;
    m->SubunitateSesiune = [&sub]() { return sub; };
    // Returns for each note the contract, what is left, the value, the invoices and the kind. Ten
    // significant digits are enough to print 5.123456 whole while hiding noise in the last bits of
    // a double.
    auto randuri = [this](int32_t tip)
    {
        Deschide(tip);
        TQlvDBDataViewInfo *v = tip == 58 ? m->ViewMareC : m->ViewMareF;
        // The view completes its SQL in this event, so it is fired by hand before the text is
        // read. The filter placeholder is then taken out, since it is not valid SQL.
        v->OnCustomizeSqlText(v);
        const String sql = v->SQL()->Text().replace("<where_filter>", "");
        auto q = qlvtools::OpenSql("SELECT CODNCREDIT, CONTRACT, DIFERENTE, VALOARE, COALESCE(FACTURI, '-'), "
                                   "CORECTIESTRING FROM (" +
                                   sql + ") X ORDER BY CODNCREDIT");
        std::map<int64_t, std::vector<String>> r;
        for (; !q->Eof(); q->Next())
            r[q->Fields(0)->AsLargeInt()] = {
                q->Fields(1)->AsString(), QString::number(q->Fields(2)->AsFloat(), 'g', 10),
                QString::number(q->Fields(3)->AsFloat(), 'g', 10), q->Fields(4)->AsString(), q->Fields(5)->AsString()};
        return r;
    };
    auto c = randuri(58);
    ASSERT_EQ(c.size(), 2u) << "the notes of the session's subunit only";
    EXPECT_EQ(c[98880][0], "70/01.01.2024-30.06.2024") << "the annex's contract wins";
    // 10.12 - 4 - 2 = 4.12: the invoice linked by its document and the one linked through a line
    // both count.
    EXPECT_EQ(c[98880][1], "4.12") << "what is left after both invoices";
    EXPECT_EQ(c[98880][2], "10.12") << "a client's note rounded";
    EXPECT_TRUE(c[98880][3].contains("FA98861/10.01.2024")) << c[98880][3].toStdString();
    EXPECT_TRUE(c[98880][3].contains("FA98862/10.01.2024")) << "listed through its line's document";
    EXPECT_EQ(c[98880][4], "Nota credit");
    EXPECT_EQ(c[98881][1], "0") << "a correction shows no differences";
    EXPECT_EQ(c[98881][0], "71/01.02.2024-31.03.2024");
    EXPECT_EQ(c[98881][4], "Corectie");
    auto f = randuri(59);
    ASSERT_EQ(f.size(), 1u);
    EXPECT_EQ(f[98883][2], "5.123456") << "a supplier's note unrounded";
    EXPECT_EQ(f[98883][3], "-") << "an invoice of total 0 is not listed";
    // The linked invoice has a document value of 7 but a total of 0, so it takes nothing off: the
    // whole value is left, rounded to 5.12.
    EXPECT_EQ(f[98883][1], "5.12");
    // a head-office session lists the notes of every subunit it is given
    sub = 1;
    // The table names the subunits the session may see. With 2 and 3 in it, the three client notes
    // are listed; without 3, note 98882 drops out.
    Exec("DELETE FROM tmp_subunitdedicate");
    Exec("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2), (3)");
    EXPECT_EQ(randuri(58).size(), 3u);
    Exec("DELETE FROM tmp_subunitdedicate WHERE codsubunit = 3");
    EXPECT_EQ(randuri(58).size(), 2u);
}

// Code 7 stands for one document with two discounts, code 0 for lines typed by hand. Document 7
// counts once for 100 and each hand-typed line for 30, which gives 160, while the discounts are
// added line by line: 60 + 40 + 2 + 3 = 105.
TEST_F(CreditNotes, ProvisionTotalsCountADocumentOnceAndACriterionSpreadsByDate)
{
    Deschide(58);
    m->NoteCredit->NetAppend();
    TDataSet *z = m->NoteCreditZ;
    auto linie = [z](int64_t doc, double valDoc, double discount, double creditat, const char *criteriu, double proc,
                     TDateTime data)
    {
        z->Append();
        z->FieldByName("CodObligStins")->SetAsLargeInt(doc);
        z->FieldByName("CodDoc")->SetAsLargeInt(doc);
        z->FieldByName("ValDoc")->SetAsFloat(valDoc);
        z->FieldByName("ValLei")->SetAsFloat(valDoc);
        z->FieldByName("Discount")->SetAsFloat(discount);
        z->FieldByName("Creditat")->SetAsFloat(creditat);
        z->FieldByName("DenCriteriu")->SetAsString(criteriu);
        z->FieldByName("ProcTVA")->SetAsFloat(proc);
        z->FieldByName("DataDoc")->SetAsDateTime(data);
        z->FieldByName("Valoare")->SetAsFloat(0);
        z->FieldByName("ValoareOld")->SetAsFloat(0);
        z->Post();
    };
    // the later document first: the spreading goes by date
    linie(7, 100, 60, 10, "Raft", 19, EncodeDate(2024, 1, 20));
    linie(7, 100, 40, 10, "Raft", 19, EncodeDate(2024, 1, 5));
    linie(0, 30, 2, 0, "Altul", 19, EncodeDate(2024, 1, 1));
    linie(0, 30, 3, 0, "Altul", 19, EncodeDate(2024, 1, 2));
    // The totals call takes field positions, in pairs of a page column and a header total. These
    // come from the page and the next helper's from the header, so the two must not be exchanged.
    auto idx = [z](const char *c) { return int(z->FieldByName(c)->Index()); };
    auto hdr = [this](const char *c) { return int(m->NoteCredit->FieldByName(c)->Index()); };
    m->SetTotaluri(m->NoteCreditZ, idx("ValDoc"), hdr("TotalZ"), idx("ValLei"), hdr("TotalLeiZ"), idx("Discount"),
                   hdr("TotalDiscZ"));
    EXPECT_EQ(m->NoteCredit->FieldByName("TotalZ")->AsFloat(), 160) << "document 7 once, both hand-typed lines";
    EXPECT_EQ(m->NoteCredit->FieldByName("TotalDiscZ")->AsFloat(), 105) << "every discount";
    // caps 30 (5 January) and 50 (20 January)
    auto valori = [z]()
    {
        std::vector<double> v;
        for (z->First(); !z->Eof(); z->Next())
            if (z->FieldByName("DenCriteriu")->AsString() == "Raft")
                v.push_back(z->FieldByName("Valoare")->AsFloat());
        return v;
    };
    struct Caz
    {
        double valoare, proc;
        std::vector<double> linii; // in table order: 20 January, then 5 January
    };
    // The oldest line is filled first, up to its cap, and the last one takes the rest even above
    // its cap: 100 gives 30 to 5 January and 70 to 20 January. For -10 the older line still gets
    // 30 and the newer one -40. The last case asks for rate 19.5 and still reaches the lines at
    // 19, which the case before it had left at 0.
    for (const Caz &c : {Caz{100, 19, {70, 30}}, Caz{20, 19, {0, 20}}, Caz{-10, 19, {-40, 30}}, Caz{0, 19, {0, 0}},
                         Caz{20, 19.5, {0, 20}}})
    {
        SCOPED_TRACE(c.valoare);
        m->RepartizeazaPeCriteriu("Raft", c.valoare, c.proc);
        EXPECT_EQ(valori(), c.linii);
    }
    // the criterion row takes the sum of its lines
    m->NoteCreditZC->Append();
    m->NoteCreditZC->FieldByName("DenCriteriu")->SetAsString("Raft");
    m->NoteCreditZC->FieldByName("ProcTVA")->SetAsFloat(19);
    m->NoteCreditZC->Post();
    // Spreading fills the lines and the next call carries their sum, 70 + 30, to the criterion
    // row, so the two are called in this order.
    m->RepartizeazaPeCriteriu("Raft", 100, 19);
    m->CentralizeazaPeCriteriu("Raft", 19);
    EXPECT_EQ(m->NoteCreditZC->FieldByName("Valoare")->AsFloat(), 100);
    Renunta();
}

// The starting row has 15 left. Attaching an invoice moves its discount from what is left to what
// is invoiced, and a negative document code moves it back.
TEST_F(CreditNotes, ADiscountInvoiceMovesItsLinesBetweenDifferencesAndInvoiced)
{
    Seteaza(98601, "ArtDiscAcVol", "98523");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98503, 98503, 1, 2024, 1)");
    // an invoice with a volume discount line on article A, and one without discount lines
    Iesire(98890, 19, 988901, 98523);
    // Sets the line to 10 net and names object 98524 as the one the discount belongs to; that
    // object finds the row prepared below.
    Exec("UPDATE iesiri1 SET pretorig = 10, pu = 10, cant = 1, tva = 1.9, codobiectorig = 98524 WHERE codies1 = "
         "988901");
    Iesire(98891, 19, 988911);
    Iesire(98892, 21, 988921, 98523);
    Exec("UPDATE iesiri1 SET pretorig = 11.9, pu = 11.9, cant = 1, tva = 1.9, codobiectorig = 98524 WHERE codies1 = "
         "988921");
    Deschide(58);
    m->NoteCredit->NetAppend();
    TDataSet *c = m->Centralizare;
    c->Append();
    c->FieldByName("CodObiect")->SetAsLargeInt(98523);
    c->FieldByName("CodObiectAsoc")->SetAsLargeInt(98524);
    c->FieldByName("ProcTVA")->SetAsFloat(19);
    c->FieldByName("Facturat")->SetAsFloat(0);
    c->FieldByName("Diferente")->SetAsFloat(15);
    c->Post();
    auto rand = [c]()
    {
        c->First();
        return std::make_pair(c->FieldByName("Facturat")->AsFloat(), c->FieldByName("Diferente")->AsFloat());
    };
    m->UpdateDiferente(98890, 19, 1, 0);
    EXPECT_EQ(rand(), std::make_pair(10.0, 5.0));
    EXPECT_EQ(m->NoteCredit->FieldByName("TotalFact")->AsFloat(), 10);
    m->UpdateDiferente(-98890, 19, 1, 0);
    EXPECT_EQ(rand(), std::make_pair(0.0, 15.0)) << "detached: as before";
    // The third argument is the share of the invoice that counts: half of 10 moves 5 and leaves
    // 10.
    m->UpdateDiferente(98890, 19, 0.5, 0);
    EXPECT_EQ(rand(), std::make_pair(5.0, 10.0)) << "half the invoice counts";
    m->UpdateDiferente(98891, 19, 1, 0);
    EXPECT_EQ(rand(), std::make_pair(0.0, 15.0)) << "an invoice without discount lines gives everything back";
    m->UpdateDiferente(98892, 21, 1, 0);
    // The expected net takes 19 percent of 11.9, which is 2.261, and leaves 9.639. It does not use
    // the VAT of 1.9 stored on the line, which would leave 10.
    EXPECT_NEAR(rand().first, 11.9 - 11.9 * 19 / 100, 1e-9) << "a type-21 line net of its article's VAT";
    // a line whose row is missing opens one, which detaching takes away again
    c->First();
    c->Delete();
    // The matching row was just deleted, so a new one is made with 10 invoiced and -10 left.
    // Detaching brings both to 0, and the row then goes.
    m->UpdateDiferente(98890, 19, 1, 0);
    ASSERT_EQ(c->RecordCount(), 1);
    EXPECT_EQ(rand(), std::make_pair(10.0, -10.0));
    EXPECT_EQ(c->FieldByName("Denumire")->AsString(), "Disc volum");
    m->UpdateDiferente(-98890, 19, 1, 0);
    EXPECT_EQ(c->RecordCount(), 0);
    Renunta();
}

// One note is followed through its whole life: lines, an attached discount invoice, saving with
// posting, the listing, reopening in a new instance, and the month's rebuild of the journal. The
// credited total of 18.59 has to come out of both the save and the rebuild.
TEST_F(CreditNotes, APostedNoteIsReopenedRebuiltListedAndKeepsItsInvoice)
{
    // the chart's accounts of the notes: the discount account; the clients' credit-note account, 418, is the
    // shared chart's
    Exec("INSERT INTO ncont (codcont, simbol, denumire, tipcont) VALUES (6588, '6588', 'Cont 6588', 0)");
    Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (6588, 6588, 2024, 1)");
    ContabilPartener(98500);
    // the accountant gives the partner type its credit-note accounts; the month's copy is made again from it
    Exec("UPDATE iopart1 SET contncrc = 418, contncrf = 418 WHERE codiopart = 301");
    // The session works from a monthly copy of the partner settings, so the copy is made after the
    // update; the check below it stops the test if the accounts did not arrive.
    CopiiLuna();
    ASSERT_EQ(Val("SELECT count(*) FROM tmp_iopart_cfgluna WHERE codiopart = 301 AND contncrc = 418"), "1");
    Seteaza(98602, "ClasaChelt", "6");
    Seteaza(98603, "ClasaVenit", "7");
    Seteaza(85111, "ContaNCreditC", "1");
    Seteaza(98601, "ArtDiscAcVol", "98523");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98503, 98503, 1, 2024, 1)");
    Iesire(98895, 19, 988951);
    Iesire(98896, 19, 988961);
    // the discount invoice: a volume discount line of 4
    Iesire(98897, 19, 988971, 98523);
    // A net discount of 4, with VAT 0.76, granted on object 98525, the one credited on the volume
    // page below.
    Exec("UPDATE iesiri1 SET pretorig = 4, pu = 4, cant = 1, tva = 0.76, codobiectorig = 98525 WHERE codies1 = 988971");
    TDataSet *h = Noua(58);
    h->FieldByName("CODCONTT")->SetAsLargeInt(6588);
    h->FieldByName("CODCONTV")->SetAsLargeInt(6588);
    Linie(m->NoteCreditT, 988951, 98524, 19, 12.34, 0, 1);
    Linie(m->NoteCreditV, 98896, 98525, 19, 7.5, 1.25);
    m->ActualizeazaDiferente(m->KArtDiscAcTer, m->NoteCreditT, 11);
    m->ActualizeazaDiferente(m->KArtDiscAcVol, m->NoteCreditV, 21);
    // The flag is raised while the invoice row and its differences are put in by hand, and lowered
    // again before the note is saved.
    m->SkipChanges = true;
    m->NoteCreditFact->Append();
    m->NoteCreditFact->FieldByName("CodDoc")->SetAsLargeInt(98897);
    m->NoteCreditFact->FieldByName("TipDoc")->SetAsLargeInt(19);
    m->NoteCreditFact->FieldByName("ValDoc")->SetAsFloat(4.76);
    m->NoteCreditFact->FieldByName("ValT")->SetAsFloat(4.76);
    m->NoteCreditFact->Post();
    // The invoice row holds 4.76 with VAT, but the differences take the net 4 from the invoice's
    // own line.
    m->UpdateDiferente(98897, 19, 1, 0);
    m->SkipChanges = false;
    EXPECT_EQ(m->NoteCredit->FieldByName("TotalDif")->AsFloat(), 14.59) << "12.34 + 6.25 - 4";
    ASSERT_EQ(Salveaza(), "");
    const String cod = h->FieldByName("CODNCREDIT")->AsString();
    // the journal the save posted is what the credited lines grant beyond what they had, to the cent
    const String credit = Citit("SELECT SUM(valoare - valoareold)::numeric(15,2)::text FROM notecredit1 WHERE "
                                "codncredit = " +
                                cod);
    EXPECT_EQ(credit, "18.59");
    EXPECT_EQ(Citit("SELECT SUM(abs(valoare))::numeric(15,2)::text FROM jurnal WHERE tipdoc = 58 AND coddoc = " + cod),
              credit);
    const std::string salvat = Jurnal(58, std::stoll(cod.toStdString()));
    EXPECT_FALSE(salvat.empty());
    // the listing of notes with differences
    EXPECT_EQ(Citit("SELECT diferente::text FROM v_lista_notecredit_cu_dif WHERE codncredit = " + cod),
              Citit("SELECT SUM(diferente)::text FROM centralizarenc WHERE codncredit = " + cod));
    // the discount invoice is the note's: the outputs refuse to delete it
    EXPECT_TRUE(DiscNotaCredit(98897, 19));
    // a new session opens it as it was
    TQlvDBModule::ReleaseModule(NoteCreditDB);
    TQlvDBModule::AllocModule(NoteCreditDB, NotaClass, a);
    m = NoteCreditDB;
    Deschide(58);
    ASSERT_TRUE(list->Go(cod.toLongLong()));
    m->NoteCredit->Close();
    m->NoteCredit->Open();
    EXPECT_EQ(m->NoteCreditT->RecordCount(), 1);
    EXPECT_EQ(m->NoteCreditV->RecordCount(), 1);
    EXPECT_EQ(m->NoteCreditFact->RecordCount(), 1);
    EXPECT_EQ(m->NoteCredit->FieldByName("TotalDif")->AsFloat(), 14.59);
    // the month's rebuild posts it again from its credited lines, as the save did
    for (const char *t : {"tmp_jurnal", "tmp_jurnal1", "tmp_rulaj"})
        Exec(String("DELETE FROM ") + t);
    KConst->QuietMode = true;
    KConst->SetNPartArray("*");
    // the rebuild driver opens the progress window before the rebuild
    InitProgress(nullptr, nullptr, nullptr, "Refacere", false);
    {
        // Lives in a block of its own, so that it is destroyed before the progress window is
        // closed. The error table is set up before the rebuild, which must leave it empty.
        TRefacereJurnal r(trjAll);
        r.InitErrJurn();
        r.RefacereNoteCredit();
        EXPECT_EQ(r.JurnErr->RecordCount(), 0);
    }
    CloseProgress();
    EXPECT_EQ(Val("SELECT SUM(abs(valoare))::numeric(15,2)::text FROM tmp_jurnal WHERE coddoc = " + cod), credit);
}

// In January the client took 2 + 2.98 = 4.98 of object 98524 and 10 of object 98525. The quantity
// divided by the threshold is rounded to the nearest whole number, 2.49 to 2 and 2.5 to 3, and
// multiplied by the gift's quantity.
TEST_F(CreditNotes, GiftsAreEarnedByWholeThresholdsOfThePeriodsQuantities)
{
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datastart, datastop, partener) VALUES (98710, 27, 71, "
         "DATE '2024-01-01', DATE '2024-12-31', 98500)");
    // the gift conditions: object, unit, threshold, second object and threshold, gift and its quantity
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, umsec, limitacadou, codobiectsec, "
         "limitacadousec, codcadou, cantcadou) VALUES "
         "(987101, 98710, 98524, 1, 2, NULL, NULL, 98521, 3), " // 4.98 / 2 = 2.49: twice
         "(987102, 98710, 98524, 1, 1, 98525, 4, 98522, 5), "   // min(4.98, 10 / 4 = 2.5): three times
         "(987103, 98710, 98524, 1, 0, NULL, NULL, 98523, 7), " // no threshold: nothing
         "(987104, 98710, 98524, 1, 2, 98525, 0, 98525, 1)");   // a second threshold of 0: the first alone
    // Takes the date and the cancelled mark, so that documents on the edges of the period, beyond
    // it or cancelled can be tried. The two lines with 100 would change each result if they
    // counted.
    auto iesire = [this](int64_t cod, const char *data, int anulat, int64_t obiect, double cant)
    {
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, an, luna, subunitatea, anulat, operat) "
             "VALUES (" +
             IntToStr(cod) + ", 19, " + IntToStr(cod) + ", DATE '" + data + "', 98500, 2024, 1, 2, " +
             IntToStr(anulat) + ", 1)");
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant) VALUES (" + IntToStr(cod * 10) + ", " +
             IntToStr(cod) + ", " + IntToStr(obiect) + ", " + QString::number(cant) + ")");
    };
    iesire(98711, "2024-01-01", 0, 98524, 2);    // the first day counts
    iesire(98712, "2024-01-31", 0, 98524, 2.98); // so does the last
    iesire(98713, "2024-01-15", 1, 98524, 100);  // cancelled
    iesire(98714, "2024-02-01", 0, 98524, 100);  // after the period
    iesire(98715, "2024-01-10", 0, 98525, 10);
    TDataSet *h = Noua(58);
    // Called before the contract is set, since the gift conditions come from the contract.
    m->GenerareCadouri();
    EXPECT_EQ(m->NCCadouri->RecordCount(), 0) << "a note without contract earns nothing";
    h->FieldByName("CODCONTRACT")->SetAsLargeInt(98710);
    auto cadouri = [this]()
    {
        std::map<int64_t, double> r;
        for (m->NCCadouri->First(); !m->NCCadouri->Eof(); m->NCCadouri->Next())
            r[m->NCCadouri->FieldByName("CodObiect")->AsLargeInt()] = m->NCCadouri->FieldByName("Cant")->AsFloat();
        return r;
    };
    // Two times 3 is 6, three times 5 is 15, and two times 1 is 2. The condition with threshold 0
    // divides by nothing and still gets a row, with quantity 0.
    const std::map<int64_t, double> asteptat = {{98521, 6}, {98522, 15}, {98523, 0}, {98525, 2}};
    m->GenerareCadouri();
    EXPECT_EQ(cadouri(), asteptat);
    // Run twice without clearing anything, to show that the rows are replaced and not added to.
    m->GenerareCadouri();
    EXPECT_EQ(cadouri(), asteptat) << "a second run gives the same rows";
    m->NCCadouri->First();
    EXPECT_EQ(m->NCCadouri->FieldByName("DenumireAsoc")->AsString(), "Marfa A");
    Renunta();
}

// The note's period ends on 31 January. An obligation is listed when it was due before that day
// and is not fully paid, and the penalty is its percentage of the unpaid rest, not multiplied by
// the days.
TEST_F(CreditNotes, PenaltiesAreOneLinePerOverdueObligationWithItsSettlementsSummed)
{
    // the client's invoices, each with its obligation: due date, value, penalty percentage
    struct Oblig
    {
        int64_t cod;
        const char *termen;
        double valoare, majorari;
    };
    for (const Oblig &o : {Oblig{98721, "2024-01-31", 100, 10}, Oblig{98722, "2024-01-30", 100, 10},
                           Oblig{98723, "2024-01-20", 200, 5}, Oblig{98724, "2024-01-10", 40, 5}})
    {
        Iesire(o.cod, 19, o.cod * 10);
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, subunitatea, semnificatie, curs) VALUES (" +
             IntToStr(o.cod) + ", 19, " + IntToStr(o.cod) + ", 0, 2, 200, 1)");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, termen, majorari, codpart, icont, semnificatie) "
             "VALUES (" +
             IntToStr(o.cod) + ", " + IntToStr(o.cod) + ", " + QString::number(o.valoare) + ", DATE '" + o.termen +
             "', " + QString::number(o.majorari) + ", 98500, 4111, 200)");
    }
    // a compensation settles 98723 twice (30 and 20) and 98724 wholly
    Exec("INSERT INTO compens (codcompens, nrdoc, datadoc, subunitatea, an, luna, operat) VALUES (98730, 1, DATE "
         "'2024-01-25', 2, 2024, 1, 1)");
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, subunitatea, semnificatie, curs) VALUES (98730, 28, "
         "98730, 0, 2, 300, 1)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, codpart, semnificatie) VALUES (98731, 98730, 30, "
         "98500, 300), (98732, 98730, 20, 98500, 300), (98733, 98730, 40, 98500, 300)");
    // Each row ties a settled obligation to the one settling it. Two rows name 98723, so listing
    // per settlement would give that invoice twice.
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (98741, 98723, 98731, 30), "
         "(98742, 98723, 98732, 20), (98743, 98724, 98733, 40)");
    TDataSet *h = Noua(58);
    m->GenerarePenalitati();
    TDataSet *p = m->NoteCreditP;
    std::map<int64_t, std::vector<double>> linii;
    for (p->First(); !p->Eof(); p->Next())
    {
        // Tested before the map is filled, because a second line for the same obligation would
        // silently overwrite the first.
        EXPECT_EQ(linii.count(p->FieldByName("CodObligStins")->AsLargeInt()), 0u) << "one line per obligation";
        linii[p->FieldByName("CodObligStins")->AsLargeInt()] = {
            p->FieldByName("ZilePlata")->AsFloat(), p->FieldByName("Discount")->AsFloat(),
            p->FieldByName("ValPlata")->AsFloat(), p->FieldByName("ValDoc")->AsFloat()};
    }
    // The days count both ends: from 20 to 31 January is 12 and from 30 to 31 January is 2. For
    // 98723, 200 - 50 = 150 at 5 percent is 7.50.
    const std::map<int64_t, std::vector<double>> asteptat = {
        {98722, {2, 10, 0, 100}},   // due the day before the period's end
        {98723, {12, 7.5, 50, 200}} // the unpaid rest of 150 at 5 %
    };
    EXPECT_EQ(linii, asteptat) << "due on the last day: not late; paid in full: not listed";
    // The total adds the document values, 100 + 200, and neither the penalties nor the unpaid
    // rests.
    EXPECT_EQ(h->FieldByName("TotalP")->AsFloat(), 300);
    // a penalty already on another note keeps the document off when the firm asks for one note per document
    NotaSalvata(98750, 58, tipnc::Penalitate, 98722, 3);
    Seteaza(85114, "NoteCreditMultiple", "2");
    // Generating again replaces the list. With the rule set to 2, invoice 98722 is left to the
    // note that already penalises it.
    m->GenerarePenalitati();
    EXPECT_EQ(p->RecordCount(), 1);
    p->First();
    EXPECT_EQ(p->FieldByName("CodObligStins")->AsLargeInt(), 98723);
    Renunta();
}

// Two sessions are played in one process, with a module on each connection. The global main
// connection says which session is at work, so it is switched before each one acts and is put back
// before the fixture tears down.
TEST_F(CreditNotes, TwoSessionsNeitherEditOneNoteTogetherNorShareANumber)
{
    NotaSalvata(98760, 58, tipnc::Termen, 0, 1);
    Seteaza(85109, "CarnetNoteCreditC", "1");
    Deschide(58);
    ASSERT_TRUE(list->Go(98760));
    m->NoteCredit->Close();
    m->NoteCredit->Open();
    m->NoteCredit->NetEdit();

    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    b->VS.g_UserID = 2;
    Qlv32_MainSQLConnection = b;
    auto mb = std::make_unique<TNoteCreditDB>(nullptr, b);
    // Copies the fixture's hook, so messages of both modules land in the same list.
    mb->Mesaj = m->Mesaj;
    mb->SubunitateDoc = []() -> int64_t { return 2; };
    BrowseList listB(b, "SELECT codncredit FROM notecredit ORDER BY codncredit", "PKG_NOTECREDIT");
    mb->NoteCredit->SetConnection(b);
    mb->NoteCredit->SetCurrentView(&listB);
    mb->NoteCredit->Open();
    ASSERT_TRUE(listB.Go(98760));
    // The first session holds the note in edit at this point. The second is refused when it tries
    // to edit, not when it saves.
    EXPECT_ANY_THROW(mb->NoteCredit->NetEdit()) << "the note another session edits";
    EXPECT_NE(mb->NoteCredit->State(), dsEdit);
    Qlv32_MainSQLConnection = a;
    m->NoteCredit->NetCancel();
    // both sessions start a note numbered from the book at once
    m->NoteCredit->NetAppend();
    Qlv32_MainSQLConnection = b;
    mb->NoteCredit->NetAppend();
    const String nrA = m->NoteCredit->FieldByName("NRDOC")->AsString(),
                 nrB = mb->NoteCredit->FieldByName("NRDOC")->AsString();
    EXPECT_FALSE(nrA.isEmpty());
    EXPECT_FALSE(nrB.isEmpty());
    EXPECT_NE(nrA, nrB);
    mb->NoteCredit->NetCancel();
    // The view lives on the stack and the module on the heap, so the view is detached and the
    // module destroyed before either the list or the connection goes away.
    mb->NoteCredit->SetCurrentView(nullptr);
    mb.reset();
    Qlv32_MainSQLConnection = a;
    m->NoteCredit->NetCancel();
    b->Close();
}

// The generator starts from the discount entries of the period's invoices and takes off what other
// notes have credited. In these lines CodDoc holds the id of the discount entry, not that of the
// invoice.
TEST_F(CreditNotes, ProvisionsComeFromOffInvoiceDiscountsLessWhatOtherNotesCredited)
{
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98504, 98504, 1, 2024, 1)");
    Exec("INSERT INTO nclasedisc (codclasedisc, den_clasedisc) VALUES (98780, 'Clasa A')");
    Exec("INSERT INTO criteriidisc (codcriteriu, dencriteriu, cumulat, clasa) VALUES (98781, 'Raft', 0, 98780)");
    Exec("INSERT INTO discount (coddiscount, codcriteriu) VALUES (98782, 98781)");
    // an invoice of two equal lines with a discount of 10 % on the whole document, and one with an article's
    // discount of 5 % and an amount of 7 on the same article
    auto iesire = [this](int64_t cod, std::vector<std::pair<int64_t, double>> linii)
    {
        double val = 0;
        for (const auto &l : linii)
            val += l.second;
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, an, luna, subunitatea, prefixdoc, operat, "
             "valdoc, tvadoc) VALUES (" +
             IntToStr(cod) + ", 19, " + IntToStr(cod) + ", DATE '2024-01-15', 98500, 2024, 1, 2, 'FA', 1, " +
             QString::number(val * 1.19) + ", " + QString::number(val * 0.19) + ")");
        int i = 0;
        for (const auto &[obiect, v] : linii)
        {
            ++i;
            Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu, pretorig, tva, indexlocal) VALUES (" +
                 IntToStr(cod * 10 + i) + ", " + IntToStr(cod) + ", " + IntToStr(obiect) + ", 1, " +
                 QString::number(v) + ", " + QString::number(v) + ", " + QString::number(v * 0.19) + ", " +
                 IntToStr(i) + ")");
        }
    };
    iesire(98790, {{98524, 100}, {98524, 100}});
    iesire(98791, {{98525, 100}});
    // The first entry has no object and applies to the whole invoice; the next two name the
    // article. The fourth has another off-invoice code, and its 50 percent must not appear.
    Exec("INSERT INTO iesdisc (codiesdisc, codies, coddiscount, offinvoice, procent, codobiect, valoare) VALUES "
         "(987901, 98790, 98782, 2, 10, NULL, NULL), (987911, 98791, 98782, 2, 5, 98525, NULL), "
         "(987912, 98791, 98782, 2, 0, 98525, 7), (987913, 98791, 98782, 3, 50, NULL, NULL)");
    // another note already credited 6 of the first entry
    NotaSalvata(98792, 58, tipnc::Provizion, 987901, 6);
    // The saving helper stores no VAT rate, so the rate is written afterwards.
    Exec("UPDATE notecredit1 SET proctva = 19 WHERE codncredit = 98792");
    // an open increase/decrease note recorded 4 on the article's entry, and a free line of 3
    NotaSalvata(98793, 58, tipnc::Provizion, 987911, 4, 2);
    Exec("UPDATE notecredit1 SET proctva = 19, tipdoc = 19 WHERE codncredit = 98793");
    Exec("INSERT INTO notecredit1 (codncredit1, codncredit, coddoc, tip, valoare) VALUES (987931, 98793, 0, 5, 3)");
    Exec("INSERT INTO notecreditz (codncredit1, codncredit, coddiscount, valoare) VALUES (987931, 98793, 98782, 3)");
    Exec("UPDATE notecredit SET codmoneda = 0 WHERE codncredit = 98793");
    TDataSet *h = Noua(58);
    m->GenerareProvizioane(0);
    std::map<int64_t, std::vector<double>> linii;
    TDataSet *z = m->NoteCreditZ;
    for (z->First(); !z->Eof(); z->Next())
        linii[z->FieldByName("CodDoc")->AsLargeInt()] = {
            z->FieldByName("Discount")->AsFloat(), z->FieldByName("Creditat")->AsFloat(),
            z->FieldByName("Valoare")->AsFloat(), z->FieldByName("ProcTVA")->AsFloat(),
            double(z->FieldByName("CodNCredit1Orig")->AsLargeInt())};
    // Entry 987901 is 10 percent of both equal lines, 20, less the 6 already credited. For 987911
    // the entry alone would give 5 percent of 100 = 5, but the increase/decrease note recorded 4,
    // and that value is taken with its line as the origin.
    const std::map<int64_t, std::vector<double>> asteptat = {
        {987901, {20, 6, 14, 19, 0}},    // both equal lines count, less what the other note credited
        {987911, {4, 0, 4, 19, 987930}}, // the increase/decrease note's value, its line kept as the origin
        {987912, {7, 0, 7, 19, 0}},      // an amount
        {0, {3, 0, 3, 24, 987931}},      // the free line, at rate 24 as stored without one
    };
    EXPECT_EQ(linii, asteptat) << "the supplier side's entry is not a client's provision";
    // 200 + 100, the net values of the two invoices, although the stored document totals are 238
    // and 119 and the second invoice has two entries.
    EXPECT_EQ(h->FieldByName("TotalZ")->AsFloat(), 300) << "each document once";
    // 14 + 4 + 7 + 3, so the 6 credited by the other note is already out of this total.
    EXPECT_EQ(h->FieldByName("TotalDiscZ")->AsFloat(), 28);
    std::map<double, double> criterii;
    for (m->NoteCreditZC->First(); !m->NoteCreditZC->Eof(); m->NoteCreditZC->Next())
    {
        EXPECT_EQ(m->NoteCreditZC->FieldByName("DenCriteriu")->AsString(), "Raft");
        criterii[m->NoteCreditZC->FieldByName("ProcTVA")->AsFloat()] =
            m->NoteCreditZC->FieldByName("Valoare")->AsFloat();
    }
    // One row per criterion and rate: 14 + 4 + 7 = 25 at 19 percent and the free line of 3 at 24
    // percent.
    EXPECT_EQ(criterii, (std::map<double, double>{{19, 25}, {24, 3}}));
    // one discount chosen: only its lines
    m->GenerareProvizioane(1);
    EXPECT_EQ(m->NoteCreditZ->RecordCount(), 0);
    Renunta();
}

// Each line has 2 pieces and a coefficient of 0.9, so a price of 50 gives 2 * 50 * 0.9 = 90 net
// and 100 gross. The contract decides whether custody invoices take part and which discount is
// granted.
TEST_F(CreditNotes, QuantityDiscountsFollowTheContractsBreaksOrAreLeftToTheUser)
{
    Seteaza(98601, "ArtDiscAcVol", "98523");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98504, 98504, 1, 2024, 1), "
         "(98503, 98503, 1, 2024, 1)");
    // February's invoices: the partner's, one of another partner held in the partner's custody, one of another
    auto factura = [this](int64_t cod, int64_t partener, int64_t custodie, std::vector<std::pair<int64_t, double>> l)
    {
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, partcustodie, an, luna, subunitatea, "
             "prefixdoc, operat) VALUES (" +
             IntToStr(cod) + ", 19, 12, DATE '2024-02-03', " + IntToStr(partener) + ", " + IntToStr(custodie) +
             ", 2024, 2, 2, 'FA', 1)");
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, subunitatea, semnificatie, curs) VALUES (" +
             IntToStr(cod) + ", 19, " + IntToStr(cod) + ", 0, 2, 200, 1)");
        int i = 0;
        for (const auto &[obiect, pret] : l)
        {
            ++i;
            Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu, pretorig, coefdiscmaj, tva) VALUES (" +
                 IntToStr(cod * 10 + i) + ", " + IntToStr(cod) + ", " + IntToStr(obiect) + ", 2, " +
                 QString::number(pret) + ", " + QString::number(pret) + ", 0.9, " + QString::number(pret * 2 * 0.19) +
                 ")");
        }
    };
    factura(98800, 98500, 0, {{98524, 50}, {98523, 5}, {98525, 0}});
    factura(98801, 98501, 98500, {{98524, 25}});
    factura(98802, 98501, 0, {{98524, 25}});
    TDataSet *h = Noua(58);
    // The new note starts with January, the working month, so the period is moved to February by
    // hand to reach these invoices.
    h->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2024, 2, 1));
    h->FieldByName("DATASTOP")->SetAsDateTime(EncodeDate(2024, 2, 29));
    auto linii = [this]()
    {
        std::map<int64_t, std::vector<double>> r;
        TDataSet *c = m->NoteCreditC;
        for (c->First(); !c->Eof(); c->Next())
            r[c->FieldByName("CodDoc")->AsLargeInt()] = {c->FieldByName("Val")->AsFloat(),
                                                         c->FieldByName("Discount")->AsFloat()};
        return r;
    };
    // Without a contract the user fills in the discounts, so a line worth 0 is listed too, with
    // nothing granted on either line.
    m->GenerareCant();
    EXPECT_EQ(linii(), (std::map<int64_t, std::vector<double>>{{988001, {90, 0}}, {988003, {0, 0}}}))
        << "without contract: the partner's own lines, the discount article left out, nothing granted";
    m->NoteCreditC->First();
    EXPECT_EQ(m->NoteCreditC->FieldByName("ObsNav")->AsString(), "FA12/03.02.2024");
    EXPECT_EQ(h->FieldByName("TotalC")->AsFloat(), 90);
    // the contract: its articles, a break of 10 % from 1 piece
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datastart, datastop, partener) VALUES (98805, 27, 85, "
         "DATE '2024-01-01', DATE '2024-12-31', 98500)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect) VALUES (988051, 98805, 98524), (988052, 98805, "
         "98525)");
    Exec("INSERT INTO contractc0 (codcontractc0, codcontract, cantmin, discount) VALUES (988053, 98805, 1, 10)");
    h->FieldByName("CODCONTRACT")->SetAsLargeInt(98805);
    m->GenerareCant();
    // 10 percent of 90 and of 45. The line worth 0 gets no discount and is left out, and the
    // invoice held in custody now counts.
    EXPECT_EQ(linii(), (std::map<int64_t, std::vector<double>>{{988001, {90, 9}}, {988011, {45, 4.5}}}))
        << "the custody partner's invoice counts; a line without discount is dropped";
    EXPECT_EQ(h->FieldByName("TotalC")->AsFloat(), 135);
    h->FieldByName("PretBrutC")->SetAsLargeInt(1);
    // With gross prices the coefficient of 0.9 is not applied: 100 and 50 instead of 90 and 45,
    // and the discounts follow.
    m->GenerareCant();
    EXPECT_EQ(linii(), (std::map<int64_t, std::vector<double>>{{988001, {100, 10}}, {988011, {50, 5}}}))
        << "gross prices";
    EXPECT_EQ(h->FieldByName("TotalC")->AsFloat(), 150);
    Renunta();
}

// Looks at two side effects of gathering lines into one row: how the remarks of a client's
// quantity lines are joined, and what a supplier's term line adds to a row that is new or already
// there.
TEST_F(CreditNotes, QuantityRowsGatherTheLinesHistoryAndSupplierTermRowsAddWhatIsCredited)
{
    Deschide(58);
    m->NoteCredit->NetAppend();
    TDataSet *q = m->NoteCreditC, *c = m->Centralizare;
    auto linie = [q](double valoare, const String &nav)
    {
        q->Append();
        q->FieldByName("CodObiect")->SetAsLargeInt(98524);
        q->FieldByName("ProcTVA")->SetAsFloat(19);
        q->FieldByName("Valoare")->SetAsFloat(valoare);
        q->FieldByName("ValoareOld")->SetAsFloat(0);
        q->FieldByName("ObsNav")->SetAsString(nav);
        q->Post();
    };
    // Two remarks of 300 and 301 characters are enough to pass the limit. The second differs in
    // its last letter, so it is not found in the gathered text and is appended.
    const String lung(300, QChar('x'));
    linie(1, "FA1/01.01.2024"); // opens the row, which takes no remark
    linie(1, "FA1/01.01.2024");
    linie(1, "FA1/01.01.2024"); // already there: unchanged
    linie(1, "");               // an empty text is never already there
    linie(1, lung);
    linie(1, lung + "y"); // the gathered text is cut at 450
    m->ActualizeazaDiferente(98523, q, 31);
    ASSERT_EQ(c->RecordCount(), 1);
    c->First();
    // The first line opens the row without a remark, the second adds the document, the third adds
    // nothing, and the empty one adds a bare separator. That makes 16 characters, 317 with the
    // first long text and 619 with the second, before the cut at 450.
    EXPECT_EQ(c->FieldByName("Obs")->AsString(), (";FA1/01.01.2024;;" + lung + ";" + lung + "y").left(450));
    EXPECT_EQ(c->FieldByName("Diferente")->AsFloat(), 6);
    Renunta();
    // a supplier's term line opening a row starts it with its discount, one added to it adds what it credits
    Deschide(59);
    m->NoteCredit->NetAppend();
    TDataSet *t = m->NoteCreditT;
    // The opening line contributes its discount of 10 and the next one its credited value of 4, so
    // 14 is expected, neither 3 + 4 = 7 nor 10 + 20 = 30.
    for (const auto &[valoare, discount] : {std::pair<double, double>{3, 10}, {4, 20}})
    {
        t->Append();
        t->FieldByName("CodObiect")->SetAsLargeInt(98524);
        t->FieldByName("ProcTVA")->SetAsFloat(19);
        t->FieldByName("Valoare")->SetAsFloat(valoare);
        t->FieldByName("ValoareOld")->SetAsFloat(0);
        t->FieldByName("Discount")->SetAsFloat(discount);
        t->Post();
    }
    m->ActualizeazaDiferente(98521, t, 12);
    ASSERT_EQ(c->RecordCount(), 1);
    c->First();
    EXPECT_EQ(c->FieldByName("Diferente")->AsFloat(), 14)
        << "10 from the first line's discount, 4 credited by the second";
    Renunta();
}

// Uses a module of its own beside the fixture's, because the fixture's has its hooks replaced. A
// hook tests true when a function is installed, so one left empty fails here and not at its first
// use.
TEST_F(CreditNotes, TheModuleComesWithTheSessionsOwnServices)
{
    // the hooks the tests above replace are the program's own on a module made as the program makes it
    auto modul = std::make_unique<TNoteCreditDB>(nullptr, a);
    EXPECT_TRUE(modul->Constanta && modul->ConstantaText && modul->LunaLucru && modul->Azi && modul->SubunitateDoc &&
                modul->SubunitateSesiune && modul->PrefixTip && modul->ContractDeschis && modul->InfoObiect &&
                modul->ContServiciu && modul->Mesaj && modul->Contabilizare && modul->RandView);
    int32_t an = 0, luna = 0;
    modul->LunaLucru(an, luna);
    // Year and month are joined into one count of months, so a single comparison covers both
    // results.
    EXPECT_EQ(an * 12 + luna, 2024 * 12 + 1) << "the session's working month";
    EXPECT_EQ(modul->Constanta("CarnetNoteCreditC"), 0) << "the seeded constant";
    int64_t art = 0;
    String den;
    EXPECT_TRUE(modul->InfoObiect(98524, art, den));
    EXPECT_EQ(den, "Marfa A");
    // No type was set on this instance, so this is its default, the client's note.
    EXPECT_EQ(modul->TipDocument(), 58);
}

// Three ways are compared on the same invoices: payments without a contract, payments with the
// contract's terms, and a forecast that ignores the payments. Lines are keyed by invoice line and
// settling obligation, since one line can be paid several times.
TEST_F(CreditNotes, TermDiscountsArePerPaymentOfEachSettledLineOrForecastAtTheDocumentsDate)
{
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98504, 98504, 1, 2024, 1)");
    // the client's invoices: a line each, an obligation each
    auto factura = [this](int64_t cod, int64_t obiect, double pret, const char *data)
    {
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, an, luna, subunitatea, prefixdoc, operat, "
             "valdoc) VALUES (" +
             IntToStr(cod) + ", 19, " + IntToStr(cod) + ", DATE '" + data + "', 98500, 2024, 1, 2, 'FA', 1, " +
             QString::number(pret * 1.19) + ")");
        Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu, pretorig, tva) VALUES (" +
             IntToStr(cod * 10 + 1) + ", " + IntToStr(cod) + ", " + IntToStr(obiect) + ", 1, " + QString::number(pret) +
             ", " + QString::number(pret) + ", " + QString::number(pret * 0.19) + ")");
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, subunitatea, semnificatie, curs) VALUES (" +
             IntToStr(cod) + ", 19, " + IntToStr(cod) + ", 0, 2, 200, 1)");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, termen, codpart, icont, semnificatie) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(cod) + ", " + QString::number(pret * 1.19) + ", DATE '" + data +
             "', 98500, 4111, 200)");
    };
    factura(98950, 98524, 100, "2024-01-05");
    factura(98951, 98524, 50, "2024-01-05");
    factura(98952, 98525, 100, "2024-01-08");
    // one collection on 15 January pays 60 of the first invoice and 40 of the second; a compensation on the 25th
    // pays 59 of the first
    Exec("INSERT INTO trezor (codtrezor, tipdoc, datadoc, subunitatea, operat) VALUES (98960, 29, DATE '2024-01-15', "
         "2, 1)");
    Exec("INSERT INTO trezor1 (codtrezor1, codtrezor, codpart, datadoc, doc, nrdoc, tiptranz, obiecttranz, anulat) "
         "VALUES (989601, 98960, 98500, DATE '2024-01-15', 'CH', 7, 1, 1, 0)");
    // A collection is registered through its own line, 989601, and a compensation through the
    // document itself, 98965, so the settling document has to be looked up differently for the two
    // types.
    Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, subunitatea, semnificatie, curs) VALUES (98960, 29, "
         "989601, 0, 2, 300, 1), (98965, 28, 98965, 0, 2, 300, 1)");
    Exec("INSERT INTO compens (codcompens, nrdoc, datadoc, subunitatea, an, luna, operat) VALUES (98965, 1, DATE "
         "'2024-01-25', 2, 2024, 1, 1)");
    Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, codpart, semnificatie) VALUES (98961, 98960, 100, "
         "98500, 300), (98966, 98965, 59, 98500, 300)");
    // The single collection of 100 is split 60 and 40 over two invoices, so it must appear once
    // for each of them with only its own share.
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (98970, 98950, 98961, 60), "
         "(98972, 98951, 98961, 40), (98971, 98950, 98966, 59)");
    TDataSet *h = Noua(58);
    auto linii = [this]()
    {
        std::map<std::pair<int64_t, int64_t>, std::vector<String>> r;
        TDataSet *t = m->NoteCreditT;
        for (t->First(); !t->Eof(); t->Next())
            r[{t->FieldByName("CodDoc")->AsLargeInt(), t->FieldByName("CodObligStingator")->AsLargeInt()}] = {
                t->FieldByName("ZilePlata")->AsString(), QString::number(t->FieldByName("ValPlata")->AsFloat()),
                QString::number(t->FieldByName("Discount")->AsFloat()), t->FieldByName("DocPlata")->AsString(),
                t->FieldByName("CodNCredit1")->AsString()};
        return r;
    };
    m->GenerareTermene();
    // From 5 January to the 15th is 10 days and to the 25th is 20. The third invoice has no
    // payment and is not listed.
    const std::map<std::pair<int64_t, int64_t>, std::vector<String>> fara = {
        {{989501, 98961}, {"10", "60", "0", "CH 7/15.01.2024", "-1"}},
        {{989501, 98966}, {"20", "59", "0", "PV 1/25.01.2024", "-1"}},
        {{989511, 98961}, {"10", "40", "0", "CH 7/15.01.2024", "-1"}}};
    EXPECT_EQ(linii(), fara) << "one line per payment of each line; a collection paying two invoices once for each";
    // The document value is added for each line, so the first invoice, paid twice, counts 119
    // twice.
    EXPECT_EQ(h->FieldByName("TotalT")->AsFloat(), 119 + 119 + 59.5);
    // the contract's terms: 2 % within 15 days, 1 % within 30; the second article's discount is cumulated
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datastart, datastop, partener) VALUES (98980, 27, 80, "
         "DATE '2024-01-01', DATE '2024-12-31', 98500)");
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect, disctcumulat) VALUES (989801, 98980, 98524, 0), "
         "(989802, 98980, 98525, 1)");
    // The terms hang on the contract's article lines: two steps for the first object and one for
    // the second, whose discount is cumulated.
    Exec("INSERT INTO contractt (codcontractt, codcontract1, zile, discount, termenfix) VALUES (989811, 989801, 15, 2, "
         "DATE '2024-01-20'), (989812, 989801, 30, 1, DATE '2024-02-04'), (989813, 989802, 10, 2, NULL)");
    h->FieldByName("CODCONTRACT")->SetAsLargeInt(98980);
    m->GenerareTermene();
    // The payment after 10 days earns 2 percent, 1.20 of 60 and 0.80 of 40; the one after 20 days
    // earns 1 percent of 59. The cumulated line takes 2 percent of the whole 119 and has settling
    // obligation 0.
    const std::map<std::pair<int64_t, int64_t>, std::vector<String>> cuContract = {
        {{989501, 98961}, {"10", "60", "1.2", "CH 7/15.01.2024", "-1"}},
        {{989501, 98966}, {"20", "59", "0.59", "PV 1/25.01.2024", "-1"}},
        {{989511, 98961}, {"10", "40", "0.8", "CH 7/15.01.2024", "-1"}},
        {{989521, 0}, {"0", "119", "2.38", "TOTAL CUMULAT", "-1"}}};
    EXPECT_EQ(linii(), cuContract) << "the cumulated line once, without payment";
    m->NoteCreditT->First();
    EXPECT_EQ(m->NoteCreditT->FieldByName("TermenFix")->AsDateTime(), EncodeDate(2024, 1, 20))
        << "the fixed date of the term with the fewest days";
    // forecast: as if paid on the document's date, the whole document at the best term
    h->FieldByName("Previzionare")->SetAsLargeInt(1);
    // With 0 days the first step applies to the whole document: 2 percent of 119 is 2.38 and of
    // 59.50 is 1.19. The forecast also fills the credited value, and each line appears once,
    // whatever its payments.
    m->GenerareTermene();
    TDataSet *t = m->NoteCreditT;
    std::map<int64_t, std::vector<double>> prev;
    for (t->First(); !t->Eof(); t->Next())
    {
        EXPECT_EQ(t->FieldByName("DocPlata")->AsString(), "-");
        EXPECT_EQ(t->FieldByName("ZilePlata")->AsLargeInt(), 0);
        prev[t->FieldByName("CodDoc")->AsLargeInt()] = {t->FieldByName("Previzionat")->AsFloat(),
                                                        t->FieldByName("Valoare")->AsFloat(),
                                                        t->FieldByName("Discount")->AsFloat()};
    }
    EXPECT_EQ(prev, (std::map<int64_t, std::vector<double>>{
                        {989501, {2.38, 2.38, 2.38}}, {989511, {1.19, 1.19, 1.19}}, {989521, {2.38, 2.38, 2.38}}}));
    Renunta();
}

// The earlier note has one term line and one volume line, the new one a penalty typed before the
// takeover, so the test can tell copied pages from a page that is left alone.
TEST_F(CreditNotes, ACorrectionTakesAnEarlierNotesLinesAndHandTypedProvisionsFollowTheRate)
{
    Exec("INSERT INTO notecredit (codncredit, codpart, tipdoc, subunitatea, nrdoc, an, luna) VALUES (98990, 98500, 58, "
         "2, '90', 2024, 1)");
    Exec("INSERT INTO notecreditt (codncredit1, codncredit, coddoc, tipdoc, valoare, valoareold, doc) VALUES (989901, "
         "98990, 11, 19, 5, 0, 'FA 11')");
    Exec("INSERT INTO notecreditv (codncredit1, codncredit, coddoc, tipdoc, valoare, valoareold) VALUES (989902, "
         "98990, 12, 19, 7, 1)");
    TDataSet *h = Noua(58);
    h->FieldByName("CORECTIE")->SetAsLargeInt(1);
    h->FieldByName("CURS")->SetAsFloat(4.5);
    m->NoteCreditP->Append();
    m->NoteCreditP->FieldByName("CodDoc")->SetAsLargeInt(13);
    m->NoteCreditP->Post();
    // The new note is marked as a correction before this call. Copied lines get keys of their own,
    // and the key they come from is kept separately as their origin.
    m->PreiaDateDinNotaCredit(98990);
    ASSERT_EQ(m->NoteCreditT->RecordCount(), 1);
    m->NoteCreditT->First();
    EXPECT_EQ(m->NoteCreditT->FieldByName("Doc")->AsString(), "FA 11");
    EXPECT_EQ(m->NoteCreditT->FieldByName("Valoare")->AsFloat(), 5);
    EXPECT_NE(m->NoteCreditT->FieldByName("CodNCredit1")->AsLargeInt(), 989901) << "the line gets its own id";
    ASSERT_EQ(m->NoteCreditV->RecordCount(), 1);
    m->NoteCreditV->First();
    EXPECT_EQ(m->NoteCreditV->FieldByName("CodNCredit1Orig")->AsLargeInt(), 989902) << "the line it takes over";
    EXPECT_EQ(m->NoteCreditP->RecordCount(), 1) << "the note's own penalties stay";
    // the hand-typed provision lines follow the note's rate, those of documents keep theirs
    for (const auto &[doc, valDoc] : {std::pair<int64_t, double>{0, 10}, {77, 10}})
    {
        m->NoteCreditZ->Append();
        m->NoteCreditZ->FieldByName("CodDoc")->SetAsLargeInt(doc);
        m->NoteCreditZ->FieldByName("ValDoc")->SetAsFloat(valDoc);
        m->NoteCreditZ->FieldByName("ValLei")->SetAsFloat(valDoc);
        m->NoteCreditZ->FieldByName("Moneda")->SetAsString("RON");
        m->NoteCreditZ->Post();
    }
    m->UpdateNewCurs();
    m->UpdateNewMon("EUR");
    std::map<int64_t, std::pair<double, String>> z;
    for (m->NoteCreditZ->First(); !m->NoteCreditZ->Eof(); m->NoteCreditZ->Next())
        z[m->NoteCreditZ->FieldByName("CodDoc")->AsLargeInt()] = {m->NoteCreditZ->FieldByName("ValLei")->AsFloat(),
                                                                  m->NoteCreditZ->FieldByName("Moneda")->AsString()};
    // The hand-typed 10 at the rate of 4.5 becomes 45 and takes the new currency. The line of
    // document 77 keeps 10 and its own currency.
    EXPECT_EQ(z, (std::map<int64_t, std::pair<double, String>>{{0, {45, "EUR"}}, {77, {10, "RON"}}}));
    Renunta();
}

// The amount travels to the server inside SQL text. Written with the session's comma, 1234.5 would
// be read as two values, so the test first makes sure that the comma is in force.
TEST_F(CreditNotes, AContractsVolumeDiscountIsAskedWithADecimalPoint)
{
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datastart, datastop, partener) VALUES (98995, 27, 95, "
         "DATE '2024-01-01', DATE '2024-12-31', 98500)");
    Exec("INSERT INTO contractv (codcontractv, codcontract, suma, discount, valdiscount) VALUES (989951, 98995, 1000, "
         "10, 5), (989952, 98995, 5000, 20, 0)");
    ASSERT_EQ(FormatSettings().DecimalSeparator, QChar(',')) << "the session's own separator";
    // 1234.5 reaches the step of 1000: 10 percent is 123.45, plus the step's fixed 5. An amount
    // equal to a step, such as 5000, belongs to that step.
    EXPECT_DOUBLE_EQ(m->GetValDiscVol(1234.5, 98995), 5 + 123.45);
    EXPECT_DOUBLE_EQ(m->GetProcDiscVol(1234.5, 98995), 10);
    EXPECT_DOUBLE_EQ(m->GetProcDiscVol(999.99, 98995), 0) << "below the first step";
    EXPECT_DOUBLE_EQ(m->GetProcDiscVol(5000, 98995), 20);
}

// With the flag on, the volume lines of a supplier's input count with the opposite sign: 10 + 5
// becomes -15 invoiced and 15 left. The term line keeps its sign, 4 invoiced and -4 left.
TEST_F(CreditNotes, ASupplierNoteCountingOutputsTakesAnInputsVolumeDiscountsTheOtherWay)
{
    // The supplier side reads its discount articles from constants of its own, so the client
    // constants used in the other tests would not help here.
    Seteaza(85104, "ArtDiscPrimVol", "98523");
    Seteaza(85103, "ArtDiscPrimTer", "98521");
    Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98503, 98503, 1, 2024, 1)");
    // a supplier's invoice of type 3 with two volume discount lines and a term discount line
    Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, partener, an, luna, subunitatea, operat) VALUES "
         "(98996, 3, 96, DATE '2024-01-10', 98501, 2024, 1, 2, 1)");
    Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, codobiectorig, cant, pu, pretorig, tva) VALUES "
         "(989961, 98996, 98523, 98524, 1, 10, 10, 1.9), (989962, 98996, 98523, 98524, 1, 5, 5, 0.95), "
         "(989963, 98996, 98521, 98524, 1, 4, 4, 0.76)");
    TDataSet *h = Noua(59, 98501);
    h->FieldByName("IesiriPeVolum")->SetAsLargeInt(1);
    m->UpdateDiferente(98996, 3, 1, 0);
    std::map<int64_t, std::pair<double, double>> r;
    for (m->Centralizare->First(); !m->Centralizare->Eof(); m->Centralizare->Next())
        r[m->Centralizare->FieldByName("CodObiect")->AsLargeInt()] = {
            m->Centralizare->FieldByName("Facturat")->AsFloat(), m->Centralizare->FieldByName("Diferente")->AsFloat()};
    EXPECT_EQ(r, (std::map<int64_t, std::pair<double, double>>{{98523, {-15, 15}}, {98521, {4, -4}}}))
        << "both volume lines reversed, the term line as it is";
    // without the flag the volume lines count as they are
    h->FieldByName("IesiriPeVolum")->SetAsLargeInt(0);
    // The first call is not undone, so this one adds to its result: the volume row reaches 0 on
    // both sides and is removed.
    m->UpdateDiferente(98996, 3, 1, 0);
    int volum = 0;
    for (m->Centralizare->First(); !m->Centralizare->Eof(); m->Centralizare->Next())
        volum += m->Centralizare->FieldByName("CodObiect")->AsLargeInt() == 98523 ? 1 : 0;
    EXPECT_EQ(volum, 0) << "-15 and then +15: nothing left to invoice, the row goes";
    Renunta();
}

namespace
{
// The partner's February invoices for the volume: one of type 21 with a volume discount line, one of another
// partner held in the partner's custody, and one of another partner altogether.
class VolumeNotes : public CreditNotes
{
protected:
    // Invoice 98700 is of type 21, whose price includes VAT: 100 - 19 = 81 gross and 81 * 0.9 =
    // 72.90 net. Custody invoice 98701 gives 100, and 98702 belongs to another partner. The
    // contract grants 10 percent from 100 and 20 percent from 200.
    void SetUp() override
    {
        CreditNotes::SetUp();
        Seteaza(98601, "ArtDiscAcVol", "98523");
        Exec("INSERT INTO nart1 (codnart1, codarticol, codtva, anstart, lunastart) VALUES (98504, 98504, 1, 2024, 1), "
             "(98503, 98503, 1, 2024, 1)");
        // The second line is on the discount article itself and has to stay out of the turnover;
        // otherwise a granted discount would lower its own base.
        Factura(98700, 21, 98500, 0, {{98524, 100, 19, 0.9}, {98523, -5, -0.95, 1}});
        Factura(98701, 19, 98501, 98500, {{98524, 100, 19, 1}});
        Factura(98702, 19, 98501, 0, {{98524, 40, 7.6, 1}});
        Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datastart, datastop, partener) VALUES (98705, 27, 75, "
             "DATE '2024-01-01', DATE '2024-12-31', 98500)");
        Exec("INSERT INTO contractv (codcontractv, codcontract, suma, discount, valdiscount) VALUES (987051, 98705, "
             "100, 10, 0), (987052, 98705, 200, 20, 0)");
    }
    // Each tuple is object, price, VAT and coefficient. The date is fixed at 5 November 2024, and
    // the registration in the general table goes with the document and carries the same type.
    void Factura(int64_t cod, int tip, int64_t partener, int64_t custodie,
                 std::vector<std::tuple<int64_t, double, double, double>> linii)
    {
        Exec("INSERT INTO iesiri (codies, tipdoc, nrdoc, datadoc, partener, partcustodie, an, luna, subunitatea, "
             "prefixdoc, operat) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(tip) + ", " + IntToStr(cod) + ", DATE '2024-11-05', " +
             IntToStr(partener) + ", " + IntToStr(custodie) + ", 2024, 11, 2, 'FA', 1)");
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, subunitatea, semnificatie, curs) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(tip) + ", " + IntToStr(cod) + ", 0, 2, 200, 1)");
        int i = 0;
        for (const auto &[obiect, pret, tva, coef] : linii)
            Exec("INSERT INTO iesiri1 (codies1, codies, codobiect, cant, pu, pretorig, coefdiscmaj, tva) VALUES (" +
                 IntToStr(cod * 10 + ++i) + ", " + IntToStr(cod) + ", " + IntToStr(obiect) + ", 1, " +
                 QString::number(pret) + ", " + QString::number(pret) + ", " + QString::number(coef) + ", " +
                 QString::number(tva) + ")");
    }
    // Moves the period to November, because a new note starts with January. Contract 0 means none,
    // and the base chooses whether turnover is counted per document or per article.
    TDataSet *NotaNoiembrie(int64_t contract, int baza)
    {
        TDataSet *h = Noua(58);
        h->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2024, 11, 1));
        h->FieldByName("DATASTOP")->SetAsDateTime(EncodeDate(2024, 11, 30));
        h->FieldByName("CODCONTRACT")->SetAsLargeInt(contract);
        h->FieldByName("BazaVolum")->SetAsLargeInt(baza);
        return h;
    }
    // document -> net value, gross value, discount
    std::map<int64_t, std::vector<double>> Randuri()
    {
        // Keyed by CodDoc, which holds a line id when the base is per article. Rows of one
        // document at two VAT rates would overwrite each other, so the test on two rates reads the
        // page itself.
        std::map<int64_t, std::vector<double>> r;
        TDataSet *v = m->NoteCreditV;
        for (v->First(); !v->Eof(); v->Next())
            r[v->FieldByName("CodDoc")->AsLargeInt()] = {v->FieldByName("ValDoc_N")->AsFloat(),
                                                         v->FieldByName("ValDoc_B")->AsFloat(),
                                                         v->FieldByName("Discount")->AsFloat()};
        return r;
    }
    // the note's id as the generator takes it: 0 until it is saved
    String Id() { return IntToStr(m->NoteCredit->FieldByName("CODNCREDIT")->AsLargeInt()); }
    // the user's totals of the note, as the server keeps them
    String Totaluri()
    {
        // Gives one entry per object as net/gross, with object 0 when the turnover is not split by
        // article. It reads on the module's own connection.
        return Scalar(a, "SELECT string_agg(codobiect || ':' || round(valoare, 2) || '/' || round(valoare_b, 2), ' ' "
                         "ORDER BY codobiect) FROM manevra_notecredit WHERE codncredit = " +
                             Id());
    }
};
} // namespace

// The same turnover is worked out by a separate query, by the module's totals and by the listed
// rows. The totals take in the custody invoice even without a contract, while the list does so
// only with one.
TEST_F(VolumeNotes, AClientNoteCountsThePeriodsTurnoverAndListsItsDocumentsWithTheContractsDiscount)
{
    // the independent sum of the partner's (and custody) turnover without the discount article
    const String turnover =
        Scalar(a, "SELECT round(SUM((i1.cant * i1.pretorig - CASE WHEN i.tipdoc = 21 THEN i1.tva ELSE 0 END) * "
                  "COALESCE(i1.coefdiscmaj, 1)), 2)::text FROM iesiri1 i1 JOIN iesiri i ON i.codies = i1.codies WHERE "
                  "(i.partener = 98500 OR i.partcustodie = 98500) AND i1.codobiect <> 98523");
    EXPECT_EQ(turnover, "172.90");
    TDataSet *h = NotaNoiembrie(0, 0);
    m->GenerareVolum();
    EXPECT_EQ(Totaluri(), "0:172.90/181.00") << "the custody partner's invoice counts in the totals";
    EXPECT_EQ(Randuri(), (std::map<int64_t, std::vector<double>>{{98700, {72.9, 81, 0}}}))
        << "without contract only the partner's own invoice is listed, with no discount";
    m->GenerareVolum();
    EXPECT_EQ(Scalar(a, "SELECT count(*)::text FROM manevra_notecredit WHERE codncredit = " + Id()), "1")
        << "a second run leaves one set of totals";

    h->FieldByName("CODCONTRACT")->SetAsLargeInt(98705);
    // The net turnover of 172.90 is between the two steps, so each row gets 10 percent: 7.29 and
    // 10.
    m->GenerareVolum();
    EXPECT_EQ(Randuri(), (std::map<int64_t, std::vector<double>>{{98700, {72.9, 81, 7.29}}, {98701, {100, 100, 10}}}))
        << "with the contract the custody partner's invoice is listed, 10 % of each value";
    EXPECT_DOUBLE_EQ(h->FieldByName("TotalV")->AsFloat(), 172.9);
    // Gross values make the turnover 181, still below 200, so the step stays at 10 percent and the
    // first discount becomes 8.10.
    h->FieldByName("PretBrutV")->SetAsLargeInt(1);
    m->GenerareVolum();
    EXPECT_EQ(Randuri(), (std::map<int64_t, std::vector<double>>{{98700, {72.9, 81, 8.1}}, {98701, {100, 100, 10}}}))
        << "gross values";
    EXPECT_DOUBLE_EQ(h->FieldByName("TotalV")->AsFloat(), 181);
    ASSERT_EQ(Salveaza(), String());
    const String nota = Camp("CODNCREDIT");
    // The saved lines carry the gross values, 81 + 100, and their discounts, 8.10 + 10, as the
    // second connection sees them.
    EXPECT_EQ(
        Citit("SELECT round(SUM(valdoc), 2)::text || '/' || round(SUM(discount), 2) FROM notecreditv WHERE codncredit "
              "= " +
              nota),
        "181.00/18.10");
    EXPECT_EQ(
        Citit("SELECT round(SUM((i1.cant * i1.pretorig - CASE WHEN i.tipdoc = 21 THEN i1.tva ELSE 0 END)), 2)::text "
              "FROM iesiri1 i1 JOIN iesiri i ON i.codies = i1.codies WHERE (i.partener = 98500 OR "
              "i.partcustodie = 98500) AND i1.codobiect <> 98523"),
        "181.00");
    EXPECT_EQ(Citit("SELECT round(totalv, 2)::text FROM notecredit WHERE codncredit = " + nota), "181.00");
}

// Generating again must not lose what the user already distributed: a stored row with the same
// document, type and rate gives its key and value to the new row.
TEST_F(VolumeNotes, AStoredRowKeepsItsKeyAndValueAndAQuarterIsTakenFromTheLastDay)
{
    TDataSet *h = NotaNoiembrie(98705, 0);
    m->GenerareVolum();
    ASSERT_TRUE(m->NoteCreditV->Locate("CodDoc", 98700));
    // The rate is read as the session prints it, and the comma is turned into a point so that it
    // can stand in an SQL number.
    const String proc = m->NoteCreditV->FieldByName("ProcTVA")->AsString().replace(",", ".");
    // the same document, type and rate stored on the note with a value distributed by hand
    Exec("INSERT INTO tmp_notecreditv (codncredit1, codncredit, coddoc, tipdoc, proctva, valoare) VALUES (7, " + Id() +
         ", 98700, 21, " + proc + ", 150)");
    h->FieldByName("TRIMESTRIALA")->SetAsLargeInt(1);
    m->GenerareVolum();
    std::map<int64_t, std::pair<int64_t, double>> r;
    for (m->NoteCreditV->First(); !m->NoteCreditV->Eof(); m->NoteCreditV->Next())
        r[m->NoteCreditV->FieldByName("CodDoc")->AsLargeInt()] = {
            m->NoteCreditV->FieldByName("CodNCredit1")->AsLargeInt(),
            m->NoteCreditV->FieldByName("Valoare")->AsFloat()};
    ASSERT_EQ(r.size(), 2u);
    // Key 7 and value 150 come from the stored row and not from the generator, which gives new
    // rows a negative key and a value of 0.
    EXPECT_EQ(r[98700], (std::pair<int64_t, double>{7, 150}));
    EXPECT_LT(r[98701].first, 0) << "a new row gets a temporary key";
    EXPECT_EQ(r[98701].second, 0);
    Renunta();
}

// Type 19 and a coefficient of 1 take VAT and reductions out of the calculation, so the turnover
// equals the price written in each pass and the steps can be hit exactly.
TEST_F(VolumeNotes, TheContractsStepIsReachedFromItsOwnAmount)
{
    // one invoice of the partner, the others of the fixture moved out of the period
    Exec("UPDATE iesiri SET datadoc = DATE '2024-10-05' WHERE codies <> 98700");
    Exec("UPDATE iesiri SET tipdoc = 19 WHERE codies = 98700");
    // The registration repeats the document's type, so it is changed together with the invoice.
    Exec("UPDATE general SET tipdoc = 19 WHERE coddoc = 98700");
    Exec("UPDATE iesiri1 SET coefdiscmaj = 1 WHERE codies = 98700");
    // Below 100 there is no step and no row. 199.99 at 10 percent is 19.999, expected as 20, and
    // exactly 200 already gets 20 percent, 40.
    const struct
    {
        const char *valoare;
        std::vector<double> discount; // empty: the row is dropped
    } cazuri[] = {{"99.99", {}}, {"100", {10}}, {"199.99", {20}}, {"200", {40}}};
    TDataSet *h = NotaNoiembrie(98705, 0);
    (void)h;
    for (const auto &c : cazuri)
    {
        // the discount line stays: the turnover is the article's line alone
        Exec(String("UPDATE iesiri1 SET pretorig = ") + c.valoare + " WHERE codies1 = 987001");
        m->GenerareVolum();
        std::vector<double> d;
        for (m->NoteCreditV->First(); !m->NoteCreditV->Eof(); m->NoteCreditV->Next())
            d.push_back(m->NoteCreditV->FieldByName("Discount")->AsFloat());
        EXPECT_EQ(d, c.discount) << c.valoare;
    }
    Renunta();
}

// The totals are written by a block on the server. If it fails, the error must come out of the
// call, and the page must keep the two rows it had.
TEST_F(VolumeNotes, AFailedTotalsBlockReachesTheCallerAndListsNothing)
{
    TDataSet *h = NotaNoiembrie(98705, 0);
    m->GenerareVolum();
    ASSERT_EQ(Randuri().size(), 2u);
    // the period's totals cannot be written: the session's own table without the note's columns hides the firm's
    Exec("CREATE TEMP TABLE manevra_notecredit (codobiect numeric, userid numeric)");
    h->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2024, 10, 1));
    EXPECT_ANY_THROW(m->GenerareVolum());
    EXPECT_EQ(Randuri().size(), 2u) << "the earlier rows are not replaced by discounts of stale totals";
    // The schema is named so that the temporary table is the one dropped; the real one of the same
    // name becomes visible again.
    Exec("DROP TABLE pg_temp.manevra_notecredit");
    Renunta();
}

// The inputs are 200 and a cancelled 50, and the supplier's outputs 100 and 40. The first run
// counts 250 and stays under the step of 300; with the flag the sum is 390 and the higher step
// applies to each listed row.
TEST_F(VolumeNotes, ASupplierNoteCountsItsInputsAndTheSuppliersOutputsTheOtherWayRound)
{
    auto intrare = [this](int64_t cod, int anulat, double pret)
    {
        Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc, datadoc, partener, an, luna, subunitatea, operat, anulat) "
             "VALUES (" +
             IntToStr(cod) + ", 1, " + IntToStr(cod) + ", DATE '2024-11-12', 98501, 2024, 11, 2, 1, " +
             IntToStr(anulat) + ")");
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, subunitatea, semnificatie, curs) VALUES (" +
             IntToStr(cod) + ", 1, " + IntToStr(cod) + ", 0, 2, 100, 1)");
        Exec("INSERT INTO intrari1 (codintr1, codintr, codobiect, cant, pu, pretorig, tva) VALUES (" +
             IntToStr(cod * 10 + 1) + ", " + IntToStr(cod) + ", 98524, 1, " + QString::number(pret) + ", " +
             QString::number(pret) + ", 0)");
    };
    intrare(98710, 0, 200);
    intrare(98711, 1, 50);
    Exec("INSERT INTO contract (codcontract, tipdoc, nrdoc, datastart, datastop, partener) VALUES (98706, 28, 76, "
         "DATE '2024-01-01', DATE '2024-12-31', 98501)");
    Exec("INSERT INTO contractv (codcontractv, codcontract, suma, discount, valdiscount) VALUES (987061, 98706, 100, "
         "10, 0), (987062, 98706, 300, 20, 0)");
    TDataSet *h = Noua(59, 98501);
    h->FieldByName("DATASTART")->SetAsDateTime(EncodeDate(2024, 11, 1));
    h->FieldByName("DATASTOP")->SetAsDateTime(EncodeDate(2024, 11, 30));
    h->FieldByName("BazaVolum")->SetAsLargeInt(0);
    h->FieldByName("CODCONTRACT")->SetAsLargeInt(98706);
    // The cancelled 50 is in the total but not in the list. At 250 the 10 percent step gives 20 on
    // the input of 200.
    m->GenerareVolum();
    EXPECT_EQ(Totaluri(), "0:250.00/250.00") << "the cancelled input counts in the total";
    EXPECT_EQ(Randuri(), (std::map<int64_t, std::vector<double>>{{98710, {200, 200, 20}}}))
        << "only the input that stands is listed; 10 % below the second step";
    h->FieldByName("IesiriPeVolum")->SetAsLargeInt(1);
    // At 390 the rate is 20 percent: 20, 8 and 40. The step depends on the whole turnover and not
    // on the value of the single row.
    m->GenerareVolum();
    EXPECT_EQ(Totaluri(), "0:390.00/390.00") << "the supplier's outputs count with the inputs";
    EXPECT_EQ(Randuri(), (std::map<int64_t, std::vector<double>>{
                             {98701, {100, 100, 20}}, {98702, {40, 40, 8}}, {98710, {200, 200, 40}}}))
        << "each row at the step of the whole turnover, outputs valued as outputs";
    Renunta();
}

// First the per-article bases, where rows are keyed by line id, then the per-document base with
// another note already crediting one of the invoices.
TEST_F(VolumeNotes, ArticleBasesCountPerArticleAndADocumentCreditedElsewhereIsLeftOut)
{
    TDataSet *h = NotaNoiembrie(0, 4);
    m->GenerareVolum();
    EXPECT_EQ(Totaluri(), "98524:72.90/81.00") << "per article, the partner's own lines";
    EXPECT_EQ(Randuri(), (std::map<int64_t, std::vector<double>>{{987001, {72.9, 81, 0}}}));
    // Base 2 groups by article and contract line, so the contract needs a line for object 98524;
    // its id then appears in the totals.
    Exec("INSERT INTO contract1 (codcontract1, codcontract, codobiect) VALUES (987053, 98705, 98524)");
    h->FieldByName("CODCONTRACT")->SetAsLargeInt(98705);
    h->FieldByName("BazaVolum")->SetAsLargeInt(2);
    m->GenerareVolum();
    EXPECT_EQ(Scalar(a, "SELECT string_agg(codobiect || ':' || codcontract1 || ':' || round(valoare, 2), ' ') FROM "
                        "manevra_notecredit WHERE codncredit = " +
                            Id()),
              "98524:987053:172.90")
        << "per article and contract line, the custody partner's line included";
    EXPECT_EQ(Randuri(),
              (std::map<int64_t, std::vector<double>>{{987001, {72.9, 81, 7.29}}, {987011, {100, 100, 10}}}));

    // another note credits the invoice's volume at its rate
    h->FieldByName("BazaVolum")->SetAsLargeInt(0);
    m->GenerareVolum();
    ASSERT_TRUE(m->NoteCreditV->Locate("CodDoc", 98700));
    const String proc = m->NoteCreditV->FieldByName("ProcTVA")->AsString().replace(",", ".");
    Exec("INSERT INTO notecredit (codncredit, codpart, tipdoc, subunitatea, nrdoc, datastart, datastop, an, luna) "
         "VALUES (98990, 98500, 58, 2, '98990', DATE '2024-11-01', DATE '2024-11-30', 2024, 11)");
    // Repeats document, type 21 and rate of the listed row, since these decide whether the invoice
    // counts as credited elsewhere.
    Exec("INSERT INTO notecredit1 (codncredit1, codncredit, coddoc, tipdoc, tip, valoare, valoareold, proctva) VALUES "
         "(989901, 98990, 98700, 21, 2, 5, 0, " +
         proc + ")");
    const struct
    {
        const char *multiple;
        bool listat;
    } cazuri[] = {{"2", false}, {"1", true}};
    // With 2 the invoice credited by the other note is left out, with 1 it comes back. The custody
    // invoice is not on that note and is expected both times.
    for (const auto &c : cazuri)
    {
        Seteaza(85114, "NoteCreditMultiple", c.multiple);
        m->GenerareVolum();
        EXPECT_EQ(Randuri().count(98700), c.listat ? 1u : 0u) << c.multiple;
        EXPECT_EQ(Randuri().count(98701), 1u) << c.multiple;
    }
    Renunta();
}

// The fixture's invoices are moved to October, leaving one document with 100 at 19 percent and 300
// with VAT 27, which is 9 percent.
TEST_F(VolumeNotes, ADocumentWithTwoVatRatesGivesTwoRowsEachWithItsOwnDiscount)
{
    Exec("UPDATE iesiri SET datadoc = DATE '2024-10-05' WHERE codies IN (98700, 98701, 98702)");
    Factura(98703, 19, 98500, 0, {{98524, 100, 19, 1}, {98525, 300, 27, 1}});
    NotaNoiembrie(98705, 0);
    m->GenerareVolum();
    // Keyed by the rate as text, which sorts 19 before 9; the expected values further down are
    // listed in that order, 100 before 300.
    std::map<String, std::vector<double>> r;
    for (m->NoteCreditV->First(); !m->NoteCreditV->Eof(); m->NoteCreditV->Next())
        r[m->NoteCreditV->FieldByName("ProcTVA")->AsString()] = {m->NoteCreditV->FieldByName("ValDoc")->AsFloat(),
                                                                 m->NoteCreditV->FieldByName("Discount")->AsFloat()};
    ASSERT_EQ(r.size(), 2u) << "one row per rate";
    std::vector<std::vector<double>> v;
    for (const auto &[proc, x] : r)
        v.push_back(x);
    // The turnover of 400 reaches the 20 percent step, which is applied to each rate's own value:
    // 20 on 100 and 60 on 300.
    EXPECT_EQ(v, (std::vector<std::vector<double>>{{100, 20}, {300, 60}}))
        << "each rate's value at the step of the whole 400, not the document's discount twice";
    Renunta();
}

// The totals table is shared by users, by notes and by another generator, so a computation may
// clear only the rows that match both the user and the note.
TEST_F(VolumeNotes, AComputationReplacesOnlyItsOwnUsersTotalsOfTheNote)
{
    NotaNoiembrie(98705, 0);
    const String user = IntToStr(g_UserID());
    // another user's totals of the note, the user's totals of another note, and the order generator's rows
    Exec("INSERT INTO manevra_notecredit (codobiect, valoare, valoare_b, userid, codncredit) VALUES (0, 1, 1, " +
         IntToStr(g_UserID() + 1) + ", " + Id() + "), (0, 2, 2, " + user + ", 98991)");
    // This row names no note. It belongs to the same user, so clearing by user alone would take it
    // away.
    Exec("INSERT INTO manevra_notecredit (codobiect, userid) VALUES (98524, " + user + ")");
    m->GenerareVolum();
    // Lists the whole table, with the user shown as an offset from the current one and a missing
    // note as -1. The three rows seeded above must stand as they were, beside the new total of
    // 172.90.
    EXPECT_EQ(Scalar(a, "SELECT string_agg(userid - " + user +
                            " || ':' || COALESCE(codncredit, -1) || ':' || round(COALESCE(valoare, 0), 2), ' ' ORDER "
                            "BY userid, codncredit NULLS FIRST, valoare) FROM manevra_notecredit"),
              "0:-1:0.00 0:" + Id() + ":172.90 0:98991:2.00 1:" + Id() + ":1.00");
    Renunta();
}
