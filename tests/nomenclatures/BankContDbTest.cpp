// Cash desks and bank accounts against the sandbox: accounts saved through their working tables the way their
// card does it, the save refusals in their order, the default accounting configuration, the regularisation
// rate, the delete guard and the current-bank lookup.
#include "nomenclatures/DBNBankCont.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/rtl/DateTime.h"

#include <memory>
#include <set>
#include <vector>

namespace
{
const TQlvDBModuleClass BankContClass = &TDBNBankCont::Make;

// Runs the account module in subunit 2 as user 1, with January 2024 as the first month and March
// 2024 as the working month. Messages and questions are recorded instead of shown, so tests can
// check their text and number.
class BankCont : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The user code is a global shared with other tests, so the old value is kept here and put
        // back in TearDown.
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        conn->VS.g_UserID = 1;
        conn->VS.g_Subunitate = 2;
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        conn->ExecSQL("SELECT pkg_globals_setlunalucru(2024, 3, 0)");
        g_AnLuna = new TAnLunaObj;
        // The flag is on only while the two months are assigned. The server session got the same
        // working month from the call above, and the client and server values must agree for the
        // month-dependent queries.
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetInitial({2024, 1});
        g_AnLuna->SetLucru({2024, 3});
        g_AnLuna->SkipPropagarePeServer = false;
        // Text and title are pushed together, so equal indexes in shown and titles belong to one
        // message as long as a test clears both.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &t, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            titles.push_back(t);
            return 1;
        };
        // Replies with the current value of answer, which starts as N; a test that wants a
        // question accepted sets Y before saving.
        QlvDBTablesHooks().Confirm = [this](const String &m, const String &, const String &)
        {
            asked.push_back(m);
            return answer;
        };
        Exec("INSERT INTO nbank (codbank, simbol, denumire) VALUES (5, 'BX5', 'Banca cinci')");
        Exec("INSERT INTO nmonede (codmoneda, simbol) VALUES (0, 'RON'), (2, 'EUR') ON CONFLICT DO NOTHING");
        // the standard configurations, valid from the firm's first month
        for (int c : {101, 103, 104, 105})
        {
            Exec("INSERT INTO iobank (codiobank, den_iobank) VALUES (" + IntToStr(c) + ", 'cfg') ON CONFLICT DO NOTHING");
            // One number serves as both the period key and the configuration code, so a test can
            // move the start of a configuration with a single update by codiobank.
            Exec("INSERT INTO iobank1 (codiobank1, codiobank, anstart, lunastart) VALUES (" + IntToStr(c) + ", " +
                 IntToStr(c) + ", 2024, 1) ON CONFLICT DO NOTHING");
        }
    }
    void TearDown() override
    {
        // A test may end without calling Modul, which leaves the pointer null. Otherwise the view
        // is detached here, before the module is released and the list is destroyed with the
        // fixture.
        if (DBNBankCont)
            DBNBankCont->NBankCont->SetCurrentView(nullptr);
        while (DBNBankCont)
            TQlvDBModule::ReleaseModule(DBNBankCont);
        delete g_AnLuna;
        g_AnLuna = nullptr;
        // Both hooks capture this fixture, so they must be cleared before it is destroyed or a
        // later message would call into a dead object.
        qlvdata::Hooks().ShowMessage = nullptr;
        QlvDBTablesHooks().Confirm = nullptr;
        QLVDB_UserCode = oldUser_;
        DataFixture::TearDown();
    }

    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }

    // Allocates on each call, which the release loop in TearDown balances. The list and its link
    // to the table are made once, so later calls keep the same view.
    TDBNBankCont *Modul()
    {
        TQlvDBModule::AllocModule(DBNBankCont, BankContClass, conn);
        if (!list)
        {
            list = std::make_unique<BrowseList>(conn, "SELECT codbankcont FROM nbankcont ORDER BY codbankcont",
                                                "PKG_CONTURIBANCI");
            DBNBankCont->NBankCont->SetConnection(conn);
            DBNBankCont->NBankCont->SetCurrentView(list.get());
        }
        return DBNBankCont;
    }
    // A new account typed as the card does it; the configuration goes on its first monthly record.
    void Nou(int64_t banca, int64_t localitate, const String &nrcont, int64_t moneda = 0, int64_t config = 104)
    {
        TQlvDBMasterTable *t = Modul()->NBankCont;
        if (!t->Active())
            t->Open();
        t->NetAppend();
        t->FieldByName("CODBANK")->SetAsLargeInt(banca);
        t->FieldByName("CODLOCALITATE")->SetAsLargeInt(localitate);
        t->FieldByName("NRCONT")->SetAsString(nrcont);
        t->FieldByName("DEN_CONT")->SetAsString("Cont " + nrcont);
        t->FieldByName("CODMONEDA")->SetAsLargeInt(moneda);
        TQlvDBDetailTable *d = DBNBankCont->NBankCont1;
        // A config of 0 leaves the monthly record without a configuration, which is how the
        // refusal for a missing one is provoked. Otherwise the record that already exists after
        // NetAppend is edited, with no new one appended.
        if (config)
        {
            d->First();
            d->Edit();
            d->FieldByName("CODIOBANCA")->SetAsLargeInt(config);
            d->Post();
        }
    }
    // Gives -1 when no such account was saved, because max over no rows is NULL. Zero would be
    // ambiguous, as the lookups offer an account with code 0.
    int64_t Salvat(const String &nrcont)
    {
        return Val("SELECT COALESCE(max(codbankcont), -1) FROM nbankcont WHERE nrcont = '" + nrcont + "'").toLongLong();
    }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<BrowseList> list;
    std::vector<String> shown, titles, asked;
    char answer = 'N';

