// Article attributes against the sandbox: the name of the list column an attribute shows as, the values and
// their per-article mark-ups and prohibitions checked before a save, and the attribute lookup of an article.
#include "nomenclatures/NAtributeDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/ModuleFixture.h"

#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Bcd.h"
#include "platform/rtl/Exceptions.h"

#include <memory>
#include <vector>

namespace
{
// Serves as the current view of the attribute table; its constructor supplies the key query on
// natrib and the package name.
struct AttrList : BrowseList
{
    explicit AttrList(TQlvSQLConnection *c)
        : BrowseList(c, "SELECT codatribut FROM natrib ORDER BY codatribut", "PKG_NOMATRIBUTE")
    {
    }
};

const TQlvDBModuleClass AtributeClass = &TDBAtribute::Make;

class AtributeDBTest : public ModuleFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because conn is used right after it. AllocModule must then
        // fill DBAtribute before T() is called, since T() dereferences that global.
        ModuleFixture::SetUp();
        TQlvDBModule::AllocModule(DBAtribute, AtributeClass, conn);
        list = std::make_unique<AttrList>(conn);
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
    }
    void TearDown() override
    {
        // The view is detached while DBAtribute is still set, because T() reads that pointer and
        // the release loop below runs until it is null.
        T()->SetCurrentView(nullptr);
        while (DBAtribute)
            TQlvDBModule::ReleaseModule(DBAtribute);
        ModuleFixture::TearDown();
    }
    static TQlvDBMasterTable *T() { return DBAtribute->DBMAtrib; }
    // Appends an attribute and leaves it unsaved, so a test can still add values before calling
    // Salveaza. Field 1 goes to denumire and field 4 to colsuplim.
    void Nou(const String &den, const String &col)
    {
        if (!T()->Active())
            T()->Open();
        T()->NetAppend();
        T()->Fields(1)->SetAsString(den);
        T()->Fields(4)->SetAsString(col);
    }
    // Adds a value row to the attribute being edited; field 2 is the value and field 7 its
    // percentage, left untouched when proc is null. Posting the row does not check for duplicates,
    // which surface when the attribute itself is saved.
    void Valoare(const String &v, const char *proc = nullptr)
    {
        TQlvDBDetailTable *d = DBAtribute->DBDAtrib1;
        d->Append();
        d->Fields(2)->SetAsString(v);
        if (proc)
            d->Fields(7)->SetAsBCD(TBcd::FromText(proc));
        d->Post();
    }
    // Returns false only for a save stopped by EAbort; another exception escapes and fails the
    // test. After a refusal the record must still be in an editing state, so the caller either
    // corrects it and saves again or cancels it.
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
    String LastShown() const { return shown.empty() ? String() : shown.back(); }

    std::unique_ptr<AttrList> list;

private:
};
} // namespace

TEST_F(AtributeDBTest, TheListColumnNameIsALetterThenLettersDigitsOrUnderscoreAndUniqueWhateverTheCase)
{
    const char *litera = "Denumirea coloanei suplimentare trebuie sa inceapa cu o litera";
    const char *speciale = "Denumirea coloanei suplimentare nu poate contine caractere speciale sau spatii";
    const char *dubla = "Exista o coloana suplimentare cu aceasta denumire";
    struct Case
    {
        // A null mesaj means the save must succeed. The order of the cases matters: D with
        // CULOARE_2 is a duplicate only because culoare_2 was saved by the first case, while an
        // empty column name is accepted.
        const char *den, *col, *mesaj;
    } cases[] = {{"Culoare", "culoare_2", nullptr}, {"Marime", "", nullptr},   {"A", "2culoare", litera},
                 {"B", "cul oare", speciale},        {"C", "m\u0103rime", speciale}, {"D", "CULOARE_2", dubla}};
    for (const Case &c : cases)
    {
        Nou(c.den, String::fromUtf8(c.col));
        shown.clear();
        EXPECT_EQ(Salveaza(), c.mesaj == nullptr) << c.col;
        if (c.mesaj)
        {
            EXPECT_EQ(LastShown(), c.mesaj) << c.col;
            // A refused record stays pending, so it is dropped before the next case appends its
            // own.
            T()->NetCancel();
        }
    }
    EXPECT_EQ(Scalar(conn, "SELECT colsuplim FROM natrib WHERE denumire = 'Culoare'"), "culoare_2") << "as typed";
}

