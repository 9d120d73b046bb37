// The filter language of a grid column evaluated in memory: the month and year terms at the month ends, both
// signs of the number comparisons and each bound of an interval, one condition apart per case.
#include "framework/grids/QlvGridFilter.h"

#include "framework/data/Rotunjiri.h"

#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/DateTime.h"

#include <gtest/gtest.h>

namespace
{
// The table holds one row that is appended and never posted, so it stays open for editing. Each
// case overwrites the field it needs and asks QlvFilterAccepts about that field alone; no dataset
// is filtered. The delimiter is global and is put back in TearDown, which also runs after a failed
// case.
struct FilterTerms : ::testing::Test
{
    TMemTable t;
    String oldDelim;
    void SetUp() override
    {
        oldDelim = Quelvar_Cond_Delimiter;
        Quelvar_Cond_Delimiter = "/";
        t.FieldDefs().Add("DATADOC", ftDate);
        t.FieldDefs().Add("VALOARE", ftFloat);
        t.FieldDefs().Add("OBS", ftString, 30);
        t.CreateDataSet();
        t.Append();
    }
    void TearDown() override { Quelvar_Cond_Delimiter = oldDelim; }
};

struct Caz
{
    const char *filtru;
    int y, m, d; // the row's date
    bool trece;
};

TEST_F(FilterTerms, AMonthOrYearTermKeepsItsLastDayAndRefusesTheNextOne)
{
    // For "02.2024" 1 and 29 February pass, while 31 January and 1 March do not, so the term
    // covers the whole month and takes leap years into account. "01.2024/02.2024" runs from 1
    // January to 29 February. A leading "!" turns the answer round: "!02.2024" refuses 29
    // February.
    const Caz cazuri[] = {
        {"02.2024", 2024, 2, 29, true},  // leap month end
        {"02.2024", 2024, 2, 1, true},
        {"02.2024", 2024, 3, 1, false},
        {"02.2024", 2024, 1, 31, false},
        {"02.2023", 2023, 2, 28, true},
        {"02.2023", 2023, 3, 1, false},
        {"04.2024", 2024, 4, 30, true},
        {"04.2024", 2024, 5, 1, false},
        {"01.2024", 2024, 1, 31, true},
        {"12.2024", 2024, 12, 31, true},
        {"12.2024", 2025, 1, 1, false},
        {"2024", 2024, 1, 1, true},
        {"2024", 2024, 12, 31, true},
        {"2024", 2023, 12, 31, false},
        {"2024", 2025, 1, 1, false},
        // an interval of months runs to the last day of its upper month
        {"01.2024/02.2024", 2024, 2, 29, true},
        {"01.2024/02.2024", 2024, 3, 1, false},
        {"01.2024/02.2024", 2024, 1, 1, true},
        {"01.2024/02.2024", 2023, 12, 31, false},
        {"/02.2024", 2024, 2, 29, true},
        {"/02.2024", 2024, 3, 1, false},
        {"02.2024/", 2024, 2, 1, true},
        {"02.2024/", 2024, 1, 31, false},
        // a day compared, the exact mark taking the day itself in
        {">31.01.2024", 2024, 2, 1, true},
        {">31.01.2024", 2024, 1, 31, false},
        {">=31.01.2024", 2024, 1, 31, true},
        {"<01.03.2024", 2024, 2, 29, true},
        {"<01.03.2024", 2024, 3, 1, false},
        {"<=01.03.2024", 2024, 3, 1, true},
        {"<>29.02.2024", 2024, 2, 29, false},
        {"<>29.02.2024", 2024, 3, 1, true},
        {"29.02.2024", 2024, 2, 29, true},
        {"29.02.2024", 2024, 2, 28, false},
        // a day that does not exist, and a backward interval, filter nothing out
        {"31.04.2024", 2024, 5, 1, true},
        {"29.02.2023", 2023, 3, 1, true},
        {"01.03.2024/01.02.2024", 2025, 6, 1, true},
        {"!02.2024", 2024, 2, 29, false},
        {"!02.2024", 2024, 3, 1, true},
    };
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.filtru) + " on " + std::to_string(c.d) + "." + std::to_string(c.m) + "." +
                     std::to_string(c.y));
        t.FieldByName("DATADOC")->SetAsDateTime(EncodeDate(c.y, c.m, c.d));
        // The 2 has the text read by the date rules; the number and text tests pass 1 and 0 in the
        // same place.
        EXPECT_EQ(QlvFilterAccepts(c.filtru, t.FieldByName("DATADOC"), 2, nullptr), c.trece);
    }
}

