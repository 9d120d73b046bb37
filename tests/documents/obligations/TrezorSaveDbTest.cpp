// The checks of a cash or bank document before it is saved, on sandbox documents: each refusal with its message and
// whether it aborts, stops or only warns; the settled totals of an invoice against another user's session; the daily
// cash ceilings; and the deletes that refuse what other documents rely on or cascade through the links.
#include "documents/obligations/NTrezorDB.h"
#include "documents/obligations/TrezorCodes.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"

#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// Builds treasury documents in memory through the global TrezorDB and calls its checks on them,
// sometimes with a real save through NetPost. TrezorSave holds the sessions, the constants and the
// hook that turns each modal dialog into an entry of mesaje. A test usually writes its stored rows
// by SQL, opens the module with Modul, fills a new document with Antet, Linie, Oblig and Sting or
// edits a stored one, then compares result and messages. Elibereaza must run before Modul is
// called again, because the module and its browse list are shared through globals and the fixture.
// Ids from 9000 upwards mark the rows the tests insert themselves.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Trece means the check returned with CanPost still true, even if it showed a warning. Opreste
// means it came back with CanPost false, and Abandon that it left by an EAbort exception.
enum class Rezultat
{
    Trece,
    Opreste,
    Abandon
};
// Gives a word for EXPECT_STREQ, so a failed case prints "stops" against "aborts" rather than two
// enum numbers.
const char *Nume(Rezultat r)
{
    return r == Rezultat::Trece ? "passes" : r == Rezultat::Opreste ? "stops" : "aborts";
}

// Shared state of the cases: SetUp makes a subunit without accounts, one admin session and neutral
// constants, and a test changes just what it needs. The helpers work on the global TrezorDB, so
// Modul has to come before Antet, Linie, Oblig, Sting and Valideaza.
class TrezorSave : public DataFixture
{
public:
    void SetUp() override
    {
        DataFixture::SetUp();
        Quelvar_DeskTopApp = true;
        // the data layer's messages go through the message dialog, as in the program
        InstallQlvMultiLangDlgHooks();
        // The old flag is kept for TearDown. The tests count on each message reaching the modal
        // hook, so unattended mode is off while they run.
        oldUnattended = MsgDlgUnattended;
        MsgDlgUnattended = false;
        // The program folder is process-wide state: it points at the temporary directory during a
        // test and TearDown puts the former one back.
        fostFolder_ = ProgramFolder();
        platform::SetProgramFolder(folder_.path() + "/");
        // every message is kept; questions get the answers queued, OK otherwise
        platform::SetModalHook(
            [this](TCustomForm *f)
            {
                auto *m = dynamic_cast<TMessageForm *>(f);
                // A form that is not a message form is recorded by its class name, so an
                // unexpected window shows up in mesaje and fails the cases that expect silence.
                mesaje.push_back(m ? m->MsgLAbel->Caption() : f->ClassName());
                TModalResult r = mrOk;
                // Each modal form takes one queued answer, in order. An answer that no form
                // consumed stays in the queue and would go to the next dialog, so a test that
                // queues too many has to clear it.
                if (!raspunsuri.empty())
                {
                    r = raspunsuri.front();
                    raspunsuri.pop_front();
                }
                // Setting the result inside the hook is what answers the form without a user.
                f->SetModalResult(r);
            });
        // The working month is March 2024 and the year starts in January. The dates of the cases
        // are chosen around it: 10.02 is before the month, 14.03 and 15.03 are inside, 01.04 and
        // 02.04 are later.
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetCurent({2024, 3});
        // The session must exist before the inserts below, which run on it. It also becomes the
        // main connection.
        a = Sesiune("admin", 1);
        // the subunit keeps no accounts: the save's posting has nothing to write and says nothing
        a->ExecSQL("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, anstart, lunastart, faraconta) VALUES "
                   "(9902, 2, 2024, 1, 1)");
        a->ExecSQL("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (96280, '628', 0), (95311, '5311', 0)");
        a->ExecSQL("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (96280, 96280, 2024, 1), "
                   "(95311, 95311, 2024, 1)");
        // Account 7 is the card cash register. The ceiling test names it in CasaImplicitaCard and
        // expects its payments to be left out.
        a->ExecSQL("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES "
                   "(7, 'CASACARD', 1, 0, 2)");
        // The counter is raised before use, so the fourteen names get the ids 9801 to 9814. They
        // must stay within 9800 to 9899, the range that Constante clears before it writes.
        int cod = 9800;
        for (const char *c :
             {"ClasaChelt", "ClasaVenit", "GestServValidare", "ValidCurs", "WarnCentruCost", "WarnNodAnaliza",
              "CecPlataFurnUnic", "CoerentaNrCEC", "ValMaxPlatiFurn", "ValMaxIncasariClient", "ValMaxIncasariPF",
              "CasaImplicitaCard", "WarnDataDocTrez", "SitValuta"})
            coduri.push_back({c, ++cod});
        // Writes the neutral values first, then builds the constants object on a database that
        // already holds them.
        Constante({});
        Kconst(a);
    }
    void TearDown() override
    {
        // The module goes first, while its connection, the constants and the month object it may
        // use still exist.
        Elibereaza();
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        platform::SetModalHook(nullptr);
        // The global is cleared before its object is destroyed, so it does not dangle.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        MsgDlgUnattended = oldUnattended;
        platform::SetProgramFolder(fostFolder_);
        DataFixture::TearDown();
    }
    // Opens a connection and gives it the same context twice: in the client's VS fields and in the
    // server's pkg_globals, where the SQL packages read it. User and subunit must agree on both
    // sides, as the lock checks tell sessions apart.
    TQlvSQLConnection *Sesiune(const std::string &user, int64_t id)
    {
        TQlvSQLConnection *c = NewConnection("DEMO", user);
        c->Open();
        c->VS.g_Subunitate = 2;
        c->VS.g_FirmaCurenta = 1;
        c->VS.g_sUser = String::fromStdString(user);
        c->VS.g_UserID = id;
        c->VS.AnLucru = 2024;
        c->VS.LunaLucru = 3;
        c->ExecSQL("SELECT pkg_globals_setuserid(" + IntToStr(id) + ")");
        c->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
        // The newest session becomes the main one. Code that goes back to an earlier session has
        // to set this again, as Modul does.
        Qlv32_MainSQLConnection = c;
        return c;
    }
    // Replaces the constants object, bound to the given session. Values set by hand on the old
    // object are lost.
    void Kconst(TQlvSQLConnection *c)
    {
        // Assigning k destroys the old object, so the global is emptied first and filled again
        // once the new one is ready.
        KConst = nullptr;
        k = std::make_unique<TKConst>(nullptr, c);
        // the posting engine reads many constants these cases leave unset: no message about them
        k->QuietMode = true;
        // These two constants have no row written by Constante, so they get the value "0" in
        // memory. The locking test later changes K_BlocajTrezor on this same object.
        for (TConstObj *o : {k->K_Holding, k->K_BlocajTrezor})
        {
            o->Cod = 1;
            o->Valoare = "0";
            o->Virgina = false;
        }
        KConst = k.get();
    }
    // The firm constants of the checks: the given values, the rest their neutral value.
    void Constante(const std::vector<std::pair<const char *, const char *>> &Valori)
    {
        // The value and month rows are removed before the const1 rows of the same ids. Constants
        // written with ids outside this range, such as 9790 or 9950, survive.
        a->ExecSQL("DELETE FROM constval WHERE codconstluna BETWEEN 9800 AND 9899");
        a->ExecSQL("DELETE FROM constluna WHERE codconstluna BETWEEN 9800 AND 9899");
        a->ExecSQL("DELETE FROM const1 WHERE codconst1 BETWEEN 9800 AND 9899");
        for (const auto &[simbol, c] : coduri)
        {
            String v = simbol == String("ClasaChelt") ? "6" : simbol == String("ClasaVenit") ? "7" : "0";
            if (simbol == String("GestServValidare"))
                v = "2";
            // The given values override the neutral ones; if a name is given twice, the last one
            // counts.
            for (const auto &[s, val] : Valori)
                if (simbol == String(s))
                    v = val;
            ScrieConstanta(a, c, simbol, v);
        }
    }
    // The module of one kind; with Doc, its browse list holds that document only.
    TQlvDBMasterTable *Modul(TQlvSQLConnection *c, int32_t Tip, int64_t Doc = 0)
    {
        Qlv32_MainSQLConnection = c;
        TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, c);
        // The tag carries the document kind and is set before the table opens. The cases use 29
        // for a cash document, 30 for a bank statement, 31 for a cheque document and 33 for an
        // advance settlement.
        TrezorDB->SetTag(Tip);
        // With Doc 0 the list takes in all stored documents. A test that edits or deletes a stored
        // one passes its id and then positions the list with Go.
        list = std::make_unique<BrowseList>(
            c, "SELECT codtrezor FROM trezor" + (Doc ? " WHERE codtrezor = " + IntToStr(Doc) : String()), "PKG_TREZOR");
        TQlvDBMasterTable *t = TrezorDB->TrezorTable;
        t->SetConnection(c);
        t->SetCurrentView(list.get());
        t->Open();
        return t;
    }
    // Drops the module and whatever was being edited, without saving. It does nothing harmful when
    // no module is open, so TearDown can call it after a test that released its own.
    void Elibereaza()
    {
        if (TrezorDB)
        {
            // A pending insert or edit is cancelled first, so releasing the module does not meet a
            // half-entered document.
            if (TrezorDB->TrezorTable->NetState() == dsNetEdit || TrezorDB->TrezorTable->NetState() == dsNetInsert)
                TrezorDB->TrezorTable->NetCancel();
            // The list belongs to the fixture and is destroyed below, so the table must let go of
            // it first.
            TrezorDB->TrezorTable->SetCurrentView(nullptr);
        }
        // One release may not be enough to end the module, so it is repeated until the global
        // pointer is null.
        while (TrezorDB)
            TQlvDBModule::ReleaseModule(TrezorDB);
        list.reset();
    }
    // A new document of the kind dated 14.03.2024 on cash register 1.
    void Antet(int32_t Tip)
    {
        TQlvDBMasterTable *t = TrezorDB->TrezorTable;
        t->NetAppend();
        t->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(2024, 3, 14));
        t->Fields(fTREZOR_CodBanca)->SetAsLargeInt(Tip == 29 ? 1 : 1);
        t->Fields(fTREZOR_NrCont)->SetAsString("RO49");
        (void)Tip;
    }
    // A line and, unless Valoare is below 0, its obligation of the meaning with its part.
    int64_t Linie(int32_t TipTranz, int32_t Obiect, int64_t Part, double ValDoc, int32_t Semn, double Valoare,
                  const String &Doc = "CH", int64_t NrDoc = 5)
    {
        TQlvDBDetailTable *l = TrezorDB->Trezor1;
        l->Append();
        l->Fields(fTREZOR1_TipTranz)->SetAsLargeInt(TipTranz);
        l->Fields(fTREZOR1_ObiectTranz)->SetAsLargeInt(Obiect);
        l->Fields(fTREZOR1_CodPart)->SetAsLargeInt(Part);
        l->Fields(fTREZOR1_Doc)->SetAsString(Doc);
        l->Fields(fTREZOR1_NrDoc)->SetAsLargeInt(NrDoc);
        l->Fields(fTREZOR1_ValDoc)->SetAsFloat(ValDoc);
        // The line is posted before its obligation is added, so that the row stands complete when
        // Oblig refers to its key.
        l->Post();
        const int64_t linie = l->Fields(fTREZOR1_CodTrezor1)->AsLargeInt();
        if (Valoare >= 0)
            Oblig(linie, Semn, Valoare, Part);
        return linie;
    }
    // An obligation needs two rows: a GENERAL row that belongs to the line, and the OBLIGPIF row
    // that points to both. GENERAL is posted first because its key goes into CodGeneral. Returns
    // CodObligPIF, the key that a settlement uses.
    int64_t Oblig(int64_t Linie, int32_t Semn, double Valoare, int64_t Part, double TVA = 0)
    {
        TQlvDBDetailTable *g = TrezorDB->General;
        g->Append();
        g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(Linie);
        g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(Semn);
        g->Post();
        TQlvDBDetailTable *o = TrezorDB->OBLIGPIF;
        o->Append();
        o->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(g->Fields(fGENERAL_CodGeneral)->AsLargeInt());
        o->Fields(fOBLIGPIF_CodTrezor1)->SetAsLargeInt(Linie);
        o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(Valoare);
        o->Fields(fOBLIGPIF_TVA)->SetAsFloat(TVA);
        o->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(Semn);
        o->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(Part);
        o->Post();
        return o->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt();
    }
    // A settlement of Stins by the document's obligation Stingator.
    void Sting(int64_t Stins, int64_t Stingator, double Valoare)
    {
        TQlvDBDetailTable *s = TrezorDB->Stingere;
        s->Append();
        s->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(Stins);
        s->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(Stingator);
        s->Fields(fSTINGERE_Valoare)->SetAsFloat(Valoare);
        s->Fields(fSTINGERE_CodPlata1)->SetAsLargeInt(0);
        s->Post();
    }
    // Changes one field of the current row and posts it; the caller positions the data set first.
    // The type of the argument picks the setter, so a date is passed as a double through Value()
    // and a whole number as an integer.
    template <class T> void Edit(TDataSet *d, int f, T v)
    {
        // A row already being inserted is filled as it is; calling Edit on it is not needed.
        if (d->State() != dsInsert)
            d->Edit();
        if constexpr (std::is_same_v<T, const char *>)
            d->Fields(f)->SetAsString(v);
        else if constexpr (std::is_floating_point_v<T>)
            d->Fields(f)->SetAsFloat(v);
        else
            d->Fields(f)->SetAsLargeInt(v);
        d->Post();
    }
    // Calls the save's validation directly, so nothing is written to the database. EAbort is
    // turned into a result, while other exceptions pass through to the test and fail it.
    Rezultat Valideaza()
    {
        bool CanPost = true;
        try
        {
            TrezorDB->TrezorTableValidatePost(TrezorDB->TrezorTable, CanPost);
        }
        catch (const EAbort &)
        {
            return Rezultat::Abandon;
        }
        return CanPost ? Rezultat::Trece : Rezultat::Opreste;
    }
    // Joins the collected messages for the failure text, so a broken case shows what the program
    // actually said.
    String Mesaje() const
    {
        String r;
        for (const String &m : mesaje)
            r += (r.isEmpty() ? "" : " | ") + m;
        return r;
    }
    String Rows(TQlvSQLConnection *c, const String &sql) { return Scalar(c, sql); }
    // The subunit keeps its accounts: the chart of the cash register (5311) and of the seed's partners 1 (client,
    // 4111) and 2 (supplier, 401), and the month's configuration made as the month's choice makes it.
    void ConturiCasa()
    {
        // Undoes the faraconta flag of SetUp, which kept the posting silent in the other tests.
        a->ExecSQL("UPDATE nsubunit1 SET faraconta = 0 WHERE codsubunit = 2");
        a->ExecSQL("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (94111, '4111', 0), (94010, '401', 1)");
        a->ExecSQL("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (94111, 94111, 2024, 1), "
                   "(94010, 94010, 2024, 1)");
        a->ExecSQL("INSERT INTO iopart (codiopart, den_iopart) VALUES (901, 'Parteneri')");
        // The link runs from the partner through npart1 to type 901, and from there to 4111 as
        // client account and 401 as supplier account.
        a->ExecSQL("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart, contclient, contfurnizor) "
                   "VALUES (901, 901, 2024, 1, 94111, 94010)");
        a->ExecSQL("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (901, 1, 901, 2024, "
                   "1), (902, 2, 901, 2024, 1)");
        a->ExecSQL("INSERT INTO iobank (codiobank, den_iobank) VALUES (901, 'Casa lei')");
        a->ExecSQL("INSERT INTO iobank1 (codiobank1, codiobank, anstart, lunastart, cont) VALUES (901, 901, 2024, 1, "
                   "95311)");
        // Ties type 901, whose account is 5311, to cash register 1, the one that Antet puts on
        // each document.
        a->ExecSQL("INSERT INTO nbankcont1 (codnbankcont1, codbankcont, codiobanca, anstart, lunastart) VALUES (901, "
                   "1, 901, 2024, 1)");
        // The server's working month is set before the configuration is generated, and both follow
        // the account rows above.
        a->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        a->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
        Kconst(a);
    }
    // A document's journal read by plain SQL in a new session, "debit/credit=value" by account symbols.
    std::string JurnalNou(int32_t Tip, int64_t Cod)
    {
        TQlvSQLConnection *b = NewConnection("DEMO", "admin");
        b->Open();
        const std::string r = Rows(b, "SELECT COALESCE(string_agg(d.simbol || '/' || k.simbol || '=' || "
                                      "j.valoare::float8, ' ' ORDER BY d.simbol, k.simbol), '') FROM jurnal j JOIN "
                                      "ncont d ON d.codcont = j.contd JOIN ncont k ON k.codcont = j.contc WHERE "
                                      "j.tipdoc = " + IntToStr(Tip) + " AND j.coddoc = " + IntToStr(Cod))
                                  .toStdString();
        b->Close();
        return r;
    }

    QTemporaryDir folder_;
    String fostFolder_;
    bool oldUnattended = false;
    TQlvSQLConnection *a = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<BrowseList> list;
    // Constant name and the id it is stored under, filled once in SetUp and written by each call
    // of Constante.
    std::vector<std::pair<String, int>> coduri;
    // Captions of the dialogs shown so far, in order. Tests clear it just before the call they
    // examine, so messages from building the document do not count.
    std::vector<String> mesaje;
    std::deque<TModalResult> raspunsuri;
};

