// The definition form filled from spreadsheets (.xlsx and .xls made by the suite's own writers) and the definition
// exported as an archive, over the sandbox, shown headless.
#include "accounting/charts/NSitFinDB.h"
#include "accounting/charts/SitFinFrm.h"

#include "tests/framework/controls/FormsTestEnv.h"
#include "tests/framework/data/BrowseList.h"
#include "tests/tools/DocTestsFixture.h"

#include "framework/data/QlvDBTables.h"
#include "lists/ListaExport.h"
#include "nomenclatures/NDescriptoriDB.h"
#include "platform/db/Fields.h"
#include "platform/db/MemTable.h"
#include "platform/os/Zip.h"
#include "platform/rtl/Files.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace
{
using doctests::DocTests;
using doctests::Shown;
using Foaie = std::vector<std::vector<String>>;

// Fixture that puts a new, unposted statement record on the form, with a temporary directory
// standing in as the program folder. Tests script the dialogs and messages first, then call a
// click handler directly, and finally read the detail tables of SitFinDB, which the form and the
// helpers share.
class SitFinImport : public DocTests
{
protected:
    void SetUp() override
    {
        DocTests::SetUp();
        Holder();
        main = NewForm<TForm>(nullptr);
        Application->SetMainForm(main);
        // The real program folder is kept so TearDown can put it back. Pointing it at the
        // temporary directory makes the ImportXLS.ini written by Ini() the one the form finds.
        vechi = ProgramFolder();
        platform::SetProgramFolder(dir.path() + "/");
        // A second statement that exists in the database, unlike the one being edited; the export
        // test refers to it by its id, 501.
        Exec("INSERT INTO sitfin (codsitfin, codf, denumire, tip) VALUES (501, 'X1', 'Stocat', 1)");
        list = std::make_unique<BrowseList>(a, "SELECT codsitfin FROM sitfin ORDER BY codsitfin", "PKG_SITFIN");
        TQlvDBModule::AllocModule(SitFinDB, &TSitFinDB::Make, a);
        T()->SetConnection(a);
        T()->SetCurrentView(list.get());
        T()->Open();
        // The master record is filled but never posted here, so the tests work on a definition
        // that exists only in memory.
        T()->NetAppend();
        T()->FieldByName("CODF")->SetAsString("abc");
        T()->FieldByName("DENUMIRE")->SetAsString("Bilant");
        T()->FieldByName("TIP")->SetAsInteger(1);
        // 1 puts the statement on the secondary chart, which matters to the export test: the main
        // chart must be written all the same.
        T()->FieldByName("TIPPLAN")->SetAsInteger(1);
        f = new TFrmSitFin(Application);
        f->MainSource()->SetDataSet(T());
        f->Show();
    }
    void TearDown() override
    {
        // The form goes first, because its MainSource still points at the master table that the
        // module release below destroys.
        delete f;
        if (SitFinDB)
            T()->SetCurrentView(nullptr);
        // Released until the global pointer becomes null, so that a further hold on the module,
        // beyond the one taken in SetUp, cannot carry its tables into the next test.
        while (SitFinDB)
            TQlvDBModule::ReleaseModule(SitFinDB);
        platform::SetProgramFolder(vechi);
        Application->SetMainForm(nullptr);
        delete main;
        DocTests::TearDown();
    }

public:
    static TQlvDBMasterTable *T() { return SitFinDB->SitFin; }
    static TQlvDBDetailTable *L() { return SitFinDB->SitFinLin; }

    // Adds a definition line whose key is the negated row number (row 7 gets -7), so rnd must be
    // unique within a test. TOTAL is fixed at 2, which is the 2 seen in the third field of
    // untouched lines in the expected results.
    void Linie(int rnd, const String &den)
    {
        L()->Append();
        L()->FieldByName("CODSITFINLIN")->SetAsInteger(-rnd);
        L()->FieldByName("RND")->SetAsInteger(rnd);
        L()->FieldByName("DENUMIRE")->SetAsString(den);
        L()->FieldByName("TOTAL")->SetAsInteger(2);
        L()->Post();
    }
    void Buget(int rnd, int an, int luna, double v)
    {
        // The locate makes the wanted line current so its key can be copied into the budget; the
        // line has to be added with Linie() beforehand.
        L()->Locate("RND", Variant(rnd));
        TDataSet *b = SitFinDB->SitFinBuget;
        b->Append();
        b->FieldByName("CODSITFINLIN")->SetValue(L()->FieldByName("CODSITFINLIN")->Value());
        b->FieldByName("AN")->SetAsInteger(an);
        b->FieldByName("LUNA")->SetAsInteger(luna);
        b->FieldByName("VALOARE")->SetAsFloat(v);
        b->Post();
    }
    int Bugete()
    {
        TDataSet *b = SitFinDB->SitFinBuget;
        // With the filter on, only part of the budgets might be counted; off, those of every line
        // are. The filter stays off after the call.
        b->SetFiltered(false);
        return b->RecordCount();
    }
    // The sheet written from row and column 0 (column offset Col0) as .xlsx or .xls.
    String Scrie(const String &Nume, const Foaie &Randuri, int Col0 = 0)
    {
        const String fisier = dir.filePath(Nume);
        // The ending picks the format: "val.xls" gets the BIFF8 writer, while "linii.xlsx" does
        // not end in ".xls" and gets the other one.
        auto w = Nume.endsWith(".xls") ? ListaExport::NewBiff8Writer(fisier) : ListaExport::NewXlsxWriter(fisier);
        w->AddSheet("Foaie");
        // Empty strings are skipped, so those cells are absent from the sheet. All the others are
        // written as text, numbers included, which leaves the parsing of "12.5" or "12x" to the
        // import.
        for (size_t r = 0; r < Randuri.size(); ++r)
            for (size_t c = 0; c < Randuri[r].size(); ++c)
                if (!Randuri[r][c].isEmpty())
                    w->WriteString(0, int(c) + Col0, int(r), -1, Randuri[r][c]);
        w->Save();
        return fisier;
    }
    void Ini(const String &Text)
    {
        QFile q(dir.filePath("ImportXLS.ini"));
        // Truncating lets a test with several cases write a new configuration over the previous
        // one.
        ASSERT_TRUE(q.open(QIODevice::WriteOnly | QIODevice::Truncate));
        q.write(Text.toUtf8());
    }
    void AlegeFisier(const String &Fisier)
    {
        // Must be called before the click that opens the dialog. The path is captured by value
        // because the handler runs after this function has returned; returning true accepts the
        // dialog.
        h.ExpectCommonDialog(
            [Fisier](TCommonDialog &d)
            {
                dynamic_cast<TOpenDialog &>(d).SetFileName(Fisier);
                return true;
            });
    }
    // The messages window of a run, its lines kept.
    void Mesaje(String &Text)
    {
        // Text is captured by reference and filled only when the window appears, so the caller's
        // string has to outlive the click. The reference cast throws if some other form is shown.
        h.ExpectModal(
            [&Text](TCustomForm &m)
            {
                Text = dynamic_cast<TEartNeidentif &>(m).Memo1->Lines()->Text();
                m.SetModalResult(mrOk);
            });
    }
    std::vector<String> Linii()
    {
        std::vector<String> r;
        for (L()->First(); !L()->Eof(); L()->Next())
        {
            // Null becomes "-" while an empty text stays empty, so the two can be told apart: in
            // "2|Casa|-|1|-|12,5|" the type and expression are unset, but the remark is an empty
            // string.
            const auto v = [](const char *c) { return L()->FieldByName(c)->IsNull() ? String("-") : L()->FieldByName(c)->AsString(); };
            r.push_back(v("RND") + "|" + v("DENUMIRE") + "|" + v("TOTAL") + "|" + v("TIPCONTA") + "|" + v("CORELATIE") +
                        "|" + v("VALSUPLIM") + "|" + v("OBS"));
        }
        return r;
    }

    QTemporaryDir dir;
    String vechi;
    TForm *main = nullptr;
    TFrmSitFin *f = nullptr;
    std::unique_ptr<BrowseList> list;
};

// Positions count from 0, so LINIE_START=1 skips the heading row. Columns count from the first one
// in use: the same text must work when the sheet is shifted right by one.
const char *const IniLinii = "[IFRS]\nDENUMIRE_COL=0\nTIP_COL=1\nTIPCONTA_COL=2\nCORELATIE_COL=3\nVALBUGET_COL=4\n"
                             "OBSERVATII_COL=5\nLINIE_START=1\n";
const Foaie FoaieLinii = {{"Denumire", "Tip", "Tip conta", "Corelatie", "Val", "Obs"},
                          {"Active", "TOTAL ", "", "1+2", "", "o1"},
                          {"Casa", " LEI", "GRUP", "???", "12.5", ""},
                          {"Banca", "valuta", "economica", "<5121>D", "3,25", ""}};
// row, name, type, accounting kind, expression, budgeted value, remarks ("-" unset)
const std::vector<String> LiniiImportate = {"1|Active|1|0|1+2|-|o1", "2|Casa|-|1|-|12,5|", "3|Banca|3|0|<5121>D|3,25|"};
} // namespace

