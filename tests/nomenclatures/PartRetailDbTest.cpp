// The retail partners module and card on the sandbox: a new partner's seat, the checks on save under the firm's
// constants, the server's change flag, the delegate lookup and the card's rules for codes, seats and accounts.
#include "nomenclatures/PartRetailDB.h"
#include "nomenclatures/PartRetailFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvDBActives.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataSource.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBGrids.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/grids/QlvDBSearchBaseForm.h"
#include "framework/data/QlvDBDataConnection.h"
#include "nomenclatures/GeografieFrm.h"
#include "nomenclatures/NClasePartDB.h"
#include "nomenclatures/NClasePartFrm.h"
#include "nomenclatures/NBanciDB.h"
#include "nomenclatures/NLocalitDB.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/ExtCtrls.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "framework/data/QlvDataEnv.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"

#include <QImage>

#include <memory>
#include <vector>

FORMS_TEST_ENVIRONMENT;

// Each row is checked twice: the return value must say whether a date could be read, and the date
// itself is compared only when it could.
TEST(DataNastereDinCNP, CenturyFromTheFirstDigit)
{
    struct Case
    {
        // A zero year doubles as the expected failure, since the return value must equal an != 0.
        // Rejected rows therefore need no flag of their own.
        const char *cnp;
        int an, luna, zi; // 0: no date
    };
    // The first digit gives the century and the next six year, month and day: 1 90 05 06 is
    // 1990-05-06, 3 90 05 06 is 1890-05-06, 5 05 05 06 is 2005-05-06. The first four rows differ
    // only in that digit and keep the same last digit, so a control digit is not expected to be
    // verified.
    const Case cases[] = {
        {"1900506123456", 1990, 5, 6}, {"2900506123456", 1990, 5, 6}, {"3900506123456", 1890, 5, 6},
        {"4900506123456", 1890, 5, 6}, {"5050506123456", 2005, 5, 6}, {"6050506123456", 2005, 5, 6},
        {"7050506123456", 2005, 5, 6}, {"0900506123456", 1990, 5, 6},
        {"1900231123456", 0, 0, 0},    // day 31 of 02
        {"190050612345", 0, 0, 0},     // 12 digits
        {"19005061234A6", 0, 0, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.cnp);
        TDateTime d = 0;
        const bool ok = DataNastereDinCNP(c.cnp, d);
        EXPECT_EQ(ok, c.an != 0);
        if (ok)
        {
            EXPECT_EQ(d, EncodeDate(uint16_t(c.an), uint16_t(c.luna), uint16_t(c.zi)));
        }
    }
}