// One save: the firm constants, what is changed on the base document (a collection of 100 from client 1 settling
// an obligation of 100), the first message expected ("" none) and the outcome.
struct CazSalvare
{
    const char *Caz;
    int32_t Tip;
    std::vector<std::pair<const char *, const char *>> Constante;
    // Runs after the base document is built and gets the key of its line; null leaves the document
    // as it is.
    std::function<void(TrezorSave &, int64_t Linie)> Schimba;
    // A part of the text, looked for in the first message only. An empty string demands that no
    // message appears at all.
    const char *Mesaj;
    Rezultat Asteptat;
};
} // namespace

// Each row starts from the same valid document and spoils one thing, so the first message belongs
// to that thing. The helpers below build the changes as functions, which run later, when the row's
// module is open.
TEST_F(TrezorSave, EachRefusalOfTheSaveShowsItsMessageAndAbortsStopsOrOnlyWarns)
{
    using T = TrezorSave;
    // Edits the current row of Trezor1, which is the single line that Linie has just posted.
    auto camp = [](int f, auto v) { return [f, v](T &t, int64_t) { t.Edit(TrezorDB->Trezor1, f, v); }; };
    // the header stays in its insert: a post of the master table is the save itself
    auto antet = [](int f, auto v)
    {
        return [f, v](T &, int64_t)
        {
            TField *c = TrezorDB->TrezorTable->Fields(f);
            if constexpr (std::is_same_v<decltype(v), const char *>)
                c->SetAsString(v);
            else if constexpr (std::is_floating_point_v<decltype(v)>)
                c->SetAsFloat(v);
            else
                c->SetAsLargeInt(v);
        };
    };
    auto oblig = [](int f, auto v)
    {
        return [f, v](T &t, int64_t)
        {
            // Moves to the first row, because the change must hit the base document's obligation
            // wherever the cursor was left.
            TrezorDB->OBLIGPIF->First();
            t.Edit(TrezorDB->OBLIGPIF, f, v);
        };
    };
    auto toate = [](std::vector<std::function<void(T &, int64_t)>> f)
    {
        return [f](T &t, int64_t l)
        {
            // Changes run in the given order, so a later one can build on the row that an earlier
            // one prepared.
            for (const auto &x : f)
                x(t, l);
        };
    };
    // a line paying a direct expense on account 628 without management unit
    auto cheltuiala = [](T &t, int64_t)
    {
        TrezorDB->Trezor1->First();
        t.Edit(TrezorDB->Trezor1, fTREZOR1_ObiectTranz, int64_t(4));
        TrezorDB->OBLIGPIF->First();
        // Account 96280 is the 628 inserted in SetUp, and its symbol begins with the 6 that
        // Constante gives ClasaChelt. No management unit is set, which is what the
        // GestServValidare rows need.
        t.Edit(TrezorDB->OBLIGPIF, fOBLIGPIF_ICont, int64_t(96280));
        t.Edit(TrezorDB->OBLIGPIF, fOBLIGPIF_SimbolCont, "628");
    };
    // the bank statement line clears the stored cheque number 77
    auto cec = [](T &t, int64_t l)
    {
        // Stored rows stay in the database from one row of the table to the next and three rows
        // use this change, hence ON CONFLICT DO NOTHING. The stored line has number 77 while the
        // base line has 5, so the numbers disagree unless a row also sets NrDoc to 77.
        t.a->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, nrdoc) VALUES (9101, NULL, 1, 77) "
                     "ON CONFLICT DO NOTHING");
        t.a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (9201, 31, 9101) ON CONFLICT DO NOTHING");
        t.a->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, valoare, semnificatie, tva) VALUES "
                     "(9301, 9201, 9101, 100, 600, 0) ON CONFLICT DO NOTHING");
        TrezorDB->OBLIGPIF->First();
        // The settlement links the cheque's obligation 9301 with the statement's own, for the full
        // 100.
        t.Sting(9301, TrezorDB->OBLIGPIF->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt(), 100);
        (void)l;
    };
    // Rows come in groups that differ by one setting. A missing management unit stops with
    // GestServValidare 1, warns with 0 and 3 and is skipped with 4; under the default 2 the two
    // VAT rows still pass. VAT of 19 on 100 cannot come from a rate of 9, which gives 9.00 on top
    // or 8.26 inside. A transfer of 100 against 20 in another currency passes only if
    // SemnifCodStins says that it settles something.
    const CazSalvare cazuri[] = {
        {"the base document", 29, {}, nullptr, "", Rezultat::Trece},
        {"no header date",
         29,
         {},
         [](T &t, int64_t)
         {
             // The header is still in insert, so clearing the field is enough; a post would
             // already be the save.
             TrezorDB->TrezorTable->Fields(fTREZOR_DataDoc)->Clear();
             (void)t;
         },
         "Introdu data document cumulativ !",
         Rezultat::Abandon},
        {"header in a later month",
         29,
         {},
         antet(fTREZOR_DataDoc, double(EncodeDate(2024, 4, 1).Value())),
         "Data documentului cumulativ nu poate apartine unei luni ulterioare",
         Rezultat::Abandon},
        {"no line",
         29,
         {},
         [](T &, int64_t)
         {
             // Removes the only line, so the header stands alone and the check of the line count
             // has to answer.
             TrezorDB->Trezor1->First();
             TrezorDB->Trezor1->Delete();
         },
         "Nu ai introdus nici o linie pe document !",
         Rezultat::Abandon},
        {"cash document without cash register",
         29,
         {},
         antet(fTREZOR_CodBanca, int64_t(0)),
         "Selecteaza CASA !",
         Rezultat::Abandon},
        {"bank statement without account",
         30,
         {},
         antet(fTREZOR_CodBanca, int64_t(0)),
         "Selecteaza  Banca !",
         Rezultat::Abandon},
        {"advance settlement without person",
         33,
         {},
         antet(fTREZOR_CodBanca, int64_t(0)),
         "Selecteaza Persoana !",
         Rezultat::Abandon},
        {"advance settlement without account number",
         33,
         {},
         antet(fTREZOR_NrCont, "..."),
         "Selecteaza numar cont",
         Rezultat::Abandon},
        {"settling a document of another currency",
         29,
         {},
         [](T &, int64_t)
         {
             // These two members describe the document being settled. Currency 2 differs from the
             // currency of the new header, which this row leaves untouched.
             TrezorDB->FromDocLink = true;
             TrezorDB->MonedaDocStins = 2;
         },
         "Moneda Casei / Bancii trebuie sa coincida cu moneda documentului stins !",
         Rezultat::Abandon},
        {"rate 1 in a currency with ValidCurs 3",
         29,
         {{"ValidCurs", "3"}},
         antet(fTREZOR_CodMoneda, int64_t(2)),
         "Introdu curs",
         Rezultat::Abandon},
        {"rate 1 in a currency with ValidCurs 2 only warns",
         29,
         {{"ValidCurs", "2"}},
         antet(fTREZOR_CodMoneda, int64_t(2)),
         "Introdu curs",
         Rezultat::Trece},
        {"line without obligation",
         29,
         {},
         [](T &, int64_t)
         {
             // The line keeps its value of 100 but loses the obligation that explains it.
             TrezorDB->OBLIGPIF->First();
             TrezorDB->OBLIGPIF->Delete();
         },
         "Lipsa document de legatura",
         Rezultat::Opreste},
        {"line value differs from its obligations",
         29,
         {},
         camp(fTREZOR1_ValDoc, 100.01),
         "Valoarea platii/incasarii difera de suma valorilor",
         Rezultat::Opreste},
        {"no line number",
         29,
         {},
         camp(fTREZOR1_NrDoc, int64_t(0)),
         "Nu ai introdus numar document la linia 1",
         Rezultat::Abandon},
        {"zero value",
         29,
         {},
         toate({camp(fTREZOR1_ValDoc, 0.0), oblig(fOBLIGPIF_Valoare, 0.0)}),
         "Nu sunt admise tranzactii cu valoare zero ( 1 )",
         Rezultat::Abandon},
        {"transfer in a currency settling is exempt from the value check",
         29,
         {},
         toate({camp(fTREZOR1_ObiectTranz, int64_t(3)), oblig(fOBLIGPIF_Moneda, int64_t(2)),
                oblig(fOBLIGPIF_SemnifCodStins, int64_t(801)), oblig(fOBLIGPIF_Valoare, 20.0)}),
         "",
         Rezultat::Trece},
        {"transfer in a currency settling nothing is checked",
         29,
         {},
         toate({camp(fTREZOR1_ObiectTranz, int64_t(3)), oblig(fOBLIGPIF_Moneda, int64_t(2)),
                oblig(fOBLIGPIF_Valoare, 20.0)}),
         "Valoarea platii/incasarii difera de suma valorilor",
         Rezultat::Opreste},
        {"negative VAT only warns",
         29,
         {},
         toate({cheltuiala, oblig(fOBLIGPIF_TVA, -1.0)}),
         "Valoare TVA  negativa",
         Rezultat::Trece},
        {"VAT of a wrong rate only warns",
         29,
         {},
         toate({cheltuiala, oblig(fOBLIGPIF_TVA, 19.0), oblig(fOBLIGPIF_ProcTVA, 9.0)}),
         "Valoare TVA  calculata eronat",
         Rezultat::Trece},
        {"management unit missing, GestServValidare 1 stops",
         29,
         {{"GestServValidare", "1"}},
         cheltuiala,
         "Introdu gestiune la cont ( CH 5)",
         Rezultat::Opreste},
        {"management unit missing, GestServValidare 0 warns",
         29,
         {{"GestServValidare", "0"}},
         cheltuiala,
         "Introdu gestiune la cont ( CH 5)",
         Rezultat::Trece},
        {"management unit missing, GestServValidare 3 warns",
         29,
         {{"GestServValidare", "3"}},
         cheltuiala,
         "Introdu gestiune la cont ( CH 5)",
         Rezultat::Trece},
        {"management unit missing, GestServValidare 4 skips",
         29,
         {{"GestServValidare", "4"}},
         cheltuiala,
         "",
         Rezultat::Trece},
        {"a line dated before the working month only warns with WarnDataDocTrez 1",
         29,
         {{"WarnDataDocTrez", "1"}},
         camp(fTREZOR1_DataDoc, double(EncodeDate(2024, 2, 10).Value())),
         "Data tranzactiei este anterioara lunii de lucru",
         Rezultat::Trece},
        {"a line dated before the working month says nothing otherwise",
         29,
         {},
         camp(fTREZOR1_DataDoc, double(EncodeDate(2024, 2, 10).Value())),
         "",
         Rezultat::Trece},
        {"a line dated after the header",
         29,
         {},
         camp(fTREZOR1_DataDoc, double(EncodeDate(2024, 3, 15).Value())),
         "este mai mare decat data documentului cumulativ",
         Rezultat::Opreste},
        {"a cancelled line of value 0 without obligations passes",
         29,
         {},
         toate({camp(fTREZOR1_Anulat, int64_t(1)), camp(fTREZOR1_ValDoc, 0.0)}),
         "",
         Rezultat::Trece},
        {"a statement line of another number than the cheque it clears",
         30,
         {{"CoerentaNrCEC", "1"}},
         cec,
         "Neconcordanta Numar document / Numar CEC stins (CH5)",
         Rezultat::Opreste},
        {"a statement line of the cheque's number",
         30,
         {{"CoerentaNrCEC", "1"}},
         toate({cec, camp(fTREZOR1_NrDoc, int64_t(77))}),
         "",
         Rezultat::Trece},
        {"a statement line of another number without CoerentaNrCEC", 30, {}, cec, "", Rezultat::Trece},
        {"a cash-and-carry document is posted without checks",
         29,
         {},
         toate({antet(fTREZOR_CodBanca, int64_t(0)), [](T &, int64_t) { TrezorDB->FromInterfataCashCarry = true; }}),
         "",
         Rezultat::Trece},
        {"no analysis node, WarnNodAnaliza 3 aborts", 29, {{"WarnNodAnaliza", "3"}},
         oblig(fOBLIGPIF_Semnificatie, int64_t(410)), "Nu ai introdus nod analiza la", Rezultat::Abandon},
        {"no document type on the line", 29, {}, camp(fTREZOR1_Doc, " "), "Introdu tip document incasare/plata",
         Rezultat::Abandon},
        {"no line rate in a currency", 29, {}, toate({antet(fTREZOR_CodMoneda, int64_t(2)), camp(fTREZOR1_Curs, 0.0)}),
         "Introdu curs tranzactie", Rezultat::Abandon},
        {"the obligation's part is missing", 29, {},
         [](T &, int64_t)
         {
             // Takes away the GENERAL row that connects the line with its obligation, while the
             // line itself remains.
             TrezorDB->General->First();
             TrezorDB->General->Delete();
         },
         "Incoerenta tabele TREZOR1-GENERAL", Rezultat::Opreste},
        {"an account transaction without account", 29, {}, camp(fTREZOR1_ObiectTranz, int64_t(5)),
         "Nu ai selectat contul", Rezultat::Opreste},
        {"no line date", 29, {},
         [](T &, int64_t)
         {
             // Edit can set a value but not clear one, so the three steps are written out here.
             TrezorDB->Trezor1->Edit();
             TrezorDB->Trezor1->Fields(fTREZOR1_DataDoc)->Clear();
             TrezorDB->Trezor1->Post();
         },
         "Nu ai introdus data documentului CH5", Rezultat::Opreste},
        {"a line in a later month", 29, {}, camp(fTREZOR1_DataDoc, double(EncodeDate(2024, 4, 2).Value())),
         "Data documentului nu poate apartine unei luni ulterioare", Rezultat::Abandon},
        {"a cheque dated after its clearing", 31, {}, camp(fTREZOR1_DataDecont, double(EncodeDate(2024, 3, 13).Value())),
         "este mai mare decat data decontarii", Rezultat::Opreste},
        {"a cheque dated on its clearing", 31, {}, camp(fTREZOR1_DataDecont, double(EncodeDate(2024, 3, 14).Value())),
         "", Rezultat::Trece},
        {"no cost centre, WarnCentruCost 3 aborts",
         29,
         {{"WarnCentruCost", "3"}},
         oblig(fOBLIGPIF_Semnificatie, int64_t(410)),
         "Nu ai introdus centru de cost",
         Rezultat::Abandon},
        {"no cost centre, WarnCentruCost 1 warns",
         29,
         {{"WarnCentruCost", "1"}},
         oblig(fOBLIGPIF_Semnificatie, int64_t(410)),
         "Nu ai introdus centru de cost",
         Rezultat::Trece},
    };
    for (const CazSalvare &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // Constants are written again and the object rebuilt for each row, so the setting of one
        // row cannot decide the next.
        Constante(c.Constante);
        Kconst(a);
        Modul(a, c.Tip);
        Antet(c.Tip);
        // The base document: a collection of 100 from partner 1 with an obligation of the same
        // value, which passes when nothing is changed.
        const int64_t l = Linie(tTranzIncasare, 0, 1, 100, tsIncasareClient, 100);
        // An exception here would mean that the row could not be prepared, not that the save
        // refused it, so the test ends at once.
        if (c.Schimba)
            ASSERT_NO_THROW(c.Schimba(*this, l)) << Mesaje().toStdString();
        // Deleting or editing rows may already have shown something; from here on mesaje holds the
        // validation's messages alone.
        mesaje.clear();
        Rezultat r = Rezultat::Trece;
        ASSERT_NO_THROW(r = Valideaza()) << Mesaje().toStdString();
        EXPECT_STREQ(Nume(r), Nume(c.Asteptat)) << Mesaje().toStdString();
        if (*c.Mesaj)
        {
            ASSERT_FALSE(mesaje.empty());
            // Pos counts from 1 and gives 0 when the text is not found.
            EXPECT_GT(Pos(c.Mesaj, mesaje[0]), 0) << mesaje[0].toStdString();
        }
        else
            EXPECT_TRUE(mesaje.empty()) << Mesaje().toStdString();
        // Cancels the unsaved document, so the next row starts with a new module.
        Elibereaza();
    }
}

