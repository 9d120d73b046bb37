// Number books against the sandbox: books added and edited through their working tables the way the edit
// form does it, the free intervals kept in step with the range, the save and delete refusals, the series and
// online checks across books, and the browse and lookup texts.
#include "nomenclatures/NCarneteDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/DataFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "session/ConstGlobals.h"
#include "session/cContCon.h"
#include "tools/QlvTools.h"

#include <memory>
#include <vector>

namespace
{
// Exercises number books from their working tables down to the stored rows and free intervals. The
// fixture opens a session for one user and subunit, allocates the module and makes a browse list
// the current view of the master table. The tests then append or edit books through small helpers,
// post them, and compare the recorded messages and direct queries with what is expected. Used
// numbers are imitated by changing the interval and book rows in SQL, after which the book has to
// be located and refreshed again. The constants, the subunit and the module's template fields are
// shared state that steers the checks.
struct BookList : BrowseList
{
    explicit BookList(TQlvSQLConnection *c)
        : BrowseList(c, "SELECT codcarnet, startnr, endnr, freenr FROM doccarnete ORDER BY codcarnet", "PKG_CARNETEDOC")
    {
    }
};

const TQlvDBModuleClass CarneteClass = &TCarneteDB::Make;

class CarneteDBTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        // The user is set twice, in the program's global above and here in the database session,
        // so both sides work for user 1.
        conn->ExecSQL("SELECT pkg_globals_setuserid(1)");
        Qlv32_MainSQLConnection = conn;
        // Messages are recorded instead of shown, and the answer is always 1, so no test waits for
        // a user.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        Constanta(98901, "DocSerUnica", "0");
        Constanta(98902, "CarnetContrCli", "0");
        // Templates 1 and 2 get the names that the tests later expect in messages and link rows,
        // such as Aviz for 2.
        conn->ExecSQL("INSERT INTO tmp_machete (codmacheta, numeext) VALUES (1, 'Factura'), (2, 'Aviz')");
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        g_AnLuna->SetLucru({2024, 1});
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
        oldSub_ = g_SubunitateDoc;
        // The document subunit and the session subunit are separate values; both start at 2, which
        // is the subunit a new book is expected to carry.
        g_SubunitateDoc = 2;
        SetSubunit(2);
        TQlvDBModule::AllocModule(CarneteDB, CarneteClass, conn);
        list = std::make_unique<BookList>(conn);
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        // The view is detached while the module still exists, because T() reaches the table
        // through the module pointer.
        T()->SetCurrentView(nullptr);
        while (CarneteDB)
            TQlvDBModule::ReleaseModule(CarneteDB);
        // The global is cleared before its holder is destroyed, so it never points at a deleted
        // object.
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        g_SubunitateDoc = oldSub_;
        qlvdata::Hooks().ShowMessage = nullptr;
        QLVDB_UserCode = oldUser_;
        DataFixture::TearDown();
    }
    void Constanta(int cod, const String &simbol, const String &valoare)
    {
        ScrieConstanta(conn, cod, simbol, valoare);
    }
    void SetConstanta(int cod, const String &valoare)
    {
        conn->ExecSQL(QString("UPDATE constval SET valoare = '%1' WHERE codconstluna = %2").arg(valoare).arg(cod));
        // a fresh holder reads the new value (resetting one walks the accounting constants too)
        KConst = nullptr;
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
    }
    // Sets the subunit on the connection object and in the database session. Both must change
    // together, or client code and server functions would work for different subunits. The
    // document subunit g_SubunitateDoc is left as it was.
    void SetSubunit(int64_t s)
    {
        conn->VS.g_Subunitate = s;
        conn->ExecSQL("SELECT pkg_globals_setsubunitate(" + IntToStr(s) + ")");
    }
    static TQlvDBMasterTable *T() { return CarneteDB->CarneteTable; }

    // Input for one book. The machete are the template codes to link; online and inactiv default
    // to 0, so a case names them only when they matter.
    struct Carte
    {
        const char *simbol, *serie;
        int64_t start, end;
        std::vector<int64_t> machete;
        int online = 0, inactiv = 0;
    };
    // A new book the way the edit form adds one; the range is free to change while nothing is used.
    void Completeaza(const Carte &c)
    {
        T()->FieldByName("SIMBOL")->SetAsString(c.simbol);
        T()->FieldByName("SERIE")->SetAsString(c.serie);
        T()->FieldByName("STARTNR")->SetAsLargeInt(c.start);
        T()->FieldByName("ENDNR")->SetAsLargeInt(c.end);
        T()->FieldByName("COMENZIONLINE")->SetAsInteger(c.online);
        T()->FieldByName("INACTIV")->SetAsInteger(c.inactiv);
        // Each template becomes one row in DocLink, with its name filled in beside the code. An
        // empty list leaves the book without added links.
        for (int64_t m : c.machete)
        {
            CarneteDB->DocLink->Append();
            CarneteDB->DocLink->FieldByName("CODMACHETA")->SetAsLargeInt(m);
            CarneteDB->DocLink->FieldByName("DENMACHETA")->SetAsString(DenumireMacheta(m));
            CarneteDB->DocLink->Post();
        }
    }
    // Starts an appended book, opening the table on first use. The two edit flags are computed
    // after the append, since they depend on the record being edited.
    void Nou()
    {
        if (!T()->Active())
            T()->Open();
        T()->NetAppend();
        CarneteDB->CanEditStartNr = CarneteDB->CanModiStartNr();
        CarneteDB->CanEditEndNr = CarneteDB->CanModiEndNr();
    }
    // Posts; false when refused (the book stays in edit).
    bool Salveaza()
    {
        try
        {
            T()->NetPost();
            return true;
        }
        catch (EAbort &)
        {
            // A refusal must leave the record in an edit state, so a test can correct a field and
            // post again, or cancel.
            EXPECT_NE(T()->NetState(), dsNetBrowse);
            return false;
        }
    }
    // Adds a book that is expected to be accepted and returns its code, read from the record after
    // the post. A refusal is reported with the last message, but the helper still returns.
    int64_t Adauga(const Carte &c)
    {
        Nou();
        Completeaza(c);
        EXPECT_TRUE(Salveaza()) << c.simbol << (shown.empty() ? "" : shown.back().toStdString());
        return T()->FieldByName("CODCARNET")->AsLargeInt();
    }
    // Reloads the list, moves to the book and refreshes the master table before editing, so
    // changes made by direct SQL are seen. If the book is not found, the assertion leaves only
    // this helper and the calling test goes on.
    void Editeaza(int64_t cod)
    {
        list->Reload();
        ASSERT_TRUE(list->Go(cod));
        T()->NetRefresh();
        T()->NetEdit();
        CarneteDB->CanEditStartNr = CarneteDB->CanModiStartNr();
        CarneteDB->CanEditEndNr = CarneteDB->CanModiEndNr();
    }
    // Returns the free intervals in ascending order as one text, such as "50-60 80-100". With no
    // interval left the aggregate is null, not a list of zero intervals.
    String Libere(int64_t cod)
    {
        return Scalar(conn, "SELECT string_agg(startnr || '-' || endnr, ' ' ORDER BY startnr) FROM docfree "
                            "WHERE codcarnet = " +
                                IntToStr(cod));
    }
    String Nr(int64_t cod, const char *camp)
    {
        return Scalar(conn, String("SELECT ") + camp + " FROM doccarnete WHERE codcarnet = " + IntToStr(cod));
    }
    String LastShown() const { return shown.empty() ? String() : shown.back(); }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<BookList> list;
    std::vector<String> shown;
    std::unique_ptr<TKConst> k_;

