// The monthly accounting configurations against the sandbox: the common pattern over the six kinds (first
// description, save, cache flags, re-posting marks, a new description's copy), the account-choice refusals, each
// kind's save refusals, the VAT rate and the stock method of a month, and the article types' own rules.
#include "nomenclatures/FrmConfigLunaForme.h"
#include "nomenclatures/IOArtDB.h"
#include "nomenclatures/IOBankDB.h"
#include "nomenclatures/IOPartDB.h"
#include "nomenclatures/IOPersDB.h"
#include "nomenclatures/IoFilialDB.h"
#include "nomenclatures/NTvaDB.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "documents/JurnDocs.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/DetailAnLuna.h"

#include "framework/controls/QlvButtons.h"
#include "framework/controls/QlvCheckRadio.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvPanels.h"
#include "framework/data/Permissions.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/grids/QlvDBLookup.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/text/TextModules.h"
#include "framework/text/Texte.h"
#include "framework/utils/QlvMessage.h"
#include "framework/utils/QlvMultiLangDlg.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/testing/Harness.h"
#include "platform/vcl/ComCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <QImage>

#include <functional>
#include <memory>
#include <vector>

// Runs six kinds of monthly configuration through one shared pattern: a master record with
// descriptions that each hold from a start month on, saved together. The table in Feluri tells the
// tests how the kinds differ, and the fixture's helpers open a record, edit the description of the
// working month and save it, turning a refusal into false. Windows that a save opens must be
// expected beforehand through the harness, since the save waits for their answer. The working
// month lives both in the database session and in g_AnLuna, and Luna keeps the two in step. The
// last two tests drive the edit forms over the same tables.
FORMS_TEST_ENVIRONMENT;