TEST_F(TrezorSave, ADocumentNotOperatedIsSavedWithoutItsObligationsAndSettlements)
{
    TQlvDBMasterTable *t = Modul(a, 29);
    Antet(29);
    // Operat 0 marks the document as not operated. It is set while the header is still in insert,
    // before the line is added.
    t->Fields(fTREZOR_Operat)->SetAsLargeInt(0);
    // its line would be refused otherwise: no obligation of the value
    Linie(tTranzIncasare, 0, 1, 100, tsIncasareClient, 40);
    // The full save, not just its validation. The line of 100 with an obligation of 40 would stop
    // an operated document; here the line is stored and the obligation with its GENERAL row is
    // not.
    t->NetPost();
    EXPECT_TRUE(mesaje.empty()) << Mesaje().toStdString();
    EXPECT_EQ(Rows(a, "SELECT count(*) FROM trezor1 l JOIN trezor t ON t.codtrezor = l.codtrezor"), "1");
    // Counts the whole table, so this holds as long as the seed data contains no obligations.
    EXPECT_EQ(Rows(a, "SELECT count(*) FROM obligpif"), "0");
    EXPECT_EQ(Rows(a, "SELECT count(*) FROM general"), "0");
}

// CecPlataFurn_Unic answers true when no other stored cheque line matches. The calls differ in one
// argument at a time, against one stored line with Doc O'K, number 5, dated 14.03.2024 for partner
// 2.
TEST_F(TrezorSave, AQuoteInTheChequeDocumentStaysAValueOfTheUniquenessCheck)
{
    a->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, subunitatea) VALUES (9001, 31, 2)");
    // The doubled quote is SQL notation; the stored text is O'K with one quote.
    a->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, doc, nrdoc, datadoc, codpart) VALUES "
               "(9101, 9001, 1, 'O''K', 5, DATE '2024-03-14', 2)");
    Modul(a, 31);
    const TDateTime zi = EncodeDate(2024, 3, 14);
    // The first argument is the line to leave out of the search; -1 matches no line, so the stored
    // one is found.
    EXPECT_FALSE(TrezorDB->CecPlataFurn_Unic(-1, "O'K", 5, zi, 2));
    // Compared as a value, this text equals no stored Doc and the answer is true. If it became
    // part of the SQL text, its OR condition would match the stored line and the answer would be
    // false.
    EXPECT_TRUE(TrezorDB->CecPlataFurn_Unic(-1, "O'K' OR '1'='1", 5, zi, 2));
    // Shows that the quote is not simply dropped before the comparison, as O'K would then equal
    // OK.
    EXPECT_TRUE(TrezorDB->CecPlataFurn_Unic(-1, "OK", 5, zi, 2));
    EXPECT_TRUE(TrezorDB->CecPlataFurn_Unic(9101, "O'K", 5, zi, 2)) << "the line itself does not count";
    EXPECT_FALSE(TrezorDB->CecPlataFurn_Unic(-1, "", 5, zi, 2)) << "no Doc: any Doc";
    EXPECT_EQ(Rows(a, "SELECT 1"), "1") << "the connection still works";

    // the save refuses the second cheque of the number to the supplier
    Constante({{"CecPlataFurnUnic", "1"}});
    Antet(31);
    // Linie's default number is 5, so this line repeats the Doc, number and supplier of the stored
    // one.
    Linie(tTranzPlata, 0, 2, 100, tsPlataFurn, 100, "O'K");
    TrezorDB->Trezor1->Edit();
    // The clearing date equals the document's date. An earlier one would bring up the refusal of a
    // cheque dated after its clearing.
    TrezorDB->Trezor1->Fields(fTREZOR1_DataDecont)->SetAsDateTime(zi);
    TrezorDB->Trezor1->Post();
    mesaje.clear();
    EXPECT_STREQ(Nume(Valideaza()), "stops");
    ASSERT_FALSE(mesaje.empty());
    EXPECT_GT(Pos("Exista o plata cu acelasi numar catre acelasi furnizor", mesaje[0]), 0);
}

