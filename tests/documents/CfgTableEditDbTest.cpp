// The extension records of a supplier invoice over the sandbox: the header's and the lines' objects, the editor
// shown and answered through the headless driver (edit, mandatory fields, save, a refused save), the panel's
// layout, the pickers and templates, the lookup sources and the cost centre's command.
#include "documents/CfgTableEdit.h"

#include "tests/tools/DocTestsFixture.h"
#include "tests/framework/controls/FormsTestEnv.h"

#include "nomenclatures/CentreCostFrm.h"
#include "nomenclatures/NCentreCostDB.h"

#include "framework/controls/QlvActiveEdits.h"
#include "framework/controls/QlvDBActives.h"
#include "framework/controls/QlvLabels.h"
#include "framework/controls/QlvListDlg.h"
#include "framework/data/QlvDBDataConnection.h"
#include "framework/data/QlvDBDataModule.h"
#include "framework/data/QlvDBSQLTable.h"
#include "framework/data/QlvDBTables.h"
#include "framework/grids/QlvDBGrids.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/ExtCtrls.h"

#include <QDir>

#include <cmath>

FORMS_TEST_ENVIRONMENT;

namespace
{
using doctests::DocTests;
using doctests::Shown;

class CfgTableEditDb : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Constant(7901, "DataFieldisSysDate", "1");
        Constant(7902, "CfgEditMultiCol", "1");
        Holder();
        Defineste(7901, "INTRARIF", "CODINTR",
                  {{"NRAUTO", "A", 1, 0}, {"DATAREC", "D", 0, 0}, {"OBS", "M", 0, 0}});
        Defineste(7902, "INTRARIF1", "CODINTR1", {{"LOT", "A", 0, 0}, {"GREUTATE", "N", 0, 1}});
        Exec("INSERT INTO intrari (codintr, tipdoc, nrdoc) VALUES (7901, 1, 79)");
        Exec("INSERT INTO intrari1 (codintr1, codintr, cant) VALUES (79011, 7901, 1), (79012, 7901, 2), "
             "(79013, 7901, 3)");
        Exec("INSERT INTO intrarif1 (codintrarif1, codintr1, lot, greutate) VALUES (500, 79012, 'L-500', 4.5)");
        master = Cursor("SELECT * FROM intrari WHERE codintr = 7901");
        linii = Cursor("SELECT * FROM intrari1 WHERE codintr = 7901 ORDER BY codintr1");
        main = NewForm<TForm>(nullptr);
        main->SetBounds(0, 0, 1000, 800);
        Application->SetMainForm(main);
    }
    void TearDown() override
    {
        delete editor;
        editor = nullptr;
        ECfgEditor = nullptr;
        Application->SetMainForm(nullptr);
        delete main;
        master.reset();
        linii.reset();
        DocTests::TearDown();
    }
    // Fields (name, kind, mandatory, with total) of a table; then the server's structure check.
    void Defineste(int Cod, const String &Tabela, const String &Cheie,
                   std::initializer_list<std::tuple<const char *, const char *, int, int>> Campuri)
    {
        Exec(QString("INSERT INTO cfgtables (codcfgtable, numetabela) VALUES (%1, '%2')").arg(Cod).arg(Tabela));
        int i = 0;
        for (const auto &[camp, tip, oblig, total] : Campuri)
            Camp(Cod, ++i, camp, tip, oblig, total);
        checkStructExtensie(Tabela, Cheie);
    }
    void Camp(int Cod, int i, const QString &camp, const QString &tip, int oblig = 0, int total = 0)
    {
        Exec(QString("INSERT INTO cfgtables1 (codcfgtable1, codcfgtable, numecamp, caption, tip, marime, zecimale, "
                     "obligatoriu, hastotal, indexlocal) VALUES (%1, %2, '%3', 'Cap %3', '%4', 20, 2, %5, %6, %7)")
                 .arg(Cod * 100 + i)
                 .arg(Cod)
                 .arg(camp)
                 .arg(tip)
                 .arg(oblig)
                 .arg(total)
                 .arg(i));
    }
    std::unique_ptr<TQlvDBSQLTable> Cursor(const String &Sql)
    {
        auto q = std::make_unique<TQlvDBSQLTable>(nullptr);
        q->SetConnection(a);
        q->SetSQLText(Sql);
        q->Open();
        return q;
    }
    // The editor of the invoice with its header and lines objects (header first), not shown.
    void Editor()
    {
        editor = new TECfgEditor(nullptr);
        ECfgEditor = editor;
        editor->FOnsaveDocument = [this](TObject *) { ++salvari; };
        antet = new TCFGObj("INTRARIF", master.get(), "SELECT * FROM <OWNER>.INTRARIF WHERE CODINTR = 7901");
        antet->ForceMasterTableType = true;
        randuri = new TCFGObj("INTRARIF1", linii.get(),
                              "SELECT * FROM <OWNER>.INTRARIF1 WHERE CODINTR1 IN (SELECT CODINTR1 FROM "
                              "<OWNER>.INTRARI1 WHERE CODINTR = 7901)");
        randuri->AddFrontField("AutoNumbering", "Nr.", 30, taRightJustify);
        randuri->AddFrontField("CANT", "Cantitate", 80);
        randuri->AddFrontField("Necunoscut", "X", 50);
        ASSERT_TRUE(antet->FInitializat && randuri->FInitializat);
        editor->AddObject(antet);
        editor->AddObject(randuri);
        editor->PDoc->SetCaption("Document: Factura 79 din 01.01.2024");
    }
    void Show(std::function<void(TECfgEditor &)> Answer)
    {
        h.ExpectModal([&](TCustomForm &f) { Answer(dynamic_cast<TECfgEditor &>(f)); });
        editor->ShowModal();
    }
    String Rows(const String &Sql) { return Val("SELECT string_agg(x, '|' ORDER BY x) FROM (" + Sql + ") q"); }

    std::unique_ptr<TQlvDBSQLTable> master, linii;
    TForm *main = nullptr;
    TECfgEditor *editor = nullptr;
    TCFGObj *antet = nullptr, *randuri = nullptr;
    int salvari = 0;
};