private:
    int64_t oldUser_ = 0, oldSub_ = 0;
};
} // namespace

TEST_F(CarneteDBTest, ANewBookGetsOneFreeIntervalAndItsFreeCountAndMovesItsEndLater)
{
    const int64_t c = Adauga({"FA", "FA", 1, 100, {2}});
    EXPECT_EQ(Libere(c), "1-100");
    EXPECT_EQ(Nr(c, "freenr"), "100");
    EXPECT_EQ(Nr(c, "nrcurent"), "1");
    EXPECT_EQ(Nr(c, "subunitatea"), "2");
    EXPECT_EQ(Nr(c, "inactiv"), "0");

    // numbers 1-10 taken by documents
    conn->ExecSQL("UPDATE docfree SET startnr = 11 WHERE codcarnet = " + IntToStr(c));
    // 100 numbers less the 10 taken leaves 90; the interval and the count are changed together to
    // stay in step.
    conn->ExecSQL("UPDATE doccarnete SET freenr = 90 WHERE codcarnet = " + IntToStr(c));
    Editeaza(c);
    EXPECT_FALSE(CarneteDB->CanEditStartNr);
    EXPECT_TRUE(CarneteDB->CanEditEndNr);
    // Numbers up to 10 are taken, so an end of 5 would fall inside the used part and is refused.
    T()->FieldByName("ENDNR")->SetAsLargeInt(5);
    shown.clear();
    EXPECT_FALSE(Salveaza());
    EXPECT_EQ(LastShown(), "Numarul de sfarsit este prea mic");
    // The same edit goes on after the refusal. Moving the end to 200 stretches the free interval
    // to 11-200, which holds 200 - 11 + 1 = 190 numbers.
    T()->FieldByName("ENDNR")->SetAsLargeInt(200);
    EXPECT_TRUE(Salveaza());
    EXPECT_EQ(Libere(c), "11-200");
    EXPECT_EQ(Nr(c, "freenr"), "190");

    // with every number used, a new end asks for the rebuild of the books but saves
    conn->ExecSQL("DELETE FROM docfree WHERE codcarnet = " + IntToStr(c));
    Editeaza(c);
    EXPECT_TRUE(CarneteDB->NeedRefacereCarnete);
    // Set here by hand together with the new end; the save then shows the rebuild message once and
    // clears NeedRefacereCarnete.
    CarneteDB->EndNrModificat = true;
    T()->FieldByName("ENDNR")->SetAsLargeInt(300);
    shown.clear();
    EXPECT_TRUE(Salveaza());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0],
              "Pentru coerenta numerelor libere din acest carnet se impune lansarea procedurii de REFACERE CARNETE");
    EXPECT_FALSE(CarneteDB->NeedRefacereCarnete);
    // The new end of 300 adds no free numbers by itself: the count stays 0 until a rebuild.
    EXPECT_EQ(Nr(c, "freenr"), "0");
}

