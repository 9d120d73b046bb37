// The compensation module over the sandbox: the save rules (a table of cases, each refusing on one condition), a
// save read back in another session, the settled totals against the server and another user's hold, the protected
// deletes of lines, links and documents, two sessions numbering from one book, and the browse texts.
#include "accounting/treasury/CCmpBase.h"
#include "accounting/treasury/NCompensDB.h"
#include "documents/obligations/NTrezorDB.h"

#include "documents/obligations/TrezorCodes.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/pricing/LunaLucruFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/utils/QlvHolder.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/DataSet.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Strings.h"

#include <functional>
#include <memory>
#include <vector>

namespace
{
// One line of a side: meaning, value, partner, account index and symbol, the settled document's date and rate.
struct Linie
{
    // Codes used here: on the debit side 1300 settles an obligation, 1301 is a line without link
    // and 1303 the uncertain-client one; on the credit side 1350 settles and 1351 has no link.
    int32_t Semn;
    double Valoare;
    int64_t Part = 2;
    int64_t ICont = 2;
    const char *Simbol = "401";
    // Zero stands for no date, and Adauga then leaves the line's DataDoc unset.
    TDateTime DataStins = TDateTime(0);
    int64_t Moneda = 0;
    // The line's own rate and that of the document it settles. A difference between them, such as
    // 5.0 against 4.9, is a case of the save rules.
    double Curs = 1, CursDoc = 1;
};

// SetUp prepares the session and constants, Modul makes a fresh module on a document, Document
// fills a new one in insert, and Ruleaza reports whether an action went through. Exec and Adauga
// are public because the case table calls them through a CompensDb reference, which a derived test
// class may not do with protected members.
class CompensDb : public LunaLucru
{
public:
    using LunaLucru::Exec;

protected:
    void SetUp() override
    {
        LunaLucru::SetUp();
        // The same user and subunit are given twice: to the connection's own variables for the
        // program, and to the server's pkg_globals functions for what runs in SQL. The two must
        // agree.
        conn->VS.g_Subunitate = 2;
        conn->VS.g_FirmaCurenta = 1;
        conn->VS.g_sUser = "admin";
        conn->VS.g_UserID = 1;
        conn->VS.AnLucru = 2024;
        conn->VS.LunaLucru = 6;
        Exec("SELECT pkg_globals_setuserid(1)");
        Exec("SELECT pkg_globals_setsubunitate(2)");
        int cod = 98301;
        // The comma keeps the order: the pair takes the code before ConstantaNoua advances it, so
        // DoClasa9Prod is remembered as 98301 and IFRS as 98307. The two account classes that
        // follow get 98308 and 98309 but are not remembered, so Constanta cannot change them.
        for (const char *s : {"DoClasa9Prod", "SplitJurnal", "SitValuta", "GestServValidare", "ContaEgalCOMP",
                              "DocUserCurent", "IFRS"})
            coduri_.push_back({s, cod}), ConstantaNoua(cod++, s, "0");
        ConstantaNoua(cod++, "ClasaChelt", "6");
        ConstantaNoua(cod++, "ClasaVenit", "7");
        // the subunit keeps no accounts: the save's journal has nothing to write
        Exec("INSERT INTO nsubunit1 (codnsubunit1, codsubunit, codiofilial, anstart, lunastart, codtva, faraconta) "
             "VALUES (902, 2, 20, 2024, 1, 0, 1)");
        // One number book of the subunit, with numbers 1 to 100 all free, tied to 28, the same
        // value the saved general records carry as tipdoc. The test of two sessions takes its
        // numbers from it.
        Exec("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
             "VALUES (9801, 'PV', 'Procese verbale', 'PV', 1, 100, 0, 2)");
        Exec("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (9801, 9801, 28)");
        Exec("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (nextval('seq_docfree'), 9801, 1, "
             "100)");
        Constante();
        k->QuietMode = true;
        // the data layer's messages go through the message dialog, as in the program
        InstallQlvMultiLangDlgHooks();
        // Messages are gathered in the order they are said, so a test can ask for the first with
        // Primul. The lambda holds this, hence TearDown must clear it.
        MsgHolderLineListener = [this](const String &l) { mesaje.push_back(l); };
        MsgDlgUnattended = true;
    }
    void TearDown() override
    {
        // The module goes first, while the connection it works on still exists; the listener goes
        // before the fixture it points to does.
        Elibereaza();
        MsgHolderLineListener = nullptr;
        LunaLucru::TearDown();
    }
    // Changes only the stored value of one of the switches in coduri_; an unknown name changes
    // nothing and gives no error. Call it before the module is made or the view's text is built,
    // as the tests do.
    void Constanta(const char *s, const char *v)
    {
        for (const auto &[simbol, c] : coduri_)
            if (simbol == s)
                Exec("UPDATE constval SET valoare = '" + String(v) + "' WHERE codconstluna = " + IntToStr(c));
    }
    TQlvDBMasterTable *Modul(int64_t Cod = 0)
    {
        // An earlier module is cancelled and released first, so table pointers taken from a former
        // call are dead once this returns. Tests that need the document again use the newly
        // returned pointer.
        Elibereaza();
        Qlv32_MainSQLConnection = conn;
        TQlvDBModule::AllocModule(CompensDB, &TCompensDB::Make, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codcompens FROM compens ORDER BY codcompens",
                                            "PKG_COMPENSARI");
        // The list must stand on the wanted code before the table opens. With code 0 the list
        // stays where it is, which is enough for a new document.
        if (Cod)
        {
            EXPECT_TRUE(list->Go(Cod));
        }
        TQlvDBMasterTable *t = CompensDB->CompensTable;
        t->SetConnection(conn);
        t->SetCurrentView(list.get());
        t->Open();
        return t;
    }
    // May be called with no module at all. The order matters: a pending edit is cancelled, then
    // the view is detached, since the table must not keep pointing to a list that the reset at the
    // end destroys.
    void Elibereaza()
    {
        if (CompensDB)
        {
            TQlvDBMasterTable *t = CompensDB->CompensTable;
            if (t->NetState() == dsNetEdit || t->NetState() == dsNetInsert)
                t->NetCancel();
            t->SetCurrentView(nullptr);
        }
        while (CompensDB)
            TQlvDBModule::ReleaseModule(CompensDB);
        list.reset();
    }
public:
    // A line of a side with its general record; answers its code.
    int64_t Adauga(TQlvDBDetailTable *t, const Linie &l)
    {
        TQlvDBDetailTable *g = CompensDB->General;
        // The general record is posted first because the line stores its CodGeneral. Meaning,
        // currency and rate are written to both records.
        g->Append();
        g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(l.Semn);
        g->Fields(fGENERAL_Moneda)->SetAsLargeInt(l.Moneda);
        g->Fields(fGENERAL_Curs)->SetAsFloat(l.Curs);
        g->Post();
        t->Append();
        t->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(g->Fields(fGENERAL_CodGeneral)->AsLargeInt());
        t->Fields(fOBLIGPIF_Valoare)->SetAsFloat(l.Valoare);
        t->Fields(fOBLIGPIF_CodPart)->SetAsLargeInt(l.Part);
        t->Fields(fOBLIGPIF_ICont)->SetAsLargeInt(l.ICont);
        t->Fields(fOBLIGPIF_SimbolCont)->SetAsString(l.Simbol);
        t->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(l.Semn);
        t->Fields(fOBLIGPIF_Moneda)->SetAsLargeInt(l.Moneda);
        t->Fields(fOBLIGPIF_Curs)->SetAsFloat(l.Curs);
        t->Fields(fOBLIGPIF_CursDocStins)->SetAsFloat(l.CursDoc);
        // The amount in lei is value times rate: 10 at rate 5 gives 50.
        t->Fields(fOBLIGPIF_SumaLei)->SetAsFloat(l.Valoare * l.Curs);
        if (double(l.DataStins) != 0)
            t->Fields(fOBLIGPIF_DataDoc)->SetAsDateTime(l.DataStins);
        t->Post();
        return t->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt();
    }
protected:
    // A link of a line of a side settling obligation Stins.
    void Leaga(TQlvDBDetailTable *s, int64_t Stins, int64_t Stingator, double Valoare)
    {
        s->Append();
        s->Fields(fSTINGERE_CodStinsPIF)->SetAsLargeInt(Stins);
        s->Fields(fSTINGERE_CodStingatorPIF)->SetAsLargeInt(Stingator);
        s->Fields(fSTINGERE_Valoare)->SetAsFloat(Valoare);
        s->Post();
    }
    // A new document of 100 against 100 (supplier 2 on 401, client 1 on 4111), number 5 of 12.06.2024, in insert.
    TQlvDBMasterTable *Document(std::vector<Linie> Debit = {{1300, 100}}, std::vector<Linie> Credit = {{1350, 100, 1, 3, "4111"}})
    {
        TQlvDBMasterTable *t = Modul();
        t->NetAppend();
        t->Fields(fCOMPENS_DataDoc)->SetAsDateTime(EncodeDate(2024, 6, 12));
        t->Fields(fCOMPENS_NrDoc)->SetAsLargeInt(5);
        t->Fields(fCOMPENS_PartD)->SetAsLargeInt(2);
        t->Fields(fCOMPENS_PartC)->SetAsLargeInt(1);
        // Totals are summed in lei, so a debit line of 10 at rate 5 balances a credit line of 50
        // at rate 1. They are written to the header after the lines, and a test that needs unequal
        // sides overwrites them.
        double d = 0, c = 0;
        for (const Linie &l : Debit)
            Adauga(CompensDB->OBLIGPIF_DEBIT, l), d += l.Valoare * l.Curs;
        for (const Linie &l : Credit)
            Adauga(CompensDB->OBLIGPIF_CREDIT, l), c += l.Valoare * l.Curs;
        t->Fields(fCOMPENS_ValDebit)->SetAsFloat(d);
        t->Fields(fCOMPENS_ValCredit)->SetAsFloat(c);
        return t;
    }
    // The first message must belong to this action, so earlier ones are dropped. Only EAbort
    // counts as a refusal and gives false; another exception passes through and fails the test.
    bool Ruleaza(const std::function<void()> &f)
    {
        mesaje.clear();
        try
        {
            f();
            return true;
        }
        catch (const EAbort &)
        {
            return false;
        }
    }
    String Primul() const { return mesaje.empty() ? String() : mesaje.front(); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // An obligation of the server of value V (a client invoice of partner 1) with its general record.
    void Obligatie(int64_t Cod, double V, int32_t Semn = 200)
    {
        // The code serves as key of the general record, of the document and of the obligation
        // alike, so a test can update either table by the same number. The remainder starts equal
        // to the value: nothing is settled yet.
        Exec("INSERT INTO general (codgeneral, tipdoc, coddoc, moneda, curs, tva, semnificatie) VALUES (" +
             IntToStr(Cod) + ", 20, " + IntToStr(Cod) + ", 0, 1, 0, " + IntToStr(Semn) + ")");
        Exec("INSERT INTO obligpif (codobligpif, codgeneral, valoare, rest, codpart, icont, semnificatie) VALUES (" +
             IntToStr(Cod) + ", " + IntToStr(Cod) + ", " + QString::number(V) + ", " + QString::number(V) + ", 1, 3, " +
             IntToStr(Semn) + ")");
    }

    std::vector<std::pair<std::string, int>> coduri_;
    std::unique_ptr<BrowseList> list;
    std::vector<String> mesaje;
};

// One case: the switches to set first, the change made to the base document, the first message
// expected and whether the save passes. A message and a pass can go together, as a rule may warn
// without refusing.
struct CazSalvare
{
    const char *Caz;
    std::vector<std::pair<const char *, const char *>> Constante;
    std::function<void(CompensDb &)> Schimba;
    const char *Mesaj; // "" none
    bool Trece;
};

TEST_F(CompensDb, EachRuleOfTheSaveRefusesWithItsMessageInOrder)
{
    using C = CompensDb;
    auto antet = [](int f, double v)
    {
        return [f, v](C &) { CompensDB->CompensTable->Fields(f)->SetAsFloat(v); };
    };
    auto linie = [](int f, double v)
    {
        return [f, v](C &)
        {
            TDataSet *d = CompensDB->OBLIGPIF_DEBIT;
            d->First();
            d->Edit();
            d->Fields(f)->SetAsFloat(v);
            d->Post();
        };
    };
    // The added line has value 0, so both totals stay 100 and the equality rule cannot be what
    // refuses. Symbol 628 begins with 6, the value given to ClasaChelt, which makes it an expense
    // account.
    auto peCheltuiala = [](C &c) { c.Adauga(CompensDB->OBLIGPIF_DEBIT, {1302, 0, 0, 96280, "628"}); };
    const CazSalvare cazuri[] = {
        {"the base document", {}, [](C &) {}, "", true},
        {"no credit line", {},
         [](C &)
         {
             CompensDB->OBLIGPIF_CREDIT->First();
             CompensDB->OBLIGPIF_CREDIT->Delete();
         },
         "Nu ai introdus linii compensari", false},
        {"dated in the next month", {},
         [](C &) { CompensDB->CompensTable->Fields(fCOMPENS_DataDoc)->SetAsDateTime(EncodeDate(2024, 7, 1)); },
         "Data documentului nu poate apartine unei luni ulterioare", false},
        {"a settled document of the next month", {},
         [](C &c) { c.Adauga(CompensDB->OBLIGPIF_DEBIT, {1300, 0, 2, 2, "401", EncodeDate(2024, 7, 3)}); },
         "Data documentului nu poate apartine unei luni ulterioare", false},
        {"a line on an expense account without a unit, GestServValidare 1", {{"GestServValidare", "1"}},
         peCheltuiala, "Introdu gestiune cheltuieli/venituri", false},
        {"the same with GestServValidare 3: said, and saved", {{"GestServValidare", "3"}}, peCheltuiala,
         "Introdu gestiune cheltuieli/venituri", true},
        {"the same with a unit", {{"GestServValidare", "1"}},
         [peCheltuiala](C &c)
         {
             peCheltuiala(c);
             CompensDB->CompensTable->Fields(fCOMPENS_CodGest)->SetAsLargeInt(3);
         },
         "", true},
        {"a currency settlement at another rate than its document's, GestServValidare 1", {{"GestServValidare", "1"}},
         [](C &c) { c.Adauga(CompensDB->OBLIGPIF_DEBIT, {1300, 0, 2, 2, "401", TDateTime(0), 1, 5.0, 4.9}); },
         "Introdu gestiune cheltuieli/venituri", false},
        {"no number", {}, antet(fCOMPENS_NrDoc, 0), "Introdu numar document.", false},
        {"totals 100.004 against 100.001 are equal", {},
         [](C &)
         {
             // To two decimals both are 100.00, so they count as equal. In the next case 100.006
             // becomes 100.01 against 100.00 and is refused.
             CompensDB->CompensTable->Fields(fCOMPENS_ValDebit)->SetAsFloat(100.004);
             CompensDB->CompensTable->Fields(fCOMPENS_ValCredit)->SetAsFloat(100.001);
         },
         "", true},
        {"totals rounding apart", {}, antet(fCOMPENS_ValDebit, 100.006), "Valorile compensate nu sunt egale !", false},
        {"a line without account", {}, linie(fOBLIGPIF_ICont, 0), "Nu ai selectat contul !", false},
        {"a negative line without link", {},
         [](C &c)
         {
             // Meaning 1301 is what turns -5 into a refusal: the next case puts the same -5 on the
             // base line, of meaning 1300, and it passes.
             CompensDB->OBLIGPIF_DEBIT->First();
             CompensDB->OBLIGPIF_DEBIT->Edit();
             CompensDB->OBLIGPIF_DEBIT->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(1301);
             CompensDB->OBLIGPIF_DEBIT->Fields(fOBLIGPIF_Valoare)->SetAsFloat(-5);
             CompensDB->OBLIGPIF_DEBIT->Post();
             (void)c;
         },
         "La acest tip de compensare nu sunt admise valori negative", false},
        {"a negative line settling an obligation", {}, linie(fOBLIGPIF_Valoare, -5), "", true},
        {"a currency line without rate", {},
         [](C &c) { c.Adauga(CompensDB->OBLIGPIF_CREDIT, {1351, 0, 1, 3, "4111", TDateTime(0), 1, 0, 0}); },
         "Nu ai introdus cursul !", false},
        {"a settled document later than the compensation", {},
         [](C &c) { c.Adauga(CompensDB->OBLIGPIF_CREDIT, {1350, 0, 1, 3, "4111", EncodeDate(2024, 6, 20)}); },
         "Exista documente cu data mai mare decat data compensarii", false},
        {"no date and no settled document of the month to take it from", {},
         [](C &) { CompensDB->CompensTable->Fields(fCOMPENS_DataDoc)->Clear(); }, "Introdu data document !!", false},
        {"tax-declaration rows: said, and saved", {},
         [](C &c) { c.Exec("INSERT INTO taxdecl (codtaxdecl, tipdoc, coddoc) VALUES (9901, 28, 0)"); },
         "Verifica inregistrarile SAF-T!", true},
    };
    for (const CazSalvare &c : cazuri)
    {
        SCOPED_TRACE(c.Caz);
        // Rows and switches left by an earlier case are cleared before this case sets its own. The
        // constants must be in place before Document, which makes the module anew.
        Exec("DELETE FROM taxdecl");
        Constanta("GestServValidare", "0");
        for (const auto &[s, v] : c.Constante)
            Constanta(s, v);
        Document();
        c.Schimba(*this);
        // A refusal can come by EAbort or by CanPost turned false, and either counts. The check is
        // called directly, with no NetPost, so the document is not stored, and the next case's
        // Modul cancels it.
        bool CanPost = true;
        const bool trece =
            Ruleaza([&] { CompensDB->CompensTableValidatePost(CompensDB->CompensTable, CanPost); }) && CanPost;
        EXPECT_EQ(trece, c.Trece) << Primul().toStdString();
        // Comparing the first message exactly also tests the order of the rules. The line settling
        // a document of 3 July breaks two of them, being also later than the compensation of 12
        // June, and must be refused with the month's message.
        EXPECT_EQ(Primul().toStdString(), c.Mesaj);
    }
}

TEST_F(CompensDb, TheDateAndSubunitAreFilledAndTheSavedDocumentReadsBackEqual)
{
    TQlvDBMasterTable *t = Document({{1300, 60, 2, 2, "401", EncodeDate(2024, 6, 8)},
                                     {1300, 40.25, 2, 2, "401", EncodeDate(2024, 5, 30)}},
                                    {{1351, 100.25, 1, 3, "4111"}});
    t->Fields(fCOMPENS_DataDoc)->Clear();
    // Subunit 1 is written on purpose against the session's 2; the save must replace it, as the
    // stored 2 shows.
    t->Fields(fCOMPENS_Subunitatea)->SetAsLargeInt(1);
    t->Fields(fCOMPENS_ObsD)->SetAsString("netting");
    ASSERT_TRUE(Ruleaza([t] { t->NetPost(); })) << Primul().toStdString();
    const String cod = Val("SELECT max(codcompens) FROM compens");
    // the latest settled document of the working month dates it; May's does not
    EXPECT_EQ(Val("SELECT datadoc::text || '/' || subunitatea || '/' || obsd || '/' || nrdoc FROM compens WHERE "
                  "codcompens = " + cod),
              "08.06.2024/2/netting/5");
    EXPECT_EQ(Val("SELECT string_agg(o.semnificatie || ':' || o.valoare, ',' ORDER BY o.valoare) FROM obligpif o "
                  "JOIN general g USING (codgeneral) WHERE g.tipdoc = 28 AND g.coddoc = " + cod),
              "1300:40.25,1300:60.00,1351:100.25");
    // a new session loads the same sides
    Elibereaza();
    TQlvDBMasterTable *t2 = Modul(StrToInt64(cod));
    EXPECT_EQ(t2->Fields(fCOMPENS_ObsD)->AsString(), "netting");
    EXPECT_EQ(CompensDB->OBLIGPIF_DEBIT->RecordCount(), 2);
    EXPECT_EQ(CompensDB->OBLIGPIF_CREDIT->RecordCount(), 1);
    EXPECT_EQ(CompensDB->ObligPIFInitial->RecordCount(), 3);
}

TEST_F(CompensDb, SettledTotalsCountTheServerTheLoadTheDocumentAndAnotherUsersHold)
{
    // obligation 9001 of a client: 60 settled by another document, 40 by this compensation (stored)
    Obligatie(9001, 150);
    // Obligation 9002 plays the other document's settling line; it is the settling end of the 60
    // inserted below.
    Obligatie(9002, 60, 400);
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9101, 9001, 9002, 60)");
    TQlvDBMasterTable *t = Document({{1300, 40}}, {{1350, 40, 1, 3, "4111"}});
    Leaga(CompensDB->Stingere_Credit, 9001, CompensDB->OBLIGPIF_CREDIT->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt(), 40);
    ASSERT_TRUE(Ruleaza([t] { t->NetPost(); })) << Primul().toStdString();
    const int64_t cod = StrToInt64(Val("SELECT max(codcompens) FROM compens"));
    EXPECT_EQ(Val("SELECT sum(valoare)::text FROM stingere WHERE codstinspif = 9001"), "100.00");