namespace
{
// Stands up the globals the module and card read (main connection, constants, working month, user
// code) and one stored partner, 97001, that the tests compare against or open. Tests reach the
// module through Modul() or T(), which allocate it on demand. TearDown has to undo the globals,
// because they outlive the fixture object.
class PartRetail : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // Kept so that TearDown can put back the process-wide user code; later tests would
        // otherwise run as user 1.
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        // The user is set on both sides, in the connection's own variables and through the server
        // function, so client and server agree on 1.
        conn->VS.g_UserID = 1;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        // Must name the same month as SetLucru below, 2024/3, or the server and g_AnLuna would
        // work in different months.
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        g_AnLuna = new TAnLunaObj;
        // Set before the three month setters. The server already received its month from the
        // statement above.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2023, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SetMaxim({2024, 3});
        // Collects the messages into shown and answers 1 at once, so a check that warns does not
        // wait for a user. The lambda holds this, which is why TearDown clears the hook.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        // All of these start at "0", so a test meets just the checks it switches on itself. Set()
        // relies on these rows, because it updates and does not insert.
        const char *simboluri[] = {"ClasaPartImplicita", "CodExternUnicPart", "ValidareClasaPart", "CNPUnic",
                                   "CodFiscalUnicPart", "ValidareCNP", "AtentionareCNP", "ValidareCodFiscal",
                                   "ValidarePersUnica"};
        // The codes run on from here: nine symbols take 98401 to 98409.
        int cod = 98401;
        for (const char *s : simboluri)
            ScrieConstanta(conn, cod++, s, "0");
        // Comes after the loop so that the new TKConst is built when all the constants are already
        // written.
        NouKConst();
        Exec("INSERT INTO nlocalit (codlocalit, den_localit) VALUES (98001, 'Sibiu') ON CONFLICT DO NOTHING");
        // The partner that the duplicate cases run into: name ION POP, external code E1, born
        // 1990-05-06. The personal code inserted below, 1900506123456, carries the same birth
        // date.
        Exec("INSERT INTO npartretail (codpartretail, denumire, codextern, tippart, datanastere) VALUES "
             "(97001, 'ION POP', 'E1', 1, DATE '1990-05-06')");
        Exec("INSERT INTO nsediipartretail (cod, codpartretail, denumire, sediusocial, codlocalit) VALUES "
             "(97001, 97001, 'Acasa', 7, 98001)");
        Exec("INSERT INTO ncodfiscretail (cod, codpartretail, codfiscal, principal) VALUES (97001, 97001, "
             "'1900506123456', 1)");
        Exec("INSERT INTO ndelegatretail (cod, codpartretail, delegat, activ) VALUES (97001, 97001, 'Vasile', 1)");
    }
    void TearDown() override
    {
        // The module holds a bare pointer to list, so it is detached before the release loop and
        // before list is destroyed with the fixture.
        if (DBPartRetail)
            DBPartRetail->NPartRetail->SetCurrentView(nullptr);
        // Modul() calls AllocModule every time it is used, so a single release may not be enough.
        // The loop goes on until the global pointer is null.
        while (DBPartRetail)
            TQlvDBModule::ReleaseModule(DBPartRetail);
        // The global is cleared before its owner k_ frees the object, so it never points at a
        // destroyed TKConst.
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        QLVDB_UserCode = oldUser_;
        DataFixture::TearDown();
    }
    // Replaces the constants object with a fresh one on the same connection. KConst is nulled
    // first because assigning to k_ destroys the object it pointed to.
    void NouKConst()
    {
        KConst = nullptr;
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
    }
    // Changes the stored value of a constant, found by its symbol, then rebuilds KConst so that
    // the next save check sees it. A symbol without a row changes nothing and raises no error.
    void Set(const char *simbol, const char *valoare)
    {
        Exec(QString("UPDATE constval SET valoare = '%1' WHERE codconstluna = (SELECT codconst1 FROM const1 WHERE "
                     "simbol = '%2')")
                 .arg(valoare)
                 .arg(simbol));
        NouKConst();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }
    // Allocates the module on every call but wires the browse list only once, with list itself as
    // the marker. The connection is set before the view is attached.
    TDBPartRetail *Modul()
    {
        TQlvDBModule::AllocModule(DBPartRetail, &TDBPartRetail::Make, conn);
        if (!list)
        {
            // The list reads the partners when it is loaded, so tests that need to stand on a row
            // call Reload() and then Go().
            list = std::make_unique<BrowseList>(conn, "SELECT codpartretail FROM npartretail ORDER BY codpartretail",
                                                "PKG_NPARTRETAIL");
            DBPartRetail->NPartRetail->SetConnection(conn);
            DBPartRetail->NPartRetail->SetCurrentView(list.get());
        }
        return DBPartRetail;
    }
    // Going through Modul() guarantees that DBPartRetail exists, so code that has called T() can
    // use the global directly.
    TQlvDBMasterTable *T() { return Modul()->NPartRetail; }
    // A new natural person "ION POP" living in Sibiu, left in insert mode
    void PersoanaNoua()
    {
        // The table stays open between calls, as in the loop over save cases, so it is opened only
        // when needed.
        if (!T()->Active())
            T()->Open();
        T()->NetAppend();
        // Spelled differently from the stored "ION POP" on purpose of the duplicate cases: they
        // expect a match, so letter case must not count. The birth date is left untouched here,
        // and the match is expected even so.
        T()->FieldByName("DENUMIRE")->SetAsString("Ion Pop");
        T()->FieldByName("TIPPART")->SetAsInteger(1);
        TDataSet *s = DBPartRetail->NSediiPartRetail;
        // NetAppend has already created the seat, so it is edited rather than appended. Without a
        // locality the save would be refused before the check under test could decide the result.
        s->First();
        s->Edit();
        s->FieldByName("CODLOCALIT")->SetAsInteger(98001);
        s->Post();
    }
    // Looks for a fragment, case included, in everything shown since the last clear(). Tests clear
    // first when an earlier message could satisfy the search.
    bool Shown(const String &t) const
    {
        for (const String &s : shown)
            if (s.contains(t))
                return true;
        return false;
    }

    TQlvSQLConnection *conn = nullptr;
    // Owns the object KConst points to; the two are always changed together.
    std::unique_ptr<TKConst> k_;
    // Owned here and lent to the module. While it is null, Modul() still has its first-time wiring
    // to do.
    std::unique_ptr<BrowseList> list;
    std::vector<String> shown;
    int64_t oldUser_ = 0;
};
} // namespace

