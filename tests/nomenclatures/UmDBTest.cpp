// Units of measure against the sandbox: main units with their related units saved through the working tables,
// the name, decimals, SAF-T and coefficient checks, the question about the goods counted in a unit, and the
// unit functions the rest of the suite reads.
#include "nomenclatures/NUmDB.h"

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
#include "tools/SelectLimbaUMSec.h"

#include <memory>
#include <vector>

namespace
{
// Supplies the current view that the tables under test are attached to. The defaults list the main
// units by code; ARelatedUnitEditedAlone passes a query over num1 and PKG_UMSEC instead.
struct UnitList : BrowseList
{
    explicit UnitList(TQlvSQLConnection *c, const String &sql = "SELECT codum FROM num ORDER BY codum",
                      const String &package = "PKG_UM")
        : BrowseList(c, sql, package)
    {
    }
};

const TQlvDBModuleClass UmClass = &TDBUm::Make;

// Runs each test on a fresh DBUm module over one connection, with the dialogs replaced by hooks
// that record into shown and asked. Several globals are pointed at objects owned here, so TearDown
// has to detach them before those objects go.
class UmDBTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        oldUser_ = QLVDB_UserCode;
        QLVDB_UserCode = 1;
        conn = NewConnection();
        conn->Open();
        Qlv32_MainSQLConnection = conn;
        // Collects the messages instead of opening a dialog. The lambda holds this fixture's
        // address, so TearDown has to empty the hook.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &, qlvdata::TMsgDlgKind)
        {
            shown.push_back(m);
            return 1;
        };
        // Reads answer at the moment of the question, so a test can switch between 'Y' and 'N'
        // from one save to the next.
        QlvDBTablesHooks().Confirm = [this](const String &m, const String &, const String &)
        {
            asked.push_back(m);
            return answer;
        };
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        // The flag is set first so that it already holds when the working period is assigned.
        g_AnLuna->SetLucru({2024, 1});
        // k_ owns the object and KConst merely points at it; TearDown clears the pointer before it
        // resets the owner.
        k_ = std::make_unique<TKConst>(nullptr, conn);
        KConst = k_.get();
        // Nou uses SAF-T unit 901 by default and GetInfoUMSaft is checked against its text. A row
        // already present is accepted.
        conn->ExecSQL("INSERT INTO qlvadmin.numsaft (codumsaft, codsaft, denumire) VALUES (901, 'H87', 'Bucata') "
                      "ON CONFLICT DO NOTHING");
        // Has to come before the first T(), which dereferences DBUm.
        TQlvDBModule::AllocModule(DBUm, UmClass, conn);
        list = std::make_unique<UnitList>(conn);
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        // The view is detached while DBUm still exists, because T() reaches the table through it.
        T()->SetCurrentView(nullptr);
        // Releases until DBUm is null, so no module is carried into the next test.
        while (DBUm)
            TQlvDBModule::ReleaseModule(DBUm);
        KConst = nullptr;
        k_.reset();
        delete g_AnLuna;
        g_AnLuna = nullptr;
        QlvDBTablesHooks().Confirm = nullptr;
        qlvdata::Hooks().ShowMessage = nullptr;
        QLVDB_UserCode = oldUser_;
        DataFixture::TearDown();
    }
    static TQlvDBMasterTable *T() { return DBUm->DBMUm; }
    // Opens the table on first use and appends a main unit that is valid apart from what the
    // caller passes. The row stays unsaved, so a test can spoil or add a field before Salveaza. A
    // saft of 0 means that no SAF-T unit is selected.
    void Nou(const String &den, const String &tip, int saft = 901)
    {
        if (!T()->Active())
            T()->Open();
        T()->NetAppend();
        T()->FieldByName("DEN_UM")->SetAsString(den);
        T()->FieldByName("TIP")->SetAsString(tip);
        T()->FieldByName("ZECIMALE")->SetAsInteger(2);
        T()->FieldByName("CODUMSAFT")->SetAsInteger(saft);
        T()->FieldByName("PARITATEUMSAFT")->SetAsFloat(1);
    }
    // Adds a related unit under the main unit being edited. Post ends the edit of the detail row
    // alone; its checks are expected later, from Salveaza. The parity goes into RAPORT, so "bax
    // 12" carries 12.
    void Secundara(const String &den, double paritate, int saft, double paritateSaft)
    {
        TQlvDBDetailTable *d = DBUm->DBDUM1;
        d->Append();
        d->FieldByName("DEN_UM1")->SetAsString(den);
        d->FieldByName("ZECIMALE")->SetAsInteger(0);
        d->FieldByName("RAPORT")->SetAsFloat(paritate);
        d->FieldByName("CODUMSAFT")->SetAsInteger(saft);
        d->FieldByName("PARITATEUMSAFT")->SetAsFloat(paritateSaft);
        d->Post();
    }
    // Turns the EAbort of a refused save into false; other exceptions pass through to the test. A
    // refusal must leave the table in an editing state, so the caller either corrects the row and
    // saves again or calls NetCancel.
    bool Salveaza()
    {
        try
        {
            T()->NetPost();
            return true;
        }
        catch (EAbort &)
        {
            EXPECT_NE(T()->NetState(), dsNetBrowse);
            return false;
        }
    }
    int64_t Cod() const { return T()->FieldByName("CODUM")->AsLargeInt(); }
    // Reloads the list first, since the unit may have been saved after the list was read. The kind
    // and coefficient are stored as the old values before NetEdit, for a later save to compare
    // with. A failed ASSERT_TRUE leaves this helper and not the calling test.
    void Editeaza(int64_t cod)
    {
        list->Reload();
        ASSERT_TRUE(list->Go(cod));
        T()->NetRefresh();
        DBUm->SetOldTipUm(T()->FieldByName("TIPUM")->AsInteger());
        DBUm->OldCoef = T()->FieldByName("COEF")->AsFloat();
        T()->NetEdit();
    }
    // Messages pile up in shown, so tests clear it before a save whose message they check.
    String LastShown() const { return shown.empty() ? String() : shown.back(); }

    TQlvSQLConnection *conn = nullptr;
    std::unique_ptr<UnitList> list;
    std::vector<String> shown, asked;
    char answer = 'Y';