TEST_F(CarneteDBTest, AStartPastTheFirstFreeIntervalIsRefused)
{
    const int64_t c = Adauga({"NI", "NIR", 1, 100, {2}});
    conn->ExecSQL("DELETE FROM docfree WHERE codcarnet = " + IntToStr(c));
    conn->ExecSQL("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES (9001, " + IntToStr(c) +
                  ", 50, 60), (9002, " + IntToStr(c) + ", 80, 100)");
    Editeaza(c);
    // Both ends count: 50-60 has 11 numbers and 80-100 has 21, together 32.
    EXPECT_EQ(CarneteDB->CountFreeNr(), 32);
    // 61 is one past the end of the first free interval, 50-60, so it is refused although 80-100
    // would still lie ahead.
    T()->FieldByName("STARTNR")->SetAsLargeInt(61);
    shown.clear();
    EXPECT_FALSE(Salveaza());
    EXPECT_EQ(LastShown(), "Numarul de inceput este prea mare");
    T()->NetCancel();
    EXPECT_EQ(Libere(c), "50-60 80-100");
}

TEST_F(CarneteDBTest, FieldChecksInOrder)
{
    // Each case shows which message wins. In the second, the end 0 is also below the start 1, yet
    // the missing end is reported, so that check comes before the comparison. Equal ends, 7 and 7,
    // are refused too, and a book marked DEDICAT needs a list of users.
    struct Case
    {
        Carte carte;
        int dedicat;
        const char *mesaj;
    } cases[] = {
        {{"A", "S", 0, 10, {}}, 0, "Introdu primul numar din carnet !"},
        {{"A", "S", 1, 0, {}}, 0, "Introdu ultimul numar din carnet !"},
        {{"A", " ", 1, 10, {}}, 0, "Introdu serie carnet !"},
        {{"", "S", 1, 10, {}}, 0, "Introdu simbol carnet !"},
        {{"A", "S", 7, 7, {}}, 0, "Numarul de sfarsit trebuie sa fie mai mare decat cel de start"},
        {{"A", "S", 1, 10, {}}, 1, "Lista de utilizatori  e goala!"},
    };
    for (const Case &c : cases)
    {
        Nou();
        Completeaza(c.carte);
        T()->FieldByName("DEDICAT")->SetAsInteger(c.dedicat);
        shown.clear();
        EXPECT_FALSE(Salveaza()) << c.mesaj;
        EXPECT_EQ(LastShown(), c.mesaj);
        // Drops the refused book, so the next case starts from a fresh append.
        T()->NetCancel();
    }
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM doccarnete WHERE simbol IN ('A', '')"), "0");
}