TEST_F(PartRetail, NewPartnerStartsWithItsRegisteredOfficeAndSavesWithTheFlagOnlyAfterChanges)
{
    T()->Open();
    T()->NetAppend();
    TDataSet *s = DBPartRetail->NSediiPartRetail;
    ASSERT_EQ(s->RecordCount(), 1);
    EXPECT_EQ(s->FieldByName("DENUMIRE")->AsString(), "Sediu Firma");
    EXPECT_EQ(s->FieldByName("SEDIUSOCIAL")->AsInteger(), 7);
    EXPECT_EQ(T()->FieldByName("TIPPART")->AsInteger(), 0);
    T()->FieldByName("DENUMIRE")->SetAsString("Beta SRL");
    DBPartRetail->NCodFiscRetail->Append();
    DBPartRetail->NCodFiscRetail->FieldByName("CODFISCAL")->SetAsString("RO14399840");
    DBPartRetail->NCodFiscRetail->Post();
    EXPECT_EQ(DBPartRetail->NCodFiscRetail->FieldByName("PRINCIPAL")->AsInteger(), 1) << "the first code is the main one";
    // no locality yet: refused, then a free locality name passes
    EXPECT_ANY_THROW(T()->NetPost());
    EXPECT_TRUE(Shown("Introdu localitate sediu"));
    // The refused save leaves the new partner and its seat open for correction, so the same record
    // is repaired and posted again instead of being entered anew.
    s->Edit();
    s->FieldByName("DENLOCALIT")->SetAsString("Sat Nou");
    s->Post();
    T()->NetPost();
    // The key is not known beforehand, so the stored row is found by its name and the key reused
    // in the queries below.
    const String cod = Val("SELECT codpartretail FROM npartretail WHERE denumire = 'Beta SRL'");
    EXPECT_EQ(Val("SELECT modificat FROM npartretail WHERE codpartretail = " + cod), "1");
    EXPECT_EQ(Val("SELECT count(*) FROM nsediipartretail WHERE codpartretail = " + cod + " AND denlocalit = 'Sat Nou'"),
              "1");
    EXPECT_EQ(Val("SELECT codfiscal FROM ncodfiscretail WHERE codpartretail = " + cod), "RO14399840");
    // saved again without a change: the flag is not set
    Exec("UPDATE npartretail SET modificat = 0");
    // The flag was zeroed directly in the table, so a 1 after this save could only come from the
    // save itself. Opening and posting an untouched record must leave it 0.
    T()->NetEdit();
    T()->NetPost();
    EXPECT_EQ(Val("SELECT modificat FROM npartretail WHERE codpartretail = " + cod), "0");
    // The same steps with one field changed must raise the flag again, which shows that the change
    // matters and not the post.
    T()->NetEdit();
    T()->FieldByName("OBS")->SetAsString("nou");
    T()->NetPost();
    EXPECT_EQ(Val("SELECT modificat FROM npartretail WHERE codpartretail = " + cod), "1");
}

