// The save of an offer through its module against the sandbox: the header and line checks, the conditions already
// offered elsewhere, the agent's limits, the user's minimal prices, the approval levels of supplier offers, and the
// lines kept in the base unit; what a save stores is read back on a new connection.
#include "sales/offers/NOfertaDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvMent32Global.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Controls.h"

#include <QTemporaryDir>

#include <deque>
#include <ostream>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// messages print as text in the failures
inline void PrintTo(const String &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{
// Factory handed to AllocModule in SetUp to build the shared OfertaDB module.
const TQlvDBModuleClass OfertaClass = &TOfertaDB::Make;

// Each test builds an offer with Noua, changes what it is about and calls Salveaza, which turns
// the outcome into a string. The dialogs the module would show are replaced by lambdas: messages
// are collected in mesaje, and answers come from raspunsuri and the flags below.
class OfferSave : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        platform::SetProgramFolder(programDir.path() + "/");
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        TQlvDBModule::AllocModule(OfertaDB, OfertaClass, conn);
        m = OfertaDB;
        Leaga();
        Exec("INSERT INTO npart (codpart, den_part) VALUES (98100, 'Client oferte')");
        Exec("INSERT INTO nart (codarticol, den_articol, tiparticol) VALUES (98001, 'Profil', '0')");
        Exec("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (98011, 98001, 'Profil 40')");
        Exec("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (50, 'Oferta client'), (51, 'Oferta furnizor') "
             "ON CONFLICT DO NOTHING");
        // Kept as a member because Deschide reuses it for every offer of a test; it also carries
        // tipdoc beside the code.
        list = std::make_unique<BrowseList>(conn, "SELECT codoferta, tipdoc FROM oferta ORDER BY codoferta",
                                            "PKG_OFERTA");
    }
    void TearDown() override
    {
        // A test that stopped early may leave its offer in edit, so the edit is cancelled while
        // the view and connection are still there.
        if (OfertaDB && OfertaDB->Oferta->NetState() != dsNetBrowse)
            OfertaDB->Oferta->NetCancel();
        if (OfertaDB)
            OfertaDB->Oferta->SetCurrentView(nullptr);
        while (OfertaDB)
            TQlvDBModule::ReleaseModule(OfertaDB);
        // Destroyed after the module, which pointed to it as its current view until the lines
        // above.
        list.reset();
        platform::SetProgramFolder(String());
        DataFixture::TearDown();
    }
    void Leaga()
    {
        m->Constanta = [this](const String &s) -> int64_t
        {
            const auto it = constante.find(s);
            return it == constante.end() ? 0 : it->second;
        };
        m->ConstantaText = [](const String &) { return String(); };
        // Monthly constants come from the same map but as text, with an empty string for one that
        // is not set.
        m->ConstantaLunara = [this](const String &s)
        {
            const auto it = constante.find(s);
            return it == constante.end() ? String() : IntToStr(it->second);
        };
        // No optional table is reported as present in these tests.
        m->TabelaExista = [](const String &) { return false; };
        m->LunaLucru = [](int32_t &an, int32_t &luna)
        {
            an = 2024;
            luna = 3;
        };
        m->DataCurenta = []() { return EncodeDate(2024, 3, 15); };
        m->SubunitateDoc = []() -> int64_t { return 2; };
        // Every message is recorded. A Yes/No question takes the next queued answer; any other
        // kind, or a question with the queue empty, gets mrOk, which is neither mrYes nor mrNo.
        m->Mesaj = [this](const String &s, int32_t tip) -> int32_t
        {
            mesaje.push_back(s);
            if (tip != mesofe::IntrebareDaNu || raspunsuri.empty())
                return mrOk;
            const int32_t r = raspunsuri.front();
            raspunsuri.pop_front();
            return r;
        };
        m->PersoanaUtilizator = [this]() { return persoanaUser; };
        m->UtilizatorAgent = [this]() { return userAgent; };
        // Returns the minimal price and, through the reference, the currency it is in; the tests
        // set both.
        m->PretMinimUtilizator = [this](int64_t, int64_t, int64_t &moneda)
        {
            moneda = monedaMinim;
            return pretMinim;
        };
        // One fixed rate whatever the currencies and date, so converted prices can be worked out
        // by hand: 10 becomes 49.
        m->CursValutar = [](int64_t, int64_t, TDateTime) { return 4.9; };
        m->AprobarePreturi = [this](const String &) { return aprobaPreturi; };
        m->AlegeSupervizori = [this]() { return supervizori; };
        // Counts the calls, so a test can tell "not asked" from "asked and accepted".
        m->CereExtensie = [this]() {
            ++extensiiCerute;
            return extensieOk;
        };
    }
    void Exec(const String &s) { conn->ExecSQL(s); }
    void LimitaClaseParinte();
    String Val(const String &sql)
    {
        // what a save stored, as another session sees it
        if (!citire)
        {
            // Opened at the first use and kept. Reading through a connection other than conn shows
            // what was committed and not what the saving session still holds.
            citire = NewConnection();
            citire->Open();
        }
        return Scalar(citire, sql);
    }
    void Deschide(int32_t tip)
    {
        m->SetTag(tip);
        // The list is read again so that offers saved or inserted since the last opening can be
        // found in it.
        list->Reload();
        m->Oferta->SetConnection(conn);
        m->Oferta->SetCurrentView(list.get());
        if (m->Oferta->Active())
            m->Oferta->Close();
        m->Oferta->Open();
    }
    // A new offer every rule accepts, with a line per price given.
    TDataSet *Noua(int32_t tip, std::vector<double> preturi = {10})
    {
        Deschide(tip);
        m->Oferta->NetAppend();
        TDataSet *h = m->Oferta;
        // The number is typed in, as this fixture sets up no number book. Each offer gets the next
        // one, from 701 on, and Ultima finds the offer by it.
        h->FieldByName("NrDoc")->SetAsString(IntToStr(++numar));
        h->FieldByName("Partener")->SetAsLargeInt(98100);
        h->FieldByName("DataStart")->SetAsDateTime(EncodeDate(2024, 3, 1));
        h->FieldByName("DataEnd")->SetAsDateTime(EncodeDate(2024, 3, 31));
        // An empty list gives a header without lines, for tests that add their own.
        for (double p : preturi)
            Linie(p);
        return h;
    }
    // The default quantity of 10 equals that of the line in OfertaExistenta, so a plain new offer
    // repeats its conditions. Paritate 1 means that quantity and price are stored as typed.
    void Linie(double pret, double cant = 10)
    {
        TDataSet *l = m->Oferta1;
        l->Append();
        l->FieldByName("CodObiect")->SetAsLargeInt(98011);
        l->FieldByName("DenObiect")->SetAsString("Profil 40");
        l->FieldByName("CantMin")->SetAsFloat(cant);
        l->FieldByName("Pret")->SetAsFloat(pret);
        l->FieldByName("Paritate")->SetAsFloat(1);
        l->Post();
    }
    // Saves through the header; the last message of a refusal, empty when saved.
    String Salveaza()
    {
        // Cleared first, so that mesaje afterwards holds the messages of this save and no earlier
        // ones.
        mesaje.clear();
        try
        {
            m->Oferta->NetPost();
        }
        catch (const EAbort &)
        {
            // A refusal may abort without a message; the marker keeps it apart from a save, which
            // returns an empty string. Exceptions other than EAbort pass through and fail the
            // test.
            return mesaje.empty() ? String("<abort fara mesaj>") : mesaje.back();
        }
        // A post that returns normally but leaves the offer in edit also counts as refused.
        if (m->Oferta->NetState() != dsNetBrowse)
            return mesaje.empty() ? String("<nesalvat>") : mesaje.back();
        // Empty means saved, even if warnings were shown on the way; those remain in mesaje.
        return String();
    }
    void Renunta()
    {
        // After a successful save there is no edit left, so this can be called whatever the
        // outcome.
        if (m->Oferta->NetState() != dsNetBrowse)
            m->Oferta->NetCancel();
    }
    String Ultima(const String &col)
    {
        // col may be any select expression, count(*) included, which gives 0 when the offer was
        // not saved.
        return Val("SELECT " + col + " FROM oferta WHERE nrdoc = '" + IntToStr(numar) + "'");
    }
    // A stored, posted offer of another number with one line of the article.
    void OfertaExistenta(int64_t cod, int32_t tip, const char *nr)
    {
        // Partner, subunit and period are those Noua fills in, so the two offers clash unless a
        // test changes one of them.
        Exec("INSERT INTO oferta (codoferta, tipdoc, nrdoc, subunitatea, datastart, dataend, anulat, operat, partener, "
             "codlocatie, tipbeneficiar, dataoferta) VALUES (" +
             IntToStr(cod) + ", " + IntToStr(tip) + ", '" + nr +
             "', 2, DATE '2024-03-01', DATE '2024-03-31', 0, 1, 98100, 0, 0, DATE '2024-02-20')");
        // The line's key is derived from the offer's, 98901 giving 989010, which keeps the lines
        // of several offers apart.
        Exec("INSERT INTO oferta1 (codoferta1, codoferta, codobiect, cantmin, pret) VALUES (" + IntToStr(cod * 10) +
             ", " + IntToStr(cod) + ", 98011, 10, 3)");
    }

    QTemporaryDir programDir;
    // conn does the work and citire, opened by Val, reads back what was stored.
    TQlvSQLConnection *conn = nullptr, *citire = nullptr;
    TOfertaDB *m = nullptr;
    std::unique_ptr<BrowseList> list;
    std::map<String, int64_t> constante;
    std::vector<String> mesaje;
    // Answers to the Yes/No questions, used up from the front.
    std::deque<int32_t> raspunsuri;
    int64_t persoanaUser = 0, monedaMinim = -1;
    double pretMinim = 0;
    // The extension dialog succeeds unless a test says otherwise; approvals and supervisors are
    // refused by default.
    bool userAgent = false, aprobaPreturi = false, supervizori = false, extensieOk = true;
    int extensiiCerute = 0;
    int32_t numar = 700;
};
} // namespace