namespace
{
// The invoice of client 1 that the sessions settle: 1000.00 with its VAT on general row 9201.
void Factura(TQlvSQLConnection *c, int32_t Semn = 200, double Tva = 0)
{
    const String tva = String::number(Tva, 'f', 2);
    c->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc, tva) VALUES (9201, 19, 1, " + tva + ")");
    c->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codpart, valoare, rest, semnificatie, tva) VALUES "
               "(9301, 9201, 1, 1000, 1000, " +
               IntToStr(Semn) + ", " + tva + ")");
}
// A stored collection document of the session's user settling Valoare (VAT Tva) of the invoice.
void Stins(TQlvSQLConnection *c, int64_t Cod, double Valoare, double Tva = 0)
{
    const String k = IntToStr(Cod);
    c->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, subunitatea, codbanca, datadoc, operat, an, luna) VALUES (" + k +
               ", 29, 2, 1, DATE '2024-03-14', 1, 2024, 3)");
    c->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, codpart, doc, nrdoc, "
               "valdoc, datadoc, anulat) VALUES (" +
               k + ", " + k + ", 1, 1, 0, 1, 'CH', 7, " + String::number(Valoare, 'f', 2) + ", DATE '2024-03-14', 0)");
    c->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (" + k + ", 29, " + k + ")");
    c->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, codpart, valoare, semnificatie, tva) "
               "VALUES (" +
               k + ", " + k + ", " + k + ", 1, " + String::number(Valoare, 'f', 2) + ", 400, " +
               String::number(Tva, 'f', 2) + ")");
    c->ExecSQL("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare, codplata1) VALUES (" + k +
               ", 9301, " + k + ", " + String::number(Valoare, 'f', 2) + ", 0)");
}
} // namespace