// Each case runs in both formats against one old line with one budget. A start row past the end of
// the sheet, 9 of 4 rows, imports nothing and must leave the old line alone.
TEST_F(SitFinImport, LinesReplaceTheDefinitionFromTheStartRowInSheetOrder)
{
    struct Caz
    {
        const char *nume;
        String ini;
        int col0;
        std::vector<String> linii;
    } cazuri[] = {
        {"from row 1", IniLinii, 0, LiniiImportate},
        {"column A empty", IniLinii, 1, LiniiImportate},
        {"start row is the last", StringReplace(IniLinii, "LINIE_START=1", "LINIE_START=3", {}), 0,
         {"1|Banca|3|0|<5121>D|3,25|"}},
        {"start row missing", StringReplace(IniLinii, "LINIE_START=1", "LINIE_START=9", {}), 0,
         {"7|Veche|2|-||-|-"}},
    };
    for (const char *ext : {".xlsx", ".xls"})
        for (const Caz &c : cazuri)
        {
            SCOPED_TRACE(c.nume + std::string(ext));
            // Clears what the previous case left, so that row 7 is again the only line before the
            // import.
            while (!L()->IsEmpty())
                L()->Delete();
            Linie(7, "Veche");
            Buget(7, 2024, 1, 1);
            Ini(c.ini);
            AlegeFisier(Scrie(String("linii") + ext, FoaieLinii, c.col0));
            f->ImportXLSClick();
            EXPECT_EQ(h.PendingExpectations(), 0);
            EXPECT_EQ(Linii(), c.linii);
            // One budget is expected only when the old row 7 survived. The single imported line
            // "1|Banca..." also has size 1 but does not start with "7|", so it expects 0.
            EXPECT_EQ(Bugete(), c.linii.size() == 1 && c.linii[0].startsWith("7|") ? 1 : 0)
                << "the old lines go with their budgets";
        }
    EXPECT_EQ(Val("SELECT count(*) FROM sitfinlin"), "0") << "nothing is saved before the form is";
}

