// The open sequence's statements and text rules of both dialects, as text.
#include "framework/data/QlvSessionSQL.h"

#include "framework/data/QlvDataEnv.h"
#include "platform/rtl/Files.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace
{

const String CR(QChar(13));

// Keeps only the texts, so a whole sequence compares with a plain list in one step;
// SkipTranslation has to be checked separately.
std::vector<String> Texts(const std::vector<TQlvSessionStatement> &v)
{
    std::vector<String> r;
    for (const auto &s : v)
        r.push_back(s.Text);
    return r;
}

TEST(SessionSettings, OracleStatementsAndTrace)
{
    // The order matters as well as the wording, since the vectors are compared element by element.
    const std::vector<String> nls = {
        "ALTER SESSION SET NLS_TERRITORY          = \"ROMANIA\"",
        "ALTER SESSION SET NLS_LANGUAGE           = \"ROMANIAN\"",
        "ALTER SESSION SET NLS_DATE_LANGUAGE      = \"ROMANIAN\"",
        "ALTER SESSION SET NLS_NUMERIC_CHARACTERS = \".,\"",
        "ALTER SESSION SET NLS_DATE_FORMAT        = \"DD.MM.YYYY\"",
        "ALTER SESSION SET NLS_SORT               = \"BINARY\"",
    };
    // A trace value of "?" means no tracing, so only the six NLS statements come back.
    EXPECT_EQ(Texts(QlvSessionSettingsSQL(false, "?", "quelvar")), nls);

    // A numeric trace value appends three statements after the NLS ones and becomes the level of
    // the last.
    std::vector<String> traced = nls;
    traced.push_back("ALTER SESSION SET TRACEFILE_IDENTIFIER = 'quelvar'");
    traced.push_back("ALTER SESSION SET TIMED_STATISTICS = TRUE ");
    traced.push_back("ALTER SESSION SET EVENTS ' 10046 trace name context forever, level 12'");
    EXPECT_EQ(Texts(QlvSessionSettingsSQL(false, "12", "quelvar")), traced);

    // Settings-file values cannot leave their literals.
    const auto hostile = Texts(QlvSessionSettingsSQL(false, "4' scope=spfile --", "x' y"));
    // Index 6 is the first statement after the six NLS ones. The apostrophe is doubled, so it
    // stays inside the literal.
    EXPECT_EQ(hostile[6], "ALTER SESSION SET TRACEFILE_IDENTIFIER = 'x'' y'");
    // The trace text is not a number, so none of it is used and the level becomes 1.
    EXPECT_EQ(hostile[8], "ALTER SESSION SET EVENTS ' 10046 trace name context forever, level 1'");
    for (const auto &s : QlvSessionSettingsSQL(false, "4", "q"))
        EXPECT_FALSE(s.SkipTranslation);
}

TEST(SessionSettings, PostgresLocaleBlockThenDateStyle)
{
    // The trace value and identifier have no effect in this dialect: even with "12" there are just
    // two statements.
    const auto st = QlvSessionSettingsSQL(true, "12", "x");
    ASSERT_EQ(st.size(), 2u);
    EXPECT_TRUE(st[0].SkipTranslation);
    // The block opens with a Windows locale name and also carries the ro_RO.UTF-8 form; the
    // handler keeps a name the server does not know from failing the whole sequence.
    EXPECT_TRUE(st[0].Text.startsWith("DO $$ \nBEGIN \n  SET LC_MESSAGES=\"Romanian_Romania.1250\"; \n"));
    EXPECT_TRUE(st[0].Text.contains("EXCEPTION WHEN OTHERS THEN \n"));
    EXPECT_TRUE(st[0].Text.contains("SET LC_MONETARY=\"ro_RO.UTF-8\""));
    EXPECT_TRUE(st[0].Text.endsWith("END$$;"));
    // GERMAN makes PostgreSQL write dates as DD.MM.YYYY, the same format the Oracle settings ask
    // for.
    EXPECT_EQ(st[1].Text, "SET datestyle TO GERMAN");
    EXPECT_FALSE(st[1].SkipTranslation);
}

TEST(SessionSettings, FirmQueryOfEachDialect)
{
    const String pg = QlvFirmDataSQL("demo", true);
    // PostgreSQL reads the address from a result column in a sub-select and passes an extra
    // leading Null; the Oracle text further down calls the function directly.
    EXPECT_TRUE(pg.contains(" (Select GetAdresa.QUELVAR_Result from  QLVADMIN.GetAdresa (Null,f.sector,f.strada,f.nr1,f.nr2,"
                            "f.bloc,f.scara,f.etaj,f.ap, null)) AS ADRESA, " +
                            CR));
    EXPECT_TRUE(pg.endsWith("WHERE  UPPER(F.SKEMAFIRMA) = 'DEMO'"));
    const String ora = QlvFirmDataSQL("demo", false);
    EXPECT_TRUE(ora.contains(" QlvADMIN.GetAdresa (f.sector,f.strada,f.nr1,f.nr2,f.bloc,f.scara,f.etaj,f.ap, null) AS ADRESA, "));
    EXPECT_TRUE(ora.startsWith("SELECT " + CR + "  F.CODFIRMA,F.DENFIRMA,F.SKEMAFIRMA, F.EMAIL, "));
    EXPECT_EQ(ora.count(CR), 9);

    // These two builders take no dialect argument and follow the global flag, so it is saved here
    // and put back at the end for later tests.
    const bool old = Quelvar_POSTGRES;
    Quelvar_POSTGRES = false;
    EXPECT_TRUE(QlvSubunitDataSQL(2).contains(
        " <OWNER>.GetAdresa (a.sector,a.strada,a.nr1,a.nr2,a.bloc,a.scara,a.etaj,a.Apart, null) AS ADRESA, "));
    EXPECT_TRUE(QlvSubunitDataSQL(2).endsWith("WHERE  S.CodSubunit = 2"));
    // Tests one bit of a combined value: 6 & 4 is 4 and matches, 3 & 4 is 0 and does not.
    EXPECT_TRUE(QlvRepresentativeSQL(5).endsWith("WHERE A.CodPart = 5 AND BITAND(A.SEDIUSOCIAL,4)  = 4"));
    Quelvar_POSTGRES = true;
    // PostgreSQL's & works on integer types, hence the cast.
    EXPECT_TRUE(QlvRepresentativeSQL(5).endsWith("WHERE A.CodPart = 5 AND (CAST(A.SEDIUSOCIAL AS INTEGER) & 4) = 4"));
    Quelvar_POSTGRES = old;
}

TEST(SessionSettings, PostalCodesAndBucharestSectors)
{
    struct
    {
        const char *code, *padded, *suffix;
    } codes[] = {{"123", "000123", " CP.000123"}, {"", "", ""}, {"030167", "030167", " CP.030167"}, {"1234567", "1234567", " CP.1234567"}};
    for (const auto &c : codes)
    {
        // Starts non-empty to show that the suffix is overwritten even for an empty code, where it
        // must become empty. Codes shorter than six digits are padded with zeros, and longer ones
        // are not cut.
        String suffix = "old";
        EXPECT_EQ(QlvPostalCode(c.code, suffix), c.padded);
        EXPECT_EQ(suffix, c.suffix);
    }
    // The name is trimmed and upper-cased only when it is Bucharest and a sector is given;
    // otherwise it comes back untouched, blanks included.
    EXPECT_EQ(QlvOrasCuSector(" bucuresti ", "3"), "BUCURESTI SECTOR 3");
    EXPECT_EQ(QlvOrasCuSector(" bucuresti ", ""), " bucuresti ");
    EXPECT_EQ(QlvOrasCuSector("Cluj", "3"), "Cluj");
}

TEST(SessionSettings, ParametersFileIsReadFromTheProgramFolder)
{
    QTemporaryDir dir;
    // The program folder is process-wide, so it is restored at the end; the temporary folder
    // disappears with this test.
    const String old = ProgramFolder();
    platform::SetProgramFolder(dir.path());
    EXPECT_EQ(qlvdata::ReadValueWithDefault("ORACLE", "TRACE_SQL", "?", "DBParams.ini"), "?"); // no file
    QFile f(dir.path() + "/DBParams.ini");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Section and key are written in another case than they are asked for, so the lookup must
    // ignore case.
    f.write("[Oracle]\r\nTrace_SQL=12\r\n");
    // Closing flushes the buffered bytes; before that the reader could find an empty file.
    f.close();
    EXPECT_EQ(qlvdata::ReadValueWithDefault("ORACLE", "TRACE_SQL", "?", "DBParams.ini"), "12");
    // The file and section exist but the key does not, which gives the default just as a missing
    // file does.
    EXPECT_EQ(qlvdata::ReadValueWithDefault("ORACLE", "TRACEFILE_EXT", "quelvar", "DBParams.ini"), "quelvar");
    platform::SetProgramFolder(old);
}

} // namespace