namespace
{
using platform::testing::Harness;

// One kind as the tests drive it.
struct Fel
{
    // Also the key of the kind's browse list in the fixture and part of the names given to new
    // records.
    const char *nume;
    std::function<TConfigLunaDB *(TQlvSQLConnection *)> aloca;
    std::function<void()> elibereaza;
    // These names are put into SQL text by the tests: the master table, its key column, the table
    // of monthly descriptions and the column in luna_records_flags.
    const char *master, *cheie, *luna, *flag;
    // Multiplied by 100 it gives the account type written in journal lines, so kind 2 appears
    // there as 200.
    int kind;
    bool laLunaLucru;         // first description in the working month
    // The numbers are field positions in the description dataset, not account codes, and the same
    // number is the slot in a journal line. A changed column order would break them.
    std::vector<int> conturi; // mandatory accounts of the current description
    int copiat, necopiat;     // a column a new description takes over, one it does not
};

// The variable is taken by reference and is one of the global module pointers, so the returned
// function can be called long after this one has ended and still fills the global itself.
template <class T> std::function<TConfigLunaDB *(TQlvSQLConnection *)> Aloca(T *&var)
{
    return [&var](TQlvSQLConnection *c) -> TConfigLunaDB *
    {
        TQlvDBModule::AllocModule(var, &T::Make, c);
        return var;
    };
}
// Releases until the pointer is null, so it copes with several allocations of the same module and
// does nothing when there was none.
template <class T> std::function<void()> Elibereaza(T *&var)
{
    return [&var]
    {
        while (var)
            TQlvDBModule::ReleaseModule(var);
    };
}

const std::vector<Fel> &Feluri()
{
    // Tests pick kinds by position, such as 0 for VAT and 2 for partners, and the form titles
    // further down follow the same order, so new kinds belong at the end.
    static const std::vector<Fel> f = {
        {"TVA", Aloca(DBTva), Elibereaza(DBTva), "ntva", "codtva", "ntva1", "ntva_flg", 2, true, {3, 4, 5}, 8, 10},
        {"IOART", Aloca(DBIOArt), Elibereaza(DBIOArt), "ioart", "codioart", "ioart1", "ioart_flg", 3, false, {2}, 26,
         28},
        {"IOPART", Aloca(DBIOPart), Elibereaza(DBIOPart), "iopart", "codiopart", "iopart1", "iopart_flg", 4, false,
         {2, 3}, 64, 69},
        {"IOPERS", Aloca(DBIOPERS), Elibereaza(DBIOPERS), "iopers", "codiopers", "iopers1", "iopers_flg", 5, false,
         {2}, 16, 18},
        {"IOBANK", Aloca(DBIOBank), Elibereaza(DBIOBank), "iobank", "codiobank", "iobank1", "iobank_flg", 6, true, {2},
         15, 17},
        {"IOFILIAL", Aloca(DBIoFilial), Elibereaza(DBIoFilial), "iofilial", "codiofilial", "iofilial1",
         "iofilial_flg", 7, true, {2}, 7, 12},
    };
    return f;
}

// Holds what the six kinds share: one connection, the constants, the account list, a browse list
// per kind and the record of messages shown. Its helpers are meant to be chained: Nou creates a
// record, Deschide loads it, Curenta puts its description in edit, and Salveaza saves the whole.
class ConfigLuna : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        if (!Ml)
            CreateMainTextModules(Application);
        Quelvar_DeskTopApp = true;
        oldUnattended = MsgDlgUnattended;
        // The tests answer real message windows through the harness, so these have to open. The
        // earlier setting is put back in TearDown.
        MsgDlgUnattended = false;
        conn = NewConnection();
        conn->Open();
        // The user is set twice, once on the client's connection and once in the database session,
        // because both sides keep their own copy.
        conn->VS.g_UserID = 1;
        Exec("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        // The months from January 2023 to December 2024 bound the firm's data. The first one,
        // 202301, is where half of the kinds start their first description.
        g_AnLuna->SetInitial({2023, 1});
        g_AnLuna->SetMaxim({2024, 12});
        g_AnLuna->SkipPropagarePeServer = false;
        Luna(2024, 3);
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &t, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            titles.push_back(t);
            return 1;
        };
        const bool old = Qlv_TestViews;
        // The switch is on just while the constants object is built and then returns to its former
        // value, so the tests themselves run without it.
        Qlv_TestViews = true;
        k = std::make_unique<TKConst>(nullptr, conn);
        Qlv_TestViews = old;
        KConst = k.get();
        // accounts 5801..5806 valid from January 2023; 5807 only from 2025
        Exec("INSERT INTO ncont (codcont, simbol, denumire) VALUES (5801, '401', 'Furnizori'), (5802, '4111', 'Clienti'), "
             "(5803, '4426', 'TVA ded'), (5804, '4427', 'TVA col'), (5805, '4428', 'TVA neex'), (5806, '371', 'Marfuri'), "
             "(5807, '409', 'Viitor')");
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) SELECT codcont, codcont, 2023, 1 FROM ncont "
             "WHERE codcont BETWEEN 5801 AND 5806");
        // This account starts in 2025, so a description that begins in 2023 must refuse it.
        Exec("INSERT INTO ncont1 (codncont1, codcont, anstart, lunastart) VALUES (5807, 5807, 2025, 1)");
        // Two documents in different months, 5891 in March and 5892 in April 2024, are what the
        // journal lines of the tests hang on and what may be marked.
        Exec("INSERT INTO jurnal (coddoc, tipdoc, datadoc, document, subunitatea, an, luna) VALUES "
             "(5891, 9, DATE '2024-03-05', 'D5891', 1, 2024, 3), (5892, 9, DATE '2024-04-05', 'D5892', 1, 2024, 4)");
        // Opened last, when the accounts exist and the working month is set. The modules get a
        // plain pointer to it, so it must outlive them.
        conturi = std::make_unique<TQlvDBSQLTable>(nullptr);
        conturi->SetConnection(conn);
        conturi->SetSQLText("SELECT * FROM v_ncont_ext");
        conturi->Open();
    }
    void TearDown() override
    {
        // The tables belong to the modules and the lists to the fixture. The links are cut first,
        // then the modules are released, and only then does the account list go, as the modules
        // still point to it.
        for (TQlvDBTable *t : tables)
            t->SetCurrentView(nullptr);
        for (const Fel &f : Feluri())
            f.elibereaza();
        conturi.reset();
        if (cuDrepturi)
        {
            CloseDrepturiUser();
            QLVDB_UserCode = 0;
        }
        // The global pointer is cleared before the object it points to is destroyed, so nobody
        // finds a dead one in between.
        KConst = nullptr;
        k.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        MsgDlgUnattended = oldUnattended;
        DataFixture::TearDown();
    }
    void Luna(int an, int luna)
    {
        // The session is told directly here, which is why the flag is raised while the client
        // object takes over the same month.
        Exec(QString("SELECT pkg_globals_setlunalucru(%1, %2, 0)").arg(an).arg(luna));
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({an, luna});
        g_AnLuna->SetCurent({an, luna});
        g_AnLuna->SkipPropagarePeServer = false;
        // SetUp calls this before the account list exists, hence the check. Later calls read the
        // list again under the new month.
        if (conturi)
            conturi->Refresh();
    }
    void Exec(const String &sql) { conn->ExecSQL(sql); }
    String Val(const String &sql) { return Scalar(conn, sql); }

    // The module of a kind over its browse list.
    TConfigLunaDB *Modul(const Fel &f)
    {
        // The module is allocated on each call, also when it is already there, and the release
        // loop in TearDown makes up for that.
        TConfigLunaDB *m = f.aloca(conn);
        auto &l = liste[f.nume];
        // The list and its links to the table are made at the first call for a kind. Later calls
        // find the entry filled and leave the links alone.
        if (!l)
        {
            l = std::make_unique<BrowseList>(conn, String("SELECT ") + f.cheie + " FROM " + f.master + " ORDER BY 1",
                                             m->Kind().Package);
            m->Table->SetConnection(conn);
            m->Table->SetCurrentView(l.get());
            tables.push_back(m->Table);
            m->ConturiView = conturi.get();
        }
        return m;
    }
    void Deschide(const Fel &f, int64_t cod)
    {
        TConfigLunaDB *m = Modul(f);
        // The record may have been saved after the list was last read, so the list is reloaded
        // before the search.
        liste[f.nume]->Reload();
        ASSERT_TRUE(liste[f.nume]->Go(cod));
        m->Table->NetRefresh();
    }
    bool Salveaza(TConfigLunaDB *m)
    {
        // Only the silent abort of a refused save becomes false. Another exception, such as an SQL
        // error, passes through and fails the test.
        try
        {
            m->Table->NetPost();
            return true;
        }
        catch (EAbort &)
        {
            // A refused save must leave the record open, so the user loses nothing. This is
            // checked on each refusal in all the tests that save through here.
            EXPECT_NE(m->Table->NetState(), dsNetBrowse);
            return false;
        }
    }
    // The current description in edit.
    TDataSet *Curenta(TConfigLunaDB *m)
    {
        // The description is the one in force in the working month, not necessarily the newest.
        // The caller has to post it before the master can be saved with it.
        m->DetailObj->GoToCurrentMonthlyRecord();
        m->Luna->Edit();
        return m->Luna;
    }
    // A new configuration of the kind, named and with its mandatory accounts (and the VAT percentage).
    int64_t Nou(const Fel &f, int64_t cont, bool salveaza = true)
    {
        TConfigLunaDB *m = Modul(f);
        if (!m->Table->Active())
            m->Table->Open();
        m->Table->NetAppend();
        // Field 1 is the name in all six kinds, so one line serves them all.
        m->Table->Fields(1)->SetAsString(String("Tip ") + f.nume);
        TDataSet *d = Curenta(m);
        for (int c : f.conturi)
            d->Fields(c)->SetAsLargeInt(cont);
        // A VAT type also needs its percentage, otherwise the save would be refused for a reason
        // the test is not after.
        if (f.kind == 2)
            d->Fields(2)->SetAsFloat(19);
        d->Post();
        // The record is then left in insert with its description posted, for a test that wants to
        // spoil it first. The caller has to cancel it or save it.
        if (!salveaza)
            return 0;
        EXPECT_TRUE(Salveaza(m)) << f.nume << ": " << (shown.empty() ? std::string() : shown.back().toStdString());
        return m->Table->LastRecId();
    }
    // A journal line whose debit side took slot ICont of configuration Cod of the kind.
    void Linie(int64_t doc, int luna, int tipcont, int64_t cod, int icont)
    {
        // The numbered marks may repeat: the document code is also part of the document's name,
        // and the month goes into both the date and its own column. Linie(5891, 3, 200, t, 2) is a
        // March line of a VAT type, slot 2.
        Exec(QString("INSERT INTO jurnal1 (coddoc, tipdoc, datadoc, document, subunitatea, an, luna, tipcontd, coddescrd, "
                     "icontd) VALUES (%1, 9, DATE '2024-%2-05', 'D%1', 1, 2024, %2, %3, %4, %5)")
                 .arg(doc).arg(luna).arg(tipcont).arg(cod).arg(icont));
    }
    // The codes are sorted and joined, 5891,5892 for instance, and an empty table gives an empty
    // text instead of null, so tests can compare with a plain string.
    String Marcate() { return Val("SELECT COALESCE(string_agg(coddoc::text, ',' ORDER BY coddoc), '') FROM jurnal_dirty"); }
    // The affected-documents window: saves (marks) or declines.
    void Raspunde(bool Salvez, int *deschis = nullptr)
    {
        // Must be called before the save that opens the window. The counter is used later, when
        // the window comes up, so it has to live until then.
        h.ExpectModal(
            [Salvez, deschis, this](TCustomForm &f)
            {
                if (deschis)
                    ++*deschis;
                // The cast to a reference throws if some other window opens, so an unexpected
                // message cannot be taken for the documents window.
                auto &w = dynamic_cast<TFormJurnDocs &>(f);
                h.Click(Salvez ? static_cast<TControl *>(w.BSalvez) : static_cast<TControl *>(w.BCancel));
            });
    }
    // A message window: its text kept, answered with OK.
    void Mesaj(std::vector<String> *into)
    {
        h.ExpectModal(
            [into](TCustomForm &f)
            {
                // A form of another type is closed as well, but leaves no text, so the tests
                // notice it by the number of texts gathered.
                if (auto *m = dynamic_cast<TMessageForm *>(&f))
                    into->push_back(m->CurrentMess);
                f.SetModalResult(mrOk);
            });
    }
    // The administrator's rights, which the views' edit forms ask for.
    void Drepturi()
    {
        QLVDB_UserCode = 1;
        GetDrepturiUser(1);
        // Tells TearDown that rights were loaded and have to be closed again.
        cuDrepturi = true;
    }
    String Ultimul() const { return shown.empty() ? String() : shown.back(); }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<TKConst> k;
    std::unique_ptr<TQlvDBSQLTable> conturi;
    std::map<std::string, std::unique_ptr<BrowseList>> liste;
    // Not owned: these are the modules' own tables, remembered so that TearDown can detach them
    // from the browse lists.
    std::vector<TQlvDBTable *> tables;
    // Filled together by the message hook, so a message and its title share the same index.
    std::vector<String> shown, titles;
    Harness h;
    bool oldUnattended = false;
    bool cuDrepturi = false;
};
} // namespace