TEST_F(SitFinImport, ABadNumberStopsTheLinesRunAfterTheRowsBefore)
{
    Foaie foaie = FoaieLinii;
    // Spoils the value of "Casa", the second data row: "Active" is already in by then, and "Banca"
    // is never reached.
    foaie[2][4] = "12x";
    Ini(IniLinii);
    AlegeFisier(Scrie("rau.xlsx", foaie));
    EXPECT_ANY_THROW(f->ImportXLSClick());
    ASSERT_EQ(Linii().size(), 1u);
    EXPECT_EQ(Linii()[0], LiniiImportate[0]);
}

TEST_F(SitFinImport, BudgetedValuesGoToTheFirstLineOfTheNameAndAnUnknownNameIsReported)
{
    Linie(1, "Casa");
    Linie(2, "Casa");
    Linie(3, "Banca");
    // Start row 0, since this sheet has no heading.
    Ini("[IFRS_VALB]\nDENUMIRE_COL=0\nVALBUGET_COL=1\nLINIE_START=0\n");
    AlegeFisier(Scrie("val.xls", {{"Casa", "5.5"}, {"Nimic", "7"}, {"Banca", "0"}}));
    String mesaje;
    Mesaje(mesaje);
    f->ImportValXLSClick();
    EXPECT_EQ(mesaje, "Identificator nevalid: Nimic\r\n");
    // 5.5 lands on row 1 only, although row 2 has the same name, and a budgeted 0 is stored as 0,
    // not left unset.
    EXPECT_EQ(Linii(), (std::vector<String>{"1|Casa|2|-||5,5|-", "2|Casa|2|-||-|-", "3|Banca|2|-||0|-"}));
}