TEST_F(CarneteDBTest, TheSameSeriesForOneTemplateWarnsOrRefusesByTheConstant)
{
    // The series is stored as abc and later tried as ABC, so the match ignores capitals. Only
    // template 2 is shared with the new book, which is why the message names Aviz and not Factura.
    Adauga({"F1", "abc", 1, 100, {1, 2}});
    Adauga({"F0", "ABC", 1, 100, {2}, 0, 1}); // inactive: never counted
    // The constant picks the outcome: 0 and 2 save silently, 1 saves with one warning, 3 shows the
    // same message and refuses.
    struct Case
    {
        const char *valoare;
        bool salveaza;
        int mesaje;
    } cases[] = {{"0", true, 0}, {"2", true, 0}, {"1", true, 1}, {"3", false, 1}};
    for (const Case &c : cases)
    {
        SetConstanta(98901, c.valoare);
        Nou();
        Completeaza({"F2", "ABC", 1, 50, {2}});
        shown.clear();
        EXPECT_EQ(Salveaza(), c.salveaza) << c.valoare;
        ASSERT_EQ(int(shown.size()), c.mesaje) << c.valoare;
        if (c.mesaje)
        {
            EXPECT_EQ(shown[0], "``Exista deja un carnet activ cu aceasta serie pentru ##Aviz");
        }
        // An accepted book is deleted again, so the next case meets only F1 as an active rival; a
        // refused one is merely cancelled.
        if (c.salveaza)
            conn->ExecSQL("SELECT pkg_carnetedoc_sp_deleterecord(" + T()->FieldByName("CODCARNET")->AsString() + ")");
        else
            T()->NetCancel();
    }
}

TEST_F(CarneteDBTest, OneOnlineBookPerTemplateAndSubunit)
{
    Adauga({"O1", "ON", 1, 100, {2}, 1});
    // An inactive online book is accepted beside the active one, so the check ignores it in that
    // direction as well.
    Adauga({"O0", "OX", 1, 100, {2}, 1, 1}); // inactive
    Nou();
    Completeaza({"O2", "OY", 1, 100, {2}, 1});
    shown.clear();
    EXPECT_FALSE(Salveaza());
    EXPECT_EQ(LastShown(), "``Exista deja un carnet activ pentru aplicatii online pentru ##Aviz");
    T()->NetCancel();
    // another subunit may have its own
    SetSubunit(3);
    // The document subunit moves along with the session, so the new book belongs to subunit 3 and
    // does not compete with O1 in subunit 2.
    g_SubunitateDoc = 3;
    Nou();
    Completeaza({"O3", "OZ", 1, 100, {2}, 1});
    EXPECT_TRUE(Salveaza()) << LastShown().toStdString();
}

TEST_F(CarneteDBTest, ABookWithUsedNumbersIsNotDeleted)
{
    const int64_t plin = Adauga({"D1", "D", 1, 100, {2}});
    const int64_t folosit = Adauga({"D2", "E", 1, 100, {2}});
    // One number of 100 counts as used: the free count of 99 is now below the size of the range,
    // while the other book keeps 100 of 100.
    conn->ExecSQL("UPDATE doccarnete SET freenr = 99 WHERE codcarnet = " + IntToStr(folosit));
    list->Reload();
    ASSERT_TRUE(list->Go(folosit));
    shown.clear();
    // The handler is called directly, so the check is tested without asking for a real delete.
    EXPECT_THROW(CarneteDB->CarneteTableBeforeNetDelete(T()), EAbort);
    EXPECT_EQ(LastShown(), "Nu poti sterge ! ## Au fost folosite numere din acest carnet.");
    ASSERT_TRUE(list->Go(plin));
    EXPECT_NO_THROW(CarneteDB->CarneteTableBeforeNetDelete(T()));
}

