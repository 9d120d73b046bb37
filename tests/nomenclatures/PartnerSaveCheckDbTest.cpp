// The partner's save check against the sandbox, one case per refusing step: each case starts from a partner that
// saves and changes one firm constant or one value, so the step it names is the only one that can refuse it.
#include "nomenclatures/NPartDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "framework/data/Permissions.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
const TQlvDBModuleClass PartClass = &TDBPart::Make;

// Every firm constant the check reads, written once as "0"; a case switches on only its own.
const char *const Simboluri[] = {
    "CodExternUnicPart", "CodInternUnicPart", "ValidareScadentaV", "ValidareCodFiscal", "ValidareCNP",
    "ValidareRegCom", "ValidareDataNastere", "ValidareClasaPart", "ValidareDiscount", "ValidareCreditFurn",
    "ValidareCreditClient", "NrCont24", "ValidComplIBAN", "ValidareLocalitPF", "ValidareZonaLocalit",
    "IDSediuUnic", "DenSediuUnica", "ValidareAdresaSediu", "ValidareTipSediu", "ValidareEmailPart",
    "ValidareTipLocatie", "ValidareAgentPart", "ValidComplContact", "CodFiscalCorect", "CodFiscalUnicPart",
    "AtentionareCNP", "CNPUnic", "CNPMAX13", "ValidarePersUnica", "WarnDiscPart1",
};

// The fixture puts up what a partner save leans on: an opened connection, user 1, a work month,
// the firm constants and the DBPart module. A test then goes Seteaza and NouKConst for a constant,
// Nou for an unsaved partner, an optional change to it, and Salveaza, which turns the outcome into
// a string to compare. Several pieces are process-wide globals (KConst, g_AnLuna, the message
// hook, the user code), so TearDown has to undo them in step with SetUp.
class PartnerSaveCheck : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Kept so that TearDown can put the global user code back for whatever runs next in the
        // process.
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        // User 1 is given in three places, the global, the connection and the server session;
        // change them together.
        conn->VS.g_UserID = 1;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        GetDrepturiUser(1);
        // Stands in for the message dialog: the text is recorded in shown and 1 is returned as the
        // answer. A recorded message alone is not a refusal; Salveaza reports one only when the
        // save also throws EAbort.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        // The server session and g_AnLuna must hold the same work month, here March 2024 on both
        // sides.
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2023, 1});
        g_AnLuna->SetLucru({2024, 3});
        // A row 9601 that already exists is kept as it is. Nou places every partner in this
        // locality.
        conn->ExecSQL("INSERT INTO nlocalit (codlocalit, den_localit) VALUES (9601, 'Brasov') ON CONFLICT DO NOTHING");
        conn->ExecSQL("INSERT INTO iopart1 (codiopart1, codiopart, anstart, lunastart) VALUES (97201, 101, 2020, 1)");
        ScrieConstanta(conn, 97201, "IOPartPJ", "0");
        int cod = 97300;
        for (const char *s : Simboluri)
        {
            // Codes run upward from 97301 in the order of Simboluri, so CodExternUnicPart gets
            // 97301 and CodInternUnicPart 97302. The map lets Seteaza find the row again by its
            // symbol.
            coduri[s] = ++cod;
            ScrieConstanta(conn, cod, s, "0");
        }
        NouKConst();
        // Comes after NouKConst, so the constants object is in place before the module exists. T()
        // can be used only from here on, since it reads through DBPart.
        TQlvDBModule::AllocModule(DBPart, PartClass, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codpart FROM npart ORDER BY codpart", "PKG_NOMPART");
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        // GoogleTest calls TearDown even after a fatal failure in SetUp, when the module may never
        // have been allocated. The view is detached while list is still alive.
        if (DBPart)
            T()->SetCurrentView(nullptr);
        // Releases until DBPart itself reads null, so the module is gone before the constants and
        // the month object it may use.
        while (DBPart)
            TQlvDBModule::ReleaseModule(DBPart);
        // The global is cleared before its owner k_ destroys the object, so KConst never points at
        // freed memory.
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        // The hook captures this, so it must not outlive the fixture.
        qlvdata::Hooks().ShowMessage = nullptr;
        CloseDrepturiUser();
        QLVDB_UserCode = oldUser_;
        DataFixture::TearDown();
    }
    void NouKConst()
    {
        // The old object dies when k_ is reassigned below; with KConst null until then, nobody
        // reaches it through the global.
        KConst = nullptr;
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
    }
    void Seteaza(const String &simbol, const String &valoare)
    {
        // Changes only the stored row; call NouKConst afterwards so that a fresh object is built
        // over the new value. A symbol missing from Simboluri makes at() throw, rather than
        // running an update that matches nothing.
        conn->ExecSQL("UPDATE constval SET valoare = '" + valoare + "' WHERE codconstluna = " +
                      IntToStr(coduri.at(simbol)));
    }
    static TQlvDBMasterTable *T() { return DBPart->NPartTable; }

    // A partner that saves: its name, its fiscal code (a personal code for a natural person), its head office in
    // Brasov that also delivers and bills.
    void Nou(const String &den, const String &cf, int32_t pf = 0)
    {
        // The table stays open between cases, so only the first call opens it.
        if (!T()->Active())
            T()->Open();
        T()->NetAppend();
        T()->FieldByName("DEN_PART")->SetAsString(den);
        T()->FieldByName("PERSOANAFIZICA")->SetAsInteger(pf);
        // Edits the current location row instead of appending one. Only the locality is filled in;
        // the location's name and role are not set here.
        DBPart->NAgenda->Edit();
        DBPart->NAgenda->FieldByName("CODLOCALIT")->SetAsInteger(9601);
        DBPart->NAgenda->Post();
        // An empty cf leaves the partner with no fiscal code row at all, which differs from a row
        // whose code is empty.
        if (!cf.isEmpty())
        {
            DBPart->NPartCodFisc->Append();
            DBPart->NPartCodFisc->FieldByName("CODFISCAL")->SetAsString(cf);
            DBPart->NPartCodFisc->Post();
        }
    }
    // Saves; the last message of a refusal ("abort" when none was shown), empty when it was saved.
    String Salveaza()
    {
        // Drops messages from earlier saves and from the case's own preparation, so that back()
        // belongs to this save.
        shown.clear();
        try
        {
            T()->NetPost();
        }
        catch (const EAbort &)
        {
            // Discards the refused insert, so the next Nou starts with nothing pending. Exceptions
            // other than EAbort are not caught and fail the test.
            T()->NetCancel();
            return shown.empty() ? String("abort") : shown.back();
        }
        return String();
    }

    TQlvSQLConnection *conn = nullptr;
    // Owns the object that the global KConst merely points to.
    std::unique_ptr<TKConst> k_;
    std::unique_ptr<BrowseList> list;
    std::vector<String> shown;
    std::map<String, int> coduri;