// Every case starts from an offer that would save and makes one change, so the message that comes
// back belongs to that change. Where a constant is involved, a matching case with a different
// setting or offer must save.
TEST_F(OfferSave, EachCheckRefusesOnlyItsOwnCase)
{
    struct Caz
    {
        const char *ce;
        int32_t tip;
        std::map<String, int64_t> k;
        std::function<void(TDataSet *h, TDataSet *l)> schimba;
        String mesaj;
    };
    // Builds a change that sets one header field; gol clears one and linie edits the current line,
    // which is the one Noua added last.
    auto camp = [](const char *c, int64_t v) { return [c, v](TDataSet *h, TDataSet *) { h->FieldByName(c)->SetAsLargeInt(v); }; };
    auto gol = [](const char *c) { return [c](TDataSet *h, TDataSet *) { h->FieldByName(c)->Clear(); }; };
    auto linie = [](const char *c, double v)
    {
        return [c, v](TDataSet *, TDataSet *l)
        {
            l->Edit();
            l->FieldByName(c)->SetAsFloat(v);
            l->Post();
        };
    };
    // An expected empty message means that the offer must save. An offer left without lines is
    // refused with no message of its own, hence the marker.
    const std::vector<Caz> cazuri = {
        {"a complete offer saves", 50, {}, {}, ""},
        {"number 0", 50, {}, [](TDataSet *h, TDataSet *) { h->FieldByName("NrDoc")->SetAsString("0"); },
         "Introdu numarul ofertei !"},
        {"no start", 50, {}, gol("DataStart"), "Introdu data de inceput a ofertei !"},
        {"no end", 50, {}, gol("DataEnd"), "Perioada de valabilitate invalida !"},
        {"start after end", 50, {},
         [](TDataSet *h, TDataSet *) { h->FieldByName("DataStart")->SetAsDateTime(EncodeDate(2024, 4, 1)); },
         "Perioada de valabilitate invalida !"},
        {"finalised without date", 50, {},
         [](TDataSet *h, TDataSet *)
         {
             h->FieldByName("OFERTAT")->SetAsLargeInt(1);
             h->FieldByName("DATAOFERTA")->Clear();
         },
         "Introdu data ofertei"},
        {"finalised, contact asked, none", 50, {{"PersContactOferte", 1}}, camp("OFERTAT", 1),
         "Introdu persoana de contact"},
        {"finalised, contact asked, offer for a class", 50, {{"PersContactOferte", 1}},
         [](TDataSet *h, TDataSet *)
         {
             // With TipBeneficiar 1 the finalised offer saves without a contact, although the
             // constant asks for one.
             h->FieldByName("OFERTAT")->SetAsLargeInt(1);
             h->FieldByName("TipBeneficiar")->SetAsLargeInt(1);
         },
         ""},
        {"not finalised, contact asked", 50, {{"PersContactOferte", 1}}, {}, ""},
        {"registration number asked", 50, {{"ValidNRI", 1}}, {}, "Introdu nr.inregistrare``"},
        {"registration number given", 50, {{"ValidNRI", 1}}, camp("NRI", 44), ""},
        {"client offer without agent", 50, {{"AgentOfeCli", 1}}, {}, "Selectati un agent ..."},
        {"supplier offer without agent", 51, {{"AgentOfeCli", 1}}, {}, ""},
        {"no lines", 50, {}, [](TDataSet *, TDataSet *l) { l->Delete(); }, "<abort fara mesaj>"},
        {"negative delivery days", 50, {}, linie("ZileL", -1), "Exista inregistrari cu numar de zile invalide !"},
        {"negative payment days", 50, {}, linie("ZileC", -1), "Exista inregistrari cu numar de zile invalide !"},
        {"certificate period reversed", 50, {},
         [](TDataSet *, TDataSet *l)
         {
             // The end, 8 March, is a day before the start, 9 March.
             l->Edit();
             l->FieldByName("DataCertifI")->SetAsDateTime(EncodeDate(2024, 3, 9));
             l->FieldByName("DataCertifF")->SetAsDateTime(EncodeDate(2024, 3, 8));
             l->Post();
         },
         "Perioada invalida !"},
        {"a markup, only negative allowed", 50, {{"DiscDoarNegativ", 1}}, linie("ProcAdaos", 5),
         "Reducerile comerciale trebuie sa fie in procente negative"},
        {"a discount, only negative allowed", 50, {{"DiscDoarNegativ", 1}}, linie("ProcDiscount", 5),
         "Reducerile comerciale trebuie sa fie in procente negative"},
        {"a markup, the constant off", 50, {}, linie("ProcAdaos", 5), ""},
        {"cancelled without number or lines", 50, {},
         [](TDataSet *h, TDataSet *l)
         {
             // Number 0 and no lines would each refuse a normal offer; marking it cancelled lifts
             // both checks.
             h->FieldByName("Anulat")->SetAsLargeInt(1);
             h->FieldByName("NrDoc")->SetAsString("0");
             l->Delete();
         },
         ""},
    };
    for (const Caz &c : cazuri)
    {
        // Set before the offer is created, so opening, appending and saving all run under the
        // case's constants.
        constante = c.k;
        TDataSet *h = Noua(c.tip);
        // Cases without a change carry an empty function, which must not be called.
        if (c.schimba)
            c.schimba(h, m->Oferta1);
        EXPECT_EQ(Salveaza(), c.mesaj) << c.ce;
        // The header dataset still stands on the offer after the save, so its number and cancelled
        // flag are taken from there. The refused cases instead check that the user's edit is still
        // open.
        if (c.mesaj.isEmpty())
            EXPECT_EQ(Val("SELECT count(*) FROM oferta WHERE nrdoc = '" + h->FieldByName("NrDoc")->AsString() +
                          "' AND anulat = " + h->FieldByName("Anulat")->AsString()),
                      "1")
                << c.ce;
        else
            EXPECT_NE(m->Oferta->NetState(), dsNetBrowse) << c.ce << ": stays in edit";
        Renunta();
    }
}