    // loaded again: 100 on the server, 40 of them at load, 70 now, and 20 another user holds: 150
    auto deschide = [&](double Acum)
    {
        // Each call loads the stored document again, where the link is still 40, and changes it
        // only in memory. The total checked is server minus loaded plus present plus others' hold:
        // 100 - 40 + 70 + 20 = 150, equal to the obligation's value.
        TQlvDBMasterTable *e = Modul(cod);
        e->NetEdit();
        TDataSet *s = CompensDB->Stingere_Credit;
        s->First();
        s->Edit();
        s->Fields(fSTINGERE_Valoare)->SetAsFloat(Acum);
        s->Post();
        mesaje.clear();
        return CompensDB->ValidareStingeriDinRestNegativ();
    };
    Exec("INSERT INTO obligpiflock (codobligpif, codstingatorpif, valoare, userid) VALUES (9001, 1, 20, 2)");
    EXPECT_TRUE(deschide(70));
    // One cent more gives 150.01, over the 150 of the obligation.
    EXPECT_FALSE(deschide(70.01));
    ASSERT_FALSE(mesaje.empty());
    EXPECT_GT(Pos("Atentie ! Valoarea stingerilor depaseste valoare obligatiei create de documentul", mesaje[0]), 0);
    // one's own hold is the document's own settlement: not counted
    Exec("UPDATE obligpiflock SET userid = 1");
    // With the hold counted the total would be 170; without it 100 - 40 + 90 = 150, which passes.
    EXPECT_TRUE(deschide(90));