TEST_F(SitFinImport, MonthlyBudgetsAreCheckedRowByRowAndAnExistingMonthIsReplaced)
{
    Linie(1, "Casa");
    Buget(1, 2024, 3, 1);
    // Without LINIE_START the heading row is processed too, hence the first message, about a row
    // called "Rand".
    Ini("[IFRS_BUGETE]\nRND_COL=0\nAN_COL=1\nLUNA_COL=2\nVALOARE_COL=3\n");
    AlegeFisier(Scrie("bugete.xlsx", {{"Rand", "An", "Luna", "Valoare"},
                                      {"1", "2024", "3", "20.5"},
                                      {"1", "2024", "13", "5"},
                                      {"40", "2024", "1", "1"},
                                      {"1", "2024", "4", "abc"},
                                      {"1", "2024", "5", ""}}));
    String mesaje;
    Mesaje(mesaje);
    f->bImpBugeteClick();
    EXPECT_EQ(mesaje, "Rand nevalid: Rand\r\nLuna eronata: 13\r\nRand inexistent: 40\r\nBuget nevalid: abc\r\n");
    TDataSet *b = SitFinDB->SitFinBuget;
    b->SetFiltered(false);
    // Two records remain: March, where 20.5 replaced 1, and May, whose empty cell counts as 0. The
    // three rejected data rows add nothing and do not stop the rows after them.
    ASSERT_EQ(b->RecordCount(), 2);
    b->First();
    EXPECT_EQ(b->FieldByName("LUNA")->AsInteger(), 3);
    EXPECT_DOUBLE_EQ(b->FieldByName("VALOARE")->AsFloat(), 20.5);
    b->Next();
    EXPECT_EQ(b->FieldByName("LUNA")->AsInteger(), 5);
    EXPECT_DOUBLE_EQ(b->FieldByName("VALOARE")->AsFloat(), 0);
}

TEST_F(SitFinImport, AMissingBudgetKeyOrAnUnreadableFileStopsWithItsMessage)
{
    Linie(1, "Casa");
    struct Caz
    {
        const char *nume, *ini, *mesaj;
        // False when no file dialog is to be expected: the missing key is reported before a file
        // is asked for.
        bool fisier;
    } cazuri[] = {{"missing key", "[IFRS_BUGETE]\nRND_COL=0\nAN_COL=1\nLUNA_COL=2\n",
                   "Structura de definire incompleta in ImportXLS.ini", false},
                  {"not a workbook", "[IFRS_BUGETE]\nRND_COL=0\nAN_COL=1\nLUNA_COL=2\nVALOARE_COL=3\n",
                   "Nu pot citi fisierul selectat", true}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.nume);
        Ini(c.ini);
        if (c.fisier)
        {
            QFile q(dir.filePath("x.xls"));
            ASSERT_TRUE(q.open(QIODevice::WriteOnly));
            q.write("nu este un registru");
            // Closed so the text is on disk before the form tries to read it as a workbook.
            q.close();
            AlegeFisier(dir.filePath("x.xls"));
        }
        Mesaj m;
        ExpectMessage(m);
        f->bImpBugeteClick();
        EXPECT_EQ(m.text, Shown(c.mesaj));
        EXPECT_EQ(m.title, "Eroare");
        EXPECT_EQ(h.PendingExpectations(), 0);
        EXPECT_EQ(Bugete(), 0);
    }
}

