/*
 * Exercises decoded texts cached from the database, the buffered audit of field changes, the mail
 * settings lookup and TryToEdit. The fixture publishes its own connection through a global, drops
 * the text cache and the audit buffer around each of its tests, and collects messages in a list
 * instead of showing them. Auditing takes two steps: changes are first inserted into the shared
 * NotifyModifTable, then a post for one table writes that table's rows to demo.pass_modif. Updates
 * made by direct SQL bypass the cache, which is how a cached answer is told from a fresh one.
 */
#include "framework/data/QlvServerTexts.h"

#include "DataFixture.h"

#include "framework/data/QlvDBSQLTable.h"
#include "framework/text/TextModules.h"
#include "platform/db/MemTable.h"
#include "platform/rtl/Files.h"

namespace
{
class ServerTextsTest : public DataFixture
{
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        InitTextModules();
        c_ = NewConnection();
        c_->Open();
        Qlv32_MainSQLConnection = c_;
        ClearTablesDictionary();
        NotifyModifTable_FREE();
        // Kept for TearDown: the replacement captures this and would point at a destroyed fixture
        // if it outlived the test.
        oldShow_ = qlvdata::Hooks().ShowMessage;
        qlvdata::Hooks().ShowMessage = [this](const String &m, const String &c, qlvdata::TMsgDlgKind)
        {
            messages_.push_back(c + ": " + m);
            return 1;
        };
    }
    void TearDown() override
    {
        qlvdata::Hooks().ShowMessage = oldShow_;
        ClearTablesDictionary();
        NotifyModifTable_FREE();
        DataFixture::TearDown();
    }
    // The condition is pasted into the SQL as it stands; the default 1=1 counts the whole table.
    int AuditRows(const String &where = "1=1")
    {
        return Scalar(c_, "SELECT count(*) FROM demo.pass_modif WHERE " + where).toInt();
    }

    TQlvSQLConnection *c_ = nullptr;
    // Each entry reads "caption: text", although the hook receives the text first and the caption
    // second.
    std::vector<String> messages_;
    std::function<int(const String &, const String &, qlvdata::TMsgDlgKind)> oldShow_;
};

TEST_F(ServerTextsTest, DecodedTextsAreCachedUntilTheRecordIsReset)
{
    EXPECT_EQ(GetTextFromServer("npart", "codpart", "den_part", 1, ";", true), "CLIENT ALFA SRL");
    // The row now differs from the cached text, so getting the old name next proves that no query
    // was made, and that NPART finds the entry made for npart.
    c_->ExecSQL("UPDATE demo.npart SET den_part = 'ALFA NOU' WHERE codpart = 1");
    // the second request is answered from the cache
    EXPECT_EQ(GetTextFromServer("NPART", "CODPART", "DEN_PART", 1, ";", true), "CLIENT ALFA SRL");
    ResetTextFromServer("npart", 1);
    EXPECT_EQ(GetTextFromServer("NPART", "CODPART", "DEN_PART", 1, ";", true), "ALFA NOU");
    c_->ExecSQL("UPDATE demo.npart SET den_part = 'ALFA 3' WHERE codpart = 1");
    // Unlike ResetTextFromServer, this takes no record number and forgets the texts by table name
    // alone.
    ResetDictionary("NPART");
    EXPECT_EQ(GetTextFromServer("NPART", "CODPART", "DEN_PART", 1, ";", true), "ALFA 3");

    // cached under the caller's spelling, still forgotten when the record is saved
    EXPECT_EQ(GetTextFromServer("NPers", "CODPERS", "NUME", 1, ";", false), "POPESCU");
    c_->ExecSQL("UPDATE demo.npers SET nume = 'POPA' WHERE codpers = 1");
    ResetTextFromServer("NPERS", 1);
    EXPECT_EQ(GetTextFromServer("NPers", "CODPERS", "NUME", 1, ";", false), "POPA");
}