    // an obligation of value 0 never fails; VAT: a fully settled obligation 0.0005 short of VAT passes, 0.002 fails
    Exec("UPDATE obligpif SET valoare = 0 WHERE codobligpif = 9001");
    EXPECT_TRUE(deschide(500));
    Exec("UPDATE obligpif SET valoare = 150 WHERE codobligpif = 9001");
    Exec("UPDATE general SET tva = 19 WHERE codgeneral = 9001");
    Exec("DELETE FROM obligpiflock");
    // Settles 90 here, so the obligation is full at 100 - 40 + 90 = 150 and the VAT rule applies.
    // The line's VAT is then set beside the obligation's 19: 18.9995 leaves 0.0005, 18.998 leaves
    // 0.002.
    auto tva = [&](double TVA)
    {
        TQlvDBMasterTable *e = Modul(cod);
        e->NetEdit();
        TDataSet *s = CompensDB->Stingere_Credit;
        s->First();
        s->Edit();
        s->Fields(fSTINGERE_Valoare)->SetAsFloat(90);
        s->Post();
        TDataSet *l = CompensDB->OBLIGPIF_CREDIT;
        l->First();
        l->Edit();
        l->Fields(fOBLIGPIF_TVA)->SetAsFloat(TVA);
        l->Post();
        mesaje.clear();
        return CompensDB->ValidareStingeriDinRestNegativ();
    };
    EXPECT_TRUE(tva(18.9995));
    EXPECT_FALSE(tva(18.998));
    ASSERT_FALSE(mesaje.empty());
    EXPECT_GT(Pos("TVA-ul a ramas nestins", mesaje[0]), 0) << mesaje[0].toStdString();
    // not on other kinds
    Exec("UPDATE compens SET tipcompens = 1 WHERE codcompens = " + IntToStr(cod));
    EXPECT_TRUE(tva(18.998));