private:
    std::unique_ptr<TKConst> k_;
    int64_t oldUser_ = 0;
};
} // namespace

TEST_F(UmDBTest, ANameIsUniquePerTypeWhateverTheCase)
{
    const char *const dublura =
        "Exista deja in baza de date o unitate de masura principala cu aceeasi denumire si acelasi tip";
    // A null mesaj marks a row that must be saved. The order matters: cutie/A and cutie/B are
    // stored first, then CUTIE/a collides despite the case, and Cutie with an empty type is
    // refused as a duplicate as well. A name of one space counts as missing.
    struct Case
    {
        const char *den, *tip, *mesaj;
    } cases[] = {{"cutie", "A", nullptr},   {"cutie", "B", nullptr}, {"CUTIE", "a", dublura},
                 {"Cutie", "", dublura},    {" ", "A", "Introdu denumire unitate de masura"}};
    for (const Case &c : cases)
    {
        Nou(c.den, c.tip);
        shown.clear();
        EXPECT_EQ(Salveaza(), c.mesaj == nullptr) << c.den << "/" << c.tip;
        if (c.mesaj)
        {
            EXPECT_EQ(LastShown(), c.mesaj);
            // The refused row is still being edited and has to be dropped before Nou appends the
            // next one.
            T()->NetCancel();
        }
    }
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM num WHERE upper(den_um) = 'CUTIE'"), "2");

    Nou("palet", "");
    // Nou has filled in 2 decimals; clearing the field makes it null, which is what the check must
    // catch.
    T()->FieldByName("ZECIMALE")->Clear();
    shown.clear();
    EXPECT_FALSE(Salveaza());
    EXPECT_EQ(LastShown(), "Completeaza NR.MAXIM ZECIMALE");
    T()->NetCancel();
}