TEST_F(ServerTextsTest, SeveralFieldsAreJoinedBySemicolonOrLine)
{
    EXPECT_EQ(GetTextFromServer("NPERS", "CODPERS", "Nume;Prenume", 1, ";", false), "POPESCU;MARIA");
    // The field list is split at semicolons in both calls, while the separator argument shapes the
    // result: ";" is used as it is, but "#" puts a carriage return between the values.
    EXPECT_EQ(GetTextFromServer("NPERS", "CODPERS", "Nume;Prenume", 2, "#", false), "IONESCU\rANA");
}

TEST_F(ServerTextsTest, AFailedDecodeGivesEmptyTextAndIsAskedAgain)
{
    // One unusable item spoils the whole request: the valid NUME is not returned on its own.
    EXPECT_EQ(GetTextFromServer("NPERS", "CODPERS", "NUME;(SELECT 1)", 1, ";", true), "");
    EXPECT_EQ(GetTextFromServer("NOSUCHTABLE", "COD", "DEN", 1, ";", true), "");
    EXPECT_TRUE(messages_.empty());
    // A plain request for the same person still works, so the failures left neither an empty text
    // in its place nor a connection stuck in a failed transaction.
    EXPECT_EQ(GetTextFromServer("NPERS", "CODPERS", "NUME", 1, ";", true), "POPESCU");
}

TEST_F(ServerTextsTest, AuditOfOneTableIsWrittenAndReadBack)
{
    // Arguments are person, table, field, explanation, old value and new value. The apostrophe, $$
    // and END; would end a quoted literal or a dollar-quoted block early if pasted in raw, so the
    // value must read back unchanged.
    NotifyModifTable_INSERT(7, "articole", "PRET", "Pret modificat", "10,5", "O'Neil $$ END; 12");
    NotifyModifTable_INSERT(7, "NPART", "DEN_PART", "Alt tabel", "A", "B");
    NotifyModifTable_INSERT(8, "Articole", "DEN", "Denumire 'noua'", "vechi", "nou");
    // TMP_ARTICOLE selects the rows buffered as "articole" and "Articole": the TMP_ prefix and the
    // letter case do not count. The 12 is stored as codmaster in both rows.
    ASSERT_TRUE(NotifyModifTable_POST("TMP_ARTICOLE", 12));

    TQlvDBSQLTable q(nullptr);
    q.SetConnection(c_);
    // Descending field names put PRET before DEN, so the row of person 7 is read first.
    q.SetSQLText("SELECT persmodif, codmaster, tablename, fieldname, oldvalue, newvalue, explic, "
                 "datamodif IS NOT NULL AS dated FROM demo.pass_modif ORDER BY fieldname DESC");
    q.Open();
    ASSERT_EQ(q.RecordCount(), 2);
    // The write puts the computer name in brackets in front of the explanation given at insert.
    const String computer = "[" + platform::ComputerName() + "]";
    EXPECT_EQ(q.FieldByName("persmodif")->AsString(), "7");
    EXPECT_EQ(q.FieldByName("codmaster")->AsLargeInt(), 12);
    EXPECT_EQ(q.FieldByName("tablename")->AsString(), "ARTICOLE");
    EXPECT_EQ(q.FieldByName("fieldname")->AsString(), "PRET");
    EXPECT_EQ(q.FieldByName("oldvalue")->AsString(), "10,5");
    EXPECT_EQ(q.FieldByName("newvalue")->AsString(), "O'Neil $$ END; 12");
    EXPECT_EQ(q.FieldByName("explic")->AsString(), computer + "Pret modificat");
    EXPECT_TRUE(q.FieldByName("dated")->AsBoolean());
    q.Next();
    EXPECT_EQ(q.FieldByName("persmodif")->AsString(), "8");
    EXPECT_EQ(q.FieldByName("explic")->AsString(), computer + "Denumire 'noua'");
    q.Close();

    // the other table's change stays buffered
    ASSERT_EQ(NotifyModifTable->RecordCount(), 1);
    NotifyModifTable->First();
    EXPECT_EQ(NotifyModifTable->FieldByName("Tabla")->AsString(), "NPART");
    // nothing of that table, or an empty buffer: nothing is sent
    EXPECT_TRUE(NotifyModifTable_POST("ARTICOLE", 13));
    // Still two: the first post removed its rows from the buffer, so posting the table again does
    // not write them twice.
    EXPECT_EQ(AuditRows(), 2);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ServerTextsTest, AFailedAuditWriteKeepsEveryRowAndSaysSo)
{
    // The name has 38 characters and is the only unusual thing about these two rows, so it is what
    // the write fails on.
    const String longName = "TABELA_CU_UN_NUME_MAI_LUNG_DE_TREIZECI";
    NotifyModifTable_INSERT(1, longName, "A", "x", "1", "2");
    NotifyModifTable_INSERT(1, longName, "B", "x", "3", "4");
    EXPECT_FALSE(NotifyModifTable_POST(longName, 5));
    EXPECT_EQ(AuditRows(), 0);
    // Both rows must survive a failed post, otherwise the changes would be lost without ever
    // reaching the audit table.
    EXPECT_EQ(NotifyModifTable->RecordCount(), 2);
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_EQ(messages_[0], "NotifyModif error!: Eroare la salvare NotifyModif pentru tabela \"" + longName + "\"!#");
    // the connection is usable afterwards, and nothing half-written stays in the caller's transaction
    EXPECT_EQ(Scalar(c_, "SELECT 1"), "1");
    EXPECT_FALSE(c_->InTransaction());
}

