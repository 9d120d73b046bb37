// Quality certificates saved through their working tables: the field checks in order, one number of one object
// and serial from two partners refused (an apostrophe in the number checked like any text), the producer's
// country taken for a new certificate.
#include "nomenclatures/NCertifDB.h"

#include "tests/framework/data/BrowseList.h"
#include "tests/framework/data/ModuleFixture.h"

#include "documents/CarneteDoc.h"
#include "framework/data/QlvDBDataView.h"
#include "framework/data/QlvDBSQLProperty.h"
#include "framework/data/QlvDBTables.h"
#include "session/cContCon.h"
#include "platform/db/Fields.h"
#include "platform/rtl/Exceptions.h"
#include "session/ConstGlobals.h"

#include <memory>
#include <vector>

namespace
{
const TQlvDBModuleClass CertifClass = &TCertifDB::Make;

// Drives the master table of the global CertifDB through a user's steps: Nou() appends a record
// and fills it, Save() posts it and turns a refusal into its message. A refused record stays open,
// so a test calls NetCancel() before the next Nou().
class Certif : public ModuleFixture
{
protected:
    void SetUp() override
    {
        ModuleFixture::SetUp();
        g_AnLuna = new TAnLunaObj;
        g_AnLuna->SkipPropagarePeServer = true;
        // The working month, January 2024, lies before the current one, May. The check that a new
        // certificate gets no preset date depends on this gap.
        g_AnLuna->SetLucru({2024, 1});
        g_AnLuna->SetCurent({2024, 5});
        TQlvDBModule::AllocModule(CertifDB, CertifClass, conn);
        list = std::make_unique<BrowseList>(conn, "SELECT codcertif FROM certif ORDER BY 1", "PKG_CERTIF");
        T()->SetConnection(conn);
        T()->SetCurrentView(list.get());
        T()->Open();
    }
    void TearDown() override
    {
        // The master table lets go of the browse list before the module is released; the list
        // itself is a member and lives until the fixture is destroyed.
        T()->SetCurrentView(nullptr);
        while (CertifDB)
            TQlvDBModule::ReleaseModule(CertifDB);
        delete g_AnLuna;
        g_AnLuna = nullptr;
        ModuleFixture::TearDown();
    }
    static TQlvDBMasterTable *T() { return CertifDB->Certif; }
    // An empty result means the record was saved. A refusal arrives as EAbort and gives the last
    // message shown, or "abort" when there was none; any other exception leaves this method and
    // fails the test.
    String Save()
    {
        // Without this, a message left from an earlier save could be taken for the reason of this
        // one.
        shown.clear();
        try
        {
            T()->NetPost();
        }
        catch (const EAbort &)
        {
            return shown.empty() ? String("abort") : shown.back();
        }
        return String();
    }
    void Nou(const char *nr, int64_t part)
    {
        // With a nonzero FCodObiect, NetAppend fills the record from the opener's values; 0 keeps
        // it to what is typed below.
        CertifDB->FCodObiect = 0;
        T()->NetAppend();
        T()->FieldByName("NRCERTIF")->SetAsString(nr);
        T()->FieldByName("DATAPRIMIRE")->SetAsDateTime(EncodeDate(2024, 1, 10));
        T()->FieldByName("CODOBIECT")->SetAsLargeInt(5);
        T()->FieldByName("CODSERIE")->SetAsLargeInt(7);
        // A partner of 0 leaves CODPART untouched, so the caller can try a certificate without a
        // producer.
        if (part)
            T()->FieldByName("CODPART")->SetAsLargeInt(part);
    }
    std::unique_ptr<BrowseList> list;
};

TEST_F(Certif, FieldChecksAndOneNumberPerPartner)
{
    Nou("Q'1", 11);
    EXPECT_TRUE(T()->FieldByName("DATAPRIMIRE")->AsDateTime() > 0);
    ASSERT_EQ(Save(), "");
    Nou(" Q'1 ", 11);
    EXPECT_EQ(Save(), "") << "the same partner may repeat the number";
    // Same number, object 5 and serial 7, but partner 12 where 11 is stored: that is the refused
    // combination. The next save shows that partner 12 is accepted with another number.
    Nou("Q'1", 12);
    EXPECT_EQ(Save(), "Certificat existent in baza de date !");
    T()->NetCancel();
    Nou("Q'2", 12);
    EXPECT_EQ(Save(), "");

    struct Caz
    {
        const char *camp, *mesaj;
    } cazuri[] = {{"NRCERTIF", "Introdu numarul certificatului !"},
                  {"DATAPRIMIRE", "Introdu data primirii certificatului !"},
                  {"CODOBIECT", "Selecteaza articolul !"},
                  {"CODSERIE", "Selecteaza seria !"},
                  {"CODPART", "Selecteaza partenerul !"}};
    // Each round starts from a record that would pass and empties one field, so the message can
    // only come from the check on that field.
    for (const Caz &c : cazuri)
    {
        Nou("Q9", 11);
        T()->FieldByName(c.camp)->Clear();
        EXPECT_EQ(Save(), String(c.mesaj));
        T()->NetCancel();
    }
    Nou("Q9", 0);
    // Type 3 makes the producer a store and not a partner, so the same gap is reported with
    // another message than in the CODPART case above.
    T()->FieldByName("TIPPART")->SetAsInteger(3);
    EXPECT_EQ(Save(), "Selecteaza gestiunea producatoarea !");
    T()->NetCancel();
}

TEST_F(Certif, NewCertificateOfAnObjectTakesTheOpenersValues)
{
    conn->ExecSQL("INSERT INTO num (codum, den_um) VALUES (96101, 'buc')");
    conn->ExecSQL("INSERT INTO nart (codarticol, den_articol, codum) VALUES (96101, 'Surub', 96101)");
    conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (96111, 96101, 'Surub M4')");
    CertifDB->FCodObiect = 96111;
    CertifDB->FCodSerie = 3;
    CertifDB->FCodPart = 4;
    // Under type 3 the opener's FCodPart is a store code: the 4 goes to CODGEST, CODPART stays
    // null and PRODUCTIE becomes 1.
    CertifDB->FTipPart = 3;
    CertifDB->FNrCertif = "C-1";
    CertifDB->FDataPrimire = EncodeDate(2024, 1, 2);
    T()->NetAppend();
    EXPECT_EQ(T()->FieldByName("DENOBIECT")->AsString(), "Surub M4");
    EXPECT_EQ(T()->FieldByName("CODGEST")->AsLargeInt(), 4);
    EXPECT_TRUE(T()->FieldByName("CODPART")->IsNull());
    EXPECT_EQ(T()->FieldByName("PRODUCTIE")->AsInteger(), 1);
    EXPECT_EQ(T()->FieldByName("NRCERTIF")->AsString(), "C-1");
    EXPECT_TRUE(T()->FieldByName("CODTARA")->IsNull()) << "no producer location, no partner location";
    ASSERT_EQ(Save(), "");
    // Read from certif itself, to show that the values went past the working tables into the
    // stored row.
    EXPECT_EQ(Scalar(conn, "SELECT codgest || ':' || tippart FROM certif WHERE nrcertif = 'C-1'"), "4:3");

    // in a past working month nothing presets the date
    CertifDB->FCodObiect = 0;
    // FDataPrimire still holds 2 January from above, but with FCodObiect at 0 the opener's values
    // are not applied.
    T()->NetAppend();
    EXPECT_TRUE(T()->FieldByName("DATAPRIMIRE")->IsNull());
    T()->NetCancel();
}

// The views list the stored certificates that carry a serial, of the session's subunit or, at the firm level,
// of the user's dedicated subunits, and narrowed to the opener's object and serial.
TEST_F(Certif, ViewsListCertificatesWithASerialOfTheSubunits)
{
    conn->ExecSQL("INSERT INTO nart (codarticol, den_articol) VALUES (96201, 'Vopsea')");
    conn->ExecSQL("INSERT INTO nartobj (codobiect, codarticol, denumire) VALUES (96211, 96201, 'Vopsea alba')");
    conn->ExecSQL("INSERT INTO nserii (codserie, serie, codobiect) VALUES (96221, 'L1', 96211), (96222, 'L2', 96211)");
    // Certificate 0 has neither number nor serial and is still listed. C is left out for its
    // missing serial, and D belongs to subunit 4, outside both scopes tried below. A is in subunit
    // 2 and B in 3.
    conn->ExecSQL("INSERT INTO certif (codcertif, nrcertif, codobiect, codserie, subunitate) VALUES "
                  "(0, '', 96211, NULL, 0), (96231, 'A', 96211, 96221, 2), (96232, 'B', 96211, 96222, 3), (96233, 'C', 96211, NULL, 2), "
                  "(96234, 'D', 96211, 96221, 4)");
    const int64_t oldSub = conn->VS.g_Subunitate;
    // the list text as the view runs it unfiltered
    auto lista = [this](TQlvDBDataViewInfo *info)
    {
        // The handler writes the current subunit and the opener's filters into the text, so it
        // runs before each read. A comma follows each number, so certificate 0 appears as a
        // leading comma: ",A," stands for 0 and then A.
        info->OnCustomizeSqlText(info);
        return Scalar(conn, "SELECT string_agg(nrcertif || ',', '' ORDER BY codcertif) FROM (" +
                                GetSqlWithOwner(info->SQL()->Text(), false, String()) + ") v");
    };
    conn->VS.g_Subunitate = 2;
    EXPECT_EQ(lista(CertifDB->ViewMare), ",A,") << "the empty certificate first; none without a serial";
    conn->VS.g_Subunitate = 1;
    // At subunit 1 the view goes by the codes in this temporary table, so it has to exist before
    // the list is read.
    conn->ExecSQL("CALL create_qlv_temp('tmp_subunitdedicate')");
    conn->ExecSQL("INSERT INTO tmp_subunitdedicate (codsubunit) VALUES (2), (3)");
    EXPECT_EQ(lista(CertifDB->ViewMic), ",A,B,") << "the firm level: the dedicated subunits";
    CertifDB->FCodObiect = 96211;
    // Serial 96222 belongs to B alone, so A drops out although it has the same object.
    CertifDB->FCodSerie = 96222;
    EXPECT_EQ(lista(CertifDB->ViewMare), ",B,") << "the opener's object and serial";
    CertifDB->FCodObiect = 0;
    // One code narrows the list to a single certificate, and here even the empty certificate 0 is
    // left out.
    CertifDB->DoarCertificatul = 96231;
    EXPECT_EQ(lista(CertifDB->ViewMare), "A,");
    CertifDB->DoarCertificatul = 0;
    conn->VS.g_Subunitate = oldSub;
}

// With "CarnetCertCal" on, the opened table gets a number book of the certificates, and a new certificate
// takes its number and series from it.
TEST_F(Certif, NewCertificateNumberedFromTheBook)
{
    // SetUp() opened the table before the constant was written, so the table is closed here and
    // the later Open() meets the constant.
    T()->Close();
    EXPECT_EQ(CertifDB->CarnetCertCal, nullptr);
    ScrieConstanta(conn, 96241, "CarnetCertCal", "1");
    TKConst konst(nullptr, conn);
    KConst = &konst;
    // Book 96242 covers numbers 40 to 60. The doclink row ties it to codmacheta 503, and the
    // docfree row gives the whole range as free.
    conn->ExecSQL("INSERT INTO doccarnete (codcarnet, simbol, denumire, serie, startnr, endnr, inactiv, subunitatea) "
                  "VALUES (96242, 'CQ', 'Certificate', 'CQ', 40, 60, 0, 1)");
    conn->ExecSQL("INSERT INTO doclink (coddoclink, codcarnet, codmacheta) VALUES (96242, 96242, 503)");
    conn->ExecSQL("INSERT INTO docfree (coddocfree, codcarnet, startnr, endnr) VALUES "
                  "(nextval('seq_docfree'), 96242, 40, 60)");
    T()->Open();
    ASSERT_NE(CertifDB->CarnetCertCal, nullptr);
    T()->NetAppend();
    EXPECT_EQ(T()->FieldByName("ARECARNETDOC")->AsInteger(), 1);
    EXPECT_EQ(T()->FieldByName("CARNETDOC")->AsLargeInt(), 96242);
    EXPECT_EQ(T()->FieldByName("SERIADOC")->AsString(), "CQ");
    const String nr = T()->FieldByName("NRCERTIF")->AsString();
    EXPECT_TRUE(nr == "40" || nr == "41") << nr.toStdString();
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM doclock WHERE codcarnet = 96242"), "1") << "the number is held";
    T()->NetCancel();
    EXPECT_EQ(Scalar(conn, "SELECT count(*) FROM doclock WHERE codcarnet = 96242"), "0") << "and released on cancel";
    T()->Close();
    EXPECT_EQ(CertifDB->CarnetCertCal, nullptr) << "freed with the table";
    // konst is a local of this test, so the global is cleared before the object goes.
    KConst = nullptr;
}
} // namespace