// Every case runs the same cycle: set the constants, enter a person, try to save, compare the
// messages, then remove the rows and zero the constants so the next case starts from the same
// state.
TEST_F(PartRetail, SaveChecksFollowTheFirmsConstants)
{
    struct Caz
    {
        const char *nume;
        std::vector<std::pair<const char *, const char *>> constante;
        // Optional extra step on the new record, run after PersoanaNoua() and before the save.
        std::function<void(TDBPartRetail *)> pregatire;
        bool salvat;
        // Null demands that no message at all was shown. A message together with salvat true is a
        // warning that does not stop the save.
        const char *mesaj;
    };
    // ValidarePersUnica is covered at three values: 1 warns and saves, 3 warns and refuses, 2 does
    // not look. With 3, a birth date of 1991-01-01 against the stored 1990-05-06 makes a different
    // person, so the save passes silently.
    const std::vector<Caz> cazuri = {
        {"a duplicate person only warns with 1", {{"ValidarePersUnica", "1"}}, nullptr, true,
         "A mai fost introdusa o persoana cu aceste date"},
        {"a duplicate person is refused with 3", {{"ValidarePersUnica", "3"}}, nullptr, false,
         "A mai fost introdusa o persoana cu aceste date"},
        {"a duplicate person is not looked for with 2", {{"ValidarePersUnica", "2"}}, nullptr, true, nullptr},
        {"another birth date is another person", {{"ValidarePersUnica", "3"}},
         [](TDBPartRetail *m) { m->NPartRetail->FieldByName("DATANASTERE")->SetAsDateTime(EncodeDate(1991, 1, 1)); },
         true, nullptr},
        {"a person without a personal code with ValidareCNP 1", {{"ValidareCNP", "1"}}, nullptr, false,
         "Nu ai completat CNP-ul"},
        {"the same external code elsewhere", {{"CodExternUnicPart", "1"}},
         [](TDBPartRetail *m) { m->NPartRetail->FieldByName("CODEXTERN")->SetAsString("E1"); }, false,
         "Mai exista un partener cu codul extern E1"},
        {"an empty external code is never checked", {{"CodExternUnicPart", "1"}}, nullptr, true, nullptr},
        {"the same personal code elsewhere", {{"CNPUnic", "1"}},
         [](TDBPartRetail *m)
         {
             // The very code stored for partner 97001, now on a second partner.
             m->NCodFiscRetail->Append();
             m->NCodFiscRetail->FieldByName("CODFISCAL")->SetAsString("1900506123456");
             m->NCodFiscRetail->Post();
         },
         false, "Mai exista un partener cu acest codfiscal / CNP"},
        {"a class is required", {{"ValidareClasaPart", "1"}}, nullptr, false, "Selecteaza clasa"},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        for (const auto &[s, v] : c.constante)
            Set(s, v);
        // Cleared per case, since a message left from the previous one would satisfy Shown() or
        // break the cases that expect silence.
        shown.clear();
        PersoanaNoua();
        if (c.pregatire)
        {
            T()->FieldByName("DENUMIRE")->AsString();
            c.pregatire(DBPartRetail);
        }
        if (c.salvat)
            EXPECT_NO_THROW(T()->NetPost());
        else
        {
            // A refused save leaves the record in insert mode; it is cancelled so that the next
            // case can append its own.
            EXPECT_ANY_THROW(T()->NetPost());
            T()->NetCancel();
        }
        // The text after << is evaluated only when the expectation fails, so shown[0] is read only
        // when the list has an element.
        if (c.mesaj)
            EXPECT_TRUE(Shown(c.mesaj)) << (shown.empty() ? std::string() : shown[0].toStdString());
        else
            EXPECT_TRUE(shown.empty()) << shown[0].toStdString();
        // Codes and seats go before the partners they belong to. A saved "Ion Pop" left behind
        // would count as a duplicate in the following cases.
        Exec("DELETE FROM ncodfiscretail WHERE codpartretail <> 97001");
        Exec("DELETE FROM nsediipartretail WHERE codpartretail <> 97001");
        Exec("DELETE FROM npartretail WHERE codpartretail <> 97001");
        for (const auto &[s, v] : c.constante)
            Set(s, "0");
    }
}