private:
    int64_t oldUser_ = 0;
};
} // namespace

TEST_F(BankCont, SaveRefusalsInTheirOrder)
{
    // The cases are ordered so that each one passes the checks before it: the first lacks
    // everything yet reports only the bank, the second has a bank but no locality. Bank 1 is a
    // cash desk and is asked for a name, bank 5 for an account number; a single space counts as
    // empty.
    struct Caz
    {
        int64_t banca, localitate;
        String nrcont, mesaj;
    } cazuri[] = {
        {0, 0, "", "Selecteaza Casa / Banca !"},
        {5, 0, "", "Selecteaza localitate !"},
        {1, 1, " ", "Introdu Nume Casa !"},
        {5, 1, "", "Introdu Numar Cont  !"},
    };
    for (const Caz &c : cazuri)
    {
        shown.clear();
        Nou(c.banca, c.localitate, c.nrcont);
        EXPECT_ANY_THROW(DBNBankCont->NBankCont->NetPost()) << c.mesaj.toStdString();
        // Exactly one message proves that the save stops at the first failed check.
        ASSERT_EQ(shown.size(), 1u) << c.mesaj.toStdString();
        EXPECT_EQ(shown[0], c.mesaj);
        DBNBankCont->NBankCont->NetCancel();
    }

    // without a configuration on the month's record
    shown.clear();
    Nou(5, 1, "RO01FARA", 0, 0);
    EXPECT_ANY_THROW(DBNBankCont->NBankCont->NetPost());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Nu ai selectat caracterizare contabila pentru inregistrarea lunii curente !");
    DBNBankCont->NBankCont->NetCancel();

    // a split-VAT account in a firm that does not apply it
    shown.clear();
    titles.clear();
    g_SplitTVAFirma = false;
    Nou(5, 1, "RO01SPLIT");
    DBNBankCont->NBankCont->FieldByName("CONTTVA")->SetAsInteger(1);
    EXPECT_ANY_THROW(DBNBankCont->NBankCont->NetPost());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "``Nu poti seta un cont pentru split TVA daca firma nu aplica SPLIT TVA. ");
    EXPECT_EQ(titles[0], "Eroare");
    DBNBankCont->NBankCont->NetCancel();
    EXPECT_EQ(Salvat("RO01SPLIT"), -1);

    shown.clear();
    Nou(5, 1, "RO01BUN");
    DBNBankCont->NBankCont->NetPost();
    EXPECT_TRUE(shown.empty());
    const int64_t cod = Salvat("RO01BUN");
    ASSERT_GT(cod, 0);
    // Nou supplies configuration 104 but no period; 2024/1 is the firm's first month, not the
    // working month 2024/3.
    EXPECT_EQ(Val("SELECT codiobanca || '/' || anstart || '/' || lunastart FROM nbankcont1 WHERE codbankcont = " +
                  IntToStr(cod)),
              "104/2024/1")
        << "the first description starts with the firm";
    // The subunit was not typed by Nou; the value 2 matches the one set on the connection in
    // SetUp.
    EXPECT_EQ(Val("SELECT subunitatea || '/' || codmoneda || '/' || credit FROM nbankcont WHERE codbankcont = " +
                  IntToStr(cod)),
              "2/0/0");
}

