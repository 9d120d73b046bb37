/*
 * Checks how filter text becomes a SQL condition and a caption, for Oracle and for PostgreSQL, and
 * which typed keys such a filter accepts. The condition tests set Quelvar_POSTGRES, call Cond,
 * then compare the returned SQL, caption_ and the messages gathered in warnings_. The next Cond
 * overwrites caption_, so it has to be read between calls, while warnings_ keeps growing through a
 * test. Separators, date format, dialect flag and message hook are global, so the fixture saves
 * them before a test and puts them back after it.
 */
#include "framework/data/Rotunjiri.h"

#include "framework/data/QlvDataEnv.h"
#include "framework/text/TextModules.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/FormatSettings.h"

#include <gtest/gtest.h>

namespace
{
class ConditieFiltruTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitTextModules();
        // The copy has to be taken before the assignments below, or TearDown would restore the
        // test's own separators.
        saved_ = FormatSettings();
        // With these settings 2,5 is a number and 5.3.2024 a date whatever the machine's locale;
        // the expected SQL still has 2.5, with a point.
        FormatSettings().DecimalSeparator = u',';
        FormatSettings().ThousandSeparator = u'.';
        FormatSettings().DateSeparator = u'.';
        FormatSettings().ShortDateFormat = "dd.mm.yyyy";
        oldPg_ = Quelvar_POSTGRES;
        oldShow_ = qlvdata::Hooks().ShowMessage;
        // The lambda holds this fixture's address, so the hook must not outlive the test; TearDown
        // puts the former one back.
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &c, qlvdata::TMsgDlgKind)
        {
            warnings_.push_back(m + " | " + c);
            return 1;
        };
    }
    void TearDown() override
    {
        FormatSettings() = saved_;
        Quelvar_POSTGRES = oldPg_;
        qlvdata::Hooks().ShowMessage = oldShow_;
    }
    // The column is fixed as caption Coloana and SQL expression X. The condition is returned, and
    // the caption comes back through caption_.
    String Cond(const String &filter, int kind, TStrings *pick = nullptr)
    {
        return ConditieSQLFromFilter("Coloana", "X", filter, kind, caption_, pick);
    }

    TFormatSettings saved_;
    bool oldPg_ = false;
    std::function<int(const String &, const String &, qlvdata::TMsgDlgKind)> oldShow_;
    std::vector<String> warnings_;
    String caption_;
};

// A null postgres leaves the row out of the PostgreSQL pass; an empty string is a real
// expectation, that the filter gives no condition.
struct FilterCase
{
    const char *filter;
    int kind;
    const char *oracle;
    const char *postgres;
};