private:
    int64_t oldUser_ = 0;
};

// Changes one field of the current row and posts it; an empty Variant clears the field. Edit is
// skipped when the row is already being edited or inserted.
void Camp(TDataSet *t, const char *camp, const Variant &v)
{
    if (t->State() != dsEdit && t->State() != dsInsert)
        t->Edit();
    t->FieldByName(camp)->SetValue(v);
    t->Post();
}
// Appends and posts one row with just the given fields. An empty list posts a row with nothing
// filled in, which is how the nameless delegate is made.
void Rand(TDataSet *t, const std::vector<std::pair<const char *, Variant>> &valori)
{
    t->Append();
    for (const auto &[camp, v] : valori)
        t->FieldByName(camp)->SetValue(v);
    t->Post();
}
} // namespace

TEST_F(PartnerSaveCheck, EveryStepRefusesOnItsOwn)
{
    // partners already saved, whose codes and names the uniqueness steps meet; the codes hold a quote
    Nou("Baza SRL", "RO14399840");
    // Nou leaves the insert open, so further fields can still be set until Salveaza posts it.
    T()->FieldByName("CODEXTERN")->SetAsString("EXT'1");
    T()->FieldByName("CODINTERN")->SetAsString("INT'1");
    // ASSERT rather than EXPECT, because the uniqueness and same-person cases need these two
    // partners in the database.
    ASSERT_EQ(Salveaza(), "");
    Nou("O'Brien Ion", "1800101123450", 1);
    ASSERT_EQ(Salveaza(), "");

    using Pas = std::function<void()>;
    struct Caz
    {
        const char *nume;
        const char *simbol, *valoare; // the constant switched on, or nullptr
        int32_t pf;
        Pas pregatire;
        const char *mesaj; // "" saves, "abort" refuses without a message of its own
    };
    // Captured by value in the cases below; it stays valid because the module is not released
    // until TearDown.
    TDataSet *a = DBPart->NAgenda;
    // Messages are compared whole, with their backquotes and # marks. The bad codes differ from
    // good ones by little: in the personal code case the first twelve digits, weighted 2 7 9 1 4 6
    // 3 5 8 2 7 9, add up to 165, which leaves 0 modulo 11, so the control digit is 0 and the case
    // ends in 1. The same-person case repeats only the saved name, since its personal code is a
    // different one.
    const Caz cazuri[] = {
        {"the partner as typed saves", nullptr, nullptr, 0, {}, ""},
        {"a natural person as typed saves", nullptr, nullptr, 1, {}, ""},
        {"no name", nullptr, nullptr, 0, [] { T()->FieldByName("DEN_PART")->SetAsString("  "); },
         "Introdu denumire partener !"},
        {"external code taken", "CodExternUnicPart", "1", 0, [] { T()->FieldByName("CODEXTERN")->SetAsString("EXT'1"); },
         "Mai exista un partener cu codul extern EXT'1"},
        {"internal code taken", "CodInternUnicPart", "1", 0, [] { T()->FieldByName("CODINTERN")->SetAsString("INT'1"); },
         "Mai exista un partener cu codul intern INT'1"},
        {"no sales term", "ValidareScadentaV", "3", 0, {}, "Nu ai completat scadenta implicita la vanzare !``"},
        {"no personal code", "ValidareCNP", "1", 1, [] { DBPart->NPartCodFisc->Delete(); }, "Nu ai completat CNP-ul"},
        {"no fiscal code", "ValidareCodFiscal", "1", 0, [] { DBPart->NPartCodFisc->Delete(); },
         "Nu ai completat codul fiscal"},
        {"fiscal code without digits", "ValidareCodFiscal", "1", 0,
         [] { Camp(DBPart->NPartCodFisc, "CODFISCAL", String("RO")); },
         "Codul fiscal trebuie sa contina obligatoriu si partea numerica!"},
        {"no trade register", "ValidareRegCom", "1", 0, {}, "Introdu Registru comert"},
        {"no birth date", "ValidareDataNastere", "3", 1, {}, "``Introdu data nastere"},
        {"no class", "ValidareClasaPart", "1", 0, {}, "Selecteaza clasa"},
        {"no discount", "ValidareDiscount", "1", 0, {}, "Introdu discount implicit"},
        {"no accounting characterization", nullptr, nullptr, 0,
         [] { Camp(DBPart->NPart1, DBPart->NPart1->Fields(2)->FieldName().toUtf8().constData(), Variant()); },
         "Introdu caracterizare contabila partener"},
        {"no supply credit", "ValidareCreditFurn", "1", 0, {}, "Introdu credit acordat la aprovizionare"},
        {"no sales credit", "ValidareCreditClient", "1", 0, {}, "Introdu credit acordat la vanzare"},
        {"bank account without a bank", nullptr, nullptr, 0,
         [] { Rand(DBPart->NPartB, {{"CONTBANCA", String("RO49AAAA1B31007593840000")}}); }, "Introdu Banca"},
        {"no billing bank account", "ValidComplIBAN", "1", 0, {}, "Nu exista cont bancar selectat pt facturare"},
        {"location without a name", nullptr, nullptr, 0,
         [a] { Rand(a, {{"OBS", String(" ")}, {"CODLOCALIT", 9601}, {"SEDIUSOCIAL", 0}}); }, "Exista sedii fara nume"},
        {"location without a locality", nullptr, nullptr, 0, [a] { Camp(a, "CODLOCALIT", Variant()); },
         "Exista sedii fara localitate"},
        {"locality without a zone", "ValidareZonaLocalit", "1", 0, {},
         "Exista localitati de sedii cu informatia despre zona necompletata !#( Brasov )"},
        {"two locations of one name", "DenSediuUnica", "1", 0,
         [a] { Rand(a, {{"OBS", String("sediu firma")}, {"CODLOCALIT", 9601}, {"SEDIUSOCIAL", 0}}); },
         "``Exista deja un sediu cu acest nume!"},
        {"head office without a street", "ValidareAdresaSediu", "1", 0, {}, "Nu ai precizat adresa sediu social"},
        {"location without a kind", "ValidareTipSediu", "1", 0,
         [a] { Rand(a, {{"OBS", String("Depozit")}, {"CODLOCALIT", 9601}, {"SEDIUSOCIAL", 0}}); },
         "Tip sediu neprecizat"},
        {"location without an e-mail", "ValidareEmailPart", "1", 0, {}, "Exista sedii fara email completat !"},
        {"location without a location kind", "ValidareTipLocatie", "1", 0, {}, "Tip locatie neprecizat"},
        {"location without an agent", "ValidareAgentPart", "1", 0, {}, "Introdu agentul"},
        {"no delivery location", nullptr, nullptr, 0, [a] { Camp(a, "SEDIUSOCIAL", 6); }, "Nu exista sedii de livrare."},
        {"no billing location", nullptr, nullptr, 0, [a] { Camp(a, "SEDIUSOCIAL", 5); },
         "Nu exista sedii de facturare."},
        {"contact person without a name", nullptr, nullptr, 0,
         [] { Rand(DBPart->NPersCont, {{"TELEFON", String("0722")}}); }, "Exista persoane de contact fara nume"},
        {"no default contact person", "ValidComplContact", "1", 0, {},
         "Nu exista persoana de contact implicita (nume, numar de telefon) !"},
        {"fiscal code row left empty", nullptr, nullptr, 0,
         [] { Camp(DBPart->NPartCodFisc, "CODFISCAL", String()); }, "Cod fiscal neprecizat !"},
        {"wrong fiscal control digit", "CodFiscalCorect", "3", 0,
         [] { Camp(DBPart->NPartCodFisc, "CODFISCAL", String("RO14399841")); }, "Cod fiscal eronat ( RO14399841 )"},
        {"wrong personal code", "AtentionareCNP", "3", 1,
         [] { Camp(DBPart->NPartCodFisc, "CODFISCAL", String("1800101123451")); }, "abort"},
        {"personal code longer than 13", "CNPMAX13", "1", 1,
         [] { Camp(DBPart->NPartCodFisc, "CODFISCAL", String("18001011234500")); },
         "Lungimea CNP-ului nu poate depasi 13 caractere ## 18001011234500"},
        {"delegate without a name", nullptr, nullptr, 0, [] { Rand(DBPart->NPartTR, {}); }, "Exista delegati fara nume"},
        {"same person twice", "ValidarePersUnica", "3", 1, [] { T()->FieldByName("DEN_PART")->SetAsString("O'Brien Ion"); },
         "``A mai fost introdusa o persoana cu aceste date "},
    };
    int n = 0;
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        if (c.simbol)
            Seteaza(c.simbol, c.valoare);
        // Cases without a constant reuse the object from before; the n == 0 part gives the first
        // case a fresh one too.
        if (c.simbol || n == 0)
            NouKConst();
        // Names run Partener 1, Partener 2 and so on, while the codes repeat across cases;
        // CodFiscalUnicPart and CNPUnic stay "0" throughout. The personal code used here carries
        // 29 February 1996, a real leap day.
        Nou(String("Partener ") + IntToStr(++n), c.pf ? "2960229123454" : "RO18547290", c.pf);
        if (c.pregatire)
            c.pregatire();
        // EXPECT lets the remaining cases run after a mismatch, and the trace above says which
        // case it was.
        EXPECT_EQ(Salveaza(), c.mesaj);
        // Salveaza cancels only on EAbort; this covers a save that returned normally yet left the
        // insert pending, which would spill into the next case.
        if (T()->NetState() == dsNetInsert)
            T()->NetCancel();
        if (c.simbol)
        {
            // Back to "0" with a new object, so the next case again has no constant on but its
            // own.
            Seteaza(c.simbol, "0");
            NouKConst();
        }
    }
    // the refusals left the connection and the module usable
    Nou("Dupa refuzuri", "RO18547290");
    EXPECT_EQ(Salveaza(), "");
    // Reads the table by SQL, so the save is confirmed in the database and not just by the absence
    // of an exception.
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM npart WHERE den_part = 'Dupa refuzuri'"), "1");
}