    // a line of the document settled on the server beyond its value makes the sides incoherent
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) SELECT 9102, o.codobligpif, 9002, "
         "45 FROM obligpif o JOIN general g USING (codgeneral) WHERE g.tipdoc = 28 AND o.semnificatie = 1300");
    // The debit line of 40 now carries 45 of settlements on the server, inserted without the
    // module, so loading it finds 45 over 40.
    Modul(cod)->NetEdit();
    mesaje.clear();
    EXPECT_FALSE(CompensDB->CoerentaStingeri());
    EXPECT_EQ(Primul().toStdString(),
              "Sunt obligatii de incasat deja stinse la care acum \r valoarea stingerilor depaseste valoarea obligatiei !!");
}

TEST_F(CompensDb, DeletesRefuseWhatOthersSettledAndTakeWhatHangsOnALine)
{
    // a saved document: a debit line without link (settled later by another document), a settling one of 0, and a
    // credit 1350 line settling client invoice 9001 with the uncertain-client debit line 1303 that came from it
    Obligatie(9001, 100);
    TQlvDBMasterTable *t =
        Document({{1301, 30}, {1303, 70, 1, 3, "4111"}, {1300, 0}}, {{1350, 100, 1, 3, "4111"}});
    const int64_t credit = CompensDB->OBLIGPIF_CREDIT->Fields(fOBLIGPIF_CodObligPIF)->AsLargeInt();
    Leaga(CompensDB->Stingere_Credit, 9001, credit, 100);
    TDataSet *d = CompensDB->OBLIGPIF_DEBIT;
    ASSERT_TRUE(d->Locate("Semnificatie", Variant(1303)));
    d->Edit();
    // This field is what ties the 1303 debit line to invoice 9001, the same one the credit line
    // settles, so that deleting the credit line can take its companion along.
    d->Fields(fOBLIGPIF_CodObligAsociat)->SetAsLargeInt(9001);
    d->Post();
    ASSERT_TRUE(Ruleaza([t] { t->NetPost(); })) << Primul().toStdString();
    const int64_t cod = StrToInt64(Val("SELECT max(codcompens) FROM compens"));
    const String fara = Val("SELECT o.codobligpif FROM obligpif o JOIN general g USING (codgeneral) WHERE g.coddoc = " +
                            IntToStr(cod) + " AND g.tipdoc = 28 AND o.semnificatie = 1301");
    const String litigiu =
        Val("SELECT o.codobligpif FROM obligpif o JOIN general g USING (codgeneral) WHERE g.coddoc = " +
            IntToStr(cod) + " AND g.tipdoc = 28 AND o.semnificatie = 1303");
    // another document settles the line without link
    Obligatie(9002, 30, 400);
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9102, " + fara +
         ", 9002, 30)");

    // the module is made anew for each delete: the side is named, not its table
    auto sterge = [&](bool Credit, int32_t Semn)
    {
        // Deletes are made in memory and not posted. The next call cancels them and loads the
        // stored document, which is why the debit side counts three lines again after it fell to
        // two.
        Modul(cod)->NetEdit();
        TDataSet *Tabel = Credit ? CompensDB->OBLIGPIF_CREDIT : CompensDB->OBLIGPIF_DEBIT;
        EXPECT_TRUE(Tabel->Locate("Semnificatie", Variant(Semn)));
        return Ruleaza([Tabel] { Tabel->Delete(); });
    };
    // a line that settles (1300) goes even when settled elsewhere; only lines that made an obligation are kept
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) SELECT 9104, o.codobligpif, 9002, "
         "0 FROM obligpif o JOIN general g USING (codgeneral) WHERE g.coddoc = " + IntToStr(cod) +
         " AND g.tipdoc = 28 AND o.semnificatie = 1300");
    EXPECT_TRUE(sterge(false, 1300)) << Primul().toStdString();
    EXPECT_EQ(CompensDB->OBLIGPIF_DEBIT->RecordCount(), 2);
    Exec("DELETE FROM stingere WHERE codstingere = 9104");
    EXPECT_FALSE(sterge(false, 1301));
    EXPECT_EQ(Primul().toStdString(), "Sunt tranzactii care sting aceasta obligatie de plata/incasare !\r Nu o poti sterge !");
    EXPECT_EQ(CompensDB->OBLIGPIF_DEBIT->RecordCount(), 3);

    // the credit line takes its uncertain-client debit line, its general records and its link; the totals fall
    Exec("INSERT INTO obligpiflock (codobligpif, codstingatorpif, valoare, userid) SELECT 9001, codstingatorpif, 100, "
         "1 FROM stingere WHERE codstinspif = 9001");
    EXPECT_TRUE(sterge(true, 1350)) << Primul().toStdString();
    EXPECT_EQ(CompensDB->OBLIGPIF_CREDIT->RecordCount(), 0);
    EXPECT_EQ(CompensDB->OBLIGPIF_DEBIT->RecordCount(), 2);
    EXPECT_EQ(CompensDB->Stingere_Credit->RecordCount(), 0);
    // Four lines had four general records; the credit line and its 1303 companion take two of
    // them. The debit total falls from 100 to 30, leaving 30 on 1301 and 0 on 1300.
    EXPECT_EQ(CompensDB->General->RecordCount(), 2);
    EXPECT_DOUBLE_EQ(CompensDB->CompensTable->Fields(fCOMPENS_ValCredit)->AsFloat(), 0);
    EXPECT_DOUBLE_EQ(CompensDB->CompensTable->Fields(fCOMPENS_ValDebit)->AsFloat(), 30);
    // the hold went at once, for every session to see
    EXPECT_EQ(Val("SELECT count(*) FROM obligpiflock"), "0");

    // the uncertain-client line settled elsewhere keeps both
    Exec("INSERT INTO stingere (codstingere, codstinspif, codstingatorpif, valoare) VALUES (9103, " + litigiu +
         ", 9002, 10)");
    // Both lines go or neither does: a settlement of 10 on the 1303 line is enough to keep the
    // credit line as well.
    EXPECT_FALSE(sterge(true, 1350));
    EXPECT_EQ(CompensDB->OBLIGPIF_CREDIT->RecordCount(), 1);
    EXPECT_EQ(CompensDB->OBLIGPIF_DEBIT->RecordCount(), 3);

    // the document whose obligations others settled cannot go; nor one with an obligation in the drawer
    Elibereaza();
    TQlvDBMasterTable *m = Modul(cod);
    EXPECT_FALSE(Ruleaza([m] { m->NetDelete(); }));
    EXPECT_EQ(Primul().toStdString(), "Documentul contine obligatii de plata/incasare care au fost stinse prin alte "
                                      "tranzactii. \r Nu pot sterge !!");
    Exec("DELETE FROM stingere WHERE codstingere IN (9102, 9103)");
    // The settlements are gone by now, so the drawer row alone must stop this delete.
    Exec("INSERT INTO nsertar (codsertar, depus) VALUES (9201, 0)");
    Exec("INSERT INTO nsertar1 (codnsertar1, codobligpif, valoare, codsertar) VALUES (9202, " + fara + ", 30, 9201)");
    m = Modul(cod);
    EXPECT_FALSE(Ruleaza([m] { m->NetDelete(); }));
    Exec("DELETE FROM nsertar1");
    m = Modul(cod);
    EXPECT_TRUE(Ruleaza([m] { m->NetDelete(); })) << Primul().toStdString();
    EXPECT_EQ(Val("SELECT count(*) FROM general WHERE tipdoc = 28 AND coddoc = " + IntToStr(cod)), "0");
}