// Builds the lookup texts through the module's own customizing methods and runs them as
// subqueries, so the check covers the rows the server returns and not the wording of the SQL.
TEST_F(PartRetail, DelegateLookupOffersTheUndefinedDelegateFirst)
{
    TDBPartRetail *m = Modul();
    // Selects whose delegates the text will list, so it is set before the customizing call.
    m->CodPartRetail = 97001;
    m->ViewMicDelegatiCustomizeSqlText(m->ViewMicDelegati);
    const String sql = m->ViewMicDelegati->SQL()->Text();
    // The <OWNER>. placeholder is removed so that the table names resolve on the plain connection.
    // string_agg joins the rows as the subquery delivers them, which puts the order under test
    // too.
    EXPECT_EQ(Val("SELECT string_agg(delegat, ',') FROM (" + String(sql).replace("<OWNER>.", "") + ") x"),
              "...nedefinit...,Vasile");
    m->ViewMicCustomizeSqlText(m->ViewMic);
    // Joining with || gives null if either part is null, so both the fiscal code and the locality
    // name have to be found for the row.
    EXPECT_EQ(Val("SELECT codfiscal || '/' || den_localit FROM (" + m->ViewMic->SQL()->Text().replace("<OWNER>.", "") +
                  ") x WHERE codpartretail = 97001"),
              "1900506123456/Sibiu");
}