// Neither value is refused: the save corrects both and says nothing.
TEST_F(OfferSave, SubunitBelowTwoAndAMissingLocationAreStoredAsTwoAndZero)
{
    TDataSet *h = Noua(50);
    h->FieldByName("Subunitatea")->SetAsLargeInt(1);
    h->FieldByName("CodLocatie")->Clear();
    ASSERT_EQ(Salveaza(), "");
    EXPECT_EQ(Ultima("subunitatea"), "2");
    EXPECT_EQ(Ultima("codlocatie"), "0");
}

TEST_F(OfferSave, ALineOfferedElsewhereShowsAllItsFaultsAndTheWalkStopsOnIt)
{
    OfertaExistenta(98901, 50, "12");
    constante = {{"OfeValidareDuplicat", 1}};
    // Both lines start with quantity 10. The second is changed to 20 below, so that the quantity
    // tells which line the dataset stands on after the refusal.
    Noua(50, {4, 5});
    m->Oferta1->First();
    m->Oferta1->Edit();
    m->Oferta1->FieldByName("ZileL")->SetAsLargeInt(-1);
    m->Oferta1->Post();
    m->Oferta1->Last();
    m->Oferta1->Edit();
    m->Oferta1->FieldByName("CantMin")->SetAsFloat(20);
    m->Oferta1->Post();
    // The message names the article and its quantity, then the number and period of the offer that
    // already has them.
    EXPECT_EQ(Salveaza(), "Ai introdus articole in conditii deja existente in alte oferte : Profil 40 10  "
                          "Of.12/01.03.2024 -> 31.03.2024");
    // The invalid days do not end the check of the line: its duplicate is reported too, and the
    // walk ends after that, before the second line.
    ASSERT_EQ(mesaje.size(), 2u);
    EXPECT_EQ(mesaje[0], "Exista inregistrari cu numar de zile invalide !");
    EXPECT_EQ(m->Oferta1->FieldByName("CantMin")->AsFloat(), 10) << "the walk stopped on the first line";
    // The walk suspends the controls bound to the lines, so they have to be live again after a
    // refusal.
    EXPECT_FALSE(m->Oferta1->ControlsDisabled());
    Renunta();

    struct Caz
    {
        const char *ce;
        std::function<void()> schimba;
    };
    // Each change breaks one part of the match (quantity, partner, posted state, period or kind of
    // offer), and that must be enough to let the new offer through.
    const Caz trec[] = {
        {"another quantity", [this] { Exec("UPDATE oferta1 SET cantmin = 11 WHERE codoferta = 98901"); }},
        {"another partner", [this] { Exec("UPDATE oferta SET partener = 98101 WHERE codoferta = 98901"); }},
        {"not posted", [this] { Exec("UPDATE oferta SET operat = 0 WHERE codoferta = 98901"); }},
        {"ended before", [this] { Exec("UPDATE oferta SET dataend = DATE '2024-02-29' WHERE codoferta = 98901"); }},
        {"a supplier offer", [this] { Exec("UPDATE oferta SET tipdoc = 51 WHERE codoferta = 98901"); }},
    };
    for (const Caz &c : trec)
    {
        // Puts the stored offer back to the clashing state, so that a case is not helped by the
        // change of the one before.
        Exec("UPDATE oferta SET partener = 98100, operat = 1, dataend = DATE '2024-03-31', tipdoc = 50 "
             "WHERE codoferta = 98901");
        Exec("UPDATE oferta1 SET cantmin = 10 WHERE codoferta = 98901");
        // An offer saved in the previous round has the same partner, period and quantity and would
        // itself count as a duplicate.
        Exec("DELETE FROM oferta WHERE codoferta <> 98901");
        c.schimba();
        Noua(50);
        EXPECT_EQ(Salveaza(), "") << c.ce;
        Renunta();
    }
    // The offer saved in the last round is still stored with the same conditions, so it is the
    // missing constant that lets this one through.
    constante.clear();
    Noua(50);
    EXPECT_EQ(Salveaza(), "") << "the test off";
}

