// The EAN check digit and the code generator over the sandbox: the first codes with and without the firm's
// prefix, scale codes, the used codes that count, the warnings that stop a run, a failed load, and two sessions
// generating article codes at the same time.
#include "nomenclatures/BarCodeManager.h"

#include "tests/tools/DocTestsFixture.h"

namespace
{
using doctests::DocTests;
using doctests::Shown;

class CoduriBare : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
    }
    // No article code in use.
    void FaraCoduri()
    {
        Exec("UPDATE nartobj SET codextern = NULL, codintern = NULL");
        Exec("DELETE FROM codextalt");
    }
    // The next code must stop the run with that warning.
    void OpritCu(TCodeManager &m, const String &mesaj)
    {
        Mesaj w;
        ExpectMessage(w);
        EXPECT_THROW(m.GetNext(), EAbort);
        EXPECT_EQ(w.text, Shown(mesaj));
    }
};

TEST_F(CoduriBare, CheckDigitByTheModulo10Rule)
{
    struct Caz
    {
        const char *sir;
        TBarCodeTip tip;
        const char *cifra;
    };
    const Caz cazuri[] = {
        {"400638133393", bctEAN13, "1"}, {"000000000000", bctEAN13, "0"}, {"594000000006", bctEAN13, "6"},
        {"9638507", bctEAN8, "4"},       {"03600029145", bctEAN12, "2"}, {"000000001001", bctEAN13, "6"},
    };
    for (const Caz &c : cazuri)
        EXPECT_EQ(GetCheckDigit(c.sir, c.tip, false), c.cifra) << c.sir;
    // silent callers may pass the whole code: only the data digits count
    EXPECT_EQ(GetCheckDigit("4006381333931", bctEAN13, true), "1");

    Mesaj m;
    ExpectMessage(m);
    EXPECT_EQ(GetCheckDigit("40063813339", bctEAN13, false), "");
    EXPECT_EQ(m.text, Shown("Sirul trebuie sa aiba 12 caractere ! "));
    EXPECT_EQ(m.title, "Atentie");
    ExpectMessage(m);
    EXPECT_EQ(GetCheckDigit("96385A7", bctEAN8, false), "");
    EXPECT_EQ(m.text, Shown("Sirul trebuie sa fie numeric ! "));
}

TEST_F(CoduriBare, FirstCodesWithAndWithoutPrefix)
{
    FaraCoduri();
    {
        TCodeManager m(1000, "CODEXTERN", bctEAN13, nart, 1, "");
        EXPECT_EQ(m.GetNext(), "0000000010016");
        EXPECT_EQ(m.GetNext(), "0000000010023");
    }
    {
        TCodeManager m(0, "CODEXTERN", bctEAN13, nart, 2, "594");
        EXPECT_EQ(m.GetNext(), "5940000000011");
    }
    // EAN-8 partner codes need no server lock
    TCodeManager p(0, "CODEXTERN", bctEAN8, npart, 1, "");
    EXPECT_EQ(p.GetNext(), "00000017");
}

TEST_F(CoduriBare, UsedCodesCount)
{
    // the demo objects hold 5940000000011 to ...066; the creator adds an unsaved one
    TCodeManager m(0, "CODEXTERN", bctEAN13, nart, 2, "594",
                   [](TObject *s) { static_cast<TCodeManager *>(s)->AddFromField("5940000000073"); });
    EXPECT_EQ(m.aCodeList.count("594000000005"), 1u);
    EXPECT_EQ(m.GetNext(), "5940000000080");
    // a full code registers its data digits; a separator, a missing check digit or another prefix do not count
    EXPECT_TRUE(m.AddFromField("5940000000097"));
    EXPECT_FALSE(m.AddFromField("594000000.123"));
    EXPECT_FALSE(m.AddFromField("594000000012"));
    EXPECT_FALSE(m.AddFromField("5950000000122"));
    EXPECT_EQ(m.GetNext(), "5940000000103");
    // codes below the start number do not count
    TCodeManager s(594000000050, "CODEXTERN", bctEAN13, nart, 2, "594");
    EXPECT_EQ(s.aCodeList.size(), 1u);
}

TEST_F(CoduriBare, ScaleCodesHaveNoCheckDigitAndStopAfterFiveDigits)
{
    FaraCoduri();
    Exec("UPDATE nartobj SET codextern = '2100042000000' WHERE codobiect = 1");
    TCodeManager m(0, "CODEXTERN", bctEAN13, nart, 2, "21");
    EXPECT_TRUE(m.PentruCantar);
    EXPECT_EQ(m.GetNext(), "2100043000000");
    EXPECT_EQ(m.GetNext(), "2100044000000");

    // article number 99999 is the last: 100000 would run into the zeros and give 2110000000000 again
    Exec("UPDATE nartobj SET codextern = '2199999000000' WHERE codobiect = 2");
    TCodeManager plin(0, "CODEXTERN", bctEAN13, nart, 2, "21");
    OpritCu(plin, "Depasire limita alocata pentru acest tip de cod ! ## Nu pot continua generarea !!");
}