TEST_F(PartRetail, CardKeepsOneMainCodeOneCriterionEachAndTheSeatAndBankRules)
{
    // Two accounts for the two bank rules: 97001 has bank code 0 and a typed name, 97002 has bank
    // code 5 and a locality code. They are inserted before the table is opened.
    Exec("INSERT INTO nbanciretail (cod, codpartretail, codbank, denbanca, codlocalit, contbanca) VALUES "
         "(97001, 97001, 0, 'Banca mea', 0, 'RO01'), (97002, 97001, 5, 'B5', 98001, 'RO02')");
    Exec("INSERT INTO ncodfiscretail (cod, codpartretail, codfiscal, principal) VALUES (97002, 97001, 'X2', 0)");
    TQlvDBMasterTable *t = T();
    list->Reload();
    // The master table follows the list's current row, so the list is placed on 97001 before
    // opening and refreshing.
    ASSERT_TRUE(list->Go(97001));
    t->Open();
    t->NetRefresh();
    ASSERT_EQ(t->FieldByName("CODPARTRETAIL")->AsLargeInt(), 97001);
    std::unique_ptr<TEPartRetailFrm> f(new TEPartRetailFrm(nullptr));
    f->MainSource()->SetDataSet(t);
    // The card is not shown in this test, so its record-change handlers are called by hand here
    // and after the moves below.
    f->AfterMasterTableRecordChanged();
    EXPECT_TRUE(f->PPers->Visible()) << "a natural person";
    EXPECT_FALSE(f->PPart->Visible());
    t->NetEdit();
    // the personal code typed fills the birth date; an impossible date leaves it
    TDataSet *cf = DBPartRetail->NCodFiscRetail;
    cf->First();
    cf->Edit();
    // 5 05 05 06 gives 2005-05-06, replacing the stored 1990-05-06.
    cf->FieldByName("CODFISCAL")->SetAsString("5050506123456");
    cf->Post();
    EXPECT_EQ(t->FieldByName("DATANASTERE")->AsDateTime(), EncodeDate(2005, 5, 6));
    cf->Edit();
    // 90 02 31 would be 31 February, so no date can be read and the one from the previous code
    // stays.
    cf->FieldByName("CODFISCAL")->SetAsString("1900231123456");
    cf->Post();
    EXPECT_EQ(t->FieldByName("DATANASTERE")->AsDateTime(), EncodeDate(2005, 5, 6));
    // marking the second code as main clears the first
    cf->Last();
    // Acts on the current row, which is why the cursor is first moved to the last code, 97002.
    // Counting the main codes afterwards shows that the first one lost its mark.
    f->GridCodFiscEditButtonClick();
    int principale = 0;
    for (cf->First(); !cf->Eof(); cf->Next())
        principale += int(cf->FieldByName("PRINCIPAL")->AsInteger());
    EXPECT_EQ(principale, 1);
    EXPECT_TRUE(cf->Locate("COD", 97002) && cf->FieldByName("PRINCIPAL")->AsInteger() == 1);
    EXPECT_EQ(TEPartRetailFrm::GridCodFiscKeyPress(u'r'), u'R');
    // a criterion chosen twice is added once
    f->ChooseDiscount(7);
    // Cleared after the first choice, so the message must come from the second.
    shown.clear();
    f->ChooseDiscount(7);
    EXPECT_TRUE(Shown("Ai mai selectat acest criteriu !!"));
    EXPECT_EQ(DBPartRetail->NPartDiscRetail->RecordCount(), 1);
    // a seat with a locality code: the free name read-only, county and country closed; clearing it opens them
    TDataSet *s = DBPartRetail->NSediiPartRetail;
    s->First();
    f->DsSediiRecordChanged();
    EXPECT_TRUE(f->EDenLocalit->ReadOnly());
    EXPECT_FALSE(f->bJudet->Enabled());
    s->Edit();
    // No handler is called after this assignment: the field change alone has to reopen the name,
    // county and country.
    s->FieldByName("CODLOCALIT")->SetAsInteger(0);
    EXPECT_FALSE(f->EDenLocalit->ReadOnly());
    EXPECT_TRUE(f->bJudet->Enabled());
    // the kind chooser offers 1 to 7 only
    const auto tipuri = TEPartRetailFrm::TipuriSediu();
    // Each entry pairs a label with its stored value. The last, 7, names all three uses and is the
    // value a new partner's first seat receives.
    ASSERT_EQ(tipuri.size(), 7u);
    EXPECT_EQ(tipuri.front().second, 1);
    EXPECT_EQ(tipuri.back(), (std::pair<String, int64_t>{"social+facturare+livrare", 7}));
    // an account with a typed bank name and no bank code: its "Banca" column is read-only
    TDataSet *b = DBPartRetail->NBanciRetail;
    b->First();
    f->DSPartBRecordChanged();
    TColumn *banca = nullptr;
    // The column is found by field name, so the test does not depend on the order of the grid's
    // columns.
    for (int i = 0; i < f->grdBank->Columns()->Count(); ++i)
        if (f->grdBank->Columns()->Items(i)->FieldName() == "DENBANCA")
            banca = f->grdBank->Columns()->Items(i);
    ASSERT_NE(banca, nullptr);
    EXPECT_TRUE(banca->ReadOnly());
    EXPECT_FALSE(f->edBankLoc->ReadOnly());
    // Moves to 97002, where the rule turns round: with a bank code the grid column is open and the
    // edBank box is read-only.
    b->Next();
    f->DSPartBRecordChanged();
    EXPECT_FALSE(banca->ReadOnly());
    EXPECT_TRUE(f->edBank->ReadOnly());
    t->NetCancel();
}