TEST_F(CompensDb, TheBrowseTextFiltersTheMonthUserAndSubunitAndValuesTheCreditSide)
{
    // One debit line of 10 at rate 5 stands against 50 in lei: the view must show the credit
    // side's 50, not 10.
    TQlvDBMasterTable *t = Document({{1300, 10, 2, 2, "401", TDateTime(0), 1, 5, 5}}, {{1350, 50, 1, 3, "4111"}});
    ASSERT_TRUE(Ruleaza([t] { t->NetPost(); })) << Primul().toStdString();
    auto randuri = [&]
    {
        CompensDB->Make_Sql_Views(CompensDB->ViewMare);
        // The view's text holds placeholders that the server does not understand; they are emptied
        // so the query can run as a subquery.
        String sql = StringReplace(CompensDB->ViewMare->SQL()->Text(), "<OWNER>.", "", {rfReplaceAll});
        sql = StringReplace(sql, "<where_filter>", "", {rfReplaceAll});
        return Val("SELECT COALESCE(string_agg(nrdoc || ':' || round(valdoc, 2), ','), '') FROM (" + sql + ") x");
    };
    EXPECT_EQ(randuri(), "5:50.00");
    // With DocUserCurent at 0 a document of user 7 is still listed for user 1; set to 1, the same
    // row disappears.
    Exec("UPDATE compens SET userid = 7");
    EXPECT_EQ(randuri(), "5:50.00");
    Constanta("DocUserCurent", "1");
    EXPECT_EQ(randuri(), "");
    Constanta("DocUserCurent", "0");
    Exec("UPDATE compens SET luna = 5");
    EXPECT_EQ(randuri(), "");
    Exec("UPDATE compens SET luna = 6, subunitatea = 3");
    EXPECT_EQ(randuri(), "");
}