TEST_F(ConfigLuna, EveryKindFollowsTheMonthlyPattern)
{
    for (const Fel &f : Feluri())
    {
        SCOPED_TRACE(f.nume);
        // The round before ended in June with another kind, so the working month is set back to
        // March.
        Luna(2024, 3);
        Exec("DELETE FROM luna_records_flags");
        // Two users get both flags set, so that the save can be seen to reset the flags of the
        // other user too, not just those of the current one.
        Exec(QString("INSERT INTO luna_records_flags (userid, %1, %1_conta) VALUES (1, 1, 1), (2, 1, 1)").arg(f.flag));
        // the first description: the firm's first month, or the working month for VAT, bank and subunit types
        TConfigLunaDB *m = Modul(f);
        if (!m->Table->Active())
            m->Table->Open();
        m->Table->NetAppend();
        // Appending the master alone brings one description along; the test does not add it.
        ASSERT_EQ(m->Luna->RecordCount(), 1);
        m->Luna->First();
        // Year and month are joined into one number, so 202403 is March 2024 and a single
        // comparison checks both.
        EXPECT_EQ(m->Luna->FieldByName("AnStart")->AsInteger() * 100 + m->Luna->FieldByName("LunaStart")->AsInteger(),
                  f.laLunaLucru ? 202403 : 202301);
        m->Table->Fields(1)->SetAsString(String("Tip ") + f.nume);
        TDataSet *d = Curenta(m);
        for (int c : f.conturi)
            d->Fields(c)->SetAsLargeInt(5801);
        if (f.kind == 2)
            d->Fields(2)->SetAsFloat(19);
        // The two sample columns get different values now, 7 and 9, so that the June description
        // can show which of them it took over.
        d->Fields(f.copiat)->SetAsInteger(7);
        d->Fields(f.necopiat)->SetAsInteger(9);
        d->Post();
        ASSERT_TRUE(Salveaza(m)) << Ultimul().toStdString();
        const int64_t cod = m->Table->LastRecId();
        ASSERT_GT(cod, 0);
        EXPECT_EQ(Val(QString("SELECT count(*) FROM %1 WHERE %2 = %3").arg(f.luna).arg(f.cheie).arg(cod)), "1");
        // every user's cached copies of the kind are stale
        EXPECT_EQ(Val(QString("SELECT string_agg(%1 || ':' || %1_conta, ',' ORDER BY userid) FROM luna_records_flags")
                          .arg(f.flag)),
                  "0:0,0:0");

        // a changed account marks the documents whose journal took that slot of this configuration
        const int slot = f.conturi.front();
        Linie(5891, 3, f.kind * 100, cod, slot);
        // The second line uses the same configuration but the next slot, whose account does not
        // change. It is there to show that its document is left alone.
        Linie(5892, 4, f.kind * 100, cod, slot + 1);
        Deschide(f, cod);
        m->Table->NetEdit();
        m->DetailObj->CanEditRecord = true;
        Curenta(m)->Fields(slot)->SetAsLargeInt(5806);
        m->Luna->Post();
        int ferestre = 0;
        // The answer is prepared before the save, since the save itself opens the window and
        // waits. Saving in that window writes the marks.
        Raspunde(true, &ferestre);
        ASSERT_TRUE(Salveaza(m)) << Ultimul().toStdString();
        EXPECT_EQ(ferestre, 1);
        EXPECT_EQ(Marcate(), "5891");

        // a new description in June takes over what it may: never-copied columns and inactive accounts stay out
        Exec("DELETE FROM jurnal_dirty");
        // With no journal lines left, the saves in June have no documents to offer and open no
        // window.
        Exec("DELETE FROM jurnal1");
        // The account just placed in the slot is switched off before June, so the new description
        // meets an inactive account when it copies.
        Exec("UPDATE ncont SET inactiv = 1 WHERE codcont = 5806");
        Luna(2024, 6);
        Deschide(f, cod);
        m->Table->NetEdit();
        ASSERT_TRUE(m->DetailObj->AddNewRecord());
        EXPECT_EQ(m->Luna->FieldByName("AnStart")->AsInteger() * 100 + m->Luna->FieldByName("LunaStart")->AsInteger(),
                  202406);
        EXPECT_EQ(m->Luna->Fields(f.copiat)->AsInteger(), 7);
        EXPECT_TRUE(m->Luna->Fields(f.necopiat)->IsNull());
        // The inactive account is dropped, either as null or as 0, since both mean that no account
        // is chosen.
        EXPECT_TRUE(m->Luna->Fields(slot)->IsNull() || m->Luna->Fields(slot)->AsLargeInt() == 0);
        for (int c : f.conturi)
            if (c != slot)
            {
                EXPECT_EQ(m->Luna->Fields(c)->AsLargeInt(), 5801) << c;
            }
        // the empty mandatory account refuses the save until it is given again
        shown.clear();
        // The refused record stays in edit, so the next lines give the slot an active account,
        // 5802, and save the same record again.
        EXPECT_FALSE(Salveaza(m));
        EXPECT_FALSE(shown.empty());
        Curenta(m)->Fields(slot)->SetAsLargeInt(5802);
        m->Luna->Post();
        ASSERT_TRUE(Salveaza(m)) << Ultimul().toStdString();
        // The sum is worked out before the text is joined, so each start month reads like 202406.
        // The list shows that the old description was kept beside the new one.
        EXPECT_EQ(Val(QString("SELECT string_agg(anstart * 100 + lunastart || '', ',' ORDER BY anstart, lunastart) "
                              "FROM %1 WHERE %2 = %3")
                          .arg(f.luna).arg(f.cheie).arg(cod)),
                  f.laLunaLucru ? "202403,202406" : "202301,202406");
        // The kinds share these accounts, so the next round needs 5806 active again.
        Exec("UPDATE ncont SET inactiv = 0 WHERE codcont = 5806");
    }
}