TEST_F(FilterTerms, NumberComparisonsHoldForBothSigns)
{
    struct Nr
    {
        const char *filtru;
        double valoare;
        bool trece;
    };
    // A minus belongs to the number and is not taken for an interval mark, which is the delimiter
    // "/": "-5/5" runs from -5 to 5, takes in both ends and refuses -5.01 and 5.01. "/-2" has no
    // lower bound and "-2/" no upper one. "!-5/5" negates the whole interval, so 0 fails and 6
    // passes.
    const Nr cazuri[] = {
        {">-5", -4, true},   {">-5", -5, false},  {">-5", -6, false},  {">=-5", -5, true},
        {"<0", -1, true},    {"<0", 0, false},    {"<=0", 0, true},    {">0", 1, true},
        {">0", -1, false},   {"=-3", -3, true},   {"=-3", 3, false},   {"=3", -3, false},
        {"<>-3", -3, false}, {"<>-3", 3, true},   {"-5/5", -5, true},  {"-5/5", 5, true},
        {"-5/5", -5.01, false}, {"-5/5", 5.01, false}, {"/-2", -3, true}, {"/-2", -1, false},
        {"-2/", -2, true},   {"-2/", -3, false},  {"5/-5", 100, true}, // a backward interval keeps every row
        {"!-5/5", 0, false}, {"!-5/5", 6, true},
    };
    for (const Nr &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.filtru) + " on " + std::to_string(c.valoare));
        t.FieldByName("VALOARE")->SetAsFloat(c.valoare);
        EXPECT_EQ(QlvFilterAccepts(c.filtru, t.FieldByName("VALOARE"), 1, nullptr), c.trece);
    }
}

TEST_F(FilterTerms, TermsAreJoinedLeftToRightAndAQuoteIsPlainText)
{
    struct Txt
    {
        const char *filtru;
        const char *obs;
        bool trece;
    };
    // Case makes no difference, so "POP" finds "Pop". With "ION;VASILE&POP", "Vasile" passes the
    // or but fails POP, while "Vasile Pop" passes both. "O'" is searched with its quote, so
    // "Obrien" fails. A trailing "/" asks for the beginning of the text: "Ionel" passes, "Vasile
    // Ion" does not.
    const Txt cazuri[] = {
        {"O'BR", "O'Brien", true},   {"=O'BRIEN", "O'Brien", true}, {"=O'BRIEN", "OBrien", false},
        {"O'", "Obrien", false},     {"ION;POP", "Pop", true},      {"ION&POP", "Pop", false},
        {"ION&POP", "Ion Pop", true}, {"ION;VASILE&POP", "Vasile", false}, {"ION;VASILE&POP", "Vasile Pop", true},
        {"!ION", "Ion", false},      {"ION/", "Ionel", true},       {"ION/", "Vasile Ion", false},
    };
    for (const Txt &c : cazuri)
    {
        SCOPED_TRACE(std::string(c.filtru) + " on " + c.obs);
        t.FieldByName("OBS")->SetAsString(c.obs);
        EXPECT_EQ(QlvFilterAccepts(c.filtru, t.FieldByName("OBS"), 0, nullptr), c.trece);
    }
}
} // namespace