TEST_F(TrezorSave, TwoSessionsSettlingOneInvoiceAreRefusedPastItsValueWithWhatTheOtherHoldsCounted)
{
    Factura(a);
    Stins(a, 9501, 600); // A's settlement, stored
    // From here on session B is the main connection, and the constants are rebuilt on it. Session
    // A stays open to act as the other user.
    TQlvSQLConnection *b = Sesiune("ana", 2);
    Kconst(b);
    // Builds a new unsaved collection in session B that settles the given part of the invoice,
    // then runs the settlement check alone. The previous attempt is released first, so attempts do
    // not add up.
    auto documentB = [&](double Valoare)
    {
        Elibereaza();
        Modul(b, 29);
        Antet(29);
        // No obligation is made here because the next line needs its key for the settlement.
        const int64_t l = Linie(tTranzIncasare, 0, 1, Valoare, tsIncasareClient, -1);
        Sting(9301, Oblig(l, tsIncasareClient, Valoare, 1), Valoare);
        mesaje.clear();
        return TrezorDB->ValidareStingeriDinRestNegativ();
    };
    // 600 stored by A plus 500 makes 1100 against an invoice of 1000.
    EXPECT_FALSE(documentB(500));
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("Atentie ! Valoarea stingerilor depaseste valoare obligatiei create de documentul", mesaje[0]), 0)
        << mesaje[0].toStdString();
    // 600 + 400.10 = 1000.10 is just within the tolerance, while 1000.11 below is past it.
    EXPECT_TRUE(documentB(400.10)) << "an excess of 0.1 passes";
    EXPECT_FALSE(documentB(400.11));

    // B's own lock does not count; A's lock does
    b->ExecSQL("SELECT pkg_globals_lock_valstinsa_obligpif(9301, 1, 400)");
    EXPECT_TRUE(documentB(400)) << Mesaje().toStdString();
    // The same amount held by A does count: 600 + 400 + 0.11 = 1000.11, the smallest excess that
    // is refused.
    a->ExecSQL("SELECT pkg_globals_lock_valstinsa_obligpif(9301, 9501, 0.11)");
    EXPECT_FALSE(documentB(400));
    a->ExecSQL("SELECT pkg_globals_release_all_obligpiflock()");
    EXPECT_TRUE(documentB(400));

    // an unsettled payment-order line on the invoice is reserved too, and said so
    a->ExecSQL("INSERT INTO plati (codplata, tipdoc) VALUES (9601, 0)");
    a->ExecSQL(
        "INSERT INTO plati1 (codplati1, codplata, codobligpif, valoare, stinsa) VALUES (9602, 9601, 9301, 50, 0)");
    EXPECT_FALSE(documentB(400));
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("suma stingerilor si a platilor blocate in plati MT103", mesaje[0]), 0) << mesaje[0].toStdString();
    a->ExecSQL("UPDATE plati1 SET stinsa = 1");
    EXPECT_TRUE(documentB(400));

    // B's stored settlement, loaded again for an edit, is not counted twice
    Elibereaza();
    // Now 600 and 400 are both stored, which fills the invoice exactly. Counting the loaded 400 a
    // second time would give 1400, so the check must leave out the stored copy of what is being
    // edited.
    Stins(b, 9502, 400);
    TQlvDBMasterTable *t = Modul(b, 29, 9502);
    ASSERT_TRUE(list->Go(9502));
    t->NetEdit();
    mesaje.clear();
    EXPECT_TRUE(TrezorDB->ValidareStingeriDinRestNegativ()) << Mesaje().toStdString();
    TrezorDB->Stingere->First();
    // Raises the loaded settlement from 400 to 400.11, so the total becomes 1000.11. The change
    // stays in memory.
    Edit(TrezorDB->Stingere, fSTINGERE_Valoare, 400.11);
    EXPECT_FALSE(TrezorDB->ValidareStingeriDinRestNegativ());

    // the totals the check reads are those of the settlements themselves
    EXPECT_EQ(Rows(a, "SELECT ((SELECT quelvar_result FROM pkg_trezor_total_stins_obligatie(NULL, 9301)) = "
                      "(SELECT sum(valoare) FROM stingere WHERE codstinspif = 9301))::text"),
              "true");
    // 600 + 400: the unsaved 400.11 has not reached the database.
    EXPECT_EQ(Rows(a, "SELECT quelvar_result::text FROM pkg_trezor_total_stins_obligatie(NULL, 9301)"), "1000.00");
}

TEST_F(TrezorSave, ASettlementOfAnObligationDeletedMeanwhileVatLeftOverAndAnotherPartnerAreRefused)
{
    Factura(a);
    Modul(a, 29);
    Antet(29);
    int64_t l = Linie(tTranzIncasare, 0, 1, 10, tsIncasareClient, -1);
    // No obligation 9399 was inserted, which stands for one that another user deleted after it was
    // picked.
    Sting(9399, Oblig(l, tsIncasareClient, 10, 1), 10);
    EXPECT_FALSE(TrezorDB->ValidareStingeriDinRestNegativ());
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("exista o stingere  la o obligatie care nu mai exista in baza de date", mesaje[0]), 0);
    Elibereaza();

    // the whole value settled with 100.00 of the 190.00 VAT: refused, unless it is a compensation in litigation
    for (int32_t semn : {200, 1303})
    {
        SCOPED_TRACE(semn);
        // Factura uses fixed ids, so the old invoice must go before the next is written, the
        // obligation before its GENERAL row.
        a->ExecSQL("DELETE FROM obligpif WHERE codobligpif = 9301");
        a->ExecSQL("DELETE FROM general WHERE codgeneral = 9201");
        Factura(a, semn, 190);
        Modul(a, 29);
        Antet(29);
        l = Linie(tTranzIncasare, 0, 1, 1000, tsIncasareClient, -1);
        // The value is settled in full, 1000 of 1000, but only 100 of the 190 VAT, which leaves 90
        // open.
        Sting(9301, Oblig(l, tsIncasareClient, 1000, 1, 100), 1000);
        mesaje.clear();
        EXPECT_EQ(TrezorDB->ValidareStingeriDinRestNegativ(), semn == 1303) << Mesaje().toStdString();
        if (semn == 200)
        {
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_GT(Pos("a fost stinsa integral insa TVA-ul a ramas nestins", mesaje[0]), 0);
        }
        Elibereaza();
    }

    // client 1's invoice settled by a collection of partner 2, twice: one message each, then the refusal
    a->ExecSQL("DELETE FROM obligpif WHERE codobligpif = 9301");
    a->ExecSQL("DELETE FROM general WHERE codgeneral = 9201");
    Factura(a);
    Modul(a, 29);
    Antet(29);
    // Two lines of partner 2, each settling 10 of an invoice of partner 1. The amounts are far
    // below 1000, so only the partner can be the reason for refusal.
    for (int i = 0; i < 2; ++i)
    {
        l = Linie(tTranzIncasare, 0, 2, 10, tsIncasareClient, -1);
        Sting(9301, Oblig(l, tsIncasareClient, 10, 2), 10);
    }
    mesaje.clear();
    EXPECT_FALSE(TrezorDB->ValidareStingeriDinRestNegativ());
    // Two messages show that the check goes on after the first mismatch and reports both lines
    // before it returns false.
    ASSERT_EQ(mesaje.size(), 2u) << Mesaje().toStdString();
    EXPECT_GT(Pos("incoerenta cod partener la stingerea cu valoarea", mesaje[1]), 0);
}

namespace
{
// One ceiling case: Tip is 0 for a payment and 1 for a collection, Valoare is the line being
// entered, and Pregateste stores what the day already holds. Pregateste may be null when nothing
// is stored.
struct CazPlafon
{
    const char *Caz;
    int32_t Tip;
    int64_t Part;
    double Valoare;
    std::function<void(TQlvSQLConnection *)> Pregateste;
    bool Depasit;
};
} // namespace