TEST_F(BankCont, DefaultConfigurationFollowsKindAndCurrencyAndItsExistence)
{
    TDBNBankCont *m = Modul();
    m->NBankCont->Open();
    // The record is never saved; it only provides the bank and currency that IoBankCodImplicit
    // reads.
    m->NBankCont->NetAppend();
    struct Caz
    {
        int64_t banca, moneda;
        int32_t cod;
    } cazuri[] = {{1, 0, 101}, {1, 2, 103}, {5, 0, 104}, {5, 2, 105}};
    for (const Caz &c : cazuri)
    {
        m->NBankCont->FieldByName("CODBANK")->SetAsLargeInt(c.banca);
        m->NBankCont->FieldByName("CODMONEDA")->SetAsLargeInt(c.moneda);
        EXPECT_EQ(m->IoBankCodImplicit(), c.cod) << c.banca << "/" << c.moneda;
    }
    // 101 starts only after the working month
    Exec("UPDATE iobank1 SET lunastart = 6 WHERE codiobank = 101");
    m->NBankCont->FieldByName("CODBANK")->SetAsLargeInt(1);
    m->NBankCont->FieldByName("CODMONEDA")->SetAsLargeInt(0);
    // With its start moved to June 2024, configuration 101 is not in force in March, so the result
    // is 0 and not a code that the account could not use.
    EXPECT_EQ(m->IoBankCodImplicit(), 0);
    EXPECT_TRUE(TDBNBankCont::GetRecordIoBank(0, 2024, 3)) << "no configuration is always in force";
    m->NBankCont->NetCancel();
}

TEST_F(BankCont, OpeningBalanceAtAnotherRegularisationRateAsksBeforeRecomputing)
{
    // the regularisation of December 2023 (the month before the first) on another account, at 5
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea) VALUES (900, 'ALT', 5, 2, 2)");
    Exec("INSERT INTO reg (codreg, tipreg, an, luna, codmoneda, curs) VALUES (1, 45, 2023, 12, 2, 5)");
    Exec("INSERT INTO regtrezor1 (codregtrezor1, codreg, codbankcont) VALUES (1, 1, 900)");
    TDBNBankCont *m = Modul();
    m->Initializari = true;
    // Prepares an unsaved account with an opening balance of 100 in currency at 4.9, that is 490
    // in lei. The configuration follows the currency: 105 for a foreign one, 104 for code 0.
    auto cuSold = [&](const String &nrcont, int64_t moneda)
    {
        Nou(5, 1, nrcont, moneda, moneda ? 105 : 104);
        TQlvDBDetailTable *s = m->NBankSoldLuna;
        s->Append();
        // The new balance row fills in its own period, the month before the firm's first one:
        // January 2024 gives December 2023, which is also the month of the regularisation inserted
        // above.
        EXPECT_EQ(s->FieldByName("AN")->AsInteger(), 2023);
        EXPECT_EQ(s->FieldByName("LUNA")->AsInteger(), 12);
        s->FieldByName("SOLDVALUTA")->SetAsFloat(100);
        s->FieldByName("SOLDLEI")->SetAsFloat(490);
        s->FieldByName("CURS")->SetAsFloat(4.9);
        s->FieldByName("REGULARIZARE")->SetAsInteger(1);
        s->Post();
    };

    answer = 'N';
    cuSold("RO02EUR", 2);
    // Answering N aborts the whole save, so the account is not written either, as the -1 below
    // confirms.
    EXPECT_ANY_THROW(m->NBankCont->NetPost());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_TRUE(asked[0].startsWith("Exista deja o regularizare in aceasta luna pentru moneda EUR la cursul de 5 ,"))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].endsWith("Doresti sa recalculez soldul in lei la cursul de 5?"));
    m->NBankCont->NetCancel();
    EXPECT_EQ(Salvat("RO02EUR"), -1);

    asked.clear();
    answer = 'Y';
    cuSold("RO02EUR", 2);
    m->NBankCont->NetPost();
    EXPECT_EQ(asked.size(), 1u);
    // The 100 in currency is recomputed at the existing rate, 100 x 5 = 500, replacing the typed
    // 490, while curs keeps 4.9.
    EXPECT_EQ(Val("SELECT soldlei || '/' || curs FROM nbanksoldluna WHERE codbankcont = " +
                  IntToStr(Salvat("RO02EUR"))),
              "500.00/4.900000")
        << "the balance follows the existing rate, the rate stays as typed";

    asked.clear();
    cuSold("RO02RON", 0);
    m->NBankCont->NetPost();
    EXPECT_TRUE(asked.empty()) << "an account in national currency is not checked";
}