TEST_F(OfferSave, APositiveMarkupOnTheThirdLineAbortsAtOnceAndLeavesTheGridLive)
{
    constante = {{"DiscDoarNegativ", 1}};
    Noua(50, {1, 2, 3});
    // The fault is put on the last line, so the walk has to pass two good ones before it meets it.
    m->Oferta1->Last();
    m->Oferta1->Edit();
    m->Oferta1->FieldByName("ProcAdaos")->SetAsFloat(2);
    m->Oferta1->Post();
    EXPECT_EQ(Salveaza(), "Reducerile comerciale trebuie sa fie in procente negative");
    // One message and no more: this check aborts at once, unlike the one for the days, which lets
    // the line's other checks run.
    EXPECT_EQ(mesaje.size(), 1u);
    // Price 3 belongs to the third line, so the dataset has stayed on the faulty one.
    EXPECT_EQ(m->Oferta1->FieldByName("Pret")->AsFloat(), 3);
    EXPECT_FALSE(m->Oferta1->ControlsDisabled()) << "the lines' grid is not left frozen";
}

TEST_F(OfferSave, AgentValueLimitOfTheLatestPeriodTurnsTheOfferUnposted)
{
    // Two periods of the same agent, the later one with a limit of 100 in place of 1000. An offer
    // of 500 dated 5 March falls under the first and passes; dated 15 March it falls under the
    // second and exceeds it.
    Exec("INSERT INTO nagenti1 (codagent1, codpers, datastart) VALUES (1, 77, DATE '2024-01-01'), "
         "(2, 77, DATE '2024-03-10')");
    Exec("INSERT INTO nagentival (codagentival, codagent1, codpers, codmoneda, valmax) VALUES "
         "(1, 1, 77, 0, 1000), (2, 2, 77, 0, 100)");
    // An empty operat means that nothing may be stored under the offer's number.
    struct Caz
    {
        const char *ce;
        int zi;
        std::deque<int32_t> raspuns;
        bool supervizori;
        String mesaj, operat, sendmail;
    };
    // Answering Yes stores the offer unposted, and sendmail is set when supervisors were chosen as
    // well. Answering No leaves the question as the last message and the offer unsaved.
    const Caz cazuri[] = {
        {"the earlier period allows it", 5, {}, false, "", "1", "0"},
        {"the later period: Yes", 15, {mrYes}, false, "", "0", "0"},
        {"the later period: Yes with supervisors", 15, {mrYes}, true, "", "0", "1"},
        {"the later period: No", 15, {mrNo}, false, "Salvez oferta pe neoperat ?``", "", ""},
    };
    for (const Caz &c : cazuri)
    {
        raspunsuri = c.raspuns;
        supervizori = c.supervizori;
        Exec("CALL create_qlv_temp('tmp_npers_manevra')");
        Exec("DELETE FROM tmp_npers_manevra");
        // A row left from before: it has to survive when supervisors are chosen and be gone when
        // none are.
        Exec("INSERT INTO tmp_npers_manevra (codpers) VALUES (5)");
        TDataSet *h = Noua(50);
        h->FieldByName("Agent")->SetAsLargeInt(77);
        h->FieldByName("DATAOFERTA")->SetAsDateTime(EncodeDate(2024, 3, c.zi));
        h->FieldByName("Valoare")->SetAsFloat(500);
        EXPECT_EQ(Salveaza(), c.mesaj) << c.ce;
        // The warning comes before the question, so it is the first message even when the save
        // goes through.
        if (c.zi == 15)
            EXPECT_EQ(mesaje.front(), "Valoare maxima admisa a fost depasita !``") << c.ce;
        if (!c.operat.isEmpty())
        {
            EXPECT_EQ(Ultima("operat"), c.operat) << c.ce;
            EXPECT_EQ(Ultima("COALESCE(sendmail, 0)"), c.sendmail) << c.ce;
        }
        else
            EXPECT_EQ(Ultima("count(*)"), "0") << c.ce;
        // Read on conn, because a temporary table's rows are visible just to the session that made
        // them.
        if (c.zi == 15 && !c.operat.isEmpty())
            EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM tmp_npers_manevra"), c.supervizori ? "1" : "0")
                << c.ce << ": the chosen supervisors stay for the mail";
        Renunta();
    }
    // Value and agent are the same, but the offer is unposted, so neither a warning nor a question
    // may appear.
    raspunsuri.clear();
    TDataSet *h = Noua(50);
    h->FieldByName("Operat")->SetAsLargeInt(0);
    h->FieldByName("Agent")->SetAsLargeInt(77);
    h->FieldByName("Valoare")->SetAsFloat(500);
    EXPECT_EQ(Salveaza(), "") << "an unposted offer skips the limits";
    EXPECT_TRUE(mesaje.empty());
}