TEST_F(CarneteDBTest, ATemplateGivenByTheCallerIsLinkedOnAppend)
{
    conn->ExecSQL("INSERT INTO qlvadmin.maketeproprii (iddocument, caption) VALUES (1005, 'Bon de lucru')");
    // The linked name can come from different places: template 1 gets a longer name than the plain
    // Factura of the fixture, 2 keeps its own, and 1005 takes the caption inserted above.
    struct Case
    {
        int32_t macheta;
        const char *den;
    } cases[] = {{1, "Factura (autofacturare)"}, {2, "Aviz"}, {1005, "Bon de lucru"}};
    for (const Case &c : cases)
    {
        // Must be set before the append, because it is the append that creates the link row.
        CarneteDB->MachetaImplicita = c.macheta;
        Nou();
        ASSERT_EQ(CarneteDB->DocLink->RecordCount(), 1) << c.macheta;
        EXPECT_EQ(CarneteDB->DocLink->FieldByName("CODMACHETA")->AsInteger(), c.macheta);
        EXPECT_EQ(CarneteDB->DocLink->FieldByName("DENMACHETA")->AsString(), c.den);
        T()->NetCancel();
    }
}

TEST_F(CarneteDBTest, BrowseAndLookupTextsFollowTheSubunitAndTemplate)
{
    // The subunit is passed as text and placed unquoted in the statement, so "NULL" becomes a real
    // null. One code serves the book, its symbol and its link row.
    auto carte = [&](int64_t cod, const char *sub, int all, int inactiv, int64_t macheta)
    {
        conn->ExecSQL(QString("INSERT INTO doccarnete (codcarnet, simbol, serie, startnr, endnr, freenr, subunitatea, "
                              "allsubunit, inactiv) VALUES (%1, 'C%1', 'S', 1, 10, 10, %2, %3, %4)")
                          .arg(cod)
                          .arg(sub)
                          .arg(all)
                          .arg(inactiv));
        conn->ExecSQL(QString("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (%1, %1, %2)")
                          .arg(cod)
                          .arg(macheta));
    };
    carte(801, "NULL", 0, 0, 2);
    carte(802, "3", 0, 0, 2);
    carte(803, "2", 1, 0, 2);
    carte(804, "3", 0, 1, 61);
    carte(805, "3", 0, 0, 61);
    auto coduri = [&](TQlvDBDataViewInfo *v)
    {
        // Lets the view rebuild its SQL for the current subunit and template before the text is
        // read. The text is then wrapped as a subquery, and the range 801-899 keeps other books
        // out of the result.
        v->OnCustomizeSqlText(v);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT string_agg(codcarnet::text, ',' ORDER BY codcarnet) FROM (" + v->SQL()->Text() +
                     ") a_PG WHERE codcarnet BETWEEN 801 AND 899");
        q.Open();
        return q.Fields(0)->AsString();
    };
    SetSubunit(1);
    EXPECT_EQ(coduri(CarneteDB->ViewMare), "801,802,803,804,805");
    SetSubunit(3);
    // Subunit 3 loses only 801, which has no subunit. 803 belongs to 2 but is open to all
    // subunits, and the inactive 804 is still listed here.
    EXPECT_EQ(coduri(CarneteDB->ViewMare), "802,803,804,805");

    CarneteDB->MachetaImplicita = 2;
    EXPECT_EQ(coduri(CarneteDB->ViewMic), "801,802,803");
    CarneteDB->SubunitateAnalizata = 3;
    // With an analysed subunit the lookup narrows to that subunit's own books: 801 and even the
    // shared 803 drop out.
    EXPECT_EQ(coduri(CarneteDB->ViewMic), "802");
    CarneteDB->MachetaImplicita = 61;
    // 804 has the same subunit and template as 805 but is inactive, so the lookup leaves it out.
    EXPECT_EQ(coduri(CarneteDB->ViewMic), "805");
}

TEST_F(CarneteDBTest, TheGeneratedDocumentsBookGoesToTheSession)
{
    SetCarnetOnServer(42, "TRANSF");
    SetCarnetOnServer(43, "LIVR");
    // Read after both calls, so this also shows that storing the second book left the first one in
    // place.
    EXPECT_EQ(Scalar(conn, "SELECT current_setting('PKG_CARNETEDOC.CARNETTRANSF')"), "42");
    EXPECT_EQ(Scalar(conn, "SELECT current_setting('PKG_CARNETEDOC.CARNETLIVR')"), "43");
}