TEST_F(TrezorSave, TheDayCashOfAPartnerIsRefusedAboveItsCeilingWithWhatIsStoredCountedOnce)
{
    // The limits are 5000 for payments to a supplier, 3000 for collections from a company and 1000
    // from a natural person. CasaImplicitaCard names register 7 from SetUp.
    Constante({{"ValMaxPlatiFurn", "5000"},
               {"ValMaxIncasariClient", "3000"},
               {"ValMaxIncasariPF", "1000"},
               {"CasaImplicitaCard", "7"}});
    auto stocat = [](int64_t Cod, int64_t Casa, int32_t TipTranz, int64_t Part, double Val)
    {
        // Captures by copy, because the function runs later from the table, when the arguments no
        // longer exist.
        return [=](TQlvSQLConnection *c)
        {
            const String k = IntToStr(Cod);
            c->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, subunitatea, codbanca, datadoc) VALUES (" + k +
                       ", 29, 2, " + IntToStr(Casa) + ", DATE '2024-03-14')");
            c->ExecSQL(
                "INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, codpart, valdoc, "
                "anulat) VALUES (" +
                k + ", " + k + ", 1, " + IntToStr(TipTranz) + ", 0, " + IntToStr(Part) + ", " +
                String::number(Val, 'f', 2) + ", 0)");
        };
    };
    auto emulare = [](double Val)
    {
        return [=](TQlvSQLConnection *c)
        {
            // A sale of the same day to partner 2, with one row of payment type 0 for the given
            // value and one of type 1.
            c->ExecSQL("INSERT INTO emulare (codemulare, databon, codpart) VALUES (9701, DATE '2024-03-14', 2)");
            c->ExecSQL("INSERT INTO emulare2 (codemulare2, codemulare, tipplata, valoare) VALUES (9702, 9701, 0, " +
                       String::number(Val, 'f', 2) + "), (9703, 9701, 1, 999)");
        };
    };
    // The amounts sit at the edge. 3000 stored plus 2000 equals the limit of 5000 and passes,
    // 2000.01 does not. 4999.99 plus a cash sale of 0.02 makes 5000.01. The same 1000.01 is too
    // much for partner 3, the natural person, and well under 3000 for partner 1.
    const CazPlafon cazuri[] = {
        {"payments equal to the ceiling pass", 0, 2, 2000, stocat(9001, 1, 0, 2, 3000), false},
        {"0.01 above the ceiling is refused", 0, 2, 2000.01, stocat(9001, 1, 0, 2, 3000), true},
        {"the card cash register is left out", 0, 2, 2000.01, stocat(9001, 7, 0, 2, 3000), false},
        {"the day's cash sales of the partner count", 0, 2, 4999.99, emulare(0.02), true},
        {"collections from a natural person against its own ceiling", 1, 3, 1000.01, nullptr, true},
        {"collections from a company against the clients' ceiling", 1, 1, 1000.01, nullptr, false},
        {"collections from a company above the clients' ceiling", 1, 1, 3000.01, nullptr, true},
    };
    for (const CazPlafon &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // Removes what the previous case stored, lines before their documents, so its amounts do
        // not count again.
        a->ExecSQL("DELETE FROM trezor1 WHERE codtrezor1 >= 9000");
        a->ExecSQL("DELETE FROM trezor WHERE codtrezor >= 9000");
        a->ExecSQL("DELETE FROM emulare WHERE codemulare >= 9000");
        if (c.Pregateste)
            c.Pregateste(a);
        Modul(a, 29);
        Antet(29);
        // No obligation is created: the ceiling is judged by the line values.
        Linie(c.Tip, 0, c.Part, c.Valoare, tsIncasareClient, -1);
        // The limits are also set on the module itself, as PlafonPlatiDepasit is called here
        // directly and not through the save.
        TrezorDB->ValMaxPlatiFurn = 5000;
        TrezorDB->ValMaxIncasariClienti = 3000;
        TrezorDB->ValMaxIncasariPF = 1000;
        mesaje.clear();
        EXPECT_EQ(TrezorDB->PlafonPlatiDepasit(c.Tip), c.Depasit);
        if (c.Depasit)
        {
            ASSERT_EQ(mesaje.size(), 1u);
            // Both collection ceilings give the same text, so the message depends only on the
            // direction of the money.
            EXPECT_GT(Pos(c.Tip == 0 ? "Depasire plafon plati la furnizorul FURNIZOR BETA SA"
                                     : "Depasire plafon incasari clienti",
                          mesaje[0]),
                      0)
                << mesaje[0].toStdString();
        }
        Elibereaza();
    }

    // an edited stored document counts its lines as they are now, not also as stored
    a->ExecSQL("DELETE FROM trezor1 WHERE codtrezor1 >= 9000");
    a->ExecSQL("DELETE FROM trezor WHERE codtrezor >= 9000");
    // stocat returns a function, and the second pair of brackets runs it at once on session a.
    stocat(9001, 1, 0, 2, 3000)(a);
    stocat(9002, 1, 0, 2, 1000)(a);
    TQlvDBMasterTable *t = Modul(a, 29, 9002);
    ASSERT_TRUE(list->Go(9002));
    t->NetEdit();
    TrezorDB->ValMaxPlatiFurn = 5000;
    // 3000 of the other document plus this one's 1000 makes 4000.
    EXPECT_FALSE(TrezorDB->PlafonPlatiDepasit(0));
    Edit(TrezorDB->Trezor1, fTREZOR1_ValDoc, 2000.0);
    // The edited line gives 3000 + 2000 = 5000, exactly the limit. Adding the stored 1000 as well
    // would make 6000, so this is the call that shows double counting.
    EXPECT_FALSE(TrezorDB->PlafonPlatiDepasit(0));
    Edit(TrezorDB->Trezor1, fTREZOR1_ValDoc, 2000.01);
    EXPECT_TRUE(TrezorDB->PlafonPlatiDepasit(0));
}

TEST_F(TrezorSave, AReceiptOfTheCashRegisterSkipsTheCeilingsAndTheSaveRefusesOtherwise)
{
    // The limit must be in the constants before Modul: this test does not set it on the module,
    // unlike the previous one.
    Constante({{"ValMaxPlatiFurn", "100"}});
    for (int32_t bon : {0, 1})
    {
        SCOPED_TRACE(bon);
        Modul(a, 29);
        // The flag decides the outcome of an otherwise equal document, a payment of 150 against a
        // ceiling of 100.
        TrezorDB->FromBonCasa = bon;
        Antet(29);
        Linie(tTranzPlata, 0, 2, 150, tsPlataFurn, 150);
        mesaje.clear();
        EXPECT_STREQ(Nume(Valideaza()), bon ? "passes" : "stops") << Mesaje().toStdString();
        Elibereaza();
    }
}

TEST_F(TrezorSave, DeletesRefuseWhatAnotherDocumentSettlesAndCascadeThroughTheLinks)
{
    // a stored cheque document: the supplier payment of 100 and its payment in progress, the latter settled by a
    // bank statement line
    a->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, subunitatea, codbanca, datadoc, operat, an, luna) VALUES "
               "(9001, 31, 2, 1, DATE '2024-03-14', 1, 2024, 3)");
    a->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, codpart, doc, nrdoc, "
               "valdoc) VALUES (9101, 9001, 1, 0, 0, 2, 'CEC', 77, 100), (9102, 9001, 2, 0, 0, 2, 'CEC', 78, 50)");
    a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (9201, 31, 9101), (9202, 31, 9101), "
               "(9203, 31, 9102), (9204, 31, 9102)");
    a->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, valoare, semnificatie, tva) VALUES "
               "(9301, 9201, 9101, 100, 300, 0), (9302, 9202, 9101, 100, 500, 0), (9303, 9203, 9102, 50, 300, 0), "
               "(9304, 9204, 9102, 50, 500, 0), (9399, 9201, NULL, 1, 900, 0)");
    a->ExecSQL(
        "INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9401, 9302, 9399, 1)");
    TQlvDBMasterTable *t = Modul(a, 31, 9001);
    ASSERT_TRUE(list->Go(9001));
    t->NetEdit();
    TQlvDBDetailTable *l = TrezorDB->Trezor1;
    ASSERT_TRUE(l->Locate("CodTrezor1", Variant(9101LL)));
    mesaje.clear();
    // The line itself is not settled; the refusal comes from its obligation 9302.
    EXPECT_THROW(l->Delete(), EAbort);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("Sunt tranzactii care sting aceasta obligatie de plata/incasare", mesaje[0]), 0);
    // The refusal must come before anything is removed, so both lines are still there.
    EXPECT_EQ(l->RecordCount(), 2);
    // nor can the settled obligation itself
    TQlvDBDetailTable *o = TrezorDB->OBLIGPIF;
    ASSERT_TRUE(o->Locate("CodObligPIF", Variant(9302LL)));
    mesaje.clear();
    EXPECT_THROW(o->Delete(), EAbort);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("Sunt tranzactii care sting aceasta obligatie de plata/incasare", mesaje[0]), 0);
    EXPECT_TRUE(o->Locate("CodObligPIF", Variant(9302LL)));

    // the other line's last visible obligation takes its payment in progress with it
    o->SetFilter("(CodTrezor1 = 9102) and " + String(NOT_CODURI_INVIZIBILE));
    o->SetFiltered(true);
    ASSERT_EQ(o->RecordCount(), 1);
    // Deletes the current row, 9303, and must also reach 9304, which the filter does not show.
    o->Delete();
    // The filter has to be off before the search: a hidden row would look like a deleted one.
    o->SetFiltered(false);
    EXPECT_FALSE(o->Locate("CodObligPIF", Variant(9304LL)));
    EXPECT_FALSE(TrezorDB->General->Locate("CodGeneral", Variant(9204LL)));
    EXPECT_TRUE(o->Locate("CodObligPIF", Variant(9302LL)));
    // Throws away the deletions made in memory; the next part needs both lines and obligation 9303
    // from the database.
    t->NetCancel();

    // a prepaid expense fed by a payment: answered No, the document stays whole; Yes, it goes with the document
    a->ExecSQL("DELETE FROM stingere WHERE codstingere = 9401");
    a->ExecSQL("INSERT INTO cheltavans (codcheltavans, codobligpif) VALUES (9801, 9303)");
    // The module is reopened after the SQL changes, so it loads the document as it now stands.
    Elibereaza();
    t = Modul(a, 31, 9001);
    ASSERT_TRUE(list->Go(9001));
    // The answer is queued before the call, because the dialog is answered by the hook while
    // NetDelete runs.
    raspunsuri.push_back(mrNo);
    mesaje.clear();
    EXPECT_THROW(t->NetDelete(), EAbort);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("Exista cheltuieli in avans provenite de pe acest document", mesaje[0]), 0) << Mesaje().toStdString();
    EXPECT_EQ(Rows(a, "SELECT count(*) FROM trezor1 WHERE codtrezor = 9001"), "2");
    raspunsuri.push_back(mrYes);
    mesaje.clear();
    t->NetDelete();
    EXPECT_EQ(mesaje.size(), 1u) << Mesaje().toStdString();
    // Adds three counts that cannot be negative, so 0 means that lines, prepaid expense and
    // obligations are all gone.
    EXPECT_EQ(Rows(a,
                   "SELECT (SELECT count(*) FROM trezor1 WHERE codtrezor = 9001) + (SELECT count(*) FROM cheltavans) "
                   "+ (SELECT count(*) FROM obligpif WHERE codtrezor1 IN (9101, 9102))"),
              "0");
}