TEST_F(CompensDb, TwoSessionsTakeDifferentNumbersAndACancelledDocumentGivesItsNumberBack)
{
    TQlvDBMasterTable *t = Modul();
    t->NetAppend();
    // NetAppend takes the number from the book at once, and the document stays in insert while the
    // second session asks for its own.
    const int64_t primul = t->Fields(fCOMPENS_NrDoc)->AsLargeInt();
    EXPECT_EQ(t->Fields(fCOMPENS_CarnetDoc)->AsLargeInt(), 9801);
    // The second session must have its own user, subunit and working month, on the connection as
    // well as on the server, as none of the first one's setup reaches it.
    TQlvSQLConnection *b = NewConnection("DEMO", "ana");
    b->Open();
    b->VS.g_Subunitate = 2;
    b->VS.g_UserID = 2;
    b->VS.AnLucru = 2024;
    b->VS.LunaLucru = 6;
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");
    b->ExecSQL("SELECT pkg_globals_setsubunitate(2)");
    b->ExecSQL("SELECT PKG_GLOBALS_SETLUNALUCRU(2024, 6)");
    int64_t alDoilea = 0;
    {
        // The global main connection points to the second session while its module works there,
        // and must be put back for the steps that follow.
        Qlv32_MainSQLConnection = b;
        // Made directly, not through AllocModule, because CompensDB still holds the first
        // session's module with its open document. The browse list is declared after this pointer
        // and dies before it, which is why the view is detached by hand.
        std::unique_ptr<TQlvDBModule> mb(TCompensDB::Make(nullptr, b));
        auto *m = static_cast<TCompensDB *>(mb.get());
        BrowseList lb(b, "SELECT codcompens FROM compens", "PKG_COMPENSARI");
        m->CompensTable->SetConnection(b);
        m->CompensTable->SetCurrentView(&lb);
        m->CompensTable->Open();
        m->CompensTable->NetAppend();
        alDoilea = m->CompensTable->Fields(fCOMPENS_NrDoc)->AsLargeInt();
        m->CompensTable->NetCancel();
        m->CompensTable->SetCurrentView(nullptr);
        m->CompensTable->Close();
        Qlv32_MainSQLConnection = conn;
    }
    EXPECT_NE(primul, 0);
    EXPECT_NE(alDoilea, primul);
    t->NetCancel();
    t->NetAppend();
    EXPECT_EQ(t->Fields(fCOMPENS_NrDoc)->AsLargeInt(), primul) << "the cancelled document's number is free again";
}

