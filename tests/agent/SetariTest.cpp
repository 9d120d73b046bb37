// Reading and checking "Tarvolin.ini", the names the synchroniser writes into SQL, and the start-up waits.
#include "agent/Main.h"
#include "agent/Sincronizari.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/IniFiles.h"

#include <gtest/gtest.h>

namespace
{
// Parses the lines from memory, so no file is needed. Each call starts with a fresh settings
// object, and keys left out of the lines show their defaults.
TSetariTarvolin Citeste(const QStringList &lines)
{
    TMemIniFile ini{String()};
    TStringList l;
    l.SetStringList(lines);
    ini.SetStrings(l);
    TSetariTarvolin s;
    CitesteSetari(ini, s);
    return s;
}

// The smallest set with nothing missing. Tests read it again and spoil one value at a time.
const QStringList Complet = {"[Configurari]", "DBRetail=srv:5433", "SkemaRetail=RETAIL1", "IDPostretail=POS1",
                             "SkemaBaza=DEMO"};
} // namespace

TEST(Setari, DefaultsAndSwitches)
{
    // The section name is in lower case here and capitalised elsewhere, and both must be found.
    // The x is not a number, so the time-out falls back to 180.
    const TSetariTarvolin s = Citeste({"[configurari]", "  SincronPromotii  =  da  ", "ListareEtichete=Da1",
                                       "SincronStocuri=DA", "Postgres=yes", "ListVer=3", "TimeOutConectareOracle=x"});
    EXPECT_TRUE(s.SincronPromotii);  // blanks around, any letter case
    EXPECT_FALSE(s.ListareEtichete); // "Da1" is not "DA"
    EXPECT_TRUE(s.SincronStocuri);
    EXPECT_FALSE(s.Postgres); // only exactly "1" means PostgreSQL
    EXPECT_EQ(s.PGDBName, "postgres");
    EXPECT_EQ(s.IntervalVerificare, "1");
    EXPECT_EQ(s.TimeOutConectareOracle, 180);
    EXPECT_EQ(s.ListVer, 3);
    EXPECT_TRUE(s.DBBaza.isEmpty());
    // The blank after the equals sign is dropped before the comparison, so this still counts as
    // "1".
    EXPECT_TRUE(Citeste({"[Configurari]", "Postgres= 1"}).Postgres);
}