TEST_F(TrezorSave, AReturnChequeLeavingANegativeRestAndASettledChequeAdvanceCannotBeDeleted)
{
    // invoice 9301 of 100, settled 100 by cheque 9311 and -100 by the cheque's return 9312, then 80 by a collection
    a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (9201, 19, 1)");
    // The rest of 20 comes from the three settlements: 100 - (100 - 100 + 80). Without the
    // return's -100 it would be 100 - 180 = -80, and that is the reason for the refusal.
    a->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, valoare, rest, semnificatie, tva) VALUES "
               "(9301, 9201, 100, 20, 200, 0)");
    a->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, subunitatea, codbanca, datadoc, operat) VALUES "
               "(9001, 31, 2, 1, DATE '2024-03-14', 1), (9002, 30, 2, 1, DATE '2024-03-14', 1)");
    a->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, valdoc) VALUES "
               "(9101, 9001, 1, 1, 1, 100), (9102, 9002, 1, 1, 0, 100)");
    a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc, semnificatie) VALUES (9211, 31, 9101, 750), "
               "(9212, 31, 9101, 600), (9213, 31, 9101, 410), (9214, 30, 9102, 400)");
    a->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, valoare, rest, semnificatie, tva) VALUES "
               "(9312, 9211, 9101, -100, 0, 750, 0), (9313, 9212, 9101, 100, 0, 600, 0), "
               "(9314, 9213, 9101, 100, 0, 410, 0), (9315, 9214, 9102, 100, 0, 400, 0)");
    // Settlement 9404 is the clearing itself, the statement's 9315 against the cheque's 9313. The
    // first half removes it and the second puts it back.
    a->ExecSQL("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES "
               "(9401, 9301, 9399, 100), (9402, 9301, 9312, -100), (9403, 9301, 9398, 80), (9404, 9313, 9315, 100)");
    TQlvDBMasterTable *t = Modul(a, 31, 9001);
    ASSERT_TRUE(list->Go(9001));
    t->NetEdit();
    mesaje.clear();
    // the return's line is settled itself (its collection in progress): that refusal comes first
    a->ExecSQL("DELETE FROM stingere WHERE codstingere = 9404");
    TrezorDB->Trezor1->First();
    EXPECT_THROW(TrezorDB->Trezor1->Delete(), EAbort);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("Stergerea acestui retur la CEC ar creea resturi negative la facturile stinse de CEC", mesaje[0]), 0)
        << mesaje[0].toStdString();
    t->NetCancel();
    Elibereaza();

    // the bank statement clearing the cheque whose advance is wholly settled
    a->ExecSQL(
        "INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9404, 9313, 9315, 100)");
    t = Modul(a, 30, 9002);
    ASSERT_TRUE(list->Go(9002));
    mesaje.clear();
    // Refused although the statement's own obligation 9315 is not settled by anything: undoing the
    // clearing would undo an advance already used.
    EXPECT_THROW(t->NetDelete(), EAbort);
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("Documentul creaza avansuri care deja au fost stinse", mesaje[0]), 0) << mesaje[0].toStdString();
    EXPECT_EQ(Rows(a, "SELECT count(*) FROM trezor WHERE codtrezor = 9002"), "1");
}

TEST_F(TrezorSave, DeletingAnObligationAsksForItsPrepaidExpensesAndTakesItsAssociatedRowsAndLocksWithIt)
{
    a->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, subunitatea, codbanca, datadoc, operat) VALUES "
               "(9001, 29, 2, 1, DATE '2024-03-14', 1), (9002, 33, 2, 1, DATE '2024-03-14', 1)");
    a->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, valdoc) VALUES "
               "(9101, 9001, 1, 0, 4, 100), (9102, 9002, 1, 0, 2, 100)");
    a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc) SELECT g, CASE WHEN g < 9311 THEN 29 ELSE 33 END, "
               "CASE WHEN g < 9311 THEN 9101 ELSE 9102 END FROM unnest(ARRAY[9301, 9302, 9303, 9304, 9311, 9312, "
               "9313]) g");
    // a direct expense and a direct revenue in the prepaid register; a settlement of a cheque in progress with the
    // obligation associated with it; an advance settlement's payment and its two accounting-note rows
    a->ExecSQL(
        "INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, valoare, semnificatie, semnifcodstins, "
        "codobligasociat, tva) VALUES (9301, 9301, 9101, 10, 900, 0, 0, 0), (9302, 9302, 9101, 10, 901, 0, 0, 0), "
        "(9303, 9303, 9101, 50, 300, 500, 0, 0), (9304, 9304, 9101, 30, 1000, 0, 9303, 0), "
        "(9311, 9311, 9102, 100, 1100, 0, 0, 0), (9312, 9312, 9102, 60, 1200, 0, 0, 0), "
        "(9313, 9313, 9102, 40, 1201, 0, 0, 0)");
    // the cheques in progress they settle, of other documents
    a->ExecSQL("INSERT INTO obligpif (codobligpif, valoare, semnificatie, tva) VALUES (9397, 50, 500, 0), "
               "(9398, 30, 500, 0)");
    a->ExecSQL("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES "
               "(9401, 9397, 9303, 50), (9402, 9398, 9304, 30)");
    a->ExecSQL("INSERT INTO cheltavans (codcheltavans, codobligpif) VALUES (9801, 9301), (9802, 9302)");
    // One lock for each of the two settlements, so the later count of obligpiflock shows whether
    // both were released.
    a->ExecSQL("SELECT pkg_globals_lock_valstinsa_obligpif(9397, 9303, 50)");
    a->ExecSQL("SELECT pkg_globals_lock_valstinsa_obligpif(9398, 9304, 30)");
    TQlvDBMasterTable *t = Modul(a, 29, 9001);
    ASSERT_TRUE(list->Go(9001));
    t->NetEdit();
    TQlvDBDetailTable *o = TrezorDB->OBLIGPIF;
    // Deletes one obligation with a prepared answer and returns false if the deletion was aborted.
    // If no dialog appears the answer stays queued, so the caller clears raspunsuri after a silent
    // deletion.
    auto sterge = [&](int64_t Cod, TModalResult Raspuns)
    {
        mesaje.clear();
        raspunsuri.push_back(Raspuns);
        EXPECT_TRUE(o->Locate("CodObligPIF", Variant(static_cast<long long>(Cod))));
        try
        {
            o->Delete();
        }
        catch (const EAbort &)
        {
            return false;
        }
        return true;
    };
    // With No nothing is removed, so the same row can be tried again with Yes below.
    EXPECT_FALSE(sterge(9301, mrNo));
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("Aceasta plata figureaza in evidenta cheltuielilor in avans", mesaje[0]), 0);
    EXPECT_TRUE(o->Locate("CodObligPIF", Variant(9301LL)));
    EXPECT_TRUE(sterge(9301, mrYes));
    EXPECT_FALSE(TrezorDB->General->Locate("CodGeneral", Variant(9301LL))) << "its part goes with it";
    EXPECT_FALSE(sterge(9302, mrNo));
    ASSERT_EQ(mesaje.size(), 1u);
    EXPECT_GT(Pos("Aceasta incasare figureaza in evidenta veniturilor in avans", mesaje[0]), 0);

    // the settlement of the cheque in progress takes the associated obligation, both settlements and their locks
    raspunsuri.clear();
    // Deletes 9303 and expects 9304 to go with it, together with settlements 9401 and 9402.
    EXPECT_TRUE(sterge(9303, mrOk));
    // No question is expected here, so the unused mrOk must not wait for a later dialog.
    raspunsuri.clear();
    EXPECT_TRUE(mesaje.empty()) << Mesaje().toStdString();
    EXPECT_FALSE(o->Locate("CodObligPIF", Variant(9304LL)));
    EXPECT_EQ(TrezorDB->Stingere->RecordCount(), 0);
    // Read from the database while the document is still in edit: the locks are released by the
    // deletion itself, not by the save.
    EXPECT_EQ(Rows(a, "SELECT count(*) FROM obligpiflock"), "0");
    t->NetCancel();
    Elibereaza();

    // the advance settlement's payment takes the line's accounting-note rows, and only those
    t = Modul(a, 33, 9002);
    ASSERT_TRUE(list->Go(9002));
    t->NetEdit();
    o = TrezorDB->OBLIGPIF;
    // Shows just payment 9311. The accounting rows 9312 and 9313 stay hidden during the deletion
    // and must still go.
    o->SetFilter("(CodTrezor1 = 9102) and (Semnificatie = 1100)");
    o->SetFiltered(true);
    ASSERT_EQ(o->RecordCount(), 1);
    o->Delete();
    o->SetFiltered(false);
    // Counted without the filter: one payment and two accounting rows were loaded, and none
    // remains.
    EXPECT_EQ(o->RecordCount(), 0);
    EXPECT_EQ(TrezorDB->General->RecordCount(), 0);
}

TEST_F(TrezorSave, ADeletedLineGivesItsReceiptNumberBackToTheBook)
{
    a->ExecSQL("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
               "VALUES (9601, 'CHIT', 'Chitante', 'CH', 1, 100, 0, 2)");
    a->ExecSQL("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (9601, 9601, 29)");
    // The whole book, 1 to 100, is free, so the first number handed out is 1.
    a->ExecSQL("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 9601, 1, "
               "100)");
    // Written before Modul, since the receipt book is expected on the module as soon as it is
    // open. The id 9950 is outside the range that Constante clears.
    ScrieConstanta(a, 9950, "CarneteChit", "1");
    Modul(a, 29);
    ASSERT_NE(TrezorDB->CarnetChitante, nullptr);
    Antet(29);
    TQlvDBDetailTable *l = TrezorDB->Trezor1;
    l->Append();
    // The number is taken while the line is still in insert, so the post below stores it.
    TrezorDB->SetNrDoc();
    l->Post();
    ASSERT_EQ(l->Fields(fTREZOR1_NrDoc)->AsLargeInt(), 1);
    // The number is reserved in the database at once, although the document has not been saved.
    EXPECT_EQ(Rows(a, "SELECT string_agg(nrdoc::text, ',') FROM doclock"), "1");
    l->Delete();
    EXPECT_EQ(Rows(a, "SELECT count(*) FROM doclock"), "0");
}