namespace
{
// The archive's entries read back, each as a table.
std::vector<std::pair<String, std::unique_ptr<TMemTable>>> Citeste(const String &Arhiva, const String &Dir)
{
    // A vector rather than a map, to keep the order of the entries, which the export test
    // compares.
    std::vector<std::pair<String, std::unique_ptr<TMemTable>>> r;
    platform::ZipReader z(Arhiva);
    for (const platform::ZipEntry &e : z.Entries())
    {
        // Entries that are not tables are listed with a null pointer, so only their names may be
        // used.
        if (!e.Name.endsWith(".fds"))
        {
            r.push_back({e.Name, nullptr});
            continue;
        }
        // The prefix keeps extracted copies apart from files bearing the entry's own name.
        const String f = Dir + "/citit_" + e.Name;
        z.Extract(e.Name, f);
        auto t = std::make_unique<TMemTable>(nullptr);
        t->LoadFromFile(f);
        r.push_back({e.Name, std::move(t)});
    }
    return r;
}

// Joins the field names in table order, so one comparison checks both which columns exist and
// their sequence.
String Campuri(TMemTable *t)
{
    String s;
    for (int i = 0; i < t->FieldCount(); ++i)
        s += (i ? "," : "") + t->Fields(i)->FieldName();
    return s;
}
} // namespace