TEST_F(ServerTextsTest, MailSettingsOfTheLoggedOnUser)
{
    // The three codes set here are the lookup key; GetMailData fills in the remaining fields of
    // the same record.
    TRecMail m;
    m.UserID = 1;
    m.CodServer = 1;
    m.CodFirma = 1;
    GetMailData(c_, m);
    // the credentials travel base64-encoded; the account loader decodes them
    EXPECT_EQ(m.gUserName, "ZGVtb0BmaXJtYS5ybw==");
    EXPECT_EQ(m.gPassword, "cGRvr4quAFLlaN6=");
    EXPECT_EQ(m.gFromAddress, "ZGVtb0BmaXJtYS5ybw==");
    EXPECT_EQ(m.gPort, 587);
    EXPECT_EQ(m.gServerMail, "smtp.firma.ro");
    EXPECT_EQ(m.gDomain, "firma.ro");
    EXPECT_EQ(m.gAuthType, 1);
    EXPECT_EQ(m.gUseTLS, 1);
    EXPECT_EQ(m.gSemnatura, "Cu stima, DEMO SRL");
    EXPECT_TRUE(m.ct_semnatura.startsWith("<hr"));

    TRecMail none;
    none.UserID = 1;
    none.CodServer = 9;
    none.CodFirma = 1;
    GetMailData(c_, none);
    EXPECT_EQ(none.gUserName, "");
    // With no settings for server 9 the signature falls back to ct_semnatura, while the user name
    // stays empty.
    EXPECT_EQ(none.gSemnatura, none.ct_semnatura);

    Quelvar_DeskTopApp = true;
    TRecMail other;
    other.UserID = 2;
    other.CodServer = 1;
    other.CodFirma = 1;
    GetMailData(c_, other);
    // Exactly one message also proves that the two earlier lookups, including the one that found
    // nothing, stayed silent.
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_TRUE(messages_[0].startsWith("Get eMail credentials: "));
}

TEST(TryToEdit, LeavesEditingAndInsertingDatasetsAlone)
{
    TMemTable t(nullptr);
    t.FieldDefs().Add("A", ftInteger);
    t.CreateDataSet();
    t.Open();
    t.Append();
    TryToEdit(&t);
    EXPECT_EQ(t.State(), dsInsert);
    // Post returns the table to browsing, so this time TryToEdit has to change the state itself.
    t.Post();
    TryToEdit(&t);
    EXPECT_EQ(t.State(), dsEdit);
    TryToEdit(nullptr);
}
} // namespace