TEST_F(CompensDb, TheBalanceCreatingViewListsOnlyLinesWithoutLinkSettledByOthers)
{
    // Of these lines, 1301 and 1351 have no link and may be listed; 1300 settles and may not.
    TQlvDBMasterTable *t = Document({{1301, 30}, {1300, 70}}, {{1351, 100, 1, 3, "4111"}});
    ASSERT_TRUE(Ruleaza([t] { t->NetPost(); })) << Primul().toStdString();
    // A remainder equal to the value means nobody has settled anything, so the list is empty.
    // Lowering it to 10 below makes the 30 and the 100 appear.
    Exec("UPDATE obligpif SET rest = valoare WHERE codgeneral IN (SELECT codgeneral FROM general WHERE tipdoc = 28)");
    auto randuri = [&]
    {
        CompensDB->Make_Sql_ObligatiiStinse();
        String sql = StringReplace(CompensDB->V_OBLIGATII_STINSE->SQL()->Text(), "<OWNER>.", "", {rfReplaceAll});
        sql = StringReplace(sql, "<where_filter>", "", {rfReplaceAll});
        return Val("SELECT COALESCE(string_agg(prefixdoc || nrdoc || ':' || valoare, ',' ORDER BY valoare), '') FROM (" +
                   sql + ") x");
    };
    EXPECT_EQ(randuri(), "");
    Exec("UPDATE obligpif SET rest = 10 WHERE codgeneral IN (SELECT codgeneral FROM general WHERE tipdoc = 28)");
    EXPECT_EQ(randuri(), "PV5:30.00,PV5:100.00") << "the line that settles (1300) is not listed";
}
} // namespace