TEST_F(BankCont, UsedAccountIsNotDeletedAndKeepsItsBalances)
{
    Nou(5, 1, "RO03DEL");
    DBNBankCont->NBankCont->NetPost();
    const String cod = IntToStr(Salvat("RO03DEL"));
    Exec("INSERT INTO soldbankluna (codbankcont, an, luna, soldlei, soldvaluta) VALUES (" + cod + ", 2024, 3, 10, 0)");
    // This treasury document is what blocks the delete; the monthly balance inserted before it
    // does not, since the later delete succeeds with that balance still present.
    Exec("INSERT INTO trezor (codtrezor, tipdoc, codbanca) VALUES (99001, 29, " + cod + ")");
    list->Reload();
    ASSERT_TRUE(list->Go(cod.toLongLong()));
    TQlvDBMasterTable *t = DBNBankCont->NBankCont;
    t->NetRefresh();
    shown.clear();
    EXPECT_ANY_THROW(t->NetDelete());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], "Inregistrarea curenta nu poate fi stearsa  ! ##Exista documente in trezorerie !##");
    EXPECT_EQ(Val("SELECT count(*) FROM nbankcont WHERE codbankcont = " + cod), "1");
    EXPECT_EQ(Val("SELECT count(*) FROM soldbankluna WHERE codbankcont = " + cod), "1")
        << "a refused delete leaves the balances alone";

    // each kind of use counts
    Exec("DELETE FROM trezor WHERE codtrezor = 99001");
    // The uses are tried one at a time and removed after the check, so a result of 1 can come only
    // from the use just inserted.
    for (const String &use : {"INSERT INTO moduriplati (codmodplata, codbankcont) VALUES (1, " + cod + ")",
                              "INSERT INTO obligpif (codobligpif, codpart, semnificatie) VALUES (99002, " + cod +
                                  ", 801)"})
    {
        Exec(use);
        EXPECT_EQ(DBNBankCont->CanDeleteCont(cod.toLongLong()), 1) << use.toStdString();
        Exec("DELETE FROM moduriplati");
        Exec("DELETE FROM obligpif WHERE codobligpif = 99002");
    }

    shown.clear();
    // The table is still on the account loaded before the refusal. With every use removed, the
    // same call now succeeds and takes the monthly balances with it.
    t->NetDelete();
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(Val("SELECT count(*) FROM nbankcont WHERE codbankcont = " + cod), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM soldbankluna WHERE codbankcont = " + cod), "0");
}

TEST_F(BankCont, CurrentBankLookupOffersAccountZeroAndHidesClosedAccounts)
{
    // Account 801 is open, 802 was closed on 10 February 2024, and 803 belongs to another bank and
    // must stay out of the results for bank 5.
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea, datainkis) VALUES "
         "(801, 'DESCHIS', 5, 0, 2, NULL), (802, 'INCHIS', 5, 0, 2, DATE '2024-02-10'), "
         "(803, 'ALTABANCA', 1, 0, 2, NULL)");
    Exec("SELECT pkg_conturibanci_setbancacurenta(5)");
    TDBNBankCont *m = Modul();
    auto coduri = [&](TQlvDBDataViewInfo *v)
    {
        // The SQL is rebuilt on each call, so a changed reference date takes effect. Codes go into
        // a set, which makes the comparison independent of row order but also hides duplicate
        // rows.
        m->Make_Sql_View_Documente(v);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(v->SQL()->Text());
        q.Open();
        std::set<int64_t> r;
        for (q.First(); !q.Eof(); q.Next())
            r.insert(q.FieldByName("CODBANKCONT")->AsLargeInt());
        return r;
    };
    EXPECT_EQ(coduri(m->ViewMicConturiBanka), (std::set<int64_t>{0, 801, 802}));
    m->DataReferinta = EncodeDate(2024, 3, 1);
    // The reference date of 1 March falls after the closing of 802, so this view drops it, while
    // the view checked above still listed it.
    EXPECT_EQ(coduri(m->ViewMicConturiBankaTrez), (std::set<int64_t>{0, 801}));
    Exec("SELECT pkg_conturibanci_setbancacurenta(77)");
    EXPECT_EQ(coduri(m->ViewMicConturiBanka), (std::set<int64_t>{0})) << "account 0 whatever the bank";
    // the user's dedicated accounts
    Exec("INSERT INTO tmp_conturidedicate (codbankcont) VALUES (801)");
    // This view follows the dedicated accounts: 801 appears although the current bank is now 77,
    // and account 0 is absent.
    const std::set<int64_t> bancare = coduri(m->ViewMicConturiBancare);
    EXPECT_EQ(bancare, (std::set<int64_t>{801}));
}