TEST_F(CoduriBare, WarningsStopTheRun)
{
    FaraCoduri();
    TCodeManager faraPrefix(0, "CODEXTERN", bctEAN13, nart, 2, "");
    OpritCu(faraPrefix, "NU ai precizat in constante prefixul pentru EAN13 ! ## Nu pot continua generarea !!");
    TCodeManager lung(0, "CODEXTERN", bctEAN8, nart, 2, "59412345");
    OpritCu(lung, "Lungimea prefixului este prea mare ! ## Nu pot continua generarea !!");
    TCodeManager plin(9999999, "CODEXTERN", bctEAN8, npart, 1, "");
    OpritCu(plin, "Depasire limita alocata pentru acest tip de cod ! ## Nu pot continua generarea !!");
    EXPECT_EQ(Val("SELECT count(*) FROM codextartlock"), "0");
}

TEST_F(CoduriBare, FailedLoadHandsOutNothing)
{
    // used codes that cannot be read would let the run hand out codes already in use
    Mesaj m;
    ExpectMessage(m);
    EXPECT_THROW(TCodeManager(0, "CODNEEXISTENT", bctEAN13, npart, 1, ""), EAbort);
    EXPECT_TRUE(m.text.contains("codneexistent", Qt::CaseInsensitive)) << m.text.toStdString();
    EXPECT_EQ(m.title, "Eroare");
}

TEST_F(CoduriBare, TwoSessionsNeverGetTheSameCode)
{
    TQlvSQLConnection *b = NewConnection("DEMO", "admin");
    b->Open();
    b->VS.g_UserID = 2;
    b->ExecSQL("SELECT pkg_globals_setuserid(2)");

    // both sessions load the same used codes before either hands one out
    TCodeManager ma(0, "CODEXTERN", bctEAN13, nart, 2, "594");
    Qlv32_MainSQLConnection = b;
    TCodeManager mb(0, "CODEXTERN", bctEAN13, nart, 2, "594");
    std::vector<String> coduri;
    for (int i = 0; i < 3; ++i)
    {
        Qlv32_MainSQLConnection = a;
        coduri.push_back(ma.GetNext());
        Qlv32_MainSQLConnection = b;
        coduri.push_back(mb.GetNext());
    }
    // the firm's objects hold ...011 to ...066 (the alternative code ...127 does not count here)
    EXPECT_EQ(coduri, (std::vector<String>{"5940000000073", "5940000000080", "5940000000097", "5940000000103",
                                           "5940000000110", "5940000000127"}));
    EXPECT_EQ(Val("SELECT string_agg(codextern || ':' || userid, ' ' ORDER BY codextern) FROM codextartlock"),
              "5940000000073:1 5940000000080:2 5940000000097:1 5940000000103:2 5940000000110:1 5940000000127:2");
    // a later run counts the locked codes as used
    Qlv32_MainSQLConnection = a;
    {
        TCodeManager mc(0, "CODEXTERN", bctEAN13, nart, 2, "594");
        EXPECT_EQ(mc.GetNext(), "5940000000134");
    }

    // the unlock frees the codes of its user only
    Qlv32_MainSQLConnection = b;
    DeblocheazaCoduriArt("CODEXTERN");
    EXPECT_EQ(Val("SELECT string_agg(codextern::text, ' ' ORDER BY codextern) FROM codextartlock"),
              "5940000000073 5940000000097 5940000000110 5940000000134");
    Qlv32_MainSQLConnection = a;
    DeblocheazaCoduriArt("CODEXTERN");
    EXPECT_EQ(Val("SELECT count(*) FROM codextartlock"), "0");

    // internal codes have their own locks
    Exec("UPDATE nartobj SET codintern = NULL");
    TCodeManager mi(100, "CODINTERN", bctEAN13, nart, 1, "");
    EXPECT_EQ(mi.GetNext(), "0000000001014");
    EXPECT_EQ(Val("SELECT codintern || ':' || userid FROM codintartlock"), "1014:1");
    DeblocheazaCoduriArt("CODINTERN");
    EXPECT_EQ(Val("SELECT count(*) FROM codintartlock"), "0");
}
} // namespace