TEST_F(UmDBTest, RelatedUnitsAreCheckedAndTheSaftParityEmptiedWithAWarning)
{
    struct Case
    {
        const char *den;
        double paritate;
        const char *mesaj;
    } refuzuri[] = {{"", 6, "Nu ai introdus denumire unitate de masura secundara"},
                    {"bax", 0, "Nu ai introdus paritate pentru unitate de masura secundara"}};
    for (const Case &c : refuzuri)
    {
        // The main unit is valid here, so the refusal can come from the related unit alone. The
        // parity of 0 counts as not entered.
        Nou("flacon", "");
        Secundara(c.den, c.paritate, 901, 1);
        shown.clear();
        EXPECT_FALSE(Salveaza()) << c.mesaj;
        EXPECT_EQ(LastShown(), c.mesaj);
        T()->NetCancel();
    }

    // Parities are filled in even where no SAF-T unit is chosen: 1 on the main unit and 12 on "bax
    // 12". The save succeeds with two warnings, the related units' first, and empties those two
    // parities, while "bax 6" keeps its 6 because it has unit 901.
    Nou("flacon", "", 0);
    Secundara("bax 12", 12, 0, 12);
    Secundara("bax 6", 6, 901, 6);
    shown.clear();
    EXPECT_TRUE(Salveaza());
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], "Exista unitati de masura secundare care nu au selectata unitatea de masura corespondenta SAF-T");
    EXPECT_EQ(shown[1], "Nu este selectata unitatea de masura corespondenta SAF-T pentru unitatea de masura principala");
    const String cod = IntToStr(Cod());
    // A null parity is written as '-'. The names sort as text, so "bax 12" comes before "bax 6".
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(den_um1 || ':' || COALESCE(paritateumsaft::int::text, '-'), ' ' ORDER "
                           "BY den_um1) FROM num1 WHERE codum = " + cod + " AND secundara = 1"),
              "bax 12:- bax 6:6");
    EXPECT_EQ(Scalar(conn, "SELECT COALESCE(paritateumsaft::text, '-') FROM num WHERE codum = " + cod), "-");
}

TEST_F(UmDBTest, TheKindsCoefficientAndTheQuestionAboutTheGoods)
{
    Nou("sac 25kg", "");
    T()->FieldByName("TIPUM")->SetAsInteger(0);
    // Kind 0 has no coefficient: the 25 entered here must be null in the stored row.
    T()->FieldByName("COEF")->SetAsFloat(25);
    ASSERT_TRUE(Salveaza());
    const int64_t cod = Cod();
    EXPECT_EQ(Scalar(conn, "SELECT COALESCE(coef::text, '-') FROM num WHERE codum = " + IntToStr(cod)), "-");

    Editeaza(cod);
    // Kind 1 needs a coefficient other than zero. After the refusal the same row is still being
    // edited, so entering 25 and saving again is enough.
    T()->FieldByName("TIPUM")->SetAsInteger(1);
    T()->FieldByName("COEF")->SetAsFloat(0);
    shown.clear();
    EXPECT_FALSE(Salveaza());
    EXPECT_EQ(LastShown(), "Nu ai introdus coeficientul de transformare");
    // no goods counted in it yet: nothing asked
    T()->FieldByName("COEF")->SetAsFloat(25);
    EXPECT_TRUE(Salveaza());
    EXPECT_TRUE(asked.empty());

    // The article is counted in the unit and its object carries the masa that the question offers
    // to update; both rows are needed before anything is asked.
    conn->ExecSQL("INSERT INTO nart (codarticol, den_articol, codum, tipart) VALUES (9501, 'Ciment', " +
                  IntToStr(cod) + ", 0)");
    conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (9502, 9501, 'Ciment')");
    Editeaza(cod);
    // The value at save time counts, not the number of edits: 25 to 40 and back to 25 equals the
    // stored old coefficient, so there is no question.
    T()->FieldByName("COEF")->SetAsFloat(40);
    T()->FieldByName("COEF")->SetAsFloat(25); // back to the loaded value
    EXPECT_TRUE(Salveaza());
    EXPECT_TRUE(asked.empty());

    Editeaza(cod);
    T()->FieldByName("COEF")->SetAsFloat(40);
    // With 'Y' the change from 25 to 40 is carried into the object, whose masa becomes 40.
    answer = 'Y';
    EXPECT_TRUE(Salveaza());
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Aceste schimbari pot afecta masa sau volumul definit pentru unele articole. Doriti "
                        "actualizarea acestora?");
    EXPECT_EQ(Scalar(conn, "SELECT masa::int FROM nartobj WHERE codobiect = 9502"), "40");

    Editeaza(cod);
    T()->FieldByName("COEF")->SetAsFloat(50);
    // Answering 'N' does not stop the save; it leaves masa at 40 although the coefficient is now
    // 50. The question count reaches 2 because asked is not cleared between the two saves.
    answer = 'N';
    EXPECT_TRUE(Salveaza());
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_EQ(Scalar(conn, "SELECT masa::int FROM nartobj WHERE codobiect = 9502"), "40");
}