TEST_F(ConfigLuna, TrackedChangesMarkOnlyWhatRoundsAwayFromZeroAndADeclineKeepsTheEdit)
{
    // Plain positions in the table of kinds: 0 is the VAT type, 2 the partner type.
    const Fel &tva = Feluri()[0], &part = Feluri()[2];
    const int64_t t = Nou(tva, 5803);
    Linie(5891, 3, 200, t, 2);
    TConfigLunaDB *m = Modul(tva);
    Deschide(tva, t);
    m->Table->NetEdit();
    m->DetailObj->CanEditRecord = true;
    // From 19 to 19.4 the difference of 0.4 rounds to 0, so no window may open and no answer is
    // prepared. The new value is saved all the same.
    Curenta(m)->Fields(2)->SetAsFloat(19.4);
    m->Luna->Post();
    int ferestre = 0;
    EXPECT_TRUE(Salveaza(m));
    EXPECT_EQ(Marcate(), "");
    // by one point: the window is offered; declined, the save is refused and the record stays in edit
    Deschide(tva, t);
    m->Table->NetEdit();
    m->DetailObj->CanEditRecord = true;
    // The comparison is with the saved 19.4, so the difference is a full point and counts,
    // although the step from 19 did not.
    Curenta(m)->Fields(2)->SetAsFloat(20.4);
    m->Luna->Post();
    Raspunde(false, &ferestre);
    EXPECT_FALSE(Salveaza(m));
    EXPECT_EQ(ferestre, 1);
    EXPECT_EQ(m->Table->NetState(), dsNetEdit);
    EXPECT_EQ(Marcate(), "");
    m->Table->NetCancel();

    // a changed analytic of non-chargeable VAT marks that slot of every VAT type
    const int64_t p = Nou(part, 5801);
    Exec("DELETE FROM jurnal1");
    // The line names VAT configuration 777, which the test never created. It is marked even so,
    // because the change looks at slot 5 of the type and not at one code.
    Linie(5892, 4, 200, 777, 5);
    TConfigLunaDB *mp = Modul(part);
    Deschide(part, p);
    mp->Table->NetEdit();
    mp->DetailObj->CanEditRecord = true;
    Curenta(mp)->Fields(63)->SetAsString("02");
    mp->Luna->Post();
    // the analytic is only told about: this firm has no VAT descriptions to check it against
    std::vector<String> avertizari;
    Mesaj(&avertizari);
    // The answers are queued in the order the windows appear: first the warning about the
    // analytic, then the documents. The counter already stands at 1 from the declined window, so
    // it ends at 2.
    Raspunde(true, &ferestre);
    EXPECT_TRUE(Salveaza(mp));
    EXPECT_EQ(ferestre, 2);
    EXPECT_EQ(Marcate(), "5892");
    EXPECT_EQ(avertizari.size(), 1u);
}