TEST(Setari, FirstMissingRequiredKeyInOrder)
{
    struct Caz
    {
        QStringList lines;
        const char *lipsa;
    };
    // The required keys are reported in a fixed order. In the second row SkemaBaza is present, yet
    // SkemaRetail is named because it comes earlier. A value made of blanks counts as missing, and
    // the last row expects an empty name because nothing is lacking.
    const Caz cazuri[] = {
        {{"[Configurari]"}, "DBRetail"},
        {{"[Configurari]", "DBRetail=x", "SkemaBaza=B"}, "SkemaRetail"},
        {{"[Configurari]", "DBRetail=x", "SkemaRetail=R"}, "IDPostretail"},
        {{"[Configurari]", "DBRetail=x", "SkemaRetail=R", "IDPostretail=  "}, "IDPostretail"},
        {{"[Configurari]", "DBRetail=x", "SkemaRetail=R", "IDPostretail=1"}, "SkemaBaza"},
        {Complet, ""},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(PrimaSetareLipsa(Citeste(c.lines)), String::fromLatin1(c.lipsa)) << c.lines.join('|').toStdString();
}

TEST(Setari, SchemaNamesAndListVersionAreChecked)
{
    TSetariTarvolin s = Citeste(Complet);
    EXPECT_TRUE(SetareInvalida(s).isEmpty());
    s.SkemaBaza = "DEMO; DROP TABLE X";
    EXPECT_TRUE(SetareInvalida(s).contains("\"SkemaBaza\""));
    // Read afresh so that the bad SkemaBaza from the step before cannot be the one reported.
    s = Citeste(Complet);
    s.SkemaRetail = "retail1,public";
    EXPECT_TRUE(SetareInvalida(s).contains("\"SkemaRetail\""));
    s = Citeste(Complet);
    s.ListVer = 40000; // would not fit the signed tag next to the list id
    EXPECT_TRUE(SetareInvalida(s).contains("ListVer"));
}

TEST(Setari, SchemaNameRule)
{
    for (const char *ok : {"DEMO", "retail1", "_x", "A_B_9"})
        EXPECT_TRUE(IsValidSchemaName(ok)) << ok;
    // The last name has 31 characters, all of them permitted, so its length alone rejects it.
    for (const char *bad : {"", "1A", "a-b", "a b", "a.b", "a\"b", "x;y", "ABCDEFGHIJKLMNOPQRSTUVWXYZ12345"})
        EXPECT_FALSE(IsValidSchemaName(bad)) << bad;
    // Unlike IsValidSchemaName, this variant throws, so a caller cannot go on with a bad name by
    // ignoring a result.
    EXPECT_THROW(CheckSchemaName("a'b", "SkemaBaza"), EArgumentException);
}

TEST(Setari, IntervalMinutes)
{
    struct Caz
    {
        const char *text;
        int minute;
        bool valid;
    };
    // The upper limit comes from milliseconds in a signed 32-bit integer: 35791 minutes are
    // 2,147,460,000 ms and fit below 2,147,483,647, while 35792 minutes are 2,147,520,000 and do
    // not. Rejected texts fall back to 1 minute.
    const Caz cazuri[] = {{"5", 5, true},   {"abc", 1, false},      {"", 1, false},      {"0", 1, false},
                          {"-3", 1, false}, {"35791", 35791, true}, {"35792", 1, false}, {" 7 ", 7, true}};
    for (const Caz &c : cazuri)
    {
        // Starts as the opposite of the expected answer, so the check fails if the function does
        // not write the flag.
        bool valid = !c.valid;
        EXPECT_EQ(MinuteIntreVerificari(c.text, &valid), c.minute) << c.text;
        EXPECT_EQ(valid, c.valid) << c.text;
    }
    // 5 minutes give a tick every 300,000 ms
    EXPECT_EQ(int64_t(MinuteIntreVerificari("5")) * 60 * 1000, 300000);
}

TEST(Setari, ConnectionWaitUsesFullWidthElapsedTime)
{
    // 23:59:50 and a check after midnight: elapsed time keeps growing on the monotonic clock
    const int64_t start = 86390000;
    // 15 seconds later the value is 86,405,000, past the 86,400,000 ms of a day, but the
    // difference is still 15,000.
    EXPECT_FALSE(TimeOutAtins(start, start + 15000, 180));
    // Reaching the limit exactly already counts as timed out.
    EXPECT_TRUE(TimeOutAtins(start, start + 180000, 180));
    // limits above 65535 seconds do not wrap
    EXPECT_FALSE(TimeOutAtins(0, 70000LL * 1000, 100000));
    EXPECT_TRUE(TimeOutAtins(0, 100000LL * 1000, 100000));
    // A limit of 0 expires at once, with no time elapsed.
    EXPECT_TRUE(TimeOutAtins(5, 5, 0));
}

TEST(Setari, HostAndPortOfARemoteServer)
{
    struct Caz
    {
        const char *value, *host, *port;
    };
    // The value is split only when it has a single colon with a port after it. "srv:" and texts
    // with several colons, such as the IPv6 address "::1", stay whole as the host and get port
    // 5432.
    const Caz cazuri[] = {{"srv:5433", "srv", "5433"}, {"srv", "srv", "5432"}, {"srv:", "srv:", "5432"},
                          {"a:b:c", "a:b:c", "5432"},  {"?", "?", "5432"},     {"::1", "::1", "5432"}};
    for (const Caz &c : cazuri)
    {
        String h, p;
        SplitHostPort(c.value, h, p);
        EXPECT_EQ(h, String(c.host)) << c.value;
        EXPECT_EQ(p, String(c.port)) << c.value;
    }
}