// Agent 77 may give at most 10 % to the clients' parent class on the profiles' parent class; partner 98100 and
// article 98001 are of their subclasses.
void OfferSave::LimitaClaseParinte()
{
    // The subclass code 0101 begins with its parent's 01, and the article classes are built the
    // same way with 02 and 0201.
    Exec("INSERT INTO nclasep (codclasep, den_clasep, codident) VALUES (981, 'Clienti', '01'), "
         "(982, 'Clienti mari', '0101')");
    Exec("UPDATE npart SET codclasa = 982 WHERE codpart = 98100");
    Exec("INSERT INTO nclasea (codclasea, den_clasea, codident) VALUES (981, 'Profile', '02'), "
         "(982, 'Profile Al', '0201')");
    Exec("UPDATE nart SET clasa = 982 WHERE codarticol = 98001");
    Exec("INSERT INTO nagenti1 (codagent1, codpers, datastart) VALUES (1, 77, DATE '2024-01-01')");
    // The limit sits on the parent classes 981, while the partner and the article are in 982, so
    // it applies here just if the parents are searched too.
    Exec("INSERT INTO nagentiproc (codagentiproc, codagent1, codpers, codpart, codobiect, proc) VALUES "
         "(1, 1, 77, 981, 981, -10)");
}

// One line is over the limit of -10 and one is under it, so the test sees both that the mark is
// set and that it is removed.
TEST_F(OfferSave, AParentClassDiscountLimitHoldsForItsSubclassesAndMarksTheLine)
{
    LimitaClaseParinte();
    // Answering No keeps the offer in edit, with the marks still on its lines.
    raspunsuri = {mrNo};
    TDataSet *h = Noua(50, {10, 20});
    h->FieldByName("Agent")->SetAsLargeInt(77);
    TDataSet *l = m->Oferta1;
    l->First();
    l->Edit();
    l->FieldByName("ProcDiscount")->SetAsFloat(-15);
    l->Post();
    l->Last();
    l->Edit();
    l->FieldByName("ProcDiscount")->SetAsFloat(-5);
    // A mark left from before: -5 is within the limit, so the check has to clear it.
    l->FieldByName("flgColor")->SetAsLargeInt(1);
    l->Post();
    EXPECT_EQ(Salveaza(), "Salvez oferta pe neoperat ?``");
    ASSERT_GE(mesaje.size(), 1u);
    // The article is named once although both lines carry the same name, because one line alone is
    // over the limit.
    EXPECT_EQ(mesaje.front(), "Procentul de discount admis a fost depasit !##Profil 40");
    l->First();
    EXPECT_EQ(l->FieldByName("flgColor")->AsInteger(), 1);
    l->Last();
    EXPECT_EQ(l->FieldByName("flgColor")->AsInteger(), 0);
}