// Shows the card with a main form, checks what each lookup displays, compares the picture, then
// drives the account grid through its modal searches. The card lives in an inner block so that its
// destruction can be checked as well.
TEST_F(PartRetail, TheCardsLookupsListTheirModulesAndTheAccountGridChoosesItsBankAndLocality)
{
    Exec("INSERT INTO nclasep (codclasep, den_clasep) VALUES (97001, 'Clienti retail') ON CONFLICT DO NOTHING");
    Exec("INSERT INTO ncatpret (codcatpret, denumire, tip) VALUES (97001, 'Categorie 97', 1)");
    Exec("INSERT INTO njudet (codjudet, den_judet, simbauto) VALUES (97001, 'Judet 97', 'J7')");
    Exec("INSERT INTO ntari (codtara, den_tara) VALUES (97001, 'Tara 97')");
    Exec("INSERT INTO nbank (codbank, simbol, denumire) VALUES (97001, 'BX', 'Banca X')");
    Exec("INSERT INTO nmonede (codmoneda, den_moneda, simbol) VALUES (97001, 'Leu 97', 'L97')");
    // Points the partner and its seat at the rows just inserted, so each lookup on the card has a
    // known text to show.
    Exec("UPDATE npartretail SET codclasa = 97001, codcategpret = 97001 WHERE codpartretail = 97001");
    Exec("UPDATE nsediipartretail SET denlocalit = 'Sibiu', codjudet = 97001, codtara = 97001 WHERE cod = 97001");
    Exec("INSERT INTO nbanciretail (cod, codpartretail, codbank, denbanca, codlocalit, contbanca, codmoneda) VALUES "
         "(97001, 97001, 0, 'Banca mea', 0, 'RO01', 97001)");
    // the user may look up banks and localities
    testsupport::ExecAsSuperuser(
        testsupport::Server::Central, db_->Name(),
        "INSERT INTO qlvadmin.functie (codfunctie, codexternfunctie, denfunctie, ordine, modul, tipfunctie) SELECT v.c, "
        "v.e, v.e, v.c, 0, 0 FROM (VALUES (8301, 'BANCI'), (8302, 'LOCALITATI')) v(c, e) WHERE NOT EXISTS (SELECT 1 "
        "FROM qlvadmin.functie f WHERE f.codexternfunctie = v.e); INSERT INTO qlvadmin.grupfunctie (codgrupuser, "
        "codfunctie, codexternfunctie, acces) SELECT 1, codfunctie, codexternfunctie, 63 FROM qlvadmin.functie WHERE "
        "codexternfunctie IN ('BANCI', 'LOCALITATI') ON CONFLICT DO NOTHING");
    // Called after the grants are written, so that they are in place when the rights of user 1 are
    // fetched; CloseDrepturiUser() at the end is its pair.
    GetDrepturiUser(1);
    QlvSearchFormsInstall();
    TQlvDBMasterTable *t = T();
    list->Reload();
    ASSERT_TRUE(list->Go(97001));
    t->Open();
    t->NetRefresh();
    platform::testing::Harness h;
    std::unique_ptr<TForm> main(new TForm(nullptr));
    Application->SetMainForm(main.get());
    {
        std::unique_ptr<TEPartRetailFrm> f(new TEPartRetailFrm(nullptr));
        f->MainSource()->SetDataSet(t);
        f->Show();
        h.ProcessMessages();
        const struct
        {
            TQlvDBLookup *b;
            String text;
        } cazuri[] = {{f->bClasa, "Clienti retail"}, {f->bCategPret, "Categorie 97"}, {f->bJudet, "Judet 97"},
                      {f->bTara, "Tara 97"},         {f->BLocalit, "Sibiu"}};
        for (const auto &c : cazuri)
        {
            TQlvDBDataConnection *dc = c.b->Get_Source();
            // A hard stop, because the next line uses the pointer.
            ASSERT_NE(dc, nullptr) << c.b->Name().toStdString();
            EXPECT_TRUE(dc->EnsureConnected()) << c.b->Name().toStdString();
            EXPECT_EQ(c.b->Text(), c.text) << c.b->Name().toStdString();
        }
        // the lists open the cards of their rows
        ASSERT_TRUE(DBNClasePart && DBNClasePart->ViewMic->EditClass());
        // EditClass() returns a factory; called with a null owner, it leaves the form to the
        // unique_ptr.
        std::unique_ptr<TComponent> card(DBNClasePart->ViewMic->EditClass()(nullptr));
        EXPECT_NE(dynamic_cast<TFrmClasePart *>(card.get()), nullptr);
        card.reset();
        EXPECT_NE(f->ValidareIoPart, nullptr) << "the configurations' reader comes with their list";
        EXPECT_NE(f->DCMoneda->DataSet(), nullptr) << "the account grid shows its currencies";
        EXPECT_NE(f->DCDiscount->DataSet(), nullptr) << "the criteria grid shows their names";
        // Fixes the visible page and lets pending messages run before the grab, so the picture
        // does not depend on the previous state.
        f->Pages->SetActivePage(f->Tab1);
        h.ProcessMessages();
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(f.get()), String(TESTS_FIXTURES) + "/EPartRetailFrm.png", &why))
            << why.toStdString();

        // the account grid's bank and locality come from their searches, opened on the row's own
        t->NetEdit();
        TDataSet *b = DBPartRetail->NBanciRetail;
        ASSERT_TRUE(b->Locate("COD", Variant(97001LL), {}));
        auto coloana = [&](const char *camp) -> TColumn *
        {
            for (int i = 0; i < f->grdBank->Columns()->Count(); ++i)
                if (f->grdBank->Columns()->Items(i)->FieldName() == camp)
                    return f->grdBank->Columns()->Items(i);
            return nullptr;
        };
        // the bank from the search; the search left without a choice changes nothing
        for (bool alege : {false, true})
        {
            int cautari = 0;
            // Registered before the click because the click opens the modal search and returns
            // only after it closes; the callback works inside it. The counter proves that the
            // search really opened.
            h.ExpectModal(
                [&](TCustomForm &s)
                {
                    ++cautari;
                    TDataSet *v = f->DCBank->DataSet();
                    ASSERT_NE(v, nullptr);
                    // Places the search's dataset on bank 97001 in both passes, so only the modal
                    // result decides whether the row changes.
                    ASSERT_TRUE(v->Locate("CODBANK", Variant(97001LL), {}));
                    s.SetModalResult(alege ? mrOk : mrCancel);
                });
            shown.clear();
            f->grdBankEditButtonClick(coloana("DENBANCA"));
            EXPECT_EQ(cautari, 1) << (shown.empty() ? std::string() : shown[0].toStdString());
            EXPECT_EQ(b->FieldByName("CODBANK")->AsString() + ":" + b->FieldByName("DENBANCA")->AsString(),
                      alege ? "97001:Banca X" : "0:Banca mea");
        }
        // the locality's column opens the locality list; a choice stores its code and name
        int cautari = 0;
        // This search is only cancelled, so the code must stay 0. The effect of a choice is tested
        // by calling AlegeLocalitateBanca directly.
        h.ExpectModal(
            [&](TCustomForm &s)
            {
                ++cautari;
                EXPECT_NE(f->DCLocalitB->DataSet(), nullptr);
                s.SetModalResult(mrCancel);
            });
        f->grdBankEditButtonClick(coloana("DENLOCALIT"));
        EXPECT_EQ(cautari, 1);
        EXPECT_EQ(b->FieldByName("CODLOCALIT")->AsLargeInt(), 0);
        f->AlegeLocalitateBanca(98001, "Sibiu");
        EXPECT_EQ(b->FieldByName("CODLOCALIT")->AsString() + ":" + b->FieldByName("DENLOCALIT")->AsString(),
                  "98001:Sibiu");
        EXPECT_TRUE(f->edBank->ReadOnly()) << "a bank from the list keeps its name";
        EXPECT_FALSE(f->bJudetB->Enabled()) << "a locality from the list brings its county";
        t->NetCancel();
        f->Close();
    }
    // Checked after the block has destroyed the card; a module still held by one of its lookups
    // would leave the pointer set.
    EXPECT_EQ(DBNClasePart, nullptr) << "the card gives back the modules its lookups allocated";
    EXPECT_EQ(DBNBanci, nullptr);
    // main is destroyed when the test returns, so the application must stop pointing to it first.
    Application->SetMainForm(nullptr);
    CloseDrepturiUser();
}