TEST_F(ConfigLuna, TheAccountChosenIntoADescriptionIsRefusedForFourReasons)
{
    TConfigLunaDB *m = Modul(Feluri()[2]);
    Nou(Feluri()[2], 5801, false);
    TMemTable r;
    // A memory table plays the row picked in the account list and carries just the columns given
    // here, so each reason can be set up without touching the accounts.
    for (const char *c : {"CodCont", "Copil", "CopiiActivi", "Echivalat", "AnLunaInactiv"})
        r.FieldDefs().Add(c, ftLargeint);
    r.CreateDataSet();
    // Months are counted as year * 12 + month, so the working month March 2024 is 24291. The
    // refused rows hold 24281, 24289 and 24288, all before it, while the last row's 24297 lies
    // after it and is accepted. 24288 divides evenly by 12 and must still read as Dec 2023, not as
    // a month of 2024.
    const struct
    {
        int64_t cont, copil, copii, echiv, inactiv;
        const char *mesaj, *titlu;
    } cazuri[] = {
        {5807, 0, 0, 0, 0, "Acest cont nu este valabil incepand cu luna 2023_01", ""},
        {5801, 2, 2023 * 12 + 5, 0, 0, "Aceasta alegere nu este permisa ! ## Contul selectat ARE ANALITICE", "Eroare"},
        {5801, 0, 0, 2024 * 12 + 1, 0, "Contul selectat a fost echivalat cu alte conturi", "Eroare"},
        {5801, 0, 0, 0, 2023 * 12 + 12, "Contul selectat a fost setat ca inactiv incepand cu ##Dec 2023", "Eroare"},
        {5801, 2, 2024 * 12 + 9, 0, 2024 * 12 + 9, nullptr, nullptr},
    };
    for (const auto &c : cazuri)
    {
        r.EmptyDataSet();
        r.AppendRecord({Variant(static_cast<long long>(c.cont)), Variant(static_cast<long long>(c.copil)),
                        Variant(static_cast<long long>(c.copii)), Variant(static_cast<long long>(c.echiv)),
                        Variant(static_cast<long long>(c.inactiv))});
        shown.clear();
        titles.clear();
        // Starts as false, so the accepted case proves that the method itself gives the
        // permission.
        bool poate = false;
        m->BeforeChooseCont(&r, poate);
        EXPECT_EQ(poate, c.mesaj == nullptr) << c.cont;
        if (c.mesaj)
        {
            EXPECT_EQ(Ultimul(), c.mesaj);
            EXPECT_EQ(titles.back(), c.titlu);
        }
        else
            EXPECT_TRUE(shown.empty());
    }
    m->Table->NetCancel();
}

TEST_F(ConfigLuna, EachKindRefusesItsSaveInItsOrder)
{
    const auto &F = Feluri();
    // One way to spoil a record that would otherwise be saved, with the messages expected from it
    // in their order. An empty list means that the save must succeed.
    struct Caz
    {
        const Fel &fel;
        std::function<void(TConfigLunaDB *)> strica;
        std::vector<String> mesaje;
    };
    auto nume = [](TConfigLunaDB *m) { m->Table->Fields(1)->SetAsString(" "); };
    // Puts 0 into an account column, which counts as no account, and posts the description so that
    // the master's save meets the gap.
    auto cont = [](int c) { return [c](TConfigLunaDB *m) {
        m->DetailObj->GoToCurrentMonthlyRecord();
        m->Luna->Edit();
        m->Luna->Fields(c)->SetAsLargeInt(0);
        m->Luna->Post(); }; };
    // Breaks the name and an account at once. The messages then show whether the kind stops at the
    // first fault or goes on to report the next.
    auto ambele = [&](int c) { return [c, nume, cont](TConfigLunaDB *m) { nume(m); cont(c)(m); }; };
    // Sets the two guarantee accounts of a partner type, columns 21 and 24, to see when they
    // clash.
    auto garantii = [](int64_t a, int64_t b) { return [a, b](TConfigLunaDB *m) {
        m->DetailObj->GoToCurrentMonthlyRecord();
        m->Luna->Edit();
        m->Luna->Fields(21)->SetAsLargeInt(a);
        m->Luna->Fields(24)->SetAsLargeInt(b);
        m->Luna->Post(); }; };
    // With both faults, VAT, article, bank and subunit types report the name alone, while partner
    // and personnel types report the name and then the account. Two equal guarantee accounts are
    // refused, but two empty ones are not a clash.
    const std::vector<Caz> cazuri = {
        {F[0], ambele(3), {"Introdu denumire"}},
        {F[0], [](TConfigLunaDB *m) {
             m->DetailObj->GoToCurrentMonthlyRecord();
             m->Luna->Edit();
             m->Luna->Fields(2)->Clear();
             m->Luna->Post(); }, {"Introdu procent la descrierea lunara"}},
        {F[0], cont(4), {"Introdu cont pentru TVA colectat"}},
        {F[1], ambele(2), {"Introdu denumire tip contabil"}},
        {F[1], cont(2), {"Introdu cont reprezentativ la descrierea lunara"}},
        {F[2], ambele(2), {"Introdu denumire tip contabil", "Introdu Cont Furnizor la descrierea lunara"}},
        {F[2], cont(3), {"Introdu Cont Client la descrierea lunara"}},
        {F[2], garantii(5806, 5806), {"``Nu poti folosi acelasi cont pentru garantii"}},
        {F[2], garantii(0, 0), {}},
        {F[3], ambele(2), {"Introdu denumire tip contabil", "Introdu cont reprezentativ la descrierea lunara"}},
        {F[4], ambele(2), {"Introdu denumire tip contabil"}},
        {F[4], cont(2), {"Introdu cont reprezentativ la descrierea lunara"}},
        {F[5], ambele(2), {"Introdu denumire descriere"}},
        {F[5], cont(2), {"Introdu cont decontare la descrierea lunara"}},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.fel.nume);
        Nou(c.fel, 5801, false);
        TConfigLunaDB *m = Modul(c.fel);
        c.strica(m);
        // Cleared after the damage is done, so that the list holds what the save itself says and
        // nothing from the preparation.
        shown.clear();
        EXPECT_EQ(Salveaza(m), c.mesaje.empty());
        // The whole list is compared, so a message too many or a changed order fails as well.
        EXPECT_EQ(shown, c.mesaje);
        // A case that was saved is already back in browse and has nothing to cancel; a refused one
        // would otherwise block the next record.
        if (m->Table->NetState() != dsNetBrowse)
            m->Table->NetCancel();
    }

    // a description that starts after the working month is none for it
    for (const Fel &f : F)
    {
        SCOPED_TRACE(f.nume);
        Nou(f, 5801, false);
        TConfigLunaDB *m = Modul(f);
        m->DetailObj->GoToCurrentMonthlyRecord();
        m->DetailObj->CanEditRecord = true; // the start itself is moved
        m->Luna->Edit();
        // The start moves to September 2024 while the working month is March, so the single
        // description is not yet in force and the save finds none for the month.
        m->Luna->FieldByName("AnStart")->SetAsInteger(2024);
        m->Luna->FieldByName("LunaStart")->SetAsInteger(9);
        m->Luna->Post();
        shown.clear();
        EXPECT_FALSE(Salveaza(m));
        EXPECT_EQ(Ultimul(), f.kind == 7 ? "Nu exista nici o descriere valabila pe luna de lucru"
                                         : "Nu exista nici o descriere contabila valabila pe luna in lucru");
        m->Table->NetCancel();
    }
}