// -15 % with a markup of 6 % stays within the -10 % limit, with 5 % it is exactly at it: neither is above.
TEST_F(OfferSave, TheLinesMarkupCountsAgainstItsDiscountLimit)
{
    LimitaClaseParinte();
    // The percentages are added: -15 + 5 = -10 is at the limit and passes. Multiplied, 0.85 x 1.05
    // = 0.8925 would be a discount of 10.75 % and be refused.
    for (double adaos : {6.0, 5.0})
    {
        SCOPED_TRACE(adaos);
        TDataSet *h = Noua(50, {10});
        h->FieldByName("Agent")->SetAsLargeInt(77);
        TDataSet *l = m->Oferta1;
        l->First();
        l->Edit();
        l->FieldByName("ProcDiscount")->SetAsFloat(-15);
        l->FieldByName("ProcAdaos")->SetAsFloat(adaos);
        l->Post();
        EXPECT_EQ(Salveaza(), "");
        l->First();
        // The flag is checked as well, since a line over the limit would be marked.
        EXPECT_EQ(l->FieldByName("flgColor")->AsInteger(), 0);
    }
}

TEST_F(OfferSave, PricesBelowTheUsersMinimumNeedAPrivilegedPerson)
{
    userAgent = true;
    // The minimum is in currency 0 and the offer in currency 2, so the price has to be converted
    // before it is compared.
    monedaMinim = 0;
    struct Caz
    {
        const char *ce;
        bool agent;
        double minim;
        bool aproba;
        bool salvat;
    };
    // A price of 10 becomes 10 x 4.9 = 49: above a minimum of 48, below one of 50. Compared
    // without the conversion, 10 would fail both.
    const Caz cazuri[] = {
        {"10 at 4.9 passes 48", true, 48, false, true},
        {"10 at 4.9 is listed at 50, nobody approves", true, 50, false, false},
        {"listed at 50 and approved", true, 50, true, true},
        {"the user is no agent", false, 50, false, true},
    };
    for (const Caz &c : cazuri)
    {
        constante = {{"ValidarePretUser", 1}};
        userAgent = c.agent;
        pretMinim = c.minim;
        aprobaPreturi = c.aproba;
        TDataSet *h = Noua(50);
        h->FieldByName("Moneda")->SetAsLargeInt(2);
        EXPECT_EQ(Salveaza().isEmpty(), c.salvat) << c.ce;
        // The list shows the price in the offer's own currency, 10, and not the converted 49.
        const bool listat = !mesaje.empty() &&
                            mesaje.front() == "Urmatoarele articole au nevoie de aprobarea preturilor \r\nProfil 40 - 10\r\n";
        // The list appears whether or not the prices are then approved; approval decides just the
        // save.
        EXPECT_EQ(listat, c.agent && c.minim == 50) << c.ce;
        Renunta();
    }
}

