// The receipt module over the sandbox: the numbers of a register held per session and never offered twice, the
// defaults of a new receipt, the module's rules on lines, printed receipts and deletes, and the browse text.
#include "tests/retail/emulation/EmulareFixture.h"

#include "framework/controls/QlvCtrl32Global.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "nomenclatures/FrmPassPers.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

// Drives the receipt module through whole operations, appending, editing, deleting and storing,
// and checks the header, the lines and the tables behind them. Receipt numbers are watched from
// two sessions through the lock table: a number is held while its receipt is open and no longer
// offered once it is stored. Several calls act on the session currently in use, so a test must
// switch with As and Constante before it works for the other one. Stored receipts are inserted
// directly in SQL and opened by Deschide; results that must have been saved are read through
// another connection.
FORMS_TEST_ENVIRONMENT;

namespace
{
// Helpers for opening a stored receipt, reading header fields, the numbers held and the trace
// texts, and for inserting receipts without going through the module.
class Emulare : public EmulareFixture
{
protected:
    // Opens a stored receipt for editing in the module.
    void Deschide(TEmulareDB *m, int64_t Cod)
    {
        // The list behind the module's current view has to be reloaded, since the receipt was
        // inserted in SQL after it may have been read, and then positioned on it. NetRefresh loads
        // that record before NetEdit opens it; an EAbort raised on the way reaches the caller.
        for (auto &l : liste)
            if (m->Emulare->CurrentView() == l.get())
            {
                l->Reload();
                ASSERT_TRUE(l->Go(Cod));
            }
        m->Emulare->NetRefresh();
        m->Emulare->NetEdit();
    }
    String Antet(TEmulareDB *m, int Pozitie) { return m->Emulare->Fields(Pozitie)->AsString(); }
    // The numbers held by all sessions, in ascending order; an empty text when there are none.
    String Blocate() { return Val("SELECT COALESCE(string_agg(nrbon::text, ',' ORDER BY nrbon), '') FROM nrbonlock"); }
    bool Urma(const String &Text)
    {
        for (const String &u : urme)
            if (u == Text)
                return true;
        return false;
    }
    // A stored receipt of register 3 for today with lines of the given indexes.
    int64_t BonStocat(int64_t Cod, int NrBon, int Linii)
    {
        a->ExecSQL("INSERT INTO emulare (codemulare, nrbon, databon, codcasamarcat, tipcasamarcat, listat, preluat) "
                   "VALUES (" +
                   IntToStr(Cod) + ", " + IntToStr(int64_t(NrBon)) + ", current_date, 3, 4, 0, 0)");
        // Line keys are the receipt's key times 100 plus the index, 9700101 for the first line of
        // 97001, so receipts do not collide up to 99 lines.
        for (int i = 1; i <= Linii; ++i)
            a->ExecSQL("INSERT INTO emulare1 (codemulare1, codemulare, codobiect, indexlocal, cant, pret) VALUES (" +
                       IntToStr(Cod * 100 + i) + ", " + IntToStr(Cod) + ", 91011, " + IntToStr(int64_t(i)) +
                       ", 1, 7.5)");
        return Cod;
    }
};

TEST_F(Emulare, RegisterNumbersAreHeldPerSessionAndAStoredOneIsNeverOfferedAgain)
{
    TEmulareDB *ma = Modul(a);
    ma->Emulare->NetAppend();
    EXPECT_EQ(Antet(ma, fEMULARE_NrBon), "1");
    EXPECT_EQ(Antet(ma, fEMULARE_CodCasaMarcat), "3");
    EXPECT_EQ(Antet(ma, fEMULARE_TipCasaMarcat), "4");
    EXPECT_EQ(ma->Emulare->Fields(fEMULARE_DataBon)->AsDateTime(), Date());
    EXPECT_EQ(Antet(ma, fEMULARE_CodPers), "1") << "the user, without an operator of his own";
    // Read right after the append, while the last value of the sequence is still the one this
    // receipt took.
    EXPECT_EQ(Antet(ma, fEMULARE_IDBon), Val("SELECT last_value FROM seq_emulare_bonid"));
    EXPECT_TRUE(Urma("KOptiuni.CodCasaMarcat=3 "));
    EXPECT_TRUE(Urma("TipCasa=4(4)"));
    EXPECT_TRUE(Urma("Subunitate=2(2)"));

    // a second session on the same register and day
    TQlvSQLConnection *b = Sesiune("ana", 2);
    // LockNrBon and UnlockNrBon take no connection: they act for the session in use, so the switch
    // comes before B's first step.
    As(b);
    Constante(b);
    TEmulareDB *mb = Modul(b);
    mb->Emulare->NetAppend();
    // Number 1 is not stored anywhere yet; the lock held by A is enough to make B receive 2.
    EXPECT_EQ(Antet(mb, fEMULARE_NrBon), "2");
    EXPECT_EQ(Blocate(), "1,2");
    EXPECT_ANY_THROW(LockNrBon(3, 1)) << "A's number is not B's to take";

    // A gives its receipt up: its number is free; its next receipt is stored
    As(a);
    Constante(a);
    ma->Emulare->NetCancel();
    EXPECT_EQ(Blocate(), "2");
    ma->Emulare->NetAppend();
    // The freed 1 is not handed out again: B still holds 2, so the next number is 3.
    EXPECT_EQ(Antet(ma, fEMULARE_NrBon), "3");
    // Message boxes raised during the store would wait for an answer; the flag is raised for this
    // step only, so that later ones are not hidden.
    MsgDlgUnattended = true;
    Stocheaza(ma);
    MsgDlgUnattended = false;
    EXPECT_EQ(Val("SELECT nrbon FROM emulare WHERE codcasamarcat = 3 AND databon = current_date", Alta()), "3");

    // B drops its receipt; nobody holds a number, the stored one still counts
    As(b);
    Constante(b);
    mb->Emulare->NetCancel();
    EXPECT_EQ(Blocate(), "3") << "A keeps the number of its stored receipt until it takes another";
    As(a);
    // With A's lock gone nobody holds 3, so the refusal that follows can only come from the stored
    // receipt.
    UnlockNrBon();
    As(b);
    EXPECT_ANY_THROW(LockNrBon(3, 3)) << "a stored number of the day";
    mb->Emulare->NetAppend();
    EXPECT_EQ(Antet(mb, fEMULARE_NrBon), "4");
}

TEST_F(Emulare, ANewReceiptTakesItsRegisterOnlyFromTheSessionsSubunitAndNothingWithoutAnOption)
{
    WriteDefaultValue(g_sUser(), "EMULARE_OPERATOR", "77", "Defaults.Ini");
    struct Sterge
    {
        // Clears the operator when the scope ends, also when the test leaves early, so 77 does not
        // become the default in other tests.
        ~Sterge() { WriteDefaultValue(g_sUser(), "EMULARE_OPERATOR", "", "Defaults.Ini"); }
    } sterge;
    TEmulareDB *m = Modul(a);
    KOptiuni->CodCasaMarcat = 5; // a register of subunit 3
    m->Emulare->NetAppend();
    // A register of another subunit is not taken, and without a register there is no number to
    // hold. The date, the id and the operator are filled in all the same.
    EXPECT_TRUE(m->Emulare->Fields(fEMULARE_CodCasaMarcat)->IsNull());
    EXPECT_TRUE(m->Emulare->Fields(fEMULARE_NrBon)->IsNull());
    EXPECT_EQ(m->Emulare->Fields(fEMULARE_DataBon)->AsDateTime(), Date());
    EXPECT_FALSE(m->Emulare->Fields(fEMULARE_IDBon)->IsNull());
    EXPECT_EQ(Antet(m, fEMULARE_CodPers), "77") << "the operator of the user's defaults";
    EXPECT_EQ(Blocate(), "");
    EXPECT_TRUE(Urma("Subunitate=3(2)"));
    m->Emulare->NetCancel();

    // With -1 not even those are filled: the receipt starts empty.
    KOptiuni->CodCasaMarcat = -1;
    m->Emulare->NetAppend();
    for (int p : {fEMULARE_DataBon, fEMULARE_NrBon, fEMULARE_IDBon, fEMULARE_CodPers, fEMULARE_CodCasaMarcat})
        EXPECT_TRUE(m->Emulare->Fields(p)->IsNull()) << p;
    m->Emulare->NetCancel();

    KOptiuni->CodCasaMarcat = 6; // subunit 2, but of model 10 while the module edits model 4
    m->Emulare->NetAppend();
    EXPECT_TRUE(m->Emulare->Fields(fEMULARE_CodCasaMarcat)->IsNull());
    m->Emulare->NetCancel();
}

TEST_F(Emulare, TheLineLimitRefusesTheLineAfterItAndZeroMeansNone)
{
    struct Caz
    {
        const char *limita;
        int linii, acceptate;
    };
    // The limits 20 and 1 are each passed by one line, so one refusal is due; 0 means no limit and
    // all 25 lines stay.
    for (const Caz &c : {Caz{"20", 21, 20}, Caz{"0", 25, 25}, Caz{"1", 2, 1}})
    {
        // The limit is set before the module of the case is made.
        Seteaza("LiniiEmulare", c.limita);
        TEmulareDB *m = Modul(a);
        m->Emulare->NetAppend();
        mesaje.clear();
        if (c.linii > c.acceptate)
            Mesaje(c.linii - c.acceptate);
        for (int i = 0; i < c.linii; ++i)
        {
            // A refused line raises EAbort; it is swallowed so that the loop goes on and the count
            // shows what was kept.
            try
            {
                m->Emulare1->Append();
                m->Emulare1->Fields(fEMULARE1_CodObiect)->SetAsInteger(91011);
                m->Emulare1->Post();
            }
            catch (const EAbort &)
            {
            }
        }
        EXPECT_EQ(m->Emulare1->RecordCount(), c.acceptate) << c.limita;
        EXPECT_EQ(int(mesaje.size()), c.linii - c.acceptate) << c.limita;
        if (!mesaje.empty())
            EXPECT_EQ(mesaje[0], "Depasire numar maxim de linii admise pe bon");
        // The index of the last line equals the number kept, so a refused line leaves no gap in
        // the numbering.
        EXPECT_EQ(m->Emulare1->Fields(fEMULARE1_IndexLocal)->AsInteger(), c.acceptate) << "a new receipt counts from 1";
        m->Emulare->NetCancel();
    }
}

TEST_F(Emulare, AStoredReceiptsNextLineFollowsItsLargestIndexAndAPrintedOneStaysClosed)
{
    BonStocat(97001, 40, 7);
    TEmulareDB *m = Modul(a);
    Deschide(m, 97001);
    m->Emulare1->Append();
    // The stored lines run from 1 to 7, so the next one continues with 8 instead of starting again
    // from 1.
    EXPECT_EQ(m->Emulare1->Fields(fEMULARE1_IndexLocal)->AsInteger(), 8);
    EXPECT_EQ(m->Emulare1->Fields(fEMULARE1_TipLivrare)->AsInteger(), 1);
    EXPECT_EQ(m->Emulare1->Fields(fEMULARE1_Cadou)->AsInteger(), 0);
    m->Emulare1->Cancel();
    m->Emulare->NetCancel();

    // Marked as printed behind the module's back; Deschide reloads the list, so the module sees
    // the change.
    a->ExecSQL("UPDATE emulare SET listat = 1 WHERE codemulare = 97001");
    struct Caz
    {
        const char *blocat;
        bool deschis;
    };
    for (const Caz &c : {Caz{"1", false}, Caz{"0", true}})
    {
        Seteaza("LockBonListat", c.blocat);
        mesaje.clear();
        if (!c.deschis)
            Mesaje(1);
        bool deschis = true;
        try
        {
            Deschide(m, 97001);
        }
        catch (const EAbort &)
        {
            deschis = false;
        }
        EXPECT_EQ(deschis, c.deschis) << c.blocat;
        // Checks the state as well as the exception: a refused receipt must not be left in edit.
        EXPECT_EQ(m->Emulare->NetState() == dsNetEdit, c.deschis) << c.blocat;
        if (!c.deschis)
            ASSERT_EQ(mesaje, std::vector<String>{"Bon deja listat. Nu mai poate fi modificat"});
        else
            m->Emulare->NetCancel();
    }
}

TEST_F(Emulare, DeletingALineDeletesTheSettlementItPaysAndNoOther)
{
    BonStocat(97002, 41, 0);
    a->ExecSQL("INSERT INTO emulstingeri (codemulstingere, codemulare, codobligpif, valoare) VALUES (9801, 97002, 1, "
               "10), (9802, 97002, 2, 20)");
    // Each line points to its own settlement, 9801 or 9802, so deleting the wrong one or both
    // would show.
    a->ExecSQL("INSERT INTO emulare1 (codemulare1, codemulare, codobiect, indexlocal, cant, pret, valoare, "
               "codemulstingere) VALUES (9700201, 97002, 91021, 1, 1, 10, 10, 9801), (9700202, 97002, 91021, 2, 1, 20, "
               "20, 9802)");
    TEmulareDB *m = Modul(a);
    Deschide(m, 97002);
    ASSERT_EQ(m->EmulStingeri->RecordCount(), 2);
    ASSERT_TRUE(m->Emulare1->Locate("CODEMULSTINGERE", Variant(9801LL)));
    // Only the line is deleted here; the row missing from EmulStingeri below is the module's own
    // work.
    m->Emulare1->Delete();
    ASSERT_EQ(m->EmulStingeri->RecordCount(), 1);
    EXPECT_EQ(m->EmulStingeri->Fields(fEMULSTINGERI_CodEmulstingere)->AsString(), "9802");
    MsgDlgUnattended = true;
    Stocheaza(m);
    MsgDlgUnattended = false;
    // Both tables are read from another connection, to show that the deletion reached the database
    // and the other pair is whole.
    EXPECT_EQ(Val("SELECT string_agg(codemulstingere::text, ',') FROM emulstingeri WHERE codemulare = 97002", Alta()),
              "9802");
    EXPECT_EQ(Val("SELECT string_agg(codemulstingere::text, ',') FROM emulare1 WHERE codemulare = 97002", Alta()),
              "9802");
}

TEST_F(Emulare, WithApprovalOnADeleteNeedsAnApproversOk)
{
    BonStocat(97003, 42, 1);
    a->ExecSQL("UPDATE npers SET accmas = 'x' WHERE codpers = 1");
    const int64_t aprobator = 1;
    TEmulareDB *m = Modul(a);
    struct Caz
    {
        const char *parolat;
        bool aprobat, sters;
    };
    // Both cases use the same receipt, so the refused one comes first and leaves it there for the
    // approved one.
    for (const Caz &c : {Caz{"1", false, false}, Caz{"1", true, true}})
    {
        Seteaza("EmulParolat", c.parolat);
        h.ExpectModal(
            [&](TCustomForm &f)
            {
                auto &p = dynamic_cast<TFrmPassPers &>(f);
                // The approval consists of a person and mrOk; the refusal gives neither.
                p.CodPers = c.aprobat ? aprobator : 0;
                f.SetModalResult(c.aprobat ? mrOk : mrCancel);
            });
        for (auto &l : liste)
            if (m->Emulare->CurrentView() == l.get())
            {
                l->Reload();
                ASSERT_TRUE(l->Go(97003));
            }
        m->Emulare->NetRefresh();
        // The refused delete may end in EAbort; either way the row count read from another
        // connection decides.
        try
        {
            m->Emulare->NetDelete();
        }
        catch (const EAbort &)
        {
        }
        EXPECT_EQ(Val("SELECT count(*) FROM emulare WHERE codemulare = 97003", Alta()), c.sters ? "0" : "1")
            << c.aprobat;
    }
}

TEST_F(Emulare, EachReceiptOpenSideBySideBecomesTheModuleInUse)
{
    TEmulareDB *m1 = Modul(a);
    TEmulareDB *m2 = Modul(a);
    EmulareDB = m1;
    // The module in use becomes the one passed as argument, not the one the method is called on,
    // as the second call shows the other way round.
    m1->SetCurrentModuleVar(m2);
    EXPECT_EQ(EmulareDB, m2);
    m2->SetCurrentModuleVar(m1);
    EXPECT_EQ(EmulareDB, m1);
}

TEST_F(Emulare, TheBrowseTextFiltersBySubunitRegisterAndCastsOnlyOnPostgreSQL)
{
    TEmulareDB *m = Modul(a);
    TQlvDBDataViewInfo *v = m->ViewMare;
    // Rebuilds the text on each call, so that changes of subunit, constant or database made
    // between the checks take effect.
    auto text = [&] {
        v->OnCustomizeSqlText(v);
        return v->SQL()->Text();
    };
    EXPECT_TRUE(text().contains("::varchar AS DISPLAYPRELUAT")) << text().toStdString();
    EXPECT_TRUE(text().contains(" AND C.SUBUNITATEA= 2")) << text().toStdString();
    // Subunits 1 and 0 are filtered through the table of dedicated subunits, whereas 2 above gives
    // a direct comparison.
    a->VS.g_Subunitate = 1;
    EXPECT_TRUE(text().contains("TMP_SUBUNITDEDICATE")) << text().toStdString();
    a->VS.g_Subunitate = 0;
    EXPECT_TRUE(text().contains("TMP_SUBUNITDEDICATE")) << text().toStdString();
    a->VS.g_Subunitate = 2;
    Seteaza("DoarCasaMarcat", "7");
    EXPECT_TRUE(text().contains(" AND C.CODCASEMARCAT = 7")) << text().toStdString();
    // This switch is global, so it goes back to true right after the check; the query run below
    // needs the PostgreSQL text.
    Quelvar_POSTGRES = false;
    EXPECT_FALSE(text().contains("::varchar")) << "the Oracle text has no cast";
    Quelvar_POSTGRES = true;
    // the text runs on the server
    Seteaza("DoarCasaMarcat", "0");
    BonStocat(97004, 43, 1);
    // The placeholders are not SQL and have to go before the server can run the text.
    const String sql = StringReplace(StringReplace(text(), "<WHERE_filter>", "", {rfReplaceAll, rfIgnoreCase}),
                                     "<OWNER>.", "", {rfReplaceAll, rfIgnoreCase});
    // Subunit 2 and no register filter must leave just the receipt stocked above, joined to the
    // name of its register.
    EXPECT_EQ(Val("SELECT string_agg(nrbon::text || ':' || dencasa, ',') FROM (" + sql + ") x"), "43:Casa 3");
}
} // namespace