TEST_F(ConfigLuna, TheVatRateAndTheStockMethodOfAMonthFollowTheLastDescription)
{
    Exec("INSERT INTO ntva (codtva, denumire, procent) VALUES (5801, 'Standard', 19)");
    // The rate changes at June 2023 and August 2025. No description reaches back before June 2023.
    Exec("INSERT INTO ntva1 (codntva1, codtva, anstart, lunastart, procent) VALUES (5801, 5801, 2023, 6, 19), "
         "(5802, 5801, 2025, 8, 21)");
    Exec("INSERT INTO ioart (codioart, den_ioart) VALUES (5801, 'Marfuri')");
    Exec("INSERT INTO ioart1 (codioart1, codioart, anstart, lunastart, mg) VALUES (5801, 5801, 2024, 1, 1), "
         "(5802, 5801, 2024, 3, 3)");
    // The months lie on and around each start: a description counts from its first month, 2024-3
    // giving method 3 and 2024-2 still 1, and the last one holds without end, as 2030 shows.
    // Before the first description the rate is 0, although the master row itself says 19.
    const struct
    {
        int an, luna;
        double tva;
        int mg;
    } cazuri[] = {{2023, 5, 0, 0}, {2023, 6, 19, 0}, {2024, 1, 19, 1}, {2024, 2, 19, 1},
                  {2024, 3, 19, 3}, {2025, 8, 21, 3}, {2030, 1, 21, 3}};
    for (const auto &c : cazuri)
    {
        EXPECT_DOUBLE_EQ(GetProcTVALuna(5801, c.an, c.luna), c.tva) << c.an << "-" << c.luna;
        EXPECT_EQ(GetMGIOArt(5801, c.an, c.luna), c.mg) << c.an << "-" << c.luna;
    }
    // A type without any description gives 0 as well, with no error.
    EXPECT_DOUBLE_EQ(GetProcTVALuna(5899, 2024, 1), 0);
}

TEST_F(ConfigLuna, ArticleTypesGuardTheStockMethodMarkWholeDescriptionsAndListTemplatesOnce)
{
    const Fel &f = Feluri()[1];
    const int64_t cod = Nou(f, 5806);
    auto *m = static_cast<TDBIOArt *>(Modul(f));
    // One stock row with something left makes the article type count as used, which is what guards
    // its stock method.
    Exec(QString("INSERT INTO nirstoc (codnirstoc, codobiect, codioart, rest) SELECT 5801, min(codobiect), %1, 1 "
                 "FROM nartobj").arg(cod));
    // Loads the saved type anew, changes one column of its current description and posts it,
    // leaving the save and its outcome to the caller.
    auto schimba = [&](int col, int valoare)
    {
        Deschide(f, cod);
        m->Table->NetEdit();
        m->DetailObj->CanEditRecord = true;
        Curenta(m)->Fields(col)->SetAsInteger(valoare);
        m->Luna->Post();
    };
    // The stock row alone does not block a change of method: 3 is accepted, while the later step
    // from 3 to 5 is refused.
    schimba(19, 3);
    EXPECT_TRUE(Salveaza(m)) << Ultimul().toStdString();
    schimba(19, 5);
    shown.clear();
    EXPECT_FALSE(Salveaza(m));
    EXPECT_EQ(Ultimul(), "Exista tranzactii in stoc cu acest tip contabil.# Nu poti schimba metoda de gestiune");
    m->Table->NetCancel();
    // a type already by value keeps being saved when its method does not change
    Exec(QString("UPDATE ioart1 SET mg = 5 WHERE codioart = %1").arg(cod));
    // Column 14 has nothing to do with the method. With method 5 already in the table, the save
    // passes because the guard looks at the change and not at the value.
    schimba(14, 1);
    EXPECT_TRUE(Salveaza(m)) << Ultimul().toStdString();
    Exec(QString("UPDATE ioart1 SET mg = 3 WHERE codioart = %1").arg(cod));

    // the price-difference option marks the type's lines of every slot
    Linie(5891, 3, 300, cod, 7);
    // The two lines use slots 7 and 11 of the same type. A changed account would mark one slot,
    // but this option touches the whole description, so both documents are expected.
    Linie(5892, 4, 300, cod, 11);
    schimba(16, 1);
    int ferestre = 0;
    Raspunde(true, &ferestre);
    EXPECT_TRUE(Salveaza(m)) << Ultimul().toStdString();
    EXPECT_EQ(ferestre, 1);
    EXPECT_EQ(Marcate(), "5891,5892");

    // a template listed twice is refused
    Deschide(f, cod);
    m->Table->NetEdit();
    shown.clear();
    EXPECT_TRUE(m->AdaugaMacheta(7, "Aviz"));
    // The second call returns false and shows the message, while the first entry stays, so the
    // save afterwards writes a single link row.
    EXPECT_FALSE(m->AdaugaMacheta(7, "Aviz"));
    EXPECT_EQ(shown, std::vector<String>{"Ai mai selectat aceasta macheta !!"});
    EXPECT_TRUE(Salveaza(m));
    EXPECT_EQ(Val(QString("SELECT count(*) FROM ioartlink WHERE codioart = %1 AND codmacheta = 7").arg(cod)), "1");
    // the retail side's month codes follow the descriptions
    EXPECT_EQ(Val(QString("SELECT min(alstart) || ':' || max(alstop) FROM ioart1 WHERE codioart = %1").arg(cod)),
              "24277:99999");
}