TEST_F(OfferSave, SupplierApprovalLevelsFollowTheConfiguredNumber)
{
    OfertaExistenta(98951, 51, "51");
    Exec("UPDATE oferta SET ofertat = 1 WHERE codoferta = 98951");
    // An order with the same code as the offer and a single approved level, there to show up if
    // approvals were looked up by code without the document type.
    Exec("INSERT INTO comanda (codcomanda, tipdoc, nrniveleaprob) VALUES (98951, 18, 1)");
    Exec("INSERT INTO cmdaprobari (codcmdaprobari, codcomanda, nivel, aprobat) VALUES (98951, 98951, 1, 1)");
    // Writes the approval levels from a string in which the position is the level and the
    // character its state; a dash leaves the level out. "-1" thus stores level 2 with state 1 and
    // nothing for level 1.
    auto niveluri = [this](const char *stari)
    {
        Exec("DELETE FROM ofertaaprobari WHERE codoferta = 98951");
        int n = 0;
        for (const char *s = stari; *s; ++s)
            if (*s != '-')
                Exec("INSERT INTO ofertaaprobari (codofertaaprobari, codoferta, nivel, stare, tipdoc) VALUES (" +
                     IntToStr(989510 + n + 1) + ", 98951, " + IntToStr(n + 1) + ", " + String(QChar(*s)) + ", 51)"),
                    ++n;
            else
                ++n;
    };
    // Opens the offer again before each save, so that the levels just written to the table are the
    // ones the module works on.
    auto salveaza = [this]()
    {
        Deschide(tipofe::Furnizor);
        EXPECT_TRUE(list->Go(98951));
        m->Oferta->NetEdit();
        return Salveaza();
    };
    auto stocate = [this]()
    {
        return Val("SELECT string_agg(nivel::text || ':' || stare::text, ',' ORDER BY nivel) FROM ofertaaprobari "
                   "WHERE codoferta = 98951");
    };
    constante = {{"AprobariOferte", 1}, {"MaxAprobOferta", 3}};
    // Five approved levels where three are configured. The surplus goes, and as the remaining
    // three are all approved the offer stays finalised.
    niveluri("11111");
    EXPECT_EQ(salveaza(), "");
    EXPECT_EQ(stocate(), "1:1,2:1,3:1") << "levels 4 and 5 go";
    EXPECT_EQ(Val("SELECT ofertat FROM oferta WHERE codoferta = 98951"), "1");
    EXPECT_EQ(Val("SELECT nrmaxaprobari FROM oferta WHERE codoferta = 98951"), "3");

    // Level 2 alone exists. The save adds 1 and 3 with state 0, and with undecided levels the
    // offer is no longer finalised.
    niveluri("-1");
    EXPECT_EQ(salveaza(), "");
    EXPECT_EQ(stocate(), "1:0,2:1,3:0") << "levels 1 and 3 come undecided";
    EXPECT_EQ(Val("SELECT ofertat FROM oferta WHERE codoferta = 98951"), "0");
    EXPECT_EQ(Val("SELECT quelvar_result FROM pkg_globals_stare_aprobari(NULL, 51, 98951)"), "In curs (1/3)")
        << "the offer's levels, not the order of the same code";
    // Type 18 asks about the order of the same code, whose one level is approved.
    EXPECT_EQ(Val("SELECT quelvar_result FROM pkg_globals_stare_aprobari(NULL, 18, 98951)"), "Aprobata");

    // the levels come back with the offer in a new session
    Deschide(tipofe::Furnizor);
    ASSERT_TRUE(list->Go(98951));
    // The index puts the rows in level order, which the string compared below relies on.
    m->CMDAprobari->SetIndexName("Nivel");
    String incarcate;
    for (m->CMDAprobari->First(); !m->CMDAprobari->Eof(); m->CMDAprobari->Next())
        incarcate += m->CMDAprobari->FieldByName("Nivel")->AsString() + ":" +
                     m->CMDAprobari->FieldByName("Stare")->AsString() + ",";
    EXPECT_EQ(incarcate, "1:0,2:1,3:0,");

    // With approvals on and a maximum of 0 the number of levels is unknown, so the save is
    // refused.
    constante = {{"AprobariOferte", 1}, {"MaxAprobOferta", 0}};
    EXPECT_EQ(salveaza(), "`Nu ai setat in constante numarul maxim de aprobari pentru o oferta");
    Renunta();
    // A maximum of 1 would cut levels 2 and 3 if it were applied; with approvals off all three
    // stay as they were.
    constante = {{"MaxAprobOferta", 1}};
    EXPECT_EQ(salveaza(), "") << "approvals off: the levels are left alone";
    EXPECT_EQ(stocate(), "1:0,2:1,3:0");
}