// Both dialects, one row per shape of the language.
TEST_F(ConditieFiltruTest, TermsBecomeConditionsInBothDialects)
{
    // Kind 0 rows compare text, kind 1 numbers and kind 2 dates. For numbers and dates a slash
    // makes an interval, open when one side is missing: 3/ gives X>=3. An incomplete date stands
    // for its whole period, so 02.2024/2024 runs from 01.02.2024 to 31.12.2024. A term that does
    // not fit the kind is dropped: 1;ABC;2 keeps 1 and 2, and ABC alone gives an empty condition.
    const FilterCase cases[] = {
        {"MIH", 0, "X is not null and (UPPER(X) like '%MIH%')", "X is not null and (UPPER(X::text) like '%MIH%')"},
        {"A/", 0, "X is not null and (UPPER(X) like 'A%')", "X is not null and (UPPER(X::text) like 'A%')"},
        {"/A", 0, "X is not null and (UPPER(X) like '%A')", "X is not null and (UPPER(X::text) like '%A')"},
        {"=ION", 0, "X is not null and (UPPER(X) = 'ION')", "X is not null and (UPPER(X::text) = 'ION')"},
        {"A/C", 0, "X is not null and (UPPER(X) BETWEEN 'A%' AND 'C%')",
         "X is not null and (UPPER(X::text)>='A%' AND UPPER(X::text)<='C%')"},
        {"!A", 0, "X is not null and (NOT(UPPER(X) like '%A%'))", "X is not null and (NOT(UPPER(X::text) like '%A%'))"},
        {"O'BRIEN", 0, "X is not null and (UPPER(X) like '%O''BRIEN%')",
         "X is not null and (UPPER(X::text) like '%O''BRIEN%')"},
        {"A\"B", 0, "X is not null and (UPPER(X) like '%A''B%')", "X is not null and (UPPER(X::text) like '%A''B%')"},
        {"10/20", 1, "X is not null and (X BETWEEN 10 AND 20)", "X is not null and (X>=10 AND X<=20)"},
        {">=5", 1, "X is not null and (COALESCE(X,0)>=5)", "X is not null and (COALESCE(X,0)>=5)"},
        {">5", 1, "X is not null and (COALESCE(X,0)>5)", "X is not null and (COALESCE(X,0)>5)"},
        {"<2,5", 1, "X is not null and (COALESCE(X,0)<2.5)", "X is not null and (COALESCE(X,0)<2.5)"},
        {"<>7", 1, "X is not null and (X<>7)", "X is not null and (X<>7)"},
        {"=1,5", 1, "X is not null and (X=1.5)", "X is not null and (X=1.5)"},
        {"/9", 1, "X is not null and (X<=9)", "X is not null and (X<=9)"},
        {"3/", 1, "X is not null and (X>=3)", "X is not null and (X>=3)"},
        {"12", 1, "X is not null and (X LIKE '%12%')", "X is not null and (X::VARCHAR LIKE '%12%')"},
        {"!=4", 1, "X is not null and (NOT(X=4))", "X is not null and (NOT(X=4))"},
        // left to right, as the grid reads it: ((1 or 2) and 3)
        {"1;2&3", 1, "X is not null and ((X LIKE '%1%' OR X LIKE '%2%') AND X LIKE '%3%')",
         "X is not null and ((X::VARCHAR LIKE '%1%' OR X::VARCHAR LIKE '%2%') AND X::VARCHAR LIKE '%3%')"},
        {"1&2;3&4", 1, "X is not null and (((X LIKE '%1%' AND X LIKE '%2%') OR X LIKE '%3%') AND X LIKE '%4%')",
         "X is not null and (((X::VARCHAR LIKE '%1%' AND X::VARCHAR LIKE '%2%') OR X::VARCHAR LIKE '%3%') AND "
         "X::VARCHAR LIKE '%4%')"},
        {"1;", 1, "X is not null and (X LIKE '%1%')", "X is not null and (X::VARCHAR LIKE '%1%')"},
        {"1;ABC;2", 1, "X is not null and (X LIKE '%1%' OR X LIKE '%2%')",
         "X is not null and (X::VARCHAR LIKE '%1%' OR X::VARCHAR LIKE '%2%')"},
        {"ABC", 1, "", ""},
        {"1E5", 1, "", ""},
        {"-2,5/+3", 1, "X is not null and (X BETWEEN -2.5 AND +3)", "X is not null and (X>=-2.5 AND X<=+3)"},
        {"03.2024", 2,
         "X is not null and (trunc(X) BETWEEN to_date('01.03.2024', 'dd.mm.yyyy') AND to_date('31.03.2024', "
         "'dd.mm.yyyy'))",
         "X is not null and (to_date(To_Char(X, 'DD.MM.YYYY'),'DD.MM.YYYY')>=to_date('01.03.2024', 'dd.mm.yyyy') AND "
         "to_date(To_Char(X, 'DD.MM.YYYY'),'DD.MM.YYYY')<=to_date('31.03.2024', 'dd.mm.yyyy'))"},
        {"2024", 2,
         "X is not null and (trunc(X) BETWEEN to_date('01.01.2024', 'dd.mm.yyyy') AND to_date('31.12.2024', "
         "'dd.mm.yyyy'))",
         nullptr},
        {"24", 2,
         "X is not null and (trunc(X) BETWEEN to_date('01.01.2024', 'dd.mm.yyyy') AND to_date('31.12.2024', "
         "'dd.mm.yyyy'))",
         nullptr},
        {"5.3.2024", 2, "X is not null and (trunc(X) = to_date('05.03.2024', 'dd.mm.yyyy'))", nullptr},
        {">=5.3.2024", 2, "X is not null and (trunc(X) >= to_date('5.3.2024', 'dd.mm.yyyy'))", nullptr},
        {"<>5.3.2024", 2, "X is not null and (trunc(X) <> to_date('5.3.2024', 'dd.mm.yyyy'))", nullptr},
        {">03.2024", 2,
         "X is not null and (trunc(X) BETWEEN to_date('01.03.2024', 'dd.mm.yyyy') AND to_date('31.03.2024', "
         "'dd.mm.yyyy'))",
         nullptr},
        {"02.2024/2024", 2,
         "X is not null and (trunc(X) BETWEEN to_date('01.02.2024', 'dd.mm.yyyy') AND to_date('31.12.2024', "
         "'dd.mm.yyyy'))",
         nullptr},
        {"/02.2023", 2, "X is not null and (trunc(X) <= to_date('28.02.2023', 'dd.mm.yyyy'))", nullptr},
        {"2024/", 2, "X is not null and (trunc(X) >= to_date('01.01.2024', 'dd.mm.yyyy'))", nullptr},
        {"@X > 5", 1, "X is not null and (X > 5)", "X is not null and (X > 5)"},
    };
    for (const bool pg : {false, true})
    {
        Quelvar_POSTGRES = pg;
        for (const auto &c : cases)
        {
            const char *expected = pg ? c.postgres : c.oracle;
            if (!expected)
                continue;
            EXPECT_EQ(Cond(QString::fromUtf8(c.filter), c.kind), QString::fromUtf8(expected))
                << c.filter << (pg ? " (PostgreSQL)" : " (Oracle)");
        }
    }
    // Terms that are merely dropped, as ABC is for numbers, give no message.
    EXPECT_TRUE(warnings_.empty());
}