TEST_F(AtributeDBTest, ValuesAreCheckedWithTheirMarkUpsAndProhibitions)
{
    Nou("Culoare", "");
    Valoare("rosu");
    Valoare("ROSU");
    shown.clear();
    EXPECT_FALSE(Salveaza());
    EXPECT_EQ(LastShown(), "Valoare de atribut dublata !## ROSU");
    // The lookup has to land on the second row, ROSU, and not on rosu. Changing the first one
    // instead would leave ROSU in the table and break the final check.
    ASSERT_TRUE(DBAtribute->DBDAtrib1->Locate("VALOARE", Variant(String("ROSU"))));
    DBAtribute->DBDAtrib1->Edit();
    DBAtribute->DBDAtrib1->Fields(2)->SetAsString("verde");
    DBAtribute->DBDAtrib1->Fields(7)->SetAsBCD(TBcd::FromText("12.5"));
    DBAtribute->DBDAtrib1->Post();

    // a mark-up row starts with the value's percentage and must name an article
    TQlvDBDetailTable *maj = DBAtribute->DBNATRIB2;
    maj->Append();
    // Both sides pass through the same text conversion, so the comparison does not depend on how a
    // decimal is written out.
    EXPECT_EQ(maj->Fields(3)->AsBCD().ToText(), TBcd::FromText("12.5").ToText());
    maj->Post();
    shown.clear();
    EXPECT_FALSE(Salveaza());
    EXPECT_EQ(LastShown(), "Nu ai selectat articolul");
    maj->Edit();
    maj->Fields(2)->SetAsInteger(1);
    maj->Post();
    EXPECT_TRUE(Salveaza()) << LastShown().toStdString();
    // The left join keeps values that have no mark-up row and shows them with a dash: rosu has
    // none and gives rosu:-, while verde is tied to article 1 and gives verde:1.
    EXPECT_EQ(Scalar(conn, "SELECT string_agg(v.valoare || ':' || COALESCE(m.codobiect::text, '-'), ' ' ORDER BY "
                           "v.valoare) FROM natrib1 v JOIN natrib a ON a.codatribut = v.codatribut LEFT JOIN natrib2 m "
                           "ON m.codvalatr = v.codvalatr WHERE a.denumire = 'Culoare'"),
              "rosu:- verde:1");
}

TEST_F(AtributeDBTest, TheAttributeLookupOfAnArticle)
{
    conn->ExecSQL("INSERT INTO natrib (codatribut, denumire) VALUES (91, 'Gust'), (92, 'Aroma')");
    conn->ExecSQL("INSERT INTO nartatr (codnartatr, codarticol, codatribut) VALUES (901, 1, 91), (902, 2, 92)");
    auto coduri = [&]()
    {
        TQlvDBDataViewInfo *v = DBAtribute->ViewMicAtribute;
        // The handler has to run before each read, because it puts the current CodArticol into the
        // view's SQL. The result is wrapped as a subquery and limited to code 0 and codes from 91
        // up, which keeps other sandbox attributes out of the expected text.
        v->OnCustomizeSqlText(v);
        TQlvDBSQLTable q(nullptr);
        q.SetConnection(conn);
        q.SetSQLText("SELECT string_agg(codatribut::text, ',' ORDER BY codatribut) FROM (" + v->SQL()->Text() +
                     ") x WHERE codatribut = 0 OR codatribut >= 91");
        q.Open();
        return q.Fields(0)->AsString();
    };
    EXPECT_EQ(coduri(), "0,91,92");
    DBAtribute->CodArticol = 1;
    // Attribute 92 belongs to article 2 and drops out once article 1 is chosen; the row with code
    // 0 stays in both results.
    EXPECT_EQ(coduri(), "0,91");
}