TEST_F(UmDBTest, ARelatedUnitEditedAlone)
{
    TQlvDBMasterTable *s = DBUm->DBMUmSec;
    // A local list, so it has to be detached from the table before the test ends.
    UnitList sec(conn, "SELECT codum1 FROM num1 ORDER BY codum1", "PKG_UMSEC");
    s->SetConnection(conn);
    s->SetCurrentView(&sec);
    // Set before the append, which takes CODUM 2 from it and marks the row as related with
    // SECUNDARA 1.
    DBUm->SetUMPrincipala(2);
    s->Open();
    s->NetAppend();
    EXPECT_EQ(s->FieldByName("CODUM")->AsInteger(), 2);
    EXPECT_EQ(s->FieldByName("SECUNDARA")->AsInteger(), 1);
    // Name and parity are both wrong at first, which shows the order of the checks: the name is
    // reported first, and the parity once the name is filled in.
    s->FieldByName("RAPORT")->SetAsFloat(0);
    shown.clear();
    EXPECT_THROW(s->NetPost(), EAbort);
    EXPECT_EQ(LastShown(), "Introdu denumire unitate de masura");
    s->FieldByName("DEN_UM1")->SetAsString("sac");
    EXPECT_THROW(s->NetPost(), EAbort);
    EXPECT_EQ(LastShown(), "Introdu paritate unitate de masura secundara");
    s->FieldByName("RAPORT")->SetAsFloat(50);
    s->FieldByName("ZECIMALE")->SetAsInteger(0);
    s->NetPost();
    s->SetCurrentView(nullptr);
    EXPECT_EQ(Scalar(conn, "SELECT codum || ':' || raport::int || ':' || secundara FROM num1 WHERE den_um1 = 'sac'"),
              "2:50:1");
}