namespace
{
TEST_F(CompensDb, TheSavedDocumentKeepsItsJournalOnTheServerAndTheDeleteTakesIt)
{
    // a subunit with accounts: supplier 2 on 401, client 1 on 4111
    Exec("UPDATE nsubunit1 SET faraconta = 0 WHERE codnsubunit1 = 902");
    ContNou(94010, "401");
    ContNou(94111, "4111");
    Exec("INSERT INTO npart1 (codnpart1, codpart, codiopart, anstart, lunastart) VALUES (901, 1, 5, 2024, 1), "
         "(902, 2, 5, 2024, 1)");
    TipParteneri(5, {{"contclient", 94111}, {"contfurnizor", 94010}});
    Constante();
    k->QuietMode = true;
    TQlvDBMasterTable *t = Document({{1300, 60}, {1300, 40.25}}, {{1350, 100.25, 1, 3, "4111"}});
    ASSERT_TRUE(Ruleaza([t] { t->NetPost(); })) << Primul().toStdString();
    const String cod = Val("SELECT max(codcompens) FROM compens");
    const String jurnal = "SELECT COALESCE(string_agg(d.simbol || '/' || c.simbol || '=' || j.valoare, ';'), '') FROM "
                          "jurnal j JOIN ncont d ON d.codcont = j.contd JOIN ncont c ON c.codcont = j.contc WHERE "
                          "j.tipdoc = 28 AND j.coddoc = " + cod;
    // Two debit lines of 60 and 40.25 against one credit line give a single entry of 100.25.
    EXPECT_EQ(Val(jurnal).toStdString(), "401/4111=100.25");
    EXPECT_EQ(Val(jurnal), Val("SELECT '401/4111=' || round(sum(o.sumalei), 2) FROM obligpif o JOIN general g USING "
                               "(codgeneral) WHERE g.tipdoc = 28 AND g.coddoc = " + cod + " AND o.semnificatie = 1350"));
    // saved again after a change: the new journal replaces the old
    TQlvDBMasterTable *e = Modul(StrToInt64(cod));
    e->NetEdit();
    TDataSet *d = CompensDB->OBLIGPIF_DEBIT;
    d->First();
    d->Edit();
    // Either debit line may come first; adding 0.5 to its own value brings the side to 100.75
    // whichever it is.
    d->Fields(fOBLIGPIF_Valoare)->SetAsFloat(d->Fields(fOBLIGPIF_Valoare)->AsFloat() + 0.5);
    d->Post();
    TDataSet *c = CompensDB->OBLIGPIF_CREDIT;
    c->First();
    c->Edit();
    c->Fields(fOBLIGPIF_Valoare)->SetAsFloat(100.75);
    c->Post();
    e->Fields(fCOMPENS_ValDebit)->SetAsFloat(100.75);
    e->Fields(fCOMPENS_ValCredit)->SetAsFloat(100.75);
    ASSERT_TRUE(Ruleaza([e] { e->NetPost(); })) << Primul().toStdString();
    // Had the old entry stayed, the joined text would show two entries, 100.25 and 100.75,
    // separated by a semicolon.
    EXPECT_EQ(Val(jurnal).toStdString(), "401/4111=100.75");
    Elibereaza();
    TQlvDBMasterTable *m = Modul(StrToInt64(cod));
    ASSERT_TRUE(Ruleaza([m] { m->NetDelete(); })) << Primul().toStdString();
    EXPECT_EQ(Val(jurnal).toStdString(), "");
}
// A cash document and a compensation open on one connection load, edit and save their obligations and settlements in
// the same working tables: neither may lose the other's rows.
TEST_F(CompensDb, ACashDocumentOpenBesideACompensationKeepsItsObligationsAndTheCompensationItsLines)
{
    TQlvDBModule::AllocModule(TrezorDB, &TTrezorDB::Make, conn);
    BrowseList lista(conn, "SELECT codtrezor FROM trezor ORDER BY codtrezor", "PKG_TREZOR");
    // A failed ASSERT returns from the test at once, so the release sits in a destructor. It is
    // declared after lista, hence runs before the list is destroyed. The name hides the fixture's
    // method inside this test; TearDown still releases the compensation.
    struct Elibereaza
    {
        ~Elibereaza()
        {
            TQlvDBMasterTable *t = TrezorDB->TrezorTable;
            if (t->NetState() == dsNetEdit || t->NetState() == dsNetInsert)
                t->NetCancel();
            t->SetCurrentView(nullptr);
            while (TrezorDB)
                TQlvDBModule::ReleaseModule(TrezorDB);
        }
    } elibereaza;
    TrezorDB->SetTag(30);
    // the save checks of the cash document have their own program
    TrezorDB->TrezorTable->OnValidatePost = nullptr;
    TQlvDBMasterTable *tz = TrezorDB->TrezorTable;
    tz->SetConnection(conn);
    tz->SetCurrentView(&lista);
    tz->Open();
    tz->NetAppend();
    tz->Fields(fTREZOR_DataDoc)->SetAsDateTime(EncodeDate(2024, 6, 14));
    TQlvDBDetailTable *l = TrezorDB->Trezor1;
    l->Append();
    l->Fields(fTREZOR1_Doc)->SetAsString("OP");
    l->Fields(fTREZOR1_ValDoc)->SetAsFloat(100.25);
    l->Post();
    const int64_t linie = l->Fields(fTREZOR1_CodTrezor1)->AsLargeInt();
    TQlvDBDetailTable *g = TrezorDB->General;
    g->Append();
    // For the cash document the general record points to the code of the line in Trezor1, not to
    // the document's, so the line is posted first.
    g->Fields(fGENERAL_CodDoc)->SetAsLargeInt(linie);
    g->Fields(fGENERAL_Semnificatie)->SetAsLargeInt(tsPlataFurn);
    g->Post();
    TQlvDBDetailTable *o = TrezorDB->OBLIGPIF;
    o->Append();
    o->Fields(fOBLIGPIF_CodGeneral)->SetAsLargeInt(g->Fields(fGENERAL_CodGeneral)->AsLargeInt());
    o->Fields(fOBLIGPIF_CodTrezor1)->SetAsLargeInt(linie);
    o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(100.25);
    o->Fields(fOBLIGPIF_Semnificatie)->SetAsLargeInt(tsPlataFurn);
    o->Post();
    tz->NetPost();
    const String cod = Val("SELECT max(codtrezor) FROM trezor");
    const String obligatii = "SELECT string_agg(o.valoare::text, ',') FROM obligpif o JOIN trezor1 t USING "
                             "(codtrezor1) WHERE t.codtrezor = " + cod;
    // The list is moved to the saved document before editing, so that its obligation is loaded
    // into the working tables that the compensation will also use.
    ASSERT_TRUE(lista.Go(StrToInt64(cod)));
    tz->NetEdit();
    ASSERT_EQ(TrezorDB->OBLIGPIF->RecordCount(), 1);

    // a new compensation is begun beside it (its load empties its working tables) and gets its two sides
    TQlvDBMasterTable *t = Document();
    // the cash document's obligation changes and is saved with what it loaded
    o->First();
    o->Edit();
    o->Fields(fOBLIGPIF_Valoare)->SetAsFloat(120);
    o->Post();
    ASSERT_TRUE(Ruleaza([tz] { tz->NetPost(); })) << Primul().toStdString();
    EXPECT_EQ(Val(obligatii).toStdString(), "120.00");
    // opening the cash document again reloads its own rows only: the compensation saves both its sides
    tz->NetEdit();
    // One row: had the compensation's two lines been read too, the count would be three.
    EXPECT_EQ(TrezorDB->OBLIGPIF->RecordCount(), 1);
    ASSERT_TRUE(Ruleaza([t] { t->NetPost(); })) << Primul().toStdString();
    const String cmp = Val("SELECT max(codcompens) FROM compens");
    EXPECT_EQ(Val("SELECT string_agg(o.semnificatie || ':' || o.valoare, ',' ORDER BY o.semnificatie) FROM obligpif o "
                  "JOIN general g USING (codgeneral) WHERE g.tipdoc = 28 AND g.coddoc = " + cmp).toStdString(),
              "1300:100.00,1350:100.00");
    tz->NetCancel();
    EXPECT_EQ(Val(obligatii).toStdString(), "120.00");
}
// The obligation tables follow the document modules only: a card of another kind served in between (its addresses
// kept per module too) leaves the document's rows in view, and each document sees its own.
TEST_F(CompensDb, ACardServedBetweenTwoCallsOfADocumentLeavesTheDocumentsObligationsInView)
{
    // Rows in the working tables belong to the instance current when they are inserted. Number
    // 9001 writes its row, and a second document number later tells whether the rows are kept
    // apart.
    conn->SetInstantaModul(9001, "DOCUMENT");
    Exec("INSERT INTO tmp_obligpif (codobligpif, valoare) VALUES (-1, 10)");
    conn->SetInstantaModul(9002, "MODUL");
    Exec("INSERT INTO tmp_nagenda (codagenda, codpart) VALUES (-1, 2)");
    EXPECT_EQ(Val("SELECT string_agg(valoare::text, ',') FROM tmp_obligpif").toStdString(), "10");
    // Another document number empties the view of obligations, yet the addresses of card 9002
    // remain, since the two groups are switched independently.
    conn->SetInstantaModul(9003, "DOCUMENT");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_obligpif").toStdString(), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_nagenda").toStdString(), "1") << "the card's addresses stay in view";
    // Going back to 9001 shows its row again, so the switch hides rows and does not delete them.
    conn->SetInstantaModul(9001, "DOCUMENT");
    EXPECT_EQ(Val("SELECT count(*) FROM tmp_obligpif").toStdString(), "1");
    EXPECT_THROW(conn->SetInstantaModul(1, "MODUL', 'x"), Exception) << "only the server's groups are named";
}
} // namespace