TEST_F(CfgTableEditDb, LinesGetOneRowEachWithFreshKeysLinksAndDefaults)
{
    Editor();
    randuri->GoToRecord();
    TDataSet *t = randuri->FTmpTable;
    ASSERT_EQ(t->RecordCount(), 3);
    EXPECT_FALSE(t->FindField("Necunoscut"));
    std::vector<int64_t> chei;
    String legaturi, numere;
    for (t->First(); !t->Eof(); t->Next())
    {
        chei.push_back(t->FieldByName("CODINTRARIF1")->AsLargeInt());
        legaturi += t->FieldByName("CODINTR1")->AsString() + ";";
        numere += t->FieldByName("Autonumbering")->AsString();
    }
    // the stored row first, then the two lines without one
    EXPECT_EQ(legaturi, "79012;79011;79013;");
    EXPECT_EQ(numere, "123");
    EXPECT_EQ(chei[0], 500);
    EXPECT_GT(chei[1], 0);
    EXPECT_GT(chei[2], chei[1]);
    ASSERT_TRUE(t->Locate("CODINTR1", 79011));
    EXPECT_EQ(t->FieldByName("CANT")->AsInteger(), 1);
    EXPECT_TRUE(t->FieldByName("LOT")->IsNull());
    EXPECT_DOUBLE_EQ(randuri->FTotalTable->FieldByName("GREUTATE")->AsFloat(), 4.5);

    // the header: one new row with today's date
    antet->GoToRecord();
    ASSERT_EQ(antet->FTmpTable->RecordCount(), 1);
    EXPECT_EQ(antet->FTmpTable->FieldByName("CODINTR")->AsInteger(), 7901);
    EXPECT_EQ(std::floor(double(antet->FTmpTable->FieldByName("DATAREC")->AsDateTime())), double(Date()));
}

TEST_F(CfgTableEditDb, AnUndefinedOrMissingColumnIsReportedOnceAndLoadingGoesOn)
{
    Superuser("ALTER TABLE demo.intrarif1 ADD COLUMN nedefinit varchar(10)");
    Camp(7902, 9, "LIPSA", "A");
    Editor();
    Mesaj m;
    ExpectMessage(m);
    randuri->GoToRecord();
    EXPECT_EQ(Shown(m.text), "Exista incoerente intre structura definita de utilizator si structura tabelei INTRARIF1");
    EXPECT_EQ(randuri->Incoerente, 2);
    EXPECT_EQ(randuri->FTmpTable->RecordCount(), 3);
}