namespace
{
// A configuration written straight to the tables: code 5850 with one description from January 2024.
void Scrie(TQlvSQLConnection *c, const Fel &f)
{
    // The VAT table names its columns differently and carries a percentage, so it gets its own
    // insert. The other kinds share the pattern den_ plus the table's name.
    if (f.kind == 2)
        c->ExecSQL("INSERT INTO ntva (codtva, denumire, procent) VALUES (5850, 'Configurare TVA', 19)");
    else
        c->ExecSQL(QString("INSERT INTO %1 (%2, den_%1) VALUES (5850, 'Configurare %3')")
                       .arg(f.master)
                       .arg(f.cheie)
                       .arg(f.nume));
    // The key of the monthly table is cod plus the table's name, as in codioart1, so one text fits
    // all kinds. Its start, January 2024, is what the forms show first.
    c->ExecSQL(QString("INSERT INTO %1 (cod%1, %2, anstart, lunastart) VALUES (5850, 5850, 2024, 1)")
                   .arg(f.luna)
                   .arg(f.cheie));
}
} // namespace

TEST_F(ConfigLuna, TheFormsShowTheIntervalsAddAndDeleteDescriptionsAndToggleTheDetails)
{
    InstallConfigLunaForms();
    Drepturi();
    TForm *main = NewForm<TForm>(nullptr);
    main->SetBounds(0, 0, 1000, 800);
    Application->SetMainForm(main);
    // The rows stand in the order of Feluri and are read with the same index.
    const struct
    {
        const char *clasa, *titlu;
    } forme[] = {{"TFrmNTva", "Tipuri de TVA"},
                 {"TFrmIOArt", "Caracterizare contabila articole de stoc"},
                 {"TFrmIOPart", "Caracterizari contabile parteneri"},
                 {"TFrmIoPers", "Configurari contabile personal"},
                 {"TFrmIOBank", "Caracterizare contabila banci"},
                 {"TFrmIoFilial", "Caracterizare contabila subunitati"}};
    for (size_t i = 0; i < Feluri().size(); ++i)
    {
        const Fel &f = Feluri()[i];
        SCOPED_TRACE(f.nume);
        Scrie(conn, f);
        TConfigLunaDB *m = f.aloca(conn);
        // The module is known here by its base type, so its view is looked up by component name.
        auto *vedere = dynamic_cast<TQlvDBDataViewInfo *>(m->FindComponent("ViewMare"));
        ASSERT_NE(vedere, nullptr);
        // Set inside the window's handler. Without it the test would pass if no form opened, since
        // the checks in the handler would not run.
        bool vazut = false;
        std::vector<String> mesaje;
        h.ExpectModal(
            [&](TCustomForm &w)
            {
                vazut = true;
                auto *fc = dynamic_cast<TFrmConfigLuna *>(&w);
                ASSERT_NE(fc, nullptr);
                EXPECT_EQ(w.ClassName(), forme[i].clasa);
                EXPECT_EQ(w.Caption(), forme[i].titlu);
                EXPECT_EQ(fc->LPerioada->Caption(), "Incepand cu Ianuarie 2024...");
                EXPECT_EQ(fc->edDen->Text(), String("Configurare ") + f.nume);
                // F3 anywhere slides the details over the intervals
                h.Key(fc->edDen, 114);
                EXPECT_TRUE(m->DetailObj->Timer()->Enabled());
                // The slide runs on a timer, so time is moved on far enough for it to finish
                // before the buttons are clicked.
                h.Advance(1000);
                // "&+" adds the working month's description, a second one is refused, "&-" deletes it
                h.Click(fc->BAdd);
                // The working month is March 2024 and the written description starts in January,
                // so the new one is the second and becomes the one shown.
                EXPECT_EQ(m->Luna->RecordCount(), 2);
                EXPECT_EQ(fc->LPerioada->Caption(), "Incepand cu Martie 2024...");
                // The answer is prepared just before the click that brings up the refusal, because
                // the click does not return while the message is open.
                Mesaj(&mesaje);
                h.Click(fc->BAdd);
                EXPECT_EQ(m->Luna->RecordCount(), 2);
                h.ExpectModalResult("TMessageForm", mrYes);
                h.Click(fc->BDel);
                EXPECT_EQ(m->Luna->RecordCount(), 1);
                // Adding and deleting left the record in edit; cancelling discards it, so closing
                // the form raises no question about changes.
                if (m->Table->NetState() != dsNetBrowse)
                    m->Table->NetCancel();
                w.SetModalResult(mrOk);
            });
        std::unique_ptr<TDataSet> lista(vedere->GetView(1));
        lista->Open();
        vedere->EditOneRecord(1, nullptr, 0, 5850, true, false, nullptr);
        EXPECT_TRUE(vazut);
        // The view created above ends with this round, so the table is detached while it still
        // exists.
        m->Table->SetCurrentView(nullptr);
        ASSERT_EQ(mesaje.size(), 1u);
        EXPECT_EQ(mesaje[0].toStdString(), "Ai deja o descriere pentru Martie 2024 !\r Nu poti adauga alta !");
    }
    // The application forgets the main form before it is deleted, so it does not keep a pointer to
    // a dead one.
    Application->SetMainForm(nullptr);
    delete main;
}