// The caption joins the same terms as the SQL, with sau for ; and si for &. A raw condition,
// starting with @, is shown without the column's name.
TEST_F(ConditieFiltruTest, CaptionsFollowTheTerms)
{
    Quelvar_POSTGRES = false;
    Cond("MIH", 0);
    EXPECT_EQ(caption_, " $5@9 Coloana~=~@11 $1 'contine MIH $5");
    Cond("!A", 0);
    EXPECT_EQ(caption_, " $5@9 Coloana~=~@11 $1NU 'contine A $5");
    Cond("1;2&3", 1);
    EXPECT_EQ(caption_, " $5@9 Coloana~=~@11 $1 'contine 1 $5$5 sau $1 'contine 2 $5$5 si $1 'contine 3 $5");
    Cond("!>5", 1);
    EXPECT_EQ(caption_, " $5@9 Coloana~=~@11 $1<>  > 5 $5");
    Cond("03.2024", 2);
    EXPECT_EQ(caption_, " $5@9 Coloana~=~@11 $1 01.03.2024..31.03.2024 $5");
    Cond("@X > 5", 1);
    EXPECT_EQ(caption_, "@11 $1X > 5");
    // The call before left a caption, so the empty one here shows that a filter without a usable
    // term clears it.
    Cond("ABC", 1);
    EXPECT_EQ(caption_, "");
}

TEST_F(ConditieFiltruTest, WrongIntervalsAndDatesWarnAndYieldNothing)
{
    Quelvar_POSTGRES = false;
    EXPECT_EQ(Cond("20/10", 1), "");
    EXPECT_EQ(caption_, "");
    EXPECT_EQ(Cond("31.02.2024", 2), "");
    // The years widen to 01.01.2024 and 31.12.2023 before the ends are compared, which is why the
    // message shows full dates.
    EXPECT_EQ(Cond("2024/2023", 2), "");
    EXPECT_EQ(Cond(">31.02.2024", 2), ""); // operator rows stay silent
    // Four filters gave nothing but three of them warned. ASSERT stops here on another count,
    // because the lines below index into the vector.
    ASSERT_EQ(warnings_.size(), 3u);
    EXPECT_EQ(warnings_[0], "Eroare in conditie! | X");
    EXPECT_EQ(warnings_[1], "Eroare in conditia 31.02.2024! | X");
    EXPECT_EQ(warnings_[2], "Eroare in conditie! 01.01.2024>31.12.2023 | X");
}