TEST_F(UmDBTest, UnitFunctionsAndTheirDefaults)
{
    // Gives units 2 and 3 the same 3 decimals but different kinds and coefficients, so the
    // decimals and mass functions below can be told apart.
    conn->ExecSQL("UPDATE num SET zecimale = 3, coef = 1, tipum = 1 WHERE codum = 2");
    conn->ExecSQL("UPDATE num SET zecimale = 3, coef = 0.5, tipum = 2 WHERE codum = 3");
    EXPECT_EQ(GetDenUMPrincipala(0), "");
    EXPECT_EQ(GetDenUMPrincipala(2), "kilogram");
    EXPECT_EQ(GetDenUmPrincipalaExt(4), "bucata");
    EXPECT_EQ(GetDenUmPrincipalaExt(0), "");
    EXPECT_EQ(GetCodUMPrincipala(4), 1);
    EXPECT_EQ(GetCodUMPrincipala(999), 0);
    EXPECT_EQ(GetCodUMSec(1), 1);
    EXPECT_EQ(GetInfoUMSaft(0), "...nedefinit...");
    EXPECT_EQ(GetInfoUMSaft(12345), "...nedefinit...");
    EXPECT_EQ(GetInfoUMSaft(901), "H87 - Bucata");

    String den;
    double paritate = 0;
    GetInfoUMSec(4, den, paritate);
    EXPECT_EQ(den, "bax 6 buc");
    EXPECT_EQ(paritate, 6);
    // An unknown code overwrites both outputs, with an empty name and a parity of 1, so the values
    // left by the previous call do not survive.
    GetInfoUMSec(999, den, paritate);
    EXPECT_EQ(den, "");
    EXPECT_EQ(paritate, 1);
    int64_t implicit = -1;
    GetInfoUMImplicita(1, implicit, den);
    EXPECT_EQ(implicit, 1);
    EXPECT_EQ(den, "buc");
    GetInfoUMImplicita(999, implicit, den);
    EXPECT_EQ(implicit, 0);

    // kg allows 3 decimals, but its coefficient is 1; the litre's is 0.5
    EXPECT_EQ(GetZecimaleUMPrincipala(2), 3);
    EXPECT_EQ(GetZecimaleUMPrincipalaMasa(2), 0);
    EXPECT_EQ(GetZecimaleUMPrincipalaMasa(3), 3);
    // The 7 shows whether the output was written: a found unit replaces it with 0.5, while the
    // unknown 999 returns kind 0 and leaves it alone.
    double coef = 7;
    EXPECT_EQ(GetTIPUMSEC(3, coef), 2);
    EXPECT_EQ(coef, 0.5);
    coef = 7;
    EXPECT_EQ(GetTIPUMPRINC(999, coef), 0);
    EXPECT_EQ(coef, 7);

    den = "neschimbat";
    // The result and the name are independent: related unit 4 gives false but still fills in its
    // name. An unknown code also gives false, with the name left unchanged.
    EXPECT_TRUE(EsteUMPrincipala(2, den));
    EXPECT_EQ(den, "kg");
    EXPECT_FALSE(EsteUMPrincipala(4, den));
    EXPECT_EQ(den, "bax 6 buc");
    den = "neschimbat";
    EXPECT_FALSE(EsteUMPrincipala(999, den));
    EXPECT_EQ(den, "neschimbat");
}

TEST_F(UmDBTest, PackagingAndObjectLookupTexts)
{
    auto coduri = [&](TQlvDBDataViewInfo *v)
    {
        // The handler is called by hand before the SQL is read, so the text reflects the module's
        // current main unit or object. The query is then wrapped so that its codes come back as
        // one sorted string.
        v->OnCustomizeSqlText(v);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT string_agg(codum1::text, ',' ORDER BY codum1) FROM (" + v->SQL()->Text() + ") a_PG");
        q.Open();
        return q.Fields(0)->AsString();
    };
    // Main unit 1 now has related units 4 and 5, hence the "1,4,5" expected below.
    conn->ExecSQL("INSERT INTO num1 (codum1, codum, den_um1, zecimale, secundara, raport) VALUES "
                  "(5, 1, 'bax 12 buc', 0, 1, 12)");
    // the chooser sets the main unit on the module and in the server session
    DBUm->SetUMPrincipala(1);
    SetUMPrincipala(1);
    EXPECT_EQ(coduri(DBUm->ViewMicUMAmbalare), "1,4,5");
    DBUm->SetUMPrincipala(0);
    SetUMPrincipala(0);
    EXPECT_EQ(coduri(DBUm->ViewMicUMAmbalare), "0") << "the placeholder alone";
    SetUMPrincipala(1);

    const String obj = Scalar(conn, "SELECT min(codobiect) FROM nartobj o JOIN nart a ON a.codarticol = o.codarticol "
                                    "WHERE a.codum = 1");
    // The code is joined into SQL and converted to a number below, so an empty result has to stop
    // the test here.
    ASSERT_FALSE(obj.isEmpty());
    DBUm->SetCodObiectCurent(obj.toLongLong());
    EXPECT_EQ(coduri(DBUm->ViewUmSecObiectCurent), "1,4,5") << "no packaging listed: every unit";
    // One packaging row for unit 5 narrows the current object's list to that unit and main unit 1.
    // ViewUmSecPeObiect still gives all three.
    conn->ExecSQL("INSERT INTO nartamb (codnartamb, codobiect, umsec) VALUES (9601, " + obj + ", 5)");
    EXPECT_EQ(coduri(DBUm->ViewUmSecObiectCurent), "1,5");
    EXPECT_EQ(coduri(DBUm->ViewUmSecPeObiect), "1,4,5");
}