TEST_F(TrezorSave, AnOperatedDocumentIsLockedOnSaveWhenTheFirmLocksTreasuryDocuments)
{
    for (const char *blocaj : {"0", "1"})
    {
        SCOPED_TRACE(blocaj);
        // Changes the constants object in memory; no constant is written, and a new Kconst would
        // set it back to "0".
        k->K_BlocajTrezor->Valoare = blocaj;
        Modul(a, 29);
        Antet(29);
        // Starts from an explicit 0, so a 1 afterwards can only come from the validation.
        TrezorDB->TrezorTable->Fields(fTREZOR_Blocat)->SetAsLargeInt(0);
        Linie(tTranzIncasare, 0, 1, 100, tsIncasareClient, 100);
        EXPECT_STREQ(Nume(Valideaza()), "passes") << Mesaje().toStdString();
        // The validation writes the flag into the header still being inserted; nothing has been
        // stored at this point.
        EXPECT_EQ(TrezorDB->TrezorTable->Fields(fTREZOR_Blocat)->AsInteger(), blocaj[0] == '1' ? 1 : 0);
        Elibereaza();
    }
}

TEST_F(TrezorSave, AStoredObligationOfTheDocumentSettledPastItsValueElsewhereStopsTheSave)
{
    a->ExecSQL("INSERT INTO trezor (codtrezor, tipdoc, subunitatea, codbanca, nrcont, datadoc, operat, an, luna) VALUES "
               "(9001, 29, 2, 1, 'RO49', DATE '2024-03-14', 1, 2024, 3)");
    a->ExecSQL("INSERT INTO trezor1 (codtrezor1, codtrezor, indexlocal, tiptranz, obiecttranz, codpart, doc, nrdoc, "
               "valdoc, datadoc, anulat, curs) VALUES (9101, 9001, 1, 1, 0, 1, 'CH', 5, 100, DATE '2024-03-14', 0, 1)");
    a->ExecSQL("INSERT INTO general (codgeneral, tipdoc, coddoc) VALUES (9201, 29, 9101)");
    // 9301 is the document's own obligation of 100. 9399 belongs to no document here and plays the
    // one that settles it.
    a->ExecSQL("INSERT INTO obligpif (codobligpif, codgeneral, codtrezor1, codpart, valoare, semnificatie, tva, "
               "dincaretva) VALUES (9301, 9201, 9101, 1, 100, 410, 0, 0), (9399, NULL, NULL, 1, 150, 200, 0, 0)");
    for (const char *stins : {"100", "100.01"})
    {
        SCOPED_TRACE(stins);
        // Both rounds insert settlement 9401, so the first one has to go.
        a->ExecSQL("DELETE FROM stingere");
        a->ExecSQL(String("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES "
                          "(9401, 9301, 9399, ") +
                   stins + ")");
        TQlvDBMasterTable *t = Modul(a, 29, 9001);
        ASSERT_TRUE(list->Go(9001));
        t->NetEdit();
        mesaje.clear();
        // 100 on an obligation of 100 passes and 100.01 stops. There is no allowance of 0.10 here,
        // unlike in the check on invoices settled by the document.
        const bool preaMult = String(stins) == "100.01";
        EXPECT_STREQ(Nume(Valideaza()), preaMult ? "stops" : "passes") << Mesaje().toStdString();
        if (preaMult)
        {
            ASSERT_EQ(mesaje.size(), 1u);
            EXPECT_GT(Pos("Sunt obligatii de incasat deja stinse la care acum", mesaje[0]), 0);
        }
        Elibereaza();
    }
}

namespace
{
// A collection saved in a subunit that keeps its accounts posts through the posting engine: the cash register's
// account (5311) debited, the client's (4111) credited, for the line's value; a payment to the supplier the other
// way round from 401. Read by plain SQL in a new session.
TEST_F(TrezorSave, ASavedDocumentsJournalIsWrittenByThePostingEngine)
{
    ConturiCasa();
    struct Caz
    {
        int32_t tip, tranz, semn;
        int64_t part, icont;
        // Expected journal as debit/credit=value by account symbols, the same form that JurnalNou
        // gives.
        const char *jurnal;
    } cazuri[] = {{29, tTranzIncasare, tsIncasareClient, 1, 3, "5311/4111=75.25"},
                  {30, tTranzPlata, tsPlataFurn, 2, 2, "401/5311=75.25"}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.tip);
        TQlvDBMasterTable *t = Modul(a, c.tip);
        Antet(c.tip);
        Linie(c.tranz, 0, c.part, 75.25, c.semn, 75.25);
        // the partner's account the window gives the obligation: the supplier's (2) or the client's (3) of its type
        Edit(TrezorDB->OBLIGPIF, fOBLIGPIF_ICont, c.icont);
        mesaje.clear();
        ASSERT_NO_THROW(t->NetPost()) << Mesaje().toStdString();
        EXPECT_TRUE(mesaje.empty()) << Mesaje().toStdString();
        // The key is read after the save and before Elibereaza, which takes the table away.
        const int64_t cod = t->Fields(fTREZOR_CodTrezor)->AsLargeInt();
        ASSERT_GT(cod, 0);
        Elibereaza();
        // Read through another connection, so that only what the save has committed is seen.
        TQlvSQLConnection *b = NewConnection("DEMO", "admin");
        b->Open();
        const String doc = " WHERE j.tipdoc = " + IntToStr(c.tip) + " AND j.coddoc = " + IntToStr(cod);
        EXPECT_EQ(Rows(b, "SELECT COALESCE(string_agg(d.simbol || '/' || k.simbol || '=' || j.valoare::float8, ' ' "
                          "ORDER BY d.simbol, k.simbol), '') FROM jurnal j JOIN ncont d ON d.codcont = j.contd JOIN "
                          "ncont k ON k.codcont = j.contc" + doc)
                      .toStdString(),
                  c.jurnal);
        // Compares the document's total in jurnal with that in jurnal1. If either table has no row
        // for the document, the result is not "true" and the check fails.
        EXPECT_EQ(Rows(b, "SELECT (COALESCE(sum(j.valoare), 0) = (SELECT COALESCE(sum(x.valoare), 0) FROM jurnal1 x "
                          "WHERE x.tipdoc = j.tipdoc AND x.coddoc = j.coddoc GROUP BY x.tipdoc, x.coddoc))::text "
                          "FROM jurnal j" + doc + " GROUP BY j.tipdoc, j.coddoc")
                      .toStdString(),
                  "true")
            << "the detailed journal carries the same total";
        b->Close();
    }
}

// A direct expense paid from the cash register in a firm that keeps management accounts (class 9): the expense on
// its account against the register, and the same value from the settlement account of class-9 expenses to the
// class-9 expense account of the payment's management unit. Read in a new session.
TEST_F(TrezorSave, ADirectExpenseOfAUnitWithACostCentreAlsoPostsItsClassNineEntry)
{
    ConturiCasa();
    a->ExecSQL("INSERT INTO ncont (codcont, simbol, tipcont) VALUES (99210, '921', 0), (99010, '901', 1)");
    a->ExecSQL("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (99210, 99210, 2024, 1), "
               "(99010, 99010, 2024, 1)");
    // unit 1 keeps its direct expenses of class 9 on 921; the production centre 601 has direct expenses (kind 1)
    a->ExecSQL("INSERT INTO ngest1 (codngest1, codgest, cheltuieli, anstart, lunastart) VALUES (98001, 1, 99210, "
               "2024, 1)");
    a->ExecSQL("INSERT INTO centrecost (codcentru, denumire, tipchelt) VALUES (601, 'Sectia 1', 1)");
    // The ids 9790 and 9791 lie below the range of Constante. C9Chelt holds the code 99010 of
    // account 901, the credit side of the class 9 entry.
    ScrieConstanta(a, 9790, "DoClasa9Prod", "1");
    ScrieConstanta(a, 9791, "C9Chelt", "99010");
    // ConturiCasa has already made the month's configuration, but without the accounts and the
    // unit added since, so it is made again.
    a->ExecuteDirect("BEGIN <PERFORM> PKG_STOC_GENERARE_FACTURI.MAKE_CONFIG_LUNA(); END;");
    Kconst(a);
    // the cost centres as the log-on reads them with the firm's constants
    k->ResetNCENTRE();
    TQlvDBMasterTable *t = Modul(a, 29);
    Antet(29);
    const int64_t linie = Linie(tTranzPlata, 4, 0, 75.25, tsDirectPeCheltuieli, -1);
    const int64_t oblig = Oblig(linie, tsDirectPeCheltuieli, 75.25, 0);
    // The three edits below work on the current row, so the cursor is first put on the new
    // obligation.
    ASSERT_TRUE(TrezorDB->OBLIGPIF->Locate("CodObligPIF", Variant(static_cast<long long>(oblig)), {}));
    // Account 628 gives the debit of the first entry. Management unit 1 leads to 921 through
    // ngest1, and cost centre 601 has the kind direct expenses.
    Edit(TrezorDB->OBLIGPIF, fOBLIGPIF_ICont, 96280LL);
    Edit(TrezorDB->OBLIGPIF, fOBLIGPIF_CodGest, 1LL);
    Edit(TrezorDB->OBLIGPIF, fOBLIGPIF_CodCentru, 601LL);
    mesaje.clear();
    ASSERT_NO_THROW(t->NetPost()) << Mesaje().toStdString();
    EXPECT_TRUE(mesaje.empty()) << Mesaje().toStdString();
    const int64_t cod = t->Fields(fTREZOR_CodTrezor)->AsLargeInt();
    ASSERT_GT(cod, 0);
    Elibereaza();
    // Two entries of the same value: the expense against the cash register, then 921 against 901.
    EXPECT_EQ(JurnalNou(29, cod), "628/5311=75.25 921/901=75.25");
}
} // namespace