TEST_F(CfgTableEditDb, SavingWritesEveryObjectInOneCommitAndReloads)
{
    Editor();
    Show(
        [&](TECfgEditor &e)
        {
            EXPECT_TRUE(e.BEdit->Visible());
            EXPECT_FALSE(e.BSave->Visible());
            EXPECT_TRUE(e.PGrid->Visible());
            EXPECT_EQ(e.FGrid->DataSource()->DataSet(), randuri->FTmpTable);
            h.Click(e.BEdit);
            EXPECT_TRUE(e.BSave->Visible());
            TDataSet *h1 = antet->FTmpTable;
            h1->Edit();
            h1->FieldByName("NRAUTO")->SetAsString("B-79-XYZ");
            h1->Post();
            TDataSet *l = randuri->FTmpTable;
            ASSERT_TRUE(l->Locate("CODINTR1", 79013));
            l->Edit();
            l->FieldByName("LOT")->SetAsString("L-3");
            l->FieldByName("GREUTATE")->SetAsFloat(2);
            l->Post();
            EXPECT_DOUBLE_EQ(randuri->FTotalTable->FieldByName("GREUTATE")->AsFloat(), 6.5);
            h.Click(e.BSave);
            EXPECT_EQ(e.FState, dsBrowse);
            EXPECT_EQ(salvari, 1);
            EXPECT_EQ(randuri->FTmpTable->RecordCount(), 3);
            h.Click(e.BIes);
        });
    EXPECT_EQ(Rows("SELECT codintr || ':' || nrauto AS x FROM intrarif"), "7901:B-79-XYZ");
    EXPECT_EQ(Rows("SELECT codintr1 || ':' || COALESCE(lot, '') || ':' || COALESCE(greutate, 0) AS x FROM intrarif1"),
              "79011::0|79012:L-500:4.50|79013:L-3:2.00");
}

TEST_F(CfgTableEditDb, AnEmptyMandatoryFieldStopsTheSaveInTheEditState)
{
    Editor();
    Show(
        [&](TECfgEditor &e)
        {
            h.Click(e.BEdit);
            Mesaj m;
            ExpectMessage(m);
            h.Click(e.BSave);
            EXPECT_EQ(Shown(m.text).toStdString(), "Nu ai introdus valoare pentru campul \r Cap NRAUTO");
            EXPECT_EQ(e.FState, dsEdit);
            EXPECT_EQ(salvari, 0);
            h.Click(e.BCancel);
            EXPECT_EQ(e.FState, dsBrowse);
            h.Click(e.BIes);
        });
    EXPECT_EQ(Val("SELECT count(*) FROM intrarif"), "0");
}

TEST_F(CfgTableEditDb, ARefusedSaveKeepsTheEditsAndTheEditStateAndReportsNoSave)
{
    Superuser("CREATE FUNCTION demo.refuza79() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
              "'Lot blocat'; END $$; CREATE TRIGGER refuza79 BEFORE UPDATE ON demo.intrarif1 FOR EACH ROW "
              "EXECUTE FUNCTION demo.refuza79()");
    Editor();
    Show(
        [&](TECfgEditor &e)
        {
            h.Click(e.BEdit);
            antet->FTmpTable->Edit();
            antet->FTmpTable->FieldByName("NRAUTO")->SetAsString("B-1");
            antet->FTmpTable->Post();
            ASSERT_TRUE(randuri->FTmpTable->Locate("CODINTR1", 79012));
            randuri->FTmpTable->Edit();
            randuri->FTmpTable->FieldByName("LOT")->SetAsString("L-nou");
            randuri->FTmpTable->Post();
            Mesaj m;
            ExpectMessage(m);
            h.Click(e.BSave);
            EXPECT_TRUE(Shown(m.text).startsWith("Eroare la postare date")) << m.text.toStdString();
            EXPECT_TRUE(m.text.contains("Lot blocat")) << m.text.toStdString();
            EXPECT_EQ(e.FState, dsEdit);
            EXPECT_EQ(salvari, 0);
            ASSERT_TRUE(randuri->FTmpTable->Locate("CODINTR1", 79012));
            EXPECT_EQ(randuri->FTmpTable->FieldByName("LOT")->AsString(), "L-nou");
            EXPECT_EQ(antet->FTmpTable->FieldByName("NRAUTO")->AsString(), "B-1");
            h.Click(e.BCancel);
            h.Click(e.BIes);
        });
    // nothing of the save reached the server
    EXPECT_EQ(Val("SELECT count(*) FROM intrarif"), "0");
    EXPECT_EQ(Rows("SELECT codintr1 || ':' || lot AS x FROM intrarif1"), "79012:L-500");
}
} // namespace