TEST_F(SitFinImport, TheDefinitionIsArchivedAsSevenTablesWithTheMainChartAndTheStatementsById)
{
    Linie(1, "Casa");
    Linie(2, "Banca");
    Buget(2, 2024, 5, 12.34);
    // A correlation pointing at the stored statement 501; the archive must carry that id in CODF1
    // and have no COD1 column.
    TDataSet *c2 = SitFinDB->Corelat2;
    c2->Append();
    c2->FieldByName("CODF1")->SetAsInteger(501);
    c2->FieldByName("COD1")->SetAsString("X1");
    c2->FieldByName("RND1")->SetAsString("1");
    c2->Post();
    // a file of the same name in the folder is overwritten, then removed
    QDir(dir.path()).mkpath("arh");
    const String folder = dir.path() + "/arh/";
    {
        QFile q(folder + "sitfin.fds");
        ASSERT_TRUE(q.open(QIODevice::WriteOnly));
        q.write("vechi");
    }
    struct Caz
    {
        const char *ales, *arhiva;
        bool alteIntrari;
    } cazuri[] = {{"abc.zip", "abc.zip", false}, {"def", "def.ZIP", true}};
    for (const Caz &c : cazuri)
    {
        SCOPED_TRACE(c.ales);
        if (c.alteIntrari)
        {
            // The export has to keep alt.txt and replace the old sitfin.fds, leaving a single
            // entry of that name.
            platform::ZipWriter w(folder + c.arhiva);
            w.AddData("alt.txt", "pastrat");
            w.AddData("sitfin.fds", "inlocuit");
            w.Close();
        }
        h.ExpectCommonDialog(
            [&](TCommonDialog &d)
            {
                EXPECT_EQ(dynamic_cast<TOpenDialog &>(d).Filter(), "ZIP files (*.ZIP)|*.ZIP");
                dynamic_cast<TOpenDialog &>(d).SetFileName(folder + c.ales);
                return true;
            });
        Mesaj m;
        ExpectMessage(m);
        f->ExportSitFinClick();
        EXPECT_EQ(m.text, Shown("Situatia financiara a fost exportata cu succes !"));
        EXPECT_EQ(h.PendingExpectations(), 0);
        // The tables pass through files in the chosen folder, which must be gone afterwards,
        // including the sitfin.fds that was there before.
        for (const char *x : {"sitfin.fds", "sitfinlin.fds", "plan.fds", "sitfinbuget.fds"})
        {
            EXPECT_FALSE(FileExists(folder + x)) << x;
        }
        auto t = Citeste(folder + c.arhiva, dir.path());
        std::vector<String> nume;
        for (const auto &e : t)
            nume.push_back(e.first);
        std::vector<String> asteptat = {"sitfin.fds",   "sitfincol.fds", "sitfinlin.fds",  "corelat1.fds",
                                        "corelat2.fds", "plan.fds",      "sitfinbuget.fds"};
        if (c.alteIntrari)
            asteptat.insert(asteptat.begin(), "alt.txt");
        EXPECT_EQ(nume, asteptat);
        // Borrowed pointers for lookup by name; t owns the tables and must stay alive while they
        // are used.
        std::map<String, TMemTable *> dupa;
        for (auto &e : t)
            dupa[e.first] = e.second.get();
        EXPECT_EQ(Campuri(dupa["sitfin.fds"]), "CODF,DENUMIRE,SECTIUNE,TIP,TIPPLAN");
        EXPECT_EQ(dupa["sitfin.fds"]->FieldByName("CODF")->AsString(), "abc");
        EXPECT_EQ(Campuri(dupa["sitfincol.fds"]), "NRCOL,DENUMIRE,TIPCOL,CORELATIE,IDENTIFICATORCOL,DENTIPCOL");
        EXPECT_EQ(Campuri(dupa["sitfinlin.fds"]), "NRLINIE,DENUMIRE,TOTAL,CORELATIE,RND,OBS");
        EXPECT_EQ(dupa["sitfinlin.fds"]->RecordCount(), 2);
        EXPECT_EQ(Campuri(dupa["corelat1.fds"]), "INDEXLOCAL,RND1,COL1,REL,RND2,COL2,COND,IsNumeric");
        EXPECT_EQ(Campuri(dupa["corelat2.fds"]), "CODF1,RND1,COL1,CODF2,RND2,COL2");
        EXPECT_EQ(dupa["corelat2.fds"]->FieldByName("CODF1")->AsInteger(), 501);
        EXPECT_EQ(Campuri(dupa["plan.fds"]), "CODCONT,SIMBOL,DEN_CONT");
        EXPECT_EQ(IntToStr(dupa["plan.fds"]->RecordCount()), Val("SELECT count(*) FROM ncont"))
            << "the main chart, although the statement is on the secondary one";
        EXPECT_EQ(Campuri(dupa["sitfinbuget.fds"]), "RND,AN,LUNA,VALOARE");
        ASSERT_EQ(dupa["sitfinbuget.fds"]->RecordCount(), 1);
        // The budget was stored under the line key -2, and comes out with the row number 2
        // instead.
        EXPECT_EQ(dupa["sitfinbuget.fds"]->FieldByName("RND")->AsInteger(), 2);
        EXPECT_NEAR(dupa["sitfinbuget.fds"]->FieldByName("VALOARE")->AsFloat(), 12.34, 1e-9);
    }
}

TEST_F(SitFinImport, ADefinitionWithoutBudgetsStillHasItsEmptyBudgetTable)
{
    Linie(1, "Casa");
    h.ExpectCommonDialog(
        [&](TCommonDialog &d)
        {
            dynamic_cast<TOpenDialog &>(d).SetFileName(dir.filePath("gol"));
            return true;
        });
    Mesaj m;
    ExpectMessage(m);
    f->ExportSitFinClick();
    auto t = Citeste(dir.filePath("gol.ZIP"), dir.path());
    // Fatal, because back() below needs an entry to exist.
    ASSERT_EQ(t.size(), 7u);
    EXPECT_EQ(t.back().first, "sitfinbuget.fds");
    EXPECT_EQ(t.back().second->RecordCount(), 0);
}