TEST_F(OfferSave, LinesAreStoredInTheBaseUnitAndLoadInTheirOwn)
{
    Exec("INSERT INTO num (codum, den_um) VALUES (98901, 'buc') ON CONFLICT DO NOTHING");
    // One set holds 5 base units.
    Exec("INSERT INTO num1 (codum1, codum, den_um1, paritate) VALUES (98905, 98901, 'set5', 5)");
    Noua(50, {});
    TDataSet *l = m->Oferta1;
    l->Append();
    l->FieldByName("CodObiect")->SetAsLargeInt(98011);
    l->FieldByName("UMSec")->SetAsLargeInt(98905);
    l->FieldByName("CantMin")->SetAsFloat(2);
    l->FieldByName("Pret")->SetAsFloat(12.5);
    // 2 sets at 12.5 become 2 x 5 = 10 base units at 12.5 / 5 = 2.5, which leaves the line's value
    // at 25.
    l->FieldByName("Paritate")->SetAsFloat(5);
    l->Post();
    // A line in the base unit itself, which must be stored unchanged beside the converted one.
    Linie(7, 3);
    ASSERT_EQ(Salveaza(), "");
    const String cod = Ultima("codoferta");
    EXPECT_EQ(Val("SELECT string_agg(cantmin::text || '@' || pret::text, ',' ORDER BY pret) FROM oferta1 "
                  "WHERE codoferta = " + cod),
              "10.000@2.5000,3.000@7.0000");
    // No stored line may be left with a negative key.
    EXPECT_EQ(Val("SELECT count(*) FROM oferta1 WHERE codoferta1 < 0"), "0") << "new lines take keys";

    Deschide(tipofe::Client);
    ASSERT_TRUE(list->Go(StrToInt(cod)));
    // The dataset behind l is the same after reopening; the line is found by its unit, since its
    // key is new.
    ASSERT_TRUE(l->Locate("UMSec", Variant(int64_t(98905))));
    EXPECT_EQ(l->FieldByName("CantMin")->AsFloat(), 2);
    EXPECT_EQ(l->FieldByName("Pret")->AsFloat(), 12.5);
    // saved again unchanged, the stored values stay
    m->Oferta->NetEdit();
    // The loaded values are in sets again, so the save converts them once more from 2 and 12.5.
    // Converting the stored figures a second time would give 50 at 0.5.
    ASSERT_EQ(Salveaza(), "");
    EXPECT_EQ(Val("SELECT string_agg(cantmin::text || '@' || pret::text, ',' ORDER BY pret) FROM oferta1 "
                  "WHERE codoferta = " + cod),
              "10.000@2.5000,3.000@7.0000");
}

TEST_F(OfferSave, ALinesExtensionRowIsSavedWithItsLineAndGoesWithIt)
{
    m->NeedExtensieOferta1Ext = true;
    Noua(50, {4, 5});
    ASSERT_EQ(Salveaza(), "");
    const String cod = Ultima("codoferta");
    // Counts the extension rows that reach a stored line of the offer through the line's key, so a
    // row saved under a provisional key would be missing here.
    const String legate = "SELECT count(*) FROM oferta1ext e JOIN oferta1 l ON l.codoferta1 = e.codoferta1 "
                          "WHERE l.codoferta = " + cod;
    EXPECT_EQ(Val(legate), "2") << "each new line's row under the line's stored key";
    // Neither the row's own key nor its link may stay provisional.
    EXPECT_EQ(Val("SELECT count(*) FROM oferta1ext WHERE codoferta1 <= 0 OR codoferta1ext <= 0"), "0");

    Deschide(tipofe::Client);
    ASSERT_TRUE(list->Go(StrToInt(cod)));
    m->Oferta->NetEdit();
    ASSERT_TRUE(m->Oferta1->Locate("Pret", Variant(4.0)));
    m->Oferta1->Delete();
    ASSERT_EQ(Salveaza(), "");
    EXPECT_EQ(Val(legate), "1") << "the deleted line's row went with it";
    // Counted without the join, so a row orphaned by the deletion would be seen too.
    EXPECT_EQ(Val("SELECT count(*) FROM oferta1ext"), "1");
}

// The number of calls is checked beside the outcome: a save that succeeds without asking and one
// that asks and is accepted would otherwise look alike.
TEST_F(OfferSave, TheHeaderExtensionValuesAreAskedOnlyWhenConfiguredAndAsked)
{
    struct Caz
    {
        const char *ce;
        bool configurata;
        int64_t cere;
        int32_t tip;
        bool raspuns, salvat;
        int cerute;
    };
    // Where the values must not be asked for, the answer is set to a refusal, so an unwanted
    // question would also block the save.
    const Caz cazuri[] = {
        {"configured and asked, given", true, 1, 50, true, true, 1},
        {"configured and asked, refused", true, 1, 50, false, false, 1},
        {"not asked", true, 0, 50, false, true, 0},
        {"not configured", false, 1, 50, false, true, 0},
        {"a supplier offer", true, 1, 51, false, true, 0},
    };
    for (const Caz &c : cazuri)
    {
        constante = {{"CereDateOfertaExt", c.cere}};
        m->NeedExtensieOfertaExt = c.configurata;
        extensieOk = c.raspuns;
        // The counter runs on between cases and has to start from zero for each.
        extensiiCerute = 0;
        Noua(c.tip);
        EXPECT_EQ(Salveaza().isEmpty(), c.salvat) << c.ce;
        EXPECT_EQ(extensiiCerute, c.cerute) << c.ce;
        Renunta();
    }
}