// With a list, the typed text is looked up among the items and the item's position, counted from
// 0, goes into the SQL. BLOC is part of Blocat, item 1, so the result is X=1.
TEST_F(ConditieFiltruTest, PickListsTurnTextIntoPositions)
{
    Quelvar_POSTGRES = true;
    TStringList stari;
    stari.Add("Activ");
    stari.Add("Blocat");
    stari.Add("Anulat");
    EXPECT_EQ(Cond("BLOC", 0, &stari), "X is not null and (X=1)");
    EXPECT_EQ(caption_, " $5@9 Coloana~=~@11 $1 =1 $5");
    EXPECT_EQ(Cond("=ANULAT", 3, &stari), "X is not null and (COALESCE(X,0)=2)");
    EXPECT_EQ(Cond("NIMIC", 0, &stari), "");

    // The entry for 0 has no text, yet NU still gives 0; DA gives 1 with this list and also
    // without one.
    TStringList logic;
    logic.Add("0==");
    logic.Add("1==Da");
    EXPECT_EQ(Cond("DA", 3, &logic), "X is not null and (COALESCE(X,0)=1)");
    EXPECT_EQ(Cond("NU", 3, &logic), "X is not null and (COALESCE(X,0)=0)");
    EXPECT_EQ(Cond("DA", 3), "X is not null and (COALESCE(X,0)=1)");
}

// The raw form goes into the list's WHERE clause: only a plain condition may pass.
TEST_F(ConditieFiltruTest, RawConditionCannotChangeWhatTheQueryDoes)
{
    Quelvar_POSTGRES = true;
    const char *accepted[] = {"@X > 5",
                              "@X = 'A;B' OR Y IS NOT NULL",
                              "@T.COD IN (1, 2, 3)",
                              "@NOT (X BETWEEN 1 AND 2)",
                              "@DEN LIKE 'A%'",
                              "@A || B = 'AB'"};
    for (const char *f : accepted)
        EXPECT_FALSE(Cond(f, 1).isEmpty()) << f;
    // The text X > 0) OR (1 = 1 has as many closing as opening parentheses, so counting them is
    // not enough: its first one would close the parenthesis the condition is wrapped in. A comment
    // mark or an open quote would swallow what follows the condition.
    const char *refused[] = {
        "@X > 5; DELETE FROM NPART",
        "@X > 0) OR (1 = 1",
        "@PG_SLEEP(10) IS NULL",
        "@X IN (SELECT CODP FROM QLVADMIN.UTILIZATOR)",
        "@X > 5 -- rest",
        "@X > 5 /* */",
        "@X = 'open",
        "@CURRENT_USER = 'ADMIN'",
        "@X = $$A$$",
        "@X = (1)) OR ((1",
        "@",
        "@EXISTS (1)",
    };
    for (const char *f : refused)
    {
        EXPECT_EQ(Cond(f, 1), "") << f;
        EXPECT_EQ(caption_, "") << f;
    }
    // One message for each refused text and none for the accepted ones, which ran first and share
    // the same vector.
    EXPECT_EQ(warnings_.size(), std::size(refused));
}

TEST_F(ConditieFiltruTest, KeyFilterKeepsTypingInsideTheLanguage)
{
    // CheckFilterKeyPress changes the character in place, and 0 means the key is swallowed, so the
    // helper returns what is left of it.
    auto key = [](int kind, char16_t c)
    {
        QChar k(c);
        CheckFilterKeyPress(kind, k);
        return k;
    };
    EXPECT_EQ(key(0, u'%'), QChar(0));
    EXPECT_EQ(key(0, u'~'), QChar(0));
    EXPECT_EQ(key(0, 127), QChar(0));
    EXPECT_EQ(key(0, u'\u0103'), QChar(0));
    EXPECT_EQ(key(0, u'a'), QChar(u'a'));
    EXPECT_EQ(key(3, u'}'), QChar(u'}'));
    EXPECT_EQ(key(0, 8), QChar(8));
    // For numbers the point becomes a comma, the decimal separator the fixture sets.
    EXPECT_EQ(key(1, u'.'), QChar(u','));
    EXPECT_EQ(key(1, u'A'), QChar(0));
    EXPECT_EQ(key(1, u'/'), QChar(u'/'));
    EXPECT_EQ(key(1, u'@'), QChar(u'@'));
    // In dates the point separates the parts, so it passes unchanged and the comma is refused.
    EXPECT_EQ(key(2, u'.'), QChar(u'.'));
    EXPECT_EQ(key(2, u','), QChar(0));
    EXPECT_EQ(key(2, u'-'), QChar(0));
    // With a kind not used elsewhere here, even a digit is refused.
    EXPECT_EQ(key(7, u'1'), QChar(0));
}
} // namespace