TEST_F(BankCont, EveryAccountViewRunsAndTheBalancesAreThoseOfTheWorkingMonth)
{
    Exec("INSERT INTO nbankcont (codbankcont, nrcont, codbank, codmoneda, subunitatea, codlocalitate) VALUES "
         "(811, 'B1', 5, 0, 2, 1), (812, 'CASA', 1, 0, 2, 1)");
    Exec("INSERT INTO soldbankluna (codbankcont, an, luna, soldlei, soldvaluta) VALUES (811, 2024, 3, 7, 0), "
         "(811, 2024, 2, 99, 0)");
    TDBNBankCont *m = Modul();
    m->DataRefCredit = EncodeDate(2024, 3, 31);
    for (TQlvDBDataViewInfo *v : {m->ViewMare, m->ViewMicConturiBankaAll, m->ViewMicConturiVirament,
                                  m->ViewMicConturiBancare, m->ViewMicTranse, m->ViewMicSolduriBanci})
    {
        m->Make_Sql_View_Documente(v);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText(v->SQL()->Text());
        // Opening the query makes the server parse and run the generated SQL, so a wrong column or
        // join in one of the views fails here under that view's name.
        EXPECT_NO_THROW(q.Open()) << v->Name().toStdString();
        if (v == m->ViewMicSolduriBanci)
        {
            ASSERT_TRUE(q.Locate("CODBANKCONT", Variant(811LL)));
            // Account 811 has 7 in March and 99 in February. A result of 99 would mean the wrong
            // month.
            EXPECT_EQ(q.FieldByName("SOLDLEI")->AsFloat(), 7);
        }
        if (v == m->ViewMicTranse)
        {
            EXPECT_EQ(q.RecordCount(), 1) << "only the no-tranche row";
        }
    }
}

TEST_F(BankCont, AddressesAndContactPersonsGoWithTheAccount)
{
    Nou(5, 1, "RO04ADR");
    TQlvDBDetailTable *a = DBNBankCont->DBDAgenda, *p = DBNBankCont->DBDPersContact;
    for (const char *strada : {"Str. Unu", "Str. Doi"})
    {
        a->Append();
        a->FieldByName("CODLOCALIT")->SetAsInteger(1);
        a->FieldByName("STRADA")->SetAsString(strada);
        a->Post();
    }
    p->Append();
    p->FieldByName("NUME")->SetAsString("POP");
    p->FieldByName("FUNCTIE")->SetAsString("Casier");
    p->Post();
    // The addresses and the contact person are held in the detail tables until this save, which
    // writes them together with the account and gives them its code.
    DBNBankCont->NBankCont->NetPost();
    const String cod = IntToStr(Salvat("RO04ADR"));
    EXPECT_EQ(Val("SELECT string_agg(strada, ',' ORDER BY strada) FROM nagenda WHERE codbankcont = " + cod),
              "Str. Doi,Str. Unu");
    EXPECT_EQ(Val("SELECT nume || '/' || functie FROM nperscontact WHERE codbankcont = " + cod), "POP/Casier");
    EXPECT_EQ(Val("SELECT count(*) FROM nagenda WHERE codsubunit = 2 AND codpart IS NULL"), "1")
        << "the subunit's own address is not the account's";

    // loaded again, one address dropped
    list->Reload();
    ASSERT_TRUE(list->Go(cod.toLongLong()));
    TQlvDBMasterTable *t = DBNBankCont->NBankCont;
    t->NetRefresh();
    // Refreshing the account also reloads its details. The count is asserted because the code
    // below deletes the first address row.
    ASSERT_EQ(a->RecordCount(), 2);
    EXPECT_EQ(p->RecordCount(), 1);
    // The account must be in edit mode before its details change; the deleted address leaves
    // nagenda through the save that follows.
    t->NetEdit();
    a->First();
    a->Delete();
    t->NetPost();
    EXPECT_EQ(Val("SELECT count(*) FROM nagenda WHERE codbankcont = " + cod), "1");

    list->Reload();
    ASSERT_TRUE(list->Go(cod.toLongLong()));
    t->NetRefresh();
    // Deleting the account must also remove the remaining address and the contact person, which
    // the two counts below check by its code.
    t->NetDelete();
    EXPECT_EQ(Val("SELECT count(*) FROM nagenda WHERE codbankcont = " + cod), "0");
    EXPECT_EQ(Val("SELECT count(*) FROM nperscontact WHERE codbankcont = " + cod), "0");
}