TEST_F(ConfigLuna, ThePartnerAndArticleFormsAsDrawnTheArticleOptionsAndTheBankFormsTransactionsInProgress)
{
    InstallConfigLunaForms();
    Drepturi();
    TForm *main = NewForm<TForm>(nullptr);
    main->SetBounds(0, 0, 1000, 800);
    Application->SetMainForm(main);
    for (int i : {1, 2, 4})
        Scrie(conn, Feluri()[size_t(i)]);
    // Opens the edit form of record 5850 and hands it to the given checks. Whatever they change is
    // cancelled before the window closes, so the same record can be opened again.
    auto deschide = [&](int i, std::function<void(TCustomForm &)> Answer)
    {
        TConfigLunaDB *m = Feluri()[size_t(i)].aloca(conn);
        auto *vedere = dynamic_cast<TQlvDBDataViewInfo *>(m->FindComponent("ViewMare"));
        bool vazut = false;
        h.ExpectModal(
            [&](TCustomForm &w)
            {
                vazut = true;
                // Lets pending layout and paint work finish first, otherwise the picture would be
                // taken of a half-built form.
                h.ProcessMessages();
                Answer(w);
                if (m->Table->NetState() != dsNetBrowse)
                    m->Table->NetCancel();
                w.SetModalResult(mrOk);
            });
        std::unique_ptr<TDataSet> lista(vedere->GetView(1));
        lista->Open();
        vedere->EditOneRecord(1, nullptr, 0, 5850, false, false, nullptr);
        EXPECT_TRUE(vazut);
        m->Table->SetCurrentView(nullptr);
    };
    // Compares the window as drawn with a stored picture and gives the reason when they differ.
    auto poza = [&](TCustomForm &w, const char *nume)
    {
        String why;
        EXPECT_TRUE(h.MatchGolden(h.Grab(&w), String(TESTS_FIXTURES) + "/" + nume, &why)) << why.toStdString();
    };
    deschide(2,
             [&](TCustomForm &w)
             {
                 auto &f = dynamic_cast<TFrmIOPart &>(w);
                 // The thirty supplier supplements get their captions from their number, as do the
                 // five for clients, so a loop checks names and numbering together.
                 for (int n = 1; n <= 30; ++n)
                     EXPECT_EQ(f.ContPentru("CONTSUPLIMF" + IntToStr(n))->Caption(),
                               "Supliment " + IntToStr(n) + " FURNIZOR");
                 for (int n = 1; n <= 5; ++n)
                     EXPECT_EQ(f.ContPentru("CONTSUPLIMC" + IntToStr(n))->Caption(), "Supliment " + IntToStr(n) + " CLIENT");
                 EXPECT_EQ(f.PcDetalii->ActivePage(), f.TsCreditori);
                 EXPECT_EQ(f.PcCreditori->ActivePage(), f.TsStandard);
                 poza(w, "FrmIOPart.png");
             });
    deschide(1,
             [&](TCustomForm &w)
             {
                 auto &f = dynamic_cast<TFrmIOArt &>(w);
                 EXPECT_EQ(f.PcDetalii->ActivePage(), f.TsConturi);
                 EXPECT_EQ(f.ContPentru("DIVERSE")->Caption(), "Diverse");
                 poza(w, "FrmIOArt.png");
                 // price differences clear and lock the standard price, and open the non-chargeable VAT choice
                 DBIOArt->Table->NetEdit();
                 DBIOArt->DetailObj->CanEditRecord = true;
                 DBIOArt->DetailObj->GoToCurrentMonthlyRecord();
                 DBIOArt->Luna->Edit();
                 // The standard price is set first so that there is something to clear: turning on
                 // column 16 must bring column 22 back to 0 and lock its box.
                 DBIOArt->Luna->Fields(22)->SetAsInteger(1);
                 DBIOArt->Luna->Fields(16)->SetAsInteger(1);
                 EXPECT_EQ(DBIOArt->Luna->Fields(22)->AsInteger(), 0);
                 EXPECT_FALSE(f.cbPUStandard->Enabled());
                 EXPECT_TRUE(f.rgTvaNeex->Enabled());
                 DBIOArt->Luna->Fields(17)->SetAsInteger(1);
                 DBIOArt->Luna->Fields(18)->SetAsString("01");
                 EXPECT_TRUE(f.edTvaNeex->Enabled());
                 // Turning the choice off empties the analytic entered a moment ago and locks its
                 // field, so no leftover value can be saved with it.
                 DBIOArt->Luna->Fields(17)->SetAsInteger(0);
                 EXPECT_TRUE(DBIOArt->Luna->Fields(18)->AsString().isEmpty());
                 EXPECT_FALSE(f.edTvaNeex->Enabled());
                 DBIOArt->Luna->Cancel();
             });
    // the transactions in progress only with "TipTranzInCurs" 2
    for (const char *valoare : {"1", "2"})
    {
        // Deleted from the values up to the constant itself, since each table refers to the next.
        // In the first round there is nothing to delete.
        Exec("DELETE FROM constval WHERE codconstluna = 5850");
        Exec("DELETE FROM constluna WHERE codconstluna = 5850");
        Exec("DELETE FROM const1 WHERE codconst1 = 5850");
        Exec("INSERT INTO const1 (codconst1, codcateg, indexlocal, simbol, denumire, tipvaloare) VALUES (5850, 1, 5850, "
             "'TipTranzInCurs', 'Tranzactii in curs', 0)");
        Exec("INSERT INTO constluna (codconstluna, codconst1, anstart, lunastart, userid) VALUES (5850, 5850, 2020, 1, 0)");
        Exec(String("INSERT INTO constval (valoare, codconstluna) VALUES ('") + valoare + "', 5850)");
        // The constants object may still hold the value of the round before, so it is reset to
        // make the form see the new one.
        k->ResetValues();
        deschide(4,
                 [&](TCustomForm &w)
                 {
                     auto &f = dynamic_cast<TFrmIOBank &>(w);
                     EXPECT_EQ(f.PcDetalii->ActivePage(), f.TsDirecte);
                     // Both values run through the same check: with 1 the page must be hidden and
                     // with 2 it must be there.
                     EXPECT_EQ(f.TsInCurs->TabVisible(), String(valoare) == "2") << valoare;
                     EXPECT_TRUE(f.BJurnal->Visible());
                 });
    }
    Application->SetMainForm(nullptr);
    delete main;
}
